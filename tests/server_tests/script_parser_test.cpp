/*
 * Feeds script text to the parser and compares the structures or the error messages that come
 * back; no server runs. Whole scripts go through parseServerScript, while single values, notes and
 * deals go through parseScriptActions, which takes just the actions without a rule in front. A
 * value comes out in one of two forms: finished bytes when all of it is known at reading time, or
 * a list of parts when some of it is known only at sending. Most tests are tables, so a new form
 * usually needs only one more row.
 */
#include "script_parser.h"

#include "net/payload_fields.h"

#include <gtest/gtest.h>


namespace {

// gtest's ASSERT macros need a function that returns void, so a failed parse is only recorded here
// and the caller still gets a script. That is why callers assert the number of rules before they
// index into them.
ServerScript parseOk(const std::string& text)
{
    ServerScript script;
    std::string error;
    EXPECT_TRUE(parseServerScript(text, &script, &error)) << error;
    return script;
}

} // namespace

TEST(ScriptParser, ReadsEveryRuleForm)
{
    // Ten lines: a comment, a blank, six rules, an http route and a setting. Only the six become
    // entries of s.rules; the route goes to httpRoutes and the setting to splitPauseMs.
    ServerScript s = parseOk(
        "# comment line\n"
        "\n"
        "connect: send IP \"127.0.0.1\"   # trailing comment\n"
        "once on ClientLogin \"busy\" * \"busy\": send ClientLogin 3 \"busy\" 0\n"
        "on CharDelete 42: wait 150; send CharDelete \"successful\" \"\"\n"
        "at 2500: send Expire 30; drop\n"
        "on CharList: split -1 CharList 1 \"OUTOFSERVICE\"; raw \"AB\\n\"; oversized 20000; deaf; hear; silent\n"
        "on !NotACall 1 \"x\": send !Bogus 7 \"y\"\n"
        "http /ORB3/newest.txt \"127.0.0.1:9030\\n\"\n"
        "set splitpause 75\n");

    ASSERT_EQ(s.rules.size(), 6u);
    EXPECT_EQ(s.splitPauseMs, 75);
    ASSERT_EQ(s.httpRoutes.size(), 1u);
    EXPECT_EQ(s.httpRoutes[0].path, "/ORB3/newest.txt");
    EXPECT_EQ(s.httpRoutes[0].body, "127.0.0.1:9030\n");

    const ScriptRule& connect = s.rules[0];
    EXPECT_EQ(connect.line, 3);
    EXPECT_EQ(connect.trigger, ScriptRule::CONNECT);
    // The trailing comment adds no action: one send remains.
    ASSERT_EQ(connect.actions.size(), 1u);
    EXPECT_EQ(connect.actions[0].kind, ScriptAction::SEND);
    EXPECT_EQ(connect.actions[0].name, "IP");
    ASSERT_EQ(connect.actions[0].values.size(), 1u);
    EXPECT_EQ(connect.actions[0].values[0].kind, ScriptValue::TEXT);
    EXPECT_EQ(connect.actions[0].values[0].text, "127.0.0.1");

    const ScriptRule& login = s.rules[1];
    EXPECT_TRUE(login.once);
    EXPECT_EQ(login.trigger, ScriptRule::CALL);
    EXPECT_EQ(login.name, "ClientLogin");
    // The unquoted * is a pattern of its own, of kind ANY, and not the text "*"; it holds the
    // second place so that the third pattern stays on the third argument.
    ASSERT_EQ(login.patterns.size(), 3u);
    EXPECT_EQ(login.patterns[0].kind, ScriptPattern::TEXT);
    EXPECT_EQ(login.patterns[0].text, "busy");
    EXPECT_EQ(login.patterns[1].kind, ScriptPattern::ANY);
    ASSERT_EQ(login.actions[0].values.size(), 3u);
    EXPECT_EQ(login.actions[0].values[0].kind, ScriptValue::INT);
    EXPECT_EQ(login.actions[0].values[0].number, 3);

    const ScriptRule& del = s.rules[2];
    // once is off unless the word stands before the rule.
    EXPECT_FALSE(del.once);
    ASSERT_EQ(del.patterns.size(), 1u);
    EXPECT_EQ(del.patterns[0].kind, ScriptPattern::INT);
    EXPECT_EQ(del.patterns[0].number, 42);
    ASSERT_EQ(del.actions.size(), 2u);
    EXPECT_EQ(del.actions[0].kind, ScriptAction::WAIT);
    // A wait keeps its milliseconds in number, the same field that holds the split position and
    // the oversized length further down.
    EXPECT_EQ(del.actions[0].number, 150);

    const ScriptRule& timed = s.rules[3];
    EXPECT_EQ(timed.trigger, ScriptRule::TIME);
    EXPECT_EQ(timed.timeMs, 2500);
    ASSERT_EQ(timed.actions.size(), 2u);
    EXPECT_EQ(timed.actions[1].kind, ScriptAction::DROP);

    const ScriptRule& faults = s.rules[4];
    ASSERT_EQ(faults.actions.size(), 6u);
    // A split is a send with a position in front, so it has a message name as well as a number. A
    // negative position is accepted, while 0 is refused in the table of malformed rules.
    EXPECT_EQ(faults.actions[0].kind, ScriptAction::SPLIT);
    EXPECT_EQ(faults.actions[0].number, -1);
    EXPECT_EQ(faults.actions[0].name, "CharList");
    EXPECT_EQ(faults.actions[1].kind, ScriptAction::RAW);
    // The script holds a backslash and an n inside the quotes; the parsed bytes hold one line
    // feed.
    EXPECT_EQ(faults.actions[1].bytes, "AB\n");
    EXPECT_EQ(faults.actions[2].kind, ScriptAction::OVERSIZED);
    EXPECT_EQ(faults.actions[2].number, 20000);
    EXPECT_EQ(faults.actions[3].kind, ScriptAction::DEAF);
    EXPECT_EQ(faults.actions[4].kind, ScriptAction::HEAR);
    EXPECT_EQ(faults.actions[5].kind, ScriptAction::SILENT);

    const ScriptRule& unchecked = s.rules[5];
    // The "!" lifts the check against the known names and is not kept in the name. Without it, an
    // unknown name is refused, as "CharLst" is in the table of malformed rules, both for a call
    // and for a server message.
    EXPECT_EQ(unchecked.name, "NotACall");
    EXPECT_EQ(unchecked.actions[0].name, "Bogus");
}

