/*
 * Turns each co_await into a wait that is polled. The await_transform overloads write what is
 * awaited into the promise and suspend; Step later reads it, resumes the coroutine if the wait is
 * over and tells whether it has ended. RoutineSet links its routines in a list of slots and steps
 * them on Tick, and while ticking_ is above zero Compact is held back, so no slot is unlinked
 * under a running pass. Frames, slots and sets go back to free lists kept per thread.
 */
#include "engine/core/Routine.hpp"

#include <algorithm>
#include <array>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

using P = Routine::promise_type;

std::suspend_always P::await_transform(WaitForSeconds w) {
  kind = WaitKind::GameTime;
  // With time at 10 and seconds at 0.5, until is 10.5, and Step returns false while time is below
  // that.
  until = Time::time + w.seconds;
  return {};
}
std::suspend_always P::await_transform(WaitForSecondsRealtime w) {
  kind = WaitKind::RealTime;
  until = Time::realtimeSinceStartup + w.seconds;
  return {};
}
std::suspend_always P::await_transform(NextFrame) {
  kind = WaitKind::NextFrame;
  // Step asks for a higher frameCount, so a second tick within the same frame does not resume the
  // routine.
  frame = Time::frameCount;
  return {};
}
std::suspend_always P::await_transform(WaitUntil w) {
  kind = WaitKind::Until;
  predicate = std::move(w.predicate);
  return {};
}
std::suspend_always P::await_transform(WaitWhile w) {
  kind = WaitKind::While;
  predicate = std::move(w.predicate);
  return {};
}
std::suspend_always P::await_transform(Routine&& r) {
  kind = WaitKind::Child;
  if (child) child.destroy();
  // The promise owns the child from here: release() empties r, so r's destructor no longer ends
  // the coroutine.
  child = r.release();
  return {};
}
P::~promise_type() {
  if (child) child.destroy();
}

namespace {

// Free lists of coroutine frames by 64-byte size class; bigger frames use the heap as is.
// Each list is threaded through the frames themselves, so giving one back never allocates.
struct FramePool {
  static constexpr std::size_t kClass = 64, kClasses = 16;
  std::array<void*, kClasses> free{};
  ~FramePool() {
    for (void*& head : free)
      while (void* p = head) {
        head = *static_cast<void**>(p);
        ::operator delete(p);
      }
  }
  // Rounds up to the class that holds size: 64 gives 0, 65 gives 1, 200 gives 3 and 1024 gives 15.
  // 1025 gives 16, which equals kClasses and goes to the heap.
  static std::size_t ClassOf(std::size_t size) { return (size + kClass - 1) / kClass - 1; }
};

FramePool& Frames() {
  thread_local FramePool pool;
  return pool;
}

}  // namespace

void* P::operator new(std::size_t size) {
  std::size_t c = FramePool::ClassOf(size);
  if (c >= FramePool::kClasses) return ::operator new(size);
  void*& head = Frames().free[c];
  if (void* p = head) {
    head = *static_cast<void**>(p);
    return p;
  }
  // Takes the full class size: a 200-byte frame gets 256 bytes, so any later frame of class 3 fits
  // in it.
  return ::operator new((c + 1) * FramePool::kClass);
}

void P::operator delete(void* frame, std::size_t size) noexcept {
  std::size_t c = FramePool::ClassOf(size);
  if (c >= FramePool::kClasses) {
    ::operator delete(frame);
    return;
  }
  void*& head = Frames().free[c];
  *static_cast<void**>(frame) = head;
  head = frame;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

namespace {

// Resumes h when its wait is over; true when it has run to its end.
bool Step(Routine::Handle h) {
  if (!h || h.done()) return true;
  auto& p = h.promise();
  switch (p.kind) {
    case Routine::WaitKind::None:
      break;
    case Routine::WaitKind::NextFrame:
      if (Time::frameCount <= p.frame) return false;
      break;
    case Routine::WaitKind::GameTime:
      if (Time::time < p.until) return false;
      break;
    case Routine::WaitKind::RealTime:
      if (Time::realtimeSinceStartup < p.until) return false;
      break;
    case Routine::WaitKind::Until:
      if (p.predicate && !p.predicate()) return false;
      break;
    case Routine::WaitKind::While:
      if (p.predicate && p.predicate()) return false;
      break;
    case Routine::WaitKind::Child:
      if (!Step(p.child)) return false;
      p.child.destroy();
      // Cleared so that ~promise_type does not destroy the child a second time.
      p.child = {};
      break;
  }
  // Reset before resuming, because the next co_await inside resume() writes the new wait into
  // these same fields.
  p.kind = Routine::WaitKind::None;
  p.predicate = nullptr;
  h.resume();
  // Set by unhandled_exception. The routine counts as ended after logging, and a parent awaiting
  // it goes on as after a normal end.
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("routine failed: ") + e.what());
    } catch (...) {
      Debug::LogError("routine failed");
    }
    p.error = nullptr;
    return true;
  }
  // A child that finished at once lets the parent go on in the same frame.
  if (!h.done() && p.kind == Routine::WaitKind::Child) return Step(h);
  return h.done();
}

}  // namespace

bool Routine::Tick() {
  return Step(h_);
}

struct RoutineSet::Slot {
  RoutineId id = 0;
  Routine routine;
  bool cancelled = false;
  bool running = false;
  Slot* next = nullptr;
};

namespace {

// Slots of routines gone, kept for the next ones of any set.
struct SlotPool {
  RoutineSet::Slot* free = nullptr;
  ~SlotPool() {
    while (RoutineSet::Slot* s = free) {
      free = s->next;
      delete s;
    }
  }
  RoutineSet::Slot* Take() {
    RoutineSet::Slot* s = free;
    if (!s) return new RoutineSet::Slot();
    free = s->next;
    s->next = nullptr;
    s->cancelled = false;
    s->running = false;
    return s;
  }
  void Give(RoutineSet::Slot* s) {
    s->routine = Routine{};  // ends the coroutine now
    s->next = free;
    free = s;
  }
};

SlotPool& Slots() {
  thread_local SlotPool pool;
  return pool;
}

}  // namespace

