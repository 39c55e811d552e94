/*
 * Checks how a real from the random source becomes an integer below n, then that the seeded
 * generator repeats itself and stays in range, and last how the virtual clock moves and seeds. The
 * integer draw runs on a scripted source, so its rounding is judged apart from the generator. The
 * generator and clock tests mostly compare objects built from equal and unequal seeds or bases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "seams/clock.h"
#include "seams/random.h"
#include "support/case_names.h"
#include "support/scripted_random.h"

namespace tarnivel {
namespace {

using testing::ScriptedRandom;

// ---- Random::below -------------------------------------------------------------------------

struct BelowCase {
    const char* name;
    int n;
    double uniform;
    int below;

    friend void PrintTo(const BelowCase& c, std::ostream* out) { *out << c.name; }
};

class BelowTest : public ::testing::TestWithParam<BelowCase> {};

TEST_P(BelowTest, IsTheIntegerPartOfNTimesTheRealAndNeverN) {
    const BelowCase& c = GetParam();
    // The script holds just the row's real, so the answer depends on that value and n alone: 17 *
    // 0.99 = 16.83 must give 16.
    ScriptedRandom random({c.uniform});
    EXPECT_EQ(random.below(c.n), c.below);
}

// The rows sit on the edges of the rounding: 4 * 0.2499 = 0.9996 gives 0, while 4 * 0.25 gives
// exactly 1. With n = 2^30 the product lies so close to n that single precision would round it up
// to n. A real of 1.0 would give n itself, and the rows ask for n - 1.
INSTANTIATE_TEST_SUITE_P(
    Draws, BelowTest,
    ::testing::Values(BelowCase{"Zero", 4, 0.0, 0}, BelowCase{"JustBelowAQuarter", 4, 0.2499, 0},
                      BelowCase{"AQuarter", 4, 0.25, 1}, BelowCase{"AHalfOfThree", 3, 0.5, 1},
                      BelowCase{"TwoThirdsOfThree", 3, 0.6667, 2},
                      BelowCase{"ThreeQuarters", 4, 0.75, 3},
                      BelowCase{"NearlyOneOfSeventeen", 17, 0.99, 16},
                      BelowCase{"LargestRealBelowOne", 4, 0.9999999999999999, 3},
                      BelowCase{"LargestRealBelowOneOfALargeN", 1 << 30, 0.9999999999999999,
                                (1 << 30) - 1},
                      BelowCase{"OneFromABrokenSource", 4, 1.0, 3},
                      BelowCase{"OneFromABrokenSourceBelowOne", 1, 1.0, 0}),
    testing::caseName);

// ---- XoshiroRandom ------------------------------------------------------------------------

std::vector<double> draw(Random& random, int count) {
    // The generator is taken by reference, so a second call goes on where the first one stopped.
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.uniform());
    }
    return values;
}

TEST(XoshiroRandomTest, SameSeedGivesTheSameSequence) {
    XoshiroRandom first(12345);
    XoshiroRandom second(12345);
    XoshiroRandom other(12346);
    const std::vector<double> values = draw(first, 1000);

    EXPECT_EQ(draw(second, 1000), values);
    EXPECT_NE(draw(other, 1000), values);
}

TEST(XoshiroRandomTest, ValuesLieInTheHalfOpenUnitInterval) {
    XoshiroRandom random(7);
    double lowest = 1;
    double highest = 0;
    for (double value : draw(random, 100000)) {
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // Spread over the interval, not stuck in a corner of it.
    EXPECT_LT(lowest, 0.001);
    EXPECT_GT(highest, 0.999);
}

TEST(XoshiroRandomTest, ReseedRestartsTheSequence) {
    XoshiroRandom random(99);
    const std::vector<double> start = draw(random, 10);
    // Moves the generator on to its sixteenth value, so that only a real restart can give the
    // first ten again.
    draw(random, 5);

    random.reseed(99);

    EXPECT_EQ(draw(random, 10), start);
}

// ---- VirtualClock --------------------------------------------------------------------------

TEST(VirtualClockTest, PauseAdvancesTimeAtOnce) {
    VirtualClock clock;
    const double start = clock.now();

    clock.pause(2.0);
    EXPECT_DOUBLE_EQ(clock.now(), start + 2.0);
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(clock.now(), start + 2.5);
}

TEST(VirtualClockTest, NeverGoesBack) {
    VirtualClock clock;
    clock.pause(3.0);

    // Plain addition would end at 3 - 1 - 2 = 0; a negative or zero step must leave the time at 3.
    clock.pause(-1.0);
    clock.advance(-2.0);
    clock.pause(0.0);

    EXPECT_DOUBLE_EQ(clock.now(), 3.0);
}

TEST(VirtualClockTest, SeedDependsOnTheBaseAndTheTime) {
    VirtualClock first(1);
    VirtualClock same(1);
    VirtualClock other(2);
    EXPECT_EQ(first.seed(), same.seed());
    EXPECT_NE(first.seed(), other.seed());

    const std::uint64_t before = first.seed();
    first.pause(5.0);
    EXPECT_NE(first.seed(), before);
    // By now the two clocks have been asked for seeds a different number of times. Equal seeds
    // after equal pauses show that asking for a seed does not change the next one.
    same.pause(5.0);
    EXPECT_EQ(first.seed(), same.seed());
}

}  // namespace
}  // namespace tarnivel
