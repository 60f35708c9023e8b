// Kestrune: the launcher. Shows Form1 until the player starts the client,
// leaves, or closes the window.
#include "background_picture.h"
#include "form1.h"
#include "form1_draw.h"
#include "launcher_settings.h"
#include "start_client.h"

#include "plat_core.h"
#include "plat_form.h"
#include "plat_headless.h"
#include "plat_process.h"
#include "plat_text.h"

#include <cstdio>

namespace {

uint32_t Form1Frame[FORM1_WIDTH * FORM1_HEIGHT];

// Headless, the input is the script's: once every scripted message has been
// given, nothing can happen any more and the launcher ends.
int headlessInputUsedUp(void)
{
    return platBackend() == PLAT_BACKEND_HEADLESS && platHeadlessTimedMessageCount() == 0;
}

// One pass a frame: the form's messages, then its face when it changed.
void runForm1(void)
{
    while (!Form1Closed) {
        PlatMessage msg;
        int any = 0;
        while (!Form1Closed && platFormPeekMessage(&msg)) {
            form1HandleMessage(&msg);
            any = 1;
        }
        if (!any && !Form1Closed && headlessInputUsedUp()) {
            fprintf(stderr, "Kestrune: no window and no more scripted input; ending\n");
            closeForm1();
        }
        if (Form1Closed)
            break;
        if (Form1Dirty) {
            Form1Dirty = 0;
            drawForm1(Form1Frame);
            platFormPresent(Form1Frame);
        }
        platSleep(10);
    }
}

} // namespace

int main(int, char**)
{
    if (platInit() == PLAT_BACKEND_NONE)
        return 1;
    loadLauncherSettings();
    if (!platProgramFolder(LauncherFolder, sizeof LauncherFolder))
        fprintf(stderr, "Kestrune: the launcher's own folder cannot be read\n");

    loadForm1();
    if (!platFormCreate("Form1", CP_BIG5, FORM1_WIDTH, FORM1_HEIGHT, 1, Form1BackColor)) {
        fprintf(stderr, "Kestrune: the window cannot be opened\n");
        platShutdown();
        return 1;
    }
    static uint32_t icon[ICON_SIZE * ICON_SIZE];
    drawLauncherIcon(icon);
    platFormSetIcon(icon, ICON_SIZE);

    runForm1();

    releaseForm1Drawing();
    platFormDestroy();
    platShutdown();
    return 0;
}
