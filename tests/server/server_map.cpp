/*
 * Loading parses the whole file into a DgMap; the two value builders then only read that map and
 * return message arguments as ScriptValues in sending order. A rectangle's far corner is exclusive
 * in mapRectValues, and cells beyond the map count as 0.
 */
#include "server_map.h"

#include "net/line_codec.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

bool loadServerMap(const std::string& path, DgMap* out, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read the map " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        *out = dgParseMap(text.str());
    } catch (const std::exception& e) {
        *error = path + ": " + e.what();
        return false;
    }
    return true;
}

static ScriptValue intValue(int32_t n)
{
    ScriptValue v;
    v.number = n;
    return v;
}

std::vector<ScriptValue> mapCheckValues(const DgMap& map, int mode, const int region[4])
{
    DgRegionCrc crc = dgRegionCrc(map, DgRect{region[0], region[1], region[2], region[3]}, mode);
    return {intValue(map.kind), intValue(map.id),    intValue(region[0]),  intValue(region[1]), intValue(region[2]),
            intValue(region[3]), intValue(crc.ground), intValue(crc.objects), intValue(crc.attrs)};
}

bool mapRectValues(const DgMap& map, int x1, int y1, int x2, int y2, std::vector<ScriptValue>* out)
{
    long long w = (long long)x2 - x1, h = (long long)y2 - y1;
    // Both sides must be positive, so equal or swapped corners are refused before anything is
    // written to *out. From (10,5) to (13,7) the sides are 3 and 2, which gives 6 cells.
    if (w <= 0 || h <= 0 || w * h > SERVER_MAP_RECT_MAX)
        return false;
    const std::vector<uint16_t>* layers[3] = {&map.ground, &map.objects, &map.attrs};
    std::string text;
    for (int l = 0; l < 3; l++) {
        if (l > 0)
            text += '|';
        for (int y = y1; y < y2; y++) {
            for (int x = x1; x < x2; x++) {
                int v = 0;
                // The bounds test comes before the index is formed; an outside cell still adds its
                // 0, so the three fields keep the same number of values.
                if (x >= 0 && y >= 0 && x < map.width && y < map.height)
                    v = (*layers[l])[(size_t)x + (size_t)map.width * (size_t)y];
                // Only the first cell goes without a comma; rows have no mark of their own.
                if (x > x1 || y > y1)
                    text += ',';
                text += encodeBase62(v);
            }
        }
    }
    ScriptValue t;
    t.kind = ScriptValue::TEXT;
    t.text = text;
    *out = {intValue(map.kind), intValue(map.id), intValue(x1), intValue(y1), intValue(x2), intValue(y2), t};
    return true;
}
