/*
 * Plans the walk from the player cell to the clicked cell and lists map strips that are missing
 * around the character. planPath takes greedy steps that stay within one eighth turn of the first
 * direction, then falls back to straight runs along x and y. Steps pass through recordStep in the
 * greedy phase, which may fuse two orthogonal ones into a diagonal. findMissingEdges works apart
 * from the plan and fills the strip list in MapViewport.
 */
#include "field/path_planner.h"

#include "base/game_math.h"
#include "field/map_files.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "field/pass_grid.h"

WalkPlanData WalkPlan = {{}, 0, -1};

int directionFromVector(float dx, float dy)
{
    // The 22.5 within 112.5 centres each sector on its direction and the other 90 set the
    // numbering: an angle of 0 along +x gives 112.5 / 45, cut to 2.
    float theta = atan2Deg(dx, dy) + 112.5f;
    wrapAngle(&theta);
    int d = (int)(theta / 45.0f);
    return d & 7;
}

int directionBetween(int x1, int y1, int x2, int y2)
{
    return directionFromVector((float)(x2 - x1), (float)(y2 - y1));
}

static int directionOfDelta(int dx, int dy)
{
    for (int d = 0; d < 8; d++)
        if (DirDeltaX[d] == dx && DirDeltaY[d] == dy)
            return d;
    // No direction has this delta, as for (0, 0).
    return -1;
}

int mergeDiagonalStep(int x, int y, int dx, int dy, int lastDx, int lastDy)
{
    if ((lastDx == 0 && lastDy == 0) || (dx == 0 && dy == 0))
        return 0;
    // (x, y) is the cell reached by the last step. (1, 0) and then (0, -1) add up to the diagonal
    // (1, -1), while two steps of (1, 0) give (2, 0) and stay separate.
    int mx = dx + lastDx, my = dy + lastDy;
    if ((mx != 1 && mx != -1) || (my != 1 && my != -1))
        return 0;
    int m = directionOfDelta(mx, my);
    if (m < 0 || WalkPlan.count <= 0)
        return 0;
    int sx = x - lastDx, sy = y - lastDy;
    int p = (m + 1) & 7, q = (m + 7) & 7;
    // Both cells beside the diagonal must be open, seen from where the last step began; otherwise
    // the walk would cut a corner.
    if (isViewportCellBlocked(sx + DirDeltaX[p], sy + DirDeltaY[p]) ||
        isViewportCellBlocked(sx + DirDeltaX[q], sy + DirDeltaY[q]))
        return 0;
    // The last step is rewritten in place, so the plan does not grow.
    WalkStep& last = WalkPlan.steps[WalkPlan.count - 1];
    last.direction = (int16_t)m;
    last.x = (int16_t)(x + dx);
    last.y = (int16_t)(y + dy);
    return 1;
}

static bool appendStep(int direction, int x, int y)
{
    // A full plan is left as it is, and the straight runs use the false to stop.
    if (WalkPlan.count >= WALK_STEP_MAX)
        return false;
    WalkStep& s = WalkPlan.steps[WalkPlan.count++];
    s.direction = (int16_t)direction;
    s.x = (int16_t)x;
    s.y = (int16_t)y;
    return true;
}

// The planning position and the delta of the last step; a delta of (0, 0) means the next step
// cannot be merged.
struct PlanCursor {
    int x, y;
    int lastDx, lastDy;
};

static void recordStep(PlanCursor* c, int direction, int dx, int dy, bool corner)
{
    if (mergeDiagonalStep(c->x, c->y, dx, dy, c->lastDx, c->lastDy)) {
        c->lastDx += dx;
        c->lastDy += dy;
    } else {
        appendStep(direction, c->x + dx, c->y + dy);
        // After the first half of a corner the delta is dropped, so the second half is not fused
        // back into the diagonal that was obstructed.
        c->lastDx = corner ? 0 : dx;
        c->lastDy = corner ? 0 : dy;
    }
    c->x += dx;
    c->y += dy;
}

