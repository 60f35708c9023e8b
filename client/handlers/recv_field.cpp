// Receive handlers of the things in view: characters, items and money (C),
// their actions (CA), their removal (CD) and a pet-mail arrival (PME).
#include "base/action.h"
#include "field/carriers.h"
#include "field/direction_wrap.h"
#include "field/field_character_work.h"
#include "field/character_motion.h"
#include "field/field_characters.h"
#include "field/field_wait_flags.h"
#include "field/gate_return_pending.h"
#include "field/map_viewport.h"
#include "field/own_character_state.h"
#include "field/special_objects.h"
#include "handlers/handler_payload.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "net/message_dispatch.h"
#include "net/payload_fields.h"
#include "plat_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

enum {
    RECORD_SIZE = 4095,        // one record of a C or CA list
    FIELD_TEXT_SIZE = 255,     // names, label and extra texts
    ITEM_NAME_SIZE = 1023,
    NUMBER_SIZE = 127,
    EXTRAS_FIELD = 15,
    MONEY_NAME_SIZE = 64,
};

// Field n read as its decimal text (empty gives 0).
static int atoiField(const char* record, int n)
{
    // Used where a missing field should count as 0; the number is read up to the first character
    // that is not a digit.
    char text[NUMBER_SIZE + 1];
    getStringToken(record, '|', n, NUMBER_SIZE, text);
    return atoi(text);
}

static int fieldIsEmpty(const char* record, int n)
{
    // One byte is enough to tell an empty field from a filled one; a field of "0" counts as
    // filled.
    char text[2];
    getStringToken(record, '|', n, 1, text);
    return text[0] == '\0';
}

// Calls handle for every non-empty record of list, records separated by
// delim. An empty record between two separators is skipped; the empty text
// after the last separator ends the list.
static void forEachRecord(const char* list, char delim, void (*handle)(const char* record))
{
    // One static buffer serves the C and CA lists alike, so a handler must not start another list
    // or keep the pointer after it returns. A record past RECORD_SIZE is cut, but the walk goes on
    // in the list itself and finds the next record in its place.
    static char record[RECORD_SIZE + 1];
    for (const char* at = list; at != nullptr; at = skipToNextField(at, delim)) {
        copyFieldText(at, delim, RECORD_SIZE, record);
        if (record[0] != '\0')
            handle(record);
    }
}

// ------------------------------------------------------------ C

// The money graphic by amount: the larger the heap, the larger the picture.
static int moneyGraphic(int amount)
{
    // The limits are exclusive and the first match wins, so the rows must stay in ascending order:
    // 49 gives 27400, 50 gives 27401, and 1000000 passes every row and gives 27409.
    static const struct {
        int below;
        int graphic;
    } steps[] = {
        {50, 27400},    {100, 27401},    {1000, 27402},   {5000, 27403},    {10000, 27404},
        {50000, 27405}, {100000, 27406}, {500000, 27407}, {1000000, 27408},
    };
    for (const auto& s : steps)
        if (amount < s.below)
            return s.graphic;
    return 27409;
}

// Ties a character that has come into view to the party rows with its object id. Row 0 is the
// leader's row, so its action is marked as leader as well as member. recvCD undoes the link when
// the character leaves.
static void attachToPartyRows(int objectId, Action* act)
{
    for (int row = 0; row < MAX_PARTY; row++) {
        PartyMemberData& m = PartyMember[row];
        if (!m.used || m.objectId != objectId)
            continue;
        m.action = act;
        markPartyMember(act);
        if (row == 0)
            markPartyLeader(act);
    }
}

static void readOwnRecord(int graphic, int x, int y, int direction, const char* name, const char* label,
                          int level, int second, int flagA, int flagB)
{
    // The first record places the character with the record's cell and direction. Once it exists,
    // those are ignored and the graphic is set with the direction PlayerRecord already has.
    if (ownCharacterAction == nullptr) {
        placeOwnCharacter(graphic, x, y, direction);
        copyOwnNamesToAction();
    } else {
        // A later record changes only the look: the walk owns the cell.
        setOwnGraphic(graphic, PlayerRecord.direction);
    }
    // Only the own character's bit is cleared; the others stay. recvCC compares the whole set with
    // 0 to tell a map change during play from one where an arrival is still open.
    mapArrivalFlags = (uint8_t)(mapArrivalFlags & ~MAP_ARRIVAL_OWN);
    updateViewport();
    setOwnNameTexts(name, label, level, second, flagA, flagB);
    // This tests the leader bit as it stood before the loop below, which may set it for the first
    // time. The name is cut to the size of the party row's field.
    if ((PlayerRecord.statusBits & OWN_STATUS_LEADER) && PartyMember[0].used) {
        PartyMember[0].level = PlayerRecord.level;
        snprintf(PartyMember[0].name, sizeof PartyMember[0].name, "%s", PlayerRecord.name);
    }
    // The own character's rows are linked here and not in attachToPartyRows, since its membership
    // is also kept as status bits. The loop only sets these bits; it does not clear them.
    for (int row = 0; row < MAX_PARTY; row++) {
        PartyMemberData& m = PartyMember[row];
        if (!m.used || m.objectId != PlayerRecord.objectId)
            continue;
        m.action = ownCharacterAction;
        PlayerRecord.statusBits |= OWN_STATUS_MEMBER;
        if (row == 0)
            PlayerRecord.statusBits |= OWN_STATUS_LEADER;
    }
}

