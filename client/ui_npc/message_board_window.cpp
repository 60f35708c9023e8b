// The message board window: the four posts of the page with their authors,
// dates and delete buttons, the page buttons, and the text box with its
// write and cancel buttons. Every answer is one reply, after which the board
// closes and waits for the server's next page.
#include "ui_npc/message_board.h"

#include "base/action.h"
#include "base/dbcs_text.h"
#include "input/text_input.h"
#include "net/payload_fields.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/text_field_place.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"
#include "ui_npc/server_window_reply.h"

#include <cstdio>
#include <cstring>
#include <cstdint>

TextInputBox BoardTextBox;

namespace {

// Handlers count up from these graphics: the normal face is the number itself, held is 1 higher
// and hovered 2 higher, so WRITE gives 244542, 244543 and 244544. The close button uses only the
// two faces listed.
enum {
    REFUSAL_SOUND = 55,
    CLOSE_SOUND = 57,
    SOUND_X = 320,
    CLOSE = 243001,
    CLOSE_HOVER = 243002,
    WRITE = 244542,
    CANCEL = 244545,
    DELETE = 243063,
    PREVIOUS = 243030,
    NEXT = 243033,
    BACKGROUND = 244540,
    NAME_FONT = 10,
    LINE_FONT = 12,
    BOX_FONT = 12,
    BOX_COLOUR = 0,
    BOX_LINE_SPACING = 16,
    ESCAPED_TEXT_SIZE = 256,
    DATE_TEXT_SIZE = 64,
    POST_SPACING = 76,
};

// The first line of each post; the lines of a post are 16 apart.
const int LineTop[BOARD_POSTS] = {73, 150, 226, 302};

const ImageControlData CloseImage = {CLOSE, 0, 0, 0, 0, -1};
const ImageControlData WriteImage = {WRITE, 0, 0, 0, 0, -1};
const ImageControlData CancelImage = {CANCEL, 0, 0, 0, 0, -1};
const ImageControlData DeleteImage = {DELETE, 0, 0, 0, 0, -1};
const ImageControlData PreviousImage = {PREVIOUS, 0, 0, 0, 0, -1};
const ImageControlData NextImage = {NEXT, 0, 0, 0, 0, -1};
const ImageControlData BackgroundImage = {BACKGROUND, 0, 0, 0, 0, -1};
const SpriteControlDef Look = {0};
const TextControlDef NameText = {0, NAME_FONT, "", 0};
const TextControlDef LineText = {0, LINE_FONT, "", 0};
const TextFieldControlData BoxField = {nullptr};

int closeButton(int controlIndex, unsigned bits);
int textArea(int controlIndex, unsigned bits);
int deleteButton(int controlIndex, unsigned bits);
int writeButton(int controlIndex, unsigned bits);
int cancelButton(int controlIndex, unsigned bits);
int pageButton(int controlIndex, unsigned bits);
int windowUpdate(int arg);
int windowDraw(int arg);
int windowClose(void);

// One post's seven controls, in the order the BOARD_P_ part numbers must follow. Post 2 has its
// sprite at y 190 (38 + 2 * 76) and its text lines at 226, 242 and 258. The line tops come from a
// table because its first step is 77, not 76.
#define POST(n)                                                                                     \
    {CONTROL_SPRITE, 22, 38 + POST_SPACING * (n), 0, 0, 0, &Look, nullptr},                         \
    {CONTROL_TEXT, 135, 46 + POST_SPACING * (n), 0, 0, 1, &NameText, nullptr},                      \
    {CONTROL_TEXT, 330, 46 + POST_SPACING * (n), 0, 0, 0, &NameText, nullptr},                      \
    {CONTROL_IMAGE, 530, 46 + POST_SPACING * (n), 44, 17, 0, &DeleteImage, deleteButton},           \
    {CONTROL_TEXT, 100, LineTop[n], 0, 0, 1, &LineText, nullptr},                                   \
    {CONTROL_TEXT, 100, LineTop[n] + 16, 0, 0, 1, &LineText, nullptr},                              \
    {CONTROL_TEXT, 100, LineTop[n] + 32, 0, 0, 1, &LineText, nullptr}

// Positions in this table are the indexes the handlers receive, and the BOARD_C_ constants must
// match them: close is 0, the text area 1, the posts 2 to 29, and write, cancel, previous, next,
// field and background 30 to 35. Inserting a control shifts everything after it.
const ControlDef MessageBoardControls[MESSAGE_BOARD_CONTROL_COUNT] = {
    {CONTROL_IMAGE, 593, 8, 11, 11, 1, &CloseImage, closeButton},
    {CONTROL_AREA, 27, 362, 503, 42, 1, nullptr, textArea},
    POST(0), POST(1), POST(2), POST(3),
    {CONTROL_IMAGE, 538, 364, 57, 17, 1, &WriteImage, writeButton},
    {CONTROL_IMAGE, 538, 386, 57, 17, 1, &CancelImage, cancelButton},
    {CONTROL_IMAGE, 536, 342, 18, 18, 0, &PreviousImage, pageButton},
    {CONTROL_IMAGE, 576, 342, 18, 18, 0, &NextImage, pageButton},
    {CONTROL_TEXT_FIELD, 33, 368, 0, 0, 1, &BoxField, nullptr},
    {CONTROL_IMAGE, 0, 0, 634, 424, 1, &BackgroundImage, raiseOnClick},
};

#undef POST

const TextFieldDef BoardField = {&BoardTextBox, 33, 368, CONTROL_TEXT_RUN, BOX_FONT, BOX_COLOUR, "", 2,
                                 BOARD_LINE_BYTES, BOX_LINE_SPACING, 0};

WindowInstance* boardWindow(void)
{
    // The window's own first update runs before it is listed as open.
    if (CurrentWindow != nullptr && CurrentWindow->id == WINDOW_MESSAGE_BOARD_WINDOW)
        return CurrentWindow;
    return findOpenWindow(WINDOW_MESSAGE_BOARD_WINDOW);
}

ControlInstance* control(int index)
{
    return windowControl(boardWindow(), index);
}

// The posts lie one after another with the same stride, so the delete button of post 2, part 3 of
// its seven, is table index 2 + 7 * 2 + 3 = 19. deleteButton divides to get back to the post.
ControlInstance* postControl(int n, int part)
{
    return control(BOARD_C_POST + BOARD_POST_CONTROLS * n + part);
}

void showButton(int index, unsigned bits, int normal, int hovered, int held)
{
    // Held is tested before hovered: a pressed button normally has the mouse over it too and would
    // otherwise show the hovered face.
    setControlGraphic(control(index), (bits & CONTROL_LEFT_HELD) ? held : (bits & CONTROL_OVER) ? hovered : normal);
}

// The board's box gets the keyboard, with the field control drawing it.
void focusBox(void)
{
    WindowInstance* w = boardWindow();
    if (w == nullptr)
        return;
    // The box is placed from the window's present position before it takes the keyboard, so typing
    // starts where the board stands now.
    placeTextField(&BoardField, w->x, w->y, PLACE_FIELD_MOVE);
    setTextInputFocus(&BoardTextBox);
    ControlInstance* field = control(BOARD_C_FIELD);
    if (field != nullptr && field->data != nullptr) {
        ((TextFieldControlData*)field->data)->box = &BoardTextBox;
        FocusedTextField = (TextFieldControlData*)field->data;
    }
}

// Every way the board ends: no server window is current, the close sound.
void closeBoard(void)
{
    // The type is reset even when the window is gone or already closing; the close request and the
    // sound are left out then. Walking away calls this on each update while the player stays away,
    // and the sound should be heard once.
    resetServerWindowType();
    WindowInstance* w = boardWindow();
    if (w == nullptr || (w->flags & WINDOW_CLOSE_REQUEST))
        return;
    requestWindowClose(WINDOW_MESSAGE_BOARD_WINDOW);
    playSe(CLOSE_SOUND, SOUND_X);
}

// Every reply goes escaped once: the post into at most 256 bytes.
const WindowReplyRow BoardReply = {"%s", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_CAP_256};

void replyAndClose(int bits, const char* text)
{
    replyServerWindowRow(bits, BoardReply, {}, {text});
    closeBoard();
}

// Days since 1970-01-01 of a civil date, and back.
int64_t daysFromCivil(int64_t y, int m, int d)
{
    // Years are counted from 1 March, so January and February belong to the year before and a leap
    // day comes last. For 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097
    // + 135080 - 719468 = 0.
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int* year, int* month, int* day)
{
    // The same steps undone: day 0 becomes 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10,
    // which gives day 1, month 1 and, with one year added back for January and February, 1970.
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // The leap days are taken out before dividing by 365; otherwise they would add up and push a
    // late day into the following year.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    *day = (int)(doy - (153 * mp + 2) / 5 + 1);
    *month = (int)(mp < 10 ? mp + 3 : mp - 9);
    *year = (int)(yoe + era * 400 + (*month <= 2));
}

// The post's time in local time: the clock's local time now, less the wall
// clock now, is the zone's offset, added to the post's seconds.
void formatDate(int32_t date, char* out, int size)
{
    PlatLocalTime now;
    platGetLocalTime(&now);
    int64_t localNow = daysFromCivil(now.year, now.month, now.day) * 86400 + now.hour * 3600 + now.minute * 60 +
                       now.second;
    // Zones are whole minutes apart from the wall clock; rounding keeps a
    // second that passed between the two readings out of the offset.
    int64_t offset = localNow - platWallClockSeconds();
    // Half a minute is added away from zero before the division cuts: 28799 becomes 28829 / 60 =
    // 480 minutes, or 28800, and -18001 becomes -18000.
    offset = (offset >= 0 ? offset + 30 : offset - 30) / 60 * 60;
    int64_t local = (int64_t)date + offset;
    // A small date with a negative offset can fall below 0, where plain division would round up to
    // day 0. A local time of -1 gives day -1 and 86399 seconds, printed as 1969/12/31/23:59.
    int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    int64_t seconds = local - days * 86400;
    int year, month, day;
    civilFromDays(days, &year, &month, &day);
    snprintf(out, (size_t)size, "%4d/%02d/%02d/%02d:%02d", year, month, day, (int)(seconds / 3600),
             (int)(seconds % 3600 / 60));
}

void refreshPost(int n)
{
    const BoardPost& post = BoardPage.posts[n];
    ControlInstance* look = postControl(n, BOARD_P_LOOK);
    setControlActive(look, post.look > 0);
    if (look != nullptr && look->kind == CONTROL_SPRITE && look->data != nullptr)
        if (Action* act = ((SpriteControlData*)look->data)->act)
            act->animId = post.look;
    setControlText(postControl(n, BOARD_P_NAME), post.name, 0);
    ControlInstance* date = postControl(n, BOARD_P_DATE);
    setControlActive(date, post.date > 0);
    if (post.date > 0) {
        char text[DATE_TEXT_SIZE];
        formatDate(post.date, text, (int)sizeof text);
        setControlText(date, text, 0);
    }
    setControlActive(postControl(n, BOARD_P_DELETE), post.deletable != 0);
    for (int k = 0; k < BOARD_LINES; ++k)
        setControlText(postControl(n, BOARD_P_LINE + k), post.lines[k], 0);
}

void refresh(void)
{
    // Each update copies the whole page into the controls, so a changed BoardPage shows at the
    // next update without any signal.
    for (int n = 0; n < BOARD_POSTS; ++n)
        refreshPost(n);
    setControlActive(control(BOARD_C_PREVIOUS), (BoardPage.flags & BOARD_HAS_PREVIOUS) != 0);
    setControlActive(control(BOARD_C_NEXT), (BoardPage.flags & BOARD_HAS_NEXT) != 0);
}

int windowUpdate(int arg)
{
    if (arg == -1) {
        // An argument of -1 marks the opening call. The field is set up with PLACE_FIELD_INIT
        // before focusBox places it with PLACE_FIELD_MOVE and gives it the keyboard.
        takeBoardReopening();
        WindowInstance* w = boardWindow();
        if (w != nullptr)
            placeTextField(&BoardField, w->x, w->y, PLACE_FIELD_INIT);
        focusBox();
    }
    refresh();
    if (hasWalkedAway(2, 2))
        closeBoard();
    return 1;
}

int windowDraw(int arg)
{
    (void)arg;
    WindowInstance* w = boardWindow();
    // While the box has the keyboard it is placed anew on each draw, so it keeps up with a board
    // that moves.
    if (w != nullptr && isInputFocused(&BoardTextBox))
        placeTextField(&BoardField, w->x, w->y, PLACE_FIELD_MOVE);
    drawControls();
    return 1;
}

int windowClose(void)
{
    // A new page closes the open board only to open it again.
    if (takeBoardReopening())
        return 1;
    // If a window of another type has become current meanwhile, its type must stay, so only the
    // board's own type is reset.
    if (ServerWindowState.type == SERVER_TYPE_MESSAGE_BOARD)
        resetServerWindowType();
    return 1;
}

int closeButton(int controlIndex, unsigned bits)
{
    // The face is set before the hover test, so the button returns to its normal face once the
    // mouse has left.
    showButton(controlIndex, bits, CLOSE, CLOSE_HOVER, CLOSE_HOVER);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "));
    if (bits & CONTROL_LEFT_PRESS)
        closeBoard();
    return 1;
}

int textArea(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    if (!(bits & CONTROL_OVER))
        return 0;
    if ((bits & CONTROL_LEFT_PRESS) && !isInputFocused(&BoardTextBox))
        focusBox();
    return 1;
}

int deleteButton(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, DELETE, DELETE + 2, DELETE + 1);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("刪除此訊息。"));
    // The division drops the part within the post: index 19 gives (19 - 2) / 7 = 2. The reply then
    // carries 2 as text, counted from 0.
    int n = (controlIndex - BOARD_C_POST) / BOARD_POST_CONTROLS;
    if ((bits & CONTROL_LEFT_PRESS) && n >= 0 && n < BOARD_POSTS) {
        char text[12];
        snprintf(text, sizeof text, "%d", n);
        replyAndClose(SERVER_REPLY_DELETE, text);
    }
    return 1;
}

