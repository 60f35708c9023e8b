// Outside text through the login data readers. The first byte picks the
// reader: even, the rest is a command line read for its "IP:" words; odd,
// the rest is the text of a character list reply, cut into its four fields
// and read into the two character slots as the reply handler does.
#include "model/character_slots.h"
#include "net/payload_fields.h"
#include "net/server_table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

static void requireTerminated(const char* text, size_t size)
{
    if (memchr(text, 0, size) == nullptr)
        abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    std::vector<char> text((const char*)data + 1, (const char*)data + size);
    text.push_back(0);

    if ((data[0] & 1) == 0) {
        parseServerTable(text.data());
        if (ServerTable.highest < -1 || ServerTable.highest >= MAX_SERVERS)
            abort();
        for (int slot = -1; slot <= MAX_SERVERS; ++slot) {
            char host[SERVER_HOST_SIZE];
            uint16_t port;
            int r = getServerEntry(slot, host, sizeof host, &port);
            if ((r == 0) != (slot >= 0 && slot < MAX_SERVERS))
                abort();
            if (r == 0) {
                requireTerminated(host, sizeof host);
                requireTerminated(ServerTable.entries[slot].portText, SERVER_PORT_SIZE);
            }
        }
        return 0;
    }

    enum { FIELD_SIZE = 1023 };
    static char fields[4][FIELD_SIZE + 1];
    for (int n = 0; n < 4; ++n)
        getStringToken(text.data(), '|', n + 1, FIELD_SIZE, fields[n]);
    parseCharacterSlot(fields[0], fields[1]);
    parseCharacterSlot(fields[2], fields[3]);
    for (const CharacterSlotData& row : CharacterSlot) {
        requireTerminated(row.name, sizeof row.name);
        requireTerminated(row.text, sizeof row.text);
    }
    return 0;
}
