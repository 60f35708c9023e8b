// Every button is drawn where it answers, as a player feels it: a player
// presses a button where he sees it, so at least three quarters of the
// pixels its picture draws, and the picture's middle, lie on its hit area,
// in every place the picture is drawn. The tables below state the least
// share of each place (a screen's button, the box buttons in every window,
// every other button of a window), and a picture drawn in a place they do
// not list fails. Each control is matched to its own queued sprite: the one
// that goes when the control is switched off, or that changes when the
// mouse comes over it, or the one sprite of its picture on its hit area.
// The normal, hovered and held pictures are checked, on the sample data,
// for the windows of the window table (the HUD, the chat bar and the
// battle's bars among them), the windows the server opens, the boxes, the
// shop's confirmation, the skill master's question, the number pad, the
// login form, the creation pages, character select and server select.
// Each of those frames is also judged whole (screen_cover.h): no text or
// digit under a picture drawn over it, no text off its plate or strip, no
// button's picture in another control's hit area but the lesson card's
// frame over the list's track.
#include "bank_texts.h"
#include "cover_allowances.h"
#include "display_order.h"
#include "golden_window_fixture.h"
#include "screen_cover.h"
#include "shop_texts.h"
#include "skill_master_texts.h"

#include "gfx/sprmgr.h"
#include "plat_text.h"
#include "base/game_state.h"
#include "login/character_create.h"
#include "login/character_select.h"
#include "login/login_boxes.h"
#include "login/login_forms.h"
#include "login/login_screen.h"
#include "login/server_select.h"
#include "model/character_slots.h"
#include "net/server_table.h"
#include "net/payload_fields.h"
#include "input/text_input.h"
#include "ui/chat_bar.h"
#include "model/game_model.h"
#include "ui/connection_lost_box.h"
#include "ui/detail_page.h"
#include "ui/pet_pages.h"
#include "ui/profile_file.h"
#include "ui/profile_page.h"
#include "ui/pet_values.h"
#include "ui/production_window.h"
#include "ui/skill_targets.h"
#include "ui/target_skill_window.h"
#include "ui/window_controls.h"
#include "ui/window_table.h"
#include "ui_npc/confirm_dialog.h"
#include "ui_npc/mail_target.h"
#include "ui_npc/family_pet_window.h"
#include "ui_npc/message_window.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"
#include "ui_npc/shop_state.h"
#include "ui_npc/shop_window.h"
#include "ui_npc/skill_master_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Rect {
    int x, y, width, height;
    bool holds(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

std::string show(const Rect& r)
{
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ") " << r.width << " by " << r.height;
    return out.str();
}

// A queued sprite: its graphic index and where the renderer puts its pixels
// (a whole graphic at the entry's point, a source rectangle moved by the
// part cut off before the graphic's corner), with the part of the graphic
// it shows there (from sx, sy; mirrored as its flags say).
struct Drawn {
    int index;
    Rect rect;
    int sx = 0, sy = 0;
    bool mirrorX = false, mirrorY = false;
    bool operator==(const Drawn& o) const { return index == o.index && rect == o.rect; }
};

std::vector<Drawn> queuedSprites(void)
{
    std::vector<Drawn> out;
    for (const DrawnSprite& s : drawnSprites(drawRanks()))
        out.push_back({s.graphic, {s.x, s.y, s.width, s.height}, s.sx, s.sy, s.mirrorX, s.mirrorY});
    return out;
}

int indexOf(int number)
{
    int index = 0;
    getGraphicIndex(number, &index);
    return index;
}

// The sprites of graphic number `number` in `a` that `b` lacks (each sprite
// of `b` takes away one alike).
std::vector<Drawn> ownSprites(std::vector<Drawn> a, const std::vector<Drawn>& b, int number)
{
    for (const Drawn& d : b) {
        auto it = std::find(a.begin(), a.end(), d);
        if (it != a.end())
            a.erase(it);
    }
    std::vector<Drawn> out;
    int index = indexOf(number);
    for (const Drawn& d : a)
        if (index > 0 && d.index == index)
            out.push_back(d);
    return out;
}

// The sprites of graphic number `number` in `a` whose drawn boxes meet
// `hit`, when there is one; else none.
std::vector<Drawn> spritesMeeting(const std::vector<Drawn>& a, int number, const Rect& hit)
{
    std::vector<Drawn> out;
    for (const Drawn& d : a)
        if (d.index == indexOf(number) && d.rect.x < hit.x + hit.width && hit.x < d.rect.x + d.rect.width &&
            d.rect.y < hit.y + hit.height && hit.y < d.rect.y + d.rect.height)
            out.push_back(d);
    return out.size() == 1 ? out : std::vector<Drawn>{};
}

// The share of a drawn picture's pixels (those not transparent) that lie on
// a hit area: where a player who presses what he sees is answered.
double shareOn(const Drawn& d, const Rect& hit)
{
    uint8_t* data = nullptr;
    int w = 0, h = 0, palette = 0;
    if (!readGraphic(d.index, &data, &w, &h, &palette) || data == nullptr)
        return 0;
    int drawn = 0, on = 0;
    for (int y = d.rect.y; y < d.rect.y + d.rect.height; ++y)
        for (int x = d.rect.x; x < d.rect.x + d.rect.width; ++x) {
            int gx = d.mirrorX ? d.sx + d.rect.width - 1 - (x - d.rect.x) : d.sx + (x - d.rect.x);
            int gy = d.mirrorY ? d.sy + d.rect.height - 1 - (y - d.rect.y) : d.sy + (y - d.rect.y);
            // The decoded rows run bottom first.
            if (gx < 0 || gy < 0 || gx >= w || gy >= h || data[(size_t)(h - 1 - gy) * w + gx] == 0)
                continue;
            drawn++;
            on += hit.holds(x, y) ? 1 : 0;
        }
    return drawn == 0 ? 0 : (double)on / drawn;
}

// The boxes' buttons, in their normal, held and hovered pictures: the
// windows draw them at the corner of their controls, the boxes and screens
// by points of their own. "OK", "Yes" or "No" for one of their pictures,
// else "".
std::string boxButtonOf(int picture)
{
    if (picture >= 243048 && picture <= 243050)
        return "OK";
    if (picture >= 245323 && picture <= 245325)
        return "Yes";
    if (picture >= 245326 && picture <= 245328)
        return "No";
    return "";
}

// The least share of its drawn pixels on which each button picture answers,
// by the place it is drawn in: a screen's button (a case's name below), a
// box button in every window ("window OK", "window Yes", "window No"), or
// every other button a window draws at its controls (WindowShares). Every
// picture a test finds is judged against the share of its place, and a
// place not listed fails: a player presses a button where he sees it, so
// at least three quarters of every button picture answer, and the middle
// of the picture too.
struct PlaceShare {
    std::string what;
    double share;
};

const std::vector<PlaceShare> PlaceShares = {
    // The boxes' buttons at the corner of a window's 66 by 17 control, the
    // offset added, and of the 66 by 17 answers of the shop's confirmation
    // and the skill master's question.
    {"window OK", 0.90},
    {"window Yes", 0.90},
    {"window No", 0.90},
    {"shop confirmation Yes", 0.90},
    {"shop confirmation No", 0.90},
    {"skill master question OK", 0.90},
    {"skill master question cancel", 0.90},
    // Centred on their hit areas, or at the login form's corner of its 64 by
    // 16 box without the offset.
    {"message box OK", 1.0},
    {"family pet notice OK", 1.0},
    {"login OK", 1.0},
    {"login Exit", 1.0},
    // At the points of ScreenPoints, the offset added: the yes/no box's Yes
    // and No 40 left and right of its middle, 67 below its top, on [cx - 73,
    // cx + 7) and [cx + 7, cx + 62); the connection-lost notice's OK 3.5
    // pixels above the middle of its hit area, the engraving error's 0.5
    // below it; the creation pages' OK at the middle of theirs.
    {"yes/no Yes", 0.90},
    {"yes/no No", 0.90},
    {"connection lost OK", 1.0},
    {"engraving error OK", 0.81},
    {"look page OK", 0.81},
    {"detail page OK", 0.81},
    // The creation pages' other buttons, at points within their hit areas
    // (the face-set and colour buttons 9 right of and below their corners,
    // the point buttons 5 right and 6 below, the eye, mouth and variant
    // arrows 4 right and 7 below), where the windows and character select
    // draw the same pictures by their corners.
    {"look page Back", 1.0},
    {"look page face set", 0.85},
    {"look page colour minus", 0.85},
    {"look page colour plus", 0.85},
    {"detail page Back", 1.0},
    {"detail page eyes minus", 1.0},
    {"detail page eyes plus", 1.0},
    {"detail page mouth minus", 1.0},
    {"detail page mouth plus", 1.0},
    {"detail page variant minus", 1.0},
    {"detail page variant plus", 1.0},
    {"detail page stat 0 minus", 0.85},
    {"detail page stat 0 plus", 0.85},
    {"detail page stat 4 minus", 0.85},
    {"detail page stat 4 plus", 0.85},
    {"detail page element 0 minus", 0.85},
    {"detail page element 0 plus", 0.85},
    {"detail page element 1 minus", 0.85},
    {"detail page element 1 plus", 0.85},
    // The number pad's keys, each at the middle of its key (the maximum key
    // 12 right and 10 down of the corner, where the shop draws it: its last
    // two columns past the key).
    {"key 0", 1.0},
    {"key 1", 1.0},
    {"key 2", 1.0},
    {"key 3", 1.0},
    {"key 4", 1.0},
    {"key 5", 1.0},
    {"key 6", 1.0},
    {"key 7", 1.0},
    {"key 8", 1.0},
    {"key 9", 1.0},
    {"key 10", 1.0},
    {"key 11", 0.86},
    {"key 12", 1.0},
    // Character select and server select, each button by its corner.
    {"character select enter", 1.0},
    {"character select delete", 1.0},
    {"character select previous face", 1.0},
    {"character select next face", 1.0},
    {"character select body left", 1.0},
    {"character select body right", 1.0},
    {"character select create", 1.0},
    {"character select Back", 1.0},
    {"server select page", 1.0},
    {"server select row 0", 1.0},
    {"server select row 5", 1.0},
    {"server select Back", 1.0},
    {"server select Exit", 1.0},
};

struct WindowShare {
    int id;
    double share;
};

const std::vector<WindowShare> WindowShares = {
    // The HUD, the chat bar and the battle's bars.
    {WINDOW_STATUS_PANEL_LARGE, 1.0},
    {WINDOW_ACTION_BAR, 1.0},
    {WINDOW_BOTTOM_BAR, 1.0},
    {WINDOW_MAP_INFO_BAR, 1.0},
    {WINDOW_GESTURE_MENU, 1.0},
    {WINDOW_CHAT_BAR, 1.0},
    {WINDOW_BATTLE_COMMAND_BAR, 1.0},
    // The character's, the pets' and the other windows of the table.
    {WINDOW_CHARACTER_STATUS_WINDOW, 1.0},
    {WINDOW_CHARACTER_DETAIL_WINDOW, 1.0},
    {WINDOW_CHARACTER_TITLE_WINDOW, 1.0},
    {WINDOW_SKILL_WINDOW, 1.0},
    {WINDOW_PRODUCTION_WINDOW, 1.0},
    {WINDOW_GATHERING_WINDOW, 1.0},
    {WINDOW_TARGET_SKILL_WINDOW, 1.0},
    {WINDOW_ITEM_WINDOW, 1.0},
    {WINDOW_PET_LIST_WINDOW, 1.0},
    // The pet pages' tabs: 38 by 25 pictures on 35 by 25 hit boxes.
    {WINDOW_PET_ABILITY_WINDOW, 0.92},
    {WINDOW_PET_DETAIL_WINDOW, 1.0},
    {WINDOW_PET_SKILL_WINDOW, 0.92},
    {WINDOW_ALBUM_WINDOW, 1.0},
    {WINDOW_ALBUM_PAGE_WINDOW, 1.0},
    {WINDOW_ADDRESS_BOOK_WINDOW, 1.0},
    {WINDOW_MAIL_COMPOSE_WINDOW, 1.0},
    {WINDOW_PET_MAIL_WINDOW, 1.0},
    {WINDOW_SYSTEM_SETTINGS_WINDOW, 1.0},
    {WINDOW_HOTKEY_LIST_WINDOW, 1.0},
    // The bag's plate, which answers for its cells.
    {WINDOW_BATTLE_ITEM_WINDOW, 0.96},
    {WINDOW_BATTLE_PET_WINDOW, 1.0},
    {WINDOW_MAIL_HISTORY_WINDOW, 1.0},
    {WINDOW_AMOUNT_DIALOG, 1.0},
    {WINDOW_TRADE_WINDOW, 1.0},
    {WINDOW_NAME_PICK_LIST, 1.0},
    {WINDOW_CHARACTER_PICK_LIST, 1.0},
    {WINDOW_TARGET_DETAIL_LIST, 1.0},
    {WINDOW_CONFIRM_DIALOG, 1.0},
    {WINDOW_FAMILY_SETTINGS_WINDOW, 1.0},
    {WINDOW_GROUP_MAIL_WINDOW, 1.0},
    {WINDOW_TITLE_SELECT_WINDOW, 1.0},
    {WINDOW_PROFILE_WINDOW, 1.0},
    {WINDOW_CATALOG_EDIT_WINDOW, 1.0},
    {WINDOW_CATALOG_SEARCH_WINDOW, 1.0},
    {WINDOW_PLAYER_SHEET_WINDOW, 1.0},
    {WINDOW_MINI_MAIL_WINDOW, 1.0},
    {WINDOW_PLAYER_PROFILE_WINDOW, 1.0},
    // The windows the server opens.
    {WINDOW_MESSAGE_WINDOW, 1.0},
    {WINDOW_FEED_BOX_WINDOW, 1.0},
    {WINDOW_BANK_WINDOW, 1.0},
    // The message board's delete button beside its own post.
    {WINDOW_MESSAGE_BOARD_WINDOW, 0.89},
    {WINDOW_FAMILY_PET_WINDOW, 1.0},
    {WINDOW_SHOP_WINDOW, 1.0},
    // The lesson cards, whose frame runs round the value past the button.
    {WINDOW_SKILL_MASTER_WINDOW, 0.87},
};

// The least share any place may state.
constexpr double LEAST_SHARE = 0.75;

const PlaceShare* placeShareOf(const std::string& what)
{
    for (const PlaceShare& p : PlaceShares)
        if (p.what == what)
            return &p;
    return nullptr;
}

// The share stated for picture `picture` drawn by window id at one of its
// controls; -1 when the table does not list that place.
double windowShareOf(int id, int picture)
{
    if (!boxButtonOf(picture).empty()) {
        const PlaceShare* p = placeShareOf("window " + boxButtonOf(picture));
        return p != nullptr ? p->share : -1;
    }
    for (const WindowShare& w : WindowShares)
        if (w.id == id)
            return w.share;
    return -1;
}

// Every place states that at least three quarters of its pictures answer,
// once.
TEST(ButtonShares, EveryPlaceStatesAtLeastThreeQuartersOnce)
{
    std::set<std::string> places;
    for (const PlaceShare& p : PlaceShares) {
        EXPECT_GE(p.share, LEAST_SHARE) << p.what;
        EXPECT_LE(p.share, 1.0) << p.what;
        EXPECT_TRUE(places.insert(p.what).second) << p.what << " is stated twice";
    }
    std::set<int> windows;
    for (const WindowShare& w : WindowShares) {
        EXPECT_GE(w.share, LEAST_SHARE) << "window " << w.id;
        EXPECT_LE(w.share, 1.0) << "window " << w.id;
        EXPECT_TRUE(windows.insert(w.id).second) << "window " << w.id << " is stated twice";
    }
}

// Every sprite of its own that shows graphic `number` for a button whose
// hit area is `hit` answers on the share stated for its place (below 0: not
// listed) and at its middle.
void expectAnswers(const std::vector<Drawn>& own, int number, const Rect& hit, const std::string& what, double share)
{
    if (share < 0) {
        ADD_FAILURE() << what << ": graphic " << number << " is drawn in a place the table does not list";
        return;
    }
    if (own.empty())
        ADD_FAILURE() << what << ": no sprite of its own shows graphic " << number;
    for (const Drawn& d : own) {
        const double on = shareOn(d, hit);
        EXPECT_GE(on, share) << what << ": graphic " << number << " drawn at " << show(d.rect)
                             << " answers on less of it at " << show(hit);
        EXPECT_TRUE(hit.holds(d.rect.x + d.rect.width / 2, d.rect.y + d.rect.height / 2))
            << what << ": the middle of " << show(d.rect) << " lies off its hit area " << show(hit);
    }
}

// The picture a control shows: an image control's graphic; the message
// window's buttons are areas that keep their picture in their value; a
// tracker that answers for an image control without a handler of its own
// on its very box (the status panel's social toggles) shows that control's
// picture.
int pictureOf(int id, const ControlInstance& c)
{
    if (c.kind == CONTROL_IMAGE && c.data != nullptr)
        return ((const ImageControlData*)c.data)->graphic;
    if ((id == WINDOW_MESSAGE_WINDOW || id == WINDOW_MESSAGE_WINDOW_SPARE) && c.kind == CONTROL_AREA &&
        c.handler == messageButtonControl)
        return c.value;
    const WindowInstance* w = findOpenWindow(id);
    if (w == nullptr || c.kind != CONTROL_TRACKER || c.width <= 0 || c.height <= 0)
        return 0;
    for (int i = 0; i < w->controlCount; ++i) {
        const ControlInstance& o = w->controls[i];
        if (&o != &c && o.kind == CONTROL_IMAGE && o.data != nullptr && o.active == 1 &&
            (o.handler == nullptr || o.handler == ignoreControlEvent) && o.x == c.x && o.y == c.y &&
            o.width == c.width && o.height == c.height)
            return ((const ImageControlData*)o.data)->graphic;
    }
    return 0;
}

bool isButton(int id, const ControlInstance& c)
{
    if (c.active != 1 || c.width <= 0 || c.height <= 0)
        return false;
    if (c.handler == nullptr || c.handler == ignoreControlEvent || c.handler == raiseOnClick)
        return false;
    return pictureOf(id, c) >= 1000;
}

// The one picture that lies in another control's hit area: the skill
// master's lesson card, whose frame round the value crosses the list's
// scroll track (cover_allowances.h), with the share of it that lies there.
const std::vector<CoverAllowance> CoverAllowances = {
    SkillMasterCardOverTrack,
};

void moveAway(void)
{
    onMouseMove(639, 479);
    MouseState.down = 0;
    MouseState.events = 0;
}

class ButtonCover : public GoldenWindowTest {
protected:
    // The whole frame: no text under a picture or off its plate, no
    // button's picture in another control's hit area, over the open
    // windows, the pads they draw and the screen's own hit areas.
    // A panel that takes every mouse event of its window leaves out the
    // window's controls (`windows` false).
    void expectNothingCovered(const std::vector<CoverHit>& screen = {}, bool windows = true)
    {
        std::vector<CoverHit> hits;
        if (windows)
            hits = openWindowHitAreas(pictureOf);
        std::vector<CoverHit> pads = queuedNumberPadHitAreas();
        hits.insert(hits.end(), pads.begin(), pads.end());
        hits.insert(hits.end(), screen.begin(), screen.end());
        EXPECT_EQ(screenCoverFaults(hits, CoverAllowances), "");
    }
    // Opens a server window as the server does and runs frames until window
    // `id` is open (0: any window), then a dozen more for its opening to
    // settle; the id of the window opened, 0 when none opened.
    int openServerWindowSettled(int type, int buttons, const std::string& text, int id = 0)
    {
        if (openServerWindow(type, buttons, 100, 1001, text.c_str()) != 1)
            return 0;
        int opened = 0;
        for (int f = 0; f < 60 && opened == 0; ++f) {
            frame();
            for (int k = 1; k < WINDOW_ID_COUNT; ++k)
                if ((id == 0 || k == id) && findOpenWindow(k) != nullptr)
                    opened = k;
        }
        if (opened == 0)
            return 0;
        for (int f = 0; f < 12; ++f)
            frame();
        return opened;
    }
    // The controls whose own pictures were found and checked: window id and
    // control index.
    std::set<std::pair<int, int>> checked;
    // Checks the normal, hovered and held pictures of control i of open
    // window id; returns 1 when the control's own normal sprite was found.
    int checkControl(int id, int i)
    {
        WindowInstance* w = findOpenWindow(id);
        ControlInstance& c = w->controls[i];
        const Rect hit = {w->x + c.x, w->y + c.y, c.width, c.height};
        const std::string what = "window " + std::to_string(id) + " control " + std::to_string(i);
        moveAway();
        frame();
        std::vector<Drawn> on = queuedSprites();
        int normal = pictureOf(id, c);
        c.active = 0;
        frame();
        std::vector<Drawn> off = queuedSprites();
        c.active = 1;
        // Two frames: a window may draw before its handlers set the picture.
        onMouseMove(hit.x + hit.width / 2, hit.y + hit.height / 2);
        frame();
        frame();
        std::vector<Drawn> over = queuedSprites();
        int hovered = pictureOf(id, c);
        // A picture its window draws whether the control is on or not: the
        // one that changes when the mouse comes over it.
        std::vector<Drawn> own = ownSprites(on, off, normal);
        if (own.empty())
            own = ownSprites(on, over, normal);
        // A picture its window switches on itself every frame and that has
        // no hovered look: the one sprite of it that meets its hit area.
        if (own.empty())
            own = spritesMeeting(on, normal, hit);
        expectAnswers(own, normal, hit, what + " normal", windowShareOf(id, normal));
        const int found = own.empty() ? 0 : 1;
        // The hovered and held pictures: those the switched-off frame lacks,
        // else those that changed, else the one on the hit area.
        const auto ownOf = [&](const std::vector<Drawn>& now, int picture) {
            std::vector<Drawn> mine = ownSprites(now, off, picture);
            if (mine.empty())
                mine = ownSprites(now, on, picture);
            return mine.empty() ? spritesMeeting(now, picture, hit) : mine;
        };
        if (findOpenWindow(id) == w) {
            expectAnswers(ownOf(over, hovered), hovered, hit, what + " hovered", windowShareOf(id, hovered));
            MouseState.down = MOUSE_LEFT;
            frame();
            frame();
        }
        if (findOpenWindow(id) == w) {
            int held = pictureOf(id, c);
            expectAnswers(ownOf(queuedSprites(), held), held, hit, what + " held", windowShareOf(id, held));
        }
        moveAway();
        frame();
        if (found)
            checked.insert({id, i});
        return found;
    }
    // Checks every button of every open window; returns the number whose
    // own sprite was found, and fails unless that is every button a window
    // has.
    int checkOpenWindows(void)
    {
        int count = 0;
        for (int id = 1; id < WINDOW_ID_COUNT; ++id) {
            WindowInstance* w = findOpenWindow(id);
            if (w == nullptr)
                continue;
            std::vector<int> buttons;
            for (int i = 0; i < w->controlCount; ++i)
                if (isButton(id, w->controls[i]))
                    buttons.push_back(i);
            int found = 0;
            for (int i : buttons)
                if (findOpenWindow(id) == w)
                    found += checkControl(id, i);
            EXPECT_EQ(found, (int)buttons.size()) << "window " << id << ": buttons checked of those it has";
            count += found;
        }
        return count;
    }
    // Opens window id alone, runs two frames with the mouse away from it and
    // checks each of its buttons; returns the number checked.
    int checkWindow(int id)
    {
        SCOPED_TRACE("window " + std::to_string(id));
        moveAway();
        if (openWindow(id) == nullptr)
            return 0;
        // The chat bars with a typed line.
        if (id == WINDOW_CHAT_BAR || id == WINDOW_CHAT_BAR_MINIMAL)
            insertTextInputString("hello there");
        frame();
        frame();
        expectNothingCovered();
        int count = checkOpenWindows();
        releaseWindows();
        return count;
    }
};

TEST_F(ButtonCover, EveryWindowOfTheTableDrawsItsButtonsWhereTheyAnswer)
{
    setDefaultWindowPositions();
    // Points to spend, the character's and a pet's: the stat buttons of the
    // detail page and the pet pages are switched on.
    unspentStatPoints = 10;
    memset(PetRecord, 0, sizeof PetRecord);
    PetRecord[0].present = 1;
    PetRecord[0].level = 5;
    PetRecord[0].unspentPoints = 10;
    snprintf(PetRecord[0].ownName, sizeof PetRecord[0].ownName, "%s", "Rex");
    fillPetOrderKeys();
    countPets();
    int count = 0;
    for (int id = 1; id < WINDOW_ID_COUNT; ++id) {
        // The dialog with all six buttons; the chat bar drawn; the result
        // of a first aid with all four lines.
        if (id == WINDOW_CONFIRM_DIALOG)
            ConfirmDialogSetup.buttonMask = 0x3F;
        if (id == WINDOW_TARGET_SKILL_WINDOW) {
            SkillTargets.subKind = SKILL_SUB_FIRST_AID;
            snprintf(SkillTargets.chosenName, sizeof SkillTargets.chosenName, "%s", BIG5("旅人"));
            HealResult = {1, 6, 0, 1, 1, 0, 40, 1};
        }
        ChatBarShown = 1;
        count += checkWindow(id);
    }
    EXPECT_GT(count, 150) << "buttons of most windows are checked";
    for (int k = 0; k < DETAIL_BASE_VALUES; ++k)
        EXPECT_EQ(checked.count({WINDOW_CHARACTER_DETAIL_WINDOW, DETAIL_PLUS_FIRST + k}), 1u) << "detail plus " << k;
    for (int k = 0; k < PET_BASE_STATS; ++k)
        EXPECT_EQ(checked.count({WINDOW_PET_DETAIL_WINDOW, DETAIL_STAT_FIRST + k}), 1u) << "pet stat " << k;
    unspentStatPoints = 0;
    memset(PetRecord, 0, sizeof PetRecord);
    fillPetOrderKeys();
    countPets();
}

// The windows that open only beside another or for a chosen recipient: the
// pet mail to a card with a pet that carries mail, the group mail picker
// beside the compose window, the catalog picker over the profile.
TEST_F(ButtonCover, TheWindowsOpenedForAnotherDrawTheirButtonsWhereTheyAnswer)
{
    setDefaultWindowPositions();
    memset(AddressCard, 0, sizeof AddressCard);
    AddressCard[3].used = 1;
    AddressCard[3].server = 1;
    snprintf(AddressCard[3].name, sizeof AddressCard[3].name, "%s", "Rin");
    memset(PetRecord, 0, sizeof PetRecord);
    PetRecord[2].present = 1;
    snprintf(PetRecord[2].ownName, sizeof PetRecord[2].ownName, "%s", "Pip");
    PetRecord[2].techniques[0].used = 1;
    PetRecord[2].techniques[0].value2 = 8900;   // the mail technique the sample pets know
    fillPetOrderKeys();
    countPets();
    const struct {
        int beside, id;
        std::function<void()> setUp;
    } cases[] = {
        {0, WINDOW_PET_MAIL_WINDOW, [] { MailTarget = {MAIL_KIND_CARD, 3, -1, -1, 0}; }},
        {WINDOW_MAIL_COMPOSE_WINDOW, WINDOW_GROUP_MAIL_WINDOW, [] { MailTarget = {MAIL_KIND_CARD, 3, -1, -1, 1}; }},
        {WINDOW_PROFILE_WINDOW, WINDOW_CATALOG_EDIT_WINDOW, [] {
             CurrentCharacterSlot = 0;
             makeDefaultProfiles();
             CatalogEditList = 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("window " + std::to_string(c.id));
        c.setUp();
        moveAway();
        if (c.beside != 0) {
            ASSERT_NE(openWindow(c.beside), nullptr);
            frame();
        }
        ASSERT_NE(openWindow(c.id), nullptr);
        frame();
        frame();
        ASSERT_NE(findOpenWindow(c.id), nullptr) << "the window stays open";
        expectNothingCovered();
        checkOpenWindows();
        EXPECT_TRUE(std::any_of(checked.begin(), checked.end(), [&c](const auto& k) { return k.first == c.id; }))
            << "its buttons are checked";
        releaseWindows();
    }
    memset(PetRecord, 0, sizeof PetRecord);
    fillPetOrderKeys();
    countPets();
}

// Every window the server opens, by its type, with a text of that type: the
// window stands open after its opening (a zoom or an effect) and each of its
// buttons is drawn where it answers.
struct ServerCase {
    int type, buttons;
    std::string text;
    bool pictures;        // its buttons are pictures (the choice boxes' are texts)
    bool follows = false; // the next page of the window before it, which stays open
};

TEST_F(ButtonCover, EveryServerWindowDrawsItsButtonsWhereTheyAnswer)
{
    setDefaultWindowPositions();
    BankItemGroup ring;
    ring.graphic = 27004;
    BankPetGroup dog;
    dog.name = "Dog";
    dog.level = 8;
    // A page of the message board with two posts, escaped as a whole.
    char boardPage[256];
    escapeText("Board|100052|1772600767|1|Ann|hello|100053|0|0|Bob|hi", boardPage, (int)sizeof boardPage);
    // The names the server gives its NPCs, whose glyphs reach below a
    // Latin name's.
    SkillOfferText master;
    master.npc = BIG5("技能大師");
    const std::vector<ServerCase> cases = {
        {SERVER_TYPE_FEED_BOX, 0, bankAllText({ring}, {}, 0), true},
        {0, 0x3F, "A message with every button", true},
        {1, 0x3, "A message with an input line", true},
        {2, 0x3, "A message with two input lines", true},
        {10, 0x3F, "A large message", true},
        {11, 0x3, "A large question", true},
        {35, 1, "Another message", true},
        {19, 0, "1|30|Ann|100|12|0|Bob|50|3|80", false},
        {5, 0, "1|Trader|Buy or sell?|3", false},
        {16, 0, "1|Teacher|Learn or forget?", false},
        {27, 0, "1|Swordsman|Trade?", false},
        {30, 0, "14002|Porter|0|Hand it over?", false},
        {SERVER_TYPE_ITEM_CHOICE, 0, "9", false},
        {SERVER_TYPE_BANK, 0, bankAllText({ring}, {dog}, 5000), true},
        {SERVER_TYPE_BANK_STORE, 0, bankAllText({ring}, {dog}, 5000), true},
        {SERVER_TYPE_FAMILY_PET, 0, "Pet|It likes herbs.", true},
        {6, 0, shopBuyText({{"Herb", 27001, 10, 10}, {"Rope", 27003, 7, 10}}, BIG5("商人")), true},
        {7, 0, shopSellText({{"Herb", 8, 5, 3}}, BIG5("學者")), true},
        {28, 0, shopTradeInText(27001, "Herb", {{"Rope", 27003, 2, 10}}), true},
        {31, 0, shopGiveTextOf({}), true},
        {20, 0, shopChosenText({{"Sword", 9, 50}}, BIG5("工匠")), true},
        {22, 0, shopChosenText({{"Sword", 9, 50}}), true},
        {17, 0, skillOfferText(master), true},
        {18, 0, skillForgetText({{"Smithing", 3, 1}}), true},
        {24, 0, petSkillOfferText({{"Bite"}, {"Ram"}}), true},
        {25, 0, petChoiceText(5, {{"Rex", 9, 4}}), true, true},
        {26, 0, petSlotText({{"Guard", 3}, {""}}), true, true},
        {42, 0, petSkillOfferText({{"Bite"}, {"Ram"}}), true},
        {43, 0, petChoiceRaceText(5, 0, {{"Rex", 9, 4}}), true, true},
        {44, 0, petSlotText({{"Guard", 3}, {""}}), true, true},
        {36, 0, "5|Barber|Pick a new face.", true},
        {37, 1 | 2 | 4 | 8, "245300|Is this yours?", true},
        {SERVER_TYPE_MESSAGE_BOARD, 0x30, boardPage, true},
    };
    for (const ServerCase& c : cases) {
        SCOPED_TRACE("server window type " + std::to_string(c.type));
        // Closed as the game closes them, not only freed, so a window lets
        // go of what it holds (the item choice its pick on the mouse).
        if (!c.follows)
            closeAllWindows();
        ServerWindowState.type = -1;
        moveAway();
        const int opened = openServerWindowSettled(c.type, c.buttons, c.text);
        ASSERT_NE(opened, 0) << "a server window opens";
        expectNothingCovered();
        int checked = checkOpenWindows();
        if (c.pictures) {
            EXPECT_GT(checked, 0) << "window " << opened << " shows its buttons";
        }
        for (int f = 0; f < 4; ++f)
            RunActions();
    }
}

// The screens that draw their buttons themselves: each case runs one frame
// of its screen and names a button's hit area and pictures. A press-free
// hold shows the held picture where the screen has one.
struct ScreenCase {
    const char* what;
    std::function<void()> show;   // one frame of the screen, the queue emptied first
    Rect hit;
    int normal, hovered, held;    // held 0: none
};

// The points where a screen draws a button's picture, its offset added,
// for pictures that windows or other screens draw by another point (the
// corner of their hit areas): each is checked to stand at its point, so
// that its share is the one the screen gives it.
struct ScreenPoint {
    const char* what;
    int x, y;
};

const ScreenPoint ScreenPoints[] = {
    // The yes/no box places Yes and No at 40 left and right of its middle,
    // 67 below its top.
    {"yes/no Yes", 280, 192 + 67},
    {"yes/no No", 360, 192 + 67},
    // The notices place OK near the middle of its hit area.
    {"connection lost OK", 320, 156 + 4 * 28 + 9},
    {"engraving error OK", 320, 277},
    // The number pad places its maximum key at (87, 48) on the pad, here at
    // (118, 146).
    {"key 11", 118 + 87, 146 + 48},
    // The creation pages place their buttons at the middle of their hit
    // rectangles.
    {"look page OK", 289, 409},
    {"look page face set", 212, 429},
    {"look page colour minus", 467, 277},
    {"look page colour plus", 568, 277},
    {"detail page OK", 483, 381},
    {"detail page eyes minus", 411, 137},
    {"detail page eyes plus", 442, 137},
    {"detail page mouth minus", 411, 155},
    {"detail page mouth plus", 442, 155},
    {"detail page variant minus", 461, 157},
    {"detail page variant plus", 537, 157},
    {"detail page stat 0 minus", 509, 205},
    {"detail page stat 0 plus", 523, 205},
    {"detail page stat 4 minus", 509, 205 + 56},
    {"detail page stat 4 plus", 523, 205 + 56},
    {"detail page element 0 minus", 509, 313},
    {"detail page element 0 plus", 523, 313},
    {"detail page element 1 minus", 509, 327},
    {"detail page element 1 plus", 523, 327},
};

const ScreenPoint* screenPointOf(const std::string& what)
{
    for (const ScreenPoint& p : ScreenPoints)
        if (what == p.what)
            return &p;
    return nullptr;
}

// Checks one picture of a screen's button: drawn at the screen's point where
// it has one, on its stated share (PlaceShares) with its middle answering.
void checkScreenPicture(const ScreenCase& c, const std::vector<Drawn>& own, int number, const char* state)
{
    std::string what = std::string(c.what) + " " + state;
    const ScreenPoint* point = screenPointOf(c.what);
    if (point != nullptr) {
        ASSERT_EQ(own.size(), 1u) << what << ": its own sprite of graphic " << number;
        short ox = 0, oy = 0;
        getGraphicOffset(indexOf(number), &ox, &oy);
        EXPECT_EQ(own[0].rect.x, point->x + ox) << what;
        EXPECT_EQ(own[0].rect.y, point->y + oy) << what;
    }
    const PlaceShare* place = placeShareOf(c.what);
    expectAnswers(own, number, c.hit, what, place != nullptr ? place->share : -1);
}

class ScreenButtons : public ButtonCover {
protected:
    void checkScreen(const ScreenCase& c)
    {
        SCOPED_TRACE(c.what);
        moveAway();
        c.show();
        std::vector<Drawn> away = queuedSprites();
        const int mx = c.hit.x + c.hit.width / 2, my = c.hit.y + c.hit.height / 2;
        onMouseMove(mx, my);
        c.show();
        std::vector<Drawn> over = queuedSprites();
        checkScreenPicture(c, ownSprites(away, over, c.normal), c.normal, "normal");
        checkScreenPicture(c, ownSprites(over, away, c.hovered), c.hovered, "hovered");
        if (c.held != 0) {
            MouseState.down = MOUSE_LEFT;
            c.show();
            checkScreenPicture(c, ownSprites(queuedSprites(), away, c.held), c.held, "held");
        }
        moveAway();
    }
    // Each case of one screen checked in turn; the cases, for the screen's
    // whole check.
    template <size_t N>
    std::vector<const ScreenCase*> checkEachScreenCase(const ScreenCase (&cases)[N])
    {
        std::vector<const ScreenCase*> all;
        for (const ScreenCase& c : cases) {
            checkScreen(c);
            all.push_back(&c);
        }
        return all;
    }
    // One frame of a screen with the mouse away, judged whole against the
    // hit areas of its buttons (the cases of that screen).
    void expectScreenClear(const std::vector<const ScreenCase*>& screen)
    {
        ASSERT_FALSE(screen.empty());
        SCOPED_TRACE(std::string("the screen of ") + screen[0]->what);
        std::vector<CoverHit> hits;
        for (const ScreenCase* c : screen)
            hits.push_back({c->hit.x, c->hit.y, c->hit.width, c->hit.height, {c->normal, c->hovered, c->held}, c->what});
        moveAway();
        screen[0]->show();
        expectNothingCovered(hits);
    }
    // Frames of a box until its frame has opened and its button is drawn.
    void openBox(const std::function<void()>& show, int number)
    {
        moveAway();
        // What the last frame queued is no box of this one's.
        clearDisplayQueue();
        for (int f = 0; f < 40 && ownSprites(queuedSprites(), {}, number).empty(); ++f)
            show();
    }
};

void boxFrame(const std::function<void()>& box)
{
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
    box();
    RunActions();
    MouseState.events = 0;
}

// The shop's confirmation panel, by mode: its header and question, its
// entries and numbers stand clear of Yes and No, and they of each other;
// Yes and No answer where they are drawn.
TEST_F(ScreenButtons, TheShopConfirmationsDrawTheirAnswersWhereTheyAnswerAndLeaveTheirTextsUncovered)
{
    setDefaultWindowPositions();
    ShopGiveText give;
    give.ownCount = 5;
    const struct {
        int type;
        std::string text;
    } cases[] = {
        {6, shopBuyText({{"Herb", 27001, 10, 10}, {"Rope", 27003, 7, 10}})},
        {31, shopGiveTextOf(give)},
    };
    const ScreenCase answers[] = {
        {"shop confirmation Yes", [this] { frame(); }, {108, 381, 66, 17}, 245323, 245325, 245324},
        {"shop confirmation No", [this] { frame(); }, {471, 381, 66, 17}, 245326, 245328, 245327},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("shop type " + std::to_string(c.type));
        closeAllWindows();
        ServerWindowState.type = -1;
        moveAway();
        ASSERT_EQ(openServerWindowSettled(c.type, 0, c.text, WINDOW_SHOP_WINDOW), WINDOW_SHOP_WINDOW);
        WindowInstance* w = findOpenWindow(WINDOW_SHOP_WINDOW);
        ShopItemRecord[0].count = 1;
        ShopState.give.giveCount = 2;
        refreshShopRows();
        PlayerRecord.gold = 1000;
        onMouseMove(w->x + 294 + 33, w->y + 333 + 8);
        onLeftButtonDown(w->x + 294 + 33, w->y + 333 + 8);
        onLeftButtonUp(w->x + 294 + 33, w->y + 333 + 8);
        frame();
        ASSERT_EQ(w->controls[SHOP_C_CONFIRM].active, 1) << "the confirmation is open";
        for (const ScreenCase& a : answers)
            checkScreen(a);
        ASSERT_EQ(w->controls[SHOP_C_CONFIRM].active, 1) << "the confirmation stays open while no press comes";
        // The panel takes every mouse event of the window: its hit areas
        // are the answers alone.
        std::vector<CoverHit> hits;
        for (const ScreenCase& a : answers)
            hits.push_back({a.hit.x, a.hit.y, a.hit.width, a.hit.height, {a.normal, a.hovered, a.held}, a.what});
        moveAway();
        frame();
        expectNothingCovered(hits, false);
        for (int f = 0; f < 4; ++f)
            RunActions();
    }
}

// The skill master's question over the pet lesson's slot page: its OK and
// cancel answer where they are drawn, and nothing of the frame is covered.
TEST_F(ScreenButtons, TheSkillMasterQuestionDrawsItsAnswersWhereTheyAnswer)
{
    setDefaultWindowPositions();
    closeAllWindows();
    ServerWindowState.type = -1;
    moveAway();
    ASSERT_EQ(openServerWindowSettled(24, 0, petSkillOfferText({{"Bite"}, {"Ram"}})), WINDOW_SKILL_MASTER_WINDOW);
    WindowInstance* w = findOpenWindow(WINDOW_SKILL_MASTER_WINDOW);
    ASSERT_NE(w, nullptr);
    const auto press = [this](WindowInstance* in, int control) {
        const ControlInstance& c = in->controls[control];
        const int x = in->x + c.x + c.width / 2, y = in->y + c.y + c.height / 2;
        onMouseMove(x, y);
        onLeftButtonDown(x, y);
        onLeftButtonUp(x, y);
        frame();
        moveAway();
        frame();
    };
    // The lesson's pages in turn; a press on the slot page's free slot opens
    // the question.
    ServerWindowState.type = -1;
    ASSERT_EQ(openServerWindowSettled(25, 0, petChoiceText(5, {{"Rex", 9, 4}})), WINDOW_SKILL_MASTER_WINDOW);
    ServerWindowState.type = -1;
    ASSERT_EQ(openServerWindowSettled(26, 0, petSlotText({{"Guard", 3}, {""}})), WINDOW_SKILL_MASTER_WINDOW);
    ASSERT_EQ(findOpenWindow(WINDOW_SKILL_MASTER_WINDOW), w) << "the pages follow in one window";
    press(w, SKM_C_ROW + 1);
    ASSERT_EQ(w->controls[SKM_C_QUESTION].active, 1) << "the question is open";
    const ScreenCase answers[] = {
        {"skill master question OK", [this] { frame(); }, {240, 310, 66, 17}, 245323, 245325, 245324},
        {"skill master question cancel", [this] { frame(); }, {334, 310, 66, 17}, 245326, 245328, 245327},
    };
    std::vector<CoverHit> hits;
    for (const ScreenCase& a : answers) {
        checkScreen(a);
        hits.push_back({a.hit.x, a.hit.y, a.hit.width, a.hit.height, {a.normal, a.hovered, a.held}, a.what});
    }
    ASSERT_EQ(w->controls[SKM_C_QUESTION].active, 1) << "the question stays open while no press comes";
    moveAway();
    frame();
    expectNothingCovered(hits, false);
}

TEST_F(ScreenButtons, TheBoxesDrawTheirButtonsWhereTheyAnswer)
{
    const int top = 240 - 48;
    const ScreenCase cases[] = {
        {"message box OK", [] { boxFrame([] { showMessageBox(BIG5("確定")); }); },
         {320 - 33, top + 61, 66, 17}, 243048, 243050, 0},
        {"yes/no Yes", [] { boxFrame([] { runYesNoBoxDefault(320, 240, BIG5("可以嗎？"), 0); }); },
         {320 - 73, top + 59, 80, 17}, 245323, 245325, 0},
        {"yes/no No", [] { boxFrame([] { runYesNoBoxDefault(320, 240, BIG5("可以嗎？"), 0); }); },
         {320 + 7, top + 59, 55, 17}, 245326, 245328, 0},
        {"connection lost OK", [] { boxFrame([] { showConnectionLostBox(); }); }, {287, 272, 66, 17}, 243048, 243050, 0},
        {"engraving error OK", [] { boxFrame([] { drawEngravingParts(); }); }, {287, 268, 66, 17}, 243048, 243050, 0},
    };
    // The cases of one box: Yes and No together.
    const std::vector<std::vector<const ScreenCase*>> screens = {
        {&cases[0]}, {&cases[1], &cases[2]}, {&cases[1], &cases[2]}, {&cases[3]}, {&cases[4]}};
    Production.errorBox = ENGRAVING_BOX_RESERVED;
    for (size_t k = 0; k < std::size(cases); ++k) {
        const ScreenCase& c = cases[k];
        resetMessageBox();
        openBox(c.show, c.normal);
        checkScreen(c);
        expectScreenClear(screens[k]);
        // No box is answered: its frame would stay under the next one.
        KillAllActions();
        for (int f = 0; f < 20; ++f)
            RunActions();
    }
    Production.errorBox = ENGRAVING_BOX_NONE;
}

// The yes/no box's Yes and No lie on its plate.
TEST_F(ScreenButtons, TheYesNoBoxKeepsItsButtonsOnItsPlate)
{
    const auto box = [] { boxFrame([] { runYesNoBoxDefault(320, 240, BIG5("可以嗎？"), 0); }); };
    const Rect plate = {320 - YES_NO_DEFAULT_WIDTH / 2, 240 - YES_NO_DEFAULT_HEIGHT / 2, YES_NO_DEFAULT_WIDTH,
                        YES_NO_DEFAULT_HEIGHT};
    resetMessageBox();
    openBox(box, 245326);
    for (int number : {245323, 245326}) {
        std::vector<Drawn> drawn = ownSprites(queuedSprites(), {}, number);
        ASSERT_EQ(drawn.size(), 1u) << number;
        const Rect& r = drawn[0].rect;
        EXPECT_TRUE(plate.holds(r.x, r.y) && plate.holds(r.x + r.width - 1, r.y + r.height - 1))
            << "graphic " << number << " drawn at " << show(r) << " past the plate " << show(plate);
    }
    for (int f = 0; f < 20; ++f)
        RunActions();
}

// A press at the middle of the drawn button gives the box's answer.
TEST_F(ScreenButtons, APressAtTheMiddleOfADrawnBoxButtonAnswers)
{
    struct Answer {
        const char* box;
        int picture, answer;
        std::function<int()> show;
    };
    const Answer cases[] = {
        {"message box", 243048, 1, [] { return showMessageBox(BIG5("確定")); }},
        {"yes/no, yes", 245323, 1, [] { return runYesNoBoxDefault(320, 240, BIG5("可以嗎？"), 0); }},
        {"yes/no, no", 245326, 2, [] { return runYesNoBoxDefault(320, 240, BIG5("可以嗎？"), 0); }},
        {"connection lost", 243048, 1, [] { return showConnectionLostBox(); }},
    };
    for (const Answer& c : cases) {
        SCOPED_TRACE(c.box);
        resetMessageBox();
        moveAway();
        std::vector<Drawn> drawn;
        for (int f = 0; f < 40 && drawn.empty(); ++f) {
            clearDisplayQueue();
            ASSERT_EQ(c.show(), 0);
            RunActions();
            drawn = ownSprites(queuedSprites(), {}, c.picture);
        }
        ASSERT_EQ(drawn.size(), 1u) << "the button is drawn once";
        const Rect& r = drawn[0].rect;
        onMouseMove(r.x + r.width / 2, r.y + r.height / 2);
        MouseState.events |= MOUSE_LEFT_DOWN;
        EXPECT_EQ(c.show(), c.answer) << "a press at the middle of " << show(r);
        MouseState.events = 0;
        for (int f = 0; f < 20; ++f)
            RunActions();
    }
}

TEST_F(ScreenButtons, TheFamilyPetNoticeDrawsItsOkWhereItAnswers)
{
    ASSERT_EQ(openServerWindowSettled(SERVER_TYPE_FAMILY_PET, 0, "Pet|It likes herbs.", WINDOW_FAMILY_PET_WINDOW),
              WINDOW_FAMILY_PET_WINDOW);
    WindowInstance* w = findOpenWindow(WINDOW_FAMILY_PET_WINDOW);
    FamilyPetState.noticeOn = 1;
    snprintf(FamilyPetState.notice, sizeof FamilyPetState.notice, "%s", "Fed.");
    w->controls[FAMILY_PET_C_NOTICE].active = 1;
    const ScreenCase notice = {"family pet notice OK", [this] { frame(); }, {287, 218, 66, 17}, 243048, 243050, 0};
    checkScreen(notice);
    expectScreenClear({&notice});
}

// The number pad of the amount dialog: each key answers on its hit box
// (inclusive ends) round its draw point.
TEST_F(ScreenButtons, TheNumberPadDrawsItsKeysWhereTheyAnswer)
{
    WindowInstance* w = openWindow(WINDOW_AMOUNT_DIALOG);
    ASSERT_NE(w, nullptr);
    for (int f = 0; f < 14; ++f)
        frame();
    const int cx = w->x + w->controls[2].x, cy = w->y + w->controls[2].y;
    std::vector<ScreenCase> cases;
    std::vector<std::string> names;
    names.reserve(13);
    auto add = [&](const std::string& name, int x1, int y1, int x2, int y2, int graphic) {
        names.push_back(name);
        cases.push_back({names.back().c_str(), [this] { frame(); },
                         {cx + x1, cy + y1, x2 - x1 + 1, y2 - y1 + 1}, graphic, graphic + 2, graphic + 1});
    };
    for (int k = 1; k <= 9; ++k) {
        int c = (k - 1) % 3, r = (k - 1) / 3;
        add("key " + std::to_string(k), 24 * c, 38 - 20 * r, 24 * c + 20, 56 - 20 * r, 243170 + 3 * k);
    }
    add("key 0", 0, 58, 20, 76, 243170);
    for (int i = 0; i < 3; ++i)
        add("key " + std::to_string(10 + i), 75, 18 + 20 * i, 99, 36 + 20 * i, 243200 + 3 * i);
    std::vector<const ScreenCase*> pad;
    for (const ScreenCase& c : cases) {
        checkScreen(c);
        pad.push_back(&c);
    }
    expectScreenClear(pad);
}

// The login screen of edition 4 once its form is up: the form over the
// screen's background and panel.
TEST_F(ScreenButtons, TheLoginFormDrawsItsButtonsWhereTheyAnswer)
{
    initLoginFormEdition4();
    setGameModeStep(GAME_MODE_LOGIN, 3);
    const auto screen = [] { boxFrame([] { updateLoginModeEdition4(); }); };
    const ScreenCase cases[] = {
        {"login OK", screen, {240, 452, 64, 16}, 243048, 243050, 0},
        {"login Exit", screen, {332, 452, 64, 16}, 245153, 245155, 0},
    };
    for (const ScreenCase& c : cases)
        checkScreen(c);
    ASSERT_EQ(ScreenStep, 3) << "no press left the form";
    expectScreenClear({&cases[0], &cases[1]});
}

// The creation pages, with every point button live: stats of 3 with points
// left, elements 0 and 1 at 2 (their opposites 2 and 3 at 0 are blocked).
TEST_F(ScreenButtons, TheCreationPagesDrawTheirButtonsWhereTheyAnswer)
{
    const auto look = [] { boxFrame([] { runLookPage(); }); };
    const auto detail = [] { boxFrame([] { runDetailPage(); }); };
    CharacterCreate.faceSet = 0;
    const ScreenCase lookCases[] = {
        {"look page OK", look, {256, 400, 65, 17}, 243048, 243050, 243049},
        {"look page Back", look, {105, 400, 66, 17}, 245045, 245047, 245046},
        {"look page face set", look, {203, 420, 18, 18}, 243033, 243035, 243034},
        {"look page colour minus", look, {458, 268, 18, 18}, 243030, 243032, 243031},
        {"look page colour plus", look, {559, 268, 18, 18}, 243033, 243035, 243034},
    };
    std::vector<const ScreenCase*> lookPage, detailPage;
    for (const ScreenCase& c : lookCases) {
        checkScreen(c);
        lookPage.push_back(&c);
    }
    expectScreenClear(lookPage);
    initDetailPage();
    for (int i = 0; i < CREATE_STATS; ++i)
        CharacterCreate.stats[i] = 3;
    CharacterCreate.statPoints = 5;
    CharacterCreate.elements[0] = CharacterCreate.elements[1] = 2;
    CharacterCreate.elements[2] = CharacterCreate.elements[3] = 0;
    CharacterCreate.elementPoints = 6;
    const ScreenCase detailCases[] = {
        {"detail page OK", detail, {450, 372, 65, 17}, 243048, 243050, 243049},
        {"detail page Back", detail, {371, 372, 66, 17}, 245045, 245047, 245046},
        {"detail page eyes minus", detail, {407, 130, 9, 13}, 245066, 245068, 245067},
        {"detail page eyes plus", detail, {438, 130, 9, 13}, 245063, 245065, 245064},
        {"detail page mouth minus", detail, {407, 148, 9, 13}, 245066, 245068, 245067},
        {"detail page mouth plus", detail, {438, 148, 9, 13}, 245063, 245065, 245064},
        {"detail page variant minus", detail, {457, 150, 9, 13}, 245066, 245068, 245067},
        {"detail page variant plus", detail, {533, 150, 9, 13}, 245063, 245065, 245064},
        {"detail page stat 0 minus", detail, {504, 199, 11, 11}, 243006, 243008, 243007},
        {"detail page stat 0 plus", detail, {518, 199, 11, 11}, 243003, 243005, 243004},
        {"detail page stat 4 minus", detail, {504, 199 + 56, 11, 11}, 243006, 243008, 243007},
        {"detail page stat 4 plus", detail, {518, 199 + 56, 11, 11}, 243003, 243005, 243004},
        {"detail page element 0 minus", detail, {504, 307, 11, 11}, 243006, 243008, 243007},
        {"detail page element 0 plus", detail, {518, 307, 11, 11}, 243003, 243005, 243004},
        {"detail page element 1 minus", detail, {504, 321, 11, 11}, 243006, 243008, 243007},
        {"detail page element 1 plus", detail, {518, 321, 11, 11}, 243003, 243005, 243004},
    };
    for (const ScreenCase& c : detailCases) {
        checkScreen(c);
        // The point buttons keep answering at the middle pixel of what is
        // drawn: a hold there shows the held picture.
        if (screenPointOf(c.what) == nullptr || c.hit.width != 11)
            continue;
        moveAway();
        detail();
        std::vector<Drawn> away = queuedSprites();
        onMouseMove(c.hit.x + c.hit.width / 2, c.hit.y + c.hit.height / 2);
        detail();
        std::vector<Drawn> hovered = ownSprites(queuedSprites(), away, c.hovered);
        ASSERT_EQ(hovered.size(), 1u);
        const Rect& r = hovered[0].rect;
        onMouseMove(r.x + r.width / 2, r.y + r.height / 2);
        detail();
        EXPECT_EQ(ownSprites(queuedSprites(), away, c.hovered).size(), 1u)
            << c.what << ": the middle of " << show(r) << " is over the button";
        moveAway();
    }
    for (const ScreenCase& c : detailCases)
        detailPage.push_back(&c);
    expectScreenClear(detailPage);
}

// Character select with a character in slot 0 (body family 0: its body
// arrows shown) and slot 1 free: its buttons, which it draws by their
// corners, answer where they are drawn.
TEST_F(ScreenButtons, TheCharacterSelectScreenDrawsItsButtonsWhereTheyAnswer)
{
    memset(CharacterSlot, 0, sizeof CharacterSlot);
    snprintf(CharacterSlot[0].name, sizeof CharacterSlot[0].name, "%s", "Hero");
    CharacterSlot[0].level = 12;
    CharacterSlot[0].faceGraphic = 30000;
    CharacterSlot[0].value19 = 1;
    setGameModeStep(GAME_MODE_CHARACTER_SELECT, 11);
    const auto screen = [] { boxFrame([] { updateCharacterSelectMode(); }); };
    const ScreenCase cases[] = {
        {"character select enter", screen, {92, 321, 64, 16}, 245075, 245077, 0},
        {"character select delete", screen, {166, 321, 64, 16}, 245072, 245074, 0},
        {"character select previous face", screen, {171, 141, 12, 16}, 245066, 245068, 0},
        {"character select next face", screen, {248, 141, 12, 16}, 245063, 245065, 0},
        {"character select body left", screen, {65, 205, 12, 16}, 245066, 245068, 0},
        {"character select body right", screen, {250, 205, 12, 16}, 245063, 245065, 0},
        {"character select create", screen, {444, 321, 64, 16}, 245069, 245071, 0},
        {"character select Back", screen, {534, 438, 64, 16}, 245045, 245047, 0},
    };
    const std::vector<const ScreenCase*> all = checkEachScreenCase(cases);
    ASSERT_EQ(GameMode, GAME_MODE_CHARACTER_SELECT) << "no press left the screen";
    expectScreenClear(all);
}

// Server select with two pages of servers: its page button, its rows, Back
// and Exit, drawn by their corners, answer where they are drawn.
TEST_F(ScreenButtons, TheServerSelectScreenDrawsItsButtonsWhereTheyAnswer)
{
    std::string words = "updated";
    for (int i = 0; i < 8; ++i)
        words += " IP:" + std::to_string(i) + ":127.0.0.1:9030";
    parseServerTable(words.c_str());
    setGameModeStep(GAME_MODE_SERVER_SELECT, 1);
    const auto screen = [] { boxFrame([] { updateServerSelectMode(); }); };
    const ScreenCase cases[] = {
        {"server select page", screen, {191, 348, 16, 16}, 243033, 243035, 0},
        {"server select row 0", screen, {113, 108, 184, 32}, 30101, 30102, 0},
        {"server select row 5", screen, {113, 108 + 32 * 5, 184, 32}, 30351, 30352, 0},
        {"server select Back", screen, {540, 360, 64, 16}, 245045, 245047, 0},
        {"server select Exit", screen, {540, 392, 64, 16}, 245153, 245155, 0},
    };
    const std::vector<const ScreenCase*> all = checkEachScreenCase(cases);
    ASSERT_EQ(GameMode, GAME_MODE_SERVER_SELECT) << "no press left the screen";
    expectScreenClear(all);
}

} // namespace
