#include "field/cut_objects.h"

#include "base/action.h"
#include "field/map_draw_lists.h"
#include "field/map_renderer.h"
#include "gfx/animation.h"

// Where a cut object keeps its values in its Action: the current cell in
// gen1/gen2, the target cell in gen3/gen4, the draw offset in genShort[0..1].
static void placeOnScreen(Action* act)
{
    float sx = 0, sy = 0;
    worldToScreen(act->posX, act->posY, &sx, &sy);
    act->x = (int)(sx + 0.5f);
    act->y = (int)(sy + 0.5f);
}

Action* createCutObjectAction(int graphicNo, int x, int y)
{
    Action* act = GetAction(2, 0);
    if (act == nullptr)
        return nullptr;
    act->callback = nullptr;
    act->animId = graphicNo;
    act->gen1 = x;
    act->gen2 = y;
    act->gen3 = x;
    act->gen4 = y;
    act->posX = 64.0f * (float)x;
    act->posY = 64.0f * (float)y;
    act->act = 0;
    act->dir = 0;
    act->drawPriority = 10;
    act->flags = 48;
    act->speed = 0;
    placeOnScreen(act);
    return act;
}

void setCutObjectOffset(Action* act, int offsetX, int offsetY)
{
    act->genShort[0] = (int16_t)offsetX;
    act->genShort[1] = (int16_t)offsetY;
}

void drawCutObjectAction(Action* act)
{
    placeOnScreen(act);
    stepAnimation(act, 100, 0, 0);
    // Animated cut objects add their draw offset; the ground and the still
    // cut-outs subtract theirs.
    putObjectDrawEntry(act->graphic, 64.0f * (float)act->gen1, 64.0f * (float)act->gen2, act->x + act->genShort[0],
                       act->y + act->genShort[1], &act->drawParams);
}
