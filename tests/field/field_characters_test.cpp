// The field character table: slots, lookups, updates from the server, the
// attachments of a character record and the speech balloon.
#include "base/action.h"
#include "field/character_motion.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/map_files.h"
#include "field/map_viewport.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "field/speech_balloons.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "model/own_character.h"
#include "plat_text.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>

namespace {

// Sets up the globals the tests share: the action list, the own id, the map mode and the player's
// cell. The tests count on an empty table, as the first character added is expected in slot 0 and
// usedCount is compared with plain totals.
class FieldTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitActionList();
        // Removing this id goes to the own character instead of an ordinary table entry, so the
        // ids the tests hand out stay clear of 500.
        PlayerRecord.objectId = 500;
        CurrentMap.mode = 0;
        setPlayerCell(10, 10);
    }
};

// A player character (type 1) with id on cell (x, y); its slot or -1.
int addCharacter(int id, int x = 1, int y = 1, const char* name = "Name")
{
    // After the name come the title, the extra text, a number, the name colour, the two status
    // flags and the type. The result is looked up by id because a dropped add shows only as an id
    // that is not in the table.
    setFieldCharacter(id, 100002, x, y, 2, name, "", "", 1, 0, 0, 0, 1);
    return findFieldCharacter(id);
}

// Every slot in use, checked against the counts the table keeps.
void expectConsistentTable(void)
{
    // Recounts the table from its slots. highWater is one past the last slot in use, so slots 0
    // and 4 in use give 5, and an empty table gives 0.
    int used = 0, high = 0;
    std::set<int> ids;
    for (int s = 0; s < MAX_FIELD_CHARACTERS; ++s) {
        if (!FieldCharacters[s].inUse)
            continue;
        ++used;
        high = s + 1;
        EXPECT_TRUE(ids.insert(FieldCharacters[s].objectId).second) << "id twice in the table";
        // The next line reads through the pointer, so a null one has to end the check here. A
        // record from addFieldCharacterRecord has no Action until it is restored and would fail
        // this.
        ASSERT_NE(FieldCharacters[s].action, nullptr);
        // The Action's work leads back to its slot. If the two disagreed, code that starts from
        // the Action would change another character's record.
        EXPECT_EQ(fieldWork(FieldCharacters[s].action)->tableIndex, s);
    }
    EXPECT_EQ(FieldCharacterTable.usedCount, used);
    EXPECT_EQ(FieldCharacterTable.highWater, high);
}

} // namespace

TEST_F(FieldTable, AFullTableDropsAddsAndReusesOnlyFreedSlots)
{
    // An empty table fills in order, so id 1000 + n lands in slot n. The removals below depend on
    // that to know which slot they free.
    for (int id = 0; id < MAX_FIELD_CHARACTERS; ++id)
        ASSERT_EQ(addCharacter(1000 + id), id);
    EXPECT_EQ(addCharacter(5000), -1) << "the 1001st character is dropped";
    EXPECT_EQ(FieldCharacterTable.usedCount, 1000);

    // The last slot handed out while the table was full is in use; a removal
    // above it must not send the next add there.
    removeFieldCharacter(1003);
    // Id 1003 held slot 3, now the one free slot in a full table, so the search has to reach it
    // wherever it starts.
    EXPECT_EQ(addCharacter(6003), 3);
    removeFieldCharacter(1010);
    EXPECT_EQ(addCharacter(6010), 10) << "the freed slot is reused";
    EXPECT_EQ(FieldCharacters[3].objectId, 6003) << "a slot in use is never handed out";
    expectConsistentTable();

    // Frees slots 20 to 999. Slots 3 and 10 hold 6003 and 6010 by now and stay, so the slots left
    // in use are 0 to 19.
    for (int id = 20; id < MAX_FIELD_CHARACTERS; ++id)
        removeFieldCharacter(1000 + id);
    EXPECT_EQ(FieldCharacterTable.highWater, 20) << "highWater drops to one past the highest slot in use";
    EXPECT_EQ(addCharacter(7000), 20);
    expectConsistentTable();
}

