// Big5 names put into texts of another code page (GBK notices and questions,
// Korean questions and chat lines), with what each text must show: the name
// converted, a character the code page has no counterpart for as '?'.
#pragma once

#include <string>

struct InsertedName {
    const char* utf8;    // the name as the Big5 field holds it (in UTF-8)
    const char* inGbk;   // what a GBK text shows of it (in UTF-8)
    const char* in949;   // what a code page 949 text shows of it (in UTF-8)
};

inline const InsertedName InsertedNames[] = {
    {"小風", "小風", "小風"},
    {"撕咬", "撕咬", "?咬"},
    {"小狼", "小狼", "小狼"},
    {"艾莉‧絲", "艾莉?絲", "艾莉?絲"},   // the dot of a foreign name is no GBK or 949 character
    {"Kim", "Kim", "Kim"},
};

// The Big5 bytes of a UTF-8 text ("" when it does not convert).
std::string big5Of(const char* utf8);
