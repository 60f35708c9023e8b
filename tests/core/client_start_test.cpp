// Start-up in its order with its boxes and log lines, the opening logos,
// shutdown, and whole runs of the client: in this process and as the built
// program.
#include "base/action.h"
#include "base/frame_pacing.h"
#include "base/game_state.h"
#include "base/options.h"
#include "base/settings.h"
#include "base/stand_in_calls.h"
#include "client_program.h"
#include "demo_script.h"
#include "generated_files.h"
#include "core/init_game.h"
#include "core/main_window.h"
#include "core/opening_logos.h"
#include "core/win_main.h"
#include "field/auto_map.h"
#include "gfx/display_device.h"
#include "gfx/graphic_data.h"
#include "gfx/surface_tiles.h"
#include "gfx/text_queue.h"
#include "input/click_guard.h"
#include "input/ime.h"
#include "model/album_records.h"
#include "net/connection.h"
#include "net_fixture.h"
#include "plat_audio.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_settings.h"
#include "plat_video.h"
#include "sample_data.h"
#include "sound/midi.h"
#include "sound/sound_system.h"
#include "stand_in_order.h"
#include "temp_folder.h"
#include "test_display.h"
#include "x_windows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> boxTexts(void)
{
    std::vector<std::string> out;
    for (int i = 0; i < platHeadlessBoxCount(); ++i)
        out.push_back(platHeadlessBox(i)->text);
    return out;
}

const std::vector<std::string> StartLog = {
    "fadeInNowLoading Start", "initAutoMapColor Start", "InitSprBinFileOpen Start", "t_music_init Start",
    "\tinitDSound() Start", "\t\tDirectSoundCreate Start", "\t\tLoadTone Start",
    "\t\tDuplicateSoundBuffer Start", "\tinitDSound OK", "\tmusic_init() Start", "t_music_init OK",
    "initAlbumStartUp Start", "fadeOutNowLoading Start", "initGame OK",
};

// Shutdown released the display and every surface made for it.
void expectDisplayReleased(void)
{
    EXPECT_FALSE(isDisplayCreated());
    EXPECT_FALSE(platDisplayIsOpen());
    EXPECT_EQ(platLiveSurfaceCount(PLAT_MEM_VIDEO), 0);
    EXPECT_EQ(platLiveSurfaceCount(PLAT_MEM_SYSTEM), 0);
}

std::string logText(size_t lines)
{
    std::string s;
    for (size_t i = 0; i < lines && i < StartLog.size(); ++i)
        s += StartLog[i] + "\r\n";
    return s;
}

// The album's start and shutdown steps, seen by their effects: the album
// image made with its magic at start, album.dat written at shutdown.
bool albumStarted(void)
{
    return memcmp(AlbumImage.magic, "VDA", 4) == 0;
}

long albumFileSize(void)
{
    return platFileSize("data\\album.dat");
}

class Start : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        createMainWindow();
        ASSERT_TRUE(writeSampleData(4));
    }
    void TearDown() override
    {
        EndActionList();
        ClientTest::TearDown();
    }
};

TEST_F(Start, ReadsAValidAutoDatWithoutRebuildingIt)
{
    // auto.dat as an earlier start left it, its table marked: read, not rebuilt.
    buildBinFilePaths();
    std::filesystem::create_directories("data");
    memset(AutoMapColors, 0x2A, sizeof AutoMapColors);
    ASSERT_EQ(writeAutoMapColors("data\\auto.dat", BinFilePaths[BIN_GRAPHIC_INFO]), 1);
    memset(AutoMapColors, 0, sizeof AutoMapColors);
    ASSERT_EQ(initGame(), 1);
    EXPECT_EQ(AutoMapColors[12345], 0x2A) << "read at the second start";
    std::string kept = readWholeFile("data/auto.dat");
    ASSERT_EQ(kept.size(), (size_t)(14 + 65536));
    EXPECT_EQ(kept[14 + 12345], 0x2A) << "not written again";
}

