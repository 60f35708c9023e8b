/*
 * Runs the bar at the screen's edge, where buttons and hint line share one place. The area's
 * handler records whether the mouse is over the bar, and updateBottomBar uses that to choose
 * between buttons and hint, then sets the input-method indicator and empties the hint for the next
 * pass. The button handlers pick each button's look and toggle its window. In battle, buttons 2 to
 * 4 go through BottomBarCalls instead, both for their look and for what a press does.
 */
#include "ui/bottom_bar.h"

#include "base/game_state.h"
#include "input/ime.h"
#include "plat_core.h"
#include "plat_input.h"
#include "sound/sound_effects.h"
#include "ui/bottom_bar_calls.h"
#include "ui/hint_line.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"

#include <cstring>

int MouseOverBottomBar;

namespace {

enum {
    BUTTON_GRAPHIC_BASE = 244062,   // the "open" look of button 1; normal + 1, hovered + 2
    BUTTON_BACK_GRAPHIC = 244060,
    BAR_BACK_GRAPHIC = 244061,
    SOUND_CLOSE = 57,
    SCREEN_CENTRE_X = 320,
    HINT_FONT = 1,
    OPEN_FLAGS = 1,
};

// Each button owns three graphics in a row, and the normal look is the middle one. For button 2
// that is 244062 + 3 + 1 = 244066, between 244065 for open and 244067 for hovered.
constexpr ImageControlData ButtonImage(int k)
{
    return {BUTTON_GRAPHIC_BASE + 3 * (k - 1) + 1, 0, 0, 0, 0, -1};
}

const ImageControlData Buttons[7] = {ButtonImage(1), ButtonImage(2), ButtonImage(3), ButtonImage(4),
                                     ButtonImage(5), ButtonImage(6), ButtonImage(7)};
const ImageControlData ImeImage = {0, 0, 0, 0, 0, -1};
const ImageControlData ButtonBack = {BUTTON_BACK_GRAPHIC, 0, 0, 0, 0, -1};
const ImageControlData BarBack = {BAR_BACK_GRAPHIC, 0, 0, 0, 0, -1};
const TextControlDef HintLine = {0, HINT_FONT, nullptr, 0};

// The windows of the character pages button, in the order they close.
const int CharacterPages[4] = {WINDOW_CHARACTER_STATUS_WINDOW, WINDOW_CHARACTER_DETAIL_WINDOW,
                               WINDOW_CHARACTER_TITLE_WINDOW, WINDOW_PROFILE_WINDOW};
// The window of buttons 2-7.
const int ButtonWindow[8] = {0, 0, WINDOW_SKILL_WINDOW, WINDOW_ITEM_WINDOW, WINDOW_PET_LIST_WINDOW,
                             WINDOW_ADDRESS_BOOK_WINDOW, WINDOW_ALBUM_WINDOW, WINDOW_SYSTEM_SETTINGS_WINDOW};

void setActive(int control, int active)
{
    if (CurrentWindow != nullptr && control < CurrentWindow->controlCount)
        CurrentWindow->controls[control].active = active ? 1 : 0;
}

// Buttons and first hint are never active together. The second hint is only switched off here;
// when the hint line shows, the caller decides on it, since its text may be empty.
void showButtons(int shown)
{
    for (int k = BOTTOM_BAR_FIRST_BUTTON; k <= BOTTOM_BAR_LAST_BUTTON; ++k)
        setActive(k, shown);
    setActive(BOTTOM_BAR_BUTTON_BACK, shown);
    setActive(BOTTOM_BAR_HINT, !shown);
    if (shown)
        setActive(BOTTOM_BAR_HINT2, 0);
}

// Doesn't check CurrentWindow or the control's index; updateBottomBar has tested both before it
// calls.
void setHintControl(int control, const char* text, int colour, int codePage)
{
    ControlInstance& c = CurrentWindow->controls[control];
    setControlText(&c, text, codePage);
    if (c.data != nullptr)
        ((TextControlData*)c.data)->colour = (uint8_t)colour;
}

int anyCharacterPageOpen(void)
{
    for (int id : CharacterPages)
        if (findOpenWindow(id) != nullptr)
            return 1;
    return 0;
}

// Closes every open character page with sound 57 each; all four keep the
// place of the last one closed for their next opening.
void closeCharacterPages(void)
{
    // Ends up as the last open page in the order of CharacterPages. With the status and profile
    // pages open, the profile's place is the one that all four slots receive.
    WindowInstance* last = nullptr;
    for (int id : CharacterPages) {
        WindowInstance* w = findOpenWindow(id);
        if (w == nullptr)
            continue;
        w->flags |= WINDOW_CLOSE_REQUEST;
        playSe(SOUND_CLOSE, SCREEN_CENTRE_X);
        last = w;
    }
    if (last == nullptr)
        return;
    for (int id : CharacterPages) {
        WindowSlot[id].x = last->x;
        WindowSlot[id].y = last->y;
        WindowInstance* w = findOpenWindow(id);
        if (w != nullptr) {
            // The closing window writes its place into its slot.
            w->x = last->x;
            w->y = last->y;
        }
    }
}

// Buttons 2-4 in battle ask the command bar.
int battleChoiceClosed(int k)
{
    switch (k) {
    case 2:
        return !BottomBarCalls.canOpenBattleSkillList();
    case 3:
        return !BottomBarCalls.canOpenBattleItemWindow();
    default:
        return !BottomBarCalls.canOpenBattlePetWindow();
    }
}

void pressBattleChoice(int k)
{
    switch (k) {
    case 2:
        BottomBarCalls.openBattleSkillList();
        break;
    case 3:
        BottomBarCalls.openBattleItemWindow();
        break;
    default:
        BottomBarCalls.openBattlePetWindow();
        break;
    }
}

// Button 1 closes all open character pages or, if there are none, opens the status page. It has to
// be handled first because its entry in ButtonWindow is 0. The battle test must also come before
// the table is used, or buttons 2 to 4 would toggle their field windows during a battle. Buttons 5
// to 7 work alike in and out of battle.
void pressButton(int k)
{
    int battle = GameMode == GAME_MODE_BATTLE;
    if (k == 1) {
        if (anyCharacterPageOpen())
            closeCharacterPages();
        else
            openWindowAnimated(WINDOW_CHARACTER_STATUS_WINDOW, OPEN_FLAGS, ZOOM_VERTICAL, nullptr);
        return;
    }
    if (battle && k >= 2 && k <= 4) {
        pressBattleChoice(k);
        return;
    }
    int id = ButtonWindow[k];
    WindowInstance* open = findOpenWindow(id);
    if (open != nullptr) {
        open->flags |= WINDOW_CLOSE_REQUEST;
        // The settings window closes without a sound.
        if (k != 7)
            playSe(SOUND_CLOSE, SCREEN_CENTRE_X);
        return;
    }
    if (k == 2)
        BottomBarCalls.openSkillWindow();
    else
        openWindowAnimated(id, OPEN_FLAGS, ZOOM_VERTICAL, nullptr);
}

int handleButton(int k, unsigned bits)
{
    int over = (bits & CONTROL_OVER) != 0;
    int press = (bits & CONTROL_LEFT_PRESS) != 0;
    int base = BUTTON_GRAPHIC_BASE + 3 * (k - 1);
    int openLook;
    // In battle these three buttons show the open look while their choice can't be offered, not
    // while a window is open.
    if (GameMode == GAME_MODE_BATTLE && k >= 2 && k <= 4)
        openLook = battleChoiceClosed(k);
    else if (k == 1)
        openLook = anyCharacterPageOpen();
    else
        openLook = findOpenWindow(ButtonWindow[k]) != nullptr;
    ControlInstance& c = CurrentWindow->controls[k];
    // The open look wins over hovered. Button 3 has base 244068, so it shows 244070 under the
    // mouse and 244069 otherwise. The look is chosen before the press is carried out, so a window
    // opened by it shows on the button from the next call.
    if (c.data != nullptr)
        ((ImageControlData*)c.data)->graphic = openLook ? base : over ? base + 2 : base + 1;
    if (press)
        pressButton(k);
    return over || press;
}

} // namespace

