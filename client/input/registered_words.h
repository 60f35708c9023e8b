// The 24 registered words typed with F1 to F8: plain, with Ctrl, with Shift.
#pragma once

#include "input/text_input.h"

#include <cstdint>

enum {
    REGISTERED_WORDS = 24,
    REGISTERED_WORD_SIZE = 25,   // in the settings record: 24 bytes and the terminator
    REGISTERED_WORD_SOUND = 51,
};

// F1..F8, then Ctrl+F1..F8, then Shift+F1..F8; the settings record keeps
// their texts, the settings window places and edits them.
extern TextInputBox RegisteredWordBoxes[REGISTERED_WORDS];

// F1..F8 with a key message this frame type their word into the focused
// box (Shift before Ctrl; of several keys the highest). Every frame, by the
// window manager.
void insertRegisteredWord(void);

// The words' texts to and from the settings record: store* writes the working
// record; load* reads the record given (the working one when null).
void storeRegisteredWords(void);
void loadRegisteredWords(const uint8_t* record);
