// The map renderer on the captured display queue: transforms, the tile
// remap, ground layers and culling, the traversal order, markers, the depth
// order of characters and objects with their chains, and the cut-map path.
#include "base/action.h"
#include "base/stand_in_calls.h"
#include "field/auto_map.h"
#include "field/cut_objects.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/sprmgr.h"
#include "map_scene.h"
#include "sound/bgm.h"
#include "sound/env_sound.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// One entry of the display queue joined with its sort key, so a test can compare layer, picture
// and position in a single value.
struct Queued {
    int layer;
    int graphic;   // graphic index
    int x, y;
    int kind;
};

// The layer lies in keys[i] and the rest in entries[i], so this works only while both arrays are
// in the same index order. A negative layer takes the whole queue. The result keeps queue order,
// which the traversal and depth tests rely on.
std::vector<Queued> queued(int layer = -1)
{
    std::vector<Queued> out;
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        int l = DisplayQueue.keys[i].layer;
        if (layer < 0 || l == layer)
            out.push_back({l, e.graphic, e.x, e.y, e.kind});
    }
    return out;
}

// Turns the graphic indexes of one layer back into graphic numbers, so that expectations can be
// written with the MS_ constants while keeping queue order.
std::vector<int> numbersOn(int layer)
{
    std::vector<int> out;
    for (const Queued& q : queued(layer))
        out.push_back(getGraphicNo(q.graphic));
    return out;
}

class MapRenderer : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(loadMapSceneGraphics());
        clearDisplayQueue();
        clearMapDrawLists();
        resetMapRenderer();
    }
    // Queue and lists are emptied before the frame, so the counts a test reads afterwards belong
    // to this call alone. Camera, viewport and cut-cell Actions are left as they are, and several
    // tests render twice to see what carries over.
    int render(int withMarkers = 1)
    {
        clearDisplayQueue();
        clearMapDrawLists();
        return renderMap(withMarkers);
    }
    // Offset of a graphic as the queue adds it.
    static void offsetOf(int number, int* x, int* y)
    {
        // getGraphicOffset writes shorts, hence the two locals that are widened into the caller's
        // ints.
        short ox = 0, oy = 0;
        getGraphicOffset(msIndex(number), &ox, &oy);
        *x = ox;
        *y = oy;
    }
};

// With the camera's world point at screen (320, 240), half of dx + dy goes across and three
// eighths of dy - dx goes down. A cell is 64 world units, so one cell east gives 320 + 32 and 240
// - 24.
TEST_F(MapRenderer, TransformsOriginAndRemap)
{
    WalkState.cameraX = 640;
    WalkState.cameraY = 128;
    float sx = 0, sy = 0, wx = 0, wy = 0;
    worldToScreen(704, 128, &sx, &sy);
    EXPECT_FLOAT_EQ(sx, 352) << "one cell east: 32 right";
    EXPECT_FLOAT_EQ(sy, 216) << "and 24 up";
    worldToScreen(640, 192, &sx, &sy);
    EXPECT_FLOAT_EQ(sx, 352) << "one cell south: 32 right";
    EXPECT_FLOAT_EQ(sy, 264) << "and 24 down";
    // The two transforms must undo each other. The point is an arbitrary one off the cell grid, so
    // the comparison allows for float rounding.
    screenToWorld(123, 321, &wx, &wy);
    worldToScreen(wx, wy, &sx, &sy);
    EXPECT_NEAR(sx, 123, 1e-3);
    EXPECT_NEAR(sy, 321, 1e-3);

    // World (0, 0) lies at -33.5 across: + 0.5 and truncated toward zero.
    WalkState.cameraX = WalkState.cameraY = 354;
    // Both axes contribute -354, so the point is at 320 - 354 = -34 before the half is added.
    // Truncation then gives -33, where rounding down would give -34 again.
    computeMapOrigin();
    EXPECT_EQ(MapOrigin.x, -33);
    EXPECT_EQ(MapOrigin.y, 240);
    // The save copies origin and camera into the prev fields. With camera x then at 0, the new
    // origin is 320 - 354 / 2 = 143, so the old -33 can only come from the saved copy.
    saveMapOrigin();
    WalkState.cameraX = 0;
    computeMapOrigin();
    EXPECT_EQ(MapOrigin.prevX, -33) << "the previous frame's origin stays until the next save";
    EXPECT_EQ(MapOrigin.prevCameraX, 354);
    EXPECT_NE(MapOrigin.x, MapOrigin.prevX);

    // The pairs sit on the edges of the remapped range: 20000 to 65535 gain 200000, while 19999,
    // 65536 and negative values come back unchanged.
    struct {
        int value, expected;
    } remap[] = {{0, 0}, {1200, 1200}, {19999, 19999}, {20000, 220000}, {65535, 265535}, {65536, 65536}, {-3, -3}};
    for (const auto& r : remap)
        EXPECT_EQ(remapTileId(r.value), r.expected) << r.value;
    // The entry is spoiled on purpose, so getting 1200 back and not 7 proves that the reset
    // refills the table. The origin was 143 before the reset, so its 0 is a real change as well.
    TileRemap[1200] = 7;
    resetMapRenderer();
    EXPECT_EQ(remapTileId(1200), 1200) << "the field reset rebuilds the table";
    EXPECT_EQ(MapOrigin.x, 0);
}

