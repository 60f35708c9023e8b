// The bookkeeping of the older window set's registry: which kinds it opens
// and closes into its two slots, what a battle refuses, the exclusive kind
// 98 and the map window it remembers and opens again.
#include "base/game_state.h"
#include "base/key_states.h"
#include "plat_core.h"
#include "ui_legacy/window_kind_table.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Checks the registry that maps each window kind to a table row and keeps the open kinds in two
// slots. The first test compares the whole table with a hand-written list of groups. The
// parameterised test loads the slots, the map memory and the game mode from a case, performs one
// open or close and compares everything afterwards. The last test asks the query functions about a
// short run of openings. The slots, the memory and the changed marks in the table are globals, so
// resetWindowKinds has to come before a test sets its own state.
TEST(WindowKindTable, HoldsTheKindsWithTheirGroups)
{
    EXPECT_EQ(WindowKindTable[0].kind, 0);
    EXPECT_EQ(WindowKindTable[0].handler, nullptr);
    EXPECT_EQ(WindowKindTable[WINDOW_KIND_ROWS - 1].kind, 98);
    EXPECT_EQ(WindowKindTable[WINDOW_KIND_ROWS - 1].handler, nullptr);
    // A set swallows duplicates, so its size equals the row count only when no kind occurs twice
    // in the table.
    std::set<int> kinds;
    for (const WindowKindRow& r : WindowKindTable) {
        kinds.insert(r.kind);
        if (r.kind != 0 && r.kind != 98) {
            EXPECT_NE(r.handler, nullptr) << r.kind;
        }
        EXPECT_LE(r.group, 2) << r.kind;
    }
    EXPECT_EQ(kinds.size(), (size_t)WINDOW_KIND_ROWS) << "each kind once";
    EXPECT_EQ(kinds.count(13), 0u);
    EXPECT_EQ(kinds.count(97), 0u);
    EXPECT_EQ(findWindowKindRow(13), -1);
    EXPECT_EQ(findWindowKindRow(98), WINDOW_KIND_ROWS - 1);
    // Every kind with its group, the whole registry: the markers 0 and 98,
    // then the windows family by family.
    const struct {
        std::vector<int> kinds;
        int group;
    } groups[] = {
        {{0, 98}, 2},
        {{1}, 1},
        {{2, 18, 19}, 0},
        {{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0},
        {{15}, 1},
        {{14, 17}, 1},
        {{20, 21, 22, 23, 24}, 0},
        {{27, 30, 31, 32}, 1},
        {{25, 26, 28, 29, 33}, 0},
        {{16}, 1},
        {{34, 35, 36, 81, 82}, 2},
        {{37, 38, 39}, 0},
        {{40, 41}, 2},
        {{42, 43, 44, 45, 46, 47, 48}, 0},
        {{49}, 0},
        {{50, 79, 80}, 1},
        {{51, 52, 77, 78}, 2},
        {{53, 54, 74, 75, 76, 83, 84, 85}, 2},
        {{55, 56, 57, 58, 59, 60, 61}, 2},
        {{62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 73}, 2},
        {{72}, 2},
        {{86}, 1},
        {{87, 88, 89, 90, 91, 92, 93, 94, 95, 96}, 0},
    };
    // Guards the list above against its own slips: insert answers false in second when a kind was
    // written into two groups.
    std::set<int> listed;
    for (const auto& g : groups) {
        for (int kind : g.kinds) {
            EXPECT_TRUE(listed.insert(kind).second) << kind << " listed twice";
            int row = findWindowKindRow(kind);
            // Has to be an assertion, because findWindowKindRow answers -1 for an unknown kind and
            // the next line indexes the table with the result.
            ASSERT_GE(row, 0) << kind;
            EXPECT_EQ(WindowKindTable[row].group, g.group) << kind;
        }
    }
    // The loop only walks the list, so a kind present in the table but forgotten in the list shows
    // up here alone.
    EXPECT_EQ(listed, kinds) << "the table and the registry hold the same kinds";
}

enum Op { OPEN, CLOSE };

// One case as a flat row: the state before, the operation, then the expected state. The rows fill
// the fields by position, so a new field must be added at the same place in each row. For example,
// group1ReplacesTheMapAndRemembersIt starts with main 24, side 1 and memory 0, opens 14, and
// expects result 1, main 24, side 14, memory 1 and the row marked.
struct SlotCase {
    const char* name;
    int main, side, wasOpen;   // before
    int mode;                  // GameMode
    Op op;
    int kind;
    int esc;                   // Esc went down this frame
    int result;
    int mainAfter, sideAfter, wasOpenAfter;
    int changed;               // the kind's row marked opened
};

// GoogleTest finds this overload by the argument's type and prints the case name in a failure
// instead of the bytes of the struct.
void PrintTo(const SlotCase& c, std::ostream* os)
{
    *os << c.name;
}

class WindowKindSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(WindowKindSlots, OpenAndCloseIntoTheirSlots)
{
    const SlotCase& c = GetParam();
    // Must precede the assignments, since it zeroes the slots and the memory; it also drops the
    // changed marks that an earlier case left in the table.
    resetWindowKinds();
    mainKind = c.main;
    sideKind = c.side;
    mapKindWasOpen = c.wasOpen;
    GameMode = c.mode;
    if (c.esc)
        KeyStateTable[VK_ESCAPE] = KEY_PRESSED | KEY_HELD;
    int result = c.op == OPEN ? openWindowKind(c.kind) : closeWindowKind(c.kind);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(mainKind, c.mainAfter);
    EXPECT_EQ(sideKind, c.sideAfter);
    EXPECT_EQ(mapKindWasOpen, c.wasOpenAfter);
    int row = findWindowKindRow(c.kind);
    // Kinds 13 and 99 have no row, so there is no mark to look at; the markers 0 and 98 do have
    // rows and must stay unmarked.
    if (row >= 0) {
        // Only the row of the kind asked for is compared. The closing cases expect 0 here, even
        // where closing brings the map back into the side slot.
        EXPECT_EQ(WindowKindTable[row].changed, c.changed);
    }
}

const int F = GAME_MODE_FIELD, B = GAME_MODE_BATTLE;

// The memory is set when kind 1 is pushed out of the side slot, and used up when the map reopens.
// Closing 34 with side 0 and memory 1 gives side 1 and memory 0. If the map still stands in the
// side slot, the close empties that slot and leaves the memory at 1. The case names become test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowKindSlots,
    ::testing::Values(
        // Opening: group 0 into mainKind, group 1 into sideKind.
        SlotCase{"group0IntoAnEmptyMain", 0, 0, 0, F, OPEN, 24, 0, 1, 24, 0, 0, 1},
        SlotCase{"group0ReplacesGroup0", 23, 17, 0, F, OPEN, 24, 0, 1, 24, 17, 0, 1},
        SlotCase{"group0AlreadyThere", 24, 0, 0, F, OPEN, 24, 0, 0, 24, 0, 0, 0},
        SlotCase{"group1ReplacesTheMapAndRemembersIt", 24, 1, 0, F, OPEN, 14, 0, 1, 24, 14, 1, 1},
        SlotCase{"group1KeepsAnEarlierMemory", 0, 17, 1, F, OPEN, 14, 0, 1, 0, 14, 1, 1},
        SlotCase{"group1AlreadyThere", 0, 14, 0, F, OPEN, 14, 0, 0, 0, 14, 0, 0},
        SlotCase{"group0DoesNotRememberTheMap", 0, 1, 0, F, OPEN, 20, 0, 1, 20, 1, 0, 1},
        // Group 2 is exclusive.
        SlotCase{"group2EmptiesTheSide", 24, 1, 0, F, OPEN, 34, 0, 1, 34, 0, 1, 1},
        SlotCase{"group2AlreadyThere", 34, 0, 0, F, OPEN, 34, 0, 0, 34, 0, 0, 0},
        SlotCase{"group0AfterGroup2EmptiesBoth", 34, 0, 0, F, OPEN, 24, 0, 1, 24, 0, 0, 1},
        SlotCase{"group1AfterGroup2EmptiesBoth", 34, 0, 0, F, OPEN, 17, 0, 1, 0, 17, 0, 1},
        // Refusals: markers, unknown kinds, a battle.
        SlotCase{"kind0", 0, 0, 0, F, OPEN, 0, 0, 0, 0, 0, 0, 0},
        SlotCase{"kind98", 0, 0, 0, F, OPEN, 98, 0, 0, 0, 0, 0, 0},
        SlotCase{"kind13", 0, 0, 0, F, OPEN, 13, 0, 0, 0, 0, 0, 0},
        SlotCase{"kind99", 0, 0, 0, F, OPEN, 99, 0, 0, 0, 0, 0, 0},
        SlotCase{"mapInBattle", 0, 0, 0, B, OPEN, 1, 0, 0, 0, 0, 0, 0},
        SlotCase{"itemsInBattle", 0, 0, 0, B, OPEN, 14, 0, 0, 0, 0, 0, 0},
        SlotCase{"gesturesInBattle", 0, 0, 0, B, OPEN, 17, 0, 0, 0, 0, 0, 0},
        SlotCase{"petListInBattle", 0, 0, 0, B, OPEN, 20, 0, 0, 0, 0, 0, 0},
        SlotCase{"skillsInBattle", 0, 0, 0, B, OPEN, 2, 0, 0, 0, 0, 0, 0},
        SlotCase{"albumInBattle", 0, 0, 0, B, OPEN, 24, 0, 1, 24, 0, 0, 1},
        // Closing.
        SlotCase{"group0Closes", 24, 17, 0, F, CLOSE, 24, 0, 1, 0, 17, 0, 0},
        SlotCase{"group0NotHeld", 23, 0, 0, F, CLOSE, 24, 0, 0, 23, 0, 0, 0},
        SlotCase{"group1ReopensTheMap", 0, 14, 1, F, CLOSE, 14, 0, 1, 0, 1, 0, 0},
        SlotCase{"group1WithoutMemory", 0, 14, 0, F, CLOSE, 14, 0, 1, 0, 0, 0, 0},
        SlotCase{"theMapItself", 0, 1, 1, F, CLOSE, 1, 0, 1, 0, 0, 1, 0},
        SlotCase{"group2ReopensTheMapButAnswers0", 34, 0, 1, F, CLOSE, 34, 0, 0, 0, 1, 0, 0},
        SlotCase{"group2WithTheMapBesideIt", 34, 1, 1, F, CLOSE, 34, 0, 0, 0, 0, 1, 0},
        SlotCase{"unknownKind", 24, 14, 1, F, CLOSE, 13, 0, 0, 24, 14, 1, 0},
        // Kind 98: both slots emptied; the map reopens only on Esc.
        SlotCase{"exclusiveWithoutEsc", 34, 0, 1, F, CLOSE, 98, 0, 1, 0, 0, 1, 0},
        SlotCase{"exclusiveOnEsc", 34, 0, 1, F, CLOSE, 98, 1, 1, 0, 1, 0, 0},
        SlotCase{"exclusiveOnEscWithTheMapHeld", 24, 1, 1, F, CLOSE, 98, 1, 1, 0, 0, 1, 0},
        SlotCase{"exclusiveWhenNothingIsOpen", 0, 0, 0, F, CLOSE, 98, 0, 1, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Registered as plain WindowKindSlots, while the cases above run under Table/WindowKindSlots, so a
// test filter has to name both.
TEST(WindowKindSlots, AnswerWhatIsOpen)
{
    resetWindowKinds();
    GameMode = GAME_MODE_FIELD;
    EXPECT_EQ(isWindowGroupOpen(0), 0);
    EXPECT_EQ(isWindowGroupOpen(2), 0);
    ASSERT_EQ(openWindowKind(17), 1);
    EXPECT_EQ(isWindowKindOpen(17), 1);
    EXPECT_EQ(isWindowKindOpen(14), 0);
    EXPECT_EQ(isWindowGroupOpen(1), 1);
    EXPECT_EQ(isWindowGroupOpen(0), 0);
    EXPECT_EQ(isWindowGroupOpen(2), 1) << "group 2 asks for either slot";
    // Kind 34 belongs to group 2, so it takes the main slot and throws 17 out of the side slot.
    ASSERT_EQ(openWindowKind(34), 1);
    EXPECT_EQ(isWindowKindOpen(34), 1);
    EXPECT_EQ(isWindowKindOpen(17), 0);
    // The side slot holds 0 at this point, yet an empty slot must not count as kind 0 being open.
    EXPECT_EQ(isWindowKindOpen(0), 0);
    EXPECT_EQ(isWindowKindOpen(98), 0);
    EXPECT_EQ(isWindowGroupOpen(3), 0);
    // reopenMapKind: only with the memory, which it ends.
    mainKind = 0;
    // The memory is still 0 because 34 displaced kind 17 and not the map, so this call must leave
    // the side slot empty.
    reopenMapKind();
    EXPECT_EQ(sideKind, 0);
    mapKindWasOpen = 1;
    reopenMapKind();
    EXPECT_EQ(sideKind, 1);
    EXPECT_EQ(mapKindWasOpen, 0);
    // Entering the game forgets everything.
    mainKind = 24;
    mapKindWasOpen = 1;
    resetWindowKinds();
    EXPECT_EQ(mainKind, 0);
    EXPECT_EQ(sideKind, 0);
    EXPECT_EQ(mapKindWasOpen, 0);
    EXPECT_EQ(WindowKindTable[findWindowKindRow(24)].changed, 0);
}

} // namespace
