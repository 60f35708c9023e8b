/*
 * Creates, places and removes the Actions that hang on a battle unit, and the single field effect.
 * Status icons, the rider and the overlay are kept as handles in slots of the BattleUnit, so a
 * slot whose Action has died counts as empty and can be filled again. Icons and unit effects
 * follow their unit through their own callbacks and kill themselves once it is gone. Riders and
 * overlays only check their unit there; syncRider and syncOverlay place them, and the rider has to
 * be synced first because the overlay is placed from the rider's x and y.
 */
#include "battle/unit_marks.h"

#include "base/game_state.h"
#include "battle/battle_effects.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_units.h"
#include "gfx/animation.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_tiles.h"
#include "model/look_graphics.h"

BattleMarkLog BattleMarkRequests;

ActionHandle FieldEffectAction;

namespace {

// The count runs on and the modulo picks the entry, so the 257th request (count 256) overwrites
// entry 0, the oldest. The field effect has no unit and is logged with position -1.
void noteMark(int kind, Action* unit, int graphic, int offsetY)
{
    const BattleUnit* u = getBattleUnit(unit);
    BattleMarkRequest& r = BattleMarkRequests.entries[BattleMarkRequests.count % BATTLE_MARK_REQUESTS];
    r.kind = kind;
    r.position = u ? u->position : -1;
    r.graphic = graphic;
    r.offsetY = offsetY;
    ++BattleMarkRequests.count;
}

// The status bit of icon A's graphics 110075-110080.
int iconABit(int graphic)
{
    // Graphics outside the range give 0, so or-ing the result into the status flags changes
    // nothing.
    if (graphic < 110075 || graphic > 110080)
        return 0;
    // Graphic 110077 is 2 past the first and gives STATUS_ICON_A_FIRST << 2. refreshStatusIcons
    // goes the other way, from bit to graphic, so the two must agree.
    return STATUS_ICON_A_FIRST << (graphic - 110075);
}

// The unit an attached Action follows, or null once it has gone.
Action* ownerOf(Action* a)
{
    Action* u = actionFromHandle(a->linkAction);
    return u == nullptr || u->dead ? nullptr : u;
}

int filled(ActionHandle slot)
{
    Action* a = actionFromHandle(slot);
    return a != nullptr && !a->dead;
}

// Derives the drawn pixel from the float position plus the screen shake. posX and posY themselves
// stay unshaken, so the shake does not add up from frame to frame.
void shaken(Action* a)
{
    a->x = (int)a->posX + shakeOffsetX;
    a->y = (int)a->posY + shakeOffsetY;
}

// An icon of a unit: paused by hit-stop, unshaded, following its unit.
Action* makeIcon(Action* unit, int graphic, int layer, ActionCallback proc)
{
    Action* a = GetAction(EFFECT_RUN_PRIORITY, 0);
    if (a == nullptr)
        return nullptr;
    setEffectDefaults(a);
    a->callback = proc;
    a->animId = graphic;
    a->drawPriority = (uint8_t)layer;
    // The link is a handle, not a pointer, so the callbacks can tell when the unit has gone.
    a->linkAction = actionHandleOf(unit);
    a->posX = unit->posX;
    a->posY = unit->posY;
    return a;
}

// Icons A and B stand on the unit, one pixel in front of it.
int iconOnUnitProc(Action* a)
{
    Action* u = ownerOf(a);
    if (u == nullptr) {
        KillAction(a);
        return 0;
    }
    stepBattleAnimation(a, 0);
    a->posX = u->posX;
    a->posY = u->posY + 1.0f;
    shaken(a);
    return 0;
}

// Finds the centre of the graphic the unit shows now: its position, plus the frame offset, plus
// half the size. With a 64 by 96 graphic and offsets -32 and -90 that is posX + 0 and posY - 42.
// The size starts at 0, so if none is filled in the point falls back to the frame offset.
void figureMiddle(Action* u, float* x, float* y)
{
    short w = 0, h = 0;
    loadGraphicSurface(u->graphic);
    getGraphicSize(u->graphic, &w, &h);
    *x = u->posX + (float)(u->frameOffX + w / 2);
    *y = u->posY + (float)(u->frameOffY + h / 2);
}

int iconCProc(Action* a)
{
    Action* u = ownerOf(a);
    if (u == nullptr) {
        KillAction(a);
        return 0;
    }
    // Worked out again on each run, because the unit's graphic, and with it the centre, can change
    // between frames.
    figureMiddle(u, &a->posX, &a->posY);
    stepBattleAnimation(a, 0);
    shaken(a);
    return 0;
}

// gen1: the horizontal slide.
int overlayProc(Action* a)
{
    Action* u = ownerOf(a);
    BattleUnit* bu = getBattleUnit(u);
    if (bu == nullptr) {
        KillAction(a);
        return 0;
    }
    // The overlay and icon D make room for each other. While icon D exists the overlay slides one
    // pixel a run to -10, and while the overlay is visible iconDProc slides the icon to +10. Once
    // the other is gone, each slides back to 0.
    if (filled(bu->statusIconD)) {
        if (a->gen1 > -10)
            --a->gen1;
    } else if (a->gen1 < 0) {
        ++a->gen1;
    }
    stepBattleAnimation(a, 0);
    // Outside the movie step the overlay is hidden but goes on sliding and animating. iconDProc
    // reads this flag, so a hidden overlay does not push icon D aside.
    if (GameMode == GAME_MODE_BATTLE && ScreenStep == BATTLE_STEP_MOVIE)
        a->flags &= ~ACT_FLAG_HIDDEN;
    else
        a->flags |= ACT_FLAG_HIDDEN;
    // This is the state setAttachedAlpha leaves on a fully faded Action. Without the test, the
    // lines above would show it again during the movie step.
    if ((a->colourMask & 8) && a->colourOverride[3] == 0)
        a->flags = ACT_FLAG_HIDDEN;
    a->posX = u->posX + (float)a->gen1;
    a->posY = u->posY;
    shaken(a);
    return 0;
}

// gen1: the horizontal slide; gen2: the pop-in's y offset; genCount its wait.
int iconDProc(Action* a)
{
    Action* u = ownerOf(a);
    BattleUnit* bu = getBattleUnit(u);
    if (bu == nullptr) {
        KillAction(a);
        return 0;
    }
    Action* overlay = actionFromHandle(bu->statusOverlay);
    if (overlay != nullptr && !overlay->dead && !(overlay->flags & ACT_FLAG_HIDDEN)) {
        if (a->gen1 < 10)
            ++a->gen1;
    } else if (a->gen1 > 0) {
        --a->gen1;
    }
    // A gen2 other than 0 means the pop-in is running. From 0.3 the scale grows by 0.04 a run and
    // is full on the 18th; genCount then holds the icon in place until it reaches 30. After that
    // gen2 climbs by 7 a run from -50: seven steps reach -1, the eighth would give 6 and is cut to
    // 0, which ends the pop-in.
    if (a->gen2 != 0) {
        a->scaleX = a->scaleX + 0.04f > 1.0f ? 1.0f : a->scaleX + 0.04f;
        a->scaleY = a->scaleY + 0.04f > 1.0f ? 1.0f : a->scaleY + 0.04f;
        if (a->scaleY >= 1.0f)
            ++a->genCount;
        if (a->genCount >= 30) {
            a->gen2 += 7;
            if (a->gen2 > 0)
                a->gen2 = 0;
        }
    }
    stepBattleAnimation(a, 0);
    a->posX = u->posX + (float)a->gen1;
    a->posY = u->posY - 5.0f + (float)a->gen2;
    shaken(a);
    return 0;
}

// The movie controller holds the field graphic: when it dies the graphic
// goes (before the battle made one, the graphic stays until removed).
int fieldEffectProc(Action* a)
{
    if (movieController != ACTION_HANDLE_NONE) {
        Action* holder = actionFromHandle(movieController);
        if (holder == nullptr || holder->dead) {
            KillAction(a);
            return 0;
        }
    }
    stepBattleAnimation(a, 0);
    shaken(a);
    return 0;
}

// gen1: the unit's effect slide (x); gen2: the y offset.
int unitEffectProc(Action* a)
{
    Action* u = ownerOf(a);
    if (u == nullptr) {
        KillAction(a);
        return 0;
    }
    // The offsets apply to the unit's drawn x and y. posX and posY of the effect keep the values
    // from its creation, so they do not tell where it is.
    a->x = u->x + a->gen1;
    a->y = u->y + a->gen2;
    stepBattleAnimation(a, 0);
    return 0;
}

// A rider or overlay whose unit no longer stands at the position it was
// made for goes.
int unitStillThere(Action* r)
{
    Action* u = ownerOf(r);
    // The link alone is not enough: the unit's Action may live on after another unit has taken the
    // position. gen1 keeps the position from creation for this comparison.
    return u != nullptr && getActiveUnit(r->gen1) == u;
}

int riderProc(Action* r)
{
    if (!unitStillThere(r))
        KillAction(r);
    return 0;
}

// Folds the unit's acts into fewer rider motions: 2, 3 and 4 become 3, 5 and 6 become 5, 8 and 10
// become 8, while 1 and 9 stay. Anything else, 7 included, gives 0.
int riderMotionOf(int motion)
{
    switch (motion) {
    case 1:
        return 1;
    case 2:
    case 3:
    case 4:
        return 3;
    case 5:
    case 6:
        return 5;
    case 8:
    case 10:
        return 8;
    case 9:
        return 9;
    default:
        return 0;
    }
}

// Whether the carried Action steps its animation this frame.
int carriedSteps(Action* r, Action* u, const BattleUnit* bu)
{
    int step;
    int still = bu->statusFlags & 0x60;
    // A unit busy with an act steps what it carries. Once it is idle, a motion left over in r->act
    // is put back to 0 with one more step; after that only ACT_FLAG_KEEP_ANIMATING goes on
    // stepping. Either status bit of 0x60 holds both idle cases still.
    if (bu->act != ACT_IDLE)
        step = 1;
    else if (r->act != 0) {
        r->act = 0;
        step = !still;
    } else {
        step = (u->flags & ACT_FLAG_KEEP_ANIMATING) && !still;
    }
    // A turn forces a step even when the 0x60 bits hold the animation, as the carried figure would
    // otherwise go on showing the old direction.
    if (r->dir != u->dir) {
        r->dir = u->dir;
        step = 1;
    }
    return step;
}

void takeLook(Action* r, Action* u)
{
    const int taken = ACT_FLAG_HIDDEN | ACT_FLAG_ODD_FRAMES | ACT_FLAG_EVEN_FRAMES | ACT_FLAG_HIT_STOP |
                      ACT_FLAG_HALF_ALPHA;
    // The taken flags are cleared before they are copied, so a flag the unit has dropped is
    // dropped here too. The colour values follow the same way; setAttachedAlpha does not touch the
    // rider and overlay slots, so this is how a fade of the unit reaches them.
    r->flags = (r->flags & ~taken) | (u->flags & taken) | ACT_FLAG_OWN_SORT_Y | ACT_FLAG_DEPTH_SORTED;
    r->colourMask = u->colourMask;
    for (int i = 0; i < 4; ++i)
        r->colourOverride[i] = u->colourOverride[i];
    r->flagMask = u->flagMask;
    r->flagBits = u->flagBits;
}

void removeIfSet(ActionHandle* slot)
{
    removeUnitAttachment(slot);
}

} // namespace

