#include "base/byte_scrambler.h"

#include <cstdint>
#include <cstring>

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

// The multiple of the sum that position k adds (d is 3 or 7).
static inline unsigned char squareTimes(const unsigned char* periodic, int k, int phase, int d, unsigned int sum)
{
    if (k < SQUARE_PERIODIC_LIMIT)
        return periodic[phase];
    return (unsigned char)(squareRemainder(k, d) * sum);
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
    for (int j = 0; j < n; ++j)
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
    int j10 = 0, k3 = 0;
    for (int k = 0; k < p; ++k) {
        out[k] = (unsigned char)((in[k] ^ t.complement[j10]) + squareTimes(t.times3, k, k3, 3, sum));
        if (++j10 == 10)
            j10 = 0;
        if (++k3 == 3)
            k3 = 0;
    }
    out[p] = (unsigned char)sum;
    int k7 = (p + 1) % 7;
    for (int k = p + 1; k <= n; ++k) {
        out[k] = (unsigned char)((in[k - 1] ^ t.complement[j10]) + squareTimes(t.times7, k, k7, 7, sum));
        if (++j10 == 10)
            j10 = 0;
        if (++k7 == 7)
            k7 = 0;
    }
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
    int j10 = 0, k3 = 0;
    for (int k = 0; k < p; ++k) {
        out[k] = (unsigned char)((unsigned char)(in[k] - squareTimes(t.times3, k, k3, 3, sum)) ^ t.complement[j10]);
        if (++j10 == 10)
            j10 = 0;
        if (++k3 == 3)
            k3 = 0;
    }
    int k7 = (p + 1) % 7;
    for (int k = p + 1; k < n; ++k) {
        out[k - 1] = (unsigned char)((unsigned char)(in[k] - squareTimes(t.times7, k, k7, 7, sum)) ^ t.complement[j10]);
        if (++j10 == 10)
            j10 = 0;
        if (++k7 == 7)
            k7 = 0;
    }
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
