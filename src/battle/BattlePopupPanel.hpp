#pragma once
#include <functional>

#include "engine/core/Object.hpp"
#include "ui/AnimatorUGUIPanel.hpp"

/// Base of the battle's dialogs (continue, arrow offer, result): a board that grows in on
/// show, and a hide that plays it backwards, then switches the dialog off, clears the
/// panel control's current window and runs what comes next. A dialog acts on one press
/// only: once hiding has begun every further press is ignored.
class BattlePopupPanel : public AnimatorUGUIPanel {
 public:
  engine::Ref<PanelTween> boardAnim;

  void OnCustomShow(const PanelData& data) override;
  /// True from the first press that leaves the dialog until it shows again.
  bool leaving() const { return leaving_; }

 protected:
  /// Starts leaving: false when the dialog is already on its way out (the press is dropped).
  bool BeginLeave();
  /// Hides with the board's animation (real time), then calls `then`.
  void HideThen(std::function<void()> then);
  /// Called as the hide starts (stop timers, drop subscriptions).
  virtual void OnHideStarted() {}

 private:
  bool leaving_ = false;
};
