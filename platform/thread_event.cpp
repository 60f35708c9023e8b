// Events and threads on the standard library. All events share one lock and
// one condition variable: there are few of them and waits are rare, and one
// lock makes waiting for any of several events straightforward.
#include "plat_thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A handle is (generation << 12) | (slot + 1): a destroyed handle never
// matches the slot's next occupant.
const int HANDLE_SLOT_BITS = 12;
const int HANDLE_SLOT_MASK = (1 << HANDLE_SLOT_BITS) - 1;

int makeHandle(int slot, uint32_t generation)
{
    return (int)(((generation & 0x7FFFFu) << HANDLE_SLOT_BITS) | (uint32_t)(slot + 1));
}

int handleSlot(int handle, int tableSize)
{
    if (handle <= 0)
        return -1;
    int slot = (handle & HANDLE_SLOT_MASK) - 1;
    return (slot >= 0 && slot < tableSize) ? slot : -1;
}

uint32_t nextGeneration(uint32_t generation)
{
    generation = (generation + 1) & 0x7FFFFu;
    return generation == 0 ? 1 : generation;
}

struct EventSlot {
    int inUse;
    uint32_t generation;
    int manualReset;
    int signalled;
};

// The lock and the condition are made once and never destroyed: a thread
// still waiting on an event when the process exits (a music stream nobody
// stopped) would otherwise make the condition's destructor wait for ever.
std::mutex& g_eventLock = *new std::mutex;
std::condition_variable& g_eventChanged = *new std::condition_variable;
EventSlot g_events[PLAT_MAX_EVENTS];

// With g_eventLock held. Returns the slot, or null for a bad handle.
EventSlot* findEvent(int handle)
{
    int slot = handleSlot(handle, PLAT_MAX_EVENTS);
    if (slot < 0)
        return nullptr;
    EventSlot* e = &g_events[slot];
    if (!e->inUse || makeHandle(slot, e->generation) != handle)
        return nullptr;
    return e;
}

// With g_eventLock held: the index of the first signalled event among those
// given (taking its signal unless it resets by hand), PLAT_WAIT_TIMEOUT when
// none is signalled, PLAT_WAIT_FAILED for a bad handle.
int takeSignalled(const int* events, int count)
{
    for (int i = 0; i < count; ++i) {
        EventSlot* e = findEvent(events[i]);
        if (!e)
            return PLAT_WAIT_FAILED;
        if (e->signalled) {
            if (!e->manualReset)
                e->signalled = 0;
            return i;
        }
    }
    return PLAT_WAIT_TIMEOUT;
}

struct ThreadSlot {
    int inUse;     // 0 free, 1 started, 2 being joined

    uint32_t generation;
    std::thread thread;
    std::atomic<int> running;
    int result;
    // A thread never joined must not end the process at exit.
    ~ThreadSlot()
    {
        if (thread.joinable())
            thread.detach();
    }
};

std::mutex g_threadLock;
ThreadSlot g_threads[PLAT_MAX_THREADS];

} // namespace

int platEventCreate(int manualReset, int initialState)
{
    std::lock_guard<std::mutex> hold(g_eventLock);
    for (int i = 0; i < PLAT_MAX_EVENTS; ++i) {
        EventSlot* e = &g_events[i];
        if (e->inUse)
            continue;
        e->inUse = 1;
        e->generation = nextGeneration(e->generation);
        e->manualReset = manualReset ? 1 : 0;
        e->signalled = initialState ? 1 : 0;
        return makeHandle(i, e->generation);
    }
    return 0;
}

void platEventDestroy(int event)
{
    std::lock_guard<std::mutex> hold(g_eventLock);
    EventSlot* e = findEvent(event);
    if (!e)
        return;
    e->inUse = 0;
    e->signalled = 0;
    g_eventChanged.notify_all();
}

int platEventSet(int event)
{
    std::lock_guard<std::mutex> hold(g_eventLock);
    EventSlot* e = findEvent(event);
    if (!e)
        return 0;
    e->signalled = 1;
    g_eventChanged.notify_all();
    return 1;
}

int platEventReset(int event)
{
    std::lock_guard<std::mutex> hold(g_eventLock);
    EventSlot* e = findEvent(event);
    if (!e)
        return 0;
    e->signalled = 0;
    return 1;
}

int platEventWaitAny(const int* events, int count, uint32_t timeoutMs)
{
    if (events == nullptr || count <= 0 || count > PLAT_MAX_WAIT_EVENTS)
        return PLAT_WAIT_FAILED;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> hold(g_eventLock);
    for (;;) {
        int taken = takeSignalled(events, count);
        if (taken != PLAT_WAIT_TIMEOUT)
            return taken;
        if (timeoutMs == PLAT_WAIT_FOREVER) {
            g_eventChanged.wait(hold);
        } else if (g_eventChanged.wait_until(hold, deadline) == std::cv_status::timeout) {
            // One last look: a set that raced with the time-out still counts.
            return takeSignalled(events, count);
        }
    }
}

int platEventWait(int event, uint32_t timeoutMs)
{
    int r = platEventWaitAny(&event, 1, timeoutMs);
    return r == 0 ? 1 : r;
}

int platThreadStart(int (*fn)(void* arg), void* arg)
{
    if (fn == nullptr)
        return 0;
    std::lock_guard<std::mutex> hold(g_threadLock);
    for (int i = 0; i < PLAT_MAX_THREADS; ++i) {
        ThreadSlot* t = &g_threads[i];
        if (t->inUse)
            continue;
        t->generation = nextGeneration(t->generation);
        t->result = 0;
        t->running.store(1);
        try {
            t->thread = std::thread([t, fn, arg]() {
                t->result = fn(arg);
                t->running.store(0);
            });
        } catch (...) {
            t->running.store(0);
            return 0;
        }
        t->inUse = 1;
        return makeHandle(i, t->generation);
    }
    return 0;
}

int platThreadJoin(int thread, int* result)
{
    ThreadSlot* t = nullptr;
    {
        std::lock_guard<std::mutex> hold(g_threadLock);
        int slot = handleSlot(thread, PLAT_MAX_THREADS);
        if (slot < 0)
            return 0;
        t = &g_threads[slot];
        if (t->inUse != 1 || makeHandle(slot, t->generation) != thread)
            return 0;
        if (t->thread.get_id() == std::this_thread::get_id())
            return 0;
        // Claimed: a second join of the same handle fails at once, and the
        // slot is not handed out again before the join has finished.
        t->inUse = 2;
    }
    t->thread.join();
    if (result)
        *result = t->result;
    std::lock_guard<std::mutex> hold(g_threadLock);
    t->inUse = 0;
    return 1;
}

int platThreadRunning(int thread)
{
    std::lock_guard<std::mutex> hold(g_threadLock);
    int slot = handleSlot(thread, PLAT_MAX_THREADS);
    if (slot < 0)
        return 0;
    ThreadSlot* t = &g_threads[slot];
    if (t->inUse != 1 || makeHandle(slot, t->generation) != thread)
        return 0;
    return t->running.load();
}
