// The older status window (kind 2) with its three pages: the character's
// values with the battle-row button, the stats with their point buttons,
// and the titles with the nickname box.
#include "ui_legacy/status_skill_windows.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/chat_log.h"
#include "input/input_box_text.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/mouse_in_rect.h"
#include "ui/sprite_button.h"
#include "ui/title_page.h"
#include "ui_legacy/window_kind_table.h"

#include <cstdio>
#include <cstring>

// Runs the shared frame, takes the page from its current tab and lets that page handle its clicks
// and draw itself, then draws the frame around it. The pages read PlayerRecord and the title
// tables directly and never write them: a click only sends a request, and the window shows the
// result once those records change. What lasts between calls is the page shown last, the request
// times, the marker's blinking and the title page's own state. A null titleNameBoxInUse makes the
// title page set itself up, and closing the window puts it back to null.
LegacyFrame StatusWindowFrame = {
    0, 0, 272, 438, 2, {238546, 22515, 22980},
    {{1, 7, 416, 77, 16, nullptr}, {1, 97, 416, 77, 16, nullptr}, {1, 187, 416, 77, 16, nullptr}},
    0, LEGACY_NO_TAB, {}};

// No page has this number, so the first call after opening counts as a page change and sets the
// text focus.
int statusLastPage = -1;
// Kept apart from the title requests' time, so a battle-row change does not hold up a title
// change.
uint32_t battleRowTime;
uint32_t titleActionTime;
TextInputBox titleNameBox;
TextInputBox* titleNameBoxInUse;
uint8_t titlePage;
uint8_t titlePageCount;
uint8_t titleDeleteMode;
uint8_t freePointMarkerOn;
uint8_t freePointMarkerRunning;
uint32_t freePointMarkerTime;

