// Picking up and putting down items and pets: where a press puts them, what
// a drop nobody took sends, the pet moves and the slot classifiers.
#include "window_test_table.h"

#include "base/game_state.h"
#include "base/stand_in_calls.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "sent_lines.h"
#include "ui/drag_drop.h"
#include "ui/item_drag.h"
#include "ui/item_moves.h"

#include "ui/pet_list_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum { OWN_X = 20, OWN_Y = 30, SLOT = 9, ICON = 243141 };

class ItemDrag : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        loadEdition(4);
        ASSERT_EQ(captureSentLines(), 0);
        GameMode = GAME_MODE_FIELD;
        WalkState.playerX = OWN_X;
        WalkState.playerY = OWN_Y;
        ItemRecord[SLOT].used = 1;
        ItemRecord[SLOT].graphic = ICON;
        PetRecord[1].present = 1;
    }
    void rightPress(int x, int y)
    {
        onMouseMove(x, y);
        onRightButtonDown(x, y);
    }
};

// Left puts the item down where the mouse is; a drop that no window took
// goes onto the ground only when allowed, unlocked and outside the flight
// scene.
TEST_F(ItemDrag, PuttingAnItemDownOutsideEveryWindow)
{
    struct Case {
        const char* name;
        int allowed;
        int locked;
        int flightStep;
        bool sendsDrop;
    };
    const Case cases[] = {
        {"allowed", 1, 0, 0, true},
        {"not allowed by its window", 0, 0, 0, false},
        {"actions locked", 1, 1, 0, false},
        {"flight scene", 1, 0, 251, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        PlayerRecord.actionBits = c.locked ? OWN_ACTION_LOCKED : 0;
        ScreenStep = c.flightStep;
        startItemDrag(SLOT, c.allowed);
        onMouseMove(400, 300);
        pass();
        EXPECT_EQ(getDragKind(), DRAG_KIND_ITEM);
        EXPECT_EQ(countOf(ICON), 1) << "the icon follows the mouse";
        ASSERT_FALSE(entriesOf(ICON).empty());
        EXPECT_EQ(entriesOf(ICON)[0]->params.colour, DRAG_ICON_COLOUR);
        press(400, 300);
        pass();
        EXPECT_EQ(DragDropState.dragState, DRAG_DROP_DELIVERING);
        release(400, 300);
        pass();
        EXPECT_EQ(DragDropState.dragState, DRAG_IDLE);
        std::vector<std::string> want;
        if (c.sendsDrop)
            want.push_back(sentLine("DI", {OWN_X, OWN_Y, SLOT}));
        EXPECT_EQ(sent, want);
    }
}

TEST_F(ItemDrag, RightCancelsAndAnItemThatWentEndsTheDrag)
{
    startItemDrag(SLOT, 1);
    pass();
    rightPress(400, 300);
    pass();
    pass();
    EXPECT_EQ(DragDropState.dragState, DRAG_IDLE);
    EXPECT_EQ(countOf(ICON), 0);
    // The item is used up while carried: the drag ends, nothing is dropped.
    startItemDrag(SLOT, 1);
    pass();
    ItemRecord[SLOT].used = 0;
    pass();
    press(400, 300);
    pass();
    pass();
    EXPECT_EQ(DragDropState.dragState, DRAG_IDLE);
    EXPECT_TRUE(sent.empty());
    // A storage row with nothing to read it is no thing to carry.
    startItemDrag(100, 1);
    pass();
    EXPECT_EQ(DragDropState.dragState, DRAG_IDLE);
}

// From the pet list the right button puts the pet down and the left does
// nothing; from the bank the left puts it down and the right cancels.
TEST_F(ItemDrag, PetsArePutDownByTheButtonOfTheirMode)
{
    struct Case {
        const char* name;
        int mode;
        bool right;
        int stateAfter;   // right after the press's frame
    };
    const Case cases[] = {
        {"pet list, left: still carried", PET_DRAG_FROM_PET_LIST, false, DRAG_DRAGGING},
        {"pet list, right: put down", PET_DRAG_FROM_PET_LIST, true, DRAG_DROP_DELIVERING},
        {"bank, left: put down", PET_DRAG_FROM_BANK, false, DRAG_DROP_DELIVERING},
        {"bank, right: cancelled", PET_DRAG_FROM_BANK, true, DRAG_CANCELLED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetStandInCalls();
        startPetDrag(1, c.mode);
        pass();
        if (c.right)
            rightPress(400, 300);
        else
            press(400, 300);
        pass();
        EXPECT_EQ(DragDropState.dragState, c.stateAfter);
        EXPECT_EQ(countOf(PET_DRAG_GRAPHIC), (int)(c.mode == PET_DRAG_FROM_BANK && c.stateAfter == DRAG_DRAGGING));
        if (c.stateAfter == DRAG_DRAGGING) {
            // From the pet list the carried pet is its list row at the mouse.
            bool row = c.mode == PET_DRAG_FROM_PET_LIST;
            EXPECT_EQ(countOf(PET_ROW_GRAPHIC), row ? 1 : 0);
            if (row && !entriesOf(PET_ROW_GRAPHIC).empty()) {
                EXPECT_EQ(entriesOf(PET_ROW_GRAPHIC)[0]->x, 400 - 150);
                EXPECT_EQ(entriesOf(PET_ROW_GRAPHIC)[0]->y, 300 - 24);
            }
        }
        clearDrag();
        release(400, 300);
        pass();
    }
    // A bank drag draws its marker while carried; a pet gone ends the drag.
    startPetDrag(1, PET_DRAG_FROM_BANK);
    pass();
    EXPECT_EQ(countOf(PET_DRAG_GRAPHIC), 1);
    PetRecord[1].present = 0;
    pass();
    EXPECT_EQ(DragDropState.dragState, DRAG_IDLE);
}

int BankOpen;
int bankWindow(int* sequence, int* object)
{
    *sequence = 7;
    *object = 8;
    return BankOpen;
}

TEST_F(ItemDrag, PetMovesGoToTheServerOrTheBank)
{
    ItemMoveHooks.bankWindow = bankWindow;
    const std::string bankLine = sentLine("WN", {OWN_X, OWN_Y, 7, 8, 0});
    struct Case {
        int from, to, bankOpen;
        std::string sent;
    };
    const Case cases[] = {
        {0, 3, 0, sentLine("MP", {0, 3})},
        {-1, 3, 1, ""},
        {2, 2, 1, ""},
        {1, 101, 0, ""},
        // The payload escapes, escaped again on the line.
        {1, 101, 1, bankLine + "P\\\\z1\\\\z101 "},
        {102, 0, 1, bankLine + "P\\\\z102\\\\z0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ">" + std::to_string(c.to));
        sent.clear();
        BankOpen = c.bankOpen;
        requestPetMove(WINDOW_BANK_WINDOW, 0, c.from, c.to);
        EXPECT_EQ(sent, c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent});
    }
}

TEST(SlotClasses, EquipmentBagStorageAndPets)
{
    const int slots[][2] = {{-1, 0}, {0, 1}, {7, 1}, {8, 2}, {27, 2}, {28, 0}, {99, 0}, {100, 3}, {119, 3}, {120, 0}};
    for (const auto& s : slots)
        EXPECT_EQ(classifyItemSlot(s[0]), s[1]) << s[0];
    const int pets[][2] = {{-1, 2}, {0, 1}, {4, 1}, {5, 2}, {100, 2}};
    for (const auto& p : pets)
        EXPECT_EQ(classifyPetSlot(p[0]), p[1]) << p[0];
}

TEST(PetOrder, FindsThePetsPlaceInTheOrderTable)
{
    PetOrderKeys[0] = OrderKey{1, 3, 0};
    PetOrderKeys[1] = OrderKey{1, 0, 0};
    PetOrderKeys[2] = OrderKey{0, 4, 0};
    EXPECT_EQ(findPetOrderIndex(0), 1);
    EXPECT_EQ(findPetOrderIndex(3), 0);
    EXPECT_EQ(findPetOrderIndex(4), -1) << "an unused entry is no place";
    EXPECT_EQ(findPetOrderIndex(2), -1);
}

} // namespace
