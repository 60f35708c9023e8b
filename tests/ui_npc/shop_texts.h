// The server's shop texts, written field by field from their layouts with
// the payload builder, for the shop's tests and the test server's scripts.
#pragma once

#include <string>
#include <vector>

struct ShopGood {   // buy and trade-in goods
    std::string name;
    int icon = 0, price = 0;
    int limit = 0;
    int eligible = 1;
    std::string description = "A good";
};
struct ShopOwnItem {   // sell, appraise and repair rows
    std::string name;
    int bagSlot = 0;
    int price = 0;
    int held = 1;
    int sellLimit = 1;
    int flags = 0;
    std::string secondName = "";
    int extra = 0;
    int icon = 27001;
    std::string description = "Own item";
};
struct ShopGiveText {
    int variant = 0;
    int unitValue = 0, wantedId = 0;
    std::string name = "Letter";
    int ownCount = 0, icon = 27005;
    int limitA = 0, limitB = 0;
};

enum { SHOP_TEST_NPC_GRAPHIC = 14000 };

std::string shopBuyText(const std::vector<ShopGood>& goods, const std::string& npc = "Trader",
                        const std::vector<std::string>& messages = {"Welcome", "No gold", "No room"});
std::string shopSellText(const std::vector<ShopOwnItem>& items, const std::string& npc = "Trader",
                         const std::string& message = "Sell?");
std::string shopTradeInText(int wantedId, const std::string& wantedName, const std::vector<ShopGood>& goods);
std::string shopGiveTextOf(const ShopGiveText& give,
                           const std::vector<std::string>& messages = {"Give", "None left", "Full", "Poor"});
// Appraise and repair.
std::string shopChosenText(const std::vector<ShopOwnItem>& items, const std::string& npc = "Smith");
