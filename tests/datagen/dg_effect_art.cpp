/*
 * Draws the battle effects in two forms: single graphics for the backdrop and the marks, and
 * animations for the rest. effectNumbers gathers the animation numbers and removes those other art
 * holds; dgEffectAnimations keeps that list for dgAddEffectArt and outside callers. Pictures go
 * into the set and animations into the caller's vector, tied together by the index that
 * dgAddPicture returns for each frame.
 */
#include "datagen/dg_effect_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_battle_art.h"
#include "datagen/dg_field_art.h"
#include "datagen/dg_mark_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_projectile_art.h"

#include <algorithm>
#include <set>

namespace {

// The std::set merges overlaps, such as 110009, which is listed singly and lies in 110000 to
// 110014, and yields the numbers in ascending order. The removals must come after all insertions,
// or a later range could bring a number back.
std::vector<int> effectNumbers(void)
{
    std::set<int> n;
    auto range = [&](int first, int last) {
        for (int i = first; i <= last; i++)
            n.insert(i);
    };
    // The effect kinds (tiered ones four graphics from their base).
    for (int g : {110009, 110063, 110153, 110109, 110117, 110125, 110113, 110121, 110129, 110184, 110104, 110097,
                  110096, 110095, 110156, 110157, 110012, 110014, 110013, 110189, 110474})
        n.insert(g);
    // Each base stands for four numbers: 110067 covers 110067 to 110070.
    for (int base : {110067, 110071, 110105, 110161, 110176, 110165, 110170, 110085, 110100})
        range(base, base + 3);
    // Sparks, puffs, particles, kind 30's graphics and the sparkle.
    range(110000, 110014);
    n.insert(110060);
    n.insert(110098);
    range(110133, 110189);
    range(110420, 110477);
    range(110052, 110059);
    range(110081, 110084);
    // What the status art and the marks already hold stays theirs.
    for (int g : DG_BATTLE_STATUS_ANIMATIONS)
        n.erase(g);
    for (int g = DG_STATUS_MARK_FIRST; g <= DG_STATUS_MARK_LAST; g++)
        n.erase(g);
    // Erasing a number that was never inserted does nothing, so these lists may reach beyond the
    // effects.
    for (int g : DG_BATTLE_COMBATANTS)
        n.erase(g);
    for (int g : DG_JUMP_EFFECTS)
        n.erase(g);
    for (int g : dgProjectileAnimations())
        n.erase(g);
    return std::vector<int>(n.begin(), n.end());
}

// The number picks the hue, while the frame raises the green and thickens the border, so that
// playback is visible. For 110063 shade is 3, so frame 0 is filled with (2, 1, 3) and has a border
// of 1, frame 2 with (2, 3, 3) and a border of 3; both show 63.
DgImage effectPicture(int number, int frame)
{
    int shade = number % 5;
    DgImage image = dgMakeImage(DG_EFFECT_SIZE, DG_EFFECT_SIZE, dgCubeIndex(5 - shade, 1 + frame, shade));
    dgFrameRect(image, 0, 0, DG_EFFECT_SIZE, DG_EFFECT_SIZE, 1 + frame, dgCubeIndex(5, 5, 5));
    int shown = number % 1000;
    dgDrawNumber(image, (DG_EFFECT_SIZE - dgNumberWidth(shown, 1)) / 2, (DG_EFFECT_SIZE - dgNumberHeight(1)) / 2, 1,
                 shown, dgCubeIndex(0, 0, 0));
    return image;
}

} // namespace

// The list is built on the first call and kept for the rest of the program, so the reference stays
// valid.
const std::vector<int>& dgEffectAnimations(void)
{
    static const std::vector<int> numbers = effectNumbers();
    return numbers;
}

void dgAddEffectArt(DgSampleSet& set, std::vector<DgAnimation>& animations)
{
    // The backdrop's tiles, 64 x 48 placed at their centre.
    for (int number = DG_BACKDROP_FIRST; number <= DG_BACKDROP_LAST; number++) {
        // Six fills in rotation: 28881 leaves 3, giving (1, 0, 5), and neighbouring tiles in
        // number order always differ.
        int shade = number % 6;
        DgImage image = dgMakeImage(64, 48, dgCubeIndex(shade / 2, 0, 2 + shade % 4));
        dgFrameRect(image, 0, 0, 64, 48, 1, dgGreyIndex(4));
        int shown = number % 100;
        dgDrawNumber(image, (64 - dgNumberWidth(shown, 2)) / 2, (48 - dgNumberHeight(2)) / 2, 2, shown,
                     dgCubeIndex(5, 5, 5));
        dgAddPicture(set, image, -32, -24, number);
    }
    // The marks over the combatants, 32 x 16 standing above their point.
    for (int number = DG_EFFECT_MARK_FIRST; number <= DG_EFFECT_MARK_LAST; number++) {
        // These two numbers lie inside the range but belong to the battle art, so drawing them
        // here would add them twice.
        if (number == DG_BATTLE_OVERLAY_GRAPHICS[0] || number == DG_BATTLE_OVERLAY_GRAPHICS[1])
            continue;
        DgImage image = dgMakeImage(32, 16, dgCubeIndex(5, 5, 1));
        dgFrameRect(image, 0, 0, 32, 16, 1, dgCubeIndex(0, 0, 0));
        int shown = number % 1000;
        dgDrawNumber(image, (32 - dgNumberWidth(shown, 1)) / 2, (16 - dgNumberHeight(1)) / 2, 1, shown,
                     dgCubeIndex(0, 0, 0));
        dgAddPicture(set, image, -16, -16, number);
    }
    for (int number : dgEffectAnimations()) {
        // Each picture is stored once, and all eight directions below refer to the same indices,
        // so an effect looks alike whichever way it faces.
        int frames[DG_EFFECT_FRAMES];
        for (int f = 0; f < DG_EFFECT_FRAMES; f++)
            frames[f] = dgAddPicture(set, effectPicture(number, f), -DG_EFFECT_SIZE / 2, -DG_EFFECT_SIZE / 2);
        DgAnimation a;
        a.number = number;
        for (int dir = 0; dir < 8; dir++) {
            DgAnimeAction action;
            action.dir = static_cast<int16_t>(dir);
            action.act = 0;
            // Covers the whole action, not one frame: 3 * 16 * 4 = 192, or 64 for each frame.
            // Deriving it from the frame count keeps the time per frame when that count changes.
            action.duration = DG_EFFECT_FRAMES * 16 * DG_EFFECT_FRAME_TIME;
            for (int index : frames) {
                DgAnimeFrame frame;
                frame.graphic = index;
                action.frames.push_back(frame);
            }
            a.actions.push_back(action);
        }
        animations.push_back(a);
    }
}
