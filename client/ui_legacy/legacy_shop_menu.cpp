// The older buy-or-sell menu (kind 62): the choice text's title and rows,
// one label for each offer its flags word allows and the never-mind label.
#include "ui_legacy/legacy_shop_records.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui/walk_away.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/choice_box.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"

#include <cstdio>

namespace {

// The offsets count from the frame's corner. The hit area starts 25 left of the text: it covers
// 112 to 248 while the words begin at 137.
enum {
    MENU_KIND = 62,
    LABEL_X = 137,
    LABEL_HIT_X = 112,
    LABEL_W = 136,
    LABEL_H = 18,
    LABEL_LAYER = 218,
    TEXT_RUN = 2,
    FIGURE_LAYER = 213,
    ANSWER_SOUND = 79,
    MAX_LABELS = 3,
};

// The chosen label's code, escaped once into at most 15 bytes.
const WindowReplyRow ShopMenuReply = {"%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_CAP_NUMBER};

// Rows stand 26 apart and are 18 high, so the hover boxes, 2 larger on each side, still leave a
// gap of 4 between neighbours.
const int LabelY[MAX_LABELS] = {164, 190, 216};

// The code page belongs to the text alone; the hint is always shown as CP_949. The code is what
// the reply carries, whatever position the label lands in.
struct MenuLabel {
    const char* text;
    int codePage;
    const char* hint;
    int code;
};

const MenuLabel BuyLabel = {CP949(" 사고 싶다 "), CP_949, CP949("이 가게의 아이템을 삽니다. "), 1};
const MenuLabel SellLabel = {CP949(" 팔고 싶다 "), CP_949, CP949("이 가게에 아이템을 팝니다. "), 2};
const MenuLabel NeverMindLabel = {BIG5("不用了 "), CP_BIG5, CP949("매매를 그만둡니다. "), 3};

// Packs the allowed labels from the top without gaps and returns their number, 1 to 3; out needs
// room for MAX_LABELS. With only the sell bit set, sell takes position 0 and never mind position
// 1.
int menuLabels(const MenuLabel** out)
{
    int n = 0;
    if (LegacyShop.menuFlags & LEGACY_MENU_BUY)
        out[n++] = &BuyLabel;
    if (LegacyShop.menuFlags & LEGACY_MENU_SELL)
        out[n++] = &SellLabel;
    out[n++] = &NeverMindLabel;
    return n;
}

// Here i is the position on screen, not the label's code. Input and drawing both ask through this,
// so the highlighted area is the one that answers.
int labelFlags(const LegacyFrame& f, int i)
{
    return getButtonFlagsInRect(f.x + LABEL_HIT_X, f.y + LabelY[i], LABEL_W, LABEL_H);
}

// The old figure is dropped first because the new handle overwrites the only one kept here.
void onMenuOpen(void)
{
    LegacyFrame& f = LegacyShop.menuFrame;
    dropFigure(&LegacyShop.menuFigure);
    LegacyShop.menuFigure = actionHandleOf(
        createLegacyFigure(ChoicePicture[CHOICE_KIND_BUY_SELL], f.x + 45, f.y + 133, FIGURE_LAYER));
}

} // namespace

// Runs one frame of the menu: opening and closing first, then input, then drawing. Walking away or
// pressing a label returns early, so nothing below is drawn in that frame.
void runLegacyShopMenu(int open)
{
    LegacyFrame& f = LegacyShop.menuFrame;
    int result = runLegacyFrame(open, &f, onMenuOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        resetServerWindowType();
        dropFigure(&LegacyShop.menuFigure);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    if (hasWalkedAway(2, 2)) {
        closeWindowKind(MENU_KIND);
        return;
    }
    // The handle may no longer yield a figure, hence the null test before its flags are touched.
    Action* figure = heldFigure(&LegacyShop.menuFigure);
    if (figure != nullptr)
        figure->flags &= ~ACT_FLAG_HIDDEN;
    const MenuLabel* labels[MAX_LABELS];
    int count = menuLabels(labels);
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    for (int i = 0; i < count; ++i) {
        int bits = labelFlags(f, i);
        if ((bits & BUTTON_OVER) && !isLegacyCloseHovered(&f))
            setHintText(labels[i]->hint, CP_949);
        if (!(bits & BUTTON_LEFT_PRESS))
            continue;
        // Only the first two positions answer: never mind sends "3" as the
        // second label and nothing as the third, as the older set does.
        if (i < 2) {
            // Sends the label's code, not its position: with only sell offered, pressing the first
            // row sends "2".
            replyServerWindowRow(0, ShopMenuReply, {labels[i]->code}, {});
        }
        playLegacySe(ANSWER_SOUND);
        closeWindowKind(MENU_KIND);
        return;
    }
    putLegacyCentredText(f, 142, 8, 0, serverTextTitle(), CP_BIG5);
    // A missing row leaves its line blank, since each row's height comes from n: 48 for the first,
    // 112 for the fifth.
    for (int n = 0; n < 5; ++n) {
        const char* row = serverTextRow(n);
        if (row != nullptr)
            putLegacyText(f, 90, 48 + 16 * n, 0, 0, row, CP_BIG5);
    }
    for (int i = 0; i < count; ++i) {
        int x = f.x + LABEL_HIT_X, y = f.y + LabelY[i];
        if (labelFlags(f, i) & BUTTON_OVER)
            putBox(x - 2, y - 2, x + LABEL_W + 2, y + LABEL_H + 2, LABEL_LAYER, HoverPulseColour, 0);
        putTextFont(f.x + LABEL_X, y, TEXT_RUN, 0, 0, labels[i]->text, 0, labels[i]->codePage);
    }
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
