#include "ScreensAhead.hpp"

#include <algorithm>

#include "FigureView.hpp"
#include "engine/core/AheadWork.hpp"
#include "engine/core/FrameShare.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "profile/DataCreatePlayerInfo.hpp"
#include "profile/GameNewManager.hpp"
#include "progression/EleCharacter.hpp"
#include "progression/ModuleUIUpgradeHero.hpp"
#include "ui/MainMenuUGUIBase.hpp"
#include "ui/PanelUGUIControl.hpp"

namespace app {

bool StepsLater::RunOne() {
  if (next_ >= pending.size()) return false;
  // Moved out first: a step may add more.
  std::function<void()> step = std::move(pending[next_++]);
  if (step) step();
  if (next_ >= pending.size()) {
    pending.clear();
    next_ = 0;
  }
  return true;
}

bool StepsLater::ReadOne() {
  if (nextRead_ >= reads.size()) return false;
  if (reads[nextRead_]) reads[nextRead_]();
  ++nextRead_;
  return true;
}

void StepsLater::RunAll() {
  while (RunOne()) {
  }
}

void StepsLater::OnEnable() {
  if (!hold) RunAll();
}

void CollectPictureNeeds(const engine::GameObject& root, std::vector<PictureNeed>& out) {
  out.clear();
  // Kept from one pass to the next: a pass comes every few hundred frames.
  static std::vector<engine::Image*> images;
  static std::vector<FigureView*> views;
  static std::vector<engine::SpriteRenderer*> renderers;
  root.GetComponentsInChildren<engine::Image>(images, true);
  root.GetComponentsInChildren<FigureView>(views, true);
  // As Image draws them: its rect, fitted to the picture's aspect when asked.
  for (const engine::Image* img : images) {
    if (!img->enabled() || !img->sprite || !img->sprite->isVector()) continue;
    engine::Rect r = img->screenRect();
    if (r.width <= 0 || r.height <= 0) continue;
    float w = r.width;
    if (img->preserveAspect) {
      engine::Vector2 ps = img->sprite->pixelSize();
      w = ps.x * std::min(r.width / std::max(ps.x, 1.f), r.height / std::max(ps.y, 1.f));
    }
    out.push_back({img->sprite, w});
  }
  // As a figure view draws its figure: world units at the rect's height per worldHeight.
  for (const FigureView* view : views) {
    engine::GameObject* fig = view->figureRoot.get();
    engine::Rect r = view->screenRect();
    if (!fig || view->worldHeight <= 0 || r.height <= 0) continue;
    float ppu = r.height / view->worldHeight;
    fig->GetComponentsInChildren<engine::SpriteRenderer>(renderers, true);
    for (const engine::SpriteRenderer* sr : renderers) {
      if (!sr->sprite || !sr->sprite->isVector()) continue;
      engine::Vector2 c[4];
      sr->WorldCorners(c);
      float w = (c[1] - c[0]).magnitude() * ppu;
      if (w >= 0.25f) out.push_back({sr->sprite, w, true});
    }
  }
}

void AddPictureNeeds(const std::shared_ptr<engine::Sprite>& sprite, float rest, float lo, float hi,
                     std::vector<PictureNeed>& out) {
  if (!sprite || !sprite->isVector() || rest < 0.25f) return;
  // The widths those pictures will have (a tiny one is drawn from its size step).
  float made[8];
  size_t count = 0;
  made[count++] = rest < 16 ? static_cast<float>(engine::Sprite::RasterWidth(rest)) : rest;
  out.push_back({sprite, rest});
  // As the cache picks while a size moves: a picture in reach serves, else a size step.
  for (float w = std::max(lo, 0.25f); w <= hi && count < std::size(made); w += 0.5f) {
    bool reach = false;
    for (size_t i = 0; i < count && !reach; ++i)
      reach =
          made[i] / w >= engine::Sprite::kKeepSmaller && made[i] / w <= engine::Sprite::kKeepBigger;
    if (reach) continue;
    made[count] = static_cast<float>(engine::Sprite::RasterWidth(w));
    out.push_back({sprite, made[count++]});
  }
}

bool PrepareNeeds(const std::vector<PictureNeed>& needs, size_t& next,
                  std::chrono::microseconds share) {
  engine::FrameShare frame(share);
  while (next < needs.size() && frame.more()) {
    const PictureNeed& n = needs[next++];
    // A picture already made is only marked as wanted.
    if (n.sprite && n.sprite->isVector() && n.width >= 0.25f &&
        engine::SpriteCache::Prepare(*n.sprite, n.width, n.turned))
      frame.did();
  }
  return next >= needs.size();
}

namespace {

// The screens built ahead, in order: the upgrade screens, then the popups a lost stage
// opens (built only, never woken: waking one would start its countdown).
constexpr MainMenuPanelType kBuilt[] = {
    MainMenuPanelType::UpgradeHeroScreen, MainMenuPanelType::UpgradeBowScreen,
    MainMenuPanelType::ContinuePopup, MainMenuPanelType::GameResultPopup,
    MainMenuPanelType::BuyArrowPopup};
constexpr int kBuiltCount = static_cast<int>(std::size(kBuilt));
constexpr int kFirstPopup = 2;

}  // namespace

void ScreensAhead::Awake() {
  RegisterListener(this, EventID::ChangeLanguage,
                   [this](engine::Component*, const std::any&) { OnLanguage(); });
}

void ScreensAhead::OnDestroy() {
  RemoveListener(this, EventID::ChangeLanguage);
}

void ScreensAhead::OnLanguage() {
  // The popups' words are set as they are built: one built in the old language and not
  // showing is dropped and built again.
  bool dropped = false;
  for (int i = kFirstPopup; i < kBuiltCount; ++i) {
    MainMenuUGUIBase* p = Panel(kBuilt[i]);
    if (!p || p->gameObject()->activeSelf()) continue;
    engine::Destroy(p->gameObject());
    dropped = true;
  }
  if (!dropped || screen_ < kFirstPopup) return;
  screen_ = kFirstPopup;
  stage_ = kLoad;
  built_ = false;
}

MainMenuUGUIBase* ScreensAhead::Panel(MainMenuPanelType type) const {
  auto* control = gameObject()->GetComponent<PanelUGUIControl>();
  return control ? control->GetControllerUI(type) : nullptr;
}

void ScreensAhead::Update() {
  if (stage_ == kKeep) {
    if (engine::Time::frameCount - keptAt_ < kKeepEvery) return;
    stage_ = kCollect;
  }
  if (!engine::AheadWork::MayStart(this)) return;
  engine::AheadWork::Timed timed;
  Step();
}

void ScreensAhead::Finish() {
  while (stage_ != kKeep) Step();
}

bool ScreensAhead::Step() {
  if (stage_ < kCollect && screen_ >= kBuiltCount) stage_ = kCollect;
  const MainMenuPanelType type = screen_ < kBuiltCount ? kBuilt[screen_] : MainMenuPanelType::None;
  MainMenuUGUIBase* panel = stage_ < kCollect ? Panel(type) : nullptr;
  // Opened by the player before it was ready: the opening built the rest.
  const bool opened = panel && panel->gameObject()->activeSelf();
  auto nextScreen = [this] {
    ++screen_;
    stage_ = kLoad;
    built_ = false;
  };
  switch (stage_) {
    case kLoad: {
      if (panel) {
        nextScreen();
        return false;
      }
      auto* control = gameObject()->GetComponent<PanelUGUIControl>();
      built_ = control && control->LoadFromResources(type);
      if (built_ && screen_ < kFirstPopup)
        stage_ = kWake;
      else
        nextScreen();
      return true;
    }
    case kWake: {
      if (!panel || opened) {
        nextScreen();
        return false;
      }
      // Switched on and off at once, before anything draws: its setup (the slots) runs
      // now, once the pictures it reads are in; the portraits wait for the frames after.
      auto* later = panel->GetComponent<StepsLater>();
      if (later && later->ReadOne()) return true;
      if (later) later->hold = true;
      panel->gameObject()->SetActive(true);
      panel->gameObject()->SetActive(false);
      if (later) later->hold = false;
      stage_ = kPortraits;
      return true;
    }
    case kPortraits: {
      auto* later = panel && !opened ? panel->GetComponent<StepsLater>() : nullptr;
      if (later && later->RunOne()) return true;
      stage_ = kFigure;
      return false;
    }
    case kFigure: {
      // The hero in use, as the opening shows it first: its figure, and its name and
      // stats, so their texts are laid out ahead with the rest.
      auto* hero = dynamic_cast<ModuleUIUpgradeHero*>(panel);
      EleCharacter* character = hero ? hero->characterUIControl.get() : nullptr;
      GameNewManager* profile = GameNewManager::Instance();
      nextScreen();
      if (!opened && character && character->shownHeroId < 0 && profile &&
          profile->dataPlayerCreated) {
        const int id = profile->heroId1();
        character->UpdateHero(id);
        if (const DataCreatePlayerInfo* info = profile->dataPlayerCreated->FindSlotByHeroId(id)) {
          hero->LoadHeroInfo(id, info->LvPlayer(), true);
          (void)profile->GetHeroLevel(id);  // its level record, which an upgrade asks for
        }
        return true;
      }
      return false;
    }
    case kCollect: {
      if (!wholeCanvasDone_) {
        // First the whole canvas: the menu itself (shown first after a stage), the screens
        // built above and whatever else it holds, as they stand before anything showed.
        CollectPictureNeeds(*gameObject(), needs_);
        wholeCanvasDone_ = true;
      } else {
        // Then only the screens built here, which wait unseen: the menu, once shown, keeps
        // its own, and left as its closing moved it, would ask for sizes it never shows at.
        needs_.clear();
        for (MainMenuPanelType t : kBuilt)
          if (MainMenuUGUIBase* p = Panel(t)) {
            CollectPictureNeeds(*p->gameObject(), oneScreen_);
            needs_.insert(needs_.end(), oneScreen_.begin(), oneScreen_.end());
          }
        oneScreen_.clear();  // (holds no picture while they wait)
      }
      nextNeed_ = 0;
      stage_ = kPictures;
      return false;
    }
    case kPictures: {
      int pixels = 0;
      while (nextNeed_ < needs_.size() && (pixels == 0 || pixels < kPixelsPerFrame)) {
        const PictureNeed& n = needs_[nextNeed_++];
        // A picture already made is only marked as wanted.
        if (engine::SpriteCache::Prepare(*n.sprite, n.width, n.turned))
          pixels += static_cast<int>(n.width * n.width * n.sprite->pixelSize().y /
                                     std::max(n.sprite->pixelSize().x, 1.f));
      }
      if (nextNeed_ >= needs_.size()) {
        stage_ = kLabels;
        // Kept from one pass to the next, as the lists above.
        static std::vector<engine::Label*> found;
        gameObject()->GetComponentsInChildren<engine::Label>(found, true);
        labels_.clear();
        for (engine::Label* l : found) labels_.emplace_back(l);
        found.clear();
        nextLabel_ = 0;
      }
      return pixels > 0;
    }
    case kLabels: {
      // A label laid out already only checks that nothing changed.
      engine::FrameShare frame(kLabelsShare);
      while (nextLabel_ < labels_.size() && frame.more()) {
        if (engine::Label* l = labels_[nextLabel_++].get(); l && !l->text.empty()) l->layout();
        frame.did();
      }
      if (nextLabel_ < labels_.size()) return true;
      labels_.clear();  // (holds no label while they wait)
      stage_ = kKeep;
      keptAt_ = engine::Time::frameCount;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace app
