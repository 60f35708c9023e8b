/*
 * Merges the information files of the slots into one sorted table, loads a row's actions, frames
 * and coordinates on demand, and moves an Action forward one step per call. InitSprBinFileOpen has
 * to run before openCrdFiles, because coordinate records are matched to rows by searching the
 * finished table. A step passes beginStep, then either finds and loads a row and shows one of its
 * frames, or shows a single graphic. Loaded rows share a fixed pool of cache nodes, so loading one
 * animation can free another, and pointers into a row's data must not be kept across a
 * loadAnimation call.
 */
#include "gfx/animation.h"

#include "base/game_state.h"
#include "base/little_endian.h"
#include "base/main_window_state.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_tiles.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sound/sound_system.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

// Only rows 0 to AnimeCount - 1 are valid, and their order must not change while anything is
// loaded, because cache nodes refer to rows by index.
AnimeEntry AnimeTable[ANIME_LIMIT];
int AnimeCount;

namespace {

FILE* AnimeFiles[BIN_SLOT_COUNT];
// openCrdFiles can put one handle in several slots, so these are closed through closeSlotFiles and
// not one by one.
FILE* CrdFiles[BIN_SLOT_COUNT];

// The cache list runs from the least recently used node (after the
// sentinel) to the most recently used one (before it).
AnimeCacheNode CacheNodes[ANIME_CACHE_SIZE];
// The sentinel closes the list into a ring, so linking and unlinking need no test for a first or
// last node.
AnimeCacheNode CacheList;

// Number - 100000 to its row while the table is built.
int RowOfNumber[ANIME_LIMIT];

// One action's frames at most, as read from the file.
uint8_t FrameBuffer[ANIME_MAX_FRAMES * ANIME_FRAME_RECORD_SIZE];

void unlinkNode(AnimeCacheNode* node)
{
    node->prev->next = node->next;
    node->next->prev = node->prev;
}

void linkBefore(AnimeCacheNode* node, AnimeCacheNode* at)
{
    node->prev = at->prev;
    node->next = at;
    // Uses the old at->prev, so it has to come before the next line overwrites it.
    at->prev->next = node;
    at->prev = node;
}

void moveToMostRecent(AnimeCacheNode* node)
{
    unlinkNode(node);
    linkBefore(node, &CacheList);
}

void moveToLeastRecent(AnimeCacheNode* node)
{
    unlinkNode(node);
    // CacheList.next is read after the unlinking, so this also works when the node was already the
    // first one.
    linkBefore(node, CacheList.next);
}

void resetAnimeCache(void)
{
    // Frees nothing: the rows must have been unloaded before, or their node pointers would refer
    // to nodes that now count as empty.
    CacheList.row = -1;
    CacheList.prev = CacheList.next = &CacheList;
    for (int i = 0; i < ANIME_CACHE_SIZE; ++i) {
        CacheNodes[i].row = -1;
        linkBefore(&CacheNodes[i], &CacheList);
    }
}

// Frees what a row has loaded; the row forgets its node, which holds nothing
// afterwards (and stays where it is in the list).
void unloadAnimation(int row)
{
    AnimeEntry* e = &AnimeTable[row];
    // Also handles a half-loaded row: the actions come from calloc, so those not yet read have
    // null frames, which free accepts.
    if (e->actions) {
        for (int i = 0; i < e->actionCount; ++i)
            free(e->actions[i].frames);
        free(e->actions);
    }
    free(e->coords);
    e->actions = nullptr;
    e->coords = nullptr;
    // Clearing the node's row keeps loadAnimation from unloading this row a second time when it
    // reuses the node.
    if (e->node)
        e->node->row = -1;
    e->node = nullptr;
}

void closeSlotFiles(FILE** files)
{
    // Clears every slot that holds the handle before closing it, so a shared file is closed once.
    // With the same handle in slots 1 and 4, slot 1 empties both and slot 4 is then skipped.
    for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
        FILE* f = files[slot];
        if (!f)
            continue;
        // Slots naming the same file share one handle.
        for (int later = slot; later < BIN_SLOT_COUNT; ++later)
            if (files[later] == f)
                files[later] = nullptr;
        fclose(f);
    }
}

