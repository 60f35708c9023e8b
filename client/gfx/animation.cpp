#include "gfx/animation.h"

#include "core/stand_in_calls.h"

// Stand-in until the animation data is built: no animations.
int InitSprBinFileOpen(const BinPath* animPaths, const BinPath* infoPaths)
{
    noteStandInCall("InitSprBinFileOpen");
    (void)animPaths;
    (void)infoPaths;
    return standInResult("InitSprBinFileOpen", 0);
}

// Stand-in: no coordinates.
void openCrdFiles(const BinPath* coordPaths, const BinPath* infoPaths)
{
    noteStandInCall("openCrdFiles");
    (void)coordPaths;
    (void)infoPaths;
}
