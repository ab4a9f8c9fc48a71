#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace engine {

/// How the process's heap holds memory: what the game frees goes back to the system, so its
/// footprint follows what it keeps, not the most it ever held. Pictures are the big blocks:
/// each is mapped apart and unmapped when it goes (left to itself, the C library raises that
/// bar as big blocks are freed, cuts later pictures from the heap, and the heap then only
/// grows as pictures of new sizes come and go). Now and then a frame with time to spare
/// hands the heap's free pages back too.
class Heap {
 public:
  /// Blocks at least this big are mapped apart (a 128×128 picture and up).
  static constexpr size_t kMapApartBytes = 64 * 1024;
  /// Frames between two hand-backs of free pages (ten seconds).
  static constexpr int64_t kGiveBackEvery = 600;

  /// Sets the heap up; the application does it as it starts (more calls change nothing).
  static void Configure();
  /// The main loop's mark at a frame's end: gives free pages back when it is time and the
  /// frame has room in the shared budget of work done ahead.
  static void FrameEnded();
  /// Gives the heap's free pages back now; false where the C library cannot.
  static bool GiveBack();
  /// Times free pages were given back, and the longest that took.
  static size_t givenBack();
  static std::chrono::microseconds longestGiveBack();
  /// Forgets when pages were last given back (tests, a clock started over).
  static void Reset();

 private:
  static inline int64_t lastFrame_ = 0;
  static inline size_t givenBack_ = 0;
  static inline std::chrono::microseconds longest_{0};
};

}  // namespace engine
