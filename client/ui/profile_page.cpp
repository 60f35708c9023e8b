/*
 * Shows the own profile with its edits and carries the player's changes to the server. On every
 * update the page's controls are filled from PlayerRecord, the stored profile and ProfileWorkCopy,
 * the copy that holds the edits. A press on a text field fills its input box from ProfileWorkCopy
 * and gives it the focus; while it has the focus, each refresh copies the box's text back. Stored
 * record and working copy are compared to pick the text colours. The set button sends the edits,
 * while the public toggle sends the flag and the stored profile.
 */
#include "ui/profile_page.h"

#include "gfx/text_wrap.h"
#include "input/line_break_boxes.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/character_pages.h"
#include "ui/character_profile.h"
#include "ui/chat_line.h"
#include "ui/hint_line.h"
#include "ui/text_field_place.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"

#include <cstdio>
#include <cstring>

// The entry (0-2) whose catalog button was pressed last. It keeps its value when the catalog
// window closes, so it tells nothing about an open window on its own.
int CatalogEditList;

namespace {

// The C_ values are positions in ProfilePageControls: a row put in or taken out there shifts them.
enum {
    SCREEN_CENTRE_X = 320,
    OPEN_SOUND = 56,
    C_NAME = 0,
    C_LEVEL = 1,
    C_FREE_TITLE = 2,
    C_JOB = 3,
    C_FAMILY = 4,
    C_CLOSE = 16,
    C_PORTRAIT = 18,
    C_TAB_STATUS = 19,
    C_TAB_DETAIL = 20,
    C_TAB_TITLES = 21,
    COLOUR_CHANGED = 6,
    COLOUR_PUBLIC = 0,
    COLOUR_PRIVATE = 7,
    PRIVATE_PICTURE = 246035,
    CATALOG_BUTTON = 243033,
    CATALOG_HOVERED = 243035,
    CATALOG_SHOWN = 243034,
    SET_BUTTON = 244418,
    SET_HOVERED = 244420,
    OPEN_FLAGS = 1,
};

const TextControlDef Text = {0, CHARACTER_PAGE_FONT, "", 0};
const TextControlDef EntryText = {COLOUR_PRIVATE, CHARACTER_PAGE_FONT, "", 0};
const ImageControlData Toggle = {PRIVATE_PICTURE, 0, 0, 0, 0, -1};
const ImageControlData Portrait = {0, 0, 0, 0, 0, -1};
const ImageControlData StatusTab = {244405, 0, 0, 0, 0, -1};
const ImageControlData DetailTab = {243075, 0, 0, 0, 0, -1};
const ImageControlData TitlesTab = {244408, 0, 0, 0, 0, -1};
const ImageControlData OwnTab = {246032, 0, 0, 0, 0, -1};
const ImageControlData CatalogButton = {CATALOG_BUTTON, 0, 0, 0, 0, -1};
const ImageControlData EntryIcon = {PROFILE_DEFAULT_ICON, 0, 0, 0, 0, -1};
const ImageControlData SetButton = {SET_BUTTON, 0, 0, 0, 0, -1};
const ImageControlData Picture = {246031, 0, 0, 0, 0, -1};

} // namespace

TextInputBox ProfileBoxes[PROFILE_FIELDS];
// The positions repeat those of rows 5-8 in ProfilePageControls, so a field moved in one table
// must move in the other. The empty initial text is replaced at each focus.
TextFieldDef ProfileFields[PROFILE_FIELDS] = {
    {&ProfileBoxes[0], 90, 105, CONTROL_TEXT_RUN, CHARACTER_PAGE_FONT, COLOUR_CHANGED, "", 1,
     PROFILE_DESCRIPTION_BYTES, 0, 0},
    {&ProfileBoxes[1], 90, 129, CONTROL_TEXT_RUN, CHARACTER_PAGE_FONT, COLOUR_CHANGED, "", 1,
     PROFILE_DESCRIPTION_BYTES, 0, 0},
    {&ProfileBoxes[2], 90, 153, CONTROL_TEXT_RUN, CHARACTER_PAGE_FONT, COLOUR_CHANGED, "", 1,
     PROFILE_DESCRIPTION_BYTES, 0, 0},
    {&ProfileBoxes[3], 90, 177, CONTROL_TEXT_RUN, CHARACTER_PAGE_FONT, COLOUR_CHANGED, "", PROFILE_FREE_LINES,
     PROFILE_FREE_LINE_BYTES, PROFILE_FREE_LINE_SPACING, 0},
};

