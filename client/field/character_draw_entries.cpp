/*
 * Queues each character's picture in the map's depth lists and logs it in a fixed array, whose
 * index is the handle that attachments and overlays use to name their owner.
 */
#include "field/character_draw_entries.h"

#include "base/action.h"
#include "field/map_draw_lists.h"

CharacterDrawRecord CharacterDrawEntries;

void clearCharacterDrawEntries(void)
{
    CharacterDrawEntries.count = 0;
}

static int record(const Action* act, int x, int y, float worldY, int priority, int attachedTo, int under,
                  int mapEntry)
{
    CharacterDrawRecord* r = &CharacterDrawEntries;
    // A full record answers -1, but by then the callers below have already queued the picture with
    // the map.
    if (r->count >= MAX_RECORDED_DRAW_ENTRIES)
        return -1;
    r->entries[r->count] = {act, act->animId, x, y, worldY, priority, attachedTo, under, mapEntry};
    return r->count++;
}

int putCharacterDrawEntry(Action* act, int x, int y, float worldY, int priority)
{
    if (act == nullptr)
        return -1;
    int mapEntry = putMapCharacterEntry(act->graphic, act->movePos[0], worldY, x, y, priority, &act->drawParams);
    return record(act, x, y, worldY, priority, -1, 0, mapEntry);
}

int attachDrawEntry(int entry, int under, Action* act, int x, int y)
{
    if (act == nullptr || entry < 0 || entry >= CharacterDrawEntries.count)
        return -1;
    const CharacterDrawEntry& owner = CharacterDrawEntries.entries[entry];
    attachMapDrawEntry(owner.mapEntry, under, act->graphic, x, y, &act->drawParams);
    // Shares its owner's depth key; mapEntry is -1 because it has no character entry of its own.
    return record(act, x, y, owner.worldY, 0, entry, under, -1);
}
