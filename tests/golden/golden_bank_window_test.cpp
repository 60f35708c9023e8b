// Golden pictures of the bank window on the sample data: the item tab with
// both grids (a busy, a marked and a counted item among them) and the pet
// tab with a stored pet's detail panel beside the window.
#include "golden_frame.h"
#include "golden_window_fixture.h"
#include "screen_cover.h"

#include "gfx/animation.h"
#include "gfx/graphic_data.h"
#include "gfx/surface_blit.h"
#include "model/game_model.h"
#include "ui/window_requests.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/bank_mirror.h"
#include "ui_npc/bank_window.h"
#include "ui_npc/server_window.h"

#include <cstdio>
#include <cstring>

namespace {

class GoldenBankWindow : public GoldenWindowTest {
protected:
    void SetUp() override
    {
        GoldenWindowTest::SetUp();
        ASSERT_EQ(InitSprBinFileOpen(BinFilePaths[BIN_ANIME], BinFilePaths[BIN_ANIME_INFO]), ANIME_INIT_OK);
        setDefaultWindowPositions();
        onMouseMove(630, 470);
        memset(ItemRecord, 0, sizeof ItemRecord);
        memset(PetRecord, 0, sizeof PetRecord);
        memset(PetOrderKeys, 0, sizeof PetOrderKeys);
        memset(BankColumns, 0, sizeof BankColumns);
        memset(StoredPets, 0, sizeof StoredPets);
        PlayerRecord.gold = 12345;
        PlayerRecord.level = 10;
        storedGold = 67890;
        for (int i = 0; i < 6; ++i) {
            ItemRecordData& item = ItemRecord[8 + i * 2];
            item.used = 1;
            item.graphic = 27000 + i;
            item.count = i == 2 ? 12 : 0;
            item.flags = i == 3 ? 0x40 : 0;
            snprintf(item.name, sizeof item.name, "Bag %d", i);
        }
        ItemBusyCount[8 + 2 * 4] = 1;
        for (int r = 0; r < 4; ++r) {
            StoredItemRecord& row = BankColumns[BANK_STORED_COLUMN].rows[r * 3];
            row.used = 1;
            row.graphic = 27006 + r;
            row.count = r == 1 ? 5 : 0;
        }
        pet(PetRecord[0], "Rex", 12);
        PetOrderKeys[0] = {1, 0, 0};
        StoredPetRecord& s = StoredPets[1];
        s.used = 1;
        snprintf(s.name, sizeof s.name, "Kept");
        snprintf(s.speciesName, sizeof s.speciesName, "Grey Wolf");
        s.level = 21;
        s.race = 2;
        s.maxLp = 340;
        s.maxFp = 120;
        for (int i = 0; i < 5; ++i) {
            s.stats[i] = 30 + i;
            s.values[i] = 1000 * (i + 1);
        }
        s.loyalty = 88;
        s.extra = 4;
        s.graphic = 100002;
        const int elements[4] = {9, 10, 20, 50};
        memcpy(s.elements, elements, sizeof elements);
        snprintf(s.techniques[0], sizeof s.techniques[0], "Bite");
        snprintf(s.techniques[2], sizeof s.techniques[2], "Howl");
        ServerWindowState.type = 23;
        ASSERT_NE(openBankWindowNow(0, 5, 6), nullptr);
        frame();
    }
    static void pet(PetRecordData& p, const char* name, int level)
    {
        p.present = 1;
        snprintf(p.ownName, sizeof p.ownName, "%s", name);
        p.level = level;
        p.lpMax = 200;
        p.fpMax = 90;
        p.species = 1;
    }
    void click(int x, int y)
    {
        onMouseMove(x, y);
        onLeftButtonDown(x, y);
        onLeftButtonUp(x, y);
        frame();
    }
    void show(const char* picture)
    {
        frame();
        frame();
        clearBackBuffer();
        renderAndCompare(picture);
    }
};

TEST_F(GoldenBankWindow, ItemTab)
{
    show("bank_items.png");
}

TEST_F(GoldenBankWindow, PetTabWithADetailPanel)
{
    WindowInstance* w = findOpenWindow(WINDOW_BANK_WINDOW);
    ASSERT_NE(w, nullptr);
    click(w->x + 423, w->y + 271);
    onMouseMove(w->x + 145, w->y + 157);   // the second stored pet's row
    frame();
    // The pet lists' up arrows over their tracks, the thumbs at the tracks'
    // tops: the four pictures keep off each other.
    EXPECT_EQ(buttonPicturesOverEachOther(openWindowHitAreas()), "");
    show("bank_pets_detail.png");
}

// The deposit tab's pad with 205 typed on its keys: the pad's read-out, the
// carried and the kept gold in digits that can be read.
TEST_F(GoldenBankWindow, DepositPadWithTypedGold)
{
    WindowInstance* w = findOpenWindow(WINDOW_BANK_WINDOW);
    ASSERT_NE(w, nullptr);
    click(w->x + 469 + 40, w->y + 264 + 7);
    ASSERT_EQ(w->controls[BANK_C_DEPOSIT_PAD].active, 1);
    // The pad's keys 2, 0 and 5, each clicked in the middle of its picture.
    click(w->x + 375 + 10 + 24, w->y + 135 + 48);
    click(w->x + 375 + 10, w->y + 135 + 68);
    click(w->x + 375 + 10 + 24, w->y + 135 + 28);
    onMouseMove(630, 470);
    show("bank_deposit_pad.png");
}

} // namespace
