/*
 * Checks the random generator with long runs from fixed seeds, so a failure repeats. Float draws
 * must stay within their range and come close to both ends, integer draws must leave out the upper
 * end, and a seed or a restored state must replay the same values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/Random.h"

namespace mino {
namespace {

TEST(Random, FloatRangeIncludesBothEndsAndNeverLeavesThem) {
  struct Case {
    float a, b;
  };
  for (Case c : {Case{-1, 1}, Case{0, 1}, Case{2.5f, 7}}) {
    Random r(42);
    float lo = c.b, hi = c.a;
    for (int i = 0; i < 200000; ++i) {
      const float v = r.Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LE(v, c.b);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // Near is one ten-thousandth of the width, 0.00045 for 2.5..7. With 200000 even draws the
    // chance of missing such a strip is about e^-20.
    const float near = (c.b - c.a) * 1e-4f;
    EXPECT_LT(lo - c.a, near) << c.a << ".." << c.b;
    EXPECT_LT(c.b - hi, near) << c.a << ".." << c.b;
  }
}

TEST(Random, ValueReachesBothEndsOfTheUnitRange) {
  Random r(7);
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    const float v = r.value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1 - 1e-4f);
}

TEST(Random, IntRangeExcludesItsEndAndYieldsTheStartWhenEmpty) {
  Random r(3);
  std::set<int> seen;
  for (int i = 0; i < 10000; ++i) {
    const int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(r.Range(5, 5), 5);
  // A reversed range counts as empty, so it also yields its start.
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(0, 1), 0);
}

TEST(Random, AFixedSeedReproducesTheSequence) {
  auto draw = [](uint64_t seed) {
    Random r(seed);
    std::vector<float> v;
    for (int i = 0; i < 50; ++i) {
      v.push_back(r.Range(0.f, 10.f));
      v.push_back(static_cast<float>(r.Range(0, 100)));
    }
    return v;
  };
  EXPECT_EQ(draw(1), draw(1));
  EXPECT_NE(draw(1), draw(2));
  Random r(9);
  // Moves the generator off its seed first, so that the restore below is tried mid-sequence.
  r.Range(0, 10);
  const uint64_t saved = r.state();
  const float next = r.Range(0.f, 1.f);
  r.setState(saved);
  EXPECT_EQ(r.Range(0.f, 1.f), next);
}

}  // namespace
}  // namespace mino
