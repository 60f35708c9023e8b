#include "datagen/dg_sample_set.h"

#include "datagen/dg_album_art.h"
#include "datagen/dg_ambient_art.h"
#include "datagen/dg_art.h"
#include "datagen/dg_battle_box_art.h"
#include "datagen/dg_demo_art.h"
#include "datagen/dg_chat_bar_art.h"
#include "datagen/dg_bank_art.h"
#include "datagen/dg_trade_art.h"
#include "datagen/dg_choice_art.h"
#include "datagen/dg_feed_box_art.h"
#include "datagen/dg_family_art.h"
#include "datagen/dg_address_book_art.h"
#include "datagen/dg_gather_art.h"
#include "datagen/dg_command_bar_art.h"
#include "datagen/dg_character_pages_art.h"
#include "datagen/dg_player_sheet_art.h"
#include "datagen/dg_profile_art.h"
#include "datagen/dg_hotkey_list_art.h"
#include "datagen/dg_settings_art.h"
#include "datagen/dg_hud_art.h"
#include "datagen/dg_item_popup_art.h"
#include "datagen/dg_shop_art.h"
#include "datagen/dg_legacy_address_art.h"
#include "datagen/dg_legacy_art.h"
#include "datagen/dg_legacy_shop_art.h"
#include "datagen/dg_legacy_bank_art.h"
#include "datagen/dg_legacy_gather_art.h"
#include "datagen/dg_legacy_skill_master_art.h"
#include "datagen/dg_legacy_message_art.h"
#include "datagen/dg_legacy_craft_art.h"
#include "datagen/dg_legacy_status_art.h"
#include "datagen/dg_legacy_settings_art.h"
#include "datagen/dg_legacy_trade_art.h"
#include "datagen/dg_legacy_guild_art.h"
#include "datagen/dg_skill_master_art.h"
#include "datagen/dg_item_window_art.h"
#include "datagen/dg_message_window_art.h"
#include "datagen/dg_battle_item_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_pet_art.h"
#include "datagen/dg_sound.h"
#include "datagen/dg_tag_art.h"
#include "datagen/dg_title_art.h"
#include "datagen/dg_window_art.h"
#include "datagen/dg_work_art.h"
#include "datagen/dg_board_art.h"
#include "datagen/dg_catalog_art.h"
#include "datagen/dg_mail_window_art.h"

#include <algorithm>
#include <cstdio>

int dgAddPicture(DgSampleSet& set, DgImage image, int xOffset, int yOffset, int number)
{
    std::vector<DgGraphic>& slot = set.graphics[0];
    DgGraphic g;
    g.graphicNo = number;
    g.image = std::move(image);
    g.xOffset = xOffset;
    g.yOffset = yOffset;
    slot.push_back(g);
    return static_cast<int>(slot.size()) - 1;
}

const char DG_DATA_SIZES_FILE[] = "datasizes.txt";

const int DG_LOGO_GRAPHICS[6] = {245158, 245159, 22027, 238564, 22029, 22028};
const int DG_LOADING_GRAPHICS[3] = {238558, 22211, 22025};
const int DG_EDITION_GRAPHICS[5] = {22002, 22212, 22311, 245151, 246687};

const DgCursorSprite DG_CURSOR_SPRITES[11] = {
    {245400, 0, 0},    {245403, -20, -30}, {245404, -10, -10}, {246696, -23, -22},
    {246689, -16, -25}, {246690, -9, -22}, {246691, -7, -16},   {246692, -9, -10},
    {246693, -16, -7},  {246694, -23, -10}, {246695, -25, -16},
};

// Screen entries of the standard palette used by the pictures.
static uint8_t cube(int r, int g, int b)
{
    return dgCubeIndex(r, g, b);
}

static const uint8_t WHITE = 231;       // cube (5, 5, 5)
static const uint8_t BLACK = 16;        // cube (0, 0, 0)
// Fixed screen entries, the same in every palette. The cursors use them
// (and black 16: cursors are drawn with the start palette, never faded).
static const uint8_t FIXED_WHITE = 255;
static const uint8_t FIXED_YELLOW = 251;

static void drawCentredNumber(DgImage& image, int centreX, int centreY, int scale, long number, uint8_t index)
{
    dgDrawNumber(image, centreX - dgNumberWidth(number, scale) / 2, centreY - dgNumberHeight(scale) / 2,
                 scale, number, index);
}

