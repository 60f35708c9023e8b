#include "temp_folder.h"

#include "generated_files.h"

#include "plat_core.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

void TempFolderTest::SetUp()
{
    // A case that starts over (SetUp again for each row of a table) gets a
    // fresh folder; the one it had is removed, not left behind in /tmp
    // (this class's own TearDown: a fixture's is not run half-way).
    if (!folder_.empty())
        TempFolderTest::TearDown();
    std::error_code ec;
    previous_ = std::filesystem::current_path(ec).string();
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "tovi-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    ASSERT_NE(made, nullptr) << "cannot make a temporary folder";
    folder_ = made;
    ASSERT_EQ(chdir(folder_.c_str()), 0);
}

void TempFolderTest::TearDown()
{
    if (!previous_.empty() && chdir(previous_.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << previous_;
    std::string changed = changedSharedFile();
    if (!changed.empty())
        ADD_FAILURE() << "this case wrote into " << changed
                      << ", which its folder shares with other cases (a hard link to a generated set): remove "
                         "the file before writing a new one in its place";
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        folder_.clear();
    }
}

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeWholeFile(const std::string& path, const std::string& text)
{
    // A new file: the old one may be a hard link into a generated set.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}
