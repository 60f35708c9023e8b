#include "core/command_line.h"

#include "base/game_state.h"
#include "base/main_window_state.h"
#include "net/server_table.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

struct BinFileWord {
    const char* word;
    const char* pattern;
};

// [kind][slot]: the word that sets the file's version and the name it gives.
const BinFileWord BinFileWords[BIN_KIND_COUNT][BIN_SLOT_COUNT] = {
    {{"graphicbin:", "graphic_%d.bin"},
     {"graphicbinex:", "graphicex_%d.bin"},
     {"graphicbinv2:", "graphicv2_%d.bin"},
     {"graphicbinv3:", "graphicv3_%d.bin"},
     {"graphicbin_orb2:", "ORB2\\graphic_orb2_%d.bin"},
     {"graphicbin_orb3:", "ORB3\\graphic_orb3_%d.bin"},
     {"graphicbin_jd:", "JD\\graphic_jd_%d.bin"}},
    {{"graphicinfobin:", "graphicInfo_%d.bin"},
     {"graphicinfobinex:", "graphicinfoex_%d.bin"},
     {"graphicinfobinv2:", "graphicinfov2_%d.bin"},
     {"graphicinfobinv3:", "graphicinfov3_%d.bin"},
     {"graphicinfobin_orb2:", "ORB2\\graphicinfo_orb2_%d.bin"},
     {"graphicinfobin_orb3:", "ORB3\\graphicinfo_orb3_%d.bin"},
     {"graphicinfobin_jd:", "JD\\graphicinfo_jd_%d.bin"}},
    {{"animebin:", "anime_%d.bin"},
     {"animebinex:", "animeex_%d.bin"},
     {"animebinv2:", "animev2_%d.bin"},
     {"animebinv3:", "animev3_%d.bin"},
     {"animebin_orb2:", "ORB2\\anime_orb2_%d.bin"},
     {"animebin_orb3:", "ORB3\\anime_orb3_%d.bin"},
     {"animebin_jd:", "JD\\anime_jd_%d.bin"}},
    {{"animeinfobin:", "animeinfo_%d.bin"},
     {"animeinfobinex:", "animeinfoex_%d.bin"},
     {"animeinfobinv2:", "animeinfov2_%d.bin"},
     {"animeinfobinv3:", "animeinfov3_%d.bin"},
     {"animeinfobin_orb2:", "ORB2\\animeinfo_orb2_%d.bin"},
     {"animeinfobin_orb3:", "ORB3\\animeinfo_orb3_%d.bin"},
     {"animeinfobin_jd:", "JD\\animeinfo_jd_%d.bin"}},
    {{"coordinatebin:", "coordinate_%d.bin"},
     {"coordinatebinex:", "coordinateex_%d.bin"},
     {"coordinatebinv2:", "coordinatev2_%d.bin"},
     {"coordinatebinv3:", "coordinatev3_%d.bin"},
     {"coordinatebin_orb2:", "ORB2\\coordinate_orb2_%d.bin"},
     {"coordinatebin_orb3:", "ORB3\\coordinate_orb3_%d.bin"},
     {"coordinatebin_jd:", "JD\\coordinate_jd_%d.bin"}},
    {{"coordinateinfobin:", "coordinateinfo_%d.bin"},
     {"coordinateinfobinex:", "coordinateinfoex_%d.bin"},
     {"coordinateinfobinv2:", "coordinateinfov2_%d.bin"},
     {"coordinateinfobinv3:", "coordinateinfov3_%d.bin"},
     {"coordinateinfobin_orb2:", "ORB2\\coordinateinfo_orb2_%d.bin"},
     {"coordinateinfobin_orb3:", "ORB3\\coordinateinfo_orb3_%d.bin"},
     {"coordinateinfobin_jd:", "JD\\coordinateinfo_jd_%d.bin"}},
};

// The value of the word's first occurrence, or null when the word is absent.
const char* findOptionValue(const char* word)
{
    const char* p = strstr(ClientCommandLine, word);
    return p ? p + strlen(word) : nullptr;
}

// Copies a text value up to the first white space, cut to the field on a
// character boundary (a byte of 0x80 or more and the byte after it are one).
void copyTextValue(const char* value, char* field, int fieldSize)
{
    int n = 0;
    while (value[n] != '\0' && !isspace((unsigned char)value[n])) {
        int len = 1;
        if ((unsigned char)value[n] >= 0x80 && value[n + 1] != '\0' && !isspace((unsigned char)value[n + 1]))
            len = 2;
        if (n + len > fieldSize - 1)
            break;
        n += len;
    }
    memcpy(field, value, (size_t)n);
    field[n] = '\0';
}