// A logo: a framed panel with the graphic number on a transparent screen.
static DgImage logoPicture(int number, uint8_t panel, uint8_t ink)
{
    DgImage image = dgMakeImage(DG_SCREEN_WIDTH, DG_SCREEN_HEIGHT, 0);
    dgFillRect(image, 120, 140, 400, 200, panel);
    dgFrameRect(image, 120, 140, 400, 200, 6, ink);
    drawCentredNumber(image, 320, 240, 8, number, ink);
    return image;
}

// A loading picture: opaque, framed, the number and a part-filled bar.
static DgImage loadingPicture(int number, uint8_t background, uint8_t ink, uint8_t bar)
{
    DgImage image = dgMakeImage(DG_SCREEN_WIDTH, DG_SCREEN_HEIGHT, background);
    dgFrameRect(image, 0, 0, DG_SCREEN_WIDTH, DG_SCREEN_HEIGHT, 8, ink);
    drawCentredNumber(image, 320, 180, 8, number, ink);
    dgFillRect(image, 120, 380, 240, 30, bar);
    dgFrameRect(image, 120, 380, 400, 30, 3, ink);
    return image;
}

// A title picture: horizontal bands from dark to light blue, a frame and
// the number.
static DgImage titlePicture(int number, int edition)
{
    DgImage image = dgMakeImage(DG_SCREEN_WIDTH, DG_SCREEN_HEIGHT, 0);
    for (int band = 0; band < 6; band++)
        dgFillRect(image, 0, band * 80, DG_SCREEN_WIDTH, 80, cube(0, band / 2, band));
    dgFrameRect(image, 0, 0, DG_SCREEN_WIDTH, DG_SCREEN_HEIGHT, 4, WHITE);
    drawCentredNumber(image, 320, 120, 6, number, WHITE);
    // The login form writes the brand over it, blue from edition 1 on (on a
    // light plate; edition 0's white stands out from the bottom band),
    // where the older form or the newer ones put it.
    if (edition >= 1)
        dgBrandPlate(image, edition <= 2 ? DG_BRAND_Y_OLDER_FORM : DG_BRAND_Y, WHITE);
    return image;
}

// The arrow of cursor shape 0, its tip at the top-left pixel: 'o' outline,
// 'w' fill, blank transparent.
static const char* const ARROW[] = {
    "o",          "oo",         "owo",        "owwo",       "owwwo",      "owwwwo",
    "owwwwwo",    "owwwwwwo",   "owwwwwwwo",  "owwwwwwwwo", "owwwwwoooo", "owwowwo",
    "owo owwo",   "oo  owwo",   "o    owwo",  "     owwo",  "      oo",
};

// A cursor: shape 0 is an arrow with its tip at the top-left pixel; the
// others a cross centred on the hot spot and the shape number in a corner
// away from it. The hot spot is at (-hot x, -hot y) in the picture, which is
// placed 16 pixels up and left of the point it is drawn at.
static DgImage cursorPicture(int shape, int hotX, int hotY, uint8_t ink, uint8_t accent)
{
    DgImage image = dgMakeImage(DG_CURSOR_SIZE, DG_CURSOR_SIZE, 0);
    if (shape == 0) {
        for (int y = 0; y < static_cast<int>(sizeof ARROW / sizeof ARROW[0]); y++)
            for (int x = 0; ARROW[y][x]; x++)
                if (ARROW[y][x] != ' ')
                    dgFillRect(image, x, y, 1, 1, ARROW[y][x] == 'o' ? accent : ink);
        return image;
    }
    int x = -hotX, y = -hotY;
    dgFillRect(image, x - 6, y, 13, 1, ink);
    dgFillRect(image, x, y - 6, 1, 13, ink);
    dgFillRect(image, x - 1, y - 1, 3, 3, accent);
    int digitX = x < 16 ? 26 : 1;
    int digitY = y < 16 ? 24 : 1;
    dgDrawNumber(image, digitX, digitY, 1, shape, accent);
    return image;
}

// The picture a graphic number without a record is drawn with.
static DgImage missingMarker()
{
    DgImage image = dgMakeImage(DG_CURSOR_SIZE, DG_CURSOR_SIZE, 0);
    uint8_t magenta = cube(5, 0, 5);
    dgFrameRect(image, 0, 0, DG_CURSOR_SIZE, DG_CURSOR_SIZE, 2, magenta);
    dgDrawLine(image, 0, 0, 31, 31, magenta);
    dgDrawLine(image, 31, 0, 0, 31, magenta);
    return image;
}

