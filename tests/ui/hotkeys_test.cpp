// The hot keys through the window manager's pass: which table a frame's
// modifiers choose, the two Ctrl layouts, toggles and the character pages,
// the battle's substitutions and silent keys, gestures with the random one
// drawn once, the Shift keys with their repeat and edges, several keys of
// one frame, a layout that disables every key; and the screenshot key's
// 500 ms, across a wrap of the tick too.
#include "window_test_table.h"

#include "base/action.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "base/key_states.h"
#include "base/options.h"
#include "base/stand_in_calls.h"
#include "field/field_characters.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "input/chat_bar.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_video.h"
#include "sample_sound.h"
#include "sent_lines.h"
#include "ui/bottom_bar_calls.h"
#include "ui/chat_bar.h"
#include "ui/gesture_menu.h"
#include "ui/hotkeys.h"
#include "ui/skill_window.h"
#include "ui/window_set.h"
#include "ui/zoom_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// CTRL and SHIFT are bits, so a case can hold both with CTRL | SHIFT. OWN_X and OWN_Y are the map
// cell on which the fixture stands the player.
enum { CTRL = 1, SHIFT = 2, OWN_X = 12, OWN_Y = 9 };
// Read as a truth value by the table test: BATTLE switches the mode before the frame, while FIELD
// keeps the mode that SetUp chose.
enum { FIELD = 0, BATTLE = 1 };
// A key held down with the keyboard's repeat: a key message without the
// first key-down.
constexpr int REPEAT = 0x100;

