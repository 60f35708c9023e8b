/*
 * Builds the texts of a battle as strings: the status text, the turn values, the commanded mask
 * and the movie. Numbers are written as upper-case hex and fields are parted by '|'. The movie is
 * made in two stages: each command function returns a tag with a list of raw fields, and
 * buildMovieText later turns a list of such commands into one text. Names are therefore escaped
 * only when the final text is written. A few helpers then cut, pad or alter a finished text to
 * make damaged input.
 */
#include "battle_text_builder.h"

#include "net/payload_fields.h"

#include <cctype>
#include <cstdio>
#include <vector>

// Only 20 and 21 have codes of their own; any other position passes unchanged, and a negative one
// wraps to a large unsigned number.
uint32_t positionCode(int position)
{
    if (position == 20)
        return BATTLE_CODE_20;
    if (position == 21)
        return BATTLE_CODE_21;
    return (uint32_t)position;
}

std::string hexField(uint32_t value)
{
    // A 32-bit value needs at most eight digits and the terminator.
    char buf[16];
    snprintf(buf, sizeof buf, "%X", value);
    return buf;
}

// Each number is followed by a bar, the last one too: {1, 26} gives "1|1A|", and an empty list an
// empty string.
std::string hexFields(std::initializer_list<unsigned> numbers)
{
    std::string out;
    for (unsigned n : numbers)
        out += hexField(n) + "|";
    return out;
}

std::string escapedField(const std::string& text)
{
    // Each byte may grow to two; the terminator besides.
    std::vector<char> out(text.size() * 2 + 2);
    escapeFieldText(text.c_str(), out.data(), (int)out.size());
    // Read back as a C string, so the unused zero bytes at the end of the buffer don't get into
    // the field.
    return out.data();
}

// The battle flags come first, then eleven fields a record, each ended by a bar. Fields are told
// apart by their order alone, so the order of the number list must stay. Without records the text
// is just the head, such as "C|0|".
std::string buildStatusText(uint32_t battleFlags, const std::vector<BattleStatusRecord>& records)
{
    std::string t = "C|" + hexField(battleFlags) + "|";
    for (const BattleStatusRecord& r : records) {
        // The position is written as it is, not through positionCode: 20 becomes "14".
        t += hexField((uint32_t)r.position) + "|" + escapedField(r.name) + "|";
        for (uint32_t v : {r.graphic, r.level, r.lp, r.maxLp, r.fp, r.maxFp, r.flags, r.mount, r.extra})
            t += hexField(v) + "|";
    }
    return t;
}

// Unlike the status text, the last field has no bar after it. Both int arguments are cast, so a
// controlledPet of -1 is written as FFFFFFFF.
std::string buildTurnValues(int ownPosition, uint32_t turnFlags, uint32_t skills, uint32_t petTechniques,
                           uint32_t fifth, int controlledPet)
{
    return "P|" + hexField((uint32_t)ownPosition) + "|" + hexField(turnFlags) + "|" + hexField(skills) + "|" +
           hexField(petTechniques) + "|" + hexField(fifth) + "|" + hexField((uint32_t)controlledPet);
}

// Mask 0x3FF on turn 12 gives "A|3FF|C", again without a closing bar.
std::string buildCommandedText(uint32_t mask, int turn)
{
    return "A|" + hexField(mask) + "|" + hexField((uint32_t)turn);
}

// Text fields are escaped here, so commands must carry plain text; escaping it earlier would do it
// twice. A command without fields still gets its bar, as in "END|".
std::string buildMovieText(const std::vector<MovieCommand>& commands)
{
    std::string t = "M|";
    for (const MovieCommand& c : commands) {
        t += c.tag + "|";
        for (const MovieField& f : c.fields)
            t += (f.isText ? escapedField(f.text) : hexField(f.number)) + "|";
    }
    return t;
}

// Counts bytes, not fields, so the cut may fall inside a number or a name. A keepBytes beyond the
// end returns the whole text.
std::string cutMidRecord(const std::string& text, size_t keepBytes)
{
    return text.substr(0, keepBytes);
}

// The zeros lengthen the last field if it has no closing bar, or else start a new one. A text
// already long enough is returned uncut.
std::string overLong(const std::string& text, size_t totalBytes)
{
    std::string t = text;
    while (t.size() < totalBytes)
        t += "0";
    return t;
}

