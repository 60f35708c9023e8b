// Shared set-up of the launcher tests: the headless platform, a fresh form,
// a temporary folder of the test's own that is also its working folder (the
// launcher writes its log there), and pumping the form's messages.
#pragma once

#include "plat_core.h"
#include "plat_text.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class LauncherTest : public TempFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Queues a message for the form at its pixel (x, y).
    static void queue(int kind, int x, int y, int key = 0);
    static void click(int x, int y);
    static void key(int vk);
    // Gives every queued message to the form, as the launcher's loop does.
    static void pump();
    // The centre of a control, in pixels.
    static void centreOf(int control, int* x, int* y);

    std::filesystem::path temp;
};

// Reads a whole file ("" when missing).
std::string readFile(const std::filesystem::path& path);
