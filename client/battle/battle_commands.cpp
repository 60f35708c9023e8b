/*
 * Runs the player's battle command input as a state machine: updateCommandInput is called per
 * frame and CommandInput.inputStep picks the step. Steps 0 to 2 begin, take and finish a character
 * command; steps 3 to 5 do so for the pet, with the ridden unit going from 0 straight to 4. Steps
 * 2 and 5 wait until the bar is gone. Window callbacks such as battleSkillChosen write the same
 * CommandInput between steps: a choice either sends its text and moves inputStep itself, or leaves
 * target marks for a later click. startCommandInput must open the turn; toCommandsSent ends it.
 */
#include "battle/battle_commands.h"

#include "base/action.h"
#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_pet.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "battle/target_marks.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "model/target_fields.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "sound/sound_effects.h"

#include <cstdio>
#include <cstring>

// Zero is a valid technique and pet index, so the two remembered values need -1 for "none"; plain
// zero initialisation would offer technique 0 on the first turn.
static CommandInputState startState(void)
{
    CommandInputState s{};
    s.rememberedPetTechnique = -1;
    s.rememberedPetIndex = -1;
    return s;
}
CommandInputState CommandInput = startState();
CommandWindowHooksData CommandWindowHooks;

enum {
    SOUND_CLICK = 51,
    SOUND_OPENS = 56,
    SOUND_DONE = 57,
    SCREEN_CENTRE_X = 320,
    CURSOR_TARGET = 2,
    // The longest text built here is "S|%X|%X|%X": with three eight-digit numbers it takes 28
    // characters and the terminator, 29 bytes in all.
    COMMAND_TEXT_SIZE = 64,
};

static int turnFlags(void)
{
    return BattleStateValues[BATTLE_TURN_FLAGS];
}

static void play(int sound)
{
    playSe(sound, SCREEN_CENTRE_X);
}

void sendBattleCommand(const char* text)
{
    sendB(Connection.socket, text);
}

int watchingBattleNow(void)
{
    return OwnBattlePosition >= BATTLE_WATCHING_POSITION;
}

// Null before a position is known (negative) and while watching, because a watcher's position does
// not name a unit of their own.
static Action* ownUnit(void)
{
    if (OwnBattlePosition < 0 || watchingBattleNow())
        return nullptr;
    return getActiveUnit(OwnBattlePosition);
}

int ownUnitCarriesRider(void)
{
    BattleUnit* u = getBattleUnit(ownUnit());
    return u != nullptr && actionFromHandle(u->rider) != nullptr;
}

int commandBarState(void)
{
    return CommandWindowHooks.commandBarState ? CommandWindowHooks.commandBarState() : BAR_GONE;
}

static void openBar(int mode)
{
    if (CommandWindowHooks.openCommandBar)
        CommandWindowHooks.openCommandBar(mode, COMMAND_BAR_X, COMMAND_BAR_Y);
}

static void openAnimated(int id, void** holder)
{
    if (CommandWindowHooks.openWindowAnimated)
        CommandWindowHooks.openWindowAnimated(id, holder);
}

// The holder is emptied even when no hook is set, so a later close cannot pass on a zoom that was
// already given up.
static void killOpening(void** holder)
{
    if (*holder != nullptr && CommandWindowHooks.killWindowZoom)
        CommandWindowHooks.killWindowZoom(holder);
    *holder = nullptr;
}

static void closeIfOpen(int id)
{
    if (CommandWindowHooks.isWindowOpen && CommandWindowHooks.requestWindowClose &&
        CommandWindowHooks.isWindowOpen(id))
        CommandWindowHooks.requestWindowClose(id);
}

// Closes windows that are already open and also stops those still zooming in, which isWindowOpen
// alone might not report. Leaves the command bar as it is, so clearCommandFlags can switch
// commands without sliding it out.
static void closeCommandSubWindows(void)
{
    closeIfOpen(COMMAND_SKILL_WINDOW);
    closeIfOpen(COMMAND_ITEM_WINDOW);
    closeIfOpen(COMMAND_PET_WINDOW);
    killOpening(&CommandInput.skillListOpening);
    killOpening(&CommandInput.itemWindowOpening);
    killOpening(&CommandInput.petWindowOpening);
}

