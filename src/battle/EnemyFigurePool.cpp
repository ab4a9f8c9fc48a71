/*
 * Keeps enemy figures by template, so that a round can switch a ready one on instead of building
 * it. PrepareStage turns a stage's rounds into a list of steps, Update works through them a little
 * each frame, and Take and Give pass figures between hidden and in use. A live figure that is
 * switched off counts as free, with no other mark kept. Take also works with no plan, making a
 * figure when none waits.
 */
#include "battle/EnemyFigurePool.hpp"

#include <algorithm>
#include <unordered_set>

#include "battle/BattleContext.hpp"
#include "battle/CameraMove.hpp"
#include "battle/Enemy.hpp"
#include "battle/ObjectPooling.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/AheadWork.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "gamedata/GameTables.hpp"
#include "gamedata/SpawnPoint.hpp"

using engine::GameObject;

namespace {

// What the pool has read already, for the whole run: the picture cache keeps it, so a
// second read would only cost a frame of the plan.
std::unordered_set<std::string>& PicturesRead() {
  static std::unordered_set<std::string> read;
  return read;
}
std::vector<int>& BowsRead() {
  static std::vector<int> read;
  return read;
}

// A reference may outlast its object, so counts and searches skip figures that are gone or on
// their way out.
bool Live(const engine::Ref<GameObject>& r) {
  return r && !r->IsDestroying();
}

}  // namespace

const DataObject* EnemyFigurePool::KindOf(int enemyId) {
  const GameTables* tables = BattleContext::Get().tables;
  if (!tables) return nullptr;
  for (const DataObject& o : tables->campaign.enemyCollection.enemyPrefabList)
    if (o.enemyID == enemyId) return &o;
  return nullptr;
}

EnemyFigurePool::Kind* EnemyFigurePool::Find(const engine::Template* tmpl) {
  for (Kind& k : kinds_)
    if (k.tmpl == tmpl) return &k;
  return nullptr;
}

const EnemyFigurePool::Kind* EnemyFigurePool::Find(const engine::Template* tmpl) const {
  for (const Kind& k : kinds_)
    if (k.tmpl == tmpl) return &k;
  return nullptr;
}

// The reference points into kinds_, and adding another kind may move that storage, so don't hold
// it across a later Entry call.
EnemyFigurePool::Kind& EnemyFigurePool::Entry(const engine::Template* tmpl) {
  if (Kind* k = Find(tmpl)) return *k;
  kinds_.push_back(Kind{tmpl, {}, 0});
  return kinds_.back();
}

GameObject* EnemyFigurePool::Make(Kind& kind) {
  GameObject* go = engine::Instantiate(kind.tmpl);
  if (!go) return nullptr;
  // Switched off from the start, so that the pool counts it as free until Take picks it.
  go->SetActive(false);
  // Its pictures too, at the size the battle's camera shows them (it may still be zooming
  // in from the menu): the round it fights in rasterises nothing.
  engine::Vector2 screen = engine::Camera::screenSize();
  // The orthographic size is half the view height in world units, so this is pixels per unit: a
  // 1920 pixel screen at size 5 gives 1920 / 10 = 192.
  engine::SpriteRenderer::PreparePictures(*go, screen.y / (2 * CameraMove::OrthoSizeCalculated),
                                          true);
  std::erase_if(kind.figures, [](const engine::Ref<GameObject>& r) { return !Live(r); });
  kind.figures.emplace_back(go);
  ++made_;
  return go;
}

GameObject* EnemyFigurePool::Take(const std::string& templatePath) {
  const engine::Template* tmpl = engine::Resources::Load(templatePath);
  if (!tmpl) return nullptr;
  Kind& kind = Entry(tmpl);
  GameObject* go = nullptr;
  for (auto& r : kind.figures)
    if (Live(r) && !r->activeSelf()) {
      go = r.get();
      break;
    }
  if (!go) go = Make(kind);
  if (!go) return nullptr;
  // The counter orders kinds by last use for Release. A kind made ahead but never taken keeps 0
  // and counts as the oldest.
  kind.lastUse = ++clock_;
  // Placed before it is switched on, so it doesn't show up where its last round left it. Scale is
  // left to the caller, and nextRound sets it.
  go->transform()->SetPosition({0, 0, 0});
  go->transform()->SetRotation(0);
  go->SetActive(true);
  return go;
}

