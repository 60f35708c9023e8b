// The main window's message queue: messages posted by the client, timed
// messages of the headless backend and the backend's translated events, in
// one first-in first-out queue.
#include "plat_headless.h"
#include "plat_input_internal.h"
#include "plat_internal.h"
#include "sdl_internal.h"

#include <cstdio>
#include <cstring>

enum {
    QUEUE_SIZE = 1024,
    // Room kept at the end of the queue for the messages that end the
    // program, so a flood of input cannot lose a close request.
    QUEUE_RESERVE = 16,
    TIMED_SIZE = PLAT_HEADLESS_MAX_TIMED,
};

static PlatMessage queue[QUEUE_SIZE];
static int queueHead;
static int queueCount;
// One line on stderr for each run of dropped messages.
static int dropReported;

struct TimedMessage {
    uint32_t tick;
    PlatMessage msg;
};
// Sorted by due tick (by difference, so a wrap keeps the order); equal ticks
// keep the order they were queued in.
static TimedMessage timed[TIMED_SIZE];
static int timedCount;

PlatMessage platMakeMessage(int kind)
{
    PlatMessage m;
    memset(&m, 0, sizeof m);
    m.kind = kind;
    m.imeClauseStart = -1;
    m.imeClauseEnd = -1;
    return m;
}

static int endsProgram(int kind)
{
    return kind == PM_QUIT || kind == PM_DESTROY || kind == PM_CLOSE || kind == PM_SYSCOMMAND_CLOSE;
}

int platQueueAppend(const PlatMessage* msg)
{
    if (msg == nullptr)
        return 0;
    int limit = endsProgram(msg->kind) ? QUEUE_SIZE : QUEUE_SIZE - QUEUE_RESERVE;
    if (queueCount >= limit) {
        if (!dropReported)
            fprintf(stderr, "platform: message queue full, messages dropped\n");
        dropReported = 1;
        return 0;
    }
    dropReported = 0;
    queue[(queueHead + queueCount) % QUEUE_SIZE] = *msg;
    queueCount++;
    return 1;
}

void platQueueClear(void)
{
    queueHead = 0;
    queueCount = 0;
    timedCount = 0;
    platHeadlessForgetScript();
}

// Moves the timed messages that are due into the queue, in order (after
// the script lines whose await has ended have joined them).
static void releaseDueMessages(void)
{
    platHeadlessReleaseAwaited();
    if (timedCount == 0)
        return;
    uint32_t now = platTickCount();
    int released = 0;
    while (released < timedCount && (int32_t)(now - timed[released].tick) >= 0) {
        if (!platQueueAppend(&timed[released].msg))
            break; // stays timed until there is room
        released++;
    }
    if (released > 0) {
        memmove(&timed[0], &timed[released], (size_t)(timedCount - released) * sizeof timed[0]);
        timedCount -= released;
    }
}

int platPeekMessage(PlatMessage* out)
{
    releaseDueMessages();
    if (queueCount == 0 && platCurrentBackend == PLAT_BACKEND_SDL)
        sdlPumpEvents();
    if (queueCount == 0)
        return 0;
    if (out != nullptr)
        *out = queue[queueHead];
    // The headless backend's modifier state follows the keys the client takes.
    platNoteKeyMessage(&queue[queueHead]);
    queueHead = (queueHead + 1) % QUEUE_SIZE;
    queueCount--;
    return 1;
}

void platPostMessage(const PlatMessage* msg)
{
    platQueueAppend(msg);
}

void platPostQuit(int exitCode)
{
    PlatMessage m = platMakeMessage(PM_QUIT);
    m.param = exitCode;
    platQueueAppend(&m);
}

void platDefaultHandling(const PlatMessage* msg)
{
    if (msg == nullptr)
        return;
    if (msg->kind == PM_SYSCOMMAND_CLOSE) {
        PlatMessage m = platMakeMessage(PM_CLOSE);
        platQueueAppend(&m);
    } else if (msg->kind == PM_CLOSE) {
        platDestroyMainWindow();
    } else if (msg->kind == PM_SYSKEYDOWN && msg->key == VK_F4) {
        PlatMessage m = platMakeMessage(PM_SYSCOMMAND_CLOSE);
        platQueueAppend(&m);
    }
}

void platHeadlessQueueMessage(const PlatMessage* msg)
{
    platQueueAppend(msg);
}

void platHeadlessQueueMessageAt(uint32_t tick, const PlatMessage* msg)
{
    if (msg == nullptr)
        return;
    if (timedCount >= TIMED_SIZE) {
        fprintf(stderr, "platform: timed message table full, message %d dropped\n", msg->kind);
        return;
    }
    // After every message due at the same tick or before it. Differences are
    // taken against the earliest entry so that the order survives a wrap.
    int at = timedCount;
    if (timedCount > 0) {
        uint32_t base = timed[0].tick;
        int32_t key = (int32_t)(tick - base);
        if (key < 0) {
            at = 0;
        } else {
            while (at > 0 && (int32_t)(timed[at - 1].tick - base) > key)
                at--;
        }
    }
    memmove(&timed[at + 1], &timed[at], (size_t)(timedCount - at) * sizeof timed[0]);
    timed[at].tick = tick;
    timed[at].msg = *msg;
    timedCount++;
}

int platHeadlessTimedMessageCount(void)
{
    return timedCount;
}
