// The charts' gallery program: every chart type in one frame, drawn from
// fixed data, for a developer to look at. With --screenshot <file.png> it
// reads the frame back from the screen, writes the picture and exits
// (status 0 when the file was written).
#include "tests/charts/gallery/ChartGalleryFrame.h"
#include "tests/support/GalleryApp.h"

using CChartGalleryApp = gallery_support::CGalleryApp<chart_gallery::CChartGalleryFrame>;
wxIMPLEMENT_APP(CChartGalleryApp);