// The order must match the BOTTOM_BAR_ indexes, because the update and the handler address
// controls by position.
const ControlDef BottomBarControls[BOTTOM_BAR_CONTROLS] = {
    {CONTROL_AREA, 0, 0, 640, 30, 1, nullptr, handleBottomBarButton},
    {CONTROL_IMAGE, 10, 7, 60, 20, 1, &Buttons[0], handleBottomBarButton},
    {CONTROL_IMAGE, 86, 7, 60, 20, 1, &Buttons[1], handleBottomBarButton},
    {CONTROL_IMAGE, 163, 7, 60, 20, 1, &Buttons[2], handleBottomBarButton},
    {CONTROL_IMAGE, 239, 7, 60, 20, 1, &Buttons[3], handleBottomBarButton},
    {CONTROL_IMAGE, 316, 7, 60, 20, 1, &Buttons[4], handleBottomBarButton},
    {CONTROL_IMAGE, 392, 7, 60, 20, 1, &Buttons[5], handleBottomBarButton},
    {CONTROL_IMAGE, 464, 7, 60, 20, 1, &Buttons[6], handleBottomBarButton},
    {CONTROL_IMAGE, 558, 10, 60, 20, 1, &ImeImage, nullptr},
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &ButtonBack, nullptr},
    {CONTROL_TEXT, 21, 10, 0, 0, 0, &HintLine, nullptr},
    {CONTROL_TEXT, 408, 10, 0, 0, 0, &HintLine, nullptr},
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &BarBack, nullptr},
};

