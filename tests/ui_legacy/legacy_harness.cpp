/*
 * Runs the older window set one frame at a time under test control. SetUp brings up a headless
 * client with a fixed player; a test then sets the mouse or queues keys and calls frame(), which
 * runs the registry's handlers and appends a trace. The waiting helpers are loops over frame().
 * Cursors into the sent lines, chat log and sound counts advance with each frame, so a trace holds
 * what was added since the one before.
 */
#include "legacy_harness.h"

#include "client_display_start.h"
#include "login_fixture.h"
#include "sample_data.h"
#include "sample_sound.h"
#include "sent_lines.h"

#include "base/action.h"
#include "base/frame_pacing.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "base/key_states.h"
#include "core/init_game.h"
#include "core/main_window.h"
#include "field/game_clock.h"
#include "field/map_files.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "gfx/data_edition.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/palette.h"
#include "gfx/surface_blit.h"
#include "gfx/text_queue.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "net/message_dispatch.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "sound/sound_system.h"
#include "ui_legacy/legacy_startup.h"
#include "ui_legacy/window_kind_table.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The effects the older windows play.
const int WatchedSounds[] = {51, 52, 55, 56, 57, 77, 78, 79};

void drawFrame(void)
{
    clearBackBuffer();
    renderDisplayQueue();
    presentFrame();
}

} // namespace

void LegacyHarness::SetUp()
{
    ClientTest::SetUp();
    // What the running client builds before anything else.
    runLegacyStartupInitialisers();
    ASSERT_TRUE(writeSampleData(4));
    ASSERT_NO_FATAL_FAILURE(startClientDisplay(2));
    // Set once the display has started, because a failed assertion leaves SetUp early while
    // TearDown still runs, and shutdownGame is called there only when this is set.
    started_ = true;
    createFonts(0);
    requestPalette(0, 1);
    for (int i = 0; i < 4; ++i)
        updatePaletteFade();
    soundOn = startSampleSound();
    DataEdition = 4;
    ASSERT_EQ(captureSentLines(), 0);
    seedRandom(1234);
    platHeadlessSetWallClock(1700000000);
    GameMode = GAME_MODE_FIELD;
    PlayerRecord.objectId = 500;
    WalkState.playerX = 20;
    WalkState.playerY = 30;
    resetWindowKinds();
    MouseState.x = 0;
    MouseState.y = 0;
    MouseState.hoverLayer = HOVER_NOTHING_LAYER;
    // Starting at the current write position keeps chat lines logged during setup out of the first
    // trace.
    chatSeen_ = ChatLogWritePos;
    // Baselines taken now keep earlier starts out of the first trace. Without sound, zeros are
    // stored so that soundCounts_ still matches WatchedSounds index for index.
    for (int n : WatchedSounds)
        soundCounts_.push_back(soundOn ? effectStarts(n) : 0);
}

void LegacyHarness::TearDown()
{
    if (started_)
        shutdownGame();
    platShutdown();
    TempFolderTest::TearDown();
}

// The handlers and actions run between the clearing and the closing of the display queue, so what
// they queue belongs to this frame. The handler of a closed kind is called too, with a zero flag.
// The result refers into trace, whose next push_back may move its elements, so copy it if it is
// needed after another frame().
const LegacyFrameTrace& LegacyHarness::frame()
{
    LegacyFrameTrace t;
    for (int vk : pressed_)
        KeyStateTable[vk] |= KEY_PRESSED | KEY_HELD | KEY_MESSAGE | KEY_LATCH;
    EXPECT_EQ(pumpMessages(), 1);
    updateGameClock(&GameClock);
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
    soundFrame();
    // The loop the live client leaves out: each row's handler with its
    // kind's open flag.
    for (const WindowKindRow& r : WindowKindTable)
        if (r.handler != nullptr)
            r.handler(isWindowKindOpen(r.kind));
    RunActions();
    putActions();
    updateMouse();
    closeDisplayQueue();
    updateMouseHover();
    // Queued keys last for one frame. A key that holdKey also holds loses its held bit here and
    // must be held again.
    for (int vk : pressed_)
        KeyStateTable[vk] &= ~KEY_HELD;
    pressed_.clear();
    clearKeyEvents();
    paceFrame(drawFrame);
    // Events and the repeat pulse last for one frame, but MouseState.down stays set until the next
    // mouse helper changes it.
    MouseState.events = 0;
    MouseState.repeat = 0;
    for (; sentSeen_ < sent.size(); ++sentSeen_)
        t.sent.push_back(sent[sentSeen_]);
    // The log is a ring, so the cursor is compared for inequality: after a wrap the write position
    // can be the smaller number.
    for (; chatSeen_ != ChatLogWritePos; chatSeen_ = (chatSeen_ + 1) % CHAT_LOG_LINES)
        t.chat.push_back(ChatLog[chatSeen_].text);
    if (soundOn) {
        for (size_t i = 0; i < soundCounts_.size(); ++i) {
            int now = effectStarts(WatchedSounds[i]);
            // One entry is added per start: a count going from 3 to 5 puts the number in twice.
            for (int k = soundCounts_[i]; k < now; ++k)
                t.sounds.push_back(WatchedSounds[i]);
            soundCounts_[i] = now;
        }
    }
    t.hint = HintText;
    trace.push_back(t);
    return trace.back();
}

