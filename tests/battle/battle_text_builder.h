// Battle texts for tests, built from structured values: status texts
// ("C"), turn values ("P", "A"), movie texts ("M") of tagged commands, and
// their damaged forms. Numbers are written in upper-case hexadecimal, texts
// escaped as the server escapes a payload field.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// One combatant record of a status text.
struct BattleStatusRecord {
    int position = 0;        // 0-21
    std::string name;        // bytes in the client's code page
    uint32_t graphic = 100500;
    uint32_t level = 1;
    uint32_t lp = 100, maxLp = 100, fp = 50, maxFp = 50;
    uint32_t flags = 0;      // status flags (0x01 walks in, 0x02 down, ...)
    uint32_t mount = 0;
    uint32_t extra = 0;
};

// Position codes of the movie text: 50 and 51 for positions 20 and 21,
// 255 ends a list.
enum { BATTLE_CODE_20 = 0x32, BATTLE_CODE_21 = 0x33, BATTLE_CODE_END = 0xFF };
uint32_t positionCode(int position);

// A field of a movie command: a number (hex) or a text (escaped).
struct MovieField {
    bool isText = false;
    uint32_t number = 0;
    std::string text;
    MovieField(uint32_t n) : number(n) {}
    MovieField(int n) : number((uint32_t)n) {}
    MovieField(const char* t) : isText(true), text(t) {}
    MovieField(const std::string& t) : isText(true), text(t) {}
};
struct MovieCommand {
    std::string tag;   // three letters ("SKL", "CHT", "END", ...)
    std::vector<MovieField> fields;
};

// "C|flags|" and each record's eleven fields.
std::string buildStatusText(uint32_t battleFlags, const std::vector<BattleStatusRecord>& records);
// "P|own|turn flags|skills|pet techniques|fifth|controlled pet".
std::string buildTurnValues(int ownPosition, uint32_t turnFlags, uint32_t skills = 0xFFFFFFFF,
                           uint32_t petTechniques = 0xFFFFFFFF, uint32_t fifth = 0, int controlledPet = -1);
// "A|commanded mask|turn".
std::string buildCommandedText(uint32_t mask, int turn);
// "M|" and the commands, each "TAG|field|...|".
std::string buildMovieText(const std::vector<MovieCommand>& commands);
// One number field in hex as the texts carry it.
std::string hexField(uint32_t value);
// "n|n|...|": every number a field in hex (a command's fragment).
std::string hexFields(std::initializer_list<unsigned> numbers);
// A text field escaped as in a payload.
std::string escapedField(const std::string& text);

// Damaged forms of a text.
std::string cutMidRecord(const std::string& text, size_t keepBytes);   // cut after keepBytes
std::string overLong(const std::string& text, size_t totalBytes);      // padded with '0' digits past 4095
std::string lowerCaseHex(const std::string& text);                     // 'A'-'F' made lower case
std::string withJunk(const std::string& text, size_t at, const std::string& junk);

// Movie commands of the commonest layouts.
// SKL of technique value (class x 100 + level) with one attack record of
// attack kind 0: attacker, target, flags, value, then the list's end.
MovieCommand skillAttack(int attacker, int target, uint32_t flags = 1, uint32_t value = 0x14,
                         uint32_t techniqueValue = 0);
// CHT: speaker, colour, kind, display frames, the line.
MovieCommand chatCommand(int position, const std::string& line, uint32_t colour = 4, uint32_t kind = 0,
                         uint32_t frames = 60);
// BST: the unit and the seconds taken from the time limit.
MovieCommand penaltyCommand(int position, uint32_t seconds);
MovieCommand endCommand();

// SKL attack texts. One attack record; the parts marked "first record" are
// written only in the command's first record.
struct AttackSecondTarget {
    int position = -1;                  // -1 writes code 255 (no second target)
    uint32_t flags = 1, value = 0x14;
    std::vector<uint32_t> graphics;     // written when flags have 0x800000
    int protector = -1;                 // written when flags have 0x200
};
struct AttackRecord {
    int attacker = 0, target = 10;
    uint32_t flags = 1, value = 0x14;
    uint32_t extra = 0;                 // class 81, first record
    std::vector<uint32_t> graphics;     // written when flags have 0x800000
    int protector = -1;                 // written when flags have 0x200
    uint32_t auxValue = 0;              // class 94, first record
    AttackSecondTarget second;          // class 260 with 0x80000, first record
};
// SKL of attack kind 0 (the attack records, then code 255) for technique
// value (class x 100 + level).
MovieCommand skillAttackRecords(uint32_t techniqueValue, uint32_t fpCost, const std::vector<AttackRecord>& records);
// SKL of attack kind 1-3: the actor, then the full list of targets (each
// record's attacker is not written), then code 255.
MovieCommand skillAttackList(uint32_t techniqueValue, uint32_t fpCost, uint32_t kind, int actor,
                             const std::vector<AttackRecord>& records);

