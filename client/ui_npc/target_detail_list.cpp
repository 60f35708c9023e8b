/*
 * Shows a short list of possible targets and turns the player's click into one call of the
 * opener's callback. openTargetDetailList fills the single global record before the window opens,
 * and updateTargetDetailList writes that record into the controls. Row and button handlers both
 * pass clicks to answerTargetDetailList. Two flags steer the calls: one lets a single answer
 * through, the other remembers that the final closing call is still due.
 */
#include "ui_npc/target_detail_list.h"

#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/production_window.h"
#include "ui/window_manager.h"
#include "ui_npc/window_opening.h"

#include <cstdio>

TargetDetailListData TargetDetailList;

namespace {

enum {
    SOUND_X = 320,
    CLOSE_SOUND = 57,
    PICK_SOUND = 78,
    TITLE_X = 180,
    TITLE_Y = 25,
    TITLE_COLOUR = 4,
    HEADING_X = 40,
    HEADING_Y = 45,
    ROW_X = 40,
    ROW_Y = 70,
    ROW_STEP = 20,
    ROW_WIDTH = 441,
    ROW_HEIGHT = 13,
    ICON_X = 57,
    ICON_Y = 72,
    INJURY_ICON = 243220,
    CLOSE = 245320,
    BACK = 245332,
};

const ImageControlData Close = {CLOSE, 0, 0, 0, 0, -1};
const ImageControlData Back = {BACK, 0, 0, 0, 0, -1};

const TextControlDef Title = {TITLE_COLOUR, 0, nullptr, 0};
const TextControlDef Plain = {0, 0, nullptr, 0};
const ImageControlData Icon = {INJURY_ICON, 0, 0, 0, 0, -1};

// Row i lies 20 pixels below row i - 1: row 0 starts at y 70, row 5 at y 170 and ends at 183,
// above the buttons at y 200.
#define DETAIL_ROW(i) {CONTROL_AREA, ROW_X, ROW_Y + ROW_STEP * (i), ROW_WIDTH, ROW_HEIGHT, 1, nullptr, targetDetailRowControl}
#define ICON(i) {CONTROL_IMAGE, ICON_X, ICON_Y + ROW_STEP * (i), 0, 0, 0, &Icon, nullptr}
#define ROW_TEXT(i) {CONTROL_TEXT, ROW_X, ROW_Y + ROW_STEP * (i), 0, 0, 0, &Plain, nullptr}
#define SIX(M) M(0), M(1), M(2), M(3), M(4), M(5)

// The order must match the TARGET_DETAIL_* indices, because handlers and update find controls by
// number: 6 areas, 2 buttons, 2 headings and 4 groups of 6 make 34.
const ControlDef Controls[TARGET_DETAIL_CONTROLS] = {
    SIX(DETAIL_ROW),   // 0-5
    {CONTROL_IMAGE, 151, 200, 66, 17, 1, &Close, targetDetailButtonControl},   // 6
    {CONTROL_IMAGE, 303, 200, 66, 17, 1, &Back, targetDetailButtonControl},    // 7
    {CONTROL_TEXT, TITLE_X, TITLE_Y, 0, 0, 1, &Title, nullptr},                // 8
    {CONTROL_TEXT, HEADING_X, HEADING_Y, 0, 0, 1, &Plain, nullptr},            // 9
    SIX(ICON),       // 10-15
    SIX(ROW_TEXT),   // 16-21 names
    SIX(ROW_TEXT),   // 22-27 levels
    SIX(ROW_TEXT),   // 28-33 HP and FP
};

// Text control c of the window being run, in the colour.
void showText(int c, const char* text, int colour)
{
    ControlInstance* control = currentWindowControl(c);
    // The cast below holds only for a text control that has data, so anything else is left
    // untouched.
    if (control == nullptr || control->kind != CONTROL_TEXT || control->data == nullptr)
        return;
    setControlText(control, text, CP_BIG5);
    ((TextControlData*)control->data)->colour = (uint8_t)colour;
    control->active = 1;
}

// Both flags drop before the callback runs. A callback that opens another list re-enters here
// through openTargetDetailList and must find nothing owed.
void payClosingCall(void)
{
    if (!TargetDetailList.owed)
        return;
    TargetDetailList.owed = 0;
    TargetDetailList.armed = 0;
    if (TargetDetailList.callback != nullptr)
        TargetDetailList.callback(PICK_LIST_CLOSED);
}

} // namespace

const WindowDef TargetDetailListRow = {0,        WINDOW_LAYER_WINDOW,    60, 105, 520, 243, TARGET_DETAIL_CONTROLS,
                                       Controls, updateTargetDetailList, drawWindowInFrame,
                                       closeTargetDetailList};

