/*
 * Brings up the headless platform and the form for each launcher test, and turns simulated input
 * into queued messages. Nothing reaches the form until pump() drains the queue, so a test queues
 * its input, pumps, and then looks at the form's state.
 */
#include "launcher_fixture.h"

#include "form1.h"

#include "plat_form.h"
#include "plat_headless.h"
#include "plat_text.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

void LauncherTest::SetUp()
{
    // A fatal failure in the base set-up returns from that function alone; the wrapper stops this
    // one as well.
    ASSERT_NO_FATAL_FAILURE(TempFolderTest::SetUp());
    ASSERT_EQ(platInit(), PLAT_BACKEND_HEADLESS);
    temp = folder();
    loadForm1();
    ASSERT_EQ(platFormCreate("Form1", CP_BIG5, FORM1_WIDTH, FORM1_HEIGHT, 1, KEY_BLUE), 1);
}

void LauncherTest::TearDown()
{
    // Undoes SetUp in reverse: the form goes before its platform, the temporary folder last.
    platFormDestroy();
    platShutdown();
    TempFolderTest::TearDown();
}

void LauncherTest::queue(int kind, int x, int y, int key)
{
    PlatMessage m;
    memset(&m, 0, sizeof m);
    m.kind = kind;
    m.x = x;
    m.y = y;
    m.key = key;
    platHeadlessQueueMessage(&m);
}

void LauncherTest::click(int x, int y)
{
    queue(PM_LBUTTONDOWN, x, y);
    queue(PM_LBUTTONUP, x, y);
}

void LauncherTest::key(int vk)
{
    queue(PM_KEYDOWN, 0, 0, vk);
    queue(PM_KEYUP, 0, 0, vk);
}

void LauncherTest::pump()
{
    PlatMessage m;
    while (platFormPeekMessage(&m))
        form1HandleMessage(&m);
}

void LauncherTest::centreOf(int control, int* x, int* y)
{
    int cx, cy, w, h;
    form1ControlRect(control, &cx, &cy, &w, &h);
    *x = cx + w / 2;
    *y = cy + h / 2;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}
