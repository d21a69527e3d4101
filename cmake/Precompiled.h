// Headers nearly every translation unit of a target parses, compiled once per
// target (CMake's target_precompile_headers, option ZOLM_PCH). Parsing the
// toolkit's and the test framework's headers was most of a file's compile time;
// what a file includes itself still decides what it may use, since the sources
// include their own headers as before.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Only targets built with the toolkit's flags (the GUI libraries and programs).
#ifdef __WXGTK__
#include <wx/wx.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/spinbutt.h>
#include <wx/weakref.h>
#endif

// Only the test programs.
#ifdef ZOLM_PCH_GTEST
#include <gtest/gtest.h>
#endif
