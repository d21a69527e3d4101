/*
 * Shows the meals of a period in a report list, in one of four layouts chosen by the report
 * descriptor, and prints the same list. Refresh reads the days from the database, inserts their
 * rows and then settles the column widths. Each row's item data carries what later steps need:
 * sorting, bold totals, plan marks and clicks read it back from the list instead of asking the
 * database again. Printing also takes its cells from the list, so it shows what was last
 * refreshed. OnBeginPrinting measures the print columns first, and the header and row printing
 * then use those positions.
 */
#include "views/QVMealListWnd.h"

#include <wx/dc.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "controls/ControlEvents.h"
#include "controls/ListViewHelpers.h"
#include "controls/ReportListExtents.h"
#include "controls/TreeFit.h"
#include "core/system/TraceLog.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/Drawing.h"
#include "core/gui/ResourceImages.h"
#include "platform/UiService.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/QuickViewHost.h"
#include "views/MealReport.h"
#include "views/ViewFeatures.h"

namespace {

constexpr int kIconAbove = 360;
constexpr int kIconBelow = 361;
constexpr int kMarkIconSize = 8;

// Compares instead of subtracting, because a difference of two LPARAM values may not fit the int
// result.
int CompareDaysAscending(LPARAM a, LPARAM b, LPARAM) { return a < b ? -1 : (b < a ? 1 : 0); }
// Swapping the arguments gives the exact reverse, and equal days still compare as 0.
int CompareDaysDescending(LPARAM a, LPARAM b, LPARAM) { return CompareDaysAscending(b, a, 0); }

// The mark sits in bits 16 to 31 of the item data: 0x00020005 gives 2, whatever the low 16 bits
// hold.
int MarkOf(LPARAM data) { return static_cast<int>((data >> 16) & 0xFFFF); }

}  // namespace

// ---- the list ------------------------------------------------------------------------------

CMealList::CMealList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : CListCtrlEx(parent, id, pos, size),
      m_iconAbove(LoadIconResource(kIconAbove, wxSize(kMarkIconSize, kMarkIconSize))),
      m_iconBelow(LoadIconResource(kIconBelow, wxSize(kMarkIconSize, kMarkIconSize))) {
  // The Items column of "All Meals" cuts long food names on purpose, whole
  // under the pointer.
  SetReportCellHook(this, {nullptr, nullptr, [this](int column) { return m_nLayout == kMealReportAllMeals && column == 2; },
                           [this](int row, int column) { return GetCutItemText(row, column); }});
  // The event is skipped so that the list's own mouse handling still runs. The hit test fills
  // iItem and iSubItem, which are read only when it found a row.
  Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    event.Skip();
    LVHITTESTINFO hit;
    hit.pt = event.GetPosition();
    const wxString tip = SubItemHitTest(hit) < 0 ? wxString() : wxString::FromUTF8(GetCutItemText(hit.iItem, hit.iSubItem));
    // Motion events come in a stream, so an unchanged tip is left alone rather than set again at
    // each step of the pointer.
    if (tip == GetToolTipText()) return;
    if (tip.empty())
      UnsetToolTip();
    else
      SetToolTip(tip);
  });
}

// The layout is tested as well as the item data, since the same number means something else in
// other layouts. The range check comes before GetItemData, so callers may pass -1 or a row past
// the end.
bool CMealList::IsDayTotalRow(int nItem) const {
  return m_nLayout == kMealReportAllMeals && nItem >= 0 && nItem < GetItemCount() &&
         GetItemData(nItem) == kMealRowDailyTotal;
}

wxFont CMealList::GetRowFont(int nItem) const { return IsDayTotalRow(nItem) ? GetFont().Bold() : GetFont(); }

// An empty result means either that the cell is not an Items cell or that its text fits. A cell
// measuring 180 in a column of 150 returns its text; one measuring exactly 150 returns nothing.
// Going through MeasureCell means total rows are judged by their bold width.
std::string CMealList::GetCutItemText(int nItem, int nColumn) const {
  if (m_nLayout != kMealReportAllMeals || nColumn != 2 || nItem < 0 || nItem >= GetItemCount()) return {};
  return MeasureCell(nItem, nColumn) > GetColumnWidth(nColumn) ? GetItemText(nItem, nColumn) : std::string();
}

