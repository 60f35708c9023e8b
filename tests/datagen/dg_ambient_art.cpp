#include "datagen/dg_ambient_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"

void dgAddAmbientArt(DgSampleSet& set)
{
    // Particles: small diamonds that grow over the first four frames and
    // flicker in the last two; each block of six has its own colour.
    const uint8_t colours[4] = {dgCubeIndex(5, 5, 2), dgCubeIndex(2, 5, 5), dgCubeIndex(5, 3, 5),
                                dgCubeIndex(3, 5, 2)};
    for (int i = 0; i < 24; i++) {
        int block = i / 6, frame = i % 6;
        int size = frame < 4 ? 12 + 4 * frame : 20 - 4 * (frame - 4);
        DgImage p = dgMakeImage(32, 32, 0);
        for (int r = 0; r < size; r++) {
            int half = r < size / 2 ? r + 1 : size - r;
            dgFillRect(p, 16 - half, 16 - size / 2 + r, 2 * half, 1, colours[block]);
        }
        dgAddPicture(set, p, -16, -16, DG_PARTICLE_FIRST + i);
    }
    // The drifting object: a long hull with a numbered sail.
    DgImage object = dgMakeImage(160, 96, 0);
    dgFillRect(object, 10, 60, 140, 24, dgCubeIndex(3, 2, 1));
    dgFrameRect(object, 10, 60, 140, 24, 2, dgCubeIndex(1, 1, 0));
    dgFillRect(object, 60, 8, 50, 50, dgGreyIndex(7));
    dgDrawNumber(object, 66, 20, 2, 58, dgCubeIndex(0, 0, 3));
    dgAddPicture(set, object, -80, -90, DG_DRIFTING_OBJECT);
    // Its shadow: a dark ellipse that breathes over sixteen frames.
    for (int i = 0; i < 16; i++) {
        int w = 100 + (i < 8 ? i : 15 - i) * 4;
        DgImage s = dgMakeImage(132, 24, 0);
        for (int r = 0; r < 16; r++) {
            int half = w / 2 - (r < 8 ? 7 - r : r - 8) * 4;
            dgFillRect(s, 66 - half, 4 + r, 2 * half, 1, dgGreyIndex(2));
        }
        dgAddPicture(set, s, -66, -12, DG_SHADOW_FIRST + i);
    }
    // Objects B (two variants) and A: big framed panels with their numbers.
    const int numbers[3] = {DG_OBJECT_B, DG_OBJECT_B + 1, DG_OBJECT_A};
    const uint8_t fills[3] = {dgCubeIndex(1, 3, 4), dgCubeIndex(1, 4, 3), dgCubeIndex(4, 2, 1)};
    for (int i = 0; i < 3; i++) {
        DgImage o = dgMakeImage(200, 120, 0);
        dgFillRect(o, 0, 20, 200, 80, fills[i]);
        dgFrameRect(o, 0, 20, 200, 80, 3, dgGreyIndex(7));
        dgDrawNumber(o, 40, 45, 4, numbers[i], dgGreyIndex(7));
        dgAddPicture(set, o, -100, -60, numbers[i]);
    }
}
