// Installation settings: built-in values with an environment override.
#include "plat_settings.h"

#include <cstdlib>

#ifndef TOVI_DEFAULT_LIST_SCHEME
#define TOVI_DEFAULT_LIST_SCHEME "http"
#endif
#ifndef TOVI_DEFAULT_LIST_HOST
#define TOVI_DEFAULT_LIST_HOST "127.0.0.1"
#endif
#ifndef TOVI_DEFAULT_WEB_SITE
#define TOVI_DEFAULT_WEB_SITE "http://127.0.0.1/"
#endif

// Looks a setting up in the environment first and falls back to the compiled-in value, which a
// build can replace by defining the TOVI_DEFAULT macros. A variable set to an empty string counts
// as unset. The result may point into the environment, so callers must neither free nor change it.
const char* platSetting(const char* name, const char* builtInDefault)
{
    const char* value = name != nullptr ? std::getenv(name) : nullptr;
    if (value != nullptr && value[0] != '\0')
        return value;
    return builtInDefault;
}

const char* platListScheme(void)
{
    return platSetting("TOVI_LIST_SCHEME", TOVI_DEFAULT_LIST_SCHEME);
}

const char* platListHost(void)
{
    return platSetting("TOVI_LIST_HOST", TOVI_DEFAULT_LIST_HOST);
}

const char* platWebSiteUrl(void)
{
    return platSetting("TOVI_WEB_SITE", TOVI_DEFAULT_WEB_SITE);
}
