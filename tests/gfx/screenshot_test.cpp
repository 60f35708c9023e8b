// Screenshots: the file name and its numbering, the BMP layout, the pixel
// conversion of each screen depth, the fallback to the presented picture,
// the chat line; and the written file read by a standard image library.
#include "input/chat_log.h"
#include "input/screenshot.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_text.h"
#include "plat_video.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// Puts a known picture on the display, has saveScreenshot write it, then reads the file back byte
// by byte together with the newest chat line. The fixture fixes the clock, so the screenshot names
// carry one date and only their number varies. presentPicture has to run first wherever a picture
// is expected, since the screenshot shows what has been presented. The file names are relative to
// the test's own folder. The last test hands the file to Python in a child process, which reads it
// without relying on the offsets used here.
extern char** environ;

namespace {

// 5 January 2024, noon.
const int64_t JAN_5_2024 = 1704412800 + 12 * 3600;
// A 54-byte header and 640 x 480 pixels of three bytes: 54 + 921600. A row takes 1920 bytes,
// already a multiple of four, so it needs no padding.
const size_t BMP_FILE_SIZE = 921654;

std::string lastChatLine(void)
{
    // ChatLogWritePos is the slot the next line goes to, so the newest line is one before it.
    // Adding CHAT_LOG_LINES before the remainder keeps the index from turning negative: at
    // position 0 it gives the last slot of the ring.
    return ChatLog[(ChatLogWritePos + CHAT_LOG_LINES - 1) % CHAT_LOG_LINES].text;
}

std::string okLine(const std::string& name)
{
    return std::string(BIG5("畫面截取成功﹝(")) + name + ")";
}

uint32_t u32(const std::string& bytes, size_t at)
{
    // Least significant byte first. Each char goes through uint8_t because a signed char of 0x80
    // or more would be widened with ones and spoil the higher bytes. Four bytes are read whatever
    // the field's size, so at + 3 must lie inside the string.
    return (uint32_t)(uint8_t)bytes[at] | (uint32_t)(uint8_t)bytes[at + 1] << 8 |
           (uint32_t)(uint8_t)bytes[at + 2] << 16 | (uint32_t)(uint8_t)bytes[at + 3] << 24;
}

// Blue, green, red of the file's pixel (x, y), y counted from the top.
std::vector<int> filePixel(const std::string& bytes, int x, int y)
{
    // Rows are stored from the bottom up, so row 479 starts right after the header. Pixel (10, 20)
    // is at 54 + 459 * 1920 + 30 = 881364.
    size_t at = 54 + (size_t)(479 - y) * 1920 + (size_t)x * 3;
    return {(uint8_t)bytes[at], (uint8_t)bytes[at + 1], (uint8_t)bytes[at + 2]};
}

class Screenshots : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        platHeadlessSetWallClock(JAN_5_2024);
    }
    void TearDown() override
    {
        platCloseDisplay();
        // Puts the default desktop format back, so that a depth chosen by one test does not carry
        // over to the next display.
        platTestSetDesktopFormat(nullptr);
        ClientTest::TearDown();
    }
    // Opens the display in window mode in the desktop's format, fills the
    // back buffer with fill and sets three pixels, and presents it.
    void presentPicture(uint32_t fill, uint32_t at10x20, uint32_t atCorner)
    {
        // An ASSERT in a helper leaves only the helper, so after a failure here the calling test
        // still goes on to its own checks.
        ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
        PlatSurface* bb = platDisplayBackBuffer();
        ASSERT_EQ(platFillRect(bb, nullptr, fill), PLAT_OK);
        // Right and bottom are exclusive, so this is the single pixel (10, 20); the corner below
        // is the single pixel (639, 479).
        PlatRect dot = {10, 20, 11, 21};
        ASSERT_EQ(platFillRect(bb, &dot, at10x20), PLAT_OK);
        PlatRect corner = {639, 479, 640, 480};
        ASSERT_EQ(platFillRect(bb, &corner, atCorner), PLAT_OK);
        ASSERT_EQ(platPresent(0), PLAT_OK);
    }
    void touch(const std::string& name)
    {
        // One byte is enough to occupy a name, and the size of 1 later tells such a placeholder
        // from a real screenshot.
        ASSERT_TRUE(writeWholeFile("screenshot/" + name, "x"));
    }
};