// A full own palette running from one colour to another.
static DgBytes rampPalette(DgColor from, DgColor to)
{
    std::vector<DgColor> colours(256);
    for (int i = 0; i < 256; i++) {
        colours[i].r = static_cast<uint8_t>(from.r + (to.r - from.r) * i / 255);
        colours[i].g = static_cast<uint8_t>(from.g + (to.g - from.g) * i / 255);
        colours[i].b = static_cast<uint8_t>(from.b + (to.b - from.b) * i / 255);
    }
    return dgEncodeOwnPalette(colours);
}

static DgGraphic screenGraphic(int number, DgImage image, bool centred, bool runLength)
{
    DgGraphic g;
    g.graphicNo = number;
    g.image = std::move(image);
    if (centred) {
        g.xOffset = -DG_SCREEN_WIDTH / 2;
        g.yOffset = -DG_SCREEN_HEIGHT / 2;
    }
    g.runLength = runLength;
    return g;
}

void dgAddStartGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>* slot = set.graphics;

    // Index 0 of slot 0: every number without a record maps here.
    DgGraphic marker;
    marker.image = missingMarker();
    marker.xOffset = marker.yOffset = -DG_CURSOR_SIZE / 2;
    marker.runLength = false;
    slot[0].push_back(marker);

    // Cursors: shapes 0 to 2 in slot 0, the rest in slot 4, raw. Shape 2
    // carries a short own palette of 16 colours; its indexes stay below 16.
    for (int shape = 0; shape < 11; shape++) {
        const DgCursorSprite& c = DG_CURSOR_SPRITES[shape];
        DgGraphic g;
        g.graphicNo = c.graphicNo;
        g.xOffset = g.yOffset = -DG_CURSOR_SIZE / 2;
        g.runLength = false;
        if (shape == 2) {
            std::vector<DgColor> colours(16);
            colours[1] = {255, 255, 255};
            colours[2] = {255, 64, 64};
            g.ownPalette = dgEncodeOwnPalette(colours);
            g.image = cursorPicture(shape, c.hotX, c.hotY, 1, 2);
        } else {
            g.image = cursorPicture(shape, c.hotX, c.hotY, shape == 0 ? FIXED_WHITE : FIXED_YELLOW,
                                    shape == 0 ? BLACK : FIXED_WHITE);
        }
        slot[shape < 3 ? 0 : 4].push_back(g);
    }

    // Logos. 22028 first in slot 0 crossed out, then in slot 5 as it should be.
    slot[0].push_back(screenGraphic(245158, logoPicture(245158, cube(0, 1, 3), WHITE), true, true));
    slot[3].push_back(screenGraphic(245159, logoPicture(245159, cube(3, 0, 0), cube(5, 5, 2)), true, false));
    DgGraphic ownLogo = screenGraphic(22027, logoPicture(22027, 64, 250), true, true);
    ownLogo.ownPalette = rampPalette({40, 0, 80}, {255, 220, 120});
    slot[2].push_back(ownLogo);
    slot[3].push_back(screenGraphic(238564, logoPicture(238564, cube(0, 3, 1), WHITE), true, true));
    slot[2].push_back(screenGraphic(22029, logoPicture(22029, cube(2, 0, 4), cube(5, 5, 0)), true, true));
    DgImage stale = logoPicture(22028, cube(5, 0, 0), BLACK);
    for (int i = -2; i <= 2; i++) {
        dgDrawLine(stale, 120, 140 + i, 519, 339 + i, BLACK);
        dgDrawLine(stale, 519, 140 + i, 120, 339 + i, BLACK);
    }
    slot[0].push_back(screenGraphic(22028, stale, true, true));
    slot[5].push_back(screenGraphic(22028, logoPicture(22028, cube(1, 3, 5), WHITE), true, true));

    // Loading pictures: one per edition group; 22025 raw, 22211 with its own palette.
    slot[3].push_back(screenGraphic(238558, loadingPicture(238558, cube(0, 0, 1), WHITE, cube(5, 3, 0)), true, true));
    DgGraphic ownLoading = screenGraphic(22211, loadingPicture(22211, 20, 240, 160), true, true);
    ownLoading.ownPalette = rampPalette({0, 30, 60}, {200, 255, 230});
    slot[0].push_back(ownLoading);
    slot[0].push_back(screenGraphic(22025, loadingPicture(22025, cube(1, 0, 0), WHITE, cube(0, 4, 0)), true, false));

    // The title graphic by which the client recognises the edition. Editions
    // 3 and 4 draw theirs at the screen's corner, the older ones centred.
    if (set.edition >= 0 && set.edition <= 4) {
        static const int EDITION_SLOTS[5] = {0, 0, 2, 3, 6};
        int number = DG_EDITION_GRAPHICS[set.edition];
        slot[EDITION_SLOTS[set.edition]].push_back(
            screenGraphic(number, titlePicture(number, set.edition), set.edition < 3, true));
    }
}

