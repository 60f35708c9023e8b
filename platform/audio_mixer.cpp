// The software mixer: the buffer table, the buffer operations and the mix of
// all playing buffers into the 22050 Hz stereo output.
#include "audio_internal.h"
#include "plat_internal.h"
#include "plat_midi.h"
#include "plat_thread.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Keeps a fixed table of sound buffers and turns the playing ones into 16-bit stereo. The buffer
// calls look up a handle, change the table under audioLock and log the change when the recorder is
// the output. audioMixLocked, called by whichever output is open, sums the playing buffers and the
// MIDI sink into a float block, clips it and counts the frames. While mixing, buffers pass notify
// points and reach their end, and that sets events for other threads. platAudioOpen has to succeed
// before buffers can be created, and platAudioClose releases them all.
std::mutex audioLock;
int audioOutput = 0;
uint64_t audioFramesMixed = 0;

namespace {

// Sample memory, shared by a buffer and its duplicates.
struct SampleBlock {
    // Owned by the block; freed with it when the last buffer lets go.
    uint8_t* bytes;
    // A whole number of frames, so an offset below size always falls inside a complete frame.
    uint32_t size;
    // Number of table entries pointing here; changed under audioLock once the block is in the
    // table.
    int refs;
};

struct AudioBuffer {
    int inUse;
    // Survives release, when the rest of the entry is zeroed, so that the next occupant gets a
    // different handle.
    uint32_t generation;
    SampleBlock* block;
    PlatWaveFormat format;
    uint32_t frames;       // whole sample frames in the block
    uint64_t cursor;       // play position in frames, 32.32 fixed point
    uint64_t step;         // frames advanced per output frame, 32.32
    // Cleared at the end of a non-looping run as well as by a stop; the mixer skips entries where
    // it is 0.
    int playing;
    int looping;
    // Hundredths of a decibel, held between PLAT_AUDIO_SILENCE and 0.
    int volume;
    // Hundredths of a decibel: above 0 the left side is turned down, below 0 the right side.
    int pan;
    // Factors worked out from volume and pan by updateGains, so the mixing loop needs no powf.
    float gainLeft;
    float gainRight;
    // Handle of the buffer first created with this sample memory; duplicates inherit it, even from
    // another duplicate.
    int source;
    int notifyCount;
    uint32_t notifyFrame[PLAT_AUDIO_MAX_NOTIFY];   // frame, or PLAT_AUDIO_NOTIFY_STOP
    uint32_t notifyOffset[PLAT_AUDIO_MAX_NOTIFY];  // as given, for the recorder
    int notifyEvent[PLAT_AUDIO_MAX_NOTIFY];
    int64_t lastFrame;     // frame read last since play or a move (-1 none)
};

// The index here is the slot in a handle. An entry with inUse 0 is free, and only its generation
// still matters.
AudioBuffer buffers[PLAT_AUDIO_MAX_BUFFERS];

// Handles: (generation << 11) | (slot + 1); a released handle never
// matches the slot's next occupant.
const int SLOT_BITS = 11;
const int SLOT_MASK = (1 << SLOT_BITS) - 1;
// slot + 1 must fit in the low 11 bits, so it can be 2047 at most; a larger table would spill into
// the generation.
static_assert(PLAT_AUDIO_MAX_BUFFERS < (1 << SLOT_BITS), "slot bits");

// Slot 0 in generation 1 gives (1 << 11) | 1 = 2049. With 20 bits of generation above 11 of slot
// the result fills 31 bits, so it stays positive and 0 is free to mean failure.
int makeHandle(int slot, uint32_t generation)
{
    return (int)(((generation & 0xFFFFFu) << SLOT_BITS) | (uint32_t)(slot + 1));
}

// Takes the handle apart and then rebuilds it from the slot's current generation: 2049 gives slot
// 0, and is refused once that slot has moved on to generation 2. The pointer is good only while
// audioLock is held.
AudioBuffer* findLocked(int handle)
{
    if (handle <= 0)
        return nullptr;
    // Low bits of 0 give slot -1, which the range check turns away.
    int slot = (handle & SLOT_MASK) - 1;
    if (slot < 0 || slot >= PLAT_AUDIO_MAX_BUFFERS)
        return nullptr;
    AudioBuffer* b = &buffers[slot];
    if (!b->inUse || makeHandle(slot, b->generation) != handle)
        return nullptr;
    return b;
}

int handleOf(const AudioBuffer* b)
{
    int slot = (int)(b - buffers);
    return makeHandle(slot, b->generation);
}

// Takes the first free slot, wipes it and moves its generation on by one, passing over 0 on wrap.
// The caller must fill in block, format, frames and step before letting go of the lock, since
// other calls use block unchecked. Returns null when the table is full.
AudioBuffer* newBufferLocked(void)
{
    for (int i = 0; i < PLAT_AUDIO_MAX_BUFFERS; ++i) {
        AudioBuffer* b = &buffers[i];
        if (b->inUse)
            continue;
        uint32_t generation = (b->generation + 1) & 0xFFFFFu;
        memset(b, 0, sizeof *b);
        b->generation = generation == 0 ? 1 : generation;
        b->inUse = 1;
        b->lastFrame = -1;
        return b;
    }
    return nullptr;
}

// Drops one reference and frees the memory with the last one; null is accepted.
void releaseBlock(SampleBlock* block)
{
    if (block && --block->refs == 0) {
        free(block->bytes);
        free(block);
    }
}

// Must follow every change of volume or pan. Pan only ever lowers one side: at volume 0 and pan
// 600 the left gain is 10^(-600/2000), about 0.5, and the right stays 1.
void updateGains(AudioBuffer* b)
{
    float volume = platAudioGainOf(b->volume);
    b->gainLeft = volume * (b->pan > 0 ? platAudioGainOf(-b->pan) : 1.0f);
    b->gainRight = volume * (b->pan < 0 ? platAudioGainOf(b->pan) : 1.0f);
}

// Byte offset of the current frame, with the fraction dropped: frame 100 of 4-byte frames is 400.
uint32_t positionOf(const AudioBuffer* b)
{
    return (uint32_t)(b->cursor >> 32) * (uint32_t)b->format.blockAlign;
}

// Logs the buffer as it is at the moment of the call, so callers change the state first and record
// afterwards, but record a release before wiping the entry.
void record(int kind, const AudioBuffer* b, uint32_t value)
{
    if (audioOutput != PLAT_AUDIO_RECORDER)
        return;
    PlatAudioEvent e;
    e.kind = kind;
    e.buffer = handleOf(b);
    e.source = b->source;
    e.looping = b->looping;
    e.volume = b->volume;
    e.pan = b->pan;
    e.sampleRate = b->format.sampleRate;
    e.position = positionOf(b);
    e.value = value;
    // The count moves on only after a whole chunk, so an event raised during mixing carries the
    // frame at which its chunk began.
    e.frame = audioFramesMixed;
    audioRecordLocked(&e);
}

// Sets the event of each stop point. Called after playing is cleared, so the logged state is
// already the stopped one.
void fireStopLocked(AudioBuffer* b)
{
    for (int i = 0; i < b->notifyCount; ++i) {
        if (b->notifyFrame[i] == PLAT_AUDIO_NOTIFY_STOP) {
            platEventSet(b->notifyEvent[i]);
            record(PLAT_AUDIO_EV_NOTIFY, b, PLAT_AUDIO_NOTIFY_STOP);
        }
    }
}

// The cursor has come to frame now; fires every point reached since the
// frame read before (all points at now when nothing was read since the
// buffer started or moved).
void fireReachedLocked(AudioBuffer* b, uint32_t now)
{
    // With last 10 and now 13, points at 11, 12 and 13 fire, so a fast step skips none. With last
    // 98 and now 1 the loop has wrapped, and points at 99, 0 and 1 fire. A slow step that reads
    // the same frame twice fires nothing the second time.
    int64_t last = b->lastFrame;
    for (int i = 0; i < b->notifyCount; ++i) {
        uint32_t at = b->notifyFrame[i];
        if (at == PLAT_AUDIO_NOTIFY_STOP)
            continue;
        int reached;
        if (last < 0)
            reached = at == now;
        else if ((int64_t)now > last)
            reached = (int64_t)at > last && at <= now;
        else if ((int64_t)now < last)   // wrapped round the end
            reached = (int64_t)at > last || at <= now;
        else
            reached = 0;
        if (reached) {
            platEventSet(b->notifyEvent[i]);
            record(PLAT_AUDIO_EV_NOTIFY, b, b->notifyOffset[i]);
        }
    }
}

// One sample frame as left and right in 16-bit units.
inline void readFrame(const AudioBuffer* b, uint32_t frame, float* left, float* right)
{
    const uint8_t* p = b->block->bytes + (size_t)frame * (size_t)b->format.blockAlign;
    if (b->format.bitsPerSample == 16) {
        // Samples are stored low byte first and put together bytewise, so neither alignment nor
        // the machine's byte order matters.
        int16_t l = (int16_t)(uint16_t)(p[0] | (p[1] << 8));
        *left = (float)l;
        if (b->format.channels == 2) {
            int16_t r = (int16_t)(uint16_t)(p[2] | (p[3] << 8));
            *right = (float)r;
        } else {
            *right = (float)l;
        }
    } else {
        *left = (float)(((int)p[0] - 128) * 256);
        *right = b->format.channels == 2 ? (float)(((int)p[1] - 128) * 256) : *left;
    }
}

void mixBufferLocked(AudioBuffer* b, float* acc, int frames)
{
    // End of the buffer in the cursor's own 32.32 units.
    const uint64_t span = (uint64_t)b->frames << 32;
    for (int i = 0; i < frames; ++i) {
        uint32_t frame = (uint32_t)(b->cursor >> 32);
        if (b->notifyCount > 0)
            fireReachedLocked(b, frame);
        // Updated even when the buffer is silent; notify points keep firing at zero volume.
        b->lastFrame = frame;
        if (b->gainLeft != 0.0f || b->gainRight != 0.0f) {
            float l0, r0, l1, r1;
            readFrame(b, frame, &l0, &r0);
            // The neighbour to blend towards: past the last frame a looping buffer uses frame 0
            // for a smooth join, and a single run repeats its last frame rather than read beyond
            // the block.
            uint32_t next = frame + 1 < b->frames ? frame + 1 : (b->looping ? 0 : frame);
            readFrame(b, next, &l1, &r1);
            // The low 32 bits of the cursor as a fraction from 0 to 1: 0x80000000 gives 0.5,
            // halfway between the two frames.
            float t = (float)(uint32_t)b->cursor * (1.0f / 4294967296.0f);
            acc[2 * i] += (l0 + (l1 - l0) * t) * b->gainLeft;
            acc[2 * i + 1] += (r0 + (r1 - r0) * t) * b->gainRight;
        }
        b->cursor += b->step;
        if (b->cursor >= span) {
            if (!b->looping) {
                // Played to its end: stopped, and rewound for the next play.
                b->playing = 0;
                // Cleared before the record, so the end event reports position 0. The rest of acc
                // is left alone, which makes the remainder of the chunk silent for this buffer.
                b->cursor = 0;
                b->lastFrame = -1;
                record(PLAT_AUDIO_EV_END, b, 0);
                fireStopLocked(b);
                return;
            }
            // The remainder keeps the fraction, so a loop does not drift, and it copes with a step
            // longer than the whole buffer.
            b->cursor %= span;
        }
    }
}

} // namespace