namespace {

enum {
    PAGES = 3,
    TEXT_RUN = 2,
    PICTURE_LAYER = 212,
    BOX_LAYER = 214,
    BAR_LAYER = 215,
    OK_SOUND = 78,
    TITLE_SOUND = 79,
    LEVEL_CAP = 130,
    STATS = 5,
    MARKER_FLIP_MS = 1000,
    NICKNAME_BYTES = 16,
    DELETE_BOX_COLOUR = 249,
    CURRENT_BOX_COLOUR = 254,
    // Both hint values are negative, so they cannot be mistaken for a stat index from 0 to 4.
    HINT_AT_LIMIT = -2,
    HINT_NONE = -1,
};

// One pair per element: the colour of the bar, then that of the second box set 2 pixels right and
// down.
const int BarColours[4][2] = {{250, 2}, {254, 6}, {249, 1}, {251, 3}};

// A button of the window, placed by its frame.
LegacyImageButton at(const LegacyFrame& f, int sx, int sy, int hx, int hy, int hw, int hh, int normal, int pressed)
{
    // The picture's point and the hit box are separate offsets. For the battle-row button the
    // point is the middle of the box: 159 + 88 / 2 = 203 and 384 + 20 / 2 = 394.
    return LegacyImageButton{f.x + sx, f.y + sy, f.x + hx, f.y + hy, hw, hh, normal, pressed};
}

void text(const LegacyFrame& f, int x, int y, int font, int colour, const char* t, int codePage = CP_BIG5)
{
    putTextFont(f.x + x, f.y + y, TEXT_RUN, font, colour, t, 0, codePage);
}

void centred(const LegacyFrame& f, int cx, int y, int font, const char* t, int codePage = CP_BIG5)
{
    // A text 60 wide centred on 198 starts at 168.
    text(f, cx - getTextWidth(t, font) / 2, y, font, 0, t, codePage);
}

void number(const LegacyFrame& f, int x, int y, const char* format, int a, int b = 0, int colour = 0)
{
    char buffer[40];
    // Both values are passed even when the format uses one; the spare argument is ignored. The
    // format may take at most two ints.
    snprintf(buffer, sizeof buffer, format, a, b);
    text(f, x, y, 1, colour, buffer);
}

void drawButton(const LegacyImageButton& b)
{
    drawLegacyImageButton(&b, PICTURE_LAYER, 1, HoverPulseColour, 0);
}

// More than the spacing has passed since the stamp (an unsigned difference,
// so a wrap of the tick counter is harmless).
bool spaced(uint32_t stamp)
{
    // With a stamp of 0xFFFFFF00 and a tick count of 0x00000200 the difference is 0x300, or 768
    // ms, which passes. Exactly 500 does not.
    return (uint32_t)(platTickCount() - stamp) > LEGACY_REQUEST_SPACING;
}

int statValue(int i)
{
    const PlayerRecordData& p = PlayerRecord;
    // This order is the stat numbering of the whole page: the rows, the point buttons, the hint
    // texts and the index sent with LVUP all follow it.
    const int values[STATS] = {p.vitality, p.strength, p.toughness, p.agility, p.magic};
    return i >= 0 && i < STATS ? values[i] : 0;
}

const char* currentTitleName(void)
{
    int row = PlayerRecord.currentTitle;
    // The row comes from the server: one outside the table names nothing.
    return row >= 0 && row < MAX_TITLES ? TitleRecord[row].name : "";
}

const char* guildTitleName(void)
{
    int row = GuildInfo.ownTitleIndex;
    // The status page tests the first character, so an empty name draws no line.
    return row >= 0 && row < MAX_GUILD_TITLES ? GuildTitle[row].name : "";
}

bool isCurrentTitle(const TitleRecordData& entry)
{
    // currentTitle is a row of TitleRecord, while the page lists SortedTitleRecord. Positions in
    // the two tables need not agree, so the ids are compared.
    int row = PlayerRecord.currentTitle;
    return row >= 0 && row < MAX_TITLES && TitleRecord[row].id == entry.id;
}

// The sorted title shown on row i of the page, null past the table.
const TitleRecordData* titleOnRow(int i)
{
    // Row 3 of page 2 is entry 8 * 2 + 3 = 19.
    int k = TITLES_PER_PAGE * titlePage + i;
    return k >= 0 && k < MAX_TITLES ? &SortedTitleRecord[k] : nullptr;
}

void battleRowButton(const LegacyFrame& f)
{
    // Named for what the button offers: while battleRow is 1 the hint offers the back row,
    // otherwise the front row.
    int back = PlayerRecord.battleRow == 1;
    LegacyImageButton b = back ? at(f, 203, 394, 159, 384, 88, 20, 22511, 22512)
                               : at(f, 203, 394, 159, 384, 88, 20, 22513, 22514);
    int bits = getLegacyButtonFlags(&b);
    if (bits & BUTTON_OVER)
        setHintText(back ? CP949("전투시의 포지션을 뒷줄로 변경합니다. ") : CP949("전투시의 포지션을 앞줄로 변경합니다. "),
                    CP_949);
    if (bits & BUTTON_LEFT_PRESS) {
        // A press within the spacing still plays the sound but sends nothing. POS carries no row,
        // and the picture changes only when battleRow does.
        if (spaced(battleRowTime)) {
            sendPOS(Connection.socket);
            battleRowTime = platTickCount();
        }
        playLegacySe(OK_SOUND);
    }
    drawButton(b);
}

void elementBars(const LegacyFrame& f)
{
    for (int k = 0; k < 4; ++k) {
        int v = PlayerRecord.elements[k];
        // The value comes from the server: outside 0..100 the bar would run
        // out of the window.
        v = v < 0 ? 0 : v > 100 ? 100 : v;
        // The bar grows in steps of ten: 57 gives 7 * 5 = 35 pixels, 100 gives 70 and anything
        // below 10 gives none.
        int w = 7 * (v / 10);
        int x = f.x + 185, y = f.y + 230 + 20 * k;
        putBox(x, y, x + w, y + 9, BAR_LAYER, BarColours[k][0], 1);
        putBox(x + 2, y + 2, x + w + 2, y + 11, BOX_LAYER, BarColours[k][1], 0);
    }
}

void freePointMarker(const LegacyFrame& f)
{
    uint32_t now = platTickCount();
    if (unspentStatPoints <= 0) {
        // Both flags are cleared so that the marker starts anew, shown at once, when points arrive
        // again.
        freePointMarkerOn = 0;
        freePointMarkerRunning = 0;
        return;
    }
    if (!freePointMarkerRunning) {
        freePointMarkerRunning = 1;
        freePointMarkerOn = 1;
        freePointMarkerTime = now;
    } else if ((uint32_t)(now - freePointMarkerTime) >= MARKER_FLIP_MS) {
        freePointMarkerOn = !freePointMarkerOn;
        // Counted from now rather than from the last due flip, so after a long pause the marker
        // flips once instead of catching up.
        freePointMarkerTime = now;
    }
    if (freePointMarkerOn) {
        DrawParams d{};
        d.colour = -1;
        putSprite(f.x + 177, f.y + 68, PICTURE_LAYER, 22516, 1, &d);
    }
}

LegacyImageButton statButton(const LegacyFrame& f, int i)
{
    // Both the click test and the drawing take the button from here, so they cannot drift apart.
    // Rows are 23 apart: stat 2 has its picture at y 138 and its box at y 128.
    return at(f, 241, 92 + 23 * i, 226, 82 + 23 * i, 31, 19, 22517, 22518);
}

} // namespace

