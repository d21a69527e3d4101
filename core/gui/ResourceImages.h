// Pictures, icons and bitmaps by resource id. The program's own icons are
// drawn by code at first use; further pictures (the "IMAGE" resources of
// later dialogs) are registered as encoded bytes (PNG, JPEG, GIF, BMP) or
// as files under the program's resources folder; a few are drawn by code
// (DrawnBitmaps.h) and served as PNG bytes while nothing replaces them.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstddef>
#include <span>
#include <vector>
#include <string>

// Icon ids the program uses.
inline constexpr int IDR_APPICON = 101;  // the program's icon
inline constexpr int IDI_ADD = 121;
inline constexpr int IDI_BMR = 139;
inline constexpr int IDI_HEALTH = 163;
inline constexpr int IDI_EDIT = 165;
inline constexpr int IDI_DELETE = 178;
inline constexpr int IDI_PASSWORD = 240;
inline constexpr int IDI_TIP = 400;  // the tip lines' bulb

// The icon resource at its own size (32 x 32 for the drawn icons), with an
// alpha channel; invalid when the id is unknown.
wxBitmap LoadIconResource(int id);
// The icon resource scaled to size (the stock 16 x 16 small icon, say).
wxBitmap LoadIconResource(int id, const wxSize& size);

// A bitmap resource; its RGB(0,128,128) pixels mark transparency and no mask
// is set (the caller decides). Invalid when the id is unknown.
wxBitmap LoadBitmapResource(int id);
// Registers the encoded bytes of a bitmap resource (kept by reference).
void RegisterBitmapResource(int id, std::span<const unsigned char> bytes);

// The "IMAGE" resource decoded; false when the id is unknown or its bytes
// are no picture.
bool LoadImageResource(int id, wxImage& image);
// Starts painting a picture the program draws on a worker, for the first
// LoadImageResource of that id to take: the start's Summary picture is
// painted while the window is built. What is registered for the id by the
// time it is loaded is loaded instead, as always. The drawn pictures write
// pixels alone and use none of the toolkit's shared objects (stock colours
// among them), so a worker may paint them.
void PaintImageResourceAhead(int id);
// A copy of the raw bytes of the "IMAGE" resource; empty when unknown.
std::vector<unsigned char> GetImageResourceBytes(int id);

// Registers the encoded bytes of an "IMAGE" resource (kept by reference:
// they must outlive every lookup, as compiled-in arrays do). A later
// registration of the same id replaces the earlier one.
void RegisterImageResource(int id, std::span<const unsigned char> bytes);
// Registers a picture file for an "IMAGE" resource id: an absolute path, or
// one relative to the program's folder.
void RegisterImageResourceFile(int id, const std::string& path);
// Removes a registration (tests use this to clean up).
void UnregisterImageResource(int id);
