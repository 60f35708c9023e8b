/*
 * Builds the shop texts the tests feed to the reader. Each builder starts with the NPC's graphic
 * and name, adds the fields its mode has once, then appends the rows. Fields are told apart by
 * position alone, so their order must match the reader's. Values go in unchecked, which lets a
 * test send an odd slot or limit.
 */
#include "shop_texts.h"

#include "payload_builder.h"

namespace {

Payload header(const std::string& npc)
{
    Payload p;
    p.dec(SHOP_TEST_NPC_GRAPHIC).text(npc);
    return p;
}

} // namespace

std::string shopBuyText(const std::vector<ShopGood>& goods, const std::string& npc,
                        const std::vector<std::string>& messages)
{
    Payload p = header(npc);
    // Three message fields go out whatever was passed: missing ones are empty, so the goods keep
    // their position, and extras are dropped.
    for (int i = 0; i < 3; ++i)
        p.text(i < (int)messages.size() ? messages[i] : "");
    for (const ShopGood& g : goods)
        p.text(g.name).dec(g.icon).dec(g.price).text(g.description).dec(g.eligible).dec(g.limit);
    return p;
}

std::string shopSellText(const std::vector<ShopOwnItem>& items, const std::string& npc, const std::string& message)
{
    Payload p = header(npc);
    p.text(message);
    for (const ShopOwnItem& r : items)
        p.text(r.name)
            .dec(r.held)
            .dec(r.icon)
            .dec(r.price)
            .dec(r.bagSlot)
            .dec(r.flags)
            .text(r.secondName)
            .text(r.description)
            .dec(r.sellLimit)
            .dec(r.extra);
    return p;
}

std::string shopTradeInText(int wantedId, const std::string& wantedName, const std::vector<ShopGood>& goods)
{
    Payload p = header("Crafter");
    p.text("Trade").text("Too few").text("No room").dec(wantedId).text(wantedName);
    // Unlike in the buy text, the limit precedes the description and eligible is not sent.
    for (const ShopGood& g : goods)
        p.text(g.name).dec(g.icon).dec(g.price).dec(g.limit).text(g.description);
    return p;
}

std::string shopGiveTextOf(const ShopGiveText& g, const std::vector<std::string>& messages)
{
    Payload p = header("Postman");
    p.dec(g.variant);
    for (int i = 0; i < 4; ++i)
        p.text(i < (int)messages.size() ? messages[i] : "");
    p.dec(g.unitValue).dec(g.wantedId).text(g.name).text("What is asked for").dec(g.ownCount).dec(g.icon);
    p.dec(g.limitA).dec(g.limitB);
    return p;
}

std::string shopChosenText(const std::vector<ShopOwnItem>& items, const std::string& npc)
{
    Payload p = header(npc);
    // Held, sellLimit and extra are not part of this layout, so setting them has no effect here.
    for (const ShopOwnItem& r : items)
        p.text(r.name).dec(r.icon).dec(r.price).dec(r.bagSlot).dec(r.flags).text(r.secondName).text(r.description);
    return p;
}
