// The battle item window (window 27) in a running battle's command input:
// every way of using or equipping an item with its checks, refusal lines
// and sounds and the command it sends; the cells under the mouse, busy
// slots, the panel's slide, the popup pages and the right button.
#include "battle_harness.h"
#include "sample_sound.h"

#include "base/game_state.h"
#include "battle/battle_commands.h"
#include "battle/battle_mode.h"
#include "battle/battle_units.h"
#include "battle/target_marks.h"
#include "gfx/sprmgr.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/battle_item_window.h"
#include "ui/bottom_bar.h"
#include "ui/command_bar.h"
#include "ui/drag_drop.h"
#include "ui/item_popup.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/window_set.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum {
    ITEM_WINDOW = 27,
    POTION = 30,    // an item kind
    ARMOUR = 10,    // other equipment
    SWORD = 2,      // a weapon
    FIST = 7,       // the weapon that needs no bag slot
    ICON = 27000,
    ONE_ENEMY = 0x61,   // target flags: a target, of the other side, picked singly
    WINDOW_X = 320,
    WINDOW_Y = 120,
};

// Centres of the eight equipment cells on the panel, and the panel's place
// in the window when it is out.
const int EquipmentCentres[8][2] = {{115, 30}, {51, 130}, {51, 80}, {180, 80},
                                    {180, 130}, {51, 30}, {180, 30}, {180, 180}};
const int PANEL_OUT_X = -197, PANEL_Y = 17;

void putItem(int slot, int kind, int useFlags = 0, int appraised = 1, int targetFlags = 0, int pages = 1)
{
    ItemRecordData& item = ItemRecord[slot];
    memset(&item, 0, sizeof item);
    item.used = 1;
    snprintf(item.name, sizeof item.name, "Item%d", slot);
    item.graphic = ICON + slot % 10;
    item.kind = kind;
    item.value4 = (int16_t)useFlags;
    item.value5 = (int16_t)targetFlags;
    item.value6 = (int16_t)appraised;
    item.pageCount = pages;
    item.flags = slot < 8 ? 0x80 : 0;
}

class BattleItemWindowTest : public BattleHarness {
protected:
    // Command input of a turn with the hero at 0 and the wolf at 10, the
    // bag as the case leaves it, window 27 opened by the bar's entry point.
    void openInTurn(bool panelOut)
    {
        ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610, 100, 1));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 300));
        feed(buildTurnValues(0, 0));
        feed(buildCommandedText(1, 1));
        BattleStatusRecord hero, wolf;
        hero.name = "Hero";
        wolf.position = 10;
        wolf.name = "Wolf";
        feed(buildStatusText(0, {hero, wolf}));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_COMMAND; }, 600));
        ASSERT_TRUE(framesUntil([] { return getCommandBarState() == BAR_SETTLED; }, 60));
        BattleItemPanelState = panelOut ? 0 : 0xFF;
        openBattleItemWindow();
        ASSERT_TRUE(framesUntil(
            [] { return findOpenWindow(ITEM_WINDOW) != nullptr && CommandInput.itemWindowOpening == nullptr; }, 60));
        // Where the panel fits on the screen when it is out.
        window()->x = WINDOW_X;
        window()->y = WINDOW_Y;
        frames(2);
        from = trace.size();
    }
    WindowInstance* window() const { return findOpenWindow(ITEM_WINDOW); }
    // Screen centre of bag slot i (0-19) and of equipment slot k (panel out).
    void bagCentre(int i, int* x, int* y)
    {
        *x = window()->x + 8 + 15 + 50 * (i % 5) + 24;
        *y = window()->y + 48 + 50 * (i / 5) + 24;
    }
    void equipmentCentre(int k, int* x, int* y)
    {
        *x = window()->x + PANEL_OUT_X + EquipmentCentres[k][0];
        *y = window()->y + PANEL_Y + EquipmentCentres[k][1];
    }
    static std::string at(int ms, const char* what, int x, int y)
    {
        return "at " + std::to_string(ms) + " " + what + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    void doubleClick(int x, int y)
    {
        script(at(0, "move", x, y) + at(40, "click", x, y) + at(80, "dblclick", x, y));
        frames(12);
    }
    // An item is picked up by one click and put down by the next.
    void drag(int x1, int y1, int x2, int y2)
    {
        script(at(0, "move", x1, y1) + at(40, "click", x1, y1) + at(80, "move", (x1 + x2) / 2, (y1 + y2) / 2) +
               at(120, "move", x2, y2) + at(160, "click", x2, y2));
        frames(16);
    }
    void moveTo(int x, int y)
    {
        script(at(0, "move", x, y));
        frames(3);
    }
    std::vector<std::string> sentB() const
    {
        std::vector<std::string> out;
        for (size_t i = from; i < trace.size(); ++i)
            for (const std::string& line : trace[i].sent)
                if (line.rfind("B ", 0) == 0)
                    out.push_back(line);
        return out;
    }
    // The newest chat log line and its code page.
    const ChatLogLine& lastChat() const
    {
        return ChatLog[(ChatLogWritePos + CHAT_LOG_LINES - 1) % CHAT_LOG_LINES];
    }
    int chatLinesSince() const
    {
        size_t n = 0;
        for (size_t i = from; i < trace.size(); ++i)
            n += trace[i].chat.size();
        return (int)n;
    }
    size_t from = 0;
};

