// Target marks of command input: which units a command may aim at by its
// target flags and the reach rule, the code a pick under the mouse gives
// with the boxes of a cross, side or all pick, and the commanded marks.
#include "battle_harness.h"

#include "base/action.h"
#include "battle/battle_mode.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "battle/target_marks.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class CommandTargets : public BattleHarness {
protected:
    void SetUp() override
    {
        BattleHarness::SetUp();
        initBattleUnits();
        clearDisplayQueue();
    }
    // Units standing at their home points with the given LP.
    void standAt(const std::vector<int>& positions, int lp = 100)
    {
        for (int p : positions) {
            Action* a = createBattleUnit(p);
            ASSERT_NE(a, nullptr);
            BattleUnit* u = getBattleUnit(a);
            a->posX = (float)u->homeX;
            a->posY = (float)u->homeY;
            a->x = u->homeX;
            a->y = u->homeY;
            a->lp = lp;
            setActiveUnit(p, a);
        }
    }
    std::set<int> marked() const
    {
        std::set<int> out;
        for (int p = 0; p < BATTLE_FIGHTER_POSITIONS; ++p)
            if (Action* a = getActiveUnit(p); a != nullptr && (a->flags & ACT_FLAG_PICK_BOX))
                out.insert(p);
        return out;
    }
    // The mouse over the unit at p as the hover test of the last frame left it.
    void hover(int p)
    {
        getActiveUnit(p)->displayIndex = 7;
        HoverIndex = 7;
    }
    // The units whose anchor lies inside a box queued on layer 206.
    std::set<int> boxed() const
    {
        std::set<int> out;
        for (int i = 0; i < DisplayQueue.count; ++i) {
            const DisplayEntry& e = DisplayQueue.entries[i];
            if (e.kind != DISPLAY_BOX)
                continue;
            int layer = -1;
            for (int k = 0; k < DisplayQueue.count; ++k)
                if (DisplayQueue.keys[k].entry == i)
                    layer = DisplayQueue.keys[k].layer;
            EXPECT_EQ(layer, TARGET_BOX_LAYER);
            int x1 = e.x >> 16, x2 = (int16_t)(e.x & 0xFFFF), y1 = e.y >> 16, y2 = (int16_t)(e.y & 0xFFFF);
            for (int p = 0; p < BATTLE_FIGHTER_POSITIONS; ++p)
                if (Action* a = getActiveUnit(p); a != nullptr && a->x > x1 && a->x < x2 && a->y > y1 && a->y <= y2)
                    out.insert(p);
        }
        return out;
    }
};

