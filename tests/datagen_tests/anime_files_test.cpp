// Animation and coordinate files, and the sample set's body animations, read
// back with a small reader written from the formats.
#include "reference_reader.h"

#include "datagen/dg_attack_art.h"
#include "datagen/dg_battle_art.h"
#include "datagen/dg_carrier_art.h"
#include "datagen/dg_effect_art.h"
#include "datagen/dg_projectile_art.h"
#include "datagen/dg_spirit_art.h"
#include "datagen/dg_field_art.h"
#include "datagen/dg_mark_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Builds animation and coordinate files from hand-made and sample data, decodes their bytes and
// compares the result with what went in. s32 and s16 read the little-endian fields; readAnimations
// uses them to walk the information records and follow each offset into the animation file, giving
// a map by animation number that both tests query. The first test fixes the byte layout on a tiny
// input with known sizes and offsets. The second takes the whole sample set for edition 4 and
// checks names, totals, motions, directions and graphic ranges, so a change to the sample's
// contents has to be matched in its sums here.
int32_t s32(const DgBytes& b, size_t at)
{
    return static_cast<int32_t>(dgGetU32(b, at));
}

// Puts the low byte first and lets the cast restore the sign: FE FF gives 0xFFFE, which is -2. The
// at() calls throw on an index past the end, so a short file ends the test as a failure instead of
// reading stray memory.
int16_t s16(const DgBytes& b, size_t at)
{
    return static_cast<int16_t>(b.at(at) | (b.at(at + 1) << 8));
}

// The values set here stay as they are for an action with the short header, which stores none of
// these three fields. frameCount is the number in the file; frames holds what was read for it, so
// the two agree once the reader is through.
struct ReadAction {
    int dir, act, duration, frameCount;
    int paletteSlot = 0, flags = 0, colour = -1;
    std::vector<DgAnimeFrame> frames;
};

// offset is the byte position of the first action in the animation file. headerKind 1 means that
// each action's header is 20 bytes long instead of 12.
struct ReadAnimation {
    int offset, headerKind;
    std::vector<ReadAction> actions;
};

// Every animation of an information file, its actions read from the
// animation file at its offset; fails the test on a record past the end.
std::map<int, ReadAnimation> readAnimations(const DgBytes& anime, const DgBytes& info)
{
    std::map<int, ReadAnimation> out;
    EXPECT_EQ(info.size() % DG_ANIME_INFO_SIZE, 0u);
    // The bound looks at the end of the record, so a trailing partial record is not read; the
    // check above has already reported it.
    for (size_t r = 0; r + DG_ANIME_INFO_SIZE <= info.size(); r += DG_ANIME_INFO_SIZE) {
        ReadAnimation a;
        a.offset = s32(info, r + 4);
        // The count is stored in 16 bits. Going through uint16_t keeps a count above 32767
        // positive, where the signed value would skip the loop.
        int count = static_cast<uint16_t>(s16(info, r + 8));
        a.headerKind = s16(info, r + 10);
        size_t at = static_cast<size_t>(a.offset);
        for (int i = 0; i < count; i++) {
            ReadAction action;
            action.dir = s16(anime, at);
            action.act = s16(anime, at + 2);
            action.duration = s32(anime, at + 4);
            action.frameCount = s32(anime, at + 8);
            // Direction and motion take 2 bytes each, duration and frame count 4 each: 12 bytes
            // common to both kinds of header.
            at += 12;
            // The extended header adds 8 bytes: palette slot at 0, flags at 2, the reserved byte
            // at 3 and the colour at 4. Without this step the frames of an extended action would
            // be read 8 bytes too early.
            if (a.headerKind == 1) {
                action.paletteSlot = s16(anime, at);
                action.flags = anime.at(at + 2);
                EXPECT_EQ(anime.at(at + 3), 0) << "reserved byte";
                action.colour = s32(anime, at + 4);
                at += 8;
            }
            // The position moves on with each frame, so it stands at the next action's header
            // afterwards. An action without frames leaves it just behind its own header.
            for (int f = 0; f < action.frameCount; f++, at += DG_ANIME_FRAME_SIZE) {
                DgAnimeFrame frame;
                frame.graphic = s32(anime, at);
                frame.x = s16(anime, at + 4);
                frame.y = s16(anime, at + 6);
                frame.cue = s16(anime, at + 8);
                action.frames.push_back(frame);
            }
            a.actions.push_back(action);
        }
        EXPECT_LE(at, anime.size());
        // A second record with the same number would replace the first, so the map's size also
        // tells whether the numbers are distinct.
        out[s32(info, r)] = a;
    }
    return out;
}

} // namespace