static void readCharacterRecord(const char* record)
{
    int type = getIntegerToken(record, '|', 1);
    int objectId = getBase62Token(record, '|', 2);
    int x = atoiField(record, 3);
    int y = atoiField(record, 4);
    int direction = wrapDirection(atoiField(record, 5));
    int graphic = atoiField(record, 6);
    int level = atoiField(record, 7);
    int second = getIntegerToken(record, '|', 8);
    // Static like the list's record buffer: the next character record overwrites all three texts.
    static char name[FIELD_TEXT_SIZE + 1], label[FIELD_TEXT_SIZE + 1], extra[FIELD_TEXT_SIZE + 1];
    readTextField(record, 9, FIELD_TEXT_SIZE, name);
    // The label text is unescaped once here; its three sub-fields once more
    // by the reader.
    readTextField(record, 10, FIELD_TEXT_SIZE, label);
    int flagA = atoiField(record, 11);
    int flagB = atoiField(record, 12);
    readTextField(record, 14, FIELD_TEXT_SIZE, extra);
    // Everything above only reads, so a refused cell leaves the characters and party rows
    // untouched.
    if (!acceptCurrentMapCell("C", x, y))
        return;

    Action* act;
    if (objectId == PlayerRecord.objectId) {
        readOwnRecord(graphic, x, y, direction, name, label, level, second, flagA, flagB);
        act = ownCharacterAction;
    } else {
        setFieldCharacter(objectId, graphic, x, y, direction, name, label, extra, level, second, flagA, flagB,
                          type);
        // Looked up after setFieldCharacter, so that a character this record has just brought into
        // view is found too.
        act = getCharacterAction(objectId);
        attachToPartyRows(objectId, act);
    }
    if (act == nullptr)
        return;
    // An empty extras field is a statement of its own: whatever was attached to the character is
    // removed. The pointer is cleared after KillAction so that no later record kills the same
    // action again.
    if (!fieldIsEmpty(record, EXTRAS_FIELD)) {
        parseCharacterExtras(act, record, EXTRAS_FIELD);
    } else if (FieldCharacterWork* w = fieldWork(act); w != nullptr && w->attached != nullptr) {
        KillAction(w->attached);
        w->attached = nullptr;
    }
}

static void readItemRecord(const char* record)
{
    // The cell is tested before the name is read or the item is set, so a refused record changes
    // nothing.
    if (!acceptCurrentMapCell("C", atoiField(record, 2), atoiField(record, 3)))
        return;
    static char name[ITEM_NAME_SIZE + 1];
    readTextField(record, 6, ITEM_NAME_SIZE, name);
    setFieldItem(getBase62Token(record, '|', 1), atoiField(record, 4), atoiField(record, 2), atoiField(record, 3), 0,
                 getIntegerToken(record, '|', 5), name, getIntegerToken(record, '|', 7));
}

static void readMoneyRecord(const char* record)
{
    if (!acceptCurrentMapCell("C", atoiField(record, 2), atoiField(record, 3)))
        return;
    // The amount is used three times: an amount of 750 picks graphic 27402, gives the name its
    // number and is passed on as the value itself.
    int amount = atoiField(record, 4);
    // The money name is GBK text (its character for coin has no Big5 code);
    // the hover hint shows it in that code page.
    char name[MONEY_NAME_SIZE];
    snprintf(name, sizeof name, GBK("%d 金币"), amount);
    setFieldGold(getBase62Token(record, '|', 1), moneyGraphic(amount), atoiField(record, 2), atoiField(record, 3), 0,
                 amount, name);
}

// The record's kind follows from the fields present.
static void readThingRecord(const char* record)
{
    // The tests must run from the longest record to the shortest: a character record normally
    // fills fields 6 and 4 as well, and an item record field 4, so testing for money first would
    // catch them all. A record with none of the three fields is ignored.
    if (!fieldIsEmpty(record, 11))
        readCharacterRecord(record);
    else if (!fieldIsEmpty(record, 6))
        readItemRecord(record);
    else if (!fieldIsEmpty(record, 4))
        readMoneyRecord(record);
}