// A graphic index of a slot's file with the slot's base added (the sprite
// manager's, so a slot whose file it could not read shifts nothing); -1 when
// it lies outside the graphic table.
int slotGraphicIndex(int slot, int32_t index)
{
    // The sum is made in 64 bits, so a large index from the file cannot overflow before the range
    // test.
    long long g = (long long)GraphicSlotBase[slot] + index;
    return g >= 0 && g < MAX_GRAPHICS ? (int)g : -1;
}

// Reads one action of an animation: header and frames. 0 when the file ends
// early or a count or graphic index is out of range.
int readAnimeAction(FILE* f, const AnimeEntry* e, AnimeAction* a)
{
    uint8_t header[ANIME_HEADER_EXTENDED_SIZE];
    // The read starts where the previous action ended, so a wrong header size would shift every
    // following action of the animation.
    size_t headerSize = e->headerKind == 1 ? ANIME_HEADER_EXTENDED_SIZE : ANIME_HEADER_SIZE;
    if (fread(header, 1, headerSize, f) != headerSize)
        return 0;
    a->dir = readLeS16(header);
    a->act = readLeS16(header + 2);
    int32_t duration = readLeS32(header + 4);
    int32_t count = readLeS32(header + 8);
    // Keeps the frame read below within FrameBuffer and count * 16 far from overflow.
    if (count < 0 || count > ANIME_MAX_FRAMES)
        return 0;
    a->frameCount = count;
    if (count == 0) {
        a->frameTime = duration;
    } else {
        // The duration covers the whole action and is split evenly over its frames. A duration of
        // 960 with 10 frames gives 960 / 160 = 6; a duration of 100 gives 0, which is raised to 1.
        a->frameTime = duration / (count * 16);
        if (a->frameTime < 1)
            a->frameTime = 1;
    }
    if (e->headerKind == 1) {
        a->ownPaletteSlot = readLeS16(header + 12);
        a->flags = header[14];
        a->colour = readLeS32(header + 16);
    } else {
        a->ownPaletteSlot = 0;
        a->flags = 0;
        a->colour = -1;
    }
    // An action without frames is valid and keeps null frames; stepAnimeNumber then reports
    // nothing to show for it.
    if (count == 0)
        return 1;
    size_t bytes = (size_t)count * ANIME_FRAME_RECORD_SIZE;
    // All actions share this one buffer, so its records are converted into the action's own array
    // before the next action is read.
    if (fread(FrameBuffer, 1, bytes, f) != bytes)
        return 0;
    a->frames = (AnimeFrame*)calloc((size_t)count, sizeof(AnimeFrame));
    if (!a->frames)
        return 0;
    for (int i = 0; i < count; ++i) {
        const uint8_t* r = FrameBuffer + (size_t)i * ANIME_FRAME_RECORD_SIZE;
        int graphic = slotGraphicIndex(e->slot, readLeS32(r));
        // The frames allocated so far are not freed here; they already hang on the action, and
        // loadAnimation unloads the whole row on failure.
        if (graphic < 0)
            return 0;
        a->frames[i].graphic = graphic;
        a->frames[i].x = readLeS16(r + 4);
        a->frames[i].y = readLeS16(r + 6);
        a->frames[i].cue = readLeS16(r + 8);
    }
    return 1;
}

