// The one place the test program takes the benchmarks' counting operator new.
#include "support/AllocationCount.hpp"

#include "../../bench/CountingNew.hpp"

namespace testing_alloc {

namespace {
long g_start = 0;
}

void Begin() {
  g_start = g_allocs.load();
  g_counting = true;
}

long End() {
  g_counting = false;
  return g_allocs.load() - g_start;
}

}  // namespace testing_alloc