TEST_F(MapRenderer, GroundLayersRemapAndCulling)
{
    // The values 4999 and 5010 lie on either side of 5003, which alone goes to layer 1. The value
    // 20000 must come out as the graphic numbered by the remap, and the row runs along x at y = 0.
    ASSERT_TRUE(useMapScene("size 5 1\nid 0 3\n"
                            "legend ground u 5003\nlegend ground a 4999\nlegend ground b 5010\n"
                            "legend ground r 20000\nlegend ground . 1200\n"
                            "ground\nuabr.\n",
                            0, 0, 0));
    ASSERT_EQ(render(), 0);
    int ox = 0, oy = 0;
    // One offset, read from MS_GROUND, serves all five cells, so the position checks hold only
    // while the five ground graphics share the same offset.
    offsetOf(MS_GROUND, &ox, &oy);
    std::vector<Queued> q = queued();
    ASSERT_EQ(q.size(), 5u);
    // In a single row each cell has its own y - x, from 0 down to -4, and the traversal starts at
    // the largest. Queue index and cell x are therefore the same number here.
    const int numbers[5] = {MS_GROUND_UNDER, MS_GROUND_4999, MS_GROUND_5010, MS_GROUND_HIGH, MS_GROUND};
    const int layers[5] = {1, 5, 5, 5, 5};
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(q[x].graphic, msIndex(numbers[x])) << x;
        EXPECT_EQ(q[x].layer, layers[x]) << x;
        EXPECT_EQ(q[x].x, 320 + 32 * x + ox) << x;
        EXPECT_EQ(q[x].y, 240 - 24 * x + oy) << x;
    }

    // Cell 0 at screen x -33 is left out, cell 1 at -1 is queued; then
    // cell 0 at y 504 is left out, cell 1 at 480 is queued.
    const std::vector<int> fromCell1 = {MS_GROUND_4999, MS_GROUND_5010, MS_GROUND_HIGH, MS_GROUND};
    WalkState.cameraX = WalkState.cameraY = 354;
    ASSERT_EQ(render(), 0);
    EXPECT_EQ(MapOrigin.x, -33);
    // Cell 0 is the only cell on layer 1, so an empty layer 1 is the proof that it was culled.
    EXPECT_EQ(numbersOn(1), std::vector<int>{});
    EXPECT_EQ(numbersOn(5), fromCell1);
    // Here dx is -320 and dy is 384: 320 + 64 / 2 = 352 across, well on the screen, and 240 + 704
    // * 3 / 8 = 504 down. Only the lower limit can drop cell 0.
    WalkState.cameraX = 320;
    WalkState.cameraY = -384;
    ASSERT_EQ(render(), 0);
    EXPECT_EQ(MapOrigin.y, 504);
    EXPECT_EQ(numbersOn(1), std::vector<int>{});
    EXPECT_EQ(numbersOn(5), fromCell1);
}

