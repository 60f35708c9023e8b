// A game server of our own for tests and the demo: it listens on a loopback
// address, accepts the client's connection, splits what arrives into lines,
// decodes each with the client's codec, records it, and answers from a
// script (script_parser.cpp describes the format): canned replies, pushes at
// a time or after an event, and deliberate faults. It can also serve the
// server list over HTTP.
//
// The server runs in a thread of its own between start() and stop(). One
// connection is served at a time; a new one replaces the one before. Every
// accessor may be called from any thread.
#pragma once

#include "http_test_server.h"
#include "plat_net.h"
#include "script_parser.h"
#include "server_wire.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ScriptedServer {
public:
    // Longest client line kept; a longer one is discarded up to its LF.
    static constexpr size_t MAX_CLIENT_LINE = 4 * 65536;

    ScriptedServer() = default;
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;
    ~ScriptedServer();

    // The script to answer from. It takes effect for the next event; the
    // "once" marks and the time triggers start anew with each connection.
    // loadScript returns false (script unchanged) with *error set when the
    // text does not parse.
    // It also reads the script's map (relative to the script folder); a map
    // that cannot be read fails the load.
    bool loadScript(const std::string& text, std::string* error);
    void setScript(const ServerScript& script);
    // The folder a script's relative file names start from (default: the
    // working folder).
    void setScriptFolder(const std::string& folder) { scriptFolder_ = folder; }

    // Listens on addr:port (port 0: any free port) and starts the thread.
    // addr must be a loopback address (127.x.x.x). Returns false when the
    // address cannot be bound or the codec cannot be set up.
    bool start(uint32_t addr = PLAT_IPV4_LOOPBACK, uint16_t port = 0);
    // Also serves HTTP on addr:port: the script's http routes and, unless
    // the script serves that path, listPath with a list naming this server
    // ("<address>:<port>" and a LF). Call after start().
    bool startHttp(uint32_t addr = PLAT_IPV4_LOOPBACK, uint16_t port = 0,
                   const std::string& listPath = "/ORB3/newest.txt");
    // Closes the connection and the listeners and joins the thread.
    void stop();

    // The clock of the script's times ("at", "wait", split pauses): the
    // steady clock, or a test clock that moves only by setTestTime, so that
    // a test ties the server's times to the client's fake clock and nothing
    // depends on how fast either runs. Call before start().
    void useTestClock(int64_t startMs = 0)
    {
        testClock_ = true;
        testNowMs_ = startMs;
    }
    // Moves the test clock (never backwards).
    void setTestTime(int64_t ms)
    {
        if (ms > testNowMs_.load())
            testNowMs_ = ms;
    }
    int64_t testTime() const { return testNowMs_.load(); }
    // Waits until the thread has read what the client sent before the test
    // time reached ms, run every task due at ms and sent what they queued,
    // so that the client's next pass reads it whatever the thread's timing;
    // false on time-out.
    bool waitCaughtUp(int64_t ms, int timeoutMs) const;
    // Waits until every push() so far has run and its packets have left the
    // server (actions it delays with "wait" aside); false on time-out.
    bool waitPushesSent(int timeoutMs) const;
    // Waits until the server has handled what one client sent: the first
    // `bytes` bytes of its connection from port clientPort (each whole line
    // among them recorded, and answered or its answer queued; an overlong
    // one thrown away), and all that its other connections sent (read to
    // their end). A connection the server reads no more (closed, or deaf),
    // and a server that has stopped, have nothing left to handle. clientPort
    // 0: the client has no connection to this server. False on time-out.
    bool waitHandled(uint16_t clientPort, uint64_t bytes, int timeoutMs) const;
    // A wait that every reader of what the server has received, sent, met or
    // accepted runs first (received, receivedCount, bytesSent, errors,
    // connectionCount, connected, closedCount): a test that runs the client
    // in this process waits there for the server's thread to catch up with
    // the client. Set before start().
    void setReaderWait(std::function<void()> wait) { readerWait_ = std::move(wait); }

    // The address and port the server listens on.
    uint32_t address() const { return addr_; }
    uint16_t port() const { return port_; }
    uint16_t httpPort() const { return http_.port(); }
    HttpTestServer& http() { return http_; }

    // Runs actions on the current connection as a rule would
    // ("send Expire 30; drop"). Returns false with *error when the text does
    // not parse or no connection is open. Actions whose connection closes
    // before they run are dropped (see errors()).
    bool push(const std::string& actions, std::string* error);

    // What the server has received, in order, over all connections.
    std::vector<ReceivedCall> received() const;
    size_t receivedCount() const;
    // Waits until at least count calls have been received; false on time-out.
    bool waitForCalls(size_t count, int timeoutMs) const;
    // Waits for the first call named name received after the first `skip`
    // calls; false on time-out.
    bool waitForCall(const std::string& name, int timeoutMs, ReceivedCall* out = nullptr,
                     size_t skip = 0) const;

    // Connections accepted so far; whether one is open now.
    int connectionCount() const;
    bool connected() const;
    bool waitForConnections(int count, int timeoutMs) const;
    // Connections that ended (the client closed, an error, or "drop").
    int closedCount() const;
    bool waitForClosed(int count, int timeoutMs) const;

    // Bytes sent so far on all connections.
    size_t bytesSent() const;
    // Problems met while serving: a message that did not encode, actions
    // without a connection, an overlong client line.
    std::vector<std::string> errors() const;

    // Called from the server's thread with one line of text for every
    // connection, call received and fault (the program prints them).
    // Passwords are never in them. Set before start().
    void setLogger(std::function<void(const std::string&)> logger) { logger_ = std::move(logger); }

