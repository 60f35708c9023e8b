/*
 * Plays full-screen transitions by drawing moved pieces of battleSurface, the snapshot, onto the
 * back buffer. runScreenTransition clears the back buffer, hands the type to its family and
 * returns nonzero once the motion has ended; the caller repeats it with the same type, one step a
 * call. transitionStart has to be set before the first call: the family's function clears it and
 * sets up static state, which later calls move on. Up to type 17, even types take the picture away
 * and odd ones bring it in. Types of a family share their state, so one transition runs at a time.
 */
#include "gfx/screen_transition.h"

#include "base/game_math.h"
#include "gfx/display_device.h"
#include "gfx/frame_reuse.h"
#include "gfx/surface_blit.h"
#include "plat_video.h"

#include <cstring>

int transitionStart;

namespace {

const int SCREEN_W = 640;
const int SCREEN_H = 480;
// The in-row families replay the out motion on their first call.
// Guard: a replay that cannot reach its end (no acceleration, negative rows) stops after this many steps.
const int MAX_REPLAY_STEPS = 20000;
// Positions kept within this range, so that no conversion overflows.
const float MAX_POSITION = 100000.0f;

// Slide family (types 0-11).
float SlideX1, SlideX2, SlideY1, SlideY2, SlideVelocity;

// Row family (types 12-17).
float RowVelocity[TRANSITION_ROWS];
// A sideways shift, 0 at home, whereas RowY holds a screen position, so row i is at home at i.
float RowOffset[TRANSITION_ROWS];
float RowY[TRANSITION_ROWS];
// How many rows are under way: the out motion raises this call by call, while types 15 and 17
// lower RowCountIn as rows come home.
float RowCountOut;
int RowCountIn;

// Quadrant family (types 18-19).
int QuadX[4], QuadY[4];

// Tile family (types 20-23).
enum { TILE_GONE = 0, TILE_MOVING = 1, TILE_FIXED = 2 };
// In types 20 and 21 TILE_MOVING just means visible; those tiles stand at home and do not fall.
int TileState[TRANSITION_TILES];
int TileVelocity[TRANSITION_TILES];
int TileHomeX[TRANSITION_TILES];
int TileHomeY[TRANSITION_TILES];
int TileY[TRANSITION_TILES];
int TilesStarted, TilesFinished;

// Zoom and squeeze families (types 24-35).
int ZoomScale;
// Rows the squeezed picture takes up, 0 to 480; for types 34 and 35 half of that, 0 to 240.
int SqueezeHeight;
int SqueezeInitialised;

// The conversion drops the fraction towards zero, so -0.1 still lands on pixel 0, which the slides
// coming in rely on at their end.
int toPixel(float v)
{
    if (v > MAX_POSITION)
        return (int)MAX_POSITION;
    if (v < -MAX_POSITION)
        return -(int)MAX_POSITION;
    return (int)v;
}

// Holding a sum here after each step keeps the next addition far from int overflow.
int clampPosition(int v)
{
    if (v > (int)MAX_POSITION)
        return (int)MAX_POSITION;
    if (v < -(int)MAX_POSITION)
        return -(int)MAX_POSITION;
    return v;
}

// A rectangle of the snapshot onto the back buffer at (x, y), clipped to the
// screen.
void drawClipped(int x, int y, int left, int top, int right, int bottom)
{
    if (!battleSurface)
        return;
    PlatRect r = {left, top, right, bottom};
    bltFastClipped(x, y, &r, battleSurface);
}

// A rectangle of the snapshot onto the back buffer unclipped: a piece that
// does not lie wholly inside both pictures is not copied.
void drawWhole(int x, int y, int left, int top, int right, int bottom)
{
    // Counted ahead of the checks, so a refused piece counts as well.
    ++BackBufferDraws;
    PlatSurface* back = platDisplayBackBuffer();
    if (!battleSurface || !back)
        return;
    if (left < 0 || top < 0 || right > SCREEN_W || bottom > SCREEN_H || left >= right || top >= bottom)
        return;
    if (x < 0 || y < 0 || x + (right - left) > SCREEN_W || y + (bottom - top) > SCREEN_H)
        return;
    PlatRect r = {left, top, right, bottom};
    platBltFast(back, x, y, battleSurface, &r, 0);
}

// Pixel rows of the snapshot at per-row positions.
void drawCombRows(float oddX, float evenX)
{
    for (int i = 0; i < SCREEN_H; ++i)
        drawClipped(toPixel(i & 1 ? oddX : evenX), i, 0, i, SCREEN_W, i + 1);
}

// Whole pixel rows move up or down here, not columns: odd ones by oddY, even ones by evenY.
void drawCombColumns(float oddY, float evenY)
{
    for (int i = 0; i < SCREEN_H; ++i)
        drawClipped(0, i + toPixel(i & 1 ? oddY : evenY), 0, i, SCREEN_W, i + 1);
}

void drawSlide(int type)
{
    if (type == 8 || type == 9)
        drawCombRows(SlideX1, SlideX2);
    else if (type == 10 || type == 11)
        drawCombColumns(SlideY1, SlideY2);
    else
        drawClipped(toPixel(SlideX1), toPixel(SlideY1), 0, 0, SCREEN_W, SCREEN_H);
}

void drawRowsAtOffsets(void)
{
    for (int i = 0; i < SCREEN_H; ++i)
        drawClipped(toPixel(RowOffset[i]), i, 0, i, SCREEN_W, i + 1);
}

// Rows can land on the same screen line, where the one drawn last covers the others. Going from
// the bottom up leaves row 0 on top; drawRowsDownward leaves row 479 on top.
void drawRowsUpward(void)
{
    for (int i = SCREEN_H - 1; i >= 0; --i)
        drawClipped(0, toPixel(RowY[i]), 0, i, SCREEN_W, i + 1);
}

void drawRowsDownward(void)
{
    for (int i = 0; i < SCREEN_H; ++i)
        drawClipped(0, toPixel(RowY[i]), 0, i, SCREEN_W, i + 1);
}

bool isVerticalSlide(int type)
{
    // Picks the default acceleration: 0.3 for the 480 pixels of height, 0.4 for the 640 of width.
    // With these, both kinds of slide are out on the 58th call.
    return type <= 3 || type == 10 || type == 11;
}

void startRows(void)
{
    for (int i = 0; i < TRANSITION_ROWS; ++i) {
        RowVelocity[i] = 0.0f;
        RowOffset[i] = 0.0f;
        RowY[i] = (float)i;
    }
    RowCountOut = 0.0f;
    RowCountIn = 0;
}

// Velocity first, then position. runRowsIn undoes a step the other way round, position first, so
// the two orders have to stay matched.
void moveRow(int row, float change, float* position)
{
    RowVelocity[row] += change;
    position[row] += RowVelocity[row];
}

// The partner of row u in the sideways rows: 478 - u for even u, 480 - u for odd u.
int partnerRow(int u)
{
    // Both rows of a pair are even or both are odd, so they move the same way: 0 goes with 478, 1
    // with 479, 239 with 241.
    return u & 1 ? 480 - u : 478 - u;
}

// One step of the sideways rows (type 12) for rows u < rows.
void stepSidewaysRows(float rows, float a)
{
    // Rows set off at the outer edges and the motion works towards the middle: with rows at 4,
    // rows 0-3 and 476-479 move. For a positive a, even rows go left and odd ones right.
    for (int u = 0; u < rows && u <= 240; ++u) {
        float change = u & 1 ? a : -a;
        moveRow(u, change, RowOffset);
        moveRow(partnerRow(u), change, RowOffset);
    }
}

// One step of the split rows (type 14) for i < rows.
void stepSplitRows(float rows, float a)
{
    // Rows 0 to 240 go up and their mirror rows 480 - i go down. Row 0 has no mirror, as 480 lies
    // below the picture, and row 240 would be its own.
    for (int i = 0; i < rows && i <= 240; ++i) {
        moveRow(i, -a, RowY);
        if (i >= 1 && i <= 239)
            moveRow(480 - i, a, RowY);
    }
}

// One step of the rising rows (type 17's replay): rows 479 down to 479 - rows.
void stepRisingRows(int rows, float a)
{
    int last = 479 - rows < 0 ? 0 : 479 - rows;
    for (int r = 479; r >= last; --r) {
        RowVelocity[r] -= a;
        // The velocity goes on growing, but a step is held at 100 pixels. runRowsIn tests the same
        // limit, so the way back matches.
        if (RowVelocity[r] <= -100.0f)
            RowY[r] -= 100.0f;
        else
            RowY[r] += RowVelocity[r];
    }
}

bool outside640(float v)
{
    return v < -640.0f || v > 640.0f;
}

int clampRowCount(int rows, int low, int high)
{
    return rows < low ? low : rows > high ? high : rows;
}

// Moves the rows already under way, then lets count more set off, so the first call shows the
// picture untouched. The end is read from a row that sets off among the last: 241 for types 12 and
// 14, 479 for type 16.
int runRowsOut(int type, int count, float speed)
{
    float a = speed != 0.0f ? speed : 1.0f;
    if (count == 0)
        count = type == 16 ? 16 : 4;
    if (type == 12) {
        stepSidewaysRows(RowCountOut, a);
        RowCountOut += (float)count;
        if (RowCountOut > 241.0f)
            RowCountOut = 241.0f;
        drawRowsAtOffsets();
        return outside640(RowOffset[241]);
    }
    if (type == 14) {
        stepSplitRows(RowCountOut, a);
        RowCountOut += (float)count;
        if (RowCountOut > 241.0f)
            RowCountOut = 241.0f;
        drawRowsUpward();
        return outside640(RowY[241]);
    }
    for (int i = 0; i < RowCountOut && i < TRANSITION_ROWS; ++i) {
        RowVelocity[i] += a;
        RowY[i] += RowVelocity[i] < 100.0f ? RowVelocity[i] : 100.0f;
    }
    // At 16 a call the count reaches 480 after 30 calls; from then on the whole picture falls.
    RowCountOut += (float)count;
    if (RowCountOut > 480.0f)
        RowCountOut = 480.0f;
    drawRowsUpward();
    return RowY[479] > 600.0f;
}

// The first call of an in-row type: the out motion played to its end
// without drawing.
void replayRowsOut(int type, int count, float a)
{
    // The way in is the way out run backwards, so it needs the positions and velocities at the end
    // of that motion. For type 17 with a = 1 and count = 16, row 0 moves first on step 31 and ends
    // the replay at -1. Row 479 has by then made steps of 1 to 31 pixels, 496 in all, and stands
    // at -17.
    startRows();
    int rows = 0;
    for (int step = 0; step < MAX_REPLAY_STEPS; ++step) {
        if (type == 13) {
            if (outside640(RowOffset[241]))
                return;
            stepSidewaysRows((float)rows, a);
            rows = clampRowCount(rows + count, -MAX_REPLAY_STEPS, 240);
        } else if (type == 15) {
            if (outside640(RowY[241]))
                return;
            stepSplitRows((float)rows, a);
            if (rows <= 240)
                rows += count;
        } else {
            if (RowY[0] < 0.0f)
                return;
            stepRisingRows(rows, a);
            rows = clampRowCount(rows + count, -MAX_REPLAY_STEPS, 480);
        }
        RowCountIn = rows;
    }
}

int runRowsIn(int type, int count, float speed, int starting)
{
    float a = speed != 0.0f ? speed : 1.0f;
    if (count == 0)
        count = type == 17 ? 16 : 4;
    // The replay is followed by the first step back in the same call.
    if (starting)
        replayRowsOut(type, count, a);
    if (type == 13) {
        for (int u = 0; u <= 239; ++u) {
            int rows[2] = {u, partnerRow(u)};
            for (int r : rows) {
                if (!(u & 1)) {
                    // Takes back one moveRow. With a = 1, a row that left by 1, 2 and 3 pixels
                    // stands at -6 and returns over -3 to -1; there the test fails and it is put
                    // at 0, where it stays.
                    if (RowOffset[r] < -1.0f) {
                        RowOffset[r] -= RowVelocity[r];
                        RowVelocity[r] += a;
                    } else {
                        RowOffset[r] = 0.0f;
                    }
                } else if (RowOffset[r] > 1.0f) {
                    RowOffset[r] -= RowVelocity[r];
                    RowVelocity[r] -= a;
                } else {
                    RowOffset[r] = 0.0f;
                }
            }
        }
        drawRowsAtOffsets();
        // Row 0 was in the first group to leave and went as far as any, so no row comes home
        // later.
        return RowOffset[0] == 0.0f;
    }
    if (type == 15) {
        for (int i = 0; i < RowCountIn && i <= 240; ++i) {
            RowY[i] -= RowVelocity[i];
            RowVelocity[i] += a;
            if (i >= 1 && i <= 239) {
                RowY[480 - i] -= RowVelocity[480 - i];
                RowVelocity[480 - i] -= a;
            }
        }
        // Row 240 left last and is back first. It then stays at 240, so each further call takes
        // count rows out of the motion, inner ones first, in the reverse of the order they left.
        // The upper limit keeps a negative count from adding rows.
        if (RowY[240] >= 240.0f)
            RowCountIn = clampRowCount(RowCountIn - count, 0, RowCountIn);
        drawRowsDownward();
        return RowY[0] >= 0.0f;
    }
    int last = 479 - RowCountIn < 0 ? 0 : 479 - RowCountIn;
    for (int r = 479; r >= last && r >= 0; --r) {
        if (RowVelocity[r] <= -100.0f)
            RowY[r] += 100.0f;
        else
            RowY[r] -= RowVelocity[r];
        RowVelocity[r] += a;
    }
    // Row 0 left last here and is home first; the rows still moving then shrink towards 479, whose
    // arrival ends the motion.
    if (RowY[0] >= 0.0f)
        RowCountIn = clampRowCount(RowCountIn - count, 0, RowCountIn);
    drawRowsDownward();
    return RowY[479] >= 479.0f;
}

// Picks up to count random tiles in the given state and moves them to the new one.
// Guard: never more than there are in that state, so the random search always ends.
int pickTiles(int count, int from, int to)
{
    int available = 0;
    for (int t = 0; t < TRANSITION_TILES; ++t)
        available += TileState[t] == from;
    int picked = 0;
    while (picked < count && picked < available) {
        int t = randomRange(0, TRANSITION_TILES - 1);
        if (t < 0 || t >= TRANSITION_TILES || TileState[t] != from)
            continue;
        TileState[t] = to;
        ++picked;
    }
    // Less than count when few tiles are left in that state, and 0 for a negative count.
    return picked;
}

void drawTiles(void)
{
    // Tiles at rest are drawn first, so that falling ones pass in front of them.
    for (int pass = 0; pass < 2; ++pass) {
        int wanted = pass == 0 ? TILE_FIXED : TILE_MOVING;
        for (int t = 0; t < TRANSITION_TILES; ++t)
            if (TileState[t] == wanted)
                drawClipped(TileHomeX[t], TileY[t], TileHomeX[t], TileHomeY[t], TileHomeX[t] + 80, TileHomeY[t] + 60);
    }
}

// The shared start of types 24-33: on the start flag or when none of them is
// under way.
bool startsZoomOrSqueeze(void)
{
    // A type 24-33 that was cut short leaves SqueezeInitialised at 1, so the next one needs
    // transitionStart to begin from its own start value.
    bool starting = transitionStart || !SqueezeInitialised;
    transitionStart = 0;
    SqueezeInitialised = 1;
    return starting;
}

int finishSqueeze(bool done)
{
    if (done)
        SqueezeInitialised = 0;
    return done ? 1 : 0;
}

void drawSnapshotRow(int sourceRow, int screenRow)
{
    drawWhole(0, screenRow, 0, sourceRow, SCREEN_W, sourceRow + 1);
}

int squeezeStep(int count)
{
    // With 8 rows a call, a full squeeze runs through the heights 480, 472 and so on to 0, or the
    // other way, in 61 calls.
    return count != 0 ? count : 8;
}

} // namespace

