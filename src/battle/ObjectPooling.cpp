/*
 * Keeps battle objects for reuse, so that a round seldom has to create them. Prewarm fills the
 * stores at Start, and the get methods fall back to Make when nothing is idle. Arrows, numbers and
 * hit effects leave their idle list while in use and come back through resetArrow, addEffNum and
 * addEffHealt; coins and headshots stay listed and count as idle while inactive. Spawn and Despawn
 * keep idle lists by template path, and Update returns objects whose time in timed_ is up.
 */
#include "battle/ObjectPooling.hpp"

#include <algorithm>

#include "battle/Arrow.hpp"
#include "battle/Coin.hpp"
#include "battle/NumberSpr.hpp"
#include "battle/SmartPool.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

using engine::GameObject;

namespace {

// Room enough for a busy round, so the lists never grow while a battle runs.
constexpr size_t kReserve = 32;

}  // namespace

void ObjectPooling::Awake() {
  SingletonMono<ObjectPooling>::Awake();
  // An object the base Awake has marked for destruction must not become ins.
  if (IsDestroying()) return;
  ins = this;
  arrow_idle.reserve(kReserve);
  arrow_play.reserve(kReserve);
  listEffHeadshot.reserve(kReserve);
  listCoin.reserve(kReserve);
  listEffHealth.reserve(kReserve);
  listEffnum.reserve(kReserve);
  timed_.reserve(kReserve);
}

void ObjectPooling::Start() {
  Prewarm();
}

void ObjectPooling::Prewarm() {
  // Routines (delays, a hero's walk, an item shown) come from free lists too: room for a
  // round that runs more of them at once than any round before it.
  engine::RoutineSet::ReserveSpares(kRoutinesAhead, kRoutineSetsAhead, kRoutineFramesAhead);
  // Arrows in play count too, so calling this again makes no more than are missing from
  // kArrowsAhead.
  while (arrow_idle.size() + arrow_play.size() < kArrowsAhead) {
    GameObject* go = Make(arrowTemplate);
    Arrow* arrow = go ? go->GetComponent<Arrow>() : nullptr;
    // Without a usable arrow the lists would not grow, and the loop would never end.
    if (!arrow) break;
    arrow->inPlay = false;
    go->SetActive(false);
    arrow_idle.emplace_back(arrow);
  }
  while (listEffnum.size() < kNumbersAhead) {
    GameObject* go = Make(effNumPrefabs);
    NumberSpr* num = go ? go->GetComponent<NumberSpr>() : nullptr;
    if (!num) break;
    addEffNum(num);
  }
  while (listEffHealth.size() < kSparksAhead) {
    GameObject* go = Make(effHealth);
    if (!go) break;
    addEffHealt(go);
  }
  while (listCoin.size() < kCoinsAhead) {
    GameObject* go = Make(coinPrefabs);
    Coin* coin = go ? go->GetComponent<Coin>() : nullptr;
    if (!coin) break;
    go->SetActive(false);
    listCoin.emplace_back(coin);
  }
  while (listEffHeadshot.size() < kHeadshotsAhead) {
    GameObject* go = Make(effHeadshotPrefabs);
    if (!go) break;
    go->SetActive(false);
    listEffHeadshot.emplace_back(go);
  }
  if (SmartPool* smart = SmartPool::Instance())
    if (const engine::Template* heal = engine::Resources::Load(effHealing))
      smart->Preload(heal, kHealsAhead);
}

void ObjectPooling::Reserve(const std::string& path, size_t count) {
  size_t& made = made_[path];
  // made counts objects created for this path, idle or in use: if 3 exist, a count of 5 creates 2
  // more.
  while (made < count) {
    GameObject* go = Make(path);
    if (!go) return;
    ++made;
    // Despawn uses this record to find the idle list the object belongs to.
    origin_[go] = path;
    go->transform()->SetParent(nullptr, true);
    go->SetActive(false);
    idle_[path].emplace_back(go);
  }
}

void ObjectPooling::OnDestroy() {
  // Only the holder clears ins, so destroying a duplicate leaves the working pool reachable.
  if (ins == this) ins = nullptr;
}

GameObject* ObjectPooling::Make(const std::string& path) {
  GameObject* go = engine::Instantiate(engine::Resources::Load(path));
  if (!go) {
    engine::Debug::LogError("no template at " + path);
    return nullptr;
  }
  ++created_;
  return go;
}

