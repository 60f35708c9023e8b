// Golden pictures of the family windows on the sample data: the family pet
// window with its name, a text longer than its nine lines and a chosen feed
// item, the same before a feed item is chosen (the slot's empty cell and the
// feed button's place show), and the family settings window of the family's leader with a
// changed title and a switched right.
#include "golden_compare.h"
#include "golden_frame.h"
#include "golden_window_fixture.h"

#include "model/game_model.h"
#include "ui/window_requests.h"
#include "ui_npc/family_pet_window.h"
#include "ui_npc/family_settings_window.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

class GoldenFamilyWindows : public GoldenWindowTest {
protected:
    void SetUp() override
    {
        GoldenWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        setDefaultWindowPositions();
        onMouseMove(630, 470);
        GuildInfo.familyId = 31;
        GuildInfo.ownTitleIndex = 0;
        snprintf(GuildInfo.familyName, sizeof GuildInfo.familyName, "Star Clan");
        snprintf(GuildInfo.hallName, sizeof GuildInfo.hallName, "Star Hall");
        snprintf(GuildInfo.texts[0], sizeof GuildInfo.texts[0], "Together");
        for (int t = 0; t < MAX_GUILD_TITLES; ++t) {
            GuildTitle[t].permissions = t % 4 == 1 ? 5 : 0;
            GuildTitle[t].name[0] = '\0';
            if (t < 6)
                snprintf(GuildTitle[t].name, sizeof GuildTitle[t].name, "Title %d", t);
        }
        GuildTitle[0].permissions = 159;
    }
    void TearDown() override
    {
        memset(ItemBusyCount, 0, sizeof ItemBusyCount);
        resetServerWindowType();
        GoldenWindowTest::TearDown();
    }
    void show(const char* picture)
    {
        frame();
        frame();
        clearBackBuffer();
        renderAndCompare(picture);
    }
};

TEST_F(GoldenFamilyWindows, FamilyPetWindowWithAFeedItem)
{
    memset(&ItemRecord[8], 0, sizeof ItemRecord[8]);
    ItemRecord[8].used = 1;
    ItemRecord[8].graphic = 27001;
    ASSERT_EQ(openServerWindow(SERVER_TYPE_FAMILY_PET, 0, 301, 1012,
                               "Star|Our family's pet, one year old.\\nShe likes herbs and company.\\n\\n"
                               "Feed: drag an item to the slot, then press feed.\\nRename: click her name.\\n"
                               "She sleeps by the fire.\\nHer bowl is by the door.\\nBe kind to her."),
              1);
    for (int i = 0; i < 20 && findOpenWindow(WINDOW_FAMILY_PET_WINDOW) == nullptr; ++i)
        frame();
    ASSERT_NE(findOpenWindow(WINDOW_FAMILY_PET_WINDOW), nullptr);
    FamilyPetState.feedSlot = 8;
    raiseItemBusyCount(8);
    ASSERT_GT(FamilyPetState.lineCount, FAMILY_PET_SHOWN_LINES);
    show("family_pet_window.png");
}

TEST_F(GoldenFamilyWindows, FamilyPetWindowBeforeAFeedShowsTheSlotAndTheButtonsPlace)
{
    ASSERT_EQ(openServerWindow(SERVER_TYPE_FAMILY_PET, 0, 301, 1012, "Star|Drag an item to the slot, then press feed."),
              1);
    for (int i = 0; i < 20 && findOpenWindow(WINDOW_FAMILY_PET_WINDOW) == nullptr; ++i)
        frame();
    ASSERT_NE(findOpenWindow(WINDOW_FAMILY_PET_WINDOW), nullptr);
    ASSERT_EQ(FamilyPetState.feedSlot, -1);
    show("family_pet_window_empty_slot.png");
}

TEST_F(GoldenFamilyWindows, FamilySettingsWindowOfTheLeader)
{
    ASSERT_NE(openWindow(WINDOW_FAMILY_SETTINGS_WINDOW), nullptr);
    snprintf(FamilySettingsState.workTitles[2].name, sizeof FamilySettingsState.workTitles[2].name, "Guard");
    FamilySettingsState.workTitles[3].bits ^= 8;
    show("family_settings_window.png");
}

} // namespace
