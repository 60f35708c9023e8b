// Server windows from end to end, headless, against the scripted server: a
// right click on the demo merchant beside the start sends PI, and the
// server answers each with the next of its windows (WN); the first, a
// message, answers its OK button with button 1, the server's close order
// ends each of the others. Then, with rules of the test's own: an item
// asked for (type 29) is picked in the item window and the answer reaches
// the server as one WN with the cell, the echoed sequence and object, no button and
// the slot; a forced-close sequence number replaces an open window; the
// close order closes it without a reply; and a catalog window (PRW)
// replaces an open window without asking. And a window closes without an
// answer when the player walks away from it by a click on the field.
#include "drawn_middle.h"
#include "merchant_road.h"

#include "field/field_characters.h"
#include "field/map_renderer.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "field/path_planner.h"
#include "model/game_model.h"
#include "ui/window_requests.h"
#include "ui/item_moves.h"
#include "ui/item_window.h"
#include "ui/zoom_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum {
    ITEM_SLOT = 9,     // the slot the server names: preselected, held while asked
    ANSWER_SLOT = 10,  // the item the player picks
};

class ServerWindowRoad : public MerchantRoad {};

TEST_F(ServerWindowRoad, TheDemoMerchantOpensItsWindowsInTurn)
{
    ASSERT_NO_FATAL_FAILURE(enterAndShowMerchant(untimedDemoScript()));
    // type and buttons of each answer, sequence numbers 101 to 108
    const int windows[][2] = {{0, 1}, {2, 2}, {1, 3}, {19, 2}, {5, 0}, {16, 0}, {27, 0}, {30, 0}};
    int sequence = 101;
    for (const auto& w : windows) {
        SCOPED_TRACE(w[0]);
        ASSERT_NO_FATAL_FAILURE(rightClickMerchant());
        ASSERT_TRUE(runUntil([&] { return recorded(w[0], sequence); }));
        EXPECT_EQ(ServerWindowState.buttons, w[1]);
        EXPECT_EQ(WalkAwayPoint.x, START_X);
        EXPECT_EQ(WalkAwayPoint.y, START_Y);
        // A window that opens does so after its opening effect; the close
        // order comes once it stands (over the merchant, it would take the
        // next right click).
        runFrames(ZOOM_GROW_FRAMES + 2);
        if (w[0] == 0) {
            // The message window stands: its OK button answers with
            // button 1, and the answer ends the window.
            WindowInstance* message = findOpenWindow(WINDOW_MESSAGE_WINDOW);
            ASSERT_NE(message, nullptr);
            const ControlInstance& ok = message->controls[0];
            ASSERT_EQ(ok.active, 1);
            int okX = 0, okY = 0;
            controlDrawnMiddle(message, 0, &okX, &okY);
            ASSERT_NO_FATAL_FAILURE(clickAt(okX, okY));
            ASSERT_TRUE(runUntilReceived("WN"));
            ReceivedCall reply = receivedNamed("WN")[0];
            ASSERT_GE(reply.argCount(), 5u) << reply.plain;
            EXPECT_EQ(std::vector<int32_t>(reply.ints.begin(), reply.ints.begin() + 5),
                      (std::vector<int32_t>{START_X, START_Y, sequence, MERCHANT, 1}));
            ASSERT_TRUE(runUntil([] { return ServerWindowState.type == -1; }));
            ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MESSAGE_WINDOW) == nullptr; }));
            ++sequence;
            continue;
        }
        // The server closes the window; the next right click asks again.
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send WN " + std::to_string(w[0]) + " -1 0 1007 \"\""));
        ASSERT_TRUE(runUntil([] { return ServerWindowState.type == -1; }));
        ++sequence;
    }
    EXPECT_EQ(receivedNamed("WN").size(), 1u) << "only the message's OK answered; a close order gets no answer";
}