int countTitlePages(void)
{
    int n = 0;
    // An entry with a negative id is unused and is not counted.
    for (const TitleRecordData& t : TitleRecord)
        n += t.id >= 0;
    // Rounds up: 17 titles give (17 + 7) / 8 = 3 pages.
    int pages = (n + TITLES_PER_PAGE - 1) / TITLES_PER_PAGE;
    return pages < 1 ? 1 : pages;
}

int legacyStatLimit(void)
{
    // Wide sums: the values come from the server.
    long long sum = unspentStatPoints;
    for (int i = 0; i < STATS; ++i)
        sum += statValue(i);
    // Stats of 30, 20, 10, 10 and 10 with 4 free points give 84 / 2 = 42; an odd sum rounds down.
    // As the free points are in the sum, moving one into a stat leaves the limit as it was.
    return (int)(sum / 2);
}

// The position arguments are not used; everything is placed from StatusWindowFrame.
int drawStatusPage(int x, int y)
{
    (void)x;
    (void)y;
    const LegacyFrame& f = StatusWindowFrame;
    const PlayerRecordData& p = PlayerRecord;
    battleRowButton(f);
    if (jobName[0] != '\0')
        centred(f, 198, 45, 1, jobName);
    // Only a negative row is skipped here; one past the table comes back from currentTitleName as
    // an empty text.
    if (p.currentTitle >= 0)
        centred(f, 198, 68, 1, currentTitleName());
    if (p.titleText[0] != '\0')
        centred(f, 198, 91, 1, p.titleText);
    if (guildTitleName()[0] != '\0')
        centred(f, 198, 114, 1, guildTitleName());
    number(f, 62, 140, "%3d", p.level);
    number(f, 185, 162, "%9d", p.shownValue);
    number(f, 55, 162, "%9d", p.experience);
    // From the level cap on, dashes stand in place of the next level's experience.
    if (p.level >= LEVEL_CAP)
        text(f, 55, 184, 1, 0, "   ---   ");
    else
        number(f, 55, 184, "%9d", p.nextExperience);
    centred(f, 220, 185, 1, playerKindName(p.kind));
    number(f, 55, 206, "%4d/%4d", p.lp, p.lpMax);
    number(f, 55, 228, "%4d/%4d", p.fp, p.fpMax);
    for (int k = 0; k < 6; ++k)
        number(f, 62, 250 + 22 * k, "%3d", p.derivedB[k]);
    for (int k = 0; k < 3; ++k)
        number(f, 193, 316 + 22 * k, "%3d", p.derivedA[k]);
    DrawParams d{};
    d.colour = -1;
    // The ability page reads the same count and draws its stat values in colour 6 while it is not
    // 0.
    if (p.bonusCount != 0) {
        number(f, 241, 139, "x%d", p.bonusCount);
        putSprite(f.x + 227, f.y + 146, PICTURE_LAYER, 22527, 0, &d);
    }
    putSprite(f.x + 183, f.y + 146, PICTURE_LAYER, 22520 + getInjuryLevel(p.injury), 0, &d);
    // A second set of parameters, so that the no-fade flag reaches the face alone.
    DrawParams unfaded{};
    unfaded.colour = -1;
    unfaded.flags = DRAW_NO_FADE;
    if (p.faceGraphic > 0)
        putSprite(f.x + 40, f.y + 86, PICTURE_LAYER, p.faceGraphic, 0, &unfaded);
    elementBars(f);
    return 0;
}