namespace {

// The edited text a field stands for (0-2 the descriptions, 3 the free text).
char* fieldText(int field)
{
    return field < PROFILE_ENTRIES ? ProfileWorkCopy.entries[field].text : ProfileWorkCopy.freeText;
}

void setColour(int index, int colour)
{
    // The kind is checked before the cast, because data points to a different structure for each
    // kind of control.
    ControlInstance* c = currentWindowControl(index);
    if (c != nullptr && c->kind == CONTROL_TEXT && c->data != nullptr)
        ((TextControlData*)c->data)->colour = (uint8_t)colour;
}

void setActive(int index, int active)
{
    if (ControlInstance* c = currentWindowControl(index))
        c->active = active ? 1 : 0;
}

// The field's control data when its box has the focus, else null.
TextFieldControlData* focusedField(int field)
{
    // A field has the focus when FocusedTextField is the very data of its control; the text or the
    // box is not looked at.
    ControlInstance* c = currentWindowControl(PROFILE_FIELD_FIRST + field);
    if (c == nullptr || c->kind != CONTROL_TEXT_FIELD || c->data == nullptr || c->data != FocusedTextField)
        return nullptr;
    return (TextFieldControlData*)c->data;
}

// Edits shown in colour 6; else colour 0 for what the public profile shows,
// colour 7 for what it does not.
int textColour(int changed, int shown)
{
    if (changed)
        return COLOUR_CHANGED;
    return shown ? COLOUR_PUBLIC : COLOUR_PRIVATE;
}

// While the field's box has the focus its text is the edit; returns 1 then.
int followField(int field)
{
    if (focusedField(field) == nullptr)
        return 0;
    // The box is placed again on each refresh, from the window's current position, so it stays
    // with a window that moves.
    placeTextField(&ProfileFields[field], CurrentWindow->x, CurrentWindow->y, PLACE_FIELD_MOVE);
    // The box holds more than the field; the field keeps what fits.
    char* text = fieldText(field);
    // At most 255 bytes are taken, which leaves the last of the 256 for the NUL: a box text of 300
    // bytes is cut to its first 255. Old bytes may remain behind the NUL, so compare these fields
    // as strings, not as whole blocks.
    size_t length = strnlen(ProfileBoxes[field].text, PROFILE_TEXT_SIZE - 1);
    memcpy(text, ProfileBoxes[field].text, length);
    text[length] = 0;
    return 1;
}

void refreshEntries(const ProfileRecord& stored)
{
    for (int i = 0; i < PROFILE_ENTRIES; ++i) {
        const ProfileEntry& edit = ProfileWorkCopy.entries[i];
        const ProfileEntry& kept = stored.entries[i];
        setCurrentControlGraphic(PROFILE_ENTRY_ICON + i, edit.icon);
        int control = PROFILE_DESCRIPTION_TEXT + i;
        // The focused box shows the text itself, so the plain text control is switched off, or
        // both would appear in the same place. It comes back on the first refresh without the
        // focus.
        if (followField(i)) {
            setActive(control, 0);
            continue;
        }
        setActive(control, 1);
        setCurrentControlText(control, edit.text);
        // A new key counts as a change even with the same text; the icon is not compared. An
        // unchanged entry with key 0 stays in colour 7 even in a public profile, as nothing was
        // chosen for it.
        int changed = edit.key != kept.key || strncmp(edit.text, kept.text, PROFILE_TEXT_SIZE) != 0;
        setColour(control, textColour(changed, stored.publicFlag != 0 && edit.key != 0));
    }
}

void refreshFreeText(const ProfileRecord& stored)
{
    // This runs before the comparison and the wrapping, so both already work on what was typed
    // last.
    int editing = followField(PROFILE_ENTRIES);
    // One result serves the whole text: a single changed letter puts all its lines in colour 6.
    int changed = strncmp(ProfileWorkCopy.freeText, stored.freeText, PROFILE_TEXT_SIZE) != 0;
    for (int line = 0; line < PROFILE_FREE_LINES; ++line) {
        int control = PROFILE_FREE_LINE + line;
        setActive(control, !editing);
        char text[PROFILE_FREE_LINE_BYTES + 1];
        // A line past the end of the text must be emptied, or the control would keep what it
        // showed before the text got shorter.
        if (!getWrappedLine(text, sizeof text, ProfileWorkCopy.freeText, line, PROFILE_FREE_LINE_BYTES))
            text[0] = 0;
        setCurrentControlText(control, text);
        setColour(control, textColour(changed, stored.publicFlag != 0));
    }
}

// Both tests are needed: the three lists share one window, and CatalogEditList outlives it.
int catalogShowing(int list)
{
    return CatalogEditList == list && findOpenWindow(WINDOW_CATALOG_EDIT_WINDOW) != nullptr;
}

int catalogButton(int list, unsigned bits)
{
    int control = PROFILE_CATALOG_BUTTON + list;
    if (!(bits & CONTROL_OVER)) {
        setCurrentControlGraphic(control, catalogShowing(list) ? CATALOG_SHOWN : CATALOG_BUTTON);
        return 0;
    }
    setCurrentControlGraphic(control, CATALOG_HOVERED);
    setHintText(BIG5("開啟目錄窗口。 "));
    if (bits & CONTROL_LEFT_PRESS) {
        // The list is set before the window opens, so the window never starts with the entry of an
        // earlier press.
        CatalogEditList = list;
        openWindowAnimated(WINDOW_CATALOG_EDIT_WINDOW, OPEN_FLAGS, ZOOM_VERTICAL, nullptr);
        playSe(OPEN_SOUND, SCREEN_CENTRE_X);
    }
    return 1;
}

int publicToggle(unsigned bits)
{
    ProfileRecord* stored = currentStoredProfile();
    if (!(bits & CONTROL_OVER) || stored == nullptr)
        return 0;
    // The hint names what a press will do, so it is the opposite of the present state. The flag
    // changes in the stored record as soon as the request is sent, without waiting for an answer,
    // and the next refresh takes picture and colours from it.
    if (stored->publicFlag != 0) {
        setHintText(BIG5("不公開玩家簡介。 "));
        if (bits & CONTROL_LEFT_PRESS) {
            sendPRO(Connection.socket, 0);
            stored->publicFlag = 0;
        }
    } else {
        setHintText(BIG5("公開玩家簡介。 "));
        if (bits & CONTROL_LEFT_PRESS) {
            // The stored profile goes out, never the unsent edits.
            sendPRO(Connection.socket, 1);
            sendProfile(PROFILE_SEND_STORED);
            stored->publicFlag = 1;
        }
    }
    return 1;
}

int setProfileButton(unsigned bits)
{
    if (!(bits & CONTROL_OVER)) {
        setCurrentControlGraphic(PROFILE_SET_BUTTON, SET_BUTTON);
        return 0;
    }
    setCurrentControlGraphic(PROFILE_SET_BUTTON, SET_HOVERED);
    setHintText(BIG5("設定玩家簡介。 "));
    if (bits & CONTROL_LEFT_PRESS) {
        // The typing goes back to the chat line before the edits are sent. Nothing typed is lost
        // by this, as refreshes have already copied the box into ProfileWorkCopy. The stored
        // record is not written here.
        focusChatLine();
        sendProfile(PROFILE_SEND_EDITS);
    }
    return 1;
}

} // namespace

