// The screen-wide presentations: the combo banner's letters from either
// side and the count that pops out, the countdown's glyphs, the message
// box's size, lines and life, the sparkle rain and the screen fade.
#include "base/action.h"
#include "battle/effect_marks.h"
#include "battle/effect_screen.h"
#include "core/client_hooks.h"
#include "effect_fixture.h"
#include "ui/frame_box.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class Screen : public EffectWorld {};

// Filters effects() without reordering, so the tests can address a letter or glyph by its index in
// the list.
std::vector<Action*> onLayer(int layer)
{
    std::vector<Action*> r;
    for (Action* a : EffectWorld::effects())
        if (a->drawPriority == layer)
            r.push_back(a);
    return r;
}

TEST_F(Screen, ComboBannerOfThreeFromTheRight)
{
    showComboBanner(3, 2);
    std::vector<Action*> letters = onLayer(205);
    ASSERT_EQ(letters.size(), 9u);
    std::vector<int> graphics;
    for (Action* a : letters)
        graphics.push_back(a->graphic);
    // The count comes first, with glyph 23138 + count: 3 gives 23141. The letters of the word
    // follow it.
    EXPECT_EQ(graphics, (std::vector<int>{23141, 23158, 23159, 23160, 23161, 23162, 23163, 23164, 23162}));
    Action* count = letters[0];
    Action* second = letters[1];
    EXPECT_EQ(count->flags, ACT_FLAG_HIDDEN);
    EXPECT_EQ(second->flags, 0);
    EXPECT_EQ(count->x, 672);
    EXPECT_EQ(second->x, 672 + 34);
    // Zero means not seen yet, and topY starts far below the screen so that the first visible y
    // replaces it.
    int stoppedAt = 0, shownAt = 0, startY = 0, topY = 100000;
    int startX = count->x;
    for (int f = 1; f <= 200; ++f) {
        run();
        if (!stoppedAt && count->gen1 == 2)
            stoppedAt = f;
        if (!shownAt && !(count->flags & ACT_FLAG_HIDDEN)) {
            shownAt = f;
            startY = count->y;
        }
        if (shownAt)
            topY = std::min(topY, count->y);
        if (shownAt && f == shownAt + 20) {
            EXPECT_EQ(count->y, startY);
        }
    }
    // The count stops on pass 61 + 26 = 87 and appears on pass 87 + 51 = 138. It then rises 55
    // pixels and is back at its starting height 20 passes later, on pass 158.
    EXPECT_EQ(stoppedAt - 61, 26);
    EXPECT_NEAR(startX - count->x, 240, 2);
    EXPECT_EQ(shownAt - stoppedAt, 51);
    EXPECT_EQ(startY - topY, 55);
    // Letter k goes 209 + 4k frames after the call.
    run(12);
    // second is letter 1, due on pass 209 + 4 = 213; 200 + 12 = 212 have run.
    EXPECT_FALSE(second->dead);
    run();
    EXPECT_TRUE(second->dead);
}

TEST_F(Screen, ComboBannerOfTwelveFromTheLeftShowsTen)
{
    showComboBanner(12, 15);
    std::vector<Action*> letters = onLayer(205);
    ASSERT_EQ(letters.size(), 10u);
    // The count's glyph stops at ten: 23138 + 10 = 23148, although 12 was asked for.
    EXPECT_EQ(letters[0]->graphic, 23148);
    EXPECT_EQ(letters[1]->graphic, 23162);
    EXPECT_EQ(letters[9]->graphic, 23165);
    EXPECT_EQ(letters[9]->flags, ACT_FLAG_HIDDEN);
    EXPECT_EQ(letters[9]->x, -203 + 88);
    EXPECT_EQ(letters[9]->y, 96 - 32);
    EXPECT_EQ(letters[1]->gen2, 4);
    // A count the server sends negative shows the glyph of 0.
    showComboBanner(-3, 1);
    // The first banner's ten letters are still in the list, so index 10 is the second banner's
    // count.
    EXPECT_EQ(onLayer(205)[10]->graphic, 23138);
}

