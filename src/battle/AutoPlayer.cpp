#include "battle/AutoPlayer.hpp"

#include <cmath>
#include <vector>

#include "battle/Arrow.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleTypes.hpp"
#include "battle/BoxTrigger.hpp"
#include "battle/Enemy.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/MainGameControl.hpp"
#include "battle/ModuleUIBuyArrowPopup.hpp"
#include "battle/ModuleUIContinue.hpp"
#include "battle/ModuleUIGameResult.hpp"
#include "battle/ObstaclesBase.hpp"
#include "battle/ToolControl.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SegmentProbe.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "profile/ResourcesUtil.hpp"
#include "services/AdsManager.hpp"
#include "services/HouseAdCard.hpp"
#include "ui/ModuleUINotification.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/PopupManager.hpp"

using engine::Vector2;

Vector2 AutoPlayer::PullFor(const Hero& hero, float angleDeg, float force) {
  float r = angleDeg * engine::Mathf::Deg2Rad;
  float len = force / 2;
  // The pull points away from the shot: down and back from the facing side.
  return hero.FacesRight() ? Vector2{-std::sin(r) * len, std::cos(r) * len}
                           : Vector2{std::sin(r) * len, std::cos(r) * len};
}

namespace {

Vector2 ToScreen(Vector2 world) {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->WorldToScreenPoint(world) : world;
}

Vector2 ToWorld(Vector2 screen) {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

// The middle of one of the enemy's zones.
Vector2 AimPoint(const Enemy& enemy, BodyParts aimAt) {
  static std::vector<BoxTrigger*> zones;  // kept: looking allocates nothing once warm
  enemy.gameObject()->GetComponentsInChildren(zones);
  for (BoxTrigger* zone : zones)
    if (zone->bodyParts == aimAt) {
      if (auto* box = zone->GetComponent<engine::BoxCollider2D>())
        return zone->transform()->TransformPoint(box->offset());
      return zone->transform()->position();
    }
  return enemy.bodyObject ? Vector2(enemy.bodyObject->position())
                          : Vector2(enemy.transform()->position());
}

Vector2 CentreOf(const engine::Component* c) {
  auto* rt = c ? c->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) return {};
  engine::Rect r = rt->screenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

bool Pressable(const engine::Button* b) {
  return b && b->gameObject()->activeInHierarchy() && b->IsInteractable();
}

// The open battle dialog of that type that has not started leaving, or null.
template <class T>
T* OpenDialog(MainMenuPanelType type) {
  PanelUGUIControl* c = PanelUGUIControl::Current();
  auto* p = c ? dynamic_cast<T*>(c->GetControllerUI(type)) : nullptr;
  return p && p->IsOpened() && !p->leaving() ? p : nullptr;
}

// The booster button the bot wants, pressed only when one is owned (it never buys).
ToolControl* OwnedBooster(ToolControl* tool, int owned) {
  return tool && owned > 0 && !tool->showsPrice() && Pressable(tool->button.get()) ? tool : nullptr;
}

float Gauss(float sigma) {
  // Sum of uniforms: close enough to a bell and reproducible from the shared seed.
  float s = 0;
  for (int i = 0; i < 4; ++i) s += engine::Random::Range(-1.f, 1.f);
  return s * 0.5f * sigma;
}

}  // namespace

namespace {

// How an arrow flies once loosed, stepped as the physics world steps it.
struct Flight {
  float dt = 0;
  Vector2 g;
  float damping = 1;
  float kick = 0;  // launch speed per unit of pull along the arrow, over its mass

  static bool For(const Arrow& a, Flight& f) {
    if (!a.rigid) return false;
    f.dt = engine::Time::fixedDeltaTime;
    float m = std::max(a.rigid->mass(), 1e-4f);
    f.kick = BattleTuning::ARROW_FORCE * f.dt / m;
    f.g = engine::Physics2D::gravity * a.rigid->gravityScale();
    f.damping = 1.f / (1.f + f.dt * a.rigid->drag());
    return true;
  }