TEST_F(Start, RunsEveryStepInOrderAndLogsFromTheLoadingScreenOn)
{
    SettingsRecord[SETTINGS_SE_VOLUME] = 6;
    ClickGuardThreshold = 2;
    SpeakingRange = 4;
    ASSERT_EQ(initGame(), 1);
    EXPECT_EQ(SpeakingRange, 1) << "the window settings were read";
    EXPECT_EQ(seVolume, 6) << "the settings record was applied";
    EXPECT_EQ(isImeOpen(), 1);
    EXPECT_EQ(ClickGuardThreshold, CLICK_GUARD_THRESHOLD) << "the click guard was built";
    EXPECT_TRUE(albumStarted()) << "the album image was made";
    EXPECT_EQ(platFileSize("data\\auto.dat"), 14 + 65536) << "the auto-map colours were built and kept";
    EXPECT_EQ(soundDisabled, 0) << "sound started";
    EXPECT_EQ(platAudioOutput(), PLAT_AUDIO_RECORDER);
    EXPECT_EQ(midiReady, 1) << "MIDI started after sound";
    EXPECT_EQ(readWholeFile("systemlog.txt"), logText(StartLog.size()));
    EXPECT_EQ(platHeadlessBoxCount(), 0);
    EXPECT_EQ(platSystemCursorShown(), 0) << "the sprite cursor hides the system one";
    EXPECT_NE(ActionListHead, nullptr);
    EXPECT_EQ(PendingGameMode, -1);
    EXPECT_TRUE(platDisplayIsOpen());
    EXPECT_EQ(SurfaceTilePoolSize, SURFACE_TILE_COUNT);
    EXPECT_NE(autoMapSurface, nullptr);
    EXPECT_NE(battleSurface, nullptr);
    EXPECT_GT(platPresentCount(), 0) << "the logos and the loading screen were shown";
}

TEST_F(Start, TheLogIsEmptiedAtStart)
{
    ASSERT_TRUE(writeWholeFile("systemlog.txt", "old run\r\n"));
    ASSERT_EQ(initGame(), 1);
    EXPECT_EQ(readWholeFile("systemlog.txt"), logText(StartLog.size()));
}

struct StartFailure {
    const char* name;
    std::vector<std::pair<const char*, int>> queued;   // stand-in answers, used once each in order
    void (*damage)(void);                                // spoils the sample data (null: nothing)
    int boxAnswer;                                       // 0: none queued
    std::vector<std::string> boxes;
    std::vector<std::string> captions;                  // of the boxes
    int errorIcon;                                       // every box has the error icon
    int result;
    size_t logLines;
    const char* lastStep;     // the album start step when start-up reached it (null: not reached)
    int windowMode;           // WindowMode afterwards (it starts at 1)
    int opensSite;
    int madeWorkSurfaces;     // the display and its work surfaces were made
};

void PrintTo(const StartFailure& f, std::ostream* os)
{
    *os << f.name;
}

const char* const Confirm = "确认";
const char* const Brand = "玳嵐星淵";

// Boxes whose text names the sample data's own sizes: the table holds these
// marks, and each case puts in the text from the files it starts on.
const char* const SizeBox = "(the size box)";
const char* const NeedBox = "(the record count box)";

// The size box of the slot-0 graphic file grown by one byte.
std::string sizeBoxText(void)
{
    std::string path = dgHostPath(std::filesystem::current_path().string(), BinFilePaths[BIN_GRAPHIC][0]);
    size_t size = (size_t)std::filesystem::file_size(path);
    return "客戶端的 Bin\\graphic_32.bin 文件大小是： " + std::to_string(size + 1) +
           " \n 與服務器端的所設定的文件大小： " + std::to_string(size) + " 不相等。";
}

// The sprite manager's box when slot 1 adds 800,000 records to those of
// the information files there are (40 bytes a record).
std::string needBoxText(void)
{
    size_t records = 0;
    for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
        std::error_code ec;
        std::string path = dgHostPath(std::filesystem::current_path().string(), BinFilePaths[BIN_GRAPHIC_INFO][slot]);
        uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec)
            records += (size_t)size / 40;
    }
    return "MAX_GRAPHICS=800000, Need=" + std::to_string(800000 + records + 10);
}

