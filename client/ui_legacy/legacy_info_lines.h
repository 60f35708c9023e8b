// The item information panel of the older list windows: two pages of
// eight description lines.
#pragma once

enum {
    LEGACY_INFO_PAGES = 2,
    LEGACY_INFO_LINES = 8,
    LEGACY_INFO_LINE_SIZE = 96,
};
