/*
 * Holds the global tables of the game model and the operations that reset them, derive values from
 * them and put them in display order. Rows of pets, skills and titles stay where they are, because
 * other data refers to them by row number; what gets ordered is a set of keys or a copy. Such keys
 * and copies do not follow later changes, so they have to be filled again before each sort. Only
 * the item swap moves whole rows.
 */
#include "model/game_model.h"

#include "base/options.h"
#include "base/settings.h"
#include "gfx/text_wrap.h"
#include "model/own_character.h"
#include "plat_text.h"

#include <algorithm>
#include <cstring>

int receiveSuspended;
int16_t fieldSuspended;
int watchingBattle;

PlayerRecordData PlayerRecord;
int chosenFaceGraphic;
int unspentStatPoints;
int jobId;
char jobName[JOB_NAME_SIZE];
ItemRecordData ItemRecord[MAX_ITEMS];
PetRecordData PetRecord[MAX_PETS];
OrderKey PetOrderKeys[MAX_PETS];
int PetCount;
SkillRecordData SkillRecord[MAX_SKILLS];
OrderKey SkillOrderKeys[MAX_SKILLS];
PartyMemberData PartyMember[MAX_PARTY];
TitleRecordData TitleRecord[MAX_TITLES];
TitleRecordData SortedTitleRecord[MAX_TITLES];
AddressCardData AddressCard[MAX_ADDRESS_CARDS];
GuildInfoData GuildInfo;
GuildTitleData GuildTitle[MAX_GUILD_TITLES];
GuildMemberData GuildMember[MAX_GUILD_MEMBERS];
int GuildMemberCount;

const char* playerKindName(int kind)
{
    switch (kind) {
    case 0: return BIG5("人形系");
    case 1: return BIG5("龍系");
    case 2: return BIG5("不死系");
    case 3: return BIG5("飛行系");
    case 4: return BIG5("昆蟲系");
    case 5: return BIG5("植物系");
    case 6: return BIG5("野獸系");
    case 7: return BIG5("特殊系");
    case 8: return BIG5("金屬系");
    case 9: return BIG5("邪魔系");
    default: return "";
    }
}

void resetGameModel(void)
{
    memset(&PlayerRecord, 0, sizeof PlayerRecord);
    memset(ItemRecord, 0, sizeof ItemRecord);
    ownCharacterAction = nullptr;

    memset(PetRecord, 0, sizeof PetRecord);
    memset(PartyMember, 0, sizeof PartyMember);
    memset(jobName, 0, sizeof jobName);
    memset(SkillRecord, 0, sizeof SkillRecord);
    memset(AddressCard, 0, sizeof AddressCard);
    memset(PetOrderKeys, 0, sizeof PetOrderKeys);

    loadChatSettings(CurrentCharacterSlot);
    loadBgmRequest(CurrentCharacterSlot);

    partyActive = 0;
    for (PartyMemberData& member : PartyMember) {
        member.used = 0;
        member.objectId = 0;
        member.action = nullptr;
    }

    // Must come after the memset of PlayerRecord, which zeroes the portrait; the choice survives
    // because it is held outside the record.
    PlayerRecord.faceGraphic = chosenFaceGraphic;
    PlayerRecord.shownValue = 0;

    // Zero is an id that findTitleIndex would match, so empty rows need a negative one.
    for (TitleRecordData& title : TitleRecord)
        title.id = -1;

    // The memset above left recipe and material ids at 0, while an empty one is marked by -1, so
    // this has to run after it.
    for (int row = 0; row < MAX_SKILLS; ++row)
        clearSkillRecipes(row);
}

int countFreeBagSlots(void)
{
    int free = 0;
    for (int slot = ITEM_EQUIP_SLOTS; slot < MAX_ITEMS; ++slot)
        if (ItemRecord[slot].used == 0)
            ++free;
    return free;
}

int getInjuryLevel(int injury)
{
    if (injury == 0)
        return 0;
    if (injury < 26)
        return 1;
    if (injury <= 50)
        return 2;
    if (injury <= 75)
        return 3;
    return 4;
}

int findTitleIndex(int id)
{
    // Empty rows hold -1, so without this test a search for -1 would return the first empty row.
    if (id < 0)
        return -1;
    for (int row = 0; row < MAX_TITLES; ++row)
        if (TitleRecord[row].id == id)
            return row;
    return -1;
}

int countPets(void)
{
    int count = 0;
    for (const PetRecordData& pet : PetRecord)
        if (pet.present)
            ++count;
    PetCount = count;
    return count;
}

