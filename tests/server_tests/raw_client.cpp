/*
 * Stub calls collect as encoded text until takeEncoded hands them over, and received bytes collect
 * in input_ until a reader takes them. All reading goes through fill, the one place that notices
 * the end of the connection and sets closed_. The waits are built on a non-blocking socket and a
 * deadline.
 */
#include "raw_client.h"

#include "net/line_codec.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// One string serves every RawClient in the process, and constructing a client empties it, so a
// line must be taken before another client is made.
std::string encoded;

int captureEncoded(int /*connection*/, const char* bytes, int length)
{
    encoded.append(bytes, static_cast<size_t>(length));
    return 0;
}

// The steady clock keeps deadlines right when the system time is changed.
int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

RawClient::RawClient()
{
    initLineCodec(captureEncoded, RPC_WORK_LENGTH);
    encoded.clear();
}

RawClient::~RawClient()
{
    close();
    freeCodecBuffers();
}

bool RawClient::connect(uint16_t port)
{
    close();
    socket_ = platSocketOpenTcp();
    if (socket_ == PLAT_INVALID_SOCKET)
        return false;
    // An object can connect again: the end and the leftover bytes of the earlier connection must
    // not show up in the new one.
    closed_ = false;
    input_.clear();
    // Non-blocking mode comes only after the connect has finished; fill and sendBytes count on
    // PLAT_NET_WOULDBLOCK from here on.
    return platSocketConnectWait(socket_, PLAT_IPV4_LOOPBACK, port, 2000) == PLAT_CONNECT_DONE &&
           platSocketSetNonBlocking(socket_, 1) == 1;
}

void RawClient::close()
{
    platSocketClose(socket_);
    socket_ = PLAT_INVALID_SOCKET;
}

std::string RawClient::takeEncoded()
{
    std::string out;
    out.swap(encoded);
    return out;
}

bool RawClient::sendBytes(const std::string& bytes)
{
    size_t sent = 0;
    // The two seconds cover the whole text, however many partial sends it takes.
    int64_t deadline = nowMs() + 2000;
    while (sent < bytes.size() && nowMs() < deadline) {
        int n = platSocketSend(socket_, bytes.data() + sent, static_cast<int>(bytes.size() - sent));
        if (n > 0)
            sent += static_cast<size_t>(n);
        else if (n == PLAT_NET_WOULDBLOCK)
            platSocketPoll(socket_, 10);
        else
            return false;
    }
    return sent == bytes.size();
}

int RawClient::trySend(const std::string& bytes)
{
    return platSocketSend(socket_, bytes.data(), static_cast<int>(bytes.size()));
}

// Receives once, waiting at most timeoutMs for something to arrive. (A
// connected socket always polls as writable, so this looks every
// millisecond rather than waiting in the poll.)
bool RawClient::fill(int timeoutMs)
{
    if (closed_ || socket_ == PLAT_INVALID_SOCKET)
        return false;
    int64_t deadline = nowMs() + timeoutMs;
    char buf[65536];
    for (;;) {
        int n = platSocketRecv(socket_, buf, sizeof buf);
        if (n > 0) {
            input_.append(buf, static_cast<size_t>(n));
            return true;
        }
        // An orderly end and a socket error are treated alike: either one marks the connection
        // closed.
        if (n != PLAT_NET_WOULDBLOCK) {
            closed_ = true;
            return false;
        }
        if (nowMs() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool RawClient::readLine(std::string* line, int timeoutMs)
{
    int64_t deadline = nowMs() + timeoutMs;
    bool tried = false;   // a time-out of 0 still reads what has arrived
    for (;;) {
        // The buffer is searched before closed_ is looked at, so lines that came before the end
        // can still be read. A part of a line stays in input_ for the next call.
        size_t lf = input_.find('\n');
        if (lf != std::string::npos) {
            *line = input_.substr(0, lf);
            input_.erase(0, lf + 1);
            return true;
        }
        int64_t left = deadline - nowMs();
        if (closed_ || (left <= 0 && tried))
            return false;
        fill(static_cast<int>(std::max<int64_t>(left, 0)));
        tried = true;
    }
}

bool RawClient::readCall(ReceivedCall* call, int timeoutMs)
{
    std::string line;
    if (!readLine(&line, timeoutMs))
        return false;
    decodeClientLine(line, call);
    return true;
}

std::string RawClient::readChunk(int timeoutMs)
{
    if (input_.empty())
        fill(timeoutMs);
    std::string out;
    out.swap(input_);
    return out;
}

bool RawClient::waitClosed(int timeoutMs)
{
    int64_t deadline = nowMs() + timeoutMs;
    while (!closed_ && nowMs() < deadline) {
        // What arrives while waiting is thrown away; read the lines that matter before calling
        // this.
        input_.clear();
        fill(static_cast<int>(deadline - nowMs()));
    }
    return closed_;
}
