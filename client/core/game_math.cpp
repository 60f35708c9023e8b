/*
 * Answers sine, cosine and arctangent in degrees from tables filled once at program start, and
 * supplies pseudo-random numbers. sinDeg and cosDeg wrap the angle into 0 up to, but not
 * including, 360 before it becomes a table index. The random calls share one 32-bit state, so an
 * extra draw shifts the results of later ones. initRandomSequence must run before
 * nextRandomSequence, which otherwise returns zeros.
 */
#include "core/game_math.h"

#include <cmath>

namespace {

const double PI = 3.14159265358979323846;

double roundToSixDecimals(double v)
{
    return std::round(v * 1e6) / 1e6;
}

struct MathTables {
    double sine[SINE_TABLE_SIZE];
    double arctan[ATAN_TABLE_SIZE];
    MathTables()
    {
        for (int i = 0; i < SINE_TABLE_SIZE; ++i)
            sine[i] = roundToSixDecimals(std::sin(i * PI / 180.0));
        // Exact at the axes.
        sine[0] = sine[180] = 0.0;
        sine[90] = 1.0;
        sine[270] = -1.0;
        // Entry i is the angle whose tangent is i/64. atan2Deg reads up to index 64, the 45
        // degrees of a diagonal, so the table must reach that far.
        for (int i = 0; i < ATAN_TABLE_SIZE; ++i)
            arctan[i] = roundToSixDecimals(std::atan(i / 64.0) * 180.0 / PI);
    }
};

const MathTables Tables;

uint32_t RandomState = 1;

} // namespace

const double* const SineTable = Tables.sine;
const double* const ArctanTable = Tables.arctan;
int RandomSequence[RANDOM_SEQUENCE_SIZE];
int RandomSequencePos;

void wrapAngle(float* angle)
{
    float a = *angle;
    // Far outside one turn the loops below would take too long (or never
    // end once 360 is below the float's step).
    if (a >= 720.0f || a < -720.0f)
        a = std::fmod(a, 360.0f);
    while (a >= 360.0f)
        a -= 360.0f;
    while (a < 0.0f)
        a += 360.0f;
    // A tiny negative angle plus 360 rounds to 360 itself.
    if (!(a < 360.0f))
        a = 0.0f;
    *angle = a;
}

double sinDeg(float degrees)
{
    wrapAngle(&degrees);
    // The fraction is dropped, not rounded: 89.9 reads entry 89, and -0.5 wraps to 359.5 and reads
    // entry 359.
    int i = (int)degrees;
    if (i < 0 || i >= SINE_TABLE_SIZE)
        i = 0;
    return SineTable[i];
}

double cosDeg(float degrees)
{
    return sinDeg(degrees + 90.0f);
}

float atan2Deg(float x, float y)
{
    if (x == 0.0f && y == 0.0f)
        return 0.0f;
    float ax = std::fabs(x);
    float ay = std::fabs(y);
    // Dividing the shorter side by the longer keeps the ratio within 0 to 64; the signs and the
    // longer axis then place the angle. For x = 1, y = 2, r is 32, v about 26.6, and the result 90
    // - v about 63.4.
    float r = (ax >= ay) ? 64.0f * ay / ax : 64.0f * ax / ay;
    if (!(r >= 0.0f && r <= 64.0f))
        r = 0.0f;   // not a number (an infinite or NaN input)
    int i = (int)r;
    float f = r - (float)i;
    int j = i + 1 < ATAN_TABLE_SIZE - 1 ? i + 1 : ATAN_TABLE_SIZE - 1;
    float v = (float)(ArctanTable[i] * (1.0 - f) + ArctanTable[j] * f);
    int xNeg = x < 0.0f;
    int yNeg = y < 0.0f;
    if (ax >= ay) {
        if (!xNeg && !yNeg)
            return v;
        if (xNeg && !yNeg)
            return 180.0f - v;
        if (!xNeg && yNeg)
            return 360.0f - v;
        return 180.0f + v;
    }
    if (!xNeg && !yNeg)
        return 90.0f - v;
    if (xNeg && !yNeg)
        return 90.0f + v;
    if (!xNeg && yNeg)
        return 270.0f + v;
    return 270.0f - v;
}

void seedRandom(uint32_t seed)
{
    RandomState = seed;
}

int drawRandom(void)
{
    RandomState = RandomState * 1103515245u + 12345u;
    return (int)((RandomState >> 16) & RANDOM_MAX);
}

int randomRange(int a, int b)
{
    if (b == -1)
        return 0;
    int r = drawRandom();
    // In 64 bits: b - a + 1 does not fit an int for far-apart a and b.
    int64_t span = (int64_t)b - (int64_t)a + 1;
    if (span == 0)
        return a;
    // For a = 3 and b = 7 the span is 5, and a draw of 12 gives 3 + 2 = 5.
    return (int)((int64_t)a + (int64_t)r % span);
}

void initRandomSequence(void)
{
    // Only the starting place is random; the values then rise by one around the ring. With a size
    // of 4 and k = 3 the array would be 1, 2, 3, 0.
    int k = drawRandom() % RANDOM_SEQUENCE_SIZE;
    for (int i = 0; i < RANDOM_SEQUENCE_SIZE; ++i) {
        RandomSequence[k] = i;
        k = (k + 1) % RANDOM_SEQUENCE_SIZE;
    }
}

int nextRandomSequence(void)
{
    if (RandomSequencePos < 0 || RandomSequencePos >= RANDOM_SEQUENCE_SIZE)
        RandomSequencePos = 0;
    int v = RandomSequence[RandomSequencePos];
    RandomSequencePos = (RandomSequencePos + 1) % RANDOM_SEQUENCE_SIZE;
    return v;
}

float distanceSquared(float x1, float y1, float x2, float y2)
{
    float dx = x2 - x1;
    float dy = y2 - y1;
    return dx * dx + dy * dy;
}
