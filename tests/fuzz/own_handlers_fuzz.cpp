// Server lines into the own-character and chat handlers: the first byte
// picks the message of those groups, the next eight give its integer arguments, the
// rest is its text argument (a payload of '|'-separated fields). The line
// is built, encoded and dispatched as a received line to the client's real
// handlers.
#include "fuzz_harness.h"

#include "model/game_model.h"
#include "net/line_codec.h"
#include "net/message_dispatch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#define OWN_NAME_login(name)
#define OWN_NAME_own(name) #name,
#define OWN_NAME_field(name)
#define OWN_NAME_chat(name) #name,
#define OWN_NAME_social(name)
#define WIRE_RECV(name, group, ...) WIRE_CAT(OWN_NAME_, group)(name)
static const char* const ownNames[] = {
#include "net/wire_messages.def"
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 9)
        return 0;
    fuzzStartWindows();
    const char* name = ownNames[data[0] % (sizeof ownNames / sizeof ownNames[0])];
    int ints[2];
    memcpy(ints, data + 1, sizeof ints);
    // Pet, skill and party rows mostly inside their tables, sometimes not.
    if (data[0] & 0x80)
        ints[0] = (int)((unsigned)ints[0] % 16);
    std::string payload((const char*)data + 9, size - 9);
    payload = payload.c_str();
    const char* kinds = nullptr;
    for (const ServerMessageEntry& e : serverMessageTable)
        if (strcmp(e.name, name) == 0)
            kinds = e.kinds;
    if (kinds == nullptr)
        abort();
    std::string plain = std::string(name) + " ";
    int nextInt = 0;
    for (const char* k = kinds; *k; ++k) {
        const char* piece = *k == 'i' ? formatIntArg(ints[nextInt++ % 2]) : formatStringArg(payload.c_str());
        if (piece == nullptr)
            return 0;
        plain += piece;
    }
    receiveSuspended = 0;
    fieldSuspended = 0;
    fuzzDispatchPlainLine(plain);
    return 0;
}