TEST_F(Screenshots, A565ScreenIsSavedAsThe24BitFileOfItsPicture)
{
    presentPicture(0xFFFF, 0xF800, 0x001F);
    saveScreenshot();
    std::string bytes = readWholeFile("screenshot/QM240105_000.bmp");
    ASSERT_EQ(bytes.size(), BMP_FILE_SIZE);
    const struct {
        size_t at, size;
        uint32_t value;
    } header[] = {
        {2, 4, 921654}, {6, 4, 0},  {10, 4, 54}, {14, 4, 40}, {18, 4, 640}, {22, 4, 480},
        {26, 2, 1},     {28, 2, 24}, {30, 4, 0}, {34, 4, 0},  {38, 4, 0},   {42, 4, 0}, {46, 4, 0}, {50, 4, 0},
    };
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    for (const auto& h : header) {
        uint32_t v = u32(bytes, h.at);
        // u32 takes in the neighbouring field as well: at offset 26 it reads 1 and, in the upper
        // half, the 24 of offset 28. The mask leaves the 16-bit field alone.
        if (h.size == 2)
            v &= 0xFFFF;
        EXPECT_EQ(v, h.value) << "offset " << h.at;
    }
    // The 565 channels are shifted up without filling the freed bits: 31 << 3 is 248 for red and
    // blue, 63 << 2 is 252 for green.
    EXPECT_EQ(filePixel(bytes, 1, 1), (std::vector<int>{248, 252, 248})) << "white keeps no low bits";
    EXPECT_EQ(filePixel(bytes, 10, 20), (std::vector<int>{0, 0, 248}));
    EXPECT_EQ(filePixel(bytes, 639, 479), (std::vector<int>{248, 0, 0}));
    EXPECT_EQ((uint8_t)bytes[54 + 1917], 248) << "the bottom row comes first: its last pixel is blue";
    EXPECT_EQ(lastChatLine(), okLine("screenshot\\QM240105_000.bmp"));
    // The text alone does not say how to show it. Success is reported in Big5 and the full folder
    // in code page 949, so the line has to carry its code page too.
    const ChatLogLine& line = ChatLog[(ChatLogWritePos + CHAT_LOG_LINES - 1) % CHAT_LOG_LINES];
    EXPECT_EQ(line.colour, 4);
    EXPECT_EQ(line.kind, 3);
    EXPECT_EQ(line.codePage, CP_BIG5);
}

TEST_F(Screenshots, EveryDepthConvertsToBlueGreenRed)
{
    PlatPixelFormat f555, f24, f32, f8;
    platPixelFormat555(&f555);
    platDefaultPixelFormat(24, &f24);
    platDefaultPixelFormat(32, &f32);
    platDefaultPixelFormat(8, &f8);
    // The last two columns are file bytes, blue first, for the fill and for the dot. The dot is
    // red only in the 555 case; at 24 bits 0x010203 has red 1, green 2, blue 3 and is expected as
    // 3, 2, 1.
    const struct {
        const char* name;
        const PlatPixelFormat* format;
        uint32_t fill, dot;
        std::vector<int> white, red;
    } cases[] = {
        {"555", &f555, 0x7FFF, 0x7C00, {248, 248, 248}, {0, 0, 248}},
        {"24", &f24, 0xFFFFFF, 0x010203, {255, 255, 255}, {3, 2, 1}},
        {"32", &f32, 0xFFFFFF, 0x00112233, {255, 255, 255}, {0x33, 0x22, 0x11}},
        {"8", &f8, 1, 5, {30, 20, 10}, {90, 80, 70}},
    };
    uint8_t palette[256 * 3] = {};
    // A palette entry is red, green, blue at index * 3, so index 1 is stored as 10, 20, 30 and
    // must come out in the file as 30, 20, 10.
    palette[3] = 10, palette[4] = 20, palette[5] = 30;          // index 1
    palette[15] = 70, palette[16] = 80, palette[17] = 90;       // index 5
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the folder frees number 000 again, which is the name read back below in each
        // round.
        std::filesystem::remove_all("screenshot");
        // The format must be set before presentPicture, because the display takes it over when it
        // opens.
        platTestSetDesktopFormat(c.format);
        platSetDisplayPalette(palette);
        presentPicture(c.fill, c.dot, c.fill);
        saveScreenshot();
        std::string bytes = readWholeFile("screenshot/QM240105_000.bmp");
        ASSERT_EQ(bytes.size(), BMP_FILE_SIZE);
        EXPECT_EQ(filePixel(bytes, 0, 0), c.white);
        EXPECT_EQ(filePixel(bytes, 10, 20), c.red);
    }
}

