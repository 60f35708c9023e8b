// TCP sockets and one HTTP download, for the client's network code.
//
// Sockets are plain handles (PlatSocket, a small non-negative number;
// PLAT_INVALID_SOCKET when there is none) worked by C-style functions. Only
// IPv4 TCP is offered. A new socket blocks until platSocketSetNonBlocking
// makes it non-blocking; the game connection is non-blocking and polled once
// per working pass with zero-time calls, so nothing here waits unless a
// function says it does.
//
// Every call that fails leaves an error number for the log lines in
// platNetLastError (one per thread). The numbers are those the client's log
// lines have always printed, not the system's errno values (PLAT_NETERR_*
// below); any other system error is reported as its own errno value (below
// 10000).
//
// Addresses are IPv4 numbers in host byte order (127.0.0.1 is 0x7F000001);
// ports are plain numbers in host byte order.
#pragma once

#include <cstdint>

typedef int PlatSocket;

enum {
    PLAT_INVALID_SOCKET = -1,
};

enum {
    PLAT_IPV4_ANY = 0x00000000u,
    PLAT_IPV4_LOOPBACK = 0x7F000001u,
};

// Results of platSocketSend, platSocketRecv and platSocketAccept besides
// their counts and handles.
enum {
    PLAT_NET_CLOSED = 0,       // platSocketRecv: the peer has closed its side
    PLAT_NET_ERROR = -1,       // failed; platNetLastError tells why
    PLAT_NET_WOULDBLOCK = -2,  // nothing can be done without waiting (PLAT_NETERR_WOULDBLOCK)
};

// Results of platSocketConnect, platSocketConnectResult and platSocketConnectWait.
enum {
    PLAT_CONNECT_FAILED = -1,  // platNetLastError tells why (PLAT_NETERR_CONNREFUSED ...)
    PLAT_CONNECT_PENDING = 0,  // still under way
    PLAT_CONNECT_DONE = 1,     // connected
};

// Bits of platSocketPoll's result.
enum {
    PLAT_READY_READ = 1,   // platSocketRecv will not block: data, the peer's
                           // close or an error waits
    PLAT_READY_WRITE = 2,  // platSocketSend accepts at least one byte
    PLAT_READY_ERROR = 4,  // an error is pending on the socket (a failed
                           // connect, a reset connection)
};

// The error numbers of platNetLastError.
enum {
    PLAT_NETERR_INTERRUPTED = 10004,
    PLAT_NETERR_BAD_HANDLE = 10009,
    PLAT_NETERR_PERMISSION = 10013,          // permission denied
    PLAT_NETERR_BAD_ADDRESS = 10014,
    PLAT_NETERR_INVALID = 10022,             // invalid argument
    PLAT_NETERR_TOO_MANY_FILES = 10024,
    PLAT_NETERR_WOULDBLOCK = 10035,
    PLAT_NETERR_IN_PROGRESS = 10036,
    PLAT_NETERR_ALREADY = 10037,             // the operation is already running
    PLAT_NETERR_NOT_SOCKET = 10038,
    PLAT_NETERR_NEED_DESTINATION = 10039,    // destination address needed
    PLAT_NETERR_MESSAGE_SIZE = 10040,        // message too long
    PLAT_NETERR_BAD_OPTION = 10042,          // bad protocol option
    PLAT_NETERR_NO_PROTOCOL = 10043,         // protocol not supported
    PLAT_NETERR_NOT_SUPPORTED = 10045,       // operation not supported
    PLAT_NETERR_NO_FAMILY = 10047,           // address family not supported
    PLAT_NETERR_ADDRESS_IN_USE = 10048,
    PLAT_NETERR_ADDRESS_UNAVAILABLE = 10049,
    PLAT_NETERR_NETWORK_DOWN = 10050,
    PLAT_NETERR_NETWORK_UNREACHABLE = 10051,
    PLAT_NETERR_NETWORK_RESET = 10052,
    PLAT_NETERR_CONNABORTED = 10053,         // connection aborted
    PLAT_NETERR_CONNRESET = 10054,           // reset by the peer, also a send after the peer has gone
    PLAT_NETERR_NO_BUFFERS = 10055,          // no buffer space
    PLAT_NETERR_CONNECTED = 10056,           // already connected
    PLAT_NETERR_NOT_CONNECTED = 10057,
    PLAT_NETERR_SHUT_DOWN = 10058,
    PLAT_NETERR_TIMEDOUT = 10060,
    PLAT_NETERR_CONNREFUSED = 10061,
    PLAT_NETERR_NAME_TOO_LONG = 10063,
    PLAT_NETERR_HOST_DOWN = 10064,
    PLAT_NETERR_HOST_UNREACHABLE = 10065,
    PLAT_NETERR_HOST_NOT_FOUND = 11001,
    PLAT_NETERR_TRY_AGAIN = 11002,           // the lookup failed for now
    PLAT_NETERR_LOOKUP_FAILED = 11003,       // the lookup failed for good
    PLAT_NETERR_NO_IPV4_ADDRESS = 11004,     // the name has no IPv4 address
};

