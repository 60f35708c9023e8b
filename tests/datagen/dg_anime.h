// Animation and coordinate data: the animation file of a version slot with
// its animation-information file, and the coordinate file with its
// coordinate-information file (which every slot shares with slot 3).
//
// Animation-information file: no header, 12-byte records, little-endian:
// animation number (4), offset of the animation in the animation file (4),
// action count (2, unsigned), header kind (2: 1 extended headers, 0 plain).
//
// Animation file: at an animation's offset its actions one after the other,
// each a header and its frames. Header, 12 bytes (20 extended): direction
// (2), action number (2), duration in ms of one pass (4), frame count (4);
// extended only: own-palette slot (2), flags (1: 0x1 mirror left-right, 0x2
// mirror top-bottom, 0x4 no palette fade, 0x8 additive), a reserved byte,
// colour (4, ARGB). Frame, 10 bytes: graphic index within the slot (4), x
// (2), y (2), cue (2: 0 none, 1-9999 a sound effect, 10000 and more a cue
// for the battle).
//
// Coordinate-information file: one version byte (1), then 10-byte records:
// animation number (4), offset in the coordinate file (4), entry count (2,
// unsigned). Coordinate file: at each offset, count entries of 8 bytes:
// graphic index within the animation's slot (4), x (2), y (2).
#pragma once

#include "datagen/dg_bytes.h"

#include <cstdint>
#include <vector>

enum {
    DG_ANIME_INFO_SIZE = 12,
    DG_ANIME_HEADER_SIZE = 12,
    DG_ANIME_HEADER_EXTENDED_SIZE = 20,
    DG_ANIME_FRAME_SIZE = 10,
    DG_CRD_INFO_SIZE = 10,
    DG_CRD_ENTRY_SIZE = 8,
    DG_CRD_VERSION = 1,
};

struct DgAnimeFrame {
    int32_t graphic = 0;   // graphic index within the slot
    int16_t x = 0;
    int16_t y = 0;
    int16_t cue = 0;
};

struct DgAnimeAction {
    int16_t dir = 0;              // 0-7
    int16_t act = 0;              // action number
    int32_t duration = 1000;      // ms of one pass through all frames
    std::vector<DgAnimeFrame> frames;
    // Written only with extended headers.
    int16_t ownPaletteSlot = 0;
    uint8_t flags = 0;
    int32_t colour = -1;
};

struct DgAnimation {
    int32_t number = 100000;      // 100000 or more
    bool extended = false;        // header kind 1
    std::vector<DgAnimeAction> actions;
};

struct DgAnimeFiles {
    DgBytes anime;   // the animations one after the other
    DgBytes info;    // one 12-byte record per animation, in the same order
};

// Appends one animation-information record.
void dgAppendAnimeInfo(DgBytes& out, int32_t number, uint32_t offset, uint16_t actionCount, uint16_t headerKind);
// Appends one action: its header (12 or 20 bytes) and its frames; the frame
// count written is the number of frames.
void dgAppendAnimeAction(DgBytes& out, const DgAnimeAction& action, bool extended);
// Both files of a slot. Throws std::length_error for an animation of more
// than 65535 actions or files past 4 GB.
DgAnimeFiles dgBuildAnimeFiles(const std::vector<DgAnimation>& animations);

struct DgCrdEntry {
    int32_t graphic = 0;   // graphic index within the animation's slot
    int16_t x = 0;
    int16_t y = 0;
};

struct DgAnimeCoords {
    int32_t number = 100000;
    std::vector<DgCrdEntry> entries;
};

struct DgCrdFiles {
    DgBytes crd;
    DgBytes info;
};

// The coordinate file and its information file (version byte first).
// Throws std::length_error for more than 65535 entries of one animation.
DgCrdFiles dgBuildCrdFiles(const std::vector<DgAnimeCoords>& coords, uint8_t version = DG_CRD_VERSION);
