// Wrapping a text into lines of a byte width for the windows.
#pragma once

// Copies line `line` (from 0) of text wrapped at width bytes into buffer
// (at most bufferSize - 1 bytes and a terminator). Returns 0 when the text
// has no such line.
int getWrappedLine(char* buffer, int bufferSize, const char* text, int line, int width);
