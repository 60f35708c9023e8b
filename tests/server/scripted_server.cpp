/*
 * Runs a scripted game server on a loopback address, with one thread that owns the client
 * connection and does the socket work. Bytes from the client pass from input_ through takeLines
 * and handleLine, which picks a script rule and turns its actions into a task; due tasks write to
 * gathered_, which is cut into packets_ and sent from there. Test threads read the calls, counters
 * and errors under mutex_ and wait on changed_, while pushes and new scripts are picked up at the
 * top of the thread's next pass. Deals are settled against a bag and a gold counter that mirror
 * what the server has sent. A script is set first, then start() is called, and startHttp() after
 * it, since that publishes the port start() has bound.
 */
#include "scripted_server.h"

#include "server_map.h"

#include "net/line_codec.h"
#include "net/payload_fields.h"
#include "plat_text.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

std::string dotted(uint32_t addr)
{
    return std::to_string(addr >> 24) + "." + std::to_string((addr >> 16) & 255) + "." +
           std::to_string((addr >> 8) & 255) + "." + std::to_string(addr & 255);
}

bool isLoopback(uint32_t addr)
{
    return (addr >> 24) == 127;
}

// Milliseconds the thread waits for the sockets when nothing is due sooner.
const int IDLE_WAIT_MS = 1;

} // namespace

// A std::thread destroyed while still joinable ends the program, so the thread has to be joined
// before the members go.
ScriptedServer::~ScriptedServer()
{
    stop();
}

// Parses into a local script, reads its maps and hands the result to setScript only when
// everything worked. On failure the script set before stays in force and *error says why.
bool ScriptedServer::loadScript(const std::string& text, std::string* error)
{
    ServerScript parsed;
    if (!parseServerScript(text, &parsed, error))
        return false;
    for (ServerScript::Map& m : parsed.maps) {
        std::string path = m.path;
        // A relative map path is taken from scriptFolder_: folder "a/b" and path "m.txt" give
        // "a/b/m.txt". A path that starts with '/' is used as it stands.
        if (!scriptFolder_.empty() && path[0] != '/')
            path = scriptFolder_ + "/" + path;
        if (!loadServerMap(path, &m.map, error))
            return false;
    }
    setScript(parsed);
    return true;
}

// Only stores the script and raises the version. The server thread compares versions at the top of
// a pass and copies the script then, so its rules do not change in the middle of a pass.
void ScriptedServer::setScript(const ServerScript& script)
{
    std::lock_guard<std::mutex> lock(mutex_);
    script_ = script;
    scriptVersion_++;
}

// Stops a running server first, so a call that then fails leaves the server stopped. Returns true
// only once the thread has set up its codec.
bool ScriptedServer::start(uint32_t addr, uint16_t port)
{
    stop();
    if (!isLoopback(addr))
        return false;
    listener_ = platSocketListen(addr, port, 4);
    if (listener_ == PLAT_INVALID_SOCKET)
        return false;
    addr_ = addr;
    // Read back from the listener instead of copied from the argument, so that port_ holds the
    // number really bound when the caller asks for port 0.
    port_ = static_cast<uint16_t>(platSocketLocalPort(listener_));
    // stop() leaves this flag true; it has to be cleared before the thread starts, or run() would
    // end at once.
    stopping_ = false;

    // The codec's buffers belong to the thread that uses them: the thread
    // sets up its own and tells whether that worked.
    std::mutex startMutex;
    std::condition_variable started;
    int state = 0;  // 0 starting, 1 running, -1 failed
    // The lambda uses start()'s locals by reference. That holds only because start() waits until
    // state is set, and because the thread touches none of them after releasing startMutex.
    thread_ = std::thread([&, this] {
        bool ok = startServerCodec();
        if (ok) {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set before start() can return, so a waitHandled() right after it does not take the
            // way out meant for a server that is not serving.
            serving_ = true;
        }
        {
            // Notified under the lock: start() returns, and its locals go,
            // only once the lock is free again.
            std::lock_guard<std::mutex> lock(startMutex);
            state = ok ? 1 : -1;
            started.notify_all();
        }
        if (ok) {
            run();
            stopServerCodec();
        }
    });
    std::unique_lock<std::mutex> lock(startMutex);
    // The predicate covers both a spurious wakeup and a thread that reported its state before this
    // wait began.
    started.wait(lock, [&] { return state != 0; });
    lock.unlock();
    if (state < 0) {
        thread_.join();
        platSocketClose(listener_);
        listener_ = PLAT_INVALID_SOCKET;
        return false;
    }
    return true;
}

bool ScriptedServer::startHttp(uint32_t addr, uint16_t port, const std::string& listPath)
{
    if (!isLoopback(addr))
        return false;
    std::vector<HttpRoute> routes;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        routes = script_.httpRoutes;
    }
    // A route of the script at listPath takes the place of the generated list; an empty listPath
    // gives no list at all.
    bool listServed = false;
    for (const HttpRoute& r : routes)
        listServed = listServed || r.path == listPath;
    if (!listServed && !listPath.empty())
        http_.serve(listPath, dotted(addr_) + ":" + std::to_string(port_) + "\n");
    for (const HttpRoute& r : routes)
        http_.serve(r.path, r.body);
    return http_.start(addr, port);
}

// The thread is joined before the listener is closed, because run() polls and accepts on that
// socket until it ends. Setting stopping_ is enough to end it, as an idle pass waits just
// IDLE_WAIT_MS.
void ScriptedServer::stop()
{
    if (thread_.joinable()) {
        stopping_ = true;
        thread_.join();
    }
    http_.stop();
    platSocketClose(listener_);
    listener_ = PLAT_INVALID_SOCKET;
}

// Parses on the caller's thread, so a syntax error is reported here, and queues the actions as one
// batch for the server thread. If the connection goes before the batch is taken, run() drops it
// and records an error.
bool ScriptedServer::push(const std::string& actions, std::string* error)
{
    std::vector<ScriptAction> parsed;
    if (!parseScriptActions(actions, &parsed, error))
        return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_) {
        *error = "no connection";
        return false;
    }
    inbox_.push_back(parsed);
    // Counts batches, not actions; waitPushesSent compares this number with pushesSent_.
    pushesQueued_++;
    return true;
}

// Returns a copy, so the caller can keep it while calls go on arriving. As in the other getters,
// the hook runs before the lock is taken: a hook that uses one of the waits here needs mutex_
// itself.
std::vector<ReceivedCall> ScriptedServer::received() const
{
    readerWait();
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

size_t ScriptedServer::receivedCount() const
{
    readerWait();
    std::lock_guard<std::mutex> lock(mutex_);
    return received_.size();
}

// The count covers all connections since the object was made, as accepting a new one does not
// clear received_. To wait for new calls, add to an earlier receivedCount().
bool ScriptedServer::waitForCalls(size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return received_.size() >= count; });
}

// skip is an index into received_, not a number of matching calls: with skip 5 the search starts
// at the sixth call received, whatever its name. Passing an earlier receivedCount() finds the next
// call of that name.
bool ScriptedServer::waitForCall(const std::string& name, int timeoutMs, ReceivedCall* out, size_t skip) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    const ReceivedCall* found = nullptr;
    bool ok = changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        for (size_t k = skip; k < received_.size(); k++) {
            if (received_[k].name == name) {
                found = &received_[k];
                return true;
            }
        }
        return false;
    });
    // found points into received_, which may reallocate as soon as the lock is free. The copy is
    // made here because wait_for returns with the lock held.
    if (ok && out)
        *out = *found;
    return ok;
}

