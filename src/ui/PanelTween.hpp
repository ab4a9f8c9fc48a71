#pragma once
#include "engine/anim/Easing.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

/// The show animation of a card, toast or panel: grows from `fromScale`, fades in through
/// the object's CanvasGroup and slides in by `slide` (canvas units). Played forwards to
/// show and backwards to hide, always in real time, so a paused game still animates its
/// dialogs.
class PanelTween final : public engine::Component {
 public:
  float duration = 0.25f;
  float fromScale = 0.85f;
  bool fade = true;
  engine::Vector2 slide{};
  engine::Ease ease = engine::Ease::OutBack;

  /// Jumps to the hidden end and plays forwards.
  void Restart();
  /// Plays from where it is back to the hidden end.
  void PlayBackwards();
  /// Plays `tween` backwards and waits its duration in real time (at once without one):
  /// co_await PanelTween::Hide(boardAnim);
  static engine::Routine Hide(engine::Ref<PanelTween> tween);
  /// Shows the hidden end at once and stops.
  void Rewind();
  /// Jumps to the shown end.
  void Complete();
  float Duration() const { return duration; }
  bool IsPlaying() const { return tween_.IsActive() && tween_.IsPlaying(); }
  /// 0 hidden .. 1 shown.
  float progress() const { return progress_; }

  void OnDestroy() override;

 private:
  void Ensure();
  void Apply(float p);
  engine::Tween tween_;
  bool made_ = false;
  bool baseTaken_ = false;
  engine::Vector2 basePosition_{};
  float progress_ = 1;
};
