/*
 * Parses the server's data sheet text into PlayerSheet and shows that record in window 62.
 * openPlayerSheetWindow only fills the record; its caller opens the window afterwards, and each
 * update then copies the record into the controls or asks for the close once the player has walked
 * away. The mail button hands the sheet's key and name to the mini mail window through
 * MiniMailTarget. Closing the sheet frees the server window record and closes the mini mail as
 * well.
 */
#include "ui_npc/player_sheet_window.h"

#include "base/dbcs_text.h"
#include "gfx/text_wrap.h"
#include "model/game_model.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/character_pages.h"
#include "ui/hint_line.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/mini_mail_window.h"
#include "ui_npc/server_window.h"

#include <cstdio>
#include <cstring>

PlayerSheetData PlayerSheet;

namespace {

enum {
    SHEET_FIELD_BYTES = 1023,   // one escaped field read before its own unescape
    SHEET_TEXT_BYTES = 8191,    // the whole text kept for parsing
    WALK_AWAY_CELLS = 2,
    SOUND_X = 320,
    SOUND_OPEN = 51,
    SOUND_REFUSED = 55,
};

const TextControlDef NameText = {CHARACTER_PAGE_NAME_COLOUR, CHARACTER_PAGE_FONT, "", 0};
const TextControlDef Text = {0, CHARACTER_PAGE_FONT, "", 0};
const ImageControlData Portrait = {0, 0, 0, 0, 0, -1};
const ImageControlData Category = {CATALOG_PICTURE_NONE, 0, 0, 0, 0, -1};
const ImageControlData MailButton = {MINI_MAIL_BUTTON, 0, 0, 0, 0, -1};

int mailButton(int controlIndex, unsigned bits);
int sheetUpdate(int arg);
int sheetClose(void);

// Positions must agree with the PLAYER_SHEET_C constants, because the refresh addresses controls
// by number. Entries 0 to 16 must also stay in step with the profile view, which uses the same
// constants. The mail button comes before the plate and background it lies over.
const ControlDef SheetControls[PLAYER_SHEET_CONTROL_COUNT] = {
    {CONTROL_TEXT, 70, 10, 0, 0, 1, &NameText, nullptr},    // 0 name
    {CONTROL_TEXT, 272, 11, 0, 0, 1, &NameText, nullptr},   // 1 number
    {CONTROL_TEXT, 140, 59, 0, 0, 1, &Text, nullptr},       // 2
    {CONTROL_TEXT, 140, 39, 0, 0, 1, &Text, nullptr},       // 3
    {CONTROL_TEXT, 140, 79, 0, 0, 1, &Text, nullptr},       // 4
    {CONTROL_IMAGE, 15, 29, 0, 0, 1, &Portrait, nullptr},   // 5 portrait
    {CONTROL_IMAGE, 73, 102, 20, 20, 1, &Category, nullptr},   // 6 sale
    {CONTROL_TEXT, 97, 108, 0, 0, 1, &Text, nullptr},          // 7
    {CONTROL_IMAGE, 73, 124, 20, 20, 1, &Category, nullptr},   // 8 buy
    {CONTROL_TEXT, 97, 130, 0, 0, 1, &Text, nullptr},          // 9
    {CONTROL_IMAGE, 73, 146, 20, 20, 1, &Category, nullptr},   // 10 description
    {CONTROL_TEXT, 97, 152, 0, 0, 1, &Text, nullptr},          // 11
    {CONTROL_TEXT, 97, 170, 0, 0, 1, &Text, nullptr},          // 12-15 free text
    {CONTROL_TEXT, 97, 184, 0, 0, 1, &Text, nullptr},
    {CONTROL_TEXT, 97, 198, 0, 0, 1, &Text, nullptr},
    {CONTROL_TEXT, 97, 212, 0, 0, 1, &Text, nullptr},
    {CONTROL_IMAGE, 296, 8, 12, 12, 1, &CharacterPageCloseButton, handleCharacterPageClose},   // 16
    {CONTROL_IMAGE, 257, 32, 40, 30, 1, &MailButton, mailButton},                               // 17
    {CONTROL_IMAGE, 12, 27, 0, 0, 1, &CharacterPagePlateGrey, nullptr},                         // 18
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &CharacterPageBackground, nullptr},                          // 19
    {CONTROL_AREA, 0, 0, 317, 250, 1, nullptr, raiseOnClick},                                   // 20
    {CONTROL_AREA, 307, 0, 30, 130, 1, nullptr, raiseOnClick},                                  // 21
};

