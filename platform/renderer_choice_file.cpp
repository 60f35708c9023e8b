// The remembered renderer choices: the settings folder, and reading and
// writing the file of entries (renderer_choice.h).
#include "renderer_choice.h"

#include "plat_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// Finds the settings folder and keeps a small text file of entries in it, ordered from oldest to
// latest. Both loading and saving go through readChoices, which reads the whole file and lets
// parseRendererChoices check the header and each line. Saving then replaces or adds one entry in
// memory and writes the complete file anew. A missing, overlong or foreign file counts as empty,
// so the next save replaces it. The work buffers are static, so these functions must not run in
// two threads at once.
static const char FILE_HEADER[] = "tovi42 renderer choice 1";
static const char FILE_NAME[] = "renderer.txt";

// A relative XDG_CONFIG_HOME is passed over for HOME, but an absolute one that does not fit is a
// failure without a second try. On failure out becomes an empty text, if it has any room.
int rendererChoiceFolder(char* out, size_t size)
{
    const char* config = platSetting("XDG_CONFIG_HOME", nullptr);
    int n = -1;
    if (config != nullptr && config[0] == '/') {
        n = snprintf(out, size, "%s/tovi42", config);
    } else {
        const char* home = platSetting("HOME", nullptr);
        if (home != nullptr && home[0] == '/')
            n = snprintf(out, size, "%s/.config/tovi42", home);
    }
    if (n < 0 || (size_t)n >= size) {
        if (size > 0)
            out[0] = '\0';
        return 0;
    }
    return 1;
}

// Copies the field [start, end) into out; 0 when it does not fit.
static int copyField(const char* start, const char* end, char* out, size_t size)
{
    size_t n = (size_t)(end - start);
    if (n >= size)
        return 0;
    memcpy(out, start, n);
    out[n] = '\0';
    return 1;
}

// One line (without its line break) as an entry.
static int parseEntry(const char* line, const char* end, RendererChoice* e)
{
    const char* fields[4];
    const char* fieldEnds[4];
    const char* p = line;
    for (int i = 0; i < 4; ++i) {
        fields[i] = p;
        while (p < end && *p != '\t')
            ++p;
        fieldEnds[i] = p;
        if (i < 3) {
            if (p == end)
                return 0;
            ++p;
        }
    }
    // Exactly three tabs are allowed: a fourth leaves p short of end. The key must not be empty,
    // while the renderer and version may be.
    if (p != end || fieldEnds[0] == fields[0])
        return 0;
    if (fieldEnds[1] - fields[1] != 1 || (fields[1][0] != '0' && fields[1][0] != '1'))
        return 0;
    if (!copyField(fields[0], fieldEnds[0], e->key, sizeof e->key) ||
        !copyField(fields[2], fieldEnds[2], e->renderer, sizeof e->renderer) ||
        !copyField(fields[3], fieldEnds[3], e->version, sizeof e->version))
        return 0;
    // A NUL inside a field would cut it short unseen.
    if (memchr(line, '\0', (size_t)(end - line)) != nullptr)
        return 0;
    e->softwareGl = fields[1][0] - '0';
    return 1;
}

int parseRendererChoices(const char* text, size_t length, RendererChoice* entries)
{
    if (text == nullptr || length == 0)
        return 0;
    const char* p = text;
    const char* end = text + length;
    const char* lineEnd = (const char*)memchr(p, '\n', length);
    if (lineEnd == nullptr)
        return 0;
    size_t headerLength = (size_t)(lineEnd - p);
    if (headerLength != sizeof FILE_HEADER - 1 || memcmp(p, FILE_HEADER, headerLength) != 0)
        return 0;
    p = lineEnd + 1;
    int count = 0;
    while (p < end) {
        lineEnd = (const char*)memchr(p, '\n', (size_t)(end - p));
        // A last line without a line break is read like the others.
        const char* next = lineEnd != nullptr ? lineEnd + 1 : end;
        if (lineEnd == nullptr)
            lineEnd = end;
        RendererChoice e;
        if (parseEntry(p, lineEnd, &e)) {
            // A key seen before: the later line holds.
            int at = 0;
            // Removing the earlier entry and appending the later one keeps the latest last: the
            // keys A, B, A end as B, A. A ninth different key pushes out entry 0.
            while (at < count && strcmp(entries[at].key, e.key) != 0)
                ++at;
            if (at < count) {
                memmove(&entries[at], &entries[at + 1], (size_t)(count - at - 1) * sizeof *entries);
                --count;
            } else if (count == RENDERER_CHOICE_ENTRIES) {
                memmove(&entries[0], &entries[1], (size_t)(count - 1) * sizeof *entries);
                --count;
            }
            entries[count++] = e;
        }
        p = next;
    }
    return count;
}

static int filePath(const char* folder, char* out, size_t size, const char* suffix)
{
    int n = snprintf(out, size, "%s/%s%s", folder, FILE_NAME, suffix);
    return n >= 0 && (size_t)n < size;
}

