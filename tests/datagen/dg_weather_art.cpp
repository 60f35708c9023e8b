#include "datagen/dg_weather_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"

void dgAddWeatherArt(DgSampleSet& set, std::vector<DgAnimation>& animations)
{
    // The sheet: soft cloud bands on a transparent ground, each band framed so
    // that the cut rectangles show which part of the sheet they took. With
    // the offset (-320, -480) every source rectangle of the clouds (x -320 or
    // 0, y from -480 to 434) and of the flight sky lies inside.
    DgImage sheet = dgMakeImage(640, 914, 0);
    for (int band = 0; band < 9; band++) {
        int y = 20 + band * 100;
        uint8_t fill = dgGreyIndex(3 + band % 3);
        dgFillRect(sheet, 40 + (band % 4) * 30, y, 520 - (band % 4) * 30, 50, fill);
        dgFrameRect(sheet, 40 + (band % 4) * 30, y, 520 - (band % 4) * 30, 50, 1, dgCubeIndex(2, 3, 5));
    }
    dgAddPicture(set, sheet, -320, -480, DG_CLOUD_SHEET);

    // The crossing: a small winged shape, two wing positions.
    std::vector<int> frames;
    for (int f = 0; f < 2; f++) {
        DgImage bird = dgMakeImage(48, 24, 0);
        dgFillRect(bird, 18, 8, 12, 8, dgCubeIndex(1, 1, 1));
        dgFillRect(bird, 2, f == 0 ? 2 : 14, 16, 4, dgCubeIndex(5, 2, 0));
        dgFillRect(bird, 30, f == 0 ? 2 : 14, 16, 4, dgCubeIndex(5, 2, 0));
        frames.push_back(dgAddPicture(set, bird, -24, -12));
    }
    DgAnimation a;
    a.number = DG_CROSSING_ANIMATION;
    for (int dir = 0; dir < 8; dir++) {
        DgAnimeAction action;
        action.dir = static_cast<int16_t>(dir);
        action.act = 3;
        action.duration = 400;
        for (int index : frames) {
            DgAnimeFrame frame;
            frame.graphic = index;
            action.frames.push_back(frame);
        }
        a.actions.push_back(action);
    }
    animations.push_back(a);
}
