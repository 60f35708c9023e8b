// The bookkeeping acts that read the target records and the unit's lists:
// the time penalty, the investigation lines in the Korean code page, the
// battle pet, the battle weather and resuming the targets.
#include "base/stand_in_calls.h"
#include "battle/battle_acts.h"
#include "battle/battle_mode.h"
#include "battle/battle_units.h"
#include "field/weather.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "acts_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> chatSince(int from, std::vector<int>* codePages = nullptr)
{
    std::vector<std::string> lines;
    for (int i = from; i != ChatLogWritePos; i = (i + 1) % CHAT_LOG_LINES) {
        lines.push_back(ChatLog[i].text);
        if (codePages)
            codePages->push_back(ChatLog[i].codePage);
    }
    return lines;
}

TEST_F(Acts, TimePenaltyLowersTheLimitOnceAndNeverReadsPastTheList)
{
    struct Row {
        const char* what;
        int own;            // own position
        int penalties;      // 5-second penalties pushed
        int readIndex;
        int timeLeft;
        int wantLeft;
        int wantRead;
    } rows[] = {
        {"penalty of 5", UNIT_POS, 1, 0, 8000, 3000, 1},
        {"not below 0", UNIT_POS, 1, 0, 2000, 0, 1},
        {"another unit's penalty: read, limit kept", 1, 1, 0, 8000, 8000, 1},
        {"none left", UNIT_POS, 1, 1, 8000, 8000, 1},
        {"none pushed", UNIT_POS, 0, 0, 8000, 8000, 0},
        {"read index at the list's end", UNIT_POS, 1, TIME_PENALTY_SLOTS, 8000, 8000, TIME_PENALTY_SLOTS},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        freshUnits();
        OwnBattlePosition = r.own;
        for (int i = 0; i < r.penalties; ++i)
            pushTimePenalty(a, 5);
        u->timePenaltyRead = r.readIndex;
        PlayerRecord.timeLeft = r.timeLeft;
        queue(a, {ACT_TIME_PENALTY, ACT_STAND});
        battleUnitProc(a);
        EXPECT_EQ(u->act, ACT_STAND);
        EXPECT_EQ(PlayerRecord.timeLeft, r.wantLeft);
        EXPECT_EQ(u->timePenaltyRead, r.wantRead);
    }
}

TEST_F(Acts, InvestigationWritesKoreanLinesOnlyForTheOwnUnit)
{
    // "Kim" and two characters: the first has a Korean form, the second none.
    strcpy(t->names, "Kim\xBD\x54\xA6\x6F");
    t->lp = 30;
    t->maxLp = 50;
    t->fp = 7;
    t->maxFp = 9;
    for (int own : {(int)UNIT_POS, 1}) {
        SCOPED_TRACE(own);
        OwnBattlePosition = own;
        u->targetIndex = 0;
        u->targetCount = 0;
        pushTarget(a, TARGET_POS, 0x80000, 0);
        pushTarget(a, EMPTY_POS, 0x80000, 0);   // nobody there: no line
        pushTarget(a, TARGET_POS, 0, 0);
        queue(a, {ACT_INVESTIGATE, ACT_STAND});
        int from = ChatLogWritePos;
        battleUnitProc(a);
        EXPECT_EQ(u->act, ACT_STAND);
        EXPECT_EQ(u->targetIndex, 4);
        std::vector<int> pages;
        std::vector<std::string> lines = chatSince(from, &pages);
        if (own != UNIT_POS) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], "Kim\xFC\xAC? \xC0\xC7 LP\xB4\xC2 30/50");
        EXPECT_EQ(lines[1], "Kim\xFC\xAC? \xC0\xC7 FP\xB4\xC2 7/9");
        EXPECT_EQ(lines[2], "Kim\xFC\xAC? \xC0\xC7 \xC1\xA4\xBA\xB8\xB8\xA6 \xC1\xB6\xBB\xE7\xC7\xD2 \xBC\xF6\xB0\xA1 "
                            "\xBE\xF8\xBE\xFA\xB4\xD9");
        for (int page : pages)
            EXPECT_EQ(page, CP_949);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ChatLog[(from + i) % CHAT_LOG_LINES].colour, 4);
            EXPECT_EQ(ChatLog[(from + i) % CHAT_LOG_LINES].kind, 3);
        }
    }
}

TEST_F(Acts, BattlePetWeatherAndResumedTargets)
{
    // Any index of 0 or more is kept; storing with one outside 0-4 writes nothing.
    battlePetIndex = -1;
    OwnBattlePosition = UNIT_POS;
    BattlePetRow before[BATTLE_PETS];
    memcpy(before, BattlePetValues, sizeof before);
    pushTarget(a, 7, 0, 0);
    pushTarget(a, -2, 0, 0);
    pushTarget(a, -5, 0, 0);
    queue(a, {ACT_SET_BATTLE_PET, ACT_SET_BATTLE_PET, ACT_SET_BATTLE_PET, ACT_STAND});
    battleUnitProc(a);
    EXPECT_EQ(battlePetIndex, 7);
    battleUnitProc(a);
    EXPECT_EQ(battlePetIndex, -1);
    EXPECT_EQ(memcmp(before, BattlePetValues, sizeof before), 0);
    battleUnitProc(a);
    EXPECT_EQ(battlePetIndex, -1);
    EXPECT_EQ(u->act, ACT_STAND);
    EXPECT_EQ(u->targetIndex, 3);

    // Weather bits 0x1 and 0x4: rain and specks take the value.
    freshUnits();
    Weather.battle = {1, 2, 0};
    BattleWeatherLevel4 = 0;
    pushTarget(a, 0, 0x5, 3);
    pushTarget(a, 0, 0x8, 9);
    queue(a, {ACT_SET_WEATHER, ACT_SET_WEATHER, ACT_STAND});
    battleUnitProc(a);
    battleUnitProc(a);
    EXPECT_EQ(Weather.battle.rain, 3);
    EXPECT_EQ(Weather.battle.snow, 2);
    EXPECT_EQ(Weather.battle.specks, 3);
    EXPECT_EQ(BattleWeatherLevel4, 9);

    // Resuming the targets: T takes its current slot's act again; the read
    // index passes the end mark.
    freshUnits();
    queue(t, {ACT_WAIT_60, ACT_WAIT_30}, 1);
    tu->act = ACT_STAND;
    pushTarget(a, TARGET_POS, 0, 0);
    pushTarget(a, EMPTY_POS, 0, 0);
    queue(a, {ACT_RESUME_TARGETS, ACT_STAND});
    battleUnitProc(a);
    EXPECT_EQ(tu->act, ACT_WAIT_30);
    EXPECT_EQ(u->targetIndex, 3);
    EXPECT_EQ(u->act, ACT_STAND);
}

} // namespace
