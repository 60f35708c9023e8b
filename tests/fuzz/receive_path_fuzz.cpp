// The client's receive path as it runs: the input's bytes are written into
// one end of a socket pair whose other end is the connection's socket, and
// the network pump runs until everything is read and dispatched. So every
// byte goes through the receive queue, the discard of over-long lines, the
// line split, the decoder, the dispatcher and the client's real receive
// handlers (and whatever they send goes back out through the send queue).
//
// The first byte sets the scene:
//   bit 0:    0 the rest is sent as it stands; 1 the rest is plain call
//             lines separated by LF, each encoded as the server encodes one
//             (so packed and plain lines of any content arrive whole);
//   bits 1-3: the game state the lines arrive in (login, server select,
//             character select, creation, load, logout, field, battle);
//   bits 4-5: the login requests' state: none waiting, one waiting, one
//             answered;
//   bits 6-7: the character slot in use: 0, 1, or -1 and 2 (no slot).
#include "fuzz_harness.h"

#include "base/game_state.h"
#include "base/options.h"
#include "login/login_requests.h"
#include "model/character_slots.h"
#include "model/game_model.h"
#include "net/connection.h"
#include "net/line_codec.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

static const int GameStates[8] = {
    GAME_MODE_LOGIN,         GAME_MODE_SERVER_SELECT,  GAME_MODE_CHARACTER_SELECT, GAME_MODE_CHARACTER_CREATE,
    GAME_MODE_LOAD_CHARACTER, GAME_MODE_LOGOUT,       GAME_MODE_FIELD,             GAME_MODE_BATTLE,
};
static const int RequestStates[4] = {REQUEST_IDLE, REQUEST_WAITING, REQUEST_ANSWERED, REQUEST_WAITING};
static const int Slots[4] = {0, 1, -1, 2};

// The plain lines of the rest, each encoded with its LF.
static std::string encodeLines(const char* rest, size_t size)
{
    std::string out;
    static std::vector<char> text(3 * (size_t)RPC_WORK_LENGTH + 2);
    size_t start = 0;
    while (start < size) {
        const char* lf = (const char*)memchr(rest + start, '\n', size - start);
        size_t end = lf ? (size_t)(lf - rest) : size;
        std::string line(rest + start, end - start);
        line.push_back('\0');
        int n = encodeLine(line.c_str(), text.data(), (int)text.size() - 1);
        if (n > 0) {
            out.append(text.data(), (size_t)n);
            out.push_back('\n');
        }
        start = end + 1;
    }
    return out;
}

static void readAll(int fd)
{
    char sink[65536];
    while (read(fd, sink, sizeof sink) > 0) {
    }
}

// The test's end of the socket pair; the client's end is Connection.socket.
static int peer = -1;

// The network started on a socket pair, kept from one input to the next
// (starting the line codec afresh for every input would cost more than the
// input's work) unless the last input broke the connection.
static void keepConnection(void)
{
    if (Connection.open && Connection.connected && !Connection.disconnected)
        return;
    stopNetwork();
    if (peer >= 0)
        close(peer);
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
        abort();
    fcntl(pair[0], F_SETFL, O_NONBLOCK);
    fcntl(pair[1], F_SETFL, O_NONBLOCK);
    peer = pair[1];
    if (!startNetwork())
        abort();
    Connection.socket = pair[0];
    Connection.connected = 1;
}

// One working pass of the pump (it works on every eighth call), then what
// the client sent is thrown away.
static void pumpOnce(void)
{
    for (int pass = 0; pass < PUMP_PASSES; ++pass)
        pumpNetwork();
    readAll(peer);
}

static int connectionUp(void)
{
    return Connection.open && Connection.connected && !Connection.disconnected;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    fuzzStartClient();
    keepConnection();
    int scene = data[0];

    resetGameModel();
    clearCharacterSlot(0);
    clearCharacterSlot(1);
    setGameMode(GameStates[(scene >> 1) & 7]);
    PendingGameMode = -1;
    requestState = RequestStates[(scene >> 4) & 3];
    CurrentCharacterSlot = (int16_t)Slots[(scene >> 6) & 3];

    std::string bytes = (scene & 1) ? encodeLines((const char*)data + 1, size - 1)
                                    : std::string((const char*)data + 1, size - 1);
    size_t sent = 0;
    // Each round feeds what the socket takes and runs one working pass of
    // the pump; done once all is sent and nothing waits to be read (or the
    // connection has gone).
    while (connectionUp()) {
        if (sent < bytes.size()) {
            ssize_t n = send(peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n > 0)
                sent += (size_t)n;
            else if (n < 0 && errno != EAGAIN && errno != EINTR)
                abort();
        }
        pumpOnce();
        char probe;
        if (sent == bytes.size() && recv(Connection.socket, &probe, 1, MSG_PEEK | MSG_DONTWAIT) <= 0)
            break;
    }
    if (connectionUp()) {
        // Nothing of a whole line stays behind in the receive queue.
        if (memchr(RecvBuffer.bytes, '\n', (size_t)RecvBuffer.count) != nullptr)
            abort();
        // One LF ends what the input left unfinished (a partial line, or a
        // line being thrown away), so the next input starts on a clean
        // stream.
        if (send(peer, "\n", 1, MSG_NOSIGNAL) != 1)
            abort();
        char probe;
        do
            pumpOnce();
        while (connectionUp() && recv(Connection.socket, &probe, 1, MSG_PEEK | MSG_DONTWAIT) > 0);
        SendBuffer.count = 0;
    }
    return 0;
}
