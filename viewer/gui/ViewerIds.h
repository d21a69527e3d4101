// The viewer's command ids and its texts of the framework's kind.
#pragma once

#include <wx/event.h>

namespace viewer {

enum : int {
  ID_FILE_OPEN = 57601,
  ID_FILE_CLOSE = 57602,
  ID_FILE_PRINT_SETUP = 57606,
  ID_FILE_PRINT = 57607,
  ID_FILE_SEND_MAIL = 57612,
  ID_FILE_MRU_FILE1 = 57616,
  ID_WINDOW_TILE_HORZ = 57651,
  ID_APP_ABOUT = 57664,
  ID_APP_EXIT = 57665,
  ID_EXPORT_CSV = 32772,
  ID_OPTIONS = 32774,
  ID_SHOW_LAPS = 32775,
  ID_ZOOM_IN = 32776,
  ID_ZOOM_OUT = 32777,
  ID_SNAPSHOT = 32780,
  ID_TIME_IN_ZONES = 32781,
};

// The program's title (string 57344 and 128).
inline constexpr const char* kViewerTitle = "Quorvel Viewer";
// The status bar's text while nothing is highlighted.
inline constexpr const char* kIdlePrompt = "Ready";
// The open picker's filter, in the old form (turned into the toolkit's).
inline constexpr const char* kOpenFilter =
    "Polar Files (*.hrm *.hrb)|*.hrm;*.hrb|Garmin Files (*.gpbx)|*.gpbx|All Files (*.*)|*.*|";

// A statistics-list check box changed: the curve's entry and its new state
// (int), sent to the main frame, which passes it on to the active view.
wxDECLARE_EVENT(EVT_CURVE_CHECKED, wxCommandEvent);

}  // namespace viewer
