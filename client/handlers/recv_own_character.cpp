// Receive handlers for the own character, items, pets, skills, titles and
// party: they fill the game model. Most return at once while the character
// logs out (receiveSuspended).
#include "base/action.h"
#include "field/own_walk.h"
#include "field/party_links.h"
#include "handlers/handler_payload.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "net/call_stubs.h"
#include "net/message_dispatch.h"
#include "net/payload_fields.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/handler_handover.h"
#include "ui/work_state.h"
#include "ui/item_swap_sync.h"
#include "ui_npc/trade_data.h"
#include "ui_npc/bank_mirror.h"

#include <climits>
#include <cstdint>
#include <cstring>

// Unpacks '|'-separated server messages into the global game model and then refreshes what depends
// on it, such as sort orders, pet counts and the trade and storage copies. Payloads come mainly in
// three shapes: masked ones, where a field that was not sent leaves its old value in place; fixed
// groups, whose position gives the row; and lists of groups that carry their own row number. The
// *_GROUP_FIELDS values are the strides of those groups, so each must equal the number of fields
// its handler steps over. Row numbers from the server index fixed arrays and are range-checked
// before use.
enum {
    ITEM_DESCRIPTION_TEXT_SIZE = 767,
    SKILL_GROUP_FIELDS = 11,
    TECHNIQUE_GROUP_FIELDS = 6,
    TITLE_GROUP_FIELDS = 3,
    PARTY_STATUS_MEMBER = 0x0200,
    PARTY_STATUS_LEADER = 0x0100,
    PET_GROUP_FIELDS = 8,
    ITEM_GROUP_FIELDS = 13,
    RECIPE_GROUP_FIELDS = 22,
    PP_GROUP_FIELDS = 5,
};

static int field(const char* data, int n)
{
    // Fields count from 1, so the group arithmetic in the handlers starts at base 1 and not 0.
    return getIntegerToken(data, '|', n);
}

// 1 when field n exists and another field follows it.
static int hasFieldAfter(const char* data, int n)
{
    const char* p = data;
    // Steps over n - 1 separators to reach field n. With n = 2, "a|b|c" gives 1, while "a|b" gives
    // 0 because nothing follows b.
    for (int i = 1; i < n && p != nullptr; ++i)
        p = skipToNextField(p, '|');
    return p != nullptr && skipToNextField(p, '|') != nullptr;
}

// ------------------------------------------------------------ own values

void recvCP(int connection, const char* data)
{
    (void)connection;
    if (receiveSuspended)
        return;
    PlayerRecordData* p = &PlayerRecord;
    // The order of this table is the wire order: entry k - 1 receives masked field k. Inserting or
    // moving an entry shifts every later value into the wrong member, and the array size and the
    // loop bound below have to change with it.
    int* values[28] = {
        &p->lp, &p->lpMax, &p->fp, &p->fpMax,
        &p->vitality, &p->strength, &p->toughness, &p->agility, &p->magic,
        &p->derivedA[0], &p->derivedA[1], &p->derivedA[2],
        &p->experience, &p->nextExperience, &p->level,
        &p->derivedB[0], &p->derivedB[1], &p->derivedB[2], &p->derivedB[3],
        &p->derivedB[4], &p->derivedB[5], &p->derivedB[6],
        &p->elements[0], &p->elements[1], &p->elements[2], &p->elements[3],
        &p->gold, &p->currentTitle,
    };
    MaskedPayload m;
    beginMaskedPayload(&m, data);
    for (int k = 1; k <= 28; ++k) {
        // maskedField turns the logical number k into the field's actual position in this payload,
        // which depends on which fields were sent. 0 means not sent, and the old value stays.
        int n = maskedField(&m, k);
        if (n)
            *values[k - 1] = field(data, n);
    }
    char text[PAYLOAD_TEXT_SIZE + 1];
    // The two texts continue the numbering after the 28 integers, but they need unpacking into a
    // buffer and a length limit, so they cannot go through the table. The limit is one less than
    // the array to leave room for the terminator.
    if (int n = maskedField(&m, 29))
        storeNameOrKeep(p->name, (int)sizeof p->name - 1, readTextField(data, n, PAYLOAD_TEXT_SIZE, text));
    if (int n = maskedField(&m, 30))
        storeNameOrKeep(p->titleText, (int)sizeof p->titleText - 1, readTextField(data, n, PAYLOAD_TEXT_SIZE, text));
}

