// The server select screen: its pages and rows, the connect popup against
// the scripted game server, the failure messages and Back.
#include "listed_server.h"
#include "login_fixture.h"
#include "net_fixture.h"

#include "base/game_state.h"
#include "base/settings.h"
#include "gfx/data_edition.h"
#include "gfx/text_queue.h"
#include "login/login_boxes.h"
#include "login/server_select.h"
#include "net/connection.h"
#include "net/server_table.h"
#include "plat_core.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The real time a test waits for the scripted server's answers: only a bound
// on a hang, since the frames run without real pauses while the server's
// thread may wait long on a busy machine.
std::chrono::steady_clock::time_point hangBound()
{
    // The steady clock is unaffected by changes to the system time, so the bound stays a true
    // sixty seconds.
    return std::chrono::steady_clock::now() + std::chrono::seconds(60);
}

// Tests call startServer before configure, because configure writes the server's current port into
// each table entry. Frames are then run by hand, and a test that expects network traffic must also
// pump the network between them.
class ServerSelectScreen : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        loadAccountEdition();
        setGameMode(GAME_MODE_SERVER_SELECT);
    }
    void TearDown() override
    {
        stopNetwork();
        server_.stop();
        // An environment variable outlives the fixture, so it is removed here to keep it from
        // reaching later tests in the same process.
        unsetenv("TOVI_LIST_HOST");
        LoginTest::TearDown();
    }
    // Entries 0..highest configured (those in used), all on the local server.
    void configure(const std::vector<int>& used)
    {
        // Each used index adds one IP word after the leading one, all with the same port; {0, 7}
        // gives two words and leaves entries 1 to 6 unconfigured.
        std::string words = "updated";
        for (int i : used)
            words += " IP:" + std::to_string(i) + ":127.0.0.1:" + std::to_string(server_.port());
        parseServerTable(words.c_str());
    }
    void startServer(const std::string& script)
    {
        ASSERT_NO_FATAL_FAILURE(startListedServer(server_, script));
    }
    // Frames until the screen shows the text (or the hang bound passes);
    // true when the text was shown.
    bool waitForText(const std::string& text)
    {
        // The deadline is taken once, before the first pass. The text is looked for after both the
        // frame and the pump, so an answer that the pump brings in can show only from the next
        // pass's frame on.
        for (auto deadline = hangBound(); std::chrono::steady_clock::now() < deadline;) {
            gameFrame();
            pumpNetwork();
            if (hasText(text))
                return true;
            platSleep(1);
        }
        return false;
    }
    void clickMessageOk()
    {
        // The point is worked out from the box's current place and width, so it fits whichever
        // message is up. The frame that follows lets the screen handle the click before the caller
        // checks anything.
        clickAt(MessageBox.x + MessageBox.width / 2, MessageBox.y + 65);
        gameFrame();
    }
    std::string title() { return platMainWindowState()->title; }

    ClientScriptedServer server_;
};

TEST_F(ServerSelectScreen, SixEntriesOrFewerShowNoPageButton)
{
    startServer("");
    // The highest entry is 5, so the table spans six entries, which still fit on one page although
    // only three are in use.
    configure({0, 1, 5});
    gameFrame();
    EXPECT_EQ(countOf(245481), 2) << "both page marks empty";
    EXPECT_EQ(countOf(243033) + countOf(243035), 0) << "no page button";
    // A row may be drawn with either of two pictures, so the sum must be exactly 1. The numbers
    // rise by 50 per entry: 30101 for entry 0, 30151 for entry 1 and 30201 for entry 2.
    EXPECT_EQ(countOf(30101) + countOf(30102), 1);
    EXPECT_EQ(countOf(30151) + countOf(30152), 1);
    EXPECT_EQ(countOf(30101 + 100) + countOf(30102 + 100), 0) << "entry 2 is not configured";
    EXPECT_EQ(title(), "玳嵐星淵 Tovi42");

    configure({0, 7});
    gameFrame();
    EXPECT_EQ(countOf(243033) + countOf(243035), 1) << "the page button to page 1";
    clickAt(195, 350);
    gameFrame();
    EXPECT_EQ(ServerSelect.page, 1);
    // With six rows to a page, entry 7 falls on page 7 / 6 = 1 in row 7 % 6 = 1, hence the 1 added
    // to both picture numbers.
    EXPECT_EQ(countOf(245467 + 1) + countOf(245447 + 1), 1) << "entry 7 on page 1";
    EXPECT_EQ(countOf(243030) + countOf(243032), 1) << "the page button back";
}

TEST_F(ServerSelectScreen, AnUnconfiguredRowIsHighlightedButCannotBePicked)
{
    startServer("");
    configure({0});
    gameFrame();
    // Rows are 32 high from y 108, so this is y 214, ten pixels into row 3, which has no
    // configured entry.
    clickAt(150, 108 + 32 * 3 + 10);
    gameFrame();
    EXPECT_EQ(ServerSelect.hovered, 3);
    // Step 1 is the list itself, the same step the screen returns to after a failed attempt.
    EXPECT_EQ(ScreenStep, 1);
    EXPECT_EQ(server_.connectionCount(), 0);
    ASSERT_EQ(countOf(245412), 1);
    EXPECT_EQ(entriesOf(245412)[0]->y, 105 + 32 * 3) << "the bar follows the hovered row";
}

