/*
 * Decides whether a window message from the server may open, and which opener gets its text.
 * openServerWindow admits one conversation at a time: it handles forced closes and repeats of the
 * current type, then records the message and dispatches through TypeTable. openCatalogServerWindow
 * does the same for the three catalog characters without refusing when a type is already recorded.
 * Both write ServerWindowState, whose type stays non-negative until it is reset, and both reach
 * the windows through the ServerWindowOpeners table.
 */
#include "ui_npc/server_window_open.h"

#include "field/own_walk.h"
#include "ui/item_window.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"
#include "ui_npc/choice_box.h"
#include "ui_npc/feed_box_window.h"
#include "ui_npc/family_pet_window.h"
#include "ui_npc/heal_list.h"
#include "ui_npc/message_window.h"
#include "ui_npc/server_window.h"
#include "ui_npc/shop_openers.h"
#include "ui_npc/skill_master_pages.h"
#include "ui_npc/appearance_window.h"
#include "ui_npc/bank_text.h"
#include "ui_npc/bank_window.h"
#include "ui_npc/number_box.h"
#include "ui_npc/message_board.h"
#include "ui_npc/player_sheet_window.h"
#include "ui_npc/catalog_windows.h"

#include <cstdint>

namespace {

// What a type opens. A type the table does not name is only recorded: it
// blocks later windows until the server closes it.
enum Opener : uint8_t {
    OPEN_MESSAGE,
    OPEN_HEAL_LIST,
    OPEN_BUY_SELL,
    OPEN_SKILL_MASTER_CHOICE,
    OPEN_TRADE_CHOICE,
    OPEN_ITEM_EXCHANGE,
    OPEN_ITEM_CHOICE,
    OPEN_MESSAGE_BOARD,
    OPEN_BANK,
    OPEN_FEED_BOX,
    OPEN_FAMILY_PET,
    OPEN_SHOP_BUY,
    OPEN_SHOP_SELL,
    OPEN_SHOP_TRADE_IN,
    OPEN_SHOP_GIVE,
    OPEN_SHOP_APPRAISE,
    OPEN_SHOP_REPAIR,
    OPEN_SKILL_OFFER,
    OPEN_SKILL_FORGET,
    OPEN_PET_SKILL_OFFER,
    OPEN_PET_SKILL_OFFER_RACE,
    OPEN_PET_CHOICE,
    OPEN_PET_CHOICE_RACE,
    OPEN_PET_SLOT,
    OPEN_APPEARANCE,
    OPEN_NUMBER_BOX,
};

// Only the message window and the heal list use the rectangle; the other openers ignore it, hence
// their zeros.
struct TypeRow {
    int type;
    Opener opener;
    int16_t x, y, width, height;   // the message window's place and size
};

// Each type appears once, as typeRow returns the first match. Several types may share an opener,
// such as 26 and 44 for the pet slot. Both message sizes have the same centre: 96 + 448 / 2 and 32
// + 576 / 2 are 320, 108 + 240 / 2 and 12 + 432 / 2 are 228.
const TypeRow TypeTable[] = {
    {0, OPEN_MESSAGE, 96, 108, 448, 240},
    {1, OPEN_MESSAGE, 96, 108, 448, 240},
    {2, OPEN_MESSAGE, 96, 108, 448, 240},
    {35, OPEN_MESSAGE, 96, 108, 448, 240},
    {10, OPEN_MESSAGE, 32, 12, 576, 432},
    {11, OPEN_MESSAGE, 32, 12, 576, 432},
    {19, OPEN_HEAL_LIST, 96, 108, 448, 240},
    {5, OPEN_BUY_SELL, 0, 0, 0, 0},
    {16, OPEN_SKILL_MASTER_CHOICE, 0, 0, 0, 0},
    {27, OPEN_TRADE_CHOICE, 0, 0, 0, 0},
    {30, OPEN_ITEM_EXCHANGE, 0, 0, 0, 0},
    {SERVER_TYPE_ITEM_CHOICE, OPEN_ITEM_CHOICE, 0, 0, 0, 0},
    {SERVER_TYPE_MESSAGE_BOARD, OPEN_MESSAGE_BOARD, 0, 0, 0, 0},
    {SERVER_TYPE_BANK, OPEN_BANK, 0, 0, 0, 0},
    {SERVER_TYPE_BANK_STORE, OPEN_BANK, 0, 0, 0, 0},
    {SERVER_TYPE_FEED_BOX, OPEN_FEED_BOX, 0, 0, 0, 0},
    {SERVER_TYPE_FAMILY_PET, OPEN_FAMILY_PET, 0, 0, 0, 0},
    {6, OPEN_SHOP_BUY, 0, 0, 0, 0},
    {7, OPEN_SHOP_SELL, 0, 0, 0, 0},
    {28, OPEN_SHOP_TRADE_IN, 0, 0, 0, 0},
    {31, OPEN_SHOP_GIVE, 0, 0, 0, 0},
    {20, OPEN_SHOP_APPRAISE, 0, 0, 0, 0},
    {22, OPEN_SHOP_REPAIR, 0, 0, 0, 0},
    {17, OPEN_SKILL_OFFER, 0, 0, 0, 0},
    {18, OPEN_SKILL_FORGET, 0, 0, 0, 0},
    {24, OPEN_PET_SKILL_OFFER, 0, 0, 0, 0},
    {42, OPEN_PET_SKILL_OFFER_RACE, 0, 0, 0, 0},
    {25, OPEN_PET_CHOICE, 0, 0, 0, 0},
    {43, OPEN_PET_CHOICE_RACE, 0, 0, 0, 0},
    {26, OPEN_PET_SLOT, 0, 0, 0, 0},
    {44, OPEN_PET_SLOT, 0, 0, 0, 0},
    {36, OPEN_APPEARANCE, 0, 0, 0, 0},
    {37, OPEN_NUMBER_BOX, 0, 0, 0, 0},
};

// The sequence numbers with which the server replaces an open window.
const int ForcedCloseSequences[] = {326, 327, 369, 388, 389, 390};

// The result points into the constant table, so it stays valid; null means the type has no opener.
const TypeRow* typeRow(int type)
{
    for (const TypeRow& row : TypeTable)
        if (row.type == type)
            return &row;
    return nullptr;
}

int isForcedClose(int type, int sequence)
{
    // With no window recorded there is nothing to replace, and a family pet message does not force
    // a close whatever its sequence.
    if (ServerWindowState.type < 0 || type == SERVER_TYPE_FAMILY_PET)
        return 0;
    for (int s : ForcedCloseSequences)
        if (s == sequence)
            return 1;
    return 0;
}

// Overwrites the whole record and notes where the player stands at this moment, so it must run for
// each newly accepted window, before its opener.
void recordServerWindow(int type, int buttons, int sequence, int object)
{
    ServerWindowState.type = type;
    ServerWindowState.buttons = buttons;
    ServerWindowState.sequence = sequence;
    ServerWindowState.object = object;
    rememberServerWindowPosition(WalkState.playerX, WalkState.playerY);
}

int bankWindowId(int type)
{
    // Both bank types share one window; only the feed box has its own.
    return type == SERVER_TYPE_FEED_BOX ? WINDOW_FEED_BOX_WINDOW : WINDOW_BANK_WINDOW;
}

// The bank and the feed box count as open from the start of their opening
// effect on.
int isBankWindowOpen(int type)
{
    int id = bankWindowId(type);
    return findOpenWindow(id) != nullptr || ServerWindowOpeners.isServerWindowOpening(id);
}

// Reads a bank or feed-box text and opens the window when the text is
// accepted and the window is not open yet.
void openBankFromText(int type, int sequence, int object, const char* text)
{
    // The text is parsed first even when the window is already open, so an open window's data is
    // still renewed. A refused text opens nothing.
    if (!ServerWindowOpeners.parseBankText(text) || isBankWindowOpen(type))
        return;
    if (type == SERVER_TYPE_FEED_BOX)
        ServerWindowOpeners.openFeedBoxWindow(sequence, object);
    else
        ServerWindowOpeners.openBankWindow(type == SERVER_TYPE_BANK ? 0 : 1, sequence, object);
}

int openByType(const TypeRow* row, int type, int buttons, int sequence, int object, const char* text)
{
    ServerWindowOpenersData& o = ServerWindowOpeners;
    // openServerWindow has already recorded the type by now, so an unknown type returns 0 but
    // remains current.
    if (row == nullptr)
        return 0;
    switch (row->opener) {
    case OPEN_MESSAGE:
        return o.openMessageWindow(row->x, row->y, row->width, row->height, SERVER_WINDOW_FRAME_SET, buttons,
                                   sequence, object, text);
    case OPEN_HEAL_LIST:
        return o.openHealList(row->x, row->y, row->width, row->height, SERVER_WINDOW_FRAME_SET, buttons, sequence,
                              object, text);
    case OPEN_BUY_SELL:
        return o.openBuySellChoice(text);
    case OPEN_SKILL_MASTER_CHOICE:
        return o.openSkillMasterChoice(text);
    case OPEN_TRADE_CHOICE:
        return o.openTradeChoice(text);
    case OPEN_ITEM_EXCHANGE:
        return o.openItemExchangeChoice(text);
    case OPEN_ITEM_CHOICE:
        // The item window ends the choice and the recorded type itself.
        o.beginServerItemChoice(text);
        // The choice may already have ended during the call, which shows as a changed recorded
        // type; the result is 1 only while it is still current.
        return ServerWindowState.type == type ? 1 : 0;
    case OPEN_MESSAGE_BOARD:
        // Parsed before the opening, so the window starts with the new contents.
        o.parseMessageBoard(buttons, text);
        o.openWindowAnimated(WINDOW_MESSAGE_BOARD_WINDOW);
        return 1;
    case OPEN_BANK:
    case OPEN_FEED_BOX:
        // This call returns no result, so success is judged afterwards by whether the window is
        // open or in its opening effect.
        openBankFromText(type, sequence, object, text);
        // Only a refused text or a failed opening ends the window here.
        if (!isBankWindowOpen(type)) {
            // Without the reset, the failed bank or feed box would stay recorded and block other
            // types.
            resetServerWindowType();
            return 0;
        }
        return 1;
    case OPEN_FAMILY_PET:
        return o.openFamilyPetWindow(sequence, object, text);
    case OPEN_SHOP_BUY:
        return o.openShopBuy(text);
    case OPEN_SHOP_SELL:
        return o.openShopSell(text);
    case OPEN_SHOP_TRADE_IN:
        return o.openShopTradeIn(text);
    case OPEN_SHOP_GIVE:
        return o.openShopGive(text);
    case OPEN_SHOP_APPRAISE:
        return o.openShopAppraise(text);
    case OPEN_SHOP_REPAIR:
        return o.openShopRepair(text);
    case OPEN_SKILL_OFFER:
        return o.openSkillOfferPage(text);
    case OPEN_SKILL_FORGET:
        return o.openSkillForgetPage(text);
    case OPEN_PET_SKILL_OFFER:
        return o.openPetSkillOfferPage(text);
    case OPEN_PET_SKILL_OFFER_RACE:
        return o.openPetSkillOfferRacePage(text);
    case OPEN_PET_CHOICE:
        return o.openPetChoicePage(text);
    case OPEN_PET_CHOICE_RACE:
        return o.openPetChoiceRacePage(text);
    case OPEN_PET_SLOT:
        return o.openPetSlotPage(text);
    case OPEN_APPEARANCE:
        return o.openAppearanceWindow(sequence, object, text);
    case OPEN_NUMBER_BOX:
        return o.openNumberBox(buttons, sequence, object, text);
    }
    return 0;
}

// The bank opens after its effect, growing from the middle line.
int openBankAnimated(int mode, int sequence, int object)
{
    // The result is 1 whatever happens, so openByType checks the window itself.
    openBankWindow(mode, sequence, object, 1, 0);
    return 1;
}

// Adapts the animated opening to the table's one-argument entry by fixing the other arguments.
void openAnimated(int windowId)
{
    openWindowAnimated(windowId, 1, 0, nullptr);
}

} // namespace

