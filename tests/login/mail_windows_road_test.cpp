// The mail windows end to end, headless, against the demo script: with the
// correspondents in place (the handlers that fill the address book, the
// roster and the mini-mail contacts are tested on their own), the player
// writes to a card owner, a family member and a mini-mail contact, sends a
// group mail to a family title and a pet mail with an herb dragged from the
// item window. The lines the server received are checked, then the local
// histories and the mail files the client wrote.
#include "client_road.h"
#include "drawn_middle.h"
#include "demo_script.h"

#include "base/options.h"
#include "model/game_model.h"
#include "net/payload_fields.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/zoom_box.h"
#include "ui_npc/group_mail_list.h"
#include "ui_npc/mail_compose_shared.h"
#include "ui_npc/mail_compose_window.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"
#include "ui_npc/pet_mail_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum {
    CARD = 3,
    ROW = 7,
    MEMBER_ID = 4100,
    OTHER_ROW = 8,
    OTHER_ID = 4101,
    TITLE = 2,
    CONTACT = 2,
    CONTACT_KEY = 777,
    PET = 4,
    HERB_SLOT = 8,
    ITEM_WINDOW_CELL_X = 23 + 24,
    ITEM_WINDOW_CELL_Y = 48 + 24,
};

class MailWindowsRoad : public ClientRoad {
protected:
    void enter()
    {
        ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
        std::string bag = demoRuleActions("after ", "send I fields(8,");
        ASSERT_FALSE(bag.empty()) << "the demo script puts herbs into bag slot 8";
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(bag));
        ASSERT_TRUE(runUntil([] { return ItemRecord[HERB_SLOT].used != 0; }));
        ItemRecord[HERB_SLOT].flags |= 0x01;
        // The correspondents.
        AddressCardData& c = AddressCard[CARD];
        memset(&c, 0, sizeof c);
        c.used = 1;
        c.server = 1;
        snprintf(c.name, sizeof c.name, "Rin");
        addMember(ROW, MEMBER_ID, "Kai");
        addMember(OTHER_ROW, OTHER_ID, "Lan");
        MiniMailContactData& m = MiniMailContact[CONTACT];
        memset(&m, 0, sizeof m);
        m.inUse = 1;
        m.key = CONTACT_KEY;
        snprintf(m.name, sizeof m.name, "a|b\\c");
        // A pet that carries mail.
        PetRecordData& p = PetRecord[PET];
        memset(&p, 0, sizeof p);
        p.present = 1;
        p.techniques[0].used = 1;
        p.techniques[0].value2 = 8900;
        snprintf(p.ownName, sizeof p.ownName, "Pip");
        PetOrderKeys[PET].used = 1;
        PetOrderKeys[PET].row = PET;
    }
    static void addMember(int row, int id, const char* name)
    {
        GuildMemberData& g = GuildMember[row];
        memset(&g, 0, sizeof g);
        g.used = 1;
        g.memberId = id;
        g.titleIndex = TITLE;
        snprintf(g.name, sizeof g.name, "%s", name);
    }
    void clickControl(int id, int index, const std::function<bool()>& cond)
    {
        WindowInstance* w = findOpenWindow(id);
        ASSERT_NE(w, nullptr);
        ControlInstance* c = windowControl(w, index);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->active, 1) << "control " << index;
        int x = 0, y = 0;
        controlDrawnMiddle(w, index, &x, &y);
        clickScreen(x, y);
        ASSERT_TRUE(runUntil(cond)) << "control " << index;
    }
    void type(const std::string& keys)
    {
        std::string input;
        int at = 20;
        for (char c : keys) {
            input += "at " + std::to_string(at) + " char " + std::to_string((int)c) + "\n";
            at += 20;
        }
        script(input);
        runFrames(3 * (int)keys.size() + 10);
    }
    // Opens the compose window for a target and waits for its text box.
    void compose(int kind, int index, int group)
    {
        MailTarget.kind = kind;
        MailTarget.index = index;
        MailTarget.group = group;
        openWindowAnimated(WINDOW_MAIL_COMPOSE_WINDOW, 1, ZOOM_VERTICAL, nullptr);
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAIL_COMPOSE_WINDOW) != nullptr; }));
        runFrames(2);
        ASSERT_EQ(FocusedTextBox, &MailTextBox);
    }
    void send(const char* name, size_t count)
    {
        ASSERT_NO_FATAL_FAILURE(clickControl(WINDOW_MAIL_COMPOSE_WINDOW, MAIL_COMPOSE_C_SEND,
                                             [this, name, count] { return receivedNamed(name).size() >= count; }));
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAIL_COMPOSE_WINDOW) == nullptr; }));
    }
    static std::string field(const std::string& payload, int n)
    {
        std::vector<char> out(payload.size() + 2);
        getStringToken(payload.c_str(), '|', n, (int)payload.size() + 1, out.data());
        return unescapeText(out.data());
    }
};

