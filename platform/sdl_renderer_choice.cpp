// The main window's renderer: SDL's first choice (GL where there is a
// driver), or SDL's own software renderer where the GL driver itself draws on
// the processor. Whether it does is remembered in the user's settings folder
// (renderer_choice.h), so a known machine never loads its GL driver just to
// find out again.
#include "plat_internal.h"
#include "plat_settings.h"
#include "renderer_choice.h"
#include "sdl_internal.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

static int ChoiceSource = RENDERER_ASKED_BY_NAME;

int sdlRendererChoiceSource(void)
{
    return ChoiceSource;
}

// Appends "name=value;" to the key; 0 when it does not fit.
static int appendKey(char* key, size_t size, const char* name, const char* value)
{
    size_t used = strlen(key);
    int n = snprintf(key + used, size - used, "%s=%s;", name, value != nullptr ? value : "");
    return n >= 0 && (size_t)n < size - used;
}

int sdlRendererChoiceKey(char* key, size_t size)
{
    if (size == 0)
        return 0;
    key[0] = '\0';
    const char* video = SDL_GetCurrentVideoDriver();
    int ok = appendKey(key, size, "video", video);
    if (video != nullptr && strcmp(video, "wayland") == 0)
        ok = ok && appendKey(key, size, "display", platSetting("WAYLAND_DISPLAY", nullptr));
    else
        ok = ok && appendKey(key, size, "display", platSetting("DISPLAY", nullptr));
    SDL_version v;
    SDL_GetVersion(&v);
    char text[64];
    snprintf(text, sizeof text, "%d.%d.%d", v.major, v.minor, v.patch);
    ok = ok && appendKey(key, size, "sdl", text);
    // What picks or forces a GL driver from outside.
    static const char* const OVERRIDES[] = {
        "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME",
        "DRI_PRIME", "SDL_VIDEO_GL_DRIVER", "SDL_VIDEO_X11_FORCE_EGL", "LD_LIBRARY_PATH",
    };
    for (const char* name : OVERRIDES) {
        const char* value = platSetting(name, nullptr);
        if (value != nullptr)
            ok = ok && appendKey(key, size, name, value);
    }
    // The render devices (a graphics card or its driver coming or going)...
    static const char* const DEVICE_FOLDERS[] = {"/dev/dri"};
    for (const char* folder : DEVICE_FOLDERS) {
        DIR* d = opendir(folder);
        if (d == nullptr)
            continue;
        // readdir's order is the folder's own: the names are kept in a
        // fixed order, sorted here, so the key does not change with it.
        char names[16][64];
        int count = 0;
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.' || count == 16 || strlen(e->d_name) >= sizeof names[0])
                continue;
            snprintf(names[count++], sizeof names[0], "%s", e->d_name);
        }
        closedir(d);
        for (int i = 1; i < count; ++i)
            for (int j = i; j > 0 && strcmp(names[j - 1], names[j]) > 0; --j) {
                char t[64];
                memcpy(t, names[j], sizeof t);
                memcpy(names[j], names[j - 1], sizeof t);
                memcpy(names[j - 1], t, sizeof t);
            }
        for (int i = 0; i < count; ++i)
            ok = ok && appendKey(key, size, "dev", names[i]);
    }
    struct stat st;
    if (stat("/dev/nvidiactl", &st) == 0)
        ok = ok && appendKey(key, size, "dev", "nvidiactl");
    // ... and the installed libraries: the loader's cache is rewritten
    // whenever libraries (a GL driver among them) are installed or updated.
    if (stat("/etc/ld.so.cache", &st) == 0) {
        snprintf(text, sizeof text, "%lld.%09ld:%lld", (long long)st.st_mtim.tv_sec, (long)st.st_mtim.tv_nsec,
                 (long long)st.st_size);
        ok = ok && appendKey(key, size, "libs", text);
    }
    if (!ok)
        key[0] = '\0';
    return ok;
}

