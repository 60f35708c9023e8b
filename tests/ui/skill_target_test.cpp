// The skill target lists and the target-skill window: the candidates and
// details read from "GFL" and "GPD" for each skill, what choosing sends,
// the result lines of window 13, and the work counts, which every way
// through the lists and the window gives back.
#include "window_test_table.h"

#include "base/game_state.h"
#include "field/field_characters.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "net/message_dispatch.h"
#include "plat_text.h"
#include "sent_lines.h"
#include "ui/skill_targets.h"
#include "ui/target_skill_window.h"
#include "ui/window_table.h"
#include "ui/work_state.h"
#include "pick_list_picks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The numbers all differ, so a field swapped in a sent line shows as a mismatch: a "TU" for the
// third target of this skill and level reads 3, 2, 2 and an "ACS" starts with 12, 34.
enum { OWN_X = 12, OWN_Y = 34, OWN_ID = 500, MEMBER_ID = 600, SKILL = 3, ROW = 2 };

// Stands the own character in the field with one skill ready and feeds server texts straight to
// the parsers, so a case plays list, pick, detail and result without a connection. Cases change
// the skill's kind after SetUp and leave the request as it is.
class SkillTargetTest : public WindowTest {
public:
    // One frame, the pick lists' opening effects played out first: a list
    // a case opens is there to read and pick from.
    void pass(void)
    {
        // The results are dropped here, because a frame need not have either list open.
        finishWindowOpening(WINDOW_CHARACTER_PICK_LIST);
        finishWindowOpening(WINDOW_TARGET_DETAIL_LIST);
        WindowTest::pass();
    }

protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_EQ(captureSentLines(), 0);
        // The lists open through this pointer. Checked here, a missing one stops the case at once
        // instead of showing up later as an empty list.
        ASSERT_NE(NpcWindowServices.openCharacterPickList, nullptr);
        GameMode = GAME_MODE_FIELD;
        WalkState.playerX = OWN_X;
        WalkState.playerY = OWN_Y;
        PlayerRecord.objectId = OWN_ID;
        strcpy(PlayerRecord.name, "Hero");
        PlayerRecord.level = 7;
        PlayerRecord.fp = 50;
        PlayerRecord.timeLeft = 3600000;   // a transformation lasts while time is left
        SkillRecord[SKILL].costPercentage = 100;
        // With the percentage of 100 set above, the level costs 20 * 100 / 100 = 20 FP. The again
        // button of the result window is tested on both sides of that number.
        SkillRecord[SKILL].techniques[ROW].fpCost = 20;
        // The list and detail texts carry no skill number, so the skill and level in the expected
        // "TU" lines come from this request. In play a press on a level in the skill window fills
        // it.
        SkillTargetRequest = {SKILL, ROW};
        useSkill(224);
    }
    static void useSkill(int kind)
    {
        SkillRecord[SKILL].kind = kind;
    }
    static std::vector<std::string> pickNames(void)
    {
        std::vector<std::string> out;
        const CharacterPickListData& d = CharacterPickList;
        // The count covers all pages of the list, not just the five rows on show, so a ten-row
        // list is read whole without turning pages.
        for (int i = 0; i < d.view.count; ++i)
            out.push_back(d.names[i]);
        return out;
    }
    static std::vector<std::string> detailNames(void)
    {
        std::vector<std::string> out;
        const TargetDetailListData& d = TargetDetailList;
        for (int i = 0; i < d.count; ++i)
            out.push_back(d.rows[i].name);
        return out;
    }
    // Ids and kinds are read from SkillTargets while the names come from the window's own rows.
    // Comparing both in one case catches the two lists drifting apart.
    static std::vector<int> detailIds(void)
    {
        std::vector<int> out;
        for (int i = 0; i < SkillTargets.detailCount; ++i)
            out.push_back(SkillTargets.details[i].id);
        return out;
    }
    static std::vector<int> detailKinds(void)
    {
        std::vector<int> out;
        for (int i = 0; i < SkillTargets.detailCount; ++i)
            out.push_back(SkillTargets.details[i].kind);
        return out;
    }
    // Overwrites the whole slot. An empty name is allowed and makes the lists fall back to the
    // species name.
    static void addPet(int slot, const char* name, int state)
    {
        PetRecordData& p = PetRecord[slot];
        memset(&p, 0, sizeof p);
        p.present = 1;
        p.state = (int16_t)state;
        p.level = 10 + slot;
        strcpy(p.speciesName, "Species");
        strcpy(p.ownName, name);
    }
    void waitForWindow(int id)
    {
        // The limit of 200 frames turns a window that does not come into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 200 && findOpenWindow(id) == nullptr; ++i)
            pass();
        ASSERT_NE(findOpenWindow(id), nullptr);
    }
    // Holds when no work window is left open. The action state belongs here too, since an open
    // first aid or treatment list records 13.
    void expectCountsAtStart(void)
    {
        EXPECT_EQ(workWindowCount, 0);
        EXPECT_EQ(skillDragLockCount, 0);
        EXPECT_EQ(workActionCount, 0);
        EXPECT_EQ(getActionState(), 0);
    }
};

