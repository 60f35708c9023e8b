#include "ui_npc/bank_text.h"

#include "base/dbcs_text.h"
#include "gfx/text_wrap.h"
#include "net/payload_fields.h"
#include "ui_npc/bank_data.h"

#include <cstring>

namespace {

enum {
    FIELD_MAX = 1023,
    ITEM_GROUP_FIELDS = 6,
    PET_GROUP_FIELDS = 33,
    // The positions follow from the group sizes: 2 + 20 * 6 = 122 for the first pet and 122 + 5 *
    // 33 = 287 for the gold. A change to a group size or row count moves them.
    ALL_FIRST_ITEM = 2,
    ALL_FIRST_PET = 122,
    ALL_GOLD = 287,
};

// out must hold FIELD_MAX + 1 bytes. Callers reuse one buffer, so a result has to be stored before
// the next call.
char* field(const char* text, int n, char* out)
{
    getStringToken(text, '|', n, FIELD_MAX, out);
    return unescapeFieldText(out);
}

int number(const char* text, int n)
{
    return getIntegerToken(text, '|', n);
}

// A text field that ends the whole text is not taken.
int isLast(const char* text, int n)
{
    return !isFieldFollowed(text, '|', n);
}

void readItemGroup(const char* text, int n, int row)
{
    StoredItemRecord& r = BankColumns[BANK_STORED_COLUMN].rows[row];
    char buffer[FIELD_MAX + 1];
    r.graphic = number(text, n);
    // A graphic below 1 means an empty row, which stays zeroed. Past this point the row counts as
    // used even if the text ends before the name.
    if (r.graphic < 1)
        return;
    r.used = 1;
    r.count = number(text, n + 1);
    r.flags = number(text, n + 2);
    if (isLast(text, n + 3))
        return;
    storeServerName(r.name, BANK_ITEM_NAME_SIZE, field(text, n + 3, buffer));
    if (isLast(text, n + 4))
        return;
    field(text, n + 4, buffer);
    if (buffer[0] != '\0')
        copyCutOnCharacter(r.secondName, BANK_SECOND_NAME_SIZE, buffer);
    if (isLast(text, n + 5))
        return;
    wrapStoredItemText(row, BANK_STORED_COLUMN, field(text, n + 5, buffer));
}

void readPetGroup(const char* text, int n, int pet)
{
    StoredPetRecord& p = StoredPets[pet];
    char buffer[FIELD_MAX + 1];
    if (isLast(text, n))
        return;
    storeServerName(p.name, BANK_PET_NAME_SIZE, field(text, n, buffer));
    p.level = number(text, n + 1);
    // A negative level marks an empty place: used stays 0, although the name has already been
    // stored.
    if (p.level < 0)
        return;
    p.used = 1;
    p.race = (short)number(text, n + 2);
    p.maxLp = number(text, n + 3);
    p.maxFp = number(text, n + 4);
    for (int i = 0; i < BANK_PET_STATS; ++i)
        p.stats[i] = number(text, n + 5 + i);
    p.loyalty = number(text, n + 10);
    p.extra = number(text, n + 11);
    if (isLast(text, n + 12))
        return;
    copyCutOnCharacter(p.speciesName, BANK_SPECIES_NAME_SIZE, field(text, n + 12, buffer));
    p.graphic = number(text, n + 13);
    for (int i = 0; i < BANK_PET_VALUES; ++i)
        p.values[i] = number(text, n + 14 + i);
    for (int i = 0; i < BANK_PET_ELEMENTS; ++i)
        p.elements[i] = number(text, n + 19 + i);
    for (int i = 0; i < BANK_TECHNIQUES; ++i) {
        if (isLast(text, n + 23 + i))
            continue;
        storeServerName(p.techniques[i], BANK_TECHNIQUE_NAME_SIZE, field(text, n + 23 + i, buffer));
    }
}

void clearRow(int row)
{
    memset(&BankColumns[BANK_STORED_COLUMN].rows[row], 0, sizeof(StoredItemRecord));
}

void clearPet(int pet)
{
    memset(&StoredPets[pet], 0, sizeof(StoredPetRecord));
}

} // namespace

// Returns 1 for a full A text and 0 for partial updates as well as for text it rejects, so 0 does
// not mean that nothing changed.
int parseBankText(const char* text)
{
    if (text == nullptr)
        return 0;
    char kind[FIELD_MAX + 1];
    // The length test keeps a longer word that merely begins with a known letter out of the
    // switch.
    if (getStringToken(text, '|', 1, FIELD_MAX, kind) != 0 || strlen(kind) != 1)
        return 0;
    switch (kind[0]) {
    case 'A':
        for (int r = 0; r < BANK_ITEM_ROWS; ++r) {
            clearRow(r);
            readItemGroup(text, ALL_FIRST_ITEM + ITEM_GROUP_FIELDS * r, r);
        }
        for (int p = 0; p < BANK_PET_ROWS; ++p) {
            clearPet(p);
            readPetGroup(text, ALL_FIRST_PET + PET_GROUP_FIELDS * p, p);
        }
        storedGold = number(text, ALL_GOLD);
        return 1;
    case 'G':
        storedGold = number(text, 2);
        return 0;
    case 'I':
        // An entry is the row number and its six fields, so the first row number is field 2 and
        // the next is field 9. A negative number ends the list; a skipped row still advances by
        // the full seven.
        for (int k = 2; number(text, k) >= 0; k += ITEM_GROUP_FIELDS + 1) {
            int row = number(text, k);
            // The row comes from the server: one past the 20 rows is skipped.
            if (row >= BANK_ITEM_ROWS)
                continue;
            clearRow(row);
            readItemGroup(text, k + 1, row);
        }
        return 0;
    case 'P':
        // The same walk with 34 fields an entry: pet numbers at 2, 36, 70.
        for (int k = 2; number(text, k) >= 0; k += PET_GROUP_FIELDS + 1) {
            int pet = number(text, k);
            // Likewise a pet past the five.
            if (pet >= BANK_PET_ROWS)
                continue;
            clearPet(pet);
            readPetGroup(text, k + 1, pet);
        }
        return 0;
    default:
        return 0;
    }
}

void wrapStoredItemText(int row, int column, const char* text)
{
    if (row < 0 || row >= BANK_ITEM_ROWS || column < 0 || column >= BANK_COLUMNS)
        return;
    StoredItemRecord& r = BankColumns[column].rows[row];
    int last = -1;
    for (int i = 0; i < BANK_DESCRIPTION_LINES; ++i) {
        // Emptied first, so a null text, or a line the wrapper does not write, leaves no old text
        // behind.
        r.description[i][0] = '\0';
        if (text != nullptr)
            getWrappedLine(r.description[i], BANK_DESCRIPTION_LINE_SIZE, text, i, BANK_DESCRIPTION_WIDTH);
        if (r.description[i][0] != '\0')
            last = i;
    }
    r.pageCount = last < 0 ? 0 : last / BANK_DESCRIPTION_PAGE_LINES + 1;
}
