// The pet detail panel: element bars by value, technique rows of own and
// stored pets, nothing for absent pets, and the shared picture stepped once
// per drawn panel.
#include "login_fixture.h"

#include "base/action.h"
#include "gfx/animation.h"
#include "gfx/graphic_data.h"
#include "model/game_model.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/pet_detail_panel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

class PetDetailPanelTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        loadEdition(4);
        memset(PetRecord, 0, sizeof PetRecord);
        memset(StoredPets, 0, sizeof StoredPets);
    }
    static void storedPet(int row, int firstElement)
    {
        StoredPetRecord& p = StoredPets[row];
        p.used = 1;
        p.graphic = 100500;
        snprintf(p.speciesName, sizeof p.speciesName, "Wolf");
        p.elements[0] = firstElement;
        snprintf(p.techniques[0], sizeof p.techniques[0], "Bite");
        snprintf(p.techniques[3], sizeof p.techniques[3], "Howl");
    }
};

TEST_F(PetDetailPanelTest, ElementBarsByValue)
{
    struct Case {
        int value;
        int left, middle, right, single;
    };
    const Case cases[] = {
        {9, 0, 0, 0, 0}, {10, 0, 0, 0, 1}, {19, 0, 0, 0, 1}, {20, 1, 0, 1, 0}, {50, 1, 3, 1, 0}, {100, 1, 8, 1, 0},
        // Past 100 the bar stays at ten pieces (an uncapped INT_MAX would
        // queue pieces for ever).
        {150, 1, 8, 1, 0}, {INT_MAX, 1, 8, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        storedPet(0, c.value);
        frame([] { drawStoredPetDetail(0, 0, 0); });
        EXPECT_EQ(countOf(243151), c.left);
        EXPECT_EQ(countOf(243152), c.middle);
        EXPECT_EQ(countOf(243153), c.right);
        EXPECT_EQ(countOf(243154), c.single);
        // The right end lies 6 pixels after the last piece.
        if (c.right) {
            auto l = entriesOf(243151), r = entriesOf(243153);
            ASSERT_EQ(l.size(), 1u);
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0]->x - l[0]->x, 6 * (c.middle + 1));
        }
        EXPECT_EQ(countOf(PET_PANEL_FRAME), 1);
        EXPECT_EQ(countOf(PET_PANEL_ROW_PICTURE), PET_PANEL_TECHNIQUES);
        EXPECT_TRUE(hasText("Wolf"));
        EXPECT_TRUE(hasText("Bite"));
        EXPECT_TRUE(hasText("Howl"));
    }
}

TEST_F(PetDetailPanelTest, AbsentPetsDrawNothing)
{
    struct Case {
        const char* name;
        void (*draw)(void);
    };
    const Case cases[] = {
        {"empty stored row", [] { drawStoredPetDetail(0, 0, 1); }},
        {"stored row past the five", [] { drawStoredPetDetail(0, 0, 5); }},
        {"negative stored row", [] { drawStoredPetDetail(0, 0, -1); }},
        {"absent own pet", [] { drawOwnPetDetail(0, 0, 2); }},
        {"own pet past the five", [] { drawOwnPetDetail(0, 0, 5); }},
    };
    storedPet(0, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame(c.draw);
        EXPECT_EQ(countOf(PET_PANEL_FRAME), 0);
        EXPECT_TRUE(queuedTexts().empty());
    }
}

// An own pet's rows follow its technique order; an entry naming no row, or
// a row outside the ten, is an empty row.
TEST_F(PetDetailPanelTest, OwnPetTechniquesFollowTheirOrder)
{
    PetRecordData& p = PetRecord[1];
    p.present = 1;
    snprintf(p.speciesName, sizeof p.speciesName, "Boar");
    p.techniques[4].used = 1;
    snprintf(p.techniques[4].name, sizeof p.techniques[4].name, "Charge");
    p.techniques[7].used = 1;
    snprintf(p.techniques[7].name, sizeof p.techniques[7].name, "Stomp");
    p.techniqueOrder[0] = {1, 7, 0};
    p.techniqueOrder[1] = {1, 4, 0};
    p.techniqueOrder[2] = {1, 12, 0};   // outside the ten
    p.techniqueOrder[3] = {1, -1, 0};
    frame([] { drawOwnPetDetail(0, 0, 1); });
    std::vector<QueuedText> texts = queuedTexts();
    int stompY = -1, chargeY = -1;
    for (const QueuedText& t : texts) {
        if (t.text == "Stomp")
            stompY = t.y;
        if (t.text == "Charge")
            chargeY = t.y;
    }
    ASSERT_GE(stompY, 0);
    ASSERT_GE(chargeY, 0);
    EXPECT_EQ(chargeY - stompY, 16);
    EXPECT_TRUE(hasText("Boar"));
    EXPECT_EQ(countOf(PET_PANEL_ROW_PICTURE), PET_PANEL_TECHNIQUES);
}

// The shared picture advances once per drawn panel: two panels in a frame
// step it twice, and the same Action serves every frame.
TEST_F(PetDetailPanelTest, TwoPanelsInAFrameStepThePictureTwice)
{
    ASSERT_EQ(InitSprBinFileOpen(BinFilePaths[BIN_ANIME], BinFilePaths[BIN_ANIME_INFO]), ANIME_INIT_OK);
    storedPet(0, 0);
    storedPet(1, 0);
    StoredPets[0].graphic = StoredPets[1].graphic = 100002;   // a sample figure animation
    frame([] { drawStoredPetDetail(0, 0, 0); });
    Action* act = petPanelAction();
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->animId, 100002);
    EXPECT_EQ(act->dir, 5);
    struct Case {
        int panels;
    };
    const Case cases[] = {{1}, {2}, {1}, {2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panels);
        // Each step counts down the shown picture's time (over 20 steps in
        // the sample figure).
        int before = act->frameTimer;
        ASSERT_GT(before, 2);
        frame([&] {
            for (int k = 0; k < c.panels; ++k)
                drawStoredPetDetail(300 * k, 0, k);
        });
        EXPECT_EQ(petPanelAction(), act);
        EXPECT_EQ(before - act->frameTimer, c.panels);
        EXPECT_EQ(countOf(PET_PANEL_FRAME), c.panels);
    }
}

} // namespace
