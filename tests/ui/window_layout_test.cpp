// The window layout file "data\WinSaveDate": byte fixtures of what is
// written, and files of every shape read back (missing, wrong version, HUD
// moved, short by whole records, odd lengths), with the image kept between
// reads and the reopen marks kept or cleared by who reads.
#include "window_test_table.h"

#include "field/field_characters.h"
#include "input/chat_bar.h"
#include "plat_core.h"
#include "ui/user_files.h"
#include "ui/window_layout.h"
#include "ui/window_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

namespace {

struct Int32At {
    int at;
    int32_t value;
};

int field(int id, int offset)
{
    return 4 + 296 * id + offset;
}

// size bytes of zero with the values put in little-endian order.
std::string layoutBytes(size_t size, std::initializer_list<Int32At> values)
{
    std::string bytes(size, '\0');
    for (const Int32At& v : values)
        for (int i = 0; i < 4; ++i)
            if ((size_t)(v.at + i) < size)
                bytes[(size_t)(v.at + i)] = (char)(uint8_t)((uint32_t)v.value >> (8 * i));
    return bytes;
}

// The file of the table's places with the given settings on top.
std::string tableLayout(size_t size, std::initializer_list<Int32At> settings)
{
    std::string bytes = layoutBytes(size, {{0, 19}});
    for (int id = 0; id < 65; ++id) {
        const WindowDef* row = WindowTable[id];
        std::string place = layoutBytes(8, {{0, row ? row->x : 0}, {4, row ? row->y : 0}});
        if ((size_t)field(id, 8) <= size)
            bytes.replace((size_t)field(id, 0), 8, place);
    }
    std::string values = layoutBytes(size, settings);
    for (const Int32At& v : settings)
        if ((size_t)(v.at + 4) <= size)
            bytes.replace((size_t)v.at, 4, values, (size_t)v.at, 4);
    return bytes;
}

class WindowLayout : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(platMakeDirectory("data"));
    }
    void putFile(const std::string& bytes) { ASSERT_TRUE(writeWholeFile("data/WinSaveDate", bytes)); }
    std::string file() { return readWholeFile("data/WinSaveDate"); }
    void expectTablePlace(int id)
    {
        EXPECT_EQ(WindowSlot[id].x, WindowTable[id]->x) << id;
        EXPECT_EQ(WindowSlot[id].y, WindowTable[id]->y) << id;
    }
    void expectDefaults()
    {
        for (int id = 1; id < 65; ++id)
            expectTablePlace(id);
        EXPECT_EQ(ChatColumns, 12);
        EXPECT_EQ(ChatLines, 4);
        EXPECT_EQ(HotkeyLayout, 1);
        EXPECT_EQ(ItemPanelState, 0xFF);
        EXPECT_EQ(BattleItemPanelState, 0xFF);
        EXPECT_EQ(StatusPanelSize, 0);
        EXPECT_EQ(ActionBarFold, 0);
        EXPECT_EQ(AddressPreviewMode, 0);
        EXPECT_EQ(WindowSlot[33].reopenMark, 0);
    }
    // Values other than the defaults everywhere the file reads.
    void scramble()
    {
        for (int id = 0; id < 65; ++id) {
            WindowSlot[id].x = 1000 + id;
            WindowSlot[id].y = 2000 + id;
        }
        ChatColumns = ChatLines = HotkeyLayout = StatusPanelSize = ActionBarFold = AddressPreviewMode = 99;
        ItemPanelState = BattleItemPanelState = 7;
        WindowSlot[33].reopenMark = 5;
    }
};

