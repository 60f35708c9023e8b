/*
 * Turns one status text into the state of the units on the field. parseBattleStatus takes the
 * flags first, then alternates readRecord and applyRecord until the cursor reaches the terminator;
 * the reads share statusCursor, so the order of the read calls is the order of the fields in the
 * text. applyRecord finds or makes the unit, copies the plain values and hands the flags to
 * applyStatusFlags, which splits them into placing, icons, scale and spirit form. The reset
 * functions empty a unit's act queue and target list, which a new unit needs once.
 */
#include "battle/battle_status.h"

#include "battle/battle_reader.h"
#include "battle/battle_texts.h"
#include "battle/battle_unit_info.h"
#include "battle/battle_units.h"
#include "battle/unit_marks.h"
#include "gfx/animation.h"

#include <cstring>

char statusText[BATTLE_STATUS_TEXT_SIZE];
int statusCursor;
int statusTextFlags;

namespace {

enum {
    TURN_FLAGS_VALUE = 1,           // turnFlags among the 'P' text's values
    TURN_AMBUSH_BITS = 0x01 | 0x02,
    MOTION_DOWN = 10,
    DOWN_ICON_GRAPHIC = 110169,
    ICON_B_GRAPHIC = 110152,
    ICON_A_FIRST_GRAPHIC = 110075,
    SPIRIT_DRAW_FLAGS = 4,
    // A down pose is stepped to its last frame at most this often: a
    // single graphic never reports an end.
    DOWN_POSE_STEP_LIMIT = 100000,
};

// One combatant record as read.
struct StatusRecord {
    int position;
    char name[BATTLE_NAME_SIZE];
    int graphic, level, lp, maxLp, fp, maxFp;
    int flags;
    int mountGraphic;
    int extraGraphic;
};

// Battle flag bits 0x01-0x10 in this order, and their effects' graphics.
const int FieldEffectGraphics[5] = {110092, 110089, 110090, 110091, 110155};

// The spirit form's overlays by element 1-4, at layers +2, +1, -1, -2.
const int SpiritGraphics[4][4] = {
    {110426, 110427, 110428, 110429},
    {110438, 110439, 110440, 110441},
    {110450, 110451, 110452, 110453},
    {110462, 110463, 110464, 110465},
};
// Column i of a SpiritGraphics row is drawn at offset i here, so both tables must keep the same
// order.
const int SpiritLayerOffsets[4] = {2, 1, -1, -2};

int turnFlags(void)
{
    return BattleStateValues[TURN_FLAGS_VALUE];
}

void showBattlefieldEffect(int flags)
{
    // The lowest set bit wins and ends the search: flags 0x06 show only 110089. With none of the
    // five bits set the previous effect is removed.
    for (int i = 0; i < 5; ++i) {
        if (flags & (1 << i)) {
            showFieldEffect(FieldEffectGraphics[i]);
            return;
        }
    }
    removeFieldEffect();
}

void readRecord(StatusRecord* r)
{
    r->position = readStatusNumber();
    // A number above 0x7FFFFFFF arrives negative, so both bounds are tested. The record is still
    // read to its end, which keeps the cursor at the start of the next one.
    if (r->position < 0 || r->position >= BATTLE_POSITIONS)
        r->position = 0;
    readStatusText(r->name, sizeof r->name);
    r->graphic = readStatusNumber();
    r->level = readStatusNumber();
    r->lp = readStatusNumber();
    r->maxLp = readStatusNumber();
    r->fp = readStatusNumber();
    r->maxFp = readStatusNumber();
    boundServerPoints(&r->lp, &r->maxLp, &r->fp, &r->maxFp);
    r->flags = readStatusNumber();
    r->mountGraphic = readStatusNumber();
    r->extraGraphic = readStatusNumber();
}

void setBit(BattleUnit* u, int bit, int on)
{
    if (on)
        u->statusFlags |= bit;
    else
        u->statusFlags &= ~bit;
}

// Bit 0x01: off the field (walks in) or in place at home.
void applyPlacing(Action* a, BattleUnit* u, int flags)
{
    if (flags & 0x01) {
        u->statusFlags &= ~STATUS_IN_PLACE;
        a->posX = (float)u->startX;
        a->posY = (float)u->startY;
        return;
    }
    u->statusFlags |= STATUS_IN_PLACE;
    // STATUS_DOWN still holds the state from before this record, because applyStatusFlags updates
    // it only after this call. A unit already down therefore keeps its spot and pose instead of
    // falling again.
    if (u->statusFlags & STATUS_DOWN)
        return;
    a->posX = (float)u->homeX;
    a->posY = (float)u->homeY;
    faceFromStart(a);
    if (!(flags & 0x02))
        return;
    // Down for the first time: the down pose at its last frame at once.
    faceFromStart(a);
    a->act = MOTION_DOWN;
    for (int i = 0; i < DOWN_POSE_STEP_LIMIT; ++i)
        if (stepBattleAnimation(a, 1) != 0)
            break;
    showStatusIconC(a, DOWN_ICON_GRAPHIC);
}

void applySpiritForm(Action* a, BattleUnit* u, int flags)
{
    if (!(flags & STATUS_SPIRIT)) {
        removeSpiritOverlays(u);
        u->spiritElement = 0;
        u->statusFlags &= ~STATUS_SPIRIT;
        return;
    }
    u->statusFlags |= STATUS_SPIRIT;
    // A set element means the overlays are already attached; without this return each further
    // status text would add four more and lose the old handles.
    if (u->spiritElement != 0)
        return;
    int element = 0;
    // No break, so the highest element bit wins: bits for elements 1 and 3 give 3.
    for (int i = 0; i < 4; ++i)
        if (flags & (STATUS_ELEMENT_FIRST << i))
            element = i + 1;
    u->spiritElement = (uint8_t)element;
    if (element == 0)
        return;
    attachSpiritOverlays(a, element);
}

void applyStatusFlags(Action* a, BattleUnit* u, int flags)
{
    applyPlacing(a, u, flags);
    if (flags & 0x02) {
        u->statusFlags |= STATUS_DOWN;
        u->infoFlags |= INFO_DOWN;
    } else {
        u->statusFlags &= ~STATUS_DOWN;
        u->infoFlags &= ~INFO_DOWN;
    }
    setBit(u, STATUS_PLAYER, flags & 0x04);
    setBit(u, STATUS_PET, flags & 0x08);
    // Bit and graphic run in step: the third bit, i = 2, shows 110077.
    for (int i = 0; i < 6; ++i) {
        int bit = STATUS_ICON_A_FIRST << i;
        if (flags & bit)
            showStatusIconA(a, ICON_A_FIRST_GRAPHIC + i);
        else
            u->statusFlags &= ~bit;
    }
    float scale = (flags & STATUS_ENLARGED) ? 1.3f : 1.0f;
    a->scaleX = scale;
    a->scaleY = scale;
    if (flags & STATUS_OVERLAY_SHOWN)
        showStatusOverlay(a, 1);
    else
        removeUnitAttachment(&u->statusOverlay);
    if (flags & STATUS_ICON_B) {
        u->statusFlags |= STATUS_ICON_B;
        showStatusIconB(a, ICON_B_GRAPHIC);
    } else {
        u->statusFlags &= ~STATUS_ICON_B;
        removeUnitAttachment(&u->statusIconB);
    }
    if (flags & STATUS_0x2000)
        u->statusFlags |= STATUS_0x2000;
    for (int i = 0; i < 6; ++i) {
        int bit = STATUS_ICON_D_FIRST << i;
        if (flags & bit)
            showStatusIconD(a, i, 0);
        else
            u->statusFlags &= ~bit;
    }
    applySpiritForm(a, u, flags);
    for (int i = 0; i < 4; ++i)
        u->elementMarkers[i] = (flags & (STATUS_ELEMENT_FIRST << i)) ? 1 : 0;
}

void applyRecord(const StatusRecord& r)
{
    Action* a = getActiveUnit(r.position);
    if (a == nullptr) {
        a = createBattleUnit(r.position);
        // No Action to be had: the position stays empty.
        if (a == nullptr)
            return;
        // Registered before the reset, since resetUnitActs looks the unit up by its position.
        setActiveUnit(r.position, a);
        resetUnitActs(r.position);
    }
    BattleUnit* u = getBattleUnit(a);
    if (u == nullptr)
        return;
    memcpy(a->names, r.name, sizeof r.name);
    a->animId = r.graphic;
    a->level = r.level;
    a->lp = r.lp;
    a->maxLp = r.maxLp;
    a->fp = r.fp;
    a->maxFp = r.maxFp;
    setUnitRider(a, r.graphic, r.mountGraphic);
    setUnitOverlay(a, r.extraGraphic);
    if (a->animId >= 110350 && a->animId <= 110373) {
        a->flagMask = 4;
        a->flagBits = 4;
    } else {
        a->flagMask = 0;
    }
    // The flags come before the visibility update, which compares the name and the element markers
    // set here with the album.
    applyStatusFlags(a, u, r.flags);
    updateUnitInfoVisible(a);
    stepBattleAnimation(a, 0);
}

} // namespace

