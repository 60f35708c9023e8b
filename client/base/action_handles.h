// Handles of Actions: a link one record keeps to another Action (a unit's
// icons, rider and overlay, the attacker that hit it, the command that
// scripted it) as a plain number instead of a pointer. A handle finds its
// Action until the list pass that frees it (a dead Action is still found,
// with its death flag set) and nothing afterwards, so a stored link never
// dangles and records holding links can be copied whole.
#pragma once

#include <cstdint>

struct Action;

typedef uint32_t ActionHandle;   // 0: no Action

enum {
    ACTION_HANDLE_SLOTS = 4096,  // Actions with a handle at one time
    ACTION_HANDLE_NONE = 0,
};

struct ActionHandleSlot {
    Action* act;            // null: free
    uint32_t generation;    // a handle of another generation finds nothing
};
struct ActionHandleTable {
    ActionHandleSlot slots[ACTION_HANDLE_SLOTS];
    int nextFree;           // where the search for a free slot starts
    int fullLogged;
};
extern ActionHandleTable ActionHandles;

// The handle of act (made on first use); 0 for null, or when every slot is
// taken (logged once until a slot frees).
ActionHandle actionHandleOf(Action* act);
// The Action of a handle, or null when the handle is 0 or its Action has
// been freed.
Action* actionFromHandle(ActionHandle handle);
// Called by FreeAction: the Action's handle finds nothing from now on.
void releaseActionHandle(Action* act);
// Forgets every handle (the list starts empty again).
void clearActionHandles(void);
