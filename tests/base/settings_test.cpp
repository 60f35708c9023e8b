// The settings record and the account folders: the start sequence on every
// save layout, save.dat as written and read, the copies between the record
// and the option globals, and the login fields.
#include "base/save_slots.h"
#include "base/settings.h"
#include "input/chat_bar.h"
#include "input/registered_words.h"
#include "input/settings_apply.h"
#include "login/character_select.h"
#include "net/line_codec.h"
#include "sound/bgm.h"
#include "sound/sound_system.h"
#include "temp_folder.h"
#include "ui/hotkeys.h"
#include "ui/system_settings_window.h"
#include "ui_npc/address_book.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Record = std::vector<uint8_t>;

Record defaultRecord()
{
    Record r(SETTINGS_RECORD_SIZE);
    makeDefaultSettingsRecord(r.data());
    return r;
}

std::string scramble(const Record& r)
{
    // The scrambled form is one byte longer than the record, because the checksum goes in front:
    // 1024 bytes become 1025.
    std::string out(r.size() + 1, '\0');
    int length = 0;
    scrambleData(r.data(), (int)r.size(), 0, (unsigned char*)out.data(), &length, (int)out.size());
    out.resize((size_t)length);
    return out;
}

Record unscramble(const std::string& bytes)
{
    Record r(bytes.size());
    int length = 0;
    unscrambleData((const unsigned char*)bytes.data(), (int)bytes.size(), 0, r.data(), &length, (int)r.size());
    // A length of 0 or less gives an empty record, so a comparison fails plainly instead of resize
    // getting a negative number turned into a huge size.
    r.resize(length > 0 ? (size_t)length : 0);
    return r;
}

std::string savePath(int folder)
{
    return "data/" + std::to_string(folder) + "/save.dat";
}

void writeSave(int folder, const Record& r)
{
    fs::create_directories("data/" + std::to_string(folder));
    ASSERT_TRUE(writeWholeFile(savePath(folder), scramble(r)));
}

// A record that differs from the default in a few places, so a test can
// tell whose record it reads.
Record markedRecord(uint8_t mark)
{
    Record r = defaultRecord();
    r[SETTINGS_SE_VOLUME] = mark;
    return r;
}

std::vector<int> listed()
{
    // SlotList holds folder numbers, and only its first SlotCount entries count.
    return std::vector<int>(SlotList, SlotList + SlotCount);
}

class Settings : public ClientTest {};

// The start sequence on the save layouts a player can have.
TEST_F(Settings, FirstStartWritesADefaultAndClaimsTheNextFolder)
{
    // Folders come first, since initSaveSlots writes the default save.dat into one of them.
    makeSaveFolders();
    for (int n = 0; n < SAVE_SLOTS; ++n)
        EXPECT_TRUE(fs::is_directory("data/" + std::to_string(n))) << n;
    initSaveSlots();

    // The default file: 1025 bytes, the record's byte sum first.
    std::string file = readWholeFile(savePath(0));
    ASSERT_EQ(file.size(), 1025u);
    Record expected = defaultRecord();
    unsigned sum = 0;
    for (uint8_t b : expected)
        sum += b;
    // The sum is kept modulo 256. The cast matters, as a plain char may be signed.
    EXPECT_EQ((uint8_t)file[0], sum % 256);
    Record r = unscramble(file);
    EXPECT_EQ(r, expected);
    // The defaults: magic 28674, stereo, full volumes, per character slot
    // 8 chat lines, range 5, chat sound on.
    const std::pair<int, int> fields[] = {
        {0, 0x02}, {1, 0x70}, {2, 0}, {3, 0}, {SETTINGS_STEREO, 1}, {SETTINGS_SE_VOLUME, 15},
        {SETTINGS_BGM_VOLUME, 15}, {SETTINGS_CURSOR_OPTION, 0}, {SETTINGS_CHAT_LINES, 8},
        {SETTINGS_CHAT_LINES + 1, 8}, {SETTINGS_CHAT_RANGE, 5}, {SETTINGS_CHAT_RANGE + 1, 5},
        {SETTINGS_CHAT_SOUND, 1}, {SETTINGS_CHAT_SOUND + 1, 1}, {SETTINGS_CHAT_COLOUR, 0},
    };
    // 28674 is 0x7002 and is stored low byte first, so the record starts 02 70 00 00.
    for (const auto& [offset, value] : fields)
        EXPECT_EQ(r[offset], value) << "offset " << offset;

    // Folder 0 is valid through its new default file; the lowest free folder, 1, is claimed and
    // appended to the list.
    EXPECT_EQ(listed(), (std::vector<int>{0, 1}));
    EXPECT_EQ(SlotValid[0], 1);
    EXPECT_EQ(SlotValid[1], 1);
    EXPECT_EQ(SlotValid[2], 0);
    EXPECT_EQ(NewSlot, 1);
    EXPECT_EQ(CurrentListIndex, 0);
    EXPECT_EQ(Record(SettingsRecord, SettingsRecord + SETTINGS_RECORD_SIZE), expected);
    EXPECT_FALSE(fs::exists(savePath(1))) << "a claimed folder is written only when used";
}

