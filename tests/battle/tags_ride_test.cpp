// The GMN and RID commands and the ride check: a movie fragment gives every
// involved unit's act queue and target records after the first phase (the
// prepared units of a ride with them) and a cursor where the field grammar
// ends the command; played out, the command ends with the table and the
// own position as the acts leave them.
#include "battle_harness.h"
#include "battle_text_builder.h"
#include "acts_fixture.h"

#include "base/action_handles.h"
#include "base/game_math.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_reader.h"
#include "battle/command_grammar.h"
#include "battle/command_tags.h"
#include "battle/ride_record.h"
#include "battle/skl_command.h"
#include "battle/tags_extra_unit.h"
#include "battle/unit_marks.h"
#include "gfx/palette.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>

namespace {

enum {
    RIDER_BODY = 100100,
    MOUNT_BODY = 105100,
    EXTRA_PALETTE = 7,
};

// A rider record (name, graphic, overlay, level, LP, max LP, FP, max FP,
// status flags) and a mount record (the same without the overlay).
std::string riderRecord(const char* name, unsigned flags)
{
    return std::string(name) + "|" + hexFields({RIDER_BODY, 0, 3, 0x28, 0x28, 5, 5, flags});
}
std::string mountRecord(const char* name, unsigned flags)
{
    return std::string(name) + "|" + hexFields({MOUNT_BODY, 2, 0x1E, 0x1E, 0, 0, flags});
}

class TagsRide : public Acts {
protected:
    // A battle with units at the positions (a rider on the unit at 10 when
    // asked, the extra unit at 20 remembering palette EXTRA_PALETTE) and the
    // movie's first command created as the sequencer creates it.
    Action* start(const std::set<int>& positions, const std::string& movie, bool riderOn10 = false)
    {
        EndActionList();
        InitActionList();
        initBattleUnits();
        for (int p : positions) {
            Action* x = unitAt(p);
            x->animId = RIDER_BODY;
            if (p == 20)
                x->gen5 = EXTRA_PALETTE;
        }
        if (riderOn10 && positions.count(10))
            setUnitRider(getActiveUnit(10), RIDER_BODY, MOUNT_BODY);
        for (int p : positions)
            battleUnitProc(getActiveUnit(p));
        OwnBattlePosition = 0;
        memset(movieText, 0, sizeof movieText);
        memcpy(movieText, movie.data(), movie.size());
        int at = 2;
        char tag[4];
        EXPECT_EQ(readBattleTag(movieText, (int)sizeof movieText, &at, tag), 0);
        int index = findBattleTag(tag);
        fields = CommandFields{};
        collectCommandPositions(movieText, (int)sizeof movieText, index, at, &fields);
        uint32_t mask = 0;
        for (int p = 0; p < BATTLE_POSITIONS; ++p)
            if (fields.counts[p] != 0)
                mask |= 1u << p;
        mainCursor = at;
        activeMask = 1;
        Action* command = createBattleCommand(index, 0, mask, 0);
        EXPECT_NE(command, nullptr);
        BattleCommand* c = getBattleCommand(command);
        c->mergedCount = 1;
        c->fieldsEnd = fields.endCursor;
        c->startDelay = -1;
        return command;
    }
    // Phase 0 of the command's handler.
    static void step(Action* command)
    {
        BattleCommand* c = getBattleCommand(command);
        battleParse = c->parse;
        battleTagHandlers[c->head.tag](command);
        c->parse = battleParse;
    }
    // A unit's work area, also of a prepared unit (passive, no callback).
    static const BattleUnit* workOf(const Action* x)
    {
        if (x != nullptr && x->callback == nullptr)
            return (const BattleUnit*)x->yobi;
        return getBattleUnit(x);
    }
    static std::string script(const char* label, Action* x)
    {
        const BattleUnit* b = workOf(x);
        if (b == nullptr || (b->actWrite < 0 && b->targetCount == 0))
            return "";
        std::string out = label;
        out += ":";
        for (int i = 0; i <= b->actWrite; ++i)
            out += " " + std::to_string(b->actQueue[i]);
        if (b->targetCount > 0)
            out += " |";
        for (int i = 0; i < b->targetCount; ++i) {
            const TargetRecord& r = b->targets[i];
            char rec[64];
            snprintf(rec, sizeof rec, " (%d,%X,%d,%d)", r.position, (unsigned)r.flags, r.value, r.value2);
            out += rec;
        }
        return out + "\n";
    }
    // Each unit with something pushed; a unit holding a ride record is
    // followed by the record's two prepared units (A', B').
    static std::string scripts()
    {
        std::string out;
        for (int p = 0; p < BATTLE_POSITIONS; ++p) {
            Action* x = getActiveUnit(p);
            out += script(std::to_string(p).c_str(), x);
            const BattleUnit* b = getBattleUnit(x);
            const RideRecord* r = b != nullptr ? getRideRecord(actionFromHandle(b->ridePair)) : nullptr;
            if (r != nullptr) {
                out += script("A'", actionFromHandle(r->firstUnit));
                out += script("B'", actionFromHandle(r->secondUnit));
            }
        }
        return out;
    }
    // Frames until the command has ended; false when it never does.
    static bool playOut(Action* command, int limit = 3000)
    {
        ActionHandle h = actionHandleOf(command);
        for (int n = 0; n < limit; ++n) {
            Action* c = actionFromHandle(h);
            if (c == nullptr || c->dead)
                return true;
            RunActions();
        }
        return false;
    }
    // "p:name" of every unit in the table.
    static std::string table()
    {
        std::string out;
        for (int p = 0; p < BATTLE_POSITIONS; ++p) {
            Action* x = getActiveUnit(p);
            if (x == nullptr)
                continue;
            out += (out.empty() ? "" : " ") + std::to_string(p) + ":" + x->names;
        }
        return out;
    }
    CommandFields fields{};
};

// The golden table: every row's fragment gives the scripts after the first
// phase, a cursor at the grammar's end, and once played out the table and
// the own position.
TEST_F(TagsRide, FragmentsGiveTheirScriptsTablesAndCursor)
{
    const std::string imp = "Imp|" + hexFields({RIDER_BODY, 5, 0x64, 0x64, 0xA, 0xA, 0});
    struct Row {
        const char* name;
        std::set<int> units;
        std::string movie;
        int seedMode;           // GMN kind 2: seed the draw to give this mode
        std::string scripts;
        std::string table;      // after the command ended
    };
    const Row rows[] = {
        {"GMN kind 0: the extra unit leaves, its side fades back in", {0, 1, 20},
         "M|GMN|" + hexFields({0x32, 0}), 0,
         "0: 166 163\n1: 166 163\n20: 169 171 167 163 49 | (7,0,40,0)\n", "0: 1:"},
        {"GMN kind 0 without a unit at P fades its side back in", {0, 1, 10},
         "M|GMN|" + hexFields({0x33, 0}), 0, "10: 166 163\n", "0: 1: 10:"},
        {"GMN kind 1 walks in; the focus is the side's first unit", {0, 1},
         "M|GMN|" + hexFields({0x32, 1, 1, 0xCC, 0}) + imp, 0,
         "0: 35 162 71 72 167 0 | (20,2,0,-1)\n1: 35 162 168\n"
         "20: 78 170 169 0 35 162 6 10 24 71 72 | (13,0,40,-1) (0,0,0,0)\n",
         "0: 1: 20:Imp"},
        {"GMN kind 2 fading in, with the sparkle rain", {0, 1},
         "M|GMN|" + hexFields({0x32, 2, 1, 0xCC, 0x1234}) + imp, 1,
         "0: 35 162 71 72 167 0 | (20,1,0,4660)\n1: 35 162 168\n"
         "20: 78 170 169 0 35 162 166 24 71 72 | (13,0,40,4660) (0,0,0,0)\n",
         "0: 1: 20:Imp"},
        {"GMN kind 2 walking in", {10},
         "M|GMN|" + hexFields({0x33, 2, 0xA, 0xCC, 0}) + imp, 2,
         "10: 35 162 71 72 168 0 | (21,2,0,-1)\n"
         "21: 78 170 169 0 35 162 6 10 24 71 72 | (13,0,40,-1) (10,0,0,0)\n",
         "10: 21:Imp"},
        {"GMN kind 3 grows in place", {0},
         "M|GMN|" + hexFields({0x32, 3, 0, 0xCC, 0}) + imp, 0,
         "0: 35 162 71 72 168 0 | (20,0,0,-1)\n20: 78 170 169 0 35 162 52 24 71 72 | (13,0,40,-1) (0,0,0,0)\n",
         "0: 20:Imp"},
        {"RID kind 0: the pair parts into its prepared units", {10},
         "M|RID|" + hexFields({0, 0xA, 0xF, 0}) + riderRecord("Rider", 0) + mountRecord("Mount", 0), 0,
         "10: 217 | (10,0,10,15)\n", "10:Rider 15:Mount"},
        {"RID kind 0 with both down: the prepared units fall", {10},
         "M|RID|" + hexFields({0, 0xA, 0xF, 0}) + riderRecord("Rider", 6) + mountRecord("Mount", 6), 0,
         "10: 217 | (10,0,10,15)\nA': 44\nB': 44\n", "10:Rider 15:Mount"},
        {"RID mount: the rider joins the unit at M", {10, 15},
         "M|RID|" + hexFields({1, 0xA, 0xF, 0x80000}) + riderRecord("Pair", 0), 0,
         "10: 217 38 | (10,1,10,15)\n", "10:Pair"},
        {"RID mount without a unit at M does nothing", {10},
         "M|RID|" + hexFields({1, 0xA, 0xF, 0x80000}) + riderRecord("Pair", 0), 0, "", "10:"},
        {"RID dismount: a leap to the pair's place, the unit at M stays", {10, 15},
         "M|RID|" + hexFields({1, 0xA, 0xF, 0}), 0, "10: 218 66 56 56 | (10,1,10,15)\n15: 66 63\n", "10: 15:"},
        {"RID without a unit at R does nothing", {15},
         "M|RID|" + hexFields({1, 0xA, 0xF, 0}), 0, "", "15:"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Action* command = start(row.units, row.movie, row.movie.compare(0, 8, "M|RID|0|") == 0);
        if (row.seedMode != 0) {
            uint32_t seed = 1;
            for (;; ++seed) {
                seedRandom(seed);
                if ((drawRandom() & 1) + 1 == row.seedMode)
                    break;
            }
            seedRandom(seed);
        }
        step(command);
        EXPECT_EQ(scripts(), row.scripts);
        BattleCommand* c = getBattleCommand(command);
        EXPECT_EQ(c->phase, 1);
        if (!row.scripts.empty()) {
            EXPECT_EQ(c->parseCursor, fields.endCursor) << "the handler reads the command's fields to their end";
        }
        ASSERT_TRUE(playOut(command)) << scripts();
        EXPECT_EQ(table(), row.table);
        EXPECT_EQ(OwnBattlePosition, 0);
    }
}

// An entering extra unit: its record's look and values, drawn without the
// palette fade, with the palette number it entered under; kind 2 starts the
// sparkle rain and kind 3 grows from nothing.
TEST_F(TagsRide, AnEnteringExtraUnitTakesItsRecord)
{
    paletteNo = 3;
    for (int kind : {1, 3}) {
        SCOPED_TRACE(kind);
        Action* command = start({0}, "M|GMN|" + hexFields({0x32, (unsigned)kind, 0, 0xCC, 0}) + "Imp|" +
                                         hexFields({MOUNT_BODY, 5, 0x64, 0x65, 0xA, 0xB, 0x1000002}));
        getActiveUnit(0)->drawParams.colour = (int32_t)0x80102030;
        step(command);
        Action* x = getActiveUnit(20);
        ASSERT_NE(x, nullptr);
        const BattleUnit* u = getBattleUnit(x);
        EXPECT_STREQ(x->names, "Imp");
        EXPECT_EQ(x->animId, MOUNT_BODY);
        EXPECT_EQ(x->level, 5);
        EXPECT_EQ(x->maxLp, 0x65);
        EXPECT_EQ(x->maxFp, 0xB);
        EXPECT_EQ(u->statusFlags, 0x1000002);
        EXPECT_EQ(u->elementMarkers[0], 1);
        EXPECT_EQ(savedPaletteOf(x), 3);
        EXPECT_EQ(x->flagMask, 4);
        EXPECT_EQ(x->flagBits, 4);
        EXPECT_EQ(u->soundA, 0xCC);
        EXPECT_EQ(x->scaleX, kind == 3 ? 0.0f : 1.0f);
        if (kind == 1) {
            // Walking in from its start point to its home point.
            EXPECT_EQ(x->posX, (float)u->startX);
            EXPECT_EQ(u->pointX, u->homeX);
        }
        // The side's unit keeps its colour and shows full alpha.
        const Action* side = getActiveUnit(0);
        EXPECT_EQ(side->colourOverride[0], 0x30);
        EXPECT_EQ(side->colourOverride[1], 0x20);
        EXPECT_EQ(side->colourOverride[2], 0x10);
        EXPECT_EQ(side->colourOverride[3], 255);
    }
}

// The ride check after an SKL: a kind-0 RID with its rider down is played
// by the SKL's command (the rider's unit dismounts; the down A' gets 11,
// 38, 44 at speed 4.0, the standing B' 7, 11, 10 at speed 5.0); one whose
// units stand is left for a command of its own.
TEST_F(TagsRide, TheRideCheckPlaysTheRidesOfADownPair)
{
    // The attack leaves the pair's unit down: its 11 and 44 give way to the dismount.
    const std::string attack = "M|SKL|" + hexFields({0, 0, 0, 0, 0xA, 0x21, 0x14, 0xFF});
    const std::string down = "RID|" + hexFields({0, 0xA, 0xF, 0}) + riderRecord("Rider", 6) + mountRecord("Mount", 0);
    const std::string standing = "RID|" + hexFields({0, 0xA, 0xF, 0}) + riderRecord("Rider", 0) + mountRecord("Mount", 0);

    Action* command = start({0, 10}, attack + down + "END|", true);
    step(command);
    BattleCommand* c = getBattleCommand(command);
    EXPECT_EQ(c->parseCursor, fields.endCursor);
    EXPECT_EQ(std::string(movieText + c->parseCursor, 4), "END|");
    const BattleUnit* u = getBattleUnit(getActiveUnit(10));
    ASSERT_GE(u->actWrite, 0);
    EXPECT_EQ(u->actQueue[u->actWrite], 219);
    const RideRecord* r = getRideRecord(actionFromHandle(u->ridePair));
    ASSERT_NE(r, nullptr);
    Action* first = actionFromHandle(r->firstUnit);
    Action* second = actionFromHandle(r->secondUnit);
    EXPECT_EQ(script("A'", first), "A': 11 38 44\n");
    EXPECT_EQ(script("B'", second), "B': 7 11 10\n");
    EXPECT_EQ(first->speed, 4.0f);
    EXPECT_EQ(second->speed, 5.0f);
    EXPECT_STREQ(first->names, "Rider");
    EXPECT_NE(first->flags & ACT_FLAG_HIDDEN, 0);
    EXPECT_EQ(first->callback, nullptr);
    EXPECT_EQ(getActiveUnit(15), nullptr) << "the prepared units stand in no table entry";
    // The rider on the pair's unit takes A''s name and values.
    EXPECT_STREQ(actionFromHandle(u->rider)->names, "Rider");
    EXPECT_EQ(actionFromHandle(u->rider)->maxLp, 0x28);
    // Played out: the struck unit's fall and return are the dismount's,
    // which leaves A' at 10 (down) and B' at 15.
    ASSERT_TRUE(playOut(command));
    EXPECT_EQ(table(), "0: 10:Rider 15:Mount");
    EXPECT_NE(getBattleUnit(getActiveUnit(10))->statusFlags & STATUS_DOWN, 0);

    command = start({0, 10}, attack + standing + "END|", true);
    step(command);
    c = getBattleCommand(command);
    EXPECT_EQ(std::string(movieText + c->parseCursor, 4), "RID|");
    EXPECT_EQ(c->parseCursor, fields.endCursor) << "the grammar leaves it out as well";
    u = getBattleUnit(getActiveUnit(10));
    EXPECT_NE(u->actQueue[u->actWrite], 219);
    EXPECT_EQ(getRideRecord(actionFromHandle(u->ridePair)), nullptr);
}

// The ride check reads from the command's own end by the grammar when its
// handler stopped early, stops at a rider without a unit and at the end of
// the text.
TEST_F(TagsRide, TheRideCheckStartsAtTheGrammarsEndAndStopsSafely)
{
    const std::string down = "RID|" + hexFields({0, 0xA, 0xF, 0}) + riderRecord("Rider", 2) + mountRecord("Mount", 0);
    const std::string noRider = "RID|" + hexFields({0, 0xB, 0x10, 0}) + riderRecord("Nobody", 2) + mountRecord("M", 0);
    // The handler stopped at the SKL's value: the check finds the ride behind the fields.
    Action* command = start({0, 10}, "M|SKL|" + hexFields({0, 0, 0, 0, 0xA, 1, 0x14, 0xFF}) + down);
    readCommandNumber(command);
    applyFollowingRides(command);
    const BattleUnit* u = getBattleUnit(getActiveUnit(10));
    EXPECT_EQ(u->actWrite, 0);
    EXPECT_EQ(u->actQueue[0], 219);
    EXPECT_EQ(getBattleCommand(command)->parseCursor, fields.endCursor);

    // No unit at 11: that record and the one after it stay unplayed.
    command = start({0, 10}, "M|SKL|" + hexFields({0, 0, 0, 0, 0xA, 1, 0x14, 0xFF}) + noRider + down);
    readCommandNumber(command);
    applyFollowingRides(command);
    EXPECT_EQ(getBattleUnit(getActiveUnit(10))->actWrite, -1);

    // A ride cut inside its rider record: nothing is read past the text.
    std::string cut = "M|SKL|" + hexFields({0, 0, 0, 0, 0xA, 1, 0x14, 0xFF}) + down;
    cut.resize(cut.size() - 20);
    command = start({0, 10}, cut);
    step(command);
    EXPECT_LE(getBattleCommand(command)->parseCursor, (int)cut.size());
}

// GMN kind 0 without a unit at P: the side the entry faded out fades back
// in (shown, full alpha) and the command ends.
TEST_F(TagsRide, ALeaveWithoutTheExtraUnitFadesItsSideBackIn)
{
    Action* command = start({10, 11}, "M|GMN|" + hexFields({0x33, 0}));
    for (int p : {10, 11}) {
        Action* x = getActiveUnit(p);
        x->colourOverride[3] = 0;
        x->colourMask = 8;
        x->flags |= ACT_FLAG_HIDDEN;
    }
    step(command);
    ASSERT_TRUE(playOut(command));
    for (int p : {10, 11}) {
        SCOPED_TRACE(p);
        const Action* x = getActiveUnit(p);
        EXPECT_EQ(x->colourOverride[3], 255);
        EXPECT_EQ(x->colourMask, 0);
        EXPECT_EQ(x->flags & ACT_FLAG_HIDDEN, 0);
    }
}

} // namespace
