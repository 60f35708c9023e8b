/*
 * Supplies what the four character pages share: tab images and places, the tab and close handlers,
 * and the name and level texts. The tables run in the same page order, so one index from tabIndex
 * serves them all. A tab press closes the current page and opens the target at the same place,
 * which makes the separate windows look like one window with tabs.
 */
#include "ui/character_pages.h"

#include "model/game_model.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/window_manager.h"

#include <cstdio>

namespace {

enum {
    SCREEN_CENTRE_X = 320,
    CLOSE_SOUND = 57,
};

struct CharacterTab {
    int pageId;
    int x, y, w, h;
    int graphic, hovered;
    const char* hint;
};

// Rows must stay in the order of TabImages and OwnTabImages, which are read with the index found
// here.
const CharacterTab Tabs[CHARACTER_PAGE_COUNT] = {
    {WINDOW_PROFILE_WINDOW, 94, 230, 38, 25, 246033, 246034, BIG5("切換成玩家簡介窗口。 ")},
    {WINDOW_CHARACTER_STATUS_WINDOW, 151, 230, 38, 25, 244405, 244407, BIG5("切換成玩家狀態窗口。 ")},
    {WINDOW_CHARACTER_DETAIL_WINDOW, 204, 231, 38, 25, 243075, 243077, BIG5("切換成玩家明細窗口。 ")},
    {WINDOW_CHARACTER_TITLE_WINDOW, 258, 230, 38, 25, 244408, 244410, BIG5("切換成玩家稱號窗口。 ")},
};

const ImageControlData TabImages[CHARACTER_PAGE_COUNT] = {
    {246033, 0, 0, 0, 0, -1},
    {244405, 0, 0, 0, 0, -1},
    {243075, 0, 0, 0, 0, -1},
    {244408, 0, 0, 0, 0, -1},
};
const ImageControlData OwnTabImages[CHARACTER_PAGE_COUNT] = {
    {246034, 0, 0, 0, 0, -1},
    {244407, 0, 0, 0, 0, -1},
    {243077, 0, 0, 0, 0, -1},
    {244409, 0, 0, 0, 0, -1},
};

int tabIndex(int pageId)
{
    for (int i = 0; i < CHARACTER_PAGE_COUNT; ++i)
        if (Tabs[i].pageId == pageId)
            return i;
    return -1;
}

// Gives null without a current window or for an index outside its controls, so callers test the
// pointer instead of the range.
ControlInstance* runControl(int index)
{
    if (CurrentWindow == nullptr || index < 0 || index >= CurrentWindow->controlCount)
        return nullptr;
    return &CurrentWindow->controls[index];
}

void setImageGraphic(ControlInstance* c, int graphic)
{
    // The kind is checked because data is cast to the image type, which would be wrong for a text
    // control.
    if (c != nullptr && c->kind == CONTROL_IMAGE && c->data != nullptr)
        ((ImageControlData*)c->data)->graphic = graphic;
}

} // namespace

const int CharacterPageIds[CHARACTER_PAGE_COUNT] = {WINDOW_PROFILE_WINDOW, WINDOW_CHARACTER_STATUS_WINDOW,
                                                    WINDOW_CHARACTER_DETAIL_WINDOW, WINDOW_CHARACTER_TITLE_WINDOW};

const ImageControlData CharacterPageCloseButton = {CHARACTER_PAGE_CLOSE, 0, 0, 0, 0, -1};
const ImageControlData CharacterPageBackground = {CHARACTER_PAGE_BACKGROUND, 0, 0, 0, 0, -1};
const ImageControlData CharacterPagePlateGrey = {CHARACTER_PAGE_PLATE, 0, 0, 0, 0, (int)CHARACTER_PLATE_GREY};
const ImageControlData CharacterPagePlateWhite = {CHARACTER_PAGE_PLATE, 0, 0, 0, 0, (int)CHARACTER_PLATE_WHITE};
const TextControlDef CharacterPageNameText = {CHARACTER_PAGE_NAME_COLOUR, CHARACTER_PAGE_FONT, "", 0};