void readTextOption(const char* word, char* field, int fieldSize)
{
    const char* value = findOptionValue(word);
    if (value)
        copyTextValue(value, field, fieldSize);
}

// Reads a signed decimal number (leading white space skipped). Returns 1 and
// sets *out, or 0 when no digits follow or the number does not fit an int.
int readNumber(const char* text, int* out, const char** end)
{
    const char* p = text;
    while (isspace((unsigned char)*p))
        ++p;
    int negative = 0;
    if (*p == '+' || *p == '-')
        negative = (*p++ == '-');
    if (!isdigit((unsigned char)*p))
        return 0;
    long long v = 0;
    while (isdigit((unsigned char)*p)) {
        v = v * 10 + (*p++ - '0');
        if (v > (long long)INT_MAX + 1)
            return 0;
    }
    if (negative)
        v = -v;
    if (v < INT_MIN || v > INT_MAX)
        return 0;
    *out = (int)v;
    if (end)
        *end = p;
    return 1;
}

int readNumberOption(const char* word, int* out)
{
    const char* value = findOptionValue(word);
    return value ? readNumber(value, out, nullptr) : 0;
}

// Slot number of an alias name "*n", or -1 when the name is not one.
int aliasSlot(const char* name)
{
    int n;
    if (name[0] != '*' || !readNumber(name + 1, &n, nullptr))
        return -1;
    return (n >= 0 && n < BIN_SLOT_COUNT) ? n : -1;
}

void readBinFileWords(void)
{
    for (int kind = 0; kind < BIN_KIND_COUNT; ++kind) {
        for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
            int version;
            if (!readNumberOption(BinFileWords[kind][slot].word, &version))
                continue;
            // The coordinate kinds keep an alias: such a slot has no files of its own.
            if ((kind == BIN_COORD || kind == BIN_COORD_INFO) && aliasSlot(BinFileNames[kind][slot]) >= 0)
                continue;
            snprintf(BinFileNames[kind][slot], BIN_NAME_SIZE, BinFileWords[kind][slot].pattern, version);
        }
    }
    // Every alias takes the (possibly changed) name of the slot it names.
    for (int kind = 0; kind < BIN_KIND_COUNT; ++kind) {
        for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
            int target = aliasSlot(BinFileNames[kind][slot]);
            if (target < 0 || target == slot || aliasSlot(BinFileNames[kind][target]) >= 0)
                continue;
            memcpy(BinFileNames[kind][slot], BinFileNames[kind][target], BIN_NAME_SIZE);
        }
    }
}

} // namespace

void setClientCommandLine(int argc, char** argv)
{
    int n = 0;
    ClientCommandLine[0] = '\0';
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const char* arg = argv[i];
        if (i > 1) {
            if (n + 1 >= COMMAND_LINE_SIZE)
                break;
            ClientCommandLine[n++] = ' ';
        }
        for (int k = 0; arg[k] != '\0';) {
            int len = ((unsigned char)arg[k] >= 0x80 && arg[k + 1] != '\0') ? 2 : 1;
            if (n + len >= COMMAND_LINE_SIZE)
                break;
            memcpy(ClientCommandLine + n, arg + k, (size_t)len);
            n += len;
            k += len;
        }
        ClientCommandLine[n] = '\0';
    }
    ClientCommandLine[n] = '\0';
}

void parseCommandLine(void)
{
    readTextOption("newest:", NewestPath, sizeof NewestPath);
    readTextOption("datafolder:", DataFolder, sizeof DataFolder);
    readTextOption("binfolder:", BinFolder, sizeof BinFolder);
    readTextOption("mapfolder:", MapFolder, sizeof MapFolder);
    readBinFileWords();
    if (findOptionValue("windowmode"))
        WindowMode = 1;
    if (findOptionValue("nodelay"))
        TcpNoDelay = 0;
    if (const char* pos = findOptionValue("winpos:")) {
        int x, y;
        const char* end;
        if (readNumber(pos, &x, &end) && *end == ',' && readNumber(end + 1, &y, nullptr) && x >= 0 && y >= 0) {
            WindowPos.x = x;
            WindowPos.y = y;
        }
    }
    int mode;
    // Guard: "3Ddevice:" is clamped into the mode's 8 bits instead of wrapping to another mode.
    if (readNumberOption("3Ddevice:", &mode))
        RequestedDrawMode = (int8_t)(mode < INT8_MIN ? INT8_MIN : mode > INT8_MAX ? INT8_MAX : mode);
    if (findOptionValue("soundoff"))
        seEnabled = 0;
    if (findOptionValue("musicoff"))
        bgmEnabled = 0;
    GameMode = GAME_MODE_LOGIN;
    parseServerTable(ClientCommandLine);
}
