/*
 * Drives the frame: sets the clocks, runs fixed steps for the time that has built up, then the
 * update phases, rendering and cleanup. Run repeats Frame until Quit or the frame limit, and Quit
 * only sets a flag, so the current frame is finished first.
 */
#include "engine/core/Application.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/AheadWork.hpp"
#include "engine/core/Heap.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

namespace engine {

Application::Application(AppOptions options) : options_(std::move(options)) {
  current_ = this;
  Heap::Configure();
}

Application::~Application() {
  // A newer Application may have taken over as current; leave that one alone.
  if (current_ == this) current_ = nullptr;
}

void Application::AddSubsystem(Subsystem* s) {
  subsystems_.push_back(s);
}

void Application::RemoveSubsystem(Subsystem* s) {
  std::erase(subsystems_, s);
}

void Application::Frame(double realSeconds) {
  auto& rt = Runtime::Get();
  Time::unscaledDeltaTime = static_cast<float>(realSeconds);
  Time::unscaledTime += realSeconds;
  Time::realtimeSinceStartup += realSeconds;
  float clamped = std::min(static_cast<float>(realSeconds), Time::maximumDeltaTime);
  Time::deltaTime = clamped * Time::timeScale;
  Time::time += Time::deltaTime;
  ++Time::frameCount;

  AheadWork::FrameBegan();
  for (Subsystem* s : subsystems_) s->BeginFrame();
  rt.StartPhase();

  accumulator_ += Time::deltaTime;
  int steps = 0;
  const float step = Time::fixedDeltaTime;
  // The tiny tolerance counts a sum that rounding left just short of a step. With a step of 0.02
  // and 0.05 built up, two steps run and 0.01 carries over, if the limit allows two.
  while (accumulator_ + 1e-7 >= step && steps < Time::maxFixedStepsPerFrame) {
    Time::inFixedTimeStep = true;
    rt.FixedUpdatePhase();
    for (Subsystem* s : subsystems_) s->FixedStep(step);
    Time::inFixedTimeStep = false;
    accumulator_ -= step;
    ++steps;
  }
  // Drop the rest of a long frame rather than spiral into ever more catch-up.
  if (steps == Time::maxFixedStepsPerFrame && accumulator_ >= step) accumulator_ = 0;

  // Again, since fixed steps can add components whose Start must come before their first Update.
  rt.StartPhase();
  rt.UpdatePhase();
  rt.RoutinePhase();
  rt.LateUpdatePhase();
  for (Subsystem* s : subsystems_) s->AfterUpdate();
  for (Subsystem* s : subsystems_) s->Render();
  rt.EndOfFrame();
  for (Subsystem* s : subsystems_) s->EndFrame();
  Heap::FrameEnded();
  ++framesRun_;
}

int Application::Run() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!quit_) {
    if (options_.frames >= 0 && framesRun_ >= options_.frames) break;
    if (options_.headless) {
      Frame(1.0 / 60.0);
      continue;
    }
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    // Taken before the frame and its sleep, so both count towards the next dt.
    last = now;
    Frame(std::max(dt, 1e-4));
    if (targetFrameRate > 0) {
      auto budget = std::chrono::duration<double>(1.0 / targetFrameRate);
      auto spent = Clock::now() - now;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
  return exitCode_;
}

void Application::Quit(int code) {
  quit_ = true;
  exitCode_ = code;
}

}  // namespace engine
