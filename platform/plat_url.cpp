// Opening a web address with the desktop's opener.
//
// The opener (xdg-open) is started directly with the address as its one
// argument, never through a shell, and only for plain http and https
// addresses: anything else could make the opener run a file, or be read as
// one of its options. The headless backend records the address instead.
#include "plat_headless.h"
#include "plat_internal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

enum { URL_MAX = 1024, CHILDREN_MAX = 16 };

static char urls[PLAT_HEADLESS_MAX_URLS][URL_MAX];
static int urlCount;

// Openers started and not yet waited for.
static pid_t children[CHILDREN_MAX];
static int childCount;

void platResetUrls(void)
{
    urlCount = 0;
}

int platUrlAcceptable(const char* url)
{
    if (url == nullptr)
        return 0;
    size_t len = strlen(url);
    if (len == 0 || len >= URL_MAX)
        return 0;
    size_t scheme;
    if (strncasecmp(url, "http://", 7) == 0)
        scheme = 7;
    else if (strncasecmp(url, "https://", 8) == 0)
        scheme = 8;
    else
        return 0;
    if (len == scheme)
        return 0; // no host
    for (size_t i = 0; i < len; i++) {
        unsigned char c = (unsigned char)url[i];
        if (c <= 0x20 || c == 0x7F)
            return 0;
    }
    return 1;
}

static void reapChildren(int wait)
{
    int kept = 0;
    for (int i = 0; i < childCount; i++) {
        pid_t r;
        do {
            r = waitpid(children[i], nullptr, wait ? 0 : WNOHANG);
        } while (r < 0 && errno == EINTR);
        if (r == 0)
            children[kept++] = children[i];
    }
    childCount = kept;
}

static int startOpener(const char* url)
{
    reapChildren(0);
    if (childCount >= CHILDREN_MAX)
        reapChildren(1);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The opener and the browser it starts get none of our descriptors
    // (sockets, open files) beyond the standard three.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    char program[] = "xdg-open";
    char address[URL_MAX];
    snprintf(address, sizeof address, "%s", url);
    char* argv[] = {program, address, nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        fprintf(stderr, "platform: the web address could not be opened (%s)\n", strerror(rc));
        return 0;
    }
    children[childCount++] = pid;
    return 1;
}

int platOpenUrl(const char* url)
{
    if (!platUrlAcceptable(url)) {
        fprintf(stderr, "platform: not a web address, not opened\n");
        return 0;
    }
    if (platIsHeadless()) {
        if (urlCount < PLAT_HEADLESS_MAX_URLS)
            snprintf(urls[urlCount], URL_MAX, "%s", url);
        urlCount++;
        fprintf(stderr, "web address (not opened): %s\n", url);
        return 1;
    }
    return startOpener(url);
}

int platHeadlessUrlCount(void)
{
    return urlCount;
}

const char* platHeadlessUrl(int index)
{
    if (index < 0 || index >= urlCount || index >= PLAT_HEADLESS_MAX_URLS)
        return nullptr;
    return urls[index];
}
