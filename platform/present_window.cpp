// Showing presented pictures in the SDL window.
#include "present_window.h"
#include "plat_video.h"
#include "video_internal.h"

int presentWindowOpen(void)
{
    return PLAT_OK;
}

void presentWindowClose(void)
{
}

void presentWindowShow(const PlatSurface*, int)
{
}

void platSetWindowReadBack(int)
{
}

int platReadWindowFrame(uint8_t*, int, int*, int*)
{
    return 0;
}
