#pragma once
#include <chrono>

namespace engine {

/// Work spread over frames: a loop asks `more()` before each step and calls `did()` when a
/// step did real work. The first real step always runs; after it, steps run while the frame's
/// share of time lasts.
class FrameShare {
 public:
  explicit FrameShare(std::chrono::microseconds share)
      : end_(std::chrono::steady_clock::now() + share) {}
  bool more() const { return !worked_ || std::chrono::steady_clock::now() < end_; }
  void did() { worked_ = true; }

 private:
  std::chrono::steady_clock::time_point end_;
  bool worked_ = false;
};

}  // namespace engine