void CMealList::SortByColumn(int column) {
  // Only the day sorts; another column leaves the arrow where it was.
  if (column != 0) return;
  if (m_nSortColumn >= 0) ClearHeaderSortArrow(*this, m_nSortColumn);
  // The direction is decided before m_nSortColumn is overwritten; afterwards the comparison would
  // hold at each click and a new column could not start ascending. With the arrow on column 0 and
  // TRUE set, the first click therefore turns to newest first.
  m_bSortAscending = m_nSortColumn == column ? !m_bSortAscending : TRUE;
  m_nSortColumn = column;
  SetHeaderSortArrow(*this, m_bSortAscending != FALSE, column);
  // Reorders the rows already in the list by their item data, so the layout must be one whose item
  // data is the day.
  SortItems(m_bSortAscending ? &CompareDaysAscending : &CompareDaysDescending, 0);
}

// Three ways to draw a cell: a daily total in bold with a line under it, a marked average drawn
// here in full, and the base class for the rest. Totals and marks belong to different layouts, so
// one cell can't be both.
void CMealList::DrawSubItem(wxDC& dc, int nItem, int nColumn, UINT itemState) {
  const int mark = m_nLayout == kMealReportNutrientSummary && nColumn == 1
                       ? MarkOf(GetItemData(nItem))
                       : kNutrientMarkNone;
  if (IsDayTotalRow(nItem)) {
    // The same dc may go on to draw other cells, so its font is kept and put back after the bold
    // text.
    const wxFont font = dc.GetFont();
    dc.SetFont(GetRowFont(nItem));
    CListCtrlEx::DrawSubItem(dc, nItem, nColumn, itemState);
    dc.SetFont(font);
    // The day ends under its total.
    wxRect cell;
    if (GetSubItemRect(nItem, nColumn, LVIR_BOUNDS, cell)) {
      dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)));
      // DrawLine leaves out its end point, hence the + 1: without it a gap of one pixel would show
      // between neighbouring cells.
      dc.DrawLine(cell.x, cell.GetBottom(), cell.GetRight() + 1, cell.GetBottom());
    }
    return;
  }
  if (mark == kNutrientMarkNone) {
    CListCtrlEx::DrawSubItem(dc, nItem, nColumn, itemState);
    return;
  }
  wxRect cell;
  if (!GetSubItemRect(nItem, nColumn, LVIR_BOUNDS, cell)) return;
  // The text centred in the cell less 9 pixels for the mark, 2 pixels down;
  // the mark 2 pixels right of the text, 4 pixels down.
  const std::string text = GetItemText(nItem, nColumn);
  const wxSize extent = dc.GetTextExtent(wxString::FromUTF8(text.c_str()));
  // In a cell 60 wide at x 0 with text 31 wide, room is 51, the text starts at 10 and ends at 41,
  // and the mark is drawn at 43. MeasureCell adds the same 9, so the two must change together.
  const int room = cell.width - 9;
  const int textLeft = cell.x + (room - extent.x) / 2;
  dc.DrawText(wxString::FromUTF8(text.c_str()), textLeft, cell.y + 2);
  // Unmarked cells have returned by now, so whatever is not below the minimum gets the icon for
  // above the maximum.
  const wxBitmap& icon = mark == kNutrientMarkBelowMinimum ? m_iconBelow : m_iconAbove;
  // An icon that failed to load only costs the mark; the text is already drawn.
  if (icon.IsOk()) dc.DrawBitmap(icon, textLeft + extent.x + 2, cell.y + 4, true);
}

int CMealList::MeasureCell(int nItem, int nColumn) const {
  const bool marked = m_nLayout == kMealReportNutrientSummary && nColumn == 1 &&
                      MarkOf(GetItemData(nItem)) != kNutrientMarkNone;
  if (IsDayTotalRow(nItem)) {
    const std::string text = GetItemText(nItem, nColumn);
    const wxFont bold = GetRowFont(nItem);
    // Exchanges the plain text's width for the bold one and keeps the rest of the base measure,
    // such as its padding: a base of 70 for text 50 wide, 56 in bold, gives 76.
    return CListCtrlEx::MeasureCell(nItem, nColumn) - TextWidth(text) + TextWidth(text, &bold);
  }
  // The mark takes 9 pixels right of the centred text.
  return CListCtrlEx::MeasureCell(nItem, nColumn) + (marked ? 9 : 0);
}

// ---- the view -----------------------------------------------------------------------------

CQVMealListWnd::CQVMealListWnd(CZynDoc* document, const SREPORTINFO& report, const CPeriod& period,
                               const void* filterBlock)
    : CQVReportWnd(document, period, kQVKindMealList, report, filterBlock) {}