int openTargetDetailList(const TargetDetailEntry* rows, int count, TargetDetailCallback callback)
{
    if (WindowInstance* open = findOpenWindow(WINDOW_TARGET_DETAIL_LIST))
        destroyWindow(open);
    // This must come before the record is wiped, since the old callback is stored there. It does
    // nothing if the call was already made.
    payClosingCall();
    if (WindowTable[WINDOW_TARGET_DETAIL_LIST] == nullptr)
        return 0;
    TargetDetailListData& list = TargetDetailList;
    // Wiping first keeps no row of the previous list. A count of 9 then becomes 6; a negative
    // count or null rows give an empty list.
    list = TargetDetailListData{};
    // Only six rows have a place; more are never shown or picked.
    list.count = count < 0 || rows == nullptr ? 0 : count > TARGET_DETAIL_SHOWN ? TARGET_DETAIL_SHOWN : count;
    for (int i = 0; i < list.count; ++i)
        list.rows[i] = rows[i];
    list.callback = callback;
    list.armed = 1;
    list.owed = 1;
    openServerWindowOnce(WINDOW_TARGET_DETAIL_LIST);
    return 1;
}

int answerTargetDetailList(int row)
{
    TargetDetailListData& list = TargetDetailList;
    WindowInstance* w = findOpenWindow(WINDOW_TARGET_DETAIL_LIST);
    if (w == nullptr || !list.armed || (w->flags & WINDOW_CLOSE_REQUEST))
        return 0;
    bool button = row == PICK_LIST_OTHER_BUTTON || row == PICK_LIST_REFRESH;
    if (!button && (row < 0 || row >= list.count))
        return 0;
    // Disarmed before the call: the callback may open the next list.
    list.armed = 0;
    int answer = list.callback != nullptr ? list.callback(row) : 0;
    if (answer != 0) {
        w->flags |= WINDOW_CLOSE_REQUEST;
        if (button)
            playSe(CLOSE_SOUND, SOUND_X);
    }
    // A picked row sounds whatever the callback returned, while a button sounds only when its
    // answer closes the window.
    if (!button)
        playSe(PICK_SOUND, SOUND_X);
    return answer;
}

int updateTargetDetailList(int arg)
{
    // Only the call with -1 fills the controls; other calls leave them as they are.
    if (arg != -1)
        return 1;
    // The rows are fixed for the opening: their texts are made once.
    showText(TARGET_DETAIL_TITLE, BIG5("請選擇對象。 "), TITLE_COLOUR);
    showText(TARGET_DETAIL_HEADING, BIG5("健康  等級 名稱             體力          魔力"), 0);
    for (int i = 0; i < TargetDetailList.count; ++i) {
        const TargetDetailEntry& r = TargetDetailList.rows[i];
        ControlInstance* icon = currentWindowControl(TARGET_DETAIL_ICON_FIRST + i);
        // Injury pictures follow one another from the base number, so level 2 shows 243222.
        setControlGraphic(icon, INJURY_ICON + getInjuryLevel(r.injury));
        setControlActive(icon, 1);
        char text[TARGET_DETAIL_NAME_SIZE + 80];
        snprintf(text, sizeof text, "           %s", r.name != nullptr ? r.name : "");
        // Name, level and values are separate texts so that the name alone can take the entry's
        // colour.
        showText(TARGET_DETAIL_NAME_FIRST + i, text, r.nameColour);
        snprintf(text, sizeof text, "%10d", r.level);
        showText(TARGET_DETAIL_LEVEL_FIRST + i, text, 0);
        snprintf(text, sizeof text, "                            %6d/%6d %6d/%6d", r.lp, r.maxLp, r.fp, r.maxFp);
        showText(TARGET_DETAIL_VALUES_FIRST + i, text, 0);
    }
    return 1;
}

// An answer clears only the armed flag, so a callback that received row 2 still hears
// PICK_LIST_CLOSED when the window ends.
int closeTargetDetailList(void)
{
    payClosingCall();
    return 1;
}

int targetDetailRowControl(int controlIndex, unsigned bits)
{
    int row = controlIndex - TARGET_DETAIL_ROW_FIRST;
    // Areas of unfilled rows exist too; with three entries, rows 3 to 5 neither light up nor
    // answer.
    if (!(bits & CONTROL_OVER) || row < 0 || row >= TargetDetailList.count)
        return 0;
    drawControlHoverFrame(controlIndex, bits, HoverPulseColour);
    setHintText(BIG5("選擇此人物。"), CP_BIG5);
    if (bits & CONTROL_LEFT_PRESS)
        answerTargetDetailList(row);
    return 1;
}

int targetDetailButtonControl(int controlIndex, unsigned bits)
{
    bool back = controlIndex == TARGET_DETAIL_BACK;
    int normal = back ? BACK : CLOSE;
    // Each button has three pictures in a row: for the close button 245320 at rest, 245321 held
    // down and 245322 under the pointer.
    int look = (bits & CONTROL_OVER) ? ((bits & CONTROL_LEFT_HELD) ? normal + 1 : normal + 2) : normal;
    // The picture is set before the early return, so the button falls back to its resting look
    // once the pointer leaves.
    setCurrentControlGraphic(controlIndex, look);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(back ? BIG5("回到前一頁窗口。") : BIG5("關閉這個窗口。 "), CP_BIG5);
    if (bits & CONTROL_LEFT_PRESS)
        answerTargetDetailList(back ? PICK_LIST_REFRESH : PICK_LIST_OTHER_BUTTON);
    return 1;
}
