/*
 * Runs two screens as step machines on the shared ScreenStep, one call doing one step's work:
 * loading the chosen character, and logging out to server select. Loading polls the login popup;
 * success sends the profile and enters the field, a failure leaves its text in
 * CharacterScreenMessage for the message box of step 101. Logout repeats step 0 until its
 * transition has finished, then saves, clears the field and polls the logout popup, whose result
 * picks the way back to server select.
 */
#include "login/character_load.h"

#include "base/action.h"
#include "base/frame_pacing.h"
#include "base/game_state.h"
#include "field/carriers.h"
#include "field/field_characters.h"
#include "field/own_character_state.h"
#include "gfx/palette.h"
#include "gfx/screen_transition.h"
#include "gfx/surface_blit.h"
#include "input/settings_apply.h"
#include "login/login_boxes.h"
#include "login/login_requests.h"
#include "login/progress_popups.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "net/connection.h"
#include "plat_game_name.h"
#include "plat_settings.h"
#include "plat_text.h"
#include "sound/bgm.h"
#include "ui/character_profile.h"
#include "ui/window_set.h"
#include "ui_npc/guild_data.h"

#include <cstdio>
#include <cstring>

char CharacterScreenMessage[LOGOUT_MESSAGE_SIZE];
int LogoutTransitionStep;

static void setMessage(const char* text)
{
    copyTextCut(CharacterScreenMessage, text, LOGOUT_MESSAGE_SIZE);
}

void updateLoadCharacterMode(void)
{
    switch (ScreenStep) {
    case 0:
        resetCharLoginPopup();
        resetGuildData();
        ScreenStep = 1;
        [[fallthrough]];
    case 1: {
        int r = runCharLoginPopup();
        if (r == 1) {
            sendProfileOnEnter();
            setGameMode(GAME_MODE_FIELD);
        } else if (r == -1) {
            setMessage(BIG5("角色資料讀取超時，請重新登錄。"));
            ScreenStep = 100;
        } else if (r == -2) {
            setMessage(BIG5("地圖讀取失敗，請重新登錄。  "));
            ScreenStep = 100;
        }
        break;
    }
    case 100:
        resetMessageBox();
        ScreenStep = 101;
        break;
    case 101:
        // The connection stays open; the next connect closes it first.
        if (showMessageBox(CharacterScreenMessage))
            setGameMode(GAME_MODE_SERVER_SELECT);
        break;
    default:
        break;
    }
}

int runLogoutTransition(void)
{
    // The first call only prepares the transition and returns 0, so runScreenTransition starts on
    // the second. The step stays 1 after the end: updateLogoutMode sets it back to 0, without
    // which the next logout would skip this preparation.
    if (LogoutTransitionStep == 0) {
        copyBackBufferToBattleSurface();
        FrameDrawMode = FRAME_DRAW_KEEP;
        fadeOutBgm();
        resetFrameClock();
        transitionStart = 1;
        LogoutTransitionStep = 1;
        switchWindowsForMode();
        killAllCarriers();
        return 0;
    }
    if (!runScreenTransition(14, 8, 2.0f))
        return 0;
    FrameDrawMode = FRAME_DRAW_CLEAR;
    requestPalette(0, 0);
    return 1;
}

void formatMaintenanceMessage(char* out, int size)
{
    if (out == nullptr || size < 1)
        return;
    // Built at full size here and cut to the caller's size at the end, so out may be smaller.
    // snprintf writes at most 255 bytes and the terminator, so used is at most 255 and the room
    // left for the address is at least 1.
    char message[LOGOUT_MESSAGE_SIZE];
    snprintf(message, sizeof message, "%s\n%s\n%s", BIG5("服務器緊急維護，您已被GM中止遊戲，請關注網站公告。 "),
             BIG5(TOVI_GAME_NAME "最新動態請關注官方網站。  "), GBK("网址："));
    // The address is a setting of any length: it is cut on a character
    // boundary so that the message fits the box's buffer.
    int used = (int)strlen(message);
    copyTextCut(message + used, platWebSiteUrl(), (int)sizeof message - used);
    copyTextCut(out, message, size);
}

static void failLogout(const char* text)
{
    // Goes straight to step 101 because the message box is reset here; the load screen uses its
    // step 100 for that.
    stopNetwork();
    setMessage(text);
    resetMessageBox();
    ScreenStep = 101;
}

void updateLogoutMode(void)
{
    switch (ScreenStep) {
    case 0:
        // No receive handler changes the game model while the game ends.
        receiveSuspended = 1;
        // While this returns 0 ScreenStep stays 0, so the saving and clearing below run once,
        // after the transition.
        if (runLogoutTransition() == 0)
            break;
        // Saved before the request goes out, so a logout that fails keeps them.
        saveAllSettings();
        LogoutTransitionStep = 0;
        removeOwnCharacter();
        clearFieldCharacters();
        KillAllActions();
        ScreenStep = 1;
        [[fallthrough]];
    case 1:
        resetCharLogoutPopup();
        ScreenStep = 2;
        break;
    case 2: {
        int r = runCharLogoutPopup();
        if (r == 1) {
            stopNetwork();
            KillAllActions();
            setGameMode(GAME_MODE_SERVER_SELECT);
        } else if (r == 2) {
            // The server ended the game: the next logout is sent again.
            charLogoutResult = 0;
            formatMaintenanceMessage(CharacterScreenMessage, LOGOUT_MESSAGE_SIZE);
            resetMessageBox();
            ScreenStep = 201;
        } else if (r == -1) {
            failLogout(BIG5("登出處理超時。"));
        } else if (r == -2) {
            failLogout(BIG5("登出處理失敗。"));
        }
        break;
    }
    case 101:
        if (showMessageBox(CharacterScreenMessage))
            setGameMode(GAME_MODE_SERVER_SELECT);
        break;
    case 201: {
        // One code page for each line formatMaintenanceMessage writes: two in Big5, the address
        // line in GBK. Changing the lines there means changing this table.
        static const int LineCodePages[3] = {CP_BIG5, CP_BIG5, CP_GBK};
        if (showMessageBox(CharacterScreenMessage, LineCodePages, 3)) {
            // Unlike failLogout, this path keeps the connection until the player has closed the
            // message.
            stopNetwork();
            KillAllActions();
            setGameMode(GAME_MODE_SERVER_SELECT);
        }
        break;
    }
    default:
        break;
    }
}