// The error number of this thread's last failed call (see the table above);
// 0 before any failure.
int platNetLastError(void);

// ---------------------------------------------------------------- addresses

// Turns a host text into an IPv4 address: a dotted address ("10.0.0.7") is
// taken as it stands, anything else is looked up as a name and its first
// IPv4 address is used. The lookup blocks for as long as the system's
// resolver takes. Returns 1, or 0 when the text names no address (error
// PLAT_NETERR_HOST_NOT_FOUND to PLAT_NETERR_NO_IPV4_ADDRESS, or
// PLAT_NETERR_INVALID for an empty or missing text).
int platResolveIPv4(const char* host, uint32_t* addrOut);

// ---------------------------------------------------------------- sockets

// A new IPv4 TCP socket in blocking mode, not inherited by started programs.
// Returns PLAT_INVALID_SOCKET on failure.
PlatSocket platSocketOpenTcp(void);
// Closes the socket; an invalid handle is ignored.
void platSocketClose(PlatSocket s);
// Non-blocking mode on (1) or off (0). Returns 1, or 0 on failure.
int platSocketSetNonBlocking(PlatSocket s, int on);
// Sends small writes at once instead of gathering them (1), or lets the
// system gather them (0). Returns 1, or 0 on failure.
int platSocketSetNoDelay(PlatSocket s, int on);

// Starts a connection to addr:port. On a non-blocking socket the result is
// usually PLAT_CONNECT_PENDING: read the outcome later with
// platSocketConnectResult. On a blocking socket the call waits for the
// outcome (as long as the system takes; see platSocketConnectWait).
int platSocketConnect(PlatSocket s, uint32_t addr, uint16_t port);
// Zero-time check of a connection started with platSocketConnect: pending,
// done or failed. Use this rather than platSocketPoll's write bit, which a
// failed connect also sets.
int platSocketConnectResult(PlatSocket s);
// Connects and waits at most timeoutMs for the outcome, whatever the
// socket's mode; the mode is the same afterwards. Returns PLAT_CONNECT_DONE
// or PLAT_CONNECT_FAILED (PLAT_NETERR_TIMEDOUT when the time ran out; the
// socket should then be closed).
int platSocketConnectWait(PlatSocket s, uint32_t addr, uint16_t port, int timeoutMs);

// Readiness of the socket, waiting at most timeoutMs (0: just look). Returns
// a mask of PLAT_READY_* bits (0 when nothing is ready), or PLAT_NET_ERROR
// for a handle that is not an open socket.
int platSocketPoll(PlatSocket s, int timeoutMs);

