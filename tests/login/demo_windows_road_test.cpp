// The demo's craftsman and scholar from end to end, headless, against the
// demo script's own rules: the character steps east of the start and right
// clicks them in turn; each click opens the next of their server windows
// (the trade-in, give, appraise and repair shops, the number box and the
// item choice; the large message, the large question, the two-name
// question, the pet lesson by race over its three pages and the bank's
// store mode), the player answers each with the mouse, and the server
// receives every answer and answers it in turn.
#include "client_road.h"
#include "demo_script.h"

#include "field/field_characters.h"
#include "field/map_renderer.h"
#include "field/own_walk.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/map_banner.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/zoom_box.h"
#include "ui_npc/bank_window.h"
#include "ui_npc/server_window.h"
#include "ui_npc/shop_window.h"
#include "ui_npc/skill_master_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

enum {
    CRAFTSMAN = 1050,
    CRAFTSMAN_X = 22,
    CRAFTSMAN_Y = 15,
    SCHOLAR = 1051,
    SCHOLAR_X = 22,
    SCHOLAR_Y = 14,
    STAND_X = 21,
    STAND_Y = 15,
    HERB_SLOT = 8,
    QUESTION_OK_X = 273,   // the skill master's question panel's OK on the screen
    QUESTION_OK_Y = 318,
};

// How the player answers a window.
enum Answer {
    MESSAGE_BUTTON_0,   // the message window's first button (OK)
    MESSAGE_BUTTON_1,   // its second (cancel)
    SHOP_CANCEL,        // the shop's cancel button
    ITEM_PICK,          // the bag's first cell (the herbs) in the item window
    LESSON_CARD,        // the skill master's first card
    LESSON_PET,         // its first row
    LESSON_SLOT,        // its second row (a free slot), then OK in the question
    BANK_OK,            // the bank's OK
};

struct Step {
    bool rightClick;      // a right click opens it (else the last answer did)
    int npc, type, sequence, windowId;
    Answer answer;
    int buttons;          // of the answer at the server
    const char* text;     // the answer's text at the server
    const char* reply;    // the server's chat line for it (nullptr: it opens the next window)
};

// A UTF-8 text in Big5, as the chat log holds the server's lines.
std::string big5(const char* utf8)
{
    char out[256];
    int n = platConvertText(CP_UTF8, CP_BIG5, utf8, (int)strlen(utf8), out, (int)sizeof out);
    return n < 0 ? std::string() : std::string(out, (size_t)n);
}

bool chatLogHolds(const std::string& text)
{
    for (const ChatLogLine& line : ChatLog)
        if (text == line.text)
            return true;
    return false;
}

class DemoWindowsRoad : public ClientRoad {
protected:
    void clickControl(int windowId, int index)
    {
        WindowInstance* w = findOpenWindow(windowId);
        ASSERT_NE(w, nullptr) << "window " << windowId;
        ControlInstance* c = windowControl(w, index);
        ASSERT_NE(c, nullptr) << "control " << index;
        ASSERT_EQ(c->active, 1) << "control " << index;
        clickScreen(w->x + c->x + c->width / 2, w->y + c->y + c->height / 2);
    }
    void answer(Answer a)
    {
        switch (a) {
        case MESSAGE_BUTTON_0:
            return clickControl(WINDOW_MESSAGE_WINDOW, 0);
        case MESSAGE_BUTTON_1:
            return clickControl(WINDOW_MESSAGE_WINDOW, 1);
        case SHOP_CANCEL:
            return clickControl(WINDOW_SHOP_WINDOW, SHOP_C_CANCEL);
        case ITEM_PICK: {
            WindowInstance* items = findOpenWindow(WINDOW_ITEM_WINDOW);
            ASSERT_NE(items, nullptr);
            return clickScreen(items->x + 23 + 24, items->y + 48 + 24);
        }
        case LESSON_CARD:
            return clickControl(WINDOW_SKILL_MASTER_WINDOW, SKM_C_CARD + 0);
        case LESSON_PET:
            return clickControl(WINDOW_SKILL_MASTER_WINDOW, SKM_C_ROW + 0);
        case LESSON_SLOT:
            ASSERT_NO_FATAL_FAILURE(clickControl(WINDOW_SKILL_MASTER_WINDOW, SKM_C_ROW + 1));
            ASSERT_TRUE(runUntil([] {
                WindowInstance* w = findOpenWindow(WINDOW_SKILL_MASTER_WINDOW);
                ControlInstance* q = w != nullptr ? windowControl(w, SKM_C_QUESTION) : nullptr;
                return q != nullptr && q->active != 0;
            }));
            runFrames(2);
            return clickScreen(QUESTION_OK_X, QUESTION_OK_Y);
        case BANK_OK:
            return clickControl(WINDOW_BANK_WINDOW, BANK_C_OK);
        }
    }
};

