/*
 * Draws small numbered squares and makes an animation of them for each listed number.
 * dgAddProjectileArt walks the list, puts a number's pictures into the set first and then refers
 * to them by the values dgAddPicture returned. The eight directions share the same pictures, so a
 * projectile looks alike whichever way it flies.
 */
#include "datagen/dg_projectile_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"

namespace {

std::vector<int> projectileNumbers(void)
{
    std::vector<int> n;
    n.push_back(103000);
    for (int g = 110016; g <= 110016; g++)
        n.push_back(g);
    for (int g = 110020; g <= 110047; g++)
        n.push_back(g);
    for (int g = 110064; g <= 110066; g++)
        n.push_back(g);
    for (int g = 110140; g <= 110151; g++)
        n.push_back(g);
    return n;
}

DgImage projectilePicture(int number, int frame)
{
    // Red runs from 1 to 4 by number and blue from 1 to 4 by frame; more than five frames would
    // push blue past 5 and make dgCubeIndex throw.
    int shade = number % 4;
    DgImage image = dgMakeImage(DG_PROJECTILE_SIZE, DG_PROJECTILE_SIZE, dgCubeIndex(1 + shade, 5, 1 + frame));
    dgFrameRect(image, 0, 0, DG_PROJECTILE_SIZE, DG_PROJECTILE_SIZE, 1, dgCubeIndex(0, 0, 0));
    // Only the last two digits are printed, so 110040 and 110140 both show 40.
    int shown = number % 100;
    dgDrawNumber(image, (DG_PROJECTILE_SIZE - dgNumberWidth(shown, 1)) / 2,
                 (DG_PROJECTILE_SIZE - dgNumberHeight(1)) / 2, 1, shown, dgCubeIndex(0, 0, 0));
    return image;
}

} // namespace

const std::vector<int>& dgProjectileAnimations(void)
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<int> numbers = projectileNumbers();
    return numbers;
}

int dgProjectileHasCues(int number)
{
    return (number >= 110020 && number <= 110031) || (number >= 110140 && number <= 110151);
}

void dgAddProjectileArt(DgSampleSet& set, std::vector<DgAnimation>& animations)
{
    for (int number : dgProjectileAnimations()) {
        int frames[DG_PROJECTILE_FRAMES];
        for (int f = 0; f < DG_PROJECTILE_FRAMES; f++)
            frames[f] = dgAddPicture(set, projectilePicture(number, f), -DG_PROJECTILE_SIZE / 2,
                                     -DG_PROJECTILE_SIZE / 2);
        DgAnimation a;
        a.number = number;
        for (int dir = 0; dir < 8; dir++) {
            DgAnimeAction action;
            action.dir = static_cast<int16_t>(dir);
            action.act = 0;
            // 4 * 16 * 4 = 256, set for the whole action and not for each frame.
            action.duration = DG_PROJECTILE_FRAMES * 16 * DG_PROJECTILE_FRAME_TIME;
            for (int f = 0; f < DG_PROJECTILE_FRAMES; f++) {
                DgAnimeFrame frame;
                frame.graphic = frames[f];
                if (dgProjectileHasCues(number)) {
                    // Frames 1 and 2 get 20131 and frame 3 gets 10132. The first test wins, so
                    // with only three frames the hit cue would never be set.
                    if (f == 1 || f == 2)
                        frame.cue = static_cast<int16_t>(20000 + DG_PROJECTILE_JITTER_SOUND);
                    else if (f == DG_PROJECTILE_FRAMES - 1)
                        frame.cue = static_cast<int16_t>(10000 + DG_PROJECTILE_HIT_SOUND);
                }
                action.frames.push_back(frame);
            }
            a.actions.push_back(action);
        }
        animations.push_back(a);
    }
}