// Each ground number encodes its cell, so the queue order can be read back as cells. Rows go from
// the largest y - x to the smallest: (0,1), then (1,1) and (0,0), then (2,1) and (1,0), then
// (2,0). Within a row the cell with the larger x + y comes first.
TEST_F(MapRenderer, TraversalRunsBottomRowFirstRightToLeft)
{
    ASSERT_TRUE(useMapScene("size 3 2\nid 0 4\n"
                            "legend ground a 1100\nlegend ground b 1110\nlegend ground c 1120\n"
                            "legend ground d 1101\nlegend ground e 1111\nlegend ground f 1121\n"
                            "ground\nabc\ndef\n",
                            0, 1, 1));
    ASSERT_EQ(render(), 0);
    // Cells as 10 x + y: rows of constant y - x from the bottom of the screen.
    std::vector<int> cells;
    for (int n : numbersOn(5))
        cells.push_back(n - MS_GROUND_CELL);
    EXPECT_EQ(cells, (std::vector<int>{1, 11, 0, 21, 10, 20}));
}

TEST_F(MapRenderer, MarkersOnlyWithMarkersAndAnchorsNeverDrawn)
{
    // The ground holds a music marker at x = 0. The object row holds an ambient marker, an anchor
    // and a plain object at x = 1, 2 and 3, so each effect can be traced to one cell.
    ASSERT_TRUE(useMapScene("size 4 1\nid 0 5\n"
                            "legend ground m 205\nlegend ground . 1200\n"
                            "legend objects s 251\nlegend objects n 1\nlegend objects o 3000\n"
                            "ground\nm...\nobjects\n.sno\n",
                            0, 0, 0));
    ASSERT_EQ(render(1), 0);
    EXPECT_EQ(MapMusicMarkerSeen, 1);
    EXPECT_EQ(bgmChangePending, 1);
    EXPECT_EQ(EnvVoices[251 - ENV_SOUND_FIRST].contributions, 1) << "the ambient marker is a source";
    EXPECT_EQ(MapDrawLists.characterCount, 1) << "the anchor orders the objects";
    EXPECT_EQ(numbersOn(10), (std::vector<int>{MS_OBJECT_1X1})) << "but is never drawn";

    // The pending flag is cleared by hand so that a second request would show. The ambient
    // contribution is left at 1 on purpose: a frame without markers must not raise it to 2.
    bgmChangePending = 0;
    resetStandInCalls();
    ASSERT_EQ(render(0), 0);
    EXPECT_EQ(MapMusicMarkerSeen, 0);
    EXPECT_EQ(bgmChangePending, 0);
    EXPECT_EQ(EnvVoices[251 - ENV_SOUND_FIRST].contributions, 1) << "no new source without markers";
    EXPECT_EQ(MapDrawLists.characterCount, 0);
    EXPECT_EQ(numbersOn(10), (std::vector<int>{MS_OBJECT_1X1}));
}

TEST_F(MapRenderer, ObjectsCulledBySpriteAndSortedIntoLists)
{
    // Cells (0, 0) and (0, 1) lie left of the screen; the wide object's
    // sprite reaches in, the plain 1 x 1 object's does not.
    ASSERT_TRUE(useMapScene("size 3 3\nid 0 6\n"
                            "legend objects w 3004\nlegend objects o 3000\nlegend objects c 3003\n"
                            "objects\nw..\no..\n..c\n",
                            0, 1, 1));
    // The origin becomes 320 - 380 + 0.5, truncated to -59. The plain object at (0, 1) then stands
    // at -59 + 32 = -27, and the class 3 object at (2, 2) at -59 + 128 = 69, inside the screen.
    WalkState.cameraX = WalkState.cameraY = 380;
    ASSERT_EQ(render(), 0);
    ASSERT_EQ(MapOrigin.x, -59);
    EXPECT_EQ(MapDrawLists.objectCount, 1);
    EXPECT_EQ(getGraphicNo(MapDrawLists.objects[0].graphic), MS_OBJECT_WIDE);
    EXPECT_EQ(MapDrawLists.overlayCount, 1) << "draw class 3 goes to the overlays";
    EXPECT_EQ(numbersOn(10), (std::vector<int>{MS_OBJECT_WIDE, MS_OBJECT_CLASS3})) << "overlays come last";
}

