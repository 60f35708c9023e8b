/*
 * Fills the character detail page from PlayerRecord and lets the player spend stat points. Each
 * update rewrites the numbers and decides which plus buttons are active. A click on one sends a
 * request to the server and changes no value here, so the page shows a new number only once the
 * record itself has changed. The tab buttons are passed on to the handlers of the other pages.
 */
#include "ui/detail_page.h"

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

enum {
    SCREEN_CENTRE_X = 320,
    PLUS_BUTTON = 243003,
    PLUS_BUTTON_HOVERED = 243005,
};

const TextControlDef Text = {0, CHARACTER_PAGE_FONT, "", 0};
const ImageControlData Plus = {PLUS_BUTTON, 0, 0, 0, 0, -1};
const ImageControlData Picture = {244404, 0, 0, 0, 0, -1};
const ImageControlData OwnTab = {243077, 0, 0, 0, 0, -1};
const ImageControlData ProfileTab = {246033, 0, 0, 0, 0, -1};
const ImageControlData StatusTab = {244405, 0, 0, 0, 0, -1};
const ImageControlData TitlesTab = {244408, 0, 0, 0, 0, -1};

#define DT(x, y) {CONTROL_TEXT, x, y, 0, 0, 1, &Text, nullptr}
// The five buttons differ only in their row, which matches the row of the base value they raise.
// They start at 0 here, and refreshCharacterDetail switches them on.
#define PLUS(y) {CONTROL_IMAGE, 94, y, 11, 11, 0, &Plus, handleCharacterDetailButton}

} // namespace

// A control's index is its place in this table. refreshCharacterDetail writes to 2 to 26 by plain
// number, so a control inserted before those shifts the numbers into the wrong fields unless the
// code there changes too.
const ControlDef DetailPageControls[DETAIL_PAGE_CONTROLS] = {
    {CONTROL_TEXT, 70, 10, 0, 0, 1, &CharacterPageNameText, nullptr},   // 0
    {CONTROL_TEXT, 272, 11, 0, 0, 1, &CharacterPageNameText, nullptr},   // 1
    DT(130, 31),   // 2 unspent points
    DT(124, 48), DT(124, 64), DT(124, 80), DT(124, 96), DT(124, 112),   // 3-7 base values
    DT(46, 159), DT(46, 175), DT(46, 191),   // 8-10 ATK DEF AGL
    DT(124, 159), DT(124, 175), DT(124, 191),   // 11-13 MND RCV CHM
    DT(197, 48), DT(197, 64), DT(197, 80),   // 14-16 POI SLP STN
    DT(269, 48), DT(269, 64), DT(269, 80),   // 17-19 ITX CNF AMN
    DT(197, 137), DT(197, 153),   // 20-21 CRI CTR
    DT(269, 137), DT(269, 153),   // 22-23 HIT AVD
    DT(197, 191),   // 24 STM
    DT(269, 191), DT(269, 207),   // 25-26 DEX INT
    PLUS(48), PLUS(64), PLUS(80), PLUS(96), PLUS(112),   // 27-31
    {CONTROL_IMAGE, 296, 8, 12, 12, 1, &CharacterPageCloseButton, handleCharacterPageClose},   // 32
    {CONTROL_IMAGE, 94, 230, 38, 25, 1, &ProfileTab, handleCharacterDetailButton},   // 33
    {CONTROL_IMAGE, 151, 230, 38, 25, 1, &StatusTab, handleCharacterDetailButton},   // 34
    {CONTROL_IMAGE, 204, 231, 38, 25, 1, &OwnTab, nullptr},   // 35
    {CONTROL_IMAGE, 258, 230, 38, 25, 1, &TitlesTab, handleCharacterDetailButton},   // 36
    {CONTROL_IMAGE, 15, 28, 0, 0, 1, &Picture, nullptr},   // 37
    {CONTROL_IMAGE, 12, 27, 0, 0, 1, &CharacterPagePlateWhite, nullptr},   // 38
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &CharacterPageBackground, nullptr},   // 39
    {CONTROL_AREA, 315, 0, 20, 130, 1, nullptr, raiseOnClick},   // 40
};

