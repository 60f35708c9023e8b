#include "png_image.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t be32(const unsigned char* p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

void putBe32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.push_back((unsigned char)(v >> s));
}

void putChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data)
{
    putBe32(out, (uint32_t)data.size());
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, (uInt)(out.size() - start));
    putBe32(out, (uint32_t)crc);
}

int paeth(int a, int b, int c)
{
    int p = a + b - c;
    int pa = abs(p - a), pb = abs(p - b), pc = abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

} // namespace

bool readPng(const std::string& path, RgbImage* out, std::string* error)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) {
        *error = "cannot open " + path;
        return false;
    }
    std::vector<unsigned char> file;
    unsigned char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        file.insert(file.end(), buffer, buffer + n);
    fclose(f);
    if (file.size() < 8 || memcmp(file.data(), SIGNATURE, 8) != 0) {
        *error = "not a PNG file";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> packed;
    for (size_t at = 8; at + 12 <= file.size();) {
        uint32_t length = be32(&file[at]);
        if (length > file.size() - at - 12) {
            *error = "cut chunk";
            return false;
        }
        const unsigned char* type = &file[at + 4];
        const unsigned char* data = &file[at + 8];
        if (memcmp(type, "IHDR", 4) == 0 && length >= 13) {
            width = (int)be32(data);
            height = (int)be32(data + 4);
            int depth = data[8], colourType = data[9], interlace = data[12];
            channels = colourType == 2 ? 3 : (colourType == 6 ? 4 : 0);
            if (depth != 8 || channels == 0 || interlace != 0 || width <= 0 || height <= 0 || width > 8192 ||
                height > 8192) {
                *error = "unsupported PNG layout";
                return false;
            }
        } else if (memcmp(type, "IDAT", 4) == 0) {
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    if (channels == 0) {
        *error = "no header";
        return false;
    }
    size_t stride = (size_t)width * channels;
    std::vector<unsigned char> raw((stride + 1) * height);
    uLongf rawSize = (uLongf)raw.size();
    if (uncompress(raw.data(), &rawSize, packed.data(), (uLong)packed.size()) != Z_OK || rawSize != raw.size()) {
        *error = "bad picture data";
        return false;
    }
    std::vector<unsigned char> previous(stride, 0), row(stride);
    out->width = width;
    out->height = height;
    out->pixels.assign((size_t)width * height, 0);
    for (int y = 0; y < height; ++y) {
        const unsigned char* line = &raw[(stride + 1) * y];
        int filter = line[0];
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= (size_t)channels ? row[i - channels] : 0;
            int b = previous[i];
            int c = i >= (size_t)channels ? previous[i - channels] : 0;
            int x = line[1 + i];
            switch (filter) {
            case 0: break;
            case 1: x += a; break;
            case 2: x += b; break;
            case 3: x += (a + b) / 2; break;
            case 4: x += paeth(a, b, c); break;
            default: *error = "bad row filter"; return false;
            }
            row[i] = (unsigned char)x;
        }
        for (int px = 0; px < width; ++px) {
            const unsigned char* p = &row[(size_t)px * channels];
            out->pixels[(size_t)y * width + px] = (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
        }
        previous = row;
    }
    return true;
}

bool writePng(const std::string& path, const RgbImage& image)
{
    size_t stride = (size_t)image.width * 3;
    std::vector<unsigned char> raw;
    raw.reserve((stride + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        // Each row stored as the difference to the pixel on its left.
        raw.push_back(1);
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.pixels[(size_t)y * image.width + x];
            uint32_t left = x > 0 ? image.pixels[(size_t)y * image.width + x - 1] : 0;
            for (int s = 16; s >= 0; s -= 8)
                raw.push_back((unsigned char)(((p >> s) & 0xFF) - ((left >> s) & 0xFF)));
        }
    }
    uLongf packedSize = compressBound((uLong)raw.size());
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), (uLong)raw.size(), 9) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<unsigned char> file(SIGNATURE, SIGNATURE + 8);
    std::vector<unsigned char> header;
    putBe32(header, (uint32_t)image.width);
    putBe32(header, (uint32_t)image.height);
    header.insert(header.end(), {8, 2, 0, 0, 0});
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", {});
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    bool ok = fwrite(file.data(), 1, file.size(), f) == file.size();
    return fclose(f) == 0 && ok;
}