// Reads the file's entries; returns their count (0 when there is no file).
static int readChoices(const char* folder, RendererChoice* entries)
{
    char path[RENDERER_PATH_SIZE];
    if (!filePath(folder, path, sizeof path, ""))
        return 0;
    FILE* f = fopen(path, "rb");
    if (f == nullptr)
        return 0;
    // One byte more than the limit, so that a file of 8193 bytes or more shows itself as too long
    // instead of being read cut off.
    static char text[RENDERER_FILE_LIMIT + 1];
    size_t length = fread(text, 1, sizeof text, f);
    fclose(f);
    if (length > RENDERER_FILE_LIMIT)
        return 0;
    return parseRendererChoices(text, length, entries);
}

// The key is compared with its stored form, in which tabs and line breaks are blanks. out is left
// alone when there is no match.
int loadRendererChoice(const char* folder, const char* key, RendererChoice* out)
{
    static RendererChoice entries[RENDERER_CHOICE_ENTRIES];
    int count = readChoices(folder, entries);
    for (int i = count - 1; i >= 0; --i) {
        if (strcmp(entries[i].key, key) == 0) {
            *out = entries[i];
            return 1;
        }
    }
    return 0;
}

// Makes the folder and the folders on its way (owner only for new ones).
static int makeFolders(const char* folder)
{
    char path[RENDERER_PATH_SIZE];
    if (snprintf(path, sizeof path, "%s", folder) >= (int)sizeof path)
        return 0;
    // Starts after the leading slash and cuts the path at each later one: "/home/u/.config" makes
    // "/home", then "/home/u", and the whole path after the loop. A folder that exists already is
    // no failure.
    for (char* p = path + 1; *p != '\0'; ++p) {
        if (*p != '/')
            continue;
        *p = '\0';
        if (mkdir(path, 0700) != 0 && errno != EEXIST)
            return 0;
        *p = '/';
    }
    return mkdir(path, 0700) == 0 || errno == EEXIST;
}

// A tab in the text would add a field and a line break would split the entry, and parseEntry would
// refuse the line.
static void writeField(FILE* f, const char* text)
{
    for (const char* c = text; *c != '\0'; ++c)
        fputc((*c == '\t' || *c == '\n' || *c == '\r') ? ' ' : *c, f);
}

int saveRendererChoice(const char* folder, const RendererChoice* choice)
{
    if (choice->key[0] == '\0' || !makeFolders(folder))
        return 0;
    static RendererChoice entries[RENDERER_CHOICE_ENTRIES + 1];
    int count = readChoices(folder, entries);
    // The key as it will be read back, so the same key replaces its entry.
    RendererChoice stored = *choice;
    for (char* c = stored.key; *c != '\0'; ++c)
        if (*c == '\t' || *c == '\n' || *c == '\r')
            *c = ' ';
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (strcmp(entries[i].key, stored.key) != 0)
            entries[kept++] = entries[i];
    // Reached only when the file was full and held no entry with this key: the oldest goes,
    // leaving seven and room for the new one.
    if (kept == RENDERER_CHOICE_ENTRIES) {
        memmove(&entries[0], &entries[1], (size_t)(kept - 1) * sizeof *entries);
        --kept;
    }
    entries[kept++] = stored;

    // Written beside the file and renamed over it: a reader never sees half
    // a file, and two clients starting at once leave one whole file.
    char temp[RENDERER_PATH_SIZE];
    char path[RENDERER_PATH_SIZE];
    if (!filePath(folder, path, sizeof path, "") || !filePath(folder, temp, sizeof temp, ".new"))
        return 0;
    char suffix[32];
    snprintf(suffix, sizeof suffix, ".%ld", (long)getpid());
    if (strlen(temp) + strlen(suffix) >= sizeof temp)
        return 0;
    // The process number keeps two clients from writing to the same temporary file. It lies in the
    // same folder as the target, since rename cannot cross file systems.
    strcat(temp, suffix);
    FILE* f = fopen(temp, "wb");
    if (f == nullptr)
        return 0;
    // The longest entry takes 511 + 127 + 127 characters and 5 more for the flag, tabs and line
    // break, 770 in all. Eight of them and the header line make 6185 bytes, under
    // RENDERER_FILE_LIMIT. Larger field sizes or more entries must stay below it, or readChoices
    // would drop the whole file.
    fprintf(f, "%s\n", FILE_HEADER);
    for (int i = 0; i < kept; ++i) {
        writeField(f, entries[i].key);
        fprintf(f, "\t%d\t", entries[i].softwareGl ? 1 : 0);
        writeField(f, entries[i].renderer);
        fputc('\t', f);
        writeField(f, entries[i].version);
        fputc('\n', f);
    }
    int ok = ferror(f) == 0;
    // Buffered text may reach the disk only at fclose, so its result counts too. It stands before
    // the && so that the file is closed even after an earlier error.
    ok = (fclose(f) == 0) && ok;
    if (!ok || rename(temp, path) != 0) {
        unlink(temp);
        return 0;
    }
    return 1;
}
