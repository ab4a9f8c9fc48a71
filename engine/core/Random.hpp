#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// The engine's uniform random source. Integer ranges exclude the upper bound, float ranges
/// include both ends. Main thread only.
class Random {
 public:
  /// A seedable generator with range helpers whose results do not depend on the standard
  /// library: the engine is fixed by the standard and the mapping to ranges is our own.
  class Generator {
   public:
    explicit Generator(uint64_t seed = 0) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    uint64_t NextUInt64() { return engine_(); }
    /// Uniform in [0, 1).
    double NextDouble();
    /// Uniform in [0, 1], both ends reachable.
    double NextDoubleInclusive();
    /// Uniform in minInclusive .. maxExclusive - 1; minInclusive when the range is empty.
    int NextInt(int minInclusive, int maxExclusive);

   private:
    std::mt19937_64 engine_;
  };

  /// Uniform integer in minInclusive .. maxExclusive - 1 (minInclusive when empty).
  static int Range(int minInclusive, int maxExclusive);
  /// Uniform float in min .. max, both ends included.
  static float Range(float min, float max);
  /// Uniform float in [0, 1].
  static float value();
  /// Makes the following draws reproducible.
  static void Seed(uint64_t seed);

 private:
  static Generator& Shared();
};

}  // namespace engine