void recvCP2(int connection, const char* data)
{
    (void)connection;
    if (receiveSuspended)
        return;
    PlayerRecordData* p = &PlayerRecord;
    // Same scheme as in recvCP: the position in the table is the masked field number less one. The
    // move speed, field 18, is kept out of it because it needs a correction and has a side effect.
    int* values[17] = {
        &p->signedD[0], &p->signedD[1], &p->signedD[2], &p->signedD[3],
        &p->signedC[0], &p->signedC[1], &p->signedC[2], &p->signedC[3], &p->signedC[4], &p->signedC[5],
        &p->shownValue, &p->injury, &p->kind, &p->bonusCount, &p->workFlag, &p->faceGraphic, &p->valueE,
    };
    MaskedPayload m;
    beginMaskedPayload(&m, data);
    for (int k = 1; k <= 17; ++k) {
        int n = maskedField(&m, k);
        if (n)
            *values[k - 1] = field(data, n);
    }
    if (int n = maskedField(&m, 18)) {
        int speed = field(data, n);
        // Zero and negative speeds become 100, so the record never takes a non-positive speed from
        // here. The corrected value, not the sent one, is also what the own action gets.
        p->moveSpeed = speed <= 0 ? 100 : speed;
        // The own character may have no action yet. The speed then stays in the record only.
        if (ownCharacterAction != nullptr)
            setOwnActionMoveSpeed(p->moveSpeed);
    }
}

void recvCJ(int connection, int id, const char* name)
{
    (void)connection;
    if (receiveSuspended)
        return;
    // The id is taken over as sent, and only the name goes through the length check below.
    jobId = id;
    char text[PAYLOAD_TEXT_SIZE + 1];
    // With '\0' as the separator the whole argument is one field, so a '|' in the name would not
    // cut it. Unescaping comes after the copy because it works in place and the argument is const.
    copyFieldText(name, '\0', PAYLOAD_TEXT_SIZE, text);
    unescapeFieldText(text);
    storeNameOrMark(jobName, JOB_NAME_SIZE - 1, text);
}

void recvLVUP(int connection, int points)
{
    (void)connection;
    // Stored without the receiveSuspended check, so the points are taken over during a logout too.
    unspentStatPoints = points;
}

void recvBT(int connection, int seconds, int running)
{
    (void)connection;
    if (receiveSuspended)
        return;
    // Milliseconds in 64 bits: more than 2,147,483 seconds would overflow.
    int64_t left = seconds < 0 ? 0 : (int64_t)seconds * 1000;
    // Values above INT_MAX are capped: 2,147,484 seconds give 2,147,484,000 ms, which is more than
    // 2,147,483,647, so INT_MAX is stored. Negative seconds have already become 0.
    PlayerRecord.timeLeft = left > INT_MAX ? INT_MAX : (int)left;
    PlayerRecord.timeRunning = running;
    // The time left counts from this local tick, so the two must be set together. A new timeLeft
    // with an old timeBase would make the time already passed count twice.
    PlayerRecord.timeBase = (int)platTickCount();
}

void recvFS(int connection, int flags)
{
    (void)connection;
    if (receiveSuspended)
        return;
    // Keeps the low 16 bits and drops bit 0x0002, whatever the server sends for it: 0x0007 is
    // stored as 0x0005.
    PlayerRecord.socialFlags = (uint16_t)(flags & 0xFFFF & ~0x0002);
}

