// Playing a unit's current battle act for one frame: the act interpreter's
// dispatch and the act numbers of the movement, pose, wait and status acts.
// Each group of acts lives in a file of its own (acts_*.cpp); a group's
// player returns 1 when it knew the act.
#pragma once

#include "base/action.h"

enum {
    // Queue control and idling.
    ACT_STAND = 1,
    ACT_PARK = 172,
    ACT_END_MOVIE = 221,

    // Walking and running.
    ACT_WALK_IN = 2,
    ACT_APPROACH = 3,
    ACT_RUN_TO_TARGET = 4,
    ACT_RUN_STRAIGHT = 5,
    ACT_RUN_TO_POINT = 6,
    ACT_CLOSE_IN = 9,
    ACT_RETURN_HOME = 11,
    ACT_FLEE_STRUGGLE = 12,
    // ACT_FLEE_RUN (13) is in battle_units.h.
    ACT_RUN_TO_CENTRE = 99,
    ACT_RUN_TO_RECORD_POINT = 201,
    ACT_STEP_BESIDE_TARGET = 202,
    ACT_DASH_TO_TARGET = 204,
    ACT_WARP_BEHIND_TARGET = 92,

    // Poses.
    ACT_READY_POSE = 7,
    ACT_READY_POSE_POINT = 8,
    ACT_TURN_POSE = 10,
    ACT_MOTION_5_ONCE = 54,
    ACT_MOTION_13_ONCE = 55,
    ACT_MOTION_14_ONCE = 56,
    ACT_MOTION_15_ONCE = 57,
    ACT_SET_MOTION_15 = 58,
    ACT_MOTION_12_ONCE = 59,
    ACT_MOTION_18_ONCE = 60,
    ACT_MOTION_6_ONCE = 173,
    ACT_MOTION_16_ONCE = 199,
    ACT_SET_MOTION_0 = 62,
    ACT_SET_MOTION_13 = 104,
    ACT_EQUIP_CHANGE = 64,
    ACT_SLOW_MOTION = 97,
    ACT_LOOK_AROUND = 61,
    ACT_LOOK_AROUND_LONG = 63,
    ACT_CIRCLE_TARGET = 103,
    ACT_STRUGGLE = 37,

    // Waiting and facing.
    ACT_WAIT_21 = 23,
    ACT_MARK_STAND_POINT = 24,
    ACT_WAIT_30 = 34,
    ACT_WAIT_60 = 35,
    ACT_WAIT_120 = 36,
    ACT_FACE_ENEMY_SIDE = 38,
    ACT_FACE_COVER_HOME = 39,
    ACT_FACE_COVER_UNIT = 40,
    ACT_FACE_ATTACKER = 41,
    ACT_TARGET_FACES_ME = 42,
    ACT_FALL = 44,                  // a hit reaction: the down monster falls
    ACT_FACE_TARGET = 200,

    // Unit state, drawing and bookkeeping.
    ACT_PAY_FP = 53,
    ACT_SHOW_MARK = 66,
    ACT_SHOW_BALLOON = 67,
    ACT_RESUME_TARGETS = 69,
    ACT_COUNT_HIT = 70,
    ACT_ADVANCE_TARGET_QUEUE = 71,
    ACT_NEXT_TARGET = 72,
    ACT_AFTERIMAGE_ON = 73,
    ACT_AFTERIMAGE_OFF = 74,
    ACT_TRANSLUCENT_ON = 75,
    ACT_TRANSLUCENT_OFF = 76,
    ACT_SOUND_A = 78,
    ACT_SOUND_B = 79,
    ACT_SOUND_C = 80,
    ACT_GROW_BIG = 81,
    ACT_SHRINK_BACK = 82,
    ACT_SPIN_GROW = 83,
    ACT_SHAKE_ON = 86,
    ACT_SHAKE_OFF = 87,
    ACT_HIDE = 89,
    ACT_SHOW = 90,
    ACT_UNFREEZE_TARGET = 94,
    ACT_FREEZE_TARGET = 95,
    ACT_INVESTIGATE = 102,
    ACT_TIME_PENALTY = 161,
    ACT_ALPHA_ON = 162,
    ACT_ALPHA_OFF = 163,
    ACT_TINT_ON = 164,
    ACT_TINT_OFF = 165,
    ACT_FADE_IN = 166,
    ACT_FADE_OUT = 167,
    ACT_FADE_OUT_SLOW = 168,
    ACT_PALETTE = 169,
    ACT_SET_WEATHER = 205,
    ACT_SET_BATTLE_PET = 216,
};

// Motions (the animation's actions) the acts choose.
enum {
    BATTLE_MOTION_STAND = 0,
    BATTLE_MOTION_WALK = 1,
    BATTLE_MOTION_READY = 2,
    BATTLE_MOTION_RUN = 3,
    BATTLE_MOTION_TURN = 4,
    BATTLE_MOTION_ATTACK = 5,
    BATTLE_MOTION_HIT = 8,
    BATTLE_MOTION_HIT_BACK = 9,
    BATTLE_MOTION_DOWN = 10,
};

// One step of the unit's current act. Acts 136, 212 and 213 and numbers
// outside 0-221 do nothing (the unit keeps them) and return 0; every other
// act has its player, which plays it: 1.
int playBattleAct(Action* unit);

// The group players, each 1 when it played the act.
int playQueueAct(Action* unit, int act);
int playMoveAct(Action* unit, int act);
int playPoseAct(Action* unit, int act);
int playWaitAct(Action* unit, int act);
int playStatusAct(Action* unit, int act);
// Size changes 50-52 (acts_size.cpp), clones and ghosts 101, 105, 107, 108
// (acts_clone.cpp), the lob 110-112 (acts_lob.cpp), the spirit form 158,
// 159 (acts_spirit.cpp) and riding 217-219 (acts_ride.cpp).
int playSizeAct(Action* unit, int act);
int playCloneAct(Action* unit, int act);
int playLobAct(Action* unit, int act);
int playSpiritAct(Action* unit, int act);
int playRideAct(Action* unit, int act);