// The entries are matched to the members of ServerWindowOpenersData by position. Many have the
// same signature, so two swapped entries would still compile and open the wrong window.
ServerWindowOpenersData ServerWindowOpeners = {
    openMessageWindow,     openHealList,           openBuySellChoice,      openSkillMasterChoice,
    openTradeChoice,       openItemExchangeChoice, beginServerItemChoice,  parseMessageBoard,
    parseBankText,         openBankAnimated,       openFeedBoxWindow,      isServerWindowOpening,
    openFamilyPetWindow,   refreshFamilyPetWindow, openCatalogListWindow,  openCatalogSearchWindow,
    openPlayerSheetWindow, openAnimated,          openShopBuy,            openShopSell,
    openShopTradeIn,       openShopGive,           openShopAppraise,       openShopRepair,
    openSkillOfferPage,    openSkillForgetPage,    openPetSkillOfferPage,  openPetSkillOfferRacePage,
    openPetChoicePage,     openPetChoiceRacePage,  openPetSlotPage,        openAppearanceWindow,
    openNumberBox,
};

// Covers the time in which the opening effect runs and findOpenWindow does not yet find the
// window; ids other than the feed box and bank give 0.
int isServerWindowOpening(int windowId)
{
    if (windowId == WINDOW_FEED_BOX_WINDOW && isFeedBoxOpening())
        return 1;
    if (windowId == WINDOW_BANK_WINDOW && isBankWindowOpening())
        return 1;
    return 0;
}