int ScriptedServer::connectionCount() const
{
    readerWait();
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

bool ScriptedServer::connected() const
{
    readerWait();
    std::lock_guard<std::mutex> lock(mutex_);
    return open_;
}

// connections_ grows with each accept and is not lowered by a close, so a connection that has
// already gone still counts.
bool ScriptedServer::waitForConnections(int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return connections_ >= count; });
}

int ScriptedServer::closedCount() const
{
    readerWait();
    std::lock_guard<std::mutex> lock(mutex_);
    return closed_;
}

bool ScriptedServer::waitForClosed(int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return closed_ >= count; });
}

// Polls, because run() stores caughtUpMs_ without notifying anyone. ms is a time on the nowMs()
// clock, while the timeout runs on the real clock, so the wait also ends when a test clock stands
// still.
bool ScriptedServer::waitCaughtUp(int64_t ms, int timeoutMs) const
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (caughtUpMs_.load() < ms) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Waits for the batches queued up to now; later pushes do not lengthen the wait. A batch counts as
// sent when packets_ is empty after it was taken, so actions behind a "wait" in it may still be to
// come.
bool ScriptedServer::waitPushesSent(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    uint64_t target = pushesQueued_;
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return pushesSent_ >= target; });
}

// Waits until the client's first `bytes` bytes have been worked off as whole lines and no other
// connection is still being read. A client port of 0 matches no connection, so then only a count
// of 0 can succeed. Returns true at once when the thread is not serving.
bool ScriptedServer::waitHandled(uint16_t clientPort, uint64_t bytes, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        if (!serving_)
            return true;
        // The latest connection from the client's port is the client's: an
        // earlier one from the same port has ended.
        const PeerProgress* client = nullptr;
        for (const PeerProgress& p : peers_)
            if (clientPort != 0 && p.port == clientPort)
                client = &p;
        for (const PeerProgress& p : peers_)
            if (p.reading && &p != client)
                return false;
        if (client == nullptr)
            return bytes == 0;  // a connection not accepted yet has nothing handled
        // A deaf or closed connection works off nothing more for now, so waiting for the byte
        // count would just run into the timeout.
        return !client->reading || client->handled >= bytes;
    });
}

// Optional hook that lets pending client traffic settle before a getter reads the state. The
// waiting methods do not call it.
void ScriptedServer::readerWait() const
{
    if (readerWait_)
        readerWait_();
}

size_t ScriptedServer::bytesSent() const
{
    readerWait();
    std::lock_guard<std::mutex> lock(mutex_);
    return bytesSent_;
}

std::vector<std::string> ScriptedServer::errors() const
{
    readerWait();
    std::lock_guard<std::mutex> lock(mutex_);
    return errors_;
}

// Every due time and pass time uses this clock. With testClock_ set it moves only when testNowMs_
// does, so timed rules fire when the test says so; otherwise it is a steady clock, unrelated to
// the time of day.
int64_t ScriptedServer::nowMs() const
{
    if (testClock_)
        return testNowMs_.load();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void ScriptedServer::log(const std::string& text)
{
    if (logger_)
        logger_(text);
}

// Keeps the text for errors() and logs it. The lock is released before log() so that the logger
// does not run while mutex_ is held.
void ScriptedServer::error(const std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        errors_.push_back(text);
    }
    log("error: " + text);
}

// ------------------------------------------------------------ the thread

void ScriptedServer::run()
{
    // A pass takes the pushes and any new script, accepts, reads, runs what is due, publishes its
    // progress and sends at most one packet. Replies to calls read in a pass can therefore go out
    // in the same pass.
    while (!stopping_) {
        std::vector<std::vector<ScriptAction>> pushed;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The per-rule state is indexed like active_.rules, so it has to be resized together
            // with it. The account starts afresh too, while tasks already queued keep their own
            // copies of the old actions.
            if (activeVersion_ != scriptVersion_) {
                active_ = script_;
                activeVersion_ = scriptVersion_;
                used_.assign(active_.rules.size(), false);
                matchCount_.assign(active_.rules.size(), 0);
                for (int i = 0; i < ACCOUNT_SLOTS; i++)
                    account_[i] = active_.account[i];
            }
            // The swap empties the inbox under the lock, and the batches are then worked through
            // without it, since error() takes the same mutex.
            pushed.swap(inbox_);
            pushesTaken_ += pushed.size();
        }
        for (const std::vector<ScriptAction>& actions : pushed) {
            if (conn_ == PLAT_INVALID_SOCKET)
                error("pushed actions dropped: the connection has gone");
            else
                addTask(nowMs(), actions);
        }

        // Polled without waiting so that an open connection is not held up; a new client replaces
        // the current one.
        if (platSocketPoll(listener_, 0) > 0)
            acceptConnection();
        // The pass's time is read before the connection: a pass that counts
        // as caught up to a time has read what the client sent before its
        // clock reached that time.
        int64_t passAt = nowMs();
        bool busy = false;
        if (conn_ != PLAT_INVALID_SOCKET && !deaf_)
            busy = readConnection();
        runDueTasks();
        // Comes after the due tasks, so that once waitHandled() sees a call's bytes as handled,
        // the replies due at once are already in packets_.
        publishHandled();
        // sendPackets() stands on the left so that it runs even when reading has already made the
        // pass busy; the other way round, || would skip it.
        busy = sendPackets() || busy;
        if (packets_.empty()) {
            // Caught up means that nothing is left to write. While a packet is stuck in a full
            // socket, neither this time nor pushesSent_ moves on.
            caughtUpMs_ = passAt;
            std::lock_guard<std::mutex> lock(mutex_);
            if (pushesSent_ != pushesTaken_) {
                pushesSent_ = pushesTaken_;
                changed_.notify_all();
            }
        }
        if (busy)
            continue;
        // Idle: a connected socket always polls as writable, so the thread
        // sleeps a little instead; without a connection it waits for one.
        if (conn_ != PLAT_INVALID_SOCKET)
            std::this_thread::sleep_for(std::chrono::milliseconds(IDLE_WAIT_MS));
        else
            platSocketPoll(listener_, IDLE_WAIT_MS);
    }
    if (conn_ != PLAT_INVALID_SOCKET)
        closeConnection("server stopped");
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Releases callers of waitHandled(), which would otherwise wait for bytes that nobody
        // reads any more.
        serving_ = false;
    }
    changed_.notify_all();
}

// Tells waiting tests how far the connection has been worked off. Bytes still in input_ belong to
// lines not handled yet: with 50 bytes read and 8 of them after the last LF, 42 are handled.
void ScriptedServer::publishHandled()
{
    if (conn_ == PLAT_INVALID_SOCKET)
        return;
    uint64_t handled = readBytes_ - input_.size();
    bool reading = !deaf_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The last entry is the open connection, because acceptConnection appends one for each
        // connection it opens.
        PeerProgress& p = peers_.back();
        // Without this check an idle connection would wake every waiter on each pass.
        if (p.handled == handled && p.reading == reading)
            return;
        p.handled = handled;
        p.reading = reading;
    }
    changed_.notify_all();
}

