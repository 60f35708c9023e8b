/*
 * Looks for the chosen server in a published list, first over HTTP and then, if that does not find
 * it, over a plain TCP connection. The steps share ServerList and run in order: NewestInitNetWork,
 * connectListHost, sendListRequest, pollListReply until it is no longer 0, closeListHost. Once the
 * HTTP download has set found, the later steps do nothing and those with a result report 1. Both
 * ways collect their bytes in ServerList.text and end with the same search for the server's host
 * and port.
 */
#include "net/server_list_check.h"

#include "base/main_window_state.h"
#include "base/options.h"
#include "net/server_table.h"
#include "plat_core.h"
#include "plat_net.h"
#include "plat_settings.h"
#include "plat_text.h"

#include <cstdio>
#include <cstring>
#include <string>

ServerListData ServerList = {{}, 0, 0, PLAT_INVALID_SOCKET, 0};

static const char LIST_AGENT[] = "QUILLMERE";

// Whether the list text names the chosen server. An index outside the table
// or an entry no "IP:" word filled is never listed.
static int listNamesChosenServer(void)
{
    if (chosenServerIndex < 0 || chosenServerIndex >= MAX_SERVERS)
        return 0;
    const ServerEntry* entry = &ServerTable.entries[chosenServerIndex];
    if (!entry->used)
        return 0;
    // Holds both texts, the colon and the terminator, so snprintf does not cut the pattern.
    char pattern[SERVER_HOST_SIZE + SERVER_PORT_SIZE + 2];
    snprintf(pattern, sizeof pattern, "%s:%s", entry->host, entry->portText);
    return strstr(ServerList.text, pattern) != nullptr;
}

// pollListReply appends at count, so a partial or fruitless HTTP download has to be cleared before
// the second way starts.
static void emptyList(void)
{
    ServerList.count = 0;
    ServerList.text[0] = '\0';
}

// Prepares the plain-TCP way.
static int prepareFallback(void)
{
    ServerList.found = 0;
    emptyList();
    return 1;
}

// A result of 1 does not mean the server is listed, only that the next step may run;
// ServerList.found tells which case it is.
int NewestInitNetWork(void)
{
    ServerList.found = 0;
    emptyList();
    std::string url = std::string(platListScheme()) + "://" + platListHost() + NewestPath;
    PlatHttpRequest request = {};
    request.url = url.c_str();
    request.agent = LIST_AGENT;
    request.connectTimeoutMs = SERVER_LIST_CONNECT_TIMEOUT_MS;
    request.totalTimeoutMs = SERVER_LIST_TOTAL_TIMEOUT_MS;
    request.maxBytes = SERVER_LIST_SIZE;
    PlatHttp* http = platHttpOpen(&request, nullptr);
    if (http == nullptr)
        return prepareFallback();
    for (;;) {
        // Demands room for a full piece before each read. Reading goes on only while count is at
        // most 16384 - 2048 = 14336, so when the end is reported the terminator below still fits.
        if (ServerList.count + SERVER_LIST_PIECE > SERVER_LIST_SIZE) {
            platHttpClose(http);
            emptyList();
            showMainWindowBox(CP949("newest.txt read 버퍼 오버입니다. "), CP_949, "NewestInitNetWork", CP_949,
                              PLAT_MB_OK | PLAT_MB_ICONERROR);
            return 0;
        }
        int n = platHttpRead(http, ServerList.text + ServerList.count, SERVER_LIST_PIECE);
        if (n == PLAT_HTTP_END)
            break;
        if (n == PLAT_HTTP_TOO_LARGE) {
            // Cannot happen below the buffer's size; read as the same overflow.
            ServerList.count = SERVER_LIST_SIZE;
            // The check at the top of the loop now fails and takes the overflow path, which also
            // closes the download.
            continue;
        }
        if (n < 0) {
            platHttpClose(http);
            return prepareFallback();
        }
        ServerList.count += n;
    }
    platHttpClose(http);
    ServerList.text[ServerList.count] = '\0';
    if (listNamesChosenServer()) {
        ServerList.found = 1;
        return 1;
    }
    return prepareFallback();
}

int connectListHost(void)
{
    if (ServerList.found)
        return 1;
    // Taken before resolving and connecting, so their time counts against the limit in
    // pollListReply.
    ServerList.fallbackStart = platTickCount();
    int s = platSocketOpenTcp();
    if (s == PLAT_INVALID_SOCKET)
        return -3;
    uint32_t addr = 0;
    if (!platResolveIPv4(platListHost(), &addr)) {
        platSocketClose(s);
        return -4;
    }
    if (platSocketConnectWait(s, addr, 80, SERVER_LIST_FALLBACK_MS) != PLAT_CONNECT_DONE) {
        platSocketClose(s);
        return -5;
    }
    // The connection is made with a bounded wait; from here on a receive must not block, since
    // pollListReply is called repeatedly. The socket is stored only after success, so the failure
    // paths above close it themselves.
    platSocketSetNonBlocking(s, 1);
    ServerList.socket = s;
    return 1;
}

void sendListRequest(void)
{
    if (ServerList.found)
        return;
    // HTTP/1.0 without keep-alive has the host close the connection after the reply, and
    // pollListReply takes that close as the end of the list.
    std::string request = std::string("GET ") + NewestPath + " HTTP/1.0\n\n";
    platSocketSend(ServerList.socket, request.data(), (int)request.size());
}

int pollListReply(void)
{
    if (ServerList.found)
        return 1;
    int ready = platSocketPoll(ServerList.socket, 0);
    if (ready <= 0 || !(ready & PLAT_READY_READ)) {
        // The unsigned difference stays right when the tick counter wraps: a start of 0xFFFFFFF0
        // and a current tick of 0x10 give 32 ms.
        if ((uint32_t)(platTickCount() - ServerList.fallbackStart) > SERVER_LIST_FALLBACK_MS)
            return -1;
        return ready < 0 ? -1 : 0;
    }
    static char chunk[SERVER_LIST_SIZE - 1];
    int n = platSocketRecv(ServerList.socket, chunk, (int)sizeof chunk);
    if (n == PLAT_NET_WOULDBLOCK)
        return 0;
    if (n == PLAT_NET_ERROR)
        return -1;
    if (n > 0) {
        // One byte is kept for the terminator. With count 16000 the room is 383, so a receive of
        // 500 bytes stores 383 and returns -1 as too long.
        int room = SERVER_LIST_SIZE - 1 - ServerList.count;
        int take = n < room ? n : room;
        memcpy(ServerList.text + ServerList.count, chunk, (size_t)take);
        ServerList.count += take;
        ServerList.text[ServerList.count] = '\0';
        return n > room ? -1 : 0;
    }
    // The web host has closed: the whole reply, headers too, is searched.
    return listNamesChosenServer() ? 1 : -1;
}

void closeListHost(void)
{
    if (ServerList.found)
        return;
    platSocketClose(ServerList.socket);
    ServerList.socket = PLAT_INVALID_SOCKET;
}
