/*
 * Lays out the status page and fills it from the player and family records. StatusPageControls
 * fixes the place and index of the page's controls, and the refresh code and the click handler
 * both address controls by that index. refreshCharacterStatus writes texts, graphics and active
 * flags into the current window, so this page has to be the current window when it runs. Clicks go
 * the other way: handleCharacterStatusButton passes the tabs to their own handlers and the two row
 * buttons to rowButton, which sends a request and leaves the shown row to a later refresh of
 * PlayerRecord.
 */
#include "ui/status_page.h"

#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/character_pages.h"
#include "ui/hint_line.h"
#include "ui/window_manager.h"

#include <cstdio>

namespace {

// The C_ values are positions in StatusPageControls, as are the STATUS_ values of the header.
// Moving a table entry means changing them too, or texts and graphics land on the wrong control.
enum {
    SCREEN_CENTRE_X = 320,
    CLICK_SOUND = 51,
    C_NAME = 0,
    C_LEVEL = 1,
    C_COUNT = 2,
    C_JOB = 3,
    C_FAMILY = 4,
    C_FAMILY_TITLE = 5,
    C_TITLE = 6,
    C_FREE_TITLE = 7,
    C_RACE = 8,
    C_EXPERIENCE = 9,
    C_NEXT_EXPERIENCE = 10,
    C_LP = 11,
    C_FP = 12,
    C_DP = 13,
    C_PORTRAIT = 14,
    C_COUNT_ICON = 21,
    MARKER_FRONT_X = 227,
    MARKER_BACK_X = 263,
    INJURY_ICON_BASE = 243220,
    // A row takes ELEMENT_ROW_STEP graphics: its icon first, then four segment shapes. Row 2 has
    // its icon at 244432 and its segments at 244433 to 244436.
    ELEMENT_ICON_BASE = 244422,
    ELEMENT_ROW_STEP = 5,
    FRONT_BUTTON = 244416,
    BACK_BUTTON = 244413,
};

const TextControlDef Text = {0, CHARACTER_PAGE_FONT, "", 0};
const ImageControlData Portrait = {0, 0, 0, 0, 0, -1};
const ImageControlData Injury = {INJURY_ICON_BASE, 0, 0, 0, 0, -1};
const ImageControlData CountIcon = {244421, 0, 0, 0, 0, -1};
const ImageControlData Marker = {244411, 0, 0, 0, 0, -1};
const ImageControlData FrontButton = {FRONT_BUTTON, 0, 0, 0, 0, -1};
const ImageControlData BackButton = {BACK_BUTTON, 0, 0, 0, 0, -1};
const ImageControlData Segment = {0, 0, 0, 0, 0, -1};
const ImageControlData ElementIcon[4] = {
    {ELEMENT_ICON_BASE, 0, 0, 0, 0, -1},
    {ELEMENT_ICON_BASE + ELEMENT_ROW_STEP, 0, 0, 0, 0, -1},
    {ELEMENT_ICON_BASE + 2 * ELEMENT_ROW_STEP, 0, 0, 0, 0, -1},
    {ELEMENT_ICON_BASE + 3 * ELEMENT_ROW_STEP, 0, 0, 0, 0, -1},
};
const ImageControlData PortraitFrame = {244402, 0, 0, 0, 0, -1};
const ImageControlData OwnTab = {244406, 0, 0, 0, 0, -1};
const ImageControlData ProfileTab = {246033, 0, 0, 0, 0, -1};
const ImageControlData DetailTab = {243075, 0, 0, 0, 0, -1};
const ImageControlData TitlesTab = {244408, 0, 0, 0, 0, -1};

} // namespace