// The handlers and the refresh find controls by position, so the order of the rows is fixed and
// the numbers at their ends must stay true. Toggle (17) and portrait (18) share the place 15, 29.
// The set button (29) has 0 where the other rows have 1: it starts inactive until a refresh finds
// a change.
const ControlDef ProfilePageControls[PROFILE_PAGE_CONTROLS] = {
    {CONTROL_TEXT, 70, 10, 0, 0, 1, &CharacterPageNameText, nullptr},   // 0
    {CONTROL_TEXT, 272, 11, 0, 0, 1, &CharacterPageNameText, nullptr},   // 1
    {CONTROL_TEXT, 140, 39, 0, 0, 1, &Text, nullptr},   // 2
    {CONTROL_TEXT, 140, 59, 0, 0, 1, &Text, nullptr},   // 3
    {CONTROL_TEXT, 140, 79, 0, 0, 1, &Text, nullptr},   // 4
    {CONTROL_TEXT_FIELD, 90, 105, 168, 14, 1, nullptr, focusProfileField},   // 5
    {CONTROL_TEXT_FIELD, 90, 129, 168, 14, 1, nullptr, focusProfileField},   // 6
    {CONTROL_TEXT_FIELD, 90, 153, 168, 14, 1, nullptr, focusProfileField},   // 7
    {CONTROL_TEXT_FIELD, 90, 177, 168, 54, 1, nullptr, focusProfileField},   // 8
    {CONTROL_TEXT, 97, 108, 0, 0, 1, &EntryText, nullptr},   // 9
    {CONTROL_TEXT, 97, 130, 0, 0, 1, &EntryText, nullptr},   // 10
    {CONTROL_TEXT, 97, 152, 0, 0, 1, &EntryText, nullptr},   // 11
    {CONTROL_TEXT, 97, 170, 0, 0, 1, &EntryText, nullptr},   // 12
    {CONTROL_TEXT, 97, 184, 0, 0, 1, &EntryText, nullptr},   // 13
    {CONTROL_TEXT, 97, 198, 0, 0, 1, &EntryText, nullptr},   // 14
    {CONTROL_TEXT, 97, 212, 0, 0, 1, &EntryText, nullptr},   // 15
    {CONTROL_IMAGE, 296, 8, 12, 12, 1, &CharacterPageCloseButton, handleCharacterPageClose},   // 16
    {CONTROL_IMAGE, 15, 29, 64, 72, 1, &Toggle, handleProfileButton},   // 17
    {CONTROL_IMAGE, 15, 29, 0, 0, 1, &Portrait, nullptr},   // 18
    {CONTROL_IMAGE, 151, 230, 38, 25, 1, &StatusTab, handleProfileButton},   // 19
    {CONTROL_IMAGE, 204, 231, 38, 25, 1, &DetailTab, handleProfileButton},   // 20
    {CONTROL_IMAGE, 258, 230, 38, 25, 1, &TitlesTab, handleProfileButton},   // 21
    {CONTROL_IMAGE, 94, 230, 38, 25, 1, &OwnTab, nullptr},   // 22
    {CONTROL_IMAGE, 266, 105, 20, 20, 1, &CatalogButton, handleProfileButton},   // 23
    {CONTROL_IMAGE, 266, 128, 20, 20, 1, &CatalogButton, handleProfileButton},   // 24
    {CONTROL_IMAGE, 266, 151, 20, 20, 1, &CatalogButton, handleProfileButton},   // 25
    {CONTROL_IMAGE, 73, 102, 20, 20, 1, &EntryIcon, handleProfileButton},   // 26
    {CONTROL_IMAGE, 73, 124, 20, 20, 1, &EntryIcon, handleProfileButton},   // 27
    {CONTROL_IMAGE, 73, 146, 20, 20, 1, &EntryIcon, handleProfileButton},   // 28
    {CONTROL_IMAGE, 257, 32, 40, 30, 0, &SetButton, handleProfileButton},   // 29
    {CONTROL_IMAGE, 15, 36, 0, 0, 1, &Picture, nullptr},   // 30
    {CONTROL_IMAGE, 12, 27, 0, 0, 1, &CharacterPagePlateGrey, nullptr},   // 31
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &CharacterPageBackground, nullptr},   // 32
    {CONTROL_AREA, 315, 0, 20, 130, 1, nullptr, raiseOnClick},   // 33
};