// Written from the slots and settings: the version, every place, and each
// setting at its record's offset; the item panel states sign-extended.
TEST_F(WindowLayout, WritesTheSettingsAtTheirOffsets)
{
    StatusPanelSize = 2;
    LifeBarSwitch = 1;
    ActionBarFold = 1;
    ItemPanelState = 0xFF;
    BattleItemPanelState = 0x7F;
    AddressPreviewMode = 3;
    HotkeyLayout = 0;
    WindowSlot[33].reopenMark = 1;
    WindowSlot[34].reopenMark = 0;
    WindowSlot[7].reopenMark = 1;   // not kept in the file
    ChatColumns = 20;
    ChatLines = 9;
    ChatBarVariant = 1;
    EXPECT_EQ(writeWinSaveDate(), 1);
    std::string expected = tableLayout(19244, {{field(1, 8), 2}, {field(1, 12), 1}, {field(4, 8), 1},
                                               {field(14, 8), -1}, {field(14, 12), 0x7F}, {field(21, 8), 3},
                                               {field(24, 8), 0}, {field(33, 8), 1}, {field(35, 8), 20},
                                               {field(35, 12), 9}, {field(35, 16), 1}});
    EXPECT_EQ(file(), expected);
    EXPECT_EQ(std::string((const char*)LayoutImage, sizeof LayoutImage), expected) << "the image is the file";
    EXPECT_EQ(platFileExists("data\\WinSaveDate.new"), 0);

    // Read back the same; the life-bar switch is written 1 only for 1.
    scramble();
    LifeBarSwitch = 3;
    EXPECT_EQ(writeWinSaveDate(), 1);
    EXPECT_EQ(file().substr((size_t)field(1, 12), 4), std::string(4, '\0'));
    putFile(expected);
    scramble();
    EXPECT_EQ(readWinSaveDate(), 1);
    for (int id = 1; id < 65; ++id)
        expectTablePlace(id);
    EXPECT_EQ(StatusPanelSize, 2);
    EXPECT_EQ(LifeBarSwitch, 1);
    EXPECT_EQ(ActionBarFold, 1);
    EXPECT_EQ(ItemPanelState, 0xFF);
    EXPECT_EQ(BattleItemPanelState, 0x7F);
    EXPECT_EQ(AddressPreviewMode, 3);
    EXPECT_EQ(HotkeyLayout, 0);
    EXPECT_EQ(WindowSlot[33].reopenMark, 1);
    EXPECT_EQ(WindowSlot[34].reopenMark, 0);
    EXPECT_EQ(ChatColumns, 20);
    EXPECT_EQ(ChatLines, 9);
    EXPECT_EQ(ChatBarVariant, 1);
}

// The panel states are read back as the low byte of the value.
TEST_F(WindowLayout, PanelStatesReadTheLowByte)
{
    putFile(tableLayout(19244, {{field(14, 8), 0x1FE}, {field(14, 12), -1}}));
    EXPECT_EQ(readWinSaveDate(), 1);
    EXPECT_EQ(ItemPanelState, 0xFE);
    EXPECT_EQ(BattleItemPanelState, 0xFF);
}

// A window open while the file is written (client exit) is saved where it
// was when it opened.
TEST_F(WindowLayout, AnOpenWindowIsSavedAtItsOpeningPlace)
{
    WindowInstance* w = openWindow(WINDOW_CHARACTER_STATUS_WINDOW);
    ASSERT_NE(w, nullptr);
    w->x = 300;
    w->y = 200;
    writeWinSaveDate();
    std::string bytes = file();
    EXPECT_EQ(bytes.substr((size_t)field(7, 0), 8), layoutBytes(8, {{0, 15}, {4, 97}}));
    closeAllWindows();
    writeWinSaveDate();
    EXPECT_EQ(file().substr((size_t)field(7, 0), 8), layoutBytes(8, {{0, 300}, {4, 200}}));
}

struct RejectedCase {
    const char* name;
    std::string bytes;
    int result;
};

class RejectedLayouts : public WindowLayout, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(RejectedLayouts, GiveTheDefaults)
{
    const RejectedCase& c = GetParam();
    if (c.result == 1)
        putFile(c.bytes);
    ChatBarVariant = 1;
    LifeBarSwitch = 0;
    scramble();
    EXPECT_EQ(readWinSaveDate(), c.result);
    expectDefaults();
    EXPECT_EQ(ChatBarVariant, 1) << "kept";
    EXPECT_EQ(LifeBarSwitch, 0) << "kept";
}

std::string withVersion(std::string bytes, int version)
{
    bytes.replace(0, 4, layoutBytes(4, {{0, version}}));
    return bytes;
}

void PrintTo(const RejectedCase& c, std::ostream* os)
{
    *os << c.name;
}

// Every case's file would otherwise move window 7 and change settings.
const Int32At Moved[] = {{field(7, 0), 300}, {field(35, 8), 30}, {field(24, 8), 0}};

INSTANTIATE_TEST_SUITE_P(
    Files, RejectedLayouts,
    ::testing::Values(
        RejectedCase{"missing", "", 0},
        RejectedCase{"version18", withVersion(tableLayout(19244, {Moved[0], Moved[1], Moved[2]}), 18), 1},
        RejectedCase{"actionBarMoved", tableLayout(19244, {Moved[0], Moved[1], Moved[2], {field(4, 0), 400}}), 1},
        RejectedCase{"bottomBarMoved", tableLayout(19244, {Moved[0], Moved[1], Moved[2], {field(6, 0), 1}}), 1},
        RejectedCase{"statusPanelMoved", tableLayout(19244, {Moved[0], Moved[1], Moved[2], {field(1, 0), -5}}), 1},
        RejectedCase{"versionOnly", layoutBytes(4, {{0, 19}}), 1}),
    [](const ::testing::TestParamInfo<RejectedCase>& info) { return std::string(info.param.name); });

