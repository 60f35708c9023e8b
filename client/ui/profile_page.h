// The profile page among the character pages: the three catalog entries
// with their descriptions, the free text, the public toggle and the button
// that sets the profile.
#pragma once

#include "ui/window_controls.h"

enum {
    PROFILE_PAGE_CONTROLS = 34,
    PROFILE_FIELD_FIRST = 5,         // 5-7 the descriptions' boxes, 8 the free text's
    PROFILE_DESCRIPTION_TEXT = 9,    // 9-11 the descriptions while not edited
    PROFILE_FREE_LINE = 12,          // 12-15 the free text's lines
    PROFILE_PUBLIC_TOGGLE = 17,
    PROFILE_CATALOG_BUTTON = 23,     // 23-25 for the lists 0-2
    PROFILE_ENTRY_ICON = 26,         // 26-28
    PROFILE_SET_BUTTON = 29,
    PROFILE_DESCRIPTION_BYTES = 26,
    PROFILE_FREE_LINES = 4,
    PROFILE_FREE_LINE_BYTES = 28,
    PROFILE_FREE_LINE_SPACING = 14,
    PROFILE_FIELDS = 4,
};

struct TextInputBox;
struct TextFieldDef;

// Which list the catalog editor shows: 0 sale, 1 purchase, 2 description.
extern int CatalogEditList;
// The boxes of the three descriptions and the free text, placed at the
// window every frame while one has the focus, and their set-up.
extern TextInputBox ProfileBoxes[PROFILE_FIELDS];
extern TextFieldDef ProfileFields[PROFILE_FIELDS];

extern const ControlDef ProfilePageControls[PROFILE_PAGE_CONTROLS];

int updateProfilePage(int arg);
void refreshProfileWindow(void);
// The description and free-text fields: a press sets the field's box up with
// the edited text and gives it the focus.
int focusProfileField(int controlIndex, unsigned bits);
// The public toggle, the catalog buttons, the entry icons, the set button
// and the tabs.
int handleProfileButton(int controlIndex, unsigned bits);
