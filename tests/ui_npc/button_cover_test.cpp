// Every button is drawn where it answers: on the sample data, the picture a
// window or message box queues for a control covers the centre of that
// control's hit area, so a click in the middle of what the player sees
// reaches the control. The windows are opened as the client opens them;
// the frame's display queue says where each picture lands.
#include "bank_texts.h"
#include "golden_window_fixture.h"
#include "shop_texts.h"
#include "skill_master_texts.h"

#include "gfx/sprmgr.h"
#include "plat_text.h"
#include "login/login_boxes.h"
#include "net/payload_fields.h"
#include "ui/chat_bar.h"
#include "ui/connection_lost_box.h"
#include "ui/window_controls.h"
#include "ui/window_table.h"
#include "ui_npc/confirm_dialog.h"
#include "ui_npc/message_window.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Rect {
    int x, y, width, height;
    bool holds(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

std::string show(const Rect& r)
{
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ") " << r.width << " by " << r.height;
    return out.str();
}

// Where the renderer puts the pixels of a queued sprite: a whole graphic at
// the entry's point, a source rectangle moved by the part cut off before
// the graphic's corner.
Rect drawnRect(const DisplayEntry& e)
{
    short width = 0, height = 0;
    getGraphicSize(e.graphic, &width, &height);
    int x, y, sx, sy, sw, sh;
    if (!spriteDrawnPart(e, width, height, &x, &y, &sx, &sy, &sw, &sh))
        return {x, y, 0, 0};
    return {x, y, sw, sh};
}

// The rectangles of every queued sprite of a graphic number.
std::vector<Rect> drawnRects(int number)
{
    std::vector<Rect> out;
    int index = 0;
    getGraphicIndex(number, &index);
    if (index <= 0)
        return out;
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        if ((e.kind == DISPLAY_SPRITE || e.kind == DISPLAY_SPRITE_RECT) && e.graphic == index)
            out.push_back(drawnRect(e));
    }
    return out;
}

// Fails unless a picture of the graphic covers the centre of the hit area.
void expectDrawnOver(int number, const Rect& hit, const std::string& what)
{
    std::vector<Rect> drawn = drawnRects(number);
    int cx = hit.x + hit.width / 2, cy = hit.y + hit.height / 2;
    for (const Rect& r : drawn)
        if (r.holds(cx, cy))
            return;
    std::ostringstream where;
    for (const Rect& r : drawn)
        where << " " << show(r);
    ADD_FAILURE() << what << ": graphic " << number << " answers at " << show(hit) << " but is drawn at"
                  << (drawn.empty() ? " no place" : where.str());
}