void resetScreenTransitions(void)
{
    SlideX1 = SlideX2 = SlideY1 = SlideY2 = SlideVelocity = 0.0f;
    memset(RowVelocity, 0, sizeof RowVelocity);
    memset(RowOffset, 0, sizeof RowOffset);
    memset(RowY, 0, sizeof RowY);
    RowCountOut = 0.0f;
    RowCountIn = 0;
    memset(QuadX, 0, sizeof QuadX);
    memset(QuadY, 0, sizeof QuadY);
    memset(TileState, 0, sizeof TileState);
    memset(TileVelocity, 0, sizeof TileVelocity);
    memset(TileHomeX, 0, sizeof TileHomeX);
    memset(TileHomeY, 0, sizeof TileHomeY);
    memset(TileY, 0, sizeof TileY);
    TilesStarted = TilesFinished = 0;
    ZoomScale = 0;
    SqueezeHeight = 0;
    // Makes the next type 24-33 begin anew even without transitionStart, which is not touched
    // here.
    SqueezeInitialised = 0;
}

int runTransitionOut(int type, int count, float speed)
{
    int starting = transitionStart;
    transitionStart = 0;
    if (type >= 12) {
        if (starting)
            startRows();
        return runRowsOut(type, count, speed);
    }
    if (starting) {
        SlideX1 = SlideX2 = SlideY1 = SlideY2 = 0.0f;
        SlideVelocity = 0.0f;
    }
    float acc = speed != 0.0f ? speed : isVerticalSlide(type) ? 0.3f : 0.4f;
    // The old velocity moves the picture and grows afterwards, so the first call draws it at home.
    // At 0.3 a call, type 0 has moved 0.15 x n x (n - 1) pixels after n calls and passes 480 on
    // the 58th, at about 495.9.
    float v = SlideVelocity;
    int done = 0;
    switch (type) {
    case 0:
        SlideY1 -= v;
        done = SlideY1 <= -480.0f;
        break;
    case 2:
        SlideY1 += v;
        done = SlideY1 >= 480.0f;
        break;
    case 4:
        SlideX1 -= v;
        done = SlideX1 <= -640.0f;
        break;
    case 6:
        SlideX1 += v;
        done = SlideX1 >= 640.0f;
        break;
    // Odd rows follow SlideX1 and even rows SlideX2. The two mirror each other, so testing one is
    // enough.
    case 8:
        SlideX2 -= v;
        SlideX1 += v;
        done = SlideX1 >= 640.0f;
        break;
    default:
        SlideY2 -= v;
        SlideY1 += v;
        done = SlideY1 >= 480.0f;
        break;
    }
    SlideVelocity = v + acc;
    if (SlideVelocity > MAX_POSITION || SlideVelocity < -MAX_POSITION)
        SlideVelocity = v;
    drawSlide(type);
    return done;
}

