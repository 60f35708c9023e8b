// The older stamp and bury item choices and the older battle result and
// duel record under the harness: the refusal tables, the IH and WN lines,
// the five-second close with and without the old map window, the field's
// mouse while over them, and what the battle result shows.
#include "legacy_harness.h"
#include "legacy_message_fixtures.h"

#include "golden_compare.h"
#include "login_fixture.h"

#include "base/game_state.h"
#include "battle/battle_result.h"
#include "field/walk_steps.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "sent_lines.h"
#include "ui_legacy/item_window_state.h"
#include "ui_legacy/legacy_address_book.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/server_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Shared steps for the stamp and bury choices. Both tests point at items through the same cell
// positions.
class LegacyItemChoice : public LegacyHarness {
protected:
    // Slots from 8 upward fill rows of five, with cells 52 pixels apart across and 53 down; the
    // final 20 moves the point inside the cell. Slot 13 is column 0 of row 1, giving x 396 and y
    // 109.
    static int cellX(int slot) { return 368 + 8 + 52 * ((slot - 8) % 5) + 20; }
    static int cellY(int slot) { return 36 + 53 * ((slot - 8) / 5) + 20; }
    // The mouse is parked away from the cells after the click, which also releases the button so
    // that later frames do not see it held.
    void clickSlot(int slot)
    {
        leftPress(cellX(slot), cellY(slot));
        frame();
        mouseAt(5, 470);
    }
    // Gives each case a newly opened window, since a refused choice leaves the last one open.
    // Lines sent up to this point are thrown away, so the next takeReceived() returns only what
    // the case itself caused.
    void reopen(int kind)
    {
        if (isWindowKindOpen(kind)) {
            closeWindowKind(kind);
            frames(2);
        }
        ASSERT_TRUE(openKind(kind));
        mouseAt(5, 470);
        frame();
        takeReceived();
    }
};

// A refusal sends nothing, leaves the window open and plays sound 55 once. An accepted item sends
// IH with its own slot and then the stamp's slot, and the window closes.
TEST_F(LegacyItemChoice, StampRefusesWhatCannotBeStamped)
{
    StampChoice.slot = 8;
    putItem(8, "Stamp", 0, 0);
    struct Case {
        const char* what;
        int kind, count, flags;
        bool refused;
    } cases[] = {
        {"the stamp's own slot", -1, 0, 0, true},
        {"kind 47", 47, 0, 0, true},
        {"flag 0x100", 30, 0, 0x100, true},
        {"a count", 30, 3, 0, true},
        {"0x200 without 0x400", 30, 0, 0x200, true},
        {"0x200 with 0x400", 30, 0, 0x600, false},
        {"a plain item", 30, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A kind of -1 marks the case that clicks the stamp itself in slot 8. The other cases
        // rebuild slot 12 completely, so flags and counts do not carry over from one to the next.
        int slot = c.kind < 0 ? 8 : 12;
        if (c.kind >= 0) {
            putItem(slot, "Cloak", 0, c.count, 1, c.flags);
            ItemRecord[slot].kind = c.kind;
        }
        reopen(LEGACY_STAMP_KIND);
        // soundCount() adds up all frames of the test, so the refusal is measured against the
        // count before the click.
        int refusals = soundCount(55);
        clickSlot(slot);
        frames(2);
        if (c.refused) {
            EXPECT_TRUE(takeReceived().empty());
            EXPECT_TRUE(isWindowKindOpen(LEGACY_STAMP_KIND));
            if (soundOn) {
                EXPECT_EQ(soundCount(55), refusals + 1);
            }
        } else {
            EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("IH", {slot, 8})});
            EXPECT_FALSE(isWindowKindOpen(LEGACY_STAMP_KIND));
        }
    }
}

// Covers three hints: an item with flag 0x100 gets a suffix after its name, an item with a count
// gets the refusal text, and slot 27, which this test does not fill, gets the general prompt.
TEST_F(LegacyItemChoice, StampHintsNameTheMarkedItems)
{
    StampChoice.slot = 8;
    putItem(8, "Stamp", 0, 0);
    putItem(13, "Ring", 0, 0, 1, 0x100);
    putItem(14, "Robe", 0, 2);
    reopen(LEGACY_STAMP_KIND);
    mouseAt(cellX(13), cellY(13));
    frame();
    EXPECT_EQ(utf8Hint(), "Ring[kok]");
    mouseAt(cellX(14), cellY(14));
    frame();
    EXPECT_EQ(utf8Hint(), "이 아이템에는 스탬프 할 수 없습니다. ");
    mouseAt(cellX(27), cellY(27));
    frame();
    EXPECT_EQ(utf8Hint(), "스탬프 하는 아이템을 선택해 주세요. ");
}

