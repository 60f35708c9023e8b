// Modal message boxes. The SDL backend shows a box of its own
// (sdl_message_box.cpp); the headless backend writes the box to stderr,
// records it and answers it from the queue of scripted answers (the first
// button when none is left).
#include "plat_headless.h"
#include "plat_internal.h"
#include "plat_text.h"
#include "sdl_internal.h"

#include <cstdio>
#include <cstring>

// Turns a box request into the id of the chosen button. Both texts become UTF-8 first; then either
// the SDL box decides, or the headless path takes the oldest scripted answer and keeps a record of
// the box. Scripted answers sit in a ring described by answerHead and answerCount, so they must be
// queued before the box that is to use them. Records fill a plain array from the start, and the
// first ones are kept when it is full.
enum { ANSWER_QUEUE_SIZE = PLAT_HEADLESS_MAX_ANSWERS };

static PlatHeadlessBox boxes[PLAT_HEADLESS_MAX_BOXES];
static int boxCount;
static int answers[ANSWER_QUEUE_SIZE];
static int answerHead;
static int answerCount;

void platResetMessageBoxes(void)
{
    memset(boxes, 0, sizeof boxes);
    boxCount = 0;
    answerHead = 0;
    answerCount = 0;
}

void platTextToUtf8(const char* text, int codePage, char* out, int outSize)
{
    if (out == nullptr || outSize <= 0)
        return;
    // Set before the null check, so a missing text gives an empty string.
    out[0] = '\0';
    if (text == nullptr)
        return;
    if (codePage == CP_UTF8) {
        // Cut on a character boundary when it does not fit.
        int n = (int)strlen(text);
        if (n >= outSize) {
            n = outSize - 1;
            // Steps back while the first byte left out is a continuation byte. With outSize 4 and
            // "ab" plus a three-byte character, n goes from 3 to 2 and only "ab" is kept.
            while (n > 0 && ((unsigned char)text[n] & 0xC0) == 0x80)
                n--;
        }
        memcpy(out, text, (size_t)n);
        out[n] = '\0';
        return;
    }
    platConvertText(codePage, CP_UTF8, text, -1, out, outSize);
}

int platFirstButton(int style)
{
    return (style & 0xF) == PLAT_MB_YESNO ? PLAT_IDYES : PLAT_IDOK;
}

int platIsBoxButton(int style, int answer)
{
    // Only the low four bits choose the buttons; higher style bits are ignored here.
    switch (style & 0xF) {
    case PLAT_MB_OKCANCEL: return answer == PLAT_IDOK || answer == PLAT_IDCANCEL;
    case PLAT_MB_YESNO: return answer == PLAT_IDYES || answer == PLAT_IDNO;
    default: return answer == PLAT_IDOK;
    }
}

static const char* answerName(int answer)
{
    switch (answer) {
    case PLAT_IDOK: return "OK";
    case PLAT_IDCANCEL: return "Cancel";
    case PLAT_IDYES: return "Yes";
    case PLAT_IDNO: return "No";
    default: return "?";
    }
}

int platMessageBox(const char* text, int textCodePage, const char* caption, int captionCodePage, int style)
{
    static char textUtf8[4096];
    static char captionUtf8[512];
    platTextToUtf8(text, textCodePage, textUtf8, sizeof textUtf8);
    platTextToUtf8(caption, captionCodePage, captionUtf8, sizeof captionUtf8);

    if (platCurrentBackend == PLAT_BACKEND_SDL)
        return sdlMessageBox(textUtf8, captionUtf8, style);

    int answer = platFirstButton(style);
    if (answerCount > 0) {
        int scripted = answers[answerHead];
        answerHead = (answerHead + 1) % ANSWER_QUEUE_SIZE;
        answerCount--;
        // The scripted answer is used up even when the box has no such button; the first button
        // then stands.
        if (platIsBoxButton(style, scripted))
            answer = scripted;
    }
    fprintf(stderr, "message box [%s] %s -> %s\n", captionUtf8, textUtf8, answerName(answer));
    if (boxCount < PLAT_HEADLESS_MAX_BOXES) {
        PlatHeadlessBox* b = &boxes[boxCount];
        platTextToUtf8(text, textCodePage, b->text, sizeof b->text);
        platTextToUtf8(caption, captionCodePage, b->caption, sizeof b->caption);
        b->style = style;
        b->answer = answer;
    }
    // Counts past the end of the array too, so the total stays right when records are no longer
    // kept.
    boxCount++;
    return answer;
}

void platHeadlessQueueBoxAnswer(int answer)
{
    if (answerCount >= ANSWER_QUEUE_SIZE) {
        fprintf(stderr, "platform: too many box answers queued, %d dropped\n", answer);
        return;
    }
    // The slot after the newest answer, wrapping to 0 at the end of the array.
    answers[(answerHead + answerCount) % ANSWER_QUEUE_SIZE] = answer;
    answerCount++;
}

int platHeadlessBoxAnswersLeft(void)
{
    return answerCount;
}

int platHeadlessBoxCount(void)
{
    return boxCount;
}

const PlatHeadlessBox* platHeadlessBox(int index)
{
    // The second limit matters once boxCount has outgrown the array.
    if (index < 0 || index >= boxCount || index >= PLAT_HEADLESS_MAX_BOXES)
        return nullptr;
    return &boxes[index];
}
