// The game model: the client's copy of what the server says about the own
// account and character. Only the receive handlers and the operations here
// (and the own-character setters) write it; the field, battle and windows
// read it every frame. All tables are fixed-size globals, emptied by
// resetGameModel when a character enters the game. Text fields are
// zero-terminated bytes in the client's code page.
#pragma once

#include <cstdint>

enum {
    MAX_ITEMS = 28,
    ITEM_EQUIP_SLOTS = 8,          // rows 0..7 equipped, 8..27 the bag
    ITEM_DESCRIPTION_LINES = 16,
    ITEM_DESCRIPTION_LINE_SIZE = 96,
    ITEM_DESCRIPTION_WIDTH = 32,   // bytes per wrapped line
    ITEM_LINES_PER_PAGE = 8,
    ITEM_FLAG_EQUIPPED = 0x80,
    MAX_PETS = 5,
    MAX_PET_TECHNIQUES = 10,
    MAX_SKILLS = 15,
    MAX_SKILL_TECHNIQUES = 11,
    MAX_RECIPES = 56,
    MAX_RECIPE_MATERIALS = 5,
    MAX_PARTY = 5,
    MAX_TITLES = 48,
    MAX_ADDRESS_CARDS = 60,
    MAX_GUILD_TITLES = 32,
    MAX_GUILD_MEMBERS = 200,
    JOB_NAME_SIZE = 24,
};

// ------------------------------------------------------------ gates

// The account is leaving the game: most handlers return at once.
extern int receiveSuspended;
// The field has given way to a battle: handlers that would add field
// objects or open windows return at once.
extern int16_t fieldSuspended;
// The player watches another party's battle.
extern int watchingBattle;

// ------------------------------------------------------------ own character

struct PlayerRecordData {
    int kind;               // 0..9, index into the kind names
    int level;
    int lp, lpMax;
    int fp, fpMax;
    int workFlag;           // non-zero while timed work is allowed
    int timeLeft;           // ms left of the server's time limit
    int timeRunning;        // non-zero while it counts down
    int timeBase;           // tick of the last count-down step
    int experience;
    int nextExperience;     // -1 when there is none
    int vitality, strength, toughness, agility, magic;
    int derivedA[3];
    int derivedB[7];
    int signedC[6];
    int signedD[4];
    int elements[4];        // 0..100 each
    int injury;             // 0..100
    int bonusCount;
    int gold;
    int currentTitle;       // row of TitleRecord shown
    int shownValue;
    char name[17];
    char titleText[17];
    char secondLabel[33];
    char thirdLabel[33];
    int valueE;
    int moveSpeed;          // percent
    int mountValue;         // 0 when dismounted
    int graphic;            // body graphic
    int faceGraphic;        // portrait graphic
    int objectId;
    int direction;          // 0..7
    int secondValue;
    uint16_t statusBits;    // party and mark bits
    uint16_t actionBits;    // action-state and lock bits
    int actionState;
    uint16_t socialFlags;
    int16_t battleRow;      // 1 front, 0 back
};
extern PlayerRecordData PlayerRecord;
// The face graphic of the character chosen on character select; the player
// record takes it when the game is entered.
extern int chosenFaceGraphic;

// Kind names of the own character, indexed by PlayerRecord.kind.
enum { PLAYER_KIND_COUNT = 10 };
const char* playerKindName(int kind);

extern int unspentStatPoints;
extern int jobId;
extern char jobName[JOB_NAME_SIZE];

// ------------------------------------------------------------ items

struct ItemRecordData {
    int16_t used;
    char name[29];
    char secondName[17];
    char description[ITEM_DESCRIPTION_LINES][ITEM_DESCRIPTION_LINE_SIZE];
    int pageCount;
    int value1;
    int graphic;
    int value2;
    int value3;
    int count;
    int kind;
    int16_t value4, value5, value6;
    uint16_t flags;         // 0x01 tradeable, 0x20/0x40 not storable, 0x80 moved into equipment
    int16_t hasText;
};
extern ItemRecordData ItemRecord[MAX_ITEMS];

// ------------------------------------------------------------ order keys

// One row of a display order: windows list rows in key order.
struct OrderKey {
    int16_t used;
    int16_t row;
    int sortValue;
};

// ------------------------------------------------------------ pets

struct PetTechniqueRecord {
    int16_t used;
    int16_t value2, value6, value7;
    char name[25];
    char text[97];
    int value5;
    int orderValue;
};

struct PetRecordData {
    int16_t present;
    int16_t value21;
    int16_t species;
    int level;
    int lp, lpMax, fp, fpMax;
    int values7to8[2];
    int unspentPoints;
    int valuesK1toK5[5];
    int values10to15[6];
    int valuesK10toK15[6];
    int valuesK6toK9[4];
    int values16to19[4];
    int value25;
    PetTechniqueRecord techniques[MAX_PET_TECHNIQUES];
    OrderKey techniqueOrder[MAX_PET_TECHNIQUES];
    int graphic;
    int value20;
    int16_t state;          // 2: taken into battle
    char speciesName[17];
    char ownName[17];
    int orderValue;
    int marked;
};
extern PetRecordData PetRecord[MAX_PETS];
extern OrderKey PetOrderKeys[MAX_PETS];
// Present pets, as countPets last counted them.
extern int PetCount;

