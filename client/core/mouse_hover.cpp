#include "core/mouse.h"

#include "core/stand_in_calls.h"

// Stand-in until the display and text queues are built: nothing is under
// the mouse.
void updateMouseHover(void)
{
    noteStandInCall("updateMouseHover");
    HoverIndex = -1;
    HoverSuppress = 0;
    MouseState.hoverLayer = HOVER_NOTHING_LAYER;
}

// Stand-in until the display queue is built.
void highlightTextLabels(int group)
{
    (void)group;
}