// Takes a waiting client, closes the connection it replaces and resets everything that belongs to
// one connection. The account is left alone, so characters created or deleted stay so after a
// reconnect.
void ScriptedServer::acceptConnection()
{
    uint32_t peer = 0;
    uint16_t peerPort = 0;
    PlatSocket s = platSocketAccept(listener_, &peer, &peerPort);
    // Nothing could be accepted; the current connection stays as it is.
    if (s < 0)
        return;
    if (conn_ != PLAT_INVALID_SOCKET)
        closeConnection("replaced by a new connection");
    platSocketSetNoDelay(s, 1);
    conn_ = s;
    acceptedMs_ = nowMs();
    input_.clear();
    readBytes_ = 0;
    discarding_ = false;
    silent_ = false;
    deaf_ = false;
    closeAfterSend_ = false;
    enteredName_.clear();
    forgetEntry();
    // "once" and nth rules count per connection, so they can fire again after a reconnect.
    used_.assign(active_.rules.size(), false);
    matchCount_.assign(active_.rules.size(), 0);
    tasks_.clear();
    gathered_.clear();
    packets_.clear();
    packetOffset_ = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connections_++;
        open_ = true;
        PeerProgress p;
        p.port = peerPort;
        // Marked as reading from the start, so waitHandled() waits for this connection even before
        // its first byte arrives.
        p.reading = true;
        peers_.push_back(p);
    }
    changed_.notify_all();
    log("connection from " + dotted(peer) + ":" + std::to_string(peerPort));

    // Both kinds count from the moment of acceptance: a time rule with timeMs 500 is due 500 ms
    // after acceptedMs_. There is no call behind them, so their tasks carry an empty ReceivedCall.
    for (const ScriptRule& rule : active_.rules) {
        if (rule.trigger == ScriptRule::CONNECT)
            addTask(acceptedMs_, rule.actions);
        else if (rule.trigger == ScriptRule::TIME)
            addTask(acceptedMs_ + rule.timeMs, rule.actions);
    }
}

// Drops all tasks and unsent packets, and can be reached from inside the read and send loops,
// which is why these test conn_ again on every round.
void ScriptedServer::closeConnection(const char* why)
{
    // Has to come first: publishHandled() does nothing once conn_ is invalid, and the final byte
    // count would be lost.
    publishHandled();
    platSocketClose(conn_);
    conn_ = PLAT_INVALID_SOCKET;
    tasks_.clear();
    gathered_.clear();
    packets_.clear();
    packetOffset_ = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_++;
        open_ = false;
        peers_.back().reading = false;
    }
    changed_.notify_all();
    log(std::string("connection closed: ") + why);
}

// Reads until the socket has no more or an action turns the connection deaf. Returns true when
// anything was read, handled or closed, so that run() makes another pass without sleeping.
bool ScriptedServer::readConnection()
{
    // Lines left over from before a "deaf" come first.
    bool got = takeLines();
    char buf[4096];
    while (conn_ != PLAT_INVALID_SOCKET && !deaf_) {
        int n = platSocketRecv(conn_, buf, sizeof buf);
        if (n == PLAT_NET_WOULDBLOCK)
            return got;
        if (n == PLAT_NET_CLOSED) {
            closeConnection("the client closed it");
            return true;
        }
        if (n < 0) {
            closeConnection("receive error");
            return true;
        }
        got = true;
        // Counts every byte received, including those of lines discarded later, so that the
        // handled count matches what the client has sent.
        readBytes_ += static_cast<uint64_t>(n);
        input_.append(buf, static_cast<size_t>(n));
        takeLines();
        // What is left after takeLines() is normally an unfinished line. Once it grows past the
        // limit it is thrown away and the rest is skipped up to the next LF; discarding_ keeps the
        // error to one per such line.
        if (input_.size() > MAX_CLIENT_LINE) {
            if (!discarding_)
                error("client line longer than " + std::to_string(MAX_CLIENT_LINE) + " bytes discarded");
            discarding_ = true;
            input_.clear();
        }
    }
    return true;
}

