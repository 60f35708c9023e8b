#include "battle/battle_effects.h"

#include "base/stand_in_calls.h"
#include "gfx/display_device.h"

int translucentFlag(void)
{
    return isDirect3D() ? ACT_FLAG_HALF_ALPHA : ACT_FLAG_ODD_FRAMES;
}

int oddFrameTranslucentFlag(void)
{
    return isDirect3D() ? ACT_FLAG_HALF_ALPHA : ACT_FLAG_EVEN_FRAMES;
}

int flickeringFlag(void)
{
    return isDirect3D() ? ACT_FLAG_HALF_ALPHA : ACT_FLAG_ODD_FRAMES;
}

void setEffectDefaults(Action* act)
{
    (void)act;
}

int effectTier(int level)
{
    (void)level;
    return 0;
}

// Stand-in until the kinds are made.
Action* spawnBattleEffect(Action* unit, int offsetY, int kind, int blend, int link)
{
    noteStandInCall("spawnBattleEffect");
    (void)unit, (void)offsetY, (void)kind, (void)blend, (void)link;
    return nullptr;
}

// Stand-in until the kinds are made.
Action* spawnLinkedEffect(Action* unit, int offsetY, int kind, int blend)
{
    noteStandInCall("spawnLinkedEffect");
    (void)unit, (void)offsetY, (void)kind, (void)blend;
    return nullptr;
}
