// The game-state dispatcher: deferred and immediate changes, the screens by
// state, the enter-game reset and the connection-lost sequence.
#include "battle/battle_result.h"
#include "ui/window_manager.h"
#include "base/action.h"
#include "base/frame_pacing.h"
#include "base/save_slots.h"
#include "base/stand_in_calls.h"
#include "battle/battle_commands.h"
#include "battle/battle_request.h"
#include "core/game_mode.h"
#include "field/gate_return_pending.h"
#include "field/carriers.h"
#include "field/field_characters.h"
#include "field/field_mode.h"
#include "field/map_draw_lists.h"
#include "field/field_wait_flags.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "field/weather.h"
#include "gfx/data_edition.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/palette.h"
#include "gfx/screen_transition.h"
#include "gfx/text_queue.h"
#include "input/chat_bar.h"
#include "input/chat_history.h"
#include "input/chat_log.h"
#include "input/ime.h"
#include "input/keyboard.h"
#include "input/text_input.h"
#include "input/mouse.h"
#include "base/options.h"
#include "model/album_records.h"
#include "base/save_slots.h"
#include "ui_npc/mail_store.h"
#include "plat_core.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "net/connection.h"
#include "plat_video.h"
#include "sample_data.h"
#include "sound/bgm.h"
#include "sound/sound_system.h"
#include "stand_in_order.h"
#include "temp_folder.h"
#include "ui/frame_box.h"
#include "ui/window_requests.h"
#include "ui_npc/server_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Counts the runs of the counted Action's callback; SetUp sets it back to 0 for each test.
int CallbackRuns;

// Leaves its Action untouched, so a change seen in that Action comes from the dispatcher or the
// screen, not from the callback.
int countRun(Action*)
{
    ++CallbackRuns;
    return 0;
}

// The texts queued this frame, in order.
std::vector<std::string> queuedTexts(void)
{
    // The texts are copied into strings, so the result stays valid when the queue is cleared.
    std::vector<std::string> out;
    for (int i = 0; i < TextQueueCount; ++i)
        out.push_back(TextQueue[i].text);
    return out;
}

// Gives each test an action list with one counted Action in it. Whether a frame runs, queues or
// kills the Actions can then be read from CallbackRuns and from Counted.
class GameStates : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        // The list must exist before GetAction can take an Action from it, and the base set-up
        // comes before both.
        InitActionList();
        Counted = GetAction(10, 0);
        ASSERT_NE(Counted, nullptr);
        Counted->callback = countRun;
        CallbackRuns = 0;
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the list first, then what ClientTest set up.
        EndActionList();
        ClientTest::TearDown();
    }
    Action* Counted = nullptr;   // runs countRun
};

TEST_F(GameStates, TheLastRequestOfAFrameWins)
{
    // The step starts at 4, so the later check for step 1 shows that the change of state restarted
    // the count at 0.
    setGameModeStep(GAME_MODE_SERVER_SELECT, 4);
    // Old family data, which the load screen's first step must clear.
    GuildInfo.ownTitleIndex = 2;
    snprintf(GuildMember[4].name, sizeof GuildMember[4].name, "old");
    requestGameMode(GAME_MODE_CHARACTER_SELECT);
    requestGameMode(GAME_MODE_LOAD_CHARACTER);
    EXPECT_EQ(GameMode, GAME_MODE_SERVER_SELECT) << "nothing changes before the next frame";
    // The pending change is applied first and the new state's screen runs in the same frame, so
    // the step is already 1 afterwards. PendingGameMode goes back to -1, which means that no
    // change waits.
    runGameMode();
    EXPECT_EQ(GameMode, GAME_MODE_LOAD_CHARACTER);
    EXPECT_EQ(ScreenStep, 1) << "the load screen ran from its step 0";
    EXPECT_EQ(PendingGameMode, -1);
    EXPECT_EQ(GuildInfo.ownTitleIndex, -1) << "the load screen forgot the family";
    EXPECT_STREQ(GuildMember[4].name, "");
    EXPECT_EQ(standInCallCount("updateCharacterSelectMode"), 0);
}

