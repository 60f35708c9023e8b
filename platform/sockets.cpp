// IPv4 TCP sockets over the POSIX socket calls, with the error numbers the
// client's log lines print (see plat_net.h for the table).
#include "plat_net.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace {

// Wraps the socket calls so that callers see host-order addresses, PLAT result codes and an error
// number kept per thread instead of errno. Failures are translated into lastError, which
// platNetLastError reads; success does not clear it, so it is worth reading only straight after a
// call that reported a problem. A client opens a socket, connects either with platSocketConnect
// and repeated platSocketConnectResult calls or with platSocketConnectWait, then polls, sends and
// receives. A server listens and accepts instead. Timed waits all go through pollOne.
thread_local int lastError = 0;

// Several errno values may share one number: EPERM joins EACCES, and EPIPE joins ECONNRESET, so a
// send to a departed peer reads as a reset connection. A value without a case is passed on as the
// raw errno.
int errorNumberFromErrno(int e)
{
    switch (e) {
    case EINTR: return PLAT_NETERR_INTERRUPTED;
    case EBADF: return PLAT_NETERR_BAD_HANDLE;
    case EACCES: return PLAT_NETERR_PERMISSION;
    case EPERM: return PLAT_NETERR_PERMISSION;
    case EFAULT: return PLAT_NETERR_BAD_ADDRESS;
    case EINVAL: return PLAT_NETERR_INVALID;
    case EMFILE: return PLAT_NETERR_TOO_MANY_FILES;
    // Where both names have the same value, a second case label would not compile, hence the
    // preprocessor test around EAGAIN.
    case EWOULDBLOCK: return PLAT_NETERR_WOULDBLOCK;
#if EAGAIN != EWOULDBLOCK
    case EAGAIN: return PLAT_NETERR_WOULDBLOCK;
#endif
    case EINPROGRESS: return PLAT_NETERR_IN_PROGRESS;
    case EALREADY: return PLAT_NETERR_ALREADY;
    case ENOTSOCK: return PLAT_NETERR_NOT_SOCKET;
    case EDESTADDRREQ: return PLAT_NETERR_NEED_DESTINATION;
    case EMSGSIZE: return PLAT_NETERR_MESSAGE_SIZE;
    case ENOPROTOOPT: return PLAT_NETERR_BAD_OPTION;
    case EPROTONOSUPPORT: return PLAT_NETERR_NO_PROTOCOL;
    case EOPNOTSUPP: return PLAT_NETERR_NOT_SUPPORTED;
    case EAFNOSUPPORT: return PLAT_NETERR_NO_FAMILY;
    case EADDRINUSE: return PLAT_NETERR_ADDRESS_IN_USE;
    case EADDRNOTAVAIL: return PLAT_NETERR_ADDRESS_UNAVAILABLE;
    case ENETDOWN: return PLAT_NETERR_NETWORK_DOWN;
    case ENETUNREACH: return PLAT_NETERR_NETWORK_UNREACHABLE;
    case ENETRESET: return PLAT_NETERR_NETWORK_RESET;
    case ECONNABORTED: return PLAT_NETERR_CONNABORTED;
    case ECONNRESET: return PLAT_NETERR_CONNRESET;
    case EPIPE: return PLAT_NETERR_CONNRESET;
    case ENOBUFS: return PLAT_NETERR_NO_BUFFERS;
    case EISCONN: return PLAT_NETERR_CONNECTED;
    case ENOTCONN: return PLAT_NETERR_NOT_CONNECTED;
    case ESHUTDOWN: return PLAT_NETERR_SHUT_DOWN;
    case ETIMEDOUT: return PLAT_NETERR_TIMEDOUT;
    case ECONNREFUSED: return PLAT_NETERR_CONNREFUSED;
    case ENAMETOOLONG: return PLAT_NETERR_NAME_TOO_LONG;
    case EHOSTDOWN: return PLAT_NETERR_HOST_DOWN;
    case EHOSTUNREACH: return PLAT_NETERR_HOST_UNREACHABLE;
    default: return e;
    }
}

// Takes the errno value as an argument, so that callers can save it before another call overwrites
// it.
void failWith(int e)
{
    lastError = errorNumberFromErrno(e);
}

// Must run straight after getaddrinfo: for EAI_SYSTEM the real cause is in errno, which any later
// library call may change.
int errorNumberFromLookup(int gaiError)
{
    switch (gaiError) {
    case EAI_NONAME: return PLAT_NETERR_HOST_NOT_FOUND;
    case EAI_AGAIN: return PLAT_NETERR_TRY_AGAIN;
    case EAI_FAIL: return PLAT_NETERR_LOOKUP_FAILED;
#ifdef EAI_NODATA
    // The two codes guarded by #ifdef are extensions that not every C library defines.
    case EAI_NODATA: return PLAT_NETERR_NO_IPV4_ADDRESS;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY: return PLAT_NETERR_NO_IPV4_ADDRESS;
#endif
    case EAI_SYSTEM: return errorNumberFromErrno(errno);
    default: return PLAT_NETERR_LOOKUP_FAILED;
    }
}