enum Gesture { BAG_DOUBLE, DROP_ON_PANEL, HAND_ON_BAG, HAND_DOUBLE };
enum Refusal { NO_LINE, NOT_APPRAISED_USE, NOT_APPRAISED_EQUIP, NO_ROOM, NO_WEAPON };

// The refusal lines in code page 949.
const char* refusalLine(int refusal)
{
    switch (refusal) {
    case NOT_APPRAISED_USE:
        return CP949("감정하고 있지 않는 아이템은 사용할 수 없다! ");
    case NOT_APPRAISED_EQUIP:
        return CP949("감정하고 있지 않는 아이템은 장비 할 수 없다! ");
    case NO_ROOM:
        return CP949("아이템란의 빈 곳이 충분하지 않습니다! ");
    case NO_WEAPON:
        return CP949("무기를 장비 하고 있지 않습니다! ");
    }
    return "";
}

struct UseCase {
    const char* name;
    Gesture gesture;
    int slot;                  // the item slot the gesture starts on
    int kind, useFlags, appraised, targetFlags;
    int leftHand, rightHand;   // kinds in the hand slots, -1 empty
    int freeBag;               // bag slots left empty
    const char* sent;          // the B text, "" none
    int chat;                  // the refusal line
    int useSound, doneSound, refusalSound;
    bool targetPick;
};

