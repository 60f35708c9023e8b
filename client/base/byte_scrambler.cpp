#include "base/byte_scrambler.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static inline int complementsByte(int key, int j)
{
    return key % 7 == j % 5 || j % 2 == key % 2;
}

// (k*k rem d) as the byte it multiplies by: k*k is a 32-bit product that
// wraps (negative from k = 46341 on), the remainder keeps the dividend's
// sign, and the result is taken modulo 256.
static inline unsigned int squareRemainder(int k, int d)
{
    int32_t square = (int32_t)((uint32_t)k * (uint32_t)k);
    return (unsigned int)(unsigned char)(square % d);
}

// Below this position k*k does not wrap, so (k*k rem d) repeats with k rem d.
static const int SQUARE_PERIODIC_LIMIT = 46341;

// Runs shorter than this are scrambled byte by byte.
static const int SHORT_SCRAMBLE_RUN = 48;

// The scrambler's patterns as tables: the complement mask of byte j repeats
// every 10 bytes, the square remainders every 3 and every 7 positions.
struct ScrambleTables {
    unsigned char complement[10];   // 0xFF where byte j % 10 is complemented
    unsigned char times3[3];        // (k*k rem 3) x sum, by k % 3
    unsigned char times7[7];        // (k*k rem 7) x sum, by k % 7
};

static void makeScrambleTables(int key, unsigned int sum, ScrambleTables* t)
{
    for (int j = 0; j < 10; ++j)
        t->complement[j] = complementsByte(key, j) ? 0xFF : 0x00;
    for (int k = 0; k < 3; ++k)
        t->times3[k] = (unsigned char)(squareRemainder(k, 3) * sum);
    for (int k = 0; k < 7; ++k)
        t->times7[k] = (unsigned char)(squareRemainder(k, 7) * sum);
}

// A run of bytes at positions start.. whose complement phase begins at j0
// and whose square phase begins at a0 (period d, 3 or 7): the two patterns
// are laid out once as tables of a whole number of their common period and
// a whole number of vectors, and the run goes through them a chunk at a time,
// sixteen bytes a step where SSE2 is there (a plain loop elsewhere and for
// the tail). Positions from SQUARE_PERIODIC_LIMIT on, where the square
// wraps, take the byte-wise way.
static void scrambleRun(const unsigned char* in, unsigned char* out, int start, int count, int j0, int d, int a0,
                        const ScrambleTables& t, const unsigned char* periodic, unsigned int sum, int unscramble)
{
    enum { MOST = 70 * 8 };
    int period = d == 3 ? 30 : 70;
    int tableLength = period * 8;
    int periodicCount = count;
    if (start + periodicCount > SQUARE_PERIODIC_LIMIT)
        periodicCount = start >= SQUARE_PERIODIC_LIMIT ? 0 : SQUARE_PERIODIC_LIMIT - start;
    if (periodicCount < SHORT_SCRAMBLE_RUN) {
        // A short run costs less byte by byte than its tables.
        for (int i = 0, j = j0, a = a0; i < periodicCount; ++i) {
            if (unscramble)
                out[i] = (unsigned char)((unsigned char)(in[i] - periodic[a]) ^ t.complement[j]);
            else
                out[i] = (unsigned char)((in[i] ^ t.complement[j]) + periodic[a]);
            if (++j == 10)
                j = 0;
            if (++a == d)
                a = 0;
        }
    } else {
        unsigned char mask[MOST], add[MOST];
        int filled = periodicCount < tableLength ? periodicCount : tableLength;
        for (int i = 0, j = j0, a = a0; i < period; ++i) {
            mask[i] = t.complement[j];
            add[i] = periodic[a];
            if (++j == 10)
                j = 0;
            if (++a == d)
                a = 0;
        }
        for (int have = period; have < filled;) {
            int copy = have < filled - have ? have : filled - have;
            memcpy(mask + have, mask, (size_t)copy);
            memcpy(add + have, add, (size_t)copy);
            have += copy;
        }
        for (int done = 0; done < periodicCount;) {
            int m = periodicCount - done < tableLength ? periodicCount - done : tableLength;
            const unsigned char* from = in + done;
            unsigned char* to = out + done;
            int i = 0;
#if defined(__SSE2__)
            for (; i + 16 <= m; i += 16) {
                __m128i v = _mm_loadu_si128((const __m128i*)(from + i));
                __m128i x = _mm_loadu_si128((const __m128i*)(mask + i));
                __m128i y = _mm_loadu_si128((const __m128i*)(add + i));
                v = unscramble ? _mm_xor_si128(_mm_sub_epi8(v, y), x) : _mm_add_epi8(_mm_xor_si128(v, x), y);
                _mm_storeu_si128((__m128i*)(to + i), v);
            }
#endif
            if (unscramble)
                for (; i < m; ++i)
                    to[i] = (unsigned char)((unsigned char)(from[i] - add[i]) ^ mask[i]);
            else
                for (; i < m; ++i)
                    to[i] = (unsigned char)((from[i] ^ mask[i]) + add[i]);
            done += m;
        }
    }
    int j = (j0 + periodicCount) % 10;
    for (int i = periodicCount; i < count; ++i) {
        unsigned char times = (unsigned char)(squareRemainder(start + i, d) * sum);
        if (unscramble)
            out[i] = (unsigned char)((unsigned char)(in[i] - times) ^ t.complement[j]);
        else
            out[i] = (unsigned char)((in[i] ^ t.complement[j]) + times);
        if (++j == 10)
            j = 0;
    }
}

