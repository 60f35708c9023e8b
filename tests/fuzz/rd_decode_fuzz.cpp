// The RD decoder on arbitrary records: it must never read past the record
// nor write past the decoded content or the buffer. The record is copied
// into a buffer of exactly its size and the output buffer is smaller than
// the decode buffer, so AddressSanitizer sees any step over either edge;
// bytes past the decoded content must keep the value they were given.
#include "gfx/rd_decode.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > RD_BUFFER_SIZE)
        return 0;
    // The first byte picks the output buffer's size, the rest is the record.
    long outSize = size > 0 ? 1 + data[0] * 257 : 1;
    std::vector<uint8_t> record(data + (size > 0), data + size);
    uint8_t* out = (uint8_t*)malloc((size_t)outSize);
    memset(out, 0xA5, (size_t)outSize);
    int width = 0, height = 0, palette = 0;
    long length = 0;
    uint8_t* result = decodeRdGraphic(record.data(), (long)record.size(), out, outSize, &width, &height, &length,
                                      &palette);
    if (result && result != out)
        abort();
    if (result && (width < 0 || height < 0 || palette < 0 || palette > RD_BUFFER_SIZE))
        abort();
    // Past the decoded content nothing is written.
    long content = result ? length : 0;
    for (long i = content < outSize ? content : outSize; i < outSize; ++i)
        if (out[i] != 0xA5)
            abort();
    free(out);
    return 0;
}