TEST_F(ServerWindowRoad, AnAnswerAForcedCloseACloseOrderAndACatalogWindow)
{
    std::string rules = "once on PI: send WN 29 0 501 1007 \"9\"\n"
                        "once on PI: send WN 0 1 502 1007 fields(\"Hello\")\n"
                        "once on PI: send WN 29 0 503 1007 \"9\"\n";
    ASSERT_NO_FATAL_FAILURE(enterAndShowMerchant(rules + untimedDemoScript()));
    ASSERT_NO_FATAL_FAILURE(
        pushAndWaitSent("send I fields(9, big5\"藥水\", 1, \"\", 27000, 1, 0, 0, 0, 0, 0, 30, 1, \"\", "
                        "10, big5\"藥草\", 1, \"\", 27400, 1, 0, 0, 0, 0, 0, 30, 1, \"\")"));
    ASSERT_TRUE(runUntil([] { return ItemRecord[ITEM_SLOT].used == 1 && ItemRecord[ANSWER_SLOT].used == 1; }));

    // The merchant asks for an item: the item window opens with the slot
    // it names held; a click on another item answers.
    ASSERT_NO_FATAL_FAILURE(rightClickMerchant());
    ASSERT_TRUE(runUntil([] { return recorded(29, 501) && findOpenWindow(WINDOW_ITEM_WINDOW) != nullptr; }));
    EXPECT_EQ(ItemUseSlot, ITEM_SLOT);
    WindowInstance* items = findOpenWindow(WINDOW_ITEM_WINDOW);
    // The bag's third cell (slot 10).
    int cellX = items->x + 23 + 100 + 24, cellY = items->y + 48 + 24;
    runFrames(12);
    script("at 20 move " + std::to_string(cellX) + " " + std::to_string(cellY) + "\nat 60 click " +
           std::to_string(cellX) + " " + std::to_string(cellY) + "\n");
    ASSERT_TRUE(runUntilReceived("WN"));
    ReceivedCall answer = receivedNamed("WN")[0];
    ASSERT_EQ(answer.argCount(), 6u) << answer.plain;
    EXPECT_EQ(std::vector<int32_t>(answer.ints.begin(), answer.ints.begin() + 5),
              (std::vector<int32_t>{START_X, START_Y, 501, MERCHANT, 0}));
    EXPECT_EQ(answer.texts[5], "10");
    ASSERT_TRUE(runUntil([] { return ServerWindowState.type == -1; }));
    // The item window stays open after the choice; it would take the next
    // right click, so it is put away.
    requestWindowClose(WINDOW_ITEM_WINDOW);
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_ITEM_WINDOW) == nullptr; }));

    // A message is open; a forced-close sequence number replaces it by the
    // item choice.
    ASSERT_NO_FATAL_FAILURE(rightClickMerchant());
    ASSERT_TRUE(runUntil([] { return recorded(0, 502); }));
    runFrames(ZOOM_GROW_FRAMES + 2);
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send WN 29 0 326 1007 \"9\""));
    ASSERT_TRUE(runUntil([] { return recorded(29, 326) && findOpenWindow(WINDOW_ITEM_WINDOW) != nullptr; }));
    EXPECT_EQ(findOpenWindow(WINDOW_MESSAGE_WINDOW), nullptr);

    // The close order for it closes the item window and answers nothing.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send WN 29 -1 0 1007 \"\""));
    ASSERT_TRUE(runUntil([] { return ServerWindowState.type == -1; }));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_ITEM_WINDOW) == nullptr; }));

    // A catalog list over an open item choice: recorded without asking; the
    // item window leaves its choice and gives the item back.
    ASSERT_NO_FATAL_FAILURE(rightClickMerchant());
    ASSERT_TRUE(runUntil([] { return recorded(29, 503) && findOpenWindow(WINDOW_ITEM_WINDOW) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send PRW 38 1 600 1007 \"\""));
    ASSERT_TRUE(runUntil([] { return recorded('&', 600) && findOpenWindow(WINDOW_CATALOG_LIST_WINDOW) != nullptr; }));
    ASSERT_TRUE(runUntil([] { return ItemUseSlot == -1; }));
    EXPECT_EQ(ItemBusyCount[ITEM_SLOT], 0);
    EXPECT_EQ(receivedNamed("WN").size(), 1u) << "only the item's answer reached the server";
}

TEST_F(ServerWindowRoad, AWindowClosesWhenThePlayerWalksAwayAndAnswersNothing)
{
    ASSERT_NO_FATAL_FAILURE(
        enterAndShowMerchant("once on PI: send WN 0 1 701 1007 fields(\"Hello, traveller.\")\n" + untimedDemoScript()));
    ASSERT_NO_FATAL_FAILURE(rightClickMerchant());
    ASSERT_TRUE(runUntil([] { return recorded(0, 701) && findOpenWindow(WINDOW_MESSAGE_WINDOW) != nullptr; }));
    runFrames(2);

    // A click on a cell six east, above the window: the player walks there,
    // and the window, which allows two cells, closes on the way.
    size_t from = server_.received().size();
    float sx, sy;
    worldToScreen((float)((START_X + 6) * 64), (float)(START_Y * 64), &sx, &sy);
    ASSERT_LT(sy, 108) << "the cell lies above the message window";
    // The field takes one click a half second: the click comes well after
    // the right click on the merchant.
    std::string at = std::to_string((int)sx) + " " + std::to_string((int)sy) + "\n";
    script("at 20 move " + at + "at 600 click " + at);
    ASSERT_TRUE(runUntil([] { return ServerWindowState.type == -1; }));
    EXPECT_EQ(WalkState.playerY, START_Y);
    EXPECT_GE(WalkState.playerX, START_X + 2) << "closed before the player had walked two cells";
    EXPECT_LE(WalkState.playerX, START_X + 3) << "closed late";
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MESSAGE_WINDOW) == nullptr; }));
    ASSERT_TRUE(runUntil([] {
        return WalkState.playerX == START_X + 6 && WalkState.stepX == 0.0f && WalkState.stepY == 0.0f &&
               WalkPlan.count == 0 && WalkState.sendCount == 0;
    })) << WalkState.playerX << "," << WalkState.playerY;
    runFrames(10);

    // Every line of the step is a walk batch from the start; together they
    // walk the six cells east. No WN went out.
    std::vector<ReceivedCall> lines = server_.received();
    ASSERT_GT(lines.size(), from) << "the walk sent nothing";
    int x = START_X, y = START_Y;
    for (size_t i = from; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].name, "W") << "line " << i << ": " << lines[i].plain;
        ASSERT_EQ(lines[i].argCount(), 3u) << lines[i].plain;
        EXPECT_EQ(lines[i].ints[0], x) << lines[i].plain;
        EXPECT_EQ(lines[i].ints[1], y) << lines[i].plain;
        for (char c : lines[i].texts[2]) {
            ASSERT_TRUE(c >= 'a' && c <= 'h') << "not a step: " << lines[i].plain;
            x += DirDeltaX[c - 'a'];
            y += DirDeltaY[c - 'a'];
        }
    }
    EXPECT_EQ(x, START_X + 6);
    EXPECT_EQ(y, START_Y);
    EXPECT_TRUE(receivedNamed("WN").empty()) << "a walk-away answers nothing";
}

} // namespace
