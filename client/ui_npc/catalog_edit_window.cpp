// The category picker of the own profile: ten rows of the sale, buy or
// description list; a pick writes the category's key and picture into the
// edited profile.
#include "ui_npc/catalog_windows.h"

#include "base/dbcs_text.h"
#include "input/mouse.h"
#include "sound/sound_effects.h"
#include "ui/chat_line.h"
#include "ui/hint_line.h"
#include "ui/profile_file.h"
#include "ui/profile_page.h"
#include "ui/scroll_bar.h"
#include "ui/window_manager.h"
#include "ui_npc/catalog_lists.h"

// Position in the edited list of the entry in the top row. The buttons, the wheel and the dragged
// thumb all change it, and fillRows and pickRow add a row number to it.
int CatalogEditFirst;

namespace {

enum {
    WIDTH = 225,
    HEIGHT = 220,
    // The names come first, so that their texts are drawn over the rows.
    C_NAME = 0,
    C_ROW = C_NAME + CATALOG_EDIT_ROWS,
    C_HEADING = C_ROW + CATALOG_EDIT_ROWS,
    C_THUMB,
    C_TRACK,
    C_LINE_UP,
    C_LINE_DOWN,
    C_PAGE_UP,
    C_PAGE_DOWN,
    C_WHEEL,
    C_BACKGROUND,
    // Unused places that keep the control count of the window table.
    C_SPARE,
    SPARE_COUNT = 3,
    CONTROL_COUNT = C_SPARE + SPARE_COUNT,
    ROW_NORMAL = 244482,
    ROW_CHOSEN = 244483,
    ROW_HOVERED = 244484,
    HEADING_DESCRIPTION = 246661,
    HEADING_SALE = 246662,
    HEADING_BUY = 246663,
    THUMB = 243096,
    LINE_UP = 243090,
    LINE_DOWN = 243093,
    PAGE_UP = 243030,
    PAGE_DOWN = 243033,
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    SOUND_X = 320,
    FONT = 12,
};

// Declared ahead because makeControls puts their addresses into the control table before their
// bodies appear.
int pickRow(int controlIndex, unsigned bits);
int lineUp(int controlIndex, unsigned bits);
int lineDown(int controlIndex, unsigned bits);
int pageUp(int controlIndex, unsigned bits);
int pageDown(int controlIndex, unsigned bits);
int wheelArea(int controlIndex, unsigned bits);

const ImageControlData RowImage = {ROW_NORMAL, 0, 0, 0, 0, -1};
const TextControlDef NameText = {0, FONT, "", 0};
const ImageControlData HeadingImage = {HEADING_SALE, 0, 0, 0, 0, -1};
const ImageControlData ThumbImage = {THUMB, 0, 0, 0, 0, -1};
const TrackerControlDef Track = {0};
const ImageControlData LineUpImage = {LINE_UP, 0, 0, 0, 0, -1};
const ImageControlData LineDownImage = {LINE_DOWN, 0, 0, 0, 0, -1};
const ImageControlData PageUpImage = {PAGE_UP, 0, 0, 0, 0, -1};
const ImageControlData PageDownImage = {PAGE_DOWN, 0, 0, 0, 0, -1};

struct Controls {
    ControlDef defs[CONTROL_COUNT];
};

// Builds the control table at compile time. Each control's place in the table comes from its
// index, not from the order of the assignments, and the spare places stay zero from the empty
// initialiser. Row 3 stands at y 28 + 48 = 76 with its name at 78.
constexpr Controls makeControls()
{
    Controls c{};
    for (int r = 0; r < CATALOG_EDIT_ROWS; ++r) {
        c.defs[C_ROW + r] = {CONTROL_IMAGE, 15, 28 + 16 * r, 186, 16, 1, &RowImage, pickRow};
        c.defs[C_NAME + r] = {CONTROL_TEXT, 20, 30 + 16 * r, 0, 0, 1, &NameText, nullptr};
    }
    c.defs[C_HEADING] = {CONTROL_IMAGE, 93, 7, 0, 0, 1, &HeadingImage, nullptr};
    c.defs[C_THUMB] = {CONTROL_IMAGE, 206, 41, 11, 20, 1, &ThumbImage, nullptr};
    // The track fills the gap between the line buttons: the upper one ends at 30 + 11 = 41, and 41
    // + 133 = 174 is where the lower one starts.
    c.defs[C_TRACK] = {CONTROL_TRACKER, 206, 41, 11, 133, 1, &Track, trackScrollThumb};
    c.defs[C_LINE_UP] = {CONTROL_IMAGE, 206, 30, 11, 11, 1, &LineUpImage, lineUp};
    c.defs[C_LINE_DOWN] = {CONTROL_IMAGE, 206, 174, 11, 11, 1, &LineDownImage, lineDown};
    c.defs[C_PAGE_UP] = {CONTROL_IMAGE, 40, 189, 18, 18, 1, &PageUpImage, pageUp};
    c.defs[C_PAGE_DOWN] = {CONTROL_IMAGE, 170, 189, 18, 18, 1, &PageDownImage, pageDown};
    c.defs[C_WHEEL] = {CONTROL_AREA, 0, 0, WIDTH, HEIGHT, 1, nullptr, wheelArea};
    c.defs[C_BACKGROUND] = {CONTROL_AREA, 0, 0, WIDTH, HEIGHT, 1, nullptr, raiseOnClick};
    return c;
}

constexpr Controls EditControls = makeControls();

// Null while the picker is not open, so a caller that writes to the window must test the result.
WindowInstance* editWindow(void)
{
    if (CurrentWindow != nullptr && CurrentWindow->id == WINDOW_CATALOG_EDIT_WINDOW)
        return CurrentWindow;
    return findOpenWindow(WINDOW_CATALOG_EDIT_WINDOW);
}

ControlInstance* control(int index)
{
    return windowControl(editWindow(), index);
}

// A number outside 0 to 2 counts as list 0, so the result can index the heading, hint and profile
// entry arrays without another check.
int editedList(void)
{
    return CatalogEditList >= 0 && CatalogEditList <= 2 ? CatalogEditList : 0;
}

int count(void)
{
    return catalogListCount(editedList());
}

// The highest first position that still fills the ten rows: 25 entries give 15, which shows 15 to
// 24. Ten entries or fewer give 0, as the difference would otherwise fall below zero.
int lastFirst(void)
{
    return count() < CATALOG_EDIT_ROWS + 1 ? 0 : count() - CATALOG_EDIT_ROWS;
}

// A button's three pictures have consecutive numbers: normal, held, hovered. Held is tested first,
// so a pressed line-up button under the mouse shows 243091 and not 243092.
void showButton(int index, unsigned bits, int normal)
{
    setControlGraphic(control(index), (bits & CONTROL_LEFT_HELD) ? normal + 1 : (bits & CONTROL_OVER) ? normal + 2 : normal);
}

// Hands the position to the track after a button or the opening reset has moved it; a track left
// behind would give the old position back at the next thumb drag.
void scrolled(void)
{
    setScrollValue(control(C_TRACK), lastFirst(), CatalogEditFirst);
}

void fillRows(void)
{
    int list = editedList();
    const CatalogEntry* entries = catalogList(list);
    // Ordered by list number (sale, buy, description), which is not the order of the picture
    // numbers.
    static const int Headings[3] = {HEADING_SALE, HEADING_BUY, HEADING_DESCRIPTION};
    setControlGraphic(control(C_HEADING), Headings[list]);
    for (int r = 0; r < CATALOG_EDIT_ROWS; ++r) {
        int i = CatalogEditFirst + r;
        // Rows past the end of the list get an empty text, which also wipes the name a row held
        // before scrolling or a change of list.
        const CatalogEntry* e = i >= 0 && i < CATALOG_ENTRY_COUNT && entries[i].used == 1 ? &entries[i] : nullptr;
        setControlText(control(C_NAME + r), e != nullptr ? e->name : "", 0);
    }
}

int pickRow(int controlIndex, unsigned bits)
{
    int list = editedList();
    // With the first position at 12, the fourth row's control gives 12 + 3 = 15.
    int i = CatalogEditFirst + controlIndex - C_ROW;
    ProfileEntry& field = ProfileWorkCopy.entries[list];
    // The chosen row is the one at the stored key's position, when the key
    // names an entry in use.
    int chosen = catalogEntryAt(list, field.key) != nullptr && field.key == i;
    setControlGraphic(control(controlIndex), chosen ? ROW_CHOSEN : (bits & CONTROL_OVER) ? ROW_HOVERED : ROW_NORMAL);
    if (!(bits & CONTROL_OVER))
        return 0;
    static const char* const Hints[3] = {BIG5("設定販賣的目錄。 "), BIG5("設定購買的目錄。 "), BIG5("設定描述的目錄。 ")};
    setHintText(Hints[list]);
    const CatalogEntry* entries = catalogList(list);
    // A press on an empty row changes nothing, though the row still shows its hover picture and
    // hint.
    if ((bits & CONTROL_LEFT_PRESS) && i >= 0 && i < CATALOG_ENTRY_COUNT && entries[i].used == 1) {
        // Key and picture are written together so that the profile entry stays consistent. Only
        // the work copy changes here, and the row shows as chosen from the next call on, when the
        // stored key is compared with its position.
        field.key = entries[i].key;
        field.icon = entries[i].value;
        focusChatLine();
    }
    return 1;
}

int lineUp(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, LINE_UP);
    if (bits & CONTROL_LEFT_REPEAT) {
        int next = CatalogEditFirst - 1;
        // At the top the position stays 0 and only the sound differs.
        if (next < 0) {
            next = 0;
            playSe(REFUSAL_SOUND, SOUND_X);
        } else {
            playSe(CLICK_SOUND, SOUND_X);
        }
        CatalogEditFirst = next;
        scrolled();
    }
    return (bits & CONTROL_OVER) ? 1 : 0;
}

