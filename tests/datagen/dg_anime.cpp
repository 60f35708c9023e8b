/*
 * Serialises animations and coordinate lists into pairs of byte buffers: the data itself and an
 * information buffer that indexes it. Both builders walk their input once and store the data
 * buffer's current length as the record's offset, so a record has to be written before its data is
 * appended. The append functions do the field-by-field layout, and field order there is the file
 * format.
 */
#include "datagen/dg_anime.h"

#include <stdexcept>

static void putI16(DgBytes& out, int16_t v)
{
    // The cast keeps the bit pattern, so -12 goes out as 0xFFF4 and reads back as -12.
    dgPutU16(out, static_cast<uint16_t>(v));
}

void dgAppendAnimeInfo(DgBytes& out, int32_t number, uint32_t offset, uint16_t actionCount, uint16_t headerKind)
{
    dgPutI32(out, number);
    dgPutU32(out, offset);
    dgPutU16(out, actionCount);
    dgPutU16(out, headerKind);
}

void dgAppendAnimeAction(DgBytes& out, const DgAnimeAction& action, bool extended)
{
    putI16(out, action.dir);
    putI16(out, action.act);
    dgPutI32(out, action.duration);
    dgPutI32(out, static_cast<int32_t>(action.frames.size()));
    if (extended) {
        putI16(out, action.ownPaletteSlot);
        dgPutU8(out, action.flags);
        dgPutU8(out, 0);
        dgPutI32(out, action.colour);
    }
    for (const DgAnimeFrame& f : action.frames) {
        dgPutI32(out, f.graphic);
        putI16(out, f.x);
        putI16(out, f.y);
        putI16(out, f.cue);
    }
}

DgAnimeFiles dgBuildAnimeFiles(const std::vector<DgAnimation>& animations)
{
    DgAnimeFiles files;
    for (const DgAnimation& a : animations) {
        if (a.actions.size() > UINT16_MAX)
            throw std::length_error("dgBuildAnimeFiles: more than 65535 actions");
        if (files.anime.size() > UINT32_MAX)
            throw std::length_error("dgBuildAnimeFiles: animation file over 4 GB");
        // An animation of one plain action with three frames takes 12 + 3 * 10 = 42 bytes, so the
        // one after it gets offset 42.
        dgAppendAnimeInfo(files.info, a.number, static_cast<uint32_t>(files.anime.size()),
                          static_cast<uint16_t>(a.actions.size()), a.extended ? 1 : 0);
        for (const DgAnimeAction& action : a.actions)
            dgAppendAnimeAction(files.anime, action, a.extended);
    }
    return files;
}

DgCrdFiles dgBuildCrdFiles(const std::vector<DgAnimeCoords>& coords, uint8_t version)
{
    DgCrdFiles files;
    // The version byte shifts the records: record i starts at byte 1 + 10 * i.
    dgPutU8(files.info, version);
    for (const DgAnimeCoords& c : coords) {
        if (c.entries.size() > UINT16_MAX)
            throw std::length_error("dgBuildCrdFiles: more than 65535 entries");
        if (files.crd.size() > UINT32_MAX)
            throw std::length_error("dgBuildCrdFiles: coordinate file over 4 GB");
        dgPutI32(files.info, c.number);
        // An animation without entries still gets a record, sharing its offset with the next one.
        dgPutU32(files.info, static_cast<uint32_t>(files.crd.size()));
        dgPutU16(files.info, static_cast<uint16_t>(c.entries.size()));
        for (const DgCrdEntry& e : c.entries) {
            dgPutI32(files.crd, e.graphic);
            putI16(files.crd, e.x);
            putI16(files.crd, e.y);
        }
    }
    return files;
}