TEST_F(MailWindowsRoad, EachKindOfMailReachesTheServerTheHistoriesAndTheFiles)
{
    ASSERT_NO_FATAL_FAILURE(enter());

    // A card owner, with typed keys.
    ASSERT_NO_FATAL_FAILURE(compose(MAIL_KIND_CARD, CARD, 0));
    type("hi|Rin");
    ASSERT_NO_FATAL_FAILURE(send("MSG", 1));
    // A family member.
    ASSERT_NO_FATAL_FAILURE(compose(MAIL_KIND_MEMBER, ROW, 0));
    type("hi Kai");
    ASSERT_NO_FATAL_FAILURE(send("GML", 1));
    // A mini mail of 280 bytes of backslashes and bars.
    std::string odd;
    for (int i = 0; i < 280; ++i)
        odd += i % 3 ? "|" : "\\";
    ASSERT_NO_FATAL_FAILURE(compose(MAIL_KIND_CONTACT, CONTACT, 0));
    insertTextInputString(odd.c_str());
    ASSERT_NO_FATAL_FAILURE(send("PRM", 1));
    // A group mail to the holders of a title.
    memset(&GroupMailList, 0, sizeof GroupMailList);
    ASSERT_NO_FATAL_FAILURE(compose(MAIL_KIND_CARD, 0, 1));
    // The group picker opens beside the compose window and builds its first
    // list; the title marks are set over it.
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_GROUP_MAIL_WINDOW) != nullptr; }));
    runFrames(2);
    memset(&GroupMailList, 0, sizeof GroupMailList);
    GroupMailList.kind = GROUP_KIND_TITLES;
    GroupMailList.count = 1;
    GroupMailList.entries[0] = TITLE;
    GroupMailList.marks[0] = 1;
    type("all guards");
    ASSERT_NO_FATAL_FAILURE(send("GML", 2));
    // A pet mail with the herb.
    ASSERT_NO_FATAL_FAILURE(compose(MAIL_KIND_CARD, CARD, 0));
    ASSERT_NO_FATAL_FAILURE(clickControl(WINDOW_MAIL_COMPOSE_WINDOW, MAIL_COMPOSE_C_PET_MAIL, [] {
        return findOpenWindow(WINDOW_PET_MAIL_WINDOW) != nullptr && findOpenWindow(WINDOW_ITEM_WINDOW) != nullptr;
    }));
    runFrames(ZOOM_GROW_FRAMES + 2);
    ASSERT_EQ(petMailPet(), PET);
    WindowInstance* items = findOpenWindow(WINDOW_ITEM_WINDOW);
    ASSERT_NE(items, nullptr);
    // The item window opens over the pet mail window; the player moves it
    // aside.
    items->x = 40;
    runFrames(2);
    clickScreen(items->x + ITEM_WINDOW_CELL_X, items->y + ITEM_WINDOW_CELL_Y);
    runFrames(4);
    ASSERT_NO_FATAL_FAILURE(clickControl(WINDOW_PET_MAIL_WINDOW, PET_MAIL_C_ITEM_SLOT,
                                         [] { return MailTarget.attachedItem == HERB_SLOT; }));
    EXPECT_EQ(ItemBusyCount[HERB_SLOT], 1);
    type("herbs");
    ASSERT_NO_FATAL_FAILURE(
        clickControl(WINDOW_PET_MAIL_WINDOW, PET_MAIL_C_SEND, [this] { return !receivedNamed("PMSG").empty(); }));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_PET_MAIL_WINDOW) == nullptr; }));
    EXPECT_EQ(ItemBusyCount[HERB_SLOT], 0) << "the close gives the herb back";
    runFrames(5);

    // The lines at the server.
    std::vector<ReceivedCall> msg = receivedNamed("MSG");
    ASSERT_EQ(msg.size(), 1u);
    EXPECT_EQ(msg[0].ints[0], CARD);
    EXPECT_EQ(msg[0].texts[1], "hi\\zRin");
    EXPECT_EQ(msg[0].ints[2], 0);
    std::vector<ReceivedCall> gml = receivedNamed("GML");
    ASSERT_EQ(gml.size(), 2u) << "one call for the whole title";
    EXPECT_EQ(gml[0].ints[0], MEMBER_ID);
    EXPECT_EQ(gml[0].texts[1], "hi Kai");
    EXPECT_EQ(gml[1].ints[0], TITLE + 1024);
    EXPECT_EQ(gml[1].texts[1], "all guards");
    std::vector<ReceivedCall> prm = receivedNamed("PRM");
    ASSERT_EQ(prm.size(), 1u);
    std::vector<char> payload(prm[0].texts[0].begin(), prm[0].texts[0].end());
    payload.push_back('\0');
    std::string inner = unescapeText(payload.data());
    EXPECT_EQ(field(inner, 1), std::to_string(CONTACT_KEY));
    EXPECT_EQ(field(inner, 2), "a|b\\c");
    EXPECT_EQ(field(inner, 3), odd);
    std::vector<ReceivedCall> pmsg = receivedNamed("PMSG");
    ASSERT_EQ(pmsg.size(), 1u);
    EXPECT_EQ(std::vector<int32_t>(pmsg[0].ints.begin(), pmsg[0].ints.begin() + 3),
              (std::vector<int32_t>{CARD, PET, HERB_SLOT}));
    EXPECT_EQ(pmsg[0].texts[3], "herbs");

    // The histories, read back from the files the client wrote.
    EXPECT_EQ(std::string(MiniMailHistory[CONTACT][0].text), odd) << "mini mail in memory only";
    clearMailImages();
    readMailFiles();
    const MailEntry* card = MailHistory[CurrentCharacterSlot == 1 ? 1 : 0][CARD];
    EXPECT_STREQ(card[0].text, "herbs");
    EXPECT_STREQ(card[1].text, "hi|Rin");
    EXPECT_EQ(card[1].direction, MAIL_SENT);
    const MailEntry* kai = mailEntriesOf(MAIL_KIND_MEMBER, ROW);
    ASSERT_NE(kai, nullptr);
    EXPECT_STREQ(kai[0].text, "all guards");
    EXPECT_STREQ(kai[1].text, "hi Kai");
    const MailEntry* lan = mailEntriesOf(MAIL_KIND_MEMBER, OTHER_ROW);
    ASSERT_NE(lan, nullptr);
    EXPECT_STREQ(lan[0].text, "all guards");
}

} // namespace