// The GL driver's renderer name and version when renderer draws through GL;
// returns 0 (both texts empty) when it does not.
static int readGlStrings(SDL_Renderer* renderer, char* name, char* version, size_t size)
{
    name[0] = '\0';
    version[0] = '\0';
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr || strncmp(info.name, "opengl", 6) != 0)
        return 0;
    if (SDL_GL_GetCurrentContext() == nullptr)
        return 0;
    typedef const unsigned char* (*GetString)(unsigned int);
    GetString getString = (GetString)SDL_GL_GetProcAddress("glGetString");
    if (getString == nullptr)
        return 0;
    const unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned int GL_VERSION_TEXT = 0x1F02;
    const char* n = (const char*)getString(GL_RENDERER_NAME);
    const char* v = (const char*)getString(GL_VERSION_TEXT);
    if (n == nullptr)
        return 0;
    snprintf(name, size, "%s", n);
    snprintf(version, size, "%s", v != nullptr ? v : "");
    return 1;
}

// 1 when a GL renderer name is one of a driver that runs on the processor
// (Mesa's llvmpipe, softpipe or swrast, as on an X server without a
// graphics card).
static int isSoftwareGlName(const char* name)
{
    static const char* const SOFTWARE_DRIVERS[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
    for (const char* driver : SOFTWARE_DRIVERS)
        if (strstr(name, driver) != nullptr)
            return 1;
    return 0;
}

static SDL_Renderer* createSoftwareRenderer(SDL_Window* window)
{
    // The window's own pixels then go to the X server directly, not through
    // a GL texture of that same driver.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* sdlCreateChosenRenderer(SDL_Window* window)
{
    // A renderer asked for by name (SDL_RENDER_DRIVER) is taken as it is.
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr) {
        ChoiceSource = RENDERER_ASKED_BY_NAME;
        return SDL_CreateRenderer(window, -1, 0);
    }
    static RendererChoice known;
    static char folder[RENDERER_PATH_SIZE];
    memset(&known, 0, sizeof known);
    int haveFolder = rendererChoiceFolder(folder, sizeof folder);
    char key[RENDERER_KEY_SIZE];
    int haveKey = sdlRendererChoiceKey(key, sizeof key);
    int remembered = haveFolder && haveKey && loadRendererChoice(folder, key, &known);

    // Where the GL driver draws in software, its full-window quad costs more
    // processor time every frame than SDL's own software renderer scaling
    // the same picture into the window: that one is used instead.
    if (remembered && known.softwareGl) {
        SDL_Renderer* renderer = createSoftwareRenderer(window);
        if (renderer != nullptr) {
            ChoiceSource = RENDERER_REMEMBERED;
            return renderer;
        }
    }

    // Otherwise SDL's first choice, whose GL driver (if any) is asked; once
    // that renderer exists the question costs nothing, so a remembered
    // answer that no longer holds is put right here.
    ChoiceSource = RENDERER_PROBED;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr)
        return nullptr;
    static RendererChoice seen;
    memset(&seen, 0, sizeof seen);
    snprintf(seen.key, sizeof seen.key, "%s", key);
    readGlStrings(renderer, seen.renderer, seen.version, sizeof seen.renderer);
    seen.softwareGl = isSoftwareGlName(seen.renderer);
    int changed = !remembered || known.softwareGl != seen.softwareGl || strcmp(known.renderer, seen.renderer) != 0 ||
                  strcmp(known.version, seen.version) != 0;
    if (haveFolder && haveKey && changed && !saveRendererChoice(folder, &seen))
        fprintf(stderr, "platform: the renderer choice could not be kept in %s\n", folder);
    if (seen.softwareGl) {
        SDL_DestroyRenderer(renderer);
        renderer = createSoftwareRenderer(window);
        if (renderer == nullptr)
            renderer = SDL_CreateRenderer(window, -1, 0);
    }
    return renderer;
}
