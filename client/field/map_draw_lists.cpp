#include "field/map_draw_lists.h"

#include "field/character_draw_entries.h"
#include "gfx/display_queue.h"
#include "gfx/sprmgr.h"

#include <algorithm>

MapDrawListsData MapDrawLists;

namespace {

DrawParams defaultMapParams(void)
{
    DrawParams p = {};
    p.colour = -1;
    return p;
}

void fillEntry(MapDrawEntry* e, int graphicIndex, int insertionIndex, float wx, float wy, int sx, int sy,
               const DrawParams* params)
{
    e->graphic = graphicIndex;
    e->insertionIndex = insertionIndex;
    e->worldX = wx;
    e->worldY = wy;
    e->screenX = (int16_t)sx;
    e->screenY = (int16_t)sy;
    e->priority = 0;
    e->params = params != nullptr ? *params : defaultMapParams();
    e->frontChain = nullptr;
    e->backChain = nullptr;
}

bool samePoint(const MapDrawEntry* a, const MapDrawEntry* b)
{
    return a->worldX == b->worldX && a->worldY == b->worldY;
}

void addMerged(MapDrawEntry* e)
{
    if (MapDrawLists.mergedCount < MAP_MERGED_LIST_SIZE)
        MapDrawLists.merged[MapDrawLists.mergedCount++] = e;
}

// Anchors (graphic number 1) order the objects but are never drawn.
void addMergedCharacter(MapDrawEntry* e)
{
    if (getGraphicNo(e->graphic) != 1)
        addMerged(e);
}

struct CharacterKey {
    MapDrawEntry* entry;
    float d;
    int k;
};

// Depth order of the characters: by d = wx - wy, then k, then priority
// entries first, then insertion index. k is the insertion index, or for a
// priority entry the lowest insertion index at its world point, so that it
// goes right before the first entry standing there. Comparing a priority
// entry directly with the others of its point and by insertion index
// elsewhere would form cycles (and an invalid sort); this key is a total
// order that agrees with that rule wherever the rule is consistent.
bool characterBefore(const CharacterKey& a, const CharacterKey& b)
{
    if (a.d != b.d)
        return a.d < b.d;
    if (a.k != b.k)
        return a.k < b.k;
    if (a.entry->priority != b.entry->priority)
        return a.entry->priority > b.entry->priority;
    return a.entry->insertionIndex < b.entry->insertionIndex;
}

void queueMapEntry(const MapDrawEntry* e, const DrawParams* form)
{
    if (form->useSrcRect == 1)
        putSpriteAt(e->screenX, e->screenY, MAP_DRAW_LAYER, e->graphic, 0, 0, &e->params);
    else
        putSpriteIndex(e->screenX, e->screenY, MAP_DRAW_LAYER, e->graphic, 0, &e->params);
}

} // namespace

void clearMapDrawLists(void)
{
    MapDrawLists.characterCount = 0;
    MapDrawLists.objectCount = 0;
    MapDrawLists.overlayCount = 0;
    MapDrawLists.poolCount = 0;
    MapDrawLists.mergedCount = 0;
    // The field characters' record of this frame's entries goes with them.
    clearCharacterDrawEntries();
}

int putMapCharacterEntry(int graphicIndex, float wx, float wy, int sx, int sy, int priority,
                         const DrawParams* params)
{
    if (MapDrawLists.characterCount >= MAP_CHARACTER_LIST_SIZE)
        return -1;
    int i = MapDrawLists.characterCount++;
    MapDrawEntry* e = &MapDrawLists.characters[i];
    fillEntry(e, graphicIndex, i, wx, wy, sx, sy, params);
    e->priority = priority != 0 ? 1 : 0;
    return i;
}

void attachMapDrawEntry(int ownerIndex, int under, int graphicIndex, int sx, int sy, const DrawParams* params)
{
    // Only entries of this frame can carry attachments.
    if (ownerIndex < 0 || ownerIndex >= MapDrawLists.characterCount ||
        MapDrawLists.poolCount >= MAP_ATTACH_POOL_SIZE)
        return;
    MapDrawEntry* owner = &MapDrawLists.characters[ownerIndex];
    MapDrawEntry* e = &MapDrawLists.pool[MapDrawLists.poolCount++];
    fillEntry(e, graphicIndex, owner->insertionIndex, owner->worldX, owner->worldY, sx, sy, params);
    MapDrawEntry** link = under != 0 ? &owner->frontChain : &owner->backChain;
    while (*link != nullptr)
        link = under != 0 ? &(*link)->frontChain : &(*link)->backChain;
    *link = e;
}