// Works on bytes without regard to fields, so the letters A to F in names and movie tags change
// too: "END" becomes "eNd".
std::string lowerCaseHex(const std::string& text)
{
    std::string t = text;
    // Past the letter and its separator: only the fields change.
    for (size_t i = 2; i < t.size(); ++i)
        if (t[i] >= 'A' && t[i] <= 'F')
            t[i] = (char)tolower((unsigned char)t[i]);
    return t;
}

std::string withJunk(const std::string& text, size_t at, const std::string& junk)
{
    std::string t = text;
    // A position past the end appends the junk, since insert would throw there.
    t.insert(at < t.size() ? at : t.size(), junk);
    return t;
}

// One hit in the shape of skillAttackRecords, with FP cost and third field 0. No optional field is
// added, whatever flags holds.
MovieCommand skillAttack(int attacker, int target, uint32_t flags, uint32_t value, uint32_t techniqueValue)
{
    return {"SKL", {techniqueValue, 0, 0, positionCode(attacker), positionCode(target), flags, value,
                    (uint32_t)BATTLE_CODE_END}};
}

MovieCommand chatCommand(int position, const std::string& line, uint32_t colour, uint32_t kind, uint32_t frames)
{
    return {"CHT", {positionCode(position), colour, kind, frames, line}};
}

MovieCommand penaltyCommand(int position, uint32_t seconds)
{
    return {"BST", {positionCode(position), seconds}};
}

MovieCommand endCommand()
{
    return {"END", {}};
}

namespace {

// Writes three graphics or none, so the number of fields depends on the flag alone. Missing
// entries become 0 and those after the third are dropped: {5} gives 5, 0, 0.
void appendGraphics(std::vector<MovieField>& f, uint32_t flags, const std::vector<uint32_t>& graphics)
{
    if (!(flags & 0x800000))
        return;
    for (size_t i = 0; i < 3; ++i)
        f.push_back(i < graphics.size() ? graphics[i] : 0u);
}

} // namespace

// Each record names its own attacker, followed by optional fields that depend on its flags and on
// the technique class. Their order is fixed: extra, graphics, protector, auxValue, second target.
MovieCommand skillAttackRecords(uint32_t techniqueValue, uint32_t fpCost, const std::vector<AttackRecord>& records)
{
    // The class is the value without its last two digits: 26003 gives 260.
    const uint32_t techniqueClass = techniqueValue / 100;
    MovieCommand c{"SKL", {techniqueValue, fpCost, 0u}};
    std::vector<MovieField>& f = c.fields;
    bool first = true;
    for (const AttackRecord& r : records) {
        f.push_back(positionCode(r.attacker));
        f.push_back(positionCode(r.target));
        f.push_back(r.flags);
        f.push_back(r.value);
        // This extra field, like those of classes 94 and 260 below, goes with the first record
        // only.
        if (first && techniqueClass == 81)
            f.push_back(r.extra);
        appendGraphics(f, r.flags, r.graphics);
        if (r.flags & 0x200)
            f.push_back(positionCode(r.protector));
        if (first && techniqueClass == 94)
            f.push_back(r.auxValue);
        if (first && techniqueClass == 260 && (r.flags & 0x80000)) {
            const AttackSecondTarget& s = r.second;
            // A negative position means no second target. The end code then fills its place, and
            // further records may still follow; the list itself is closed after the loop.
            if (s.position < 0) {
                f.push_back((uint32_t)BATTLE_CODE_END);
            } else {
                f.push_back(positionCode(s.position));
                f.push_back(s.flags);
                f.push_back(s.value);
                appendGraphics(f, s.flags, s.graphics);
                if (s.flags & 0x200)
                    f.push_back(positionCode(s.protector));
            }
        }
        first = false;
    }
    f.push_back((uint32_t)BATTLE_CODE_END);
    return c;
}

// The actor is written once ahead of the list, so the attacker, protector and other extras in the
// records are ignored.
MovieCommand skillAttackList(uint32_t techniqueValue, uint32_t fpCost, uint32_t kind, int actor,
                             const std::vector<AttackRecord>& records)
{
    MovieCommand c{"SKL", {techniqueValue, fpCost, kind, positionCode(actor)}};
    for (const AttackRecord& r : records) {
        c.fields.push_back(positionCode(r.target));
        c.fields.push_back(r.flags);
        c.fields.push_back(r.value);
        appendGraphics(c.fields, r.flags, r.graphics);
    }
    c.fields.push_back((uint32_t)BATTLE_CODE_END);
    return c;
}

