// The SKL command's technique classes: a movie fragment gives every unit's
// act queue and target records after the first phase, the phase it goes
// on in and a cursor standing where the field grammar ends the command;
// the second phase releases the answering unit; classes without a handler
// and actors without a unit end their command.
#include "base/action.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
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
#include <initializer_list>
#include <set>
#include <string>

namespace {

// Feeds hand-made SKL text to the handler one call at a time, without running battle frames, and
// reads back the queues, records, phase and cursor it leaves. start builds a fresh battle and a
// command, step calls the handler once, and scripts and grammar turn the outcome into something to
// compare. The text lives in the global movieText, so a new command overwrites the previous one's
// text, and grammar must be called while the text in question is still there. The parse state is
// global too, and step swaps it in and out for each command.
class SkillClasses : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(writeSampleData(4) && loadSampleGraphics());
    }
    // Counts occurrences of the phrase, restarting one character behind each hit, so the total
    // equals the lines as long as a line holds the phrase once. Callers compare totals from before
    // and after, since the log may already hold earlier entries.
    static int countLines(const std::string& log)
    {
        int lines = 0;
        for (size_t at = log.find("technique class"); at != std::string::npos; at = log.find("technique class", at + 1))
            lines += 1;
        return lines;
    }
    // A command of the fragment in the running battle.
    static Action* newCommand(const std::string& fragment)
    {
        std::string text = "M|SKL|" + fragment;
        // The whole buffer is cleared so that nothing of a longer earlier text remains behind this
        // one. The zeros also end the text, because the copy below brings no terminator. The text
        // has to be shorter than movieText; its length is not checked here.
        memset(movieText, 0, sizeof movieText);
        memcpy(movieText, text.data(), text.size());
        Action* command = GetAction(1, (int)sizeof(BattleCommand));
        EXPECT_NE(command, nullptr);
        BattleCommand* c = getBattleCommand(command);
        c->head.tag = BATTLE_TAG_SKL;
        c->slot = -1;
        // "M|SKL|" takes up indexes 0 to 5, so 6 is the first character of the fragment. grammar
        // starts from the same index, which makes its cursors comparable with the command's.
        c->parseCursor = c->tagCursor = 6;
        c->fieldsEnd = -1;
        return command;
    }
    // A new battle with units at the positions and one command.
    Action* start(const std::set<int>& positions, const std::string& fragment, int own)
    {
        // The old action list goes before the unit table is set up again, and units are placed
        // only after both. Clearing the class log here is what makes a call of start count as a
        // new battle for the once-per-battle log line. The returned command has not been handled
        // yet.
        EndActionList();
        InitActionList();
        initBattleUnits();
        resetSkillClassLog();
        for (int p : positions)
            placeIdleUnit(p);
        OwnBattlePosition = own;
        return newCommand(fragment);
    }
    static void step(Action* command)
    {
        BattleCommand* c = getBattleCommand(command);
        // The handler works on the global battleParse, while a command keeps its own copy between
        // calls. Without loading it before and storing it after, a second step would not find the
        // answering position and total the first one left.
        battleParse = c->parse;
        handleSkillCommand(command);
        c->parse = battleParse;
    }
    // "p: acts | (position,flags,value,second) ..." for each unit with something pushed.
    static std::string scripts()
    {
        std::string out;
        for (int p = 0; p < BATTLE_POSITIONS; ++p) {
            BattleUnit* b = getBattleUnit(getActiveUnit(p));
            // actWrite is the index of the last act pushed, so -1 means an empty queue. A unit
            // with neither acts nor records gives no line, which lets an expected string also
            // prove that the other units got nothing.
            if (b == nullptr || (b->actWrite < 0 && b->targetCount == 0))
                continue;
            out += std::to_string(p) + ":";
            // Starts at 0 rather than at the read index, so acts already taken are shown as well.
            for (int i = 0; i <= b->actWrite; ++i)
                out += " " + std::to_string(b->actQueue[i]);
            if (b->targetCount > 0)
                out += " |";
            for (int i = 0; i < b->targetCount; ++i) {
                const TargetRecord& r = b->targets[i];
                char rec[64];
                // Flags are printed in hexadecimal without a prefix and the other three numbers in
                // decimal: flags 0x10001 with value 0x1E come out as "10001,30". The longest
                // possible record needs fewer than 50 characters, so 64 are enough.
                snprintf(rec, sizeof rec, " (%d,%X,%d,%d)", r.position, (unsigned)r.flags, r.value, r.value2);
                out += rec;
            }
            out += "\n";
        }
        return out;
    }
    static CommandFields grammar()
    {
        CommandFields fields;
        // A second, independent reading of the same text: the tests take the expected cursor from
        // the field grammar instead of counting characters by hand.
        collectCommandPositions(movieText, (int)sizeof movieText, BATTLE_TAG_SKL, 6, &fields);
        return fields;
    }
    // Settles every unit at its home point with an idle queue.
    static void settleUnits()
    {
        for (int p = 0; p < BATTLE_POSITIONS; ++p) {
            Action* x = getActiveUnit(p);
            BattleUnit* b = getBattleUnit(x);
            // An empty position gives no battle unit, and this check also keeps x from being used
            // when it is null.
            if (b == nullptr)
                continue;
            b->queueActive = 0;
            x->posX = (float)b->homeX;
            x->posY = (float)b->homeY;
        }
    }
};