CReportList* CQVMealListWnd::GetListCtrl() { return m_list; }

bool CQVMealListWnd::CreateList() {
  m_list = new CMealList(this, kIdList, ListRect().GetPosition(), ListRect().GetSize());
  // The list keeps its own copy of the layout, because its drawing, measuring and tip code test
  // it. It is set before columns and rows exist, so they are measured by the right rules from the
  // start.
  m_list->m_nLayout = GetLayout();
  // A colour of 0 stands for none given and leaves the list's own alternate row colour.
  if (m_report.color != 0) m_list->m_clrAltRow = m_report.color;
  m_list->Bind(EVT_ZOLM_LIST_CLICK, [this](CListViewEvent& event) {
    event.Skip();
    RunTracingExceptions("CQVMealListWnd::OnClick", [&] { OnListClick(event.iItem); });
  });
  // This event comes before the change takes effect, so a veto keeps the row from being selected
  // at all.
  m_list->Bind(EVT_ZOLM_LIST_ITEMCHANGING, [this](CListViewEvent& event) {
    if (!AllowItemChange(event.iItem, event.uOldState, event.uNewState)) event.Veto();
  });
  // The list's width is the view's, as the user sizes the main window: the
  // Items column makes way for the others.
  KeepPaneInItsWindow(*m_list);
  // Skipping lets the list handle its new size too. The event may arrive before the columns are
  // there, which FitItemsColumn checks for.
  m_list->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    FitItemsColumn();
  });
  m_list->Bind(EVT_ZOLM_LIST_HEADER_CLICK, [this](CListViewEvent& event) {
    RunTracingExceptions("CQVMealListWnd::OnHeaderClick", [&] { OnHeaderClick(event.iSubItem); });
  });
  // Refresh and the header clicks read this flag, so it has to agree with the ascending arrow that
  // InsertColumns sets next.
  if (GetLayout() != kMealReportNutrientSummary) m_list->m_bSortAscending = TRUE;
  InsertColumns();
  return true;
}

// Old columns are removed first, so a second call rebuilds the set instead of adding to it. The
// position in the vector becomes the list's column number, which the cell texts of Refresh rely
// on.
void CQVMealListWnd::InsertColumns() {
  while (m_list->GetColumnCount() > 0) m_list->DeleteColumn(0);
  const std::vector<SMealReportColumn> columns = GetMealReportColumns(GetLayout());
  for (std::size_t i = 0; i < columns.size(); ++i)
    m_list->InsertColumn(static_cast<int>(i), columns[i].title, columns[i].format, columns[i].width);
  if (GetLayout() == kMealReportDailyNutrients) m_nNutrientWidth = GetDailyNutrientColumnWidth();
  // The summary's titles do not sort (its header clicks do nothing); the
  // others' arrow starts on the day.
  if (GetLayout() == kMealReportNutrientSummary)
    m_list->m_nSortColumn = -1;
  else
    SetHeaderSortArrow(*m_list, true, 0);
}

// Compares with the width last applied and returns when nothing changed. Column 0 holds the day
// and is left out. Refresh calls this before it widens the columns to their content, so that
// widening starts from the profile's width.
void CQVMealListWnd::CheckNutrientColumnWidth() {
  const int width = GetDailyNutrientColumnWidth();
  if (width == m_nNutrientWidth) return;
  m_nNutrientWidth = width;
  for (int i = 1; i < m_list->GetColumnCount(); ++i) m_list->SetColumnWidth(i, width);
}

void CQVMealListWnd::FitItemsColumn() {
  constexpr int kItems = 2;
  // The columns up to 4 are needed for a sensible sum, and a size event can come before they are
  // inserted.
  if (m_list == nullptr || GetLayout() != kMealReportAllMeals || m_list->GetColumnCount() <= 4) return;
  int widest = m_list->HeadingWidth(kItems);
  // Measures all rows, not just those in view, so the width does not change while scrolling.
  for (int row = 0; row < m_list->GetItemCount(); ++row) widest = std::max(widest, m_list->MeasureCell(row, kItems));
  int others = 0;
  for (int column = 0; column < m_list->GetColumnCount(); ++column)
    if (column != kItems) others += m_list->GetColumnWidth(column);
  const int least = std::max(m_list->HeadingWidth(kItems), m_list->TextWidth(std::string(12, 'n')));
  // With a widest cell of 500, a row area of 800 and other columns taking 450, Items gets 350. If
  // the others took 780, only 20 would be left and the least width wins, so the columns together
  // run wider than the list.
  const int width = std::max(least, std::min(widest, m_list->GetRowAreaRect().width - others));
  // Setting the width only when it differs spares the list a needless layout on each size event.
  if (width != m_list->GetColumnWidth(kItems)) m_list->SetColumnWidth(kItems, width);
}

