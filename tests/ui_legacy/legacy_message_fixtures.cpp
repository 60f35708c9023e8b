/*
 * Puts the state of the older message and shop windows straight into their globals, so a test can
 * start from a known window without a server. The sequence and object stored on opening are the
 * ones the expected reply line is built from, so the two belong together. The give text instead
 * goes through the shop text reader.
 */
#include "legacy_message_fixtures.h"

#include "payload_builder.h"
#include "sent_lines.h"

#include "field/own_walk.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "ui_legacy/legacy_message_buttons.h"
#include "ui_legacy/legacy_message_windows.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/shop_openers.h"
#include "ui_npc/shop_state.h"

#include <cstdio>
#include <cstring>

namespace {

const int FrameX = 100, FrameY = 80, TextX = 44, TextY = 40;

} // namespace

void openLegacyTestWindow(int type, int buttons)
{
    ServerWindowState.type = type;
    ServerWindowState.buttons = buttons;
    ServerWindowState.sequence = LEGACY_TEST_SEQUENCE;
    ServerWindowState.object = LEGACY_TEST_OBJECT;
}

// Reads the player's cell at the time of the call, so build the expected line while the player
// stands where the reply was sent from.
std::string legacyReplyLine(int buttons, const std::string& text)
{
    return sentLine("WN", {WalkState.playerX, WalkState.playerY, LEGACY_TEST_SEQUENCE, LEGACY_TEST_OBJECT, buttons}) +
           formatStringArg(text.c_str());
}

// Clearing first keeps old lines from showing below a shorter list. Lines beyond the store's size
// are dropped and long ones are cut.
void fillLegacyStore(const std::vector<std::string>& lines)
{
    clearServerTextStore();
    for (size_t i = 0; i < lines.size() && i < SERVER_TEXT_LINES; ++i)
        snprintf(ServerTextStore[i], SERVER_TEXT_LINE_SIZE, "%s", lines[i].c_str());
}

// Buttons are 60 pixels apart: button 2 stands at 100 + 44 + 120 = 264.
int legacyButtonX(int i)
{
    return FrameX + 44 + 60 * i;
}

int legacyButtonY(void)
{
    return FrameY + 200;
}

// Both frames get the same rectangle, so one call serves the message box and the select list. The
// buttons keep their fixed places whatever x and y are; they match the box when it stands at 100,
// 80.
void placeLegacyMessageBox(int x, int y, int lineCount, int firstRow, int rowChars)
{
    for (LegacyFrame* f : {&LegacyMessageBoxFrame, &LegacySelectListFrame}) {
        f->x = x;
        f->y = y;
        f->w = 384;
        f->h = 240;
    }
    LegacyMessageBoxState = LegacyMessageBoxStateData{lineCount, TextX, TextY, firstRow, rowChars, nullptr};
    initTextInputBox(&LegacyMessageInputBox, x + 44, y + 170, 2, 0, 0, "", 1, 60, 0, 0);
    for (int i = 0; i < LEGACY_MESSAGE_BUTTONS; ++i)
        placeLegacyMessageButton(i, legacyButtonX(i), legacyButtonY());
}

void putLegacyOffer(int index, const char* name, int icon, int price, int count)
{
    LegacyExchangeRecordData& r = LegacyExchangeRecord[index];
    memset(&r, 0, sizeof r);
    r.used = 1;
    snprintf(r.name, sizeof r.name, "%s", name);
    snprintf(r.description[0][0], sizeof r.description[0][0], "%s first page", name);
    snprintf(r.description[1][0], sizeof r.description[1][0], "%s second page", name);
    r.icon = icon;
    r.price = price;
    r.count = count;
}

void setLegacyWanted(const char* name)
{
    ShopState.wantedId = LEGACY_TEST_WANTED;
    snprintf(ShopState.wantedName, sizeof ShopState.wantedName, "%s", name);
}

void putLegacyStack(int slot, int count, int id)
{
    ItemRecordData& item = ItemRecord[slot];
    memset(&item, 0, sizeof item);
    item.used = 1;
    snprintf(item.name, sizeof item.name, "Shell");
    item.graphic = 27001;
    item.count = count;
    item.value3 = id;
    item.kind = 30;
    item.pageCount = 1;
}

// The fields are read by position, so their order here must stay as it is, with the four messages
// between the variant and the unit value.
void readLegacyGiveText(int variant, int unitValue, int ownCount, int limitA, int limitB)
{
    Payload p;
    p.dec(14000).text("Postman").dec(variant);
    for (const char* m : {"Give", "None left", "Full", "Poor"})
        p.text(m);
    p.dec(unitValue).dec(LEGACY_TEST_WANTED).text("Letter").text("What is asked for").dec(ownCount).dec(27005);
    p.dec(limitA).dec(limitB);
    readShopText(SHOP_GIVE, std::string(p).c_str());
}
