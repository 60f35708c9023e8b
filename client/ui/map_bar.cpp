/*
 * Fills the map bar with the player's cell, the map's name and the auto-map, and runs a small
 * close button. The control table ties each changing part to its handler, and those handlers reach
 * their control through the window being run. The cell texts are rewritten on each call, while the
 * name is written once and kept until updateMapBar gets -1. During the flight scene the cells are
 * blanked and the auto-map is not queued.
 */
#include "ui/map_bar.h"

#include "field/carriers.h"
#include "field/field_mode.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"

#include <cstdio>
#include <cstring>

namespace {

enum {
    CLOSE_SOUND = 57,
    SCREEN_CENTRE_X = 320,
    CLOSE_BUTTON = 243001,
    NAME_FONT = 12,
    C_NAME = 3,
    MAP_BAR_WIDTH = 184,
    AUTO_MAP_DX = -33,
    AUTO_MAP_DY = -36,
};

const ImageControlData CloseButton = {CLOSE_BUTTON, 0, 0, 0, 0, -1};
const TextControlDef CellText = {0, NAME_FONT, "", 0};
const TextControlDef NameText = {0, NAME_FONT, "", 0};
const ImageControlData Frame = {244090, 0, 0, 0, 0, -1};
const ImageControlData Plate = {244091, 0, 0, 0, 0, (int)0x80FFFFFF};

} // namespace

// updateMapBar finds the name by its place in this table (C_NAME is 3), so an entry added before
// it would shift the name onto another control.
const ControlDef MapBarControls[MAP_BAR_CONTROLS] = {
    {CONTROL_IMAGE, 165, 4, 11, 11, 1, &CloseButton, handleHudCloseButton},
    {CONTROL_TEXT, 51, 21, 0, 0, 1, &CellText, showMapBarX},
    {CONTROL_TEXT, 159, 21, 0, 0, 1, &CellText, showMapBarY},
    {CONTROL_TEXT, 160, 138, 0, 0, 1, &NameText, nullptr},
    {CONTROL_AREA, -19, 81, 0, 0, 1, nullptr, drawMapBarAutoMap},
    {CONTROL_IMAGE, -16, 0, 0, 0, 1, &Frame, nullptr},
    {CONTROL_IMAGE, 4, 16, 0, 0, 1, &Plate, nullptr},
};

namespace {

const char* controlText(const ControlInstance* c)
{
    if (c == nullptr || c->kind != CONTROL_TEXT || c->data == nullptr)
        return nullptr;
    return ((const TextControlData*)c->data)->text;
}

int showCell(int controlIndex, int cell)
{
    // Both cell handlers come here with their own control index; without a current control nothing
    // is written.
    ControlInstance* c = currentWindowControl(controlIndex);
    if (c == nullptr)
        return 0;
    if (isInFlightScene()) {
        setControlText(c, "", CP_BIG5);
        return 0;
    }
    char text[16];
    // The number is padded to three places, so cell 7 becomes two blanks and a 7.
    snprintf(text, sizeof text, "%3d", cell);
    setControlText(c, text, CP_BIG5);
    return 0;
}

} // namespace

int handleHudCloseButton(int controlIndex, unsigned bits)
{
    // The picture is set before the mouse-over test, so the button also returns to its normal
    // graphic on a call without the mouse over it.
    ControlInstance* c = currentWindowControl(controlIndex);
    if (c != nullptr && c->kind == CONTROL_IMAGE && c->data != nullptr)
        ((ImageControlData*)c->data)->graphic = (bits & CONTROL_LEFT_HELD) ? CLOSE_BUTTON + 1 : CLOSE_BUTTON;
    if (!(bits & CONTROL_OVER))
        return 0;
    snprintf(HintText, sizeof HintText, "%s", BIG5("關閉這個窗口。 "));
    HintCodePage = CP_BIG5;
    if ((bits & CONTROL_LEFT_PRESS) && CurrentWindow != nullptr) {
        // The window is only marked for closing here, while its control's handler is still
        // running.
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SCREEN_CENTRE_X);
    }
    return 1;
}

void openMapBar(void)
{
    startZoomOpen(WindowSlot[WINDOW_MAP_INFO_BAR].x, WindowSlot[WINDOW_MAP_INFO_BAR].y, MAP_BAR_ZOOM_WIDTH,
                  MAP_BAR_ZOOM_HEIGHT, WINDOW_MAP_INFO_BAR, 0, 0, nullptr);
}

// The name is taken once per opening: at the first frame outside the flight
// scene that finds the bar's name still empty.
int updateMapBar(int arg)
{
    ControlInstance* name = currentWindowControl(C_NAME);
    if (name == nullptr)
        return 1;
    if (arg == -1) {
        setControlText(name, "", CP_BIG5);
        return 1;
    }
    // A map name that is still empty leaves the control empty too, so the test simply succeeds on
    // a later frame once the name is there.
    const char* shown = controlText(name);
    if (!isInFlightScene() && (shown == nullptr || shown[0] == '\0') && MapName[0] != '\0') {
        setControlText(name, MapName, MapNameCodePage);
        // Centres the name in the 184-pixel bar, 2 pixels to the right: a name 60 wide starts at
        // (184 - 60) / 2 + 2 = 64. A name wider than 188 starts left of the window.
        name->x = (MAP_BAR_WIDTH - getTextWidth(MapName, NAME_FONT)) / 2 + 2;
    }
    return 1;
}

int showMapBarX(int controlIndex, unsigned bits)
{
    (void)bits;
    return showCell(controlIndex, WalkState.playerX);
}

int showMapBarY(int controlIndex, unsigned bits)
{
    (void)bits;
    return showCell(controlIndex, WalkState.playerY);
}

int drawMapBarAutoMap(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    (void)bits;
    // The offsets are relative to the window's corner, so the auto-map moves with the bar: a
    // window at (100, 50) puts it at (67, 14).
    if (CurrentWindow != nullptr && !isInFlightScene())
        putAutoMap(CurrentWindow->x + AUTO_MAP_DX, CurrentWindow->y + AUTO_MAP_DY, WINDOW_DRAW_LAYER);
    return 0;
}
