// The account's two character slots, filled from the character list and
// read by the character selection and creation screens.
#pragma once

#include <cstdint>

enum {
    MAX_CHARACTER_SLOTS = 2,
    CHARACTER_NAME_SIZE = 17,
    CHARACTER_TEXT_SIZE = 64,
};

// "value N" names the list record's field N.
struct CharacterSlotData {
    char name[CHARACTER_NAME_SIZE];   // empty: the slot is free
    int16_t level;                    // field 3
    int value13;                      // shown capped at 9999
    int faceGraphic;                  // field 2
    int value18;
    int value19;                      // 0 when the character leads a family
    int faceFamilyMark;               // set by the selection screen, 0 from the list
    int fiveValues[5];                // fields 4..8
    int fourValues[4];                // fields 9..12, the server's value / 10
    int characterNumber;              // field 15: what the delete and login requests send
    int bodyFamily;                   // field 17: 0..2, negative before the selection screen set it
    char text[CHARACTER_TEXT_SIZE];   // field 16
};
extern CharacterSlotData CharacterSlot[MAX_CHARACTER_SLOTS];

// Unescapes both texts (in place), reads the slot from the record's field 1
// and fills that slot. Returns 0, or -1 (nothing changed) for a slot other
// than 0 or 1.
int parseCharacterSlot(char* name, char* record);
// 0, or -1 for a slot other than 0 or 1.
int clearCharacterSlot(int slot);
// 1 when the slot holds a character, 0 when free, -1 for a slot other than 0 or 1.
int isCharacterSlotUsed(int slot);
// 1 when either slot's name equals name byte for byte.
int isCharacterNameTaken(const char* name);
