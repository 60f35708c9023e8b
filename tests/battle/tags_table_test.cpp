// The combo, value, overlay, FP, look, rebound, penalty and chat tags: a
// movie fragment gives every unit's act queue and target records after the
// first phase, the phase the command goes on in and a cursor standing where
// the field grammar ends the command; a handler that finds no unit ends its
// command through its settle phase. The combo releases its attackers one
// by one and shows its banner once; a penalty waits for a busy unit; a chat
// line lasts its display time with a balloon over a fighter only.
#include "base/action.h"
#include "base/stand_in_calls.h"
#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_texts.h"
#include "battle/battle_movie.h"
#include "battle/battle_units.h"
#include "battle/command_grammar.h"
#include "battle/command_tags.h"
#include "battle/tags_combo.h"
#include "battle_harness.h"
#include "battle_text_builder.h"
#include "gfx/sprmgr.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "sample_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <set>
#include <string>

namespace {

class BattleTags : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(writeSampleData(4) && loadSampleGraphics());
    }
    // A new battle with units at the positions and one running command of
    // tag with the fragment as its fields.
    Action* start(const std::set<int>& positions, const std::string& tag, const std::string& fragment, int own = 1)
    {
        EndActionList();
        InitActionList();
        initBattleUnits();
        for (int p : positions) {
            Action* x = placeIdleUnit(p);
            BattleUnit* b = getBattleUnit(x);
            b->act = 0;
            b->queueActive = 0;
            x->posX = (float)b->homeX;
            x->posY = (float)b->homeY;
        }
        OwnBattlePosition = own;
        std::string text = "M|" + tag + "|" + fragment;
        memset(movieText, 0, sizeof movieText);
        memcpy(movieText, text.data(), text.size());
        tag_ = findBattleTag(tag.c_str());
        Action* command = GetAction(1, (int)sizeof(BattleCommand));
        EXPECT_NE(command, nullptr);
        command->callback = battleCommandProc;
        BattleCommand* c = getBattleCommand(command);
        c->head.tag = tag_;
        for (int p : positions)
            c->head.positionMask |= 1 << p;
        c->slot = 0;
        c->mergedCount = 1;
        c->startDelay = -1;
        c->parseCursor = c->tagCursor = 6;
        c->fieldsEnd = -1;
        activeMask = 1;
        commandSlots[0] = actionHandleOf(command);
        return command;
    }
    // One working frame of the command through its task's callback.
    static void step(Action* command) { battleCommandProc(command); }
    // "p: acts | (position,flags,value,second) ..." and the popped value and
    // sound of each unit with something pushed.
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
            if (b->targetCount > 0)
                out += " |";
            for (int i = 0; i < b->targetCount; ++i) {
                const TargetRecord& r = b->targets[i];
                char rec[64];
                snprintf(rec, sizeof rec, " (%d,%X,%d,%d)", r.position, (unsigned)r.flags, r.value, r.value2);
                out += rec;
            }
            if (b->popKind != 0)
                out += " pop " + std::to_string(b->popValue) + "/" + std::to_string(b->popKind);
            if (b->soundA != 0)
                out += " sound " + std::to_string(b->soundA);
            out += "\n";
        }
        return out;
    }
    int ownFieldsEnd() const
    {
        CommandFields fields;
        collectCommandPositions(movieText, (int)sizeof movieText, tag_, 6, &fields);
        EXPECT_EQ(fields.known, 1);
        return fields.ownFieldsEnd;
    }
    static void settleUnits()
    {
        for (int p = 0; p < BATTLE_POSITIONS; ++p) {
            Action* x = getActiveUnit(p);
            BattleUnit* b = getBattleUnit(x);
            if (b == nullptr)
                continue;
            b->queueActive = 0;
            b->act = 0;
            x->posX = (float)b->homeX;
            x->posY = (float)b->homeY;
        }
    }
    // Live Actions on a draw layer (the combo banner's letters: 205).
    static int onLayer(int layer)
    {
        int n = 0;
        for (Action* x = ActionListHead->next; x != ActionListTail; x = x->next)
            n += !x->dead && x->drawPriority == layer;
        return n;
    }
    static Action* withAnimation(int animation)
    {
        for (Action* x = ActionListHead->next; x != ActionListTail; x = x->next)
            if (!x->dead && x->animId == animation && getBattleUnit(x) == nullptr)
                return x;
        return nullptr;
    }
    int tag_ = -1;
};