void CQVMealListWnd::ClearList() {
  if (m_list) m_list->DeleteAllItems();
  m_nRowCount = 0;
}

void CQVMealListWnd::Refresh() {
  if (!m_list) return;
  CWaitCursorGuard wait;
  const int layout = GetLayout();
  // The rows are read before the list changes: a read that fails leaves the
  // list as it was.
  std::vector<SMealReportDay> days;
  // Becomes true only after the report is built, so an exception on the way leaves it false and
  // the old rows stay. Having no document is not a failure: the days stay empty and the list is
  // cleared.
  bool read = false;
  RunTracingExceptions("CQVMealListWnd::Refresh", [&] {
    if (CZynDoc* doc = GetDocument())
      days = BuildMealReport(doc->m_Database, layout, m_period.from, m_period.to);
    read = true;
  });
  if (!read) return;
  // Redrawing stays off until rows and widths are settled, so the half-filled list is not painted.
  m_list->SetRedraw(false);
  ClearList();
  if (layout == kMealReportDailyNutrients) CheckNutrientColumnWidth();
  // The titles follow the profile: the energy unit may have changed since
  // the columns were made.
  const std::vector<SMealReportColumn> columns = GetMealReportColumns(layout);
  // Bounded by both counts, so a column list that differs in length from the list's columns can't
  // be overrun.
  for (std::size_t c = 0; c < columns.size() && static_cast<int>(c) < m_list->GetColumnCount(); ++c)
    m_list->SetColumnText(static_cast<int>(c), columns[c].title);
  // The summary has no sort direction and keeps the order in which its rows were built.
  const bool ascending = m_list->m_bSortAscending != FALSE || layout == kMealReportNutrientSummary;
  // The days are inserted whole, so the rows inside a day keep their order in both directions.
  // Newest first, day A with rows a1 a2 and then day B with b1 b2 ends as b1 b2 a1 a2.
  for (const SMealReportDay& day : days) {
    // Oldest first: each day at the end; newest first: each day at the top.
    int at = ascending ? m_list->GetItemCount() : 0;
    for (const SMealReportRow& row : day) {
      // The row's data becomes the item data that sorting, total rows, marks and clicks depend on.
      // A row without cells still gets an item, with an empty first column.
      const int index = m_list->InsertItem(LVIF_TEXT | LVIF_PARAM, at, row.cells.empty() ? "" : row.cells[0],
                                           0, 0, -1, static_cast<LPARAM>(row.data));
      for (std::size_t c = 1; c < row.cells.size(); ++c)
        m_list->SetItemText(index, static_cast<int>(c), row.cells[c]);
      // Steps on from the index the list returned, so the day's next row lands right below this
      // one.
      at = index + 1;
    }
  }
  m_nRowCount = m_list->GetItemCount();
  // Every column as wide as its title and its widest cell.
  m_list->WidenColumnsToContent();
  // Has to follow the widening, which makes Items as wide as its longest name. Only then are the
  // other columns' final widths known, and Items can be cut back to what they leave.
  FitItemsColumn();
  m_list->SetRedraw(true);
  // A list without rows is hidden, leaving its place to the view.
  m_list->Show(m_nRowCount > 0);
  Repaint();
}

void CQVMealListWnd::OnListClick(int item) {
  const int layout = GetLayout();
  // Only these two layouts carry a day in the item data. A click beside the rows gives a negative
  // item and is ignored.
  if (item < 0 || (layout != kMealReportIntake && layout != kMealReportDailyNutrients)) return;
  RequestJournalDay(static_cast<std::int64_t>(m_list->GetItemData(item)));
}

void CQVMealListWnd::RequestJournalDay(std::int64_t day) {
  if (CMainFrame* frame = FindMainFrame())
    frame->PostShowJournalDay(day);
}

