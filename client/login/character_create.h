// Game state 4: character creation in the free slot the character select
// screen chose. The look page picks face, face set and colour and shows two
// walking previews that turn; the detail page picks eyes, mouth and face
// variant, spreads the stat and element points and takes the name. After
// the confirmation CreateNewChar goes out through the creation popup.
#pragma once

#include "base/action.h"
#include "input/text_input.h"

#include <cstdint>

enum {
    CREATE_FACES = 14,
    CREATE_STATS = 5,
    CREATE_ELEMENTS = 4,
    CREATE_STAT_POINTS = 30,
    CREATE_ELEMENT_POINTS = 10,
    CREATE_ELEMENT_MAX = 10,
    CREATE_NAME_BYTES = 16,
    PREVIEW_DEMO_STEPS = 16,
    // The detail page's states.
    CREATE_PAGE_EDITING = 1,
    CREATE_PAGE_CONFIRMING = 10,
    CREATE_PAGE_CONFIRMED = 11,
    CREATE_PAGE_NO_NAME = 100,
    CREATE_PAGE_NAME_TAKEN = 102,
    CREATE_PAGE_STAT_POINTS_LEFT = 104,
    CREATE_PAGE_ELEMENT_POINTS_LEFT = 106,
    CREATE_PAGE_BLANK_IN_NAME = 108,
    CREATE_PAGE_RESERVED_CHAR = 110,
    CREATE_PAGE_GM_IN_NAME = 112,
};

// The two walking previews: the upper one and the lower one.
enum { PREVIEW_UPPER = 0, PREVIEW_LOWER = 1, PREVIEW_COUNT = 2 };

struct CharacterCreateState {
    // Look page.
    int face;                 // 0..13
    int faceSet;              // 0 or 1
    int colour;               // 0..3
    Action* preview[PREVIEW_COUNT];
    int demoIndex[PREVIEW_COUNT];
    int demoCount[PREVIEW_COUNT];
    // Detail page.
    TextInputBox nameBox;
    int eyes, mouth;          // 0..4
    int variant;              // 0..2
    int8_t stats[CREATE_STATS];
    int statPoints;
    int elements[CREATE_ELEMENTS];
    int elementPoints;
    int pageState;
};
extern CharacterCreateState CharacterCreate;

// A rectangle button: its hit rectangle and the graphic per state
// (normal, pressed, hover).
struct RectButton {
    int x, y, width, height;
    int normal, pressed, hover;
};

void updateCharacterCreateMode(void);
// With reset: face 0, colour 0, face set 1. Always: both previews are made
// anew and the text focus is taken away.
void createLookPreviews(int reset);
// 0, 1 OK, 2 Back.
int runLookPage(void);
// Ends the previews and starts the detail page afresh.
void initDetailPage(void);
// 0, 1 confirmed, 2 Back.
int runDetailPage(void);
// Advances the demo of one preview (PREVIEW_UPPER or PREVIEW_LOWER).
void stepPreviewDemo(int preview);
// 1 when the mouse lies in the button's rectangle.
int isMouseInRectRecord(const RectButton* record);
// The profile of CurrentCharacterSlot back to its defaults, profile.dat
// written, and the creation popup made to send again.
void resetNewSlotProfile(void);

// The previews' animation numbers and the face graphic and body animation
// the request carries, for the current choices.
int upperPreviewAnimation(void);
int lowerPreviewAnimation(void);
int createFaceGraphic(void);
int createBodyAnimation(void);
// The page state the OK button leads to for a name and the points left:
// CREATE_PAGE_CONFIRMING when every check passes.
int checkNewCharacter(const char* name, int statPointsLeft, int elementPointsLeft);
