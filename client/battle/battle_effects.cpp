/*
 * Creates the battle's visual effects from a table indexed by kind, and runs them through
 * per-frame callbacks. spawnBattleEffect checks the kind, has makeKindAction build and place the
 * Action, then adds blending, the link to the unit and the first screen position. A linked unit's
 * effectState goes to playing and, when effectOnceProc sees the animation end, to done through
 * finishLinkedEffect. spawnLinkedEffect also reports done when nothing could be created, so an act
 * waiting on the state is not stuck.
 */
#include "battle/battle_effects.h"

#include "base/game_math.h"
#include "battle/battle_units.h"
#include "battle/effect_creators.h"
#include "battle/projectiles.h"
#include "gfx/animation.h"
#include "gfx/display_device.h"
#include "gfx/sprmgr.h"
#include "sound/sound_effects.h"

namespace {

enum Placement { BASE, MIDDLE, FIGURE_CENTRE, AT_UNIT, UNIT_GRAPHIC, RANDOM_POINT, NO_PLACE };
enum Behaviour { ONCE, OWNER_LOOP, GROW_SHRINK, EMITTER, PROJECTILE };

// One row of Kinds. Emitters and projectiles return from makeKindAction before graphic, tiered,
// translucent and layer are read, so those fields have no effect on them.
struct EffectKind {
    int graphic;        // 0: none or chosen at creation
    int tiered;         // 1: effectTier is added
    Placement place;
    int translucent;
    Behaviour behaviour;
    int layer;
};

// The row number is the kind, so rows must not be reordered or removed. A tiered row holds the
// graphic of tier 0, with the next three numbers for tiers 1 to 3. The layer goes into a uint8_t
// and must stay below 256.
const EffectKind Kinds[BATTLE_EFFECT_KINDS] = {
    {110009, 0, BASE, 0, ONCE, 204},           // 0
    {110063, 0, BASE, 0, ONCE, 204},           // 1
    {110067, 1, BASE, 1, ONCE, 204},           // 2
    {110153, 0, BASE, 0, ONCE, 204},           // 3
    {110071, 1, BASE, 1, ONCE, 204},           // 4
    {110105, 1, BASE, 0, ONCE, 204},           // 5
    {110161, 1, BASE, 1, ONCE, 204},           // 6
    {110109, 0, MIDDLE, 1, ONCE, 204},         // 7
    {110117, 0, MIDDLE, 1, ONCE, 204},         // 8
    {110125, 0, MIDDLE, 1, ONCE, 204},         // 9
    {110113, 0, MIDDLE, 1, ONCE, 204},         // 10
    {110121, 0, MIDDLE, 1, ONCE, 204},         // 11
    {110129, 0, MIDDLE, 1, ONCE, 204},         // 12
    {110176, 1, MIDDLE, 1, ONCE, 204},         // 13
    {110165, 1, BASE, 1, ONCE, 204},           // 14
    {110170, 1, MIDDLE, 1, ONCE, 204},         // 15
    {110085, 1, BASE, 1, ONCE, 204},           // 16
    {110184, 0, AT_UNIT, 0, OWNER_LOOP, 203},  // 17
    {110104, 0, BASE, 0, ONCE, 204},           // 18
    {110100, 1, MIDDLE, 0, ONCE, 204},         // 19
    {110097, 0, BASE, 1, OWNER_LOOP, 204},     // 20
    {110096, 0, BASE, 1, OWNER_LOOP, 204},     // 21
    {110095, 0, BASE, 0, GROW_SHRINK, 8},      // 22
    {0, 0, FIGURE_CENTRE, 0, EMITTER, 204},    // 23
    {110156, 0, MIDDLE, 0, ONCE, 204},         // 24
    {110157, 0, MIDDLE, 1, ONCE, 204},         // 25
    {110012, 0, BASE, 0, ONCE, 204},           // 26
    {110014, 0, BASE, 0, ONCE, 204},           // 27
    {110013, 0, BASE, 0, ONCE, 204},           // 28
    {0, 0, FIGURE_CENTRE, 0, EMITTER, 204},    // 29
    {0, 0, UNIT_GRAPHIC, 0, OWNER_LOOP, 204},  // 30
    {0, 0, NO_PLACE, 0, PROJECTILE, 204},      // 31
    {0, 0, FIGURE_CENTRE, 0, EMITTER, 204},    // 32
    {110189, 0, BASE, 0, ONCE, 204},           // 33
    {110012, 0, MIDDLE, 0, ONCE, 204},         // 34
    {110474, 0, RANDOM_POINT, 1, ONCE, 204},   // 35
};

// Movement is kept in the float position; x and y are its truncated copy and have to be refreshed
// after each change.
void followPosition(Action* e)
{
    e->x = (int)e->posX;
    e->y = (int)e->posY;
}

int isDeadOrGone(Action* a)
{
    return a == nullptr || a->dead;
}

// Plays the animation once; a nonzero result from stepBattleAnimation is taken as its end, which
// removes the effect and tells the linked unit.
int effectOnceProc(Action* e)
{
    if (stepBattleAnimation(e, 1) != 0) {
        KillAction(e);
        finishLinkedEffect(e);
        return 0;
    }
    followPosition(e);
    return 0;
}

// Loops until the linked owner is dead or gone. Without a link it does not end by itself, and
// unlike effectOnceProc it does not report done to the unit.
int effectOwnerLoopProc(Action* e)
{
    if (e->linkAction != ACTION_HANDLE_NONE && isDeadOrGone(actionFromHandle(e->linkAction))) {
        KillAction(e);
        return 0;
    }
    stepBattleAnimation(e, 0);
    followPosition(e);
    return 0;
}

// Scales by 0.02 a call, so growing from 0 to full size takes about 50 calls, and clamps at both
// ends. It neither starts the shrinking nor removes the effect: at GROW_STATE_GONE the Action
// still exists at scale 0 until other code kills it.
int effectGrowShrinkProc(Action* e)
{
    switch (e->gen1) {
    case GROW_STATE_GROWING:
        e->scaleX += 0.02f;
        e->scaleY += 0.02f;
        if (e->scaleX > 1.0f) {
            e->scaleX = 1.0f;
            e->scaleY = 1.0f;
            e->gen1 = GROW_STATE_FULL;
        }
        break;
    case GROW_STATE_SHRINKING:
        e->scaleX -= 0.02f;
        e->scaleY -= 0.02f;
        if (e->scaleX < 0.0f) {
            e->scaleX = 0.0f;
            e->scaleY = 0.0f;
            e->gen1 = GROW_STATE_GONE;
        }
        break;
    default:
        break;
    }
    stepBattleAnimation(e, 0);
    followPosition(e);
    return 0;
}

int unitGraphicWidth(Action* unit)
{
    short w = 0, h = 0;
    getGraphicSize(unit->graphic, &w, &h);
    return w;
}

// The sound of kind 30 by the unit's effect graphic.
int unitGraphicSound(int graphic)
{
    if (graphic >= 110052 && graphic <= 110055)
        return 259;
    if (graphic >= 110056 && graphic <= 110059)
        return 260;
    if ((graphic >= 110081 && graphic <= 110084) || (graphic >= 110180 && graphic <= 110183))
        return 261;
    return 0;
}

// Sets the float position from the unit; callers copy it to x and y with followPosition. offsetY
// counts for BASE and FIGURE_CENTRE, while the other placements ignore it.
void place(Action* e, Action* unit, Placement p, int offsetY)
{
    switch (p) {
    case BASE:
        e->posX = unit->posX;
        e->posY = unit->posY + (float)offsetY;
        break;
    case MIDDLE:
        e->posX = unit->posX;
        // With posY 300 and frameOffY -80 this gives 260, halfway along the frame offset.
        e->posY = unit->posY + (float)(unit->frameOffY / 2);
        break;
    case FIGURE_CENTRE:
        // Starts at the graphic's left edge and adds half its width: x 200, frameOffX -30 and
        // width 80 give 210.
        e->posX = (float)(unit->x + unit->frameOffX + unitGraphicWidth(unit) / 2);
        e->posY = (float)(unit->y + offsetY);
        break;
    case RANDOM_POINT: {
        int w = unitGraphicWidth(unit);
        int h = unit->frameOffY;
        // Covers the middle half of the width: x 200 and width 80 give 180 plus 0 to 40, so 180 to
        // 220.
        e->posX = (float)(unit->x - w / 4 + randomRange(0, w / 2));
        e->posY = (float)(unit->y + h / 4 - randomRange(0, h / 3));
        break;
    }
    default:
        e->posX = unit->posX;
        e->posY = unit->posY;
        break;
    }
}

// Builds the Action for a kind that the caller has already range-checked. Emitters and projectiles
// come from their own makers; the rest get a plain Action with graphic, layer, placement and
// callback from the table. Returns null when no Action could be made.
Action* makeKindAction(Action* unit, int offsetY, int kind)
{
    const EffectKind& k = Kinds[kind];
    switch (k.behaviour) {
    case EMITTER: {
        Action* e = kind == EFFECT_KIND_RISING_RING   ? makeRisingRingEmitter(unit)
                    : kind == EFFECT_KIND_SPIRAL_FALL ? makeSpiralFallEmitter(unit)
                                                      : makeDissolveEmitter(unit);
        if (e == nullptr)
            return nullptr;
        place(e, unit, FIGURE_CENTRE, offsetY);
        // The dissolve emitter starts silently; the other two each have their own sound.
        if (kind != EFFECT_KIND_DISSOLVE)
            playSe(kind == EFFECT_KIND_RISING_RING ? 281 : 280, unit->x);
        return e;
    }
    case PROJECTILE:
        return spawnTechniqueProjectile(unit);
    default:
        break;
    }
    // These two kinds get a BattleUnit of their own, into which spawnBattleEffect copies the
    // unit's position number.
    int withUnit = kind == EFFECT_KIND_TECHNIQUE_GLOW || kind == EFFECT_KIND_UNIT_GRAPHIC;
    Action* e = GetAction(EFFECT_RUN_PRIORITY, withUnit ? (int)sizeof(BattleUnit) : 0);
    if (e == nullptr)
        return nullptr;
    // Comes before the table values, since it only adds to flags but overwrites the other fields
    // it sets.
    setEffectDefaults(e);
    e->drawPriority = (uint8_t)k.layer;
    if (k.translucent)
        e->flags |= translucentFlag();
    BattleUnit* u = getBattleUnit(unit);
    int graphic = k.graphic;
    // Level 4 is tier 2, so kind 2 shows 110067 + 2 = 110069. A unit without BattleUnit data
    // counts as level 0, tier 3.
    if (k.tiered)
        graphic += effectTier(u ? u->unitTechniqueLevel : 0);
    if (kind == EFFECT_KIND_UNIT_GRAPHIC)
        graphic = u ? u->effectAnim : 0;
    e->animId = graphic;
    place(e, unit, k.place, offsetY);
    // This set of graphics sits at the unit's middle instead of its base: posY 300, frameOffY -80
    // and offsetY 10 give 270.
    if (kind == EFFECT_KIND_UNIT_GRAPHIC && graphic >= 110180 && graphic <= 110183)
        e->posY = unit->posY + (float)(unit->frameOffY / 2 + offsetY);
    switch (k.behaviour) {
    case OWNER_LOOP:
        e->callback = effectOwnerLoopProc;
        break;
    case GROW_SHRINK:
        e->callback = effectGrowShrinkProc;
        e->scaleX = 0.0f;
        e->scaleY = 0.0f;
        e->gen1 = GROW_STATE_GROWING;
        break;
    default:
        e->callback = effectOnceProc;
        break;
    }
    // The glow is tied to its unit even when the caller asked for no link, so that
    // effectOwnerLoopProc ends it with the unit.
    if (kind == EFFECT_KIND_TECHNIQUE_GLOW)
        e->linkAction = actionHandleOf(unit);
    if (kind == EFFECT_KIND_UNIT_GRAPHIC) {
        int sound = unitGraphicSound(graphic);
        if (sound != 0)
            playSe(sound, unit->x);
    }
    return e;
}

} // namespace

