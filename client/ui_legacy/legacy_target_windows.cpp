// The older item-target lists: the candidates of the "GFLI" answer in pages
// of five (kind 77), a row asking for its details with "GPDI", and the
// detail rows of the "GPDI" answer (kind 78), a row used with "IDF".
#include "ui_legacy/legacy_trade_windows.h"

#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/mouse_in_rect.h"
#include "ui/sprite_button.h"
#include "ui/target_lists.h"
#include "ui_legacy/item_window_state.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"

#include <cstdio>

// Zero-based page of the candidate list; it is kept between frames and returns to 0 on closing or
// on a new answer.
int targetCandidatePage;
// The value of targetCandidateAnswers the page was last matched to; a difference means another
// answer has arrived.
int targetCandidatePageAnswer;
LegacyFrame LegacyTargetDetailFrame = {64, 108, 512, 240, LEGACY_TARGET_DETAIL_KIND, {0}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame LegacyTargetCharacterFrame = {160, 132, 320, 192, LEGACY_TARGET_CHARACTER_KIND, {0}, {}, 0, LEGACY_NO_TAB,
                                          {}};

namespace {

enum {
    PAGE_ROWS = 5,
    BOX_LAYER = 218,
    ICON_LAYER = 213,
    INJURY_ICON = 22520,
    ITEM_WINDOW_KIND = 14,
    USE_SOUND = 79,
    PAGE_SOUND = 79,
};

// Keeps a received count usable as a loop limit: a negative one becomes 0 and one above max
// becomes max.
int clampCount(int n, int max)
{
    return n < 0 ? 0 : n > max ? max : n;
}

// Kind 0 gives colour 5, kind 1 gives colour 1 and every other kind gives 0.
int nameColour(int kind)
{
    return kind == 0 ? 5 : kind == 1 ? 1 : 0;
}

void drawButton(const TextButton& b)
{
    drawTextButton(&b, 2, 4, 1, HoverPulseColour, BOX_LAYER);
}

} // namespace

// Runs one frame of the detail window: the hovered row is found first, then at most one click is
// handled, then everything is drawn. Nothing happens unless runLegacyFrame reports the window
// open.
void runLegacyTargetDetailWindow(int open)
{
    LegacyFrame& f = LegacyTargetDetailFrame;
    if (runLegacyFrame(open, &f, nullptr, 0) != LEGACY_FRAME_OPEN)
        return;
    // The server's row count is cut to the rows the store holds.
    int count = clampCount(targetDetailCount, TARGET_DETAIL_ROWS);
    // Rows are 20 pixels high from y 74, so row 2 covers 114 to 134. The search stops at the first
    // hit, and -1 means no row.
    int hovered = -1;
    for (int row = 0; row < count && hovered < 0; ++row)
        if (isMouseInRect(f.x + 44, f.y + 74 + 20 * row, f.x + 468, f.y + 94 + 20 * row, -1))
            hovered = row;
    TextButton cancel = {f.x + 169, f.y + 202, f.x + 167, f.y + 202, 57, 18, BIG5("取消")};
    TextButton back = {f.x + 289, f.y + 202, f.x + 287, f.y + 202, 57, 18, BIG5("返　回")};
    // A row click is tested before the two buttons, so one click has one effect. The request
    // carries the player's position, the item slot and the row's id.
    if (hovered >= 0 && (MouseState.events & MOUSE_LEFT_DOWN)) {
        // The slot the item window used last goes as it is, -1 before any use.
        sendIDF(Connection.socket, WalkState.playerX, WalkState.playerY, LegacyItemWindow.lastUsed,
                TargetDetailRows[hovered].id);
        openWindowKind(ITEM_WINDOW_KIND);
        playLegacySe(USE_SOUND);
    } else if (getRectButtonFlags(&cancel) & BUTTON_LEFT_PRESS) {
        closeWindowKind(LEGACY_TARGET_DETAIL_KIND);
        playLegacySe(LEGACY_CLOSE_SOUND);
    } else if (getRectButtonFlags(&back) & BUTTON_LEFT_PRESS) {
        // Back asks for the candidate list again with GFLI; this branch does not close the window
        // itself.
        sendGFLI(Connection.socket);
        playLegacySe(LEGACY_CLOSE_SOUND);
    }
    putLegacyText(f, 172, 24, 0, 4, BIG5("請選擇對象。 "), CP_BIG5);
    putLegacyText(f, 44, 50, 0, 0, BIG5("健康  等級 姓名             生命力    魔力"), CP_BIG5);
    DrawParams p{};
    p.colour = -1;
    char text[64];
    for (int row = 0; row < count; ++row) {
        const TargetDetailRow& d = TargetDetailRows[row];
        int y = 76 + 20 * row;
        // The injury level is added to the base picture number, so the pictures for the levels
        // must be numbered consecutively.
        putSprite(f.x + 70, f.y + 84 + 20 * row, ICON_LAYER, INJURY_ICON + getInjuryLevel(d.injury), 0, &p);
        snprintf(text, sizeof text, "%3d", d.level);
        putLegacyText(f, 107, y, 0, 0, text, CP_BIG5);
        // The name is padded to 16 characters and cut at 19 bytes.
        snprintf(text, sizeof text, "%-16.19s", d.name);
        putLegacyText(f, 143, y, 0, nameColour(d.kind), text, CP_BIG5);
        snprintf(text, sizeof text, "%4d/%4d %4d/%4d", d.lp, d.maxLp, d.fp, d.maxFp);
        putLegacyText(f, 296, y, 0, 0, text, CP_BIG5);
    }
    drawButton(cancel);
    drawButton(back);
    if (hovered >= 0)
        putBox(f.x + 44, f.y + 74 + 20 * hovered, f.x + 468, f.y + 94 + 20 * hovered, BOX_LAYER, HoverPulseColour,
               0);
    drawLegacyFrame(&f, 0);
}

// Runs one frame of the candidate list. Choosing a row stores its index, asks for the details and
// closes this window.
void runLegacyTargetCharacterWindow(int open)
{
    LegacyFrame& f = LegacyTargetCharacterFrame;
    // The state is kept because two results matter: the closing frame resets the page, and the
    // open state runs the rest.
    int state = runLegacyFrame(open, &f, nullptr, 0);
    if (state == LEGACY_FRAME_JUST_CLOSED)
        targetCandidatePage = 0;   // the next answer starts on its first page
    if (state != LEGACY_FRAME_OPEN)
        return;
    // An answer can arrive while the window is already open, when no closing frame resets the
    // page. Comparing the answer counter catches that case.
    if (targetCandidatePageAnswer != targetCandidateAnswers) {
        targetCandidatePageAnswer = targetCandidateAnswers;
        targetCandidatePage = 0;
    }
    int count = clampCount(targetCandidateCount, TARGET_CANDIDATE_ROWS);
    // Rounds up: 5 candidates make 1 page, 7 make 2, and 0 make 0.
    int pages = (count + PAGE_ROWS - 1) / PAGE_ROWS;
    // With no pages at all, this test sends any page to 0, so first is still 0 and both row loops
    // end at once.
    if (targetCandidatePage < 0 || targetCandidatePage >= pages)
        targetCandidatePage = 0;
    int first = targetCandidatePage * PAGE_ROWS;
    int hovered = -1;
    for (int row = 0; row < PAGE_ROWS && first + row < count && hovered < 0; ++row)
        if (isMouseInRect(f.x + 86, f.y + 50 + 20 * row, f.x + 234, f.y + 70 + 20 * row, -1))
            hovered = row;
    // With a second page, cancel moves left to make room for the page button; otherwise it sits
    // nearer the middle.
    int paged = pages > 1;
    TextButton cancel = paged ? TextButton{f.x + 79, f.y + 162, f.x + 77, f.y + 162, 57, 18, BIG5("取消")}
                              : TextButton{f.x + 133, f.y + 162, f.x + 131, f.y + 162, 57, 18, BIG5("取消")};
    TextButton page = {f.x + 195, f.y + 162, f.x + 193, f.y + 162, 37, 18,
                       targetCandidatePage == 0 ? CP949("다음 페이지") : CP949("전페이지")};
    // Without a second page the button is not drawn, and its flags stay 0 so the empty spot cannot
    // take a click.
    int pageBits = paged ? getRectButtonFlags(&page) : 0;
    if (hovered >= 0 && (MouseState.events & MOUSE_LEFT_DOWN)) {
        // The index counts over the whole list, not the page: row 2 on page 1 is 5 + 2 = 7.
        chosenTargetCandidate = first + hovered;
        sendGPDI(Connection.socket, chosenTargetCandidate);
        closeWindowKind(LEGACY_TARGET_CHARACTER_KIND);
        playLegacySe(LEGACY_CLOSE_SOUND);
    } else if (getRectButtonFlags(&cancel) & BUTTON_LEFT_PRESS) {
        closeWindowKind(LEGACY_TARGET_CHARACTER_KIND);
        playLegacySe(LEGACY_CLOSE_SOUND);
    } else if (pageBits & BUTTON_LEFT_PRESS) {
        // Swaps pages 0 and 1.
        targetCandidatePage = 1 - targetCandidatePage;
        playLegacySe(PAGE_SOUND);
    }
    // The page may just have changed, so first is worked out again before the rows are drawn.
    first = targetCandidatePage * PAGE_ROWS;
    putLegacyText(f, 58, 24, 0, 4, BIG5("請選擇對象。 "), CP_BIG5);
    if (paged) {
        char text[16];
        snprintf(text, sizeof text, "%d/%d", targetCandidatePage + 1, pages);
        putLegacyText(f, 270, 24, 0, 0, text, CP_BIG5);
    }
    for (int row = 0; row < PAGE_ROWS && first + row < count; ++row) {
        const TargetCandidate& c = TargetCandidates[first + row];
        putLegacyText(f, 88, 52 + 20 * row, 0, nameColour(c.kind), c.name, CP_BIG5);
    }
    drawButton(cancel);
    if (paged)
        drawTextButton(&page, 2, 4, 1, HoverPulseColour, BOX_LAYER);
    // The row was found before the page could change, so it is checked again against the page now
    // shown before the box is drawn.
    if (hovered >= 0 && first + hovered < count)
        putBox(f.x + 86, f.y + 50 + 20 * hovered, f.x + 234, f.y + 70 + 20 * hovered, BOX_LAYER, HoverPulseColour,
               0);
    drawLegacyFrame(&f, 0);
}