sockaddr_in makeAddress(uint32_t addr, uint16_t port)
{
    sockaddr_in sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(addr);
    sa.sin_port = htons(port);
    return sa;
}

// Uses the monotonic clock because setting the wall clock would stretch or cut short a wait in
// progress. For example, 5 s and 250000000 ns give 5250.
uint64_t monotonicMs(void)
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

// poll() on one descriptor, restarted after signals with the time left.
// Returns the revents bits, 0 on time-out, or -1 with errno set.
int pollOne(int fd, short events, int timeoutMs)
{
    // The deadline is fixed once, so repeated signals cannot lengthen the wait. With 500 ms asked
    // at time 1000 it is 1500; a signal at 1200 leaves 300 for the next poll.
    uint64_t deadline = monotonicMs() + static_cast<uint64_t>(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        pollfd p;
        p.fd = fd;
        p.events = events;
        p.revents = 0;
        int n = poll(&p, 1, timeoutMs);
        if (n > 0)
            return p.revents;
        if (n == 0)
            return 0;
        if (errno != EINTR)
            return -1;
        // A zero time-out is simply tried again. A negative one would make poll wait without
        // limit, so the callers in this file that pass on a time-out turn negative values into 0
        // first.
        if (timeoutMs > 0) {
            uint64_t now = monotonicMs();
            timeoutMs = now >= deadline ? 0 : static_cast<int>(deadline - now);
        }
    }
}

} // namespace

int platNetLastError(void)
{
    return lastError;
}

// Gives the address in host byte order and leaves *addrOut untouched on failure. A dotted address
// is parsed directly; anything else goes to getaddrinfo, which can block for as long as the name
// lookup takes.
int platResolveIPv4(const char* host, uint32_t* addrOut)
{
    if (host == nullptr || host[0] == '\0' || addrOut == nullptr) {
        lastError = PLAT_NETERR_INVALID;
        return 0;
    }
    in_addr a;
    if (inet_pton(AF_INET, host, &a) == 1) {
        *addrOut = ntohl(a.s_addr);
        return 1;
    }
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    // Asking for stream sockets of the IPv4 family keeps the same address from coming back once
    // per socket type.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int rc = getaddrinfo(host, nullptr, &hints, &found);
    if (rc != 0) {
        lastError = errorNumberFromLookup(rc);
        return 0;
    }
    int ok = 0;
    // The first IPv4 entry wins. It is copied out with memcpy, since ai_addr is declared as a
    // generic sockaddr, and before the list is freed.
    for (addrinfo* ai = found; ai != nullptr; ai = ai->ai_next) {
        if (ai->ai_family == AF_INET && ai->ai_addrlen >= sizeof(sockaddr_in)) {
            sockaddr_in sa;
            std::memcpy(&sa, ai->ai_addr, sizeof sa);
            *addrOut = ntohl(sa.sin_addr.s_addr);
            ok = 1;
            break;
        }
    }
    freeaddrinfo(found);
    if (!ok)
        lastError = PLAT_NETERR_NO_IPV4_ADDRESS;
    return ok;
}

// The new socket is in blocking mode, unlike those from platSocketListen and platSocketAccept.
// SOCK_CLOEXEC keeps the descriptor from leaking into programs started with exec.
PlatSocket platSocketOpenTcp(void)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        failWith(errno);
        return PLAT_INVALID_SOCKET;
    }
    return fd;
}

// A negative value, such as a failed open returns on this path, is ignored.
void platSocketClose(PlatSocket s)
{
    if (s < 0)
        return;
    // The descriptor is released even when close reports EINTR; never retry.
    close(s);
}

int platSocketSetNonBlocking(PlatSocket s, int on)
{
    int flags = fcntl(s, F_GETFL, 0);
    if (flags < 0) {
        failWith(errno);
        return 0;
    }
    // Only the O_NONBLOCK bit changes and the other status flags are kept. When the bit already
    // has the wanted value, the second fcntl is skipped.
    int want = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    if (want != flags && fcntl(s, F_SETFL, want) < 0) {
        failWith(errno);
        return 0;
    }
    return 1;
}

// Turning this on disables Nagle's algorithm, so small sends go out at once instead of waiting for
// earlier data to be acknowledged.
int platSocketSetNoDelay(PlatSocket s, int on)
{
    int v = on ? 1 : 0;
    if (setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &v, sizeof v) < 0) {
        failWith(errno);
        return 0;
    }
    return 1;
}

