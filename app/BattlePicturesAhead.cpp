#include "BattlePicturesAhead.hpp"

#include <algorithm>
#include <cmath>

#include "BattleTemplatesFx.hpp"
#include "HudPicturePrep.hpp"
#include "battle/Arrow.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BoxTrigger.hpp"
#include "battle/CameraMove.hpp"
#include "battle/Coin.hpp"
#include "battle/EleAvatarHPBar.hpp"
#include "battle/Enemy.hpp"
#include "battle/EnemyFigurePool.hpp"
#include "battle/GameManager.hpp"
#include "battle/HeroFigurePrep.hpp"
#include "battle/ItemEarn.hpp"
#include "battle/MainGameControl.hpp"
#include "battle/NumberSpr.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/ObstaclesBase.hpp"
#include "battle/ShawController.hpp"
#include "battle/SmartPool.hpp"
#include "engine/core/AheadWork.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "gamedata/DataObject.hpp"
#include "gamedata/SpawnPoint.hpp"

namespace app {

namespace {

// Screen pixels per world unit in a battle (the menu looks from closer).
float BattlePixelsPerUnit() {
  return engine::Camera::screenSize().y / (2 * CameraMove::OrthoSizeCalculated);
}

// A renderer's width in world units as it stands, and with another picture in it.
float WorldWidth(const engine::SpriteRenderer& sr) {
  engine::Vector2 c[4];
  sr.WorldCorners(c);
  return (c[1] - c[0]).magnitude();
}
float WorldWidthWith(engine::SpriteRenderer& sr, const std::shared_ptr<engine::Sprite>& picture) {
  std::shared_ptr<engine::Sprite> own = sr.sprite;
  sr.sprite = picture;
  float w = WorldWidth(sr);
  sr.sprite = std::move(own);
  return w;
}

// The countdown the pool hands out, hidden (made now if none waits: a battle frame would).
CountDown* IdleCountDown() {
  ObjectPooling* pool = ObjectPooling::ins;
  SmartPool* smart = SmartPool::IsNull() ? nullptr : SmartPool::Instance();
  const engine::Template* tmpl = pool ? engine::Resources::Load(pool->coolDownObj) : nullptr;
  if (!tmpl || !smart) return nullptr;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (const SmartPoolEntry* e = smart->Find(tmpl))
      for (const auto& r : e->inactive)
        if (engine::GameObject* go = r.get(); go && !go->IsDestroying())
          if (auto* cd = go->GetComponent<CountDown>()) return cd;
    if (attempt == 0) smart->Preload(tmpl, 1);
  }
  return nullptr;
}

// The attack countdown over a figure: it hangs from the figure's countdown point at scale 1.
void AddCountDown(CountDown& cd, const Enemy& enemy, float ppu, std::vector<PictureNeed>& out) {
  if (!enemy.coolDownPos) return;
  float own = std::fabs(cd.transform()->lossyScale().x);
  if (own <= 0) return;
  float k = std::fabs(enemy.coolDownPos->lossyScale().x) / own * ppu;
  // The ring and its arc beat once a second; a width the beat rests at for a while (longer
  // when the game slows down) gets a picture of its own, so every whole width it passes.
  if (cd.ring) cd.ring->transform()->SetLocalScale({1, 1, 1});  // as it starts
  for (engine::SpriteRenderer* sr : {cd.ring, cd.tick}) {
    if (!sr || !sr->sprite) continue;
    float rest = WorldWidth(*sr) * k;
    float widest = rest * CountDown::BeatScale(1);
    AddPictureNeeds(sr->sprite, rest, rest, widest, out);
    for (float w = std::ceil(rest + 0.5f); w <= widest + 0.5f; ++w) out.push_back({sr->sprite, w});
  }
  // The seconds left, whichever digits they need.
  for (engine::SpriteRenderer* sr : {cd.ones}) {
    if (!sr) continue;
    for (const auto& digit : DigitSprites()) {
      float w = WorldWidthWith(*sr, digit) * k;
      AddPictureNeeds(digit, w, w, w, out);
    }
  }
}

// The pieces of every spray and burst under `root` (shown or hidden), at the size they
// draw at.
void AddParticles(engine::GameObject& root, float ppu, std::vector<PictureNeed>& out) {
  static std::vector<engine::ParticleSystem*> bursts;  // (kept: a stage's plan at a time)
  root.GetComponentsInChildren<engine::ParticleSystem>(bursts, true);
  for (engine::ParticleSystem* ps : bursts)
    if (ps->sprite) {
      float w = ps->DrawnPixels(ppu);
      AddPictureNeeds(ps->sprite, w, w, w, out);
    }
}

// A figure kept hidden in the pool loses its pictures when its kind is away long enough (the
// cache lets go of what is not drawn): its parts and its glows and flames again.
void AddFigure(engine::GameObject& figure, float ppu, std::vector<PictureNeed>& out) {
  static std::vector<engine::SpriteRenderer*> parts;  // (kept: a stage's plan at a time)
  figure.GetComponentsInChildren<engine::SpriteRenderer>(parts, true);
  const size_t from = out.size();
  for (engine::SpriteRenderer* sr : parts)
    if (sr->sprite) {
      float w = WorldWidth(*sr) * ppu;
      AddPictureNeeds(sr->sprite, w, w, w, out);
    }
  for (size_t i = from; i < out.size(); ++i) out[i].turned = true;  // limbs turn as they move
  AddParticles(figure, ppu, out);
}

// What flies: an arrow's trails and its flame (a fire arrow may come once in many stages),
// and a coin as it spins (its face turns edge-on and back) with its sparkles.
void AddArrowsAndCoins(float ppu, std::vector<PictureNeed>& out) {
  ObjectPooling* pool = ObjectPooling::ins;
  if (!pool) return;
  Arrow* arrow = !pool->arrow_idle.empty()   ? pool->arrow_idle.front().get()
                 : !pool->arrow_play.empty() ? pool->arrow_play.front().get()
                                             : nullptr;
  if (arrow) AddParticles(*arrow->gameObject(), ppu, out);
  Coin* coin = pool->listCoin.empty() ? nullptr : pool->listCoin.front().get();
  if (!coin) return;
  static std::vector<engine::SpriteRenderer*> faces;
  coin->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(faces, true);
  for (engine::SpriteRenderer* sr : faces) {
    // (Its own scale is the spin's, wherever the clip stopped.)
    float turned = std::fabs(sr->transform()->localScale().x);
    if (!sr->sprite || turned <= 0) continue;
    float rest = WorldWidth(*sr) / turned * ppu;
    AddPictureNeeds(sr->sprite, rest, 0, rest, out);
  }
  AddParticles(*coin->gameObject(), ppu, out);
}

// The floating bonus item, of every kind, and its glow, as they rest (at scale 1) in the
// rounds that show one.
void AddBonusItem(float ppu, std::vector<PictureNeed>& out) {
  ItemEarn* item = ItemEarn::ins;
  if (!item || !item->spr) return;
  float own = std::fabs(item->spr->transform()->lossyScale().x);
  if (own <= 0) return;
  for (const auto& picture : item->items) {
    float w = WorldWidthWith(*item->spr, picture) / own * ppu;
    AddPictureNeeds(picture, w, w, w, out);
  }
  if (auto* glow = item->eff ? item->eff->GetComponent<engine::SpriteRenderer>() : nullptr)
    if (float g = std::fabs(glow->transform()->lossyScale().x); g > 0 && glow->sprite) {
      float w = WorldWidth(*glow) / g * ppu;
      AddPictureNeeds(glow->sprite, w, w, w, out);
    }
}

// A picture that pops (from small, over its size, back to it): everything from nothing to half
// again as wide.
void AddPop(const engine::SpriteRenderer& sr, float rest, std::vector<PictureNeed>& out) {
  if (sr.sprite) AddPictureNeeds(sr.sprite, rest, 0, rest * 1.5f, out);
}

// Where an arrow strikes, a hit spark pops at the scale of the figure's zone it hangs from;
// a headshot's burst pops in the world with its sparks.
void AddHits(engine::GameObject* const* figures, size_t count, float ppu,
             std::vector<PictureNeed>& out) {
  ObjectPooling* pool = ObjectPooling::ins;
  if (!pool) return;
  static std::vector<BoxTrigger*> zones;
  static std::vector<engine::SpriteRenderer*> pictures;
  static std::vector<engine::ParticleSystem*> bursts;
  float scales[8];
  size_t kinds = 0;
  for (size_t i = 0; i < count; ++i) {
    if (!figures[i]) continue;
    figures[i]->GetComponentsInChildren<BoxTrigger>(zones, true);
    for (BoxTrigger* z : zones) {
      float s = std::fabs(z->transform()->lossyScale().x);
      bool seen = false;
      for (size_t k = 0; k < kinds && !seen; ++k) seen = std::fabs(scales[k] - s) < 1e-4f;
      if (!seen && kinds < std::size(scales)) scales[kinds++] = s;
    }
  }
  auto each = [&](engine::GameObject* fx, auto&& add) {
    if (!fx) return;
    float own = std::fabs(fx->transform()->lossyScale().x);
    if (own <= 0) return;
    fx->GetComponentsInChildren<engine::SpriteRenderer>(pictures, true);
    for (engine::SpriteRenderer* sr : pictures) {
      // (Its own scale is the pop's, wherever the clip stopped.)
      float popped = std::fabs(sr->transform()->localScale().x);
      if (sr->sprite && popped > 0) add(*sr, WorldWidth(*sr) / own / popped);
    }
    fx->GetComponentsInChildren<engine::ParticleSystem>(bursts, true);
    for (engine::ParticleSystem* ps : bursts)
      if (ps->sprite) {
        float w = ps->DrawnPixels(ppu);
        AddPictureNeeds(ps->sprite, w, w, w, out);
      }
  };
  if (!pool->listEffHealth.empty())
    each(pool->listEffHealth.front().get(), [&](const engine::SpriteRenderer& sr, float w) {
      for (size_t k = 0; k < kinds; ++k) AddPop(sr, w * scales[k] * ppu, out);
    });
  if (!pool->listEffHeadshot.empty())
    each(pool->listEffHeadshot.front().get(),
         [&](const engine::SpriteRenderer& sr, float w) { AddPop(sr, w * ppu, out); });
}

// A damage number rests at its template's size after popping from small over large.
void AddDamageNumbers(float ppu, std::vector<PictureNeed>& out) {
  ObjectPooling* pool = ObjectPooling::ins;
  if (!pool) return;
  for (const auto& r : pool->listEffnum) {
    NumberSpr* n = r.get();
    engine::SpriteRenderer* sr = n ? n->sprs[0] : nullptr;
    if (!sr || !sr->transform()->parent()) continue;
    // (The digits' own scale is the pop's; at rest it is 1.)
    float popped = std::fabs(sr->transform()->parent()->localScale().x);
    if (popped <= 0) continue;
    for (const auto& digit : n->numSprs) {
      float rest = WorldWidthWith(*sr, digit) / popped * ppu;
      AddPictureNeeds(digit, rest, rest * NumberSpr::kPopFrom, rest * NumberSpr::kPopPeak, out);
    }
    return;
  }
}

}  // namespace

