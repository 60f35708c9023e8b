/*
 * Puts known contents into the bank's two columns, the bag and the window state, and turns
 * columns, rows and pages into screen points to click. resetBankFixture goes first, since it wipes
 * both columns; the put functions then fill single rows. The points are worked out from
 * LegacyBankFrame's current position, so they hold only while the frame stays there.
 */
#include "legacy_bank_fixtures.h"

#include "model/game_model.h"
#include "ui_legacy/legacy_bank_window.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/server_window.h"

#include <cstdio>
#include <cstring>

void resetBankFixture(void)
{
    memset(BankColumns, 0, sizeof BankColumns);
    storedGold = 0;
    LegacyBankStateData& s = LegacyBankState;
    s.page = LEGACY_BANK_ITEMS_PAGE;
    // Row 0 can be picked, so -1 marks that none is.
    s.pickedOwnRow = -1;
    s.pickedIcon = 0;
    s.countPadOpen = 0;
    s.depositEntry = s.withdrawEntry = s.depositGold = s.withdrawGold = 0;
    ServerWindowState = {BANK_FIXTURE_TYPE, 0, BANK_FIXTURE_SEQUENCE, BANK_FIXTURE_OBJECT};
}

void putBankItem(int column, int row, const char* name, int icon, int count, int state, int flags, int pageCount)
{
    StoredItemRecord& r = BankColumns[column].rows[row];
    memset(&r, 0, sizeof r);
    r.used = 1;
    r.state = (short)state;
    r.graphic = icon;
    r.count = count;
    snprintf(r.name, sizeof r.name, "%s", name);
    snprintf(r.secondName, sizeof r.secondName, "%s2", name);
    // Only the first line of each page gets text, whatever pageCount says: for "Gem" the second
    // page starts with "Gem page 2".
    for (int line = 0; line < BANK_DESCRIPTION_LINES; line += BANK_DESCRIPTION_PAGE_LINES)
        snprintf(r.description[line], sizeof r.description[line], "%s page %d", name,
                 line / BANK_DESCRIPTION_PAGE_LINES + 1);
    r.pageCount = pageCount;
    r.flags = flags;
    // The own column mirrors the bag, so row 0 also fills slot BANK_BAG_FIRST_SLOT; state and
    // flags go to the bank row alone.
    if (column == BANK_BAG_COLUMN) {
        ItemRecordData& item = ItemRecord[BANK_BAG_FIRST_SLOT + row];
        memset(&item, 0, sizeof item);
        item.used = 1;
        snprintf(item.name, sizeof item.name, "%s", name);
        item.graphic = icon;
        item.count = count;
    }
}

void fillBankRows(int column, int used)
{
    for (int row = 0; row < BANK_ITEM_ROWS; ++row) {
        if (row < used) {
            char name[16];
            snprintf(name, sizeof name, "Item%d", row);
            putBankItem(column, row, name, 27001 + row % 3, 0, 0);
        } else {
            // An unused own row must be emptied in the bag too, or an earlier item would remain
            // there.
            memset(&BankColumns[column].rows[row], 0, sizeof BankColumns[column].rows[row]);
            if (column == BANK_BAG_COLUMN)
                memset(&ItemRecord[BANK_BAG_FIRST_SLOT + row], 0, sizeof ItemRecord[0]);
        }
    }
}

void putBankPet(int column, int row, const char* name, int level, int state, int graphic)
{
    LegacyBankPetRow& p = BankColumns[column].pets[row];
    memset(&p, 0, sizeof p);
    p.used = 1;
    p.state = (short)state;
    p.race = 2;
    p.graphic = graphic;
    p.level = level;
    p.lp = p.maxLp = 120;
    p.fp = p.maxFp = 40;
    for (int i = 0; i < LEGACY_BANK_PET_STATS; ++i)
        p.stats[i] = 10 + i;
    p.elements[0] = 100;
    p.elements[2] = 40;
    p.extra = 3;
    // Techniques 1 and 2 stay empty, which leaves a gap between the named ones.
    snprintf(p.techniques[0], sizeof p.techniques[0], "Bite");
    snprintf(p.techniques[3], sizeof p.techniques[3], "Guard");
    snprintf(p.name, sizeof p.name, "%s", name);
}

int bankX(int x)
{
    return LegacyBankFrame.x + x;
}

int bankY(int y)
{
    return LegacyBankFrame.y + y;
}

int bankCellX(int column, int cell)
{
    // Five cells to a line, 52 apart, with 23 to get inside the cell: column 0, cell 7 gives 13 +
    // 104 + 23 = 140.
    return bankX((column == 0 ? 13 : 291) + 52 * (cell % 5) + 23);
}

int bankCellY(int cell)
{
    // Cell 7 lies in the second line: 94 + 52 + 23 = 169.
    return bankY(94 + 52 * (cell / 5) + 23);
}

int bankPetX(int column)
{
    return bankX((column == 0 ? 70 : 348) + 60);
}

int bankPetY(int row)
{
    return bankY(123 + 22 * row + 7);
}

int bankPageX(int page)
{
    // The page must be 0 to 3; page 1 gives 151 + 60 = 211 within the window.
    static const int x[4] = {14, 151, 289, 426};
    return bankX(x[page] + 60);
}

int bankPageY(void)
{
    return bankY(73);
}
