/*
 * Walks the fields of a battle command's text to learn which positions it touches, without playing
 * it. findBattleTag turns three letters into a tag number, and collectCommandPositions follows the
 * layout for that tag; each read must end where the next field begins, or everything after it is
 * misread. SKL branches further by technique class, while attack records and following RID
 * commands have walkers of their own. They share a moving cursor and an array of counts per
 * position, and the result is gathered in CommandFields.
 */
#include "battle/command_grammar.h"

#include "battle/battle_reader.h"
#include "battle/battle_units.h"

#include <cstring>

// An entry's index is its tag number, so the order has to match the BATTLE_TAG constants; END
// stands at 23.
const char BattleTagNames[BATTLE_TAG_COUNT][4] = {
    "SKL", "ESC", "CLR", "SUP", "POS", "MON", "EQU", "ITM", "CMB", "PSN", "ANR", "PUE",
    "ACT", "CFP", "CHT", "PNO", "PLV", "CBC", "PDN", "REB", "BST", "GMN", "RID", "END",
};

int findBattleTag(const char* tag)
{
    if (tag == nullptr)
        return -1;
    // Three bytes are compared, with case, so tag needs three readable bytes but no terminator.
    for (int i = 0; i < BATTLE_TAG_COUNT; ++i)
        if (memcmp(tag, BattleTagNames[i], 3) == 0)
            return i;
    return -1;
}

namespace {

// A walk over one command's fields.
struct Walk {
    const char* text;
    int size;
    int cursor;
    uint8_t* counts;
    int ownEnd;         // -1, or behind the command's own fields, before the rides

