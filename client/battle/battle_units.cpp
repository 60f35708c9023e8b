#include "battle/battle_units.h"

#include "base/stand_in_calls.h"

ActionHandle ActiveUnitTable[BATTLE_POSITIONS];
int OwnBattlePosition;

const int PositionSlotMap[BATTLE_POSITIONS] = {
    2, 1, 3, 0, 4, 7, 6, 8, 5, 9, 12, 11, 13, 10, 14, 17, 16, 18, 15, 19, 20, 21,
};

// Rows of PositionSlotMap: start x, start y, home x, home y.
const int BattlePositionTable[BATTLE_POSITIONS][4] = {
    {910, 590, 610, 290},   {845, 625, 545, 325},   {780, 660, 480, 360},   {715, 695, 415, 395},
    {650, 730, 350, 430},   {845, 540, 545, 240},   {781, 576, 481, 276},   {718, 613, 418, 313},
    {654, 649, 354, 349},   {590, 685, 290, 385},   {-14, -194, 285, 105},  {-77, -157, 222, 142},
    {-141, -121, 158, 178}, {-205, -85, 94, 214},   {-269, -49, 30, 250},   {45, -143, 345, 156},
    {-18, -107, 281, 192},  {-81, -71, 218, 228},   {-145, -35, 154, 264},  {-209, 0, 90, 300},
    {768, 663, 418, 313},   {-131, -121, 218, 228},
};

void initBattleUnits(void)
{
    noteStandInCall("initBattleUnits");
}

Action* getActiveUnit(int position)
{
    if (position < 0 || position >= BATTLE_POSITIONS)
        return nullptr;
    return actionFromHandle(ActiveUnitTable[position]);
}

void setActiveUnit(int position, Action* unit)
{
    if (position < 0 || position >= BATTLE_POSITIONS)
        return;
    ActiveUnitTable[position] = actionHandleOf(unit);
}

BattleUnit* getBattleUnit(Action* act)
{
    if (act == nullptr || act->callback != battleUnitProc || act->yobi == nullptr)
        return nullptr;
    return (BattleUnit*)act->yobi;
}

const BattleUnit* getBattleUnit(const Action* act)
{
    return getBattleUnit(const_cast<Action*>(act));
}

int getPartnerPosition(int position)
{
    if ((position >= 0 && position <= 4) || (position >= 10 && position <= 14))
        return position + 5;
    return position - 5;
}

Action* createBattleUnit(int position)
{
    noteStandInCall("createBattleUnit");
    (void)position;
    return nullptr;
}

void pushAct(Action* command, Action* unit, int act) { noteStandInCall("pushAct"); (void)command; (void)unit; (void)act; }
void setActAt(Action* command, Action* unit, int act, int index) { noteStandInCall("setActAt"); (void)command; (void)unit; (void)act; (void)index; }
void popAct(Action* unit) { noteStandInCall("popAct"); (void)unit; }
void resumeCurrentAct(Action* unit) { noteStandInCall("resumeCurrentAct"); (void)unit; }
void pushTarget(Action* unit, int position, int flags, int value) { noteStandInCall("pushTarget"); (void)unit; (void)position; (void)flags; (void)value; }
void pushTarget2(Action* unit, int position, int flags, int value, int value2) { noteStandInCall("pushTarget2"); (void)unit; (void)position; (void)flags; (void)value; (void)value2; }
int nextTarget(Action* unit) { noteStandInCall("nextTarget"); (void)unit; return 0; }
void pushTimePenalty(Action* unit, int seconds) { noteStandInCall("pushTimePenalty"); (void)unit; (void)seconds; }
int areUnitsSettled(Action* command, int waitForDown) { noteStandInCall("areUnitsSettled"); (void)command; (void)waitForDown; return 1; }
int sortUnitsByDepth(void) { noteStandInCall("sortUnitsByDepth"); return 0; }
void normalizeHeading(Action* act) { noteStandInCall("normalizeHeading"); (void)act; }
void updateDirection8(Action* act) { noteStandInCall("updateDirection8"); (void)act; }
void stepForward(Action* act) { noteStandInCall("stepForward"); (void)act; }
void turnTowardPoint(Action* act, float x, float y, int updateDirection, int rate) { noteStandInCall("turnTowardPoint"); (void)act; (void)x; (void)y; (void)updateDirection; (void)rate; }
void turnTowardUnit(Action* act, Action* other, int updateDirection, int rate) { noteStandInCall("turnTowardUnit"); (void)act; (void)other; (void)updateDirection; (void)rate; }
void faceFromStart(Action* unit) { noteStandInCall("faceFromStart"); (void)unit; }
int distanceToPoint(Action* act, float x, float y) { noteStandInCall("distanceToPoint"); (void)act; (void)x; (void)y; return 0; }
int distanceToUnit(Action* act, Action* other) { noteStandInCall("distanceToUnit"); (void)act; (void)other; return 0; }
int countFinishingBlows(void) { noteStandInCall("countFinishingBlows"); return 0; }
int seedBattleRandom(const char* movieText, int n) { noteStandInCall("seedBattleRandom"); (void)movieText; (void)n; return 0; }
int motionHasHitCue(Action* unit) { noteStandInCall("motionHasHitCue"); (void)unit; return 0; }
void applyFpCost(Action* unit) { noteStandInCall("applyFpCost"); (void)unit; }

int battleUnitProc(Action* unit)
{
    noteStandInCall("battleUnitProc");
    (void)unit;
    return 0;
}

// Stand-in until the battle units are built: no Action is a combatant
// (tests may answer otherwise, with a position and flags).
int getBattleUnitHint(const Action* act, int* position, int* flags)
{
    noteStandInCall("getBattleUnitHint");
    (void)act;
    if (position)
        *position = standInResult("battleUnitPosition", -1);
    if (flags)
        *flags = standInResult("battleUnitFlags", 0);
    return standInResult("getBattleUnitHint", 0);
}
