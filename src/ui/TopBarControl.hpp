#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class GameObject;
class Label;
class RectTransform;
}  // namespace engine
class MainGroupAnimControl;

/// The menu's top bar: the gold and gem counters and the settings button. A change of
/// either currency rolls its counter from the number shown to the new amount.
class TopBarControl : public engine::Component {
 public:
  /// The whole roll; the number arrives after half of it.
  static constexpr float kRollSeconds = 1.5f;

  engine::Ref<engine::Label> goldValue;
  /// Shows gems.
  engine::Ref<engine::Label> soulValue;
  engine::Ref<MainGroupAnimControl> mainGroup;
  /// The two counters, put away during a battle, whose HUD has the top of the screen.
  engine::Ref<engine::GameObject> counters;
  /// The settings button and where it stands in the menu and in a battle.
  engine::Ref<engine::RectTransform> settingButton;
  engine::Vector2 menuSettingPlace{};
  engine::Vector2 battleSettingPlace{};
  /// Where in the bar each place is measured from (the button's pivot too): in a battle the
  /// button keeps to the left edge, under the hero's health bar, at any window width.
  engine::Vector2 menuSettingAnchor{1, 0.5f};
  engine::Vector2 battleSettingAnchor{1, 0.5f};

  /// The battle's layout (the settings button alone, out of the HUD's way) or the menu's.
  void SetBattleLayout(bool inBattle);

  void Start() override;
  void OnDestroy() override;

  void OnClickSetting();
  void OnClickOpenGoldTABShop();
  void OnclickRecharge();

  /// The numbers on show now.
  int64_t shownGold() const { return shownGold_; }
  int64_t shownGem() const { return shownGem_; }
  /// Times a counter's text changed (a frame that changes nothing renders no text).
  int textChanges() const { return textChanges_; }

 private:
  void Roll(engine::Ref<engine::Label> label, int64_t& shown, int64_t target,
            engine::RoutineId& id);
  void SetShown(engine::Label* label, int64_t& shown, int64_t value);
  engine::RoutineId goldRoll_ = 0, gemRoll_ = 0;
  int64_t shownGold_ = 0, shownGem_ = 0;
  int textChanges_ = 0;
};