const UseCase UseCases[] = {
    {"potionOnOwnPosition", BAG_DOUBLE, 10, POTION, 1, 1, 0, -1, -1, 19, "B I|A|0 ", NO_LINE, 1, 1, 0, false},
    {"potionNeedingATarget", BAG_DOUBLE, 10, POTION, 1, 1, ONE_ENEMY, -1, -1, 19, "", NO_LINE, 1, 0, 0, true},
    {"unappraisedPotion", BAG_DOUBLE, 10, POTION, 1, 0, 0, -1, -1, 19, "",
     NOT_APPRAISED_USE, 0, 0, 1, false},
    {"itemNotForBattle", BAG_DOUBLE, 10, POTION, 0, 1, 0, -1, -1, 19, "", NO_LINE, 0, 0, 1, false},
    {"otherEquipment", BAG_DOUBLE, 10, ARMOUR, 1, 1, 0, -1, -1, 19, "", NO_LINE, 0, 0, 1, false},
    {"weaponEquipped", BAG_DOUBLE, 12, SWORD, 0, 1, 0, -1, -1, 19, "B Q|C| ", NO_LINE, 1, 0, 0, false},
    {"unappraisedWeapon", BAG_DOUBLE, 12, SWORD, 0, 0, 0, -1, -1, 19, "",
     NOT_APPRAISED_EQUIP, 0, 0, 1, false},
    {"twoHandedWithFullHandsAndBag", BAG_DOUBLE, 12, SWORD, 0x08, 1, 0, SWORD, SWORD, 0, "",
     NO_ROOM, 0, 0, 1, false},
    {"twoHandedWithOneFreeSlot", BAG_DOUBLE, 12, SWORD, 0x08, 1, 0, SWORD, SWORD, 1, "B Q|C| ", NO_LINE, 1, 0, 0,
     false},
    {"oneHandedWithFullHandsAndBag", BAG_DOUBLE, 12, SWORD, 0, 1, 0, SWORD, SWORD, 0, "B Q|C| ", NO_LINE, 1, 0, 0,
     false},
    {"weaponDroppedOnPanel", DROP_ON_PANEL, 12, SWORD, 0, 1, 0, -1, -1, 19, "B Q|C| ", NO_LINE, 1, 0, 0, false},
    {"unappraisedWeaponDroppedOnPanel", DROP_ON_PANEL, 12, SWORD, 0, 0, 0, -1, -1, 19, "",
     NOT_APPRAISED_EQUIP, 0, 0, 1, false},
    {"potionDroppedOnPanel", DROP_ON_PANEL, 10, POTION, 1, 1, 0, -1, -1, 19, "", NO_LINE, 0, 0, 0, false},
    {"handOnBagWithoutRoom", HAND_ON_BAG, 3, SWORD, 0, 1, 0, -1, SWORD, 0, "",
     NO_ROOM, 0, 0, 1, false},
    {"handOnBagWithOneFreeSlot", HAND_ON_BAG, 3, SWORD, 0, 1, 0, -1, SWORD, 1, "B Q|FF| ", NO_LINE, 0, 1, 0, false},
    {"bothHandsNeedTwoSlots", HAND_ON_BAG, 3, SWORD, 0, 1, 0, SWORD, SWORD, 1, "",
     NO_ROOM, 0, 0, 1, false},
    {"handDoubleClicked", HAND_DOUBLE, 3, SWORD, 0, 1, 0, -1, SWORD, 1, "B Q|FF| ", NO_LINE, 0, 1, 0, false},
    {"fistNeedsNoSlotButIsNoWeaponToTakeOff", HAND_DOUBLE, 3, FIST, 0, 1, 0, -1, FIST, 0, "",
     NO_WEAPON, 0, 0, 1, false},
    {"fistBesideASwordNeedsOneSlot", HAND_DOUBLE, 3, SWORD, 0, 1, 0, FIST, SWORD, 1, "B Q|FF| ", NO_LINE, 0, 1, 0,
     false},
};

void PrintTo(const UseCase& c, std::ostream* os)
{
    *os << c.name;
}

class BattleItemUse : public BattleItemWindowTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(BattleItemUse, ChecksRefusesOrSendsTheTurnsCommand)
{
    const UseCase& c = GetParam();
    for (auto& item : ItemRecord)
        memset(&item, 0, sizeof item);
    // Fill the bag but for freeBag slots, leaving the case's slot to the case.
    int toFill = 20 - c.freeBag - (c.slot >= 8 ? 1 : 0);
    for (int s = 8 + 19; s >= 8 && toFill > 0; --s)
        if (s != c.slot) {
            putItem(s, ARMOUR);
            --toFill;
        }
    if (c.leftHand >= 0)
        putItem(2, c.leftHand, 0, 1);
    if (c.rightHand >= 0)
        putItem(3, c.rightHand, 0, 1);
    putItem(c.slot, c.kind, c.useFlags, c.appraised, c.targetFlags);
    ASSERT_NO_FATAL_FAILURE(openInTurn(c.gesture != BAG_DOUBLE));
    int uses = effectStarts(77), done = effectStarts(57), refusals = effectStarts(55);
    int chatBefore = ChatLogWritePos;
    int x, y, x2, y2;
    switch (c.gesture) {
    case BAG_DOUBLE:
        bagCentre(c.slot - 8, &x, &y);
        doubleClick(x, y);
        break;
    case DROP_ON_PANEL:
        bagCentre(c.slot - 8, &x, &y);
        equipmentCentre(3, &x2, &y2);
        drag(x, y, x2, y2);
        break;
    case HAND_ON_BAG:
        equipmentCentre(c.slot, &x, &y);
        bagCentre(0, &x2, &y2);
        drag(x, y, x2, y2);
        break;
    case HAND_DOUBLE:
        equipmentCentre(c.slot, &x, &y);
        doubleClick(x, y);
        break;
    }
    passSoundFrames(6);
    std::vector<std::string> expected;
    if (c.sent[0] != '\0')
        expected.push_back(c.sent);
    EXPECT_EQ(sentB(), expected);
    if (c.chat != NO_LINE) {
        ASSERT_NE(ChatLogWritePos, chatBefore) << "a refusal line";
        EXPECT_STREQ(lastChat().text, refusalLine(c.chat));
        EXPECT_EQ(lastChat().codePage, CP_949);
        EXPECT_EQ(lastChat().colour, 4);
        EXPECT_EQ(lastChat().kind, 3);
    } else {
        EXPECT_EQ(chatLinesSince(), 0);
    }
    EXPECT_EQ(effectStarts(77) - uses, c.useSound);
    EXPECT_EQ(effectStarts(57) - done, c.doneSound);
    EXPECT_EQ(effectStarts(55) - refusals, c.refusalSound);
    EXPECT_EQ(CommandInput.itemTargetPending, c.targetPick ? 1 : 0);
    EXPECT_EQ(anyTargetMarked() != 0, c.targetPick);
    bool acted = c.sent[0] != '\0' || c.targetPick;
    EXPECT_EQ(window() == nullptr, acted) << "the window closes once the command is chosen";
    EXPECT_EQ(getDragKind(), 0) << "no drag is left running";
}

