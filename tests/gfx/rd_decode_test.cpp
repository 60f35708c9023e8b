// Decoding RD records: the run forms, raw records with and without an own
// palette, and the bounds a damaged record must never make the decoder cross.
#include "datagen/datagen.h"
#include "gfx/rd_decode.h"
#include "rd_reference_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct Decoded {
    uint8_t* result = nullptr;
    int width = -1, height = -1, palette = -1;
    long length = -1;
};

// Decodes into out (which keeps its size), filled with 0xEE beforehand so
// that untouched bytes show.
Decoded decode(const DgBytes& record, std::vector<uint8_t>& out, long recordSize = -1)
{
    std::fill(out.begin(), out.end(), 0xEE);
    Decoded d;
    d.result = decodeRdGraphic(record.data(), recordSize < 0 ? (long)record.size() : recordSize, out.data(),
                               (long)out.size(), &d.width, &d.height, &d.length, &d.palette);
    return d;
}

DgBytes runRecord(uint32_t width, uint32_t height, const DgBytes& runs)
{
    return dgRdRecordFromData(width, height, DG_RD_RUN_LENGTH, 0, runs);
}

struct RunCase {
    const char* name;
    DgBytes runs;
    uint32_t width, height;
    size_t count;      // bytes the runs produce
    uint8_t value;     // every produced byte (literal runs: checked against the data)
};

TEST(RdDecode, RunFormsOfTheControlByte)
{
    DgBytes literal768 = {0x13, 0x00};
    for (int i = 0; i < 768; ++i)
        literal768.push_back((uint8_t)(i * 7));
    const RunCase cases[] = {
        {"transparent fill by flag", {0xC5}, 5, 1, 5, 0},
        {"fill with a value", {0x85, 0x07}, 5, 1, 5, 7},
        {"fill with a length byte", {0x91, 0x09, 0x02}, 258, 1, 258, 9},
        {"fill with two length bytes", {0xA1, 0x09, 0x00, 0x10}, 65552, 1, 65552, 9},
        {"transparent fill, two length bytes", {0xE1, 0x00, 0x10}, 65552, 1, 65552, 0},
        {"literal of 768", literal768, 768, 1, 768, 0},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> out(c.count + 16);
        Decoded d = decode(runRecord(c.width, c.height, c.runs), out);
        ASSERT_EQ(d.result, out.data());
        EXPECT_EQ(d.length, (long)c.count);
        EXPECT_EQ(d.palette, 0);
        for (size_t i = 0; i < c.count; ++i) {
            uint8_t want = c.runs == literal768 ? (uint8_t)(i * 7) : c.value;
            ASSERT_EQ(out[i], want) << "byte " << i;
        }
        EXPECT_EQ(out[c.count], 0xEE) << "nothing past the content";
    }
}

// Literal and fill runs of every short length (moved inline rather than by
// the library) and just past them, back to back, each byte where it
// belongs and nothing written past the content.
TEST(RdDecode, RunsOfEveryShortLengthLandWhole)
{
    for (int length = 1; length <= 20; ++length) {
        SCOPED_TRACE(length);
        DgBytes runs;
        std::vector<uint8_t> want;
        // A literal run of distinct bytes, a fill with a value, a transparent
        // fill, and the literal again.
        for (int pass = 0; pass < 2; ++pass) {
            runs.push_back((uint8_t)(0x10 | (length >> 8)));
            runs.push_back((uint8_t)length);
            for (int i = 0; i < length; ++i) {
                runs.push_back((uint8_t)(i * 13 + 1 + pass));
                want.push_back((uint8_t)(i * 13 + 1 + pass));
            }
            if (pass == 0) {
                runs.insert(runs.end(), {0x90, 0x33, (uint8_t)length});
                want.insert(want.end(), (size_t)length, 0x33);
                runs.insert(runs.end(), {0xD0, (uint8_t)length});
                want.insert(want.end(), (size_t)length, 0x00);
            }
        }
        std::vector<uint8_t> out(want.size() + 16);
        Decoded d = decode(runRecord((uint32_t)want.size(), 1, runs), out);
        ASSERT_EQ(d.result, out.data());
        for (size_t i = 0; i < want.size(); ++i)
            ASSERT_EQ(out[i], want[i]) << "byte " << i;
        for (size_t i = want.size(); i < out.size(); ++i)
            ASSERT_EQ(out[i], 0xEE) << "byte " << i << " past the content";
    }
}

