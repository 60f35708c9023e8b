#include "ui_npc/server_text_store.h"

#include <cstring>

char ServerTextStore[SERVER_TEXT_LINES][SERVER_TEXT_LINE_SIZE];

char* serverTextTitle(void)
{
    return ServerTextStore[0];
}

char* serverTextRow(int row)
{
    if (row < 0 || row >= SERVER_TEXT_ROWS)
        return nullptr;
    return ServerTextStore[1 + row];
}

void clearServerTextStore(void)
{
    memset(ServerTextStore, 0, sizeof ServerTextStore);
}