void readCrdInfo(int slot, const char* coordPath, const char* infoPath)
{
    FILE* crd = platOpenFile(coordPath, "rb");
    if (!crd)
        return;
    // The handle is kept even if the information file turns out missing or of another version. The
    // rows then keep a coordinate count of 0 and load without coordinates.
    CrdFiles[slot] = crd;
    FILE* info = platOpenFile(infoPath, "rb");
    if (!info)
        return;
    uint8_t version = 0;
    if (fread(&version, 1, 1, info) != 1 || version != CRD_INFO_VERSION) {
        fclose(info);
        return;
    }
    uint8_t r[CRD_INFO_RECORD_SIZE];
    while (fread(r, 1, sizeof r, info) == sizeof r) {
        int32_t number = readLeS32(r);
        // Numbers outside the table's range are skipped one by one, without giving up the rest of
        // the file.
        if (number < ANIME_NUMBER_BASE || number >= ANIME_NUMBER_BASE + ANIME_LIMIT)
            continue;
        int row = getAnimationRow(number - ANIME_NUMBER_BASE);
        if (row < 0)
            continue;
        AnimeTable[row].coordOffset = readLeS32(r + 4);
        AnimeTable[row].coordCount = readLeU16(r + 8);
    }
    fclose(info);
}

// What an animation shows for its current frame: graphic, offsets, drawing
// parameters and coordinate offset (steps 5.5 to 5.9 of a step).
void showAnimeFrame(Action* act, const AnimeEntry* e, const AnimeAction* a, const AnimeFrame* f)
{
    if (f->cue >= 10000) {
        act->cue = f->cue;
    } else if (f->cue >= 1) {
        // In field mode, an Action with either bit of 0x80200 set stays silent; in other modes the
        // sound is always played.
        if (!(GameMode == GAME_MODE_FIELD && (act->flags & 0x80200)))
            playSe(f->cue, act->x);
    }
    act->graphic = f->graphic;
    short ox = 0, oy = 0;
    getGraphicOffset(f->graphic, &ox, &oy);
    act->frameOffX = f->x + ox;
    act->frameOffY = f->y + oy;
    act->drawParams.ownPaletteSlot = a->ownPaletteSlot;
    act->drawParams.flags = a->flags;
    act->drawParams.colour = a->colour;
    // The size is needed to mirror, so the offsets stay unmirrored when the surface cannot be
    // loaded.
    if ((a->flags & (DRAW_MIRROR_X | DRAW_MIRROR_Y)) && loadGraphicSurface(f->graphic)) {
        if (a->flags & DRAW_MIRROR_X)
            act->frameOffX = -(SpriteCache[f->graphic].width + act->frameOffX);
        if (a->flags & DRAW_MIRROR_Y)
            act->frameOffY = -(SpriteCache[f->graphic].height + act->frameOffY);
    }
    // The coordinate offset starts from the frame's displacement alone, without the graphic's own
    // offset, and adds the first coordinate entry for the same graphic, if there is one. Mirroring
    // here only changes the sign, as a point has no width.
    int cx = f->x, cy = f->y;
    if (e->coords) {
        for (int i = 0; i < e->coordCount; ++i) {
            if (e->coords[i].graphic == f->graphic) {
                cx += e->coords[i].x;
                cy += e->coords[i].y;
                break;
            }
        }
    }
    act->coordX = (a->flags & DRAW_MIRROR_X) ? -cx : cx;
    act->coordY = (a->flags & DRAW_MIRROR_Y) ? -cy : cy;
}

