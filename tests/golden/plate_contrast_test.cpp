// The sample set's window plates against the texts the client writes on
// them: every text colour has a contrast of at least 4.5 to 1 with every
// colour of the plate under the texts (relative luminance as the web's
// accessibility guidelines define it). A plate the client draws half
// transparent is taken as blended with each colour of the picture under it.
// A colour byte past the colour table (the windows' names in 127, the skill
// master's lines in 138) draws only its black shadow, or nothing but black.
#include "golden_window_fixture.h"
#include "player_sheet_scene.h"

#include "contrast_ratio.h"
#include "display_order.h"
#include "screen_cover.h"
#include "drawn_boxes.h"

#include "datagen/dg_board_art.h"
#include "datagen/dg_item_window_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_player_sheet_art.h"
#include "datagen/dg_sample_set.h"
#include "datagen/dg_shop_art.h"
#include "base/game_state.h"
#include "gfx/fonts.h"
#include "gfx/sprmgr.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/chat_bar.h"
#include "input/chat_log.h"
#include "input/text_input.h"
#include "ui/chat_bar.h"
#include "model/game_model.h"
#include "ui/digit_text.h"
#include "ui/frame_box.h"
#include "ui/status_panels.h"
#include "ui/window_controls.h"
#include "ui/window_set.h"
#include "ui/window_table.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/mini_mail_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Area {
    int x, y, w, h;   // w 0: the whole picture but its frame
};

// The colours (palette entries) of a picture inside the area (the whole
// picture with the outer `inset` pixels left out) that cover at least
// `share` of it.
std::vector<int> areaColours(const DgImage& image, int inset, double share, Area area = {0, 0, 0, 0})
{
    if (area.w == 0)
        area = {inset, inset, image.width - 2 * inset, image.height - 2 * inset};
    std::map<int, int> counts;
    int total = 0;
    for (int y = area.y; y < area.y + area.h && y < image.height; ++y)
        for (int x = area.x; x < area.x + area.w && x < image.width; ++x) {
            counts[image.pixels[(size_t)y * image.width + x]]++;
            total++;
        }
    std::vector<int> out;
    for (auto [index, n] : counts)
        if (n >= share * total)
            out.push_back(index);
    return out;
}

struct Plate {
    const char* window;
    int graphic;
    int ground;                   // the picture under a half-transparent plate, 0: opaque
    std::vector<int> colours;     // the text colours written on it (TextColours rows)
    Area area = {0, 0, 0, 0};     // where on the plate they stand (picture pixels)
    Area groundArea = {0, 0, 0, 0};   // where on the ground picture the plate lies
};

