// PNO, ANR and PUE: one unit shows a graphic or plays one act, then turns
// back to its side.
#include "battle/battle_tags.h"

#include "battle/battle_units.h"
#include "battle/command_tags.h"

namespace {

// The unit at the first field plays acts (with effect graphic effect when
// it is not 0), then the command waits and turns it.
void playPose(Action* command, int effect, int firstAct, int secondAct)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase != 0) {
        settleAndEnd(command, 0, 1);
        return;
    }
    Action* a = readTagUnit(command, &battleParse.actorPos);
    if (a != nullptr) {
        if (effect != 0)
            getBattleUnit(a)->effectGraphic = effect;
        pushAct(command, a, firstAct);
        if (secondAct >= 0)
            pushAct(command, a, secondAct);
        resumeCurrentAct(a);
    }
    toSettlePhase(command);
}

} // namespace

void handleRecoverPoseTag(Action* command)
{
    playPose(command, 0, 139, -1);
}

void handleStrainPoseTag(Action* command)
{
    playPose(command, 0, 141, -1);
}

void handleNoEffectTag(Action* command)
{
    playPose(command, 22334, 66, 63);
}
