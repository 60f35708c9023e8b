// The scripted server's map: MC with the region checksums of the map its
// script loads, and M answered with the cells of the rectangle asked for.
#include "raw_client.h"
#include "scripted_server.h"
#include "temp_folder.h"

#include "datagen/dg_map.h"
#include "net/call_stubs.h"
#include "net/payload_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const int WAIT_MS = 60000;

// 30 x 29 cells of ground 1200 with a few cells of their own.
std::string demoMap()
{
    // Each of the 29 rows takes 31 characters, 30 cells and a newline, so cell (x, y) sits at
    // index y * 31 + x. The newline goes at index 30 of its row; a changed width must be changed
    // in every one of these offsets.
    std::string rows(29 * 31, '.');
    for (int y = 0; y < 29; ++y)
        rows[(size_t)y * 31 + 30] = '\n';
    std::string ground = rows, objects = rows, attrs = rows;
    // The marked cells are ground (1, 1), object (2, 0) and attribute (0, 0), each in a different
    // place so that a mixed-up layer or swapped axes show up in the tests.
    ground[1 * 31 + 1] = 'r';
    objects[0 * 31 + 2] = 'o';
    attrs[0] = 'b';
    // Only the ground legend gives '.' a value, so an unmarked cell reads 1200 in the ground layer
    // and 0 in the attributes.
    return "size 30 29\nid 0 77\nlegend ground . 1200\nlegend ground r 20000\nlegend objects o 3001\n"
           "legend attrs b 1\nground\n" +
           ground + "objects\n" + objects + "attrs\n" + attrs;
}

// Holds both ends of one connection plus a separately parsed copy of the demo map, from which the
// tests compute the checksums they expect.
class ServerMap : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_TRUE(writeWholeFile("demo.map", demoMap()));
        // Parsed from the same text as the file the server loads, so both sides describe the same
        // cells.
        map = dgParseMap(demoMap());
    }
    void TearDown() override
    {
        server.stop();
        TempFolderTest::TearDown();
    }
    void startWith(const std::string& script)
    {
        std::string error;
        // The folder has to be set before the load, because a map line opens its file while the
        // script is being loaded.
        server.setScriptFolder(folder());
        ASSERT_TRUE(server.loadScript(script, &error)) << error;
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(client.connect(server.port()));
        ASSERT_TRUE(server.waitForConnections(1, WAIT_MS));
    }
    // The n-th value (1-based) of a ','-list.
    static int listValue(const std::string& list, int n)
    {
        // The numbers are base 62 text. Asking past the end of the list gives -1, which the tests
        // use to check a list's length.
        return getBase62Token(list.c_str(), ',', n);
    }
    static std::string layerList(const std::string& text, int layer)
    {
        // No token is longer than the whole text, and the extra bytes leave room for the
        // terminator even when the text is empty.
        std::vector<char> out(text.size() + 2);
        // Layers are separated by '|' and counted from 1: ground, objects, attributes.
        getStringToken(text.c_str(), '|', layer, static_cast<int>(out.size()), out.data());
        return out.data();
    }

    DgMap map;
    ScriptedServer server;
    RawClient client;
};

TEST_F(ServerMap, ChecksumsOfItsMapAndTheCellsAskedFor)
{
    startWith("map \"demo.map\" 0\n"
              "on Echo: mapcheck 0 0 27 27; mapcheck 3 2 30 29\n");
    // The echo is just the trigger that makes the script run its two mapcheck actions.
    sendEcho(0, "x");
    ASSERT_TRUE(client.sendEncoded());
    // The right and bottom edges are exclusive, so the second region ends exactly at the 30 x 29
    // map's far corner. It also misses all three marked cells, which lie in the first region.
    const DgRect regions[2] = {{0, 0, 27, 27}, {3, 2, 30, 29}};
    for (const DgRect& r : regions) {
        ReceivedCall mc;
        ASSERT_TRUE(client.readCall(&mc, WAIT_MS));
        ASSERT_EQ(mc.name, "MC");
        DgRegionCrc crc = dgRegionCrc(map, r, 0);
        const int expected[9] = {0, 77, r.x1, r.y1, r.x2, r.y2, crc.ground, crc.objects, crc.attrs};
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(mc.intArg(i + 1), expected[i]) << "value " << i + 1;
    }
    // Guards against a comparison that would hold merely because both sides were zero.
    EXPECT_NE(dgRegionCrc(map, regions[0], 0).ground, 0) << "the map's cells are in the sums";

    // A rectangle reaching past the map's east side: cells outside are 0.
    sendM(0, 0, 77, 28, 0, 32, 2);
    ASSERT_TRUE(client.sendEncoded());
    ReceivedCall m;
    ASSERT_TRUE(client.readCall(&m, WAIT_MS));
    ASSERT_EQ(m.name, "M");
    EXPECT_EQ(m.intArg(2), 77);
    EXPECT_EQ(m.intArg(3), 28);
    EXPECT_EQ(m.intArg(6), 2);
    std::string ground = layerList(m.textArg(7), 1);
    EXPECT_EQ(listValue(ground, 1), 1200);
    EXPECT_EQ(listValue(ground, 3), 0) << "x 30 lies outside";
    EXPECT_EQ(listValue(ground, 8), 0) << "8 values: 4 a row, 2 rows";
    EXPECT_EQ(listValue(ground, 9), -1);

    sendM(0, 0, 77, 0, 0, 3, 2);
    ASSERT_TRUE(client.sendEncoded());
    ASSERT_TRUE(client.readCall(&m, WAIT_MS));
    std::string text = m.textArg(7);
    // Cells come row by row: with 3 to a row, values 4 to 6 are row 1, and the fifth is x 1.
    EXPECT_EQ(listValue(layerList(text, 1), 5), 20000) << "cell (1, 1) after a row of 3";
    EXPECT_EQ(listValue(layerList(text, 2), 3), 3001);
    EXPECT_EQ(listValue(layerList(text, 3), 1), 1) << "attributes as the map has them";
    EXPECT_EQ(listValue(layerList(text, 3), 2), 0);
}

