// A category's search results: up to 20 players with their texts, a keyword
// box, the search and page buttons; a result asks the server for that
// player's data sheet.
#include "ui_npc/catalog_windows.h"

#include "base/dbcs_text.h"
#include "input/text_input.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/chat_line.h"
#include "ui/hint_line.h"
#include "ui/text_field_place.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"

#include <cstdio>
#include <cstring>

// The keyword and requestedKey outlive a reply: openCatalogSearchWindow replaces only the list,
// the key and the results. The requested key starts at -1, which no result can carry because
// parsing stops at a player key of -1.
CatalogSearchData CatalogSearch = {0, 0, {}, "", -1};

TextInputBox CatalogKeywordBox;

namespace {

enum {
    WIDTH = 305,
    HEIGHT = 398,
    C_HEADING = 0,
    C_HEADING_IMAGE,
    // Rows take three blocks of 20 places: graphics from 2, second texts from 22 and first texts
    // from 42, which puts the prompt at 62. Row r has the same offset in each block, and resultRow
    // gets r back by subtracting C_ROW.
    C_ROW,
    C_SECOND_TEXT = C_ROW + CATALOG_RESULTS,
    C_FIRST_TEXT = C_SECOND_TEXT + CATALOG_RESULTS,
    C_PROMPT = C_FIRST_TEXT + CATALOG_RESULTS,
    C_KEYWORD_FIELD,
    C_KEYWORD_AREA,
    C_SEARCH,
    C_PREVIOUS,
    C_NEXT,
    C_BACKGROUND,
    C_KEYWORD_LINE,
    // An unused place that keeps the control count of the window table.
    C_SPARE,
    SPARE_COUNT = 1,
    CONTROL_COUNT = C_SPARE + SPARE_COUNT,
    ROW_NORMAL = 246060,
    ROW_HOVERED = 246059,
    ROW_SHOWN = 246058,
    HEADING_SALE = 246045,
    HEADING_DESCRIPTION = 246046,
    SEARCH = 246048,
    SEARCH_HOVERED = 246047,
    PAGE_UP = 243030,
    PAGE_DOWN = 243033,
    KEYWORD_X = 20,
    KEYWORD_Y = 370,
    KEYWORD_LINE = 243225,
    KEYWORD_LINE_WIDTH = 172,
    KEYWORD_LINE_HEIGHT = 16,
    KEYWORD_COLOUR = 6,
    FONT = 12,
    CLICK_SOUND = 51,
    SOUND_X = 320,
    TEXT_BYTES = 16384,
    // A result text is read into this larger buffer while still escaped, and is cut to
    // CATALOG_RESULT_TEXT_SIZE only once it is unescaped.
    RAW_TEXT_BYTES = 2 * CATALOG_RESULT_TEXT_SIZE,
};

int resultRow(int controlIndex, unsigned bits);
int keywordArea(int controlIndex, unsigned bits);
int searchButton(int controlIndex, unsigned bits);
int pageButton(int controlIndex, unsigned bits);

const TextControlDef HeadingText = {0, FONT, "", 0};
const TextControlDef RowText = {0, FONT, "", 0};
const TextControlDef PromptText = {KEYWORD_COLOUR, FONT, "", 0};
const ImageControlData HeadingImage = {0, 0, 0, 0, 0, -1};
const ImageControlData RowImage = {ROW_NORMAL, 0, 0, 0, 0, -1};
const ImageControlData SearchImage = {SEARCH, 0, 0, 0, 0, -1};
const ImageControlData PreviousImage = {PAGE_UP, 0, 0, 0, 0, -1};
const ImageControlData NextImage = {PAGE_DOWN, 0, 0, 0, 0, -1};
const ImageControlData KeywordLineImage = {KEYWORD_LINE, 0, 0, KEYWORD_LINE_WIDTH, KEYWORD_LINE_HEIGHT, -1};
const TextFieldControlData KeywordField = {nullptr};

struct Controls {
    ControlDef defs[CONTROL_COUNT];
};

// Builds the table at compile time. Row r lies at y 45 + 16 * r, so the last one, r = 19, starts
// at 349 and ends at 365, just above the buttons at 367. C_SPARE gets no entry and stays zero from
// c{}.
constexpr Controls makeControls()
{
    Controls c{};
    c.defs[C_HEADING] = {CONTROL_TEXT, 120, 30, 0, 0, 1, &HeadingText, nullptr};
    c.defs[C_HEADING_IMAGE] = {CONTROL_IMAGE, 15, 8, 0, 0, 1, &HeadingImage, nullptr};
    for (int r = 0; r < CATALOG_RESULTS; ++r) {
        c.defs[C_ROW + r] = {CONTROL_IMAGE, 15, 45 + 16 * r, 280, 16, 1, &RowImage, resultRow};
        c.defs[C_SECOND_TEXT + r] = {CONTROL_TEXT, 20, 47 + 16 * r, 0, 0, 1, &RowText, nullptr};
        c.defs[C_FIRST_TEXT + r] = {CONTROL_TEXT, 195, 47 + 16 * r, 0, 0, 1, &RowText, nullptr};
    }
    // Prompt, input field and click area share one position: updateKeyword makes either the prompt
    // or the field active, while the area stays to catch the click.
    c.defs[C_PROMPT] = {CONTROL_TEXT, KEYWORD_X, KEYWORD_Y, 0, 0, 1, &PromptText, nullptr};
    c.defs[C_KEYWORD_FIELD] = {CONTROL_TEXT_FIELD, KEYWORD_X, KEYWORD_Y, 0, 0, 1, &KeywordField, nullptr};
    c.defs[C_KEYWORD_AREA] = {CONTROL_AREA, KEYWORD_X, KEYWORD_Y, 168, 14, 1, nullptr, keywordArea};
    c.defs[C_SEARCH] = {CONTROL_IMAGE, 190, 367, 50, 18, 1, &SearchImage, searchButton};
    c.defs[C_PREVIOUS] = {CONTROL_IMAGE, 250, 367, 18, 18, 1, &PreviousImage, pageButton};
    c.defs[C_NEXT] = {CONTROL_IMAGE, 270, 367, 18, 18, 1, &NextImage, pageButton};
    c.defs[C_BACKGROUND] = {CONTROL_AREA, 0, 0, WIDTH, HEIGHT, 1, nullptr, raiseOnClick};
    // The input-line strip under the keyword, behind its text, shows the
    // player where to click and type and keeps the red keyword readable on
    // the half-transparent frame.
    c.defs[C_KEYWORD_LINE] = {CONTROL_IMAGE, KEYWORD_X - 2, KEYWORD_Y - 1, 0, 0, 1, &KeywordLineImage, nullptr};
    return c;
}

constexpr Controls SearchControls = makeControls();

const TextFieldDef KeywordBoxDef = {&CatalogKeywordBox, KEYWORD_X, KEYWORD_Y, CONTROL_TEXT_RUN, FONT, KEYWORD_COLOUR,
                                    "", 1, CATALOG_KEYWORD_BOX_BYTES, 0, 0};

// Prefers the current window when it is this one and looks it up otherwise. The result is null
// when the window is not open, so check it before use.
WindowInstance* searchWindow(void)
{
    if (CurrentWindow != nullptr && CurrentWindow->id == WINDOW_CATALOG_SEARCH_WINDOW)
        return CurrentWindow;
    return findOpenWindow(WINDOW_CATALOG_SEARCH_WINDOW);
}

ControlInstance* control(int index)
{
    return windowControl(searchWindow(), index);
}

const CatalogSearchResult* resultAt(int r)
{
    return r >= 0 && r < CATALOG_RESULTS && CatalogSearch.results[r].used ? &CatalogSearch.results[r] : nullptr;
}

// Runs on every update and rewrites the controls from CatalogSearch, so a new reply shows without
// reopening the window.
void fillRows(void)
{
    const CatalogEntry* e = catalogEntryAt(CatalogSearch.list, CatalogSearch.key);
    setControlText(control(C_HEADING), e != nullptr ? e->name : "", 0);
    int heading = CatalogSearch.list == 0 ? HEADING_SALE : CatalogSearch.list == 2 ? HEADING_DESCRIPTION : 0;
    setControlGraphic(control(C_HEADING_IMAGE), heading);
    for (int r = 0; r < CATALOG_RESULTS; ++r) {
        const CatalogSearchResult* result = resultAt(r);
        // Rows without a result are switched off together with their texts, so what a longer page
        // left in them needs no clearing.
        setControlActive(control(C_ROW + r), result != nullptr);
        setControlActive(control(C_SECOND_TEXT + r), result != nullptr);
        setControlActive(control(C_FIRST_TEXT + r), result != nullptr);
        if (result == nullptr)
            continue;
        setControlText(control(C_SECOND_TEXT + r), result->secondText, 0);
        setControlText(control(C_FIRST_TEXT + r), result->firstText, 0);
    }
}

void requestClose(void)
{
    WindowInstance* w = searchWindow();
    if (w != nullptr)
        w->flags |= WINDOW_CLOSE_REQUEST;
}

int resultRow(int controlIndex, unsigned bits)
{
    int r = controlIndex - C_ROW;
    const CatalogSearchResult* result = resultAt(r);
    // A row counts as shown only while the sheet window is open, so it goes back to normal once
    // the sheet closes, although requestedKey keeps its number. This state also wins over the
    // hover graphic.
    int shown = result != nullptr && findOpenWindow(WINDOW_PLAYER_SHEET_WINDOW) != nullptr &&
                CatalogSearch.requestedKey == result->playerKey;
    setControlGraphic(control(controlIndex), shown ? ROW_SHOWN : (bits & CONTROL_OVER) ? ROW_HOVERED : ROW_NORMAL);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("瀏覽此玩家的數據表。"));
    if ((bits & CONTROL_LEFT_PRESS) && result != nullptr) {
        replyServerWindowRow(SERVER_REPLY_YES, CatalogResultReply, {result->playerKey}, {result->firstText});
        CatalogSearch.requestedKey = result->playerKey;
        playSe(CLICK_SOUND, SOUND_X);
    }
    return 1;
}

