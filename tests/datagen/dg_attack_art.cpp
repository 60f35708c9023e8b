/*
 * Builds the thrown weapons' numbered pictures and one animated combatant whose strike and throw
 * motions carry cues. The weapon pictures are added under fixed numbers, while the thrower's
 * pictures are referred to by the values dgAddPicture returns, so they must be added before the
 * animation's frames are filled in.
 */
#include "datagen/dg_attack_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_battle_art.h"
#include "datagen/dg_palette.h"

#include <cmath>

const int DG_ATTACK_WEAPON_SETS[2] = {22050, 22090};

namespace {

const int THROWER_FRAMES = 3;

// The thrower: a grey body with an arm raised higher each frame.
DgImage throwerPicture(int frame)
{
    DgImage image = dgMakeImage(40, 60, 0);
    dgFillRect(image, 10, 12, 20, 40, dgGreyIndex(3));
    dgFrameRect(image, 10, 12, 20, 40, 1, dgCubeIndex(0, 0, 0));
    // The arm's end rises six pixels a frame: y is 20, 14, then 8.
    dgDrawLine(image, 30, 24, 38, 20 - 6 * frame, dgCubeIndex(5, 5, 0));
    return image;
}

// A weapon pointing along its heading (a line with a head), or its shadow
// (a dark flat ellipse stretched along the heading).
DgImage weaponPicture(int heading, bool shadow)
{
    const double pi = 3.14159265358979;
    // Picture y grows downwards, so headings turn clockwise: heading 4 is 90 degrees, giving dx 0
    // and dy 10, which points down.
    double r = heading * 22.5 * pi / 180.0;
    int dx = static_cast<int>(std::lround(std::cos(r) * 10));
    int dy = static_cast<int>(std::lround(std::sin(r) * 10));
    DgImage image = dgMakeImage(24, 24, 0);
    if (shadow) {
        dgDrawLine(image, 12 - dx, 12 - dy / 2, 12 + dx, 12 + dy / 2, dgGreyIndex(1));
        return image;
    }
    dgDrawLine(image, 12 - dx, 12 - dy, 12 + dx, 12 + dy, dgGreyIndex(5));
    // The 3 x 3 head is centred on the line's end. At dx = 10 it covers columns 21-23, the last
    // that fit in the 24-pixel picture.
    dgFillRect(image, 11 + dx, 11 + dy, 3, 3, dgCubeIndex(5, 1, 0));
    return image;
}

} // namespace

void dgAddAttackArt(DgSampleSet& set, std::vector<DgAnimation>& animations)
{
    // The first 16 numbers of a set are weapons and the next 16 their shadows: 22050-22065 and
    // 22066-22081 for the first set.
    for (int base : DG_ATTACK_WEAPON_SETS)
        for (int i = 0; i < 2 * DG_ATTACK_WEAPON_HEADINGS; i++)
            dgAddPicture(set, weaponPicture(i % DG_ATTACK_WEAPON_HEADINGS, i >= DG_ATTACK_WEAPON_HEADINGS), -12, -12,
                         base + i);

    // All motions and directions share these three pictures; only the cues differ between motions.
    int pictures[THROWER_FRAMES];
    for (int f = 0; f < THROWER_FRAMES; f++)
        pictures[f] = dgAddPicture(set, throwerPicture(f), -20, -56);
    DgAnimation a;
    a.number = DG_ATTACK_THROWER;
    for (int motion = 0; motion < DG_BATTLE_MOTIONS; motion++)
        for (int dir = 0; dir < 8; dir++) {
            DgAnimeAction action;
            action.dir = static_cast<int16_t>(dir);
            action.act = static_cast<int16_t>(motion);
            // Duration covers the whole pass, so it scales with the frame count to keep each frame
            // at DG_BATTLE_FRAME_TIME.
            action.duration = THROWER_FRAMES * 16 * DG_BATTLE_FRAME_TIME;
            for (int f = 0; f < THROWER_FRAMES; f++) {
                DgAnimeFrame frame;
                frame.graphic = pictures[f];
                if (f == DG_ATTACK_CUE_FRAME && motion == 5)
                    frame.cue = DG_ATTACK_STRIKE_CUE;
                if (f == DG_ATTACK_CUE_FRAME && motion == 7)
                    frame.cue = DG_ATTACK_THROW_CUE;
                action.frames.push_back(frame);
            }
            a.actions.push_back(action);
        }
    animations.push_back(a);
}
