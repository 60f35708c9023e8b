#include "input/ime.h"

#include "base/dbcs_text.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/text_input.h"
#include "plat_input.h"
#include "plat_text.h"

#include <cstring>

char CompositionString[COMPOSITION_SIZE];
char CompositionAttr[COMPOSITION_SIZE];
int CompositionCursor;
int CompositionCodePage = CP_BIG5;
int ImeConversionMode;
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
    ImeConversionMode = platImeConversionMode();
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

namespace {

// The composition is drawn as text of the box's run + 1 over a filled box;
// the boxes stay below that text's layer (a window box's run 2 draws its
// text on layer 223, under the 224 a composition box would otherwise take).
int compositionBoxLayer(int run)
{
    int layer = run == 0 ? 210 : 224;
    int textRun = run + 1;
    if (textRun >= 0 && textRun < TEXT_RUN_COUNT && layer + 1 >= TextRunLayers[textRun])
        layer = TextRunLayers[textRun] - 2;
    return layer;
}

} // namespace

void drawImeComposition(void)
{
    const TextInputBox* box = FocusedTextBox;
    if (!isImeOpen() || box == nullptr)
        return;
    int font = box->font;
    int height = (font >= 0 && font < FONT_SLOT_COUNT) ? FontSlots[font].lineHeight : 0;
    int x = box->caretX;
    int y = box->caretY;
    platImeSetCaretRect(x, y, 2, height);
    if (CompositionString[0] == '\0')
        return;
    int layer = compositionBoxLayer(box->run);
    putTextFont(x, y, box->run + 1, font, 0, CompositionString, 0, CompositionCodePage);
    putBox(x - 1, y - 1, x + getTextWidth(CompositionString, font), y + height, layer, 1, 1);

    // The conversion target: from the first byte marked as target to the
    // next converted one.
    int n = (int)strnlen(CompositionString, COMPOSITION_SIZE - 1);
    int start = -1, end = -1;
    int clauseX = 0, endX = 0;
    int widthSoFar = 0;
    for (int i = 0; i < n;) {
        int attr = CompositionAttr[i];
        if (start < 0 && (attr == IME_ATTR_TARGET_CONVERTED || attr == IME_ATTR_TARGET_NOT_CONVERTED)) {
            start = i;
            clauseX = widthSoFar;
        } else if (start >= 0 && end < 0 && attr == IME_ATTR_CONVERTED) {
            end = i;
            endX = widthSoFar;
        }
        int size = getCharByteCount((unsigned char)CompositionString[i]);
        widthSoFar += getTextPrefixWidth(CompositionString + i, font, size);
        i += size;
    }
    if (start < 0)
        return;
    if (end < 0)
        endX = widthSoFar;
    putBox(x + clauseX - 1, y - 1, x + endX, y + height, layer + 1, 252, 1);

    // The candidates in a column through the composition line, the selected
    // one being the composition itself.
    for (int i = 0; i < ImeCandidateCount && i < IME_CANDIDATES_MAX; ++i) {
        if (i == ImeCandidateSelection)
            continue;
        const char* candidate = ImeCandidates[i];
        int cy = y + (i - ImeCandidateSelection) * height;
        putTextFont(x + clauseX, cy, 4, font, 0, candidate, 0, CompositionCodePage);
        putBox(x + clauseX - 1, cy - 1, x + clauseX + getTextWidth(candidate, font), cy + height, 217, 0, 1);
    }
}
