#include "datagen/dg_fuzz_seeds.h"

#include "datagen/dg_anime.h"
#include "datagen/dg_art.h"
#include "datagen/dg_bytes.h"
#include "datagen/dg_data_files.h"
#include "datagen/dg_data_sizes.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_rd_record.h"
#include "datagen/dg_slot_files.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

struct Seed {
    std::string target;
    std::string name;
    std::string bytes;
};

std::string text(const DgBytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::string repeat(const std::string& piece, size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// A byte followed by the rest.
std::string with(int first, const std::string& rest)
{
    return std::string(1, (char)first) + rest;
}

DgImage pattern(int w, int h)
{
    DgImage image = dgMakeImage(w, h, 0);
    dgFillRect(image, 1, 1, w - 2, h - 2, 40);
    dgDrawLine(image, 0, 0, w - 1, h - 1, 200);
    return image;
}

std::vector<DgGraphic> seedGraphics(void)
{
    std::vector<DgGraphic> graphics;
    const int sizes[][2] = {{1, 1}, {70, 50}, {64, 48}, {9, 4}};
    for (int i = 0; i < 4; ++i) {
        DgGraphic g;
        g.graphicNo = 1000 + i;
        g.image = pattern(sizes[i][0], sizes[i][1]);
        g.xOffset = -sizes[i][0] / 2;
        g.yOffset = -sizes[i][1];
        g.runLength = i % 2 == 1;
        if (i == 3)
            g.ownPalette = dgEncodeOwnPalette(std::vector<DgColor>(256, DgColor{10, 200, 30}));
        graphics.push_back(g);
    }
    return graphics;
}

// Server messages as plain call lines (name, then each argument and a
// blank; integers in base 62, texts escaped).
const char* const ServerLines[] = {
    "ClientLogin 0 ok 1 ",
    "ClientLogin 1 busy 0 ",
    "CharList 0 hero|1\\z240000\\z3\\z1\\z2\\z3\\z4\\z5\\z10\\z20\\z30\\z40\\z0\\z0\\z7\\ztext|| ",
    "CharList 1 OUTOFSERVICE ",
    "CharLogin successful x ",
    "CharLogout successful x ",
    "CreateNewChar successful 5 x ",
    "CharDelete failed x ",
    "Expire 1e ",
    "XYD 1 2 3 ",
    "EV 1 -2 ",
    "MC 0 7 0 0 R R 0 0 0 ",
    "M 0 7 0 0 3 2 jM,jN,1Jd,5Cy,jM|Qo,,Qp|1,,,,2,3,9 ",
    "MN Harbour|5 ",
    "LI 4 f8a 2 0 ",
    "EF 3 5 wind ",
    "SH 1 2 3 4 5 ",
    "CC 0 7 1k 1k 5 5 1 2 0 3f 0 ",
    "EP 2 a ",
    ("C 1|4|5|5|4|100002|1|0|Me|T\\zS\\z|0|0|0||1|27400\t\t1|a|6|5|-5|100027|1|0|Bea||0|0|0|"
     "\tb|1|1|27400|1|Herb|3\tc|2|2|500 "),
    "CA 4|5|6|40|-5|0|0,a|1|1|81|12|0|0,a|2|2|1|3|100|0 ",
    "PME 1 2 3 4 -5 1 0 2|d|3|4|c|24300|1|0|Pet||0|0 ",
    "CD a,,b ",
    "EN 2 R ",
    "EN 0 0 ",
    "MSG 3 a\\Sletter 1 ",
    "Echo nr ",
};

void receivePathSeeds(std::vector<Seed>* out)
{
    std::string lines;
    for (const char* line : ServerLines)
        lines += std::string(line) + "\n";
    // Lines mode in the login state with a request waiting, then the same in
    // the field with slot 1; a packed line of thousands of characters.
    out->push_back({"fuzz_receive_path", "login_lines", with(0x13, lines)});
    out->push_back({"fuzz_receive_path", "field_lines", with(0x4D, lines)});
    out->push_back({"fuzz_receive_path", "long_line",
                    with(0x11, "CharList 0 " + repeat("name|rec\\z1\\z2|", 600) + " \n")});
    // Raw bytes: a line longer than the receive queue (thrown away), then
    // broken text.
    out->push_back({"fuzz_receive_path", "over_long", with(0x00, std::string(20000, 'Y') + "\nYWJj\n\n")});
}

// Little-endian 32-bit integers, for the inputs whose parts hold numbers.
std::string int32s(std::initializer_list<int32_t> values)
{
    std::string out;
    for (int32_t v : values)
        for (int k = 0; k < 4; ++k)
            out.push_back((char)(uint8_t)((uint32_t)v >> (8 * k)));
    return out;
}

// The field's targets (they started from nothing): records, cells and
// values the server sends, and map files.
void fieldSeeds(std::vector<Seed>* out)
{
    // fuzz_field_frames: CP, PP, C, CA payloads and XYD's cell with its
    // direction and choice bytes. A sane field, then the values that once
    // raised SIGFPE or overflowed (LP -67108864 of a maximum of -1, cells of
    // 40000000).
    out->push_back({"fuzz_field_frames", "sane",
                    dgJoinFuzzParts({"6|80|120", "9G|50|60|20|40",
                                     "1|a|12|11|3|100052|5|0|Walker||0|0|0|\tb|13|12|27400|1|Herb|3",
                                     "9G|12|10|1|2|100|0,a|12|12|30|4|0|0", int32s({11, 10}) + "\x03\x01"})});
    out->push_back({"fuzz_field_frames", "overflowing",
                    dgJoinFuzzParts({"6|-67108864|-1", "9G|-67108864|-1|67108864|1",
                                     "1|c|40000000|3|4|100027|3|0|Far||0|0|0|",
                                     "9G|40000000|14|1|2|100|0,84|-5|2|40|0|0|0",
                                     int32s({40000000, 3}) + std::string("\x00\x01", 2)})});
    out->push_back({"fuzz_field_frames", "extremes",
                    dgJoinFuzzParts({"1|2147483647|1|-2147483648|-1|1|1|1|1|1|1|1|1|1|1|1",
                                     "84|2147483647|2147483647|-1|0", "", "84|0|0|70|0|101000|0",
                                     int32s({-2147483647 - 1, 2147483647}) + "\x7F\x03"})});
    // fuzz_carriers: the record's fields 6 on, then code, direction,
    // behaviour and PME parameter bytes: a departure with its members, an
    // arrival.
    out->push_back({"fuzz_carriers", "departure", dgJoinFuzzParts({"600|30|500|600|-1", std::string("\x00\x02\x03\x01", 4)})});
    out->push_back({"fuzz_carriers", "arrival", dgJoinFuzzParts({"110782|3|500|-1", "\x01\x05\x09\xFE"})});
    // fuzz_field_characters: name, label text, extras record, balloon text:
    // a mount, a companion, and a balloon of two lines with a tag.
    out->push_back({"fuzz_field_characters", "mount",
                    dgJoinFuzzParts({"Hero", "Title|Second|Third", "4|101000|7",
                                     "Hero: [tag] a balloon text long enough for its second line"})});
    out->push_back({"fuzz_field_characters", "companion",
                    dgJoinFuzzParts({"Rider", "\\z|\\z", "16|100027|31|5|3|Pup",
                                     std::string("Rider: ") + std::string(39, 'a') + "\xA4\xA4" + "tail"})});
    // fuzz_map_files: use 0, a rectangle and a cache file of 8 by 8 cells;
    // use 1, a cut file's header and records.
    std::string cache = "MAP\x01" + int32s({1, 2, 8, 8});
    for (int cell = 0; cell < 8 * 8 * 3; ++cell)
        cache += int32s({cell * 7}).substr(0, 2);
    out->push_back({"fuzz_map_files", "cache_8x8",
                    with(0x00, std::string("\x00\x00\x03\x03", 4) + int32s({0x100}) + cache)});
    out->push_back({"fuzz_map_files", "cache_short_header", with(0x00, std::string(8, '\x01') + "MAP\x01" + int32s({1}))});
    std::string cut(12, '\0');
    for (int r = 0; r < 6; ++r)
        cut += int32s({1000 + r}) + std::string("\x00\x00\x02\x00\x02\x00\x20\x00\x18\x00\xF0\xFF\xE8\xFF", 14);
    out->push_back({"fuzz_map_files", "cut_records", with(0x01, cut)});
}

void lineDispatchSeeds(std::vector<Seed>* out)
{
    // Mode 1: plain lines that the target encodes (long ones go packed).
    out->push_back({"fuzz_line_dispatch", "long_packed",
                    with(0x01, "STK " + repeat("word\\Sand\\\\more ", 400))});
    out->push_back({"fuzz_line_dispatch", "long_many_tokens", with(0x01, "B " + repeat("a ", 6000))});
    // The token limit: 65535 tokens at the client's working length, 63 at
    // the small one.
    out->push_back({"fuzz_line_dispatch", "token_limit", with(0x01, "M" + std::string(65534, ' '))});
    out->push_back({"fuzz_line_dispatch", "token_limit_small", with(0x05, "M" + std::string(63, ' '))});
}

void fileSeeds(std::vector<Seed>* out)
{
    // save.dat: a settings record (the target adds the magic and
    // scrambles), for folder 0, folder 7 and the old layout; and raw bytes.
    std::string record(1024, '\0');
    record[157] = 1;
    record[158] = 12;
    record[159] = 30;   // out of range: brought back to 15
    for (int i = 0; i < 16; ++i)
        record[160 + (size_t)i] = (char)(i * 9 - 40);
    record[177] = 2;
    record.replace(178, 5, "hello");
    record[780] = 8;
    record[782] = 5;
    record[790] = 43;
    out->push_back({"fuzz_save_dat", "record_folder0", with(0x01, record)});
    out->push_back({"fuzz_save_dat", "record_folder7", with(0x0F, record)});
    out->push_back({"fuzz_save_dat", "record_old_layout", with(0x15, record)});
    out->push_back({"fuzz_save_dat", "raw_short", with(0x00, std::string(1025, '\x5A'))});

    // chathis.dat: 64 records of 289 bytes and the last index.
    std::string history(64 * 289, '\0');
    const std::string first = "hello", second = "\xA7\x41\xA6\x6E world";
    history.replace(0, first.size(), first);
    history.replace(289, second.size(), second);
    history += std::string("\x01\0\0\0", 4);
    out->push_back({"fuzz_chat_history", "two_records", history});
    std::string badIndex = history;
    badIndex[badIndex.size() - 4] = 64;
    out->push_back({"fuzz_chat_history", "index_64", badIndex});

    // Palette files: the standard colours as palette 0 and palette 20.
    std::string palette = text(dgEncodePaletteFile(dgStandardColours()));
    out->push_back({"fuzz_palette", "standard_0", with(0, palette)});
    out->push_back({"fuzz_palette", "standard_20", with(20, palette)});
    out->push_back({"fuzz_palette", "short_5", with(5, palette.substr(0, 100))});

    // auto.dat: version 2, information files of 120, 0 and 0 bytes, a table
    // of a few colours; and the same one byte short.
    std::string autoDat("\x02\x00\x78\0\0\0\0\0\0\0\0\0\0\0", 14);
    std::string table(65536, '\0');
    for (size_t i = 1000; i < 1100; i++)
        table[i] = (char)(16 + i % 224);
    out->push_back({"fuzz_auto_map", "valid", autoDat + table});
    out->push_back({"fuzz_auto_map", "short_table", autoDat + table.substr(1)});

    // Known sizes: rows for the files the target writes, and one faulty.
    std::vector<DgDataSize> rows = {{0, 0, 3, 100}, {0, 1, 3, 80}, {0, 2, 1, 5}, {3, 4, 2, 16}, {6, 1, 1, 41}};
    out->push_back({"fuzz_data_sizes", "rows", dgFormatDataSizes(rows)});
    out->push_back({"fuzz_data_sizes", "bad_line", "0 0 32 627391746\r\n# comment\n\n7 0 1 5\n"});

    // Graphic data: slot 0's information and graphic files.
    DgSlotFiles slot = dgBuildSlotFiles(seedGraphics());
    out->push_back({"fuzz_graphic_data", "four_graphics", dgJoinFuzzParts({text(slot.info), text(slot.graphic)})});
    DgBytes shifted = slot.info;
    dgSetU32(shifted, 40, 799999);   // an index at the table's end
    out->push_back({"fuzz_graphic_data", "last_index", dgJoinFuzzParts({text(shifted), text(slot.graphic)})});

    // Animation data: slot 0's animations (plain and extended headers,
    // mirrored, with cues) and coordinates.
    DgAnimation walk;
    walk.number = 100001;
    for (int dir = 0; dir < 8; ++dir) {
        DgAnimeAction a;
        a.dir = (int16_t)dir;
        a.act = 1;
        a.duration = 400;
        for (int f = 0; f < 4; ++f)
            a.frames.push_back(DgAnimeFrame{f, (int16_t)(f * 2), (int16_t)-f, (int16_t)(f == 2 ? 7 : 0)});
        walk.actions.push_back(a);
    }
    DgAnimation effect;
    effect.number = 100300;
    effect.extended = true;
    DgAnimeAction flash;
    flash.duration = 90;
    flash.ownPaletteSlot = 1;
    flash.flags = 0x3;
    flash.colour = 0x7F102030;
    flash.frames = {DgAnimeFrame{3, 0, 0, 10001}, DgAnimeFrame{1, 5, 5, 0}};
    effect.actions.push_back(flash);
    DgAnimeFiles anime = dgBuildAnimeFiles({walk, effect});
    DgCrdFiles crd = dgBuildCrdFiles({{100001, {DgCrdEntry{1, 3, 4}, DgCrdEntry{2, -3, 0}}}, {100300, {DgCrdEntry{3, 1, 1}}}});
    out->push_back({"fuzz_animation_data", "walk_and_effect",
                    dgJoinFuzzParts({text(anime.info), text(anime.anime), text(crd.info), text(crd.crd)})});
    DgAnimeFiles same = dgBuildAnimeFiles({walk});
    out->push_back({"fuzz_animation_data", "no_coordinates",
                    dgJoinFuzzParts({text(same.info), text(same.anime), "", ""})});
}

void wordSeeds(std::vector<Seed>* out)
{
    // The command line as the launcher writes it, and the list reply.
    std::string line = std::string(1, '\x01') + " updated windowmode 3Ddevice:2 " + dgLauncherDataWords() +
                       " IP:0:127.0.0.1:9030 IP:11:host.example:80 newest:/newest.txt winpos:10,20";
    out->push_back({"fuzz_command_line", "launcher",
                    dgJoinFuzzParts({line, "HTTP/1.0 200 OK\r\n\r\n127.0.0.1:9030\nother:1\n"})});
    out->push_back({"fuzz_command_line", "odd_words",
                    dgJoinFuzzParts({std::string(1, '\x0D') + " IP:5:h:1 IP:999:x:2 graphicbin:-3 binfolder:"
                                                             "\xA7\x41\xA6 3Ddevice:99999 soundoff musicoff nodelay",
                                     std::string(16000, 'x')})});

    out->push_back({"fuzz_headless_script", "every_command",
                    "# input\nat 0 key 13\nat 10 char 65\nat 20 char 0xA741\nat 30 click 320 240\n"
                    "at 40 move 1 2\nat 50 compose 1 1 \xE4\xBD\xA0\xE5\xA5\xBD\nat 60 compose 0 0\n"
                    "at 70 commit \xE4\xBD\xA0\nanswer ok\nanswer no\nat 2147483647 close\n"});
    out->push_back({"fuzz_headless_script", "malformed", "at 5 key 300\n"});
    out->push_back({"fuzz_headless_script", "awaits",
                    "at 5 await state 0 0\nat 6 click 1 1\nat 7 await state 99 1\nat 8 close\n"
                    "at 9 await no such words\nat 10 key 13\n"});

    out->push_back({"fuzz_server_script", "rules",
                    "# login\n"
                    "on ClientLogin * * * \"1010100\": send ClientLogin 0 \"ok\" 1\n"
                    "once on CharList: send CharList 1 \"OUTOFSERVICE\"\n"
                    "on CharList: send CharList 0 fields(\"Hero\", subfields(0, 1, 2), \"\", \"\")\n"
                    "at 1500: send Expire 30; wait 10; raw \"YWJj\\n\"\n"
                    "on CharLogin: split -1 CharLogin \"successful\" \"\"\n"
                    "connect: send !Bogus 1 big5\"\xE4\xBD\xA0\" repeat(\"ab\", 3); oversized 70000\n"
                    "http /newest.txt \"127.0.0.1:9030\"\n"
                    "set splitpause 5\n"
                    "on CharLogout: deaf; hear; silent; drop\n"});
    out->push_back({"fuzz_server_script", "sent_time_texts",
                    "after CharLogin 8000: send EF 1 5 \"\"; wait 10; send Expire 1\n"
                    "on TK: send TK 1000 concat(fields(\"P\", charname), \":\", arg(3, 2), 7) 0 0\n"
                    "on Echo: send STK subfields(arg(1), records(\"a\", charname))\n"
                    "on WN: send CP fields(27, setgold(1000), gold(-40), gold(5, 10000)); send STK concat(kept(-2147483648, "
                    "5000), setkept(7))\n"});
    out->push_back({"fuzz_server_script", "deals",
                    "on WN * * 111: deal sell big5\"\xE5\x95\x86\" 8 5 9 25; send STK \"ok\"\n"
                    "on WN * * 110: deal buy \"M\" 10 10 fields(\"\\xA5\\x7C\", 0, \"a|b\", 27001, 0, 0, 0, 1, 0, 701, 30, 1, "
                    "\"\")\n"
                    "on WN * * 501: deal tradein \"C\" 701 3 1 fields(\"D\", 1, \"\", 7000, 0, 0, 0, 0, 1, 0, 0, 1, \"\")\n"
                    "on WN * * 502: deal give \"C\" 702 3\n"
                    "on WN * * 503: deal appraise \"C\" 8 7000 40\n"
                    "on WN * * 504: deal repair \"C\" 11 27005 60 12 0 0\n"});
}

void rdSeeds(std::vector<Seed>* out)
{
    DgImage small = dgMakeImage(7, 5, 0);
    dgFillRect(small, 1, 1, 5, 3, 9);
    dgDrawLine(small, 0, 0, 6, 4, 200);
    DgImage wide = dgMakeImage(300, 20, 0);
    dgFillRect(wide, 0, 10, 300, 10, 33);
    dgDrawNumber(wide, 4, 2, 1, 1234567890, 7);
    DgBytes palette(768);
    for (size_t i = 0; i < palette.size(); i++)
        palette[i] = static_cast<uint8_t>(i * 7);
    // The target's first byte picks the output buffer's size.
    out->push_back({"fuzz_rd_decode", "raw.rd", with(0xFF, text(dgEncodeRdRecord(small, false)))});
    out->push_back({"fuzz_rd_decode", "raw_palette.rd", with(0xFF, text(dgEncodeRdRecord(small, false, palette)))});
    out->push_back({"fuzz_rd_decode", "runs.rd", with(0xFF, text(dgEncodeRdRecord(wide, true)))});
    out->push_back({"fuzz_rd_decode", "runs_palette.rd", with(0xFF, text(dgEncodeRdRecord(wide, true, palette)))});
}

// fuzz_trade_window's steps: three bytes each, what then where. A point
// byte with its top bit set names a spot of the window: a control by its
// index (0 to 19), or 20 + 8 * panel (0 own offer, 1 bag, 2 partner) + spot
// (0 to 2 the tabs, 3 and 4 the arrows, 5 the cell the next byte names, 6
// the pet row it names, 7 the gold pad).
enum {
    TRADE_MOVE = 0, TRADE_CLICK = 1, TRADE_DOUBLE = 2, TRADE_PRESS = 3, TRADE_RELEASE = 4,
    TRADE_PARTNER_LINE = 7, TRADE_BAG_LINE = 8, TRADE_WAIT = 9,
    TRADE_CLOSE_SPOT = 1, TRADE_SHOW_SPOT = 2, TRADE_CONFIRM_SPOT = 3, TRADE_RETRACT_SPOT = 4,
    TRADE_OWN_PANEL = 0, TRADE_BAG_PANEL = 1,
    TRADE_PETS_TAB = 1, TRADE_GOLD_TAB = 2, TRADE_CELL = 5, TRADE_PET_ROW = 6, TRADE_GOLD_PAD = 7,
    // The partner's lines by number, and the bag lines' first byte.
    TRADE_TROP = 0, TRADE_TRLG = 1, TRADE_TRLI = 2, TRADE_TRLP = 3, TRADE_TRCL = 5, TRADE_TROC = 6,
    TRADE_SWAP = 1, TRADE_EMPTY = 2, TRADE_FLAGGED = 4,
};

std::string tradeStep(int what, int a, int b)
{
    return {(char)what, (char)a, (char)b};
}

std::string tradeSpot(int what, int spot, int detail = 0)
{
    return tradeStep(what, 0x80 | spot, detail);
}

std::string panelSpot(int what, int panel, int spot, int detail = 0)
{
    return tradeSpot(what, 20 + 8 * panel + spot, detail);
}

void tradeWindowSeeds(std::vector<Seed>* out)
{
    // Set-up: bag slots in use and tradeable ones (three bytes each, bit i
    // slot 8 + i), present pets, gold in thousands, how the window closes
    // (0 its button, 1 the partner's cancel, 2 walking away).
    const std::string setup = {'\x1F', '\x00', '\x00', '\x0F', '\x00', '\x00', '\x03', '\x05', '\x01'};
    const std::string partner = "1|Sword|0|a fine blade|27001|0|0|0|0|1|0|0|1|";
    // Offer two items and a pet, show, confirm against the partner, withdraw.
    std::string shown = panelSpot(TRADE_DOUBLE, TRADE_BAG_PANEL, TRADE_CELL, 0) +
                        panelSpot(TRADE_DOUBLE, TRADE_BAG_PANEL, TRADE_CELL, 1) +
                        panelSpot(TRADE_CLICK, TRADE_BAG_PANEL, TRADE_PETS_TAB) +
                        panelSpot(TRADE_DOUBLE, TRADE_BAG_PANEL, TRADE_PET_ROW, 0) +
                        tradeSpot(TRADE_CLICK, TRADE_SHOW_SPOT) + tradeStep(TRADE_WAIT, 0, 31) +
                        tradeStep(TRADE_PARTNER_LINE, TRADE_TROP, 0) + tradeStep(TRADE_PARTNER_LINE, TRADE_TRLI, 0) +
                        tradeStep(TRADE_PARTNER_LINE, TRADE_TRLG, 5) + tradeStep(TRADE_PARTNER_LINE, TRADE_TRLP, 1) +
                        tradeStep(TRADE_WAIT, 0, 31) + tradeSpot(TRADE_CLICK, TRADE_CONFIRM_SPOT) +
                        tradeStep(TRADE_PARTNER_LINE, TRADE_TROC, 2) + tradeSpot(TRADE_CLICK, TRADE_RETRACT_SPOT) +
                        tradeStep(TRADE_WAIT, 0, 31) + tradeStep(TRADE_PARTNER_LINE, TRADE_TRCL, 0);
    out->push_back({"fuzz_trade_window", "offer_shown", dgJoinFuzzParts({setup, partner, shown})});

    // Drags: a bag item into the offer, an offered item dropped outside,
    // a move inside the bag; then the server swaps and changes offered
    // slots, and the gold pad and the close button.
    const std::string bag = {'\xFF', '\xFF', '\x0F', '\x0F', '\xF0', '\x0F', '\x1F', '\x09', '\x00'};
    std::string drags = panelSpot(TRADE_CLICK, TRADE_BAG_PANEL, TRADE_CELL, 2) +
                        panelSpot(TRADE_CLICK, TRADE_OWN_PANEL, TRADE_CELL, 5) +
                        panelSpot(TRADE_CLICK, TRADE_OWN_PANEL, TRADE_CELL, 5) + tradeStep(TRADE_CLICK, 1, 5) +
                        panelSpot(TRADE_DOUBLE, TRADE_BAG_PANEL, TRADE_CELL, 0) +
                        panelSpot(TRADE_DOUBLE, TRADE_BAG_PANEL, TRADE_CELL, 1) +
                        tradeStep(TRADE_BAG_LINE, TRADE_SWAP + 2 * 8, 9) +
                        panelSpot(TRADE_PRESS, TRADE_BAG_PANEL, TRADE_CELL, 3) +
                        panelSpot(TRADE_MOVE, TRADE_BAG_PANEL, TRADE_CELL, 9) +
                        panelSpot(TRADE_RELEASE, TRADE_BAG_PANEL, TRADE_CELL, 9) +
                        panelSpot(TRADE_CLICK, TRADE_BAG_PANEL, TRADE_CELL, 9) +
                        tradeStep(TRADE_BAG_LINE, TRADE_EMPTY + TRADE_FLAGGED, 1) +
                        tradeStep(TRADE_BAG_LINE, 0, 0) + tradeStep(TRADE_BAG_LINE, TRADE_SWAP + 2 * 2, 8) +
                        panelSpot(TRADE_CLICK, TRADE_BAG_PANEL, TRADE_GOLD_TAB) +
                        panelSpot(TRADE_CLICK, TRADE_BAG_PANEL, TRADE_GOLD_PAD, 40) +
                        panelSpot(TRADE_CLICK, TRADE_BAG_PANEL, TRADE_GOLD_PAD, 200) +
                        tradeSpot(TRADE_CLICK, TRADE_CLOSE_SPOT);
    out->push_back({"fuzz_trade_window", "drags_and_bag_lines", dgJoinFuzzParts({bag, "Ann", drags})});

    // An item offered, another taken up on the mouse, the server's swap that
    // brings the offered item into the mouse's slot, and the drop on the
    // offer: the offered item must not land at a second position.
    const std::string five = {'\x1F', '\x00', '\x00', '\x1F', '\x00', '\x00', '\x00', '\x00', '\x00'};
    std::string swapped = panelSpot(TRADE_DOUBLE, TRADE_BAG_PANEL, TRADE_CELL, 4) +
                          panelSpot(TRADE_CLICK, TRADE_BAG_PANEL, TRADE_CELL, 1) +
                          tradeStep(TRADE_BAG_LINE, TRADE_SWAP + 2 * 9, 12) +
                          panelSpot(TRADE_CLICK, TRADE_OWN_PANEL, TRADE_CELL, 3);
    out->push_back({"fuzz_trade_window", "offer_swapped_under_the_mouse", dgJoinFuzzParts({five, "Ann", swapped})});

    // The same swap with the own offer on its pets tab: an item dropped on a
    // tab that does not list it goes to the first free position, which must
    // not take the offered item a second time either. The other seeds reach
    // this drop too seldom for a short run to find it.
    std::string swappedOnPets = panelSpot(TRADE_DOUBLE, TRADE_BAG_PANEL, TRADE_CELL, 4) +
                                panelSpot(TRADE_CLICK, TRADE_OWN_PANEL, TRADE_PETS_TAB) +
                                panelSpot(TRADE_CLICK, TRADE_BAG_PANEL, TRADE_CELL, 1) +
                                tradeStep(TRADE_BAG_LINE, TRADE_SWAP + 2 * 9, 12) +
                                panelSpot(TRADE_CLICK, TRADE_OWN_PANEL, TRADE_PET_ROW, 0);
    out->push_back(
        {"fuzz_trade_window", "offer_swapped_onto_the_pets_tab", dgJoinFuzzParts({five, "Ann", swappedOnPets})});
}

} // namespace

std::string dgJoinFuzzParts(const std::vector<std::string>& parts)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i + 1 < parts.size()) {
            uint32_t n = (uint32_t)parts[i].size();
            for (int k = 0; k < 4; ++k)
                out += (char)(n >> (8 * k));
        }
        out += parts[i];
    }
    return out;
}

bool dgWriteFuzzSeeds(const std::string& folder, std::string* error)
{
    std::vector<Seed> seeds;
    rdSeeds(&seeds);
    receivePathSeeds(&seeds);
    fieldSeeds(&seeds);
    lineDispatchSeeds(&seeds);
    fileSeeds(&seeds);
    wordSeeds(&seeds);
    tradeWindowSeeds(&seeds);
    for (const Seed& s : seeds) {
        std::string dir = folder + "/" + s.target;
        if (!dgMakeFolder(dir, error))
            return false;
        if (!dgWriteFile(dir + "/" + s.name, DgBytes(s.bytes.begin(), s.bytes.end()), error))
            return false;
    }
    return true;
}