// A direct change takes effect at once but does not cancel a waiting request. The next frame puts
// the request in place before any screen runs, so the battle set in between never gets a frame.
TEST_F(GameStates, ADirectChangeHoldsForTheFrameAndARequestReplacesItNext)
{
    GameMode = GAME_MODE_SERVER_SELECT;
    requestGameMode(GAME_MODE_CHARACTER_SELECT);
    setGameModeStep(GAME_MODE_FIELD, 7);
    EXPECT_EQ(GameMode, GAME_MODE_FIELD);
    EXPECT_EQ(ScreenStep, 7);
    // Setting the state without a step puts ScreenStep back to 0, here from 7.
    setGameMode(GAME_MODE_BATTLE);
    EXPECT_EQ(ScreenStep, 0);
    runGameMode();
    EXPECT_EQ(GameMode, GAME_MODE_CHARACTER_SELECT);
    EXPECT_EQ(standInCallCount("updateBattleMode"), 0);
    EXPECT_EQ(ScreenStep, 1) << "character select ran its first step";
}

struct StateCase {
    const char* name;
    int mode;
    int edition;
    const char* screen;     // the stand-in screen function run, or null
    // Compared with CallbackRuns as a number, so 1 also means that the callback ran no more than
    // once in the frame.
    int runsActions;
    int queuesActions;
    int textInput;
    int setsClearDraw;      // FrameDrawMode := 0
    int screenStarts;       // the step a built screen reached in its first frame (0 none)
    int killsActions;       // that first step empties the action list
};

// GoogleTest finds this by its name and argument type and prints the row's name in failures
// instead of its raw bytes.
void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << c.name;
}

// On the login state editions 2 and 3 empty the action list in their first step, so nothing runs
// or is queued; 0, 1 and 4 leave it alone. Logout still runs the callbacks but queues no picture.
// Character create goes through several steps in one frame and stands at 3.
const StateCase StateCases[] = {
    {"LoginEdition0", GAME_MODE_LOGIN, 0, nullptr, 1, 1, 1, 1, 1, 0},
    {"LoginEdition1", GAME_MODE_LOGIN, 1, nullptr, 1, 1, 1, 1, 1, 0},
    {"LoginEdition2", GAME_MODE_LOGIN, 2, nullptr, 0, 0, 1, 1, 1, 1},
    {"LoginEdition3", GAME_MODE_LOGIN, 3, nullptr, 0, 0, 1, 1, 1, 1},
    {"LoginEdition4", GAME_MODE_LOGIN, 4, nullptr, 1, 1, 1, 1, 1, 0},
    {"LoginWithoutEditionRunsOnlyTheActions", GAME_MODE_LOGIN, -1, nullptr, 1, 1, 1, 1, 0, 0},
    {"ServerSelect", GAME_MODE_SERVER_SELECT, 0, nullptr, 1, 1, 0, 1, 1, 0},
    {"CharacterSelect", GAME_MODE_CHARACTER_SELECT, 0, nullptr, 1, 1, 0, 1, 1, 0},
    {"CharacterCreate", GAME_MODE_CHARACTER_CREATE, 0, nullptr, 0, 0, 1, 1, 3, 1},
    {"LoadCharacter", GAME_MODE_LOAD_CHARACTER, 0, nullptr, 1, 1, 0, 1, 1, 0},
    {"LogoutRunsActionsWithoutQueueing", GAME_MODE_LOGOUT, 0, nullptr, 1, 0, 0, 0, 0, 0},
    {"StateEightRunsNothing", 8, 0, nullptr, 0, 0, 0, 0, 0, 0},
    // The entry's steps go on in the same frame; with nothing awaited the
    // first frame reaches the first picture.
    {"FieldStartsItsEntry", GAME_MODE_FIELD, 0, nullptr, 0, 0, 0, 0, FIELD_STEP_FIRST_PICTURE, 0},
    {"StateTwelveRunsNothing", 12, 0, nullptr, 0, 0, 0, 0, 0, 0},
    {"UnknownStateRunsNothing", 40, 0, nullptr, 0, 0, 0, 0, 0, 0},
};

