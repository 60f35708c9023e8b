// Helpers for the wire tests: a codec set up with a write callback that
// keeps what was sent, and encoding / decoding of whole lines.
#pragma once

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every line the codec handed to the write callback, LF included.
extern std::vector<std::string> sentLines;
// What the callback answers (0 queued, -1 no room, -100 not connected).
extern int writeResult;
// The connection handles the callback saw.
extern std::vector<int> sentConnections;

// Sets the codec up with the capturing callback and a working length.
void setUpCodec(int buflen);

// The plain line that an encoded text (with or without its LF) carries.
std::string decodeText(const std::string& text);
// The text (without LF) that carries a plain line.
std::string encodeText(const std::string& plain);
// The plain line of the one line sent so far (fails the test otherwise).
std::string onlySentLine();

// A fresh codec for every test, freed afterwards, in a folder of its own
// (the codec writes its system log into the working folder).
class WireTest : public TempFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Runs the test in a fresh temporary working folder of its own (the client
// writes systemlog.txt into its working folder) and removes it afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    std::string readFile(const char* name) const;

private:
    std::string path_;
    std::string previous_;
};