// Steps of an animation number (step 5): 0, 1 or -1 as stepAnimation.
int stepAnimeNumber(Action* act, int speed)
{
    // Ends the step before any table search; the table holds no number this high.
    if (act->animId > 120500)
        return 1;
    int row = getAnimationRow(act->animId - ANIME_NUMBER_BASE);
    if (row < 0)
        return 1;
    // The frame timer is still 0 here, so a failed load is tried again on the next step. The same
    // holds for the returns of 1 around it.
    if (!loadAnimation(row))
        return -1;
    const AnimeEntry* e = &AnimeTable[row];
    if (!e->actions)
        return 1;
    const AnimeAction* a = nullptr;
    for (int i = 0; i < e->actionCount; ++i) {
        if (e->actions[i].dir == act->dir && e->actions[i].act == act->act) {
            a = &e->actions[i];
            break;
        }
    }
    if (!a || a->frameCount <= 0 || !a->frames)
        return 1;
    // A higher speed value means slower play, since it scales the time. A frame time of 6 at speed
    // 50 gives 3 steps per frame; a frame time of 1 at speed 50 gives 0, which is raised to 1. The
    // product is 64 bits wide so that it can be capped instead of overflowing.
    long long timer = (long long)a->frameTime * speed / 100;
    if (timer > INT_MAX)
        timer = INT_MAX;
    act->frameTimer = timer < 1 ? 1 : (int)timer;
    // act->frame is the next frame to show, so reaching frameCount means that the last frame has
    // had its full time.
    if (act->frame >= a->frameCount || act->frame < 0) {
        if (act->loopMode == 1) {
            // The graphic is left as it was, which holds the last frame. The timer makes the next
            // 255 steps end in beginStep before the row is looked up again.
            act->frameTimer = 255;
            act->loops = 1;
            return 1;
        }
        act->frame = 0;
        act->loops += 1;
    }
    showAnimeFrame(act, e, a, &a->frames[act->frame]);
    act->frame += 1;
    // This step counts as the first of the frame's time. A timer of 3 becomes 2, two more steps
    // count it down to 0, and the step after those shows the next frame.
    act->frameTimer -= 1;
    return 0;
}

// A single graphic (step 6): shown until the animation state changes.
void showSingleGraphic(Action* act, int mirror)
{
    int graphic = 0;
    getGraphicIndex(act->animId, &graphic);
    act->graphic = graphic;
    short ox = 0, oy = 0;
    getGraphicOffset(graphic, &ox, &oy);
    act->frameOffX = ox;
    act->frameOffY = oy;
    // A single graphic has no next frame, so the timer is set as high as it goes; a changed act,
    // dir or animId resets it in beginStep.
    act->frameTimer = INT_MAX;
    act->drawParams.ownPaletteSlot = 0;
    act->drawParams.flags = 0;
    act->drawParams.colour = -1;
    if (mirror && act->dir >= 2 && act->dir <= 4) {
        act->drawParams.flags |= DRAW_MIRROR_X;
        if (loadGraphicSurface(graphic))
            act->frameOffX = -(SpriteCache[graphic].width + act->frameOffX);
    }
    act->coordX = 0;
    act->coordY = 0;
}

// Steps 1 to 4 shared by both forms; 1 when the step is over, with *result.
int beginStep(Action* act, int loopMode, int* result)
{
    *result = 0;
    // A frozen Action is left wholly untouched, so a change of motion made meanwhile is noticed
    // only by the first step after it is released.
    if (act->frozen == 1)
        return 1;
    act->loopMode = loopMode;
    // A new motion, direction or number restarts at frame 0 with no time left, so its first frame
    // shows in this same step. A changed loopMode alone does not restart anything.
    if (act->act != act->lastAct || act->dir != act->lastDir || act->animId != act->lastAnimId) {
        act->lastAct = act->act;
        act->lastDir = act->dir;
        act->lastAnimId = act->animId;
        act->frameTimer = 0;
        act->frame = 0;
        act->loops = 0;
    }
    if (act->frameTimer > 0) {
        act->frameTimer -= 1;
        return 1;
    }
    // Numbers below 1000 stand for no picture; the timer stays 0, so the graphic is cleared again
    // on each step.
    if (act->animId < 1000) {
        act->graphic = 0;
        return 1;
    }
    return 0;
}

} // namespace

