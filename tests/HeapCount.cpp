#include "HeapCount.hpp"

#include <cstdlib>
#include <new>

// The test program's operator new: plain malloc, counted on a thread that asked for it.
namespace {
thread_local int t_counting = 0;
thread_local long t_count = 0;
}  // namespace

void* operator new(std::size_t n) {
  if (t_counting > 0) ++t_count;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

HeapCount::HeapCount() {
  if (t_counting++ == 0) t_count = 0;
}
HeapCount::~HeapCount() {
  --t_counting;
}
long HeapCount::count() const {
  return t_count;
}
