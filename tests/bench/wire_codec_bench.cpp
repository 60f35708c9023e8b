// Encoding and decoding typical protocol lines of 30, 200 and 4000 bytes,
// beside a plain copy of the same bytes. Read lines per second from the
// items rate and bytes per second from the bytes rate.
#include "net/line_codec.h"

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

} // namespace

BENCHMARK(encodeLines)->Arg(30)->Arg(200)->Arg(4000);
BENCHMARK(decodeLines)->Arg(30)->Arg(200)->Arg(4000);
BENCHMARK(copyLines)->Arg(30)->Arg(200)->Arg(4000);

BENCHMARK_MAIN();