// The text is a flat run of name and flag pairs, and rows are the names expected in order, the
// player's own row included where the skill has one.
struct ListCase {
    const char* name;
    int kind;
    const char* text;
    std::vector<std::string> rows;
};

class CandidateLists : public SkillTargetTest, public testing::WithParamInterface<ListCase> {};

TEST_P(CandidateLists, RowsBySkill)
{
    const ListCase& c = GetParam();
    useSkill(c.kind);
    parseSkillTargetList(c.text);
    pass();
    EXPECT_EQ(pickNames(), c.rows);
    // Five rows make a page, rounded up: ten rows give (10 + 4) / 5 = 2 pages, one row gives (1 +
    // 4) / 5 = 1.
    EXPECT_EQ(PickListPageCount, ((int)c.rows.size() + 4) / 5);
}

INSTANTIATE_TEST_SUITE_P(
    SkillTargets, CandidateLists,
    testing::Values(
        // Disguise: no own row, and a candidate with flag 1 ends the list.
        ListCase{"DisguiseStopsAtFlagOne", 221, "A|0|B|1|C|0", {"A"}},
        ListCase{"TreatmentKeepsFlagged", 224, "A|0|B|1|C|0", {"Hero", "A", "B", "C"}},
        ListCase{"TrailingNameWithoutFlag", 223, "A|0|B", {"Hero", "A"}},
        ListCase{"LongServerName", 222, "abcdefghijklmnopq|0|abcdefghijklmnop|0",
                 {"Hero", "???", "abcdefghijklmnop"}},
        ListCase{"AtMostTenRows", 224, "a|0|b|0|c|0|d|0|e|0|f|0|g|0|h|0|i|0|j|0|k|0",
                 {"Hero", "a", "b", "c", "d", "e", "f", "g", "h", "i"}}),
    [](const testing::TestParamInfo<ListCase>& i) { return std::string(i.param.name); });

// Members in view by their field name, out of view with an empty one; the
// player's own member row is not repeated.
TEST_F(SkillTargetTest, PartyMembersFollowThePlayer)
{
    // Fourteen letters and one two-byte Big5 character fill the 16 bytes exactly, so a limit one
    // byte too low would split the character or lose the name.
    std::string name = std::string("abcdefghijklmn") + BIG5("甲");   // 16 bytes
    // The character has to be in the field before the member rows are set, because the second row
    // looks up its action by id.
    setFieldCharacter(MEMBER_ID, 100000, OWN_X + 1, OWN_Y, 0, name.c_str(), "", "", 1, 0, 0, 0, 1);
    PartyMember[0] = PartyMemberData{1, OWN_ID, 7, 0, 0, 0, "Hero", nullptr};
    // The member's own name is left empty, so the name expected in the list can come from the
    // field character alone.
    PartyMember[1] = PartyMemberData{1, MEMBER_ID, 5, 0, 0, 0, "", getCharacterAction(MEMBER_ID)};
    // No field character has id 601. The row still takes its place with an empty name, which keeps
    // the server's "X" at row 3.
    PartyMember[2] = PartyMemberData{1, 601, 5, 0, 0, 0, "", nullptr};
    parseSkillTargetList("X|0");
    pass();
    EXPECT_EQ(pickNames(), (std::vector<std::string>{"Hero", name, "", "X"}));
    // Party rows carry the mark and the server's candidates do not.
    EXPECT_EQ(CharacterPickList.marks[1], 1);
    EXPECT_EQ(CharacterPickList.marks[3], 0);
}

