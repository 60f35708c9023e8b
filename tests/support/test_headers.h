// Headers nearly every test source includes, precompiled once a test
// program (tests/CMakeLists.txt). Only system headers belong here: the
// client's own headers change too often to be worth it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