void EnemyFigurePool::Give(GameObject* figure) {
  if (!figure) return;
  for (Kind& k : kinds_)
    for (auto& r : k.figures) {
      if (r.get() != figure) continue;
      // A run-in still under way would go on moving the hidden figure.
      if (Enemy* e = figure->GetComponent<Enemy>()) engine::Tween::Kill(e);
      figure->transform()->SetParent(nullptr, true);
      figure->SetActive(false);
      return;
    }
  engine::Destroy(figure);
}

size_t EnemyFigurePool::Held(const engine::Template* tmpl) const {
  const Kind* k = Find(tmpl);
  return k ? static_cast<size_t>(std::count_if(k->figures.begin(), k->figures.end(), Live)) : 0;
}

const EnemyFigurePool::Need* EnemyFigurePool::Planned(const engine::Template* tmpl) const {
  for (const Need& n : planned_)
    if (n.tmpl == tmpl) return &n;
  return nullptr;
}

void EnemyFigurePool::PrepareStage(const SpawnPoint* stage) {
  // Asking again for the same stage keeps an unfinished plan. Once its steps have run out, the
  // stage is planned anew, and only missing figures and unread bows get steps.
  if (stage == stage_ && next_ < steps_.size()) return;  // under way already
  stage_ = stage;
  planned_.clear();
  steps_.clear();
  next_ = 0;
  picturesFor_ = nullptr;
  if (!stage) return;
  rounds_.clear();
  auto& bows = BowsRead();
  for (int i = 0; i < stage->RoundCount(); ++i) {
    const DataEnemySpawn_Ele* entry = stage->GetDataEnemyRound(i);
    const DataObject* kind = entry ? KindOf(entry->idE) : nullptr;
    const engine::Template* tmpl = kind ? engine::Resources::Load(kind->enemyTemplate) : nullptr;
    // A round without a usable template still takes its place as null, so the windows below span
    // the right number of rounds.
    rounds_.push_back(tmpl);
    if (tmpl && !Planned(tmpl)) planned_.push_back({tmpl, 1});
    if (!entry) continue;
    int bow = entry->bowIdAndLevel.x;
    bool queued = std::any_of(steps_.begin(), steps_.end(), [bow](const Step& s) {
      return s.kind == StepKind::Bow && s.bowId == bow;
    });
    if (!queued && std::find(bows.begin(), bows.end(), bow) == bows.end())
      steps_.push_back({StepKind::Bow, nullptr, bow});
  }
  // A fallen enemy's body lies on for a while as the next rounds begin: a kind needs a
  // figure for each of its rounds among those a body can still be lying in.
  const size_t seen = std::min(rounds_.size(), kRoundsABodyLies + 1);
  // Slides a window of three rounds over the stage and keeps each kind's highest count. Rounds A B
  // A B B give windows ABA, BAB and ABB, so A needs 2 figures and B needs 2. A shorter stage is a
  // single window.
  for (size_t first = 0; first + seen <= rounds_.size(); ++first) {
    auto from = rounds_.begin() + static_cast<std::ptrdiff_t>(first);
    for (Need& n : planned_)
      n.figures = std::max(n.figures, static_cast<size_t>(std::count(
                                          from, from + static_cast<std::ptrdiff_t>(seen), n.tmpl)));
  }
  for (const Need& n : planned_) {
    size_t held = Held(n.tmpl);
    if (held >= n.figures) continue;
    // A kind with a figure already held had its pictures prepared in Make, so it skips the
    // reading. One Make step serves several figures, because Run stays on it until the need is
    // met.
    if (held == 0) steps_.push_back({StepKind::Pictures, n.tmpl, 0});
    steps_.push_back({StepKind::Make, n.tmpl, 0});
  }
  size_t total = figureCount();
  for (const Need& n : planned_) total += n.figures - std::min(n.figures, Held(n.tmpl));
  // One Release for each figure above the limit: 7 held and 3 missing make 10, so 2 are queued.
  // They run after the Make steps, so the pool may pass the limit for a while.
  for (; total > kMostFigures; --total) steps_.push_back({StepKind::Release, nullptr, 0});
}