// The order is part of the contract, since the handlers receive the index and switch on it. The
// segments must stay in four unbroken runs of ten, starting at 25, 35, 45 and 55, because
// showElementRow computes their indexes. Segments and the bonus count start inactive and are
// switched on by the refresh.
const ControlDef StatusPageControls[STATUS_PAGE_CONTROLS] = {
    {CONTROL_TEXT, 70, 10, 0, 0, 1, &CharacterPageNameText, nullptr},   // 0
    {CONTROL_TEXT, 272, 11, 0, 0, 1, &CharacterPageNameText, nullptr},   // 1
    {CONTROL_TEXT, 70, 101, 0, 0, 0, &Text, nullptr},   // 2
    {CONTROL_TEXT, 165, 31, 0, 0, 1, &Text, nullptr},   // 3
    {CONTROL_TEXT, 165, 49, 0, 0, 1, &Text, nullptr},   // 4
    {CONTROL_TEXT, 165, 68, 0, 0, 1, &Text, nullptr},   // 5
    {CONTROL_TEXT, 165, 86, 0, 0, 1, &Text, nullptr},   // 6
    {CONTROL_TEXT, 165, 104, 0, 0, 1, &Text, nullptr},   // 7
    {CONTROL_TEXT, 89, 124, 0, 0, 1, &Text, nullptr},   // 8
    {CONTROL_TEXT, 89, 141, 0, 0, 1, &Text, nullptr},   // 9
    {CONTROL_TEXT, 89, 158, 0, 0, 1, &Text, nullptr},   // 10
    {CONTROL_TEXT, 89, 176, 0, 0, 1, &Text, nullptr},   // 11
    {CONTROL_TEXT, 89, 194, 0, 0, 1, &Text, nullptr},   // 12
    {CONTROL_TEXT, 89, 211, 0, 0, 1, &Text, nullptr},   // 13
    {CONTROL_IMAGE, 15, 29, 0, 0, 1, &Portrait, nullptr},   // 14
    {CONTROL_IMAGE, 48, 103, 0, 0, 1, &Injury, nullptr},   // 15
    {CONTROL_IMAGE, 296, 8, 12, 12, 1, &CharacterPageCloseButton, handleCharacterPageClose},   // 16
    {CONTROL_IMAGE, 94, 230, 38, 25, 1, &ProfileTab, handleCharacterStatusButton},   // 17
    {CONTROL_IMAGE, 151, 230, 38, 25, 1, &OwnTab, nullptr},   // 18
    {CONTROL_IMAGE, 204, 231, 38, 25, 1, &DetailTab, handleCharacterStatusButton},   // 19
    {CONTROL_IMAGE, 258, 230, 38, 25, 1, &TitlesTab, handleCharacterStatusButton},   // 20
    {CONTROL_IMAGE, 60, 104, 0, 0, 0, &CountIcon, nullptr},   // 21
    {CONTROL_IMAGE, MARKER_FRONT_X, 203, 0, 0, 1, &Marker, nullptr},   // 22
    {CONTROL_IMAGE, 217, 200, 36, 25, 1, &FrontButton, handleCharacterStatusButton},   // 23
    {CONTROL_IMAGE, 253, 200, 36, 25, 1, &BackButton, handleCharacterStatusButton},   // 24
    {CONTROL_IMAGE, 229, 130, 8, 12, 0, &Segment, nullptr},   // 25
    {CONTROL_IMAGE, 237, 130, 8, 12, 0, &Segment, nullptr},   // 26
    {CONTROL_IMAGE, 245, 130, 8, 12, 0, &Segment, nullptr},   // 27
    {CONTROL_IMAGE, 253, 130, 8, 12, 0, &Segment, nullptr},   // 28
    {CONTROL_IMAGE, 261, 130, 8, 12, 0, &Segment, nullptr},   // 29
    {CONTROL_IMAGE, 269, 130, 8, 12, 0, &Segment, nullptr},   // 30
    {CONTROL_IMAGE, 277, 130, 8, 12, 0, &Segment, nullptr},   // 31
    {CONTROL_IMAGE, 285, 130, 8, 12, 0, &Segment, nullptr},   // 32
    {CONTROL_IMAGE, 293, 130, 8, 12, 0, &Segment, nullptr},   // 33
    {CONTROL_IMAGE, 301, 130, 8, 12, 0, &Segment, nullptr},   // 34
    {CONTROL_IMAGE, 229, 147, 8, 12, 0, &Segment, nullptr},   // 35
    {CONTROL_IMAGE, 237, 147, 8, 12, 0, &Segment, nullptr},   // 36
    {CONTROL_IMAGE, 245, 147, 8, 12, 0, &Segment, nullptr},   // 37
    {CONTROL_IMAGE, 253, 147, 8, 12, 0, &Segment, nullptr},   // 38
    {CONTROL_IMAGE, 261, 147, 8, 12, 0, &Segment, nullptr},   // 39
    {CONTROL_IMAGE, 269, 147, 8, 12, 0, &Segment, nullptr},   // 40
    {CONTROL_IMAGE, 277, 147, 8, 12, 0, &Segment, nullptr},   // 41
    {CONTROL_IMAGE, 285, 147, 8, 12, 0, &Segment, nullptr},   // 42
    {CONTROL_IMAGE, 293, 147, 8, 12, 0, &Segment, nullptr},   // 43
    {CONTROL_IMAGE, 301, 147, 8, 12, 0, &Segment, nullptr},   // 44
    {CONTROL_IMAGE, 229, 163, 8, 12, 0, &Segment, nullptr},   // 45
    {CONTROL_IMAGE, 237, 163, 8, 12, 0, &Segment, nullptr},   // 46
    {CONTROL_IMAGE, 245, 163, 8, 12, 0, &Segment, nullptr},   // 47
    {CONTROL_IMAGE, 253, 163, 8, 12, 0, &Segment, nullptr},   // 48
    {CONTROL_IMAGE, 261, 163, 8, 12, 0, &Segment, nullptr},   // 49
    {CONTROL_IMAGE, 269, 163, 8, 12, 0, &Segment, nullptr},   // 50
    {CONTROL_IMAGE, 277, 163, 8, 12, 0, &Segment, nullptr},   // 51
    {CONTROL_IMAGE, 285, 163, 8, 12, 0, &Segment, nullptr},   // 52
    {CONTROL_IMAGE, 293, 163, 8, 12, 0, &Segment, nullptr},   // 53
    {CONTROL_IMAGE, 301, 163, 8, 12, 0, &Segment, nullptr},   // 54
    {CONTROL_IMAGE, 229, 179, 8, 12, 0, &Segment, nullptr},   // 55
    {CONTROL_IMAGE, 237, 179, 8, 12, 0, &Segment, nullptr},   // 56
    {CONTROL_IMAGE, 245, 179, 8, 12, 0, &Segment, nullptr},   // 57
    {CONTROL_IMAGE, 253, 179, 8, 12, 0, &Segment, nullptr},   // 58
    {CONTROL_IMAGE, 261, 179, 8, 12, 0, &Segment, nullptr},   // 59
    {CONTROL_IMAGE, 269, 179, 8, 12, 0, &Segment, nullptr},   // 60
    {CONTROL_IMAGE, 277, 179, 8, 12, 0, &Segment, nullptr},   // 61
    {CONTROL_IMAGE, 285, 179, 8, 12, 0, &Segment, nullptr},   // 62
    {CONTROL_IMAGE, 293, 179, 8, 12, 0, &Segment, nullptr},   // 63
    {CONTROL_IMAGE, 301, 179, 8, 12, 0, &Segment, nullptr},   // 64
    {CONTROL_IMAGE, 195, 130, 0, 0, 1, &ElementIcon[0], nullptr},   // 65
    {CONTROL_IMAGE, 195, 147, 0, 0, 1, &ElementIcon[1], nullptr},   // 66
    {CONTROL_IMAGE, 195, 163, 0, 0, 1, &ElementIcon[2], nullptr},   // 67
    {CONTROL_IMAGE, 195, 179, 0, 0, 1, &ElementIcon[3], nullptr},   // 68
    {CONTROL_IMAGE, 16, 29, 0, 0, 1, &PortraitFrame, nullptr},   // 69
    {CONTROL_IMAGE, 12, 27, 0, 0, 1, &CharacterPagePlateGrey, nullptr},   // 70
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &CharacterPageBackground, nullptr},   // 71
    {CONTROL_AREA, 315, 0, 20, 130, 1, nullptr, raiseOnClick},   // 72
};