// Hand-made entries: the entry point of the field characters.
class MapDepthOrder : public MapRenderer {
protected:
    void SetUp() override
    {
        MapRenderer::SetUp();
        WalkState.cameraX = WalkState.cameraY = 0;
    }
    // Takes cells and converts them to world units, 64 to a cell. It returns the insertion index,
    // or -1 when the list is full. Tests that order characters only among themselves leave the
    // screen position at 0, since it plays no part there.
    static int character(int number, int cx, int cy, int priority, int sx = 0, int sy = 0)
    {
        return putMapCharacterEntry(msIndex(number), 64.0f * (float)cx, 64.0f * (float)cy, sx, sy, priority,
                                    nullptr);
    }
    static void object(int number, int cx, int cy, int sx = 0, int sy = 0)
    {
        putMapObject(msIndex(number), 64.0f * (float)cx, 64.0f * (float)cy, sx, sy, nullptr);
    }
    // The merged list as (graphic number, insertion index) pairs.
    static std::vector<std::pair<int, int>> merged()
    {
        // The merged list holds pointers into the separate lists, so the values are copied out
        // before a test clears them. Characters, objects and overlays each count their insertion
        // index from 0, which is why the graphic number is needed beside it.
        mergeMapDrawLists();
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < MapDrawLists.mergedCount; ++i)
            out.push_back({getGraphicNo(MapDrawLists.merged[i]->graphic), MapDrawLists.merged[i]->insertionIndex});
        return out;
    }
};

// Depth is wx - wy, smaller first, and priority never overrules it: in the third case the flagged
// entry at depth 0 stays between -256 and 256. Priority only moves an entry ahead of others at its
// own point.
TEST_F(MapDepthOrder, CharactersByDepthPriorityAndInsertion)
{
    const int C = MS_CHARACTER;
    struct Case {
        const char* name;
        std::vector<std::vector<int>> entries;   // cx, cy, priority
        std::vector<int> order;                  // insertion indexes
    } cases[] = {
        {"priority first at the same point", {{2, 2, 0}, {2, 2, 1}}, {1, 0}},
        {"without flags the first added first", {{2, 2, 0}, {2, 2, 0}}, {0, 1}},
        {"smaller wx - wy first", {{5, 1, 0}, {1, 5, 0}, {3, 3, 1}}, {1, 2, 0}},
        {"Z, X, Y of equal depth", {{4, 4, 0}, {1, 1, 0}, {0, 0, 0}, {4, 4, 0}}, {0, 1, 2, 3}},
        // A priority entry, a plain one at its point added earlier, and a third
        // of equal depth elsewhere between them: no cycle, the priority entry
        // right before the first one at its point.
        {"the cycle is broken", {{4, 4, 0}, {1, 1, 0}, {4, 4, 1}}, {2, 0, 1}},
        {"two priority entries by insertion", {{3, 3, 1}, {3, 3, 1}, {3, 3, 0}}, {0, 1, 2}},
    };
    // In the cycle case, 2 goes before 0 by priority, 0 before 1 by insertion and 1 before 2 by
    // insertion. Letting entry 2 compare with the index of entry 0, the first at its point, gives
    // the one order 2, 0, 1.
    for (const Case& c : cases) {
        clearMapDrawLists();
        for (const auto& e : c.entries)
            ASSERT_GE(character(C, e[0], e[1], e[2]), 0);
        std::vector<int> order;
        for (const auto& m : merged())
            order.push_back(m.second);
        EXPECT_EQ(order, c.order) << c.name;
    }
}