// Field n as an unescaped text of at most 255 bytes.
void readSheetText(const char* text, int n, char* out)
{
    // Shared by all calls, so each field must be copied out before the next one is read.
    static char field[SHEET_FIELD_BYTES + 1];
    // The field is split off before its own unescape, so a separator that the unescape produces
    // cannot cut the field in two.
    getStringToken(text, '|', n, SHEET_FIELD_BYTES, field);
    unescapeFieldText(field);
    // The cut respects double-byte characters, so a text that is too long does not end in half a
    // character.
    copyCutOnCharacter(out, PLAYER_SHEET_TEXT_SIZE, field);
}

void setText(int index, const char* text)
{
    setCurrentControlText(index, text);
}

void showNumber(int index, int value)
{
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    setText(index, text);
}

void showFreeText(const char* freeText)
{
    // Only the first four wrapped lines are shown; longer free text is left out. Missing lines are
    // written as empty, which clears what an earlier sheet left in the control.
    for (int line = 0; line < PLAYER_SHEET_FREE_LINES; ++line) {
        char text[PLAYER_SHEET_FREE_LINE_BYTES + 1];
        if (!getWrappedLine(text, sizeof text, freeText, line, PLAYER_SHEET_FREE_LINE_BYTES))
            text[0] = '\0';
        setText(PLAYER_SHEET_C_FREE_LINE + line, text);
    }
}

// Runs on each update, so a sheet that arrives while the window is open replaces the shown one
// without a reopening.
void refreshSheet(void)
{
    const PlayerSheetData& s = PlayerSheet;
    setText(PLAYER_SHEET_C_NAME, s.name);
    showNumber(PLAYER_SHEET_C_NUMBER, s.number);
    setText(PLAYER_SHEET_C_TEXT_59, s.text59);
    setText(PLAYER_SHEET_C_TEXT_39, s.text39);
    setText(PLAYER_SHEET_C_TEXT_79, s.text79);
    setCurrentControlGraphic(PLAYER_SHEET_C_PORTRAIT, s.look);
    const int pictures[3] = {s.salePicture, s.buyPicture, s.describePicture};
    const char* texts[3] = {s.saleText, s.buyText, s.describeText};
    for (int i = 0; i < 3; ++i) {
        // Category i uses picture control 6 + 2 * i and text control 7 + 2 * i, so the description
        // (i = 2) is 10 and 11.
        setCurrentControlGraphic(PLAYER_SHEET_C_CATEGORY + 2 * i, pictures[i]);
        setText(PLAYER_SHEET_C_CATEGORY_TEXT + 2 * i, texts[i]);
    }
    showFreeText(s.freeText);
}

int sheetUpdate(int arg)
{
    (void)arg;
    if (hasWalkedAway(WALK_AWAY_CELLS, WALK_AWAY_CELLS)) {
        // The close is only requested here; the server record is released later, in sheetClose.
        requestWindowClose(WINDOW_PLAYER_SHEET_WINDOW);
        return 1;
    }
    refreshSheet();
    return 1;
}

// The sheet ends its server conversation and takes the mini mail with it.
int sheetClose(void)
{
    // The recorded type is '(' (40). Left in place, it would make openServerWindow refuse other
    // types unless a forced close came with them.
    resetServerWindowType();
    requestWindowClose(WINDOW_MINI_MAIL_WINDOW);
    return 1;
}