// A file of whole records, 20 of them: the windows past it take their table
// places; the settings past it read what the image held, zero at start.
TEST_F(WindowLayout, AShortFileAtStartReadsZeroPastItsEnd)
{
    std::string full = tableLayout(19244, {{field(1, 8), 1}, {field(4, 8), 1}, {field(14, 8), 2},
                                           {field(7, 0), 300}, {field(7, 4), 310}, {field(30, 0), 5}});
    putFile(full.substr(0, 4 + 296 * 20));
    scramble();
    EXPECT_EQ(readWinSaveDate(), 1);
    EXPECT_EQ(WindowSlot[7].x, 300);
    EXPECT_EQ(WindowSlot[7].y, 310);
    for (int id = 20; id < 65; ++id)
        expectTablePlace(id);
    EXPECT_EQ(StatusPanelSize, 1);
    EXPECT_EQ(ActionBarFold, 1);
    EXPECT_EQ(ItemPanelState, 2);
    EXPECT_EQ(BattleItemPanelState, 0);
    EXPECT_EQ(HotkeyLayout, 0) << "not the default";
    EXPECT_EQ(ChatColumns, 0) << "not the default";
    EXPECT_EQ(ChatLines, 0);
    EXPECT_EQ(ChatBarVariant, 0);
    EXPECT_EQ(AddressPreviewMode, 0);
}

// The same short file (4 + 296 x 20 bytes): the chat bar's columns read as 0
// and its lines as 0; the bar's layout wraps them as a step past the end
// does: 37 columns with the bar moved left by 26 x 12, 26 lines.
TEST_F(WindowLayout, AShortFilesZeroChatSizesWrapWhenTheBarLaysOut)
{
    putFile(tableLayout(19244, {}).substr(0, 4 + 296 * 20));
    scramble();
    ASSERT_EQ(readWinSaveDate(), 1);
    ASSERT_EQ(ChatColumns, 0);
    ASSERT_EQ(ChatLines, 0);
    ChatBarShown = 1;
    WindowInstance* bar = openWindow(WINDOW_CHAT_BAR);
    ASSERT_NE(bar, nullptr);
    pass();
    EXPECT_EQ(ChatColumns, 37);
    EXPECT_EQ(ChatLines, 26);
    EXPECT_EQ(bar->x, WindowTable[WINDOW_CHAT_BAR]->x - 312);
    EXPECT_EQ(bar->width, 37 * 12 + 123);
}

// After a write in the same run the bytes past the short file are the
// written ones.
TEST_F(WindowLayout, AShortFileAfterAWriteKeepsTheWrittenImage)
{
    ChatColumns = 25;
    HotkeyLayout = 0;
    AddressPreviewMode = 2;
    WindowSlot[30].x = 5;
    writeWinSaveDate();
    std::string written = file();
    std::string shortFile = tableLayout(4 + 296 * 20, {{field(7, 0), 301}});
    putFile(shortFile);
    scramble();
    EXPECT_EQ(readWinSaveDate(), 1);
    EXPECT_EQ(WindowSlot[7].x, 301);
    expectTablePlace(30);
    EXPECT_EQ(ChatColumns, 25);
    EXPECT_EQ(HotkeyLayout, 0);
    EXPECT_EQ(AddressPreviewMode, 2);
    EXPECT_EQ(std::string((const char*)LayoutImage + shortFile.size(), written.size() - shortFile.size()),
              written.substr(shortFile.size()));
}

// A length that is not a number of whole records keeps what was read, also
// the places past the file's end.
TEST_F(WindowLayout, AnOddLengthKeepsWhatWasRead)
{
    putFile(tableLayout(4 + 296 * 20 + 10, {{field(7, 0), 302}}));
    scramble();
    EXPECT_EQ(readWinSaveDate(), 1);
    EXPECT_EQ(WindowSlot[7].x, 302);
    EXPECT_EQ(WindowSlot[30].x, 0) << "the zero image at start";
    EXPECT_EQ(WindowSlot[30].y, 0);
    EXPECT_EQ(WindowSlot[19].x, WindowTable[19]->x);
}

// At start the marks read are cleared at once; entering the game keeps them.
TEST_F(WindowLayout, TheStartClearsTheMarksTheEntryKeepsThem)
{
    putFile(tableLayout(19244, {{field(33, 8), 1}, {field(34, 8), 1}}));
    loadWindowSettings();
    EXPECT_EQ(WindowSlot[33].reopenMark, 0);
    EXPECT_EQ(WindowSlot[34].reopenMark, 0);
    loadUserFiles();
    EXPECT_EQ(WindowSlot[33].reopenMark, 1);
    EXPECT_EQ(WindowSlot[34].reopenMark, 1);
}

TEST_F(WindowLayout, MissingRecordsTakeTheTablePlacesFromTheirFirst)
{
    scramble();
    keepMissingRecordDefaults(63);
    EXPECT_EQ(WindowSlot[62].x, 1062);
    expectTablePlace(63);
    expectTablePlace(64);
}

} // namespace
