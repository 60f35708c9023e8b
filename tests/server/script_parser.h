// The scripted game server's script: what it answers, what it pushes and
// which faults it plays. The format is described at the top of
// script_parser.cpp; parseServerScript reads a whole script,
// parseScriptActions the action part of one rule (for pushes from a test).
#pragma once

#include "datagen/dg_map.h"

#include <cstdint>
#include <string>
#include <vector>

// One argument of a message the server sends: an integer (base-62 on the
// line) or a text (bytes as they go into the message, escaped for the line
// by the codec when sent).
struct ScriptValue {
    enum Kind { INT, TEXT };
    Kind kind = INT;
    int32_t number = 0;
    std::string text;
    // A text known only when it is sent (concat, arg, charname, the gold
    // counters, the notes): the parts joined in order; text is unused then.
    struct Part {
        enum Kind { BYTES, ARG, CHARNAME, COUNTER, NOTED };
        Kind kind = BYTES;
        std::string bytes;  // BYTES
        int arg = 0;        // ARG: the argument of the call (from 1)
        int32_t field = 0;  // ARG, NOTED: its '|' field (from 1; 0 the whole text)
        int escapes = 0;    // ARG, CHARNAME, NOTED: payload escapes when sent (one a fields level)
        bool plain = false; // ARG: the argument's payload escapes undone first (plainarg)
        int counter = 0;      // COUNTER: which (SCRIPT_GOLD, SCRIPT_KEPT_GOLD)
        bool set = false;     // COUNTER: set to amount (else add amount)
        int32_t amount = 0;   // COUNTER: the value set or the signed change
        int32_t start = 0;    // COUNTER: where an add starts when not set since the entry
        std::string key{};    // NOTED: the note's name
    };
    std::vector<Part> parts;
};

// One argument pattern of an "on" rule.
struct ScriptPattern {
    enum Kind { ANY, INT, TEXT };
    Kind kind = ANY;
    int32_t number = 0;
    std::string text;
};

// A deal that a "deal" action settles against the server's bag (what its I
// and IA messages gave since the entry) and its gold counter. The rows by
// kind (numbers[0..2], item the good's 13 item fields, unescaped):
//   SELL      bag slot, price a piece
//   BUY       price a piece, pieces a bag slot holds, item
//   TRADE_IN  item kind (the tenth item field) taken, pieces taken a good,
//             pieces a bag slot holds, item
//   GIVE      item kind asked for, most pieces taken
//   APPRAISE, REPAIR  bag slot, the item's picture, fee
//   TRADE     pieces given, pieces a bag slot holds, item (the partner's
//             goods; his gold in gold)
struct ScriptDeal {
    enum Kind { SELL, BUY, TRADE_IN, GIVE, APPRAISE, REPAIR, TRADE };
    Kind kind = SELL;
    std::string speaker;  // put before every chat line of the deal
    int32_t gold = 0;     // TRADE: the gold the partner gives
    struct Row {
        int32_t numbers[3] = {0, 0, 0};
        std::vector<std::string> item;
    };
    std::vector<Row> rows;
};
enum { SCRIPT_ITEM_FIELDS = 13 };

struct ScriptAction {
    enum Kind {
        SEND,       // name, values: one message
        SPLIT,      // name, values, number: one message in two packets
        RAW,        // bytes: sent as they stand
        OVERSIZED,  // number: one line of that many symbols and its LF
        WAIT,       // number: milliseconds before the following actions
        DROP,       // close the connection
        SILENT,     // from now on answer nothing on this connection
        DEAF,       // stop reading the connection
        HEAR,       // read it again
        MAPCHECK,   // region (x1, y1, x2, y2) in region: MC with the map's checksums
        DEAL,       // deal: settles the call's reply, or says why not and ends the actions
        NOTE,       // name, values[0]: keeps the value's text under that name
    };
    Kind kind = SEND;
    std::string name;
    std::vector<ScriptValue> values;
    int number = 0;
    std::string bytes;
    int region[4] = {0, 0, 0, 0};
    int mapId = -1;  // mapcheck: the map of that id; -1 the first map
    ScriptDeal deal;
};

struct ScriptRule {
    enum Trigger {
        CONNECT,  // a client connection was accepted
        CALL,     // a client call named name whose arguments match patterns
        TIME,     // timeMs after the connection was accepted
        AFTER,    // timeMs after the latest client call named name
    };
    int line = 0;  // line of the script, for messages
    Trigger trigger = CALL;
    bool once = false;
    int nth = 0;   // CALL: fires only on the nth matching call (0: on every one)
    std::string name;
    std::vector<ScriptPattern> patterns;
    // CALL: runs only while the latest call named ifName the server received
    // matches ifPatterns (empty ifName: always)
    std::string ifName;
    std::vector<ScriptPattern> ifPatterns;
    int timeMs = 0;
    std::vector<ScriptAction> actions;
};

struct HttpRoute {
    std::string path;
    std::string body;
};

// A character of the script's account (the "account" line).
struct AccountCharacter {
    bool used = false;
    std::string name;          // bytes in the client's code page
    int32_t face = 0;
    int32_t level = 1;
    int32_t value13 = 0;
    int32_t number = 0;        // the character's number (delete, login)
    int32_t value19 = 1;       // 0: leads a family
    std::string text;
    int32_t bodyFamily = 0;
};
enum { ACCOUNT_SLOTS = 2 };

struct ServerScript {
    std::vector<ScriptRule> rules;
    std::vector<HttpRoute> httpRoutes;
    int splitPauseMs = 200;
    // With an account, the character calls no rule answers are answered
    // from it (scripted_server.h).
    bool hasAccount = false;
    AccountCharacter account[ACCOUNT_SLOTS];
    // The maps the server knows (the "map" lines, in order): a map
    // description file (tests/datagen/dg_map.h) and its map mode, and the
    // map itself, read by ScriptedServer::loadScript.
    struct Map {
        std::string path;
        int mode = 0;
        DgMap map;
    };
    std::vector<Map> maps;
};

// The per-connection counters of sent-time values: the gold the character
// carries and the gold its bank keeps.
enum { SCRIPT_GOLD, SCRIPT_KEPT_GOLD, SCRIPT_COUNTERS };

enum {
    SCRIPT_MAX_TIME_MS = 3600 * 1000,     // longest wait or time trigger
    SCRIPT_MAX_OVERSIZED = 4 * 1024 * 1024,
    SCRIPT_MAX_TEXT = 1024 * 1024,        // longest text value
};

enum {
    SCRIPT_ITEM_SLOTS = 28,       // item slots of a character: 0-7 equipped, then the bag
    SCRIPT_FIRST_BAG_SLOT = 8,
    SCRIPT_MAX_DEAL_ROWS = 64,
    SCRIPT_MAX_PRICE = 1000000000,
};

// A text escaped for one payload field, as the client's payload escape does.
std::string scriptFieldEscape(const std::string& plain);
// A payload's fields, each unescaped: split at every "|" that is neither
// escaped nor the second byte of a double-byte character.
std::vector<std::string> scriptPayloadFields(const std::string& payload);

// Parses a whole script. Returns true, or false with *error set to
// "line N: what is wrong" (out then holds what was read before the fault).
bool parseServerScript(const std::string& text, ServerScript* out, std::string* error);

// Parses actions written as in a rule after its ':' ("send Expire 30; drop").
bool parseScriptActions(const std::string& text, std::vector<ScriptAction>* out, std::string* error);
