// The Actions a battle unit carries or shows: status icons A-D, the status
// overlay, the battlefield effect, the rider and extra overlay of a unit,
// effects that follow it (the spirit form's overlays) and after-images.
// Each creator also records what it was asked for (BattleMarkRequests).
#pragma once

#include "base/action.h"
#include "base/action_handles.h"

enum {
    MARK_ICON_A = 1,
    MARK_ICON_B,
    MARK_ICON_C,
    MARK_ICON_D,
    MARK_STATUS_OVERLAY,
    MARK_FIELD_EFFECT,
    MARK_RIDER,
    MARK_OVERLAY,
    MARK_UNIT_EFFECT,
    MARK_AFTERIMAGE,
    BATTLE_MARK_REQUESTS = 256,
};

// What the creators were asked for, oldest first (the latest 256 kept).
struct BattleMarkRequest {
    int kind;           // MARK_*
    int position;       // the unit's position, -1 none
    int graphic;        // graphic (type for icon D, variant for the overlay)
    int offsetY;        // the y offset of a unit effect
};
struct BattleMarkLog {
    BattleMarkRequest entries[BATTLE_MARK_REQUESTS];
    int count;          // requests since the battle's start (may exceed the ring)
};
extern BattleMarkLog BattleMarkRequests;

Action* showStatusIconA(Action* unit, int graphic);
Action* showStatusIconB(Action* unit, int graphic);
Action* showStatusIconC(Action* unit, int graphic);
Action* showStatusIconD(Action* unit, int type, int popIn);
Action* showStatusOverlay(Action* unit, int variant);
// The battlefield effect (one at a time); removeFieldEffect takes it away.
Action* showFieldEffect(int graphic);
void removeFieldEffect(void);
// m > 0: the unit shows mount graphic m carrying the riding form of r;
// otherwise the rider goes and the unit shows r.
void setUnitRider(Action* unit, int riderGraphic, int mountGraphic);
// g > 0 gives or changes the extra overlay; otherwise it goes.
void setUnitOverlay(Action* unit, int graphic);
Action* attachUnitEffect(Action* unit, int offsetX, int offsetY, int graphic);
Action* spawnAfterimage(Action* unit);
// The rider (tie key 1) or overlay (tie key 2) Action of a unit. Its gen1
// is the unit's position, gen2 its own act (not 0: an act places it).
Action* createRiderAction(Action* unit, int graphic, int tieKey);
void syncRider(Action* rider);
void syncOverlay(Action* overlay);
// Makes the icons the unit's statusFlags ask for and sets its scale.
void refreshStatusIcons(Action* unit);
// Changes every Action attached to the unit (icons, overlays, spirit form):
// alpha (negative keeps it), then alpha step added; the flags to set and to
// clear. Hidden at alpha 0.
void setAttachedAlpha(Action* unit, int alpha, int step, int setFlags, int clearFlags);
// The field graphic shown, if any.
extern ActionHandle FieldEffectAction;

// Kills the Action a unit's slot holds and empties the slot.
void removeUnitAttachment(ActionHandle* slot);
