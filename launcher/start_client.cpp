// Starting the client: the file must lie in the launcher's own folder, and
// that file is the one started, by its absolute path; no shell and no search
// of PATH are involved, so no other program of the same name can start.
#include "start_client.h"

#include "form1.h"
#include "launch_command_line.h"
#include "launcher_log.h"
#include "launcher_settings.h"

#include "plat_core.h"
#include "plat_form.h"
#include "plat_game_name.h"
#include "plat_text.h"

#include <cstdio>

char LauncherFolder[PLAT_PROCESS_PATH_SIZE];
int LaunchedClientPid = -1;

namespace {

const char* boxCaption(void)
{
    return BIG5(TOVI_GAME_NAME "提示您");
}

} // namespace

void startClient(void)
{
    char path[PLAT_PROCESS_PATH_SIZE];
    int n = snprintf(path, sizeof path, "%s/%s", LauncherFolder, CLIENT_PROGRAM_NAME);
    if (LauncherFolder[0] != '/' || n < 0 || n >= (int)sizeof path || !platFileExists(path)) {
        platMessageBox(BIG5("錯誤：沒有找到tovi42.exe文件,請將登陸放的目錄下運行."), CP_BIG5, boxCaption(), CP_BIG5,
                       PLAT_MB_OK);
        closeForm1();
        return;
    }

    int windowMode = Form1Controls[CHECK1].value;
    int level = form1DrawingLevel();
    platFormHide();

    LaunchCommandLine line;
    int built = buildLaunchCommandLine(&line, LauncherServerHost, level, windowMode, Form1Controls[CHECK3].value,
                                       Form1Controls[CHECK4].value);
    const char* argv[LAUNCH_MAX_WORDS + 1];
    for (int i = 0; i < line.count; ++i)
        argv[i] = line.words[i];
    argv[line.count] = nullptr;

    char text[LAUNCH_MAX_WORDS * LAUNCH_WORD_SIZE];
    joinLaunchCommandLine(&line, text, sizeof text);
    launcherLog("starting %s: %s", path, text);
    LaunchedClientPid = built ? platStartProcess(path, argv, nullptr) : -1;
    if (LaunchedClientPid > 0)
        launcherLog("started the client: process %d", LaunchedClientPid);
    if (LaunchedClientPid < 0)
        platMessageBox(BIG5("無法啟動tovi42。"), CP_BIG5, boxCaption(), CP_BIG5, PLAT_MB_OK | PLAT_MB_ICONERROR);
    closeForm1();
}