int lineDown(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, LINE_DOWN);
    if (bits & CONTROL_LEFT_REPEAT) {
        int next = CatalogEditFirst + 1;
        // The step onto the last page sounds as the refusal too.
        if (next > count() - CATALOG_EDIT_ROWS - 1) {
            // lastFirst also covers a short list: with 6 entries the limit above is -5, so the
            // step is caught and the position stays 0. With 25 entries, the step from 14 to 15
            // comes through here and still lands on 15.
            next = lastFirst();
            playSe(REFUSAL_SOUND, SOUND_X);
        } else {
            playSe(CLICK_SOUND, SOUND_X);
        }
        CatalogEditFirst = next;
        scrolled();
    }
    return (bits & CONTROL_OVER) ? 1 : 0;
}

int pageUp(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, PAGE_UP);
    if (bits & CONTROL_LEFT_PRESS) {
        CatalogEditFirst -= CATALOG_EDIT_ROWS;
        // A page step from position 4 would reach -6, so it stops at 0.
        if (CatalogEditFirst < 0)
            CatalogEditFirst = 0;
        playSe(CLICK_SOUND, SOUND_X);
        scrolled();
    }
    return (bits & CONTROL_OVER) ? 1 : 0;
}

int pageDown(int controlIndex, unsigned bits)
{
    showButton(controlIndex, bits, PAGE_DOWN);
    if (bits & CONTROL_LEFT_PRESS) {
        CatalogEditFirst += CATALOG_EDIT_ROWS;
        // The last page is kept full and may overlap the one before: with 25 entries, a step from
        // 10 would reach 20 and is cut to 15.
        if (CatalogEditFirst > lastFirst())
            CatalogEditFirst = lastFirst();
        playSe(CLICK_SOUND, SOUND_X);
        scrolled();
    }
    return (bits & CONTROL_OVER) ? 1 : 0;
}