namespace {

// The format must take exactly one int; text longer than 31 characters is cut off.
void setNumber(int index, const char* format, int value)
{
    char text[32];
    snprintf(text, sizeof text, format, value);
    setCurrentControlText(index, text);
}

// The kind is tested before the cast because the type behind data depends on it; a missing control
// or one without data is passed over, so callers can hand in the lookup result unchecked.
void setGraphic(ControlInstance* c, int graphic)
{
    if (c != nullptr && c->kind == CONTROL_IMAGE && c->data != nullptr)
        ((ImageControlData*)c->data)->graphic = graphic;
}

void setActive(int index, int active)
{
    if (ControlInstance* c = currentWindowControl(index))
        c->active = active ? 1 : 0;
}

// Draws one bar as a run of segments with its own shapes for the two ends. For row 1 and value 35,
// base is 244428, first is 35 and n is 3: control 35 gets 244431, 36 gets 244428 and 37 gets
// 244429.
void showElementRow(int row, int value)
{
    int base = ELEMENT_ICON_BASE + 1 + row * ELEMENT_ROW_STEP;
    int first = STATUS_ELEMENT_FIRST + row * STATUS_ELEMENT_SEGMENTS;
    // The whole row is cleared first; otherwise a value that has dropped would leave its old
    // segments showing.
    for (int i = 0; i < STATUS_ELEMENT_SEGMENTS; ++i)
        setActive(first + i, 0);
    int n = elementSegmentCount(value);
    // A single segment is both ends at once and has a shape of its own, which the loop below could
    // not choose.
    if (n == 1) {
        setGraphic(currentWindowControl(first), base + 2);
        setActive(first, 1);
        return;
    }
    for (int i = 0; i < n; ++i) {
        int graphic = i == 0 ? base + 3 : i == n - 1 ? base + 1 : base;
        setGraphic(currentWindowControl(first + i), graphic);
        setActive(first + i, 1);
    }
}

// Returns 1 while the mouse is over the button and 0 otherwise, whether or not a press was sent.
// The graphic after the given one is the hover form, and the plain one has to be put back when the
// mouse leaves.
int rowButton(int controlIndex, unsigned bits, int graphic, const char* hint, int sendWhileRow)
{
    ControlInstance* c = currentWindowControl(controlIndex);
    if (!(bits & CONTROL_OVER)) {
        setGraphic(c, graphic);
        return 0;
    }
    setGraphic(c, graphic + 1);
    setHintText(hint, CP_BIG5);
    // sendPOS is given no row, so this test is what stops a press on the button of the row already
    // held. battleRow is left alone here, so the marker stays put until the record changes.
    if ((bits & CONTROL_LEFT_PRESS) && PlayerRecord.battleRow == sendWhileRow) {
        sendPOS(Connection.socket);
        playSe(CLICK_SOUND, SCREEN_CENTRE_X);
    }
    return 1;
}

} // namespace

