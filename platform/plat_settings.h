// Installation settings: values chosen when the program is built, each of
// which an environment variable of the same name overrides for one run.
//
//   TOVI_LIST_SCHEME  scheme of the server list's address ("http" or "https")
//   TOVI_LIST_HOST    web host that publishes the server list (a host name or
//                     dotted address; the plain-TCP way of fetching the list
//                     uses port 80 of this host)
//   TOVI_WEB_SITE     address of the game's web site
//
// The built-in values come from the CMake cache variables of the same names.
#pragma once

// The value of the environment variable called name when it is set and not
// empty, else builtInDefault (which may be null). The text stays valid until
// the environment changes. The one reader of the environment: every setting
// the programs take from it (TOVI_HEADLESS, TOVI_FONT, TOVI_DATA_SIZES ...)
// comes through here.
const char* platSetting(const char* name, const char* builtInDefault);

const char* platListScheme(void);
const char* platListHost(void);
const char* platWebSiteUrl(void);
