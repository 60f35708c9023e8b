// Animation and coordinate data.
#pragma once

#include "gfx/graphic_data.h"

// 0 on success; 2, 3 or 5 on the failures of the animation data.
int InitSprBinFileOpen(const BinPath* animPaths, const BinPath* infoPaths);
void openCrdFiles(const BinPath* coordPaths, const BinPath* infoPaths);
