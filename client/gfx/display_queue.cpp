#include "gfx/display_queue.h"

#include "core/stand_in_calls.h"

int conversionBudgetOn;
int DisplayQueueCount;

void clearDisplayQueue(void)
{
    DisplayQueueCount = 0;
}

// Stand-in until the renderer is built: the entry is counted, not kept.
int putSprite(int x, int y, int layer, int graphic, int hitMode, const DrawParams* params)
{
    noteStandInCall("putSprite");
    (void)x;
    (void)y;
    (void)layer;
    (void)hitMode;
    (void)params;
    if (DisplayQueueCount >= DISPLAY_QUEUE_SIZE || (graphic >= -1 && graphic <= 999))
        return -2;
    return DisplayQueueCount++;
}

// Stand-in until the renderer is built: the entry is counted, not kept.
void putTextRun(TextEntry* head, int layer)
{
    noteStandInCall("putTextRun");
    (void)head;
    (void)layer;
    if (DisplayQueueCount < DISPLAY_QUEUE_SIZE)
        DisplayQueueCount++;
}

// Stand-in: Actions are not drawn yet.
void putActions(void)
{
    noteStandInCall("putActions");
}

// Stand-in: nothing to do yet.
void closeDisplayQueue(void)
{
    noteStandInCall("closeDisplayQueue");
}

// Stand-in: nothing is drawn.
void renderDisplayQueue(void)
{
    noteStandInCall("renderDisplayQueue");
}

// Stand-in: nothing to do yet.
void resetGraphicSurfaces(void)
{
    noteStandInCall("resetGraphicSurfaces");
}

// Stand-in: nothing to do yet.
void saveWaveCameraPos(void)
{
    noteStandInCall("saveWaveCameraPos");
}
