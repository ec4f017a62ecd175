/*
 * Checks the random source: equal seeds give equal sequences, integer ranges leave out their upper
 * bound, and float ranges include both. Most tests use their own seeded Random, so their results
 * repeat from run to run; the last one checks the shared source behind engine::random().
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "platform/base/random.hpp"

namespace {

using engine::Random;

// Mixes integer and float draws, 100 values in all, so a difference in either kind shows. A double
// holds each int and float exactly, which lets the callers compare whole sequences with ==.
std::vector<double> draws(Random& r) {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(r.range(0, 1000));
        out.push_back(r.range(-2.0f, 3.0f));
    }
    return out;
}

TEST(RandomSequence, SameSeedRepeatsAndReseedingRestarts) {
    Random a(42), b(42), c(43);
    const auto first = draws(a);
    EXPECT_EQ(first, draws(b));
    EXPECT_NE(first, draws(c));
    a.seed(42);
    EXPECT_EQ(first, draws(a));
}

TEST(RandomSequence, KnownValuesForSeedStayTheSameAcrossBuilds) {
    // Seeded runs must repeat on every compiler and standard library.
    Random r(7);
    std::vector<int> ints;
    for (int i = 0; i < 5; ++i) ints.push_back(r.range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{75, 94, 11, 89, 14}));
    // This is the sixth draw after seeding, so the expected value also depends on the five integer
    // draws before it.
    EXPECT_FLOAT_EQ(r.range(10.0f, 20.0f), 10.550931f);
}

// With five possible values and 2000 draws, a value that can turn up is practically certain to do
// so; the set then proves that -2 is drawn and 3 is not.
TEST(RandomRange, IntegerRangeDrawsLowerButNeverUpper) {
    Random r(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomRange, IntegerRangeCoversTheWholeIntSpan) {
    Random r(5);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 4294967295, does not fit in an int, so computing it in signed
        // int would overflow.
        const int v = r.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

// A range with nothing in it returns its first argument, even when that is the larger one, as in
// range(9, 4).
TEST(RandomRange, EmptyOrReversedIntegerRangeGivesMin) {
    Random r(1);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(9, 4), 9);
}

TEST(RandomRange, FloatRangeIncludesBothBounds) {
    // Only two floats lie in this range, so both bounds must turn up.
    const float lo = 1.0f;
    const float hi = std::nextafter(lo, 2.0f);
    Random r(11);
    bool saw_lo = false, saw_hi = false;
    for (int i = 0; i < 2000; ++i) {
        const float v = r.range(lo, hi);
        ASSERT_TRUE(v == lo || v == hi) << v;
        saw_lo |= v == lo;
        saw_hi |= v == hi;
    }
    EXPECT_TRUE(saw_lo);
    EXPECT_TRUE(saw_hi);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(RandomRange, FloatValuesStayInsideAndSpread) {
    Random r(13);
    double sum = 0;
    for (int i = 0; i < 4000; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // The mean of 4000 even draws strays by only about 0.005, so a tolerance of 0.05 catches a
    // skewed source without being tight.
    EXPECT_NEAR(sum / 4000, 0.5, 0.05);
}

// Seeding through one call must affect the draw made through the next, which holds only if both
// return the same object.
TEST(RandomGlobal, OneSharedSource) {
    engine::random().seed(99);
    const int first = engine::random().range(0, 1 << 30);
    Random local(99);
    EXPECT_EQ(first, local.range(0, 1 << 30));
    EXPECT_EQ(&engine::random(), &engine::random());
}

}  // namespace