// GameStates is a plain fixture that the TEST_F tests use too, so the parameter interface is added
// here beside it.
class StateFrames : public GameStates, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateFrames, RunTheirScreen)
{
    const StateCase& c = GetParam();
    DataEdition = c.edition;
    setGameMode(c.mode);
    // Set to the opposite of what most states leave, so that a switch to clearing shows at the
    // end.
    FrameDrawMode = FRAME_DRAW_KEEP;
    Counted->graphic = 1000;   // a graphic index, so queuing shows in the display queue
    clearDisplayQueue();
    // A focused box and a Backspace this frame: the states with text input
    // edit the box.
    TextInputBox box = {};
    // The box starts with two letters, so one Backspace leaves "a" and a frame without text input
    // leaves "ab".
    initTextInputBox(&box, 0, 0, 0, 0, 0, "ab", 1, 20, 0, 0);
    setTextInputFocus(&box);
    KeyStateTable[VK_BACK] = KEY_HELD | KEY_PRESSED | KEY_LATCH | KEY_MESSAGE;
    // A composition pending in it: drawn, then the caret within it.
    initIme();
    // A two-byte character, which is also how it must turn up in the text queue.
    snprintf(CompositionString, sizeof CompositionString, "%s", "\xA4\xA4");
    clearTextQueue();
    resetStandInCalls();
    runGameMode();
    std::vector<std::string> screens = {"updateCharacterSelectMode", "updateCharacterCreateMode",
                                        "updateLoadCharacterMode", "updateLogoutMode", "runFieldMode",
                                        "updateBattleMode"};
    std::vector<std::string> expected;
    if (c.screen)
        expected.push_back(c.screen);
    EXPECT_EQ(callsAmong(screens), expected);
    EXPECT_EQ(ScreenStep, c.screenStarts);
    EXPECT_EQ(CallbackRuns, c.runsActions);
    // An emptied list says nothing about queuing, so Counted's display index is checked only where
    // the Action survives.
    if (!c.killsActions) {
        EXPECT_EQ(Counted->displayIndex >= 0, c.queuesActions != 0);
    }
    // The built title screens take the focus to their own fields, so the
    // composition and the caret are checked where the box keeps it.
    std::vector<std::string> texts = queuedTexts();
    int compositionShown = std::count(texts.begin(), texts.end(), std::string("\xA4\xA4")) > 0;
    if (c.textInput) {
        // This holds on the built title screens too, so the Backspace reached this box before the
        // screen moved the focus to its own fields.
        EXPECT_STREQ(box.text, "a") << "the editing keys ran";
        // Of the rows with text input only the login without an edition builds no screen, so it is
        // the one where the whole queue can be compared, order included.
        if (!c.screenStarts) {
            EXPECT_EQ(texts, (std::vector<std::string>{"\xA4\xA4", "\xA1\x55"}))
                << "the composition, then the caret";
        }
    } else {
        EXPECT_STREQ(box.text, "ab");
        EXPECT_EQ(compositionShown, 0);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("\xA1\x55")), 0) << "no caret";
    }
    // The box is a local variable, so the focus must be dropped before the test returns.
    setTextInputFocus(nullptr);
    EXPECT_EQ(FrameDrawMode, c.setsClearDraw ? FRAME_DRAW_CLEAR : FRAME_DRAW_KEEP);
}

// The row's name becomes part of the test's name, so it must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, StateFrames, ::testing::ValuesIn(StateCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return info.param.name; });

// The battle's first frame enters it: the field's Actions are killed, the
// picture is kept for the fade-in, which has started, and the chat line
// has the keyboard; its composition is drawn, no key is edited.
TEST_F(GameStates, TheBattleStateEntersTheBattleInItsFirstFrame)
{
    setGameMode(GAME_MODE_BATTLE);
    // Starts as clearing, so the check for keeping proves that the battle's entry set it.
    FrameDrawMode = FRAME_DRAW_CLEAR;
    TextInputBox box = {};
    initTextInputBox(&box, 0, 0, 0, 0, 0, "ab", 1, 20, 0, 0);
    // The focus starts on another box, and the entry must take it away to the chat line.
    setTextInputFocus(&box);
    // The key is down for the whole frame, yet "ab" must survive: unlike the login, this state
    // does not edit the focused box.
    KeyStateTable[VK_BACK] = KEY_HELD | KEY_PRESSED | KEY_LATCH | KEY_MESSAGE;
    initIme();
    snprintf(CompositionString, sizeof CompositionString, "%s", "\xA4\xA4");
    clearTextQueue();
    runGameMode();
    EXPECT_EQ(GameMode, GAME_MODE_BATTLE);
    EXPECT_EQ(ScreenStep, 1) << "the fade-in follows";
    EXPECT_EQ(CallbackRuns, 0);
    // A killed Action is only marked dead here and can still be read after the frame.
    EXPECT_EQ(Counted->dead, 1) << "the field's Actions are killed";
    EXPECT_EQ(FrameDrawMode, FRAME_DRAW_KEEP);
    EXPECT_EQ(FocusedTextBox, &ChatLineBox);
    EXPECT_STREQ(box.text, "ab");
    std::vector<std::string> texts = queuedTexts();
    // The composition must be queued exactly once, so drawing it a second time would fail as well.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("\xA4\xA4")), 1);
    setTextInputFocus(nullptr);
}

