#include "field/map_draw_lists.h"

#include "field/character_draw_entries.h"
#include "gfx/display_queue.h"
#include "gfx/sprmgr.h"

#include <cstring>

MapDrawListsData MapDrawLists;
MapPointSlot MapPointSlots[MAP_POINT_SLOTS];
uint32_t MapPointStamp;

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

// Depth order of the characters: by d = wx - wy, then k, then priority
// entries first, then insertion index. k is the insertion index, or for a
// priority entry the lowest insertion index at its world point, so that it
// goes right before the first entry standing there. Comparing a priority
// entry directly with the others of its point and by insertion index
// elsewhere would form cycles (and an invalid sort); this key is a total
// order that agrees with that rule wherever the rule is consistent.
//
// The four fields are packed into one 64-bit number that sorts the same way:
// d's bits made to order as unsigned (high 32 bits), k (10 bits), 0 for a
// priority entry and 1 otherwise, the insertion index (10 bits, which is also
// the entry's place in the character list).
enum { KEY_INDEX_BITS = 10, KEY_INDEX_MASK = (1 << KEY_INDEX_BITS) - 1 };
static_assert(MAP_CHARACTER_LIST_SIZE <= (1 << KEY_INDEX_BITS), "character indexes fit the sort key");

uint64_t depthBits(float d)
{
    d += 0.0f;   // -0 and +0 are the same depth
    uint32_t bits;
    memcpy(&bits, &d, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

uint32_t pointHash(float wx, float wy)
{
    wx += 0.0f;   // -0 and +0 are one point
    wy += 0.0f;
    uint32_t a, b;
    memcpy(&a, &wx, sizeof a);
    memcpy(&b, &wy, sizeof b);
    uint64_t h = ((uint64_t)a << 32 | b) * 0x9E3779B97F4A7C15ull;
    return (uint32_t)(h >> 53) & (MAP_POINT_SLOTS - 1);
}

// The first earlier character at e's point (index i), else i; e is recorded
// as the first at its point when it is. A point with a NaN coordinate is
// never the same point as any other.
int firstAtPoint(const MapDrawEntry* e, int i)
{
    float wx = e->worldX, wy = e->worldY;
    if (wx != wx || wy != wy)
        return i;
    uint32_t h = pointHash(wx, wy);
    while (MapPointSlots[h].stamp == MapPointStamp) {
        if (MapPointSlots[h].wx == wx && MapPointSlots[h].wy == wy)
            return MapPointSlots[h].index;
        h = (h + 1) & (MAP_POINT_SLOTS - 1);
    }
    MapPointSlots[h] = MapPointSlot{wx, wy, MapPointStamp, i};
    return i;
}

// Sorts n keys in place, least significant byte first: the counts of every
// byte are taken in one pass, and a byte that is the same in every key is
// skipped.
void radixSortKeys(uint64_t* keys, uint64_t* spare, int n)
{
    static int count[8][256];
    memset(count, 0, sizeof count);
    for (int i = 0; i < n; i++) {
        uint64_t k = keys[i];
        for (int b = 0; b < 8; b++)
            count[b][(k >> (8 * b)) & 0xFF]++;
    }
    uint64_t* from = keys;
    uint64_t* to = spare;
    for (int b = 0; b < 8; b++) {
        int* c = count[b];
        if (n == 0 || c[(from[0] >> (8 * b)) & 0xFF] == n)
            continue;
        int sum = 0;
        for (int v = 0; v < 256; v++) {
            int here = c[v];
            c[v] = sum;
            sum += here;
        }
        for (int i = 0; i < n; i++)
            to[c[(from[i] >> (8 * b)) & 0xFF]++] = from[i];
        uint64_t* t = from;
        from = to;
        to = t;
    }
    if (from != keys)
        memcpy(keys, from, sizeof(uint64_t) * (size_t)n);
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
    static uint64_t keys[MAP_CHARACTER_LIST_SIZE];
    static uint64_t spare[MAP_CHARACTER_LIST_SIZE];
    static MapDrawEntry* sorted[MAP_CHARACTER_LIST_SIZE];
    int n = L.characterCount;
    if (++MapPointStamp == 0) {
        // The stamps went round: forget every slot once.
        memset(MapPointSlots, 0, sizeof MapPointSlots);
        MapPointStamp = 1;
    }
    for (int i = 0; i < n; i++) {
        MapDrawEntry* e = &L.characters[i];
        int first = firstAtPoint(e, i);
        uint64_t k = e->priority ? (uint64_t)first : (uint64_t)i;
        keys[i] = depthBits(e->worldX - e->worldY) << 32 | k << (KEY_INDEX_BITS + 1) |
                  (uint64_t)(e->priority ? 0 : 1) << KEY_INDEX_BITS | (uint64_t)i;
    }
    radixSortKeys(keys, spare, n);
    for (int i = 0; i < n; i++)
        sorted[i] = &L.characters[keys[i] & KEY_INDEX_MASK];

    L.mergedCount = 0;
    int i = 0, j = 0;
    while (j < L.objectCount) {
        if (i < n && !objectGoesFirst(sorted[i], &L.objects[j])) {
            MapDrawEntry* first = sorted[i];
            addMergedCharacter(first);
            for (i++; i < n && samePoint(sorted[i], first); i++)
                addMergedCharacter(sorted[i]);
            continue;
        }
        addMerged(&L.objects[j++]);
        if (i >= n)
            continue;
        while (j < L.objectCount && objectGoesFirst(sorted[i], &L.objects[j]))
            addMerged(&L.objects[j++]);
    }
    for (; i < n; i++)
        addMergedCharacter(sorted[i]);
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
