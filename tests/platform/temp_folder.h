// A fresh temporary folder that a test works in: made on construction and
// made the process's working directory, removed with its contents at the
// end (the previous working directory is restored first).
#pragma once

#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }
    // Writes a file (folders on the way are made) relative to the folder.
    void write(const std::string& relative, const std::string& content) const;

private:
    std::string path_;
    std::string previous_;
};
