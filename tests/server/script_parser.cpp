// Script of the scripted game server.
//
// Plain text, one rule a line. A '#' outside quotes starts a comment; blank
// lines are ignored. Words are separated by blanks or TABs.
//
// Rules
//
//   [once] [nth N] TRIGGER [if NAME PATTERN...] : ACTION ; ACTION ; ...
//   http PATH TEXT          serve TEXT at PATH on the server's HTTP side
//   set splitpause MS       pause between the two packets of "split"
//                           (default 200)
//   account SLOT            a two-slot account whose slot SLOT (0 or 1) is free
//   account SLOT NAME FACE LEVEL VALUE13 NUMBER VALUE19 TEXT BODY
//                           ... whose slot holds that character (NAME and
//                           TEXT texts, the rest integers; VALUE19 0 marks a
//                           family leader, BODY the body family). With an
//                           account the server answers CharList from it,
//                           stores what CreateNewChar creates (refused for a
//                           name the account holds or a used slot) and frees
//                           the slot CharDelete names; an "on" rule for the
//                           call still answers first.
//   map "FILE" [MODE]       a map the server knows: a map description
//                           (tests/datagen/dg_map.h) read from FILE, relative
//                           to the script's folder, drawn in map mode MODE
//                           (default 0). The server answers the client's M
//                           for a map it knows (by kind and id) with its
//                           cells (unless an "on" rule answers first), and
//                           mapcheck sends its checksums. Several map lines
//                           make several maps (the first is mapcheck's).
//
// Triggers
//
//   connect                 a client connection has been accepted
//   on NAME PATTERN...      a client call NAME arrived whose arguments match
//                           the patterns, one per argument from the first:
//                           "*" matches anything, an integer or a text
//                           matches that value; arguments without a pattern
//                           match anything, a pattern without an argument
//                           sees 0 or the empty text (as the client reads a
//                           missing argument)
//                           With "if NAME PATTERN..." after its patterns the
//                           rule runs only while the latest call NAME the
//                           server received matches those patterns ("on TROC
//                           1 if TROP "11|0" "" 0": a confirmation of that
//                           shown offer); before any call NAME it does not
//   at MS                   MS milliseconds after the connection was accepted
//   after NAME MS           MS milliseconds after the client's call NAME
//                           arrived (any arguments); each new call NAME
//                           starts the rule's time again and drops what its
//                           last start still had to do ("after CharLogin
//                           30000": 30 s after each entry into the field)
//
// For each received call only the first matching "on" rule runs; a rule
// marked "once" runs at most once per connection, so a later rule for the
// same call answers the next time. A rule marked "nth N" counts every call
// it matches on the connection, whichever rule answers it, and runs only on
// the Nth (N from 1); the other calls go on to the later rules as if it were
// not there ("nth 2 on B" answers a turn once both of its commands arrived,
// "nth 4 on B" the next turn). Every "connect", "at" and "after" rule runs.
//
// Actions, run in order
//
//   send NAME VALUE...      one server message; the lines of consecutive
//                           sends leave together in one packet
//   split AT NAME VALUE...  one message in two packets: its first AT bytes
//                           (counted from the end when AT is negative; the
//                           LF is the last byte), the rest after the split
//                           pause
//   raw TEXT                bytes sent as they stand (no encoding, no LF)
//   oversized N             one line of N-1 symbols and its LF
//   wait MS                 sends what is gathered, then waits MS before the
//                           following actions (other rules still run)
//   drop                    sends what is gathered and closes the connection
//   silent                  from now on nothing is sent and no rule runs on
//                           this connection (calls are still recorded)
//   deaf                    stop reading the connection: what the client
//                           sends stays in the system's buffers until they
//                           fill, and its sends then go out only in part
//   hear                    read the connection again (a push from the test)
//   mapcheck X1 Y1 X2 Y2 [MAPID]
//                           MC for that region of the script's first map (or
//                           of the map with id MAPID): its kind, id, the
//                           region and the three region checksums
//   deal KIND SPEAKER ROW...
//                           settles the reply of a shop window (the call's
//                           sixth argument, a WN's text: numbers joined by
//                           "|") against the server's bag, the items its I
//                           and IA messages gave since the entry, and its
//                           gold counter (gold(N)). A deal it can settle sends
//                           the changed bag slots (I), the new gold (CP field
//                           27) and a chat line (STK) of SPEAKER (a text put
//                           before it) saying what was settled, and the
//                           following actions run; one it cannot sends only a
//                           chat line saying why, and the rule's actions end
//                           there. KIND and its rows, as the windows reply:
//     sell SLOT PRICE...    "slot|count|slot|count...": each slot one of the
//                           rows and holding that many; PRICE a piece paid
//     buy PRICE PER ITEM... "row|count|...": ITEM the row's good (fields(...)
//                           of the 13 item fields), stacked onto a slot that
//                           holds the same good, then into free bag slots, at
//                           most PER a slot; the price taken
//     tradein KIND NEED PER ITEM...
//                           "row|count|...": NEED pieces of item kind KIND
//                           (the tenth item field) taken for each good given
//     give KIND MOST        "row|count" (row from 1): that many pieces of
//                           item kind KIND taken, at most MOST
//     appraise SLOT PICTURE FEE...
//     repair SLOT PICTURE FEE...
//                           "slot|slot...": each slot one of the rows and
//                           holding an item of that picture; the fees taken
//     trade GOLD COUNT PER ITEM...
//                           a player-to-player trade, run by the call that
//                           confirms it (TROC 1): it settles the offer the
//                           player showed last (the latest TROP, its items
//                           "slot|position|..." and its gold) instead of the
//                           call's reply. Each offered bag slot is taken
//                           whole and the offered gold paid; the partner
//                           gives GOLD and each row's COUNT pieces of ITEM,
//                           stacked as a purchase is (onto the same good up
//                           to PER a slot, then into free bag slots, counted
//                           after the offered slots are emptied). Offered
//                           pets are the rule's own sends; the rows may be
//                           left out (gold alone).
//                           Slots are 8-27 (the bag), prices up to 10^9.
//   note KEY VALUE          keeps VALUE's text (an integer in decimal; its
//                           sent-time values filled in now) under the name
//                           KEY (letters, digits, "_"), for noted(KEY) to
//                           give back: what the server has told the client
//                           and a later page must repeat ("note pup1
//                           fields(1, 1, big5"撕咬", ...)": the pet's slot 1).
//                           Every entry and every new connection forgets
//                           the notes.
//
// A NAME must be a server message the client knows (for "on": a call the
// client makes), and the values must have its argument kinds; fewer values
// than arguments are allowed. A name written with a leading "!" is not
// checked (a message the client does not know: "send !Bogus 1").
//
// Values
//
//   123, -5                 an integer (32 bits)
//   "text"                  a text; escapes \\ \" \n \r \t and \xHH (HH not 00)
//   big5"..." gbk"..." cp949"..."
//                           a text written in UTF-8 and sent in that code page
//   fields(V, V, ...)       a payload text: each value (integers in decimal)
//                           escaped as the client's payload escape does, joined
//                           with "|"
//   subfields(V, V, ...)    the same joined with ","
//   b62(N)                  the integer N written in base 62 (a payload
//                           field of that kind)
//   mask(K, K, ...)         a bit mask with bit K set for each K (0-31),
//                           written in base 62: the first field of the
//                           messages whose fields are present by bit
//   repeat(TEXT, N)         TEXT N times
//   records(V, V, ...)      texts joined with TAB, not escaped: a list of
//                           records, each usually a fields(...)
//
// Values known when the message is sent (texts):
//
//   arg(N) arg(N, K)        argument N (from 1) of the client call that ran
//                           the rule, unescaped, or its field K (from 1,
//                           split at "|", still in the payload's escapes);
//                           empty in a rule that no call ran
//   plainarg(N) plainarg(N, K)
//                           the same with the argument's payload escapes
//                           undone first: a reply sent as one escaped
//                           payload field ("I\z8\z100\z-1" from the item
//                           moves) gives its fields ("plainarg(6, 2)": 8)
//   charname                the name of the character the client entered
//                           with (the account's character whose number its
//                           latest CharLogin named; empty before or without)
//   concat(V, V, ...)       the values joined as they stand, these among
//                           them ("concat(fields("P", charname), big5"：",
//                           arg(3, 2))": a chat line echoed by the speaker)
//   setgold(N)              sets the connection's gold counter to N and
//                           gives N in decimal (the entry's carried gold)
//   gold(N) gold(N, START)  adds N (negative: takes) to the gold counter and
//                           gives the new value in decimal: a deal's change
//                           ("fields(mask(27), gold(-40))"); a counter not
//                           set since the entry starts from START (default
//                           0). Every entry (CharLogin) and every new
//                           connection unsets it; sums stay within 32 bits.
//   setkept(N) kept(N) kept(N, START)
//                           the same for a second counter: the gold a bank
//                           keeps
//   noted(KEY) noted(KEY, K)
//                           the text kept under KEY (empty when nothing is),
//                           or its field K (from 1, split at "|" as a
//                           payload is, with its payload escapes undone)
//
// They may stand in fields(...) and subfields(...), escaped when sent; not
// in a pattern, raw or http.
//
// Example
//
//   on ClientLogin * * * "1010100": send ClientLogin 0 "ok" 1
//   once on CharList: send CharList 1 "OUTOFSERVICE"
//   on CharList: send CharList 0 fields("Hero", fields(0, 1, 2), "", "")
//   at 1500: send Expire 30
//   on CharLogin: split -1 CharLogin "successful" ""
//   after CharLogin 8000: send EF 1 5 ""
//   on WN * * 111: deal sell "Merchant: " 8 5 9 25
#include "script_parser.h"

