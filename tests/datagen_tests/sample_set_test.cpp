// The sample data set, read back the way the client reads it: slots merged
// in order, a later record of a number winning, graphic index = the slot's
// base + record index.
#include "reference_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

struct Placed {
    int slot = -1;
    int graphicIndex = 0;
    RefInfo info{};
    RefRecord record;
};

const DgSampleFile* findFile(const std::vector<DgSampleFile>& files, const std::string& path)
{
    for (const DgSampleFile& f : files)
        if (f.path == path)
            return &f;
    return nullptr;
}

// Graphic number -> the record the client's index gives for it.
std::map<int, Placed> mergeSlots(const std::vector<DgSampleFile>& files, int* recordCount)
{
    std::map<int, Placed> index;
    int base = 0;
    for (int slot = 0; slot < DG_SLOTS; slot++) {
        const DgSampleFile* graphic = findFile(files, "Bin\\" + dgReleaseDataFileName(slot, DG_KIND_GRAPHIC));
        const DgSampleFile* info = findFile(files, "Bin\\" + dgReleaseDataFileName(slot, DG_KIND_GRAPHIC_INFO));
        EXPECT_EQ(graphic == nullptr, info == nullptr) << "slot " << slot;
        if (!graphic || !info)
            continue;
        std::vector<RefInfo> infos;
        EXPECT_TRUE(refReadInfoFile(info->bytes, &infos)) << "slot " << slot;
        for (const RefInfo& i : infos) {
            Placed p;
            p.slot = slot;
            p.graphicIndex = base + i.index;
            p.info = i;
            EXPECT_LE(static_cast<size_t>(i.offset) + i.length, graphic->bytes.size());
            if (static_cast<size_t>(i.offset) + i.length <= graphic->bytes.size())
                p.record = refDecodeRecord(graphic->bytes.data() + i.offset, i.length);
            EXPECT_TRUE(p.record.ok) << "graphic " << i.graphicNo << ": " << p.record.error;
            EXPECT_EQ(static_cast<int32_t>(p.record.width), i.width);
            EXPECT_EQ(static_cast<int32_t>(p.record.height), i.height);
            if (i.graphicNo != 0)
                index[i.graphicNo] = p;
        }
        base += static_cast<int>(infos.size());
    }
    *recordCount = base;
    return index;
}

int probeEdition(const std::map<int, Placed>& index)
{
    const int probe[5] = {246687, 245151, 22311, 22212, 22002};
    for (int i = 0; i < 5; i++) {
        auto it = index.find(probe[i]);
        if (it != index.end() && it->second.graphicIndex != 0)
            return 4 - i;
    }
    return -1;
}

} // namespace

// One case per edition (-1: none), each making its own set.
class SampleSetEdition : public ::testing::TestWithParam<int> {};

TEST_P(SampleSetEdition, CarriesTheStartGraphicsAndIsRecognised)
{
    const int edition = GetParam();
    std::vector<DgSampleFile> files = dgSampleSetFiles(dgMakeSampleSet(edition));
    int records = 0;
    std::map<int, Placed> index = mergeSlots(files, &records);
    EXPECT_EQ(probeEdition(index), edition);
    if (edition >= 0) {
        const Placed& title = index[DG_EDITION_GRAPHICS[edition]];
        EXPECT_EQ(title.info.width, 640);
        EXPECT_EQ(title.info.height, 480);
        EXPECT_EQ(title.info.xOffset, edition >= 3 ? 0 : -320);
    }

    std::vector<int> screens(DG_LOGO_GRAPHICS, DG_LOGO_GRAPHICS + 6);
    screens.insert(screens.end(), DG_LOADING_GRAPHICS, DG_LOADING_GRAPHICS + 3);
    for (int number : screens) {
        SCOPED_TRACE("graphic " + std::to_string(number));
        ASSERT_TRUE(index.count(number));
        const Placed& p = index[number];
        EXPECT_GE(p.graphicIndex, 1);
        EXPECT_EQ(p.info.width, 640);
        EXPECT_EQ(p.info.height, 480);
        EXPECT_EQ(p.info.xOffset, -320);
        EXPECT_EQ(p.info.yOffset, -240);
    }
    // The crossed-out 22028 of slot 0 is overridden by slot 5's.
    EXPECT_EQ(index[22028].slot, 5);

    for (const DgCursorSprite& c : DG_CURSOR_SPRITES) {
        SCOPED_TRACE("cursor " + std::to_string(c.graphicNo));
        ASSERT_TRUE(index.count(c.graphicNo));
        const Placed& p = index[c.graphicNo];
        EXPECT_GE(p.graphicIndex, 1);
        ASSERT_EQ(p.info.width, 32);
        ASSERT_EQ(p.info.height, 32);
        // Drawn 16 right and below of the mouse plus the hot offset, with
        // the picture's top-left 16 up and left: the hot pixel sits under
        // the mouse and must be visible.
        EXPECT_EQ(p.info.xOffset, -16);
        EXPECT_EQ(p.info.yOffset, -16);
        ASSERT_TRUE(p.record.ok);
        DgImage image = refImageOf(p.record);
        EXPECT_NE(image.pixels[static_cast<size_t>(-c.hotY * 32 - c.hotX)], 0);
    }
    EXPECT_GE(records, 22);
}

