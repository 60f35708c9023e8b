// Scripts of timed input and message-box answers for headless runs.
//
// A script is read whole and checked before anything of it is queued, so a
// malformed line leaves the queues as they were.
#include "plat_headless.h"
#include "plat_input_internal.h"
#include "plat_internal.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Turns a text script into timed PlatMessage records and message-box answers on the fake clock.
// platHeadlessLoadScript reads the file and passes it to platHeadlessLoadScriptText, where
// parseLine fills the static Script line by line; once the last line has passed, the messages in
// front of the first await are queued. The rest stay in the Script until
// platHeadlessReleaseAwaited learns from the hook that their await is over and queues them with
// shifted ticks. Since held messages live in that one Script, another load is refused until its
// awaits are used up or platHeadlessForgetScript drops them.
enum {
    SCRIPT_MAX_BYTES = 1 << 20,
    SCRIPT_MAX_MESSAGES = PLAT_HEADLESS_MAX_TIMED,
    SCRIPT_MAX_ANSWERS = PLAT_HEADLESS_MAX_ANSWERS,
    SCRIPT_MAX_AWAITS = 64,
    AWAIT_CONDITION_SIZE = 64,
    LINE_MAX_WORDS = 8,
};

struct ScriptMessage {
    // The clock at loading plus the line's milliseconds, before any shift by awaits.
    uint32_t tick;
    PlatMessage msg;
};

// An await line: due at tick, it holds back the messages from firstMessage
// on (those of the lines after it) until its condition holds.
struct ScriptAwait {
    uint32_t tick;
    // Index into Script's messages, equal to messageCount when no message line follows. The held
    // block ends where the next await's begins, or at messageCount for the last await.
    int firstMessage;
    char condition[AWAIT_CONDITION_SIZE];
};

// Messages stay in line order and are not sorted by tick, because the awaits divide them by index.
struct Script {
    ScriptMessage messages[SCRIPT_MAX_MESSAGES];
    int messageCount;
    int answers[SCRIPT_MAX_ANSWERS];
    int answerCount;
    ScriptAwait awaits[SCRIPT_MAX_AWAITS];
    int awaitCount;
};

// The loaded script (kept for what its awaits hold back) and where it
// stands: the next await and how far the lines after the awaits passed so
// far have moved.
static Script script;
// Index into script.awaits, meaningful while awaitsLeft is set.
static int awaitNext;
// A flag, not a count: set while an await has not been passed. It also blocks loading, which would
// overwrite the held messages.
static int awaitsLeft;
// The whole shift so far rather than the last wait alone, because it is measured against unshifted
// ticks.
static uint32_t awaitShift;
// Returns 0 for "not yet", a positive number when the condition holds and a negative one when it
// is not understood.
static int (*awaitHook)(const char* condition);

// Reads a whole number (decimal, or hexadecimal after 0x) within lo..hi.
static int readNumber(const char* word, long lo, long hi, long* out)
{
    if (word == nullptr || word[0] == '\0')
        return 0;
    // The sign is taken off before the prefix is looked for, so "-0x10" reads as -16.
    const char* digits = word;
    int negative = 0;
    if (*digits == '-') {
        negative = 1;
        digits++;
    }
    // The base is given outright instead of letting strtol choose, so "010" is ten and not octal
    // eight.
    int base = 10;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits += 2;
    }
    // strtol accepts a sign of its own, which would let "--5" and "0x-5" through.
    if (*digits == '\0' || *digits == '-' || *digits == '+')
        return 0;
    errno = 0;
    char* end = nullptr;
    long v = strtol(digits, &end, base);
    // errno catches a value too large for long, and end catches trailing characters as in "12a".
    if (errno != 0 || end == digits || *end != '\0')
        return 0;
    if (negative)
        v = -v;
    if (v < lo || v > hi)
        return 0;
    *out = v;
    return 1;
}

