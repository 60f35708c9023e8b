// The group mail picker window: its rows of names with their marks, the
// kind arrows, scrolling by arrows, pages, thumb and wheel, select all, and
// closing together with the compose window.
#include "ui_npc/group_mail_window.h"

#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/scroll_bar.h"
#include "ui/window_manager.h"
#include "ui_npc/mail_target.h"

namespace {

// The button graphics come in threes: showButton adds 1 while the button is held and 2 while the
// pointer is over it, so UP 243090 also uses 243091 and 243092. MARKED and UNMARKED are a plain
// pair, swapped by the entry's mark.
enum {
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    SOUND_X = 320,
    CLOSE = 243000,
    UP = 243090,
    DOWN = 243093,
    THUMB = 243096,
    PAGE_LEFT = 243030,
    PAGE_RIGHT = 243033,
    SELECT_ALL = 244254,
    MARKED = 244257,
    UNMARKED = 244258,
    ROW_PICTURE = 244247,
    HEADING_PICTURE = 244248,
    BACKGROUND = 244245,
    FRAME = 244246,
    ROW_SPACING = 29,
};

const ImageControlData CloseImage = {CLOSE, 0, 0, 0, 0, -1};
const ImageControlData UpImage = {UP, 0, 0, 0, 0, -1};
const ImageControlData DownImage = {DOWN, 0, 0, 0, 0, -1};
const ImageControlData ThumbImage = {THUMB, 0, 0, 0, 0, -1};
const TrackerControlDef Track = {0};
const ImageControlData PageLeftImage = {PAGE_LEFT, 0, 0, 0, 0, -1};
const ImageControlData PageRightImage = {PAGE_RIGHT, 0, 0, 0, 0, -1};
const ImageControlData SelectAllImage = {SELECT_ALL, 0, 0, 0, 0, -1};
// Only the starting picture; refreshRows picks MARKED or UNMARKED for each shown row before every
// draw.
const ImageControlData MarkImage = {UNMARKED, 0, 0, 0, 0, -1};
const ImageControlData RowImage = {ROW_PICTURE, 0, 0, 0, 0, -1};
const ImageControlData HeadingImage = {HEADING_PICTURE, 0, 0, 0, 0, -1};
const ImageControlData BackgroundImage = {BACKGROUND, 0, 0, 0, 0, -1};
const ImageControlData FrameImage = {FRAME, 0, 0, 0, 0, -1};
const TextControlDef Text = {0, 12, "", 0};

int closeButton(int controlIndex, unsigned bits);
int lineArrow(int controlIndex, unsigned bits);
int wheelArea(int controlIndex, unsigned bits);
int pageArrow(int controlIndex, unsigned bits);
int kindArrow(int controlIndex, unsigned bits);
int selectAll(int controlIndex, unsigned bits);
int markButton(int controlIndex, unsigned bits);
int windowUpdate(int arg);
int windowDraw(int arg);
int windowClose(void);

// The three row macros share ROW_SPACING, so a row's name, mark and picture stay in line: row 0
// has its name at y 93, row 6 at 93 + 29 * 6 = 267.
#define ROW_NAME(r) {CONTROL_TEXT, 23, 93 + ROW_SPACING * (r), 0, 0, 1, &Text, nullptr}
#define MARK(r) {CONTROL_IMAGE, 214, 91 + ROW_SPACING * (r), 15, 15, 1, &MarkImage, markButton}
#define ROW_PICTURE_AT(r) {CONTROL_IMAGE, 16, 86 + ROW_SPACING * (r), 0, 0, 1, &RowImage, nullptr}

// The order must match the GROUP_C_* indexes, because handlers find controls by position. The
// name, mark and row picture blocks each need GROUP_MAIL_ROWS entries in a row, since row r is
// reached as the block's first index plus r.
const ControlDef GroupMailControls[GROUP_MAIL_CONTROL_COUNT] = {
    {CONTROL_IMAGE, 259, 9, 11, 11, 1, &CloseImage, closeButton},
    {CONTROL_IMAGE, 239, 88, 11, 11, 1, &UpImage, lineArrow},
    {CONTROL_IMAGE, 239, 275, 11, 11, 1, &DownImage, lineArrow},
    {CONTROL_IMAGE, 239, 99, 11, 20, 1, &ThumbImage, nullptr},
    {CONTROL_TRACKER, 239, 99, 10, 177, 1, &Track, trackScrollThumb},
    {CONTROL_AREA, 0, 0, 280, 317, 1, nullptr, wheelArea},
    {CONTROL_IMAGE, 20, 288, 18, 18, 1, &PageLeftImage, pageArrow},
    {CONTROL_IMAGE, 60, 288, 18, 18, 1, &PageRightImage, pageArrow},
    {CONTROL_IMAGE, 111, 30, 18, 18, 1, &PageLeftImage, kindArrow},
    {CONTROL_IMAGE, 218, 30, 18, 18, 1, &PageRightImage, kindArrow},
    {CONTROL_TEXT, 131, 33, 0, 0, 1, &Text, nullptr},
    {CONTROL_TEXT, 23, 57, 0, 0, 1, &Text, nullptr},
    ROW_NAME(0), ROW_NAME(1), ROW_NAME(2), ROW_NAME(3), ROW_NAME(4), ROW_NAME(5), ROW_NAME(6),
    {CONTROL_IMAGE, 214, 55, 44, 17, 1, &SelectAllImage, selectAll},
    MARK(0), MARK(1), MARK(2), MARK(3), MARK(4), MARK(5), MARK(6),
    {CONTROL_IMAGE, 16, 50, 0, 0, 1, &HeadingImage, nullptr},
    ROW_PICTURE_AT(0), ROW_PICTURE_AT(1), ROW_PICTURE_AT(2), ROW_PICTURE_AT(3), ROW_PICTURE_AT(4),
    ROW_PICTURE_AT(5), ROW_PICTURE_AT(6),
    {CONTROL_IMAGE, 0, 0, 280, 317, 1, &BackgroundImage, raiseOnClick},
    {CONTROL_IMAGE, 10, 25, 0, 0, 1, &FrameImage, nullptr},
};

#undef ROW_NAME
#undef MARK
#undef ROW_PICTURE_AT

// A short name for the shared list, not a copy: what is marked here is what sendGroupMail reads.
GroupMailListData& G = GroupMailList;

struct Heading {
    const char* first;
    int firstCodePage;
    const char* second;
};

// Indexed by GROUP_KIND_*. The first texts are in different encodings, so each carries its code
// page; the second texts are all GBK, which refreshRows passes as a constant.
const Heading Headings[3] = {
    {GBK("换过片的人"), CP_GBK, GBK("持有名片＆上线的人员")},
    {GBK("家族成员"), CP_GBK, GBK("同家族内上线的人员")},
    {BIG5("家族稱號"), CP_BIG5, GBK("同家族全部的人员")},
};

WindowInstance* groupWindow(void)
{
    // The window's own first update runs before it is listed as open.
    if (CurrentWindow != nullptr && CurrentWindow->id == WINDOW_GROUP_MAIL_WINDOW)
        return CurrentWindow;
    return findOpenWindow(WINDOW_GROUP_MAIL_WINDOW);
}

// Looks the window up on each call instead of keeping a pointer, so nothing stale is left once the
// window closes.
ControlInstance* control(int index)
{
    return windowControl(groupWindow(), index);
}

// Held wins over hovered when both bits are set. Handlers call this before they test CONTROL_OVER,
// so that the button falls back to its normal picture once the pointer has left it.
void showButton(int index, unsigned bits, int normal)
{
    setControlGraphic(control(index),
                      (bits & CONTROL_LEFT_HELD) ? normal + 1 : (bits & CONTROL_OVER) ? normal + 2 : normal);
}

// The largest value first may take: 20 entries give 13, so the last page shows positions 13 to 19.
// A list of 7 or fewer gives 0 and cannot scroll.
int scrollRange(void)
{
    return G.count > GROUP_MAIL_ROWS ? G.count - GROUP_MAIL_ROWS : 0;
}

// After every change of first: held in range, the thumb put on it.
void placeFirst(void)
{
    // Clamping comes before the thumb is set, so callers may leave first out of range and the
    // thumb still gets a valid value.
    clampGroupMailFirst();
    setScrollValue(control(GROUP_C_TRACK), scrollRange(), G.first);
}

// The name of the record at a position of the list.
const char* entryName(int entry)
{
    // Only the upper bounds are tested here; refreshRows has already skipped negative entries. An
    // index past its table gives an empty name.
    switch (G.kind) {
    case GROUP_KIND_CARDS:
        return entry < MAX_ADDRESS_CARDS ? AddressCard[entry].name : "";
    case GROUP_KIND_MEMBERS:
        return entry < MAX_GUILD_MEMBERS ? GuildMember[entry].name : "";
    default:
        return entry < MAX_GUILD_TITLES ? GuildTitle[entry].name : "";
    }
}

void refreshRows(void)
{
    // An unknown kind takes the cards' headings, which keeps the index inside Headings.
    int kind = G.kind >= GROUP_KIND_CARDS && G.kind <= GROUP_KIND_TITLES ? G.kind : GROUP_KIND_CARDS;
    setControlText(control(GROUP_C_HEADING), Headings[kind].first, Headings[kind].firstCodePage);
    setControlText(control(GROUP_C_SUBHEADING), Headings[kind].second, CP_GBK);
    for (int r = 0; r < GROUP_MAIL_ROWS; ++r) {
        int position = G.first + r;
        // Row r shows position first + r: with first at 13, row 6 shows position 19. A position
        // outside the table counts as empty, like a stored -1, and its name, mark and picture are
        // switched off together.
        int entry = position >= 0 && position < GROUP_MAIL_ENTRIES ? G.entries[position] : -1;
        int shown = entry >= 0;
        setControlActive(control(GROUP_C_ROW_NAME + r), shown);
        setControlActive(control(GROUP_C_MARK + r), shown);
        setControlActive(control(GROUP_C_ROW_IMAGE + r), shown);
        if (!shown)
            continue;
        setControlText(control(GROUP_C_ROW_NAME + r), entryName(entry), 0);
        setControlGraphic(control(GROUP_C_MARK + r), G.marks[position] ? MARKED : UNMARKED);
    }
}

int windowUpdate(int arg)
{
    // The first update, with -1, builds the card list, so each opening starts on cards with no
    // marks. It returns before the test below, which applies to later updates only.
    if (arg == -1) {
        buildGroupMailList(GROUP_KIND_CARDS);
        setControlActive(control(GROUP_C_SELECT_ALL), 1);
        placeFirst();
        return 1;
    }
    // The picker does not outlive the compose window. windowClose covers the other direction.
    if (findOpenWindow(WINDOW_MAIL_COMPOSE_WINDOW) == nullptr)
        requestWindowClose(WINDOW_GROUP_MAIL_WINDOW);
    return 1;
}

int windowDraw(int arg)
{
    (void)arg;
    // While the thumb is dragged it decides first; at other times first decides the thumb, through
    // placeFirst. This has to happen before refreshRows, or the rows would lag behind the thumb.
    ControlInstance* track = control(GROUP_C_TRACK);
    if (track != nullptr && track->data != nullptr && (((TrackerControlData*)track->data)->state & SCROLL_DRAGGING))
        G.first = getScrollValue(track, scrollRange());
    // Rows are refilled from the list on every draw, so handlers such as selectAll need only
    // change the list.
    refreshRows();
    drawControls();
    return 1;
}

int windowClose(void)
{
    // Closing the picker takes the compose window along only in group mode; otherwise that window
    // is left open.
    if (MailTarget.group == 1)
        requestWindowClose(WINDOW_MAIL_COMPOSE_WINDOW);
    return 1;
}

int closeButton(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, CLOSE);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "));
    if (bits & CONTROL_LEFT_PRESS)
        requestWindowClose(WINDOW_GROUP_MAIL_WINDOW);
    return 1;
}

