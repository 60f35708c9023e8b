// Golden picture of the auto-map over the sample field: the colour table
// built from the sample tile graphics, the demo map's received cells around
// the player and the player dot, queued as a window would queue it.
#include "golden_compare.h"
#include "golden_frame.h"
#include "map_scene.h"
#include "sample_data.h"
#include "temp_folder.h"

#include "base/action.h"
#include "base/main_window_state.h"
#include "base/options.h"
#include "field/auto_map.h"
#include "field/map_renderer.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/graphic_data.h"
#include "gfx/palette.h"
#include "gfx/surface_blit.h"
#include "plat_device3d.h"

#include <filesystem>

namespace {

class GoldenAutoMap : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        platSetDeviceRecord(nullptr);
        ASSERT_TRUE(writeSampleData(4) && loadSampleGraphics());
        WindowMode = 1;
        RequestedDrawMode = 1;
        ASSERT_EQ(initDirectDraw(), 0);
        ASSERT_EQ(createWorkSurfaces(), 1);
        ASSERT_EQ(initPalette(), 1);
        setGoldenRamp();
        resetMapRenderer();
        InitActionList();
    }
    void TearDown() override
    {
        EndActionList();
        releaseDirectDraw();
        ClientTest::TearDown();
    }
};

TEST_F(GoldenAutoMap, DemoFieldWithTheAutoMap)
{
    std::filesystem::create_directories("data");
    initAutoMapColor(BinFilePaths[BIN_GRAPHIC_INFO]);
    std::string map = readWholeFile(std::string(TOVI_SOURCE_DIR) + "/tests/server/demo.map");
    ASSERT_TRUE(useMapScene(map, 0, 20, 15));
    clearDisplayQueue();
    clearMapDrawLists();
    ClearColour = 0;
    clearBackBuffer();
    ASSERT_EQ(renderMap(1), 0);
    EXPECT_EQ(AutoMapRefreshRequest, 1) << "the viewport's reload asks for a new window";
    putAutoMap(380, 300, 100);
    renderAndCompare("auto_map_demo_field.png");
    EXPECT_EQ(AutoMapRefreshRequest, 0);
}

} // namespace
