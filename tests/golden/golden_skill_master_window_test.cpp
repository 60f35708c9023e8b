// Golden pictures of the skill master window on the sample data: the offer
// page beside the player's skills, the pet skill cards beside the pets, the
// slot page with its question panel, and the appearance window; and the
// demo scholar's pet lesson, whose texts and numbers keep clear of each
// other, of the card's own marks and of the name's band.
#include "client_display_start.h"
#include "cover_allowances.h"
#include "display_order.h"
#include "datagen/dg_sample_set.h"
#include "drawn_boxes.h"
#include "golden_compare.h"
#include "golden_frame.h"
#include "name_band.h"
#include "sample_data.h"
#include "screen_cover.h"
#include "temp_folder.h"

#include "base/action.h"
#include "core/init_game.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui_npc/appearance_window.h"
#include "ui_npc/server_window.h"
#include "ui_npc/skill_master_state.h"
#include "ui_npc/skill_master_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class GoldenSkillMasterWindow : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(writeSampleData(4));
        ASSERT_NO_FATAL_FAILURE(startClientDisplay());
        started = true;
        createFonts(0);
        requestPalette(0, 1);
        for (int i = 0; i < 4; ++i)
            updatePaletteFade();
        setDefaultWindowPositions();
        onMouseMove(630, 470);
        memset(SkillRecord, 0, sizeof SkillRecord);
        memset(SkillOrderKeys, 0, sizeof SkillOrderKeys);
        memset(PetRecord, 0, sizeof PetRecord);
        memset(PetOrderKeys, 0, sizeof PetOrderKeys);
        resetSkillMasterState();
        PlayerRecord.gold = 12345;
    }
    void TearDown() override
    {
        releaseWindows();
        if (started)
            shutdownGame();
        platShutdown();
        TempFolderTest::TearDown();
    }
    void frame()
    {
        clearDisplayQueue();
        clearTextQueue();
        clearTextRuns();
        putSprite(0, 0, 3, 245410, 0, nullptr);
        runNotedWindowFrame();
        RunActions();
        putActions();
        MouseState.events = 0;
    }
    void open(int type, const char* text)
    {
        ServerWindowState.type = type;
        ASSERT_EQ(readSkillMasterText(type, text), 1);
        ASSERT_NE(openWindow(WINDOW_SKILL_MASTER_WINDOW), nullptr);
        frame();
    }
    void page(int type, const char* text)
    {
        ServerWindowState.type = type;
        ASSERT_EQ(readSkillMasterText(type, text), 1);
        setUpSkillMasterPage();
    }
    void skill(int row, const char* name, int level, int slots)
    {
        snprintf(SkillRecord[row].name, sizeof SkillRecord[row].name, "%s", name);
        SkillRecord[row].level = level;
        SkillRecord[row].mark = (uint8_t)slots;
        SkillOrderKeys[row].used = 1;
        SkillOrderKeys[row].row = (int16_t)row;
    }
    void pet(int row, const char* name, int race)
    {
        PetRecord[row].present = 1;
        PetRecord[row].species = (int16_t)race;
        snprintf(PetRecord[row].ownName, sizeof PetRecord[row].ownName, "%s", name);
        PetOrderKeys[row].used = 1;
        PetOrderKeys[row].row = (int16_t)row;
    }
    void click(int x, int y)
    {
        onMouseMove(x, y);
        onLeftButtonDown(x, y);
        onLeftButtonUp(x, y);
        frame();
        onMouseMove(630, 470);
    }
    void show(const char* picture)
    {
        frame();
        frame();
        clearBackBuffer();
        renderAndCompare(picture);
    }
    bool started = false;
};

TEST_F(GoldenSkillMasterWindow, OfferPage)
{
    skill(0, "Mining", 5, 2);
    skill(1, "Fishing", 3, 1);
    skill(2, "Cooking", 1, 1);
    PlayerRecord.valueE = 6;
    open(17, "100002|Old Teacher|Would you learn to forge? It takes two slots.|Forging|Shape metal into "
             "tools and blades at an anvil.|2|1500");
    frame();
    // The whole frame: the long description on its panel, the rows' names
    // each on its row, the name on its band.
    EXPECT_EQ(screenCoverFaults(openWindowHitAreas()), "");
    EXPECT_EQ(nameBandFaults(skillMasterWindow(), WINDOW_DRAW_LAYER, "Old Teacher"), "");
    show("skill_master_offer.png");
}

TEST_F(GoldenSkillMasterWindow, PetSkillCards)
{
    pet(0, "Rex", 6);
    pet(2, "Tweety", 3);
    open(42, "100002|Tamer|Which skill shall your pet learn?|Not enough gold|No pet|Bite|12|800|Bites hard|"
             "Claw|20|20000|Scratches deep|Roar|5|50|Frightens|");
    frame();
    EXPECT_EQ(picturesOverTextsAt(dgMakeSampleSet(4), WINDOW_DRAW_LAYER), "");
    EXPECT_EQ(screenCoverFaults(openWindowHitAreas(), {SkillMasterCardOverTrack}), "");
    EXPECT_EQ(buttonPicturesOverEachOther(openWindowHitAreas()), "");
    show("skill_master_pet_cards.png");
}