TEST_F(FieldTable, RandomAddsAndRemovesMatchAPlainModel)
{
    // A fixed seed gives the same sequence of adds and removals on each run, so a failure can be
    // repeated.
    std::mt19937 random(1234);
    std::set<int> present;
    int nextId = 100000;   // clear of the own id
    for (int step = 0; step < 6000; ++step) {
        // An empty set forces an add, because the removal below takes a remainder by its size.
        // Under 990 characters 55 of 100 draws add, so the table grows by about one in ten steps;
        // from 990 on 30 of 100 add and it shrinks.
        bool add = present.empty() || (random() % 100) < (present.size() < 990 ? 55u : 30u);
        if (add) {
            int id = nextId++;
            int slot = addCharacter(id);
            if (present.size() < MAX_FIELD_CHARACTERS) {
                ASSERT_GE(slot, 0);
                present.insert(id);
            } else {
                // A dropped id is not put into the model, and nextId has already moved on, so no
                // id is tried twice.
                EXPECT_EQ(slot, -1);
            }
        } else {
            // A set has no random access, so the iterator is walked to the chosen position. It is
            // erased last because the id is still read through it for the removal and the lookup.
            auto it = present.begin();
            std::advance(it, random() % present.size());
            removeFieldCharacter(*it);
            EXPECT_EQ(findFieldCharacter(*it), -1);
            present.erase(it);
        }
        if (step % 500 == 0)
            expectConsistentTable();
    }
    expectConsistentTable();
    EXPECT_EQ(FieldCharacterTable.usedCount, (int)present.size());
    // With the counts equal, finding each id of the model proves that the table holds exactly
    // these characters.
    for (int id : present)
        EXPECT_GE(findFieldCharacter(id), 0);
}

TEST_F(FieldTable, AFailedActionCreationLeavesTheSlotFree)
{
    addCharacter(1);
    addCharacter(2);
    // No action list: GetAction fails as it does when memory runs out.
    Action* head = ActionListHead;
    // The saved head is the only way back to the list, so it has to be put back before the next
    // add, which needs an Action again.
    ActionListHead = nullptr;
    setFieldCharacter(3, 100002, 1, 1, 0, "C", "", "", 1, 0, 0, 0, 1);
    setFieldItem(4, 27400, 1, 1, 0, 0, "Item", 0);
    ActionListHead = head;
    EXPECT_EQ(findFieldCharacter(3), -1);
    EXPECT_EQ(findFieldCharacter(4), -1);
    EXPECT_EQ(FieldCharacterTable.usedCount, 2);
    // Ids 1 and 2 hold slots 0 and 1. Had a failed add raised either count, the table would claim
    // a slot with no character in it.
    EXPECT_EQ(FieldCharacterTable.highWater, 2);
    EXPECT_EQ(addCharacter(5), 2) << "the slot of the failed add is handed out next";
    expectConsistentTable();
}

