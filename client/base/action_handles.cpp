/*
 * Gives Actions numeric handles through a fixed table of slots. A handle packs the slot index into
 * its low 12 bits and the slot's generation into the upper 20. Action and slot refer to each
 * other, and releasing the slot raises its generation, so handles given out earlier no longer
 * match.
 */
#include "base/action_handles.h"

#include "base/action.h"
#include "base/system_log.h"

#include <cstdio>

namespace {

enum {
    SLOT_BITS = 12,
    SLOT_MASK = (1 << SLOT_BITS) - 1,
    GENERATION_LIMIT = 1 << (32 - SLOT_BITS),
};
static_assert(ACTION_HANDLE_SLOTS == 1 << SLOT_BITS, "a handle holds its slot in its low bits");

} // namespace

ActionHandleTable ActionHandles;

namespace {

ActionHandle makeHandle(int slot)
{
    // Slot 5 in generation 3 gives 3 * 4096 + 5 = 12293.
    return (ActionHandle)(ActionHandles.slots[slot].generation << SLOT_BITS) | (ActionHandle)slot;
}

// The slot act holds, or -1 (a copied record carries another Action's slot).
int slotOf(const Action* act)
{
    // The field holds the slot plus one, so a zeroed record yields -1 here and counts as having
    // none.
    int slot = act->handleSlot - 1;
    if (slot < 0 || slot >= ACTION_HANDLE_SLOTS || ActionHandles.slots[slot].act != act)
        return -1;
    return slot;
}

} // namespace

ActionHandle actionHandleOf(Action* act)
{
    if (act == nullptr)
        return ACTION_HANDLE_NONE;
    int slot = slotOf(act);
    if (slot >= 0)
        return makeHandle(slot);
    for (int i = 0; i < ACTION_HANDLE_SLOTS; ++i) {
        // The search goes once round the table from nextFree, passing from slot 4095 to 0, so a
        // slot just freed is usually not the next one taken.
        int s = (ActionHandles.nextFree + i) % ACTION_HANDLE_SLOTS;
        ActionHandleSlot& h = ActionHandles.slots[s];
        if (h.act != nullptr)
            continue;
        // The table starts zeroed, and slot 0 in generation 0 would make handle 0, which means no
        // Action.
        if (h.generation == 0)
            h.generation = 1;
        h.act = act;
        act->handleSlot = s + 1;
        ActionHandles.nextFree = (s + 1) % ACTION_HANDLE_SLOTS;
        ActionHandles.fullLogged = 0;
        return makeHandle(s);
    }
    if (!ActionHandles.fullLogged) {
        char line[64];
        snprintf(line, sizeof line, "action handles: all %d slots taken", ACTION_HANDLE_SLOTS);
        writeSystemLog(line);
        ActionHandles.fullLogged = 1;
    }
    return ACTION_HANDLE_NONE;
}

Action* actionFromHandle(ActionHandle handle)
{
    if (handle == ACTION_HANDLE_NONE)
        return nullptr;
    // The mask keeps the index within 0 to 4095 whatever number is passed in.
    const ActionHandleSlot& h = ActionHandles.slots[handle & SLOT_MASK];
    if (h.act == nullptr || h.generation != (handle >> SLOT_BITS))
        return nullptr;
    return h.act;
}

void releaseActionHandle(Action* act)
{
    if (act == nullptr)
        return;
    int slot = slotOf(act);
    if (slot < 0)
        return;
    ActionHandleSlot& h = ActionHandles.slots[slot];
    h.act = nullptr;
    // Generations run from 1 to 1048575 and then return to 1, leaving out 0.
    h.generation = h.generation + 1 >= GENERATION_LIMIT ? 1 : h.generation + 1;
    act->handleSlot = 0;
}

void clearActionHandles(void)
{
    for (ActionHandleSlot& h : ActionHandles.slots) {
        if (h.act == nullptr)
            continue;
        // Writes into the Action, so this must run while the Actions that hold slots are still
        // allocated.
        h.act->handleSlot = 0;
        h.act = nullptr;
        // The handles given out stay stale when the slot is taken again.
        h.generation = h.generation + 1 >= GENERATION_LIMIT ? 1 : h.generation + 1;
    }
    ActionHandles.nextFree = 0;
    ActionHandles.fullLogged = 0;
}
