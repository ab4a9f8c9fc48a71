#include "StartupClock.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/SceneManager.hpp"

namespace app {

namespace {

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The kernel's start time of this process, on the steady clock; the time the clock first
// ran when it cannot be read.
double ProcessStartMs() {
  static const double start = [] {
    double now = NowMs();
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    // The uptime counts from the same boot as the start time (10 ms steps).
    double uptime = 0;
    std::ifstream up("/proc/uptime");
    if (close == std::string::npos || !(up >> uptime)) return now;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    // Field 22 (starttime) follows the 19 fields after the name.
    for (int i = 0; i < 19 && rest >> field; ++i) {
    }
    unsigned long long ticks = 0;
    if (!(rest >> ticks)) return now;
    double startSinceBoot = 1000.0 * static_cast<double>(ticks) / sysconf(_SC_CLK_TCK);
    double age = uptime * 1000.0 - startSinceBoot;
    // Inside a container the two clocks may count from different boots.
    if (age < 0 || age > 10000) return now;
    return now - age;
  }();
  return start;
}

// Read as early as possible, so the clock's own start is not counted as the game's.
[[maybe_unused]] const double kFirstRead = ProcessStartMs();

}  // namespace

StartupClock& StartupClock::Get() {
  static StartupClock clock;
  return clock;
}

double StartupClock::SinceProcessStart() {
  return NowMs() - ProcessStartMs();
}

void StartupClock::Mark(const std::string& what) {
  if (enabled) std::printf("timing %-28s at %7.1f ms\n", what.c_str(), SinceProcessStart());
}

void StartupClock::Step(const std::string& what, double ms) {
  if (enabled) std::printf("timing step %-23s %7.1f ms\n", what.c_str(), ms);
}

void StartupClock::BeginFrame() {
  frameStart_ = NowMs();
}

void StartupClock::Render() {
  if (!drawn_) {
    drawn_ = true;
    firstFrame_ = SinceProcessStart();
    work_ = firstFrame_;
    if (enabled) std::printf("timing %-28s at %7.1f ms\n", "first frame on screen", firstFrame_);
  }
}

void StartupClock::EndFrame() {
  if (reported_) return;
  double ms = NowMs() - frameStart_;
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  if (++frames_ == 1) return;  // counted in the first frame's figure
  if (scene == "GamePlay") {
    work_ += ms;
    firstGameFrame_ = ms;
    Report();
  } else if (scene == "sceneLoading") {
    // Its frames mostly wait out the fades; the one that builds the game scene is the work.
    loadingFrames_ += ms;
    loadingMax_ = std::max(loadingMax_, ms);
    ++loadingCount_;
  } else {
    loaderFrames_ += ms;
    work_ += ms;
  }
}

void StartupClock::Report() {
  reported_ = true;
  work_ += loadingMax_;
  if (!enabled) return;
  std::printf("timing %-28s %7.1f ms\n", "loader frames", loaderFrames_);
  std::printf("timing %-28s %7.1f ms over %d frames, building the game %.1f ms\n", "loading scene",
              loadingFrames_, loadingCount_, loadingMax_);
  std::printf("timing %-28s %7.1f ms\n", "first game frame", firstGameFrame_);
  std::printf("timing %-28s at %7.1f ms\n", "game scene interactive", SinceProcessStart());
  std::printf("timing %-28s %7.1f ms (fixed waits aside)\n", "start-up work", work_);
  std::fflush(stdout);
}

}  // namespace app