// The division drops the remainder: 9 gives 0, 37 gives 3, 99 gives 9 and 150 is held at 10.
int elementSegmentCount(int value)
{
    if (value < 0)
        return 0;
    // A value above 100 would run into the next row's controls.
    int n = value / 10;
    return n > STATUS_ELEMENT_SEGMENTS ? STATUS_ELEMENT_SEGMENTS : n;
}

// The graphics of the levels follow one another from INJURY_ICON_BASE, so level 2 shows 243222.
int injuryIconGraphic(int injury)
{
    return INJURY_ICON_BASE + getInjuryLevel(injury);
}

const char* raceNameText(int race)
{
    // A race outside 0..9 from the server shows no race.
    return playerKindName(race);
}

// Returns the name held in the table, not a copy, so it is meant for immediate use.
const char* familyTitleNameText(int index)
{
    // The index comes from the server: a row outside the table shows nothing.
    if (index < 0 || index >= MAX_GUILD_TITLES)
        return "";
    return GuildTitle[index].name;
}

// currentTitle is used as a row here, so both ends are tested before the table is read; a bad row
// gives an empty text, which also clears an earlier title on the page.
const char* titleNameText(int row)
{
    if (row < 0 || row >= MAX_TITLES)
        return "";
    return TitleRecord[row].name;
}

