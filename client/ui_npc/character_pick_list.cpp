/*
 * Shows a scrolling list of names and hands the player's choice to a callback. Opening fills the
 * shared CharacterPickList, which the draw function and the controls then read. Clicks on a row or
 * on the close button both go through answerCharacterPickList. Two flags guard the callback: armed
 * lets one answer through, and owed lets the closing call out once per opening, whichever path
 * ends the list.
 */
#include "ui_npc/character_pick_list.h"

#include "input/mouse.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/production_window.h"
#include "ui/window_manager.h"
#include "ui_npc/window_opening.h"

#include <cstring>

CharacterPickListData CharacterPickList;

namespace {

enum { SOUND_X = 320, CLOSE_SOUND = 57 };

ControlDef Controls[PICK_LIST_CONTROLS];

// Fills Controls during static initialisation. CharacterPickListRow holds only the address of the
// array, so it does not matter which of the two is set up first.
struct ControlsStart {
    ControlsStart() { fillPickListControls(Controls, characterPickRowControl, characterPickCloseControl); }
};
const ControlsStart controlsStart;

// The closing call, once per opening.
void payClosingCall(void)
{
    if (!CharacterPickList.owed)
        return;
    // Both flags are cleared before the call, so a callback that opens another list from here
    // finds nothing owed and is not called a second time.
    CharacterPickList.owed = 0;
    CharacterPickList.armed = 0;
    if (CharacterPickList.callback != nullptr)
        CharacterPickList.callback(PICK_LIST_CLOSED, nullptr);
}

} // namespace

const WindowDef CharacterPickListRow = {0,       WINDOW_LAYER_WINDOW,     160, 125, 320, 192, PICK_LIST_CONTROLS,
                                        Controls, updateCharacterPickList, drawCharacterPickList,
                                        closeCharacterPickList};

int openCharacterPickList(const char* const* names, const uint8_t* marks, int count, CharacterPickCallback callback)
{
    // A second opening ends the first: an open window through its close,
    // one still in its opening effect at once.
    if (WindowInstance* open = findOpenWindow(WINDOW_CHARACTER_PICK_LIST))
        destroyWindow(open);
    payClosingCall();
    // Checked before the new callback is stored: when this returns 0, that callback gets no call
    // at all, not even the closing one.
    if (WindowTable[WINDOW_CHARACTER_PICK_LIST] == nullptr)
        return 0;
    CharacterPickListData& list = CharacterPickList;
    list = CharacterPickListData{};
    // The count comes from the caller's parse of a server text: never more
    // rows than the list holds.
    list.view.count = count < 0 || names == nullptr ? 0 : count > CHARACTER_PICK_ROWS ? CHARACTER_PICK_ROWS : count;
    for (int i = 0; i < list.view.count; ++i) {
        list.names[i] = names[i];
        list.marks[i] = marks != nullptr ? marks[i] : 0;
    }
    list.callback = callback;
    list.armed = 1;
    list.owed = 1;
    openServerWindowOnce(WINDOW_CHARACTER_PICK_LIST);
    return 1;
}

int answerCharacterPickList(int index)
{
    CharacterPickListData& list = CharacterPickList;
    WindowInstance* w = findOpenWindow(WINDOW_CHARACTER_PICK_LIST);
    if (w == nullptr || !list.armed || (w->flags & WINDOW_CLOSE_REQUEST))
        return 0;
    if (index != PICK_LIST_OTHER_BUTTON && (index < 0 || index >= list.view.count))
        return 0;
    // Disarmed before the call: the callback may open the next list.
    list.armed = 0;
    int answer = 0;
    // The close button has no name to pass, so its negative index gives the callback a null name.
    if (list.callback != nullptr)
        answer = list.callback(index, index >= 0 ? list.names[index] : nullptr);
    // A zero answer leaves the window open but disarmed, so further clicks get no answer until a
    // list is opened again.
    if (answer != 0) {
        w->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SOUND_X);
    }
    return answer;
}

int updateCharacterPickList(int arg)
{
    if (arg == -1)
        startPickListScroll();
    return 1;
}

int drawCharacterPickList(int arg)
{
    (void)arg;
    if (CurrentWindow == nullptr)
        return 1;
    followPickListThumb();
    const CharacterPickListData& list = CharacterPickList;
    for (int i = 0; i < PICK_LIST_SHOWN; ++i) {
        // Shown row i holds entry scroll + i: with scroll 4, row 2 shows entry 6. Rows past the
        // end get a null name.
        int n = list.view.scroll + i;
        bool shown = n >= 0 && n < list.view.count && list.names[n] != nullptr;
        showPickListName(i, shown ? list.names[n] : nullptr, shown ? list.marks[n] : 0);
    }
    drawPickListFrame();
    return 1;
}

int closeCharacterPickList(void)
{
    payClosingCall();
    return 1;
}

int characterPickRowControl(int controlIndex, unsigned bits)
{
    // The inverse of the mapping in drawCharacterPickList: with scroll 4, the third row control
    // gives entry 6. Rows below the last entry neither react nor claim the mouse.
    int n = CharacterPickList.view.scroll + controlIndex - PICK_LIST_ROW_FIRST;
    if (!(bits & CONTROL_OVER) || n < 0 || n >= CharacterPickList.view.count)
        return 0;
    drawControlHoverFrame(controlIndex, bits, HoverPulseColour);
    setHintText(BIG5("選擇此人物。"), CP_BIG5);
    if (bits & CONTROL_LEFT_PRESS)
        answerCharacterPickList(n);
    return 1;
}

int characterPickCloseControl(int controlIndex, unsigned bits)
{
    if (pickListCloseButton(controlIndex, bits, BIG5("關閉這個窗口。 ")))
        answerCharacterPickList(PICK_LIST_OTHER_BUTTON);
    return (bits & CONTROL_OVER) ? 1 : 0;
}