void removeSpiritOverlays(BattleUnit* u)
{
    removeUnitAttachment(&u->spiritFront);
    for (ActionHandle& h : u->spiritLayers)
        removeUnitAttachment(&h);
}

// Element 2 uses row 1: 110438 goes to spiritFront at offset +2, and 110439 to 110441 go to
// spiritLayers at +1, -1 and -2. The handles are overwritten without removing what they held, so
// remove old overlays first.
void attachSpiritOverlays(Action* a, int element)
{
    BattleUnit* u = getBattleUnit(a);
    if (u == nullptr || element < 1 || element > 4)
        return;
    ActionHandle* slots[4] = {&u->spiritFront, &u->spiritLayers[0], &u->spiritLayers[1], &u->spiritLayers[2]};
    for (int i = 0; i < 4; ++i) {
        Action* overlay = attachUnitEffect(a, 0, SpiritLayerOffsets[i], SpiritGraphics[element - 1][i]);
        if (overlay) {
            overlay->flagMask = SPIRIT_DRAW_FLAGS;
            overlay->flagBits = SPIRIT_DRAW_FLAGS;
        }
        *slots[i] = actionHandleOf(overlay);
    }
}

void parseBattleStatus(void)
{
    statusCursor = 2;
    statusTextFlags = readStatusNumber();
    if (statusTextFlags & BATTLE_FLAG_OVER)
        return;
    showBattlefieldEffect(statusTextFlags);
    // The readers never step past the terminator, so a text cut inside a record fills the
    // remaining fields with 0 or empty, applies that record and ends the loop.
    while (statusCursor >= 0 && statusCursor < BATTLE_STATUS_TEXT_SIZE && statusText[statusCursor] != '\0') {
        StatusRecord r;
        readRecord(&r);
        applyRecord(r);
    }
}

