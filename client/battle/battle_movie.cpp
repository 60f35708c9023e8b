/*
 * Plays the movie text by turning its tagged commands into Actions. The controller Action runs
 * battleMovieProc, which looks ahead with scanCursor to learn the positions a command uses and
 * starts it in a free slot when they are not taken. Commands that belong to the one before are
 * merged into it and played by the same Action in turn, through endBattleCommand. activeMask and
 * sequencerBusy join the two sides: after a pass no other one runs until a command ends or no slot
 * is active. With the text used up and the units settled, the battle goes back to waiting for a
 * status text.
 */
#include "battle/battle_movie.h"

#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_reader.h"
#include "battle/battle_status.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "battle/command_tags.h"
#include "battle/stalled_waits.h"

#include <cstring>

int sequencerBusy;
int movieEnded;
int mainCursor;
// Runs ahead of mainCursor over the fields of the next command. mainCursor takes its value only
// once that command has been started or merged.
int scanCursor;
ActionHandle commandSlots[COMMAND_SLOTS];
// Bit s stands for slot s, so slots 0 and 2 in use give 5.
uint32_t activeMask;
int endRequest;
// Counts the staggered commands since the slots were last all free; it multiplies the start delay
// of the commands that follow.
int pendingDelayCount;
// Non-zero for a position that a running or just accepted command uses. Rebuilt from the running
// commands at the start of each pass.
uint8_t involvementCounts[BATTLE_POSITIONS];
ActionHandle movieController;
int scanKnown;

namespace {

const int MovieSize = (int)sizeof movieText;

// Gives COMMAND_SLOTS when nothing is free, which ends the loop of the start pass. With slots 0, 1
// and 3 in use, a search from 0 gives 2.
int firstFreeSlot(int from)
{
    for (int s = from; s < COMMAND_SLOTS; ++s)
        if (!(activeMask & (1u << s)))
            return s;
    return COMMAND_SLOTS;
}

Action* makeControllerTask(void)
{
    Action* controller = GetAction(1, (int)sizeof(BattleCommand));
    if (controller == nullptr)
        return nullptr;
    controller->callback = battleMovieProc;
    controller->flags |= ACT_FLAG_HIDDEN;
    controller->graphic = 0;
    BattleCommand* c = getBattleCommand(controller);
    // No tag: the settle test at the movie's end takes the ordinary rule over every position.
    c->head.tag = -1;
    c->head.positionMask = -1;
    c->slot = -1;
    c->fieldsEnd = -1;
    movieController = actionHandleOf(controller);
    return controller;
}

void resetUnitsOfMask(uint32_t mask)
{
    for (int p = 0; p < BATTLE_POSITIONS; ++p)
        if (mask & (1u << p))
            resetUnitActsIfIdle(p);
}

// The grammar's end of the command whose fields start at cursor; -1 when
// the grammar does not know its layout.
int fieldsEndOf(int tag, int cursor)
{
    CommandFields fields;
    collectCommandPositions(movieText, MovieSize, tag, cursor, &fields);
    return fields.known ? fields.endCursor : -1;
}

// The count tells endBattleCommand how many tags the Action still has to play. The joined mask
// keeps the units of all of them occupied until the last one is done.
void mergeInto(Action* previous, uint32_t mask)
{
    BattleCommand* p = getBattleCommand(previous);
    if (p == nullptr)
        return;
    p->mergedCount += 1;
    p->head.positionMask |= (int)mask;
}

} // namespace

int readMovieTag(char tag[4])
{
    return readBattleTag(movieText, MovieSize, &mainCursor, tag);
}

int scanTag(char tag[4])
{
    return readBattleTag(movieText, MovieSize, &scanCursor, tag);
}

int scanNumber(void)
{
    return readBattleNumber(movieText, MovieSize, &scanCursor);
}

void scanText(char* buffer, int length)
{
    readBattleText(movieText, MovieSize, &scanCursor, buffer, length);
}

Action* createBattleMovieController(void)
{
    // One controller at a time: a battle entered without the last one's
    // actions cleared would otherwise run two start passes a frame.
    KillAction(actionFromHandle(movieController));
    for (int s = 0; s < COMMAND_SLOTS; ++s)
        commandSlots[s] = ACTION_HANDLE_NONE;
    activeMask = 0;
    pendingDelayCount = 0;
    endRequest = 0;
    sequencerBusy = 0;
    movieEnded = 0;
    resetStalledWaits();
    memset(involvementCounts, 0, sizeof involvementCounts);
    // No movie of an earlier battle is flushed at this one's end.
    movieText[0] = '\0';
    mainCursor = 0;
    scanCursor = 0;
    return makeControllerTask();
}

void stopBattleMovie(void)
{
    // With no slot active the controller passes its busy test on its next run and so reaches the
    // end request. The command Actions are not killed here.
    activeMask = 0;
    endRequest = 1;
}

void runBattleMovie(void)
{
    // The controller is made with the battle; when memory ran out then, it is tried again.
    if (actionFromHandle(movieController) == nullptr)
        makeControllerTask();
}

