#include "payload_builder.h"

#include "net/line_codec.h"
#include "net/message_dispatch.h"
#include "net/payload_fields.h"

#include <vector>

void Payload::add(const std::string& field)
{
    if (!first_)
        text_ += delim_;
    first_ = false;
    text_ += field;
}

Payload& Payload::dec(long long value)
{
    add(std::to_string(value));
    return *this;
}

Payload& Payload::b62(int value)
{
    add(encodeBase62(value));
    return *this;
}

Payload& Payload::text(const std::string& plain)
{
    std::vector<char> out(plain.size() * 2 + 1);
    int n = escapeText(plain.c_str(), out.data(), (int)out.size());
    add(std::string(out.data(), (size_t)n));
    return *this;
}

Payload& Payload::raw(const std::string& field)
{
    add(field);
    return *this;
}

Payload& Payload::mask(std::initializer_list<int> bits)
{
    unsigned m = 0;
    for (int k : bits)
        m |= 1u << k;
    return b62((int)m);
}

Payload& Payload::empty(int count)
{
    for (int i = 0; i < count; ++i)
        add("");
    return *this;
}

int dispatchLine(const char* name, std::initializer_list<LineArg> args)
{
    std::string plain = std::string(name) + " ";
    for (const LineArg& a : args) {
        const char* piece = a.isText ? formatStringArg(a.text.c_str()) : formatIntArg(a.number);
        if (piece == nullptr)
            return -2;
        plain += piece;
    }
    std::vector<char> encoded(3 * plain.size() + 64);
    int n = encodeLine(plain.c_str(), encoded.data(), (int)encoded.size());
    if (n < 0)
        return -2;
    return dispatchServerMessage(1, std::string(encoded.data(), (size_t)n).c_str());
}
