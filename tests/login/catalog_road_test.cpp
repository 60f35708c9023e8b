// The catalog from end to end, headless, against the demo script's own
// rules: the server's versions at login differ from the empty lists, so the
// client asks for both lists (PRV 3) and gets them; a right click on the
// catalog clerk opens the category list, a marked category's button asks
// for its search results, and a keyword holding "|" goes back with the
// search button so the server reads three fields; the logout writes
// "category.dat", and after a restart the same versions ask for nothing.
#include "client_road.h"
#include "demo_script.h"

#include "base/game_state.h"
#include "base/options.h"
#include "core/init_game.h"
#include "field/field_characters.h"
#include "field/map_renderer.h"
#include "field/own_walk.h"
#include "field/path_planner.h"
#include "gfx/text_width.h"
#include "net/payload_fields.h"
#include "plat_core.h"
#include "ui/logout_command.h"
#include "ui/profile_file.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/catalog_windows.h"
#include "ui_npc/server_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum { CLERK = 1040, CLERK_X = 21, CLERK_Y = 15, START_X = 20, START_Y = 15 };

class CatalogRoad : public ClientRoad {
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
    void rightClickClerk()
    {
        float sx, sy;
        worldToScreen((float)(CLERK_X * 64), (float)(CLERK_Y * 64), &sx, &sy);
        clickScreen((int)sx, (int)sy, "rclick");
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
    void versions()
    {
        CatalogInfo.mailCost = 0;
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(demoRuleActions("after CharLogin 2500")));
        ASSERT_TRUE(runUntil([] { return CatalogInfo.mailCost == 100; }));
    }
};