TEST_F(FieldTable, CellLookupsDetachAndRestore)
{
    int a = addCharacter(1, 4, 5, "Alpha");
    // The name is one byte over the 28 an item name may have, and the last argument is the stack
    // count that getFieldItemCount reads back.
    setFieldItem(2, 27400, 4, 5, 0, 3, std::string(29, 'i').c_str(), 12);
    setFieldGold(3, 27401, 6, 6, 0, 70, "70 gold");
    FieldCharacters[a].statusBits |= STATUS_PARTY_MEMBER;
    FieldCharacters[a].markerBits |= MARKER_FLAG;

    EXPECT_EQ(hasCharacterAt(4, 5, CLASS_PLAYER), 1);
    EXPECT_EQ(hasCharacterAt(4, 5, CLASS_GOLD), 0);
    EXPECT_EQ(findCharacterIdAt(4, 5, CLASS_ITEM | CLASS_PLAYER), 1) << "the first slot wins";
    EXPECT_EQ(findCharacterIdAt(4, 5, CLASS_ITEM), 2);
    EXPECT_EQ(findCharacterIdAt(6, 6, 7), 3);
    int slot = -1;
    // The match needs the class, the status bit and the marker bit together. The id is returned
    // and the slot comes back through the pointer.
    EXPECT_EQ(findCharacterAtWithFlags(4, 5, 0xFF, STATUS_PARTY_MEMBER, MARKER_FLAG, &slot), 1);
    EXPECT_EQ(slot, a);
    EXPECT_EQ(findCharacterAtWithFlags(4, 5, 0xFF, STATUS_PARTY_LEADER, 0, &slot), 0);
    // Here a set flag rules a character out. Alpha is the one player on the cell and is a party
    // member, so nothing is left; with the mask 0xFF the item still counts.
    EXPECT_EQ(hasCharacterAtWithoutFlags(4, 5, CLASS_PLAYER, STATUS_PARTY_MEMBER, 0), 0);
    EXPECT_EQ(hasCharacterAtWithoutFlags(4, 5, 0xFF, STATUS_PARTY_MEMBER, 0), 1) << "the item has neither";
    EXPECT_EQ(getFieldItemCount(getCharacterAction(2)), 12);
    EXPECT_EQ(getFieldItemCount(getCharacterAction(1)), 0);

    // The records outlive their Actions. They are detached before the list runs, so that no record
    // keeps a pointer to a killed Action, and the restore then builds new Actions from what the
    // records hold.
    KillAllActions();
    detachCharacterActions();
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(getCharacterAction(id), nullptr);
    // The records are still in use here, but the cell lookup does not find a character without its
    // Action.
    EXPECT_EQ(hasCharacterAt(4, 5, 0xFF), 0);
    RunActions();
    restoreCharacterActions();
    Action* alpha = getCharacterAction(1);
    ASSERT_NE(alpha, nullptr);
    EXPECT_STREQ(alpha->names, "Alpha");
    EXPECT_EQ(alpha->flags & KIND_CHARACTER, KIND_CHARACTER);
    EXPECT_EQ(actCellX(alpha), 4);
    ASSERT_NE(getCharacterAction(2), nullptr);
    EXPECT_STREQ(getCharacterAction(2)->names, "???") << "an item name over 28 bytes";
    EXPECT_STREQ(getCharacterAction(3)->names, "70 gold");
    EXPECT_EQ(getCharacterAction(3)->flags & KIND_GOLD, KIND_GOLD);
}

