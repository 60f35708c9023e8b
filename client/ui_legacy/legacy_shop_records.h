// The records behind the older shop lists, read the same way whichever
// table holds them: the live shop's goods for buying and selling, the
// service windows' own records for appraisal and repair.
#pragma once

#include "net/window_reply.h"
#include "ui_legacy/legacy_shop_windows.h"

struct LegacyShopRecordView {
    const char* name;
    const char* secondName;
    const char* description[LEGACY_INFO_PAGES * LEGACY_INFO_LINES];
    int icon, price, bagSlot, held, limit, extra, eligible, flags;
    int* count;
};

// The record r of a list when it is in use (r checked against the table);
// 0 for an index outside 0..19, an unused record or an unknown list.
int legacyShopRecord(int list, int record, LegacyShopRecordView* out);
// The list's kind, its confirmation's kind, and the list of a kind (-1 none).
int legacyListKind(int list);
int legacyConfirmKind(int list);
// The page clamped into the list's page count (1 or 2 pages of 10).
int legacyListPageCount(int list);
// The highest count the plus button reaches (buy 20, sell the limit,
// appraise and repair 1).
int legacyListCountMax(int list, const LegacyShopRecordView& r);
// Carried gold.
int64_t legacyGold(void);
// A value shown by "%7d": kept within the int range.
int legacyShown(int64_t value);
