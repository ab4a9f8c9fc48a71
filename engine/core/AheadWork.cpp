/*
 * Decides whether a piece of early work may start in the current frame and keeps the queue of
 * makers that were refused. Each entry point but Reset first calls Catch, which clears the frame's
 * time and step count once the frame number has moved.
 */
#include "engine/core/AheadWork.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"

namespace engine {

void AheadWork::Catch() {
  if (Time::frameCount == frame_) return;
  if (Time::frameCount < frame_) line_.clear();  // the clocks started over
  frame_ = Time::frameCount;
  spent_ = {};
  steps_ = 0;
  // A maker that did not ask in the last frame has nothing left to do.
  std::erase_if(line_, [](const Waiter& w) { return w.asked < frame_ - 1; });
}

void AheadWork::FrameBegan() {
  Catch();
  began_ = std::chrono::steady_clock::now();
  beganFrame_ = frame_;
}

bool AheadWork::MayStart(const void* maker) {
  Catch();
  // Without FrameBegan in this frame `began_` is stale, so the frame does not count as busy.
  const bool busy = beganFrame_ == frame_ && std::chrono::steady_clock::now() - began_ > kBusyFrame;
  auto me = std::find_if(line_.begin(), line_.end(),
                         [maker](const Waiter& w) { return w.maker == maker; });
  const Waiter* first = nullptr;
  // Makers first refused in this same frame do not block others; only older ones hold the turn.
  for (const Waiter& w : line_)
    if (w.since < frame_ && (!first || w.since < first->since)) first = &w;
  bool turn = !first || first->maker == maker;
  const bool starved = turn && first && frame_ - first->since >= kLongestWait && steps_ == 0;
  if (turn && ((!busy && spent_ < kShare) || starved)) {
    if (me != line_.end()) line_.erase(me);
    ++steps_;
    return true;
  }
  if (me != line_.end())
    me->asked = frame_;
  else
    line_.push_back({maker, frame_, frame_});
  return false;
}

AheadWork::Timed::~Timed() {
  // Catch first, so that a step is charged to the frame it ends in.
  Catch();
  spent_ += std::chrono::steady_clock::now() - from_;
}

std::chrono::microseconds AheadWork::spent() {
  Catch();
  return std::chrono::duration_cast<std::chrono::microseconds>(spent_);
}

void AheadWork::Reset() {
  frame_ = -1;
  beganFrame_ = -1;
  spent_ = {};
  steps_ = 0;
  line_.clear();
}

}  // namespace engine
