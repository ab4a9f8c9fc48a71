#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "ui/AnimatorUGUIPanel.hpp"

namespace engine {
class InputField;
class Toggle;
}  // namespace engine

/// The debug panel of test builds: jump to any floor, switch the test flag.
class ModuleUITesting : public AnimatorUGUIPanel {
 public:
  engine::Ref<PanelTween> boardAnim;
  engine::Ref<engine::InputField> floorLevelIPField;
  engine::Ref<engine::Toggle> testToggle;
  /// Told after the floor changed, so the battle can follow.
  static inline std::function<void()> onFloorChanged;

  void OnCustomAwake() override;
  void OnCustomShow(const PanelData& data) override;
  /// An integer N sets map N / 10 and stage N % 10; anything else changes nothing.
  void OnEndEditFloorLevel(const std::string& level);
  void OnTestValueChanged(bool isOn);
  void OnClickClose();

 private:
  engine::Routine CloseAfterBoard();
};