void removeFile(const char* name)
{
    std::filesystem::remove(dgHostPath(std::filesystem::current_path().string(), name));
}

// The slot-0 graphic file one byte longer than its known size.
void growGraphicFile(void)
{
    std::string path = dgHostPath(std::filesystem::current_path().string(), BinFilePaths[BIN_GRAPHIC][0]);
    ASSERT_TRUE(unshareFile(path));
    std::filesystem::resize_file(path, std::filesystem::file_size(path) + 1);
}

void removePaletteZero(void)
{
    removeFile("Bin\\pal\\palet_00.qmp");
}

void removeSlot0Graphics(void)
{
    removeFile(BinFilePaths[BIN_GRAPHIC][0]);
}

void removeSlot3Information(void)
{
    removeFile(BinFilePaths[BIN_GRAPHIC_INFO][3]);
}

void removeSlot0AnimationInformation(void)
{
    removeFile(BinFilePaths[BIN_ANIME_INFO][0]);
}

// Slot 1's information file (which the sizes do not list) claims 800,000
// records: too many.
void addTooManyRecords(void)
{
    std::string path = dgHostPath(std::filesystem::current_path().string(), BinFilePaths[BIN_GRAPHIC_INFO][1]);
    ASSERT_TRUE(dgWriteFile(path, DgBytes(), nullptr));
    std::filesystem::resize_file(path, 800000u * 40u);
}

void installNoEdition(void)
{
    ASSERT_TRUE(writeSampleData(-1));
}

// The display needs its back buffer and primary picture in video memory.
void noDisplaySurfaces(void)
{
    platSetSurfaceLimits(0, -1);
}

// The desktop is 8 bits: window mode is refused and full screen taken.
void eightBitDesktop(void)
{
    PlatPixelFormat f;
    platDefaultPixelFormat(8, &f);
    platTestSetDesktopFormat(&f);
}

void eightBitDesktopWithoutDisplaySurfaces(void)
{
    eightBitDesktop();
    noDisplaySurfaces();
}

// Room for the display's two surfaces and nothing else.
void onlyDisplaySurfaces(void)
{
    platSetSurfaceLimits(-1, 2);
}

const char* const EightBitBox = "因屏幕顏色不是16Bit,顯示畫面將改為全屏幕顯示.   ";

const StartFailure StartFailureCases[] = {
    {"FailedCheckAndOkOpensTheSite", {}, growGraphicFile, PLAT_IDOK, {SizeBox, "訪問玳嵐網站？"}, {Brand, Brand}, 1, 0,
     0, nullptr, 1, 1, 0},
    {"FailedCheckAndCancelGoesOn", {}, growGraphicFile, PLAT_IDCANCEL, {SizeBox, "訪問玳嵐網站？"}, {Brand, Brand}, 1,
     1, 14, "initAlbumStartUp", 1, 0, 1},
    {"FatalDisplayStops", {}, noDisplaySurfaces, 0, {"DirectDrawCreateEx Error", "DirectDraw初始化失敗。"},
     {Confirm, Confirm}, 1, 0, 0, nullptr, 1, 0, 0},
    {"WindowModeImpossibleSwitchesOnce", {}, eightBitDesktop, 0, {EightBitBox}, {Confirm}, 1, 1, 14,
     "initAlbumStartUp", 0, 0, 1},
    {"DisplayFailsAfterTheSwitch", {}, eightBitDesktopWithoutDisplaySurfaces, 0,
     {EightBitBox, "DirectDrawCreateEx Error", "DirectDraw初始化失敗。"}, {Confirm, Confirm, Confirm}, 1, 0, 0,
     nullptr, 0, 0, 0},
    {"WorkSurfaces", {}, onlyDisplaySurfaces, 0, {"오토 맵 작업용 표면의 작성에 실패했습니다. ", "OffScreenSurface 配置錯誤。"},
     {Confirm, Confirm}, 1, 0, 0, nullptr, 1, 0, 0},
    {"PaletteFailsWithItsOwnBox", {}, removePaletteZero, 0, {"請放入星淵文件夾下使用登陸器運行! "}, {"錯誤!"}, 1, 0, 0,
     nullptr, 1, 0, 1},
    {"SpriteManagerWithoutSlot0", {}, removeSlot0Graphics, 0, {"請使用*QUILLMERE 登陸器* 啟動遊戲。 "}, {Confirm}, 1,
     0, 0, nullptr, 1, 0, 1},
    {"SpriteManagerWithoutSlot3", {}, removeSlot3Information, 0, {"GraphicV3.bin 載入時發生錯誤,請重試!! "},
     {Confirm}, 1, 0, 0, nullptr, 1, 0, 1},
    {"SpriteManagerTooManyRecords", {}, addTooManyRecords, 0, {NeedBox},
     {"sprmgr MAX_GRAPHICS 不夠。"}, 0, 0, 0, nullptr, 1, 0, 1},
    {"AnimationData", {}, removeSlot0AnimationInformation, 0, {"Anime.bin 读取错误。"}, {Confirm}, 1, 0, 3,
     nullptr, 1, 0, 1},
};