struct Failure {
    const char* name;
    const char* script;
    const char* list;   // null: the served list names the server
    std::vector<std::string> boxes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Failure's namespace; a
// failing case then prints its name instead of raw bytes.
void PrintTo(const Failure& f, std::ostream* os)
{
    *os << f.name;
}

// The number after the sent ClientLogin is the result code that selects the message. In the last
// case the doubled backslash passes the line-end escape on to the server script as two characters.
const Failure Failures[] = {
    {"WrongPassword", "on ClientLogin: send ClientLogin 1 \"\" 0", nullptr, {"用戶名密碼錯誤或被停權", ""}},
    {"Suspended", "on ClientLogin: send ClientLogin 4 \"\" 0", nullptr, {"用戶名密碼錯誤或被停權"}},
    {"Busy", "on ClientLogin: send ClientLogin 3 \"busy\" 0", nullptr, {"服務器超載,請稍後登入!"}},
    {"OtherCode", "on ClientLogin: send ClientLogin 2 \"\" 0", nullptr, {"服務器維護中!   "}},
    {"NotListed", "", "10.0.0.1:1\\n", {"無法讀取伺服器名單"}},
};

// ServerSelectScreen is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ConnectFailure : public ServerSelectScreen, public ::testing::WithParamInterface<Failure> {};

TEST_P(ConnectFailure, ShowsItsBoxesThenTheListWithTheTitleRestored)
{
    const Failure& f = GetParam();
    std::string script = f.script;
    if (f.list != nullptr)
        script += std::string("\nhttp /ORB3/newest.txt \"") + f.list + "\"";
    startServer(script);
    configure({0, 1});
    gameFrame();
    clickAt(150, 108 + 32 + 10);
    gameFrame();
    EXPECT_EQ(title(), "玳嵐星淵 Tovi42 [金牛]") << "the chosen server's name during the attempt";
    for (size_t i = 0; i < f.boxes.size(); ++i) {
        // The first box depends on the server's thread and is awaited against the clock. A later
        // one follows from the click on OK alone, so a fixed number of frames is enough.
        if (i == 0) {
            ASSERT_TRUE(waitForText(f.boxes[i])) << f.boxes[i];
        } else {
            for (int k = 0; k < 13; ++k)
                gameFrame();
            EXPECT_EQ(ScreenStep, 102);
            EXPECT_FALSE(hasText(f.boxes[0]));
            EXPECT_TRUE(hasText(f.boxes[i])) << "the second box";
        }
        clickMessageOk();
    }
    EXPECT_EQ(ScreenStep, 1);
    EXPECT_EQ(title(), "玳嵐星淵 Tovi42");
    EXPECT_EQ(Connection.open, 0) << "the network was stopped";
    EXPECT_EQ(GameMode, GAME_MODE_SERVER_SELECT);
}

// The generator puts the case's name in the test's name, so each name must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Codes, ConnectFailure, ::testing::ValuesIn(Failures),
                         [](const ::testing::TestParamInfo<Failure>& i) { return std::string(i.param.name); });

TEST_F(ServerSelectScreen, ASuccessfulLoginGoesToCharacterSelect)
{
    startServer("on ClientLogin: send ClientLogin 0 \"\" 7");
    configure({0});
    gameFrame();
    clickAt(150, 118);
    auto deadline = hangBound();
    // The loop also ends when the bound passes; the mode check after it then reports the failure.
    while (GameMode == GAME_MODE_SERVER_SELECT && std::chrono::steady_clock::now() < deadline) {
        gameFrame();
        pumpNetwork();
        platSleep(1);
    }
    EXPECT_EQ(GameMode, GAME_MODE_CHARACTER_SELECT);
    ReceivedCall call;
    ASSERT_TRUE(server_.waitForCall("ClientLogin", NET_WAIT_MS, &call));
    EXPECT_EQ(call.textArg(1), "hero");
    EXPECT_EQ(call.textArg(2), "secret");
    EXPECT_EQ(call.textArg(3), "hero") << "the account again in place of the third field";
    EXPECT_EQ(call.textArg(4), "1010100");
    EXPECT_EQ(chosenServerIndex, 0);
}

TEST_F(ServerSelectScreen, BackReturnsToTheTitleOnTheNextFrame)
{
    startServer("");
    configure({0});
    gameFrame();
    clickAt(550, 365);
    gameFrame();
    // The frame that handles the click only records the new mode as pending. Checking both
    // variables here tells a deferred change from an ignored click.
    EXPECT_EQ(GameMode, GAME_MODE_SERVER_SELECT) << "a deferred change";
    EXPECT_EQ(PendingGameMode, GAME_MODE_LOGIN);
    gameFrame();
    EXPECT_EQ(GameMode, GAME_MODE_LOGIN);
}

} // namespace