// Copies the message. A full list gives 0, which parseLine passes on so that the load fails at
// that line.
static int addMessage(Script* s, uint32_t tick, const PlatMessage* msg)
{
    if (s->messageCount >= SCRIPT_MAX_MESSAGES)
        return 0;
    s->messages[s->messageCount].tick = tick;
    s->messages[s->messageCount].msg = *msg;
    s->messageCount++;
    return 1;
}

static int addPointer(Script* s, uint32_t tick, int kind, long x, long y)
{
    PlatMessage m = platMakeMessage(kind);
    m.x = (int)x;
    m.y = (int)y;
    return addMessage(s, tick, &m);
}

// One line, split into words. Returns 1 when it is understood.
static int parseLine(Script* s, char** w, int n, uint32_t start)
{
    if (n == 0)
        return 1;
    if (strcmp(w[0], "answer") == 0) {
        if (n != 2 || s->answerCount >= SCRIPT_MAX_ANSWERS)
            return 0;
        int a;
        if (strcmp(w[1], "ok") == 0)
            a = PLAT_IDOK;
        else if (strcmp(w[1], "cancel") == 0)
            a = PLAT_IDCANCEL;
        else if (strcmp(w[1], "yes") == 0)
            a = PLAT_IDYES;
        else if (strcmp(w[1], "no") == 0)
            a = PLAT_IDNO;
        else
            return 0;
        s->answers[s->answerCount++] = a;
        return 1;
    }
    if (strcmp(w[0], "at") != 0 || n < 3)
        return 0;
    long ms;
    // The limit keeps a tick less than half the 32-bit range after start, so comparing ticks by
    // signed difference still sees it as lying ahead.
    if (!readNumber(w[1], 0, INT_MAX, &ms))
        return 0;
    uint32_t tick = start + (uint32_t)ms;
    const char* what = w[2];
    if (strcmp(what, "await") == 0) {
        if (n < 4 || s->awaitCount >= SCRIPT_MAX_AWAITS)
            return 0;
        ScriptAwait* a = &s->awaits[s->awaitCount];
        size_t used = 0;
        for (int i = 3; i < n; i++) {
            size_t len = strlen(w[i]);
            // The two extra bytes are the joining blank and the final NUL.
            if (used + len + 2 > sizeof a->condition)
                return 0;
            if (i > 3)
                a->condition[used++] = ' ';
            memcpy(a->condition + used, w[i], len + 1);
            used += len;
        }
        a->tick = tick;
        // Messages added by later lines start at this index, so the await's place among the lines
        // decides what it holds back, not its time.
        a->firstMessage = s->messageCount;
        s->awaitCount++;
        return 1;
    }
    if (strcmp(what, "close") == 0) {
        if (n != 3)
            return 0;
        PlatMessage m = platMakeMessage(PM_SYSCOMMAND_CLOSE);
        return addMessage(s, tick, &m);
    }
    if (strcmp(what, "key") == 0) {
        long vk;
        if (n != 4 || !readNumber(w[3], 1, 255, &vk))
            return 0;
        PlatMessage down = platMakeMessage(PM_KEYDOWN);
        down.key = (int)vk;
        PlatMessage up = platMakeMessage(PM_KEYUP);
        up.key = (int)vk;
        // Both get the same tick; the queue keeps the order of equal ticks, so the press comes
        // first.
        return addMessage(s, tick, &down) && addMessage(s, tick, &up);
    }
    if (strcmp(what, "char") == 0) {
        long code;
        if (n != 4 || !readNumber(w[3], 1, 0xFFFF, &code))
            return 0;
        PlatMessage m = platMakeMessage(PM_CHAR);
        // A double-byte character becomes two PM_CHAR messages: 0xA440 gives 0xA4, then 0x40.
        if (code > 0xFF) {
            if ((code >> 8) < 0x80)
                return 0; // not a lead byte
            m.key = (int)(code >> 8);
            if (!addMessage(s, tick, &m))
                return 0;
            m.key = (int)(code & 0xFF);
            // The lead byte is already in the list here, but the 0 fails the whole load, so half a
            // character is not queued.
            if (m.key == 0)
                return 0;
            return addMessage(s, tick, &m);
        }
        m.key = (int)code;
        return addMessage(s, tick, &m);
    }
    if (strcmp(what, "compose") == 0 || strcmp(what, "commit") == 0) {
        int composition = strcmp(what, "compose") == 0;
        long cursor = 0, selected = 0;
        // Text starts after the two numbers of compose, or directly after commit. With
        // LINE_MAX_WORDS at 8 that leaves three words of text for compose and five for commit.
        int first = composition ? 5 : 3;
        if (composition && (n < 5 || !readNumber(w[3], 0, PLAT_IME_TEXT_SIZE, &cursor) ||
                            !readNumber(w[4], 0, PLAT_IME_TEXT_SIZE, &selected)))
            return 0;
        if (!composition && n < 4)
            return 0;
        char text[512];
        size_t used = 0;
        text[0] = '\0';
        for (int i = first; i < n; i++) {
            size_t len = strlen(w[i]);
            if (used + len + 2 > sizeof text)
                return 0;
            if (i > first)
                text[used++] = ' ';
            memcpy(text + used, w[i], len + 1);
            used += len;
        }
        // Room for the end-of-composition message and PLAT_IME_TEXT_SIZE character bytes; longer
        // committed text is cut there. The conversion runs while loading, so it uses the input
        // code page in force then.
        static PlatMessage out[PLAT_IME_TEXT_SIZE + 1];
        int count = composition ? platCompositionMessages(text, -1, (int)cursor, (int)selected, out, 1)
                                : platCommitMessages(text, -1, 1, out, PLAT_IME_TEXT_SIZE + 1);
        for (int i = 0; i < count; i++)
            if (!addMessage(s, tick, &out[i]))
                return 0;
        return 1;
    }
    if (strcmp(what, "click") == 0 || strcmp(what, "move") == 0) {
        long x, y;
        if (n != 5 || !readNumber(w[3], INT_MIN / 2, INT_MAX / 2, &x) || !readNumber(w[4], INT_MIN / 2, INT_MAX / 2, &y))
            return 0;
        if (!addPointer(s, tick, PM_MOUSEMOVE, x, y))
            return 0;
        // The second letter tells "click" from "move", which stops after the pointer message.
        if (what[1] == 'l')
            return addPointer(s, tick, PM_LBUTTONDOWN, x, y) && addPointer(s, tick, PM_LBUTTONUP, x, y);
        return 1;
    }
    // The right button, and the second press of a double click (the first
    // is a click line before it), of either button.
    struct ButtonWord {
        const char* word;
        int first, second;   // messages after the move; PM_NONE none
    };
    static const ButtonWord buttons[] = {
        {"rclick", PM_RBUTTONDOWN, PM_RBUTTONUP},     {"rdown", PM_RBUTTONDOWN, PM_NONE},
        {"rup", PM_RBUTTONUP, PM_NONE},               {"dblclick", PM_LBUTTONDBLCLK, PM_LBUTTONUP},
        {"rdblclick", PM_RBUTTONDBLCLK, PM_RBUTTONUP},
    };
    // "rclick 50 60" adds three messages at (50, 60): the move, PM_RBUTTONDOWN and PM_RBUTTONUP.
    // "rdown" has PM_NONE as its second and adds two.
    for (const ButtonWord& b : buttons) {
        if (strcmp(what, b.word) != 0)
            continue;
        long x, y;
        if (n != 5 || !readNumber(w[3], INT_MIN / 2, INT_MAX / 2, &x) || !readNumber(w[4], INT_MIN / 2, INT_MAX / 2, &y))
            return 0;
        if (!addPointer(s, tick, PM_MOUSEMOVE, x, y) || !addPointer(s, tick, b.first, x, y))
            return 0;
        return b.second == PM_NONE || addPointer(s, tick, b.second, x, y);
    }
    if (strcmp(what, "wheel") == 0) {
        long delta;
        // Up to a hundred notches of 120 in either direction.
        if (n != 4 || !readNumber(w[3], -120 * 100, 120 * 100, &delta))
            return 0;
        PlatMessage m = platMakeMessage(PM_MOUSEWHEEL);
        m.wheel = (int)delta;
        return addMessage(s, tick, &m);
    }
    if (strcmp(what, "keydown") == 0 || strcmp(what, "keyup") == 0) {
        long vk;
        if (n != 4 || !readNumber(w[3], 1, 255, &vk))
            return 0;
        // The fourth letter is the first in which "keydown" and "keyup" differ.
        PlatMessage m = platMakeMessage(what[3] == 'd' ? PM_KEYDOWN : PM_KEYUP);
        m.key = (int)vk;
        return addMessage(s, tick, &m);
    }
    if (strcmp(what, "down") == 0 || strcmp(what, "up") == 0) {
        long x, y;
        if (n != 5 || !readNumber(w[3], INT_MIN / 2, INT_MAX / 2, &x) || !readNumber(w[4], INT_MIN / 2, INT_MAX / 2, &y))
            return 0;
        return addPointer(s, tick, PM_MOUSEMOVE, x, y) &&
               addPointer(s, tick, what[0] == 'd' ? PM_LBUTTONDOWN : PM_LBUTTONUP, x, y);
    }
    return 0;
}