// One fragment and what a single call of the handler must leave. The fragment is the text behind
// "M|SKL|", expected is in the format of scripts, phase is the phase after that call, and own
// becomes OwnBattlePosition, which matters for rows about the own unit.
struct Row {
    const char* name;
    std::set<int> units;
    std::string fragment;
    const char* expected;
    int phase;
    int own = 1;
};

// Each row gets a battle of its own and one step, so no queue or record carries over from the row
// before. The comparison covers the acting unit, its targets and, through the missing lines, the
// units that must stay untouched.
TEST_F(SkillClasses, FragmentsGiveTheScriptsThePhaseAndTheGrammarsEnd)
{
    // In the first row 1909 is class 19 with level digit 9, and the fourth field, 0, is the acting
    // unit. Then 10, 1, 0x14 becomes the record (10,1,20,0), and 11, 0x10001, 0x1E becomes
    // (11,10001,30,0); 255 closes the list. Bit 0x10000 makes the unit at 11 answer, so it gets a
    // record of its own aimed back at 0, with that bit taken off: (0,1,30,0). Positions on the
    // extra side have other codes in the text: 0x32 is position 20 and 0x33 is 21.
    const Row rows[] = {
        {"19: hits, an answer, the tier's animations", {0, 10, 11}, hexFields({1909, 5, 0, 0, 10, 1, 0x14, 11, 0x10001, 0x1E, 255}),
         "0: 24 53 38 135 62 0 26 11 | (10,1,20,0) (11,10001,30,0) (-1,0,0,0)\n"
         "10: 0 26 11\n"
         "11: 0 122 1 137 72 | (0,1,30,0)\n", 2, 1},
        {"19: a guard and a down target", {0, 10, 11}, hexFields({1900, 0, 0, 0, 10, 0x100, 0, 11, 0x22, 0x14, 255}),
         "0: 24 53 38 135 62 | (10,100,0,0) (11,22,20,0) (-1,0,0,0)\n"
         "10: 0 11 74\n"
         "11: 0 160 11 44\n", 2, 1},
        {"20: a removal of the own unit with graphics", {0, 10}, hexFields({2000, 0, 0, 0, 10, 0x800041, 0x14, 1, 2, 3, 255}),
         "0: 24 53 38 135 62 | (10,800041,20,1) (10,800041,1,2) (10,800041,3,0) (10,800041,20,1) (-1,0,0,0)\n"
         "10: 0 32 221 11\n", 2, 10},
        {"31: the answer of a hit", {0, 10}, hexFields({3100, 0, 0, 0, 10, 0x401, 0x14, 255}),
         "0: 24 53 38 135 62 0 115 155 | (10,401,20,0) (-1,0,0,0)\n"
         "10: 0 31 24 71 72 | (0,401,20,0)\n", 2, 1},
        {"61: a heal and its answer", {0, 10, 11}, hexFields({6109, 3, 0, 0, 10, 0, 0x14, 11, 0x10020, 0xA, 255}),
         "0: 24 53 38 135 62 0 146 155 | (10,0,20,0) (11,10000,10,0) (-1,0,0,0)\n"
         "10: 146 155\n"
         "11: 146 122 1 137 72 | (0,20,10,0)\n", 2, 1},
        {"61: heals of kinds 124, 123 and plain pops", {0, 10, 11, 12}, hexFields({6100, 0, 0, 0, 10, 0x40000, 1, 11, 0x10020020, 2, 12, 0x10000000, 3, 255}),
         "0: 24 53 38 135 62 | (10,40000,1,0) (11,10020020,2,0) (12,10000000,3,0) (-1,0,0,0)\n"
         "10: 146 124\n"
         "11: 146 123 154 30 44 45\n"
         "12: 146 155\n", 2, 1},
        {"83: from 20 onto an extra-side target", {20, 1, 10}, hexFields({8300, 0, 0, 0x32, 1, 0, 0x14, 10, 0, 5, 255}),
         "1: 178 72 | (20,0,20,0)\n"
         "10: 146 155\n"
         "20: 24 53 38 8 6 10 62 133 192 50 49 | (1,0,20,0) (10,0,5,0) (-1,0,0,0)\n", 2, 1},
        {"4: the charged strike skips a missing unit", {0, 10}, hexFields({400, 0, 2, 0, 5, 10, 0x20000001, 0x14, 255}),
         "0: 24 53 147 68 | (10,20000001,20,0)\n"
         "10: 0\n", 1, 1},
        {"12: the self charge", {0}, hexFields({1209, 0, 0, 0, 0x28}),
         "0: 53 38 135 62 78 155 | (0,0,40,0) (-1,0,0,0)\n", 1, 1},
        {"32: status with and without hold", {0, 10, 11}, hexFields({3209, 0, 0, 0, 10, 0x80000, 11, 0, 255}),
         "0: 24 53 38 135 62 | (10,80000,0,0) (11,0,0,0) (-1,0,0,0)\n"
         "10: 117 138\n"
         "11: 117\n", 1, 1},
        {"55 and 64: extra side", {20, 1, 11}, hexFields({5500, 0, 0, 0x32, 1, 0, 11, 0, 255}),
         "1: 184\n"
         "11: 118\n"
         "20: 24 53 38 135 62 | (1,0,0,0) (11,0,0,0) (-1,0,0,0)\n", 1, 1},
        {"54: hold", {0, 10}, hexFields({5400, 0, 0, 0, 10, 0x80000, 255}),
         "0: 24 53 38 135 62 | (10,80000,0,0) (-1,0,0,0)\n"
         "10: 143 144\n", 1, 1},
        {"67: extra side with hold", {21, 11}, hexFields({6700, 0, 0, 0x33, 11, 0x80000, 255}),
         "11: 177 139\n"
         "21: 24 53 38 135 62 | (11,80000,0,0) (-1,0,0,0)\n", 1, 1},
        {"68: the slowing", {0, 10}, hexFields({6800, 0, 0, 0, 10, 0x80000, 7, 255}),
         "0: 24 53 38 135 62 | (10,80000,0,0) (-1,0,0,0)\n"
         "10: 145 77 155 38\n", 1, 1},
        {"86: a hold goes down", {0, 10}, hexFields({8600, 0, 0, 0, 10, 0x80000, 255}),
         "0: 24 53 38 135 62 | (10,80000,0,0) (-1,0,0,0)\n"
         "10: 132 45 43 44\n", 1, 1},
        {"50: self effect", {0}, hexFields({5000, 0, 0, 0, 4}),
         "0: 24 53 38 135 62 | (0,4,0,0) (-1,0,0,0)\n", 1, 1},
        {"88: flags 255 give no record", {0}, hexFields({8800, 0, 0, 0, 255}),
         "0: 24 53 38 135 62 | (-1,0,0,0)\n", 1, 1},
        {"73: kind 1 without 38, 147, 53", {0, 10}, hexFields({7300, 0, 1, 0, 10, 1, 0x14, 255}),
         "0: 24 15 | (10,1,20,0)\n"
         "10: 0 26 11\n", 1, 1},
        {"82: the leap and a simple list", {0, 10, 11}, hexFields({8200, 0, 0, 0, 10, 2, 0x14, 11, 0x40, 0, 255}),
         "0: 24 53 147 8 6 10 78 83 34 89 84 35 87 50 49 | (10,2,20,0) (11,40,0,0)\n"
         "10: 160 11\n"
         "11: 32 50 49\n", 1, 1},
        {"97: simple list with a down target", {0, 10}, hexFields({9700, 0, 0, 0, 10, 0x21, 0x14, 255}),
         "0: 24 53 38 147 135 62 78 86 85 84 87 | (10,21,20,0)\n"
         "10: 26 11 44\n", 1, 1},
        {"98/0: status with hold", {0, 10}, hexFields({9800, 0, 0, 0, 0, 10, 0x80000, 255}),
         "0: 24 53 37 38 135 62 | (10,80000,0,0) (-1,0,0,0)\n"
         "10: 117 138\n", 1, 1},
        {"98/6: position list", {0, 10}, hexFields({9800, 0, 0, 6, 0, 10, 255}),
         "0: 24 53 37 38 135 62 | (10,0,0,0) (-1,0,0,0)\n"
         "10: 78 81 66 79 54\n", 1, 1},
        {"98/8: the own unit's partner", {0, 10, 6}, hexFields({9800, 0, 0, 8, 0, 6, 255}),
         "0: 24 53 37 38 135 62 | (6,0,0,0) (-1,0,0,0)\n"
         "6: 216 78 51 49 | (-2,0,0,0)\n", 1, 1},
        {"98/10: hold", {0, 10}, hexFields({9800, 0, 0, 0xA, 0, 10, 0x80000, 255}),
         "0: 24 53 37 38 135 62 | (10,80000,0,0) (-1,0,0,0)\n"
         "10: 131 139\n", 1, 1},
        {"98/12: B leaps for A", {0, 1, 10}, hexFields({9800, 0, 0, 0xC, 0, 1, 10, 1, 0x14, 0, 0, 0, 255}),
         "0: 24 53 37 38 135 62 0\n"
         "1: 147 8 6 10 78 83 34 89 84 35 87 221 72 | (10,1,20,0) (0,0,0,0) (-1,0,0,0)\n"
         "10: 26 11\n", 1, 1},
        {"98/13: B heals", {0, 1, 10}, hexFields({9800, 0, 0, 0xD, 0, 1, 10, 0, 0x14, 0, 0, 5, 255}),
         "0: 24 53 37 38 135 62 0 146 155\n"
         "1: 8 6 10 62 133 88 221 72 | (10,0,20,0) (0,0,5,0) (-1,0,0,0)\n"
         "10: 146 155\n", 1, 1},
        {"98/12: no B ends as M", {0, 10}, hexFields({9800, 0, 0, 0xC, 0, 255}),
         "0: 24 53 37 38 135 62\n", 1, 1},
        {"99: the seal takes on the second target", {0, 10, 11}, hexFields({9900, 0, 0, 0, 10, 0, 11, 0x80000, 255}),
         "0: 24 53 37 38 135 62 38 | (10,0,0,0) (11,80000,0,0) (-1,0,0,0)\n"
         "10: 153\n"
         "11: 153 140 78 35\n", 1, 1},
        {"100: the other sound", {0, 10}, hexFields({10000, 0, 0, 0, 10, 0x80000, 255}),
         "0: 24 53 37 38 135 62 38 | (10,80000,0,0) (-1,0,0,0)\n"
         "10: 153 140 78 35\n", 1, 1},
        {"106: charged attack", {0, 10}, hexFields({10600, 0, 1, 0, 10, 1, 0x14, 255}),
         "0: 24 53 156 75 34 89 101 | (10,1,20,0)\n"
         "10: 0 26 11\n", 1, 1},
        {"111: charged attack", {0, 10}, hexFields({11100, 0, 1, 0, 10, 1, 0x14, 255}),
         "0: 24 53 156 7 9 10 73 106 74 7 11 10 | (10,1,20,0)\n"
         "10: 0 26 11\n", 1, 1},
        {"116 below level 9: acts after each T: 0", {0, 10, 11}, hexFields({11600, 0, 1, 0, 10, 1, 0x14, 11, 1, 0x14, 255}),
         "0: 24 53 156 110 72 62 110 72 62 62 | (10,1,20,0) (11,1,20,0)\n"
         "10: 0 26 11\n"
         "11: 0 26 11\n", 1, 1},
        {"116 at level 9", {0, 10}, hexFields({11609, 0, 1, 0, 10, 1, 0x14, 255}),
         "0: 24 53 156 110 62 62 | (10,1,20,0)\n"
         "10: 0 26 11\n", 1, 1},
        {"107: records only", {0, 10}, hexFields({10700, 0, 0, 0, 10, 4, 255}),
         "0: 24 147 53 102 | (10,4,0,0) (-1,0,0,0)\n", 1, 1},
        {"108: drain of T and of A", {0, 10}, hexFields({10800, 0, 0, 0, 10, 0x14, 0x80000, 0, 0x14, 0, 255}),
         "0: 24 147 7 9 10 103 55 72 103 66 57 72 53 | (10,80000,20,0) (0,0,20,0)\n"
         "10: 0 146 154\n", 1, 1},
        {"109: the seal shown on T", {0, 10}, hexFields({10900, 0, 0, 0, 10, 0x200002, 255}),
         "0: 24 147 7 9 10 103 57 72 53 | (10,200002,0,0)\n"
         "10: 0 117 66 48\n", 1, 1},
        {"112: struck back, plain and without hold", {0, 10, 11, 12}, hexFields({11200, 0, 0, 0, 10, 0x82000, 11, 0x80000, 12, 0, 255}),
         "0: 24 53 156 73 107 108 109 35 87 50 49 | (10,82000,0,0) (11,80000,0,0) (12,0,0,0)\n"
         "10: 0 119\n"
         "11: 0 109 35 87 50 49\n"
         "12: 0 11\n", 1, 1},
        {"114: seal", {0, 10}, hexFields({11400, 0, 0, 0, 10, 0x80000, 255}),
         "0: 24 53 38 135 62 | (10,80000,0,0) (-1,0,0,0)\n"
         "10: 153 140 78 35\n", 1, 1},
        {"117: hold and no hold", {0, 10, 11}, hexFields({11700, 0, 0, 0, 10, 0x80000, 11, 0, 255}),
         "0: 24 53 38 147 62 71 72 71 72 | (10,80000,0,0) (11,0,0,0)\n"
         "10: 0 54\n"
         "11: 0 66\n", 1, 1},
        {"400: records and the 255 record", {0, 10, 11, 12}, hexFields({40000, 0, 0, 10, 0, 11, 0x80000, 12, 0x108, 255}),
         "0: 24 53 38 210 62 | (10,0,0,0) (11,80000,0,0) (12,108,0,0) (255,0,0,0)\n"
         "10: 0 0 11\n"
         "11: 0 0 50 49\n"
         "12: 0 0 11 74\n", 2, 1},
        {"400: a missing unit ends without the 255 record", {0, 10}, hexFields({40000, 0, 0, 10, 0x100, 5, 0, 255}),
         "0: 24 53 38 210 62 | (10,100,0,0)\n"
         "10: 0 0 11 74\n", 2, 1},
        {"401: field effect", {0, 10}, hexFields({40100, 0, 0, 10, 0x80000, 255}),
         "0: 24 53 38 210 205 62 35 205 | (10,80000,0,0) (255,0,0,0) (0,1,3,0) (0,1,0,0)\n"
         "10: 0 35 206 | (110074,1E,0,23)\n", 2, 1},
        {"402: side 0 touches 0-9 only", {0, 2, 5, 10}, hexFields({40200, 0, 0, 0, 0}),
         "0: 24 53 38 135 62 211 | (0,0,0,0) (2,0,0,0) (5,0,0,0)\n"
         "2: 211\n"
         "5: 211\n", 2, 1},
        {"402: the other side", {0, 2, 10, 19}, hexFields({40200, 0, 0, 0, 1}),
         "0: 24 53 38 135 62 | (10,0,0,0) (19,0,0,0)\n"
         "10: 211\n"
         "19: 211\n", 2, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Action* command = start(row.units, row.fragment, row.own);
        step(command);
        BattleCommand* c = getBattleCommand(command);
        // With DUMP_ROWS set in the environment, the actual scripts are printed in the table's
        // format before the comparison, so a failing row shows its full result too.
        if (getenv("DUMP_ROWS"))
            printf("ROW %s\n%s", row.name, scripts().c_str());
        EXPECT_EQ(scripts(), row.expected);
        EXPECT_EQ(c->phase, row.phase);
        CommandFields g = grammar();
        // An unknown grammar would give no end to compare with. ASSERT leaves the whole test here,
        // so the rows after such a one are not run.
        ASSERT_EQ(g.known, 1);
        EXPECT_EQ(c->parseCursor, g.ownFieldsEnd);
    }
}

// The level digit's tier picks the actor's animations: digit 9 the base,
// 0-2 the base + 3; the second animation of classes 19-21 and their
// sisters steps by three per tier.
TEST_F(SkillClasses, TheTierPicksTheAnimations)
{
    // value is the first field of the command, the class times 100 plus the level digit: 2405 is
    // class 24 at digit 5.
    struct TierRow {
        unsigned value;
        int anim, anim2;
    };
    // Class 19 shows both steps: from digit 9 to digit 0 the first animation goes from 110052 to
    // 110055, one per tier, and the second from 110032 to 110041, three per tier. Digit 5 lies two
    // tiers above the base, which gives 110054 for 2405. A 0 in the last column means the class
    // leaves the second animation at 0.
    const TierRow rows[] = {
        {1909, 110052, 110032}, {1900, 110055, 110041}, {2405, 110054, 110026}, {2907, 110052 + 1, 110143},
        {2201, 110055, 110047}, {3108, 110053, 110064}, {6103, 110083, 0}, {40006, 110053, 110045},
        {1209, 110180, 0}, {9901, 110059, 0},
    };
    for (const TierRow& row : rows) {
        SCOPED_TRACE(row.value);
        Action* command = start({0, 10}, hexFields({row.value, 0, 0, 0, 10, 0, 0, 255}), 1);
        // Class 400 has one field fewer in front of its actor, so the general fragment does not
        // fit it. Calling start again throws away the first battle together with its command, and
        // only this one is stepped.
        if (row.value >= 40000)
            command = start({0, 10}, hexFields({row.value, 0, 0, 10, 0, 255}), 1);
        step(command);
        const BattleUnit* a = getBattleUnit(getActiveUnit(0));
        EXPECT_EQ(a->effectAnim, row.anim);
        // Only the animations and the level are compared, so the target fields of the shared
        // fragment need not suit each class. Class 12, for one, takes a single field after its
        // actor.
        EXPECT_EQ(a->effectAnim2, row.anim2);
        EXPECT_EQ(a->unitTechniqueLevel, (int)(row.value % 10));
    }
}

// Class 93 replaces the unit at each listed position with a new one made
// from the record, placed at its home point at scale 0; a record for no
// position of the table is read and passed over.
TEST_F(SkillClasses, NewUnitsTakeThePlacesOfTheOld)
{
    BattleStatusRecord imp;
    imp.position = 11;
    imp.name = "Imp";
    imp.graphic = 100501;
    imp.level = 3;
    imp.lp = 40;
    imp.maxLp = 41;
    imp.fp = 10;
    imp.maxFp = 12;
    imp.flags = 0x2000000;
    BattleStatusRecord nowhere = imp;
    // Put between the two valid records on purpose: if its fields were not read in full, the
    // record for 12 behind it would be read from the wrong place.
    nowhere.position = 30;
    BattleStatusRecord bat = imp;
    bat.position = 12;
    bat.name = "Bat";
    // Without bit 0x2000000, this record is the opposite case to the first one for the marker
    // check below.
    bat.flags = 0;
    std::string text = buildMovieText({skillNewUnits(9309, 6, 10, {imp, nowhere, bat})});
    // The built text already begins with "M|SKL|", which newCommand adds again, so the first six
    // characters are cut off. Position 11 is occupied and 12 is empty, so the row covers both
    // replacing a unit and adding one.
    Action* command = start({0, 10, 11}, text.substr(6), 1);
    // Has to be fetched before the step; afterwards the table gives the new unit for position 11.
    Action* old = getActiveUnit(11);
    step(command);
    EXPECT_EQ(old->dead, 1) << "the unit at 11 is killed";
    // The record for position 30 leaves no trace: the actor at 10 lists just 11 and 12 before the
    // closing -1.
    EXPECT_EQ(scripts(), "10: 24 53 66 65 | (11,0,0,0) (12,0,0,0) (-1,0,0,0)\n"
                         "11: 78 52\n"
                         "12: 78 52\n");
    EXPECT_EQ(getBattleUnit(getActiveUnit(10))->effectGraphic, 22338);
    // The record that was passed over is left out, as there is no unit to look up for it. The
    // casts match the record's unsigned fields.
    for (const BattleStatusRecord* r : {&imp, &bat}) {
        SCOPED_TRACE(r->name);
        Action* t = getActiveUnit(r->position);
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t, old);
        const BattleUnit* u = getBattleUnit(t);
        EXPECT_STREQ(t->names, r->name.c_str());
        EXPECT_EQ((uint32_t)t->animId, r->graphic);
        EXPECT_EQ((uint32_t)t->level, r->level);
        EXPECT_EQ((uint32_t)t->lp, r->lp);
        EXPECT_EQ((uint32_t)t->maxLp, r->maxLp);
        EXPECT_EQ((uint32_t)t->fp, r->fp);
        EXPECT_EQ((uint32_t)t->maxFp, r->maxFp);
        EXPECT_EQ((uint32_t)u->statusFlags, r->flags);
        // The marker follows bit 0x2000000 of the record's flags: set for the unit at 11, clear
        // for the one at 12.
        EXPECT_EQ(u->elementMarkers[1] != 0, (r->flags & 0x2000000) != 0);
        EXPECT_EQ(u->infoFlags & INFO_DOWN, 0);
        EXPECT_EQ(t->posX, (float)u->homeX);
        EXPECT_EQ(t->posY, (float)u->homeY);
        EXPECT_EQ(t->scaleX, 0.0f);
        EXPECT_EQ(u->soundA, 204);
        EXPECT_EQ(u->position, r->position);
    }
    EXPECT_EQ(getBattleCommand(command)->parseCursor, grammar().ownFieldsEnd);
    EXPECT_EQ(getBattleCommand(command)->phase, 1);
}

