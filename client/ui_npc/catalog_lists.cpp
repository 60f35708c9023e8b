/*
 * Holds the three category lists with their versions and counts, fills them from the server's text
 * or from the category file, and looks entries up for the windows. parseCatalogVersions compares
 * the server's versions with the held ones and returns which lists to ask for; the two list
 * parsers then replace those lists and their versions. The load and store functions turn the same
 * global state into a fixed byte image and back, which the file functions read and write. Lists A
 * and B come from one text and share a version and a count. An entry counts only while its used
 * byte is 1.
 */
#include "ui_npc/catalog_lists.h"

#include "base/dbcs_text.h"
#include "net/payload_fields.h"
#include "plat_core.h"
#include "ui/profile_file.h"

#include <cstdio>
#include <cstring>

CatalogHeader CatalogInfo;
CatalogEntry CatalogListA[CATALOG_ENTRY_COUNT];
CatalogEntry CatalogListB[CATALOG_ENTRY_COUNT];
CatalogEntry CatalogListC[CATALOG_ENTRY_COUNT];

namespace {

const char CATALOG_PATH[] = "bin\\category.dat";

enum {
    LIST_A_OFFSET = CATALOG_HEADER_BYTES,
    LIST_B_OFFSET = LIST_A_OFFSET + CATALOG_ENTRY_COUNT * CATALOG_ENTRY_BYTES,
    LIST_C_OFFSET = LIST_B_OFFSET + CATALOG_ENTRY_COUNT * CATALOG_ENTRY_BYTES,
    // An escaped name may take twice its bytes before it is unescaped.
    RAW_NAME_BYTES = 2 * CATALOG_NAME_SIZE,
};

// Limits a count to the size of the lists: -5 becomes 0, and 250 becomes 100.
int clampCount(int count)
{
    return count < 0 ? 0 : count > CATALOG_ENTRY_COUNT ? CATALOG_ENTRY_COUNT : count;
}

// Writes the low byte first whatever the machine's own order, so 258 is stored as 2, 1, 0, 0.
void putInt32(uint8_t* out, int32_t v)
{
    uint32_t u = (uint32_t)v;
    out[0] = (uint8_t)u;
    out[1] = (uint8_t)(u >> 8);
    out[2] = (uint8_t)(u >> 16);
    out[3] = (uint8_t)(u >> 24);
}

// Each byte is widened to unsigned before its shift; a byte of 128 or more shifted by 24 as a
// signed int would not fit.
int32_t getInt32(const uint8_t* in)
{
    return (int32_t)((uint32_t)in[0] | ((uint32_t)in[1] << 8) | ((uint32_t)in[2] << 16) | ((uint32_t)in[3] << 24));
}

// These offsets must match getEntry. The whole record is cleared first so that the gaps between
// the fields hold zeros and not whatever the buffer had before.
void putEntry(uint8_t* out, const CatalogEntry& e)
{
    memset(out, 0, CATALOG_ENTRY_BYTES);
    out[0] = e.used;
    putInt32(out + 4, e.key);
    putInt32(out + 8, e.value);
    memcpy(out + 12, e.name, CATALOG_NAME_SIZE);
    out[268] = e.mark;
}

void getEntry(const uint8_t* in, CatalogEntry* e)
{
    e->used = in[0];
    e->key = getInt32(in + 4);
    e->value = getInt32(in + 8);
    memcpy(e->name, in + 12, CATALOG_NAME_SIZE);
    // A file may hold a name without its end; the lists never do.
    e->name[CATALOG_NAME_SIZE - 1] = '\0';
    e->mark = in[268];
}

// Clears only the used bytes; keys and names stay in memory, so readers must test used. Without
// this step before a refill, a list shrinking from 100 entries to 60 would keep its old entries 60
// to 99.
void freeList(CatalogEntry* list)
{
    for (int i = 0; i < CATALOG_ENTRY_COUNT; ++i)
        list[i].used = 0;
}

// Fills list from the triples after the version; returns how many were
// taken. The list ends with the triple whose name is the text's last field,
// or after 100 entries.
int fillList(CatalogEntry* list, const char* text)
{
    int count = 0;
    while (count < CATALOG_ENTRY_COUNT) {
        // Fields count from 1 and the version is field 1, so entry 0 takes fields 2, 3 and 4, and
        // entry 1 starts at 5.
        int keyField = 2 + 3 * count;
        if (!isFieldFollowed(text, '|', keyField - 1))
            break;
        CatalogEntry& e = list[count];
        char raw[RAW_NAME_BYTES + 1];
        getStringToken(text, '|', keyField + 2, RAW_NAME_BYTES, raw);
        // Unescaped before the cut to the entry's size, so that the cut cannot fall inside an
        // escape and the limit applies to the real name.
        unescapeFieldText(raw);
        e.used = 1;
        e.key = getIntegerToken(text, '|', keyField);
        e.value = getIntegerToken(text, '|', keyField + 1);
        // The whole name array goes into the file, so the bytes behind a shorter name are zeroed
        // rather than left from the previous entry.
        memset(e.name, 0, sizeof e.name);
        copyCutOnCharacter(e.name, CATALOG_NAME_SIZE, raw);
        ++count;
        if (!isFieldFollowed(text, '|', keyField + 2))
            break;
    }
    return count;
}

} // namespace

