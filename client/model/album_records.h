// The monster album: 320 numbered records for each of the two character
// slots, kept in memory as one image and in "album.dat" in the data folder
// (the image through the byte scrambler with key 0). The server announces
// which records the character has and how new its album is (AL); the client
// asks for each record it lacks or holds in an older version (ALI) and
// stores the answers. The battle reads the current slot's records in place.
#pragma once

#include <cstddef>
#include <cstdint>

enum {
    ALBUM_RECORDS = 320,
    ALBUM_SLOTS = 2,
    ALBUM_NAME_SIZE = 17,
    ALBUM_LINE_SIZE = 29,
    ALBUM_RECORD_SIZE = 128,
    ALBUM_IMAGE_SIZE = 12 + ALBUM_RECORD_SIZE * ALBUM_RECORDS * ALBUM_SLOTS,   // 81,932
    ALBUM_FILE_SIZE = ALBUM_IMAGE_SIZE + 1,                                    // the sum byte
    ALBUM_READ_LIMIT = ALBUM_IMAGE_SIZE * 2,                                   // at most this is read
    ALBUM_BIT_FIELDS = ALBUM_RECORDS / 32,
    ALBUM_RATINGS = 5,
    ALBUM_ELEMENTS = 4,
};

// One record, the same bytes in memory and in the file (integers
// little-endian).
struct AlbumRecord {
    uint8_t used;        // 1 when the character has this monster
    uint8_t badge1;      // 0 or 1
    uint8_t badge2;      // 0, 1 or 2
    int8_t race;         // 0-9
    int32_t id;          // the record's number, 1-320
    int32_t graphic;     // the monster's figure
    int32_t ratings[ALBUM_RATINGS];     // 0-9, half stars
    int32_t elements[ALBUM_ELEMENTS];   // 0-10, bar pieces
    int32_t headValue;
    char name[ALBUM_NAME_SIZE];
    char line1[ALBUM_LINE_SIZE];
    char line2[ALBUM_LINE_SIZE];
    uint8_t isNew;       // set by a store into an unused record, cleared when its page is shown
};
static_assert(sizeof(AlbumRecord) == ALBUM_RECORD_SIZE, "album record layout");

struct AlbumImageData {
    char magic[4];                       // "VDA" and a NUL; not tested on reading
    int32_t stamps[ALBUM_SLOTS];         // the newest album version each slot holds
    AlbumRecord records[ALBUM_SLOTS][ALBUM_RECORDS];
};
static_assert(sizeof(AlbumImageData) == ALBUM_IMAGE_SIZE, "album image layout");

extern AlbumImageData AlbumImage;

// Record index (0-319) of the current character slot; null when the index
// or the slot is out of range.
AlbumRecord* currentAlbumRecord(int index);
// The current slot's stamp; null when the slot is not 0 or 1.
int32_t* currentAlbumStamp(void);

// At client start: the whole image to zero, then the magic.
void initAlbumStartUp(void);
// Loads album.dat into the image at game entry. A missing file is written
// from memory; a read error keeps the image and the file; a file that does
// not unscramble to exactly the image's size is rewritten from memory.
void readAlbumFile(void);
// Writes album.dat; 0 when it cannot be opened or the write fell short.
int writeAlbumFile(void);
// Takes a file's bytes: 1 when they unscrambled to exactly one image, which
// then replaces AlbumImage with every text field ended by a NUL; 0 and the
// image unchanged otherwise.
int loadAlbumBytes(const uint8_t* data, size_t size);
// The current slot emptied (stamp 0, records zero) and the file written.
void clearAlbumSlot(void);

// AL: stamp and up to ten '|'-separated 32-bit fields, bit k of field f
// standing for record 32 (f - 1) + k + 1. Asks with ALI for every set bit
// whose record is unused or older than the stamp, marks clear bits unused and
// stores the stamp. The file is not written.
void applyAlbumBitList(int stamp, const char* bits);
// ALI: one record. The ten numbers are the five ratings, four elements and
// the head value; the description (escaped) is wrapped into the two lines,
// the name (escaped) longer than 16 bytes becomes "???". Writes the file.
// An id outside 1-320 is ignored.
void storeAlbumRecord(int id, int graphic, int badge1, int badge2, int race, const int numbers[10],
                      const char* description, const char* name);
