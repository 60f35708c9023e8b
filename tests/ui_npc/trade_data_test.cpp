// The trade's data: the own offer's slot maps under random sequences of
// offers, withdrawals, reorders and server swaps; the partner's item, pet
// and technique texts with their bounds; the own side's copies of the bag
// and the pets; the start and end of a trade.
#include "npc_window_fixture.h"
#include "payload_builder.h"

#include "model/game_model.h"
#include "plat_text.h"
#include "ui/item_swap_sync.h"
#include "ui/window_requests.h"
#include "ui/zoom_box.h"
#include "ui_npc/name_pick_list.h"
#include "ui_npc/trade_data.h"

#include <cstring>
#include <random>
#include <string>

namespace {

// Checks the trade's tables without drawing them: the own offer's maps from position to bag slot,
// the partner's texts and the start and end of a trade. Assigning, releasing and swapping entries
// must keep three things in step: the map, the marks and the busy counts that the item code
// shares. Server swaps reach the offer only while the trade window is open, so those tests open it
// first. Starting a trade copies the bag and pets into the own side and clears the partner's, and
// the window follows some passes later.
class TradeData : public NpcWindowTest {
protected:
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        resetGameModel();
        memset(TradeItems, 0, sizeof TradeItems);
        memset(TradePets, 0, sizeof TradePets);
        memset(&TradeState, 0, sizeof TradeState);
        // An empty map entry is -1, so zeroing would not do: 0 is a valid pet row.
        clearTradeSlotMaps();
        memset(ItemBusyCount, 0, sizeof ItemBusyCount);
    }
    // The invariants of the own offer: entries empty or a bag slot; a mark
    // exactly while some entry names the slot; one busy count per entry.
    static void expectOfferConsistent(const char* step)
    {
        // Counts how many positions name each slot. The same slot may stand at two positions,
        // which gives a busy count of 2 but a mark of 1.
        int named[TRADE_OWN_SLOTS] = {};
        for (int p = 0; p < TRADE_ITEM_ROWS; ++p) {
            int slot = TradeItemSlotMap[p];
            // Bag slots run from 8 to 27. The ASSERT also protects the array index two lines down.
            ASSERT_TRUE(slot == -1 || (slot >= 8 && slot < 28)) << step << " position " << p;
            if (slot >= 0)
                ++named[slot];
        }
        // This covers the slots below 8 as well; as no entry may name them, their mark and count
        // must be 0.
        for (int s = 0; s < TRADE_OWN_SLOTS; ++s) {
            EXPECT_EQ(TradeItemMarks[s], named[s] > 0 ? 1 : 0) << step << " mark of slot " << s;
            EXPECT_EQ(ItemBusyCount[s], named[s]) << step << " busy count of slot " << s;
        }
        int petNamed[TRADE_PET_ROWS] = {};
        for (int p = 0; p < TRADE_PET_ROWS; ++p) {
            int pet = TradePetSlotMap[p];
            ASSERT_TRUE(pet >= -1 && pet < TRADE_PET_ROWS) << step;
            if (pet >= 0)
                ++petNamed[pet];
        }
        // Pets have marks but no busy count to compare.
        for (int pet = 0; pet < TRADE_PET_ROWS; ++pet)
            EXPECT_EQ(TradePetMarks[pet], petNamed[pet] > 0 ? 1 : 0) << step << " pet " << pet;
    }
    // One partner item group of 14 fields.
    static Payload& itemGroup(Payload& p, int row, const std::string& name, const std::string& description = "d",
                              const std::string& second = "memo")
    {
        // The order is row, name, 1, description, graphic, four zeros, flags, item id, 9, count
        // and second name. The group ends without a closing bar; callers add one with an empty raw
        // field when they need it.
        return p.dec(row).text(name).dec(1).text(description).dec(27001).dec(0).dec(0).dec(0).dec(0).dec(0x101)
            .dec(777).dec(9).dec(5).text(second);
    }
    // The 23 fields of a partner pet.
    static Payload petText(const std::string& name, int level)
    {
        // Each run of values climbs from its own base, so a shifted field shows up: the fifth row
        // value is 14, the first detail value 20, the last element 75.
        Payload p;
        p.text(name).dec(level).dec(3).dec(150).dec(60);
        for (int k = 0; k < 5; ++k)
            p.dec(10 + k);
        p.dec(88).dec(4).text("Wolf").dec(100300);
        for (int k = 0; k < 5; ++k)
            p.dec(20 + k);
        for (int k = 0; k < 4; ++k)
            p.dec(k * 25);
        return p;
    }
};