void closeCommandWindows(void)
{
    if (CommandWindowHooks.slideCommandBarOut)
        CommandWindowHooks.slideCommandBarOut();
    closeCommandSubWindows();
}

void clearCommandFlags(void)
{
    memset(CommandInput.commandChosen, 0, sizeof CommandInput.commandChosen);
    closeCommandSubWindows();
}

void resetLastBattleCommand(void)
{
    CommandInput.rememberedFirstKind = COMMAND_KIND_ATTACK;
    CommandInput.rememberedSecondKind = COMMAND_KIND_ATTACK;
    CommandInput.rememberedPetIndex = -1;
    CommandInput.rememberedPetTechnique = -1;
}

// Resets the counters for a new turn but keeps the remembered kinds, which beginCharacterCommand
// offers again. Both counts must be 0 here: playerCommandCount decides whether a command is the
// first or the second.
void startCommandInput(void)
{
    CommandInputState& c = CommandInput;
    c.inputActive = 1;
    c.inputDeadline = platTickCount() + COMMAND_TIME_LIMIT_MS;
    c.lastShownSecond = 0;
    c.inputStep = 0;
    c.playerCommandCount = 0;
    c.petCommandCount = 0;
    clearCommandedMarks();
    markCommandedUnits();
    c.secondActionRestricted = 0;
    // A technique number is a slot of one particular pet, so it is dropped when another pet is now
    // in battle.
    if (findBattlePet() != c.rememberedPetIndex)
        c.rememberedPetTechnique = -1;
}

// ------------------------------------------------------------ pet techniques

// The technique record of a pet; null for an index outside the tables (a
// server value read unchecked would reach before or past them).
static const PetTechniqueRecord* petTechnique(int pet, int technique)
{
    if (pet < 0 || pet >= MAX_PETS || technique < 0 || technique >= MAX_PET_TECHNIQUES)
        return nullptr;
    const PetTechniqueRecord* t = &PetRecord[pet].techniques[technique];
    // An unused slot gives null just like a bad index, so callers have a single case to test.
    return t->used ? t : nullptr;
}

// Last turn's technique again: usable this turn, affordable by the unit at
// fpPosition and needing a target, which is then marked.
static int offerRememberedTechnique(int pet, int actor, int fpPosition)
{
    const CommandInputState& c = CommandInput;
    if (c.rememberedPetTechnique < 0 || c.commandKind != COMMAND_KIND_ATTACK)
        return 0;
    // The mask keeps the shift below 32, where it would otherwise be undefined. The second test
    // then rejects numbers the mask folded down: 33 would read bit 1, but is refused here.
    if (!((uint32_t)BattleStateValues[BATTLE_USABLE_PET_TECHNIQUES] >> (c.rememberedPetTechnique & 31) & 1) ||
        c.rememberedPetTechnique >= 32)
        return 0;
    const PetTechniqueRecord* t = petTechnique(pet, c.rememberedPetTechnique);
    Action* unit = getActiveUnit(fpPosition);
    // A cost equal to the unit's fp is still affordable: cost 10 with fp 10 passes, with fp 9 it
    // does not.
    if (t == nullptr || unit == nullptr || petTechniqueFpCost(t) > unit->fp)
        return 0;
    // A result of 0 means no target was marked; the caller then opens the list instead of waiting
    // for a click.
    return setTargetMarks(actor, petTechniqueTargetFlags(t));
}

static void openTechniqueList(int unitList)
{
    if (unitList) {
        if (CommandWindowHooks.openUnitTechniqueList)
            CommandWindowHooks.openUnitTechniqueList(unitTechniqueChosen);
    } else if (CommandWindowHooks.openPetTechniqueList) {
        CommandWindowHooks.openPetTechniqueList(petTechniqueChosen);
    }
}

