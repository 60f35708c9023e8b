// Received lines through decoding, tokens and dispatch. The first byte picks
// how the rest is used:
//   bit 0-1: 0 the rest is the received text itself;
//            1 the rest is a plain line, encoded first (and it must decode
//              back to itself);
//            2 the rest is a payload (flag byte first), scrambled and turned
//              into text, so packed and plain payloads of any shape arrive;
//   bit 2:   a working length of 64 bytes instead of the client's 65536, so
//            the token table's limit is reached.
// Long lines matter (packed lines of thousands of characters, lines at the
// token limit): the test script runs this target with -len_control=0 and
// the generator's seeds hold such lines.
#include "net/call_stubs.h"
#include "net/line_codec.h"
#include "net/message_dispatch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

static volatile unsigned int sink;

static void touchText(const char* text)
{
    if (!text)
        abort(); // a handler never receives a null text
    for (const char* p = text; *p; ++p)
        sink = sink + (unsigned char)*p;
    // A handler may send while the line is being dispatched; the codec's
    // line buffers are then reused.
    if (rpcWork.buflen >= 4096 && strlen(text) < 1000)
        sendEcho(0, text);
}

#define FUZZ_TOUCH_INT(n) sink = sink + (unsigned int)a##n;
#define FUZZ_TOUCH_STR(n) touchText(a##n);
#define WIRE_RECV(name, group, ...)                                 \
    void recv##name(int connection WIRE_PARAMS(__VA_ARGS__))        \
    {                                                               \
        (void)connection;                                           \
        WIRE_EACH(FUZZ_TOUCH_, __VA_ARGS__)                         \
    }
#include "net/wire_messages.def"

void showExpireNotice(int minutes)
{
    sink = sink + (unsigned int)minutes;
}

static int discardWrite(int, const char*, int length)
{
    return length > 0 ? 0 : -1;
}

// The codec of each working length, set up once and kept from one input to
// the next (setting a codec up clears all its buffers, which would cost more
// than most inputs' work): rpcWork holds the one in use.
static RpcWorkBuffers codecs[2];
static int codecMade[2];

static void useWorkingLength(int which)
{
    if (!codecMade[which]) {
        rpcWork = RpcWorkBuffers{};
        if (initLineCodec(discardWrite, which ? 64 : RPC_WORK_LENGTH) != 0)
            abort();
        codecMade[which] = 1;
        codecs[which] = rpcWork;
        return;
    }
    rpcWork = codecs[which];
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    int mode = data[0] & 3;
    int which = (data[0] & 4) ? 1 : 0;
    useWorkingLength(which);
    const char* rest = (const char*)data + 1;
    size_t restSize = size - 1;
    // Work buffers of the largest working length, made once.
    static std::vector<char> text, line, copy;
    static std::vector<char> encoded(3 * (size_t)RPC_WORK_LENGTH), decoded(3 * (size_t)RPC_WORK_LENGTH + 1);
    text.clear();

    if (mode == 1) {
        line.assign(rest, rest + restSize);
        line.push_back(0);
        int outSize = 3 * rpcWork.buflen;
        int length = encodeLine(line.data(), encoded.data(), outSize);
        if (length < 0) {
            codecs[which] = rpcWork;
            return 0;
        }
        // Lines that fit the working length come back unchanged.
        if (strlen(line.data()) < (size_t)rpcWork.buflen) {
            copy.assign(encoded.data(), encoded.data() + length + 1);
            decodeLine(copy.data(), decoded.data(), outSize + 1);
            if (strcmp(decoded.data(), line.data()) != 0)
                abort();
        }
        text.assign(encoded.data(), encoded.data() + length);
    } else if (mode == 2) {
        if (restSize < 1)
            return 0;
        std::vector<unsigned char> scrambled(restSize + 1);
        int n = 0;
        scrambleLine((const unsigned char*)rest, (int)restSize, WIRE_KEY, scrambled.data(), &n,
                     (int)scrambled.size());
        text.resize(((size_t)n * 4 + 2) / 3 + 1);
        encodeText64(scrambled.data(), n, text.data());
        text.resize(strlen(text.data()));
    } else {
        text.assign(rest, rest + restSize);
    }
    text.push_back(0);
    // Texts too short to hold a flag byte only print a diagnostic; the unit
    // tests cover them, and skipping them keeps the fuzzer's output quiet.
    if (strlen(text.data()) >= 5)
        dispatchServerMessage(1, text.data());
    codecs[which] = rpcWork;
    return 0;
}
