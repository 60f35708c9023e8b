// The demo script's player sheet rules: a search result row (WN bits 4 to
// the catalog clerk) is answered with a data sheet that the client's parser
// reads into all 14 fields, and a profile card request (PRD) with a card of
// 13 arguments.
#include "raw_client.h"
#include "scripted_server.h"

#include "net/call_stubs.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/player_sheet_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// An upper bound, not a delay: the reads return as soon as a line is there.
const int WAIT_MS = 60000;

// The server is declared before the client, so the client is destroyed first and closes its
// connection while the server object still exists.
class PlayerSheetScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ifstream in(TOVI_SOURCE_DIR "/tests/server/demo.script");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server without its script.
        ASSERT_TRUE(in);
        std::stringstream text;
        text << in.rdbuf();
        server.setScriptFolder(TOVI_SOURCE_DIR "/tests/server");
        std::string error;
        ASSERT_TRUE(server.loadScript(text.str(), &error)) << error;
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(client.connect(server.port()));
        ASSERT_TRUE(server.waitForConnections(1, WAIT_MS));
    }
    ScriptedServer server;
    RawClient client;
};

TEST_F(PlayerSheetScript, ASearchRowIsAnsweredWithAFullSheet)
{
    // The stub only puts its line into RawClient's buffer; sendEncoded is what sends it.
    sendWN(0, 20, 15, 402, 1040, 4, "11|x");
    ASSERT_TRUE(client.sendEncoded());
    ReceivedCall sheet;
    ASSERT_TRUE(client.readCall(&sheet, WAIT_MS));
    ASSERT_EQ(sheet.name, "PRW");
    EXPECT_EQ(sheet.intArg(1), '(');
    // The request carried 402 and 1040; the answer is expected with 403 and 1040.
    EXPECT_EQ(sheet.intArg(3), 403);
    EXPECT_EQ(sheet.intArg(4), 1040);
    clearCatalogLists();
    openPlayerSheetWindow(0, sheet.textArg(5).c_str());
    // 11 is the number at the head of the row text "11|x". These six numbers and the eight texts
    // below make up the 14 fields.
    EXPECT_EQ(PlayerSheet.key, 11);
    EXPECT_EQ(PlayerSheet.number, 25);
    EXPECT_EQ(PlayerSheet.look, 241405);
    EXPECT_EQ(PlayerSheet.saleKey, 1);
    EXPECT_EQ(PlayerSheet.buyKey, 2);
    EXPECT_EQ(PlayerSheet.describeKey, 1);
    for (const char* text : {PlayerSheet.name, PlayerSheet.text59, PlayerSheet.text39, PlayerSheet.text79,
                             PlayerSheet.saleText, PlayerSheet.buyText, PlayerSheet.describeText,
                             PlayerSheet.freeText})
        EXPECT_NE(text[0], '\0');
}

TEST_F(PlayerSheetScript, AProfileRequestIsAnsweredWithACard)
{
    sendPRD(0, 3, 1002);
    ASSERT_TRUE(client.sendEncoded());
    ReceivedCall card;
    ASSERT_TRUE(client.readCall(&card, WAIT_MS));
    ASSERT_EQ(card.name, "PRD");
    // The count is checked first because a missing argument would read as 0 or as an empty text.
    ASSERT_EQ(card.argCount(), 13u);
    // The numbers 25, 241405, 1, 2 and 1 are those the sheet test expects, here found at the
    // card's own positions.
    EXPECT_EQ(card.intArg(2), 25);
    EXPECT_EQ(card.intArg(6), 241405);
    EXPECT_EQ(card.intArg(7), 1);
    EXPECT_EQ(card.intArg(9), 2);
    EXPECT_EQ(card.intArg(11), 1);
    EXPECT_FALSE(card.textArg(13).empty());
}

} // namespace