// Decibels to an amplitude factor: -2000 is -20 dB and gives 0.1. Silence is exactly 0, which lets
// the mixer skip reading samples.
float platAudioGainOf(int hundredthsDb)
{
    if (hundredthsDb <= PLAT_AUDIO_SILENCE)
        return 0.0f;
    if (hundredthsDb >= 0)
        return 1.0f;
    return powf(10.0f, (float)hundredthsDb / 2000.0f);
}

void audioMixLocked(int16_t* out, int frames)
{
    if (frames <= 0)
        return;
    // acc holds one chunk only, so longer requests are cut here and callers loop for the rest.
    if (frames > AUDIO_MIX_CHUNK)
        frames = AUDIO_MIX_CHUNK;
    float acc[AUDIO_MIX_CHUNK * 2];
    memset(acc, 0, sizeof(float) * 2 * (size_t)frames);
    for (int i = 0; i < PLAT_AUDIO_MAX_BUFFERS; ++i) {
        AudioBuffer* b = &buffers[i];
        if (b->inUse && b->playing)
            mixBufferLocked(b, acc, frames);
    }
    midiRenderLocked(acc, frames);
    // A null out still moves cursors, fires points and counts frames; only the samples are
    // dropped.
    if (out) {
        for (int i = 0; i < frames * 2; ++i) {
            float v = acc[i];
            // Clipped only after everything is summed, so loud sounds can cancel each other before
            // the limit applies.
            out[i] = v >= 32767.0f ? (int16_t)32767 : v <= -32768.0f ? (int16_t)-32768 : (int16_t)lrintf(v);
        }
    }
    audioFramesMixed += (uint64_t)frames;
}

