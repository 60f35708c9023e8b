/*
 * Defines the window's shared state and the cursor table, and hands message boxes to the platform
 * layer.
 */
#include "base/main_window_state.h"

#include "plat_core.h"
#include "plat_text.h"

int MainWindow;
int WindowActive = 2;
int WindowMode;
WindowPosition WindowPos;
int DisplayLost;
int CurrentCursor;

// Indexed by cursor shape, so the row order matters: shape 1 is graphic 245403 with hot-spot
// offset (-20, -30) and desktop resource 108.
const CursorRow CursorTable[CURSOR_SHAPE_COUNT] = {
    {245400, 0, 0, 107},     {245403, -20, -30, 108}, {245404, -10, -10, 109}, {246696, -23, -22, 117},
    {246689, -16, -25, 111}, {246690, -9, -22, 112},  {246691, -7, -16, 113},  {246692, -9, -10, 114},
    {246693, -16, -7, 115},  {246694, -23, -10, 116}, {246695, -25, -16, 110},
};

int showMainWindowBox(const char* text, int textCodePage, const char* caption, int captionCodePage, int style)
{
    return platMessageBox(text, textCodePage, caption, captionCodePage, style);
}

void showErrorBox(const char* text, int textCodePage)
{
    platMessageBox(text, textCodePage, GBK("确认"), CP_GBK, PLAT_MB_OK | PLAT_MB_ICONERROR);
}
