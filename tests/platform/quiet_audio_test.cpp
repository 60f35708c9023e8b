// The SDL backend started without a usable sound device: one line of ours on
// stderr says so, and the audio library's own diagnostics stay out of it.
#include "plat_audio.h"
#include "plat_core.h"
#include "temp_folder.h"
#include "test_display.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// Sends everything written to file descriptor 2 (by any library of this
// process) into a file until stopped; returns what was written.
class StderrCapture {
public:
    explicit StderrCapture(const std::string& path) : path_(path)
    {
        fflush(stderr);
        saved_ = dup(2);
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (saved_ >= 0 && fd >= 0)
            dup2(fd, 2);
        if (fd >= 0)
            close(fd);
    }
    std::string stop()
    {
        fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
            saved_ = -1;
        }
        std::string text;
        FILE* f = fopen(path_.c_str(), "rb");
        if (f != nullptr) {
            char buffer[4096];
            size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
                text.append(buffer, n);
            fclose(f);
        }
        return text;
    }
    ~StderrCapture() { stop(); }

private:
    std::string path_;
    int saved_ = -1;
};

} // namespace

TEST(QuietAudio, WithoutASoundDeviceStderrHoldsOneLineOfOurs)
{
    if (!useTestDisplay())
        return;
    TempFolder folder;
    // The ALSA driver with a card that no machine has: the library looks
    // for it, and fails, as it does on a machine without a sound card.
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "alsa", 1), 0);
    ASSERT_EQ(setenv("AUDIODEV", "hw:97,0", 1), 0);
    StderrCapture capture(folder.path() + "/stderr.txt");
    int backend = platInit();
    int opened = platAudioOpen(PLAT_AUDIO_DEFAULT);
    platShutdown();
    std::string text = capture.stop();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("AUDIODEV");

    EXPECT_EQ(backend, PLAT_BACKEND_SDL);
    EXPECT_EQ(opened, 0);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "more than one line:\n" << text;
    EXPECT_EQ(text.rfind("audio: no audio device (", 0), 0u) << text;
    EXPECT_NE(text.find("); running without sound\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
}
