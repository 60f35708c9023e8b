// The main window's renderer choice remembered in the user's settings
// folder: the file of entries, and the window's renderer made from a
// remembered answer, from a stale one, or with no answer known (the last
// cases run under the X server the test command starts).
#include "plat_core.h"
#include "plat_text.h"
#include "plat_video.h"
#include "renderer_choice.h"
#include "sdl_internal.h"
#include "temp_folder.h"
#include "test_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

RendererChoice choice(const char* key, int softwareGl, const char* renderer, const char* version = "")
{
    RendererChoice c = {};
    snprintf(c.key, sizeof c.key, "%s", key);
    c.softwareGl = softwareGl;
    snprintf(c.renderer, sizeof c.renderer, "%s", renderer);
    snprintf(c.version, sizeof c.version, "%s", version);
    return c;
}

// The settings variables a case sets, put back afterwards.
class SettingsEnv {
public:
    SettingsEnv()
    {
        for (int i = 0; i < 2; ++i) {
            const char* v = getenv(NAMES[i]);
            had_[i] = v != nullptr;
            if (v != nullptr)
                old_[i] = v;
        }
    }
    ~SettingsEnv()
    {
        for (int i = 0; i < 2; ++i) {
            if (had_[i])
                setenv(NAMES[i], old_[i].c_str(), 1);
            else
                unsetenv(NAMES[i]);
        }
    }
    static void set(const char* name, const char* value)
    {
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    static constexpr const char* NAMES[2] = {"XDG_CONFIG_HOME", "HOME"};
    bool had_[2] = {};
    std::string old_[2];
};

TEST(RendererChoiceFile, FolderIsTheUsersSettingsFolder)
{
    SettingsEnv env;
    struct Case {
        const char* config;
        const char* home;
        const char* folder;   // null: none
    } cases[] = {
        {"/cfg", "/home/u", "/cfg/tovi42"},
        {nullptr, "/home/u", "/home/u/.config/tovi42"},
        {"", "/home/u", "/home/u/.config/tovi42"},
        {"relative/cfg", "/home/u", "/home/u/.config/tovi42"},   // only an absolute path counts
        {nullptr, "home", nullptr},
        {nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SettingsEnv::set("XDG_CONFIG_HOME", c.config);
        SettingsEnv::set("HOME", c.home);
        char folder[RENDERER_PATH_SIZE];
        int found = rendererChoiceFolder(folder, sizeof folder);
        if (c.folder == nullptr) {
            EXPECT_EQ(found, 0) << (c.home ? c.home : "(no HOME)");
        } else {
            EXPECT_EQ(found, 1) << c.folder;
            EXPECT_STREQ(folder, c.folder);
        }
    }
    // A path that does not fit is no path.
    SettingsEnv::set("XDG_CONFIG_HOME", ("/" + std::string(RENDERER_PATH_SIZE, 'x')).c_str());
    char folder[RENDERER_PATH_SIZE];
    EXPECT_EQ(rendererChoiceFolder(folder, sizeof folder), 0);
}

// Stored entries read back; storing a key again replaces its entry and puts
// it last; the oldest go beyond the table's size; the folders on the way are
// made; tabs and line breaks in the texts cannot split a line.
TEST(RendererChoiceFile, StoredEntriesReadBackAndReplaceTheirKey)
{
    TempFolder temp;
    std::string folder = temp.path() + "/config/tovi42";
    RendererChoice back;
    EXPECT_EQ(loadRendererChoice(folder.c_str(), "a", &back), 0);

    RendererChoice a = choice("a", 1, "llvmpipe (LLVM 15.0.6, 256 bits)", "4.5 (Compatibility Profile) Mesa 22.3.6");
    ASSERT_EQ(saveRendererChoice(folder.c_str(), &a), 1);
    RendererChoice b = choice("b", 0, "Radeon\tRX\n580", "4.6");
    ASSERT_EQ(saveRendererChoice(folder.c_str(), &b), 1);
    ASSERT_EQ(loadRendererChoice(folder.c_str(), "a", &back), 1);
    EXPECT_EQ(back.softwareGl, 1);
    EXPECT_STREQ(back.renderer, a.renderer);
    EXPECT_STREQ(back.version, a.version);
    ASSERT_EQ(loadRendererChoice(folder.c_str(), "b", &back), 1);
    EXPECT_EQ(back.softwareGl, 0);
    EXPECT_STREQ(back.renderer, "Radeon RX 580");

    RendererChoice a2 = choice("a", 0, "Intel HD", "4.6");
    ASSERT_EQ(saveRendererChoice(folder.c_str(), &a2), 1);
    EXPECT_EQ(readFile(folder + "/renderer.txt"),
              "tovi42 renderer choice 1\nb\t0\tRadeon RX 580\t4.6\na\t0\tIntel HD\t4.6\n");

    for (int i = 0; i < RENDERER_CHOICE_ENTRIES; ++i) {
        RendererChoice c = choice(("key " + std::to_string(i)).c_str(), i % 2, "r");
        ASSERT_EQ(saveRendererChoice(folder.c_str(), &c), 1);
    }
    EXPECT_EQ(loadRendererChoice(folder.c_str(), "b", &back), 0);
    EXPECT_EQ(loadRendererChoice(folder.c_str(), "a", &back), 0);
    ASSERT_EQ(loadRendererChoice(folder.c_str(), "key 0", &back), 1);
    ASSERT_EQ(loadRendererChoice(folder.c_str(), "key 7", &back), 1);
    EXPECT_EQ(back.softwareGl, 1);

    // No entry without a key, and none where the folder cannot be made.
    RendererChoice empty = choice("", 1, "r");
    EXPECT_EQ(saveRendererChoice(folder.c_str(), &empty), 0);
    temp.write("plain", "a file, not a folder");
    EXPECT_EQ(saveRendererChoice((temp.path() + "/plain/tovi42").c_str(), &a), 0);
}

TEST(RendererChoiceFile, LinesThatAreNotEntriesAreSkipped)
{
    const std::string header = "tovi42 renderer choice 1\n";
    struct Case {
        std::string text;
        int entries;
        const char* lastKey;
    } cases[] = {
        {header + "k\t1\tllvmpipe\t4.5\n", 1, "k"},
        {header + "k\t1\tllvmpipe\t4.5", 1, "k"},                       // no last line break
        {header + "k\t0\t\t\n", 1, "k"},                                // no GL: empty texts
        {"", 0, nullptr},
        {"tovi42 renderer choice 2\nk\t1\tr\tv\n", 0, nullptr},        // another format
        {"k\t1\tr\tv\n", 0, nullptr},                                   // no first line
        {header + "k\t1\tr\n", 0, nullptr},                             // three fields
        {header + "k\t1\tr\tv\tmore\n", 0, nullptr},                    // five
        {header + "\t1\tr\tv\n", 0, nullptr},                           // no key
        {header + "k\t2\tr\tv\n", 0, nullptr},                          // not 0 or 1
        {header + "k\t11\tr\tv\n", 0, nullptr},
        {header + "k\t1\t" + std::string(RENDERER_TEXT_SIZE, 'r') + "\tv\n", 0, nullptr},
        {header + std::string(RENDERER_KEY_SIZE, 'k') + "\t1\tr\tv\n", 0, nullptr},
        {header + std::string("k\t1\tr\0x\tv\n", 11), 0, nullptr},     // a NUL inside
        {header + "bad\nk\t1\tr\tv\n\nj\t0\tr\tv\n", 2, "j"},
        {header + "k\t1\tr\tv\nj\t0\tr\tv\nk\t0\tr2\tv\n", 2, "k"},   // the later line of a key holds
    };
    for (const Case& c : cases) {
        RendererChoice entries[RENDERER_CHOICE_ENTRIES];
        int n = parseRendererChoices(c.text.data(), c.text.size(), entries);
        EXPECT_EQ(n, c.entries) << c.text;
        if (n > 0 && c.lastKey != nullptr) {
            EXPECT_STREQ(entries[n - 1].key, c.lastKey) << c.text;
        }
    }

    RendererChoice none[RENDERER_CHOICE_ENTRIES];
    EXPECT_EQ(parseRendererChoices(nullptr, 0, none), 0);

    // More lines than the table: the latest are kept.
    std::string many = header;
    for (int i = 0; i < RENDERER_CHOICE_ENTRIES + 3; ++i)
        many += "key" + std::to_string(i) + "\t1\tr\tv\n";
    RendererChoice entries[RENDERER_CHOICE_ENTRIES];
    ASSERT_EQ(parseRendererChoices(many.data(), many.size(), entries), RENDERER_CHOICE_ENTRIES);
    EXPECT_STREQ(entries[0].key, "key3");
    EXPECT_STREQ(entries[RENDERER_CHOICE_ENTRIES - 1].key, "key10");

    // A file longer than any the client writes is not read.
    TempFolder temp;
    temp.write("renderer.txt", header + "k\t1\tr\tv\n" + std::string(RENDERER_FILE_LIMIT, '\n'));
    RendererChoice back;
    EXPECT_EQ(loadRendererChoice(temp.path().c_str(), "k", &back), 0);
}

// The real window. Each case has a settings folder of its own.
class RendererChoiceWindow : public ::testing::Test {
protected:
    bool start(TestDisplayRenderer renderer = TEST_DISPLAY_OWN_RENDERER)
    {
        if (!useTestDisplay(renderer))
            return false;
        SettingsEnv::set("XDG_CONFIG_HOME", (temp_.path() + "/config").c_str());
        folder_ = temp_.path() + "/config/tovi42";
        EXPECT_EQ(platInit(), PLAT_BACKEND_SDL) << "SDL could not open the display " << getenv("DISPLAY");
        EXPECT_EQ(sdlRendererChoiceKey(key_, sizeof key_), 1);
        return !::testing::Test::HasFailure();
    }
    // The window with its renderer and one frame through it, compared with
    // what the window shows.
    void openWindowAndPresent()
    {
        ASSERT_EQ(platCreateMainWindow("renderer test", CP_BIG5, 1, 0, 0), 1);
        ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
        platSetWindowReadBack(1);
        PlatSurface* bb = platDisplayBackBuffer();
        PlatPixelFormat f;
        platSurfaceFormat(bb, &f);
        PlatRect box = {100, 100, 300, 200};
        ASSERT_EQ(platFillRect(bb, &box, platMapRGB(&f, 255, 0, 0)), PLAT_OK);
        ASSERT_EQ(platPresent(0), PLAT_OK);
        std::vector<uint8_t> presented, window;
        EXPECT_EQ(compareWindowWithPresentedFrame(presented, window), 0);
    }
    std::string rendererName()
    {
        SDL_RendererInfo info;
        if (platSdlRenderer() == nullptr || SDL_GetRendererInfo(platSdlRenderer(), &info) != 0)
            return "";
        return info.name;
    }
    void TearDown() override
    {
        platSetWindowReadBack(0);
        platCloseDisplay();
        platShutdown();
    }

    SettingsEnv env_;
    TempFolder temp_;
    std::string folder_;
    char key_[RENDERER_KEY_SIZE] = {};
};

// With no answer known, SDL's first choice is made and its GL driver asked;
// the answer is kept under this machine's key and decides the renderer.
TEST_F(RendererChoiceWindow, NoAnswerKnownAsksTheDriverAndKeepsTheAnswer)
{
    if (!start())
        return;
    openWindowAndPresent();
    EXPECT_EQ(sdlRendererChoiceSource(), RENDERER_PROBED);
    RendererChoice kept;
    ASSERT_EQ(loadRendererChoice(folder_.c_str(), key_, &kept), 1);
    if (kept.softwareGl) {
        EXPECT_EQ(rendererName(), "software");
        EXPECT_NE(kept.renderer[0], '\0');
    }
}

// A remembered software answer for this key: SDL's software renderer at
// once, no GL driver loaded, and frames reach the window.
TEST_F(RendererChoiceWindow, RememberedSoftwareAnswerLoadsNoGlDriver)
{
    if (!start())
        return;
    RendererChoice known = choice(key_, 1, "llvmpipe (LLVM 15.0.6, 256 bits)", "4.5 Mesa");
    ASSERT_EQ(saveRendererChoice(folder_.c_str(), &known), 1);
    std::string before = readFile(folder_ + "/renderer.txt");
    openWindowAndPresent();
    EXPECT_EQ(sdlRendererChoiceSource(), RENDERER_REMEMBERED);
    EXPECT_EQ(rendererName(), "software");
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_EQ(readFile(folder_ + "/renderer.txt"), before);
}

// An entry under another key (another display, other libraries) is not
// used: the driver is asked and this key's answer stored beside it.
TEST_F(RendererChoiceWindow, EntryOfAnotherKeyIsIgnored)
{
    if (!start())
        return;
    std::string stale = std::string(key_) + "libs=1.000000000:1;";
    RendererChoice old = choice(stale.c_str(), 1, "llvmpipe", "old");
    ASSERT_EQ(saveRendererChoice(folder_.c_str(), &old), 1);
    openWindowAndPresent();
    EXPECT_EQ(sdlRendererChoiceSource(), RENDERER_PROBED);
    RendererChoice kept;
    ASSERT_EQ(loadRendererChoice(folder_.c_str(), key_, &kept), 1);
    ASSERT_EQ(loadRendererChoice(folder_.c_str(), stale.c_str(), &kept), 1);
    EXPECT_STREQ(kept.version, "old");
}

// A remembered answer of a GL driver that draws on the graphics card still
// makes SDL's first choice, and what the driver says then replaces the
// entry when it differs.
TEST_F(RendererChoiceWindow, RememberedCardAnswerIsCheckedAgainstTheDriver)
{
    if (!start())
        return;
    RendererChoice known = choice(key_, 0, "A graphics card that is gone", "9.9");
    ASSERT_EQ(saveRendererChoice(folder_.c_str(), &known), 1);
    openWindowAndPresent();
    EXPECT_EQ(sdlRendererChoiceSource(), RENDERER_PROBED);
    RendererChoice kept;
    ASSERT_EQ(loadRendererChoice(folder_.c_str(), key_, &kept), 1);
    EXPECT_STRNE(kept.renderer, known.renderer);
    if (kept.softwareGl) {
        EXPECT_EQ(rendererName(), "software");
    }
}

// A renderer asked for by name is made as asked; nothing is stored.
TEST_F(RendererChoiceWindow, RendererAskedByNameStoresNothing)
{
    if (!start(TEST_DISPLAY_SOFTWARE_RENDERER))
        return;
    openWindowAndPresent();
    EXPECT_EQ(sdlRendererChoiceSource(), RENDERER_ASKED_BY_NAME);
    EXPECT_EQ(rendererName(), "software");
    RendererChoice kept;
    EXPECT_EQ(loadRendererChoice(folder_.c_str(), key_, &kept), 0);
}

} // namespace
