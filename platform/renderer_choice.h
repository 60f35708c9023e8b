// The window renderer's choice remembered between runs.
//
// Where the GL driver draws on the processor, the window uses SDL's software
// renderer instead (sdl_renderer_choice.cpp). Finding that out means making a
// GL renderer and asking its driver, which loads the whole driver: on a
// machine without a graphics card that is most of the client's start-up. The
// answer is kept in the user's settings folder, one entry per key: the key
// names what the GL driver depends on (video driver, display, GL library
// overrides in the environment, the render devices and the installed
// libraries), so a changed machine makes the entry unused and the check runs
// again.
//
// The file, renderer.txt in the folder rendererChoiceFolder gives, is text:
// a first line "tovi42 renderer choice 1", then one entry a line, four fields
// split by tabs: key, 1 or 0 (the GL driver draws in software or not), the
// driver's renderer name and its version text. Lines that do not read as an
// entry are skipped.
#pragma once

#include <cstddef>

enum {
    RENDERER_KEY_SIZE = 512,
    RENDERER_TEXT_SIZE = 128,
    RENDERER_CHOICE_ENTRIES = 8,     // the file keeps the latest eight keys
    RENDERER_FILE_LIMIT = 8192,      // a longer file is not read
    RENDERER_PATH_SIZE = 4096,
};

struct RendererChoice {
    char key[RENDERER_KEY_SIZE];
    int softwareGl;                        // 1: the GL driver draws on the processor
    char renderer[RENDERER_TEXT_SIZE];     // the driver's renderer name ("" without GL)
    char version[RENDERER_TEXT_SIZE];      // its version text
};

// The folder of the client's own settings for this user: $XDG_CONFIG_HOME/tovi42,
// else $HOME/.config/tovi42 (only absolute paths count). Returns 0 when
// neither names one or the path does not fit.
int rendererChoiceFolder(char* out, size_t size);

// Reads the entries of a file's text into entries (at most
// RENDERER_CHOICE_ENTRIES, in the file's order). Returns their count; a text
// without the first line gives none.
int parseRendererChoices(const char* text, size_t length, RendererChoice* entries);

// The entry for key in the file renderer.txt of folder. Returns 1 and fills
// out when there is one.
int loadRendererChoice(const char* folder, const char* key, RendererChoice* out);

// Stores choice in renderer.txt of folder (made when missing): it replaces
// the entry with the same key and goes last; the oldest entries go when
// there are more than RENDERER_CHOICE_ENTRIES. Tabs and line breaks in the
// texts become blanks. Returns 1 when the file was written.
int saveRendererChoice(const char* folder, const RendererChoice* choice);