void audioReleaseAllLocked(void)
{
    for (int i = 0; i < PLAT_AUDIO_MAX_BUFFERS; ++i) {
        AudioBuffer* b = &buffers[i];
        if (!b->inUse)
            continue;
        if (b->playing) {
            b->playing = 0;
            // Needs notify points and handle intact, so it comes before the wipe.
            fireStopLocked(b);
        }
        releaseBlock(b->block);
        uint32_t generation = b->generation;
        memset(b, 0, sizeof *b);
        b->generation = generation;
    }
}

int platAudioOpen(int output)
{
    if (output == PLAT_AUDIO_DEFAULT)
        output = platIsHeadless() ? PLAT_AUDIO_RECORDER : PLAT_AUDIO_DEVICE;
    if (output != PLAT_AUDIO_DEVICE && output != PLAT_AUDIO_RECORDER)
        return 0;
    {
        std::lock_guard<std::mutex> hold(audioLock);
        // An open output stays as it is, whichever one was asked for, and the call counts as a
        // success.
        if (audioOutput != 0)
            return 1;
        audioFramesMixed = 0;
        audioRecorderResetLocked();
        audioClockResetLocked();
        // Set before the device starts, with the counters already reset. The lock is then let go,
        // because the device's callback takes it too; if the device fails, the value goes back to
        // 0.
        audioOutput = output;
    }
    if (output == PLAT_AUDIO_DEVICE && !audioDeviceOpen()) {
        std::lock_guard<std::mutex> hold(audioLock);
        audioOutput = 0;
        return 0;
    }
    return 1;
}

