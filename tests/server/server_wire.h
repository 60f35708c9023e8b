// The scripted server's side of the line protocol, made of the client's own
// codec: server messages are built as a call stub builds a call
// (beginCallLine, appendIntArg, appendStringArg, sendCallLine), received
// client lines are read with parseLine. The codec's buffers belong to the
// thread that uses them, so the server's thread sets up its own with
// startServerCodec while the client runs on the main thread.
#pragma once

#include "script_parser.h"

#include <cstdint>
#include <string>
#include <vector>

// One client call as the server received it.
struct ReceivedCall {
    std::string line;                 // the text line as received, without CR and LF
    std::string plain;                // the decoded call line ("EN 1a 2b ")
    std::string name;                 // the message name (token 0)
    std::vector<std::string> tokens;  // the argument tokens as on the line (escaped)
    std::vector<int32_t> ints;        // each argument read as an integer
    std::vector<std::string> texts;   // each argument unescaped as a text
    int64_t receivedAtMs = 0;         // the server's clock when the call came (its timed answers count from it)

    size_t argCount() const { return tokens.size(); }
    // Argument k (from 1) as an integer or a text; a missing argument gives
    // 0 or the empty text, as the client reads it.
    int32_t intArg(size_t k) const;
    std::string textArg(size_t k) const;
};

// Sets up the calling thread's codec for the server. Returns false when its
// buffers cannot be allocated.
bool startServerCodec(void);
void stopServerCodec(void);

// Encodes one server message into its text line with the LF. Returns false
// when the line does not fit the codec's working length.
bool encodeServerMessage(const std::string& name, const std::vector<ScriptValue>& values, std::string* out);

// Decodes one received text line (without its LF) into *out.
void decodeClientLine(const std::string& text, ReceivedCall* out);

// One line for a log: the name and the arguments, texts quoted, bytes that
// are no printable ASCII as \xHH, secret arguments (the password of
// ClientLogin) as "***".
std::string describeCall(const ReceivedCall& call);