void releaseAnimationData(void)
{
    // Needs the old AnimeCount, and must come before the cache reset, which would drop the nodes
    // without freeing what the rows hold.
    for (int row = 0; row < AnimeCount; ++row)
        unloadAnimation(row);
    AnimeCount = 0;
    closeSlotFiles(AnimeFiles);
    closeSlotFiles(CrdFiles);
    resetAnimeCache();
}

int InitSprBinFileOpen(const BinPath* animPaths, const BinPath* infoPaths)
{
    // Sets AnimeCount to 0, and it stays 0 until the very end, so after a failed start every
    // lookup finds nothing.
    releaseAnimationData();
    for (int i = 0; i < ANIME_LIMIT; ++i)
        RowOfNumber[i] = -1;

    int rows = 0;
    int present[BIN_SLOT_COUNT] = {};
    for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
        FILE* f = platOpenFile(infoPaths[slot], "rb");
        if (!f) {
            // Slot 0 is required; another slot without an information file is passed over, and its
            // animation file is not opened either.
            if (slot == 0)
                return ANIME_INIT_NO_SLOT0;
            continue;
        }
        for (;;) {
            // Tested before the read, so a table that has just become full ends the start even if
            // no record follows.
            if (rows >= ANIME_LIMIT) {
                fclose(f);
                return ANIME_INIT_TOO_MANY;
            }
            uint8_t r[ANIME_INFO_RECORD_SIZE];
            if (fread(r, 1, sizeof r, f) != sizeof r)
                break;
            int32_t number = readLeS32(r);
            if (number < ANIME_NUMBER_BASE || number >= ANIME_NUMBER_BASE + ANIME_LIMIT)
                continue;
            uint16_t actionCount = readLeU16(r + 8);
            if (actionCount > ANIME_MAX_ACTIONS) {
                char text[64];
                snprintf(text, sizeof text, "i=%d, animsize=%d", slot, actionCount);
                showMainWindowBox(text, CP_BIG5, BIG5("檔案損毀。"), CP_BIG5, PLAT_MB_OK);
                fclose(f);
                return ANIME_INIT_TOO_MANY_ACTIONS;
            }
            int key = number - ANIME_NUMBER_BASE;
            // A number met again keeps its row and takes the values of the later record, so higher
            // slots replace lower ones. If 100250 is in slots 0 and 3, both use key 250, and the
            // row ends up pointing into slot 3's file.
            int row = RowOfNumber[key];
            if (row < 0) {
                row = rows++;
                RowOfNumber[key] = row;
                AnimeTable[row].number = key;
            }
            AnimeTable[row].offset = readLeS32(r + 4);
            AnimeTable[row].actionCount = actionCount;
            AnimeTable[row].headerKind = readLeU16(r + 10) == 1 ? 1 : 0;
            AnimeTable[row].slot = (uint16_t)slot;
        }
        fclose(f);
        present[slot] = 1;
    }

    for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
        if (!present[slot])
            continue;
        AnimeFiles[slot] = platOpenFile(animPaths[slot], "rb");
        if (!AnimeFiles[slot] && slot == 0) {
            closeSlotFiles(AnimeFiles);
            return ANIME_INIT_NO_SLOT0;
        }
    }

    // Clears the loading state of the rows in use; openCrdFiles fills in the coordinate fields
    // afterwards.
    for (int row = 0; row < rows; ++row) {
        AnimeEntry* e = &AnimeTable[row];
        e->node = nullptr;
        e->actions = nullptr;
        e->coords = nullptr;
        e->coordOffset = -1;
        e->coordCount = 0;
    }
    AnimeCount = rows;
    // RowOfNumber gives the rows as they were before sorting and is of no use from here on;
    // lookups go through getAnimationRow.
    qsort(AnimeTable, (size_t)rows, sizeof(AnimeEntry), compareAnimationId);
    return ANIME_INIT_OK;
}

