#pragma once
#include <cstdint>

#include "engine/core/Random.hpp"

/// The battle's shared random source: one generator, seeded from the clock unless a run
/// asks for a fixed seed. Main thread only.
class RandNumber {
 public:
  /// Logs every draw when set.
  static inline bool isLog = false;

  /// The generator; created by ResetRandom on first use.
  static engine::Random::Generator& rand();
  /// A new generator seeded with the low 32 bits of the local time in 100 ns ticks.
  static void ResetRandom();
  /// A new generator with a fixed seed, for reproducible runs.
  static void Seed(uint64_t seed);
  /// Uniform integer in inclusiveMin .. exclusiveMax - 1 (inclusiveMin when the range is empty).
  static int Random(int inclusiveMin, int exclusiveMax);
  /// inclusiveMin + u * (inclusiveMax - inclusiveMin) with u uniform in [0, 1), in double.
  static float Random(float inclusiveMin, float inclusiveMax);
  static float Random01() { return Random(0.0f, 1.0f); }
};