class StartFailures : public Start, public ::testing::WithParamInterface<StartFailure> {};

TEST_P(StartFailures, ShowTheirBoxAndEndStartUp)
{
    const StartFailure& f = GetParam();
    WindowMode = 1;
    for (const auto& a : f.queued)
        queueStandInResult(a.first, a.second);
    std::vector<std::string> boxes = f.boxes;
    for (std::string& box : boxes)
        box = box == SizeBox ? sizeBoxText() : box == NeedBox ? needBoxText() : box;
    if (f.damage)
        f.damage();
    if (f.boxAnswer) {
        // The size check's own box comes first.
        platHeadlessQueueBoxAnswer(PLAT_IDOK);
        platHeadlessQueueBoxAnswer(f.boxAnswer);
    }
    SpeakingRange = 4;
    EXPECT_EQ(initGame(), f.result);
    EXPECT_EQ(SpeakingRange, f.result == 1 ? 1 : 4) << "the window settings are read only by a whole start";
    EXPECT_EQ(boxTexts(), boxes);
    ASSERT_EQ(platHeadlessBoxCount(), (int)f.captions.size());
    for (int i = 0; i < platHeadlessBoxCount(); ++i) {
        EXPECT_EQ(platHeadlessBox(i)->caption, f.captions[i]);
        EXPECT_EQ((platHeadlessBox(i)->style & PLAT_MB_ICONERROR) != 0, f.errorIcon != 0);
    }
    EXPECT_EQ(readWholeFile("systemlog.txt"), logText(f.logLines));
    EXPECT_EQ(albumStarted(), f.lastStep != nullptr);
    EXPECT_EQ(WindowMode, f.windowMode);
    EXPECT_EQ(SurfaceTilePoolSize == SURFACE_TILE_COUNT && battleSurface != nullptr, f.madeWorkSurfaces != 0);
    EXPECT_EQ(isDisplayCreated(), f.opensSite ? 0 : 1) << "a failed start releases nothing";
    ASSERT_EQ(platHeadlessUrlCount(), f.opensSite);
    if (f.opensSite) {
        EXPECT_STREQ(platHeadlessUrl(0), platWebSiteUrl());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StartFailures, ::testing::ValuesIn(StartFailureCases),
                         [](const ::testing::TestParamInfo<StartFailure>& info) { return info.param.name; });

// Without a data edition the logos end on the in-game message box; its OK
// ends the start.
int NoEditionMessageFrames;

void countNoEditionMessage(void*)
{
    for (int i = 0; i < TextQueueCount; ++i)
        if (strcmp(TextQueue[i].text, BIG5("沒有按照正常程序安裝。")) == 0)
            ++NoEditionMessageFrames;
}

TEST_F(Start, WithoutADataEditionTheLogosEndOnTheirMessage)
{
    installNoEdition();
    // A click skips the logos; a second one, a second later, on the message's OK.
    ASSERT_EQ(platHeadlessLoadScriptText("at 500 click 320 260\nat 1500 click 320 260\n", "clicks"), 1);
    NoEditionMessageFrames = 0;
    platSetPresentObserver(countNoEditionMessage, nullptr);
    EXPECT_EQ(initGame(), 0);
    platSetPresentObserver(nullptr, nullptr);
    EXPECT_GT(NoEditionMessageFrames, 0) << "the message was drawn";
    EXPECT_EQ(platHeadlessBoxCount(), 0) << "in the client's own box, not the desktop's";
    EXPECT_EQ(readWholeFile("systemlog.txt"), logText(0));
    EXPECT_EQ(platHeadlessTimedMessageCount(), 0) << "both clicks were taken";
}

class Logos : public Start {
protected:
    void SetUp() override
    {
        Start::SetUp();
        InitActionList();
    }
    // Graphics of the sample set (all logos) or of edition 0's title alone.
    void loadGraphics(bool logos)
    {
        if (!logos) {
            DgSampleSet set;
            set.edition = 0;
            DgGraphic title;
            title.image = dgMakeImage(4, 4, 20);
            set.graphics[0].push_back(title);   // index 0 counts as no graphic
            title.graphicNo = DG_EDITION_GRAPHICS[0];
            set.graphics[0].push_back(title);
            dgAddPaletteFiles(set);
            std::filesystem::remove_all("Bin");
            ASSERT_TRUE(writeDataSet(set));
        }
        ASSERT_TRUE(loadSampleGraphics());
    }
    // Fake milliseconds the logo sequence took.
    uint32_t runLogos(int expected)
    {
        uint32_t start = platTickCount();
        EXPECT_EQ(playOpeningLogos(), expected);
        return platTickCount() - start;
    }
};

TEST_F(Logos, WithoutGraphicsTheAlwaysShownLogosTakeEightSeconds)
{
    // 245158 for 4 s; 22027's path does not check its graphic (2 s); 22028
    // for 2 s; each faded in and out over 30 frames (31 fade calls, about
    // half a second each way).
    loadGraphics(false);
    uint32_t took = runLogos(1);
    EXPECT_GE(took, 8000u + 6 * 500u);
    EXPECT_LT(took, 8000u + 6 * 600u);
    EXPECT_EQ(LogoState, 15);
}

TEST_F(Logos, EveryPresentLogoIsShown)
{
    loadGraphics(true);
    uint32_t took = runLogos(1);
    // 4 s and five times 2 s; twelve fades, ten of 30 frames and two of 60.
    EXPECT_GE(took, 14000u + 10 * 500u + 2 * 1000u);
    EXPECT_LT(took, 14000u + 10 * 600u + 2 * 1100u);
}

TEST_F(Logos, SpaceDuringTheFirstLogoJumpsToTheEnd)
{
    loadGraphics(true);
    PlatMessage key = {};
    key.kind = PM_KEYDOWN;
    key.key = VK_SPACE;
    platHeadlessQueueMessageAt(platTickCount() + 1000, &key);
    uint32_t took = runLogos(1);
    EXPECT_GE(took, 1000u);
    EXPECT_LT(took, 1100u) << "states 13, 14 and 15 take three frames";
}

TEST_F(Logos, AClickSkipsToo)
{
    loadGraphics(true);
    PlatMessage click = {};
    click.kind = PM_LBUTTONDOWN;
    platHeadlessQueueMessageAt(platTickCount() + 500, &click);
    EXPECT_LT(runLogos(1), 600u);
}

TEST_F(Logos, AQuitDuringTheLogosShutsTheClientDown)
{
    loadGraphics(true);
    PlatMessage close = {};
    close.kind = PM_SYSCOMMAND_CLOSE;
    WindowMode = 0;
    platHeadlessQueueMessageAt(platTickCount() + 2000, &close);
    platRemoveFile("data\\album.dat");
    runLogos(0);
    EXPECT_EQ(albumFileSize(), ALBUM_FILE_SIZE) << "the album is written";
    EXPECT_EQ(isImeOpen(), 0) << "the input method is given back";
    expectDisplayReleased();
    EXPECT_EQ(ActionListHead, nullptr);
}

TEST_F(Start, ShutdownReleasesInOrder)
{
    ASSERT_EQ(initGame(), 1);
    ASSERT_EQ(startNetwork(), 1);
    resetStandInCalls();
    platRemoveFile("data\\WinSaveDate");
    platRemoveFile("data\\album.dat");
    shutdownGame();
    EXPECT_EQ(albumFileSize(), ALBUM_FILE_SIZE) << "the album is written";
    EXPECT_EQ(platFileSize("data\\WinSaveDate"), 19244) << "the window layout is written";
    EXPECT_EQ(isImeOpen(), 0) << "the input method is given back";
    expectDisplayReleased();
    EXPECT_EQ(ActionListHead, nullptr);
    EXPECT_EQ(Connection.open, 0) << "the network is stopped";
    EXPECT_EQ(midiReady, 0);
    EXPECT_EQ(soundDisabled, 1);
    EXPECT_EQ(platAudioOutput(), 0) << "the sound output was closed";
}

// A whole run in this process: start, some frames of the main loop, a
// scripted close confirmed in window mode, shutdown.
class ClientRun : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(writeSampleData(4));
    }
};