  // The closest the tip passes to `target`, from `tip` at velocity `v`. A flight through an
  // obstacle (which catches or deflects arrows) counts as a miss by a wide margin, so the
  // bot looks for a lob over it or a line under it.
  template <class Blocked>
  float Miss(Vector2 tip, Vector2 v, Vector2 target, Blocked&& blocked) const {
    Vector2 p = tip;
    float best = 1e9f;
    for (int i = 0; i < 400; ++i) {
      v = (v + g * dt) * damping;
      Vector2 next = p + v * dt;
      if (best > 0.05f && blocked(p, next)) return best + 100;
      p = next;
      best = std::min(best, Vector2::Distance(p, target));
      if (p.y < target.y - 3 || std::fabs(p.x) > 7) break;
    }
    return best;
  }
};

const uint32_t kObstacleMask = 1u << BattleLayers::Obstacle;

bool ObstacleRound() {
  return GameManager::instance && GameManager::instance->obstaclesBase;
}

// Where the first string arrow leaves from at one bow angle. The pull only slides the arrow
// straight back along the string, so its tip moves on a line as the pull grows and its
// direction stays: two poses give every pull at that angle.
struct Launch {
  static constexpr float kLo = 0.4f, kHi = 2.1f;
  Vector2 tipLo, tipHi, dir;