// Every value is first set to something a finished game could leave, then one frame runs, then
// each value is checked. A reset added to the entry needs a dirty value before the frame, or its
// check would pass without it.
TEST_F(GameStates, EnteringTheGameResetsEverythingInOrderThenLoads)
{
    BattleRequest.requested = 1;
    receiveSuspended = 1;
    watchingBattle = 1;
    // The reset must clear the pending flag and also set the code to -1, so both start with other
    // values.
    FieldMusicRequest = {1, 212};
    FieldFlightCount = 3;
    snprintf(MapName, sizeof MapName, "%s", "old map");
    ItemBusyCount[27] = 2;
    ServerWindowState.type = 6;
    FrameDrawMode = FRAME_DRAW_KEEP;
    initIme();
    snprintf(CompositionString, sizeof CompositionString, "%s", "\xA4\xA4");
    addChatLogLine("an old line", 4, 0);
    // Without a focused box this text does not go to the chat line; the next text, typed with the
    // focus set, does. Both are old input that the new game must not show.
    insertTextInputString("typed");   // no box has the focus
    setTextInputFocus(&ChatLineBox);
    insertTextInputString("unsent");
    RangeMarkerTimer = 100;
    TitleRecord[3].id = 7;
    PlayerRecord.gold = 500;
    unspentStatPoints = 3;
    AfterBattleRequest = 3;   // a battle began in the last game
    currentBgmRow = 5;   // a track plays
    std::string history(CHAT_HISTORY_FILE_SIZE, '\0');
    // The file image is zeros with a text in record 2. The text has 11 bytes and replaces 11, so
    // the size and the later offsets stay right.
    history.replace(2 * CHAT_HISTORY_RECORD_SIZE, 11, "said before");
    // The file also stores the index of the last line, which must come back as LastHistoryIndex 2.
    history[CHAT_HISTORY_INDEX_AT] = 2;
    // A character in view and a party row linked to it.
    PlayerRecord.objectId = 500;
    // Id 600 differs from the player's 500, so this is another character and not the own one.
    setFieldCharacter(600, 100002, 3, 4, 2, "Other", "", "", 1, 0, 0, 0, 1);
    ASSERT_NE(getCharacterAction(600), nullptr);
    // The row points at the same Action as the field record. When the Actions are killed, both
    // links must be cleared or the row would point at a dead one.
    PartyMember[1] = {1, 600, 1, 0, 0, 0, "Other", getCharacterAction(600)};
    ASSERT_NE(createArrivingCarrier(110782, 3, 3, 0), nullptr);
    std::filesystem::create_directory("data");
    ASSERT_TRUE(writeWholeFile("data/chathis.dat", history));
    // An album file holding record 3 of slot 0; the image in memory is empty.
    CurrentCharacterSlot = 0;
    initAlbumStartUp();
    // The index counts from 0, so 2 is the third record.
    currentAlbumRecord(2)->used = 1;
    ASSERT_EQ(writeAlbumFile(), 1);
    // Starting up again empties the image in memory after the file was written. The used flag can
    // then only come back by reading the file.
    initAlbumStartUp();
    CommandInput.rememberedFirstKind = 2;
    CommandInput.rememberedPetTechnique = 4;
    // A short mail.dat in the account folder: card 2 of slot 0 has one
    // unread mail; the image in memory holds a mail the file does not.
    std::filesystem::create_directories("data/0");
    // The game's own path uses a backslash, while the test reaches the same folder with a slash.
    snprintf(SlotFolder[0], SAVE_FOLDER_SIZE, "data\\0");
    SlotList[0] = 0;
    CurrentListIndex = 0;
    // The image is zeros up to the first entry of card 2 and ends 40 bytes into it. In that entry
    // the unread flag is at byte 0 and the text starts at byte 20.
    std::string mail(2 * MAIL_HISTORY_DEPTH * MAIL_ENTRY_BYTES + 40, '\0');
    mail[2 * MAIL_HISTORY_DEPTH * MAIL_ENTRY_BYTES] = 1;
    mail.replace(2 * MAIL_HISTORY_DEPTH * MAIL_ENTRY_BYTES + 20, 5, "hello");
    ASSERT_TRUE(writeWholeFile("data/0/mail.dat", mail));
    // The file must be missing, so that its size after the frame shows that the entry wrote it.
    std::filesystem::remove("data/0/guildmail.dat");
    // This mail is in memory only. If the files were read without emptying the images first, it
    // would stay unread in the new game.
    MailHistory[1][5][0].unread = 1;
    // The state is set directly, so no request is pending and the coming frame runs the entry at
    // once.
    setGameMode(GAME_MODE_ENTER_GAME);
    MapDrawLists.characterCount = 5;
    MapDrawLists.objectCount = 3;
    WalkState.pendingStepEvent = 1;
    WalkState.pendingKind = STEP_EVENT_TOUCH;
    WalkState.inputLock = 1;
    WalkState.lastEventSequence = 40000;
    // Cleared so that both arrival flags, the region's and the own record's, can only come from
    // the entry.
    mapArrivalFlags = 0;
    setPlayerCell(12, 7);
    WeatherLevels = {3, 4, 5};
    // A time left over from the last game; 0 means that no banner is asked for.
    MapBannerRequestTime = 77;
    GateReturnPending = 1;   // the last game's return to the login point ended in a logout
    resetStandInCalls();
    // One frame does the whole entry; all the checks below look at its result.
    runGameMode();
    EXPECT_EQ(GateReturnPending, 0) << "no C record is skipped and no encounter refused in the new game";
    EXPECT_EQ(WeatherLevels.snow, 0) << "the weather starts afresh";
    EXPECT_EQ(MapBannerRequestTime, 0u) << "no banner asked for";
    EXPECT_EQ(WalkState.pendingStepEvent, 0) << "the pending step event is dropped";
    EXPECT_EQ(WalkState.pendingKind, STEP_EVENT_NONE);
    EXPECT_EQ(WalkState.inputLock, 0) << "the field starts afresh";
    EXPECT_EQ(WalkState.lastEventSequence, -1);
    EXPECT_EQ(WalkState.playerX, 0);
    EXPECT_EQ(mapArrivalFlags, MAP_ARRIVAL_REGION | MAP_ARRIVAL_OWN) << "entry waits for the map and the own record";
    EXPECT_STREQ(ChatHistory[2], "said before") << "the chat history is read";
    // The index comes from the file, not from counting the lines that hold text.
    EXPECT_EQ(LastHistoryIndex, 2);
    EXPECT_STREQ(CompositionString, "") << "a pending composition is dropped";
    EXPECT_STREQ(ChatLog[0].text, "") << "the chat starts afresh";
    EXPECT_EQ(ChatLineBox.length, 0);
    // The chat line is set up again as a whole, not just emptied: its width is checked too.
    EXPECT_EQ(ChatLineBox.bytesPerLine, 78);
    EXPECT_EQ(RangeMarkerTimer, 0);
    EXPECT_EQ(MapDrawLists.characterCount, 0) << "the map's depth lists are emptied";
    EXPECT_EQ(MapDrawLists.objectCount, 0);

    // The window set of the entry is reached through the user files' first
    // reset.
    EXPECT_EQ(MailHistory[0][2][0].unread, 1) << "the mail images are read from the files";
    EXPECT_STREQ(MailHistory[0][2][0].text, "hello");
    EXPECT_EQ(MailHistory[1][5][0].unread, 0) << "the images were emptied before the read";
    EXPECT_EQ(std::filesystem::file_size("data/0/guildmail.dat"), (uintmax_t)GUILD_MAIL_FILE_BYTES)
        << "a missing file is written from the empty image";
    EXPECT_EQ(currentAlbumRecord(2)->used, 1) << "the album is read from its file";
    EXPECT_EQ(CommandInput.rememberedFirstKind, 0) << "last battle's commands are forgotten";
    // For the pet's technique -1 is the empty value, while the first kind goes back to 0.
    EXPECT_EQ(CommandInput.rememberedPetTechnique, -1);
    EXPECT_EQ(CarrierList, nullptr) << "the carrier list is forgotten";
    EXPECT_EQ(bgmFading, 1) << "the music fades out";
    // The state moves on to loading in the same frame but stops at step 0, so the load screen's
    // first step is left to the next frame.
    EXPECT_EQ(GameMode, GAME_MODE_LOAD_CHARACTER);
    EXPECT_EQ(ScreenStep, 0);
    EXPECT_EQ(FrameDrawMode, FRAME_DRAW_CLEAR);
    EXPECT_EQ(BattleRequest.requested, 0);
    EXPECT_EQ(receiveSuspended, 0);
    EXPECT_EQ(watchingBattle, 0);
    EXPECT_EQ(FieldMusicRequest.pending, 0);
    EXPECT_EQ(FieldMusicRequest.code, -1);
    EXPECT_EQ(FieldFlightCount, 0);
    EXPECT_STREQ(MapName, "");
    EXPECT_EQ(ItemBusyCount[27], 0);
    EXPECT_EQ(ServerWindowState.type, -1);
    EXPECT_EQ(PlayerRecord.gold, 0) << "the game model is emptied";
    EXPECT_EQ(unspentStatPoints, 0);
    EXPECT_EQ(AfterBattleRequest, 0) << "no window is asked for after a battle of the last game";
    EXPECT_EQ(findOpenWindow(WINDOW_BOTTOM_BAR) != nullptr, true) << "the field's windows stand open";
    EXPECT_EQ(TitleRecord[3].id, -1);
    EXPECT_EQ(CallbackRuns, 0) << "the reset frame runs no actions";
    EXPECT_EQ(FieldCharacterTable.usedCount, 0) << "the field character table is cleared";
    EXPECT_EQ(getCharacterAction(600), nullptr);
    // Every record is checked, not only the used ones, because an unused record could still hold
    // an old pointer.
    for (const FieldCharacter& c : FieldCharacters)
        EXPECT_EQ(c.action, nullptr);
    for (const PartyMemberData& m : PartyMember)
        EXPECT_EQ(m.action, nullptr) << "no party row keeps an Action";
    // The own character is created again from the new game's data, so no pointer may remain from
    // the last one.
    EXPECT_EQ(ownCharacterAction, nullptr);
}

