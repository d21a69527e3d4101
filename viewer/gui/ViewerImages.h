// The viewer's pictures, drawn by code: the program icon (128), the icons of
// the two document kinds (129 heart rate, 141 GPS) and the toolbar images.
#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

namespace viewer {

wxIconBundle MakeViewerIcons(int id);
// 16 x 16 image of a toolbar command.
wxBitmap MakeToolBarImage(int commandId);

}  // namespace viewer
