// The command line: every option found anywhere by its word, first
// occurrence; graphic-file words and their aliases; the start word.
#include "base/game_state.h"
#include "base/main_window_state.h"
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Checks the option globals that parseCommandLine leaves behind, then how setClientCommandLine
// builds the text it reads. Each table row pairs a command line with a lambda of expectations; a
// single parameterised test copies the text into ClientCommandLine, parses it and calls the
// lambda. Nothing here resets the globals between rows, so when rows share a process, those
// expecting defaults rely on the parser setting them again. Every row carries the word updated,
// because the shared test also expects the game mode to become login.
struct OptionCase {
    const char* name;
    std::string commandLine;
    std::function<void()> check;
};

// Returns a std::string so that EXPECT_EQ compares the text; on character pointers it would
// compare addresses.
std::string coordName(int kind, int slot)
{
    return BinFileNames[kind][slot];
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OptionCase; a failure then shows the row's name.
void PrintTo(const OptionCase& c, std::ostream* os)
{
    *os << c.name;
}

// The length rows near the end sit at the field limits. DataFolder keeps 127 of 200 bytes. After
// 126 letters, the two-byte character A7 41 would have only its first byte inside that limit, so
// it is dropped whole and 126 bytes remain.
const OptionCase OptionCases[] = {
    {"Defaults", "updated",
     [] {
         EXPECT_STREQ(NewestPath, "/ORB3/newest.txt");
         EXPECT_STREQ(DataFolder, "data");
         EXPECT_STREQ(BinFolder, "Bin");
         EXPECT_STREQ(MapFolder, "map");
         EXPECT_EQ(WindowMode, 0);
         EXPECT_EQ(TcpNoDelay, 1);
         EXPECT_EQ(WindowPos.x, 0);
         EXPECT_EQ(WindowPos.y, 0);
         EXPECT_EQ(RequestedDrawMode, 1);
         EXPECT_EQ(seEnabled, 1);
         EXPECT_EQ(bgmEnabled, 1);
         EXPECT_STREQ(BinFileNames[BIN_GRAPHIC][BIN_SLOT_ORB2], "ORB2\\Graphic_ORB2.bin");
         EXPECT_STREQ(BinFileNames[BIN_ANIME][BIN_SLOT_JD], "NULL");
         // Aliases take slot 3's names.
         for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
             EXPECT_EQ(coordName(BIN_COORD, slot), "Crd.bin") << slot;
             EXPECT_EQ(coordName(BIN_COORD_INFO, slot), "CrdInfo.bin") << slot;
         }
     }},
    {"WinposWithANegativeNumberIsIgnored", "updated windowmode winpos:-5,100",
     [] {
         // One bad number rejects the pair: the valid 100 is not stored either. 3Ddevice, in a
         // later row, does accept a negative number.
         EXPECT_EQ(WindowPos.x, 0);
         EXPECT_EQ(WindowPos.y, 0);
     }},
    {"WinposSetsThePosition", "updated windowmode winpos:5,100",
     [] {
         EXPECT_EQ(WindowMode, 1);
         EXPECT_EQ(WindowPos.x, 5);
         EXPECT_EQ(WindowPos.y, 100);
     }},
    {"WinposWithoutItsSecondNumberIsIgnored", "winpos:5 updated",
     [] {
         // The 5 is not kept alone; x changes only when y can be read too.
         EXPECT_EQ(WindowPos.x, 0);
         EXPECT_EQ(WindowPos.y, 0);
     }},
    {"GraphicWordSetsTheVersionedName", "updated graphicbinv3:7 graphicbin:32 graphicinfobin:32 animebin_jd:2",
     [] {
         // The number becomes a suffix of the slot's own pattern: 7 gives graphicv3_7.bin, and the
         // JD slot keeps its folder in front.
         EXPECT_STREQ(BinFileNames[BIN_GRAPHIC][BIN_SLOT_V3], "graphicv3_7.bin");
         EXPECT_STREQ(BinFileNames[BIN_GRAPHIC][BIN_SLOT_BASE], "graphic_32.bin");
         EXPECT_STREQ(BinFileNames[BIN_GRAPHIC_INFO][BIN_SLOT_BASE], "graphicInfo_32.bin");
         EXPECT_STREQ(BinFileNames[BIN_ANIME][BIN_SLOT_JD], "JD\\anime_jd_2.bin");
         // Words of other slots do not touch their neighbours.
         EXPECT_STREQ(BinFileNames[BIN_GRAPHIC][BIN_SLOT_EX], "GraphicEx.bin");
         // graphicbinv3 changed the graphic name of this slot only; the information file has a
         // word of its own.
         EXPECT_STREQ(BinFileNames[BIN_GRAPHIC_INFO][BIN_SLOT_V3], "GraphicInfoV3.bin");
     }},
    {"CoordinateWordOfAnAliasSlotChangesNothing", "updated coordinatebin:5 coordinateinfobinex:5",
     [] {
         for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
             EXPECT_EQ(coordName(BIN_COORD, slot), "Crd.bin") << slot;
             EXPECT_EQ(coordName(BIN_COORD_INFO, slot), "CrdInfo.bin") << slot;
         }
     }},
    {"CoordinateWordOfSlot3ReachesEveryAlias", "updated coordinatebinv3:2",
     [] {
         for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
             EXPECT_EQ(coordName(BIN_COORD, slot), "coordinatev3_2.bin") << slot;
             // The information names stay at their default, since only the coordinate word was
             // given.
             EXPECT_EQ(coordName(BIN_COORD_INFO, slot), "CrdInfo.bin") << slot;
         }
     }},
    {"NumberWordWithoutDigitsKeepsItsDefault", "updated graphicbin:x 3Ddevice: coordinatebinv3:-",
     [] {
         // Three ways to have no number: a letter, nothing before the blank, and a lone minus
         // sign.
         EXPECT_STREQ(BinFileNames[BIN_GRAPHIC][BIN_SLOT_BASE], "Graphic.bin");
         EXPECT_EQ(RequestedDrawMode, 1);
         EXPECT_EQ(coordName(BIN_COORD, 0), "Crd.bin");
     }},
    {"NumberTooLargeForAnIntKeepsItsDefault", "updated 3Ddevice:99999999999",
     [] { EXPECT_EQ(RequestedDrawMode, 1); }},
    {"DrawModeTakesSignedNumbers", "updated 3Ddevice:-2", [] { EXPECT_EQ(RequestedDrawMode, -2); }},
    {"DrawModeFour", "3Ddevice:4 updated", [] { EXPECT_EQ(RequestedDrawMode, 4); }},
    {"SwitchWords", "updated nodelay soundoff musicoff windowmode",
     [] {
         // Each value here is the opposite of its default, so a word that was missed fails its
         // line.
         EXPECT_EQ(TcpNoDelay, 0);
         EXPECT_EQ(seEnabled, 0);
         EXPECT_EQ(bgmEnabled, 0);
         EXPECT_EQ(WindowMode, 1);
     }},
    {"TextOptionsEndAtWhiteSpace", "newest:/list/new.txt\tdatafolder:D binfolder:B mapfolder:M updated",
     [] {
         // A tab ends this path, and blanks end the folder names after it.
         EXPECT_STREQ(NewestPath, "/list/new.txt");
         EXPECT_STREQ(DataFolder, "D");
         EXPECT_STREQ(BinFolder, "B");
         EXPECT_STREQ(MapFolder, "M");
     }},
    {"FirstOccurrenceWins", "binfolder:one updated binfolder:two", [] { EXPECT_STREQ(BinFolder, "one"); }},
    {"WordsAreFoundInsideOtherText", "xxdatafolder:inner updated", [] { EXPECT_STREQ(DataFolder, "inner"); }},
    {"TextOptionLongerThanItsFieldIsCut", "updated datafolder:" + std::string(200, 'a'),
     [] { EXPECT_EQ(std::string(DataFolder), std::string(127, 'a')); }},
    {"TextOptionIsCutOnACharacterBoundary", "updated binfolder:" + std::string(126, 'a') + "\xA7\x41" + "z",
     [] { EXPECT_EQ(std::string(BinFolder), std::string(126, 'a')); }},
    {"NewestPathKeeps255Bytes", "updated newest:" + std::string(300, 'n'),
     [] { EXPECT_EQ(std::string(NewestPath), std::string(255, 'n')); }},
};

class CommandLineOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CommandLineOptions, Apply)
{
    const OptionCase& c = GetParam();
    // Stops a row too long for the buffer, which snprintf would otherwise cut without notice;
    // strictly less leaves room for the final zero.
    ASSERT_LT(c.commandLine.size(), sizeof ClientCommandLine);
    snprintf(ClientCommandLine, sizeof ClientCommandLine, "%s", c.commandLine.c_str());
    // Starts from another mode, so that finding login afterwards proves this parse set it.
    GameMode = GAME_MODE_ENTER_GAME;
    parseCommandLine();
    EXPECT_EQ(GameMode, GAME_MODE_LOGIN);
    c.check();
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineOptions, ::testing::ValuesIn(OptionCases),
                         [](const ::testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

TEST(ClientCommandLine, ArgumentsAfterTheProgramNameJoinedWithSingleBlanks)
{
    // Writable arrays, because argv holds char pointers. The last argument has a blank inside,
    // which is joined without quotes.
    char a0[] = "tovi42", a1[] = "updated", a2[] = "winpos:5,6", a3[] = "two words";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    setClientCommandLine(4, argv);
    EXPECT_STREQ(ClientCommandLine, "updated winpos:5,6 two words");

    // The buffer still holds the first call's text, so this also shows that no arguments empties
    // it.
    char* none[] = {a0, nullptr};
    setClientCommandLine(1, none);
    EXPECT_STREQ(ClientCommandLine, "");
}

TEST(ClientCommandLine, AnOverlongCommandLineIsCutToItsBuffer)
{
    std::string huge(COMMAND_LINE_SIZE + 100, 'x');
    char a0[] = "tovi42";
    char* argv[] = {a0, huge.data(), nullptr};
    setClientCommandLine(2, argv);
    // The last byte of the buffer is kept for the terminating zero.
    EXPECT_EQ(strlen(ClientCommandLine), (size_t)COMMAND_LINE_SIZE - 1);
}

} // namespace
