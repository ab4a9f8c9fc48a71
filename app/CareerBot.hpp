#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/Input.hpp"

class UpgradeScreenBase;
struct CareerAction;

namespace app {

/// The autoplay bot between battles: after each stage result it says where its career
/// stands (one "career:" line), and when it can afford an upgrade it goes home and spends
/// its gold as a thrifty player does, through the hero and bow screens' own buttons, before
/// it presses start again.
class CareerBot {
 public:
  /// Forgets the run's totals (at start-up).
  static void Reset();
  /// After a stage result: prints the career line and decides whether to go home and shop.
  static bool OnStageResult(bool victory);
  /// Between the decision to shop and the last purchase: the menu must not start a battle.
  static bool Shopping();
  /// Counts gold the bot spent through a screen.
  static void Spent(long long gold);
};

/// Lives on the menu canvas during autoplay; does the shopping the career bot decided on,
/// pressing tabs, slots (by the arrow keys) and buttons as a player would.
class CareerShopper final : public engine::Component {
 public:
  void Update() override;

 private:
  enum class Step { Idle, OpenTab, WaitScreen, Browse, Buy, WaitBuy, Apply, Applied, GoHome };
  void Click(engine::Component* target);
  void Key(engine::KeyCode key);
  bool ReleasePending();
  UpgradeScreenBase* Screen(int tab) const;
  bool ScreenReady(const UpgradeScreenBase* s) const;
  void Decide();
  void OpenTab(int tab);

  Step step_ = Step::Idle;
  int tab_ = -1;
  int targetId_ = -1;
  int kind_ = 0;
  long long goldBefore_ = 0;
  int wait_ = 0;
  bool pointerDown_ = false;
  engine::Vector2 pointerAt_{};
  engine::KeyCode keyDown_ = engine::KeyCode::None;
};

}  // namespace app
