#include "ui/connection_lost_box.h"

#include "core/mouse.h"
#include "core/stand_in_calls.h"

// Stand-in for the window system: nothing is drawn; a left click anywhere
// stands for the OK button.
int showConnectionLostBox(void)
{
    noteStandInCall("showConnectionLostBox");
    return (MouseState.events & MOUSE_LEFT_DOWN) ? 1 : 0;
}
