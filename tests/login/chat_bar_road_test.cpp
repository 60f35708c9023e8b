// The chat bar in the running client, headless, against the scripted
// server: entering the field opens the bar with the chat line in it (its
// caret there, not at the screen's corner) and the entry's chat lines in
// its log; a click on the speaking-range button changes the range, and a
// typed line goes out as TK with the new range, the colour and the size.
#include "client_road.h"
#include "demo_script.h"
#include "listed_server.h"

#include "base/options.h"
#include "gfx/text_queue.h"
#include "input/chat_bar.h"
#include "input/chat_log.h"
#include "input/text_input.h"
#include "plat_core.h"
#include "scripted_server.h"
#include "ui/chat_bar.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ChatBarRoad : public ClientRoad {};

TEST_F(ChatBarRoad, TypedLineGoesOutWithTheRangeChangedOnTheBar)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    WindowInstance* bar = findOpenWindow(WINDOW_CHAT_BAR);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(FocusedTextBox, &ChatLineBox);
    EXPECT_EQ(ChatLineBox.x, bar->x + CHAT_TEXT_OFFSET_X);
    EXPECT_EQ(ChatLineBox.y, bar->y + CHAT_TEXT_OFFSET_Y);
    EXPECT_EQ(ChatLineBox.caretY, bar->y + CHAT_TEXT_OFFSET_Y) << "the caret sits in the bar";

    // The entry's chat lines stand in the log above the bar.
    ASSERT_TRUE(runUntil([&] {
        for (int i = 0; i < TextQueueCount; ++i)
            if (TextQueue[i].run == CONTROL_TEXT_RUN && TextQueue[i].x == bar->x + 5 && TextQueue[i].y < bar->y &&
                std::string(TextQueue[i].text).find(BIG5("大家好")) != std::string::npos)
                return true;
        return false;
    }));

    int range = SpeakingRange;
    const ControlInstance& button = bar->controls[5];
    script("at 50 click " + std::to_string(bar->x + button.x + 4) + " " + std::to_string(bar->y + button.y + 4) +
           "\n");
    int expected = range >= 5 ? 1 : range + 1;
    ASSERT_TRUE(runUntil([&] { return SpeakingRange == expected; }));
    EXPECT_EQ(RangeMarkerTimer > 0, true) << "the marker shows the new range";

    ChatColour = 3;
    script("at 50 char 104\nat 60 char 105\nat 80 key 13\n");
    ASSERT_TRUE(runUntil([&] { return !receivedNamed("TK").empty(); }));
    ReceivedCall tk = receivedNamed("TK").back();
    ASSERT_GE(tk.argCount(), 6u) << tk.plain;
    EXPECT_EQ(tk.texts[2], "P|hi");
    EXPECT_EQ(tk.ints[3], 3) << "colour";
    EXPECT_EQ(tk.ints[4], expected) << "the range set on the bar";
    EXPECT_EQ(tk.ints[5], ChatFontSize);
    EXPECT_STREQ(ChatLineBox.text, "") << "the line is emptied once sent";
}

} // namespace
