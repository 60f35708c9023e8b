// The older window set's shortcut table as data: its keys, what the rows
// open, the gestures with the generator's draw, the request flags and the
// chat counts with their bounds.
#include "legacy_harness.h"

#include "base/game_math.h"
#include "base/game_state.h"
#include "base/options.h"
#include "base/settings.h"
#include "model/own_character.h"
#include "input/chat_bar.h"
#include "net/line_codec.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "sent_lines.h"
#include "ui/window_requests.h"
#include "ui_legacy/legacy_shortcuts.h"
#include "ui_legacy/window_kind_table.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Runs a row as the key would, by lookup and handler. A failed ASSERT here returns only from this
// helper, so the calling test goes on to its own checks.
void runRow(int vk, int modifier)
{
    int row = findLegacyShortcut(vk, modifier);
    ASSERT_GE(row, 0) << vk << "/" << modifier;
    ASSERT_NE(LegacyShortcutTable[row].handler, nullptr);
    LegacyShortcutTable[row].handler();
}

TEST(LegacyShortcutTable, KeysAreTheKeyAndItsModifier)
{
    std::set<uint32_t> keys;
    for (const LegacyShortcut& s : LegacyShortcutTable)
        keys.insert(s.key);
    EXPECT_EQ(keys.size(), (size_t)LEGACY_SHORTCUTS) << "each key once";
    // A key is the virtual key shifted up by eight bits with the modifier in the low byte: 0x11 is
    // Ctrl and 0x10 Shift. Ctrl+A is 0x41 << 8 | 0x11 = 0x4111.
    EXPECT_EQ(LegacyShortcutTable[0].key, (uint32_t)VK_ESCAPE << 8);
    EXPECT_EQ(LegacyShortcutTable[6].key, (uint32_t)'A' << 8 | 0x11);
    EXPECT_EQ(LegacyShortcutTable[44].key, (uint32_t)VK_OEM_5 << 8 | 0x11);
    EXPECT_EQ(LegacyShortcutTable[63].key, (uint32_t)VK_F12 << 8 | 0x10);
    // Rows without a handler still hold a key and are found by the lookup, so a caller must test
    // the handler before calling it.
    int empty = 0;
    for (const LegacyShortcut& s : LegacyShortcutTable)
        empty += s.handler == nullptr;
    EXPECT_EQ(empty, 23) << "Home, F9, F10, the unused Ctrl letters and the F keys with modifiers";
    EXPECT_EQ(findLegacyShortcut('A', 0), -1) << "the modifier must match";
}

TEST(LegacyShortcutTable, RowsOpenTheirKinds)
{
    GameMode = GAME_MODE_FIELD;
    struct Case {
        int vk;
        int kind;
    } cases[] = {{'A', 20}, {'D', 23}, {'F', 17}, {'Q', 1}, {'R', 14}, {'S', 42}, {'W', 2}};
    for (const Case& c : cases) {
        // Each case starts with nothing open, so a kind left by the previous shortcut cannot
        // satisfy the check.
        resetWindowKinds();
        runRow(c.vk, LEGACY_MOD_CTRL);
        EXPECT_EQ(isWindowKindOpen(c.kind), 1) << c.kind;
    }
    // Ctrl+E opens the skill list and closes kind 31.
    resetWindowKinds();
    ASSERT_EQ(openWindowKind(31), 1);
    runRow('E', LEGACY_MOD_CTRL);
    EXPECT_EQ(isWindowKindOpen(18), 1);
    EXPECT_EQ(isWindowKindOpen(31), 0);
    // Ctrl+R closes the split entry or the gold pad before it opens items.
    resetWindowKinds();
    // Kinds 16 and 15 use the same side place as the items window. The press that finds one of
    // them only closes it, and it takes another press on the empty place to open kind 14.
    ASSERT_EQ(openWindowKind(16), 1);
    runRow('R', LEGACY_MOD_CTRL);
    EXPECT_EQ(sideKind, 0);
    ASSERT_EQ(openWindowKind(15), 1);
    runRow('R', LEGACY_MOD_CTRL);
    EXPECT_EQ(sideKind, 0);
    runRow('R', LEGACY_MOD_CTRL);
    EXPECT_EQ(sideKind, 14);
    // Esc: closes the exclusive kind, else opens the system menu.
    resetWindowKinds();
    runRow(VK_ESCAPE, 0);
    EXPECT_EQ(mainKind, 3);
    // Kind 34 is open when Esc comes, so the result must be 0; a 3 would mean that the system menu
    // had been opened instead.
    ASSERT_EQ(openWindowKind(34), 1);
    runRow(VK_ESCAPE, 0);
    EXPECT_EQ(mainKind, 0);
}