#include "net/line_codec.h"
#include "net/message_dispatch.h"
#include "net/payload_fields.h"
#include "net/wire_messages.h"
#include "plat_text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

struct Token {
    enum Kind { WORD, STRING, PUNCT, END };
    Kind kind = END;
    std::string text;  // word, string bytes (escapes resolved, converted) or punctuation
};

bool isPunct(char c)
{
    return c == ':' || c == ';' || c == '(' || c == ')' || c == ',';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Converts UTF-8 text to a code page; false when it does not convert.
bool convertFromUtf8(int codePage, const std::string& in, std::string* out)
{
    if (in.empty()) {
        out->clear();
        return true;
    }
    std::vector<char> buf(in.size() * 2 + 4);
    int n = platConvertText(CP_UTF8, codePage, in.data(), static_cast<int>(in.size()), buf.data(),
                            static_cast<int>(buf.size()));
    if (n < 0)
        return false;
    out->assign(buf.data(), static_cast<size_t>(n));
    return true;
}

// Cuts one line into tokens. Stops at a '#' outside quotes.
bool tokenize(const std::string& line, std::vector<Token>* out, std::string* error)
{
    size_t i = 0;
    size_t n = line.size();
    while (i < n) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            i++;
            continue;
        }
        if (c == '#')
            break;
        if (isPunct(c)) {
            out->push_back(Token{Token::PUNCT, std::string(1, c)});
            i++;
            continue;
        }
        size_t start = i;
        while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"' &&
               line[i] != '#' && !isPunct(line[i]))
            i++;
        std::string word = line.substr(start, i - start);
        if (i >= n || line[i] != '"') {
            out->push_back(Token{Token::WORD, word});
            continue;
        }
        // A quoted text, maybe with a code-page prefix right before it.
        int codePage = 0;
        if (word == "big5")
            codePage = CP_BIG5;
        else if (word == "gbk")
            codePage = CP_GBK;
        else if (word == "cp949")
            codePage = CP_949;
        else if (!word.empty()) {
            *error = "unknown text prefix \"" + word + "\"";
            return false;
        }
        i++;
        std::string text;
        bool closed = false;
        while (i < n) {
            char d = line[i++];
            if (d == '"') {
                closed = true;
                break;
            }
            if (d != '\\') {
                text += d;
                continue;
            }
            if (i >= n)
                break;
            char e = line[i++];
            switch (e) {
            case '\\': text += '\\'; break;
            case '"': text += '"'; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            case 'x': {
                int hi = i < n ? hexValue(line[i]) : -1;
                int lo = i + 1 < n ? hexValue(line[i + 1]) : -1;
                if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) {
                    *error = "bad \\x escape (two hex digits, not 00)";
                    return false;
                }
                text += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                *error = std::string("unknown escape \\") + e;
                return false;
            }
        }
        if (!closed) {
            *error = "text without its closing quote";
            return false;
        }
        if (codePage != 0) {
            std::string converted;
            if (!convertFromUtf8(codePage, text, &converted)) {
                *error = "text does not convert to " + word;
                return false;
            }
            text = converted;
        }
        out->push_back(Token{Token::STRING, text});
    }
    return true;
}

