// The GMN command: an extra unit enters position 20 or 21 (walking in,
// fading in or growing, with its name in the message box and, for kind 2,
// a sparkle rain) while its side fades out, or leaves while its side fades
// back in.
#pragma once

#include "base/action.h"

enum {
    EXTRA_UNIT_MESSAGE_FRAMES = 100,
    EXTRA_UNIT_SPARKLE_FRAMES = 150,
    EXTRA_UNIT_PALETTE_FRAMES = 40,
    EXTRA_UNIT_ENTRY_PALETTE = 13,
};

// The GMN tag handler (one frame of the command).
void handleExtraUnitTag(Action* command);

// The palette number an extra unit remembered when it entered.
int savedPaletteOf(const Action* unit);
