/*
 * Passes the cell and letters unchanged to the game connection's socket.
 */
#include "field/walk_message.h"

#include "net/call_stubs.h"
#include "net/connection.h"

void sendWalkMessage(int x, int y, const char* letters)
{
    sendW(Connection.socket, x, y, letters);
}
