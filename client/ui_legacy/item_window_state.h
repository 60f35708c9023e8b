// What the older item window keeps between frames and hands to the count
// entry (the split request) and the stamp window.
#pragma once

#include "base/action_handles.h"
#include "ui_legacy/legacy_frame.h"

struct LegacyItemWindowState {
    int hovered;        // the cell of the last frame, -1 none
    int page;           // the popup's description page
    int selected;       // the slot picked up, -1 none
    int mode;           // 1 moving, 2 using the item on a target item
    int lastUsed;       // the slot used last, -1 none yet
    ActionHandle preview;
};
extern LegacyItemWindowState LegacyItemWindow;
extern LegacyFrame ItemWindowFrame;

struct SplitRequestData {
    int source, destination, count;
};
extern SplitRequestData SplitRequest;

// The stamp chosen for the stamp window: its slot, column and row in the bag.
struct StampChoiceData {
    int slot, column, row;
};
extern StampChoiceData StampChoice;

void onItemWindowOpen(void);
// The slot whose cell holds the screen point, -1 none.
int legacyItemCellAt(int x, int y);
// A slot's cell relative to the frame.
void legacyItemCellOrigin(int slot, int* x, int* y);
