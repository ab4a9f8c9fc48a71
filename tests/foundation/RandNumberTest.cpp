/*
 * Checks two random sources, RandNumber and engine::Random, for range limits, even spread and
 * repeatability. Each has its own seed, so tests that use both seed both, which also keeps the
 * statistical checks the same from run to run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/core/Random.hpp"
#include "foundation/RandNumber.hpp"

namespace {

// The upper bound is excluded, so 3 to 4 can only give 3. An empty range (5, 5) or a reversed one
// (5, 2) gives the first argument.
TEST(RandNumberTest, SingleValueRangeAlwaysGivesItsLowerEnd) {
  RandNumber::Seed(1);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(RandNumber::Random(3, 4), 3);
  EXPECT_EQ(RandNumber::Random(5, 5), 5);
  EXPECT_EQ(engine::Random::Range(3, 4), 3);
  EXPECT_EQ(engine::Random::Range(5, 2), 5);
  EXPECT_EQ(engine::Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(RandNumberTest, IntegerDrawsCoverTheRangeWithoutItsUpperBound) {
  RandNumber::Seed(7);
  engine::Random::Seed(7);
  std::map<int, int> shared, engineDraws;
  for (int i = 0; i < 60000; ++i) {
    ++shared[RandNumber::Random(-3, 3)];
    ++engineDraws[engine::Random::Range(-3, 3)];
  }
  for (const auto* counts : {&shared, &engineDraws}) {
    // Six values are possible, -3 to 2, so 60000 draws give about 10000 each. The standard
    // deviation is near 91, which makes the margin of 1000 a wide one.
    ASSERT_EQ(counts->size(), 6u);
    EXPECT_EQ(counts->begin()->first, -3);
    EXPECT_EQ(counts->rbegin()->first, 2);
    for (auto [value, n] : *counts) {
      EXPECT_GT(n, 9000) << value;
      EXPECT_LT(n, 11000) << value;
    }
  }
}

TEST(RandNumberTest, ExtremeIntegerRangeStaysInside) {
  RandNumber::Seed(3);
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width of this range, 2^32 - 1, does not fit an int, so computing it in int would
    // overflow.
    int v = RandNumber::Random(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    sawNegative |= v < 0;
    sawPositive |= v > 0;
  }
  EXPECT_TRUE(sawNegative);
  EXPECT_TRUE(sawPositive);
}

TEST(RandNumberTest, FloatDrawsStayInTheirRange) {
  RandNumber::Seed(11);
  engine::Random::Seed(11);
  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    float a = RandNumber::Random(2.0f, 3.0f);
    ASSERT_GE(a, 2.0f);
    // Unlike the integer draws, float draws may equal the upper bound here.
    ASSERT_LE(a, 3.0f);
    float u = RandNumber::Random01();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    sum += u;
    float e = engine::Random::Range(-1.0f, 1.0f);
    ASSERT_GE(e, -1.0f);
    ASSERT_LE(e, 1.0f);
    float v = engine::Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  // The mean of 20000 uniform draws strays by about 0.002, a tenth of this tolerance.
  EXPECT_NEAR(sum / 20000, 0.5, 0.02);
}

TEST(RandNumberTest, SeedingReproducesTheSequence) {
  auto draw = [] {
    // A double holds each int and float drawn here exactly, so the sequences can be compared with
    // ==.
    std::vector<double> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(RandNumber::Random(0, 1000));
      out.push_back(RandNumber::Random(0.0f, 10.0f));
      out.push_back(engine::Random::Range(0, 1000));
      out.push_back(engine::Random::value());
    }
    return out;
  };
  RandNumber::Seed(42);
  engine::Random::Seed(42);
  auto first = draw();
  RandNumber::Seed(42);
  engine::Random::Seed(42);
  EXPECT_EQ(draw(), first);
  RandNumber::Seed(43);
  engine::Random::Seed(43);
  EXPECT_NE(draw(), first);
}

TEST(RandNumberTest, ResetRandomReplacesASeededGenerator) {
  RandNumber::Seed(5);
  std::vector<int> seeded;
  for (int i = 0; i < 8; ++i) seeded.push_back(RandNumber::Random(0, 1 << 30));
  RandNumber::ResetRandom();
  std::vector<int> reset;
  for (int i = 0; i < 8; ++i) reset.push_back(RandNumber::Random(0, 1 << 30));
  // Eight draws from 2^30 values will not match by chance, so equal lists would mean the seeded
  // state survived.
  EXPECT_NE(reset, seeded);
}

}  // namespace
