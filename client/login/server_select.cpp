/*
 * Lets the player choose a server, connects to it and reports a failure, driven by ScreenStep.
 * Step 1 handles the buttons, and a picked row stores the server index and login texts that the
 * connect step works from; steps 2 and 3 run the connect popup. A failure goes through 100 and 101
 * with a message, and sometimes 102 with a second box, back to step 1. The screen is drawn after
 * each step, except when a successful login has switched to the character select.
 */
#include "login/server_select.h"

#include "base/game_state.h"
#include "base/settings.h"
#include "gfx/display_device.h"
#include "gfx/palette.h"
#include "gfx/screen_transition.h"
#include "gfx/text_queue.h"
#include "login/connect_popup.h"
#include "login/login_boxes.h"
#include "login/login_button.h"
#include "login/login_forms.h"
#include "login/login_requests.h"
#include "net/connection.h"
#include "net/server_names.h"
#include "net/server_table.h"
#include "plat_core.h"
#include "plat_game_name.h"
#include "plat_text.h"
#include "sound/bgm.h"
#include "sound/sound_effects.h"
#include "ui/sprite_button.h"

#include <cstdio>
#include <cstring>

ServerSelectState ServerSelect;

enum {
    SERVER_SELECT_MUSIC = 17,
    SE_PAGE = 51,
    SE_PICK = 53,
    SE_BACK = 54,
    LOGIN_CODE_REFUSED = 1,
    LOGIN_CODE_SUSPENDED = 4,
    LOGIN_CODE_BUSY = 1234,
    TITLE_UTF8_SIZE = 512,
};

static const LoginButton PageButtons[2] = {
    {191, 348, 16, 16, 243033, 243035, 243034},   // shown on page 0
    {191, 348, 16, 16, 243030, 243032, 243031},   // shown on page 1
};
static const LoginButton BackButton = {540, 360, 64, 16, 245045, 245047, 245046};
static const LoginButton ExitButton = {540, 392, 64, 16, 245153, 245155, 245154};

// Builds the button for a row, 32 pixels below the one before. Page 0 graphics are 50 apart and
// page 1 graphics follow one another: row 2 lies at y 172 and uses 30201 and 30202 on page 0, or
// 245469 and 245449 on page 1.
static LoginButton serverRowButton(int page, int row)
{
    if (page == 0)
        return LoginButton{113, 108 + 32 * row, 184, 32, 30101 + 50 * row, 30102 + 50 * row, 30102 + 50 * row};
    return LoginButton{113, 108 + 32 * row, 184, 32, 245467 + row, 245447 + row, 245447 + row};
}

static int entryInUse(int index)
{
    // The range is checked before the table is read, so an index outside it simply counts as not
    // in use.
    return index >= 0 && index < MAX_SERVERS && ServerTable.entries[index].used;
}

// Appends text converted from its code page to UTF-8.
static void appendUtf8(char* out, int size, const char* text, int codePage)
{
    // Writes from the current terminator on, so out must already hold a terminated string. A full
    // buffer is left as it is.
    int used = (int)strlen(out);
    if (used >= size - 1)
        return;
    // A failed conversion may have written part of its output, so the terminator is put back and
    // the earlier parts stay intact.
    if (platConvertText(codePage, CP_UTF8, text, -1, out + used, size - used) < 0)
        out[used] = '\0';
}

void setServerSelectTitle(int index)
{
    // The parts keep their own code pages (one server name is GBK), so the
    // title is put together in UTF-8.
    char title[TITLE_UTF8_SIZE] = "";
    appendUtf8(title, sizeof title, BIG5(TOVI_GAME_NAME), CP_BIG5);
    appendUtf8(title, sizeof title, " Tovi42", CP_BIG5);
    // An index outside the names, such as the -1 used while no server is chosen, leaves the
    // bracketed part out.
    if (index >= 0 && index < SERVER_NAME_COUNT) {
        int codePage = CP_BIG5;
        const char* name = getServerDisplayName(index, &codePage);
        appendUtf8(title, sizeof title, " [", CP_BIG5);
        appendUtf8(title, sizeof title, name, codePage);
        appendUtf8(title, sizeof title, "]", CP_BIG5);
    }
    platSetMainWindowTitle(title, CP_UTF8);
}

static void closeClient(void)
{
    playSe(SE_BACK, 320);
    // The close is posted as a message, so this call returns and the current frame still finishes.
    PlatMessage m = {};
    m.kind = PM_CLOSE;
    platPostMessage(&m);
}

static void pickServer(int index)
{
    // Everything the connect popup needs is stored before ScreenStep moves on, because the
    // connection starts from these globals on a later frame.
    setServerSelectTitle(index);
    chosenServerIndex = (int16_t)index;
    playSe(SE_PICK, 320);
    // The login texts stay in memory: the request arguments of the connect step.
    getLoginUser(loginUser);
    getLoginUser(loginUserAgain);
    getLoginPassword(loginPassword);
    ScreenStep = 2;
}

