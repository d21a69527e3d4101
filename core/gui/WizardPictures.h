// The welcome wizard's pictures, drawn by code like those of DrawnBitmaps.h
// and served through the same loaders (ResourceImages.h).
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

// "IMAGE" 222: the first page's picture, at its left.
inline constexpr int IDR_WELCOME_PICTURE = 222;
inline constexpr int kWelcomePictureWidth = 150;
inline constexpr int kWelcomePictureHeight = 240;
// Bitmap 1347: the device synchronisation beside its text, on the
// transparent colour.
inline constexpr int IDB_DEVICE_SYNC = 1347;
inline constexpr int kDeviceSyncWidth = 48;
inline constexpr int kDeviceSyncHeight = 28;

wxImage DrawWelcomePicture();
wxBitmap DrawDeviceSyncBitmap();