// A class that finds no unit at A pushes nothing, leaves its fields unread
// behind the cursor it moves to the grammar's end, runs the ride check only
// when its end is M, M+ or P2, and waits in phase 1. A class without a
// handler ends its command at once, logged once per class and battle.
TEST_F(SkillClasses, MissingActorsAndUnknownClassesEndTheirCommand)
{
    // rides and ended exclude each other in the table: a command that ends at once never reaches
    // the ride check.
    struct EndRow {
        const char* name;
        std::string fragment;
        int rides;      // 1: the ride check plays the ride that follows
        bool ended;     // the command ended at once
    };
    // Units stand at 0 and 10 only, so the 5 in the actor's field finds nobody. That field is the
    // fourth in most of these rows, the fifth for class 98, which has a selector in front of it,
    // and the third for class 400. The last two rows are for classes without a handler, where the
    // fields behind the class do not matter.
    const EndRow rows[] = {
        {"19 (P2)", hexFields({1900, 0, 0, 5, 10, 1, 0x14, 255}), 1, false},
        {"61 (P2)", hexFields({6100, 0, 0, 5, 10, 0, 0x14, 255}), 1, false},
        {"32 (M+)", hexFields({3200, 0, 0, 5, 10, 0, 255}), 1, false},
        {"98 (M)", hexFields({9800, 0, 0, 1, 5, 10, 0, 255}), 1, false},
        {"12 (R)", hexFields({1200, 0, 0, 5, 0x28}), 0, false},
        {"93 (R+)", hexFields({9300, 0, 0, 5, 255}), 0, false},
        {"117 (R)", hexFields({11700, 0, 0, 5, 10, 0, 255}), 0, false},
        {"400 (R2)", hexFields({40000, 0, 5, 10, 0, 255}), 0, false},
        {"class 2", hexFields({200, 0, 1, 2, 3}), 0, true},
        {"class 399", hexFields({39900, 0}), 0, true},
    };
    // A downed pair's ride follows each: the ride check plays it (the unit
    // at 10 dismounts) from the command's own end.
    const std::string downRide = "RID|0|A|B|0|Rider|1|0|1|2|3|4|5|2|Mount|1|1|2|3|4|5|0|";
    for (const EndRow& row : rows) {
        SCOPED_TRACE(row.name);
        Action* command = start({0, 10}, row.fragment + downRide, 1);
        step(command);
        // A played ride shows as act 219 on the unit at 10, with both positions of the ride, 10
        // and 11, in the record's value fields. The technique itself must add nothing, so without
        // a ride the result is empty.
        EXPECT_EQ(scripts(), row.rides ? "10: 219 | (10,0,10,11)\n" : "");
        EXPECT_EQ(command->dead, row.ended ? 1 : 0);
        if (row.ended)
            continue;
        BattleCommand* c = getBattleCommand(command);
        EXPECT_EQ(c->phase, 1);
        // After a played ride the cursor stands behind the RID text; otherwise it stops at the end
        // of the technique's own fields, right in front of that text.
        EXPECT_EQ(c->parseCursor, row.rides ? grammar().endCursor : grammar().ownFieldsEnd);
        // Phase 1 waits for the units, and no frames run here that could finish their acts. Idle
        // queues and home positions are set by hand so that the next step finds nothing to wait
        // for.
        settleUnits();
        step(command);
        EXPECT_EQ(command->dead, 1) << "the wait ends with its units settled";
    }
    // One log line per class and battle: class 2 three times and class 300
    // once in one battle, class 2 again in the next.
    int before = countLines(readWholeFile("systemlog.txt"));
    // This only opens the battle; its command is never stepped and logs nothing. The field is
    // hexadecimal: C8 is 200, class 2, and 7530 is 30000, class 300. The loop therefore handles
    // class 2 twice and class 300 once, which gives two lines.
    start({0}, "C8|0|", 1);
    for (const char* fragment : {"C8|0|", "C8|0|", "7530|0|"})
        step(newCommand(fragment));
    EXPECT_EQ(countLines(readWholeFile("systemlog.txt")) - before, 2);
    // start clears the record of logged classes, so class 2 is logged again and the difference
    // grows from 2 to 3.
    step(start({0}, "C8|0|", 1));
    EXPECT_EQ(countLines(readWholeFile("systemlog.txt")) - before, 3);
}