int lineArrow(int controlIndex, unsigned bits)
{
    int up = controlIndex == GROUP_C_UP;
    showButton(controlIndex, bits, up ? UP : DOWN);
    if (bits & CONTROL_LEFT_REPEAT) {
        // The step is judged before it is clamped, so that a move past the end can be heard: with
        // 20 entries and first at 13, down gives 14, which plays the refusal sound, and placeFirst
        // then puts first back to 13.
        int next = G.first + (up ? -1 : 1);
        playSe(next < 0 || next > scrollRange() ? REFUSAL_SOUND : CLICK_SOUND, SOUND_X);
        G.first = next;
        placeFirst();
    }
    return (bits & CONTROL_OVER) ? 1 : 0;
}

int wheelArea(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    // A wheel turn also counts during a drag over the window. The area spans the full 280 by 317
    // window, and the handler returns 0 even after it has scrolled.
    if (!(bits & (CONTROL_OVER | CONTROL_DRAG_OVER)) || MouseState.wheel == 0)
        return 0;
    G.first = scrollByWheel(control(GROUP_C_TRACK), G.first, scrollRange(), MouseState.wheel);
    placeFirst();
    return 0;
}

int pageArrow(int controlIndex, unsigned bits)
{
    int back = controlIndex == GROUP_C_PAGE_UP;
    showButton(controlIndex, bits, back ? PAGE_LEFT : PAGE_RIGHT);
    if (!(bits & CONTROL_OVER))
        return 0;
    if (bits & CONTROL_LEFT_PRESS) {
        // A page may overshoot and is clamped: 20 entries go 0, 7, then 14 held to 13; back from
        // 13 goes to 6, then -1 held to 0. Unlike the line arrows, the click sound plays at the
        // ends too.
        G.first += back ? -GROUP_MAIL_ROWS : GROUP_MAIL_ROWS;
        placeFirst();
        playSe(CLICK_SOUND, SOUND_X);
    }
    return 1;
}

