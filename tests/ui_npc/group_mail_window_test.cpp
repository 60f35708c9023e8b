// The group mail picker: the lists of card holders, family members and
// family titles, paging and its clamps, marks and select all, and closing
// together with the compose window.
#include "npc_window_fixture.h"

#include "base/options.h"
#include "model/game_model.h"
#include "ui/scroll_bar.h"
#include "ui_npc/group_mail_window.h"
#include "ui_npc/mail_target.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class GroupMailWindowTest : public NpcWindowTest {
protected:
    // The tables, the sort mode and the mail target are globals that outlive a test, so each test
    // starts from empty tables, order by name and a group mail.
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        memset(AddressCard, 0, sizeof AddressCard);
        memset(GuildMember, 0, sizeof GuildMember);
        memset(GuildTitle, 0, sizeof GuildTitle);
        savedSortMode = 0;
        MailTarget.group = 1;
    }
    static void card(int index, const char* name, int server, int registration, int used = 1)
    {
        AddressCardData& c = AddressCard[index];
        c.used = (int16_t)used;
        c.server = (int16_t)server;
        c.registration = registration;
        snprintf(c.name, sizeof c.name, "%s", name);
    }
    static void member(int index, const char* name, int server, int registration, int used = 1)
    {
        GuildMemberData& m = GuildMember[index];
        m.used = (int16_t)used;
        m.server = (int16_t)server;
        m.registration = registration;
        snprintf(m.name, sizeof m.name, "%s", name);
    }
    static void title(int index, const char* name, int bits)
    {
        GuildTitle[index].permissions = bits;
        snprintf(GuildTitle[index].name, sizeof GuildTitle[index].name, "%s", name);
    }
    // Copies only the first count entries, so comparing the result checks the length as well as
    // the order.
    static std::vector<int> entries()
    {
        return std::vector<int>(GroupMailList.entries, GroupMailList.entries + GroupMailList.count);
    }
    static WindowInstance* window() { return findOpenWindow(WINDOW_GROUP_MAIL_WINDOW); }
    static ControlInstance* at(int index) { return windowControl(window(), index); }
    // A control without data or text reads as an empty string, so a wrong row fails its comparison
    // instead of crashing the test.
    static std::string textOf(int index)
    {
        ControlInstance* c = at(index);
        if (c == nullptr || c->data == nullptr || ((TextControlData*)c->data)->text == nullptr)
            return "";
        return ((TextControlData*)c->data)->text;
    }
    static bool on(int index) { return at(index) != nullptr && at(index)->active == 1; }
    // The compose window (its row only) and the picker beside it.
    bool openPicker()
    {
        // The compose window goes first because the picker closes itself without one. The two
        // frames give it the chance to do so, and the final lookup tells whether it stayed.
        if (openWindow(WINDOW_MAIL_COMPOSE_WINDOW) == nullptr || openWindow(WINDOW_GROUP_MAIL_WINDOW) == nullptr)
            return false;
        pass();
        pass();
        return window() != nullptr;
    }
    // Control positions are relative to their window, so both offsets are added. The window and
    // the control must exist here, as neither pointer is checked.
    int cx(int index) { return window()->x + at(index)->x + at(index)->width / 2; }
    int cy(int index) { return window()->y + at(index)->y + at(index)->height / 2; }
    void press(int index) { clickAndPass(cx(index), cy(index)); }
    void hold(int index) { holdAndPass(cx(index), cy(index)); }
};

