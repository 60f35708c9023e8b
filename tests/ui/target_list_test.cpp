// The item-use target lists: the candidate and detail rows read from the
// server's answers, what is sent when the player chooses, and the used
// item's busy count, which every way through the lists gives back.
#include "window_test_table.h"

#include "base/game_state.h"
#include "field/field_characters.h"
#include "field/own_walk.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "net/message_dispatch.h"
#include "sent_lines.h"
#include "ui/item_moves.h"
#include "ui/target_lists.h"
#include "ui/walk_away.h"
#include "ui/window_requests.h"
#include "pick_list_picks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// BUSY_BEFORE is 2 and not 0, so code that clears the count instead of taking back its own hold
// fails the tests.
enum { OWN_X = 12, OWN_Y = 34, OWN_ID = 500, MEMBER_ID = 600, USED_SLOT = 9, BUSY_BEFORE = 2 };

// Follows an item's use from the server's first answer to the line that uses it. The candidate
// text opens the pick list, picking a row sends GPDI, the detail text replaces that list with the
// detail list, and picking there sends IDF. SetUp gives the player a place, a record and an item
// in use, which the lists and the sent lines are checked against.
class TargetLists : public WindowTest {
public:
    // One frame, the pick lists' opening effects played out first: a list
    // a case opens is there to read and pick from.
    void pass(void)
    {
        finishWindowOpening(WINDOW_CHARACTER_PICK_LIST);
        finishWindowOpening(WINDOW_TARGET_DETAIL_LIST);
        WindowTest::pass();
    }

protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_EQ(captureSentLines(), 0);
        // The lists open through this service table. Checking it here means that a case where
        // nothing opens fails or passes for its own reasons.
        ASSERT_NE(NpcWindowServices.openCharacterPickList, nullptr);
        GameMode = GAME_MODE_FIELD;
        // The player's place is part of the IDF line and is also where the walk-away point is set
        // when a list opens.
        WalkState.playerX = OWN_X;
        WalkState.playerY = OWN_Y;
        PlayerRecord.objectId = OWN_ID;
        strcpy(PlayerRecord.name, "Hero");
        PlayerRecord.level = 7;
        PlayerRecord.lp = 70;
        PlayerRecord.lpMax = 80;
        // Set before any text is parsed, because the slot to hold is taken from here when the list
        // opens.
        ItemUseSlot = USED_SLOT;
        ItemBusyCount[USED_SLOT] = BUSY_BEFORE;
    }
    // List 0 is the character pick list and any other number the detail list. The names come from
    // the rows given to the window, so they show what the player would read.
    static std::vector<std::string> names(int list)
    {
        std::vector<std::string> out;
        int count = list == 0 ? CharacterPickList.view.count : TargetDetailList.count;
        for (int i = 0; i < count; ++i)
            out.push_back(list == 0 ? CharacterPickList.names[i] : TargetDetailList.rows[i].name);
        return out;
    }
    // Takes the same list number as names. The pick list keeps its colours as marks, the detail
    // list in each row.
    static std::vector<int> colours(int list)
    {
        std::vector<int> out;
        int count = list == 0 ? CharacterPickList.view.count : TargetDetailList.count;
        for (int i = 0; i < count; ++i)
            out.push_back(list == 0 ? CharacterPickList.marks[i] : TargetDetailList.rows[i].nameColour);
        return out;
    }
    // Reads the parsed rows and not the window's, since the kind is checked on the parser's side.
    static std::vector<int> detailKinds(void)
    {
        std::vector<int> out;
        for (int i = 0; i < targetDetailCount; ++i)
            out.push_back(TargetDetailRows[i].kind);
        return out;
    }
};

TEST_F(TargetLists, CandidatesArePlayerMembersThenTheServersNamesByFlag)
{
    // Puts the member on the field one step from the player, so that the party entry below can
    // take its name from a character in view.
    setFieldCharacter(MEMBER_ID, 100000, OWN_X + 1, OWN_Y, 0, "Mem", "", "", 1, 0, 0, 0, 1);
    // This party entry is the player, by its object id. It adds no second row: Hero appears once
    // in the expected names.
    PartyMember[0] = PartyMemberData{1, OWN_ID, 7, 0, 0, 0, "Hero", nullptr};
    PartyMember[1] = PartyMemberData{1, MEMBER_ID, 5, 0, 0, 0, "", getCharacterAction(MEMBER_ID)};
    PartyMember[2] = PartyMemberData{1, 601, 5, 0, 0, 0, "", nullptr};   // out of view

    // The text is pairs of name and flag. A with 0 becomes an ordinary other character, B with 1 a
    // flagged one.
    parseTargetCharacterList("A|0|B|1");
    pass();
    EXPECT_EQ(names(0), (std::vector<std::string>{"Hero", "Mem", "", "A", "B"}));
    // Colour 5 marks the player, 1 a party member, in view or not, and 0 a name from the server.
    EXPECT_EQ(colours(0), (std::vector<int>{5, 1, 1, 0, 0}));
    EXPECT_EQ(TargetCandidates[3].kind, TARGET_KIND_OTHER);
    EXPECT_EQ(TargetCandidates[4].kind, TARGET_KIND_OTHER_FLAGGED);
    EXPECT_EQ(PickListPageCount, 1);
    EXPECT_EQ(WalkAwayPoint.x, OWN_X);
}

