// The depth merge against the straightforward way it was first written: a
// search of every earlier character for each priority entry and a comparison
// sort. Random crowds with many shared points, priority entries, anchors and
// objects of every footprint must come out in exactly the same order.
#include "field/map_draw_lists.h"
#include "gfx/sprmgr.h"
#include "map_scene.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct ReferenceKey {
    MapDrawEntry* entry;
    float d;
    int k;
};

bool referenceBefore(const ReferenceKey& a, const ReferenceKey& b)
{
    if (a.d != b.d)
        return a.d < b.d;
    if (a.k != b.k)
        return a.k < b.k;
    if (a.entry->priority != b.entry->priority)
        return a.entry->priority > b.entry->priority;
    return a.entry->insertionIndex < b.entry->insertionIndex;
}

bool referenceSamePoint(const MapDrawEntry* a, const MapDrawEntry* b)
{
    return a->worldX == b->worldX && a->worldY == b->worldY;
}

// The merged list as the first version of the merge built it.
std::vector<const MapDrawEntry*> referenceMerge(void)
{
    MapDrawListsData& L = MapDrawLists;
    int n = L.characterCount;
    std::vector<ReferenceKey> keys((size_t)n);
    for (int i = 0; i < n; i++) {
        MapDrawEntry* e = &L.characters[i];
        keys[(size_t)i] = {e, e->worldX - e->worldY, e->insertionIndex};
        if (e->priority)
            for (int j = 0; j < i; j++)
                if (referenceSamePoint(&L.characters[j], e)) {
                    keys[(size_t)i].k = L.characters[j].insertionIndex;
                    break;
                }
    }
    std::sort(keys.begin(), keys.end(), referenceBefore);

    std::vector<const MapDrawEntry*> out;
    auto add = [&](const MapDrawEntry* e) {
        if (out.size() < MAP_MERGED_LIST_SIZE)
            out.push_back(e);
    };
    auto addCharacter = [&](const MapDrawEntry* e) {
        if (getGraphicNo(e->graphic) != 1)
            add(e);
    };
    int i = 0, j = 0;
    while (j < L.objectCount) {
        if (i < n && !objectGoesFirst(keys[(size_t)i].entry, &L.objects[j])) {
            MapDrawEntry* first = keys[(size_t)i].entry;
            addCharacter(first);
            for (i++; i < n && referenceSamePoint(keys[(size_t)i].entry, first); i++)
                addCharacter(keys[(size_t)i].entry);
            continue;
        }
        add(&L.objects[j++]);
        if (i >= n)
            continue;
        while (j < L.objectCount && objectGoesFirst(keys[(size_t)i].entry, &L.objects[j]))
            add(&L.objects[j++]);
    }
    for (; i < n; i++)
        addCharacter(keys[(size_t)i].entry);
    for (int k = 0; k < L.overlayCount; k++)
        add(&L.overlays[k]);
    return out;
}

class MapMergeOrder : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(loadMapSceneGraphics());
        clearMapDrawLists();
    }
};

TEST_F(MapMergeOrder, SameOrderAsTheSearchingMergeOnRandomCrowds)
{
    const int characterNumbers[] = {MS_CHARACTER, MS_CHARACTER_2, MS_ANCHOR};
    const int objectNumbers[] = {MS_OBJECT_1X1, MS_OBJECT_2X2, MS_OBJECT_3X1, MS_OBJECT_CLASS3, MS_ANCHOR};
    std::mt19937 random(67);
    // Crowd sizes up to the full list, on a small grid (many shared points)
    // or a wide one; half cells (walking) and negative coordinates included.
    const int sizes[] = {0, 1, 2, 7, 40, 300, MAP_CHARACTER_LIST_SIZE};
    for (int round = 0; round < 60; ++round) {
        int n = sizes[round % 7];
        int grid = round % 3 == 0 ? 3 : round % 3 == 1 ? 12 : 60;
        int priorityPercent = (int)(random() % 101);
        clearMapDrawLists();
        auto coordinate = [&]() { return 32.0f * (float)((int)(random() % (unsigned)(2 * grid)) - grid / 2); };
        for (int i = 0; i < n; ++i) {
            float wx = coordinate(), wy = coordinate();
            if (random() % 16 == 0)
                wx = -0.0f * wx;   // -0 and +0 are one point
            int sx = 320 + (int)(wx - wy) / 2, sy = 240 + (int)(wx + wy) / 3 + (int)(random() % 9) - 4;
            int number = characterNumbers[random() % 3];
            int priority = (int)(random() % 100) < priorityPercent ? (int)(random() % 3) + 1 : 0;
            ASSERT_EQ(putMapCharacterEntry(msIndex(number), wx, wy, sx, sy, priority, nullptr), i);
        }
        int objects = (int)(random() % 200);
        for (int i = 0; i < objects; ++i) {
            float wx = coordinate(), wy = coordinate();
            putMapObject(msIndex(objectNumbers[random() % 5]), wx, wy, 320 + (int)(wx - wy) / 2,
                         240 + (int)(wx + wy) / 3, nullptr);
        }
        std::vector<const MapDrawEntry*> expected = referenceMerge();
        mergeMapDrawLists();
        std::vector<const MapDrawEntry*> got(MapDrawLists.merged, MapDrawLists.merged + MapDrawLists.mergedCount);
        ASSERT_EQ(got, expected) << "round " << round << ", " << n << " characters on a grid of " << grid;
    }
}

} // namespace
