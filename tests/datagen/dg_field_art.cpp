/*
 * Builds simple pictures for field characters and objects and ties them into animations. Pictures
 * go into the set first, because the animation frames and the mounts' saddle entries refer to them
 * by the index that dgAddPicture returns. Riding numbers share one group of pictures, while each
 * mount and jump effect gets its own. Money, items and life bars are single pictures stored under
 * fixed numbers, with no animation.
 */
#include "datagen/dg_field_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_rd_record.h"

// The extern declarations in the header give these const arrays external linkage; without them
// other source files could not link to them.
const int DG_MOUNT_ANIMATIONS[2] = {101000, 101001};
const int DG_JUMP_EFFECTS[2] = {110096, 110097};

// Motions the riding figures have: stand, walk and the rider's others.
static const int RIDING_MOTIONS[] = {0, 1, 3, 4, 5, 8, 9, 11};

// A seated figure 32 wide and 40 high, its seat at (16, 38): a mark on the
// side it faces, the pose shown by the arm.
static DgImage riderPicture(int dir, int pose)
{
    DgImage image = dgMakeImage(32, 40, 0);
    dgFillRect(image, 8, 12, 16, 26, dgCubeIndex(1, 3, 5));
    dgFrameRect(image, 8, 12, 16, 26, 1, dgCubeIndex(0, 0, 0));
    dgFillRect(image, 10, 0, 12, 12, dgCubeIndex(5, 4, 3));
    // The mark moves 3 pixels right per direction and 6 down for the second pose: direction 7,
    // pose 1 puts it at (23, 26).
    dgFillRect(image, 2 + 3 * dir, 20 + 6 * pose, 4, 4, dgCubeIndex(0, 0, 0));
    return image;
}

// A mount 64 wide and 32 high standing on (32, 30).
static DgImage mountPicture(int colour, int dir, int pose)
{
    DgImage image = dgMakeImage(64, 32, 0);
    uint8_t body = colour == 0 ? dgCubeIndex(4, 2, 0) : dgCubeIndex(2, 2, 2);
    dgFillRect(image, 4, 6, 56, 16, body);
    dgFrameRect(image, 4, 6, 56, 16, 1, dgCubeIndex(0, 0, 0));
    // The legs close in by 4 pixels each between poses, from x 8 and 46 to 12 and 42, which makes
    // the walk visible.
    dgFillRect(image, 8 + 4 * pose, 22, 6, 10, dgGreyIndex(2));
    dgFillRect(image, 46 - 4 * pose, 22, 6, 10, dgGreyIndex(2));
    dgFillRect(image, 4 + 6 * dir, 2, 6, 4, dgCubeIndex(0, 0, 0));
    return image;
}

// A ring of dust: grows by frame.
static DgImage dustPicture(int frame, int kind)
{
    DgImage image = dgMakeImage(40, 16, 0);
    int w = 12 + 7 * frame;
    // Subtracting half of each size keeps the ring centred on (20, 8) as it grows: frame 0 is 12
    // by 2 at (14, 7), frame 3 is 33 by 5 at (4, 6).
    dgFrameRect(image, 20 - w / 2, 8 - (2 + frame) / 2, w, 2 + frame, 1,
                kind == 0 ? dgCubeIndex(5, 5, 3) : dgCubeIndex(3, 3, 5));
    return image;
}

// Makes one action for each motion and direction. pictureByDirFrame needs eight lists, none of
// them empty, since the frame number is taken modulo the list's size.
static DgAnimation animationOf(int number, const std::vector<int>& motions, int frames, int duration,
                               const std::vector<std::vector<int>>& pictureByDirFrame)
{
    DgAnimation a;
    a.number = number;
    for (int motion : motions)
        for (int dir = 0; dir < 8; dir++) {
            DgAnimeAction action;
            action.dir = static_cast<int16_t>(dir);
            action.act = static_cast<int16_t>(motion);
            action.duration = duration;
            for (int f = 0; f < frames; f++) {
                DgAnimeFrame frame;
                // A list shorter than the frame count repeats from its start.
                frame.graphic = pictureByDirFrame[dir][f % pictureByDirFrame[dir].size()];
                action.frames.push_back(frame);
            }
            a.actions.push_back(action);
        }
    return a;
}

