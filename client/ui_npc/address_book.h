// The address book.
#pragma once

// savedSortMode, the sort mode kept in the settings record.
#include "base/options.h"
