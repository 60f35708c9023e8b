// The start of a drawn battle frame: the shaken battle picture.
#include "battle/battle_shake.h"

#include "base/action.h"
#include "base/game_math.h"
#include "battle/battle_mode.h"
#include "gfx/display_device.h"
#include "gfx/surface_blit.h"
#include "plat_video.h"

// The offsets themselves live with the units, which add them (battle_units.h).
int shakeAmplitude;
int shakeOn;
int shakeMaxAmplitude = 4;

void copyBattlePictureAt(int x, int y)
{
    if (battleSurface == nullptr)
        return;
    PlatRect source = {0, 0, 640, 480};
    bltFastClipped(x, y, &source, battleSurface);
}

void presentBattleFrame(void)
{
    // On the passes on which hit-stop holds the paused Actions back, the
    // picture holds still with them.
    if (!(HitStop == 1 && HitStopCounter != 0)) {
        int a = shakeAmplitude;
        shakeOffsetX = randomRange(-a, a);
        shakeOffsetY = randomRange(-a, a);
    }
    if (shakeOn == 1) {
        if (shakeAmplitude < shakeMaxAmplitude)
            shakeAmplitude++;
    } else if (shakeAmplitude > 0) {
        shakeAmplitude--;
    }
    copyBattlePictureAt(shakeOffsetX, shakeOffsetY);
}