// On a non-blocking socket the usual answer is PENDING, after which platSocketConnectResult tells
// how it ended. PENDING also sets lastError, so that value alone does not mean failure.
int platSocketConnect(PlatSocket s, uint32_t addr, uint16_t port)
{
    sockaddr_in sa = makeAddress(addr, port);
    if (connect(s, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0)
        return PLAT_CONNECT_DONE;
    int e = errno;
    // Calling again after a pending connect has finished yields EISCONN, which is the success the
    // caller was waiting for.
    if (e == EISCONN)
        return PLAT_CONNECT_DONE;
    failWith(e);
    // A signal does not stop a connect that has begun: it goes on in the
    // background like a non-blocking one.
    if (e == EINPROGRESS || e == EALREADY || e == EINTR)
        return PLAT_CONNECT_PENDING;
    return PLAT_CONNECT_FAILED;
}

// Checks without waiting, so it can be called once per frame or loop until it stops answering
// PENDING.
int platSocketConnectResult(PlatSocket s)
{
    int ev = pollOne(s, POLLOUT, 0);
    if (ev < 0) {
        failWith(errno);
        return PLAT_CONNECT_FAILED;
    }
    if (ev & POLLNVAL) {
        lastError = PLAT_NETERR_NOT_SOCKET;
        return PLAT_CONNECT_FAILED;
    }
    if (ev == 0)
        return PLAT_CONNECT_PENDING;
    // A failed connect shows as writable (and in error); the socket's own
    // error tells the two apart.
    int err = 0;
    socklen_t len = sizeof err;
    // Reading SO_ERROR also clears it, so the cause of a failed connect is delivered once. A later
    // call would find no error here and fail at getpeername instead.
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len) < 0) {
        failWith(errno);
        return PLAT_CONNECT_FAILED;
    }
    if (err != 0) {
        failWith(err);
        return PLAT_CONNECT_FAILED;
    }
    // A socket that never started a connection polls writable too.
    sockaddr_in peer;
    socklen_t plen = sizeof peer;
    if (getpeername(s, reinterpret_cast<sockaddr*>(&peer), &plen) < 0) {
        failWith(errno);
        return PLAT_CONNECT_FAILED;
    }
    return PLAT_CONNECT_DONE;
}

// Connects with a time limit by making the socket non-blocking for the duration and then putting
// the old mode back. After a failure or time-out the socket is still open, and closing it is up to
// the caller.
int platSocketConnectWait(PlatSocket s, uint32_t addr, uint16_t port, int timeoutMs)
{
    int flags = fcntl(s, F_GETFL, 0);
    if (flags < 0) {
        failWith(errno);
        return PLAT_CONNECT_FAILED;
    }
    // On a blocking socket connect would wait for the system's own limit, and timeoutMs would have
    // no effect.
    if (!(flags & O_NONBLOCK) && fcntl(s, F_SETFL, flags | O_NONBLOCK) < 0) {
        failWith(errno);
        return PLAT_CONNECT_FAILED;
    }
    int result = platSocketConnect(s, addr, port);
    if (result == PLAT_CONNECT_PENDING) {
        int ev = pollOne(s, POLLOUT, timeoutMs < 0 ? 0 : timeoutMs);
        if (ev < 0) {
            failWith(errno);
            result = PLAT_CONNECT_FAILED;
        } else if (ev == 0) {
            lastError = PLAT_NETERR_TIMEDOUT;
            result = PLAT_CONNECT_FAILED;
        } else {
            // Being ready only says that the attempt has ended; this call finds out whether it
            // succeeded.
            result = platSocketConnectResult(s);
        }
    }
    if (!(flags & O_NONBLOCK)) {
        int saved = lastError;
        fcntl(s, F_SETFL, flags);
        lastError = saved;
    }
    return result;
}

// Returns a mask of PLAT_READY bits, 0 when the time runs out, or PLAT_NET_ERROR. Writable is
// asked for as well, so a connected socket with room in its send buffer returns at once even when
// there is nothing to read.
int platSocketPoll(PlatSocket s, int timeoutMs)
{
    if (s < 0) {
        lastError = PLAT_NETERR_NOT_SOCKET;
        return PLAT_NET_ERROR;
    }
    int ev = pollOne(s, POLLIN | POLLOUT, timeoutMs < 0 ? 0 : timeoutMs);
    if (ev < 0) {
        failWith(errno);
        return PLAT_NET_ERROR;
    }
    if (ev & POLLNVAL) {
        lastError = PLAT_NETERR_NOT_SOCKET;
        return PLAT_NET_ERROR;
    }
    int mask = 0;
    // A closed or broken connection counts as readable, so that the next
    // receive reports it.
    if (ev & (POLLIN | POLLHUP | POLLERR))
        mask |= PLAT_READY_READ;
    if (ev & POLLOUT)
        mask |= PLAT_READY_WRITE;
    if (ev & POLLERR)
        mask |= PLAT_READY_ERROR;
    return mask;
}

