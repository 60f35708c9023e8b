#include "sound/midi_songs.h"

#include <algorithm>
#include <cstring>

namespace {

// Song 0 is written here as voices of notes and rests and assembled into
// its Standard MIDI File once, when first asked for: 8 bars in 4/4 at 100
// beats a minute, 96 ticks per quarter note. Track 0 carries the tempo,
// track 1 the General MIDI reset, tracks 2 to 7 the parts.
enum {
    TPQ = 96,
    E = TPQ / 2,       // eighth
    Q = TPQ,           // quarter
    H = 2 * TPQ,       // half
    DH = 3 * TPQ,      // dotted half
    W = 4 * TPQ,       // whole bar
    REST = 0,
    SONG_BYTES_MAX = 4096,
    EVENTS_MAX = 512,
};

struct Step {
    unsigned char key;      // 0: a rest
    unsigned short length;  // ticks
};

struct Voice {
    const Step* steps;
    int count;
};

struct Part {
    const char* name;
    int channel;
    int program;           // -1: none (drums)
    int velocity;
    int volume;            // controller 7
    int pan;               // controller 10
    Voice voices[4];
};

#define VOICE(v) {v, (int)(sizeof v / sizeof v[0])}

const Step MELODY[] = {
    {76, Q}, {79, Q}, {84, H},
    {81, Q}, {79, E}, {76, E}, {72, H},
    {77, Q}, {81, Q}, {84, Q}, {81, Q},
    {79, DH}, {74, Q},
    {76, E}, {77, E}, {79, Q}, {76, Q}, {72, Q},
    {81, Q}, {84, Q}, {83, E}, {81, E}, {79, Q},
    {77, Q}, {81, Q}, {79, Q}, {71, Q},
    {72, W},
};

const Step FLUTE[] = {
    {REST, 4 * W},
    {67, H}, {72, H},
    {76, H}, {72, H},
    {69, H}, {71, H},
    {76, W},
};

// The string chords, one voice per chord tone.
const Step STRINGS_LOW[] = {{60, W}, {57, W}, {57, W}, {55, W}, {60, W}, {57, W}, {57, H}, {55, H}, {55, W}};
const Step STRINGS_MID[] = {{64, W}, {60, W}, {60, W}, {59, W}, {64, W}, {60, W}, {62, H}, {59, H}, {60, W}};
const Step STRINGS_HIGH[] = {{67, W}, {64, W}, {65, W}, {62, W}, {67, W}, {64, W}, {65, H}, {62, H}, {64, W}};

const Step BASS[] = {
    {36, H}, {43, H}, {33, H}, {40, H}, {41, H}, {36, H}, {43, H}, {38, H},
    {36, H}, {43, H}, {33, H}, {40, H}, {38, H}, {43, H}, {36, W},
};

// Broken chords in eighths.
#define ARPEGGIO(a, b, c) {a, E}, {b, E}, {c, E}, {(unsigned char)(a + 12), E}, {c, E}, {b, E}, {a, E}, {b, E}
const Step HARP[] = {
    ARPEGGIO(72, 76, 79), ARPEGGIO(69, 72, 76), ARPEGGIO(65, 69, 72), ARPEGGIO(67, 71, 74),
    ARPEGGIO(72, 76, 79), ARPEGGIO(69, 72, 76),
    {74, E}, {77, E}, {81, E}, {77, E}, {67, E}, {71, E}, {74, E}, {71, E},
    {72, E}, {76, E}, {79, E}, {84, E}, {REST, H},
};
#undef ARPEGGIO

// Drums: bass drum on beats 1 and 3, snare on 2 and 4, closed hi-hat on
// every eighth; a crash cymbal opens the last bar.
#define BAR_KICK {36, Q}, {REST, Q}, {36, Q}, {REST, Q}
#define BAR_SNARE {REST, Q}, {38, Q}, {REST, Q}, {38, Q}
#define BAR_HAT {42, E}, {42, E}, {42, E}, {42, E}, {42, E}, {42, E}, {42, E}, {42, E}
const Step KICK[] = {BAR_KICK, BAR_KICK, BAR_KICK, BAR_KICK, BAR_KICK, BAR_KICK, BAR_KICK, {36, Q}};
const Step SNARE[] = {BAR_SNARE, BAR_SNARE, BAR_SNARE, BAR_SNARE, BAR_SNARE, BAR_SNARE, BAR_SNARE};
const Step HAT[] = {BAR_HAT, BAR_HAT, BAR_HAT, BAR_HAT, BAR_HAT, BAR_HAT, BAR_HAT};
const Step CRASH[] = {{REST, 7 * W}, {49, W}};
#undef BAR_KICK
#undef BAR_SNARE
#undef BAR_HAT

const Part PARTS[6] = {
    {"Melody", 0, 0, 100, 110, 64, {VOICE(MELODY)}},
    {"Flute", 1, 73, 80, 90, 40, {VOICE(FLUTE)}},
    {"Strings", 2, 48, 60, 80, 88, {VOICE(STRINGS_LOW), VOICE(STRINGS_MID), VOICE(STRINGS_HIGH)}},
    {"Bass", 3, 32, 96, 100, 64, {VOICE(BASS)}},
    {"Harp", 4, 46, 64, 70, 24, {VOICE(HARP)}},
    {"Drums", 9, -1, 80, 90, 64, {VOICE(KICK), VOICE(SNARE), VOICE(HAT), VOICE(CRASH)}},
};
#undef VOICE

struct NoteEvent {
    unsigned tick;
    int on;        // 0 note off (sorted first at the same tick), 1 note on
    unsigned char key;
};

struct SongWriter {
    uint8_t* bytes;
    size_t size;
    size_t capacity;
    int failed;