int runTransitionIn(int type, int count, float speed)
{
    int starting = transitionStart;
    transitionStart = 0;
    if (type >= 12)
        return runRowsIn(type, count, speed, starting);
    bool vertical = isVerticalSlide(type);
    if (starting) {
        SlideX1 = SlideX2 = SlideY1 = SlideY2 = 0.0f;
        // The picture comes in braking, and start place and velocity fit the default
        // accelerations: 17.4 + 17.1 and so on down to 0.3 adds up to 513.3, which ends the way
        // from 513.2 near -0.1, drawn as pixel 0. Sideways, 22.8 down to 0.4 adds up to 661.2 for
        // a way of 661.
        SlideVelocity = vertical ? 17.4f : 22.8f;
        switch (type) {
        case 1: SlideY1 = 513.2f; break;
        case 3: SlideY1 = -513.2f; break;
        case 5: SlideX1 = 661.0f; break;
        case 7: SlideX1 = -661.0f; break;
        case 9:
            SlideX1 = -661.0f;
            SlideX2 = 661.0f;
            break;
        default:
            SlideY1 = -513.2f;
            SlideY2 = 513.2f;
            break;
        }
    }
    float acc = speed != 0.0f ? speed : vertical ? 0.3f : 0.4f;
    float v = SlideVelocity;
    switch (type) {
    case 1: SlideY1 -= v; break;
    case 3: SlideY1 += v; break;
    case 5: SlideX1 -= v; break;
    case 7: SlideX1 += v; break;
    case 9:
        SlideX1 += v;
        SlideX2 -= v;
        break;
    default:
        SlideY1 += v;
        SlideY2 -= v;
        break;
    }
    SlideVelocity = v - acc;
    if (SlideVelocity > MAX_POSITION || SlideVelocity < -MAX_POSITION)
        SlideVelocity = v;
    drawSlide(type);
    // The motion ends when the velocity is used up; the position is not looked at.
    return !(SlideVelocity > 0.0f);
}

