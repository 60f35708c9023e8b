#include "temp_folder.h"

#include "core/client_hooks.h"
#include "plat_core.h"

void ClientTest::SetUp()
{
    TempFolderTest::SetUp();
    ASSERT_EQ(platInit(), PLAT_BACKEND_HEADLESS) << "tests run with TOVI_HEADLESS=1";
    // The started client has its floors' hooks set; so does every test of it.
    installClientHooks();
}