void recvC(int connection, const char* data)
{
    (void)connection;
    // While the player returns to the town's login point the records of
    // the map being left are not taken.
    if (receiveSuspended || fieldSuspended || GateReturnPending)
        return;
    // C separates its records by tabs, CA by commas.
    forEachRecord(data, '\t', readThingRecord);
}

// ------------------------------------------------------------ CA

static void readActionRecord(const char* record)
{
    int objectId = getBase62Token(record, '|', 1);
    int x = getIntegerToken(record, '|', 2);
    int y = getIntegerToken(record, '|', 3);
    int code = getIntegerToken(record, '|', 4);
    int direction = wrapDirection(getIntegerToken(record, '|', 5));
    int valueA = getIntegerToken(record, '|', 6);
    int valueB = getIntegerToken(record, '|', 7);
    if (!acceptCurrentMapCell("CA", x, y))
        return;
    // Carriers get the first look, before the own character and the others, and a nonzero result
    // ends the record. They receive the whole record besides the values already read from it.
    if (handleCarrierAction(objectId, x, y, direction, code, record))
        return;
    if (objectId == PlayerRecord.objectId) {
        // An own action that does not exist yet, or has no animation, drops the record. The return
        // stands outside the test, so the own id never reaches the lookup for other characters.
        if (ownCharacterAction != nullptr && ownCharacterAction->animId != 0)
            applyOwnCharacterAction(x, y, direction, code, valueA, valueB);
        return;
    }
    // An action for an id with no character in view is ignored; only a C record brings one in.
    if (Action* act = getCharacterAction(objectId))
        applyCharacterAction(act, x, y, direction, code, valueA, valueB);
}

void recvCA(int connection, const char* data)
{
    (void)connection;
    if (receiveSuspended || fieldSuspended)
        return;
    forEachRecord(data, ',', readActionRecord);
}

// ------------------------------------------------------------ CD

void recvCD(int connection, const char* data)
{
    (void)connection;
    // fieldSuspended is not tested here, unlike in C and CA, so removals are still carried out
    // while the field is suspended.
    if (receiveSuspended)
        return;
    for (int n = 1;; n++) {
        int objectId = getBase62Token(data, ',', n);
        // A missing field reads as -1, which ends the list.
        if (objectId == -1)
            break;
        removeFieldCharacter(objectId);
        // The row stays used, since the member is still in the party and only out of view. Its
        // pointer must go, or it would point to a removed character; the next C record for that id
        // sets it again.
        for (PartyMemberData& m : PartyMember)
            if (m.used && m.objectId == objectId)
                m.action = nullptr;
    }
}

// ------------------------------------------------------------ PME

void recvPME(int connection, int linkedId, int graphic, int x, int y, int direction, int hasCharacter, int type,
             const char* data)
{
    (void)connection;
    if (receiveSuspended || fieldSuspended)
        return;
    direction = wrapDirection(direction);
    // With a character, the cell and direction come from the record in data, whose fields are
    // numbered as in a C character record, and the parameters x, y and direction are not used.
    if (hasCharacter) {
        static char name[FIELD_TEXT_SIZE + 1], label[FIELD_TEXT_SIZE + 1];
        readTextField(data, 9, FIELD_TEXT_SIZE, name);
        readTextField(data, 10, FIELD_TEXT_SIZE, label);
        int rx = atoiField(data, 3);
        int ry = atoiField(data, 4);
        int rdir = wrapDirection(atoiField(data, 5));
        if (!acceptCurrentMapCell("PME", rx, ry))
            return;
        // When the character cannot be added, the special object is not created either.
        if (!addFieldCharacterRecord(getBase62Token(data, '|', 2), atoiField(data, 6), rx, ry, rdir, name, label,
                                     atoiField(data, 7), getIntegerToken(data, '|', 8), atoiField(data, 11),
                                     atoiField(data, 12), getIntegerToken(data, '|', 1)))
            return;
        // Indexed by type. Each value is one above its counterpart without a character: type 1
        // gives 9 here and 8 below, type 3 gives 1 here and 0 below. A type outside 0..3 adds the
        // character but no object.
        static const int behaviourWith[] = {3, 9, 5, 1};
        if (type >= 0 && type <= 3)
            createSpecialFieldObject(graphic, rx, ry, rdir, behaviourWith[type], 0, linkedId);
        return;
    }
    if (!acceptCurrentMapCell("PME", x, y))
        return;
    // With no character to link to, the last argument is -1 in place of linkedId. Type 3 is kept
    // out of this table because it also passes the direction where the other types pass 0.
    static const int behaviourWithout[] = {2, 8, 4};
    if (type >= 0 && type <= 2)
        createSpecialFieldObject(graphic, x, y, direction, behaviourWithout[type], 0, -1);
    else if (type == 3)
        createSpecialFieldObject(graphic, x, y, direction, 0, direction, -1);
}