int runTransitionQuadrants(int type, int count)
{
    static const int HOME_X[4] = {0, 320, 0, 320};
    static const int HOME_Y[4] = {0, 0, 240, 240};
    static const int AWAY_X[4] = {-1, 1, -1, 1};
    static const int AWAY_Y[4] = {-1, -1, 1, 1};
    int step = count != 0 ? count : 4;
    if (transitionStart) {
        transitionStart = 0;
        // Type 19 begins 280 pixels out on both axes. As a quadrant is 240 high, it starts wholly
        // above or below the screen.
        for (int q = 0; q < 4; ++q) {
            QuadX[q] = type == 18 ? HOME_X[q] : HOME_X[q] + 280 * AWAY_X[q];
            QuadY[q] = type == 18 ? HOME_Y[q] : HOME_Y[q] + 280 * AWAY_Y[q];
        }
    }
    for (int q = 0; q < 4; ++q) {
        if (type == 18) {
            QuadX[q] = clampPosition(QuadX[q] + step * AWAY_X[q]);
            QuadY[q] = clampPosition(QuadY[q] + step * AWAY_Y[q]);
            continue;
        }
        // Home: each coordinate stops at its home value.
        int x = clampPosition(QuadX[q] - step * AWAY_X[q]);
        int y = clampPosition(QuadY[q] - step * AWAY_Y[q]);
        // A quadrant coming from the left or from above has a rising coordinate, so home is its
        // upper limit; from the other sides it is the lower one.
        QuadX[q] = AWAY_X[q] < 0 ? (x > HOME_X[q] ? HOME_X[q] : x) : (x < HOME_X[q] ? HOME_X[q] : x);
        QuadY[q] = AWAY_Y[q] < 0 ? (y > HOME_Y[q] ? HOME_Y[q] : y) : (y < HOME_Y[q] ? HOME_Y[q] : y);
    }
    for (int q = 0; q < 4; ++q)
        drawClipped(QuadX[q], QuadY[q], HOME_X[q], HOME_Y[q], HOME_X[q] + 320, HOME_Y[q] + 240);
    // All four move by the same step, so quadrant 0 stands for the rest. At 4 pixels a call type
    // 18 ends after 80 calls and type 19 after 70.
    return type == 18 ? QuadX[0] <= -320 : QuadX[0] >= 0;
}

