// The profile view: PRD lines as the server sends them, run through the
// client's dispatcher, fill the view (texts unescaped and cut to 255 bytes,
// category pictures looked up or 246000) and open window 64, which shows
// them; its category pictures act as the own profile's catalog buttons.
#include "npc_window_fixture.h"

#include "net/line_codec.h"
#include "net/message_dispatch.h"
#include "net/payload_fields.h"
#include "ui/profile_page.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/player_profile_window.h"

#include <string>
#include <vector>

namespace {

// Plays the server's side of the profile view: receivePRD builds a PRD line, encodes it and passes
// it to the dispatcher, and the tests then read ProfileView and the controls of the open window.
// Category keys are looked up in the global catalog lists, so a test that wants a picture fills
// them before the line arrives. The last case clicks a category picture and follows its effect
// through CatalogEditList.
std::string escaped(const std::string& text)
{
    // Escaping can lengthen a text, so the buffer has four bytes for each input byte and eight
    // more: 300 bytes get 1208.
    std::vector<char> out(4 * text.size() + 8);
    escapeText(text.c_str(), out.data(), (int)out.size());
    return out.data();
}

class PlayerProfileViewTest : public NpcWindowTest {
protected:
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        // The lists are global; entries from another test could otherwise give a picture to a key
        // meant to be unknown.
        clearCatalogLists();
    }
    WindowInstance* view() { return findOpenWindow(WINDOW_PLAYER_PROFILE_WINDOW); }
    // A PRD line encoded as the server sends it, through the dispatcher.
    static void receivePRD(const std::string& name, const std::string& freeText, int saleKey, int buyKey,
                           int describeKey)
    {
        // The fields are appended in the order the view expects, so the order of the calls below
        // is part of the format.
        std::string plain = "PRD ";
        auto text = [&plain](const std::string& t) { plain += formatStringArg(escaped(t).c_str()); };
        auto number = [&plain](int v) { plain += formatIntArg(v); };
        text(name);
        number(33);
        text("Tailor");
        text("North Gate");
        text("Hall");
        number(100052);
        number(saleKey);
        text("Silk cloth");
        number(buyKey);
        text("Wool");
        number(describeKey);
        text("Friendly");
        text(freeText);
        std::vector<char> encoded(3 * plain.size() + 64);
        // The encoded length is taken from the return value and exactly that many bytes are passed
        // on. A failed assert leaves only this helper, which is why the tests check the view
        // themselves.
        int n = encodeLine(plain.c_str(), encoded.data(), (int)encoded.size());
        ASSERT_GT(n, 0);
        dispatchServerMessage(1, std::string(encoded.data(), (size_t)n).c_str());
    }
    std::string textOf(int index)
    {
        ControlInstance* c = windowControl(view(), index);
        if (c == nullptr || c->kind != CONTROL_TEXT || c->data == nullptr)
            return "<none>";
        const char* t = ((TextControlData*)c->data)->text;
        return t != nullptr ? t : "";
    }
    int graphicOf(int index)
    {
        ControlInstance* c = windowControl(view(), index);
        if (c == nullptr || c->kind != CONTROL_IMAGE || c->data == nullptr)
            return -1;
        return ((ImageControlData*)c->data)->graphic;
    }
};

TEST_F(PlayerProfileViewTest, UnknownKeysShowTheEmptyPictureThreeTimes)
{
    // The lists hold key 4 while the line sends 5, 6 and 7, so the lookup has entries to compare
    // and still finds no match.
    CatalogListA[4] = {1, 4, 246012, "Cloth", 0};
    CatalogListC[4] = {1, 4, 246020, "Kind", 0};
    receivePRD("Mira", "", 5, 6, 7);
    ASSERT_NE(view(), nullptr) << "the view opens at once";
    pass();
    EXPECT_EQ(ProfileView.salePicture, CATALOG_PICTURE_NONE);
    EXPECT_EQ(ProfileView.buyPicture, CATALOG_PICTURE_NONE);
    EXPECT_EQ(ProfileView.describePicture, CATALOG_PICTURE_NONE);
    // The three category pictures lie two control indexes apart: sale at +0, buy at +2,
    // description at +4.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(graphicOf(PLAYER_SHEET_C_CATEGORY + 2 * i), CATALOG_PICTURE_NONE) << i;
}

TEST_F(PlayerProfileViewTest, KnownKeysAndTextsShowAsSent)
{
    CatalogListA[2] = {1, 2, 246012, "Cloth", 0};
    CatalogListA[3] = {1, 3, 246013, "Wool", 0};
    CatalogListB[9] = {1, 9, 246014, "Only buy", 0};
    CatalogListC[1] = {1, 1, 246020, "Kind", 0};
    std::string longText(300, 'w');
    // The bar and the backslash in the name are characters that escaping must carry through
    // unchanged.
    receivePRD("Mi|ra\\", longText, 2, 3, 1);
    ASSERT_NE(view(), nullptr);
    pass();
    EXPECT_EQ(textOf(PLAYER_SHEET_C_NAME), "Mi|ra\\");
    EXPECT_EQ(textOf(PLAYER_SHEET_C_NUMBER), "33");
    EXPECT_EQ(textOf(PLAYER_SHEET_C_TEXT_59), "Tailor");
    EXPECT_EQ(textOf(PLAYER_SHEET_C_TEXT_39), "North Gate");
    EXPECT_EQ(textOf(PLAYER_SHEET_C_TEXT_79), "Hall");
    EXPECT_EQ(textOf(PLAYER_SHEET_C_CATEGORY_TEXT + 2), "Wool");
    EXPECT_EQ(graphicOf(PLAYER_SHEET_C_PORTRAIT), 100052);
    EXPECT_EQ(graphicOf(PLAYER_SHEET_C_CATEGORY), 246012);
    EXPECT_EQ(graphicOf(PLAYER_SHEET_C_CATEGORY + 2), 246013);
    EXPECT_EQ(graphicOf(PLAYER_SHEET_C_CATEGORY + 4), 246020);
    EXPECT_EQ(std::string(ProfileView.freeText), std::string(255, 'w')) << "a text keeps at most 255 bytes";
    // The 255 bytes kept are more than four lines of 28 (112), so the fourth line is full.
    EXPECT_EQ(textOf(PLAYER_SHEET_C_FREE_LINE + 3), std::string(28, 'w'));

    // A key only in the buy list is not found: buy categories come from list A.
    receivePRD("Mira", "", 9, 9, 9);
    // The second line arrives with the first one's view still open and must replace its buy
    // picture 246013.
    pass();
    EXPECT_EQ(graphicOf(PLAYER_SHEET_C_CATEGORY + 2), CATALOG_PICTURE_NONE);
}

TEST_F(PlayerProfileViewTest, CategoryPicturesActAsTheOwnProfilesCatalogButtons)
{
    receivePRD("Mira", "", 1, 2, 3);
    ASSERT_NE(view(), nullptr);
    pass();
    // Set to a value the click does not produce, so the 2 below must come from the click.
    CatalogEditList = -1;
    WindowInstance* w = view();
    ControlInstance* c = windowControl(w, PLAYER_SHEET_C_CATEGORY + 4);
    // Control positions are relative to their window, so both are added to reach a screen point.
    clickAndPass(w->x + c->x + 5, w->y + c->y + 5);
    EXPECT_EQ(CatalogEditList, 2) << "the description picture picks the description list";
    standOn(NPC_CELL_X + 5, NPC_CELL_Y);
    pass();
    EXPECT_NE(view(), nullptr) << "no walk-away";
}

} // namespace