// Looks at the next command without moving mainCursor. Gives 0 when a position it needs is taken,
// so it has to wait, and otherwise 1. The end of the text and an unknown tag also give 1, with an
// empty mask, and are left for the caller to tell apart.
int readNextBattleCommand(int chainPosition, int* mainPosition, uint32_t* mask, int* stagger)
{
    *mainPosition = COMMAND_MAIN_NONE;
    *mask = 0;
    *stagger = 0;
    scanKnown = 0;
    scanCursor = mainCursor;
    char tag[4];
    if (scanTag(tag) != 0)
        return 1;
    int index = findBattleTag(tag);
    if (index < 0)
        return 1;
    CommandFields fields;
    collectCommandPositions(movieText, MovieSize, index, scanCursor, &fields);
    for (int j = 0; j < BATTLE_POSITIONS; ++j) {
        if (fields.counts[j] == 0)
            continue;
        // The actor of the command before may be shared, other positions may not. After a command
        // of actor 3 on target 12, one of actor 3 on target 14 is accepted, while one on target 12
        // again has to wait.
        if ((chainPosition == fields.mainPosition && j == chainPosition) || involvementCounts[j] == 0)
            involvementCounts[j] = fields.counts[j];
        else
            return 0;
    }
    for (int j = 0; j < BATTLE_POSITIONS; ++j)
        if (fields.counts[j] != 0)
            *mask |= 1u << j;
    *mainPosition = fields.mainPosition;
    *stagger = fields.stagger;
    scanKnown = fields.known;
    scanCursor = fields.endCursor;
    return 1;
}

// Needs readNextBattleCommand and then readMovieTag to have run for this command: mainCursor must
// stand on its first field, and scanCursor and scanKnown must describe its end. The caller marks
// the slot active and sets mergedCount.
Action* createBattleCommand(int tag, int slot, uint32_t mask, int pendingCount)
{
    if (slot < 0 || slot >= COMMAND_SLOTS)
        return nullptr;
    Action* command = GetAction(1, (int)sizeof(BattleCommand));
    if (command == nullptr)
        return nullptr;
    command->callback = battleCommandProc;
    command->flags |= ACT_FLAG_HIDDEN;
    command->graphic = 0;
    command->act = tag;
    BattleCommand* c = getBattleCommand(command);
    c->head.tag = tag;
    c->head.positionMask = (int)mask;
    c->phase = 0;
    c->slot = slot;
    c->parseCursor = mainCursor;
    c->tagCursor = mainCursor;
    c->fieldsEnd = scanKnown ? scanCursor : -1;
    // With two staggered commands before it, the command waits twice COMMAND_START_DELAY; with
    // none it starts at once.
    c->startDelay = COMMAND_START_DELAY * pendingCount;
    commandSlots[slot] = actionHandleOf(command);
    return command;
}

// Called when a command's handler is through. With merged tags left, the Action is set up for the
// next one and keeps its slot; otherwise the slot and the Action are given up.
void endBattleCommand(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    c->mergedCount -= 1;
    uint32_t mask = (uint32_t)c->head.positionMask;
    if (c->mergedCount > 0) {
        // The next merged tag: behind this one's fields by the grammar, or
        // where its handler stopped reading when the layout is not known.
        int at = c->fieldsEnd >= 0 ? c->fieldsEnd : c->parseCursor;
        char tag[4];
        int index = -1;
        // A run of letters that is no tag of the table is passed over to the
        // next known tag.
        while (readBattleTag(movieText, MovieSize, &at, tag) == 0) {
            index = findBattleTag(tag);
            if (index >= 0)
                break;
        }
        if (index >= 0) {
            c->head.tag = index;
            command->act = index;
            c->parseCursor = at;
            c->tagCursor = at;
            c->fieldsEnd = fieldsEndOf(index, at);
            // The next tag starts from its first phase and without a start delay, as the stagger
            // was already waited for by the first.
            c->phase = 0;
            c->startDelay = 0;
            resetUnitsOfMask(mask);
            sequencerBusy = 0;
            return;
        }
        // The text ended before the merged tags it was counted with: nothing more to play.
        c->mergedCount = 0;
    }
    if (c->slot >= 0 && c->slot < COMMAND_SLOTS) {
        activeMask &= ~(1u << c->slot);
        // The handle is cleared only if it still names this command, so a slot that holds another
        // one is left alone.
        if (actionFromHandle(commandSlots[c->slot]) == command)
            commandSlots[c->slot] = ACTION_HANDLE_NONE;
    }
    resetUnitsOfMask(mask);
    sequencerBusy = 0;
    KillAction(command);
}

