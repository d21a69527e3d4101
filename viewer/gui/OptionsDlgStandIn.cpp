// Stands in for the Options dialog until it exists: nothing changes.
#include <wx/defs.h>

#include "viewer/gui/ViewerDialogs.h"

namespace viewer {

int RunOptionsDialog(wxWindow*) { return wxID_CANCEL; }

}  // namespace viewer