// The picture a control shows: an image control's graphic; the message
// window's buttons are areas that keep their picture in their value.
int pictureOf(int id, const ControlInstance& c)
{
    if (c.kind == CONTROL_IMAGE && c.data != nullptr)
        return ((const ImageControlData*)c.data)->graphic;
    if ((id == WINDOW_MESSAGE_WINDOW || id == WINDOW_MESSAGE_WINDOW_SPARE) && c.kind == CONTROL_AREA &&
        c.handler == messageButtonControl)
        return c.value;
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

class ButtonCover : public GoldenWindowTest {
protected:
    // Checks each button of every open window against this frame's
    // queue; returns the number checked.
    int checkOpenWindows(void)
    {
        int checked = 0;
        for (int id = 1; id < WINDOW_ID_COUNT; ++id) {
            WindowInstance* w = findOpenWindow(id);
            for (int i = 0; w != nullptr && i < w->controlCount; ++i) {
                const ControlInstance& c = w->controls[i];
                if (!isButton(id, c))
                    continue;
                expectDrawnOver(pictureOf(id, c),
                                {w->x + c.x, w->y + c.y, c.width, c.height},
                                "window " + std::to_string(id) + " control " + std::to_string(i));
                checked++;
            }
        }
        return checked;
    }
    // Opens window id alone, runs two frames with the mouse away from it and
    // checks each of its buttons; returns the number checked.
    int checkWindow(int id)
    {
        SCOPED_TRACE("window " + std::to_string(id));
        onMouseMove(639, 479);
        if (openWindow(id) == nullptr)
            return 0;
        frame();
        frame();
        closeDisplayQueue();
        int checked = checkOpenWindows();
        releaseWindows();
        return checked;
    }
};

TEST_F(ButtonCover, EveryWindowOfTheTableDrawsItsButtonsOverTheirHitAreas)
{
    setDefaultWindowPositions();
    int checked = 0;
    for (int id = 1; id < WINDOW_ID_COUNT; ++id) {
        // The dialog with all six buttons; the chat bar drawn.
        if (id == WINDOW_CONFIRM_DIALOG)
            ConfirmDialogSetup.buttonMask = 0x3F;
        ChatBarShown = 1;
        checked += checkWindow(id);
    }
    EXPECT_GT(checked, 150) << "buttons of most windows are checked";
}

// Every window the server opens, by its type, with a text of that type: the
// window stands open after its opening (a zoom or an effect) and each of its
// buttons is drawn over its hit area.
struct ServerCase {
    int type, buttons;
    std::string text;
    bool pictures;        // its buttons are pictures (the choice boxes' are texts)
    bool follows = false; // the next page of the window before it, which stays open
};

TEST_F(ButtonCover, EveryServerWindowDrawsItsButtonsOverTheirHitAreas)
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
    const std::vector<ServerCase> cases = {
        {SERVER_TYPE_FEED_BOX, 0, bankAllText({ring}, {}, 0), true},
        {0, 0x3F, "A message with every button", true},
        {10, 0x3F, "A large message", true},
        {35, 1, "Another message", true},
        {19, 0, "1|30|Ann|100|12|0|Bob|50|3|80", false},
        {5, 0, "1|Trader|Buy or sell?|3", false},
        {16, 0, "1|Teacher|Learn or forget?", false},
        {27, 0, "1|Swordsman|Trade?", false},
        {SERVER_TYPE_BANK, 0, bankAllText({ring}, {dog}, 5000), true},
        {SERVER_TYPE_FAMILY_PET, 0, "Pet|It likes herbs.", true},
        {6, 0, shopBuyText({{"Herb", 27001, 10, 10}, {"Rope", 27003, 7, 10}}), true},
        {7, 0, shopSellText({{"Herb", 8, 5, 3}}), true},
        {28, 0, shopTradeInText(27001, "Herb", {{"Rope", 27003, 2, 10}}), true},
        {31, 0, shopGiveTextOf({}), true},
        {20, 0, shopChosenText({{"Sword", 9, 50}}), true},
        {22, 0, shopChosenText({{"Sword", 9, 50}}), true},
        {17, 0, skillOfferText({}), true},
        {18, 0, skillForgetText({{"Smithing", 3, 1}}), true},
        {24, 0, petSkillOfferText({{"Bite"}, {"Ram"}}), true},
        {25, 0, petChoiceText(5, {{"Rex", 9, 4}}), true, true},
        {26, 0, petSlotText({{"Guard", 3}, {""}}), true, true},
        {36, 0, "5|Barber|Pick a new face.", true},
        {37, 1 | 2 | 4 | 8, "245300|Is this yours?", true},
        {SERVER_TYPE_MESSAGE_BOARD, 0x30, boardPage, true},
    };
    for (const ServerCase& c : cases) {
        SCOPED_TRACE("server window type " + std::to_string(c.type));
        ServerWindowState.type = -1;
        if (!c.follows)
            releaseWindows();
        onMouseMove(639, 479);
        ASSERT_EQ(openServerWindow(c.type, c.buttons, 100, 1001, c.text.c_str()), 1);
        int opened = 0;
        for (int f = 0; f < 60 && opened == 0; ++f) {
            frame();
            for (int id = 1; id < WINDOW_ID_COUNT; ++id)
                if (findOpenWindow(id) != nullptr)
                    opened = id;
        }
        ASSERT_NE(opened, 0) << "a server window opens";
        for (int f = 0; f < 12; ++f)
            frame();
        closeDisplayQueue();
        int checked = checkOpenWindows();
        if (c.pictures) {
            EXPECT_GT(checked, 0) << "window " << opened << " shows its buttons";
        }
        for (int f = 0; f < 4; ++f)
            RunActions();
    }
}