void openCrdFiles(const BinPath* coordPaths, const BinPath* infoPaths)
{
    // Call it before any animation is loaded: loadAnimation returns at once for a loaded row,
    // which would stay without coordinates until it is evicted. Slots naming the same file,
    // compared without regard to case, get the first one's handle and are then skipped.
    for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
        if (CrdFiles[slot])
            continue;
        readCrdInfo(slot, coordPaths[slot], infoPaths[slot]);
        for (int later = slot + 1; later < BIN_SLOT_COUNT; ++later)
            if (strcasecmp(coordPaths[later], coordPaths[slot]) == 0)
                CrdFiles[later] = CrdFiles[slot];
    }
}

int compareAnimationId(const void* a, const void* b)
{
    // Has to order numbers as findAnimationRow compares them, unsigned; otherwise the search would
    // miss rows.
    unsigned x = (unsigned)((const AnimeEntry*)a)->number;
    unsigned y = (unsigned)((const AnimeEntry*)b)->number;
    return x < y ? -1 : x > y ? 1 : 0;
}

int findAnimationRow(int key, int first, int last)
{
    if (first < 0)
        first = 0;
    if (last >= AnimeCount)
        last = AnimeCount - 1;
    // A negative key turns into a huge unsigned value and so matches no row.
    unsigned k = (unsigned)key;
    // Halves the range until at most 10 rows are left, then scans those. With rows 0 to 99, the
    // first probe is row 49, leaving 0 to 48 or 50 to 99. An empty table gives last = -1, and
    // neither loop runs.
    while (last - first >= 10) {
        int mid = first + (last - first) / 2;
        unsigned m = (unsigned)AnimeTable[mid].number;
        if (m == k)
            return mid;
        if (m < k)
            first = mid + 1;
        else
            last = mid - 1;
    }
    for (int row = first; row <= last; ++row)
        if ((unsigned)AnimeTable[row].number == k)
            return row;
    return -1;
}

int getAnimationRow(int key)
{
    if (AnimeCount <= 0)
        return -1;
    return findAnimationRow(key, 0, AnimeCount - 1);
}

int loadAnimation(int row)
{
    // Also covers calls before the first start: AnimeCount is 0 then, and the cache ring has not
    // been linked yet.
    if (row < 0 || row >= AnimeCount)
        return 0;
    AnimeEntry* e = &AnimeTable[row];
    if (e->actions) {
        moveToMostRecent(e->node);
        return 1;
    }
    // Takes the least recently used node, whether empty or not. What it held is freed before the
    // new row is tried, so even a failed load can cost another animation its data.
    AnimeCacheNode* node = CacheList.next;
    if (node == &CacheList)
        return 0;
    if (node->row >= 0)
        unloadAnimation(node->row);

    FILE* f = e->slot < BIN_SLOT_COUNT ? AnimeFiles[e->slot] : nullptr;
    if (!f || e->actionCount == 0 || e->offset < 0 || fseek(f, e->offset, SEEK_SET) != 0) {
        // An empty node goes to the front so that the next load takes it instead of evicting a
        // loaded row.
        moveToLeastRecent(node);
        return 0;
    }
    AnimeAction* actions = (AnimeAction*)calloc(e->actionCount, sizeof(AnimeAction));
    if (!actions) {
        moveToLeastRecent(node);
        return 0;
    }
    // Row and node are tied together before reading, so that unloadAnimation can undo a load that
    // stops halfway.
    e->actions = actions;
    e->node = node;
    node->row = row;
    moveToMostRecent(node);

    for (int i = 0; i < e->actionCount; ++i) {
        if (!readAnimeAction(f, e, &actions[i])) {
            unloadAnimation(row);
            moveToLeastRecent(node);
            return 0;
        }
    }
    // Coordinates that exist but cannot be read make the whole animation fail, not just its
    // offsets.
    if (!loadAnimationCoords(row)) {
        unloadAnimation(row);
        moveToLeastRecent(node);
        return 0;
    }
    return 1;
}