int keywordArea(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("請輸入關鍵詞。"));
    WindowInstance* w = searchWindow();
    // Only the press that gives the box its focus goes on. A press while it is focused stops here,
    // or the stored keyword would be inserted again into the text being typed.
    if (!(bits & CONTROL_LEFT_PRESS) || w == nullptr || isInputFocused(&CatalogKeywordBox))
        return 1;
    // The box is initialised, then focused, then filled: insertTextInputString is given no box, so
    // the focus has to be set before it is called.
    placeTextField(&KeywordBoxDef, w->x, w->y, PLACE_FIELD_INIT);
    setTextInputFocus(&CatalogKeywordBox);
    // The stored keyword can be up to 255 bytes long but the box is defined for 26, so a shortened
    // copy goes in.
    char start[CATALOG_KEYWORD_BOX_BYTES + 1];
    copyCutOnCharacter(start, (int)sizeof start, CatalogSearch.keyword);
    insertTextInputString(start);
    ControlInstance* field = control(C_KEYWORD_FIELD);
    // The field's data starts with a null box, so it is tied to the keyword box here before it
    // becomes the focused field.
    if (field != nullptr && field->data != nullptr) {
        ((TextFieldControlData*)field->data)->box = &CatalogKeywordBox;
        FocusedTextField = (TextFieldControlData*)field->data;
    }
    playSe(CLICK_SOUND, SOUND_X);
    return 1;
}

