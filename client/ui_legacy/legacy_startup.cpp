// The older window set builds a few layouts before the program proper
// starts. They run here in one fixed order, as a plain list of calls:
// initialisers of other windows go before or after these by their place in
// the list.
#include "ui_legacy/legacy_startup.h"

#include "ui_legacy/bottom_bar_layout.h"
#include "ui_legacy/settings_pages.h"
#include "ui_legacy/status_skill_windows.h"

int legacyStartupRuns;

void (*const LegacyStartupSteps[LEGACY_STARTUP_STEPS])(void) = {
    initSystemMenuButtons,
    initChatSettingsButtons,
    initBgmSettingsButtons,
    initSeSettingsButtons,
    initCursorSettingsButtons,
    initItemMoveSettingsButtons,
    initScanLineSyncButtons,
    initChatButtonSettingsButtons,
    initMapWindowFrame,
    initBottomBarTop,
    copyBottomBarHeight,
    copyBottomBarHeightAgain,
    [] { initBottomBarButton(0); },
    [] { initBottomBarButton(1); },
    [] { initBottomBarButton(2); },
    [] { initBottomBarButton(3); },
    [] { initBottomBarButton(4); },
    [] { initBottomBarButton(5); },
    [] { initBottomBarButton(6); },
    [] { initBottomBarButton(7); },
};

void runLegacyStartupInitialisers(void)
{
    for (void (*step)(void) : LegacyStartupSteps)
        step();
    ++legacyStartupRuns;
}
