// Battle units: every combatant on the battle screen is an Action whose
// callback is battleUnitProc and whose work area is a BattleUnit. The unit
// plays a script of act numbers (its act queue) against a list of target
// records; the movie's commands fill both. Also the table of the 22 battle
// positions with their screen points, the depth sort of the combatants and
// the geometry the acts share.
#pragma once

#include "base/action.h"
#include "base/action_handles.h"

#include <cstdint>

enum {
    BATTLE_POSITIONS = 22,          // 0-9 one side, 10-19 the other, 20 and 21 extra
    BATTLE_SIDE_POSITIONS = 10,
    BATTLE_FIGHTER_POSITIONS = 20,  // the two sides without the extra positions
    BATTLE_WATCHING_POSITION = 20,  // an own position from here on watches
    MAX_TARGET_RECORDS = 200,
    ACT_QUEUE_SLOTS = 200,
    TIME_PENALTY_SLOTS = 200,
    MAX_SORTED_ACTIONS = 256,
    BATTLE_NAME_SIZE = 29,          // 28 bytes and the terminator
    ACT_QUEUE_END_MARK = -1,
    TARGET_END_MARK = -1,
    ACT_IDLE = 0,
    ACT_FLEE_RUN = 13,
    ACT_QUEUE_RAN_OUT = 220,        // the act of a queue that has run out
    ACT_LAST = 221,
    BATTLE_UNIT_DRAW_LAYER = 9,     // first depth-sorted layer
    BATTLE_PLACEHOLDER_ANIMATION = 100500, // shown until the status text names the graphic
    BATTLE_STEP_END = 7,            // the battle sub-state that ends it: units stand still
};

// Action flags the battle sets or tests (with those of base/action.h).
enum {
    ACT_FLAG_HINT = 0x10,               // the mouse hover shows its hint line
    ACT_FLAG_KEEP_ANIMATING = 0x40,     // an idle unit keeps animating
    ACT_FLAG_NO_LIFE_BARS = 0x2000,
    ACT_FLAG_DEPTH_SORTED = 0x20000,
    ACT_FLAG_OWN_SORT_Y = 0x800000,     // sorted by altSortY instead of y
};

// statusFlags bits.
enum {
    STATUS_IN_PLACE = 0x1,
    STATUS_DOWN = 0x2,
    STATUS_PLAYER = 0x4,
    STATUS_PET = 0x8,
    STATUS_ICON_A_FIRST = 0x10,         // 0x10-0x200: six conditions of icon A
    STATUS_OVERLAY_SHOWN = 0x400,
    STATUS_ICON_B = 0x800,
    STATUS_ENLARGED = 0x1000,
    STATUS_0x2000 = 0x2000,             // set from the status text, kept
    STATUS_ICON_D_FIRST = 0x4000,       // 0x4000-0x80000: six conditions of icon D
    STATUS_ELEMENT_FIRST = 0x1000000,   // 0x1000000-0x8000000: the four element markers
    STATUS_SPIRIT = 0x10000000,
};

// infoFlags bits.
enum {
    INFO_VISIBLE = 0x1,                 // LP and FP may be shown
    INFO_DOWN = 0x2,                    // out of action; the settle test does not wait
};

struct TargetRecord {
    int position;       // or a graphic number or coordinate for some acts; -1 ends
    int flags;          // HitFlags
    int value;
    int value2;
};

// The work area of a battle unit (also of its clones, projectiles and
// ghosts, which play acts but stand in no table entry). Plain data: a
// clone copies it whole.
struct BattleUnit {
    int act;                        // the current battle act 0-221
    int homeX, homeY;
    int startX, startY;
    int standX, standY;
    int position;                   // 0-21; -1 for a ghost copy
    TargetRecord targets[MAX_TARGET_RECORDS];
    int targetIndex;
    int targetCount;
    int actQueue[ACT_QUEUE_SLOTS];
    int actRead;
    int actWrite;                   // -1 when nothing was pushed
    int phaseCounter;
    int hitPauseFrames;
    int recoverFrames;
    int queueActive;
    int statusFlags;
    int infoFlags;
    int lastHitFlags;
    int pointX, pointY;
    int frameCounter;
    int attackKind;
    int finishingBlow;
    int afterimagePhase;
    int afterimageOn;
    int fpCost;
    int coverTarget;
    int effectGraphic;
    int equipGraphic;
    int soundA, soundB, soundC;
    int effectState;
    int effectAnim, effectAnim2;
    int popValue, popKind;
    int comboFlag;
    int unitTechniqueClass;
    int unitTechniqueLevel;
    int unitSubKind;
    int auxValue;
    ActionHandle statusIconA;
    ActionHandle statusOverlay;
    ActionHandle statusIconB;
    ActionHandle ridePair;
    ActionHandle statusIconC;
    ActionHandle statusIconD;
    ActionHandle spiritFront;
    ActionHandle owningCommand;
    ActionHandle spiritLayers[3];
    uint8_t spiritElement;
    uint32_t timePenalties[TIME_PENALTY_SLOTS];    // seconds, read unsigned
    int timePenaltyRead;
    int timePenaltyCount;
    int equipGraphic2;
    ActionHandle overlay;
    ActionHandle rider;
    int elementMarkers[4];          // non-zero: the combatant has that element
};

