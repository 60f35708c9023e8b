// The older guild book's family administration: the expel question
// (kind 92), a member's title (kind 96) and the family's names, titles and
// rights (kind 95). The leader is the player whose own title is the first;
// requests of the last two are spaced by 500 ms.
#include "ui_legacy/guild_book_windows.h"

#include "gfx/display_queue.h"
#include "gfx/text_width.h"
#include "input/chat_log.h"
#include "input/input_box_text.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/family_settings_window.h"
#include "ui_npc/mail_store.h"

#include <cstdio>
#include <cstring>

// Runs three windows frame by frame: runLegacyFrame turns the open flag into a state, and a
// procedure reads the mouse and puts its text only while that state is open. The member acted on
// arrives as a roster row in guildRemoveMember or guildTitleMember and is turned into a member id
// at the moment of sending. The two editing windows share guildEditAllowed, set by their open
// callbacks, and keep page, marks and request time in a state struct that their started flag
// restarts. Input is handled before the lists are put, so a turned page or a changed right shows
// in the same frame.
int guildRemoveMember = -1;
int guildTitleMember = -1;
// Shared by the title choice and the details window. Their open callbacks write it with different
// tests: the details window also asks for a family id.
int guildEditAllowed;
// The chosen title starts at -1 because 0 is a valid title index, the leader's own.
GuildTitleChoiceState GuildTitleChoice = {0, {}, -1, 0, 0, 0};
// Zeroed at start, so chosen reads 0 here; startDetails sets it to -1 on the first open frame,
// before the edit code runs.
GuildDetailsState GuildDetails;