// The windows' plates and the colours of the texts on them: white names
// and values, red changed names and titles, grey private or grounded
// entries; the creation page writes its name and points in blue.
const Plate Plates[] = {
    {"character pages", 246030, 0, {0, 6, 7}, {2, 27, 311, 232}},
    {"character pages' and player sheet's name and level", 246030, 0, {127}, {2, 2, 311, 23}},
    {"character pages' plate", 244401, 246030, {0, 6, 7}, {0, 0, 0, 0}, {12, 27, 291, 196}},
    {"pet list", 244450, 0, {0, 7}},
    {"pet list's panel", 244451, 244450, {0, 7}},
    {"pet list row", 243140, 0, {0, 7}},
    {"pet list row dragged", 244452, 0, {0, 7}},
    {"pet pages", 244460, 0, {0, 6}},
    {"pet pages' panel", 244461, 244460, {0, 6}},
    {"pet technique row", 243127, 0, {0}},
    {"battle result", 244350, 0, {0}},
    {"battle result's panel", 244351, 244350, {0}},
    {"album list", 244480, 0, {0}},
    {"album list's plate", 244481, 244480, {0}},
    {"album row", 244482, 0, {0}},
    {"album row hovered", 244484, 0, {0}},
    {"album page", 244490, 0, {0}},
    {"album page's plate", 244491, 244490, {0}},
    {"creation detail page", 245051, 0, {3}},
    // The shop and the skill master: the whole window's plate under the
    // messages, the right list's numbers and the bag counts, the band under
    // the NPC's name; the skill master's black lines on its left panels.
    {"shop's right half", 244380, 0, {0, 11}, {290, 58, 257, 306}},
    {"shop's NPC name", 244380, 0, {127},
     {DG_SERVER_NAME_BAND_X, DG_SERVER_NAME_BAND_Y, DG_SERVER_NAME_BAND_W, DG_SERVER_NAME_BAND_H}},
    {"skill master's right half", 244383, 0, {0, 11}, {290, 58, 257, 306}},
    {"skill master's NPC name", 244383, 0, {127},
     {DG_SERVER_NAME_BAND_X, DG_SERVER_NAME_BAND_Y, DG_SERVER_NAME_BAND_W, DG_SERVER_NAME_BAND_H}},
    {"skill master's skill page", 244384, 0, {138}, {2, 22, 270, 301}},
    {"skill master's pet page", 244385, 0, {138}, {2, 22, 270, 301}},
    // The input-line strip above its underline: the message window's white
    // inputs (the one-line and the two-name questions) and the catalog's
    // red keyword; the message board's post line and the mini mail's text
    // field, whose strips their plates carry, with white texts.
    {"input line", 243225, 0, {0, 6}, {0, 0, 300, 15}},
    {"message board's post line", 244540, 0, {0},
     {DG_BOARD_POST_LINE_X, DG_BOARD_POST_LINE_Y, DG_BOARD_POST_LINE_W, DG_BOARD_POST_LINE_H}},
    {"mini mail's text field", 246051, 0, {0},
     {DG_MINI_MAIL_FIELD_X, DG_MINI_MAIL_FIELD_Y, DG_MINI_MAIL_FIELD_W, DG_MINI_MAIL_FIELD_H}},
};

// The plates of the server windows, the trade and the social windows, with
// the colours of their texts: the shop's lists (names plain, named or in the
// second name's colour, the sell list's note red, the trade-in's yellow),
// the bank's and the trade's panels (the skill master's cards are frames:
// their names stand on the pet technique row above, their edged digits on
// the pet page; its left panels' black lines are checked above),
// the family, board and mail plates. These plates carry their
// graphic number in a corner: the texts stand on their fill, so the colours
// that cover a thirtieth of the plate count here.
const Plate ServerWindowPlates[] = {
    {"shop list", 244381, 0, {0, 1, 5, 6}},
    {"shop trade-in list", 244388, 0, {0, 4}},
    {"bank items panel", 243143, 0, {0}},
    {"bank pets panel", 243145, 0, {0}},
    {"bank gold panel", 243144, 0, {0}},
    {"bank stored items", 244391, 0, {0}},
    {"bank stored pets", 244392, 0, {0}},
    {"bank kept gold", 244393, 0, {0}},
    {"trade own offer", 244367, 0, {0}},
    {"trade partner's offer", 244368, 0, {0}},
    {"family pet window", 244330, 0, {0}},
    {"family settings", 244210, 0, {0}},
    {"message board", 244245, 0, {0}},
    {"mail history", 244240, 0, {0}},
    {"mail compose", 244241, 0, {0}},
    {"pet mail", 244242, 0, {0}},
    {"address book cards", 244190, 0, {0}},
    {"address book family", 244195, 0, {0}},
};