void recvPOS(int connection, int row)
{
    (void)connection;
    PlayerRecord.battleRow = (int16_t)row;
}

void recvHL(int connection, int value)
{
    (void)connection;
    (void)value;
}

void recvPS(int connection, int result, int a2, int a3, int a4)
{
    (void)connection;
    (void)a2;
    (void)a3;
    (void)a4;
    // Only a result of 0 shows anything. The literal is encoded as CP949, so the code page passed
    // along must stay CP_949 or the line would show as wrong characters.
    if (result == 0)
        addChatLogLine(CP949("실패했습니다! "), 4, 3, CP_949);
}

// ------------------------------------------------------------ skills

void recvCS(int connection, const char* data)
{
    if (receiveSuspended)
        return;
    char name[PAYLOAD_TEXT_SIZE + 1];
    // Each group has 11 fields and begins with its row number, so the groups start at fields 1,
    // 12, 23 and so on. Rows may come in any order, and rows not named in the message keep their
    // contents.
    for (int base = 1;; base += SKILL_GROUP_FIELDS) {
        int row = field(data, base);
        // A negative row number is the only way out of the loop. A row that is too large skips
        // just its own group, since the continue still advances base.
        if (row < 0)
            break;
        if (row >= MAX_SKILLS)
            continue;
        SkillRecordData* s = &SkillRecord[row];
        readTextField(data, base + 2, PAYLOAD_TEXT_SIZE, name);
        int level = field(data, base + 3);
        int experience = field(data, base + 4);
        // A row is emptied only when the name is empty and both level and experience are negative.
        // An empty name with a valid level is stored like any other row. Techniques and recipes go
        // too, so that a skill placed here later does not inherit them.
        if (name[0] == '\0' && level < 0 && experience < 0) {
            s->name[0] = '\0';
            s->level = 0;
            s->experience = 0;
            memset(s->techniques, 0, sizeof s->techniques);
            clearSkillRecipes(row);
            continue;
        }
        storeNameOrMark(s->name, (int)sizeof s->name - 1, name);
        s->kind = field(data, base + 1);
        s->level = level;
        s->experience = experience;
        s->maxLevel = field(data, base + 5);
        s->nextExperience = field(data, base + 6);
        s->mark = (uint8_t)field(data, base + 7);
        s->hasRecipes = field(data, base + 8);
        s->costPercentage = field(data, base + 9);
        s->orderValue = field(data, base + 10);
        // The recipes are not part of this message and are requested row by row. While
        // transformed, 100 is added to the row to tell the server which set is meant: row 3 is
        // asked for as 103.
        if (s->hasRecipes == 1)
            sendIR(connection, row + (spiritTransformed ? 100 : 0));
    }
    // Sorted once after the whole list, because names, levels and order values of several rows may
    // have changed.
    sortSkillOrder();
    // The list just received is the server's current state, so no swap is awaited any longer.
    skillSwapPending = 0;
}

void recvCT(int connection, int row, const char* data)
{
    (void)connection;
    if (receiveSuspended || row < 0 || row >= MAX_SKILLS)
        return;
    SkillRecordData* s = &SkillRecord[row];
    // The message replaces the whole technique list, so the old one is cleared first. Otherwise a
    // shorter list would leave old techniques behind its end.
    memset(s->techniques, 0, sizeof s->techniques);
    char text[PAYLOAD_TEXT_SIZE + 1];
    int next = 0;
    // A group is read only if another field follows its name, so a lone trailing field does not
    // count as a technique. The second condition keeps next inside the techniques array.
    for (int base = 1; hasFieldAfter(data, base) && next < MAX_SKILL_TECHNIQUES; base += TECHNIQUE_GROUP_FIELDS) {
        readTextField(data, base, PAYLOAD_TEXT_SIZE, text);
        if (text[0] == '\0')
            continue;
        // next advances only for groups with a name, so the stored techniques lie without gaps and
        // their index can differ from the position in the message.
        TechniqueRecord* t = &s->techniques[next++];
        t->used = 1;
        storeNameOrMark(t->name, (int)sizeof t->name - 1, text);
        storeNameOrMark(t->text, (int)sizeof t->text - 1, readTextField(data, base + 1, PAYLOAD_TEXT_SIZE, text));
        t->fpCost = field(data, base + 2);
        t->value4 = field(data, base + 3);
        int value5 = field(data, base + 4);
        // One sent number carries two values: the low 12 bits and the 4 bits above them. For
        // example 0x3005 (12293) gives value5Low = 5 and value5High = 3.
        t->value5Low = value5 & 0x0FFF;
        t->value5High = (value5 >> 12) & 0x000F;
        t->value6 = field(data, base + 5);
    }
}