TEST(RdDecode, GeneratedRecordsDecodeToTheirContent)
{
    std::mt19937 rng(42);
    DgImage image = dgMakeImage(37, 23, 0);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = (i % 11 < 4) ? 0 : (i % 5 == 0) ? (uint8_t)rng() : (uint8_t)(i / 40);
    DgBytes palette;
    for (int i = 0; i < 768; ++i)
        palette.push_back((uint8_t)(i * 3));
    for (bool runLength : {false, true}) {
        for (bool withPalette : {false, true}) {
            SCOPED_TRACE(std::string(runLength ? "run-length" : "raw") + (withPalette ? ", own palette" : ""));
            DgBytes own = withPalette ? palette : DgBytes();
            DgBytes content = dgRdContent(image, own);
            std::vector<uint8_t> out(content.size() + 8);
            Decoded d = decode(dgEncodeRdRecord(image, runLength, own), out);
            ASSERT_NE(d.result, nullptr);
            EXPECT_EQ(d.width, 37);
            EXPECT_EQ(d.height, 23);
            EXPECT_EQ(d.palette, withPalette ? 768 : 0);
            EXPECT_EQ(d.length, (long)content.size());
            EXPECT_TRUE(std::equal(content.begin(), content.end(), out.begin()));
            EXPECT_EQ(out[content.size()], 0xEE);
        }
    }
}

