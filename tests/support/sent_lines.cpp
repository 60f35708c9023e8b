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
    // A packed line may unpack to far more than three times its text.
    std::vector<char> out(3 * in.size() + RPC_WORK_LENGTH + 16);
    decodeLine(in.data(), out.data(), (int)out.size());
    sent.emplace_back(out.data());
    return 0;
}

int captureSentLines(void)
{
    sent.clear();
    return initLineCodec(captureWrite, RPC_WORK_LENGTH);
}
