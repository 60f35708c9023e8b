// The own-character handlers: lines built field by field, encoded by the
// client's codec and given to its dispatcher, fill the game model.
#include "payload_builder.h"
#include "sent_lines.h"

#include "base/action.h"
#include "base/stand_in_calls.h"
#include "field/field_characters.h"
#include "gfx/text_wrap.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "net/line_codec.h"
#include "plat_text.h"
#include "ui/handler_handover.h"
#include "ui/work_state.h"
#include "ui_npc/bank_data.h"
#include "ui/production_window.h"
#include "ui/window_requests.h"
#include "ui_npc/trade_data.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives the own-character handlers from end to end: each fixture test builds a line out of
// Payload fields, passes it to dispatchLine and then reads the global model records the handler
// should have filled. Lines the handlers send back collect in `sent`, which the tests compare or
// expect to be empty. The model, the gate flags and `sent` are shared globals, so SetUp resets
// them before each test, while steps inside one test build on what earlier lines left behind. A
// final test without the fixture checks the text wrapping function directly.
class OwnHandlers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp keeps the test body from running, so no test goes on without
        // its capture of sent lines.
        ASSERT_EQ(captureSentLines(), 0);
        resetGameModel();
        resetStandInCalls();
        // The gate flags are plain globals and outlive a test. The logging-out test ends with
        // receiveSuspended at 1, and without this reset the gated handlers would ignore the lines
        // of whichever test ran next.
        receiveSuspended = 0;
        fieldSuspended = 0;
        // The skill list test leaves this at 1, which would shift the row number in later recipe
        // requests by 100.
        spiritTransformed = 0;
        itemUseSelectionSlot = -1;
        petWindowsDirty = 0;
        // The own id that the party tests rely on: a party row naming 500 is the own character. It
        // is set after resetGameModel so that the reset cannot overwrite it.
        PlayerRecord.objectId = 500;
    }
    void TearDown() override { freeCodecBuffers(); }
};

// A skill group of the CS list.
Payload& skillGroup(Payload& p, int row, const std::string& name, int level, int experience, int hasRecipes = 0, int order = 0)
{
    // The fields must stay in this order, since the handler reads them by position. The fixed 10
    // arrives as maxLevel and the fixed 0x1FF as the mark. The same Payload is returned, so
    // repeated calls append group after group to one list.
    return p.dec(row).dec(3).text(name).dec(level).dec(experience).dec(10).dec(99).dec(0x1FF).dec(hasRecipes).dec(80).dec(order);
}

// One item group of IA (without the slot).
Payload& itemGroup(Payload& p, const std::string& name, const std::string& description = "", int value1 = 5)
{
    return p.text(name).dec(value1).text(description).dec(7000).dec(4).dec(5).dec(6).dec(2).dec(0x01).dec(3).dec(11).dec(12).text("second");
}

} // namespace

TEST_F(OwnHandlers, CpReadsTheFieldsItsMaskNames)
{
    // Mask 1 (bit 0) carries all 30 fields from field 2.
    Payload all;
    all.mask({0});
    // Field k carries k * 10, so an expected value tells its position: level 150 is the 15th value
    // and gold 270 the 27th. A handler that skipped or doubled a field would shift all later
    // values and fail.
    for (int k = 1; k <= 28; ++k)
        all.dec(k * 10);
    // The two texts are fields 29 and 30, matching mask bits 29 and 30 used further down.
    all.text("Hero").text("Brave");
    ASSERT_EQ(dispatchLine("CP", {all}), 0);
    EXPECT_EQ(PlayerRecord.lp, 10);
    EXPECT_EQ(PlayerRecord.magic, 90);
    EXPECT_EQ(PlayerRecord.level, 150);
    EXPECT_EQ(PlayerRecord.derivedB[6], 220);
    EXPECT_EQ(PlayerRecord.elements[3], 260);
    EXPECT_EQ(PlayerRecord.gold, 270);
    EXPECT_EQ(PlayerRecord.currentTitle, 280);
    EXPECT_STREQ(PlayerRecord.name, "Hero");
    EXPECT_STREQ(PlayerRecord.titleText, "Brave");

    // Bits 1 and 2 (mask 6): LP from field 2, LP max from field 3; the rest stays.
    ASSERT_EQ(dispatchLine("CP", {Payload().mask({1, 2}).dec(7).dec(8)}), 0);
    EXPECT_EQ(PlayerRecord.lp, 7);
    EXPECT_EQ(PlayerRecord.lpMax, 8);
    // Still 3 * 10 from the first line: fp is the third value, and bit 3 is not in mask 6.
    EXPECT_EQ(PlayerRecord.fp, 30);

    // Bit 0 with other bits still carries every field.
    Payload both;
    // Read bit by bit, this mask would put the first value into field 5 and leave lp at 7. Getting
    // lp 1 and gold 27 shows that bit 0 overrides the other bits.
    both.mask({0, 5});
    for (int k = 1; k <= 28; ++k)
        both.dec(k);
    ASSERT_EQ(dispatchLine("CP", {both}), 0);
    EXPECT_EQ(PlayerRecord.lp, 1);
    EXPECT_EQ(PlayerRecord.gold, 27);

    // An empty mask carries every field too.
    Payload empty;
    empty.raw("");
    // The offset of 1000 keeps these values apart from those of the earlier lines, so a record
    // left unchanged cannot pass.
    for (int k = 1; k <= 28; ++k)
        empty.dec(k + 1000);
    empty.text("Other");
    ASSERT_EQ(dispatchLine("CP", {empty}), 0);
    EXPECT_EQ(PlayerRecord.lp, 1001);
    EXPECT_EQ(PlayerRecord.currentTitle, 1028);
    EXPECT_STREQ(PlayerRecord.name, "Other");

    // Names: 16 bytes are stored, 17 leave the old text.
    ASSERT_EQ(dispatchLine("CP", {Payload().mask({29}).text(std::string(16, 'n'))}), 0);
    EXPECT_EQ(std::string(PlayerRecord.name), std::string(16, 'n'));
    // The title behind the refused name must still arrive: a text that is too long is skipped as a
    // field, not treated as the end of the line.
    ASSERT_EQ(dispatchLine("CP", {Payload().mask({29, 30}).text(std::string(17, 'x')).text("T")}), 0);
    EXPECT_EQ(std::string(PlayerRecord.name), std::string(16, 'n'));
    EXPECT_STREQ(PlayerRecord.titleText, "T");
}

