// The own character on the field: its Action, its action codes, the action
// state it reports with ACS, and leaving a party.
#include "sent_lines.h"

#include "base/action.h"
#include "field/character_motion.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/map_files.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "field/speech_balloons.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "model/own_character.h"
#include "net/line_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the exact line expected for a reported state: cell and state in base 62, with a space
// after each value, the last one included.
std::string acs(int x, int y, int state)
{
    // encodeBase62 answers in one buffer: each value is copied before the next.
    std::string line = "ACS ";
    line += encodeBase62(x);
    line += " ";
    line += encodeBase62(y);
    line += " ";
    line += encodeBase62(state);
    return line + " ";
}

class OwnCharacter : public ::testing::Test {
protected:
    // The order matters: the model reset comes before the record's values, which it would
    // otherwise undo, and the Action list must exist before the character is placed. Object id 500
    // is what the party rows below use to mean the own character.
    void SetUp() override
    {
        ASSERT_EQ(captureSentLines(), 0);
        InitActionList();
        resetGameModel();
        PlayerRecord.objectId = 500;
        PlayerRecord.moveSpeed = 100;
        CurrentMap.mode = 0;
        setPlayerCell(10, 10);
        placeOwnCharacter(100002, 10, 10, 2);
        ASSERT_NE(ownCharacterAction, nullptr);
    }
    void TearDown() override { freeCodecBuffers(); }
};

} // namespace

// Of the four calls, the second 5 is dropped as a repeat, but both zeros go out. That leaves three
// lines in the expected list.
TEST_F(OwnCharacter, TheActionStateIsReportedOnlyWhenItChanges)
{
    setActionState(5);
    setActionState(5);
    EXPECT_EQ(getActionState(), 5);
    setActionState(0);
    EXPECT_EQ(getActionState(), 0);
    setActionState(0);
    EXPECT_EQ(sent, (std::vector<std::string>{acs(10, 10, 5), acs(10, 10, 0), acs(10, 10, 0)}))
        << "the same state sends nothing; state 0 is always sent";

    // Code 63 sets a state without sending; removing the character reports 0.
    sent.clear();
    // State 9 arrives by action code and so is not echoed back. It still counts as set, and the
    // removal below therefore has to report 0. A freshly placed character has no state, so
    // removing it stays silent.
    applyOwnCharacterAction(10, 10, 3, 63, 9, 0);
    EXPECT_EQ(getActionState(), 9);
    EXPECT_TRUE(sent.empty());
    removeOwnCharacter();
    EXPECT_EQ(sent, (std::vector<std::string>{acs(10, 10, 0)}));
    sent.clear();
    placeOwnCharacter(100002, 10, 10, 2);
    removeOwnCharacter();
    EXPECT_TRUE(sent.empty()) << "no state set, nothing sent";
}

// Code 70 takes the mount's graphic and the mount value, here 101000 and 7. Code 60 attaches
// 110400, its second value. Both helper Actions belong to the rider and must go with it.
TEST_F(OwnCharacter, RemovingARiderTakesItsMountAndAttachedGraphic)
{
    Action* own = ownCharacterAction;
    applyOwnCharacterAction(10, 10, 2, 70, 101000, 7);
    applyOwnCharacterAction(10, 10, 2, 60, 100002, 110400);
    FieldCharacterWork* w = fieldWork(own);
    ASSERT_NE(w->mount, nullptr);
    ASSERT_NE(w->attached, nullptr);
    EXPECT_EQ(PlayerRecord.mountValue, 7);
    // The pointers are kept because the removal sets ownCharacterAction to null. Reading them
    // afterwards relies on the removal only marking Actions dead, leaving their memory in place
    // for the time being.
    Action* mount = w->mount;
    Action* attached = w->attached;
    PlayerRecord.statusBits |= OWN_STATUS_LEADER;
    removeOwnCharacter();
    EXPECT_EQ(ownCharacterAction, nullptr);
    EXPECT_EQ(own->dead, 1);
    EXPECT_EQ(mount->dead, 1);
    EXPECT_EQ(attached->dead, 1);
    EXPECT_EQ(PlayerRecord.statusBits & OWN_STATUS_LEADER, 0);
}

