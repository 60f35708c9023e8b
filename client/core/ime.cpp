#include "core/ime.h"

#include "core/stand_in_calls.h"
#include "core/text_input.h"

#include <cstring>

char CompositionString[COMPOSITION_SIZE];
int CompositionCursor;
int ConversionMode;
int SentenceMode;

static int ImeOpen;

// Stand-in until the input method is built: an open context without modes.
void initIme(void)
{
    noteStandInCall("initIme");
    CompositionString[0] = '\0';
    ImeOpen = 1;
}

void endIme(void)
{
    noteStandInCall("endIme");
    ImeOpen = 0;
}

int isImeOpen(void)
{
    return ImeOpen;
}

void resetIme(void)
{
    noteStandInCall("resetIme");
    CompositionString[0] = '\0';
}

// Stand-in until the input method is built: the result text is typed byte by
// byte (at most 255 bytes), the composition kept; no candidate list.
void handleImeComposition(const PlatMessage* msg)
{
    noteStandInCall("handleImeComposition");
    if (msg == nullptr)
        return;
    if (msg->imeFlags & 2) {
        for (int i = 0; i < COMPOSITION_SIZE - 1 && i < PLAT_IME_TEXT_SIZE && msg->resultText[i] != '\0'; ++i)
            insertTextInputChar((unsigned char)msg->resultText[i]);
    }
    if (msg->imeFlags & 1) {
        size_t n = strnlen(msg->text, PLAT_IME_TEXT_SIZE);
        if (n > COMPOSITION_SIZE - 1)
            n = COMPOSITION_SIZE - 1;
        memcpy(CompositionString, msg->text, n);
        CompositionString[n] = '\0';
        CompositionCursor = msg->imeCursor;
    }
}

void clearComposition(void)
{
    CompositionString[0] = '\0';
}

void readImeModes(void)
{
    noteStandInCall("readImeModes");
}

void drawImeComposition(void)
{
    noteStandInCall("drawImeComposition");
}
