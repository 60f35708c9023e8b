// The program's entry point: the arguments after the program name form the
// client's command line.
#include "core/command_line.h"
#include "core/win_main.h"
#include "plat_core.h"
#include "ui_legacy/legacy_startup.h"

int main(int argc, char** argv)
{
    runLegacyStartupInitialisers();
    setClientCommandLine(argc, argv);
    int code = WinMain(ClientCommandLine);
    platShutdown();
    return code;
}