int mailButton(int controlIndex, unsigned bits)
{
    // The plain picture has to be put back here, since the hovered one set below would otherwise
    // stay after the mouse leaves.
    if (!(bits & CONTROL_OVER)) {
        setCurrentControlGraphic(controlIndex, MINI_MAIL_BUTTON);
        return 0;
    }
    setCurrentControlGraphic(controlIndex, MINI_MAIL_BUTTON_HOVERED);
    showMiniMailCostHint();
    if (bits & CONTROL_LEFT_PRESS) {
        // Gold equal to the cost is enough: a cost of 100 with 100 gold opens the mail, 99 plays
        // the refusal sound. Nothing is deducted here.
        if (CatalogInfo.mailCost <= PlayerRecord.gold) {
            // The recipient is copied before the window opens, so the mail keeps its target even
            // if PlayerSheet is filled again.
            MiniMailTarget.key = PlayerSheet.key;
            copyCutOnCharacter(MiniMailTarget.name, (int)sizeof MiniMailTarget.name, PlayerSheet.name);
            MiniMailTarget.spare[0] = '\0';
            openWindow(WINDOW_MINI_MAIL_WINDOW);
            playSe(SOUND_OPEN, SOUND_X);
        } else {
            playSe(SOUND_REFUSED, SOUND_X);
        }
    }
    return 1;
}

} // namespace

const WindowDef PlayerSheetWindowRow = {
    0, WINDOW_LAYER_WINDOW, 5, 20, 317, 250, PLAYER_SHEET_CONTROL_COUNT, SheetControls, sheetUpdate,
    drawWindowDefault, sheetClose,
};

int catalogPictureOf(int key, int list)
{
    // The lookup answers -1 when no entry matches; that becomes the placeholder picture, so
    // callers can set the result as a graphic directly.
    int value = getCatalogEntryValue(key, list);
    return value == -1 ? CATALOG_PICTURE_NONE : value;
}

void showMiniMailCostHint(void)
{
    char hint[128];
    snprintf(hint, sizeof hint, BIG5("使用迷你郵件發信需要花費晶幣 %dG。"), CatalogInfo.mailCost);
    setHintText(hint);
}

void openPlayerSheetWindow(int buttons, const char* text)
{
    (void)buttons;
    static char whole[SHEET_TEXT_BYTES + 1];
    // Works on a copy because the unescape changes the text in place. A null text is read as an
    // empty one.
    copyCutOnCharacter(whole, (int)sizeof whole, text != nullptr ? text : "");
    // This removes the escaping of the whole message; readSheetText then removes that of each
    // single field, so texts are unescaped twice and numbers once.
    unescapeText(whole);
    PlayerSheetData& s = PlayerSheet;
    // Clears what the last sheet left, so no old text or picture remains.
    memset(&s, 0, sizeof s);
    s.key = getIntegerToken(whole, '|', 1);
    readSheetText(whole, 2, s.name);
    s.number = getIntegerToken(whole, '|', 3);
    // Fields count from 1 and are not in screen order: field 4 is shown at y 59, field 5 above it
    // at y 39 and field 6 at y 79.
    readSheetText(whole, 4, s.text59);
    readSheetText(whole, 5, s.text39);
    readSheetText(whole, 6, s.text79);
    s.look = getIntegerToken(whole, '|', 7);
    s.saleKey = getIntegerToken(whole, '|', 8);
    readSheetText(whole, 9, s.saleText);
    s.buyKey = getIntegerToken(whole, '|', 10);
    readSheetText(whole, 11, s.buyText);
    s.describeKey = getIntegerToken(whole, '|', 12);
    readSheetText(whole, 13, s.describeText);
    readSheetText(whole, 14, s.freeText);
    // Needs the keys read above. Sale and buy share catalog list 0, the description uses list 1.
    s.salePicture = catalogPictureOf(s.saleKey, 0);
    s.buyPicture = catalogPictureOf(s.buyKey, 0);
    s.describePicture = catalogPictureOf(s.describeKey, 1);
}