TEST_F(FieldTable, UpdatesKeepPositionAndStoreTextsThatFit)
{
    std::string name20(20, 'n');
    // The title is split at '|': the first part becomes the title and label 2, the rest labels 4
    // and 5, while the extra text takes label 3. "\z" stands for a '|' inside a part, so it must
    // be replaced after the split, or "Second|label" would become two labels.
    setFieldCharacter(1, 100002, 3, 4, 5, name20.c_str(), "Title|Second\\zlabel|Third", "Extra", 7, 9, 1, 0, 1);
    int s = findFieldCharacter(1);
    Action* a = FieldCharacters[s].action;
    EXPECT_STREQ(FieldCharacters[s].name, "") << "a name of 17-28 bytes is not kept in the record";
    EXPECT_EQ(std::string(a->names), name20) << "but in the Action";
    EXPECT_STREQ(FieldCharacters[s].title, "Title");
    EXPECT_STREQ(actionLabel(a, 2), "Title");
    EXPECT_STREQ(actionLabel(a, 3), "Extra");
    EXPECT_STREQ(actionLabel(a, 4), "Second|label");
    EXPECT_STREQ(actionLabel(a, 5), "Third");
    EXPECT_EQ(a->nameColour, 9);
    EXPECT_EQ(FieldCharacters[s].statusBits, STATUS_FLAG_A);
    EXPECT_EQ(a->dir, 5);

    // Moves the character off its first cell (3, 4), so that cell 8 after the update can come
    // neither from the creation nor from the update's own 30, 40.
    placeAtCell(a, 8, 8);
    // The same id again makes this an update. It passes 0 for the first flag and 1 for the second,
    // and both bits stand afterwards because a 0 does not clear one.
    setFieldCharacter(1, 100027, 30, 40, 1, "Short", "", "", 7, 9, 0, 1, 1);
    EXPECT_EQ(a->animId, 100027) << "an update changes the graphic";
    EXPECT_EQ(actCellX(a), 8) << "but not the position";
    EXPECT_EQ(a->dir, 5) << "nor the direction";
    EXPECT_EQ(FieldCharacters[s].statusBits, STATUS_FLAG_A | STATUS_FLAG_B) << "flags are only ever set";
    EXPECT_STREQ(FieldCharacters[s].name, "Short");

    // Type 3 fills labels 1 and 2 only.
    setFieldCharacter(2, 100002, 1, 1, 0, "Shop", "Sign|Two|Three", "Extra", 1, 0, 0, 0, 3);
    Action* shop = getCharacterAction(2);
    EXPECT_STREQ(actionLabel(shop, 2), "Sign");
    EXPECT_STREQ(actionLabel(shop, 3), "");
    EXPECT_STREQ(actionLabel(shop, 4), "");
    EXPECT_EQ(shop->flags & KIND_TITLED, KIND_TITLED);

    // New characters of types above 3 with still graphics face 0 on maps of mode 0.
    struct Case {
        // The first case meets all three conditions and turns from 6 to 0. The others each change
        // one of them, the graphic, the map mode or the type, and keep direction 6.
        int type, graphic, mode, dir;
    } cases[] = {{4, 5000, 0, 0}, {4, 100002, 0, 6}, {4, 5000, 1, 6}, {3, 5000, 0, 6}};
    int id = 10;
    for (const Case& c : cases) {
        CurrentMap.mode = c.mode;
        // Each case needs a new id, since an update of an existing character would leave its
        // direction alone.
        setFieldCharacter(id, c.graphic, 1, 1, 6, "X", "", "", 0x140, 0, 0, 0, c.type);
        EXPECT_EQ(getCharacterAction(id)->dir, c.dir) << c.type << " " << c.graphic << " " << c.mode;
        ++id;
    }
    EXPECT_EQ(FieldCharacters[findFieldCharacter(10)].kindFlags, KIND_OBJECT | KIND_OBJECT_STILL);
}

TEST_F(FieldTable, GroundItemsAndMoney)
{
    // 28 bytes is the longest item name that is kept, while the money name below has 17, one over
    // its own limit of 16.
    setFieldItem(1, 27400, 2, 2, 0, 5, std::string(28, 'a').c_str(), 3);
    setFieldGold(2, 27402, 2, 2, 0, 500, std::string(17, '9').c_str());
    Action* item = getCharacterAction(1);
    Action* gold = getCharacterAction(2);
    EXPECT_EQ(std::string(item->names), std::string(28, 'a'));
    EXPECT_STREQ(gold->names, "???") << "money names over 16 bytes";
    EXPECT_EQ(item->nameColour, 5);
    EXPECT_EQ(FieldCharacters[findFieldCharacter(1)].classBits, CLASS_ITEM);
    EXPECT_EQ(FieldCharacters[findFieldCharacter(2)].classBits, CLASS_GOLD);

    resetItemStackCheck();
    // The call both asks and records: the first one for 40 on this cell answers 0 and later ones
    // 1. 41 on the same cell counts apart.
    EXPECT_EQ(isItemStackedAt(40, 2, 2), 0);
    EXPECT_EQ(isItemStackedAt(40, 2, 2), 1);
    EXPECT_EQ(isItemStackedAt(40, 2, 2), 1) << "only the first of three draws";
    EXPECT_EQ(isItemStackedAt(41, 2, 2), 0);
    resetItemStackCheck();
    EXPECT_EQ(isItemStackedAt(40, 2, 2), 0) << "the list is emptied each frame";
}

