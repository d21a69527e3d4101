#include "charts/gui/MaskPen.h"

#include <cairo.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdint>

#include "core/gui/GdiCompat.h"

namespace {

bool g_inPlace = true;

// Puts a DC's mapping to the identity for its lifetime, so that logical
// coordinates are device pixels; the clip region, held in device space,
// stays in force.
class CIdentityMapping {
 public:
  explicit CIdentityMapping(wxDC& dc)
      : m_dc(dc), m_logicalOrigin(dc.GetLogicalOrigin()), m_deviceOrigin(dc.GetDeviceOrigin()) {
    dc.GetUserScale(&m_userX, &m_userY);
    dc.GetLogicalScale(&m_logicalX, &m_logicalY);
    dc.SetUserScale(1.0, 1.0);
    dc.SetLogicalScale(1.0, 1.0);
    dc.SetLogicalOrigin(0, 0);
    dc.SetDeviceOrigin(0, 0);
  }
  ~CIdentityMapping() {
    m_dc.SetLogicalScale(m_logicalX, m_logicalY);
    m_dc.SetUserScale(m_userX, m_userY);
    m_dc.SetDeviceOrigin(m_deviceOrigin.x, m_deviceOrigin.y);
    m_dc.SetLogicalOrigin(m_logicalOrigin.x, m_logicalOrigin.y);
  }
  CIdentityMapping(const CIdentityMapping&) = delete;
  CIdentityMapping& operator=(const CIdentityMapping&) = delete;

 private:
  wxDC& m_dc;
  wxPoint m_logicalOrigin, m_deviceOrigin;
  double m_userX = 1, m_userY = 1, m_logicalX = 1, m_logicalY = 1;
};

// The DC's clip box in device pixels, within the bitmap's bounds.
wxRect DeviceClipArea(const wxDC& dc, const wxSize& bitmapSize) {
  wxRect area(bitmapSize);
  wxCoord x = 0, y = 0, w = 0, h = 0;
  if (dc.GetClippingBox(&x, &y, &w, &h)) {
    const int left = dc.LogicalToDeviceX(x), right = dc.LogicalToDeviceX(x + w);
    const int top = dc.LogicalToDeviceY(y), bottom = dc.LogicalToDeviceY(y + h);
    area.Intersect(RectLTRB(std::min(left, right), std::min(top, bottom), std::max(left, right),
                            std::max(top, bottom)));
  }
  return area;
}

// ANDs the layer's pixels into the image at `at` (image coordinates).
void AndImage(wxImage& image, const wxImage& layer, const wxPoint& at) {
  const wxRect target = wxRect(image.GetSize()).Intersect(wxRect(at, layer.GetSize()));
  if (target.IsEmpty()) return;
  unsigned char* dst = image.GetData();
  const unsigned char* src = layer.GetData();
  const int dstWidth = image.GetWidth(), srcWidth = layer.GetWidth();
  for (int y = target.y; y < RectBottom(target); ++y) {
    unsigned char* d = dst + 3 * (static_cast<size_t>(y) * dstWidth + target.x);
    const unsigned char* s = src + 3 * (static_cast<size_t>(y - at.y) * srcWidth + target.x - at.x);
    for (int n = 3 * target.width; n > 0; --n) *d++ &= *s++;
  }
}

// An image surface that a DC draws with cairo into, 32 bits a pixel, with
// its pixels ready to be read and written; null when the DC has none.
cairo_surface_t* DrawnImageSurface(wxDC& dc) {
  wxGraphicsContext* context = dc.GetGraphicsContext();
  if (!context) return nullptr;
  auto* cr = static_cast<cairo_t*>(context->GetNativeContext());
  if (!cr) return nullptr;
  cairo_surface_t* surface = cairo_get_target(cr);
  if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return nullptr;
  cairo_surface_flush(surface);
  return cairo_image_surface_get_data(surface) ? surface : nullptr;
}

// The pixel of a 32-bit cairo image as 0x00RRGGBB (the alpha byte apart).
inline std::uint32_t* PixelRow(cairo_surface_t* surface, int y) {
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                          static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface));
}

// ANDs the layer's pixels into the target's at `at` (target pixels),
// within `area` of the target; false, with nothing changed, when a target
// pixel there is not opaque (its colour would not be what the AND of the
// image form gives).
bool AndSurfaceInto(cairo_surface_t* target, cairo_surface_t* layer, const wxRect& area) {
  const wxRect bounds(0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target));
  const wxRect rect = wxRect(area).Intersect(bounds);
  if (rect.IsEmpty()) return true;
  const bool withAlpha = cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32;
  if (withAlpha) {
    for (int y = rect.y; y < RectBottom(rect); ++y) {
      const std::uint32_t* row = PixelRow(target, y);
      for (int x = rect.x; x < rect.x + rect.width; ++x)
        if ((row[x] >> 24) != 0xFF) return false;
    }
  }
  for (int y = rect.y; y < RectBottom(rect); ++y) {
    std::uint32_t* d = PixelRow(target, y) + rect.x;
    const std::uint32_t* l = PixelRow(layer, y - area.y) + (rect.x - area.x);
    for (int n = rect.width; n > 0; --n) *d++ &= *l++ | 0xFF000000u;
  }
  cairo_surface_mark_dirty_rectangle(target, rect.x, rect.y, rect.width, rect.height);
  return true;
}