// Handles the complete lines in input_ in order. deaf_ is tested before each line because handling
// one can run a "deaf" action; the lines behind it then stay in input_ until "hear".
bool ScriptedServer::takeLines()
{
    bool took = false;
    size_t lf;
    while (conn_ != PLAT_INVALID_SOCKET && !deaf_ && (lf = input_.find('\n')) != std::string::npos) {
        std::string line = input_.substr(0, lf);
        input_.erase(0, lf + 1);
        took = true;
        // This is the tail of an overlong line. It is dropped, and the line after it is handled
        // normally.
        if (discarding_) {
            discarding_ = false;
            continue;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        handleLine(line);
    }
    return took;
}

// Records every call, then lets the first matching rule in script order answer it; one call sets
// off one call rule at most. Calls that no rule answers go to the map or the account.
void ScriptedServer::handleLine(const std::string& line)
{
    ReceivedCall call;
    decodeClientLine(line, &call);
    call.receivedAtMs = nowMs();
    // A silent or closing connection still records its calls, so tests can see them, but starts no
    // timers and sends no answers.
    bool answering = !silent_ && !closeAfterSend_;
    // The times counted from this call start before it shows as received,
    // so a test that sees it and then moves the clock moves them too.
    if (answering) {
        // Argument 1 is the number of the character entering; an unknown number leaves the name
        // empty. The entry state is cleared before any rule for this call runs, so the items and
        // gold that rule sends belong to the new entry.
        if (call.name == "CharLogin") {
            enteredName_.clear();
            for (const AccountCharacter& c : account_)
                if (c.used && c.number == call.intArg(1))
                    enteredName_ = c.name;
            // The script's show starts again with each entry, its gold too.
            forgetEntry();
        }
        restartAfterRules(call);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stored before the rules are tried, so a rule whose condition names this same call sees
        // this call as the latest one.
        received_.push_back(call);
    }
    changed_.notify_all();
    log("received " + describeCall(call));
    if (!answering)
        return;
    // An nth rule counts every call it matches, whichever rule answers it.
    for (size_t k = 0; k < active_.rules.size(); k++) {
        // Counted in a loop of its own, because the answering loop stops at the first rule that
        // fires and later nth rules would miss the call.
        const ScriptRule& rule = active_.rules[k];
        if (rule.trigger == ScriptRule::CALL && rule.nth > 0 && matches(rule, call))
            matchCount_[k]++;
    }
    for (size_t k = 0; k < active_.rules.size(); k++) {
        const ScriptRule& rule = active_.rules[k];
        if (rule.trigger != ScriptRule::CALL || (rule.once && used_[k]) || !matches(rule, call))
            continue;
        // The counts must be equal: with nth 2 the rule fires on the second match, while the first
        // and third go on to the rules below it.
        if (rule.nth > 0 && matchCount_[k] != rule.nth)
            continue;
        used_[k] = true;
        addTask(nowMs(), rule.actions, &call);
        // Run at once, so that this answer is queued before the next line in input_ is handled.
        runDueTasks();
        return;
    }
    if (!active_.maps.empty() && call.name == "M")
        answerMapRect(call);
    else if (active_.hasAccount)
        answerFromAccount(call);
}

// Arguments 1 and 2 name the map by kind and id, 3 to 6 give the rectangle. If two loaded maps
// share both numbers, the later one is used. An unknown map is only logged, while a refused
// rectangle also counts as an error.
void ScriptedServer::answerMapRect(const ReceivedCall& call)
{
    const ServerScript::Map* known = nullptr;
    for (const ServerScript::Map& m : active_.maps)
        if (call.intArg(1) == m.map.kind && call.intArg(2) == m.map.id)
            known = &m;
    if (known == nullptr) {
        log("M for another map; not answered");
        return;
    }
    const DgMap& map = known->map;
    ScriptAction send;
    send.name = "M";
    if (!mapRectValues(map, call.intArg(3), call.intArg(4), call.intArg(5), call.intArg(6), &send.values)) {
        error("M asks for an empty or oversized rectangle; not answered");
        return;
    }
    addTask(nowMs(), {send});
    runDueTasks();
}

static ScriptValue intValue(int32_t n)
{
    ScriptValue v;
    v.number = n;
    return v;
}

static ScriptValue textValue(const std::string& text)
{
    ScriptValue v;
    v.kind = ScriptValue::TEXT;
    v.text = text;
    return v;
}

// Answers the three character calls from account_ under the call's own name; any other call is
// left unanswered. The changes last until a new script is taken up.
void ScriptedServer::answerFromAccount(const ReceivedCall& call)
{
    ScriptAction send;
    send.name = call.name;
    if (call.name == "CharList") {
        // Name and record per slot; the record's fields as the client reads
        // them: 1 slot, 2 face, 3 level, 4-8 and 9-12 values, 13, 14, 15 the
        // number, 16 the text, 17 the body family, 18, 19.
        std::string list;
        for (int i = 0; i < ACCOUNT_SLOTS; i++) {
            const AccountCharacter& c = account_[i];
            std::string record;
            if (c.used) {
                // The first fifteen fields: slot 0, face 3, level 1, value13 0 and number 1000
                // give "0|3|1|10|10|10|10|10|100|100|100|100|0|0|1000|". The four fields after
                // that are added below.
                const int32_t fields[] = {i, c.face, c.level, 10, 10, 10, 10, 10, 100, 100, 100, 100, c.value13, 0,
                                          c.number};
                for (int32_t f : fields)
                    record += scriptFieldEscape(std::to_string(f)) + "|";
                record += scriptFieldEscape(c.text) + "|" + scriptFieldEscape(std::to_string(c.bodyFamily)) + "|0|" +
                          scriptFieldEscape(std::to_string(c.value19));
            }
            // The record is one field of the list, so it is escaped as a whole and its own bars do
            // not split the list. An unused slot still gives two empty fields, which keeps every
            // character at the position of its slot.
            list += (i > 0 ? "|" : "") + scriptFieldEscape(c.used ? c.name : "") + "|" + scriptFieldEscape(record);
        }
        send.values = {intValue(0), textValue(list)};
    } else if (call.name == "CreateNewChar") {
        int32_t slot = call.intArg(1);
        std::string name = call.textArg(2);
        bool taken = false;
        for (const AccountCharacter& c : account_)
            taken = taken || (c.used && c.name == name);
        // The range test comes first, so a slot number from the client is not used as an index
        // until it is known to be valid.
        if (slot < 0 || slot >= ACCOUNT_SLOTS || account_[slot].used || taken || name.empty()) {
            send.values = {textValue("failed"), intValue(0), textValue("")};
        } else {
            AccountCharacter& c = account_[slot];
            // Starts from the defaults of AccountCharacter, such as level 1 and value19 1, so
            // nothing of a deleted character stays behind.
            c = AccountCharacter();
            c.used = true;
            c.name = name;
            c.face = call.intArg(4);
            c.number = nextCharacterNumber_++;
            send.values = {textValue("successful"), intValue(c.number), textValue("")};
        }
    } else if (call.name == "CharDelete") {
        bool found = false;
        for (AccountCharacter& c : account_) {
            if (c.used && c.number == call.intArg(1)) {
                c = AccountCharacter();
                found = true;
            }
        }
        send.values = {textValue(found ? "successful" : "failed"), textValue("")};
    } else {
        return;
    }
    addTask(nowMs(), {send});
    runDueTasks();
}

namespace {

bool patternsMatch(const std::vector<ScriptPattern>& patterns, const ReceivedCall& call)
{
    // Pattern k is held against argument k + 1, and ANY accepts everything. Extra arguments do not
    // matter: the patterns "anything, 5" match a call with 9, 5, 7.
    for (size_t k = 0; k < patterns.size(); k++) {
        const ScriptPattern& p = patterns[k];
        if (p.kind == ScriptPattern::INT && call.intArg(k + 1) != p.number)
            return false;
        if (p.kind == ScriptPattern::TEXT && call.textArg(k + 1) != p.text)
            return false;
    }
    return true;
}

} // namespace

// Checks name and arguments, then the optional condition on an earlier call. It takes mutex_
// itself, so the caller must not hold it.
bool ScriptedServer::matches(const ScriptRule& rule, const ReceivedCall& call) const
{
    if (rule.name != call.name || !patternsMatch(rule.patterns, call))
        return false;
    if (rule.ifName.empty())
        return true;
    std::lock_guard<std::mutex> lock(mutex_);
    // Walks back from the newest call and judges the first one with the right name. If its
    // arguments do not match, older calls of that name are not tried.
    for (size_t k = received_.size(); k-- > 0;)
        if (received_[k].name == rule.ifName)
            return patternsMatch(rule.ifPatterns, received_[k]);
    return false;
}

// Copies the actions and the call, so the task outlives the rule set and the line it came from.
// order keeps tasks with the same due time in the order they were added; rule marks the tasks of
// "after" rules so that restartAfterRules can find them.
void ScriptedServer::addTask(int64_t dueMs, const std::vector<ScriptAction>& actions, const ReceivedCall* call,
                             int rule)
{
    Task task;
    task.dueMs = dueMs;
    task.order = taskOrder_++;
    task.actions = actions;
    task.rule = rule;
    if (call != nullptr)
        task.call = *call;
    tasks_.push_back(task);
}

// With the set flags gone, the next add to a counter begins at its start amount again. The entered
// name is not part of this.
void ScriptedServer::forgetEntry()
{
    for (Counter& c : counters_)
        c = Counter();
    for (std::vector<std::string>& slot : bag_)
        slot.clear();
    notes_.clear();
}

// Makes "after" rules count from the latest call. With timeMs 1000 and calls at 0 and 600, the
// actions run once, at 1600, with the arguments of the second call.
void ScriptedServer::restartAfterRules(const ReceivedCall& call)
{
    for (size_t k = 0; k < active_.rules.size(); k++) {
        const ScriptRule& rule = active_.rules[k];
        if (rule.trigger != ScriptRule::AFTER || rule.name != call.name)
            continue;
        int index = static_cast<int>(k);
        // This also removes a task of the rule that has begun and is sitting in a "wait"; its
        // remaining actions are not played.
        tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [index](const Task& t) { return t.rule == index; }),
                     tasks_.end());
        addTask(nowMs() + rule.timeMs, rule.actions, &call, index);
    }
}

// Changes the counter and returns its new value, so evaluating a value twice counts twice. With
// start 100 and a change of -30, the first use gives 70 and the next 40.
int32_t ScriptedServer::applyCounter(const ScriptValue::Part& part)
{
    if (part.counter < 0 || part.counter >= SCRIPT_COUNTERS)
        return 0;
    Counter& c = counters_[part.counter];
    if (part.set) {
        c.value = part.amount;
    } else {
        // Added in 64 bits and then held to the 32-bit range, so a large change stops at the limit
        // instead of overflowing.
        int64_t sum = static_cast<int64_t>(c.set ? c.value : part.start) + part.amount;
        c.value = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    }
    c.set = true;
    return c.value;
}