void scrambleLine(const unsigned char* in, int n, int key, unsigned char* out, int* outLength,
                  int capacity)
{
    if (n < 1 || !in || !out) {
        // An empty input has no position for the sum byte.
        if (outLength)
            *outLength = 0;
        return;
    }
    if ((long long)n + 1 > capacity) {
        int count = capacity > 0 ? capacity : 0;
        memmove(out, in, (size_t)count);
        if (outLength)
            *outLength = count;
        return;
    }
    unsigned int sum = 0;
    int j = 0;
#if defined(__SSE2__)
    __m128i zero = _mm_setzero_si128(), sums = zero;
    for (; j + 16 <= n; j += 16)
        sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_loadu_si128((const __m128i*)(in + j)), zero));
    sum = (unsigned int)_mm_cvtsi128_si32(sums) + (unsigned int)_mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
#endif
    for (; j < n; ++j)
        sum += in[j];
    sum &= 0xFFu;
    int p = key % n;
    if (p < 0)
        p = -p;
    ScrambleTables t;
    makeScrambleTables(key, sum, &t);
    // Before the sum byte, byte k at position k; after it, byte k - 1 at
    // position k. The phases follow the byte (j % 10) and the position (k % 3
    // or k % 7).
    scrambleRun(in, out, 0, p, 0, 3, 0, t, t.times3, sum, 0);
    out[p] = (unsigned char)sum;
    scrambleRun(in + p, out + p + 1, p + 1, n - p, p % 10, 7, (p + 1) % 7, t, t.times7, sum, 0);
    if (outLength)
        *outLength = n + 1;
}

void unscrambleLine(const unsigned char* in, int n, int key, unsigned char* out, int* outLength,
                    int capacity)
{
    int m = n - 1;
    if (outLength)
        *outLength = m;
    if (n <= 1 || !in || !out || m > capacity)
        return;
    int p = key % m;
    if (p < 0)
        p = -p;
    unsigned int sum = in[p];
    ScrambleTables t;
    makeScrambleTables(key, sum, &t);
    scrambleRun(in, out, 0, p, 0, 3, 0, t, t.times3, sum, 1);
    scrambleRun(in + p + 1, out + p, p + 1, n - 1 - p, p % 10, 7, (p + 1) % 7, t, t.times7, sum, 1);
}

void scrambleData(const unsigned char* in, int n, int key, unsigned char* out, int* outLength,
                  int capacity)
{
    scrambleLine(in, n, key, out, outLength, capacity);
}

void unscrambleData(const unsigned char* in, int n, int key, unsigned char* out, int* outLength,
                    int capacity)
{
    unscrambleLine(in, n, key, out, outLength, capacity);
}