// Every text colour of each plate against the colours of the plate that
// cover at least `share` of it inside its frame (or the area the texts
// stand in, where the plate names one); under a half-transparent
// plate, blended with every colour that covers a twentieth of the ground.
template <size_t N>
void checkPlates(const Plate (&plates)[N], double share)
{
    DgSampleSet set = dgMakeSampleSet(4);
    std::vector<DgColor> palette = dgStandardColours();
    auto colourOf = [&palette](int index) {
        EXPECT_GE(index, DG_PALETTE_FILE_FIRST) << "a plate drawn with a fixed or transparent entry";
        const DgColor& c = palette[(size_t)(index - DG_PALETTE_FILE_FIRST) % palette.size()];
        return Rgb{(double)c.r, (double)c.g, (double)c.b};
    };
    for (const Plate& p : plates) {
        SCOPED_TRACE(p.window);
        const DgGraphic* plate = dgShownGraphic(set, p.graphic);
        ASSERT_NE(plate, nullptr) << p.graphic;
        // A plate that does not reach under all of the texts leaves them on
        // whatever lies behind the window.
        const Area& a = p.area;
        if (a.w != 0 && (a.x + a.w > plate->image.width || a.y + a.h > plate->image.height)) {
            ADD_FAILURE() << "graphic " << p.graphic << " (" << plate->image.width << " by " << plate->image.height
                          << ") does not reach under the texts";
            continue;
        }
        std::vector<int> plateColours = areaColours(plate->image, 2, share, p.area);
        std::vector<Rgb> shown;
        if (p.ground == 0) {
            for (int index : plateColours)
                shown.push_back(colourOf(index));
        } else {
            const DgGraphic* ground = dgShownGraphic(set, p.ground);
            ASSERT_NE(ground, nullptr) << p.ground;
            for (int index : plateColours)
                for (int under : areaColours(ground->image, 2, 0.05, p.groundArea)) {
                    Rgb a = colourOf(index), b = colourOf(under);
                    shown.push_back({(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2});
                }
        }
        ASSERT_FALSE(shown.empty());
        for (int colour : p.colours)
            for (const Rgb& c : shown)
                EXPECT_GE(contrastRatio(textColour(colour, CONTROL_TEXT_RUN), c), 4.5)
                    << "graphic " << p.graphic << ", text colour " << colour << " on (" << c.r << ", " << c.g << ", "
                    << c.b << ")";
    }
}

// The character windows' plates carry no label: every pixel inside the
// frame counts.
TEST(PlateContrast, EveryTextColourStandsOutFromThePlateUnderIt)
{
    checkPlates(Plates, 0.0);
}

TEST(PlateContrast, ServerWindowTextsStandOutFromTheirPlates)
{
    checkPlates(ServerWindowPlates, 1.0 / 30);
}

Rgb paletteColour(int index)
{
    std::vector<DgColor> palette = dgStandardColours();
    const DgColor& c = palette[(size_t)(index - DG_PALETTE_FILE_FIRST) % palette.size()];
    return Rgb{(double)c.r, (double)c.g, (double)c.b};
}

// The ten digits on the 5 by 7 grid they are designed on.
const char* const DigitShapes[10][7] = {
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
};

// A digit picture's ink read back on the 5 by 7 grid: the picture less its
// one-pixel edge split into 5 columns and 7 rows, a cell on when most of its
// pixels are ink.
std::vector<std::string> digitGrid(const std::vector<bool>& ink, int width, int height)
{
    int gw = width - 2, gh = height - 2;
    int on[7][5] = {}, all[7][5] = {};
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
            int row = y * 7 / gh, column = x * 5 / gw;
            all[row][column]++;
            on[row][column] += ink[(size_t)(y + 1) * width + x + 1];
        }
    std::vector<std::string> grid;
    for (int row = 0; row < 7; ++row) {
        std::string line;
        for (int column = 0; column < 5; ++column)
            line += all[row][column] > 0 && 2 * on[row][column] > all[row][column] ? '#' : '.';
        grid.push_back(line);
    }
    return grid;
}