TEST_F(Screenshots, TheFirstFreeNumberOfTheDayIsTaken)
{
    presentPicture(0xFFFF, 0, 0);
    ASSERT_TRUE(std::filesystem::create_directory("screenshot"));
    // A gap is filled before the numbers go on: with 000, 002 and 003 present the next is 001, not
    // 004. Files of another day or year, or with a further extension, do not occupy a number.
    const struct {
        std::vector<std::string> present;
        const char* expected;
    } cases[] = {
        {{"QM240105_000.bmp", "QM240105_001.bmp", "QM240105_002.bmp", "QM240105_003.bmp", "QM240105_004.bmp"},
         "QM240105_005.bmp"},
        {{"QM240105_000.bmp", "QM240105_002.bmp", "QM240105_003.bmp"}, "QM240105_001.bmp"},
        {{"QM240104_000.bmp", "QM230105_000.bmp", "qm240105_000.BMP.old"}, "QM240105_000.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        std::filesystem::remove_all("screenshot");
        std::filesystem::create_directory("screenshot");
        for (const std::string& name : c.present)
            touch(name);
        saveScreenshot();
        // The full size shows that a picture was written under this name; a placeholder from touch
        // would have one byte.
        EXPECT_EQ(std::filesystem::file_size(std::string("screenshot/") + c.expected), BMP_FILE_SIZE);
        EXPECT_EQ(lastChatLine(), okLine(std::string("screenshot\\") + c.expected));
    }
}

TEST_F(Screenshots, WithAThousandOfTodayNothingIsWrittenAndTheLineSaysSo)
{
    presentPicture(0xFFFF, 0, 0);
    ASSERT_TRUE(std::filesystem::create_directory("screenshot"));
    char name[32];
    // Takes 000 to 999, all that three digits can number.
    for (int n = 0; n < 1000; ++n) {
        snprintf(name, sizeof name, "QM240105_%03d.bmp", n);
        touch(name);
    }
    saveScreenshot();
    EXPECT_EQ(lastChatLine(), CP949("오늘은 더 이상 화상을 보존할 수 없습니다. "));
    EXPECT_EQ(ChatLog[(ChatLogWritePos + CHAT_LOG_LINES - 1) % CHAT_LOG_LINES].codePage, CP_949);
    EXPECT_EQ(std::filesystem::file_size("screenshot/QM240105_000.bmp"), 1u);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator("screenshot"))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1000);
}

TEST_F(Screenshots, AFolderThatCannotBeMadeEndsSilently)
{
    presentPicture(0xFFFF, 0, 0);
    // A plain file named screenshot stands where the folder should go, so the folder cannot be
    // created. The file must keep its content and the log position must not move.
    ASSERT_TRUE(writeWholeFile("screenshot", "a file in the way"));
    int before = ChatLogWritePos;
    saveScreenshot();
    EXPECT_EQ(ChatLogWritePos, before);
    EXPECT_EQ(readWholeFile("screenshot"), "a file in the way");
}

TEST_F(Screenshots, ALockedScreenIsTakenFromThePresentedPicture)
{
    presentPicture(0xFFFF, 0xF800, 0x001F);
    PlatSurfaceLock lock;
    PlatSurface* primary = platDisplayPrimary();
    // While the test holds this lock, saveScreenshot cannot lock the primary surface itself and
    // has to use the other source.
    ASSERT_EQ(platLockSurface(primary, &lock), PLAT_OK);
    saveScreenshot();
    platUnlockSurface(primary);
    std::string fallback = readWholeFile("screenshot/QM240105_000.bmp");
    ASSERT_EQ(fallback.size(), BMP_FILE_SIZE);
    EXPECT_EQ(lastChatLine(), okLine("screenshot\\QM240105_000.bmp"));
    // With the lock released the ordinary path runs. Number 000 is taken, so this goes to 001, and
    // both files must agree in every byte.
    saveScreenshot();
    EXPECT_EQ(readWholeFile("screenshot/QM240105_001.bmp"), fallback) << "the same picture as the lock path";
}

