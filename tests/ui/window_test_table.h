// A small window table for the manager's tests: rows whose procedures write
// what they are called with into a log and run a hook a case may set.
#pragma once

#include "login_fixture.h"
#include "ui/window_manager.h"

#include <functional>
#include <string>
#include <vector>

// Ids of the test table.
enum {
    TW_OVERLAY_CLICK_THROUGH = 1,   // layer 3, group 0, click-through, (0, 0, 100, 100)
    TW_PLAYER_A = 2,                // layer 4, group 1, (50, 50, 100, 100), handle (0, 0, 100, 20)
    TW_PLAYER_B = 3,                // layer 4, group 1, (60, 60, 100, 100), handle (0, 0, 100, 20)
    TW_SERVER = 4,                  // layer 4, group 2, (300, 300, 50, 50)
    TW_HUD_FIXED = 5,               // layer 5, group 0, fixed, (0, 400, 640, 80), handle over it all
    TW_COMPANION = 6,               // layer 4, group 4, (400, 50, 100, 100)
    TW_OVERLAY = 7,                 // layer 3, group 0, (200, 200, 50, 50)
    TW_CONTROLS = 8,                // layer 4, group 0, (20, 20, 200, 200): the case's own controls
};

// Procedure calls in order: "u2:-1" (update of id 2 with -1), "d2:1",
// "c2" (close of id 2), "h8.0:0x3" (handler of control 0 of id 8 with bits).
extern std::vector<std::string> WindowLog;
// Run by the procedures of an id after they logged, when set.
extern std::function<void(int arg)> OnUpdate[WINDOW_ID_COUNT];
extern std::function<void(int arg)> OnDraw[WINDOW_ID_COUNT];
extern std::function<void()> OnClose[WINDOW_ID_COUNT];
// What the draw procedure of an id returns (1 unless a case sets it).
extern int DrawResult[WINDOW_ID_COUNT];
// The result of each control handler of TW_CONTROLS, by index.
extern int HandlerResult[8];

class WindowTest : public LoginTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Puts the test rows into the table; controls for TW_CONTROLS.
    void installTestTable(const ControlDef* controls = nullptr, int controlCount = 0);
public:
    // One frame of the manager pass.
    void pass(void);
    void press(int x, int y);
    void release(int x, int y);
    std::vector<int> openIds(void);
};

// The logging handler of TW_CONTROLS's controls.
int logHandler(int controlIndex, unsigned bits);
