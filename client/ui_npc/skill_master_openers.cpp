/*
 * Turns the server's texts, whose fields are parted by '|', into the shared SkillMasterState, the
 * four entry tables and the message rows of the server-text store, then puts the skill master
 * window on the page they describe. Each opener hands its type and text to openPage, openPetOffer
 * or changePage, and these call readSkillMasterText before they open or set up the window, because
 * the set-up draws on the state just read. backFlag tells a pet offer whether the open window
 * changes in place or is opened again.
 */
#include "ui_npc/skill_master_pages.h"

#include "base/dbcs_text.h"
#include "gfx/text_wrap.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "ui/window_manager.h"
#include "ui/window_table.h"
#include "ui/zoom_box.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/skill_master_state.h"
#include "ui_npc/skill_master_window.h"

#include <cstring>

SkillMasterStateData SkillMasterState;
SkillMasterForgetEntry SkillMasterForget[SKILL_MASTER_FORGET_ENTRIES];
SkillMasterLearnEntry SkillMasterLearn[SKILL_MASTER_LEARN_ENTRIES];
SkillMasterPetEntry SkillMasterPets[SKILL_MASTER_PET_ENTRIES];
SkillMasterSlotEntry SkillMasterSlots[SKILL_MASTER_SLOT_ENTRIES];

