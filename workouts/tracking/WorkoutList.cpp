/*
 * Shows workouts as owner-drawn rows of two text lines, with a totals row at the bottom. Each
 * workout row's item data points to a heap-allocated SWorkoutRow that the list owns; the totals
 * row has null item data, and that null is how drawing, measuring and the menu tell it apart.
 * Adding, updating and deleting keep m_totals in step with the rows, so the sums are never
 * recounted from the list. MeasureCell repeats the geometry of DrawSubItem and DrawTotalsRow to
 * make columns wide enough, so a change to one must be made in the other.
 */
#include "workouts/tracking/WorkoutList.h"

#include <wx/dc.h>
#include <wx/menu.h>

#include <algorithm>

#include "controls/ListViewHelpers.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/RecordPopupMenus.h"
#include "workouts/tracking/RecordListKeys.h"

namespace {

constexpr int kIconHeartRate = 110;
constexpr int kIconGps = 322;
constexpr int kIconNotes = 111;
constexpr int kWeatherStrip = 363;
// The distance from one file icon to the next: 16 pixels of icon and 1 of gap.
constexpr int kIconStep = 17;
constexpr int kNameOffset = 20;
constexpr int kDateOffset = 26;
// MeasureCell counts this indent twice, for the left and right margins; the drawing code insets
// the cell's left edge by the same 6 pixels.
constexpr int kTextIndent = 6;
constexpr UINT kTextFormat = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

// Gives null for the totals row, so callers check the result before using it.
SWorkoutRow* RowOf(LPARAM data) { return reinterpret_cast<SWorkoutRow*>(data); }

// Null without a document or when its list is not a CActivityImageList; the row is then drawn
// without an activity icon.
wxImageList* ActivityImages(CZynDoc* doc) {
  if (doc == nullptr) return nullptr;
  auto* images = dynamic_cast<CActivityImageList*>(doc->m_activityImages.GetList());
  return images ? &images->GetList() : nullptr;
}

void DrawLine(wxDC& dc, const std::string& text, const wxRect& cell, int top) {
  if (text.empty() || cell.width <= 0) return;
  // The line reaches to the cell's bottom: the list's font sets the rows' height.
  DrawText(dc, text, wxRect(cell.x, top, cell.width, std::max(0, RectBottom(cell) - top)), kTextFormat);
}

}  // namespace

CWorkoutList::CWorkoutList() = default;

// The item data holds the only pointers to the rows, so they are freed here. The totals row's null
// pointer is harmless to delete.
CWorkoutList::~CWorkoutList() {
  for (int i = 0; i < GetItemCount(); ++i) delete RowOf(GetItemData(i));
}

bool CWorkoutList::Create(long style, const wxRect& rect, wxWindow* parent, int id, CZynDoc* doc) {
  m_pDoc = doc;
  if (!CReportList::Create(parent, id, rect.GetPosition(), rect.GetSize(),
                           LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
                           style)) {
    return false;
  }
  m_clrAltRow = kAltRowColor;
  m_nFillStyle = kRowFillStyle;
  CreateBoldFont(m_fontBold, GetFont());
  FitRowsToFont();
  const wxBitmap weather = LoadBitmapResource(kWeatherStrip);
  if (weather.IsOk()) CreateImageListFromBitmap(m_imlWeather, 16, 16, weather);
  m_bmpHeartRate = LoadIconResource(kIconHeartRate, wxSize(16, 16));
  m_bmpGps = LoadIconResource(kIconGps, wxSize(16, 16));
  m_bmpNotes = LoadIconResource(kIconNotes, wxSize(16, 16));
  for (int column = 0; column < kWorkoutListColumns; ++column) {
    InsertColumn(column, GetWorkoutListHeading(column), LVCFMT_LEFT,
                 GetWorkoutListColumnWidth(column));
    // The standard width can be too narrow for the heading in the current font.
    WidenColumn(column, HeadingWidth(column));
  }
  LoadEnergyUnitText();
  return true;
}

// The bold font and the row height both derive from the list's font, so they are rebuilt after it
// changes.
bool CWorkoutList::SetFont(const wxFont& font) {
  if (!CListCtrlEx::SetFont(font)) return false;
  CreateBoldFont(m_fontBold, GetFont());
  FitRowsToFont();
  return true;
}

