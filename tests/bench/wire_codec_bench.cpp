// Encoding and decoding typical protocol lines of 30, 200 and 4000 bytes,
// whole and stage by stage (64-symbol text, scrambler, LZW packing, cutting
// into tokens), beside a plain copy of the same bytes in the same run. Read
// lines per second from the items rate and bytes per second from the bytes
// rate.
#include "net/line_codec.h"
#include "net/lzw_packing.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

int discardWrite(int, const char*, int)
{
    return 0;
}

// A call line of about the given length in the shape of the game's
// messages: a name, base-62 numbers and a '|'-separated data text.
std::string typicalLine(size_t length)
{
    std::string line = "C 1a ";
    const char* fields[] = {"3kZ", "|", "\xA5\x5C\xB3\x5C", "|", "12", ",", "-7", "|", "name\\Sof\\Sit", "|"};
    for (size_t i = 0; line.size() < length - 1; ++i)
        line += fields[i % (sizeof fields / sizeof fields[0])];
    line.resize(length - 1);
    line += ' ';
    return line;
}

struct CodecSetUp {
    CodecSetUp() { initLineCodec(discardWrite, RPC_WORK_LENGTH); }
    ~CodecSetUp() { freeCodecBuffers(); }
};

void countLines(benchmark::State& state, size_t length)
{
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * (int64_t)length);
}

void encodeLines(benchmark::State& state)
{
    CodecSetUp codec;
    std::string line = typicalLine((size_t)state.range(0));
    std::vector<char> text(3 * RPC_WORK_LENGTH);
    for (auto _ : state) {
        int n = encodeLine(line.c_str(), text.data(), (int)text.size());
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(text.data());
    }
    countLines(state, line.size());
}

void decodeLines(benchmark::State& state)
{
    CodecSetUp codec;
    std::string line = typicalLine((size_t)state.range(0));
    std::vector<char> encoded(3 * RPC_WORK_LENGTH);
    encodeLine(line.c_str(), encoded.data(), (int)encoded.size());
    size_t textLength = strlen(encoded.data());
    std::vector<char> text(textLength + 1);
    for (auto _ : state) {
        // The received line is decoded and cut into tokens in the codec's
        // buffers, as the dispatcher does.
        memcpy(text.data(), encoded.data(), textLength + 1);
        parseLine(text.data());
        benchmark::DoNotOptimize(rpcWork.tokenCount);
    }
    countLines(state, line.size());
}