    bool ended() const { return battleTextEnded(text, size, cursor) != 0; }
    int number() { return readBattleNumber(text, size, &cursor); }
    void numbers(int n)
    {
        for (int i = 0; i < n; ++i)
            number();
    }
    void textField()
    {
        char scratch[2];
        readBattleText(text, size, &cursor, scratch, sizeof scratch);
    }
    void count(int position)
    {
        // Positions outside the array are ignored, so callers can pass on whatever mapPositionCode
        // returns. A count stops at 255, where one more would wrap to 0.
        if (position >= 0 && position < BATTLE_GRAMMAR_POSITIONS && counts[position] < 255)
            counts[position]++;
    }
    // A position field, counted; returns the mapped position.
    int position()
    {
        int p = mapPositionCode(number());
        count(p);
        return p;
    }
    // A position counted with its partner.
    int positionWithPartner()
    {
        int p = position();
        if (p >= 0 && p < BATTLE_GRAMMAR_POSITIONS)
            count(getPartnerPosition(p));
        return p;
    }
    void everyPosition()
    {
        for (int p = 0; p < BATTLE_GRAMMAR_POSITIONS; ++p)
            count(p);
    }
    // Three graphics follow a record whose flags have 0x800000.
    void graphicsIf(int flags)
    {
        if (flags & 0x800000)
            numbers(3);
    }
    // A list of records, each a position and `after` more number fields,
    // ending at code 255 (or the text's end).
    void list(int after, bool partners = false)
    {
        while (!ended()) {
            // The end code is compared before mapping, because it is no position. With after at 2,
            // each record is a code and two numbers, and the end code has no numbers behind it.
            int code = number();
            if (code == POSITION_CODE_LIST_END)
                break;
            int p = mapPositionCode(code);
            count(p);
            if (partners && p >= 0 && p < BATTLE_GRAMMAR_POSITIONS)
                count(getPartnerPosition(p));
            numbers(after);
        }
    }
    // Records of position, flags, value and three graphics with 0x800000.
    void flaggedList()
    {
        while (!ended()) {
            int code = number();
            if (code == POSITION_CODE_LIST_END)
                break;
            count(mapPositionCode(code));
            int flags = number();
            number();
            graphicsIf(flags);
        }
    }
    // The attack list of attack kinds 1-3: the attacker, then the targets.
    int attackList()
    {
        int first = position();
        flaggedList();
        return first;
    }
};

bool inRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// SKL classes whose attack-kind field chooses between the attack list, the
// attack records and nothing more.
bool isAttackKindClass(int c)
{
    switch (c) {
    case 0: case 1: case 3: case 5: case 6: case 84: case 85: case 87: case 105: case 110:
    case 73: case 262: case 266:
        return true;
    default:
        return inRange(c, 75, 81) || inRange(c, 94, 96) || inRange(c, 257, 260);
    }
}

int attackRecords(Walk& w, int techniqueClass)
{
    return collectAttackPositions(w.text, w.size, techniqueClass, &w.cursor, w.counts);
}

void rides(Walk& w)
{
    // Marks the end of the command's own fields before the cursor runs on over the rides;
    // collectCommandPositions reports both places.
    w.ownEnd = w.cursor;
    collectFollowingRides(w.text, w.size, &w.cursor, w.counts);
}

// The SKL fields after the technique value and the second number.
void walkSkill(Walk& w, int c, CommandFields* out)
{
    int main = COMMAND_MAIN_NONE;
    if (isAttackKindClass(c)) {
        // Kinds 1-3 read one attacker and a list of targets, while kind 0 reads an attacker and a
        // target in each record. Another kind reads no more fields and leaves the main position at
        // none, though rides are still looked for.
        int kind = w.number();
        if (kind >= 1 && kind <= 3)
            main = w.attackList();
        else if (kind == 0)
            main = attackRecords(w, c);
        rides(w);
    } else if (c == 72 || c == 113) {
        w.number();
        main = attackRecords(w, c);
        rides(w);
    } else if (c == 4 || inRange(c, 19, 31) || c == 82 || c == 97 || c == 106 || c == 111 || c == 116) {
        w.number();
        main = w.attackList();
        rides(w);
    } else if (c == 12 || inRange(c, 50, 53) || c == 88) {
        w.number();
        main = w.position();
        w.number();
    } else if (inRange(c, 32, 49) || inRange(c, 54, 60) || inRange(c, 64, 67) || c == 86) {
        w.number();
        main = w.position();
        w.list(1);
        rides(w);
    } else if (c == 68) {
        w.number();
        main = w.position();
        w.list(2);
        rides(w);
    } else if (inRange(c, 61, 63) || c == 83 || c == 108) {
        w.number();
        main = w.position();
        w.list(2);
        if (c != 108)
            rides(w);
    } else if (c == 93) {
        w.number();
        main = w.position();
        while (!w.ended()) {
            int code = w.number();
            if (code == POSITION_CODE_LIST_END)
                break;
            w.count(mapPositionCode(code));
            w.textField();
            w.numbers(7);
        }
    } else if (c == 98) {
        w.number();
        int sub = w.number();
        main = w.position();
        bool withRides = true;
        if (inRange(sub, 0, 5) || sub == 9 || sub == 10 || sub == 14) {
            w.list(1);
        } else if (sub == 11) {
            w.list(2);
        } else if (sub == 6 || sub == 8) {
            w.list(0);
        } else if (sub == 7) {
            w.list(0, true);
        } else if (sub == 12 || sub == 13) {
            // These two sub-kinds name a second position, which replaces the one read above as the
            // main position. When the list-end code stands in its place, neither a list nor rides
            // are read.
            int code = w.number();
            main = mapPositionCode(code);
            if (code == POSITION_CODE_LIST_END) {
                withRides = false;
            } else {
                w.count(main);
                if (sub == 12)
                    w.flaggedList();
                else
                    w.list(2);
            }
        } else {
            // A sub-kind without fields the grammar knows.
            out->known = 0;
        }
        if (withRides)
            rides(w);
    } else if (inRange(c, 99, 104) || c == 107 || c == 109 || c == 112 || c == 114 || c == 117) {
        w.number();
        main = w.position();
        w.list(1);
    } else if (c == 400 || c == 401) {
        main = w.position();
        w.list(1);
    } else if (c == 402) {
        w.number();
        main = w.position();
        int otherSide = w.number();
        // Counts one whole side: 10-19 when the field is non-zero, otherwise 0-9.
        for (int p = otherSide ? 10 : 0; p < (otherSide ? 20 : 10); ++p)
            w.count(p);
    } else {
        out->known = 0;
    }
    out->mainPosition = main;
}

} // namespace