TEST_F(Settings, AMissingDataFolderIsMadeAndTheWorkingFolderStays)
{
    fs::path before = fs::current_path();
    makeSaveFolders();
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_TRUE(fs::is_directory("data/9"));
    // Folders that exist stay untouched.
    ASSERT_TRUE(writeWholeFile("data/3/keep.txt", "x"));
    makeSaveFolders();
    EXPECT_EQ(readWholeFile("data/3/keep.txt"), "x");
}

TEST_F(Settings, TheOldLayoutIsCopiedIntoFolder0)
{
    makeSaveFolders();
    ASSERT_TRUE(writeWholeFile("data/save.dat", scramble(markedRecord(7))));
    ASSERT_TRUE(writeWholeFile("data/mail.dat", std::string(3000, 'm')));
    ASSERT_TRUE(writeWholeFile("data/guildmail.dat", "guild"));
    ASSERT_TRUE(writeWholeFile("data/0/mail.dat", "older"));
    initSaveSlots();
    // The comparison also shows that the old file is copied, not moved.
    EXPECT_EQ(readWholeFile("data/0/save.dat"), readWholeFile("data/save.dat"));
    EXPECT_EQ(readWholeFile("data/0/mail.dat"), std::string(3000, 'm')) << "copied over";
    EXPECT_EQ(readWholeFile("data/0/guildmail.dat"), "guild");
    EXPECT_EQ(listed(), (std::vector<int>{0, 1}));
    EXPECT_EQ(NewSlot, 1);
    EXPECT_EQ(SettingsRecord[SETTINGS_SE_VOLUME], 7);
}

TEST_F(Settings, OnlyFolder3ValidMakesItTheAccountInUse)
{
    makeSaveFolders();
    writeSave(3, markedRecord(3));
    initSaveSlots();
    // Valid folders come first and the claimed one last, so list entry 0 is folder 3. List indexes
    // and folder numbers must not be mixed up.
    EXPECT_EQ(listed(), (std::vector<int>{3, 0}));
    EXPECT_EQ(NewSlot, 0);
    EXPECT_EQ(SettingsRecord[SETTINGS_SE_VOLUME], 3);
    EXPECT_FALSE(fs::exists(savePath(0))) << "no default is written when an account exists";

    // Writing and storing act on folder 3.
    SettingsRecord[SETTINGS_BGM_VOLUME] = 9;
    // Writes to the folder of the current list entry, here 3, and updates that folder's copy in
    // SlotStore as well.
    ASSERT_EQ(writeSaveDat(), 1);
    EXPECT_EQ(unscramble(readWholeFile(savePath(3)))[SETTINGS_BGM_VOLUME], 9);
    EXPECT_EQ(SlotStore[3][SETTINGS_BGM_VOLUME], 9);
    EXPECT_FALSE(fs::exists(savePath(0)));
    EXPECT_FALSE(fs::exists(savePath(3) + ".new")) << "no temporary file stays behind";
}