// A kind-0 RID whose rider is down, as it follows a command in the text.
std::string downRide()
{
    BattleStatusRecord rider, mount;
    rider.name = "Rider";
    rider.flags = 0x2;
    mount.name = "Mount";
    return buildMovieText({rideCommand(10, 11, 0, rider, mount)}).substr(2);
}

struct Row {
    const char* name;
    std::set<int> units;
    const char* tag;
    std::string fragment;
    const char* expected;
    int phase;          // the phase after the first frame, -1: the command ended
    int rides;          // 1 when phase 0 ends with the ride check (seen where a ride follows)
    int own = 1;
};

TEST_F(BattleTags, FragmentsGiveTheScriptsThePhaseAndTheGrammarsEnd)
{
    const Row rows[] = {
        {"CMB, one attacker", {0, 10}, "CMB", hexFields({10, 0, 1, 0x14, 255}),
         "0: 24 7 9 10 70 0 14 7 11 10 | (10,1,20,0)\n"
         "10: 0 26 11\n", 1, 1},
        {"CMB, three attackers summing up, the last puts T down", {0, 1, 2, 10}, "CMB",
         hexFields({10, 0, 1, 0x10, 1, 1, 0x14, 2, 0x22, 0x1E, 255}),
         "0: 24 7 9 10 70 0 14 7 11 10 | (10,1,16,0)\n"
         "1: 24 7 9 10 70 0 14 7 11 10 | (10,1,36,0)\n"
         "2: 24 7 9 10 70 0 14 7 11 10 | (10,22,66,0)\n"
         "10: 0 160 11 44\n", 1, 1},
        {"CMB, the own attacker struck back and removed", {0, 10}, "CMB", hexFields({10, 0, 0x2041, 5, 255}),
         "0: 24 7 9 10 70 0 14 32 221 7 11 10 | (10,2041,5,0)\n"
         "10: 0 125\n", 1, 1, 0},
        {"CMB, graphics and the 126 reaction lose T's last act", {0, 10}, "CMB",
         hexFields({10, 0, 0x804001, 0x14, 1, 2, 3, 255}),
         "0: 24 7 9 10 70 0 14 7 11 10 | (10,804001,20,1) (10,804001,1,2) (10,804001,3,0) (10,804001,20,1)\n"
         "10: 0 126\n", 1, 1},
        {"CMB, the list ends at a missing attacker", {0, 10}, "CMB", hexFields({10, 0, 1, 0x14, 5, 1, 0x14, 255}),
         "0: 24 7 9 10 70 0 14 7 11 10 | (10,1,20,0)\n"
         "10: 0 26 11\n", 1, 1},
        {"CMB, no target", {0}, "CMB", hexFields({10, 0, 1, 0x14, 255}), "", 3, 1},
        {"CMB, no target, a ride of a down rider behind", {0, 11}, "CMB", hexFields({10, 0, 1, 0x14, 255}) + downRide(),
         "", 3, 1},
        {"PSN, no unit, a ride of a down rider behind", {0, 11}, "PSN", hexFields({0, 3, 10, 0, 0x1E}) + downRide(), "", 1,
         1},
        {"PSN kind 0, going down", {10}, "PSN", hexFields({0, 3, 10, 0x20, 0x1E}), "10: 78 154 30 44 45 pop 30/6 sound 273\n",
         1, 1},
        {"PSN kind 1", {10}, "PSN", hexFields({1, 3, 10, 0, 0x1E}), "10: 129 155 pop 30/5\n", 1, 1},
        {"PSN kind 2", {10}, "PSN", hexFields({2, 3, 10, 0, 0x1E}), "10: 78 155 pop 30/3 sound 274\n", 1, 1},
        {"PSN kind 5 plays nothing", {10}, "PSN", hexFields({5, 3, 10, 0, 0x1E}), "", 1, 1},
        {"PSN, no unit", {0}, "PSN", hexFields({0, 3, 10, 0, 0x1E}), "", 1, 1},
        {"REB on the target the command holds", {0, 10}, "REB", hexFields({0, 1, 22331}),
         "0: 24 38 158 62 | (0,1,0,22331)\n", 1, 0},
        {"REB with its own target, taken as written", {0, 10}, "REB", hexFields({0, 0x80001, 22331, 0x33}),
         "0: 24 38 158 62 | (51,80001,0,22331)\n", 1, 0},
        {"REB, no unit", {10}, "REB", hexFields({0, 0x80001, 22331, 0x33}), "", 1, 0},
        {"BST", {0}, "BST", hexFields({0, 5}), "0: 161\n", 1, 0},
        {"BST, no unit", {10}, "BST", hexFields({0, 5}), "", 1, 0},
        {"ACT", {10}, "ACT", hexFields({10}), "", -1, 0},
        {"ACT, no unit", {0}, "ACT", hexFields({10}), "", -1, 0},
        {"CFP, no unit", {0}, "CFP", hexFields({10, 5}), "", -1, 0},
        {"CBC, no unit", {0}, "CBC", hexFields({10, 100501, 1, 2, 3, 4, 0, 0}), "", -1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Action* command = start(row.units, row.tag, row.fragment, row.own);
        step(command);
        BattleCommand* c = getBattleCommand(command);
        EXPECT_EQ(scripts(), row.expected);
        if (row.phase < 0) {
            EXPECT_EQ(command->dead, 1) << "the command ended at once";
            continue;
        }
        ASSERT_EQ(command->dead, 0);
        EXPECT_EQ(c->phase, row.phase);
        if (std::string(row.name).find("ride") != std::string::npos) {
            ASSERT_EQ(row.rides, 1);
            EXPECT_EQ(std::string(movieText + ownFieldsEnd(), 4), "RID|") << "the ride follows the command's fields";
            // The ride check takes the record's head (kind, R, M and one
            // more field) and stops there: no unit stands at R (10).
            EXPECT_EQ(std::string(movieText + c->parseCursor, 5), "Rider");
        } else {
            EXPECT_EQ(c->parseCursor, ownFieldsEnd());
        }
        // The settle phase ends the command once its units are settled (the
        // combo first counts its attackers in and releases them).
        if (row.phase == 1 && std::string(row.tag) == "CMB")
            continue;
        settleUnits();
        step(command);
        EXPECT_EQ(command->dead, 1) << "the settle phase ends the command";
    }
}

// What the tags without acts change on the unit: the status overlay, the FP
// (never below 0), the graphic and values with the overlay graphic.
TEST_F(BattleTags, OverlayFpAndLookChangeTheUnit)
{
    Action* command = start({10}, "ACT", hexFields({10}));
    step(command);
    Action* overlay = actionFromHandle(getBattleUnit(getActiveUnit(10))->statusOverlay);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->animId, 22327);

    for (unsigned loss : {5u, 60u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(loss);
        command = start({10}, "CFP", hexFields({10, loss}));
        Action* u = getActiveUnit(10);
        u->fp = 50;
        step(command);
        EXPECT_EQ(u->fp, loss == 5 ? 45 : 0);
        EXPECT_EQ(command->dead, 1);
    }

    BattleStatusRecord look;
    look.graphic = 100501;
    look.lp = 7;
    look.maxLp = 8;
    look.fp = 9;
    look.maxFp = 10;
    look.mount = 100100;
    look.extra = 22330;
    std::string text = buildMovieText({lookCommand(10, look)});
    command = start({10}, "CBC", text.substr(6));
    Action* u = getActiveUnit(10);
    step(command);
    EXPECT_EQ(command->dead, 1);
    EXPECT_EQ(u->animId, 100501);
    EXPECT_EQ(u->lp, 7);
    EXPECT_EQ(u->maxLp, 8);
    EXPECT_EQ(u->fp, 9);
    EXPECT_EQ(u->maxFp, 10);
    EXPECT_EQ(actionFromHandle(getBattleUnit(u)->rider), nullptr) << "a unit without a rider gets none";
    Action* extra = actionFromHandle(getBattleUnit(u)->overlay);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->animId, 22330);
}

