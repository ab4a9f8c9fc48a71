#pragma once
#include <functional>
#include <vector>

#include "engine/anim/Tween.hpp"
#include "engine/core/Object.hpp"
#include "ui/AnimatorUGUIPanel.hpp"

namespace engine {
class Image;
class Label;
class Transform;
}  // namespace engine

/// One sector of the wheel on screen.
struct EleSpinReward {
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Label> value;
};

/// The lucky wheel: eight weighted sectors; a spin costs a ticket, gems or a video.
class ModuleUISpin : public AnimatorUGUIPanel {
 public:
  static constexpr float kSpinSeconds = 4;
  static constexpr float kSectorDegrees = 45;
  static constexpr float kExtraTurns = 1440;

  bool isSpinning = false;
  /// The wheel; sector i sits i * 45 degrees clockwise from the pointer at rotation 0.
  engine::Ref<engine::Transform> objSpin;
  engine::Ref<engine::Label> txtNumSpin;
  engine::Ref<engine::Label> valueNeedSpin;
  std::vector<EleSpinReward> spinEleList;
  int lastIndex = 0;
  /// The sector lit after a win; -1 while none is.
  int highlighted = -1;
  /// Where the won coins fly from and to (the top bar's gold counter when set).
  engine::Ref<engine::Transform> coinLayer;
  static inline std::function<engine::Transform*()> coinTarget;

  /// The wheel's end angle for a spin from `lastIndex` to sector `resultId` of `rows`.
  static float TargetAngle(int resultId, int lastIndex, int rows);

  void OnCustomAwake() override;
  void OnCustomStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void UpdateLanguage() override;

  void OnClickSpin();
  void OnClickSpin_Coin();
  void OnClickSpin_Video();
  void Close() override;
  bool CanClose() const override { return true; }
  /// Draws a sector and turns the wheel to it; the gift follows the rotation.
  void onSpin();
  /// Pays sector `row`'s reward and shows what was won.
  void GetGift(int row);
  /// Row of the last draw (for tests): -1 before any.
  int lastDrawn() const { return lastDrawn_; }

 private:
  void RefreshTickets();
  void Highlight(int row);
  void FlyCoins();
  engine::Tween rotation_;
  int videoListener_ = 0;
  int lastDrawn_ = -1;
};
