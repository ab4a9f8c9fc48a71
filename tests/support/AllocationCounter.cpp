#include "support/AllocationCounter.hpp"

// The one file of the test program that brings in the counting operator new.
#include "../bench/CountingNew.hpp"

namespace testing_alloc {

AllocationCounter::AllocationCounter() : start_(g_allocs.load()), was_(g_counting.exchange(true)) {}

AllocationCounter::~AllocationCounter() {
  g_counting.store(was_);
}

long AllocationCounter::count() const {
  return g_allocs.load() - start_;
}

}  // namespace testing_alloc