// Null comes back both when the slot is already filled and when no Action could be had, so it does
// not mean that the unit has no icon.
Action* showStatusIconA(Action* unit, int graphic)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return nullptr;
    // The condition is the unit's even while another icon A holds the slot:
    // the status text keeps the unit's bits as the server sent them.
    u->statusFlags |= iconABit(graphic);
    if (filled(u->statusIconA))
        return nullptr;
    noteMark(MARK_ICON_A, unit, graphic, 0);
    Action* a = makeIcon(unit, graphic, BATTLE_UNIT_DRAW_LAYER, iconOnUnitProc);
    if (a == nullptr)
        return nullptr;
    a->flags |= ACT_FLAG_DEPTH_SORTED;
    // Placed just as iconOnUnitProc will place it, so the icon does not jump on the callback's
    // first run.
    a->posY = unit->posY + 1.0f;
    stepBattleAnimation(a, 1);
    shaken(a);
    u->statusIconA = actionHandleOf(a);
    return a;
}

// Unlike icons A and D, this leaves statusFlags alone. An icon shown without STATUS_ICON_B set is
// taken away by the next refreshStatusIcons.
Action* showStatusIconB(Action* unit, int graphic)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr || filled(u->statusIconB))
        return nullptr;
    noteMark(MARK_ICON_B, unit, graphic, 0);
    Action* a = makeIcon(unit, graphic, 200, iconOnUnitProc);
    if (a == nullptr)
        return nullptr;
    a->flags |= translucentFlag();
    a->posY = unit->posY + 1.0f;
    shaken(a);
    u->statusIconB = actionHandleOf(a);
    return a;
}