TEST_F(GroupMailWindowTest, EachKindListsItsRecordsInUseInTheAddressBooksOrder)
{
    card(0, "Cat", 1, 30);
    card(1, "Ann", 0, 20);
    card(2, "Ghost", 1, 10, 2);   // a used field other than 1 is not listed
    card(5, "Bob", -1, 40);
    member(0, "Zed", 1, 2);
    member(7, "Amy", 0, 9);
    // Its registration of 1 would put this member first under a sort by registration, but a used
    // field of 0 keeps it out of the list.
    member(9, "Old", 1, 1, 0);
    // Title rows 1, 3 and 4 stay zeroed, so the list has gaps to close up.
    title(0, "Head", 0x9F);
    title(2, "Elder", 1);
    title(5, "Member", 4);

    struct Case {
        const char* what;
        int kind, sortMode;
        std::vector<int> entries;
    };
    // By name the cards run Ann, Bob, Cat, which are indexes 1, 5, 0. By registration they run 20,
    // 30, 40, which gives 1, 0, 5.
    const Case cases[] = {
        {"cards by name", GROUP_KIND_CARDS, 0, {1, 5, 0}},
        {"cards by registration", GROUP_KIND_CARDS, 3, {1, 0, 5}},
        {"a mode above 4 keeps the table order", GROUP_KIND_CARDS, 5, {0, 1, 5}},
        {"members by name", GROUP_KIND_MEMBERS, 0, {7, 0}},
        {"titles in use without gaps", GROUP_KIND_TITLES, 0, {0, 2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        savedSortMode = c.sortMode;
        // A mark is planted before each build, so the check below proves that building clears it.
        GroupMailList.marks[0] = 1;
        buildGroupMailList(c.kind);
        EXPECT_EQ(GroupMailList.kind, c.kind);
        EXPECT_EQ(entries(), c.entries);
        EXPECT_EQ(GroupMailList.entries[GroupMailList.count], -1) << "the rest is empty";
        EXPECT_EQ(GroupMailList.marks[0], 0);
    }

    // The title rows are named after the listed titles, every one reachable.
    savedSortMode = 0;
    ASSERT_TRUE(openPicker());
    press(GROUP_C_KIND_LEFT);
    EXPECT_EQ(GroupMailList.kind, GROUP_KIND_TITLES) << "left from the cards wraps to the titles";
    EXPECT_EQ(textOf(GROUP_C_ROW_NAME + 0), "Head");
    EXPECT_EQ(textOf(GROUP_C_ROW_NAME + 1), "Elder");
    EXPECT_EQ(textOf(GROUP_C_ROW_NAME + 2), "Member");
    EXPECT_FALSE(on(GROUP_C_ROW_NAME + 3));
    EXPECT_FALSE(on(GROUP_C_MARK + 3));
    // Marks go by list position, not table index: position 2 is title 5 here.
    press(GROUP_C_MARK + 2);
    EXPECT_EQ(GroupMailList.marks[2], 1) << "the title after a gap is markable";
    press(GROUP_C_KIND_RIGHT);
    EXPECT_EQ(GroupMailList.kind, GROUP_KIND_CARDS) << "right from the titles wraps to the cards";
    EXPECT_EQ(GroupMailList.marks[2], 0) << "a kind change loses the marks";
    EXPECT_EQ(textOf(GROUP_C_ROW_NAME), "Ann");
}

TEST_F(GroupMailWindowTest, PagingAndScrollingStayWithinTheList)
{
    for (int i = 0; i < 10; ++i)
        card(i, ("C" + std::to_string(i)).c_str(), 1, i);
    ASSERT_TRUE(openPicker());
    EXPECT_EQ(GroupMailList.count, 10);
    // The sound count runs on from earlier presses, so only the difference from this value counts.
    const int refused = sounds(55);
    hold(GROUP_C_UP);
    EXPECT_EQ(GroupMailList.first, 0);
    if (soundOn) {
        EXPECT_EQ(sounds(55), refused + 1) << "scrolling above the top is refused";
    }
    press(GROUP_C_PAGE_DOWN);
    // Seven rows are visible, so the last page starts at 10 - 7 = 3 and its bottom row shows entry
    // 3 + 6 = 9.
    EXPECT_EQ(GroupMailList.first, 3) << "ten holders: the last page starts at 3";
    EXPECT_EQ(textOf(GROUP_C_ROW_NAME + 6), "C9");
    press(GROUP_C_PAGE_DOWN);
    EXPECT_EQ(GroupMailList.first, 3);
    hold(GROUP_C_DOWN);
    EXPECT_EQ(GroupMailList.first, 3);
    hold(GROUP_C_UP);
    EXPECT_EQ(GroupMailList.first, 2);
    // A page up from 2 would pass the top, so it stops at 0.
    press(GROUP_C_PAGE_UP);
    EXPECT_EQ(GroupMailList.first, 0);
    // The wheel moves first within the same range.
    onMouseMove(cx(GROUP_C_ROW_NAME), cy(GROUP_C_ROW_NAME));
    // Five wheel steps from 0 end at 3, the same limit that holds for the page button.
    frame([] {
        MouseState.wheel = 5 * WHEEL_STEP;
        runWindowFrame();
    });
    EXPECT_EQ(GroupMailList.first, 3);
}

TEST_F(GroupMailWindowTest, SelectAllMarksTheOnlineAndMarksToggle)
{
    card(0, "On", 3, 1);
    card(1, "Off", 0, 2);
    card(2, "Minus", -1, 3);
    member(0, "MemberOn", 2, 1);
    member(1, "MemberOff", 0, 2);
    // Order by registration makes list positions equal the table indexes, so the marks below can
    // be read as card 0, 1, 2.
    savedSortMode = 3;
    ASSERT_TRUE(openPicker());
    press(GROUP_C_SELECT_ALL);
    EXPECT_EQ(std::vector<int>(GroupMailList.marks, GroupMailList.marks + 3), (std::vector<int>{1, 0, 1}))
        << "every server number but 0, -1 included";
    press(GROUP_C_MARK + 0);
    EXPECT_EQ(GroupMailList.marks[0], 0) << "a second press unmarks";
    // Select all passes over card 1 because its server is 0, yet its own mark button still takes
    // it.
    press(GROUP_C_MARK + 1);
    EXPECT_EQ(GroupMailList.marks[1], 1);
    // The card marks stand at 0, 1, 1 before this change of kind. Had they been carried over, the
    // offline member in position 1 would wrongly show as marked below.
    press(GROUP_C_KIND_RIGHT);
    ASSERT_EQ(GroupMailList.kind, GROUP_KIND_MEMBERS);
    press(GROUP_C_SELECT_ALL);
    EXPECT_EQ(std::vector<int>(GroupMailList.marks, GroupMailList.marks + 2), (std::vector<int>{1, 0}));
}

TEST_F(GroupMailWindowTest, ThePickerClosesWithTheComposeWindowAndClosesIt)
{
    ASSERT_TRUE(openPicker());
    // The request names only the compose window; the picker has to notice its absence in the
    // following frames.
    requestWindowClose(WINDOW_MAIL_COMPOSE_WINDOW);
    pass();
    pass();
    EXPECT_EQ(window(), nullptr) << "no compose window, no picker";

    ASSERT_TRUE(openPicker());
    press(GROUP_C_CLOSE);
    pass();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(findOpenWindow(WINDOW_MAIL_COMPOSE_WINDOW), nullptr) << "the group compose window closes with it";

    // A single mail's compose window keeps no picker: its opening asks the
    // picker to close, and the compose window stays.
    MailTarget.group = 0;
    // The windows are opened directly because openPicker would report failure when the picker
    // closes, which is the expected result here.
    ASSERT_NE(openWindow(WINDOW_MAIL_COMPOSE_WINDOW), nullptr);
    ASSERT_NE(openWindow(WINDOW_GROUP_MAIL_WINDOW), nullptr);
    pass();
    pass();
    EXPECT_EQ(window(), nullptr);
    EXPECT_NE(findOpenWindow(WINDOW_MAIL_COMPOSE_WINDOW), nullptr) << "a single mail's compose window stays";
}

} // namespace
