// The tags that play single units and their partners (ESC, CLR, SUP, POS,
// MON, EQU, ITM, PNO, PDN, ANR, PUE, PLV): a movie fragment gives every
// unit's act queue, target records and effect values after the first phase,
// the table and own position it leaves, the phase it goes on in and a
// cursor standing where the field grammar ends the command; the settle
// phase ends the command. A tag whose unit is missing ends its command the
// same way with nothing more pushed.
#include "battle_harness.h"

#include "base/action.h"
#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "battle/command_grammar.h"
#include "battle/command_tags.h"
#include "sample_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class TagUnits : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(writeSampleData(4) && loadSampleGraphics());
    }
    // A new battle with idle units at the positions (each remembered by the
    // position it started at) and one command "M|<tag>|<fragment>".
    Action* start(const std::set<int>& positions, int tag, const std::string& fragment, int own)
    {
        EndActionList();
        InitActionList();
        initBattleUnits();
        started_.clear();
        for (int p : positions) {
            started_[placeIdleUnit(p)] = p;
        }
        OwnBattlePosition = own;
        std::string text = "M|" + std::string(BattleTagNames[tag]) + "|" + fragment;
        memset(movieText, 0, sizeof movieText);
        memcpy(movieText, text.data(), text.size());
        Action* command = GetAction(1, (int)sizeof(BattleCommand));
        EXPECT_NE(command, nullptr);
        BattleCommand* c = getBattleCommand(command);
        c->head.tag = tag;
        c->slot = -1;
        c->mergedCount = 1;
        c->parseCursor = c->tagCursor = 6;
        c->fieldsEnd = -1;
        return command;
    }
    static void step(Action* command)
    {
        BattleCommand* c = getBattleCommand(command);
        battleParse = c->parse;
        battleTagHandlers[c->head.tag](command);
        c->parse = battleParse;
    }
    // "p: acts [e=effect] [s=sound] [q=equip/equip2] [pop=value/kind] | records" for each unit with
    // something pushed.
    static std::string scripts()
    {
        std::string out;
        for (int p = 0; p < BATTLE_POSITIONS; ++p) {
            BattleUnit* b = getBattleUnit(getActiveUnit(p));
            if (b == nullptr || (b->actWrite < 0 && b->targetCount == 0))
                continue;
            out += std::to_string(p) + ":";
            for (int i = 0; i <= b->actWrite; ++i)
                out += " " + std::to_string(b->actQueue[i]);
            char more[96];
            if (b->effectGraphic != 0)
                out += " e=" + std::to_string(b->effectGraphic);
            if (b->soundA != 0)
                out += " s=" + std::to_string(b->soundA);
            if (b->equipGraphic != 0 || b->equipGraphic2 != 0) {
                snprintf(more, sizeof more, " q=%d/%d", b->equipGraphic, b->equipGraphic2);
                out += more;
            }
            if (b->popKind != 0) {
                snprintf(more, sizeof more, " pop=%d/%d", b->popValue, b->popKind);
                out += more;
            }
            if (b->targetCount > 0)
                out += " |";
            for (int i = 0; i < b->targetCount; ++i) {
                const TargetRecord& r = b->targets[i];
                snprintf(more, sizeof more, " (%d,%X,%d,%d)", r.position, (unsigned)r.flags, r.value, r.value2);
                out += more;
            }
            out += "\n";
        }
        return out;
    }
    // "own N" and every table entry that holds another unit than at the
    // start ("p<-q" with the unit's position field, "p<-new" with its
    // values), or whose start or home point is not its row's.
    std::string table() const
    {
        std::string out = "own " + std::to_string(OwnBattlePosition);
        char line[400];
        for (int p = 0; p < BATTLE_POSITIONS; ++p) {
            Action* x = getActiveUnit(p);
            BattleUnit* b = getBattleUnit(x);
            auto was = started_.find(x);
            if (b == nullptr) {
                bool emptied = false;
                for (const auto& [unit, q] : started_)
                    emptied = emptied || q == p;
                if (emptied)
                    out += " " + std::to_string(p) + "<-none";
                continue;
            }
            const int* row = BattlePositionTable[PositionSlotMap[p]];
            bool moved = was == started_.end() || was->second != p;
            bool points = b->startX != row[0] || b->startY != row[1] || b->homeX != row[2] || b->homeY != row[3];
            if (!moved && !points)
                continue;
            if (was == started_.end())
                snprintf(line, sizeof line, " %d<-new(%.28s %d lv%d %d/%d %d/%d st%X scale%g at%d,%d)", p, x->names,
                         x->animId, x->level, x->lp, x->maxLp, x->fp, x->maxFp, (unsigned)b->statusFlags,
                         (double)x->scaleX, (int)x->posX, (int)x->posY);
            else
                snprintf(line, sizeof line, " %d<-%d@%d", p, was->second, b->position);
            out += line;
            if (points) {
                snprintf(line, sizeof line, " start(%d,%d) home(%d,%d)", b->startX, b->startY, b->homeX, b->homeY);
                out += line;
            }
        }
        return out;
    }
    static CommandFields grammar(int tag)
    {
        CommandFields fields;
        collectCommandPositions(movieText, (int)sizeof movieText, tag, 6, &fields);
        return fields;
    }
    // Settles every unit at its home point with an idle queue.
    static void settleUnits()
    {
        for (int p = 0; p < BATTLE_POSITIONS; ++p) {
            Action* x = getActiveUnit(p);
            BattleUnit* b = getBattleUnit(x);
            if (b == nullptr)
                continue;
            b->queueActive = 0;
            x->posX = (float)b->homeX;
            x->posY = (float)b->homeY;
        }
    }
    std::map<Action*, int> started_;
};