// Starts each test in the field with a connection that has just broken. The tests then either let
// pumpNetwork notice it or set the lost state directly.
class ConnectionLost : public GameStates {
protected:
    void SetUp() override
    {
        GameStates::SetUp();
        Connection.open = 1;
        Connection.connected = 1;
        // 1 marks a break that has not been handled yet; pumpNetwork turns it into 2 when it
        // changes the state.
        Connection.disconnected = 1;
        GameMode = GAME_MODE_FIELD;
        currentBgmRow = 5;   // a track plays
    }
    // The data the edition is probed from.
    void installEdition(int edition)
    {
        // The files must be written before the graphics are loaded. A failed assertion here leaves
        // only this helper, and the test itself goes on.
        ASSERT_TRUE(writeSampleData(edition));
        ASSERT_TRUE(loadSampleGraphics());
    }
    // The notice's frame box, while it exists.
    static const FrameBoxObject* noticeBox()
    {
        // The head and the tail are fixed ends of the list, not Actions to look at, so the walk
        // lies between them. The callback tells which Actions are frame boxes and makes the cast
        // of yobi valid; dead ones are skipped.
        for (Action* a = ActionListHead->next; a != ActionListTail; a = a->next)
            if (a->callback == drawFrameBoxObject && !a->dead)
                return (const FrameBoxObject*)a->yobi;
        return nullptr;
    }
    // Frames of the state until the notice has opened, then a click on its OK.
    void clickNoticeOk()
    {
        // The notice may not exist yet on the first pass, so its pointer is tested before ready.
        // The limit of 20 frames ends the loop if the box never opens, and the assertions below
        // then fail.
        for (int i = 0; i < 20 && !(noticeBox() && noticeBox()->ready); ++i)
            runGameMode();
        ASSERT_NE(noticeBox(), nullptr);
        ASSERT_EQ(noticeBox()->ready, 1);
        // The box starts at 160 and is 320 wide, so x = 320 is its middle.
        MouseState.x = 320;
        MouseState.y = 280;
        // Only the event is set here; the caller's next runGameMode handles it.
        MouseState.events = MOUSE_LEFT_DOWN;
    }
};

