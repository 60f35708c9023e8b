/*
 * Decodes RD records and information files back into plain values, and gives the tests a scratch
 * folder and whole-file reading. A record is checked from its header inwards, and the first broken
 * rule ends the decoding with a message instead of partial content. Decoded content keeps the
 * stored order, bottom row first and palette last; refImageOf then takes the pixels alone and
 * turns the rows round. Each numeric field passes through one little-endian helper, which leaves
 * bounds to its callers.
 */
#include "reference_reader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

static uint32_t u32(const uint8_t* p)
{
    // The top byte is widened to unsigned before the shift, since 128 or more shifted by 24 does
    // not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

static RefRecord failed(const std::string& why)
{
    // Starts from a fresh record, so a failure carries no flags, sizes or content read before it.
    RefRecord r;
    r.error = why;
    return r;
}

RefRecord refDecodeRecord(const uint8_t* rec, size_t size)
{
    RefRecord r;
    // The size test stands first, so no header byte is read from a shorter buffer.
    if (size < 16 || rec[0] != 'R' || rec[1] != 'D')
        return failed("no RD header");
    r.flags = rec[2];
    r.width = u32(rec + 4);
    r.height = u32(rec + 8);
    if (u32(rec + 12) != size)
        return failed("length field " + std::to_string(u32(rec + 12)) + " but record of " + std::to_string(size));
    size_t pos = 16;
    if (r.flags & 0x02) {
        if (size < 20)
            return failed("no palette length");
        r.paletteLength = u32(rec + 16);
        pos = 20;
    }
    if (r.flags & ~0x03)
        return failed("unknown flags");
    // Worked out in 64 bits, because the product of two 32-bit sizes could wrap and slip under the
    // cap. The cap also limits what the runs below can allocate.
    uint64_t total = static_cast<uint64_t>(r.width) * r.height + r.paletteLength;
    if (total > 100000000)
        return failed("content too big");
    if (!(r.flags & 0x01)) {
        if (size - pos != total)
            return failed("raw data of the wrong size");
        r.content.assign(rec + pos, rec + size);
        r.ok = true;
        return r;
    }
    // Compares with the bytes left rather than adding to pos. As pos never passes size, the
    // subtraction cannot wrap.
    auto need = [&](size_t n) { return size - pos >= n; };
    while (pos < size) {
        uint8_t c = rec[pos++];
        size_t count = 0;
        if (c < 0x80) {
            count = c & 0x0F;
            if (c & 0x10) {
                if (!need(1))
                    return failed("literal length cut off");
                // The low four bits are the high part: 0x13 0x00 gives 3 * 256 + 0 = 768.
                count = (count << 8) | rec[pos++];
            }
            if (!need(count))
                return failed("literal bytes cut off");
            if (r.content.size() + count > total)
                return failed("literal run past the content");
            r.content.insert(r.content.end(), rec + pos, rec + pos + count);
            pos += count;
        } else {
            // Stays zero when the 0x40 flag is set, as such a fill has no value byte.
            uint8_t value = 0;
            if (!(c & 0x40)) {
                if (!need(1))
                    return failed("fill value cut off");
                value = rec[pos++];
            }
            count = c & 0x0F;
            // The two-byte length is tested first, so it wins if both length bits are set.
            if (c & 0x20) {
                if (!need(2))
                    return failed("fill length cut off");
                count = (count << 16) | (rec[pos] << 8) | rec[pos + 1];
                pos += 2;
            } else if (c & 0x10) {
                if (!need(1))
                    return failed("fill length cut off");
                count = (count << 8) | rec[pos++];
            }
            // Checked before the insert: a fill of four bytes can ask for up to 1048575, and none
            // of it may go past the announced total.
            if (r.content.size() + count > total)
                return failed("fill run past the content");
            r.content.insert(r.content.end(), count, value);
        }
    }
    if (r.content.size() != total)
        return failed("runs end before the content is complete");
    r.ok = true;
    return r;
}

DgImage refImageOf(const RefRecord& record)
{
    DgImage image = dgMakeImage(static_cast<int>(record.width), static_cast<int>(record.height), 0);
    size_t w = record.width;
    for (size_t row = 0; row < record.height; row++) {
        // Row 0 comes from the last stored row. For 3 by 2 content 4 5 6 1 2 3, it starts at
        // offset 3 and gives 1 2 3. A palette after the pixels is never reached.
        const uint8_t* src = record.content.data() + (record.height - 1 - row) * w;
        std::copy(src, src + w, image.pixels.begin() + static_cast<ptrdiff_t>(row * w));
    }
    return image;
}

bool refReadInfoFile(const DgBytes& file, std::vector<RefInfo>* records)
{
    // An empty file passes and gives no records; a refused one leaves the caller's list as it was.
    if (file.size() % 40 != 0)
        return false;
    records->clear();
    for (size_t at = 0; at < file.size(); at += 40) {
        const uint8_t* p = file.data() + at;
        RefInfo i;
        i.index = static_cast<int32_t>(u32(p));
        i.offset = u32(p + 4);
        i.length = u32(p + 8);
        // Offsets are signed and may be negative: the bytes of -320 are read as unsigned, then
        // converted back.
        i.xOffset = static_cast<int32_t>(u32(p + 12));
        i.yOffset = static_cast<int32_t>(u32(p + 16));
        i.width = static_cast<int32_t>(u32(p + 20));
        i.height = static_cast<int32_t>(u32(p + 24));
        i.tilesEast = p[28];
        i.tilesNorth = p[29];
        i.attribute = static_cast<uint16_t>(p[30] | (p[31] << 8));
        i.reserved = u32(p + 32);
        i.graphicNo = static_cast<int32_t>(u32(p + 36));
        records->push_back(i);
    }
    return true;
}

RefTempFolder::RefTempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tovi-datagen-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs the string's own writable
    // buffer.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

RefTempFolder::~RefTempFolder()
{
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

DgBytes refReadFile(const std::string& path, bool* ok)
{
    std::ifstream f(path, std::ios::binary);
    *ok = static_cast<bool>(f);
    if (!f)
        return DgBytes();
    // An existing empty file also ends here with no bytes, so only *ok tells it from one that
    // cannot be opened.
    return DgBytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
