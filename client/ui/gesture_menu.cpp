#include "ui/gesture_menu.h"

#include "base/action.h"
#include "base/game_state.h"
#include "field/field_character_work.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/map_bar.h"
#include "ui/walk_away.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"

#include <cstdio>
#include <cstring>

uint8_t GestureMarks[GESTURE_COUNT];
uint32_t lastGestureTick;

namespace {

enum {
    CLICK_SOUND = 51,
    SCREEN_CENTRE_X = 320,
    BUTTON_BASE = 244101,
    STANDING_GESTURE = 1,
};

struct GestureRow {
    const char* hint;
    int number;
};

// Button k: its hint and the gesture number it sends.
const GestureRow Buttons[GESTURE_COUNT] = {
    {BIG5("坐下。"), 0},  {BIG5("揮手。"), 2},   {BIG5("點頭。"), 4},   {BIG5("高興。"), 6},
    {BIG5("憤怒。"), 8},  {BIG5("悲傷。"), 10},  {BIG5("投擲。"), 12},  {BIG5("出剪刀。"), 14},
    {BIG5("出布。"), 16}, {BIG5("站立。"), 1},   {BIG5("走路。"), 3},   {BIG5("倒下。"), 5},
    {BIG5("攻擊。"), 7},  {BIG5("防禦。"), 9},   {BIG5("受傷。"), 11},  {BIG5("魔法。"), 13},
    {BIG5("移動中。"), 15}, {BIG5("出石頭。"), 17},
};

// By gesture number: the code sent with AC and the pose taken.
const int GestureCode[GESTURE_COUNT] = {11, 31, 12, 30, 16, 10, 13, 5, 14, 9, 15, 8, 7, 6, 18, 3, 19, 17};
const int GesturePose[GESTURE_COUNT] = {11, 0, 12, 1, 16, 10, 13, 5, 14, 9, 15, 8, 7, 6, 18, 3, 19, 17};

#define BUTTON(k) {BUTTON_BASE + 3 * (k), 0, 0, 0, 0, -1}
const ImageControlData ButtonImages[GESTURE_COUNT] = {
    BUTTON(0),  BUTTON(1),  BUTTON(2),  BUTTON(3),  BUTTON(4),  BUTTON(5),  BUTTON(6),  BUTTON(7),  BUTTON(8),
    BUTTON(9),  BUTTON(10), BUTTON(11), BUTTON(12), BUTTON(13), BUTTON(14), BUTTON(15), BUTTON(16), BUTTON(17),
};
#undef BUTTON
const ImageControlData CloseButton = {243001, 0, 0, 0, 0, -1};
const ImageControlData Background = {244100, 0, 0, 0, 0, -1};

// Gestures other than standing and the moving ones become standing while
// riding or with a body outside the human graphics.
int bodyShowsGestures(void)
{
    FieldCharacterWork* w = ownCharacterAction != nullptr ? fieldWork(ownCharacterAction) : nullptr;
    if (w != nullptr && w->mount != nullptr)
        return 0;
    int g = PlayerRecord.graphic;
    return (g >= 100000 && g <= 100999) || (g >= 105000 && g <= 106800) || (g >= 110350 && g <= 110373);
}

int isBusy(void)
{
    return WalkState.waitingForEvent != 0 || WalkState.waitingForTouch != 0 || WalkState.waitingForBattle != 0;
}

} // namespace

#define GESTURE_BUTTON(k)                                                                                   \
    {CONTROL_IMAGE, (k) < 9 ? 5 : 29, 25 + 25 * ((k) < 9 ? (k) : (k) - 9), 23, 23, 1, &ButtonImages[k],     \
     handleGestureButton}
const ControlDef GestureMenuControls[GESTURE_MENU_CONTROLS] = {
    GESTURE_BUTTON(0),  GESTURE_BUTTON(1),  GESTURE_BUTTON(2),  GESTURE_BUTTON(3),  GESTURE_BUTTON(4),
    GESTURE_BUTTON(5),  GESTURE_BUTTON(6),  GESTURE_BUTTON(7),  GESTURE_BUTTON(8),  GESTURE_BUTTON(9),
    GESTURE_BUTTON(10), GESTURE_BUTTON(11), GESTURE_BUTTON(12), GESTURE_BUTTON(13), GESTURE_BUTTON(14),
    GESTURE_BUTTON(15), GESTURE_BUTTON(16), GESTURE_BUTTON(17),
    {CONTROL_IMAGE, 45, 7, 11, 11, 1, &CloseButton, handleHudCloseButton},
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &Background, nullptr},
};
#undef GESTURE_BUTTON

void sendGesture(int n)
{
    if (ownCharacterAction == nullptr || GameMode == GAME_MODE_BATTLE || isBusy() || n < 0 || n >= GESTURE_COUNT)
        return;
    uint32_t now = platTickCount();
    // An unsigned difference: a wrap of the tick neither blocks nor repeats.
    if (now - lastGestureTick <= (uint32_t)GESTURE_SPACING_MS)
        return;
    if (!bodyShowsGestures() && (n % 2 == 0 || n == 17))
        n = STANDING_GESTURE;
    sendAC(Connection.socket, WalkState.playerX, WalkState.playerY, GestureCode[n]);
    setOwnMotion(GesturePose[n]);
    lastGestureTick = now;
}

void markGesture(int button)
{
    memset(GestureMarks, 0, sizeof GestureMarks);
    if (button >= 0 && button < GESTURE_COUNT)
        GestureMarks[button] = 1;
    rememberServerWindowPosition(WalkState.playerX, WalkState.playerY);
}

void clearGestureMarks(void)
{
    memset(GestureMarks, 0, sizeof GestureMarks);
}

int updateGestureMenu(int arg)
{
    (void)arg;
    if (hasWalkedAway(1, 1))
        clearGestureMarks();
    return 1;
}

int handleGestureButton(int controlIndex, unsigned bits)
{
    if (controlIndex < 0 || controlIndex >= GESTURE_COUNT || CurrentWindow == nullptr)
        return 0;
    int g = BUTTON_BASE + 3 * controlIndex;
    int graphic = GestureMarks[controlIndex] ? g : g + 1;
    if (bits & CONTROL_OVER)
        graphic = g + 2;
    ControlInstance& c = CurrentWindow->controls[controlIndex];
    if (c.kind == CONTROL_IMAGE && c.data != nullptr)
        ((ImageControlData*)c.data)->graphic = graphic;
    if (!(bits & CONTROL_OVER))
        return 0;
    snprintf(HintText, sizeof HintText, "%s", Buttons[controlIndex].hint);
    HintCodePage = CP_BIG5;
    if (bits & CONTROL_LEFT_PRESS) {
        sendGesture(Buttons[controlIndex].number);
        markGesture(controlIndex);
        playSe(CLICK_SOUND, SCREEN_CENTRE_X);
    }
    return 1;
}
