/*
 * Holds what both players put into a trade and keeps the own offer in step with the bag. Partner
 * rows are parsed from server text split at '|', while own rows are copied from the item and pet
 * records. Separate maps tell which bag slot or pet stands at each offer position; marks are
 * derived from those maps, and item positions also hold busy counts. resetTrade empties both
 * sides, refills the own one and then opens the window, so the window starts on complete data.
 */
#include "ui_npc/trade_data.h"

#include "base/dbcs_text.h"
#include "gfx/text_wrap.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"
#include "sound/sound_effects.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/zoom_box.h"
#include "ui_npc/legacy_trade_state.h"
#include "ui_npc/name_pick_list.h"

#include <cstring>
#include <utility>

// An own row is the bag slot less 8: slot 8 is row 0 and slot 27 is row 19.
TradeItemRecord TradeItems[TRADE_SIDES][TRADE_ITEM_ROWS];
TradePetRecord TradePets[TRADE_SIDES][TRADE_PET_ROWS];
TradeStateData TradeState;
int8_t TradeItemSlotMap[TRADE_ITEM_ROWS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// Indexed by own slot number, not by trade row, hence 28 entries.
uint8_t TradeItemMarks[TRADE_OWN_SLOTS];
// Empty has to be -1, because 0 names the first pet.
int8_t TradePetSlotMap[TRADE_PET_ROWS] = {-1, -1, -1, -1, -1};
uint8_t TradePetMarks[TRADE_PET_ROWS];

static_assert(sizeof(PetTechniqueRecord) == 140, "a technique row is copied whole");

namespace {

enum {
    CLOSE_SOUND = 57,
    SOUND_X = 320,
    FIELD_MAX = 255,   // bytes of one short field read at a time
};

int isItemPosition(int position)
{
    return position >= 0 && position < TRADE_ITEM_ROWS;
}

int isPetPosition(int position)
{
    return position >= 0 && position < TRADE_PET_ROWS;
}

// Accepts 8 to 27, exactly 20 slots, so an accepted slot less 8 is a valid trade row. Slots 0 to 7
// are refused.
int isBagSlot(int slot)
{
    return slot >= TRADE_BAG_FIRST_SLOT && slot < TRADE_OWN_SLOTS;
}

// Field n unescaped into out (FIELD_MAX + 1 bytes).
const char* readField(const char* text, int n, char* out)
{
    // The length limit applies to the field before it is unescaped.
    getStringToken(text, '|', n, FIELD_MAX, out);
    return unescapeFieldText(out);
}

// Stores a text only when it fits max bytes; a longer one leaves dst as it is.
void storeIfFits(char* dst, int max, const char* text)
{
    // The limit leaves out the terminator, so dst needs max + 1 bytes. A 28-byte item name fits
    // its 29-byte array; one of 29 bytes is not stored at all.
    if ((int)strlen(text) <= max)
        strcpy(dst, text);
}

void wrapTradeItemDescription(TradeItemRecord* row, const char* text)
{
    int last = -1;
    // The pages run to the last line that holds text.
    for (int line = 0; line < TRADE_DESCRIPTION_LINES; ++line) {
        if (!getWrappedLine(row->description[line], TRADE_DESCRIPTION_LINE_SIZE, text, line,
                            TRADE_DESCRIPTION_WIDTH))
            row->description[line][0] = '\0';
        if (row->description[line][0] != '\0')
            last = line;
    }
    // Blank lines between filled ones count. A last filled line of 7 gives one page, 8 gives two,
    // and no text gives none.
    row->pageCount = last < 0 ? 0 : last / TRADE_DESCRIPTION_PAGE_LINES + 1;
}

} // namespace

// ------------------------------------------------------------ slot maps

int assignTradeItemSlot(int position, int slot)
{
    // A taken position is refused rather than overwritten, as overwriting would lose the old slot
    // without lowering its busy count. The same slot at a second position is allowed.
    if (!isItemPosition(position) || !isBagSlot(slot) || TradeItemSlotMap[position] >= 0)
        return 0;
    TradeItemSlotMap[position] = (int8_t)slot;
    TradeItemMarks[slot] = 1;
    raiseItemBusyCount(slot);
    return 1;
}

int releaseTradeItemSlot(int position)
{
    if (!isItemPosition(position) || TradeItemSlotMap[position] < 0)
        return -1;
    // The slot is kept aside because the mark, the busy count and the return value still need it
    // after the position is emptied.
    int slot = TradeItemSlotMap[position];
    TradeItemSlotMap[position] = -1;
    // A slot offered at two positions keeps its mark until the last goes.
    TradeItemMarks[slot] = 0;
    for (int8_t other : TradeItemSlotMap)
        if (other == slot)
            TradeItemMarks[slot] = 1;
    // Lowered on each release, even when the mark stays: slot 12 at two positions holds two counts
    // and gives back one here.
    lowerItemBusyCount(slot);
    return slot;
}

// Marks and busy counts depend on which slots are offered, not on where, so they need no change.
// An empty position may take part, which simply moves the item.
int swapTradeItemSlots(int a, int b)
{
    if (isItemPosition(a) && isItemPosition(b))
        std::swap(TradeItemSlotMap[a], TradeItemSlotMap[b]);
    return a;
}

int getTradeItemSlot(int position)
{
    // The result -1 stands for an empty position as well as for one out of range.
    return isItemPosition(position) ? TradeItemSlotMap[position] : -1;
}

int assignTradePetSlot(int position, int pet)
{
    // The position check also serves the pet number, since both run from 0 to 4. Pets have no busy
    // count to raise.
    if (!isPetPosition(position) || !isPetPosition(pet) || TradePetSlotMap[position] >= 0)
        return 0;
    TradePetSlotMap[position] = (int8_t)pet;
    TradePetMarks[pet] = 1;
    return 1;
}

int releaseTradePetSlot(int position)
{
    if (!isPetPosition(position) || TradePetSlotMap[position] < 0)
        return -1;
    int pet = TradePetSlotMap[position];
    TradePetSlotMap[position] = -1;
    TradePetMarks[pet] = 0;
    // Another position may still name this pet, so the mark is restored if the scan finds one.
    for (int8_t other : TradePetSlotMap)
        if (other == pet)
            TradePetMarks[pet] = 1;
    return pet;
}

int swapTradePetSlots(int a, int b)
{
    if (isPetPosition(a) && isPetPosition(b))
        std::swap(TradePetSlotMap[a], TradePetSlotMap[b]);
    return a;
}

int getTradePetSlot(int position)
{
    return isPetPosition(position) ? TradePetSlotMap[position] : -1;
}

void syncItemSwapInTrade(int a, int b)
{
    if (findOpenWindow(WINDOW_TRADE_WINDOW) == nullptr || a < 0 || a >= TRADE_OWN_SLOTS || b < 0 ||
        b >= TRADE_OWN_SLOTS)
        return;
    // Taken by reference, since the loop edits the map itself. Each position is visited once, so
    // no slot is swapped back.
    for (int8_t& slot : TradeItemSlotMap) {
        if (slot != a && slot != b)
            continue;
        // With a = 10 and b = 12, a position naming 10 now names 12 and the other way round. With
        // a = 3 and b = 10, a position naming 10 is emptied, because 3 is not a bag slot.
        int to = slot == a ? b : a;
        if (isBagSlot(to)) {
            slot = (int8_t)to;
            continue;
        }
        // An offered item the server moved out of the bag leaves the offer:
        // a position naming an equipment slot would name no trade row. Its
        // count goes before the caller exchanges the counts.
        lowerItemBusyCount(slot);
        slot = -1;
    }
    // Only these two slots can have changed, so only their marks are rebuilt, and only after the
    // whole map has been updated.
    TradeItemMarks[a] = TradeItemMarks[b] = 0;
    for (int8_t slot : TradeItemSlotMap)
        if (slot == a || slot == b)
            TradeItemMarks[slot] = 1;
}

void clearTradeSlotMaps(void)
{
    // Filling bytes with -1 works because each map entry is a single signed byte.
    memset(TradeItemSlotMap, -1, sizeof TradeItemSlotMap);
    memset(TradeItemMarks, 0, sizeof TradeItemMarks);
    memset(TradePetSlotMap, -1, sizeof TradePetSlotMap);
    memset(TradePetMarks, 0, sizeof TradePetMarks);
}

// ------------------------------------------------------------ receive side

int openTradePartnerList(const char* text)
{
    return openNamePickList(text, onTradePartnerPicked);
}

void onTradePartnerPicked(int index, const char* name)
{
    // Only the index is sent; the name serves for the local display. The trade window opens right
    // after the request.
    sendTRS(Connection.socket, index);
    resetTrade(name);
}

void resetTrade(const char* name)
{
    // Both tables must be empty before the copies below: copyPetsToTrade passes over absent pets
    // and would leave their old rows standing.
    memset(TradeItems, 0, sizeof TradeItems);
    memset(TradePets, 0, sizeof TradePets);
    TradeState.partnerGold = 0;
    TradeState.ownGold = 0;
    TradeState.partnerState = 0;
    TradeState.ownState = 0;
    resetLegacyTradeView();
    copyBagItemsToTrade(TRADE_OWN);
    copyPetsToTrade(TRADE_OWN);
    storeServerName(TradeState.partnerName, TRADE_NAME_SIZE, name != nullptr ? name : "");
    openTradeWindow();
}

void openTradeWindow(void)
{
    // Cleared for each opening; a flag left from a trade the server ended would keep the next
    // close from sending its cancel.
    TradeState.endedByServer = 0;
    openWindowAnimated(WINDOW_TRADE_WINDOW, 1, 0, nullptr);
}

void clearTradeSide(int side)
{
    if (side != TRADE_PARTNER && side != TRADE_OWN)
        return;
    if (side == TRADE_PARTNER)
        TradeState.partnerGold = 0;
    else
        TradeState.ownGold = 0;
    // Only gold and rows of this side go. The confirm states and the slot maps stay as they are.
    memset(TradeItems[side], 0, sizeof TradeItems[side]);
    memset(TradePets[side], 0, sizeof TradePets[side]);
}

void closeTradeWindowByServer(void)
{
    // Set before the close is requested, so that the window's close already finds it.
    TradeState.endedByServer = 1;
    if (findOpenWindow(WINDOW_TRADE_WINDOW) != nullptr) {
        requestWindowClose(WINDOW_TRADE_WINDOW);
        playSe(CLOSE_SOUND, SOUND_X);
    }
}

void parsePartnerItems(const char* text)
{
    if (text == nullptr)
        return;
    char field[FIELD_MAX + 1];
    static char description[TRADE_DESCRIPTION_MAX + 1];
    // A group is stored only when more fields follow its name.
    for (int base = 1; isFieldFollowed(text, '|', base + 1); base += TRADE_ITEM_GROUP_FIELDS) {
        // Groups take 14 fields, so they start at 1, 15, 29 and so on. From the group's start: row
        // number at 0, name 1, description 3, graphic 4, flags 9, item id 10, count 12, second
        // name 13. The others are not read.
        int rowNumber = getIntegerToken(text, '|', base);
        // A row outside the side's table is skipped, never written.
        if (rowNumber < 0 || rowNumber >= TRADE_ITEM_ROWS)
            continue;
        TradeItemRecord* row = &TradeItems[TRADE_PARTNER][rowNumber];
        // A row sent again starts from nothing, so a name too long to store ends up empty instead
        // of keeping the old one.
        memset(row, 0, sizeof *row);
        row->used = 1;
        storeIfFits(row->name, TRADE_ITEM_NAME_SIZE - 1, readField(text, base + 1, field));
        // The description gets its own larger buffer, since the shared field buffer stops at 255
        // bytes.
        getStringToken(text, '|', base + 3, TRADE_DESCRIPTION_MAX, description);
        wrapTradeItemDescription(row, unescapeFieldText(description));
        storeIfFits(row->secondName, TRADE_SECOND_NAME_MAX, readField(text, base + 13, field));
        row->graphic = getIntegerToken(text, '|', base + 4);
        row->itemId = getIntegerToken(text, '|', base + 10);
        row->count = getIntegerToken(text, '|', base + 12);
        row->flags = getIntegerToken(text, '|', base + 9);
    }
}

void parsePartnerPet(int pet, const char* text)
{
    // A pet outside the partner's five rows is dropped whole.
    if (!isPetPosition(pet) || text == nullptr)
        return;
    TradePetRecord* row = &TradePets[TRADE_PARTNER][pet];
    // Cleared before the text is examined, so a message without fields empties the pet's row.
    memset(row, 0, sizeof *row);
    if (!isFieldFollowed(text, '|', 1))
        return;
    char field[FIELD_MAX + 1];
    storeServerName(row->name, TRADE_NAME_SIZE, readField(text, 1, field));
    int level = getIntegerToken(text, '|', 2);
    // With a negative level the row stays unused, although its name is already stored.
    if (level < 0)
        return;
    row->used = 1;
    row->level = level;
    row->race = (int16_t)getIntegerToken(text, '|', 3);
    row->lpMax = getIntegerToken(text, '|', 4);
    row->fpMax = getIntegerToken(text, '|', 5);
    // Fields 6 to 10 go here, 15 to 19 into the detail values and 20 to 23 into the elements.
    for (int k = 0; k < TRADE_PET_VALUES; ++k)
        row->rowValues[k] = getIntegerToken(text, '|', 6 + k);
    row->loyalty = getIntegerToken(text, '|', 11);
    row->extra = getIntegerToken(text, '|', 12);
    storeServerName(row->speciesName, TRADE_NAME_SIZE, readField(text, 13, field));
    row->graphic = getIntegerToken(text, '|', 14);
    for (int k = 0; k < TRADE_PET_VALUES; ++k)
        row->detailValues[k] = getIntegerToken(text, '|', 15 + k);
    for (int k = 0; k < TRADE_PET_ELEMENTS; ++k)
        row->elements[k] = getIntegerToken(text, '|', 20 + k);
}

// The names need a row that parsePartnerPet has marked used; if they arrive before their pet, they
// are dropped.
void parsePartnerPetSkills(int pet, const char* text)
{
    // A pet outside the partner's five rows is dropped whole.
    if (!isPetPosition(pet) || text == nullptr || !TradePets[TRADE_PARTNER][pet].used)
        return;
    TradePetRecord* row = &TradePets[TRADE_PARTNER][pet];
    memset(&row->skills[0], 0, sizeof row->skills[0]);
    char field[FIELD_MAX + 1];
    // Field 1 fills skill row 0, and so on up to ten.
    for (int n = 1; n <= TRADE_PET_SKILLS; ++n) {
        if (!isFieldFollowed(text, '|', n))
            break;
        PetTechniqueRecord* skill = &row->skills[n - 1];
        skill->used = 1;
        storeIfFits(skill->name, TRADE_SKILL_NAME_MAX, readField(text, n, field));
    }
}

// ------------------------------------------------------------ own side

void copyBagItemToTrade(int side, int bagRow)
{
    if (side < 0 || side >= TRADE_SIDES || bagRow < 0 || bagRow >= TRADE_ITEM_ROWS)
        return;
    TradeItemRecord* row = &TradeItems[side][bagRow];
    // Clearing comes before the used check so that an emptied bag slot also empties its row. No
    // description is copied, so own rows have zero pages.
    memset(row, 0, sizeof *row);
    const ItemRecordData& item = ItemRecord[bagRow + TRADE_BAG_FIRST_SLOT];
    if (!item.used)
        return;
    row->used = 1;
    row->graphic = item.graphic;
    row->count = item.count;
    row->itemId = item.value3;
    row->flags = item.flags;
    // An own name that is too long is cut at a whole character, whereas a partner's is not stored.
    copyCutOnCharacter(row->name, TRADE_ITEM_NAME_SIZE, item.name);
    if (item.secondName[0] != '\0')
        copyCutOnCharacter(row->secondName, TRADE_SECOND_NAME_MAX + 1, item.secondName);
    // Marks an item lacking the tradeable flag; its row is still filled.
    if (!(item.flags & TRADE_ITEM_TRADEABLE))
        row->blocked = -1;
}

void copyBagItemsToTrade(int side)
{
    for (int row = 0; row < TRADE_ITEM_ROWS; ++row)
        copyBagItemToTrade(side, row);
}

void copyPetsToTrade(int side)
{
    if (side < 0 || side >= TRADE_SIDES)
        return;
    for (int pet = 0; pet < MAX_PETS && pet < TRADE_PET_ROWS; ++pet) {
        const PetRecordData& p = PetRecord[pet];
        if (!p.present)
            continue;
        TradePetRecord* row = &TradePets[side][pet];
        row->used = 1;
        // A pet without a name of its own goes by its species name.
        copyCutOnCharacter(row->name, TRADE_NAME_SIZE, p.ownName[0] != '\0' ? p.ownName : p.speciesName);
        copyCutOnCharacter(row->speciesName, TRADE_NAME_SIZE, p.speciesName);
        row->race = p.species;
        row->graphic = p.graphic;
        row->level = p.level;
        row->lp = p.lp;
        row->lpMax = p.lpMax;
        row->fp = p.fp;
        row->fpMax = p.fpMax;
        for (int k = 0; k < TRADE_PET_VALUES; ++k) {
            row->rowValues[k] = p.values10to15[k];
            row->detailValues[k] = p.valuesK1toK5[k];
        }
        // The first five of these values went into the row values above; the sixth is the loyalty.
        row->loyalty = p.values10to15[5];
        for (int k = 0; k < TRADE_PET_ELEMENTS; ++k)
            row->elements[k] = p.values16to19[k];
        row->extra = p.value20;
        // Skills follow the pet's own order: if order entry 0 names technique row 4, skill row 0
        // receives technique 4.
        for (int k = 0; k < TRADE_PET_SKILLS && k < MAX_PET_TECHNIQUES; ++k) {
            // An order entry that names no technique row gives an empty row.
            int technique = p.techniqueOrder[k].used ? p.techniqueOrder[k].row : -1;
            if (technique >= 0 && technique < MAX_PET_TECHNIQUES)
                row->skills[k] = p.techniques[technique];
            else
                memset(&row->skills[k], 0, sizeof row->skills[k]);
        }
    }
}

// Takes own slot numbers, unlike copyBagItemToTrade, which takes rows: slots 10 and 12 exchange
// rows 2 and 4. If either slot is outside the bag, nothing moves.
void swapTradeRows(int side, int a, int b)
{
    if (side < 0 || side >= TRADE_SIDES || !isBagSlot(a) || !isBagSlot(b))
        return;
    std::swap(TradeItems[side][a - TRADE_BAG_FIRST_SLOT], TradeItems[side][b - TRADE_BAG_FIRST_SLOT]);
}

int readTradeItemPopup(int side, int row, ItemPopupRecord* out)
{
    if (side < 0 || side >= TRADE_SIDES || row < 0 || row >= TRADE_ITEM_ROWS || out == nullptr ||
        !TradeItems[side][row].used)
        return 0;
    const TradeItemRecord& r = TradeItems[side][row];
    memset(out, 0, sizeof *out);
    // The names and lines are pointers into the trade row, not copies, so the record is good only
    // while that row keeps its contents.
    out->name = r.name;
    out->secondName = r.secondName;
    out->flags = r.flags;
    out->lines = &r.description[0][0];
    out->pageCount = r.pageCount;
    out->count = r.count;
    out->canEquip = 1;
    return 1;
}