// Every digit and symbol of the four digit fonts in all their 13 colours
// (the numbers of the windows stand on plates of every shade, some on none):
// drawn in one ink that is edged all round by colours of at least 4.5 to 1
// against it, so that nothing of the plate touches the ink; each digit has
// a body as tall as most of its font's digit height and reads back as its
// own shape on the coarse grid of the digits.
TEST(PlateContrast, EveryDigitFontColourIsEdgedAndReadable)
{
    static const int DigitHeight[DIGIT_FONT_COUNT] = {7, 12, 13, 9};
    DgSampleSet set = dgMakeSampleSet(4);
    for (int font = 0; font < DIGIT_FONT_COUNT; ++font)
        for (int colour = 0; colour < DIGIT_COLOUR_COUNT; ++colour) {
            for (int n = 0; n < 14; ++n) {
                bool isDigit = n < 10;
                int number = isDigit ? digitGraphic(font, colour, n) : digitSymbolGraphic(font, colour, n - 10);
                SCOPED_TRACE(testing::Message() << "font " << font << ", colour " << colour << ", graphic " << number);
                const DgGraphic* g = dgShownGraphic(set, number);
                ASSERT_NE(g, nullptr);
                const DgImage& image = g->image;
                auto at = [&image](int x, int y) {
                    return x < 0 || y < 0 || x >= image.width || y >= image.height
                               ? 0
                               : (int)image.pixels[(size_t)y * image.width + x];
                };
                // The ink: the lightest colour of the picture.
                int ink = 0;
                for (uint8_t index : image.pixels)
                    if (index != 0 && (ink == 0 || relativeLuminance(paletteColour(index)) > relativeLuminance(paletteColour(ink))))
                        ink = index;
                ASSERT_NE(ink, 0) << "an empty picture";
                std::vector<bool> shape(image.pixels.size());
                int inkPixels = 0, top = image.height, bottom = -1, weakEdges = 0, bareInk = 0;
                for (int y = 0; y < image.height; ++y)
                    for (int x = 0; x < image.width; ++x) {
                        int index = at(x, y);
                        if (index == 0)
                            continue;
                        ASSERT_GE(index, DG_PALETTE_FILE_FIRST) << "a fixed palette entry";
                        if (index != ink) {
                            weakEdges += contrastRatio(paletteColour(index), paletteColour(ink)) < 4.5;
                            continue;
                        }
                        shape[(size_t)y * image.width + x] = true;
                        inkPixels++;
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                        bool bare = false;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx)
                                bare = bare || at(x + dx, y + dy) == 0;
                        bareInk += bare;
                    }
                EXPECT_EQ(weakEdges, 0) << "edge pixels too close to the ink";
                EXPECT_EQ(bareInk, 0) << "ink pixels that the plate touches";
                if (!isDigit)
                    continue;
                EXPECT_GE(inkPixels, 7);
                EXPECT_GE(bottom - top + 1, DigitHeight[font] * 2 / 3) << "a digit of " << bottom - top + 1 << " rows";
                EXPECT_EQ(digitGrid(shape, image.width, image.height),
                          std::vector<std::string>(DigitShapes[n], DigitShapes[n] + 7))
                    << "digit " << n << " drawn in another shape";
            }
        }
}

// A stack's count stands over its icon's foot (the item window's cells, the
// shop's and the bank's bag grids) in grey, text colour 11: every colour of
// the count strip of the item icons and the stamp, where its three digits
// fall, stands out from it.
TEST(PlateContrast, StackCountsStandOutFromTheIconsUnderThem)
{
    DgSampleSet set = dgMakeSampleSet(4);
    const int top = DG_ITEM_ICON_COUNT_STRIP_Y, bottom = 38, left = 17, right = 38;
    for (int k = 0; k <= DG_ITEM_ICON_COUNT; ++k) {
        const DgGraphic* icon = dgShownGraphic(set, k < DG_ITEM_ICON_COUNT ? DG_ITEM_ICON_FIRST + k : DG_ITEM_STAMP_ICON);
        ASSERT_NE(icon, nullptr) << k;
        std::set<int> colours;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                colours.insert(icon->image.pixels[(size_t)y * icon->image.width + x]);
        for (int index : colours) {
            ASSERT_GE(index, DG_PALETTE_FILE_FIRST) << "icon " << k;
            EXPECT_GE(contrastRatio(textColour(11, CONTROL_TEXT_RUN), paletteColour(index)), 4.5)
                << "icon " << k << ", entry " << index;
        }
    }
}

