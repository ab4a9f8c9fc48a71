#pragma once
#include <functional>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "ui/UguiPopUpBase.hpp"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine
class PanelTween;

/// The settings popup: music and effect levels, vibration, language, rating, and during a
/// battle the way home. Open during a battle it pauses the game until it closes.
class ModulePopupSetting : public uGUI::PopUps::UguiPopUpBase {
 public:
  static constexpr const char* kPrefClickRate = "click_rate";

  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> soundSlider;
  /// The vibration tick, shown while vibration is on.
  engine::Ref<engine::GameObject> imgTick;
  engine::Ref<engine::GameObject> rateUsBtn;
  engine::Ref<engine::GameObject> homeBtn;
  engine::Ref<engine::GameObject> languageBtn;
  engine::Ref<PanelTween> boardAnim;

  void Start() override;
  void Show(const PanelData& data) override;
  /// Plays the board out; then runs what was pending, hides and lets time run again.
  void Hide() override;

  void sliderMusicDrag(float value);
  void sliderSoundDrag(float value);
  void btn_vibrate();
  void OnClickRateUs();
  void OnClickSelectLanguage();
  void OnClickBackToMain();
  /// The close button: hides through the popup manager, as the back key does.
  void OnClickClose();

  /// Whether the game was paused by this popup's last opening.
  bool pausedGame() const { return paused_; }
  bool hiding() const { return hiding_ != 0; }

 private:
  void ShowLevels();
  engine::Routine HideAfterBoard();
  std::function<void()> pending_;
  engine::RoutineId hiding_ = 0;
  bool paused_ = false;
};
