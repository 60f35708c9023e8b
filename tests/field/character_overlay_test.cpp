// What hangs over the field characters: marks hung on their draw entries,
// name labels and balloons in the text queue, and the life bars.
#include "payload_builder.h"
#include "temp_folder.h"

#include "base/action.h"
#include "base/byte_scrambler.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "base/options.h"
#include "field/character_draw_entries.h"
#include "field/character_overlay.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "field/speech_balloons.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "net/message_dispatch.h"
#include "plat_core.h"
#include "ui/name_label_mode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Ids of the three characters that SetUp puts next to the own one. They differ in the last
// argument of setFieldCharacter (0, 1 and 3), and with it in their label: none at all, one chosen
// by the mode, or the title in any mode that was tried.
enum { NPC = 700, PLAYER = 701, TITLED = 702 };

struct FrameBoxCall {
    int base, x, y, width, height, layer;
};
// Kept outside the fixture because the hook below is a free function; SetUp empties it so that no
// test sees another's boxes.
std::vector<FrameBoxCall> frameBoxes;

// Takes the place of the frame box drawing and notes the graphic base, the rectangle and the
// layer. The last four arguments are not needed by the tests and are dropped.
void recordFrameBox(int base, int x, int y, int width, int height, int layer, int, int, int, int)
{
    frameBoxes.push_back({base, x, y, width, height, layer});
}

// Fixture that puts the own character and three others on the map and catches frame boxes through
// the hook. The action list is set up before any character is made, since the characters are
// Actions.
class Overlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitActionList();
        resetGameModel();
        frameBoxes.clear();
        DrawFrameBoxHook = recordFrameBox;
        // Mode 0 keeps the own and the walker's name labels out of the text queue, so the balloon
        // test finds nothing there but the balloon's lines.
        NameLabelMode = 0;
        PlayerRecord.objectId = 500;
        setPlayerCell(10, 10);
        placeOwnCharacter(100002, 10, 10, 4);
        ASSERT_NE(ownCharacterAction, nullptr);
        setFieldCharacter(NPC, 100002, 11, 10, 0, "Npc", "", "", 1, 0, 0, 0, 0);
        setFieldCharacter(PLAYER, 100030, 10, 11, 0, "Walker", "Hero", "", 1, 0, 0, 0, 1);
        setFieldCharacter(TITLED, 100002, 9, 10, 0, "Sage", "Elder", "", 1, 0, 0, 0, 3);
    }
    // Gives the live record, so bits written through it are what the next overlay frame reads. The
    // id must be one that is on the map.
    FieldCharacter* record(int id) { return &FieldCharacters[findFieldCharacter(id)]; }

    // One frame of a character's overlay: its own entry, then what hangs on it.
    int overlayFrame(Action* a)
    {
        // All queues are emptied, so that the checks see a single frame. What the overlay keeps in
        // the character's work, such as its marks, lives on between calls, and several tests build
        // on that.
        clearDisplayQueue();
        clearTextQueue();
        clearTextRuns();
        clearCharacterDrawEntries();
        // The character's own entry has to exist first, because the marks are hung on it by its
        // index. That index is returned for hung and hungEntry.
        int e = putCharacterDrawEntry(a, a->x, a->y, a->movePos[1], 0);
        drawCharacterOverlay(a, e);
        return e;
    }
    // The graphics hung in front of entry e, in queuing order.
    std::vector<int> hung(int e)
    {
        std::vector<int> g;
        for (int i = 0; i < CharacterDrawEntries.count; ++i) {
            const CharacterDrawEntry& d = CharacterDrawEntries.entries[i];
            if (d.attachedTo == e && d.under == 1)
                g.push_back(d.graphic);
        }
        return g;
    }
    // Finds the first entry with this graphic that hangs on e, or null. The pointer leads into the
    // shared table and is good until the next frame is recorded.
    const CharacterDrawEntry* hungEntry(int e, int graphic)
    {
        for (int i = 0; i < CharacterDrawEntries.count; ++i)
            if (CharacterDrawEntries.entries[i].attachedTo == e && CharacterDrawEntries.entries[i].graphic == graphic)
                return &CharacterDrawEntries.entries[i];
        return nullptr;
    }
    // Lists the texts in queue order, which for a balloon of two lines is the lower line first.
    std::vector<std::string> texts()
    {
        std::vector<std::string> t;
        for (int i = 0; i < TextQueueCount; ++i)
            t.push_back(TextQueue[i].text);
        return t;
    }
};

