/*
 * Fills NamePickList from a server text, then serves the window through the functions named in its
 * row. Updating watches for the player walking off, drawing copies the visible slice of names into
 * the row controls, and the control handlers turn clicks into a callback or a close. Drawing and
 * picking both add the shared scroll position to the row, so a click reaches the name shown there.
 */
#include "ui_npc/name_pick_list.h"

#include "base/dbcs_text.h"
#include "field/own_walk.h"
#include "input/mouse.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/production_window.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/window_opening.h"

#include <cstring>

NamePickListData NamePickList;

namespace {

enum { SOUND_X = 320, CLOSE_SOUND = 57, NAME_COLOUR = 0, FIELD_MAX = 255 };

ControlDef Controls[PICK_LIST_CONTROLS];

// Its constructor fills Controls during static initialisation, as the table behind NamePickListRow
// starts out zeroed.
struct ControlsStart {
    ControlsStart() { fillPickListControls(Controls, namePickRowControl, namePickCloseControl); }
};
const ControlsStart controlsStart;

void closeWithSound(void)
{
    if (CurrentWindow != nullptr)
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
    playSe(CLOSE_SOUND, SOUND_X);
}

} // namespace

const WindowDef NamePickListRow = {0,        WINDOW_LAYER_WINDOW, 160, 125, 320, 192, PICK_LIST_CONTROLS,
                                   Controls, updateNamePickList,  drawNamePickList, returnOne};

int openNamePickList(const char* text, NamePickCallback callback)
{
    NamePickListData& list = NamePickList;
    list = NamePickListData{};
    const char* field = text != nullptr ? text : "";
    // From "A|B|C" the list takes A and B; C has no closing bar and ends the loop.
    while (list.view.count < NAME_PICK_NAMES) {
        // Only a field that a "|" ends is a name.
        const char* next = skipToNextField(field, '|');
        if (next == nullptr)
            break;
        char name[FIELD_MAX + 1];
        copyFieldText(field, '|', FIELD_MAX, name);
        // Unescaping comes before the cut, so the 16-byte limit counts the name's real bytes and
        // cannot split an escape.
        unescapeFieldText(name);
        copyCutOnCharacter(list.names[list.view.count++], NAME_PICK_NAME_MAX + 1, name);
        field = next;
    }
    list.callback = callback;
    rememberServerWindowPosition(WalkState.playerX, WalkState.playerY);
    if (WindowTable[WINDOW_NAME_PICK_LIST] == nullptr)
        return 0;
    openServerWindowOnce(WINDOW_NAME_PICK_LIST);
    return 1;
}

int updateNamePickList(int arg)
{
    if (arg == -1) {
        startPickListScroll();
        return 1;
    }
    // A close already requested skips the test, otherwise the sound would start again on a further
    // update.
    if (CurrentWindow != nullptr && !(CurrentWindow->flags & WINDOW_CLOSE_REQUEST) && hasWalkedAway(1, 1))
        closeWithSound();
    return 1;
}

int drawNamePickList(int arg)
{
    (void)arg;
    if (CurrentWindow == nullptr)
        return 1;
    followPickListThumb();
    for (int i = 0; i < PICK_LIST_SHOWN; ++i) {
        int n = NamePickList.view.scroll + i;
        bool shown = n >= 0 && n < NamePickList.view.count;
        showPickListName(i, shown ? NamePickList.names[n] : nullptr, NAME_COLOUR);
    }
    drawPickListFrame();
    return 1;
}

int namePickRowControl(int controlIndex, unsigned bits)
{
    // With scroll 3, the second row control gives 3 + 1, the name at index 4.
    int n = NamePickList.view.scroll + controlIndex - PICK_LIST_ROW_FIRST;
    if (!(bits & CONTROL_OVER) || n < 0 || n >= NamePickList.view.count)
        return 0;
    drawControlHoverFrame(controlIndex, bits, HoverPulseColour);
    if ((bits & CONTROL_LEFT_PRESS) && CurrentWindow != nullptr && !(CurrentWindow->flags & WINDOW_CLOSE_REQUEST)) {
        // The name points into NamePickList, which the next opening overwrites.
        if (NamePickList.callback != nullptr)
            NamePickList.callback(n, NamePickList.names[n]);
        closeWithSound();
    }
    return 1;
}

int namePickCloseControl(int controlIndex, unsigned bits)
{
    if (pickListCloseButton(controlIndex, bits, BIG5("中止。")))
        closeWithSound();
    return (bits & CONTROL_OVER) ? 1 : 0;
}
