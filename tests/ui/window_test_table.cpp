/*
 * Gives window tests a small table of windows whose procedures write each call to WindowLog and
 * then run a hook chosen by window id. SetUp empties the log and the hooks, so nothing carries
 * over between tests. A test that wants these windows calls installTestTable before opening any;
 * others work with the table already in place. Input goes through press and release, a frame
 * through pass, and the result is read from the log or openIds.
 */
#include "window_test_table.h"

#include "input/mouse.h"

#include <cstdio>

std::vector<std::string> WindowLog;
std::function<void(int arg)> OnUpdate[WINDOW_ID_COUNT];
std::function<void(int arg)> OnDraw[WINDOW_ID_COUNT];
std::function<void()> OnClose[WINDOW_ID_COUNT];
int HandlerResult[8];
int DrawResult[WINDOW_ID_COUNT];

namespace {

void logCall(const char* what, int id, int arg)
{
    char line[32];
    snprintf(line, sizeof line, "%s%d:%d", what, id, arg);
    WindowLog.push_back(line);
}

template <int ID>
int testUpdate(int arg)
{
    logCall("u", ID, arg);
    if (OnUpdate[ID])
        OnUpdate[ID](arg);
    return 1;
}

template <int ID>
int testDraw(int arg)
{
    logCall("d", ID, arg);
    drawControls();
    if (OnDraw[ID])
        OnDraw[ID](arg);
    return DrawResult[ID];
}

template <int ID>
int testClose(void)
{
    WindowLog.push_back("c" + std::to_string(ID));
    if (OnClose[ID])
        OnClose[ID]();
    return 1;
}

// The procedures are not told which window they serve, so each row gets its own template instances
// with the id built in.
#define TEST_ROW(ID, type, layer, x, y, w, h) {type, layer, x, y, w, h, 0, nullptr, testUpdate<ID>, testDraw<ID>, testClose<ID>}

WindowDef TestRows[9] = {
    {0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr},
    TEST_ROW(1, WINDOW_CLICK_THROUGH, 3, 0, 0, 100, 100),
    TEST_ROW(2, 0, 4, 50, 50, 100, 100),
    TEST_ROW(3, 0, 4, 60, 60, 100, 100),
    TEST_ROW(4, 0, 4, 300, 300, 50, 50),
    TEST_ROW(5, WINDOW_FIXED, 5, 0, 400, 640, 80),
    TEST_ROW(6, 0, 4, 400, 50, 100, 100),
    TEST_ROW(7, 0, 3, 200, 200, 50, 50),
    TEST_ROW(8, 0, 4, 20, 20, 200, 200),
};

} // namespace

int logHandler(int controlIndex, unsigned bits)
{
    char line[40];
    // Control 2 of window 3 with bits 0x10 is logged as "h3.2:0x10".
    snprintf(line, sizeof line, "h%d.%d:0x%x", CurrentWindowId, controlIndex, bits);
    WindowLog.push_back(line);
    return controlIndex >= 0 && controlIndex < 8 ? HandlerResult[controlIndex] : 0;
}

void WindowTest::SetUp()
{
    LoginTest::SetUp();
    WindowLog.clear();
    for (int i = 0; i < WINDOW_ID_COUNT; ++i) {
        OnUpdate[i] = nullptr;
        OnDraw[i] = nullptr;
        OnClose[i] = nullptr;
    }
    for (int& r : HandlerResult)
        r = 0;
    for (int& r : DrawResult)
        r = 1;
}

void WindowTest::TearDown()
{
    releaseWindows();
    for (int i = 0; i < WINDOW_ID_COUNT; ++i) {
        OnUpdate[i] = nullptr;
        OnDraw[i] = nullptr;
        OnClose[i] = nullptr;
    }
    LoginTest::TearDown();
}

void WindowTest::installTestTable(const ControlDef* controls, int controlCount)
{
    static const int8_t groups[9] = {0, 0, 1, 1, 2, 0, 4, 0, 0};
    // Only the pointer is stored, so the caller's controls must outlive their use by the window.
    // Each call replaces the previous controls.
    TestRows[TW_CONTROLS].controls = controls;
    TestRows[TW_CONTROLS].controlCount = controlCount;
    for (int id = 0; id < WINDOW_ID_COUNT; ++id) {
        // Ids from 9 up get no row, which leaves only the test windows to open.
        WindowTable[id] = id < 9 ? &TestRows[id] : nullptr;
        WindowGroup[id] = id < 9 ? groups[id] : 0;
        WindowDragHandles[id] = {0, {}};
    }
    WindowDragHandles[TW_PLAYER_A] = {1, {{0, 0, 100, 20}}};
    WindowDragHandles[TW_PLAYER_B] = {1, {{0, 0, 100, 20}}};
    WindowDragHandles[TW_HUD_FIXED] = {1, {{0, 0, 640, 80}}};
    setDefaultWindowPositions();
}

void WindowTest::pass(void)
{
    frame([] { runWindowFrame(); });
}

void WindowTest::press(int x, int y)
{
    // The pointer is moved first, so the click arrives with the mouse already at that position.
    onMouseMove(x, y);
    onLeftButtonDown(x, y);
}

void WindowTest::release(int x, int y)
{
    onMouseMove(x, y);
    onLeftButtonUp(x, y);
}

std::vector<int> WindowTest::openIds(void)
{
    std::vector<int> ids;
    // Empty entries are skipped; the order of the rest is kept, front first.
    for (WindowInstance* w : OpenWindowList)
        if (w != nullptr)
            ids.push_back(w->id);
    return ids;
}
