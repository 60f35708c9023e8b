// The client's small numeric helpers: angles in degrees with table-driven
// sine and arctangent, one random generator, the cycling 0..99 sequence and
// the squared distance.
#pragma once

#include <cstdint>

enum {
    SINE_TABLE_SIZE = 360,
    ATAN_TABLE_SIZE = 65,
    RANDOM_SEQUENCE_SIZE = 100,
    RANDOM_MAX = 32767,
};

// sin(i degrees) and atan(i / 64) in degrees, each to six decimals.
extern const double* const SineTable;
extern const double* const ArctanTable;
extern int RandomSequence[RANDOM_SEQUENCE_SIZE];
extern int RandomSequencePos;
// The state of drawRandom's generator (seedRandom sets it).
extern uint32_t RandomState;

// Wraps the angle into [0, 360).
void wrapAngle(float* angle);
double sinDeg(float degrees);
double cosDeg(float degrees);
// Direction of (x, y) in degrees counterclockwise from the positive x axis,
// y counted upward, in [0, 360].
float atan2Deg(float x, float y);

// The client's one generator, seeded once at start.
void seedRandom(uint32_t seed);
// One draw, 0..32767.
int drawRandom(void);
// 0 when b is -1; else a + r mod (b - a + 1) with the remainder's sign that
// of r, so that for b below a - 1 the result lies in a .. a + |b - a + 1| - 1;
// a for b = a - 1.
int randomRange(int a, int b);

void initRandomSequence(void);
int nextRandomSequence(void);

float distanceSquared(float x1, float y1, float x2, float y2);