private:
    struct Task {
        int64_t dueMs;                    // when the next action runs
        uint64_t order;                   // creation order, for ties
        std::vector<ScriptAction> actions;
        size_t next = 0;                  // index of the next action
        std::string carry;                // the rest of a split line, sent first on resume
        int rule = -1;                    // the "after" rule that made it; -1 others
        ReceivedCall call;                // the call that ran the rule (arg values)
    };

    void run();
    int64_t nowMs() const;
    void acceptConnection();
    void closeConnection(const char* why);
    bool readConnection();  // true when something arrived
    bool takeLines();       // handles the whole lines received; true when any
    void handleLine(const std::string& line);
    // The account's answer to a character call no rule answered.
    void answerFromAccount(const ReceivedCall& call);
    // The cells of the script's map for an M call of that map.
    void answerMapRect(const ReceivedCall& call);
    bool matches(const ScriptRule& rule, const ReceivedCall& call) const;
    void addTask(int64_t dueMs, const std::vector<ScriptAction>& actions, const ReceivedCall* call = nullptr,
                 int rule = -1);
    // Forgets what one entry into the game kept: the gold counters, the bag
    // and the notes.
    void forgetEntry();
    // Starts the "after" rules timed from this call anew.
    void restartAfterRules(const ReceivedCall& call);
    // The values of a send with the sent-time texts filled in (the gold
    // counters change as they are read, left to right).
    std::vector<ScriptValue> resolved(const std::vector<ScriptValue>& values, const ReceivedCall& call);
    // A counter's new value after a set or an add.
    int32_t applyCounter(const ScriptValue::Part& part);
    // Keeps the bag of the I and IA messages sent (for deals).
    void noteItems(const std::string& name, const std::vector<ScriptValue>& values);
    // Settles a deal on the call's reply and queues its answer; false when
    // it could not be settled (its chat line says why).
    bool settleDeal(const ScriptDeal& deal, const ReceivedCall& call);
    void runDueTasks();
    // Runs the task's actions until it ends (true) or waits (false).
    bool runTask(Task& task);
    void flushGathered();
    bool sendPackets();     // true when something was sent
    // Tells waitHandled how far the thread has handled the connection's bytes
    // and whether it still reads them.
    void publishHandled();
    // Runs the readers' wait, if set.
    void readerWait() const;
    void log(const std::string& text);
    void error(const std::string& text);

    // Shared with other threads (under mutex_).
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    ServerScript script_;
    uint64_t scriptVersion_ = 0;
    std::vector<std::vector<ScriptAction>> inbox_;
    std::vector<ReceivedCall> received_;
    std::vector<std::string> errors_;
    int connections_ = 0;
    int closed_ = 0;
    bool open_ = false;
    size_t bytesSent_ = 0;
    uint64_t pushesQueued_ = 0;   // push() calls accepted
    uint64_t pushesTaken_ = 0;    // of those, taken by the thread
    uint64_t pushesSent_ = 0;     // of those, with every packet they queued now sent
    // One record per connection accepted, in order: the client's port, the
    // bytes of it the thread has handled, and whether the thread still
    // reads it.
    struct PeerProgress {
        uint16_t port = 0;
        uint64_t handled = 0;
        bool reading = false;
    };
    std::vector<PeerProgress> peers_;
    bool serving_ = false;        // the thread runs

    // Server thread only.
    ServerScript active_;
    uint64_t activeVersion_ = ~0ull;
    PlatSocket listener_ = PLAT_INVALID_SOCKET;
    PlatSocket conn_ = PLAT_INVALID_SOCKET;
    int64_t acceptedMs_ = 0;
    std::string input_;
    uint64_t readBytes_ = 0;        // read on this connection (handled or in input_)
    bool discarding_ = false;
    bool silent_ = false;
    bool deaf_ = false;
    bool closeAfterSend_ = false;
    std::vector<bool> used_;
    std::vector<int> matchCount_;   // per rule: calls matched on this connection
    AccountCharacter account_[ACCOUNT_SLOTS];
    int32_t nextCharacterNumber_ = 1001;
    std::string enteredName_;       // the character of the latest CharLogin (charname)
    // The gold counters (setgold, gold, setkept, kept); unset at each entry
    // and each new connection.
    struct Counter {
        bool set = false;
        int32_t value = 0;
    };
    Counter counters_[SCRIPT_COUNTERS];
    // The items sent since the entry by slot, their 13 fields unescaped;
    // empty: no item. Unset at each entry and each new connection.
    std::vector<std::string> bag_[SCRIPT_ITEM_SLOTS];
    // The notes (note, noted) by name; forgotten at each entry and each new
    // connection.
    std::map<std::string, std::string> notes_;
    std::vector<Task> tasks_;
    uint64_t taskOrder_ = 0;
    std::string gathered_;
    std::vector<std::string> packets_;
    size_t packetOffset_ = 0;

    uint32_t addr_ = 0;
    uint16_t port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    bool testClock_ = false;
    std::atomic<int64_t> testNowMs_{0};
    // The clock reading of the last pass that ran its due tasks and emptied
    // the send queue.
    std::atomic<int64_t> caughtUpMs_{-1};
    std::function<void(const std::string&)> logger_;
    std::function<void()> readerWait_;
    HttpTestServer http_;
    std::string scriptFolder_;
};
