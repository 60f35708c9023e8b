// Receive handlers for the social group: the skill and item-use target
// lists (GFL, GPD, GFLI, GPDI), which hand their text to the lists'
// parsers, the monster album's bit list and records (AL, ALI), the family's
// data and end (GI, GT, GD), the server windows (WN, PRW), which go to the
// window dispatchers, the trade between two players (TRPL to TROC), and the
// catalog's category lists, their versions and the profile card (PRL, PRA,
// PRV, PRD). Mail, the address book, the roster and mini mail are in
// recv_mail.cpp and recv_address_roster.cpp.
#include "base/dbcs_text.h"
#include "field/field_characters.h"
#include "field/gate_return_pending.h"
#include "handlers/handler_payload.h"
#include "model/album_records.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/message_dispatch.h"
#include "net/payload_fields.h"
#include "ui/skill_targets.h"
#include "ui/target_lists.h"
#include "ui/window_manager.h"
#include "ui_npc/guild_data.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/player_profile_window.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"
#include "ui_npc/trade_data.h"
#include "ui_npc/catalog_lists.h"

#include <cstring>

void recvGFLI(int connection, const char* text)
{
    (void)connection;
    if (fieldSuspended)
        return;
    parseTargetCharacterList(text);
}

void recvGPDI(int connection, const char* text)
{
    (void)connection;
    if (fieldSuspended)
        return;
    parseTargetDetailList(text);
}

void recvGFL(int connection, const char* text)
{
    (void)connection;
    if (fieldSuspended)
        return;
    parseSkillTargetList(text);
}

void recvGPD(int connection, const char* text)
{
    (void)connection;
    if (fieldSuspended)
        return;
    parseSkillTargetDetail(text);
}

// The album's messages arrive in any state.
void recvAL(int connection, int stamp, const char* bits)
{
    (void)connection;
    applyAlbumBitList(stamp, bits);
}

void recvALI(int connection, int id, int graphic, int badge1, int badge2, int race, int rating1, int rating2,
             int rating3, int rating4, int rating5, int element1, int element2, int element3, int element4,
             int headValue, const char* description, const char* name)
{
    (void)connection;
    const int numbers[10] = {rating1, rating2, rating3, rating4, rating5,
                             element1, element2, element3, element4, headValue};
    storeAlbumRecord(id, graphic, badge1, badge2, race, numbers, description, name);
}

// ------------------------------------------------------------ family

namespace {

enum { FAMILY_TEXT_LIMIT = 40 };

// 1 when field n (from 1) is present in the payload.
int hasField(const char* data, int n)
{
    return n == 1 || isFieldFollowed(data, '|', n - 1);
}

void storeFamilyText(char* field, const char* data, int n)
{
    char text[PAYLOAD_TEXT_SIZE + 1];
    // A longer text leaves the old one.
    storeNameOrKeep(field, FAMILY_TEXT_LIMIT, readTextField(data, n, PAYLOAD_TEXT_SIZE, text));
}

} // namespace

void recvGI(int connection, const char* data)
{
    (void)connection;
    if (receiveSuspended)
        return;
    MaskedPayload m;
    beginMaskedPayload(&m, data);
    if (int n = maskedField(&m, 1))
        GuildInfo.familyId = getIntegerToken(data, '|', n);
    if (int n = maskedField(&m, 2))
        storeFamilyText(GuildInfo.familyName, data, n);
    if (int n = maskedField(&m, 3))
        storeFamilyText(GuildInfo.hallName, data, n);
    if (int n = maskedField(&m, 4))
        GuildInfo.ownTitleIndex = getIntegerToken(data, '|', n);
    maskedField(&m, 5);   // read and not kept
    maskedField(&m, 6);
    if (int n = maskedField(&m, 7))
        GuildInfo.value7 = getIntegerToken(data, '|', n);
    if (int n = maskedField(&m, 8))
        GuildInfo.value8 = getIntegerToken(data, '|', n);
    for (int i = 0; i < 3; ++i)
        if (int n = maskedField(&m, 9 + i))
            storeFamilyText(GuildInfo.texts[i], data, n);
    if (int n = maskedField(&m, 12))
        GuildInfo.value12 = getIntegerToken(data, '|', n);
}

void recvGT(int connection, const char* data)
{
    (void)connection;
    if (receiveSuspended)
        return;
    int count = getIntegerToken(data, '|', 1);
    // The groups end where the payload ends, whatever the count says.
    for (int g = 0; g < count && hasField(data, 4 + 3 * g); ++g) {
        int first = 2 + 3 * g;
        int title = getIntegerToken(data, '|', first);
        if (title < 0 || title >= MAX_GUILD_TITLES)
            continue;
        GuildTitleData& row = GuildTitle[title];
        int bits = getIntegerToken(data, '|', first + 1);
        if (bits == -1) {
            row.permissions = 0;
            row.name[0] = '\0';
            continue;
        }
        char name[PAYLOAD_TEXT_SIZE + 1];
        readTextField(data, first + 2, PAYLOAD_TEXT_SIZE, name);
        if ((int)strlen(name) > FAMILY_TEXT_LIMIT)
            continue;
        row.permissions = bits;
        strcpy(row.name, name);
    }
}

// Only the own family's end empties the family data.
void recvGD(int connection, int familyId)
{
    (void)connection;
    if (familyId != GuildInfo.familyId)
        return;
    resetGuildData();
    clearGuildMailSlot();
    writeGuildMailFile();
}

