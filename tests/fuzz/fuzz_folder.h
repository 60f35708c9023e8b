// A fuzz target's own temporary folder: made once per process under the
// system's temporary folder and removed with everything in it when the
// process ends normally (libFuzzer's time limit ends it with exit()). A
// target that crashes leaves it for a look; its crash input is written
// elsewhere (-artifact_prefix).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string& fuzzFolderPath(void)
{
    static std::string path;
    return path;
}

inline void fuzzRemoveFolder(void)
{
    std::error_code ec;
    std::filesystem::remove_all(fuzzFolderPath(), ec);
}

// The folder's absolute path ("" when it cannot be made); the same path on
// every call.
inline const std::string& fuzzOwnFolder(void)
{
    std::string& path = fuzzFolderPath();
    if (!path.empty())
        return path;
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "tovi-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return path;
    path = pattern;
    atexit(fuzzRemoveFolder);
    return path;
}