int platHeadlessLoadScriptText(const char* text, const char* path)
{
    if (text == nullptr)
        return 0;
    if (path == nullptr)
        path = "script";
    if (awaitsLeft) {
        fprintf(stderr, "%s: an earlier script still waits on an await\n", path);
        return 0;
    }
    // Wipes the previous script before parsing. If a later line fails, the half-filled Script does
    // no harm, because awaitsLeft is 0 and nothing reads it.
    memset(&script, 0, sizeof script);
    uint32_t start = platTickCount();

    int lineNo = 0;
    const char* p = text;
    while (*p != '\0') {
        lineNo++;
        const char* end = strchr(p, '\n');
        size_t n = end ? (size_t)(end - p) : strlen(p);
        char line[512];
        // The limit of 511 bytes counts the comment too, as the line is measured before '#' is
        // looked for.
        if (n >= sizeof line) {
            fprintf(stderr, "%s:%d: line too long\n", path, lineNo);
            return 0;
        }
        memcpy(line, p, n);
        line[n] = '\0';
        p += n;
        if (*p == '\n')
            p++;
        // The cut is made before words are split, so a '#' inside compose or commit text ends that
        // text.
        char* hash = strchr(line, '#');
        if (hash != nullptr)
            *hash = '\0';
        // The spare slot takes a ninth word, which raises count above LINE_MAX_WORDS and so marks
        // the line as too long.
        char* words[LINE_MAX_WORDS + 1];
        int count = 0;
        char* save = nullptr;
        for (char* w = strtok_r(line, " \t\r", &save); w != nullptr; w = strtok_r(nullptr, " \t\r", &save)) {
            if (count > LINE_MAX_WORDS)
                break;
            words[count++] = w;
        }
        if (count > LINE_MAX_WORDS || !parseLine(&script, words, count, start)) {
            fprintf(stderr, "%s:%d: not understood\n", path, lineNo);
            return 0;
        }
    }

    // Messages behind awaits are counted too, although they are queued later, so a script too big
    // for the table fails here before anything is queued.
    if (platHeadlessTimedMessageCount() + script.messageCount > PLAT_HEADLESS_MAX_TIMED ||
        platHeadlessBoxAnswersLeft() + script.answerCount > PLAT_HEADLESS_MAX_ANSWERS) {
        fprintf(stderr, "%s: more messages or answers than can wait\n", path);
        return 0;
    }
    // The lines before the first await are queued now, the rest as their
    // awaits end.
    int queued = script.awaitCount > 0 ? script.awaits[0].firstMessage : script.messageCount;
    for (int i = 0; i < queued; i++)
        platHeadlessQueueMessageAt(script.messages[i].tick, &script.messages[i].msg);
    // Answers have no time and are not held back: those written after an await line are queued now
    // as well.
    for (int i = 0; i < script.answerCount; i++)
        platHeadlessQueueBoxAnswer(script.answers[i]);
    awaitNext = 0;
    awaitShift = 0;
    awaitsLeft = script.awaitCount > 0;
    return 1;
}

