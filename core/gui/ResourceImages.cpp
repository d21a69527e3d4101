#include "core/gui/ResourceImages.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/ProgramIcons.h"

#include <wx/dcmemory.h>
#include <wx/file.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <mutex>
#include <system_error>
#include <variant>

#include "core/text/Colors.h"
#include "core/gui/GdiCompat.h"
#include "platform/Folders.h"
#include "platform/gui/WxText.h"

namespace {

constexpr int kIconSize = 32;

// --- The program's icons, drawn at 32 x 32 on the transparent colour ---------

void Polygon(wxDC& dc, std::initializer_list<wxPoint> points, const wxColour& fill,
             const wxColour& outline) {
  std::vector<wxPoint> v(points);
  dc.SetBrush(wxBrush(fill));
  dc.SetPen(wxPen(outline, 1));
  dc.DrawPolygon(static_cast<int>(v.size()), v.data());
}

void DrawAppIcon(wxDC& dc) {
  // A green tile with a white heart and a pulse line across it.
  dc.SetBrush(wxBrush(wxColour(34, 139, 84)));
  dc.SetPen(wxPen(wxColour(16, 90, 50), 1));
  dc.DrawRoundedRectangle(1, 1, 30, 30, 5);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.SetPen(*wxWHITE_PEN);
  dc.DrawEllipse(7, 8, 10, 10);
  dc.DrawEllipse(15, 8, 10, 10);
  Polygon(dc, {{7, 14}, {25, 14}, {16, 25}}, *wxWHITE, *wxWHITE);
  dc.SetPen(wxPen(wxColour(200, 30, 40), 2));
  const wxPoint pulse[] = {{6, 16}, {11, 16}, {13, 12}, {16, 21}, {19, 14}, {21, 16}, {26, 16}};
  dc.DrawLines(7, pulse);
}

void DrawAddIcon(wxDC& dc) {
  dc.SetPen(wxPen(wxColour(0, 100, 0), 1));
  dc.SetBrush(wxBrush(wxColour(40, 170, 60)));
  dc.DrawRectangle(12, 3, 8, 26);
  dc.DrawRectangle(3, 12, 26, 8);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(13, 13, 6, 6);
}

void DrawEditIcon(wxDC& dc) {
  // A pencil lying from lower left to upper right.
  Polygon(dc, {{22, 3}, {29, 10}, {12, 27}, {5, 20}}, wxColour(240, 190, 40),
          wxColour(150, 100, 0));
  Polygon(dc, {{5, 20}, {12, 27}, {3, 29}}, wxColour(240, 210, 170), wxColour(150, 100, 0));
  Polygon(dc, {{3, 26}, {6, 29}, {3, 29}}, wxColour(40, 40, 40), wxColour(40, 40, 40));
  Polygon(dc, {{22, 3}, {29, 10}, {26, 13}, {19, 6}}, wxColour(220, 90, 90), wxColour(150, 40, 40));
}

void DrawDeleteIcon(wxDC& dc) {
  const wxColour red(210, 30, 30), dark(130, 0, 0);
  Polygon(dc, {{4, 8}, {8, 4}, {28, 24}, {24, 28}}, red, dark);
  Polygon(dc, {{24, 4}, {28, 8}, {8, 28}, {4, 24}}, red, dark);
}

void DrawKeyIcon(wxDC& dc) {
  const wxColour gold(220, 170, 30), dark(120, 90, 0);
  dc.SetBrush(wxBrush(gold));
  dc.SetPen(wxPen(dark, 1));
  dc.DrawRectangle(14, 14, 16, 5);
  dc.DrawRectangle(22, 18, 3, 6);
  dc.DrawRectangle(27, 18, 3, 5);
  dc.DrawEllipse(2, 8, 16, 16);
  dc.SetBrush(wxBrush(wxColour(0, 128, 128)));
  dc.DrawEllipse(6, 13, 6, 6);
}

void DrawBmrIcon(wxDC& dc) {
  // A flame.
  Polygon(dc, {{16, 2}, {25, 14}, {27, 22}, {22, 29}, {10, 29}, {5, 22}, {8, 13}, {12, 17}},
          wxColour(240, 110, 20), wxColour(170, 50, 0));
  Polygon(dc, {{16, 13}, {21, 21}, {19, 28}, {13, 28}, {11, 21}}, wxColour(255, 210, 60),
          wxColour(255, 210, 60));
}

void DrawHealthIcon(wxDC& dc) {
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.SetPen(wxPen(wxColour(150, 150, 150), 1));
  dc.DrawRoundedRectangle(2, 2, 28, 28, 4);
  dc.SetBrush(wxBrush(wxColour(210, 30, 30)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(13, 6, 6, 20);
  dc.DrawRectangle(6, 13, 20, 6);
}

void DrawTipIcon(wxDC& dc) {
  // A light bulb: a yellow glass over a grey screw base.
  dc.SetBrush(wxBrush(wxColour(255, 220, 60)));
  dc.SetPen(wxPen(wxColour(170, 120, 0), 1));
  dc.DrawEllipse(7, 2, 18, 18);
  Polygon(dc, {{11, 17}, {21, 17}, {20, 23}, {12, 23}}, wxColour(255, 220, 60), wxColour(170, 120, 0));
  dc.SetBrush(wxBrush(wxColour(140, 140, 140)));
  dc.SetPen(wxPen(wxColour(80, 80, 80), 1));
  dc.DrawRectangle(12, 23, 8, 6);
  dc.DrawRectangle(14, 29, 4, 2);
}

IconPainter FindIconPainter(int id) {
  switch (id) {
    case IDR_APPICON: return DrawAppIcon;
    case IDI_ADD: return DrawAddIcon;
    case IDI_BMR: return DrawBmrIcon;
    case IDI_HEALTH: return DrawHealthIcon;
    case IDI_EDIT: return DrawEditIcon;
    case IDI_DELETE: return DrawDeleteIcon;
    case IDI_PASSWORD: return DrawKeyIcon;
    case IDI_TIP: return DrawTipIcon;
    default: return FindProgramIconPainter(id);
  }
}

// Draws on the transparent colour, then turns that colour into alpha 0.
wxImage PaintIcon(IconPainter painter) {
  wxBitmap bitmap(kIconSize, kIconSize, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(ToWxColour(kTransparentColor)));
    dc.Clear();
    CAliasingOff aliasing(dc);
    painter(dc);
  }
  wxImage image = bitmap.ConvertToImage();
  image.InitAlpha();
  const unsigned char tr = GetRValue(kTransparentColor), tg = GetGValue(kTransparentColor),
                      tb = GetBValue(kTransparentColor);
  const unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  for (int i = 0; i < kIconSize * kIconSize; ++i, rgb += 3)
    if (rgb[0] == tr && rgb[1] == tg && rgb[2] == tb) alpha[i] = 0;
  return image;
}

// An icon is a drawing of its id alone: each is painted once, at its first
// use, and kept (the start alone asks for some a few times over).
const wxImage& PaintedIcon(int id, IconPainter painter) {
  static std::map<int, wxImage> painted;
  auto it = painted.find(id);
  if (it == painted.end()) it = painted.emplace(id, PaintIcon(painter)).first;
  return it->second;
}

// --- Registered resources ---------------------------------------------------------

using Source = std::variant<std::span<const unsigned char>, std::string>;

std::map<int, Source>& ImageResources() {
  static std::map<int, Source> resources;
  return resources;
}

std::map<int, std::span<const unsigned char>>& BitmapResources() {
  static std::map<int, std::span<const unsigned char>> resources;
  return resources;
}

std::string ResolvePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  return GetProgramFolder() + "/" + path;
}

bool DecodeImage(std::span<const unsigned char> bytes, wxImage& image) {
  if (bytes.empty()) return false;
  wxLogNull quiet;  // bytes that are no picture must not raise an error box
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  wxImage decoded;
  if (!decoded.LoadFile(stream, wxBITMAP_TYPE_ANY) || !decoded.IsOk()) return false;
  image = decoded;
  return true;
}

// The decoders of the picture formats the program reads; handlers already
// present are kept.
void EnsureImageHandlers() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG) || !wxImage::FindHandler(wxBITMAP_TYPE_JPEG) ||
      !wxImage::FindHandler(wxBITMAP_TYPE_GIF))
    wxInitAllImageHandlers();
}