TEST_F(DemoWindowsRoad, TheCraftsmanAndTheScholarOpenEveryWindowAndTheServerGetsEachAnswer)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
    std::string show = demoRuleActions("after ", "b62(1050)");
    ASSERT_NE(show.find("b62(1051)"), std::string::npos) << "the demo script shows the craftsman and the scholar";
    std::string bag = demoRuleActions("after ", "send I fields(8,");
    ASSERT_FALSE(bag.empty()) << "the demo script puts herbs into bag slot 8";
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(show + "; " + bag));
    ASSERT_TRUE(runUntil([] {
        return getCharacterAction(CRAFTSMAN) != nullptr && getCharacterAction(SCHOLAR) != nullptr &&
               ItemRecord[HERB_SLOT].used;
    }));

    // One step east of the start.
    int sx, sy;
    cellOnScreen(STAND_X, STAND_Y, &sx, &sy);
    clickScreen(sx, sy);
    ASSERT_TRUE(runUntil([] { return WalkState.playerX == STAND_X && WalkState.playerY == STAND_Y; }));
    runFrames(60);

    const Step steps[] = {
        {true, CRAFTSMAN, 28, 501, WINDOW_SHOP_WINDOW, SHOP_CANCEL, 2, "", "工匠：下次再來。"},
        {true, CRAFTSMAN, 31, 502, WINDOW_SHOP_WINDOW, SHOP_CANCEL, 2, "", "工匠：下次再來。"},
        {true, CRAFTSMAN, 20, 503, WINDOW_SHOP_WINDOW, SHOP_CANCEL, 2, "", "工匠：下次再來。"},
        {true, CRAFTSMAN, 22, 504, WINDOW_SHOP_WINDOW, SHOP_CANCEL, 2, "", "工匠：下次再來。"},
        {true, CRAFTSMAN, 37, 505, WINDOW_MESSAGE_WINDOW, MESSAGE_BUTTON_0, 1, "27001", "工匠：記住價錢喔。"},
        {true, CRAFTSMAN, 29, 506, WINDOW_ITEM_WINDOW, ITEM_PICK, 0, "8", "工匠：這個我收下了。"},
        {true, SCHOLAR, 10, 511, WINDOW_MESSAGE_WINDOW, MESSAGE_BUTTON_0, 1, "", "學者：好好讀喔。"},
        {true, SCHOLAR, 11, 512, WINDOW_MESSAGE_WINDOW, MESSAGE_BUTTON_0, 1, "", "學者：我記下了。"},
        {true, SCHOLAR, 35, 513, WINDOW_MESSAGE_WINDOW, MESSAGE_BUTTON_1, 2, nullptr, "學者：他們都是好朋友。"},
        {true, SCHOLAR, 42, 514, WINDOW_SKILL_MASTER_WINDOW, LESSON_CARD, 0, "0", nullptr},
        {false, SCHOLAR, 43, 515, WINDOW_SKILL_MASTER_WINDOW, LESSON_PET, 0, "0", nullptr},
        {false, SCHOLAR, 44, 516, WINDOW_SKILL_MASTER_WINDOW, LESSON_SLOT, 0, "1", "學者：小狼學會了嚎叫！"},
        {true, SCHOLAR, 33, 517, WINDOW_BANK_WINDOW, BANK_OK, 0, "C", "學者：東西都放好了。"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("type " + std::to_string(s.type));
        size_t before = receivedNamed("WN").size();
        if (s.rightClick) {
            // The last window is gone before the next right click.
            ASSERT_TRUE(runUntil([] { return ServerWindowState.type == -1; }));
            if (findOpenWindow(WINDOW_ITEM_WINDOW) != nullptr) {
                requestWindowClose(WINDOW_ITEM_WINDOW);
                ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_ITEM_WINDOW) == nullptr; }));
            }
            runFrames(40);
            int x = s.npc == CRAFTSMAN ? CRAFTSMAN_X : SCHOLAR_X, y = s.npc == CRAFTSMAN ? CRAFTSMAN_Y : SCHOLAR_Y;
            size_t asked = receivedNamed("PI").size();
            cellOnScreen(x, y, &sx, &sy);
            script("at 600 rclick " + std::to_string(sx) + " " + std::to_string(sy) + "\n");
            ASSERT_TRUE(runUntil([&] { return receivedNamed("PI").size() > asked; }));
            EXPECT_EQ(receivedNamed("PI").back().ints,
                      (std::vector<int32_t>{STAND_X, STAND_Y, s.npc == CRAFTSMAN ? 2 : 1}));
        }
        ASSERT_TRUE(runUntil([&] {
            return ServerWindowState.type == s.type && ServerWindowState.sequence == s.sequence &&
                   findOpenWindow(s.windowId) != nullptr;
        })) << "now " << ServerWindowState.type << "/" << ServerWindowState.sequence;
        runFrames(ZOOM_GROW_FRAMES + 4);
        ASSERT_NO_FATAL_FAILURE(answer(s.answer));
        ASSERT_TRUE(runUntil([&] { return receivedNamed("WN").size() > before; })) << "no answer";
        ReceivedCall wn = receivedNamed("WN").back();
        ASSERT_GE(wn.argCount(), 5u) << wn.plain;
        EXPECT_EQ(std::vector<int32_t>(wn.ints.begin(), wn.ints.begin() + 4),
                  (std::vector<int32_t>{STAND_X, STAND_Y, s.sequence, s.npc}));
        if (s.buttons >= 0) {
            EXPECT_EQ(wn.ints[4], s.buttons) << wn.plain;
        }
        if (s.text != nullptr) {
            EXPECT_EQ(wn.argCount() > 5 ? wn.texts[5] : std::string(), s.text) << wn.plain;
        }
        if (s.reply != nullptr) {
            ASSERT_TRUE(runUntil([&] { return chatLogHolds(big5(s.reply)); })) << "the server's answer " << s.reply;
        }
    }
    EXPECT_TRUE(server_.errors().empty());
}

} // namespace
