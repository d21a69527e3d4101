// Bitmap resources the program draws itself instead of decoding stored
// bytes: strips of small images that image lists cut into pieces.
#pragma once

#include <wx/bitmap.h>

// Bitmap ids drawn by code.
inline constexpr int IDB_ACTIVITIES = 144;   // 31 activity images of 16 x 16, image i = activity i
inline constexpr int IDB_TREE_IMAGES = 149;  // the navigator trees' images of 16 x 16
inline constexpr int IDB_FILE_BUTTON = 414;  // the ribbon's file button

// The drawn bitmap of an id; invalid when the id is not drawn by code.
wxBitmap DrawBitmapResource(int id);

// The painters of each drawn bitmap, one per strip.
wxBitmap DrawActivityStrip();
wxBitmap DrawTreeImageStrip();
wxBitmap DrawFileButtonBitmap();
