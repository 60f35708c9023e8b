#include "net/server_table.h"

#include <cstdlib>
#include <cstring>

ServerTableData ServerTable = {-1, {}};
int16_t chosenServerIndex;

// Copies characters of text up to one of the stop characters or the end,
// at most size - 1 of them, into dst; returns how many were taken.
static int takeText(const char* text, const char* stops, char* dst, int size)
{
    int n = 0;
    while (text[n] != '\0' && strchr(stops, text[n]) == nullptr && n < size - 1) {
        dst[n] = text[n];
        ++n;
    }
    dst[n] = '\0';
    return n;
}

void parseServerTable(const char* commandLine)
{
    memset(ServerTable.entries, 0, sizeof ServerTable.entries);
    ServerTable.highest = -1;
    if (commandLine == nullptr)
        return;
    const char* pos = commandLine;
    for (;;) {
        const char* word = strstr(pos, "IP:");
        if (word == nullptr)
            return;
        const char* p = word + 3;
        // Guard: the slot number is read as 1 to 3 digits ended by ':', so a long number cannot overflow.
        int slot = 0;
        int digits = 0;
        while (p[digits] >= '0' && p[digits] <= '9' && digits < 3) {
            slot = slot * 10 + (p[digits] - '0');
            ++digits;
        }
        if (digits == 0 || p[digits] != ':' || slot >= MAX_SERVERS)
            return;
        if (slot > ServerTable.highest)
            ServerTable.highest = slot;
        ServerEntry* entry = &ServerTable.entries[slot];
        p += digits + 1;

        p += takeText(p, ":", entry->host, SERVER_HOST_SIZE);
        if (*p == '\0') {
            // The host reached the end of the text: no port.
            entry->portText[0] = '\0';
        } else {
            // Skip the ':' (or the first character past a host too long).
            ++p;
            p += takeText(p, " \t", entry->portText, SERVER_PORT_SIZE);
        }
        entry->used = 1;
        pos = p;
    }
}

int getServerEntry(int slot, char* host, int hostSize, uint16_t* port)
{
    if (slot < 0 || slot >= MAX_SERVERS)
        return -1;
    const ServerEntry* entry = &ServerTable.entries[slot];
    if (host != nullptr && hostSize > 0) {
        strncpy(host, entry->host, (size_t)hostSize - 1);
        host[hostSize - 1] = '\0';
    }
    if (port != nullptr)
        *port = (uint16_t)strtol(entry->portText, nullptr, 10);
    return 0;
}
