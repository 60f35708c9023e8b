// The older trade menu (kind 74: trade or never mind) and give-or-receive
// menu (kind 83): the choice box's title and rows beside the NPC's figure,
// and two labels.
#include "ui_legacy/legacy_message_windows.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "plat_text.h"
#include "ui/sprite_button.h"
#include "ui/walk_away.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/choice_box.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"

// Both frames use kind numbers that the procedures below repeat in closeWindowKind, so a changed
// kind has to be changed in both places.
LegacyFrame LegacyTradeMenuFrame = {0, 0, 292, 260, 74, {23050}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame LegacyGiveReceiveMenuFrame = {0, 0, 292, 260, 83, {23050}, {}, 0, LEGACY_NO_TAB, {}};
// Each menu holds its figure by handle; heldFigure turns it into a pointer, or null, at each use.
ActionHandle legacyTradeMenuFigure;
ActionHandle legacyGiveMenuFigure;
// Nonzero selects the wording for receiving an item, 0 the wording for handing one over. Only the
// texts depend on it; the replies are the same.
int legacyGiveReceiveDirection;

namespace {

enum {
    TEXT_RUN = 2,
    FIGURE_X = 45,
    FIGURE_Y = 133,
    FIGURE_LAYER = 213,
    LABEL_LAYER = 218,
    ROWS = 5,
    ANSWER_SOUND = 79,
};

// Offsets from the frame's corner. The text position is separate from the hit rectangle, so a
// short text can sit inside a wider clickable area.
struct MenuLabel {
    int x, y, hitX, hitY, hitW, hitH;
};

const MenuLabel TradeLabels[2] = {{137, 172, 120, 172, 120, 18}, {129, 206, 120, 206, 120, 18}};
const MenuLabel GiveLabels[2] = {{112, 164, 112, 164, 154, 18}, {112, 190, 112, 190, 154, 18}};

TextButton labelButton(const LegacyFrame& f, const MenuLabel& l, const char* text)
{
    return TextButton{f.x + l.x, f.y + l.y, f.x + l.hitX, f.y + l.hitY, l.hitW, l.hitH, text};
}

// Draws the highlight box a little larger than the hit area, by 2 pixels at each side, 3 above and
// 1 below, whenever the button reports any flag. The code page must match the encoding of the
// label's text.
void drawLabel(const TextButton& b, int codePage)
{
    if (getRectButtonFlags(&b) != 0)
        putBox(b.hitX - 2, b.hitY - 3, b.hitX + b.hitWidth + 2, b.hitY + b.hitHeight + 1, LABEL_LAYER,
               HoverPulseColour, 0);
    putTextFont(b.x, b.y, TEXT_RUN, 0, 0, b.text, 0, codePage);
}

// The title and the first five rows of the store, as both menus show them.
void drawMenuTexts(const LegacyFrame& f)
{
    const char* title = serverTextTitle();
    // Centres the title on x 142: a title 100 pixels wide starts at 142 - 50 = 92.
    putTextFont(f.x + 142 - getTextWidth(title, 0) / 2, f.y + 8, TEXT_RUN, 0, 0, title, 0);
    for (int i = 0; i < ROWS; ++i) {
        const char* row = serverTextRow(i);
        // A missing or empty row leaves its 16-pixel line blank, and later rows keep their places.
        if (row != nullptr && row[0] != '\0')
            putTextFont(f.x + 90, f.y + 48 + 16 * i, TEXT_RUN, 0, 0, row, 0);
    }
}

// Clears the hidden flag on the figure, if the handle still leads to one.
void showFigure(ActionHandle* handle)
{
    if (Action* figure = heldFigure(handle))
        figure->flags &= ~ACT_FLAG_HIDDEN;
}

} // namespace

// Given to runLegacyFrame as the opening callback. The old figure is dropped before the handle is
// overwritten, since the handle is the only reference kept here.
void onLegacyTradeMenuOpen(void)
{
    dropFigure(&legacyTradeMenuFigure);
    const LegacyFrame& f = LegacyTradeMenuFrame;
    legacyTradeMenuFigure = actionHandleOf(createLegacyFigure(ChoicePicture[CHOICE_KIND_TRADE], f.x + FIGURE_X,
                                                              f.y + FIGURE_Y, FIGURE_LAYER));
}

void onLegacyGiveReceiveMenuOpen(void)
{
    dropFigure(&legacyGiveMenuFigure);
    const LegacyFrame& f = LegacyGiveReceiveMenuFrame;
    legacyGiveMenuFigure = actionHandleOf(createLegacyFigure(ChoicePicture[CHOICE_KIND_ITEM_EXCHANGE],
                                                             f.x + FIGURE_X, f.y + FIGURE_Y, FIGURE_LAYER));
}

// Runs one frame of the trade menu. Every way out asks for the window to close and returns; the
// clean-up is left to the just-closed branch, so it is written once for all of them.
void legacyTradeMenuProc(int open)
{
    LegacyFrame& f = LegacyTradeMenuFrame;
    int result = runLegacyFrame(open, &f, onLegacyTradeMenuOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        resetServerWindowType();
        dropFigure(&legacyTradeMenuFigure);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    showFigure(&legacyTradeMenuFigure);
    // Walking away closes the menu without sending a reply.
    if (hasWalkedAway(2, 2)) {
        closeWindowKind(74);
        return;
    }
    TextButton trade = labelButton(f, TradeLabels[0], BIG5("交易         "));
    TextButton never = labelButton(f, TradeLabels[1], BIG5("不用了         "));
    // The flags are read once and serve both the hints and the clicks, so the two agree within a
    // frame.
    int tradeFlags = getRectButtonFlags(&trade), neverFlags = getRectButtonFlags(&never);
    if (isLegacyCloseHovered(&f))
        legacyHint(BIG5("關閉這個窗口。 "), CP_BIG5);
    else if (tradeFlags & BUTTON_OVER)
        legacyHint(BIG5("交換物品。"), CP_BIG5);
    else if (neverFlags & BUTTON_OVER)
        legacyHint(BIG5("不用了。"), CP_BIG5);
    if (tradeFlags & BUTTON_LEFT_PRESS) {
        // The reply is sent before the close is requested, because the closing branch resets the
        // server window type.
        replyLegacyWindow(0, "1");
        playLegacySe(ANSWER_SOUND);
        closeWindowKind(74);
        return;
    }
    // Declining only closes the menu; unlike the trade label, it sends no reply.
    if (neverFlags & BUTTON_LEFT_PRESS) {
        playLegacySe(ANSWER_SOUND);
        closeWindowKind(74);
        return;
    }
    drawMenuTexts(f);
    drawLabel(trade, CP_BIG5);
    drawLabel(never, CP_BIG5);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// Follows the same course as the trade menu, but both labels answer the server: "1" for the
// exchange and "2" for giving up.
void legacyGiveReceiveMenuProc(int open)
{
    LegacyFrame& f = LegacyGiveReceiveMenuFrame;
    int result = runLegacyFrame(open, &f, onLegacyGiveReceiveMenuOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        resetServerWindowType();
        dropFigure(&legacyGiveMenuFigure);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    showFigure(&legacyGiveMenuFigure);
    if (hasWalkedAway(2, 2)) {
        closeWindowKind(83);
        return;
    }
    int receives = legacyGiveReceiveDirection != 0;
    TextButton labels[2] = {
        labelButton(f, GiveLabels[0], receives ? CP949("아이템을 받는다") : CP949("　아이템을 건네준다")),
        labelButton(f, GiveLabels[1], CP949("　　그만둔다　　")),
    };
    const char* hints[2] = {receives ? CP949("아이템을 받습니다") : CP949("아이템을 건네줍니다"),
                            CP949("거래를 취소합니다")};
    // Doubles as a marker that a hint has been given: the close button comes first, then the first
    // label under the mouse.
    int hovered = isLegacyCloseHovered(&f);
    if (hovered)
        legacyHint(BIG5("關閉這個窗口。 "), CP_BIG5);
    for (int i = 0; i < 2; ++i) {
        int flags = getRectButtonFlags(&labels[i]);
        if (!hovered && (flags & BUTTON_OVER)) {
            legacyHint(hints[i], CP_949);
            hovered = 1;
        }
        // A click is handled whether or not a hint was shown. It returns before drawing, so the
        // menu is not queued in the frame that answers.
        if (flags & BUTTON_LEFT_PRESS) {
            replyLegacyWindow(0, i == 0 ? "1" : "2");
            playLegacySe(ANSWER_SOUND);
            closeWindowKind(83);
            return;
        }
    }
    drawMenuTexts(f);
    // These labels are CP949 text, so they are drawn with that code page, unlike the Big5 labels
    // of the trade menu.
    drawLabel(labels[0], CP_949);
    drawLabel(labels[1], CP_949);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
