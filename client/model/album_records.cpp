#include "model/album_records.h"

#include "base/byte_scrambler.h"
#include "base/options.h"
#include "gfx/text_wrap.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"
#include "plat_core.h"

#include <cstdio>
#include <cstring>

AlbumImageData AlbumImage;

static const char ALBUM_FILE_PATH[] = "data\\album.dat";

namespace {

// The file's bytes as read and their unscrambled form: both as large as the
// most that is read, so a long file never spills into the image.
uint8_t FileBytes[ALBUM_READ_LIMIT];
uint8_t PlainBytes[ALBUM_READ_LIMIT];
uint8_t ScrambledBytes[ALBUM_READ_LIMIT];

// The file is not checked: a text field without its NUL must not let a page
// or the battle's name test read into the next field.
void terminateTexts(void)
{
    for (auto& slot : AlbumImage.records)
        for (AlbumRecord& record : slot) {
            record.name[ALBUM_NAME_SIZE - 1] = 0;
            record.line1[ALBUM_LINE_SIZE - 1] = 0;
            record.line2[ALBUM_LINE_SIZE - 1] = 0;
        }
}

// A received text copied for unescaping in place. An escaped text longer than
// the copy unescapes to far more than any field keeps, so cutting it changes
// nothing that is stored.
void copyReceived(char* out, size_t size, const char* text)
{
    snprintf(out, size, "%s", text != nullptr ? text : "");
    unescapeFieldText(out);
}

}  // namespace

AlbumRecord* currentAlbumRecord(int index)
{
    if (index < 0 || index >= ALBUM_RECORDS || CurrentCharacterSlot < 0 || CurrentCharacterSlot >= ALBUM_SLOTS)
        return nullptr;
    return &AlbumImage.records[CurrentCharacterSlot][index];
}

int32_t* currentAlbumStamp(void)
{
    if (CurrentCharacterSlot < 0 || CurrentCharacterSlot >= ALBUM_SLOTS)
        return nullptr;
    return &AlbumImage.stamps[CurrentCharacterSlot];
}

void initAlbumStartUp(void)
{
    memset(&AlbumImage, 0, sizeof AlbumImage);
    memcpy(AlbumImage.magic, "VDA", 4);
}

int writeAlbumFile(void)
{
    int length = 0;
    scrambleData((const unsigned char*)&AlbumImage, (int)sizeof AlbumImage, 0, ScrambledBytes, &length,
                 (int)sizeof ScrambledBytes);
    // A new file takes the old one's place only when it was written whole.
    return platReplaceFile(ALBUM_FILE_PATH, ScrambledBytes, length);
}

int loadAlbumBytes(const uint8_t* data, size_t size)
{
    // Under 2 bytes there is nothing to unscramble; a file past the read
    // limit is taken only as far as a reading goes.
    if (data == nullptr || size < 2)
        return 0;
    if (size > sizeof FileBytes)
        size = sizeof FileBytes;
    int length = 0;
    // Into a scratch buffer of the read size, never into the image: only an
    // exact image is taken.
    unscrambleData(data, (int)size, 0, PlainBytes, &length, (int)size);
    if (length != ALBUM_IMAGE_SIZE)
        return 0;
    memcpy(&AlbumImage, PlainBytes, sizeof AlbumImage);
    terminateTexts();
    return 1;
}

void readAlbumFile(void)
{
    FILE* f = platOpenFile(ALBUM_FILE_PATH, "rb");
    if (f == nullptr) {
        writeAlbumFile();
        return;
    }
    size_t got = fread(FileBytes, 1, sizeof FileBytes, f);
    int failed = ferror(f);
    fclose(f);
    // A read error keeps the image in memory and leaves the file alone.
    if (failed)
        return;
    if (!loadAlbumBytes(FileBytes, got))
        writeAlbumFile();
}

void clearAlbumSlot(void)
{
    int32_t* stamp = currentAlbumStamp();
    if (stamp == nullptr)
        return;
    *stamp = 0;
    memset(AlbumImage.records[CurrentCharacterSlot], 0, sizeof AlbumImage.records[CurrentCharacterSlot]);
    writeAlbumFile();
}

void applyAlbumBitList(int stamp, const char* bits)
{
    int32_t* slotStamp = currentAlbumStamp();
    if (slotStamp == nullptr)
        return;
    for (int f = 1; f <= ALBUM_BIT_FIELDS; ++f) {
        int value = 0;
        if (bits == nullptr || tryGetIntegerToken(bits, '|', f, &value) == 2)
            break;
        uint32_t field = (uint32_t)value;
        for (int k = 0; k < 32; ++k) {
            int number = 32 * (f - 1) + k + 1;
            AlbumRecord* record = currentAlbumRecord(number - 1);
            if ((field >> k) & 1u) {
                if (!record->used || *slotStamp < stamp)
                    sendALI(Connection.socket, number);
            } else {
                record->used = 0;
            }
        }
    }
    *slotStamp = stamp;
}

void storeAlbumRecord(int id, int graphic, int badge1, int badge2, int race, const int numbers[10],
                      const char* description, const char* name)
{
    if (id < 1 || id > ALBUM_RECORDS)
        return;
    AlbumRecord* record = currentAlbumRecord(id - 1);
    if (record == nullptr)
        return;
    int wasUsed = record->used != 0;
    record->used = 1;
    record->id = id;
    record->graphic = graphic;
    record->badge1 = (uint8_t)badge1;
    record->badge2 = (uint8_t)badge2;
    record->race = (int8_t)race;
    for (int i = 0; i < ALBUM_RATINGS; ++i)
        record->ratings[i] = numbers[i];
    for (int i = 0; i < ALBUM_ELEMENTS; ++i)
        record->elements[i] = numbers[ALBUM_RATINGS + i];
    record->headValue = numbers[9];

    static char text[1024];
    copyReceived(text, sizeof text, description);
    char* lines[] = {record->line1, record->line2};
    for (int i = 0; i < 2; ++i) {
        memset(lines[i], 0, ALBUM_LINE_SIZE);
        if (!getWrappedLine(lines[i], ALBUM_LINE_SIZE, text, i, ALBUM_LINE_SIZE - 1))
            lines[i][0] = 0;
    }

    copyReceived(text, sizeof text, name);
    memset(record->name, 0, ALBUM_NAME_SIZE);
    if (strlen(text) > ALBUM_NAME_SIZE - 1)
        memcpy(record->name, "???", 3);
    else
        memcpy(record->name, text, strlen(text));

    record->isNew = wasUsed ? 0 : 1;
    writeAlbumFile();
}
