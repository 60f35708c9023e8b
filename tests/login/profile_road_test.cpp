// The profile page from end to end, headless, against the scripted server:
// the bottom bar opens the character pages, the profile tab the profile
// page; a description and the free text are typed and set (PRS), the
// profile made public (PRO 1, then the stored profile), and the logout
// writes profile.dat, compared byte for byte with a fixture.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"

#include "base/game_state.h"
#include "base/save_slots.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/logout_command.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using Bytes = std::string;

enum { RECORD = 2088, PAGE_X = 15, PAGE_Y = 97 };

void putInt(Bytes& b, int at, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (char)((uint32_t)v >> (8 * i));
}

void putText(Bytes& b, int at, const char* text)
{
    memset(&b[at], 0, 256);
    memcpy(&b[at], text, strlen(text));
}

// A default record at record r of the file image.
void putDefaults(Bytes& b, int r)
{
    int o = r * RECORD;
    putInt(b, o + 264, -1);
    for (int e = 0; e < 3; ++e) {
        putInt(b, o + 1044 + 264 * e, 246000);
        putText(b, o + 1048 + 264 * e, BIG5("未設定"));
    }
    putText(b, o + 1832, BIG5("未設定"));
}

class ProfileRoad : public ClientRoad {
protected:
    // Clicks a point of the profile page, then lets the frames settle.
    void clickPage(int x, int y, int frames = 5)
    {
        script("at 20 click " + std::to_string(PAGE_X + x) + " " + std::to_string(PAGE_Y + y) + "\n");
        runFrames(frames);
    }
    void type(const std::string& text)
    {
        std::string input;
        int at = 20;
        for (char c : text) {
            if (c == '\b')
                input += "at " + std::to_string(at) + " key 8\n";
            else
                input += "at " + std::to_string(at) + " char " + std::to_string((int)(unsigned char)c) + "\n";
            at += 20;
        }
        script(input);
        runFrames(at / 16 + 5);
    }
    static Bytes accountProfileFile()
    {
        char path[1024];
        std::string joined = std::string(SlotFolder[SlotList[CurrentListIndex]]) + "\\profile.dat";
        if (!platResolvePath(joined.c_str(), path, sizeof path))
            return "";
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(ProfileRoad, EditSetPublishAndLogOutWritesProfileDat)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    // Entering sent the stored profile (the defaults) and PRO 0.
    ASSERT_TRUE(runUntilReceived("PRO"));
    ASSERT_EQ(receivedNamed("PRS").size(), 1u);
    EXPECT_EQ(receivedNamed("PRS")[0].textArg(2), BIG5("不公開"));
    EXPECT_EQ(receivedNamed("PRS")[0].textArg(7), BIG5("未設定"));
    EXPECT_EQ(receivedNamed("PRO")[0].intArg(1), 0);

    // The bottom bar's pages button, then the profile tab.
    script("at 20 click 15 464\n");
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_CHARACTER_STATUS_WINDOW) != nullptr; }));
    runFrames(5);
    clickPage(94 + 5, 230 + 5);
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_PROFILE_WINDOW) != nullptr; }));
    runFrames(5);
    WindowInstance* page = findOpenWindow(WINDOW_PROFILE_WINDOW);
    ASSERT_EQ(page->x, PAGE_X) << "at the status page's place";

    // The first description and the free text, each box emptied first
    // (Backspace) and typed into, then the set button.
    clickPage(90 + 10, 105 + 5);
    type(std::string(6, '\b') + "Swords");
    clickPage(90 + 10, 177 + 10);
    type(std::string(6, '\b') + "hello road");
    clickPage(257 + 10, 32 + 10);
    // In step with the server: the frame the set arrives in, and so the
    // field's characters in the picture below, do not depend on its thread.
    ASSERT_TRUE(runUntilInStep([this] { return receivedNamed("PRS").size() == 2; }));
    ReceivedCall set = receivedNamed("PRS")[1];
    for (int k : {1, 3, 5}) {
        EXPECT_EQ(set.intArg(k), 0) << k;
        EXPECT_EQ(set.textArg(k + 1), BIG5("不公開")) << "no catalog entry chosen: " << k;
    }
    EXPECT_EQ(set.textArg(7), "hello road");
    // The map's name banner of the entry closes on its own; the picture
    // shows the page alone.
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
    runFrames(5);
    expectGolden("profile_road_page.png", presentedFrame());

    // Public: PRO 1, then the stored profile.
    clickPage(15 + 10, 29 + 10);
    ASSERT_TRUE(runUntilInStep([this] { return receivedNamed("PRS").size() == 3; }));
    std::vector<std::string> tail;
    for (const ReceivedCall& c : server_.received())
        if (c.name == "PRO" || c.name == "PRS")
            tail.push_back(c.name + " " + c.textArg(1));
    ASSERT_GE(tail.size(), 2u);
    EXPECT_EQ(tail[tail.size() - 2], "PRO 1");
    EXPECT_EQ(receivedNamed("PRS")[2].plain, set.plain);

    startLogoutCommand();
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_SERVER_SELECT; })) << GameMode << "/" << ScreenStep;
    Bytes expected(2 * RECORD, 0);
    putDefaults(expected, 0);
    putDefaults(expected, 1);
    putInt(expected, 4, 1);
    putText(expected, 1048, "Swords");
    putText(expected, 1832, "hello road");
    Bytes file = accountProfileFile();
    ASSERT_EQ(file.size(), expected.size());
    size_t at = 0;
    while (at < file.size() && file[at] == expected[at])
        ++at;
    EXPECT_EQ(at, file.size()) << "first difference";
}

}  // namespace