// Without Direct3D there is no half alpha here; showing the effect on half of the frames stands in
// for it.
int translucentFlag(void)
{
    return isDirect3D() ? ACT_FLAG_HALF_ALPHA : ACT_FLAG_ODD_FRAMES;
}

// Takes the other half of the frames from translucentFlag, so two overlapping effects can
// alternate.
int oddFrameTranslucentFlag(void)
{
    return isDirect3D() ? ACT_FLAG_HALF_ALPHA : ACT_FLAG_EVEN_FRAMES;
}

// Without Direct3D the half of the frames is drawn at random for each call, so effects made
// together do not all blink in step.
int flickeringFlag(void)
{
    if (isDirect3D())
        return ACT_FLAG_HALF_ALPHA;
    return randomRange(0, 1) == 1 ? ACT_FLAG_ODD_FRAMES : ACT_FLAG_EVEN_FRAMES;
}

void setEffectDefaults(Action* act)
{
    act->animSpeed = 100;
    act->act = 0;
    act->dir = 0;
    act->sortTieKey = 0;
    act->flags |= ACT_FLAG_HIT_STOP;
    act->flagMask = DRAW_NO_FADE;
    act->flagBits = DRAW_NO_FADE;
}

int effectTier(int level)
{
    // A level outside 0-9 (-1 after a reset, a negative technique digit)
    // takes the base graphic instead of a graphic of another set.
    if (level < 0 || level > 9)
        return 0;
    // Levels 0-2 give 3, 3-5 give 2, 6-8 give 1 and 9 gives 0, so the strongest level uses the
    // first graphic of the set.
    return 3 - level / 3;
}