bool EnemyFigurePool::ReadNextPicture(const engine::Template* tmpl) {
  if (picturesFor_ != tmpl) {
    picturesFor_ = tmpl;
    picture_ = 0;
    pictures_.clear();
    if (picturesOf) pictures_ = picturesOf(tmpl->path);
  }
  auto& read = PicturesRead();
  while (picture_ < pictures_.size()) {
    const std::string& path = pictures_[picture_++];
    if (!read.insert(path).second) continue;
    engine::Sprite::Load(path);
    return true;
  }
  picturesFor_ = nullptr;
  return false;
}

bool EnemyFigurePool::Run(const Step& step, bool& worked) {
  worked = false;
  switch (step.kind) {
    case StepKind::Pictures:
      worked = ReadNextPicture(step.tmpl);
      // The step stays current after each file read and ends on the call that finds no unread file
      // left.
      return !worked;
    case StepKind::Bow: {
      auto& bows = BowsRead();
      if (std::find(bows.begin(), bows.end(), step.bowId) != bows.end()) return true;
      bows.push_back(step.bowId);
      if (BattleEffects::bowSprite) BattleEffects::bowSprite(step.bowId);
      if (ObjectPooling::arrowSprite) ObjectPooling::arrowSprite(step.bowId);
      worked = true;
      return true;
    }
    case StepKind::Make: {
      const Need* need = Planned(step.tmpl);
      size_t held = Held(step.tmpl);
      // Counted again here, since Take may have made a figure after the plan was laid.
      if (!need || held >= need->figures) return true;
      worked = Make(Entry(step.tmpl)) != nullptr;
      // A failed Make ends the step instead of being tried again every frame.
      return !worked || held + 1 >= need->figures;
    }
    case StepKind::Release: {
      // A hidden figure of the kind longest unused that this stage does not fight.
      Kind* oldest = nullptr;
      GameObject* idle = nullptr;
      for (Kind& k : kinds_) {
        if (Planned(k.tmpl) || (oldest && k.lastUse >= oldest->lastUse)) continue;
        for (auto& r : k.figures)
          if (Live(r) && !r->activeSelf()) {
            oldest = &k;
            idle = r.get();
            break;
          }
      }
      // With no hidden figure to spare the step passes, and the pool stays above its limit.
      if (!idle) return true;
      std::erase_if(oldest->figures, [idle](const engine::Ref<GameObject>& r) {
        return !Live(r) || r.get() == idle;
      });
      engine::Destroy(idle);
      worked = true;
      return true;
    }
  }
  return true;
}

void EnemyFigurePool::Update() {
  // One costly piece of work a frame; steps with nothing left to do pass at once.
  if (next_ >= steps_.size() || !engine::AheadWork::MayStart(this)) return;
  engine::AheadWork::Timed timed;
  // Run reports an unfinished step only together with worked, so this loop can't spin on one step
  // within a frame. Keep that true when adding a step kind.
  while (next_ < steps_.size()) {
    bool worked = false;
    if (Run(steps_[next_], worked)) ++next_;
    if (worked) return;
  }
}

size_t EnemyFigurePool::figureCount() const {
  size_t n = 0;
  for (const Kind& k : kinds_) n += Held(k.tmpl);
  return n;
}

GameObject* EnemyFigurePool::AnyFigure(const std::string& templatePath) const {
  // An unknown path gives a null template, which matches no kind, so the result is null.
  const Kind* k = Find(engine::Resources::Load(templatePath));
  if (!k) return nullptr;
  for (const auto& r : k->figures)
    if (Live(r)) return r.get();
  return nullptr;
}

size_t EnemyFigurePool::idleCount(const std::string& templatePath) const {
  const Kind* k = Find(engine::Resources::Load(templatePath));
  if (!k) return 0;
  return static_cast<size_t>(std::count_if(k->figures.begin(), k->figures.end(), [](const auto& r) {
    return Live(r) && !r->activeSelf();
  }));
}
