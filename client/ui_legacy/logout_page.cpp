// The older logout page (kind 4): back to the server select screen, to the
// town's login gate, or back to the system menu. Its buttons are built each
// frame; closing it saves nothing.
#include "ui_legacy/settings_pages.h"

#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "field/gate_return_pending.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/logout_command.h"
#include "ui/sprite_button.h"
#include "ui_legacy/window_kind_table.h"

LegacyFrame LogoutPageFrame = {0, 0, 192, 304, LOGOUT_PAGE_KIND, {22504}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum { TEXT_RUN = 2, BUTTON_LAYER = 218, GATE_SOUND = 60 };

// Keeps each label's code page beside it, because this page mixes CP949 and Big5 text.
struct LogoutButton {
    TextButton button;
    int codePage;
};

// Offsets are relative to the frame's current position. The hit box has its own left edge: for
// server select the text starts at 28, while the box runs from 26 for 138 pixels, ending at 164.
LogoutButton logoutButton(const LegacyFrame& f, int x, int y, int hitX, int w, const char* text, int codePage)
{
    return LogoutButton{{f.x + x, f.y + y, f.x + hitX, f.y + y, w, 18, text}, codePage};
}

void drawButton(const LogoutButton& b)
{
    // The shared drawing gives the hover box; the text goes in its own code
    // page.
    TextButton box = b.button;
    // Only the copy loses its label; putTextFont below still needs the one in b.
    box.text = nullptr;
    drawTextButton(&box, TEXT_RUN, 0, 1, HoverPulseColour, BUTTON_LAYER);
    putTextFont(b.button.x, b.button.y, TEXT_RUN, 0, 0, b.button.text, 0, b.codePage);
}

void returnToGate(void)
{
    sendCharLoginGate(Connection.socket);
    // Only a battle has its step changed here; in other modes ScreenStep stays as it was.
    if (GameMode == GAME_MODE_BATTLE)
        ScreenStep = BATTLE_STEP_END_NOW;
    playLegacySe(GATE_SOUND);
    GateReturnPending = 1;
}

} // namespace

void logoutMenuProc(int open)
{
    LegacyFrame* f = &LogoutPageFrame;
    // Any other frame state returns before the buttons exist, so a page that is not open takes no
    // clicks and draws no labels.
    if (runLegacyFrame(open, f, nullptr, LEGACY_CLOSE_ENABLED) != LEGACY_FRAME_OPEN)
        return;
    LogoutButton serverSelect = logoutButton(*f, 28, 120, 26, 138, CP949("서버 선택 화면"), CP_949);
    LogoutButton gate = logoutButton(*f, 37, 70, 35, 120, CP949("로그인 게이트"), CP_949);
    LogoutButton back = logoutButton(*f, 62, 260, 60, 69, BIG5("返　回"), CP_BIG5);
    int serverBits = getRectButtonFlags(&serverSelect.button);
    int gateBits = getRectButtonFlags(&gate.button);
    int backBits = getRectButtonFlags(&back.button);
    // The chain runs at most one action per frame, server select first. The page is still drawn
    // afterwards, even on the frame of the click.
    if (serverBits & BUTTON_LEFT_PRESS)
        startLogoutCommand();
    else if (gateBits & BUTTON_LEFT_PRESS)
        returnToGate();
    else if (backBits & BUTTON_LEFT_PRESS)
        openWindowKind(SYSTEM_MENU_KIND);
    drawButton(serverSelect);
    drawButton(gate);
    drawButton(back);
    // The close button's hint wins over the others. It passes no code page and so uses the
    // default, while the Korean hints must name CP_949.
    if (isLegacyCloseHovered(f))
        setHintText(BIG5("關閉這個窗口。 "));
    else if (serverBits & BUTTON_OVER)
        setHintText(CP949("로그아웃 해 서버 선택 화면으로 돌아갑니다. "), CP_949);
    else if (gateBits & BUTTON_OVER)
        setHintText(CP949("로그아웃 해 로그인 게이트에 돌아옵니다. "), CP_949);
    else if (backBits & BUTTON_OVER)
        setHintText(CP949("로그아웃을 취소합니다. "), CP_949);
    drawLegacyFrame(f, LEGACY_CLOSE_ENABLED);
}
