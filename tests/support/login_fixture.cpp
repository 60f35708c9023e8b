/*
 * Drives the client by hand for the login tests and reads back what it queued for drawing. A test
 * loads an edition's data, sets the mouse, then runs frames; each frame empties the display and
 * text queues first and ends the input events last. What was queued therefore stays readable until
 * the next frame. The free functions at the end decode those global queues into boxes, texts and
 * entries.
 */
#include "login_fixture.h"

#include "base/action.h"
#include "base/frame_pacing.h"
#include "base/settings.h"
#include "core/game_mode.h"
#include "gfx/data_edition.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "gfx/text_queue.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sample_data.h"

#include <chrono>
#include <thread>

void LoginTest::SetUp()
{
    // The base fixture is set up first and torn down last, so the action list lives inside it.
    ClientTest::SetUp();
    InitActionList();
    resetMouseState();
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
}

void LoginTest::TearDown()
{
    EndActionList();
    ClientTest::TearDown();
}

void LoginTest::loadEdition(int edition)
{
    // Each step needs the one before it: files written, sprites loaded from them, then the
    // palette. A failed assertion skips the rest.
    ASSERT_TRUE(writeSampleData(edition));
    ASSERT_TRUE(loadSampleGraphics());
    ASSERT_EQ(initPalette(), 1);
}

void LoginTest::moveTo(int x, int y)
{
    onMouseMove(x, y);
}

void LoginTest::clickAt(int x, int y)
{
    // The pointer is moved first so that its position agrees with the press. No frame runs between
    // press and release, so the next frame finds the whole click.
    onMouseMove(x, y);
    onLeftButtonDown(x, y);
    onLeftButtonUp(x, y);
}

void LoginTest::frame(const std::function<void()>& fn)
{
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
    fn();
    RunActions();
    putActions();
    // Ended only after the screen function and the actions have run, so one click or key serves a
    // single frame and is not seen again by the next.
    MouseState.events = 0;
    clearKeyEvents();
}

void LoginTest::gameFrame()
{
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
    resetFrameClock();
    runGameMode();
    updatePaletteFade();
    MouseState.events = 0;
    clearKeyEvents();
}

void LoginTest::loadAccountEdition(void)
{
    loadEdition(4);
    DataEdition = 4;
    setLoginUser("hero");
    setLoginPassword("secret");
}

bool LoginTest::waitFor(const std::function<bool()>& cond)
{
    // 30000 frames of the fake clock take a second or two; on a busy machine
    // the server's thread may not have answered by then. So the wait goes
    // on past them, a real millisecond a frame (the fake clock then keeps
    // pace with the server), and only a minute of real time ends it: a
    // bound on a hang, never what a passing wait reaches.
    const auto start = std::chrono::steady_clock::now();
    // The loop has no limit of its own; it ends when cond holds or through the time check below.
    for (int i = 0;; ++i) {
        if (cond())
            return true;
        // Both limits must be passed before giving up, and cond is asked once more in case it came
        // true meanwhile.
        if (i >= 30000 && std::chrono::steady_clock::now() - start > std::chrono::minutes(1))
            return cond();
        gameFrame();
        pumpNetwork();
        platSleep(1);
        if (i >= 30000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool LoginTest::runToStep(int mode, int step, int limit)
{
    for (int i = 0; i < limit; ++i) {
        // A mode change still pending does not count as arrived, so frames go on until it has been
        // carried out.
        if (GameMode == mode && ScreenStep == step && PendingGameMode < 0)
            return true;
        gameFrame();
    }
    return GameMode == mode && ScreenStep == step;
}

int LoginTest::runUntil(const std::function<int()>& fn, int limit)
{
    // Zero means "not yet": the first non-zero result ends the loop and is returned, and 0 comes
    // back when the limit runs out.
    int result = 0;
    for (int i = 0; i < limit && result == 0; ++i)
        frame([&] { result = fn(); });
    return result;
}

int indexOf(int graphicNumber)
{
    int index = 0;
    getGraphicIndex(graphicNumber, &index);
    return index;
}

std::vector<const DisplayEntry*> entriesOf(int graphicNumber)
{
    // The pointers lead into DisplayQueue itself, so use them before the next frame empties and
    // refills it.
    std::vector<const DisplayEntry*> out;
    int index = indexOf(graphicNumber);
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        // The kind is checked first because a box keeps its colour and style bits in the graphic
        // field, which could otherwise pass for an index.
        if ((e.kind == DISPLAY_SPRITE || e.kind == DISPLAY_SPRITE_RECT) && e.graphic == index)
            out.push_back(&e);
    }
    return out;
}

int countOf(int graphicNumber)
{
    return (int)entriesOf(graphicNumber).size();
}

int layerOfEntry(const DisplayEntry* e)
{
    // The entry's number comes from its address, so e must point into DisplayQueue.entries, not at
    // a copy. Layers are held in the separate keys, which are searched for that number; -1 means
    // no key names it.
    int i = (int)(e - DisplayQueue.entries);
    for (int k = 0; k < DisplayQueue.count; ++k)
        if (DisplayQueue.keys[k].entry == i)
            return DisplayQueue.keys[k].layer;
    return -1;
}

std::vector<QueuedBox> queuedBoxes(void)
{
    std::vector<QueuedBox> out;
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        if (e.kind != DISPLAY_BOX)
            continue;
        // A box packs its style into the top four bits of graphic and its colour into the lower
        // 28. Style comes out as 1 for filled, 2 for line and 0 for anything else.
        uint32_t g = (uint32_t)e.graphic;
        int style = (g & 0xF0000000u) == BOX_FILLED_BITS ? 1 : (g & 0xF0000000u) == BOX_LINE_BITS ? 2 : 0;
        QueuedBox b;
        // Each field holds two signed 16-bit coordinates, the first in the high half. The int16_t
        // cast brings back the sign: 0xFFF60064 gives x1 = -10 and x2 = 100.
        b.x1 = (int16_t)((uint32_t)e.x >> 16);
        b.x2 = (int16_t)((uint32_t)e.x & 0xFFFFu);
        b.y1 = (int16_t)((uint32_t)e.y >> 16);
        b.y2 = (int16_t)((uint32_t)e.y & 0xFFFFu);
        b.layer = layerOfEntry(&e);
        b.colour = (int)(g & 0x0FFFFFFFu);
        b.style = style;
        out.push_back(b);
    }
    return out;
}

std::string utf8Of(const char* text, int codePage)
{
    char out[1024];
    // Text that does not convert shows as "?" and so still appears in the list of queued texts.
    if (platConvertText(codePage, CP_UTF8, text, -1, out, sizeof out) < 0)
        return "?";
    return out;
}

std::vector<QueuedText> queuedTexts(void)
{
    std::vector<QueuedText> out;
    for (int i = 0; i < TextQueueCount; ++i) {
        const TextEntry& t = TextQueue[i];
        out.push_back({utf8Of(t.text, t.codePage), t.x, t.y, t.run, t.font, t.colour});
    }
    return out;
}

bool hasText(const std::string& utf8)
{
    for (const QueuedText& t : queuedTexts())
        if (t.text == utf8)
            return true;
    return false;
}

int queuedTextColour(const std::string& utf8)
{
    for (const QueuedText& t : queuedTexts())
        if (t.text == utf8)
            return t.colour;
    return -1;
}