void putObjectDrawEntry(int graphicIndex, float wx, float wy, int sx, int sy, const DrawParams* params)
{
    if (MapDrawLists.objectCount >= MAP_OBJECT_LIST_SIZE)
        return;
    int i = MapDrawLists.objectCount++;
    fillEntry(&MapDrawLists.objects[i], graphicIndex, i, wx, wy, sx, sy, params);
}

void putMapObject(int graphicIndex, float wx, float wy, int sx, int sy, const DrawParams* params)
{
    int number = getGraphicNo(graphicIndex);
    if (number == 1) {
        putMapCharacterEntry(graphicIndex, wx, wy, sx, sy, 0, nullptr);
        return;
    }
    if (number < 1000)
        return;
    int drawClass = 0;
    getGraphicDrawClass(graphicIndex, &drawClass);
    if (drawClass != 3) {
        putObjectDrawEntry(graphicIndex, wx, wy, sx, sy, params);
        return;
    }
    if (MapDrawLists.overlayCount >= MAP_OVERLAY_LIST_SIZE)
        return;
    int i = MapDrawLists.overlayCount++;
    fillEntry(&MapDrawLists.overlays[i], graphicIndex, i, wx, wy, sx, sy, params);
}

int objectGoesFirst(const MapDrawEntry* c, const MapDrawEntry* o)
{
    float dc = c->worldX - c->worldY;
    float dobj = o->worldX - o->worldY;
    int fx = 0, fy = 0;
    getGraphicTiles(o->graphic, &fx, &fy);
    if (getGraphicNo(o->graphic) == 1 || (fx == 1 && fy == 1))
        return dc > dobj ? 1 : 0;
    if (c->worldX > o->worldX && c->worldY < o->worldY)
        return 1;
    if (c->screenX > o->screenX)
        return o->screenY + (48 - 48 * fx) / 2 > c->screenY ? 1 : 0;
    if (c->screenX < o->screenX)
        return o->screenY + (48 - 48 * fy) / 2 > c->screenY ? 1 : 0;
    return o->screenY > c->screenY ? 1 : 0;
}

void mergeMapDrawLists(void)
{
    MapDrawListsData& L = MapDrawLists;
    static CharacterKey keys[MAP_CHARACTER_LIST_SIZE];
    int n = L.characterCount;
    for (int i = 0; i < n; i++) {
        MapDrawEntry* e = &L.characters[i];
        keys[i].entry = e;
        keys[i].d = e->worldX - e->worldY;
        keys[i].k = e->insertionIndex;
        if (e->priority)
            for (int j = 0; j < i; j++)
                if (samePoint(&L.characters[j], e)) {
                    keys[i].k = L.characters[j].insertionIndex;
                    break;
                }
    }
    std::sort(keys, keys + n, characterBefore);

    L.mergedCount = 0;
    int i = 0, j = 0;
    while (j < L.objectCount) {
        if (i < n && !objectGoesFirst(keys[i].entry, &L.objects[j])) {
            MapDrawEntry* first = keys[i].entry;
            addMergedCharacter(first);
            for (i++; i < n && samePoint(keys[i].entry, first); i++)
                addMergedCharacter(keys[i].entry);
            continue;
        }
        addMerged(&L.objects[j++]);
        if (i >= n)
            continue;
        while (j < L.objectCount && objectGoesFirst(keys[i].entry, &L.objects[j]))
            addMerged(&L.objects[j++]);
    }
    for (; i < n; i++)
        addMergedCharacter(keys[i].entry);
    for (int k = 0; k < L.overlayCount && L.mergedCount < MAP_MERGED_LIST_SIZE; k++)
        addMerged(&L.overlays[k]);
}

void emitMapDrawEntries(void)
{
    for (int m = 0; m < MapDrawLists.mergedCount; m++) {
        const MapDrawEntry* e = MapDrawLists.merged[m];
        const DrawParams* form = &e->params;
        for (const MapDrawEntry* f = e->frontChain; f != nullptr; f = f->frontChain)
            queueMapEntry(f, form);
        queueMapEntry(e, form);
        for (const MapDrawEntry* b = e->backChain; b != nullptr; b = b->backChain)
            queueMapEntry(b, form);
    }
}