TEST(ScriptParser, BuildsValues)
{
    // Each value is parsed as the one argument of an STK message and compared byte for byte with
    // what it should become.
    struct Case {
        const char* value;
        std::string bytes;
    };
    // C++ removes one layer of backslashes before the parser sees the text. In fields(...) a "|"
    // inside a text becomes \z, a comma \c, a backslash \y and a line feed \n, so fields(0, 1)
    // inside another fields(...) turns from 0|1 into 0\z1. Base-62 digits run 0-9, a-z, A-Z: 61 is
    // Z and 62 is 10. mask sets one bit per number and is written in base 62 as well: bits 1 and 2
    // give 2 + 4 = 6, and no bits give 0.
    const Case cases[] = {
        {"\"a\\\\b\\\"c\\n\\r\\t\"", "a\\b\"c\n\r\t"},
        {"\"\\xA5\\x5C\"", "\xA5\x5C"},
        // UTF-8 in the script, Big5 / GBK / CP949 on the wire.
        {"big5\"勇者\"", "\xAB\x69\xAA\xCC"},
        {"gbk\"勇者\"", "\xD3\xC2\xD5\xDF"},
        {"cp949\"게임\"", "\xB0\xD4\xC0\xD3"},
        // Payload fields: integers in decimal, each text escaped as the
        // client's payload escape does, joined with | or ,.
        {"fields(\"a|b\", 12, \"c,d\\\\e\\n\")", "a\\zb|12|c\\cd\\ye\\n"},
        {"fields(\"\", \"\")", "|"},
        {"fields()", ""},
        {"subfields(1, -2, \"x\")", "1,-2,x"},
        {"fields(\"n\", fields(0, 1))", "n|0\\z1"},
        // A Big5 character whose second byte is "|" stays whole.
        {"fields(\"\\xA5\\x7C\", \"z\")", "\xA5\x7C|z"},
        // Records: texts joined with TAB as they stand.
        {"records(fields(1, \"a|b\"), \"x|y\", \"\")", "1|a\\zb\tx|y\t"},
        {"records()", ""},
        {"repeat(\"ab\", 3)", "ababab"},
        {"repeat(\"ab\", 0)", ""},
        // Base-62 fields and bit masks.
        {"fields(b62(61), b62(62), b62(-5))", "Z|10|-5"},
        {"fields(mask(0), mask(1, 2), mask())", "1|6|0"},
        {"mask(30)", "1aFjiw"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptAction> actions;
        std::string error;
        // This has to be an ASSERT, since the next lines index into actions; the first case that
        // does not parse ends the test.
        ASSERT_TRUE(parseScriptActions(std::string("send STK ") + c.value, &actions, &error))
            << c.value << ": " << error;
        ASSERT_EQ(actions[0].values.size(), 1u) << c.value;
        EXPECT_EQ(actions[0].values[0].kind, ScriptValue::TEXT) << c.value;
        EXPECT_EQ(actions[0].values[0].text, c.bytes) << c.value;
    }

    // The payload escape reverses on the client's side.
    std::vector<ScriptAction> actions;
    std::string error;
    // The first field holds what could go wrong on the way: a double-byte character whose second
    // byte is a backslash, a separator, a comma and a real backslash. The second field is there so
    // that the cut at "|" is tested too.
    ASSERT_TRUE(parseScriptActions("send STK fields(\"\\xA5\\x5C|,\\\\x\", \"two\")", &actions, &error)) << error;
    char field[64];
    getStringToken(actions[0].values[0].text.c_str(), '|', 1, 63, field);
    EXPECT_STREQ(unescapeFieldText(field), "\xA5\x5C|,\\x");

    // The two ends of the 32-bit range are still integers; 2147483648, one more, is refused as a
    // bad value below.
    ASSERT_TRUE(parseScriptActions("send XYD -2147483648 2147483647 0", &actions, &error)) << error;
    EXPECT_EQ(actions[0].values[0].number, INT32_MIN);
    EXPECT_EQ(actions[0].values[1].number, INT32_MAX);
}

TEST(ScriptParser, ReadsTimesFromACallAndTextsKnownWhenSent)
{
    // Three things are read here: a time that counts from a call, a text mixed from fixed and late
    // pieces, and a value that is nothing but a call's argument.
    ServerScript s = parseOk("after CharLogin 8000: send EF 1 5 \"\"\n"
                             "on TK: send TK 1000 concat(fields(\"P\", charname), \":\", arg(3, 2), 7) 0 0\n"
                             "on Echo: send STK arg(1)\n");
    ASSERT_EQ(s.rules.size(), 3u);
    EXPECT_EQ(s.rules[0].trigger, ScriptRule::AFTER);
    EXPECT_EQ(s.rules[0].name, "CharLogin");
    EXPECT_EQ(s.rules[0].timeMs, 8000);
    // Index 1, because the number 1000 is the first value of the message.
    const std::vector<ScriptValue::Part>& parts = s.rules[1].actions[0].values[1].parts;
    // Neighbouring fixed bytes are joined: "P" and the separator after it make the one part "P|".
    // Then come the name, ":", the argument and the 7 as decimal text, five parts in all.
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[0].kind, ScriptValue::Part::BYTES);
    EXPECT_EQ(parts[0].bytes, "P|");
    EXPECT_EQ(parts[1].kind, ScriptValue::Part::CHARNAME);
    EXPECT_EQ(parts[1].escapes, 1) << "escaped as a field of fields(...)";
    EXPECT_EQ(parts[2].bytes, ":");
    EXPECT_EQ(parts[3].kind, ScriptValue::Part::ARG);
    EXPECT_EQ(parts[3].arg, 3);
    EXPECT_EQ(parts[3].field, 2);
    // escapes tells how often the text must be escaped once it is known. Inside fields(...) it is
    // 1, as for charname above; directly inside concat(...) it is 0, because concat joins texts as
    // they stand.
    EXPECT_EQ(parts[3].escapes, 0);
    EXPECT_EQ(parts[4].bytes, "7");
    const ScriptValue& whole = s.rules[2].actions[0].values[0];
    ASSERT_EQ(whole.parts.size(), 1u);
    EXPECT_EQ(whole.parts[0].arg, 1);
    // Field 0 stands for the whole argument, which is why a written field number starts at 1 and
    // arg(1, 0) is refused.
    EXPECT_EQ(whole.parts[0].field, 0);
}

