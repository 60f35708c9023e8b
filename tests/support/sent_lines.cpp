#include "sent_lines.h"

#include "net/line_codec.h"

std::vector<std::string> sent;

int captureWrite(int connection, const char* bytes, int length)
{
    (void)connection;
    std::vector<char> in(bytes, bytes + length);
    while (!in.empty() && (in.back() == '\n' || in.back() == '\r'))
        in.pop_back();
    in.push_back(0);
    // A packed line can grow far past its coded size (a repetitive text
    // packs small): room for the longest line the codec sends.
    const size_t longest = RPC_WORK_LENGTH;
    std::vector<char> out(3 * in.size() + 16 > longest ? 3 * in.size() + 16 : longest);
    decodeLine(in.data(), out.data(), (int)out.size());
    sent.emplace_back(out.data());
    return 0;
}

int captureSentLines(void)
{
    sent.clear();
    return initLineCodec(captureWrite, RPC_WORK_LENGTH);
}