TEST_F(ClientRun, StartsRunsAndClosesOnAScriptedClose)
{
    PlatMessage close = {};
    close.kind = PM_SYSCOMMAND_CLOSE;
    // A click skips the logos, as a player's does; the loading screen and
    // the title's fade-in take a few seconds more.
    ASSERT_EQ(platHeadlessLoadScriptText("at 0 click 0 0\n", "start"), 1);
    platHeadlessQueueMessageAt(platTickCount() + 10000, &close);

    EXPECT_EQ(WinMain("updated windowmode winpos:30,40"), 0);

    EXPECT_EQ(readWholeFile("systemlog.txt"), logText(StartLog.size()));
    const PlatWindowState* w = platMainWindowState();
    EXPECT_EQ(w->createCount, 1);
    EXPECT_EQ(w->windowMode, 1);
    EXPECT_EQ(w->x, 30);
    EXPECT_EQ(w->y, 40);
    EXPECT_EQ(w->exists, 0) << "closed";
    // The window title and the close question carry the game's one name.
    EXPECT_STREQ(w->title, "玳嵐星淵");
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"確定離開玳嵐星淵嗎？"}));
    EXPECT_EQ(ScreenStep, 3) << "the main loop ran the title state up to its login form";
    EXPECT_EQ(GameMode, GAME_MODE_LOGIN);
    EXPECT_EQ(albumFileSize(), ALBUM_FILE_SIZE) << "shutdown wrote the album";
    expectDisplayReleased();
    EXPECT_EQ(ActionListHead, nullptr);
}