// Either goes straight to target picking with last turn's technique (step 2) or forgets it and
// opens the list (step 1). The actor is the position the marks are set for, fpPosition the one
// that pays.
static void beginTechniqueChoice(int pet, int actor, int fpPosition, int unitList)
{
    CommandInputState& c = CommandInput;
    if (offerRememberedTechnique(pet, actor, fpPosition)) {
        c.petTechniqueStep = 2;
        return;
    }
    c.petTechniqueStep = 1;
    c.rememberedPetTechnique = -1;
    openTechniqueList(unitList);
}

// Shared end of both technique lists. A negative choice sends "W|FF" and finishes the pet command.
// Otherwise the technique is remembered and its targets are marked; if it needs no pick, the
// command is sent at once, e.g. technique 3 of pet 1 as "W|3|1".
static void techniqueChosen(int technique, int pet, int actor, int unitList)
{
    CommandInputState& c = CommandInput;
    char text[COMMAND_TEXT_SIZE];
    int remembered = unitList ? pet : findBattlePet();
    if (technique < 0) {
        c.petTechniqueStep = 0;
        play(SOUND_DONE);
        if (!watchingBattleNow())
            sendBattleCommand("W|FF");
        clearTargetMarks();
        // Step 5 is entered directly and the count raised here, because stepPetCommand, which
        // normally does both, no longer runs for this command.
        c.inputStep = 5;
        c.petCommandCount++;
        c.rememberedPetIndex = remembered;
        closeCommandWindows();
        return;
    }
    c.rememberedPetTechnique = technique;
    const PetTechniqueRecord* t = petTechnique(pet, technique);
    // An unknown technique gets flags 0 rather than a read through null.
    int flags = t != nullptr ? petTechniqueTargetFlags(t) : 0;
    if (setTargetMarks(actor, flags) == 0) {
        snprintf(text, sizeof text, "W|%X|%X", (unsigned)technique, (unsigned)pet);
        sendBattleCommand(text);
        clearTargetMarks();
        play(SOUND_DONE);
        c.inputStep = 5;
        c.petCommandCount++;
        c.rememberedPetIndex = remembered;
        closeCommandWindows();
    }
    play(SOUND_CLICK);
    c.petTechniqueStep = 2;
}

void petTechniqueChosen(int chosen)
{
    techniqueChosen(chosen, findBattlePet(), getPartnerPosition(OwnBattlePosition), 0);
}

// Sets the kind to attack, as offerRememberedTechnique offers a technique again only under that
// kind.
void unitTechniqueChosen(int chosen)
{
    CommandInput.commandKind = COMMAND_KIND_ATTACK;
    techniqueChosen(chosen, BattleStateValues[BATTLE_CONTROLLED_PET], OwnBattlePosition, 1);
}

// With targets to pick, stores the choice and returns; stepCharacterCommand builds the "S" text
// from chosenSkill and chosenTechnique on the click. Without any, the own position is sent as the
// target: skill 2, technique 10 at position 5 gives "S|2|A|5".
void battleSkillChosen(int skill, int technique)
{
    CommandInputState& c = CommandInput;
    c.chosenSkill = skill;
    c.chosenTechnique = technique;
    int flags = skillTechniqueTargetFlags(skill, technique);
    if (setTargetMarks(OwnBattlePosition, flags)) {
        c.skillTargetPending = 1;
        return;
    }
    char text[COMMAND_TEXT_SIZE];
    snprintf(text, sizeof text, "S|%X|%X|%X", (unsigned)skill, (unsigned)technique, (unsigned)OwnBattlePosition);
    sendBattleCommand(text);
    clearTargetMarks();
    play(SOUND_DONE);
    // Moves on without setting commandSent, so stepCharacterCommand does not count the same
    // command a second time.
    c.inputStep = 2;
    c.playerCommandCount++;
    play(SOUND_CLICK);
    closeCommandWindows();
}

// ------------------------------------------------------------ the steps

static int leftPressed(void)
{
    return (MouseState.events & MOUSE_LEFT_DOWN) != 0;
}

static int rightPressed(void)
{
    return (MouseState.events & MOUSE_RIGHT_DOWN) != 0;
}

