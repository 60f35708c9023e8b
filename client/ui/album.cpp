#include "ui/album.h"

#include "base/stand_in_calls.h"

// Stand-in for the window system: no album yet.
void initAlbumStartUp(void)
{
    noteStandInCall("initAlbumStartUp");
}

// Stand-in: nothing to do yet.
void readAlbumFile(void)
{
    noteStandInCall("readAlbumFile");
}

// Stand-in: nothing is written.
int writeAlbumFile(void)
{
    noteStandInCall("writeAlbumFile");
    return 1;
}