// Sends up to len bytes. Returns the number sent (fewer than len when the
// system's buffer is full; the caller keeps the rest), PLAT_NET_WOULDBLOCK
// when nothing could be sent now, or PLAT_NET_ERROR (a peer that has gone
// gives PLAT_NETERR_CONNRESET). Never raises SIGPIPE.
int platSocketSend(PlatSocket s, const void* data, int len);
// Receives up to size bytes (size at least 1). Returns the number received,
// PLAT_NET_CLOSED when the peer has closed its side and everything before
// has been read, PLAT_NET_WOULDBLOCK when nothing has arrived, or
// PLAT_NET_ERROR.
int platSocketRecv(PlatSocket s, void* buf, int size);

// A non-blocking listening socket bound to addr:port (port 0: a free port
// the system picks; platSocketLocalPort tells which). backlog is the number
// of connections the system keeps waiting for platSocketAccept. The address
// may be reused at once after an earlier listener has closed. Returns
// PLAT_INVALID_SOCKET on failure (PLAT_NETERR_ADDRESS_IN_USE when the port
// is taken).
PlatSocket platSocketListen(uint32_t addr, uint16_t port, int backlog);
// The local port a socket is bound to, or -1.
int platSocketLocalPort(PlatSocket s);
// The address and port of the peer a connected socket talks to. Returns 1,
// or 0 (nothing set) when the socket is not connected.
int platSocketPeer(PlatSocket s, uint32_t* addrOut, uint16_t* portOut);
// Takes one waiting connection from a listening socket, without waiting.
// Returns its handle (non-blocking), PLAT_NET_WOULDBLOCK when none waits, or
// PLAT_NET_ERROR. peerAddr and peerPort may be null.
PlatSocket platSocketAccept(PlatSocket listener, uint32_t* peerAddr, uint16_t* peerPort);

// ---------------------------------------------------------------- HTTP

// One GET of a URL (http or https only; redirects are followed, at most 5,
// to http or https), never served from a cache: no copy is kept here, and
// the request asks caches on the way for a fresh copy. platHttpOpen runs
// the whole transfer within the time-outs and keeps at most maxBytes of the
// body; platHttpRead then hands the body out in pieces.
//
// The HTTP results:
enum {
    PLAT_HTTP_OK = 1,
    PLAT_HTTP_END = 0,          // platHttpRead: the whole body has been read
    PLAT_HTTP_FAILED = -1,      // no connection, a broken transfer, a bad or
                                // refused URL, no memory
    PLAT_HTTP_TIMEOUT = -2,     // the connect or the total time-out ran out
    PLAT_HTTP_STATUS = -3,      // the server answered with a status of 400 or more
    PLAT_HTTP_TOO_LARGE = -4,   // platHttpRead: the body goes on past maxBytes
};

struct PlatHttpRequest {
    const char* url;          // e.g. "http://host/path"
    const char* agent;        // the User-Agent text, or null for none
    int connectTimeoutMs;     // limit for making the connection; 0: no limit of ours
    int totalTimeoutMs;       // limit for the whole transfer; 0: no limit of ours
    int maxBytes;             // most body bytes kept, at least 1
};

struct PlatHttp;

// Runs the transfer. Returns a handle for reading the body (*result
// PLAT_HTTP_OK), or null with *result set to PLAT_HTTP_FAILED,
// PLAT_HTTP_TIMEOUT or PLAT_HTTP_STATUS. result may be null.
PlatHttp* platHttpOpen(const PlatHttpRequest* request, int* result);
// Copies the next at most size bytes of the body to buf. Returns the count,
// PLAT_HTTP_END once all of the body has been read, or PLAT_HTTP_TOO_LARGE
// once the first maxBytes bytes have been read of a body that was longer.
// PLAT_HTTP_FAILED for a null handle, buffer or a size below 1.
int platHttpRead(PlatHttp* http, void* buf, int size);
// The final HTTP status code of the transfer (200 ...).
int platHttpStatus(const PlatHttp* http);
// Releases the handle; null is ignored.
void platHttpClose(PlatHttp* http);
