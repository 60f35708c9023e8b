// The viewport, its pass grid and the path planner, on text fixtures.
#include "field/map_files.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "field/pass_grid.h"
#include "field/path_planner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A fake graphic index: numbers 1000 + 10 k + h have hit kind h and a
// footprint of (k, k) cells; 60-79 have kind (n - 60) % 3.
int fakeGraphics(int number, int* hitKind, int* east, int* north)
{
    if (number >= 60 && number <= 79) {
        *hitKind = (number - 60) % 3;
        *east = *north = 1;
        return 1;
    }
    if (number >= 1000 && number < 2000) {
        *hitKind = number % 10;
        *east = *north = (number / 10) % 100;
        return 1;
    }
    if (number >= 220000) {   // a remapped number: kind 0 with no footprint
        *hitKind = 0;
        *east = *north = 0;
        return 1;
    }
    return 0;
}

// Fills the viewport from rows of a grid: '.' floor (ground 1201, hit kind 1:
// no rule), '#' and 'X' walls (ground 5), 'K' kept free (ground 4). The
// whole grid is the map; the viewport is loaded for the player cell.
void loadGrid(const std::vector<std::string>& rows, int px, int py)
{
    CurrentMap = {0, 1, (int)rows[0].size(), (int)rows.size(), 0, 0};
    WalkState.playerX = px;
    WalkState.playerY = py;
    updateViewport();
    MapViewportData& v = MapViewport;
    for (int y = v.y0; y < v.y1; y++) {
        for (int x = v.x0; x < v.x1; x++) {
            int i = (y - v.y0) * v.width + (x - v.x0);
            char c = rows[(size_t)y][(size_t)x];
            v.ground[i] = (c == '#' || c == 'X') ? 5 : c == 'K' ? 4 : 1201;
            v.objects[i] = 0;
            v.attributes[i] = 0xC000;
        }
    }
    buildPassGrid(v.x0, v.y0, v.x1, v.y1, v.ground, v.objects, v.attributes, v.pass);
}

class Field : public ::testing::Test {
protected:
    void SetUp() override
    {
        PassGraphicLookup = fakeGraphics;
        memset(&MapViewport, 0, sizeof MapViewport);
        WalkPlan = {};
        WalkPlan.facing = -1;
    }
    void TearDown() override { PassGraphicLookup = lookupGraphicForPass; }
};