TEST_F(OwnCharacter, WarpsAndStandsMoveThePlayerCell)
{
    for (int code : {40, 51}) {
        setPlayerCell(10, 10);
        // Brings the Action back to the cell set just above, so that the second code starts from
        // the same place as the first.
        syncOwnCharacterAction();
        applyOwnCharacterAction(30, 31, 6, code, 0, 0);
        EXPECT_EQ(WalkState.playerX, 30) << code;
        EXPECT_EQ(WalkState.playerY, 31) << code;
        EXPECT_EQ(WalkState.moveTargetX, 30) << code;
        EXPECT_FLOAT_EQ(WalkState.worldX, 30 * 64.0f) << code;
        EXPECT_FLOAT_EQ(WalkState.cameraY, 31 * 64.0f) << code;
        EXPECT_EQ(PlayerRecord.direction, 6) << code;
        EXPECT_EQ(ownCharacterAction->dir, 6) << code;
    }
    // These checks follow the loop, so they see the Action as code 51, the last one, left it.
    EXPECT_FLOAT_EQ(ownCharacterAction->movePos[0], 30 * 64.0f) << "a warp moves the Action too";
    EXPECT_EQ(actCellY(ownCharacterAction), 31);
    EXPECT_EQ(ownCharacterAction->act, 0);
}

// Every code is sent with direction 5 while the character faces 2. Rows expecting 2 are codes that
// ignore the direction, and rows expecting 5 are codes that turn the character. Code 99 must
// change nothing at all.
TEST_F(OwnCharacter, OwnActionCodes)
{
    struct Case {
        int code, valueA;
        int act, dir, status, actionBits;
    } cases[] = {
        {0, 0, 0, 2, 0, 0},        {1, 150, 1, 2, 0, 0},     {3, 0, 3, 2, 0, 0},
        {7, 0, 7, 5, 0, 0},        {30, 0, 1, 5, 0, 0},      {31, 0, 0, 5, 0, 0},
        {41, 1, -1, 5, OWN_STATUS_LEADER, 0},                {42, 1, -1, 5, OWN_STATUS_MARK_B, 0},
        {44, 1, -1, 5, OWN_STATUS_MARK_C, 0},                {45, 1, -1, 5, 0, OWN_ACTION_FLAG_MARK},
        {46, 4, -1, 5, 0, OWN_ACTION_STATE_VALID},           {47, 0, -1, 5, 0, OWN_ACTION_TIMED_MARK},
        {48, 1, -1, 5, 0, OWN_ACTION_COMPANION_FLAG},        {49, 0, -1, 5, 0, OWN_ACTION_COMPANION_TIMED},
        {50, 0, -1, 5, 0, 0},      {99, 0, -1, 2, 0, 0},
    };
    for (const Case& c : cases) {
        PlayerRecord.statusBits = 0;
        PlayerRecord.actionBits = 0;
        setOwnDirection(2);
        // The value -1 marks an action that was not touched: a row expecting -1 is a code that
        // only sets flags or direction and leaves the running action alone.
        ownCharacterAction->act = -1;
        applyOwnCharacterAction(10, 10, 5, c.code, c.valueA, 0);
        EXPECT_EQ(ownCharacterAction->act, c.act) << c.code;
        EXPECT_EQ(ownCharacterAction->dir, c.dir) << c.code;
        EXPECT_EQ(PlayerRecord.direction, c.dir) << c.code;
        EXPECT_EQ(PlayerRecord.statusBits, c.status) << c.code;
        EXPECT_EQ(PlayerRecord.actionBits, c.actionBits) << c.code;
    }
    // The 150 was set by the row for code 1, and none of the later codes in the table may have
    // changed it.
    EXPECT_EQ(PlayerRecord.moveSpeed, 150);
    applyOwnCharacterAction(10, 10, 5, 1, -1, 0);
    EXPECT_EQ(PlayerRecord.moveSpeed, 100) << "-1 is the normal pace";
    EXPECT_EQ(ownCharacterAction->percent, 100);
    applyOwnCharacterAction(10, 10, 5, 46, 0, 0);
    EXPECT_EQ(getActionState(), 0) << "46 with 0 clears the state";

    // Mount, dismount and the spiral's graphic; each clears the work area's
    // ride step count, which nothing else sets.
    FieldCharacterWork* work = fieldWork(ownCharacterAction);
    // The count is set by hand before each of the three codes, so that finding 0 afterwards proves
    // the code cleared it.
    work->rideSteps = 4;
    applyOwnCharacterAction(10, 10, 5, 70, 101000, 3);
    EXPECT_EQ(work->rideSteps, 0);
    EXPECT_EQ(specialMode(ownCharacterAction), SPECIAL_JUMP_ON);
    EXPECT_EQ(ownCharacterAction->animId, getRidingGraphic(100002));
    // The record keeps the plain graphic number while the Action shows the riding version of it.
    // Code 70 with -1 then dismounts, so the graphic given with code 80 is shown exactly as
    // passed.
    setOwnGraphic(100027, 4);
    EXPECT_EQ(ownCharacterAction->animId, getRidingGraphic(100027)) << "a rider shows the riding graphic";
    EXPECT_EQ(PlayerRecord.graphic, 100027);
    work->rideSteps = 4;
    applyOwnCharacterAction(10, 10, 5, 70, -1, 0);
    EXPECT_EQ(work->rideSteps, 0);
    EXPECT_EQ(specialMode(ownCharacterAction), SPECIAL_JUMP_OFF);
    EXPECT_EQ(PlayerRecord.mountValue, 0);
    work->rideSteps = 4;
    applyOwnCharacterAction(10, 10, 5, 80, 100052, 0);
    EXPECT_EQ(work->rideSteps, 0);
    EXPECT_EQ(specialMode(ownCharacterAction), SPECIAL_SPIRAL);
    EXPECT_EQ(ownCharacterAction->animId, 100052);
}

