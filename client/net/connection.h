// The one connection to the game server: the connection state, starting and
// stopping the network with the line codec, the two byte queues between the
// codec and the socket, and the per-pass pump that reads, dispatches whole
// lines, sends what is queued, notices a broken connection and keeps the
// connection alive.
#pragma once

#include <cstdint>

enum {
    SEND_BUFFER_SIZE = 16384,
    RECV_BUFFER_SIZE = 16384,
    // The one line being dispatched.
    NET_LINE_SIZE = 32768,
    // Most bytes one receive takes from the socket.
    RECV_CHUNK_SIZE = 4095,
    // Nothing sent for this long: one keep-alive goes out.
    KEEP_ALIVE_MS = 30000,
    // The pump works on every this many passes.
    PUMP_PASSES = 8,
};

struct ConnectionState {
    int socket;            // PLAT_INVALID_SOCKET while there is none
    uint8_t open;          // started, the codec's buffers exist
    uint8_t connected;     // the connect step saw the socket writable
    uint8_t disconnected;  // 0 sound, 1 closed by an error, 2 sent to the connection-lost screen
    int pumpCounter;       // 0..7
    uint32_t lastSendTime; // tick of the last send that sent at least one byte
    uint64_t sentBytes;    // bytes handed to the current socket
};
extern ConnectionState Connection;

// Encoded lines waiting for the pump, and received bytes waiting to form
// whole lines.
struct ByteQueue {
    uint8_t bytes[SEND_BUFFER_SIZE > RECV_BUFFER_SIZE ? SEND_BUFFER_SIZE : RECV_BUFFER_SIZE];
    int count;
};
extern ByteQueue SendBuffer;
extern ByteQueue RecvBuffer;
// Set once the pump has noted its first call's time.
extern int pumpStarted;
// 1 while the rest of a received line longer than the receive queue is
// being thrown away up to its LF.
extern int recvDiscardingLine;

// Starts the line codec with queueSendBytes as its writer. Returns 1, or 0
// (nothing open) when the codec's buffers cannot be allocated.
int startNetwork(void);
// Closes the socket, frees the codec's buffers, clears the state and empties
// both queues, so nothing queued for one server reaches the next. Does
// nothing unless open.
void stopNetwork(void);
// Once per main-loop pass; works on every eighth pass while connected.
void pumpNetwork(void);

// The codec's write callback: 0 queued, -1 no room (nothing queued), -100
// not connected. The handle is not used.
int queueSendBytes(int connection, const char* bytes, int count);
// The same results for the receive queue.
int appendRecvBuffer(const char* bytes, int count);
// Remove count bytes from the front: 0, -1 when count exceeds the bytes held
// or is negative, -100 when not connected.
int consumeSendBuffer(int count);
int consumeRecvBuffer(int count);
// Moves the first whole line (without its LF; a line holding a CR ends at its
// last CR) into dst, terminated. 0 when a line was taken, -1 when there is
// none within the bytes held and the first size - 1 bytes, -100 when not
// connected.
int takeReceivedLine(char* dst, int size);
// Write "RECV ERROR=%d" or "SNED ERROR=%d" with the last socket error to the
// system log; return 0 for PLAT_NETERR_WOULDBLOCK, else the error number.
int logRecvError(void);
int logSendError(void);

// Closes the game socket (if any) and marks the connection not connected;
// the count of bytes sent starts again for the next socket.
void closeGameSocket(void);