  static bool At(Hero& hero, float angle, Launch& out) {
    Arrow* a = hero.arrows.empty() ? nullptr : hero.arrows[0].get();
    if (!a) return false;
    auto read = [a](Vector2& tip, Vector2& dir) {
      Vector2 pos = a->transform()->position();
      tip = a->arrowHead ? Vector2(a->arrowHead->transform()->position()) : pos;
      dir = tip - pos;
    };
    Vector2 dirHi;
    hero.archeryUp(kLo, angle);
    read(out.tipLo, out.dir);
    hero.archeryUp(kHi, angle);
    read(out.tipHi, dirHi);
    return true;
  }
  // The tip and launch velocity at a pull of `force` (clamped as the bow clamps it).
  void Pose(const Flight& f, float force, Vector2& tip, Vector2& v) const {
    force = engine::Mathf::Clamp(force, 0.35f, 2.1f);
    tip = tipLo + (tipHi - tipLo) * ((force - kLo) / (kHi - kLo));
    v = dir * (f.kick * force);
  }
};

}  // namespace

float AutoPlayer::SimulateMiss(Hero& hero, Vector2 target) {
  Arrow* a = hero.arrows.empty() ? nullptr : hero.arrows[0].get();
  Flight f;
  if (!a || !Flight::For(*a, f)) return 1e9f;
  Vector2 pos = a->transform()->position();
  Vector2 tip = a->arrowHead ? Vector2(a->arrowHead->transform()->position()) : pos;
  bool obstacle = ObstacleRound();
  // Measure from the arrow's tip, which is what enters a zone.
  return f.Miss(tip, (tip - pos) * (f.kick * hero.force), target, [obstacle](Vector2 p, Vector2 q) {
    Vector2 step = q - p;
    float len = step.magnitude();
    return obstacle && len > 1e-6f &&
           engine::Physics2D::Raycast(p, step / len, len, kObstacleMask).collider != nullptr;
  });
}

AutoPlayer::Aim AutoPlayer::Solve(Hero& hero, Vector2 target) {
  Aim best;
  Arrow* arrow = hero.arrows.empty() ? nullptr : hero.arrows[0].get();
  Flight f;
  if (!arrow || !Flight::For(*arrow, f)) return best;
  // The obstacle stands still while the bot thinks: gathered once, each trial step is a
  // look at its few shapes instead of a query of the whole world. Kept for its capacity.
  static engine::SegmentProbe probe;
  probe.Gather(ObstacleRound() ? kObstacleMask : 0);
  auto blocked = [](Vector2 p, Vector2 q) { return probe.Hits(p, q); };
  auto row = [&](float angle, float from, float to, float by, float lowest) {
    Launch l;
    if (!Launch::At(hero, angle, l)) return;
    for (float force = from; force <= to + 1e-4f; force += by) {
      float fc = engine::Mathf::Clamp(force, lowest, 2.1f);
      Vector2 tip, v;
      l.Pose(f, fc, tip, v);
      float miss = f.Miss(tip, v, target, blocked);
      if (miss < best.miss) best = {angle, fc, miss};
    }
  };
  // Coarse grid, then a finer look around the best cell.
  for (float angle = 40; angle <= 145; angle += 3) row(angle, 0.4f, 2.1f, 0.1f, 0.4f);
  Aim coarse = best;
  for (float angle = coarse.angle - 3; angle <= coarse.angle + 3; angle += 0.5f)
    row(engine::Mathf::Clamp(angle, 40, 145), coarse.force - 0.1f, coarse.force + 0.1f, 0.02f,
        0.36f);
  hero.archeryUp(best.force, best.angle);
  return best;
}

bool AutoPlayer::ObstacleSwinging(const GameManager& gm) {
  if (!gm.obstaclesBase || !gm.obstaclesBase->gameObject()->activeInHierarchy()) return false;
  // Asked every frame the bot stands ready: the list is kept, so this allocates nothing.
  static std::vector<engine::Rigidbody2D*> bodies;
  gm.obstaclesBase->gameObject()->GetComponentsInChildren(bodies);
  for (auto* body : bodies)
    if (body->bodyType() == engine::RigidbodyType2D::Dynamic &&
        std::fabs(body->angularVelocity()) > kSwingDegPerSecond)
      return true;
  return false;
}

void AutoPlayer::Tap(Vector2 screen) {
  engine::Input::InjectPointerDown(screen);
  tapAt_ = screen;
  tapping_ = true;
}

bool AutoPlayer::UseBoosters(GameManager& gm, Hero& hero, Enemy& enemy) {
  MainGameControl* hud = MainGameControl::Current();
  ResourcesUtil* store = ResourcesUtil::Instance();
  // One booster press at most before each shot, whether or not it took.
  if (!gm.CanUseBoosterItem() || !hud || !store || boosterShot_ == shots_) return false;
  if (gm.currentRound != lastRound_) {
    lastRound_ = gm.currentRound;
    healedThisRound_ = false;
  }
  ToolControl* press = nullptr;
  if (!healedThisRound_ && hero.currentHP < 0.4f * static_cast<float>(hero.maxHP)) {
    press = OwnedBooster(hud->healingBooster.get(), store->GetHealingBooster());
    healedThisRound_ = true;
  } else if (enemy.isSpecial && !hero.isUseShield && shots_ % 6 == 0) {
    press = OwnedBooster(hud->shieldBooster.get(), store->GetShieldBooster());
  } else if (enemy.isSpecial && hero.numArrow == 1 && !hud->isUsingSpecialArrow &&
             shots_ % 4 == 1) {
    press = OwnedBooster(hud->threeArrowBooster.get(), store->GetThreeArrowBooster());
  }
  if (!press) return false;
  boosterShot_ = shots_;
  Tap(press->ScreenCentre());
  return true;
}

bool AutoPlayer::AnswerScreens() {
  PopupManager* popups = PopupManager::Instance();
  ModuleUINotification* notice = popups ? popups->moduleUINoti.get() : nullptr;
  bool test = BattleContext::Get().testMode;
  engine::Button* answer = nullptr;
  bool result = false;
  bool open = false;
  if (AdsManager::showing()) {
    // An advertisement: wait it out and close it when it offers to.
    open = true;
    HouseAdCard* card = engine::FindObjectOfType<HouseAdCard>();
    engine::GameObject* close = card ? card->closeButton.get() : nullptr;
    answer = close ? close->GetComponent<engine::Button>() : nullptr;
  } else if (notice && notice->IsOpened()) {
    open = true;
    if (!notice->hiding()) {
      if (notice->typeNotice == TypeNotificationWindow::YesNo) {
        // The bar holds No, then Yes: take the video only in test mode, where it is free.
        auto buttons = notice->yesNoBar
                           ? notice->yesNoBar->GetComponentsInChildren<engine::Button>()
                           : std::vector<engine::Button*>{};
        if (buttons.size() >= 2) answer = test ? buttons[1] : buttons[0];
      } else {
        answer = notice->okBtn.get();
      }
    }
  } else if (auto* r = OpenDialog<ModuleUIGameResult>(MainMenuPanelType::GameResultPopup)) {
    open = result = true;
    engine::GameObject* way = r->victory() ? r->nextBtn.get() : r->replayBtn.get();
    if (goHome && goHome() && r->homeBtn) way = r->homeBtn.get();
    answer = way ? way->GetComponent<engine::Button>() : nullptr;
  } else if (auto* c = OpenDialog<ModuleUIContinue>(MainMenuPanelType::ContinuePopup)) {
    open = true;
    answer = test ? c->continueButton.get() : c->cancelButton.get();
  } else if (auto* b = OpenDialog<ModuleUIBuyArrowPopup>(MainMenuPanelType::BuyArrowPopup)) {
    open = true;
    ResourcesUtil* store = ResourcesUtil::Instance();
    bool gems = store && store->GetResourceGem() >= ModuleUIBuyArrowPopup::priceArrowAdditive;
    answer = gems ? b->okButton.get() : b->closeButton.get();
  }
  if (!open) {
    screenWait_ = 0;
    return false;
  }
  screenWait_ += engine::Time::unscaledDeltaTime;
  if (!Pressable(answer) || screenWait_ < kReadSeconds) return true;
  screenWait_ = 0;
  Tap(CentreOf(answer));
  resultTapped_ = result;
  return true;
}

void AutoPlayer::Update() {
  if (resultTapped_ && !tapping_) {
    // Told once the screen took the press and is on its way out.
    PanelUGUIControl* c = PanelUGUIControl::Current();
    auto* r = c ? dynamic_cast<ModuleUIGameResult*>(
                      c->GetControllerUI(MainMenuPanelType::GameResultPopup))
                : nullptr;
    if (!r || !r->IsOpened() || r->leaving()) {
      resultTapped_ = false;
      if (onResultAnswered) onResultAnswered();
    }
  }
  if (tapping_) {
    engine::Input::InjectPointerUp(tapAt_);
    tapping_ = false;
    return;
  }
  if (step_ == Step::Idle && AnswerScreens()) return;
  GameManager* gm = GameManager::instance;
  Hero* hero = gm ? gm->currentHero.get() : nullptr;
  Enemy* enemy = gm ? gm->currentEnemy.get() : nullptr;
  bool ready = gm && hero && enemy && GameManager::is_gameStart && !hero->is_die &&
               !enemy->is_die && hero->canAttack && hero->is_idle && hero->canMove &&
               // Arrows only bounce off a raised shield; a player waits it out.
               !(enemy->protect && enemy->protect->activeInHierarchy());
  // The pull is measured in the world, so a camera still gliding after a climb would bend
  // it; wait, as a player would, until the view stops.
  engine::Camera* cam = engine::Camera::main();
  float camY = cam ? cam->transform()->position().y : 0;
  bool steady = std::fabs(camY - lastCameraY_) < 0.002f;
  lastCameraY_ = camY;
  // A board or rope still swinging from the last hit will not be where the flight was
  // planned around; let it settle a while, but not forever.
  if (ready && steady && ObstacleSwinging(*gm) && settleWait_ < kMaxSettleWait) {
    settleWait_ += engine::Time::deltaTime;
    steady = false;
  }
  switch (step_) {
    case Step::Idle: {
      if (!ready || !steady) {
        wait_ = thinkTime;
        return;
      }
      wait_ -= engine::Time::deltaTime;
      if (wait_ > 0) return;
      if (UseBoosters(*gm, *hero, *enemy)) return;
      // Press somewhere in the lower middle of the screen, where a thumb would.
      Vector2 size = engine::Camera::screenSize();
      pressScreen_ = {size.x * (hero->FacesRight() ? 0.35f : 0.65f), size.y * 0.72f};
      engine::Input::InjectPointerDown(pressScreen_);
      step_ = Step::Pressed;
      return;
    }
    case Step::Pressed: {
      if (!ready || !hero->arrows[0]) {
        engine::Input::InjectPointerUp(pressScreen_);
        step_ = Step::Idle;
        return;
      }
      Vector2 target = AimPoint(*enemy, BodyParts::Head);
      Aim aim = Solve(*hero, target);
      float angle = engine::Mathf::Clamp(aim.angle + Gauss(angleError), 40, 145);
      float force = engine::Mathf::Clamp(aim.force * (1 + Gauss(forceError)), 0.4f, 2.1f);
      Vector2 start = ToWorld(pressScreen_);
      dragScreen_ = ToScreen(start + PullFor(*hero, angle, force));
      engine::Input::InjectPointerMove(dragScreen_);
      step_ = Step::Dragged;
      return;
    }
    case Step::Dragged:
      engine::Input::InjectPointerUp(dragScreen_);
      ++shots_;
      settleWait_ = 0;
      step_ = Step::Idle;
      wait_ = thinkTime;
      return;
  }
}
