/*
 * Draws a box with a picture, a title, message rows and up to three labels, and gives the position
 * of the clicked label to a callback. openChoiceBox records everything in the shared ChoiceBox
 * before the window opens, because the update, draw, label and close functions all read it. The
 * texts and the rows array are kept as pointers, so they must stay valid while the box is shown.
 * The server window type noted at opening ties the box to its server window: a change of type
 * closes the box.
 */
#include "ui_npc/choice_box.h"

#include "base/action.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/server_window.h"
#include "ui_npc/window_opening.h"

#include <cstring>

ChoiceBoxData ChoiceBox;

namespace {

enum {
    SOUND_X = 320,
    CLOSE_SOUND = 57,
    PICK_SOUND = 79,
    FONT = 12,
    COLOUR = 0,
    TITLE_Y = 10,
    TITLE_OFFSET = 6,
    PICTURE_X = 40,
    PICTURE_Y = 135,
    PICTURE_MOTION = 5,
    ROW_X = 87,
    ROW_Y = 40,
    ROW_STEP = 13,
    LABEL_X = 99,
    LABEL_Y = 142,
    LABEL_STEP = 14,
    LABEL_WIDTH = 108,
    LABEL_HEIGHT = 12,
    WIDTH = 222,
    HEIGHT = 216,
};

const SpriteControlDef Picture = {0};

// Null unless the place really holds a sprite with data, since the cast is valid only for that
// kind of control.
Action* picture(void)
{
    ControlInstance* c = currentWindowControl(CHOICE_BOX_PICTURE);
    if (c == nullptr || c->kind != CONTROL_SPRITE || c->data == nullptr)
        return nullptr;
    return ((SpriteControlData*)c->data)->act;
}

void requestClose(void)
{
    if (CurrentWindow != nullptr)
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
}

// No current window counts as closing too, so callers can use this as their only test before
// acting.
bool closing(void)
{
    return CurrentWindow == nullptr || (CurrentWindow->flags & WINDOW_CLOSE_REQUEST) != 0;
}

} // namespace

// The order must match CHOICE_BOX_PICTURE, CHOICE_BOX_LABEL_AREA and CHOICE_BOX_BACKGROUND. The
// label area has height 0 here and gets its real height from updateChoiceBox.
const ControlDef ChoiceBoxControls[CHOICE_BOX_CONTROLS] = {
    {CONTROL_SPRITE, PICTURE_X, PICTURE_Y, 0, 0, 1, &Picture, nullptr},
    {CONTROL_AREA, LABEL_X, LABEL_Y, LABEL_WIDTH, 0, 1, nullptr, choiceLabelControl},
    {CONTROL_AREA, 0, 0, WIDTH, HEIGHT, 1, nullptr, raiseOnClick},
};

const WindowDef ChoiceBoxRow = {WINDOW_FIXED, WINDOW_LAYER_WINDOW, 209, 117, WIDTH, HEIGHT, CHOICE_BOX_CONTROLS,
                                ChoiceBoxControls, updateChoiceBox, drawChoiceBox, closeChoiceBox};

int openChoiceBox(const char* title, int graphic, const char* const* rows, int rowCount, const char* const* labels,
                  const int* labelCodePages, int labelCount, const char* const* hints, ChoiceBoxCallback callback)
{
    // The box being replaced must not reset the type the new one records.
    ChoiceBox.armed = 0;
    if (WindowInstance* open = findOpenWindow(WINDOW_CHOICE_BOX))
        destroyWindow(open);
    ChoiceBox = ChoiceBoxData{};
    // Noted now so that updateChoiceBox and closeChoiceBox can tell later whether the server has
    // moved on.
    ChoiceBox.serverType = ServerWindowState.type;
    ChoiceBox.title = title != nullptr ? title : "";
    ChoiceBox.graphic = graphic;
    ChoiceBox.rows = rows;
    ChoiceBox.rowCount = rows == nullptr || rowCount < 0 ? 0 : rowCount > CHOICE_BOX_ROWS ? CHOICE_BOX_ROWS : rowCount;
    int count = labels == nullptr || labelCount < 0 ? 0 : labelCount > CHOICE_BOX_LABELS ? CHOICE_BOX_LABELS : labelCount;
    for (int i = 0; i < count; ++i) {
        ChoiceBox.labels[i] = labels[i] != nullptr ? labels[i] : "";
        ChoiceBox.labelCodePages[i] = labelCodePages != nullptr ? labelCodePages[i] : CP_BIG5;
        ChoiceBox.hints[i] = hints != nullptr ? hints[i] : nullptr;
    }
    ChoiceBox.labelCount = count;
    ChoiceBox.callback = callback;
    ChoiceBox.armed = 1;
    openServerWindowOnce(WINDOW_CHOICE_BOX);
    return WindowTable[WINDOW_CHOICE_BOX] != nullptr ? 1 : 0;
}

