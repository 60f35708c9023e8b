// The sample set's animations: walking figures for the character screens
// and the field, and the coordinate data of the first body family.
#include "datagen/dg_anime.h"
#include "datagen/dg_art.h"
#include "datagen/dg_attack_art.h"
#include "datagen/dg_battle_art.h"
#include "datagen/dg_carrier_art.h"
#include "datagen/dg_effect_art.h"
#include "datagen/dg_field_art.h"
#include "datagen/dg_mark_art.h"
#include "datagen/dg_weather_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_projectile_art.h"
#include "datagen/dg_spirit_art.h"
#include "datagen/dg_sample_set.h"

const int DG_BODY_FAMILY_BASES[DG_BODY_FAMILIES] = {100000, 105000, 106000};
const int DG_BODY_FACE_OFFSETS[DG_BODY_FACES] = {2, 27, 52, 77, 102, 127, 152, 252, 277, 302, 327, 352, 377, 402};
const int DG_FACE_ANIMATIONS[2] = {100900, 100901};

int dgBodyAnimation(int family, int face, int colour)
{
    if (family < 0 || family >= DG_BODY_FAMILIES || face < 0 || face >= DG_BODY_FACES || colour < 0 ||
        colour >= DG_BODY_COLOURS)
        return 0;
    return DG_BODY_FAMILY_BASES[family] + DG_BODY_FACE_OFFSETS[face] + colour * 6;
}

// Where a direction points on the screen, as a unit step (map directions 0
// to 7 seen through the isometric projection).
static const int DIRECTION_STEP[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};

// A standing or walking figure 48 wide and 64 high, its feet at (24, 60):
// head, body in the colour, a pointer in the facing direction, the legs
// placed by the pose (0 to 3) and a step mark below them that tells every
// pose apart.
static DgImage figurePicture(int colour, int dir, int pose)
{
    const uint8_t body[DG_BODY_COLOURS] = {dgCubeIndex(5, 0, 0), dgCubeIndex(0, 4, 0), dgCubeIndex(0, 1, 5),
                                           dgCubeIndex(5, 5, 0)};
    const uint8_t skin = dgCubeIndex(5, 4, 3);
    const uint8_t dark = dgCubeIndex(0, 0, 0);
    const uint8_t legs = dgGreyIndex(3);
    DgImage image = dgMakeImage(48, 64, 0);
    int stride = pose == 1 ? 4 : pose == 3 ? -4 : 0;
    dgFillRect(image, 17 + stride, 44, 5, 16, legs);
    dgFillRect(image, 26 - stride, 44, 5, 16, legs);
    dgFillRect(image, 12 + 6 * pose, 61, 6, 2, dark);
    dgFillRect(image, 13, 20, 22, 26, body[colour]);
    dgFrameRect(image, 13, 20, 22, 26, 1, dark);
    dgFillRect(image, 17, 4, 14, 15, skin);
    dgFrameRect(image, 17, 4, 14, 15, 1, dark);
    int sx = DIRECTION_STEP[dir][0], sy = DIRECTION_STEP[dir][1];
    dgFillRect(image, 23 + 4 * sx, 10 + 3 * sy, 3, 3, dark);
    dgDrawLine(image, 24, 32, 24 + 11 * sx, 32 + 11 * sy, dark);
    dgDrawLine(image, 25, 32, 25 + 11 * sx, 32 + 11 * sy, dark);
    return image;
}