Action* showStatusIconC(Action* unit, int graphic)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr || filled(u->statusIconC))
        return nullptr;
    noteMark(MARK_ICON_C, unit, graphic, 0);
    Action* a = makeIcon(unit, graphic, 200, iconCProc);
    if (a == nullptr)
        return nullptr;
    figureMiddle(unit, &a->posX, &a->posY);
    shaken(a);
    u->statusIconC = actionHandleOf(a);
    return a;
}

Action* showStatusIconD(Action* unit, int type, int popIn)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return nullptr;
    // Type 15 sets a bit of its own and then carries on as type 0, so the first icon D bit is set
    // as well and graphic 103018 is shown.
    if (type == 15) {
        u->statusFlags |= 0x100000;
        type = 0;
    }
    // As for icon A, the bit is set even when the slot is already filled.
    if (type >= 0 && type <= 5)
        u->statusFlags |= STATUS_ICON_D_FIRST << type;
    if (filled(u->statusIconD))
        return nullptr;
    noteMark(MARK_ICON_D, unit, type, 0);
    Action* a = makeIcon(unit, 103018 + type, 200, iconDProc);
    if (a == nullptr)
        return nullptr;
    // Starting gen2 at -50 is what switches on the pop-in in iconDProc. With 0 the icon stands at
    // full size at once, which is how refreshStatusIcons restores it.
    a->gen2 = popIn == 1 ? -50 : 0;
    a->scaleX = a->scaleY = popIn == 1 ? 0.3f : 1.0f;
    a->posY = unit->posY - 5.0f + (float)a->gen2;
    shaken(a);
    u->statusIconD = actionHandleOf(a);
    return a;
}