void platAudioClose(void)
{
    int output;
    {
        std::lock_guard<std::mutex> hold(audioLock);
        output = audioOutput;
    }
    if (output == 0)
        return;
    platMidiClose();
    // The device first: its callback takes the lock.
    if (output == PLAT_AUDIO_DEVICE)
        audioDeviceClose();
    std::lock_guard<std::mutex> hold(audioLock);
    // Runs while audioOutput is still set, so the recorder logs the stop notifications.
    audioReleaseAllLocked();
    audioOutput = 0;
}

int platAudioOutput(void)
{
    std::lock_guard<std::mutex> hold(audioLock);
    return audioOutput;
}

void platAudioPrimaryFormat(PlatWaveFormat* out)
{
    if (out == nullptr)
        return;
    out->formatTag = 1;
    out->channels = PLAT_AUDIO_CHANNELS;
    out->sampleRate = PLAT_AUDIO_RATE;
    out->bitsPerSample = PLAT_AUDIO_BITS;
    out->blockAlign = PLAT_AUDIO_CHANNELS * PLAT_AUDIO_BITS / 8;
    out->bytesPerSecond = PLAT_AUDIO_RATE * out->blockAlign;
}

int platAudioCreateBuffer(const PlatWaveFormat* format, uint32_t bytes)
{
    if (!platWaveFormatUsable(format))
        return 0;
    // Bytes beyond the last whole frame are dropped: 1003 bytes of 4-byte frames make 250 frames,
    // 1000 bytes. The format check above has to come first because this divides by blockAlign.
    uint32_t frames = bytes / (uint32_t)format->blockAlign;
    if (frames == 0 || bytes > PLAT_AUDIO_MAX_BUFFER_BYTES)
        return 0;
    uint32_t size = frames * (uint32_t)format->blockAlign;
    SampleBlock* block = (SampleBlock*)malloc(sizeof(SampleBlock));
    uint8_t* memory = (uint8_t*)malloc(size);
    // Either allocation may have failed; free accepts the null one.
    if (block == nullptr || memory == nullptr) {
        free(block);
        free(memory);
        return 0;
    }
    // Silence: 0 for 16 bits, the middle value for unsigned 8 bits.
    memset(memory, format->bitsPerSample == 8 ? 0x80 : 0, size);
    block->bytes = memory;
    block->size = size;
    block->refs = 1;

    // The lock is taken only now, so allocating and clearing a large block does not hold up the
    // mixer.
    std::lock_guard<std::mutex> hold(audioLock);
    AudioBuffer* b = audioOutput ? newBufferLocked() : nullptr;
    if (b == nullptr) {
        releaseBlock(block);
        return 0;
    }
    b->block = block;
    b->format = *format;
    b->frames = frames;
    // Source frames per output frame: 11025 Hz into 22050 Hz gives 0.5, stored as 0x80000000.
    b->step = ((uint64_t)format->sampleRate << 32) / PLAT_AUDIO_RATE;
    b->source = handleOf(b);
    updateGains(b);
    record(PLAT_AUDIO_EV_CREATE, b, size);
    return b->source;
}

