#include "charts/gui/MaskPen.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>

#include "core/gui/GdiCompat.h"

namespace {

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

}  // namespace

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
  wxBitmap layer(area.width, area.height, 24);
  {
    wxMemoryDC layerDc(layer);
    layerDc.SetBackground(*wxWHITE_BRUSH);
    layerDc.Clear();
    double sx = 1, sy = 1;
    dc.GetLogicalScale(&sx, &sy);
    layerDc.SetLogicalScale(sx, sy);
    dc.GetUserScale(&sx, &sy);
    layerDc.SetUserScale(sx, sy);
    const wxPoint origin = dc.GetLogicalOrigin();
    layerDc.SetLogicalOrigin(origin.x, origin.y);
    const wxPoint device = dc.GetDeviceOrigin();
    layerDc.SetDeviceOrigin(device.x - area.x, device.y - area.y);
    CAliasingOff aliasing(layerDc);
    draw(layerDc);
  }

  CIdentityMapping identity(dc);
  // The destination is read through a copy: the DC's own bitmap cannot be
  // read reliably while the DC holds it.
  wxBitmap destination(area.width, area.height, 24);
  {
    wxMemoryDC copy(destination);
    copy.Blit(0, 0, area.width, area.height, &dc, area.x, area.y);
  }
  wxImage image = destination.ConvertToImage();
  AndImage(image, layer.ConvertToImage(), wxPoint(0, 0));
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