// The gold counters: a set, an add (signed, with or without a start) for
// the carried gold and the kept gold, each one part escaped as its place
// asks.
TEST(ScriptParser, ReadsTheGoldCounters)
{
    struct Case {
        const char* value;
        int counter;
        bool set;
        int32_t amount, start;
        int escapes;
    };
    // set separates setgold and setkept from the adding forms, and start is 0 when the script
    // gives none. Only fields(...) raises escapes; the concat(...) case stays at 0. The lowest
    // 32-bit amount must come through with its sign.
    const Case cases[] = {
        {"setgold(1000)", SCRIPT_GOLD, true, 1000, 0, 0},
        {"gold(50)", SCRIPT_GOLD, false, 50, 0, 0},
        {"fields(gold(-40))", SCRIPT_GOLD, false, -40, 0, 1},
        {"gold(-2147483648, 10000)", SCRIPT_GOLD, false, INT32_MIN, 10000, 0},
        {"setkept(-5)", SCRIPT_KEPT_GOLD, true, -5, 0, 0},
        {"concat(kept(100, 5000))", SCRIPT_KEPT_GOLD, false, 100, 5000, 0},
    };
    for (const Case& c : cases) {
        std::vector<ScriptAction> actions;
        std::string error;
        ASSERT_TRUE(parseScriptActions(std::string("send STK ") + c.value, &actions, &error))
            << c.value << ": " << error;
        const std::vector<ScriptValue::Part>& parts = actions[0].values[0].parts;
        // A counter gives a part and not finished text, even though its amount is a plain number
        // in the script.
        ASSERT_EQ(parts.size(), 1u) << c.value;
        EXPECT_EQ(parts[0].kind, ScriptValue::Part::COUNTER) << c.value;
        EXPECT_EQ(parts[0].counter, c.counter) << c.value;
        EXPECT_EQ(parts[0].set, c.set) << c.value;
        EXPECT_EQ(parts[0].amount, c.amount) << c.value;
        EXPECT_EQ(parts[0].start, c.start) << c.value;
        EXPECT_EQ(parts[0].escapes, c.escapes) << c.value;
    }
}

