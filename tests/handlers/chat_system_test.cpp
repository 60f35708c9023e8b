// The chat and system handlers: chat lines and notices into the chat log
// with their sound, battle texts into the rings, results into their
// records, sound, music, palette and click-guard requests; and the chat
// line's sending.
#include "payload_builder.h"
#include "sample_sound.h"
#include "sent_lines.h"
#include "temp_folder.h"

#include "base/action.h"
#include "base/game_state.h"
#include "base/options.h"
#include "base/settings.h"
#include "base/stand_in_calls.h"
#include "battle/battle_result.h"
#include "battle/battle_texts.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/field_mode.h"
#include "gfx/palette.h"
#include "handlers/client_address.h"
#include "input/chat_log.h"
#include "input/click_guard.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "plat_text.h"
#include "sound/env_emitter.h"
#include "ui/chat_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Resets the model, the chat log and the receive gate before each test, since a test below leaves
// receiving suspended and the chat sound off. The own character is object 500, apart from the
// speaker 600 used below.
class ChatHandlers : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_EQ(captureSentLines(), 0);
        resetGameModel();
        resetChat();
        resetStandInCalls();
        receiveSuspended = 0;
        PlayerRecord.objectId = 500;
        ChatSound = 1;
    }
    void TearDown() override
    {
        freeCodecBuffers();
        ClientTest::TearDown();
    }
    static const ChatLogLine& lastLine(int back = 0)
    {
        // ChatLogWritePos is the slot written next, so the newest line lies one before it. Adding
        // CHAT_LOG_LINES first keeps the index from going negative after a wrap: at position 0,
        // lastLine(1) reads slot CHAT_LOG_LINES - 2. `back` must stay below CHAT_LOG_LINES.
        return ChatLog[(ChatLogWritePos + CHAT_LOG_LINES - 1 - back) % CHAT_LOG_LINES];
    }
};

} // namespace

TEST_F(ChatHandlers, ChatLinesAndNoticesReachTheLogWithTheirSound)
{
    ASSERT_TRUE(startSampleSound());
    struct Case {
        int speaker;
        std::string payload;
        bool logged;
        bool balloon;
    } cases[] = {
        {600, Payload().text("P").text(BIG5("你好|許功")).str(), true, true},
        {-1, Payload().text("P").text("no balloon").str(), true, false},
        {600, Payload().text("X").text("not chat").str(), false, false},
        {600, Payload().text("").text("not chat").str(), false, false},
    };
    // The speaker 600 in view, named "Ab": its balloon skips "Ab" and two bytes.
    InitActionList();
    setFieldCharacter(600, 100002, 3, 4, 0, "Ab", "", "", 1, 0, 0, 0, 1);
    FieldCharacter* speaker = &FieldCharacters[findFieldCharacter(600)];
    for (const Case& c : cases) {
        resetStandInCalls();
        // Without this the bit from the first case would still be set in the three that expect no
        // balloon.
        speaker->statusBits = 0;
        int before = ChatLogWritePos;
        int sounds = effectStarts(74);
        ASSERT_EQ(dispatchLine("TK", {c.speaker, c.payload, 3, 1}), 0);
        passSoundFrames(6);
        EXPECT_EQ(ChatLogWritePos != before, c.logged) << c.payload;
        EXPECT_EQ(effectStarts(74), sounds + (c.logged ? 1 : 0)) << c.payload;
        EXPECT_EQ((speaker->statusBits & STATUS_BALLOON) != 0, c.balloon) << c.payload;
    }
    // 你好 takes four bytes in Big5, as many as "Ab" and the two bytes after it, so the balloon
    // starts at the '|'. Both 許 and 功 end in the byte 0x5C, a backslash, so the text survives only
    // if unescaping steps over whole characters.
    EXPECT_STREQ(fieldWork(speaker->action)->balloonText, BIG5("|許功"));
    EXPECT_STREQ(lastLine(1).text, BIG5("你好|許功"));
    EXPECT_EQ(lastLine(1).colour, 3);
    EXPECT_EQ(lastLine(1).kind, 1);

    ChatSound = 0;
    int sounds = effectStarts(74);
    ASSERT_EQ(dispatchLine("STK", {Payload().text("notice, \\ here")}), 0);
    passSoundFrames(6);
    EXPECT_STREQ(lastLine().text, "notice, \\ here");
    // STK carries text alone; colour 4 and kind 3 come from the handler.
    EXPECT_EQ(lastLine().colour, 4);
    EXPECT_EQ(lastLine().kind, 3);
    EXPECT_EQ(effectStarts(74), sounds) << "the chat sound option is off";

    receiveSuspended = 1;
    int before = ChatLogWritePos;
    ASSERT_EQ(dispatchLine("TK", {1, Payload().text("P").text("late"), 3, 1}), 0);
    EXPECT_EQ(ChatLogWritePos, before);
    ASSERT_EQ(dispatchLine("STK", {"still shown"}), 0);
    EXPECT_STREQ(lastLine().text, "still shown") << "STK has no gate";
}