static void toCommandsSent(void)
{
    ScreenStep = BATTLE_STEP_WAIT_MOVIE;
}

// The ridden own unit's turn: the player commands the techniques of the
// pet it carries.
static void beginRiddenCommand(void)
{
    CommandInputState& c = CommandInput;
    int flags = turnFlags();
    if (flags & TURN_SKIP_PET) {
        sendBattleCommand("N");
        c.playerCommandCount++;
        if (flags & TURN_RIDDEN_SKIP_BOTH) {
            sendBattleCommand("N");
            c.playerCommandCount++;
            toCommandsSent();
        } else {
            // inputStep stays 0, so with the skip flag cleared the next frame comes back here and
            // lets the player enter the second command.
            BattleStateValues[BATTLE_TURN_FLAGS] &= ~TURN_SKIP_PET;
            c.spiritUsedThisTurn = 0;
        }
        closeCommandWindows();
        c.commandSent = 0;
        return;
    }
    beginTechniqueChoice(BattleStateValues[BATTLE_CONTROLLED_PET], OwnBattlePosition, OwnBattlePosition, 1);
    clearCommandFlags();
    // The kind may be outside the array, so it is checked before it is used as an index.
    if (c.commandKind >= 0 && c.commandKind < COMMAND_KINDS)
        c.commandChosen[c.commandKind] = 1;
    // Marks set by beginTechniqueChoice belong to kind 0 and must survive; under another kind any
    // marks are left over from before.
    if (c.commandKind > 0)
        clearTargetMarks();
    c.inputStep = 4;
    openBar(BAR_MODE_RIDDEN);
    play(SOUND_OPENS);
    c.commandSent = 0;
}

// Sends "N" in place of the character's command. With a pet to command, input goes on to step 3.
// With a single command and no pet, a second "N" closes the turn. Otherwise the skip flag is
// cleared and inputStep stays 0, so the second command is entered normally. A watcher takes the
// same path but sends nothing.
static void skipOwnCommand(void)
{
    CommandInputState& c = CommandInput;
    int flags = turnFlags();
    if (!watchingBattleNow())
        sendBattleCommand("N");
    c.playerCommandCount++;
    if (flags & TURN_PET_COMMAND) {
        c.inputStep = 3;
    } else if (flags & TURN_SINGLE_COMMAND) {
        if (!watchingBattleNow())
            sendBattleCommand("N");
        c.playerCommandCount++;
        toCommandsSent();
    } else {
        BattleStateValues[BATTLE_TURN_FLAGS] &= ~TURN_SKIP_OWN;
        c.spiritUsedThisTurn = 0;
    }
    closeCommandWindows();
    c.commandSent = 0;
}

static void beginCharacterCommand(void)
{
    CommandInputState& c = CommandInput;
    int flags = turnFlags();
    int first = c.playerCommandCount == 0;
    // The second of two commands keeps the flag, so a spirit used as the first command still
    // counts during the second.
    if (first || (flags & TURN_SINGLE_COMMAND))
        c.spiritUsedThisTurn = 0;
    c.commandKind = first ? c.rememberedFirstKind : c.rememberedSecondKind;
    // The kind indexes commandChosen below, so a value out of range falls back to attack.
    if (c.commandKind < 0 || c.commandKind >= COMMAND_KINDS)
        c.commandKind = COMMAND_KIND_ATTACK;
    clearCommandFlags();
    c.commandChosen[c.commandKind] = 1;
    // Old marks go before the attack marks are set; the other order would wipe the new ones.
    clearTargetMarks();
    if (c.commandKind == COMMAND_KIND_ATTACK) {
        setTargetMarks(OwnBattlePosition, TARGET_FLAGS_ATTACK);
    } else if (c.commandKind == COMMAND_KIND_SKILL) {
        if (CommandWindowHooks.openSkillWindowForBattle)
            CommandWindowHooks.openSkillWindowForBattle(battleSkillChosen);
    } else if (c.commandKind == COMMAND_KIND_ITEM) {
        openAnimated(COMMAND_ITEM_WINDOW, &c.itemWindowOpening);
    } else if (c.commandKind == COMMAND_KIND_PET) {
        openAnimated(COMMAND_PET_WINDOW, &c.petWindowOpening);
    }
    c.inputStep = 1;
    openBar((flags & TURN_SINGLE_COMMAND) ? BAR_MODE_ONLY : first ? BAR_MODE_FIRST : BAR_MODE_SECOND);
    play(SOUND_OPENS);
    c.commandSent = 0;
}

