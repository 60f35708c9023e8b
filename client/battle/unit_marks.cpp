#include "battle/unit_marks.h"

#include "base/stand_in_calls.h"
#include "battle/battle_units.h"
#include "model/look_graphics.h"

BattleMarkLog BattleMarkRequests;
ActionHandle FieldEffectHolder;

namespace {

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
    if (graphic < 110075 || graphic > 110080)
        return 0;
    return STATUS_ICON_A_FIRST << (graphic - 110075);
}

} // namespace

// Stand-in until the icons are drawn: sets the icon's status bit.
Action* showStatusIconA(Action* unit, int graphic)
{
    noteStandInCall("showStatusIconA");
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return nullptr;
    u->statusFlags |= iconABit(graphic);
    noteMark(MARK_ICON_A, unit, graphic, 0);
    return nullptr;
}

// Stand-in until the icons are drawn.
Action* showStatusIconB(Action* unit, int graphic)
{
    noteStandInCall("showStatusIconB");
    if (getBattleUnit(unit))
        noteMark(MARK_ICON_B, unit, graphic, 0);
    return nullptr;
}

// Stand-in until the icons are drawn.
Action* showStatusIconC(Action* unit, int graphic)
{
    noteStandInCall("showStatusIconC");
    if (getBattleUnit(unit))
        noteMark(MARK_ICON_C, unit, graphic, 0);
    return nullptr;
}

// Stand-in until the icons are drawn: sets the icon's status bit.
Action* showStatusIconD(Action* unit, int type, int popIn)
{
    noteStandInCall("showStatusIconD");
    (void)popIn;
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return nullptr;
    if (type == 15) {
        u->statusFlags |= 0x100000;
        type = 0;
    }
    if (type >= 0 && type <= 5)
        u->statusFlags |= STATUS_ICON_D_FIRST << type;
    noteMark(MARK_ICON_D, unit, type, 0);
    return nullptr;
}

// Stand-in until the overlay is drawn.
Action* showStatusOverlay(Action* unit, int variant)
{
    noteStandInCall("showStatusOverlay");
    if (getBattleUnit(unit))
        noteMark(MARK_STATUS_OVERLAY, unit, variant == 1 ? 22326 : 22327, 0);
    return nullptr;
}

// Stand-in until the battlefield effect is drawn.
Action* showFieldEffect(int graphic)
{
    noteStandInCall("showFieldEffect");
    noteMark(MARK_FIELD_EFFECT, nullptr, graphic, 0);
    return nullptr;
}

// Stand-in until the battlefield effect is drawn.
void removeFieldEffect(void)
{
    noteStandInCall("removeFieldEffect");
}

// Stand-in until riders are drawn: the unit shows its mount or its own graphic.
void setUnitRider(Action* unit, int riderGraphic, int mountGraphic)
{
    noteStandInCall("setUnitRider");
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    if (mountGraphic > 0) {
        unit->animId = mountGraphic;
        noteMark(MARK_RIDER, unit, getRidingGraphic(riderGraphic), 0);
    } else {
        removeUnitAttachment(&u->rider);
        unit->animId = riderGraphic;
    }
}

// Stand-in until overlays are drawn.
void setUnitOverlay(Action* unit, int graphic)
{
    noteStandInCall("setUnitOverlay");
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    if (graphic > 0)
        noteMark(MARK_OVERLAY, unit, graphic, 0);
    else
        removeUnitAttachment(&u->overlay);
}

// Stand-in until unit effects are drawn.
Action* attachUnitEffect(Action* unit, int offsetX, int offsetY, int graphic)
{
    noteStandInCall("attachUnitEffect");
    (void)offsetX;
    if (getBattleUnit(unit))
        noteMark(MARK_UNIT_EFFECT, unit, graphic, offsetY);
    return nullptr;
}

// Stand-in until after-images are drawn.
Action* spawnAfterimage(Action* unit)
{
    noteStandInCall("spawnAfterimage");
    if (getBattleUnit(unit))
        noteMark(MARK_AFTERIMAGE, unit, unit->animId, 0);
    return nullptr;
}

// Stand-in until riders are drawn.
Action* createRiderAction(Action* unit, int graphic, int tieKey)
{
    noteStandInCall("createRiderAction");
    (void)unit, (void)graphic, (void)tieKey;
    return nullptr;
}

// Stand-in until the icons are drawn.
void refreshStatusIcons(Action* unit)
{
    noteStandInCall("refreshStatusIcons");
    (void)unit;
}

// Stand-in until the icons are drawn.
void setAttachedAlpha(Action* unit, int alpha, int step, int setFlags, int clearFlags)
{
    noteStandInCall("setAttachedAlpha");
    (void)unit, (void)alpha, (void)step, (void)setFlags, (void)clearFlags;
}

// Stand-in: no rider is made yet.
void syncRider(Action* rider)
{
    noteStandInCall("syncRider");
    (void)rider;
}

// Stand-in: no overlay is made yet.
void syncOverlay(Action* overlay)
{
    noteStandInCall("syncOverlay");
    (void)overlay;
}

void removeUnitAttachment(ActionHandle* slot)
{
    if (slot == nullptr)
        return;
    KillAction(actionFromHandle(*slot));
    *slot = ACTION_HANDLE_NONE;
}
