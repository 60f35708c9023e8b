/*
 * Builds RD records from palette-indexed pictures. dgEncodeRdRecord leads the way: dgRdContent
 * lays out pixels and palette, dgRunLengthEncode codes them if asked, and dgRdRecordFromData puts
 * the header in front. The encoder writes through the two append functions, which settle the run's
 * form and check its length before they touch the output, so a refused run adds nothing.
 */
#include "datagen/dg_rd_record.h"

#include <stdexcept>
#include <string>

DgImage dgMakeImage(int width, int height, uint8_t fill)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("dgMakeImage: negative size");
    DgImage image;
    image.width = width;
    image.height = height;
    // The sides are widened before multiplying, so a large picture does not overflow int. A zero
    // side gives no pixels.
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    return image;
}

static DgRunForm chooseForm(size_t count, DgRunForm form, bool wordAllowed)
{
    if (form != DgRunForm::Shortest)
        return form;
    if (count <= DG_RUN_NIBBLE_MAX)
        return DgRunForm::Nibble;
    // A literal run over 4095 bytes also ends up here as Byte, and checkCount then refuses it.
    if (count <= DG_RUN_BYTE_MAX || !wordAllowed)
        return DgRunForm::Byte;
    return DgRunForm::Word;
}

static void checkCount(size_t count, DgRunForm form, bool wordAllowed, const char* what)
{
    size_t max = 0;
    switch (form) {
    case DgRunForm::Nibble: max = DG_RUN_NIBBLE_MAX; break;
    case DgRunForm::Byte: max = DG_RUN_BYTE_MAX; break;
    case DgRunForm::Word: max = DG_RUN_WORD_MAX; break;
    // Callers resolve Shortest through chooseForm first; left unresolved, it would allow only a
    // count of 0.
    case DgRunForm::Shortest: break;
    }
    if (form == DgRunForm::Word && !wordAllowed)
        throw std::invalid_argument(std::string(what) + ": literal runs have no word form");
    if (count > max)
        throw std::invalid_argument(std::string(what) + ": run of " + std::to_string(count) +
                                    " does not fit its form");
}

void dgAppendLiteralRun(DgBytes& out, const uint8_t* bytes, size_t count, DgRunForm form)
{
    form = chooseForm(count, form, false);
    checkCount(count, form, false, "dgAppendLiteralRun");
    if (form == DgRunForm::Nibble) {
        out.push_back(static_cast<uint8_t>(count));
    } else {
        // 300 bytes is 0x12C, written as 0x11 0x2C. The checked limit keeps the high part within 4
        // bits, clear of the flags.
        out.push_back(static_cast<uint8_t>(0x10 | (count >> 8)));
        out.push_back(static_cast<uint8_t>(count));
    }
    out.insert(out.end(), bytes, bytes + count);
}

void dgAppendFillRun(DgBytes& out, uint8_t value, size_t count, DgRunForm form, bool zeroByFlag)
{
    form = chooseForm(count, form, true);
    checkCount(count, form, true, "dgAppendFillRun");
    bool byFlag = value == 0 && zeroByFlag;
    uint8_t c = static_cast<uint8_t>(0x80 | (byFlag ? 0x40 : 0));
    switch (form) {
    case DgRunForm::Nibble:
        // Five zeros by flag take the single byte 0xC5.
        out.push_back(static_cast<uint8_t>(c | count));
        if (!byFlag)
            out.push_back(value);
        break;
    case DgRunForm::Byte:
        // The value byte stands between the control byte and the rest of the length: 300 sevens
        // become 0x91 0x07 0x2C.
        out.push_back(static_cast<uint8_t>(c | 0x10 | (count >> 8)));
        if (!byFlag)
            out.push_back(value);
        out.push_back(static_cast<uint8_t>(count));
        break;
    // Only Word can arrive here, since Shortest has been resolved. 70000 is 0x11170, so its
    // control byte is 0xA1 without the zero flag, and 0x11 0x70 ends the run.
    default:
        out.push_back(static_cast<uint8_t>(c | 0x20 | (count >> 16)));
        if (!byFlag)
            out.push_back(value);
        out.push_back(static_cast<uint8_t>(count >> 8));
        out.push_back(static_cast<uint8_t>(count));
        break;
    }
}

