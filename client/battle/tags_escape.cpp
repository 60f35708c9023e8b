// ESC, CLR, SUP, PDN and PLV: units that try to leave the field, leave it,
// show a support graphic, go down or move away.
#include "battle/battle_tags.h"

#include "base/game_math.h"
#include "battle/battle_reader.h"
#include "battle/battle_units.h"
#include "battle/command_tags.h"

namespace {

// The units of a list of position codes (255 or the text's end ends it; a
// position without a unit is passed over), each given its acts by play.
void playPositionList(Action* command, void (*play)(Action* command, Action* unit))
{
    // The end of the text is tested before each read, so a list cut off without its 255 still
    // stops the loop.
    while (!commandTextEnded(command)) {
        int code = readCommandNumber(command);
        if (code == POSITION_CODE_LIST_END)
            break;
        Action* u = getActiveUnit(mapPositionCode(code));
        if (u == nullptr)
            continue;
        play(command, u);
        // Called once play has queued all of the unit's acts and set its fields, so a unit is
        // fully prepared before it is resumed.
        resumeCurrentAct(u);
    }
}

// The graphic and acts 66 and 12 open the escape command as well; here act 49 always closes the
// queue, whoever the unit belongs to.
void playCleared(Action* command, Action* unit)
{
    getBattleUnit(unit)->effectGraphic = 22320;
    pushAct(command, unit, 66);
    pushAct(command, unit, 12);
    pushAct(command, unit, 13);
    pushAct(command, unit, 49);
}

void playSupported(Action* command, Action* unit)
{
    BattleUnit* u = getBattleUnit(unit);
    u->effectGraphic = 22323;
    u->soundA = 206;
    pushAct(command, unit, 66);
    pushAct(command, unit, 78);
    pushAct(command, unit, 55);
    pushAct(command, unit, 62);
}

} // namespace

// Phase 0 reads the unit and its flag and queues the acts in one frame; each later frame only asks
// settleAndEnd whether the units are done. The turn argument is 0, so the unit is not faced back
// at the end.
void handleEscapeTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase != 0) {
        settleAndEnd(command, 0, 0);
        return;
    }
    Action* a = readTagUnit(command, &battleParse.actorPos);
    if (a == nullptr) {
        // The flag behind the position is still unread here. toSettlePhase moves the cursor past
        // it, or it would be read as the next tag.
        toSettlePhase(command);
        return;
    }
    int flags = readCommandNumber(command);
    BattleUnit* u = getBattleUnit(a);
    u->effectGraphic = 22320;
    pushAct(command, a, 66);
    pushAct(command, a, 12);
    // Only flag 1 plays the departure with sound 211. Its last act is 221 for the unit at
    // OwnBattlePosition and 49 for any other; every other flag value gets 48, 35 and 38 without a
    // new sound.
    if (flags == 1) {
        u->soundA = 211;
        pushAct(command, a, 78);
        pushAct(command, a, 50);
        pushAct(command, a, 13);
        pushAct(command, a, battleParse.actorPos == OwnBattlePosition ? 221 : 49);
    } else {
        pushAct(command, a, 48);
        pushAct(command, a, 35);
        pushAct(command, a, 38);
    }
    resumeCurrentAct(a);
    toSettlePhase(command);
}

void handleClearTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase != 0) {
        // The wait-for-down argument is 1 here, unlike in the other handlers of these tags.
        settleAndEnd(command, 1, 0);
        return;
    }
    playPositionList(command, playCleared);
    toSettlePhase(command);
}

void handleSupportTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase != 0) {
        settleAndEnd(command, 0, 0);
        return;
    }
    playPositionList(command, playSupported);
    toSettlePhase(command);
}

void handleDownTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase != 0) {
        settleAndEnd(command, 0, 0);
        return;
    }
    Action* a = readTagUnit(command, &battleParse.actorPos);
    if (a != nullptr) {
        getBattleUnit(a)->soundA = 205;
        pushAct(command, a, 78);
        pushAct(command, a, 82);
        resumeCurrentAct(a);
    }
    toSettlePhase(command);
}

void handleLeaveTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase != 0) {
        settleAndEnd(command, 0, 1);
        return;
    }
    int position = -1;
    Action* a = readTagUnit(command, &position);
    // Stored even when no unit stands there, because the settle phase looks up this position to
    // turn the unit.
    battleParse.actorPos = position;
    if (a != nullptr) {
        // The same position always leaves for the same start point.
        seedRandom((uint32_t)position);
        BattleUnit* u = getBattleUnit(a);
        // The two draws are separate, so x may come from one row and y from another: rows 2 and 5
        // give x of row 2 with y of row 5. Both must follow the seeding, x first, to give the same
        // point again.
        u->startX = BattlePositionTable[randomRange(0, BATTLE_FIGHTER_POSITIONS - 1)][0];
        u->startY = BattlePositionTable[randomRange(0, BATTLE_FIGHTER_POSITIONS - 1)][1];
        pushAct(command, a, 12);
        u->effectGraphic = 22324;
        pushAct(command, a, 66);
        u->soundA = 211;
        pushAct(command, a, 78);
        pushAct(command, a, 13);
        pushAct(command, a, 49);
        resumeCurrentAct(a);
    }
    toSettlePhase(command);
}
