// The LZW unpacker on any bytes, with a capacity taken from the first two
// bytes; and every input packed and unpacked again must come back whole.
#include "net/lzw_packing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    int capacity = (data[0] | data[1] << 8) + 1;
    const unsigned char* in = data + 2;
    int n = (int)(size - 2);

    // Exactly the capacity, so any write past it is caught.
    std::vector<unsigned char> out((size_t)capacity);
    int produced = lzwUnpack(out.data(), capacity, in, n);
    if (produced > capacity || produced < -1)
        abort();

    if (n > 0) {
        std::vector<unsigned char> packed((size_t)n * 2 + 16);
        int length = lzwPack(packed.data(), (int)packed.size(), in, n);
        if (length <= 0)
            abort();
        std::vector<unsigned char> back((size_t)n);
        if (lzwUnpack(back.data(), n, packed.data(), length) != n || memcmp(back.data(), in, (size_t)n) != 0)
            abort();
    }
    return 0;
}
