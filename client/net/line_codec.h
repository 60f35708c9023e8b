// The line codec of the game protocol ("LSRPC").
//
// One client call becomes one text line on the TCP stream, built in layers:
//   1. call line: the message name and each argument's text, each followed
//      by one blank ("EN 1a 2b ");
//   2. payload: a flag byte, then the call line with its zero byte (even
//      flag, lines of at most 98 characters) or the call line packed with
//      the LZW coder of lzw_packing.h (odd flag, 99 characters or more);
//   3. the keyed byte scrambler (base/byte_scrambler.h), which inserts one
//      sum byte;
//   4. the 64-symbol text encoding;
//   5. one LF.
// A received line goes back through the same layers and is cut into tokens
// at its blanks. Integers travel as signed base-62 text, strings escaped so
// that they hold no blank, CR or LF.
//
// Everything here runs on the main thread. The server side of the protocol
// (the scripted test server) uses the same functions: it builds a server
// message exactly as a stub builds a call (beginCallLine, appendIntArg,
// appendStringArg, sendCallLine) and reads a client line with parseLine.
#pragma once

#include "base/byte_scrambler.h"

enum {
    // Working length the network start gives the codec.
    RPC_WORK_LENGTH = 65536,
    // Argument buffers: index k holds the string argument at token
    // position k (1 to 17) of the message being dispatched.
    RPC_ARG_BUFFERS = 18,
    // Call lines shorter than this many characters (with their zero byte)
    // travel plain, longer ones packed.
    RPC_PLAIN_LIMIT = 100,
};

// The key of the wire scrambler, shared with the game server. It only keeps
// the bytes from looking like text; it protects nothing.
extern const int WIRE_KEY;

// Receives every encoded line (text and LF). Returns 0 when the bytes were
// queued, -1 when there was no room, -100 when not connected.
typedef int (*RpcWriteCallback)(int connection, const char* bytes, int length);

// The codec's work buffers. Lengths derive from buflen: lineBuf, escapeBuf,
// numberBuf and every argument buffer hold buflen bytes, tokens buflen
// pointers, the byte buffers 3 x buflen bytes.
struct RpcWorkBuffers {
    int buflen;
    char* lineBuf;              // the call line being built / the received line
    char* escapeBuf;            // escape results and the empty text of a missing token
    char* numberBuf;            // one integer's base-62 text and its blank
    char** tokens;              // tokens of the received line, ended by a null pointer
    char* textBuf;              // encoded text with its LF / the decoded plain line
    unsigned char* scrambleIn;  // bytes decoded from a received text
    unsigned char* scrambleOut; // the scrambled payload being sent
    unsigned char* payloadBuf;  // flag byte and payload
    char** argBufs;             // RPC_ARG_BUFFERS string argument buffers
    RpcWriteCallback writeCallback;
    int tokenCount;             // tokens of the last parsed line
    int lineOverflow;           // 1 when the call line being built did not fit
};

// One codec per thread: the client uses only its main thread's, and the
// scripted test server, which runs in a thread of its own inside the tests,
// sets up its own beside it.
extern thread_local RpcWorkBuffers rpcWork;

// ------------------------------------------------------------ set-up

// Stores the callback and allocates every buffer for a working length of
// buflen bytes (buffers already held are freed first). Returns 0, or -1 when
// an allocation fails, in which case nothing stays allocated.
int initLineCodec(RpcWriteCallback writeCallback, int buflen);
// Allocates and zero-fills every buffer but the argument buffers. Returns 0,
// or -1 (everything freed) when an allocation fails.
int allocCodecBuffers(int buflen);
// Frees every buffer; the codec is then not set up. Safe to call twice.
void freeCodecBuffers(void);
// 1 while the buffers exist.
int lineCodecReady(void);

// ------------------------------------------------------------ call lines

// Writes name and one blank into lineBuf (at most buflen - 1 characters).
void beginLine(char* lineBuf, const char* name);
// numberBuf holding value's base-62 text and one blank.
const char* formatIntArg(int value);
// escapeBuf holding text escaped for the line and one blank; null when the
// escaped text does not fit the buffer. A null text counts as empty.
const char* formatStringArg(const char* text);
// Appends src to the text in dst so that dst holds at most size - 1
// characters. Nothing is appended when dst holds no zero byte within its
// first size - 1 bytes. Returns 1 when all of src was appended, else 0.
int appendStringBounded(char* dst, const char* src, int size);
// Copies at most size - 1 characters and terminates; size 1 or less gives
// the empty text (size 0 or less writes nothing).
void copyStringBounded(char* dst, const char* src, int size);
// Encodes line and hands the text with its LF to the write callback.
// Returns the callback's result, or -1 when the line cannot be encoded into
// the text buffer, or -100 when the codec is not set up.
int sendLine(int connection, const char* line);

// A call line built in lineBuf, as every stub builds one. beginCallLine
// returns 0, or -100 (touching nothing) while the codec is not set up. The
// appends note when the line no longer fits; sendCallLine then sends
// nothing, writes one system-log line naming the message and returns -1.
int beginCallLine(const char* name);
void appendIntArg(int value);
void appendStringArg(const char* text);
int sendCallLine(int connection);

// numberText (a 64-byte static buffer) holding value's base-62 text.
const char* encodeBase62(int value);
// Writes value in base 62 into out; returns out, or null when the text and
// its zero byte do not fit size bytes.
char* formatBase62(int value, char* out, int size);

// ------------------------------------------------------------ received lines

// Decodes text (changed in place: a trailing CR or LF is cut) into textBuf
// and cuts it into tokens. At most buflen - 1 tokens are kept.
void parseLine(char* text);
// The second half of parseLine: cuts a decoded line (changed in place) into
// tokens at its blanks; CR and LF end a token too.
void cutLineIntoTokens(char* line);
// Token k of the last parsed line, or null when the line has fewer tokens.
const char* tokenAt(int k);
// Copies token 0 (the message name), or the empty text, into dst.
void copyTokenOrEmpty(char* dst, int size);
// 0 for a missing (null) token, else its base-62 value.
int tokenToInt(const char* token);
// The empty text for a missing token, else the token unescaped (both in
// escapeBuf).
const char* tokenToString(const char* token);
// copyStringBounded (dst, text, size); returns dst.
char* storeStringArg(char* dst, int size, const char* text);
// A "-" first makes the value negative; any other character that is no
// base-62 digit makes it 0. 32-bit arithmetic that wraps.
int decodeBase62Arg(const char* text);

// ------------------------------------------------------------ coding steps

// Layers 2 to 4: writes the text (zero-terminated, no LF) into out and
// returns its length. A line that cannot be packed gives the text "\n"
// (length 1). Returns -1 (out empty) when the text would not fit outSize.
int encodeLine(const char* line, char* out, int outSize);
// The reverse: text (a trailing CR or LF is cut in place) becomes the plain
// line in out, zero-terminated. Returns the payload's byte count (for a
// plain payload that includes the call line's own zero byte); a text that
// does not decode gives the empty line and 0.
int decodeLine(char* text, char* out, int outSize);

// Writes ceil(4n / 3) symbols and a zero byte; returns the symbol count.
int encodeText64(const unsigned char* in, int n, char* out);
// Decodes symbols until the end of the text or until outSize bytes are
// written; returns the byte count.
int decodeText64(const char* text, unsigned char* out, int outSize);

// Escapes text for the line into escapeBuf; null when it does not fit.
const char* escapeArgText(const char* text);
// Unescapes a token into escapeBuf.
const char* unescapeArgText(const char* text);
