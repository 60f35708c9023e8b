// The item window (window 14): the bag of 20 cells, the carried gold with
// the drop-gold button, and the sliding equipment panel with the 8 equipped
// slots and the character figure. Double click uses an item; two picking
// modes choose an item to stamp or the item a server window asks for.
#pragma once

#include "ui/window_controls.h"

#include <cstdint>

enum {
    ITEM_WINDOW_CONTROLS = 17,
    ITEM_MODE_NORMAL = 0,
    ITEM_MODE_STAMP = 1,
    ITEM_MODE_CHOICE = 2,
    EQUIPMENT_PANEL_OUT = -213,
    EQUIPMENT_PANEL_SPEED = 21,
    SERVER_WINDOW_ITEM_CHOICE = 29,
};

extern const ControlDef ItemWindowControls[ITEM_WINDOW_CONTROLS];

extern uint8_t itemWindowMode;
// ItemPanelState (ui/window_set.h, kept by the layout file): read as a
// signed byte, -1 panel closed, 0 open.
extern int equipmentPanelOffset;
extern int equipmentPanelSpeed;
// The gold the window shows, and the bag and equipment cells hovered in the
// last frame (-1 none), whose change turns the popup back to its first page.
extern char ItemWindowGoldText[16];
extern int itemLastBagCell;
extern int itemLastEquipmentCell;

// The own slot under the mouse this frame (-1 none) and the popup page:
// the first two ints of the window's slot state.
int itemWindowHoveredSlot(void);
int itemWindowPopupPage(void);

int updateItemWindow(int arg);
int drawItemWindow(int arg);
int closeItemWindow(void);

int handleBagGrid(int controlIndex, unsigned bits);
int handleBagGridChoice(int controlIndex, unsigned bits);
int handleEquipmentPanel(int controlIndex, unsigned bits);
int handleEquipmentPanelChoice(int controlIndex, unsigned bits);
int handleEquipmentTab(int controlIndex, unsigned bits);
int handleFurtherTab(int controlIndex, unsigned bits);
int handleDropGoldButton(int controlIndex, unsigned bits);
int handleItemWindowClose(int controlIndex, unsigned bits);

void endItemWindowMode(void);
void layoutEquipmentPanel(int offset);
void resetItemWindowTabs(void);
// The opener of the server window that asks for an own item: text is the
// slot's decimal number. Opens the item window when it is closed; a text
// that names no own slot, or a window that cannot open, ends the choice at
// once (server window forgotten, nothing sent).
void beginServerItemChoice(const char* text);

// Start-up values of the window's globals (tests, entering the game).
void resetItemWindowState(void);
