// Builds a message's payload text field by field, as the server writes it:
// texts escaped with the payload escape, integers in decimal or base 62,
// fields joined with "|" (or "," for sub-fields).
#pragma once

#include <initializer_list>
#include <string>

class Payload {
public:
    explicit Payload(char delim = '|') : delim_(delim) {}
    Payload& dec(long long value);
    Payload& b62(int value);
    Payload& text(const std::string& plain);
    // A field written as is (already escaped), e.g. an empty field.
    Payload& raw(const std::string& field);
    // The bit mask of a bit-mask message: bit k for each k, in base 62.
    Payload& mask(std::initializer_list<int> bits);
    // count empty fields.
    Payload& empty(int count = 1);
    const std::string& str() const { return text_; }
    operator std::string() const { return text_; }

private:
    void add(const std::string& field);
    char delim_;
    bool first_ = true;
    std::string text_;
};

// One server line (name and arguments) encoded by the client's codec and
// handed to its dispatcher, as received on connection 1. The codec must be
// set up. Returns the dispatcher's result.
struct LineArg {
    LineArg(int v) : isText(false), number(v) {}
    LineArg(const std::string& t) : isText(true), number(0), text(t) {}
    LineArg(const char* t) : isText(true), number(0), text(t) {}
    LineArg(const Payload& p) : isText(true), number(0), text(p.str()) {}
    bool isText;
    int number;
    std::string text;
};
int dispatchLine(const char* name, std::initializer_list<LineArg> args);
