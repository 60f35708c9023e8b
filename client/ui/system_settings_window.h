// The options of the system settings window (kept in the settings record).
#pragma once

#include <cstdint>

// 0 the client draws its sprite cursor, otherwise the desktop's cursor shows.
extern int CursorKind;
// How moving a stack of items asks for an amount (0 unless Ctrl is held,
// otherwise only while Ctrl is held).
extern int ItemMoveSetting;
// 0 wait for the vertical blank before presenting, 1 do not.
extern int16_t ScanLineSync;