// The receive handlers hand their text to the parsers, except while the
// field has given way to a battle.
TEST_F(TargetLists, TheHandlersPassTheirTextOnOutsideBattle)
{
    // While this is set the handlers drop the text, so no window opens. The same call with it
    // cleared opens the list, which shows that the text itself was good.
    fieldSuspended = 1;
    recvGFLI(0, "A|0");
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{}));
    fieldSuspended = 0;
    recvGFLI(0, "A|0");
    ASSERT_TRUE(finishWindowOpening(WINDOW_CHARACTER_PICK_LIST));
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{WINDOW_CHARACTER_PICK_LIST}));
    // Picking a row leaves the list open. It stays through the answer dropped during battle and
    // gives way once the detail text is accepted.
    ASSERT_EQ(pickListRow(WINDOW_CHARACTER_PICK_LIST, 1), 0);
    fieldSuspended = 1;
    recvGPDI(0, "A|1|2|3|4|5|6");
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{WINDOW_CHARACTER_PICK_LIST}));
    fieldSuspended = 0;
    recvGPDI(0, "A|1|2|3|4|5|6");
    ASSERT_TRUE(finishWindowOpening(WINDOW_TARGET_DETAIL_LIST));
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{WINDOW_TARGET_DETAIL_LIST}));
}

// One server text and the rows it should give. The player's own row comes first in each case and
// is added by the test.
struct CandidateCase {
    const char* name;
    const char* text;
    std::vector<std::string> rows;   // after the player's
    int pages;
};

class CandidateTexts : public TargetLists, public testing::WithParamInterface<CandidateCase> {};

TEST_P(CandidateTexts, AreReadPairByPair)
{
    const CandidateCase& c = GetParam();
    parseTargetCharacterList(c.text);
    // No party is set up here, so the rows are the player's and then the server's.
    std::vector<std::string> want{"Hero"};
    want.insert(want.end(), c.rows.begin(), c.rows.end());
    EXPECT_EQ(names(0), want);
    EXPECT_EQ(PickListPageCount, c.pages);
}

// A last name without its flag is dropped, and an escaped separator, \z, is read back as a bar
// inside the name. A name of 17 bytes fits, while one of 18 is replaced by question marks. The
// list stops at ten rows: the player and nine names, a to i, so j and k are left out, and ten rows
// take two pages.
INSTANTIATE_TEST_SUITE_P(
    TargetLists, CandidateTexts,
    testing::Values(CandidateCase{"Empty", "", {}, 1},
                    CandidateCase{"TrailingNameWithoutFlag", "A|0|C", {"A"}, 1},
                    CandidateCase{"Escapes", "a\\zb|0", {"a|b"}, 1},
                    CandidateCase{"LongNameBecomesQuestionMarks", "ABCDEFGHIJKLMNOPQR|0|ABCDEFGHIJKLMNOPQ|1",
                                  {"???", "ABCDEFGHIJKLMNOPQ"}, 1},
                    CandidateCase{"AtMostTenRows",
                                  "a|0|b|0|c|0|d|0|e|0|f|0|g|0|h|0|i|0|j|0|k|0",
                                  {"a", "b", "c", "d", "e", "f", "g", "h", "i"}, 2}),
    [](const testing::TestParamInfo<CandidateCase>& i) { return std::string(i.param.name); });

