/*
 * Runs a doubly linked list of Actions in priority order, calling the callback of each live one
 * once per pass unless hit-stop holds it. Killing only sets a death flag; RunActions unlinks and
 * frees the record when it next reaches it, so a callback may kill its own Action and still use it
 * until it returns. InitActionList must succeed before GetAction can hand anything out, and
 * EndActionList frees what is left so that the list can be started again.
 */
#include "base/action.h"

#include "base/main_window_state.h"
#include "plat_text.h"

#include <cstdlib>
#include <cstring>

Action* ActionListHead;
Action* ActionListTail;
int HitStop;
int HitStopCounter;
int ActionAllocationsLeft = -1;
void (*KillAllActionsHook)(void);

// Actions asked for with the tail's priority: never linked into the run list,
// kept here only so that EndActionList can free them.
static Action* UnlistedActions;

static Action* newSentinel(uint8_t priority)
{
    Action* a = (Action*)calloc(1, sizeof(Action));
    if (a) {
        a->runPriority = priority;
        a->graphic = -1;
    }
    return a;
}

void InitActionList(void)
{
    if (ActionListHead != nullptr)
        return;
    ActionListHead = newSentinel(ACTION_PRIORITY_HEAD);
    ActionListTail = newSentinel(ACTION_PRIORITY_TAIL);
    // free accepts null, so a half-made pair is dropped too. The list is either complete or
    // absent, which lets the other functions test the head alone.
    if (!ActionListHead || !ActionListTail) {
        free(ActionListHead);
        free(ActionListTail);
        ActionListHead = ActionListTail = nullptr;
        return;
    }
    ActionListHead->next = ActionListTail;
    ActionListTail->prev = ActionListHead;
    HitStopCounter = 0;
}

Action* GetAction(uint8_t runPriority, int yobiSize)
{
    if (ActionListHead == nullptr)
        return nullptr;
    Action* a = nullptr;
    // A negative count is never lowered, while 2 lets two records through and refuses the third.
    // The work area is not counted.
    if (ActionAllocationsLeft != 0) {
        a = (Action*)calloc(1, sizeof(Action));
        if (ActionAllocationsLeft > 0)
            ActionAllocationsLeft--;
    }
    if (a == nullptr) {
        showMainWindowBox("GetAction Erorr!!", CP_BIG5, GBK("确认"), CP_GBK, PLAT_MB_OK);
        showMainWindowBox(CP949("메모리의 빈 용량이 충분하지 않습니다! pAct"), CP_949, "GetAction Erorr",
                          CP_BIG5, PLAT_MB_OK);
        return nullptr;
    }
    if (yobiSize > 0) {
        a->yobi = calloc(1, (size_t)yobiSize);
        if (a->yobi == nullptr) {
            free(a);
            showMainWindowBox(CP949("메모리의 빈 용량이 충분하지 않습니다! yobi"), CP_949, "GetYobi Erorr",
                              CP_BIG5, PLAT_MB_OK);
            return nullptr;
        }
    }
    a->runPriority = runPriority;
    a->graphic = -1;
    a->displayIndex = -2;
    a->animSpeed = 100;
    a->percent = 100;
    a->scaleX = 1.0f;
    a->scaleY = 1.0f;
    a->drawParams.colour = -1;
    memset(a->colourOverride, 255, sizeof a->colourOverride);

    // Before the first node of a strictly higher priority: equal priorities
    // run first in, first out. The tail is never higher, so 255 stays out.
    for (Action* n = ActionListHead->next; n != nullptr; n = n->next) {
        // With priorities 10, 10, 20 in the list, a new 10 goes just before the 20. A new 0 still
        // lands behind the head, as the search starts after it.
        if (n->runPriority > runPriority) {
            a->prev = n->prev;
            a->next = n;
            n->prev->next = a;
            n->prev = a;
            return a;
        }
    }
    a->next = UnlistedActions;
    if (UnlistedActions)
        UnlistedActions->prev = a;
    UnlistedActions = a;
    return a;
}

Action* KillAction(Action* act)
{
    if (act)
        act->dead = 1;
    return act;
}

void FreeAction(Action* act)
{
    if (act == nullptr)
        return;
    // Must come before the free: it reads the record, and the slot would otherwise keep pointing
    // at released memory.
    releaseActionHandle(act);
    free(act->yobi);
    free(act);
}

static int isHeldByHitStop(const Action* a)
{
    return (a->flags & ACT_FLAG_HIT_STOP) && HitStop == 1 && HitStopCounter != 0;
}

static void unlinkAction(Action* a)
{
    // Needs no null checks, because the sentinels give every listed Action two neighbours.
    a->prev->next = a->next;
    a->next->prev = a->prev;
}

void RunActions(void)
{
    if (ActionListHead == nullptr)
        return;
    Action* a = ActionListHead->next;
    while (a != ActionListTail) {
        if (!a->dead) {
            // An Action created here with an equal or higher priority number still runs in this
            // pass; one with a lower number waits for the next.
            if (a->callback && !isHeldByHitStop(a))
                a->callback(a);
            // Read after the callback: it may have linked new Actions behind this one.
            a = a->next;
        } else {
            Action* next = a->next;
            if (!isHeldByHitStop(a)) {
                unlinkAction(a);
                FreeAction(a);
            }
            a = next;
        }
    }
    // Counts on every pass, whether hit-stop is on or not: 0, 1, 2, 3, 0.
    if (++HitStopCounter >= 4)
        HitStopCounter = 0;
}

void KillAllActions(void)
{
    if (KillAllActionsHook)
        KillAllActionsHook();
    if (ActionListHead == nullptr)
        return;
    for (Action* a = ActionListHead->next; a != ActionListTail; a = a->next)
        a->dead = 1;
}

void EndActionList(void)
{
    if (ActionListHead == nullptr)
        return;
    KillAllActions();
    RunActions();
    // Guard: dead Actions that hit-stop held back in that pass are freed too; no later pass comes.
    Action* a = ActionListHead->next;
    // Nothing is unlinked here, since the sentinels are freed right after.
    while (a != ActionListTail) {
        Action* next = a->next;
        FreeAction(a);
        a = next;
    }
    while (UnlistedActions) {
        Action* next = UnlistedActions->next;
        FreeAction(UnlistedActions);
        UnlistedActions = next;
    }
    free(ActionListHead);
    free(ActionListTail);
    ActionListHead = ActionListTail = nullptr;
}
