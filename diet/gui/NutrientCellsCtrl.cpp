/*
 * Paints eight "name: amount" strings as a grid of four rows and two columns. SetCells stores the
 * strings and asks for a repaint; the paint handler and the text hook both go through Draw, which
 * gets each place from GetCellRect and splits each string at its first colon. No layout is kept
 * between paints, so a new size or new strings need only a Refresh.
 */
#include "diet/gui/NutrientCellsCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

#include "controls/DrawnTexts.h"
#include "core/gui/GdiCompat.h"
#include "core/text/Units.h"
#include "platform/gui/WxText.h"

CNutrientCellsCtrl::CNutrientCellsCtrl(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxWindow(parent, id, wxDefaultPosition, size, wxBORDER_SUNKEN) {
  // wxAutoBufferedPaintDC in OnPaint requires this background style; Draw then clears the whole
  // area itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Its rows as high as a line of the font they are drawn in, at least.
  const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  int width = 0, line = 0;
  GetTextExtent("Ag", &width, &line, nullptr, nullptr, &font);
  SetMinSize(wxSize(size.x, std::max(size.y, kRows * line + GetWindowBorderSize().y)));
  Bind(wxEVT_PAINT, &CNutrientCellsCtrl::OnPaint, this);
  SetPaintedTextHook(this, [this](wxDC& dc) { Draw(dc); });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    Refresh();
    event.Skip();
  });
}

void CNutrientCellsCtrl::SetCells(const std::array<std::string, 8>& cells) {
  m_cells = cells;
  Refresh();
}

// Even cells go left and odd ones right, so cell 5 is the right one of row 2. In a client 300 wide
// both columns are 140 wide, starting at 2 and 152. The max calls keep a tiny window from giving
// negative sizes.
wxRect CNutrientCellsCtrl::GetCellRect(int cell) const {
  const wxSize client = GetClientSize();
  const int rowHeight = std::max(client.GetHeight() / kRows, 1);
  const int half = client.GetWidth() / 2;
  const int top = (cell / 2) * rowHeight;
  if (cell % 2 == 0) return wxRect(2, top, std::max(half - 10, 0), rowHeight);
  return wxRect(half + 2, top, std::max(client.GetWidth() - 8 - (half + 2), 0), rowHeight);
}

void CNutrientCellsCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void CNutrientCellsCtrl::Draw(wxDC& dc) {
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.Clear();
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  static const wxColour kLines[3] = {wxColour(0, 153, 255), wxColour(51, 204, 153),
                                     wxColour(204, 51, 51)};
  for (int cell = 0; cell < 8; ++cell) {
    const std::string& text = m_cells[static_cast<std::size_t>(cell)];
    if (text.empty()) continue;
    const wxRect rect = GetCellRect(cell);
    // Without a colon the whole string becomes the name and the amount stays empty.
    const std::size_t colon = text.find(':');
    const wxString name = wxString::FromUTF8(text.substr(0, colon));
    const wxString amount =
        colon == std::string::npos ? wxString() : wxString::FromUTF8(text.substr(colon + 1));
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    // Through the drawing helper, which the layout check reads: a cell too
    // low or too narrow for its text is found.
    DrawText(dc, FromWx(name), rect, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    // The index picks both the table entry and the line colour, so kLines must follow the order of
    // the first three entries of g_nutrientTable. The name has to match shortName exactly.
    for (int j = 0; j < 3; ++j) {
      if (name != g_nutrientTable[j].shortName) continue;
      const int y = rect.GetBottom() + 1 - 3;
      dc.SetPen(wxPen(kLines[j]));
      dc.DrawLine(rect.GetLeft(), y, rect.GetLeft() + dc.GetTextExtent(name).GetWidth(), y);
    }
    dc.SetTextForeground(*wxBLACK);
    DrawText(dc, FromWx(amount), rect, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
}