static bool inCone(int d, int base)
{
    // A difference of 7 is one step the other way: direction 7 lies in the cone of base 0.
    int diff = (d - base + 8) & 7;
    return diff == 0 || diff == 1 || diff == 7;
}

static int sign(int v)
{
    return (v > 0) - (v < 0);
}

// One greedy step; false when the greedy phase is over (straight runs follow).
static bool greedyStep(PlanCursor* c, int base, int tx, int ty)
{
    int d = directionBetween(c->x, c->y, tx, ty);
    // The base never changes during a plan, so the greedy phase ends once the target lies too far
    // off the first direction, rather than circling.
    if (!inCone(d, base))
        return false;
    // The direct way is tried first, then its neighbours on either side.
    const int candidates[3] = {d, (d + 1) & 7, (d + 7) & 7};
    for (int cand : candidates) {
        if (!inCone(cand, base))
            continue;
        int dx = DirDeltaX[cand], dy = DirDeltaY[cand];
        int nx = c->x + dx, ny = c->y + dy;
        bool orthogonal = (cand & 1) == 0;
        if (isViewportCellBlocked(nx, ny)) {
            // When the blocked cell is the target itself, straight ahead, the walk ends beside it
            // instead of stepping around it.
            if (nx == tx && ny == ty && orthogonal)
                return false;
            continue;
        }
        if (orthogonal) {
            recordStep(c, cand, dx, dy, false);
            return true;
        }
        int p = (cand + 1) & 7, m = (cand + 7) & 7;
        bool spBlocked = isViewportCellBlocked(c->x + DirDeltaX[p], c->y + DirDeltaY[p]) != 0;
        bool smBlocked = isViewportCellBlocked(c->x + DirDeltaX[m], c->y + DirDeltaY[m]) != 0;
        if (!spBlocked && !smBlocked) {
            recordStep(c, cand, dx, dy, false);
            return true;
        }
        // A diagonal between two blocked cells ends the greedy phase; the other candidates are not
        // tried.
        if (spBlocked && smBlocked)
            return false;
        // Around the corner through the open side, then the remaining step.
        int side = spBlocked ? m : p;
        recordStep(c, side, DirDeltaX[side], DirDeltaY[side], true);
        // For the diagonal (1, -1) with the open side (0, -1), the remainder is (1, 0).
        int rx = dx - DirDeltaX[side], ry = dy - DirDeltaY[side];
        recordStep(c, directionFromVector((float)rx, (float)ry), rx, ry, false);
        return true;
    }
    return false;
}

void planPath(void)
{
    PlanCursor c = {WalkState.playerX, WalkState.playerY, 0, 0};
    int tx = WalkState.walkTargetX, ty = WalkState.walkTargetY;
    WalkPlan.facing = -1;
    if (c.x == tx && c.y == ty)
        return;
    int base = directionBetween(c.x, c.y, tx, ty);
    WalkPlan.count = 0;
    for (;;) {
        if (c.x == tx && c.y == ty)
            break;
        // A greedy plan that fills the queue short of the target is discarded whole, unlike the
        // straight runs, which keep what they have.
        if (WalkPlan.count >= WALK_STEP_MAX) {
            WalkPlan.count = 0;
            return;
        }
        if (!greedyStep(&c, base, tx, ty)) {
            // Straight runs along x, then y; they stop when the queue is full
            // and the plan so far stays.
            int s = sign(tx - c.x);
            // A blocked cell ends the run along x, and the run along y then starts from where it
            // stopped.
            while (s != 0 && c.x != tx && !isViewportCellBlocked(c.x + s, c.y)) {
                if (!appendStep(directionOfDelta(s, 0), c.x + s, c.y))
                    break;
                c.x += s;
            }
            s = sign(ty - c.y);
            while (s != 0 && c.y != ty && !isViewportCellBlocked(c.x, c.y + s)) {
                if (!appendStep(directionOfDelta(0, s), c.x, c.y + s))
                    break;
                c.y += s;
            }
            break;
        }
    }
    // Just a walk that ends short of its target gets a final facing toward it; otherwise -1 stays.
    if (WalkPlan.count > 0 && (c.x != tx || c.y != ty))
        WalkPlan.facing = (int16_t)directionBetween(c.x, c.y, tx, ty);
}