INSTANTIATE_TEST_SUITE_P(Table, BattleItemUse, ::testing::ValuesIn(UseCases),
                         [](const ::testing::TestParamInfo<UseCase>& info) { return std::string(info.param.name); });

// A potion whose target is picked: the click on the wolf sends it with the
// wolf's position, and command input moves on.
TEST_F(BattleItemWindowTest, PotionGoesToThePickedTarget)
{
    for (auto& item : ItemRecord)
        memset(&item, 0, sizeof item);
    putItem(9, POTION, 1, 1, ONE_ENEMY);
    ASSERT_NO_FATAL_FAILURE(openInTurn(false));
    int x, y;
    bagCentre(1, &x, &y);
    doubleClick(x, y);
    ASSERT_EQ(CommandInput.itemTargetPending, 1);
    EXPECT_EQ(CommandInput.chosenItemSlot, 9);
    Action* wolf = getActiveUnit(10);
    ASSERT_NE(wolf, nullptr);
    short w = 0, h = 0;
    getGraphicSize(wolf->graphic, &w, &h);
    int wx = (int)wolf->x, wy = (int)wolf->y + wolf->frameOffY + h - 4;
    script(at(0, "move", wx, wy) + at(40, "click", wx, wy));
    ASSERT_TRUE(framesUntil([this] { return !sentB().empty(); }, 60));
    EXPECT_EQ(sentB(), (std::vector<std::string>{"B I|9|A "}));
    EXPECT_EQ(CommandInput.playerCommandCount, 1);
}

// The cells under the mouse: bag slots 0, 4 and 19 and the eight equipment
// cells, by the centres and the cell edges; a gap between cells and a busy
// slot give none.
TEST_F(BattleItemWindowTest, CellsUnderTheMouseSkipBusySlots)
{
    for (auto& item : ItemRecord)
        memset(&item, 0, sizeof item);
    for (int s = 0; s < 28; ++s)
        putItem(s, s < 8 ? SWORD : POTION, 1);
    ASSERT_NO_FATAL_FAILURE(openInTurn(true));
    int wx = window()->x, wy = window()->y;
    struct Point {
        int x, y, slot;
    };
    const Point points[] = {
        {wx + 23, wy + 48, 8},        // bag slot 0's top-left pixel
        {wx + 23 + 47, wy + 48 + 47, 8},
        {wx + 23 + 48, wy + 48, -1},  // the gap after it
        {wx + 223 + 24, wy + 73, 12}, // bag slot 4
        {wx + 223 + 24, wy + 198 + 24, 27},   // bag slot 19
    };
    for (const Point& p : points) {
        moveTo(p.x, p.y);
        EXPECT_EQ(battleHoveredItemSlot, p.slot) << p.x - wx << "," << p.y - wy;
    }
    for (int k = 0; k < 8; ++k) {
        int x, y;
        equipmentCentre(k, &x, &y);
        moveTo(x - 24, y - 24);
        EXPECT_EQ(battleHoveredItemSlot, k) << "equipment slot " << k;
    }
    ItemBusyCount[12] = 1;
    int x, y;
    bagCentre(4, &x, &y);
    moveTo(x, y);
    EXPECT_EQ(battleHoveredItemSlot, -1) << "a busy slot is no hovered slot";
    ItemBusyCount[12] = 0;
    moveTo(x, y);
    EXPECT_EQ(battleHoveredItemSlot, 12);
    // The bottom bar shows the hint.
    WindowInstance* bar = findOpenWindow(6);
    ASSERT_NE(bar, nullptr);
    const TextControlData* hint = (const TextControlData*)bar->controls[BOTTOM_BAR_HINT].data;
    ASSERT_NE(hint, nullptr);
    EXPECT_STREQ(hint->text, BIG5("可使用此物品。"));
}

