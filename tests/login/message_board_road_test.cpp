// The demo's message board from end to end, headless, against the demo
// script's own rules: the character walks east of the start, a right click
// on the board opens its first page, a typed post is written and comes back
// on top of the page, a post of 140 "|" arrives as one field of the first
// 127, the own post is deleted and the next page is shown. Then the group
// mail picker opens beside the compose window over a few address cards.
// Both windows are compared with their golden pictures.
#include "client_road.h"
#include "drawn_middle.h"
#include "demo_script.h"
#include "golden_compare.h"

#include "field/field_characters.h"
#include "field/map_renderer.h"
#include "field/own_walk.h"
#include "field/path_planner.h"
#include "model/game_model.h"
#include "net/payload_fields.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"
#include "ui_npc/group_mail_window.h"
#include "ui_npc/mail_target.h"
#include "ui_npc/message_board.h"
#include "ui_npc/server_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

enum {
    BOARD = 1030,
    BOARD_X = 22,
    BOARD_Y = 16,
    STAND_X = 21,
    STAND_Y = 15,
};

class MessageBoardRoad : public ClientRoad {
protected:
    void enterWithBoard()
    {
        ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
        std::string board = demoRuleActions("after ", "b62(1030)");
        ASSERT_NE(board.find("send C "), std::string::npos) << "the demo script shows the board";
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(board));
        ASSERT_TRUE(runUntil([] { return getCharacterAction(BOARD) != nullptr; }));
    }
    void clickControl(int index, const std::function<bool()>& cond)
    {
        WindowInstance* w = findOpenWindow(WINDOW_MESSAGE_BOARD_WINDOW);
        ASSERT_NE(w, nullptr);
        ControlInstance* c = windowControl(w, index);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->active, 1) << "control " << index;
        int x = 0, y = 0;
        controlDrawnMiddle(w, index, &x, &y);
        clickScreen(x, y);
        ASSERT_TRUE(runUntil(cond)) << "control " << index;
    }
    void type(const std::string& keys)
    {
        std::string input;
        int at = 20;
        for (char c : keys) {
            input += "at " + std::to_string(at) + " char " + std::to_string((int)(unsigned char)c) + "\n";
            at += 20;
        }
        script(input);
        size_t want = keys.size();
        ASSERT_TRUE(runUntil([want] { return FocusedTextBox != nullptr && (size_t)FocusedTextBox->length >= want; }));
    }
    // The board open on a page with the sequence, its opening effect over.
    void waitForPage(int sequence)
    {
        ASSERT_TRUE(runUntil([sequence] {
            return ServerWindowState.type == 21 && ServerWindowState.sequence == sequence &&
                   findOpenWindow(WINDOW_MESSAGE_BOARD_WINDOW) != nullptr;
        }));
        runFrames(ZOOM_GROW_FRAMES + 2);
    }
    std::vector<ReceivedCall> boardReplies() const
    {
        std::vector<ReceivedCall> out;
        for (const ReceivedCall& c : receivedNamed("WN"))
            if (c.intArg(4) == BOARD)
                out.push_back(c);
        return out;
    }
    void expectPicture(const std::string& name)
    {
        CaretBlink = 0;
        runFrames(1);
        expectGolden(name, presentedFrame());
    }
};

