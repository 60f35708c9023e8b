// The math helpers: the sine and arctangent tables, angles, directions,
// the random generator with its range rules and the 100-entry sequence.
#include "base/game_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

TEST(GameMath, TablesHoldTheirSixDecimalValues)
{
    EXPECT_EQ(SineTable[0], 0.0);
    EXPECT_EQ(SineTable[1], 0.017452);
    EXPECT_EQ(SineTable[2], 0.034899);
    EXPECT_EQ(SineTable[90], 1.0);
    EXPECT_EQ(SineTable[269], -0.999848);
    EXPECT_EQ(SineTable[270], -1.0);
    // ArctanTable entry i is the angle of i / 64 in degrees, so entry 64 is exactly 45.
    EXPECT_EQ(ArctanTable[0], 0.0);
    EXPECT_EQ(ArctanTable[1], 0.895174);
    EXPECT_EQ(ArctanTable[2], 1.789911);
    EXPECT_EQ(ArctanTable[63], 44.548862);
    EXPECT_EQ(ArctanTable[64], 45.0);
}

TEST(GameMath, AnglesWrapIntoOneTurn)
{
    const float cases[][2] = {
        {0.0f, 0.0f}, {360.0f, 0.0f}, {725.5f, 5.5f}, {-90.5f, 269.5f}, {-720.0f, 0.0f}, {359.5f, 359.5f},
    };
    for (const auto& c : cases) {
        float a = c[0];
        wrapAngle(&a);
        EXPECT_FLOAT_EQ(a, c[1]) << c[0];
    }
    // A tiny negative angle would round to 360 itself; far-off angles end too.
    for (float v : {-1e-8f, 1e30f, -1e30f, 3.0e9f}) {
        // Near 0 a float cannot hold 360 - 1e-8 and gives 360, outside the range. At 1e30
        // neighbouring floats lie far more than 360 apart, so taking off one turn at a time would
        // never end.
        float a = v;
        wrapAngle(&a);
        EXPECT_GE(a, 0.0f) << v;
        EXPECT_LT(a, 360.0f) << v;
    }
    // -90.5 wraps to 269.5 and the fraction is cut, not rounded, so entry 269 is read.
    EXPECT_EQ(sinDeg(-90.5f), SineTable[269]);
    EXPECT_EQ(sinDeg(-1e-8f), SineTable[0]);
    EXPECT_EQ(sinDeg(NAN), SineTable[0]);
    EXPECT_EQ(cosDeg(0.0f), 1.0);
    EXPECT_EQ(cosDeg(180.0f), -1.0);
}

TEST(GameMath, DirectionsInDegrees)
{
    const float cases[][3] = {
        {1, 1, 45},   {0, 1, 90},     {-1, 0, 180},  {0, -1, 270},   {0, 0, 0},         {1, 0, 0},
        {-1, 1, 135}, {-1, -1, 225},  {1, -1, 315},  {2, 1, 26.565f}, {1, 2, 63.435f},  {-2, -1, 206.565f},
    };
    // The arguments are x, then y, the reverse of the standard atan2: (2, 1) gives 26.565 degrees,
    // (1, 2) gives 63.435.
    for (const auto& c : cases)
        EXPECT_NEAR(atan2Deg(c[0], c[1]), c[2], 0.01) << c[0] << "," << c[1];
    EXPECT_NEAR(atan2Deg(1.0f, -1e-6f), 360.0f, 0.01) << "just below the axis is nearly 360";
    float odd = atan2Deg(INFINITY, INFINITY);
    // Infinity over infinity is NaN, so only the bounds are checked, with 360 itself allowed.
    EXPECT_GE(odd, 0.0f);
    EXPECT_LE(odd, 360.0f);
}

TEST(GameMath, TheGeneratorIsExactForItsSeed)
{
    seedRandom(1);
    EXPECT_EQ(drawRandom(), 16838);
    EXPECT_EQ(drawRandom(), 5758);
    EXPECT_EQ(drawRandom(), 10113);
    seedRandom(1);
    EXPECT_EQ(randomRange(10, 19), 10 + 16838 % 10);
    seedRandom(12345);
    for (int i = 0; i < 10000; ++i) {
        int r = drawRandom();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, RANDOM_MAX);
    }
}

TEST(GameMath, RandomRangeKeepsItsRules)
{
    seedRandom(7);
    struct RangeCase {
        int a, b, lo, hi;
    };
    const RangeCase cases[] = {
        {5, 5, 5, 5},
        {0, -1, 0, 0},          // b = -1 gives 0
        {-5, -1, 0, 0},
        {4, 3, 4, 4},           // b = a - 1: no division by zero
        {10, 5, 10, 13},        // b below a - 1: a .. a + |b - a + 1| - 1
        {-3, 3, -3, 3},
        {0, 99, 0, 99},
        {-2147483647 - 1, 2147483647, -2147483647 - 1, -2147483647 - 1 + 32767},
    };
    // The last case spans more than an int can count, so one draw of at most 32767 is added to a.
    for (const RangeCase& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = randomRange(c.a, c.b);
            ASSERT_GE(v, c.lo) << c.a << ".." << c.b;
            ASSERT_LE(v, c.hi) << c.a << ".." << c.b;
            seen.insert(v);
        }
        // 2000 draws reach each value of a small range, so the count shows that both ends are
        // included and no value is missing. The widest case is left out.
        if (c.hi - c.lo < 100) {
            EXPECT_EQ((int)seen.size(), c.hi - c.lo + 1) << c.a << ".." << c.b;
        }
    }
}

TEST(GameMath, TheSequenceIsARotationOfZeroToNinetyNine)
{
    seedRandom(1);
    initRandomSequence();   // starts at 16838 % 100 = 38
    EXPECT_EQ(RandomSequence[38], 0);
    EXPECT_EQ(RandomSequence[37], 99);
    // Entry i holds (i - 38) mod 100, so reading from position 0 gives 62, then 63.
    EXPECT_EQ(nextRandomSequence(), 62);
    EXPECT_EQ(nextRandomSequence(), 63);
    for (int i = 2; i < 100; ++i)
        nextRandomSequence();
    // Two reads before the loop and 98 in it make 100, which brings the position back to 0.
    EXPECT_EQ(RandomSequencePos, 0);
    EXPECT_EQ(nextRandomSequence(), 62);
    initRandomSequence();
    EXPECT_EQ(RandomSequencePos, 1) << "building the table again keeps the read position";
}

TEST(GameMath, DistanceSquared)
{
    EXPECT_EQ(distanceSquared(1, 2, 4, 6), 25.0f);
    EXPECT_EQ(distanceSquared(-1, -1, -1, -1), 0.0f);
}

} // namespace
