/*
 * Maps this frame's key messages to actions of the text input module. The arrows act only without
 * Ctrl and Shift, while the other editing keys ignore both.
 */
#include "input/keyboard.h"

#include "input/text_input.h"
#include "plat_core.h"

// Key messages (first press or auto-repeat) repeat the editing actions.
void handleEditingKeys(void)
{
    int ctrl = KeyStateTable[VK_CONTROL] & KEY_HELD;
    int shift = KeyStateTable[VK_SHIFT] & KEY_HELD;
    if (!ctrl && !shift) {
        if (isKeyRepeated(VK_UP))
            moveCaretUp();
        if (isKeyRepeated(VK_DOWN))
            moveCaretDown();
        if (isKeyRepeated(VK_LEFT))
            moveCaretLeft();
        if (isKeyRepeated(VK_RIGHT))
            moveCaretRight();
    }
    if (isKeyRepeated(VK_BACK))
        deleteCharBeforeCaret();
    if (isKeyRepeated(VK_DELETE))
        deleteCharAtCaret();
    if (isKeyRepeated(VK_TAB))
        emptyHook();
    if (isKeyRepeated(VK_RETURN))
        submitTextInput();
    // V is asked with isKeyPressed, not with the repeat test used for the keys above.
    if (ctrl && isKeyPressed('V'))
        pasteClipboardText();
}