namespace {

enum {
    TYPE_OFFER = 17,
    TYPE_FORGET = 18,
    TYPE_PET_OFFER = 24,
    TYPE_PET_CHOICE = 25,
    TYPE_PET_SLOT = 26,
    TYPE_PET_OFFER_RACE = 42,
    TYPE_PET_CHOICE_RACE = 43,
    TYPE_PET_SLOT_RACE = 44,
    LONG_TEXT = 511,
    SHORT_TEXT = 255,
    HEADING_MAX = 80,
    WIDE_NAME_MAX = 21,     // types 17, 18, 26 and 44
    NARROW_NAME_MAX = 16,   // types 24, 25, 42 and 43
    WIDE_MESSAGE_WIDTH = 21,
    WIDE_MESSAGE_LINES = 5,
    NARROW_MESSAGE_WIDTH = 20,
    DETAIL_WIDTH = 32,
    DESCRIPTION_WIDTH = 28,
    FORGET_NAME_MAX = 21,
};

// Field n, at most limit bytes, unescaped.
char* field(const char* text, int n, int limit, char* out)
{
    // The limit applies to the text as sent, before unescaping. out must hold limit bytes and a
    // terminator, as the callers' 512-byte buffers do for LONG_TEXT.
    getStringToken(text, '|', n, limit, out);
    return unescapeFieldText(out);
}

int number(const char* text, int n)
{
    return getIntegerToken(text, '|', n);
}

int isFollowed(const char* text, int n)
{
    return isFieldFollowed(text, '|', n);
}

// A line index past the end of the text leaves the row empty, since a failed getWrappedLine clears
// it again. So a shorter new text leaves no line of the former page standing.
void wrapInto(char* line, int size, const char* text, int index, int width)
{
    line[0] = '\0';
    if (!getWrappedLine(line, size, text, index, width))
        line[0] = '\0';
}

// The message of field n wrapped into `lines` store rows from `firstRow`.
// Five wide lines end in row 4, the first row of message B; the store holds
// twenty rows, so nothing is written past it.
void readMessage(const char* text, int n, int limit, int firstRow, int lines, int width)
{
    char buffer[LONG_TEXT + 1];
    field(text, n, limit, buffer);
    for (int i = 0; i < lines; ++i)
        if (char* row = serverTextRow(firstRow + i))
            wrapInto(row, SERVER_TEXT_LINE_SIZE, buffer, i, width);
}

// Fields 1 and 2, and the openers' common start.
void readHeader(const char* text, int nameMax)
{
    char buffer[LONG_TEXT + 1];
    // The window's update compares this with the live server type and closes the window when they
    // differ, so it must be taken anew with each page read.
    SkillMasterState.openedType = ServerWindowState.type;
    SkillMasterState.npcGraphic = number(text, 1);
    field(text, 2, nameMax, buffer);
    copyCutOnCharacter(serverTextTitle(), SERVER_TEXT_TITLE_MAX + 1, buffer);
}

// Types 17, 18, 26 and 44: message A in five lines of 21 bytes; B and C are
// not used there, and their rows beyond the fifth line are emptied.
void readWideHeader(const char* text)
{
    readHeader(text, WIDE_NAME_MAX);
    // Clears rows 5 to 11 (3 groups of 4 rows, less the five lines wrapped below), which may still
    // hold messages B and C of a pet page.
    for (int row = WIDE_MESSAGE_LINES; row < 3 * SKILL_MASTER_MESSAGE_ROWS; ++row)
        if (char* r = serverTextRow(row))
            r[0] = '\0';
    readMessage(text, 3, LONG_TEXT, 0, WIDE_MESSAGE_LINES, WIDE_MESSAGE_WIDTH);
}

// Message group g (0 A, 1 B, 2 C) of field n, four lines of 20 bytes.
void readNarrowMessage(const char* text, int n, int g)
{
    // Group g starts at row g * 4, so message C (g 2) fills rows 8 to 11, the rows
    // skillMasterMessageRow looks up for code -3.
    readMessage(text, n, SHORT_TEXT, g * SKILL_MASTER_MESSAGE_ROWS, SKILL_MASTER_MESSAGE_ROWS, NARROW_MESSAGE_WIDTH);
}

void wrapDescription(char (*lines)[SKILL_MASTER_DESCRIPTION_LINE_SIZE], const char* text)
{
    for (int i = 0; i < 2; ++i)
        wrapInto(lines[i], SKILL_MASTER_DESCRIPTION_LINE_SIZE, text, i, DESCRIPTION_WIDTH);
}

// Field 4 is the heading, 5 the detail text, 6 the slots needed and 7 the fee. One buffer serves
// the heading and then the details, so each must be copied out before the next field is read.
void readOffer(const char* text)
{
    char buffer[LONG_TEXT + 1];
    readWideHeader(text);
    copyCutOnCharacter(SkillMasterState.heading, SKILL_MASTER_LINE_SIZE, field(text, 4, HEADING_MAX, buffer));
    field(text, 5, LONG_TEXT, buffer);
    // Eight lines of 32 bytes show at most 256 bytes of a field that may have 511; the rest is
    // dropped.
    for (int i = 0; i < SKILL_MASTER_DETAIL_LINES; ++i)
        wrapInto(SkillMasterState.detailLines[i], SKILL_MASTER_LINE_SIZE, buffer, i, DETAIL_WIDTH);
    SkillMasterState.slotsNeeded = number(text, 6);
    SkillMasterState.fee = number(text, 7);
    SkillMasterState.pageKind = SKILL_PAGE_OFFER;
}

// Entry k takes fields 4 + 3k to 6 + 3k, so entry 2 has its name in field 10, its level in 11 and
// its slots in 12. An empty name doesn't end the reading: the window finds entries by position, so
// later ones must keep their index.
void readForget(const char* text)
{
    char buffer[LONG_TEXT + 1];
    readWideHeader(text);
    for (int k = 0; k < SKILL_MASTER_FORGET_ENTRIES; ++k) {
        SkillMasterForgetEntry& e = SkillMasterForget[k];
        int n = 4 + 3 * k;
        copyCutOnCharacter(e.name, sizeof e.name, field(text, n, FORGET_NAME_MAX, buffer));
        if (e.name[0] != '\0') {
            e.level = number(text, n + 1);
            e.slots = number(text, n + 2);
        } else {
            // A level below 0 is what the window tests to leave the row blank and refuse a press
            // on it.
            e.level = -1;
            e.slots = -1;
        }
    }
    SkillMasterState.pageKind = SKILL_PAGE_FORGET;
}

// Fields 3 to 5 are messages A, B and C; card k follows in fields 6 + 4k to 9 + 4k, so card 1
// starts at field 10. race changes only the page kind, not the layout.
void readPetOffer(const char* text, int race)
{
    char buffer[LONG_TEXT + 1];
    readHeader(text, NARROW_NAME_MAX);
    for (int g = 0; g < 3; ++g)
        readNarrowMessage(text, 3 + g, g);
    // The window shows a card when its name isn't empty, so names from a longer former offer must
    // be wiped first.
    memset(SkillMasterLearn, 0, sizeof SkillMasterLearn);
    SkillMasterState.cardCount = 0;
    for (int k = 0; k < SKILL_MASTER_LEARN_ENTRIES; ++k) {
        int n = 6 + 4 * k;
        if (!isFollowed(text, n))
            break;
        SkillMasterLearnEntry& e = SkillMasterLearn[k];
        e.used = 1;
        storeServerName(e.name, sizeof e.name, field(text, n, SHORT_TEXT, buffer));
        e.value = number(text, n + 1);
        e.cost = number(text, n + 2);
        wrapDescription(e.description, field(text, n + 3, SHORT_TEXT, buffer));
        ++SkillMasterState.cardCount;
    }
    SkillMasterState.rightRowCount = 0;
    SkillMasterState.pageKind = race ? SKILL_PAGE_PET_OFFER_RACE : SKILL_PAGE_PET_OFFER;
}

// Both layouts end in the same table. With races, pets start at field 8 and take five fields each
// (pet 1 at field 13); without, they start at field 5 and take three (pet 1 at field 8).
void readPetChoice(const char* text, int race)
{
    char buffer[LONG_TEXT + 1];
    readHeader(text, NARROW_NAME_MAX);
    memset(SkillMasterPets, 0, sizeof SkillMasterPets);
    int first;
    if (race) {
        for (int g = 0; g < 3; ++g)
            readNarrowMessage(text, 3 + g, g);
        SkillMasterState.threshold = number(text, 6);
        SkillMasterState.raceFilter = number(text, 7);
        first = 8;
    } else {
        readNarrowMessage(text, 3, 0);
        SkillMasterState.threshold = number(text, 4);
        // Below 0 the window lets every race pass, which suits a text that carries no race
        // condition.
        SkillMasterState.raceFilter = -1;
        first = 5;
    }
    int width = race ? 5 : 3;
    for (int k = 0; k < SKILL_MASTER_PET_ENTRIES; ++k) {
        int n = first + width * k;
        if (!isFollowed(text, n))
            break;
        SkillMasterPetEntry& e = SkillMasterPets[k];
        e.used = 1;
        storeServerName(e.name, sizeof e.name, field(text, n, SHORT_TEXT, buffer));
        e.value = number(text, n + 1);
        e.slotCount = number(text, n + 2);
        e.race = race ? number(text, n + 3) : -1;
        e.canLearn = race ? (uint8_t)number(text, n + 4) : 1;
        // A pet exactly at the threshold still qualifies: threshold 20 and value 20 give 1, value
        // 19 gives 0.
        e.eligible = SkillMasterState.threshold <= e.value ? 1 : 0;
    }
    SkillMasterState.rightRowCount = 0;
    SkillMasterState.cardCount = 0;
    SkillMasterState.backFlag = SKILL_BACK_IDLE;
    SkillMasterState.pageKind = race ? SKILL_PAGE_PET_CHOICE_RACE : SKILL_PAGE_PET_CHOICE;
}

// Slot k takes fields 4 + 3k to 6 + 3k. An empty one is skipped but keeps its index, because that
// index goes back to the server as the chosen slot.
void readPetSlots(const char* text)
{
    char buffer[LONG_TEXT + 1];
    readWideHeader(text);
    memset(SkillMasterSlots, 0, sizeof SkillMasterSlots);
    // Group k is slot k whether or not a slot before it is empty.
    for (int k = 0; k < SKILL_MASTER_SLOT_ENTRIES; ++k) {
        int n = 4 + 3 * k;
        SkillMasterSlotEntry& e = SkillMasterSlots[k];
        field(text, n, LONG_TEXT, buffer);
        if (buffer[0] == '\0')
            continue;
        e.used = 1;
        storeServerName(e.name, sizeof e.name, buffer);
        e.value = number(text, n + 1);
        wrapDescription(e.description, field(text, n + 2, LONG_TEXT, buffer));
    }
    SkillMasterState.rightRowCount = 0;
    SkillMasterState.cardCount = 0;
    SkillMasterState.backFlag = SKILL_BACK_IDLE;
    SkillMasterState.pageKind = SKILL_PAGE_PET_SLOT;
}

// A null from the opening still counts as success when the window turns out to be open.
int openAnimated(void)
{
    if (openWindowAnimated(WINDOW_SKILL_MASTER_WINDOW, 1, 0, nullptr) != nullptr)
        return 1;
    return skillMasterWindow() != nullptr;
}

// Types 17 and 18: the window opens (again) with the animation.
int openPage(int type, const char* text)
{
    readSkillMasterText(type, text);
    return openAnimated();
}

// Types 24 and 42: after a back press the page changes in place; an open
// window is otherwise opened again over itself.
int openPetOffer(int type, const char* text)
{
    readSkillMasterText(type, text);
    if (skillMasterWindow() != nullptr) {
        // Any flag but idle means the window is waiting for this page, so only its contents are
        // set up again and it isn't animated a second time.
        if (SkillMasterState.backFlag != SKILL_BACK_IDLE) {
            SkillMasterState.backFlag = SKILL_BACK_IDLE;
            setUpSkillMasterPage();
            return 1;
        }
        requestWindowClose(WINDOW_SKILL_MASTER_WINDOW);
        // While this flag stands, the window's close handler leaves the server window type alone;
        // otherwise closing the old window could clear the type the new page was read for.
        SkillMasterState.backFlag = SKILL_BACK_REOPENING;
        return openAnimated();
    }
    SkillMasterState.backFlag = SKILL_BACK_IDLE;
    return openAnimated();
}

// Types 25, 43, 26 and 44 change the page of an open window only.
int changePage(int type, const char* text)
{
    // Checked before the reading, so a text that comes after the window has closed leaves the
    // state and tables as they were.
    if (skillMasterWindow() == nullptr)
        return 0;
    readSkillMasterText(type, text);
    setUpSkillMasterPage();
    return 1;
}

} // namespace