static void chooseServer(void)
{
    ServerSelectState& s = ServerSelect;
    // Entries from 6 up lie on the second page, so there is no page switching below that. The flip
    // takes effect at once: the rows tested further down already belong to the new page.
    if (ServerTable.highest >= 6 && (getLoginButtonFlags(&PageButtons[s.page]) & BUTTON_LEFT_PRESS)) {
        s.page ^= 1;
        playSe(SE_PAGE, 320);
    }
    // Exit and Back are tested before the rows and return, so one press cannot also pick a server.
    if (getLoginButtonFlags(&ExitButton) & BUTTON_LEFT_PRESS) {
        closeClient();
        return;
    }
    if (getLoginButtonFlags(&BackButton) & BUTTON_LEFT_PRESS) {
        requestGameMode(GAME_MODE_LOGIN);
        requestPalette(20, 1);
        playSe(SE_BACK, 320);
        fadeOutBgm();
        return;
    }
    for (int row = 0; row < SERVER_ROWS; ++row) {
        LoginButton button = serverRowButton(s.page, row);
        int flags = getLoginButtonFlags(&button);
        if (flags == 0)
            continue;
        // Follows the mouse even over a row without a server, and keeps its value when the mouse
        // leaves the rows. A picked row is therefore also the hovered one while connecting.
        s.hovered = row;
        int index = s.page * SERVER_ROWS + row;
        if ((flags & BUTTON_LEFT_PRESS) && entryInUse(index)) {
            pickServer(index);
            return;
        }
    }
}

static void setFailureMessage(int result)
{
    // The two connection results are tested first; other failures are told apart by
    // loginResultCode alone, and a code with no text of its own, or a time-out, can end in the
    // maintenance message.
    const char* text;
    if (result == CONNECT_NO_NETWORK)
        text = BIG5("網絡連接沒有準備好。");
    else if (result == CONNECT_LIST_FAILED)
        text = BIG5("無法讀取伺服器名單");
    else if (loginResultCode == LOGIN_CODE_REFUSED || loginResultCode == LOGIN_CODE_SUSPENDED)
        text = BIG5("用戶名密碼錯誤或被停權");
    else if (loginResultCode == LOGIN_CODE_BUSY)
        text = BIG5("服務器超載,請稍後登入!");
    else
        text = BIG5("服務器維護中!   ");
    copyTextCut(ServerSelect.message, text, (int)sizeof ServerSelect.message);
}

static void drawServerSelect(void)
{
    const ServerSelectState& s = ServerSelect;
    if (ServerTable.highest >= 6) {
        putUntintedSprite(187, 334, 4, s.page == 0 ? 245481 : 245482, 0, -1);
        drawLoginButton(&PageButtons[s.page], 10, 0, 0, 0);
        putUntintedSprite(203, 334, 4, 245482, 0, -1);
    } else {
        putUntintedSprite(187, 334, 4, 245481, 0, -1);
        putUntintedSprite(203, 334, 4, 245481, 0, -1);
    }
    // While a connection or message is up, the last argument no longer leaves the buttons at 0:
    // the picked row gets 2, and the other rows, Back and Exit get 1.
    int choosing = ScreenStep == 1;
    for (int row = 0; row < SERVER_ROWS; ++row) {
        if (!entryInUse(s.page * SERVER_ROWS + row))
            continue;
        LoginButton button = serverRowButton(s.page, row);
        drawLoginButton(&button, 10, 0, 0, choosing ? 0 : (row == s.hovered ? 2 : 1));
    }
    drawLoginButton(&BackButton, 10, 0, 0, choosing ? 0 : 1);
    drawLoginButton(&ExitButton, 10, 0, 0, choosing ? 0 : 1);
    // The marker uses the rows' spacing of 32 and starts 3 pixels above the row's button.
    putUntintedSprite(110, 105 + 32 * s.hovered, 11, 245412, 0, -1);
    // The Direct3D path lays a second picture over the marker with alpha 0xA0, about 63 percent.
    if (isDirect3DPath())
        putUntintedSprite(110, 105 + 32 * s.hovered, 11, 245413, 0, (int)0xA0FFFFFF);
    putUntintedSprite(49, 67, 3, 245411, 0, -1);
    putUntintedSprite(0, 0, 3, 245410, 0, -1);
    putText(540, 462, 0, 0, "Tovi42", 0);
}

void updateServerSelectMode(void)
{
    ServerSelectState& s = ServerSelect;
    // Stands outside the switch so that the entry frame goes straight on to step 1 and already
    // takes input.
    if (ScreenStep == 0) {
        setServerSelectTitle(-1);
        Connection.disconnected = 0;
        transitionStart = 1;
        s.hovered = 0;
        requestPalette(27, 0);
        playBgm(SERVER_SELECT_MUSIC);
        ScreenStep = 1;
    }
    switch (ScreenStep) {
    case 1:
        chooseServer();
        break;
    case 2:
        // The popup keeps its state between attempts, so it is reset once here before step 3 runs
        // it frame by frame.
        resetConnectPopup();
        ScreenStep = 3;
        break;
    case 3: {
        int r = runConnectPopup();
        if (r == CONNECT_LOGGED_IN) {
            setGameMode(GAME_MODE_CHARACTER_SELECT);
            return;
        }
        // A final result other than a login ends the attempt. The network is stopped before the
        // message appears, so a later pick begins a new connection.
        if (r != CONNECT_PENDING) {
            s.failure = r;
            setFailureMessage(r);
            stopNetwork();
            ScreenStep = 100;
        }
        break;
    }
    case 100:
        resetMessageBox();
        ScreenStep = 101;
        break;
    case 101:
        if (showMessageBox(s.message)) {
            // Guard: the second, empty box follows only this attempt's refusal (login code 1).
            if (s.failure == CONNECT_STEP_FAILED && loginResultCode == LOGIN_CODE_REFUSED) {
                resetMessageBox();
                ScreenStep = 102;
            } else {
                // The attempt is over, so the server's name leaves the window title; on the other
                // branch step 102 does this.
                setServerSelectTitle(-1);
                ScreenStep = 1;
            }
        }
        break;
    case 102:
        setServerSelectTitle(-1);
        if (showMessageBox(""))
            ScreenStep = 1;
        break;
    default:
        break;
    }
    drawServerSelect();
}