bool parseInt(const std::string& word, int32_t* out)
{
    if (word.empty())
        return false;
    size_t i = word[0] == '-' ? 1 : 0;
    if (i >= word.size())
        return false;
    for (size_t k = i; k < word.size(); k++)
        if (word[k] < '0' || word[k] > '9')
            return false;
    errno = 0;
    long long v = strtoll(word.c_str(), nullptr, 10);
    if (errno != 0 || v < INT32_MIN || v > INT32_MAX)
        return false;
    *out = static_cast<int32_t>(v);
    return true;
}

bool isName(const std::string& word)
{
    if (word.empty())
        return false;
    for (char c : word)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// Argument kinds of a server message ('i', 's'), or null when unknown.
const char* serverMessageKinds(const std::string& name)
{
    for (const ServerMessageEntry& e : serverMessageTable)
        if (name == e.name)
            return e.kinds;
    return nullptr;
}

const char* clientCallKinds(const std::string& name)
{
    for (const WireMessageInfo& e : clientCallTable)
        if (name == e.name)
            return e.kinds;
    return nullptr;
}

class Parser {
public:
    Parser(const std::vector<Token>& tokens, std::string* error) : t_(tokens), error_(error) {}

    bool atEnd() const { return pos_ >= t_.size(); }
    const Token& peek() const { return atEnd() ? end_ : t_[pos_]; }
    bool peekPunct(char c) const { return peek().kind == Token::PUNCT && peek().text[0] == c; }
    bool peekWord(const char* w) const { return peek().kind == Token::WORD && peek().text == w; }
    const Token& next() { return atEnd() ? end_ : t_[pos_++]; }

    bool fail(const std::string& what)
    {
        *error_ = what;
        return false;
    }

    bool expectPunct(char c)
    {
        if (!peekPunct(c))
            return fail(std::string("expected '") + c + "'" + near());
        pos_++;
        return true;
    }

    std::string near() const
    {
        if (atEnd())
            return " at the end of the line";
        return " before \"" + peek().text + "\"";
    }

    bool integer(const char* what, int32_t lo, int32_t hi, int32_t* out)
    {
        const Token& tok = next();
        if (tok.kind != Token::WORD || !parseInt(tok.text, out))
            return fail(std::string("expected ") + what + (tok.kind == Token::END ? "" : ", got \"" + tok.text + "\""));
        if (*out < lo || *out > hi)
            return fail(std::string(what) + " out of range " + std::to_string(lo) + " to " + std::to_string(hi));
        return true;
    }

    // A message name; *checked is false for a name written with "!".
    bool messageName(std::string* name, bool* checked)
    {
        const Token& tok = next();
        if (tok.kind != Token::WORD)
            return fail("expected a message name" + near());
        std::string word = tok.text;
        *checked = true;
        if (!word.empty() && word[0] == '!') {
            *checked = false;
            word = word.substr(1);
        }
        if (!isName(word))
            return fail("bad message name \"" + tok.text + "\"");
        *name = word;
        return true;
    }

    bool value(ScriptValue* out, int depth = 0)
    {
        if (depth > 16)
            return fail("values nested too deeply");
        const Token& tok = next();
        if (tok.kind == Token::STRING) {
            out->kind = ScriptValue::TEXT;
            out->text = tok.text;
            return true;
        }
        if (tok.kind != Token::WORD)
            return fail("expected a value" + (tok.kind == Token::END ? std::string(" at the end of the line") : ", got \"" + tok.text + "\""));
        if (tok.text == "fields" || tok.text == "subfields")
            return joined(tok.text == "fields" ? '|' : ',', out, depth);
        if (tok.text == "records")
            return joined('\t', out, depth, false);
        if (tok.text == "repeat")
            return repeat(out, depth);
        if (tok.text == "b62" || tok.text == "mask")
            return base62(tok.text == "mask", out);
        if (tok.text == "concat")
            return concat(out, depth);
        if (tok.text == "arg" || tok.text == "plainarg")
            return argument(out, tok.text == "plainarg");
        if (tok.text == "gold" || tok.text == "setgold")
            return counter(SCRIPT_GOLD, tok.text == "setgold", out);
        if (tok.text == "kept" || tok.text == "setkept")
            return counter(SCRIPT_KEPT_GOLD, tok.text == "setkept", out);
        if (tok.text == "noted")
            return noted(out);
        if (tok.text == "charname") {
            out->kind = ScriptValue::TEXT;
            out->parts.push_back(ScriptValue::Part{ScriptValue::Part::CHARNAME, "", 0, 0, 0});
            return true;
        }
        out->kind = ScriptValue::INT;
        if (!parseInt(tok.text, &out->number))
            return fail("bad value \"" + tok.text + "\" (an integer, a quoted text or a function)");
        return true;
    }

    bool joined(char delim, ScriptValue* out, int depth, bool escape = true)
    {
        if (!expectPunct('('))
            return false;
        std::string text;
        int count = 0;
        while (!peekPunct(')')) {
            if (count > 0 && !expectPunct(','))
                return false;
            ScriptValue v;
            if (!value(&v, depth + 1))
                return false;
            std::string plain = v.kind == ScriptValue::INT ? std::to_string(v.number) : v.text;
            if (count > 0)
                text += delim;
            if (!v.parts.empty()) {
                // A text known when sent: what came before as bytes, then its
                // parts, escaped when sent as this value escapes its own.
                if (!text.empty())
                    out->parts.push_back(ScriptValue::Part{ScriptValue::Part::BYTES, text, 0, 0, 0});
                text.clear();
                for (ScriptValue::Part part : v.parts) {
                    if (escape && part.kind != ScriptValue::Part::BYTES)
                        part.escapes++;
                    else if (escape)
                        part.bytes = scriptFieldEscape(part.bytes);
                    out->parts.push_back(part);
                }
            } else if (escape) {
                std::vector<char> escaped(plain.size() * 2 + 1);
                int n = escapeText(plain.c_str(), escaped.data(), static_cast<int>(escaped.size()));
                text.append(escaped.data(), static_cast<size_t>(n));
            } else {
                text += plain;
            }
            count++;
        }
        pos_++;  // ')'
        if (text.size() > SCRIPT_MAX_TEXT)
            return fail("text longer than " + std::to_string(SCRIPT_MAX_TEXT) + " bytes");
        out->kind = ScriptValue::TEXT;
        if (!out->parts.empty() && !text.empty())
            out->parts.push_back(ScriptValue::Part{ScriptValue::Part::BYTES, text, 0, 0, 0});
        else if (out->parts.empty())
            out->text = text;
        return true;
    }

    // concat(V, ...): static values become bytes, sent-time values stay parts.
    bool concat(ScriptValue* out, int depth)
    {
        if (!expectPunct('('))
            return false;
        out->kind = ScriptValue::TEXT;
        size_t bytes = 0;
        int count = 0;
        while (!peekPunct(')')) {
            if (count++ > 0 && !expectPunct(','))
                return false;
            ScriptValue v;
            if (!value(&v, depth + 1))
                return false;
            if (v.parts.empty())
                v.parts.push_back(ScriptValue::Part{
                    ScriptValue::Part::BYTES, v.kind == ScriptValue::INT ? std::to_string(v.number) : v.text, 0, 0,
                    0});
            for (const ScriptValue::Part& part : v.parts)
                bytes += part.bytes.size();
            if (bytes > SCRIPT_MAX_TEXT)
                return fail("text longer than " + std::to_string(SCRIPT_MAX_TEXT) + " bytes");
            out->parts.insert(out->parts.end(), v.parts.begin(), v.parts.end());
        }
        pos_++;  // ')'
        if (out->parts.empty())
            out->parts.push_back(ScriptValue::Part{});
        return true;
    }

    // arg(N) or arg(N, K); plainarg the same.
    bool argument(ScriptValue* out, bool plain)
    {
        ScriptValue::Part part;
        part.kind = ScriptValue::Part::ARG;
        part.plain = plain;
        int32_t n = 0;
        if (!expectPunct('(') || !integer("an argument number", 1, 64, &n))
            return false;
        part.arg = n;
        return partEnd(part, &part.field, "a field number", 1, 1024, out);
    }

    // noted(KEY) or noted(KEY, K).
    bool noted(ScriptValue* out)
    {
        ScriptValue::Part part;
        part.kind = ScriptValue::Part::NOTED;
        if (!expectPunct('(') || !noteKey(&part.key))
            return false;
        return partEnd(part, &part.field, "a field number", 1, 1024, out);
    }

    bool noteKey(std::string* key)
    {
        const Token& tok = next();
        if (tok.kind != Token::WORD || !isName(tok.text))
            return fail("expected a note's name (letters, digits, \"_\")" +
                        (tok.kind == Token::END ? std::string(" at the end of the line") : ", got \"" + tok.text + "\""));
        *key = tok.text;
        return true;
    }

    // setgold(N), gold(N) or gold(N, START); setkept and kept the same.
    bool counter(int which, bool set, ScriptValue* out)
    {
        ScriptValue::Part part;
        part.kind = ScriptValue::Part::COUNTER;
        part.counter = which;
        part.set = set;
        if (!expectPunct('(') || !integer(set ? "a value" : "an amount", INT32_MIN, INT32_MAX, &part.amount))
            return false;
        return partEnd(part, set ? nullptr : &part.start, "a start", INT32_MIN, INT32_MAX, out);
    }

    // The tail of arg(...) and the counters: an optional ", N" into *second
    // (none taken when second is null), the closing ')', and the part as the
    // value's text.
    bool partEnd(ScriptValue::Part& part, int32_t* second, const char* what, int32_t lo, int32_t hi,
                 ScriptValue* out)
    {
        if (second != nullptr && peekPunct(',')) {
            pos_++;
            if (!integer(what, lo, hi, second))
                return false;
        }
        if (!expectPunct(')'))
            return false;
        out->kind = ScriptValue::TEXT;
        out->parts.push_back(part);
        return true;
    }

    bool base62(bool isMask, ScriptValue* out)
    {
        if (!expectPunct('('))
            return false;
        uint32_t bits = 0;
        int32_t number = 0;
        int count = 0;
        while (!peekPunct(')')) {
            if (count > 0 && !expectPunct(','))
                return false;
            int32_t v = 0;
            if (isMask) {
                if (!integer("a bit number", 0, 31, &v))
                    return false;
                bits |= 1u << v;
            } else {
                if (count > 0)
                    return fail("b62 takes one integer");
                if (!integer("an integer", INT32_MIN, INT32_MAX, &v))
                    return false;
                number = v;
            }
            count++;
        }
        pos_++;  // ')'
        if (!isMask && count != 1)
            return fail("b62 takes one integer");
        out->kind = ScriptValue::TEXT;
        out->text = encodeBase62(isMask ? static_cast<int32_t>(bits) : number);
        return true;
    }

    bool repeat(ScriptValue* out, int depth)
    {
        ScriptValue v;
        int32_t count = 0;
        if (!expectPunct('(') || !value(&v, depth + 1) || !expectPunct(','))
            return false;
        if (v.kind != ScriptValue::TEXT)
            return fail("repeat takes a text first");
        if (!integer("a repeat count", 0, SCRIPT_MAX_TEXT, &count) || !expectPunct(')'))
            return false;
        if (v.text.size() * static_cast<size_t>(count) > SCRIPT_MAX_TEXT)
            return fail("text longer than " + std::to_string(SCRIPT_MAX_TEXT) + " bytes");
        out->kind = ScriptValue::TEXT;
        out->text.clear();
        for (int32_t k = 0; k < count; k++)
            out->text += v.text;
        return true;
    }

    // Values up to ';' or the end, checked against the message's kinds.
    bool messageValues(const std::string& name, bool checked, std::vector<ScriptValue>* out)
    {
        while (!atEnd() && !peekPunct(';')) {
            ScriptValue v;
            if (!value(&v))
                return false;
            out->push_back(v);
        }
        if (!checked)
            return true;
        const char* kinds = serverMessageKinds(name);
        if (!kinds)
            return fail("\"" + name + "\" is no server message the client knows (write !" + name +
                        " to send it anyway)");
        size_t count = strlen(kinds);
        if (out->size() > count)
            return fail(name + " takes " + std::to_string(count) + " arguments, got " + std::to_string(out->size()));
        for (size_t k = 0; k < out->size(); k++) {
            bool wantInt = kinds[k] == 'i';
            if (wantInt != ((*out)[k].kind == ScriptValue::INT))
                return fail(name + " argument " + std::to_string(k + 1) + " must be " +
                            (wantInt ? "an integer" : "a text"));
        }
        return true;
    }

    bool action(ScriptAction* out)
    {
        const Token& tok = next();
        if (tok.kind != Token::WORD)
            return fail("expected an action" + (tok.kind == Token::END ? std::string(" at the end of the line") : ", got \"" + tok.text + "\""));
        const std::string& verb = tok.text;
        bool checked = true;
        if (verb == "send") {
            out->kind = ScriptAction::SEND;
            return messageName(&out->name, &checked) && messageValues(out->name, checked, &out->values);
        }
        if (verb == "split") {
            out->kind = ScriptAction::SPLIT;
            int32_t at = 0;
            if (!integer("a split position", -SCRIPT_MAX_OVERSIZED, SCRIPT_MAX_OVERSIZED, &at))
                return false;
            if (at == 0)
                return fail("a split position of 0 splits nothing");
            out->number = at;
            return messageName(&out->name, &checked) && messageValues(out->name, checked, &out->values);
        }
        if (verb == "raw") {
            out->kind = ScriptAction::RAW;
            ScriptValue v;
            if (!value(&v))
                return false;
            if (v.kind != ScriptValue::TEXT || v.text.empty() || !v.parts.empty())
                return fail("raw takes a text of one byte or more");
            out->bytes = v.text;
            return true;
        }
        if (verb == "oversized") {
            out->kind = ScriptAction::OVERSIZED;
            int32_t n = 0;
            if (!integer("a line length", 2, SCRIPT_MAX_OVERSIZED, &n))
                return false;
            out->number = n;
            return true;
        }
        if (verb == "wait") {
            out->kind = ScriptAction::WAIT;
            int32_t ms = 0;
            if (!integer("milliseconds", 0, SCRIPT_MAX_TIME_MS, &ms))
                return false;
            out->number = ms;
            return true;
        }
        if (verb == "drop") {
            out->kind = ScriptAction::DROP;
            return true;
        }
        if (verb == "silent") {
            out->kind = ScriptAction::SILENT;
            return true;
        }
        if (verb == "deaf") {
            out->kind = ScriptAction::DEAF;
            return true;
        }
        if (verb == "hear") {
            out->kind = ScriptAction::HEAR;
            return true;
        }
        if (verb == "mapcheck") {
            out->kind = ScriptAction::MAPCHECK;
            for (int& v : out->region) {
                int32_t n = 0;
                if (!integer("a region corner", -32768, 32767, &n))
                    return false;
                v = n;
            }
            if (!atEnd() && !peekPunct(';')) {
                int32_t id = 0;
                if (!integer("a map id", 0, INT32_MAX, &id))
                    return false;
                out->mapId = id;
            }
            return true;
        }
        if (verb == "deal") {
            out->kind = ScriptAction::DEAL;
            return deal(&out->deal);
        }
        if (verb == "note") {
            out->kind = ScriptAction::NOTE;
            ScriptValue v;
            if (!noteKey(&out->name) || !value(&v))
                return false;
            out->values.push_back(v);
            return true;
        }
        return fail("unknown action \"" + verb + "\"");
    }

    // deal KIND SPEAKER ROW...: each row's values by the kind's shape: 's' a
    // bag slot, 'p' a price or fee, 'n' a count of pieces, 'k' an item kind or
    // picture, 't' the good's item fields. A trade's gold comes before its
    // rows, and it may have none.
    bool deal(ScriptDeal* out)
    {
        static const struct {
            const char* word;
            ScriptDeal::Kind kind;
            const char* shape;
        } kinds[] = {
            {"sell", ScriptDeal::SELL, "sp"},          {"buy", ScriptDeal::BUY, "pnt"},
            {"tradein", ScriptDeal::TRADE_IN, "knnt"}, {"give", ScriptDeal::GIVE, "kn"},
            {"appraise", ScriptDeal::APPRAISE, "skp"}, {"repair", ScriptDeal::REPAIR, "skp"},
            {"trade", ScriptDeal::TRADE, "nnt"},
        };
        const Token& tok = next();
        const char* shape = nullptr;
        for (const auto& k : kinds) {
            if (tok.kind == Token::WORD && tok.text == k.word) {
                out->kind = k.kind;
                shape = k.shape;
            }
        }
        if (shape == nullptr)
            return fail("expected a deal (sell, buy, tradein, give, appraise, repair or trade)" + near());
        ScriptValue speaker;
        if (!value(&speaker))
            return false;
        if (speaker.kind != ScriptValue::TEXT || !speaker.parts.empty())
            return fail("a deal needs its speaker's text");
        out->speaker = speaker.text;
        if (out->kind == ScriptDeal::TRADE && !integer("the partner's gold", 0, SCRIPT_MAX_PRICE, &out->gold))
            return false;
        while (!atEnd() && !peekPunct(';')) {
            if (out->rows.size() >= SCRIPT_MAX_DEAL_ROWS)
                return fail("a deal takes at most " + std::to_string(SCRIPT_MAX_DEAL_ROWS) + " rows");
            ScriptDeal::Row row;
            int n = 0;
            for (const char* c = shape; *c != '\0'; c++) {
                bool ok = true;
                if (*c == 's')
                    ok = integer("a bag slot", SCRIPT_FIRST_BAG_SLOT, SCRIPT_ITEM_SLOTS - 1, &row.numbers[n++]);
                else if (*c == 'p')
                    ok = integer("a price", 0, SCRIPT_MAX_PRICE, &row.numbers[n++]);
                else if (*c == 'n')
                    ok = integer("a count", 1, SCRIPT_MAX_PRICE, &row.numbers[n++]);
                else if (*c == 'k')
                    ok = integer("an item kind or picture", INT32_MIN, INT32_MAX, &row.numbers[n++]);
                else
                    ok = item(&row.item);
                if (!ok)
                    return false;
            }
            out->rows.push_back(row);
        }
        if (out->rows.empty() && out->kind != ScriptDeal::TRADE)
            return fail("a deal needs at least one row");
        return true;
    }

    // A good: a text of the 13 item fields (fields(...)), kept unescaped.
    bool item(std::vector<std::string>* out)
    {
        ScriptValue v;
        if (!value(&v))
            return false;
        if (v.kind == ScriptValue::TEXT && v.parts.empty())
            *out = scriptPayloadFields(v.text);
        if (out->size() != SCRIPT_ITEM_FIELDS || (*out)[0].empty())
            return fail("a good is fields(...) of the 13 item fields, a name first");
        return true;
    }

    bool actions(std::vector<ScriptAction>* out)
    {
        for (;;) {
            ScriptAction a;
            if (!action(&a))
                return false;
            out->push_back(a);
            if (atEnd())
                return true;
            if (!expectPunct(';'))
                return false;
        }
    }

    bool pattern(const std::string& name, bool checked, size_t index, ScriptPattern* out)
    {
        if (peekWord("*")) {
            pos_++;
            out->kind = ScriptPattern::ANY;
            return true;
        }
        ScriptValue v;
        if (!value(&v))
            return false;
        if (!v.parts.empty())
            return fail("a pattern is known when the script is read (no arg, charname, concat or counter)");
        out->kind = v.kind == ScriptValue::INT ? ScriptPattern::INT : ScriptPattern::TEXT;
        out->number = v.number;
        out->text = v.text;
        if (checked) {
            const char* kinds = clientCallKinds(name);
            if (index >= strlen(kinds))
                return fail(name + " has only " + std::to_string(strlen(kinds)) + " arguments");
            if ((kinds[index] == 'i') != (v.kind == ScriptValue::INT))
                return fail(name + " argument " + std::to_string(index + 1) + " is " +
                            (kinds[index] == 'i' ? "an integer" : "a text"));
        }
        return true;
    }

    bool rule(ScriptRule* out)
    {
        if (peekWord("once")) {
            pos_++;
            out->once = true;
        }
        if (peekWord("nth")) {
            pos_++;
            int32_t n = 0;
            if (!integer("call count", 1, 1000000, &n))
                return false;
            out->nth = n;
            if (!peekWord("on"))
                return fail("nth counts calls: an \"on\" rule must follow");
        }
        const Token& tok = next();
        if (tok.kind == Token::WORD && tok.text == "connect") {
            out->trigger = ScriptRule::CONNECT;
        } else if (tok.kind == Token::WORD && tok.text == "at") {
            out->trigger = ScriptRule::TIME;
            int32_t ms = 0;
            if (!integer("milliseconds", 0, SCRIPT_MAX_TIME_MS, &ms))
                return false;
            out->timeMs = ms;
        } else if (tok.kind == Token::WORD && tok.text == "after") {
            out->trigger = ScriptRule::AFTER;
            bool checked = true;
            if (!messageName(&out->name, &checked))
                return false;
            if (checked && !clientCallKinds(out->name))
                return fail("\"" + out->name + "\" is no call the client makes (write !" + out->name +
                            " to time from it anyway)");
            int32_t ms = 0;
            if (!integer("milliseconds", 0, SCRIPT_MAX_TIME_MS, &ms))
                return false;
            out->timeMs = ms;
        } else if (tok.kind == Token::WORD && tok.text == "on") {
            out->trigger = ScriptRule::CALL;
            bool checked = true;
            if (!messageName(&out->name, &checked))
                return false;
            if (checked && !clientCallKinds(out->name))
                return fail("\"" + out->name + "\" is no call the client makes (write !" + out->name +
                            " to match it anyway)");
            while (!atEnd() && !peekPunct(':') && !peekWord("if")) {
                ScriptPattern p;
                if (!pattern(out->name, checked, out->patterns.size(), &p))
                    return false;
                out->patterns.push_back(p);
            }
            if (peekWord("if")) {
                pos_++;
                bool ifChecked = true;
                if (!messageName(&out->ifName, &ifChecked))
                    return false;
                if (ifChecked && !clientCallKinds(out->ifName))
                    return fail("\"" + out->ifName + "\" is no call the client makes (write !" + out->ifName +
                                " to test it anyway)");
                while (!atEnd() && !peekPunct(':')) {
                    ScriptPattern p;
                    if (!pattern(out->ifName, ifChecked, out->ifPatterns.size(), &p))
                        return false;
                    out->ifPatterns.push_back(p);
                }
            }
        } else {
            return fail("expected a rule (connect, on, at, after, once, http or set)" +
                        (tok.kind == Token::END ? std::string() : ", got \"" + tok.text + "\""));
        }
        if (!expectPunct(':'))
            return false;
        return actions(&out->actions);
    }

private:
    const std::vector<Token>& t_;
    std::string* error_;
    size_t pos_ = 0;
    Token end_;
};

bool parseScriptLine(const std::string& line, ServerScript* script, int lineNo, std::string* error)
{
    std::vector<Token> tokens;
    if (!tokenize(line, &tokens, error))
        return false;
    if (tokens.empty())
        return true;
    Parser p(tokens, error);
    if (p.peekWord("http")) {
        p.next();
        const Token& path = p.next();
        if (path.kind != Token::WORD || path.text.empty() || path.text[0] != '/')
            return p.fail("http needs a path starting with \"/\"");
        ScriptValue body;
        if (!p.value(&body))
            return false;
        if (body.kind != ScriptValue::TEXT || !body.parts.empty())
            return p.fail("http needs a text to serve");
        if (!p.atEnd())
            return p.fail("unexpected" + p.near());
        script->httpRoutes.push_back(HttpRoute{path.text, body.text});
        return true;
    }
    if (p.peekWord("set")) {
        p.next();
        const Token& key = p.next();
        if (key.kind != Token::WORD || key.text != "splitpause")
            return p.fail("unknown setting" + (key.kind == Token::END ? std::string() : " \"" + key.text + "\""));
        int32_t ms = 0;
        if (!p.integer("milliseconds", 0, SCRIPT_MAX_TIME_MS, &ms))
            return false;
        if (!p.atEnd())
            return p.fail("unexpected" + p.near());
        script->splitPauseMs = ms;
        return true;
    }
    if (p.peekWord("map")) {
        p.next();
        ScriptValue path;
        if (!p.value(&path) || path.kind != ScriptValue::TEXT || path.text.empty())
            return p.fail("map needs a file name");
        int32_t mode = 0;
        if (!p.atEnd() && !p.integer("map mode", INT32_MIN, INT32_MAX, &mode))
            return false;
        if (!p.atEnd())
            return p.fail("unexpected" + p.near());
        ServerScript::Map map;
        map.path = path.text;
        map.mode = mode;
        script->maps.push_back(map);
        return true;
    }
    if (p.peekWord("account")) {
        p.next();
        int32_t slot = 0;
        if (!p.integer("slot", 0, ACCOUNT_SLOTS - 1, &slot))
            return false;
        AccountCharacter c;
        if (!p.atEnd()) {
            ScriptValue name, text;
            if (!p.value(&name) || name.kind != ScriptValue::TEXT || name.text.empty())
                return p.fail("account needs a character name");
            if (!p.integer("face", INT32_MIN, INT32_MAX, &c.face) || !p.integer("level", 0, 32767, &c.level) ||
                !p.integer("value 13", INT32_MIN, INT32_MAX, &c.value13) ||
                !p.integer("number", INT32_MIN, INT32_MAX, &c.number) ||
                !p.integer("value 19", INT32_MIN, INT32_MAX, &c.value19))
                return false;
            if (!p.value(&text) || text.kind != ScriptValue::TEXT)
                return p.fail("account needs a text");
            if (!p.integer("body family", -1, 2, &c.bodyFamily))
                return false;
            c.used = true;
            c.name = name.text;
            c.text = text.text;
        }
        if (!p.atEnd())
            return p.fail("unexpected" + p.near());
        script->hasAccount = true;
        script->account[slot] = c;
        return true;
    }
    ScriptRule rule;
    rule.line = lineNo;
    if (!p.rule(&rule))
        return false;
    script->rules.push_back(rule);
    return true;
}

} // namespace