int openServerWindow(int type, int buttons, int sequence, int object, const char* text)
{
    if (text == nullptr)
        text = "";
    // With type 6 recorded, a message of type 5 and sequence 326 closes the old windows, resets
    // the type and goes on to open the buy and sell choice. With sequence 100 the same message
    // returns 0 below.
    if (isForcedClose(type, sequence)) {
        closeWindowsByGroup(WINDOW_GROUP_SERVER);
        closeWindowsByGroup(WINDOW_GROUP_PLAYER | WINDOW_GROUP_SERVER);
        // The reset lets the new message pass the checks below as if no window had been open.
        resetServerWindowType();
    }
    if (type == ServerWindowState.type) {
        switch (type) {
        case SERVER_TYPE_MESSAGE_BOARD:
            // A repeated message board is recorded anew, so the record holds the sequence and
            // object of the latest page.
            recordServerWindow(type, buttons, sequence, object);
            ServerWindowOpeners.parseMessageBoard(buttons, text);
            ServerWindowOpeners.openWindowAnimated(WINDOW_MESSAGE_BOARD_WINDOW);
            return 1;
        case SERVER_TYPE_BANK:
        case SERVER_TYPE_BANK_STORE:
        case SERVER_TYPE_FEED_BOX:
            // An open window keeps the sequence and object of its first
            // opening; a closed one is opened afresh below.
            openBankFromText(type, sequence, object, text);
            if (isBankWindowOpen(type))
                return 1;
            break;
        case SERVER_TYPE_FAMILY_PET:
            // An open pet window is refreshed in place and the record keeps its earlier sequence
            // and object. A closed one is recorded and opened again below.
            if (findOpenWindow(WINDOW_FAMILY_PET_WINDOW) != nullptr) {
                ServerWindowOpeners.refreshFamilyPetWindow(text);
                return 1;
            }
            break;
        default:
            // Another message of the current type is dropped without reading its text or changing
            // the record.
            return 0;
        }
    } else if (ServerWindowState.type >= 0) {
        // A different window is still current, so this message is refused and the record left
        // alone.
        return 0;
    }
    // Recorded before the opener runs, because openers may read the record or reset it, as the
    // bank branch does on failure.
    recordServerWindow(type, buttons, sequence, object);
    return openByType(typeRow(type), type, buttons, sequence, object, text);
}

