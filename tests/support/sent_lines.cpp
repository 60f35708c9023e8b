/*
 * Catches what the line codec writes and turns it back into text: captureSentLines registers the
 * callback, which then appends each decoded line to the shared vector until the next setup empties
 * it.
 */
#include "sent_lines.h"

#include "net/line_codec.h"

std::vector<std::string> sent;

int captureWrite(int connection, const char* bytes, int length)
{
    (void)connection;
    std::vector<char> in(bytes, bytes + length);
    while (!in.empty() && (in.back() == '\n' || in.back() == '\r'))
        in.pop_back();
    // decodeLine gets no input length, so the terminator marks the end.
    in.push_back(0);
    // A packed line may unpack to far more than three times its size.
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

std::vector<EscapedCapCase> escapedCapCases(int cap)
{
    const std::string a((size_t)cap, 'a'), dbcs = "\xA4\x40";
    // With cap 10, 8 letters plus the 2-byte character fit; 9 would make 11.
    return {
        {"bars filling the cap", times(cap / 2, "|"), times(cap / 2, "\\z")},
        {"one bar more", times(cap / 2 + 1, "|"), times(cap / 2, "\\z")},
        {"a double-byte character ending on the cap", a.substr(2) + dbcs, a.substr(2) + dbcs},
        {"one that would pass it", a.substr(1) + dbcs, a.substr(1)},
    };
}
