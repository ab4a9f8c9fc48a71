#pragma once
#include <chrono>
#include <cstdint>
#include <vector>

namespace engine {

/// One frame budget shared by everything that makes things ahead of need (screens, figures,
/// pictures), so their steps do not pile up in the same frame. A maker asks `MayStart` before
/// a step and times the step with a `Timed` guard. The first step of a frame may always run;
/// more run while the frame's share is not spent, and none in a frame whose own work (a
/// scene's first frame, a round start) already took long. Makers turned away wait in line:
/// in the next frames the one that waited longest goes first, so none is starved by the
/// ones updated before it. On a machine whose every frame is busy, the one that waited
/// `kLongestWait` frames still takes a step (one a frame), so what is made ahead gets made.
class AheadWork {
 public:
  /// Time the steps of one frame may take before no other starts.
  static constexpr std::chrono::microseconds kShare{2500};
  /// A frame that took this long before its steps gets none.
  static constexpr std::chrono::microseconds kBusyFrame{8000};
  /// Frames a maker waits in line before busy frames no longer turn it away.
  static constexpr int64_t kLongestWait = 30;

  /// The main loop's mark: a frame begins.
  static void FrameBegan();
  /// Whether `maker` may take a step now.
  static bool MayStart(const void* maker);
  /// Counts the time it lives against this frame's share.
  class Timed {
   public:
    Timed() : from_(std::chrono::steady_clock::now()) {}
    ~Timed();
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;

   private:
    std::chrono::steady_clock::time_point from_;
  };
  /// Time of this frame's share spent so far.
  static std::chrono::microseconds spent();
  /// Forgets the frame and the line (tests, a new scene).
  static void Reset();

 private:
  struct Waiter {
    const void* maker;
    int64_t since;  // the frame it was first turned away in
    int64_t asked;  // the last frame it asked in
  };
  static void Catch();
  static inline int64_t frame_ = -1;
  static inline std::chrono::steady_clock::time_point began_{};
  static inline int64_t beganFrame_ = -1;  // the frame `began_` marks
  static inline std::chrono::steady_clock::duration spent_{};
  static inline int steps_ = 0;  // steps begun this frame
  static inline std::vector<Waiter> line_;
};

}  // namespace engine
