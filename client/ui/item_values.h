// What the windows read of an ItemRecord by meaning: the one place that
// names its numbered fields. The record's fields come in this order (icon
// graphic, item level, item id, count, kind, use flags, target flags), so
// item level = value 2, item id = value 3, use flags = value 4, target
// flags = value 5.
#pragma once

#include "model/game_model.h"

#include <cstdint>

inline int itemRecordLevel(const ItemRecordData& item) { return item.value2; }
inline int itemRecordId(const ItemRecordData& item) { return item.value3; }
inline int itemRecordUseFlags(const ItemRecordData& item) { return (uint16_t)item.value4; }
// The target flags (value 5) are read where the battle reads them:
// itemTargetFlags, model/target_fields.h.
// A guess: the record has an appraised flag, but its field is not known (it
// comes after the flags word, where the "has text" flag also stands); value 6.
inline int itemRecordAppraised(const ItemRecordData& item) { return item.value6 != 0; }