// Clicks are handled before anything is drawn, while the hint is only noted as a stat index and
// set at the end. As on the status page, the position arguments are not used.
int drawAbilityPage(int x, int y)
{
    (void)x;
    (void)y;
    const LegacyFrame& f = StatusWindowFrame;
    const PlayerRecordData& p = PlayerRecord;
    int limit = legacyStatLimit();
    int hint = HINT_NONE;
    if (unspentStatPoints > 0) {
        for (int i = 0; i < STATS; ++i) {
            LegacyImageButton b = statButton(f, i);
            int bits = getLegacyButtonFlags(&b);
            if (!(bits & BUTTON_OVER))
                continue;
            // With a limit of 42, a stat of 41 can still be raised and one of 42 cannot. At the
            // limit a press neither sends nor sounds, and only the hint tells why.
            int below = statValue(i) < limit;
            hint = below ? i : HINT_AT_LIMIT;
            if ((bits & BUTTON_LEFT_PRESS) && below) {
                sendLVUP(Connection.socket, i);
                playLegacySe(OK_SOUND);
            }
            // The mouse is on one button at a time, so the first one found ends the search.
            break;
        }
    }
    number(f, 62, 38, "%3d", p.level);
    number(f, 55, 61, "%4d/%4d", p.lp, p.lpMax);
    number(f, 55, 84, "%4d/%4d", p.fp, p.fpMax);
    number(f, 220, 61, "%4d", unspentStatPoints);
    for (int i = 0; i < STATS; ++i)
        number(f, 192, 84 + 23 * i, "%3d", statValue(i), 0, p.bonusCount != 0 ? 6 : 0);
    for (int k = 0; k < 6; ++k)
        number(f, 62, 107 + 23 * k, "%3d", p.derivedB[k]);
    // The gaps are 22 and 24, so the rows come from a table and not from a step.
    const int derivedRows[3] = {206, 228, 252};
    for (int k = 0; k < 3; ++k)
        number(f, 186, derivedRows[k], "%3d", p.derivedA[k]);
    // The plus sign in the format shows the sign of positive values too: 5 is written as "+5",
    // padded to four characters.
    for (int k = 0; k < 6; ++k)
        number(f, 69, 268 + 23 * k, "%+4d", p.signedC[k]);
    for (int k = 0; k < 4; ++k)
        number(f, 194, 298 + 23 * k, "%+4d", p.signedD[k]);
    freePointMarker(f);
    // The same condition guards the click loop above, so the buttons react only while they are
    // drawn.
    if (unspentStatPoints > 0)
        for (int i = 0; i < STATS; ++i) {
            LegacyImageButton b = statButton(f, i);
            drawButton(b);
        }
    static const char* const Hints[STATS] = {
        CP949("체력에 포인트를 할당합니다. "), CP949("근력에 포인트를 할당합니다. "),
        CP949("방어력에 포인트를 할당합니다. "), CP949("순발력에 포인트를 할당합니다. "),
        CP949("마력에 포인트를 할당합니다. "),
    };
    // With HINT_NONE neither branch runs, and the hint line keeps what others put there.
    if (hint >= 0)
        setHintText(Hints[hint], CP_949);
    else if (hint == HINT_AT_LIMIT)
        setHintText(CP949("더 이상 포인트를 할당할 수 없습니다. "), CP_949);
    return 0;
}

