#pragma once
// Timed tasks as C++20 coroutines. A function returning Routine may co_await one of
// the waits below; the owning component resumes it once per frame after Update.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Waits in scaled game time: does not advance while Time::timeScale is 0.
struct WaitForSeconds {
  float seconds;
};
/// Waits in real time: keeps counting while the game is paused.
struct WaitForSecondsRealtime {
  float seconds;
};
/// Resumes on the next frame.
struct NextFrame {};
/// Resumes on the first frame the predicate holds (checked once per frame).
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind : uint8_t { None, NextFrame, GameTime, RealTime, Until, While, Child };

  struct promise_type {
    WaitKind kind = WaitKind::None;
    double until = 0;
    int64_t frame = 0;
    std::function<bool()> predicate;
    Handle child;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
    /// Awaiting another routine runs it as a child until it ends.
    std::suspend_always await_transform(Routine&& r);
    ~promise_type();
    /// Frames come from size-bucketed free lists, so starting a routine allocates nothing
    /// once a frame of its size has been freed before.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  /// Resumes the routine if its wait is over; returns true once it has finished.
  bool Tick();
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  Handle h_;
};

using RoutineId = uint64_t;

/// The running routines of one component, in the order they started. Their slots come
/// from a free list shared by every set, so starting a routine allocates nothing once as
/// many have run at once before.
class RoutineSet {
 public:
  RoutineSet() = default;
  RoutineSet(const RoutineSet&) = delete;
  RoutineSet& operator=(const RoutineSet&) = delete;
  ~RoutineSet();

  RoutineId Start(Routine r);
  /// Fills the shared free lists ahead: `slots` routine slots, `sets` sets (a component
  /// makes its own with its first routine) and `frames` coroutine frames of each of the
  /// common sizes (up to kSpareFrameBytes), so a round that runs more at once than any
  /// before (a boss, an item shown) starts them without allocating.
  static void ReserveSpares(size_t slots, size_t sets, size_t frames);
  /// Sets come from a free list of ones that went.
  static void* operator new(size_t bytes);
  static void operator delete(void* p, size_t bytes) noexcept;
  static constexpr size_t kSpareFrameBytes = 512;
  void Stop(RoutineId id);
  void StopAll();
  void Tick();
  size_t size() const;

  struct Slot;

 private:
  Slot* head_ = nullptr;
  Slot* tail_ = nullptr;
  RoutineId next_ = 1;
  int ticking_ = 0;
  void Compact();
};

}  // namespace engine
