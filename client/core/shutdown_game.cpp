/*
 * Takes the client down in one fixed order: palettes and conversion tables, display, music and
 * sound, graphic files, fonts, input method, actions, network and system colour, then two file
 * writes. Loops that see pumpMessages return 0 call it before returning.
 */
#include "base/action.h"

#include "core/desktop_colour.h"
#include "core/init_game.h"
#include "gfx/color_conv.h"
#include "gfx/display_device.h"
#include "gfx/fonts.h"
#include "gfx/own_palette.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "input/ime.h"
#include "net/connection.h"
#include "sound/midi.h"
#include "sound/sound_system.h"
#include "ui/album.h"
#include "ui/window_layout.h"

// Settings, mail and catalog files are written when their windows close,
// not here.
void shutdownGame(void)
{
    freeOwnPalettes();
    freeConvTables();
    releaseDirectDraw();
    releaseDirectMusic();
    endSound();
    closeGraphicFiles();
    deleteFonts();
    endIme();
    EndActionList();
    stopNetwork();
    restoreSystemColor();
    writeWinSaveDate();
    writeAlbumFile();
}