// Sets the distance between a row's two lines, then the row height from it. If the characters are
// 20 pixels high and that exceeds the standard spacing, the second line starts 20 pixels down and
// a row is at least 40 high.
void CWorkoutList::FitRowsToFont() {
  m_nLineSpacing = std::max(kLineSpacing, GetCharHeight());
  // An empty image list gives the rows their height: two lines of text.
  m_imlRowHeight.Create(32, std::max(kRowHeight, 2 * m_nLineSpacing), true, 0);
  SetImageList(&m_imlRowHeight, LVSIL_SMALL);
}

// The unit's text is cached for drawing and measuring; Create and ResetItems load it again from
// the profile.
void CWorkoutList::LoadEnergyUnitText() {
  m_strEnergyUnit = LoadResString(g_currentProfile.EnergyUnit == 1 ? IDS_ENERGY_KJ : IDS_ENERGY_CAL);
}

// Null means either an index out of range or the totals row; MeasureCell tells the two apart by
// checking the range itself.
const SWorkoutRow* CWorkoutList::GetRow(int row) const {
  return row >= 0 && row < GetItemCount() ? RowOf(GetItemData(row)) : nullptr;
}

wxWindow* CWorkoutList::GetNotifyTarget() const {
  return m_pNotifyTarget ? m_pNotifyTarget : GetParent();
}

// Selects a row with selection notices switched off. The previous flag is restored rather than set
// to TRUE, so a caller that had already turned notices off keeps them off.
void CWorkoutList::SelectQuietly(int row) {
  const BOOL notify = m_bNotifySelect;
  m_bNotifySelect = FALSE;
  SelectSingleItem(row);
  m_bNotifySelect = notify;
}

// Asks for the new row at the top, without sorting, and returns the index the list gave it, or -1
// on failure. The totals change only after the insertion succeeded.
int CWorkoutList::AddWorkout(const CWorkout& workout, BOOL select) {
  auto row = std::make_unique<SWorkoutRow>();
  row->workout = workout;
  if (m_pDoc) FillWorkoutRowNames(*m_pDoc, *row, std::string());
  LVITEM item;
  item.mask = LVIF_PARAM;
  item.iItem = 0;
  item.lParam = reinterpret_cast<LPARAM>(row.get());
  const int index = InsertItem(item);
  if (index < 0) return -1;
  // From here the list owns the row. Until the insertion has succeeded the unique_ptr keeps it, so
  // the early return above frees it.
  row.release();
  m_totals.Add(workout);
  // The first workout brings the totals row with it, appended behind it; later workouts are
  // inserted above that row.
  if (m_totals.count == 1) InsertItem(GetItemCount(), std::string());
  WidenColumnsFor(index);
  if (select) SelectQuietly(index);
  return index;
}

// Replaces a row's workout and corrects the totals by the difference. The old workout must be
// subtracted before the copy below overwrites it.
void CWorkoutList::UpdateWorkout(int row, const CWorkout& workout) {
  SWorkoutRow* data = RowOf(GetItemData(row));
  if (data == nullptr) return;
  m_totals.Add(data->workout, -1);
  m_totals.Add(workout);
  // These fields decide whether the names have to be looked up again. RefreshNames then also
  // widens the columns and repaints the whole list, so the single-row updates below are skipped.
  const bool namesChange = data->workout.Activity != workout.Activity ||
                           data->workout.Course != workout.Course ||
                           (data->workout.Workout_Data & 1) != (workout.Workout_Data & 1);
  data->workout = workout;
  if (namesChange) {
    RefreshNames();
    return;
  }
  WidenColumnsFor(row);
  RedrawItems(row, row);
  RedrawItems(GetItemCount() - 1, GetItemCount() - 1);
}

// Removes the item first, so the list no longer holds the pointer when the row is freed. The
// workout is still needed for the totals, so the delete comes after the subtraction.
void CWorkoutList::DeleteWorkout(int row) {
  SWorkoutRow* data = RowOf(GetItemData(row));
  if (data == nullptr) return;
  DeleteItem(row);
  m_totals.Add(data->workout, -1);
  delete data;
  // Only the totals row is left at this point, and it goes too: an empty list shows no totals.
  if (m_totals.count == 0) {
    DeleteAllItems();
    return;
  }
  SelectQuietly(row);
  RedrawItems(GetItemCount() - 1, GetItemCount() - 1);
}

// Empties the list for a new load. The rows must be freed before DeleteAllItems, which drops the
// only pointers to them. Column widths go back to the standard or heading width, so the widening
// done for the old contents does not linger.
void CWorkoutList::ResetItems() {
  m_totals = SWorkoutTotals{};
  for (int i = 0; i < GetItemCount(); ++i) delete RowOf(GetItemData(i));
  DeleteAllItems();
  LoadEnergyUnitText();
  for (int column = 0; column < GetColumnCount(); ++column)
    SetColumnWidth(column, std::max(GetWorkoutListColumnWidth(column), HeadingWidth(column)));
}