TEST_F(TradeData, SlotMapsKeepTheirInvariantsThroughRandomSequences)
{
    ASSERT_NE(openWindow(WINDOW_TRADE_WINDOW), nullptr) << "server swaps follow the offer while it is open";
    // The fixed seed gives the same sequence in each run, so a failing step can be repeated.
    std::mt19937 random(5701);
    auto pick = [&](int n) { return (int)(random() % (unsigned)n); };
    for (int step = 0; step < 4000; ++step) {
        std::string what;
        switch (pick(7)) {
        case 0: case 1: {
            int position = pick(TRADE_ITEM_ROWS), slot = 8 + pick(20);
            int before = TradeItemSlotMap[position];
            // Success depends only on the position being free; a slot that is already offered
            // elsewhere is accepted.
            int result = assignTradeItemSlot(position, slot);
            EXPECT_EQ(result, before < 0 ? 1 : 0);
            what = "assign";
            break;
        }
        case 2: {
            int position = pick(TRADE_ITEM_ROWS);
            int before = TradeItemSlotMap[position];
            // A slot named twice loses only one of its counts.
            EXPECT_EQ(releaseTradeItemSlot(position), before);
            what = "release";
            break;
        }
        case 3: {
            int a = pick(TRADE_ITEM_ROWS), b = pick(TRADE_ITEM_ROWS);
            // The result is the first position, also when both positions are the same or empty.
            EXPECT_EQ(swapTradeItemSlots(a, b), a);
            what = "swap";
            break;
        }
        case 4: {
            // The server exchanges two own slots, bag or equipment.
            int a = pick(28), b = pick(28);
            // Slots 0 to 7 are equipment, so a swap may carry an offered item out of the bag, and
            // its entry must then leave the offer.
            syncItemSwapInWindows(a, b);
            what = "server swap";
            break;
        }
        case 5: {
            int position = pick(TRADE_PET_ROWS), pet = pick(TRADE_PET_ROWS);
            int before = TradePetSlotMap[position];
            EXPECT_EQ(assignTradePetSlot(position, pet), before < 0 ? 1 : 0);
            what = "pet assign";
            break;
        }
        default: {
            int position = pick(TRADE_PET_ROWS);
            int before = TradePetSlotMap[position];
            EXPECT_EQ(releaseTradePetSlot(position), before);
            // Half of the releases are followed by a swap, which mixes the order of the pet
            // entries.
            if (pick(2))
                swapTradePetSlots(pick(TRADE_PET_ROWS), pick(TRADE_PET_ROWS));
            what = "pet release";
            break;
        }
        }
        expectOfferConsistent(what.c_str());
        // The ASSERTs in the check leave only that helper; stopping here reports the first broken
        // step and not thousands that follow from it.
        if (HasFailure())
            return;
    }
}

TEST_F(TradeData, SlotMapEdges)
{
    ASSERT_NE(openWindow(WINDOW_TRADE_WINDOW), nullptr);
    EXPECT_EQ(assignTradeItemSlot(3, 9), 1);
    EXPECT_EQ(assignTradeItemSlot(6, 12), 1);
    // An occupied position, or a position or slot outside the tables,
    // changes nothing.
    const int refused[][2] = {{3, 15}, {20, 10}, {-1, 10}, {0, 7}, {0, 28}};
    // In turn: a taken position, a position past the end, a negative one, a slot just below the
    // bag and one just above it.
    for (const auto& r : refused)
        EXPECT_EQ(assignTradeItemSlot(r[0], r[1]), 0) << r[0] << " " << r[1];
    EXPECT_EQ(ItemBusyCount[15], 0);
    EXPECT_EQ(TradeItemMarks[15], 0);
    // Position 4 is empty and 20 is outside the table; both give -1.
    EXPECT_EQ(releaseTradeItemSlot(4), -1);
    EXPECT_EQ(releaseTradeItemSlot(20), -1);
    EXPECT_EQ(getTradeItemSlot(20), -1);

    // SI swaps bag slots 9 and 12: rows 1 and 4 exchange, and so do the
    // offer's entries with their marks and busy counts.
    TradeItems[TRADE_OWN][1].used = 1;
    strcpy(TradeItems[TRADE_OWN][1].name, "nine");
    // The function takes bag slots, not rows: 9 - 8 = 1 and 12 - 8 = 4.
    swapTradeRows(TRADE_OWN, 9, 12);
    syncItemSwapInWindows(9, 12);
    EXPECT_STREQ(TradeItems[TRADE_OWN][4].name, "nine");
    EXPECT_EQ(TradeItems[TRADE_OWN][1].used, 0);
    // Position 3 named slot 9 and position 6 named 12. The entries follow their items, so the
    // numbers change places while both busy counts stay 1.
    EXPECT_EQ(getTradeItemSlot(3), 12);
    EXPECT_EQ(getTradeItemSlot(6), 9);
    EXPECT_EQ(ItemBusyCount[9], 1);
    EXPECT_EQ(ItemBusyCount[12], 1);
    // Slots outside the bag leave the rows alone.
    swapTradeRows(TRADE_OWN, 7, 12);
    swapTradeRows(TRADE_OWN, 12, 28);
    EXPECT_STREQ(TradeItems[TRADE_OWN][4].name, "nine");

    // An offered item the server moves into the equipment leaves the offer
    // and gives its count back.
    syncItemSwapInWindows(12, 2);
    EXPECT_EQ(getTradeItemSlot(3), -1);
    EXPECT_EQ(TradeItemMarks[12], 0);
    EXPECT_EQ(ItemBusyCount[12], 0);
    // The equipment slot takes over no count, because an entry cannot name it.
    EXPECT_EQ(ItemBusyCount[2], 0);
    expectOfferConsistent("into the equipment");

    // With the window closed the offer does not follow.
    releaseWindows();
    syncItemSwapInTrade(9, 12);
    // Slot 9 is what the earlier swap left here; a swap that was followed would have made it 12.
    EXPECT_EQ(getTradeItemSlot(6), 9);
}