TEST_F(Screenshots, WithoutAnyPictureTheLineReportsTheFailure)
{
    // No display has been opened, so there is nothing to read by either path. The chat line still
    // names the file that was meant, but no empty file may stay behind.
    saveScreenshot();
    EXPECT_EQ(lastChatLine(), std::string(CP949("화상의 보존에 실패했습니다(G3). (")) + "screenshot\\QM240105_000.bmp)");
    EXPECT_FALSE(std::filesystem::exists("screenshot/QM240105_000.bmp"));
}

TEST_F(Screenshots, RowsArePaddedToFourBytesAndAFileThatCannotBeMadeFails)
{
    // Two rows of three pixels: nine bytes of colour and three of padding each. The caller
    // supplies the padding, and writeBmpFile stores the rows as they are, giving 54 + 24 = 78
    // bytes.
    const uint8_t pixels[2 * 12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0};
    ASSERT_EQ(bmpRowSize(3), 12);
    ASSERT_EQ(bmpRowSize(4), 12);
    ASSERT_EQ(bmpRowSize(1), 4);
    EXPECT_EQ(writeBmpFile(pixels, 3, 2, "small.bmp"), 1);
    std::string bytes = readWholeFile("small.bmp");
    ASSERT_EQ(bytes.size(), 54u + 24u);
    EXPECT_EQ(u32(bytes, 2), 78u);
    EXPECT_EQ(bytes.substr(54), std::string((const char*)pixels, sizeof pixels));
    EXPECT_EQ(writeBmpFile(pixels, 3, 2, "no_such_folder/small.bmp"), 0);
    EXPECT_EQ(writeBmpFile(nullptr, 3, 2, "null.bmp"), 0);
    EXPECT_EQ(writeBmpFile(pixels, 0, 2, "empty.bmp"), 0);
    EXPECT_FALSE(std::filesystem::exists("null.bmp"));
}

TEST(CountBits, CountsTheSetBits)
{
    // The three 16-bit values are the 565 channel masks; the last two make sure that bit 31 is
    // counted.
    const struct {
        uint32_t value;
        int bits;
    } cases[] = {{0, 0}, {0xF800, 5}, {0x07E0, 6}, {0x001F, 5}, {0xFFFFFFFFu, 32}, {0x80000001u, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(countBits(c.value), c.bits) << std::hex << c.value;
}

// Runs Debian's Python on a script; its standard output, or "" when it could
// not run.
std::string runPython(const std::string& script, const std::string& argument)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, and its copy of the read end is
    // closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = "/usr/bin/python3";
    std::vector<std::string> args = {program, "-c", script, argument};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must neither change nor go away before the
    // spawn. The list has to end with a null pointer.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end before reading, otherwise read would never report the
    // end of the data and the loop would hang.
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[256];
        ssize_t n;
        // Reads to the end before waiting: a child with more output than the pipe holds would
        // block, and waiting for it first would never finish.
        while ((n = read(fds[0], buf, sizeof buf)) > 0)
            out.append(buf, (size_t)n);
        int status = 0;
        waitpid(pid, &status, 0);
        // Output from a script that failed halfway is dropped, so the caller sees either a
        // complete answer or "".
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            out = "";
    }
    close(fds[0]);
    return out;
}

TEST_F(Screenshots, AStandardImageLibraryReadsTheFile)
{
    presentPicture(0xFFFF, 0xF800, 0x001F);
    saveScreenshot();
    std::string path = folder() + "/screenshot/QM240105_000.bmp";
    std::string out = runPython("import sys\n"
                                "from PIL import Image\n"
                                "im = Image.open(sys.argv[1])\n"
                                "print(im.format, im.mode, im.size[0], im.size[1], im.getpixel((10, 20)), "
                                "im.getpixel((639, 479)), im.getpixel((0, 0)))\n",
                                path);
    // The library gives red first and counts from the top left, so the dot is (248, 0, 0) here
    // where filePixel gives 0, 0, 248.
    EXPECT_EQ(out, "BMP RGB 640 480 (248, 0, 0) (0, 0, 248) (248, 252, 248)\n")
        << "python3-pil is installed by scripts/deps.sh";
}

} // namespace
