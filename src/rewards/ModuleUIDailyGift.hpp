#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.hpp"
#include "rewards/EleDailyGift.hpp"
#include "ui/AnimatorUGUIPanel.hpp"

/// The seven-day gift: six ordinary day cards and the special seventh, each claimable,
/// waiting or received.
class ModuleUIDailyGift : public AnimatorUGUIPanel {
 public:
  /// Header colours by status: waiting, can get, received.
  std::array<engine::Color, 3> headerBtnSprList{};
  std::vector<EleDailyGift> dailyGiftList;
  int indexads = 0;

  void OnCustomStart() override;
  void OnCustomShow(const PanelData& data) override;
  void UpdateLanguage() override;
  /// Claims day `index` (bound to each card).
  void OnClickGift(int index);
  void btn_watchVideo(int index);
  void Close() override;
  /// Sets each card's header, text and button from its day's status.
  void LoadDataForDailyEle();

  /// Told when the last open day was claimed (the menu hides its badge).
  static inline std::function<void()> onNoGiftLeft;
};
