// constinit for globals that hold a std::string.
//
// GCC constant-initialises an empty std::string; Clang 14 over GCC's standard
// library cannot (it takes the string's inline buffer for an inactive union
// member). There these globals are initialised at start, but with a priority
// that builds them before every global of any file that has none, and so
// destroys them after those: what another file's global initialiser or
// destructor reads of them is their initial state either way, as with GCC.
// The GCC build keeps checking that they need no code to run first.
#pragma once

#if defined(__clang__)
#define ZOLM_CONSTINIT_STRING __attribute__((init_priority(101)))
#else
#define ZOLM_CONSTINIT_STRING constinit
#endif