// A note: its name and value; noted(...) one part, escaped as its place asks.
TEST(ScriptParser, ReadsNotesAndWhatTheyGiveBack)
{
    std::vector<ScriptAction> actions;
    std::string error;
    // A note stores a value under a name; noted(...) reads it back, whole or one field of it. The
    // name is written without quotes and may hold digits and an underscore.
    ASSERT_TRUE(parseScriptActions("note pup_1 fields(1, arg(6)); send STK concat(noted(pup_1), fields(noted(a, 3)))",
                                   &actions, &error))
        << error;
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].kind, ScriptAction::NOTE);
    EXPECT_EQ(actions[0].name, "pup_1");
    ASSERT_EQ(actions[0].values.size(), 1u);
    // The fixed start with its separator is one part and argument 6 the other, so a note can hold
    // a value that is not yet known when the script is read.
    EXPECT_EQ(actions[0].values[0].parts.size(), 2u) << "its sent-time value kept for the run";
    const std::vector<ScriptValue::Part>& parts = actions[1].values[0].parts;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].kind, ScriptValue::Part::NOTED);
    EXPECT_EQ(parts[0].key, "pup_1");
    // As with arg(...), field 0 means the whole note, and noted(a, 3) asks for its third field.
    EXPECT_EQ(parts[0].field, 0);
    EXPECT_EQ(parts[0].escapes, 0);
    EXPECT_EQ(parts[1].kind, ScriptValue::Part::NOTED);
    EXPECT_EQ(parts[1].key, "a");
    EXPECT_EQ(parts[1].field, 3);
    EXPECT_EQ(parts[1].escapes, 1);
}

