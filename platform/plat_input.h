// Keyboard extras of the platform layer: the input method, the clipboard and
// the state of the modifier keys, for both backends.
//
// Input method. The desktop's input method composes text; the layer hands
// the client its composition as PM_IME_COMPOSITION (imeFlags bit 0, the text
// in the input code page, the cursor and the selected clause in bytes of that
// text) and ends it with PM_IME_ENDCOMPOSITION. Committed text arrives as
// PM_CHAR messages, one per byte in the input code page, lead byte first,
// preceded by PM_IME_ENDCOMPOSITION while a composition was showing. The
// client draws the composition itself.
//
// Platform limits: the desktop's input method shows its own candidate
// window (the layer can only say where the caret is); no candidate list
// reaches the client. The conversion and sentence modes cannot be read:
// platImeConversionMode and platImeSentenceMode always answer 0
// (alphanumeric conversion, no sentence mode).
#pragma once

// Starts (1) or stops (0) taking text and compositions; started with the
// layer. While stopped no PM_CHAR or composition messages arrive.
void platImeOpen(int open);
int platImeIsOpen(void);
// 1 when an input method is known to run: on the desktop once it has sent a
// composition (the desktop cannot be asked whether one is installed),
// headless never.
int platImePresent(void);
// Drops a pending composition (the client forgets its own copy).
void platImeReset(void);
// Where the caret of the focused text box is, in the 640 by 480 logical
// screen, so the desktop's candidate window opens next to it.
void platImeSetCaretRect(int x, int y, int width, int height);
// The input method's conversion and sentence modes cannot be read here, so
// these do nothing on purpose and always answer 0 (alphanumeric conversion,
// no sentence mode).
int platImeConversionMode(void);
int platImeSentenceMode(void);

// The clipboard's text in a code page, as the desktop's plain-text clipboard
// gives it: lines end with CR LF, a character the code page lacks is a like
// one or "?" as in typed text, nothing is split. Writes at most outSize - 1 bytes and a NUL; returns
// the byte count, 0 when there is no text.
int platGetClipboardText(int codePage, char* out, int outSize);

// The keyboard state byte of a key, as the desktop keeps it: 0x80 while it is
// held, 0x01 while a lock key (Caps Lock) is toggled on. Known for VK_SHIFT,
// VK_CONTROL, VK_MENU and VK_CAPITAL; 0 for every other key.
int platKeyState(int vk);