// Works out the values known only at send time, on a copy, so the script's action can be played
// again. Parts are joined from left to right, and counters change in that order too, so call it
// once per message.
std::vector<ScriptValue> ScriptedServer::resolved(const std::vector<ScriptValue>& values, const ReceivedCall& call)
{
    std::vector<ScriptValue> out = values;
    for (ScriptValue& v : out) {
        if (v.parts.empty())
            continue;
        v.text.clear();
        for (const ScriptValue::Part& part : v.parts) {
            if (part.kind == ScriptValue::Part::BYTES) {
                v.text += part.bytes;
                continue;
            }
            std::string piece;
            if (part.kind == ScriptValue::Part::CHARNAME) {
                piece = enteredName_;
            } else if (part.kind == ScriptValue::Part::COUNTER) {
                piece = std::to_string(applyCounter(part));
            } else if (part.kind == ScriptValue::Part::NOTED) {
                auto note = notes_.find(part.key);
                // Field 0 takes the whole note. An unknown note or a field past the last one
                // leaves the piece empty.
                if (note != notes_.end() && part.field == 0) {
                    piece = note->second;
                } else if (note != notes_.end()) {
                    std::vector<std::string> fields = scriptPayloadFields(note->second);
                    if (static_cast<size_t>(part.field) <= fields.size())
                        piece = fields[static_cast<size_t>(part.field) - 1];
                }
            } else {
                std::string arg = call.textArg(static_cast<size_t>(part.arg));
                // The unescaped text is no longer than the original, so the string is cut to its
                // new length. arg is a copy; the recorded call keeps its text.
                if (part.plain)
                    arg.resize(strlen(unescapeText(arg.data())));
                size_t start = 0;
                // Steps over one bar per field: for field 2 of "a|b|c" start moves from 0 to 2 and
                // the piece is "b". With too few bars start becomes npos and the piece stays
                // empty.
                for (int f = 1; f < part.field && start != std::string::npos; f++) {
                    start = arg.find('|', start);
                    if (start != std::string::npos)
                        start++;
                }
                if (part.field == 0)
                    piece = arg;
                else if (start != std::string::npos)
                    piece = arg.substr(start, arg.find('|', start) - start);
            }
            // One escape for each level of nesting, applied after the field has been picked, so
            // the text comes through whole when the client takes the levels apart.
            for (int k = 0; k < part.escapes; k++)
                piece = scriptFieldEscape(piece);
            v.text += piece;
        }
        v.parts.clear();
    }
    return out;
}

// Runs due tasks one by one, the earliest due time first and the oldest first among equals. The
// state is tested again on every round because the task before may have silenced or dropped the
// connection, which cancels the rest.
void ScriptedServer::runDueTasks()
{
    for (;;) {
        if (conn_ == PLAT_INVALID_SOCKET || silent_ || closeAfterSend_) {
            tasks_.clear();
            return;
        }
        int64_t now = nowMs();
        auto due = tasks_.end();
        for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
            if (it->dueMs > now)
                continue;
            if (due == tasks_.end() || it->dueMs < due->dueMs ||
                (it->dueMs == due->dueMs && it->order < due->order))
                due = it;
        }
        if (due == tasks_.end())
            return;
        // Copied out and erased before it runs, since a "drop" inside it clears tasks_ and would
        // leave a reference dangling.
        Task task = *due;
        tasks_.erase(due);
        // The task has stopped at a pause: it goes back with its new due time and remembers its
        // next action.
        if (!runTask(task))
            tasks_.push_back(task);
        flushGathered();
    }
}

// Plays actions from task.next on. Returns true when the task is over and false when it has to be
// resumed at the new dueMs. Messages sent without a pause between them gather into one packet.
bool ScriptedServer::runTask(Task& task)
{
    // The second half of a split message has to go out before anything the next actions add.
    gathered_ += task.carry;
    task.carry.clear();
    while (task.next < task.actions.size()) {
        const ScriptAction& a = task.actions[task.next++];
        switch (a.kind) {
        case ScriptAction::SEND: {
            std::string line;
            std::vector<ScriptValue> values = resolved(a.values, task.call);
            // A message too long for a line is skipped with an error, and the actions after it
            // still run.
            if (!encodeServerMessage(a.name, values, &line)) {
                error(a.name + " does not fit a line; not sent");
                break;
            }
            // Done only after the encoding worked, so bag_ holds what the client is really told.
            noteItems(a.name, values);
            gathered_ += line;
            log("sent " + a.name);
            break;
        }
        case ScriptAction::SPLIT: {
            std::string line;
            std::vector<ScriptValue> values = resolved(a.values, task.call);
            if (!encodeServerMessage(a.name, values, &line)) {
                error(a.name + " does not fit a line; not sent");
                break;
            }
            noteItems(a.name, values);
            long long size = static_cast<long long>(line.size());
            // A positive number counts from the front, any other from the end: in a line of 40
            // bytes, 10 splits after 10 and -5 after 35. The clamp leaves at least one byte for
            // each half, so 0 splits after 39.
            long long at = a.number > 0 ? a.number : size + a.number;
            at = std::clamp(at, 1LL, size - 1);
            gathered_ += line.substr(0, static_cast<size_t>(at));
            // Messages gathered before the split go out in the same packet as its first half.
            flushGathered();
            task.carry = line.substr(static_cast<size_t>(at));
            task.dueMs = nowMs() + active_.splitPauseMs;
            log("sent " + a.name + " split after " + std::to_string(at) + " of " + std::to_string(size) + " bytes");
            return false;
        }
        case ScriptAction::RAW:
            gathered_ += a.bytes;
            log("sent " + std::to_string(a.bytes.size()) + " raw bytes");
            break;
        case ScriptAction::OVERSIZED:
            // The number includes the LF: 10 gives nine symbols and the LF. It must be at least 1,
            // or the unsigned length would wrap.
            gathered_ += std::string(static_cast<size_t>(a.number) - 1, 'A');
            gathered_ += '\n';
            log("sent a line of " + std::to_string(a.number) + " bytes");
            break;
        case ScriptAction::WAIT:
            // What came before the pause has to leave as a packet now, not together with what
            // follows it.
            flushGathered();
            task.dueMs = nowMs() + a.number;
            return false;
        case ScriptAction::DROP:
            // Messages gathered so far are still delivered: closeAfterSend_ makes sendPackets()
            // close the connection once the queue is empty. The remaining actions and all other
            // tasks are given up.
            flushGathered();
            closeAfterSend_ = true;
            tasks_.clear();
            log("dropping the connection");
            return true;
        case ScriptAction::SILENT:
            // The connection stays open and is still read, and packets already queued go out;
            // runDueTasks() then clears the remaining tasks.
            flushGathered();
            silent_ = true;
            log("silent from now on");
            return true;
        case ScriptAction::DEAF:
            // The task goes on, so "deaf; wait 500; hear" stops the reading for half a second.
            // Meanwhile the client's bytes wait in the socket.
            deaf_ = true;
            log("not reading the connection");
            break;
        case ScriptAction::HEAR:
            deaf_ = false;
            log("reading the connection again");
            break;
        case ScriptAction::NOTE: {
            std::vector<ScriptValue> values = resolved(a.values, task.call);
            // Stored as text, a number in decimal, replacing an earlier note of the same name.
            if (!values.empty())
                notes_[a.name] = values[0].kind == ScriptValue::INT ? std::to_string(values[0].number) : values[0].text;
            break;
        }
        case ScriptAction::DEAL:
            // A deal not settled has said why: what the rule does after
            // it belongs to the settled deal.
            if (!settleDeal(a.deal, task.call))
                return true;
            break;
        case ScriptAction::MAPCHECK: {
            const ServerScript::Map* known = nullptr;
            // Keeps the first map that fits: the first of all when no id was given, otherwise the
            // first with that id.
            for (const ServerScript::Map& m : active_.maps)
                if (known == nullptr && (a.mapId < 0 || m.map.id == a.mapId))
                    known = &m;
            if (known == nullptr) {
                error("mapcheck without that map; not sent");
                break;
            }
            std::string line;
            if (encodeServerMessage("MC", mapCheckValues(known->map, known->mode, a.region), &line)) {
                gathered_ += line;
                log("sent MC");
            }
            break;
        }
        }
    }
    return true;
}

