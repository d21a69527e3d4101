// The system's own words for an errno, as messages quote them.
#pragma once

#include <string>

// The system's description of an errno ("No space left on device").
std::string SystemErrorText(int code);