int writeButton(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, WRITE, WRITE + 2, WRITE + 1);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("寫下訊息。"));
    if (!(bits & CONTROL_LEFT_PRESS))
        return 1;
    // An empty post is refused with a sound and the board stays open, so the player can go on
    // typing.
    if (BoardTextBox.text[0] == '\0') {
        playSe(REFUSAL_SOUND, SOUND_X);
        return 1;
    }
    // The post goes escaped once (by the reply); a text whose escaped form
    // would not fit is cut before the first escape that would not.
    char text[ESCAPED_TEXT_SIZE];
    // The copy is made before the box is cleared, because the reply is built from it.
    copyCutOnCharacter(text, (int)sizeof text, BoardTextBox.text);
    clearTextInputBox(&BoardTextBox);
    replyAndClose(SERVER_REPLY_OK, text);
    return 1;
}

int cancelButton(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, CANCEL, CANCEL + 2, CANCEL + 1);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("取消寫訊息。"));
    if (bits & CONTROL_LEFT_PRESS)
        closeBoard();
    return 1;
}

int pageButton(int controlIndex, unsigned bits)
{
    // One handler serves both page buttons and tells them apart by index. The reply has no text,
    // so whatever is in the box is not sent with a page turn.
    int previous = controlIndex == BOARD_C_PREVIOUS;
    int normal = previous ? PREVIOUS : NEXT;
    showButton(controlIndex, bits, normal, normal + 2, normal + 1);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(previous ? BIG5("回到上一頁窗口。") : BIG5("切換至下一頁窗口。"));
    if (bits & CONTROL_LEFT_PRESS)
        replyAndClose(previous ? SERVER_REPLY_PREVIOUS : SERVER_REPLY_NEXT, "");
    return 1;
}

} // namespace

const WindowDef MessageBoardWindowRow = {
    0, WINDOW_LAYER_WINDOW, 5, 20, 634, 424, MESSAGE_BOARD_CONTROL_COUNT, MessageBoardControls, windowUpdate,
    windowDraw, windowClose,
};
