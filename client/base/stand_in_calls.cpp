/*
 * Keeps, in fixed static arrays, a count per name, a ring of the latest names and a set of answers
 * per name. noteStandInCall feeds the counts and the ring, and the query functions read them back
 * until resetStandInCalls empties both. The answers are a separate store: forcing and queuing fill
 * it, standInResult reads it and uses up the queued ones, and neither reset touches the other's
 * data.
 */
#include "base/stand_in_calls.h"

#include <cstring>

namespace {

struct StandInCount {
    const char* name;
    int count;
};

StandInCount Counts[STAND_IN_NAME_MAX];
int CountUsed;
// A ring of the latest calls.
const char* Order[STAND_IN_ORDER_MAX];
int OrderUsed;     // entries held
int OrderNext;     // where the next call goes

// Compares the pointer first as a quick match, then the text, so equal names at different
// addresses share one entry.
StandInCount* findCount(const char* name, int create)
{
    for (int i = 0; i < CountUsed; ++i)
        if (Counts[i].name == name || strcmp(Counts[i].name, name) == 0)
            return &Counts[i];
    if (!create || CountUsed >= STAND_IN_NAME_MAX)
        return nullptr;
    Counts[CountUsed].name = name;
    Counts[CountUsed].count = 0;
    return &Counts[CountUsed++];
}

struct StandInAnswer {
    const char* name;
    int forced;
    int hasForced;
    int queued[STAND_IN_QUEUE_MAX];
    int queuedCount;
};

StandInAnswer Answers[STAND_IN_ANSWER_MAX];
int AnswerUsed;

StandInAnswer* findAnswer(const char* name, int create)
{
    for (int i = 0; i < AnswerUsed; ++i)
        if (strcmp(Answers[i].name, name) == 0)
            return &Answers[i];
    if (!create || AnswerUsed >= STAND_IN_ANSWER_MAX)
        return nullptr;
    // The slot is wiped on reuse, since clearStandInResults only sets AnswerUsed back.
    StandInAnswer* a = &Answers[AnswerUsed++];
    *a = StandInAnswer{};
    a->name = name;
    return a;
}

} // namespace

void noteStandInCall(const char* name)
{
    if (name == nullptr)
        return;
    StandInCount* c = findCount(name, 1);
    // A full table leaves a new name uncounted, yet the ring below still records it.
    if (c)
        c->count++;
    Order[OrderNext] = name;
    OrderNext = (OrderNext + 1) % STAND_IN_ORDER_MAX;
    if (OrderUsed < STAND_IN_ORDER_MAX)
        OrderUsed++;
}

int standInCallCount(const char* name)
{
    if (name == nullptr)
        return 0;
    StandInCount* c = findCount(name, 0);
    return c ? c->count : 0;
}

int standInOrderCount(void)
{
    return OrderUsed;
}

const char* standInOrderName(int index)
{
    if (index < 0 || index >= OrderUsed)
        return nullptr;
    // With 3 calls held and OrderNext 3 this gives 0; with a full ring and OrderNext 5 it gives 5,
    // the slot overwritten next.
    int oldest = (OrderNext - OrderUsed + STAND_IN_ORDER_MAX) % STAND_IN_ORDER_MAX;
    return Order[(oldest + index) % STAND_IN_ORDER_MAX];
}

void resetStandInCalls(void)
{
    CountUsed = 0;
    OrderUsed = 0;
    OrderNext = 0;
}

int standInResult(const char* name, int normalResult)
{
    StandInAnswer* a = name ? findAnswer(name, 0) : nullptr;
    if (a == nullptr)
        return normalResult;
    if (a->queuedCount > 0) {
        int result = a->queued[0];
        // The rest move down one place to keep the order in which they were queued.
        for (int i = 1; i < a->queuedCount; ++i)
            a->queued[i - 1] = a->queued[i];
        a->queuedCount--;
        return result;
    }
    return a->hasForced ? a->forced : normalResult;
}

void forceStandInResult(const char* name, int result)
{
    StandInAnswer* a = name ? findAnswer(name, 1) : nullptr;
    if (a) {
        a->forced = result;
        a->hasForced = 1;
    }
}

void queueStandInResult(const char* name, int result)
{
    StandInAnswer* a = name ? findAnswer(name, 1) : nullptr;
    if (a && a->queuedCount < STAND_IN_QUEUE_MAX)
        a->queued[a->queuedCount++] = result;
}

void clearStandInResults(void)
{
    AnswerUsed = 0;
}