// Larger footprints are decided by screen position as well as depth, so the entries here need real
// screen coordinates. For the 2x2 at (4, 4), whose y is 240, a character to its left at y 192 lets
// the object go first, but one at y 216 does not.
TEST_F(MapDepthOrder, ObjectsMergeByFootprint)
{
    // Screen positions as the traversal would give them (origin 320, 240).
    auto sxOf = [](int x, int y) { return 320 + 32 * (x + y); };
    auto syOf = [](int x, int y) { return 240 + 24 * (y - x); };
    struct Case {
        const char* name;
        int object, ox, oy;   // object graphic and cell
        int cx, cy;           // character cell
        int objectFirst;      // objectGoesFirst
        int moveY = 0;        // the character's screen y off its cell (walking)
    } cases[] = {
        {"1x1 on the same diagonal, dc > do", MS_OBJECT_1X1, 2, 4, 3, 3, 1},
        {"1x1 on the same diagonal, dc < do", MS_OBJECT_1X1, 4, 2, 3, 3, 0},
        {"1x1 at the same depth", MS_OBJECT_1X1, 2, 2, 3, 3, 0},
        {"2x2, character east and north of it", MS_OBJECT_2X2, 2, 3, 3, 2, 1},
        {"2x2, character south of it, right", MS_OBJECT_2X2, 2, 2, 3, 4, 0},
        {"2x2, character west, left and higher", MS_OBJECT_2X2, 4, 4, 3, 1, 1},
        {"2x2, character west, left and level", MS_OBJECT_2X2, 4, 4, 3, 2, 0},
        {"3x1, right of it, above its east end", MS_OBJECT_3X1, 3, 3, 6, 3, 1},
        {"3x1, right of it, level with its east end", MS_OBJECT_3X1, 3, 3, 5, 3, 0},
        {"3x1, left of it, below it", MS_OBJECT_3X1, 3, 3, 1, 4, 0},
        {"3x1, same screen x, walking above it", MS_OBJECT_3X1, 3, 3, 3, 3, 1, -10},
        {"3x1, same screen x, below it", MS_OBJECT_3X1, 3, 3, 2, 4, 0},
    };
    // Each case holds one character and one object and is checked twice: by calling
    // objectGoesFirst directly and by looking at which of the two leads the merged list.
    for (const Case& c : cases) {
        clearMapDrawLists();
        character(MS_CHARACTER, c.cx, c.cy, 0, sxOf(c.cx, c.cy), syOf(c.cx, c.cy) + c.moveY);
        object(c.object, c.ox, c.oy, sxOf(c.ox, c.oy), syOf(c.ox, c.oy));
        EXPECT_EQ(objectGoesFirst(&MapDrawLists.characters[0], &MapDrawLists.objects[0]), c.objectFirst) << c.name;
        std::vector<std::pair<int, int>> m = merged();
        ASSERT_EQ(m.size(), 2u) << c.name;
        EXPECT_EQ(m[0].first, c.objectFirst ? c.object : MS_CHARACTER) << c.name;
    }

    // A run: objects in traversal order, the characters of one point stay
    // together, leftovers of either list follow.
    clearMapDrawLists();
    character(MS_CHARACTER, 3, 1, 0, sxOf(3, 1), syOf(3, 1));     // d 2
    character(MS_CHARACTER_2, 3, 1, 1, sxOf(3, 1), syOf(3, 1));   // same point, in front
    character(MS_CHARACTER, 9, 0, 0, sxOf(9, 0), syOf(9, 0));     // d 9, after all objects
    object(MS_OBJECT_1X1, 0, 2, sxOf(0, 2), syOf(0, 2));          // d -2
    object(MS_OBJECT_1X1, 1, 2, sxOf(1, 2), syOf(1, 2));          // d -1
    object(MS_OBJECT_1X1, 5, 1, sxOf(5, 1), syOf(5, 1));          // d 4
    object(MS_OBJECT_CLASS3, 0, 0, sxOf(0, 0), syOf(0, 0));
    // Objects at depth -2 and -1 go first, in cells. The two characters at depth 2 follow with the
    // priority one leading, then the object at 4 and the character at 9. The class 3 object has
    // depth 0 but still ends the list, because overlays are added after everything else.
    std::vector<std::pair<int, int>> expected = {{MS_OBJECT_1X1, 0}, {MS_OBJECT_1X1, 1},  {MS_CHARACTER_2, 1},
                                                 {MS_CHARACTER, 0},  {MS_OBJECT_1X1, 2},  {MS_CHARACTER, 2},
                                                 {MS_OBJECT_CLASS3, 0}};
    EXPECT_EQ(merged(), expected);
}