TEST(OverlayLabels, LabelHeightsByBodyGroup)
{
    struct Case {
        int graphic, height;
    };
    // The values lie on the edges of the groups where possible: 100024 still has -78 and 100025
    // already the common -88, which also holds for graphics outside the range, such as 99999,
    // 101000 and 0.
    const Case cases[] = {
        {100000, -78}, {100024, -78}, {100425, -78}, {100075, -81}, {100550, -81}, {100125, -90}, {100600, -90},
        {100150, -99}, {100625, -99}, {100775, -99}, {100250, -79}, {100650, -79}, {100275, -86}, {100475, -86},
        {100325, -85}, {100675, -85}, {100400, -96}, {100750, -96}, {100025, -88}, {100999, -88}, {99999, -88},
        {101000, -88}, {0, -88},
    };
    for (const Case& c : cases)
        EXPECT_EQ(labelHeightForGraphic(c.graphic), c.height) << c.graphic;
}

TEST_F(Overlay, NameLabelsByModeAndKind)
{
    strcpy(PlayerRecord.name, "Me");
    strcpy(PlayerRecord.titleText, "Brave");
    strcpy(PlayerRecord.secondLabel, "Second");
    strcpy(PlayerRecord.thirdLabel, "Third");
    // The own title is found through two steps: currentTitle gives the row, and the row gives the
    // text. Both are set to 3 here so that mode 3 has something to show.
    TitleRecord[3] = {7, 0, "Row three"};
    PlayerRecord.currentTitle = 3;
    Action* npc = getCharacterAction(NPC);
    Action* walker = getCharacterAction(PLAYER);
    Action* sage = getCharacterAction(TITLED);
    strcpy(actionLabel(walker, 3), "Extra");
    strcpy(actionLabel(walker, 4), "Label4");
    strcpy(actionLabel(walker, 5), "Label5");
    struct Case {
        Action* who;
        int mode;
        const char* text;   // null: no label
        int colour;
    };
    // The own character and the walker use the same colours one mode apart: modes 1 to 4 of the
    // one and 2 to 5 of the other both give 1, 4, 5, 2.
    const Case cases[] = {
        {ownCharacterAction, 0, nullptr, 0},
        {ownCharacterAction, 1, "Me", 1},
        {ownCharacterAction, 2, "Brave", 4},
        {ownCharacterAction, 3, "Row three", 5},
        {ownCharacterAction, 4, "Second", 2},
        {ownCharacterAction, 5, "Third", 0},
        {walker, 0, nullptr, 0},
        {walker, 1, "Walker", 0},
        {walker, 2, "Hero", 1},
        {walker, 3, "Extra", 4},
        {walker, 4, "Label4", 5},
        {walker, 5, "Label5", 2},
        {sage, 1, "Elder", 0},   // a titled character shows its title in any mode
        {sage, 4, "Elder", 0},
        {npc, 2, nullptr, 0},    // an object has no label
    };
    for (const Case& c : cases) {
        NameLabelMode = (int16_t)c.mode;
        overlayFrame(c.who);
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.who->names);
        if (c.text == nullptr) {
            EXPECT_EQ(TextQueueCount, 0);
            continue;
        }
        ASSERT_EQ(TextQueueCount, 1);
        const TextEntry& t = TextQueue[0];
        EXPECT_STREQ(t.text, c.text);
        EXPECT_EQ(t.colour, c.colour);
        EXPECT_EQ(t.font, 1);
        // The height is the same 98 pixels for graphics 100002 and 100030; it does not follow the
        // body group.
        EXPECT_EQ(t.y, c.who->y - 98);
        // Font 1 counts 7 pixels a byte here: Walker is 42 wide and starts 21 to the left, and
        // Third is 35 wide and starts 17 to the left, the half being cut off.
        EXPECT_EQ(t.x, c.who->x - (int)strlen(c.text) * 7 / 2) << "centred on the character";
    }
    // The title row comes from the server: one outside the table shows nothing.
    NameLabelMode = 3;
    for (int row : {-1, 48, 1000}) {
        PlayerRecord.currentTitle = row;
        overlayFrame(ownCharacterAction);
        EXPECT_EQ(TextQueueCount, 0) << row;
    }
    // A character without a graphic has no label.
    NameLabelMode = 1;
    // The walker showed its name in mode 1 above, so the empty queue here is due to the graphic 0
    // alone.
    walker->animId = 0;
    overlayFrame(walker);
    EXPECT_EQ(TextQueueCount, 0);
}

