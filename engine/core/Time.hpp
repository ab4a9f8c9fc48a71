#pragma once
#include <cstdint>

namespace engine {

/// Frame clocks. Game time is scaled by timeScale (0 pauses it); real time is not.
struct Time {
  static inline float deltaTime = 0;          // scaled seconds of this frame
  static inline float unscaledDeltaTime = 0;  // real seconds of this frame
  static inline float timeScale = 1;
  static inline double time = 0;          // scaled seconds since start
  static inline double unscaledTime = 0;  // real seconds since start
  static inline double realtimeSinceStartup = 0;
  static inline float fixedDeltaTime = 0.02f;
  static inline float fixedUnscaledDeltaTime = 0.02f;
  static inline float maximumDeltaTime = 0.1f;  // a slow frame counts as at most this
  static inline int maxFixedStepsPerFrame = 4;  // catch-up cap so a slow frame cannot snowball
  static inline int64_t frameCount = 0;
  static inline bool inFixedTimeStep = false;

  /// Back to the start-up state (used between tests and scene runs).
  static void Reset();
};

}  // namespace engine
