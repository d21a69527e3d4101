// The pictures of the monitor wizard, drawn by code: a wrist unit with the
// model's name for each model picture, and the link's picture.
#pragma once

#include <wx/bitmap.h>

#include <string>

inline constexpr int kHrmConnectPicture = 453;
inline constexpr int kHrmPictureWidth = 150;
inline constexpr int kHrmPictureHeight = 150;

// The picture of the id, labelled with the name (model pictures).
wxBitmap DrawHrmPicture(int id, const std::string& name);
