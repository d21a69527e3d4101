// The toolkit's implementation of the UI service.
#pragma once

#include "platform/UiService.h"

class wxWindow;

// Installs the toolkit's UI service; the main window (may be null until it
// exists) owns wait windows and receives the close request.
void InstallWxUiService();
void SetUiMainWindow(wxWindow* window);