// Rewrites the page in full without comparing old and new values, so it can be repeated at will.
// Values that may be absent are written as empty text or made inactive instead of being skipped,
// because a skipped control would keep its previous content.
void refreshCharacterStatus(void)
{
    const PlayerRecordData& p = PlayerRecord;
    showCharacterPageNameAndLevel(C_NAME, C_LEVEL);
    setNumber(C_COUNT, "x%d", p.bonusCount);
    // The count and its icon are switched together; at 0 or below both disappear.
    setActive(C_COUNT, p.bonusCount > 0);
    setActive(C_COUNT_ICON, p.bonusCount > 0);
    setCurrentControlText(C_JOB, jobName);
    // An ownTitleIndex of -1 means no family, and then both family lines are emptied even if
    // GuildInfo still holds a name.
    bool family = GuildInfo.ownTitleIndex != -1;
    setCurrentControlText(C_FAMILY, family ? GuildInfo.familyName : "");
    setCurrentControlText(C_FAMILY_TITLE, family ? familyTitleNameText(GuildInfo.ownTitleIndex) : "");
    setCurrentControlText(C_TITLE, titleNameText(p.currentTitle));
    setCurrentControlText(C_FREE_TITLE, p.titleText);
    setCurrentControlText(C_RACE, raceNameText(p.kind));
    setNumber(C_EXPERIENCE, "%9d", p.experience);
    // -1 marks that there is no next value. The replacement is nine characters wide like "%9d", so
    // the dash stands in the last digit's column.
    if (p.nextExperience == -1)
        setCurrentControlText(C_NEXT_EXPERIENCE, "        -");
    else
        setNumber(C_NEXT_EXPERIENCE, "%9d", p.nextExperience);
    char text[32];
    snprintf(text, sizeof text, "%4d/%4d", p.lp, p.lpMax);
    setCurrentControlText(C_LP, text);
    snprintf(text, sizeof text, "%4d/%4d", p.fp, p.fpMax);
    setCurrentControlText(C_FP, text);
    setNumber(C_DP, "%9d", p.shownValue);
    setGraphic(currentWindowControl(C_PORTRAIT), p.faceGraphic);
    setGraphic(currentWindowControl(STATUS_INJURY_ICON), injuryIconGraphic(p.injury));
    // battleRow 1 is the front row; other values put the marker at the back.
    if (ControlInstance* marker = currentWindowControl(STATUS_ROW_MARKER))
        marker->x = p.battleRow == 1 ? MARKER_FRONT_X : MARKER_BACK_X;
    for (int row = 0; row < 4; ++row)
        showElementRow(row, p.elements[row]);
}

// Repeats the full refresh on each call and reports 1 regardless of what changed.
int updateCharacterStatus(int arg)
{
    (void)arg;
    refreshCharacterStatus();
    return 1;
}

// Returns what the chosen handler returns, and 0 for an index it does not know. A new clickable
// control needs both this handler in the table and a case here.
int handleCharacterStatusButton(int controlIndex, unsigned bits)
{
    switch (controlIndex) {
    case STATUS_TAB_PROFILE:
        return handleProfileTab(controlIndex, bits);
    case STATUS_TAB_DETAIL:
        return handleDetailTab(controlIndex, bits);
    case STATUS_TAB_TITLES:
        return handleTitlesTab(controlIndex, bits);
    case STATUS_FRONT_ROW_BUTTON:
        // The last argument is the row the player must be leaving: the front button sends while
        // battleRow is 0, the back button while it is 1.
        return rowButton(controlIndex, bits, FRONT_BUTTON, BIG5("把戰鬥時的位置變更為前排。 "), 0);
    case STATUS_BACK_ROW_BUTTON:
        return rowButton(controlIndex, bits, BACK_BUTTON, BIG5("把戰鬥時的位置變更為後排。 "), 1);
    default:
        return 0;
    }
}
