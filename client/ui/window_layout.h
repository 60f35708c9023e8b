// The saved window layout "data\WinSaveDate": every window's place and the
// window-set settings, read at client start and at every entry into the
// game, written at logout, lost connection and client exit.
//
// The file: a little-endian int32 version (19), then one 296-byte record
// per window id 0 to 64: x, y and up to three settings (int32), the rest
// zero.
#pragma once

#include <cstdint>

enum {
    LAYOUT_VERSION = 19,
    LAYOUT_RECORD_SIZE = 296,
    LAYOUT_RECORD_COUNT = 65,
    LAYOUT_FILE_SIZE = 4 + LAYOUT_RECORD_SIZE * LAYOUT_RECORD_COUNT,   // 19,244
};

// The file's path, relative to the client's folder.
extern const char* const LAYOUT_FILE_PATH;

// The file's image: built before every write, filled by every read. The
// bytes beyond a short file keep what the image held before.
extern uint8_t LayoutImage[LAYOUT_FILE_SIZE];

// Client start: the chat bar reset, the file read, the reopen marks
// cleared, the catalog file read.
void loadWindowSettings(void);
// Every window at its table place and the settings at their defaults
// (ChatBarVariant and the life-bar switch keep theirs).
void resetWindowLayout(void);
// 1 when the file was read (valid or not), 0 when it could not be; the
// layout (the file's or the defaults) is applied either way.
int readWinSaveDate(void);
// Writes the file from the slots and settings; returns 1 (a file that
// cannot be written is skipped).
int writeWinSaveDate(void);
// 1 when the image puts window 1, 4 or 6 off its table x: the image is not
// taken then.
int isHudLayoutMoved(void);
// Takes the image's places and settings; fileLength is the file's length.
void applyWinSaveDate(long fileLength);
// Windows first to 64 back at their table places (a file that ended after
// record first - 1).
void keepMissingRecordDefaults(int first);