// The search and page replies.
void sendSearch(int buttons)
{
    // Sends the stored keyword, which updateKeyword copies from the box while it is focused. No
    // page number goes along: the window keeps none, and the buttons value alone tells search,
    // next and previous apart.
    replyServerWindowRow(buttons, CatalogSearchReply, {CatalogSearch.list, CatalogSearch.key}, {CatalogSearch.keyword});
    playSe(CLICK_SOUND, SOUND_X);
}

int searchButton(int controlIndex, unsigned bits)
{
    setControlGraphic(control(controlIndex), (bits & CONTROL_OVER) ? SEARCH_HOVERED : SEARCH);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("使用關鍵詞檢索。"));
    if (bits & CONTROL_LEFT_PRESS)
        sendSearch(SERVER_REPLY_OK);
    return 1;
}

int pageButton(int controlIndex, unsigned bits)
{
    int next = controlIndex == C_NEXT;
    int normal = next ? PAGE_DOWN : PAGE_UP;
    // Held wins over hovered: the previous button, for example, goes from 243030 to 243031 while
    // held and to 243032 under the mouse.
    setControlGraphic(control(controlIndex),
                      (bits & CONTROL_LEFT_HELD) ? normal + 1 : (bits & CONTROL_OVER) ? normal + 2 : normal);
    if (!(bits & CONTROL_OVER))
        return 0;
    if (next)
        setHintText(CP949("다음의 페이지로. "), CP_949);
    else
        setHintText(CP949("전의 페이지로. "), CP_949);
    if (bits & CONTROL_LEFT_PRESS)
        sendSearch(next ? SERVER_REPLY_NEXT : SERVER_REPLY_PREVIOUS);
    return 1;
}