void copyLines(benchmark::State& state)
{
    std::string line = typicalLine((size_t)state.range(0));
    std::vector<char> out(line.size() + 1);
    for (auto _ : state) {
        memcpy(out.data(), line.c_str(), line.size() + 1);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    countLines(state, line.size());
}

// The stages on the bytes of a line of the given length.
void text64Encode(benchmark::State& state)
{
    std::string line = typicalLine((size_t)state.range(0));
    std::vector<char> out(2 * line.size() + 8);
    for (auto _ : state) {
        int n = encodeText64((const unsigned char*)line.data(), (int)line.size(), out.data());
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    countLines(state, line.size());
}

void text64Decode(benchmark::State& state)
{
    std::string line = typicalLine((size_t)state.range(0));
    std::vector<char> text(2 * line.size() + 8);
    encodeText64((const unsigned char*)line.data(), (int)line.size(), text.data());
    std::vector<unsigned char> out(line.size() + 8);
    for (auto _ : state) {
        int n = decodeText64(text.data(), out.data(), (int)out.size());
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    countLines(state, line.size());
}

void scramble(benchmark::State& state)
{
    std::string line = typicalLine((size_t)state.range(0));
    std::vector<unsigned char> out(line.size() + 8);
    for (auto _ : state) {
        int m = 0;
        scrambleLine((const unsigned char*)line.data(), (int)line.size(), WIRE_KEY, out.data(), &m, (int)out.size());
        benchmark::DoNotOptimize(m);
        benchmark::ClobberMemory();
    }
    countLines(state, line.size());
}

void unscramble(benchmark::State& state)
{
    std::string line = typicalLine((size_t)state.range(0));
    std::vector<unsigned char> scrambled(line.size() + 8), out(line.size() + 8);
    int m = 0;
    scrambleLine((const unsigned char*)line.data(), (int)line.size(), WIRE_KEY, scrambled.data(), &m,
                 (int)scrambled.size());
    for (auto _ : state) {
        int n = 0;
        unscrambleLine(scrambled.data(), m, WIRE_KEY, out.data(), &n, (int)out.size());
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    countLines(state, line.size());
}

// Packing into the codec's own capacity (three times its working length),
// as encodeLine packs.
void lzwPacking(benchmark::State& state)
{
    std::string line = typicalLine((size_t)state.range(0));
    std::vector<unsigned char> out(3 * RPC_WORK_LENGTH);
    for (auto _ : state) {
        int n = lzwPack(out.data(), (int)out.size() - 1, (const unsigned char*)line.data(), (int)line.size());
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    countLines(state, line.size());
}

void lzwUnpacking(benchmark::State& state)
{
    std::string line = typicalLine((size_t)state.range(0));
    std::vector<unsigned char> packed(3 * RPC_WORK_LENGTH), out(RPC_WORK_LENGTH);
    int n = lzwPack(packed.data(), (int)packed.size() - 1, (const unsigned char*)line.data(), (int)line.size());
    for (auto _ : state) {
        int m = lzwUnpack(out.data(), (int)out.size(), packed.data(), n);
        benchmark::DoNotOptimize(m);
        benchmark::ClobberMemory();
    }
    countLines(state, line.size());
}

// Lines of the given length, each a different mix of call-line fields: the
// same line packed again and again lets the processor learn where its codes
// end, which a stream of different lines does not.
std::vector<std::string> differentLines(size_t length, int count)
{
    const char* fields[] = {"3kZ", "|", "\xA5\x5C\xB3\x5C", "|", "12", ",", "-7",
                            "|", "name\\Sof\\Sit", "|", "Zq", "0", "\xB0\xA1", "99a"};
    const unsigned fieldCount = sizeof fields / sizeof fields[0];
    std::vector<std::string> lines;
    unsigned seed = 12345;
    for (int k = 0; k < count; ++k) {
        std::string line = "C 1a ";
        while (line.size() < length - 1) {
            seed = seed * 1103515245u + 12345u;
            line += fields[(seed >> 16) % fieldCount];
        }
        line.resize(length - 1);
        line += ' ';
        lines.push_back(line);
    }
    return lines;
}

// Packing and unpacking 64 different lines in turn; the time is per line.
void lzwPackingDifferentLines(benchmark::State& state)
{
    std::vector<std::string> lines = differentLines((size_t)state.range(0), 64);
    std::vector<unsigned char> out(3 * RPC_WORK_LENGTH);
    size_t k = 0;
    for (auto _ : state) {
        const std::string& line = lines[k++ % lines.size()];
        int n = lzwPack(out.data(), (int)out.size() - 1, (const unsigned char*)line.data(), (int)line.size());
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    countLines(state, lines[0].size());
}

void lzwUnpackingDifferentLines(benchmark::State& state)
{
    std::vector<std::string> lines = differentLines((size_t)state.range(0), 64);
    std::vector<std::vector<unsigned char>> packed;
    for (const std::string& line : lines) {
        std::vector<unsigned char> p(3 * line.size() + 16);
        int n = lzwPack(p.data(), (int)p.size(), (const unsigned char*)line.data(), (int)line.size());
        p.resize(n > 0 ? (size_t)n : 0);
        packed.push_back(p);
    }
    std::vector<unsigned char> out(RPC_WORK_LENGTH);
    size_t k = 0;
    for (auto _ : state) {
        const std::vector<unsigned char>& p = packed[k++ % packed.size()];
        int m = lzwUnpack(out.data(), (int)out.size(), p.data(), (int)p.size());
        benchmark::DoNotOptimize(m);
        benchmark::ClobberMemory();
    }
    countLines(state, lines[0].size());
}

// A decoded call line of about the given length as the dispatcher cuts it:
// the name, then numbers and texts as tokens of their own, a blank between
// each two (a line of the game's messages holds many tokens, not four).
std::string tokenLine(size_t length)
{
    std::string line = "C";
    const char* tokens[] = {"1a", "3kZ", "\xA5\x5C\xB3\x5C", "12", "-7", "name\\Sof\\Sit", "0", "ZZZZ"};
    for (size_t i = 0; line.size() < length - 1; ++i) {
        line += ' ';
        line += tokens[i % (sizeof tokens / sizeof tokens[0])];
    }
    line.resize(length - 1);
    line += ' ';
    return line;
}

// Cutting a decoded line into its tokens, as parseLine does after decoding.
void cutTokens(benchmark::State& state)
{
    CodecSetUp codec;
    std::string line = tokenLine((size_t)state.range(0));
    for (auto _ : state) {
        memcpy(rpcWork.textBuf, line.c_str(), line.size() + 1);
        cutLineIntoTokens(rpcWork.textBuf);
        benchmark::DoNotOptimize(rpcWork.tokenCount);
    }
    countLines(state, line.size());
}

} // namespace

BENCHMARK(encodeLines)->Arg(30)->Arg(200)->Arg(4000);
BENCHMARK(decodeLines)->Arg(30)->Arg(200)->Arg(4000);
BENCHMARK(copyLines)->Arg(30)->Arg(200)->Arg(4000);
BENCHMARK(text64Encode)->Arg(30)->Arg(200)->Arg(4000);
BENCHMARK(text64Decode)->Arg(30)->Arg(200)->Arg(4000);
BENCHMARK(scramble)->Arg(30)->Arg(200)->Arg(4000);
BENCHMARK(unscramble)->Arg(30)->Arg(200)->Arg(4000);
BENCHMARK(lzwPacking)->Arg(30)->Arg(200)->Arg(4000);
BENCHMARK(lzwUnpacking)->Arg(30)->Arg(200)->Arg(4000);
BENCHMARK(lzwPackingDifferentLines)->Arg(200)->Arg(4000);
BENCHMARK(lzwUnpackingDifferentLines)->Arg(200)->Arg(4000);
BENCHMARK(cutTokens)->Arg(30)->Arg(200)->Arg(4000);

BENCHMARK_MAIN();