// The RID of a downed rider that follows a technique belongs to its
// command: the grammar's end takes it in, the handler's cursor stops
// before it and the ride check (M, M+ and P2 ends) plays it from there:
// the rider's unit dismounts after its own acts.
TEST_F(SkillClasses, AFollowingRideIsPlayedByTheRideCheck)
{
    BattleStatusRecord rider, mount;
    rider.name = "Rider";
    rider.flags = 0x2;
    mount.name = "Mount";
    // rides is 1 where the technique's end lets the ride check play the RID behind it, and 0 where
    // the handler must leave that text alone.
    struct RideRow {
        const char* name;
        MovieCommand technique;
        int rides;
    };
    const RideRow rows[] = {
        {"status (M+)", skillTechnique(3200, 0, {0}, 0, TECHNIQUE_STATUS, {{10, 0, 0, {}}}), 1},
        {"spell (P2)", skillTechnique(1900, 0, {0}, 0, TECHNIQUE_HITS, {{10, 1, 0x14, {}}}), 1},
        {"seal (R+)", skillTechnique(9900, 0, {0}, 0, TECHNIQUE_STATUS, {{10, 0, 0, {}}}), 0},
    };
    for (const RideRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The END command behind the ride gives the text after it a recognisable start, so the
        // checks can tell a cursor in front of the ride from one behind it.
        std::string text = buildMovieText({row.technique, rideCommand(10, 11, 0, rider, mount), endCommand()});
        Action* command = start({0, 10, 11}, text.substr(6), 1);
        step(command);
        CommandFields g = grammar();
        const int cursor = getBattleCommand(command)->parseCursor;
        // The technique's own fields stop in front of the ride in all three rows. Only endCursor
        // differs: it lies behind the ride for the M+ and P2 ends and stays in front of it for R+.
        EXPECT_EQ(std::string(movieText + g.ownFieldsEnd, 4), "RID|");
        EXPECT_EQ(std::string(movieText + g.endCursor, 4), row.rides ? "END|" : "RID|");
        EXPECT_EQ(cursor, row.rides ? g.endCursor : g.ownFieldsEnd);
        // Inside the loop this name hides the status record declared above; the record is used for
        // building the text before this point.
        const BattleUnit* rider = getBattleUnit(getActiveUnit(10));
        // With an empty queue actWrite is -1, and the next line would read in front of the array.
        ASSERT_GE(rider->actWrite, 0);
        // The dismount has to be the last act pushed, so that the unit plays its reaction to the
        // technique first.
        EXPECT_EQ(rider->actQueue[rider->actWrite] == 219, row.rides == 1);
    }
}