void recvIR(int connection, int row, const char* data)
{
    (void)connection;
    if (receiveSuspended || row < 0 || row >= MAX_SKILLS)
        return;
    SkillRecordData* s = &SkillRecord[row];
    // Remembers which form the recipes belong to, as the skill has one recipe table for both the
    // normal and the transformed set.
    s->recipeMode = spiritTransformed;
    char text[PAYLOAD_TEXT_SIZE + 1];
    // Goes through the full table with no end check, so every recipe row is rewritten by each
    // message. The position in the message is the recipe's index.
    for (int r = 0; r < MAX_RECIPES; ++r) {
        RecipeRecord* rec = &s->recipes[r];
        // 22 fields per recipe: seven of its own, then three for each material. Recipe 2 starts at
        // field 1 + 2 * 22 = 45 and its first material at 45 + 7 = 52.
        int base = 1 + r * RECIPE_GROUP_FIELDS;
        rec->id = field(data, base);
        rec->value2 = field(data, base + 1);
        rec->value3 = field(data, base + 2);
        storeNameOrKeep(rec->name, (int)sizeof rec->name - 1, readTextField(data, base + 3, PAYLOAD_TEXT_SIZE, text));
        storeNameOrKeep(rec->text, (int)sizeof rec->text - 1, readTextField(data, base + 4, PAYLOAD_TEXT_SIZE, text));
        rec->value6 = field(data, base + 5);
        rec->value7 = field(data, base + 6);
        for (int k = 0; k < MAX_RECIPE_MATERIALS; ++k) {
            RecipeMaterial* mat = &rec->materials[k];
            int mb = base + 7 + k * 3;
            mat->id = field(data, mb);
            storeNameOrKeep(mat->name, (int)sizeof mat->name - 1, readTextField(data, mb + 1, PAYLOAD_TEXT_SIZE, text));
            mat->count = field(data, mb + 2);
        }
    }
}

void recvTU(int connection, int value, int type, const char* data)
{
    (void)connection;
    // Results are dropped while the field is suspended as well, not only during a logout.
    if (receiveSuspended || fieldSuspended)
        return;
    // The type selects the parser, which gets the value and the data unchanged. Unknown types are
    // ignored.
    switch (type) {
    case 1: parseCraftResult(value, data); break;
    case 2: parseItemWorkResult(value, data); break;
    case 3: parseHealResult(value, data); break;
    case 4: parseGatherResult(value, data); break;
    default: break;
    }
}

// ------------------------------------------------------------ titles

void recvTITLE(int connection, const char* data)
{
    (void)connection;
    if (receiveSuspended)
        return;
    char name[PAYLOAD_TEXT_SIZE + 1];
    // Rows are fixed by position, three fields each, so every row is either filled or emptied. Row
    // 2 starts at field 7.
    for (int row = 0; row < MAX_TITLES; ++row) {
        TitleRecordData* t = &TitleRecord[row];
        int base = 1 + row * TITLE_GROUP_FIELDS;
        readTextField(data, base, PAYLOAD_TEXT_SIZE, name);
        int id = field(data, base + 1);
        // A negative id marks an empty row. Its name is cleared and its value set to -1, so
        // nothing of the former title remains.
        if (id < 0) {
            t->id = -1;
            t->name[0] = '\0';
            t->value = -1;
            continue;
        }
        t->id = id;
        // A name longer than the row holds becomes "???", like other names.
        storeNameOrMark(t->name, (int)sizeof t->name - 1, name);
        t->value = field(data, base + 2);
    }
    // The copy is refreshed before it is sorted. The other way round, the sorted order would be
    // overwritten by the plain rows.
    copyTitleRows();
    sortTitleCopy();
}