RoutineSet::~RoutineSet() {
  ++ticking_;  // a routine's end must not compact the list being taken apart
  while (Slot* s = head_) {
    head_ = s->next;
    Slots().Give(s);
  }
  tail_ = nullptr;
}

namespace {

// Sets that went, each holding the next one's address.
struct SetPool {
  void* free = nullptr;
  ~SetPool() {
    while (void* p = free) {
      free = *static_cast<void**>(p);
      ::operator delete(p);
    }
  }
};
SetPool& Sets() {
  thread_local SetPool pool;
  return pool;
}

}  // namespace

void* RoutineSet::operator new(size_t bytes) {
  SetPool& pool = Sets();
  if (void* p = pool.free; p && bytes == sizeof(RoutineSet)) {
    pool.free = *static_cast<void**>(p);
    return p;
  }
  return ::operator new(bytes);
}

void RoutineSet::operator delete(void* p, size_t bytes) noexcept {
  if (!p) return;
  if (bytes != sizeof(RoutineSet)) {
    ::operator delete(p);
    return;
  }
  SetPool& pool = Sets();
  *static_cast<void**>(p) = pool.free;
  pool.free = p;
}

// Counts what each list already holds and adds just the shortfall. It fills the lists of the
// calling thread only, with frame classes 0 to 7, as ClassOf(512) is 7.
void RoutineSet::ReserveSpares(size_t slots, size_t sets, size_t frames) {
  SetPool& setPool = Sets();
  size_t spareSets = 0;
  for (void* p = setPool.free; p; p = *static_cast<void**>(p)) ++spareSets;
  for (; spareSets < sets; ++spareSets) {
    void* p = ::operator new(sizeof(RoutineSet));
    *static_cast<void**>(p) = setPool.free;
    setPool.free = p;
  }
  SlotPool& pool = Slots();
  size_t have = 0;
  for (Slot* s = pool.free; s; s = s->next) ++have;
  for (; have < slots; ++have) {
    auto* s = new Slot();
    s->next = pool.free;
    pool.free = s;
  }
  FramePool& fp = Frames();
  for (size_t c = 0; c < FramePool::ClassOf(kSpareFrameBytes) + 1; ++c) {
    size_t spare = 0;
    for (void* p = fp.free[c]; p; p = *static_cast<void**>(p)) ++spare;
    for (; spare < frames; ++spare) {
      void* p = ::operator new((c + 1) * FramePool::kClass);
      *static_cast<void**>(p) = fp.free[c];
      fp.free[c] = p;
    }
  }
}

// Runs the routine's first part before returning, not on the next Tick. An invalid routine gives
// 0; ids count up from 1, and a routine that ends at once still gets one.
RoutineId RoutineSet::Start(Routine r) {
  if (!r.valid()) return 0;
  Slot* s = Slots().Take();
  s->id = next_++;
  s->routine = std::move(r);
  if (tail_)
    tail_->next = s;
  else
    head_ = s;
  tail_ = s;
  ++ticking_;
  // Keeps a nested Tick from resuming a coroutine that is already executing, and Compact from
  // taking its slot.
  s->running = true;
  bool finished = s->routine.Tick();
  s->running = false;
  --ticking_;
  RoutineId id = s->id;
  if (finished) s->cancelled = true;
  if (ticking_ == 0) Compact();
  return id;
}

// Only marks the slot and leaves unlinking to Compact, since the caller may be a routine of this
// very set. A routine that stops itself runs on to its next suspension and is ended afterwards.
void RoutineSet::Stop(RoutineId id) {
  for (Slot* s = head_; s; s = s->next)
    if (s->id == id) s->cancelled = true;
  if (ticking_ == 0) Compact();
}

void RoutineSet::StopAll() {
  for (Slot* s = head_; s; s = s->next) s->cancelled = true;
  if (ticking_ == 0) Compact();
}

void RoutineSet::Tick() {
  ++ticking_;
  // Routines started during this pass wait for the next frame.
  Slot* last = tail_;
  for (Slot* s = head_; s; s = s->next) {
    if (!s->cancelled && !s->running) {
      s->running = true;
      bool finished = s->routine.Tick();
      s->running = false;
      if (finished) s->cancelled = true;
    }
    if (s == last) break;
  }
  --ticking_;
  if (ticking_ == 0) Compact();
}

size_t RoutineSet::size() const {
  size_t n = 0;
  for (const Slot* s = head_; s; s = s->next) n += s->cancelled ? 0 : 1;
  return n;
}

void RoutineSet::Compact() {
  // Unlinked first, ended after: ending a routine may stop others of this set.
  Slot* gone = nullptr;
  Slot* kept = nullptr;
  // link is the address of the pointer that leads to s, so the head needs no special case. With A,
  // B, C and B cancelled, A's next becomes C and tail_ ends as C.
  for (Slot** link = &head_; Slot* s = *link;) {
    if (s->cancelled && !s->running) {
      *link = s->next;
      s->next = gone;
      gone = s;
    } else {
      kept = s;
      link = &s->next;
    }
  }
  tail_ = kept;
  // Holds off a nested Compact while coroutines are destroyed; a slot cancelled during this loop
  // stays linked, uncounted by size(), until the next Compact.
  ++ticking_;
  while (Slot* s = gone) {
    gone = s->next;
    Slots().Give(s);
  }
  --ticking_;
}

}  // namespace engine