DgBytes dgRunLengthEncode(const uint8_t* data, size_t count)
{
    DgBytes out;
    size_t literalStart = 0;  // first byte not yet coded
    size_t i = 0;
    // Writes the waiting bytes up to end in pieces of at most 4095, so 5000 become runs of 4095
    // and 905. With nothing waiting it writes nothing.
    auto flushLiteral = [&](size_t end) {
        while (literalStart < end) {
            size_t n = end - literalStart;
            if (n > DG_RUN_BYTE_MAX)
                n = DG_RUN_BYTE_MAX;
            dgAppendLiteralRun(out, data + literalStart, n);
            literalStart += n;
        }
    };
    while (i < count) {
        size_t run = 1;
        // The cap keeps a fill within the word form; a longer repeat carries on as a new run on
        // the next pass.
        while (i + run < count && data[i + run] == data[i] && run < DG_RUN_WORD_MAX)
            run++;
        // A fill of zeros costs one byte, so two already gain. Other values cost two bytes, so a
        // pair gains nothing and stays literal.
        size_t worth = data[i] == 0 ? 2 : 3;
        if (run >= worth) {
            // Waiting literals must go out before the fill to keep the input's order. The bytes 5
            // 0 0 0 become 0x01 0x05 0xC3.
            flushLiteral(i);
            dgAppendFillRun(out, data[i], run);
            i += run;
            literalStart = i;
        } else {
            // literalStart stays put, so these bytes join the next literal run.
            i += run;
        }
    }
    // Bytes after the last fill are still waiting here and would be lost without this.
    flushLiteral(count);
    return out;
}

DgBytes dgRdContent(const DgImage& image, const DgBytes& ownPalette)
{
    // The row copy below trusts this size; a shorter pixel buffer would be read past its end.
    if (image.width < 0 || image.height < 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        throw std::invalid_argument("dgRdContent: pixel count is not width x height");
    DgBytes content;
    content.reserve(image.pixels.size() + ownPalette.size());
    size_t w = static_cast<size_t>(image.width);
    // The index is signed so that the loop can end below row 0. A picture of rows 1 2 and 3 4
    // comes out as 3 4 1 2.
    for (int row = image.height - 1; row >= 0; row--) {
        const uint8_t* line = image.pixels.data() + static_cast<size_t>(row) * w;
        content.insert(content.end(), line, line + w);
    }
    content.insert(content.end(), ownPalette.begin(), ownPalette.end());
    return content;
}

DgBytes dgRdRecordFromData(uint32_t width, uint32_t height, uint8_t flags,
                           uint32_t paletteLength, const DgBytes& data)
{
    DgBytes record;
    size_t header = DG_RD_HEADER_SIZE + ((flags & DG_RD_OWN_PALETTE) ? 4 : 0);
    record.reserve(header + data.size());
    dgPutU8(record, 'R');
    dgPutU8(record, 'D');
    dgPutU8(record, flags);
    dgPutU8(record, 0);
    dgPutU32(record, width);
    dgPutU32(record, height);
    // Counts the 16 or 20 header bytes too, and the data as stored, after any run coding.
    dgPutU32(record, static_cast<uint32_t>(header + data.size()));
    if (flags & DG_RD_OWN_PALETTE)
        dgPutU32(record, paletteLength);
    record.insert(record.end(), data.begin(), data.end());
    return record;
}

DgBytes dgEncodeRdRecord(const DgImage& image, bool runLength, const DgBytes& ownPalette)
{
    DgBytes content = dgRdContent(image, ownPalette);
    uint8_t flags = static_cast<uint8_t>((runLength ? DG_RD_RUN_LENGTH : 0) |
                                         (ownPalette.empty() ? 0 : DG_RD_OWN_PALETTE));
    // The palette is coded together with the pixels, so a run may cross from one into the other.
    DgBytes data = runLength ? dgRunLengthEncode(content.data(), content.size()) : content;
    // The palette length is its size before coding, so a full palette gives 768 even in a
    // run-length record.
    return dgRdRecordFromData(static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height),
                              flags, static_cast<uint32_t>(ownPalette.size()), data);
}