TEST_F(Overlay, StatusIconPriorityAndTheFlagMarkBesideIt)
{
    Action* a = getCharacterAction(PLAYER);
    FieldCharacter* c = record(PLAYER);
    struct Case {
        uint16_t status, marker;
        int value;
        std::vector<int> marks;   // hung in front, in order
        int iconShift;            // x of the icon relative to the character; 1 no icon
    };
    // Where two status bits are set, 0x4000 wins over 0x8000, and 0x8000 over 0x0400. The icon
    // chosen by markerValue comes from a table: 1 gives 103100, 5 gives 110404 and 15 gives
    // 110414.
    const Case cases[] = {
        {0x0400 | 0x4000, 0, 0, {110403}, 0},
        {0x0400 | 0x8000, 0, 0, {110402}, 0},
        {0x4000 | 0x8000, 0, 0, {110403}, 0},
        {0x0400, 0, 0, {110401}, 0},
        {0, 0x02, 1, {103100}, 0},
        {0, 0x02, 15, {110414}, 0},
        {0, 0x02, 0, {}, 1},      // entry 0 shows nothing
        {0, 0x02, 16, {}, 1},     // beyond the table: no icon
        {0, 0x02, -3, {}, 1},
        {0, 0x02 | 0x01, 5, {110404, 110414}, -17},   // the flag mark beside the icon
        {0, 0x01, 0, {110414}, 1},
        {0x0400, 0x01, 0, {110401}, 0},   // a status mark hides the flag mark
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.status << " " << k.marker << std::dec << " " << k.value);
        // The cases share one character, so the icon left by the case before must be exchanged or
        // removed, which is also tested this way.
        c->statusBits = k.status;
        c->markerBits = k.marker;
        c->markerValue = k.value;
        int e = overlayFrame(a);
        EXPECT_EQ(hung(e), k.marks);
        FieldCharacterWork* w = fieldWork(a);
        // The list of graphics alone cannot tell the icon for value 15 from the flag mark, as both
        // are 110414; the pointer in the work can.
        EXPECT_EQ(w->statusIcon != nullptr, k.iconShift != 1);
        if (w->statusIcon != nullptr) {
            const CharacterDrawEntry* d = hungEntry(e, k.marks[0]);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->x, a->x + k.iconShift);
            // The icon hangs 20 pixels above the height of the body group, and the flag mark, when
            // it is shown beside it, 17 pixels to the right while the icon moves 17 to the left.
            EXPECT_EQ(d->y, a->y + labelHeightForGraphic(100030) - 20);
            EXPECT_EQ(w->statusIcon->flagMask, 4) << "drawn without palette fade";
            if (k.marks.size() == 2) {
                EXPECT_EQ(hungEntry(e, 110414)->x, a->x + 17);
            }
        }
    }
}