TEST_F(TradeData, PartnerItems)
{
    std::string longName(29, 'n');
    std::string description;
    // Nine full lines of 32 bytes. The letters run on across the line ends, so a line cut at the
    // wrong byte would not match.
    for (int i = 0; i < 9 * 32; ++i)
        description += (char)('a' + i % 26);
    struct Case {
        const char* what;
        std::string text;
        int row;
        bool stored;
    };
    Payload complete;
    itemGroup(complete, 2, "Herb", description);
    // The empty raw field puts a closing bar after the second name, which completes the group.
    complete.raw("");
    Payload trailing;
    itemGroup(trailing, 2, "Herb");
    // This second group has only its row and name, and the text ends there.
    trailing.dec(5).text("Trailing");
    Payload outside;
    itemGroup(outside, 20, "Far");
    itemGroup(outside, -1, "Before");
    itemGroup(outside, 7, "Kept");
    outside.raw("");
    const Case cases[] = {
        {"a complete group and a closing bar", complete.str(), 2, true},
        {"only a row and a name", Payload().dec(2).text("Herb").str(), 2, false},
        {"a trailing group ending in its name is dropped", trailing.str(), 5, false},
        {"a row outside the table is skipped, the next kept", outside.str(), 7, true},
    };
    for (const Case& c : cases) {
        // Rows the text does not name keep their contents, so the cases must not see each other's
        // rows.
        memset(TradeItems, 0, sizeof TradeItems);
        parsePartnerItems(c.text.c_str());
        EXPECT_EQ(TradeItems[TRADE_PARTNER][c.row].used, c.stored ? 1 : 0) << c.what;
    }
    parsePartnerItems(trailing.str().c_str());
    EXPECT_STREQ(TradeItems[TRADE_PARTNER][2].name, "Herb") << "the group before the trailing one is kept";

    memset(TradeItems, 0, sizeof TradeItems);
    parsePartnerItems(complete.str().c_str());
    const TradeItemRecord& r = TradeItems[TRADE_PARTNER][2];
    EXPECT_EQ(r.graphic, 27001);
    EXPECT_EQ(r.flags, 0x101);
    EXPECT_EQ(r.itemId, 777);
    EXPECT_EQ(r.count, 5);
    EXPECT_STREQ(r.secondName, "memo");
    // The ninth line is bytes 256 to 287 of the description.
    EXPECT_EQ(std::string(r.description[8]), description.substr(8 * 32, 32));
    EXPECT_EQ(r.pageCount, 2) << "nine lines make two pages";

    // Names over their fields are left empty; rows the text does not name
    // keep what they held.
    TradeItems[TRADE_PARTNER][9].used = 1;
    Payload tooLong;
    itemGroup(tooLong, 3, longName, "", std::string(17, 's'));
    // The first name has 29 bytes and the second 17. Both are too long, yet the row still counts
    // as used; the empty description gives 0 pages.
    tooLong.raw("");
    parsePartnerItems(tooLong.str().c_str());
    EXPECT_EQ(TradeItems[TRADE_PARTNER][3].used, 1);
    EXPECT_STREQ(TradeItems[TRADE_PARTNER][3].name, "");
    EXPECT_STREQ(TradeItems[TRADE_PARTNER][3].secondName, "");
    EXPECT_EQ(TradeItems[TRADE_PARTNER][3].pageCount, 0);
    EXPECT_EQ(TradeItems[TRADE_PARTNER][9].used, 1);
}

