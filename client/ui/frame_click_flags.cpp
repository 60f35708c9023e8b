#include "ui/frame_click_flags.h"

#include "base/game_math.h"

void clearFrameClickFlags(void)
{
    nextRandomSequence();
}