// The leader mark is an Action that one frame makes and the next one draws, so two calls are
// needed before it can be seen.
TEST_F(Overlay, TheLeaderMarkShowsFromItsSecondFrameUnlessMarkA)
{
    Action* a = getCharacterAction(PLAYER);
    FieldCharacter* c = record(PLAYER);
    c->statusBits = STATUS_PARTY_LEADER;
    int e = overlayFrame(a);
    EXPECT_TRUE(hung(e).empty()) << "made on the first frame, not drawn";
    ASSERT_NE(fieldWork(a)->leaderMark, nullptr);
    e = overlayFrame(a);
    EXPECT_EQ(hung(e), (std::vector<int>{103100}));
    EXPECT_EQ(hungEntry(e, 103100)->y, a->y + labelHeightForGraphic(100030));
    // Remembered before it is removed, since the work's pointer is null afterwards while the dead
    // flag is on the Action itself.
    Action* mark = fieldWork(a)->leaderMark;
    // The leader bit stays set, so it is mark A that takes the leader mark away.
    c->statusBits = STATUS_PARTY_LEADER | STATUS_MARK_A;
    e = overlayFrame(a);
    EXPECT_EQ(hung(e), (std::vector<int>{110401})) << "mark A: its icon, no leader mark";
    EXPECT_EQ(fieldWork(a)->leaderMark, nullptr);
    EXPECT_EQ(mark->dead, 1);
}

TEST_F(Overlay, ATimedMarkEndsAfter600FramesAndClearsItsSoundBitOnce)
{
    struct Case {
        bool companion;
        uint16_t setBits, timedBit, soundBit;
    };
    // The bits set are the timed bit together with its sound bit: 0x04 and 0x20 make 0x24 for the
    // character, 0x10 and 0x40 make 0x50 for its companion.
    const Case cases[] = {{false, 0x24, 0x04, 0x20}, {true, 0x50, 0x10, 0x40}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.companion ? "companion" : "character");
        Action* owner = getCharacterAction(PLAYER);
        Action* a = owner;
        if (k.companion) {
            a = createFieldCharacterAction(100002, 10, 12, 0);
            ASSERT_NE(a, nullptr);
            // A companion has no marks of its own in the table; its tableIndex points to the
            // owner's record, and the kind flag makes the overlay read the companion bits there.
            fieldWork(a)->tableIndex = findFieldCharacter(PLAYER);
            a->flags |= KIND_COMPANION;
        }
        FieldCharacter* c = record(PLAYER);
        c->statusBits = 0;
        c->markerBits = k.setBits;
        int e = overlayFrame(a);
        EXPECT_EQ(hung(e), (std::vector<int>{110413}));
        EXPECT_EQ(c->markerBits, k.timedBit) << "the sound bit goes with the first frame";
        // One frame has been drawn above, so after this loop the count is exactly 600. The next
        // call is the 601st, and it clears the bit.
        for (int f = 2; f <= 600; ++f)
            overlayFrame(a);
        EXPECT_EQ(c->markerBits, k.timedBit) << "still on at frame 600";
        overlayFrame(a);
        EXPECT_EQ(c->markerBits, 0) << "cleared past 600 frames";
        // Clearing the bit does not remove the mark in the same frame: the Action is still there,
        // and the following frame, finding the bit gone, lets it go.
        Action* mark = fieldWork(a)->timedMark;
        ASSERT_NE(mark, nullptr);
        e = overlayFrame(a);
        EXPECT_TRUE(hung(e).empty());
        EXPECT_EQ(fieldWork(a)->timedMark, nullptr);
        EXPECT_EQ(mark->dead, 1);
    }
}