// Swaps the prompt and the field with the focus. While the box is focused its text is stored on
// each update, so the keyword survives when the focus leaves and the prompt then shows it.
void updateKeyword(void)
{
    int focused = isInputFocused(&CatalogKeywordBox);
    setControlActive(control(C_PROMPT), !focused);
    setControlActive(control(C_KEYWORD_FIELD), focused);
    if (focused) {
        copyCutOnCharacter(CatalogSearch.keyword, CATALOG_KEYWORD_SIZE, CatalogKeywordBox.text);
        if (WindowInstance* w = searchWindow())
            placeTextField(&KeywordBoxDef, w->x, w->y, PLACE_FIELD_MOVE);
    } else {
        setControlText(control(C_PROMPT), CatalogSearch.keyword, 0);
    }
}

int updateSearchWindow(int arg)
{
    (void)arg;
    fillRows();
    updateKeyword();
    if (hasWalkedAway(2, 2))
        requestClose();
    return 1;
}

int closeSearchWindow(void)
{
    // The focus goes to the chat line only if the keyword box holds it, so closing does not take
    // it away from another input.
    if (isInputFocused(&CatalogKeywordBox))
        focusChatLine();
    resetServerWindowType();
    requestWindowClose(WINDOW_PLAYER_SHEET_WINDOW);
    requestWindowClose(WINDOW_MINI_MAIL_WINDOW);
    return 1;
}

} // namespace

// The format follows the order of the lists in sendSearch: list, key, then keyword. A change here
// has to be matched there.
const WindowReplyRow CatalogSearchReply = {"%d|%d|%s", REPLY_ESCAPED, REPLY_CAP_256, REPLY_ESCAPED, REPLY_UNCAPPED};
const WindowReplyRow CatalogResultReply = {"%d|%s", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_UNCAPPED};

const WindowDef CatalogSearchWindowRow = {0, WINDOW_LAYER_WINDOW, 5, 20, WIDTH, HEIGHT, CONTROL_COUNT,
                                          SearchControls.defs, updateSearchWindow, drawWindowInFrame,
                                          closeSearchWindow};

void openCatalogSearchWindow(int buttons, const char* text)
{
    (void)buttons;
    // The text is copied because unescapeText changes its argument in place. A longer text is cut
    // at 16,383 bytes, and a null text is read as empty.
    static char copy[TEXT_BYTES];
    // Cleared first because the loop below may stop early: places after the last record must read
    // as free, not show the previous page.
    memset(CatalogSearch.results, 0, sizeof CatalogSearch.results);
    snprintf(copy, sizeof copy, "%s", text != nullptr ? text : "");
    // The outer escaping is undone before the split at "|" and each text's own escaping after it,
    // so a separator escaped inside a text does not shift the fields.
    unescapeText(copy);
    CatalogSearch.list = getIntegerToken(copy, '|', 1);
    CatalogSearch.key = getIntegerToken(copy, '|', 2);
    for (int r = 0; r < CATALOG_RESULTS; ++r) {
        // Each record takes four fields after the list and the key: record 0 has fields 3 to 6,
        // record 1 fields 7 to 10 and record 19 fields 79 to 82.
        int field = 3 + 4 * r;
        int playerKey = getIntegerToken(copy, '|', field);
        // A key of -1 (or a record the text does not hold) ends the list.
        if (playerKey == -1)
            break;
        CatalogSearchResult& result = CatalogSearch.results[r];
        char raw[RAW_TEXT_BYTES + 1];
        result.used = 1;
        result.playerKey = playerKey;
        result.secondValue = getIntegerToken(copy, '|', field + 1);
        getStringToken(copy, '|', field + 2, RAW_TEXT_BYTES, raw);
        copyCutOnCharacter(result.firstText, CATALOG_RESULT_TEXT_SIZE, unescapeFieldText(raw));
        getStringToken(copy, '|', field + 3, RAW_TEXT_BYTES, raw);
        copyCutOnCharacter(result.secondText, CATALOG_RESULT_TEXT_SIZE, unescapeFieldText(raw));
    }
}
