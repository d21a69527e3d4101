/*
 * Shows a picture fitted into a box, or a centred text while there is no picture. The load methods
 * fill m_pPicture and repaint at once, whether or not the load worked; Draw then asks PictureRect
 * for the place and paints over the background colour.
 */
#include "controls/ImageCtrl.h"

#include <wx/dcbuffer.h>

#include "controls/DrawnTexts.h"
#include "core/text/NumberHelpers.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"

CImageCtrl::CImageCtrl() : m_clrBack(GetSysColor(COLOR_WINDOW)) {}

CImageCtrl::CImageCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : CImageCtrl() {
  Create(parent, id, pos, size);
}

bool CImageCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)) {
    return false;
  }
  SetCursor(wxCursor(wxCURSOR_ARROW));
  Bind(wxEVT_PAINT, &CImageCtrl::OnPaint, this);
  SetPaintedTextHook(this, [this](wxDC& dc) { Draw(dc); });
  return true;
}

bool CImageCtrl::LoadFromResource(int id) {
  const bool loaded = LoadPictureFromResource(m_pPicture, id);
  Repaint();
  return loaded;
}

bool CImageCtrl::LoadFromFile(const std::string& path) {
  const bool loaded = LoadPictureFromFile(m_pPicture, path);
  Repaint();
  return loaded;
}

void CImageCtrl::ClearPicture() {
  m_pPicture.reset();
  Refresh();
}

void CImageCtrl::Repaint() {
  Refresh();
  // Refresh alone would wait for the next paint event; Update paints before the load method
  // returns.
  Update();
}

// Example with both flags set: a 400 x 200 picture in a 100 x 100 box gets width 100 and height
// 200 * 100 / 400 = 50, which needs no further shrinking, and lands at (0, 25).
wxRect CImageCtrl::PictureRect(wxDC& dc, const wxSize& client) const {
  if (!m_pPicture) return wxRect();
  if (m_bStretch && !m_bKeepAspect) return wxRect(client);
  const wxSize own = GetPictureSize(dc, *m_pPicture);
  // Unfitted, the picture keeps its own size at the top left corner and may reach past the box.
  if (!m_bStretch) return wxRect(own);
  double w = own.x;
  double h = own.y;
  // Shrink to the width, then to the height; a smaller picture keeps its size.
  if (client.x < w && w > 0) {
    h = RoundToInt(h * client.x / w);
    w = client.x;
  }
  // Tests the height left by the first step, so a picture too large both ways is scaled twice and
  // keeps its proportions.
  if (client.y < h && h > 0) {
    w = RoundToInt(w * client.y / h);
    h = client.y;
  }
  const int width = static_cast<int>(w);
  const int height = static_cast<int>(h);
  return wxRect((client.x - width) / 2, (client.y - height) / 2, width, height);
}

void CImageCtrl::Draw(wxDC& dc) {
  CAliasingOff aliasingOff(dc);
  const wxSize client = GetClientSize();
  FillSolidRect(dc, wxRect(client), m_clrBack);
  if (m_pPicture) {
    const wxRect rect = PictureRect(dc, client);
    // A picture scaled down to no width or height is skipped, leaving the plain background.
    if (!rect.IsEmpty()) DrawPicture(dc, rect, m_pPicture.get());
    return;
  }
  if (m_strNoPicture.empty()) return;
  dc.SetFont(m_pFont != nullptr && m_pFont->IsOk() ? *m_pFont : GetDefaultGuiFont());
  dc.SetTextForeground(ToWxColour(RGB(128, 128, 128)));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // Wrapped at word ends within a few pixels of the edges, centred both
  // ways: a narrow box shows the whole sentence on several lines.
  wxRect area(client);
  area.Deflate(4, 2);
  DrawTextVCentered(m_strNoPicture, area, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_NOPREFIX, dc);
}

void CImageCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}
