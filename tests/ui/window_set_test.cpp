// The window sets by game state: what each state and field step opens,
// closes, marks and reopens, which resets and files it reaches, and the
// step-5 values every set leaves behind.
#include "window_test_table.h"

#include "base/game_state.h"
#include "base/stand_in_calls.h"
#include "input/chat_bar.h"
#include "input/chat_log.h"
#include "input/text_input.h"
#include "plat_core.h"
#include "stand_in_order.h"
#include "base/save_slots.h"
#include "ui/album.h"
#include "ui/drag_drop.h"
#include "ui/profile_file.h"
#include "ui/window_layout.h"
#include "ui/window_requests.h"
#include "ui/window_set.h"
#include "ui/work_state.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/mail_store.h"

#include "ui/pet_list_window.h"
#include "ui/pet_values.h"
#include "ui/status_panels.h"
#include "ui_npc/message_board.h"
#include "ui_npc/mail_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Ids = std::vector<int>;
using Names = std::vector<std::string>;

const char* const ALBUM_PATH = "data\\album.dat";

const char* const CATALOG_PATH = "bin\\category.dat";

// The resets and files the sets reach, in the order reached, each seen by
// its effect: the message board's page emptied, the catalog file written,
// the work state reset.
const Names EntryResets = {"clearMessageBoard", "resetWorkState"};
// Also the sign of the two saving rows: where a row's resets equal this list, the album and both
// mail files must have been written as well.
const Names SaveFiles = {"writeCategoryDat"};
const Names SetResets = {"resetWorkState"};

// One row of the table: the state to begin with, the mode and step to switch to, and what must be
// left. Closing rows turn open windows into marks, and field sets use marks up again, so read
// expectOpen and expectMarks together.
struct SetCase {
    const char* name;
    int mode, step;
    Ids open;              // opened before, in this order
    Ids marks;             // reopen marks set before
    // In the field set 0 gives the large status panel and 2 the collapsed one; the battle set has
    // the small panel even with 2.
    int statusPanelSize;
    Ids expectOpen;        // after one manager pass, front first
    // In ascending order of id, since markedIds collects them that way and the vectors are
    // compared element by element.
    Ids expectMarks;
    // False for entering the game too, although the file exists there: the test itself wrote it
    // beforehand.
    bool layoutWritten;
    Names resets;
    bool fieldValues;      // the item-use target lists cleared too
};

// Front first, as openIds returns them. In the closing rows these four are the marks 1, 4, 6 and
// 35; the map bar adds 33 and the gesture menu 34.
const Ids FieldSet = {WINDOW_CHAT_BAR, WINDOW_ACTION_BAR, WINDOW_STATUS_PANEL_LARGE, WINDOW_BOTTOM_BAR};
// The same four in reverse, because the window opened last comes out in front: opening this list
// and then the item window gives the item window followed by FieldSet, as in the row for step 3.
const Ids FieldSetOpen = {WINDOW_BOTTOM_BAR, WINDOW_STATUS_PANEL_LARGE, WINDOW_ACTION_BAR, WINDOW_CHAT_BAR};

Ids with(Ids front, const Ids& rest)
{
    front.insert(front.end(), rest.begin(), rest.end());
    return front;
}