void dgAddSampleAnimations(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[0];
    // figure[colour][dir][pose]: graphic index within slot 0.
    int figure[DG_BODY_COLOURS][8][4];
    for (int colour = 0; colour < DG_BODY_COLOURS; colour++)
        for (int dir = 0; dir < 8; dir++)
            for (int pose = 0; pose < 4; pose++) {
                DgGraphic g;
                g.image = figurePicture(colour, dir, pose);
                g.xOffset = -24;
                g.yOffset = -60;
                figure[colour][dir][pose] = static_cast<int>(slot.size());
                slot.push_back(g);
            }

    // Actions 0 (stand) and 1 (walk) and the other action numbers the
    // character screens cycle through, in eight directions. With mirrored
    // directions, 6, 7 and 0 are the pictures of 4, 3 and 2 mirrored
    // left-right.
    auto makeAnimation = [&](int number, int colour, bool extended, bool mirrored) {
        DgAnimation a;
        a.number = number;
        a.extended = extended;
        for (int act = 0; act < DG_SAMPLE_ACTIONS; act++)
            for (int dir = 0; dir < 8; dir++) {
                DgAnimeAction action;
                action.dir = static_cast<int16_t>(dir);
                action.act = static_cast<int16_t>(act);
                action.duration = act == 0 ? 1600 : act == 1 ? 640 : 800;
                int drawn = dir;
                if (mirrored && (dir == 6 || dir == 7 || dir == 0)) {
                    drawn = dir == 6 ? 4 : dir == 7 ? 3 : 2;
                    action.flags = 0x1;
                }
                static const int STAND[4] = {0, 2, 0, 2};
                for (int f = 0; f < 4; f++) {
                    DgAnimeFrame frame;
                    frame.graphic = figure[colour][drawn][act == 0 ? STAND[f] : f];
                    // Actions from 2 on lunge two frames towards the facing
                    // direction; the third frame carries a battle cue.
                    if (act >= 2 && (f == 1 || f == 2)) {
                        frame.x = static_cast<int16_t>(DIRECTION_STEP[dir][0] * 4 * f);
                        frame.y = static_cast<int16_t>(DIRECTION_STEP[dir][1] * 3 * f);
                    }
                    if (act >= 2 && act <= 4 && f == 2)
                        frame.cue = static_cast<int16_t>(10000 + act);
                    action.frames.push_back(frame);
                }
                a.actions.push_back(action);
            }
        return a;
    };

    std::vector<DgAnimation> animations;
    std::vector<DgAnimeCoords> coords;
    for (int family = 0; family < DG_BODY_FAMILIES; family++)
        for (int face = 0; face < DG_BODY_FACES; face++)
            for (int colour = 0; colour < DG_BODY_COLOURS; colour++) {
                int number = dgBodyAnimation(family, face, colour);
                // The third family has extended headers and mirrored directions.
                animations.push_back(makeAnimation(number, colour, family == 2, family == 2));
                if (family != 0)
                    continue;
                // The first family's coordinates: the top of the head of every
                // picture it shows.
                DgAnimeCoords c;
                c.number = number;
                for (int dir = 0; dir < 8; dir++)
                    for (int pose = 0; pose < 4; pose++)
                        c.entries.push_back({figure[colour][dir][pose], 0, static_cast<int16_t>(-56 - pose % 2)});
                coords.push_back(c);
            }
    for (int i = 0; i < 2; i++)
        animations.push_back(makeAnimation(DG_FACE_ANIMATIONS[i], i, false, false));

    dgAddFieldCharacterArt(set, animations, coords);
    dgAddWeatherArt(set, animations);
    dgAddMarkArt(set, animations);
    dgAddCarrierArt(set, animations, coords);
    dgAddBattleArt(set, animations, coords);
    dgAddEffectArt(set, animations);
    dgAddAttackArt(set, animations);
    dgAddProjectileArt(set, animations);
    dgAddSpiritArt(set, animations);

    DgAnimeFiles anime = dgBuildAnimeFiles(animations);
    DgCrdFiles crd = dgBuildCrdFiles(coords);
    struct Out {
        int slot, kind;
        DgBytes* bytes;
    };
    const Out outs[] = {
        {0, DG_KIND_ANIME, &anime.anime},
        {0, DG_KIND_ANIME_INFO, &anime.info},
        {3, DG_KIND_COORD, &crd.crd},
        {3, DG_KIND_COORD_INFO, &crd.info},
    };
    for (const Out& o : outs) {
        DgSampleFile f;
        f.path = "Bin\\" + dgReleaseDataFileName(o.slot, o.kind);
        f.bytes = std::move(*o.bytes);
        f.slot = o.slot;
        f.kind = o.kind;
        set.files.push_back(std::move(f));
    }
}
