#include "datagen/dg_mark_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"

// A mark 24 wide and 24 high hanging from its bottom centre: a framed plate
// in a colour of its own with the mark's index as a row of dots, so every
// mark tells apart in a picture; the second frame lifts the plate by two.
static DgImage markPicture(int index, int frame)
{
    DgImage image = dgMakeImage(24, 24, 0);
    uint8_t plate = index == 0 ? dgCubeIndex(5, 4, 0) : dgCubeIndex(index % 3 * 2 + 1, (index / 3) % 3 * 2, 5 - index % 5);
    int top = 2 - 2 * frame;
    dgFillRect(image, 3, top + 2, 18, 16, plate);
    dgFrameRect(image, 3, top + 2, 18, 16, 1, dgCubeIndex(0, 0, 0));
    for (int bit = 0; bit < 4; bit++)
        if (index & (1 << bit))
            dgFillRect(image, 5 + 4 * bit, top + 8, 3, 3, dgCubeIndex(0, 0, 0));
    dgFillRect(image, 11, top + 18, 2, 4 + 2 * frame, dgGreyIndex(2));
    return image;
}

void dgAddMarkArt(DgSampleSet& set, std::vector<DgAnimation>& animations)
{
    for (int index = 0; index < DG_MARK_ANIMATION_COUNT; index++) {
        int pictures[2];
        for (int frame = 0; frame < 2; frame++)
            pictures[frame] = dgAddPicture(set, markPicture(index, frame), -12, -24);
        DgAnimation a;
        a.number = index == 0 ? DG_LEADER_MARK : DG_STATUS_MARK_FIRST + index - 1;
        for (int dir = 0; dir < 8; dir++) {
            DgAnimeAction action;
            action.dir = static_cast<int16_t>(dir);
            action.act = 0;
            action.duration = 800;
            for (int picture : pictures) {
                DgAnimeFrame frame;
                frame.graphic = picture;
                action.frames.push_back(frame);
            }
            a.actions.push_back(action);
        }
        animations.push_back(a);
    }
}
