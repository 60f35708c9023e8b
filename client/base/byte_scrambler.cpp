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
    for (int k = 0; k <= n; ++k) {
        unsigned int b;
        if (k < p) {
            b = complementsByte(key, k) ? (unsigned int)(unsigned char)~in[k] : in[k];
            b += squareRemainder(k, 3) * sum;
        } else if (k == p) {
            b = sum;
        } else {
            b = complementsByte(key, k - 1) ? (unsigned int)(unsigned char)~in[k - 1] : in[k - 1];
            b += squareRemainder(k, 7) * sum;
        }
        out[k] = (unsigned char)b;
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
    for (int k = 0; k < n; ++k) {
        if (k < p)
            out[k] = (unsigned char)(in[k] - squareRemainder(k, 3) * sum);
        else if (k > p)
            out[k - 1] = (unsigned char)(in[k] - squareRemainder(k, 7) * sum);
    }
    for (int j = 0; j < m; ++j)
        if (complementsByte(key, j))
            out[j] = (unsigned char)~out[j];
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