static bool cellInMap(int x, int y, int width, int height)
{
    return x >= 0 && x < width && y >= 0 && y < height;
}

static void queueStrip(int x1, int y1, int x2, int y2)
{
    clipToMap(&x1, &y1, &x2, &y2);
    // There is no bound check here: the caller clears the count first and tests it before its last
    // two edges, so at most two strips are queued.
    MapStrip& s = MapViewport.strips[MapViewport.stripCount++];
    s.x1 = (int16_t)x1;
    s.y1 = (int16_t)y1;
    s.x2 = (int16_t)x2;
    s.y2 = (int16_t)y2;
}

static bool directionIn(int d, int a, int b, int c)
{
    return d == a || d == b || d == c;
}

int findMissingEdges(int walkDirection)
{
    MapViewportData& v = MapViewport;
    // The fixed indices below hold for a full viewport only, where the player cell is at column
    // 30, row 20.
    if (v.width != VIEWPORT_SIDE || v.height != VIEWPORT_SIDE)
        return 0;
    v.stripCount = 0;
    int px = WalkState.playerX, py = WalkState.playerY;
    int w = CurrentMap.width, h = CurrentMap.height;
    const int d = walkDirection;
    // The attribute words come from fixed positions of the full viewport,
    // which are the listed cells when it was loaded for the current cell.
    if (directionIn(d, 5, 6, 7)) {
        // Looks down the column 11 cells to the left for the first map cell whose attribute word
        // is 0. One strip from there to the end covers the rest, hence the break: with py 50 and a
        // gap at i 4, my is 43 and the strip runs from 42 to 62.
        for (int i = 0; i < 23; i++) {
            int my = py - 11 + i;
            if (cellInMap(px - 11, my, w, h) && v.attributes[(9 + i) * VIEWPORT_SIDE + 19] == 0) {
                queueStrip(px - 12, my - 1, px - 10, py + 12);
                break;
            }
        }
    }
    if (directionIn(d, 7, 0, 1)) {
        // The same search along the row 11 cells up; direction 7 makes both this one and the one
        // above.
        for (int i = 0; i < 23; i++) {
            int mx = px - 11 + i;
            if (cellInMap(mx, py - 11, w, h) && v.attributes[9 * VIEWPORT_SIDE + 19 + i] == 0) {
                queueStrip(mx - 1, py - 12, px + 12, py - 10);
                break;
            }
        }
    }
    if (v.stripCount < 2 && directionIn(d, 1, 2, 3)) {
        // Column 41 is the player's column 30 plus 11.
        for (int i = 0; i < 23; i++) {
            int my = py - 11 + i;
            if (cellInMap(px + 11, my, w, h) && v.attributes[(9 + i) * VIEWPORT_SIDE + 41] == 0) {
                queueStrip(px + 11, my - 1, px + 13, py + 12);
                break;
            }
        }
    }
    if (v.stripCount < 2 && directionIn(d, 3, 4, 5)) {
        // Row 31 is the player's row 20 plus 11.
        for (int i = 0; i < 23; i++) {
            int mx = px - 11 + i;
            if (cellInMap(mx, py + 11, w, h) && v.attributes[31 * VIEWPORT_SIDE + 19 + i] == 0) {
                queueStrip(mx - 1, py + 11, px + 12, py + 13);
                break;
            }
        }
    }
    return v.stripCount > 0;
}