// SKL technique texts. One record of a technique's target list: the
// position, then the flags and the value as the list's kind has them, and
// the three graphics when a list with graphics has flags 0x800000.
struct TechniqueTarget {
    int position = 10;
    uint32_t flags = 0;
    uint32_t value = 0;
    std::vector<uint32_t> graphics;
};
// The layouts of the technique lists.
enum TechniqueList {
    TECHNIQUE_HITS,     // position, flags, value, graphics (19-31, 82, 97, kinds of 4, 106, 111, 116)
    TECHNIQUE_VALUES,   // position, flags, value (61-63, 83, 68)
    TECHNIQUE_STATUS,   // position, flags (32-67, 86, 99-104, 107, 109, 112, 114, 117, 400, 401)
    TECHNIQUE_PLACES,   // position only (98 sub-kinds 6-8)
};
// SKL of technique value (class x 100 + level): the FP cost, the fields
// before the actor (a skipped field, a kind or a sub-kind), the actor, then
// the list of the given layout ended by code 255.
MovieCommand skillTechnique(uint32_t techniqueValue, uint32_t fpCost, const std::vector<uint32_t>& lead, int actor,
                            TechniqueList layout, const std::vector<TechniqueTarget>& targets);
// SKL of class 93: new units at the records' positions (name, graphic,
// level, LP, max LP, FP, max FP, status flags of each record).
MovieCommand skillNewUnits(uint32_t techniqueValue, uint32_t fpCost, int actor,
                           const std::vector<BattleStatusRecord>& units);
// RID of kind 0 (a rider and its mount as a pair): the two positions, a
// value, then the first unit (name, graphic, its overlay graphic in `mount`,
// level, LP, max LP, FP, max FP, status flags) and the second (the same
// without the overlay).
MovieCommand rideCommand(int first, int second, uint32_t value, const BattleStatusRecord& rider,
                         const BattleStatusRecord& mount);

// Movie commands of the other tags, one function a layout; positions are
// written as position codes.
// A command whose only field is a position: ANR, PUE, ACT, PNO, PLV, PDN.
MovieCommand unitCommand(const std::string& tag, int position);
// ESC: the unit and its flags (1: it leaves the field).
MovieCommand escapeCommand(int position, uint32_t flags);
// CLR or SUP: the positions, then code 255.
MovieCommand positionListCommand(const std::string& tag, const std::vector<int>& positions);
// POS: the unit that swaps places with its partner.
MovieCommand swapCommand(int position);
// MON: the unit, the flags and the value; with non-zero flags (sending the
// partner out) the partner's record follows (name, graphic, level, LP, max
// LP, FP, max FP, status flags).
MovieCommand partnerCommand(int position, uint32_t flags, uint32_t value, const BattleStatusRecord& partner = {});
// EQU: the unit and its two equipment graphics.
MovieCommand equipCommand(int position, uint32_t graphic1, uint32_t graphic2);
// ITM of kind 0: the user, a skipped field, then (target, value) records
// and code 255.
struct ItemTarget {
    int position = 0;
    uint32_t value = 0;
};
MovieCommand itemListCommand(int user, uint32_t skipped, const std::vector<ItemTarget>& targets);
// ITM of kind 6: the user, the target and a value (1: the target leaves).
MovieCommand itemTargetCommand(int user, int target, uint32_t value);
// ITM of kind 7: the user; any other kind but 0 and 6 has no field past it.
MovieCommand itemUserCommand(uint32_t kind, int user);
// CMB: the target, then the attacker records (position, flags, value and
// three graphics when the flags have 0x800000) and code 255.
struct ComboAttacker {
    int position = 0;
    uint32_t flags = 1, value = 0x14;
    std::vector<uint32_t> graphics;
};
MovieCommand comboCommand(int target, const std::vector<ComboAttacker>& attackers);
// PSN: kind, level digit, the unit, flags and the value shown.
MovieCommand valueCommand(uint32_t kind, uint32_t level, int position, uint32_t flags, uint32_t value);
// CFP: the unit and the FP it loses.
MovieCommand fpCommand(int position, uint32_t value);
// CBC: the unit's new graphic, LP, max LP, FP, max FP, mount and overlay graphics.
MovieCommand lookCommand(int position, const BattleStatusRecord& look);
// REB: the unit, flags, a graphic, and the target position when the flags
// have 0x80000 (written as given).
MovieCommand reboundCommand(int position, uint32_t flags, uint32_t graphic, uint32_t target = 0);
// GMN of kind 0: the extra unit at position (20 or 21) leaves.
MovieCommand extraLeaveCommand(int position);
// GMN of kind 1, 2 or more: the extra unit enters at position, focused on
// actor, with a sound, a second graphic and its record.
MovieCommand extraEnterCommand(int position, uint32_t kind, int actor, uint32_t sound, uint32_t graphic2,
                               const BattleStatusRecord& unit);
// RID of a non-zero kind: rider and mount positions and the flags; with
// 0x80000 (mounting) the rider's record follows (name, graphic, overlay
// graphic, level, LP, max LP, FP, max FP, status flags).
MovieCommand mountCommand(uint32_t kind, int rider, int mount, uint32_t flags, const BattleStatusRecord& record = {},
                          uint32_t overlay = 0);