// May send less than len; the return value is the number of bytes taken, and the caller has to
// send the rest. A length of 0 returns before any system call.
int platSocketSend(PlatSocket s, const void* data, int len)
{
    if (len < 0 || (data == nullptr && len > 0)) {
        lastError = PLAT_NETERR_INVALID;
        return PLAT_NET_ERROR;
    }
    if (len == 0)
        return 0;
    for (;;) {
        // MSG_NOSIGNAL: a peer that has gone gives EPIPE, not SIGPIPE.
        ssize_t n = send(s, data, static_cast<size_t>(len), MSG_NOSIGNAL);
        if (n >= 0)
            return static_cast<int>(n);
        int e = errno;
        // A signal that arrived before any byte was taken; nothing was sent, so the same call is
        // repeated.
        if (e == EINTR)
            continue;
        failWith(e);
        return (e == EAGAIN || e == EWOULDBLOCK) ? PLAT_NET_WOULDBLOCK : PLAT_NET_ERROR;
    }
}

int platSocketRecv(PlatSocket s, void* buf, int size)
{
    // A size of 0 would read as the peer's close.
    if (size < 1 || buf == nullptr) {
        lastError = PLAT_NETERR_INVALID;
        return PLAT_NET_ERROR;
    }
    for (;;) {
        ssize_t n = recv(s, buf, static_cast<size_t>(size), 0);
        if (n > 0)
            return static_cast<int>(n);
        // For a stream socket, 0 bytes means that the peer has finished sending. It gets its own
        // code and leaves lastError alone.
        if (n == 0)
            return PLAT_NET_CLOSED;
        int e = errno;
        if (e == EINTR)
            continue;
        failWith(e);
        return (e == EAGAIN || e == EWOULDBLOCK) ? PLAT_NET_WOULDBLOCK : PLAT_NET_ERROR;
    }
}

PlatSocket platSocketListen(uint32_t addr, uint16_t port, int backlog)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        failWith(errno);
        return PLAT_INVALID_SOCKET;
    }
    int one = 1;
    sockaddr_in sa = makeAddress(addr, port);
    // SO_REUSEADDR has to be set before bind. It lets a restarted server take its port again while
    // old connections are still in TIME_WAIT.
    if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) < 0 ||
        bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) < 0 ||
        listen(fd, backlog < 0 ? 0 : backlog) < 0) {
        // The error is recorded before close, which may change errno.
        failWith(errno);
        close(fd);
        return PLAT_INVALID_SOCKET;
    }
    return fd;
}

// Useful after listening on port 0, where the system picks a free port: this returns the one it
// picked, in host byte order.
int platSocketLocalPort(PlatSocket s)
{
    sockaddr_in sa;
    socklen_t len = sizeof sa;
    if (getsockname(s, reinterpret_cast<sockaddr*>(&sa), &len) < 0 || sa.sin_family != AF_INET) {
        failWith(errno);
        return -1;
    }
    return ntohs(sa.sin_port);
}

// Either output pointer may be null when the caller does not need that part.
int platSocketPeer(PlatSocket s, uint32_t* addrOut, uint16_t* portOut)
{
    sockaddr_in sa;
    socklen_t len = sizeof sa;
    if (getpeername(s, reinterpret_cast<sockaddr*>(&sa), &len) < 0 || sa.sin_family != AF_INET) {
        failWith(errno);
        return 0;
    }
    if (addrOut != nullptr)
        *addrOut = ntohl(sa.sin_addr.s_addr);
    if (portOut != nullptr)
        *portOut = ntohs(sa.sin_port);
    return 1;
}

// The listener does not block, so an empty queue gives PLAT_NET_WOULDBLOCK, not a wait. The
// accepted socket is made non-blocking in the same call, and the caller has to close it.
PlatSocket platSocketAccept(PlatSocket listener, uint32_t* peerAddr, uint16_t* peerPort)
{
    for (;;) {
        sockaddr_in sa;
        socklen_t len = sizeof sa;
        int fd = accept4(listener, reinterpret_cast<sockaddr*>(&sa), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            if (peerAddr != nullptr)
                *peerAddr = ntohl(sa.sin_addr.s_addr);
            if (peerPort != nullptr)
                *peerPort = ntohs(sa.sin_port);
            return fd;
        }
        // A connection that was reset while waiting is gone; look for the next.
        int e = errno;
        if (e == EINTR || e == ECONNABORTED)
            continue;
        failWith(e);
        return (e == EAGAIN || e == EWOULDBLOCK) ? PLAT_NET_WOULDBLOCK : PLAT_NET_ERROR;
    }
}
