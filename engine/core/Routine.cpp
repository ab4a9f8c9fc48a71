#include "engine/core/Routine.hpp"

#include <algorithm>
#include <array>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

using P = Routine::promise_type;

std::suspend_always P::await_transform(WaitForSeconds w) {
  kind = WaitKind::GameTime;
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
  child = r.release();
  return {};
}
P::~promise_type() {
  if (child) child.destroy();
}

namespace {

// Free lists of coroutine frames by 64-byte size class; bigger frames use the heap as is.
struct FramePool {
  static constexpr std::size_t kClass = 64, kClasses = 16;
  std::array<std::vector<void*>, kClasses> free;
  ~FramePool() {
    for (auto& list : free)
      for (void* p : list) ::operator delete(p);
  }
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
  auto& list = Frames().free[c];
  if (!list.empty()) {
    void* p = list.back();
    list.pop_back();
    return p;
  }
  return ::operator new((c + 1) * FramePool::kClass);
}

void P::operator delete(void* frame, std::size_t size) noexcept {
  std::size_t c = FramePool::ClassOf(size);
  if (c >= FramePool::kClasses) {
    ::operator delete(frame);
    return;
  }
  auto& list = Frames().free[c];
  try {
    list.push_back(frame);
  } catch (...) {
    ::operator delete(frame);
  }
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
      p.child = {};
      break;
  }
  p.kind = Routine::WaitKind::None;
  p.predicate = nullptr;
  h.resume();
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

bool Routine::Tick() { return Step(h_); }

RoutineId RoutineSet::Start(Routine r) {
  if (!r.valid()) return 0;
  std::unique_ptr<Slot> slot;
  if (!spare_.empty()) {
    slot = std::move(spare_.back());
    spare_.pop_back();
    slot->cancelled = false;
    slot->running = false;
  } else {
    slot = std::make_unique<Slot>();
  }
  slot->id = next_++;
  slot->routine = std::move(r);
  Slot* s = slot.get();
  slots_.push_back(std::move(slot));
  ++ticking_;
  s->running = true;
  bool finished = s->routine.Tick();
  s->running = false;
  --ticking_;
  RoutineId id = s->id;
  if (finished) s->cancelled = true;
  if (ticking_ == 0) Compact();
  return id;
}

void RoutineSet::Stop(RoutineId id) {
  for (auto& s : slots_)
    if (s->id == id) s->cancelled = true;
  if (ticking_ == 0) Compact();
}

void RoutineSet::StopAll() {
  for (auto& s : slots_) s->cancelled = true;
  if (ticking_ == 0) Compact();
}

void RoutineSet::Tick() {
  ++ticking_;
  // Routines started during this pass wait for the next frame.
  size_t n = slots_.size();
  for (size_t i = 0; i < n && i < slots_.size(); ++i) {
    Slot* s = slots_[i].get();
    if (s->cancelled || s->running) continue;
    s->running = true;
    bool finished = s->routine.Tick();
    s->running = false;
    if (finished) s->cancelled = true;
  }
  --ticking_;
  if (ticking_ == 0) Compact();
}

size_t RoutineSet::size() const {
  return static_cast<size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return !s->cancelled; }));
}

void RoutineSet::Compact() {
  size_t kept = 0;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i]->cancelled && !slots_[i]->running) {
      slots_[i]->routine = Routine{};  // ends the coroutine now; the slot is kept for reuse
      spare_.push_back(std::move(slots_[i]));
    } else {
      if (kept != i) slots_[kept] = std::move(slots_[i]);
      ++kept;
    }
  }
  slots_.resize(kept);
}

}  // namespace engine