int loadAnimationCoords(int row)
{
    if (row < 0 || row >= AnimeCount)
        return 0;
    AnimeEntry* e = &AnimeTable[row];
    FILE* f = e->slot < BIN_SLOT_COUNT ? CrdFiles[e->slot] : nullptr;
    if (!f || !e->actions || e->coords || e->coordCount == 0)
        return 1;
    // Must come before the read, because the buffer below has room for exactly this many entries.
    if (e->coordCount > ANIME_MAX_COORDS) {
        char text[32];
        snprintf(text, sizeof text, "%d / 1000", e->coordCount);
        showMainWindowBox(text, CP_BIG5, BIG5("坐標數據異常。"), CP_BIG5, PLAT_MB_OK);
        return 0;
    }
    if (e->coordOffset < 0 || fseek(f, e->coordOffset, SEEK_SET) != 0)
        return 0;
    uint8_t bytes[ANIME_MAX_COORDS * CRD_ENTRY_RECORD_SIZE];
    size_t size = (size_t)e->coordCount * CRD_ENTRY_RECORD_SIZE;
    if (fread(bytes, 1, size, f) != size)
        return 0;
    CrdEntry* coords = (CrdEntry*)calloc(e->coordCount, sizeof(CrdEntry));
    if (!coords)
        return 0;
    for (int i = 0; i < e->coordCount; ++i) {
        const uint8_t* r = bytes + (size_t)i * CRD_ENTRY_RECORD_SIZE;
        // An index outside the graphic table matches no frame.
        coords[i].graphic = slotGraphicIndex(e->slot, readLeS32(r));
        coords[i].x = readLeS16(r + 4);
        coords[i].y = readLeS16(r + 6);
    }
    e->coords = coords;
    return 1;
}

int stepAnimation(Action* act, int speed, int loopMode, uint8_t mirror)
{
    int result;
    if (beginStep(act, loopMode, &result))
        return result;
    // Numbers from 200000 on are treated as single graphics here, whereas the battle's form takes
    // them as animations: 250000 shows a graphic here and gives 1 there.
    if (act->animId >= ANIME_NUMBER_BASE && act->animId <= 199999)
        return stepAnimeNumber(act, speed);
    showSingleGraphic(act, mirror);
    return 0;
}

int stepBattleAnimation(Action* act, int loopMode)
{
    int result;
    if (beginStep(act, loopMode, &result))
        return result;
    if (act->animId >= ANIME_NUMBER_BASE)
        return stepAnimeNumber(act, act->animSpeed);
    showSingleGraphic(act, 1);
    return 0;
}

int canPlayBattleMotion(Action* act)
{
    if (act->animId < ANIME_NUMBER_BASE || act->animId > 120500)
        return 0;
    // Asking really loads the animation, so this can evict another one and makes this one the most
    // recently used.
    int row = getAnimationRow(act->animId - ANIME_NUMBER_BASE);
    if (row < 0 || !loadAnimation(row))
        return 0;
    const AnimeEntry* e = &AnimeTable[row];
    for (int i = 0; e->actions != nullptr && i < e->actionCount; ++i)
        if (e->actions[i].dir == act->dir && e->actions[i].act == act->act)
            return e->actions[i].frameCount > 0 && e->actions[i].frames != nullptr ? 1 : 0;
    return 0;
}

int getAnimationFrameOffset(const Action* act, int axis)
{
    short ox = 0, oy = 0;
    getGraphicOffset(act->graphic, &ox, &oy);
    // Without mirroring this is the frame's own displacement. For a mirrored frame it is not:
    // width 64, graphic offset -30 and displacement 10 give frameOffX = -44, and the result is
    // -14.
    if (axis == 0)
        return act->frameOffX - ox;
    if (axis == 1)
        return act->frameOffY - oy;
    return 0;
}

int isAnimationId(int number)
{
    return number >= ANIME_NUMBER_BASE && number <= 199999 ? 1 : 0;
}