// A byte search for '|' or '\\' would cut these texts in the middle of a character. The second
// label also holds a real '|', which must survive because refreshOwnCharacter copies labels and
// does not split them.
TEST_F(OwnCharacter, NamesAndLabelsKeepTheirLimitsAndDoubleByteTexts)
{
    // Second bytes 0x7C ('|') and 0x5C ('\') inside the labels.
    const char* title = "\xA4\x7C\xB3\x5C";
    const char* second = "a\xA5\x5C|b";
    snprintf(PlayerRecord.name, sizeof PlayerRecord.name, "%s", "Hero");
    snprintf(PlayerRecord.titleText, sizeof PlayerRecord.titleText, "%s", title);
    snprintf(PlayerRecord.secondLabel, sizeof PlayerRecord.secondLabel, "%s", second);
    snprintf(PlayerRecord.thirdLabel, sizeof PlayerRecord.thirdLabel, "%s", "third");
    PlayerRecord.lp = 40;
    PlayerRecord.lpMax = 50;
    // The row carries id 500, the own object id, and a null Action. The refresh has to find the
    // row by that id and fill in the pointer.
    PartyMember[1] = {1, 500, 1, 0, 0, 0, "Hero", nullptr};
    refreshOwnCharacter();
    EXPECT_STREQ(PlayerRecord.titleText, title);
    EXPECT_STREQ(PlayerRecord.secondLabel, second);
    EXPECT_STREQ(PlayerRecord.thirdLabel, "third");
    Action* own = ownCharacterAction;
    EXPECT_STREQ(actionLabel(own, 1), "Hero");
    EXPECT_STREQ(actionLabel(own, 2), title);
    EXPECT_STREQ(actionLabel(own, 4), second);
    EXPECT_EQ(own->lp, 40);
    EXPECT_EQ(own->maxLp, 50);
    EXPECT_EQ(PartyMember[1].action, own) << "the own party row links the own Action";

    // The second text is split at '|' into title, second label and third label, and each part is
    // judged alone: the 17-byte title and the 33-byte second label are refused, but the short
    // third label is still taken.
    setOwnNameTexts(std::string(17, 'n').c_str(), (std::string(17, 't') + "|" + std::string(33, 's') + "|x").c_str(), 9,
                    4, 1, 0);
    EXPECT_STREQ(PlayerRecord.name, "Hero") << "over 16 bytes the name stays";
    EXPECT_STREQ(PlayerRecord.titleText, title);
    EXPECT_STREQ(PlayerRecord.secondLabel, second);
    EXPECT_STREQ(PlayerRecord.thirdLabel, "x");
    EXPECT_EQ(PlayerRecord.level, 9);
    EXPECT_EQ(PlayerRecord.statusBits & (OWN_STATUS_FLAG_A | OWN_STATUS_FLAG_B), OWN_STATUS_FLAG_A);
    EXPECT_EQ(own->level, 9);
    EXPECT_STREQ(actionLabel(own, 5), "x");

    // The speaker's name and the colon are cut from the front, so the balloon holds only the words
    // spoken.
    setOwnSpeechBalloon(5000, "Hero: hi there", 2, 1, 14);
    EXPECT_STREQ(fieldWork(own)->balloonText, "hi there");
    EXPECT_NE(PlayerRecord.statusBits & OWN_STATUS_BALLOON, 0);
}