int runTransitionTiles(int type, int count, float speed)
{
    if (count == 0)
        count = 1;
    // The fraction is dropped, so 2.7 gives 2, and a speed below 1 gives 1.
    int acc = speed >= 1.0f && speed < MAX_POSITION ? (int)speed : 1;
    if (transitionStart) {
        transitionStart = 0;
        for (int t = 0; t < TRANSITION_TILES; ++t) {
            TileHomeX[t] = (t % 8) * 80;
            TileHomeY[t] = (t / 8) * 60;
            TileY[t] = type == 23 ? -60 : TileHomeY[t];
            TileVelocity[t] = 0;
            // Types 20 and 22 begin with the whole picture, 21 and 23 with an empty screen.
            TileState[t] = type == 20 ? TILE_MOVING : type == 22 ? TILE_FIXED : TILE_GONE;
        }
        TilesStarted = TilesFinished = 0;
    }
    switch (type) {
    case 20:
        TilesFinished += pickTiles(count, TILE_MOVING, TILE_GONE);
        break;
    case 21:
        TilesFinished += pickTiles(count, TILE_GONE, TILE_MOVING);
        break;
    default:
        if (type == 23 || TilesStarted < TRANSITION_TILES)
            TilesStarted += pickTiles(count, type == 22 ? TILE_FIXED : TILE_GONE, TILE_MOVING);
        for (int t = 0; t < TRANSITION_TILES; ++t) {
            if (TileState[t] != TILE_MOVING)
                continue;
            // The velocity grows before the move, so with acc 1 a tile has fallen 1, 3, then 6
            // pixels. In type 22 one from 420 is at 498 after 12 steps, still kept, and goes at
            // 511 on the 13th.
            TileVelocity[t] = clampPosition(TileVelocity[t] + acc);
            TileY[t] = clampPosition(TileY[t] + TileVelocity[t]);
            if (type == 22 && TileY[t] > 499) {
                TileState[t] = TILE_GONE;
                ++TilesFinished;
            } else if (type == 23 && TileY[t] >= TileHomeY[t]) {
                TileY[t] = TileHomeY[t];
                TileState[t] = TILE_FIXED;
                ++TilesFinished;
            }
        }
        break;
    }
    drawTiles();
    return TilesFinished >= TRANSITION_TILES;
}