// Mode: {without Caps Lock, with Caps Lock}; 0 draws nothing.
const int ImeModeGraphics[2][IME_MODE_COUNT] = {
    {245357, 245353, 0, 245353, 0, 0, 0, 0, 245357, 245359, 0, 245353, 0, 0,
     0, 0, 245363, 0, 0, 245361, 0, 0, 0, 0, 245363, 245366, 0, 245361},
    {245356, 245354, 0, 245354, 0, 0, 0, 0, 245356, 245359, 0, 245354, 0, 0,
     0, 0, 245362, 0, 0, 245360, 0, 0, 0, 0, 245362, 245366, 0, 245361},
};

int imeIndicatorGraphic(int imeOpen, int conversionMode, int capsLock)
{
    // Only a closed input method or a mode outside 0 to 27 gives the closed graphic. A gap inside
    // the table, such as mode 2, returns 0.
    if (!imeOpen || conversionMode < 0 || conversionMode >= IME_MODE_COUNT)
        return IME_CLOSED_GRAPHIC;
    return ImeModeGraphics[capsLock ? 1 : 0][conversionMode];
}

int updateBottomBar(int arg)
{
    if (arg == -1 || CurrentWindow == nullptr || CurrentWindow->controlCount < BOTTOM_BAR_CONTROLS)
        return 1;
    // The mouse over the bar wins over a waiting hint, so the buttons stay usable; that hint is
    // still cleared below.
    if (MouseOverBottomBar == 1) {
        showButtons(1);
    } else if (HintText[0] != '\0') {
        // The marker is taken before the text is copied to the control. A negative result leaves
        // HintColour as it was set.
        int colour = takeHintMarker(HintText);
        if (colour >= 0)
            HintColour = colour;
        setHintControl(BOTTOM_BAR_HINT, HintText, HintColour, HintCodePage);
        setHintControl(BOTTOM_BAR_HINT2, HintText2, HintColour2, CP_BIG5);
        showButtons(0);
        setActive(BOTTOM_BAR_HINT2, HintText2[0] != '\0');
    } else {
        showButtons(1);
    }

    // Only an input method that is known to run counts: without one
    // (headless, or none on the desktop) the indicator shows the closed look.
    int imeOpen = platImePresent() && isImeOpen();
    int capsLock = platKeyState(VK_CAPITAL) != 0;
    ControlInstance& ime = CurrentWindow->controls[BOTTOM_BAR_IME];
    ime.active = 1;
    if (ime.data != nullptr)
        ((ImageControlData*)ime.data)->graphic = imeIndicatorGraphic(imeOpen, ImeConversionMode, capsLock);

    // Hints last for one pass: a control has to set its text again each time for the line to stay.
    // The colours and the code page are reset too, so one hint's settings don't carry over to the
    // next.
    HintText[0] = '\0';
    HintText2[0] = '\0';
    HintColour = 0;
    HintColour2 = 0;
    // A hint written without a code page of its own is Big5.
    HintCodePage = CP_BIG5;
    return 1;
}

int handleBottomBarButton(int controlIndex, unsigned bits)
{
    if (controlIndex == BOTTOM_BAR_AREA) {
        MouseOverBottomBar = (bits & CONTROL_OVER) != 0;
        return 0;
    }
    if (controlIndex < BOTTOM_BAR_FIRST_BUTTON || controlIndex > BOTTOM_BAR_LAST_BUTTON || CurrentWindow == nullptr)
        return 0;
    return handleButton(controlIndex, bits);
}
