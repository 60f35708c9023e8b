// The battle's 30-second command time limit, for tests that only need it to
// have run out: waiting it out costs 1,800 frames.
#pragma once

#include <cstdint>

// Moves the fake clock and the frame clock on by ms together: the next pass
// is as late as it would have been without the jump, so none is skipped.
void jumpClocks(uint32_t ms);

// Called after every main-loop pass with the caller's count of passes: once
// command input has run settle passes with its limit still counting (the
// player's steps have settled), both clocks move on to the limit's end, so
// the next pass finds it run out as the 1,800th would.
void lapseCommandLimit(int* inputPasses, int settle = 60);
