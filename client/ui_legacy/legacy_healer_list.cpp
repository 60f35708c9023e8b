// The older healer list (kind 67): the people a healer can treat with their
// injury and fee, a row answering its number and the total row 7.
#include "ui_legacy/legacy_shop_records.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "model/game_model.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui/walk_away.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/heal_list.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"

#include <cstdio>

namespace {

// TOTAL_ROW is the index just after the last person, so loops over people stop before it and loops
// that include the total row run up to and including it.
enum {
    HEALER_KIND = 67,
    TEXT_RUN = 2,
    ICON_LAYER = 213,
    BOX_LAYER = 218,
    ANSWER_SOUND = 79,
    TOTAL_ROW = HEAL_LIST_ROWS,
};

// The chosen row from 1, escaped once into at most 15 bytes.
const WindowReplyRow HealerReply = {"%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_CAP_NUMBER};

// Rows are 20 pixels high and start at 74 below the frame's top, so row 2 covers 114 to 134. The
// total row uses the same formula with d = TOTAL_ROW.
int rowFlags(const LegacyFrame& f, int d)
{
    return getButtonFlagsInRect(f.x + 52, f.y + 74 + 20 * d, 387 - 52, 20);
}

int cancelFlags(const LegacyFrame& f)
{
    return getButtonFlagsInRect(f.x + 200, f.y + 250, 57, 18);
}

void put(const LegacyFrame& f, int x, int y, int colour, const char* text, int codePage)
{
    putTextFont(f.x + x, f.y + y, TEXT_RUN, 0, colour, text, 0, codePage);
}

// The hovered row with a level above 0, -1 none.
int hoveredRow(const LegacyFrame& f)
{
    // The loop includes TOTAL_ROW, so HealRows needs an entry there as well. That entry's level
    // has to be above 0 for the total row to react to the mouse at all.
    for (int d = 0; d <= TOTAL_ROW; ++d)
        if (HealRows[d].level > 0 && (rowFlags(f, d) & BUTTON_OVER))
            return d;
    return -1;
}

} // namespace

// Each frame sums the fees, finds the hovered row, lets a press on a row or on cancel end the
// window, and only then sets the hint and draws. The hovered index found once here serves the
// press, the hint and the highlight.
void runLegacyHealerList(int open)
{
    LegacyFrame& f = LegacyShop.healerFrame;
    int result = runLegacyFrame(open, &f, nullptr, 0);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        resetServerWindowType();
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    if (hasWalkedAway(2, 2)) {
        closeWindowKind(HEALER_KIND);
        playLegacySe(LEGACY_CLOSE_SOUND);
        return;
    }
    // Summed in 64 bits because several int fees could exceed 32 bits together. Only rows with a
    // level above 0 count, and the total row's own entry is left out.
    int64_t costs = 0, injuries = 0;
    for (int g = 0; g < HEAL_LIST_ROWS; ++g)
        if (HealRows[g].level > 0) {
            costs += HealRows[g].cost;
            injuries += HealRows[g].injury;
        }
    int hovered = hoveredRow(f);
    if (hovered >= 0 && (rowFlags(f, hovered) & BUTTON_LEFT_PRESS)) {
        // Rows are counted from 0 here and from 1 in the reply: the first person answers 1 and the
        // total row HEAL_LIST_ROWS + 1. The injury is not tested, so a row without one is sent
        // too.
        replyServerWindowRow(0, HealerReply, {hovered + 1}, {});
        closeWindowKind(HEALER_KIND);
        playLegacySe(ANSWER_SOUND);
        return;
    }
    int cancel = cancelFlags(f);
    if (cancel & BUTTON_LEFT_PRESS) {
        closeWindowKind(HEALER_KIND);
        playLegacySe(LEGACY_CLOSE_SOUND);
        return;
    }
    // The total row is tested first because it is also a hovered index of 0 or more and would
    // otherwise get the hint for a single person.
    if (hovered == TOTAL_ROW)
        setHintText(injuries > 0 ? CP949("모든 캐릭터의 상처를 치료받습니다. ") : BIG5("沒有受傷的人物。"),
                    injuries > 0 ? CP_949 : CP_BIG5);
    else if (hovered >= 0)
        setHintText(HealRows[hovered].injury > 0 ? BIG5("請求治療此人物的傷勢。") : BIG5("此人物沒有受傷。"));
    else if (cancel & BUTTON_OVER)
        setHintText(BIG5("放棄治療"));
    char text[64];
    DrawParams p{};
    p.colour = -1;
    put(f, 96, 24, 4, CP949("치료할 대상을 선택해 주세요"), CP_949);
    put(f, 52, 50, 0, "Health  LV       Name         Gold", CP_BIG5);
    for (int g = 0; g < HEAL_LIST_ROWS; ++g) {
        const HealRequestRow& row = HealRows[g];
        // An unused row leaves a gap instead of moving the others up, so the drawn position, the
        // hit area and the number replied stay tied to the same index.
        if (row.level <= 0)
            continue;
        snprintf(text, sizeof text, "%3d", row.level);
        put(f, 115, 76 + 20 * g, 0, text, CP_BIG5);
        // Pads and cuts the name to exactly 16 bytes, so a long name cannot run into the fee
        // column and at most 16 bytes of row.name are read.
        snprintf(text, sizeof text, "%-16.16s", row.name);
        put(f, 151, 76 + 20 * g, 0, text, CP_BIG5);
        snprintf(text, sizeof text, "%7d G", row.cost);
        put(f, 304, 76 + 20 * g, 0, text, CP_BIG5);
        putSprite(f.x + 78, f.y + 84 + 20 * g, ICON_LAYER, HEAL_INJURY_ICON + getInjuryLevel(row.injury), 0, &p);
    }
    // The total is 64 bits wide while %8d takes an int, so it goes through legacyShown first. The
    // gold below is treated the same way.
    snprintf(text, sizeof text, CP949("모두 치료합니다.   %8d G"), legacyShown(costs));
    put(f, 114, 196, 0, text, CP_949);
    snprintf(text, sizeof text, CP949("소지금 %7d G"), legacyShown(legacyGold()));
    put(f, 151, 224, 0, text, CP_949);
    if (cancel & BUTTON_OVER)
        putBox(f.x + 198, f.y + 248, f.x + 259, f.y + 270, BOX_LAYER, HoverPulseColour, 0);
    put(f, 202, 250, 4, GBK("取消"), CP_GBK);
    // The highlight has the same bounds as rowFlags, so what lights up is exactly what can be
    // pressed.
    if (hovered >= 0)
        putBox(f.x + 52, f.y + 74 + 20 * hovered, f.x + 387, f.y + 94 + 20 * hovered, BOX_LAYER, HoverPulseColour,
               0);
    drawLegacyFrame(&f, 0);
}