void dgAddFieldCharacterArt(DgSampleSet& set, std::vector<DgAnimation>& animations,
                            std::vector<DgAnimeCoords>& coords)
{
    // Riding figures: one set of pictures shared by every riding number.
    std::vector<std::vector<int>> rider(8);
    for (int dir = 0; dir < 8; dir++)
        for (int pose = 0; pose < 2; pose++)
            rider[dir].push_back(dgAddPicture(set, riderPicture(dir, pose), -16, -38));
    std::vector<int> motions(std::begin(RIDING_MOTIONS), std::end(RIDING_MOTIONS));
    // Both ends are included, giving 170 animations of 64 actions each (8 motions by 8
    // directions).
    for (int number = DG_RIDING_FIRST; number <= DG_RIDING_LAST; number++)
        animations.push_back(animationOf(number, motions, 2, 640, rider));

    // Mounts walk with the rider's motions; their saddle is 20 pixels up.
    for (int m = 0; m < 2; m++) {
        std::vector<std::vector<int>> mount(8);
        DgAnimeCoords c;
        c.number = DG_MOUNT_ANIMATIONS[m];
        for (int dir = 0; dir < 8; dir++)
            for (int pose = 0; pose < 2; pose++) {
                int index = dgAddPicture(set, mountPicture(m, dir, pose), -32, -30);
                mount[dir].push_back(index);
                // The saddle entry is keyed by picture, so every pose in every direction needs its
                // own, 16 for each mount.
                c.entries.push_back({index, 0, static_cast<int16_t>(DG_MOUNT_SADDLE_Y)});
            }
        animations.push_back(animationOf(DG_MOUNT_ANIMATIONS[m], motions, 2, 640, mount));
        coords.push_back(c);
    }

    // The jump effects: four frames of dust, played in every direction.
    for (int k = 0; k < 2; k++) {
        std::vector<int> dust;
        for (int f = 0; f < 4; f++)
            dust.push_back(dgAddPicture(set, dustPicture(f, k), -20, -8));
        // The same four pictures are copied for all eight directions, under motion 0 alone.
        animations.push_back(animationOf(DG_JUMP_EFFECTS[k], {0}, 4, 400, std::vector<std::vector<int>>(8, dust)));
    }

    // Money by amount, items, and the life bars (a frame, FP and LP).
    for (int k = 0; k < 10; k++) {
        DgImage coin = dgMakeImage(20, 12, 0);
        // The coin widens with k from 6 to 15 pixels, so each amount's picture can be told apart.
        dgFillRect(coin, 2, 2, 6 + k, 8, dgCubeIndex(5, 5, 0));
        dgFrameRect(coin, 2, 2, 6 + k, 8, 1, dgCubeIndex(3, 2, 0));
        dgAddPicture(set, coin, -10, -10, 27400 + k);
    }
    for (int k = 0; k < 4; k++) {
        DgImage item = dgMakeImage(16, 16, 0);
        dgFillRect(item, 2, 2, 12, 12, dgCubeIndex(k + 1, 5 - k, 2));
        dgFrameRect(item, 2, 2, 12, 12, 1, dgCubeIndex(0, 0, 0));
        dgAddPicture(set, item, -8, -14, 27300 + k);
    }
    DgImage frame = dgMakeImage(36, 6, 0);
    dgFrameRect(frame, 0, 0, 36, 6, 1, dgGreyIndex(1));
    dgAddPicture(set, frame, -18, -3, 245230);
    DgImage fp = dgMakeImage(32, 2, 0);
    dgFillRect(fp, 0, 0, 32, 2, dgCubeIndex(0, 2, 5));
    // The bar is 4 pixels narrower and lower than its frame, and both are centred on one point, so
    // a one-pixel gap stays inside the border.
    dgAddPicture(set, fp, -16, -1, 245231);
    DgImage lp = dgMakeImage(32, 2, 0);
    dgFillRect(lp, 0, 0, 32, 2, dgCubeIndex(5, 0, 0));
    dgAddPicture(set, lp, -16, -1, 245232);
}
