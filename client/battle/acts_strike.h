// Landing a blow: the strike (act 14) and the value application that every
// act landing a blow shares. The server decided each outcome; the attacker's
// current target record holds it (position, HitFlags, value) and the
// struck unit's queue holds the reaction that popping it releases.
#pragma once

#include "base/action.h"
#include "battle/battle_units.h"

// HitFlags bits as the acts read them.
enum {
    BLOW_EXTRA_SPARK = 0x2,          // spark 110008, then mark 22454 after the value
    BLOW_PLAIN_SPARK = 0x4,          // spark 110000 instead of the class spark
    BLOW_DODGE = 0x8,
    BLOW_RECOVER_FAST = 0x10,
    BLOW_DOWN = 0x20,
    BLOW_AFTERIMAGE_EVADE = 0x100,
    BLOW_SPARK_WHIRL = 0x200,
    BLOW_BLUE_SPARK = 0x400,
    BLOW_HURT_BACK = 0x800,
    BLOW_APPROACH_FAST = 0x1000,
    BLOW_STRUCK_BACK = 0x2000,
    BLOW_HEAL = 0x4000,
    BLOW_NO_LP = 0x8000,
    BLOW_CLASS_ICON = 0x80000,
    BLOW_WAKES = 0x100000,
    BLOW_MARK_22329 = 0x200000,
    BLOW_MARK_22330 = 0x400000,
    BLOW_CHANGE_LOOK = 0x800000,
    BLOW_MARK_22330_B = 0x1000000,
    BLOW_MARK_22328 = 0x2000000,
    BLOW_DODGE_SPIN = 0x8000000,
    BLOW_ZERO_MARK = 0x10000000,     // a value of 0 is shown as mark 22459
    BLOW_CATCH = 0x20000000,         // a thrown weapon is caught
};

enum {
    ACT_STRIKE = 14,
    ACT_HIT_JITTER = 25,
    ACT_DODGE = 29,
    STRIKE_PAUSE = 14,              // the attacker's pause after a blow
    STRIKE_PAUSE_DOWN = 28,         // ... that put its target down
    BLOW_NUMBER_LP_LOSS = 6,
    BLOW_NUMBER_LP_GAIN = 5,
    BLOW_NUMBER_FP_GAIN = 4,
    BLOW_NUMBER_FP_LOSS = 3,
    BLOW_NUMBER_FONT = 2,
    BLOW_NUMBER_RISE = 80,               // numbers start this far over the feet
    BLOW_MARK_MISS = 22331,
    BLOW_MARK_ZERO = 22459,
    BLOW_MARK_AFTER_VALUE = 22454,
    BLOW_SPARK_EXTRA = 110008,
    BLOW_SPARK_PLAIN = 110000,
    BLOW_SPARK_BLUE = 110098,
    BLOW_SOUND_AFTERIMAGE_EVADE = 210,
    BLOW_SOUND_LOB_IMPACT = 267,
};

// The acts that land a blow, each with its own differences from act 14.
enum BlowAct {
    BLOW_STRIKE = 14,
    BLOW_CARRIER = 16,
    BLOW_BOOMERANG = 21,
    BLOW_CHARGE = 100,
    BLOW_WHIRL = 106,
    BLOW_LOB = 112,
};

// Spark A and spark B of a blow by an attacker of this technique class
// (0: none); flags 0x4 and 0x400 choose 110000 and 110098. act tells the
// classes whose spark depends on the act (105 for act 14, 110 for act 16).
// *direction gets the spark's direction (class 262: 1).
int classSparkA(int techniqueClass, int flags, int act, int* direction);
int classSparkB(int techniqueClass);

// The struck unit goes down: STATUS_DOWN, its finishingBlow 1, hit-stop on.
void putUnitDown(Action* unit);
// Releases the hit-stop a down unit held: off when fewer than two units
// hold it; the unit's finishingBlow becomes 0 in any case.
void releaseHitStop(Action* unit);
// popNumber over a unit (at its screen x, y - 80, font option 2).
void popUnitNumber(Action* unit, int value, int kind);
// A number's value applied to the unit by its kind: 6 LP lost, 5 LP gained,
// 4 FP gained, 3 FP lost (each kept within 0 and the maximum); other kinds
// change nothing.
void applyPopValue(Action* unit, int value, int kind);

// The extra marks and the change of look of a unit's current record:
// p is the acting unit's own position, u the unit whose record it is. With
// 0x800000 u's read index moves on to the third record (a copy of the
// current one).
void applyHitExtras(int p, Action* u);
// The same for a work area that is not a battle unit's own (a projectile
// holding a copy of its attacker's record).
void applyHitExtrasOf(int p, BattleUnit* u);

// The final blow of act 14 on T with the hit cue: sparks, value, numbers,
// marks, queues popped, the attacker's hit pause.
void landStrikeBlow(Action* attacker, Action* t, int cue);

// The blow of a carrier (act 16), a boomerang (act 21), a charge (100) or
// a whirl (106) on T with the striker's current record; first is 1 for the
// first record of a sweep. The striker's hit pause is set as its act says.
void landCarrierBlow(Action* striker, Action* t, BlowAct act, int first);

// Act 112's landing on T, called by the lobbed object's act for each record
// after it showed the spark, turned T and ran applyHitExtras: the value
// rules of act 100 with sound 267, the thrower's spirit sparks and element
// marks. A null T changes nothing.
void landLobBlow(Action* thrower, Action* t, const TargetRecord* record);

// The acts of the strike and the attacks: 14, 15, 18, 65, 68, 84, 88, 93,
// 98, 100, 106, 214; 1 when it played the act.
int playStrikeAct(Action* unit, int act);
// The attack acts besides the strike (acts_attack.cpp).
int playAttackAct(Action* unit, int act);
// The hit reactions 25-33, 109, 160, 203 (acts_hit.cpp).
int playHitAct(Action* unit, int act);
// Down, vanish and revival 43-49, 77, 91, 207-209 and the number acts 154,
// 155 (acts_down.cpp).
int playDownAct(Action* unit, int act);
// The thrown objects' flight 16, 17, 19-22, 215 (acts_thrown.cpp).
int playThrownAct(Action* unit, int act);

// The combo motion rows' shared step index (act 98); 0 at start-up.
extern int ComboMotionStep;
