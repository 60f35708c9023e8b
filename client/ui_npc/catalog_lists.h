// The server's category lists of the catalog: sale (A), buy (B, the same
// entries as A) and description (C), kept in "category.dat" so that they are
// downloaded again only when the server's version changes.
#pragma once

#include <cstddef>
#include <cstdint>

enum {
    CATALOG_ENTRY_COUNT = 100,
    CATALOG_NAME_SIZE = 256,
    CATALOG_ENTRY_BYTES = 272,
    CATALOG_HEADER_BYTES = 20,
    CATALOG_FILE_BYTES = CATALOG_HEADER_BYTES + 3 * CATALOG_ENTRY_COUNT * CATALOG_ENTRY_BYTES, // 81,620
};

// One category. Its file image is 272 bytes: in use (u8, then 3 unused
// bytes), key, value, name[256], mark (u8, then 3 unused bytes).
struct CatalogEntry {
    uint8_t used;  // 1 in use, 0 free
    int32_t key;   // the server's number of the category
    int32_t value; // the graphic number that shows it
    char name[CATALOG_NAME_SIZE];
    uint8_t mark; // set by the last catalog list the server opened
};

struct CatalogHeader {
    int32_t versionAB; // version of lists A and B
    int32_t versionC;  // version of list C
    int32_t countAB;   // entries in lists A and B
    int32_t countC;    // entries in list C
    int32_t mailCost;  // gold for one mini mail
};

extern CatalogHeader CatalogInfo;
extern CatalogEntry CatalogListA[CATALOG_ENTRY_COUNT];
extern CatalogEntry CatalogListB[CATALOG_ENTRY_COUNT];
extern CatalogEntry CatalogListC[CATALOG_ENTRY_COUNT];

// The graphic of the first in-use entry with this key: list 0 searches the
// sale list, list 1 the description list; -1 when none or for another list.
int getCatalogEntryValue(int key, int list);

// The list by window number (0 sale, 1 buy, 2 description); null otherwise.
CatalogEntry* catalogList(int list);
// The entry at position key of the list when the key lies in 0..99 and that
// entry is in use; null otherwise. The windows use keys as positions.
CatalogEntry* catalogEntryAt(int list, int key);
// Number of entries of the list by window number, clamped to 0..100.
int catalogListCount(int list);

// Empties the lists and the header (versions 0, every entry free).
void clearCatalogLists(void);

// The server's lists: the version, then triples of key, value and name, all
// separated by "|". The sale text fills list A and copies it into list B; the
// description text fills list C. At most 100 entries are taken.
void parseCatalogSaleList(const char* text);
void parseCatalogDescriptionList(const char* text);
// The server's versions, mini-mail cost and own key: stores the cost and the
// key, and returns the lists to ask for (bit 1 sale/buy, bit 2 description)
// whose versions differ from the stored ones.
int parseCatalogVersions(const char* text);

// "category.dat" in the bin folder below the working folder, one file for
// every account. Reading leaves the lists as they are when the file cannot
// be opened; writing is skipped silently when it cannot be.
void readCategoryDat(void);
void writeCategoryDat(void);
// The file's image from bytes (a short image fills from the start, the rest
// empty) and into CATALOG_FILE_BYTES bytes.
void loadCatalogBytes(const uint8_t* data, size_t size);
void storeCatalogBytes(uint8_t* out);