int runTransitionZoom(int type, int count)
{
    // The sign of the step, not the type, gives the direction: a count of -2 shrinks the picture
    // in type 25 too.
    int step = count != 0 ? count : type == 24 ? -1 : 1;
    if (startsZoomOrSqueeze())
        ZoomScale = step < 0 ? 64 : 0;
    // Cells keep their 20 x 16 pixels and only their distance from the centre scales; a centred
    // cell stands at (640 - 20) / 2 = 310 and (480 - 16) / 2 = 232. Cell 0 has dx = -310, so its x
    // is 0 at scale 64, 155 at 32 and 310 at 0. Being drawn last, it covers the others where they
    // overlap.
    for (int k = TRANSITION_ZOOM_CELLS - 1; k >= 0; --k) {
        int c = k % 32, r = k / 32;
        int dx = 20 * c - 310, dy = 16 * r - 232;
        drawWhole(dx * ZoomScale / 64 + 310, dy * ZoomScale / 64 + 232, 20 * c, 16 * r, 20 * c + 20, 16 * r + 16);
    }
    ZoomScale += step;
    return finishSqueeze(step < 0 ? ZoomScale < 0 : ZoomScale > 64);
}

int runTransitionSqueezeTop(int type, int count)
{
    int step = squeezeStep(count);
    bool shrinking = type == 26 || type == 28;
    if (startsZoomOrSqueeze())
        SqueezeHeight = shrinking ? SCREEN_H : 0;
    int s = SqueezeHeight;
    // Spreads the 480 snapshot rows over s screen rows: at s = 240, screen row 100 shows row 200.
    // At s = 0 the loop does not run, which also rules out a division by zero.
    for (int i = 0; i < s && i < SCREEN_H; ++i)
        drawSnapshotRow(SCREEN_H * i / s, i);
    SqueezeHeight += shrinking ? -step : step;
    return finishSqueeze(SqueezeHeight < 0 || SqueezeHeight > SCREEN_H);
}