TEST_F(ChatHandlers, BattleTextsFillTheRingsAndState)
{
    // The ring has four slots: status0 to status3 fill them, and status4 wraps to slot 0, leaving
    // writeIndex at 1. Popping then yields status1 to status4, and a fifth pop returns 0.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(dispatchLine("B", {"C|status" + std::to_string(i)}), 0);
    EXPECT_STREQ(BattleStatusRing.slots[0], "C|status4") << "the fifth text overwrites slot 0";
    EXPECT_STREQ(BattleStatusRing.slots[3], "C|status3");
    EXPECT_EQ(BattleStatusRing.writeIndex, 1);
    char text[BATTLE_TEXT_SIZE];
    for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(popBattleText(&BattleStatusRing, text), 1) << i;
        EXPECT_EQ(text, "C|status" + std::to_string(i)) << "the oldest unread text is the one lost";
    }
    EXPECT_EQ(popBattleText(&BattleStatusRing, text), 0);

    // The text is 5002 bytes with its prefix and is cut to 4095, which leaves 4093 of the m's.
    std::string longText = "M|" + std::string(5000, 'm');
    ASSERT_EQ(dispatchLine("B", {longText}), 0);
    EXPECT_EQ(strlen(BattleMovieRing.slots[0]), 4095u);
    ASSERT_EQ(popBattleText(&BattleMovieRing, text), 1);
    EXPECT_EQ(std::string(text), longText.substr(0, 4095));

    // Markers for slots the message must not reach. Its fields are hexadecimal: A, 1F, 3 and ff
    // fill slots 0 to 3, zz ends the reading, and the 1 behind it never lands in slot 5.
    BattleStateValues[4] = 77;
    BattleStateValues[5] = 88;
    ASSERT_EQ(dispatchLine("B", {"P|A|1F|3|ff|zz|1"}), 0);
    EXPECT_EQ(BattleStateValues[0], 0xA);
    EXPECT_EQ(BattleStateValues[3], 0xFF);
    EXPECT_EQ(BattleStateValues[4], 77) << "reading stops at the first field that does not parse";
    EXPECT_EQ(BattleStateValues[5], 88);

    // Set so that the message can be seen to clear it. AU3|5 carries the mask 3 and the turn 5.
    BattleFirstTurn = 1;
    ASSERT_EQ(dispatchLine("B", {"AU3|5"}), 0) << "A before U: a commanded-units text";
    EXPECT_EQ(BattleCommandedMask, 3);
    EXPECT_EQ(BattleCommandTurn, 5);
    EXPECT_EQ(BattleCurrentTurn, 5);
    EXPECT_EQ(BattleFirstTurn, 0);
    EXPECT_EQ(BattleWatchEnd, 0);

    ASSERT_EQ(dispatchLine("B", {"MU"}), 0);
    EXPECT_EQ(BattleWatchEnd, 1);
    // The index is still 1 from the long text above, which has already been popped.
    EXPECT_EQ(BattleMovieRing.writeIndex, 1) << "an M with U stores nothing";
    EXPECT_EQ(BattleMovieRing.unread, 0);

    // Texts of 0 and 1 bytes read nothing past their end.
    for (const char* t : {"", "P", "A", "C"})
        ASSERT_EQ(dispatchLine("B", {t}), 0);
    EXPECT_EQ(BattleStateValues[0], 0xA);
}

