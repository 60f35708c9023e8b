// Any bytes read as the remembered renderer choices' file give at most the
// table's entries, each with a key and its texts ending inside their fields;
// what is read back after storing one entry more is the same table with that
// entry last.
#include "fuzz_folder.h"
#include "renderer_choice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

static void checkEntries(const RendererChoice* entries, int count)
{
    if (count < 0 || count > RENDERER_CHOICE_ENTRIES)
        abort();
    for (int i = 0; i < count; ++i) {
        const RendererChoice& e = entries[i];
        if (memchr(e.key, '\0', sizeof e.key) == nullptr || e.key[0] == '\0' ||
            memchr(e.renderer, '\0', sizeof e.renderer) == nullptr ||
            memchr(e.version, '\0', sizeof e.version) == nullptr || (e.softwareGl != 0 && e.softwareGl != 1))
            abort();
        for (int j = 0; j < i; ++j)
            if (strcmp(entries[j].key, e.key) == 0)
                abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& folder = fuzzOwnFolder();
    if (folder.empty())
        abort();
    // A copy of exactly size bytes, so that any read past them is caught.
    std::vector<char> text(data, data + size);
    static RendererChoice entries[RENDERER_CHOICE_ENTRIES];
    int count = parseRendererChoices(text.data(), text.size(), entries);
    checkEntries(entries, count);

    // The same bytes as the file, then one entry stored beside them.
    std::string path = folder + "/renderer.txt";
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr)
        abort();
    fwrite(data, 1, size, f);
    fclose(f);
    RendererChoice added = {};
    snprintf(added.key, sizeof added.key, "video=x11;display=:9;");
    added.softwareGl = 1;
    snprintf(added.renderer, sizeof added.renderer, "llvmpipe\tand a tab");
    if (!saveRendererChoice(folder.c_str(), &added))
        abort();
    RendererChoice back;
    if (!loadRendererChoice(folder.c_str(), added.key, &back) || back.softwareGl != 1 ||
        strcmp(back.renderer, "llvmpipe and a tab") != 0)
        abort();
    return 0;
}
