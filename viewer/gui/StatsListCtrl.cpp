/*
 * Draws the statistics rows itself, each in its curve's colour, and sizes the columns to fit. The
 * item data of a row is a pointer to its curve parameters or null; it supplies the text colour and
 * the kind sent with EVT_CURVE_CHECKED when a box is clicked. FitColumns belongs after the rows
 * are filled: it widens the value columns, then leaves the rest to the first one and asks through
 * onNeedsWidth if the window is too narrow.
 */
#include "viewer/gui/StatsListCtrl.h"

#include <wx/toplevel.h>

#include <algorithm>
#include <string>

#include "controls/ReportListExtents.h"
#include "core/text/DrawTextFlags.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "viewer/ChartMath.h"
#include "viewer/gui/ViewerIds.h"

namespace viewer {

CStatsListCtrl::CStatsListCtrl(wxWindow* parent, wxWindowID id) : CReportList(parent, id) {
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_CHECKBOXES);
  // Column 4 is measured and drawn in this font, so it needs a usable value even when the helper
  // fails.
  if (!CreateBoldWindowFont(m_boldFont, this)) m_boldFont = GetFont().Bold();
  SetReportCellHook(this, {[this](int row, int column) { return CellExtent(row, column); }, nullptr, nullptr});
}

namespace {

// The header item's margins and the cells' inset (2 pixels each side).
constexpr int kHeaderMargins = 2 * 6;
constexpr int kCellMargins = 2 * 2 + 2;
// The check box before an item's name.
constexpr int kCheckBoxWidth = 16;

int TextWidthIn(const wxWindow& window, const std::string& text, const wxFont& font) {
  int width = 0, height = 0;
  window.GetTextExtent(wxString::FromUTF8(text), &width, &height, nullptr, nullptr, &font);
  return width;
}

}  // namespace

// A value column is at least 35 pixels wide: a 20 pixel heading needs 32 and gets 35, one of 30
// gets 42.
void CStatsListCtrl::InsertColumns() {
  InsertColumn(0, "Item", LVCFMT_CENTER, 80);
  int column = 1;
  const wxWindow* header = GetHeaderCtrl() != nullptr ? static_cast<wxWindow*>(GetHeaderCtrl()) : this;
  for (const char* heading : {"Min", "Max", "Avg", "Cur"}) {
    const int title = TextWidthIn(*header, heading, header->GetFont()) + kHeaderMargins;
    InsertColumn(column++, heading, LVCFMT_CENTER, std::max(35, title));
  }
}

// Value columns only grow here. Column 4 also gets room for the widest minimum or maximum in bold,
// so a current value between them should fit without another resize.
void CStatsListCtrl::FitColumns() {
  const wxFont normal = GetFont();
  int bounds = 0;  // the widest minimum or maximum, in bold
  for (int row = 0; row < GetItemCount(); ++row) {
    for (int column = 1; column <= 3; ++column) {
      const int need = TextWidthIn(*this, GetItemText(row, column), normal) + kCellMargins;
      if (need > GetColumnWidth(column)) SetColumnWidth(column, need);
    }
    for (int column = 1; column <= 2; ++column)
      bounds = std::max(bounds, TextWidthIn(*this, GetItemText(row, column), m_boldFont) + kCellMargins);
    bounds = std::max(bounds, TextWidthIn(*this, GetItemText(row, 4), m_boldFont) + kCellMargins);
  }
  if (GetColumnCount() > 4 && bounds > GetColumnWidth(4)) SetColumnWidth(4, bounds);
  FitFirstColumn();
}

// Has to agree with DrawItem on the check box offset and the bold column 4. A name 50 pixels wide
// needs 16 + 50 + 6 = 72.
int CStatsListCtrl::CellExtent(int row, int column) const {
  const std::string text = GetItemText(row, column);
  if (column == 0) return kCheckBoxWidth + TextWidthIn(*this, text, GetFont()) + kCellMargins;
  return TextWidthIn(*this, text, column == 4 ? m_boldFont : GetFont()) + kCellMargins;
}

