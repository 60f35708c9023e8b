// The skill master's pages: what the seven page openers (skill_master_pages.h)
// read from the server's texts and what the skill master window (window 54)
// shows and answers. The NPC name and the messages A, B and C live in the
// server-text store: the name in its title line, A in rows 0-3, B in rows
// 4-7 and C in rows 8-11.
#pragma once

#include <cstdint>

enum {
    SKILL_MASTER_FORGET_ENTRIES = 15,
    SKILL_MASTER_LEARN_ENTRIES = 16,
    SKILL_MASTER_PET_ENTRIES = 5,
    SKILL_MASTER_SLOT_ENTRIES = 10,
    SKILL_MASTER_LINE_SIZE = 81,
    SKILL_MASTER_DETAIL_LINES = 8,
    SKILL_MASTER_DESCRIPTION_LINE_SIZE = 29,
    SKILL_MASTER_MESSAGE_ROWS = 4,
};

// Page kinds.
enum {
    SKILL_PAGE_OFFER = 0,
    SKILL_PAGE_FORGET = 1,
    SKILL_PAGE_PET_OFFER = 2,
    SKILL_PAGE_PET_CHOICE = 3,
    SKILL_PAGE_PET_SLOT = 4,
    SKILL_PAGE_PET_OFFER_RACE = 12,
    SKILL_PAGE_PET_CHOICE_RACE = 13,
};

// messageCode values below 0: which message group the window shows.
enum {
    SKILL_MESSAGE_A = -1,
    SKILL_MESSAGE_B = -2,
    SKILL_MESSAGE_C = -3,
};

// backFlag values.
enum {
    SKILL_BACK_IDLE = 0,
    SKILL_BACK_PRESSED = 1,
    SKILL_BACK_REOPENING = 2,
};

struct SkillMasterForgetEntry {
    char name[22];
    int level;   // -1 with slots: the entry is absent
    int slots;
};

struct SkillMasterLearnEntry {
    int16_t used;
    int value;
    int cost;
    char name[25];
    char description[2][SKILL_MASTER_DESCRIPTION_LINE_SIZE];
};

struct SkillMasterPetEntry {
    int16_t used;
    int value;
    int slotCount;
    char name[17];
    uint8_t eligible;
    int race;       // -1 any
    uint8_t canLearn;
};

struct SkillMasterSlotEntry {
    int16_t used;
    int value;
    char name[17];
    char description[2][SKILL_MASTER_DESCRIPTION_LINE_SIZE];
};

struct SkillMasterStateData {
    uint8_t pageKind;
    int openedType;
    int npcGraphic;
    char heading[SKILL_MASTER_LINE_SIZE];
    char detailLines[SKILL_MASTER_DETAIL_LINES][SKILL_MASTER_LINE_SIZE];
    int slotsNeeded;
    int fee;
    int rightRowCount;
    int cardCount;
    int rightTop, leftTop;
    int messageCode;
    int lastHoveredCard;
    int chosenCard;
    int chosenPet;
    int chosenSlot;
    int raceFilter;
    int backFlag;
    int threshold;
};
extern SkillMasterStateData SkillMasterState;
extern SkillMasterForgetEntry SkillMasterForget[SKILL_MASTER_FORGET_ENTRIES];
extern SkillMasterLearnEntry SkillMasterLearn[SKILL_MASTER_LEARN_ENTRIES];
extern SkillMasterPetEntry SkillMasterPets[SKILL_MASTER_PET_ENTRIES];
extern SkillMasterSlotEntry SkillMasterSlots[SKILL_MASTER_SLOT_ENTRIES];

// The race names of the pet columns are petRaceName's (ui/pet_values.h).

// Message row i (0..3) of message group code (-1 A, -2 B, -3 C); null for
// anything else.
const char* skillMasterMessageRow(int code, int i);

// The reading alone of a page type's text (17, 18, 24, 42, 25, 43, 26, 44),
// without any window: the openers call it, and so do the fuzz target and the
// tests. Returns 0 for any other type.
int readSkillMasterText(int type, const char* text);

// Everything back to its state at start.
void resetSkillMasterState(void);