int collectAttackPositions(const char* text, int size, int techniqueClass, int* cursor,
                           uint8_t counts[BATTLE_GRAMMAR_POSITIONS])
{
    // Works on a copy of the cursor, written back at the end, but adds straight to the caller's
    // counts. The result is the first record's attacker, or -1 when the list is empty.
    Walk w{text, size, *cursor, counts, -1};
    int first = -1;
    bool firstRecord = true;
    while (!w.ended()) {
        int code = w.number();
        if (code == POSITION_CODE_LIST_END)
            break;
        int attacker = mapPositionCode(code);
        w.count(attacker);
        if (firstRecord)
            first = attacker;
        w.position();
        int flags = w.number();
        w.number();
        // Extra fields that depend on the class stand in the first record alone; reading one in a
        // later record would shift the fields after it.
        if (firstRecord && techniqueClass == 81)
            w.number();
        w.graphicsIf(flags);
        // One order for the first record of class 260 with both 0x200 and
        // 0x80000, the attack builder's: the protector, then the second
        // target block with its own protector.
        if (flags & 0x200)
            w.position();
        if (firstRecord && techniqueClass == 94)
            w.number();
        if (firstRecord && techniqueClass == 260 && (flags & 0x80000)) {
            // With flags 0x80200 the record reads attacker, target, flags, a number, the
            // protector, then a second target with flags, a number and whatever those flags add.
            // The list-end code here means just that there is no second target; the outer list
            // goes on.
            int second = w.number();
            if (second != POSITION_CODE_LIST_END) {
                w.count(mapPositionCode(second));
                int secondFlags = w.number();
                w.number();
                w.graphicsIf(secondFlags);
                if (secondFlags & 0x200)
                    w.position();
            }
        }
        firstRecord = false;
    }
    *cursor = w.cursor;
    return first;
}

void collectFollowingRides(const char* text, int size, int* cursor, uint8_t counts[BATTLE_GRAMMAR_POSITIONS])
{
    for (;;) {
        // Reads ahead on a copy. The caller's cursor moves once a ride is accepted, so on a return
        // before that it still stands in front of the tag.
        int at = *cursor;
        char tag[4];
        if (readBattleTag(text, size, &at, tag) != 0 || findBattleTag(tag) != BATTLE_TAG_RID)
            return;
        uint8_t local[BATTLE_GRAMMAR_POSITIONS] = {};
        Walk w{text, size, at, local, -1};
        if (w.number() != 0)
            return;
        int first = mapPositionCode(w.number());
        int second = mapPositionCode(w.number());
        w.number();
        w.textField();
        w.numbers(7);
        int firstFlags = w.number();
        w.textField();
        w.numbers(6);
        int secondFlags = w.number();
        // A ride is counted with the command before it when at least one of its two status fields
        // has the down bit; otherwise the walk stops in front of it.
        if (!((firstFlags | secondFlags) & STATUS_DOWN))
            return;
        w.count(first);
        w.count(second);
        // A sum past 255 is not stored, so the byte cannot wrap to a small count.
        for (int p = 0; p < BATTLE_GRAMMAR_POSITIONS; ++p)
            if (counts[p] + local[p] <= 255)
                counts[p] = (uint8_t)(counts[p] + local[p]);
        *cursor = w.cursor;
        if (w.ended())
            return;
    }
}