namespace {

// Server windows wait while the account leaves, while the player watches a
// battle, while the field has given way to a battle and while the return to
// the login gate runs.
int serverWindowsSuspended(void)
{
    return receiveSuspended || watchingBattle || fieldSuspended || GateReturnPending;
}

} // namespace

void recvWN(int connection, int type, int buttons, int sequence, int object, const char* text)
{
    (void)connection;
    if (serverWindowsSuspended())
        return;
    if (buttons == SERVER_BUTTONS_CLOSE) {
        // Only the window the server names closes; no reply goes back.
        if (ServerWindowState.type != -1 && type == ServerWindowState.type && object == ServerWindowState.object) {
            closeWindowsByGroup(WINDOW_GROUP_PLAYER | WINDOW_GROUP_SERVER);
            resetServerWindowType();
        }
        return;
    }
    openServerWindow(type, buttons, sequence, object, text);
    faceCharacterToPlayer(getCharacterAction(object));
}

void recvPRW(int connection, int typeChar, int buttons, int sequence, int object, const char* text)
{
    (void)connection;
    if (serverWindowsSuspended())
        return;
    openCatalogServerWindow(typeChar, buttons, sequence, object, text);
}

// ------------------------------------------------------------ catalog lists

// The category lists and their versions arrive in any state.
void recvPRL(int connection, const char* text)
{
    (void)connection;
    parseCatalogSaleList(text);
}

void recvPRA(int connection, const char* text)
{
    (void)connection;
    parseCatalogDescriptionList(text);
}

void recvPRV(int connection, const char* text)
{
    int ask = parseCatalogVersions(text);
    if (ask != 0)
        sendPRV(connection, ask);
}

// ------------------------------------------------------------ trade

namespace {

// Trade messages wait while the account leaves; most also while the field
// has given way to a battle. The return to the login gate holds only the
// server windows and chat, not trades.
int tradeHeld(void)
{
    return receiveSuspended;
}

int tradeFieldHeld(void)
{
    return tradeHeld() || fieldSuspended;
}

} // namespace

void recvTRPL(int connection, const char* text)
{
    (void)connection;
    if (tradeFieldHeld())
        return;
    openTradePartnerList(text);
}

void recvTRS(int connection, const char* name, int unused)
{
    (void)unused;
    if (tradeHeld())
        return;
    // A player watching a battle cannot trade: the server hears at once.
    if (watchingBattle) {
        sendTROC(connection, 0);
        return;
    }
    if (fieldSuspended)
        return;
    char field[TRADE_NAME_SIZE * 4 + 1];
    copyCutOnCharacter(field, (int)sizeof field, name != nullptr ? name : "");
    resetTrade(unescapeFieldText(field));
}

void recvTROP(int connection)
{
    (void)connection;
    if (tradeFieldHeld())
        return;
    TradeState.partnerState = 1;
}

void recvTRLG(int connection, int gold)
{
    (void)connection;
    if (tradeFieldHeld())
        return;
    TradeState.partnerGold = gold;
}

void recvTRLI(int connection, const char* text)
{
    (void)connection;
    if (tradeFieldHeld())
        return;
    parsePartnerItems(text);
}

void recvTRLP(int connection, int pet, const char* text)
{
    (void)connection;
    if (tradeFieldHeld())
        return;
    parsePartnerPet(pet, text);
}

void recvTRLPS(int connection, int pet, const char* text)
{
    (void)connection;
    if (tradeFieldHeld())
        return;
    parsePartnerPetSkills(pet, text);
}

void recvTRCL(int connection)
{
    (void)connection;
    if (tradeFieldHeld())
        return;
    TradeState.partnerState = 0;
    clearTradeSide(TRADE_PARTNER);
    if (TradeState.ownState == 2)
        TradeState.ownState = 1;
}

void recvTROC(int connection, int result)
{
    (void)connection;
    if (tradeFieldHeld())
        return;
    if (result == 0 || result == 2)
        closeTradeWindowByServer();
    else if (result == 1)
        TradeState.partnerState = 2;
}

// ------------------------------------------------------------ profile card

namespace {

enum { PROFILE_CARD_FIELD_BYTES = 1023 };   // an escaped text before its unescape

// A text of the profile card: unescaped, at most 255 bytes.
void storeProfileText(char* out, const char* text)
{
    static char field[PROFILE_CARD_FIELD_BYTES + 1];
    copyCutOnCharacter(field, (int)sizeof field, text != nullptr ? text : "");
    copyCutOnCharacter(out, PLAYER_SHEET_TEXT_SIZE, unescapeFieldText(field));
}

} // namespace

// Another player's profile card arrives in any state and opens its view.
void recvPRD(int connection, const char* name, int number, const char* text59, const char* text39,
             const char* text79, int look, int saleKey, const char* saleText, int buyKey, const char* buyText,
             int describeKey, const char* describeText, const char* freeText)
{
    (void)connection;
    ProfileViewData& v = ProfileView;
    storeProfileText(v.name, name);
    v.number = number;
    storeProfileText(v.text59, text59);
    storeProfileText(v.text39, text39);
    storeProfileText(v.text79, text79);
    v.look = look;
    v.saleKey = saleKey;
    storeProfileText(v.saleText, saleText);
    v.buyKey = buyKey;
    storeProfileText(v.buyText, buyText);
    v.describeKey = describeKey;
    storeProfileText(v.describeText, describeText);
    storeProfileText(v.freeText, freeText);
    v.salePicture = catalogPictureOf(saleKey, 0);
    v.buyPicture = catalogPictureOf(buyKey, 0);
    v.describePicture = catalogPictureOf(describeKey, 1);
    openPlayerProfileWindow();
}
