// The battle command bar (window 26): it slides down from above the screen
// at the start of each command in one of five modes, its buttons choose the
// command or open the skill list, the battle item window or the battle pet
// window, and it slides back up once the command is sent. Below the settled
// bar a frame names the target under the mouse. Also the entry points the
// hot keys and the action bar use, and the window services command input
// reaches through its hooks.
#pragma once

struct WindowInstance;
struct ControlDef;

enum {
    COMMAND_BAR_CONTROLS = 14,
    COMMAND_BAR_SLIDE_START = -153,
    COMMAND_BAR_SLIDE_SPEED = 17,
    COMMAND_BAR_NAME_FRAME = 245380,
};

// The bar's values in its window slot's state.
enum {
    BAR_REST_X = 0,
    BAR_REST_Y = 1,
    BAR_OFFSET = 2,
    BAR_SPEED = 3,
    BAR_STATE = 4,
    BAR_MODE = 5,
};

extern const ControlDef CommandBarControls[COMMAND_BAR_CONTROLS];

// Opens the bar (or keeps it, withdrawing a close request) in a mode to
// rest at (x, y) after its slide in; the window, or null.
WindowInstance* openCommandBar(int mode, int x, int y);
// The bar slides out (command input closes the other windows).
void slideCommandBarOut(void);
// The bar's state (BAR_SETTLED ... BAR_GONE); gone when it is not open.
int getCommandBarState(void);
int updateCommandBar(int arg);
int drawCommandBar(int arg);

// The hot keys' and action bar's ways to the skill, item and pet commands:
// -1 when they can open now, else 0; the openers do what a press of the
// button does.
int canOpenBattleSkillList(void);
int canOpenBattleItemWindow(void);
int canOpenBattlePetWindow(void);
void openBattleSkillList(void);
void openBattleItemWindow(void);
void openBattlePetWindow(void);

// Window services for command input.
int isCommandWindowOpen(int id);
void requestCommandWindowClose(int id);
void openCommandWindowAnimated(int id, void** holder);
void killCommandWindowZoom(void** holder);
