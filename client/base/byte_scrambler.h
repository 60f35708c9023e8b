// The keyed byte scrambler of the wire's lines, which inserts one sum byte.
// With key 0 it also protects two local files (the settings record and the
// monster album): scrambleData and unscrambleData are the same routines
// under the files' names.
#pragma once

// The byte scrambler. Output: n + 1 bytes (the sum byte inserted), or the
// first capacity bytes unchanged when n + 1 exceeds capacity; *outLength
// receives the count. An empty input gives nothing (length 0). in and out
// must not overlap; in is not changed.
void scrambleLine(const unsigned char* in, int n, int key, unsigned char* out, int* outLength,
                  int capacity);
// Reverse of scrambleLine: *outLength receives n - 1. Nothing is written when
// n is 1 or less, nor when the n - 1 bytes would exceed capacity (the length
// is still reported, so a caller expecting an exact size rejects it). in and
// out must not overlap.
void unscrambleLine(const unsigned char* in, int n, int key, unsigned char* out, int* outLength,
                    int capacity);
// The local files' names for the same routines (called with key 0).
void scrambleData(const unsigned char* in, int n, int key, unsigned char* out, int* outLength,
                  int capacity);
void unscrambleData(const unsigned char* in, int n, int key, unsigned char* out, int* outLength,
                    int capacity);
