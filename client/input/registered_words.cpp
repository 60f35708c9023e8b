#include "input/registered_words.h"

#include "input/keyboard.h"
#include "plat_core.h"
#include "sound/sound_system.h"

TextInputBox RegisteredWordBoxes[REGISTERED_WORDS];

void insertRegisteredWord(void)
{
    int n = -1;
    for (int f = 0; f < 8; ++f)
        if (isKeyRepeated(VK_F1 + f))
            n = f;
    if (n < 0)
        return;
    int word = n;
    if (KeyStateTable[VK_SHIFT] & KEY_HELD)
        word = 16 + n;
    else if (KeyStateTable[VK_CONTROL] & KEY_HELD)
        word = 8 + n;
    insertTextInputString(RegisteredWordBoxes[word].text);
    playSe(REGISTERED_WORD_SOUND, 320);
}