// Covers the whole window, so the wheel scrolls the list wherever the mouse stands in it, also
// during a drag. It returns 0 in every case, unlike the buttons, which return 1 under the mouse.
int wheelArea(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    if (!(bits & (CONTROL_OVER | CONTROL_DRAG_OVER)) || MouseState.wheel == 0)
        return 0;
    CatalogEditFirst = scrollByWheel(control(C_TRACK), CatalogEditFirst, lastFirst(), MouseState.wheel);
    return 0;
}

int updateEditWindow(int arg)
{
    // An update with -1 puts the list back at its top and moves the thumb with it.
    if (arg == -1) {
        CatalogEditFirst = 0;
        scrolled();
    }
    // The picker edits the profile's work copy, so it does not stay open without the profile
    // window. The flag only asks for the close; the rest of this update still runs.
    if (findOpenWindow(WINDOW_PROFILE_WINDOW) == nullptr) {
        WindowInstance* w = editWindow();
        if (w != nullptr)
            w->flags |= WINDOW_CLOSE_REQUEST;
    }
    // The thumb is active only when there are more entries than rows, since otherwise there is
    // nowhere to scroll.
    setControlActive(control(C_THUMB), count() > CATALOG_EDIT_ROWS);
    ControlInstance* track = control(C_TRACK);
    // During a drag the track leads and the position follows it, the reverse of scrolled(). This
    // must come before fillRows, or the names would lag one update behind the thumb.
    if (track != nullptr && track->data != nullptr && (((TrackerControlData*)track->data)->state & SCROLL_DRAGGING))
        CatalogEditFirst = getScrollValue(track, lastFirst());
    fillRows();
    return 1;
}

} // namespace

const WindowDef CatalogEditWindowRow = {0, WINDOW_LAYER_WINDOW, 38, 95, WIDTH, HEIGHT, CONTROL_COUNT,
                                        EditControls.defs, updateEditWindow, drawWindowInFrame, returnOne};
