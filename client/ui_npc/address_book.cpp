#include "ui_npc/address_book.h"

int savedSortMode;