// Palette variants, all from the standard colours.
enum PaletteLook { LOOK_STANDARD, LOOK_DAY, LOOK_SWAP_RB, LOOK_SWAP_GB, LOOK_WARM, LOOK_BLACK, LOOK_WHITE };

static std::vector<DgColor> paletteColours(PaletteLook look, int day)
{
    std::vector<DgColor> colours = dgStandardColours();
    for (DgColor& c : colours) {
        switch (look) {
        case LOOK_DAY: {
            // Later phases darker: 96 % down to 40 %.
            int keep = 100 - 4 * day;
            c.r = static_cast<uint8_t>(c.r * keep / 100);
            c.g = static_cast<uint8_t>(c.g * keep / 100);
            c.b = static_cast<uint8_t>(c.b * keep / 100);
            break;
        }
        case LOOK_SWAP_RB: std::swap(c.r, c.b); break;
        case LOOK_SWAP_GB: std::swap(c.g, c.b); break;
        case LOOK_WARM:
            c.r = static_cast<uint8_t>(std::min(255, c.r + 40));
            c.b = static_cast<uint8_t>(std::max(0, c.b - 40));
            break;
        case LOOK_BLACK: c = {0, 0, 0}; break;
        case LOOK_WHITE: c = {255, 255, 255}; break;
        case LOOK_STANDARD: break;
        }
    }
    return colours;
}

void dgAddPaletteFiles(DgSampleSet& set)
{
    struct PaletteFile {
        const char* name;
        PaletteLook look;
    };
    static const PaletteFile FILES[] = {
        {"palet_00", LOOK_STANDARD}, {"palet_opA", LOOK_STANDARD}, {"palet_opB", LOOK_STANDARD},
        {"palet_opC", LOOK_STANDARD}, {"palet_black", LOOK_BLACK}, {"palet_white", LOOK_WHITE},
        {"palet_logo00", LOOK_STANDARD}, {"palet_logo01", LOOK_SWAP_RB}, {"palet_logo02", LOOK_SWAP_GB},
        {"palet_opAex", LOOK_STANDARD}, {"palet_opBex", LOOK_STANDARD}, {"palet_ld2", LOOK_WARM},
        {"palet_ssv2", LOOK_STANDARD}, {"palet_tiex", LOOK_STANDARD}, {"palet_tiv2_1", LOOK_STANDARD},
        {"palet_tiv2_2", LOOK_STANDARD}, {"palet_e_s", LOOK_STANDARD},
    };
    for (const PaletteFile& p : FILES) {
        DgSampleFile f;
        f.path = std::string("Bin\\pal\\") + p.name + ".qmp";
        f.bytes = dgEncodePaletteFile(paletteColours(p.look, 0));
        set.files.push_back(f);
    }
    for (int day = 1; day <= 15; day++) {
        DgSampleFile f;
        char name[40];
        snprintf(name, sizeof name, "Bin\\pal\\palet_%02d.qmp", day);
        f.path = name;
        f.bytes = dgEncodePaletteFile(paletteColours(LOOK_DAY, day));
        set.files.push_back(f);
    }
}

const DgGraphic* dgShownGraphic(const DgSampleSet& set, int number)
{
    const DgGraphic* found = nullptr;
    for (const std::vector<DgGraphic>& slot : set.graphics)
        for (const DgGraphic& g : slot)
            if (g.graphicNo == number)
                found = &g;
    return found;
}

bool dgGraphicTaken(const DgSampleSet& set, int number)
{
    return dgShownGraphic(set, number) != nullptr;
}