// The copy shares the sample memory, so a write through either handle is heard in both. It takes
// over volume and pan, but starts stopped at frame 0 without notify points.
int platAudioDuplicateBuffer(int buffer)
{
    std::lock_guard<std::mutex> hold(audioLock);
    AudioBuffer* original = findLocked(buffer);
    if (original == nullptr)
        return 0;
    AudioBuffer* b = newBufferLocked();
    if (b == nullptr)
        return 0;
    b->block = original->block;
    b->block->refs++;
    b->format = original->format;
    b->frames = original->frames;
    b->step = original->step;
    b->volume = original->volume;
    b->pan = original->pan;
    b->source = original->source;
    updateGains(b);
    record(PLAT_AUDIO_EV_DUPLICATE, b, 0);
    return handleOf(b);
}

void platAudioReleaseBuffer(int buffer)
{
    std::lock_guard<std::mutex> hold(audioLock);
    AudioBuffer* b = findLocked(buffer);
    if (b == nullptr)
        return;
    if (b->playing) {
        b->playing = 0;
        record(PLAT_AUDIO_EV_STOP, b, 0);
        fireStopLocked(b);
    }
    record(PLAT_AUDIO_EV_RELEASE, b, 0);
    releaseBlock(b->block);
    // Saved across the wipe; starting again from 0 would let old handles match a new buffer.
    uint32_t generation = b->generation;
    memset(b, 0, sizeof *b);
    b->generation = generation;
}

int platAudioWriteBuffer(int buffer, uint32_t offset, const void* data, uint32_t bytes)
{
    std::lock_guard<std::mutex> hold(audioLock);
    AudioBuffer* b = findLocked(buffer);
    if (b == nullptr || data == nullptr)
        return 0;
    uint32_t size = b->block->size;
    if (offset >= size || bytes > size)
        return 0;
    // Writes run round the end: with size 1000, offset 900 and 300 bytes, 100 go to the end and
    // 200 to the start. As bytes is at most size, the second part stops at or before offset.
    uint32_t first = size - offset < bytes ? size - offset : bytes;
    memcpy(b->block->bytes + offset, data, first);
    if (bytes > first)
        memcpy(b->block->bytes, (const uint8_t*)data + first, bytes - first);
    record(PLAT_AUDIO_EV_WRITE, b, bytes);
    return 1;
}

int platAudioPlay(int buffer, int looping)
{
    std::lock_guard<std::mutex> hold(audioLock);
    AudioBuffer* b = findLocked(buffer);
    if (b == nullptr)
        return 0;
    b->looping = looping ? 1 : 0;
    // A buffer already playing only gets the new looping flag and carries on. A stopped one
    // resumes from its cursor, and forgetting lastFrame lets a point on the very first frame fire.
    if (!b->playing) {
        b->playing = 1;
        b->lastFrame = -1;
    }
    record(PLAT_AUDIO_EV_PLAY, b, 0);
    return 1;
}

