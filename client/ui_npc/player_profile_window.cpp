/*
 * Shows ProfileView in window 64 through a control table and an update procedure. ProfileView has
 * to be filled by the time the window is drawn; each update copies its texts, portrait, category
 * pictures and wrapped free text into the controls, so later changes to it appear too. Presses on
 * the category pictures are passed to the own profile page's button handler. Controls 0 to 16
 * carry the numbers of the data sheet, so both windows use the same constants for them.
 */
#include "ui_npc/player_profile_window.h"

#include "gfx/text_wrap.h"
#include "model/look_graphics.h"
#include "ui/character_pages.h"
#include "ui/profile_page.h"
#include "ui/window_manager.h"

#include <cstdio>

ProfileViewData ProfileView;

namespace {

const TextControlDef NameText = {CHARACTER_PAGE_NAME_COLOUR, CHARACTER_PAGE_FONT, "", 0};
const TextControlDef Text = {0, CHARACTER_PAGE_FONT, "", 0};
const ImageControlData Portrait = {0, 0, 0, 0, 0, -1};
const ImageControlData Category = {CATALOG_PICTURE_NONE, 0, 0, 0, 0, -1};

int categoryPicture(int controlIndex, unsigned bits);
int profileUpdate(int arg);

// A control's number is its position here, and profileUpdate and categoryPicture address controls
// by number. Moving an entry means changing the PLAYER_SHEET_C or PLAYER_PROFILE_C constants with
// it. The plate is 17 here, where the data sheet has its mail button.
const ControlDef ProfileViewControls[PLAYER_PROFILE_CONTROL_COUNT] = {
    {CONTROL_TEXT, 70, 10, 0, 0, 1, &NameText, nullptr},    // 0 name
    {CONTROL_TEXT, 272, 11, 0, 0, 1, &NameText, nullptr},   // 1 number
    {CONTROL_TEXT, 140, 59, 0, 0, 1, &Text, nullptr},       // 2
    {CONTROL_TEXT, 140, 39, 0, 0, 1, &Text, nullptr},       // 3
    {CONTROL_TEXT, 140, 79, 0, 0, 1, &Text, nullptr},       // 4
    {CONTROL_IMAGE, 15, 29, 0, 0, 1, &Portrait, nullptr},   // 5 portrait
    {CONTROL_IMAGE, 73, 102, 20, 20, 1, &Category, categoryPicture},   // 6 sale
    {CONTROL_TEXT, 97, 108, 0, 0, 1, &Text, nullptr},                  // 7
    {CONTROL_IMAGE, 73, 124, 20, 20, 1, &Category, categoryPicture},   // 8 buy
    {CONTROL_TEXT, 97, 130, 0, 0, 1, &Text, nullptr},                  // 9
    {CONTROL_IMAGE, 73, 146, 20, 20, 1, &Category, categoryPicture},   // 10 description
    {CONTROL_TEXT, 97, 152, 0, 0, 1, &Text, nullptr},                  // 11
    {CONTROL_TEXT, 97, 170, 0, 0, 1, &Text, nullptr},                  // 12-15 free text
    {CONTROL_TEXT, 97, 184, 0, 0, 1, &Text, nullptr},
    {CONTROL_TEXT, 97, 198, 0, 0, 1, &Text, nullptr},
    {CONTROL_TEXT, 97, 212, 0, 0, 1, &Text, nullptr},
    {CONTROL_IMAGE, 296, 8, 12, 12, 1, &CharacterPageCloseButton, handleCharacterPageClose},   // 16
    {CONTROL_IMAGE, 12, 27, 0, 0, 1, &CharacterPagePlateGrey, nullptr},                         // 17
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &CharacterPageBackground, nullptr},                          // 18
    {CONTROL_AREA, 0, 0, 317, 250, 1, nullptr, raiseOnClick},                                   // 19
    {CONTROL_AREA, 307, 0, 30, 130, 1, nullptr, raiseOnClick},                                  // 20 side strip
};

// The category pictures act as the own profile page's catalog buttons of
// the same list: the editor they open serves the own profile and closes at
// once unless the profile page is open.
int categoryPicture(int controlIndex, unsigned bits)
{
    // The pictures are every second control from 6 on: 6, 8 and 10 give lists 0, 1 and 2, as in
    // (10 - 6) / 2 = 2.
    int list = (controlIndex - PLAYER_SHEET_C_CATEGORY) / 2;
    if (list < 0 || list > 2)
        return 0;
    return handleProfileButton(PROFILE_CATALOG_BUTTON + list, bits);
}

void showNumber(int index, int value)
{
    // Sixteen bytes hold the longest 32-bit value, -2147483648, with its terminator.
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    setCurrentControlText(index, text);
}

int profileUpdate(int arg)
{
    (void)arg;
    const ProfileViewData& v = ProfileView;
    setCurrentControlText(PLAYER_SHEET_C_NAME, v.name);
    showNumber(PLAYER_SHEET_C_NUMBER, v.number);
    setCurrentControlText(PLAYER_SHEET_C_TEXT_59, v.text59);
    setCurrentControlText(PLAYER_SHEET_C_TEXT_39, v.text39);
    setCurrentControlText(PLAYER_SHEET_C_TEXT_79, v.text79);
    setCurrentControlGraphic(PLAYER_SHEET_C_PORTRAIT, mapLookForEdition(v.look));
    const int pictures[3] = {v.salePicture, v.buyPicture, v.describePicture};
    const char* texts[3] = {v.saleText, v.buyText, v.describeText};
    for (int i = 0; i < 3; ++i) {
        // Pictures and texts alternate: for i = 1 the picture goes to control 8 and the text to
        // control 9.
        setCurrentControlGraphic(PLAYER_SHEET_C_CATEGORY + 2 * i, pictures[i]);
        setCurrentControlText(PLAYER_SHEET_C_CATEGORY_TEXT + 2 * i, texts[i]);
    }
    for (int line = 0; line < PLAYER_SHEET_FREE_LINES; ++line) {
        // One byte more than the wrap width, for the terminator. When there is no such line the
        // buffer is emptied, so the control does not keep a line of an earlier profile.
        char text[PLAYER_SHEET_FREE_LINE_BYTES + 1];
        if (!getWrappedLine(text, sizeof text, v.freeText, line, PLAYER_SHEET_FREE_LINE_BYTES))
            text[0] = '\0';
        setCurrentControlText(PLAYER_SHEET_C_FREE_LINE + line, text);
    }
    return 1;
}

} // namespace

// Closing has no server conversation to end, so returnOne stands where the data sheet has
// sheetClose.
const WindowDef PlayerProfileWindowRow = {
    0, WINDOW_LAYER_WINDOW, 15, 97, 317, 250, PLAYER_PROFILE_CONTROL_COUNT, ProfileViewControls, profileUpdate,
    drawWindowDefault, returnOne,
};

void openPlayerProfileWindow(void)
{
    openWindow(WINDOW_PLAYER_PROFILE_WINDOW);
}