TEST_F(SkillTargetTest, EmptyDisguiseListWritesTheCp949NoticeAndOpensNothing)
{
    useSkill(221);
    // The very first candidate has flag 1, which ends a disguise list, and disguise adds no own
    // row, so nothing is left to show.
    parseSkillTargetList("A|1");
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{}));
    // The write position is where the next line goes, so the newest line is one before it. Adding
    // CHAT_LOG_LINES first keeps position 0 from giving -1: it wraps to the last line.
    const ChatLogLine& l = ChatLog[(ChatLogWritePos + CHAT_LOG_LINES - 1) % CHAT_LOG_LINES];
    EXPECT_EQ(std::string(l.text), CP949("변장할 대상이 없습니다! "));
    EXPECT_EQ(l.codePage, CP_949);
    expectCountsAtStart();
}

// What a pick sends: the detail request, or "TU" at once for disguise and
// for flagged candidates; the guard lets one row act only.
TEST_F(SkillTargetTest, PickSendsDetailRequestOrWorkOnceOnly)
{
    // Rows are those of the pick list. For 224 the text gives Hero, A, B, so row 2 is the flagged
    // B; for 221 it gives A alone, so row 0 is A, while row 0 of 222 is the player.
    struct Case {
        int kind, row;
        std::string expected;
    } cases[] = {
        {224, 1, sentLine("GPD", {1})},
        {224, 2, sentLine("TU", {SKILL, ROW, 2}, "")},   // flag 1: no detail step
        {221, 0, sentLine("TU", {SKILL, ROW, 0}, "")},
        {222, 0, sentLine("GPD", {0})},
    };
    for (const Case& c : cases) {
        // Names the failing case by kind and row in one number, as 2242 for kind 224, row 2.
        SCOPED_TRACE(c.kind * 10 + c.row);
        useSkill(c.kind);
        parseSkillTargetList("A|0|B|1");
        pass();
        // Opening the list may already have sent an "ACS" line; clearing leaves just what the pick
        // sends.
        sent.clear();
        EXPECT_EQ(pickListRow(WINDOW_CHARACTER_PICK_LIST, c.row), 0);
        // The repeated pick still returns 0, but the comparison below allows one line in all.
        EXPECT_EQ(pickListRow(WINDOW_CHARACTER_PICK_LIST, c.row), 0);
        EXPECT_EQ(sent, (std::vector<std::string>{c.expected}));
        // No answer arrives here, so the list stays open after the pick. It is closed by hand to
        // give its counts back before the next round.
        findOpenWindow(WINDOW_CHARACTER_PICK_LIST)->flags |= WINDOW_CLOSE_REQUEST;
        pass();
        expectCountsAtStart();
    }
}

TEST_F(SkillTargetTest, SpiritTransformationAddsOneHundredToTheSkill)
{
    // Set directly rather than through the toggle, so no item slot is held. The time left from
    // SetUp keeps it on through the frame, and the candidate's flag 1 makes the pick send "TU" at
    // once, with skill 103 instead of 3.
    spiritTransformed = 1;
    parseSkillTargetList("A|1");
    pass();
    sent.clear();
    pickListRow(WINDOW_CHARACTER_PICK_LIST, 1);
    EXPECT_EQ(sent, (std::vector<std::string>{sentLine("TU", {SKILL + 100, ROW, 1}, "")}));
}

// The ids are what "TU" later carries, and the kinds tell whose row it is: 0 the player, 4 an own
// pet, 2 the other character, 6 the rows after that character.
struct DetailCase {
    const char* name;
    int kind;
    int candidate;   // row of the pick list: 0 player, 1 the server's "A" (flag 0)
    const char* text;
    std::vector<std::string> names;
    std::vector<int> ids, kinds;
};

class DetailLists : public SkillTargetTest, public testing::WithParamInterface<DetailCase> {};

TEST_P(DetailLists, RowsIdsAndKinds)
{
    const DetailCase& c = GetParam();
    useSkill(c.kind);
    // A pet on the ground, with the pet list never opened, is not offered.
    addPet(0, "Rex", 0);
    addPet(1, "Gone", 3);
    // The empty own name shows as "Species". Ids count the pets offered and not the slots: Rex in
    // slot 0 gets 1, the pet in slot 1 is left out, and this one in slot 3 gets 2.
    addPet(3, "", 2);
    parseSkillTargetList("A|0");
    pass();
    // The pick has to come before the detail text, since the chosen candidate decides where the
    // rows come from: for the player they are built from the own records even when the text is
    // empty.
    pickListRow(WINDOW_CHARACTER_PICK_LIST, c.candidate);
    parseSkillTargetDetail(c.text);
    pass();
    EXPECT_EQ(detailNames(), c.names);
    EXPECT_EQ(detailIds(), c.ids);
    EXPECT_EQ(detailKinds(), c.kinds);
    // The detail list takes the place of the pick list, so the two are not open together.
    EXPECT_EQ(openIds(), (std::vector<int>{WINDOW_TARGET_DETAIL_LIST}));
}