INSTANTIATE_TEST_SUITE_P(Every, SampleSetEdition, ::testing::Range(-1, 5));

TEST(SampleSet, PicturesCoverEveryRecordKindAndFadeWithThePalette)
{
    std::vector<DgSampleFile> files = dgSampleSetFiles(dgMakeSampleSet(4));
    int records = 0;
    std::map<int, Placed> index = mergeSlots(files, &records);
    std::set<int> kinds;
    for (const auto& [number, p] : index) {
        kinds.insert(p.record.flags);
        bool cursor = p.info.width == 32;
        // The pixels are checked in a plain loop and the first bad one
        // reported: an assertion per pixel of every picture is slow.
        DgImage image = refImageOf(p.record);
        size_t bad = image.pixels.size();
        if (p.record.flags & DG_RD_OWN_PALETTE) {
            // An own palette covers every index the picture uses.
            for (size_t k = 0; k < image.pixels.size() && bad == image.pixels.size(); k++)
                if (image.pixels[k] * 3u >= p.record.paletteLength)
                    bad = k;
        } else {
            // Screen pictures use only entries that palette fades change (16
            // to 239); none uses entry 168, which the screen keeps black.
            for (size_t k = 0; k < image.pixels.size() && bad == image.pixels.size(); k++) {
                uint8_t v = image.pixels[k];
                if (v == 168 || (!cursor && v != 0 && (v < 16 || v > 239)))
                    bad = k;
            }
        }
        EXPECT_EQ(bad, image.pixels.size()) << "graphic " << number << ": pixel " << bad << " is "
                                            << (bad < image.pixels.size() ? (int)image.pixels[bad] : -1);
    }
    EXPECT_EQ(kinds, (std::set<int>{0, DG_RD_RUN_LENGTH, DG_RD_OWN_PALETTE, DG_RD_RUN_LENGTH | DG_RD_OWN_PALETTE}));
}

TEST(SampleSet, WrittenSetHasTheLaunchersLayoutAndMatchingSizes)
{
    RefTempFolder temp;
    const std::string root = temp.path() + "/run";
    // Files the client made earlier are left alone.
    std::string error;
    ASSERT_TRUE(dgWriteFile(root + "/data/0/save.dat", DgBytes(1024, 1), &error)) << error;
    ASSERT_TRUE(dgWriteSampleSet(dgMakeSampleSet(4), root, &error)) << error;
    ASSERT_TRUE(dgWriteSampleSet(dgMakeSampleSet(4), root, &error)) << error;
    for (const char* folder : {"data", "Bin", "map"})
        EXPECT_TRUE(std::filesystem::is_directory(root + "/" + folder)) << folder;
    EXPECT_EQ(std::filesystem::file_size(root + "/data/0/save.dat"), 1024u);

    bool ok = false;
    DgBytes text = refReadFile(root + "/" + DG_DATA_SIZES_FILE, &ok);
    ASSERT_TRUE(ok);
    std::vector<DgDataSize> rows;
    ASSERT_TRUE(dgParseDataSizes(std::string(text.begin(), text.end()), &rows, &error)) << error;
    std::set<std::pair<int, int>> listed;
    for (const DgDataSize& r : rows) {
        std::string name = dgReleaseDataFileName(r.slot, r.kind);
        SCOPED_TRACE(name);
        listed.insert({r.slot, r.kind});
        std::string path = dgHostPath(root, "Bin\\" + name);
        ASSERT_TRUE(std::filesystem::is_regular_file(path));
        EXPECT_EQ(std::filesystem::file_size(path), r.size);
        // The version the client reads from the name: the number after the
        // last underscore.
        size_t underscore = name.rfind('_');
        ASSERT_NE(underscore, std::string::npos);
        EXPECT_EQ(std::atoi(name.c_str() + underscore + 1), r.version);
    }
    for (int slot : {0, 2, 3, 4, 5, 6})
        for (int kind : {DG_KIND_GRAPHIC, DG_KIND_GRAPHIC_INFO})
            EXPECT_TRUE(listed.count({slot, kind})) << "slot " << slot << " kind " << kind;
    EXPECT_TRUE(std::filesystem::is_regular_file(root + "/Bin/ORB2/graphic_orb2_2.bin"));
    EXPECT_TRUE(std::filesystem::is_regular_file(root + "/Bin/JD/graphicinfo_jd_1.bin"));
    EXPECT_FALSE(std::filesystem::exists(root + "/Bin/GraphicEx.bin"));

    // Every file of the palette table, 224 colours each.
    const char* palettes[] = {
        "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15",
        "opA", "opB", "opC", "black", "white", "logo00", "logo01", "logo02", "opAex", "opBex", "ld2",
        "ssv2", "tiex", "tiv2_1", "tiv2_2", "e_s",
    };
    for (const char* p : palettes) {
        std::string path = root + "/Bin/pal/palet_" + p + ".qmp";
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
        EXPECT_EQ(std::filesystem::file_size(path), 672u) << path;
    }
    EXPECT_EQ(refReadFile(root + "/Bin/pal/palet_black.qmp", &ok), DgBytes(672, 0));
    EXPECT_EQ(refReadFile(root + "/Bin/pal/palet_00.qmp", &ok), dgEncodePaletteFile(dgStandardColours()));
}

