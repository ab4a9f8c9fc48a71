#pragma once
#include <ctime>

/// The shop's free gold for a video, and the wait after it. The wait's start is stored, so
/// it runs on across a restart; a clock set back never makes it longer than the wait.
class FreeGoldVideo {
 public:
  static constexpr const char* kCanSeeVideoKey = "CanSeeVideo";
  static constexpr const char* kTimeWaitingKey = "TimeWaitingToSeeVideo";
  static constexpr int kWaitSeconds = 10;

  /// The gold of a stage's first gold reward, doubled, plus 20.
  static int AmountForStageGold(int stageGold) { return stageGold * 2 + 20; }
  /// The free gold on the player's current stage.
  static int Amount();
  /// Seconds left of the wait; 0 when the video may be watched.
  static int RemainingSeconds();
  /// The video may be watched (and the stored wait is cleared once it is over).
  static bool CanWatch();
  /// Starts the wait from now.
  static void StartWait();
  /// Pays the free gold and starts the wait; returns the amount paid.
  static int Grant();
};
