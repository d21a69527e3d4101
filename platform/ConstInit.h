// constinit for globals that hold a std::string.
//
// GCC constant-initialises an empty std::string; Clang 14 over GCC's standard
// library cannot (it takes the string's inline buffer for an inactive union
// member), so there these globals are initialised at start like any other.
// The GCC build keeps checking that they need no code to run first.
#pragma once

#if defined(__clang__)
#define ZOLM_CONSTINIT_STRING
#else
#define ZOLM_CONSTINIT_STRING constinit
#endif
