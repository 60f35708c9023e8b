#include "display_order.h"

#include "gfx/display_queue.h"
#include "gfx/sprmgr.h"
#include "gfx/text_queue.h"

#include <cstring>

int textRunEntryOf(const char* text)
{
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        if (e.kind != DISPLAY_TEXT_RUN)
            continue;
        for (const TextEntry* t = (const TextEntry*)e.pointer; t != nullptr; t = t->next)
            if (strcmp(t->text, text) == 0)
                return i;
    }
    return -1;
}

int spriteEntryOf(int graphicNumber)
{
    int index = 0;
    getGraphicIndex(graphicNumber, &index);
    if (index == 0)
        return -1;
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        if ((e.kind == DISPLAY_SPRITE || e.kind == DISPLAY_SPRITE_RECT) && e.graphic == index)
            return i;
    }
    return -1;
}

int layerOfEntry(int i)
{
    for (int k = 0; k < DisplayQueue.count; ++k)
        if (DisplayQueue.keys[k].entry == i)
            return DisplayQueue.keys[k].layer;
    return -1;
}
