// The mouse hover over a hand-built display queue: what is picked, its boxes
// by layer and the hint line.
#include "base/action.h"
#include "battle/battle_units.h"
#include "core/game_mode.h"
#include "gfx/display_queue.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_tiles.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Box {
    int x1, y1, x2, y2, layer, colour, style;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b)
{
    return os << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ") layer " << b.layer << " colour "
              << b.colour << " style " << b.style;
}

int layerOf(int entry)
{
    for (int k = 0; k < DisplayQueue.count; ++k)
        if (DisplayQueue.keys[k].entry == entry)
            return DisplayQueue.keys[k].layer;
    return -1;
}

std::vector<Box> queuedBoxes()
{
    std::vector<Box> out;
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        if (e.kind != DISPLAY_BOX)
            continue;
        uint32_t g = (uint32_t)e.graphic;
        int style = (g & 0x20000000u) ? 0 : (g & 0x10000000u) ? 1 : 2;
        out.push_back({e.x >> 16, e.y >> 16, (int16_t)(e.x & 0xFFFF), (int16_t)(e.y & 0xFFFF), layerOf(i),
                       (int)(g & 0xFFFF), style});
    }
    return out;
}

void newFrame()
{
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
}

// The hover test over a queue built by hand: graphics 1000 and 1001 were
// drawn before (their tiles are uploaded), 1002 never was.
class Hover : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_EQ(allocSpriteTables(), 1);
        loaded(1000, 40, 30);
        loaded(1001, 64, 96);
        SpriteCache[1002].width = 50;
        SpriteCache[1002].height = 50;
        InitActionList();
        resetMouseState();
        newFrame();
        HintText[0] = '\0';
        HintColour = 0;
    }
    void TearDown() override
    {
        EndActionList();
        ClientTest::TearDown();
    }
    static void loaded(int index, int width, int height)
    {
        SpriteCache[index].tiles = &SurfaceTiles[0];
        SpriteCache[index].width = (short)width;
        SpriteCache[index].height = (short)height;
    }
    static void mouseAt(int x, int y)
    {
        onMouseMove(x, y);
    }
    // A field character or a combatant: anchored at (x, y), its frame
    // drawn from (x + offX, y + offY).
    Action* character(int x, int y, int offX, int offY, int layer, int flags)
    {
        Action* a = GetAction(10, 0);
        a->graphic = 1001;
        a->x = x;
        a->y = y;
        a->frameOffX = offX;
        a->frameOffY = offY;
        a->scaleX = a->scaleY = 1.0f;
        a->drawPriority = (uint8_t)layer;
        a->flags = flags;
        a->animId = 100001;
        a->level = 12;
        a->nameColour = 6;
        return a;
    }
    static void hover()
    {
        closeDisplayQueue();
        updateMouseHover();
    }
};

TEST_F(Hover, NothingUnderTheMouse)
{
    putSpriteIndex(0, 0, 100, 1000, 1, nullptr);
    putSpriteIndex(200, 200, 100, 1002, 1, nullptr);   // never drawn: not pickable
    mouseAt(210, 210);
    hover();
    EXPECT_EQ(HoverIndex, -1);
    EXPECT_EQ(MouseState.hoverLayer, HOVER_NOTHING_LAYER);
}

// From the top of the sorted queue down: a higher layer wins, and within a
// layer the entry queued first (drawn on top).
TEST_F(Hover, TheTopmostPickableSpriteWins)
{
    int low = putSpriteIndex(10, 10, 100, 1000, 1, nullptr);
    int high = putSpriteIndex(10, 10, 150, 1000, 1, nullptr);
    putSpriteIndex(10, 10, 200, 1000, 0, nullptr);   // not pickable
    mouseAt(20, 20);
    hover();
    EXPECT_EQ(HoverIndex, high);
    EXPECT_EQ(MouseState.hoverLayer, 150);
    EXPECT_TRUE(queuedBoxes().empty()) << "hit mode 1 draws no box";

    newFrame();
    int first = putSpriteIndex(10, 10, 100, 1000, 1, nullptr);
    putSpriteIndex(10, 10, 100, 1000, 1, nullptr);
    hover();
    EXPECT_EQ(HoverIndex, first);
    (void)low;
}

// Hit mode 2: a box in the blinking colour around the graphic, on a layer
// by the entry's own.
TEST_F(Hover, HoverBoxesByLayer)
{
    struct Case {
        int layer, boxLayer;
    } cases[] = {{100, 206}, {212, 218}, {225, 218}, {226, 228}};
    for (const Case& c : cases) {
        newFrame();
        putSpriteIndex(10, 10, c.layer, 1000, 2, nullptr);
        mouseAt(49, 39);
        hover();
        EXPECT_EQ(queuedBoxes(), (std::vector<Box>{{8, 8, 52, 42, c.boxLayer, HoverPulseColour, 0}})) << c.layer;
    }
    // The colour cycles over 60 frames: 250 for 45, then 15, 2, 15 for 5 each.
    std::vector<int> colours;
    for (int i = 0; i < 60; ++i) {
        MouseTakenByWindow = 1;
        updateMouseHover();
        colours.push_back(HoverPulseColour);
    }
    std::vector<int> counts(256);
    for (int c : colours)
        counts[c]++;
    EXPECT_EQ(counts[250], 45);
    EXPECT_EQ(counts[15], 10);
    EXPECT_EQ(counts[2], 5);
}

