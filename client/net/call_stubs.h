// One stub per client call of the game protocol: sendNAME (connection,
// arguments...), made from the message list. A stub builds the call line
// (name, then each argument's text, each followed by one blank) and hands it
// to the line codec. Results: 0 queued, -1 no room in the send queue or the
// line does not fit the working buffer (one system-log line, nothing sent),
// -100 while not connected or the codec is not set up (no buffer is
// touched). Callers do not act on the result.
#pragma once

#include "net/wire_messages.h"

#define WIRE_CALL(name, ...) int send##name(int connection WIRE_PARAMS(__VA_ARGS__));
#include "net/wire_messages.def"
