/*
 * Counts clicks per spot in a pool of nodes shared between a used list and a free list. countClick
 * builds the table on first use, moves a known spot to the front, and gives a new spot a free node
 * or, when none is left, the one unused longest. Reporting rebuilds the table, which drops every
 * count.
 */
#include "input/click_guard.h"

#include "net/call_stubs.h"
#include "net/connection.h"

#include <cstdlib>
#include <cstring>

int ClickGuardNodeCount = CLICK_GUARD_NODES;
int ClickGuardThreshold = CLICK_GUARD_THRESHOLD;

namespace {

struct ClickNode {
    int x, y;
    int button;
    int count;
    ClickNode* next;
    ClickNode* prev;
};

ClickNode StaticNodes[CLICK_GUARD_NODES];
ClickNode* HeapNodes;
// Head and tail sentinels: the used list, most recent first, and the free list.
ClickNode UsedHead, UsedTail, FreeHead, FreeTail;
int Ready;

void makeEmpty(ClickNode* head, ClickNode* tail)
{
    head->prev = nullptr;
    head->next = tail;
    tail->prev = head;
    tail->next = nullptr;
}

// The sentinels give every listed node two neighbours, so no null test is needed; a sentinel
// itself must not be passed.
void unlink(ClickNode* n)
{
    n->prev->next = n->next;
    n->next->prev = n->prev;
}

void pushFront(ClickNode* head, ClickNode* n)
{
    n->prev = head;
    n->next = head->next;
    head->next->prev = n;
    head->next = n;
}

} // namespace

void freeClickGuard(void)
{
    free(HeapNodes);
    HeapNodes = nullptr;
    // The lists may still point into the freed table; clearing Ready makes countClick rebuild them
    // before walking them.
    Ready = 0;
}

void initClickGuard(void)
{
    freeClickGuard();
    ClickNode* nodes = StaticNodes;
    int count = ClickGuardNodeCount;
    if (count != CLICK_GUARD_NODES && count >= CLICK_GUARD_MIN_NODES && count <= CLICK_GUARD_MAX_NODES) {
        HeapNodes = (ClickNode*)calloc((size_t)count, sizeof(ClickNode));
        if (HeapNodes != nullptr)
            nodes = HeapNodes;
    }
    // A count out of range, such as 5000, or a failed allocation ends up here, and the global is
    // set back to match the static table.
    if (nodes == StaticNodes) {
        count = CLICK_GUARD_NODES;
        ClickGuardNodeCount = CLICK_GUARD_NODES;
    }
    memset(nodes, 0, (size_t)count * sizeof(ClickNode));
    if (ClickGuardThreshold < CLICK_GUARD_MIN_THRESHOLD)
        ClickGuardThreshold = CLICK_GUARD_THRESHOLD;
    makeEmpty(&UsedHead, &UsedTail);
    makeEmpty(&FreeHead, &FreeTail);
    for (int i = 0; i < count; ++i)
        pushFront(&FreeHead, &nodes[i]);
    Ready = 1;
}

int countClick(int x, int y, int button)
{
    if (!Ready)
        initClickGuard();
    for (ClickNode* n = UsedHead.next; n != &UsedTail; n = n->next) {
        if (n->x != x || n->y != y || n->button != button)
            continue;
        // Left clicks on A, A, B, A return 1, 1, 1, 2: the second finds A still in front, the last
        // does not.
        if (!(button == 0 && n == UsedHead.next))
            n->count++;
        unlink(n);
        pushFront(&UsedHead, n);
        return n->count;
    }
    ClickNode* n = FreeHead.next;
    if (n == &FreeTail)
        n = UsedTail.prev;   // the least recently used spot
    unlink(n);
    n->x = x;
    n->y = y;
    n->button = button;
    n->count = 1;
    pushFront(&UsedHead, n);
    return 1;
}

void reportRepeatedClicks(void)
{
    sendCH(Connection.socket, 1);
    initClickGuard();
}