// Silence is shown by order rather than by a timeout: the echo is sent last, so any answer to the
// earlier requests would be read before its reply.
TEST_F(ServerMap, OtherMapsAndOversizedRectanglesGoUnanswered)
{
    startWith("map \"demo.map\"\non Echo: send Echo \"done\"\n");
    sendM(0, 0, 78, 0, 0, 3, 3);        // another map
    sendM(0, 0, 77, 0, 0, 200, 200);    // more cells than one answer carries
    sendM(0, 0, 77, 5, 5, 5, 9);        // empty
    sendEcho(0, "x");
    ASSERT_TRUE(client.sendEncoded());
    ReceivedCall reply;
    ASSERT_TRUE(client.readCall(&reply, WAIT_MS));
    EXPECT_EQ(reply.name, "Echo") << "nothing came before the echo";
    // Three requests go unanswered but just two errors are recorded, so being ignored does not
    // always leave an error.
    EXPECT_EQ(server.errors().size(), 2u);

    // A map that cannot be read fails the load, as does a faulty line.
    ScriptedServer other;
    std::string error;
    other.setScriptFolder(folder());
    EXPECT_FALSE(other.loadScript("map \"missing.map\"\n", &error));
    EXPECT_NE(error.find("missing.map"), std::string::npos) << error;
    EXPECT_FALSE(other.loadScript("map\n", &error));
    // A mapcheck needs four coordinates; with three the script is refused at load, not when the
    // echo arrives.
    EXPECT_FALSE(other.loadScript("on Echo: mapcheck 1 2 3\n", &error));
}

TEST_F(ServerMap, SeveralMapsEachAnsweredAndCheckedById)
{
    // A second map of 4 x 3 cells, id 78, in map mode 1.
    ASSERT_TRUE(writeWholeFile("small.map", "size 4 3\nid 0 78\nlegend attrs b 4609\nattrs\n....\n.b..\n....\n"));
    DgMap small = dgParseMap(readWholeFile("small.map"));
    startWith("map \"demo.map\"\nmap \"small.map\" 1\n"
              "on Echo: mapcheck 0 0 4 3 78; mapcheck 0 0 4 3; mapcheck 0 0 4 3 79; send Echo \"after\"\n");
    sendEcho(0, "x");
    ASSERT_TRUE(client.sendEncoded());
    // The expected order follows the script: id 78 picks the small map, and no id picks the demo
    // map, the first one loaded, whose missing mode counts as 0. Id 79 matches neither and yields
    // no MC.
    struct Expected {
        const DgMap* map;
        int mode;
    } expected[] = {{&small, 1}, {&map, 0}};
    for (const Expected& e : expected) {
        ReceivedCall mc;
        ASSERT_TRUE(client.readCall(&mc, WAIT_MS));
        ASSERT_EQ(mc.name, "MC");
        EXPECT_EQ(mc.intArg(2), e.map->id);
        DgRegionCrc crc = dgRegionCrc(*e.map, {0, 0, 4, 3}, e.mode);
        EXPECT_EQ(mc.intArg(9), crc.attrs) << "the map's own mode masks the attributes";
    }
    ReceivedCall reply;
    ASSERT_TRUE(client.readCall(&reply, WAIT_MS));
    EXPECT_EQ(reply.name, "Echo") << "no MC for a map the server does not know";
    // The failed mapcheck stands before the echo in the script, so its error is already recorded
    // once the reply has been read.
    ASSERT_EQ(server.errors().size(), 1u);

    // M is answered from the map it names.
    sendM(0, 0, 78, 0, 1, 2, 2);
    sendM(0, 0, 77, 1, 1, 2, 2);
    ASSERT_TRUE(client.sendEncoded());
    ReceivedCall m;
    ASSERT_TRUE(client.readCall(&m, WAIT_MS));
    ASSERT_EQ(m.name, "M");
    EXPECT_EQ(m.intArg(2), 78);
    // The rectangle covers x 0 to 1 of row 1, so the second value is cell (1, 1). It arrives as
    // the full 4609 from the file, whatever the map's mode does to the checksum.
    EXPECT_EQ(listValue(layerList(m.textArg(7), 3), 2), 4609) << "cell (1, 1) of the small map";
    ASSERT_TRUE(client.readCall(&m, WAIT_MS));
    EXPECT_EQ(m.intArg(2), 77);
    EXPECT_EQ(listValue(layerList(m.textArg(7), 1), 1), 20000) << "cell (1, 1) of the demo map";
}

// The script loads without a map line; the error arises only when the action runs, and the actions
// after it still run.
TEST_F(ServerMap, MapcheckWithoutAMapIsAnError)
{
    startWith("on Echo: mapcheck 0 0 27 27; send Echo \"after\"\n");
    sendEcho(0, "x");
    ASSERT_TRUE(client.sendEncoded());
    ReceivedCall reply;
    ASSERT_TRUE(client.readCall(&reply, WAIT_MS));
    EXPECT_EQ(reply.name, "Echo");
    ASSERT_EQ(server.errors().size(), 1u);
    EXPECT_NE(server.errors()[0].find("mapcheck"), std::string::npos);
}

} // namespace
