// Data-file names and the known-sizes file.
#include "reference_reader.h"

#include <gtest/gtest.h>

// Checks the mapping from a slot and kind to a data file's name, the launcher's words, and the
// text form of the known-sizes rows. The names and words are compared with literal tables, so a
// new data release means changing both together. The sizes are formatted and parsed back, then
// parsed from loosely laid out text, and finally from faulty lines, where the error must name the
// line and the caller's rows must survive.
TEST(DataFiles, ReleaseNamesAreTheOnesTheLaunchersWordsSelect)
{
    struct Name {
        int slot;
        int kind;
        const char* expected;
    };
    // Slots 0, 3 and 5 share one pair of coordinate files. Slot 6 gives the literal name NULL for
    // its animations. The last three rows ask for a slot or kind outside the valid range.
    const Name names[] = {
        {0, DG_KIND_GRAPHIC, "graphic_32.bin"},
        {0, DG_KIND_GRAPHIC_INFO, "graphicInfo_32.bin"},
        {0, DG_KIND_ANIME, "anime_7.bin"},
        {0, DG_KIND_ANIME_INFO, "animeinfo_7.bin"},
        {1, DG_KIND_GRAPHIC, "GraphicEx.bin"},
        {1, DG_KIND_GRAPHIC_INFO, "GraphicInfoEx.bin"},
        {2, DG_KIND_GRAPHIC_INFO, "graphicinfov2_6.bin"},
        {2, DG_KIND_ANIME, "animev2_1.bin"},
        {3, DG_KIND_GRAPHIC, "graphicv3_22.bin"},
        {3, DG_KIND_ANIME_INFO, "animeinfov3_11.bin"},
        {3, DG_KIND_COORD, "coordinatev3_2.bin"},
        {3, DG_KIND_COORD_INFO, "coordinateinfov3_2.bin"},
        {0, DG_KIND_COORD, "coordinatev3_2.bin"},
        {5, DG_KIND_COORD_INFO, "coordinateinfov3_2.bin"},
        {4, DG_KIND_GRAPHIC, "ORB2\\graphic_orb2_2.bin"},
        {4, DG_KIND_ANIME, "ORB2\\anime_orb2_3.bin"},
        {5, DG_KIND_ANIME_INFO, "ORB3\\animeinfo_orb3_2.bin"},
        {6, DG_KIND_GRAPHIC_INFO, "JD\\graphicinfo_jd_1.bin"},
        {6, DG_KIND_ANIME, "NULL"},
        {7, DG_KIND_GRAPHIC, ""},
        {0, DG_KINDS, ""},
        {-1, DG_KIND_GRAPHIC, ""},
    };
    for (const Name& n : names) {
        SCOPED_TRACE("slot " + std::to_string(n.slot) + " kind " + std::to_string(n.kind));
        EXPECT_EQ(dgReleaseDataFileName(n.slot, n.kind), n.expected);
    }
    // The numbers are those in the names above: graphicbinv2:6 belongs to graphicinfov2_6.bin,
    // animebin_orb2:3 to anime_orb2_3.bin. Slot 1's names carry no number and have no word.
    EXPECT_EQ(dgLauncherDataWords(),
              "graphicbin:32 graphicinfobin:32 animebin:7 animeinfobin:7 graphicbinv2:6 graphicinfobinv2:6 "
              "animebinv2:1 animeinfobinv2:1 graphicbinv3:22 graphicinfobinv3:22 animebinv3:11 animeinfobinv3:11 "
              "graphicbin_orb2:2 graphicinfobin_orb2:2 animebin_orb2:3 animeinfobin_orb2:3 graphicbin_orb3:1 "
              "graphicinfobin_orb3:1 animebin_orb3:2 animeinfobin_orb3:2 coordinatebinv3:2 coordinateinfobinv3:2 "
              "graphicbin_jd:1 graphicinfobin_jd:1");
}

// Covers the accepted side of the parser: a row is slot, kind, version and size, separated by
// spaces or tabs.
TEST(DataSizes, WrittenRowsReadBackAndCommentsBlanksAndCrLfAreAccepted)
{
    // The rows sit at the limits: slot 6, kind 5, version 65535, size 0 and the largest 32-bit
    // size, which would turn negative or be cut short in a signed 32-bit field.
    std::vector<DgDataSize> rows = {{0, 0, 32, 1234567}, {3, 5, 2, 0}, {6, 1, 65535, 4294967295u}};
    std::vector<DgDataSize> back;
    std::string error;
    ASSERT_TRUE(dgParseDataSizes(dgFormatDataSizes(rows), &back, &error)) << error;
    ASSERT_EQ(back.size(), rows.size());
    for (size_t i = 0; i < rows.size(); i++) {
        EXPECT_EQ(back[i].slot, rows[i].slot);
        EXPECT_EQ(back[i].kind, rows[i].kind);
        EXPECT_EQ(back[i].version, rows[i].version);
        EXPECT_EQ(back[i].size, rows[i].size);
    }

    // The last line has no line end and must still count. back holds three rows from the first
    // parse, so finding two afterwards shows that a successful parse replaces the old rows instead
    // of adding to them.
    ASSERT_TRUE(dgParseDataSizes("# head\r\n\r\n  \t\n\t2 1\t6  99 \r\n   # indented comment\n4 0 2 7", &back, &error))
        << error;
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].slot, 2);
    EXPECT_EQ(back[0].kind, 1);
    EXPECT_EQ(back[0].version, 6);
    EXPECT_EQ(back[0].size, 99u);
    EXPECT_EQ(back[1].size, 7u);
    ASSERT_TRUE(dgParseDataSizes("", &back, &error));
    EXPECT_TRUE(back.empty());
}

// Each text breaks one rule, so a wrongly accepted one points at the rule that was lost.
TEST(DataSizes, FaultyLinesAreRefusedWithTheirLineNumber)
{
    struct Bad {
        const char* text;
        const char* line;
    };
    const Bad bads[] = {
        {"7 0 1 10", "line 1"},           {"0 6 1 10", "line 1"},
        {"0 0 0 10", "line 1"},           {"0 0 65536 10", "line 1"},
        {"0 0 1 4294967296", "line 1"},   {"0 0 1", "line 1"},
        {"0 0 1 10 5", "line 1"},         {"-1 0 1 10", "line 1"},
        {"0 0 1 10x", "line 1"},          {"0 0 1 0x10", "line 1"},
        {"0,0,1,10", "line 1"},           {"# ok\n0 0 1 10\n0 0 2 20", "line 3"},
        {"0 0 1 99999999999999999999999", "line 1"},
    };
    for (const Bad& b : bads) {
        SCOPED_TRACE(b.text);
        // One row is put in beforehand so that a parser which clears or fills the output before it
        // finds the fault is noticed.
        std::vector<DgDataSize> rows = {{1, 1, 1, 1}};
        std::string error;
        EXPECT_FALSE(dgParseDataSizes(b.text, &rows, &error));
        // rfind with position 0 matches only at the start, so the message has to begin with the
        // line's number.
        EXPECT_EQ(error.rfind(b.line, 0), 0u) << error;
        EXPECT_EQ(rows.size(), 1u) << "rows are left alone on a fault";
    }
}