// The demo maps the scripted server serves use only what the sample set
// draws: every ground and object value of 1000 and more (20,000 and more as
// the client remaps them) names one of its graphics at an index the display
// queue accepts, and every cut value one of the cut file's records.
TEST(SampleSet, FieldGraphicsServeTheDemoMaps)
{
    std::vector<DgSampleFile> files = dgSampleSetFiles(dgMakeSampleSet(4));
    int records = 0;
    std::map<int, Placed> index = mergeSlots(files, &records);

    struct Object {
        int number, east, north, attribute;
    } objects[] = {{DG_MAP_TREE, 1, 1, 0},    {DG_MAP_HOUSE, 2, 2, 0}, {DG_MAP_FENCE, 3, 1, 0},
                   {DG_MAP_FLOWERS, 1, 1, 1}, {DG_MAP_ARCH, 1, 1, 301}};
    for (const Object& o : objects) {
        SCOPED_TRACE(o.number);
        ASSERT_TRUE(index.count(o.number));
        EXPECT_EQ(index[o.number].info.tilesEast, o.east);
        EXPECT_EQ(index[o.number].info.tilesNorth, o.north);
        EXPECT_EQ(index[o.number].info.attribute, o.attribute);
    }

    auto readMap = [](const char* name) {
        std::ifstream in(std::string(TOVI_SOURCE_DIR) + "/tests/server/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return dgParseMap(text.str());
    };
    DgMap plain = readMap("demo.map");
    std::set<int> used;
    for (const std::vector<uint16_t>* layer : {&plain.ground, &plain.objects})
        for (uint16_t v : *layer)
            if (v >= 1000)
                used.insert(v >= 20000 ? v + 200000 : v);
    EXPECT_TRUE(used.count(5003)) << "a tile drawn under everything";
    EXPECT_TRUE(used.count(220000)) << "a tile through the remap";
    for (int number : used) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(index.count(number));
        EXPECT_GE(index[number].graphicIndex, 1000);
    }

    DgMap cut = readMap("demo_cut.map");
    const DgSampleFile* cutFile = findFile(files, "Bin\\ORB2\\cutdat\\" + std::to_string(DG_MAP_CUT_ID) + ".cut");
    ASSERT_NE(cutFile, nullptr);
    std::vector<DgCutRecord> cutRecords = dgSampleCutRecords();
    EXPECT_EQ(cutFile->bytes, dgCutFile(cutRecords));
    EXPECT_NE(findFile(files, "Bin\\ORB2\\cutdat\\" + std::to_string(DG_MAP_CUT_ID) + ".aut"), nullptr);
    std::set<int> kinds;
    for (const std::vector<uint16_t>* layer : {&cut.ground, &cut.objects}) {
        for (uint16_t v : *layer) {
            if (v < 1000)
                continue;
            ASSERT_LT(v - 1000u, cutRecords.size());
            const DgCutRecord& r = cutRecords[v - 1000];
            kinds.insert(r.kind);
            if (r.graphicNo < 100000)
                EXPECT_TRUE(index.count(r.graphicNo)) << r.graphicNo;
            else
                EXPECT_EQ(r.graphicNo, dgBodyAnimation(0, 0, 1));
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1})) << "still and animated cut-outs";
}

// Every picture number stands once in the set, so no window's pictures
// silently take the place of another's. Exceptions: the logo that a lower
// slot carries crossed out on purpose, and 22106, where the client's own
// numbers meet (the thrown weapons' run from 22090 and the lob's shadow).
TEST(SampleSet, EveryPictureNumberIsGivenOnce)
{
    DgSampleSet set = dgMakeSampleSet(4);
    std::map<int32_t, std::vector<int>> slotsOf;
    for (int slot = 0; slot < DG_SLOTS; ++slot)
        for (const DgGraphic& g : set.graphics[slot])
            if (g.graphicNo != 0)
                slotsOf[g.graphicNo].push_back(slot);
    std::string twice;
    for (const auto& [number, slots] : slotsOf)
        if (slots.size() > 1 && number != 22028 && number != 22106)
            twice += std::to_string(number) + " in slots " + ::testing::PrintToString(slots) + "; ";
    EXPECT_EQ(twice, "");
    EXPECT_EQ(slotsOf[22028].size(), 2u);
}
