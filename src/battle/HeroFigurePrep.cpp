#include "battle/HeroFigurePrep.hpp"

#include <algorithm>

#include "battle/BattleContext.hpp"
#include "battle/BattleTypes.hpp"
#include "battle/CameraMove.hpp"
#include "battle/EleAvatarHPBar.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/Platform.hpp"
#include "engine/core/AheadWork.hpp"
#include "engine/core/FrameShare.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "gamedata/GameTables.hpp"

using engine::GameObject;

std::string HeroFigurePrep::TemplateOf(int heroId) {
  const BattleContext& ctx = BattleContext::Get();
  const HeroNew* hero = ctx.tables ? ctx.tables->GetHero(heroId) : nullptr;
  return hero ? hero->fullBody : "Hero/hero_0";
}

HeroFigurePrep::Look HeroFigurePrep::Wanted() {
  if (wantedLook) return wantedLook();
  const BattleContext& ctx = BattleContext::Get();
  return {ctx.heroId, ctx.evolutionLevel, ctx.bowId};
}

void HeroFigurePrep::Restart() {
  step_ = Step::Body;
  look_ = Wanted();
  renderers_.clear();
  nextRenderer_ = 0;
}

// Draws the next few pictures the figure needs, as the battle camera shows them; true when
// every one is drawn.
bool HeroFigurePrep::DrawSomePictures() {
  // The menu looks from closer than the battle does: the pictures are made for the battle's
  // view.
  float ppu = engine::Camera::screenSize().y / (2 * CameraMove::OrthoSizeCalculated);
  // A picture or two a frame: the first always, more while the frame's share lasts.
  engine::FrameShare share(kPictureTimePerFrame);
  while (nextRenderer_ < renderers_.size() && share.more()) {
    engine::SpriteRenderer* sr = renderers_[nextRenderer_++].get();
    if (sr && engine::SpriteRenderer::PreparePictures(*sr->gameObject(), ppu, true) > 0)
      share.did();
  }
  return nextRenderer_ >= renderers_.size();
}

void HeroFigurePrep::Start() {
  startedAt_ = engine::Time::frameCount;
}

void HeroFigurePrep::Update() {
  // The frame the game scene is built in has enough to do.
  if (engine::Time::frameCount == startedAt_) return;
  GameManager* gm = GameManager::instance;
  // Only while no hero is out: a battle's hero is the figure itself.
  if (!gm || gm->currentHero) {
    if (step_ == Step::Done) step_ = Step::Body;  // checked again when the menu is back
    return;
  }
  if (step_ == Step::Done) {
    if (done_ == Wanted() && engine::Time::frameCount - checkedAt_ < kRecheckFrames) return;
    Restart();
  }
  if (!(look_ == Wanted())) Restart();  // changed on the way
  if (!engine::AheadWork::MayStart(this)) return;
  engine::AheadWork::Timed timed;

  switch (step_) {
    case Step::Body: {
      std::string path = TemplateOf(look_.heroId);
      GameObject* go = figure_.get();
      if (!go || go->activeSelf() || go->IsDestroying() || figurePath_ != path) {
        ObjectPooling* pool = ObjectPooling::Instance();
        go = pool->Spawn(path);  // the idle one, else a new one: this frame's work
        if (!go || !go->GetComponent<Hero>()) {
          if (go) pool->Despawn(go);
          figure_.reset();
          step_ = Step::Done;
          done_ = look_;
          checkedAt_ = engine::Time::frameCount;
          return;
        }
        float s = BattleTuning::SIZE_OF_CHARACTER;
        go->transform()->SetLocalScale({s, s, s});
        pool->Despawn(go);
        figure_ = go;
        figurePath_ = path;
      }
      step_ = Step::Read;
      return;
    }
    case Step::Read:
      // The look's hair file in a step of its own: a new one takes milliseconds to read, and
      // dressing would read it while making the figure's hair.
      engine::Sprite::Load(EleAvatarHPBar::HeroHairPath(look_.heroId, look_.evolutionLevel));
      step_ = Step::Dress;
      return;
    case Step::Dress: {
      GameObject* go = figure_.get();
      Hero* hero = go ? go->GetComponent<Hero>() : nullptr;
      if (!hero || go->activeSelf()) {
        Restart();
        return;
      }
      hero->DressAhead(look_.heroId, look_.evolutionLevel, look_.bowId);
      renderers_.clear();
      go->GetComponentsInChildren<engine::SpriteRenderer>(found_, true);
      renderers_.assign(found_.begin(), found_.end());
      // The steps the hero stands on, seen from the battle's distance too.
      for (Platform* p : gm->listPlatform)
        if (p) {
          p->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(found_, true);
          renderers_.insert(renderers_.end(), found_.begin(), found_.end());
        }
      found_.clear();
      // Deepest first: preparing a renderer prepares the ones under it too.
      std::reverse(renderers_.begin(), renderers_.end());
      nextRenderer_ = 0;
      step_ = Step::Pictures;
      return;
    }
    case Step::Pictures:
      if (!DrawSomePictures()) return;
      step_ = Step::Done;
      done_ = look_;
      checkedAt_ = engine::Time::frameCount;
      return;
    case Step::Done:
      return;
  }
}
