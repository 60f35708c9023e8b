#include "net/connection.h"

#include "base/game_state.h"
#include "base/system_log.h"
#include "net/call_stubs.h"
#include "net/line_codec.h"
#include "net/message_dispatch.h"
#include "plat_core.h"
#include "plat_net.h"

#include <cstdio>
#include <cstring>

ConnectionState Connection = {PLAT_INVALID_SOCKET, 0, 0, 0, 0, 0, 0};
ByteQueue SendBuffer;
ByteQueue RecvBuffer;
int pumpStarted;
int recvDiscardingLine;

// The line being dispatched.
static char netLine[NET_LINE_SIZE];

static void emptyQueue(ByteQueue* queue)
{
    // The send queue may hold a login with its password: nothing of it stays.
    memset(queue->bytes, 0, sizeof queue->bytes);
    queue->count = 0;
}

static int appendQueue(ByteQueue* queue, int capacity, const char* bytes, int count)
{
    if (!Connection.connected)
        return -100;
    if (count < 0 || (bytes == nullptr && count > 0) || count > capacity - queue->count)
        return -1;
    if (count > 0)
        memcpy(queue->bytes + queue->count, bytes, (size_t)count);
    queue->count += count;
    return 0;
}

static int consumeQueue(ByteQueue* queue, int count)
{
    if (!Connection.connected)
        return -100;
    if (count < 0 || count > queue->count)
        return -1;
    memmove(queue->bytes, queue->bytes + count, (size_t)(queue->count - count));
    queue->count -= count;
    return 0;
}

int queueSendBytes(int connection, const char* bytes, int count)
{
    (void)connection;
    return appendQueue(&SendBuffer, SEND_BUFFER_SIZE, bytes, count);
}

int appendRecvBuffer(const char* bytes, int count)
{
    return appendQueue(&RecvBuffer, RECV_BUFFER_SIZE, bytes, count);
}

int consumeSendBuffer(int count)
{
    return consumeQueue(&SendBuffer, count);
}

int consumeRecvBuffer(int count)
{
    return consumeQueue(&RecvBuffer, count);
}

int takeReceivedLine(char* dst, int size)
{
    if (!Connection.connected)
        return -100;
    if (dst == nullptr || size < 1)
        return -1;
    int limit = RecvBuffer.count < size - 1 ? RecvBuffer.count : size - 1;
    const uint8_t* lf = (const uint8_t*)memchr(RecvBuffer.bytes, '\n', (size_t)limit);
    if (lf == nullptr)
        return -1;
    int length = (int)(lf - RecvBuffer.bytes);
    memcpy(dst, RecvBuffer.bytes, (size_t)length);
    dst[length] = '\0';
    // A line holding a CR ends at its last CR.
    if (char* cr = strrchr(dst, '\r'))
        *cr = '\0';
    consumeRecvBuffer(length + 1);
    return 0;
}

static int logSocketError(const char* format)
{
    int error = platNetLastError();
    char text[64];
    snprintf(text, sizeof text, format, error);
    writeSystemLog(text);
    return error == PLAT_NETERR_WOULDBLOCK ? 0 : error;
}

int logRecvError(void)
{
    return logSocketError("RECV ERROR=%d");
}

int logSendError(void)
{
    return logSocketError("SNED ERROR=%d");
}

// Closes the socket; the next socket's count of bytes sent starts at 0.
static void dropSocket(void)
{
    platSocketClose(Connection.socket);
    Connection.socket = PLAT_INVALID_SOCKET;
    Connection.sentBytes = 0;
}

void closeGameSocket(void)
{
    dropSocket();
    Connection.connected = 0;
}

// A socket error: the socket goes and the next pass sends the client to
// the connection-lost screen.
static void breakConnection(void)
{
    dropSocket();
    Connection.disconnected = 1;
}

int startNetwork(void)
{
    // Without the codec's buffers every call and every received line would
    // work on nothing: the network does not start.
    if (initLineCodec(queueSendBytes, RPC_WORK_LENGTH) != 0) {
        freeCodecBuffers();
        return 0;
    }
    Connection.open = 1;
    Connection.disconnected = 0;
    return 1;
}

void stopNetwork(void)
{
    if (!Connection.open)
        return;
    Connection.open = 0;
    Connection.connected = 0;
    Connection.disconnected = 0;
    dropSocket();
    freeCodecBuffers();
    emptyQueue(&SendBuffer);
    emptyQueue(&RecvBuffer);
    recvDiscardingLine = 0;
}

// Reads what has arrived, as much as the receive queue can take. A line
// that can never fit the queue is thrown away up to its LF.
static void receiveFromServer(void)
{
    if (!recvDiscardingLine && RecvBuffer.count >= RECV_BUFFER_SIZE) {
        // The queue holds no whole line (they were all dispatched) and has
        // no room: the line in it is longer than the queue.
        writeSystemLog("RECV LINE TOO LONG");
        RecvBuffer.count = 0;
        recvDiscardingLine = 1;
    }
    char chunk[RECV_CHUNK_SIZE];
    int room = RECV_BUFFER_SIZE - RecvBuffer.count;
    int want = recvDiscardingLine || room > RECV_CHUNK_SIZE ? RECV_CHUNK_SIZE : room;
    int n = platSocketRecv(Connection.socket, chunk, want);
    if (n == PLAT_NET_CLOSED)
        return; // the server closed its side; a later send finds out
    if (n < 0) {
        if (logRecvError() != 0)
            breakConnection();
        return;
    }
    if (!recvDiscardingLine) {
        appendRecvBuffer(chunk, n);
        return;
    }
    const char* lf = (const char*)memchr(chunk, '\n', (size_t)n);
    if (lf == nullptr)
        return;
    recvDiscardingLine = 0;
    int rest = n - (int)(lf + 1 - chunk);
    appendRecvBuffer(lf + 1, rest);
}

static void sendToServer(void)
{
    int n = platSocketSend(Connection.socket, SendBuffer.bytes, SendBuffer.count);
    if (n < 0) {
        if (logSendError() != 0)
            breakConnection();
        return;
    }
    if (n > 0)
        Connection.lastSendTime = platTickCount();
    Connection.sentBytes += (uint64_t)n;
    consumeSendBuffer(n);
}

void pumpNetwork(void)
{
    if (!pumpStarted) {
        pumpStarted = 1;
        Connection.lastSendTime = platTickCount();
    }
    if (!Connection.open)
        return;
    if (Connection.disconnected == 1) {
        setGameMode(GAME_MODE_CONNECTION_LOST);
        Connection.disconnected = 2;
        return;
    }
    if (Connection.disconnected == 2 || !Connection.connected)
        return;
    Connection.pumpCounter = (Connection.pumpCounter + 1) % PUMP_PASSES;
    if (Connection.pumpCounter != 0)
        return;

    int ready = platSocketPoll(Connection.socket, 0);
    if (ready > 0 && (ready & PLAT_READY_READ))
        receiveFromServer();

    // Handlers run here and may queue calls, or even close the network.
    while (RecvBuffer.count > 0 && takeReceivedLine(netLine, NET_LINE_SIZE) == 0)
        dispatchServerMessage(Connection.socket, netLine);
    if (!Connection.open || !Connection.connected)
        return;

    if (SendBuffer.count > 0 && Connection.disconnected == 0)
        sendToServer();

    if ((uint32_t)(platTickCount() - Connection.lastSendTime) > KEEP_ALIVE_MS && Connection.open)
        sendEcho(Connection.socket, "nr");
}