// Checks sizes and offsets against numbers worked out by hand, so that an error made alike in
// writing and reading still shows.
TEST(AnimeFiles, PlainAndExtendedActionsAndCoordinatesFollowTheFormat)
{
    DgAnimation plain;
    plain.number = 100002;
    DgAnimeAction walk;
    walk.dir = 3;
    walk.act = 1;
    walk.duration = 1000;
    // Each frame is graphic, x, y, cue. Negative offsets test the sign of the 16-bit fields, and
    // 10005 a cue that needs more than one byte.
    walk.frames = {{5, -2, 3, 0}, {6, 0, 0, 12}, {7, 1, -1, 10005}};
    plain.actions = {walk};
    DgAnimation extended;
    extended.number = 120499;
    extended.extended = true;
    DgAnimeAction mirrored = walk;
    mirrored.flags = 0x1;
    mirrored.ownPaletteSlot = 7;
    // The top bit is set, so the value is negative as an int32_t; the check further down casts it
    // back to unsigned before comparing.
    mirrored.colour = static_cast<int32_t>(0x80FF0000);
    // An action without frames still has to write its 20-byte header and count among the
    // animation's actions.
    DgAnimeAction empty;
    empty.frames.clear();
    extended.actions = {mirrored, empty};

    DgAnimeFiles files = dgBuildAnimeFiles({plain, extended});
    EXPECT_EQ(files.info.size(), 2u * DG_ANIME_INFO_SIZE);
    // The plain animation takes 12 + 3 * 10 = 42 bytes. The extended one takes 20 + 30 for the
    // mirrored action and 20 for the empty one, 70 in all, which makes 112.
    EXPECT_EQ(files.anime.size(), 12u + 3 * 10 + 20 + 3 * 10 + 20);
    std::map<int, ReadAnimation> read = readAnimations(files.anime, files.info);
    ASSERT_EQ(read.size(), 2u);
    const ReadAnimation& p = read[100002];
    EXPECT_EQ(p.offset, 0);
    EXPECT_EQ(p.headerKind, 0);
    ASSERT_EQ(p.actions.size(), 1u);
    EXPECT_EQ(p.actions[0].dir, 3);
    EXPECT_EQ(p.actions[0].act, 1);
    EXPECT_EQ(p.actions[0].duration, 1000);
    ASSERT_EQ(p.actions[0].frames.size(), 3u);
    EXPECT_EQ(p.actions[0].frames[0].x, -2);
    EXPECT_EQ(p.actions[0].frames[1].cue, 12);
    EXPECT_EQ(p.actions[0].frames[2].cue, 10005);
    const ReadAnimation& e = read[120499];
    // The second animation starts right behind the 42 bytes of the first.
    EXPECT_EQ(e.offset, 42);
    EXPECT_EQ(e.headerKind, 1);
    ASSERT_EQ(e.actions.size(), 2u);
    EXPECT_EQ(e.actions[0].flags, 1);
    EXPECT_EQ(e.actions[0].paletteSlot, 7);
    EXPECT_EQ(static_cast<uint32_t>(e.actions[0].colour), 0x80FF0000u);
    EXPECT_EQ(e.actions[0].frames[2].graphic, 7);
    EXPECT_EQ(e.actions[1].frameCount, 0);

    DgCrdFiles crd = dgBuildCrdFiles({{100002, {{5, 1, -60}, {6, -1, -61}}}, {120499, {}}});
    // One version byte comes before the records, so they start at 1 and 11. Each is 10 bytes:
    // number at 0, offset at 4, count at 8.
    ASSERT_EQ(crd.info.size(), 1u + 2 * DG_CRD_INFO_SIZE);
    EXPECT_EQ(crd.info[0], DG_CRD_VERSION);
    EXPECT_EQ(s32(crd.info, 1), 100002);
    EXPECT_EQ(s32(crd.info, 5), 0);
    EXPECT_EQ(s16(crd.info, 9), 2);
    EXPECT_EQ(s32(crd.info, 11), 120499);
    // A record without entries still gets an offset, here the end of the data: two entries of 8
    // bytes lie before it.
    EXPECT_EQ(s32(crd.info, 15), 16);
    EXPECT_EQ(s16(crd.info, 19), 0);
    ASSERT_EQ(crd.crd.size(), 2u * DG_CRD_ENTRY_SIZE);
    // The second entry starts at byte 8, with its graphic at 0, x at 4 and y at 6 of the entry.
    EXPECT_EQ(s32(crd.crd, 8), 6);
    EXPECT_EQ(s16(crd.crd, 12), -1);
    EXPECT_EQ(s16(crd.crd, 14), -61);
}

