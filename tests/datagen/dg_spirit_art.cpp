/*
 * Draws the ghost and the lob's two pictures as plain shapes and strings the ghost's pictures into
 * one animation. Pictures go into the set first, because the animation's frames refer to them by
 * the values dgAddPicture returns. The motions share one picture per direction and frame, 24 in
 * all.
 */
#include "datagen/dg_spirit_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_rd_record.h"

namespace {

DgImage ghostPicture(int dir, int frame)
{
    DgImage image = dgMakeImage(40, 56, dgCubeIndex(3, 3, 5));
    // The border thickens with the frame, from 1 to 3 pixels, and the number is the direction, so
    // both can be read off the picture.
    dgFrameRect(image, 0, 0, 40, 56, 1 + frame, dgCubeIndex(5, 5, 5));
    dgDrawNumber(image, (40 - dgNumberWidth(dir, 2)) / 2, 20, 2, dir, dgCubeIndex(0, 0, 2));
    return image;
}

} // namespace

void dgAddSpiritArt(DgSampleSet& set, std::vector<DgAnimation>& animations)
{
    DgImage shadow = dgMakeImage(DG_LOB_OBJECT_SIZE + 8, 8, dgGreyIndex(1));
    dgAddPicture(set, shadow, -(DG_LOB_OBJECT_SIZE + 8) / 2, -4, DG_LOB_SHADOW);
    DgImage object = dgMakeImage(DG_LOB_OBJECT_SIZE, DG_LOB_OBJECT_SIZE, dgCubeIndex(5, 3, 0));
    dgFrameRect(object, 0, 0, DG_LOB_OBJECT_SIZE, DG_LOB_OBJECT_SIZE, 2, dgCubeIndex(2, 1, 0));
    // The object stands on its point with its bottom middle, while the shadow is centred on it.
    dgAddPicture(set, object, -DG_LOB_OBJECT_SIZE / 2, -DG_LOB_OBJECT_SIZE, DG_LOB_OBJECT);

    int pictures[8][DG_GHOST_FRAMES];
    for (int dir = 0; dir < 8; dir++)
        for (int f = 0; f < DG_GHOST_FRAMES; f++)
            pictures[dir][f] = dgAddPicture(set, ghostPicture(dir, f), -20, -56);
    DgAnimation a;
    a.number = DG_GHOST_ANIMATION;
    for (int motion = 0; motion < DG_GHOST_MOTIONS; motion++)
        for (int dir = 0; dir < 8; dir++) {
            DgAnimeAction action;
            action.dir = static_cast<int16_t>(dir);
            action.act = static_cast<int16_t>(motion);
            // Covers the whole action, not one frame: 3 * 16 * 4 = 192.
            action.duration = DG_GHOST_FRAMES * 16 * DG_GHOST_FRAME_TIME;
            for (int f = 0; f < DG_GHOST_FRAMES; f++) {
                DgAnimeFrame frame;
                frame.graphic = pictures[dir][f];
                if (motion == 5 && f == DG_GHOST_FRAMES - 1)
                    frame.cue = DG_GHOST_HIT_CUE;
                action.frames.push_back(frame);
            }
            a.actions.push_back(action);
        }
    animations.push_back(a);
}
