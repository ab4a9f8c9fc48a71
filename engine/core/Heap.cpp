/*
 * Keeps the process's footprint down through glibc's malloc controls: a mapping threshold set
 * once, then a trim from the frame loop at most every kGiveBackEvery frames. Each trim is timed
 * and counted for the getters.
 */
#include "engine/core/Heap.hpp"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <algorithm>

#include "engine/core/AheadWork.hpp"
#include "engine/core/Time.hpp"

namespace engine {

void Heap::Configure() {
#ifdef __GLIBC__
  // The static's initialiser runs the lambda a single time, so later calls skip mallopt.
  static const bool done = [] {
    // (A fixed bar also keeps the heap's top trimmed at the library's default.)
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMapApartBytes));
    return true;
  }();
  (void)done;
#endif
}

bool Heap::GiveBack() {
#ifdef __GLIBC__
  const auto from = std::chrono::steady_clock::now();
  malloc_trim(0);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - from);
  longest_ = std::max(longest_, took);
  ++givenBack_;
  return true;
#else
  return false;
#endif
}

void Heap::FrameEnded() {
  const int64_t frame = Time::frameCount;
  // Without this, a clock falling from 5000 to 0 would hold off the next trim until frame 5600.
  if (frame < lastFrame_) lastFrame_ = frame;  // the clock started over
  if (frame - lastFrame_ < kGiveBackEvery) return;
  static const char maker = 0;
  // When refused, lastFrame_ stays put, so the next frame asks again.
  if (!AheadWork::MayStart(&maker)) return;
  AheadWork::Timed timed;
  lastFrame_ = frame;
  GiveBack();
}

size_t Heap::givenBack() {
  return givenBack_;
}

std::chrono::microseconds Heap::longestGiveBack() {
  return longest_;
}

void Heap::Reset() {
  lastFrame_ = Time::frameCount;
}

}  // namespace engine
