// Text between the program (UTF-8 std::string) and the toolkit (wxString).
// Always through UTF-8: the implicit conversions follow the C library's
// locale and lose non-ASCII text under "C".
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

// Text that is not valid UTF-8 is taken as Windows-1252 rather than shown
// empty, which is what the toolkit would make of it.
wxString ToWx(std::string_view text);
std::string FromWx(const wxString& text);