// A typed text lies over the plate its field stands on: every sprite under
// the text is drawn before the text's run (a lower layer, or on its layer
// queued after it, as the queue draws the entry queued first on top), and
// what those pictures show under it (its cells and what its glyphs and
// shadow draw) is one plain colour: no label, frame or edge of theirs
// runs under the text.
class PlateTexts : public GoldenWindowTest {
protected:
    void expectTextOverPictures(const char* text)
    {
        const TextEntry* entry = nullptr;
        for (int i = 0; i < TextQueueCount && entry == nullptr; ++i)
            if (strcmp(TextQueue[i].text, text) == 0)
                entry = &TextQueue[i];
        std::string queued;
        for (int i = 0; i < TextQueueCount; ++i)
            queued += std::string(" \"") + TextQueue[i].text + "\"";
        ASSERT_NE(entry, nullptr) << "the text is queued among" << queued;
        int run = textRunEntryOf(text);
        ASSERT_GE(run, 0) << "the text's run is queued";
        const int left = entry->x, top = entry->y;
        const int right = left + getTextWidth(entry->text, entry->font);
        const int bottom = top + FontSlots[entry->font].lineHeight;
        int under = 0;
        for (int i = 0; i < DisplayQueue.count; ++i) {
            const DisplayEntry& e = DisplayQueue.entries[i];
            int x, y, sw, sh;
            if (!spriteDrawnBox(i, &x, &y, &sw, &sh) || x >= right || x + sw <= left || y >= bottom ||
                y + sh <= top)
                continue;
            under++;
            int layer = layerOfEntry(i), textLayer = layerOfEntry(run);
            EXPECT_TRUE(layer < textLayer || (layer == textLayer && i > run))
                << "graphic " << getGraphicNo(e.graphic) << " at (" << x << ", " << y << "), layer " << layer
                << ", entry " << i << " is drawn over the text (layer " << textLayer << ", entry " << run << ")";
        }
        EXPECT_GT(under, 0) << "the text stands on a plate";
        DrawnBox box = {left, top, right + 1, bottom + 1, 0, std::string("\"") + text + "\"", run};
        for (const DrawnBox& ink : queuedTextInk(layerOfEntry(run)))
            if (ink.what == box.what) {
                box.x0 = std::min(box.x0, ink.x0);
                box.y0 = std::min(box.y0, ink.y0);
                box.x1 = std::max(box.x1, ink.x1);
                box.y1 = std::max(box.y1, ink.y1);
            }
        EXPECT_EQ(plateUnderBox(dgMakeSampleSet(4), box), "");
        // And the frame whole: no text under a picture or off its plate, no
        // button's picture in another control's hit area.
        EXPECT_EQ(screenCoverFaults(openWindowHitAreas()), "");
    }
};

// The mini mail's text field over the data sheet, as it opens (another box
// keeps the focus) and with the focus: its typed text lies over the cost
// plate and the window's plate under it.
TEST_F(PlateTexts, TheMiniMailsTypedTextLiesOverItsPlate)
{
    // Over the data sheet it is opened from.
    setUpPlayerSheetScene();
    ASSERT_EQ(openMirasPlayerSheet("Robes."), 1);
    for (int i = 0; i < 13; ++i)
        frame();
    ASSERT_NE(findOpenWindow(WINDOW_PLAYER_SHEET_WINDOW), nullptr);
    CatalogInfo.mailCost = 1205;
    MiniMailTarget.key = 7001;
    strcpy(MiniMailTarget.name, "Mira");
    WindowInstance* w = openWindow(WINDOW_MINI_MAIL_WINDOW);
    ASSERT_NE(w, nullptr);
    frame();
    strcpy(MiniMailBox.text, "Is the silk");
    MiniMailBox.length = MiniMailBox.caret = (int)strlen(MiniMailBox.text);
    frame();
    frame();
    {
        SCOPED_TRACE("as it opens");
        expectTextOverPictures("Is the silk");
    }
    // A click in the field gives it the focus.
    const ControlInstance& field = w->controls[MINI_MAIL_C_TEXT_FIELD];
    onMouseMove(w->x + field.x + field.width / 2, w->y + field.y + field.height / 2);
    MouseState.events |= MOUSE_LEFT_DOWN;
    frame();
    ASSERT_EQ(FocusedTextBox, &MiniMailBox);
    onMouseMove(630, 470);
    frame();
    frame();
    SCOPED_TRACE("focused");
    expectTextOverPictures("Is the silk");
}