bool CQVMealListWnd::AllowItemChange(int item, UINT oldState, UINT newState) const {
  if (!m_list) return true;
  // Only the step from unselected to selected counts, so focus changes and deselecting pass even
  // on the last row. In a list of 10, selecting row 9 is refused and row 8 is allowed.
  const bool selects = (newState & LVIS_SELECTED) && !(oldState & LVIS_SELECTED);
  return !(selects && item == m_list->GetItemCount() - 1);
}

void CQVMealListWnd::OnHeaderClick(int column) {
  if (column != 0 || !m_list) return;
  switch (GetLayout()) {
    case kMealReportAllMeals:
      // A day takes several rows here and their item data can be a row kind, such as the daily
      // total, so sorting by it would tear the days apart. The direction is turned and Refresh
      // inserts the days again in the new order.
      m_list->m_bSortAscending = !m_list->m_bSortAscending;
      if (m_list->m_nSortColumn >= 0) ClearHeaderSortArrow(*m_list, m_list->m_nSortColumn);
      m_list->m_nSortColumn = 0;
      SetHeaderSortArrow(*m_list, m_list->m_bSortAscending != FALSE, 0);
      Refresh();
      break;
    case kMealReportIntake:
    case kMealReportDailyNutrients:
      // The item data is the day here, so the rows are sorted in place without reading the
      // database.
      m_list->SortByColumn(0);
      break;
    default:
      break;
  }
}

// ---- printing ------------------------------------------------------------------------------

void CQVMealListWnd::OnBeginPrinting(CPrintCanvas* pDC, CPrintInfo* pInfo) {
  CQVReportWnd::OnBeginPrinting(pDC, pInfo);
  // Without a canvas there is no font to measure with, and the print positions fall back to their
  // fixed steps.
  if (pDC) {
    // Both layouts are prepared whatever the report is. Each reads cells only when its own report
    // is showing, and otherwise goes by the titles alone.
    LayOutNutrientPrintColumns(*pDC);
    LayOutIntakePrintColumns(*pDC);
  }
}

namespace {

// Where the nutrient line of "All Meals" starts (under Items) and its
// columns' least step.
constexpr int kNutrientLineX = 400;
constexpr int kNutrientColumnStep = 120;

}  // namespace

// The nutrient line of "All Meals" starts under Items (400) with a column
// every 120, and a column goes further right where the one before needs
// more: its widest title or value and the width of "M". Should that run
// past the page, the columns keep only a space between them, and if that is
// still too wide the line starts at the row's left, under Date. The titles
// name their units ("Carbs (g)") where the line holds them; where even the
// closest line does not, they are the short names alone.
void CQVMealListWnd::LayOutNutrientPrintColumns(CPrintCanvas& canvas) {
  constexpr int kMargin = 100;  // the rows' left, and as much kept on the right
  const std::vector<int> shown = GetShownMealNutrients(g_currentProfile.PrefNutrients);
  const int rows = m_list && GetLayout() == kMealReportAllMeals ? m_list->GetItemCount() : 0;
  // The values are printed in italics by PrintRow, so they are measured in italics. The font
  // returned here is put back at the end.
  const CPrintFont* old = canvas.SelectFont(GetPrintFontItalic());
  std::vector<int> values(shown.size(), 0);
  // The list's first five columns are fixed, so nutrient i stands in column 5 + i.
  for (int r = 0; r < rows; ++r)
    for (std::size_t i = 0; i < shown.size(); ++i)
      values[i] = std::max(values[i], canvas.GetTextExtent(m_list->GetItemText(r, 5 + static_cast<int>(i))).cx);
  const int letter = canvas.GetTextExtent("M").cx;
  const int space = canvas.GetTextExtent(" ").cx;
  // From here on the bold font stays selected, because measure() takes the titles' widths with it.
  canvas.SelectFont(GetPrintFontBold());
  std::vector<int> widest(shown.size(), 0);
  // Starts again from the values' widths at each call, so changing to short titles can make a
  // column narrower.
  const auto measure = [&](bool units) {
    for (std::size_t i = 0; i < shown.size(); ++i)
      widest[i] = std::max(values[i], canvas.GetTextExtent(NutrientPrintTitle(shown[i], units)).cx);
  };
  // Fills the positions and returns the right edge of the last column. With first 400, least 120,
  // gap 20 and widths 90, 130 and 80, the columns start at 400, 520 and 670 and the edge is 750.
  auto layOut = [&](int first, int least, int gap) {
    m_nutrientPrintX.assign(shown.size(), first);
    for (std::size_t i = 1; i < shown.size(); ++i)
      m_nutrientPrintX[i] = m_nutrientPrintX[i - 1] + std::max(least, widest[i - 1] + gap);
    return shown.empty() ? 0 : m_nutrientPrintX.back() + widest.back();
  };
  const int room = canvas.GetDrawRect().right - 2 * kMargin;
  // Each try overwrites the positions and the || stops at the first that fits, so that one
  // remains. If none fits, the last and tightest remains.
  const auto fits = [&] {
    return layOut(kNutrientLineX, kNutrientColumnStep, letter) <= room ||
           layOut(kNutrientLineX, 0, space) <= room || layOut(0, 0, space) <= room;
  };
  // PrintColumnHeaders reads this flag, so the titles printed are the ones measured here.
  m_bNutrientPrintUnits = true;
  measure(true);
  if (!fits()) {
    m_bNutrientPrintUnits = false;
    measure(false);
    // Called for the positions it leaves; its result no longer changes anything, as there is no
    // shorter form to try.
    fits();
  }
  canvas.SelectFont(old);
}

