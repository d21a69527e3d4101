/*
 * Shows workouts summed by activity in an owner-drawn list with a total row at the end.
 * LoadWorkouts fills m_arrInfo and m_totals; a row holds no text, only its index into m_arrInfo as
 * item data, or -1 for the total. CompareItems and DrawItem look the figures up through that
 * index, so sorting moves rows and leaves the array alone. The array must therefore not be
 * refilled while old rows still point into it.
 */
#include "workouts/tracking/ActivitySummaryList.h"

#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "controls/ListViewHelpers.h"
#include "controls/ReportListExtents.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"

namespace {

constexpr int kBandWidth = 16;
// Counted from the end of the colour band: the icon is drawn at 16 pixels and the name starts at
// 16 + 18 = 34.
constexpr int kNameOffset = 18;
constexpr int kNumberInset = 6;
constexpr int kNumberColumnWidth = 90;
constexpr int kMinActivityWidth = 100;
constexpr UINT kNumberFormat = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX;
// DT_NOPREFIX draws an ampersand in an activity's name as it is, and a name too long for its cell
// ends in an ellipsis.
constexpr UINT kNameFormat = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

std::string Number(unsigned value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%u", value);
  return buffer;
}

}  // namespace

CActivitySummaryList::CActivitySummaryList() {
  m_fontNormal = wxFont(wxFontInfo(9).FaceName(MapFaceName("MS Sans Serif")));
  m_fontUnderline = m_fontNormal.Underlined();
  m_fontBold = m_fontNormal.Bold();
  m_hHandCursor = wxCursor(wxCURSOR_HAND);
}

bool CActivitySummaryList::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size) {
  if (!CReportList::Create(parent, id, pos, size, LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED)) {
    return false;
  }
  // This image list only gives the rows their height; the activity icons come from the document's
  // list in DrawItem.
  m_imlRowHeight.Create(16, 16, true, 4);
  SetImageList(&m_imlRowHeight, LVSIL_SMALL);
  InsertColumn(0, "Activity", LVCFMT_LEFT, kMinActivityWidth);
  InsertColumn(1, "Workouts", LVCFMT_CENTER, kNumberColumnWidth);
  InsertColumn(2, "Duration", LVCFMT_CENTER, kNumberColumnWidth);
  InsertColumn(3, "Calories", LVCFMT_CENTER, kNumberColumnWidth);
  SetActivityColumnWidth();
  Bind(wxEVT_MOTION, &CActivitySummaryList::OnMouseMove, this);
  return true;
}

void CActivitySummaryList::SetActivityColumnWidth() {
  if (GetColumnCount() == 0) return;
  // The number columns are 90 pixels, or as wide as their titles in the
  // header's font; the activity takes the rest.
  int numbers = 0;
  for (int column = 1; column < GetColumnCount(); ++column) {
    WidenReportColumn(*this, column);
    numbers += GetColumnWidth(column);
  }
  // Room for the vertical scroll bar is set aside whether it shows or not. With a client width of
  // 500, a bar of 17 and number columns of 270, the activity gets 213; at 300 only 13 would be
  // left, so the minimum of 100 applies.
  const int width = GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) - numbers;
  SetColumnWidth(0, std::max(width, kMinActivityWidth));
}

void CActivitySummaryList::OnSize(wxSizeEvent& event) {
  CListCtrlEx::OnSize(event);
  SetActivityColumnWidth();
}

// Gives null for a row out of range and for the total, whose item data is -1.
const SACTIVITYINFO* CActivitySummaryList::GetRowInfo(int row) const {
  if (row < 0 || row >= GetItemCount()) return nullptr;
  const LPARAM index = GetItemData(row);
  if (index < 0 || index >= static_cast<LPARAM>(m_arrInfo.size())) return nullptr;
  return &m_arrInfo[static_cast<std::size_t>(index)];
}

// The sort callback is static, so the list itself comes in as the third argument. An index outside
// the array, such as the total's -1, is passed to the comparison as null.
int CActivitySummaryList::CompareItems(LPARAM a, LPARAM b, LPARAM list) {
  const auto* self = reinterpret_cast<const CActivitySummaryList*>(list);
  auto info = [self](LPARAM index) -> const SACTIVITYINFO* {
    if (index < 0 || index >= static_cast<LPARAM>(self->m_arrInfo.size())) return nullptr;
    return &self->m_arrInfo[static_cast<std::size_t>(index)];
  };
  return CompareActivitySummaryRows(info(a), info(b), self->m_nSortColumn,
                                    self->m_nSortAscending != 0);
}

void CActivitySummaryList::LoadWorkouts(const std::vector<CWorkout>& workouts) {
  wxBusyCursor wait;
  // The rows go before the sums are rebuilt, since their item data are indexes into the old array.
  DeleteAllItems();
  SumWorkoutsByActivity(m_pDoc, workouts, m_arrInfo, m_totals);
  for (std::size_t i = 0; i < m_arrInfo.size(); ++i) {
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    item.lParam = static_cast<LPARAM>(i);
    InsertItem(item);
  }
  // Sorted before the total is added, so the total starts out as the last row, where IsOverName
  // expects it.
  SortItems(&CActivitySummaryList::CompareItems, reinterpret_cast<LPARAM>(this));
  LVITEM total;
  total.mask = LVIF_PARAM;
  total.iItem = GetItemCount();
  total.lParam = -1;
  InsertItem(total);
  SetColumnText(3, GetEnergyUnitLabel());
  // Repeated because the energy unit just put in the title may need a wider column.
  SetActivityColumnWidth();
}

