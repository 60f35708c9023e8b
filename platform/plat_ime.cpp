// The input method: compositions and committed text as messages in the
// input code page, and the input method's switches for both backends.
#include "plat_headless.h"
#include "plat_input.h"
#include "plat_input_internal.h"
#include "plat_internal.h"
#include "plat_text.h"

#include <cstring>

// Converts UTF-8 from an input method into code-page bytes and wraps them in PlatMessage records.
// platUtf8ToCodePageEach does the conversion for both kinds of event: platCompositionMessages puts
// the whole text into one record with byte offsets for cursor and clause, while platCommitMessages
// makes one PM_CHAR per byte. The headless queue functions send their text through the same two
// translators. The switches pass to the SDL functions when platCurrentBackend is SDL; otherwise
// this flag stands in for the open state.
static int headlessImeOpen = 1;

void platResetImeState(void)
{
    headlessImeOpen = 1;
}

// Judges by the lead byte alone: 0xE7 gives 3. A continuation byte (0x80 to 0xBF) or 0xF8 and
// above gives 0, and the bytes that follow are not checked here.
static int utf8CharLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// Returns the bytes written without the NUL. byteOfChar receives the output offset at which each
// character starts; a null text returns before that table is filled. With crlf set, a lone newline
// becomes two bytes but counts as one character.
int platUtf8ToCodePageEach(const char* utf8, int len, int codePage, int crlf, char* out, int outSize,
                           int* byteOfChar, int maxChars)
{
    if (out == nullptr || outSize <= 0)
        return 0;
    out[0] = '\0';
    if (utf8 == nullptr)
        return 0;
    if (len < 0)
        len = (int)strlen(utf8);
    int written = 0;
    int chars = 0;
    int i = 0;
    char previous = '\0';
    while (i < len) {
        int n = utf8CharLength((unsigned char)utf8[i]);
        char bytes[8];
        int got = 0;
        if (crlf && utf8[i] == '\n' && previous != '\r') {
            bytes[0] = '\r';
            bytes[1] = '\n';
            got = 2;
        } else if (n != 0 && i + n <= len) {
            // Every character typed is one character of the text: its
            // form, a like one, or "?" (platTypedCharacter).
            got = platTypedCharacter(codePage, utf8 + i, n, bytes);
        }
        if (got == 0) {
            // Not UTF-8: the byte is skipped, as no character typed.
            i++;
            continue;
        }
        // Stops before a character that does not fit whole, so a double-byte character is not
        // split and the NUL has its place.
        if (written + got > outSize - 1)
            break;
        if (byteOfChar != nullptr && chars < maxChars)
            byteOfChar[chars] = written;
        chars++;
        memcpy(out + written, bytes, (size_t)got);
        written += got;
        previous = utf8[i];
        i += n;
    }
    // Entries past the last character hold the end offset. A one-byte and then a two-byte
    // character give 0, 1, 3, 3 and so on, so a cursor behind the text lands on its end.
    for (int c = chars; byteOfChar != nullptr && c < maxChars; c++)
        byteOfChar[c] = written;
    out[written] = '\0';
    return written;
}

