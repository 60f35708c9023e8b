// The action bar's requests to the character in front, their spacing and
// sounds, the social toggles with FS, the fold tab, and the watch flag the
// watch request sets and a refusing EN clears.
#include "window_test_table.h"

#include "base/game_state.h"
#include "field/field_characters.h"
#include "field/map_files.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "battle/battle_request.h"
#include "net/message_dispatch.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "plat_core.h"
#include "sample_sound.h"
#include "sent_lines.h"
#include "ui/action_bar.h"
#include "ui/window_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The own character's cell, the id of the character put in front, and a map on which the watch
// request is accepted.
enum { OWN_X = 20, OWN_Y = 30, OTHER_ID = 900, WATCH_MAP = 33221 };

// Fixture for the request tests. Requests take no arguments and read everything from globals, so a
// test sets up the own character, its surroundings and the last request tick, calls or clicks, and
// then checks the captured lines in sent, the sound counts and the flags.
class HudRequests : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        loadEdition(4);
        // A machine without sound does not fail the setup; tests that count sounds check this flag
        // and skip themselves.
        soundOn = startSampleSound();
        ASSERT_EQ(captureSentLines(), 0);
        GameMode = GAME_MODE_FIELD;
        WalkState.playerX = OWN_X;
        WalkState.playerY = OWN_Y;
        CurrentMap.id = WATCH_MAP;
        // No family title, so a family invitation is refused unless a test sets one.
        GuildInfo.ownTitleIndex = -1;
    }
    // A player character steps ahead of the own one in direction d.
    static void placeAhead(int d, int steps, uint16_t status = 0)
    {
        // Direction 0 is north, with y falling, and the numbers go clockwise. Direction 5 with one
        // step gives (19, 31), and direction 7 with two steps gives (18, 28).
        static const int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        static const int dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
        setFieldCharacter(OTHER_ID, 100000, OWN_X + dx[d] * steps, OWN_Y + dy[d] * steps, 0, "", "", "", 1, 0, 0, 0,
                          1);
        int slot = findFieldCharacter(OTHER_ID);
        // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
        // function returning void.
        ASSERT_GE(slot, 0);
        FieldCharacters[slot].statusBits = status;
    }
    bool soundOn = false;
};

struct RequestCase {
    const char* name;
    void (*request)(void);
    int facing;
    int ahead;                 // steps to the character in front, 0 none
    uint16_t aheadStatus;
    uint16_t ownStatus;        // 0x100 leader, 0x200 in a party
    int busy;
    int map;
    // Time since the last request sent: the table uses 600 as long enough and 300 as too soon.
    int msSinceLast;
    int familyTitle;           // own title index; row 31 may admit, row 0 may not
    // The complete line expected on the wire.
    std::string sent;          // "" nothing
    int clicks, refusals;      // sounds 51 and 55
    const char* chatLine;      // "" none
};

void PrintTo(const RequestCase& c, std::ostream* os)
{
    *os << c.name;
}

const int LEADER = 0x100, MEMBER = 0x200;