void CWorkoutList::RefreshNames() {
  const std::string unknown = LoadResString(IDS_UNKNOWN_FOOD);
  for (int i = 0; i < GetItemCount(); ++i) {
    if (SWorkoutRow* row = RowOf(GetItemData(i)); row && m_pDoc) {
      FillWorkoutRowNames(*m_pDoc, *row, unknown);
    }
  }
  WidenColumnsToContent();
  wxWindow::Refresh();
}

// Selects and scrolls to the first row, in list order, that is not earlier than the time. With
// rows at 8:00, 12:00 and 18:00, a time of 10:00 selects 12:00. If no row qualifies, the selection
// stays as it was.
void CWorkoutList::SelectWorkoutAt(const CTime& time) {
  for (int i = 0; i < GetItemCount(); ++i) {
    const SWorkoutRow* row = GetRow(i);
    if (row && !(row->workout.Date < time)) {
      SelectQuietly(i);
      EnsureVisible(i, false);
      return;
    }
  }
}

// The sort callback has no object of its own, so SortByColumn passes the list as the third
// argument. The totals row's item data is null, so CompareWorkoutRows has to cope with a null row.
int CWorkoutList::CompareItems(LPARAM a, LPARAM b, LPARAM list) {
  const auto* self = reinterpret_cast<const CWorkoutList*>(list);
  return CompareWorkoutRows(RowOf(a), RowOf(b), self->m_nSortColumn, self->m_bAscending);
}

// Choosing the current sort column again reverses the order; another column starts ascending. A
// column outside the sortable range leaves the rows and the stored order unchanged.
void CWorkoutList::SortByColumn(int column) {
  ClearHeaderSortArrow(*this, m_nSortColumn);
  if (column < 0 || column > kWorkoutListLastSortableColumn) return;
  if (column == m_nSortColumn) {
    m_bAscending = !m_bAscending;
  } else {
    m_nSortColumn = column;
    m_bAscending = true;
  }
  SetHeaderSortArrow(*this, m_bAscending, m_nSortColumn);
  SortItems(&CWorkoutList::CompareItems, reinterpret_cast<LPARAM>(this));
}

// The stripes follow the position in the list, not the workout, so they stay regular after sorting
// or deleting.
COLORREF CWorkoutList::GetItemBkColor(int nItem, int* pnFillStyle) {
  if (pnFillStyle) *pnFillStyle = kRowFillStyle;
  return nItem % 2 == 1 ? kAltRowColor : GetBkColor();
}

void CWorkoutList::DrawItem(DRAWITEMSTRUCT* dis) {
  if (RowOf(GetItemData(dis->itemID)) == nullptr) {
    DrawTotalsRow(dis);
    return;
  }
  CListCtrlEx::DrawItem(dis);
}

void CWorkoutList::DrawTotalsRow(DRAWITEMSTRUCT* dis) {
  wxDC& dc = *dis->hDC;
  const wxRect rect = dis->rcItem;
  // The gradient's start has a blue part about halfway between 204 and 255: 51 * 128 / 256 gives
  // 25 in integer arithmetic, so 229.
  const COLORREF lighter = RGB(255, 255, 204 + (255 - 204) * 128 / 256);
  FillGradientRect(lighter, kTotalsColor, rect, dc, GRADIENT_FILL_RECT_V);
  if ((dis->itemState & ODS_FOCUS) != 0 && IsFocusWindow()) DrawFocusRect(dc, rect);
  // The DC comes from the caller, so its font is put back after the bold text.
  const wxFont saved = dc.GetFont();
  dc.SetFont(m_fontBold.IsOk() ? m_fontBold : GetFont());
  // Only the first four columns carry totals; MeasureCell uses the same limit.
  for (int column = 0; column < 4 && column < GetColumnCount(); ++column) {
    wxRect cell;
    if (!GetCellRect(dis->itemID, column, LVIR_BOUNDS, cell)) continue;
    cell = RectLTRB(cell.x + 6, cell.y, RectRight(cell), RectBottom(cell));
    const SWorkoutCellText text = GetWorkoutTotalsText(m_totals, column, m_strEnergyUnit);
    dc.SetTextForeground(ToWxColour(column == 0 ? kTotalLabelColor : RGB(0, 0, 0)));
    DrawLine(dc, text.line1, cell, cell.y);
    DrawLine(dc, text.line2, cell, cell.y + m_nLineSpacing);
  }
  dc.SetFont(saved);
}