Action* showStatusOverlay(Action* unit, int variant)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return nullptr;
    int graphic = variant == 1 ? 22326 : 22327;
    noteMark(MARK_STATUS_OVERLAY, unit, graphic, 0);
    // An overlay already there keeps its Action and its slide and only changes graphic; null then
    // means that nothing new was made.
    if (filled(u->statusOverlay)) {
        actionFromHandle(u->statusOverlay)->animId = graphic;
        return nullptr;
    }
    Action* a = makeIcon(unit, graphic, 200, overlayProc);
    if (a == nullptr)
        return nullptr;
    // Starts hidden and leaves it to overlayProc to show it, so it cannot flash up outside the
    // movie step.
    a->flags |= ACT_FLAG_HIDDEN;
    shaken(a);
    u->statusOverlay = actionHandleOf(a);
    return a;
}

void refreshStatusIcons(Action* unit)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    int s = u->statusFlags;
    // There is one slot for icon A, so with several bits set the lowest one gets the icon and
    // later calls find the slot filled. The same holds for icon D below. These loops only add
    // icons, while the overlay and icon B are also removed when their bit is clear.
    for (int i = 0; i < 6; ++i)
        if (s & (STATUS_ICON_A_FIRST << i))
            showStatusIconA(unit, 110075 + i);
    unit->scaleX = unit->scaleY = (s & STATUS_ENLARGED) ? 1.3f : 1.0f;
    if (s & STATUS_OVERLAY_SHOWN)
        showStatusOverlay(unit, 1);
    else
        removeIfSet(&u->statusOverlay);
    if (s & STATUS_ICON_B)
        showStatusIconB(unit, 110152);
    else
        removeIfSet(&u->statusIconB);
    for (int i = 0; i < 6; ++i)
        if (s & (STATUS_ICON_D_FIRST << i))
            showStatusIconD(unit, i, 0);
}