int battleMovieProc(Action* controller)
{
    (void)controller;
    if (!((GameMode == GAME_MODE_BATTLE && ScreenStep >= BATTLE_STEP_MOVIE) || endRequest == 1))
        return 0;
    releaseStalledWaits();
    // With every slot free a pass runs even if the busy flag is still set, so the movie goes on
    // when no command is left to clear it.
    if (activeMask == 0)
        pendingDelayCount = 0;
    else if (sequencerBusy)
        return 0;
    sequencerBusy = 1;
    if (endRequest == 1) {
        ScreenStep = BATTLE_STEP_END_NOW;
        return 0;
    }
    if (movieEnded == 1) {
        // The text is used up but commands still play. The busy flag stays set, so the controller
        // looks again when one of them ends.
        if (activeMask != 0)
            return 0;
        if (areUnitsSettled(controller, 0)) {
            movieEnded = 0;
            sequencerBusy = 0;
            pendingDelayCount = 0;
            BattleCurrentTurn += 1;
            ScreenStep = BATTLE_STEP_WAIT_STATUS;
        }
        return 0;
    }
    // The start pass.
    int freeSlot = firstFreeSlot(0);
    // Counts which positions the running commands hold, so the look-ahead below can refuse a
    // command whose units are still busy.
    memset(involvementCounts, 0, sizeof involvementCounts);
    for (int s = 0; s < COMMAND_SLOTS; ++s) {
        if (!(activeMask & (1u << s)))
            continue;
        BattleCommand* c = getBattleCommand(actionFromHandle(commandSlots[s]));
        if (c == nullptr)
            continue;
        for (int p = 0; p < BATTLE_POSITIONS; ++p)
            if (c->head.positionMask & (1 << p))
                involvementCounts[p] += 1;
    }
    int chainPosition = -1;
    Action* previous = nullptr;
    // Starts as many commands as fit together. Full slots, a taken position, the end of the text
    // or a failed allocation end the pass; the rest waits for a later one.
    while (freeSlot < COMMAND_SLOTS) {
        int mainPosition;
        uint32_t mask;
        int stagger;
        if (!readNextBattleCommand(chainPosition, &mainPosition, &mask, &stagger))
            break;
        int tagCursor = mainCursor;
        char tag[4];
        if (readMovieTag(tag) != 0) {
            movieEnded = 1;
            break;
        }
        // A command without a main position has no actor to share.
        if (previous != nullptr && chainPosition == mainPosition && mainPosition != COMMAND_MAIN_NONE) {
            mergeInto(previous, mask);
            mainCursor = scanCursor;
        } else {
            // Both tags join whatever command came before in this pass, even with another actor.
            // As the first of a pass they take a slot of their own. An unknown tag is passed over
            // and must not delay the others.
            int index = findBattleTag(tag);
            if (index < 0) {
                stagger = 0;
            } else if ((index == BATTLE_TAG_CHT || index == BATTLE_TAG_BST) && previous != nullptr) {
                mergeInto(previous, mask);
                mainCursor = scanCursor;
                chainPosition = mainPosition;
            } else {
                Action* command = createBattleCommand(index, freeSlot, mask, pendingDelayCount);
                if (command == nullptr) {
                    // Nothing starts: the command is read again on a later pass.
                    mainCursor = tagCursor;
                    break;
                }
                activeMask |= 1u << freeSlot;
                freeSlot = firstFreeSlot(freeSlot + 1);
                getBattleCommand(command)->mergedCount = 1;
                mainCursor = scanCursor;
                chainPosition = mainPosition;
                previous = command;
            }
        }
        // Added after the command was made, so its own delay is unchanged and those started later
        // wait longer.
        if (stagger == 1)
            pendingDelayCount += 1;
    }
    return 0;
}

// Goes through the commands that no pass has taken yet, from mainCursor to the end of the text, so
// that their chat and penalties still count though they are never shown. With an empty text the
// first read fails and nothing happens.
void flushBattleEnd(void)
{
    char tag[4];
    while (readMovieTag(tag) == 0) {
        int index = findBattleTag(tag);
        if (index == BATTLE_TAG_CHT) {
            writeUnplayedChat(&mainCursor);
        } else if (index == BATTLE_TAG_BST) {
            applyUnplayedPenalty(&mainCursor);
        } else if (index >= 0) {
            // Passed over by its grammar; a layout the grammar does not know
            // falls back to the tag scan from its first field.
            int end = fieldsEndOf(index, mainCursor);
            if (end >= 0)
                mainCursor = end;
        }
    }
}

// Reads two target records in a row: the first gives the position and two graphics, the second the
// third graphic. Gives 1 when a record is missing; if that is the second, the first three results
// are already written and graphic3 is untouched.
int takeExtraTargets(Action* unit, int* target, int* graphic1, int* graphic2, int* graphic3)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return 1;
    nextTarget(unit);
    int i = u->targetIndex;
    if (i < 0 || i >= MAX_TARGET_RECORDS)
        return 1;
    *target = u->targets[i].position;
    *graphic1 = u->targets[i].value;
    *graphic2 = u->targets[i].value2;
    nextTarget(unit);
    i = u->targetIndex;
    if (i < 0 || i >= MAX_TARGET_RECORDS)
        return 1;
    *graphic3 = u->targets[i].value;
    // Moves past the second record as well, so the caller goes on with the target behind both.
    return nextTarget(unit);
}