TEST_F(LegacyItemChoice, BuryRefusesTheExcludedSlotAndEitherFlagAndRepliesWithTheSlot)
{
    struct Case {
        const char* what;
        int flags, excluded;
        bool refused;
    } cases[] = {
        {"flag 0x20", 0x20, -1, true},
        {"flag 0x40", 0x40, -1, true},
        {"the excluded slot", 0, 15, true},
        {"a plain item", 0, -1, false},
        {"another slot excluded", 0, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putItem(15, "Bone", 0, 0, 1, c.flags);
        reopen(LEGACY_BURY_KIND);
        // Must come after reopen(): closing a bury window left from a refused case also ends the
        // server window, which would undo a type set earlier.
        openLegacyTestWindow(30, 0);
        legacyBuryExcludedSlot = c.excluded;
        clickSlot(15);
        frames(2);
        if (c.refused) {
            EXPECT_TRUE(takeReceived().empty());
            EXPECT_TRUE(isWindowKindOpen(LEGACY_BURY_KIND));
            EXPECT_EQ(ServerWindowState.type, 30);
        } else {
            EXPECT_EQ(takeReceived(), std::vector<std::string>{legacyReplyLine(0, "15")});
            EXPECT_FALSE(isWindowKindOpen(LEGACY_BURY_KIND));
            // A negative type means that no server window is open.
            EXPECT_LT(ServerWindowState.type, 0);
        }
    }
    // The excluded slot is a global, so it is put back to none before the next part and for later
    // tests in the same process.
    legacyBuryExcludedSlot = -1;
    // Closed without a choice: no reply, no server window.
    reopen(LEGACY_BURY_KIND);
    openLegacyTestWindow(30, 0);
    closeWindowKind(LEGACY_BURY_KIND);
    frames(2);
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_LT(ServerWindowState.type, 0);
}

TEST_F(LegacyItemChoice, TheExcludedSlotIsNoneUnlessSet)
{
    EXPECT_EQ(legacyBuryExcludedSlot, -1);
}

// ---------------------------------------------------------------- results

class LegacyBattleResult : public LegacyHarness {
protected:
    // Mixes rows that show a gain with rows that must not. The hero at level 130 shows no +55,
    // while pet 1 shows its +17. Item 1 stays empty between two named ones, so a gap must not end
    // the list. Skill gains go by row: Sword at level 3 of 10 shows +40, but Shield at 10 of 10
    // hides its +5.
    void SetUp() override
    {
        LegacyHarness::SetUp();
        snprintf(PlayerRecord.name, sizeof PlayerRecord.name, "Hero");
        PlayerRecord.level = 130;
        PlayerRecord.injury = 30;
        putPet(1, "Moss", "Slime", 12, 0);
        memset(&BattleResult, 0, sizeof BattleResult);
        BattleResult.participants[0] = {-2, 1, 55};
        BattleResult.participants[1] = {-1, 0, 0};
        BattleResult.participants[2] = {1, 0, 17};
        BattleResult.participants[3] = {9, 0, 99};   // no such pet: an empty row
        snprintf(BattleResult.items[0].name, sizeof BattleResult.items[0].name, "Fang");
        snprintf(BattleResult.items[2].name, sizeof BattleResult.items[2].name, "Hide");
        putSkill(0, "Sword", 3, 10, 0);
        putSkill(1, "Cook", 2, 10, 1);
        putSkill(2, "Shield", 10, 10, 0);
        BattleResult.skills[0] = {1, 40};
        BattleResult.skills[2] = {0, 5};
        DuelRecord[0] = 25;
        DuelRecord[1] = 300;
    }
    // orderValue is set to the row number, so the order values follow the rows.
    void putSkill(int row, const char* name, int level, int maxLevel, int recipes)
    {
        SkillRecordData& s = SkillRecord[row];
        memset(&s, 0, sizeof s);
        snprintf(s.name, sizeof s.name, "%s", name);
        s.level = level;
        s.maxLevel = maxLevel;
        s.hasRecipes = recipes;
        s.orderValue = row;
    }
};

TEST_F(LegacyBattleResult, ShowsGainsAndDashesForTheCappedLevels)
{
    ASSERT_TRUE(openKind(LEGACY_BATTLE_RESULT_KIND));
    mouseAt(5, 470);
    frame();
    EXPECT_TRUE(hasText("Hero"));
    EXPECT_TRUE(hasText("Moss"));
    EXPECT_TRUE(hasText("   +17"));
    EXPECT_FALSE(hasText("   +55")) << "level 130";
    EXPECT_FALSE(hasText("   +99"));
    EXPECT_TRUE(hasText("  --  "));
    EXPECT_TRUE(hasText("Fang"));
    EXPECT_TRUE(hasText("Hide"));
    EXPECT_TRUE(hasText("Sword"));
    EXPECT_TRUE(hasText("   +40"));
    EXPECT_FALSE(hasText("    +5")) << "a skill at its maximum level";
    frames(2);
    expectGolden("legacy_battle_result.png", presentedFrame());
}

TEST_F(LegacyBattleResult, BothCloseAfterFiveSecondsWithOrWithoutTheMap)
{
    for (int kind : {LEGACY_BATTLE_RESULT_KIND, LEGACY_DUEL_RECORD_KIND})
        for (int map : {0, 1}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " map " + std::to_string(map));
            // Starts each of the four combinations with the registry reset, so a map or result
            // window from the previous one cannot affect it.
            resetWindowKinds();
            frames(2);
            if (map) {
                ASSERT_TRUE(openKind(WINDOW_KIND_MAP));
            }
            ASSERT_TRUE(openKind(kind));
            // Opening the result over the map must record that the map was open; that record is
            // used up when the map returns.
            EXPECT_EQ(mapKindWasOpen, map);
            mouseAt(5, 470);
            int closes = soundCount(57);
            uint32_t opened = kind == LEGACY_BATTLE_RESULT_KIND ? legacyBattleResultOpened : legacyDuelRecordOpened;
            // Moves the clock to 4900 ms after opening, however much time the opening frames took.
            // If it opened at tick 1000 and the tick is now 1300, this advances 4600. The later
            // 200 makes 5100, just past the limit.
            platHeadlessAdvanceClock(opened + 4900 - platTickCount());
            frame();
            EXPECT_TRUE(isWindowKindOpen(kind)) << "not before five seconds";
            platHeadlessAdvanceClock(200);
            frames(3);
            EXPECT_FALSE(isWindowKindOpen(kind));
            EXPECT_EQ(isWindowKindOpen(WINDOW_KIND_MAP) != 0, map == 1) << "the map comes back";
            EXPECT_EQ(mapKindWasOpen, 0);
            if (soundOn) {
                // Sound 57 is heard once when the window closes to nothing, and not at all when
                // the map takes its place.
                EXPECT_EQ(soundCount(57) - closes, map ? 0 : 1);
            }
        }
}

