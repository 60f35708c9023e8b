// The game servers named on the command line by "IP:<slot>:<host>:<port>"
// words, and the server chosen on the server select screen.
#pragma once

#include <cstdint>

enum {
    MAX_SERVERS = 12,
    SERVER_HOST_SIZE = 128,
    SERVER_PORT_SIZE = 64,
};

struct ServerEntry {
    char host[SERVER_HOST_SIZE];       // dotted address or host name
    char portText[SERVER_PORT_SIZE];   // as written on the command line
    uint8_t used;                      // 1 when an "IP:" word filled the entry
};

struct ServerTableData {
    int highest;                       // highest slot filled, -1 none
    ServerEntry entries[MAX_SERVERS];
};
extern ServerTableData ServerTable;

// The slot picked on the server select screen (0..11); the connect step and
// the server-list check read it.
extern int16_t chosenServerIndex;

// Fills ServerTable from the "IP:" words found anywhere in the command line.
// Reading stops at a word without a slot number 0..11 followed by ":"; a
// later word for a slot replaces the earlier one.
void parseServerTable(const char* commandLine);
// Copies slot's host (at most hostSize - 1 bytes) and stores its port text's
// decimal value as a 16-bit number. Returns 0, or -1 when slot lies outside
// 0..11. An entry no word filled gives the empty host and port 0.
int getServerEntry(int slot, char* host, int hostSize, uint16_t* port);
