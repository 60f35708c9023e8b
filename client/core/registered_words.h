// The 24 registered words typed with F1 to F8: plain, with Ctrl, with Shift.
#pragma once

#include "core/text_input.h"

enum {
    REGISTERED_WORDS = 24,
    REGISTERED_WORD_SIZE = 25,   // in the settings record: 24 bytes and the terminator
};

// F1..F8, then Ctrl+F1..F8, then Shift+F1..F8; the settings record keeps
// their texts, the settings window places and edits them.
extern TextInputBox RegisteredWordBoxes[REGISTERED_WORDS];