TEST_F(TradeData, PartnerPetAndItsTechniques)
{
    // The checks below follow the order of the fields in the text, from the name to the last
    // element.
    parsePartnerPet(1, petText("Rex", 12).str().c_str());
    const TradePetRecord& p = TradePets[TRADE_PARTNER][1];
    EXPECT_EQ(p.used, 1);
    EXPECT_STREQ(p.name, "Rex");
    EXPECT_EQ(p.level, 12);
    EXPECT_EQ(p.race, 3);
    EXPECT_EQ(p.lpMax, 150);
    EXPECT_EQ(p.fpMax, 60);
    EXPECT_EQ(p.rowValues[4], 14);
    EXPECT_EQ(p.loyalty, 88);
    EXPECT_EQ(p.extra, 4);
    EXPECT_STREQ(p.speciesName, "Wolf");
    EXPECT_EQ(p.graphic, 100300);
    EXPECT_EQ(p.detailValues[0], 20);
    EXPECT_EQ(p.elements[3], 75);

    // A negative level keeps the name in an unused row; a long name is
    // "???"; a name that ends the text gives an empty row.
    parsePartnerPet(2, petText("Rex", -1).str().c_str());
    EXPECT_EQ(TradePets[TRADE_PARTNER][2].used, 0);
    EXPECT_STREQ(TradePets[TRADE_PARTNER][2].name, "Rex");
    parsePartnerPet(3, petText(std::string(17, 'x'), 5).str().c_str());
    EXPECT_STREQ(TradePets[TRADE_PARTNER][3].name, "???");
    parsePartnerPet(3, "Only");
    EXPECT_EQ(TradePets[TRADE_PARTNER][3].used, 0);
    EXPECT_STREQ(TradePets[TRADE_PARTNER][3].name, "");

    struct Case {
        const char* what;
        int pet;
        const char* text;
        int usedRows;
    };
    const Case cases[] = {
        {"two names without the closing bar: the first only", 1, "Bite|Howl", 1},
        {"two names with the closing bar", 1, "Bite|Howl|", 2},
        {"a pet whose row is unused", 2, "Bite|Howl|", 0},
        {"a pet outside the five rows", 5, "Bite|Howl|", 0},
        {"a pet below the rows", -1, "Bite|", 0},
    };
    for (const Case& c : cases) {
        // A pet number outside the table has no row of its own, so row 1, which is in use, is
        // watched instead to show that no technique strays into it.
        int row = c.pet >= 0 && c.pet < 5 ? c.pet : 1;
        // Only the used flags are cleared, so names from an earlier case stay; the count below
        // relies on the flags alone.
        for (PetTechniqueRecord& s : TradePets[TRADE_PARTNER][row].skills)
            s.used = 0;
        parsePartnerPetSkills(c.pet, c.text);
        int used = 0;
        for (const PetTechniqueRecord& s : TradePets[TRADE_PARTNER][row].skills)
            used += s.used;
        EXPECT_EQ(used, c.usedRows) << c.what;
    }
    EXPECT_STREQ(TradePets[TRADE_PARTNER][1].skills[1].name, "Howl");
    // A technique name over 24 bytes leaves the old one.
    parsePartnerPetSkills(1, (std::string(25, 'z') + "|").c_str());
    // The row counts as used although its 25-byte name is not stored; the name then reads as
    // empty.
    EXPECT_EQ(TradePets[TRADE_PARTNER][1].skills[0].used, 1);
    EXPECT_STREQ(TradePets[TRADE_PARTNER][1].skills[0].name, "");
    // Pets outside the rows are dropped whole.
    parsePartnerPet(5, petText("Far", 3).str().c_str());
    parsePartnerPet(-1, petText("Far", 3).str().c_str());
    // Looks through all the partner's rows for the name, in case a bad number was bent into a
    // valid row.
    for (const TradePetRecord& r : TradePets[TRADE_PARTNER])
        EXPECT_STRNE(r.name, "Far");
}