// The chat line at its narrowest and its widest, typed as far as the bar
// shows: the text lies over the line's background, which is plain under it.
TEST_F(PlateTexts, TheChatLinesTypedTextLiesOverItsPlainBackground)
{
    setGameModeStep(GAME_MODE_FIELD, 3);
    ChatBarShown = 1;
    ChatBarVariant = 0;
    ChatLines = 4;
    for (int columns : {(int)CHAT_COLUMNS_MIN, (int)CHAT_COLUMNS_MAX}) {
        SCOPED_TRACE(testing::Message() << columns << " columns");
        releaseWindows();
        ChatColumns = columns;
        WindowSlot[WINDOW_CHAT_BAR].x = 640 - (columns * CHAT_UNIT + 123);
        ASSERT_NE(openWindow(WINDOW_CHAT_BAR), nullptr);
        clearTextInputBox(&ChatLineBox);
        // The widest single-byte characters, as many as the line shows.
        std::string typed((size_t)(CHAT_UNIT * columns / FontSlots[1].singleWidth), 'W');
        insertTextInputString(typed.c_str());
        frame();
        frame();
        expectTextOverPictures(typed.c_str());
    }
}

// The field's HUD as the field opens it (the small and the large status
// panel, the action bar, the bottom bar and the chat bar), with life and
// force points of four places each so that every digit place is drawn: the
// whole frame holds no text or digit off its plate or under a picture.
TEST_F(PlateTexts, TheFieldsHudStandsOnItsPlates)
{
    setGameModeStep(GAME_MODE_FIELD, 3);
    ChatBarShown = 1;
    ChatBarVariant = 0;
    ChatLines = 4;
    ChatColumns = CHAT_COLUMNS_MIN;
    ActionBarFold = 0;
    PlayerRecord.lp = PlayerRecord.lpMax = 1200;
    PlayerRecord.fp = PlayerRecord.fpMax = 8088;
    for (int size : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "panel size " << size);
        releaseWindows();
        StatusPanelSize = size;
        openFieldWindows();
        ASSERT_NE(findOpenWindow(size == 0 ? WINDOW_STATUS_PANEL_LARGE : WINDOW_STATUS_PANEL_SMALL), nullptr);
        ASSERT_NE(findOpenWindow(WINDOW_BOTTOM_BAR), nullptr);
        frame();
        frame();
        ASSERT_STREQ(StatusPanelFpText, "8088/8088");
        EXPECT_EQ(screenCoverFaults(openWindowHitAreas()), "");
    }
    // The notice icons' controls (injury, mail, points) share columns: each
    // icon's picture lies on its own control and on neither other one.
    WindowInstance* w = findOpenWindow(WINDOW_STATUS_PANEL_LARGE);
    ASSERT_NE(w, nullptr);
    const int icons[3] = {11, 12, 13};
    int drawn = 0;
    for (int i = 0; i < DisplayQueue.count; ++i)
        for (int k = 0; k < 3; ++k) {
            const ControlInstance& own = w->controls[icons[k]];
            int x, y, width, height;
            if (!spriteDrawnBox(i, &x, &y, &width, &height) ||
                getGraphicNo(DisplayQueue.entries[i].graphic) != ((const ImageControlData*)own.data)->graphic)
                continue;
            drawn++;
            for (int o = 0; o < 3; ++o) {
                const ControlInstance& c = w->controls[icons[o]];
                const bool inside = x >= w->x + c.x && y >= w->y + c.y && x + width <= w->x + c.x + c.width &&
                                    y + height <= w->y + c.y + c.height;
                const bool meets = x < w->x + c.x + c.width && w->x + c.x < x + width &&
                                   y < w->y + c.y + c.height && w->y + c.y < y + height;
                EXPECT_EQ(o == k ? inside : !meets, true)
                    << "icon " << icons[k] << " drawn at (" << x << ", " << y << ") " << width << " by " << height
                    << " against control " << icons[o];
            }
        }
    EXPECT_EQ(drawn, 3);
    // The bars' pictures carry their numbers (where the sample set printed
    // them) where no button of theirs is drawn over them: the bottom bar,
    // its buttons' background and the chat bar's option panel.
    for (int number : {244061, 244060, 245160}) {
        SCOPED_TRACE(testing::Message() << "graphic " << number);
        const int e = spriteEntryOf(number);
        int bx, by, bw, bh;
        ASSERT_TRUE(e >= 0 && spriteDrawnBox(e, &bx, &by, &bw, &bh));
        int label = 0, covered = 0;
        for (const DgPrinted& box : printedLabelsOf(DisplayQueue.entries[e].graphic))
            for (int gy = box.y; gy < box.y + box.height && gy < bh; ++gy)
                for (int gx = box.x; gx < box.x + box.width && gx < bw; ++gx) {
                    label++;
                    const int x = bx + gx, y = by + gy;
                    for (int j = 0; j < DisplayQueue.count; ++j) {
                        int jx, jy, jw, jh;
                        const bool over =
                            layerOfEntry(j) > layerOfEntry(e) || (layerOfEntry(j) == layerOfEntry(e) && j < e);
                        if (over && spriteDrawnBox(j, &jx, &jy, &jw, &jh) && x >= jx && y >= jy && x < jx + jw &&
                            y < jy + jh) {
                            covered++;
                            break;
                        }
                    }
                }
        EXPECT_GT(label, 0);
        EXPECT_EQ(covered, 0) << "of " << label << " pixels of its number";
    }
}