int readStatusNumber(void)
{
    return readBattleNumber(statusText, BATTLE_STATUS_TEXT_SIZE, &statusCursor);
}

void readStatusText(char* buffer, int length)
{
    readBattleText(statusText, BATTLE_STATUS_TEXT_SIZE, &statusCursor, buffer, length);
}

void resetUnitActs(int position)
{
    BattleUnit* u = getBattleUnit(getActiveUnit(position));
    if (u == nullptr)
        return;
    // Leaves an idle act at the read index with the end mark behind it, and end marks in the first
    // two target entries.
    u->targetIndex = 0;
    u->targetCount = 0;
    u->targets[0].position = TARGET_END_MARK;
    u->targets[1].position = TARGET_END_MARK;
    u->actQueue[0] = ACT_IDLE;
    u->actQueue[1] = ACT_QUEUE_END_MARK;
    u->actRead = 0;
    u->actWrite = -1;
    u->phaseCounter = 0;
    u->hitPauseFrames = 0;
    u->timePenaltyRead = 0;
    u->timePenaltyCount = 0;
}

void resetUnitActsIfIdle(int position)
{
    Action* a = getActiveUnit(position);
    BattleUnit* u = getBattleUnit(a);
    if (u == nullptr)
        return;
    if (!(u->statusFlags & STATUS_DOWN) && u->act != ACT_FLEE_RUN) {
        resetUnitActs(position);
        u->unitTechniqueClass = -1;
        u->unitTechniqueLevel = -1;
    }
    // Outside the test above, so down and fleeing units are turned too when either ambush bit is
    // set.
    if (turnFlags() & TURN_AMBUSH_BITS)
        faceFromStart(a);
}

void setElementMarkers(Action* unit)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    // Works from the stored statusFlags, whereas applyStatusFlags takes the markers from the
    // record's own flags.
    for (int i = 0; i < 4; ++i)
        u->elementMarkers[i] = (u->statusFlags & (STATUS_ELEMENT_FIRST << i)) ? 1 : 0;
}