void clearCatalogLists(void)
{
    memset(&CatalogInfo, 0, sizeof CatalogInfo);
    memset(CatalogListA, 0, sizeof CatalogListA);
    memset(CatalogListB, 0, sizeof CatalogListB);
    memset(CatalogListC, 0, sizeof CatalogListC);
}

CatalogEntry* catalogList(int list)
{
    switch (list) {
    case 0:
        return CatalogListA;
    case 1:
        return CatalogListB;
    case 2:
        return CatalogListC;
    default:
        return nullptr;
    }
}

int catalogListCount(int list)
{
    if (list == 0 || list == 1)
        return clampCount(CatalogInfo.countAB);
    if (list == 2)
        return clampCount(CatalogInfo.countC);
    return 0;
}

CatalogEntry* catalogEntryAt(int list, int key)
{
    CatalogEntry* entries = catalogList(list);
    // The server numbers each list's entries 0, 1, 2, ... in order, so the
    // windows take a key as a position; any other key names nothing.
    if (entries == nullptr || key < 0 || key >= CATALOG_ENTRY_COUNT || entries[key].used != 1)
        return nullptr;
    return &entries[key];
}

// Numbers the lists differently from catalogList: 1 means list C here, and list B cannot be
// reached. It searches by the stored key instead of taking the key as a position, and gives -1
// when no used entry has it.
int getCatalogEntryValue(int key, int list)
{
    const CatalogEntry* entries = list == 0 ? CatalogListA : list == 1 ? CatalogListC : nullptr;
    if (entries == nullptr)
        return -1;
    for (int i = 0; i < CATALOG_ENTRY_COUNT; ++i)
        if (entries[i].used == 1 && entries[i].key == key)
            return entries[i].value;
    return -1;
}

void parseCatalogSaleList(const char* text)
{
    if (text == nullptr)
        text = "";
    freeList(CatalogListA);
    freeList(CatalogListB);
    CatalogInfo.versionAB = getIntegerToken(text, '|', 1);
    CatalogInfo.countAB = fillList(CatalogListA, text);
    // Only the filled entries are copied; the others in list B stay unused from the freeList call
    // above.
    for (int i = 0; i < CatalogInfo.countAB; ++i)
        CatalogListB[i] = CatalogListA[i];
}

void parseCatalogDescriptionList(const char* text)
{
    if (text == nullptr)
        text = "";
    freeList(CatalogListC);
    CatalogInfo.versionC = getIntegerToken(text, '|', 1);
    CatalogInfo.countC = fillList(CatalogListC, text);
}

