// A bare client for the scripted server's tests: a blocking loopback socket
// that sends calls made by the client's own stubs and reads whole lines.
// The calling thread's codec is set up for it (the server has its own).
#pragma once

#include "plat_net.h"
#include "server_wire.h"

#include <string>

class RawClient {
public:
    RawClient();
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connect(uint16_t port);
    void close();
    // The local port of the connection (the port the server sees it from).
    uint16_t localPort() const { return static_cast<uint16_t>(platSocketLocalPort(socket_)); }

    // The encoded line of the calls a stub made since the last take (the
    // stubs write through the codec's callback into this client).
    std::string takeEncoded();
    // Sends bytes as they stand; false when they could not all be sent.
    bool sendBytes(const std::string& bytes);
    // One send without waiting: the count sent (maybe fewer than all),
    // PLAT_NET_WOULDBLOCK or PLAT_NET_ERROR.
    int trySend(const std::string& bytes);
    // Sends what the stubs have encoded since the last send.
    bool sendEncoded() { return sendBytes(takeEncoded()); }

    // The next whole line (without LF) within timeoutMs; false on time-out
    // or when the server closed the connection (closed() tells).
    bool readLine(std::string* line, int timeoutMs);
    // The next line decoded; false as for readLine.
    bool readCall(ReceivedCall* call, int timeoutMs);
    // The bytes of the next receive within timeoutMs ("" on time-out).
    std::string readChunk(int timeoutMs);
    // Whether the server has closed the connection (waits at most timeoutMs).
    bool waitClosed(int timeoutMs);
    bool closed() const { return closed_; }

private:
    bool fill(int timeoutMs);

    PlatSocket socket_ = PLAT_INVALID_SOCKET;
    std::string input_;
    bool closed_ = false;
};
