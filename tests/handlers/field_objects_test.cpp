// Field handlers of the things in view: the C records (characters, the own
// character, items, money, party rows, extras), CA through the carriers
// first, CD and PME, with their gates.
#include "sent_lines.h"
#include "temp_folder.h"

#include "base/action.h"
#include "base/stand_in_calls.h"
#include "field/carriers.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/field_wait_flags.h"
#include "field/map_files.h"
#include "field/gate_return_pending.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "field/special_objects.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "net/line_codec.h"
#include "net/message_dispatch.h"
#include "plat_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Must be the id the records of the own character carry, since the handlers tell the own character
// from the others by it.
const int OWN_ID = 500;

// The special field objects alive.
int specialObjectCount()
{
    // Head and tail are end marks and not counted themselves. Dead Actions can still stand in the
    // list, so they are left out by their flag.
    int n = 0;
    for (Action* a = ActionListHead->next; a != ActionListTail; a = a->next)
        n += !a->dead && a->callback == specialFieldObjectProc;
    return n;
}

// The delimiter is passed in so that a caller can pick the one its message level uses; within a
// record it is '|'.
std::string join(const std::vector<std::string>& fields, char delim)
{
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i)
        out += (i ? std::string(1, delim) : "") + fields[i];
    return out;
}

std::string b62(int v)
{
    return encodeBase62(v);
}

// A character record: type 1 (a player), graphic 100002, level 5.
std::string character(int id, int x, int y, int direction, const std::string& name = "Name",
                      const std::string& extras = "")
{
    // Fourteen fixed fields, with the id in base 62 and the cell and direction in decimal. The
    // title field packs several labels, parted by an escape that stands for '|', so it does not
    // split the record itself.
    std::vector<std::string> f = {"1", b62(id), std::to_string(x), std::to_string(y), std::to_string(direction),
                                  "100002", "5", "0", name, "Title\\zSecond\\zThird", "0", "0", "0", "extra"};
    // The extras begin at field 15 and may hold further '|' fields, for example a mask and a
    // graphic. Without them the record ends after field 14.
    if (!extras.empty())
        f.push_back(extras);
    return join(f, '|');
}

std::string item(int id, int x, int y, const std::string& name)
{
    // Seven fields that start with the id; unlike a character record there is no leading type.
    return join({b62(id), std::to_string(x), std::to_string(y), "24000", "7", name, "3"}, '|');
}

std::string money(int id, int amount)
{
    // Four fields: the id, the fixed cell 4,5 and the amount. Graphic and name are not sent,
    // because the handler derives both from the amount.
    return join({b62(id), "4", "5", std::to_string(amount)}, '|');
}

// Looks an id up in the field table and gives null when it is not there. The own character is kept
// outside the table, so its id gives null too.
const FieldCharacter* thing(int id)
{
    int slot = findFieldCharacter(id);
    return slot < 0 ? nullptr : &FieldCharacters[slot];
}

// The tests feed records to the handlers and check the field table, the Action list and the own
// character. SetUp leaves the gates open and both arrival flags raised.
class FieldObjectHandlers : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_EQ(captureSentLines(), 0);
        // Characters, carriers and special objects are Actions, so the list has to exist before
        // the first record arrives.
        InitActionList();
        resetGameModel();
        resetField();
        setOwnObjectId(OWN_ID);
        receiveSuspended = 0;
        fieldSuspended = 0;
        // Cells are taken only on the current map.
        CurrentMap.width = CurrentMap.height = 100;
    }
    void TearDown() override
    {
        EndActionList();
        freeCodecBuffers();
        ClientTest::TearDown();
    }
    // Fills the party rows from 0 up, with row 0 as the leader's. It must run before the C
    // records, because their handling links a row to its Action, and it does not clear rows beyond
    // the list, so a shorter party needs a model reset first.
    static void useParty(const std::vector<int>& ids)
    {
        for (size_t row = 0; row < ids.size(); ++row) {
            PartyMember[row].used = 1;
            PartyMember[row].objectId = ids[row];
        }
    }
};

