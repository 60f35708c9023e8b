// The test fixtures' temporary folder: a case that calls SetUp again for
// each row of a table must not leave the earlier folders in /tmp.
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class TempFolderAgain : public TempFolderTest {};

TEST_F(TempFolderAgain, ASecondSetUpRemovesTheFirstFolderAndWorksInANewOne)
{
    const std::string first = folder();
    ASSERT_TRUE(writeWholeFile("kept.txt", "x"));
    SetUp();
    const std::string second = folder();
    EXPECT_NE(second, first);
    EXPECT_FALSE(std::filesystem::exists(first)) << first;
    EXPECT_EQ(std::filesystem::current_path().string(), second);
    EXPECT_FALSE(std::filesystem::exists("kept.txt"));
    // TearDown returns to where the case started, not to the first folder.
    TearDown();
    EXPECT_FALSE(std::filesystem::exists(second)) << second;
    EXPECT_NE(std::filesystem::current_path().filename().string().rfind("tovi-test-", 0), 0u)
        << std::filesystem::current_path();
}

} // namespace
