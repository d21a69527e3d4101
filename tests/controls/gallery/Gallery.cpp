// The gallery program: shows the painted controls in one frame for a
// developer to look at. With --screenshot <file.png> it writes a picture of
// the frame and its dialog and exits (status 0 when the file was written).
#include "tests/controls/gallery/GalleryFrame.h"
#include "tests/support/GalleryApp.h"

using CControlsGalleryApp = gallery_support::CGalleryApp<gallery::CGalleryFrame>;
wxIMPLEMENT_APP(CControlsGalleryApp);