// Body animations are looked up in slot 0 and coordinates in slot 3, yet the graphic numbers of
// both are held against the graphics of slot 0.
TEST(AnimeFiles, SampleBodiesShowEveryActionInEveryDirectionFromSlotZeroGraphics)
{
    DgSampleSet set = dgMakeSampleSet(4);
    std::vector<DgSampleFile> files = dgSampleSetFiles(set);
    // The pointer returned points into files, which must stay unchanged while the four results are
    // in use.
    auto find = [&](int slot, int kind) -> const DgSampleFile* {
        for (const DgSampleFile& f : files)
            if (f.slot == slot && f.kind == kind)
                return &f;
        return nullptr;
    };
    const DgSampleFile* anime = find(0, DG_KIND_ANIME);
    const DgSampleFile* info = find(0, DG_KIND_ANIME_INFO);
    const DgSampleFile* crd = find(3, DG_KIND_COORD);
    const DgSampleFile* crdInfo = find(3, DG_KIND_COORD_INFO);
    // Stops the test here if one of the files is missing, since the lines below dereference all
    // four pointers.
    ASSERT_TRUE(anime && info && crd && crdInfo);
    EXPECT_EQ(anime->path, "Bin\\anime_7.bin");
    EXPECT_EQ(info->path, "Bin\\animeinfo_7.bin");
    EXPECT_EQ(crdInfo->path, "Bin\\coordinateinfov3_2.bin");
    EXPECT_EQ(crd->path, "Bin\\coordinatev3_2.bin");

    std::map<int, ReadAnimation> read = readAnimations(anime->bytes, info->bytes);
    // Riders, mounts, jump effects and the weather's crossing; the carriers
    // and the sparkle; the marks; the battle kit.
    const int carrierAnimations = DG_CARRIER_LAST - DG_CARRIER_FIRST + 1 + 1;
    const int fieldAnimations =
        DG_RIDING_LAST - DG_RIDING_FIRST + 1 + 2 + 2 + 1 + carrierAnimations + DG_MARK_ANIMATION_COUNT;
    // The 2 stands for the two face animations. The sum is exact: a group of animations added to
    // the sample needs its own term here, and two groups sharing a number would make the map
    // smaller than the sum.
    EXPECT_EQ(read.size(), static_cast<size_t>(DG_BODY_FAMILIES * DG_BODY_FACES * DG_BODY_COLOURS + 2 +
                                               fieldAnimations + DG_BATTLE_ANIMATION_COUNT +
                                               dgEffectAnimations().size() + dgProjectileAnimations().size() +
                                               DG_ATTACK_ANIMATION_COUNT + DG_SPIRIT_ART_ANIMATION_COUNT));
    // The ghost plays motions 0-5 in eight directions, the hit cue on the
    // last frame of motion 5 only.
    ASSERT_TRUE(read.count(DG_GHOST_ANIMATION));
    // operator[] would quietly insert an empty animation for a missing number, hence the count
    // check before it, here and in the loops below.
    const ReadAnimation& ghost = read[DG_GHOST_ANIMATION];
    EXPECT_EQ(ghost.actions.size(), static_cast<size_t>(DG_GHOST_MOTIONS * 8));
    for (const ReadAction& a : ghost.actions)
        for (size_t f = 0; f < a.frames.size(); f++)
            EXPECT_EQ(a.frames[f].cue, a.act == 5 && f + 1 == a.frames.size() ? DG_GHOST_HIT_CUE : 0);
    // The field's riders and mounts show motions 0, 1, 3, 4, 5, 8, 9 and 11
    // in eight directions; the jump effects play motion 0.
    for (int number : std::vector<int>{DG_RIDING_FIRST, DG_RIDING_LAST, DG_MOUNT_ANIMATIONS[0],
                                       DG_MOUNT_ANIMATIONS[1], DG_JUMP_EFFECTS[0], DG_JUMP_EFFECTS[1]}) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(read.count(number));
        bool effect = number == DG_JUMP_EFFECTS[0] || number == DG_JUMP_EFFECTS[1];
        // A set of motion and direction pairs ignores order and repeats; comparing it with the
        // expected set shows both missing and surplus pairs.
        std::set<std::pair<int, int>> seen;
        for (const ReadAction& action : read[number].actions)
            seen.insert({action.act, action.dir});
        std::set<std::pair<int, int>> expected;
        // A jump effect gives 1 * 8 = 8 pairs, a rider or mount 8 * 8 = 64.
        for (int act : effect ? std::vector<int>{0} : std::vector<int>{0, 1, 3, 4, 5, 8, 9, 11})
            for (int dir = 0; dir < 8; dir++)
                expected.insert({act, dir});
        EXPECT_EQ(seen, expected);
    }
    // The leader mark and the status marks play motion 0 in every direction.
    for (int number = DG_STATUS_MARK_FIRST - 1; number <= DG_STATUS_MARK_LAST; number++) {
        // The loop starts one below the first status mark, and that extra turn stands for the
        // leader mark, whose number lies elsewhere.
        int mark = number < DG_STATUS_MARK_FIRST ? DG_LEADER_MARK : number;
        SCOPED_TRACE(mark);
        ASSERT_TRUE(read.count(mark));
        std::set<std::pair<int, int>> seen;
        for (const ReadAction& action : read[mark].actions)
            seen.insert({action.act, action.dir});
        EXPECT_EQ(seen.size(), 8u);
        // The set is sorted by motion first, so when its first and last pair both have motion 0,
        // all eight do and differ only in direction.
        EXPECT_EQ(seen.begin()->first, 0);
        EXPECT_EQ(seen.rbegin()->first, 0);
    }
    // The carriers stand, take off and fly (motions 0, 2 and 3) in eight
    // directions.
    for (int number = DG_CARRIER_FIRST; number <= DG_CARRIER_LAST; number++) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(read.count(number));
        std::set<std::pair<int, int>> seen, expected;
        for (const ReadAction& action : read[number].actions)
            seen.insert({action.act, action.dir});
        for (int act : {0, 2, 3})
            for (int dir = 0; dir < 8; dir++)
                expected.insert({act, dir});
        EXPECT_EQ(seen, expected);
    }
    // Frames must name graphics from 1 up to one less than this count, so graphic 0 is refused as
    // a body picture.
    const int slot0Graphics = static_cast<int>(set.graphics[0].size());
    std::vector<int> numbers = {DG_FACE_ANIMATIONS[0], DG_FACE_ANIMATIONS[1]};
    for (int family = 0; family < DG_BODY_FAMILIES; family++)
        for (int face = 0; face < DG_BODY_FACES; face++)
            for (int colour = 0; colour < DG_BODY_COLOURS; colour++)
                numbers.push_back(dgBodyAnimation(family, face, colour));
    EXPECT_EQ(dgBodyAnimation(0, 0, 0), 100002);
    // The last face and colour tried here give 106420, inside the range from 106000 to 106999 that
    // the loop below expects to have extended headers.
    EXPECT_EQ(dgBodyAnimation(2, 13, 3), 106000 + 402 + 18);
    EXPECT_EQ(dgBodyAnimation(3, 0, 0), 0);
    for (int number : numbers) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(read.count(number));
        const ReadAnimation& a = read[number];
        EXPECT_EQ(a.headerKind, number >= 106000 && number < 107000 ? 1 : 0);
        ASSERT_EQ(a.actions.size(), static_cast<size_t>(DG_SAMPLE_ACTIONS * 8));
        std::set<std::pair<int, int>> seen;
        for (const ReadAction& action : a.actions) {
            seen.insert({action.act, action.dir});
            EXPECT_EQ(action.frameCount, 4);
            EXPECT_GT(action.duration, 0);
            for (const DgAnimeFrame& f : action.frames) {
                EXPECT_GE(f.graphic, 1);
                EXPECT_LT(f.graphic, slot0Graphics);
            }
            // Only the extended animations mirror, and only in directions 6, 7 and 0; elsewhere
            // the flags must be 0.
            bool mirrored = a.headerKind == 1 && (action.dir == 6 || action.dir == 7 || action.dir == 0);
            EXPECT_EQ(action.flags, mirrored ? 1 : 0);
        }
        // The number of actions was checked above, so an equal number of distinct pairs means that
        // none occurs twice.
        EXPECT_EQ(seen.size(), a.actions.size()) << "every action and direction once";
    }

    // Coordinates for the first family, each entry one of its pictures, the
    // mounts' saddles and the carriers' seats.
    ASSERT_EQ(crdInfo->bytes.at(0), DG_CRD_VERSION);
    // Leaves out the version byte before dividing by the record size.
    size_t records = (crdInfo->bytes.size() - 1) / DG_CRD_INFO_SIZE;
    EXPECT_EQ(records, static_cast<size_t>(DG_BODY_FACES * DG_BODY_COLOURS + 2 + DG_CARRIER_LAST - DG_CARRIER_FIRST +
                                           1 + DG_BATTLE_COORD_COUNT));
    for (size_t r = 0; r < records; r++) {
        size_t at = 1 + r * DG_CRD_INFO_SIZE;
        int number = s32(crdInfo->bytes, at);
        bool carrier = number >= DG_CARRIER_FIRST && number <= DG_CARRIER_LAST;
        // Used as a membership test: the number is searched for in the list of combatants.
        bool combatant = std::count(DG_BATTLE_COMBATANTS, DG_BATTLE_COMBATANTS + DG_BATTLE_COMBATANT_COUNT, number) > 0;
        EXPECT_GE(number, 100000);
        // Carriers and combatants may have numbers of 105000 and more; the other records have to
        // stay below.
        if (!carrier && !combatant) {
            EXPECT_LT(number, 105000);
        }
        size_t offset = static_cast<size_t>(s32(crdInfo->bytes, at + 4));
        size_t count = static_cast<uint16_t>(s16(crdInfo->bytes, at + 8));
        // Checked with ASSERT because the loop below reads entries at these positions.
        ASSERT_LE(offset + count * DG_CRD_ENTRY_SIZE, crd->bytes.size());
        bool mount = number == DG_MOUNT_ANIMATIONS[0] || number == DG_MOUNT_ANIMATIONS[1];
        // The carriers' 24 entries match their three motions in eight directions; a mount has 16
        // and the remaining records 32.
        EXPECT_EQ(count, mount ? 16u : carrier ? 24u : 32u);
        for (size_t e = 0; e < count; e++)
            EXPECT_LT(s32(crd->bytes, offset + e * DG_CRD_ENTRY_SIZE), slot0Graphics);
    }
}