TEST_F(ChatHandlers, ResultsAndDuelRecords)
{
    // The message holds twenty groups split by commas: four participants, one group with all the
    // items, and fifteen skills. Escaping turns a comma inside a name into \c, so it cannot be
    // taken for a separator.
    std::string groups;
    groups += Payload().dec(-2).dec(1).b62(150).str() + ",";
    groups += Payload().dec(0).dec(0).b62(-3).str() + ",";
    groups += Payload().dec(-1).dec(0).b62(0).str() + ",";
    groups += Payload().dec(-1).dec(0).b62(0).str() + ",";
    // Three items, each "value|name" escaped once more as a whole.
    Payload items;
    // The inner Payload gives 12|Herb\zx, and escaping it as a whole makes that 12\zHerb\yzx. Two
    // rounds of unescaping, with a split at '|' in between, are needed to get the name Herb|x
    // back.
    items.text(Payload().dec(12).text("Herb|x").str());
    items.text(Payload().dec(5).text(std::string(29, 'i')).str());
    items.text(Payload().dec(-1).text("").str());
    groups += items.str();
    for (int s = 0; s < 15; ++s)
        groups += "," + Payload().dec(s == 0 ? 0x8001 : 1).b62(s == 1 ? -9 : 40).str();
    ASSERT_EQ(dispatchLine("RS", {groups}), 0);
    EXPECT_EQ(AfterBattleRequest, AFTER_BATTLE_RESULT);
    EXPECT_EQ(BattleResult.participants[0].who, -2);
    EXPECT_EQ(BattleResult.participants[0].levelUp, 1);
    EXPECT_EQ(BattleResult.participants[0].experience, 150);
    // A participant's experience may be negative, unlike a skill's, whose -9 is stored as 0 below.
    EXPECT_EQ(BattleResult.participants[1].experience, -3);
    EXPECT_EQ(BattleResult.items[0].value, 12);
    EXPECT_STREQ(BattleResult.items[0].name, "Herb|x");
    EXPECT_STREQ(BattleResult.items[1].name, "") << "a name longer than 28 bytes is left empty";
    EXPECT_EQ(BattleResult.skills[0].levelUp, 0) << "bit 0x8000 stores 0";
    EXPECT_EQ(BattleResult.skills[1].experience, 0) << "negative stored as 0";
    EXPECT_EQ(BattleResult.skills[14].experience, 40);

    ASSERT_EQ(dispatchLine("RD", {Payload().b62(7).b62(-2)}), 0);
    EXPECT_EQ(AfterBattleRequest, AFTER_BATTLE_DUEL);
    EXPECT_EQ(DuelRecord[0], 7);
    EXPECT_EQ(DuelRecord[1], -2);
}

TEST_F(ChatHandlers, SoundMusicPaletteAndClickGuardRequests)
{
    ASSERT_TRUE(startSampleSound());
    struct Case {
        int type;
        int effect;
    } effects[] = {{0, 71}, {2, 68}, {4, 68}, {5, 65}, {8, 73}};
    for (const Case& c : effects) {
        int before = effectStarts(c.effect);
        ASSERT_EQ(dispatchLine("SE", {c.type}), 0);
        passSoundFrames(6);
        EXPECT_EQ(effectStarts(c.effect), before + 1) << "type " << c.type;
    }
    // Summed over effects 65 to 74, the range that holds the ones in the table, so a start of any
    // of them would show.
    int total = 0;
    for (int e = 65; e <= 74; ++e)
        total += effectStarts(e);
    ASSERT_EQ(dispatchLine("SE", {9}), 0);
    ASSERT_EQ(dispatchLine("SE", {-1}), 0);
    passSoundFrames(6);
    int after = 0;
    for (int e = 65; e <= 74; ++e)
        after += effectStarts(e);
    EXPECT_EQ(after, total) << "types outside 0..8 play nothing";

    int before = effectStarts(66);
    ASSERT_EQ(dispatchLine("PLAYSE", {66, 100, 0}), 0);
    passSoundFrames(6);
    EXPECT_EQ(effectStarts(66), before + 1);
    ASSERT_EQ(dispatchLine("PLAYSE", {999, 100, 0}), 0);
    ASSERT_EQ(dispatchLine("PLAYSE", {1001, 1, 0}), 0);

    for (int number : {199, 250, 200, 249}) {
        // Reset for each number: 199 and 250 must leave 0 and -1 behind, while the limits 200 and
        // 249 are themselves accepted.
        FieldMusicRequest = {0, -1};
        ASSERT_EQ(dispatchLine("BGMW", {number}), 0);
        bool wanted = number >= 200 && number <= 249;
        EXPECT_EQ(FieldMusicRequest.pending, wanted ? 1 : 0) << number;
        EXPECT_EQ(FieldMusicRequest.code, wanted ? number : -1) << number;
    }

    ASSERT_EQ(dispatchLine("ES", {3, 10, 20}), 0);
    EXPECT_EQ(EnvEmitters[3].id, 3);
    EXPECT_EQ(EnvEmitters[3].fed, 0);

    ASSERT_EQ(dispatchLine("MAC", {5000, 3}), 0);
    // 5000 and 3 come out as 100 and 50, while 20 and 8 below are taken as they are. That 8 is
    // kept shows 50 to be a substitute value and not a lower bound.
    EXPECT_EQ(ClickGuardNodeCount, 100);
    EXPECT_EQ(ClickGuardThreshold, 50);
    ASSERT_EQ(dispatchLine("MAC", {20, 8}), 0);
    EXPECT_EQ(ClickGuardNodeCount, 20);
    EXPECT_EQ(ClickGuardThreshold, 8);
}

