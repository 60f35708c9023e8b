// The battle status text: units created and updated from their records,
// placed by their status flags, the flags turned into status bits, icons,
// scale and the spirit form; the battlefield effect; who may see a unit's
// LP and FP; resetting a unit's queue.
#include "base/action.h"
#include "base/game_state.h"
#include "base/options.h"
#include "battle/battle_pet.h"
#include "battle/battle_status.h"
#include "battle/battle_texts.h"
#include "battle/battle_unit_info.h"
#include "battle/battle_units.h"
#include "battle/unit_marks.h"
#include "model/album_records.h"
#include "model/game_model.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class Status : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        InitActionList();
        initBattleUnits();
        GameMode = GAME_MODE_BATTLE;
        ScreenStep = 2;
    }
    static void parse(const std::string& text)
    {
        memset(statusText, 0, sizeof statusText);
        memcpy(statusText, text.data(), text.size() < sizeof statusText ? text.size() : sizeof statusText);
        parseBattleStatus();
    }
    // One record: position, name, graphic, level, LP, max LP, FP, max FP,
    // status flags, mount and extra graphic, each '|'-ended.
    static std::string record(int position, const char* name, int flags, int graphic = 0x186A0, int mount = 0,
                              int extra = 0)
    {
        char r[200];
        snprintf(r, sizeof r, "%X|%s|%X|5|64|C8|1E|32|%X|%X|%X|", position, name, graphic, flags, mount, extra);
        return r;
    }
    static BattleUnit* unit(int position) { return getBattleUnit(getActiveUnit(position)); }
    // The graphics asked of one kind of mark since the case began.
    static std::vector<int> marks(int kind, int position = -2)
    {
        std::vector<int> out;
        for (int i = 0; i < BattleMarkRequests.count && i < BATTLE_MARK_REQUESTS; ++i) {
            const BattleMarkRequest& r = BattleMarkRequests.entries[i];
            if (r.kind == kind && (position == -2 || r.position == position))
                out.push_back(r.graphic);
        }
        return out;
    }
};

TEST_F(Status, RecordsCreateAndUpdateUnits)
{
    parse("C|0|" + record(3, "Hero", 0x04) + record(13, "Slime", 0, 0x186A4));
    Action* hero = getActiveUnit(3);
    Action* slime = getActiveUnit(13);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(slime, nullptr);
    EXPECT_STREQ(hero->names, "Hero");
    EXPECT_EQ(hero->animId, 0x186A0);
    EXPECT_EQ(slime->animId, 0x186A4);
    EXPECT_EQ(hero->level, 5);
    EXPECT_EQ(hero->lp, 100);
    EXPECT_EQ(hero->maxLp, 200);
    EXPECT_EQ(hero->fp, 30);
    EXPECT_EQ(hero->maxFp, 50);
    EXPECT_EQ(unit(3)->statusFlags, STATUS_IN_PLACE | STATUS_PLAYER);
    EXPECT_EQ(statusTextFlags, 0);
    // A fresh unit's queue is empty.
    EXPECT_EQ(unit(13)->actWrite, -1);
    EXPECT_EQ(unit(13)->actQueue[1], -1);
    EXPECT_EQ(unit(13)->targets[0].position, -1);

    // A known position keeps its unit and its queue.
    pushAct(nullptr, hero, 26);
    parse("C|0|" + record(3, "Hero2", 0x04));
    EXPECT_EQ(getActiveUnit(3), hero);
    EXPECT_STREQ(hero->names, "Hero2");
    EXPECT_EQ(unit(3)->actQueue[0], 26);
    EXPECT_EQ(unit(3)->actWrite, 0);
}

TEST_F(Status, TheEndFlagTouchesNoUnit)
{
    parse("C|0|" + record(3, "Hero", 0));
    Action* hero = getActiveUnit(3);
    parse("C|20|" + record(3, "Other", 0x02) + record(4, "New", 0));
    EXPECT_EQ(statusTextFlags, 0x20);
    EXPECT_STREQ(hero->names, "Hero");
    EXPECT_EQ(unit(3)->statusFlags & STATUS_DOWN, 0);
    EXPECT_EQ(getActiveUnit(4), nullptr);
}

