/*
 * Turns a text description into a map and writes it out as a cache file, beside region checksums
 * and the .cut and .aut files. The parser fills three layers of equal size, indexed x + width * y,
 * and the cache writer and the checksum both read them by that index. Both also set 0xC000 on
 * attributes, though the checksum's mask takes those bits off again.
 */
#include "datagen/dg_map.h"

#include <map>
#include <sstream>
#include <stdexcept>

static std::vector<uint16_t>* layerNamed(DgMap& map, const std::string& name)
{
    if (name == "ground")
        return &map.ground;
    if (name == "objects")
        return &map.objects;
    if (name == "attrs")
        return &map.attrs;
    throw std::runtime_error("map: unknown layer " + name);
}

DgMap dgParseMap(const std::string& text)
{
    DgMap map;
    // One legend per layer, so a character can mean different values in different layers; a
    // repeated character takes its latest value.
    std::map<std::string, std::map<char, int>> legends;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#')
            continue;
        if (word == "size") {
            words >> map.width >> map.height;
            if (map.width <= 0 || map.height <= 0)
                throw std::runtime_error("map: bad size");
            // Each size line clears all three layers, so it has to stand before the rows it is
            // meant for.
            size_t cells = (size_t)map.width * (size_t)map.height;
            map.ground.assign(cells, 0);
            map.objects.assign(cells, 0);
            map.attrs.assign(cells, 0);
        } else if (word == "id") {
            words >> map.kind >> map.id;
        } else if (word == "ident") {
            words >> map.ident0 >> map.ident1;
        } else if (word == "legend") {
            std::string layer, c;
            int value = 0;
            if (!(words >> layer >> c >> value) || c.size() != 1)
                throw std::runtime_error("map: bad legend " + line);
            legends[layer][c[0]] = value;
        } else {
            // Any word that is no directive is taken for a layer name, so a misspelt directive
            // ends in the unknown layer error.
            std::vector<uint16_t>* layer = layerNamed(map, word);
            if (map.width == 0)
                throw std::runtime_error("map: size must come first");
            // Only legend lines above the layer count, since the rows are translated as they are
            // read.
            const std::map<char, int>& legend = legends[word];
            for (int y = 0; y < map.height; y++) {
                std::string row;
                // Rows are taken raw from the text, so a '#' or a blank in them is a cell, not a
                // comment or a gap; characters past the width are ignored.
                if (!std::getline(in, row) || (int)row.size() < map.width)
                    throw std::runtime_error("map: short row in " + word);
                for (int x = 0; x < map.width; x++) {
                    auto it = legend.find(row[x]);
                    (*layer)[x + map.width * y] = it == legend.end() ? 0 : (uint16_t)it->second;
                }
            }
        }
    }
    if (map.width == 0)
        throw std::runtime_error("map: no size");
    return map;
}

// A null list means the whole map was received, an empty one that nothing was, which leaves every
// cell zero. The map's kind and id are not written.
static DgBytes cacheFile(const DgMap& map, const std::vector<DgRect>* received)
{
    DgBytes out;
    out.push_back('M');
    out.push_back('A');
    out.push_back('P');
    out.push_back(1);
    dgPutI32(out, map.ident0);
    dgPutI32(out, map.ident1);
    dgPutI32(out, map.width);
    dgPutI32(out, map.height);
    const std::vector<uint16_t>* layers[3] = {&map.ground, &map.objects, &map.attrs};
    for (int layer = 0; layer < 3; layer++) {
        for (int y = 0; y < map.height; y++) {
            for (int x = 0; x < map.width; x++) {
                bool inside = received == nullptr;
                if (received)
                    for (const DgRect& r : *received)
                        inside = inside || (x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2);
                uint16_t v = inside ? (*layers[layer])[x + map.width * y] : 0;
                // A received cell with attribute 0 is stored as 0xC000, which tells it from one
                // never received.
                if (inside && layer == 2)
                    v |= 0xC000;
                dgPutU16(out, v);
            }
        }
    }
    return out;
}

DgBytes dgMapCacheFile(const DgMap& map)
{
    return cacheFile(map, nullptr);
}

DgBytes dgMapCacheFile(const DgMap& map, const std::vector<DgRect>& received)
{
    return cacheFile(map, &received);
}

// The register starts at 0, so leading zero bytes leave it unchanged and all-zero data gives 0.
// The single byte 0x01 gives 0x80: its lowest bit enters first and is shifted up seven times.
uint16_t dgBitwiseCrc(const DgBytes& bytes)
{
    uint16_t reg = 0;
    for (uint8_t b : bytes) {
        for (int bit = 0; bit < 8; bit++) {
            // The top bit has to be read before the shift drops it.
            bool top = (reg & 0x8000) != 0;
            reg = (uint16_t)((reg << 1) | ((b >> bit) & 1));
            if (top)
                reg ^= 0x1021;
        }
    }
    return reg;
}

DgRegionCrc dgRegionCrc(const DgMap& map, const DgRect& region, int mode)
{
    DgBytes bytes[3];
    const std::vector<uint16_t>* layers[3] = {&map.ground, &map.objects, &map.attrs};
    // Widened before subtracting, so extreme corners cannot overflow an int.
    long long stride = (long long)region.x2 - region.x1;
    long long rows = (long long)region.y2 - region.y1;
    for (int i = 0; i < 729; i++) {
        for (int layer = 0; layer < 3; layer++) {
            uint16_t v = 0;
            // The stride test comes first because an empty region would otherwise divide by zero
            // below. A region 100 wide is covered for seven full rows and 29 cells of the eighth.
            if (stride > 0 && rows > 0 && i < stride * rows) {
                long long x = region.x1 + i % stride, y = region.y1 + i / stride;
                if (x >= 0 && x < map.width && y >= 0 && y < map.height) {
                    v = (*layers[layer])[(size_t)(x + (long long)map.width * y)];
                    // Both masks lie below 0xC000, so the received bits never reach the checksum:
                    // 0x1234 counts as 0x034 in mode 1 and as 0x234 otherwise.
                    if (layer == 2)
                        v = (uint16_t)((v | 0xC000) & (mode == 1 ? 0x1FF : 0xFFF));
                }
            }
            dgPutU16(bytes[layer], v);
        }
    }
    return {dgBitwiseCrc(bytes[0]), dgBitwiseCrc(bytes[1]), dgBitwiseCrc(bytes[2])};
}

// The counts are written as given, without comparing them to the records. Two records make 12 + 2
// * 18 = 48 bytes.
DgBytes dgCutFile(const std::vector<DgCutRecord>& records, int16_t c0, int16_t c1, int16_t c2)
{
    DgBytes out(6, 0);
    dgPutU16(out, (uint16_t)c0);
    dgPutU16(out, (uint16_t)c1);
    dgPutU16(out, (uint16_t)c2);
    for (const DgCutRecord& r : records) {
        dgPutI32(out, r.graphicNo);
        for (int16_t v : {r.kind, r.srcX, r.srcY, r.srcWidth, r.srcHeight, r.offsetX, r.offsetY})
            dgPutU16(out, (uint16_t)v);
    }
    return out;
}

DgBytes dgCutFile(const std::vector<DgCutRecord>& records)
{
    return dgCutFile(records, (int16_t)records.size(), 0, 0);
}

DgBytes dgAutFile(uint8_t r, uint8_t g, uint8_t b)
{
    DgBytes out;
    // The file has no header, so its size is exactly these 477603 bytes.
    out.reserve(399 * 399 * 3);
    for (int i = 0; i < 399 * 399; i++) {
        out.push_back(r);
        out.push_back(g);
        out.push_back(b);
    }
    return out;
}