TEST_F(ChatHandlers, PaletteRequestsWaitOutTheBattle)
{
    int saved = GameMode;
    paletteNo = 0;
    GameMode = GAME_MODE_BATTLE;
    // The request made in battle leaves paletteNo at 0; the same one sent again in the field sets
    // it to 3.
    ASSERT_EQ(dispatchLine("PC", {3, 10}), 0);
    EXPECT_EQ(paletteNo, 0);
    GameMode = GAME_MODE_FIELD;
    ASSERT_EQ(dispatchLine("PC", {3, 10}), 0);
    EXPECT_EQ(paletteNo, 3);
    GameMode = saved;
}

TEST_F(ChatHandlers, AddressChangesAreNoticed)
{
    int before = ChatLogWritePos;
    ASSERT_EQ(dispatchLine("IP", {"10.0.0.1"}), 0);
    EXPECT_STREQ(clientAddress, "10.0.0.1");
    EXPECT_EQ(ChatLogWritePos, before) << "the first address is only stored";
    ASSERT_EQ(dispatchLine("IP", {"10.0.0.1"}), 0);
    EXPECT_EQ(ChatLogWritePos, before);
    ASSERT_EQ(dispatchLine("IP", {"10.0.0.2"}), 0);
    EXPECT_EQ(ChatLogWritePos, (before + 2) % CHAT_LOG_LINES);
    EXPECT_EQ(std::string(lastLine(1).text), std::string(GBK("您的IP由[10.0.0.1]更改为[10.0.0.2]。")));
    // These notices are GBK, while the chat text above is Big5, so the line carries its own code
    // page.
    EXPECT_EQ(lastLine(1).codePage, CP_GBK);
    EXPECT_STREQ(lastLine().text, GBK("网络可能被再连接了。"));
    EXPECT_STREQ(clientAddress, "10.0.0.2");

    std::string longAddress(100, 'a');
    ASSERT_EQ(dispatchLine("IP", {longAddress}), 0);
    EXPECT_EQ(strlen(clientAddress), 63u);
    int now = ChatLogWritePos;
    // Only 63 of the 100 bytes are stored, so the comparison has to use the cut address; the full
    // one would differ each time and log a change.
    ASSERT_EQ(dispatchLine("IP", {longAddress}), 0);
    EXPECT_EQ(ChatLogWritePos, now) << "a long address that repeats prints nothing";
}

// IP's address is cut on a character boundary in recvIP: a lead byte at
// the 63-byte cut or at the text's end is left out (copyFieldText keeps it).
TEST_F(ChatHandlers, AnAddressEndsOnACharacterBoundary)
{
    // Cutting these 65 bytes at 63 would keep half of 許, so the address ends after 62.
    std::string cut = std::string(62, 'a') + BIG5("許") + "b";   // the lead byte is byte 63
    ASSERT_EQ(dispatchLine("IP", {cut}), 0);
    EXPECT_EQ(std::string(clientAddress), std::string(62, 'a'));
    std::string lone = std::string("10.0.0.3") + "\xA4";   // ends in a lead byte
    ASSERT_EQ(dispatchLine("IP", {lone}), 0);
    EXPECT_STREQ(clientAddress, "10.0.0.3");
    std::string whole = std::string("10.0.0.4") + BIG5("許");
    ASSERT_EQ(dispatchLine("IP", {whole}), 0);
    EXPECT_EQ(std::string(clientAddress), whole) << "a whole character stays";
}

TEST_F(ChatHandlers, TheChatLineIsSentEscapedBehindP)
{
    TextInputBox box = {};
    snprintf(box.text, sizeof box.text, "%s", (std::string(BIG5("許功")) + "a|b,c\\d").c_str());
    SpeakingRange = 3;
    ChatFontSize = 1;
    sendChatLine(&box, 5);
    ASSERT_EQ(sent.size(), 1u);
    std::string escaped = Payload().text(box.text).str();
    // The '|', the comma and the backslash become \z, \c and \y, while the 0x5C bytes inside 許 and
    // 功 are left as they are.
    EXPECT_EQ(escaped, std::string(BIG5("許功")) + "a\\zb\\cc\\yd");
    // Only the typed text is escaped before P| is put in front; escaping the joined string that
    // way would turn the separator itself into \z.
    std::string expected = std::string("TK 0 0 ") + formatStringArg(("P|" + escaped).c_str());
    // In order: the call's 5, SpeakingRange, ChatFontSize.
    for (int value : {5, 3, 1})
        expected += formatIntArg(value);
    EXPECT_EQ(sent[0], expected);
}