static void stepBegin(void)
{
    if (ownUnitCarriesRider())
        beginRiddenCommand();
    else if (turnFlags() & TURN_SKIP_OWN)
        skipOwnCommand();
    else
        beginCharacterCommand();
}

// Handles the click on a target for attack, skill and item, and finishes the command once
// commandSent is 1, whoever set it. Its count and step change happen in that one place.
static void stepCharacterCommand(void)
{
    CommandInputState& c = CommandInput;
    if (c.commandChosen[COMMAND_KIND_ATTACK] && rightPressed()) {
        c.commandChosen[COMMAND_KIND_ATTACK] = 0;
        clearTargetMarks();
        play(SOUND_DONE);
    }
    // A frame that starts unarmed ignores clicks and arms the pick at its end, so the pick opens
    // one frame later.
    if (c.targetPickArmed) {
        int code = findTargetUnderCursor();
        if (code >= 0 && leftPressed()) {
            char text[COMMAND_TEXT_SIZE];
            text[0] = '\0';
            if (c.commandKind == COMMAND_KIND_ATTACK)
                snprintf(text, sizeof text, "H|%X", (unsigned)code);
            else if (c.commandKind == COMMAND_KIND_SKILL)
                snprintf(text, sizeof text, "S|%X|%X|%X", (unsigned)c.chosenSkill, (unsigned)c.chosenTechnique,
                         (unsigned)code);
            else if (c.commandKind == COMMAND_KIND_ITEM)
                snprintf(text, sizeof text, "I|%X|%X", (unsigned)c.chosenItemSlot, (unsigned)code);
            // For kinds that take no target here the text stays empty, and the click sends
            // nothing.
            if (text[0] != '\0') {
                sendBattleCommand(text);
                clearTargetMarks();
                c.commandSent = 1;
                play(SOUND_DONE);
            }
        }
    }
    if (c.commandSent == 1) {
        c.inputStep = 2;
        c.playerCommandCount++;
        clearTargetMarks();
        closeCommandWindows();
    }
    c.targetPickArmed = 1;
}

// Changing position is not offered again next turn; attack takes its place.
static int rememberedAs(int kind)
{
    return kind == COMMAND_KIND_POSITION ? COMMAND_KIND_ATTACK : kind;
}

// Decides what follows a character command once the bar is gone. After two commands the turn's
// input ends; with a single command the pet step comes next; otherwise step 0 runs again for the
// second command.
static void stepAfterCharacterCommand(void)
{
    CommandInputState& c = CommandInput;
    if (commandBarState() != BAR_GONE)
        return;
    // Must be 0 before step 4 starts, or stepPetCommand would finish the pet's command without a
    // choice.
    c.commandSent = 0;
    if (c.commandKind == COMMAND_KIND_SPIRIT)
        c.spiritUsedThisTurn = 1;
    if (c.playerCommandCount >= 2) {
        c.rememberedSecondKind = rememberedAs(c.commandKind);
        toCommandsSent();
        return;
    }
    if (turnFlags() & TURN_SINGLE_COMMAND) {
        c.rememberedFirstKind = rememberedAs(c.commandKind);
        c.inputStep = 3;
        return;
    }
    c.inputStep = 0;
    c.rememberedFirstKind = c.commandKind;
    if (c.commandKind == COMMAND_KIND_POSITION) {
        c.secondActionRestricted = 1;
        c.rememberedFirstKind = COMMAND_KIND_ATTACK;
        // The first command also sets what the second one offers. After an item (kind 3), the
        // first kind is remembered as 3 and the second starts as attack, with
        // secondActionRestricted set.
        c.rememberedSecondKind = COMMAND_KIND_ATTACK;
    } else if (c.commandKind >= COMMAND_KIND_SKILL && c.commandKind <= COMMAND_KIND_ITEM_WINDOW) {
        c.secondActionRestricted = 1;
        c.rememberedSecondKind = COMMAND_KIND_ATTACK;
    }
}