void CActivitySummaryList::SortByColumn(int column) {
  // Must run while m_nSortColumn still names the old column, or its arrow would stay.
  ClearHeaderSortArrow(*this, m_nSortColumn);
  if (column < 0 || column > 6) return;
  // A click on the current column turns the order round; a new column starts ascending.
  if (column == m_nSortColumn) {
    m_nSortAscending = m_nSortAscending ? 0 : 1;
  } else {
    m_nSortColumn = column;
    m_nSortAscending = 1;
  }
  SetHeaderSortArrow(*this, m_nSortAscending != 0, m_nSortColumn);
  SetActivityColumnWidth();
  // The total row is in the list by now, so CompareItems also meets its -1 here.
  SortItems(&CActivitySummaryList::CompareItems, reinterpret_cast<LPARAM>(this));
}

bool CActivitySummaryList::IsOverName(const wxPoint& point) const {
  LVHITTESTINFO info;
  info.pt = point;
  const int row = SubItemHitTest(info);
  // The last row is the total and is no link: with four rows, only rows 0 to 2 count, and only in
  // the first column.
  return row >= 0 && row < GetItemCount() - 1 && info.iSubItem == 0;
}

void CActivitySummaryList::OnMouseMove(wxMouseEvent& event) {
  SetCursor(IsOverName(event.GetPosition()) ? m_hHandCursor : wxNullCursor);
  event.Skip();
}

void CActivitySummaryList::OnLButtonDown(wxMouseEvent& event) {
  // A press elsewhere is neither passed to the base nor skipped, so it does not reach the list's
  // own handling.
  if (!IsOverName(event.GetPosition())) return;
  SetCursor(m_hHandCursor);
  CListCtrlEx::OnLButtonDown(event);
}

void CActivitySummaryList::OnLButtonDblClk(wxMouseEvent& event) {
  if (!IsOverName(event.GetPosition())) return;
  CListCtrlEx::OnLButtonDblClk(event);
}

void CActivitySummaryList::DrawItem(DRAWITEMSTRUCT* dis) {
  if (dis->itemID < 0) return;
  wxDC& dc = *dis->hDC;
  const wxRect rect = dis->rcItem;
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const SACTIVITYINFO* info = GetRowInfo(dis->itemID);
  // The total is known by its negative item data, not by its position; any other row without
  // figures is left undrawn.
  const bool total = GetItemData(dis->itemID) < 0;
  if (!total && info == nullptr) return;
  const SACTIVITYINFO& values = total ? m_totals : *info;
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

  wxRect first;
  GetCellRect(dis->itemID, 0, LVIR_BOUNDS, first);
  if (total) {
    FillGradientRect(kTotalColor, window, rect, dc, GRADIENT_FILL_RECT_V);
    dc.SetFont(m_fontBold);
    dc.SetTextForeground(ToWxColour(kTotalLabelColor));
    DrawText(dc, "Total", RectLTRB(first.x + kBandWidth, first.y + 1, RectRight(first), RectBottom(first)),
             kNameFormat);
  } else {
    FillStyledBackground(1, rect, dc, window);
    // One pixel is left free at the bottom of the band, and the width of a very low row cannot
    // turn its height negative.
    const wxRect band(rect.x, rect.y, kBandWidth, std::max(0, rect.height - 1));
    FillGradientRect(values.clr, window, band, dc, GRADIENT_FILL_RECT_H);
    if (m_pDoc) {
      auto* images = dynamic_cast<CActivityImageList*>(m_pDoc->m_activityImages.GetList());
      const int image = m_pDoc->GetActivityImage(values.nActivity, nullptr);
      // Without a list of the expected type or a valid image number the icon is left out, and the
      // name keeps its place.
      if (images && image >= 0 && image < images->GetList().GetImageCount()) {
        images->GetList().Draw(image, dc, first.x + kBandWidth, first.y, wxIMAGELIST_DRAW_TRANSPARENT);
      }
    }
    dc.SetFont(m_fontUnderline);
    dc.SetTextForeground(ToWxColour(kLinkColor));
    DrawText(dc, values.strName,
             RectLTRB(first.x + kBandWidth + kNameOffset, first.y + 1, RectRight(first), RectBottom(first)),
             kNameFormat);
    // Only activity rows return to the normal font; the total keeps the bold one for its numbers.
    dc.SetFont(m_fontNormal);
  }
  dc.SetTextForeground(*wxBLACK);
  const std::string texts[] = {
      Number(static_cast<unsigned>(values.nCount)),
      FormatWorkoutDuration(CTimeSpan(values.nDuration)),
      Number(GetActivitySummaryEnergy(values.nCalories, g_currentProfile.EnergyUnit == 1)),
  };
  // texts starts at 0 while the number columns start at 1, hence column - 1 below.
  for (int column = 1; column <= 3 && column < GetColumnCount(); ++column) {
    wxRect cell;
    if (!GetCellRect(dis->itemID, column, LVIR_BOUNDS, cell)) continue;
    // Inset on both sides: a 90-pixel cell leaves 78 for the centred number.
    cell = RectLTRB(cell.x + kNumberInset, cell.y + 1, RectRight(cell) - kNumberInset, RectBottom(cell));
    DrawText(dc, texts[column - 1], cell, kNumberFormat);
  }
}
