// Makers of things ahead of need share one budget a frame: long steps go one a frame and
// take turns, short ones share a frame, and a frame already busy takes none unless a maker
// has waited long.
#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "engine/core/AheadWork.hpp"
#include "engine/core/Time.hpp"

using engine::AheadWork;

namespace {

class AheadWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    AheadWork::Reset();
  }
  void TearDown() override {
    engine::Time::Reset();
    AheadWork::Reset();
  }
  // One frame in which each maker, in the same order every frame, takes a step if it may;
  // a step lasts `step`. Returns which of them worked.
  static std::array<bool, 3> Frame(std::chrono::microseconds step) {
    ++engine::Time::frameCount;
    std::array<bool, 3> worked{};
    for (size_t i = 0; i < worked.size(); ++i) {
      if (!AheadWork::MayStart(&kMakers[i])) continue;
      AheadWork::Timed timed;
      std::this_thread::sleep_for(step);
      worked[i] = true;
    }
    return worked;
  }
  static inline const std::array<int, 3> kMakers{};
};

TEST_F(AheadWorkTest, LongStepsGoOneAFrameAndEveryMakerTakesItsTurn) {
  std::array<int, 3> steps{};
  std::array<int, 3> lastTurn{0, 0, 0};
  int longestWait = 0;
  for (int frame = 1; frame <= 12; ++frame) {
    std::array<bool, 3> worked = Frame(AheadWork::kShare + std::chrono::microseconds(300));
    int n = 0;
    for (size_t i = 0; i < worked.size(); ++i) {
      if (!worked[i]) continue;
      ++n;
      ++steps[i];
      longestWait = std::max(longestWait, frame - lastTurn[i]);
      lastTurn[i] = frame;
    }
    EXPECT_EQ(n, 1) << "frame " << frame;
  }
  // The first in the update order does not starve the others.
  EXPECT_EQ(steps, (std::array<int, 3>{4, 4, 4}));
  EXPECT_LE(longestWait, 3);
}

TEST_F(AheadWorkTest, ShortStepsShareAFrame) {
  for (int frame = 0; frame < 3; ++frame)
    EXPECT_EQ(Frame(std::chrono::microseconds(0)), (std::array<bool, 3>{true, true, true}));
}

TEST_F(AheadWorkTest, AFrameBusyBeforeItsStepsTakesNone) {
  ++engine::Time::frameCount;
  AheadWork::FrameBegan();
  std::this_thread::sleep_for(AheadWork::kBusyFrame + std::chrono::milliseconds(1));
  EXPECT_FALSE(AheadWork::MayStart(&kMakers[0]));
  // The next frame, begun afresh, takes its step: the one turned away goes first.
  ++engine::Time::frameCount;
  AheadWork::FrameBegan();
  EXPECT_FALSE(AheadWork::MayStart(&kMakers[1]));
  EXPECT_TRUE(AheadWork::MayStart(&kMakers[0]));
  EXPECT_TRUE(AheadWork::MayStart(&kMakers[1]));
}

TEST_F(AheadWorkTest, WhenEveryFrameIsBusyTheLongestWaitingStillTakesOneStepAFrame) {
  // A slow machine: each frame's own work is past the busy mark before anyone asks.
  std::array<int, 3> steps{};
  const int frames = static_cast<int>(AheadWork::kLongestWait) + 6;
  for (int frame = 1; frame <= frames; ++frame) {
    ++engine::Time::frameCount;
    AheadWork::FrameBegan();
    std::this_thread::sleep_for(AheadWork::kBusyFrame + std::chrono::microseconds(500));
    int n = 0;
    for (size_t i = 0; i < steps.size(); ++i)
      if (AheadWork::MayStart(&kMakers[i])) {
        ++steps[i];
        ++n;
      }
    EXPECT_LE(n, 1) << "frame " << frame;
    if (frame < AheadWork::kLongestWait) {
      EXPECT_EQ(n, 0) << "frame " << frame;
    }
  }
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_GE(steps[i], 1) << "maker " << i;
}

TEST_F(AheadWorkTest, AMakerThatStopsAskingLeavesTheLine) {
  Frame(AheadWork::kShare + std::chrono::microseconds(300));  // the 2nd and 3rd wait
  // Only the first asks from now on: after a frame it is alone and goes every frame.
  ++engine::Time::frameCount;
  AheadWork::MayStart(&kMakers[0]);
  for (int frame = 0; frame < 3; ++frame) {
    ++engine::Time::frameCount;
    EXPECT_TRUE(AheadWork::MayStart(&kMakers[0])) << frame;
  }
}

}  // namespace