TEST_F(FieldTable, BalloonsSkipTheSpeakerAndSplitAt40Bytes)
{
    addCharacter(1, 1, 1, "Bob");   // skip = 3 + 2
    Action* a = getCharacterAction(1);
    std::string big5Pair = BIG5("許");
    struct Case {
        std::string text;
        std::string line1, line2;
    } cases[] = {
        {"Bob: hello", "hello", ""},
        {"[GM]Bob: hello", "hello", ""},
        {"[GMBob: hello", "b: hello", ""},   // no ']': only the name and two bytes
        {"Bo", "", ""},                        // shorter than the skipped prefix
        {"Bob: " + std::string(40, 'x'), std::string(40, 'x'), ""},
        {"Bob: " + std::string(41, 'x'), std::string(40, 'x'), "x"},
        {"Bob: " + std::string(39, 'x') + big5Pair + "yz", std::string(39, 'x'), big5Pair + "yz"},
    };
    for (const Case& c : cases) {
        setSpeechBalloon(a, 5000, c.text.c_str(), 3, 1, (int)c.text.size());
        FieldCharacterWork* w = fieldWork(a);
        ASSERT_NE(w->balloonText, nullptr);
        EXPECT_EQ(std::string(w->balloonText), c.line1) << c.text;
        // The second line starts at a fixed offset, one past the room for a full first line, even
        // when the first line is shorter. Up to 40 bytes there is no second line, so that offset
        // is not read.
        if (w->balloonLength > BALLOON_LINE_BYTES)
            EXPECT_EQ(std::string(w->balloonText + BALLOON_LINE_BYTES + 1), c.line2) << c.text;
        else
            EXPECT_EQ(c.line2, "") << c.text;
        EXPECT_EQ(w->balloonColour, 3);
    }
    EXPECT_NE(FieldCharacters[0].statusBits & STATUS_BALLOON, 0);
    // A length beyond the text's end is cut to the text.
    setSpeechBalloon(a, 5000, "Bob: hi", 3, 1, 500);
    EXPECT_STREQ(fieldWork(a)->balloonText, "hi");
    // The text has 7 bytes and the skipped prefix 5, which leaves 2 whatever length was passed.
    EXPECT_EQ(fieldWork(a)->balloonLength, 2);
}

TEST_F(FieldTable, CharacterExtrasAttachAndLeave)
{
    int s = addCharacter(1, 5, 5);
    Action* a = FieldCharacters[s].action;
    FieldCharacterWork* w = fieldWork(a);
    // Attached graphic, mount and companion.
    EXPECT_EQ(parseCharacterExtras(a, "7|110400|101000|100027|33|4|6|Pet", 1), 9);
    ASSERT_NE(w->attached, nullptr);
    EXPECT_EQ(w->attached->animId, 110400);
    ASSERT_NE(w->mount, nullptr);
    EXPECT_EQ(w->mount->animId, 101000);
    EXPECT_EQ(a->animId, getRidingGraphic(100002));
    ASSERT_NE(w->companion, nullptr);
    EXPECT_EQ(w->companion->dir, 2);
    EXPECT_EQ(actCellX(w->companion), 5 + DirDeltaX[2]);
    EXPECT_EQ(actCellY(w->companion), 5 + DirDeltaY[2]);
    EXPECT_STREQ(w->companion->names, "Pet");
    EXPECT_EQ(w->companion->level, 4);
    EXPECT_EQ(w->companion->nameColour, 6);
    EXPECT_EQ(w->companion->flags & KIND_COMPANION, KIND_COMPANION);
    // The companion carries its owner's slot, so it leads back to the owner's record and has none
    // of its own.
    EXPECT_EQ(fieldWork(w->companion)->tableIndex, s);

    // The next parse clears the pointers in the work, so they are kept here to see what became of
    // the Actions.
    Action* attached = w->attached;
    Action* companion = w->companion;
    Action* mount = w->mount;
    EXPECT_EQ(parseCharacterExtras(a, "0", 1), 2);
    EXPECT_EQ(attached->dead, 1) << "the attached graphic is killed";
    EXPECT_EQ(w->attached, nullptr);
    EXPECT_EQ(companion->dead, 1) << "the companion is killed";
    EXPECT_EQ(w->companion, nullptr);
    // Taking the mount away only starts the jump off: the special mode is set and its counter
    // begins at 0, with the mount still in place.
    EXPECT_EQ(w->mount, mount) << "the mount stays for the dismount";
    EXPECT_EQ(specialMode(a), SPECIAL_JUMP_OFF);
    EXPECT_EQ(w->motionCounter, 0);
}