// ------------------------------------------------------------ party

void recvCN(int connection, int row, const char* data)
{
    (void)connection;
    if (receiveSuspended || row < 0 || row >= MAX_PARTY)
        return;
    PartyMemberData* member = &PartyMember[row];
    MaskedPayload m;
    beginMaskedPayload(&m, data);
    // Any mask bit means the member is present or has changed, and only the fields sent are
    // updated. An empty mask means the row has left, which is handled after this block.
    if (m.mask != 0) {
        partyActive = 1;
        member->used = 1;
        if (int n = maskedField(&m, 1))
            member->objectId = field(data, n);
        if (int n = maskedField(&m, 2))
            member->level = field(data, n);
        if (int n = maskedField(&m, 3))
            member->value3 = field(data, n);
        if (int n = maskedField(&m, 4))
            member->value4 = field(data, n);
        if (int n = maskedField(&m, 5))
            member->value5 = field(data, n);
        if (int n = maskedField(&m, 6)) {
            char name[PAYLOAD_TEXT_SIZE + 1];
            storeNameOrMark(member->name, (int)sizeof member->name - 1, readTextField(data, n, PAYLOAD_TEXT_SIZE, name));
        }
        // Compared after field 1 has been taken over, so that a new object id in this same message
        // already decides whether the row is the own character.
        if (member->objectId == PlayerRecord.objectId) {
            member->action = ownCharacterAction;
            PlayerRecord.statusBits |= PARTY_STATUS_MEMBER;
            // Row 0 is the leader's row, for the own character here as well as for others below.
            if (row == 0)
                PlayerRecord.statusBits |= PARTY_STATUS_LEADER;
        } else {
            // The member may not be on the visible map. The action is then null and no marks are
            // set, but the row still holds the member's values.
            member->action = getCharacterAction(member->objectId);
            if (member->action != nullptr) {
                markPartyMember(member->action);
                if (row == 0)
                    markPartyLeader(member->action);
            }
        }
        return;
    }
    // The mark on the character has to go before the row is cleared, since the object id needed to
    // find it is in the row.
    if (member->used && member->objectId != PlayerRecord.objectId)
        unmarkPartyMember(getCharacterAction(member->objectId));
    int cellX = 0, cellY = 0;
    // The cell is also read before the memset, because it takes the action pointer from the row.
    // It is needed below to close the gap in the line.
    int cellKnown = member->action != nullptr && getCharacterCell(member->action, &cellX, &cellY);
    memset(member, 0, sizeof *member);
    int used = 0, following = -1;
    for (int r = 0; r < MAX_PARTY; ++r) {
        if (!PartyMember[r].used)
            continue;
        ++used;
        // Finds the first used row behind the one that left. With rows 0, 1 and 2 in use and row 1
        // leaving, used becomes 2 and following becomes 2.
        if (r > row && following < 0)
            following = r;
    }
    // One remaining member is no party, so the party ends here. Otherwise the member behind the
    // gap is chained to the cell that was left. If the last row left, nobody follows and nothing
    // needs to move.
    if (used <= 1) {
        partyActive = 0;
        leaveParty();
    } else if (following >= 0 && cellKnown) {
        chainPartyMembers(following, cellX, cellY);
    }
}