Arrow* ObjectPooling::getArrow(int bowId) {
  Arrow* arrow = nullptr;
  // An idle arrow that has been destroyed gives null; the loop drops such entries and goes on. The
  // arrow returned last is reused first.
  while (!arrow_idle.empty() && !arrow) {
    arrow = arrow_idle.back().get();
    arrow_idle.pop_back();
  }
  if (!arrow) {
    GameObject* go = Make(arrowTemplate);
    arrow = go ? go->GetComponent<Arrow>() : nullptr;
    if (!arrow) return nullptr;
  }
  arrow->inPlay = true;
  arrow_play.emplace_back(arrow);
  if (arrowSprite && arrow->spr) arrow->spr->sprite = arrowSprite(bowId);
  arrow->gameObject()->SetActive(true);
  arrow->onSetup(bowId);
  return arrow;
}

void ObjectPooling::resetArrow(Arrow* arrow) {
  // A second reset of the same arrow does nothing. Without this test it would be idle twice and
  // could be handed out for two shots at once.
  if (!arrow || !arrow->inPlay) return;
  arrow->inPlay = false;
  arrow->isFire = false;
  arrow->stuck = false;
  // Takes the arrow off whatever it stuck in, so that it no longer moves or sleeps with that
  // object.
  arrow->transform()->SetParent(nullptr, true);
  arrow->gameObject()->SetActive(false);
  // Also clears out entries of destroyed arrows, so the list may shrink by more than one.
  std::erase_if(arrow_play,
                [arrow](const engine::Ref<Arrow>& r) { return !r || r.get() == arrow; });
  arrow_idle.emplace_back(arrow);
}

Coin* ObjectPooling::getCoin() {
  // The coin stays in the list and comes back inactive. The caller must switch it on before asking
  // again, or the next call returns the same coin.
  for (auto& r : listCoin)
    if (Coin* c = r.get(); c && !c->gameObject()->activeSelf()) return c;
  GameObject* go = Make(coinPrefabs);
  Coin* coin = go ? go->GetComponent<Coin>() : nullptr;
  if (!coin) return nullptr;
  go->SetActive(false);
  // Entries of destroyed coins are cleared out here, just before the list grows.
  std::erase_if(listCoin, [](const engine::Ref<Coin>& r) { return !r; });
  listCoin.emplace_back(coin);
  return coin;
}

GameObject* ObjectPooling::getEffectHeadshot() {
  // As with coins, being inactive is what marks a headshot effect as free, so the caller has to
  // switch it on.
  for (auto& r : listEffHeadshot)
    if (GameObject* go = r.get(); go && !go->activeSelf()) return go;
  GameObject* go = Make(effHeadshotPrefabs);
  if (!go) return nullptr;
  go->SetActive(false);
  std::erase_if(listEffHeadshot, [](const engine::Ref<GameObject>& r) { return !r; });
  listEffHeadshot.emplace_back(go);
  return go;
}

GameObject* ObjectPooling::getEffHealth() {
  GameObject* go = nullptr;
  while (!listEffHealth.empty() && !go) {
    go = listEffHealth.front().get();
    listEffHealth.erase(listEffHealth.begin());
  }
  if (!go) go = Make(effHealth);
  if (!go) return nullptr;
  go->SetActive(false);  // a fresh OnEnable restarts its clip and its life
  go->SetActive(true);
  return go;
}

void ObjectPooling::addEffHealt(GameObject* eff) {
  if (!eff) return;
  // Moved under the pool, so the effect no longer depends on the object it was shown on.
  eff->transform()->SetParent(transform(), true);
  eff->SetActive(false);
  // An effect listed twice would later be given to two hits at the same time.
  for (auto& r : listEffHealth)
    if (r.get() == eff) return;
  listEffHealth.emplace_back(eff);
}

NumberSpr* ObjectPooling::getEffNum() {
  NumberSpr* num = nullptr;
  while (!listEffnum.empty() && !num) {
    num = listEffnum.front().get();
    listEffnum.erase(listEffnum.begin());
  }
  if (!num) {
    GameObject* go = Make(effNumPrefabs);
    num = go ? go->GetComponent<NumberSpr>() : nullptr;
    if (!num) return nullptr;
    // Numbers are handed out inactive, whether new or reused; NumberSpr::onShow switches them on.
    go->SetActive(false);
  }
  return num;
}

void ObjectPooling::addEffNum(NumberSpr* num) {
  if (!num) return;
  num->gameObject()->SetActive(false);
  for (auto& r : listEffnum)
    if (r.get() == num) return;
  listEffnum.emplace_back(num);
}

GameObject* ObjectPooling::CallHealingEffect(engine::Transform* parentPos) {
  GameObject* go = SmartPool::Instance()->Spawn(engine::Resources::Load(effHealing), parentPos);
  if (!go) return nullptr;
  // The particles are looked for on the first child, not on the root; an effect without them is
  // still returned and timed.
  if (!go->transform()->children().empty())
    if (auto* ps =
            go->transform()->children()[0]->gameObject()->GetComponent<engine::ParticleSystem>())
      ps->Play();
  // Two seconds of real time, so the effect goes back even while game time stands still. It came
  // from SmartPool and must return there.
  ReturnLater(go, 2, true, true);
  return go;
}

