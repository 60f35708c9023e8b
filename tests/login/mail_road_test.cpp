// Mail of all three kinds from end to end, headless, against the demo
// script's own lines: the address book and the family roster arrive, then a
// card's mail, a family mail and a new mini-mail contact with two mails.
// Each shows its notice in the chat log, the status panel's mail icon
// lights, and "mail.dat" and "guildmail.dat" in the account's folder hold
// the mail byte for byte. The deletions the address book asks for (DAB,
// RGM, PRE) are answered by the demo's rules and free what they name.
#include "client_road.h"
#include "demo_script.h"
#include "drawn_middle.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/status_panels.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"
#include "ui_npc/address_book_window.h"
#include "ui_npc/confirm_dialog.h"
#include "ui_npc/mail_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool chatLogHas(const std::string& text)
{
    for (const ChatLogLine& line : ChatLog)
        if (text == line.text)
            return true;
    return false;
}

std::string notice(const char* format, const char* name)
{
    char line[256];
    snprintf(line, sizeof line, format, name);
    return line;
}

// The account's file as the client wrote it.
std::string accountFile(const char* name)
{
    char path[1024];
    std::string joined = std::string(SlotFolder[SlotList[CurrentListIndex]]) + "\\" + name;
    if (!platResolvePath(joined.c_str(), path, sizeof path))
        return "";
    return readWholeFile(path);
}

class MailRoad : public ClientRoad {
protected:
    // The demo script's timed mail rule holding `holding`, pushed now.
    void push(const char* holding)
    {
        std::string actions = demoRuleActions("after CharLogin 17", holding);
        ASSERT_FALSE(actions.empty()) << "the demo script sends " << holding;
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(actions));
    }
    void clickAt(int x, int y, const char* extra = "")
    {
        script("at 20 click " + std::to_string(x) + " " + std::to_string(y) + "\n" + extra);
        runFrames(4);
    }
    // Opens the address book, presses the card's delete button and answers
    // the question's yes, first without and then with Ctrl held.
    void deleteCardThroughTheBook(int cardIndex)
    {
        AddressPreviewMode = 0;
        ASSERT_NE(openWindow(WINDOW_ADDRESS_BOOK_WINDOW), nullptr);
        runFrames(3);
        WindowInstance* book = findOpenWindow(WINDOW_ADDRESS_BOOK_WINDOW);
        ASSERT_NE(book, nullptr);
        int position = -1;
        for (int p = 0; p < AB_DETAIL_CARDS; ++p)
            if (AddressBookState.order[p] == cardIndex)
                position = p;
        ASSERT_GE(position, 0) << "the card is on the first page";
        ControlInstance* button = windowControl(book, AB_C_CARD + AB_CARD_CONTROLS * position + AB_CARD_DELETE);
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->active, 1);
        int bx = 0, by = 0;
        controlDrawnMiddle(book, AB_C_CARD + AB_CARD_CONTROLS * position + AB_CARD_DELETE, &bx, &by);
        clickAt(bx, by);
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_CONFIRM_DIALOG) != nullptr; }));
        runFrames(2);
        WindowInstance* dialog = findOpenWindow(WINDOW_CONFIRM_DIALOG);
        ASSERT_NE(dialog, nullptr);
        int yesX = 0, yesY = 0;
        controlDrawnMiddle(dialog, CONFIRM_YES, &yesX, &yesY);
        clickAt(yesX, yesY);
        ASSERT_NE(findOpenWindow(WINDOW_CONFIRM_DIALOG), nullptr) << "yes without Ctrl does nothing";
        EXPECT_TRUE(receivedNamed("DAB").empty());
        script("at 10 keydown 17\nat 20 click " + std::to_string(yesX) + " " + std::to_string(yesY) +
               "\nat 60 keyup 17\n");
        runFrames(8);
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_CONFIRM_DIALOG) == nullptr; }));
    }
};