namespace {

ControlInstance* pageControl(int index)
{
    // Everything on the page goes through CurrentWindow, so these functions work only while that
    // is the detail page. A missing window or a bad index gives null, which the callers skip.
    if (CurrentWindow == nullptr || index < 0 || index >= CurrentWindow->controlCount)
        return nullptr;
    return &CurrentWindow->controls[index];
}

void setNumber(int index, const char* format, int value)
{
    char text[32];
    snprintf(text, sizeof text, format, value);
    if (ControlInstance* c = pageControl(index))
        setControlText(c, text, CP_BIG5);
}

int baseValue(int index)
{
    const PlayerRecordData& p = PlayerRecord;
    // This order is shared by the number fields, the plus buttons and the index sent to the
    // server, so the three must change together.
    const int values[DETAIL_BASE_VALUES] = {p.vitality, p.strength, p.toughness, p.agility, p.magic};
    return index >= 0 && index < DETAIL_BASE_VALUES ? values[index] : 0;
}

} // namespace

int canRaiseBaseValue(int index)
{
    if (index < 0 || index >= DETAIL_BASE_VALUES || unspentStatPoints <= 0)
        return 0;
    // A value may rise only while it is below half of all points, spent and unspent, rounded down.
    // With 20, 5, 5, 5, 5 and one unspent point the sum is 41 and the limit 20, so the first is
    // refused and the others allowed. The wide type keeps the sum from overflowing.
    long long sum = unspentStatPoints;
    for (int i = 0; i < DETAIL_BASE_VALUES; ++i)
        sum += baseValue(i);
    return baseValue(index) < sum / 2;
}

void refreshCharacterDetail(void)
{
    const PlayerRecordData& p = PlayerRecord;
    showCharacterPageNameAndLevel(0, 1);
    setNumber(2, "%5d", unspentStatPoints);
    for (int i = 0; i < DETAIL_BASE_VALUES; ++i)
        setNumber(3 + i, "%5d", baseValue(i));
    for (int i = 0; i < 6; ++i)   // ATK, DEF, AGL, MND, RCV, CHM
        setNumber(8 + i, "%5d", p.derivedB[i]);
    for (int i = 0; i < 6; ++i)   // POI, SLP, STN, ITX, CNF, AMN
        setNumber(14 + i, "+%4d", p.signedC[i]);
    for (int i = 0; i < 4; ++i)   // CRI, CTR, HIT, AVD
        setNumber(20 + i, "+%4d", p.signedD[i]);
    for (int i = 0; i < 3; ++i)   // STM, DEX, INT
        setNumber(24 + i, "%5d", p.derivedA[i]);
    // A plus button is active only while its value can be raised, so all of them go when the last
    // point is spent.
    for (int i = 0; i < DETAIL_BASE_VALUES; ++i)
        if (ControlInstance* c = pageControl(DETAIL_PLUS_FIRST + i))
            c->active = canRaiseBaseValue(i) ? 1 : 0;
}

int updateCharacterDetail(int arg)
{
    (void)arg;
    // Refreshing on every update means that code changing the record need not tell the page.
    refreshCharacterDetail();
    return 1;
}

int handleCharacterDetailButton(int controlIndex, unsigned bits)
{
    switch (controlIndex) {
    case DETAIL_TAB_PROFILE:
        return handleProfileTab(controlIndex, bits);
    case DETAIL_TAB_STATUS:
        return handleStatusTab(controlIndex, bits);
    case DETAIL_TAB_TITLES:
        return handleTitlesTab(controlIndex, bits);
    default:
        break;
    }
    // After the tabs only the plus buttons are left; any other index falls outside the range and
    // is ignored.
    int index = controlIndex - DETAIL_PLUS_FIRST;
    if (index < 0 || index >= DETAIL_BASE_VALUES)
        return 0;
    ControlInstance* c = pageControl(controlIndex);
    int hovered = (bits & CONTROL_OVER) != 0;
    if (c != nullptr && c->data != nullptr)
        ((ImageControlData*)c->data)->graphic = hovered ? PLUS_BUTTON_HOVERED : PLUS_BUTTON;
    if (!hovered)
        return 0;
    // The values may have changed since the frame's refresh: test again.
    if ((bits & CONTROL_LEFT_PRESS) && canRaiseBaseValue(index)) {
        // The index, 0 for vitality to 4 for magic, is all that is sent besides the socket.
        sendLVUP(Connection.socket, index);
        playSe(DETAIL_PLUS_SOUND, SCREEN_CENTRE_X);
    }
    return 1;
}