// Counts what the names need, not the present width of column 0, which FitFirstColumn stretches or
// squeezes. The last term adds borders and any scroll bar.
int CStatsListCtrl::NeededWidth() const {
  int names = ReportHeadingExtent(*this, 0);
  for (int row = 0; row < GetItemCount(); ++row) names = std::max(names, CellExtent(row, 0));
  int values = 0;
  for (int column = 1; column < GetColumnCount(); ++column) values += GetColumnWidth(column);
  return names + values + (GetSize().GetWidth() - GetClientSize().GetWidth());
}

void CStatsListCtrl::FitFirstColumn() {
  int values = 0;
  for (int column = 1; column < GetColumnCount(); ++column) values += GetColumnWidth(column);
  SetColumnWidth(0, std::max(0, GetClientSize().GetWidth() - values));
  const int needed = NeededWidth();
  if (onNeedsWidth && needed > GetSize().GetWidth() && needed > m_askedWidth) {
    // Remembered before the call, so a resize that leads back here does not ask again. After a
    // request for 260 pixels, only a larger need asks once more.
    m_askedWidth = needed;
    onNeedsWidth(needed);
  }
}

// Toggles only on a hit on the check box itself. A row without curve data still toggles but sends
// no notice.
void CStatsListCtrl::OnLButtonDown(wxMouseEvent& event) {
  UINT flags = 0;
  const int item = HitTest(event.GetPosition(), &flags);
  if (item < 0 || (flags & LVHT_ONITEMSTATEICON) == 0) return;
  const bool checked = !GetCheck(item);
  const auto* curve = reinterpret_cast<const SCURVEPARAMS*>(GetItemData(item));
  if (curve != nullptr) {
    auto* notice = new wxCommandEvent(EVT_CURVE_CHECKED, GetId());
    notice->SetExtraLong(curve->nKind);
    notice->SetInt(checked ? 1 : 0);
    wxEvtHandler* owner = m_owner ? m_owner : wxGetTopLevelParent(this);
    // wxQueueEvent takes ownership of the notice and delivers it later, after SetCheck below has
    // run; without a receiver it must be deleted here.
    if (owner) wxQueueEvent(owner, notice);
    else delete notice;
  }
  SetCheck(item, checked);
}

// The second press of a quick pair arrives as a double click; passing it on keeps each press a
// toggle.
void CStatsListCtrl::OnLButtonDblClk(wxMouseEvent& event) { OnLButtonDown(event); }

void CStatsListCtrl::DrawItem(DRAWITEMSTRUCT* dis) {
  wxDC& dc = *dis->hDC;
  const int item = dis->itemID;
  {
    CAliasingOff aliasing(dc);
    FillSolidRect(dc, dis->rcItem, GetSysColor(COLOR_WINDOW));
  }
  const wxRect& row = dis->rcItem;
  // Index 0 means the row has no check box, 2 that it is ticked.
  const UINT image = STATEIMAGEMASKTOINDEX(GetItemState(item, LVIS_STATEIMAGEMASK));
  if (image != 0)
    DrawThemedCheckBox(this, dc, wxRect(row.x, row.y + 1, 16, std::min(16, row.height - 1)),
                       image == 2);
  const auto* curve = reinterpret_cast<const SCURVEPARAMS*>(dis->itemData);
  dc.SetTextForeground(ToWxColour(curve ? curve->clrColor : GetSysColor(COLOR_WINDOWTEXT)));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxFont normal = GetFont();
  for (int column = 0; column < GetColumnCount(); ++column) {
    wxRect cell;
    if (!GetSubItemRect(item, column, LVIR_BOUNDS, cell)) continue;
    const std::string text = GetItemText(item, column);
    if (text.empty()) continue;
    wxRect box = cell;
    if (column == 0) {
      box.x = row.x + kCheckBoxWidth;
      box.width = cell.x + cell.width - box.x;
      box.y += 1;
    } else if (column < 4) {
      box.x += 2;
      box.width -= 2;
      box.y += 1;
    } else {
      box.x += 2;
      box.width -= 2;
    }
    dc.SetFont(column == 4 ? m_boldFont : normal);
    // Limits the text to its own cell; the clip ends with each pass of the loop.
    wxDCClipper clip(dc, cell);
    DrawText(dc, text, box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc.SetFont(normal);
}

}  // namespace viewer