// ------------------------------------------------------------ skills

struct TechniqueRecord {
    char name[25];
    char text[97];
    int fpCost;
    int value4;
    int value5Low;
    uint8_t used;
    int value6;
    int value5High;
};

struct RecipeMaterial {
    int id;                 // -1 none
    int count;
    char name[29];
};

struct RecipeRecord {
    int id;                 // -1 empty
    int value6, value2, value7, value3;
    char name[29];
    char text[57];
    RecipeMaterial materials[MAX_RECIPE_MATERIALS];
};

struct SkillRecordData {
    char name[25];          // empty: row not in use
    uint8_t mark;
    int level;
    int maxLevel;
    int experience;
    int nextExperience;
    int hasRecipes;
    int kind;
    int costPercentage;
    int orderValue;
    TechniqueRecord techniques[MAX_SKILL_TECHNIQUES];
    RecipeRecord recipes[MAX_RECIPES];
    int recipeMode;
};
extern SkillRecordData SkillRecord[MAX_SKILLS];
extern OrderKey SkillOrderKeys[MAX_SKILLS];

// ------------------------------------------------------------ party

struct Action;
struct PartyMemberData {
    int16_t used;
    int objectId;
    int level;
    int value4, value3, value5;
    char name[17];
    Action* action;         // the member's Action while in view
};
extern PartyMemberData PartyMember[MAX_PARTY];

// ------------------------------------------------------------ titles

struct TitleRecordData {
    int id;                 // -1 empty
    int value;
    char name[36];
};
extern TitleRecordData TitleRecord[MAX_TITLES];
// The rows sorted by id, empty rows last; windows list this copy.
extern TitleRecordData SortedTitleRecord[MAX_TITLES];

// ------------------------------------------------------------ address book and family

// One name card of the address book (AB fills its fields 1..7 in the order
// used, name, title, registration, level, server, look; ABG the two labels).
struct AddressCardData {
    int16_t used;           // 0 free
    int16_t server;         // server the owner is on; 0, -1 and above 12 offline
    int registration;       // registration number, the tie-break of every sort
    int level;
    int look;               // character graphic
    char name[17];
    char title[17];
    char familyName[33];
    char groupText[33];
};
extern AddressCardData AddressCard[MAX_ADDRESS_CARDS];

struct GuildInfoData {
    int familyId;           // -1 none
    int value7;
    int ownTitleIndex;      // row of GuildTitle, -1 none
    int value8;
    int value12;
    char familyName[41];
    char hallName[41];
    char texts[3][41];
};
extern GuildInfoData GuildInfo;

struct GuildTitleData {
    int permissions;        // 0: row not in use
    char name[41];
};
extern GuildTitleData GuildTitle[MAX_GUILD_TITLES];

// One row of the family roster (GM and GMI fill its fields 1..8 in the
// order used, member id, names, registration, level, server, look, title
// index).
struct GuildMemberData {
    int titleIndex;         // row of GuildTitle, -1 none
    int registration;       // registration number, the tie-break
    int16_t used;           // 1 in use
    int16_t server;         // as in AddressCardData
    int memberId;           // -1 none
    int level;
    int look;
    char name[17];
    char title[17];
    char extra1[17];
    char extra2[17];
};
extern GuildMemberData GuildMember[MAX_GUILD_MEMBERS];
extern int GuildMemberCount;

// ------------------------------------------------------------ operations

// Empties the model when a character enters the game.
void resetGameModel(void);

// Bag rows (8..27) that hold no item.
int countFreeBagSlots(void);
// 0 for 0; 1 below 26 (negative too); 2 for 26..50; 3 for 51..75; 4 above.
int getInjuryLevel(int injury);
// Row of the title with this id, or -1 (also for a negative id).
int findTitleIndex(int id);
// Present pets; also stored in PetCount.
int countPets(void);
// Wraps text into the slot's 16 description lines of 32 bytes and sets its
// page count and text mark. Nothing for a slot outside 0..27.
void storeItemDescription(int slot, const char* text);
// Recipe mode 0 and every recipe and material id -1. Nothing for a row
// outside 0..14.
void clearSkillRecipes(int row);

// Fill order keys in row order (no sorting).
void fillPetOrderKeys(void);
void fillPetSkillOrderKeys(int pet);
// Fills the 15 skill keys and sorts them: rows in use first, by sort value;
// rows with equal keys keep their row order.
void sortSkillOrder(void);
// <0 when a goes before b, >0 after, 0 when their order does not matter:
// rows in use before rows not in use, then the lower sort value first.
int compareOrderKeys(const OrderKey* a, const OrderKey* b);
void copyTitleRows(void);
// Sorts the copy by id, empty rows (negative id) last; equal ids keep their
// row order.
void sortTitleCopy(void);
int compareTitleIds(const TitleRecordData* a, const TitleRecordData* b);

// Exchanges two item rows whole and marks the item now in an equipment slot.
// Nothing when either slot lies outside 0..27. The open windows follow the
// swap through the SI handler, which calls syncItemSwapInWindows after it.
void swapItemSlots(int a, int b);