// The layout sets how much follows each position: nothing for TECHNIQUE_PLACES, the flags for
// TECHNIQUE_STATUS, flags and value otherwise. The lead values go between FP cost and actor, as
// many as the caller gives.
MovieCommand skillTechnique(uint32_t techniqueValue, uint32_t fpCost, const std::vector<uint32_t>& lead, int actor,
                            TechniqueList layout, const std::vector<TechniqueTarget>& targets)
{
    MovieCommand c{"SKL", {techniqueValue, fpCost}};
    for (uint32_t v : lead)
        c.fields.push_back(v);
    c.fields.push_back(positionCode(actor));
    for (const TechniqueTarget& t : targets) {
        c.fields.push_back(positionCode(t.position));
        if (layout == TECHNIQUE_PLACES)
            continue;
        c.fields.push_back(t.flags);
        if (layout == TECHNIQUE_STATUS)
            continue;
        c.fields.push_back(t.value);
        // Only TECHNIQUE_HITS can carry graphics; in other layouts the bit adds no fields.
        if (layout == TECHNIQUE_HITS && (t.flags & 0x800000))
            for (size_t i = 0; i < 3; ++i)
                c.fields.push_back(i < t.graphics.size() ? t.graphics[i] : 0u);
    }
    c.fields.push_back((uint32_t)BATTLE_CODE_END);
    return c;
}

// Here positions do go through positionCode, unlike in buildStatusText, and mount and extra are
// left out of each record.
MovieCommand skillNewUnits(uint32_t techniqueValue, uint32_t fpCost, int actor,
                           const std::vector<BattleStatusRecord>& units)
{
    MovieCommand c{"SKL", {techniqueValue, fpCost, 0u, positionCode(actor)}};
    for (const BattleStatusRecord& r : units) {
        c.fields.push_back(positionCode(r.position));
        c.fields.push_back(r.name);
        for (uint32_t v : {r.graphic, r.level, r.lp, r.maxLp, r.fp, r.maxFp, r.flags})
            c.fields.push_back(v);
    }
    c.fields.push_back((uint32_t)BATTLE_CODE_END);
    return c;
}

// The first field is fixed at 0 and both records always follow. The rider's has its mount graphic
// right after its own graphic; the mount's has no such field. The length is fixed, so no end code
// is written.
MovieCommand rideCommand(int first, int second, uint32_t value, const BattleStatusRecord& rider,
                         const BattleStatusRecord& mount)
{
    MovieCommand c{"RID", {0u, positionCode(first), positionCode(second), value}};
    c.fields.push_back(rider.name);
    for (uint32_t v : {rider.graphic, rider.mount, rider.level, rider.lp, rider.maxLp, rider.fp, rider.maxFp, rider.flags})
        c.fields.push_back(v);
    c.fields.push_back(mount.name);
    for (uint32_t v : {mount.graphic, mount.level, mount.lp, mount.maxLp, mount.fp, mount.maxFp, mount.flags})
        c.fields.push_back(v);
    return c;
}

// ------------------------------------------------------------ the other tags

namespace {

// A name and seven numbers; the position, where needed, is written by the caller, and mount and
// extra are left out.
void appendRecord(std::vector<MovieField>& f, const BattleStatusRecord& r)
{
    f.push_back(r.name);
    for (uint32_t v : {r.graphic, r.level, r.lp, r.maxLp, r.fp, r.maxFp, r.flags})
        f.push_back(v);
}

} // namespace

MovieCommand unitCommand(const std::string& tag, int position)
{
    return {tag, {positionCode(position)}};
}

MovieCommand escapeCommand(int position, uint32_t flags)
{
    return {"ESC", {positionCode(position), flags}};
}

// An empty list still yields the end code.
MovieCommand positionListCommand(const std::string& tag, const std::vector<int>& positions)
{
    MovieCommand c{tag, {}};
    for (int p : positions)
        c.fields.push_back(positionCode(p));
    c.fields.push_back((uint32_t)BATTLE_CODE_END);
    return c;
}

MovieCommand swapCommand(int position)
{
    return unitCommand("POS", position);
}

