#include "net/connection.h"

#include "core/game_mode.h"
#include "core/stand_in_calls.h"

ConnectionState Connection;

// Stand-in until the connection is built: no server is named.
void parseServerTable(const char* commandLine)
{
    noteStandInCall("parseServerTable");
    (void)commandLine;
}

// Stand-in until the connection is built: there is no socket to serve; a
// connection marked broken still sends the client to the connection-lost
// screen once.
void pumpNetwork(void)
{
    noteStandInCall("pumpNetwork");
    if (!Connection.open)
        return;
    if (Connection.disconnected == 1) {
        setGameMode(GAME_MODE_CONNECTION_LOST);
        Connection.disconnected = 2;
    }
}

// Stand-in until the connection is built: the state is cleared.
void stopNetwork(void)
{
    noteStandInCall("stopNetwork");
    if (!Connection.open)
        return;
    Connection.open = 0;
    Connection.connected = 0;
    Connection.disconnected = 0;
}
