#include "datagen/dg_battle_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"

const int DG_BATTLE_BACKGROUNDS[DG_BATTLE_BACKGROUND_COUNT] = {238610, 238611, 238613, 238618, 238600};
const int DG_BATTLE_COMBATANTS[DG_BATTLE_COMBATANT_COUNT] = {DG_BATTLE_PLACEHOLDER, DG_BATTLE_MULTI_CUE, 100100,
                                                             105100, DG_BATTLE_UNSHADED};
const int DG_BATTLE_MULTI_CUES[3] = {20001, 20001, 10002};
const int DG_BATTLE_STATUS_ANIMATIONS[DG_BATTLE_STATUS_ANIMATION_COUNT] = {
    110075, 110076, 110077, 110078, 110079, 110080, 110152, 110169, 103018, 103019, 103020, 103021,
    103022, 103023, 110426, 110427, 110428, 110429, 110438, 110439, 110440, 110441, 110450, 110451,
    110452, 110453, 110462, 110463, 110464, 110465, 110089, 110090, 110091, 110092, 110155,
};
const int DG_BATTLE_OVERLAY_GRAPHICS[2] = {22326, 22327};

int dgBattleMotionFrames(int motion)
{
    return 2 + (motion % 3 + 3) % 3;
}

namespace {

// Where a facing direction points on the screen, as a unit step.
const int FACING_STEP[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};

// A background: a coloured ground with a 40-pixel grid, a frame at the
// picture's edge and the graphic number at the lower left, on the ground
// itself. The battle writes over the rest of the screen: the countdown in
// the middle, the units' names over the diagonal they stand on, the chat
// log from the chat bar's left end (73 at its widest) up, the status panel
// and the command bar along the top; the strip left of the chat bar above
// the bottom bar holds no text. The grid is darker than the ground, so the
// white and yellow texts stand out from every part of it.
DgImage backgroundPicture(int number, int tone)
{
    const uint8_t ground = dgCubeIndex(tone, 2, 1);
    DgImage image = dgMakeImage(DG_SCREEN_WIDTH, DG_SCREEN_HEIGHT, ground);
    uint8_t line = dgCubeIndex(tone / 2, 1, 0);
    for (int x = 0; x < DG_SCREEN_WIDTH; x += 40)
        dgFillRect(image, x, 0, 1, DG_SCREEN_HEIGHT, line);
    for (int y = 0; y < DG_SCREEN_HEIGHT; y += 40)
        dgFillRect(image, 0, y, DG_SCREEN_WIDTH, 1, line);
    dgFrameRect(image, 0, 0, DG_SCREEN_WIDTH, DG_SCREEN_HEIGHT, 3, dgCubeIndex(5, 5, 0));
    const int labelX = 3, labelY = 426, scale = 2;
    dgFillRect(image, labelX, labelY - 1, dgNumberWidth(number, scale), dgNumberHeight(scale) + 2, ground);
    dgDrawNumber(image, labelX, labelY, scale, number, dgCubeIndex(5, 5, 5));
    return image;
}

// A combatant 48 wide and 64 high, its feet at (24, 60): a body in its
// colour, a pointer in the facing direction, and pose marks (one per frame
// index) below the body that tell the frames apart.
DgImage combatantPicture(uint8_t colour, int dir, int pose)
{
    const uint8_t dark = dgCubeIndex(0, 0, 0);
    DgImage image = dgMakeImage(48, 64, 0);
    dgFillRect(image, 10, 14, 28, 36, colour);
    dgFrameRect(image, 10, 14, 28, 36, 1, dark);
    int sx = FACING_STEP[dir][0], sy = FACING_STEP[dir][1];
    dgDrawLine(image, 24, 30, 24 + 14 * sx, 30 + 14 * sy, dark);
    dgDrawLine(image, 25, 30, 25 + 14 * sx, 30 + 14 * sy, dark);
    for (int i = 0; i <= pose; i++)
        dgFillRect(image, 8 + 8 * i, 54, 5, 6, dgGreyIndex(5));
    return image;
}

// A status picture: a framed box with the last three digits of its number,
// the second frame's frame thicker.
DgImage statusPicture(int number, int w, int h, uint8_t colour, int frame)
{
    DgImage image = dgMakeImage(w, h, colour);
    dgFrameRect(image, 0, 0, w, h, 1 + frame, dgCubeIndex(5, 5, 5));
    int shown = number % 1000;
    dgDrawNumber(image, (w - dgNumberWidth(shown, 1)) / 2, (h - dgNumberHeight(1)) / 2, 1, shown, dgCubeIndex(0, 0, 0));
    return image;
}

DgAnimation combatantAnimation(int number, const int pictures[8][4], bool multiCue)
{
    DgAnimation a;
    a.number = number;
    for (int motion = 0; motion < DG_BATTLE_MOTIONS; motion++) {
        int frames = dgBattleMotionFrames(motion);
        for (int dir = 0; dir < 8; dir++) {
            DgAnimeAction action;
            action.dir = static_cast<int16_t>(dir);
            action.act = static_cast<int16_t>(motion);
            // frame time = duration / (frames x 16)
            action.duration = frames * 16 * DG_BATTLE_FRAME_TIME;
            for (int f = 0; f < frames; f++) {
                DgAnimeFrame frame;
                frame.graphic = pictures[dir][f];
                if (motion == 5 && !multiCue && f == DG_BATTLE_HIT_FRAME)
                    frame.cue = DG_BATTLE_HIT_CUE;
                // The casting motion releases its technique on its last frame.
                if (motion == DG_BATTLE_CAST_MOTION && f == frames - 1)
                    frame.cue = DG_BATTLE_HIT_CUE;
                if (motion == 5 && multiCue && f >= 1)
                    frame.cue = static_cast<int16_t>(DG_BATTLE_MULTI_CUES[f - 1]);
                action.frames.push_back(frame);
            }
            a.actions.push_back(action);
        }
    }
    return a;
}

} // namespace

