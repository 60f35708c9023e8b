#include "gfx/data_edition.h"

#include "gfx/sprmgr.h"

int DataEdition;

int probeDataEdition(void)
{
    // The title graphic of each edition, newest first.
    static const int EditionGraphics[] = {246687, 245151, 22311, 22212, 22002};
    for (int i = 0; i < 5; ++i) {
        int index = 0;
        getGraphicIndex(EditionGraphics[i], &index);
        if (index != 0)
            return 4 - i;
    }
    return -1;
}