// A server row is seven fields, the name first. Transformation leaves out the character's row
// without renumbering, so the pets still start at id 1 and "Dog" keeps id 1 although it is the
// first row shown. A name without its numbers, like "Tail", is dropped.
INSTANTIATE_TEST_SUITE_P(
    SkillTargets, DetailLists,
    testing::Values(
        DetailCase{"TreatPlayer", 224, 0, "", {"Hero", "Rex", "Species"}, {0, 1, 2}, {0, 4, 4}},
        DetailCase{"TransformPlayerOnlyPets", 222, 0, "", {"Rex", "Species"}, {1, 2}, {4, 4}},
        DetailCase{"TreatOther", 224, 1, "A|5|0|80|80|20|20|Dog|3|1|40|40|10|10", {"A", "Dog"}, {0, 1}, {2, 6}},
        DetailCase{"TransformOtherSkipsFirst", 222, 1, "A|5|0|80|80|20|20|Dog|3|1|40|40|10|10", {"Dog"}, {1}, {6}},
        DetailCase{"LongNameAndTrailingName", 223, 1, "abcdefghijklmnopq|5|0|80|80|20|20|Tail", {"???"}, {0}, {2}}),
    [](const testing::TestParamInfo<DetailCase>& i) { return std::string(i.param.name); });

TEST_F(SkillTargetTest, DetailRowSendsItsIdAndRefreshAsksAgain)
{
    useSkill(222);
    addPet(0, "Rex", 0);
    parseSkillTargetList("");
    pass();
    pickListRow(WINDOW_CHARACTER_PICK_LIST, 0);
    parseSkillTargetDetail("");
    pass();
    sent.clear();
    // Refreshing the detail list goes back to the "GFL" request for the skill, not to a "GPD" for
    // the chosen candidate.
    EXPECT_EQ(pickListRow(WINDOW_TARGET_DETAIL_LIST, PICK_LIST_REFRESH), 0);
    EXPECT_EQ(sent, (std::vector<std::string>{sentLine("GFL", {SKILL})}));
    // The candidate picked before still holds, so a new detail text rebuilds the same rows without
    // another pick.
    parseSkillTargetDetail("");
    pass();
    sent.clear();
    pickListRow(WINDOW_TARGET_DETAIL_LIST, 0);
    // Row 0 sends 1, because the row shown first is Rex and id 0 stays with the player, who is not
    // listed for a transformation.
    EXPECT_EQ(sent, (std::vector<std::string>{sentLine("TU", {SKILL, ROW, 1}, "")}));
    // The pick also keeps the name, which the first result line shows later.
    EXPECT_STREQ(SkillTargets.chosenName, "Rex");
}

// The width is that of the name with its padding, so the text in after begins at a fixed column
// whatever the name's length.
struct ResultLineCase {
    const char* name;
    int kind, success, detail;
    int width;   // of the padded name
    const char* after;   // Big5 after the name
    const char* second;
};

class HealResultLines : public SkillTargetTest, public testing::WithParamInterface<ResultLineCase> {};

TEST_P(HealResultLines, LinesBySkillAndOutcome)
{
    const ResultLineCase& c = GetParam();
    strcpy(SkillTargets.chosenName, "Ann");
    HealResult = HealResultData{c.success, 0, 0, 0, 0, 0, c.detail, 1};
    char line1[128], line2[128];
    // Both buffers have the same size, so the one size passed holds for each.
    buildHealResultLines(skillSubKind(c.kind), line1, line2, sizeof line1);
    // "Ann" takes three places: a width of 22 leaves 19 spaces, a width of 16 leaves 13.
    EXPECT_EQ(std::string(line1), "Ann" + std::string((size_t)c.width - 3, ' ') + c.after);
    EXPECT_EQ(std::string(line2), c.second);
}

// Puts both texts through BIG5, because the built lines are compared byte for byte.
#define R(name, kind, success, detail, width, after, second) \
    ResultLineCase{name, kind, success, detail, width, BIG5(after), BIG5(second)}
