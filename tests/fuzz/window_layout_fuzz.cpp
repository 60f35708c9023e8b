// data\WinSaveDate through its reader at client start and at game entry
// (the image left by the last read or write stays between them), then the
// field's window set built from the settings read and the file written
// back.
//
// The first byte: bit 0 set writes the layout before the read, so the bytes
// past a short file come from a written image.
#include "fuzz_harness.h"

#include "ui/user_files.h"
#include "ui/window_layout.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    fuzzStartClient();
    if (data[0] & 1)
        writeWinSaveDate();
    fuzzWriteFile("data\\WinSaveDate", std::string((const char*)data + 1, size - 1));
    loadWindowSettings();
    for (const WindowSlotRecord& slot : WindowSlot)
        if (slot.reopenMark != 0)
            abort();
    if (readWinSaveDate() != 1)
        abort();
    openFieldWindows();
    closeAllWindows();
    writeWinSaveDate();
    return 0;
}
