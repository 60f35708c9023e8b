// Golden pictures of the player data sheet, the mini mail over it (a cost
// of 1205 in digit pictures, a two-line text) and another player's profile
// view, on the sample data: one known category picture, two unknown ones
// (246000) and a free text wrapped into four lines.
#include "golden_frame.h"
#include "golden_window_fixture.h"
#include "player_sheet_scene.h"

#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "ui/window_manager.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/mini_mail_window.h"
#include "ui_npc/player_profile_window.h"
#include "ui_npc/player_sheet_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Compares the player sheet, the mini mail and the profile window with stored pictures. Each test
// fills the global records a window reads, opens it, runs frames until it is drawn and then
// compares. The mini mail test builds on openSheet(), because the mail is shown over the sheet.
class GoldenPlayerSheet : public GoldenWindowTest {
protected:
    void SetUp() override
    {
        GoldenWindowTest::SetUp();
        setUpPlayerSheetScene();
        // Parks the pointer in the bottom right corner so that no control is drawn as hovered.
        onMouseMove(630, 470);
    }
    void openSheet()
    {
        ASSERT_EQ(openMirasPlayerSheet("Robes sewn to measure, silk and wool, sold at the north gate every evening."), 1);
        // The window is not there at once; these frames let it finish opening before it is looked
        // up.
        for (int i = 0; i < 13; ++i)
            frame();
        ASSERT_NE(findOpenWindow(WINDOW_PLAYER_SHEET_WINDOW), nullptr);
    }
};

TEST_F(GoldenPlayerSheet, SheetWithOneKnownCategory)
{
    ASSERT_NO_FATAL_FAILURE(openSheet());
    clearBackBuffer();
    renderAndCompare("npc_player_sheet.png");
}

TEST_F(GoldenPlayerSheet, MiniMailShowsTheCostInDigits)
{
    ASSERT_NO_FATAL_FAILURE(openSheet());
    // The cost and the addressee are set before the window opens, so its first frame already finds
    // them.
    CatalogInfo.mailCost = 1205;
    MiniMailTarget.key = 7001;
    strcpy(MiniMailTarget.name, "Mira");
    ASSERT_NE(openWindow(WINDOW_MINI_MAIL_WINDOW), nullptr);
    frame();
    strcpy(MiniMailBox.text, "Is the silk\rstill for sale?");
    // Writing the text straight into the box bypasses typing, so length and caret must be set to
    // match. Here both become 27: 11 letters and blanks, the \r that breaks the line, and 15 more.
    MiniMailBox.length = MiniMailBox.caret = (int)strlen(MiniMailBox.text);
    frame();
    frame();
    clearBackBuffer();
    renderAndCompare("npc_mini_mail.png");
}

TEST_F(GoldenPlayerSheet, ProfileViewOfAnotherPlayer)
{
    // Clears values left by earlier use; fields not set below stay zero or empty.
    memset(&ProfileView, 0, sizeof ProfileView);
    strcpy(ProfileView.name, "Mira");
    ProfileView.number = 33;
    strcpy(ProfileView.text59, "Tailor");
    strcpy(ProfileView.text39, "North Gate");
    strcpy(ProfileView.text79, "Hall");
    ProfileView.look = 241405;
    strcpy(ProfileView.saleText, "Silk cloth");
    strcpy(ProfileView.buyText, "Wool");
    strcpy(ProfileView.describeText, "Friendly");
    strcpy(ProfileView.freeText, "Robes sewn to measure, silk and wool, sold at the north gate every evening.");
    ProfileView.salePicture = 246012;
    ProfileView.buyPicture = CATALOG_PICTURE_NONE;
    ProfileView.describePicture = CATALOG_PICTURE_NONE;
    openPlayerProfileWindow();
    frame();
    frame();
    ASSERT_NE(findOpenWindow(WINDOW_PLAYER_PROFILE_WINDOW), nullptr);
    clearBackBuffer();
    renderAndCompare("npc_player_profile.png");
}

} // namespace