// The combo waits until every attacker has counted itself in (act 70),
// then releases them one at a time from their act 0; each strike counts on.
// The banner shows once, as the last attacker is released, and only with
// two attackers or more and without flags 0x4 or 0x400 on the last record.
TEST_F(BattleTags, TheComboReleasesItsAttackersAndShowsTheBannerOnce)
{
    struct ComboRow {
        const char* name;
        std::vector<int> attackers;
        unsigned lastFlags;
        int banners;
    };
    const ComboRow rows[] = {
        {"one attacker", {0}, 1, 0},
        {"three attackers", {0, 1, 2}, 1, 1},
        {"three attackers, 0x4 on the last", {0, 1, 2}, 5, 0},
        {"two attackers, 0x400 on the last", {0, 1}, 0x401, 0},
    };
    for (const ComboRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::set<int> units = {10};
        std::string records;
        for (size_t i = 0; i < row.attackers.size(); ++i) {
            units.insert(row.attackers[i]);
            records += hexFields({(unsigned)row.attackers[i], i + 1 == row.attackers.size() ? row.lastFlags : 1u, 0x14});
        }
        Action* command = start(units, "CMB", hexFields({10}) + records + "FF|");
        step(command);
        BattleCommand* c = getBattleCommand(command);
        ASSERT_EQ(c->listCount, (int)row.attackers.size());
        // Counting in: the command waits for every act 70.
        for (int p : row.attackers) {
            step(command);
            EXPECT_EQ(c->phase, 1);
            countCommandHit(getActiveUnit(p));
        }
        step(command);
        ASSERT_EQ(c->phase, 2);
        EXPECT_EQ(c->listIndex, 0);
        // Each attacker idles in its act 0 until it is released.
        for (int p : row.attackers) {
            BattleUnit* u = getBattleUnit(getActiveUnit(p));
            u->actRead = 5;
            u->act = 0;
        }
        for (size_t i = 0; i < row.attackers.size(); ++i) {
            Action* a = getActiveUnit(row.attackers[i]);
            step(command);
            EXPECT_EQ(getBattleUnit(a)->act, 14) << "attacker " << i << " released to its strike";
            for (size_t j = i + 1; j < row.attackers.size(); ++j)
                EXPECT_EQ(getBattleUnit(getActiveUnit(row.attackers[j]))->act, 0) << "the others still wait";
            const bool last = i + 1 == row.attackers.size();
            EXPECT_EQ(c->phase, last ? 3 : 2);
            EXPECT_EQ(onLayer(205) > 0, last && row.banners > 0);
            step(command);
            countCommandHit(a); // the strike
        }
        EXPECT_EQ(onLayer(205), row.banners ? 9 : 0) << "one banner of nine letters";
        settleUnits();
        step(command);
        EXPECT_EQ(command->dead, 1);
    }
}

