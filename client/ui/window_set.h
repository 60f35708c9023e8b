// The window set of each game state: which windows stand open in the field
// and in battle, which ones open again after a rebuild, and the settings
// that choose among the HUD windows' variants.
#pragma once

#include <cstdint>

// The HUD variants the sets open (kept in the layout file).
extern int StatusPanelSize;      // 0 large (1), 1 small (2), 2 collapsed (3), else none
extern int ActionBarFold;        // 0 action bar (4), 1 collapsed (5), else none
extern int ChatBarVariant;       // 0 chat bar (35), 1 minimal (57), else none
extern int ChatLines;            // the chat bar's lines
extern int HotkeyLayout;         // 0 or 1; another value leaves the Ctrl keys without use
extern uint8_t ItemPanelState;        // the item window's equipment panel
extern uint8_t BattleItemPanelState;  // the same for the battle item window
extern int AddressPreviewMode;   // the address book's preview display
// The group-mail window's selection, 0 after every rebuild.
extern int GroupMailSelection;
// The item-use target lists: the item slot being used (-1 none) and how
// many of their lists are open.
extern int TargetListItemSlot;
extern int TargetListOpenCount;

// Rebuilds the window set for GameMode and ScreenStep.
void switchWindowsForMode(void);
// Build a set from nothing (the windows were destroyed before).
void openFieldWindows(void);
void rebuildFieldWindows(void);
void openBattleWindows(void);
// Every open window is marked to open again; marks cleared; the marked
// windows opened (only the map bar and the gesture menu ever are).
void markOpenWindowsForReopen(void);
void clearReopenMarks(void);
void reopenMarkedWindows(void);
// No item slot held by a window and no drag under way.
void resetWindowInput(void);
// The window the server asked for after a battle opens in the first running
// field frame: the result (sound 64 with a level-up) or the duel record;
// any request (3 too, set when a battle began) lasts one frame.
void showPendingBattleResult(void);
