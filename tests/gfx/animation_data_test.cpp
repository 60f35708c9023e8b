// The animation table built from the information files of all slots, its
// start failures, lazy loading through the 256-entry cache, and damaged data.
#include "anim_fixture.h"

#include "gfx/animation.h"
#include "gfx/sprmgr.h"
#include "plat_headless.h"

#include <gtest/gtest.h>

namespace {

// Slot 0 with graphics 1..4 (index 0 stays the missing-graphic picture).
AnimTestData baseData(void)
{
    // Graphic i is 10 + i pixels wide, so a size tells which one was found. The five records also
    // fix where the next slot's graphics start: at index 5.
    AnimTestData d;
    for (int i = 0; i < 5; ++i)
        d.graphics[0].push_back(plainGraphic(10 + i, 20, -5, -18));
    return d;
}

TEST(AnimationIds, AnimationNumbersAre100000To199999)
{
    const struct {
        // Both ends of the range with their outer neighbours. 120499 is the last number the table
        // takes, but the id check goes on to 199999.
        int number, expected;
    } cases[] = {{99999, 0}, {100000, 1}, {120499, 1}, {199999, 1}, {200000, 0}, {-100000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(isAnimationId(c.number), c.expected) << c.number;
}

class AnimationTable : public AnimTest {};

TEST_F(AnimationTable, ANumberInTwoSlotsKeepsOneRowWithTheLaterSlotsRecord)
{
    AnimTestData d = baseData();
    d.graphics[3].push_back(plainGraphic(7, 7, 0, 0));
    d.graphics[3].push_back(plainGraphic(8, 8, 0, 0));
    // The early record has nine actions and a plain header, the late one a single action and an
    // extended header, so a mixture of the two records would show in the checks below.
    DgAnimation early = eightDirections(100005, 0, 1000, {1, 2});
    early.actions.push_back(makeAction(0, 1, 1000, {3}));
    d.animations[0] = {eightDirections(100001, 0, 1000, {1}), early, eightDirections(100300, 0, 1000, {4})};
    DgAnimation late;
    late.number = 100005;
    late.extended = true;
    late.actions = {makeAction(0, 0, 1000, {1})};
    // Numbers outside 100000..120499 are skipped.
    DgAnimation below = eightDirections(99999, 0, 1000, {0});
    DgAnimation above = eightDirections(120500, 0, 1000, {0});
    // The skipped animation comes first in the file, which gives the kept one an offset other than
    // 0.
    d.animations[3] = {below, late, above};
    ASSERT_EQ(load(d), ANIME_INIT_OK);

    ASSERT_EQ(AnimeCount, 3);
    EXPECT_EQ(AnimeTable[0].number, 1);
    EXPECT_EQ(AnimeTable[1].number, 5);
    EXPECT_EQ(AnimeTable[2].number, 300);
    // The table stores numbers less 100000, so 100005 is looked up as 5.
    const AnimeEntry& e = AnimeTable[getAnimationRow(5)];
    EXPECT_EQ(e.slot, 3);
    EXPECT_EQ(e.actionCount, 1);
    EXPECT_EQ(e.headerKind, 1);
    // Eight actions, each a 12-byte header and one 10-byte frame, make 176 bytes.
    EXPECT_EQ(e.offset, 8 * (12 + 10)) << "after the skipped animation in slot 3's file";

    // Its frame is slot 3's graphic 1: slot 3's base (slot 0's five records) + 1.
    Action* a = newAction(100005);
    EXPECT_EQ(stepAnimation(a, 100, 0, 0), 0);
    EXPECT_EQ(a->graphic, 6);
}

TEST_F(AnimationTable, SlotBasesCountOnlyTheGraphicRecordsTheSpriteManagerRead)
{
    // Slot 1's information file exists (three records' worth of bytes) but
    // cannot be read: the sprite manager reads nothing of it, so slot 3's
    // records start right after slot 0's five.
    AnimTestData d = baseData();
    // Were these three records counted, slot 3's graphic 1 would become 5 + 3 + 1 = 9 instead of 5
    // + 1 = 6.
    for (int i = 0; i < 3; ++i)
        d.graphics[1].push_back(plainGraphic(30, 30, 0, 0));
    d.graphics[3].push_back(plainGraphic(7, 7, 0, 0));
    d.graphics[3].push_back(plainGraphic(8, 9, 0, 0));
    d.animations[3] = {eightDirections(100010, 0, 1000, {1})};
    d.unreadable = "gi1.bin";
    ASSERT_EQ(load(d), ANIME_INIT_OK);
    // The check has to follow load, which records whether the file really was unreadable. Where it
    // could be read, slot 1 counts and the numbers below do not hold.
    if (!unreadableAtStart())
        GTEST_SKIP() << "this process reads files whatever their permissions";

    Action* a = newAction(100010);
    ASSERT_EQ(stepAnimation(a, 100, 0, 0), 0);
    EXPECT_EQ(a->graphic, 6);
    short w = 0, h = 0;
    // The size shows that index 6 is slot 3's second graphic, 8 x 9, and not merely the expected
    // number.
    getGraphicSize(a->graphic, &w, &h);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 9);
    EXPECT_EQ(SpriteInfoTable[a->graphic].slot, 3);
}

TEST_F(AnimationTable, LookupsFindEveryRowAndNothingElse)
{
    AnimTestData d = baseData();
    // 40 animations: the search bisects down to 10 rows, then scans.
    for (int i = 0; i < 40; ++i)
        d.animations[i % 2 ? 0 : 2].push_back(eightDirections(100000 + 3 * i + 1, 0, 1000, {1}));
    ASSERT_EQ(load(d), ANIME_INIT_OK);
    ASSERT_EQ(AnimeCount, 40);
    for (int i = 0; i < 40; ++i) {
        int row = getAnimationRow(3 * i + 1);
        ASSERT_GE(row, 0) << i;
        EXPECT_EQ(AnimeTable[row].number, 3 * i + 1);
        EXPECT_EQ(getAnimationRow(3 * i + 2), -1);
    }
    // Keys before the first row, just after the last (121 would be the 41st number), at the end of
    // the number range and far beyond it.
    for (int key : {0, -1, 20500, 121, 1 << 30})
        EXPECT_EQ(getAnimationRow(key), -1) << key;
    // Both bounds are inclusive: row 39 is found as the upper one, while number 1 sits in row 0,
    // just below a search that starts at row 1.
    EXPECT_EQ(findAnimationRow(3 * 39 + 1, 30, 39), 39);
    EXPECT_EQ(findAnimationRow(1, 1, 39), -1) << "outside the rows searched";
}

TEST_F(AnimationTable, WithoutAnyAnimationEveryLookupMisses)
{
    AnimTestData d = baseData();
    d.useOverride[0] = true;   // empty slot-0 files
    ASSERT_EQ(load(d), ANIME_INIT_OK);
    EXPECT_EQ(AnimeCount, 0);
    EXPECT_EQ(getAnimationRow(0), -1);
    Action* a = newAction(100000);
    // A number without a row gives 1, nothing to show; -1 is kept for an animation that has a row
    // but cannot be loaded.
    EXPECT_EQ(stepAnimation(a, 100, 0, 0), 1);
}

struct StartCase {
    // The name also becomes part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    void (*prepare)(AnimTestData& d);
    const char* removed;   // a file taken away before the start, or null
    int result;
    const char* box;       // null: none
};

// GoogleTest finds this by the argument type and prints the case's name in messages instead of its
// raw bytes.
void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

void tooManyActions(AnimTestData& d, uint16_t count)
{
    // Only the information record is given and slot 3's animation file stays empty. The start can
    // still succeed with 10000 actions because it does not read the actions themselves.
    d.useOverride[3] = true;
    dgAppendAnimeInfo(d.infoOverride[3], 100002, 0, count, 0);
}

// Slot 0 must have both of its files, while the other slots may lack theirs. The last two cases
// stand on either side of the limit of 10000 actions; the box names the slot and the count.
const StartCase StartCases[] = {
    {"WithoutSlot0Information", [](AnimTestData&) {}, "ai0.bin", ANIME_INIT_NO_SLOT0, nullptr},
    {"WithoutSlot0Animations", [](AnimTestData&) {}, "a0.bin", ANIME_INIT_NO_SLOT0, nullptr},
    {"OtherSlotsAreOptional", [](AnimTestData&) {}, nullptr, ANIME_INIT_OK, nullptr},
    {"TenThousandActionsLoad", [](AnimTestData& d) { tooManyActions(d, 10000); }, nullptr, ANIME_INIT_OK, nullptr},
    {"MoreThanTenThousandActions", [](AnimTestData& d) { tooManyActions(d, 10001); }, nullptr,
     ANIME_INIT_TOO_MANY_ACTIONS, "i=3, animsize=10001"},
};

class AnimationStart : public AnimTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AnimationStart, EndsWithItsResult)
{
    const StartCase& c = GetParam();
    AnimTestData d = baseData();
    d.animations[0] = {eightDirections(100001, 0, 1000, {1})};
    // Runs after the common animation is set, so a case can change anything that load is about to
    // write.
    c.prepare(d);
    EXPECT_EQ(load(d, c.removed), c.result);
    if (c.box) {
        // ASSERT, because box 0 is read next and exists only if the count is right.
        ASSERT_EQ(platHeadlessBoxCount(), 1);
        EXPECT_STREQ(platHeadlessBox(0)->text, c.box);
        EXPECT_STREQ(platHeadlessBox(0)->caption, "檔案損毀。");
        EXPECT_EQ(platHeadlessBox(0)->style & PLAT_MB_ICONERROR, 0) << "no icon";
    } else {
        EXPECT_EQ(platHeadlessBoxCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AnimationStart, ::testing::ValuesIn(StartCases),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST_F(AnimationTable, ASlotWithoutItsAnimationFileCannotPlayItsAnimations)
{
    AnimTestData d = baseData();
    d.animations[0] = {eightDirections(100001, 0, 1000, {1})};
    d.animations[2] = {eightDirections(100002, 0, 1000, {1})};
    // Slot 2 keeps its information file, so 100002 has a row although its frames cannot be read.
    // The step then gives -1 and leaves the graphic alone. The same loss in slot 0 ends the start,
    // as the cases above show.
    ASSERT_EQ(load(d, "a2.bin"), ANIME_INIT_OK);
    Action* a = newAction(100002);
    a->graphic = 9;
    EXPECT_EQ(stepAnimation(a, 100, 0, 0), -1);
    EXPECT_EQ(a->graphic, 9);
    Action* b = newAction(100001);
    EXPECT_EQ(stepAnimation(b, 100, 0, 0), 0);
    EXPECT_EQ(b->graphic, 1);
}

TEST_F(AnimationTable, The20500thNumberStopsTheStartAndOneFewerLoads)
{
    // The numbers run up to 120498 and 120499, both inside the accepted range, so it is the count
    // of rows that stops the second start and not a number. After that failure the table is empty.
    for (int numbers : {20499, 20500}) {
        SCOPED_TRACE(numbers);
        AnimTestData d = baseData();
        d.useOverride[0] = true;
        // A repeated number takes no new row.
        dgAppendAnimeInfo(d.infoOverride[0], 100000, 0, 1, 0);
        for (int i = 0; i < numbers; ++i)
            dgAppendAnimeInfo(d.infoOverride[0], 100000 + i, 0, 1, 0);
        EXPECT_EQ(load(d), numbers == 20499 ? ANIME_INIT_OK : ANIME_INIT_TOO_MANY);
        EXPECT_EQ(AnimeCount, numbers == 20499 ? 20499 : 0);
        // The second round loads into the same process, so the first round's table has to go
        // first.
        releaseAnimationData();
    }
}

class AnimationCache : public AnimTest {};

TEST_F(AnimationCache, The257thAnimationEvictsTheOneUsedLongestAgoWhichReloadsOnDemand)
{
    AnimTestData d = baseData();
    // Row i holds number 100000 + i. The first frame's graphic cycles through 1 to 4, so a reload
    // from a wrong place in the file is likely to show.
    for (int i = 0; i < 257; ++i)
        d.animations[0].push_back(eightDirections(100000 + i, 0, 1000, {1 + i % 4, 2}));
    ASSERT_EQ(load(d), ANIME_INIT_OK);
    // Fills all 256 cache entries in row order, which leaves row 0 as the oldest.
    for (int row = 0; row < 256; ++row)
        ASSERT_EQ(loadAnimation(row), 1);
    // Using row 0 again makes row 1 the one used longest ago.
    Action* first = newAction(100000);
    EXPECT_EQ(stepAnimation(first, 100, 0, 0), 0);
    EXPECT_EQ(loadAnimation(256), 1);
    EXPECT_NE(AnimeTable[0].actions, nullptr);
    EXPECT_EQ(AnimeTable[1].actions, nullptr) << "evicted";
    // The row itself stays in the table; only its loaded actions and its cache node are gone, so
    // it can be loaded again.
    EXPECT_EQ(AnimeTable[1].node, nullptr);
    for (int row = 2; row <= 256; ++row)
        EXPECT_NE(AnimeTable[row].actions, nullptr) << row;

    // Showing it again reads it back from the file, at the cost of row 2.
    Action* second = newAction(100001);
    EXPECT_EQ(stepAnimation(second, 100, 0, 0), 0);
    // Animation 1 starts with graphic 1 + 1 % 4 = 2.
    EXPECT_EQ(second->graphic, 2);
    ASSERT_NE(AnimeTable[1].actions, nullptr);
    EXPECT_EQ(AnimeTable[1].actionCount, 8);
    EXPECT_EQ(AnimeTable[1].actions[7].frames[1].graphic, 2);
    // With row 0 used again and row 1 evicted before, row 2 was the oldest when row 1 came back.
    EXPECT_EQ(AnimeTable[2].actions, nullptr);
}

// A damaged animation is refused whole: nothing is read out of bounds, the
// step reports -1 and the Action keeps what it showed.
struct Damage {
    const char* name;
    // Gets both files' bytes, since some cases damage the animation data and others the record
    // that points to it.
    void (*spoil)(DgBytes& anime, DgBytes& info);
};

void PrintTo(const Damage& d, std::ostream* os)
{
    *os << d.name;
}

// The damaged animation is 100002, the second record; its action header
// starts at the offset in its information record (bytes 16-19).
size_t secondOffset(const DgBytes& info)
{
    // A record takes 12 bytes with its offset at byte 4, hence 12 + 4 = 16 for the second one. The
    // first animation is 8 * (12 + 10) bytes long, so the value is 176.
    return dgGetU32(info, 16);
}

// From the action header's start, the frame count is at byte 8 and the first frame's graphic at
// byte 12. The undamaged file has 176 + 8 * (12 + 20) = 432 bytes, so 500 frames of 10 bytes, or
// 64 headers of 12 bytes, cannot fit in it.
const Damage Damages[] = {
    {"GraphicIndexPastTheTable", [](DgBytes& a, DgBytes& i) { dgSetU32(a, secondOffset(i) + 12, 900000); }},
    {"NegativeGraphicIndex", [](DgBytes& a, DgBytes& i) { dgSetU32(a, secondOffset(i) + 12, (uint32_t)-6); }},
    {"TenThousandFrames", [](DgBytes& a, DgBytes& i) { dgSetU32(a, secondOffset(i) + 8, 10000); }},
    {"NegativeFrameCount", [](DgBytes& a, DgBytes& i) { dgSetU32(a, secondOffset(i) + 8, (uint32_t)-1); }},
    {"FramesPastTheEnd", [](DgBytes& a, DgBytes& i) { dgSetU32(a, secondOffset(i) + 8, 500); }},
    {"OffsetPastTheEnd", [](DgBytes& a, DgBytes& i) { dgSetU32(i, 16, (uint32_t)a.size() + 4); }},
    {"NegativeOffset", [](DgBytes&, DgBytes& i) { dgSetU32(i, 16, (uint32_t)-12); }},
    {"MoreActionsThanTheFileHolds",
     [](DgBytes&, DgBytes& i) {
         i[20] = 0x40;   // action count 64 (its low byte)
     }},
};

class AnimationDamage : public AnimTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(AnimationDamage, PlaysNothingAndKeepsThePreviousGraphic)
{
    AnimTestData d = baseData();
    d.animations[0] = {eightDirections(100001, 0, 1000, {1}), eightDirections(100002, 0, 1000, {2, 3})};
    DgAnimeFiles files = dgBuildAnimeFiles(d.animations[0]);
    GetParam().spoil(files.anime, files.info);
    d.useOverride[0] = true;
    d.animeOverride[0] = files.anime;
    d.infoOverride[0] = files.info;
    // The start accepts the damaged files, because an animation's contents are checked only when
    // it is first loaded.
    ASSERT_EQ(load(d), ANIME_INIT_OK);

    // Most cases damage the action of direction 0, yet direction 7 is asked for: one bad action
    // must refuse the whole animation.
    Action* a = newAction(100002, 0, 7);
    a->graphic = 77;
    EXPECT_EQ(stepAnimation(a, 100, 0, 0), -1);
    EXPECT_EQ(a->graphic, 77);
    EXPECT_EQ(AnimeTable[getAnimationRow(2)].actions, nullptr);
    // A refusal leaves nothing behind that a second attempt could take for loaded data.
    EXPECT_EQ(loadAnimation(getAnimationRow(2)), 0) << "still refused";
    // The sound animation next to it still plays.
    Action* b = newAction(100001);
    EXPECT_EQ(stepAnimation(b, 100, 0, 0), 0);
    EXPECT_EQ(b->graphic, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, AnimationDamage, ::testing::ValuesIn(Damages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

class Coordinates : public AnimTest {};

TEST_F(Coordinates, EachFrameAddsTheEntryOfItsGraphicAndSlotsShareSlot3sFiles)
{
    AnimTestData d = baseData();
    DgAnimation a = eightDirections(100010, 0, 1000, {1, 2, 3});
    // Only direction 2's first frame has an offset of its own, to show that it is added to the
    // entry: 10 + 4 = 14 and -50 - 3 = -53.
    a.actions[2].frames[0].x = 4;
    a.actions[2].frames[0].y = -3;
    d.animations[0] = {a};
    // Entries for graphics 1 and 2 (twice: the first one counts); none for 3.
    d.coords = {{100010, {{1, 10, -50}, {2, -7, 30}, {1, 99, 99}}}, {100999, {{1, 1, 1}}}};
    ASSERT_EQ(load(d), ANIME_INIT_OK);
    const AnimeEntry& e = AnimeTable[getAnimationRow(10)];
    // The repeated entry for graphic 1 is counted too, though the lookup stops at the first.
    EXPECT_EQ(e.coordCount, 3);

    Action* act = newAction(100010, 0, 2);
    const struct {
        int x, y;
    } expected[] = {{14, -53}, {-7, 30}, {0, 0}};
    for (const auto& want : expected) {
        // Ends the current frame at once, so each step shows the next frame instead of waiting 20
        // steps for it.
        act->frameTimer = 0;
        ASSERT_EQ(stepAnimation(act, 100, 0, 0), 0);
        EXPECT_EQ(act->coordX, want.x);
        EXPECT_EQ(act->coordY, want.y);
    }
}

TEST_F(Coordinates, AWrongVersionLeavesEveryAnimationWithout)
{
    AnimTestData d = baseData();
    d.animations[0] = {eightDirections(100010, 0, 1000, {1})};
    // Keeps load from writing its own coordinate files over the ones made here, whose version is
    // 2.
    d.writeCoords = false;
    DgCrdFiles crd = dgBuildCrdFiles({{100010, {{1, 10, -50}}}}, 2);
    ASSERT_TRUE(dgWriteFile(folder() + "/Crd.bin", crd.crd, nullptr));
    ASSERT_TRUE(dgWriteFile(folder() + "/CrdInfo.bin", crd.info, nullptr));
    ASSERT_EQ(load(d), ANIME_INIT_OK);
    EXPECT_EQ(AnimeTable[0].coordCount, 0);
    // An offset of -1 marks a row without coordinates; the animation still plays, with coordinates
    // of 0.
    EXPECT_EQ(AnimeTable[0].coordOffset, -1);
    Action* act = newAction(100010);
    ASSERT_EQ(stepAnimation(act, 100, 0, 0), 0);
    EXPECT_EQ(act->coordY, 0);
}

TEST_F(Coordinates, MoreThanAThousandEntriesRefuseTheAnimationWithABox)
{
    AnimTestData d = baseData();
    d.animations[0] = {eightDirections(100010, 0, 1000, {1}), eightDirections(100011, 0, 1000, {1})};
    // One entry over the limit and exactly at it. The start succeeds with both, as the count is
    // checked only when the animation is loaded.
    d.coords = {{100010, std::vector<DgCrdEntry>(1001, DgCrdEntry{1, 2, 3})},
                {100011, std::vector<DgCrdEntry>(1000, DgCrdEntry{1, 2, 3})}};
    ASSERT_EQ(load(d), ANIME_INIT_OK);
    Action* act = newAction(100010);
    act->graphic = 55;
    EXPECT_EQ(stepAnimation(act, 100, 0, 0), -1);
    EXPECT_EQ(act->graphic, 55);
    ASSERT_EQ(platHeadlessBoxCount(), 1);
    EXPECT_STREQ(platHeadlessBox(0)->text, "1001 / 1000");
    EXPECT_STREQ(platHeadlessBox(0)->caption, "坐標數據異常。");
    EXPECT_EQ(AnimeTable[0].actions, nullptr);

    Action* ok = newAction(100011);
    EXPECT_EQ(stepAnimation(ok, 100, 0, 0), 0);
    EXPECT_EQ(ok->coordX, 2);
}

} // namespace