std::string CQVMealListWnd::NutrientPrintTitle(int nutrient, bool units) const {
  return units ? MealNutrientHeading(nutrient, true) : std::string(g_nutrientTable[nutrient].shortName);
}

// The energy report's columns: one every 200, further right where the one
// before needs more, its title (with its unit) in the bold font or a value,
// and the width of "M".
void CQVMealListWnd::LayOutIntakePrintColumns(CPrintCanvas& canvas) {
  const std::vector<SMealReportColumn> columns = GetMealReportColumns(kMealReportIntake);
  std::vector<int> widest(columns.size(), 0);
  const CPrintFont* old = canvas.SelectFont(GetPrintFontBold());
  for (std::size_t i = 0; i < columns.size(); ++i) widest[i] = canvas.GetTextExtent(columns[i].title).cx;
  // Titles were measured in bold, values in the normal print font, and the letter's width is taken
  // in the latter too.
  canvas.SelectFont(GetPrintFont());
  const int rows = m_list && GetLayout() == kMealReportIntake ? m_list->GetItemCount() : 0;
  for (int r = 0; r < rows; ++r)
    for (std::size_t i = 0; i < columns.size(); ++i)
      widest[i] = std::max(widest[i], canvas.GetTextExtent(m_list->GetItemText(r, static_cast<int>(i))).cx);
  const int letter = canvas.GetTextExtent("M").cx;
  canvas.SelectFont(old);
  m_intakePrintX.assign(columns.size(), 0);
  // With a letter of 20, a column 150 wide keeps the step of 200, and one 230 wide pushes the next
  // to 250 further on.
  for (std::size_t i = 1; i < columns.size(); ++i)
    m_intakePrintX[i] = m_intakePrintX[i - 1] + std::max(200, widest[i - 1] + letter);
}

int CQVMealListWnd::IntakePrintX(std::size_t i) const {
  // A column that was not laid out falls back to the plain step, so column 3 lands at 600.
  return i < m_intakePrintX.size() ? m_intakePrintX[i] : 200 * static_cast<int>(i);
}

int CQVMealListWnd::NutrientPrintX(std::size_t i) const {
  // The fallback follows the regular step: nutrient 2 lands at 400 + 2 * 120 = 640.
  return i < m_nutrientPrintX.size() ? m_nutrientPrintX[i] : kNutrientLineX + kNutrientColumnStep * static_cast<int>(i);
}