// The message boxes draw their buttons and test the mouse themselves: each
// box is shown until its button is drawn; the button's hit area is found by
// where the box shows its hover picture; the drawn picture must cover that
// area's centre, and a left press in its middle give the button's answer.
struct BoxCase {
    const char* box;
    int picture;                 // the button's picture with the mouse away
    int hovered;                 // its picture with the mouse over the button
    int answer;                  // what the box returns for that button
    std::function<int()> show;   // one frame of the box; its result
};

// Whether the box shows the button's hover picture with the mouse at (x, y).
bool hoversAt(const BoxCase& c, int x, int y)
{
    onMouseMove(x, y);
    MouseState.events = 0;
    clearDisplayQueue();
    c.show();
    return !drawnRects(c.hovered).empty();
}

// The button's hit area as the box answers it: the run of mouse positions
// through (x, y) at which it shows the hover picture, across and down.
Rect probedHitArea(const BoxCase& c, int x, int y)
{
    int left = x, right = x, top = y, bottom = y;
    while (left > 0 && hoversAt(c, left - 1, y))
        left--;
    while (right < 639 && hoversAt(c, right + 1, y))
        right++;
    while (top > 0 && hoversAt(c, x, top - 1))
        top--;
    while (bottom < 479 && hoversAt(c, x, bottom + 1))
        bottom++;
    return {left, top, right - left + 1, bottom - top + 1};
}

TEST_F(ButtonCover, EveryMessageBoxAnswersAClickInTheMiddleOfItsDrawnButtons)
{
    const BoxCase cases[] = {
        {"message box", 243048, 243050, 1, [] { return showMessageBox(BIG5("確定")); }},
        {"yes or no, yes", 245323, 245325, 1, [] { return runYesNoBoxDefault(320, 240, BIG5("可以嗎？"), 0); }},
        {"yes or no, no", 245326, 245328, 2, [] { return runYesNoBoxDefault(320, 240, BIG5("可以嗎？"), 0); }},
        {"connection lost", 243048, 243050, 1, [] { return showConnectionLostBox(); }},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.box);
        resetMessageBox();
        onMouseMove(639, 479);
        std::vector<Rect> drawn;
        for (int f = 0; f < 40 && drawn.empty(); ++f) {
            clearDisplayQueue();
            ASSERT_EQ(c.show(), 0);
            RunActions();
            drawn = drawnRects(c.picture);
            MouseState.events = 0;
        }
        ASSERT_EQ(drawn.size(), 1u) << "the button is drawn once";
        int mx = drawn[0].x + drawn[0].width / 2, my = drawn[0].y + drawn[0].height / 2;
        ASSERT_TRUE(hoversAt(c, mx, my)) << "the middle of " << show(drawn[0]) << " is over the button";
        Rect hit = probedHitArea(c, mx, my);
        clearDisplayQueue();
        onMouseMove(639, 479);
        c.show();
        expectDrawnOver(c.picture, hit, c.box);
        onMouseMove(mx, my);
        MouseState.events |= MOUSE_LEFT_DOWN;
        EXPECT_EQ(c.show(), c.answer) << "a press at the middle of " << show(drawn[0]);
        MouseState.events = 0;
        for (int f = 0; f < 20; ++f)
            RunActions();
    }
}

} // namespace
