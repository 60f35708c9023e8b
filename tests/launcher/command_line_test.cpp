/*
 * Checks how the launcher's choices become the client's command line. buildLaunchCommandLine fills
 * a LaunchCommandLine with separate words, and joinLaunchCommandLine flattens them into one
 * blank-separated text that is compared with a fixed head plus a short tail. Further cases cover
 * refused levels and hosts, a join buffer that is too small, and agreement with the sample data
 * set.
 */
#include "launch_command_line.h"

#include "datagen/dg_data_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Holds 27 words, with the server entry at index 10, and ends in a blank so that a tail can be
// appended directly. The tail "3Ddevice:1 windowmode" therefore gives 29 words.
const std::string FIXED_HEAD =
    "tovi42 updated graphicbin:32 graphicinfobin:32 animebin:7 animeinfobin:7 graphicbinv2:6 "
    "graphicinfobinv2:6 animebinv2:1 animeinfobinv2:1 IP:0:game.example:9030 graphicbinv3:22 "
    "graphicinfobinv3:22 animebinv3:11 animeinfobinv3:11 graphicbin_orb2:2 graphicinfobin_orb2:2 "
    "animebin_orb2:3 animeinfobin_orb2:3 graphicbin_orb3:1 graphicinfobin_orb3:1 animebin_orb3:2 "
    "animeinfobin_orb3:2 coordinatebinv3:2 coordinateinfobinv3:2 graphicbin_jd:1 graphicinfobin_jd:1 ";

std::string joined(const LaunchCommandLine& line)
{
    char text[LAUNCH_MAX_WORDS * LAUNCH_WORD_SIZE];
    // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void.
    EXPECT_EQ(joinLaunchCommandLine(&line, text, sizeof text), 1);
    return text;
}

} // namespace

TEST(LaunchCommandLine, WordsFollowTheOptionTable)
{
    struct Case {
        int level, windowMode, soundOff, musicOff;
        const char* tail;
        int words;
    } cases[] = {
        {1, 1, 0, 0, "3Ddevice:1 windowmode", 29},  // the form's defaults
        {4, 0, 0, 0, "3Ddevice:4", 28},
        {2, 1, 0, 0, "3Ddevice:2 windowmode", 29},
        {3, 1, 0, 0, "3Ddevice:3 windowmode", 29},
        {4, 1, 0, 0, "3Ddevice:4 windowmode", 29},
        {1, 1, 1, 0, "3Ddevice:1 windowmode soundoff", 30},
        {1, 1, 0, 1, "3Ddevice:1 windowmode musicoff", 30},
        {2, 0, 1, 1, "3Ddevice:2 soundoff musicoff", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        LaunchCommandLine line;
        ASSERT_EQ(buildLaunchCommandLine(&line, "game.example", c.level, c.windowMode, c.soundOff, c.musicOff), 1);
        EXPECT_EQ(line.count, c.words);
        EXPECT_EQ(joined(line), FIXED_HEAD + c.tail);
    }
}

TEST(LaunchCommandLine, RefusesWhatCannotBeALine)
{
    LaunchCommandLine line;
    EXPECT_EQ(buildLaunchCommandLine(&line, "h", 0, 1, 0, 0), 0);
    EXPECT_EQ(buildLaunchCommandLine(&line, "h", 5, 1, 0, 0), 0);
    EXPECT_EQ(line.count, 0);
    // A host that does not fit its word leaves no half-built line behind.
    std::string longHost(LAUNCH_WORD_SIZE, 'a');
    EXPECT_EQ(buildLaunchCommandLine(&line, longHost.c_str(), 1, 1, 0, 0), 0);
    EXPECT_EQ(line.count, 0);
    // The longest host that fits: the word less "IP:0:", ":9030" and the NUL.
    std::string fits(LAUNCH_WORD_SIZE - 5 - 5 - 1, 'a');
    ASSERT_EQ(buildLaunchCommandLine(&line, fits.c_str(), 1, 1, 0, 0), 1);
    EXPECT_EQ(std::string(line.words[10]), "IP:0:" + fits + ":9030");
}

TEST(LaunchCommandLine, JoinStopsAtTheBufferEnd)
{
    LaunchCommandLine line;
    ASSERT_EQ(buildLaunchCommandLine(&line, "h", 1, 1, 0, 0), 1);
    // "tovi42 updated" takes 15 bytes with its NUL; a blank and "graphicbin:32" would make it 29,
    // so the join keeps the whole words that fit in 20 and returns 0.
    char small[20];
    EXPECT_EQ(joinLaunchCommandLine(&line, small, sizeof small), 0);
    EXPECT_STREQ(small, "tovi42 updated");
}

TEST(LaunchCommandLine, DataWordsNameTheSampleSetsFiles)
{
    // The run command's sample data set is written for these words; the
    // launcher's data-file words are all but the program, "updated", the
    // server entry and the drawing words.
    LaunchCommandLine line;
    ASSERT_EQ(buildLaunchCommandLine(&line, "h", 1, 0, 0, 0), 1);
    std::string words;
    // With windowMode, soundOff and musicOff all 0 the line has 28 words and just the last is a
    // drawing word. Indices 2 to 26, less the server entry, leave 24 data words.
    for (int i = 2; i < line.count - 1; ++i) {
        if (std::string(line.words[i]).rfind("IP:", 0) == 0)
            continue;
        if (!words.empty())
            words += ' ';
        words += line.words[i];
    }
    EXPECT_EQ(words, dgLauncherDataWords());
}
