/*
 * Keeps two fixed tables, a count per distinct name and the calls in order. They fill
 * independently: once the name table is full a new name goes uncounted but still enters the order
 * list.
 */
#include "core/stand_in_calls.h"

#include <cstring>

namespace {

struct StandInCount {
    const char* name;
    int count;
};

StandInCount Counts[STAND_IN_NAME_MAX];
int CountUsed;
const char* Order[STAND_IN_ORDER_MAX];
int OrderUsed;

StandInCount* findCount(const char* name, int create)
{
    // Equal pointers settle the match quickly; strcmp is still needed because equal literals in
    // different source files may have different addresses.
    for (int i = 0; i < CountUsed; ++i)
        if (Counts[i].name == name || strcmp(Counts[i].name, name) == 0)
            return &Counts[i];
    if (!create || CountUsed >= STAND_IN_NAME_MAX)
        return nullptr;
    Counts[CountUsed].name = name;
    Counts[CountUsed].count = 0;
    return &Counts[CountUsed++];
}

} // namespace

void noteStandInCall(const char* name)
{
    if (name == nullptr)
        return;
    StandInCount* c = findCount(name, 1);
    if (c)
        c->count++;
    if (OrderUsed < STAND_IN_ORDER_MAX)
        Order[OrderUsed++] = name;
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
    return Order[index];
}

void resetStandInCalls(void)
{
    // Resetting the two lengths is enough, since readers stop at them.
    CountUsed = 0;
    OrderUsed = 0;
}
