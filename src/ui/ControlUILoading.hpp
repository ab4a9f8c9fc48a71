#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Tween.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Image;
class Label;
class Sprite;
}  // namespace engine
class PanelTween;

/// The loading view: a background picture, a tip and a turning icon that fade in, wait,
/// fade out and then load the next scene in the background.
class ControlUILoading : public engine::Component {
 public:
  /// The background on show, one of bgArray.
  engine::Ref<engine::GameObject> bgImg;
  /// The backgrounds to draw from (flat shapes: a full-screen picture would cost its
  /// rasterising on the first frames).
  std::vector<engine::Ref<engine::GameObject>> bgArray;
  engine::Ref<engine::Label> tipLabel;
  int tipCount = 10;
  /// The loading icon's turn.
  engine::Ref<engine::GameObject> iconAnim;
  std::vector<engine::Ref<PanelTween>> fadeInOutObjArray;
  bool showOnAwake = true;
  /// The tip on show.
  static inline std::string textShow;
  /// Frames the view rests between its fades.
  int restFrames = 100;

  void Awake() override;
  void OnDestroy() override;
  /// Shows a tip (none on the very first launch) and a background, then runs the loading
  /// sequence for `nameScene`.
  void TurnOnLoading(const std::string& nameScene);
  /// The sequence again without a scene to open.
  void TurnOffLoading();
  /// The text of tip_0 .. tip_{tipCount-1}, drawn at random; empty when missing.
  std::string GetRandomTip() const;

 private:
  engine::Routine LoadingPlay(bool isOn, std::string nameScene);
  void StartIcon();
  void StopIcon();
  engine::RoutineId running_ = 0;
  engine::Tween spin_;
};
