#pragma once
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "ui/AnimatorUGUIPanel.hpp"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

/// The daily video gifts: each day a short series of gifts, one per watched video.
class VideoRewardPopup : public AnimatorUGUIPanel {
 public:
  static constexpr const char* kDayKey = "day_reward_video";
  static constexpr const char* kIndexKey = "index_reward_video";
  /// Gold of each gift of the day's series.
  static constexpr int kGifts[] = {100, 50, 50};
  static constexpr int kGiftCount = 3;

  engine::Ref<engine::Button> btnClaim;
  engine::Ref<engine::GameObject> btnDone;
  std::vector<engine::Ref<engine::Transform>> btnTabs;
  /// The done mark of each gift.
  std::vector<engine::Ref<engine::GameObject>> giftGroups;
  int index = 0;

  void OnCustomShow(const PanelData& data) override;
  void OnDisable() override;
  void Close() override;
  void btn_watchVideo();
  /// Pays the gift at `index` for a watched video and moves on.
  void OnVideoWatched();
  void Display();
  /// The series position stored for today (0 on a new day).
  static int TodayIndex();

 private:
  engine::Routine NoticeLater();
  int videoListener_ = 0;
  bool videoAsked_ = false;
};
