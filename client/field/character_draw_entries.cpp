#include "field/character_draw_entries.h"

#include "base/action.h"

CharacterDrawRecord CharacterDrawEntries;

void clearCharacterDrawEntries(void)
{
    CharacterDrawEntries.count = 0;
}

static int record(const Action* act, int x, int y, float worldY, int priority, int attachedTo, int under)
{
    CharacterDrawRecord* r = &CharacterDrawEntries;
    if (r->count >= MAX_RECORDED_DRAW_ENTRIES)
        return -1;
    r->entries[r->count] = {act, act->animId, x, y, worldY, priority, attachedTo, under};
    return r->count++;
}

// Stand-in until the map renderer's draw lists exist: the entry is recorded.
int putCharacterDrawEntry(Action* act, int x, int y, float worldY, int priority)
{
    if (act == nullptr)
        return -1;
    return record(act, x, y, worldY, priority, -1, 0);
}

// Stand-in until the map renderer's draw lists exist: the attachment is recorded.
int attachDrawEntry(int entry, int under, Action* act, int x, int y)
{
    if (act == nullptr || entry < 0 || entry >= CharacterDrawEntries.count)
        return -1;
    return record(act, x, y, CharacterDrawEntries.entries[entry].worldY, 0, entry, under);
}
