/*
 * Writes test data straight into the global tables behind the older shop windows: the server
 * window, the goods, the service records, the posts, the page counts and the bag. Records are
 * cleared whole before they are filled, so nothing remains from an earlier test. Indexes are not
 * checked here and must lie inside their tables.
 */
#include "legacy_shop_fixtures.h"

#include "model/game_model.h"
#include "ui_legacy/legacy_shop_windows.h"
#include "ui_npc/server_window.h"
#include "ui_npc/shop_state.h"

#include <cstdio>
#include <cstring>

void openShopServerWindow(int type, int buttons)
{
    // Replaces all four fields at once, so a sequence or object from an earlier window cannot
    // remain.
    ServerWindowState = {type, buttons, SHOP_FIXTURE_SEQUENCE, SHOP_FIXTURE_OBJECT};
    for (int list = 0; list < LEGACY_LISTS; ++list)
        LegacyShop.figureGraphic[list] = SHOP_FIXTURE_FIGURE;
}

void putShopGood(int record, const char* name, int icon, int price, int limit, int eligible)
{
    ShopItemRecordData& r = ShopItemRecord[record];
    memset(&r, 0, sizeof r);
    r.used = 1;
    snprintf(r.name, sizeof r.name, "%s", name);
    snprintf(r.description[0], sizeof r.description[0], "%s, a good of the shop.", name);
    r.icon = icon;
    r.price = price;
    r.limit = limit;
    r.eligible = (int8_t)eligible;
}

void putSellItem(int record, const char* name, int icon, int price, int bagSlot, int limit, int eligible)
{
    // This clears the record, so the bag slot and held mark must be set after it.
    putShopGood(record, name, icon, price, limit, eligible);
    ShopItemRecord[record].bagSlot = bagSlot;
    ShopItemRecord[record].held = 1;
}

void putServiceRecord(int list, int record, const char* name, int icon, int price, int bagSlot)
{
    // Any list other than the appraisal list writes to the repair records.
    LegacyServiceRecord& r = (list == LEGACY_LIST_APPRAISE ? LegacyShop.appraise : LegacyShop.repair)[record];
    memset(&r, 0, sizeof r);
    r.used = 1;
    snprintf(r.name, sizeof r.name, "%s", name);
    r.icon = icon;
    r.price = price;
    r.bagSlot = bagSlot;
}

void putBoardPost(int index, const char* name, const char* text, int32_t date, int deletable, int look)
{
    LegacyBoardPost& p = LegacyShop.posts[index];
    memset(&p, 0, sizeof p);
    snprintf(p.name, sizeof p.name, "%s", name);
    snprintf(p.text, sizeof p.text, "%s", text);
    p.date = date;
    p.deletable = (uint8_t)deletable;
    p.look = look;
}

void setListPages(int list, int pageCount)
{
    LegacyShop.list[list].pageCount = pageCount;
    LegacyShop.list[list].page = 0;
}

void fillBag(int used)
{
    // fillBag(3) takes slots 8, 9 and 10. With 0 the bag is empty, and a number above its size
    // fills every slot.
    for (int slot = ITEM_EQUIP_SLOTS; slot < MAX_ITEMS; ++slot) {
        memset(&ItemRecord[slot], 0, sizeof ItemRecord[slot]);
        if (slot - ITEM_EQUIP_SLOTS < used) {
            ItemRecord[slot].used = 1;
            ItemRecord[slot].count = 1;
            snprintf(ItemRecord[slot].name, sizeof ItemRecord[slot].name, "Stone");
        }
    }
}