// The meaning of detail depends on the skill. First aid takes it as the points healed, and a
// failure with 0 means there was nothing to heal. Treatment takes it as an outcome code: 4 healed
// and 1 partly on success, 0 not injured, 2 worsened and 3 a lost soul on failure. A code outside
// these, such as 5, leaves the second line empty.
INSTANTIATE_TEST_SUITE_P(
    SkillTargets, HealResultLines,
    testing::Values(R("DisguiseSuccess", 221, 1, 0, 22, " 提示 ", "　變裝成功了！"),
                    R("DisguiseFailure", 221, 0, 0, 22, " 提示 ", "　變裝失敗了！"),
                    R("TransformSuccess", 222, 1, 0, 22, " 提示 ", "　變身成功了！"),
                    R("TransformFailure", 222, 0, 0, 22, " 提示 ", "　變身失敗了！"),
                    R("FirstAidSuccess", 223, 1, 35, 16, " 急救成功了！   ", "　恢復 35 點生命值。"),
                    R("FirstAidNotNeeded", 223, 0, 0, 22, " 提示 ", "　您沒有失血，不需要急救！ "),
                    R("FirstAidFailed", 223, 0, 7, 22, " 提示 ", "　沒能恢復生命。"),
                    R("TreatmentHealed", 224, 1, 4, 16, " 治療成功了 ！  ", "傷勢完全恢復了！"),
                    R("TreatmentPartly", 224, 1, 1, 16, " 治療成功了 ！  ", "恢復了一部分傷勢。"),
                    R("TreatmentNotInjured", 224, 0, 0, 22, " 提示 ", "　您沒有受傷，不需要治療。 "),
                    R("TreatmentSoulLost", 224, 0, 3, 16, " 治療失敗了！   ", "　傷勢惡化，掉了個靈魂。"),
                    R("TreatmentWorsened", 224, 0, 2, 16, " 治療失敗了！   ", "　傷勢惡化了。"),
                    R("TreatmentOther", 224, 0, 5, 16, " 治療失敗了！   ", "")),
    [](const testing::TestParamInfo<ResultLineCase>& i) { return std::string(i.param.name); });
#undef R

// The whole way: list, detail, "TU", the answer in window 13, its again
// button and its closing; each window's counts come back.
TEST_F(SkillTargetTest, ResultWindowShowsTheAnswerAndEveryWayGivesTheCountsBack)
{
    parseSkillTargetList("A|0");
    pass();
    EXPECT_EQ(getActionState(), SKILL_TARGET_ACTION_STATE);
    EXPECT_EQ(workActionCount, 1);
    pickListRow(WINDOW_CHARACTER_PICK_LIST, 1);
    parseSkillTargetDetail("A|5|30|80|80|20|20");
    pass();
    EXPECT_EQ(workActionCount, 1);   // the pick list closed as the detail list opened
    pickListRow(WINDOW_TARGET_DETAIL_LIST, 0);
    // The 4 returns as the experience line, the -1 as the INT loss, and the two 2s as the DEX gain
    // and the worsened outcome.
    parseHealResult(0, "4|0|0|0|2|-1|2");
    waitForWindow(WINDOW_TARGET_SKILL_WINDOW);
    EXPECT_EQ(openIds(), (std::vector<int>{WINDOW_TARGET_SKILL_WINDOW}));
    WindowInstance* w = findOpenWindow(WINDOW_TARGET_SKILL_WINDOW);
    // Reads a result line by its number counted from the window's first line control. A control
    // without text reads as empty, so a line left out fails the comparison instead of the read.
    auto text = [&](int i) {
        const TextControlData* d = (const TextControlData*)w->controls[TARGET_SKILL_LINE_FIRST + i].data;
        return std::string(d->text != nullptr ? d->text : "");
    };
    EXPECT_EQ(text(1), BIG5("　傷勢惡化了。"));
    EXPECT_EQ(text(2), BIG5("技能經驗增加+4"));
    EXPECT_EQ(text(3), std::string(BIG5("　DEX +2")) + BIG5("　INT -1"));
    EXPECT_EQ(workActionCount, 1);

    // Again, without the FP for the level: nothing is sent.
    PlayerRecord.fp = 19;
    sent.clear();
    press(383 + 29 + 5, 118 + 203 + 5);
    pass();
    EXPECT_EQ(sent, (std::vector<std::string>{}));
    // The button is let go in a frame of its own, so the press below counts as a new one.
    release(383 + 29 + 5, 118 + 203 + 5);
    pass();
    // Exactly the cost is enough, and the answer to "again" is a fresh "GFL", not a repeated "TU".
    PlayerRecord.fp = 20;
    press(383 + 29 + 5, 118 + 203 + 5);
    pass();
    release(383 + 29 + 5, 118 + 203 + 5);
    pass();
    EXPECT_EQ(sent, (std::vector<std::string>{sentLine("GFL", {SKILL})}));

    // Asking again does not close the result window, so the pointer from above still names it.
    w->flags |= WINDOW_CLOSE_REQUEST;
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_TARGET_SKILL_WINDOW), nullptr);
    expectCountsAtStart();
}