// The check knows where the pictures printed their labels: a text drawn
// across the number the bottom bar shows (at 532, 2 of it) is told, the
// same text on the bar's plain ground beside it is not.
TEST_F(PlateTexts, ATextAcrossAPicturesPrintedLabelIsTold)
{
    for (int x : {530, 300}) {
        SCOPED_TRACE(testing::Message() << "the text at " << x);
        clearDisplayQueue();
        clearTextQueue();
        clearTextRuns();
        ASSERT_GE(putSprite(0, 450, 100, 244061, 0, nullptr), 0);
        ASSERT_GE(putTextFont(x, 455, CONTROL_TEXT_RUN, 0, 0, "Over", 0), 0);
        const std::string faults = screenCoverFaults({});
        EXPECT_EQ(faults.find("lies across the printed label of graphic 244061") != std::string::npos, x == 530)
            << faults;
    }
}

// A frame box covers no text of its own, inside it or reaching out of it,
// while a text of a layer under the box's stands behind it: the box queued
// after its text (drawn over the box), before it (the box drawn over it),
// before it with the text reaching out of its left edge, and over a text of
// the run below the box's layer reaching out alike.
TEST_F(PlateTexts, AFrameBoxOverItsOwnTextIsToldAndOverALowerLayersIsNot)
{
    struct Case {
        const char* what;
        bool textFirst;
        int x, run;
        bool told;
    };
    const Case cases[] = {
        {"its own text, queued first", true, 185, 4, false},
        {"its own text, queued after the box", false, 185, 4, true},
        {"its own text, after the box and reaching out of it", false, 140, 4, true},
        {"a lower layer's text reaching out of it", false, 140, 3, false},
    };
    ASSERT_EQ(TextRunLayers[4], 226);
    ASSERT_LT(TextRunLayers[3], 226);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearDisplayQueue();
        clearTextQueue();
        clearTextRuns();
        ASSERT_GE(putSprite(0, 0, 3, 245410, 0, nullptr), 0);
        const auto text = [&c] { return putTextFont(c.x, 185, c.run, 0, 0, "Fed.", 0); };
        if (c.textFirst) {
            ASSERT_GE(text(), 0);
        }
        drawFrameBox(245300, 155, 155, 330, 110, 226, -1, (int)0x80FFFFFFu, 64, 48);
        if (!c.textFirst) {
            ASSERT_GE(text(), 0);
        }
        const std::string faults = screenCoverFaults({});
        const std::string under = "text \"Fed.\" at (" + std::to_string(c.x) + ", 187) 31 by 13 lies under graphic ";
        if (c.told)
            EXPECT_NE(faults.find(under), std::string::npos) << faults;
        else
            EXPECT_EQ(faults, "");
    }
}

// The measure itself: the guidelines' own end points and a known pair.
TEST(PlateContrast, TheMeasureGivesTheKnownRatios)
{
    EXPECT_NEAR(contrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio({119, 119, 119}, {255, 255, 255}), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio({0, 0, 255}, {0, 0, 0}), 2.44, 0.01);
}

} // namespace
