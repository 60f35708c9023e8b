#include "core/ime.h"

#include "core/stand_in_calls.h"
#include "core/text_input.h"
#include "plat_input.h"
#include "plat_text.h"

#include <cstring>

char CompositionString[COMPOSITION_SIZE];
char CompositionAttr[COMPOSITION_SIZE];
int CompositionCursor;
int CompositionCodePage = CP_BIG5;
int ConversionMode;
int SentenceMode;
int ImeCandidateCount;
int ImeCandidateSelection;
char ImeCandidates[IME_CANDIDATES_MAX][IME_CANDIDATE_SIZE];

static int ImeStarted;

void clearComposition(void)
{
    CompositionString[0] = '\0';
    CompositionAttr[0] = '\0';
    CompositionCursor = 0;
}

void readImeModes(void)
{
    ConversionMode = platImeConversionMode();
    SentenceMode = platImeSentenceMode();
}

void initIme(void)
{
    clearComposition();
    if (ImeStarted)
        endIme();
    platImeOpen(1);
    ImeStarted = 1;
    readImeModes();
}

void endIme(void)
{
    // The desktop's input method stays as the client found it: the layer
    // takes text from the start, so it is left on.
    ImeStarted = 0;
    ImeCandidateCount = 0;
}

int isImeOpen(void)
{
    return ImeStarted && platImeIsOpen();
}

void resetIme(void)
{
    if (!isImeOpen())
        return;
    platImeReset();
    clearComposition();
}

void handleImeComposition(const PlatMessage* msg)
{
    if (msg == nullptr)
        return;
    // The desktop keeps its candidate list to itself.
    ImeCandidateCount = 0;
    if (msg->imeFlags & 2) {
        size_t n = strnlen(msg->resultText, sizeof msg->resultText);
        if (n > COMPOSITION_SIZE - 1)
            n = COMPOSITION_SIZE - 1;
        for (size_t i = 0; i < n; ++i)
            insertTextInputChar((unsigned char)msg->resultText[i]);
    }
    if (msg->imeFlags & 1) {
        int n = (int)strnlen(msg->text, sizeof msg->text);
        if (n > COMPOSITION_SIZE - 1)
            n = COMPOSITION_SIZE - 1;
        memcpy(CompositionString, msg->text, (size_t)n);
        CompositionString[n] = '\0';
        CompositionCodePage = msg->codePage != 0 ? msg->codePage : CP_BIG5;
        // The selected clause is the conversion target; without one the
        // whole composition is still being typed.
        int start = msg->imeClauseStart;
        int end = msg->imeClauseEnd;
        int clause = start >= 0 && end > start && start < n;
        for (int i = 0; i < n; ++i) {
            if (!clause)
                CompositionAttr[i] = IME_ATTR_INPUT;
            else
                CompositionAttr[i] = (i >= start && i < end) ? IME_ATTR_TARGET_CONVERTED : IME_ATTR_CONVERTED;
        }
        CompositionAttr[n] = '\0';
        int cursor = msg->imeCursor;
        CompositionCursor = cursor < 0 ? 0 : cursor > n ? n : cursor;
        CaretBlink = CARET_SHOW_FRAMES;
    }
}

// Stand-in until the text queue is built: nothing is drawn.
void drawImeComposition(void)
{
    noteStandInCall("drawImeComposition");
}
