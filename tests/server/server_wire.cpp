/*
 * Encoding runs a message through the codec's begin, append and send steps and catches the
 * finished line in a thread-local string. Decoding hands the received text to the codec twice,
 * once for the plain line and once for the tokens, and copies the results into a ReceivedCall.
 * describeCall turns such a call into log text. startServerCodec installs captureLine, so it has
 * to come before any encoding.
 */
#include "server_wire.h"

#include "net/line_codec.h"
#include "net/wire_messages.h"

#include <cstring>

namespace {

// Where the codec's write callback puts the encoded line of this thread.
thread_local std::string* encodeTarget = nullptr;

int captureLine(int /*connection*/, const char* bytes, int length)
{
    // The target is set only while encodeServerMessage sends; a line that comes at another time is
    // refused.
    if (!encodeTarget || length < 0)
        return -1;
    encodeTarget->append(bytes, static_cast<size_t>(length));
    return 0;
}

// Arguments never written to a log: message name and argument position.
struct SecretArg {
    const char* name;
    size_t position;
};
const SecretArg SECRET_ARGS[] = {
    {"ClientLogin", 2},
};

bool isSecret(const std::string& name, size_t position)
{
    for (const SecretArg& s : SECRET_ARGS)
        if (name == s.name && position == s.position)
            return true;
    return false;
}

const char* clientCallKinds(const std::string& name)
{
    for (const WireMessageInfo& e : clientCallTable)
        if (name == e.name)
            return e.kinds;
    return nullptr;
}

void appendPrintable(std::string* out, const std::string& text)
{
    static const char HEX[] = "0123456789abcdef";
    for (unsigned char c : text) {
        // The quote and the backslash go out as hex too, so they can't be taken for the quotes
        // describeCall adds or for the start of an escape. Byte 0xA5 becomes \xa5: its high half
        // 10 picks 'a', its low half 5 picks '5'.
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            *out += static_cast<char>(c);
        } else {
            *out += "\\x";
            *out += HEX[c >> 4];
            *out += HEX[c & 15];
        }
    }
}

} // namespace

int32_t ReceivedCall::intArg(size_t k) const
{
    // Position 0 is ruled out first, since k - 1 would wrap round to a huge index.
    return k >= 1 && k <= ints.size() ? ints[k - 1] : 0;
}

std::string ReceivedCall::textArg(size_t k) const
{
    return k >= 1 && k <= texts.size() ? texts[k - 1] : std::string();
}

bool startServerCodec(void)
{
    return initLineCodec(captureLine, RPC_WORK_LENGTH) == 0;
}

void stopServerCodec(void)
{
    freeCodecBuffers();
}

bool encodeServerMessage(const std::string& name, const std::vector<ScriptValue>& values, std::string* out)
{
    out->clear();
    if (beginCallLine(name.c_str()) != 0)
        return false;
    for (const ScriptValue& v : values) {
        if (v.kind == ScriptValue::INT)
            appendIntArg(v.number);
        else
            appendStringArg(v.text.c_str());
    }
    encodeTarget = out;
    int result = sendCallLine(0);
    encodeTarget = nullptr;
    if (result != 0) {
        out->clear();
        return false;
    }
    return true;
}

void decodeClientLine(const std::string& text, ReceivedCall* out)
{
    *out = ReceivedCall();
    out->line = text;
    if (!lineCodecReady())
        return;
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back(0);
    // The plain line fits the codec's text buffer; one such buffer per thread.
    thread_local std::vector<char> plain(3 * static_cast<size_t>(RPC_WORK_LENGTH) + 1);
    decodeLine(copy.data(), plain.data(), static_cast<int>(plain.size()));
    out->plain = plain.data();

    // decodeLine was given the copy as writable memory, so parseLine starts from the received text
    // again.
    copy.assign(text.begin(), text.end());
    copy.push_back(0);
    parseLine(copy.data());
    const char* name = tokenAt(0);
    out->name = name ? name : "";
    // Every call line ends with a blank, which leaves one empty token after
    // the last argument; it is no argument.
    int count = 1;
    while (tokenAt(count))
        count++;
    // "EN 1a 2b " splits into EN, 1a, 2b and an empty token: count goes from 4 to 3, and two
    // arguments remain.
    if (count > 1 && tokenAt(count - 1)[0] == 0)
        count--;
    for (int k = 1; k < count; k++) {
        const char* token = tokenAt(k);
        out->tokens.push_back(token);
        out->ints.push_back(tokenToInt(token));
        out->texts.push_back(tokenToString(token));
    }
}

std::string describeCall(const ReceivedCall& call)
{
    std::string out;
    appendPrintable(&out, call.name);
    if (call.name.empty())
        out = "\"\"";  // a line that decoded to nothing
    const char* kinds = clientCallKinds(call.name);
    // The table holds one kind letter per argument. For an unknown message, or past the end of its
    // letters, the argument is shown as quoted text.
    size_t known = kinds ? strlen(kinds) : 0;
    for (size_t k = 1; k <= call.argCount(); k++) {
        out += ' ';
        if (isSecret(call.name, k)) {
            out += "***";
        } else if (k <= known && kinds[k - 1] == 'i') {
            out += std::to_string(call.intArg(k));
        } else {
            out += '"';
            appendPrintable(&out, call.textArg(k));
            out += '"';
        }
    }
    return out;
}
