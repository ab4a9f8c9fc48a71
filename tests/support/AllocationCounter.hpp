#pragma once
// Heap allocations made while a counter is alive, counted by the test program's own
// operator new (the benchmarks' counting allocator).

namespace testing_alloc {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  /// Allocations since this counter was made.
  long count() const;

 private:
  long start_;
  bool was_;
};

}  // namespace testing_alloc