// The white layer the shapes are drawn on, kept from one fill to the next
// with its DC: a chart drawn again on every resize, scroll and zoom would
// otherwise make a bitmap the size of its plot, and a context on it, each
// time. It grows to hold the largest area asked for; each fill clears and
// uses its top left, the area's size. Made on first use and kept while the
// program runs.
class CMaskLayer {
 public:
  // The layer's DC, white over (0, 0, size), at the identity mapping.
  wxMemoryDC& Prepare(const wxSize& size) {
    if (!m_bitmap.IsOk() || m_bitmap.GetWidth() < size.x || m_bitmap.GetHeight() < size.y) {
      m_dc.SelectObject(wxNullBitmap);
      m_bitmap = wxBitmap(std::max(size.x, m_bitmap.IsOk() ? m_bitmap.GetWidth() : 0),
                          std::max(size.y, m_bitmap.IsOk() ? m_bitmap.GetHeight() : 0), 24);
    }
    if (!m_dc.GetSelectedBitmap().IsOk()) m_dc.SelectObject(m_bitmap);
    m_dc.SetUserScale(1.0, 1.0);
    m_dc.SetLogicalScale(1.0, 1.0);
    m_dc.SetLogicalOrigin(0, 0);
    m_dc.SetDeviceOrigin(0, 0);
    FillSolidRect(m_dc, wxRect(size), 0xFFFFFF);
    return m_dc;
  }
  // The layer's top left of that size as an image of its own; the DC lets
  // the bitmap go first (it cannot be read reliably while the DC holds it).
  wxImage Image(const wxSize& size) {
    m_dc.SelectObject(wxNullBitmap);
    return m_bitmap.GetSubBitmap(wxRect(size)).ConvertToImage();
  }

 private:
  wxBitmap m_bitmap;
  wxMemoryDC m_dc;
};

CMaskLayer& MaskLayer() {
  static auto* layer = new CMaskLayer;
  return *layer;
}

}  // namespace

void SetMaskPenInPlace(bool allowed) { g_inPlace = allowed; }

bool MaskPenReachesPixels(wxDC& dc) { return DrawnImageSurface(dc) != nullptr; }

void AndBitmapInto(wxBitmap& target, const wxBitmap& layer, const wxPoint& at) {
  if (!target.IsOk() || !layer.IsOk()) return;
  wxImage image = target.ConvertToImage();
  AndImage(image, layer.ConvertToImage(), at);
  target = wxBitmap(image, 24);
}

bool DrawMaskPen(wxDC& dc, const std::function<void(wxDC& layer)>& draw) {
  auto* memory = dynamic_cast<wxMemoryDC*>(&dc);
  const wxBitmap selected = memory != nullptr ? memory->GetSelectedBitmap() : wxNullBitmap;
  if (!selected.IsOk()) {
    draw(dc);
    return false;
  }
  const wxRect area = DeviceClipArea(dc, selected.GetSize());
  if (area.IsEmpty()) return true;

  // The shapes in their colours on white, mapped as the DC maps.
  CMaskLayer& layer = MaskLayer();
  wxMemoryDC& layerDc = layer.Prepare(area.GetSize());
  double sx = 1, sy = 1;
  dc.GetLogicalScale(&sx, &sy);
  layerDc.SetLogicalScale(sx, sy);
  dc.GetUserScale(&sx, &sy);
  layerDc.SetUserScale(sx, sy);
  const wxPoint origin = dc.GetLogicalOrigin();
  layerDc.SetLogicalOrigin(origin.x, origin.y);
  const wxPoint device = dc.GetDeviceOrigin();
  layerDc.SetDeviceOrigin(device.x - area.x, device.y - area.y);
  {
    CAliasingOff aliasing(layerDc);
    draw(layerDc);
  }

  // Both drawn by cairo into images of their own: the layer is ANDed into
  // the DC's pixels where they lie, nothing read back through the toolkit.
  if (g_inPlace && selected.GetScaleFactor() == 1.0) {
    cairo_surface_t* target = DrawnImageSurface(dc);
    cairo_surface_t* shapes = target ? DrawnImageSurface(layerDc) : nullptr;
    if (shapes && cairo_image_surface_get_width(shapes) >= area.width &&
        cairo_image_surface_get_height(shapes) >= area.height && AndSurfaceInto(target, shapes, area))
      return true;
  }
  const wxImage shapes = layer.Image(area.GetSize());

  CIdentityMapping identity(dc);
  // The destination is read through a copy: the DC's own bitmap cannot be
  // read reliably while the DC holds it.
  wxBitmap destination(area.width, area.height, 24);
  {
    wxMemoryDC copy(destination);
    copy.Blit(0, 0, area.width, area.height, &dc, area.x, area.y);
  }
  wxImage image = destination.ConvertToImage();
  AndImage(image, shapes, wxPoint(0, 0));
  dc.DrawBitmap(wxBitmap(image, 24), area.x, area.y);
  return true;
}

bool MaskPenPolygon(wxDC& dc, const std::vector<wxPoint>& points, COLORREF color) {
  if (points.size() < 3) return true;
  return DrawMaskPen(dc, [&](wxDC& layer) {
    CAliasingOff aliasing(layer);
    layer.SetPen(*wxTRANSPARENT_PEN);
    layer.SetBrush(wxBrush(ToWxColour(color)));
    layer.DrawPolygon(static_cast<int>(points.size()), points.data());
  });
}

bool MaskPenRect(wxDC& dc, const wxRect& rect, COLORREF color) {
  if (rect.IsEmpty()) return true;
  return DrawMaskPen(dc, [&](wxDC& layer) { FillSolidRect(layer, rect, color); });
}
