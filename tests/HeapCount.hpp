#pragma once
// Counts the heap allocations (operator new) made on this thread while a HeapCount lives,
// for tests that check a path allocates nothing once it has been through once.

class HeapCount {
 public:
  HeapCount();
  ~HeapCount();
  HeapCount(const HeapCount&) = delete;
  HeapCount& operator=(const HeapCount&) = delete;
  /// Allocations so far on this thread while counting.
  long count() const;
};