// The hook survives loading and forgetting a script. With null, awaits are passed as not
// understood.
void platSetScriptAwaitHook(int (*holds)(const char* condition))
{
    awaitHook = holds;
}

// The next await's time has come (moved by the waits before it); after
// platHeadlessReleaseAwaited, its condition does not hold yet.
int platHeadlessScriptAwaiting(void)
{
    // awaitsLeft is tested first, which keeps awaitNext from indexing past the last await. The
    // signed difference survives a clock wrap: due at 0xFFFFFFF0 and now at 0x10 gives 32, so the
    // await is due.
    return awaitsLeft && (int32_t)(platTickCount() - (script.awaits[awaitNext].tick + awaitShift)) >= 0;
}

// Passes the awaits that are due and fulfilled, queueing the block behind each. Example: loaded at
// 1000, "at 500 await" is due at 1500; if it holds at 1800 the shift is 300, and a following "at
// 600" message is queued for 1900. A second await at 700 is then due at 2000, and if it holds at
// 2050 the shift becomes 350.
void platHeadlessReleaseAwaited(void)
{
    while (platHeadlessScriptAwaiting()) {
        const ScriptAwait& a = script.awaits[awaitNext];
        int answer = awaitHook != nullptr ? awaitHook(a.condition) : -1;
        // awaitNext stays where it is, so the same condition is asked again at the next call.
        if (answer == 0)
            return;
        if (answer < 0)
            fprintf(stderr, "platform: the script's await \"%s\" is not understood; the script goes on\n",
                    a.condition);
        // The lines after the await move by as long as it waited.
        awaitShift = platTickCount() - a.tick;
        awaitNext++;
        int end = awaitNext < script.awaitCount ? script.awaits[awaitNext].firstMessage : script.messageCount;
        for (int i = a.firstMessage; i < end; i++)
            platHeadlessQueueMessageAt(script.messages[i].tick + awaitShift, &script.messages[i].msg);
        // Must be settled before the loop tests again, since awaitNext may now equal awaitCount.
        awaitsLeft = awaitNext < script.awaitCount;
    }
}

void platHeadlessForgetScript(void)
{
    // Messages already queued stay queued; the held ones become unreachable and the next load
    // overwrites them.
    awaitsLeft = 0;
}

int platHeadlessLoadScript(const char* path)
{
    if (path == nullptr)
        return 0;
    FILE* f = platOpenFile(path, "rb");
    if (f == nullptr) {
        fprintf(stderr, "%s: cannot be read\n", path);
        return 0;
    }
    static char text[SCRIPT_MAX_BYTES + 1];
    // Asks for one byte more than allowed, so an oversized file shows as n above SCRIPT_MAX_BYTES.
    // An accepted file leaves room for the NUL.
    size_t n = fread(text, 1, SCRIPT_MAX_BYTES + 1, f);
    int bad = ferror(f) != 0;
    fclose(f);
    if (bad || n > SCRIPT_MAX_BYTES) {
        fprintf(stderr, "%s: cannot be read or too large\n", path);
        return 0;
    }
    text[n] = '\0';
    // The parser stops at the first NUL, so one inside the file would silently drop the lines
    // after it.
    if (memchr(text, '\0', n) != nullptr) {
        fprintf(stderr, "%s: not a text file\n", path);
        return 0;
    }
    return platHeadlessLoadScriptText(text, path);
}