TEST_F(MapDepthOrder, ChainsEmittedFrontEntryBackOnLayerTen)
{
    int a = character(MS_CHARACTER, 2, 2, 0, 100, 200);
    int b = character(MS_CHARACTER_2, 5, 1, 0, 300, 150);
    // The second argument picks the chain: 1 for in front of the owner, 0 for behind. The calls
    // alternate between the chains to show that each keeps its own order of attachment, 102 before
    // 103 and 101 before 104.
    attachMapDrawEntry(a, 0, msIndex(MS_SHADOW), 101, 201, nullptr);
    attachMapDrawEntry(a, 1, msIndex(MS_MARK), 102, 202, nullptr);
    attachMapDrawEntry(a, 1, msIndex(MS_MARK), 103, 203, nullptr);
    attachMapDrawEntry(a, 0, msIndex(MS_SHADOW), 104, 204, nullptr);
    // Only owners 0 and 1 exist at this point, so both -1 and 7 must be ignored. Ignoring -1
    // matters because putMapCharacterEntry returns it for a full list, and a caller may pass it
    // straight on.
    attachMapDrawEntry(-1, 0, msIndex(MS_SHADOW), 0, 0, nullptr);
    attachMapDrawEntry(7, 0, msIndex(MS_SHADOW), 0, 0, nullptr);
    EXPECT_EQ(MapDrawLists.poolCount, 4) << "no owner, no attachment";
    EXPECT_EQ(MapDrawLists.pool[0].insertionIndex, a);
    EXPECT_EQ(MapDrawLists.pool[0].worldX, 128.0f) << "it shares its owner's point";
    (void)b;
    // The merge has to run before the emit, since it settles the order in which the characters and
    // their chains are queued.
    mergeMapDrawLists();
    emitMapDrawEntries();
    std::vector<Queued> q = queued();
    // Each entry was given a different screen x, so that number alone identifies it once the
    // graphic's offset is taken off again.
    std::vector<int> xs;
    for (const Queued& e : q) {
        EXPECT_EQ(e.layer, MAP_DRAW_LAYER);
        short ox = 0, oy = 0;
        getGraphicOffset(e.graphic, &ox, &oy);
        xs.push_back(e.x - ox);
    }
    // Queued first is drawn on top: the front chain over its owner, the back
    // chain beneath, and the nearer character b after a.
    EXPECT_EQ(xs, (std::vector<int>{102, 103, 100, 101, 104, 300}));

    clearMapDrawLists();
    for (int i = 0; i < MAP_CHARACTER_LIST_SIZE; ++i)
        ASSERT_EQ(character(MS_CHARACTER, 1, 1, 0), i);
    EXPECT_EQ(character(MS_CHARACTER, 1, 1, 0), -1) << "a full list says so";
    // Three attachments more than the pool holds: the surplus is dropped without a result, and the
    // count stops at the pool size.
    for (int i = 0; i < MAP_ATTACH_POOL_SIZE + 3; ++i)
        attachMapDrawEntry(0, 1, msIndex(MS_MARK), 0, 0, nullptr);
    EXPECT_EQ(MapDrawLists.poolCount, MAP_ATTACH_POOL_SIZE);
}