// The flags by actor and unit state, and the reach rule with turn flag 0x80.
TEST_F(CommandTargets, MarksFollowTheFlagsTheUnitsStateAndTheReachRule)
{
    struct Case {
        const char* what;
        int own, actor, flags, turnFlags;
        std::vector<int> standing, down;
        std::set<int> expected;
        int result;
    };
    const Case cases[] = {
        {"attack: partner, own side and other side, never the actor or a down unit", 0, 0, 0x475, 0,
         {0, 5, 1, 10, 15}, {12}, {1, 5, 10, 15}, 1},
        {"0x002 takes down units too", 0, 0, 0x023, 0, {0, 5, 10}, {12}, {10, 12}, 1},
        {"the actor itself", 0, 0, 0x009, 0, {0, 5, 10}, {}, {0}, 1},
        {"only the partner", 0, 0, 0x005, 0, {0, 5, 1, 10}, {}, {5}, 1},
        {"own side without actor and partner", 0, 0, 0x011, 0, {0, 5, 1, 9}, {}, {1, 9}, 1},
        {"without 0x001 nothing is needed", 0, 0, 0x474, 0, {0, 5, 10}, {}, {}, 0},
        {"own unit at 10, turn flag 0x80: 0 behind a standing 5 cannot be reached", 10, 10, 0x475, 0x80,
         {10, 15, 0, 5, 1}, {}, {15, 5, 1}, 1},
        {"without turn flag 0x80 the own unit reaches it", 10, 10, 0x475, 0, {10, 15, 0, 5}, {}, {15, 5, 0}, 1},
        {"another actor keeps the rule without the flag", 0, 10, 0x475, 0, {10, 15, 0, 5}, {}, {15, 5}, 1},
        {"a down partner lifts the rule", 10, 10, 0x475, 0x80, {10, 0, 5}, {15}, {5, 0}, 1},
        {"a row-3 actor behind its partner cannot reach row 0", 0, 0, 0x475, 0x80, {0, 5, 15, 10}, {}, {5, 15}, 1},
        {"a row-1 actor is not restricted", 15, 15, 0x475, 0x80, {15, 10, 0, 5}, {}, {10, 0, 5}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        initBattleUnits();
        OwnBattlePosition = c.own;
        BattleStateValues[BATTLE_TURN_FLAGS] = c.turnFlags;
        standAt(c.standing);
        standAt(c.down, 0);
        EXPECT_EQ(setTargetMarks(c.actor, c.flags), c.result);
        EXPECT_EQ(targetKindFlags, c.flags);
        EXPECT_EQ(marked(), c.expected);
        clearTargetMarks();
        EXPECT_TRUE(marked().empty());
        for (int p : c.standing)
            EXPECT_TRUE(getActiveUnit(p)->flags & ACT_FLAG_PICK) << "the hit test stays on " << p;
    }
}

// A cross on 7 takes in 9 and 5 beside it and 2 in the paired row; sides
// and all give their codes; single picks give the position.
TEST_F(CommandTargets, PicksGiveTheirCodesAndBoxTheUnitsTheyTakeIn)
{
    std::vector<int> all;
    for (int p = 0; p < BATTLE_FIGHTER_POSITIONS; ++p)
        all.push_back(p);
    standAt(all);
    OwnBattlePosition = 10;
    struct Case {
        int flags, hovered, code;
        std::set<int> boxes;
    };
    std::set<int> lowSide = {0, 1, 2, 3, 4, 5, 6, 8, 9};
    // The actor (10) and its partner (15) are no targets of flags 0x031.
    std::set<int> allBut12;
    for (int p = 0; p < BATTLE_FIGHTER_POSITIONS; ++p)
        if (p != 12 && p != 10 && p != 15)
            allBut12.insert(p);
    const Case cases[] = {
        {0x061, 7, 7, {}},
        {0x0A1, 7, 27, {9, 5, 2}},
        {0x0A1, 4, 24, {2, 9}},        // a corner: one neighbour
        {0x0B1, 12, 32, {14, 17}},     // rows 0 and 1; 10 is the actor
        {0x121, 7, 40, lowSide},
        {0x131, 12, 41, {11, 13, 14, 16, 17, 18, 19}},
        {0x231, 12, 42, allBut12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        SCOPED_TRACE(c.hovered);
        clearDisplayQueue();
        clearTargetMarks();
        ASSERT_EQ(setTargetMarks(OwnBattlePosition, c.flags), 1);
        hover(c.hovered);
        EXPECT_EQ(findTargetUnderCursor(), c.code);
        EXPECT_EQ(boxed(), c.boxes);
    }

    clearDisplayQueue();
    clearTargetMarks();
    setTargetMarks(OwnBattlePosition, 0x021);
    hover(12);
    EXPECT_EQ(findTargetUnderCursor(), -1) << "an unmarked unit is no target";
    HoverIndex = -1;
    setTargetMarks(OwnBattlePosition, 0x061);
    EXPECT_EQ(findTargetUnderCursor(), -1) << "nothing under the mouse";
    EXPECT_TRUE(boxed().empty());
}

// The commanded mark follows the 'A' text of this turn, units 0-19 only.
TEST_F(CommandTargets, CommandedMarksFollowTheTurnsText)
{
    standAt({0, 5, 10, 19});
    for (int p : {0, 5, 10, 19})
        getActiveUnit(p)->flags &= ~ACT_FLAG_KEEP_ANIMATING;
    BattleCurrentTurn = 3;
    BattleCommandTurn = 2;
    BattleCommandedMask = 0x1;
    markCommandedUnits();
    EXPECT_FALSE(getActiveUnit(0)->flags & ACT_FLAG_KEEP_ANIMATING) << "another turn's text marks nothing";
    BattleCommandTurn = 3;
    BattleCommandedMask = (int)0xFFF00421u;   // 0, 5, 10 and bits 20-31
    markCommandedUnits();
    for (int p : {0, 5, 10})
        EXPECT_TRUE(getActiveUnit(p)->flags & ACT_FLAG_KEEP_ANIMATING) << p;
    EXPECT_FALSE(getActiveUnit(19)->flags & ACT_FLAG_KEEP_ANIMATING);
    clearCommandedMarks();
    for (int p : {0, 5, 10, 19})
        EXPECT_FALSE(getActiveUnit(p)->flags & ACT_FLAG_KEEP_ANIMATING) << p;
}

} // namespace
