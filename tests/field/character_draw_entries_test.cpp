// The field characters' draw entries go into the map's depth lists: a
// character and what hangs on it are drawn in depth order with the map's
// objects, and the frame's record goes with the lists.
#include "base/action.h"
#include "field/character_draw_entries.h"
#include "field/map_draw_lists.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/sprmgr.h"
#include "map_scene.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CharacterDrawEntriesTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(loadMapSceneGraphics());
        InitActionList();
        clearDisplayQueue();
        clearMapDrawLists();
        WalkState.cameraX = WalkState.cameraY = 0;
    }
    void TearDown() override
    {
        EndActionList();
        ClientTest::TearDown();
    }
    // An Action showing graphic number on cell (cx, cy).
    static Action* standing(int number, int cx, int cy)
    {
        Action* a = GetAction(2, 0);
        EXPECT_NE(a, nullptr);
        a->graphic = msIndex(number);
        a->movePos[0] = 64.0f * (float)cx;
        a->movePos[1] = 64.0f * (float)cy;
        return a;
    }
    // Screen x of every sprite queued on the map's layer, in queue order
    // (the first queued is drawn on top), without the graphics' offsets.
    static std::vector<int> queuedXs()
    {
        std::vector<int> xs;
        for (int i = 0; i < DisplayQueue.count; ++i) {
            if (DisplayQueue.keys[i].layer != MAP_DRAW_LAYER)
                continue;
            const DisplayEntry& e = DisplayQueue.entries[i];
            short ox = 0, oy = 0;
            getGraphicOffset(e.graphic, &ox, &oy);
            xs.push_back(e.x - ox);
        }
        return xs;
    }
};

TEST_F(CharacterDrawEntriesTest, CharactersAndTheirAttachmentsAreDrawnInDepthOrderWithTheObjects)
{
    // Character a on (3, 3) with a mount behind and a mark in front; an
    // object on (2, 4) behind a (same diagonal, smaller depth); character b
    // on (5, 1), nearer than both; the own character c with priority on a's
    // point goes before a.
    Action* a = standing(MS_CHARACTER, 3, 3);
    Action* mount = standing(MS_SHADOW, 3, 3);
    Action* mark = standing(MS_MARK, 3, 3);
    Action* b = standing(MS_CHARACTER_2, 5, 1);
    Action* c = standing(MS_CHARACTER_2, 3, 3);
    int ea = putCharacterDrawEntry(a, 100, 200, a->movePos[1], 0);
    ASSERT_GE(ea, 0);
    EXPECT_GE(attachDrawEntry(ea, 0, mount, 101, 201), 0);
    EXPECT_GE(attachDrawEntry(ea, 1, mark, 102, 202), 0);
    EXPECT_GE(putCharacterDrawEntry(b, 300, 150, b->movePos[1], 0), 0);
    EXPECT_GE(putCharacterDrawEntry(c, 400, 200, c->movePos[1], 1), 0);
    putMapObject(msIndex(MS_OBJECT_1X1), 128.0f, 256.0f, 50, 260, nullptr);

    ASSERT_EQ(MapDrawLists.characterCount, 3);
    EXPECT_EQ(MapDrawLists.characters[0].worldX, 192.0f) << "the Action's world position";
    EXPECT_EQ(MapDrawLists.characters[0].worldY, 192.0f);
    EXPECT_EQ(MapDrawLists.characters[2].priority, 1);
    EXPECT_EQ(MapDrawLists.poolCount, 2);

    mergeMapDrawLists();
    emitMapDrawEntries();
    // Far to near: the object, the own character (priority at a's point),
    // then a with its mark over it and its mount beneath, then b.
    EXPECT_EQ(queuedXs(), (std::vector<int>{50, 400, 102, 100, 101, 300}));
}

TEST_F(CharacterDrawEntriesTest, TheRecordGoesWithTheMapListsAndAFullMapListStillRecords)
{
    Action* a = standing(MS_CHARACTER, 1, 1);
    for (int i = 0; i < MAP_CHARACTER_LIST_SIZE; ++i)
        ASSERT_GE(putCharacterDrawEntry(a, 0, 0, a->movePos[1], 0), 0);
    ASSERT_EQ(MapDrawLists.characterCount, MAP_CHARACTER_LIST_SIZE);
    // The map list is full: the entry is still recorded, its attachment
    // too, but nothing is hung on a map entry that does not exist.
    int e = putCharacterDrawEntry(a, 5, 5, a->movePos[1], 0);
    ASSERT_GE(e, 0);
    EXPECT_EQ(CharacterDrawEntries.entries[e].mapEntry, -1);
    EXPECT_GE(attachDrawEntry(e, 1, a, 6, 6), 0);
    EXPECT_EQ(MapDrawLists.poolCount, 0);

    clearMapDrawLists();
    EXPECT_EQ(CharacterDrawEntries.count, 0) << "a new frame starts both";
    e = putCharacterDrawEntry(a, 5, 5, a->movePos[1], 0);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(CharacterDrawEntries.entries[e].mapEntry, 0);
}

}  // namespace