class CutMap : public MapRenderer {
protected:
    // The records are filled in after clearCutTable, which would otherwise wipe them. A scene
    // value selects the record 1000 below it, so 1000, 1001 and 1002 reach records 0, 1 and 2.
    void SetUp() override
    {
        MapRenderer::SetUp();
        InitActionList();
        clearCutTable();
        // 0: ground cut-out, 1: still object, 2: animated object.
        CutRecords[0] = {MS_CUT_SHEET, 0, 330, 250, 64, 48, 32, 24};
        CutRecords[1] = {MS_CUT_SHEET, 0, 400, 260, 40, 60, 20, 50};
        CutRecords[2] = {MS_CUT_ANIMATED, 1, 0, 0, 0, 0, 5, -7};
    }
    // The rendered frames add Actions for animated cells, so the list is ended here before the
    // base fixture takes down the rest.
    void TearDown() override
    {
        EndActionList();
        MapRenderer::TearDown();
    }
};

// An animated cut object needs two frames: the first render only creates its Action, and the
// second draws through it. A still cut-out is listed in the first frame already.
TEST_F(CutMap, OffsetsSubtractedForStillAndAddedForAnimated)
{
    ASSERT_TRUE(useMapScene("size 2 1\nid 0 8\n"
                            "legend ground g 1000\nlegend objects s 1001\nlegend objects a 1002\n"
                            "ground\ngg\nobjects\nsa\n",
                            1, 0, 0));
    ASSERT_EQ(render(), 0);
    std::vector<Queued> ground = queued(5);
    ASSERT_EQ(ground.size(), 2u);
    EXPECT_EQ(ground[0].x, 320 - 32) << "the draw offset is subtracted";
    EXPECT_EQ(ground[0].y, 240 - 24);
    EXPECT_EQ(ground[0].kind, DISPLAY_SPRITE_RECT);
    // This reads the raw queue, which works because ground is queued before the objects, so entry
    // 0 is the ground of cell (0, 0).
    EXPECT_EQ(DisplayQueue.entries[0].params.srcX, 330 - 320) << "source x - 320";
    EXPECT_EQ(DisplayQueue.entries[0].params.srcY, 250 - 240);
    EXPECT_EQ(DisplayQueue.entries[0].params.srcWidth, 64);

    ASSERT_EQ(MapDrawLists.objectCount, 1) << "the animated object gets its Action first";
    EXPECT_EQ(MapDrawLists.objects[0].screenX, 320 - 20);
    EXPECT_EQ(MapDrawLists.objects[0].screenY, 240 - 50);
    EXPECT_EQ(MapDrawLists.objects[0].params.useSrcRect, 1);
    // The per-cell table is indexed by column first, x * CUT_MAP_SIDE + y, so this is cell (1, 0),
    // where the animated object stands.
    ASSERT_EQ(CutCellActions[1 * CUT_MAP_SIDE + 0].hasAction, 1);
    Action* act = CutCellActions[1 * CUT_MAP_SIDE + 0].action;
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->runPriority, 2);
    EXPECT_EQ(act->flags, 48);

    ASSERT_EQ(render(), 0);
    ASSERT_EQ(MapDrawLists.objectCount, 2);
    const MapDrawEntry& animated = MapDrawLists.objects[1];
    EXPECT_EQ(getGraphicNo(animated.graphic), MS_CUT_ANIMATED);
    EXPECT_EQ(animated.screenX, 320 + 32 + 5) << "the draw offset is added";
    EXPECT_EQ(animated.screenY, 240 - 24 - 7);
    std::vector<Queued> standing = queued(10);
    ASSERT_EQ(standing.size(), 2u);
    EXPECT_EQ(standing[0].kind, DISPLAY_SPRITE_RECT) << "a still cut-out by its source rectangle";
}

