/*
 * Checks the shared random generator: equal seeds give equal draws, integer ranges leave out their
 * upper bound, and float ranges may touch both ends. The generator is static state that each draw
 * moves on, so tests whose outcome depends on the drawn values seed it first with InitState.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/store/Random.h"

using namespace engine;

namespace {
std::vector<int> Draw(std::uint64_t seed, int count) {
  Random::InitState(seed);
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(Random::Range(0, 1000000));
  return out;
}
}  // namespace

TEST(Random, SeedGivesTheSameSequenceEverywhere) {
  EXPECT_EQ(Draw(7, 100), Draw(7, 100));
  EXPECT_NE(Draw(7, 100), Draw(8, 100));
  // Pinned values: recorded replays and headless runs depend on this exact sequence.
  EXPECT_EQ(Draw(12345, 6), (std::vector<int>{432045, 714515, 282286, 876962, 378359, 336016}));
  // The same seed as the pinned list, with one draw spent on a range that has a single possible
  // result. The float then matches the second pinned integer, 714515 in a million, so that
  // one-value range still used up a draw.
  Random::InitState(12345);
  Random::Range(0, 1);
  EXPECT_FLOAT_EQ(Random::value(), 0.71451525f);
}

TEST(Random, IntRangeStaysInBoundsAndReachesEveryValue) {
  Random::InitState(1);
  struct Case {
    int min, max;
  };
  for (auto [min, max] : {Case{0, 3}, Case{-5, 5}, Case{7, 8}, Case{INT_MAX - 2, INT_MAX}, Case{INT_MIN, INT_MIN + 3}}) {
    std::vector<int> seen(static_cast<size_t>(static_cast<long long>(max) - min), 0);
    // The widest case has ten values, so each is expected about 200 times.
    for (int i = 0; i < 2000; ++i) {
      int v = Random::Range(min, max);
      ASSERT_GE(v, min);
      ASSERT_LT(v, max);
      ++seen[static_cast<size_t>(static_cast<long long>(v) - min)];
    }
    for (int count : seen) EXPECT_GT(count, 0) << min << ".." << max;
  }
  // The span of 4294967295 does not fit an int. Just the upper bound is checked, since no int lies
  // below INT_MIN.
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Random, EmptyOrReversedIntRangeGivesMin) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, IntRangeIsEven) {
  Random::InitState(99);
  int counts[10] = {};
  for (int i = 0; i < 100000; ++i) ++counts[Random::Range(0, 10)];
  // The standard deviation is about 95, so 500 leaves wide slack.
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(Random, FloatsStayWithinInclusiveBounds) {
  Random::InitState(3);
  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    float r = Random::Range(0.1f, 0.3f);
    ASSERT_GE(r, 0.1f);
    ASSERT_LE(r, 0.3f);
    // Reversed float bounds still give a value between them, where the integer form returns min.
    float reversed = Random::Range(2.0f, -2.0f);
    ASSERT_GE(reversed, -2.0f);
    ASSERT_LE(reversed, 2.0f);
  }
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}
