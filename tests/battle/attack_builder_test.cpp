// The attack act builder and the SKL command's first phase: a movie
// fragment gives the act queues and target records of the attacker, the
// first attacker, the targets and the protectors; afterwards the command's
// cursor stands where the field grammar ends the command.
#include "base/action.h"
#include "base/stand_in_calls.h"
#include "battle/attack_builder.h"
#include "battle/battle_mode.h"
#include "battle/battle_units.h"
#include "battle/command_grammar.h"
#include "battle/command_tags.h"
#include "battle/skl_command.h"
#include "battle_harness.h"
#include "battle_text_builder.h"
#include "sample_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

// Feeds SKL fragments, hex fields closed by bars, to the skill command's handler and compares what
// it pushes to the battle units. start rebuilds the units, puts the fragment into the global
// movieText and makes a command whose cursor is on the first field; phase0 then makes one call of
// the handler. scripts turns the resulting queues and target records into text, and grammarEnd
// works out from the same movieText where the cursor should have stopped. All of them use that
// global text or the unit table, so start has to come first.
class AttackBuilder : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        // A failed ASSERT in SetUp keeps the test body from running, so no row is built without
        // the sample graphics.
        ASSERT_TRUE(writeSampleData(4) && loadSampleGraphics());
    }
    // The units at positions made afresh in an empty table; the fragment
    // is the SKL's fields.
    Action* start(const std::set<int>& positions, const std::string& fragment, int own)
    {
        // The old list is ended before a new one is begun, and the unit table is reset before
        // units are placed, so nothing from the previous row is found at a position.
        EndActionList();
        InitActionList();
        initBattleUnits();
        for (int p : positions)
            placeIdleUnit(p);
        // Decides how a removed target leaves: for flags 41 the unit at 10 gets 32 221 11 when it
        // is the own unit, and 32 50 49 11 when it is not.
        OwnBattlePosition = own;
        std::string text = "M|SKL|" + fragment;
        // A row may be shorter than the one before. Clearing the whole buffer keeps the old tail
        // out and supplies the zero behind the text, since the copy takes only the characters.
        memset(movieText, 0, sizeof movieText);
        memcpy(movieText, text.data(), text.size());
        Action* command = GetAction(1, (int)sizeof(BattleCommand));
        EXPECT_NE(command, nullptr);
        BattleCommand* c = getBattleCommand(command);
        c->head.tag = BATTLE_TAG_SKL;
        c->slot = -1;
        // Offset 6 is the first character after M|SKL|: two for M| and four for SKL|.
        c->parseCursor = c->tagCursor = 6;
        c->fieldsEnd = -1;
        return command;
    }
    // Makes one call in whatever phase the command is. The first call builds the scripts and
    // leaves phase at 1; a second call on the same command runs the wait.
    static void phase0(Action* command)
    {
        BattleCommand* c = getBattleCommand(command);
        // The handler works on the global battleParse while the command keeps its own copy, so the
        // copy goes in before the call and back afterwards. Without the way back, a second call
        // would start from the state before the first.
        battleParse = c->parse;
        handleSkillCommand(command);
        c->parse = battleParse;
    }
    // "p: acts | (position,flags,value,second) ..." for each unit with something pushed.
    static std::string scripts(const std::set<int>& positions)
    {
        std::string out;
        // A std::set runs in ascending order, so the lines do too, whatever the order of pushing:
        // the row with the attacker at 20 lists 10 first.
        for (int p : positions) {
            BattleUnit* b = getBattleUnit(getActiveUnit(p));
            // Units that are missing or got nothing are left out, so an empty result means that no
            // unit of the row received a script.
            if (b == nullptr || (b->actWrite < 0 && b->targetCount == 0))
                continue;
            out += std::to_string(p) + ":";
            // Inclusive, because actWrite is the index of the last entry and -1 when there is
            // none; targetCount below is a count.
            for (int i = 0; i <= b->actWrite; ++i)
                out += " " + std::to_string(b->actQueue[i]);
            if (b->targetCount > 0)
                out += " |";
            for (int i = 0; i < b->targetCount; ++i) {
                const TargetRecord& r = b->targets[i];
                char rec[64];
                // Flags stay in hex as in the fragment and the rest is decimal, so the value field
                // 14 shows as 20. The longest possible record has 47 characters and fits the
                // buffer.
                snprintf(rec, sizeof rec, " (%d,%X,%d,%d)", r.position, (unsigned)r.flags, r.value, r.value2);
                out += rec;
            }
            out += "\n";
        }
        return out;
    }
    static int grammarEnd()
    {
        // Reads the text alone, without the command or the units, so its end is an independent
        // measure for the handler's cursor.
        CommandFields fields;
        collectCommandPositions(movieText, (int)sizeof movieText, BATTLE_TAG_SKL, 6, &fields);
        return fields.endCursor;
    }
};