void dgAddBattleArt(DgSampleSet& set, std::vector<DgAnimation>& animations, std::vector<DgAnimeCoords>& coords)
{
    for (int i = 0; i < DG_BATTLE_BACKGROUND_COUNT; i++)
        dgAddPicture(set, backgroundPicture(DG_BATTLE_BACKGROUNDS[i], i % 4), -DG_SCREEN_WIDTH / 2,
                     -DG_SCREEN_HEIGHT / 2, DG_BATTLE_BACKGROUNDS[i]);

    // Four colour sets of combatant pictures: the placeholder and its
    // many-cued variant share the first.
    const uint8_t colours[4] = {dgCubeIndex(4, 1, 1), dgCubeIndex(1, 4, 1), dgCubeIndex(1, 2, 5), dgCubeIndex(5, 4, 0)};
    int pictures[4][8][4];
    for (int c = 0; c < 4; c++)
        for (int dir = 0; dir < 8; dir++)
            for (int pose = 0; pose < 4; pose++)
                pictures[c][dir][pose] = dgAddPicture(set, combatantPicture(colours[c], dir, pose), -24, -60);
    const int colourOf[DG_BATTLE_COMBATANT_COUNT] = {0, 0, 1, 2, 3};
    for (int i = 0; i < DG_BATTLE_COMBATANT_COUNT; i++) {
        int number = DG_BATTLE_COMBATANTS[i];
        animations.push_back(combatantAnimation(number, pictures[colourOf[i]], number == DG_BATTLE_MULTI_CUE));
        DgAnimeCoords c;
        c.number = number;
        for (int dir = 0; dir < 8; dir++)
            for (int pose = 0; pose < 4; pose++)
                c.entries.push_back({pictures[colourOf[i]][dir][pose], DG_BATTLE_ATTACH_X, DG_BATTLE_ATTACH_Y});
        coords.push_back(c);
    }

    for (int number : DG_BATTLE_OVERLAY_GRAPHICS)
        dgAddPicture(set, statusPicture(number, 40, 20, dgCubeIndex(5, 0, 5), 0), -20, -70, number);

    for (int i = 0; i < DG_BATTLE_STATUS_ANIMATION_COUNT; i++) {
        int number = DG_BATTLE_STATUS_ANIMATIONS[i];
        bool field = (number >= 110089 && number <= 110092) || number == 110155;
        bool spirit = number >= 110426 && number <= 110465;
        int w = field ? 240 : spirit ? 56 : 24;
        int h = field ? 120 : spirit ? 72 : 16;
        uint8_t colour = field ? dgCubeIndex(0, 3, 3) : spirit ? dgCubeIndex(5, 3, 0) : dgCubeIndex(4, 4, 1);
        int frames[2];
        for (int f = 0; f < 2; f++)
            frames[f] = dgAddPicture(set, statusPicture(number, w, h, colour, f), -w / 2, spirit ? -66 : -h / 2 - (field ? 0 : 70));
        DgAnimation a;
        a.number = number;
        for (int dir = 0; dir < 8; dir++) {
            DgAnimeAction action;
            action.dir = static_cast<int16_t>(dir);
            action.act = 0;
            action.duration = 2 * 16 * 8;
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