void LegacyHarness::frames(int n)
{
    for (int i = 0; i < n; ++i)
        frame();
}

// Also releases the buttons and drops pending events, which is why the press helpers call it first
// and set their own bits afterwards.
void LegacyHarness::mouseAt(int x, int y)
{
    MouseState.x = x;
    MouseState.y = y;
    MouseState.down = 0;
    MouseState.events = 0;
    MouseState.repeat = 0;
}

void LegacyHarness::leftPress(int x, int y)
{
    mouseAt(x, y);
    MouseState.down = MOUSE_LEFT;
    MouseState.events = MOUSE_LEFT_DOWN;
    MouseState.repeat = MOUSE_LEFT;
}

void LegacyHarness::rightPress(int x, int y)
{
    mouseAt(x, y);
    MouseState.down = MOUSE_RIGHT;
    MouseState.events = MOUSE_RIGHT_DOWN;
}

void LegacyHarness::leftDouble(int x, int y)
{
    mouseAt(x, y);
    MouseState.down = MOUSE_LEFT;
    MouseState.events = MOUSE_LEFT_DOWN | MOUSE_LEFT_DOUBLE;
}

void LegacyHarness::leftHeldRepeat(int x, int y)
{
    mouseAt(x, y);
    MouseState.down = MOUSE_LEFT;
    MouseState.repeat = MOUSE_LEFT;
}

// Several calls before one frame() press the keys together.
void LegacyHarness::pressKey(int vk)
{
    pressed_.push_back(vk);
}

void LegacyHarness::holdKey(int vk, bool held)
{
    if (held)
        KeyStateTable[vk] |= KEY_HELD;
    else
        KeyStateTable[vk] &= ~KEY_HELD;
}

// A refused open returns at once without running a frame.
bool LegacyHarness::openKind(int kind)
{
    if (!openWindowKind(kind))
        return false;
    int row = findWindowKindRow(kind);
    for (int i = 0; i < 30; ++i) {
        frame();
        if (isFrameBoxReady(&WindowKindTable[row].frameObject))
            return true;
    }
    return false;
}

// An unknown kind has a negative row, which skips the loop and returns false with no frame run.
bool LegacyHarness::readies(int kind)
{
    int row = findWindowKindRow(kind);
    for (int i = 0; i < 30 && row >= 0; ++i) {
        frame();
        if (isWindowKindOpen(kind) && isFrameBoxReady(&WindowKindTable[row].frameObject))
            return true;
    }
    return false;
}

// The condition is tested after each frame, so one frame runs even if it already holds. A limit of
// zero gives false.
bool LegacyHarness::framesUntil(bool (*cond)(void), int limit)
{
    for (int i = 0; i < limit; ++i) {
        frame();
        if (cond())
            return true;
    }
    return false;
}

std::vector<std::string> LegacyHarness::received() const
{
    return sent;
}

// Keeps its own cursor, apart from the one frame() uses: with 5 lines taken and 7 sent, it returns
// the last 2 and moves to 7, leaving the traces and received() unchanged.
std::vector<std::string> LegacyHarness::takeReceived()
{
    std::vector<std::string> out(sent.begin() + (long)receivedSeen_, sent.end());
    receivedSeen_ = sent.size();
    return out;
}

int LegacyHarness::soundCount(int number) const
{
    int n = 0;
    for (const LegacyFrameTrace& t : trace)
        for (int s : t.sounds)
            n += s == number;
    return n;
}

// Clears the whole record first, so nothing from the sample data or an earlier case remains. Kind
// 30 is only a default; a test needing another sets it afterwards.
void LegacyHarness::putItem(int slot, const char* name, int icon, int count, int useFlags, int flags)
{
    ItemRecordData& item = ItemRecord[slot];
    memset(&item, 0, sizeof item);
    item.used = 1;
    snprintf(item.name, sizeof item.name, "%s", name);
    item.graphic = icon;
    item.count = count;
    item.value4 = (int16_t)useFlags;
    item.flags = (uint16_t)flags;
    item.kind = 30;
    item.pageCount = 1;
}

void LegacyHarness::putPet(int index, const char* ownName, const char* species, int level, int state)
{
    PetRecordData& p = PetRecord[index];
    memset(&p, 0, sizeof p);
    p.present = 1;
    snprintf(p.ownName, sizeof p.ownName, "%s", ownName);
    snprintf(p.speciesName, sizeof p.speciesName, "%s", species);
    p.level = level;
    p.lp = p.lpMax = 100;
    p.fp = p.fpMax = 50;
    p.state = (int16_t)state;
    p.graphic = 100500;
}

// Builds the character through the normal record receiver. With the values from SetUp the record
// places it at cell 20, 30, inside the 100 by 100 map set just before.
void LegacyHarness::makeOwnCharacter(void)
{
    setOwnObjectId(PlayerRecord.objectId);
    CurrentMap.width = CurrentMap.height = 100;
    ScreenStep = 3;
    std::string record = "1|" + std::string(encodeBase62(PlayerRecord.objectId)) + "|" +
                         std::to_string(WalkState.playerX) + "|" + std::to_string(WalkState.playerY) +
                         "|0|100002|1|0|Me||0|0|0|";
    recvC(0, record.c_str());
    PlayerRecord.graphic = 100002;
}

std::string LegacyHarness::utf8Hint() const
{
    return utf8Of(HintText, HintCodePage);
}
