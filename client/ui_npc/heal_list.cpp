/*
 * Shows the server's list of people to heal, with prices, as a message window. openHealList parses
 * the text into HealRows and HealInjuredTotal, then hands the fixed text rows and updateHealList
 * to showMessageWindow. On each run that callback draws the prices, injury icons and the player's
 * gold over the text and picks the hint for the hovered row. Both work from the same globals, so
 * these must be filled before the window is shown.
 */
#include "ui_npc/heal_list.h"

#include "base/dbcs_text.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "model/game_model.h"
#include "net/payload_fields.h"
#include "ui/hint_line.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui_npc/message_window.h"
#include "ui_npc/server_window.h"

#include <climits>
#include <cstdio>
#include <cstring>

// The extra last row holds the price of healing everyone. A level of 0 marks a row as empty.
HealRequestRow HealRows[HEAL_LIST_ROWS + 1];
// The sum of the injuries; updateHealList only asks whether it is 0.
int HealInjuredTotal;

namespace {

enum {
    // Level, injury, name and cost, counted from field 1: the first person has fields 1 to 4, the
    // second 5 to 8.
    FIELDS_PER_ROW = 4,
    NAME_READ_SIZE = 255,     // a field read this far tells a long name from a fitting one
    ROW_COUNT = 11,
    FIRST_PERSON_ROW = 2,
    ALL_ROW = 8,
    PITCH = 16,
    WALK_TILES = 2,
    CANCEL_ONLY = 2,
    COST_X = 336,
    COST_Y = 52,
    ICON_X = 68,
    ICON_Y = 60,
    GOLD_X = 16,
    GOLD_Y = 180,
    TEXT_RUN = CONTROL_TEXT_RUN,
};

int clampToInt(long long value)
{
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : (int)value;
}

void putWindowText(WindowInstance* w, int x, int y, const char* text)
{
    putTextEx(w->x + x, w->y + y, TEXT_RUN, 0, 0, text, 0, TEXT_DEFAULT_BOX_COLOUR);
}

} // namespace

int openHealList(int x, int y, int width, int height, int frameSet, int buttons, int sequence, int object,
                 const char* text)
{
    (void)buttons;   // cancel only, whatever the server sent
    clearMessageWindowPictures();
    MessageWindowSetup.serverType = ServerWindowState.type;
    MessageWindowSetup.sequence = sequence;
    MessageWindowSetup.object = object;
    // Rows left from an earlier, longer list would otherwise still be drawn.
    memset(HealRows, 0, sizeof HealRows);
    if (text == nullptr)
        text = "";

    long long injured = 0, costs = 0;
    for (int i = 0; i < HEAL_LIST_ROWS; ++i) {
        int field = i * FIELDS_PER_ROW;
        // A negative level ends the list, and the rows after it stay zeroed.
        int level = getIntegerToken(text, '|', field + 1);
        if (level < 0)
            break;
        HealRequestRow& row = HealRows[i];
        row.level = level;
        row.injury = getIntegerToken(text, '|', field + 2);
        char name[NAME_READ_SIZE + 1];
        // The name is unescaped only after the split, so a character restored by it cannot be
        // taken for a separator.
        getStringToken(text, '|', field + 3, NAME_READ_SIZE, name);
        unescapeFieldText(name);
        storeServerName(row.name, sizeof row.name, name);
        row.cost = getIntegerToken(text, '|', field + 4);
        injured += row.injury;
        costs += row.cost;
    }
    // Sums of server numbers are kept from overflowing.
    HealInjuredTotal = clampToInt(injured);
    // Any level but 0 would do: it makes updateHealList draw the total, and the level itself is
    // never printed.
    HealRows[HEAL_LIST_ROWS].level = 1;
    HealRows[HEAL_LIST_ROWS].cost = clampToInt(costs);

    // The buffer is static and keeps the last list's text, so it is cleared at each opening.
    static char rows[ROW_COUNT][MESSAGE_ROW_SIZE];
    memset(rows, 0, sizeof rows);
    snprintf(rows[0], MESSAGE_ROW_SIZE, "%s", BIG5("         請選擇治療的人物。"));
    snprintf(rows[1], MESSAGE_ROW_SIZE, "%s", BIG5(" 健康狀態   等級      姓名             金幣"));
    // Only level and name go into the text; updateHealList draws the cost and the injury icon
    // beside them.
    for (int i = 0; i < HEAL_LIST_ROWS; ++i)
        if (HealRows[i].level != 0)
            snprintf(rows[FIRST_PERSON_ROW + i], MESSAGE_ROW_SIZE, "           %3d  %-16s", HealRows[i].level,
                     HealRows[i].name);
    snprintf(rows[ALL_ROW], MESSAGE_ROW_SIZE, "%s", BIG5("           完整治療"));
    showMessageWindow(x, y, width, height, frameSet, CANCEL_ONLY, rows, ROW_COUNT, PITCH, FIRST_PERSON_ROW, 0,
                      nullptr, getMessageCharsPerLine(width), WALK_TILES, 0, replyMessageWindow, updateHealList, 1,
                      0);
    return 1;
}

int updateHealList(WindowInstance* window, int hoveredButtonBit, int hoveredRow, int listMouseBits)
{
    (void)listMouseBits;
    if (window == nullptr)
        return 0;
    // The window has no button but cancel, so any button bit means cancel.
    if (hoveredButtonBit != 0)
        setHintText(BIG5("放棄治療"), CP_BIG5);
    char text[64];
    for (int i = 0; i <= HEAL_LIST_ROWS; ++i) {
        const HealRequestRow& row = HealRows[i];
        if (row.level == 0)
            continue;
        // Costs step by 16, the same as PITCH, to stay level with the text rows: person 2 is at 52
        // + 32 = 84. The total comes one step below the last person's row.
        snprintf(text, sizeof text, "%7d G", row.cost);
        putWindowText(window, COST_X, COST_Y + 16 * i, text);
        if (i < HEAL_LIST_ROWS) {
            DrawParams params = {};
            params.colour = -1;
            params.flags = DRAW_NO_FADE;
            putSprite(window->x + ICON_X, window->y + ICON_Y + 16 * i, WINDOW_DRAW_LAYER,
                      HEAL_INJURY_ICON + getInjuryLevel(row.injury), 1, &params);
        }
    }
    // Read from the player's record on each run, so a change of gold shows while the window is
    // open.
    snprintf(text, sizeof text, "%s%7d G", BIG5("               所持金 "), PlayerRecord.gold);
    putWindowText(window, GOLD_X, GOLD_Y, text);

    if (hoveredRow == ALL_ROW) {
        setHintText(HealInjuredTotal != 0 ? BIG5("請求治療所有受傷的人物。") : BIG5("沒有受傷的人物。"), CP_BIG5);
    } else if (hoveredRow >= FIRST_PERSON_ROW && hoveredRow < FIRST_PERSON_ROW + (int)HEAL_LIST_ROWS) {
        // Window rows start two above the people, so hovered row 4 is HealRows[2]. An empty row
        // gets no hint.
        const HealRequestRow& row = HealRows[hoveredRow - FIRST_PERSON_ROW];
        if (row.level != 0)
            setHintText(row.injury == 0 ? BIG5("此人物沒有受傷。") : BIG5("請求治療此人物的傷勢。"), CP_BIG5);
    }
    return 0;
}