// Ends the input when there is no pet to command, sends "W|FF" when its turn is skipped, and
// otherwise starts the technique choice. The partner position is both the actor for the marks and
// the unit whose fp is checked.
static void stepBeginPetCommand(void)
{
    CommandInputState& c = CommandInput;
    int flags = turnFlags();
    if (!(flags & TURN_PET_COMMAND)) {
        toCommandsSent();
        return;
    }
    if (flags & TURN_SKIP_PET) {
        if (!watchingBattleNow())
            sendBattleCommand("W|FF");
        c.petCommandCount++;
        toCommandsSent();
        return;
    }
    int partner = getPartnerPosition(OwnBattlePosition);
    beginTechniqueChoice(battlePetIndex, partner, partner, 0);
    c.inputStep = 4;
    openBar(BAR_MODE_PET);
    play(SOUND_OPENS);
}

// Follows petTechniqueStep: 2 becomes 3 on the next frame, and only 3 accepts a target. The click
// that chose a technique is therefore not taken as its target in the same frame.
static void stepPetCommand(void)
{
    CommandInputState& c = CommandInput;
    if (c.petTechniqueStep == 3) {
        int code = findTargetUnderCursor();
        if (code >= 0 && leftPressed()) {
            char text[COMMAND_TEXT_SIZE];
            snprintf(text, sizeof text, "W|%X|%X", (unsigned)c.rememberedPetTechnique, (unsigned)code);
            sendBattleCommand(text);
            clearTargetMarks();
            c.commandSent = 1;
            play(SOUND_DONE);
        }
    } else if (c.petTechniqueStep == 2) {
        c.petTechniqueStep = 3;
    }
    // A right click reopens a closed list, or gives up the chosen technique and goes back to the
    // list. With the list open (1) it does nothing here, and once the command is sent it comes too
    // late.
    if (rightPressed() && c.commandSent == 0) {
        int unitList = BattleStateValues[BATTLE_CONTROLLED_PET] >= 0;
        if (c.petTechniqueStep == 0) {
            c.petTechniqueStep = 1;
            openTechniqueList(unitList);
        } else if (c.petTechniqueStep >= 2) {
            clearTargetMarks();
            c.petTechniqueStep = 1;
            c.rememberedPetTechnique = -1;
            openTechniqueList(unitList);
        }
    }
    if (c.commandSent == 1) {
        c.inputStep = 5;
        c.petCommandCount++;
        c.rememberedPetIndex = findBattlePet();
        closeCommandWindows();
    }
}

static void stepAfterPetCommand(void)
{
    CommandInputState& c = CommandInput;
    if (commandBarState() != BAR_GONE)
        return;
    // The ridden unit gives two commands, both counted in petCommandCount, so the first sends
    // input back to step 0.
    if (ownUnitCarriesRider() && c.petCommandCount < 2) {
        c.commandSent = 0;
        c.inputStep = 0;
        return;
    }
    toCommandsSent();
}

void updateCommandInput(void)
{
    if (markedUnitUnderCursor() >= 0)
        requestCursor(CURSOR_TARGET, 0);
    switch (CommandInput.inputStep) {
    case 0:
        stepBegin();
        break;
    case 1:
        stepCharacterCommand();
        break;
    case 2:
        stepAfterCharacterCommand();
        break;
    case 3:
        stepBeginPetCommand();
        break;
    case 4:
        stepPetCommand();
        break;
    case 5:
        stepAfterPetCommand();
        break;
    default:
        break;
    }
    // The flags are read again after the step, because the skip steps may have cleared one. Only
    // with all three set is there nothing to wait for, and the time limit is left alone.
    int all = TURN_SKIP_OWN | TURN_SKIP_PET | TURN_SINGLE_COMMAND;
    if ((turnFlags() & all) != all)
        checkCommandTimeout();
}