// Must stay below the lists it copies: these vectors are constructed at run time in the order of
// their definitions. A field set clears the marks but reopens only some windows: at step 204 the
// gesture menu and the map bar come back, the item window does not. The battle set leaves the map
// bar closed and still marked.
const SetCase SetCases[] = {
    // The layout file written before holds the map bar's mark; the
    // character window's mark is only cleared.
    {"entering the game", GAME_MODE_ENTER_GAME, 0, {}, {WINDOW_MAP_INFO_BAR, WINDOW_CHARACTER_STATUS_WINDOW}, 0,
     with({WINDOW_MAP_INFO_BAR}, FieldSet), {}, false, EntryResets, true},
    {"logout", GAME_MODE_LOGOUT, 0, with(FieldSetOpen, {WINDOW_MAP_INFO_BAR, WINDOW_CHARACTER_STATUS_WINDOW}), {}, 0,
     {}, {1, 4, 6, 7, 33, 35}, true, SaveFiles, false},
    {"lost connection", GAME_MODE_CONNECTION_LOST, 1, with(FieldSetOpen, {WINDOW_GESTURE_MENU}), {}, 0, {},
     {1, 4, 6, 34, 35}, true, SaveFiles, false},
    {"field step 1 after a battle with the panel collapsed", GAME_MODE_FIELD, 1,
     {WINDOW_BOTTOM_BAR, WINDOW_STATUS_PANEL_SMALL, WINDOW_CHAT_BAR}, {WINDOW_MAP_INFO_BAR, WINDOW_ITEM_WINDOW}, 2,
     {WINDOW_MAP_INFO_BAR, WINDOW_CHAT_BAR, WINDOW_ACTION_BAR, WINDOW_STATUS_PANEL_COLLAPSED, WINDOW_BOTTOM_BAR}, {},
     false, SetResets, true},
    {"field step 11, where the return from battle prepares the field", GAME_MODE_FIELD, 11,
     {WINDOW_BOTTOM_BAR, WINDOW_STATUS_PANEL_SMALL, WINDOW_CHAT_BAR}, {WINDOW_GESTURE_MENU}, 0,
     with({WINDOW_GESTURE_MENU}, FieldSet), {}, false, SetResets, true},
    {"field step 4, the change to a battle", GAME_MODE_FIELD, 4,
     with(FieldSetOpen, {WINDOW_MAP_INFO_BAR, WINDOW_ITEM_WINDOW}), {}, 0, {}, {1, 4, 6, 14, 33, 35}, false, {}, false},
    {"field step 200, a scene change begins", GAME_MODE_FIELD, 200, with(FieldSetOpen, {WINDOW_GESTURE_MENU}), {}, 0,
     {}, {1, 4, 6, 34, 35}, false, {}, false},
    {"field step 204, the scene change is over", GAME_MODE_FIELD, 204, {},
     {1, 4, 6, 35, WINDOW_MAP_INFO_BAR, WINDOW_GESTURE_MENU, WINDOW_ITEM_WINDOW}, 0,
     with({WINDOW_GESTURE_MENU, WINDOW_MAP_INFO_BAR}, FieldSet), {}, false, SetResets, true},
    {"field step 250, a flight begins", GAME_MODE_FIELD, 250,
     with(FieldSetOpen, {WINDOW_MAP_INFO_BAR, WINDOW_SKILL_WINDOW}), {}, 0, with({WINDOW_MAP_INFO_BAR}, FieldSet),
     {}, false, SetResets, true},
    {"field step 252, a flight goes on", GAME_MODE_FIELD, 252, with(FieldSetOpen, {WINDOW_GESTURE_MENU}), {}, 0,
     with({WINDOW_GESTURE_MENU}, FieldSet), {}, false, SetResets, true},
    {"field step 3 leaves the windows", GAME_MODE_FIELD, 3, with(FieldSetOpen, {WINDOW_ITEM_WINDOW}),
     {WINDOW_MAP_INFO_BAR}, 0, with({WINDOW_ITEM_WINDOW}, FieldSet), {WINDOW_MAP_INFO_BAR}, false, {}, false},
    {"battle step 1 with the panel collapsed", GAME_MODE_BATTLE, 1, {}, {WINDOW_MAP_INFO_BAR}, 2,
     {WINDOW_CHAT_BAR, WINDOW_STATUS_PANEL_SMALL, WINDOW_BOTTOM_BAR}, {WINDOW_MAP_INFO_BAR}, false, SetResets, false},
    {"battle step 0 opens nothing", GAME_MODE_BATTLE, 0, {}, {}, 0, {}, {}, false, {}, false},
};

// GoogleTest finds this through the namespace of SetCase and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const SetCase& c, std::ostream* os)
{
    *os << c.name;
}

class WindowSet : public WindowTest, public ::testing::WithParamInterface<SetCase> {};

Ids markedIds(void)
{
    Ids ids;
    for (int id = 0; id < WINDOW_ID_COUNT; ++id)
        if (WindowSlot[id].reopenMark)
            ids.push_back(id);
    return ids;
}

