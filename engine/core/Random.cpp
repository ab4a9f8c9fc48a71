/*
 * Maps raw 64-bit Mersenne Twister draws to integer and floating-point ranges. The static
 * functions all draw from one shared generator, so each call advances the sequence the others see.
 */
#include "engine/core/Random.hpp"

#include <chrono>

namespace engine {

double Random::Generator::NextDouble() {
  // The top 53 bits fill a double's mantissa exactly.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

double Random::Generator::NextDoubleInclusive() {
  // The largest 53-bit value, so the top draw divides to exactly 1.
  constexpr double kMax = static_cast<double>((uint64_t{1} << 53) - 1);
  return static_cast<double>(engine_() >> 11) / kMax;
}

int Random::Generator::NextInt(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, since a span such as INT_MIN to INT_MAX overflows int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) -
                                              static_cast<int64_t>(minInclusive));
  // Rejection keeps every value equally likely whatever the span.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // The limit is a multiple of span. For a span of 6, UINT64_MAX % 6 is 3, so the top four values
  // are drawn again.
  uint64_t x;
  do {
    x = engine_();
  } while (x >= limit);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(x % span));
}

Random::Generator& Random::Shared() {
  // Seeded from the clock at first use, so runs differ unless Seed is called.
  static Generator g(
      static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  return g;
}

int Random::Range(int minInclusive, int maxExclusive) {
  return Shared().NextInt(minInclusive, maxExclusive);
}

float Random::Range(float min, float max) {
  double u = Shared().NextDoubleInclusive();
  return static_cast<float>(static_cast<double>(min) + u * (static_cast<double>(max) - min));
}

float Random::value() {
  return static_cast<float>(Shared().NextDoubleInclusive());
}

void Random::Seed(uint64_t seed) {
  Shared().Seed(seed);
}

}  // namespace engine