// Sets itself up when needed, takes one action at most from the chain of button, key and row
// tests, then draws. Since drawing and hints come after the action, a new page or delete mode
// shows in the same call.
int drawTitlePage(int x, int y)
{
    const LegacyFrame& f = StatusWindowFrame;
    const PlayerRecordData& p = PlayerRecord;
    // Null only until the first call after the window opened. Changing tabs does not clear it, so
    // a half-typed nickname, the page and the delete mode survive a look at another page.
    if (titleNameBoxInUse == nullptr) {
        char nickname[sizeof p.titleText];
        memcpy(nickname, p.titleText, sizeof nickname);
        // The whole field is copied, so the last byte is forced to zero in case the text fills it.
        nickname[sizeof nickname - 1] = '\0';
        clearTextInputBox(&titleNameBox);
        initTextInputBox(&titleNameBox, x + 12, y + 62, TEXT_RUN, 0, 0, nickname, 1, NICKNAME_BYTES, 0, 0);
        titleNameBoxInUse = &titleNameBox;
        titlePage = 0;
        titleDeleteMode = 0;
        // Counted once per opening; the arrows, the wrap and the "page/count" text all use this
        // stored number.
        titlePageCount = (uint8_t)countTitlePages();
    }
    // The page stays within the count the page was set up with.
    if (titlePage >= titlePageCount)
        titlePage = 0;
    int hovered = -1;
    // Rows are 22 high but 30 apart, so a mouse in the 8 pixels between two rows is on neither.
    for (int i = 0; i < TITLES_PER_PAGE && hovered < 0; ++i)
        if (isMouseInRect(x + 41, y + 133 + 30 * i, x + 229, y + 155 + 30 * i, -1))
            hovered = i;
    LegacyImageButton previous = at(f, 143, 109, 129, 97, 28, 24, 23022, 23026);
    LegacyImageButton next = at(f, 235, 109, 221, 97, 28, 24, 23023, 23027);
    // Its picture stands left of and below its hit box, not on its centre.
    LegacyImageButton nickname = at(f, 201 - 66, 57 + 154, 201, 57, 64, 24, 22981, 22982);
    LegacyImageButton deleteMode = at(f, 77, 387, 37, 377, 80, 20, 22985, 22986);
    LegacyImageButton release = at(f, 195, 387, 155, 377, 80, 20, 22983, 22984);
    int count = titlePageCount;
    if ((getLegacyButtonFlags(&previous) & BUTTON_LEFT_PRESS) || isCtrlKeyRepeated('Z')) {
        // Wraps from the first page to the last, and the branch below wraps back. With a single
        // page both stay on page 0.
        titlePage = (uint8_t)(titlePage == 0 ? count - 1 : titlePage - 1);
        playLegacySe(LEGACY_STEP_SOUND);
    } else if ((getLegacyButtonFlags(&next) & BUTTON_LEFT_PRESS) || isCtrlKeyRepeated('X')) {
        titlePage = (uint8_t)(titlePage + 1 >= count ? 0 : titlePage + 1);
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (getLegacyButtonFlags(&nickname) & BUTTON_LEFT_PRESS) {
        if (spaced(titleActionTime)) {
            // An unchanged nickname is not sent, yet the press still restarts the spacing.
            if (strcmp(titleNameBox.text, p.titleText) != 0) {
                sendFreeTitle(titleNameBox.text);
            }
            titleActionTime = platTickCount();
        }
        titleDeleteMode = 0;
        playLegacySe(OK_SOUND);
    } else if (getLegacyButtonFlags(&deleteMode) & BUTTON_LEFT_PRESS) {
        // Chosen before the flag is flipped: turning the mode on plays the step sound, turning it
        // off the tab sound.
        playLegacySe(titleDeleteMode ? LEGACY_TAB_SOUND : LEGACY_STEP_SOUND);
        titleDeleteMode = !titleDeleteMode;
    } else if (getLegacyButtonFlags(&release) & BUTTON_LEFT_PRESS) {
        if (spaced(titleActionTime)) {
            // Row -1 names no title, which releases the current one. If the spacing has not
            // passed, the delete mode stays as it was.
            sendST(Connection.socket, -1);
            titleDeleteMode = 0;
            titleActionTime = platTickCount();
        }
        playLegacySe(OK_SOUND);
    } else if (hovered >= 0 && (MouseState.events & MOUSE_LEFT_DOWN)) {
        const TitleRecordData* entry = titleOnRow(hovered);
        // A row without a title is refused at once, without touching the request time or the
        // delete mode.
        if (entry == nullptr || entry->id < 0) {
            playLegacySe(LEGACY_REFUSE_SOUND);
        } else {
            if (spaced(titleActionTime)) {
                // The page shows sorted entries, but the requests take a title's row, so it is
                // looked up by id. Nothing is sent when the lookup gives a negative row.
                int row = findTitleIndex(entry->id);
                if (titleDeleteMode) {
                    if (row >= 0)
                        sendDT(Connection.socket, row);
                    // The mode lasts for one title: the next click on a row sets a title again
                    // instead of deleting it.
                    titleDeleteMode = 0;
                } else if (!isCurrentTitle(*entry) && row >= 0) {
                    sendST(Connection.socket, row);
                }
                // Stamped even when the clicked title was already the current one and nothing was
                // sent.
                titleActionTime = platTickCount();
            }
            playLegacySe(TITLE_SOUND);
        }
    } else if (MouseState.events & (MOUSE_LEFT_DOWN | MOUSE_RIGHT_DOWN)) {
        // Any other press leaves the delete mode, including a right click on a title row, since
        // the row branch takes only the left button.
        titleDeleteMode = 0;
    }

    // In delete mode the hover box has a fixed colour in place of the pulsing one, so the row
    // about to go stands out.
    if (hovered >= 0)
        putBox(x + 41, y + 133 + 30 * hovered, x + 229, y + 155 + 30 * hovered, BOX_LAYER,
               titleDeleteMode ? DELETE_BOX_COLOUR : HoverPulseColour, 0);
    for (int i = 0; i < TITLES_PER_PAGE; ++i) {
        const TitleRecordData* entry = titleOnRow(i);
        if (entry == nullptr || entry->id < 0)
            continue;
        // The current title is marked twice, by its text colour and by a box of its own.
        int current = isCurrentTitle(*entry);
        text(f, 44, 136 + 30 * i, 0, current ? 1 : 0, entry->name);
        if (current)
            putBox(x + 41, y + 133 + 30 * i, x + 229, y + 155 + 30 * i, BOX_LAYER, CURRENT_BOX_COLOUR, 0);
    }
    putInputBoxText(&titleNameBox);
    char pages[16];
    snprintf(pages, sizeof pages, "%2d/%2d", titlePage + 1, count);
    text(f, 166, 101, 0, 0, pages);
    drawButton(nickname);
    drawButton(previous);
    drawButton(next);
    drawLegacyToggleButton(&deleteMode, PICTURE_LAYER, 1, HoverPulseColour, titleDeleteMode);
    drawButton(release);

    if (getLegacyButtonFlags(&nickname) & BUTTON_OVER)
        setHintText(CP949("별명을 설정합니다. "), CP_949);
    else if ((getLegacyButtonFlags(&previous) | getLegacyButtonFlags(&next)) & BUTTON_OVER)
        setHintText(BIG5("切換頁數。 "));
    else if (getLegacyButtonFlags(&deleteMode) & BUTTON_OVER)
        setHintText(titleDeleteMode ? CP949("칭호의 삭제를 그만둡니다. ") : CP949("칭호를 삭제합니다. "), CP_949);
    else if (getLegacyButtonFlags(&release) & BUTTON_OVER)
        setHintText(CP949("현재 지정된 칭호를 해제합니다. "), CP_949);
    else if (hovered >= 0 && titleOnRow(hovered) != nullptr && titleOnRow(hovered)->id >= 0)
        setHintText(titleDeleteMode ? CP949("이 칭호를 삭제합니다. ") : CP949("이 칭호를 설정합니다. "), CP_949);
    return 0;
}

// The frame runs first, as it decides whether the window is open at all. The page is then fixed
// for this call, drawn, and compared with the previous one to move the text focus.
void statusWindowProc(int open)
{
    LegacyFrame& f = StatusWindowFrame;
    // The tabs' hints (converted texts are made inside functions only).
    f.tabs[0].tip = CP949("상태 창으로 전환합니다. ");
    f.tabs[1].tip = CP949("능력치 창으로 전환합니다. ");
    f.tabs[2].tip = CP949("칭호 창으로 전환합니다. ");
    int result = runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // The next opening starts on the status page.
        f.currentTab = 0;
        // The focus goes back to the chat line only if the nickname box had it; a box of another
        // window keeps it.
        if (FocusedTextBox == &titleNameBox)
            setTextInputFocus(&ChatLineBox);
        titleNameBoxInUse = nullptr;
        statusLastPage = -1;
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    // The index must be 0 to 2 before it picks a page.
    if (f.currentTab >= PAGES)
        f.currentTab = 0;
    if (isCtrlKeyRepeated(VK_TAB)) {
        // Steps through the pages in a circle: after page 2 comes page 0.
        f.currentTab = (uint8_t)((f.currentTab + 1) % PAGES);
        playLegacySe(LEGACY_TAB_SOUND);
    }
    int page = f.currentTab;
    if (page == 0)
        drawStatusPage(f.x, f.y);
    else if (page == 1)
        drawAbilityPage(f.x, f.y);
    else
        drawTitlePage(f.x, f.y);
    if (page != 2)
        centred(f, 116, 9, 0, PlayerRecord.name);
    // The focus moves only when the page changes. Doing this on each call would take it back from
    // any other box the player clicks.
    if (page != statusLastPage) {
        if (page != 2) {
            setTextInputFocus(&ChatLineBox);
        } else {
            if (!isChatLineFocused())
                clearOtherExclusiveKind(2);
            // drawTitlePage has already run in this call, so the box is set up before it gets the
            // focus.
            setTextInputFocus(&titleNameBox);
        }
    }
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
    // Stored last, because the comparison above still needs the page of the previous call.
    statusLastPage = page;
}