TEST_F(Screen, CountdownGlyphs)
{
    // Minutes and two-digit seconds around the colon 243802, with the sign 243801 in front: -75
    // reads -1:15 and 5 reads 0:05. Minutes are not split into hours, so 3600 reads 60:00.
    const struct {
        int seconds;
        std::vector<int> glyphs;
    } cases[] = {
        {-75, {243801, 243701, 243802, 243701, 243705}},
        {5, {243700, 243802, 243700, 243705}},
        {3600, {243706, 243700, 243802, 243700, 243700}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EndActionList();
        InitActionList();
        showCountdown(320, 200, c.seconds);
        std::vector<Action*> d = onLayer(DIGIT_LAYER);
        ASSERT_EQ(d.size(), c.glyphs.size());
        for (size_t i = 0; i < d.size(); ++i) {
            EXPECT_EQ(d[i]->graphic, c.glyphs[i]);
            // Sign and colon take a full place like a digit: 11 pixels, and 2 more in gen2.
            EXPECT_EQ(d[i]->x - d[0]->x, 11 * (int)i);
            EXPECT_EQ(d[i]->gen2, 2 * (int)i);
        }
    }
}

TEST_F(Screen, MessageBoxFitsItsLinesAndLeaves)
{
    // The message box gets its frame through BattleFrameBoxHooks, so the hooks must be in place
    // before the first box is made.
    installClientHooks();
    // Several lines need 80 + 18 + 19 a line, so two give 136; a single line stays at 98.
    const struct {
        std::string text;
        int lines;
        int height;
    } cases[] = {
        {"ab\nlonger line", 2, 136},
        {"one", 1, 98},
        {std::string(16, '\n'), 16, 80 + 18 + 16 * 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        EndActionList();
        InitActionList();
        Action* m = showBattleMessageBox(0, c.text.c_str(), 0, 5);
        ASSERT_NE(m, nullptr);
        Action* box = nullptr;
        for (Action* a : effects())
            if (a->callback == drawFrameBoxObject)
                box = a;
        ASSERT_NE(box, nullptr);
        const FrameBoxObject* f = (const FrameBoxObject*)box->yobi;
        EXPECT_EQ(f->height, c.height);
        // The longest line sets the width at 9 pixels a character: "one" gives 27 and "longer
        // line" 99. Newlines alone add nothing.
        int textWidth = c.lines == 16 ? 0 : c.lines == 1 ? 27 : 99;
        EXPECT_EQ(f->width, 80 + textWidth);
        EXPECT_EQ(f->x, (640 - f->width) / 2);
        EXPECT_EQ(f->y, (480 - c.height) / 2);
        // The box may be freed while the loop runs, so it is looked up by handle afterwards. m
        // stays readable because the loop stops on the pass that marks it dead.
        ActionHandle boxHandle = actionHandleOf(box);
        int frames = 0;
        while (!m->dead && frames < 100) {
            run();
            ++frames;
        }
        EXPECT_TRUE(m->dead);
        Action* left = actionFromHandle(boxHandle);
        EXPECT_TRUE(left == nullptr || left->dead);
        // Ten frames to grow, then the frames given plus one.
        EXPECT_GE(frames, 5 + 1 + FRAME_BOX_GROW_FRAMES);
        EXPECT_LE(frames, 5 + 1 + FRAME_BOX_GROW_FRAMES + 2);
    }
    // Without a frame box nothing stays.
    BattleFrameBoxHooks.create = nullptr;
    EXPECT_EQ(showBattleMessageBox(0, "x", 0, 5), nullptr);
    run(2);
    EXPECT_TRUE(effects().empty());
}

TEST_F(Screen, SparkleRainOf240FramesMakes31Sparkles)
{
    Action* rain = startSparkleRain(240);
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->flags, ACT_FLAG_HIDDEN);
    // A sparkle is met on many passes, and the set counts it once. Handles are kept because a
    // freed Action's address could serve a later sparkle.
    std::set<ActionHandle> seen;
    int frames = 0;
    while (!rain->dead && frames < 400) {
        run();
        ++frames;
        for (Action* a : effects())
            if (a->animId == 110468) {
                seen.insert(actionHandleOf(a));
                EXPECT_GE(a->x, 0);
                EXPECT_LT(a->x, 640);
                // Only the bottom edge is checked for y, so a sparkle may be above the screen.
                EXPECT_LT(a->y, 480);
                EXPECT_EQ(a->flags & 0x18000, 0x8000);
            }
    }
    EXPECT_EQ(frames, 241);
    EXPECT_EQ(seen.size(), 31u);
}

TEST_F(Screen, ScreenFadeStates)
{
    Action* fade = spawnScreenFade(28881, 50);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->drawPriority, 3);
    EXPECT_NE(fade->graphic, -1);
    EXPECT_EQ(fade->colourMask, 8);
    std::vector<int> alphas;
    for (int f = 0; f < 7; ++f) {
        run();
        alphas.push_back(fade->colourOverride[3]);
    }
    // Alpha grows by the given 50 a pass and is held at 255, where 300 would not fit; reaching it
    // moves the state to SCREEN_FADE_FULL.
    EXPECT_EQ(alphas, (std::vector<int>{50, 100, 150, 200, 250, 255, 255}));
    EXPECT_EQ(fade->act, SCREEN_FADE_FULL);
    // The fade stays full until its act is changed from outside. Five passes bring 255 down to 5,
    // and the sixth, which would go below 0, ends it and drops the override.
    fade->act = SCREEN_FADE_OUT;
    run(5);
    EXPECT_EQ(fade->colourOverride[3], 5);
    EXPECT_FALSE(fade->dead);
    run();
    EXPECT_TRUE(fade->dead);
    EXPECT_EQ(fade->colourMask, 0);

    // Graphic -1 makes a fade without a picture that still runs as an Action; SCREEN_FADE_END ends
    // it on the next pass without fading out.
    Action* none = spawnScreenFade(-1, 2);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->graphic, -1);
    run(3);
    none->act = SCREEN_FADE_END;
    run();
    EXPECT_TRUE(none->dead);
    // With no allocation left both creators return null, so a caller must check before using the
    // result.
    ActionAllocationsLeft = 0;
    EXPECT_EQ(spawnScreenFade(28881, 2), nullptr);
    EXPECT_EQ(startSparkleRain(10), nullptr);
    ActionAllocationsLeft = -1;
}

} // namespace
