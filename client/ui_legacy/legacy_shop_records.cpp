/*
 * Lets the older list windows read goods and service entries through one view, and answers their
 * questions about kinds, pages and count limits. A lookup checks the index, picks the table by
 * list and fills the view with pointers into the record itself. The texts are therefore not
 * copied, and a write through the view's count changes the stored record.
 */
#include "ui_legacy/legacy_shop_records.h"

#include "model/game_model.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"
#include "ui_npc/shop_state.h"

namespace {

// Both tables are indexed by LegacyShopList, so their order must follow that enum.
const int ListKinds[LEGACY_LISTS] = {63, 64, 68, 70};
const int ConfirmKinds[LEGACY_LISTS] = {65, 66, 69, 71};

// Leaves count unset, because the record is const here; legacyShopRecord fills it in.
void viewShopItem(const ShopItemRecordData& s, LegacyShopRecordView* out)
{
    out->name = s.name;
    out->secondName = s.secondName;
    // Lines past the goods' own description become empty strings, so every entry of the view can
    // be read as text.
    for (int i = 0; i < LEGACY_INFO_PAGES * LEGACY_INFO_LINES; ++i)
        out->description[i] = i < SHOP_DESCRIPTION_LINES ? s.description[i] : "";
    out->icon = s.icon;
    out->price = s.price;
    out->bagSlot = s.bagSlot;
    out->held = s.held;
    out->limit = s.limit;
    out->extra = s.extra;
    out->eligible = s.eligible;
    out->flags = s.flags;
}

// Takes the record as writable: it ends the texts in place and hands out the address of its count.
void viewService(LegacyServiceRecord& s, LegacyShopRecordView* out)
{
    // The opener copies server texts into fixed fields: each is cut at its
    // own end so that no reader runs on into the next field.
    s.name[LEGACY_SERVICE_NAME_SIZE - 1] = '\0';
    s.secondName[LEGACY_SERVICE_SECOND_NAME_SIZE - 1] = '\0';
    for (int p = 0; p < LEGACY_INFO_PAGES; ++p)
        for (int i = 0; i < LEGACY_INFO_LINES; ++i)
            s.description[p][i][LEGACY_INFO_LINE_SIZE - 1] = '\0';
    out->name = s.name;
    out->secondName = s.secondName;
    for (int p = 0; p < LEGACY_INFO_PAGES; ++p)
        for (int i = 0; i < LEGACY_INFO_LINES; ++i)
            out->description[p * LEGACY_INFO_LINES + i] = s.description[p][i];
    out->icon = s.icon;
    out->price = s.price;
    out->bagSlot = s.bagSlot;
    // Service records have no such fields, so the view gets fixed values: none held, a limit of
    // one, always eligible.
    out->held = 0;
    out->limit = 1;
    out->extra = 0;
    out->eligible = 1;
    out->flags = s.flags;
    out->count = &s.count;
}

} // namespace

int legacyShopRecord(int list, int record, LegacyShopRecordView* out)
{
    // One test covers both tables, so the index must fit the smaller of them.
    if (record < 0 || record >= LEGACY_SERVICE_RECORDS || record >= SHOP_RECORDS)
        return 0;
    switch (list) {
    case LEGACY_LIST_BUY:
    case LEGACY_LIST_SELL: {
        ShopItemRecordData& s = ShopItemRecord[record];
        if (!s.used)
            return 0;
        viewShopItem(s, out);
        out->count = &s.count;
        return 1;
    }
    case LEGACY_LIST_APPRAISE:
    case LEGACY_LIST_REPAIR: {
        LegacyServiceRecord& s = (list == LEGACY_LIST_APPRAISE ? LegacyShop.appraise : LegacyShop.repair)[record];
        if (!s.used)
            return 0;
        viewService(s, out);
        return 1;
    }
    default:
        return 0;
    }
}

int legacyListKind(int list)
{
    return list >= 0 && list < LEGACY_LISTS ? ListKinds[list] : -1;
}

int legacyConfirmKind(int list)
{
    return list >= 0 && list < LEGACY_LISTS ? ConfirmKinds[list] : -1;
}

// The list must be a valid index, as it isn't checked here. A page out of range goes back to the
// first and is stored: with pageCount 5 the count is 2, and page 2 becomes 0.
int legacyListPageCount(int list)
{
    LegacyListState& s = LegacyShop.list[list];
    // Twenty records make at most two pages; a page outside them would
    // index past the records.
    int count = s.pageCount < 1 ? 1 : s.pageCount > 2 ? 2 : s.pageCount;
    if (s.page < 0 || s.page >= count)
        s.page = 0;
    return count;
}

int legacyListCountMax(int list, const LegacyShopRecordView& r)
{
    switch (list) {
    case LEGACY_LIST_BUY:
        return SHOP_BUY_COUNT_MAX;
    case LEGACY_LIST_SELL:
        return r.limit;
    default:
        return 1;
    }
}

int64_t legacyGold(void)
{
    return PlayerRecord.gold;
}

int legacyShown(int64_t value)
{
    // The limits are applied while the value is still 64 bits wide; narrowing first could lose the
    // high bits and show an unrelated number.
    return value > SHOP_SHOWN_MAX ? (int)SHOP_SHOWN_MAX : value < -SHOP_SHOWN_MAX ? (int)-SHOP_SHOWN_MAX : (int)value;
}