// The watched values are seeded with something a reset would not leave, then one switch and one
// frame run. A seed that survives is checked as strictly as a reset, which catches a state that
// reaches more than it should.
TEST_P(WindowSet, BuildsTheSetOfTheState)
{
    const SetCase& c = GetParam();
    ASSERT_TRUE(platMakeDirectory("data"));
    if (c.mode == GAME_MODE_ENTER_GAME) {
        for (int id : c.marks)
            WindowSlot[id].reopenMark = 1;
        // Has to come before HotkeyLayout becomes 7 below: the file keeps the value of this
        // moment, and after the switch the test expects the 1 that comes from the file.
        writeWinSaveDate();
        platRemoveFile("data\\WinSaveDate.new");
        ASSERT_EQ(platFileSize(LAYOUT_FILE_PATH), LAYOUT_FILE_SIZE);
    }
    for (int id : c.open)
        ASSERT_NE(openWindow(id), nullptr) << id;
    pass();
    for (int id : c.marks)
        WindowSlot[id].reopenMark = 1;
    // With the file gone, its presence after the switch proves that the switch wrote it.
    if (c.mode != GAME_MODE_ENTER_GAME && platFileExists(LAYOUT_FILE_PATH))
        platRemoveFile(LAYOUT_FILE_PATH);
    StatusPanelSize = c.statusPanelSize;
    ChatBarShown = 0;
    ChatLogCount = 9;
    ChatScrollOffset = 4;
    GroupMailSelection = 5;
    TargetListItemSlot = 9;
    TargetListOpenCount = 2;
    ItemBusyCount[3] = 1;
    HotkeyLayout = 7;
    // Its own address serves as a value that is not null, so a reset to nullptr shows as a change.
    Action* guard = (Action*)&guard;   // never dereferenced, only compared
    workWindowCount = 2;
    transformLockCount = 1;
    skillDragLockCount = 1;
    workActionCount = 1;
    ProductionOpeningGuard = guard;
    GatheringOpeningGuard = guard;
    petFigureDirection = 2;
    draggedPetRow = 3;
    PetStates[1] = PET_STATE_BATTLE;
    albumTopRow = 7;
    shownAlbumRecord = 9;
    albumFigureDirection = 2;
    MailTarget.petChoice = 1;
    MailTarget.attachedItem = 9;
    MailPetCandidateCount = 2;
    // Removed so that the size afterward tells whether the switch saved: ALBUM_FILE_SIZE if it
    // did, -1 while the file is absent.
    platRemoveFile(ALBUM_PATH);
    // An account folder for the mail files.
    platMakeDirectory("data");
    platMakeDirectory("data/0");
    snprintf(SlotFolder[0], SAVE_FOLDER_SIZE, "data\\0");
    SlotList[0] = 0;
    CurrentListIndex = 0;
    platRemoveFile("data/0/mail.dat");
    platRemoveFile("data/0/guildmail.dat");
    platMakeDirectory("bin");
    platRemoveFile(CATALOG_PATH);
    resetStandInCalls();
    BoardPage.flags = BOARD_HAS_PREVIOUS;

    // switchWindowsForMode takes no argument and goes by the mode and step set here, so this comes
    // first.
    setGameModeStep(c.mode, c.step);
    switchWindowsForMode();
    pass();

    EXPECT_EQ(openIds(), c.expectOpen);
    EXPECT_EQ(markedIds(), c.expectMarks);
    EXPECT_EQ(platFileExists(LAYOUT_FILE_PATH) == 1, c.layoutWritten || c.mode == GAME_MODE_ENTER_GAME);
    // The message board's reset and the catalog file's write are seen by
    // their effects: the page emptied, the file written.
    Names reached;
    // The names are collected in the fixed order of these checks, so the lists in a row must keep
    // to it: board, catalog, work state.
    if (BoardPage.flags == 0)
        reached.push_back("clearMessageBoard");
    if (platFileSize(CATALOG_PATH) == CATALOG_FILE_BYTES)
        reached.push_back("writeCategoryDat");
    // All six values must be cleared for the reset to count; one left over drops the name and
    // fails the comparison.
    if (workWindowCount == 0 && transformLockCount == 0 && skillDragLockCount == 0 && workActionCount == 0 &&
        ProductionOpeningGuard == nullptr && GatheringOpeningGuard == nullptr)
        reached.push_back("resetWorkState");
    EXPECT_EQ(reached, c.resets);
    bool entry = c.mode == GAME_MODE_ENTER_GAME;
    EXPECT_EQ(petFigureDirection, entry ? 5 : 2) << "only the entry resets the pet windows";
    EXPECT_EQ(draggedPetRow, entry ? -1 : 3);
    EXPECT_EQ(PetStates[1], entry ? PET_STATE_NONE : PET_STATE_BATTLE);
    EXPECT_EQ(MailTarget.petChoice, entry ? -1 : 1) << "only the entry resets the mail windows' pet";
    EXPECT_EQ(MailTarget.attachedItem, entry ? -1 : 9);
    EXPECT_EQ(MailPetCandidateCount, entry ? 0 : 2);
    if (c.mode == GAME_MODE_ENTER_GAME) {
        EXPECT_EQ(ProfileWorkCopy.entries[0].icon, PROFILE_DEFAULT_ICON) << "no profile.dat: the defaults";
    }
    // In this table a set is built just where the work state reset is the last name. The empty
    // check comes first because back() must not be called on an empty vector.
    bool built = !c.resets.empty() && c.resets.back() == "resetWorkState";
    EXPECT_EQ(ChatBarShown, built ? 1 : 0);
    if (built) {
        // The chat line has the keyboard in the chat bar of the set.
        EXPECT_EQ(FocusedTextBox, &ChatLineBox);
        ASSERT_NE(FocusedTextField, nullptr);
        EXPECT_EQ(FocusedTextField->box, &ChatLineBox);
    }
    if (c.mode == GAME_MODE_ENTER_GAME) {
        EXPECT_EQ(ChatScrollOffset, 0) << "the chat bar's counters start afresh";
        EXPECT_EQ(ChatLogCount, 0);
    }
    EXPECT_EQ(GroupMailSelection, built ? 0 : 5);
    // Not the same as built: battle step 1 builds a set but keeps the seeds 9 and 2.
    EXPECT_EQ(TargetListItemSlot, c.fieldValues ? -1 : 9);
    EXPECT_EQ(TargetListOpenCount, c.fieldValues ? 0 : 2);
    // Closing all windows frees the item slots as well as building a set.
    bool closed = c.expectOpen.empty() && !c.open.empty();
    // The seed 1 survives where nothing is built or closed: field step 3 leaves its five windows
    // open, and battle step 0 had none to close.
    EXPECT_EQ(ItemBusyCount[3], built || closed ? 0 : 1);
    if (c.mode == GAME_MODE_ENTER_GAME) {
        EXPECT_EQ(HotkeyLayout, 1) << "the layout file's value replaces the entry's 0";
    }
    // Entering the game starts the album windows afresh; saving writes the album.
    bool entered = c.mode == GAME_MODE_ENTER_GAME;
    EXPECT_EQ(albumTopRow, entered ? 0 : 7);
    EXPECT_EQ(shownAlbumRecord, entered ? 0 : 9);
    EXPECT_EQ(albumFigureDirection, entered ? 5 : 2);
    bool saved = c.resets == SaveFiles;
    EXPECT_EQ(platFileSize(ALBUM_PATH), saved ? ALBUM_FILE_SIZE : -1);
    EXPECT_EQ(platFileSize("data/0/mail.dat"), saved ? MAIL_FILE_BYTES : -1);
    EXPECT_EQ(platFileSize("data/0/guildmail.dat"), saved ? GUILD_MAIL_FILE_BYTES : -1);
    if (c.layoutWritten) {
        std::string file = readWholeFile("data/WinSaveDate");
        ASSERT_EQ(file.size(), (size_t)LAYOUT_FILE_SIZE);
        // Logout marks the first and not the second, a lost connection the reverse, so each of
        // these rows tests both a 1 and a 0.
        for (int id : {WINDOW_MAP_INFO_BAR, WINDOW_GESTURE_MENU}) {
            bool marked = std::find(c.expectMarks.begin(), c.expectMarks.end(), id) != c.expectMarks.end();
            // Four bytes precede the records of 296 bytes, and the mark is byte 8 of its record:
            // for id 33 that is 4 + 9768 + 8 = 9780.
            EXPECT_EQ(file[(size_t)(4 + 296 * id + 8)], marked ? 1 : 0) << "the saved mark of " << id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(States, WindowSet, ::testing::ValuesIn(SetCases),
                         [](const ::testing::TestParamInfo<SetCase>& info) {
                             std::string n;
                             // Test names may hold only letters, digits and underscores, so
                             // "logout" stays and "lost connection" becomes lost_connection. Two
                             // rows whose names differ only in punctuation would collide.
                             for (const char* p = info.param.name; *p; ++p)
                                 n += isalnum((unsigned char)*p) ? *p : '_';
                             return n;
                         });

// Building a set from nothing destroys a window that was opened since the
// last close, telling its close procedure, instead of dropping it.
TEST_F(WindowTest, ASetBuiltFromNothingDestroysAWindowLeftOpen)
{
    int closes = 0;
    installTestTable();
    OnClose[TW_PLAYER_A] = [&closes] { ++closes; };
    ASSERT_NE(openWindow(TW_PLAYER_A), nullptr);
    // The test table has no row from id 9 up, and the field set includes 35, so the regular rows
    // must be back before the set is built.
    resetWindowTable();
    rebuildFieldWindows();
    pass();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(openIds(), FieldSet);
}

// The item slots held and a drag under way are both let go.
TEST_F(WindowTest, WindowInputResetFreesTheSlotsAndTheDrag)
{
    // Two slots with different counts: a reset that merely took one off each would leave slot 0 at
    // 1.
    ItemBusyCount[0] = 2;
    ItemBusyCount[27] = 1;
    // Asserted, since without a drag under way the idle state at the end would prove nothing.
    ASSERT_EQ(startDrag(1, 5, nullptr), 1);
    resetWindowInput();
    for (uint8_t count : ItemBusyCount)
        EXPECT_EQ(count, 0);
    EXPECT_EQ(DragDropState.dragState, DRAG_IDLE);
}

} // namespace