void recvPP(int connection, const char* data)
{
    (void)connection;
    char id[PAYLOAD_TEXT_SIZE + 1];
    for (int g = 0; g < MAX_PARTY; ++g) {
        int base = 1 + g * PP_GROUP_FIELDS;
        // The object id is a base-62 text, unlike the other fields, so it is read as a token and
        // decoded. The first empty id ends the list.
        getStringToken(data, '|', base, PAYLOAD_TEXT_SIZE, id);
        if (id[0] == '\0')
            break;
        Action* act = getCharacterAction(decodeBase62(id));
        // A member without a character on the map is skipped, and the groups after it are still
        // read.
        if (act == nullptr)
            continue;
        act->lp = field(data, base + 1);
        act->maxLp = field(data, base + 2);
        act->fp = field(data, base + 3);
        act->maxFp = field(data, base + 4);
    }
}

void recvPR(int connection, int result, int kind)
{
    // Only answers of kind 1 are handled here.
    if (receiveSuspended || kind != 1)
        return;
    if (result == 1) {
        PlayerRecord.statusBits |= PARTY_STATUS_MEMBER;
    } else if (result == 0) {
        partyActive = 0;
        leaveParty();
        // After leaving, the own cell and direction are sent to the server. Results other than 0
        // and 1 change nothing.
        sendSP(connection, WalkState.playerX, WalkState.playerY, PlayerRecord.direction);
    }
}

// ------------------------------------------------------------ pets

static void afterPetChange(void)
{
    // Pet count, order keys and windows all depend on the pet records, so every path of recvKP and
    // recvKP2 that changes a record ends here.
    countPets();
    fillPetOrderKeys();
    markPetWindowsDirty();
}

void recvKP(int connection, int pet, const char* data)
{
    (void)connection;
    if (receiveSuspended || pet < 0 || pet >= MAX_PETS)
        return;
    PetRecordData* p = &PetRecord[pet];
    MaskedPayload m;
    beginMaskedPayload(&m, data);
    // An empty mask removes the pet. The whole record is zeroed, including its techniques, so a
    // pet placed here later starts empty.
    if (m.mask == 0) {
        memset(p, 0, sizeof *p);
        afterPetChange();
        return;
    }
    p->present = 1;
    // These members are 16 bits wide and cannot be reached through the int pointers below, so they
    // pass through locals. The locals start with the current values, or a field that was not sent
    // would be overwritten on the way back.
    int species = p->species, value21 = p->value21, state = p->state;
    int* values[21] = {
        &p->graphic, &species, &p->lp, &p->lpMax, &p->fp, &p->fpMax,
        &p->values7to8[0], &p->values7to8[1], &p->level,
        &p->values10to15[0], &p->values10to15[1], &p->values10to15[2],
        &p->values10to15[3], &p->values10to15[4], &p->values10to15[5],
        &p->values16to19[0], &p->values16to19[1], &p->values16to19[2], &p->values16to19[3],
        &p->value20, &value21,
    };
    for (int k = 1; k <= 21; ++k) {
        int n = maskedField(&m, k);
        if (n)
            *values[k - 1] = field(data, n);
    }
    p->species = (int16_t)species;
    p->value21 = (int16_t)value21;
    char text[PAYLOAD_TEXT_SIZE + 1];
    if (int n = maskedField(&m, 22))
        storeNameOrKeep(p->speciesName, (int)sizeof p->speciesName - 1, readTextField(data, n, PAYLOAD_TEXT_SIZE, text));
    if (int n = maskedField(&m, 23))
        storeNameOrKeep(p->ownName, (int)sizeof p->ownName - 1, readTextField(data, n, PAYLOAD_TEXT_SIZE, text));
    if (int n = maskedField(&m, 24)) {
        state = field(data, n);
        // Bit 0x10 of the sent state is a separate mark and is split off: 0x13 gives marked = 1
        // and state = 3. Code comparing state can therefore rely on the bit being absent.
        p->marked = (state & 0x10) ? 1 : 0;
        p->state = (int16_t)(state & ~0x10);
    }
    if (int n = maskedField(&m, 25))
        p->value25 = field(data, n);
    afterPetChange();
}