// A party member's name never ends in half a double-byte character.
TEST_F(TargetLists, AMembersNameIsCutOnACharacterBoundary)
{
    setFieldCharacter(MEMBER_ID, 100000, OWN_X + 1, OWN_Y, 0, "", "", "", 1, 0, 0, 0, 1);
    // The name is written straight into the field's record below, so that it can end in bytes
    // chosen by the test.
    FieldCharacter* c = &FieldCharacters[findFieldCharacter(MEMBER_ID)];
    // The party entry's own name is empty, so the name must come from the field character.
    PartyMember[0] = PartyMemberData{1, MEMBER_ID, 5, 0, 0, 0, "", getCharacterAction(MEMBER_ID)};
    // Fifteen letters and one lead byte make 16 bytes. The lead byte has no second half, so it is
    // dropped and the 15 letters stay.
    strcpy(c->name, "abcdefghijklmno\xA4");   // the field kept a lead byte last
    parseTargetCharacterList("");
    EXPECT_STREQ(TargetCandidates[1].name, "abcdefghijklmno");
    // Also 16 bytes, but the last two form a whole character, so nothing is cut.
    strcpy(c->name, "abcdefghijklmn\xA4\x40");
    parseTargetCharacterList("");
    EXPECT_STREQ(TargetCandidates[1].name, "abcdefghijklmn\xA4\x40");
}

TEST_F(TargetLists, ThePlayersDetailIsThePlayerAndThePetsNotOnTheGround)
{
    // The pet list never ran: only the pets' own records tell their state.
    PetRecord[0].present = 1;
    // Three pets are present, in records 0, 1 and 3. The one with state 3 is left out, so the
    // detail has the player and two pets.
    PetRecord[0].state = 1;
    strcpy(PetRecord[0].ownName, "Rex");
    PetRecord[1].present = 1;
    PetRecord[1].state = 3;   // on the ground
    strcpy(PetRecord[1].ownName, "Gone");
    PetRecord[3].present = 1;
    PetRecord[3].level = 4;
    PetRecord[3].value25 = 30;
    // This pet has no name of its own, so its row shows the species name.
    strcpy(PetRecord[3].speciesName, "Kind");

    parseTargetCharacterList("A|0");
    ASSERT_EQ(pickListRow(WINDOW_CHARACTER_PICK_LIST, 0), 0);
    EXPECT_EQ(sent, (std::vector<std::string>{sentLine("GPDI", {0})}));
    // For the player the text's contents are not used, because the rows come from the player's and
    // pets' own records. The answer is still what opens the detail list.
    parseTargetDetailList("ignored|1|2|3|4|5|6");
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{WINDOW_TARGET_DETAIL_LIST}));
    EXPECT_EQ(names(1), (std::vector<std::string>{"Hero", "Rex", "Kind"}));
    EXPECT_EQ(colours(1), (std::vector<int>{5, 0, 0}));
    // Kind 0 is the player and 4 one of the player's pets.
    EXPECT_EQ(detailKinds(), (std::vector<int>{0, 4, 4}));
    EXPECT_EQ(TargetDetailList.rows[0].maxLp, 80);
    EXPECT_EQ(TargetDetailList.rows[2].injury, 30);
    EXPECT_EQ(TargetDetailList.rows[2].level, 4);

    sent.clear();
    ASSERT_EQ(pickListRow(WINDOW_TARGET_DETAIL_LIST, 2), 1);
    // The last number sent is the row's place in the list: Kind comes from pet record 3 but is
    // sent as 2.
    EXPECT_EQ(sent, (std::vector<std::string>{sentLine("IDF", {OWN_X, OWN_Y, USED_SLOT, 2})}));
}

// One detail text, read after the candidate in row chosen was picked. Row 0 is the player, so the
// cases choose row 1.
struct DetailCase {
    const char* name;
    const char* candidates;
    int chosen;
    const char* text;
    std::vector<std::string> rows;
    std::vector<int> kinds;
    std::vector<int> colours;
};

class DetailTexts : public TargetLists, public testing::WithParamInterface<DetailCase> {};

TEST_P(DetailTexts, TakeTheirKindFromTheChosenCandidate)
{
    const DetailCase& c = GetParam();
    // An empty candidate text stands for the member case: row 1 is then a party member set up here
    // and not a name from the server.
    if (c.candidates[0] == '\0') {
        setFieldCharacter(MEMBER_ID, 100000, OWN_X + 1, OWN_Y, 0, "Mem", "", "", 1, 0, 0, 0, 1);
        PartyMember[0] = PartyMemberData{1, MEMBER_ID, 5, 0, 0, 0, "", getCharacterAction(MEMBER_ID)};
    }
    parseTargetCharacterList(c.candidates);
    ASSERT_EQ(pickListRow(WINDOW_CHARACTER_PICK_LIST, c.chosen), 0);
    parseTargetDetailList(c.text);
    EXPECT_EQ(names(1), c.rows);
    EXPECT_EQ(detailKinds(), c.kinds);
    EXPECT_EQ(colours(1), c.colours);
    if (!c.rows.empty()) {
        // A group is a name and six numbers, the first being the level and the last the largest
        // fp, so 1|2|3|4|5|6 gives level 1 and 6. The id is the row's own index.
        EXPECT_EQ(TargetDetailRows[0].level, 1);
        EXPECT_EQ(TargetDetailRows[0].maxFp, 6);
        EXPECT_EQ(TargetDetailRows[targetDetailCount - 1].id, targetDetailCount - 1);
    }
}

