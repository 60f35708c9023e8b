/*
 * Keeps the table of character slots and answers questions about it. A list record carries its own
 * slot number, and the row it names is zeroed and refilled whole, so nothing of an earlier
 * character stays behind. A row counts as used exactly when its name is not empty, which is why
 * clearing a slot only has to zero it.
 */
#include "model/character_slots.h"

#include "net/payload_fields.h"

#include <cstring>

CharacterSlotData CharacterSlot[MAX_CHARACTER_SLOTS];

static int isSlot(int slot)
{
    return slot >= 0 && slot < MAX_CHARACTER_SLOTS;
}

int parseCharacterSlot(char* name, char* record)
{
    if (name == nullptr || record == nullptr)
        return -1;
    unescapeText(name);
    unescapeText(record);
    int slot = getIntegerToken(record, '|', 1);
    if (!isSlot(slot))
        return -1;
    CharacterSlotData* row = &CharacterSlot[slot];
    // Also returns faceFamilyMark to 0, which no field of the record fills.
    memset(row, 0, sizeof *row);
    // The limit is 16 bytes plus the NUL, so the strcpy below always fits.
    if (strlen(name) > CHARACTER_NAME_SIZE - 1)
        strcpy(row->name, "???");
    else
        strcpy(row->name, name);
    row->faceGraphic = getIntegerToken(record, '|', 2);
    row->level = (int16_t)getIntegerToken(record, '|', 3);
    for (int i = 0; i < 5; ++i)
        row->fiveValues[i] = getIntegerToken(record, '|', 4 + i);
    // Integer division drops the remainder: a received 57 is kept as 5.
    for (int i = 0; i < 4; ++i)
        row->fourValues[i] = getIntegerToken(record, '|', 9 + i) / 10;
    row->value13 = getIntegerToken(record, '|', 13);
    row->characterNumber = getIntegerToken(record, '|', 15);
    getStringToken(record, '|', 16, CHARACTER_TEXT_SIZE - 1, row->text);
    row->bodyFamily = getIntegerToken(record, '|', 17);
    row->value18 = getIntegerToken(record, '|', 18);
    row->value19 = getIntegerToken(record, '|', 19);
    return 0;
}

int clearCharacterSlot(int slot)
{
    if (!isSlot(slot))
        return -1;
    memset(&CharacterSlot[slot], 0, sizeof CharacterSlot[slot]);
    return 0;
}

int isCharacterSlotUsed(int slot)
{
    if (!isSlot(slot))
        return -1;
    return CharacterSlot[slot].name[0] != '\0' ? 1 : 0;
}

int isCharacterNameTaken(const char* name)
{
    if (name == nullptr)
        return 0;
    for (const CharacterSlotData& row : CharacterSlot)
        if (strcmp(row.name, name) == 0)
            return 1;
    return 0;
}
