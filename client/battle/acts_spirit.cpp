// The spirit form: a unit enters it behind a figure of its element, fading
// out of its own look into the spirit's with the element's four overlays,
// and leaves it fading back in behind the element's leaving figure.
#include "battle/acts_common.h"
#include "battle/battle_acts.h"
#include "battle/battle_status.h"
#include "battle/effect_creators.h"
#include "battle/unit_marks.h"
#include "gfx/display_device.h"
#include "sound/sound_effects.h"

namespace {

enum {
    ACT_FALL_AFTER_SPIRIT = 44,
    ACT_SPIRIT_FORM = 158,
    ACT_SPIRIT_LEAVE = 159,
    SPIRIT_ENTERING = 0x80000,      // record flag: the unit enters the form
    SPIRIT_MOTION = 6,
    SPIRIT_FIGURE_FLAGS = 4,
    ALPHA_MASK_BIT = 8,
    ALPHA_STEP = 7,
    STAGE_START = 0,                // frameCounter: the act's first frame
    STAGE_FIGURE = 1,               // ... the figure plays
};

struct SpiritElement {
    int enterSound;
    int enterFigure[2];             // by facing variant 0 and 1
    int leaveSound;
    int leaveFigure[2];
};

const SpiritElement SpiritElements[4] = {
    {425, {110420, 110421}, 426, {110423, 110424}},
    {427, {110432, 110433}, 428, {110435, 110436}},
    {429, {110444, 110445}, 430, {110447, 110448}},
    {431, {110456, 110457}, 432, {110459, 110460}},
};

uint8_t& alphaOf(Action* a)
{
    return a->colourOverride[3];
}

// Facing variant 1 for directions 3, 4 and 5.
int facingVariant(const Action* a)
{
    return a->dir >= 3 && a->dir <= 5 ? 1 : 0;
}

int blinkOdd(void)
{
    return isDirect3D() ? 0 : ACT_FLAG_ODD_FRAMES;
}

int blinkEven(void)
{
    return isDirect3D() ? 0 : ACT_FLAG_EVEN_FRAMES;
}

Action* spiritFigure(Action* unit, int graphic)
{
    Action* f = spawnUnitOneShot(unit, graphic);
    if (f != nullptr) {
        f->flagMask = SPIRIT_FIGURE_FLAGS;
        f->flagBits = SPIRIT_FIGURE_FLAGS;
    }
    return f;
}

int figurePlaying(ActionHandle h)
{
    Action* f = actionFromHandle(h);
    return f != nullptr && !f->dead;
}

void finishRecord(Action* unit, BattleUnit* u)
{
    u->frameCounter = STAGE_START;
    nextTarget(unit);
    endAct(unit);
    unit->cue = 0;
}

void enter(Action* unit, BattleUnit* u, const TargetRecord* r)
{
    int p = r->position;
    const SpiritElement& e = SpiritElements[p];
    if (u->frameCounter == STAGE_START) {
        playSe(e.enterSound, unit->x);
        unit->colourMask = ALPHA_MASK_BIT;
        alphaOf(unit) = 255;
        unit->flags |= blinkOdd();
        u->spiritFront = actionHandleOf(spiritFigure(unit, e.enterFigure[facingVariant(unit)]));
        u->frameCounter = STAGE_FIGURE;
        unit->act = SPIRIT_MOTION;
        holdStep(unit);
        // Without its figure the form is taken at once.
        if (u->spiritFront != ACTION_HANDLE_NONE)
            return;
    }
    if (figurePlaying(u->spiritFront)) {
        if (unit->animId == r->value2) {
            loopStep(unit);
            return;
        }
        unit->act = SPIRIT_MOTION;
        holdStep(unit);
        if (alphaOf(unit) > ALPHA_STEP) {
            alphaOf(unit) = (uint8_t)(alphaOf(unit) - ALPHA_STEP);
            return;
        }
        u->equipGraphic2 = unit->animId;
        unit->animId = r->value2;
        unit->act = BATTLE_MOTION_STAND;
        unit->flagMask = SPIRIT_FIGURE_FLAGS;
        unit->flagBits = SPIRIT_FIGURE_FLAGS;
        unit->colourMask = 0;
        alphaOf(unit) = 255;
        u->statusFlags |= STATUS_SPIRIT;
        return;
    }
    // The figure has played: the spirit's look with its overlays. A figure
    // shorter than the fade leaves the old graphic unkept: it is kept here,
    // so that leaving the form can return to it.
    if (unit->animId != r->value2)
        u->equipGraphic2 = unit->animId;
    u->spiritElement = (uint8_t)(p + 1);
    u->spiritFront = ACTION_HANDLE_NONE;
    attachSpiritOverlays(unit, p + 1);
    unit->animId = r->value2;
    unit->flags &= ~ACT_FLAG_ODD_FRAMES;
    unit->colourMask = 0;
    alphaOf(unit) = 255;
    u->statusFlags |= STATUS_SPIRIT;
    unit->act = BATTLE_MOTION_STAND;
    loopStep(unit);
    finishRecord(unit, u);
}

// Leaving the form; leave159 is act 159's way (current motion, the old
// graphic back, a figure always, then act 44).
void leave(Action* unit, BattleUnit* u, const TargetRecord* r, int leave159)
{
    if (!leave159)
        unit->act = SPIRIT_MOTION;
    holdStep(unit);
    int element = u->spiritElement;
    int known = element >= 1 && element <= 4;
    if (u->frameCounter == STAGE_START) {
        if (known)
            playSe(SpiritElements[element - 1].leaveSound, unit->x);
        removeSpiritOverlays(u);
        if (leave159)
            unit->animId = u->equipGraphic2;
        else if (r != nullptr)
            unit->animId = r->value2;
        unit->colourMask = ALPHA_MASK_BIT;
        alphaOf(unit) = 0;
        unit->flagMask = 0;
        if (!leave159)
            u->statusFlags &= ~STATUS_SPIRIT;
        unit->flags |= blinkEven();
        u->ridePair = known ? actionHandleOf(spiritFigure(unit, SpiritElements[element - 1].leaveFigure[facingVariant(unit)]))
                            : (ActionHandle)ACTION_HANDLE_NONE;
        u->frameCounter = STAGE_FIGURE;
        return;
    }
    if (alphaOf(unit) + ALPHA_STEP <= 255) {
        alphaOf(unit) = (uint8_t)(alphaOf(unit) + ALPHA_STEP);
        return;
    }
    removeUnitAttachment(&u->ridePair);
    unit->colourMask = 0;
    alphaOf(unit) = 255;
    unit->flags &= ~ACT_FLAG_EVEN_FRAMES;
    u->spiritElement = 0;
    if (leave159) {
        u->statusFlags &= ~STATUS_SPIRIT;
        u->frameCounter = STAGE_START;
        u->act = ACT_FALL_AFTER_SPIRIT;
        unit->cue = 0;
        return;
    }
    finishRecord(unit, u);
}

void spiritForm(Action* unit, BattleUnit* u)
{
    const TargetRecord* r = currentRecord(u);
    if (r == nullptr || r->position == TARGET_END_MARK) {
        endAct(unit);
        return;
    }
    if (!(r->flags & SPIRIT_ENTERING)) {
        leave(unit, u, r, 0);
        return;
    }
    // The element comes from the record's position 0-3; any other position
    // names no element: the record is passed over and nothing changes.
    if (r->position < 0 || r->position > 3) {
        finishRecord(unit, u);
        return;
    }
    enter(unit, u, r);
}

} // namespace

int playSpiritAct(Action* unit, int act)
{
    BattleUnit* u = getBattleUnit(unit);
    switch (act) {
    case ACT_SPIRIT_FORM: spiritForm(unit, u); return 1;
    case ACT_SPIRIT_LEAVE: leave(unit, u, nullptr, 1); return 1;
    default: return 0;
    }
}
