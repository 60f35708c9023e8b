// The movie controller: plays a turn's movie text as commands of the units.
// A controller task reads the text command by command and starts one
// command task per command, side by side while they involve different
// units, each later one staggered by 60 frames; when the text is done and
// every unit is settled the next turn starts.
#pragma once

#include "base/action.h"

#include <cstdint>

// 1 after a start pass until a command ends.
extern int sequencerBusy;
// 1 once the movie text has no further command.
extern int movieEnded;
// Positions in the movie text.
extern int mainCursor;
extern int scanCursor;
// Whether the last look-ahead knew the command's whole layout.
extern int scanKnown;
// The running commands by slot, bit n set while slot n runs one.
extern ActionHandle commandSlots[32];
extern uint32_t activeMask;
// 1 when the battle must end.
extern int endRequest;
// Staggered commands whose start delay has not run out.
extern int pendingDelayCount;
// Per position: running or just-started commands that involve it.
extern uint8_t involvementCounts[22];
// The controller task, or none.
extern ActionHandle movieController;

// Makes the controller's task for a new battle (clearing the slots, the
// mask, the pending count and the end request); returns it or null.
Action* createBattleMovieController(void);
// The controller's per-frame callback.
int battleMovieProc(Action* controller);
// The battle's end: no command is started any more; the running commands
// flush themselves on the next pass of the task list.
void stopBattleMovie(void);
// One frame of the movie (battle sub-state 6). The controller task plays
// it; this makes the controller again when none could be made.
void runBattleMovie(void);
// At the battle's end: the chat lines and time penalties of the commands
// not yet started.
void flushBattleEnd(void);

// The look-ahead of the next command at mainCursor: 1 when it may start (or
// the text has ended), with its main position, mask and stagger flag; 0
// when it involves a position a running command holds.
int readNextBattleCommand(int chainPosition, int* mainPosition, uint32_t* mask, int* stagger);
// A new command task of tag index tag in slot; null when none can be made.
Action* createBattleCommand(int tag, int slot, uint32_t mask, int pendingCount);
// Called by a tag handler when its command's work is done: the next merged
// tag plays, or the command ends and frees its slot.
void endBattleCommand(Action* command);

// The movie text's readers on the controller's cursors: the tag at
// mainCursor, and the look-ahead's tag, number and text at scanCursor (the
// tag readers return 1 at the text's end).
int readMovieTag(char tag[4]);
int scanTag(char tag[4]);
int scanNumber(void);
void scanText(char* buffer, int length);

// Reads the three records applyExtraTargets appended: the target (position,
// value, second value as target, graphic 1, graphic 2), then graphic 3;
// returns 1 when the list has ended.
int takeExtraTargets(Action* unit, int* target, int* graphic1, int* graphic2, int* graphic3);
