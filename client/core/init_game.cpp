/*
 * Brings the client up in one fixed sequence: hooks and data files, display, surfaces, palette and
 * sprites, then the logos, and behind the loading screen the map colours, animations, sound and
 * album. Later steps use what earlier ones made, so a required step that fails returns 0 at once.
 * The main loop starts its passes only on a 1, and on a 0 it ends without calling shutdownGame.
 */
#include "core/init_game.h"

#include "core/client_hooks.h"

#include "base/action.h"
#include "base/frame_pacing.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "base/options.h"
#include "base/settings.h"
#include "base/system_log.h"
#include "core/main_window.h"
#include "core/opening_logos.h"
#include "field/auto_map.h"
#include "gfx/animation.h"
#include "gfx/color_conv.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/graphic_data.h"
#include "gfx/own_palette.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "input/ime.h"
#include "input/mouse.h"
#include "input/settings_apply.h"
#include "plat_game_name.h"
#include "plat_settings.h"
#include "plat_text.h"
#include "sound/midi.h"
#include "sound/sound_system.h"
#include "ui/album.h"
#include "ui/window_layout.h"

int initGame(void)
{
    installClientHooks();
    clearSystemLog();
    initClickGuard();

    // A failed check does not end start-up by itself: OK opens the web site and returns 0, while
    // any other answer carries on with the files as they are.
    if (!checkBinFiles()) {
        int answer = showMainWindowBox(BIG5("訪問玳嵐網站？"), CP_BIG5, BIG5(TOVI_GAME_NAME), CP_BIG5,
                                       PLAT_MB_OKCANCEL | PLAT_MB_ICONERROR);
        if (answer == PLAT_IDOK) {
            platOpenUrl(platWebSiteUrl());
            return 0;
        }
    }

    // Nothing further is made on a half-made display: start-up stops.
    if (!initDisplayInEitherMode())
        return 0;
    conversionBudgetOn = 1;

    if (!createWorkSurfaces()) {
        showErrorBox(BIG5("OffScreenSurface 配置錯誤。"), CP_BIG5);
        return 0;
    }
    allocConvTables();
    if (!initPalette())
        return 0;
    if (!allocSpriteTables()) {
        showErrorBox(BIG5("內存配置錯誤。"), CP_BIG5);
        return 0;
    }
    resetGraphicSurfaces();

    // 0 means success here. Results 1 and 2 each have their own message; any other non-zero value
    // ends start-up without a box.
    int spr = initSprMgr(BinFilePaths[BIN_GRAPHIC], BinFilePaths[BIN_GRAPHIC_INFO]);
    if (spr == 1) {
        showErrorBox(BIG5("請使用*QUILLMERE 登陸器* 啟動遊戲。 "), CP_BIG5);
        return 0;
    }
    if (spr == 2) {
        showErrorBox(BIG5("GraphicV3.bin 載入時發生錯誤,請重試!! "), CP_BIG5);
        return 0;
    }
    if (spr != 0)
        return 0;

    allocOwnPalettes();
    // Seeding must come before initRandomSequence, which draws its starting place from this state;
    // the other way round, the tick count would have no effect on the sequence.
    seedRandom(platTickCount());
    initRandomSequence();
    resetMouseState();
    InitActionList();
    createFonts(0);
    initIme();
    applySettings();
    if (SettingsRecord[SETTINGS_CURSOR_OPTION] == 0)
        showSystemCursor(0);
    // Off while the logos and the loading screen run; it is set again once the loading screen has
    // faded out.
    conversionBudgetOn = 0;

    if (!playOpeningLogos())
        return 0;

    writeSystemLog("fadeInNowLoading Start");
    if (!fadeInNowLoading())
        return 0;

    writeSystemLog("initAutoMapColor Start");
    initAutoMapColor(BinFilePaths[BIN_GRAPHIC_INFO]);

    writeSystemLog("InitSprBinFileOpen Start");
    // Non-zero is the failure here, unlike the display and palette calls above. The message is GBK
    // text, so its code page differs from the Big5 boxes and must change along with the text.
    if (InitSprBinFileOpen(BinFilePaths[BIN_ANIME], BinFilePaths[BIN_ANIME_INFO]) != 0) {
        showErrorBox(GBK("Anime.bin 读取错误。"), CP_GBK);
        return 0;
    }
    openCrdFiles(BinFilePaths[BIN_COORD], BinFilePaths[BIN_COORD_INFO]);

    writeSystemLog("t_music_init Start");
    initSound();
    initDirectMusic(MainWindow);

    writeSystemLog("initAlbumStartUp Start");
    initAlbumStartUp();

    resetFrameClock();
    // Drops any change asked for during start-up, so the first pass of runGameMode runs the
    // GameMode already set.
    PendingGameMode = -1;

    writeSystemLog("fadeOutNowLoading Start");
    if (!fadeOutNowLoading())
        return 0;

    conversionBudgetOn = 1;
    writeSystemLog("initGame OK");
    loadWindowSettings();
    return 1;
}
