// The command line of the client, word by word in the order the client's
// option table expects: program, "updated", the data-file versions of every
// slot, the server entry, the drawing level and the window mode.
#include "launch_command_line.h"

#include <cstdio>
#include <cstring>

// Builds the client's argument words in a fixed order and can join them into one line of text.
// Each word passes through addWord, which appends to a bounded table, and buildLaunchCommandLine
// gathers the results so that a single failure empties the whole list.
const char CLIENT_PROGRAM_NAME[] = "tovi42";

namespace {

// Words 3 to 10.
const char* const BASE_AND_V2_WORDS[] = {
    "graphicbin:32", "graphicinfobin:32", "animebin:7", "animeinfobin:7",
    "graphicbinv2:6", "graphicinfobinv2:6", "animebinv2:1", "animeinfobinv2:1",
};
// Words 12 to 27.
const char* const LATER_SLOT_WORDS[] = {
    "graphicbinv3:22", "graphicinfobinv3:22", "animebinv3:11", "animeinfobinv3:11",
    "graphicbin_orb2:2", "graphicinfobin_orb2:2", "animebin_orb2:3", "animeinfobin_orb2:3",
    "graphicbin_orb3:1", "graphicinfobin_orb3:1", "animebin_orb3:2", "animeinfobin_orb3:2",
    "coordinatebinv3:2", "coordinateinfobinv3:2",
    "graphicbin_jd:1", "graphicinfobin_jd:1",
};

// Every format gets text first and number second; a plain "%s" ignores the number.
int addWord(LaunchCommandLine* line, const char* format, const char* text, int number)
{
    if (line->count >= LAUNCH_MAX_WORDS)
        return 0;
    char* word = line->words[line->count];
    int n = snprintf(word, LAUNCH_WORD_SIZE, format, text, number);
    // snprintf returns the full length wanted, so 128 or more means the word was cut; it is
    // dropped and not counted.
    if (n < 0 || n >= LAUNCH_WORD_SIZE) {
        word[0] = '\0';
        return 0;
    }
    ++line->count;
    return 1;
}

} // namespace

int buildLaunchCommandLine(LaunchCommandLine* out, const char* serverHost, int level, int windowMode,
                           int soundOff, int musicOff)
{
    out->count = 0;
    if (level < 1 || level > 4 || serverHost == nullptr)
        return 0;
    int ok = addWord(out, "%s", CLIENT_PROGRAM_NAME, 0);
    // Once a word fails, ok stays 0 although later words are still tried.
    ok &= addWord(out, "%s", "updated", 0);
    for (const char* w : BASE_AND_V2_WORDS)
        ok &= addWord(out, "%s", w, 0);
    ok &= addWord(out, "IP:0:%s:%d", serverHost, LAUNCH_PORT);
    for (const char* w : LATER_SLOT_WORDS)
        ok &= addWord(out, "%s", w, 0);
    // Word 28; level 2 gives "3Ddevice:2". The three optional words can bring the total to 31,
    // within the table's 32.
    ok &= addWord(out, "%s%d", "3Ddevice:", level);
    if (windowMode)
        ok &= addWord(out, "%s", "windowmode", 0);
    if (soundOff)
        ok &= addWord(out, "%s", "soundoff", 0);
    if (musicOff)
        ok &= addWord(out, "%s", "musicoff", 0);
    // A failed word would let later ones move up a place, so no partial list is handed out.
    if (!ok)
        out->count = 0;
    return ok;
}

int joinLaunchCommandLine(const LaunchCommandLine* line, char* out, int outSize)
{
    if (out == nullptr || outSize <= 0)
        return 0;
    out[0] = '\0';
    int used = 0;
    for (int i = 0; i < line->count; ++i) {
        int len = (int)strlen(line->words[i]);
        int need = len + (i > 0 ? 1 : 0);
        // Leaves room for the terminator: "ab" and "cd" need an outSize of 6.
        if (used + need >= outSize)
            return 0;
        if (i > 0)
            out[used++] = ' ';
        // Copies the terminator too, so out is a complete string even if the next word does not
        // fit.
        memcpy(out + used, line->words[i], (size_t)len + 1);
        used += len;
    }
    return 1;
}
