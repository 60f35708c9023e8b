// The shared frame of the character pages: the status page (7), the detail
// page (8), the titles page (9) and the profile page (58) stand at one place
// with the same size, drag handles and common controls, and switch among
// themselves through one row of tabs. Only one page is open at a time: a tab
// closes the page being run and opens its target where that page stood.
#pragma once

#include "ui/window_controls.h"

enum {
    CHARACTER_PAGE_X = 15,
    CHARACTER_PAGE_Y = 97,
    CHARACTER_PAGE_WIDTH = 315,
    CHARACTER_PAGE_HEIGHT = 261,
    CHARACTER_PAGE_LAYER = 4,
    CHARACTER_PAGE_COUNT = 4,
    CHARACTER_PAGE_BACKGROUND = 246030,
    CHARACTER_PAGE_PLATE = 244401,
    CHARACTER_PAGE_CLOSE = 243001,
    CHARACTER_PAGE_NAME_COLOUR = 127,
    CHARACTER_PAGE_FONT = 12,
    CHARACTER_PAGE_SWITCH_SOUND = 56,
};

// The plate tints: grey on the status, titles and profile pages, white on
// the detail page; both half-transparent.
enum : unsigned {
    CHARACTER_PLATE_GREY = 0x80808080u,
    CHARACTER_PLATE_WHITE = 0x80FFFFFFu,
};

// The pages in tab order (profile, status, detail, titles).
extern const int CharacterPageIds[CHARACTER_PAGE_COUNT];

// Definition data of the common controls, for the pages' control tables.
extern const ImageControlData CharacterPageCloseButton;   // at (296, 8), 12 x 12
extern const ImageControlData CharacterPageBackground;    // at (0, 0)
extern const ImageControlData CharacterPagePlateGrey;     // at (12, 27)
extern const ImageControlData CharacterPagePlateWhite;    // at (12, 27)
extern const TextControlDef CharacterPageNameText;        // name at (70, 10), level at (272, 11)
// A tab's picture by its target page id (7, 8, 9 or 58): the normal graphic,
// as every page shows the tabs of the other pages; null for another id.
const ImageControlData* characterTabImage(int pageId);
// A page's own tab, shown as a plain picture: its hovered graphic.
const ImageControlData* characterOwnTabImage(int pageId);
// The place of a tab by its target page id; 0 for another id.
int characterTabPlace(int pageId, int* x, int* y, int* w, int* h);

// Tab handlers, one per target: while hovered the hovered graphic and the
// hint (result 1); a left press closes the page being run and opens the
// target at its place with sound 56, nothing when the target is open.
int handleProfileTab(int controlIndex, unsigned bits);
int handleStatusTab(int controlIndex, unsigned bits);
int handleDetailTab(int controlIndex, unsigned bits);
int handleTitlesTab(int controlIndex, unsigned bits);
// The tab behaviour for any target page id (the handlers above call it).
int runCharacterPageTab(int targetId, int controlIndex, unsigned bits);

// The shared close button: its hint, and a left press closes the page with
// sound 57.
int handleCharacterPageClose(int controlIndex, unsigned bits);

// Writes the name and the level ("%3d") of the PlayerRecord into two text
// controls of the window being run.
void showCharacterPageNameAndLevel(int nameControl, int levelControl);

// The open character page, or 0.
int openCharacterPageId(void);
