#pragma once
#include <functional>

#include "engine/anim/Tween.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SmallFunction.hpp"

namespace engine {
class Button;
class RectTransform;
class RichLabel;
}  // namespace engine
class EleBtnMainMenu;
class PanelTween;

/// The home group of the main menu: the title, the floor label, the start button and the
/// spin, daily gift and achievement buttons. It slides aside while another tab is open.
class StartGroupControl : public engine::Component {
 public:
  static constexpr float kSlideSeconds = 0.2f;

  engine::Ref<engine::RichLabel> floorLevelLabel;
  /// The home tab's button.
  engine::Ref<EleBtnMainMenu> mainHomeToggle;
  engine::Ref<engine::Button> startBtn;
  engine::Ref<PanelTween> groupBtnAnim;
  engine::Ref<PanelTween> topGroupBtnAnim;
  engine::Ref<PanelTween> gameTitleAnim;
  /// What slides (the group's own rect when unset).
  engine::Ref<engine::RectTransform> boardRect;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Back to the home state: home tab chosen, label fresh, the group plays in.
  void Show();
  /// "Floor: <color=white>N</color>" with the floor the player is on.
  void UpdateFloorLevel();
  /// Plays the group out; after the top group's tween it hides and calls `callback`.
  void Hide(engine::SmallFunction<void()> callback = nullptr);
  /// Slides back in from the side the player comes from (tabs 0 and 1 lie left of home).
  void MainHomeToggle(int previousIndex);
  bool sliding() const { return slide_.IsActive() && slide_.IsPlaying(); }

 private:
  void SlideTo(float x, engine::SmallFunction<void()> done);
  float Width() const;
  engine::RectTransform* Board() const;
  engine::Routine HideAfter(float seconds, engine::SmallFunction<void()> callback);
  engine::Tween slide_;
  engine::RoutineId hiding_ = 0;
  bool shown_ = false;
};