TEST_F(TradeData, ATradeStartsWithTheOwnSideAndEnds)
{
    // Own slot 9 becomes trade row 1, since the bag starts at slot 8.
    ItemRecord[9].used = 1;
    strcpy(ItemRecord[9].name, "Gem");
    strcpy(ItemRecord[9].secondName, "cut");
    ItemRecord[9].flags = 0x40;   // not tradeable
    ItemRecord[9].value3 = 321;
    PetRecord[2].present = 1;
    strcpy(PetRecord[2].speciesName, "Wolf");
    PetRecord[2].level = 7;
    PetRecord[2].values10to15[5] = 66;
    PetRecord[2].techniques[4].used = 1;
    strcpy(PetRecord[2].techniques[4].name, "Bite");
    // The first display place points to technique row 4, so Bite must come out as skill 0 of the
    // trade pet.
    PetRecord[2].techniqueOrder[0] = {1, 4, 0};
    // Entries that name no technique row give empty rows.
    PetRecord[2].techniqueOrder[1] = {1, 10, 0};
    PetRecord[2].techniqueOrder[2] = {1, -3, 0};
    // Leftovers of an earlier trade: a skill on the own side, and an item, gold and a state that
    // the start must wipe.
    TradePets[TRADE_OWN][2].skills[1].used = 1;
    TradeItems[TRADE_PARTNER][0].used = 1;
    TradeState.partnerGold = 500;
    TradeState.ownState = 2;

    resetTrade(std::string(17, 'p').c_str());
    EXPECT_STREQ(TradeState.partnerName, "???");
    EXPECT_EQ(TradeState.partnerGold, 0);
    EXPECT_EQ(TradeState.ownState, 0);
    EXPECT_EQ(TradeItems[TRADE_PARTNER][0].used, 0);
    const TradeItemRecord& gem = TradeItems[TRADE_OWN][1];
    EXPECT_EQ(gem.used, 1);
    // The flag 0x40 set above turns into -1 here, which marks the item as not for trade.
    EXPECT_EQ(gem.blocked, -1);
    EXPECT_EQ(gem.itemId, 321);
    EXPECT_STREQ(gem.secondName, "cut");
    const TradePetRecord& pet = TradePets[TRADE_OWN][2];
    EXPECT_EQ(pet.used, 1);
    EXPECT_STREQ(pet.name, "Wolf") << "no own name: the species name";
    EXPECT_EQ(pet.loyalty, 66);
    EXPECT_STREQ(pet.skills[0].name, "Bite");
    // Places 1 and 2 point to rows 10 and -3, which do not exist. Skill 1 also carried an old used
    // flag, so it must be cleared and not just skipped.
    EXPECT_EQ(pet.skills[1].used, 0);
    EXPECT_EQ(pet.skills[2].used, 0);
    EXPECT_EQ(TradePets[TRADE_OWN][0].used, 0);
    ASSERT_TRUE(passUntilOpen(WINDOW_TRADE_WINDOW)) << "the trade window opens after its effect";

    resetTrade("Ann");
    EXPECT_STREQ(TradeState.partnerName, "Ann");
    TradeState.partnerGold = 40;
    TradeState.ownGold = 30;
    TradeItems[TRADE_PARTNER][3].used = 1;
    // Clears one side only: the partner's gold and items go, the own gold and the copied gem stay.
    clearTradeSide(TRADE_PARTNER);
    EXPECT_EQ(TradeState.partnerGold, 0);
    EXPECT_EQ(TradeState.ownGold, 30);
    EXPECT_EQ(TradeItems[TRADE_PARTNER][3].used, 0);
    EXPECT_EQ(TradeItems[TRADE_OWN][1].used, 1);

    ASSERT_TRUE(passUntilOpen(WINDOW_TRADE_WINDOW));
    closeTradeWindowByServer();
    // The call itself only sets the flag; the window is looked for after the next pass, which
    // closes it.
    EXPECT_EQ(TradeState.endedByServer, 1);
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_TRADE_WINDOW), nullptr);
    EXPECT_EQ(sounds(57), soundOn ? 1 : 0);
}

TEST_F(TradeData, PickingAPartnerSendsItsRowAndStartsTheTrade)
{
    ASSERT_EQ(openTradePartnerList("Ann|Bob|"), 1);
    ASSERT_NE(NamePickList.callback, nullptr);
    // The list's callback is called directly, as a click on the second name would do. Its row 1
    // goes out in the TRS line, and the name becomes the trade's partner.
    NamePickList.callback(1, "Bob");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], sentLine("TRS", {1}));
    EXPECT_STREQ(TradeState.partnerName, "Bob");
}

} // namespace
