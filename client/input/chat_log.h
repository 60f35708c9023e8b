// The chat log: a ring of 512 lines that the chat bar shows, and the chat
// line box the player types chat into.
#pragma once

#include "input/text_input.h"
#include "plat_text.h"

enum {
    CHAT_LOG_LINES = 512,
    CHAT_LOG_TEXT_SIZE = 292,   // 291 bytes and the terminator
    CHAT_LOG_COLOURS = 12,
    CHAT_LOG_KINDS = 13,
    CHAT_LINE_BYTES = 78,
};

struct ChatLogLine {
    char text[CHAT_LOG_TEXT_SIZE];   // empty: never written
    int colour;                      // 0..11
    int kind;                        // 0..12
    int codePage;                    // of the text's bytes
};

extern ChatLogLine ChatLog[CHAT_LOG_LINES];
// The line written next; the newest line is the one before it.
extern int ChatLogWritePos;
// The chat line: x 8, y 440, run 0, font 1, colour 0, one line of 78 bytes.
extern TextInputBox ChatLineBox;
// Enter on a non-empty chat line sends it through this hook with the chat
// colour; the chat line's owner sets it (installClientHooks), null sends
// nothing.
extern void (*ChatLineSubmitHook)(const TextInputBox* box, int colour);

// Posts a chat or system notice. A colour of 12 or more or a kind of 13 or
// more is dropped; a text longer than 291 bytes is cut on a character
// boundary. The text keeps its code page (Big5 unless the caller says
// otherwise), so notices in GBK or CP949 draw right.
void addChatLogLine(const char* text, int colour, int kind, int codePage = CP_BIG5);
// Entering the game: the log lines and the chat line start afresh.
void resetChat(void);
// Empties every line's text and the chat bar's counters.
void clearChatLog(void);