TEST_F(OwnHandlers, Cp2MoveSpeedAndJobName)
{
    // Values follow in ascending bit order without gaps: 40 belongs to bit 12, 241405 to bit 16
    // and 0 to bit 18.
    ASSERT_EQ(dispatchLine("CP2", {Payload().mask({12, 16, 18}).dec(40).dec(241405).dec(0)}), 0);
    EXPECT_EQ(PlayerRecord.injury, 40);
    EXPECT_EQ(PlayerRecord.faceGraphic, 241405);
    EXPECT_EQ(PlayerRecord.moveSpeed, 100) << "0 or less is stored as 100";
    ASSERT_EQ(dispatchLine("CP2", {Payload().mask({18}).dec(120)}), 0);
    EXPECT_EQ(PlayerRecord.moveSpeed, 120);

    struct Case {
        std::string name;
        const char* stored;
    } cases[] = {
        {std::string(23, 'j'), nullptr},
        {std::string(24, 'j'), "???"},
        {"a|b,c\\", "a|b,c\\"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(dispatchLine("CJ", {7, Payload().text(c.name)}), 0);
        EXPECT_EQ(jobId, 7);
        EXPECT_STREQ(jobName, c.stored ? c.stored : c.name.c_str());
    }
}

TEST_F(OwnHandlers, CsFillsSkillsClearsRowsRequestsRecipesAndSorts)
{
    // Row 4 gets leftovers at several depths, because the empty name sent for it below must clear
    // the name, level, techniques and recipes together.
    strcpy(SkillRecord[4].name, "old");
    SkillRecord[4].level = 9;
    SkillRecord[4].techniques[10].used = 1;
    SkillRecord[4].recipes[3].id = 8;
    // Set so that the check below can see the arriving list cancel the pending swap.
    skillSwapPending = 1;
    Payload p;
    skillGroup(p, 0, "Smith", 3, 40, 1, 30);
    skillGroup(p, 2, std::string(24, 's'), 1, 2, 0, 10);
    // Row 15 is outside the table. It also asks for recipes, so the single sent line expected
    // below proves that no request goes out for a refused row.
    skillGroup(p, 15, "Outside", 1, 1, 1, 0);
    skillGroup(p, 4, "", -1, -1, 0, 0);
    skillGroup(p, 5, std::string(25, 's'), 1, 2, 0, 20);
    // An empty field where the next row number belongs. The complete group for row 6 after it must
    // not be read.
    p.empty();
    skillGroup(p, 6, "After the end", 1, 1, 0, 0);
    ASSERT_EQ(dispatchLine("CS", {p}), 0);

    EXPECT_STREQ(SkillRecord[0].name, "Smith");
    EXPECT_EQ(SkillRecord[0].level, 3);
    EXPECT_EQ(SkillRecord[0].experience, 40);
    EXPECT_EQ(SkillRecord[0].maxLevel, 10);
    // 0x1FF & 0xFF is 0xFF.
    EXPECT_EQ(SkillRecord[0].mark, 0xFF) << "the mark keeps its low byte";
    EXPECT_EQ(std::string(SkillRecord[2].name), std::string(24, 's'));
    EXPECT_STREQ(SkillRecord[5].name, "???");
    EXPECT_STREQ(SkillRecord[4].name, "");
    EXPECT_EQ(SkillRecord[4].level, 0);
    EXPECT_EQ(SkillRecord[4].techniques[10].used, 0);
    EXPECT_EQ(SkillRecord[4].recipes[3].id, -1);
    EXPECT_STREQ(SkillRecord[6].name, "") << "an empty row field ends the list";
    EXPECT_EQ(skillSwapPending, 0);
    ASSERT_EQ(sent.size(), 1u) << "only the row with recipes asks for them";
    EXPECT_EQ(sent[0], std::string("IR ") + encodeBase62(0) + " ");
    // Rows in use first, by order value.
    EXPECT_EQ(SkillOrderKeys[0].row, 2);
    // The order values were 10 for row 2, 20 for row 5 and 30 for row 0, giving 2, 5, 0. Row 4
    // came with order 0 but has no name, so it counts as unused and does not move to the front.
    EXPECT_EQ(SkillOrderKeys[1].row, 5);
    EXPECT_EQ(SkillOrderKeys[2].row, 0);
    EXPECT_EQ(SkillOrderKeys[3].used, 0);

    sent.clear();
    // While this is set, the request carries the row plus 100: row 3 is asked for as 103.
    spiritTransformed = 1;
    Payload work;
    skillGroup(work, 3, "Cook", 1, 1, 1, 0);
    ASSERT_EQ(dispatchLine("CS", {work}), 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::string("IR ") + encodeBase62(103) + " ");
}

TEST_F(OwnHandlers, CtTechniquesAndTheirBounds)
{
    SkillRecord[1].techniques[5].used = 1;
    Payload p;
    // A group with an empty name is passed over without using up a row, which is why Strike ends
    // up in row 0 and not in row 1.
    p.text("").text("skipped").dec(1).dec(1).dec(1).dec(1);
    p.text("Strike").text(std::string(97, 't')).dec(12).dec(4).dec(0x5123).dec(6);
    // With Strike in row 0, T0 to T9 take rows 1 to 10, so T4 is found in row 5. T10 would need
    // index 11 and is one group more than the checked rows can take.
    for (int k = 0; k < 11; ++k)
        p.text("T" + std::to_string(k)).text("x").dec(k).dec(0).dec(0).dec(0);
    p.text("last");
    ASSERT_EQ(dispatchLine("CT", {1, p}), 0);
    const TechniqueRecord* t = SkillRecord[1].techniques;
    EXPECT_EQ(t[0].used, 1);
    EXPECT_STREQ(t[0].name, "Strike");
    EXPECT_STREQ(t[0].text, "???");
    EXPECT_EQ(t[0].fpCost, 12);
    EXPECT_EQ(t[0].value5Low, 0x123);
    EXPECT_EQ(t[0].value5High, 5);
    EXPECT_STREQ(t[5].name, "T4") << "the earlier rows were zeroed and refilled";
    EXPECT_STREQ(t[10].name, "T9");
    // dispatchLine returns 0 for these refused rows as well. The return value does not tell
    // whether the model changed, so the records have to be checked separately.
    for (int row : {-1, 15})
        EXPECT_EQ(dispatchLine("CT", {row, Payload().text("X").text("y").dec(1).dec(1).dec(1).dec(1)}), 0);
    EXPECT_STREQ(t[0].name, "Strike");

    // A group whose name is the last field ends the list unread.
    ASSERT_EQ(dispatchLine("CT", {2, Payload().text("Only")}), 0);
    EXPECT_EQ(SkillRecord[2].techniques[0].used, 0);
}

TEST_F(OwnHandlers, TitlesKeepASortedCopy)
{
    Payload p;
    // TITLE groups carry no row number; their position is the row. The loop therefore sends a
    // group for every row, with id -1 for the unused ones.
    for (int row = 0; row < MAX_TITLES; ++row) {
        // 35 bytes is the longest title that fits. Row 2 has a name and a value but id -1, and the
        // id decides: the name is emptied and the value becomes -1.
        if (row == 0)
            p.text(std::string(35, 'a')).dec(30).dec(1);
        else if (row == 1)
            p.text(std::string(36, 'b')).dec(10).dec(2);
        else if (row == 2)
            p.text("gone").dec(-1).dec(3);
        else
            p.text("").dec(-1).dec(0);
    }
    ASSERT_EQ(dispatchLine("TITLE", {p}), 0);
    EXPECT_EQ(std::string(TitleRecord[0].name), std::string(35, 'a'));
    EXPECT_STREQ(TitleRecord[1].name, "???") << "a name longer than the row becomes ???";
    EXPECT_EQ(TitleRecord[2].id, -1);
    EXPECT_STREQ(TitleRecord[2].name, "");
    EXPECT_EQ(TitleRecord[2].value, -1);
    // Sorted by id, ascending: 30, 10, -1 becomes 10, 30, -1. The unused id goes last although it
    // is the smallest number.
    EXPECT_EQ(SortedTitleRecord[0].id, 10);
    EXPECT_EQ(SortedTitleRecord[1].id, 30);
    EXPECT_EQ(SortedTitleRecord[2].id, -1);
}

TEST_F(OwnHandlers, PartyJoinsLeadsAndEnds)
{
    // The own character and member 600 are on the field; 700 is out of view.
    InitActionList();
    // The own row is linked to this Action, so it has to exist before the first CN line. The
    // action list must be initialised before an Action is taken from it.
    ownCharacterAction = GetAction(2, 0);
    setFieldCharacter(600, 100002, 3, 4, 0, "Member", "", "", 1, 0, 0, 0, 1);
    Action* member = getCharacterAction(600);
    // Without this check a null member would make the later link comparison pass with nothing
    // linked.
    ASSERT_NE(member, nullptr);
    ASSERT_EQ(dispatchLine("CN", {0, Payload().mask({0}).dec(500).dec(20).dec(3).dec(4).dec(5).text("Me")}), 0);
    EXPECT_EQ(partyActive, 1);
    EXPECT_EQ(PartyMember[0].used, 1);
    // The two bits are separate: 0x0200 marks a party member and 0x0100 the leader. Row 0 gets
    // both, row 1 just 0x0200.
    EXPECT_EQ(PlayerRecord.statusBits & 0x0300, 0x0300) << "row 0 naming the own id makes the own character leader";
    EXPECT_EQ(PartyMember[0].action, ownCharacterAction) << "the own row links the own Action";
    ASSERT_EQ(dispatchLine("CN", {1, Payload().mask({1, 6}).dec(600).text(std::string(17, 'm'))}), 0);
    EXPECT_STREQ(PartyMember[1].name, "???");
    EXPECT_EQ(PartyMember[1].action, member) << "a member in view is linked";
    FieldCharacter* record = &FieldCharacters[findFieldCharacter(600)];
    EXPECT_EQ(record->statusBits & 0x0300, 0x0200) << "row 1 marks a member, not a leader";
    ASSERT_EQ(dispatchLine("CN", {2, Payload().mask({1}).dec(700)}), 0);
    EXPECT_EQ(PartyMember[2].action, nullptr) << "a member out of view has no Action";
    // A mask of 0 frees the row. Rows 0 and 1 are still in use, so the party goes on.
    ASSERT_EQ(dispatchLine("CN", {2, Payload().raw("0")}), 0);
    ASSERT_EQ(dispatchLine("CN", {5, Payload().mask({1}).dec(700)}), 0);
    ASSERT_EQ(dispatchLine("CN", {-1, Payload().mask({1}).dec(700)}), 0);
    for (int r = 2; r < MAX_PARTY; ++r)
        EXPECT_EQ(PartyMember[r].used, 0);

    // This leaves row 0 alone in use, which ends the party: partyActive drops to 0, row 0 is freed
    // and both own status bits go.
    ASSERT_EQ(dispatchLine("CN", {1, Payload().raw("0")}), 0);
    EXPECT_EQ(PartyMember[1].used, 0);
    EXPECT_EQ(PartyMember[1].objectId, 0);
    EXPECT_EQ(record->statusBits & 0x0200, 0) << "the member who left is unmarked";
    EXPECT_EQ(partyActive, 0) << "one row left ends the party";
    EXPECT_EQ(PartyMember[0].used, 0) << "the party is left";
    EXPECT_EQ(PlayerRecord.statusBits & 0x0300, 0);
}

TEST_F(OwnHandlers, PartyRequestResults)
{
    // The second number is the kind and the first the result: 1 sets the member bit, 0 leaves the
    // party.
    ASSERT_EQ(dispatchLine("PR", {1, 1}), 0);
    EXPECT_EQ(PlayerRecord.statusBits & 0x0200, 0x0200);
    ASSERT_EQ(dispatchLine("PR", {0, 2}), 0);
    EXPECT_TRUE(sent.empty()) << "only kind 1 acts";
    // Gives the leave something to undo. The direction is set to 3 because the SP line sent on
    // leaving ends with it in base 62.
    partyActive = 1;
    PartyMember[0].used = 1;
    PartyMember[0].objectId = 500;
    PlayerRecord.direction = 3;
    ASSERT_EQ(dispatchLine("PR", {0, 1}), 0);
    EXPECT_EQ(partyActive, 0);
    EXPECT_EQ(PartyMember[0].used, 0) << "the party is left";
    EXPECT_EQ(PlayerRecord.statusBits & 0x0200, 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::string("SP 0 0 ") + encodeBase62(3) + " ");
}

TEST_F(OwnHandlers, PetsTheirSecondSetAndTechniques)
{
    ASSERT_EQ(dispatchLine("KP", {5, Payload().mask({0}).dec(1)}), 0);
    ASSERT_EQ(dispatchLine("KP", {-1, Payload().mask({0}).dec(1)}), 0);
    EXPECT_EQ(petWindowsDirty, 0) << "pets outside 0..4 change nothing";

    // Bits 1, 9, 22, 23 and 24 select graphic, level, species name, own name and state. The own
    // name of 17 bytes is refused, yet the state after it is still read. 0x12 splits into state 2
    // from the low bits and the marked flag from 0x10.
    ASSERT_EQ(dispatchLine("KP", {1, Payload().mask({1, 9, 22, 23, 24}).dec(100300).dec(12).text("Wolf").text(std::string(17, 'w')).dec(0x12)}), 0);
    EXPECT_EQ(PetRecord[1].present, 1);
    EXPECT_EQ(PetRecord[1].graphic, 100300);
    EXPECT_EQ(PetRecord[1].level, 12);
    EXPECT_STREQ(PetRecord[1].speciesName, "Wolf");
    EXPECT_STREQ(PetRecord[1].ownName, "") << "a name too long leaves the old text";
    EXPECT_EQ(PetRecord[1].state, 2);
    EXPECT_EQ(PetRecord[1].marked, 1);
    EXPECT_EQ(PetCount, 1);
    EXPECT_EQ(petWindowsDirty, 1);

    // KP2 has its own numbering of bits: bit 1 here is the first of the K values, not the graphic
    // as in KP.
    ASSERT_EQ(dispatchLine("KP2", {1, Payload().mask({1, 16}).dec(11).dec(77)}), 0);
    EXPECT_EQ(PetRecord[1].valuesK1toK5[0], 11);
    EXPECT_EQ(PetRecord[1].orderValue, 77);

    Payload t;
    t.dec(0).dec(2).text("Bite").text("bites").dec(5).dec(6).dec(7).dec(8);
    t.dec(2).dec(0).text("").text("").dec(0).dec(0).dec(0).dec(0);
    t.dec(10).dec(2).text("Outside").text("x").dec(5).dec(6).dec(7).dec(8);
    t.dec(3).dec(2).text(std::string(25, 'n')).text("y").dec(5).dec(6).dec(7).dec(9);
    // Marked as used beforehand, so that the empty group for row 2 has something to free.
    PetRecord[1].techniques[2].used = 1;
    ASSERT_EQ(dispatchLine("PT", {1, t}), 0);
    EXPECT_STREQ(PetRecord[1].techniques[0].name, "Bite");
    EXPECT_EQ(PetRecord[1].techniques[0].orderValue, 8);
    EXPECT_EQ(PetRecord[1].techniques[2].used, 0);
    EXPECT_STREQ(PetRecord[1].techniques[3].name, "???");
    ASSERT_EQ(dispatchLine("PT", {2, t}), 0);
    EXPECT_EQ(PetRecord[2].techniques[0].used, 0) << "a pet that is not present";

    ASSERT_EQ(dispatchLine("KP2", {1, Payload().raw("0")}), 0);
    EXPECT_EQ(PetRecord[1].present, 0);
    EXPECT_STREQ(PetRecord[1].speciesName, "");
    EXPECT_EQ(PetRecord[1].graphic, 100300) << "KP2 mask 0 leaves the rest";
    // A KP mask of 0 clears more than that of KP2: the graphic goes too, and the pet count falls
    // back to 0.
    ASSERT_EQ(dispatchLine("KP", {1, Payload().raw("0")}), 0);
    EXPECT_EQ(PetRecord[1].graphic, 0);
    EXPECT_EQ(PetCount, 0);

    // Pet 4 is the last valid index and was never made present here, yet it takes the points. The
    // line for pet 5 is dropped.
    ASSERT_EQ(dispatchLine("PLVUP", {4, 9}), 0);
    ASSERT_EQ(dispatchLine("PLVUP", {5, 9}), 0);
    EXPECT_EQ(PetRecord[4].unspentPoints, 9);
}

TEST_F(OwnHandlers, ItemListUpdatesAndSwaps)
{
    // A used, selected slot that IA sends with an empty name: the slot must be emptied and the
    // selection taken back to -1.
    ItemRecord[12].used = 1;
    strcpy(ItemRecord[12].name, "old");
    itemUseSelectionSlot = 12;
    std::string description;
    for (int i = 0; i < 767; ++i)
        description += (char)('a' + i % 26);
    Payload p;
    for (int slot = 0; slot < MAX_ITEMS; ++slot) {
        if (slot == 0)
            itemGroup(p, "Sword", description, -4);
        else if (slot == 1)
            itemGroup(p, BIG5("許功蓋"), "x");
        else if (slot == 8)
            itemGroup(p, "Herb", "");
        else
            itemGroup(p, "", "");
    }
    // Row 4 of the own trade side stands for slot 12, since the bag starts at slot 8 there. The
    // emptied slot must also clear this stale copy.
    TradeItems[TRADE_OWN][4].used = 1;
    strcpy(TradeItems[TRADE_OWN][4].name, "stale");
    ASSERT_EQ(dispatchLine("IA", {p}), 0);
    EXPECT_EQ(ItemRecord[0].used, 1);
    EXPECT_EQ(ItemRecord[0].value1, 0) << "a negative value is stored as 0";
    EXPECT_EQ(ItemRecord[0].graphic, 7000);
    EXPECT_EQ(ItemRecord[0].count, 12);
    EXPECT_STREQ(ItemRecord[0].secondName, "second");
    EXPECT_EQ(ItemRecord[0].hasText, 1);
    EXPECT_EQ(ItemRecord[0].pageCount, 2);
    EXPECT_EQ(std::string(ItemRecord[0].description[15]), description.substr(15 * 32, 32)) << "767 bytes over 16 lines";
    EXPECT_STREQ(ItemRecord[1].name, BIG5("許功蓋")) << "second bytes 0x5C and 0x7C kept";
    EXPECT_EQ(ItemRecord[12].used, 0);
    EXPECT_STREQ(ItemRecord[12].name, "");
    EXPECT_EQ(itemUseSelectionSlot, -1);
    // The trade's own side mirrors the whole bag.
    EXPECT_EQ(TradeItems[TRADE_OWN][0].used, 1);
    EXPECT_STREQ(TradeItems[TRADE_OWN][0].name, "Herb");
    EXPECT_EQ(TradeItems[TRADE_OWN][0].itemId, 3);
    EXPECT_EQ(TradeItems[TRADE_OWN][0].count, 12);
    EXPECT_EQ(TradeItems[TRADE_OWN][0].blocked, 0) << "flag 0x01: tradeable";
    EXPECT_EQ(TradeItems[TRADE_OWN][4].used, 0);
    EXPECT_STREQ(TradeItems[TRADE_OWN][4].name, "");

    // I: one slot of the equipment leaves the mirrors alone; a bag slot
    // reaches both; a slot outside the table changes nothing.
    resetStandInCalls();
    Payload one;
    // Slot 3 is equipment, 28 is outside the table and 9 is in the bag. The refused group still
    // has to be read to its end, or the slot number 9 after it would be missed.
    one.dec(3);
    itemGroup(one, "Shield");
    one.dec(28);
    itemGroup(one, "Outside");
    one.dec(9);
    itemGroup(one, "Ring");
    ASSERT_EQ(dispatchLine("I", {one}), 0);
    EXPECT_STREQ(ItemRecord[3].name, "Shield");
    EXPECT_STREQ(ItemRecord[9].name, "Ring");
    EXPECT_STREQ(TradeItems[TRADE_OWN][1].name, "Ring");
    EXPECT_EQ(TradeItems[TRADE_OWN][0].used, 1) << "slot 8 untouched";
    EXPECT_STREQ(BankColumns[BANK_BAG_COLUMN].rows[9 - BANK_BAG_FIRST_SLOT].name, "Ring");
    EXPECT_EQ(BankColumns[BANK_BAG_COLUMN].rows[9 - BANK_BAG_FIRST_SLOT].used, 1);
    // A group whose name is the last field is not handled.
    ASSERT_EQ(dispatchLine("I", {Payload().dec(5).text("Last")}), 0);
    EXPECT_EQ(ItemRecord[5].used, 0);
    // An empty name frees the slot and keeps its name.
    Payload freed;
    freed.dec(3);
    itemGroup(freed, "");
    ASSERT_EQ(dispatchLine("I", {freed}), 0);
    EXPECT_EQ(ItemRecord[3].used, 0);
    EXPECT_STREQ(ItemRecord[3].name, "Shield");

    // The selection and the hold count on slot 9 react differently to the swap: the selection is
    // dropped, while the count of 2 moves to slot 10 with the item.
    itemUseSelectionSlot = 9;
    ItemBusyCount[9] = 2;
    ASSERT_EQ(dispatchLine("SI", {9, 10}), 0);
    EXPECT_STREQ(ItemRecord[10].name, "Ring");
    EXPECT_EQ(itemUseSelectionSlot, -1);
    // The windows' hold on slot 9 went with its item.
    EXPECT_EQ(ItemBusyCount[9], 0);
    EXPECT_EQ(ItemBusyCount[10], 2);
    EXPECT_STREQ(TradeItems[TRADE_OWN][2].name, "Ring");
    EXPECT_EQ(TradeItems[TRADE_OWN][1].used, 0);
    // The bank's bag column follows the swap.
    EXPECT_STREQ(BankColumns[BANK_BAG_COLUMN].rows[10 - BANK_BAG_FIRST_SLOT].name, "Ring");
    EXPECT_EQ(BankColumns[BANK_BAG_COLUMN].rows[9 - BANK_BAG_FIRST_SLOT].used, 0);
    // One valid slot is not enough: with 28 as the target nothing moves, neither the item, the
    // hold count nor the bank row.
    ASSERT_EQ(dispatchLine("SI", {9, 28}), 0);
    EXPECT_EQ(ItemBusyCount[10], 2);
    EXPECT_STREQ(BankColumns[BANK_BAG_COLUMN].rows[10 - BANK_BAG_FIRST_SLOT].name, "Ring");
}

TEST_F(OwnHandlers, SmallValues)
{
    // Seconds are stored as milliseconds. 2147483 * 1000 = 2147483000 still fits an int, but
    // 2147484000 is past INT_MAX (2147483647), so from there on the value stays at INT_MAX instead
    // of overflowing. Negative times become 0.
    struct Case {
        int seconds;
        int timeLeft;
    } timers[] = {{-5, 0}, {3, 3000}, {2147483, 2147483000}, {2147484, INT_MAX}, {INT_MAX, INT_MAX}};
    for (const Case& c : timers) {
        ASSERT_EQ(dispatchLine("BT", {c.seconds, 1}), 0);
        EXPECT_EQ(PlayerRecord.timeLeft, c.timeLeft) << c.seconds;
        EXPECT_EQ(PlayerRecord.timeRunning, 1);
    }
    // The handler drops bit 0x02, so 0x7F becomes 0x7D. It also keeps just 16 bits: 0x1FFFF
    // becomes 0xFFFF and then 0xFFFD.
    ASSERT_EQ(dispatchLine("FS", {0x7F}), 0);
    EXPECT_EQ(PlayerRecord.socialFlags, 0x7D);
    ASSERT_EQ(dispatchLine("FS", {0x1FFFF}), 0);
    EXPECT_EQ(PlayerRecord.socialFlags, 0xFFFD);
    ASSERT_EQ(dispatchLine("POS", {1}), 0);
    EXPECT_EQ(PlayerRecord.battleRow, 1);
    ASSERT_EQ(dispatchLine("LVUP", {4}), 0);
    EXPECT_EQ(unspentStatPoints, 4);

    int before = ChatLogWritePos;
    ASSERT_EQ(dispatchLine("PS", {1, 0, 0, 0}), 0);
    EXPECT_EQ(ChatLogWritePos, before);
    ASSERT_EQ(dispatchLine("PS", {0, 0, 0, 0}), 0);
    // The write position is the next free line, so the newest one lies just before it. Adding
    // CHAT_LOG_LINES first keeps the index from going negative when the position has wrapped to 0.
    const ChatLogLine& line = ChatLog[(ChatLogWritePos + CHAT_LOG_LINES - 1) % CHAT_LOG_LINES];
    EXPECT_STREQ(line.text, CP949("실패했습니다! "));
    EXPECT_EQ(line.codePage, CP_949);
    EXPECT_EQ(line.colour, 4);
    EXPECT_EQ(line.kind, 3);
}

TEST_F(OwnHandlers, GatedHandlersLeaveTheModelAloneWhileLoggingOut)
{
    // Whole records are compared as bytes, so a change to any field is noticed, including fields
    // no other test looks at.
    struct Snapshot {
        PlayerRecordData player;
        ItemRecordData items[MAX_ITEMS];
        PetRecordData pets[MAX_PETS];
        SkillRecordData skills[MAX_SKILLS];
        TitleRecordData titles[MAX_TITLES];
        PartyMemberData party[MAX_PARTY];
        char job[JOB_NAME_SIZE];
        int jobId;
        int16_t partyActive;
    };
    // Static storage starts zeroed, padding included. memcmp also reads the padding between
    // members, and on the stack it could differ between the two snapshots.
    static Snapshot before, after;
    auto take = [](Snapshot* s) {
        memcpy(&s->player, &PlayerRecord, sizeof PlayerRecord);
        memcpy(s->items, ItemRecord, sizeof ItemRecord);
        memcpy(s->pets, PetRecord, sizeof PetRecord);
        memcpy(s->skills, SkillRecord, sizeof SkillRecord);
        memcpy(s->titles, TitleRecord, sizeof TitleRecord);
        memcpy(s->party, PartyMember, sizeof PartyMember);
        memcpy(s->job, jobName, sizeof jobName);
        s->jobId = jobId;
        s->partyActive = partyActive;
    };
    // A present pet and an active party give KP2, PT and PR something to change if their gate did
    // not hold. Both are set before the first snapshot so that they do not count as a difference.
    PetRecord[0].present = 1;
    partyActive = 1;
    take(&before);
    receiveSuspended = 1;
    Payload all = Payload().mask({0});
    for (int k = 0; k < 40; ++k)
        all.dec(k + 1);
    Payload groups;
    // The recipe flag is set so that an ungated CS would send an IR line; the empty `sent` below
    // covers that.
    skillGroup(groups, 0, "Skill", 1, 1, 1, 0);
    EXPECT_EQ(dispatchLine("CP", {all}), 0);
    EXPECT_EQ(dispatchLine("CP2", {all}), 0);
    EXPECT_EQ(dispatchLine("CJ", {3, "Job"}), 0);
    EXPECT_EQ(dispatchLine("CS", {groups}), 0);
    EXPECT_EQ(dispatchLine("CT", {0, Payload().text("T").text("t").dec(1).dec(1).dec(1).dec(1)}), 0);
    EXPECT_EQ(dispatchLine("TITLE", {Payload().text("T").dec(1).dec(1)}), 0);
    EXPECT_EQ(dispatchLine("CN", {1, all}), 0);
    EXPECT_EQ(dispatchLine("CN", {1, "0"}), 0);
    EXPECT_EQ(dispatchLine("KP", {0, all}), 0);
    EXPECT_EQ(dispatchLine("KP2", {0, all}), 0);
    EXPECT_EQ(dispatchLine("PT", {0, Payload().dec(0).dec(1).text("N").text("t").dec(1).dec(1).dec(1).dec(1)}), 0);
    EXPECT_EQ(dispatchLine("IA", {Payload().text("Item").dec(1).text("d").dec(1)}), 0);
    EXPECT_EQ(dispatchLine("I", {Payload().dec(0).text("Item").dec(1)}), 0);
    EXPECT_EQ(dispatchLine("IR", {0, all}), 0);
    EXPECT_EQ(dispatchLine("BT", {5, 1}), 0);
    EXPECT_EQ(dispatchLine("SI", {0, 1}), 0);
    EXPECT_EQ(dispatchLine("PR", {0, 1}), 0);
    EXPECT_EQ(dispatchLine("FS", {5}), 0);
    EXPECT_EQ(dispatchLine("TU", {1, 1, "7"}), 0);
    take(&after);
    EXPECT_EQ(memcmp(&before, &after, sizeof before), 0);
    EXPECT_TRUE(sent.empty());
    // CraftResult is not part of the snapshot, so the effect of TU is checked on its own.
    EXPECT_EQ(CraftResult.experience, 0);

    // TU waits for the field as well; the ungated handlers act.
    receiveSuspended = 0;
    // receiveSuspended is off at this point, so fieldSuspended alone must hold TU back.
    fieldSuspended = 1;
    EXPECT_EQ(dispatchLine("TU", {1, 1, "7"}), 0);
    EXPECT_EQ(CraftResult.experience, 0);
    fieldSuspended = 0;
    EXPECT_EQ(dispatchLine("TU", {1, 1, "7"}), 0);
    // With 5 as the second value the line is ignored, so the experience stays at 7 from the line
    // before.
    EXPECT_EQ(dispatchLine("TU", {1, 5, "9"}), 0);
    EXPECT_EQ(CraftResult.experience, 7);
    // LVUP and POS do not look at this flag and must store their values even while it is set.
    receiveSuspended = 1;
    EXPECT_EQ(dispatchLine("LVUP", {6}), 0);
    EXPECT_EQ(dispatchLine("POS", {1}), 0);
    EXPECT_EQ(unspentStatPoints, 6);
    EXPECT_EQ(PlayerRecord.battleRow, 1);
}

TEST(TextWrap, WrapsAtTheWidthWithoutSplittingCharacters)
{
    // 15 bytes of text and the terminator fit. That is why a width of 16 is refused, and why the
    // last case stops after seven "$1" codes: they take 14 bytes, and an eighth would leave no
    // room for the terminator.
    char out[16];
    // A Big5 character takes two columns and moves to the next line whole: "abc" plus one needs 5
    // columns, so width 4 breaks before it. "$$" counts as one column and "$1" as none, a "$" at
    // the very end is dropped, and a lone lead byte is kept. A line past the end of the text gives
    // an empty string with result 1, while a negative line or a bad width gives 0.
    struct Case {
        std::string text;
        int line, width;
        int result;
        std::string expected;
    } cases[] = {
        {std::string(BIG5("一二三四五六")), 0, 10, 1, std::string(BIG5("一二三四五"))},
        {std::string(BIG5("一二三四五六")), 1, 10, 1, std::string(BIG5("六"))},
        {std::string(BIG5("一二三四五六")), 2, 10, 1, ""},
        {"abc" + std::string(BIG5("一")), 0, 4, 1, "abc"},
        {"abc" + std::string(BIG5("一")), 1, 4, 1, std::string(BIG5("一"))},
        {"a$$b$1c", 0, 3, 1, "a$$b"},
        {"a$$b$1c", 1, 3, 1, "$1c"},
        {"ab\ncd", 1, 8, 1, "cd"},
        {"ab$", 0, 8, 1, "ab"},
        {"abc", -1, 8, 0, "keep"},
        {"abc", 0, 0, 0, "keep"},
        {"abc", 0, 16, 0, "keep"},
        {"\xA4", 0, 8, 1, "\xA4"},
        {"$1$1$1$1$1$1$1$1$1x", 0, 8, 1, "$1$1$1$1$1$1$1"},
    };
    for (const Case& c : cases) {
        // Refilled for each case so that a refused call can be seen to leave the buffer untouched.
        strcpy(out, "keep");
        EXPECT_EQ(getWrappedLine(out, sizeof out, c.text.c_str(), c.line, c.width), c.result) << c.text;
        EXPECT_EQ(std::string(out), c.expected) << c.text << " line " << c.line;
    }
}