void recvKP2(int connection, int pet, const char* data)
{
    (void)connection;
    if (receiveSuspended || pet < 0 || pet >= MAX_PETS)
        return;
    PetRecordData* p = &PetRecord[pet];
    MaskedPayload m;
    beginMaskedPayload(&m, data);
    if (m.mask == 0) {
        // Unlike recvKP, this removes the pet by clearing only the flag and the names. The other
        // values stay in the record.
        p->present = 0;
        p->speciesName[0] = '\0';
        p->ownName[0] = '\0';
        afterPetChange();
        return;
    }
    p->present = 1;
    int* values[16] = {
        &p->valuesK1toK5[0], &p->valuesK1toK5[1], &p->valuesK1toK5[2], &p->valuesK1toK5[3], &p->valuesK1toK5[4],
        &p->valuesK6toK9[0], &p->valuesK6toK9[1], &p->valuesK6toK9[2], &p->valuesK6toK9[3],
        &p->valuesK10toK15[0], &p->valuesK10toK15[1], &p->valuesK10toK15[2],
        &p->valuesK10toK15[3], &p->valuesK10toK15[4], &p->valuesK10toK15[5],
        &p->orderValue,
    };
    for (int k = 1; k <= 16; ++k) {
        int n = maskedField(&m, k);
        if (n)
            *values[k - 1] = field(data, n);
    }
    afterPetChange();
}

void recvPT(int connection, int pet, const char* data)
{
    (void)connection;
    // Techniques are taken only for a pet that is present, so the message that creates the pet has
    // to come first.
    if (receiveSuspended || pet < 0 || pet >= MAX_PETS || !PetRecord[pet].present)
        return;
    PetRecordData* p = &PetRecord[pet];
    // All techniques are cleared first, so an index missing from the message ends up empty.
    memset(p->techniques, 0, sizeof p->techniques);
    char text[PAYLOAD_TEXT_SIZE + 1];
    for (int base = 1;; base += PET_GROUP_FIELDS) {
        // Each group of 8 fields names its own index. A negative one ends the list, and one that
        // is too large skips only its group.
        int index = field(data, base);
        if (index < 0)
            break;
        if (index >= MAX_PET_TECHNIQUES)
            continue;
        PetTechniqueRecord* t = &p->techniques[index];
        readTextField(data, base + 2, PAYLOAD_TEXT_SIZE, text);
        if (text[0] == '\0') {
            t->used = 0;
            t->name[0] = '\0';
            t->text[0] = '\0';
            t->value5 = 0;
            continue;
        }
        t->used = 1;
        t->value2 = (int16_t)field(data, base + 1);
        // The name must be stored before the next line reads the description into the same buffer.
        storeNameOrMark(t->name, (int)sizeof t->name - 1, text);
        storeNameOrMark(t->text, (int)sizeof t->text - 1, readTextField(data, base + 3, PAYLOAD_TEXT_SIZE, text));
        t->value5 = field(data, base + 4);
        t->value6 = (int16_t)field(data, base + 5);
        t->value7 = (int16_t)field(data, base + 6);
        t->orderValue = field(data, base + 7);
    }
    fillPetSkillOrderKeys(pet);
}

void recvPLVUP(int connection, int pet, int points)
{
    (void)connection;
    if (pet < 0 || pet >= MAX_PETS)
        return;
    // Stored without checking that the pet is present or that receiving is suspended. Only the
    // index range is guarded.
    PetRecord[pet].unspentPoints = points;
}

// ------------------------------------------------------------ items

