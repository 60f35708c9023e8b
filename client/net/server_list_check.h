// The check that the chosen game server is named in the published server
// list "newest.txt": the list is downloaded over HTTP from the list's web
// host; when that fails, or the entry is not in it, it is fetched once more
// over a plain TCP connection to port 80 of the same host. The server counts
// as listed when "<host>:<port text>" of its command-line entry occurs
// anywhere in the text. The connect popup calls the five steps in order.
#pragma once

#include <cstdint>

enum {
    SERVER_LIST_SIZE = 16384,
    SERVER_LIST_PIECE = 2048,          // most bytes read at a time over HTTP
    SERVER_LIST_FALLBACK_MS = 20000,   // the plain-TCP way gives up after this
    SERVER_LIST_CONNECT_TIMEOUT_MS = 10000,
    SERVER_LIST_TOTAL_TIMEOUT_MS = 20000,
};

struct ServerListData {
    char text[SERVER_LIST_SIZE];
    int count;
    int found;              // 1: the HTTP download named the server
    int socket;             // the plain-TCP way's connection
    uint32_t fallbackStart; // tick when the plain-TCP way began
};
extern ServerListData ServerList;

// 1 when found over HTTP, or when not and the plain-TCP way is prepared; 0
// after a list too long for the buffer (with its message box).
int NewestInitNetWork(void);
// 1 when found, or when the plain-TCP connection is made; -3 no socket, -4
// the web host not resolved, -5 the connection failed.
int connectListHost(void);
// Sends the list request over the plain-TCP connection unless found.
void sendListRequest(void);
// 1 listed; 0 still receiving; -1 not listed, the reply too long, a receive
// error or no end within SERVER_LIST_FALLBACK_MS.
int pollListReply(void);
// Closes the plain-TCP connection unless found.
void closeListHost(void);
