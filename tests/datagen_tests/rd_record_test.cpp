// RD records against bytes worked out by hand from the record format.
#include "reference_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace {

// Takes the pixels in reading order, one byte each. It does not compare their number with w * h,
// so each caller must pass exactly that many.
DgImage imageOf(int w, int h, std::initializer_list<uint8_t> topFirst)
{
    DgImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(topFirst.begin(), topFirst.end());
    return image;
}

} // namespace

TEST(RdRecord, RawAndRunLengthRecordsMatchHandWorkedBytes)
{
    struct Case {
        const char* name;
        DgImage image;
        bool runLength;
        DgBytes palette;
        DgBytes expected;
    };
    // The last header field is the whole record's length. The first case has 16 header bytes and 6
    // pixels, so 22; the second has 20 with its palette length field, 4 pixels and 3 palette
    // bytes, so 27. In the third the bottom row 7 0 0 9 9 9 comes first, and its two zeros already
    // make a fill (0xC2), whereas the pair of fives in the fourth stays inside a literal. The full
    // screen is 640 * 480 = 307200 = 0x4B000 pixels, which gives 0xE4 0xB0 0x00.
    const Case cases[] = {
        {"raw: bottom row first, length counts the header",
         imageOf(3, 2, {1, 2, 3, 4, 5, 6}), false, {},
         {'R', 'D', 0x00, 0, 3, 0, 0, 0, 2, 0, 0, 0, 22, 0, 0, 0, 4, 5, 6, 1, 2, 3}},
        {"raw with own palette: length field at 16, palette after the pixels",
         imageOf(2, 2, {1, 2, 3, 4}), false, {30, 20, 10},
         {'R', 'D', 0x02, 0, 2, 0, 0, 0, 2, 0, 0, 0, 27, 0, 0, 0, 3, 0, 0, 0, 3, 4, 1, 2, 30, 20, 10}},
        {"runs: literal, zero fill by flag, value fills, literal, zero fill",
         imageOf(6, 3, {0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 1, 2, 7, 0, 0, 9, 9, 9}), true, {},
         {'R', 'D', 0x01, 0, 6, 0, 0, 0, 3, 0, 0, 0, 27, 0, 0, 0,
          0x01, 7, 0xC2, 0x83, 9, 0x84, 3, 0x02, 1, 2, 0xC6}},
        {"runs with own palette: the palette is coded in the same runs",
         imageOf(2, 1, {5, 5}), true, {3, 2, 1, 0, 0, 0},
         {'R', 'D', 0x03, 0, 2, 0, 0, 0, 1, 0, 0, 0, 27, 0, 0, 0, 6, 0, 0, 0,
          0x05, 5, 5, 3, 2, 1, 0xC3}},
        {"a screen of transparent pixels is one long zero fill",
         dgMakeImage(640, 480, 0), true, {},
         {'R', 'D', 0x01, 0, 0x80, 2, 0, 0, 0xE0, 1, 0, 0, 19, 0, 0, 0, 0xE4, 0xB0, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DgBytes record = dgEncodeRdRecord(c.image, c.runLength, c.palette);
        EXPECT_EQ(record, c.expected);
        // The strict reader must also accept the same bytes, and turning its bottom-first rows
        // round must give back the picture that went in.
        RefRecord decoded = refDecodeRecord(record.data(), record.size());
        ASSERT_TRUE(decoded.ok) << decoded.error;
        EXPECT_EQ(refImageOf(decoded).pixels, c.image.pixels);
    }
}

TEST(RdRecord, EveryRunFormHasItsHandWorkedBytes)
{
    struct Fill {
        uint8_t value;
        size_t count;
        DgRunForm form;
        bool zeroByFlag;
        DgBytes expected;
    };
    // In a fill's first byte 0x80 marks the fill, 0x40 says the value is zero and has no byte of
    // its own, and the low four bits begin the count. 0x10 adds one more count byte and 0x20 adds
    // two, high byte first. So 300 = 0x12C of value 4 is 0x91 0x04 0x2C, and 65552 = 0x10010 of
    // value 9 is 0xA1 0x09 0x00 0x10. The last two rows force a longer form than a count of 5
    // needs.
    const Fill fills[] = {
        {0, 5, DgRunForm::Shortest, true, {0xC5}},
        {7, 5, DgRunForm::Shortest, true, {0x85, 0x07}},
        {0, 3, DgRunForm::Shortest, false, {0x83, 0x00}},
        {1, 16, DgRunForm::Shortest, true, {0x90, 0x01, 0x10}},
        {4, 300, DgRunForm::Shortest, true, {0x91, 0x04, 0x2C}},
        {0, 300, DgRunForm::Shortest, true, {0xD1, 0x2C}},
        {1, 4096, DgRunForm::Shortest, true, {0xA0, 0x01, 0x10, 0x00}},
        {9, 65552, DgRunForm::Shortest, true, {0xA1, 0x09, 0x00, 0x10}},
        {0, 0xFFFFF, DgRunForm::Shortest, true, {0xEF, 0xFF, 0xFF}},
        {9, 5, DgRunForm::Word, true, {0xA0, 0x09, 0x00, 0x05}},
        {0, 5, DgRunForm::Byte, true, {0xD0, 0x05}},
    };
    for (const Fill& f : fills) {
        SCOPED_TRACE("fill of " + std::to_string(f.count) + " x " + std::to_string(f.value));
        DgBytes out;
        dgAppendFillRun(out, f.value, f.count, f.form, f.zeroByFlag);
        EXPECT_EQ(out, f.expected);
    }

    struct Literal {
        size_t count;
        DgRunForm form;
        DgBytes header;
    };
    // Literal counts have four bits, or twelve with 0x10 set: 768 = 0x300 becomes 0x13 0x00, and
    // 4095 is the largest that fits.
    const Literal literals[] = {
        {3, DgRunForm::Shortest, {0x03}},        {15, DgRunForm::Shortest, {0x0F}},
        {16, DgRunForm::Shortest, {0x10, 0x10}}, {768, DgRunForm::Shortest, {0x13, 0x00}},
        {4095, DgRunForm::Shortest, {0x1F, 0xFF}}, {2, DgRunForm::Byte, {0x10, 0x02}},
    };
    for (const Literal& l : literals) {
        SCOPED_TRACE("literal of " + std::to_string(l.count));
        DgBytes bytes(l.count);
        // Neighbouring bytes differ, so a lost or shifted byte in the copy shows.
        for (size_t i = 0; i < bytes.size(); i++)
            bytes[i] = static_cast<uint8_t>(i * 3 + 1);
        DgBytes out;
        dgAppendLiteralRun(out, bytes.data(), bytes.size(), l.form);
        DgBytes expected = l.header;
        expected.insert(expected.end(), bytes.begin(), bytes.end());
        EXPECT_EQ(out, expected);
    }
}

TEST(RdRecord, RunsThatDoNotFitTheirFormAreRefused)
{
    // One output buffer serves all the refused calls and must still be empty after them: a refusal
    // may not leave half a run behind. The 5000 source bytes cover the longest literal asked for,
    // 4096.
    DgBytes out, bytes(5000, 1);
    EXPECT_THROW(dgAppendLiteralRun(out, bytes.data(), 4096), std::invalid_argument);
    // Literals have no word form, so even a length of 3 is refused there.
    EXPECT_THROW(dgAppendLiteralRun(out, bytes.data(), 3, DgRunForm::Word), std::invalid_argument);
    EXPECT_THROW(dgAppendLiteralRun(out, bytes.data(), 16, DgRunForm::Nibble), std::invalid_argument);
    EXPECT_THROW(dgAppendFillRun(out, 1, 16, DgRunForm::Nibble), std::invalid_argument);
    EXPECT_THROW(dgAppendFillRun(out, 1, 4096, DgRunForm::Byte), std::invalid_argument);
    // 0x100000 is one more than the twenty count bits of the longest fill can hold.
    EXPECT_THROW(dgAppendFillRun(out, 1, 0x100000), std::invalid_argument);
    EXPECT_TRUE(out.empty());
    DgImage bad = dgMakeImage(4, 4, 0);
    // This leaves 15 pixels for a 4 by 4 picture, which must be refused before rows are read by
    // width and height.
    bad.pixels.pop_back();
    EXPECT_THROW(dgEncodeRdRecord(bad, true), std::invalid_argument);
}

TEST(RdRecord, RunLengthCodingGivesBackLongAndMixedContent)
{
    // Runs on both sides of every length limit (15, 4095, 1048575), literal
    // stretches longer than one literal run, and pairs and triples.
    std::mt19937 random(42);
    // The generator has a fixed seed and a sequence set by the C++ standard, so every run of the
    // test codes the same bytes.
    DgBytes content;
    auto run = [&](uint8_t v, size_t n) { content.insert(content.end(), n, v); };
    // About one byte in seven is forced to zero, so stray zeros also turn up within the literal
    // stretches.
    auto noise = [&](size_t n) {
        for (size_t i = 0; i < n; i++)
            content.push_back(static_cast<uint8_t>(random() % 7 == 0 ? 0 : random()));
    };
    run(0, 1); noise(3); run(5, 2); run(0, 2); run(6, 3); noise(1);
    run(0, 15); run(0, 16); run(1, 15); run(2, 16); noise(20);
    // 9000 bytes of noise are more than two full literals of 4095 can carry.
    run(0, 4095); run(3, 4096); noise(9000); run(4, 65552);
    // The first fill is seven longer than one run allows, and the second leaves a single byte over
    // after two full runs.
    run(0, 0xFFFFF + 7); run(8, 0xFFFFF * 2 + 1); noise(4095); noise(1);
    run(9, 1);

    DgBytes runs = dgRunLengthEncode(content.data(), content.size());
    // The content goes in as one row of its full length, so row order plays no part and the
    // decoded bytes can be compared directly.
    DgBytes record = dgRdRecordFromData(static_cast<uint32_t>(content.size()), 1, DG_RD_RUN_LENGTH, 0, runs);
    RefRecord decoded = refDecodeRecord(record.data(), record.size());
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_TRUE(decoded.content == content);
    // Only about 13,000 of some 3.2 million bytes are noise. The bound of a fiftieth, about
    // 64,000, therefore leaves room for the literals but fails if long fills are not packed.
    EXPECT_LT(runs.size(), content.size() / 50);
}