void setAttachedAlpha(Action* unit, int alpha, int step, int setFlags, int clearFlags)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    const ActionHandle slots[] = {u->statusIconA,    u->statusOverlay,  u->statusIconB,    u->statusIconC,
                                  u->statusIconD,    u->spiritFront,    u->spiritLayers[0], u->spiritLayers[1],
                                  u->spiritLayers[2]};
    for (ActionHandle h : slots) {
        Action* a = actionFromHandle(h);
        if (a == nullptr || a->dead)
            continue;
        if (alpha >= 0)
            a->colourOverride[3] = (uint8_t)alpha;
        // The sum is cut to a byte, so callers must keep it within 0 to 255: alpha 200 with step
        // -10 gives 190, but 5 with step -10 wraps to 251.
        a->colourOverride[3] = (uint8_t)(a->colourOverride[3] + step);
        a->flags = (a->flags & ~clearFlags) | setFlags;
        a->colourMask = a->colourOverride[3] < 255 ? 8 : 0;
        a->flags &= ~ACT_FLAG_HIDDEN;
        // At alpha 0 the hidden flag replaces all the others, setFlags included. A later fade-in
        // has to pass the flags it needs again, such as depth sorting.
        if (a->colourOverride[3] == 0)
            a->flags = ACT_FLAG_HIDDEN;
    }
}

Action* showFieldEffect(int graphic)
{
    noteMark(MARK_FIELD_EFFECT, nullptr, graphic, 0);
    Action* held = actionFromHandle(FieldEffectAction);
    // A live field effect just changes its graphic, and null is returned although the effect is
    // there.
    if (held != nullptr && !held->dead) {
        held->animId = graphic;
        return nullptr;
    }
    Action* a = GetAction(EFFECT_RUN_PRIORITY, 0);
    if (a == nullptr)
        return nullptr;
    setEffectDefaults(a);
    a->callback = fieldEffectProc;
    a->drawPriority = 7;
    a->animId = graphic;
    // The midpoint of the home points of positions 5 and 15.
    a->posX = 318.0f;
    a->posY = 270.5f;
    stepBattleAnimation(a, 1);
    shaken(a);
    FieldEffectAction = actionHandleOf(a);
    return a;
}

void removeFieldEffect(void)
{
    removeUnitAttachment(&FieldEffectAction);
}

Action* createRiderAction(Action* unit, int graphic, int tieKey)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return nullptr;
    Action* r = GetAction(EFFECT_RUN_PRIORITY, 0);
    if (r == nullptr)
        return nullptr;
    r->callback = riderProc;
    r->animId = graphic;
    r->flags |= (int)ACT_FLAG_OWN_SORT_Y | (int)ACT_FLAG_HIT_STOP | (int)ACT_FLAG_DEPTH_SORTED | (int)ACT_FLAG_KEEP_ANIMATING;
    r->act = 0;
    r->animSpeed = 100;
    r->speed = 3.0f;
    r->drawPriority = BATTLE_UNIT_DRAW_LAYER;
    r->dir = unit->dir;
    r->gen2 = 0;
    r->sortTieKey = (int16_t)tieKey;
    // The link and the position in gen1 are set together because unitStillThere compares them;
    // with either missing, the next check would kill the Action.
    r->linkAction = actionHandleOf(unit);
    r->gen1 = u->position;
    stepBattleAnimation(r, 0);
    r->x = (int)unit->posX + shakeOffsetX;
    r->y = (int)unit->posY + shakeOffsetY;
    return r;
}

void syncRider(Action* rider)
{
    if (rider == nullptr)
        return;
    if (!unitStillThere(rider)) {
        KillAction(rider);
        return;
    }
    Action* u = ownerOf(rider);
    const BattleUnit* bu = getBattleUnit(u);
    if (bu == nullptr)
        return;
    // When gen2 is not 0 an act moves the rider itself. Motion, sort point and place are then left
    // alone, and only look and scale follow the unit.
    int placed = rider->gen2 == 0;
    if (placed) {
        rider->altSortX = u->x;
        rider->altSortY = u->y;
        // Must be set before carriedSteps, which reads this motion and resets it to 0 when the
        // unit is idle.
        rider->act = riderMotionOf(u->act);
        if (carriedSteps(rider, u, bu))
            stepBattleAnimation(rider, rider->act == 5 ? 0 : u->loopMode);
    }
    takeLook(rider, u);
    rider->scaleX = u->scaleX;
    rider->scaleY = u->scaleY;
    if (placed) {
        // The offset of the unit's current frame grows with its scale and is cut toward zero: -45
        // at 1.3 is -58.5, which gives -58.
        rider->x = u->x + (int)((float)u->coordX * u->scaleX);
        rider->y = u->y + (int)((float)u->coordY * u->scaleY);
    }
}

