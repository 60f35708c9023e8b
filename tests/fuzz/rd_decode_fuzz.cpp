// The RD decoder on arbitrary records: it must never read past the record
// nor write past the decoded content or the buffer. The record is copied
// into a buffer of exactly its size and the output buffer is smaller than
// the decode buffer, so AddressSanitizer sees any step over either edge;
// bytes past the decoded content must keep the value they were given, and
// run-length data must decode to what a plain byte-by-byte decoder makes
// of them.
#include "../gfx/rd_reference_runs.h"
#include "base/little_endian.h"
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
    // Run-length data: the same bytes as the plain decoder, which reads the
    // data from after the header (and the palette length) to the smaller
    // of the record's length field and its size.
    if (result && (record[2] & RD_RUN_LENGTH)) {
        long start = RD_HEADER_SIZE + ((record[2] & RD_OWN_PALETTE) ? 4 : 0);
        long end = readLeS32(record.data() + 12);
        if (end > (long)record.size())
            end = (long)record.size();
        std::vector<uint8_t> want((size_t)outSize, 0xA5);
        if (end > start)
            referenceDecodeRuns(record.data() + start, end - start, want.data(), content < outSize ? content : outSize);
        if (memcmp(want.data(), out, (size_t)outSize) != 0)
            abort();
    }
    free(out);
    return 0;
}