void refreshProfileWindow(void)
{
    const PlayerRecordData& p = PlayerRecord;
    showCharacterPageNameAndLevel(C_NAME, C_LEVEL);
    setCurrentControlText(C_FREE_TITLE, p.titleText);
    setCurrentControlText(C_JOB, jobName);
    // The family name shows only with a title in the family; the index -1 leaves the line empty.
    setCurrentControlText(C_FAMILY, GuildInfo.ownTitleIndex != -1 ? GuildInfo.familyName : "");
    setCurrentControlGraphic(C_PORTRAIT, p.faceGraphic);
    const ProfileRecord* stored = currentStoredProfile();
    // Without a valid character slot there is no record to compare with, so the profile controls
    // stay as they are; name, job and portrait are already filled.
    if (stored == nullptr)
        return;
    // Graphic 0 takes the private picture away, so a public profile shows the portrait at that
    // place.
    setCurrentControlGraphic(PROFILE_PUBLIC_TOGGLE, stored->publicFlag == 0 ? PRIVATE_PICTURE : 0);
    refreshEntries(*stored);
    refreshFreeText(*stored);
    // Asked last, after both refreshes have moved the focused box's text into ProfileWorkCopy, so
    // the button reacts to a keystroke in the same update.
    setActive(PROFILE_SET_BUTTON, isProfileChanged());
}

