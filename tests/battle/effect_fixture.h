// The small world the effect tests play in: the sample data loaded, an empty
// action list and battle table, units made on their positions and frames of
// the action list run by hand.
#pragma once

#include "base/action.h"
#include "battle/battle_units.h"
#include "temp_folder.h"

#include <vector>

class EffectWorld : public ClientTest {
public:
    void SetUp() override;
    // A unit at its home point, entered in the table, motion 0 facing
    // direction 3, its animation stepped once (as a standing combatant).
    Action* unitAt(int position, int graphic = 100500);
    // n passes of the action list (dead Actions are freed by the next pass).
    static void run(int n = 1);
    // Live Actions other than the units, in list order.
    static std::vector<Action*> effects(void);
    static int liveCount(void);
};