void storeItemDescription(int slot, const char* text)
{
    if (slot < 0 || slot >= MAX_ITEMS)
        return;
    ItemRecordData* item = &ItemRecord[slot];
    int lastUsed = -1;
    // Runs through all 16 lines even when the text ends early, so that lines of a longer earlier
    // description are emptied.
    for (int line = 0; line < ITEM_DESCRIPTION_LINES; ++line) {
        char* dst = item->description[line];
        dst[0] = '\0';
        // Whatever a failed wrap left in the line is dropped by ending it at its first byte.
        if (text == nullptr ||
            getWrappedLine(dst, ITEM_DESCRIPTION_LINE_SIZE, text, line, ITEM_DESCRIPTION_WIDTH) == 0)
            dst[0] = '\0';
        if (dst[0] != '\0')
            lastUsed = line;
    }
    item->pageCount = lastUsed < 0 ? 0 : lastUsed / ITEM_LINES_PER_PAGE + 1;
    item->hasText = item->description[0][0] != '\0' ? 1 : 0;
}

void clearSkillRecipes(int row)
{
    if (row < 0 || row >= MAX_SKILLS)
        return;
    SkillRecordData* skill = &SkillRecord[row];
    skill->recipeMode = 0;
    for (RecipeRecord& recipe : skill->recipes) {
        recipe.id = -1;
        for (RecipeMaterial& material : recipe.materials)
            material.id = -1;
    }
}

void fillPetOrderKeys(void)
{
    for (int row = 0; row < MAX_PETS; ++row) {
        PetOrderKeys[row].used = PetRecord[row].present ? 1 : 0;
        PetOrderKeys[row].row = (int16_t)row;
        PetOrderKeys[row].sortValue = PetRecord[row].orderValue;
    }
}

void fillPetSkillOrderKeys(int pet)
{
    if (pet < 0 || pet >= MAX_PETS)
        return;
    PetRecordData* p = &PetRecord[pet];
    for (int row = 0; row < MAX_PET_TECHNIQUES; ++row) {
        p->techniqueOrder[row].used = p->techniques[row].used ? 1 : 0;
        p->techniqueOrder[row].row = (int16_t)row;
        p->techniqueOrder[row].sortValue = p->techniques[row].orderValue;
    }
}

// Two unused rows compare equal whatever their sort values, so leftover values in them have no
// effect. The values are compared and not subtracted, since a difference could overflow int.
int compareOrderKeys(const OrderKey* a, const OrderKey* b)
{
    if ((a->used != 0) != (b->used != 0))
        return a->used ? -1 : 1;
    if (!a->used)
        return 0;
    if (a->sortValue != b->sortValue)
        return a->sortValue < b->sortValue ? -1 : 1;
    return 0;
}

void sortSkillOrder(void)
{
    for (int row = 0; row < MAX_SKILLS; ++row) {
        SkillOrderKeys[row].used = SkillRecord[row].name[0] != '\0' ? 1 : 0;
        SkillOrderKeys[row].row = (int16_t)row;
        SkillOrderKeys[row].sortValue = SkillRecord[row].orderValue;
    }
    // The test for below 0 turns the three-way result into the strict less-than that stable_sort
    // requires; accepting 0 as well would break its ordering rule.
    std::stable_sort(SkillOrderKeys, SkillOrderKeys + MAX_SKILLS,
                     [](const OrderKey& a, const OrderKey& b) { return compareOrderKeys(&a, &b) < 0; });
}

void copyTitleRows(void)
{
    // Call before sortTitleCopy, which sorts whatever the copy holds. TitleRecord itself keeps its
    // order because PlayerRecord.currentTitle is a row number in it.
    memcpy(SortedTitleRecord, TitleRecord, sizeof SortedTitleRecord);
}

int compareTitleIds(const TitleRecordData* a, const TitleRecordData* b)
{
    // Compared as plain numbers, -1 would come first, so emptiness is decided before the ids: 7,
    // -1, 3 sorts to 3, 7, -1.
    bool aEmpty = a->id < 0;
    bool bEmpty = b->id < 0;
    if (aEmpty != bEmpty)
        return aEmpty ? 1 : -1;
    if (aEmpty || a->id == b->id)
        return 0;
    return a->id < b->id ? -1 : 1;
}

void sortTitleCopy(void)
{
    std::stable_sort(SortedTitleRecord, SortedTitleRecord + MAX_TITLES,
                     [](const TitleRecordData& a, const TitleRecordData& b) { return compareTitleIds(&a, &b) < 0; });
}

void swapItemSlots(int a, int b)
{
    if (a < 0 || a >= MAX_ITEMS || b < 0 || b >= MAX_ITEMS)
        return;
    std::swap(ItemRecord[a], ItemRecord[b]);
    // Tested after the exchange, so the mark goes to the arriving item: with a = 3 and b = 12, the
    // item that was in row 12 is now in row 3 and gets it.
    if (a < ITEM_EQUIP_SLOTS)
        ItemRecord[a].flags |= ITEM_FLAG_EQUIPPED;
    if (b < ITEM_EQUIP_SLOTS)
        ItemRecord[b].flags |= ITEM_FLAG_EQUIPPED;
}