TEST_F(ConnectionLost, TheNoticeShowsFromTheFirstFrameOverTheTransition)
{
    // The last field picture, kept for the transition.
    ASSERT_EQ(initDirectDraw(), 0);
    ASSERT_EQ(createWorkSurfaces(), 1);
    // Fills the back buffer with a colour that can be found again in the copy.
    ASSERT_EQ(platFillRect(Display->backBuffer, nullptr, 0x4321), PLAT_OK);
    // The broken connection sends the game to state 11 once.
    pumpNetwork();
    EXPECT_EQ(GameMode, GAME_MODE_CONNECTION_LOST);
    EXPECT_EQ(Connection.disconnected, 2);
    // The second pump finds the break already handled, so the state is not entered again.
    pumpNetwork();
    EXPECT_EQ(GameMode, GAME_MODE_CONNECTION_LOST);

    // The own character riding, and another character with a companion.
    PlayerRecord.objectId = 500;
    placeOwnCharacter(100002, 5, 5, 0);
    ASSERT_NE(ownCharacterAction, nullptr);
    // Puts the own character on a mount, so step 0 has to remove more than a single Action.
    applyOwnCharacterAction(5, 5, 0, 70, 101000, 0);
    setFieldCharacter(600, 100002, 3, 4, 2, "Other", "", "", 1, 0, 0, 0, 1);
    ASSERT_EQ(parseCharacterExtras(getCharacterAction(600), "4|100027|31|1|0|Pet", 1), 7);
    ASSERT_NE(createArrivingCarrier(110782, 3, 3, 0), nullptr);
    resetStandInCalls();
    std::filesystem::create_directory("data");
    // With the old file gone, the full size found after step 0 proves that the album was saved
    // there.
    platRemoveFile("data\\album.dat");
    // Step 0 does everything at once: it saves, removes the characters, keeps the picture, starts
    // the transition and opens the notice.
    runGameMode();   // step 0
    EXPECT_EQ(ownCharacterAction, nullptr) << "the own character is removed";
    EXPECT_EQ(FieldCharacterTable.usedCount, 0) << "the field character table is cleared";
    for (const FieldCharacter& c : FieldCharacters)
        EXPECT_EQ(c.action, nullptr) << "no record keeps a killed Action";
    // The windows are closed and the player's files saved first.
    EXPECT_EQ(platFileSize("data\\album.dat"), ALBUM_FILE_SIZE) << "the album is written";
    EXPECT_EQ(CarrierList, nullptr) << "the carrier list is forgotten";
    EXPECT_EQ(bgmFading, 1) << "the music fades out";
    ASSERT_NE(noticeBox(), nullptr) << "the notice starts in the first frame";
    EXPECT_EQ(noticeBox()->x, 160);
    EXPECT_EQ(noticeBox()->width, 320);
    // The surface must be locked to read its pixels and is unlocked again before the checks go on.
    PlatSurfaceLock lock;
    ASSERT_EQ(platLockSurface(battleSurface, &lock), PLAT_OK);
    // The pitch is in bytes, so half of it is a row of 16-bit pixels. Row 479, column 639 is the
    // last pixel of a 640 by 480 picture, so a copy that stops short is found.
    uint16_t kept = ((const uint16_t*)lock.pixels)[lock.pitch / 2 * 479 + 639];
    platUnlockSurface(battleSurface);
    EXPECT_EQ(kept, 0x4321) << "the back buffer was copied into the battle surface";
    EXPECT_EQ(transitionStart, 1);
    EXPECT_EQ(FrameDrawMode, FRAME_DRAW_KEEP);
    EXPECT_EQ(ScreenStep, 1);
    EXPECT_EQ(CallbackRuns, 0) << "every Action was killed";

    runGameMode();   // step 1: the transition runs on
    EXPECT_EQ(ScreenStep, 1);
    EXPECT_EQ(transitionStart, 0) << "the transition has started";
    ASSERT_NE(noticeBox(), nullptr);
    // Step 0 and this frame each ran the notice once, so it keeps growing while the transition
    // plays.
    EXPECT_EQ(noticeBox()->frameCount, 2) << "the notice grows under the transition";

    // The picture slides down at 0.6 and is gone on the transition's 41st call.
    int calls = 1;
    while (ScreenStep == 1 && calls < 100) {
        runGameMode();
        ++calls;
    }
    EXPECT_EQ(calls, 41);
    EXPECT_EQ(ScreenStep, 2);
    // Once the picture has gone there is nothing left to keep, so the frames are cleared again
    // while the notice still waits for its OK.
    EXPECT_EQ(FrameDrawMode, FRAME_DRAW_CLEAR);
    EXPECT_EQ(GameMode, GAME_MODE_CONNECTION_LOST);
}

