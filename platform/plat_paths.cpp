// Windows-style relative paths on Linux, and the file helpers built on them.
//
// The client names its files as on Windows: '\' between folders and any
// letter case. Each component is looked up in the folder reached so far: a
// name that exists as written wins, else a name that differs only in the
// case of ASCII letters. From the first component that is not found on, the
// rest is kept as written, so a file can be created under the name given.
// The working directory is never changed.
#include "plat_internal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

enum { PATH_SIZE = 4096 };

static int isSeparator(char c)
{
    return c == '/' || c == '\\';
}

static unsigned char foldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? (unsigned char)(c - 'A' + 'a') : c;
}

// Case-insensitive for ASCII letters; a byte of 0x80 or more starts a
// double-byte character whose two bytes must match as they stand (a trail
// byte may look like a letter).
static int namesMatch(const char* a, const char* b, size_t bLen)
{
    size_t i = 0;
    for (; i < bLen; i++) {
        unsigned char ca = (unsigned char)a[i];
        unsigned char cb = (unsigned char)b[i];
        if (ca == '\0')
            return 0;
        if (cb >= 0x80) {
            if (ca != cb)
                return 0;
            if (i + 1 < bLen) {
                i++;
                if (a[i] != b[i])
                    return 0;
            }
            continue;
        }
        if (foldAscii(ca) != foldAscii(cb))
            return 0;
    }
    return a[i] == '\0';
}

static int append(char* out, size_t* len, const char* text, size_t n)
{
    if (*len + n >= PATH_SIZE)
        return 0;
    memcpy(out + *len, text, n);
    *len += n;
    out[*len] = '\0';
    return 1;
}

// Finds the name in folder dir that matches component; writes it into found.
// Returns 1 when one was found.
static int findInFolder(const char* dir, const char* component, size_t n, char* found, size_t foundSize)
{
    DIR* d = opendir(dir[0] ? dir : ".");
    if (d == nullptr)
        return 0;
    int have = 0;
    while (dirent* e = readdir(d)) {
        if (!namesMatch(e->d_name, component, n))
            continue;
        size_t len = strlen(e->d_name);
        if (len >= foundSize)
            continue;
        // Several names that differ only in case: the first in byte order,
        // so the choice does not depend on the folder's listing order.
        if (!have || strcmp(e->d_name, found) < 0) {
            memcpy(found, e->d_name, len + 1);
            have = 1;
        }
    }
    closedir(d);
    return have;
}

int platResolvePath(const char* path, char* out, int outSize)
{
    if (out == nullptr || outSize <= 0)
        return 0;
    out[0] = '\0';
    if (path == nullptr)
        return 0;

    char result[PATH_SIZE];
    size_t len = 0;
    result[0] = '\0';
    const char* p = path;
    int matching = 1;
    if (isSeparator(*p)) {
        // Absolute: taken as it is, separators aside.
        matching = 0;
        if (!append(result, &len, "/", 1))
            return 0;
        while (isSeparator(*p))
            p++;
    }

    int first = 1;
    while (*p != '\0') {
        const char* start = p;
        while (*p != '\0' && !isSeparator(*p))
            p++;
        size_t n = (size_t)(p - start);
        int trailing = 0;
        while (isSeparator(*p)) {
            p++;
            trailing = 1;
        }

        if (!first && !append(result, &len, "/", 1))
            return 0;
        first = 0;
        size_t before = len;
        if (!append(result, &len, start, n))
            return 0;
        if (matching && !(n == 1 && start[0] == '.') && !(n == 2 && start[0] == '.' && start[1] == '.')) {
            struct stat st;
            if (lstat(result, &st) != 0) {
                char folder[PATH_SIZE];
                memcpy(folder, result, before);
                folder[before] = '\0';
                char found[256];
                if (findInFolder(folder, start, n, found, sizeof found)) {
                    len = before;
                    result[len] = '\0';
                    if (!append(result, &len, found, strlen(found)))
                        return 0;
                } else {
                    matching = 0;
                }
            }
        }
        if (trailing && *p == '\0' && !append(result, &len, "/", 1))
            return 0;
    }

    if (len + 1 > (size_t)outSize)
        return 0;
    memcpy(out, result, len + 1);
    return 1;
}

FILE* platOpenFile(const char* path, const char* mode)
{
    char resolved[PATH_SIZE];
    if (mode == nullptr || !platResolvePath(path, resolved, sizeof resolved))
        return nullptr;
    return fopen(resolved, mode);
}

static int statResolved(const char* path, struct stat* st)
{
    char resolved[PATH_SIZE];
    if (!platResolvePath(path, resolved, sizeof resolved) || resolved[0] == '\0')
        return 0;
    return stat(resolved, st) == 0;
}

int platFileExists(const char* path)
{
    struct stat st;
    return statResolved(path, &st) && S_ISREG(st.st_mode);
}

int platDirectoryExists(const char* path)
{
    struct stat st;
    return statResolved(path, &st) && S_ISDIR(st.st_mode);
}

int platMakeDirectory(const char* path)
{
    char resolved[PATH_SIZE];
    if (!platResolvePath(path, resolved, sizeof resolved) || resolved[0] == '\0')
        return 0;
    if (mkdir(resolved, 0755) != 0 && errno != EEXIST)
        return 0;
    struct stat st;
    return stat(resolved, &st) == 0 && S_ISDIR(st.st_mode);
}

int platRemoveFile(const char* path)
{
    char resolved[PATH_SIZE];
    if (!platResolvePath(path, resolved, sizeof resolved) || resolved[0] == '\0')
        return 0;
    struct stat st;
    if (lstat(resolved, &st) != 0 || S_ISDIR(st.st_mode))
        return 0;
    return unlink(resolved) == 0;
}

// 1 when the regular file at path holds exactly the given bytes. Settings
// are often saved with nothing changed (a settings window closed as it was
// opened, a map's music asked for again after a battle); such a save is not
// written again.
static int holdsBytes(const char* path, const void* data, long length)
{
    FILE* f = fopen(path, "rb");
    if (f == nullptr)
        return 0;
    struct stat st;
    int same = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == (off_t)length;
    const unsigned char* want = (const unsigned char*)data;
    unsigned char held[4096];
    for (long at = 0; same && at < length;) {
        size_t n = length - at < (long)sizeof held ? (size_t)(length - at) : sizeof held;
        same = fread(held, 1, n, f) == n && memcmp(held, want + at, n) == 0;
        at += (long)n;
    }
    fclose(f);
    return same;
}

int platReplaceFile(const char* path, const void* data, long length)
{
    char target[PATH_SIZE];
    char temporary[PATH_SIZE + 8];
    if (length < 0 || (data == nullptr && length > 0) || !platResolvePath(path, target, sizeof target) ||
        target[0] == '\0')
        return 0;
    if (holdsBytes(target, data, length))
        return 1;
    snprintf(temporary, sizeof temporary, "%s.new", target);
    FILE* f = fopen(temporary, "wb");
    if (f == nullptr)
        return 0;
    size_t written = length > 0 ? fwrite(data, 1, (size_t)length, f) : 0;
    int closed = fclose(f) == 0;
    if (written != (size_t)length || !closed || rename(temporary, target) != 0) {
        unlink(temporary);
        return 0;
    }
    return 1;
}

long platFileSize(const char* path)
{
    struct stat st;
    if (!statResolved(path, &st) || !S_ISREG(st.st_mode))
        return -1;
    return (long)st.st_size;
}
