// What only the openers of the older message, exchange and give windows
// would fill, for the harness: the open server window, the message box's
// layout and buttons, the exchange offers, the wanted item's stacks, and
// the give text the live give opener reads.
#pragma once

#include <string>
#include <vector>

enum {
    LEGACY_TEST_SEQUENCE = 7,
    LEGACY_TEST_OBJECT = 600,
    LEGACY_TEST_WANTED = 4242,
    LEGACY_TEST_FIGURE = 100002,
};

// The server window the replies answer.
void openLegacyTestWindow(int type, int buttons);
// The WN line a reply of the test window sends from the player's cell.
std::string legacyReplyLine(int buttons, const std::string& text);
// Store lines from the title line on; the rest emptied.
void fillLegacyStore(const std::vector<std::string>& lines);
// The message box and selection list at (x, y), the body at (textX, textY)
// inside, the six buttons in a row 60 pixels apart below it.
void placeLegacyMessageBox(int x, int y, int lineCount, int firstRow, int rowChars);
int legacyButtonX(int i);
int legacyButtonY(void);
// Exchange offer index with its price, the wanted item's name and id.
void putLegacyOffer(int index, const char* name, int icon, int price, int count = 0);
void setLegacyWanted(const char* name);
// A stack of the wanted item (or of another id) in own slot slot.
void putLegacyStack(int slot, int count, int id = LEGACY_TEST_WANTED);
// The give text of the live give opener, read into the shop's give block
// and the store's message groups "Give", "None left", "Full", "Poor".
void readLegacyGiveText(int variant, int unitValue, int ownCount, int limitA, int limitB);

// The screen points of the exchange list (kind 75) and the give count
// (kind 84), their frame at (0, 0): five slots a column, two columns. The
// older shop lists lay out their slots, plus buttons and OK the same way.
inline int slotX(int slot) { return 176 * (slot / 5); }
inline int slotY(int slot) { return 68 * (slot % 5); }
inline int plusX(int slot) { return 128 + slotX(slot); }
inline int minusX(int slot) { return 162 + slotX(slot); }
inline int buttonY(int slot) { return 100 + slotY(slot); }
inline int iconX(int slot) { return 44 + slotX(slot); }
inline int iconY(int slot) { return 116 + slotY(slot); }
const int OkX = 418, OkY = 396, CancelX = 514, CancelY = 396;
const int PreviousX = 136, NextX = 226, PageY = 51;
