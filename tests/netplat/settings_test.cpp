// Installation settings: built-in values and their environment overrides.
#include "plat_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(Settings, EnvironmentOverridesTheBuiltInValue)
{
    // Each row pairs a variable with the function that reads it, so all three follow the same
    // rules: a non-empty variable wins, otherwise the built-in value applies.
    struct Case {
        const char* name;
        const char* (*read)(void);
    } cases[] = {
        {"TOVI_LIST_SCHEME", platListScheme},
        {"TOVI_LIST_HOST", platListHost},
        {"TOVI_WEB_SITE", platWebSiteUrl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsetenv(c.name);
        // Read with the variable unset and kept as a copy, for comparison after the environment
        // has changed.
        std::string builtIn = c.read();
        EXPECT_FALSE(builtIn.empty());
        setenv(c.name, "", 1);
        EXPECT_EQ(std::string(c.read()), builtIn) << "an empty value counts as unset";
        setenv(c.name, "override.example", 1);
        EXPECT_STREQ(c.read(), "override.example");
        EXPECT_STREQ(platSetting(c.name, "other"), "override.example");
        unsetenv(c.name);
        // Without the variable, platSetting returns the default passed by its caller.
        EXPECT_STREQ(platSetting(c.name, "other"), "other");
        EXPECT_EQ(std::string(c.read()), builtIn);
    }
}