GameObject* ObjectPooling::CallCooldownInfo(engine::Transform* parentPos, float delayTime,
                                            bool isFlipToRight,
                                            const std::function<void()>& CallBack) {
  GameObject* go = SmartPool::Instance()->Spawn(engine::Resources::Load(coolDownObj), parentPos);
  if (!go) return nullptr;
  // A scale of -1 on x mirrors the object for the other facing.
  go->transform()->SetLocalScale(isFlipToRight ? engine::Vector3{1, 1, 1}
                                               : engine::Vector3{-1, 1, 1});
  go->transform()->SetLocalPosition({0, 0, 0});
  // No timed return is set here; the hook gets the object, the delay and the callback.
  if (countdownStarted) countdownStarted(go, delayTime, CallBack);
  return go;
}

GameObject* ObjectPooling::Spawn(const std::string& path, engine::Transform* parent,
                                 float lifeTime) {
  GameObject* go = nullptr;
  auto& idle = idle_[path];
  while (!idle.empty() && !go) {
    go = idle.back().get();
    idle.pop_back();
  }
  if (!go) {
    go = Make(path);
    if (!go) return nullptr;
    origin_[go] = path;
    ++made_[path];
  }
  if (parent) go->transform()->SetParent(parent, false);
  go->SetActive(true);
  // With a lifeTime of 0 or less no return is planned, and the caller has to call Despawn.
  if (lifeTime > 0) ReturnLater(go, lifeTime, false, false);
  return go;
}

void ObjectPooling::ReturnLater(GameObject* go, float seconds, bool realtime, bool toSmartPool) {
  double now = realtime ? engine::Time::realtimeSinceStartup : engine::Time::time;
  // An object has one entry at most. If it was due at 13 but came back early and is spawned again
  // at 12 for 3 seconds, the entry moves to 15 and the old time cannot cut the new life short.
  for (TimedReturn& t : timed_)
    if (t.go.get() == go) {
      t = {engine::Ref<GameObject>(go), now + seconds, realtime, toSmartPool};
      return;
    }
  timed_.push_back({engine::Ref<GameObject>(go), now + seconds, realtime, toSmartPool});
}

void ObjectPooling::Update() {
  for (size_t i = 0; i < timed_.size();) {
    TimedReturn& t = timed_[i];
    GameObject* go = t.go.get();
    double now = t.realtime ? engine::Time::realtimeSinceStartup : engine::Time::time;
    // A destroyed object does not wait for its time; its entry is dropped below.
    if (go && now < t.at) {
      ++i;
      continue;
    }
    // Copied first, because t refers into timed_ and is no longer valid for this entry after the
    // erase. i stays put, as the next entry moves into its place.
    bool smart = t.toSmartPool;
    timed_.erase(timed_.begin() + static_cast<std::ptrdiff_t>(i));
    // An inactive object has already been put away by other means and must not be returned again.
    if (!go || !go->activeSelf()) continue;
    if (smart)
      SmartPool::Instance()->Despawn(go);
    else
      Despawn(go);
  }
}

void ObjectPooling::ReclaimStuckArrows(engine::Transform* holder) {
  if (!holder) return;
  // Newest first, as resetArrow takes each out of the list.
  for (size_t i = arrow_play.size(); i-- > 0;) {
    // resetArrow also removes entries of destroyed arrows, so the list can become shorter than i.
    if (i >= arrow_play.size()) continue;
    Arrow* a = arrow_play[i].get();
    if (a && a->stuck && a->transform()->IsChildOf(holder)) resetArrow(a);
  }
}

void ObjectPooling::Despawn(GameObject* go) {
  if (!go) return;
  // Arrows fading in it would sleep with it and come back stuck when it is reused.
  ReclaimStuckArrows(go->transform());
  auto it = origin_.find(go);
  // Objects that came from neither Spawn nor Reserve have no recorded path, so there is no idle
  // list for them and they are destroyed.
  if (it == origin_.end()) {
    engine::Destroy(go);
    return;
  }
  go->transform()->SetParent(nullptr, true);
  go->SetActive(false);
  auto& idle = idle_[it->second];
  for (auto& r : idle)
    if (r.get() == go) return;  // already idle
  idle.emplace_back(go);
}

size_t ObjectPooling::idleCount(const std::string& path) const {
  // Uses find, so asking about an unknown path gives 0 and adds no empty list. Idle entries whose
  // object has since been destroyed are still counted.
  auto it = idle_.find(path);
  return it == idle_.end() ? 0 : it->second.size();
}
