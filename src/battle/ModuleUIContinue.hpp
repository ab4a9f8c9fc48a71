#pragma once
#include "battle/BattlePopupPanel.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Button;
class Label;
}  // namespace engine

/// After the hero falls: revive for a rewarded video within 10 seconds, or give up.
class ModuleUIContinue : public BattlePopupPanel {
 public:
  engine::Ref<engine::Label> timeCountDownLabel;
  engine::Ref<engine::Button> continueButton;
  engine::Ref<engine::Button> cancelButton;
  int countTimeContinue = 10;
  static constexpr int kSeconds = 10;

  void OnCustomShow(const PanelData& data) override;
  /// One second of game time has passed.
  void OnCountTimeContinueGame();
  void OnClickContinue();
  void OnClickCancel();

 protected:
  void OnHideStarted() override;

 private:
  static engine::Routine CountDown(ModuleUIContinue* self);
  engine::RoutineId countdown_ = 0;
  bool ticking_ = false;
};