// Returns the width a cell needs for its contents, or 0 when it asks for none, as for a row out of
// range, a totals cell from column 4 on, or a list without a document. The totals are measured in
// the bold font they are drawn with.
int CWorkoutList::MeasureCell(int row, int column) const {
  constexpr int kMargins = 2 * kTextIndent;
  const SWorkoutRow* data = GetRow(row);
  if (data == nullptr) {
    if (column >= 4 || row < 0 || row >= GetItemCount()) return 0;
    const SWorkoutCellText text = GetWorkoutTotalsText(m_totals, column, m_strEnergyUnit);
    return kMargins + std::max(TextWidth(text.line1, &m_fontBold), TextWidth(text.line2, &m_fontBold));
  }
  if (m_pDoc == nullptr) return 0;
  const SWorkoutCellText text = GetWorkoutCellText(*m_pDoc, *data, column, m_strEnergyUnit);
  const CWorkout& w = data->workout;
  switch (column) {
    case 0: {
      // The icon 2 pixels in, the name 20 pixels after it; the file icons
      // on the second line.
      const int name = g_currentProfile.ShowNamesDaily ? kNameOffset + TextWidth(text.line1) : 0;
      const int icons = kIconStep * (int{w.HasHeartRateFile() != FALSE} +
                                     int{(w.Workout_Data & (kWorkoutGpsFile | kWorkoutGpbxFile)) != 0} +
                                     int{!w.Notes.empty()});
      // The wider of the two lines decides, with at least 20 pixels for the activity icon. Three
      // file icons take 51 pixels, giving 2 + 51 + 6 = 59; a 60-pixel name takes 80 and gives 88.
      return 2 + std::max({name, icons, kNameOffset}) + kTextIndent;
    }
    case 1: {
      // The date's offset grows with the day name as it does in DrawSubItem. A 30-pixel day name
      // moves the date to 34, so a 50-pixel date needs 84 pixels plus the 12 of margins.
      const int day = TextWidth(GetDayName(w.Date.GetDayOfWeek(), false));
      return kMargins + std::max({std::max(kDateOffset, day + 4) + TextWidth(text.line1),
                                  TextWidth(text.line2)});
    }
    case 4:
      return kMargins + std::max((text.image >= 0 ? 20 : 0) + TextWidth(text.line1), TextWidth(text.line2));
    default:
      return kMargins + std::max(TextWidth(text.line1), TextWidth(text.line2));
  }
}

// Also measures the last row, because a changed workout changes the sums, which may now be wider
// than their column.
void CWorkoutList::WidenColumnsFor(int row) {
  for (int column = 0; column < GetColumnCount(); ++column) {
    WidenColumn(column, MeasureCell(row, column));
    WidenColumn(column, MeasureCell(GetItemCount() - 1, column));
  }
}

