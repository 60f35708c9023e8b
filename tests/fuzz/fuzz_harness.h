// Shared set-up of the fuzz targets that run the client's own code: the
// platform headless in a temporary working folder of the process (the
// client writes its system log and data files into its working folder, so
// corpus folders are best given as absolute paths), inputs cut into the
// files a reader takes, and a display with its tile pool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Once per process: TOVI_HEADLESS=1, a fresh temporary working folder and
// the platform layer started. Aborts when any of it fails.
void fuzzStartClient(void);

// Cuts an input into count parts: each but the last is a 32-bit
// little-endian length (cut to what is left) and that many bytes; the last
// part is the rest. Missing parts are empty.
std::vector<std::string> fuzzSplitParts(const uint8_t* data, size_t size, int count);
// The same layout, for seed writers and tests.
std::string fuzzJoinParts(const std::vector<std::string>& parts);

// Writes bytes to a file below the working folder (Windows-style or plain
// relative path; folders on the way are made). Aborts when it cannot.
void fuzzWriteFile(const char* path, const std::string& bytes);
// Removes the file if it exists.
void fuzzRemoveFile(const char* path);

// Opens the display headless (window mode, drawing mode 1) with its work
// surfaces and the tile pool of 4096 tiles; once per process.
void fuzzStartDisplay(void);

// The line codec's writer for targets whose code sends: takes every line
// and drops it.
int fuzzDiscardWrite(int socket, const char* data, int length);

// Once per process: the client started (fuzzStartClient), its action list,
// its hooks as the client's start installs them, the built-in window table
// with the server windows' rows and the windows' default places; then, on
// every call, the line codec ready with fuzzDiscardWrite. Aborts when the
// codec cannot start. Every target that runs windows starts them here.
void fuzzStartWindows(void);

// A server line given plain (its name, then each argument and a blank, as
// formatIntArg and formatStringArg write them) encoded as the server sends
// it and handed to the client's message dispatch; a line the codec cannot
// encode is dropped. The line codec must be ready.
void fuzzDispatchPlainLine(const std::string& plain);

// One window-manager pass as a frame runs it (queues emptied, windows and
// tasks run), then the mouse's events of the pass consumed.
void fuzzWindowFrame(void);

// The character pick list or the target detail list (by window id): its
// opening effect run until it has opened, then the player's answer as a
// click gives it (a row, or a button's code); the answer's result.
int fuzzAnswerPickList(int id, int row);