int kindArrow(int controlIndex, unsigned bits)
{
    int back = controlIndex == GROUP_C_KIND_LEFT;
    showButton(controlIndex, bits, back ? PAGE_LEFT : PAGE_RIGHT);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("切換集團郵件。"));
    if (bits & CONTROL_LEFT_PRESS) {
        // Going back adds 2 instead of subtracting 1, so the remainder cannot be negative: from
        // cards, (0 + 2) % 3 gives titles, and forward from titles, (2 + 1) % 3 gives cards.
        int kind = (G.kind + (back ? 2 : 1)) % 3;
        // Marks belong to positions, which mean other records in another kind, so the rebuild
        // drops them. placeFirst must follow, because the new count changes the thumb's range.
        buildGroupMailList(kind);
        placeFirst();
        playSe(CLICK_SOUND, SOUND_X);
    }
    return 1;
}

// Select all marks the listed card holders and members who are online
// (server number not 0), and every listed title.
int selectAll(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, SELECT_ALL);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("準備寄送郵件給此集團。"));
    if (!(bits & CONTROL_LEFT_PRESS))
        return 1;
    for (int p = 0; p < G.count && p < GROUP_MAIL_ENTRIES; ++p) {
        int entry = G.entries[p];
        if (entry < 0)
            continue;
        // The |= only adds marks: an offline entry marked by hand stays marked. The test yields 0
        // or 1, which keeps marks at the values markedGroupEntry expects, since it accepts exactly
        // 1.
        if (G.kind == GROUP_KIND_CARDS)
            G.marks[p] |= entry < MAX_ADDRESS_CARDS && AddressCard[entry].server != 0;
        else if (G.kind == GROUP_KIND_MEMBERS)
            G.marks[p] |= entry < MAX_GUILD_MEMBERS && GuildMember[entry].server != 0;
        else
            G.marks[p] = 1;
    }
    playSe(CLICK_SOUND, SOUND_X);
    return 1;
}

