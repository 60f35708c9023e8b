// The character pick list (window 45): the skill-on-target and item-on-
// target windows let the player pick a character from a scrolling list of
// names, each in the colour its mark gives. The list answers once per
// opening: a row with its index, the close button with -2; closing the
// window for any reason calls back with -1, exactly once.
#pragma once

#include "ui/npc_window_services.h"
#include "ui/window_table.h"
#include "ui_npc/pick_list_layout.h"

struct CharacterPickListData {
    PickListView view;
    const char* names[CHARACTER_PICK_ROWS];
    uint8_t marks[CHARACTER_PICK_ROWS];
    CharacterPickCallback callback;
    int armed;   // takes one answer
    int owed;    // the closing call (-1) is still to come
};
extern CharacterPickListData CharacterPickList;

extern const WindowDef CharacterPickListRow;

// Keeps the names (the caller's texts, read while the list is open) and
// their marks, at most CHARACTER_PICK_ROWS, and opens window 45 with the
// opening effect. A list opened before is ended first (its callback gets
// -1). Returns 1 when the list opens, 0 when it cannot.
int openCharacterPickList(const char* const* names, const uint8_t* marks, int count, CharacterPickCallback callback);

// The player's answer, as a click gives it: a shown row (its index) or the
// close button (PICK_LIST_OTHER_BUTTON). Only while the list is open and
// armed; the callback's non-zero answer closes the list. Returns the
// callback's answer, 0 when nothing was answered.
int answerCharacterPickList(int index);

int updateCharacterPickList(int arg);
int drawCharacterPickList(int arg);
int closeCharacterPickList(void);
int characterPickRowControl(int controlIndex, unsigned bits);
int characterPickCloseControl(int controlIndex, unsigned bits);