// The spacing and the sound are decided apart: a duel after 300 ms sends nothing yet still clicks
// and does not count as refused. A party member may not duel unless the leader bit is set too. The
// last number of PR is 1 to join and 0 to leave, and leaving needs nobody in front.
const RequestCase RequestCases[] = {
    {"duelFacingNorth", requestDuel, 0, 1, 0, 0, 0, 1, 600, -1, sentLine("DU", {OWN_X, OWN_Y}), 1, 0, ""},
    {"duelFacingSouthWest", requestDuel, 5, 1, 0, 0, 0, 1, 600, -1, sentLine("DU", {OWN_X, OWN_Y}), 1, 0, ""},
    {"duelWithNobodyAhead", requestDuel, 2, 0, 0, 0, 0, 1, 600, -1, "", 0, 1, ""},
    {"duelWithinTheSpacingStillClicks", requestDuel, 2, 1, 0, 0, 0, 1, 300, -1, "", 1, 0, ""},
    {"duelOfAPartyMember", requestDuel, 2, 1, 0, MEMBER, 0, 1, 600, -1, "", 0, 1, ""},
    {"duelOfThePartyLeader", requestDuel, 2, 1, 0, MEMBER | LEADER, 0, 1, 600, -1, sentLine("DU", {OWN_X, OWN_Y}), 1, 0,
     ""},
    {"duelWhileBusy", requestDuel, 2, 1, 0, 0, 1, 1, 600, -1, "", 0, 1, ""},
    {"watchOnAWatchableMap", requestWatchBattle, 3, 1, 0x4000, 0, 0, WATCH_MAP, 600, -1,
     sentLine("LB", {OWN_X, OWN_Y}), 1, 0, ""},
    {"watchOnAnotherMap", requestWatchBattle, 3, 1, 0x4000, 0, 0, 1, 600, -1, "", 0, 1, ""},
    {"watchOfSomebodyNotFighting", requestWatchBattle, 3, 1, 0, 0, 0, WATCH_MAP, 600, -1, "", 0, 1, ""},
    {"watchOfAPartyMember", requestWatchBattle, 3, 1, 0x400, MEMBER, 0, WATCH_MAP, 600, -1, "", 0, 1, ""},
    {"partyJoin", requestPartyJoin, 4, 1, 0, 0, 0, 1, 600, -1, sentLine("PR", {OWN_X, OWN_Y, 1}), 1, 0, ""},
    {"partyJoinOfSomebodyInAParty", requestPartyJoin, 4, 1, 0x400, 0, 0, 1, 600, -1, "", 0, 1, ""},
    {"partyLeaveWhateverStandsAhead", requestPartyJoin, 4, 0, 0, MEMBER, 0, 1, 600, -1,
     sentLine("PR", {OWN_X, OWN_Y, 0}), 1, 0, ""},
    {"cards", requestCardExchange, 6, 1, 0, 0, 0, 1, 600, -1, sentLine("AAB", {OWN_X, OWN_Y}), 1, 0, ""},
    {"tradeTwoCellsAhead", requestTrade, 7, 2, 0, 0, 0, 1, 600, -1, "TRPL ", 1, 0, ""},
    {"tradeWithNobodyInAParty", requestTrade, 7, 0, 0, MEMBER, 0, 1, 600, -1, "TRPL ", 1, 0, ""},
    {"tradeWithNobody", requestTrade, 7, 0, 0, 0, 0, 1, 600, -1, "", 0, 1, "沒有可交易對象。"},
    {"tradeWhileBusyClicksOnly", requestTrade, 7, 1, 0, 0, 1, 1, 600, -1, "", 1, 0, ""},
    {"familyWithTheRight", requestFamilyInvite, 1, 1, 0, 0, 0, 1, 600, 31, sentLine("AGM", {OWN_X, OWN_Y}), 1, 0, ""},
    {"familyWithoutAFamily", requestFamilyInvite, 1, 1, 0, 0, 0, 1, 600, -1, "", 0, 1, "無法邀請對方加入家族！"},
    {"familyTitleOutsideTheTable", requestFamilyInvite, 1, 1, 0, 0, 0, 1, 600, 32, "", 0, 1,
     "無法邀請對方加入家族！"},
    {"familyTitleWithoutTheRight", requestFamilyInvite, 1, 1, 0, 0, 0, 1, 600, 0, "", 0, 1,
     "無法邀請對方加入家族！"},
};

