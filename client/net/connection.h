// The one connection to the game server: the server table from the command
// line, the connection state and the per-pass pump.
#pragma once

#include <cstdint>

struct ConnectionState {
    int socket;
    uint8_t open;          // started, the codec's buffers exist
    uint8_t connected;     // the connect step saw the socket writable
    uint8_t disconnected;  // 0 sound, 1 closed by an error, 2 sent to the connection-lost screen
    int pumpCounter;       // 0..7
    uint32_t lastSendTime;
};
extern ConnectionState Connection;

// Fills the server table from the "IP:" words of the command line.
void parseServerTable(const char* commandLine);
// Once per main-loop pass.
void pumpNetwork(void);
// Closes everything the connection opened.
void stopNetwork(void);