int updateChoiceBox(int arg)
{
    // The call with -1 does the setup that needs the window's controls to exist.
    if (arg == -1) {
        // A title 60 pixels wide gives (222 - 60) / 2 + 6 = 87.
        ChoiceBox.titleX = (WIDTH - getTextWidth(ChoiceBox.title, FONT)) / 2 + TITLE_OFFSET;
        if (Action* act = picture()) {
            act->animId = ChoiceBox.graphic;
            act->act = PICTURE_MOTION;
        }
        if (ControlInstance* area = currentWindowControl(CHOICE_BOX_LABEL_AREA)) {
            // The gap after the last label is left out: three labels give 14 * 3 - 2 = 40. With no
            // labels the result would be -2, so the area is switched off.
            area->height = LABEL_STEP * ChoiceBox.labelCount - 2;
            area->active = ChoiceBox.labelCount > 0 ? 1 : 0;
        }
        return 1;
    }
    // Once a close is requested, later updates stop here, so the sound and the walk-away callback
    // do not repeat.
    if (closing())
        return 1;
    if (hasWalkedAway(2, 2)) {
        requestClose();
        playSe(CLOSE_SOUND, SOUND_X);
        if (ChoiceBox.callback != nullptr)
            ChoiceBox.callback(CHOICE_WALKED_AWAY);
    } else if (ServerWindowState.type != ChoiceBox.serverType) {
        // The server closed or replaced the window this box answers.
        requestClose();
        playSe(CLOSE_SOUND, SOUND_X);
    }
    return 1;
}

// Finds the label under the mouse from its height in the window. Label 1 covers y 156 to 167 and
// label 2 starts at 170, so the two pixels between them select nothing, though the area still
// claims the mouse there.
int choiceLabelControl(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    if (!(bits & CONTROL_OVER) || CurrentWindow == nullptr)
        return 0;
    int x = CurrentWindow->x + LABEL_X;
    for (int i = 0; i < ChoiceBox.labelCount; ++i) {
        int y = CurrentWindow->y + LABEL_Y + LABEL_STEP * i;
        if (MouseState.x < x || MouseState.x >= x + LABEL_WIDTH || MouseState.y < y || MouseState.y >= y + LABEL_HEIGHT)
            continue;
        putBox(x - 2, y - 2, x + LABEL_WIDTH + 2, y + LABEL_HEIGHT + 2, WINDOW_DRAW_LAYER, HoverPulseColour, 0);
        if (ChoiceBox.hints[i] != nullptr)
            setHintText(ChoiceBox.hints[i], CP_BIG5);
        // The closing test lets one pick through: the first press requests the close, and a
        // further press before the window is gone is ignored. The callback runs before that
        // request.
        if ((bits & CONTROL_LEFT_PRESS) && !closing()) {
            if (ChoiceBox.callback != nullptr)
                ChoiceBox.callback(i);
            playSe(PICK_SOUND, SOUND_X);
            requestClose();
        }
        break;
    }
    return 1;
}

int drawChoiceBox(int arg)
{
    (void)arg;
    WindowInstance* w = CurrentWindow;
    if (w == nullptr)
        return 1;
    // The run is emptied first because every draw puts all the texts in again.
    clearTextRun(CONTROL_TEXT_RUN);
    putTextEx(w->x + ChoiceBox.titleX, w->y + TITLE_Y, CONTROL_TEXT_RUN, FONT, COLOUR, ChoiceBox.title, 0,
              TEXT_DEFAULT_BOX_COLOUR);
    for (int i = 0; i < ChoiceBox.rowCount; ++i)
        if (ChoiceBox.rows[i] != nullptr)
            putTextEx(w->x + ROW_X, w->y + ROW_Y + ROW_STEP * i, CONTROL_TEXT_RUN, FONT, COLOUR, ChoiceBox.rows[i], 0,
                      TEXT_DEFAULT_BOX_COLOUR);
    // Only the labels carry a code page of their own; the title and the rows are put without one.
    for (int i = 0; i < ChoiceBox.labelCount; ++i)
        putTextEx(w->x + LABEL_X, w->y + LABEL_Y + LABEL_STEP * i, CONTROL_TEXT_RUN, FONT, COLOUR, ChoiceBox.labels[i],
                  0, TEXT_DEFAULT_BOX_COLOUR, ChoiceBox.labelCodePages[i]);
    return drawWindowInFrame(0);
}

int closeChoiceBox(void)
{
    // The box ends the server window it answers, once, unless the server
    // has moved on to another window since.
    if (ChoiceBox.armed && ServerWindowState.type == ChoiceBox.serverType)
        resetServerWindowType();
    // Disarmed after the first close, so a repeated call cannot reset the type again.
    ChoiceBox.armed = 0;
    return 1;
}
