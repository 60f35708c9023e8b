// What the windows read of an ItemRecord by meaning: the one place that
// names its numbered fields. piece-02 Part 0.3 names the fields in the
// record's order of piece-01 Part 3.140 (icon graphic, item level, item id,
// count, kind, use flags, target flags), so item level = value 2, item id =
// value 3, use flags = value 4, target flags = value 5.
#pragma once

#include "model/game_model.h"

#include <cstdint>

inline int itemRecordLevel(const ItemRecordData& item) { return item.value2; }
inline int itemRecordId(const ItemRecordData& item) { return item.value3; }
inline int itemRecordUseFlags(const ItemRecordData& item) { return (uint16_t)item.value4; }
inline int itemRecordTargetFlags(const ItemRecordData& item) { return (uint16_t)item.value5; }
// A guess: the Parts name an appraised flag but not its field (it is listed
// after the flags word, where piece-01 has the derived "has text"); value 6.
inline int itemRecordAppraised(const ItemRecordData& item) { return item.value6 != 0; }