int markButton(int controlIndex, unsigned bits)
{
    // Turns the control into a list position: with first at 13, control 22 is the third mark, 13 +
    // 22 - 20 = 15.
    int position = G.first + controlIndex - GROUP_C_MARK;
    if (!(bits & CONTROL_OVER) || position < 0 || position >= GROUP_MAIL_ENTRIES)
        return 0;
    // The hint follows the mark as it stood before this press; the sound and the picture below
    // follow the new state.
    setHintText(G.marks[position] ? BIG5("收到了對方的郵件。") : BIG5("準備寄送郵件給對方。"));
    if (bits & CONTROL_LEFT_PRESS) {
        G.marks[position] = !G.marks[position];
        playSe(G.marks[position] ? CLICK_SOUND : REFUSAL_SOUND, SOUND_X);
        setControlGraphic(control(controlIndex), G.marks[position] ? MARKED : UNMARKED);
    }
    return 1;
}

} // namespace

// The 280 by 317 size is repeated in the background and wheel controls of GroupMailControls, so a
// change of size has to be made in all three.
const WindowDef GroupMailWindowRow = {
    0, WINDOW_LAYER_WINDOW, 68, 84, 280, 317, GROUP_MAIL_CONTROL_COUNT, GroupMailControls, windowUpdate, windowDraw,
    windowClose,
};
