// The older trade partner list (kind 51): up to ten names in pages of five;
// a row starts the trade with "TRS" and the trade's reset, and the list
// stays open.
#include "ui_legacy/legacy_trade_windows.h"

#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/mouse_in_rect.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/trade_data.h"

#include <cstdio>

LegacyTradePartnerList LegacyTradePartners = {{}, 0, 0, 0, -1};
// The frame has the same place and size as the target candidate list, and the rows and buttons
// below use the same offsets.
LegacyFrame LegacyTradePartnerFrame = {160, 132, 320, 192, LEGACY_TRADE_PARTNER_KIND, {0}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum {
    PAGE_ROWS = 5,
    BOX_LAYER = 218,
};

} // namespace

// Runs one frame of the list: limits, hover, one click, then drawing. The page lives in
// LegacyTradePartners and lasts between frames.
void runLegacyTradePartnerWindow(int open)
{
    LegacyFrame& f = LegacyTradePartnerFrame;
    if (runLegacyFrame(open, &f, nullptr, 0) != LEGACY_FRAME_OPEN)
        return;
    LegacyTradePartnerList& list = LegacyTradePartners;
    // The count and the page are cut to the names the list holds.
    int count = list.count < 0 ? 0 : list.count > LEGACY_TRADE_PARTNERS ? LEGACY_TRADE_PARTNERS : list.count;
    // Rounds up: 5 names make 1 page, 6 to 10 make 2, and none make 0, in which case the next test
    // puts the page at 0.
    int pages = (count + PAGE_ROWS - 1) / PAGE_ROWS;
    if (list.page < 0 || list.page >= pages)
        list.page = 0;
    int first = list.page * PAGE_ROWS;
    int hovered = -1;
    for (int row = 0; row < PAGE_ROWS && first + row < count && hovered < 0; ++row)
        if (isMouseInRect(f.x + 86, f.y + 50 + 20 * row, f.x + 234, f.y + 70 + 20 * row, -1))
            hovered = row;
    int paged = pages > 1;
    TextButton cancel = paged ? TextButton{f.x + 79, f.y + 162, f.x + 77, f.y + 162, 57, 18, BIG5("取消")}
                              : TextButton{f.x + 133, f.y + 162, f.x + 131, f.y + 162, 57, 18, BIG5("取消")};
    TextButton page = {f.x + 195, f.y + 162, f.x + 193, f.y + 162, 37, 18,
                       list.page == 0 ? CP949("다음 페이지") : CP949("전페이지")};
    // Kept in a variable because both the click and the hint at the end use it.
    int cancelBits = getRectButtonFlags(&cancel);
    // Stays 0 while there is a single page, so the undrawn button cannot react.
    int pageBits = paged ? getRectButtonFlags(&page) : 0;
    if (hovered >= 0 && (MouseState.events & MOUSE_LEFT_DOWN)) {
        // The index covers the whole list: row 3 on page 1 is 5 + 3 = 8.
        list.chosen = first + hovered;
        char name[LEGACY_TRADE_PARTNER_NAME];
        // resetTrade gets a local copy, cut to the buffer's size, instead of a pointer into the
        // list.
        snprintf(name, sizeof name, "%s", list.names[list.chosen]);
        // The server is told the partner's index, while the local trade is reset with the name.
        sendTRS(Connection.socket, list.chosen);
        resetTrade(name);
    } else if (cancelBits & BUTTON_LEFT_PRESS) {
        closeWindowKind(LEGACY_TRADE_PARTNER_KIND);
        playLegacySe(LEGACY_CLOSE_SOUND);
    } else if (pageBits & BUTTON_LEFT_PRESS) {
        // Flips between pages 0 and 1.
        list.page = 1 - list.page;
        playLegacySe(LEGACY_STEP_SOUND);
    }
    // Worked out again because the page button may have changed the page since the hover test.
    first = list.page * PAGE_ROWS;
    putLegacyText(f, 58, 24, 0, 4, BIG5("請選擇對象。 "), CP_BIG5);
    if (paged) {
        char text[16];
        snprintf(text, sizeof text, "%d/%d", list.page + 1, pages);
        putLegacyText(f, 270, 24, 0, 0, text, CP_BIG5);
    }
    char name[LEGACY_TRADE_PARTNER_NAME];
    for (int row = 0; row < PAGE_ROWS && first + row < count; ++row) {
        snprintf(name, sizeof name, "%s", list.names[first + row]);
        putLegacyText(f, 88, 52 + 20 * row, 0, 0, name, CP_BIG5);
    }
    drawTextButton(&cancel, 2, 4, 1, HoverPulseColour, BOX_LAYER);
    if (paged)
        drawTextButton(&page, 2, 4, 1, HoverPulseColour, BOX_LAYER);
    // The row's hint takes precedence over the cancel hint, and the box needs a row that exists on
    // the page now shown.
    if (hovered >= 0 && first + hovered < count) {
        putBox(f.x + 86, f.y + 50 + 20 * hovered, f.x + 234, f.y + 70 + 20 * hovered, BOX_LAYER, HoverPulseColour,
               0);
        setHintText(CP949("이 캐릭터와 트레이드합니다. "), CP_949);
    } else if (cancelBits & BUTTON_OVER) {
        setHintText(GBK("还是算了。"), CP_GBK);
    }
    drawLegacyFrame(&f, 0);
}