// Phase 2 releases the last answering unit only when all but it wait in act
// 0, it waits in act 1 and A in act 0 or 1; then phase 1 ends the command.
// Past 20 answering records the rest play as sent, unlisted.
TEST_F(SkillClasses, TheSecondPhaseReleasesTheLastAnswer)
{
    // Both targets carry bit 0x10000 and so both answer. They are listed in the order of the text,
    // the last one becomes counterPos, and their values add up to the running total: 5 + 7 = 12.
    Action* command = start({0, 10, 11}, hexFields({1900, 0, 0, 0, 10, 0x10001, 5, 11, 0x10001, 7, 255}), 1);
    step(command);
    BattleCommand* c = getBattleCommand(command);
    ASSERT_EQ(c->phase, 2);
    ASSERT_EQ(c->listCount, 2);
    EXPECT_EQ(c->listPositions[0], 10);
    EXPECT_EQ(c->listPositions[1], 11);
    EXPECT_EQ(c->parse.counterPos, 11);
    EXPECT_EQ(c->parse.runningTotal, 12);
    BattleUnit* a = getBattleUnit(getActiveUnit(0));
    BattleUnit* first = getBattleUnit(getActiveUnit(10));
    BattleUnit* last = getBattleUnit(getActiveUnit(11));
    // Acts are written straight into the units, so each row tests one combination without playing
    // any queue.
    struct WaitRow {
        int actor, first, last;
        bool released;
    };
    // The first three rows break one condition each: the last unit is not yet in act 1, the first
    // has not returned to act 0, and the actor is still in act 24. The releasing row must stay
    // last, because it moves the command to phase 1 and no wait could be tested after it.
    const WaitRow waits[] = {
        {0, 0, 0, false}, {0, 1, 1, false}, {24, 0, 1, false}, {1, 0, 1, true},
    };
    for (const WaitRow& w : waits) {
        SCOPED_TRACE(testing::Message() << w.actor << " " << w.first << " " << w.last);
        a->act = w.actor;
        first->act = w.first;
        last->act = w.last;
        // A release makes the last unit take its next act, which moves its read index, so
        // comparing the index before and after the step shows it.
        int readBefore = last->actRead;
        step(command);
        EXPECT_EQ(c->phase, w.released ? 1 : 2);
        EXPECT_EQ(last->actRead != readBefore, w.released) << "the last answer takes its next act";
    }

    for (int cls : {19, 61}) {
        SCOPED_TRACE(cls);
        std::set<int> units = {0};
        std::string records;
        for (int i = 0; i < 21; ++i) {
            // The 21 records go to positions 1 to 21 in order: index 18 gives 19, index 19 gives
            // 20 and index 20 gives 21. Record i of the actor therefore belongs to position i + 1.
            int p = i < 19 ? i + 1 : (i == 19 ? 20 : 21);
            units.insert(p);
            // positionCode turns a position into the number the text uses, which differs on the
            // extra side. The flags join the answer bit 0x10000 with 0x20, so the records show
            // which of them had 0x20 taken off.
            records += hexFields({positionCode(p), 0x10021, 1});
        }
        Action* cmd = start(units, hexFields({(unsigned)cls * 100, 0, 0, 0}) + records + "FF|", 1);
        step(cmd);
        BattleCommand* k = getBattleCommand(cmd);
        ASSERT_EQ(k->phase, 2);
        EXPECT_EQ(k->listCount, COMMAND_LIST_POSITIONS);
        EXPECT_EQ(k->parse.counterPos, 20) << "the 20th listed unit answers";
        // With a value of 1 per record the total is also the number of answers counted: 20, so the
        // 21st was left out of the sum.
        EXPECT_EQ(k->parse.runningTotal, 20);
        // The 21st keeps its flags (0x20 included) in A's records.
        const BattleUnit* actor = getBattleUnit(getActiveUnit(0));
        EXPECT_EQ(actor->targets[20].position, 21);
        EXPECT_EQ(actor->targets[20].flags, 0x10021);
        // Index 19 is the last listed unit, at position 20. Its 0x20 is taken off, while the
        // record behind it keeps the flags as sent.
        EXPECT_EQ(actor->targets[19].flags & 0x20, 0);
        // Sets up the release by hand: the targets go to act 0, then the last listed unit at 20 to
        // act 1. The actor at 0 lies outside this loop and is set separately.
        for (int p = 1; p <= 21; ++p)
            getBattleUnit(getActiveUnit(p))->act = 0;
        getBattleUnit(getActiveUnit(20))->act = 1;
        getBattleUnit(getActiveUnit(0))->act = 0;
        step(cmd);
        EXPECT_EQ(k->phase, 1);
        settleUnits();
        for (int p = 0; p <= 21; ++p) {
            BattleUnit* u = getBattleUnit(getActiveUnit(p));
            // One past the last act means that nothing is left to read in the queue. With act 0
            // and the units already settled at home, the next step in phase 1 can end the command.
            u->actRead = u->actWrite + 1;
            u->act = 0;
        }
        step(cmd);
        EXPECT_EQ(cmd->dead, 1);
    }
}

} // namespace