class Requests : public HudRequests, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(Requests, SendAndSoundByWhoStandsAheadAndTheRules)
{
    const RequestCase& c = GetParam();
    if (!soundOn)
        GTEST_SKIP() << "no sound";
    PlayerRecord.direction = c.facing;
    PlayerRecord.statusBits = c.ownStatus;
    WalkState.waitingForEvent = (int16_t)c.busy;
    CurrentMap.id = c.map;
    GuildInfo.ownTitleIndex = c.familyTitle;
    // The two titles differ only in bit 0x01, so that is the bit that admits. Title 32 is refused
    // as outside the table.
    GuildTitle[31].permissions = 0x03;
    GuildTitle[0].permissions = 0x02;
    if (c.ahead > 0)
        placeAhead(c.facing, c.ahead, c.aheadStatus);
    // Kept in a variable because a request that sends nothing must leave exactly this tick behind.
    uint32_t before = platTickCount() - (uint32_t)c.msSinceLast;
    lastHudRequestTick = before;
    int writePos = ChatLogWritePos;
    // The counts run on across requests, so only the difference from here belongs to this one.
    int clicks = effectStarts(51), refusals = effectStarts(55);
    c.request();
    // A sound frame has to run before the started effects are read.
    passSoundFrames(1);
    if (c.sent.empty()) {
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(lastHudRequestTick, before) << "nothing sent: the spacing keeps its tick";
    } else {
        EXPECT_EQ(sent, std::vector<std::string>{c.sent});
        EXPECT_EQ(lastHudRequestTick, platTickCount());
    }
    EXPECT_EQ(effectStarts(51) - clicks, c.clicks);
    EXPECT_EQ(effectStarts(55) - refusals, c.refusals);
    if (c.chatLine[0] != '\0') {
        // The log is a ring, so the write position wraps at CHAT_LOG_LINES. The new line stands at
        // the old position, which is only worth reading once the position has moved by one.
        ASSERT_EQ(ChatLogWritePos, (writePos + 1) % CHAT_LOG_LINES);
        const ChatLogLine& l = ChatLog[writePos];
        EXPECT_EQ(utf8Of(l.text, l.codePage), c.chatLine);
        EXPECT_EQ(l.colour, 4);
    } else {
        EXPECT_EQ(ChatLogWritePos, writePos);
    }
    // rfind with position 0 matches only at the start of the line, so the flag is expected exactly
    // when an LB went out; an empty string gives 0.
    EXPECT_EQ(watchingBattle, c.sent.rfind("LB", 0) == 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Requests, ::testing::ValuesIn(RequestCases),
                         [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

// Two clicks on the duel button 300 ms apart: one DU, two click sounds.
TEST_F(HudRequests, TwoDuelClicksThreeHundredMsApartSendOne)
{
    if (!soundOn)
        GTEST_SKIP() << "no sound";
    PlayerRecord.direction = 2;
    placeAhead(2, 1);
    // Puts the last request far enough back that the first click is sent.
    lastHudRequestTick = platTickCount() - 1000;
    openWindow(WINDOW_ACTION_BAR);
    pass();
    int clicks = effectStarts(51);
    clickAt(456 + 14 + 5, 3 + 5);
    pass();
    passSoundFrames(6);
    // Still inside the spacing, so the second click may sound but must not send.
    platSleep(300);
    clickAt(456 + 14 + 5, 3 + 5);
    pass();
    passSoundFrames(6);
    EXPECT_EQ(sent, std::vector<std::string>{sentLine("DU", {OWN_X, OWN_Y})});
    EXPECT_EQ(effectStarts(51) - clicks, 2);
    // A wrap of the tick does not block the next request.
    sent.clear();
    // A last tick ahead of the clock is what a wrapped counter looks like; the request must go out
    // now and not wait for the clock to catch up.
    lastHudRequestTick = platTickCount() + 1000;
    requestDuel();
    EXPECT_EQ(sent.size(), 1u);
}

// Two clicks on a toggle send the word with the bit set, then cleared; the
// icon shows the new state at once.
TEST_F(HudRequests, SocialTogglesFlipTheirBitAndSendFs)
{
    // One bit is set beforehand to show that a toggle leaves the others alone: 0x01 becomes 0x21
    // and then 0x01 again.
    PlayerRecord.socialFlags = 0x01;
    openWindow(WINDOW_STATUS_PANEL_LARGE);
    pass();
    // The toggles stand 19 pixels apart from x 63; the trade toggle is the fifth, and the click
    // lands at (144, 8).
    const int tradeX = 63 + 19 * 4 + 5, y = 3 + 5;
    clickAt(tradeX, y);
    pass();
    EXPECT_EQ(PlayerRecord.socialFlags, 0x21);
    const ImageControlData* icon =
        (const ImageControlData*)findOpenWindow(WINDOW_STATUS_PANEL_LARGE)->controls[6].data;
    EXPECT_EQ(icon->graphic, 244026) << "the on look";
    EXPECT_EQ(utf8Of(HintText, HintCodePage), "現在禁止別人與自己交易 ") << "the hint of the state before";
    clickAt(tradeX, y);
    pass();
    EXPECT_EQ(PlayerRecord.socialFlags, 0x01);
    // Each line carries the whole word, not just the bit that changed.
    EXPECT_EQ(sent, (std::vector<std::string>{sentLine("FS", {0x21}), sentLine("FS", {0x01})}));
    // Each toggle has its own bit.
    sent.clear();
    void (*toggles[])(void) = {toggleDuelAllowed, togglePartyChat, togglePartyAllowed, toggleCardExchangeAllowed,
                               toggleTradeAllowed, toggleFamilyInviteAllowed};
    for (auto t : toggles)
        t();
    // The six bits make 0x7D, and 0x01 ^ 0x7D is 0x7C. Two toggles sharing a bit would cancel each
    // other and give another word.
    EXPECT_EQ(PlayerRecord.socialFlags, 0x01 ^ (0x04 | 0x08 | 0x01 | 0x10 | 0x20 | 0x40));
}

TEST_F(HudRequests, FoldTabAndTheBattleCloseTheBar)
{
    ActionBarFold = 0;
    openWindow(WINDOW_ACTION_BAR);
    pass();
    clickAt(456 + 3, 10);
    pass();
    pass();
    EXPECT_EQ(openIds(), std::vector<int>{WINDOW_ACTION_BAR_COLLAPSED});
    EXPECT_EQ(ActionBarFold, 1);
    // The collapsed bar has its tab at another x, so unfolding needs its own click position.
    clickAt(626 + 3, 10);
    pass();
    pass();
    EXPECT_EQ(openIds(), std::vector<int>{WINDOW_ACTION_BAR});
    EXPECT_EQ(ActionBarFold, 0);
    // The battle closes the bar without folding it: no bar window is left, and the fold state
    // stays 0.
    GameMode = GAME_MODE_BATTLE;
    pass();
    pass();
    EXPECT_EQ(openIds(), std::vector<int>{});
    EXPECT_EQ(ActionBarFold, 0);
}

// The watch request sets the flag; in the field a refusing EN clears it and
// starts nothing, a starting EN keeps it for the battle.
TEST_F(HudRequests, WatchFlagFollowsTheServersAnswer)
{
    PlayerRecord.direction = 0;
    // The table's watch cases use status 0x4000; 0x8000 also lets a character be watched.
    placeAhead(0, 1, 0x8000);
    lastHudRequestTick = platTickCount() - 1000;
    requestWatchBattle();
    ASSERT_EQ(sent, std::vector<std::string>{sentLine("LB", {OWN_X, OWN_Y})});
    EXPECT_EQ(watchingBattle, 1);
    // The second argument decides: 0 refuses the battle and 1 starts it.
    recvEN(0, 0, 0);
    EXPECT_EQ(watchingBattle, 0);
    EXPECT_EQ(ScreenStep, 0) << "no step change";

    // The first request has just stored its tick, so without this the spacing would swallow the
    // second one and the flag would stay 0.
    lastHudRequestTick = platTickCount() - 1000;
    requestWatchBattle();
    recvEN(0, 1, 5);
    EXPECT_EQ(watchingBattle, 1);
    EXPECT_EQ(BattleRequest.requested, 1);
}

} // namespace