// A BST waits while its unit is busy (a queue still playing or an act other
// than 0), then shows the penalty; the penalty is listed with the unit.
TEST_F(BattleTags, APenaltyWaitsForItsBusyUnit)
{
    Action* command = start({0}, "BST", hexFields({0, 7}));
    Action* a = getActiveUnit(0);
    BattleUnit* u = getBattleUnit(a);
    for (int busy : {0, 1}) {
        u->queueActive = busy;
        u->act = busy ? 0 : 24;
        step(command);
        EXPECT_EQ(getBattleCommand(command)->phase, 0);
        EXPECT_EQ(scripts(), "");
    }
    u->queueActive = 0;
    u->act = 0;
    step(command);
    EXPECT_EQ(scripts(), "0: 161\n");
    EXPECT_EQ(u->timePenalties[0], 7u);
    EXPECT_EQ(u->timePenaltyCount, 1);
}

// A chat line goes to the log at once; a fighter gets the balloon for the
// display time, 30 px left of it and as high above it as its sprite; the
// extra positions speak without one. The command lasts the display time.
TEST_F(BattleTags, AChatLineLastsItsDisplayTimeWithABalloonOverAFighter)
{
    for (int speaker : {0, 20, 21}) {
        SCOPED_TRACE(speaker);
        std::string text = buildMovieText({chatCommand(speaker, "Hi|there", 4, 2, 3)});
        Action* command = start({0, 20, 21}, "CHT", text.substr(6));
        Action* unit = getActiveUnit(speaker);
        unit->graphic = GraphicNoIndex[22320];
        int before = ChatLogWritePos;
        step(command);
        ASSERT_EQ(ChatLogWritePos, (before + 1) % CHAT_LOG_LINES);
        const ChatLogLine& line = ChatLog[before];
        EXPECT_STREQ(line.text, "Hi|there");
        EXPECT_EQ(line.colour, 4);
        EXPECT_EQ(line.kind, 2);
        EXPECT_EQ(getBattleCommand(command)->parseCursor, ownFieldsEnd());
        Action* balloon = withAnimation(22335);
        if (speaker < 20) {
            ASSERT_NE(balloon, nullptr);
            short w = 0, h = 0;
            ASSERT_EQ(getGraphicSize(unit->graphic, &w, &h), 1);
            ASSERT_GT(h, 0);
            EXPECT_EQ(balloon->posX, unit->posX - 30);
            EXPECT_EQ(balloon->posY, unit->posY - h);
            EXPECT_EQ(balloon->gen2, 3) << "shown for the display time";
        } else {
            EXPECT_EQ(balloon, nullptr);
        }
        for (int frame = 1; frame <= 3; ++frame) {
            EXPECT_EQ(command->dead, 0) << frame;
            step(command);
        }
        EXPECT_EQ(command->dead, 1) << "three frames of display time";
    }
}

