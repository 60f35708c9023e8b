// The handlers of the older album, pet, gesture and item windows (each
// takes its kind's open flag), and the state they share with the rest of
// the older set.
#pragma once

#include "base/action.h"
#include "input/text_input.h"
#include "ui_legacy/legacy_frame.h"

#include <cstdint>

enum {
    ALBUM_LIST_PAGES = 21,
    ALBUM_PAGE_ROWS = 15,
    LEGACY_ALBUM_RECORDS = 320,
};

void albumRecordProc(int open);   // 24
void albumListProc(int open);     // 23
void petListProc(int open);       // 20
void petDetailProc(int open);     // 21
void petRenameProc(int open);     // 22
void gestureWindowProc(int open); // 17
void itemWindowProc(int open);    // 14

// Album: the record shown (0-319), the list page (0-20), and whether the
// list was opened from the record window.
extern int albumIndex;
extern int albumListPage;
extern uint8_t albumFromRecord;
extern LegacyFrame AlbumRecordFrame;
extern LegacyFrame AlbumListFrame;
extern ActionHandle albumFigure;

// Pets: the position in the pet display order kind 21 shows, and the
// frames of the pet windows.
extern int chosenPetSlot;
extern LegacyFrame PetListFrame;
extern LegacyFrame PetDetailFrame;
extern LegacyFrame PetRenameFrame;
extern ActionHandle petFigure;
// The rename window's text box, set up on its first open frame.
extern TextInputBox PetRenameBox;
extern uint8_t petRenameStarted;
extern LegacyFrame GestureFrame;
void onPetListOpen(void);
void onPetDetailOpen(void);
void petStatusTab(int x, int y);
void petAbilityTab(int x, int y);
void petSkillTab(int x, int y);
// Present pets in the display order.
int petOrderCount(void);
// The stat cap of the ability tab: half of the five stats and the unspent
// points together.
int petStatCap(int pet);

void onAlbumRecordOpen(void);
void onAlbumListOpen(void);
// value + 1 pips for 0-9; nothing for another value.
void drawAlbumPips(int x, int y, int value, int layer);
// The text of a monster kind 0-9, "" for another.
const char* legacyKindText(int kind);
// Queues a text of the window at (x, y) relative to its frame.
void putLegacyText(const LegacyFrame& f, int x, int y, int font, int colour, const char* text, int codePage);
void putLegacyCentredText(const LegacyFrame& f, int cx, int y, int font, const char* text, int codePage);