std::string scriptFieldEscape(const std::string& plain)
{
    std::vector<char> escaped(plain.size() * 2 + 1);
    int n = escapeText(plain.c_str(), escaped.data(), static_cast<int>(escaped.size()));
    return std::string(escaped.data(), static_cast<size_t>(n > 0 ? n : 0));
}

std::vector<std::string> scriptPayloadFields(const std::string& payload)
{
    std::vector<std::string> out;
    std::string field;
    for (size_t i = 0; i <= payload.size(); i++) {
        if (i == payload.size() || payload[i] == '|') {
            std::vector<char> plain(field.begin(), field.end());
            plain.push_back('\0');
            out.push_back(unescapeText(plain.data()));
            field.clear();
            continue;
        }
        field += payload[i];
        // A double-byte character or an escape keeps its second byte, a '|'
        // among them.
        if ((static_cast<unsigned char>(payload[i]) >= 0x81 || payload[i] == '\\') && i + 1 < payload.size())
            field += payload[++i];
    }
    return out;
}

bool parseServerScript(const std::string& text, ServerScript* out, std::string* error)
{
    *out = ServerScript();
    size_t start = 0;
    int lineNo = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lineNo++;
        std::string why;
        if (!parseScriptLine(text.substr(start, end - start), out, lineNo, &why)) {
            *error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool parseScriptActions(const std::string& text, std::vector<ScriptAction>* out, std::string* error)
{
    out->clear();
    std::vector<Token> tokens;
    if (!tokenize(text, &tokens, error))
        return false;
    if (tokens.empty()) {
        *error = "no action";
        return false;
    }
    Parser p(tokens, error);
    return p.actions(out);
}
