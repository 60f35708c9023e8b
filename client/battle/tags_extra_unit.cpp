#include "battle/tags_extra_unit.h"

#include "base/game_math.h"
#include "battle/battle_movie.h"
#include "battle/battle_reader.h"
#include "battle/battle_units.h"
#include "battle/command_tags.h"
#include "battle/effect_screen.h"
#include "battle/unit_fill.h"
#include "gfx/animation.h"
#include "gfx/palette.h"

#include <cstdint>
#include <initializer_list>

namespace {

enum {
    ENTRY_GROWS = 0,        // kinds above 2: the unit grows in place
    ENTRY_FADES_IN = 1,
    ENTRY_WALKS_IN = 2,
    MESSAGE_STYLE = 4,
    MESSAGE_FONT = 0,
};

// The side an extra position belongs to: 10-19 for 21, else 0-9.
int sideStart(int p)
{
    return p == 21 ? BATTLE_SIDE_POSITIONS : 0;
}

void pushActs(Action* command, Action* unit, std::initializer_list<int> acts)
{
    for (int act : acts)
        pushAct(command, unit, act);
}

// Kind 0: the extra unit goes, its side fades back in.
void leave(Action* command, int p)
{
    battleParse.actorPos = -1; // no A is read: nothing turns at the end
    Action* x = getActiveUnit(p);
    if (x != nullptr) {
        pushTarget(x, savedPaletteOf(x), 0, EXTRA_UNIT_PALETTE_FRAMES);
        pushActs(command, x, {169, 171, 167, 163, 49});
    }
    int first = sideStart(p);
    for (int q = first; q < first + BATTLE_SIDE_POSITIONS; ++q) {
        Action* u = getActiveUnit(q);
        if (u == nullptr)
            continue;
        pushActs(command, u, {166, 163});
        resumeCurrentAct(u);
    }
    resumeCurrentAct(x);
}

// A new unit at p from the record's fields, standing at p's home point.
Action* createExtraUnit(int p, const NewUnitFields& fields)
{
    Action* old = getActiveUnit(p);
    if (old != nullptr) {
        KillAction(old);
        setActiveUnit(p, nullptr);
    }
    Action* x = createBattleUnit(p);
    BattleUnit* u = getBattleUnit(x);
    if (u == nullptr)
        return nullptr; // no Action to be had (or no such position): the entry plays without it
    setActiveUnit(p, x);
    fillBattleUnit(x, p, fields);
    u->targetIndex = 0;
    u->targetCount = 0;
    u->targets[0].position = TARGET_END_MARK;
    x->act = 0;
    u->act = ACT_IDLE;
    x->flagMask = DRAW_NO_FADE;
    x->flagBits = DRAW_NO_FADE;
    x->gen5 = paletteNo;
    stepBattleAnimation(x, 0);
    return x;
}

// Kinds 1 and above: the extra unit enters in its mode, its side fades out
// while the focus unit turns to it.
void enter(Action* command, int p, int kind)
{
    int mode = ENTRY_GROWS;
    if (kind == 1) {
        mode = ENTRY_WALKS_IN;
    } else if (kind == 2) {
        mode = (drawRandom() & 1) + 1;
        startSparkleRain(EXTRA_UNIT_SPARKLE_FRAMES);
    }
    int a = mapPositionCode(readCommandNumber(command));
    battleParse.actorPos = a;
    int sound = readCommandNumber(command);
    int graphic2 = readCommandNumber(command);
    if (graphic2 == 0)
        graphic2 = -1;
    NewUnitFields fields;
    readNewUnitFields(command, &fields);

    Action* x = createExtraUnit(p, fields);
    BattleUnit* ux = getBattleUnit(x);
    showBattleMessageBox(MESSAGE_STYLE, fields.name, MESSAGE_FONT, EXTRA_UNIT_MESSAGE_FRAMES);
    if (ux != nullptr)
        ux->soundA = sound;
    pushAct(command, x, 78);
    pushTarget2(x, EXTRA_UNIT_ENTRY_PALETTE, 0, EXTRA_UNIT_PALETTE_FRAMES, graphic2);
    pushActs(command, x, {170, 169, 0, 35, 162});
    if (ux != nullptr) {
        if (mode == ENTRY_GROWS) {
            x->scaleX = x->scaleY = 0.0f;
            pushAct(command, x, 52);
        } else if (mode == ENTRY_FADES_IN) {
            x->colourOverride[3] = 0;
            x->flags |= ACT_FLAG_HIDDEN;
            faceFromStart(x);
            pushAct(command, x, 166);
        } else {
            x->posX = (float)ux->startX;
            x->posY = (float)ux->startY;
            x->x = ux->startX;
            x->y = ux->startY;
            ux->pointX = ux->homeX;
            ux->pointY = ux->homeY;
            faceFromStart(x);
            pushActs(command, x, {6, 10});
        }
    }

    // The focus: A, or for an extra position the first unit of its side.
    int first = sideStart(p);
    int f = a;
    if (p == 20 || p == 21) {
        for (int q = first; q < first + BATTLE_SIDE_POSITIONS; ++q) {
            if (getActiveUnit(q) != nullptr) {
                f = q;
                break;
            }
        }
    }
    for (int q = first; q < first + BATTLE_SIDE_POSITIONS; ++q) {
        Action* u = getActiveUnit(q);
        if (u == nullptr)
            continue;
        pushActs(command, u, {35, 162});
        uint32_t colour = (uint32_t)u->drawParams.colour;
        u->colourOverride[0] = (uint8_t)(colour & 0xFF);
        u->colourOverride[1] = (uint8_t)((colour >> 8) & 0xFF);
        u->colourOverride[2] = (uint8_t)((colour >> 16) & 0xFF);
        u->colourOverride[3] = 255;
        if (q == f) {
            pushTarget2(u, p, mode, 0, graphic2);
            pushActs(command, u, {71, 72});
        }
        pushAct(command, u, q == a ? 168 : 167);
        if (q == f)
            pushAct(command, u, 0);
        resumeCurrentAct(u);
    }
    pushTarget2(x, f, 0, 0, 0);
    pushActs(command, x, {24, 71, 72});
    resumeCurrentAct(x);
    battleParse.firstActorPos = battleParse.actorPos;
}

int extraUnitBusy(void)
{
    for (int p : {20, 21}) {
        const BattleUnit* u = getBattleUnit(getActiveUnit(p));
        if (u != nullptr && u->queueActive)
            return 1;
    }
    return 0;
}

} // namespace

int savedPaletteOf(const Action* unit)
{
    // An extra unit keeps the palette number in gen5, which units use for nothing else.
    return unit != nullptr ? unit->gen5 : 0;
}

void handleExtraUnitTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase == 0) {
        int p = mapPositionCode(readCommandNumber(command));
        int kind = readCommandNumber(command);
        if (kind == 0)
            leave(command, p);
        else
            enter(command, p, kind);
        c->phase = 1;
        return;
    }
    if (extraUnitBusy() || !areUnitsSettled(command, 0))
        return;
    Action* a = getActiveUnit(battleParse.actorPos);
    if (a != nullptr)
        faceFromStart(a);
    endBattleCommand(command);
}