TEST_F(FieldTable, CompanionCodesAndLongNames)
{
    int s = addCharacter(1, 5, 5);
    Action* a = FieldCharacters[s].action;
    struct Case {
        // The tens digit of the code less 1 is the direction, the last digit less 1 the step from
        // the owner's cell. 34 gives direction 2 and step 3; 5 has no tens digit, so direction 0
        // and step 4. Digits out of range give direction 0 or the owner's own cell.
        int code, dir, x, y;
    } cases[] = {
        {5, 0, 5 + DirDeltaX[4], 5 + DirDeltaY[4]},   // no direction named: 0
        {19, 0, 5, 5},                                 // last digit 9 names no step
        {90, 0, 5, 5},
        {-13, 0, 5, 5},
        {34, 2, 5 + DirDeltaX[3], 5 + DirDeltaY[3]},
    };
    for (const Case& c : cases) {
        std::string record = "4|100027|" + std::to_string(c.code) + "|1|0|Pet";
        // The leading 4 announces a companion alone, so its graphic follows at once. The cases
        // share one character, so a value left from the case before would show.
        parseCharacterExtras(a, record.c_str(), 1);
        Action* companion = fieldWork(a)->companion;
        ASSERT_NE(companion, nullptr) << c.code;
        EXPECT_EQ(companion->dir, c.dir) << c.code;
        EXPECT_EQ(actCellX(companion), c.x) << c.code;
        EXPECT_EQ(actCellY(companion), c.y) << c.code;
    }
    // A 40-byte name is cut to 28 bytes, on a character boundary.
    std::string name = std::string(27, 'p') + BIG5("許許許許許許許");
    std::string record = "4|100027|31|1|0|" + name;
    parseCharacterExtras(a, record.c_str(), 1);
    // Byte 28 would be the first half of a two-byte character, so the cut falls back to 27.
    EXPECT_EQ(std::string(fieldWork(a)->companion->names), std::string(27, 'p'));
    record = "4|100027|31|1|0|" + std::string(40, 'q');
    parseCharacterExtras(a, record.c_str(), 1);
    EXPECT_EQ(std::string(fieldWork(a)->companion->names), std::string(28, 'q'));
}

TEST_F(FieldTable, RemovalKillsWhatTheCharacterHoldsAndPassesTheOwnId)
{
    int s = addCharacter(1, 5, 5);
    Action* a = FieldCharacters[s].action;
    parseCharacterExtras(a, "7|110400|101000|100027|31|1|0|Pet", 1);
    FieldCharacterWork* w = fieldWork(a);
    // Collected before the removal, which gives up the record and what hangs on it. The Actions
    // are only marked dead, so the flag can still be read.
    Action* held[] = {w->attached, w->mount, w->companion, a};
    removeFieldCharacter(1);
    for (Action* h : held)
        EXPECT_EQ(h->dead, 1);
    EXPECT_EQ(FieldCharacterTable.usedCount, 0);
    EXPECT_EQ(getCharacterAction(1), nullptr);

    placeOwnCharacter(100002, 10, 10, 0);
    // The removal sets the global pointer to null, so the Action is kept here to check that it was
    // killed as well.
    Action* own = ownCharacterAction;
    ASSERT_NE(own, nullptr);
    removeFieldCharacter(PlayerRecord.objectId);
    EXPECT_EQ(ownCharacterAction, nullptr) << "the own id removes the own character";
    EXPECT_EQ(own->dead, 1);
}

