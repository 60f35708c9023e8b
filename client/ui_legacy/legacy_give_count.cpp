// The older give-or-receive count (kind 84): one item of the shop's give
// block, counted on the live give count with the give counter's rules, and
// its confirmation (kind 85), which sends the count or hands back to the
// count.
#include "ui_legacy/legacy_message_windows.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_wrap.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/colour_text.h"
#include "ui/sprite_button.h"
#include "ui/walk_away.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"
#include "ui_npc/shop_state.h"
#include "ui_npc/shop_window.h"

#include <cstdio>
#include <cstring>

// Two windows work on one shared number, ShopState.give.giveCount. The count window (kind 84)
// steps it up and down, and OK with a count above 0 opens the confirmation (kind 85), which
// replies with it or opens the count window again. Whether items are given or received comes from
// giveVariant and decides the limits and the wording. LegacyGiveState keeps the message and the
// description page from one frame to the next. Controls run before hints and drawing, and drawing
// is skipped once a control has closed the window.
LegacyGiveStateData LegacyGiveState;
LegacyFrame LegacyGiveCountFrame = {0, 0, 576, 432, 84, {23330}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame LegacyGiveConfirmFrame = {0, 0, 448, 240, 85, {0}, {}, 0, LEGACY_NO_TAB, {}};
ActionHandle legacyGiveCountFigure;

namespace {

enum {
    TEXT_RUN = 2,
    FIGURE_X = 469,
    FIGURE_Y = 245,
    FIGURE_LAYER = 213,
    SLOT_BOX_LAYER = 213,
    ICON_LAYER = 214,
    BUTTON_LAYER = 213,
    LABEL_LAYER = 218,
    UNIT_COLOUR = 4,
    OK_SOUND = 78,
    ANSWER_SOUND = 79,
    QUESTION_WIDTH = 46,
    QUESTION_LINES = 4,
    CONFIRM_SCREEN_H = 456,
};

// A nonzero giveVariant means the player receives the items. The limits in canPlus and the hint
// and question texts all branch on this.
int receives(void)
{
    return ShopState.give.giveVariant != 0;
}

// The total is counted afresh on each call: countGiveAvailable runs first, then chosenSum is read.
// Reading chosenSum without that call could give an older sum.
int64_t available(void)
{
    countGiveAvailable();
    return ShopState.chosenSum;
}

// The plus rule of the give counter; *state gets the message state of a
// refusal (unchanged at the count's top).
int canPlus(int* state)
{
    const ShopGiveBlockData& g = ShopState.give;
    int64_t count = g.giveCount, have = available();
    if (receives()) {
        // The cast widens before the multiplication, so a high unit value times the count does not
        // wrap in 32 bits. The cost is that of the count as it stands, before the step.
        int64_t cost = (int64_t)g.unitValue * count;
        if (count < g.ownCount && (int64_t)g.limitB - count > 0 && cost < PlayerRecord.gold &&
            count < LEGACY_GIVE_COUNT_MAX)
            return 1;
        // The first limit that fails names the message: 1 for ownCount, 2 for limitB, 3 for gold.
        // When only LEGACY_GIVE_COUNT_MAX stops the step, none of them matches and *state stays as
        // the caller set it.
        if (count >= g.ownCount)
            *state = 1;
        else if ((int64_t)g.limitB - count < 1)
            *state = 2;
        else if (cost >= PlayerRecord.gold)
            *state = 3;
        return 0;
    }
    // When giving, limitB plus the count has to stay below limitA. With limitB 95 and limitA 99, a
    // count of 3 may still step to 4 (98 < 99), but at 4 the sum is 99 and the step is refused
    // with state 2.
    if (have - count > 0 && (int64_t)g.limitB + count < g.limitA && count < LEGACY_GIVE_COUNT_MAX)
        return 1;
    if (have - count < 1)
        *state = 1;
    else if ((int64_t)g.limitB + count >= g.limitA)
        *state = 2;
    return 0;
}

void plusOne(void)
{
    // Starting from the message now shown means that a refusal which sets no state of its own
    // leaves that message standing.
    int state = LegacyGiveState.messageState;
    if (canPlus(&state)) {
        ++ShopState.give.giveCount;
        LegacyGiveState.messageState = 0;
        playLegacySe(LEGACY_STEP_SOUND);
        return;
    }
    // A refused plus shows its reason and wraps the count to 0, the counterpart of minusOne
    // jumping from 0 to the top.
    LegacyGiveState.messageState = state;
    playLegacySe(LEGACY_REFUSE_SOUND);
    ShopState.give.giveCount = 0;
}

void minusOne(void)
{
    ShopGiveBlockData& g = ShopState.give;
    // Above 0 this is a plain step down, which also clears the message. The jump below is reached
    // only from a count of 0 or less.
    if (g.giveCount > 0) {
        --g.giveCount;
        LegacyGiveState.messageState = 0;
        playLegacySe(LEGACY_STEP_SOUND);
        return;
    }
    // At 0 the count jumps to the most that may be given, never below 0
    // (a second limit above the first, or nothing available, would make
    // it negative).
    int64_t most = (int64_t)g.limitA - g.limitB;
    int64_t have = available();
    if (have < most)
        most = have;
    if (most > LEGACY_GIVE_COUNT_MAX)
        most = LEGACY_GIVE_COUNT_MAX;
    // With limitA 99, limitB 95 and 10 available, most starts at 4, 10 does not lower it, and the
    // count becomes 4. With only 2 available it becomes 2. The difference is taken in 64 bits and
    // cut to LEGACY_GIVE_COUNT_MAX before the cast, so the cast to int loses nothing.
    g.giveCount = most < 0 ? 0 : (int)most;
    playLegacySe(LEGACY_REFUSE_SOUND);
}

// Positions are relative to the frame. The x and y for drawing are the centre of the hit box, not
// its corner: cancel is drawn at 514, 396 and its hit box starts at 474, 380 with a size of 80 by
// 32. Move both together, or the picture and the clickable area drift apart.
LegacyImageButton imageButton(const LegacyFrame& f, int x, int y, int hitX, int hitY, int hitW, int hitH, int normal,
                              int pressed)
{
    return LegacyImageButton{f.x + x, f.y + y, f.x + hitX, f.y + hitY, hitW, hitH, normal, pressed};
}

// One set is built per frame and handed to the controls, the hints and the drawing, so all three
// use the same rectangles.
struct CountButtons {
    LegacyImageButton cancel, ok, previous, next, plus, minus;
};

CountButtons countButtons(const LegacyFrame& f)
{
    return CountButtons{
        imageButton(f, 514, 396, 474, 380, 80, 32, 23076, 23077), imageButton(f, 418, 396, 378, 380, 80, 32, 23331, 23332),
        imageButton(f, 136, 51, 122, 39, 28, 24, 23022, 23026),   imageButton(f, 226, 51, 212, 39, 28, 24, 23023, 23027),
        imageButton(f, 128, 100, 114, 88, 28, 24, 23020, 23024),  imageButton(f, 162, 100, 148, 88, 28, 24, 23021, 23025),
    };
}

// This 47 by 47 square is the one drawCount outlines from 20, 92 to 67, 139. Hovering it shows the
// item panel and a right press on it turns the panel's page.
int overIcon(const LegacyFrame& f)
{
    return getButtonFlagsInRect(f.x + 20, f.y + 92, 47, 47);
}

// The value is passed as long long whatever its source type, so each format given here has to use
// lld. The buffer of 32 bytes holds any 64-bit number at the widths in use.
void putNumber(const LegacyFrame& f, int x, int y, const char* format, long long value)
{
    char text[32];
    snprintf(text, sizeof text, format, value);
    putTextFont(f.x + x, f.y + y, TEXT_RUN, 0, 0, text, 0);
}

void putUnit(const LegacyFrame& f, int x, int y)
{
    putTextFont(f.x + x, f.y + y, TEXT_RUN, 0, UNIT_COLOUR, CP949("개"), 0, CP_949);
}

// At most one control acts per frame, the first that matches, since each branch returns. The
// caller has to check afterwards whether kind 84 is still open.
void runControls(const LegacyFrame& f, const CountButtons& b)
{
    if (getLegacyButtonFlags(&b.cancel) & BUTTON_LEFT_PRESS) {
        closeWindowKind(84);
        return;
    }
    // With a count of 0 the press on OK is passed over, matching the inactive button that
    // drawCount shows, so the confirmation is not reached from here with nothing to send.
    if ((getLegacyButtonFlags(&b.ok) & BUTTON_LEFT_PRESS) && ShopState.give.giveCount > 0) {
        openWindowKind(85);
        playLegacySe(OK_SOUND);
        return;
    }
    if (overIcon(f) & BUTTON_RIGHT_PRESS) {
        // The XOR flips the page between 0 and 1, the two values drawLegacyGiveItemInfo tells
        // apart.
        LegacyGiveState.infoPage ^= 1;
        return;
    }
    // Plus and minus test the repeat flag, unlike the other buttons, which test a single press.
    if (getLegacyButtonFlags(&b.plus) & BUTTON_LEFT_REPEAT) {
        plusOne();
        return;
    }
    if (getLegacyButtonFlags(&b.minus) & BUTTON_LEFT_REPEAT)
        minusOne();
}

// Only the first match gives a hint. The texts are in two code pages, so each call has to name the
// one its text is written in; a mismatch would show wrong characters.
void showHints(const LegacyFrame& f, const CountButtons& b)
{
    int in = receives();
    if (isLegacyCloseHovered(&f))
        legacyHint(BIG5("關閉這個窗口。 "), CP_BIG5);
    else if ((getLegacyButtonFlags(&b.previous) | getLegacyButtonFlags(&b.next)) & BUTTON_OVER)
        legacyHint(BIG5("切換頁數。 "), CP_BIG5);
    else if (getLegacyButtonFlags(&b.cancel) & BUTTON_OVER)
        legacyHint(in ? CP949("아이템을 받는 것을 그만둡니다. ") : CP949("아이템을 건네주는 것을 그만둡니다. "), CP_949);
    else if (getLegacyButtonFlags(&b.ok) & BUTTON_OVER)
        legacyHint(in ? CP949("아이템을 받습니다. ") : CP949("아이템을 건네줍니다. "), CP_949);
    else if (getLegacyButtonFlags(&b.plus) & BUTTON_OVER) {
        // canPlus is asked here only for its answer. The refusal state goes into a local, so
        // hovering does not change the message in the window.
        int state = 0;
        if (canPlus(&state))
            legacyHint(in ? CP949("받는 수를 늘립니다. ") : CP949("건네주는 수를 늘립니다. "), CP_949);
        else
            legacyHint(BIG5("無法增加交易數量。"), CP_BIG5);
    } else if (getLegacyButtonFlags(&b.minus) & BUTTON_OVER) {
        if (ShopState.give.giveCount == 0)
            legacyHint(BIG5("無法減少交易數量。"), CP_BIG5);
        else
            legacyHint(in ? CP949("받는 수를 줄입니다. ") : CP949("건네주는 수를 줄입니다. "), CP_949);
    }
}

void drawCount(const LegacyFrame& f, const CountButtons& b)
{
    const ShopGiveBlockData& g = ShopState.give;
    DrawParams p{};
    p.colour = -1;
    // The description panel is drawn only while the mouse is over the icon, at the page chosen by
    // right press.
    if (overIcon(f) & BUTTON_OVER) {
        putBox(f.x + 20, f.y + 92, f.x + 67, f.y + 139, SLOT_BOX_LAYER, HoverPulseColour, 0);
        drawLegacyGiveItemInfo(f.x + 298, f.y + 32, LegacyGiveState.infoPage);
    }
    putSprite(f.x + 44, f.y + 116, ICON_LAYER, g.icon, 0, &p);
    putNumber(f, 87, 120, "%7lld", g.limitB);
    putNumber(f, 82, 92, "%2lld", g.giveCount);
    putUnit(f, 155, 120);
    drawLegacyImageButton(&b.plus, BUTTON_LAYER, 1, HoverPulseColour, 0);
    drawLegacyImageButton(&b.minus, BUTTON_LAYER, 1, HoverPulseColour, 0);
    const char* title = serverTextTitle();
    // The title is centred on 288, half of the frame's width of 576: a title 100 wide starts at
    // 238.
    putTextFont(f.x + 288 - getTextWidth(title, 0) / 2, f.y + 8, TEXT_RUN, 0, 0, title, 0);
    for (int i = 0; i < LEGACY_MESSAGE_STATES; ++i) {
        // A message state may have fewer rows than LEGACY_MESSAGE_STATES; null and empty rows are
        // skipped and leave their 20 pixel line blank.
        const char* line = legacyStateRow(LegacyGiveState.messageState, i);
        if (line != nullptr && line[0] != '\0')
            putTextFont(f.x + 375, f.y + 59 + 20 * i, TEXT_RUN, 0, 0, line, 0);
    }
    putNumber(f, 463, 286, "%7lld", available());
    putUnit(f, 531, 286);
    putNumber(f, 463, 338, "%7lld", g.giveCount);
    putUnit(f, 531, 338);
    putTextFont(f.x + 168, f.y + 43, TEXT_RUN, 0, 0, "1/1", 0);
    drawLegacyImageButton(&b.previous, BUTTON_LAYER, 1, HoverPulseColour, 0);
    drawLegacyImageButton(&b.next, BUTTON_LAYER, 1, HoverPulseColour, 0);
    // b is const, so the button is copied before its normal graphic is swapped for the inactive
    // look. The test on giveCount has to stay the same as the one in runControls.
    LegacyImageButton ok = b.ok;
    if (g.giveCount > 0) {
        drawLegacyImageButton(&ok, BUTTON_LAYER, 1, HoverPulseColour, 0);
    } else {
        ok.normalGraphic = 23333;
        drawLegacyImageButton(&ok, BUTTON_LAYER, 0, HoverPulseColour, 1);
    }
    drawLegacyImageButton(&b.cancel, BUTTON_LAYER, 1, HoverPulseColour, 0);
}

} // namespace

void drawLegacyGiveItemInfo(int x, int y, int page)
{
    const ShopGiveBlockData& g = ShopState.give;
    int first = (page == 1 ? 1 : 0) * LEGACY_INFO_LINES;
    const char* lines[LEGACY_INFO_LINES];
    for (int line = 0; line < LEGACY_INFO_LINES; ++line)
        lines[line] = g.description[first + line];
    drawLegacyInfoPanel(x, y, g.name, nullptr, 0, lines);
}

void onLegacyGiveReceiveCountOpen(void)
{
    // The old figure is dropped before the handle is overwritten; otherwise opening the window
    // again would lose track of a figure that is still there.
    dropFigure(&legacyGiveCountFigure);
    const LegacyFrame& f = LegacyGiveCountFrame;
    legacyGiveCountFigure = actionHandleOf(
        createLegacyFigure(LegacyGiveState.figureGraphic, f.x + FIGURE_X, f.y + FIGURE_Y, FIGURE_LAYER));
}

// Runs once per frame as the window's procedure: frame state first, then the walk-away check,
// range repair, controls, and last hints and drawing.
void legacyGiveReceiveCountProc(int open)
{
    LegacyFrame& f = LegacyGiveCountFrame;
    int result = runLegacyFrame(open, &f, onLegacyGiveReceiveCountOpen, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // Handing over to the confirmation keeps the server window.
        if (!isWindowKindOpen(85))
            resetServerWindowType();
        // The figure goes on either way of closing, also when the confirmation takes over. Coming
        // back builds a new one through the open callback.
        dropFigure(&legacyGiveCountFigure);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    // The figure is reached through its handle on each frame rather than a kept pointer, and a
    // null result is skipped.
    if (Action* figure = heldFigure(&legacyGiveCountFigure))
        figure->flags &= ~ACT_FLAG_HIDDEN;
    if (hasWalkedAway(2, 2)) {
        closeWindowKind(84);
        playLegacySe(LEGACY_CLOSE_SOUND);
        return;
    }
    // The live count as another window may have left it, kept in range.
    ShopGiveBlockData& g = ShopState.give;
    if (g.giveCount < 0 || g.giveCount > LEGACY_GIVE_COUNT_MAX)
        g.giveCount = 0;
    // messageState selects the rows that drawCount asks for, so it is brought into range before
    // any use.
    if (LegacyGiveState.messageState < 0 || LegacyGiveState.messageState >= LEGACY_MESSAGE_STATES)
        LegacyGiveState.messageState = 0;
    CountButtons b = countButtons(f);
    runControls(f, b);
    // A control may just have closed this window or passed on to the confirmation; going on would
    // draw it for one more frame.
    if (!isWindowKindOpen(84))
        return;
    // With nothing to give, message 3 replaces whatever the controls have just set, which is why
    // this comes after runControls.
    if (!receives() && available() < 1)
        LegacyGiveState.messageState = 3;
    showHints(f, b);
    drawCount(f, b);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

void legacyGiveReceiveConfirmProc(int open)
{
    LegacyFrame& f = LegacyGiveConfirmFrame;
    // The position is worked out on each call before the frame runs, so the window stays centred:
    // (456 - 240) / 2 puts its top at 108.
    f.x = (LEGACY_SCREEN_CENTRE * 2 - f.w) / 2;
    f.y = (CONFIRM_SCREEN_H - f.h) / 2;
    int result = runLegacyFrame(open, &f, nullptr, 0);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // When the answer was no, kind 84 is open again and still needs the server window, so its
        // type is reset only if the count window is not there.
        if (!isWindowKindOpen(84))
            resetServerWindowType();
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    if (hasWalkedAway(2, 2)) {
        closeWindowKind(85);
        playLegacySe(LEGACY_CLOSE_SOUND);
        return;
    }
    const ShopGiveBlockData& g = ShopState.give;
    int in = receives();
    // The two labels are in different code pages, Big5 for yes and 949 for no. The drawing loop at
    // the end picks the page by comparing the pointer with &no, so changing a label's text may
    // need a change there too.
    TextButton yes{f.x + 127, f.y + 204, f.x + 127, f.y + 204, 52, 16, BIG5("是")};
    TextButton no{f.x + 266, f.y + 204, f.x + 266, f.y + 204, 52, 16, CP949("아니오")};
    int yesFlags = getRectButtonFlags(&yes), noFlags = getRectButtonFlags(&no);
    if (yesFlags & BUTTON_LEFT_PRESS) {
        closeWindowKind(85);
        playLegacySe(LEGACY_CLOSE_SOUND);
        // The live count is sent as it stands, without another check against the limits.
        replyServerWindowRow(0, ShopGiveReply, {g.giveCount}, {});
        return;
    }
    if (noFlags & BUTTON_LEFT_PRESS) {
        // Opening the count window leaves giveCount untouched, so the player goes on from the
        // number that was refused here.
        openWindowKind(84);
        playLegacySe(ANSWER_SOUND);
        return;
    }
    if (yesFlags & BUTTON_OVER)
        legacyHint(in ? CP949("아이템을 받습니다. ") : CP949("아이템을 건네줍니다. "), CP_949);
    else if (noFlags & BUTTON_OVER)
        legacyHint(in ? CP949("아이템을 받는 것을 취소합니다. ") : CP949("아이템을 건네주는 것을 취소합니다. "),
                   CP_949);
    // A Korean text with the item's Big5 name: the name is put in as code
    // page 949, or it would show as other characters.
    char name[2 * sizeof g.name];
    // strnlen keeps the read inside g.name even if the name fills the array without a terminator.
    // The target is twice as large, to leave room if the converted name is longer.
    platConvertTextMarked(CP_BIG5, CP_949, g.name, (int)strnlen(g.name, sizeof g.name), name, (int)sizeof name);
    char question[160];
    snprintf(question, sizeof question,
             in ? CP949("%s　%d　개를 받습니다. \n야  여과지 있고입니까? ")
                : CP949("%s　%d　개를 건네줍니다. \n야  여과지 있고입니까? "),
             name, g.giveCount);
    char line[QUESTION_WIDTH + 2];
    for (int n = 0; n < QUESTION_LINES && getWrappedLine(line, sizeof line, question, n, QUESTION_WIDTH); ++n) {
        // Centres the line on 225 by counting 9 pixels per byte: a line of 20 bytes gives half =
        // 181 / 2 = 90 and starts at 135.
        int half = (9 * (int)strlen(line) + 1) / 2;
        putTextFont(f.x + 225 - half, f.y + 36 + 32 * n, TEXT_RUN, 0, 0, line, 0, CP_949);
    }
    TextButton* labels[] = {&yes, &no};
    for (TextButton* b : labels) {
        // Any button flag, not only hovering, draws the box, which reaches a little beyond the hit
        // area on each side.
        if (getRectButtonFlags(b) != 0)
            putBox(b->hitX - 2, b->hitY - 3, b->hitX + b->hitWidth + 2, b->hitY + b->hitHeight + 1, LABEL_LAYER,
                   HoverPulseColour, 0);
        putTextFont(b->x, b->y, TEXT_RUN, 0, UNIT_COLOUR, b->text, 0, b == &no ? CP_949 : CP_BIG5);
    }
    drawLegacyFrame(&f, 0);
}
