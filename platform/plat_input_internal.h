// Shared by the platform layer's input files (both backends). Nothing
// outside platform/ includes this.
#pragma once

#include "plat_core.h"

// The messages of a composition reported by the desktop's input method:
// utf8 (len bytes, -1 up to the NUL) with the cursor before character
// cursorChars and selectedChars characters selected from there. An empty
// text ends the composition (PM_IME_ENDCOMPOSITION); otherwise one
// PM_IME_COMPOSITION with the text in the input code page (as
// platUtf8ToCodePageEach writes it, at most PLAT_IME_TEXT_SIZE - 1 bytes) and the
// cursor and clause in its bytes. Returns the messages written to out.
int platCompositionMessages(const char* utf8, int len, int cursorChars, int selectedChars, PlatMessage* out,
                            int maxOut);
// Committed text: PM_IME_ENDCOMPOSITION first when endComposition is 1,
// then one PM_CHAR per byte in the input code page. Returns the count.
int platCommitMessages(const char* utf8, int len, int endComposition, PlatMessage* out, int maxOut);
// Converts typed UTF-8 into a code page character by character, each as
// platTypedCharacter writes it (its form, a like one, or "?": none is left
// out); a byte that is no UTF-8 character is skipped. Conversion stops
// before a character that would not fit (outSize - 1 bytes and a NUL). LF
// not preceded by CR becomes CR LF when crlf is 1. Returns the bytes
// written. byteOfChar, when given, receives for each of the first maxChars
// input characters the output offset at which it starts (the end for those
// that did not fit).
int platUtf8ToCodePageEach(const char* utf8, int len, int codePage, int crlf, char* out, int outSize,
                           int* byteOfChar, int maxChars);

// Headless key state: follows the key messages the client takes from the
// queue (Shift, Ctrl and Alt held, Caps Lock toggled by each press).
void platNoteKeyMessage(const PlatMessage* msg);

// The SDL backend's side (sdl_input.cpp).
void sdlImeOpen(int open);
int sdlImeIsOpen(void);
// 1 once the desktop sent a composition: an input method is running.
extern int sdlImeSeen;
void sdlImeReset(void);
void sdlImeSetCaretRect(int x, int y, int width, int height);
// The clipboard's text as UTF-8 in a buffer the caller frees with
// sdlFreeText; null when there is none.
char* sdlClipboardText(void);
void sdlFreeText(char* text);
int sdlKeyState(int vk);
