// The acts that play poses: ready and turn poses, single motions played
// once, looking around, circling the target and the struggle.
#include "battle/acts_common.h"
#include "battle/battle_acts.h"

#include "sound/sound_effects.h"

namespace {

// Plays a unit's pose acts a frame at a time: playPoseAct picks the act by number, and the chosen
// branch sets motion, facing or speed and steps the animation. Acts that last a fixed time count
// in the unit's frameCounter, and the struggle also uses phaseCounter. Those counters are shared
// with other acts, so a counted act relies on finding them at zero and clears them as it ends.
// Animation speed and motion also stay on the unit afterwards, so one act can set them up for the
// next.
const float CIRCLE_RADIUS = 70.0f;

enum {
    LOOK_FRAMES = 70,
    CIRCLE_FRAMES = 120,
    STRUGGLE_STEPS = 36,
    STRUGGLE_TOGGLES = 9,
    SOUND_STRUGGLE = 163,
    SOUND_STRUGGLE_HIT = 171,
    SOUND_STRUGGLE_BACK = 174,
};

// Acts 7 and 8: the ready pose toward T (home without a target) or the point.
void readyPose(Action* a, BattleUnit* u, int towardPoint)
{
    a->act = BATTLE_MOTION_READY;
    a->animSpeed = 100;
    if (towardPoint) {
        facePoint(a, (float)u->pointX, (float)u->pointY);
    } else {
        TargetRecord* r = currentRecord(u);
        if (r == nullptr || r->position == TARGET_END_MARK)
            facePoint(a, (float)u->homeX, (float)u->homeY);
        else
            faceUnit(a, targetUnit(u));
    }
    // A down unit leaves the pose at double speed for what follows.
    if (playMotionOnce(a, BATTLE_MOTION_READY) && (u->statusFlags & STATUS_DOWN))
        a->animSpeed = 200;
}

void turnPose(Action* a, BattleUnit* u)
{
    a->animSpeed = 100;
    // Read before the motion is played, so the test still sees the slot before this act should the
    // queue move on when the motion finishes.
    int afterReturn = slotAct(u, u->actRead - 1) == ACT_RETURN_HOME;
    if (playMotionOnce(a, BATTLE_MOTION_TURN) && afterReturn && !(u->statusFlags & STATUS_DOWN))
        faceFromStart(getActiveUnit(u->position));
}

// Plays a motion once; restart: then from its first frame again.
void motionOnce(Action* a, int motion, int restart)
{
    if (playMotionOnce(a, motion) && restart)
        restartMotion(a);
}

// Turns two steps one way on the 20th frame and four back on the 50th, so the unit ends two steps
// to the other side of its first heading. The count is tested before it is raised, so the act ends
// on its 71st frame.
void lookAround(Action* a, BattleUnit* u)
{
    a->act = BATTLE_MOTION_STAND;
    int c = u->frameCounter;
    u->frameCounter += 1;
    if (c < LOOK_FRAMES) {
        if (u->frameCounter == 20)
            a->dir = turnDirection(a->dir, -2);
        else if (u->frameCounter == 50)
            a->dir = turnDirection(a->dir, 4);
    } else {
        endAct(a);
        u->frameCounter = 0;
    }
    loopStep(a);
}

void lookAroundLong(Action* a, BattleUnit* u)
{
    // One turn every eighth frame: frame 8 takes entry 0, frame 64 entry 7. The entries add up to
    // zero, so the unit finishes facing as it began.
    static const int turns[8] = {-1, 1, 1, -1, -1, 1, 1, -1};
    a->act = BATTLE_MOTION_STAND;
    int c = u->frameCounter;
    u->frameCounter += 1;
    int n = u->frameCounter;
    if (n % 8 == 0 && n >= 8 && n <= 64)
        a->dir = turnDirection(a->dir, turns[n / 8 - 1]);
    if (c > LOOK_FRAMES - 1) {
        endAct(a);
        u->frameCounter = 0;
    }
    loopStep(a);
}

// The unit jumps between four points around T rather than moving along a circle: above for counts
// 0-30, then right, below and left, up to count 120. T's position is read anew each frame, so the
// points follow it.
void circleTarget(Action* a, BattleUnit* u)
{
    a->act = 16;
    a->animSpeed = 50;
    Action* t = targetUnit(u);
    // Without T (or with T the unit itself) the act only counts its frames.
    int moving = t != nullptr && t != a;
    int c = u->frameCounter;
    if (moving) {
        float x = t->posX, y = t->posY;
        if (c < 31)
            y -= CIRCLE_RADIUS;
        else if (c < 61)
            x += CIRCLE_RADIUS;
        else if (c < 91)
            y += CIRCLE_RADIUS;
        else
            x -= CIRCLE_RADIUS;
        a->posX = x;
        a->posY = y;
        faceUnit(a, t);
    }
    u->frameCounter += 1;
    if (c > CIRCLE_FRAMES - 1) {
        u->frameCounter = 0;
        a->animSpeed = 100;
        // T's own queue is advanced too, which releases a target waiting for the circling to
        // finish. With T the unit itself this is left out, or its queue would move on a second
        // time.
        endAct(a);
        if (moving)
            popAct(t);
    }
    loopStep(a);
}

// The struggle: phaseCounter counts the frames, frameCounter the toggles.
void struggle(Action* a, BattleUnit* u)
{
    if (u->phaseCounter == 0 && u->frameCounter == 0) {
        a->act = BATTLE_MOTION_HIT;
        playSe(SOUND_STRUGGLE, a->x);
        playSe(SOUND_STRUGGLE_HIT, a->x);
    }
    u->phaseCounter += 1;
    int k = u->frameCounter;
    // The gap between toggles shrinks: with k at 0 the first comes on frame 36, then multiples of
    // 35, 34 and so on give frames 70, 102, 132, until the tenth on frame 270 ends the act.
    // Testing k first keeps the remainder from dividing by zero.
    if (k == STRUGGLE_STEPS || u->phaseCounter % (STRUGGLE_STEPS - k) == 0) {
        if (a->act == BATTLE_MOTION_HIT_BACK) {
            a->act = BATTLE_MOTION_HIT;
            playSe(SOUND_STRUGGLE, a->x);
            playSe(SOUND_STRUGGLE_HIT, a->x);
            a->dir = turnDirection(a->dir, 2);
        } else {
            a->act = BATTLE_MOTION_HIT_BACK;
            playSe(SOUND_STRUGGLE, a->x);
            playSe(SOUND_STRUGGLE_BACK, a->x);
        }
        u->frameCounter += 1;
        if (u->frameCounter > STRUGGLE_TOGGLES) {
            u->phaseCounter = 0;
            u->frameCounter = 0;
            // The tenth toggle has just set the other motion and the struggle has turned the unit
            // several times, so both pose and facing are set afresh here.
            a->act = BATTLE_MOTION_HIT_BACK;
            faceFromStart(a);
            endAct(a);
        }
    }
    // Three animation steps a frame play the motion at triple pace.
    for (int i = 0; i < 3; ++i)
        holdStep(a);
}

} // namespace

