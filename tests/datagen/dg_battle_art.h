// The sample set's battle art: the battle backgrounds, the combatants'
// animations and the status graphics shown over them.
//
// Backgrounds are 640 x 480 pictures placed at their centre, a grid with
// numbered cells so that shaking and clipping show. Combatants play motions
// 0 to DG_BATTLE_MOTIONS - 1 in eight directions; motion m has
// dgBattleMotionFrames(m) frames of DG_BATTLE_FRAME_TIME game frames each
// at speed 100, and every frame has its attach point (where a rider sits)
// at (DG_BATTLE_ATTACH_X, DG_BATTLE_ATTACH_Y) from the feet. Motion 5 (an
// attack) carries one hit cue, DG_BATTLE_HIT_CUE, on frame
// DG_BATTLE_HIT_FRAME, and motion 6 (casting) carries it on its last frame;
// the combatant DG_BATTLE_MULTI_CUE carries the cues
// of DG_BATTLE_MULTI_CUES on motion 5's frames 1 to 3 instead.
#pragma once

#include "datagen/dg_anime.h"
#include "datagen/dg_sample_set.h"

#include <vector>

enum {
    DG_BATTLE_MOTIONS = 19,
    DG_BATTLE_FRAME_TIME = 4,
    DG_BATTLE_HIT_CUE = 10001,
    DG_BATTLE_HIT_FRAME = 2,
    DG_BATTLE_CAST_MOTION = 6,
    DG_BATTLE_ATTACH_X = 2,
    DG_BATTLE_ATTACH_Y = -40,
    DG_BATTLE_PLACEHOLDER = 100500,   // the graphic of a new unit
    DG_BATTLE_MULTI_CUE = 100501,
    DG_BATTLE_UNSHADED = 110350,      // drawn without the palette fade
    DG_BATTLE_BACKGROUND_COUNT = 5,
    DG_BATTLE_COMBATANT_COUNT = 5,
    DG_BATTLE_STATUS_ANIMATION_COUNT = 35,
    // Every battle animation, and those of them with coordinates.
    DG_BATTLE_ANIMATION_COUNT = DG_BATTLE_COMBATANT_COUNT + DG_BATTLE_STATUS_ANIMATION_COUNT,
    DG_BATTLE_COORD_COUNT = DG_BATTLE_COMBATANT_COUNT,
};

// 238610, 238611, 238613, 238618 (the backgrounds with the battle music of
// their own) and 238600.
extern const int DG_BATTLE_BACKGROUNDS[DG_BATTLE_BACKGROUND_COUNT];
// 100500, 100501, the riding-range bodies 100100 and 105100 (riding forms
// 114016 and 114072) and 110350.
extern const int DG_BATTLE_COMBATANTS[DG_BATTLE_COMBATANT_COUNT];
extern const int DG_BATTLE_MULTI_CUES[3];   // 20001, 20001, 10002
// Status icons A (110075-110080), B (110152), C (110169), D (103018-103023),
// the spirit form's overlays (110426-110429, 110438-110441, 110450-110453,
// 110462-110465) and the battlefield effects (110089-110092, 110155): motion
// 0 in eight directions, two frames each.
extern const int DG_BATTLE_STATUS_ANIMATIONS[DG_BATTLE_STATUS_ANIMATION_COUNT];
// The status overlay's two single graphics.
extern const int DG_BATTLE_OVERLAY_GRAPHICS[2];   // 22326, 22327

// Frames of a combatant's motion: 2, 3 or 4.
int dgBattleMotionFrames(int motion);

// Puts the pictures into slot 0 and appends the animations and the
// combatants' coordinates.
void dgAddBattleArt(DgSampleSet& set, std::vector<DgAnimation>& animations, std::vector<DgAnimeCoords>& coords);
