// The battle item window (window 27): the 20 bag cells and the sliding
// equipment panel with the 8 equipped slots. A double click uses a usable
// item (marking its targets on the battlefield when it needs one) or equips
// a weapon; weapons are dragged between bag and hands. Each of these is the
// turn's command, sent at once, and the window closes after sending.
#pragma once

#include "ui/window_controls.h"

enum {
    BATTLE_ITEM_WINDOW_CONTROLS = 7,
    BATTLE_ITEM_PANEL_OUT = -213,
    BATTLE_ITEM_PANEL_SPEED = 21,
    BATTLE_ITEM_CELL = 48,
    BATTLE_ITEM_UNAPPRAISED_MARK = 22738,
    BATTLE_ITEM_UNFLAGGED_MARK = 22739,
    BATTLE_ITEM_TAKE_OFF = 0xFF,   // "Q|FF|": both weapons go into the bag
};

extern const ControlDef BattleItemWindowControls[BATTLE_ITEM_WINDOW_CONTROLS];

// BattleItemPanelState (ui/window_set.h, kept by the layout file) is read as
// a signed byte: -1 panel closed, 0 open.
extern int battleEquipmentPanelOffset;   // 0 hidden, -213 fully out
extern int battleEquipmentPanelSpeed;
extern int battleHoveredItemSlot;        // item slot under the mouse this frame, -1 none
extern int battleItemPopupPage;
// The gold the window shows, and the item slot hovered in the last frame
// (-1 none), whose change turns the popup back to its first page.
extern char BattleItemGoldText[16];
extern int battleLastHoveredSlot;

int updateBattleItemWindow(int arg);
int drawBattleItemWindow(int arg);
void placeBattleEquipmentPanel(int offset);
int handleBattleBag(int controlIndex, unsigned bits);
int handleBattleEquipment(int controlIndex, unsigned bits);

// Cell geometry relative to the window: the top-left corner of bag slot i
// (0-19) and the centre of equipment slot k (0-7) for a panel control at
// (panelX, panelY). Out-of-range slots give 0, 0.
void battleBagCellCorner(int bagSlot, int* x, int* y);
void battleEquipmentCellCentre(int slot, int panelX, int panelY, int* x, int* y);

// Start-up values of the window's globals (tests, entering the game).
void resetBattleItemWindowState(void);
