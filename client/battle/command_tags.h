// A battle command: one task per running command of the movie text, which
// plays its tag's handler frame by frame. Also the parse state the handlers
// keep between frames, the movie-text field readers and the tag dispatch.
#pragma once

#include "base/action.h"
#include "battle/battle_units.h"
#include "battle/command_grammar.h"

enum {
    COMMAND_LIST_POSITIONS = 20,
    COMMAND_SLOTS = 32,
    COMMAND_START_DELAY = 60,       // frames per command still waiting to start
    COMMAND_STUCK_FRAMES = 3600,    // a command alive this long is logged once
    CHAT_TEXT_LIMIT = 255,
};

// The values a tag handler keeps from frame to frame.
struct BattleParseState {
    int actorPos;
    int firstActorPos;
    int partnerPos;
    int targetPos;
    int techniqueClass;
    int techniqueLevel;
    int itemKind;
    int subKind;
    int counterPos;
    int hitFlags;
    int counterFlags;
    int counterGraphic;
    int runningTotal;
};

// The work area of a command task (and of the movie controller, whose
// positionMask is -1). Starts with the head the settle test reads.
struct BattleCommand {
    BattleCommandHead head;         // tag index, positionMask
    int listIndex;
    int listCount;
    int listPositions[COMMAND_LIST_POSITIONS];
    int phase;
    int mergedCount;
    int slot;
    int parseCursor;                // the handler's read position in movieText
    int startDelay;
    BattleParseState parse;
    int scratch[2];                 // loaded each frame, not stored back
    int tagCursor;                  // the current tag's first field
    int fieldsEnd;                  // behind the current tag's fields by the grammar, -1 unknown
    int aliveFrames;                // frames since creation
    int stuckLogged;
    ActionHandle battlefieldEffect; // the controller's battlefield effect, or none
};

// The working copy of the running command's parse state (loaded before its
// handler runs, stored back after).
extern BattleParseState battleParse;
extern int battleScratch[2];

// A tag's handler: one frame of the command's work. It ends the command
// with endBattleCommand.
typedef void (*BattleTagHandler)(Action* command);
// The handlers by tag index; a null entry ends its command on its first
// working frame. Later handlers (and tests) set their entries.
extern BattleTagHandler battleTagHandlers[BATTLE_TAG_COUNT];

// The work area of a command task; null for null.
BattleCommand* getBattleCommand(Action* command);

// One frame of a command task.
int battleCommandProc(Action* command);
// The END handler: waits until its units are settled (idle queues only),
// ends the command and ends the battle.
void handleEndTag(Action* command);

// Field readers on movieText.
int readCommandNumber(Action* command);                       // at the command's parseCursor
void readCommandText(Action* command, char* buffer, int length);
int peekCommandNumber(Action* command);                       // cursor unchanged
int readNumberAt(int* cursor);
void readTextAt(int* cursor, char* buffer, int length);
// Behind the running tag's own fields by the field grammar (the rides taken
// with it not counted); the parseCursor when the grammar does not know them.
int commandOwnFieldsEnd(Action* command);
// 1 when the command's parseCursor stands at the end of the movie text.
int commandTextEnded(Action* command);
// The next tag at the command's parseCursor (skipping to the first 'A'-'Z');
// 1 when the text ends.
int readCommandTag(Action* command, char tag[4]);

// The chat line of a CHT that is written without being played (battle end):
// position, colour, kind and display time are read at *cursor, then the
// text; the display time is returned.
int writeUnplayedChat(int* cursor);
// The time penalty of a BST that is not played: position and seconds at
// *cursor; the own position's BT limit loses them (not below 0).
void applyUnplayedPenalty(int* cursor);
