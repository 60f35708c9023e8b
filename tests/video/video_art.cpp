/*
 * Turns rows of letters into surface pixels and back, so a test can compare pictures as text. Both
 * directions share one formula: artPixel computes a letter's value, and artOf finds the letter by
 * recomputing values until one matches. Pixel reads and writes take the lock separately for each
 * pixel and use the same byte order, so a value survives the round trip.
 */
#include "video_art.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.#";

uint32_t rangeOf(const PlatPixelFormat& f)
{
    // Handled apart because shifting a 32-bit value by 32 is undefined.
    if (f.bitsPerPixel == 32)
        return 0xFFFFFFFFu;
    uint32_t range = (1u << f.bitsPerPixel) - 1u;
    // 555 also reports 16 bits but has 15 in use, so bit 15 is masked off.
    if (f.bitsPerPixel == 16 && f.redMask == 0x7C00)
        range = 0x7FFF;
    return range;
}

} // namespace

uint32_t artPixel(const PlatPixelFormat& format, char letter)
{
    const char* p = strchr(LETTERS, letter);
    EXPECT_NE(p, nullptr) << "no pixel for '" << letter << "'";
    // Counting from 1 keeps 0 free. At 8 bits 'A' gives 0x0F, 'B' 0x1E and '#' (k = 54) 810 mod
    // 256 = 0x2A.
    uint32_t k = p ? (uint32_t)(p - LETTERS) + 1 : 1;
    // An odd factor keeps the values distinct modulo every depth.
    return (k * 0x0103050Fu) & rangeOf(format);
}

PlatSurface* surfaceFromArt(const PlatPixelFormat& format, const Art& art)
{
    // The first row sets the width, so the art needs at least one row and none longer than the
    // first.
    PlatSurface* s = platCreateSurface((int)art[0].size(), (int)art.size(), &format, PLAT_MEM_SYSTEM, 0);
    EXPECT_NE(s, nullptr);
    if (!s)
        return nullptr;
    for (size_t y = 0; y < art.size(); ++y)
        for (size_t x = 0; x < art[y].size(); ++x)
            setPixel(s, (int)x, (int)y, artPixel(format, art[y][x]));
    return s;
}

uint32_t pixelAt(PlatSurface* s, int x, int y)
{
    PlatSurfaceLock lock;
    EXPECT_EQ(platLockSurface(s, &lock), PLAT_OK);
    int bpp = lock.format.bitsPerPixel / 8;
    const uint8_t* p = (const uint8_t*)lock.pixels + (size_t)y * lock.pitch + (size_t)x * bpp;
    uint32_t v = 0;
    // Lowest byte first, whatever the host's byte order; 24-bit pixels take three bytes.
    for (int i = 0; i < bpp; ++i)
        v |= (uint32_t)p[i] << (8 * i);
    platUnlockSurface(s);
    return v;
}

void setPixel(PlatSurface* s, int x, int y, uint32_t value)
{
    PlatSurfaceLock lock;
    // ASSERT_EQ returns from this function alone; the caller carries on.
    ASSERT_EQ(platLockSurface(s, &lock), PLAT_OK);
    int bpp = lock.format.bitsPerPixel / 8;
    uint8_t* p = (uint8_t*)lock.pixels + (size_t)y * lock.pitch + (size_t)x * bpp;
    for (int i = 0; i < bpp; ++i)
        p[i] = (uint8_t)(value >> (8 * i));
    platUnlockSurface(s);
}

Art artOf(PlatSurface* s)
{
    PlatPixelFormat f;
    platSurfaceFormat(s, &f);
    Art art;
    for (int y = 0; y < platSurfaceHeight(s); ++y) {
        std::string row;
        for (int x = 0; x < platSurfaceWidth(s); ++x) {
            uint32_t v = pixelAt(s, x, y);
            // '?' is not in LETTERS, so it can't be mistaken for a real match.
            char c = '?';
            for (const char* l = LETTERS; *l; ++l)
                if (artPixel(f, *l) == v) {
                    c = *l;
                    break;
                }
            row += c;
        }
        art.push_back(row);
    }
    return art;
}

std::vector<NamedFormat> allTestFormats()
{
    std::vector<NamedFormat> out;
    PlatPixelFormat f;
    platDefaultPixelFormat(8, &f);
    out.push_back({"8", f});
    platDefaultPixelFormat(16, &f);
    out.push_back({"565", f});
    platPixelFormat555(&f);
    out.push_back({"555", f});
    platDefaultPixelFormat(24, &f);
    out.push_back({"24", f});
    platDefaultPixelFormat(32, &f);
    out.push_back({"32", f});
    return out;
}
