// The client started headless in this process against the scripted game
// server with the demo script and its web side: the server-list check, the
// connect step with ClientLogin and the character list, run between passes
// of the real main loop as the connect popup and the character screen run
// them; then what the servers received.
#include "net_fixture.h"
#include "sample_data.h"
#include "sample_sound.h"

#include "base/action.h"
#include "base/options.h"
#include "core/command_line.h"
#include "core/init_game.h"
#include "core/main_loop.h"
#include "core/main_window.h"
#include "field/field_characters.h"
#include "field/map_files.h"
#include "field/own_walk.h"
#include "gfx/palette.h"
#include "input/chat_log.h"
#include "input/text_input.h"
#include "login/login_requests.h"
#include "model/game_model.h"
#include "model/character_slots.h"
#include "model/own_character.h"
#include "net/connection.h"
#include "net/server_list_check.h"
#include "net/server_table.h"
#include "plat_midi.h"
#include "plat_net.h"
#include "plat_text.h"
#include "sound/sound_system.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readSourceFile(const std::string& relative)
{
    std::ifstream in(std::string(TOVI_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class EndToEnd : public ClientTest {
protected:
    void TearDown() override
    {
        server.stop();
        ClientTest::TearDown();
    }
    ClientScriptedServer server;
};

// The login road of the popup and the character screen, one step a frame.
struct LoginRoad {
    int step = 0;
    int result = 0;   // 1 done, negative: the step that failed
    int listResult = 0;
    int connectResult = 0;
    int charListResult = 0;

    void frame()
    {
        switch (step) {
        case 0:
            NewestInitNetWork();
            if (connectListHost() != 1) {
                result = -1;
                return;
            }
            sendListRequest();
            step = 1;
            [[fallthrough]];
        case 1:
            listResult = pollListReply();
            if (listResult == 0)
                return;
            closeListHost();
            if (listResult != 1) {
                result = -2;
                return;
            }
            stopNetwork();
            if (startNetwork() != 1) {
                result = -3;
                return;
            }
            resetConnectStep();
            step = 2;
            return;
        case 2:
            connectResult = connectStep();
            if (connectResult == 0)
                return;
            if (connectResult != 1) {
                result = -4;
                return;
            }
            requestCharList();
            step = 3;
            return;
        case 3:
            charListResult = pollCharList();
            if (charListResult != 0)
                result = charListResult == 1 ? 1 : -5;
            return;
        }
    }
};

TEST_F(EndToEnd, ChecksTheListConnectsLogsInAndReadsTheCharacterList)
{
    std::string script = readSourceFile("tests/server/demo.script");
    ASSERT_FALSE(script.empty());
    std::string error;
    server.setScriptFolder(TOVI_SOURCE_DIR "/tests/server");
    ASSERT_TRUE(server.loadScript(script, &error)) << error;
    ASSERT_TRUE(server.start());
    ASSERT_NE(startOnOwnLoopback([this](uint32_t addr) { return server.startHttp(addr, 80); }), 0u);

    std::string serverWord = "IP:0:127.0.0.1:" + std::to_string(server.port());
    char program[] = "tovi42", updated[] = "updated", windowmode[] = "windowmode";
    char* argv[] = {program, updated, windowmode, serverWord.data(), nullptr};
    setClientCommandLine(4, argv);
    parseCommandLine();
    ASSERT_TRUE(writeSampleData(4)) << "the generator's data set, named as the launcher names it";
    createMainWindow();
    ASSERT_EQ(initGame(), 1);

    // What the server select screen does when the player picks the entry.
    chosenServerIndex = 0;
    strcpy(loginUser, "demo");
    strcpy(loginPassword, "demo password");
    strcpy(loginUserAgain, "demo");

    LoginRoad road;
    int passes = 0;
    ASSERT_TRUE(runFramesUntil(
        [&] {
            ASSERT_EQ(runMainLoopPass(), 1);
            ++passes;
            road.frame();
        },
        [&] { return road.result != 0; }))
        << "step " << road.step << " after " << passes << " passes";
    ASSERT_EQ(road.result, 1) << "list " << road.listResult << ", connect " << road.connectResult
                              << ", character list " << road.charListResult;

    EXPECT_EQ(ServerList.found, 1) << "the list came over HTTP";
    std::vector<std::string> heads = server.http().requests();
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0].rfind("GET /ORB3/newest.txt HTTP/1.1\r\n", 0), 0u) << heads[0];

    std::vector<ReceivedCall> calls = server.received();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "ClientLogin");
    EXPECT_EQ(calls[0].textArg(1), "demo");
    EXPECT_EQ(calls[0].textArg(2), "demo password");
    EXPECT_EQ(calls[0].textArg(3), "demo");
    EXPECT_EQ(calls[0].textArg(4), "1010100");
    EXPECT_EQ(calls[1].name, "CharList");
    EXPECT_EQ(calls[1].argCount(), 0u);
    for (size_t i = 2; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].name, "Echo") << "nothing else was sent";

    EXPECT_STREQ(CharacterSlot[0].name, BIG5("示範勇者"));
    EXPECT_EQ(CharacterSlot[0].level, 1);
    EXPECT_EQ(isCharacterSlotUsed(1), 0);
    EXPECT_EQ(Connection.connected, 1);
    EXPECT_EQ(Connection.disconnected, 0);

    std::string log = readWholeFile("systemlog.txt");
    EXPECT_NE(log.find("initGame OK\r\n"), std::string::npos);
    EXPECT_NE(log.find("CONNECT OK\r\n"), std::string::npos);
    EXPECT_EQ(log.find("demo password"), std::string::npos);

    // Entering the game with the first character: the server sends the
    // whole own character and a notice, which fill the model and the log.
    CurrentCharacterSlot = 0;
    requestCharLogin();
    int charLogin = 0;
    ASSERT_TRUE(runFramesUntil(
                               [&] {
                                   ASSERT_EQ(runMainLoopPass(), 1);
                                   if (charLogin == 0)
                                       charLogin = pollCharLogin();
                               },
                               [&] {
                                   const ChatLogLine& last = ChatLog[(ChatLogWritePos + CHAT_LOG_LINES - 1) % CHAT_LOG_LINES];
                                   return strcmp(last.text, BIG5("歡迎來到示範伺服器")) == 0;
                               }))
        << "the own character's lines and the notice arrive";
    EXPECT_EQ(charLogin, 1);
    EXPECT_EQ(PlayerRecord.lp, 120);
    EXPECT_EQ(PlayerRecord.gold, 1000);
    EXPECT_STREQ(PlayerRecord.name, BIG5("示範勇者"));
    EXPECT_EQ(PlayerRecord.faceGraphic, 241405);
    EXPECT_STREQ(jobName, BIG5("鐵匠"));
    EXPECT_STREQ(SkillRecord[0].name, BIG5("鍛造"));
    EXPECT_STREQ(SkillRecord[0].techniques[0].name, BIG5("打鐵"));
    EXPECT_EQ(SortedTitleRecord[0].id, 1);
    EXPECT_STREQ(PetRecord[0].ownName, BIG5("小狼"));
    EXPECT_EQ(PetRecord[0].orderValue, 1);
    EXPECT_STREQ(PetRecord[0].techniques[0].name, BIG5("咬"));
    EXPECT_STREQ(ItemRecord[0].name, BIG5("短劍"));
    EXPECT_STREQ(ItemRecord[0].description[0], BIG5("一把短劍"));
    EXPECT_EQ(PlayerRecord.timeLeft, 3600000);
    EXPECT_EQ(PlayerRecord.socialFlags, 4);
    EXPECT_EQ(PlayerRecord.battleRow, 1);
    EXPECT_STREQ(ChatLog[(ChatLogWritePos + CHAT_LOG_LINES - 2) % CHAT_LOG_LINES].text, BIG5("大家好"));
    // The chat line's sound, the effect and the song the server asked for,
    // and its palette request.
    passSoundFrames(6);
    EXPECT_GE(effectStarts(74), 1) << "the chat line's sound";
    EXPECT_GE(effectStarts(65), 1) << "PLAYSE 65";
    int songs = 0;
    for (int i = 0; i < platHeadlessMidiEventCount(); ++i) {
        PlatMidiEvent e;
        songs += platHeadlessMidiGetEvent(i, &e) && e.kind == PLAT_MIDI_EV_PLAY && e.repeats == 1;
    }
    EXPECT_EQ(songs, 1) << "PLAYSE 1000 plays song 0 and repeats it once";
    EXPECT_EQ(paletteNo, 1) << "PC 1";
    // The field: the demo map's header with the own cell, the own character
    // and the things in view (two others, an herb, money).
    EXPECT_EQ(PlayerRecord.objectId, 1000);
    EXPECT_EQ(CurrentMap.id, 100);
    EXPECT_EQ(CurrentMap.width, 40);
    EXPECT_EQ(WalkState.playerX, 20);
    EXPECT_EQ(WalkState.playerY, 15);
    EXPECT_NE(ownCharacterAction, nullptr);
    for (int id : {1001, 1002, 2001, 2002})
        EXPECT_GE(findFieldCharacter(id), 0) << id;
    EXPECT_EQ(FieldCharacters[findFieldCharacter(2002)].classBits, CLASS_GOLD);

    // Enter on the chat line sends it to the server as TK.
    clearTextInputBox(&ChatLineBox);
    snprintf(ChatLineBox.text, sizeof ChatLineBox.text, "%s", "hi|all");
    ChatLineBox.length = (int)strlen(ChatLineBox.text);
    ASSERT_NE(ChatLineSubmitHook, nullptr);
    ChatLineSubmitHook(&ChatLineBox, 2);
    std::vector<ReceivedCall> chat;
    ASSERT_TRUE(runFramesUntil([&] { ASSERT_EQ(runMainLoopPass(), 1); },
                               [&] {
                                   chat = server.received();
                                   return !chat.empty() && chat.back().name == "TK";
                               }));
    EXPECT_EQ(chat.back().textArg(3), "P|hi\\zall");
    EXPECT_EQ(chat.back().intArg(4), 2);
    // The region check of the new, empty cache asked for the whole map.
    int asked = 0;
    for (const ReceivedCall& c : chat)
        asked += c.name == "M" && c.ints == std::vector<int32_t>{0, 100, 0, 0, 40, 30};
    EXPECT_EQ(asked, 1);

    EndActionList();
    stopNetwork();
    EXPECT_TRUE(server.waitForClosed(1, NET_WAIT_MS)) << "the client closed its connection";
    // The title screen started its music: its stream thread ends with the sound.
    endSound();
}

} // namespace