TEST_F(FieldObjectHandlers, CRecordsByKindWithEmptyRecordsSkipped)
{
    // A character, an empty record (two TABs in a row), an item, a money
    // heap and a record with none of the kind fields, then a trailing TAB.
    std::string data = character(10, 3, 4, 2, "Bea") + "\t\t" + item(11, 6, 7, "Sword\\zplus") + "\t" +
                       money(12, 49) + "\t" + join({b62(13), "1", "1"}, '|') + "\t";
    recvC(0, data.c_str());
    ASSERT_NE(thing(10), nullptr);
    EXPECT_EQ(thing(10)->cellX, 3);
    EXPECT_EQ(thing(10)->cellY, 4);
    EXPECT_STREQ(thing(10)->name, "Bea");
    EXPECT_STREQ(thing(10)->title, "Title");
    ASSERT_NE(thing(11), nullptr);
    EXPECT_EQ(thing(11)->classBits, CLASS_ITEM);
    EXPECT_EQ(thing(11)->graphic, 24000);
    // The escape in the name field becomes a '|' once the record has been split, so it cannot
    // shift the fields after it.
    EXPECT_STREQ(thing(11)->itemName, "Sword|plus") << "the name is unescaped";
    ASSERT_NE(thing(12), nullptr);
    EXPECT_EQ(thing(12)->classBits, CLASS_GOLD);
    EXPECT_EQ(thing(13), nullptr) << "a record of no kind is skipped";
    // The character, the item and the money; neither the empty records nor the one without a kind
    // takes up a slot.
    EXPECT_EQ(FieldCharacterTable.usedCount, 3);
}

TEST_F(FieldObjectHandlers, MoneyGraphicAndNameByAmount)
{
    // The graphic goes up from 27400 in steps with the amount: 49 still gives the first, 50 the
    // second and 100 the third. From 1000000 on it is 27409, and a negative amount falls into the
    // lowest step.
    struct Case {
        int amount;
        int graphic;
    } cases[] = {
        {0, 27400},      {49, 27400},      {50, 27401},      {99, 27401},      {100, 27402},   {4999, 27403},
        {5000, 27404},   {49999, 27405},   {50000, 27406},   {499999, 27407},  {500000, 27408}, {999999, 27408},
        {1000000, 27409}, {-3, 27400},
    };
    // Each amount gets an id of its own, so each record makes a new heap instead of meeting a
    // known one.
    int id = 100;
    for (const Case& c : cases) {
        recvC(0, money(id, c.amount).c_str());
        const FieldCharacter* t = thing(id);
        ASSERT_NE(t, nullptr) << c.amount;
        EXPECT_EQ(t->graphic, c.graphic) << c.amount;
        // The name is GBK bytes: the amount, a space and the two characters.
        std::string name = std::to_string(c.amount) + GBK(" 金币");
        EXPECT_STREQ(t->itemName, name.c_str()) << c.amount;
        ++id;
    }
}