DgSampleSet dgMakeSampleSet(int edition)
{
    DgSampleSet set;
    set.edition = edition;
    dgAddStartGraphics(set);
    dgAddTitleGraphics(set);
    dgAddWindowGraphics(set);
    dgAddChatBarGraphics(set);
    dgAddHudGraphics(set);
    dgAddPaletteFiles(set);
    // The map's graphics first: they fill slot 0 up to index 1000, so that
    // the figures' pictures too lie where the map's depth lists draw them.
    dgAddMapGraphics(set);
    dgAddSampleAnimations(set);
    dgAddSoundFiles(set);
    dgAddAmbientArt(set);
    dgAddCommandBarGraphics(set);
    dgAddCharacterPagesGraphics(set);
    dgAddProfileGraphics(set);
    dgAddItemWindowGraphics(set);
    dgAddBattleItemGraphics(set);
    dgAddItemPopupGraphics(set);
    dgAddGatherGraphics(set);
    dgAddWorkGraphics(set);
    dgAddPetGraphics(set);
    dgAddAlbumGraphics(set);
    dgAddTagArt(set);
    dgAddHotkeyListGraphics(set);
    dgAddSettingsGraphics(set);
    dgAddBattleBoxGraphics(set);
    dgAddMessageWindowGraphics(set);
    // The shop's buttons first: the choice boxes take only the numbers
    // still free.
    dgAddShopGraphics(set);
    dgAddChoiceGraphics(set);
    dgAddDemoPictures(set);
    dgAddLegacyGraphics(set);
    dgAddLegacyShopGraphics(set);
    dgAddLegacyGatherGraphics(set);
    dgAddLegacyCraftGraphics(set);
    dgAddLegacyStatusGraphics(set);
    dgAddLegacySettingsGraphics(set);
    dgAddLegacyTradeGraphics(set);
    dgAddSkillMasterGraphics(set);
    dgAddLegacySkillMasterGraphics(set);
    dgAddLegacyMessageGraphics(set);
    dgAddFeedBoxGraphics(set);
    dgAddBankGraphics(set);
    dgAddFamilyGraphics(set);
    dgAddLegacyBankGraphics(set);
    dgAddTradeGraphics(set);
    dgAddLegacyAddressGraphics(set);
    dgAddBoardGraphics(set);
    dgAddLegacyGuildGraphics(set);
    dgAddAddressBookGraphics(set);
    dgAddPlayerSheetGraphics(set);
    dgAddCatalogGraphics(set);
    dgAddMailWindowGraphics(set);
    return set;
}

std::vector<DgSampleFile> dgSampleSetFiles(const DgSampleSet& set)
{
    std::vector<DgSampleFile> files;
    for (int slot = 0; slot < DG_SLOTS; slot++) {
        bool named = dgReleaseVersion(slot, DG_KIND_GRAPHIC) != 0;
        if (set.graphics[slot].empty() && !named && slot != 0 && slot != 3)
            continue;
        DgSlotFiles built = dgBuildSlotFiles(set.graphics[slot]);
        DgSampleFile graphic;
        graphic.path = "Bin\\" + dgReleaseDataFileName(slot, DG_KIND_GRAPHIC);
        graphic.bytes = std::move(built.graphic);
        graphic.slot = slot;
        graphic.kind = DG_KIND_GRAPHIC;
        files.push_back(std::move(graphic));
        DgSampleFile info;
        info.path = "Bin\\" + dgReleaseDataFileName(slot, DG_KIND_GRAPHIC_INFO);
        info.bytes = std::move(built.info);
        info.slot = slot;
        info.kind = DG_KIND_GRAPHIC_INFO;
        files.push_back(std::move(info));
    }
    files.insert(files.end(), set.files.begin(), set.files.end());
    return files;
}

std::vector<DgDataSize> dgSampleDataSizes(const std::vector<DgSampleFile>& files)
{
    std::vector<DgDataSize> rows;
    for (const DgSampleFile& f : files) {
        if (f.slot < 0 || f.kind < 0)
            continue;
        int version = dgReleaseVersion(f.slot, f.kind);
        rows.push_back({f.slot, f.kind, version > 0 ? version : 1, static_cast<uint32_t>(f.bytes.size())});
    }
    return rows;
}

bool dgWriteSampleSet(const DgSampleSet& set, const std::string& root, std::string* error)
{
    for (const char* folder : {"data", "Bin", "map"})
        if (!dgMakeFolder(dgHostPath(root, folder), error))
            return false;
    std::vector<DgSampleFile> files = dgSampleSetFiles(set);
    for (const DgSampleFile& f : files)
        if (!dgWriteFile(dgHostPath(root, f.path), f.bytes, error))
            return false;
    return dgWriteTextFile(dgHostPath(root, DG_DATA_SIZES_FILE), dgFormatDataSizes(dgSampleDataSizes(files)), error);
}
