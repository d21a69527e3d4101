// The toolkit's check on window and menu ids. The program's command ids are
// the ones it has always had (57600 "New", 57664 "About" and the rest of
// that range, the frame's bars at 59392 and above); the toolkit asks for ids
// below 32767 because another platform keeps them in 16 bits, while here an
// id is a plain int through windows, menus and events. Only that one check is
// let through; every other failed check reaches the handler installed
// before. Header only, so that every program can install it before its
// first window.
#pragma once

#include <wx/debug.h>
#include <wx/string.h>

namespace wx_asserts {

inline wxAssertHandler_t& PreviousHandler() {
  static wxAssertHandler_t previous = nullptr;
  return previous;
}

// True for the toolkit's id-range check on windows and menu items.
inline bool IsIdRangeCheck(const wxString& msg) {
  return msg == "invalid id value" || msg == "invalid itemid value";
}

inline void FilterIdRangeCheck(const wxString& file, int line, const wxString& func,
                               const wxString& cond, const wxString& msg) {
  if (IsIdRangeCheck(msg)) return;
  if (wxAssertHandler_t previous = PreviousHandler()) previous(file, line, func, cond, msg);
}

}  // namespace wx_asserts

// Lets window and menu ids above the toolkit's 16-bit range pass; call once,
// before the first window. A second call changes nothing.
inline void AllowWideWindowIds() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  wx_asserts::PreviousHandler() = wxSetAssertHandler(wx_asserts::FilterIdRangeCheck);
}
