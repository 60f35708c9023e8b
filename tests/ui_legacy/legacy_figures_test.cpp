// The shared pieces of the older windows: the body graphic rules of the
// player preview, the figures and preview as Actions, and the item popup
// that draws nothing for a slot outside the table or an empty one.
#include "legacy_harness.h"
#include "login_fixture.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "model/game_model.h"
#include "ui_legacy/legacy_figures.h"

#include <gtest/gtest.h>

namespace {

TEST(LegacySnapping, BodyGraphicsSnapToTheirSet)
{
    struct Case {
        int graphic, snapped;
    } cases[] = {
        {100000, 100002}, {100005, 100002}, {100006, 100008}, {100024, 100026},   // the last of 25 as written
        {100900, 100900}, {100901, 100901}, {100902, 100902}, {100999, 101001},
        {105000, 105002}, {105007, 105008}, {106800, 106802},
        {110350, 110352}, {110357, 110358}, {110373, 110370},
        {99999, 99999},   {106801, 106801}, {110374, 110374}, {120000, 120000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(snapBodyGraphic(c.graphic), c.snapped) << c.graphic;
}

TEST(LegacySnapping, APreviewKeepsItsGraphicWithinTheSameSet)
{
    struct Case {
        int shown, player, result;
    } cases[] = {
        {100002, 100002, 100002},   // equal
        {100002, 100004, 100002},   // the same set of 6
        {100002, 100008, 100008},   // another set: the player's, snapped
        {100002, 100013, 100014},
        {105002, 105031, 105033},
        {110352, 110355, 110352},
        {110352, 110359, 110358},
        {100002, 120000, 120000},   // not a body: the player's as it is
        {120000, 100004, 100002},
    };
    for (const Case& c : cases)
        EXPECT_EQ(snapPreviewGraphic(c.shown, c.player), c.result) << c.shown << " " << c.player;
}

class LegacyFigures : public LegacyHarness {};

TEST_F(LegacyFigures, ThePreviewFollowsThePlayersBody)
{
    Action* preview = createPlayerPreview(100904, 94, 182);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->animId, 100902);
    EXPECT_EQ(preview->drawPriority, PREVIEW_LAYER);
    EXPECT_EQ(preview->dir, 5);
    PlayerRecord.graphic = 105013;
    frame();
    EXPECT_EQ(preview->animId, 105014);
    PlayerRecord.graphic = 110360;
    frame();
    EXPECT_EQ(preview->animId, 105014) << "a work body leaves the preview as it is";
    Action* work = createPlayerPreview(110360, 94, 182);
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(work->animId, 110358);
    EXPECT_EQ(work->genBytes[0], 4);
    Action* figure = createLegacyFigure(100500, 10, 20, 221);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->flags, 22);
    ActionAllocationsLeft = 0;
    EXPECT_EQ(createLegacyFigure(100500, 10, 20, 221), nullptr);
    EXPECT_EQ(createPlayerPreview(100002, 94, 182), nullptr);
    ActionAllocationsLeft = -1;
}

TEST_F(LegacyFigures, TheItemPopupDrawsOnlyAnItemOfTheTable)
{
    putItem(8, "Herb", 27001, 3);
    storeItemDescription(8, "A green leaf.");
    for (int slot : {-1, 28, 1000, 9}) {
        clearDisplayQueue();
        clearTextQueue();
        drawLegacyItemInfo(0, 0, slot, 0);
        EXPECT_EQ(DisplayQueue.count, 0) << slot;
        EXPECT_EQ(TextQueueCount, 0) << slot;
    }
    clearDisplayQueue();
    clearTextQueue();
    drawLegacyItemInfo(0, 0, 8, 0);
    EXPECT_EQ(countOf(22541), 1);
    EXPECT_TRUE(hasText("Herb"));
    EXPECT_TRUE(hasText("A green leaf."));
    // The second page is empty.
    clearTextQueue();
    clearDisplayQueue();
    drawLegacyItemInfo(0, 0, 8, 1);
    EXPECT_FALSE(hasText("A green leaf."));
}

} // namespace
