// A callback kept in place: it calls what it holds, copies and moves keep exactly one live
// copy per object (no leak, no double end), small callables take nothing from the heap
// and big ones still work.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "HeapCount.hpp"
#include "engine/core/SmallFunction.hpp"

namespace {

using engine::SmallFunction;

// Counts the copies of itself alive, as a captured ref's count would.
struct Tracked {
  explicit Tracked(int* alive) : alive(alive) { ++*alive; }
  Tracked(const Tracked& o) : alive(o.alive) { ++*alive; }
  Tracked(Tracked&& o) noexcept : alive(o.alive) { ++*alive; }
  ~Tracked() { --*alive; }
  int* alive;
};

TEST(SmallFunction, CopiesAndMovesKeepOneLiveCopyEachAndCallWhatTheyHold) {
  struct Case {
    const char* name;
    size_t padding;  // 0: fits in place; else the callable is too big and goes to the heap
  };
  for (Case c : {Case{"in place", 0}, Case{"on the heap", 1}}) {
    SCOPED_TRACE(c.name);
    int alive = 0;
    int calls = 0;
    {
      Tracked t(&alive);
      std::array<char, 64> big{};
      SmallFunction<int(int)> f;
      if (c.padding)
        f = [t, big, &calls](int x) { return x + ++calls + big[0]; };
      else
        f = [t, &calls](int x) { return x + ++calls; };
      EXPECT_EQ(alive, 2);
      SmallFunction<int(int)> copy = f;
      EXPECT_EQ(alive, 3);
      SmallFunction<int(int)> moved = std::move(f);
      EXPECT_EQ(alive, 3);
      EXPECT_FALSE(f);
      EXPECT_EQ(copy(10), 11);
      EXPECT_EQ(moved(10), 12);
      copy = moved;  // the old one ends, the new one is a second copy
      EXPECT_EQ(alive, 3);
      copy = nullptr;
      EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
  }
}

TEST(SmallFunction, AnEmptyStdFunctionOrPointerMakesAnEmptyOne) {
  std::function<void()> none;
  void (*noPointer)() = nullptr;
  SmallFunction<void()> a = none;
  SmallFunction<void()> b = noPointer;
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  int n = 0;
  std::function<void()> some = [&n] { ++n; };
  SmallFunction<void()> c = some;
  ASSERT_TRUE(c);
  c();
  EXPECT_EQ(n, 1);
}

// A lambda holding a shared pointer (what a Ref is) and a number: std::function puts it on
// the heap at every copy, SmallFunction never.
TEST(SmallFunction, ACallbackHoldingASharedPointerAllocatesNothing) {
  auto life = std::make_shared<int>(7);
  int out = 0;
  HeapCount heap;
  SmallFunction<void()> f = [life, &out] { out = *life; };
  SmallFunction<void()> g = f;
  SmallFunction<void()> h = std::move(f);
  g();
  h();
  EXPECT_EQ(out, 7);
  EXPECT_EQ(heap.count(), 0);
}

}  // namespace
