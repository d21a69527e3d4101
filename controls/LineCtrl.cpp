/*
 * Paints a line or bar from the left edge, as long as a percentage of the client width. Draw reads
 * the public members afresh, so a changed member shows at the next repaint.
 */
#include "controls/LineCtrl.h"

#include <wx/dcbuffer.h>

#include <algorithm>

#include "core/text/NumberHelpers.h"
#include "core/gui/GdiCompat.h"

CLineCtrl::CLineCtrl() : m_clrBack(GetSysColor(COLOR_WINDOW)) {}

CLineCtrl::CLineCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : CLineCtrl() {
  Create(parent, id, pos, size);
}

bool CLineCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)) {
    return false;
  }
  Bind(wxEVT_PAINT, &CLineCtrl::OnPaint, this);
  return true;
}

int CLineCtrl::Length(int width) const {
  // A width of 250 at 30 percent gives 75.
  return RoundToInt(static_cast<double>(width) * m_nPercent / 100.0);
}

void CLineCtrl::Draw(wxDC& dc) {
  CAliasingOff aliasingOff(dc);
  const wxSize size = GetClientSize();
  // A negative percentage draws nothing. One above 100 is not cut here; the bar then leaves no
  // background to fill.
  const int length = std::max(0, Length(size.x));
  if (m_nWidth == kBarMode) {
    if (length > 0) FillSolidRect(dc, wxRect(0, 0, length, size.y), m_clrLine);
    if (length < size.x) FillSolidRect(dc, RectLTRB(length, 0, size.x, size.y), m_clrBack);
    return;
  }
  FillSolidRect(dc, wxRect(size), m_clrBack);
  if (m_nWidth > 0 && length > 0) {
    // Flat ends: the line covers exactly its length, centred on height / 2.
    const int row = size.y / 2;
    // With a height of 20 and a line width of 3, row is 10 and the line covers rows 9 to 11.
    FillSolidRect(dc, wxRect(0, row - m_nWidth / 2, length, m_nWidth), m_clrLine);
  }
}

void CLineCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}
