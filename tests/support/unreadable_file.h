// A file that the test's process cannot open for reading although it
// exists: its permissions are cleared, and when the process would still read
// it (root passes over permissions), the capabilities that let it are left
// out of the calling thread's effective set until the object goes.
#pragma once

#include <sys/types.h>

#include <string>

class UnreadableFile {
public:
    explicit UnreadableFile(const std::string& path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;
    // true when opening the file for reading fails now.
    bool unreadable() const;

private:
    std::string path_;
    mode_t mode_ = 0;
    bool changedMode_ = false;
    bool loweredCaps_ = false;
    unsigned savedEffective_[2] = {};
};
