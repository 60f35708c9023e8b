// What the windows keep about the own item slots, kept in step when two
// slots are exchanged.
#pragma once

// The windows above this floor that hold own slots, kept in step through
// these hooks (installClientHooks sets them; a null hook does nothing).
struct ItemSwapHooksData {
    // The trade offer's slots.
    void (*syncTrade)(int a, int b);
    // The family pet window's feed slot.
    void (*syncFeedBox)(int a, int b);
};
extern ItemSwapHooksData ItemSwapHooks;

// After item slots a and b were exchanged: the windows' chosen slots follow
// their items and the two slots' busy counters are swapped.
void syncItemSwapInWindows(int a, int b);
// While transformed and exactly one of a and b is slot 7, one busy count
// moves from slot 7 to the other slot before the exchange (none when slot 7
// has none), so slot 7 carries the transformation's count after it.
void moveTransformBusyMark(int a, int b);