void BattlePicturesAhead::Collect(const SpawnPoint& stage, const EleAvatarHPBar* bar,
                                  std::vector<PictureNeed>& out) {
  out.clear();
  float ppu = BattlePixelsPerUnit();
  EnemyFigurePool* figures = EnemyFigurePool::IsNull() ? nullptr : EnemyFigurePool::Instance();
  GameManager* gm = GameManager::instance;
  CountDown* countdown = IdleCountDown();
  bool obstacle[3] = {};
  // The figures arrows strike: the hero's and the stage's enemies'.
  engine::GameObject* hit[8] = {};
  size_t struck = 0;
  if (HeroFigurePrep* hero = HeroFigurePrep::IsNull() ? nullptr : HeroFigurePrep::Instance())
    if (hero->figure()) hit[struck++] = hero->figure();
  for (int i = 0; i < stage.RoundCount(); ++i) {
    const DataEnemySpawn_Ele* entry = stage.GetDataEnemyRound(i);
    const DataObject* kind = entry ? EnemyFigurePool::KindOf(entry->idE) : nullptr;
    if (!kind) continue;
    switch (entry->obstacleType) {
      case ObstacleType::SHAW:
        obstacle[0] = true;
        break;
      case ObstacleType::WOOD:
        obstacle[1] = true;
        break;
      case ObstacleType::ROPE:
        obstacle[2] = true;
        break;
      default:
        break;
    }
    // (A kind fought again needs nothing more.)
    bool again = false;
    for (int j = 0; j < i && !again; ++j)
      if (const DataEnemySpawn_Ele* e = stage.GetDataEnemyRound(j))
        again = EnemyFigurePool::KindOf(e->idE) == kind;
    if (again) continue;
    if (bar) {
      const auto& p = EleAvatarHPBar::EnemyPictures(kind->look);
      for (const auto& s : {p.head, p.gear})
        if (s) out.push_back({s, AvatarPictureWidth(*bar, *s)});
    }
    engine::GameObject* figure = figures ? figures->AnyFigure(kind->enemyTemplate) : nullptr;
    const Enemy* enemy = figure ? figure->GetComponent<Enemy>() : nullptr;
    if (figure) AddFigure(*figure, ppu, out);
    if (figure && struck < std::size(hit)) hit[struck++] = figure;
    if (enemy && countdown) AddCountDown(*countdown, *enemy, ppu, out);
  }
  // The bow each round gives its enemy.
  for (int i = 0; i < stage.RoundCount(); ++i) {
    const DataEnemySpawn_Ele* entry = stage.GetDataEnemyRound(i);
    const DataObject* kind = entry ? EnemyFigurePool::KindOf(entry->idE) : nullptr;
    engine::GameObject* figure =
        kind && figures ? figures->AnyFigure(kind->enemyTemplate) : nullptr;
    const Enemy* enemy = figure ? figure->GetComponent<Enemy>() : nullptr;
    if (!enemy || !enemy->bowRenderer || !BattleEffects::bowSprite) continue;
    if (std::shared_ptr<engine::Sprite> bow = BattleEffects::bowSprite(entry->bowIdAndLevel.x)) {
      float w = WorldWidthWith(*enemy->bowRenderer, bow) * ppu;
      AddPictureNeeds(bow, w, w, w, out);
    }
  }
  AddBonusItem(ppu, out);
  AddArrowsAndCoins(ppu, out);
  AddHits(hit, struck, ppu, out);
  AddDamageNumbers(ppu, out);
  // The aim's dots, shown at every pull.
  if (gm)
    for (engine::GameObject* dot : {gm->dotStart, gm->dotEnd})
      if (auto* sr = dot ? dot->GetComponent<engine::SpriteRenderer>() : nullptr;
          sr && sr->sprite) {
        float w = WorldWidth(*sr) * ppu;
        AddPictureNeeds(sr->sprite, w, w, w, out);
      }
  // The obstacles stand in the scene at their battle size.
  if (gm) {
    ObstaclesBase* kinds[3] = {gm->shaw, gm->wood, gm->rope};
    // (Kept: a stage's plan at a time.)
    static std::vector<engine::SpriteRenderer*> renderers;
    for (int i = 0; i < 3; ++i) {
      if (!obstacle[i] || !kinds[i]) continue;
      engine::GameObject* holder = kinds[i]->holder();
      holder->GetComponentsInChildren<engine::SpriteRenderer>(renderers, true);
      for (engine::SpriteRenderer* sr : renderers)
        if (sr->sprite) {
          float w = WorldWidth(*sr) * ppu;
          AddPictureNeeds(sr->sprite, w, w, w, out);
        }
      // A saw shows one of its blades, picked as it comes in: each of them.
      if (auto* saw = dynamic_cast<ShawController*>(kinds[i]); saw && saw->spr)
        for (const auto& blade : saw->sprite_shaws)
          if (blade) {
            float w = WorldWidthWith(*saw->spr, blade) * ppu;
            AddPictureNeeds(blade, w, w, w, out);
          }
      // Its break: the pieces draw at their largest size.
      AddParticles(*holder, ppu, out);
    }
  }
}