// Ends the current packet. Each entry of packets_ is sent separately, so this is where packet
// boundaries come from; with nothing gathered no entry is made.
void ScriptedServer::flushGathered()
{
    if (gathered_.empty())
        return;
    packets_.push_back(gathered_);
    gathered_.clear();
}

// Sends at most one packet per call. packetOffset_ remembers how much of the front packet the
// socket has taken, so a partial send goes on from there in the next pass. Returns true when
// something was sent or a send error closed the connection.
bool ScriptedServer::sendPackets()
{
    bool sent = false;
    while (conn_ != PLAT_INVALID_SOCKET && !packets_.empty()) {
        const std::string& packet = packets_.front();
        int n = platSocketSend(conn_, packet.data() + packetOffset_,
                               static_cast<int>(packet.size() - packetOffset_));
        if (n == PLAT_NET_WOULDBLOCK)
            return sent;
        if (n < 0) {
            // This clears packets_, so the packet reference must not be used after it.
            closeConnection("send error");
            return true;
        }
        sent = true;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            bytesSent_ += static_cast<size_t>(n);
        }
        packetOffset_ += static_cast<size_t>(n);
        if (packetOffset_ < packet.size())
            return sent;
        packets_.erase(packets_.begin());
        packetOffset_ = 0;
        // One packet per pass of the thread, each with a send of its own.
        if (!packets_.empty())
            return sent;
    }
    // A "drop" takes effect here, after the last queued byte has been handed to the socket.
    if (conn_ != PLAT_INVALID_SOCKET && packets_.empty() && closeAfterSend_)
        closeConnection("dropped by the script");
    return sent;
}

// Keeps bag_ in step with the item messages sent, so that a deal is settled against what the
// client has been shown. Other messages change nothing.
void ScriptedServer::noteItems(const std::string& name, const std::vector<ScriptValue>& values)
{
    if ((name != "I" && name != "IA") || values.empty() || values[0].kind != ScriptValue::TEXT)
        return;
    std::vector<std::string> fields = scriptPayloadFields(values[0].text);
    if (name == "IA") {
        // Every slot from the first, 13 fields each; slots it leaves out
        // are empty.
        for (size_t slot = 0; slot < SCRIPT_ITEM_SLOTS; slot++) {
            // Slot 2, for example, starts at field 26. A slot with an incomplete group or an empty
            // first field ends up empty.
            size_t first = slot * SCRIPT_ITEM_FIELDS;
            bag_[slot].clear();
            if (first + SCRIPT_ITEM_FIELDS <= fields.size() && !fields[first].empty())
                bag_[slot].assign(fields.begin() + first, fields.begin() + first + SCRIPT_ITEM_FIELDS);
        }
        return;
    }
    // I: groups of a slot and its 13 fields; a slot out of range is skipped
    // as the client skips it.
    for (size_t first = 0; first + 1 + SCRIPT_ITEM_FIELDS <= fields.size(); first += 1 + SCRIPT_ITEM_FIELDS) {
        char* end = nullptr;
        long slot = strtol(fields[first].c_str(), &end, 10);
        // A group whose slot text has no leading digits, or whose slot is out of range, is passed
        // over, and the next group still counts.
        if (end == fields[first].c_str() || slot < 0 || slot >= SCRIPT_ITEM_SLOTS)
            continue;
        bag_[slot].clear();
        // An empty first item field means that the slot has been emptied.
        if (!fields[first + 1].empty())
            bag_[slot].assign(fields.begin() + first + 1, fields.begin() + first + 1 + SCRIPT_ITEM_FIELDS);
    }
}

namespace {

// The item fields a deal reads (from 0): the picture, the item kind (the
// number that tells goods apart) and the count.
enum { ITEM_PICTURE_FIELD = 3, ITEM_KIND_FIELD = 9, ITEM_COUNT_FIELD = 11 };
// The running gold sum is held against this after each pair of a sale or purchase. One pair adds
// at most count times price; with both up to 1000000000 that is 10^18, which fits in 64 bits.
const int64_t GOLD_SUM_LIMIT = int64_t(INT32_MAX) * 4;

// A number field of an item, held within 32 bits (the sums of a deal stay
// far inside 64).
int64_t itemNumber(const std::vector<std::string>& item, int field)
{
    // An empty slot counts as 0, and so does a field without digits. A filled slot holds all 13
    // fields, which keeps the index in range.
    return item.empty() ? 0 : std::clamp<int64_t>(strtoll(item[field].c_str(), nullptr, 10), INT32_MIN, INT32_MAX);
}

// The same good: every field alike but the count.
bool sameGood(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // Two empty slots are not the same good, so put() does not take a free slot for a stack it can
    // add to.
    if (a.size() != b.size() || a.empty())
        return false;
    for (size_t k = 0; k < a.size(); k++)
        if (k != ITEM_COUNT_FIELD && a[k] != b[k])
            return false;
    return true;
}

// The reply's numbers: decimal integers joined by "|"; false for anything else.
bool replyNumbers(const std::string& reply, std::vector<int64_t>* out)
{
    size_t start = 0;
    for (;;) {
        size_t bar = reply.find('|', start);
        std::string piece = reply.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        size_t digits = piece.size() > 0 && piece[0] == '-' ? 1 : 0;
        // Rejects an empty piece, a lone "-" and anything over ten characters, so the number fits
        // easily in 64 bits. "9|2" gives 9 and 2; "9|" fails, possibly after numbers have been
        // added to out.
        if (piece.size() <= digits || piece.size() > 10 ||
            piece.find_first_not_of("0123456789", digits) != std::string::npos)
            return false;
        out->push_back(strtoll(piece.c_str(), nullptr, 10));
        if (bar == std::string::npos)
            return true;
        start = bar + 1;
    }
}

std::string pieces(const std::string& name, int64_t count)
{
    return name + std::to_string(count) + BIG5("個");
}

} // namespace

