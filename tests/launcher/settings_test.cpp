/*
 * Checks which server hosts the launcher accepts, how environment variables override its settings,
 * and how the forum address is made from the web site's. Settings are read from the environment by
 * loadLauncherSettings, so each change of a variable needs another load before it shows.
 */
#include "launcher_settings.h"
#include "web_spots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(LauncherSettings, HostsThatCannotChangeTheServerEntry)
{
    struct Case {
        const char* host;
        int valid;
    } cases[] = {
        {"127.0.0.1", 1},
        {"game-server.example_1", 1},
        {"", 0},
        {"host windowmode", 0},   // a blank would add an option word
        {"host:9031", 0},         // a colon would change the port
        {"-rf", 0},
        {"h\tx", 0},
        {"\xA4\xA4", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidServerHost(c.host), c.valid) << c.host;
    EXPECT_EQ(isValidServerHost(std::string(LAUNCHER_HOST_SIZE, 'a').c_str()), 0);
}

TEST(LauncherSettings, EnvironmentOverridesAndRefusals)
{
    // Clears a value that the shell or an earlier test in this process may have set, so that the
    // default is what gets loaded.
    unsetenv("TOVI_LAUNCHER_HOST");
    loadLauncherSettings();
    EXPECT_STREQ(LauncherServerHost, KESTRUNE_TEST_DEFAULT_HOST);

    setenv("TOVI_LAUNCHER_HOST", "play.example", 1);
    setenv("TOVI_WEB_SITE", "https://www.example.test", 1);
    loadLauncherSettings();
    EXPECT_STREQ(LauncherServerHost, "play.example");
    EXPECT_STREQ(LauncherWebSite, "https://www.example.test");

    // The blank and the colons make this host invalid. The load falls back to the built-in
    // default, not to the "play.example" loaded before.
    setenv("TOVI_LAUNCHER_HOST", "x IP:1:evil:1", 1);
    loadLauncherSettings();
    EXPECT_STREQ(LauncherServerHost, KESTRUNE_TEST_DEFAULT_HOST);
}

TEST(LauncherSettings, ForumIsTheSiteFollowedByBbs)
{
    char url[LAUNCHER_URL_SIZE];
    ASSERT_EQ(forumAddress("http://www.example.test", url, sizeof url), 1);
    EXPECT_STREQ(url, "http://www.example.test/bbs");
    ASSERT_EQ(forumAddress("http://www.example.test//", url, sizeof url), 1);
    EXPECT_STREQ(url, "http://www.example.test/bbs");
    // The full address needs 28 bytes with its NUL; the result is emptied, not cut short.
    char small[10];
    EXPECT_EQ(forumAddress("http://www.example.test", small, sizeof small), 0);
    EXPECT_STREQ(small, "");
}
