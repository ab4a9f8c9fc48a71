#pragma once
// A counting global operator new for the benchmark programs; include it in one source file
// of a program. Allocations are counted while g_counting is set; g_onCount, when set, runs
// for each one counted (to print where it came from, say). g_liveBytes holds the bytes
// operator new has handed out and not yet had back, always (the heap of C++ objects, apart
// from what C libraries take with malloc: pictures, fonts, SQLite).
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The counting allocator pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<bool> g_counting{false};
inline std::atomic<long> g_allocs{0};
inline void (*g_onCount)() = nullptr;
inline std::atomic<long long> g_liveBytes{0};

inline void* Taken(void* p) {
  if (p)
    g_liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}
inline void Given(void* p) {
  if (p)
    g_liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

inline void NoteAllocation() {
  if (!g_counting.load(std::memory_order_relaxed)) return;
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (g_onCount) g_onCount();
}

void* operator new(std::size_t n) {
  NoteAllocation();
  if (void* p = Taken(std::malloc(n ? n : 1))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  NoteAllocation();
  if (void* p = Taken(std::malloc(n ? n : 1))) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  NoteAllocation();
  return Taken(std::malloc(n ? n : 1));
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  NoteAllocation();
  return Taken(std::malloc(n ? n : 1));
}
void operator delete(void* p) noexcept {
  Given(p);
}
void operator delete[](void* p) noexcept {
  Given(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Given(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Given(p);
}
