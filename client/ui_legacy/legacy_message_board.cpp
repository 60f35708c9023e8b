// The older message board (kind 73): four posts with their author, date and
// first two lines, a two-line box to write a post, paging and deleting by
// reply to the server.
#include "ui_legacy/legacy_shop_records.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "gfx/text_wrap.h"
#include "input/chat_log.h"
#include "input/input_box_text.h"
#include "input/text_input.h"
#include "net/payload_fields.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui/walk_away.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"

#include <cstdio>

namespace {

// PREVIOUS_BIT and NEXT_BIT do double duty: in ServerWindowState.buttons they tell whether the
// page button exists, and the same bit goes back as the answer when it is pressed.
enum {
    BOARD_KIND = 73,
    TEXT_RUN = 2,
    BUTTON_LAYER = 213,
    LOOK_LAYER = 214,
    POST_STEP = 76,
    WRITE_BITS = 1,
    PREVIOUS_BIT = 0x10,
    NEXT_BIT = 0x20,
    DELETE_BITS = 64,
    SENT_SOUND = 78,
    WRITE_BYTES = 255,
    DELETE_BYTES = 127,
};

// A post goes escaped once into at most 255 bytes, the number of a post to
// delete into at most 127; the page buttons send their bit alone.
const WindowReplyRow PostReply = {"%s", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, WRITE_BYTES};
const WindowReplyRow DeleteReply = {"%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, DELETE_BYTES};

// The point x, y is the centre of the hit box of 56 by 20: 557, 394 belongs to a box starting at
// 529, 384. The pressed graphic has to be the number right after the normal one.
LegacyImageButton at(const LegacyFrame& f, int x, int y, int hitX, int hitY, int normal)
{
    return LegacyImageButton{f.x + x, f.y + y, f.x + hitX, f.y + hitY, 56, 20, normal, normal + 1};
}

int flagsOf(const LegacyImageButton& b)
{
    return getLegacyButtonFlags(&b);
}

// Each post lies POST_STEP below the last, so the button of post 2 is drawn at y 52 + 152 = 204.
// Controls, hints and drawing all get it from here.
LegacyImageButton deleteButton(const LegacyFrame& f, int i)
{
    return at(f, 560, 52 + POST_STEP * i, 532, 42 + POST_STEP * i, 23218);
}

// Days from 1970-01-01 to a calendar date, negative before it. 2000-03-01 gives era 5 with yoe and
// doy 0, so 5 * 146097 - 719468 = 11017.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // January and February are counted to the year before, so a leap day falls at the very end of
    // the counted year and does not shift the months after it.
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil: day 11017 becomes 730485 after the shift, which is era 5 with
// nothing left over, and comes out as 2000-03-01. January and February, mp 10 and 11, get their
// year raised by one again.
void civilFromDays(int64_t z, int* year, int* month, int* day)
{
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int d = (int)(doy - (153 * mp + 2) / 5 + 1);
    int m = (int)(mp < 10 ? mp + 3 : mp - 9);
    *year = (int)(yoe + era * 400 + (m <= 2));
    *month = m;
    *day = d;
}

// Runs once per opening, guarded by boardStarted, so the box is not set up again and does not take
// the focus on each frame. The box gets its position from the frame at this moment.
void startBoard(const LegacyFrame& f)
{
    initTextInputBox(&LegacyShop.boardBox, f.x + 21, f.y + 389, TEXT_RUN, 0, 0, "", 2, LEGACY_BOARD_LINE_BYTES, 18,
                     0);
    setTextInputFocus(&LegacyShop.boardBox);
    LegacyShop.boardStarted = 1;
}

// One control of the frame, the first that applies; 1 when the window closed.
int runBoardControls(const LegacyFrame& f)
{
    LegacyImageButton write = at(f, 557, 394, 529, 384, 23216);
    LegacyImageButton close = at(f, 557, 418, 529, 408, 23214);
    LegacyImageButton previous = at(f, 192, 355, 164, 345, 23225);
    LegacyImageButton next = at(f, 408, 355, 380, 345, 23227);
    int buttons = ServerWindowState.buttons;
    if (flagsOf(write) & BUTTON_LEFT_PRESS) {
        // An empty post is refused with a sound and nothing is sent.
        if (LegacyShop.boardBox.text[0] == '\0') {
            playLegacySe(LEGACY_REFUSE_SOUND);
            return 0;
        }
        replyServerWindowRow(WRITE_BITS, PostReply, {}, {LegacyShop.boardBox.text});
        playLegacySe(SENT_SOUND);
        return 0;
    }
    if (flagsOf(close) & BUTTON_LEFT_PRESS) {
        closeWindowKind(BOARD_KIND);
        playLegacySe(LEGACY_CLOSE_SOUND);
        return 1;
    }
    for (int step = 0; step < 2; ++step) {
        int bit = step == 0 ? PREVIOUS_BIT : NEXT_BIT;
        // A page button works only while the server offers that direction in buttons. Paging
        // closes the window after replying, unlike posting and deleting, which return 0 and leave
        // it open.
        if ((buttons & bit) && (flagsOf(step == 0 ? previous : next) & BUTTON_LEFT_PRESS)) {
            replyServerWindowRow(bit, ButtonOnlyReply, {}, {});
            closeWindowKind(BOARD_KIND);
            playLegacySe(SENT_SOUND);
            return 1;
        }
    }
    for (int i = 0; i < LEGACY_BOARD_POSTS; ++i) {
        LegacyImageButton erase = deleteButton(f, i);
        // Only a post marked deletable reacts, the same test that drawPost uses to show the
        // button. The number sent is the post's place on this page, from 0.
        if (!LegacyShop.posts[i].deletable || !(flagsOf(erase) & BUTTON_LEFT_PRESS))
            continue;
        replyServerWindowRow(DELETE_BITS, DeleteReply, {i}, {});
        playLegacySe(LEGACY_STEP_SOUND);
        return 0;
    }
    return 0;
}

// Only the first matching control sets a hint. The page buttons are tested together with their
// server bit, so a button that is not drawn gives no hint.
void boardHints(const LegacyFrame& f)
{
    LegacyImageButton write = at(f, 557, 394, 529, 384, 23216);
    LegacyImageButton close = at(f, 557, 418, 529, 408, 23214);
    LegacyImageButton previous = at(f, 192, 355, 164, 345, 23225);
    LegacyImageButton next = at(f, 408, 355, 380, 345, 23227);
    int buttons = ServerWindowState.buttons;
    if (isLegacyCloseHovered(&f)) {
        setHintText(BIG5("關閉這個窗口。 "));
    } else if (flagsOf(write) & BUTTON_OVER) {
        setHintText(LegacyShop.boardBox.text[0] == '\0' ? CP949("메세지를 기입할 수 있습니다. ")
                                                          : CP949("메세지를 기입합니다. "),
                    CP_949);
    } else if (flagsOf(close) & BUTTON_OVER) {
        setHintText(BIG5("取消寫訊息。"));
    } else if ((buttons & PREVIOUS_BIT) && (flagsOf(previous) & BUTTON_OVER)) {
        setHintText(CP949("이전 페이지로 돌아갑니다. "), CP_949);
    } else if ((buttons & NEXT_BIT) && (flagsOf(next) & BUTTON_OVER)) {
        setHintText(CP949("다음 페이지로 넘어갑니다. "), CP_949);
    } else {
        for (int i = 0; i < LEGACY_BOARD_POSTS; ++i) {
            LegacyImageButton erase = deleteButton(f, i);
            if (LegacyShop.posts[i].deletable && (flagsOf(erase) & BUTTON_OVER))
                setHintText(BIG5("刪除此訊息。"));
        }
    }
}

void drawPost(const LegacyFrame& f, int m)
{
    LegacyBoardPost& post = LegacyShop.posts[m];
    // Server texts may come without a terminator.
    post.name[LEGACY_BOARD_NAME_SIZE - 1] = '\0';
    post.text[LEGACY_BOARD_TEXT_SIZE - 1] = '\0';
    DrawParams p{};
    p.colour = -1;
    // A look below 1000 draws no picture; the rest of the post is still shown.
    if (post.look >= 1000)
        putSprite(f.x + 44, f.y + 70 + POST_STEP * m, LOOK_LAYER, post.look, 0, &p);
    putLegacyCentredText(f, 160, 43 + POST_STEP * m, 0, post.name, CP_BIG5);
    // A date of 0 stands for no date and leaves the place blank instead of showing the start of
    // 1970.
    if (post.date != 0) {
        char date[32];
        formatLegacyBoardDate(post.date, date, sizeof date);
        putTextFont(f.x + 248, f.y + 45 + POST_STEP * m, TEXT_RUN, 1, 0, date, 0, CP_BIG5);
    }
    for (int line = 0; line < 2; ++line) {
        char text[LEGACY_BOARD_LINE_BYTES + 8];
        // Only the first two wrapped lines fit a post; a shorter text leaves the second line out.
        if (getWrappedLine(text, sizeof text, post.text, line, LEGACY_BOARD_LINE_BYTES))
            putLegacyText(f, 93, 72 + 18 * line + POST_STEP * m, 0, 0, text, CP_BIG5);
    }
    if (post.deletable) {
        LegacyImageButton erase = deleteButton(f, m);
        drawLegacyImageButton(&erase, BUTTON_LAYER, 1, HoverPulseColour, 0);
    }
}

} // namespace

// Turns seconds since 1970 in UTC into local date and time. The offset is found by comparing two
// clocks, so no time zone call is needed.
void formatLegacyBoardDate(int32_t seconds, char* out, int size)
{
    if (out == nullptr || size <= 0)
        return;
    // The local offset: the local clock read as if it were UTC, less the
    // wall clock.
    PlatLocalTime now{};
    platGetLocalTime(&now);
    int64_t localNow = daysFromCivil(now.year, now.month, now.day) * 86400 + now.hour * 3600 + now.minute * 60 +
                       now.second;
    int64_t offset = localNow - platWallClockSeconds();
    // Rounded to the quarter hour: the two clocks are read a moment apart.
    offset = (offset + (offset >= 0 ? 450 : -450)) / 900 * 900;
    // The rounding absorbs a second of difference: an offset of 28799 becomes 29249 / 900 = 32
    // quarters, or 28800. Below zero the 450 is subtracted, as integer division cuts towards zero:
    // -18001 becomes -18000.
    int64_t local = (int64_t)seconds + offset;
    // Rounds down for times before 1970 as well. For local -1 this gives day -1 and a rest of
    // 86399, shown as 23:59 of the day before; plain division would give day 0 and a negative
    // time.
    int64_t days = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
    int64_t rest = local - days * 86400;
    int year, month, day;
    civilFromDays(days, &year, &month, &day);
    snprintf(out, (size_t)size, "%4d/%02d/%02d/%02d:%02d", year, month, day, (int)(rest / 3600),
             (int)(rest % 3600 / 60));
}

void runLegacyMessageBoard(int open)
{
    LegacyFrame& f = LegacyShop.boardFrame;
    int result = runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        resetServerWindowType();
        // The focus goes back to the chat line only if the board's box still holds it, so a box
        // focused meanwhile keeps it. Without this, typing would go on into the box of a closed
        // window.
        if (FocusedTextBox == &LegacyShop.boardBox)
            setTextInputFocus(&ChatLineBox);
        // Clearing the flag makes the next opening set up the box again.
        LegacyShop.boardStarted = 0;
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    if (!LegacyShop.boardStarted)
        startBoard(f);
    if (hasWalkedAway(2, 2)) {
        closeWindowKind(BOARD_KIND);
        playLegacySe(LEGACY_CLOSE_SOUND);
        return;
    }
    // A result of 1 means that the window was closed by its own button or by paging, so nothing
    // more is drawn for it.
    if (runBoardControls(f))
        return;
    boardHints(f);
    putLegacyCentredText(f, 305, 9, 0, serverTextTitle(), CP_BIG5);
    for (int m = 0; m < LEGACY_BOARD_POSTS; ++m)
        drawPost(f, m);
    LegacyImageButton write = at(f, 557, 394, 529, 384, 23216);
    LegacyImageButton close = at(f, 557, 418, 529, 408, 23214);
    drawLegacyImageButton(&write, BUTTON_LAYER, 1, HoverPulseColour, 0);
    drawLegacyImageButton(&close, BUTTON_LAYER, 1, HoverPulseColour, 0);
    // The page buttons appear only when the server allows that direction, matching the tests in
    // runBoardControls and boardHints.
    if (ServerWindowState.buttons & PREVIOUS_BIT) {
        LegacyImageButton previous = at(f, 192, 355, 164, 345, 23225);
        drawLegacyImageButton(&previous, BUTTON_LAYER, 1, HoverPulseColour, 0);
    }
    if (ServerWindowState.buttons & NEXT_BIT) {
        LegacyImageButton next = at(f, 408, 355, 380, 345, 23227);
        drawLegacyImageButton(&next, BUTTON_LAYER, 1, HoverPulseColour, 0);
    }
    putInputBoxText(&LegacyShop.boardBox);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