// The first pass leaves as leader, with the own id 500 in row 0, and the second as member, with
// 600 there. Both passes empty all party rows and stop the own walk, but only the leader's
// departure stops and unmarks the other character.
TEST_F(OwnCharacter, LeavingThePartyAsLeaderAndAsMember)
{
    for (int leader = 1; leader >= 0; --leader) {
        setFieldCharacter(600, 100002, 3, 3, 0, "M", "", "", 1, 0, 0, 0, 1);
        Action* member = getCharacterAction(600);
        markPartyMember(member);
        // One step is queued for each character, so a counter of 1 afterwards means the walk was
        // left alone and 0 means it was stopped.
        queueWaypoint(member, 4, 3);
        queueWaypoint(ownCharacterAction, 11, 10);
        PlayerRecord.statusBits = OWN_STATUS_MEMBER | (leader ? OWN_STATUS_LEADER : 0);
        PartyMember[0] = {1, leader ? 500 : 600, 1, 0, 0, 0, "A", nullptr};
        PartyMember[1] = {1, leader ? 600 : 500, 1, 0, 0, 0, "B", nullptr};
        leaveParty();
        EXPECT_EQ(PlayerRecord.statusBits & (OWN_STATUS_MEMBER | OWN_STATUS_LEADER), 0) << leader;
        EXPECT_EQ(ownCharacterAction->counter, 0) << leader;
        EXPECT_EQ(member->counter, leader ? 0 : 1) << "a leader stops its members";
        // Only a leader unmarks its members.
        EXPECT_EQ(FieldCharacters[findFieldCharacter(600)].statusBits & STATUS_PARTY_MEMBER,
                  leader ? 0 : STATUS_PARTY_MEMBER)
            << leader;
        for (const PartyMemberData& m : PartyMember) {
            EXPECT_EQ(m.used, 0);
            EXPECT_EQ(m.action, nullptr);
        }
    }
    // The row is unused at this point and only its pointer is set, so the clearing must not depend
    // on the used flag.
    PartyMember[3].action = ownCharacterAction;
    clearPartyMemberActions();
    EXPECT_EQ(PartyMember[3].action, nullptr);
}