// Returns bit 1 when lists A and B are out of date and bit 2 when list C is: held versions 5 and 3
// against a text starting 5|4 give 2. The held versions are not changed here but by the list
// parsers, so a list that never arrives is reported again next time.
int parseCatalogVersions(const char* text)
{
    if (text == nullptr)
        text = "";
    int versionAB = getIntegerToken(text, '|', 1);
    int versionC = getIntegerToken(text, '|', 2);
    CatalogInfo.mailCost = getIntegerToken(text, '|', 3);
    if (ProfileRecord* own = currentStoredProfile())
        own->catalogNumber = getIntegerToken(text, '|', 4);
    int ask = 0;
    if (versionAB != CatalogInfo.versionAB)
        ask |= 1;
    if (versionC != CatalogInfo.versionC)
        ask |= 2;
    return ask;
}

// The buffer must hold CATALOG_FILE_BYTES, and the header's order must match loadCatalogBytes.
void storeCatalogBytes(uint8_t* out)
{
    putInt32(out, CatalogInfo.versionAB);
    putInt32(out + 4, CatalogInfo.versionC);
    putInt32(out + 8, CatalogInfo.countAB);
    putInt32(out + 12, CatalogInfo.countC);
    putInt32(out + 16, CatalogInfo.mailCost);
    for (int i = 0; i < CATALOG_ENTRY_COUNT; ++i) {
        putEntry(out + LIST_A_OFFSET + i * CATALOG_ENTRY_BYTES, CatalogListA[i]);
        putEntry(out + LIST_B_OFFSET + i * CATALOG_ENTRY_BYTES, CatalogListB[i]);
        putEntry(out + LIST_C_OFFSET + i * CATALOG_ENTRY_BYTES, CatalogListC[i]);
    }
}

void loadCatalogBytes(const uint8_t* data, size_t size)
{
    static uint8_t image[CATALOG_FILE_BYTES];
    // The image is static, so it is cleared for every load. A short file then leaves zeros behind
    // its end, which read as unused entries; bytes beyond the image size are ignored.
    memset(image, 0, sizeof image);
    if (data != nullptr)
        memcpy(image, data, size < sizeof image ? size : sizeof image);
    CatalogInfo.versionAB = getInt32(image);
    CatalogInfo.versionC = getInt32(image + 4);
    // The counts drive the windows' loops: a damaged file must not send them
    // past the 100 entries.
    CatalogInfo.countAB = clampCount(getInt32(image + 8));
    CatalogInfo.countC = clampCount(getInt32(image + 12));
    CatalogInfo.mailCost = getInt32(image + 16);
    for (int i = 0; i < CATALOG_ENTRY_COUNT; ++i) {
        getEntry(image + LIST_A_OFFSET + i * CATALOG_ENTRY_BYTES, &CatalogListA[i]);
        getEntry(image + LIST_B_OFFSET + i * CATALOG_ENTRY_BYTES, &CatalogListB[i]);
        getEntry(image + LIST_C_OFFSET + i * CATALOG_ENTRY_BYTES, &CatalogListC[i]);
    }
}

void readCategoryDat(void)
{
    static uint8_t bytes[CATALOG_FILE_BYTES];
    // Read-only: the lists of a file the player cannot write still load.
    FILE* f = platOpenFile(CATALOG_PATH, "rb");
    // Without a file the lists stay as they are.
    if (f == nullptr)
        return;
    size_t got = fread(bytes, 1, sizeof bytes, f);
    fclose(f);
    loadCatalogBytes(bytes, got);
}

void writeCategoryDat(void)
{
    static uint8_t bytes[CATALOG_FILE_BYTES];
    // This mode empties an existing file on opening, so the full image is written each time.
    FILE* f = platOpenFile(CATALOG_PATH, "wb+");
    if (f == nullptr)
        return;
    storeCatalogBytes(bytes);
    fwrite(bytes, 1, sizeof bytes, f);
    fclose(f);
}