const char* skillMasterMessageRow(int code, int i)
{
    if (code > SKILL_MESSAGE_A || code < SKILL_MESSAGE_C || i < 0 || i >= SKILL_MASTER_MESSAGE_ROWS)
        return nullptr;
    // Code -2 with i 1 gives (2 - 1) * 4 + 1, row 5, the second line of message B.
    return serverTextRow((-code - 1) * SKILL_MASTER_MESSAGE_ROWS + i);
}

int readSkillMasterText(int type, const char* text)
{
    // A null text is read as an empty one, so the page's old entries are still cleared.
    if (text == nullptr)
        text = "";
    switch (type) {
    case TYPE_OFFER: readOffer(text); return 1;
    case TYPE_FORGET: readForget(text); return 1;
    case TYPE_PET_OFFER: readPetOffer(text, 0); return 1;
    case TYPE_PET_OFFER_RACE: readPetOffer(text, 1); return 1;
    case TYPE_PET_CHOICE: readPetChoice(text, 0); return 1;
    case TYPE_PET_CHOICE_RACE: readPetChoice(text, 1); return 1;
    case TYPE_PET_SLOT:
    case TYPE_PET_SLOT_RACE: readPetSlots(text); return 1;
    default: return 0;
    }
}

void resetSkillMasterState(void)
{
    // Zero is a real value for the fields set below: message code 0 would show card 0's
    // description and race filter 0 would admit race 0 only, so they get their own start values.
    memset(&SkillMasterState, 0, sizeof SkillMasterState);
    SkillMasterState.openedType = -1;
    SkillMasterState.messageCode = SKILL_MESSAGE_A;
    SkillMasterState.lastHoveredCard = -1;
    SkillMasterState.raceFilter = -1;
    memset(SkillMasterForget, 0, sizeof SkillMasterForget);
    memset(SkillMasterLearn, 0, sizeof SkillMasterLearn);
    memset(SkillMasterPets, 0, sizeof SkillMasterPets);
    memset(SkillMasterSlots, 0, sizeof SkillMasterSlots);
}

int openSkillOfferPage(const char* text)
{
    return openPage(TYPE_OFFER, text);
}

int openSkillForgetPage(const char* text)
{
    return openPage(TYPE_FORGET, text);
}

int openPetSkillOfferPage(const char* text)
{
    return openPetOffer(TYPE_PET_OFFER, text);
}

int openPetSkillOfferRacePage(const char* text)
{
    return openPetOffer(TYPE_PET_OFFER_RACE, text);
}

int openPetChoicePage(const char* text)
{
    return changePage(TYPE_PET_CHOICE, text);
}

int openPetChoiceRacePage(const char* text)
{
    return changePage(TYPE_PET_CHOICE_RACE, text);
}

int openPetSlotPage(const char* text)
{
    // Type 44 is read just like 26, so one number serves both; the window's openedType comes from
    // the live server type, not from this argument.
    return changePage(TYPE_PET_SLOT, text);
}