// Every movie command the text builder writes is one the field grammar
// walks to its end: no field more, no field less.
TEST(BattleTagTexts, TheGrammarWalksEveryBuiltCommandToItsEnd)
{
    BattleStatusRecord unit;
    unit.name = "Imp";
    BattleStatusRecord rider = unit;
    rider.flags = 0x2;
    const MovieCommand commands[] = {
        escapeCommand(0, 1), positionListCommand("CLR", {10, 11}), positionListCommand("SUP", {0}), swapCommand(0),
        partnerCommand(0, 1, 0, unit), partnerCommand(0, 0, 0), equipCommand(0, 1, 2),
        itemListCommand(0, 0, {{10, 5}, {11, 6}}), itemTargetCommand(0, 10, 1), itemUserCommand(7, 0),
        comboCommand(10, {{0, 0x800001, 5, {1, 2, 3}}, {1, 1, 5, {}}}),
        valueCommand(0, 3, 10, 0x20, 5), unitCommand("ANR", 0), unitCommand("PUE", 0), unitCommand("ACT", 0),
        fpCommand(0, 5), chatCommand(20, "hi"), unitCommand("PNO", 0), unitCommand("PLV", 0), lookCommand(0, unit),
        unitCommand("PDN", 0), reboundCommand(0, 1, 22331), reboundCommand(0, 0x80001, 22331, 10),
        penaltyCommand(0, 5), extraLeaveCommand(21), extraEnterCommand(20, 2, 0, 4, 0, unit),
        mountCommand(1, 0, 5, 0x80000, unit, 22330), mountCommand(1, 0, 5, 0), rideCommand(0, 5, 0, rider, unit),
        endCommand(),
    };
    for (const MovieCommand& command : commands) {
        SCOPED_TRACE(command.tag);
        // A command follows, so that a field too many or too few shows.
        std::string text = buildMovieText({command, {"PNO", {0u}}});
        int tag = findBattleTag(command.tag.c_str());
        ASSERT_GE(tag, 0);
        CommandFields fields;
        collectCommandPositions(text.c_str(), (int)text.size() + 1, tag, 6, &fields);
        EXPECT_EQ(fields.known, 1);
        EXPECT_EQ(fields.textEnded, 0);
        EXPECT_EQ(fields.endCursor, (int)text.size() - 6) << text;
    }
}

// A movie whose commands find no unit at their positions still ends: each
// such command ends through its settle phase, the next turn starts and its
// "B" line reaches the server.
class MissingUnits : public BattleHarness {};

TEST_F(MissingUnits, CommandsWithoutTheirUnitsEndAndTheNextTurnSendsItsCommand)
{
    ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610, 100, 1));
    ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 300));
    std::vector<BattleStatusRecord> units(2);
    units[0].position = 0;
    units[0].name = "Hero";
    units[1].position = 10;
    units[1].name = "Wolf";
    auto turnTexts = [this, &units](int turn) {
        feed(buildTurnValues(0, TURN_SKIP_OWN | TURN_SINGLE_COMMAND));
        feed(buildCommandedText(1, turn));
        feed(buildStatusText(0, units));
    };
    turnTexts(1);
    ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_MOVIE; }, 900)) << ScreenStep;
    PlayerRecord.timeLeft = 60000;
    PlayerRecord.timeRunning = 0;
    const size_t sentBefore = allSent().size();
    feed(buildMovieText({comboCommand(12, {{0, 1, 0x14, {}}}), valueCommand(0, 3, 13, 0, 5),
                         reboundCommand(14, 1, 22331), penaltyCommand(15, 5), fpCommand(16, 5),
                         lookCommand(17, units[0]), unitCommand("ACT", 18)}));
    ASSERT_TRUE(framesUntil([] { return BattleCurrentTurn == 2; }, 1500)) << ScreenStep;
    EXPECT_EQ(PlayerRecord.timeLeft, 60000) << "no penalty without a unit";
    turnTexts(2);
    ASSERT_TRUE(framesUntil([this, sentBefore] { return allSent().size() > sentBefore; }, 900)) << ScreenStep;
    EXPECT_EQ(allSent()[sentBefore].rfind("B", 0), 0u) << allSent()[sentBefore];
}

} // namespace