TEST(RdDecode, ARecordThatIsNotOneIsRefused)
{
    DgBytes good = runRecord(4, 1, {0x84, 0x01});
    DgBytes badMagic = good;
    badMagic[1] = 'X';
    DgBytes negativeLength = good;
    dgSetU32(negativeLength, 12, 0xFFFFFFF0u);
    DgBytes oversized = good;
    dgSetU32(oversized, 12, RD_BUFFER_SIZE + 1);
    DgBytes negativeWidth = good;
    dgSetU32(negativeWidth, 4, 0x80000000u);
    DgBytes negativePalette = dgRdRecordFromData(2, 1, DG_RD_OWN_PALETTE, 0, {1, 2});
    dgSetU32(negativePalette, 16, 0xFFFFFFFFu);
    std::vector<uint8_t> out(64);
    EXPECT_NE(decode(good, out).result, nullptr);
    EXPECT_EQ(decode(badMagic, out).result, nullptr);
    EXPECT_EQ(decode(negativeLength, out).result, nullptr);
    EXPECT_EQ(decode(oversized, out).result, nullptr);
    EXPECT_EQ(decode(negativeWidth, out).result, nullptr);
    EXPECT_EQ(decode(negativePalette, out).result, nullptr);
    EXPECT_EQ(decode(good, out, 15).result, nullptr) << "a header cut short";
    EXPECT_EQ(decodeRdGraphic(good.data(), (long)good.size(), nullptr, 64, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(out[0], 0xEE) << "a refused record writes nothing";
}

// A run that would cross a bound ends the decoding; what came before stays
// decoded and the rest of the buffer as it was.
TEST(RdDecode, ARunCrossingABoundEndsTheDecoding)
{
    struct Case {
        const char* name;
        DgBytes record;
        long recordSize;   // -1: the whole record
        size_t bufferSize;
        size_t written;    // leading bytes decoded
    };
    // 4 x 2 content: fill 3 of 5, then a fill of 6 that would cross it.
    DgBytes crossesContent = runRecord(4, 2, {0x83, 0x05, 0x86, 0x06});
    // Literal of 4 whose bytes the record length cuts off after 2.
    DgBytes literalCut = runRecord(8, 1, {0x82, 0x05, 0x04, 1, 2, 3, 4});
    dgSetU32(literalCut, 12, (uint32_t)literalCut.size() - 2);
    // The same literal with the record length intact but fewer bytes given.
    DgBytes literalShort = runRecord(8, 1, {0x82, 0x05, 0x04, 1, 2, 3, 4});
    // A fill of 65552 in a buffer of 100, and one whose length bytes are missing.
    DgBytes bigFill = runRecord(65552, 1, {0x82, 0x05, 0xA1, 0x09, 0x00, 0x10});
    DgBytes cutLength = runRecord(65552, 1, {0x82, 0x05, 0xA1, 0x09, 0x00});
    // Raw data longer than the content: only the content is copied.
    DgBytes rawLong = dgRdRecordFromData(2, 2, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8});
    // Raw data shorter than the content: what there is.
    DgBytes rawShort = dgRdRecordFromData(4, 4, 0, 0, {1, 2, 3});
    const Case cases[] = {
        {"fill past the content", crossesContent, -1, 64, 3},
        {"literal past the record length", literalCut, -1, 64, 2},
        {"literal past the bytes given", literalShort, (long)literalShort.size() - 2, 64, 2},
        {"fill past the buffer", bigFill, -1, 100, 2},
        {"length bytes past the record", cutLength, -1, 64, 2},
        {"raw data past the content", rawLong, -1, 64, 4},
        {"raw data shorter than the content", rawShort, -1, 64, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> out(c.bufferSize);
        Decoded d = decode(c.record, out, c.recordSize);
        ASSERT_EQ(d.result, out.data());
        for (size_t i = 0; i < c.written; ++i)
            EXPECT_NE(out[i], 0xEE) << "byte " << i;
        for (size_t i = c.written; i < out.size(); ++i)
            ASSERT_EQ(out[i], 0xEE) << "byte " << i << " was written";
    }
}

// Appends a random run: a literal or a fill (with a value or transparent),
// 0 to 300 bytes long, in any header form its length allows, with the bits
// a form ignores set at random. Adds its length to produced.
void appendRandomRun(std::mt19937& rng, DgBytes& runs, long* produced)
{
    long length = (long)(rng() % 4 == 0 ? rng() % 301 : rng() % 41);
    if (rng() % 2) {
        // Literal: bits 0x20 and 0x40 mean nothing to it.
        uint8_t ignored = (uint8_t)((rng() % 4) << 5);
        if (length < 16 && rng() % 2) {
            runs.push_back((uint8_t)(ignored | length));
        } else {
            runs.push_back((uint8_t)(ignored | 0x10 | (length >> 8)));
            runs.push_back((uint8_t)length);
        }
        for (long i = 0; i < length; ++i)
            runs.push_back((uint8_t)rng());
    } else {
        bool transparent = rng() % 2;
        uint8_t c = (uint8_t)(0x80 | (transparent ? 0x40 : 0));
        unsigned form = length < 16 ? rng() % 3 : 1 + rng() % 2;
        if (form == 0)
            c = (uint8_t)(c | length);
        else if (form == 1)
            c = (uint8_t)(c | 0x10 | (length >> 8));
        else
            c = (uint8_t)(c | 0x20 | (rng() % 2 ? 0x10 : 0));   // with 0x20, 0x10 means nothing
        runs.push_back(c);
        if (!transparent)
            runs.push_back((uint8_t)rng());
        if (form == 1)
            runs.push_back((uint8_t)length);
        if (form == 2) {
            runs.push_back((uint8_t)(length >> 8));
            runs.push_back((uint8_t)length);
        }
    }
    *produced += length;
}

// Random run-length records, whole and damaged, decoded by the client and by
// a plain byte-by-byte decoder from the format: the output buffer (bytes
// that were there before, and guard bytes past bufferSize) must come out
// the same, byte for byte.
TEST(RdDecode, RandomRunsDecodeAsAPlainDecoderDoes)
{
    struct Kind {
        const char* name;
        int cut;              // 0: whole; 1: the record's length field ends the data early; 2: recordSize does
        int corruptBytes;     // data bytes overwritten at random
        bool randomData;      // the data are random bytes rather than runs
        long contentBelow;    // the content is what the runs produce, less up to this many bytes
        long contentAbove;    // or more by up to this many
        long bufferBelow;     // bufferSize below the content by up to this many
    };
    const Kind kinds[] = {
        {"whole runs, content as produced", 0, 0, false, 0, 0, 0},
        {"the runs end before the content", 0, 0, false, 0, 100, 0},
        {"content smaller than the runs", 0, 0, false, 200, 0, 0},
        {"buffer smaller than the content", 0, 0, false, 0, 0, 200},
        {"cut by the record length", 1, 0, false, 0, 0, 0},
        {"cut by the record size", 2, 0, false, 0, 0, 0},
        {"corrupt bytes", 0, 4, false, 50, 50, 50},
        {"random data", 0, 0, true, 0, 2000, 300},
    };
    std::mt19937 rng(67);
    const long guard = 64;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        for (int iteration = 0; iteration < 200; ++iteration) {
            SCOPED_TRACE(iteration);
            DgBytes runs;
            long produced = 0;
            if (k.randomData) {
                runs.resize(rng() % 400);
                for (uint8_t& b : runs)
                    b = (uint8_t)rng();
            } else {
                for (int n = 1 + (int)(rng() % 40); n > 0; --n)
                    appendRandomRun(rng, runs, &produced);
            }
            long content = produced + (long)(rng() % (k.contentAbove + 1)) - (long)(rng() % (k.contentBelow + 1));
            content = std::max(content, 0L);
            DgBytes record = dgRdRecordFromData((uint32_t)content, 1, DG_RD_RUN_LENGTH, 0, runs);
            for (int i = 0; i < k.corruptBytes && !runs.empty(); ++i)
                record[RD_HEADER_SIZE + rng() % runs.size()] = (uint8_t)rng();
            long recordSize = (long)record.size();
            long dataEnd = recordSize;
            if (k.cut == 1) {
                dataEnd = RD_HEADER_SIZE + (long)(rng() % (runs.size() + 1));
                dgSetU32(record, 12, (uint32_t)dataEnd);
            } else if (k.cut == 2) {
                recordSize = dataEnd = RD_HEADER_SIZE + (long)(rng() % (runs.size() + 1));
            }
            long bufferSize = std::max(content - (long)(rng() % (k.bufferBelow + 1)), 0L);
            // The record in a block of exactly recordSize bytes, and the
            // buffer with guard bytes after it: AddressSanitizer sees a
            // step past the record, the comparison a write past bufferSize.
            std::vector<uint8_t> exact(record.begin(), record.begin() + recordSize);
            std::vector<uint8_t> out((size_t)(bufferSize + guard));
            for (uint8_t& b : out)
                b = (uint8_t)rng();
            std::vector<uint8_t> want = out;
            long written = referenceDecodeRuns(exact.data() + RD_HEADER_SIZE, dataEnd - RD_HEADER_SIZE, want.data(),
                                               std::min(content, bufferSize));
            ASSERT_EQ(decodeRdGraphic(exact.data(), recordSize, out.data(), bufferSize, nullptr, nullptr, nullptr,
                                      nullptr),
                      out.data());
            auto differ = std::mismatch(out.begin(), out.end(), want.begin());
            ASSERT_TRUE(differ.first == out.end())
                << "byte " << (differ.first - out.begin()) << " of " << bufferSize << " (+" << guard
                << " guard), the plain decoder wrote " << written;
        }
    }
}

TEST(RdDecode, TheOwnPaletteFollowsThePixels)
{
    // Run-length pixels of 3 x 1 and a palette of two colours, coded as runs too.
    DgBytes runs = {0x83, 0x04, 0x06, 10, 20, 30, 40, 50, 60};
    DgBytes record = dgRdRecordFromData(3, 1, DG_RD_RUN_LENGTH | DG_RD_OWN_PALETTE, 6, runs);
    std::vector<uint8_t> out(16);
    Decoded d = decode(record, out);
    ASSERT_NE(d.result, nullptr);
    EXPECT_EQ(d.palette, 6);
    EXPECT_EQ(d.length, 9);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 10),
              (std::vector<uint8_t>{4, 4, 4, 10, 20, 30, 40, 50, 60, 0xEE}));
}

} // namespace