TEST_F(FieldObjectHandlers, OwnRecordPlacesOnceAndEndsTheWaitForIt)
{
    ASSERT_EQ(mapArrivalFlags, 3) << "the field reset awaits both";
    recvC(0, character(OWN_ID, 8, 9, 4, "Me").c_str());
    ASSERT_NE(ownCharacterAction, nullptr);
    // The own record clears its own bit of the 3 and leaves the other for M or MC.
    EXPECT_EQ(mapArrivalFlags, MAP_ARRIVAL_REGION) << "only the map is still awaited";
    EXPECT_EQ(actCellX(ownCharacterAction), 8);
    EXPECT_EQ(actCellY(ownCharacterAction), 9);
    EXPECT_EQ(PlayerRecord.direction, 4);
    EXPECT_STREQ(PlayerRecord.name, "Me");
    // The title field holds three labels: the second goes here and the first into titleText.
    EXPECT_STREQ(PlayerRecord.secondLabel, "Second");
    EXPECT_STREQ(PlayerRecord.titleText, "Title");
    EXPECT_STREQ(actionLabel(ownCharacterAction, 1), "Me") << "the Action has the names";
    EXPECT_EQ(findFieldCharacter(OWN_ID), -1) << "the own character is not in the table";

    // A second record with another cell, direction and graphic: only the
    // look changes.
    Action* own = ownCharacterAction;
    // The new graphic has the same length, so the replacement leaves the other fields of the
    // record as they are.
    std::string again = character(OWN_ID, 20, 21, 1, "Me");
    again.replace(again.find("100002"), 6, "100005");
    recvC(0, again.c_str());
    // The same Action must go on; a new one would lose the place the player has walked to since
    // the first record.
    EXPECT_EQ(ownCharacterAction, own);
    EXPECT_EQ(actCellX(ownCharacterAction), 8);
    EXPECT_EQ(actCellY(ownCharacterAction), 9);
    EXPECT_EQ(PlayerRecord.direction, 4);
    EXPECT_EQ(PlayerRecord.graphic, 100005);
}

