/*
 * Captures what the line codec writes and converts whole lines between plain and encoded form for
 * the tests. setUpCodec installs the capturing callback and clears the earlier records; encodeText
 * and decodeText size their buffers from rpcWork.buflen, so they need a codec that is already set
 * up. The callback returns writeResult, which lets a test play a full or closed connection.
 */
#include "wire_test_util.h"

#include "handler_calls.h"
#include "net/line_codec.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

std::vector<std::string> sentLines;
std::vector<int> sentConnections;
int writeResult;

static int captureWrite(int connection, const char* bytes, int length)
{
    sentLines.emplace_back(bytes, (size_t)length);
    sentConnections.push_back(connection);
    return writeResult;
}

void setUpCodec(int buflen)
{
    sentLines.clear();
    sentConnections.clear();
    writeResult = 0;
    ASSERT_EQ(initLineCodec(captureWrite, buflen), 0);
}

std::string decodeText(const std::string& text)
{
    // decodeLine receives a writable, zero-terminated copy, so the caller's text stays as it was.
    std::vector<char> in(text.begin(), text.end());
    in.push_back(0);
    std::vector<char> out(3 * (size_t)rpcWork.buflen + 1);
    decodeLine(in.data(), out.data(), (int)out.size());
    // The client reads the decoded line as zero-terminated text.
    return std::string(out.data());
}

std::string encodeText(const std::string& plain)
{
    std::vector<char> out(3 * (size_t)rpcWork.buflen);
    int n = encodeLine(plain.c_str(), out.data(), (int)out.size());
    EXPECT_GE(n, 0);
    return n < 0 ? std::string() : std::string(out.data(), (size_t)n);
}

std::string onlySentLine()
{
    EXPECT_EQ(sentLines.size(), 1u);
    if (sentLines.size() != 1)
        return std::string();
    return decodeText(sentLines[0]);
}

void WireTest::SetUp()
{
    // A fatal failure in the base SetUp only returns from that function; the macro stops this one
    // as well.
    ASSERT_NO_FATAL_FAILURE(TempFolderTest::SetUp());
    setUpCodec(RPC_WORK_LENGTH);
    clearHandlerCalls();
}

void WireTest::TearDown()
{
    freeCodecBuffers();
    TempFolderTest::TearDown();
}

ScratchFolder::ScratchFolder()
{
    char pattern[] = "/tmp/tovi_net_XXXXXX";
    char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    path_ = made ? made : "";
    previous_ = std::filesystem::current_path().string();
    if (made)
        std::filesystem::current_path(path_);
}

ScratchFolder::~ScratchFolder()
{
    // Step back out first, so that the folder being removed is not the working folder.
    std::filesystem::current_path(previous_);
    if (!path_.empty())
        std::filesystem::remove_all(path_);
}

std::string ScratchFolder::readFile(const char* name) const
{
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}