// Marks the linked unit's effect as done, provided the unit is alive and still has its data. A
// state already back at EFFECT_STATE_NONE is left alone, so a late ending effect does not report
// to a unit that no longer waits.
void finishLinkedEffect(Action* effect)
{
    if (effect == nullptr)
        return;
    Action* owner = actionFromHandle(effect->linkAction);
    BattleUnit* u = owner && owner->yobi && !owner->dead ? getBattleUnit(owner) : nullptr;
    if (u != nullptr && u->effectState != EFFECT_STATE_NONE)
        u->effectState = EFFECT_STATE_DONE;
}

// blend 1 and 2 both mean half alpha under Direct3D; otherwise they select opposite halves of the
// frames. With link 1 the unit's effectState becomes playing. Returns null for no unit, a kind
// outside the table or a failed creation.
Action* spawnBattleEffect(Action* unit, int offsetY, int kind, int blend, int link)
{
    if (unit == nullptr || kind < 0 || kind >= BATTLE_EFFECT_KINDS)
        return nullptr;
    Action* e = makeKindAction(unit, offsetY, kind);
    if (e == nullptr)
        return nullptr;
    if (isDirect3D()) {
        if (blend == 1 || blend == 2)
            e->flags |= ACT_FLAG_HALF_ALPHA;
    } else if (blend == 1) {
        e->flags |= ACT_FLAG_ODD_FRAMES;
    } else if (blend == 2) {
        e->flags |= ACT_FLAG_EVEN_FRAMES;
    }
    if (link == 1) {
        e->linkAction = actionHandleOf(unit);
        if (BattleUnit* u = getBattleUnit(unit))
            u->effectState = EFFECT_STATE_PLAYING;
    }
    e->dir = 0;
    // Needed before the first callback runs, or the effect would have no screen position taken
    // from its placement yet.
    followPosition(e);
    if (kind == EFFECT_KIND_TECHNIQUE_GLOW || kind == EFFECT_KIND_UNIT_GRAPHIC || kind == EFFECT_KIND_PROJECTILE) {
        if (e->yobi != nullptr && unit->yobi != nullptr)
            ((BattleUnit*)e->yobi)->position = ((BattleUnit*)unit->yobi)->position;
    }
    // The big technique flashes carry a glow of their own at the top level.
    if ((kind == 14 || kind == 16) && getBattleUnit(unit) && effectTier(getBattleUnit(unit)->unitTechniqueLevel) == 0)
        spawnBattleEffect(e, 0, EFFECT_KIND_TECHNIQUE_GLOW, 1, 0);
    return e;
}

// For acts that wait on effectState: a failed spawn sets the state to done itself, since no effect
// exists that could do it later.
Action* spawnLinkedEffect(Action* unit, int offsetY, int kind, int blend)
{
    Action* e = spawnBattleEffect(unit, offsetY, kind, blend, 1);
    // Nothing could be made: the waiting act goes on as if it had played.
    if (e == nullptr) {
        if (BattleUnit* u = getBattleUnit(unit))
            u->effectState = EFFECT_STATE_DONE;
    }
    return e;
}