// Positions are offsets from the window's corner at 236, 152. The first point lies on plain window
// area, the second, at 320, 270, on the OK button.
TEST_F(LegacyBattleResult, OkClosesAndTheFieldKeepsTheMouseElsewhereOverTheWindow)
{
    ASSERT_TRUE(openKind(LEGACY_DUEL_RECORD_KIND));
    mouseAt(236 + 20, 152 + 20);
    frame();
    EXPECT_TRUE(hasText("      +25"));
    EXPECT_TRUE(hasText("      300"));
    // The override is cleared each window frame by the window manager; here
    // it is read right after the handler set it.
    EXPECT_EQ(FieldMouseOverride.cursor, 1);
    EXPECT_EQ(FieldMouseOverride.clicks, 1);
    // Cleared by hand, or the 1 from the previous frame would still stand when the value over the
    // button is checked.
    FieldMouseOverride = {0, 0};
    mouseAt(236 + 84, 152 + 118);
    frame();
    EXPECT_EQ(FieldMouseOverride.cursor, 0) << "over the button";
    leftPress(236 + 84, 152 + 118);
    frame();
    mouseAt(5, 470);
    frames(2);
    EXPECT_FALSE(isWindowKindOpen(LEGACY_DUEL_RECORD_KIND));
}

} // namespace