TEST_F(MessageBoardRoad, APostIsWrittenDeletedAndThePagesTurnedAgainstTheDemo)
{
    ASSERT_NO_FATAL_FAILURE(enterWithBoard());

    // One step east, then a right click on the board south-east of there.
    int sx, sy;
    cellOnScreen(STAND_X, STAND_Y, &sx, &sy);
    clickScreen(sx, sy);
    ASSERT_TRUE(runUntil([] { return WalkState.playerX == STAND_X && WalkState.playerY == STAND_Y; }));
    runFrames(60);
    cellOnScreen(BOARD_X, BOARD_Y, &sx, &sy);
    script("at 100 rclick " + std::to_string(sx) + " " + std::to_string(sy) + "\n");
    ASSERT_NO_FATAL_FAILURE(waitForPage(401));
    EXPECT_EQ(receivedNamed("PI").back().ints, (std::vector<int32_t>{STAND_X, STAND_Y, 3}));
    EXPECT_EQ(BoardPage.flags, BOARD_HAS_NEXT);
    EXPECT_EQ(BoardPage.posts[0].lines[1], std::string(BIG5("有話想說就寫下來吧。")));
    ASSERT_NE(FocusedTextBox, nullptr);
    EXPECT_EQ(FocusedTextBox->lines, 2) << "the board's box has the keyboard";
    ASSERT_NO_FATAL_FAILURE(expectPicture("message_board.png"));

    // A post: typed, written; it comes back on top as the character's own.
    ASSERT_NO_FATAL_FAILURE(type("Hello all"));
    ASSERT_NO_FATAL_FAILURE(clickControl(BOARD_C_WRITE, [this] { return boardReplies().size() >= 1; }));
    ASSERT_NO_FATAL_FAILURE(waitForPage(403));
    EXPECT_EQ(std::string(BoardPage.posts[0].name), std::string(BIG5("示範勇者")));
    EXPECT_STREQ(BoardPage.posts[0].lines[0], "Hello all");
    EXPECT_NE(BoardPage.posts[0].deletable, 0);

    // 140 bars: the server reads the first 128, escaped once into the
    // post's 256 bytes.
    ASSERT_NO_FATAL_FAILURE(type(std::string(140, '|')));
    ASSERT_NO_FATAL_FAILURE(clickControl(BOARD_C_WRITE, [this] { return boardReplies().size() >= 2; }));
    {
        std::string text = boardReplies()[1].texts[5];
        unescapeText(text.data());
        text.resize(strlen(text.c_str()));
        EXPECT_EQ(text, std::string(128, '|'));
    }
    ASSERT_NO_FATAL_FAILURE(waitForPage(403));
    EXPECT_EQ(std::string(BoardPage.posts[0].lines[0]), std::string(70, '|'));
    EXPECT_EQ(std::string(BoardPage.posts[0].lines[1]), std::string(58, '|'));

    // Delete the own post (post 0), then the next page.
    ASSERT_NO_FATAL_FAILURE(clickControl(BOARD_C_POST + BOARD_P_DELETE, [this] { return boardReplies().size() >= 3; }));
    ASSERT_NO_FATAL_FAILURE(waitForPage(401));
    ASSERT_NO_FATAL_FAILURE(clickControl(BOARD_C_NEXT, [this] { return boardReplies().size() >= 4; }));
    ASSERT_NO_FATAL_FAILURE(waitForPage(402));
    EXPECT_EQ(BoardPage.flags, BOARD_HAS_PREVIOUS);
    ASSERT_NO_FATAL_FAILURE(clickControl(BOARD_C_CANCEL, [] {
        return findOpenWindow(WINDOW_MESSAGE_BOARD_WINDOW) == nullptr && ServerWindowState.type == -1;
    }));
    runFrames(10);

    std::vector<ReceivedCall> wn = boardReplies();
    ASSERT_EQ(wn.size(), 4u) << "cancel sends nothing";
    struct Expected {
        int sequence, bits;
        const char* text;
    };
    const Expected expected[4] = {{401, 1, "Hello all"}, {403, 1, nullptr}, {403, 64, "0"}, {401, 32, ""}};
    for (size_t i = 0; i < wn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::vector<int32_t>(wn[i].ints.begin(), wn[i].ints.begin() + 5),
                  (std::vector<int32_t>{STAND_X, STAND_Y, expected[i].sequence, BOARD, expected[i].bits}));
        if (expected[i].text != nullptr) {
            EXPECT_EQ(wn[i].texts[5], expected[i].text);
        }
    }
}

TEST_F(MessageBoardRoad, TheGroupMailPickerListsTheCardHolders)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
    const char* names[] = {"Ann", "Bob", "Cid", "Dee", "Eve", "Fay", "Gus", "Hal", "Ivy"};
    for (int i = 0; i < 9; ++i) {
        AddressCardData& c = AddressCard[i];
        memset(&c, 0, sizeof c);
        c.used = 1;
        c.server = (int16_t)(i % 3 == 0 ? 0 : 1);
        c.registration = i;
        snprintf(c.name, sizeof c.name, "%s", names[i]);
    }
    MailTarget.group = 1;
    ASSERT_NE(openWindow(WINDOW_MAIL_COMPOSE_WINDOW), nullptr);
    ASSERT_NE(openWindow(WINDOW_GROUP_MAIL_WINDOW), nullptr);
    runFrames(3);
    ASSERT_EQ(GroupMailList.count, 9);
    WindowInstance* w = findOpenWindow(WINDOW_GROUP_MAIL_WINDOW);
    ASSERT_NE(w, nullptr);
    ControlInstance* all = windowControl(w, GROUP_C_SELECT_ALL);
    ASSERT_NE(all, nullptr);
    int allX = 0, allY = 0;
    controlDrawnMiddle(w, GROUP_C_SELECT_ALL, &allX, &allY);
    clickScreen(allX, allY);
    ASSERT_TRUE(runUntil([] { return GroupMailList.marks[1] == 1; }));
    EXPECT_EQ(std::vector<int>(GroupMailList.marks, GroupMailList.marks + 9),
              (std::vector<int>{0, 1, 1, 0, 1, 1, 0, 1, 1}));
    script("at 20 move 600 200\n");
    runFrames(5);
    ASSERT_NO_FATAL_FAILURE(expectPicture("group_mail_picker.png"));
}

} // namespace
