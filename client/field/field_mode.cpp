#include "field/field_mode.h"

#include "base/stand_in_calls.h"

FieldMusicRequestData FieldMusicRequest = {0, -1};
int FieldFlightCount;
char MapName[MAP_NAME_SIZE];
uint32_t MapBannerRequestTime;
FieldPaletteRequestData FieldPaletteRequest = {0, -1};

// Stand-in until the field is built: nothing runs.
void runFieldMode(void)
{
    noteStandInCall("runFieldMode");
}

// Stand-in: nothing to do yet.
void redrawFieldNow(void)
{
    noteStandInCall("redrawFieldNow");
}

// Stand-in until the field mode is built.
void prepareMapChange(void)
{
    noteStandInCall("prepareMapChange");
}
