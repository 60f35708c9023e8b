// The older guild book (kind 94): four members a page with their look,
// server, level, name and family title, the row buttons that write to,
// read, title or expel a member, the new-mail markers, paging, and its sort
// menu (kind 93).
#include "ui_legacy/guild_book_windows.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/mail_store.h"

#include <cstdio>

// Shows the guild roster a page at a time and passes a chosen member on to other windows. Page and
// screen position go through guildMemberOrder to a roster row, and the row buttons, the drawing
// and the mail markers all use that one lookup in shownRow. A row button stores the roster row in
// a shared variable and then opens the window that reads it. The sort menu changes guildSortMode,
// and its OK button returns to the book, whose opening sorts the order again.
int guildBookPage;
ActionHandle guildUnreadMarkers[GUILD_BOOK_ROWS];
LegacyFrame GuildBookFrame = {0, 0, 272, 451, GUILD_BOOK_KIND, {238522}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame GuildSortFrame = {0, 0, 192, 254, GUILD_SORT_KIND, {23170}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum {
    ROW_STEP = 90,
    BUTTON_LAYER = 212,
    MARKER_PRIORITY = 228,
    // The markers are animated objects like the address book's: facing 0,
    // pickable, their animation looping in state 0.
    MARKER_FLAGS = 0x14,
    MARKER_DIRECTION = 0,
    SELECTED_COLOUR = 254,
    PAGE_SOUND = 51,
    CHOSEN_SOUND = 79,
    SORT_DONE_SOUND = 78,
};

// Offsets are relative to the frame. The second picture is taken to be the number after the first,
// so 238523 is paired with 238524.
LegacyImageButton button(const LegacyFrame& f, int x, int y, int hitX, int hitY, int w, int h, int normal)
{
    return LegacyImageButton{f.x + x, f.y + y, f.x + hitX, f.y + hitY, w, h, normal, normal + 1};
}

// The order matters: the values index the offset table in rowButton, and rowHint picks the code
// page by comparing against HISTORY_BUTTON. ROW_BUTTONS is the count.
enum { SEND_BUTTON, HISTORY_BUTTON, TITLE_BUTTON, EXPEL_BUTTON, ROW_BUTTONS };

// The table holds the picture's y, the hit area's y and the first picture for each button of the
// top row. For the title button at u = 2 the step is 180, so it draws at y 266 and is hit from y
// 259.
LegacyImageButton rowButton(const LegacyFrame& f, int u, int which)
{
    static const int Offsets[ROW_BUTTONS][3] = {
        {45, 38, 238523}, {65, 58, 238525}, {86, 79, 238529}, {106, 99, 238527}};
    int dy = ROW_STEP * u;
    return button(f, 236, Offsets[which][0] + dy, 210, Offsets[which][1] + dy, 53, 15, Offsets[which][2]);
}

const char* rowHint(int which, int* codePage)
{
    *codePage = which <= HISTORY_BUTTON ? CP_BIG5 : CP_949;
    // A text moved to another encoding needs the code page test above changed with it, or it is
    // drawn in the wrong character set.
    switch (which) {
    case SEND_BUTTON: return BIG5("對此家族成員寄送郵件。");
    case HISTORY_BUTTON: return BIG5("察看此家族成員的郵件紀錄");
    case TITLE_BUTTON: return CP949("길드 타이틀을 변경합니다. ");
    default: return CP949("이 길드 멤버를 삭제합니다. ");
    }
}

// The roster row shown at position u of the page, -1 when it is not in use.
int shownRow(int page, int u)
{
    // With four rows a page, page 2 and u = 3 give position 11. The position is checked as well as
    // the page, because the last page may reach past the end of the roster.
    int position = GUILD_BOOK_ROWS * page + u;
    if (page < 0 || page >= GUILD_BOOK_PAGES || position >= MAX_GUILD_MEMBERS)
        return -1;
    // The order entry is range-checked before it indexes GuildMember, so an unfilled entry such as
    // -1 yields an empty row.
    int row = guildMemberOrder[position];
    return row >= 0 && row < MAX_GUILD_MEMBERS && GuildMember[row].used == 1 ? row : -1;
}

// The member is recorded before the window opens, since its opening code may already need it.
// Expelling only opens its own window here; nothing is removed by the press itself.
void rowPressed(int row, int which)
{
    switch (which) {
    case SEND_BUTTON:
        openGuildMailFor(row);
        break;
    case HISTORY_BUTTON:
        guildHistoryMember = row;
        guildMailMember = row;
        guildComposePage = guildBookPage;
        openWindowKind(GUILD_HISTORY_KIND);
        break;
    case TITLE_BUTTON:
        guildTitleMember = row;
        openWindowKind(GUILD_TITLE_KIND);
        break;
    default:
        guildRemoveMember = row;
        openWindowKind(GUILD_REMOVE_KIND);
        break;
    }
}

// The row buttons: the first row with a pressed button acts. 1 when one did.
int runRowButtons(const LegacyFrame& f)
{
    for (int u = 0; u < GUILD_BOOK_ROWS; ++u) {
        int row = shownRow(guildBookPage, u);
        if (row < 0)
            continue;
        for (int which = 0; which < ROW_BUTTONS; ++which) {
            LegacyImageButton b = rowButton(f, u, which);
            int bits = getLegacyButtonFlags(&b);
            if (bits & BUTTON_OVER) {
                int codePage;
                const char* hint = rowHint(which, &codePage);
                setHintText(hint, codePage);
            }
            if (bits & BUTTON_LEFT_PRESS) {
                rowPressed(row, which);
                // Leaving at once keeps a frame to one row action, and the 1 tells guildBookProc
                // to skip paging and drawing.
                return 1;
            }
        }
    }
    return 0;
}

struct WindowButtons {
    LegacyImageButton previous, next, sort, details;
};

// Built anew from the frame on each call, so the hit test and the drawing share one geometry even
// when the window has moved.
WindowButtons windowButtons(const LegacyFrame& f)
{
    return WindowButtons{button(f, 157, 406, 144, 396, 26, 20, 238515), button(f, 248, 406, 235, 396, 26, 20, 238513),
                         button(f, 40, 406, 10, 396, 60, 20, 238531), button(f, 107, 406, 77, 396, 60, 20, 238533)};
}

void runWindowButtons(const LegacyFrame& f)
{
    WindowButtons b = windowButtons(f);
    int previous = getLegacyButtonFlags(&b.previous), next = getLegacyButtonFlags(&b.next);
    int sort = getLegacyButtonFlags(&b.sort), details = getLegacyButtonFlags(&b.details);
    // A bare hit area: no button picture is drawn for it here, unlike the other four.
    int book = getButtonFlagsInRect(f.x + 90, f.y + 422, 90, 28);
    if ((previous | next) & BUTTON_OVER)
        setHintText(BIG5("切換頁數。 "));
    else if (sort & BUTTON_OVER)
        setHintText(CP949("길드 멤버의 표시 차례를 소트 합니다. "), CP_949);
    else if (details & BUTTON_OVER)
        setHintText(CP949("길드 상세를 표시합니다. "), CP_949);
    else if (book & BUTTON_OVER)
        setHintText(CP949("주소 북을 표시합니다. "), CP_949);
    // Paging answers to the repeat flag, so holding the button keeps turning pages, while the
    // remaining buttons need a fresh press. Both directions wrap: back from page 0 leads to
    // GUILD_BOOK_PAGES - 1. The else chain allows one action a frame.
    if ((previous & BUTTON_LEFT_REPEAT) || isCtrlKeyRepeated('Z')) {
        guildBookPage = guildBookPage <= 0 ? GUILD_BOOK_PAGES - 1 : guildBookPage - 1;
        playLegacySe(PAGE_SOUND);
    } else if ((next & BUTTON_LEFT_REPEAT) || isCtrlKeyRepeated('X')) {
        guildBookPage = guildBookPage + 1 >= GUILD_BOOK_PAGES ? 0 : guildBookPage + 1;
        playLegacySe(PAGE_SOUND);
    } else if (sort & BUTTON_LEFT_PRESS) {
        openWindowKind(GUILD_SORT_KIND);
    } else if (details & BUTTON_LEFT_PRESS) {
        openWindowKind(GUILD_DETAILS_KIND);
    } else if (book & BUTTON_LEFT_PRESS) {
        openWindowKind(42);
    }
}

// Expects a row already checked by shownRow, as it indexes GuildMember directly. The parameter u
// only sets the height on the page, 90 pixels a row.
void drawMember(const LegacyFrame& f, int u, int row)
{
    const GuildMemberData& m = GuildMember[row];
    int dy = ROW_STEP * u;
    int colour = m.server < 1 ? 7 : 0;
    DrawParams d{};
    d.colour = -1;
    d.flags = 4;
    putSprite(f.x + 36, f.y + 68 + dy, BUTTON_LAYER, mapLookForEdition(m.look), 0, &d);
    DrawParams p{};
    p.colour = -1;
    putSprite(f.x + 105, f.y + 52 + dy, BUTTON_LAYER, guildServerPicture(m.server), 0, &p);
    char text[16];
    snprintf(text, sizeof text, "%3d", m.level);
    putLegacyText(f, 180, 45 + dy, 1, colour, text, CP_BIG5);
    char name[sizeof m.name];
    snprintf(name, sizeof name, "%s", m.name);
    putLegacyText(f, 77, 68 + dy, 1, colour, name, CP_BIG5);
    const char* title = guildMemberTitleName(row);
    if (title[0] != '\0')
        putLegacyText(f, 77, 91 + dy, 1, colour, title, CP_BIG5);
    for (int which = 0; which < ROW_BUTTONS; ++which) {
        LegacyImageButton b = rowButton(f, u, which);
        drawLegacyImageButton(&b, BUTTON_LAYER, 1, HoverPulseColour, 0);
    }
}

// Markers belong to screen positions, not to members, so turning a page creates nothing and only
// changes which are hidden. A position whose marker could not be made is passed over.
void showMarkers(void)
{
    for (int u = 0; u < GUILD_BOOK_ROWS; ++u) {
        Action* marker = heldFigure(&guildUnreadMarkers[u]);
        if (marker == nullptr)
            continue;
        if (memberHasUnreadMail(shownRow(guildBookPage, u)))
            marker->flags &= ~ACT_FLAG_HIDDEN;
        else
            marker->flags |= ACT_FLAG_HIDDEN;
    }
}

} // namespace

void openGuildBook(void)
{
    // Sorting comes first because the page search below looks the member up in guildMemberOrder.
    sortGuildMembers();
    selectFirstUnreadContact();
    // The unread query records the roster row's page; the book shows the
    // page that holds that row in the sorted order.
    if (UnreadContactKind == 2) {
        // Starting at -1 means that no page is chosen unless the query reports list 1. A member
        // found at sorted position 9 then gives page 2 with four rows a page.
        int list = -1, index = -1;
        findFirstUnreadMail(&list, &index);
        for (int p = 0; p < MAX_GUILD_MEMBERS; ++p)
            if (list == 1 && guildMemberOrder[p] == index)
                guildBookPage = p / GUILD_BOOK_ROWS;
    }
    // Catches a page left out of range by earlier code, before it is used to show rows or the page
    // number.
    if (guildBookPage < 0 || guildBookPage >= GUILD_BOOK_PAGES)
        guildBookPage = 0;
    const LegacyFrame& f = GuildBookFrame;
    for (int u = 0; u < GUILD_BOOK_ROWS; ++u) {
        // A marker that is still alive is kept; creating another would overwrite its handle and
        // leave the old figure with no owner here.
        if (heldFigure(&guildUnreadMarkers[u]) != nullptr)
            continue;
        Action* marker = createLegacyFigure(GUILD_UNREAD_ANIMATION, f.x + 72, f.y + 38 + ROW_STEP * u, MARKER_PRIORITY);
        if (marker == nullptr)
            continue;
        marker->dir = MARKER_DIRECTION;
        // Created hidden, so no marker shows before showMarkers has checked its member for unread
        // mail.
        marker->flags = (int)MARKER_FLAGS | (int)ACT_FLAG_HIDDEN;
        guildUnreadMarkers[u] = actionHandleOf(marker);
    }
}

void guildBookProc(int open)
{
    LegacyFrame& f = GuildBookFrame;
    int result = runLegacyFrame(open, &f, openGuildBook, LEGACY_CLOSE_ENABLED);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        for (int u = 0; u < GUILD_BOOK_ROWS; ++u)
            dropFigure(&guildUnreadMarkers[u]);
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    // The frame call or other code may have closed the book already, in which case the row buttons
    // are not even tested. Either way the markers are still brought up to date before leaving.
    if (!isWindowKindOpen(GUILD_BOOK_KIND) || runRowButtons(f)) {
        showMarkers();
        return;
    }
    runWindowButtons(f);
    // Runs after the paging buttons, so the markers match the page drawn just below and not the
    // one before it.
    showMarkers();
    for (int u = 0; u < GUILD_BOOK_ROWS; ++u) {
        int row = shownRow(guildBookPage, u);
        if (row >= 0)
            drawMember(f, u, row);
    }
    char text[16];
    // The page counts from 0 inside and from 1 on screen.
    snprintf(text, sizeof text, "%2d/%2d", guildBookPage + 1, GUILD_BOOK_PAGES);
    putLegacyText(f, 176, 399, 1, 0, text, CP_BIG5);
    WindowButtons b = windowButtons(f);
    drawLegacyImageButton(&b.previous, BUTTON_LAYER, 1, HoverPulseColour, 0);
    drawLegacyImageButton(&b.next, BUTTON_LAYER, 1, HoverPulseColour, 0);
    drawLegacyImageButton(&b.sort, BUTTON_LAYER, 1, HoverPulseColour, 0);
    drawLegacyImageButton(&b.details, BUTTON_LAYER, 1, HoverPulseColour, 0);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}

// ------------------------------------------------------------ sort menu

void guildSortMenuProc(int open)
{
    LegacyFrame& f = GuildSortFrame;
    int result = runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED);
    if (result != LEGACY_FRAME_OPEN)
        return;
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    int hovered = -1, pressed = 0;
    for (int i = 0; i < 3; ++i) {
        int bits = getButtonFlagsInRect(f.x + 19, f.y + 38 + 30 * i, 154, 26);
        if (bits & BUTTON_OVER)
            hovered = i;
        // The flag limits a frame to one choice and also keeps the OK button from being read in
        // that same frame.
        if (!pressed && (bits & BUTTON_LEFT_PRESS)) {
            // The choice takes effect in memory at once, but only OK stores and writes it. Closing
            // the menu otherwise leaves the new mode set without saving it here.
            guildSortMode = i;
            playLegacySe(CHOSEN_SOUND);
            pressed = 1;
        }
    }
    LegacyImageButton ok = button(f, 96, 220, 56, 210, 80, 20, 22712);
    if (!pressed && (getLegacyButtonFlags(&ok) & BUTTON_LEFT_PRESS)) {
        // The mode is stored before the save is written so that the write includes it. Opening the
        // book afterwards runs openGuildBook, which sorts the members by the new mode.
        storeAddressSortMode();
        writeSaveDat();
        openWindowKind(GUILD_BOOK_KIND);
        playLegacySe(SORT_DONE_SOUND);
        return;
    }
    if (hovered >= 0)
        putBox(f.x + 19, f.y + 38 + 30 * hovered, f.x + 173, f.y + 64 + 30 * hovered, BUTTON_LAYER, HoverPulseColour, 0);
    // A mode outside 0 to 2 gets no box. Mode 1 is framed from y 68 to y 94, the same height as
    // its hit area.
    if (guildSortMode >= 0 && guildSortMode <= 2)
        putBox(f.x + 19, f.y + 38 + 30 * guildSortMode, f.x + 173, f.y + 64 + 30 * guildSortMode, BUTTON_LAYER,
               SELECTED_COLOUR, 0);
    putLegacyText(f, 71, 43, 0, 0, CP949("등록순서"), CP_949);
    putLegacyText(f, 62, 73, 0, 0, CP949("50 음순"), CP_949);
    putLegacyText(f, 45, 103, 0, 0, CP949("온라인순서"), CP_949);
    drawLegacyImageButton(&ok, BUTTON_LAYER, 1, HoverPulseColour, 0);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
