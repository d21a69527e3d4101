// The views' chart gallery program: the diary's chart window with its legend,
// reference lines and overlays, filled by the chart series builder from a
// generated diary. With --screenshot <file.png> it writes a picture of the
// frame and exits (status 0 when the file was written).
#include "tests/support/GalleryApp.h"
#include "tests/views/gallery/ViewsGalleryFrame.h"

using CViewsGalleryApp = gallery_support::CGalleryApp<views_gallery::CViewsGalleryFrame>;
wxIMPLEMENT_APP(CViewsGalleryApp);