int runTransitionSqueezeBottom(int type, int count)
{
    int step = squeezeStep(count);
    bool shrinking = type == 30 || type == 32;
    if (startsZoomOrSqueeze())
        SqueezeHeight = shrinking ? SCREEN_H : 0;
    int s = SqueezeHeight;
    // Counts from the bottom edge: at s = 240, i = 1 puts snapshot row 478 on screen row 479.
    // Starting at 0 would mean row 480, below the picture.
    for (int i = 1; i < s && i <= SCREEN_H; ++i)
        drawSnapshotRow(SCREEN_H - SCREEN_H * i / s, SCREEN_H - i);
    SqueezeHeight += shrinking ? -step : step;
    return finishSqueeze(SqueezeHeight < 0 || SqueezeHeight > SCREEN_H);
}

int runTransitionSqueezeMiddle(int type, int count)
{
    int step = squeezeStep(count);
    // Does not use SqueezeInitialised, so here transitionStart is the one way to begin anew.
    if (transitionStart) {
        transitionStart = 0;
        SqueezeHeight = type == 34 ? 240 : 0;
    }
    int s = SqueezeHeight;
    for (int i = 0; i < s && i < 240; ++i) {
        // At s = 120, i = 60 gives d = 120: snapshot rows 120 and 360 land on screen rows 180 and
        // 300, mirrored about row 240.
        int d = 240 * i / s;
        drawSnapshotRow(240 - d, 240 - i);
        drawSnapshotRow(240 + d, 240 + i);
    }
    SqueezeHeight += type == 34 ? -step : step;
    return SqueezeHeight < 0 || SqueezeHeight > 240;
}

int runScreenTransition(int type, int count, float speed)
{
    // An unknown type counts as finished at once, so a caller waiting for the end does not wait
    // forever.
    if (type < 0 || type >= TRANSITION_TYPES)
        return 1;
    // Keeps the low byte as a signed number, so 255 becomes -1. A 0 selects the default step in
    // the families that use count.
    count = (signed char)count;
    // The pieces drawn next may leave parts of the screen bare, where the previous step would
    // otherwise show through.
    clearBackBuffer();
    if (type <= 17)
        return type & 1 ? runTransitionIn(type, count, speed) : runTransitionOut(type, count, speed);
    if (type <= 19)
        return runTransitionQuadrants(type, count);
    if (type <= 23)
        return runTransitionTiles(type, count, speed);
    if (type <= 25)
        return runTransitionZoom(type, count);
    // Direction does not follow odd and even here: at the top 26 and 28 shrink while 27 and 33
    // grow, at the bottom 30 and 32 shrink while 29 and 31 grow.
    switch (type) {
    case 26: case 27: case 28: case 33:
        return runTransitionSqueezeTop(type, count);
    case 29: case 30: case 31: case 32:
        return runTransitionSqueezeBottom(type, count);
    default:
        return runTransitionSqueezeMiddle(type, count);
    }
}
