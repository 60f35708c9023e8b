/*
 * Keeps rows of a bank column in step with the bag, where row r stands for slot 8 + r. One
 * function rebuilds a row from its bag slot, the other exchanges two rows; both ignore arguments
 * out of range.
 */
#include "ui_npc/bank_mirror.h"

#include "base/dbcs_text.h"
#include "model/game_model.h"
#include "ui_npc/bank_data.h"

#include <cstring>

void copyBagItemToStorage(int column, int row)
{
    if (column < 0 || column >= BANK_COLUMNS || row < 0 || row >= BANK_ITEM_ROWS)
        return;
    StoredItemRecord& r = BankColumns[column].rows[row];
    // Cleared before the used test, so an emptied bag slot also empties its row and no old text
    // remains.
    memset(&r, 0, sizeof r);
    const ItemRecordData& item = ItemRecord[BANK_BAG_FIRST_SLOT + row];
    if (!item.used)
        return;
    r.used = 1;
    r.graphic = item.graphic;
    r.count = item.count;
    r.flags = item.flags;
    if (item.secondName[0] != '\0')
        copyCutOnCharacter(r.secondName, BANK_SECOND_NAME_SIZE, item.secondName);
    copyCutOnCharacter(r.name, BANK_ITEM_NAME_SIZE, item.name);
    static_assert(sizeof r.description == sizeof item.description, "description lines differ");
    memcpy(r.description, item.description, sizeof r.description);
    // The bag's lines come from the server's text: keep each one terminated.
    for (auto& line : r.description)
        line[BANK_DESCRIPTION_LINE_SIZE - 1] = '\0';
    // Never more pages than the 16 lines hold, whatever the bag's record says.
    const int maxPages = BANK_DESCRIPTION_LINES / BANK_DESCRIPTION_PAGE_LINES;
    // With 16 lines and 8 a page the limit is 2: a count of 5 becomes 2, a negative one 0.
    r.pageCount = item.pageCount < 0 ? 0 : item.pageCount > maxPages ? maxPages : item.pageCount;
    // Either of the two flag bits is enough to mark the item as not storable.
    r.state = (r.flags & BANK_NOT_STORABLE_FLAGS) ? -1 : 0;
}

void swapStorageRows(int column, int slotA, int slotB)
{
    // One past the last slot: 8 + 20 = 28, so slot 27 maps to row 19.
    const int last = BANK_BAG_FIRST_SLOT + BANK_ITEM_ROWS;
    if (column < 0 || column >= BANK_COLUMNS || slotA < BANK_BAG_FIRST_SLOT || slotA >= last
        || slotB < BANK_BAG_FIRST_SLOT || slotB >= last)
        return;
    StoredItemRecord& a = BankColumns[column].rows[slotA - BANK_BAG_FIRST_SLOT];
    StoredItemRecord& b = BankColumns[column].rows[slotB - BANK_BAG_FIRST_SLOT];
    StoredItemRecord t = a;
    a = b;
    b = t;
}