// With flags 0 the command stops after three fields and partner is ignored; otherwise eight more
// follow.
MovieCommand partnerCommand(int position, uint32_t flags, uint32_t value, const BattleStatusRecord& partner)
{
    MovieCommand c{"MON", {positionCode(position), flags, value}};
    if (flags != 0)
        appendRecord(c.fields, partner);
    return c;
}

MovieCommand equipCommand(int position, uint32_t graphic1, uint32_t graphic2)
{
    return {"EQU", {positionCode(position), graphic1, graphic2}};
}

// The first field of ITM tells the shapes apart: kind 0 here takes a list of position and value
// pairs closed by the end code, while itemTargetCommand writes kind 6 with a single target and no
// end code.
MovieCommand itemListCommand(int user, uint32_t skipped, const std::vector<ItemTarget>& targets)
{
    MovieCommand c{"ITM", {0u, positionCode(user), skipped}};
    for (const ItemTarget& t : targets) {
        c.fields.push_back(positionCode(t.position));
        c.fields.push_back(t.value);
    }
    c.fields.push_back((uint32_t)BATTLE_CODE_END);
    return c;
}

MovieCommand itemTargetCommand(int user, int target, uint32_t value)
{
    return {"ITM", {6u, positionCode(user), positionCode(target), value}};
}

// Only kind 7 names the user; for other kinds the argument is ignored.
MovieCommand itemUserCommand(uint32_t kind, int user)
{
    if (kind != 7)
        return {"ITM", {kind}};
    return {"ITM", {kind, positionCode(user)}};
}

// The common target comes first, then each attacker with flags, value and, if its flags ask for
// them, three graphics.
MovieCommand comboCommand(int target, const std::vector<ComboAttacker>& attackers)
{
    MovieCommand c{"CMB", {positionCode(target)}};
    for (const ComboAttacker& a : attackers) {
        c.fields.push_back(positionCode(a.position));
        c.fields.push_back(a.flags);
        c.fields.push_back(a.value);
        appendGraphics(c.fields, a.flags, a.graphics);
    }
    c.fields.push_back((uint32_t)BATTLE_CODE_END);
    return c;
}

MovieCommand valueCommand(uint32_t kind, uint32_t level, int position, uint32_t flags, uint32_t value)
{
    return {"PSN", {kind, level, positionCode(position), flags, value}};
}

MovieCommand fpCommand(int position, uint32_t value)
{
    return {"CFP", {positionCode(position), value}};
}

// Name, level and flags of the record are not sent.
MovieCommand lookCommand(int position, const BattleStatusRecord& look)
{
    return {"CBC", {positionCode(position), look.graphic, look.lp, look.maxLp, look.fp, look.maxFp, look.mount,
                    look.extra}};
}

// The target is written only with bit 0x80000, and as given: a caller passing position 20 or 21
// has to apply positionCode first.
MovieCommand reboundCommand(int position, uint32_t flags, uint32_t graphic, uint32_t target)
{
    MovieCommand c{"REB", {positionCode(position), flags, graphic}};
    if (flags & 0x80000)
        c.fields.push_back(target);
    return c;
}

// The 0 stands where extraEnterCommand puts its kind, and no record follows it.
MovieCommand extraLeaveCommand(int position)
{
    return {"GMN", {positionCode(position), 0u}};
}

MovieCommand extraEnterCommand(int position, uint32_t kind, int actor, uint32_t sound, uint32_t graphic2,
                               const BattleStatusRecord& unit)
{
    MovieCommand c{"GMN", {positionCode(position), kind, positionCode(actor), sound, graphic2}};
    appendRecord(c.fields, unit);
    return c;
}

// Takes the kind from the caller, unlike rideCommand, and adds a record only with bit 0x80000. The
// overlay argument takes the place after the graphic; record.mount is not used.
MovieCommand mountCommand(uint32_t kind, int rider, int mount, uint32_t flags, const BattleStatusRecord& record,
                          uint32_t overlay)
{
    MovieCommand c{"RID", {kind, positionCode(rider), positionCode(mount), flags}};
    if (flags & 0x80000) {
        c.fields.push_back(record.name);
        for (uint32_t v : {record.graphic, overlay, record.level, record.lp, record.maxLp, record.fp, record.maxFp,
                           record.flags})
            c.fields.push_back(v);
    }
    return c;
}