// Positions out of range, long names, cut records, damaged texts.
TEST_F(Status, DamagedRecords)
{
    const struct {
        const char* what;
        std::string text;
        int position;
        std::string name;
        int lp;
    } cases[] = {
        {"position out of range updates position 0", "C|0|" + record(0x16, "Far", 0), 0, "Far", 100},
        {"position code 50 is no position here", "C|0|" + record(0x32, "Code", 0), 0, "Code", 100},
        {"a name cut at 28 bytes", "C|0|" + record(7, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 0), 7,
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ01", 100},
        {"a double-byte character keeps its first byte",
         "C|0|" + record(7, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0\xA4\xA4", 0), 7, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0\xA4", 100},
        {"a record cut short reads 0", "C|0|9|Cut|186A0|5", 9, "Cut", 0},
        {"a record cut in its name", "C|0|9|Cu", 9, "Cu", 0},
        {"lower-case hex is junk: an empty position field", "C|0|" + record(2, "Low", 0).replace(0, 1, "a"), 0,
         "Low", 100},
        {"an escaped name", "C|0|" + record(5, "a\\zb", 0), 5, "a|b", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EndActionList();
        InitActionList();
        initBattleUnits();
        parse(c.text);
        Action* a = getActiveUnit(c.position);
        ASSERT_NE(a, nullptr);
        int units = 0;
        for (int p = 0; p < 22; ++p)
            units += getActiveUnit(p) != nullptr;
        EXPECT_EQ(units, 1);
        EXPECT_EQ(std::string(a->names), c.name);
        EXPECT_EQ(a->lp, c.lp);
    }
}

TEST_F(Status, ATextFillingItsWholeBufferEnds)
{
    std::string text = "C|0|";
    while (text.size() < sizeof statusText)
        text += record(1, "Fill", 0);
    text.resize(sizeof statusText);   // no terminator left
    parse(text);
    EXPECT_NE(getActiveUnit(1), nullptr);
    EXPECT_EQ(statusCursor, (int)sizeof statusText);
}

// Bit 0x01 keeps a unit at its start point to walk in; without it the unit
// stands at home, turned to the other side, every turn; a unit already
// down is not moved.
TEST_F(Status, PlacingByTheInPlaceBit)
{
    parse("C|0|" + record(0, "Walker", 0x01) + record(10, "Stander", 0));
    Action* walker = getActiveUnit(0);
    Action* stander = getActiveUnit(10);
    EXPECT_EQ(walker->posX, 780.0f);
    EXPECT_EQ(walker->posY, 660.0f);
    EXPECT_EQ(unit(0)->statusFlags & STATUS_IN_PLACE, 0);
    EXPECT_EQ(stander->posX, 158.0f);
    EXPECT_EQ(stander->posY, 178.0f);
    EXPECT_EQ(stander->dir, 4);
    EXPECT_EQ(unit(10)->statusFlags & STATUS_IN_PLACE, STATUS_IN_PLACE);

    stander->posX = 10.0f;
    stander->dir = 0;
    parse("C|0|" + record(10, "Stander", 0));
    EXPECT_EQ(stander->posX, 158.0f);
    EXPECT_EQ(stander->dir, 4);

    // Down for the first time while in place: motion 10 at once, icon C.
    parse("C|0|" + record(10, "Stander", 0x02));
    EXPECT_EQ(stander->act, 10);
    EXPECT_EQ(marks(MARK_ICON_C, 10), std::vector<int>{110169});
    EXPECT_EQ(unit(10)->statusFlags & STATUS_DOWN, STATUS_DOWN);
    EXPECT_EQ(unit(10)->infoFlags & INFO_DOWN, INFO_DOWN);
    // Already down: not moved, no second icon.
    stander->posX = 11.0f;
    parse("C|0|" + record(10, "Stander", 0x02));
    EXPECT_EQ(stander->posX, 11.0f);
    EXPECT_EQ(marks(MARK_ICON_C, 10).size(), 1u);
    // Up again: both down bits cleared, and back home the turn after.
    parse("C|0|" + record(10, "Stander", 0));
    EXPECT_EQ(unit(10)->statusFlags & STATUS_DOWN, 0);
    EXPECT_EQ(unit(10)->infoFlags & INFO_DOWN, 0);
    EXPECT_EQ(stander->posX, 11.0f);
    parse("C|0|" + record(10, "Stander", 0));
    EXPECT_EQ(stander->posX, 158.0f);
}

// What each status flag leaves in the unit's status bits, over two texts.
TEST_F(Status, StatusFlagsToStatusBits)
{
    const struct {
        const char* what;
        int first, second;
        int bits;           // status bits after the second text (the in-place bit left out)
    } cases[] = {
        {"player and pet follow the text", 0x0C, 0x04, STATUS_PLAYER},
        {"icon A conditions follow the text", 0x30, 0x20, 0x20},
        {"0x8000 absent clears only 0x8000", 0xC000, 0x4000, 0x4000},
        {"icon D sets its bits", 0x0, 0x80000 | 0x4000, 0x84000},
        {"0x2000 stays once set", 0x2000, 0x0, 0x2000},
        {"icon B's bit follows the text", 0x800, 0x0, 0x0},
        {"icon B's bit set", 0x0, 0x800, 0x800},
        {"spirit form's bit", 0x0, 0x10000000, 0x10000000},
        {"element bits are markers, not status bits", 0x0, 0x3000000, 0x0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EndActionList();
        InitActionList();
        initBattleUnits();
        parse("C|0|" + record(12, "U", c.first));
        parse("C|0|" + record(12, "U", c.second));
        EXPECT_EQ(unit(12)->statusFlags & ~STATUS_IN_PLACE, c.bits);
    }
}

TEST_F(Status, ScaleMarkersIconsAndOverlays)
{
    parse("C|0|" + record(1, "Big", 0x1000 | 0x400 | 0x05000000 | 0x100, 0x186A0, 0x1BF1C, 0x56CE));
    Action* a = getActiveUnit(1);
    EXPECT_EQ(a->scaleX, 1.3f);
    EXPECT_EQ(a->scaleY, 1.3f);
    EXPECT_EQ(std::vector<int>(unit(1)->elementMarkers, unit(1)->elementMarkers + 4), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(marks(MARK_ICON_A, 1), std::vector<int>{110079});
    EXPECT_EQ(marks(MARK_STATUS_OVERLAY, 1), std::vector<int>{22326});
    EXPECT_EQ(marks(MARK_OVERLAY, 1), std::vector<int>{0x56CE});
    // Mounted: the unit shows the mount, its rider the riding form.
    EXPECT_EQ(a->animId, 0x1BF1C);
    EXPECT_EQ(marks(MARK_RIDER, 1).size(), 1u);
    parse("C|0|" + record(1, "Big", 0));
    EXPECT_EQ(a->scaleX, 1.0f);
    EXPECT_EQ(a->animId, 0x186A0);
    EXPECT_EQ(std::vector<int>(unit(1)->elementMarkers, unit(1)->elementMarkers + 4), (std::vector<int>{0, 0, 0, 0}));

    // Graphics 110350-110373 are drawn unshaded.
    const int graphics[][2] = {{110349, 0}, {110350, 4}, {110373, 4}, {110374, 0}};
    for (const auto& g : graphics) {
        parse("C|0|" + record(2, "G", 0, g[0]));
        EXPECT_EQ(getActiveUnit(2)->flagMask, g[1]) << g[0];
    }
}

// The spirit form's four overlays: built once for the last element bit,
// removed when the bit goes, rebuilt for a new element.
TEST_F(Status, SpiritForm)
{
    parse("C|0|" + record(4, "S", 0x10000000 | 0x01000000 | 0x02000000));
    EXPECT_EQ(unit(4)->spiritElement, 2);
    EXPECT_EQ(marks(MARK_UNIT_EFFECT, 4), (std::vector<int>{110438, 110439, 110440, 110441}));
    std::vector<int> offsets;
    for (int i = 0; i < BattleMarkRequests.count; ++i)
        if (BattleMarkRequests.entries[i].kind == MARK_UNIT_EFFECT)
            offsets.push_back(BattleMarkRequests.entries[i].offsetY);
    EXPECT_EQ(offsets, (std::vector<int>{2, 1, -1, -2}));
    // Again with another element: nothing but the bit.
    parse("C|0|" + record(4, "S", 0x10000000 | 0x08000000));
    EXPECT_EQ(unit(4)->spiritElement, 2);
    EXPECT_EQ(marks(MARK_UNIT_EFFECT, 4).size(), 4u);
    // Without the bit: element 0; then a new element builds its overlays.
    parse("C|0|" + record(4, "S", 0x08000000));
    EXPECT_EQ(unit(4)->spiritElement, 0);
    EXPECT_EQ(unit(4)->statusFlags & STATUS_SPIRIT, 0);
    parse("C|0|" + record(4, "S", 0x10000000 | 0x08000000));
    EXPECT_EQ(unit(4)->spiritElement, 4);
    std::vector<int> all = marks(MARK_UNIT_EFFECT, 4);
    EXPECT_EQ(std::vector<int>(all.begin() + 4, all.end()), (std::vector<int>{110462, 110463, 110464, 110465}));
    // The bit without an element: the form's bit, no overlays.
    parse("C|0|" + record(6, "N", 0x10000000));
    EXPECT_EQ(unit(6)->spiritElement, 0);
    EXPECT_EQ(unit(6)->statusFlags & STATUS_SPIRIT, STATUS_SPIRIT);
    EXPECT_TRUE(marks(MARK_UNIT_EFFECT, 6).empty());
}

TEST_F(Status, BattlefieldEffectByTheFirstFlagSet)
{
    const struct {
        int flags;
        int graphic;     // 0: removed
    } cases[] = {{0x01, 110092}, {0x02, 110089}, {0x04, 110090}, {0x08, 110091}, {0x10, 110155},
                 {0x1E, 110089}, {0x18, 110091}, {0x40, 0}, {0x00, 0}};
    for (const auto& c : cases) {
        BattleMarkRequests.count = 0;
        char text[32];
        snprintf(text, sizeof text, "C|%X|", c.flags);
        parse(text);
        std::vector<int> shown = marks(MARK_FIELD_EFFECT);
        if (c.graphic)
            EXPECT_EQ(shown, std::vector<int>{c.graphic}) << c.flags;
        else
            EXPECT_TRUE(shown.empty()) << c.flags;
    }
}

// infoVisible: the own unit and its partner, and the other side when the
// album knows the combatant by name and elements.
// Record 8 of the current slot knows "Slime" with elements one and four.
void putAlbumSlime(void)
{
    AlbumRecord* record = currentAlbumRecord(7);
    ASSERT_NE(record, nullptr);
    record->used = 1;
    snprintf(record->name, sizeof record->name, "Slime");
    const int elements[4] = {1, 0, 0, 3};
    memcpy(record->elements, elements, sizeof elements);
}

TEST_F(Status, WhoMaySeeAUnitsValues)
{
    CurrentCharacterSlot = 1;
    putAlbumSlime();
    const struct {
        int own, position;
        const char* name;
        int flags;
        int visible;
    } cases[] = {
        {3, 3, "Me", 0, 1},
        {3, 8, "Pet", 0, 1},
        {3, 4, "Slime", 0x09000000, 0},         // own side: never, album or not
        {3, 13, "Slime", 0x09000000, 1},        // other side, known by name and elements
        {3, 13, "Slime", 0x01000000, 0},        // elements differ
        {3, 13, "Slime", 0x0B000000, 0},
        {3, 13, "Slimer", 0x09000000, 0},
        {3, 20, "Slime", 0x09000000, 1},        // 20 stands with the other side
        {12, 2, "Slime", 0x09000000, 1},
        {12, 17, "Pet", 0, 1},
        {12, 18, "Slime", 0x09000000, 0},
        {20, 15, "Pet", 0, 1},                  // a watcher's partner position
        {20, 2, "Slime", 0x09000000, 1},        // a watcher counts as 10-19
        {20, 12, "Slime", 0x09000000, 0},
    };
    for (const auto& c : cases) {
        OwnBattlePosition = c.own;
        EndActionList();
        InitActionList();
        initBattleUnits();
        char text[200];
        snprintf(text, sizeof text, "C|0|%X|%s|186A0|1|1|1|1|1|%X|0|0|", c.position, c.name, c.flags);
        parse(text);
        EXPECT_EQ(unit(c.position)->infoFlags & INFO_VISIBLE, c.visible)
            << c.own << " sees " << c.position << " " << c.name;
    }
    // The record unused, or the other slot current: the album no longer knows it.
    Action* known = getActiveUnit(12);
    currentAlbumRecord(7)->used = 0;
    EXPECT_EQ(albumKnowsUnit(known), 0);
    currentAlbumRecord(7)->used = 1;
    EXPECT_EQ(albumKnowsUnit(known), 1);
    CurrentCharacterSlot = 0;
    EXPECT_EQ(albumKnowsUnit(known), 0);
}

TEST_F(Status, ResettingAUnitsQueue)
{
    parse("C|0|" + record(0, "A", 0) + record(1, "B", 0x02) + record(2, "C", 0));
    for (int p = 0; p < 3; ++p) {
        Action* a = getActiveUnit(p);
        pushAct(nullptr, a, 30);
        pushTarget(a, 5, 1, 2);
        pushTimePenalty(a, 3);
        unit(p)->phaseCounter = 4;
        unit(p)->hitPauseFrames = 5;
        unit(p)->unitTechniqueClass = 19;
        unit(p)->unitTechniqueLevel = 2;
        a->dir = 6;
    }
    unit(2)->act = ACT_FLEE_RUN;
    BattleStateValues[1] = 0x02;
    for (int p = 0; p < 3; ++p)
        resetUnitActsIfIdle(p);
    const BattleUnit* idle = unit(0);
    EXPECT_EQ(idle->actWrite, -1);
    EXPECT_EQ(idle->actRead, 0);
    EXPECT_EQ(idle->actQueue[0], 0);
    EXPECT_EQ(idle->actQueue[1], -1);
    EXPECT_EQ(idle->targetCount, 0);
    EXPECT_EQ(idle->targets[0].position, -1);
    EXPECT_EQ(idle->timePenaltyCount, 0);
    EXPECT_EQ(idle->timePenaltyRead, 0);
    EXPECT_EQ(idle->phaseCounter, 0);
    EXPECT_EQ(idle->hitPauseFrames, 0);
    EXPECT_EQ(idle->unitTechniqueClass, -1);
    EXPECT_EQ(idle->unitTechniqueLevel, -1);
    // Down or fleeing: kept.
    EXPECT_EQ(unit(1)->actWrite, 0);
    EXPECT_EQ(unit(2)->actWrite, 0);
    EXPECT_EQ(unit(2)->unitTechniqueClass, 19);
    // On an ambush turn every unit is turned to the other side.
    EXPECT_EQ(getActiveUnit(0)->dir, 0);
    EXPECT_EQ(getActiveUnit(2)->dir, 0);

    // The plain reset keeps the technique; nothing for an empty position.
    resetUnitActs(1);
    EXPECT_EQ(unit(1)->actWrite, -1);
    unit(0)->unitTechniqueClass = 7;
    resetUnitActs(0);
    EXPECT_EQ(unit(0)->unitTechniqueClass, 7);
    resetUnitActs(9);
    resetUnitActs(-1);
    resetUnitActs(99);
    BattleStateValues[1] = 0;
}

} // namespace

namespace {

TEST(BattlePet, TheFirstPresentPetInBattle)
{
    const struct {
        int present[5];
        int state[5];
        int index;
    } cases[] = {
        {{0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, -1},
        {{1, 1, 1, 1, 1}, {0, 1, 3, 0, 0}, -1},
        {{1, 1, 1, 1, 1}, {0, 0, 2, 2, 0}, 2},
        {{1, 0, 2, 1, 1}, {0, 2, 2, 0, 2}, 4},   // present must be exactly 1
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 5; ++i) {
            PetRecord[i].present = (int16_t)c.present[i];
            PetRecord[i].state = (int16_t)c.state[i];
        }
        EXPECT_EQ(findBattlePet(), c.index);
    }
}

} // namespace
