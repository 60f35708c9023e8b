// Battle command input: each turn the player enters one or two commands for
// the character, then perhaps one for the pet (or two techniques of the
// ridden own unit), picks targets on the battlefield with the mouse and each
// command goes to the server at once as a "B" text. The kind chosen last
// turn is offered again; the time limit sends what is missing.
#pragma once

#include <cstdint>

enum {
    COMMAND_KIND_ATTACK = 0,
    COMMAND_KIND_GUARD = 1,
    COMMAND_KIND_SKILL = 2,
    COMMAND_KIND_ITEM = 3,
    COMMAND_KIND_PET = 4,
    COMMAND_KIND_ITEM_WINDOW = 5,
    COMMAND_KIND_POSITION = 6,
    COMMAND_KIND_ESCAPE = 7,
    COMMAND_KIND_SPIRIT = 8,
    COMMAND_KINDS = 9,
    COMMAND_TIME_LIMIT_MS = 30000,
    COMMAND_BAR_X = 341,
    COMMAND_BAR_Y = 0,
};

// The command bar's modes.
enum {
    BAR_MODE_ONLY = 0,      // the only character command of the turn
    BAR_MODE_FIRST = 1,
    BAR_MODE_SECOND = 2,
    BAR_MODE_PET = 3,
    BAR_MODE_RIDDEN = 4,
};

// The command bar's states.
enum {
    BAR_SETTLED = 0,
    BAR_SLIDING_IN = 1,
    BAR_SLIDING_OUT = 2,
    BAR_GONE = 3,
};

// Turn flags read by command input (with those of battle_mode.h).
enum {
    TURN_RIDDEN_SKIP_BOTH = 0x20000,
};

// Windows the commands open.
enum {
    COMMAND_SKILL_WINDOW = 10,
    COMMAND_ITEM_WINDOW = 27,
    COMMAND_PET_WINDOW = 28,
    COMMAND_BAR_WINDOW = 26,
};

struct CommandInputState {
    int inputStep;                  // 0-5
    int inputActive;                // 1 while the time limit runs
    uint32_t inputDeadline;         // tick at which the limit ends
    int lastShownSecond;
    int playerCommandCount;
    int petCommandCount;
    int commandKind;
    int commandChosen[COMMAND_KINDS];
    int commandSent;
    int secondActionRestricted;
    uint8_t spiritUsedThisTurn;
    uint8_t targetPickArmed;
    int chosenSkill, chosenTechnique;
    int chosenItemSlot;
    uint8_t skillTargetPending, itemTargetPending;
    int rememberedFirstKind, rememberedSecondKind;
    int rememberedPetTechnique;     // -1 none
    int rememberedPetIndex;         // -1 none
    int petTechniqueStep;           // 0 list closed, 1 open, 2 chosen, 3 picking its target
    // Running opening animations (zoom boxes), null when none.
    void* skillListOpening;
    void* itemWindowOpening;
    void* petWindowOpening;
    void* techniqueListOpening;
};
extern CommandInputState CommandInput;

// What command input asks of the window system above it; installClientHooks
// sets them. Without them there is no bar (it counts as gone) and no window
// opens.
struct CommandWindowHooksData {
    // The command bar: opened (or kept) in a mode, slid out, its state.
    void (*openCommandBar)(int mode, int x, int y);
    void (*slideCommandBarOut)(void);
    int (*commandBarState)(void);
    int (*isWindowOpen)(int id);
    void (*requestWindowClose)(int id);
    // Opens a window with its zoom; holder keeps the zoom until it is done.
    void (*openWindowAnimated)(int id, void** holder);
    void (*killWindowZoom)(void** holder);
    // The skill window's battle lists, each with the callback of its choice.
    void (*openSkillWindowForBattle)(void (*chosen)(int skill, int technique));
    void (*openSkillLevelsForBattle)(int skill, void (*chosen)(int skill, int technique));
    // 1 when the skill window closed (rather than going back one level).
    int (*closeSkillWindowOrBack)(void);
    void (*openPetTechniqueList)(void (*chosen)(int technique));
    void (*openUnitTechniqueList)(void (*chosen)(int technique));
};
extern CommandWindowHooksData CommandWindowHooks;

// Forgets the previous turn's chosen commands (the game is entered).
void resetLastBattleCommand(void);
// The turn's command input starts once every unit stands in place.
void startCommandInput(void);
// One frame of command input (battle sub-state 4).
void updateCommandInput(void);
// The 30-second limit and its countdown (command_timeout.cpp).
void checkCommandTimeout(void);
// Unchooses every command and closes the windows a command opened.
void clearCommandFlags(void);
// The bar slides out and the skill, item and pet windows close.
void closeCommandWindows(void);
// The choices of the skill list and the technique lists (-1: closed
// without a choice).
void battleSkillChosen(int skill, int technique);
void petTechniqueChosen(int technique);
void unitTechniqueChosen(int technique);

// Sends one command text with "B".
void sendBattleCommand(const char* text);
// 1 while the own unit (not watching) carries a rider.
int ownUnitCarriesRider(void);
// 1 while the player watches another battle.
int watchingBattleNow(void);
int commandBarState(void);