// Draws one cell of a workout row: the first line at the cell's top, the second m_nLineSpacing
// below it. Columns that break out of the switch share the second-line drawing at the end; column
// 0 and the custom columns return early because theirs differs.
void CWorkoutList::DrawSubItem(wxDC& dc, int nItem, int nColumn, UINT itemState) {
  const SWorkoutRow* row = GetRow(nItem);
  wxRect cell;
  if (row == nullptr || m_pDoc == nullptr || !GetCellRect(nItem, nColumn, LVIR_BOUNDS, cell)) return;
  const int top = cell.y;
  const int second = top + m_nLineSpacing;
  cell = RectLTRB(cell.x + 6, cell.y, RectRight(cell), RectBottom(cell));
  // A selected row in a focused list keeps the DC's text colour on both lines, so the second
  // line's own colour is not used on the selection.
  const bool selected = (itemState & ODS_SELECTED) != 0 && IsFocusWindow();
  const wxColour normal = dc.GetTextForeground();
  const wxColour navy = selected ? normal : ToWxColour(kSecondLineColor);
  const SWorkoutCellText text = GetWorkoutCellText(*m_pDoc, *row, nColumn, m_strEnergyUnit);
  const CWorkout& w = row->workout;
  switch (nColumn) {
    case 0: {
      // The cell was already inset by 6, so the icons start 2 pixels from the column's edge, as
      // MeasureCell assumes.
      const int x = cell.x - 4;
      if (wxImageList* images = ActivityImages(m_pDoc);
          images && row->image >= 0 && row->image < images->GetImageCount()) {
        images->Draw(row->image, dc, x, top, wxIMAGELIST_DRAW_TRANSPARENT);
      }
      if (g_currentProfile.ShowNamesDaily) {
        DrawLine(dc, text.line1, RectLTRB(x + kNameOffset, top, RectRight(cell), RectBottom(cell)), top);
      }
      int ix = x;
      const bool icons[] = {w.HasHeartRateFile() != FALSE,
                            (w.Workout_Data & (kWorkoutGpsFile | kWorkoutGpbxFile)) != 0,
                            !w.Notes.empty()};
      const wxBitmap* bitmaps[] = {&m_bmpHeartRate, &m_bmpGps, &m_bmpNotes};
      for (int i = 0; i < 3; ++i) {
        if (!icons[i]) continue;
        if (bitmaps[i]->IsOk()) dc.DrawBitmap(*bitmaps[i], ix, second, true);
        // Advances only for icons that apply, so the icons close up to the left: a workout with
        // GPS and notes but no heart rate file shows them at offsets 0 and 17.
        ix += kIconStep;
      }
      return;
    }
    case 1: {
      // The date 26 pixels after the day name, or further when this font's
      // day names are wider than that.
      const std::string day = GetDayName(w.Date.GetDayOfWeek(), false);
      const int offset = std::max(kDateOffset, dc.GetTextExtent(wxString::FromUTF8(day)).x + 4);
      DrawLine(dc, day, cell, top);
      DrawLine(dc, text.line1,
               RectLTRB(cell.x + offset, top, RectRight(cell), RectBottom(cell)), top);
      break;
    }
    case 4: {
      wxRect first = cell;
      if (text.image >= 0 && m_imlWeather.GetImageCount() > text.image) {
        m_imlWeather.Draw(text.image, dc, cell.x, top, wxIMAGELIST_DRAW_TRANSPARENT);
      }
      // The text moves right whenever an image is named, even if the strip could not supply it,
      // which matches the width MeasureCell reserves.
      if (text.image >= 0) first = RectLTRB(cell.x + 20, top, RectRight(cell), RectBottom(cell));
      DrawLine(dc, text.line1, first, top);
      break;
    }
    default:
      if (nColumn >= kWorkoutListFirstCustomColumn) {
        // The field's name takes the second line's colour, its value the normal one.
        dc.SetTextForeground(navy);
        DrawLine(dc, text.line1, cell, top);
        dc.SetTextForeground(normal);
        DrawLine(dc, text.line2, cell, second);
        return;
      }
      DrawLine(dc, text.line1, cell, top);
      break;
  }
  dc.SetTextForeground(navy);
  DrawLine(dc, text.line2, cell, second);
  // The same DC may serve further cells, so the text colour is restored.
  dc.SetTextForeground(normal);
}

// Builds the menu for the selected workout and hands it to the caller. The result is null when
// nothing or the totals row is selected, so OnRButtonUp shows no menu then.
std::unique_ptr<wxMenu> CWorkoutList::CreateContextMenu() const {
  const int selected = GetNextItem(-1, LVNI_SELECTED);
  const SWorkoutRow* row = GetRow(selected);
  if (row == nullptr) return nullptr;
  auto menu = CreateRecordPopupMenu(kPopupWorkout);
  const DWORD data = row->workout.Workout_Data;
  // Narrower than the test for the GPS icon, which accepts either file flag: here a workout that
  // has the kWorkoutGpbxFile flag does not count.
  const bool gps = (data & kWorkoutGpsFile) != 0 && (data & kWorkoutGpbxFile) == 0;
  TrimWorkoutPopupMenu(*menu, row->workout.HasHeartRateFile() != FALSE, gps);
  return menu;
}

// The menu concerns the selected row; the mouse position only decides where it appears.
void CWorkoutList::OnRButtonUp(wxMouseEvent& event) {
  CListCtrlEx::OnRButtonUp(event);
  std::unique_ptr<wxMenu> menu = CreateContextMenu();
  if (menu) ShowRecordPopupMenu(*this, *menu, event.GetPosition(), GetNotifyTarget());
}

// Keys that HandleRecordListKey does not take go on to the base class, which keeps the list's
// ordinary keyboard handling working.
void CWorkoutList::OnKeyDown(wxKeyEvent& event) {
  if (!HandleRecordListKey(*this, event.GetKeyCode(), GetNotifyTarget())) {
    CListCtrlEx::OnKeyDown(event);
  }
}
