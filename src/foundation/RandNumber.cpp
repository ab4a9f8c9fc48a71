/*
 * Holds the one generator behind the RandNumber draws. The first draw builds it from the clock
 * unless Seed has installed one, so a reproducible run must call Seed before drawing.
 */
#include "foundation/RandNumber.hpp"

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "engine/core/Log.hpp"

namespace {
std::unique_ptr<engine::Random::Generator>& Gen() {
  // Local to the function, so it exists by the time anything asks for it, whatever the order of
  // static initialization.
  static std::unique_ptr<engine::Random::Generator> g;
  return g;
}
// Ticks between 0001-01-01 and 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

// The current local time in 100 ns ticks since 0001-01-01.
int64_t LocalTicksNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  int64_t utc100ns = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
  // tm_gmtoff is in seconds east of UTC, so one hour adds 36,000,000,000 ticks.
  return kUnixEpochTicks + utc100ns + static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
}
}  // namespace

engine::Random::Generator& RandNumber::rand() {
  if (!Gen()) ResetRandom();
  return *Gen();
}

void RandNumber::ResetRandom() {
  Gen() = std::make_unique<engine::Random::Generator>(static_cast<uint32_t>(LocalTicksNow()));
}

void RandNumber::Seed(uint64_t seed) {
  // The old generator is destroyed here, as in ResetRandom, so a reference kept from rand() must
  // not be used afterwards.
  Gen() = std::make_unique<engine::Random::Generator>(seed);
}

int RandNumber::Random(int inclusiveMin, int exclusiveMax) {
  int v = rand().NextInt(inclusiveMin, exclusiveMax);
  if (isLog)
    engine::Debug::Log("RandNumber " + std::to_string(inclusiveMin) + ".." +
                       std::to_string(exclusiveMax) + " -> " + std::to_string(v));
  return v;
}

float RandNumber::Random(float inclusiveMin, float inclusiveMax) {
  double u = rand().NextDouble();
  // The double result is below inclusiveMax, but narrowing to float can round it up to that bound.
  auto v = static_cast<float>(static_cast<double>(inclusiveMin) +
                              u * (static_cast<double>(inclusiveMax) - inclusiveMin));
  if (isLog)
    engine::Debug::Log("RandNumber " + std::to_string(inclusiveMin) + ".." +
                       std::to_string(inclusiveMax) + " -> " + std::to_string(v));
  return v;
}