struct Row {
    const char* name;
    std::set<int> units;
    int tag;
    std::string fragment;
    const char* expected;   // scripts after the first phase
    const char* after;      // the table after it
    int own = 0;
    int downAt = -1;        // this unit is down with act 44 queued
    int leavingAt = -1;     // this unit plays act 32
    int busyAt = -1;        // this unit's queue is active: the first frame waits
};

TEST_F(TagUnits, FragmentsGiveTheScriptsTheTableAndTheGrammarsEnd)
{
    const Row rows[] = {
        {"ESC: the own unit flees", {0, 10}, BATTLE_TAG_ESC, "0|1|",
         "0: 66 12 78 50 13 221 e=22320 s=211\n", "own 0"},
        {"ESC: another unit flees", {0, 10}, BATTLE_TAG_ESC, "A|1|",
         "10: 66 12 78 50 13 49 e=22320 s=211\n", "own 0"},
        {"ESC: the flight fails", {0, 10}, BATTLE_TAG_ESC, "A|0|",
         "10: 66 12 48 35 38 e=22320\n", "own 0"},
        {"CLR: a missing unit is passed over", {0, 10, 11}, BATTLE_TAG_CLR, "A|C|B|FF|",
         "10: 66 12 13 49 e=22320\n11: 66 12 13 49 e=22320\n", "own 0"},
        {"CLR: the list ends with the text", {0, 10, 11}, BATTLE_TAG_CLR, "A|",
         "10: 66 12 13 49 e=22320\n", "own 0"},
        {"SUP", {0, 10, 11}, BATTLE_TAG_SUP, "0|C|B|FF|",
         "0: 66 78 55 62 e=22323 s=206\n11: 66 78 55 62 e=22323 s=206\n", "own 0"},
        {"POS: the own unit and its partner swap", {0, 5, 10}, BATTLE_TAG_POS, "0|",
         "0: 11\n5: 78 11 s=210\n", "own 5 0<-5@0 5<-0@5"},
        {"POS: a partner playing act 32 stays where it is", {1, 6, 10}, BATTLE_TAG_POS, "1|",
         "6: 78 11 s=210\n", "own 0 1<-6@6 start(781,576) home(481,276) 6<-1@6", 0, -1, 6},
        {"POS: no partner", {2, 10}, BATTLE_TAG_POS, "2|",
         "7: 78 11 s=210\n", "own 0 2<-none 7<-2@7"},
        {"MON: the own unit sends out its pet", {0, 10}, BATTLE_TAG_MON, "0|1|0|Pet|78|3|A|14|4|8|1000000|",
         "0: 39 216 66 65 e=22338 | (-2,0,0,0) (5,0,0,0) (-1,0,0,0)\n5: 78 52 s=204\n",
         "own 0 5<-new(Pet 120 lv3 10/20 4/8 st1000000 scale0 at418,313)"},
        {"MON: a send-out the own unit does not command", {0, 10}, BATTLE_TAG_MON, "0|1|FFFFFFFF|Pet|78|3|A|14|4|8|0|",
         "0: 39 66 65 e=22338 | (5,0,0,0) (-1,0,0,0)\n5: 78 52 s=204\n",
         "own 0 5<-new(Pet 120 lv3 10/20 4/8 st0 scale0 at418,313)"},
        {"MON: a down partner is taken back", {1, 6, 10}, BATTLE_TAG_MON, "1|0|0|",
         "1: 39 66 65 e=22339 | (6,0,0,0) (-1,0,0,0)\n6: 78 51 49 s=205\n", "own 0", 0, 6},
        {"MON: the take-back waits for a busy partner", {0, 5, 10}, BATTLE_TAG_MON, "0|0|0|",
         "0: 39 216 66 65 e=22339 | (-2,0,0,0) (5,0,0,0) (-1,0,0,0)\n5: 78 51 49 s=205\n", "own 0", 0, -1, -1, 5},
        {"EQU", {0, 10}, BATTLE_TAG_EQU, "A|1F4|1F5|",
         "10: 66 78 64 e=22321 s=209 q=500/501\n", "own 0"},
        {"ITM 0: the list ends at a missing unit", {0, 10, 11}, BATTLE_TAG_ITM, "0|0|9|A|14|B|1E|C|5|10|7|FF|",
         "0: 24 38 134 69 | (10,0,0,0) (11,0,0,0) (-1,0,0,0)\n10: 146 155 pop=20/5\n11: 146 155 pop=30/5\n",
         "own 0"},
        {"ITM 6: value 1 takes the target off", {0, 10}, BATTLE_TAG_ITM, "6|0|A|1|",
         "0: 24 38 134 71 0 66 55 55 55 72 e=28880 | (10,0,0,0)\n10: 0 150 151 152 71 72 49 | (0,0,0,0)\n",
         "own 0"},
        {"ITM 6: another value", {0, 10}, BATTLE_TAG_ITM, "6|0|A|7|",
         "0: 24 38 134 71 0 66 56 56 72 e=22333 | (10,0,0,0)\n10: 0 150 151 152 71 72 | (0,0,0,0)\n", "own 0"},
        {"ITM 6: without a target the actor plays alone", {0, 10}, BATTLE_TAG_ITM, "6|0|B|7|",
         "0: 24 38 134 71 0\n", "own 0"},
        {"ITM 7", {0, 10}, BATTLE_TAG_ITM, "7|A|", "10: 78 199 36 35 s=438\n", "own 0"},
        {"PNO", {0, 10}, BATTLE_TAG_PNO, "A|", "10: 66 63 e=22334\n", "own 0"},
        {"ANR", {0, 10}, BATTLE_TAG_ANR, "A|", "10: 139\n", "own 0"},
        {"PUE", {0, 10}, BATTLE_TAG_PUE, "A|", "10: 141\n", "own 0"},
        {"PDN", {0, 10}, BATTLE_TAG_PDN, "A|", "10: 78 82 s=205\n", "own 0"},
        {"PLV: the position seeds the start point", {0, 10}, BATTLE_TAG_PLV, "A|",
         "10: 12 66 78 13 49 e=22324 s=211\n", "own 0 10<-10@10 start(715,-49) home(158,178)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Action* command = start(row.units, row.tag, row.fragment, row.own);
        if (BattleUnit* d = getBattleUnit(getActiveUnit(row.downAt))) {
            // Down, with an act left over in a queue that no longer runs.
            d->statusFlags |= STATUS_DOWN;
            pushAct(command, getActiveUnit(row.downAt), 44);
            d->queueActive = 0;
        }
        if (BattleUnit* l = getBattleUnit(getActiveUnit(row.leavingAt)))
            l->act = 32;
        BattleUnit* busy = getBattleUnit(getActiveUnit(row.busyAt));
        if (busy != nullptr) {
            busy->queueActive = 1;
            step(command);
            step(command);
            EXPECT_EQ(scripts(), "") << "nothing is played while the partner is busy";
            EXPECT_EQ(getBattleCommand(command)->phase, 2);
            busy->queueActive = 0;
        }
        step(command);
        BattleCommand* c = getBattleCommand(command);
        if (getenv("DUMP_ROWS"))
            printf("ROW %s\n%s%s\n", row.name, scripts().c_str(), table().c_str());
        EXPECT_EQ(scripts(), row.expected);
        EXPECT_EQ(table(), row.after);
        EXPECT_EQ(c->phase, 1);
        CommandFields g = grammar(row.tag);
        ASSERT_EQ(g.known, 1);
        EXPECT_EQ(c->parseCursor, g.ownFieldsEnd);
        EXPECT_EQ(command->dead, 0);
        settleUnits();
        step(command);
        if (command->dead == 0) // an idle unit away from home is sent home first
            step(command);
        EXPECT_EQ(command->dead, 1) << "the settle phase ends the command";
    }
}

// A tag whose unit is missing (or an item of a kind without acts, a swap of
// the list's end code) ends its command through the settle phase with
// nothing pushed, its cursor behind its fields.
TEST_F(TagUnits, MissingUnitsEndTheCommandBehindItsFields)
{
    struct EndRow {
        int tag;
        std::string fragment;
    };
    const EndRow rows[] = {
        {BATTLE_TAG_ESC, "B|1|"},
        {BATTLE_TAG_POS, "B|"},
        {BATTLE_TAG_POS, "FF|"},
        {BATTLE_TAG_MON, "B|1|0|Pet|78|3|A|14|4|8|0|"},
        {BATTLE_TAG_MON, "B|0|0|"},
        {BATTLE_TAG_EQU, "B|1|2|"},
        {BATTLE_TAG_ITM, "0|B|0|A|14|FF|"},
        {BATTLE_TAG_ITM, "6|B|A|1|"},
        {BATTLE_TAG_ITM, "7|B|"},
        {BATTLE_TAG_ITM, "3|"},
        {BATTLE_TAG_PNO, "B|"},
        {BATTLE_TAG_ANR, "B|"},
        {BATTLE_TAG_PUE, "B|"},
        {BATTLE_TAG_PDN, "B|"},
        {BATTLE_TAG_PLV, "B|"},
        {BATTLE_TAG_CLR, "B|C|FF|"},
        {BATTLE_TAG_SUP, "B|FF|"},
    };
    for (const EndRow& row : rows) {
        SCOPED_TRACE(std::string(BattleTagNames[row.tag]) + "|" + row.fragment);
        Action* command = start({0, 10}, row.tag, row.fragment + "END|", 0);
        step(command);
        EXPECT_EQ(scripts(), "");
        EXPECT_EQ(table(), "own 0");
        BattleCommand* c = getBattleCommand(command);
        EXPECT_EQ(c->phase, 1);
        EXPECT_EQ(c->parseCursor, 6 + (int)row.fragment.size()) << "the next tag is read behind the fields";
        settleUnits();
        step(command);
        EXPECT_EQ(command->dead, 1);
    }
}

class TagRoad : public BattleHarness {
protected:
    // A battle at the movie's wait: own position 0, units at 0 and 10; the
    // own unit's commands are skipped, so each turn's "B" line goes at once.
    void feedTurn(int turn)
    {
        feed(buildTurnValues(0, TURN_SKIP_OWN | TURN_SINGLE_COMMAND));
        feed(buildCommandedText(1, turn));
        BattleStatusRecord hero, wolf;
        hero.position = 0;
        hero.name = "Hero";
        wolf.position = 10;
        wolf.name = "Wolf";
        feed(buildStatusText(0, {hero, wolf}));
    }
    int linesSent(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& line : allSent())
            n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

// A movie whose every command names a position without a unit still ends,
// and the next turn's command goes to the server.
TEST_F(TagRoad, CommandsWithoutTheirUnitsLetTheMovieEnd)
{
    ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610, 100, 1));
    ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 300));
    feedTurn(1);
    ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_MOVIE; }, 900)) << ScreenStep;
    const int sentBefore = linesSent("B ");
    const uint32_t none = 12;
    std::vector<MovieCommand> movie = {
        {"ESC", {none, 1}}, {"CLR", {none, 0xFF}}, {"SUP", {none, 0xFF}}, {"POS", {none}},
        {"POS", {0xFF}}, {"MON", {none, 1, 0, "Pet", 1, 2, 3, 4, 5, 6, 0}}, {"MON", {none, 0, 0}},
        {"EQU", {none, 1, 2}}, {"ITM", {0, none, 0, 10, 5, 0xFF}}, {"ITM", {6, none, 10, 1}},
        {"ITM", {7, none}}, {"ITM", {3}}, {"PNO", {none}}, {"ANR", {none}}, {"PUE", {none}},
        {"PDN", {none}}, {"PLV", {none}},
    };
    feed(buildMovieText(movie));
    const size_t movieFrom = trace.size();
    ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 600 * (int)movie.size()))
        << "the movie holds at step " << ScreenStep;
    // A command that read on past its fields would take later fields (or the
    // text's end, read as position 0) for its unit and play the hero.
    for (size_t i = movieFrom; i < trace.size(); ++i)
        for (const BattleUnitTrace& u : trace[i].units)
            ASSERT_EQ(u.queueWrite, -1) << "frame " << trace[i].frame << " gave the unit at " << u.position << " acts";
    EXPECT_EQ(BattleCurrentTurn, 2) << "the movie's end starts the next turn";
    feedTurn(2);
    ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_MOVIE; }, 900)) << ScreenStep;
    EXPECT_GT(linesSent("B "), sentBefore) << "the next turn's command reached the server";
}

} // namespace