TEST_F(Settings, TenValidFoldersClaimNone)
{
    makeSaveFolders();
    for (int n = 0; n < SAVE_SLOTS; ++n)
        writeSave(n, markedRecord((uint8_t)n));
    initSaveSlots();
    EXPECT_EQ(listed(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(NewSlot, -1);
    EXPECT_EQ(findFreeSaveSlot(), -1);
}

// Damaged files make their folder free; only the lowest free one is claimed,
// and nothing of a damaged file reaches the store.
TEST_F(Settings, DamagedFilesAreTreatedAsMissing)
{
    makeSaveFolders();
    Record badMagic = markedRecord(1);
    // The record is scrambled after this change, so its checksum is right and only the magic can
    // give it away.
    badMagic[0] ^= 1;
    std::string good = scramble(markedRecord(9));
    struct Damage {
        int folder;
        std::string bytes;
    } damages[] = {
        {1, scramble(badMagic)},
        {2, good.substr(0, 1024)},                       // one byte short
        {3, good + "x"},                                 // one byte too many
        {4, std::string(5000, '\x55')},                  // longer than the read buffer
        {5, ""},
        {6, "z"},
    };
    writeSave(0, markedRecord(0));
    for (const Damage& d : damages)
        ASSERT_TRUE(writeWholeFile(savePath(d.folder), d.bytes));
    writeSave(7, markedRecord(7));
    initSaveSlots();
    // Folders 0 and 7 are valid; folder 1 follows them because its damaged file makes it the
    // lowest free one.
    EXPECT_EQ(listed(), (std::vector<int>{0, 7, 1}));
    EXPECT_EQ(NewSlot, 1);
    for (int n = 2; n <= 6; ++n) {
        EXPECT_EQ(SlotValid[n], 0) << n;
        // 0 is neither the good record's 9 nor the default 15, so neither a partial read nor a
        // default got in here.
        EXPECT_EQ(SlotStore[n][SETTINGS_SE_VOLUME], 0) << "folder " << n << " left empty";
    }
    EXPECT_EQ(SlotStore[1][SETTINGS_SE_VOLUME], 15) << "the claimed folder holds the defaults";
    EXPECT_EQ(readSaveDat(2), 0);
    EXPECT_EQ(readSaveDat(-1), 0);
    EXPECT_EQ(readSaveDat(10), 0);
}

TEST_F(Settings, LoginTextsNeverReachTheFile)
{
    makeSaveFolders();
    initSaveSlots();
    setLoginUser("player");
    setLoginPassword("secret");
    setLoginExtra("third");
    ASSERT_EQ(writeSaveDat(), 1);
    std::string file = readWholeFile(savePath(0));
    Record r = unscramble(file);
    for (int i = SETTINGS_USER; i < SETTINGS_EXTRA + SETTINGS_LOGIN_SIZE; ++i)
        ASSERT_EQ(r[i], 0) << "byte " << i;
    // They stay in memory: the working record and the store.
    char text[SETTINGS_LOGIN_SIZE];
    getLoginPassword(text);
    EXPECT_STREQ(text, "secret");
    // writeSaveDat puts the full record into the store and blanks the login fields only in what
    // goes to disk.
    EXPECT_STREQ((const char*)&SlotStore[0][SETTINGS_USER], "player");
    // Read back, the account name is empty.
    initSaveSlots();
    // Reading the file again replaced the working record, blank login fields included.
    getLoginUser(text);
    EXPECT_STREQ(text, "");
}

TEST_F(Settings, AFolderThatCannotBeWrittenKeepsTheRecordInMemory)
{
    makeSaveFolders();
    initSaveSlots();
    fs::remove_all("data/0");
    // With a plain file named data/0, nothing can be created under that path, so the write fails
    // without any use of access rights.
    ASSERT_TRUE(writeWholeFile("data/0", "a file where the folder was"));
    SettingsRecord[SETTINGS_SE_VOLUME] = 4;
    EXPECT_EQ(writeSaveDat(), 0);
    EXPECT_EQ(SettingsRecord[SETTINGS_SE_VOLUME], 4);
    EXPECT_EQ(readWholeFile("data/0"), "a file where the folder was");
    // Before any slot is listed nothing is written.
    resetSaveSlots();
    EXPECT_EQ(writeSaveDat(), 0);
}

TEST_F(Settings, SlotLoginFieldsAndTheStoreRecord)
{
    makeSaveFolders();
    writeSave(2, markedRecord(2));
    writeSave(5, markedRecord(5));
    initSaveSlots();
    ASSERT_EQ(listed(), (std::vector<int>{2, 5, 0}));
    // The second argument is a list index, not a folder number: entry 1 is folder 5, so the texts
    // must land in SlotStore[5].
    setSlotUser("second", 1);
    setSlotPassword("pw", 1);
    setSlotExtra("x", 1);
    // Three entries are listed, so 3 is the first index past the end; it and -1 are ignored.
    setSlotUser("nobody", 3);   // no such entry
    setSlotUser("nobody", -1);
    EXPECT_STREQ((const char*)&SlotStore[5][SETTINGS_USER], "second");
    EXPECT_STREQ((const char*)&SlotStore[5][SETTINGS_PASSWORD], "pw");
    EXPECT_STREQ((const char*)&SlotStore[5][SETTINGS_EXTRA], "x");
    EXPECT_STREQ((const char*)&SlotStore[2][SETTINGS_USER], "");
    // The account in use is the first entry.
    SettingsRecord[SETTINGS_SE_VOLUME] = 11;
    storeSlotSettings();
    EXPECT_EQ(SlotStore[2][SETTINGS_SE_VOLUME], 11);
    // Overwritten so that the 11 can only come back from the store.
    SettingsRecord[SETTINGS_SE_VOLUME] = 0;
    loadSlotSettings();
    EXPECT_EQ(SettingsRecord[SETTINGS_SE_VOLUME], 11);
}

TEST_F(Settings, DeletingAnAccountFreesItsFolderForTheNextStart)
{
    makeSaveFolders();
    writeSave(0, markedRecord(0));
    writeSave(1, markedRecord(1));
    ASSERT_TRUE(writeWholeFile("data/1/mail.dat", "m"));
    ASSERT_TRUE(writeWholeFile("data/1/guildmail.dat", "g"));
    deleteSaveSlotFiles(1);
    deleteSaveSlotFiles(1);   // missing files are no error
    deleteSaveSlotFiles(99);
    for (const char* name : {"save.dat", "mail.dat", "guildmail.dat"})
        EXPECT_FALSE(fs::exists(std::string("data/1/") + name)) << name;
    initSaveSlots();
    EXPECT_EQ(listed(), (std::vector<int>{0, 1}));
    // The list alone would look the same with both accounts valid, but then the claimed folder
    // would be 2. A 1 here shows that folder 1 is free again.
    EXPECT_EQ(NewSlot, 1);
}

// Login fields: at most 50 bytes, cut on a character boundary, always
// terminated, also when a record holds an unterminated field.
TEST_F(Settings, LoginFieldsAreBoundedAndTerminated)
{
    struct Case {
        std::string text;
        std::string stored;
    } cases[] = {
        {"abc", "abc"},
        {std::string(50, 'a'), std::string(50, 'a')},
        {std::string(60, 'a'), std::string(50, 'a')},
        // A double-byte character across the 50th byte is left out whole.
        {std::string(49, 'a') + "\xA7\x5C" + "b", std::string(49, 'a')},
        {std::string(48, 'a') + "\xA7\x5C" + "b", std::string(48, 'a') + "\xA7\x5C"},
    };
    // With 49 letters the two-byte character would need bytes 50 and 51, so the text stops at 49.
    // With 48 it fills bytes 49 and 50 exactly and only the b is dropped.
    for (const Case& c : cases) {
        setLoginUser(c.text.c_str());
        char out[SETTINGS_LOGIN_SIZE];
        getLoginUser(out);
        EXPECT_EQ(std::string(out), c.stored) << c.text.size();
    }
    setLoginUser(nullptr);
    // Fills the field to its last byte, so no terminator is left and the getter has to stop by
    // size.
    memset(&SettingsRecord[SETTINGS_PASSWORD], 'p', SETTINGS_LOGIN_SIZE);
    char out[SETTINGS_LOGIN_SIZE + 8];
    // The z bytes past the field would show up in the string if the getter left out the
    // terminator.
    memset(out, 'z', sizeof out);
    getLoginPassword(out);
    EXPECT_EQ(std::string(out), std::string(50, 'p'));
    getLoginExtra(nullptr);
}

// The option globals go into the record and come back; values out of their
// ranges in a file are brought into them before anyone uses them.
TEST_F(Settings, OptionGlobalsRoundTripThroughTheRecord)
{
    stereoEnabled = 0;
    seVolume = 3;
    bgmVolume = 12;
    bgmPitchSteps[0] = -5;
    bgmPitchSteps[15] = 7;
    CursorKind = 1;
    ChatFontSize = 2;
    ItemMoveSetting = 1;
    NameLabelMode = 4;
    ScanLineSync = 1;
    ChatButtonMode = 1;
    savedSortMode = 3;
    snprintf(RegisteredWordBoxes[0].text, TEXT_INPUT_SIZE, "%s", "hello");
    // Thirty letters go into a record field of 25 bytes: 24 are kept and the last byte is the
    // terminator.
    snprintf(RegisteredWordBoxes[23].text, TEXT_INPUT_SIZE, "%s", std::string(30, 'w').c_str());
    // Chooses which character's bytes saveAllSettings fills for chat and bgm request. Slot 0 keeps
    // its defaults, which the field table checks for colour and sound.
    CurrentCharacterSlot = 1;
    ChatColour = 6;
    SpeakingRange = 2;
    chatLineCount = 20;
    ChatSound = 0;
    requestedBgmRow = 40;
    makeSaveFolders();
    // Loads the record but leaves the option globals alone; otherwise the values set above would
    // be gone before saveAllSettings copies them into the record.
    initSaveSlots();
    saveAllSettings();

    Record r = unscramble(readWholeFile(savePath(0)));
    ASSERT_EQ(r.size(), 1024u);
    const std::pair<int, int> fields[] = {
        {SETTINGS_STEREO, 0}, {SETTINGS_SE_VOLUME, 3}, {SETTINGS_BGM_VOLUME, 12},
        {SETTINGS_PITCH_STEPS, 0xFB}, {SETTINGS_PITCH_STEPS + 15, 7}, {SETTINGS_CURSOR_OPTION, 1},
        {SETTINGS_CHAT_SIZE, 2}, {SETTINGS_ITEM_MOVE, 1}, {SETTINGS_NAME_LABEL, 4}, {SETTINGS_SCAN_LINE, 1},
        {SETTINGS_CHAT_BUTTON, 1}, {SETTINGS_ADDRESS_SORT, 3}, {SETTINGS_WORDS, 'h'},
        {SETTINGS_WORDS + 23 * 25 + 23, 'w'}, {SETTINGS_WORDS + 23 * 25 + 24, 0},
        {SETTINGS_CHAT_COLOUR, 0}, {SETTINGS_CHAT_COLOUR + 1, 6}, {SETTINGS_CHAT_RANGE + 1, 2},
        {SETTINGS_CHAT_LINES + 1, 20}, {SETTINGS_CHAT_SOUND + 1, 0}, {SETTINGS_CHAT_SOUND, 1},
        {SETTINGS_BGM_REQUEST + 2, 40}, {SETTINGS_BGM_REQUEST + 3, 0},
    };
    // Pitch steps are signed bytes, so -5 is stored as 0xFB. Word n starts at 25 * n: word 23 has
    // its last letter at 23 * 25 + 23 = 598 and its terminator at 599. The bgm request takes two
    // bytes per character slot, low byte first, so slot 1 has 40 and 0 at + 2 and + 3.
    for (const auto& [offset, value] : fields)
        EXPECT_EQ(r[offset], value) << "offset " << offset;

    // Back from the record after a restart of the globals.
    stereoEnabled = 1;
    seVolume = bgmVolume = 15;
    bgmPitchSteps[0] = bgmPitchSteps[15] = 0;
    CursorKind = ChatFontSize = ItemMoveSetting = ChatButtonMode = savedSortMode = 0;
    NameLabelMode = ScanLineSync = 0;
    RegisteredWordBoxes[23].text[0] = '\0';
    // Takes the record from disk again, so the values below have been through the file.
    initSaveSlots();
    EXPECT_EQ(applySettings(), 1);
    // Chat settings and the bgm request are kept per character slot, so these calls take the slot
    // number, which applySettings does not.
    loadChatSettings(1);
    loadBgmRequest(1);
    EXPECT_EQ(stereoEnabled, 0);
    EXPECT_EQ(seVolume, 3);
    EXPECT_EQ(bgmVolume, 12);
    EXPECT_EQ(bgmPitchSteps[0], -5);
    EXPECT_EQ(bgmPitchSteps[15], 7);
    EXPECT_EQ(CursorKind, 1);
    EXPECT_EQ(ChatFontSize, 2);
    EXPECT_EQ(ItemMoveSetting, 1);
    EXPECT_EQ(NameLabelMode, 4);
    EXPECT_EQ(ScanLineSync, 1);
    EXPECT_EQ(ChatButtonMode, 1);
    EXPECT_EQ(savedSortMode, 3);
    EXPECT_STREQ(RegisteredWordBoxes[23].text, std::string(24, 'w').c_str());
    EXPECT_EQ(RegisteredWordBoxes[23].length, 24);
    EXPECT_EQ(RegisteredWordBoxes[23].caret, 24);
    EXPECT_EQ(ChatColour, 6);
    EXPECT_EQ(SpeakingRange, 2);
    EXPECT_EQ(chatLineCount, 20);
    EXPECT_EQ(ChatSound, 0);
    EXPECT_EQ(requestedBgmRow, 40);
}

TEST_F(Settings, ValuesFromAFileAreBroughtIntoTheirRanges)
{
    Record r = defaultRecord();
    r[SETTINGS_STEREO] = 9;
    r[SETTINGS_SE_VOLUME] = 200;
    r[SETTINGS_BGM_VOLUME] = 16;
    // The note is the step plus 37, so 36 gives 73, -38 gives -1 and 35 gives 72. A step outside
    // the table becomes 0 and is not moved to the nearest end.
    r[SETTINGS_PITCH_STEPS] = 36;                  // note 73: past the table
    r[SETTINGS_PITCH_STEPS + 1] = (uint8_t)-38;    // note -1
    r[SETTINGS_PITCH_STEPS + 2] = 35;              // note 72: the last one
    r[SETTINGS_CHAT_SIZE] = 3;
    r[SETTINGS_NAME_LABEL] = 6;
    r[SETTINGS_ADDRESS_SORT] = 5;
    r[SETTINGS_CHAT_COLOUR] = 10;
    r[SETTINGS_CHAT_RANGE] = 0;
    r[SETTINGS_CHAT_RANGE + 1] = 6;
    r[SETTINGS_BGM_REQUEST] = 43;
    // -2 as a 16-bit number is 0xFFFE, low byte first FE FF. It is a permitted request and
    // survives, while 43 in slot 0 falls back to 0.
    r[SETTINGS_BGM_REQUEST + 2] = 0xFE;            // -2: silence
    r[SETTINGS_BGM_REQUEST + 3] = 0xFF;
    // A registered word that fills its 25 bytes, with a double-byte
    // character over the 24th.
    std::string word = std::string(23, 'a') + "\xA7\x5C";
    // All 25 bytes are used and none is a terminator. Only 24 may hold text, and the character
    // takes bytes 24 and 25, so it is dropped whole and 23 letters remain.
    memcpy(&r[SETTINGS_WORDS], word.data(), 25);
    // Goes straight into the working record, so the ranges are checked by the apply and load
    // calls, not by reading a file.
    memcpy(SettingsRecord, r.data(), r.size());
    applySettings();
    loadChatSettings(0);
    loadBgmRequest(0);
    EXPECT_EQ(stereoEnabled, 1);
    // Volumes are cut to the maximum: 200 and 16 both become 15. Choice options such as chat size
    // fall back to 0 instead.
    EXPECT_EQ(seVolume, 15);
    EXPECT_EQ(bgmVolume, 15);
    EXPECT_EQ(bgmPitchSteps[0], 0);
    EXPECT_EQ(bgmPitchSteps[1], 0);
    EXPECT_EQ(bgmPitchSteps[2], 35);
    EXPECT_EQ(ChatFontSize, 0);
    EXPECT_EQ(NameLabelMode, 0);
    EXPECT_EQ(savedSortMode, 0);
    EXPECT_EQ(ChatColour, 0);
    EXPECT_EQ(SpeakingRange, 5);
    EXPECT_EQ(requestedBgmRow, 0);
    EXPECT_EQ(std::string(RegisteredWordBoxes[0].text), std::string(23, 'a'));
    EXPECT_EQ(RegisteredWordBoxes[0].length, 23);
    loadChatSettings(1);
    loadBgmRequest(1);
    EXPECT_EQ(SpeakingRange, 5);
    EXPECT_EQ(requestedBgmRow, -2);
    // Character slots other than 0 and 1 touch nothing.
    SpeakingRange = 3;
    loadChatSettings(2);
    storeChatSettings(-1);
    storeBgmRequest(2);
    EXPECT_EQ(SpeakingRange, 3);
    // The record still holds the raw out-of-range bytes: the load calls correct only the globals,
    // and the store calls for slots -1 and 2 write nothing.
    EXPECT_EQ(Record(SettingsRecord, SettingsRecord + SETTINGS_RECORD_SIZE), r);
}

} // namespace
