/*
 * Builds the files of one animation test and starts the graphics code on them. load writes each
 * slot's files into the test's folder, fills the global BinFilePaths with their names, then
 * allocates the sprite tables, starts the sprite manager and opens the animation files, with the
 * coordinate files last. Tests then step Actions made by newAction, which the fixture owns until
 * TearDown frees them. The free functions at the end assemble the generator records that load
 * turns into files.
 */
#include "anim_fixture.h"

#include "base/options.h"
#include "gfx/animation.h"
#include "gfx/graphic_data.h"
#include "gfx/sprmgr.h"
#include "unreadable_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

void AnimTest::TearDown()
{
    releaseAnimationData();
    closeGraphicFiles();
    for (Action* a : actions_)
        free(a);
    ClientTest::TearDown();
}

Action* AnimTest::newAction(int animId, int act, int dir)
{
    // Zeroed memory makes an Action that has shown nothing yet: lastAnimId, frame and loops are 0.
    // graphic, animSpeed and colour are set because their start values are not zero.
    Action* a = (Action*)calloc(1, sizeof(Action));
    a->graphic = -1;
    a->animSpeed = 100;
    a->drawParams.colour = -1;
    a->animId = animId;
    a->act = act;
    a->dir = dir;
    actions_.push_back(a);
    return a;
}

int AnimTest::load(const AnimTestData& data, const char* removed)
{
    std::string error;
    auto write = [&](const char* name, const DgBytes& bytes) {
        EXPECT_TRUE(dgWriteFile(folder() + "/" + name, bytes, &error)) << error;
    };
    for (int slot = 0; slot < DG_SLOTS; ++slot) {
        char name[64];
        // Slots 0 and 3 must have graphic files; the others only when they
        // have graphics.
        if (slot == 0 || slot == 3 || !data.graphics[slot].empty()) {
            DgSlotFiles files = dgBuildSlotFiles(data.graphics[slot]);
            snprintf(name, sizeof name, "g%d.bin", slot);
            write(name, files.graphic);
            snprintf(name, sizeof name, "gi%d.bin", slot);
            write(name, files.info);
        }
        // Slot 0 always has animation files (empty ones at least).
        if (slot == 0 || data.useOverride[slot] || !data.animations[slot].empty()) {
            // An override replaces both files of the slot, even when its bytes are empty; that is
            // how a test gets empty files.
            DgAnimeFiles files = dgBuildAnimeFiles(data.animations[slot]);
            snprintf(name, sizeof name, "a%d.bin", slot);
            write(name, data.useOverride[slot] ? data.animeOverride[slot] : files.anime);
            snprintf(name, sizeof name, "ai%d.bin", slot);
            write(name, data.useOverride[slot] ? data.infoOverride[slot] : files.info);
        }
    }
    if (data.writeCoords) {
        DgCrdFiles crd = dgBuildCrdFiles(data.coords);
        write("Crd.bin", crd.crd);
        write("CrdInfo.bin", crd.info);
    }
    // Every slot gets its paths, also one without files, so a slot is absent because its file does
    // not exist.
    for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
        snprintf(BinFilePaths[BIN_GRAPHIC][slot], BIN_PATH_SIZE, "g%d.bin", slot);
        snprintf(BinFilePaths[BIN_GRAPHIC_INFO][slot], BIN_PATH_SIZE, "gi%d.bin", slot);
        snprintf(BinFilePaths[BIN_ANIME][slot], BIN_PATH_SIZE, "a%d.bin", slot);
        snprintf(BinFilePaths[BIN_ANIME_INFO][slot], BIN_PATH_SIZE, "ai%d.bin", slot);
        // Every slot names slot 3's coordinate files, in its own letter case.
        snprintf(BinFilePaths[BIN_COORD][slot], BIN_PATH_SIZE, slot == 3 ? "Crd.bin" : "crd.BIN");
        snprintf(BinFilePaths[BIN_COORD_INFO][slot], BIN_PATH_SIZE, "CrdInfo.bin");
    }
    if (removed)
        std::remove((folder() + "/" + removed).c_str());
    // load returns int, so ASSERT, which returns no value, cannot be used here; a failure is
    // recorded and the start goes on.
    EXPECT_EQ(allocSpriteTables(), 1);
    int result;
    {
        // The guard lives through both starts and is destroyed at the block's end, before the
        // coordinate files are opened.
        std::unique_ptr<UnreadableFile> unreadable;
        if (!data.unreadable.empty())
            unreadable = std::make_unique<UnreadableFile>(folder() + "/" + data.unreadable);
        unreadableAtStart_ = unreadable && unreadable->unreadable();
        EXPECT_EQ(initSprMgr(BinFilePaths[BIN_GRAPHIC], BinFilePaths[BIN_GRAPHIC_INFO]), 0);
        result = InitSprBinFileOpen(BinFilePaths[BIN_ANIME], BinFilePaths[BIN_ANIME_INFO]);
    }
    if (result == 0)
        openCrdFiles(BinFilePaths[BIN_COORD], BinFilePaths[BIN_COORD_INFO]);
    return result;
}

DgGraphic plainGraphic(int w, int h, int xOffset, int yOffset, uint8_t index)
{
    DgGraphic g;
    g.image = dgMakeImage(w, h, index);
    g.xOffset = xOffset;
    g.yOffset = yOffset;
    return g;
}

DgAnimeAction makeAction(int dir, int act, int duration, const std::vector<int>& graphics)
{
    DgAnimeAction a;
    a.dir = (int16_t)dir;
    a.act = (int16_t)act;
    a.duration = duration;
    for (int g : graphics) {
        DgAnimeFrame f;
        f.graphic = g;
        a.frames.push_back(f);
    }
    return a;
}

DgAnimation eightDirections(int number, int act, int duration, const std::vector<int>& graphics)
{
    DgAnimation a;
    a.number = number;
    // Position and direction agree, so tests reach direction 5 as actions[5].
    for (int dir = 0; dir < 8; ++dir)
        a.actions.push_back(makeAction(dir, act, duration, graphics));
    return a;
}