TEST(Directions, SectorsCentredOnTheirDeltas)
{
    struct Case {
        float dx, dy;
        int dir;
    };
    const Case cases[] = {
        {0, -1, 0}, {1, -1, 1}, {1, 0, 2}, {1, 1, 3}, {0, 1, 4}, {-1, 1, 5}, {-1, 0, 6}, {-1, -1, 7},
        {100, -41, 2},   // 22.3 degrees above +x: still east
        {100, -42, 1},   // 22.8 degrees: north-east
        {100, 41, 2},  {100, 42, 3}, {-41, -100, 0}, {-42, -100, 7}, {0, 0, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(directionFromVector(c.dx, c.dy), c.dir) << c.dx << "," << c.dy;
    EXPECT_EQ(directionBetween(5, 5, 2, 8), 5);
}

TEST_F(Field, ViewportIsClippedAndNotCentred)
{
    CurrentMap = {0, 1, 100, 100, 0, 0};
    WalkState.playerX = 5;
    WalkState.playerY = 5;
    updateViewport();
    EXPECT_EQ(MapViewport.x0, 0);
    EXPECT_EQ(MapViewport.x1, 26);
    EXPECT_EQ(MapViewport.y0, 0);
    EXPECT_EQ(MapViewport.y1, 36);
    EXPECT_EQ(MapViewport.width, 26);
    EXPECT_EQ(MapViewport.height, 36);
    EXPECT_EQ(findMissingEdges(2), 0) << "only a full viewport is searched";
    WalkState.playerX = 50;
    WalkState.playerY = 50;
    updateViewport();
    EXPECT_EQ(MapViewport.x0, 20);
    EXPECT_EQ(MapViewport.x1, 71);
    EXPECT_EQ(MapViewport.y0, 30);
    EXPECT_EQ(MapViewport.y1, 81);
}

// Builds a 3 by 3 (or given) viewport from layer values and returns its grid.
std::vector<int> gridOf(int width, int height, const std::vector<int>& ground, const std::vector<int>& objects,
                        const std::vector<int>& attrs)
{
    MapViewportData& v = MapViewport;
    for (int i = 0; i < width * height; i++) {
        v.ground[i] = (uint16_t)ground[(size_t)i];
        v.objects[i] = (uint16_t)objects[(size_t)i];
        v.attributes[i] = (uint16_t)attrs[(size_t)i];
    }
    buildPassGrid(0, 0, width, height, v.ground, v.objects, v.attributes, v.pass);
    return std::vector<int>(v.pass, v.pass + width * height);
}

TEST_F(Field, PassGridRulesOfEachLayer)
{
    struct Case {
        const char* what;
        int ground, object, attr;
        int pass;
    };
    const Case cases[] = {
        {"ground kind 0", 1000, 0, 0, 1},   {"ground kind 1", 1001, 0, 0, 0},
        {"ground kind 2", 1002, 0, 0, 2},   {"ground 60-79 kind 0", 60, 0, 0, 1},
        {"ground 62 kind 2", 62, 0, 0, 2},  {"ground 0 received", 0, 7, 0x4000, 1},
        {"ground 0 not received", 0, 7, 0, 0}, {"ground 2", 2, 0, 0, 1},
        {"ground 10", 10, 0, 0, 1},         {"ground 4", 4, 0, 0, 2},
        {"ground 11", 11, 0, 0, 0},         {"ground 80", 80, 0, 0, 0},
        {"ground 4 under object 5", 4, 5, 0, 2},   {"object 9", 1, 9, 0, 1},
        {"object 4 over wall", 5, 4, 0, 2}, {"object 61 kind 1", 1, 61, 0, 0},
        {"raw zeros", 0, 0, 0, 1},          {"raw zeros under ground 4", 0, 0, 0, 1},
        {"attribute kind 1 over 2", 4, 0, 0x0101, 1}, {"attribute 0x101 low byte 1", 1, 0, 0xC001, 1},
        {"attribute 0x102", 1, 0, 0x0102, 0},
        {"remapped 20000 to the 220000 range", 20000, 0, 0, 1},
    };
    for (const Case& c : cases) {
        std::vector<int> g = gridOf(1, 1, {c.ground}, {c.object}, {c.attr});
        EXPECT_EQ(g[0], c.pass) << c.what;
    }
}

TEST_F(Field, FootprintsReachBackIntoFinishedRows)
{
    // 4 by 3 of floor with a wall at (3, 0). An object of hit kind 2 and
    // footprint 3 by 3 at (1, 1) sets 2 on (1..3, 0..1), the wall included, and
    // is cut at row 0; one of kind 0 and footprint 2 by 2 at (2, 2) marks
    // (2..3, 1..2) after row 1 is done, leaving its 2s alone.
    std::vector<int> ground(12, 1201), objects(12, 0), attrs(12, 0);
    ground[3] = 5;
    objects[1 + 4 * 1] = 1032;
    objects[2 + 4 * 2] = 1020;
    std::vector<int> g = gridOf(4, 3, ground, objects, attrs);
    const std::vector<int> expected = {
        0, 2, 2, 2,
        0, 2, 2, 2,
        0, 0, 1, 1,
    };
    EXPECT_EQ(g, expected);

    // A kind-0 footprint over free floor turns the earlier row's cells to 1.
    std::vector<int> objects2(12, 0);
    objects2[1 + 4 * 2] = 1020;   // 2 x 2 at (1, 2): (1..2, 1..2)
    g = gridOf(4, 3, ground, objects2, attrs);
    const std::vector<int> expected2 = {
        0, 0, 0, 1,
        0, 1, 1, 0,
        0, 1, 1, 0,
    };
    EXPECT_EQ(g, expected2);
}

TEST_F(Field, ModeOneBlocksOnlyBit0x100)
{
    CurrentMap.mode = 1;
    MapViewport.attributes[0] = 0x100;
    MapViewport.attributes[1] = 0x001;
    MapViewport.ground[2] = 5;
    rebuildPassGrid(0, 0, 3, 1, MapViewport.ground, MapViewport.objects, MapViewport.attributes, MapViewport.pass);
    EXPECT_EQ(MapViewport.pass[0], 1);
    EXPECT_EQ(MapViewport.pass[1], 0);
    EXPECT_EQ(MapViewport.pass[2], 0);
    CurrentMap.mode = 0;
}

struct PlanCase {
    const char* what;
    std::vector<std::string> grid;   // 'P' player, 'T' target, '#' wall
    std::vector<int> steps;          // direction, x, y for each step
    int facing;
};

void findCell(const std::vector<std::string>& grid, char c, int* x, int* y)
{
    for (size_t row = 0; row < grid.size(); row++) {
        size_t col = grid[row].find(c);
        if (col != std::string::npos) {
            *x = (int)col;
            *y = (int)row;
            return;
        }
    }
    *x = *y = -1;
}

TEST_F(Field, PlannerFixtures)
{
    const PlanCase cases[] = {
        {"wall between player and target east",
         {"....#...", "....#...", ".P..#.T.", "....#...", "....#..."},
         {2, 2, 2, 2, 3, 2}, 2},
        {"blocked target next to the player", {"....", ".PX.", "...."}, {}, -1},
        {"diagonal with both sides free", {"....", ".P..", "..T."}, {3, 2, 2}, -1},
        {"diagonal with the east side blocked goes south then east", {"....", ".P#.", "..T."}, {4, 1, 2, 2, 2, 2}, -1},
        {"diagonal with the south side blocked goes east then south", {"....", ".P..", ".#T."}, {2, 2, 1, 4, 2, 2}, -1},
        {"straight east", {"P...T"}, {2, 1, 0, 2, 2, 0, 2, 3, 0, 2, 4, 0}, -1},
        {"south then east after a corner slide merge into a diagonal", {".....", ".P...", ".#.T."},
         {2, 2, 1, 3, 3, 2}, -1},
        {"the merge is refused where its corner is blocked", {".....", ".P.#.", ".#.T."},
         {2, 2, 1, 4, 2, 2, 2, 3, 2}, -1},
        {"stuck at a wall: the y run, then facing the target",
         {"......", ".P..##", "....#T"},
         {2, 2, 1, 2, 3, 1, 4, 3, 2}, 2},
    };
    for (const PlanCase& c : cases) {
        int px = 0, py = 0, tx = 0, ty = 0;
        findCell(c.grid, 'P', &px, &py);
        findCell(c.grid, 'T', &tx, &ty);
        if (tx < 0)
            findCell(c.grid, 'X', &tx, &ty);
        loadGrid(c.grid, px, py);
        WalkState.walkTargetX = tx;
        WalkState.walkTargetY = ty;
        WalkPlan.count = 0;
        planPath();
        std::vector<int> got;
        for (int i = 0; i < WalkPlan.count; i++) {
            got.push_back(WalkPlan.steps[i].direction);
            got.push_back(WalkPlan.steps[i].x);
            got.push_back(WalkPlan.steps[i].y);
        }
        EXPECT_EQ(got, c.steps) << c.what;
        EXPECT_EQ(WalkPlan.facing, c.facing) << c.what;
    }
}

// A whole 51 by 51 viewport at (0, 0) whose free cells are a staircase
// corridor from (0, 0): (k, k) and (k + 1, k) for k below stairs, each unit a
// corner slide of two entries that never merge; then, with stairs below 50,
// the row of the last stair to the east edge and the east edge's column down
// to the south edge. Every other cell is blocked.
void loadStaircase(int stairs)
{
    MapViewportData& v = MapViewport;
    v.x0 = v.y0 = 0;
    v.x1 = v.y1 = v.width = v.height = VIEWPORT_SIDE;
    for (int y = 0; y < VIEWPORT_SIDE; y++) {
        for (int x = 0; x < VIEWPORT_SIDE; x++) {
            bool stair = y < stairs && (x == y || x == y + 1);
            bool run = stairs < VIEWPORT_SIDE - 1 &&
                       ((y == stairs && x >= stairs) || (x == VIEWPORT_SIDE - 1 && y >= stairs));
            v.pass[y * VIEWPORT_SIDE + x] = (stair || run || (x == stairs && y == stairs)) ? PASS_FREE : PASS_BLOCKED;
        }
    }
    WalkState.playerX = 0;
    WalkState.playerY = 0;
}

TEST_F(Field, TheQueueHoldsAHundredSteps)
{
    struct Case {
        const char* what;
        int stairs, tx, ty;
        int count, facing;
        int lastX, lastY;
    };
    const Case cases[] = {
        // 50 units of two entries reach the target with the 100th entry.
        {"the hundredth greedy entry reaches the target", 50, 50, 50, 100, -1, 50, 50},
        // The same staircase with the target beyond the viewport: the greedy
        // phase is still walking when the queue is full.
        {"a full queue in the greedy phase drops the plan", 50, 60, 60, 0, -1, 0, 0},
        // 40 stair entries, east along row 20 until the target lies south,
        // then the straight runs to the south-east corner fill the queue.
        {"straight runs fill the queue: plan kept, facing from the cell reached", 20, 60, 60, 100, 3, 50, 50},
    };
    for (const Case& c : cases) {
        loadStaircase(c.stairs);
        WalkState.walkTargetX = c.tx;
        WalkState.walkTargetY = c.ty;
        WalkPlan.count = 7;
        planPath();
        EXPECT_EQ(WalkPlan.count, c.count) << c.what;
        EXPECT_EQ(WalkPlan.facing, c.facing) << c.what;
        if (c.count == 0 || WalkPlan.count != c.count)
            continue;
        int x = 0, y = 0;
        for (int i = 0; i < WalkPlan.count; i++) {
            const WalkStep& st = WalkPlan.steps[i];
            ASSERT_EQ(st.direction & 1, 0) << c.what << ": step " << i << " is orthogonal";
            ASSERT_EQ(st.x, x + DirDeltaX[st.direction]) << c.what << ": step " << i;
            ASSERT_EQ(st.y, y + DirDeltaY[st.direction]) << c.what << ": step " << i;
            ASSERT_EQ(isViewportCellBlocked(st.x, st.y), 0) << c.what << ": step " << i;
            x = st.x;
            y = st.y;
        }
        EXPECT_EQ(x, c.lastX) << c.what;
        EXPECT_EQ(y, c.lastY) << c.what;
    }
}

TEST_F(Field, StandingOnTheTargetLeavesTheQueue)
{
    loadGrid({"...", ".P.", "..."}, 1, 1);
    WalkPlan.count = 3;
    WalkState.walkTargetX = 1;
    WalkState.walkTargetY = 1;
    planPath();
    EXPECT_EQ(WalkPlan.count, 3);
}

TEST_F(Field, PlansNeverLeaveTheViewport)
{
    // 60 cells wide: a target 25 cells east lies outside the 20 cells the
    // viewport holds east of the player.
    loadGrid({std::string(60, '.'), std::string(60, '.'), std::string(60, '.')}, 30, 1);
    WalkState.walkTargetX = 55;
    WalkState.walkTargetY = 1;
    planPath();
    ASSERT_EQ(WalkPlan.count, 20);
    EXPECT_EQ(WalkPlan.steps[19].x, 50);
    EXPECT_EQ(WalkPlan.facing, 2);
}

TEST_F(Field, MissingEdgeStripsPerWalkingDirection)
{
    CurrentMap = {0, 1, 200, 200, 0, 0};
    WalkState.playerX = 100;
    WalkState.playerY = 100;
    updateViewport();
    auto fill = [](uint16_t v) {
        for (uint16_t& a : MapViewport.attributes)
            a = v;
    };
    auto at = [](int x, int y) -> uint16_t& {
        return MapViewport.attributes[(y - MapViewport.y0) * MapViewport.width + (x - MapViewport.x0)];
    };
    fill(0xC000);
    EXPECT_EQ(findMissingEdges(2), 0);
    EXPECT_EQ(MapViewport.stripCount, 0);

    at(111, 95) = 0;   // east line, i = 16
    EXPECT_EQ(findMissingEdges(2), 1);
    ASSERT_EQ(MapViewport.stripCount, 1);
    const MapStrip& s = MapViewport.strips[0];
    EXPECT_EQ(s.x1, 111);
    EXPECT_EQ(s.x2, 113);
    EXPECT_EQ(s.y1, 94);
    EXPECT_EQ(s.y2, 112);
    EXPECT_EQ(findMissingEdges(6), 0) << "the west side is whole";

    at(95, 89) = 0;    // north line, i = 6
    EXPECT_EQ(findMissingEdges(1), 1);
    ASSERT_EQ(MapViewport.stripCount, 2);
    EXPECT_EQ(MapViewport.strips[0].x1, 94);
    EXPECT_EQ(MapViewport.strips[0].y1, 88);
    EXPECT_EQ(MapViewport.strips[0].x2, 112);
    EXPECT_EQ(MapViewport.strips[0].y2, 90);
    EXPECT_EQ(MapViewport.strips[1].x1, 111);

    // Two strips end the search before the south side.
    at(89, 100) = 0;   // west
    at(100, 111) = 0;  // south
    EXPECT_EQ(findMissingEdges(7), 1);
    EXPECT_EQ(MapViewport.stripCount, 2);
    EXPECT_EQ(MapViewport.strips[0].x1, 88);
    EXPECT_EQ(MapViewport.strips[0].y1, 99);
    EXPECT_EQ(findMissingEdges(4), 1);
    ASSERT_EQ(MapViewport.stripCount, 1);
    EXPECT_EQ(MapViewport.strips[0].x1, 99);
    EXPECT_EQ(MapViewport.strips[0].y1, 111);
    EXPECT_EQ(MapViewport.strips[0].y2, 113);
}

}   // namespace