struct Row {
    const char* name;
    // A position named in the fragment but absent here is a missing unit: kind 1 with attacker 5
    // then expects no script at all.
    std::set<int> units;
    std::string fragment;   // the SKL's fields
    const char* expected;   // the scripts pushed
    int own = 1;
};

// In 0|0|0|0|A|1|14|FF| the fields are technique, FP cost, attack kind and attacker, then target
// 10, flags 1 and value 20, and FF closes the list. Flag 200 adds a protector field behind the
// value, and flag 800000 adds three graphics.
TEST_F(AttackBuilder, FragmentsGiveTheScriptsAndTheGrammarsEnd)
{
    // The short rows show how the attacker's queue grows in kind 0: 38 147 comes before the target
    // is found, 53 once it is, and 24 7 9 10 14 only with a complete record. The plain hit then
    // closes with 7 11 10, which becomes 11 44 when the attacker ends up down.
    const Row rows[] = {
        {"plain hit", {0, 10}, "0|0|0|0|A|1|14|FF|",
             "0: 38 147 53 24 7 9 10 14 7 11 10 | (10,1,20,0)\n"
             "10: 0 26 11\n"},
        {"approach 0x10", {0, 10}, "0|0|0|0|A|11|14|FF|",
             "0: 38 147 53 24 3 113 14 7 11 10 | (10,11,20,0)\n"
             "10: 0 26 11\n"},
        {"approach 0x1000, the protector turns to its next target", {0, 10, 11}, "0|0|0|0|A|1201|14|B|B|0|1001|14|FF|",
             "0: 38 147 53 24 3 113 72 24 71 0 24 14 0 26 7 11 10 | (10,1201,20,0) (11,1201,20,0)\n"
             "10: 0 27 71 72 62 1 11 | (0,1201,20,0)\n"
             "11: 0 39 78 67 34 73 7 4 42 71 10 74 72 0 26 71 72 38 3 72 24 3 113 14 | (10,1201,20,0) (10,1201,20,0) (0,0,0,0) (0,1001,20,0)\n"},
        {"protector", {0, 10, 11}, "0|0|0|0|A|201|14|B|FF|",
             "0: 38 147 53 24 7 9 10 72 24 71 0 24 14 7 11 10 | (10,201,20,0) (11,201,20,0)\n"
             "10: 0 27 71 72 62 1 11 | (0,201,20,0)\n"
             "11: 0 39 78 67 34 73 7 4 42 71 10 74 72 0 26 71 72 38 11 | (10,201,20,0) (10,201,20,0)\n"},
        {"removal of the own unit", {0, 10}, "0|0|0|0|A|41|14|FF|",
             "0: 38 147 53 24 7 9 10 14 7 11 10 | (10,41,20,0)\n"
             "10: 0 32 221 11\n", 10},
        {"removal of another unit", {0, 10}, "0|0|0|0|A|41|14|FF|",
             "0: 38 147 53 24 7 9 10 14 7 11 10 | (10,41,20,0)\n"
             "10: 0 32 50 49 11\n"},
        {"removal struck back", {0, 10}, "0|0|0|0|A|2041|14|FF|",
             "0: 38 147 53 24 7 9 10 14 32 50 49 7 11 10 | (10,2041,20,0)\n"
             "10: 0 119\n"},
        {"strike-back", {0, 10}, "0|0|0|0|A|2001|14|FF|",
             "0: 38 147 53 24 7 9 10 14 26 7 11 10 | (10,2001,20,0)\n"
             "10: 0 119\n"},
        {"down target", {0, 10}, "0|0|0|0|A|21|14|FF|",
             "0: 38 147 53 24 7 9 10 14 7 11 10 | (10,21,20,0)\n"
             "10: 0 26 11 44\n"},
        {"struck back and down changes the closing", {0, 10}, "0|0|0|0|A|2021|14|FF|",
             "0: 38 147 53 24 7 9 10 14 26 11 44 | (10,2021,20,0)\n"
             "10: 0 119\n"},
        {"second attacker, then F down", {0, 1, 10}, "0|0|0|0|A|1|14|A|0|21|14|FF|",
             "0: 38 147 53 24 7 9 10 14 0 26 11 44 | (10,1,20,0)\n"
             "10: 0 26 11 24 3 14 | (0,21,20,0)\n"},
        {"class 5 clears 0x4", {0, 10}, "1F4|0|0|0|A|5|14|FF|",
             "0: 38 147 53 24 7 9 10 66 14 7 11 10 | (10,1,20,0)\n"
             "10: 0 26 11\n"},
        {"class 72 with 0x80000", {0, 10}, "1C20|0|7|0|A|80001|14|FF|",
             "0: 38 147 53 24 7 9 10 61 39 73 78 71 5 39 78 5 74 79 66 55 72 7 11 10 | (10,80001,20,0)\n"
             "10: 0 30\n"},
        {"class 113 without", {0, 10}, "2C24|0|0|0|A|1|14|FF|",
             "0: 38 147 53 24 7 9 10 61 39 73 78 71 5 39 78 5 74 79 66 58 35 72 7 11 10 | (10,1,20,0)\n"
             "10: 0 30\n"},
        {"class 94", {0, 10}, "24B8|0|0|0|A|1|14|7|FF|",
             "0: 38 147 53 24 7 9 10 78 96 14 7 11 10 | (10,1,20,0)\n"
             "10: 0 26 11\n"},
        {"class 96 down", {0, 10}, "2580|0|0|0|A|21|14|FF|",
             "0: 38 147 53 24 78 75 34 89 34 92 90 34 76 34 73 79 93 74 62 80 66 95 35 94 71 72 7 11 10 | (10,21,20,0)\n"
             "10: 0 26 45 44\n"},
        {"class 105", {0, 10}, "2904|0|0|0|A|1|14|FF|",
             "0: 38 156 53 24 7 9 10 97 98 14 7 11 10 | (10,1,20,0)\n"
             "10: 0 26 11\n"},
        {"class 257 one record", {0, 10}, "6464|0|0|0|A|1|14|FF|",
             "0: 38 147 73 53 24 7 9 10 14 7 11 10 74 | (10,1,20,0)\n"
             "10: 0 26 11\n"},
        {"class 257 two records", {0, 10, 11}, "6464|0|0|0|A|1|14|0|B|1|14|FF|",
             "0: 38 147 73 53 24 7 9 10 14 74 24 3 14 7 11 10 | (10,1,20,0) (11,1,20,0)\n"
             "10: 0 26 11\n"
             "11: 0 26 11\n"},
        {"class 258", {0, 10}, "64C8|0|0|0|A|1|14|FF|",
             "0: 38 147 8 6 10 53 24 7 9 10 14 7 11 10 | (10,1,20,0)\n"
             "10: 0 26 11\n"},
        {"class 260 second target", {0, 10, 12}, "6590|0|0|0|A|80001|14|C|1|5|FF|",
             "0: 38 147 53 24 202 200 14 7 11 10 | (10,80001,20,0)\n"
             "10: 0 203 11 | (12,1,5,0)\n"
             "12: 0 26 11\n"},
        {"class 260 both protectors", {0, 10, 11, 12, 13}, "6590|0|0|0|A|80201|14|B|C|200|5|D|FF|",
             "0: 38 147 53 24 202 200 72 24 71 0 24 72 24 71 0 24 72 14 7 11 10 | (10,80201,20,0) (11,80201,20,0) (13,200,5,0) (11,80201,20,0)\n"
             "10: 0 27 71 72 62 1 11 | (0,80201,20,0)\n"
             "11: 0 39 78 67 34 73 7 4 42 71 10 74 72 0 203 71 72 38 11 | (10,80201,20,0) (10,80201,20,0) (13,200,5,0)\n"
             "12: 0 27 71 72 62 1 11 | (0,200,5,0)\n"
             "13: 0 39 78 67 34 73 7 4 42 71 10 74 72 0 26 71 72 38 11 | (12,200,5,0) (12,200,5,0)\n"},
        {"class 260 no second target", {0, 10}, "6590|0|0|0|A|80001|14|FF|FF|",
             "0: 38 147 53 24 202 200 14 7 11 10 | (10,80001,20,0)\n"
             "10: 0 26 11\n"},
        {"class 262", {0, 10}, "6658|0|0|0|A|1|14|FF|",
             "0: 38 147 53 24 7 204 10 14 7 11 10 | (10,1,20,0)\n"
             "10: 0 26 11\n"},
        {"class 81 extra value", {0, 10}, "1FA4|0|0|0|A|1|14|9|FF|",
             "0: 38 147 53 24 7 9 10 14 62 78 155 7 11 10 | (10,1,20,0)\n"
             "10: 0 26 11\n"},
        {"class 6 value 0", {0, 10}, "258|0|0|0|A|1|0|FF|",
             "0: 38 147 53 24 7 9 10 14 7 11 10 | (10,1,0,0)\n"
             "10: 0 26 11\n"},
        {"graphics", {0, 10}, "0|0|0|0|A|800001|14|1|2|3|FF|",
             "0: 38 147 53 24 7 9 10 14 7 11 10 | (10,800001,20,1) (10,800001,1,2) (10,800001,3,0) (10,800001,20,1)\n"
             "10: 0 26 11\n"},
        {"F at 20", {20, 10}, "0|0|0|32|A|1|14|FF|",
             "10: 0 26 11\n"
             "20: 38 147 53 24 7 9 10 14 | (10,1,20,0)\n"},
        {"attacker code 255", {0, 10}, "0|0|0|FF|", ""},
        {"empty target", {0, 10}, "0|0|0|0|C|1|14|FF|",
             "0: 38 147\n"},
        {"missing second attacker", {0, 10}, "0|0|0|0|A|1|14|5|A|1|14|FF|",
             "0: 38 147 53 24 7 9 10 14 7 11 10 | (10,1,20,0)\n"
             "10: 0 26 11\n"},
        {"cut inside the first record", {0, 10}, "0|0|0|0|A|1",
             "0: 38 147 53\n"},
        {"cut inside the second record", {0, 10, 11}, "0|0|0|0|A|1|14|0|B|1",
             "0: 38 147 53 24 7 9 10 14 7 11 10 | (10,1,20,0)\n"
             "10: 0 26 11\n"},
        {"kind 1 full list skips a missing unit", {0, 10, 11}, "0|0|1|0|A|1|14|C|B|2|14|FF|",
             "0: 38 147 53 24 15 | (10,1,20,0) (11,2,20,0)\n"
             "10: 0 26 11\n"
             "11: 0 160 11\n"},
        {"kind 2 class 95", {0, 10, 11}, "251C|0|2|0|A|21|14|B|1|14|FF|",
             "0: 38 147 53 24 15 41 23 | (10,21,20,0) (11,1,20,0)\n"
             "10: 0 26 11 44\n"
             "11: 0 28\n"},
        {"kind 3 no stagger", {0, 10}, "0|0|3|0|A|20000001|14|FF|",
             "0: 38 147 53 24 18 | (10,20000001,20,0)\n"
             "10: 0\n"},
        {"kind 1 missing actor", {0, 10}, "0|0|1|5|A|1|14|FF|", ""},
        {"kind 4 pushes nothing", {0, 10}, "0|0|4|", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Action* command = start(row.units, row.fragment, row.own);
        phase0(command);
        BattleCommand* c = getBattleCommand(command);
        // Compared as one string, so an additional act, a changed order or a script for a unit
        // that should have none fails the row.
        EXPECT_EQ(scripts(row.units), row.expected);
        // Also holds for rows that push nothing: a missing attacker or a cut text still takes the
        // command out of its first phase.
        EXPECT_EQ(c->phase, 1);
        // The fields must be consumed even when a record is dropped or no attacker is found, or
        // the next command would be read from the middle of this one.
        EXPECT_EQ(c->parseCursor, grammarEnd());
        // With DUMP_ROWS set in the environment the real scripts are printed in the form of the
        // expected column, for failing rows too, since EXPECT does not stop the loop.
        if (getenv("DUMP_ROWS"))
            printf("ROW %s\n%s", row.name, scripts(row.units).c_str());
    }
}

// The unit fields the builder and the attack kinds set on the attacker.
TEST_F(AttackBuilder, AttackerFieldsBySetUpAndClass)
{
    struct FieldRow {
        const char* name;
        std::string fragment;
        // The first field is class * 100 + level: 1FB is 507, so class 5 and level 7, and 64C8 is
        // 25800, so class 258 and level 0. The second field gives fpCost, C being 12, and the
        // third gives attackKind.
        int techniqueClass, level, fpCost, attackKind, auxValue, afterimage;
        // Set for the class 258 rows alone; in the others pointX and pointY are not checked.
        bool midPoint;
    };
    // auxValue comes from the field class 94 has behind the value, the 7 in A|1|14|7|. The rows
    // without such a field expect 0.
    const FieldRow rows[] = {
        {"kind 0 sets A up", "1FB|C|0|0|A|1|14|FF|", 5, 7, 12, 0, 0, 0, false},
        {"kind 2 sets A up and its kind", "259|3|2|0|A|1|14|FF|", 6, 1, 3, 2, 0, 0, false},
        {"class 94 keeps its value", "24B9|0|0|0|A|1|14|7|FF|", 94, 1, 0, 0, 7, 0, false},
        {"class 105 switches the after-image on", "2904|0|0|0|A|1|14|FF|", 105, 0, 0, 0, 0, 1, false},
        {"class 258 goes to the middle point", "64C8|0|0|0|A|1|14|FF|", 258, 0, 0, 0, 0, 0, true},
        {"kind 1 of class 258 goes there too", "64C8|0|1|0|A|1|14|FF|", 258, 0, 0, 1, 0, 0, true},
    };
    for (const FieldRow& row : rows) {
        SCOPED_TRACE(row.name);
        Action* command = start({0, 10}, row.fragment, 1);
        phase0(command);
        const BattleUnit* u = getBattleUnit(getActiveUnit(0));
        EXPECT_EQ(u->unitTechniqueClass, row.techniqueClass);
        EXPECT_EQ(u->unitTechniqueLevel, row.level);
        EXPECT_EQ(u->fpCost, row.fpCost);
        EXPECT_EQ(u->attackKind, row.attackKind);
        EXPECT_EQ(u->auxValue, row.auxValue);
        EXPECT_EQ(u->afterimageOn, row.afterimage);
        if (row.midPoint) {
            // Half-way between entries 15 and 5 of the position table, with x from column 2 and y
            // from column 3.
            EXPECT_EQ(u->pointX, (BattlePositionTable[15][2] + BattlePositionTable[5][2]) / 2);
            EXPECT_EQ(u->pointY, (BattlePositionTable[15][3] + BattlePositionTable[5][3]) / 2);
        }
        // phase0 does not reset the global after copying it back, so the attacker's position can
        // still be read here.
        EXPECT_EQ(battleParse.firstActorPos, 0);
    }
}

// Once the units are settled the command turns F, switches class 105's
// after-image off and ends; a downed F is left as it lies.
TEST_F(AttackBuilder, TheWaitTurnsTheFirstAttackerAndEnds)
{
    for (int down = 0; down <= 1; ++down) {
        SCOPED_TRACE(down ? "F down" : "F standing");
        // 2904 is 10500, class 105, the class whose first phase switches the after-image on.
        Action* command = start({0, 10}, "2904|0|0|0|A|1|14|FF|", 1);
        phase0(command);
        // Stands in for playing both scripts to their end: the queues are off and each unit is on
        // its home point.
        for (int p : {0, 10}) {
            Action* x = getActiveUnit(p);
            BattleUnit* b = getBattleUnit(x);
            b->queueActive = 0;
            x->posX = (float)b->homeX;
            x->posY = (float)b->homeY;
        }
        BattleUnit* f = getBattleUnit(getActiveUnit(0));
        // Assigned rather than or-ed, so no other status bit is left to influence the wait.
        f->statusFlags = down ? STATUS_DOWN : 0;
        // Without this, the check for 0 below would also pass if the after-image had never been
        // on.
        ASSERT_EQ(f->afterimageOn, 1);
        // A marker beyond a full turn, so a facing written by the command can be told from an
        // untouched one.
        getActiveUnit(0)->angle = 1234.0f;
        phase0(command);
        // A downed F is skipped as a whole: its after-image stays at 1 just as its angle stays at
        // the marker.
        EXPECT_EQ(f->afterimageOn, down ? 1 : 0);
        EXPECT_EQ(getActiveUnit(0)->angle != 1234.0f, down == 0) << "turned from its start point";
    }
}

// The look-ahead reads the records after the cursor and leaves it standing.
TEST_F(AttackBuilder, NextAttackTargetConsumesNothing)
{
    struct LookRow {
        const char* records;
        // The attacker whose record is wanted. In the first text 1 gives B, which is 11, and in
        // the same text 0 gives A, which is 10.
        int position;
        // -1 when the look stops before a match: at FF, at the end of the text, or at an earlier
        // record without flag 10, such as the one with flags 1.
        int expected;
    };
    const LookRow rows[] = {
        {"0|A|10|14|1|B|1010|14|FF|", 1, 11},
        {"0|A|10|14|1|B|1010|14|FF|", 0, 10},
        {"0|A|1|14|1|B|10|14|FF|", 1, -1},          // a record that runs in stops the look
        {"0|A|800010|14|1|2|3|1|C|10|14|FF|", 1, 12}, // graphics passed over
        {"0|A|210|14|D|1|C|10|14|FF|", 1, 12},      // the protector's field passed over
        {"FF|1|C|10|14|", 1, -1},
        {"0|A|10|14|", 1, -1},                      // the text ends
    };
    for (const LookRow& row : rows) {
        SCOPED_TRACE(row.records);
        Action* command = start({0, 1, 10}, std::string("0|0|0|") + row.records, 1);
        BattleCommand* c = getBattleCommand(command);
        // The three leading fields 0|0|0| take six characters behind the six of M|SKL|, so the
        // first record's attacker field starts at 12.
        c->parseCursor = 12;
        EXPECT_EQ(findNextAttackTarget(command, row.position), row.expected);
        EXPECT_EQ(c->parseCursor, 12);
    }
}

// The attack texts of the text builder are read by the grammar to their
// end, in every variant the builder knows.
TEST_F(AttackBuilder, BuiltAttackTextsEndWhereTheGrammarEnds)
{
    AttackRecord protectedHit;
    // Flag 80000 gives class 260 its second target and 200 announces the protector. With the
    // 800000 added below for the graphics, the flags become 880A01.
    protectedHit.flags = 0x80A01;
    protectedHit.graphics = {1, 2, 3};
    protectedHit.protector = 11;
    protectedHit.second.position = 12;
    protectedHit.second.flags = 0x800201;
    protectedHit.second.graphics = {4, 5, 6};
    protectedHit.second.protector = 13;
    protectedHit.flags |= 0x800000;
    AttackRecord later;
    later.attacker = 10;
    later.target = 0;
    AttackRecord extra;
    // One record serves techniques 8100 and 9400: class 81 and class 94 each read one more field
    // behind the value, the 9 and the 7 of the script rows above.
    extra.extra = 9;
    extra.auxValue = 7;
    const MovieCommand commands[] = {
        skillAttackRecords(26000, 0, {protectedHit, later}),
        skillAttackRecords(8100, 4, {extra, later}),
        skillAttackRecords(9400, 4, {extra, later}),
        skillAttackList(100, 2, 1, 0, {later, protectedHit}),
    };
    for (const MovieCommand& command : commands) {
        std::string text = buildMovieText({command, endCommand()});
        SCOPED_TRACE(text);
        memset(movieText, 0, sizeof movieText);
        memcpy(movieText, text.data(), text.size());
        CommandFields fields;
        // Starting at 6 presumes that the built text opens with a head of six characters, as
        // M|SKL| does.
        collectCommandPositions(movieText, (int)sizeof movieText, BATTLE_TAG_SKL, 6, &fields);
        // Catches both kinds of error: a cursor that stops early leaves fields in front of END|,
        // and one that runs on cuts into it. A cursor past the end makes substr throw, which fails
        // the test as well.
        EXPECT_EQ(text.substr((size_t)fields.endCursor), "END|");
    }
}

} // namespace