// A deal: its kind, speaker and rows by the kind's shape; a good's item
// fields are cut where the payload cuts them (not at a "|" escaped or
// inside a double-byte character) and unescaped; actions after it follow.
TEST(ScriptParser, ReadsDealsWithTheirRows)
{
    std::vector<ScriptAction> actions;
    std::string error;
    // Each trade-in row is three integers followed by a good of 13 fields. The first good puts the
    // hard cases into its texts: a double-byte character ending in the byte of "|", and a text
    // with both a "|" and a backslash. A cut at either of them would give more than 13 fields.
    ASSERT_TRUE(parseScriptActions("deal tradein \"C:\" 701 3 1 fields(\"\\xA5\\x7C\", 1, \"a|b\\\\\", 7000, 0, 0, 0, "
                                   "0, 1, 0, 0, 1, \"\") 702 1 5 fields(\"x\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); "
                                   "send STK \"x\"",
                                   &actions, &error))
        << error;
    ASSERT_EQ(actions.size(), 2u);
    ASSERT_EQ(actions[0].kind, ScriptAction::DEAL);
    const ScriptDeal& deal = actions[0].deal;
    EXPECT_EQ(deal.kind, ScriptDeal::TRADE_IN);
    EXPECT_EQ(deal.speaker, "C:");
    ASSERT_EQ(deal.rows.size(), 2u);
    // numbers is a plain array, so its first three entries are copied into a vector, which
    // compares by content and prints whole on a failure.
    EXPECT_EQ(std::vector<int32_t>(deal.rows[0].numbers, deal.rows[0].numbers + 3), (std::vector<int32_t>{701, 3, 1}));
    EXPECT_EQ(std::vector<int32_t>(deal.rows[1].numbers, deal.rows[1].numbers + 3), (std::vector<int32_t>{702, 1, 5}));
    // The last field is an empty text and must still be counted, or the good would have 12 fields.
    ASSERT_EQ(deal.rows[0].item.size(), 13u);
    EXPECT_EQ(deal.rows[0].item[0], "\xA5\x7C");
    EXPECT_EQ(deal.rows[0].item[2], "a|b\\");
    EXPECT_EQ(deal.rows[0].item[3], "7000");
    EXPECT_EQ(deal.rows[0].item[12], "");
    EXPECT_EQ(deal.rows[1].item[0], "x");
    // The ";" after the last row ends the deal; the send after it must not be taken for another
    // row.
    EXPECT_EQ(actions[1].kind, ScriptAction::SEND);

    // A trade's gold comes before its rows (none: gold alone).
    const struct {
        const char* text;
        ScriptDeal::Kind kind;
        size_t rows;
        int32_t gold;
    } kinds[] = {{"deal sell \"M\" 8 5 27 0", ScriptDeal::SELL, 2, 0},
                 {"deal give \"M\" 702 3", ScriptDeal::GIVE, 1, 0},
                 {"deal appraise \"M\" 8 7000 40", ScriptDeal::APPRAISE, 1, 0},
                 {"deal repair \"M\" 11 -1 60 12 0 0", ScriptDeal::REPAIR, 2, 0},
                 {"deal trade \"S\" 50 1 10 fields(\"x\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)", ScriptDeal::TRADE, 1,
                  50},
                 {"deal trade \"S\" 0", ScriptDeal::TRADE, 0, 0}};
    // The number of rows follows from how many values a kind takes per row: "8 5 27 0" is two sell
    // rows of two, "11 -1 60 12 0 0" two repair rows of three. In a trade the first number is the
    // gold, so "50 1 10 fields(...)" is gold 50 and one row, and "0" alone is a trade without
    // rows. Slots 8 and 27 are the two ends of the accepted range.
    for (const auto& k : kinds) {
        // The same vector is used for each text, so looking at actions[0] counts on a parse
        // replacing what an earlier one left there.
        ASSERT_TRUE(parseScriptActions(k.text, &actions, &error)) << k.text << ": " << error;
        EXPECT_EQ(actions[0].deal.kind, k.kind) << k.text;
        EXPECT_EQ(actions[0].deal.rows.size(), k.rows) << k.text;
        EXPECT_EQ(actions[0].deal.gold, k.gold) << k.text;
    }
}

