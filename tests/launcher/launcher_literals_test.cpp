#include "form1.h"

#include "plat_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void collect(const CodePageText* e, void* user)
{
    if (e->failed)
        *static_cast<std::string*>(user) += std::string(e->utf8) + "\n";
}

} // namespace

TEST(LauncherLiterals, EveryLiteralConvertsToBig5)
{
    loadForm1();  // the captions are linked and converted
    std::string failed;
    EXPECT_EQ(platEachTextLiteral(collect, &failed), 0) << failed;
    // The option caption keeps its doubled '&' as stored; it shows as one.
    EXPECT_STREQ(Form1Controls[OPTION4].caption,
                 "4\xC0\xC9 \xB0\xAA\xB5\x65\xBD\xE8\xA1\x41\xB0\xAA\xB3\x74 \xBB\xDD\xAD\x6E\xB5\x77\xA5\xF3"
                 "D3D\xA5\x5B\xB3\x74\xA4\xCE\xB5\x77\xA5\xF3T&&L");
}