int openCatalogServerWindow(int typeChar, int buttons, int sequence, int object, const char* text)
{
    if (text == nullptr)
        text = "";
    // No reset of the type is needed here, since the record is overwritten right after the
    // closing.
    if (isForcedClose(typeChar, sequence)) {
        closeWindowsByGroup(WINDOW_GROUP_SERVER);
        closeWindowsByGroup(WINDOW_GROUP_PLAYER | WINDOW_GROUP_SERVER);
    }
    // Recorded as the character's code, 38 to 40 for the three known ones, so openServerWindow
    // then sees a window as current. An unknown character is recorded too, although 0 is returned.
    recordServerWindow(typeChar, buttons, sequence, object);
    ServerWindowOpenersData& o = ServerWindowOpeners;
    switch (typeChar) {
    case '&':
        // In each case the text is read first and the window opened second, so the window has its
        // contents when it appears.
        o.openCatalogListWindow(buttons, text);
        o.openWindowAnimated(WINDOW_CATALOG_LIST_WINDOW);
        return 1;
    case '\'':
        o.openCatalogSearchWindow(buttons, text);
        o.openWindowAnimated(WINDOW_CATALOG_SEARCH_WINDOW);
        return 1;
    case '(':
        o.openPlayerSheetWindow(buttons, text);
        o.openWindowAnimated(WINDOW_PLAYER_SHEET_WINDOW);
        return 1;
    default:
        return 0;
    }
}