TEST_F(CutMap, CellsBeyondTheTableAndRecordsBeyondTheSlots)
{
    // Column 399 lies beyond the per-cell table: its ground is drawn, its
    // animated object gets no Action; a value past the last slot draws nothing.
    std::string row(400, '.');
    // Both columns hold the same animated object, so the table's limit is the only thing that can
    // treat them differently. Column 398 is still inside it.
    row[398] = 'a';
    row[399] = 'a';
    std::string ground(400, 'g');
    ground[397] = 'x';
    ASSERT_TRUE(useMapScene("size 400 1\nid 0 9\n"
                            "legend ground g 1000\nlegend ground x 51000\nlegend objects a 1002\n"
                            "ground\n" + ground + "\nobjects\n" + row + "\n",
                            1, 399, 0));
    ASSERT_EQ(render(), 0);
    EXPECT_EQ(CutCellActions[398 * CUT_MAP_SIDE + 0].hasAction, 1);
    int actions = 0;
    // Head and tail are end markers and not counted. SetUp started with an empty list, so whatever
    // is found between them was made by the render.
    for (Action* a = ActionListHead->next; a != ActionListTail; a = a->next)
        actions++;
    EXPECT_EQ(actions, 1) << "only the cell inside the table";
    std::vector<Queued> g = queued(5);
    int cell399 = 0, cell397 = 0;
    // The camera has not moved since the render, so this gives the origin that the queued
    // positions were computed from.
    computeMapOrigin();
    for (const Queued& e : g) {
        // With a single row each column has its own x, 32 apart, which identifies the cell. The
        // final 32 is the draw offset of record 0, subtracted for still cut-outs.
        if (e.x == MapOrigin.x + 32 * 399 - 32)
            cell399++;
        if (e.x == MapOrigin.x + 32 * 397 - 32)
            cell397++;
    }
    EXPECT_EQ(cell399, 1) << "ground is drawn beyond the table";
    EXPECT_EQ(cell397, 0) << "record 50,000 does not exist";
}

TEST_F(MapRenderer, ReloadOnlyWhenStaleAndNothingWithoutCache)
{
    ASSERT_TRUE(useMapScene("size 2 2\nid 0 10\nlegend ground . 1200\nground\n..\n..\n", 0, 0, 0));
    AutoMapRefreshRequest = 0;
    ASSERT_EQ(render(), 0);
    EXPECT_EQ(AutoMapRefreshRequest, 1) << "a reload asks for the auto-map";
    EXPECT_EQ(MapViewport.loadedForX, 0);
    EXPECT_EQ(queued(5).size(), 4u);

    // A stale viewport without its cache file: nothing this frame.
    std::remove("map/0/10.dat");
    ASSERT_EQ(render(), 0) << "still loaded for this cell";
    EXPECT_EQ(queued(5).size(), 4u);
    // Setting this flag makes the loaded viewport stale. The reload then needs the removed cache
    // file, so the render fails with an empty queue, although the same cells were drawn a moment
    // ago. The flag stays set so that the next frame tries again.
    MapRegionArrived = 1;
    EXPECT_EQ(render(), -1);
    EXPECT_EQ(DisplayQueue.count, 0);
    EXPECT_EQ(MapRegionArrived, 1) << "tried again next frame";

    // While the walk waits for strips, the reload ends the wait once none is missing.
    ASSERT_TRUE(useMapScene("size 2 2\nid 0 10\nlegend ground . 1200\nground\n..\n..\n", 0, 0, 0));
    // Building the scene again puts the cache file back. The request is cleared first so that the
    // 1 checked below must come from this render.
    AutoMapRefreshRequest = 0;
    WalkState.waitingForStrips = 1;
    ASSERT_EQ(render(), 0);
    EXPECT_EQ(WalkState.waitingForStrips, 0);
    EXPECT_EQ(AutoMapRefreshRequest, 1);
    EXPECT_EQ(MapRegionArrived, 0);
}

TEST_F(MapRenderer, GroundRedrawQueuesOnlyGround)
{
    ASSERT_TRUE(useMapScene("size 2 1\nid 0 11\nlegend ground u 5003\nlegend ground . 1200\n"
                            "legend objects o 3000\nground\nu.\nobjects\no.\n",
                            0, 0, 0));
    // This test calls drawMapGround itself and not render(), so it has to empty the queue on its
    // own.
    clearDisplayQueue();
    ASSERT_EQ(drawMapGround(), 0);
    // The value 5003 lands on layer 5 here, while a full render puts it on layer 1. The total of 2
    // shows that neither the object nor a second copy on another layer was queued.
    EXPECT_EQ(numbersOn(5), (std::vector<int>{MS_GROUND_UNDER, MS_GROUND}));
    EXPECT_EQ(DisplayQueue.count, 2);
}

} // namespace