// Keeps the cursor, so a later play continues from here; stopping a stopped buffer succeeds
// without an event.
int platAudioStop(int buffer)
{
    std::lock_guard<std::mutex> hold(audioLock);
    AudioBuffer* b = findLocked(buffer);
    if (b == nullptr)
        return 0;
    if (b->playing) {
        b->playing = 0;
        record(PLAT_AUDIO_EV_STOP, b, 0);
        fireStopLocked(b);
    }
    return 1;
}

int platAudioSetPosition(int buffer, uint32_t offset)
{
    std::lock_guard<std::mutex> hold(audioLock);
    AudioBuffer* b = findLocked(buffer);
    if (b == nullptr || offset >= b->block->size)
        return 0;
    // An offset inside a frame goes back to its start: 10 with 4-byte frames is frame 2, byte 8.
    // Forgetting lastFrame keeps the points jumped over from firing.
    b->cursor = (uint64_t)(offset / (uint32_t)b->format.blockAlign) << 32;
    b->lastFrame = -1;
    record(PLAT_AUDIO_EV_POSITION, b, 0);
    return 1;
}

int platAudioSetVolume(int buffer, int hundredthsDb)
{
    std::lock_guard<std::mutex> hold(audioLock);
    AudioBuffer* b = findLocked(buffer);
    if (b == nullptr)
        return 0;
    // Out-of-range values are clamped rather than refused.
    b->volume = hundredthsDb < PLAT_AUDIO_SILENCE ? PLAT_AUDIO_SILENCE : hundredthsDb > 0 ? 0 : hundredthsDb;
    updateGains(b);
    record(PLAT_AUDIO_EV_VOLUME, b, 0);
    return 1;
}

int platAudioSetPan(int buffer, int hundredthsDb)
{
    std::lock_guard<std::mutex> hold(audioLock);
    AudioBuffer* b = findLocked(buffer);
    if (b == nullptr)
        return 0;
    b->pan = hundredthsDb < -PLAT_AUDIO_PAN_RIGHT ? -PLAT_AUDIO_PAN_RIGHT
           : hundredthsDb > PLAT_AUDIO_PAN_RIGHT ? PLAT_AUDIO_PAN_RIGHT : hundredthsDb;
    updateGains(b);
    record(PLAT_AUDIO_EV_PAN, b, 0);
    return 1;
}

int platAudioSetNotify(int buffer, const PlatAudioNotify* points, int count)
{
    std::lock_guard<std::mutex> hold(audioLock);
    AudioBuffer* b = findLocked(buffer);
    if (b == nullptr || count < 0 || count > PLAT_AUDIO_MAX_NOTIFY || (count > 0 && points == nullptr))
        return 0;
    // All points are checked before the first is stored, so a refused call leaves the old set
    // whole. A count of 0 removes every point.
    for (int i = 0; i < count; ++i) {
        if (points[i].offset != PLAT_AUDIO_NOTIFY_STOP && points[i].offset >= b->block->size)
            return 0;
    }
    for (int i = 0; i < count; ++i) {
        uint32_t offset = points[i].offset;
        b->notifyOffset[i] = offset;
        b->notifyFrame[i] = offset == PLAT_AUDIO_NOTIFY_STOP ? offset : offset / (uint32_t)b->format.blockAlign;
        b->notifyEvent[i] = points[i].event;
    }
    b->notifyCount = count;
    return 1;
}

int platAudioGetState(int buffer, PlatAudioBufferState* out)
{
    std::lock_guard<std::mutex> hold(audioLock);
    AudioBuffer* b = findLocked(buffer);
    if (b == nullptr || out == nullptr)
        return 0;
    out->playing = b->playing;
    out->looping = b->looping;
    out->volume = b->volume;
    out->pan = b->pan;
    out->sampleRate = b->format.sampleRate;
    out->position = positionOf(b);
    out->size = b->block->size;
    out->source = b->source;
    return 1;
}

int platAudioIsPlaying(int buffer)
{
    std::lock_guard<std::mutex> hold(audioLock);
    AudioBuffer* b = findLocked(buffer);
    return b ? b->playing : 0;
}
