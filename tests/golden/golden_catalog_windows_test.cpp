// Golden pictures of the catalog windows on the sample data: the category
// list with marked and unmarked categories of all three lists, and the
// search results of one category with a typed keyword.
#include "golden_compare.h"
#include "golden_frame.h"
#include "golden_window_fixture.h"

#include "ui_npc/catalog_lists.h"
#include "ui_npc/catalog_windows.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Fills the three category lists by hand, so the server texts in the tests only need to carry
// marks or search rows.
class GoldenCatalogWindows : public GoldenWindowTest {
protected:
    void SetUp() override
    {
        GoldenWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        setDefaultWindowPositions();
        onMouseMove(630, 470);
        // Cleared first, so that entries past the twelve and the six filled below stay unused.
        clearCatalogLists();
        const char* const sale[] = {"Other", "Weapons", "Armour", "Rings", "Potions", "Food", "Cloth", "Pets",
                                    "Saddles", "Books", "Tools", "Relics"};
        const char* const about[] = {"Other", "Trader", "Smith", "Adventurer", "Collector", "Beginner"};
        // Lists A and B get the same twelve categories, with the key equal to the index: entry 3
        // is "Rings" with value 246103. List C follows the same pattern from 246200.
        for (int i = 0; i < 12; ++i)
            for (CatalogEntry* list : {CatalogListA, CatalogListB}) {
                list[i].used = 1;
                list[i].key = i;
                list[i].value = 246100 + i;
                snprintf(list[i].name, sizeof list[i].name, "%s", sale[i]);
            }
        for (int i = 0; i < 6; ++i) {
            CatalogListC[i].used = 1;
            CatalogListC[i].key = i;
            CatalogListC[i].value = 246200 + i;
            snprintf(CatalogListC[i].name, sizeof CatalogListC[i].name, "%s", about[i]);
        }
        // These counts must match the loops above, as they tell how many entries are filled.
        CatalogInfo.countAB = 12;
        CatalogInfo.countC = 6;
    }
    void TearDown() override
    {
        // The server window type is global and would otherwise carry over into the next test.
        resetServerWindowType();
        GoldenWindowTest::TearDown();
    }
    // The window may appear some frames after the server text is accepted, so this runs up to 20
    // frames and stops as soon as it is found. Its ASSERTs leave only this helper, which is why
    // the tests wrap the call.
    void openUntil(int typeChar, const char* text, int id)
    {
        ASSERT_EQ(openCatalogServerWindow(typeChar, 0, 401, 1040, text), 1);
        for (int i = 0; i < 20 && findOpenWindow(id) == nullptr; ++i)
            frame();
        ASSERT_NE(findOpenWindow(id), nullptr);
    }
    void show(const char* picture)
    {
        frame();
        frame();
        clearBackBuffer();
        renderAndCompare(picture);
    }
};

TEST_F(GoldenCatalogWindows, ListWithMarkedCategories)
{
    // The text has 18 fields, as many as the twelve categories of lists A and B plus the six of
    // list C, with zero and nonzero marks mixed.
    ASSERT_NO_FATAL_FAILURE(openUntil('&', "0|3|1|0|2|0|0|0|0|1|0|0|0|1|0|0|1|0", WINDOW_CATALOG_LIST_WINDOW));
    // The mouse over the weapons' sale button.
    WindowInstance* w = findOpenWindow(WINDOW_CATALOG_LIST_WINDOW);
    // Taken from the window's own position, so the pointer stays on the button if the default
    // position changes.
    onMouseMove(w->x + 50 + 20, w->y + 78 + 6);
    show("catalog_list_window.png");
}

TEST_F(GoldenCatalogWindows, SearchResultsWithAKeyword)
{
    // After two leading fields come three groups of four, each ending in a name and a line of
    // text; -1 closes the list.
    ASSERT_NO_FATAL_FAILURE(openUntil('\'', "0|1|11|0|Ming|Fine swords at fair prices|12|0|Hua|Spears made to order|"
                                            "13|0|Wang|Used weapons, cheap|-1",
                                      WINDOW_CATALOG_SEARCH_WINDOW));
    snprintf(CatalogSearch.keyword, sizeof CatalogSearch.keyword, "sword");
    WindowInstance* w = findOpenWindow(WINDOW_CATALOG_SEARCH_WINDOW);
    onMouseMove(w->x + 30, w->y + 45 + 16 + 5);
    show("catalog_search_window.png");
}

} // namespace