TEST(ScriptParser, RejectsMalformedRulesWithTheirLine)
{
    struct Case {
        std::string script;
        const char* message;  // part of the error text
    };
    // Many rows lie just past a limit: 3600001 milliseconds, slot 7, a price of 1000000001, the
    // integer 2147483648. repeat("ab", 600000) would make 1,200,000 bytes. \x00 is refused;
    // encodeServerMessage passes texts on as C strings, which a zero byte would cut short.
    // Patterns, http bodies and raw texts must be known when the script is read, so arg, noted,
    // gold and concat are turned away there.
    const Case cases[] = {
        {"bogus: send Expire 1", "line 1: expected a rule"},
        {"on ClientLogin 5: drop", "line 1: ClientLogin argument 1 is a text"},
        {"on CharList 0: drop", "line 1: CharList has only 0 arguments"},
        {"on CharList send CharList 0", "line 1: bad value \"send\""},
        {"on CharList", "line 1: expected ':' at the end of the line"},
        {"on CharList:", "line 1: expected an action at the end of the line"},
        {"on CharList: send", "expected a message name at the end of the line"},
        {"on CharList: send CharList 0 \"x\";", "expected an action at the end of the line"},
        {"on CharList: send CharList 0 \"x\" 5", "CharList takes 2 arguments, got 3"},
        {"on CharList: send CharList 0 \"x\" drop", "bad value \"drop\""},
        {"on CharList: send CharList \"x\"", "CharList argument 1 must be an integer"},
        {"on CharList: send CharList 0 1", "CharList argument 2 must be a text"},
        {"on CharList: send CharLst 0", "\"CharLst\" is no server message the client knows"},
        {"on CharLst: drop", "\"CharLst\" is no call the client makes"},
        {"on Char-List: drop", "bad message name"},
        {"on CharList: explode", "unknown action \"explode\""},
        {"on CharList: wait -1", "milliseconds out of range"},
        {"on CharList: wait soon", "expected milliseconds, got \"soon\""},
        {"at 3600001: drop", "milliseconds out of range"},
        {"on CharList: split 0 CharList 0", "splits nothing"},
        {"on CharList: oversized 1", "a line length out of range"},
        {"on CharList: raw 5", "raw takes a text"},
        {"on CharList: raw \"\"", "raw takes a text"},
        {"on CharList: send Expire 2147483648", "bad value \"2147483648\""},
        {"on CharList: send STK \"open", "text without its closing quote"},
        {"on CharList: send STK \"\\q\"", "unknown escape \\q"},
        {"on CharList: send STK \"\\x00\"", "bad \\x escape"},
        {"on CharList: send STK \"\\xG1\"", "bad \\x escape"},
        {"on CharList: send STK utf16\"x\"", "unknown text prefix \"utf16\""},
        {"on CharList: send STK big5\"\xF0\x9F\x98\x80\"", "does not convert to big5"},
        {"on CharList: send STK fields(1 2)", "expected ','"},
        {"on CharList: send STK fields(1,", "expected a value at the end of the line"},
        {"on CharList: send STK repeat(1, 2)", "repeat takes a text first"},
        {"on CharList: send STK mask(32)", "bit number out of range"},
        {"on CharList: send STK b62(1, 2)", "b62 takes one integer"},
        {"on CharList: send STK repeat(\"ab\", 600000)", "text longer than"},
        {"http newest.txt \"x\"", "http needs a path"},
        {"http /a 5", "http needs a text"},
        {"set speed 5", "unknown setting \"speed\""},
        {"nth 0 on CharList: drop", "call count out of range"},
        {"nth on CharList: drop", "expected call count"},
        {"nth 2 at 100: drop", "an \"on\" rule must follow"},
        {"after CharLst 100: drop", "\"CharLst\" is no call the client makes"},
        {"after CharLogin: drop", "expected milliseconds"},
        {"after CharLogin 3600001: drop", "milliseconds out of range"},
        {"on ClientLogin arg(1): drop", "a pattern is known when the script is read"},
        {"on CharList: send STK arg(0)", "an argument number out of range"},
        {"on CharList: send STK arg(1, 0)", "a field number out of range"},
        {"on CharList: send Expire charname", "Expire argument 1 must be an integer"},
        {"on CharList: raw concat(\"a\")", "raw takes a text"},
        {"on CharList: send STK gold()", "expected an amount, got \")\""},
        {"on CharList: send STK gold(1, 2, 3)", "expected ')' before \",\""},
        {"on CharList: send STK gold(1,", "expected a start"},
        {"on CharList: send STK setgold(1, 2)", "expected ')' before \",\""},
        {"on CharList: send STK kept(2147483648)", "expected an amount, got \"2147483648\""},
        {"on CharList: send STK gold", "expected '(' at the end of the line"},
        {"on CharList: send Expire gold(1)", "Expire argument 1 must be an integer"},
        {"on CharList: note \"a\" 1", "expected a note's name"},
        {"on CharList: note a", "expected a value at the end of the line"},
        {"on CharList: send STK noted()", "expected a note's name"},
        {"on CharList: send STK noted(a, 0)", "a field number out of range"},
        {"on TK * * noted(a): drop", "a pattern is known when the script is read"},
        {"on TK * * setgold(1): drop", "a pattern is known when the script is read"},
        {"http /a gold(1)", "http needs a text"},
        {"on WN: deal barter \"M\" 8 5", "expected a deal (sell, buy"},
        {"on WN: deal sell 5 8 5", "a deal needs its speaker's text"},
        {"on WN: deal sell charname 8 5", "a deal needs its speaker's text"},
        {"on WN: deal sell \"M\"", "a deal needs at least one row"},
        {"on TROC: deal trade \"S\"", "line 1: expected the partner's gold"},
        {"on TROC: deal trade \"S\" -1", "the partner's gold out of range"},
        {"on TROC: deal trade \"S\" 5 1", "line 1: expected a count"},
        {"on WN: deal sell \"M\" 7 5", "a bag slot out of range 8 to 27"},
        {"on WN: deal sell \"M\" 8 5 9", "line 1: expected a price"},
        {"on WN: deal give \"M\" 702 0", "a count out of range"},
        {"on WN: deal appraise \"M\" 8 7000 1000000001", "a price out of range"},
        {"on WN: deal buy \"M\" 10 1 fields(\"a\", 1)", "a good is fields(...) of the 13 item fields"},
        {"on WN: deal buy \"M\" 10 1 fields(\"\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)", "a good is fields"},
        {"on WN: deal buy \"M\" 10 1 5", "a good is fields"},
        {std::string("on WN: deal sell \"M\"") + [] {
             std::string rows;
             // The "<=" makes one row more than the limit: with 64 allowed, 65 rows of "8 1" are
             // written.
             for (int k = 0; k <= SCRIPT_MAX_DEAL_ROWS; k++)
                 rows += " 8 1";
             return rows;
         }(), "a deal takes at most 64 rows"},
        {"# fine\n\nconnect: drop\non CharList: drop extra", "line 4: expected ';'"},
    };
    for (const Case& c : cases) {
        ServerScript script;
        std::string error;
        EXPECT_FALSE(parseServerScript(c.script, &script, &error)) << c.script;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.script << "\n  got: " << error;
    }

    std::vector<ScriptAction> actions;
    std::string error;
    // An empty list of actions is an error, not a list that does nothing.
    EXPECT_FALSE(parseScriptActions("", &actions, &error));
    // One bad action makes the whole text fail, although the send before it is well formed.
    EXPECT_FALSE(parseScriptActions("send Expire 1; nap", &actions, &error));
    EXPECT_NE(error.find("unknown action \"nap\""), std::string::npos) << error;
}