void syncOverlay(Action* overlay)
{
    if (overlay == nullptr)
        return;
    if (!unitStillThere(overlay)) {
        KillAction(overlay);
        return;
    }
    Action* u = ownerOf(overlay);
    const BattleUnit* bu = getBattleUnit(u);
    if (bu == nullptr)
        return;
    overlay->altSortX = u->x;
    overlay->altSortY = u->y;
    overlay->act = u->act == 8 ? 3 : 0;
    int cannot = 0;
    if (carriedSteps(overlay, u, bu))
        cannot = stepBattleAnimation(overlay, 0) != 0;
    takeLook(overlay, u);
    // Has to come after takeLook, which overwrites the hidden flag with the unit's own. A step
    // that returns something other than 0 hides the overlay for this pass.
    if ((bu->statusFlags & (STATUS_SPIRIT | STATUS_0x2000)) || cannot)
        overlay->flags |= ACT_FLAG_HIDDEN;
    Action* rider = actionFromHandle(bu->rider);
    if (rider != nullptr && !rider->dead) {
        overlay->x = rider->x + (int)((float)rider->coordX * u->scaleX);
        overlay->y = rider->y + (int)((float)rider->coordY * u->scaleX);
    } else {
        overlay->x = u->x + (int)((float)u->coordX * u->scaleX);
        overlay->y = u->y + (int)((float)u->coordY * u->scaleY);
    }
}

void setUnitRider(Action* unit, int riderGraphic, int mountGraphic)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    if (mountGraphic > 0) {
        int riding = getRidingGraphic(riderGraphic);
        noteMark(MARK_RIDER, unit, riding, 0);
        Action* r = actionFromHandle(u->rider);
        if (r == nullptr || r->dead) {
            r = createRiderAction(unit, riding, 1);
            if (r != nullptr) {
                r->gen2 = 0;
                r->genCount = 0;
                r->act = 0;
            }
            u->rider = actionHandleOf(r);
        }
        // A rider already there keeps its Action and only gets the new graphic.
        if (r != nullptr)
            r->animId = riding;
        unit->animId = mountGraphic;
    } else {
        if (Action* r = actionFromHandle(u->rider)) {
            r->gen2 = 0;
            r->genCount = 0;
        }
        removeUnitAttachment(&u->rider);
        unit->animId = riderGraphic;
    }
}

void setUnitOverlay(Action* unit, int graphic)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    if (graphic > 0) {
        noteMark(MARK_OVERLAY, unit, graphic, 0);
        Action* o = actionFromHandle(u->overlay);
        if (o == nullptr || o->dead) {
            // Rider and overlay share the unit's sort point, so the tie keys 1 and 2 are what
            // tells them apart.
            o = createRiderAction(unit, graphic, 2);
            u->overlay = actionHandleOf(o);
        }
        if (o != nullptr)
            o->animId = graphic;
    } else {
        removeUnitAttachment(&u->overlay);
    }
}

// The effect goes into no slot, so a caller who wants to end it before its unit goes must keep the
// returned Action.
Action* attachUnitEffect(Action* unit, int offsetX, int offsetY, int graphic)
{
    if (getBattleUnit(unit) == nullptr)
        return nullptr;
    noteMark(MARK_UNIT_EFFECT, unit, graphic, offsetY);
    Action* a = GetAction(EFFECT_RUN_PRIORITY, 0);
    if (a == nullptr)
        return nullptr;
    a->callback = unitEffectProc;
    a->flags |= (int)ACT_FLAG_HIT_STOP | (int)ACT_FLAG_DEPTH_SORTED;
    a->drawPriority = BATTLE_UNIT_DRAW_LAYER;
    a->animSpeed = 100;
    a->act = 0;
    a->animId = graphic;
    a->posX = unit->posX;
    a->posY = unit->posY;
    a->linkAction = actionHandleOf(unit);
    a->gen1 = offsetX;
    a->gen2 = offsetY;
    a->x = unit->x + offsetX;
    a->y = unit->y + offsetY;
    return a;
}

void removeUnitAttachment(ActionHandle* slot)
{
    if (slot == nullptr)
        return;
    // The kill comes first because the slot's handle is the way to the Action; once cleared, it
    // could no longer be found from here.
    KillAction(actionFromHandle(*slot));
    *slot = ACTION_HANDLE_NONE;
}
