// album.dat through its reader at game entry, then what the records reach:
// the battle's name test, a page's texts, and the file written back, which
// must read back to the same image.
//
// The first byte: bit 0 set, the rest is an image the target scrambles
// into the file (so the image's fields are explored); clear, the rest is
// the file as it stands. Bit 1: the current character slot. Bit 2 set: the
// file is missing.
#include "fuzz_harness.h"

#include "base/byte_scrambler.h"
#include "base/options.h"
#include "model/album_records.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    fuzzStartClient();
    CurrentCharacterSlot = (int16_t)((data[0] >> 1) & 1);
    std::string bytes((const char*)data + 1, size - 1);
    if (data[0] & 1) {
        std::vector<unsigned char> out(bytes.size() + 2);
        int length = 0;
        scrambleData((const unsigned char*)bytes.data(), (int)bytes.size(), 0, out.data(), &length,
                     (int)out.size());
        bytes.assign((const char*)out.data(), (size_t)length);
    }
    fuzzWriteFile("data\\album.dat", bytes);
    if (data[0] & 4)
        fuzzRemoveFile("data\\album.dat");
    initAlbumStartUp();
    readAlbumFile();
    size_t names = 0;
    for (int i = 0; i < ALBUM_RECORDS; ++i) {
        const AlbumRecord* record = currentAlbumRecord(i);
        if (record == nullptr)
            abort();
        // Every text ends inside its field.
        names += strlen(record->name) + strlen(record->line1) + strlen(record->line2);
        if (strlen(record->name) >= ALBUM_NAME_SIZE || strlen(record->line1) >= ALBUM_LINE_SIZE ||
            strlen(record->line2) >= ALBUM_LINE_SIZE)
            abort();
    }
    (void)names;
    std::string image((const char*)&AlbumImage, sizeof AlbumImage);
    if (writeAlbumFile() != 1)
        abort();
    initAlbumStartUp();
    readAlbumFile();
    if (memcmp(image.data(), &AlbumImage, sizeof AlbumImage) != 0)
        abort();
    return 0;
}