TEST_F(GoldenSkillMasterWindow, SlotPageQuestion)
{
    pet(0, "Rex", 6);
    open(24, "100002|Tamer|Pick a skill|No gold|No pet|Bite|12|800|Bites hard|Claw|20|2000|Scratches|");
    SkillMasterState.chosenCard = 1;
    page(25, "100002|Tamer|Which pet|1|Rex|9|4|");
    SkillMasterState.chosenPet = 0;
    page(26, "100002|Tamer|Which slot will it use?|Guard|3|Blocks|||||Run|1|Flees");
    frame();
    WindowInstance* w = skillMasterWindow();
    ControlInstance* row = skillMasterControl(SKM_C_ROW + 1);
    click(w->x + row->x + 20, w->y + row->y + 8);
    ASSERT_EQ(skillMasterControl(SKM_C_QUESTION)->active, 1);
    show("skill_master_question.png");
}

TEST_F(GoldenSkillMasterWindow, AppearanceWindow)
{
    PlayerRecord.faceGraphic = 241555;
    PlayerRecord.graphic = 100002;
    ServerWindowState.type = 36;
    AppearanceState.openedType = 36;
    snprintf(AppearanceState.messageLines[0], sizeof AppearanceState.messageLines[0], "%s", "Pick a new face.");
    ASSERT_NE(openWindow(WINDOW_APPEARANCE_WINDOW), nullptr);
    show("appearance_window.png");
}

// The scholar's lesson by race: the question, the card's name, value and
// cost, the gold and the name each clear of the others, and no picture
// drawn over any of them; the name's band holding the name's drawn rows and
// nothing else; the cost on the card, the value a five-character field from
// its point, right of the name bar, both inside the card's whole frame;
// the name on a part of the card that shows nothing of its own (the bar
// under it).
TEST_F(GoldenSkillMasterWindow, PetLessonCardKeepsItsTextsApart)
{
    pet(0, BIG5("小狼"), 6);
    PlayerRecord.gold = 1000;
    open(42, BIG5("100027|學者|要教你的寵物哪個技能？|你的錢不夠。|你沒有寵物。|嚎叫|15|60|嚇退敵人。|"));
    frame();
    frame();
    const int layer = WINDOW_DRAW_LAYER;
    DgSampleSet set = dgMakeSampleSet(4);
    EXPECT_EQ(overlappingTextsAt(layer), "");
    EXPECT_EQ(picturesOverTextsAt(set, layer), "");
    WindowInstance* w = skillMasterWindow();
    EXPECT_EQ(nameBandFaults(w, layer, BIG5("學者")), "");
    std::vector<DrawnBox> words = queuedTextWords(layer), digits = queuedDigitBoxes(layer);
    const DgGraphic* cardPicture = dgShownGraphic(set, 244386);
    ASSERT_NE(cardPicture, nullptr);
    const DgImage* picture = &cardPicture->image;
    // The card's frame is whole: every pixel of its outer ring is drawn.
    int gaps = 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x)
            if (x == 0 || y == 0 || x == picture->width - 1 || y == picture->height - 1)
                gaps += picture->pixels[(size_t)y * picture->width + x] == 0;
    EXPECT_EQ(gaps, 0) << "pixels of the card's frame left open";
    // The first card: its cost on it, its value right of its name bar,
    // inside the card's frame (two pixels wide).
    ControlInstance* card = skillMasterControl(SKM_C_CARD);
    ControlInstance* bar = skillMasterControl(SKM_C_CARD_BAR);
    int cx = w->x + card->x, cy = w->y + card->y;
    int costDigits = 0, valueDigits = 0;
    for (const DrawnBox& d : digits) {
        if (d.y0 < cy || d.y1 > cy + 55 || d.x1 <= cx || d.x0 >= w->x + 290)
            continue;
        EXPECT_LE(d.x1, cx + picture->width - 2) << d.what << " from " << d.x0 << " runs across the card's frame";
        if (d.y0 < w->y + bar->y + bar->height) {
            valueDigits++;
            EXPECT_GE(d.x0, w->x + bar->x + bar->width) << d.what << " from " << d.x0 << " under the name bar";
        } else {
            costDigits++;
            EXPECT_LE(d.x1, cx + 241) << d.what << " from " << d.x0 << " runs off the card";
        }
    }
    EXPECT_EQ(valueDigits, 2) << "the value's digits";
    EXPECT_EQ(costDigits, 2) << "the cost's digits";
    int named = 0;
    for (const DrawnBox& word : words) {
        if (word.what != std::string("\"") + BIG5("嚎叫") + "\"")
            continue;
        named++;
        ASSERT_TRUE(word.x0 >= cx && word.x1 <= cx + picture->width && word.y0 >= cy &&
                    word.y1 <= cy + picture->height)
            << "the name lies on its card";
        for (int y = word.y0; y < word.y1; ++y)
            for (int x = word.x0; x < word.x1; ++x)
                ASSERT_EQ(picture->pixels[(size_t)(y - cy) * picture->width + (x - cx)], 0)
                    << "the card draws over its name at (" << x << ", " << y << ")";
    }
    EXPECT_EQ(named, 1);
    clearBackBuffer();
    renderAndCompare("skill_master_pet_lesson.png");
}

} // namespace
