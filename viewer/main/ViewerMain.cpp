// The viewer program: its application object lives in the viewer_gui library.
#include "viewer/gui/ViewerApp.h"

wxIMPLEMENT_APP(viewer::CHRMApp);