TEST_F(FieldTable, CharactersTurnTowardThePlayerOnlyOnCutMaps)
{
    placeOwnCharacter(100002, 10, 10, 0);
    struct Case {
        // The player stands on (10, 10). Direction 0 looks toward smaller y and 2 toward larger x,
        // so a character on (12, 10) turns to 6 and one on (12, 12) to 7. On the player's own cell
        // there is nothing to turn to and the starting 3 stays.
        int x, y, mode, type, dir;
    } cases[] = {
        {12, 10, 1, 2, 6}, {8, 10, 1, 2, 2}, {10, 12, 1, 2, 0}, {10, 8, 1, 2, 4}, {12, 12, 1, 2, 7},
        {8, 8, 1, 2, 3},   {12, 8, 1, 2, 5}, {8, 12, 1, 2, 1},  {10, 10, 1, 2, 3},
        {12, 10, 0, 2, 3},   // map mode 0: unchanged
        {12, 10, 1, 1, 3},   // a player character: unchanged
    };
    int id = 1;
    for (const Case& c : cases) {
        CurrentMap.mode = 1;
        setFieldCharacter(id, 100002, c.x, c.y, 3, "N", "", "", 0, 0, 0, 0, c.type);
        // Set after the character is made, so the case's mode bears on the turn alone and not on
        // the creation.
        CurrentMap.mode = c.mode;
        Action* a = getCharacterAction(id);
        faceCharacterToPlayer(a);
        EXPECT_EQ(a->dir, c.dir) << c.x << "," << c.y << " mode " << c.mode << " type " << c.type;
        ++id;
    }
}

TEST_F(FieldTable, RecordsWithoutActionsGetThemWhenRestored)
{
    // This makes a record without an Action and answers 1, or 0 for an id already there. The title
    // is cut at the first '|', but its "\z" stays as it is, unlike in setFieldCharacter.
    EXPECT_EQ(addFieldCharacterRecord(9, 100002, 4, 4, 3, "Mail", "Tit\\zle|x", 5, 7, 1, 1, 1), 1);
    EXPECT_EQ(addFieldCharacterRecord(9, 100002, 4, 4, 3, "Mail", "", 5, 7, 0, 0, 1), 0) << "the id exists";
    int s = findFieldCharacter(9);
    ASSERT_GE(s, 0);
    EXPECT_EQ(FieldCharacters[s].action, nullptr);
    EXPECT_STREQ(FieldCharacters[s].title, "Tit\\zle") << "the title is kept as received";
    // The refused second call passed 0 for both flags and an empty title, and neither reached the
    // record.
    EXPECT_EQ(FieldCharacters[s].statusBits, STATUS_FLAG_A | STATUS_FLAG_B);
    EXPECT_EQ(getCharacterAction(9), nullptr);
    // Neither -1 nor an unknown id names a record, so both calls have to pass without effect.
    restoreCharacterAction(-1);
    restoreCharacterAction(12345);
    restoreCharacterAction(9);
    Action* a = getCharacterAction(9);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->names, "Mail");
    EXPECT_STREQ(actionLabel(a, 2), "Tit\\zle");
    EXPECT_EQ(a->level, 5);
    EXPECT_EQ(a->dir, 3);
    EXPECT_EQ(actCellX(a), 4);
    EXPECT_EQ(a->flags & KIND_CHARACTER, KIND_CHARACTER);
    // A second Action for the same record would leave the first in the list with no record
    // pointing to it.
    restoreCharacterAction(9);
    EXPECT_EQ(getCharacterAction(9), a) << "a character with an Action keeps it";
}
