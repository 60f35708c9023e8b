#include "base/byte_scrambler.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Byte j is complemented when the key's remainder by 7 equals j's by 5, or
// its remainder by 2 equals j's by 2 (remainders keep the key's sign, so a
// negative key matches less often).
static constexpr int complementsByte(int keyRem7, int keyRem2, int j)
{
    return keyRem7 == j % 5 || j % 2 == keyRem2;
}

// (k*k rem d) as the byte it multiplies by: k*k is a 32-bit product that
// wraps (negative from k = 46341 on), the remainder keeps the dividend's
// sign, and the result is taken modulo 256.
static constexpr unsigned int squareRemainder(int k, int d)
{
    int32_t square = (int32_t)((uint32_t)k * (uint32_t)k);
    return (unsigned int)(unsigned char)(square % d);
}

// Below this position k*k does not wrap, so (k*k rem d) repeats with k rem d.
static const int SQUARE_PERIODIC_LIMIT = 46341;

// The scrambler's patterns, laid out by the compiler so that a line builds
// nothing: the complement mask repeats every 10 bytes and the square
// remainders every 3 and every 7 positions, and each table holds its
// pattern from every phase on for one vector of 16 bytes (period + 15).
enum { PATTERN_TABLE = 32 };

struct ScramblePatterns {
    // 0xFF where byte j is complemented, by key rem 7 (-6..6) and key rem 2
    // (-1..1), each shifted to start at 0.
    unsigned char complement[13][3][PATTERN_TABLE];
    unsigned char remainder3[PATTERN_TABLE]; // k*k rem 3, by k
    unsigned char remainder7[PATTERN_TABLE]; // k*k rem 7, by k
    constexpr ScramblePatterns() : complement{}, remainder3{}, remainder7{}
    {
        for (int r7 = 0; r7 < 13; ++r7)
            for (int r2 = 0; r2 < 3; ++r2)
                for (int j = 0; j < PATTERN_TABLE; ++j)
                    complement[r7][r2][j] = complementsByte(r7 - 6, r2 - 1, j) ? 0xFF : 0x00;
        for (int k = 0; k < PATTERN_TABLE; ++k) {
            remainder3[k] = (unsigned char)squareRemainder(k, 3);
            remainder7[k] = (unsigned char)squareRemainder(k, 7);
        }
    }
};
static constexpr ScramblePatterns SCRAMBLE_PATTERNS;

static const unsigned char* complementPattern(int key)
{
    return SCRAMBLE_PATTERNS.complement[key % 7 + 6][key % 2 + 1];
}

#if defined(__SSE2__)
// Sixteen bytes of a run: the products (k*k rem d) x sum made with 16-bit
// multiplies, the even bytes' in the low halves of the lanes and the odd
// bytes' in the high halves.
static inline void scrambleVector(const unsigned char* in, unsigned char* out, const unsigned char* complement,
                                  const unsigned char* remainder, __m128i times, int unscramble)
{
    __m128i low = _mm_set1_epi16(0x00FF);
    __m128i r = _mm_loadu_si128((const __m128i*)remainder);
    __m128i even = _mm_and_si128(_mm_mullo_epi16(r, times), low);
    __m128i odd = _mm_slli_epi16(_mm_mullo_epi16(_mm_srli_epi16(r, 8), times), 8);
    __m128i y = _mm_or_si128(even, odd);
    __m128i x = _mm_loadu_si128((const __m128i*)complement);
    __m128i v = _mm_loadu_si128((const __m128i*)in);
    v = unscramble ? _mm_xor_si128(_mm_sub_epi8(v, y), x) : _mm_add_epi8(_mm_xor_si128(v, x), y);
    _mm_storeu_si128((__m128i*)out, v);
}
#endif

// A run of bytes at positions start.. whose complement phase begins at j0
// and whose square phase begins at a0 (period d, 3 or 7), each byte added
// (k*k rem d) x sum after its complement (or the reverse when
// unscrambling). Where SSE2 is there the run goes sixteen bytes a step, and
// a run of 16 bytes or more ends with the sixteen bytes that end it
// (overlapping the step before: in and out are apart, so those bytes come
// out the same twice); the byte loop does the rest (and all of it
// elsewhere). From SQUARE_PERIODIC_LIMIT on, where the square wraps, each
// remainder is worked out from its position.
static inline void scrambleRun(const unsigned char* in, unsigned char* out, int start, int count,
                               const unsigned char* complement, int j0, const unsigned char* remainder, int d,
                               int a0, unsigned int sum, int unscramble)
{
    int periodicCount = count;
    if (start + periodicCount > SQUARE_PERIODIC_LIMIT)
        periodicCount = start >= SQUARE_PERIODIC_LIMIT ? 0 : SQUARE_PERIODIC_LIMIT - start;
    int i = 0, j = j0, a = a0;
#if defined(__SSE2__)
    if (periodicCount >= 16) {
        __m128i times = _mm_set1_epi16((short)sum);
        int stepA = 16 % d;
        for (; i + 16 <= periodicCount; i += 16) {
            scrambleVector(in + i, out + i, complement + j, remainder + a, times, unscramble);
            j += 6;
            if (j >= 10)
                j -= 10;
            a += stepA;
            if (a >= d)
                a -= d;
        }
        if (i < periodicCount) {
            int last = periodicCount - 16;
            scrambleVector(in + last, out + last, complement + (j0 + last) % 10, remainder + (a0 + last) % d,
                           times, unscramble);
            j = (j0 + periodicCount) % 10;
            a = (a0 + periodicCount) % d;
            i = periodicCount;
        }
    }
#endif
    for (; i < count; ++i) {
        unsigned char add =
            (unsigned char)((i < periodicCount ? remainder[a] : squareRemainder(start + i, d)) * sum);
        if (unscramble)
            out[i] = (unsigned char)((unsigned char)(in[i] - add) ^ complement[j]);
        else
            out[i] = (unsigned char)((in[i] ^ complement[j]) + add);
        if (++j == 10)
            j = 0;
        if (++a == d)
            a = 0;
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
    const unsigned char* complement = complementPattern(key);
    // Before the sum byte, byte k at position k; after it, byte k - 1 at
    // position k. The phases follow the byte (j % 10) and the position (k % 3
    // or k % 7).
    scrambleRun(in, out, 0, p, complement, 0, SCRAMBLE_PATTERNS.remainder3, 3, 0, sum, 0);
    out[p] = (unsigned char)sum;
    scrambleRun(in + p, out + p + 1, p + 1, n - p, complement, p % 10, SCRAMBLE_PATTERNS.remainder7, 7, (p + 1) % 7,
                sum, 0);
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
    const unsigned char* complement = complementPattern(key);
    scrambleRun(in, out, 0, p, complement, 0, SCRAMBLE_PATTERNS.remainder3, 3, 0, sum, 1);
    scrambleRun(in + p + 1, out + p, p + 1, n - 1 - p, complement, p % 10, SCRAMBLE_PATTERNS.remainder7, 7,
                (p + 1) % 7, sum, 1);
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