// The first row takes the chosen candidate's kind and later rows the kind that goes with it: 1
// then 5 for a member, 2 then 6 for another character, 3 throughout for a flagged one. Just the
// member's own row is coloured. A name with no numbers after it is dropped, an overlong name
// becomes question marks, and groups after the sixth are ignored, so g gives no row.
INSTANTIATE_TEST_SUITE_P(
    TargetLists, DetailTexts,
    testing::Values(
        DetailCase{"Member", "", 1, "M|1|2|3|4|5|6|P|7|8|9|10|11|12", {"M", "P"}, {1, 5}, {1, 0}},
        DetailCase{"Other", "A|0", 1, "A|1|2|3|4|5|6|P|7|8|9|10|11|12", {"A", "P"}, {2, 6}, {0, 0}},
        DetailCase{"Flagged", "B|1", 1, "B|1|2|3|4|5|6|P|7|8|9|10|11|12", {"B", "P"}, {3, 3}, {0, 0}},
        DetailCase{"NameEndingTheText", "A|0", 1, "A|1|2|3|4|5|6|P", {"A"}, {2}, {0}},
        DetailCase{"LongName", "A|0", 1, "ABCDEFGHIJKLMNOPQRST|1|2|3|4|5|6", {"???"}, {2}, {0}},
        DetailCase{"AtMostSixGroups", "A|0", 1,
                   "a|1|2|3|4|5|6|b|1|2|3|4|5|6|c|1|2|3|4|5|6|d|1|2|3|4|5|6|e|1|2|3|4|5|6|f|1|2|3|4|5|6|"
                   "g|1|2|3|4|5|6",
                   {"a", "b", "c", "d", "e", "f"}, {2, 6, 6, 6, 6, 6}, {0, 0, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<DetailCase>& i) { return std::string(i.param.name); });

// Every way through the lists: while a list is open the item is held once,
// and at the end its count is what it was, with no list recorded.
struct BalanceCase {
    const char* name;
    // The slot in use when the lists open; -1 means that no item is in use.
    int useSlot;
    // Takes both window openers away, so that the parser gets its text but no list can open.
    bool noOpener;
    // The player's part, with the fixture to pass frames.
    std::function<void(TargetLists*)> steps;
    // The lines expected over the whole case, in the order they were sent.
    std::vector<std::string> sent;
};

class BusyBalanceCases : public TargetLists, public testing::WithParamInterface<BalanceCase> {};

// One hold covers the whole way through the lists, so the count is 3 whether the pick list or the
// detail list is open. With no slot in use there is nothing to index, and the fixture's slot must
// still be at 2.
void heldOnce(TargetLists* t, int slot)
{
    (void)t;
    if (slot >= 0)
        EXPECT_EQ(ItemBusyCount[slot], BUSY_BEFORE + 1);
    else
        EXPECT_EQ(ItemBusyCount[USED_SLOT], BUSY_BEFORE);
}

// The steps may leave a list about to close, so two more frames run before the final checks. The
// used slot is checked even when the case has no item in use, since its count must not move then
// either.
TEST_P(BusyBalanceCases, GiveTheItemBack)
{
    const BalanceCase& c = GetParam();
    ItemUseSlot = c.useSlot;
    if (c.noOpener) {
        // Both entries are cleared before the steps run, because the parser reaches the openers
        // through this table.
        NpcWindowServices.openCharacterPickList = nullptr;
        NpcWindowServices.openTargetDetailList = nullptr;
    }
    c.steps(this);
    pass();
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{}));
    EXPECT_EQ(ItemBusyCount[USED_SLOT], BUSY_BEFORE);
    EXPECT_EQ(TargetListItemSlot, -1);
    EXPECT_EQ(TargetListOpenCount, 0);
    EXPECT_EQ(sent, c.sent);
}

// The player closes the lists (closeAllWindows would clear every count).
void closeAll(TargetLists* t)
{
    // Asks each open list to close and skips one that is not open; the frame afterwards carries
    // the close out.
    for (int id : {WINDOW_CHARACTER_PICK_LIST, WINDOW_TARGET_DETAIL_LIST})
        if (WindowInstance* w = findOpenWindow(id))
            w->flags |= WINDOW_CLOSE_REQUEST;
    t->pass();
}