void CQVMealListWnd::PrintColumnHeaders(CPrintCanvas* pDC, int x, int* y) {
  const std::vector<int> shown = GetShownMealNutrients(g_currentProfile.PrefNutrients);
  switch (GetLayout()) {
    case kMealReportAllMeals: {
      // The same five positions stand in PrintRow; change both or the titles no longer stand over
      // their values.
      const int at[] = {0, 200, 400, 1400, 1600};
      const std::vector<SMealReportColumn> columns = GetMealReportColumns(kMealReportAllMeals);
      for (int i = 0; i < 5; ++i) pDC->TextOut(x + at[i], *y, columns[static_cast<std::size_t>(i)].title);
      // The nutrient titles take a second line, and the moved *y tells the caller so. With no
      // nutrients shown, the header stays on one line.
      if (!shown.empty()) {
        *y -= GetLineHeight();
        for (std::size_t i = 0; i < shown.size(); ++i)
          pDC->TextOut(x + NutrientPrintX(i), *y, NutrientPrintTitle(shown[i], m_bNutrientPrintUnits));
      }
      break;
    }
    case kMealReportIntake: {
      const std::vector<SMealReportColumn> columns = GetMealReportColumns(kMealReportIntake);
      for (std::size_t i = 0; i < columns.size(); ++i) pDC->TextOut(x + IntakePrintX(i), *y, columns[i].title);
      break;
    }
    case kMealReportDailyNutrients:
      pDC->TextOut(x, *y, "Date");
      // The start of 200 and the step of 150 have to match the daily nutrients case of PrintRow.
      for (std::size_t i = 0; i < shown.size(); ++i)
        pDC->TextOut(x + 200 + 150 * static_cast<int>(i), *y, g_nutrientTable[shown[i]].shortName);
      break;
    case kMealReportNutrientSummary:
      pDC->TextOut(x, *y, "Nutrient");
      pDC->TextOut(x + 300, *y, "Daily Avg");
      pDC->TextOut(x + 500, *y, "Required");
      pDC->TextOut(x + 700, *y, "Actual");
      break;
    default:
      break;
  }
}

void CQVMealListWnd::PrintRow(CPrintCanvas* pDC, int x, int* y, LVITEM* item) {
  // The item has to carry both its row number and its lParam: the cells are read by the first, and
  // the row kind or mark comes from the second.
  if (!m_list || item == nullptr) return;
  const int row = item->iItem;
  const int columns = m_list->GetColumnCount();
  auto cell = [&](int column) { return m_list->GetItemText(row, column); };
  switch (GetLayout()) {
    case kMealReportAllMeals: {
      const int at[] = {0, 200, 400, 1400, 1600};
      // A food's long name ends in "..." a letter before the amount, measured
      // in the printout's font, instead of running under it.
      const int itemsWidth = at[3] - at[2] - pDC->GetTextExtent("M").cx;
      auto print = [&](int c) {
        pDC->TextOut(x + at[c], *y, c == 2 ? pDC->FitTextToWidth(cell(c), itemsWidth) : cell(c));
      };
      // A meal's own row prints just its first three columns and no nutrient line, so it takes a
      // single line.
      if (item->lParam == kMealRowMeal) {
        for (int c = 0; c < 3; ++c) print(c);
        break;
      }
      for (int c = 0; c < 5; ++c) print(c);
      // Columns past the fifth are the nutrients, printed on a line of their own at the measured
      // positions. Moving *y hands the extra line back to the caller.
      if (columns > 5) {
        *y -= GetLineHeight();
        // The italic font is the one LayOutNutrientPrintColumns measured the values in; another
        // font could make them run into each other.
        const CPrintFont* old = pDC->SelectFont(GetPrintFontItalic());
        for (int c = 5; c < columns; ++c)
          pDC->TextOut(x + NutrientPrintX(static_cast<std::size_t>(c - 5)), *y, cell(c));
        pDC->SelectFont(old);
      }
      break;
    }
    case kMealReportIntake:
      for (int c = 0; c < columns; ++c) pDC->TextOut(x + IntakePrintX(static_cast<std::size_t>(c)), *y, cell(c));
      break;
    case kMealReportDailyNutrients:
      pDC->TextOut(x, *y, cell(0));
      // Column 1 prints at 200 and column 2 at 350, under the titles' positions.
      for (int c = 1; c < columns; ++c) pDC->TextOut(x + 200 + 150 * (c - 1), *y, cell(c));
      break;
    case kMealReportNutrientSummary: {
      pDC->TextOut(x, *y, cell(0));
      // On paper a sign stands in for the icon, so an average of 52 below the minimum prints as
      // "52-".
      const int mark = MarkOf(item->lParam);
      std::string average = cell(1);
      if (mark == kNutrientMarkBelowMinimum) average += "-";
      if (mark == kNutrientMarkAboveMaximum) average += "+";
      pDC->TextOut(x + 300, *y, average);
      pDC->TextOut(x + 500, *y, cell(2));
      pDC->TextOut(x + 700, *y, cell(3));
      break;
    }
    default:
      break;
  }
}

// ---- the shell's entry point ----------------------------------------------------------------

CQVBaseWnd* CreateQVMealListWnd(CZynDoc* document, const SREPORTINFO& report,
                                const CPeriod& period, const void* filterBlock) {
  return new CQVMealListWnd(document, report, period, filterBlock);
}