int updateProfilePage(int arg)
{
    (void)arg;
    refreshProfileWindow();
    return 1;
}

int focusProfileField(int controlIndex, unsigned bits)
{
    // Rows 5-8 become fields 0-3, the free text being 3.
    int field = controlIndex - PROFILE_FIELD_FIRST;
    if (field < 0 || field >= PROFILE_FIELDS || !(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("請輸入描述。 "));
    ControlInstance* c = currentWindowControl(controlIndex);
    // A press in the field that already has the focus does nothing, so the box is not set up anew
    // in the middle of typing.
    if ((bits & CONTROL_LEFT_PRESS) && c != nullptr && c->data != nullptr && c->data != FocusedTextField) {
        TextFieldDef& def = ProfileFields[field];
        // The box starts from the edited text, not the stored one, so earlier unsent edits go on.
        // It must be filled before FocusedTextField is set below: from then on followField copies
        // the box over the edit, and an old box text would replace it.
        snprintf(def.initialText, sizeof def.initialText, "%s", fieldText(field));
        placeTextField(&def, CurrentWindow->x, CurrentWindow->y, PLACE_FIELD_INIT);
        // Enter breaks the free text's line; it ends no description.
        if (field == PROFILE_ENTRIES)
            joinLineBreakBoxes(&ProfileBoxes[field]);
        TextFieldControlData* data = (TextFieldControlData*)c->data;
        data->box = &ProfileBoxes[field];
        FocusedTextField = data;
        setTextInputFocus(&ProfileBoxes[field]);
    }
    return 1;
}

int handleProfileButton(int controlIndex, unsigned bits)
{
    switch (controlIndex) {
    case PROFILE_PUBLIC_TOGGLE:
        return publicToggle(bits);
    case PROFILE_CATALOG_BUTTON:
    case PROFILE_CATALOG_BUTTON + 1:
    case PROFILE_CATALOG_BUTTON + 2:
        // The three button numbers follow each other, so the difference is the entry: control 24
        // gives list 1, the second entry.
        return catalogButton(controlIndex - PROFILE_CATALOG_BUTTON, bits);
    case PROFILE_SET_BUTTON:
        return setProfileButton(bits);
    case C_TAB_STATUS:
        return handleStatusTab(controlIndex, bits);
    case C_TAB_DETAIL:
        return handleDetailTab(controlIndex, bits);
    case C_TAB_TITLES:
        return handleTitlesTab(controlIndex, bits);
    default:
        // The entry icons take the mouse and do nothing.
        return 0;
    }
}
