/*
 * Covers coroutines owned by components: waits in game and real time, waits for a frame or a
 * condition, nesting, cancelling, failure and allocation. Starting a routine runs it at once up to
 * its first wait; after that the frames resume it. The routines report through pointers to a
 * test's locals, so those locals must outlive every resumption.
 */
#include "CoreFixture.hpp"
#include "HeapCount.hpp"
#include "engine/core/Log.hpp"

using namespace engine;

namespace {

// An empty component, there to own routines.
struct Host : Component {};

Routine AfterGameSeconds(float s, int* hits) {
  co_await WaitForSeconds{s};
  ++*hits;
}

Routine AfterRealSeconds(float s, int* hits) {
  co_await WaitForSecondsRealtime{s};
  ++*hits;
}

// Never ends by itself, so its owner has to stop it or go. The count rises before the first wait,
// which makes it one more than the frames run.
Routine CountFrames(int* n) {
  for (;;) {
    ++*n;
    co_await NextFrame{};
  }
}

Routine Child(std::vector<int>* order) {
  order->push_back(1);
  co_await WaitForSeconds{0.1f};
  order->push_back(2);
}

// Waits for the same kind of child twice, so the order shows that the parent goes on after each
// child has ended and not before.
Routine Parent(std::vector<int>* order) {
  co_await Child(order);
  order->push_back(3);
  co_await Child(order);
  order->push_back(4);
}

using RoutineTest = CoreFixture;

TEST_F(RoutineTest, GameTimeWaitPausesWithTimeScaleRealTimeDoesNot) {
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  int game = 0, real = 0;
  h->StartCoroutine(AfterGameSeconds(1, &game));
  h->StartCoroutine(AfterRealSeconds(1, &real));
  Time::timeScale = 0;
  // 90 frames are 1.5 s of real time and no game time, so one wait is over and the other has not
  // begun to run down.
  Frames(90);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  Time::timeScale = 1;
  // 55 frames are 0.92 s, just short of the wait; 10 more bring it to 1.08 s.
  Frames(55);
  EXPECT_EQ(game, 0);  // a full second of game time must pass after the resume
  Frames(10);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(h->RunningCoroutines(), 0u);
}

TEST_F(RoutineTest, StartRunsToFirstWaitAndNextFrameResumesOncePerFrame) {
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  int n = 0;
  h->StartCoroutine(CountFrames(&n));
  EXPECT_EQ(n, 1);
  Frames(5);
  EXPECT_EQ(n, 6);
}

TEST_F(RoutineTest, CancelledWithoutRunningOnDisableDestroyAndStop) {
  struct Case {
    const char* what;
    void (*cancel)(Host*);
  };
  const Case cases[] = {
      {"disable component", [](Host* h) { h->set_enabled(false); }},
      {"deactivate object", [](Host* h) { h->gameObject()->SetActive(false); }},
      {"destroy object", [](Host* h) { Destroy(h->gameObject()); }},
      {"stop all", [](Host* h) { h->StopAllCoroutines(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    Ref<Host> alive(h);  // taken before: a destroyed host cannot be asked afterwards
    int hits = 0;
    h->StartCoroutine(AfterGameSeconds(0.1f, &hits));
    // One frame passes first, so the routine is cancelled in the middle of its wait.
    Frames(1);
    c.cancel(h);
    // Half a second, five times the wait, so a routine that survived would have shown itself.
    Frames(30);
    EXPECT_EQ(hits, 0);
    // Coming back does not revive a cancelled task.
    if (alive) {
      // Both switches are turned back on, since the cases turn off different ones.
      h->set_enabled(true);
      h->gameObject()->SetActive(true);
      Frames(30);
      EXPECT_EQ(hits, 0);
    }
    // Removes this case's host, so the next case starts in an empty world.
    Runtime::Get().Clear();
  }
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatOne) {
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  int a = 0, b = 0;
  RoutineId ia = h->StartCoroutine(AfterGameSeconds(0.1f, &a));
  h->StartCoroutine(AfterGameSeconds(0.1f, &b));
  h->StopCoroutine(ia);
  Frames(10);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToTheEnd) {
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  std::vector<int> order;
  h->StartCoroutine(Parent(&order));
  EXPECT_EQ(order, (std::vector<int>{1}));
  // 20 frames are 0.33 s, enough for two waits of 0.1 s one after the other.
  Frames(20);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 4}));
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  bool open = false;
  int hits = 0;
  // The pointers come as parameters, which are copied into the coroutine's own frame. Captures
  // would live in the lambda object, which is gone once this statement ends, while the routine
  // still waits.
  h->StartCoroutine([](bool* o, int* n) -> Routine {
    co_await WaitUntil{[o] { return *o; }};
    ++*n;
  }(&open, &hits));
  Frames(5);
  EXPECT_EQ(hits, 0);
  open = true;
  Frames(1);
  EXPECT_EQ(hits, 1);
}

TEST_F(RoutineTest, RoutineMayStopItsOwnComponent) {
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  int after = 0;
  h->StartCoroutine([](Host* self, int* n) -> Routine {
    co_await NextFrame{};
    // The routine stops itself while it is running. It still goes on to its next wait, but is not
    // resumed from there, so the count stays 0.
    self->StopAllCoroutines();
    co_await NextFrame{};
    ++*n;
  }(h, &after));
  Frames(5);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(h->RunningCoroutines(), 0u);
}

TEST_F(RoutineTest, ExceptionInRoutineIsLoggedNotThrown) {
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  std::vector<std::string> lines;
  auto old = Debug::SetSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
  h->StartCoroutine([]() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }());
  EXPECT_NO_THROW(Frames(3));
  // The sink refers to a local list, so the old one is put back before that list dies, and before
  // the ASSERT, which may leave the test early.
  Debug::SetSink(old);
  // Exactly one line after three frames: a failed routine is not resumed and does not fail again.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Error : routine failed: boom");
}

// A round may run more routines at once than any before it (a boss, an item shown, the
// hero's walk), on components that never ran one: with spares reserved, starting them takes
// nothing from the heap, and they all run to their end.
TEST_F(RoutineTest, ABurstOfRoutinesOnFreshComponentsStartsWithoutAllocatingOnceReserved) {
  constexpr int kHosts = 12;
  std::vector<Host*> hosts;
  for (int i = 0; i < kHosts; ++i)
    hosts.push_back(GameObject::Create("h" + std::to_string(i))->AddComponent<Host>());
  // Reserved after the hosts are made and before counting starts, so neither their creation nor
  // the reserve itself is counted.
  RoutineSet::ReserveSpares(3 * kHosts, kHosts, 3 * kHosts);
  int timed = 0, framed = 0;
  std::vector<int> order;
  long made = 0;
  {
    HeapCount heap;
    for (Host* h : hosts) {
      h->StartCoroutine(AfterGameSeconds(0.05f, &timed));
      h->StartCoroutine(AfterRealSeconds(0.05f, &timed));
    }
    hosts[0]->StartCoroutine(CountFrames(&framed));
    // Read before the checks, whose own allocations would otherwise be able to spoil the count.
    made = heap.count();
  }
  EXPECT_EQ(made, 0);
  order.reserve(8);
  hosts[1]->StartCoroutine(Parent(&order));
  Frames(30);
  EXPECT_EQ(timed, 2 * kHosts);
  // One count at the start and one for each of the 30 frames.
  EXPECT_EQ(framed, 31);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 4}));
  // The endless counter still points at a local here, so it is stopped before the test's locals go
  // out of scope.
  for (Host* h : hosts) h->StopAllCoroutines();
}

}  // namespace