INSTANTIATE_TEST_SUITE_P(
    TargetLists, BusyBalanceCases,
    testing::Values(
        BalanceCase{"CancelThePickList", USED_SLOT, false,
                    [](TargetLists* t) {
                        // Opening the list takes the hold and records the slot, so that closing
                        // gives back that slot's count.
                        parseTargetCharacterList("A|0");
                        t->pass();
                        heldOnce(t, USED_SLOT);
                        EXPECT_EQ(TargetListItemSlot, USED_SLOT);
                        closeAll(t);
                    },
                    {}},
        BalanceCase{"ChooseARow", USED_SLOT, false,
                    [](TargetLists* t) {
                        parseTargetCharacterList("A|0");
                        pickListRow(WINDOW_CHARACTER_PICK_LIST, 1);
                        // The detail list opens while the pick list is still there. After the
                        // frame just the detail list is left, and the count must show one hold and
                        // not two or none.
                        parseTargetDetailList("A|1|2|3|4|5|6|P|1|2|3|4|5|6");
                        t->pass();
                        EXPECT_EQ(t->openIds(), (std::vector<int>{WINDOW_TARGET_DETAIL_LIST}));
                        heldOnce(t, USED_SLOT);
                        pickListRow(WINDOW_TARGET_DETAIL_LIST, 1);
                    },
                    {sentLine("GPDI", {1}), sentLine("IDF", {OWN_X, OWN_Y, USED_SLOT, 1})}},
        BalanceCase{"RefreshThenCancel", USED_SLOT, false,
                    [](TargetLists* t) {
                        parseTargetCharacterList("A|0");
                        pickListRow(WINDOW_CHARACTER_PICK_LIST, 1);
                        parseTargetDetailList("A|1|2|3|4|5|6");
                        t->pass();
                        // Refresh asks the server for the candidates again by sending GFLI. The
                        // new answer then replaces the detail list with a pick list, still on the
                        // same single hold.
                        EXPECT_EQ(pickListRow(WINDOW_TARGET_DETAIL_LIST, PICK_LIST_REFRESH), 0);
                        parseTargetCharacterList("A|0");
                        t->pass();
                        EXPECT_EQ(t->openIds(), (std::vector<int>{WINDOW_CHARACTER_PICK_LIST}));
                        heldOnce(t, USED_SLOT);
                        closeAll(t);
                    },
                    {sentLine("GPDI", {1}), "GFLI "}},
        BalanceCase{"LateDetailOpensNothing", USED_SLOT, false,
                    [](TargetLists* t) {
                        parseTargetCharacterList("A|0");
                        pickListRow(WINDOW_CHARACTER_PICK_LIST, 1);
                        // The player closes the pick list before the detail answer arrives. That
                        // answer must open nothing, since a list opened now would belong to an
                        // item already given back.
                        closeAll(t);
                        parseTargetDetailList("A|1|2|3|4|5|6");
                        t->pass();
                        EXPECT_EQ(t->openIds(), (std::vector<int>{}));
                    },
                    {sentLine("GPDI", {1})}},
        // Opened with no item in use: the list still gets its detail list,
        // and no slot is held or given back.
        BalanceCase{"NoItemInUse", -1, false,
                    [](TargetLists* t) {
                        parseTargetCharacterList("A|0");
                        // Slot -1 is also the value for no list recorded, so the pick still has to
                        // lead to a detail list without a slot to go by.
                        EXPECT_EQ(TargetListItemSlot, -1);
                        pickListRow(WINDOW_CHARACTER_PICK_LIST, 1);
                        parseTargetDetailList("A|1|2|3|4|5|6");
                        t->pass();
                        EXPECT_EQ(t->openIds(), (std::vector<int>{WINDOW_TARGET_DETAIL_LIST}));
                        heldOnce(t, -1);
                        // The choice is sent as usual, with -1 in the place of the item slot.
                        pickListRow(WINDOW_TARGET_DETAIL_LIST, 0);
                    },
                    {sentLine("GPDI", {1}), sentLine("IDF", {OWN_X, OWN_Y, -1, 0})}},
        BalanceCase{"NoListCanOpen", USED_SLOT, true,
                    [](TargetLists* t) {
                        (void)t;
                        // With no opener the item must not stay held, because no window would ever
                        // close to give it back. The count is checked at once, before a frame
                        // passes.
                        parseTargetCharacterList("A|0");
                        EXPECT_EQ(ItemBusyCount[USED_SLOT], BUSY_BEFORE);
                    },
                    {}}),
    [](const testing::TestParamInfo<BalanceCase>& i) { return std::string(i.param.name); });

} // namespace