// The tab slides the panel out in 16 frames, the figure shows once it is
// out, and a window opened again has it out at once.
TEST_F(BattleItemWindowTest, PanelSlidesOutInSixteenFramesAndStaysOut)
{
    ASSERT_NO_FATAL_FAILURE(openInTurn(false));
    ASSERT_EQ(window()->controls[5].active, 0);
    int tx = window()->x + 2 + 8, ty = window()->y + 17 + 20;
    script(at(0, "move", tx, ty) + at(40, "click", tx, ty));
    ASSERT_TRUE(framesUntil([] { return BattleItemPanelState == 0; }, 30));
    // The frame of the press made the first step.
    int slid = battleEquipmentPanelOffset < 0 ? 1 : 0;
    while (battleEquipmentPanelOffset > BATTLE_ITEM_PANEL_OUT && slid < 40) {
        frame();
        ++slid;
    }
    EXPECT_EQ(slid, 16);
    EXPECT_EQ(window()->controls[5].x, PANEL_OUT_X);
    EXPECT_EQ(window()->controls[4].x, PANEL_OUT_X);
    EXPECT_EQ(window()->controls[3].active, 1) << "the figure shows once the panel is out";
    EXPECT_EQ(window()->controls[3].x, PANEL_OUT_X + 116);
    requestWindowClose(ITEM_WINDOW);
    frames(3);
    ASSERT_EQ(window(), nullptr);
    ASSERT_NE(openWindow(ITEM_WINDOW), nullptr);
    frames(1);
    EXPECT_EQ(battleEquipmentPanelOffset, BATTLE_ITEM_PANEL_OUT) << "out at once";
    EXPECT_EQ(window()->controls[5].active, 1);
}

// The popup of the hovered item and its place; a right press turns its
// pages; elsewhere it cancels a drag of this window, or else closes the
// window.
TEST_F(BattleItemWindowTest, RightPressTurnsPagesCancelsADragOrCloses)
{
    for (auto& item : ItemRecord)
        memset(&item, 0, sizeof item);
    putItem(8, POTION, 1, 1, 0, 2);
    putItem(27, POTION, 1, 1, 0, 2);
    ASSERT_NO_FATAL_FAILURE(openInTurn(false));
    // The box goes beside the mouse, away from the screen's nearer edges.
    int x, y;
    bagCentre(19, &x, &y);
    moveTo(x, y);
    EXPECT_EQ(ItemPopupKey, 27);
    EXPECT_EQ(itemPopupX, x - 257);
    EXPECT_EQ(itemPopupY, y - 174);
    bagCentre(0, &x, &y);
    moveTo(x, y);
    EXPECT_EQ(ItemPopupKey, 8);
    EXPECT_EQ(itemPopupX, x - 257);
    EXPECT_EQ(itemPopupY, y + 60);
    std::vector<int> pages;
    for (int k = 0; k < 3; ++k) {
        script(at(0, "rclick", x, y));
        frames(3);
        pages.push_back(battleItemPopupPage);
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 0, 1}));
    // Off the cells but inside the window: the drag is cancelled.
    int ox = window()->x + 200, oy = window()->y + 25;
    script(at(0, "click", x, y) + at(40, "move", ox, oy));
    frames(6);
    ASSERT_EQ(getDragKind(), 2);
    script(at(0, "rclick", ox, oy));
    frames(4);
    EXPECT_EQ(getDragKind(), 0);
    ASSERT_NE(window(), nullptr) << "the first right press only ends the drag";
    script(at(0, "rclick", ox, oy));
    frames(6);
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(sentB().empty());
}

} // namespace
