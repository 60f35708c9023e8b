// Shared test fixtures. The client writes systemlog.txt and other files into
// its working folder, so every test that runs client code works in a fresh
// temporary folder of its own (the test changes its own process's folder;
// client code never does).
#pragma once

#include <gtest/gtest.h>

#include <string>

// A fresh, empty temporary folder made the working folder for the test's
// duration, removed with everything in it afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Absolute path of the folder.
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::string previous_;
};

// TempFolderTest with the platform layer started (headless in tests) and the
// client's hooks set as at its start (client_fixture.cpp: only programs that link
// the client use it).
class ClientTest : public TempFolderTest {
protected:
    void SetUp() override;
};

// The whole file, or "" when it cannot be read.
std::string readWholeFile(const std::string& path);
// Writes text to a file; true on success.
bool writeWholeFile(const std::string& path, const std::string& text);
