#include "HudPicturePrep.hpp"

#include <algorithm>

#include "battle/BattleContext.hpp"
#include "battle/EleAvatarHPBar.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/HeroFigurePrep.hpp"
#include "battle/MainGameControl.hpp"
#include "battle/SetSpriteHero.hpp"
#include "engine/core/AheadWork.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

namespace {

// The width an image draws its sprite at, as Image::DrawGraphic works it out.
float DrawnWidth(const engine::Image& img, const engine::Sprite& s) {
  engine::Rect r = img.screenRect();
  if (r.width <= 0 || r.height <= 0) return 0;
  if (!img.preserveAspect) return r.width;
  engine::Vector2 ps = s.pixelSize();
  float k = std::min(r.width / std::max(ps.x, 1.f), r.height / std::max(ps.y, 1.f));
  return ps.x * k;
}

HeroFigurePrep::Look WantedLook() {
  if (HeroFigurePrep::wantedLook) return HeroFigurePrep::wantedLook();
  const BattleContext& ctx = BattleContext::Get();
  return {ctx.heroId, ctx.evolutionLevel, ctx.bowId};
}

}  // namespace

float AvatarPictureWidth(const EleAvatarHPBar& bar, const engine::Sprite& picture) {
  engine::Transform* at = bar.headPos.get();
  auto* frame = at ? at->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (!frame || frame->sizeDelta.x <= 0) return 0;
  // As ShowHead places it: the picture's pixels at the frame's scale, fitted exactly.
  float k = EleAvatarHPBar::HeadPictureScale(frame->sizeDelta.x);
  float toScreen = frame->screenRect().width / frame->sizeDelta.x;
  return picture.pixelSize().x * k * toScreen;
}

void AddHudImagePictures(const engine::GameObject& hud, std::vector<PictureNeed>& out) {
  static std::vector<engine::Image*> images;  // (kept: a pass every few hundred frames)
  hud.GetComponentsInChildren<engine::Image>(images, true);
  for (engine::Image* img : images) {
    // Hit areas are clear: they draw nothing.
    if (!img->sprite || (img->color * img->tint).a <= 0) continue;
    out.push_back({img->sprite, DrawnWidth(*img, *img->sprite)});
  }
}

void HudPicturePrep::Collect() {
  jobs_.clear();
  next_ = 0;
  AddHudImagePictures(*gameObject(), jobs_);
  // The hero's avatar gets the chosen hero's head and headgear as the battle starts, sized
  // to its frame.
  auto* hud = gameObject()->GetComponent<MainGameControl>();
  EleAvatarHPBar* bar = hud ? hud->heroHPBar.get() : nullptr;
  if (!bar) return;
  SetSpriteHero* heads = bar->headSpriteControl.get();
  HeroFigurePrep::Look look = WantedLook();
  auto add = [&](std::shared_ptr<engine::Sprite> s) {
    if (s) jobs_.push_back({s, AvatarPictureWidth(*bar, *s)});
  };
  if (heads && !heads->sprs.empty()) {
    size_t i = look.heroId >= 0 && static_cast<size_t>(look.heroId) < heads->sprs.size()
                   ? static_cast<size_t>(look.heroId)
                   : 0;
    add(heads->sprs[i]);
  }
  add(engine::Sprite::Load(EleAvatarHPBar::HeroHairPath(look.heroId, look.evolutionLevel)));
}

bool HudPicturePrep::PrepareSome() {
  // A picture or two a frame: the first always, more while the frame's share lasts.
  return PrepareNeeds(jobs_, next_, kPictureTimePerFrame);
}

void HudPicturePrep::Update() {
  GameManager* gm = GameManager::instance;
  auto* hud = gameObject()->GetComponent<MainGameControl>();
  // Only on the menu: a shown HUD draws its own pictures.
  bool idle = gm && !gm->currentHero && hud && hud->display && !hud->display->activeSelf();
  if (!idle) {
    done_ = false;
    collecting_ = true;
    return;
  }
  int64_t now = engine::Time::frameCount;
  if (done_) {
    if (now - doneAt_ < kRecheckFrames && lookDone_ == WantedLook()) return;
    done_ = false;
    collecting_ = true;
  }
  if (!engine::AheadWork::MayStart(this)) return;
  engine::AheadWork::Timed timed;
  if (collecting_) {
    Collect();
    collecting_ = false;
    lookDone_ = WantedLook();
    return;
  }
  if (!PrepareSome()) return;
  done_ = true;
  doneAt_ = now;
}

}  // namespace app