TEST_F(Hover, AWindowThatTookTheMouseSkipsTheTest)
{
    putSpriteIndex(10, 10, 100, 1000, 2, nullptr);
    mouseAt(20, 20);
    MouseTakenByWindow = 1;
    MouseState.hoverLayer = HOVER_TEXT_LAYER;
    hover();
    EXPECT_EQ(HoverIndex, -1);
    EXPECT_EQ(MouseTakenByWindow, 0);
    EXPECT_EQ(MouseState.hoverLayer, HOVER_TEXT_LAYER) << "the window manager's value stays";
    EXPECT_TRUE(queuedBoxes().empty());
}

// Text labels come before sprites: hit mode 2 a blinking frame, 3 a filled
// box in the label's box colour.
TEST_F(Hover, TextLabelsFirst)
{
    putSpriteIndex(0, 0, 220, 1001, 1, nullptr);
    putTextEx(100, 100, 2, 0, 0, "ab", 1, 249);   // 18 by 18
    putTextEx(100, 100, 2, 0, 0, "abcd", 2, 249);
    mouseAt(30, 30);
    hover();
    EXPECT_EQ(HoverIndex, 0) << "outside every label: the sprite";

    newFrame();
    putTextEx(100, 100, 2, 0, 0, "ab", 2, 249);
    putTextEx(100, 100, 2, 0, 0, "abcd", 3, 77);
    mouseAt(119, 119);   // inside the first label's box only
    hover();
    EXPECT_EQ(MouseState.hoverLayer, HOVER_TEXT_LAYER);
    EXPECT_EQ(HoverIndex, -1);
    EXPECT_EQ(queuedBoxes(), (std::vector<Box>{{97, 96, 120, 122, 218, HoverPulseColour, 0}}));
    newFrame();
    putTextEx(100, 100, 2, 0, 0, "ab", 0, 249);
    putTextEx(100, 100, 2, 0, 0, "abcd", 3, 77);
    mouseAt(137, 119);
    hover();
    EXPECT_EQ(queuedBoxes(), (std::vector<Box>{{97, 96, 138, 122, 214, 77, 1}}));
}

// A character in the field is picked near its anchor (16 by 12); in battle
// and character select by a column 48 wide over the lowest 96 pixels.
TEST_F(Hover, CharactersArePickedNearTheirAnchor)
{
    struct Case {
        int mode, x, y;
        bool picked;
    } cases[] = {
        {GAME_MODE_FIELD, 300, 200, true},  {GAME_MODE_FIELD, 316, 212, true},
        {GAME_MODE_FIELD, 317, 200, false}, {GAME_MODE_FIELD, 300, 187, false},
        {GAME_MODE_BATTLE, 324, 176, true}, {GAME_MODE_BATTLE, 276, 272, true},
        {GAME_MODE_BATTLE, 325, 200, false}, {GAME_MODE_CHARACTER_SELECT, 300, 175, false},
    };
    for (const Case& c : cases) {
        EndActionList();
        InitActionList();
        newFrame();
        GameMode = c.mode;
        // Anchor (300, 200); the 64 by 96 frame drawn from (268, 176).
        character(300, 200, -32, -24, 100, ACT_FLAG_PICK);
        putActions();
        mouseAt(c.x, c.y);
        hover();
        EXPECT_EQ(HoverIndex >= 0, c.picked) << c.mode << " at " << c.x << "," << c.y;
    }
}