LegacyFrame GuildRemoveFrame = {0, 0, 320, 240, GUILD_REMOVE_KIND, {0}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame GuildTitleFrame = {0, 0, 272, 411, GUILD_TITLE_KIND, {238556}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame GuildDetailsFrame = {0, 0, 300, 438, GUILD_DETAILS_KIND, {238535}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum {
    BUTTON_LAYER = 212,
    ROW_BOX_LAYER = 214,
    TEXT_RUN = 2,
    PAGE_SOUND = 51,
    SENT_SOUND = 78,
    CHOSEN_SOUND = 79,
    // These index GuildDetails.boxes and also give the order down the window: runDetailsEdit puts
    // hit area k at 58 + 60 * k, so 58, 118 and 178. Changing a number here moves its hit area
    // too.
    FAMILY_NAME_BOX = 0,
    HALL_NAME_BOX = 1,
    TITLE_NAME_BOX = 2,
    SET_PICTURE = 22981,
    RIGHT_PICTURE = 238540,
};

// Offsets count from the frame's corner. The sprite position is separate from the hit box because
// most of these pictures are placed by their middle: a hit box at 125, 97 of 28 by 24 goes with a
// sprite at 139, 109.
LegacyImageButton button(const LegacyFrame& f, int x, int y, int hitX, int hitY, int w, int h, int normal,
                         int pressed)
{
    return LegacyImageButton{f.x + x, f.y + y, f.x + hitX, f.y + hitY, w, h, normal, pressed};
}

// The set buttons: the sprite lies 66 pixels left of and 154 below the
// hit box's corner, which the pictures' own offsets place back.
LegacyImageButton setButton(const LegacyFrame& f, int hitX, int hitY)
{
    // A hit box at 165, 372 gives a sprite position of 99, 526, below the 411 pixel high title
    // frame, so these numbers hold for this picture alone.
    return button(f, hitX - 66, hitY + 154, hitX, hitY, 64, 24, SET_PICTURE, SET_PICTURE + 1);
}

int flagsOf(const LegacyImageButton& b)
{
    return getLegacyButtonFlags(&b);
}

void draw(const LegacyImageButton& b)
{
    drawLegacyImageButton(&b, BUTTON_LAYER, 1, HoverPulseColour, 0);
}

// The range is tested before the array is read, so -1 or a stale row answers 0. Only a used value
// of exactly 1 counts.
int memberRowInUse(int row)
{
    return row >= 0 && row < MAX_GUILD_MEMBERS && GuildMember[row].used == 1;
}

// Half the text's width is taken off cx, which counts from the frame's corner: a text 60 wide
// centred on 160 starts at 130. Width and drawing must use the same font.
void putCentred(const LegacyFrame& f, int cx, int y, int font, int colour, const char* text, int codePage)
{
    putLegacyText(f, cx - getTextWidth(text, font) / 2, y, font, colour, text, codePage);
}

// An empty name means that the title slot is free. The test also writes a terminator into the last
// byte of the stored name, so callers can pass the name on as a string once this has answered 1;
// an index out of range answers 0 and writes nothing.
int titleNamed(int t)
{
    if (t < 0 || t >= MAX_GUILD_TITLES)
        return 0;
    GuildTitle[t].name[sizeof GuildTitle[t].name - 1] = '\0';
    return GuildTitle[t].name[0] != '\0';
}

// No request yet, or the last one more than 500 ms ago.
int spacingPassed(int requested, uint32_t lastRequest)
{
    // The requested flag is needed because a lastRequest of 0 looks like a real time: at tick 300
    // a first request would otherwise seem only 300 ms after the last. A gap of exactly 500 still
    // waits. The subtraction is unsigned, so a 32-bit tick count may wrap between the two
    // readings.
    return !requested || platTickCount() - lastRequest > GUILD_REQUEST_SPACING_MS;
}

// The code page is fixed here, so the text passed in must be in CP949.
void refuse(const char* text)
{
    addChatLogLine(text, 4, 0, CP_949);
    playLegacySe(LEGACY_REFUSE_SOUND);
}

// The page buttons of a title list, or Ctrl+Z and Ctrl+X: the hint while
// the mouse is over either; a press turns page back or on, round the pages,
// with its sound. 1 when the page turned.
int turnTitlePage(const LegacyImageButton& previous, const LegacyImageButton& next, int& page, int pages)
{
    // Page counts from 0 and wraps both ways: with 4 pages, back from 0 gives 3 and on from 3
    // gives 0. When both are asked for in one frame, back wins. The caller must clear its marks on
    // a 1, since marks belong to rows of the page and would otherwise point at other titles.
    int previousBits = flagsOf(previous), nextBits = flagsOf(next);
    if ((previousBits | nextBits) & BUTTON_OVER)
        setHintText(BIG5("切換頁數。 "));
    if ((previousBits & BUTTON_LEFT_PRESS) || isCtrlKeyRepeated('Z'))
        page = page <= 0 ? pages - 1 : page - 1;
    else if ((nextBits & BUTTON_LEFT_PRESS) || isCtrlKeyRepeated('X'))
        page = (page + 1) % pages;
    else
        return 0;
    playLegacySe(PAGE_SOUND);
    return 1;
}

// Row i of a title list (title t), its hit box 188 by 22 at (x, y) of the
// frame, its hover box drawn from boxY: while the mouse is over it the box
// and the hint; a left press marks the row alone (marks holds rows entries)
// and chooses t. 1 on that press.
int pickTitleRow(const LegacyFrame& f, int x, int y, int boxY, int i, int t, uint8_t* marks, int rows, int& chosen)
{
    // The hit box and the hover box take separate y values because the title choice draws its box
    // one pixel higher than it tests, 132 against 133.
    int bits = getButtonFlagsInRect(f.x + x, f.y + y, 188, 22);
    if (!(bits & BUTTON_OVER))
        return 0;
    putBox(f.x + x, f.y + boxY, f.x + x + 188, f.y + boxY + 22, ROW_BOX_LAYER, HoverPulseColour, 0);
    setHintText(CP949("길드 타이틀을 선택합니다. "), CP_949);
    if (!(bits & BUTTON_LEFT_PRESS))
        return 0;
    // Clearing the whole array first keeps at most one row marked. The size is given in bytes,
    // which equals the row count only because the marks are uint8_t.
    memset(marks, 0, rows);
    marks[i] = 1;
    chosen = t;
    return 1;
}

// The named titles of a page, one row each 30 pixels down from (x, y), the
// marked one in the second colour.
void putTitlePage(const LegacyFrame& f, int x, int y, int page, const uint8_t* marks, int rows)
{
    // Title index is rows * page + i, so row 3 of page 2 with 8 rows is title 19. Unnamed titles
    // leave a gap instead of closing up, which keeps the drawn rows in step with the hit boxes.
    // Indices past the title table are dropped by titleNamed.
    for (int i = 0; i < rows; ++i) {
        int t = rows * page + i;
        if (titleNamed(t))
            putLegacyText(f, x, y + 30 * i, 0, marks[i] ? 1 : 0, GuildTitle[t].name, CP_BIG5);
    }
}

} // namespace

// ------------------------------------------------------------ expel (92)

void removeMemberProc(int open)
{
    // Takes no open callback and no close flag, unlike the other two windows. A press on yes is
    // judged against the own rights and the roster as they stand at that moment, not as they were
    // when the question opened.
    LegacyFrame& f = GuildRemoveFrame;
    if (runLegacyFrame(open, &f, nullptr, 0) != LEGACY_FRAME_OPEN)
        return;
    LegacyTextButton yes{f.x + 89, f.y + 182, f.x + 79, f.y + 180, 55, 20, GBK("是"), nullptr, 4, nullptr, CP_GBK};
    LegacyTextButton no{f.x + 187, f.y + 182, f.x + 185, f.y + 180, 55, 20, CP949("아니오"), nullptr, 4, nullptr, CP_949};
    int yesBits = getLegacyButtonFlags(&yes), noBits = getLegacyButtonFlags(&no);
    if (yesBits & BUTTON_OVER)
        setHintText(CP949("삭제합니다. "), CP_949);
    else if (noBits & BUTTON_OVER)
        setHintText(CP949("삭제를 취소합니다. "), CP_949);
    if (yesBits & BUTTON_LEFT_PRESS) {
        // Looked up on the press because the row may have emptied while the question was open; the
        // id is then -1 and nothing is sent.
        int memberId = guildMemberIdOfRow(guildRemoveMember);
        if (ownGuildRight(GUILD_RIGHT_EXPEL) && memberId != -1) {
            sendRGM(Connection.socket, memberId);
            // The member's stored mails go as soon as the request is sent, without waiting for an
            // answer, and the file is written at once so that they do not return from it. The
            // roster row itself is left alone here.
            clearGuildMail(memberId);
            writeGuildMailFile();
            closeWindowKind(GUILD_REMOVE_KIND);
            playLegacySe(SENT_SOUND);
            return;
        }
        // Reached both without the expel right and with an empty row. The window stays open and is
        // drawn as usual.
        refuse(CP949("제명 허가가 없습니다! "));
    } else if (noBits & BUTTON_LEFT_PRESS) {
        openWindowKind(GUILD_BOOK_KIND);
        return;
    }
    putLegacyText(f, 84, 38, 0, 0, CP949("길드 북으로부터"), CP_949);
    char name[32];
    // A row no longer in use shows no name. The copy is cut to 31 bytes and a terminator.
    snprintf(name, sizeof name, "%s", memberRowInUse(guildRemoveMember) ? GuildMember[guildRemoveMember].name : "");
    putCentred(f, 160, 86, 0, 0, name, CP_BIG5);
    putLegacyText(f, 109, 134, 0, 0, CP949("(을)를 삭제합니다"), CP_949);
    drawLegacyTextButtons(&yes, 1);
    drawLegacyTextButtons(&no, 1);
    drawLegacyFrame(&f, 0);
}

// ------------------------------------------------------------ title choice (96)

void setTitleChoiceLeaderFlag(void)
{
    guildEditAllowed = GuildInfo.ownTitleIndex == 0;
}

namespace {

// Marks and chosen must be cleared together: the marks decide which row is coloured, chosen
// decides which title is sent. A chosen title left over after a page turn would be sent with no
// row showing it.
void clearTitleChoice(void)
{
    memset(GuildTitleChoice.marks, 0, sizeof GuildTitleChoice.marks);
    GuildTitleChoice.chosen = -1;
}

// The leader's rows and the remove and set buttons.
void runTitleChoiceEdit(const LegacyFrame& f)
{
    // Rows are picked before the spacing test, so a title can be chosen during the wait; only
    // remove and set are held back, and a press made too early is dropped, not kept for later.
    GuildTitleChoiceState& s = GuildTitleChoice;
    for (int i = 0; i < GUILD_TITLE_PAGE_ROWS; ++i) {
        int t = GUILD_TITLE_PAGE_ROWS * s.page + i;
        if (titleNamed(t))
            pickTitleRow(f, 41, 133 + 30 * i, 132 + 30 * i, i, t, s.marks, GUILD_TITLE_PAGE_ROWS, s.chosen);
    }
    // These two buttons are built here only to be tested; guildTitleChoiceProc builds them again
    // to draw them. Their numbers must be changed in both places.
    LegacyImageButton remove = button(f, 81, 384, 41, 374, 80, 20, 22983, 22984);
    LegacyImageButton set = setButton(f, 165, 372);
    int removeBits = flagsOf(remove), setBits = flagsOf(set);
    if (removeBits & BUTTON_OVER)
        setHintText(CP949("길드 타이틀을 제외합니다. "), CP_949);
    else if (setBits & BUTTON_OVER)
        setHintText(CP949("길드 타이틀을 변경합니다. "), CP_949);
    if (!spacingPassed(s.requested, s.lastRequest))
        return;
    int memberId = guildMemberIdOfRow(guildTitleMember);
    if (removeBits & BUTTON_LEFT_PRESS) {
        // Title index -1 asks for the member to have no title.
        if (memberId != -1)
            sendBGT(Connection.socket, memberId, -1);
        s.lastRequest = platTickCount();
        s.requested = 1;
    } else if (setBits & BUTTON_LEFT_PRESS) {
        if (s.chosen < 0) {
            refuse(CP949("길드 타이틀을 선택해 주세요! "));
        } else if (memberId != -1) {
            sendBGT(Connection.socket, memberId, s.chosen);
            playLegacySe(CHOSEN_SOUND);
        }
        // The wait starts after any set press, also one refused for want of a chosen title or one
        // whose row has no member id.
        s.lastRequest = platTickCount();
        s.requested = 1;
    }
}

} // namespace

void guildTitleChoiceProc(int open)
{
    LegacyFrame& f = GuildTitleFrame;
    GuildTitleChoiceState& s = GuildTitleChoice;
    int result = runLegacyFrame(open, &f, setTitleChoiceLeaderFlag, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // Makes the next opening start on the first page with nothing chosen. The time of the last
        // request is kept, so closing and reopening does not shorten the wait.
        s.started = 0;
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    if (!s.started) {
        s.started = 1;
        s.page = 0;
        clearTitleChoice();
    }
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    LegacyImageButton previous = button(f, 139, 109, 125, 97, 28, 24, 23022, 23026);
    LegacyImageButton next = button(f, 239, 109, 225, 97, 28, 24, 23023, 23027);
    // A frame that turns the page skips the edit, so a click in that frame cannot pick from the
    // new page.
    if (turnTitlePage(previous, next, s.page, GUILD_TITLE_PAGES))
        clearTitleChoice();
    else if (guildEditAllowed)
        runTitleChoiceEdit(f);
    int row = guildTitleMember;
    if (memberRowInUse(row)) {
        char name[32];
        snprintf(name, sizeof name, "%s", GuildMember[row].name);
        putLegacyText(f, 30, 8, 0, 0, name, CP_BIG5);
        const char* title = guildMemberTitleName(row);
        if (GuildMember[row].titleIndex != -1)
            putLegacyText(f, 8, 58, 0, 0, title, CP_BIG5);
    }
    putTitlePage(f, 41, 133, s.page, s.marks, GUILD_TITLE_PAGE_ROWS);
    draw(previous);
    draw(next);
    char text[16];
    // The page is shown counting from 1: page 0 of 4 reads " 1/ 4".
    snprintf(text, sizeof text, "%2d/%2d", s.page + 1, GUILD_TITLE_PAGES);
    putLegacyText(f, 161, 100, 0, 0, text, CP_BIG5);
    // Players without the leader's title see the list and can turn its pages, but get no buttons.
    if (guildEditAllowed) {
        LegacyImageButton remove = button(f, 81, 384, 41, 374, 80, 20, 22983, 22984);
        LegacyImageButton set = setButton(f, 165, 372);
        draw(remove);
        draw(set);
    }
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// ------------------------------------------------------------ family details (95)

void setGuildLeaderFlag(void)
{
    guildEditAllowed = GuildInfo.ownTitleIndex == 0 && GuildInfo.familyId != -1;
}

namespace {

// The text is typed in, so a longer name stops at the box's 16 bytes on a
// whole character.
void setUpNameBox(int k, int x, int y, const char* text)
{
    // The position is in screen coordinates, so callers add the frame's corner. Setting up a box
    // replaces whatever was typed in it.
    initTextInputBox(&GuildDetails.boxes[k], x, y, TEXT_RUN, 0, 0, text, 1, GUILD_NAME_BOX_BYTES, 0, 0);
}

void clearDetailsChoice(void)
{
    memset(GuildDetails.marks, 0, sizeof GuildDetails.marks);
    GuildDetails.chosen = -1;
}

// Both names are terminated first, because the boxes and the copies then read them as strings. The
// copies remember what the boxes were filled from, and guildDetailsProc compares against them to
// notice a name that changed while the window is open.
void startDetails(const LegacyFrame& f)
{
    GuildDetailsState& s = GuildDetails;
    GuildInfo.familyName[sizeof GuildInfo.familyName - 1] = '\0';
    GuildInfo.hallName[sizeof GuildInfo.hallName - 1] = '\0';
    setUpNameBox(FAMILY_NAME_BOX, f.x + 13, f.y + 60, GuildInfo.familyName);
    setUpNameBox(HALL_NAME_BOX, f.x + 13, f.y + 120, GuildInfo.hallName);
    setUpNameBox(TITLE_NAME_BOX, f.x + 13, f.y + 180, "");
    setTextInputFocus(&s.boxes[FAMILY_NAME_BOX]);
    snprintf(s.familyCopy, sizeof s.familyCopy, "%s", GuildInfo.familyName);
    snprintf(s.hallCopy, sizeof s.hallCopy, "%s", GuildInfo.hallName);
    s.page = 0;
    clearDetailsChoice();
    s.started = 1;
}

// A set press of the family or hall name: sent when the text changed.
void setFamilyText(int kind, const char* text, const char* current)
{
    // An unchanged name sends nothing and plays no sound, though the caller still counts the press
    // for the spacing.
    if (strcmp(text, current) == 0)
        return;
    sendFamilyName(FAMILY_TEXTS_GUILD_DETAILS, kind, text);
    playLegacySe(CHOSEN_SOUND);
}

// Renames the marked title if there is one, else adds a new one. An empty box does nothing in
// either case.
void setTitleName(void)
{
    GuildDetailsState& s = GuildDetails;
    TextInputBox& box = s.boxes[TITLE_NAME_BOX];
    if (box.text[0] == '\0')
        return;
    int marked = -1;
    // Turns the marked row back into a title index: row 3 of page 2 is 5 * 2 + 3 = 13.
    for (int i = 0; i < GUILD_DETAILS_PAGE_ROWS; ++i)
        if (s.marks[i])
            marked = GUILD_DETAILS_PAGE_ROWS * s.page + i;
    if (marked >= 0 && marked < MAX_GUILD_TITLES) {
        // The request carries name and rights together, so the title's present rights go along
        // with the new name. Clearing the choice afterwards makes the next typed name an added
        // title and not a second rename.
        sendFamilyTitle(FAMILY_TEXTS_GUILD_DETAILS, marked, GuildTitle[marked].permissions, box.text);
        playLegacySe(CHOSEN_SOUND);
        clearDetailsChoice();
        clearTextInputBox(&box);
        return;
    }
    // An added title goes out under index -1. The free slot found here shows that there is room
    // and supplies the rights value, but its number is not sent.
    for (int t = 0; t < MAX_GUILD_TITLES; ++t)
        if (!titleNamed(t)) {
            sendFamilyTitle(FAMILY_TEXTS_GUILD_DETAILS, -1, GuildTitle[t].permissions, box.text);
            playLegacySe(CHOSEN_SOUND);
            clearTextInputBox(&box);
            return;
        }
    playLegacySe(LEGACY_REFUSE_SOUND);
}

LegacyImageButton rightCell(const LegacyFrame& f, int i, int column)
{
    // Column 0 is the join right, column 1 the expel right. Both cells lie to the right of the
    // row's own hit box, which ends at 11 + 188 = 199, so a press on a cell does not also pick the
    // row.
    int hitX = column == 0 ? 208 : 224, x = column == 0 ? 216 : 233;
    return button(f, x, 268 + 30 * i, hitX, 261 + 30 * i, 14, 14, RIGHT_PICTURE, RIGHT_PICTURE);
}

void runDetailsEdit(const LegacyFrame& f)
{
    GuildDetailsState& s = GuildDetails;
    // Typing follows the mouse: the box under it takes the focus without a click. The focus is set
    // only when it changes, not on each frame of hovering.
    for (int k = 0; k < 3; ++k) {
        int bits = getButtonFlagsInRect(f.x + 8, f.y + 58 + 60 * k, 188, 22);
        if (!(bits & BUTTON_OVER))
            continue;
        putBox(f.x + 8, f.y + 58 + 60 * k, f.x + 196, f.y + 80 + 60 * k, ROW_BOX_LAYER, HoverPulseColour, 0);
        if (FocusedTextBox != &s.boxes[k])
            setTextInputFocus(&s.boxes[k]);
    }
    LegacyImageButton setFamily = setButton(f, 205, 58);
    LegacyImageButton setHall = setButton(f, 205, 118);
    LegacyImageButton setTitle = setButton(f, 205, 180);
    int familyBits = flagsOf(setFamily), hallBits = flagsOf(setHall), titleBits = flagsOf(setTitle);
    if (familyBits & BUTTON_OVER)
        setHintText(CP949("길드명을 입력합니다. "), CP_949);
    else if (hallBits & BUTTON_OVER)
        setHintText(CP949("길드 하우스명을 입력합니다. "), CP_949);
    else if (titleBits & BUTTON_OVER)
        setHintText(CP949("길드 타이틀을 입력합니다. "), CP_949);
    // Allows one request a frame: once a set button has been pressed, the right cells below ignore
    // theirs.
    int pressed = 0;
    if (spacingPassed(s.requested, s.lastRequest)) {
        if (familyBits & BUTTON_LEFT_PRESS) {
            setFamilyText(2, s.boxes[FAMILY_NAME_BOX].text, GuildInfo.familyName);
            pressed = 1;
        } else if (hallBits & BUTTON_LEFT_PRESS) {
            setFamilyText(3, s.boxes[HALL_NAME_BOX].text, GuildInfo.hallName);
            pressed = 1;
        } else if (titleBits & BUTTON_LEFT_PRESS) {
            setTitleName();
            pressed = 1;
        }
        if (pressed)
            s.lastRequest = platTickCount();
        s.requested = 1;
    }
    for (int i = 0; i < GUILD_DETAILS_PAGE_ROWS; ++i) {
        int t = GUILD_DETAILS_PAGE_ROWS * s.page + i;
        if (!titleNamed(t))
            continue;
        for (int column = 0; column < 2; ++column) {
            LegacyImageButton cell = rightCell(f, i, column);
            int bits = flagsOf(cell);
            if (bits & BUTTON_OVER)
                setHintText(column == 0 ? CP949("가입 권한을 허가합니다. ") : CP949("제명 권한을 허가합니다. "), CP_949);
            if (pressed || !(bits & BUTTON_LEFT_PRESS) || !spacingPassed(s.requested, s.lastRequest))
                continue;
            // The bits change here at once; the server's GT puts them right
            // should it refuse.
            GuildTitle[t].permissions ^= column == 0 ? GUILD_RIGHT_JOIN : GUILD_RIGHT_EXPEL;
            // The toggle flips one bit and leaves the others, so rights 1 with the expel cell
            // pressed become 3, and 1 again on the next press. The whole value is sent together
            // with the unchanged name.
            sendFamilyTitle(FAMILY_TEXTS_GUILD_DETAILS, t, GuildTitle[t].permissions, GuildTitle[t].name);
            playLegacySe(CHOSEN_SOUND);
            s.lastRequest = platTickCount();
            s.requested = 1;
            pressed = 1;
        }
        // Picking a row also loads its name into the title box, ready to be edited; setTitleName
        // then treats the text as a rename of that row.
        if (pickTitleRow(f, 11, 258 + 30 * i, 258 + 30 * i, i, t, s.marks, GUILD_DETAILS_PAGE_ROWS, s.chosen))
            setUpNameBox(TITLE_NAME_BOX, f.x + 15, f.y + 182, GuildTitle[t].name);
    }
    draw(setFamily);
    draw(setHall);
    draw(setTitle);
    // Done in a second pass after the presses, so a right toggled above is drawn in its new state
    // at once.
    for (int i = 0; i < GUILD_DETAILS_PAGE_ROWS; ++i) {
        int t = GUILD_DETAILS_PAGE_ROWS * s.page + i;
        if (!titleNamed(t))
            continue;
        LegacyImageButton join = rightCell(f, i, 0), expel = rightCell(f, i, 1);
        drawLegacyToggleButton(&join, BUTTON_LAYER, 1, HoverPulseColour, GuildTitle[t].permissions & GUILD_RIGHT_JOIN);
        drawLegacyToggleButton(&expel, BUTTON_LAYER, 1, HoverPulseColour,
                               GuildTitle[t].permissions & GUILD_RIGHT_EXPEL);
    }
}

} // namespace

void guildDetailsProc(int open)
{
    LegacyFrame& f = GuildDetailsFrame;
    GuildDetailsState& s = GuildDetails;
    int result = runLegacyFrame(open, &f, setGuildLeaderFlag, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // Hands typing back to the chat line, but only when one of these boxes holds the focus; a
        // focus held elsewhere is left alone.
        for (int k = 0; k < 3; ++k)
            if (FocusedTextBox == &s.boxes[k])
                setTextInputFocus(&ChatLineBox);
        s.started = 0;
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    if (!s.started)
        startDetails(f);
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    GuildInfo.familyName[sizeof GuildInfo.familyName - 1] = '\0';
    GuildInfo.hallName[sizeof GuildInfo.hallName - 1] = '\0';
    // A name that changed in the model replaces the box's text, including anything typed but not
    // yet set. The copy is updated first, so this happens once for a change and not on every
    // frame.
    if (strcmp(s.familyCopy, GuildInfo.familyName) != 0) {
        snprintf(s.familyCopy, sizeof s.familyCopy, "%s", GuildInfo.familyName);
        setUpNameBox(FAMILY_NAME_BOX, f.x + 13, f.y + 60, GuildInfo.familyName);
    }
    if (strcmp(s.hallCopy, GuildInfo.hallName) != 0) {
        snprintf(s.hallCopy, sizeof s.hallCopy, "%s", GuildInfo.hallName);
        setUpNameBox(HALL_NAME_BOX, f.x + 13, f.y + 120, GuildInfo.hallName);
    }
    LegacyImageButton previous = button(f, 120, 233, 112, 225, 17, 17, 238538, 238539);
    LegacyImageButton next = button(f, 197, 233, 189, 225, 17, 17, 238536, 238537);
    // Unlike the title choice, the edit still runs in the frame of a page turn, and already works
    // on the new page.
    if (turnTitlePage(previous, next, s.page, GUILD_DETAILS_PAGES))
        clearDetailsChoice();
    if (guildEditAllowed)
        runDetailsEdit(f);
    putTitlePage(f, 13, 260, s.page, s.marks, GUILD_DETAILS_PAGE_ROWS);
    draw(previous);
    draw(next);
    char text[16];
    snprintf(text, sizeof text, "%2d/%2d", s.page + 1, GUILD_DETAILS_PAGES);
    putLegacyText(f, 132, 225, 0, 0, text, CP_BIG5);
    // The boxes are shown to everyone; without guildEditAllowed the set buttons and right cells
    // are neither tested nor drawn.
    for (int k = 0; k < 3; ++k)
        putInputBoxText(&s.boxes[k]);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