TEST_F(FieldObjectHandlers, PartyRowsGetTheirActionsAndMarks)
{
    struct Case {
        const char* name;
        std::vector<int> party;   // object ids by row
    } cases[] = {
        {"own character leads", {OWN_ID, 21, 22}},
        {"own character follows", {21, OWN_ID}},
        {"full party of five", {21, 22, OWN_ID, 23, 24}},
        {"not in a party", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset clears the party rows of the case before, which matters for the shorter
        // parties. The own id belongs to the model, so it is set again before the records arrive.
        resetGameModel();
        removeAllFieldCharacters();
        removeOwnCharacter();
        setOwnObjectId(OWN_ID);
        useParty(c.party);
        // The own record comes first and the four others follow in one message. Characters outside
        // the party are sent as well, so that each case sees the same field.
        std::string data = character(OWN_ID, 5, 5, 0, "Me");
        for (int id : {21, 22, 23, 24})
            data += "\t" + character(id, 6, 5, 0);
        recvC(0, data.c_str());
        ASSERT_NE(ownCharacterAction, nullptr);
        for (size_t row = 0; row < c.party.size(); ++row) {
            int id = c.party[row];
            // The own Action is not reachable through the table, so it is taken from its global
            // pointer.
            Action* expected = id == OWN_ID ? ownCharacterAction : getCharacterAction(id);
            ASSERT_NE(expected, nullptr);
            EXPECT_EQ(PartyMember[row].action, expected) << "row " << row;
            if (id == OWN_ID) {
                EXPECT_TRUE(PlayerRecord.statusBits & OWN_STATUS_MEMBER);
                // Leading follows from the row alone: row 0 has the leader bit and the other rows
                // have just the member bit.
                EXPECT_EQ((PlayerRecord.statusBits & OWN_STATUS_LEADER) != 0, row == 0);
            } else {
                EXPECT_TRUE(thing(id)->statusBits & STATUS_PARTY_MEMBER) << id;
                EXPECT_EQ((thing(id)->statusBits & STATUS_PARTY_LEADER) != 0, row == 0) << id;
            }
        }
        // Without party rows the same records must leave both bits clear, for the own character
        // and for the others.
        if (c.party.empty()) {
            EXPECT_FALSE(PlayerRecord.statusBits & (OWN_STATUS_MEMBER | OWN_STATUS_LEADER));
            EXPECT_FALSE(thing(21)->statusBits & (STATUS_PARTY_MEMBER | STATUS_PARTY_LEADER));
        }
    }
}

TEST_F(FieldObjectHandlers, OwnLeaderWritesItsNameAndLevelIntoRowZero)
{
    useParty({OWN_ID, 21});
    recvC(0, character(OWN_ID, 5, 5, 0, "Me").c_str());
    // The first record sets the leader bit from row 0, but name and level are not yet expected in
    // the row.
    ASSERT_TRUE(PlayerRecord.statusBits & OWN_STATUS_LEADER);
    // The row is written by the next record, once the leader bit is known.
    recvC(0, character(OWN_ID, 5, 5, 0, "Me").c_str());
    EXPECT_STREQ(PartyMember[0].name, "Me");
    // The 5 is the level that character() writes into each record.
    EXPECT_EQ(PartyMember[0].level, 5);
}

TEST_F(FieldObjectHandlers, ExtrasFromFieldFifteenAreAttachedAndDropped)
{
    // Field 15 is the mask 1 and field 16 the graphic that this bit calls for.
    recvC(0, character(30, 2, 2, 0, "Ann", "1|24100").c_str());
    Action* act = getCharacterAction(30);
    ASSERT_NE(act, nullptr);
    ASSERT_NE(fieldWork(act)->attached, nullptr) << "mask bit 1 attaches a graphic";
    EXPECT_EQ(fieldWork(act)->attached->animId, 24100);
    recvC(0, character(30, 2, 2, 0, "Ann").c_str());
    EXPECT_EQ(fieldWork(act)->attached, nullptr) << "an empty field 15 drops it";

    // The own character goes through a separate branch, so attaching and dropping are checked for
    // it as well.
    recvC(0, character(OWN_ID, 2, 2, 0, "Me", "1|24101").c_str());
    ASSERT_NE(ownCharacterAction, nullptr);
    ASSERT_NE(fieldWork(ownCharacterAction)->attached, nullptr);
    recvC(0, character(OWN_ID, 2, 2, 0, "Me").c_str());
    EXPECT_EQ(fieldWork(ownCharacterAction)->attached, nullptr);
}

TEST_F(FieldObjectHandlers, DirectionsFromTheServerAreWrapped)
{
    // Whole turns of 8 are added or taken: -5 becomes 3 and 12 becomes 4. For the far negative
    // value, 268435456 turns are added, which leaves 1.
    struct Case {
        int sent;
        int kept;
    } cases[] = {{-5, 3}, {12, 4}, {7, 7}, {0, 0}, {-8, 0}, {-2147483647, 1}};
    int id = 40;
    for (const Case& c : cases) {
        recvC(0, character(id, 1, 1, c.sent).c_str());
        ASSERT_NE(thing(id), nullptr);
        EXPECT_EQ(thing(id)->direction, c.kept) << c.sent;
        EXPECT_EQ(getCharacterAction(id)->dir, c.kept) << c.sent;
        // CA code 40 places the character and turns it.
        std::string ca = join({b62(id), "2", "3", "40", std::to_string(c.sent), "-1", "0"}, '|');
        // 99 is no valid direction, so the check after the CA cannot pass on the value left by the
        // C record.
        getCharacterAction(id)->dir = 99;
        recvCA(0, ca.c_str());
        EXPECT_EQ(getCharacterAction(id)->dir, c.kept) << "CA " << c.sent;
        ++id;
    }
    recvC(0, character(OWN_ID, 1, 1, 12).c_str());
    EXPECT_EQ(PlayerRecord.direction, 4);
    // For the own id the direction goes into PlayerRecord, again wrapped from -5 to 3.
    recvCA(0, join({b62(OWN_ID), "6", "7", "40", "-5", "0", "0"}, '|').c_str());
    EXPECT_EQ(PlayerRecord.direction, 3);
    EXPECT_EQ(WalkState.playerX, 6) << "the own code 40 stands the character on the cell";
}

TEST_F(FieldObjectHandlers, CAGoesToTheCarriersFirstAndIgnoresObjectsNotInView)
{
    recvC(0, (character(50, 1, 1, 0) + "\t" + character(OWN_ID, 1, 1, 0)).c_str());
    // Puts the player on 1,1, so that a move to 9 by a code that should not move him would show.
    setPlayerCell(1, 1);
    Action* other = getCharacterAction(50);
    ASSERT_NE(other, nullptr);
    resetStandInCalls();
    sent.clear();
    // A carrier code for a character in view (taken by the carriers: the
    // character does not move), an id not in view, a carrier code for the
    // own id.
    std::string data = join({b62(50), "9", "9", "81", "0", "0", "0"}, '|') + "," +
                       join({b62(77), "9", "9", "40", "0", "0", "0"}, '|') + "," +
                       join({b62(OWN_ID), "9", "9", "82", "0", "0", "0"}, '|');
    // The list is worked through record by record: 81 for a character in view is used up by the
    // carriers, 77 is unknown and skipped, and 82 for the own id makes a carrier. An unknown id
    // causes no request to the server either.
    recvCA(0, data.c_str());
    ASSERT_NE(CarrierList, nullptr) << "the own id's code 82 brings a carrier in";
    // Exactly one carrier in the list, so the first two records made none.
    EXPECT_EQ(carrierWork(CarrierList)->next, nullptr) << "the others bring none";
    EXPECT_EQ(actCellX(other), 1);
    EXPECT_EQ(WalkState.playerX, 1);
    EXPECT_EQ(thing(77), nullptr);
    EXPECT_TRUE(sent.empty());

    // The own code needs the own Action with a graphic.
    ownCharacterAction->animId = 0;
    // The same record is sent twice. With animId 0 it is dropped and the player stays on 1; with
    // the graphic back it moves him to 9.
    recvCA(0, join({b62(OWN_ID), "9", "9", "40", "0", "0", "0"}, '|').c_str());
    EXPECT_EQ(WalkState.playerX, 1);
    ownCharacterAction->animId = 100002;
    recvCA(0, join({b62(OWN_ID), "9", "9", "40", "0", "0", "0"}, '|').c_str());
    EXPECT_EQ(WalkState.playerX, 9);
}

TEST_F(FieldObjectHandlers, CDRemovesUpToTheFirstEmptyIdAndUnlinksPartyRows)
{
    // Three rows, with the own character in row 0; character 63 is in view but in no party row.
    useParty({OWN_ID, 61, 62});
    recvC(0, (character(OWN_ID, 1, 1, 0) + "\t" + character(61, 2, 1, 0) + "\t" + character(62, 3, 1, 0) + "\t" +
              character(63, 4, 1, 0))
                 .c_str());
    ASSERT_NE(PartyMember[1].action, nullptr);
    // The list reads 61, an empty field, 63. Reading stops at the empty one, so 63 stays in view
    // until the next message names it.
    recvCD(0, (b62(61) + ",," + b62(63)).c_str());
    EXPECT_EQ(thing(61), nullptr);
    // The row must let go of the Action when its character is removed, or it would point at one
    // that is no longer in use.
    EXPECT_EQ(PartyMember[1].action, nullptr);
    EXPECT_NE(thing(63), nullptr) << "the empty field ends the list";
    // Row 2 belongs to 62, which no message has named, so its link has to stay.
    EXPECT_NE(PartyMember[2].action, nullptr);

    recvCD(0, (b62(63) + "," + b62(OWN_ID)).c_str());
    EXPECT_EQ(thing(63), nullptr);
    EXPECT_EQ(ownCharacterAction, nullptr) << "the own id removes the own character";
    EXPECT_EQ(PartyMember[0].action, nullptr);
}

TEST_F(FieldObjectHandlers, GatesKeepTheFieldAsItIs)
{
    recvC(0, character(70, 1, 1, 0).c_str());
    struct Case {
        const char* name;
        // Values for receiveSuspended, fieldSuspended and GateReturnPending; one of them is raised
        // in each case.
        int suspended, field, gateReturn;
        // Whether C, CA, PME and CD are still taken. With the field given way to a battle CD still
        // runs, so characters that leave meanwhile do not remain in view.
        bool cTaken, caTaken, pmeTaken, cdTaken;
    } cases[] = {
        {"logging out", 1, 0, 0, false, false, false, false},
        {"field given way to a battle", 0, 1, 0, false, false, false, true},
        // Only the C records of the map being left wait for the return.
        {"returning to the town's login point", 0, 0, 1, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The gates are opened before character 70 is sent again, because the case before may have
        // removed it and a closed gate would keep it out.
        receiveSuspended = 0;
        fieldSuspended = 0;
        GateReturnPending = 0;
        recvC(0, character(70, 1, 1, 0).c_str());
        receiveSuspended = c.suspended;
        fieldSuspended = (int16_t)c.field;
        GateReturnPending = c.gateReturn;
        resetStandInCalls();
        recvC(0, character(71, 1, 1, 0).c_str());
        EXPECT_EQ(thing(71) != nullptr, c.cTaken);
        recvCA(0, join({b62(70), "5", "5", "82", "0", "110782", "3"}, '|').c_str());
        EXPECT_EQ(CarrierList != nullptr, c.caTaken) << "a carrier code would bring a carrier in";
        // Without a record and with type 0 the message makes one special object when it is let
        // through.
        recvPME(0, -1, 24200, 1, 1, 0, 0, 0, "");
        EXPECT_EQ(specialObjectCount(), c.pmeTaken ? 1 : 0);
        // CD comes last in the case, because it removes character 70, which the CA above needs in
        // view.
        recvCD(0, b62(70).c_str());
        EXPECT_EQ(thing(70) == nullptr, c.cdTaken);
    }
}

TEST_F(FieldObjectHandlers, PMEBehaviourByTypeWithAndWithoutACharacter)
{
    // The record is read only when hasCharacter is set, whatever the type. Types 0, 2 and 3 make a
    // special object, while 4 and -1 make none, so type 4 with a character adds the character
    // alone.
    struct Case {
        int hasCharacter, type;
        int created;   // special objects asked for
        bool recordAdded;
    } cases[] = {
        {1, 0, 1, true}, {1, 3, 1, true}, {1, 4, 0, true}, {0, 0, 1, false},
        {0, 2, 1, false}, {0, 3, 1, false}, {0, 4, 0, false}, {0, -1, 0, false},
    };
    int id = 80;
    for (const Case& c : cases) {
        // Objects of earlier cases are still alive, so the difference is checked and not the
        // total.
        int before = specialObjectCount();
        // The record's direction 12 differs from the -5 of the message itself. The kept value
        // shows which was used: 12 gives 4, while -5 would give 3.
        std::string record = join({"2", b62(id), "3", "4", "12", "24300", "1", "0", "Pet", "", "0", "0"}, '|');
        recvPME(0, 5, 24200, 1, 1, -5, c.hasCharacter, c.type, record.c_str());
        EXPECT_EQ(specialObjectCount() - before, c.created) << c.hasCharacter << " " << c.type;
        EXPECT_EQ(findFieldCharacter(id) >= 0, c.recordAdded) << c.hasCharacter << " " << c.type;
        if (c.recordAdded) {
            EXPECT_EQ(FieldCharacters[findFieldCharacter(id)].direction, 4) << "the record's direction is wrapped";
        }
        ++id;
    }
    // A record whose id is known already is not added again and makes no object.
    int before = specialObjectCount();
    // The first case added id 80, and the repeat stops the whole message, although type 0 would
    // otherwise make an object.
    recvPME(0, 5, 24200, 1, 1, 0, 1, 0, join({"2", b62(80), "3", "4", "0", "24300"}, '|').c_str());
    EXPECT_EQ(specialObjectCount(), before);
}

// Cells from the server outside the current map are refused where they
// enter, each record with one system-log line, so that no later product of a
// cell (64 map units) can overflow; the records on the map are taken.
TEST_F(FieldObjectHandlers, RecordsOffTheCurrentMapAreRefusedWithOneLogLineEach)
{
    // Unequal sides, so that a check of x against the height or of y against the width would show.
    CurrentMap.width = 30;
    CurrentMap.height = 20;
    std::string data = character(20, 30, 4, 0) + "\t" + character(21, 29, 19, 0) + "\t" +
                       item(22, -1, 3, "Herb") + "\t" + item(23, 0, 0, "Herb") + "\t" +
                       join({b62(24), "4", "40000000", "500"}, '|') + "\t" + character(OWN_ID, 3, 20, 0, "Me");
    // Six records, four of them off the map: x 30, x -1, y 40000000 and the own one at y 20. The
    // cells 29,19 and 0,0 are the outermost valid corners and are taken.
    recvC(0, data.c_str());
    EXPECT_EQ(thing(20), nullptr) << "x 30 on a map 30 wide";
    EXPECT_NE(thing(21), nullptr) << "the last cell";
    EXPECT_EQ(thing(22), nullptr);
    EXPECT_NE(thing(23), nullptr);
    EXPECT_EQ(thing(24), nullptr) << "money at y 40000000";
    EXPECT_EQ(ownCharacterAction, nullptr) << "the own record off the map makes no own character";
    std::string log = readWholeFile("systemlog.txt");
    EXPECT_NE(log.find("C: cell 30,4 off the map of 30 x 20, refused\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("C: cell 4,40000000 off the map of 30 x 20, refused\r\n"), std::string::npos) << log;
    int lines = 0;
    for (size_t at = log.find("refused"); at != std::string::npos; at = log.find("refused", at + 1))
        ++lines;
    // One "refused" for each record off the map, the own one included; the two that were taken
    // write none.
    EXPECT_EQ(lines, 4);

    // CA: a record off the map leaves the character where it is; the next
    // record of the same list is taken.
    recvC(0, character(OWN_ID, 2, 2, 0, "Me").c_str());
    // The earlier own record was refused and made no character, so this one on 2,2 is the first to
    // place it.
    ASSERT_NE(ownCharacterAction, nullptr);
    recvCA(0, (join({b62(OWN_ID), "40000000", "2", "40", "0", "0", "0"}, '|') + "," +
               join({b62(OWN_ID), "5", "6", "40", "0", "0", "0"}, '|'))
                  .c_str());
    // The refused record did not end the list; the second one places the player on 5,6.
    EXPECT_EQ(WalkState.playerX, 5);
    EXPECT_EQ(WalkState.playerY, 6);
    recvCA(0, join({b62(OWN_ID), "-3", "6", "40", "0", "0", "0"}, '|').c_str());
    EXPECT_EQ(WalkState.playerX, 5) << "a CA cell off the map is refused";
    EXPECT_NE(readWholeFile("systemlog.txt").find("CA: cell -3,6 off the map"), std::string::npos);

    // PME: with or without its record, off the map nothing is made.
    int before = specialObjectCount();
    // Here the cell of the message itself is off the map, x 40 on a width of 30, and no record
    // comes with it.
    recvPME(0, 5, 24200, 40, 1, 0, 0, 0, "");
    // Here the message's own cell 1,1 is valid but the record's cell 3,25 is not, and neither the
    // character nor the object may be made.
    std::string record = join({"2", b62(90), "3", "25", "0", "24300", "1", "0", "Pet", "", "0", "0"}, '|');
    recvPME(0, 5, 24200, 1, 1, 0, 1, 0, record.c_str());
    EXPECT_EQ(specialObjectCount(), before);
    EXPECT_EQ(thing(90), nullptr);
    // Read again, because the text held so far was taken before the PME messages wrote their
    // lines.
    log = readWholeFile("systemlog.txt");
    EXPECT_NE(log.find("PME: cell 40,1 off the map"), std::string::npos) << log;
    EXPECT_NE(log.find("PME: cell 3,25 off the map"), std::string::npos) << log;
}

}  // namespace