TEST_F(Overlay, ACompanionTranslatesItsOwnersMarks)
{
    Action* a = createFieldCharacterAction(100002, 10, 12, 0);
    ASSERT_NE(a, nullptr);
    fieldWork(a)->tableIndex = findFieldCharacter(PLAYER);
    a->flags |= KIND_COMPANION;
    FieldCharacter* c = record(PLAYER);
    struct Case {
        uint16_t status, marker;
        std::vector<int> marks;
    };
    // The owner's bits 0x08 and 0x10 are the companion's flag and timed marks. Status marks A and
    // C show on the companion as well, but mark B does not.
    const Case cases[] = {
        {0, 0x08, {110414}},                           // its flag mark
        {0, 0x01 | 0x04 | 0x02, {}},                   // the owner's own marks are not its
        {0x0100 | 0x4000 | 0x0200, 0, {}},             // leader and mark B stay the owner's
        {0x8000, 0x08, {110402}},                      // mark C: icon, no flag mark
        {0x0400, 0x10, {110401}},                      // mark A hides the timed mark
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.status << " " << k.marker);
        c->statusBits = k.status;
        c->markerBits = k.marker;
        overlayFrame(a);   // a leader mark would be made here and drawn next
        int e = overlayFrame(a);
        EXPECT_EQ(hung(e), k.marks);
    }
}

TEST_F(Overlay, BalloonsInTheirBox)
{
    Action* a = getCharacterAction(PLAYER);
    FieldCharacter* c = record(PLAYER);
    const int h = labelHeightForGraphic(100030);
    struct Case {
        std::string text;
        std::vector<std::string> lines;   // as queued
        int width;                        // of the widest line, font 0: 9 per byte
    };
    // At 86 bytes this is too long for one line; it breaks after the 40 letters a, leaving 46
    // letters b for the second line.
    const std::string longText = std::string(40, 'a') + "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";
    const Case cases[] = {
        {"hello", {"hello"}, 45},
        {longText, {std::string(46, 'b'), std::string(40, 'a')}, 46 * 9},
    };
    for (const Case& k : cases) {
        frameBoxes.clear();
        // The balloon shows the words without the speaker's name, so the prefix must be missing
        // from the expected lines.
        std::string said = std::string("Walker: ") + k.text;
        setSpeechBalloon(a, 1000, said.c_str(), 3, 0, (int)said.size());
        overlayFrame(a);
        EXPECT_EQ(texts(), k.lines);
        ASSERT_EQ(frameBoxes.size(), 1u);
        const FrameBoxCall& b = frameBoxes[0];
        EXPECT_EQ(b.base, 245380);
        EXPECT_EQ(b.layer, 206);
        // The box is 5 pixels wider than the text on both sides: hello is 45 wide, so its box is
        // 55 wide and starts 22 + 5 = 27 pixels left of the character.
        EXPECT_EQ(b.width, k.width + 10);
        EXPECT_EQ(b.x, a->x - k.width / 2 - 5);
        int top = a->y + h - 32 - (k.lines.size() == 2 ? 18 : 0);
        EXPECT_EQ(b.y, top - 1);
        // The lower edge stays put and the box grows upwards: one line gives a height of 28, and a
        // second one raises the top by 18 and gives 46.
        EXPECT_EQ(b.height, a->y + h - 32 + 18 + 8 - top + 2);
        EXPECT_EQ(TextQueue[k.lines.size() - 1].y, top + 4) << "the first line on top";
        EXPECT_EQ(TextQueue[0].colour, 3);
    }
    // As long as the balloon's time of 1000, so that the next frame finds it expired.
    platSleep(1000);
    frameBoxes.clear();
    overlayFrame(a);
    EXPECT_EQ(TextQueueCount, 0) << "gone at its expiry";
    EXPECT_TRUE(frameBoxes.empty());
    EXPECT_EQ(fieldWork(a)->balloonText, nullptr);
    EXPECT_NE(c->statusBits & STATUS_BALLOON, 0) << "the bit stays";
}

