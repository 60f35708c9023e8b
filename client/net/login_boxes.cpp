#include "net/login_boxes.h"

#include "core/main_window.h"
#include "core/stand_in_calls.h"
#include "plat_text.h"

// Stand-in until the login boxes are built.
void resetMessageBox(void)
{
    noteStandInCall("resetMessageBox");
}

// Stand-in until the login boxes are built: the text in a desktop box,
// answered at once.
int showMessageBox(const char* text)
{
    noteStandInCall("showMessageBox");
    showErrorBox(text, CP_BIG5);
    return 1;
}