// Works the deal out on copies, collecting either the chat text in what or the first objection in
// why. Only a settled deal sends changed slots and gold; the chat line goes out either way.
// Returns false for a refusal, which makes runTask end the rule's actions.
bool ScriptedServer::settleDeal(const ScriptDeal& deal, const ReceivedCall& call)
{
    // For all kinds but a trade, argument 6 of the call is the player's reply; one level of
    // payload escapes is undone before it is read.
    std::string reply = call.textArg(6);
    reply.resize(strlen(unescapeText(reply.data())));
    // A trade settles the offer shown last (TROP: the items text and the
    // gold), whatever call confirms it.
    ReceivedCall offer;
    bool shown = false;
    if (deal.kind == ScriptDeal::TRADE) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (size_t k = received_.size(); k-- > 0 && !shown;) {
            if (received_[k].name == "TROP") {
                offer = received_[k];
                shown = true;
            }
        }
        reply = offer.textArg(1);
    }
    std::vector<int64_t> numbers;
    // What the deal would do, on copies: kept only when all of it can be.
    std::vector<std::string> bag[SCRIPT_ITEM_SLOTS];
    for (int s = 0; s < SCRIPT_ITEM_SLOTS; s++)
        bag[s] = bag_[s];
    Counter& goldCounter = counters_[SCRIPT_GOLD];
    // Gold that the script has not set since the entry counts as none, so a purchase is refused
    // until the counter has been set.
    int64_t gold = goldCounter.set ? goldCounter.value : 0;
    int64_t change = 0;  // to the gold
    std::string what;    // the settled deal's pieces, for its chat line
    std::string why;     // why it cannot be settled
    // Keeps the first reason; an empty why is what marks the deal as settled later on.
    auto refuse = [&](const std::string& reason) {
        if (why.empty())
            why = reason;
    };
    auto add = [&](std::string* list, const std::string& piece) { *list += (list->empty() ? "" : BIG5("、")) + piece; };
    auto rowOfSlot = [&](int64_t slot) -> const ScriptDeal::Row* {
        for (const ScriptDeal::Row& row : deal.rows)
            if (row.numbers[0] == slot)
                return &row;
        return nullptr;
    };
    // Takes count pieces of a slot's item.
    auto take = [&](int slot, int64_t count) {
        // Taking 5 of 12 leaves 7; when nothing would be left the slot becomes empty.
        int64_t left = itemNumber(bag[slot], ITEM_COUNT_FIELD) - count;
        if (left <= 0)
            bag[slot].clear();
        else
            bag[slot][ITEM_COUNT_FIELD] = std::to_string(left);
    };
    // Takes count pieces of an item kind from the bag, the lowest slots
    // first; false (nothing taken) when the bag holds fewer.
    auto takeKind = [&](int64_t kind, int64_t count) {
        // Counts the whole bag before taking anything. For 5 pieces with 3 in slot 8 and 4 in slot
        // 10, slot 8 is emptied and slot 10 keeps 2.
        int64_t held = 0;
        std::string name;
        for (int s = SCRIPT_FIRST_BAG_SLOT; s < SCRIPT_ITEM_SLOTS; s++) {
            if (!bag[s].empty() && itemNumber(bag[s], ITEM_KIND_FIELD) == kind) {
                held += itemNumber(bag[s], ITEM_COUNT_FIELD);
                name = bag[s][0];
            }
        }
        if (held < count) {
            refuse(held == 0 ? std::string(BIG5("你身上沒有我要的東西。"))
                             : BIG5("你的") + name + BIG5("只有") + pieces("", held) + BIG5("，不夠。"));
            return false;
        }
        add(&what, pieces(name, count));
        for (int s = SCRIPT_FIRST_BAG_SLOT; s < SCRIPT_ITEM_SLOTS && count > 0; s++) {
            if (bag[s].empty() || itemNumber(bag[s], ITEM_KIND_FIELD) != kind)
                continue;
            int64_t n = std::min(count, itemNumber(bag[s], ITEM_COUNT_FIELD));
            take(s, n);
            count -= n;
        }
        return true;
    };
    // Puts count pieces of a good into the bag: onto slots holding it up
    // to perSlot, then into free bag slots.
    auto put = [&](const std::vector<std::string>& good, int64_t count, int64_t perSlot) {
        // The first round tops up stacks of the same good, the second opens free slots. With
        // perSlot 10 and 7 pieces in slot 8, 15 new ones go 3 to slot 8 and then 10 and 2 to the
        // next two free slots.
        for (int pass = 0; pass < 2 && count > 0; pass++) {
            for (int s = SCRIPT_FIRST_BAG_SLOT; s < SCRIPT_ITEM_SLOTS && count > 0; s++) {
                bool fits = pass == 0 ? sameGood(bag[s], good) : bag[s].empty();
                if (!fits)
                    continue;
                if (bag[s].empty()) {
                    bag[s] = good;
                    // The good's own count is reset, so that the slot ends up with just the pieces
                    // put there.
                    bag[s][ITEM_COUNT_FIELD] = "0";
                }
                int64_t n = std::min(count, perSlot - itemNumber(bag[s], ITEM_COUNT_FIELD));
                if (n <= 0)
                    continue;
                bag[s][ITEM_COUNT_FIELD] = std::to_string(itemNumber(bag[s], ITEM_COUNT_FIELD) + n);
                count -= n;
            }
        }
        // Pieces left over mean the bag is full. The whole deal is refused, and the half-filled
        // copy is simply not used.
        if (count > 0)
            refuse(BIG5("你的包包放不下了。"));
    };

    if (deal.kind == ScriptDeal::TRADE) {
        std::string given;  // what the partner gives
        int64_t offeredGold = offer.intArg(3);
        // An empty item text is allowed, since the player may offer gold alone. Otherwise the text
        // must consist of number pairs.
        if (!shown) {
            refuse(BIG5("你還沒拿出要換的東西。"));
        } else if ((!reply.empty() && !replyNumbers(reply, &numbers)) || numbers.size() % 2 != 0 || offeredGold < 0) {
            refuse(BIG5("看不懂你的回覆。"));
        } else if (offeredGold > gold) {
            refuse(BIG5("你身上沒有那麼多錢。"));
        }
        // Every offered slot is taken whole, before his goods find room.
        for (size_t k = 0; why.empty() && k + 1 < numbers.size(); k += 2) {
            int64_t slot = numbers[k];
            // The slot comes from the client's text, so it is checked before it is used as an
            // index. Slots 0 to 7 hold equipped items and cannot be offered.
            if (slot < SCRIPT_FIRST_BAG_SLOT || slot >= SCRIPT_ITEM_SLOTS) {
                refuse(BIG5("看不懂你的回覆。"));
                break;
            }
            const std::vector<std::string>& item = bag[slot];
            if (item.empty()) {
                // Empty here also when the offer names a slot twice.
                refuse(BIG5("那一格是空的。"));
                break;
            }
            // A single piece (a shield, a sword) carries the count 0.
            add(&what, pieces(item[0], std::max<int64_t>(1, itemNumber(item, ITEM_COUNT_FIELD))));
            bag[slot].clear();
        }
        if (why.empty()) {
            for (const ScriptDeal::Row& row : deal.rows) {
                put(row.item, row.numbers[0], row.numbers[1]);
                add(&given, pieces(row.item[0], row.numbers[0]));
            }
            if (offeredGold > 0)
                add(&what, std::to_string(offeredGold) + BIG5("元"));
            if (deal.gold > 0)
                add(&given, std::to_string(deal.gold) + BIG5("元"));
            // With 500 from the partner and 200 offered, the change is +300. The offer was held to
            // the gold at hand above, so there is no further check here.
            change = deal.gold - offeredGold;
        }
        if (!what.empty())
            what = BIG5("收下") + what;
        if (!given.empty())
            what += (what.empty() ? BIG5("給你") : BIG5("，換你")) + given;
        what += what.empty() ? BIG5("成交。") : BIG5("。");
    } else if (!replyNumbers(reply, &numbers)) {
        refuse(BIG5("看不懂你的回覆。"));
    } else if (deal.kind == ScriptDeal::APPRAISE || deal.kind == ScriptDeal::REPAIR) {
        std::string names;
        // Here the reply is a plain list of slots, not pairs. The bag stays as it is; just the
        // fees are charged.
        for (size_t k = 0; k < numbers.size(); k++) {
            const ScriptDeal::Row* row = rowOfSlot(numbers[k]);
            // The search through the earlier numbers refuses a slot named twice, which would
            // otherwise be charged twice.
            if (row == nullptr || std::find(numbers.begin(), numbers.begin() + k, numbers[k]) != numbers.begin() + k) {
                refuse(BIG5("那一格的東西我不收。"));
                break;   // the first reason is the one said
            }
            const std::vector<std::string>& item = bag[row->numbers[0]];
            // The slot must still show the picture the script expects, so a fee is not taken for
            // an item that was moved or replaced.
            if (item.empty() || itemNumber(item, ITEM_PICTURE_FIELD) != row->numbers[1]) {
                refuse(BIG5("那一格放的不是我說的東西。"));
                break;
            }
            add(&names, item[0]);
            change -= row->numbers[2];
        }
        if (why.empty() && gold + change < 0)
            refuse(BIG5("你的錢不夠，要") + std::to_string(-change) + BIG5("元。"));
        what = names + (deal.kind == ScriptDeal::APPRAISE ? BIG5("鑑定好了，鑑定費") : BIG5("修好了，修理費")) +
               std::to_string(-change) + BIG5("元。");
    } else if (numbers.size() % 2 != 0) {
        refuse(BIG5("看不懂你的回覆。"));
    } else {
        std::string given;  // what the player gets (buy, trade-in)
        // The reply is a list of pairs, what and how many. Since each pair works on the same
        // copies, a later one sees what the earlier ones took or added.
        for (size_t k = 0; k + 1 < numbers.size(); k += 2) {
            int64_t key = numbers[k], count = numbers[k + 1];
            if (count < 1 || count > SCRIPT_MAX_PRICE) {
                refuse(BIG5("數量不對。"));
                break;
            }
            if (deal.kind == ScriptDeal::SELL) {
                const ScriptDeal::Row* row = rowOfSlot(key);
                if (row == nullptr) {
                    refuse(BIG5("那一格的東西我不收。"));
                    break;
                }
                // A slot from the reply is used as an index only after it has matched a row of the
                // script.
                const std::vector<std::string>& item = bag[key];
                int64_t held = itemNumber(item, ITEM_COUNT_FIELD);
                // Naming a slot twice cannot oversell it: with 5 pieces in slot 9, "9|3|9|3" fails
                // at the second pair because 2 are left.
                if (item.empty() || held < count) {
                    refuse(item.empty() ? std::string(BIG5("那一格是空的。"))
                                        : BIG5("你的") + item[0] + BIG5("只有") + pieces("", held) + BIG5("。"));
                    break;
                }
                // The text has to be made before take(), which can clear the very item that item
                // refers to.
                add(&what, pieces(item[0], count));
                take(static_cast<int>(key), count);
                change += count * row->numbers[1];
                if (change > GOLD_SUM_LIMIT) {
                    refuse(BIG5("數量不對。"));
                    break;
                }
                continue;
            }
            // The other kinds name a row: from 1 for a give, from 0 else.
            int64_t index = deal.kind == ScriptDeal::GIVE ? key - 1 : key;
            if (index < 0 || index >= static_cast<int64_t>(deal.rows.size())) {
                refuse(BIG5("我沒有那樣東西。"));
                break;
            }
            const ScriptDeal::Row& row = deal.rows[static_cast<size_t>(index)];
            if (deal.kind == ScriptDeal::BUY) {
                // The gold may run below zero here; whether the player can pay is decided once,
                // after all pairs.
                change -= count * row.numbers[0];
                put(row.item, count, row.numbers[1]);
                add(&given, pieces(row.item[0], count));
            } else if (deal.kind == ScriptDeal::TRADE_IN) {
                // Two goods at three pieces each take six. The pieces leave the bag before the
                // goods are put in, so slots they free can be used.
                if (!takeKind(row.numbers[0], count * row.numbers[1]))
                    break;
                put(row.item, count, row.numbers[2]);
                add(&given, pieces(row.item[0], count));
            } else if (count > row.numbers[1]) {
                refuse(BIG5("我最多只收") + pieces("", row.numbers[1]) + BIG5("。"));
                break;
            } else if (!takeKind(row.numbers[0], count)) {
                break;
            }
            // A sum past what any gold holds is no deal; stopping here keeps
            // the sum far inside 64 bits, however many pairs come.
            if (change < -GOLD_SUM_LIMIT || change > GOLD_SUM_LIMIT) {
                refuse(BIG5("數量不對。"));
                break;
            }
        }
        // Tested on the total, and a refusal found earlier keeps its own text.
        if (why.empty() && gold + change < 0)
            refuse(BIG5("你的錢不夠，要") + std::to_string(-change) + BIG5("元。"));
        if (deal.kind == ScriptDeal::SELL)
            what = BIG5("收下") + what + BIG5("，付你") + std::to_string(change) + BIG5("元。");
        else if (deal.kind == ScriptDeal::BUY)
            what = BIG5("賣你") + given + BIG5("，收你") + std::to_string(-change) + BIG5("元。");
        else if (deal.kind == ScriptDeal::TRADE_IN)
            what = BIG5("收下") + what + BIG5("，換你") + given + BIG5("。");
        else
            what = BIG5("謝謝你的") + what + BIG5("。");
    }

    std::vector<ScriptAction> sends;
    auto send = [&](const char* name, const std::string& text) {
        ScriptAction a;
        a.name = name;
        a.values = {textValue(text)};
        sends.push_back(a);
    };
    if (why.empty()) {
        std::string slots;
        for (int s = 0; s < SCRIPT_ITEM_SLOTS; s++) {
            // Only the slots the deal changed are sent.
            if (bag[s] == bag_[s])
                continue;
            slots += (slots.empty() ? "" : "|") + std::to_string(s);
            // An emptied slot still gets its 13 fields: slot 9 becomes "9||0||0|0|0|0|0|0|0|0|0|".
            // The empty first field is what makes noteItems clear the slot.
            for (int f = 0; f < SCRIPT_ITEM_FIELDS; f++)
                slots += "|" + scriptFieldEscape(bag[s].empty() ? (f == 0 || f == 2 || f == 12 ? "" : "0") : bag[s][f]);
        }
        if (!slots.empty())
            send("I", slots);
        if (change != 0) {
            goldCounter.set = true;
            // The counter takes the new total, and the message carries that total, not the change.
            goldCounter.value = static_cast<int32_t>(std::clamp<int64_t>(gold + change, INT32_MIN, INT32_MAX));
            send("CP", std::string(encodeBase62(1 << 27)) + "|" + std::to_string(goldCounter.value));
        }
        log("deal settled: " + reply);
    } else {
        log("deal refused: " + reply);
    }
    // Sent for a refusal as well, with the reason in place of the summary, so the player gets an
    // answer in both cases.
    send("STK", scriptFieldEscape(deal.speaker + (why.empty() ? what : why)));
    for (const ScriptAction& a : sends) {
        std::string line;
        if (!encodeServerMessage(a.name, a.values, &line)) {
            error(a.name + " of a deal does not fit a line; not sent");
            continue;
        }
        // For the "I" message this is the step that brings the deal into bag_; the local copy is
        // not written back anywhere else.
        noteItems(a.name, a.values);
        gathered_ += line;
        log("sent " + a.name);
    }
    return why.empty();
}
