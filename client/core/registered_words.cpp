/*
 * Holds the registered word boxes; static storage starts them zeroed and empty.
 */
#include "core/registered_words.h"

TextInputBox RegisteredWordBoxes[REGISTERED_WORDS];