// Puts the player's character on the field with the windows ready, and gives the tests one way to
// strike keys and three ways to read the result: windows zooming open, windows asked to close and
// lines sent. The helpers only read shared client state, so they describe whatever the last pass
// left behind.
class Hotkeys : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        loadEdition(4);
        // The result is kept rather than asserted: where sound can't start, the tests still run
        // and leave out their sound checks.
        soundOn = startSampleSound();
        ASSERT_EQ(captureSentLines(), 0);
        // The bottom bar's calls as stand-ins, so the battle commands can be seen.
        resetBottomBarCalls();
        resetStandInCalls();
        setGameModeStep(GAME_MODE_FIELD, 3);
        setPlayerCell(OWN_X, OWN_Y);
        placeOwnCharacter(100002, OWN_X, OWN_Y, 4);
        ASSERT_NE(ownCharacterAction, nullptr);
        // A cell is 64 world units wide, so cell 12, 9 lies at 768, 576. This position has to
        // agree with the cell given to setPlayerCell and placeOwnCharacter.
        WalkState.worldX = (float)OWN_X * 64.0f;
        WalkState.worldY = (float)OWN_Y * 64.0f;
        // Gestures must be 500 ms apart. Putting the last one 1,000 ms back lets the first gesture
        // key of a test through.
        lastGestureTick = platTickCount() - 1000;
    }
    // One pass with the keys struck in it (modifiers held).
    void strike(int mods, const std::vector<int>& keys)
    {
        // A modifier gets the held bit alone, with neither a first key-down nor a key message, so
        // it chooses the table without being struck itself.
        if (mods & CTRL)
            KeyStateTable[VK_CONTROL] |= KEY_HELD;
        if (mods & SHIFT)
            KeyStateTable[VK_SHIFT] |= KEY_HELD;
        // The mask takes REPEAT off again to get the index: VK_UP | REPEAT is 0x126 and becomes
        // entry 0x26. A repeat lacks KEY_PRESSED, which is how the cases tell keys that act on
        // repeat from those that need a fresh press.
        for (int k : keys)
            KeyStateTable[k & 0xFF] |= (k & REPEAT) ? KEY_HELD | KEY_MESSAGE : KEY_HELD | KEY_PRESSED | KEY_MESSAGE;
        pass();
    }
    // An opening window is recognised by its live zoom action in the action list. The ids are
    // sorted, so a case must list them in ascending order, whichever key started which zoom.
    static std::vector<int> zoomingIds(void)
    {
        std::vector<int> ids;
        // The callback is tested first because yobi may be read as ZoomBoxWork only for actions
        // that drawZoomBox runs.
        for (Action* a = ActionListHead; a != nullptr; a = a->next)
            if (a->callback == drawZoomBox && !a->dead)
                ids.push_back(((ZoomBoxWork*)a->yobi)->windowId);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Finds windows that are still in the open list and carry the request flag. A window already
    // gone by the end of the pass doesn't show up here, so such a case checks findOpenWindow
    // instead.
    static std::vector<int> closeRequested(void)
    {
        std::vector<int> ids;
        for (WindowInstance* w : OpenWindowList)
            if (w != nullptr && (w->flags & WINDOW_CLOSE_REQUEST))
                ids.push_back(w->id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static std::vector<std::string> sentNames(void)
    {
        std::vector<std::string> names;
        // Keeps the text before the first space. A line without a space is kept whole, since
        // substr then gets npos as its length.
        for (const std::string& line : sent)
            names.push_back(line.substr(0, line.find(' ')));
        return names;
    }
    bool soundOn = false;
};

// One row of the table: the state before the frame, the keys struck in it and everything that may
// follow. Rows are filled by position, so a new field belongs at the end or every row has to
// change with it.
struct HotkeyCase {
    // Also becomes the test's name in the suite, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // 0 and 1 are the two Ctrl layouts; 2 disables the keys.
    int layout;
    int mods;
    // Virtual key codes, each optionally combined with REPEAT.
    std::vector<int> keys;
    int battle;
    std::vector<int> open;               // windows open before the frame
    std::vector<int> opening;            // windows whose opening starts
    std::vector<int> closing;            // windows asked to close
    // Tells which sounds start, not how often or in what order. One that isn't listed must stay
    // silent.
    std::vector<int> sounds;             // of 51 (click), 55 (edge), 57 (close)
    std::vector<std::string> messages;   // sent to the server, in order
    // Each must be called exactly once; their order isn't checked.
    std::vector<const char*> commands;   // battle commands chosen
    // Runs after the windows have been opened and before the counts are taken, so what it sends or
    // starts isn't counted. May be null.
    std::function<void()> before;
    // Runs last, for state that the lists above can't express. May be null.
    std::function<void()> after;
};

// A case shows as its name in test listings.
void PrintTo(const HotkeyCase& c, std::ostream* os)
{
    *os << c.name;
}

// Must stay above Cases: objects of one source file are initialised in order, and the rows copy
// this vector.
const std::vector<int> NONE;

const HotkeyCase Cases[] = {
    {"pages_close_every_open_page", 1, CTRL, {'Q'}, FIELD, {8, 58}, NONE, {8, 58}, {57}, {}, {}, nullptr, nullptr},
    {"pages_closed_open_the_status_page", 1, CTRL, {'Q'}, FIELD, NONE, {7}, NONE, NONE, {}, {}, nullptr, nullptr},
    {"layout0_q_toggles_the_map_bar", 0, CTRL, {'Q'}, FIELD, NONE, {33}, NONE, NONE, {}, {}, nullptr, nullptr},
    {"layout0_q_in_battle_does_nothing", 0, CTRL, {'Q'}, BATTLE, NONE, NONE, NONE, NONE, {}, {}, nullptr, nullptr},
    {"layout1_w_in_battle_chooses_skill", 1, CTRL, {'W'}, BATTLE, NONE, NONE, NONE, NONE, {},
     {"openBattleSkillList"}, nullptr, nullptr},
    {"layout0_r_a_in_battle_choose_item_and_pet", 0, CTRL, {'R', 'A'}, BATTLE, NONE, NONE, NONE, NONE, {},
     {"openBattleItemWindow", "openBattlePetWindow"}, nullptr, nullptr},
    {"layout1_w_in_the_field_opens_the_skill_list", 1, CTRL, {'W'}, FIELD, NONE, {10}, NONE, NONE, {}, {}, nullptr,
     [] { EXPECT_EQ(SkillWindowMode, SKILL_MODE_LIST); }},
    {"open_window_gets_a_close_request", 1, CTRL, {'E'}, FIELD, {14}, NONE, {14}, {57}, {}, {}, nullptr, nullptr},
    {"address_book_also_in_battle", 1, CTRL, {'T'}, BATTLE, NONE, {21}, NONE, NONE, {}, {}, nullptr, nullptr},
    {"gesture_menu_not_in_battle", 1, CTRL, {'A'}, BATTLE, NONE, NONE, NONE, NONE, {}, {}, nullptr, nullptr},
    {"hotkey_list_by_layout0_y", 0, CTRL, {'Y'}, FIELD, NONE, {25}, NONE, NONE, {}, {}, nullptr, nullptr},
    {"layout1_u_flips_the_duel_flag", 1, CTRL, {'U'}, FIELD, NONE, NONE, NONE, {51}, {"FS"}, {},
     [] { PlayerRecord.socialFlags = 4; }, [] { EXPECT_EQ(PlayerRecord.socialFlags, 0); }},
    {"layout0_u_is_no_key", 0, CTRL, {'U'}, FIELD, NONE, NONE, NONE, NONE, {}, {}, nullptr, nullptr},
    {"layout0_plus_flips_party_chat", 0, CTRL, {VK_OEM_PLUS}, FIELD, NONE, NONE, NONE, {51}, {"FS"}, {}, nullptr,
     nullptr},
    {"several_keys_each_act_once", 1, CTRL, {'E', 'R', 'U', 'I'}, FIELD, NONE, {14, 15}, NONE, {51}, {"FS", "FS"}, {},
     nullptr, nullptr},
    {"ctrl_up_repeat_does_not_act", 1, CTRL, {VK_UP | REPEAT}, FIELD, NONE, NONE, NONE, NONE, {}, {}, nullptr,
     [] { EXPECT_EQ(ChatLineStep, 0); }},
    {"ctrl_up_one_line_taller", 1, CTRL, {VK_UP}, FIELD, NONE, NONE, NONE, {51}, {}, {}, nullptr,
     [] { EXPECT_EQ(ChatLineStep, 1); }},
    {"ctrl_right_one_column_narrower", 0, CTRL, {VK_RIGHT}, FIELD, NONE, NONE, NONE, {51}, {}, {}, nullptr,
     [] { EXPECT_EQ(ChatColumnStep, -1); }},
    {"ctrl_f11_life_bars", 1, CTRL, {VK_F11}, FIELD, NONE, NONE, NONE, {51}, {}, {}, [] { LifeBarSwitch = 1; },
     [] { EXPECT_EQ(LifeBarSwitch, 0); }},
    {"ctrl_1_sends_gesture_0", 1, CTRL, {'1'}, FIELD, NONE, NONE, NONE, {51}, {"AC"}, {}, nullptr,
     [] { EXPECT_EQ(GestureMarks[0], 1); }},
    {"layout0_t_gesture_15_mark_16", 0, CTRL, {'T'}, FIELD, NONE, NONE, NONE, {51}, {"AC"}, {}, nullptr,
     [] { EXPECT_EQ(GestureMarks[16], 1); }},
    {"gestures_not_in_battle", 1, CTRL, {'1', VK_OEM_5}, BATTLE, NONE, NONE, NONE, NONE, {}, {}, nullptr,
     [] { EXPECT_EQ(GestureMarks[0], 0); }},
    {"ctrl_takes_the_frame_from_shift_and_plain", 1, CTRL | SHIFT, {VK_ESCAPE}, FIELD, {14}, NONE, NONE, NONE, {},
     {}, nullptr, [] { EXPECT_NE(findOpenWindow(14), nullptr); }},
    {"shift_esc_closes_groups_1_2_4", 1, SHIFT, {VK_ESCAPE}, FIELD, {6, 10, 14, 34, 35}, NONE, NONE, {57}, {}, {},
     nullptr, [] {
         // Windows 6 and 35 survive the key. The other three are gone within the same frame, which
         // is why the row expects sound 57 but no close requests.
         EXPECT_NE(findOpenWindow(6), nullptr);
         EXPECT_NE(findOpenWindow(35), nullptr);
         for (int id : {10, 14, 34})
             EXPECT_EQ(findOpenWindow(id), nullptr) << id;
     }},
    {"shift_home_hides_the_chat_bar", 1, SHIFT, {VK_HOME}, FIELD, NONE, NONE, NONE, {51}, {}, {},
     [] { ChatBarShown = 1; }, [] { EXPECT_EQ(ChatBarShown, 0); }},
    {"shift_right_after_5_gives_1", 1, SHIFT, {VK_RIGHT}, FIELD, NONE, NONE, NONE, {51}, {}, {},
     [] { SpeakingRange = 5; }, [] {
         // The range runs from 1 to 5 and wraps round, so one step right of 5 is 1.
         EXPECT_EQ(SpeakingRange, 1);
         EXPECT_EQ(RangeMarkerTimer, 180);
     }},
    {"shift_left_before_1_gives_5", 1, SHIFT, {VK_LEFT}, FIELD, NONE, NONE, NONE, {51}, {}, {},
     [] { SpeakingRange = 1; }, [] { EXPECT_EQ(SpeakingRange, 5); }},
    {"shift_up_repeat_at_the_top_stays", 1, SHIFT, {VK_UP | REPEAT}, FIELD, NONE, NONE, NONE, {55}, {}, {},
     [] { ChatLogCount = ChatScrollOffset = 7; }, [] { EXPECT_EQ(ChatScrollOffset, 7); }},
    {"shift_up_repeat_scrolls_back", 1, SHIFT, {VK_UP | REPEAT}, FIELD, NONE, NONE, NONE, {51}, {}, {},
     [] { ChatLogCount = 7, ChatScrollOffset = 6; }, [] { EXPECT_EQ(ChatScrollOffset, 7); }},
    {"shift_down_at_0_stays", 1, SHIFT, {VK_DOWN}, FIELD, NONE, NONE, NONE, {55}, {}, {},
     [] { ChatLogCount = 7, ChatScrollOffset = 0; }, [] { EXPECT_EQ(ChatScrollOffset, 0); }},
    {"esc_opens_the_settings", 1, 0, {VK_ESCAPE}, FIELD, NONE, {24}, NONE, NONE, {}, {}, nullptr, nullptr},
    {"esc_closes_the_open_settings", 0, 0, {VK_ESCAPE}, BATTLE, {24}, NONE, {24}, {57}, {}, {}, nullptr, nullptr},
    {"esc_repeat_does_nothing", 1, 0, {VK_ESCAPE | REPEAT}, FIELD, {24}, NONE, NONE, NONE, {}, {}, nullptr, nullptr},
    {"f11_cycles_the_name_label", 1, 0, {VK_F11}, FIELD, NONE, NONE, NONE, {51}, {}, {}, [] { NameLabelMode = 5; },
     [] { EXPECT_EQ(NameLabelMode, 0); }},
    {"home_empties_the_chat_log", 1, 0, {VK_HOME}, FIELD, NONE, NONE, NONE, {51}, {}, {},
     [] { ChatLogCount = ChatScrollOffset = 3; }, [] {
         // Count and offset both start at 3. They must be emptied together, or the offset would
         // point beyond an empty log.
         EXPECT_EQ(ChatLogCount, 0);
         EXPECT_EQ(ChatScrollOffset, 0);
     }},
    {"layout2_disables_ctrl_keys", 2, CTRL, {'Q', 'E', 'U', '1'}, FIELD, {8}, NONE, NONE, NONE, {}, {}, nullptr,
     nullptr},
    {"layout2_disables_plain_keys", 2, 0, {VK_ESCAPE, VK_F11}, FIELD, NONE, NONE, NONE, NONE, {}, {}, nullptr,
     [] { EXPECT_EQ(NameLabelMode, 0); }},
};

class HotkeyCases : public Hotkeys, public ::testing::WithParamInterface<HotkeyCase> {};

// Brings the client into the row's state, takes the counts, strikes the keys in a single pass and
// compares every list, empty ones included. An effect the row doesn't name therefore fails the
// case as surely as a missing one.
TEST_P(HotkeyCases, ActAsTheirTableSays)
{
    const HotkeyCase& c = GetParam();
    HotkeyLayout = c.layout;
    if (c.battle)
        setGameModeStep(GAME_MODE_BATTLE, 3);
    for (int id : c.open)
        ASSERT_NE(openWindow(id), nullptr) << id;
    // A pass without keys, so that the windows just opened have had a frame before anything is
    // measured.
    pass();
    // Called after that pass, which therefore can't disturb the values set here.
    if (c.before)
        c.before();
    sent.clear();
    resetStandInCalls();
    // Sound counts keep running, so only the growth over this frame is compared.
    int starts[3] = {};
    const int sounds[3] = {51, 55, 57};
    for (int i = 0; i < 3; ++i)
        starts[i] = effectStarts(sounds[i]);

    strike(c.mods, c.keys);

    EXPECT_EQ(zoomingIds(), c.opening);
    EXPECT_EQ(closeRequested(), c.closing);
    EXPECT_EQ(sentNames(), c.messages);
    // The total over all three commands must match the row's count and each named one must be
    // called once, which leaves no room for an unnamed one. With openBattleSkillList alone, the
    // total is 1 and the other two are 0.
    int commands = 0;
    for (const char* name : {"openBattleSkillList", "openBattleItemWindow", "openBattlePetWindow"})
        commands += standInCallCount(name);
    EXPECT_EQ(commands, (int)c.commands.size());
    for (const char* name : c.commands)
        EXPECT_EQ(standInCallCount(name), 1) << name;
    if (soundOn)
        for (int i = 0; i < 3; ++i) {
            // Checked both ways: for a row with {51}, the count of 51 must grow while those of 55
            // and 57 stand still.
            bool expected = std::find(c.sounds.begin(), c.sounds.end(), sounds[i]) != c.sounds.end();
            EXPECT_EQ(effectStarts(sounds[i]) > starts[i], expected) << "sound " << sounds[i];
        }
    if (c.after)
        c.after();
}

INSTANTIATE_TEST_SUITE_P(Table, HotkeyCases, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<HotkeyCase>& i) { return std::string(i.param.name); });

// The random gesture key draws once from the client's generator: the
// gesture and its mark follow that draw, and the next draw is the
// generator's second (the key is handled outside a pass, whose tasks may
// draw too).
TEST_F(Hotkeys, RandomGestureDrawsOnceFromTheSharedGenerator)
{
    // The row is the first draw modulo 3, and the second number is the mark to expect: 7, 8 or 17.
    const int8_t expected[3][2] = {{14, 7}, {16, 8}, {17, 17}};
    bool seen[3] = {};
    // Tries seeds until each of the three outcomes has come up once. The check after the loop
    // fails if 39 seeds weren't enough.
    for (uint32_t seed = 1; seed < 40 && !(seen[0] && seen[1] && seen[2]); ++seed) {
        seedRandom(seed);
        // Looks ahead at the first two draws; seeding again below makes the key see the same
        // sequence.
        int r = drawRandom() % 3;
        int second = drawRandom();
        seedRandom(seed);
        sent.clear();
        // Without this, the second seed's gesture would fall within 500 ms of the first and be
        // refused.
        lastGestureTick = platTickCount() - 1000;
        KeyStateTable[VK_CONTROL] |= KEY_HELD;
        KeyStateTable[VK_OEM_5] |= KEY_PRESSED;
        handleHotkeys();
        // Keeps this key-down from being seen again with the next seed.
        clearKeyEvents();
        ASSERT_EQ(sent.size(), 1u);
        int mark = expected[r][1];
        // Exactly one mark may be set, so the mark left by the previous seed must have gone.
        for (int m = 0; m < GESTURE_COUNT; ++m)
            EXPECT_EQ(GestureMarks[m], m == mark ? 1 : 0) << "seed " << seed << " mark " << m;
        // Had the key drawn twice, this would return the third number of the sequence.
        EXPECT_EQ(drawRandom(), second) << "seed " << seed;
        seen[r] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// F12 in frames 300 ms apart takes one screenshot, with sound 51 both
// times; 500 ms after the shot the next one is taken, also across a wrap of
// the tick.
TEST_F(Hotkeys, ScreenshotsKeepFiveHundredMillisecondsApart)
{
    platHeadlessSetWallClock(1704412800 + 12 * 3600);
    ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
    ASSERT_EQ(platPresent(0), PLAT_OK);
    // Counts all entries of the directory under the working directory. If it doesn't exist yet, ec
    // is set and the count is 0. The expected totals hold only when the directory starts out
    // empty.
    auto shots = [] {
        int n = 0;
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator("screenshot", ec);
             !ec && it != std::filesystem::directory_iterator(); ++it)
            ++n;
        return n;
    };
    auto pressF12 = [this] {
        int clicks = effectStarts(51);
        strike(0, {VK_F12});
        // The click is expected at every press, including those that come too early for a new
        // screenshot.
        if (soundOn) {
            EXPECT_EQ(effectStarts(51), clicks + 1);
            passSoundFrames(6);
        }
    };
    struct Step {
        uint32_t clock;   // the tick of the key's frame
        int shots;        // screenshots taken by then
    };
    // 1300 is 300 ms after the shot at 1000 and too early; 1500 is exactly 500 ms after it and
    // counts, so the refused press didn't restart the wait. 0xFFFFFE00 lies 512 ms before the
    // wrap: 300 ms later the tick hasn't wrapped yet, and 600 ms later it reads 88, where only an
    // unsigned difference still gives 600.
    const Step steps[] = {
        {1000, 1},
        {1300, 1},
        {1500, 2},
        {0xFFFFFE00u, 3},
        {0xFFFFFE00u + 300, 3},
        {0xFFFFFE00u + 600, 4},   // the tick wrapped in between
    };
    for (const Step& s : steps) {
        platHeadlessSetClock(s.clock);
        pressF12();
        // The totals add up over the steps, so a refused press repeats the number before it.
        EXPECT_EQ(shots(), s.shots) << "at " << s.clock;
    }
    platCloseDisplay();
}

} // namespace