const ImageControlData* characterTabImage(int pageId)
{
    int i = tabIndex(pageId);
    return i < 0 ? nullptr : &TabImages[i];
}

const ImageControlData* characterOwnTabImage(int pageId)
{
    int i = tabIndex(pageId);
    return i < 0 ? nullptr : &OwnTabImages[i];
}

// For an id that is not a character page it returns 0 and leaves the four outputs untouched.
int characterTabPlace(int pageId, int* x, int* y, int* w, int* h)
{
    int i = tabIndex(pageId);
    if (i < 0)
        return 0;
    *x = Tabs[i].x;
    *y = Tabs[i].y;
    *w = Tabs[i].w;
    *h = Tabs[i].h;
    return 1;
}

int runCharacterPageTab(int targetId, int controlIndex, unsigned bits)
{
    int i = tabIndex(targetId);
    if (i < 0)
        return 0;
    ControlInstance* c = runControl(controlIndex);
    if (!(bits & CONTROL_OVER)) {
        setImageGraphic(c, Tabs[i].graphic);
        return 0;
    }
    setImageGraphic(c, Tabs[i].hovered);
    setHintText(Tabs[i].hint, CP_BIG5);
    // Pressing the tab of a page that is already open, the current one included, does nothing more
    // than show the hint and the hovered look.
    if ((bits & CONTROL_LEFT_PRESS) && CurrentWindow != nullptr && findOpenWindow(targetId) == nullptr) {
        // Kept in a local so that the place copied below is this page's, whatever openWindow does
        // to CurrentWindow. A page at (100, 50) hands over exactly that position.
        WindowInstance* current = CurrentWindow;
        current->flags |= WINDOW_CLOSE_REQUEST;
        WindowInstance* target = openWindow(targetId);
        if (target != nullptr) {
            target->x = current->x;
            target->y = current->y;
        }
        playSe(CHARACTER_PAGE_SWITCH_SOUND, SCREEN_CENTRE_X);
    }
    return 1;
}

int handleProfileTab(int controlIndex, unsigned bits)
{
    return runCharacterPageTab(WINDOW_PROFILE_WINDOW, controlIndex, bits);
}

int handleStatusTab(int controlIndex, unsigned bits)
{
    return runCharacterPageTab(WINDOW_CHARACTER_STATUS_WINDOW, controlIndex, bits);
}

int handleDetailTab(int controlIndex, unsigned bits)
{
    return runCharacterPageTab(WINDOW_CHARACTER_DETAIL_WINDOW, controlIndex, bits);
}

int handleTitlesTab(int controlIndex, unsigned bits)
{
    return runCharacterPageTab(WINDOW_CHARACTER_TITLE_WINDOW, controlIndex, bits);
}

int handleCharacterPageClose(int controlIndex, unsigned bits)
{
    // The held look depends only on the held bit and is set before the test for the mouse, so the
    // button returns to normal on a call without that bit.
    setImageGraphic(runControl(controlIndex),
                    (bits & CONTROL_LEFT_HELD) ? CHARACTER_PAGE_CLOSE + 1 : CHARACTER_PAGE_CLOSE);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "), CP_BIG5);
    if ((bits & CONTROL_LEFT_PRESS) && CurrentWindow != nullptr) {
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SCREEN_CENTRE_X);
    }
    return 1;
}

void showCharacterPageNameAndLevel(int nameControl, int levelControl)
{
    // Either control may be absent from a page; its text is then skipped and the other still
    // written. Level 7 is padded to three characters.
    if (ControlInstance* name = runControl(nameControl))
        setControlText(name, PlayerRecord.name, CP_BIG5);
    if (ControlInstance* level = runControl(levelControl)) {
        char text[16];
        snprintf(text, sizeof text, "%3d", PlayerRecord.level);
        setControlText(level, text, CP_BIG5);
    }
}

int openCharacterPageId(void)
{
    // If several pages are open, the first in the order profile, status, detail, title is
    // returned.
    for (int id : CharacterPageIds)
        if (findOpenWindow(id) != nullptr)
            return id;
    return 0;
}
