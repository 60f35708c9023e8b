/*
 * Gives a test a scratch directory by moving the whole process into it; an empty path_ marks a
 * set-up that failed, which the destructor must leave alone.
 */
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

TempFolder::TempFolder()
{
    char pattern[] = "/tmp/tovi_platform_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        ADD_FAILURE() << "no temporary folder";
        return;
    }
    path_ = made;
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
}

TempFolder::~TempFolder()
{
    if (path_.empty())
        return;
    std::error_code ec;
    // Steps out of the folder before deleting it; the error code keeps a file system failure from
    // throwing out of the destructor.
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::string& relative, const std::string& content) const
{
    std::filesystem::path p = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
}