TEST_F(ConnectionLost, OkDuringTheTransitionEndsTheStateAtOnce)
{
    setGameMode(GAME_MODE_CONNECTION_LOST);
    runGameMode();
    // The first frame does step 0 and the second runs the transition, which leaves the state in
    // the middle of step 1.
    runGameMode();
    ASSERT_EQ(ScreenStep, 1);
    // The files are put in place while the state is already running; the return to server select
    // must find edition 3 from them.
    installEdition(3);
    makeSaveFolders();
    initSaveSlots();
    // Gives the settings a value that must turn up in slot 0's stored copy when the state ends.
    seVolume = 4;
    PlayerRecord.objectId = 500;
    // Step 0 has already removed all characters, so these two are placed after it. Finding them
    // gone later shows that the end of the state clears them as well.
    placeOwnCharacter(100002, 5, 5, 0);
    setFieldCharacter(600, 100002, 3, 4, 2, "Other", "", "", 1, 0, 0, 0, 1);
    ASSERT_NE(ownCharacterAction, nullptr);
    ASSERT_NE(getCharacterAction(600), nullptr);
    clickNoticeOk();
    resetStandInCalls();
    // The click is handled in this one frame, without waiting for the transition to finish.
    runGameMode();
    EXPECT_EQ(SlotStore[0][SETTINGS_SE_VOLUME], 4) << "every setting was saved";
    EXPECT_TRUE(std::filesystem::exists("data/0/save.dat"));
    EXPECT_EQ(ownCharacterAction, nullptr) << "the own character is removed";
    EXPECT_EQ(FieldCharacterTable.usedCount, 0);
    for (const FieldCharacter& c : FieldCharacters)
        EXPECT_EQ(c.action, nullptr) << "no record keeps a killed Action";
    EXPECT_EQ(GameMode, GAME_MODE_SERVER_SELECT);
    EXPECT_EQ(ScreenStep, 0);
    EXPECT_EQ(DataEdition, 3);
    EXPECT_EQ(paletteNo, 27);
    // Both flags go back to 0, so the server select screen starts without a connection and without
    // a break still marked.
    EXPECT_EQ(Connection.disconnected, 0);
    EXPECT_EQ(Connection.open, 0);
}

TEST_F(ConnectionLost, AnyOtherEditionReturnsOnPaletteZero)
{
    installEdition(4);
    setGameMode(GAME_MODE_CONNECTION_LOST);
    // Palette 5 is asked for first, so finding 0 at the end shows that the return requested it.
    // With edition 3 the same return asks for palette 27.
    requestPalette(5, 0);
    // No frame has run yet, so these frames also do step 0 and open the notice before the click.
    clickNoticeOk();
    runGameMode();
    EXPECT_EQ(GameMode, GAME_MODE_SERVER_SELECT);
    EXPECT_EQ(DataEdition, 4);
    EXPECT_EQ(paletteNo, 0);
}

} // namespace
