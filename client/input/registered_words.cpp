/*
 * Moves the registered words between their edit boxes and the settings record, and types one on a
 * function key. Box i matches the record's slot i, so the order of the boxes is also the stored
 * format.
 */
#include "input/registered_words.h"

#include "base/dbcs_text.h"
#include "base/settings.h"
#include "input/keyboard.h"
#include "plat_core.h"
#include "sound/sound_system.h"

#include <cstring>

TextInputBox RegisteredWordBoxes[REGISTERED_WORDS];

void insertRegisteredWord(void)
{
    int n = -1;
    // No break, so the highest key wins.
    for (int f = 0; f < 8; ++f)
        if (isKeyRepeated(VK_F1 + f))
            n = f;
    if (n < 0)
        return;
    int word = n;
    // Shift+F3 gives n 2 and word 18; Ctrl+F3 gives word 10.
    if (KeyStateTable[VK_SHIFT] & KEY_HELD)
        word = 16 + n;
    else if (KeyStateTable[VK_CONTROL] & KEY_HELD)
        word = 8 + n;
    insertTextInputString(RegisteredWordBoxes[word].text);
    playSe(REGISTERED_WORD_SOUND, 320);
}

void storeRegisteredWords(void)
{
    for (int i = 0; i < REGISTERED_WORDS; ++i) {
        char* word = (char*)&SettingsRecord[SETTINGS_WORDS + i * REGISTERED_WORD_SIZE];
        int n = copyTextField(word, REGISTERED_WORD_SIZE, RegisteredWordBoxes[i].text, TEXT_INPUT_SIZE);
        // Clears what a longer earlier word left behind the new one.
        memset(word + n, 0, (size_t)(REGISTERED_WORD_SIZE - n));
    }
}

void loadRegisteredWords(const uint8_t* record)
{
    const uint8_t* r = record ? record : SettingsRecord;
    for (int i = 0; i < REGISTERED_WORDS; ++i) {
        TextInputBox& box = RegisteredWordBoxes[i];
        const char* word = (const char*)&r[SETTINGS_WORDS + i * REGISTERED_WORD_SIZE];
        int n = copyTextField(box.text, REGISTERED_WORD_SIZE, word, REGISTERED_WORD_SIZE);
        // Length and caret must follow the new text; the caret goes to its end.
        box.length = n;
        box.caret = n;
    }
}
