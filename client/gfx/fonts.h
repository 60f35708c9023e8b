// The fonts of the text drawing.
#pragma once

void createFonts(int faceIndex);
void deleteFonts(void);