// A picture the program draws itself, as PNG bytes like a stored resource.
std::vector<unsigned char> DrawnImageBytes(int id) {
  const wxImage image = DrawImageResource(id);
  if (!image.IsOk()) return {};
  EnsureImageHandlers();
  wxMemoryOutputStream stream;
  if (!image.SaveFile(stream, wxBITMAP_TYPE_PNG)) return {};
  std::vector<unsigned char> bytes(stream.GetSize());
  stream.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace

wxBitmap LoadIconResource(int id) {
  IconPainter painter = FindIconPainter(id);
  if (!painter) return wxBitmap();
  return wxBitmap(PaintedIcon(id, painter));
}

// Declared in ProgramIcons.h, beside the painters' own list.
std::vector<int> GetDrawnIconIds() {
  std::vector<int> ids = GetProgramIconIds();
  for (int id : {IDR_APPICON, IDI_ADD, IDI_BMR, IDI_HEALTH, IDI_EDIT, IDI_DELETE, IDI_PASSWORD, IDI_TIP})
    if (FindIconPainter(id)) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

wxBitmap LoadIconResource(int id, const wxSize& size) {
  IconPainter painter = FindIconPainter(id);
  if (!painter || size.x <= 0 || size.y <= 0) return wxBitmap();
  wxImage image = PaintedIcon(id, painter);
  if (size != image.GetSize()) image.Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH);
  return wxBitmap(image);
}

wxBitmap LoadBitmapResource(int id) {
  auto it = BitmapResources().find(id);
  if (it == BitmapResources().end()) return DrawBitmapResource(id);
  EnsureImageHandlers();
  wxImage image;
  if (!DecodeImage(it->second, image)) return wxBitmap();
  return wxBitmap(image);
}

void RegisterBitmapResource(int id, std::span<const unsigned char> bytes) {
  BitmapResources()[id] = bytes;
}

std::vector<unsigned char> GetImageResourceBytes(int id) {
  auto it = ImageResources().find(id);
  if (it == ImageResources().end()) return DrawnImageBytes(id);
  if (auto bytes = std::get_if<std::span<const unsigned char>>(&it->second))
    return std::vector<unsigned char>(bytes->begin(), bytes->end());
  // A file: read on each lookup, so that a replaced file is seen.
  wxFile file;
  std::vector<unsigned char> data;
  {
    wxLogNull quiet;
    const std::string path = ResolvePath(std::get<std::string>(it->second));
    if (file.Open(ToWx(path))) {
      const wxFileOffset length = file.Length();
      if (length > 0) {
        data.resize(static_cast<size_t>(length));
        if (file.Read(data.data(), data.size()) != static_cast<ssize_t>(data.size())) data.clear();
      }
    }
  }
  return data;
}

namespace {

// The drawn pictures being painted ahead, by id.
struct SPaintedAhead {
  std::mutex lock;
  std::map<int, std::future<wxImage>> pictures;
};

SPaintedAhead& PaintedAhead() {
  static SPaintedAhead ahead;
  return ahead;
}

// The picture painted ahead for id, waited for; invalid when none was.
wxImage TakePaintedAhead(int id) {
  std::future<wxImage> painting;
  {
    SPaintedAhead& ahead = PaintedAhead();
    std::lock_guard<std::mutex> guard(ahead.lock);
    const auto found = ahead.pictures.find(id);
    if (found == ahead.pictures.end()) return wxImage();
    painting = std::move(found->second);
    ahead.pictures.erase(found);
  }
  return painting.get();
}

}  // namespace

void PaintImageResourceAhead(int id) {
  if (ImageResources().find(id) != ImageResources().end()) return;
  SPaintedAhead& ahead = PaintedAhead();
  std::lock_guard<std::mutex> guard(ahead.lock);
  if (ahead.pictures.count(id) != 0) return;
  try {
    ahead.pictures.emplace(id, std::async(std::launch::async, DrawImageResource, id));
  } catch (const std::system_error&) {
    // No thread to be had: the picture is painted when it is loaded.
  }
}

bool LoadImageResource(int id, wxImage& image) {
  // The decoders are registered whichever way the picture comes: what reads
  // or writes picture files later finds them, as it always has.
  EnsureImageHandlers();
  // Taken whichever way the picture comes, so that a registration made
  // since does not leave the painting behind.
  wxImage paintedAhead = TakePaintedAhead(id);
  if (ImageResources().find(id) == ImageResources().end()) {
    // A picture the program draws is taken as drawn: its PNG bytes would
    // decode to the same pixels.
    const wxImage drawn = paintedAhead.IsOk() ? paintedAhead : DrawImageResource(id);
    if (!drawn.IsOk()) return false;
    image = drawn;
    return true;
  }
  return DecodeImage(GetImageResourceBytes(id), image);
}

void RegisterImageResource(int id, std::span<const unsigned char> bytes) {
  ImageResources()[id] = bytes;
}

void RegisterImageResourceFile(int id, const std::string& path) { ImageResources()[id] = path; }

void UnregisterImageResource(int id) {
  ImageResources().erase(id);
}