TEST(LegacyShortcutTable, RequestFlagsAndTheirBattleRule)
{
    struct Case {
        // The flag is an index into windowRequestFlags, and inBattleToo tells whether the shortcut
        // also works in battle mode.
        int vk;
        int flag;
        bool inBattleToo;
    } cases[] = {{'G', 0, true},           {'H', 1, false},         {'L', 2, false},
                 {'P', 3, false},          {VK_OEM_PERIOD, 4, false}, {VK_OEM_PLUS, 5, true},
                 {VK_OEM_COMMA, 6, false}, {VK_OEM_1, 7, true},     {VK_OEM_2, 8, true},
                 {VK_OEM_4, 9, true},      {VK_OEM_6, 10, true},    {VK_OEM_3, 11, true}};
    for (const Case& c : cases) {
        resetWindowRequests();
        // Battle comes first on cleared flags, so a refused request shows as 0. The field press
        // follows without a reset, and a flag already set stays 1 instead of counting up.
        GameMode = GAME_MODE_BATTLE;
        runRow(c.vk, LEGACY_MOD_CTRL);
        EXPECT_EQ(windowRequestFlags[c.flag], c.inBattleToo ? 1 : 0) << c.vk;
        GameMode = GAME_MODE_FIELD;
        runRow(c.vk, LEGACY_MOD_CTRL);
        EXPECT_EQ(windowRequestFlags[c.flag], 1) << c.vk;
        // The sum over all flags catches a handler that sets a neighbour's flag as well as its
        // own.
        int set = 0;
        for (int f : windowRequestFlags)
            set += f;
        EXPECT_EQ(set, 1) << "only its own flag";
    }
}

class LegacyShortcutSounds : public LegacyHarness {};

TEST_F(LegacyShortcutSounds, ChatCountsStopAtTheirBoundsAndTheRangeShowsAgain)
{
    struct Case {
        int vk;
        int* value;
        // Each bound is tried from one step inside and from the bound itself: the first moves and
        // plays 51, the second stays and plays 55.
        int start, after;
        int sound;
    } cases[] = {
        {VK_UP, &chatLineCount, 511, 512, 51},  {VK_UP, &chatLineCount, 512, 512, 55},
        {VK_DOWN, &chatLineCount, 1, 0, 51},    {VK_DOWN, &chatLineCount, 0, 0, 55},
        {VK_RIGHT, &SpeakingRange, 4, 5, 51},   {VK_RIGHT, &SpeakingRange, 5, 5, 55},
        {VK_LEFT, &SpeakingRange, 2, 1, 51},    {VK_LEFT, &SpeakingRange, 1, 1, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vk << " from " << c.start);
        *c.value = c.start;
        // Cleared first, so the 180 below must come from this press, including the presses at a
        // bound that leave the range unchanged.
        RangeMarkerTimer = 0;
        runRow(c.vk, LEGACY_MOD_CTRL);
        // Past the effects' cooldown, so each case's sound counts.
        frames(6);
        EXPECT_EQ(*c.value, c.after);
        if (soundOn) {
            // Six frames were run after the shortcut, so the sixth entry from the end is the first
            // of them, where its sound is due.
            EXPECT_EQ(trace[trace.size() - 6].sounds, std::vector<int>{c.sound});
        }
        if (c.value == &SpeakingRange) {
            EXPECT_EQ(RangeMarkerTimer, 180);
        }
    }
}

TEST_F(LegacyShortcutSounds, GesturesDrawTheGeneratorAndBackslashPicksAHand)
{
    makeOwnCharacter();
    ASSERT_NE(ownCharacterAction, nullptr);
    platHeadlessAdvanceClock(600);
    ASSERT_EQ(captureSentLines(), 0);
    // Ctrl+1 sends gesture 0 and draws once more.
    seedRandom(77);
    int expectedNext;
    drawRandom();
    expectedNext = drawRandom();
    seedRandom(77);
    runRow('1', LEGACY_MOD_CTRL);
    EXPECT_EQ(drawRandom(), expectedNext) << "one draw after the gesture";
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], sentLine("AC", {20, 30, 11}));
    // Ctrl+backslash: gesture 14, 16 or 17 by the next value modulo 3.
    const int codes[3] = {18, 19, 17};   // the AC codes of gestures 14, 16 and 17
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        sent.clear();
        platHeadlessAdvanceClock(600);
        seedRandom((uint32_t)seed);
        // The value is looked at in advance and the seed is set again, so the handler draws the
        // same one.
        int r = drawRandom() % 3;
        seedRandom((uint32_t)seed);
        runRow(VK_OEM_5, LEGACY_MOD_CTRL);
        ASSERT_EQ(sent.size(), 1u) << seed;
        EXPECT_EQ(sent[0], sentLine("AC", {20, 30, codes[r]})) << seed;
    }
}

} // namespace