TEST_F(Overlay, LifeBarsForTheOwnCharacterItsPetAndPartyMembers)
{
    PlayerRecord.lp = 30;
    PlayerRecord.lpMax = 40;
    Action* walker = getCharacterAction(PLAYER);
    walker->lp = 5;
    walker->maxLp = 10;
    Action* pet = createFieldCharacterAction(100002, 10, 12, 0);
    ASSERT_NE(pet, nullptr);
    // No record belongs to this companion, which marks it as the own character's pet; its life
    // values then come from PetRecord.
    fieldWork(pet)->tableIndex = -1;
    pet->flags |= KIND_COMPANION;
    // Counts what one overlay frame puts on layer 207, the layer of the life bars; a comparison
    // adds 1 when true and 0 when not.
    auto barsQueued = [&](Action* a) {
        overlayFrame(a);
        int n = 0;
        for (int i = 0; i < DisplayQueue.count; ++i)
            n += DisplayQueue.keys[i].layer == 207;
        return n;
    };
    // Without graphics loaded, every bar shows as the frame's entry or none.
    LifeBarSwitch = 1;
    EXPECT_GT(barsQueued(ownCharacterAction), 0);
    EXPECT_EQ(ownCharacterAction->lp, 30) << "copied from the game model";
    EXPECT_EQ(ownCharacterAction->maxLp, 40);
    EXPECT_EQ(barsQueued(walker), 0) << "not in the party";
    // The walker had life values all along, so this bit alone makes its bar appear.
    record(PLAYER)->statusBits = STATUS_PARTY_MEMBER;
    EXPECT_GT(barsQueued(walker), 0);
    EXPECT_EQ(barsQueued(pet), 0) << "no pet out walking";
    // A pet out walking as the server says it: KP's state 0x13 (standby
    // with the walking bit 0x10, which the handler keeps as marked).
    recvKP(0, 2, Payload().mask({3, 4, 24}).dec(7).dec(9).dec(0x13).str().c_str());
    // 0x13 is split into the walking bit 0x10, kept as marked = 1, and the state 3. The 7 and 9
    // sent with it are the life values that the pet's Action must show below.
    ASSERT_EQ(PetRecord[2].marked, 1);
    ASSERT_EQ(PetRecord[2].state, 3);
    EXPECT_GT(barsQueued(pet), 0);
    EXPECT_EQ(pet->lp, 7);
    EXPECT_EQ(pet->maxLp, 9);
    // The three characters had bars just before, so their absence now comes from the switch.
    LifeBarSwitch = 0;
    EXPECT_EQ(barsQueued(ownCharacterAction), 0);
    EXPECT_EQ(barsQueued(walker), 0);
    EXPECT_EQ(barsQueued(pet), 0);
}

// Needs the temporary folder because a change of mode writes a save file.
class NameLabelHotKey : public TempFolderTest {};

TEST_F(NameLabelHotKey, StepsThroughSixModesAndSavesEach)
{
    makeSaveFolders();
    initSaveSlots();
    NameLabelMode = 0;
    // Seven steps, one more than there are modes, so that the return from 5 to 0 and the first
    // step after it are both covered.
    const int expected[] = {1, 2, 3, 4, 5, 0, 1};
    for (int mode : expected) {
        cycleNameLabelMode();
        EXPECT_EQ(NameLabelMode, mode);
        // Opened again after every step, to show that the mode is saved at once and not just at
        // the end.
        std::ifstream in("data/0/save.dat", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The file is scrambled, so it is decoded before the byte is read. The buffer has the size
        // of the file, and the length check below must pass before the record is indexed.
        std::vector<unsigned char> record(bytes.size());
        int length = 0;
        unscrambleData((const unsigned char*)bytes.data(), (int)bytes.size(), 0, record.data(), &length,
                       (int)record.size());
        ASSERT_EQ(length, SETTINGS_RECORD_SIZE);
        EXPECT_EQ(record[SETTINGS_NAME_LABEL], mode) << "saved with the settings record";
    }
}

}   // namespace