TEST_F(MailRoad, MailOfEveryKindIsAnnouncedLightsTheIconAndReachesTheFiles)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    ASSERT_TRUE(runUntil(playing));
    ASSERT_TRUE(CurrentListIndex >= 0 && SlotList[CurrentListIndex] >= 0) << "an account folder";
    const int slot = CurrentCharacterSlot;

    ASSERT_NO_FATAL_FAILURE(push("send AB "));
    ASSERT_NO_FATAL_FAILURE(push("send GM "));
    ASSERT_TRUE(runUntil([] { return AddressCard[1].used == 1 && findGuildMember(42) == 1; }));
    EXPECT_STREQ(AddressCard[0].name, BIG5("阿明"));
    EXPECT_STREQ(AddressCard[0].familyName, BIG5("星辰"));
    EXPECT_STREQ(GuildMember[0].name, BIG5("小美"));
    EXPECT_STREQ(GuildMember[0].title, BIG5("族員"));
    EXPECT_EQ(GuildMemberCount, 2);
    runFrames(3);
    EXPECT_EQ(StatusIconFlags.unreadMail, 0) << "no mail yet";

    // A card's mail: the notice, the icon, mail.dat.
    ASSERT_NO_FATAL_FAILURE(push("send MSG "));
    const std::string cardNotice = notice(GBK("收到从 %s 发来的邮件！ "), GBK("阿明"));
    ASSERT_TRUE(runUntil([&] { return chatLogHas(cardNotice); }));
    ASSERT_TRUE(runUntil([] { return StatusIconFlags.unreadMail != 0; })) << "the mail icon lights";
    std::string mail = accountFile("mail.dat");
    ASSERT_EQ(mail.size(), (size_t)MAIL_FILE_BYTES);
    const size_t entry = (size_t)(slot * MAIL_CARDS + 0) * MAIL_HISTORY_DEPTH * MAIL_ENTRY_BYTES;
    EXPECT_EQ(mail[entry], 1) << "unread";
    EXPECT_EQ(mail[entry + 1], 0) << "received";
    EXPECT_STREQ(mail.c_str() + entry + 2, "2026/ 1/ 2 10:30");
    EXPECT_STREQ(mail.c_str() + entry + 20, BIG5("明天一起去打狼吧！"));

    // A family member's mail: guildmail.dat's first row is member 41's.
    ASSERT_NO_FATAL_FAILURE(push("send GML "));
    ASSERT_TRUE(runUntil([] { return chatLogHas(notice(GBK("您收到来自家族 %s 的家族信件。"), GBK("小美"))); }));
    std::string guild = accountFile("guildmail.dat");
    ASSERT_EQ(guild.size(), (size_t)GUILD_MAIL_FILE_BYTES);
    const size_t row = (size_t)(slot * MAIL_GUILD_ROWS + 0) * GUILD_MAIL_ROW_BYTES;
    EXPECT_EQ(guild.substr(row, 8), std::string("\x29\0\0\0\x01\0\0\0", 8)) << "member 41, in use";
    EXPECT_EQ(guild[row + 8], 1);
    EXPECT_STREQ(guild.c_str() + row + 8 + 20, BIG5("今晚家族聚會，別忘了。"));

    // A new mini-mail contact and its second mail: memory only.
    ASSERT_NO_FATAL_FAILURE(push("send PRAD "));
    ASSERT_NO_FATAL_FAILURE(push("send PRM "));
    const std::string miniNotice = notice(GBK("提示：您收到了来自 %s 的迷你邮件。"), GBK("小風"));
    ASSERT_TRUE(runUntil([] { return findMiniMailContact(70) >= 0 && MiniMailHistory[findMiniMailContact(70)][1].text[0]; }));
    int contact = findMiniMailContact(70);
    EXPECT_STREQ(MiniMailHistory[contact][0].text, BIG5("有空回信喔！"));
    EXPECT_STREQ(MiniMailHistory[contact][1].text, BIG5("你好，在目錄看到你的介紹。"));
    EXPECT_STREQ(MiniMailContact[contact].familyName, BIG5("風之谷"));
    EXPECT_TRUE(chatLogHas(miniNotice));
    EXPECT_EQ(accountFile("mail.dat"), mail) << "mini mail is not written";

    // The deletions the address book sends, answered by the demo's rules.
    // Card 1 goes through the window: its delete button, then yes with Ctrl
    // held (a yes without Ctrl sends nothing).
    ASSERT_NO_FATAL_FAILURE(deleteCardThroughTheBook(1));
    ASSERT_EQ(sendRGM(Connection.socket, 41), 0);
    ASSERT_EQ(sendPRE(Connection.socket, 70, BIG5("小風")), 0);
    ASSERT_TRUE(runUntil([] {
        return AddressCard[1].used == 0 && findGuildMember(41) < 0 && findMiniMailContact(70) < 0;
    }));
    EXPECT_EQ(AddressCard[0].used, 1) << "only the card asked for";
    EXPECT_EQ(findGuildMember(42), 1);
    EXPECT_EQ(GuildMemberCount, 1);
    EXPECT_EQ(findGuildMailRow(41), -1) << "the member's mail row is freed";
    ASSERT_EQ(receivedNamed("DAB").size(), 1u);
    EXPECT_EQ(receivedNamed("DAB")[0].ints, (std::vector<int32_t>{1}));
    ASSERT_EQ(receivedNamed("RGM").size(), 1u);
    EXPECT_EQ(receivedNamed("RGM")[0].ints, (std::vector<int32_t>{41}));
    ASSERT_EQ(receivedNamed("PRE").size(), 1u);
    EXPECT_EQ(receivedNamed("PRE")[0].intArg(1), 70);
    EXPECT_EQ(receivedNamed("MSG").size(), 0u) << "receiving mail sends nothing";
    // Card 0's mail is still unread: the icon stays lit.
    runFrames(3);
    EXPECT_NE(StatusIconFlags.unreadMail, 0);
    EXPECT_TRUE(server_.errors().empty());

    // The next game entry reads the files back: card 0's mail, still unread.
    clearMailImages();
    readMailFiles();
    EXPECT_STREQ(MailHistory[slot][0][0].text, BIG5("明天一起去打狼吧！"));
    EXPECT_EQ(MailHistory[slot][0][0].unread, 1);
    // guildmail.dat as the family mail wrote it; the roster's change reaches
    // it with the next save of the files.
    EXPECT_STREQ(GuildMailHistory[slot][0].entries[0].text, BIG5("今晚家族聚會，別忘了。"));
}

} // namespace