int playPoseAct(Action* a, int act)
{
    BattleUnit* u = getBattleUnit(a);
    switch (act) {
    case ACT_READY_POSE: readyPose(a, u, 0); return 1;
    case ACT_READY_POSE_POINT: readyPose(a, u, 1); return 1;
    case ACT_TURN_POSE: turnPose(a, u); return 1;
    case ACT_MOTION_5_ONCE:
        if (playMotionOnce(a, BATTLE_MOTION_ATTACK)) {
            restartMotion(a);
            // A cue left standing could be taken by a later act for its own hit cue.
            a->cue = 0;
        }
        return 1;
    case ACT_MOTION_13_ONCE: motionOnce(a, 13, 1); return 1;
    case ACT_MOTION_14_ONCE: motionOnce(a, 14, 1); return 1;
    case ACT_MOTION_15_ONCE: motionOnce(a, 15, 1); return 1;
    case ACT_MOTION_16_ONCE: motionOnce(a, 16, 1); return 1;
    case ACT_MOTION_12_ONCE: motionOnce(a, 12, 0); return 1;
    case ACT_MOTION_18_ONCE: motionOnce(a, 18, 0); return 1;
    case ACT_MOTION_6_ONCE: motionOnce(a, 6, 0); return 1;
    case ACT_SET_MOTION_15: a->act = 15; endAct(a); return 1;
    case ACT_SET_MOTION_0: a->act = BATTLE_MOTION_STAND; endAct(a); return 1;
    case ACT_SET_MOTION_13: a->act = 13; endAct(a); return 1;
    case ACT_EQUIP_CHANGE:
        a->animId = u->equipGraphic;
        if (playMotionOnce(a, BATTLE_MOTION_ATTACK))
            a->cue = 0;
        return 1;
    case ACT_SLOW_MOTION:
        // The act ends at once; the low speed remains for what follows until another act sets its
        // own.
        a->animSpeed = 25;
        endAct(a);
        restartMotion(a);
        return 1;
    case ACT_LOOK_AROUND: lookAround(a, u); return 1;
    case ACT_LOOK_AROUND_LONG: lookAroundLong(a, u); return 1;
    case ACT_CIRCLE_TARGET: circleTarget(a, u); return 1;
    case ACT_STRUGGLE: struggle(a, u); return 1;
    default: return 0;
    }
}