    void put(uint8_t b)
    {
        if (size < capacity)
            bytes[size++] = b;
        else
            failed = 1;
    }
    void put32(uint32_t v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            put((uint8_t)(v >> shift));
    }
    void putDelta(uint32_t v)
    {
        uint8_t groups[5];
        int n = 0;
        do {
            groups[n++] = (uint8_t)(v & 0x7F);
            v >>= 7;
        } while (v != 0 && n < 5);
        while (n-- > 0)
            put((uint8_t)(groups[n] | (n > 0 ? 0x80 : 0)));
    }
    void putText(uint8_t kind, const char* text)
    {
        size_t n = strlen(text);
        put(0x00);
        put(0xFF);
        put(kind);
        putDelta((uint32_t)n);
        for (size_t i = 0; i < n; ++i)
            put((uint8_t)text[i]);
    }
    // Opens a track chunk; its length is written by endTrack.
    size_t beginTrack(void)
    {
        put('M'), put('T'), put('r'), put('k');
        size_t at = size;
        put32(0);
        return at;
    }
    void endTrack(size_t lengthAt, uint32_t delta)
    {
        putDelta(delta);
        put(0xFF), put(0x2F), put(0x00);
        if (!failed) {
            uint32_t length = (uint32_t)(size - lengthAt - 4);
            for (int i = 0; i < 4; ++i)
                bytes[lengthAt + (size_t)i] = (uint8_t)(length >> (24 - 8 * i));
        }
    }
};

void writePart(SongWriter& w, const Part& part)
{
    size_t at = w.beginTrack();
    w.putText(0x03, part.name);
    const uint8_t control = (uint8_t)(0xB0 | part.channel);
    w.put(0x00), w.put(control), w.put(7), w.put((uint8_t)part.volume);
    w.put(0x00), w.put(control), w.put(10), w.put((uint8_t)part.pan);
    if (part.program >= 0)
        w.put(0x00), w.put((uint8_t)(0xC0 | part.channel)), w.put((uint8_t)part.program);

    static NoteEvent events[EVENTS_MAX];
    int count = 0;
    for (const Voice& v : part.voices) {
        unsigned tick = 0;
        for (int i = 0; i < v.count; ++i) {
            const Step& s = v.steps[i];
            if (s.key != REST && count + 2 <= EVENTS_MAX) {
                events[count++] = {tick, 1, s.key};
                events[count++] = {tick + s.length, 0, s.key};
            }
            tick += s.length;
        }
    }
    std::stable_sort(events, events + count, [](const NoteEvent& a, const NoteEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.on < b.on;
    });
    unsigned last = 0;
    for (int i = 0; i < count; ++i) {
        w.putDelta(events[i].tick - last);
        last = events[i].tick;
        w.put((uint8_t)((events[i].on ? 0x90 : 0x80) | part.channel));
        w.put(events[i].key);
        w.put(events[i].on ? (uint8_t)part.velocity : (uint8_t)0);
    }
    w.endTrack(at, 0);
}

uint8_t Song0[SONG_BYTES_MAX];
size_t Song0Size;

void buildSong0(void)
{
    SongWriter w = {Song0, 0, sizeof Song0, 0};
    w.put('M'), w.put('T'), w.put('h'), w.put('d');
    w.put32(6);
    w.put(0), w.put(1);          // format 1
    w.put(0), w.put(8);          // 8 tracks
    w.put(0), w.put(TPQ);

    size_t at = w.beginTrack();
    w.putText(0x03, "PIANO SCORE\r");
    const uint8_t timing[] = {
        0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08,   // 4/4
        0x00, 0xFF, 0x59, 0x02, 0x00, 0x00,               // C major
        0x00, 0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0,         // 600000 us a quarter: 100 a minute
    };
    for (uint8_t b : timing)
        w.put(b);
    w.endTrack(at, 8 * W);

    at = w.beginTrack();
    w.putText(0x03, "GM_SYSTEM_ON");
    const uint8_t reset[] = {0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    for (uint8_t b : reset)
        w.put(b);
    w.endTrack(at, 0);

    for (const Part& p : PARTS)
        writePart(w, p);
    Song0Size = w.failed ? 0 : w.size;
}

// A header for format 0, one track, 48 ticks a quarter, and the first two
// bytes of a track header: the file ends there.
const uint8_t Song1[16] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 48, 'M', 'T'};

} // namespace

const uint8_t* midiSongData(int song, size_t* size)
{
    *size = 0;
    if (song == 0) {
        if (Song0Size == 0)
            buildSong0();
        *size = Song0Size;
        return Song0Size ? Song0 : nullptr;
    }
    if (song == 1) {
        *size = sizeof Song1;
        return Song1;
    }
    return nullptr;
}