// The action state the server is told by skill kind and the state recorded
// before: opening the list asks for 13 (first aid, treatment; not repeated
// when 13 is recorded) or 0 (disguise, transform; 0 is always sent), and
// closing the last work window sends 0 only after 13.
struct AcsCase {
    int kind, prior;
    std::vector<std::string> onOpening, onClosing;
};

class ActionStates : public SkillTargetTest, public testing::WithParamInterface<AcsCase> {};

TEST_P(ActionStates, SentOnOpeningAndOnClosingTheLastWorkWindow)
{
    const AcsCase& c = GetParam();
    useSkill(c.kind);
    // A prior of 0 stands for nothing recorded: neither the value nor its valid bit is written.
    if (c.prior != 0) {
        // Recorded as CA code 63 records it, without a line.
        PlayerRecord.actionState = c.prior;
        PlayerRecord.actionBits |= OWN_ACTION_STATE_VALID;
    }
    sent.clear();
    parseSkillTargetList("A|0");
    pass();
    ASSERT_EQ(openIds(), (std::vector<int>{WINDOW_CHARACTER_PICK_LIST}));
    EXPECT_EQ(sent, c.onOpening);
    sent.clear();
    findOpenWindow(WINDOW_CHARACTER_PICK_LIST)->flags |= WINDOW_CLOSE_REQUEST;
    pass();
    EXPECT_EQ(workActionCount, 0);
    EXPECT_EQ(sent, c.onClosing);
    // The recorded state ends at 0 on both ways: sent on opening for disguise and transform, or on
    // closing after a 13.
    EXPECT_EQ(getActionState(), 0);
}

// The "ACS" lines carry the own position from SetUp and then the state.
const std::vector<std::string> NoLine = {};
const std::vector<std::string> Acs0 = {sentLine("ACS", {OWN_X, OWN_Y, 0})};
const std::vector<std::string> Acs13 = {sentLine("ACS", {OWN_X, OWN_Y, 13})};

// Kind 224 shows the rule best: after 9 it sends 13 and then 0, after 13 it is silent on opening
// but still sends 0 on closing. Kind 222 after 13 sends its 0 on opening, so nothing is left to
// send on closing.
INSTANTIATE_TEST_SUITE_P(SkillTargets, ActionStates,
                         testing::Values(AcsCase{221, 0, Acs0, NoLine}, AcsCase{221, 9, Acs0, NoLine},
                                         AcsCase{222, 0, Acs0, NoLine}, AcsCase{222, 13, Acs0, NoLine},
                                         AcsCase{223, 0, Acs13, Acs0}, AcsCase{223, 13, NoLine, Acs0},
                                         AcsCase{224, 9, Acs13, Acs0}, AcsCase{224, 13, NoLine, Acs0}),
                         [](const testing::TestParamInfo<AcsCase>& info) {
                             return "Kind" + std::to_string(info.param.kind) + "After" +
                                    std::to_string(info.param.prior);
                         });

TEST_F(SkillTargetTest, HandlersPassTheirTextOnOutsideBattle)
{
    // While the field is suspended the handler drops the text for good: no list opens, and the
    // same line has to come again once the field is back.
    fieldSuspended = 1;
    recvGFL(0, "A|0");
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{}));
    fieldSuspended = 0;
    recvGFL(0, "A|0");
    // Finishing the opening before any frame has passed shows that the handler itself opened the
    // list.
    ASSERT_TRUE(finishWindowOpening(WINDOW_CHARACTER_PICK_LIST));
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{WINDOW_CHARACTER_PICK_LIST}));
    pickListRow(WINDOW_CHARACTER_PICK_LIST, 1);
    recvGPD(0, "A|1|2|3|4|5|6");
    ASSERT_TRUE(finishWindowOpening(WINDOW_TARGET_DETAIL_LIST));
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{WINDOW_TARGET_DETAIL_LIST}));
    findOpenWindow(WINDOW_TARGET_DETAIL_LIST)->flags |= WINDOW_CLOSE_REQUEST;
    pass();
    expectCountsAtStart();
}

} // namespace
