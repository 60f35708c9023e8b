// The data sheet, the mini mail and the profile view from end to end,
// headless, against the demo script's own rules: the clerk's category list,
// a weapons search, a click on the first result asks for that player's
// sheet (WN bits 4) and the server's PRW "(" opens it; its envelope opens
// the mini mail (the demo's mini mail costs 100 of the hero's gold), a typed
// text goes back as the sheet's reply (bits 8) with four fields; and a
// profile request (PRD, as the address book sends it) is answered with a
// card that opens the profile view.
#include "client_road.h"
#include "demo_script.h"

#include "field/field_characters.h"
#include "field/map_renderer.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/mini_mail_window.h"
#include "ui_npc/player_profile_window.h"
#include "ui_npc/player_sheet_window.h"
#include "ui_npc/server_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum { CLERK = 1040, CLERK_X = 21, CLERK_Y = 15 };

class PlayerSheetRoad : public ClientRoad {
protected:
    void clickScreen(int x, int y, const char* how = "click")
    {
        script("at 20 move " + std::to_string(x) + " " + std::to_string(y) + "\nat 60 " + how + " " +
               std::to_string(x) + " " + std::to_string(y) + "\n");
    }
    void clickWindow(int id, int x, int y)
    {
        WindowInstance* w = findOpenWindow(id);
        ASSERT_NE(w, nullptr);
        clickScreen(w->x + x, w->y + y);
    }
    void type(const std::string& keys)
    {
        std::string input;
        int at = 20;
        for (char c : keys) {
            input += "at " + std::to_string(at) + " char " + std::to_string((int)c) + "\n";
            at += 20;
        }
        script(input);
        runFrames(3 * (int)keys.size() + 10);
    }
    // Field n of a reply as the server reads it.
    static std::string field(const std::string& text, int n)
    {
        std::vector<char> whole(text.begin(), text.end());
        whole.push_back('\0');
        unescapeText(whole.data());
        std::vector<char> out(whole.size() + 1);
        getStringToken(whole.data(), '|', n, (int)whole.size(), out.data());
        return unescapeFieldText(out.data());
    }
};

TEST_F(PlayerSheetRoad, SearchResultSheetMiniMailAndProfile)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(demoRuleActions("after CharLogin 2500")));
    ASSERT_TRUE(runUntil([] { return CatalogInfo.mailCost == 100 && CatalogInfo.countAB == 12; }));
    PlayerRecord.gold = 100;

    // The clerk's list, the weapons' search results.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(demoRuleActions("after CharLogin 2000", "b62(1040)")));
    ASSERT_TRUE(runUntil([] { return getCharacterAction(CLERK) != nullptr; }));
    float sx, sy;
    worldToScreen((float)(CLERK_X * 64), (float)(CLERK_Y * 64), &sx, &sy);
    clickScreen((int)sx, (int)sy, "rclick");
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_CATALOG_LIST_WINDOW) != nullptr; }));
    runFrames(ZOOM_GROW_FRAMES + 2);
    ASSERT_NO_FATAL_FAILURE(clickWindow(WINDOW_CATALOG_LIST_WINDOW, 50 + 20, 78 + 6));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_CATALOG_SEARCH_WINDOW) != nullptr; }));
    runFrames(ZOOM_GROW_FRAMES + 2);

    // The first result's row: the server answers with the sheet.
    ASSERT_NO_FATAL_FAILURE(clickWindow(WINDOW_CATALOG_SEARCH_WINDOW, 40, 45 + 8));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_PLAYER_SHEET_WINDOW) != nullptr; }));
    runFrames(ZOOM_GROW_FRAMES + 2);
    EXPECT_EQ(receivedNamed("WN").back().ints[4], 4) << "the row reply";
    EXPECT_EQ(ServerWindowState.type, '(');
    EXPECT_EQ(PlayerSheet.key, 11);
    EXPECT_EQ(PlayerSheet.salePicture, 246101) << "weapons, from the downloaded list";
    EXPECT_EQ(PlayerSheet.buyPicture, 246102);
    EXPECT_EQ(PlayerSheet.describePicture, 246201);

    // The envelope: gold equal to the cost opens the mini mail.
    ASSERT_NO_FATAL_FAILURE(clickWindow(WINDOW_PLAYER_SHEET_WINDOW, 257 + 20, 32 + 15));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MINI_MAIL_WINDOW) != nullptr; }));
    runFrames(2);
    ASSERT_NO_FATAL_FAILURE(clickWindow(WINDOW_MINI_MAIL_WINDOW, 40, 80));
    runFrames(3);
    type("hi|you");
    EXPECT_STREQ(MiniMailBox.text, "hi|you");
    const size_t replies = receivedNamed("WN").size();
    ASSERT_NO_FATAL_FAILURE(clickWindow(WINDOW_MINI_MAIL_WINDOW, 154 + 20, 28 + 15));
    ASSERT_TRUE(runUntil([this, replies] { return receivedNamed("WN").size() > replies; }));
    const ReceivedCall mail = receivedNamed("WN").back();
    ASSERT_EQ(mail.ints.size(), 6u);
    EXPECT_EQ(mail.ints[2], 403);
    EXPECT_EQ(mail.ints[3], CLERK);
    EXPECT_EQ(mail.ints[4], 8);
    const std::string text = mail.texts.back();
    EXPECT_EQ(field(text, 1), "11");
    EXPECT_EQ(field(text, 3), "hi|you");
    EXPECT_EQ(field(text, 4), "0");
    ASSERT_TRUE(runUntil([] {
        return findOpenWindow(WINDOW_MINI_MAIL_WINDOW) == nullptr &&
               findOpenWindow(WINDOW_PLAYER_SHEET_WINDOW) == nullptr;
    }));

    // A profile request: the card opens the profile view.
    sendPRD(Connection.socket, 0, 11);
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_PLAYER_PROFILE_WINDOW) != nullptr; }));
    EXPECT_EQ(receivedNamed("PRD").back().ints, (std::vector<int32_t>{0, 11}));
    EXPECT_EQ(ProfileView.number, 25);
    EXPECT_EQ(ProfileView.salePicture, 246101);
    EXPECT_EQ(ProfileView.describePicture, 246201);
    EXPECT_NE(ProfileView.freeText[0], '\0');
    shutdownGame();
}

} // namespace