// The hint line of what the mouse is over, by the Action's flags.
TEST_F(Hover, HintLinesInTheField)
{
    GameMode = GAME_MODE_FIELD;
    PlayerRecord.lp = 80;
    PlayerRecord.lpMax = 100;
    PlayerRecord.fp = 7;
    PlayerRecord.lpMax = 100;
    PlayerRecord.fpMax = 30;
    struct Case {
        int flags;
        const char* second;
        const char* fifth;
        std::string hint;
        int colour;
        int cursor;
        std::string hint2;
    } cases[] = {
        {0x10 | 0x80, "", "", "\xB5\xA5\xAF\xC5 12 Tovi             \xA5\xCD\xA9\x52  80/100  \xC5\x5D\xA4\x4F   7/30  ",
         6, 0, ""},
        {0x10 | 0x80000, "", "", "\xB5\xA5\xAF\xC5 12 Tovi            ", 6, 0, ""},
        {0x10 | 0x100, "Guild", "", "\xB5\xA5\xAF\xC5 12 Tovi             [Guild           ]", 6, 0, ""},
        {0x10 | 0x100, "Guild", "Note", "\xB5\xA5\xAF\xC5 12 Tovi             [Guild           ]", 6, 0,
         "Note            "},
        {0x10 | 0x200, "Master", "", "\xB5\xA5\xAF\xC5 12 Master          ", 6, 1, ""},
        {0x10 | 0x200, "", "", "\xB5\xA5\xAF\xC5 12 Tovi            ", 6, 1, ""},
        {0x10 | 0x400, "", "", "Tovi", 6, 1, ""},
        {0x10 | 0x800, "", "", "Tovi", 6, 1, ""},
        {0x10 | 0x1000, "", "", "Tovi", 6, 0, ""},
        {0x10 | 0x1000, "[han]", "", "Tovi", 6, 0, ""},
        {0x80, "", "", "", 0, 0, ""},   // no hint flag: nothing
    };
    for (const Case& c : cases) {
        EndActionList();
        InitActionList();
        newFrame();
        HintText[0] = HintText2[0] = '\0';
        HintColour = HintColour2 = 0;
        HintCodePage = -1;
        Action* a = character(300, 200, -32, -24, 100, ACT_FLAG_PICK | c.flags);
        snprintf(a->names, 29, "%s", "Tovi");
        snprintf(a->names + 29, 33, "%s", c.second);
        snprintf(a->names + 128, 33, "%s", c.fifth);
        putActions();
        mouseAt(300, 200);
        hover();
        EXPECT_EQ(std::string(HintText), c.hint) << std::hex << c.flags;
        EXPECT_EQ(HintColour, c.colour) << std::hex << c.flags;
        if (c.flags & 0x10) {
            // The money name is GBK text; every other hint is Big5.
            EXPECT_EQ(HintCodePage, (c.flags & 0x800) ? CP_GBK : CP_BIG5) << std::hex << c.flags;
        }
        EXPECT_EQ(MouseState.cursorShape, c.cursor) << std::hex << c.flags;
        EXPECT_EQ(std::string(HintText2), c.hint2);
        if (!c.hint2.empty()) {
            EXPECT_EQ(HintColour2, 4);
        }
        MouseState.cursorShape = 0;
    }
}

// In battle the own side decides: on side 0-9 the own side's units show
// their life and force, on side 10-19 the other side's; a watcher sees
// short lines only. A unit of positions 0-9 with battle flag 0x2000 shows
// in colour 4.
TEST_F(Hover, HintLinesInBattle)
{
    GameMode = GAME_MODE_BATTLE;
    const std::string fullLine = "\xB5\xA5\xAF\xC5 12 Unit             \xA5\xCD\xA9R  50/60   \xC5]\xA4O   5/9   ";
    const std::string shortLine = "\xB5\xA5\xAF\xC5 12 Unit            ";
    struct Case {
        int own, unit, flags;
        bool full;
        int colour;
    } cases[] = {
        {3, 5, 0, true, 6},       {3, 15, 0, false, 6},     {12, 5, 0, false, 6}, {12, 15, 0, true, 6},
        {20, 5, 0, false, 6},     {25, 15, 0, false, 6},    {3, 5, 0x2000, true, 4}, {12, 15, 0x2000, true, 6},
    };
    for (const Case& c : cases) {
        EndActionList();
        InitActionList();
        newFrame();
        OwnBattlePosition = c.own;
        // A combatant at the case's position with the case's status flags,
        // drawn as the other cases' characters are.
        Action* a = createBattleUnit(c.unit);
        ASSERT_NE(a, nullptr);
        getBattleUnit(a)->statusFlags = c.flags;
        a->graphic = 1001;
        a->x = 300;
        a->y = 200;
        a->frameOffX = -32;
        a->frameOffY = -24;
        a->drawPriority = 100;
        a->flags = ACT_FLAG_PICK | 0x10;
        a->level = 12;
        a->nameColour = 6;
        snprintf(a->names, 29, "%s", "Unit");
        a->lp = 50;
        a->maxLp = 60;
        a->fp = 5;
        a->maxFp = 9;
        putActions();
        mouseAt(300, 240);
        hover();
        EXPECT_EQ(std::string(HintText), c.full ? fullLine : shortLine) << c.own << " sees " << c.unit;
        EXPECT_EQ(HintColour, c.colour) << c.own << " sees " << c.unit;
    }
}

TEST_F(Hover, HintColoursOfTheServersMarks)
{
    GameMode = GAME_MODE_FIELD;
    const std::pair<const char*, int> cases[] = {{"a[han]b", 1}, {"[kok]x", 5}, {"[han][kok]", 1}, {"plain", 6}};
    for (const auto& [name, colour] : cases) {
        EndActionList();
        InitActionList();
        newFrame();
        Action* a = character(300, 200, -32, -24, 100, ACT_FLAG_PICK | 0x10 | 0x1000);
        snprintf(a->names, 29, "%s", name);
        putActions();
        mouseAt(300, 200);
        hover();
        EXPECT_EQ(HintColour, colour) << name;
    }
}

} // namespace
