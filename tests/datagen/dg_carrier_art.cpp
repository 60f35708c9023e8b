/*
 * Draws the carriers and the sparkle and builds the animations that play them. Each family's
 * pictures are added to the set first, because the frames and the coordinates refer to them by the
 * numbers dgAddPicture returns. The six animations of a family share the same 24 pictures and
 * differ only in their number. The sparkle is appended last and gets no coordinates.
 */
#include "datagen/dg_carrier_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"

// A carrier 96 wide and 48 high, standing on (48, 40): a body in its
// family's colour, wings raised by the pose and a beak on the side it faces.
static DgImage carrierPicture(int family, int dir, int pose)
{
    DgImage image = dgMakeImage(96, 48, 0);
    uint8_t body = family == 0 ? dgCubeIndex(5, 3, 1) : dgCubeIndex(1, 3, 5);
    uint8_t dark = dgCubeIndex(0, 0, 0);
    int wing = 4 + 6 * (pose % 3);
    dgFillRect(image, 4, wing, 28, 8, dgGreyIndex(4));
    dgFillRect(image, 64, wing, 28, 8, dgGreyIndex(4));
    dgFillRect(image, 24, 18, 48, 22, body);
    dgFrameRect(image, 24, 18, 48, 22, 1, dark);
    // Direction shows only in this block's place: its left edge runs from 8 for direction 0 to 78
    // for direction 7, so it ends at 86, inside the 96-pixel width.
    dgFillRect(image, 8 + 10 * dir, 40, 8, 6, dark);
    return image;
}

// A sparkle: a cross growing by frame.
static DgImage sparklePicture(int frame)
{
    DgImage image = dgMakeImage(32, 32, 0);
    // The arms are 4, 7, 10 and 13 pixels long for frames 0 to 3; the longest reaches from 3 to 29
    // and still fits the 32-pixel picture.
    int r = 4 + 3 * frame;
    uint8_t c = dgCubeIndex(5, 5, 2);
    dgDrawLine(image, 16 - r, 16, 16 + r, 16, c);
    dgDrawLine(image, 16, 16 - r, 16, 16 + r, c);
    dgFrameRect(image, 13, 13, 6, 6, 1, dgCubeIndex(5, 5, 5));
    return image;
}

void dgAddCarrierArt(DgSampleSet& set, std::vector<DgAnimation>& animations, std::vector<DgAnimeCoords>& coords)
{
    for (int family = 0; family < 2; family++) {
        // picture[dir][pose]: poses 0-1 stand and fly, 2 spreads the wings.
        int picture[8][3];
        for (int dir = 0; dir < 8; dir++)
            for (int pose = 0; pose < 3; pose++)
                picture[dir][pose] = dgAddPicture(set, carrierPicture(family, dir, pose), -48, -40);
        for (int k = 0; k < 6; k++) {
            DgAnimation a;
            // Family 0 takes 110782 to 110787 and family 1 takes 110788 to 110793, which is
            // DG_CARRIER_LAST.
            a.number = DG_CARRIER_FIRST + family * 6 + k;
            DgAnimeCoords c;
            c.number = a.number;
            for (int motion : {0, 2, 3})
                for (int dir = 0; dir < 8; dir++) {
                    DgAnimeAction action;
                    action.dir = static_cast<int16_t>(dir);
                    action.act = static_cast<int16_t>(motion);
                    // The take-off plays once: four frames, the wings up.
                    action.duration = motion == 2 ? 400 : 600;
                    int frames = motion == 2 ? 4 : 2;
                    for (int f = 0; f < frames; f++) {
                        DgAnimeFrame frame;
                        // Motion 2 alternates poses 2, 1, 2, 1 over its four frames; the other
                        // motions show poses 0 and 1.
                        frame.graphic = picture[dir][motion == 2 ? 2 - f % 2 : f % 2];
                        action.frames.push_back(frame);
                    }
                    a.actions.push_back(action);
                }
            // Entries go by picture, not by motion, so 24 of them cover the frames of all three
            // motions.
            for (int dir = 0; dir < 8; dir++)
                for (int pose = 0; pose < 3; pose++)
                    c.entries.push_back({picture[dir][pose], 0, static_cast<int16_t>(DG_CARRIER_SADDLE_Y)});
            animations.push_back(a);
            coords.push_back(c);
        }
    }

    DgAnimation sparkle;
    sparkle.number = DG_SPARKLE_EFFECT;
    std::vector<int> frames;
    // The offsets put the cross's centre, (16, 16) in the picture, at (0, -8) from the drawing
    // point.
    for (int f = 0; f < 4; f++)
        frames.push_back(dgAddPicture(set, sparklePicture(f), -16, -24));
    for (int dir = 0; dir < 8; dir++) {
        DgAnimeAction action;
        action.dir = static_cast<int16_t>(dir);
        action.act = 0;
        action.duration = 400;
        for (int f : frames) {
            DgAnimeFrame frame;
            frame.graphic = f;
            action.frames.push_back(frame);
        }
        sparkle.actions.push_back(action);
    }
    animations.push_back(sparkle);
}