// The 13 item fields from field `first` into the slot. Returns 1 when the
// slot holds an item afterwards. An empty name frees the slot; emptyClears
// says whether it also empties the name.
static void storeItemFields(int slot, const char* data, int first, int emptyClears)
{
    ItemRecordData* item = &ItemRecord[slot];
    char text[ITEM_DESCRIPTION_TEXT_SIZE + 1];
    readTextField(data, first, PAYLOAD_TEXT_SIZE, text);
    if (text[0] == '\0') {
        // Only the used flag, and on request the name, are reset. The other members keep the
        // former item's values, so readers must check used first.
        item->used = 0;
        if (emptyClears)
            item->name[0] = '\0';
        return;
    }
    item->used = 1;
    // Name, description and second name share one buffer, so each is stored before the next is
    // read.
    storeNameOrKeep(item->name, (int)sizeof item->name - 1, text);
    int value1 = field(data, first + 1);
    // Negative values are stored as 0.
    item->value1 = value1 < 0 ? 0 : value1;
    storeItemDescription(slot, readTextField(data, first + 2, ITEM_DESCRIPTION_TEXT_SIZE, text));
    item->graphic = field(data, first + 3);
    item->value4 = (int16_t)field(data, first + 4);
    item->value5 = (int16_t)field(data, first + 5);
    item->value6 = (int16_t)field(data, first + 6);
    item->value2 = field(data, first + 7);
    item->flags = (uint16_t)field(data, first + 8);
    item->value3 = field(data, first + 9);
    item->kind = field(data, first + 10);
    item->count = field(data, first + 11);
    storeNameOrKeep(item->secondName, (int)sizeof item->secondName - 1, readTextField(data, first + 12, PAYLOAD_TEXT_SIZE, text));
}

void recvIA(int connection, const char* data)
{
    (void)connection;
    if (receiveSuspended)
        return;
    // The full inventory: each slot has its 13 fields at a fixed position, so slot 2 starts at
    // field 27. Slots come without a number, and all of them are rewritten or freed.
    for (int slot = 0; slot < MAX_ITEMS; ++slot) {
        clearItemUseSelectionIfSlot(slot);
        storeItemFields(slot, data, 1 + slot * ITEM_GROUP_FIELDS, 1);
        // The equipment slots come first and are not part of the bag. The trade copy counts from
        // the first bag slot, hence the subtraction.
        if (slot >= ITEM_EQUIP_SLOTS)
            copyBagItemToTrade(1, slot - ITEM_EQUIP_SLOTS);
    }
}

void recvI(int connection, const char* data)
{
    (void)connection;
    if (receiveSuspended)
        return;
    int base = 1;
    int slot = field(data, base);
    // Single slots: each group is a slot number followed by the 13 item fields, 14 in all, so
    // groups start at fields 1, 15, 29. The loop needs the name field and at least one more after
    // it.
    while (hasFieldAfter(data, base + 1)) {
        if (slot >= 0 && slot < MAX_ITEMS) {
            clearItemUseSelectionIfSlot(slot);
            // With emptyClears 0 a freed slot keeps its old name, unlike in recvIA.
            storeItemFields(slot, data, base + 1, 0);
            if (slot >= ITEM_EQUIP_SLOTS) {
                copyBagItemToTrade(1, slot - ITEM_EQUIP_SLOTS);
                copyBagItemToStorage(1, slot - ITEM_EQUIP_SLOTS);
            }
        }
        // Advances for slots out of range too, so a bad number loses only its own group.
        base += 1 + ITEM_GROUP_FIELDS;
        slot = field(data, base);
        clearItemUseSelectionIfSlot(slot);
    }
}

void recvSI(int connection, int a, int b)
{
    (void)connection;
    // Both slots must be valid before anything is touched, so a swap is never half done.
    if (receiveSuspended || a < 0 || a >= MAX_ITEMS || b < 0 || b >= MAX_ITEMS)
        return;
    // The model is swapped first, and the windows and the trade and storage rows then follow it.
    // Leaving one out would show the items in their old places there.
    swapItemSlots(a, b);
    syncItemSwapInWindows(a, b);
    clearItemUseSelectionIfSlot(a);
    clearItemUseSelectionIfSlot(b);
    swapTradeRows(1, a, b);
    swapStorageRows(1, a, b);
}