// The 22 positions' units as handles: a freed Action is never found.
extern ActionHandle ActiveUnitTable[BATTLE_POSITIONS];

// PositionSlotMap and BattlePositionTable (start x, start y, home x, home y).
extern const int PositionSlotMap[BATTLE_POSITIONS];
extern const int BattlePositionTable[BATTLE_POSITIONS][4];

// The own unit's position 0..19, or 20 and more while watching another battle.
extern int OwnBattlePosition;

// The screen shake's offsets, added to every unit's drawing position.
extern int shakeOffsetX;
extern int shakeOffsetY;

// Pushes refused in this battle, each kind logged once.
struct BattleUnitLimitLog {
    int actsLogged;
    int targetsLogged;
    int penaltiesLogged;
};
extern BattleUnitLimitLog BattleUnitLimits;

// Empties the table and forgets the limits logged in the last battle.
void initBattleUnits(void);
// The unit standing at a position; null outside 0-21 or when none stands
// there. Every position read from a text reaches the table through here.
Action* getActiveUnit(int position);
// Enters a unit at a position (null empties it); nothing outside 0-21.
void setActiveUnit(int position, Action* unit);
// The work area of a battle unit (or clone); null for null or another Action.
BattleUnit* getBattleUnit(Action* act);
const BattleUnit* getBattleUnit(const Action* act);

int getPartnerPosition(int position);
// A new unit at its start point, not entered in the table and with its queue
// not reset (the caller does both); null when no Action can be had or the
// position is outside 0-21.
Action* createBattleUnit(int position);

// Act queue and target list. Pushes that would leave no room for the end
// mark are refused (one log line per battle); a null unit is ignored.
void pushAct(Action* command, Action* unit, int act);
void setActAt(Action* command, Action* unit, int act, int index);
void popAct(Action* unit);
void resumeCurrentAct(Action* unit);
void pushTarget(Action* unit, int position, int flags, int value);
void pushTarget2(Action* unit, int position, int flags, int value, int value2);
int nextTarget(Action* unit);
// Appends a time penalty (seconds) to the unit's list.
void pushTimePenalty(Action* unit, uint32_t seconds);
// LP and FP a server text gives a unit, as it keeps them: the maxima read
// unsigned (saturated), the points within 0..their maximum.
void boundServerPoints(int* lp, int* maxLp, int* fp, int* maxFp);
// LP and FP changed by a server's value, read unsigned (a gain never lowers
// the value, a loss never raises it): summed in 64 bits, never below 0, a
// gain stopping at the maximum.
void loseLp(Action* unit, int value);
void gainLp(Action* unit, int value);
void loseFp(Action* unit, int value);
void gainFp(Action* unit, int value);

// The head of a battle command's work area that the settle test reads.
struct BattleCommandHead {
    int tag;            // index in the tag table; BATTLE_TAG_END ends the battle
    int positionMask;   // bit p: the command involves the unit at position p
};
enum { BATTLE_TAG_END = 23 };

// 1 when every unit the command involves is settled; idle units away from
// home are sent home on the way (and 0 is returned that frame).
int areUnitsSettled(Action* command, int waitForDown);

// Gives every depth-sorted Action its draw priority; returns the number sorted.
int sortUnitsByDepth(void);

// Geometry.
void normalizeHeading(Action* act);
void updateDirection8(Action* act);
void stepForward(Action* act);
void turnTowardPoint(Action* act, float x, float y, int updateDirection, int rate);
void turnTowardUnit(Action* act, Action* other, int updateDirection, int rate);
void faceFromStart(Action* unit);
int distanceToPoint(Action* act, float x, float y);
int distanceToUnit(Action* act, Action* other);

int countFinishingBlows(void);
// Seeds the shared generator with (units at 0-19) x (length of the movie
// text, its "M" and separator counted) x n; returns the seed.
int seedBattleRandom(const char* movieText, int n);
int motionHasHitCue(Action* unit);
void applyFpCost(Action* unit);

// The per-frame callback of a unit.
int battleUnitProc(Action* unit);

// For a combatant's Action: 1 with its position (0..21) and statusFlags
// (bit 0x2000 shows its hover hint in colour 4); 0 for any other Action.
int getBattleUnitHint(const Action* act, int* position, int* flags);