void collectCommandPositions(const char* text, int size, int tag, int cursor, CommandFields* out)
{
    // The walk adds to the counts in out directly, so they have to be zero before it starts.
    memset(out, 0, sizeof *out);
    out->mainPosition = COMMAND_MAIN_NONE;
    out->known = 1;
    Walk w{text, size, cursor, out->counts, -1};
    int main = COMMAND_MAIN_NONE;
    int stagger = 1;
    switch (tag) {
    case BATTLE_TAG_SKL: {
        // The class is the value without its last two digits: 26003 gives class 260.
        int value = w.number();
        w.number();
        walkSkill(w, value / 100, out);
        // walkSkill leaves its result in out, and the common assignment at the end would overwrite
        // it without this copy.
        main = out->mainPosition;
        break;
    }
    case BATTLE_TAG_ESC:
        main = w.position();
        w.number();
        break;
    case BATTLE_TAG_CLR:
    case BATTLE_TAG_SUP:
        w.list(0);
        main = COMMAND_MAIN_LIST;
        break;
    case BATTLE_TAG_POS:
        main = w.positionWithPartner();
        break;
    case BATTLE_TAG_MON:
        main = w.positionWithPartner();
        if (w.number() != 0) {
            w.number();
            w.textField();
            w.numbers(7);
        } else {
            w.number();
        }
        break;
    case BATTLE_TAG_EQU:
        main = w.position();
        w.numbers(2);
        break;
    case BATTLE_TAG_ITM: {
        int kind = w.number();
        if (kind == 0) {
            main = w.position();
            while (!w.ended()) {
                // The number stands before the code here, so one is read ahead of the end code
                // too, unlike in Walk's lists.
                w.number();
                int code = w.number();
                if (code == POSITION_CODE_LIST_END)
                    break;
                w.count(mapPositionCode(code));
            }
        } else if (kind == 6) {
            main = w.position();
            w.position();
            w.number();
        } else if (kind == 7) {
            main = w.position();
        } else {
            out->known = 0;
        }
        break;
    }
    case BATTLE_TAG_CMB:
        // The leading position is counted but not reported as the main one; the list marker takes
        // its place.
        w.position();
        w.flaggedList();
        rides(w);
        main = COMMAND_MAIN_LIST;
        break;
    case BATTLE_TAG_PSN:
        w.numbers(2);
        main = w.position();
        w.numbers(2);
        rides(w);
        break;
    case BATTLE_TAG_ANR:
    case BATTLE_TAG_PUE:
    case BATTLE_TAG_ACT:
        main = w.position();
        stagger = 0;
        break;
    case BATTLE_TAG_CFP:
        main = w.position();
        w.number();
        stagger = 0;
        break;
    case BATTLE_TAG_CHT:
        main = w.position();
        w.numbers(3);
        w.textField();
        stagger = 0;
        break;
    case BATTLE_TAG_PNO:
    case BATTLE_TAG_PLV:
    case BATTLE_TAG_PDN:
        main = w.position();
        break;
    case BATTLE_TAG_CBC:
        main = w.position();
        w.numbers(7);
        stagger = 0;
        break;
    case BATTLE_TAG_REB: {
        main = w.position();
        int flags = w.number();
        w.number();
        if (flags & 0x80000)
            w.number();
        break;
    }
    case BATTLE_TAG_BST:
        main = w.position();
        w.number();
        break;
    case BATTLE_TAG_GMN:
        w.position();
        if (w.number() != 0) {
            // Not counted here, since everyPosition below includes it. The main position stays at
            // none when the field above is 0.
            main = mapPositionCode(w.number());
            w.numbers(2);
            w.textField();
            w.numbers(7);
        }
        w.everyPosition();
        break;
    case BATTLE_TAG_RID: {
        int kind = w.number();
        main = w.position();
        w.position();
        int value = w.number();
        // Kind 0 carries two blocks of a text and numbers, the layout collectFollowingRides reads.
        // Another kind has one block, and that just with bit 0x80000 in the value.
        if (kind != 0) {
            if (value & 0x80000) {
                w.textField();
                w.numbers(8);
            }
        } else {
            w.textField();
            w.numbers(8);
            w.textField();
            w.numbers(7);
        }
        break;
    }
    case BATTLE_TAG_END:
        w.everyPosition();
        stagger = 0;
        break;
    default:
        out->known = 0;
        stagger = 0;
        break;
    }
    out->mainPosition = main;
    out->stagger = stagger;
    out->endCursor = w.cursor;
    // Differs from endCursor when the walk has taken in RID commands that follow this one.
    out->ownFieldsEnd = w.ownEnd >= 0 ? w.ownEnd : w.cursor;
    out->textEnded = w.ended() ? 1 : 0;
}