TEST_F(CatalogRoad, VersionHandshakeSearchAndTheFileAcrossARestart)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    EXPECT_EQ(CatalogInfo.versionAB, 0) << "no category.dat yet";

    // The versions differ from the empty lists: both are asked for.
    ASSERT_NO_FATAL_FAILURE(versions());
    ASSERT_TRUE(runUntil([] { return CatalogInfo.versionAB == 3 && CatalogInfo.versionC == 2; }));
    ASSERT_EQ(receivedNamed("PRV").size(), 1u);
    EXPECT_EQ(receivedNamed("PRV")[0].ints, std::vector<int32_t>{3});
    EXPECT_EQ(CatalogInfo.countAB, 12);
    EXPECT_EQ(CatalogInfo.countC, 6);
    EXPECT_EQ(getCatalogEntryValue(1, 0), 246101);
    EXPECT_EQ(ProfileStore[CurrentCharacterSlot].catalogNumber, 77) << "the own key";

    // The clerk's list: weapons (sale entry 1) are marked.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(demoRuleActions("after CharLogin 2000", "b62(1040)")));
    ASSERT_TRUE(runUntil([] { return getCharacterAction(CLERK) != nullptr; }));
    rightClickClerk();
    ASSERT_TRUE(runUntilReceived("PI"));
    EXPECT_EQ(receivedNamed("PI").back().ints,
              (std::vector<int32_t>{START_X, START_Y, directionBetween(START_X, START_Y, CLERK_X, CLERK_Y)}));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_CATALOG_LIST_WINDOW) != nullptr; }));
    runFrames(ZOOM_GROW_FRAMES + 2);
    EXPECT_EQ(ServerWindowState.type, '&');
    EXPECT_EQ(CatalogListA[1].mark, 1);
    EXPECT_EQ(CatalogListB[1].mark, 1);
    EXPECT_EQ(CatalogListC[1].mark, 1);
    EXPECT_EQ(CatalogListA[3].mark, 0);

    // Its button: the search results of the weapons.
    ASSERT_NO_FATAL_FAILURE(clickWindow(WINDOW_CATALOG_LIST_WINDOW, 50 + 20, 78 + 6));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_CATALOG_SEARCH_WINDOW) != nullptr; }));
    ASSERT_EQ(receivedNamed("WN").size(), 1u);
    EXPECT_EQ(receivedNamed("WN")[0].texts.back(), "0\\z1\\z");
    runFrames(ZOOM_GROW_FRAMES + 2);
    EXPECT_EQ(CatalogSearch.key, 1);
    EXPECT_EQ(CatalogSearch.results[2].used, 1);
    EXPECT_EQ(CatalogSearch.results[3].used, 0);
    // The search window lies over the list's left part: a category name that
    // starts under it ends under it too, else its tail stands beside the
    // search window as a stray character.
    {
        const WindowInstance* list = findOpenWindow(WINDOW_CATALOG_LIST_WINDOW);
        const WindowInstance* search = findOpenWindow(WINDOW_CATALOG_SEARCH_WINDOW);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(search, nullptr);
        const int edge = search->x + search->width;
        int covered = 0;
        for (int i = 0; i < list->controlCount; ++i) {
            const ControlInstance& c = list->controls[i];
            const TextControlData* t = (const TextControlData*)c.data;
            if (!c.active || c.kind != CONTROL_TEXT || t == nullptr || t->text == nullptr || t->text[0] == '\0' ||
                list->x + c.x >= edge)
                continue;
            covered++;
            EXPECT_LE(list->x + c.x + getTextWidth(t->text, t->font), edge) << "the name at " << c.x << ", " << c.y;
        }
        EXPECT_GE(covered, 20) << "the sale list's names and the buy list's first column";
    }

    // A keyword with a bar, then the search button.
    ASSERT_NO_FATAL_FAILURE(clickWindow(WINDOW_CATALOG_SEARCH_WINDOW, 30, 372));
    runFrames(3);
    type("a|b");
    ASSERT_NO_FATAL_FAILURE(clickWindow(WINDOW_CATALOG_SEARCH_WINDOW, 200, 372));
    ASSERT_TRUE(runUntil([this] { return receivedNamed("WN").size() >= 2; }));
    const ReceivedCall search = receivedNamed("WN")[1];
    ASSERT_EQ(search.ints.size(), 6u);
    EXPECT_EQ(search.ints[4], 1) << "the search button";
    // The server unescapes the text, splits it, and unescapes the keyword.
    std::string text = search.texts.back();
    unescapeText(text.data());
    text.resize(strlen(text.c_str()));
    std::vector<std::string> fields;
    for (int n = 1;; ++n) {
        char field[300];
        getStringToken(text.c_str(), '|', n, 299, field);
        unescapeFieldText(field);
        fields.push_back(field);
        if (!isFieldFollowed(text.c_str(), '|', n))
            break;
    }
    ASSERT_EQ(fields.size(), 3u) << text;
    EXPECT_EQ(fields[0], "0");
    EXPECT_EQ(fields[1], "1");
    char keyword[300];
    snprintf(keyword, sizeof keyword, "%s", fields[2].c_str());
    EXPECT_STREQ(unescapeText(keyword), "a|b");
    ASSERT_TRUE(runUntil([] { return CatalogSearch.results[0].used && !CatalogSearch.results[1].used; }))
        << "the server's answer to the search";

    // The logout writes the file; a restart reads it, and the same versions
    // ask for nothing.
    startLogoutCommand();
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_SERVER_SELECT; })) << GameMode << "/" << ScreenStep;
    shutdownGame();
    EXPECT_EQ(platFileSize("bin\\category.dat"), (long)CATALOG_FILE_BYTES);
    clearCatalogLists();
    ASSERT_NO_FATAL_FAILURE(startClientMain("updated windowmode IP:0:127.0.0.1:" + std::to_string(server_.port())));
    EXPECT_EQ(CatalogInfo.versionAB, 3);
    EXPECT_EQ(CatalogInfo.countAB, 12);
    ASSERT_NO_FATAL_FAILURE(logInToCharacterSelect("demo", "pw"));
    pressEnter(0);
    ASSERT_TRUE(runUntil(playing)) << GameMode << "/" << ScreenStep;
    runFrames(5);
    const size_t asked = receivedNamed("PRV").size();
    ASSERT_NO_FATAL_FAILURE(versions());
    // A later call that must arrive after any PRV the client sent.
    const size_t pis = receivedNamed("PI").size();
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(demoRuleActions("after CharLogin 2000", "b62(1040)")));
    ASSERT_TRUE(runUntil([] { return getCharacterAction(CLERK) != nullptr; }));
    rightClickClerk();
    ASSERT_TRUE(runUntil([this, pis] { return receivedNamed("PI").size() > pis; }));
    EXPECT_EQ(receivedNamed("PRV").size(), asked) << "the stored versions match";
    shutdownGame();
}

} // namespace
