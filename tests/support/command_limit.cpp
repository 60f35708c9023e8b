/*
 * Counts consecutive passes of open command input, checks the time left against the limit, then
 * jumps both clocks by that remainder.
 */
#include "command_limit.h"

#include "base/frame_pacing.h"
#include "base/game_state.h"
#include "battle/battle_commands.h"
#include "battle/battle_mode.h"
#include "battle/command_timeout.h"
#include "plat_core.h"
#include "plat_headless.h"

#include <gtest/gtest.h>

#include <cmath>

void jumpClocks(uint32_t ms)
{
    platHeadlessAdvanceClock(ms);
    // Wraps at 2^32, so 4294967290 plus 10 becomes 4.
    NextFrameTime = std::fmod(NextFrameTime + ms, 4294967296.0);
}

void lapseCommandLimit(int* inputPasses, int settle)
{
    // A single pass outside command input restarts the count from 0.
    bool counting = GameMode == GAME_MODE_BATTLE && ScreenStep == BATTLE_STEP_COMMAND && CommandInput.inputActive;
    *inputPasses = counting ? *inputPasses + 1 : 0;
    int32_t left = commandTimeLeft(CommandInput.inputDeadline, platTickCount());
    // Once the limit has run out, no further jump is made.
    if (*inputPasses < settle || left <= 0)
        return;
    // Waited out frame by frame, a limit longer than 30 seconds would fail.
    EXPECT_LE(left, COMMAND_TIME_LIMIT_MS - settle * 16) << "the command time limit";
    jumpClocks((uint32_t)left);
}