class Program : public TempFolderTest {};

// The launcher's words for a start on the sample set: its data files' names.
std::vector<std::string> launcherArgs(void)
{
    std::vector<std::string> args = {"updated", "windowmode"};
    std::string words = dgLauncherDataWords();
    for (size_t start = 0; start < words.size();) {
        size_t end = words.find(' ', start);
        if (end == std::string::npos)
            end = words.size();
        args.push_back(words.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

TEST_F(Program, WithoutTheLaunchersWordShowsItsBoxAndStartsNothing)
{
    ASSERT_EQ(setenv("TOVI_HEADLESS", "1", 1), 0);
    ProgramRun run = runClientProgram({"windowmode"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.errors.find("Kestrune.exe 를 실행하셔야합니다."), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("确认"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("確定離開"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("systemlog.txt")) << "nothing started";
}

TEST_F(Program, RunsHeadlessAndClosesCleanlyOnAScriptedClose)
{
    ASSERT_TRUE(writeWholeFile("close.txt", "at 40000 close\n"));
    std::string script = folder() + "/close.txt";
    ASSERT_TRUE(writeSampleData(4));
    ASSERT_EQ(setenv("TOVI_HEADLESS", "1", 1), 0);
    ASSERT_EQ(setenv("TOVI_HEADLESS_SCRIPT", script.c_str(), 1), 0);
    ProgramRun run = runClientProgram(launcherArgs());
    unsetenv("TOVI_HEADLESS_SCRIPT");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(readWholeFile("systemlog.txt"), logText(StartLog.size()));
    EXPECT_NE(run.errors.find("確定離開玳嵐星淵嗎？"), std::string::npos) << run.errors;
}

// The built program, headless, against the scripted server with the demo
// script: the login form, the first server, the demo character entered, and
// a click on the map that walks it; every line the server sends goes
// through the program's own receive path, under the test build's
// sanitizers. Then the close button and its box end it through its normal
// shutdown.
TEST_F(Program, LogsInAndEntersTheFieldAgainstTheScriptedServer)
{
    ASSERT_TRUE(writeSampleData(4));
    std::string demo = untimedDemoScript();
    // The demo's pause before the character's lines is real time, which the
    // program's fake clock does not wait for.
    size_t pause = demo.find("wait 1500; ");
    ASSERT_NE(pause, std::string::npos);
    demo.erase(pause, 11);
    ScriptedServer server;
    server.setScriptFolder(TOVI_SOURCE_DIR "/tests/server");
    std::string error;
    ASSERT_TRUE(server.loadScript(demo, &error)) << error;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.startHttp());
    std::string listHost = "127.0.0.1:" + std::to_string(server.httpPort());
    ASSERT_EQ(setenv("TOVI_LIST_HOST", listHost.c_str(), 1), 0);

    // The fake clock of a headless run moves by frames, however long the
    // server takes: each screen that needs the server's answers is awaited
    // (its game mode and step), and clicked a second of frames after it
    // came up, as a player sees it first. A click skips the opening logos
    // as a player skips them. The clicks on the map repeat (each walks to
    // the other cell), then the close button and its box end the program
    // through its normal shutdown.
    std::string input = "at 300 click 0 0\n"
                        "at 1500 await state 1 3\n" // the login form
                        "at 2500 click 300 370\n"
                        "at 2700 char 100\nat 2800 char 101\nat 2900 key 9\n"
                        "at 3000 char 112\nat 3100 char 119\n"
                        "at 3500 click 250 455\n"
                        "at 5500 await state 2 1\n" // the server list
                        "at 6500 click 150 120\n"
                        "at 9000 await state 3 11\n" // the characters
                        "at 10000 click 96 325\n"
                        "at 13000 await state 9 3\n"; // the field
    for (int at = 14000; at <= 24000; at += 2000)
        input += "at " + std::to_string(at) + " click " + std::to_string(at % 4000 ? 384 : 256) + " 240\n";
    input += "at 26000 close\nanswer ok\n";
    ASSERT_TRUE(writeWholeFile("road.txt", input));
    std::string script = folder() + "/road.txt";
    ASSERT_EQ(setenv("TOVI_HEADLESS", "1", 1), 0);
    ASSERT_EQ(setenv("TOVI_HEADLESS_SCRIPT", script.c_str(), 1), 0);
    std::vector<std::string> args = launcherArgs();
    args.push_back("IP:0:127.0.0.1:" + std::to_string(server.port()));
    RunningProgram program = startClientProgram(args);
    unsetenv("TOVI_HEADLESS_SCRIPT");
    unsetenv("TOVI_LIST_HOST");
    ASSERT_GT(program.pid, 0);
    ProgramRun run = finishClientProgram(&program, 900);
    // The program has ended: the server reads its connection to the end
    // before it stops.
    EXPECT_TRUE(server.waitHandled(0, 0, NET_WAIT_MS)) << "the server did not read the program's connection";
    server.stop();
    auto named = [&](const std::string& name) {
        for (const ReceivedCall& c : server.received())
            if (c.name == name)
                return true;
        return false;
    };
    bool walked = named("W");
    EXPECT_TRUE(named("ClientLogin")) << run.errors;
    EXPECT_TRUE(named("CharList"));
    EXPECT_TRUE(named("CharLogin")) << "the character entered";
    EXPECT_TRUE(named("M")) << "the field asked for its map";
    EXPECT_TRUE(walked) << "a click on the map walked: the field played\n" << run.errors;
    EXPECT_EQ(run.signal, 0) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("runtime error"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("Sanitizer"), std::string::npos) << run.errors;
    EXPECT_NE(readWholeFile("systemlog.txt").find("CONNECT OK"), std::string::npos);
}

// Ctrl+C in the terminal while the client shows its real window (in window
// mode, where the close button asks first): the client closes without a box
// and returns from main through its normal shutdown.
TEST_F(Program, CtrlCEndsItInItsRealWindowThroughTheNormalShutdown)
{
    ASSERT_TRUE(writeSampleData(4));
    if (!useTestDisplay())
        return;
    // SDL's video start-up loads the desktop's message bus library, which
    // keeps a buffer for the life of the process.
    ASSERT_TRUE(writeWholeFile("leaks.txt", "leak:libdbus-1.so\n"));
    std::string leaks = "suppressions=" + folder() + "/leaks.txt";
    if (const char* given = getenv("LSAN_OPTIONS"))
        leaks = std::string(given) + ":" + leaks;
    ASSERT_EQ(setenv("LSAN_OPTIONS", leaks.c_str(), 1), 0);
    RunningProgram program = startClientProgram(launcherArgs());
    ASSERT_GT(program.pid, 0);
    // The save slots' folders are made right after the platform layer has
    // started, and with it SDL, which takes the signal from then on.
    bool started = false;
    for (int i = 0; i < 6000 && !started; ++i) {
        started = std::filesystem::is_directory("data/9");
        if (!started)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(program.pid, started ? SIGINT : SIGKILL);
    ProgramRun run = finishClientProgram(&program, 60);
    ASSERT_TRUE(started) << "the client did not start: " << run.errors;
    EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal << "\n" << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

// The session's end while the close confirmation is open in the real
// window: the box closes with its last button, the window closes without
// asking again, and the client returns from main through its normal
// shutdown (exit code 0; under the leak checker, nothing left unreleased)
// with its start-up complete in the system log.
TEST_F(Program, SigtermWhileTheCloseConfirmationIsOpenEndsItThroughTheNormalShutdown)
{
    ASSERT_TRUE(writeSampleData(4));
    if (!useTestDisplay())
        return;
    const char* display = getenv("DISPLAY");
    ASSERT_TRUE(writeWholeFile("leaks.txt", "leak:libdbus-1.so\n"));
    std::string leaks = "suppressions=" + folder() + "/leaks.txt";
    if (const char* given = getenv("LSAN_OPTIONS"))
        leaks = std::string(given) + ":" + leaks;
    ASSERT_EQ(setenv("LSAN_OPTIONS", leaks.c_str(), 1), 0);
    RunningProgram program = startClientProgram(launcherArgs());
    ASSERT_GT(program.pid, 0);
    auto waitFor = [](const std::function<bool()>& condition) {
        for (int i = 0; i < 6000; ++i) {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    // Started: the window is up and start-up has run to its end. The
    // opening logos, which play in real time here, are skipped by clicks as
    // a player skips them.
    unsigned long window = 0;
    bool started = waitFor([&] {
        window = findWindowNamed(display, "玳嵐星淵");
        if (window == 0)
            return false;
        if (readWholeFile("systemlog.txt").find("initGame OK") != std::string::npos)
            return true;
        clickInWindow(display, window, 320, 240);
        return false;
    });
    // The close button asks first, in a box of the layer's own.
    bool asked = started && sendCloseRequest(display, window) &&
                 waitFor([&] { return findWindowNamed(display, "确认") != 0; });
    kill(program.pid, asked ? SIGTERM : SIGKILL);
    ProgramRun run = finishClientProgram(&program, 60);
    ASSERT_TRUE(started) << "the client did not start: " << run.errors;
    ASSERT_TRUE(asked) << "no close confirmation: " << run.errors;
    EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal << "\n" << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // Sound may or may not start on this machine; the log ends as start-up
    // ends, with nothing after it.
    std::string log = readWholeFile("systemlog.txt");
    EXPECT_EQ(log.rfind(logText(3), 0), 0u) << log;
    EXPECT_TRUE(log.size() >= 13 && log.compare(log.size() - 13, 13, "initGame OK\r\n") == 0) << log;
    EXPECT_EQ(run.errors.find("message box"), std::string::npos) << "SDL's own box stood in: " << run.errors;
}

} // namespace