int platCompositionMessages(const char* utf8, int len, int cursorChars, int selectedChars, PlatMessage* out,
                            int maxOut)
{
    if (out == nullptr || maxOut <= 0)
        return 0;
    if (utf8 == nullptr || len == 0 || utf8[0] == '\0') {
        out[0] = platMakeMessage(PM_IME_ENDCOMPOSITION);
        return 1;
    }
    PlatMessage m = platMakeMessage(PM_IME_COMPOSITION);
    m.codePage = platInputCodePage();
    // Offsets of every character, and of the end (one past the last).
    int byteOfChar[PLAT_IME_TEXT_SIZE + 1];
    int n = platUtf8ToCodePageEach(utf8, len, m.codePage, 0, m.text, (int)sizeof m.text, byteOfChar,
                                   PLAT_IME_TEXT_SIZE + 1);
    // Text from which no character could be converted ends the composition, as empty text does.
    if (n == 0) {
        out[0] = platMakeMessage(PM_IME_ENDCOMPOSITION);
        return 1;
    }
    // Turns a character count into a byte offset. Counts beyond the table give the end of the text
    // instead of reading past the array.
    auto offset = [&](int chars) {
        if (chars <= 0)
            return 0;
        return chars > PLAT_IME_TEXT_SIZE ? n : byteOfChar[chars];
    };
    m.imeFlags = 1;
    m.imeCursor = offset(cursorChars);
    // With three double-byte characters, cursor 1 and selection 1 give cursor 2 and clause 2 to 4.
    // Cursor 3 and selection 1 give 6 to 6, which is empty, so both ends become -1.
    if (selectedChars > 0) {
        m.imeClauseStart = m.imeCursor;
        m.imeClauseEnd = offset(cursorChars + selectedChars);
        if (m.imeClauseEnd <= m.imeClauseStart)
            m.imeClauseStart = m.imeClauseEnd = -1;
    }
    out[0] = m;
    return 1;
}

// The end-of-composition message goes first and takes one of the maxOut places. A double-byte
// character arrives as two PM_CHAR messages, lead byte first.
int platCommitMessages(const char* utf8, int len, int endComposition, PlatMessage* out, int maxOut)
{
    if (out == nullptr || maxOut <= 0)
        return 0;
    int count = 0;
    if (endComposition)
        out[count++] = platMakeMessage(PM_IME_ENDCOMPOSITION);
    char bytes[PLAT_IME_TEXT_SIZE * 4];
    int n = platUtf8ToCodePageEach(utf8, len, platInputCodePage(), 0, bytes, (int)sizeof bytes, nullptr, 0);
    for (int i = 0; i < n && count < maxOut; i++) {
        PlatMessage ch = platMakeMessage(PM_CHAR);
        // Without the cast a byte such as 0xA4 would become a negative key where char is signed.
        ch.key = (unsigned char)bytes[i];
        ch.codePage = platInputCodePage();
        out[count++] = ch;
    }
    return count;
}

void platImeOpen(int open)
{
    if (platCurrentBackend == PLAT_BACKEND_SDL)
        sdlImeOpen(open);
    else
        headlessImeOpen = open ? 1 : 0;
}

int platImeIsOpen(void)
{
    if (platCurrentBackend == PLAT_BACKEND_SDL)
        return sdlImeIsOpen();
    return headlessImeOpen;
}

// Headless runs report 0 even while headlessImeOpen is set.
int platImePresent(void)
{
    if (platCurrentBackend == PLAT_BACKEND_SDL)
        return sdlImeSeen;
    return 0;
}

void platImeReset(void)
{
    if (platCurrentBackend == PLAT_BACKEND_SDL)
        sdlImeReset();
}

void platImeSetCaretRect(int x, int y, int width, int height)
{
    if (platCurrentBackend == PLAT_BACKEND_SDL)
        sdlImeSetCaretRect(x, y, width, height);
}

// Fixed answers on purpose: the desktop's modes cannot be read (see the header).
int platImeConversionMode(void)
{
    return 0;
}

int platImeSentenceMode(void)
{
    return 0;
}

// Headless input-method events, translated as the SDL backend translates
// the desktop's.
void platHeadlessQueueCompositionAt(uint32_t tick, const char* utf8, int cursorChars, int selectedChars)
{
    PlatMessage m;
    // Empty or null text queues the message that ends the composition.
    if (platCompositionMessages(utf8, -1, cursorChars, selectedChars, &m, 1) == 1)
        platHeadlessQueueMessageAt(tick, &m);
}

void platHeadlessQueueCommitAt(uint32_t tick, const char* utf8)
{
    static PlatMessage out[PLAT_IME_TEXT_SIZE + 1];
    int n = platCommitMessages(utf8, -1, 1, out, PLAT_IME_TEXT_SIZE + 1);
    // The messages share one tick and rely on the queue keeping their order, which holds lead and
    // second bytes together.
    for (int i = 0; i < n; i++)
        platHeadlessQueueMessageAt(tick, &out[i]);
}
