#include "input/screenshot.h"

#include "base/little_endian.h"
#include "input/chat_log.h"
#include "plat_core.h"
#include "plat_text.h"
#include "plat_video.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Colour and kind of the screenshot's chat line.
const int SCREENSHOT_LINE_COLOUR = 4;
const int SCREENSHOT_LINE_KIND = 3;

// The chat line: the text's start, the file name, then ")". The success
// line is Big5, the failures are CP949.
void postResult(const char* start, const char* name, int codePage)
{
    std::string line = start;
    line += name;
    line += ")";
    addChatLogLine(line.c_str(), SCREENSHOT_LINE_COLOUR, SCREENSHOT_LINE_KIND, codePage);
}

int lowestBit(uint32_t mask)
{
    int shift = 0;
    while (mask != 0 && !(mask & 1u)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// One channel of a 16-bit pixel at 8 bits: shifted down by its position and
// up by the bits it lacks, so its low bits are 0.
uint8_t channel16(uint32_t pixel, uint32_t mask)
{
    int loss = 8 - countBits(mask);
    uint32_t v = (pixel & mask) >> lowestBit(mask);
    return (uint8_t)(loss >= 0 ? v << loss : v >> -loss);
}

// Converts the locked picture (rows top first) into the file's rows: bottom
// first, blue, green, red. 0 for a depth without a conversion.
int convertLockedPicture(const PlatSurfaceLock* lock, uint8_t* out)
{
    const PlatPixelFormat* f = &lock->format;
    uint8_t palette[256 * 3];
    if (f->bitsPerPixel == 8)
        platGetDisplayPalette(palette);
    else if (f->bitsPerPixel != 16 && f->bitsPerPixel != 24 && f->bitsPerPixel != 32)
        return 0;
    int rowSize = bmpRowSize(SCREENSHOT_WIDTH);
    for (int y = 0; y < SCREENSHOT_HEIGHT; ++y) {
        const uint8_t* src = (const uint8_t*)lock->pixels + (size_t)y * (size_t)lock->pitch;
        uint8_t* dst = out + (size_t)(SCREENSHOT_HEIGHT - 1 - y) * (size_t)rowSize;
        for (int x = 0; x < SCREENSHOT_WIDTH; ++x, dst += 3) {
            switch (f->bitsPerPixel) {
            case 8: {
                const uint8_t* rgb = palette + src[x] * 3;
                dst[0] = rgb[2];
                dst[1] = rgb[1];
                dst[2] = rgb[0];
                break;
            }
            case 16: {
                uint32_t p = (uint32_t)src[2 * x] | ((uint32_t)src[2 * x + 1] << 8);
                dst[0] = channel16(p, f->blueMask);
                dst[1] = channel16(p, f->greenMask);
                dst[2] = channel16(p, f->redMask);
                break;
            }
            case 24:
                memcpy(dst, src + 3 * x, 3);
                break;
            default: {
                const uint8_t* p = src + 4 * x;
                // 0x00RRGGBB, little-endian: blue, green, red come first.
                dst[0] = p[0];
                dst[1] = p[1];
                dst[2] = p[2];
                break;
            }
            }
        }
    }
    return 1;
}

// The picture as the screen showed it at the last present, when the
// displayed surface cannot be locked. 0 with the chat line on a failure.
int readPresentedPicture(uint8_t* out, const char* name)
{
    uint8_t* rgb = (uint8_t*)malloc((size_t)SCREENSHOT_WIDTH * SCREENSHOT_HEIGHT * 3);
    if (!rgb) {
        postResult(CP949("화상의 보존에 실패했습니다(G2). ("), name, CP_949);
        return 0;
    }
    if (!platReadPresentedFrameRGB(rgb)) {
        free(rgb);
        postResult(CP949("화상의 보존에 실패했습니다(G3). ("), name, CP_949);
        return 0;
    }
    int rowSize = bmpRowSize(SCREENSHOT_WIDTH);
    for (int y = 0; y < SCREENSHOT_HEIGHT; ++y) {
        const uint8_t* src = rgb + (size_t)y * SCREENSHOT_WIDTH * 3;
        uint8_t* dst = out + (size_t)(SCREENSHOT_HEIGHT - 1 - y) * (size_t)rowSize;
        for (int x = 0; x < SCREENSHOT_WIDTH; ++x) {
            dst[3 * x] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        }
    }
    free(rgb);
    return 1;
}

} // namespace

int countBits(uint32_t value)
{
    int n = 0;
    for (; value != 0; value &= value - 1)
        ++n;
    return n;
}

int bmpRowSize(int width)
{
    return (width * 3 + 3) & ~3;
}

int writeBmpFile(const uint8_t* pixels, int width, int height, const char* path)
{
    if (!pixels || width <= 0 || height <= 0 || width > 0x7FFFFF / 3 || !path)
        return 0;
    uint64_t imageSize = (uint64_t)height * (uint64_t)bmpRowSize(width);
    if (imageSize > 0x7FFFFFFFu - BMP_HEADER_SIZE)
        return 0;
    uint8_t fileHeader[14] = {'B', 'M'};
    writeLe32(fileHeader + 2, (uint32_t)(BMP_HEADER_SIZE + imageSize));
    writeLe32(fileHeader + 10, BMP_HEADER_SIZE);
    uint8_t infoHeader[40] = {};
    writeLe32(infoHeader, 40);
    writeLe32(infoHeader + 4, (uint32_t)width);
    writeLe32(infoHeader + 8, (uint32_t)height);
    writeLe16(infoHeader + 12, 1);
    writeLe16(infoHeader + 14, 24);

    FILE* f = platOpenFile(path, "wb");
    if (!f)
        return 0;
    int ok = fwrite(fileHeader, 1, sizeof fileHeader, f) == sizeof fileHeader;
    ok = ok && fwrite(infoHeader, 1, sizeof infoHeader, f) == sizeof infoHeader;
    ok = ok && fwrite(pixels, 1, (size_t)imageSize, f) == (size_t)imageSize;
    if (fclose(f) != 0)
        ok = 0;
    return ok;
}

void saveScreenshot(void)
{
    // The picture is our own presented frame: its origin is the client
    // area's, in window mode and full screen alike.
    if (!platMakeDirectory("screenshot"))
        return;

    PlatLocalTime now;
    platGetLocalTime(&now);
    char name[64];
    int n = 0;
    for (; n < SCREENSHOTS_PER_DAY; ++n) {
        snprintf(name, sizeof name, "screenshot\\QM%02d%02d%02d_%03d.bmp", now.year % 100, now.month, now.day, n);
        if (!platFileExists(name))
            break;
    }
    if (n == SCREENSHOTS_PER_DAY) {
        addChatLogLine(CP949("오늘은 더 이상 화상을 보존할 수 없습니다. "), SCREENSHOT_LINE_COLOUR, SCREENSHOT_LINE_KIND,
                       CP_949);
        return;
    }

    size_t imageSize = (size_t)SCREENSHOT_HEIGHT * (size_t)bmpRowSize(SCREENSHOT_WIDTH);
    uint8_t* image = (uint8_t*)calloc(1, imageSize);
    if (!image) {
        postResult(CP949("화상의 보존에 실패했습니다(G1). ("), name, CP_949);
        return;
    }

    PlatSurface* primary = platDisplayPrimary();
    PlatSurfaceLock lock;
    if (primary && platLockSurface(primary, &lock) == PLAT_OK) {
        int converted = lock.width >= SCREENSHOT_WIDTH && lock.height >= SCREENSHOT_HEIGHT &&
                        convertLockedPicture(&lock, image);
        if (platUnlockSurface(primary) != PLAT_OK) {
            free(image);
            return;
        }
        if (converted && writeBmpFile(image, SCREENSHOT_WIDTH, SCREENSHOT_HEIGHT, name))
            postResult(BIG5("畫面截取成功﹝("), name, CP_BIG5);
        else
            postResult(CP949("화상의 보존에 실패했습니다. ("), name, CP_949);
    } else if (readPresentedPicture(image, name)) {
        if (writeBmpFile(image, SCREENSHOT_WIDTH, SCREENSHOT_HEIGHT, name))
            postResult(BIG5("畫面截取成功﹝("), name, CP_BIG5);
        else
            postResult(CP949("화상의 보존에 실패했습니다(7). ("), name, CP_949);
    }
    free(image);
}