bool BattlePicturesAhead::ready() const {
  EnemyFigurePool* figures = EnemyFigurePool::IsNull() ? nullptr : EnemyFigurePool::Instance();
  return done_ && figures && figures->plannedStage() == stage_;
}

void BattlePicturesAhead::Update() {
  EnemyFigurePool* figures = EnemyFigurePool::IsNull() ? nullptr : EnemyFigurePool::Instance();
  const SpawnPoint* stage = figures ? figures->plannedStage() : nullptr;
  if (!stage) return;
  int64_t now = engine::Time::frameCount;
  if (stage == stage_ && done_ && now - doneAt_ < kRecheckFrames) return;
  // The figures first: the countdown's size is theirs.
  if (figures->pendingSteps() > 0) return;
  if (!engine::AheadWork::MayStart(this)) return;
  engine::AheadWork::Timed timed;
  if (stage != stage_ || done_) {
    auto* hud = gameObject()->GetComponent<MainGameControl>();
    Collect(*stage, hud ? hud->enemyHPBar.get() : nullptr, needs_);
    // The HUD's own, kept while the battle lasts: a boss badge may show once in many stages.
    AddHudImagePictures(*gameObject(), needs_);
    stage_ = stage;
    next_ = 0;
    done_ = false;
    return;
  }
  if (!PrepareNeeds(needs_, next_, kPictureTimePerFrame)) return;
  done_ = true;
  doneAt_ = now;
}

}  // namespace app
