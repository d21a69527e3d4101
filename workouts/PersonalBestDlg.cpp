/*
 * Shows the personal-best workouts in an owner-drawn, sortable list. FillList looks up each key of
 * g_personalBestKeys in the document and keeps the workouts found in m_rows, while each list item
 * carries a raw pointer to its workout as item data. Sorting, painting and opening a row all go
 * through that pointer, so items and m_rows must be emptied and refilled together. A click on a
 * row is posted with CallAfter to OpenRow, which calls m_showRecord and then fills the list again.
 * The sort column and direction live in the list control, so they survive a refill.
 */
#include "workouts/PersonalBestDlg.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "controls/ListViewHelpers.h"
#include "controls/MsgBox.h"
#include "controls/ReportListExtents.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/PersonalBests.h"
#include "core/system/TraceLog.h"
#include "core/text/Units.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "resources/Resource.h"
#include "shell/frame/MainFrame.h"
#include "workouts/WorkoutFeatures.h"

namespace {

// Gives an empty string for a day number outside the table, so the row then shows its date alone.
std::string DayName(const CTime& date) {
  const int day = date.GetDayOfWeek();
  return day >= 0 && static_cast<std::size_t>(day) < g_dayNames.size() ? g_dayNames[day] : std::string();
}

int Sign(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The sort callback: a and b are the item data that FillList stored, and the third value is the
// list itself, which holds the column and direction. Descending order only flips the sign, so
// equal rows stay equal.
int CompareRows(LPARAM a, LPARAM b, LPARAM list) {
  const auto* owner = reinterpret_cast<const CPersonalBestList*>(list);
  const int result = ComparePersonalBests(*reinterpret_cast<const CWorkout*>(a),
                                          *reinterpret_cast<const CWorkout*>(b), owner->m_nSortColumn);
  return owner->m_nSortAscending ? result : -result;
}

}  // namespace

// A column outside 0 to 3 makes all rows equal.
int ComparePersonalBests(const CWorkout& a, const CWorkout& b, int column) {
  switch (column) {
    case 0:
      // Dates are compared by the same kind of key the list is built from; a 32-bit key fits a
      // double exactly.
      return Sign(static_cast<double>(PersonalBestKey(a.Date)), static_cast<double>(PersonalBestKey(b.Date)));
    case 1:
      return Sign(static_cast<double>(a.Duration.GetTotalSeconds()),
                  static_cast<double>(b.Duration.GetTotalSeconds()));
    case 2:
      return Sign(a.Calories, b.Calories);
    case 3:
      // Distances may be in different units, so both are brought to metres first: 5 km (5000 m)
      // ranks above 3 miles (about 4828 m), although a kilometre is shorter.
      return Sign(ConvertDistanceToMeters(a.Distance, a.Distance_Unit),
                  ConvertDistanceToMeters(b.Distance, b.Distance_Unit));
    default:
      return 0;
  }
}

// Falls back to the base class's painting when no dialog is attached, which is the state the
// dialog's destructor leaves behind.
void CPersonalBestList::DrawItem(DRAWITEMSTRUCT* dis) {
  if (m_pOwner)
    m_pOwner->DrawRow(dis);
  else
    CReportList::DrawItem(dis);
}

CPersonalBestDlg::CPersonalBestDlg(CZynDoc* doc, wxWindow* parent)
    : CResizableDialog(IDD, kPlacementKey, parent), m_pDoc(doc) {
  SetTitle("Personal Best");
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndList = new CPersonalBestList(this, kIdList, wxDefaultPosition, wxSize(380, 220),
                                    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED);
  m_wndList->m_pOwner = this;
  top->Add(m_wndList, 1, wxEXPAND | wxALL, 10);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(new wxStaticText(this, wxID_ANY, "Click on the headers to change the sort order."), 1,
              wxALIGN_CENTER_VERTICAL);
  bottom->Add(new wxButton(this, wxID_CANCEL, "Close"), 0, wxLEFT, 10);
  top->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);

  // The default way to open a workout: the main frame is looked up at the time of the call from
  // the top-level window of the dialog's parent. Without a main frame it does nothing and returns
  // 0.
  m_showRecord = [this](const CWorkout& workout) -> long {
    auto* frame = dynamic_cast<CMainFrame*>(GetParentWnd() ? wxGetTopLevelParent(GetParentWnd()) : nullptr);
    return frame ? frame->ShowRecord(kShowRecordWorkout, &workout) : 0;
  };

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  Bind(EVT_ZOLM_LIST_HEADER_CLICK, [this](CListViewEvent& event) { OnHeaderClick(event.iSubItem); });
  Bind(EVT_ZOLM_LIST_CLICK, [this](CListViewEvent& event) {
    const int item = event.iItem;
    // A negative index means that no row was hit.
    if (item < 0) return;
    // The editor runs modally: not inside the list's own mouse handling.
    CallAfter([this, item] {
      RunTracingExceptions("CPersonalBestDlg::OpenRow", [this, item] { OpenRow(item); });
    });
  });
}

// The list is a child window and is destroyed only by the base class, after this dialog's own
// members are gone. Clearing the back pointer keeps a late paint from reaching DrawRow.
CPersonalBestDlg::~CPersonalBestDlg() {
  if (m_wndList) m_wndList->m_pOwner = nullptr;
}

bool CPersonalBestDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  // No anchors: the sizer places the list, the hint and Close at every size
  // (anchoring the list and Close left the hint under the grown list).

  if (m_pDoc) {
    // The image list belongs to the document; only a pointer to it is kept. It stays null without
    // a document, and DrawRow then leaves out the icons.
    if (auto* images = dynamic_cast<CActivityImageList*>(m_pDoc->m_activityImages.GetList())) {
      m_pImages = &images->GetList();
    }
  }
  // Measured in the list's own font, which DrawRow also uses, so the offsets worked out here fit
  // the painted text.
  wxClientDC dc(m_wndList);
  dc.SetFont(m_wndList->GetFont());
  m_cxWidestDayName = 0;
  for (std::size_t day = 1; day < g_dayNames.size(); ++day)
    m_cxWidestDayName = std::max(m_cxWidestDayName, dc.GetTextExtent(wxString::FromUTF8(g_dayNames[day])).x);
  // The sample date has two digits in both day and month, so the width does not come from a short
  // date.
  const int dateWidth = dc.GetTextExtent(wxString::FromUTF8(FormatShortDate(CTime(2000, 12, 12, 0, 0, 0)))).x;
  // Columns are added only to a list that has none, so a repeated call would not double them.
  if (m_wndList->GetColumnCount() == 0) {
    // The painter's fixed parts take 2 + 18 + 2 + 3 = 25 pixels, so 28 leaves 3 to spare. With day
    // names up to 60 and dates of 65 pixels the column is 153 wide and the painter needs 150.
    m_wndList->InsertColumn(0, "Workouts", LVCFMT_LEFT, m_cxWidestDayName + dateWidth + 28);
    m_wndList->InsertColumn(1, "Time", LVCFMT_CENTER, 50);
    m_wndList->InsertColumn(2, "Calories", LVCFMT_CENTER, 50);
    m_wndList->InsertColumn(3, "Distance", LVCFMT_CENTER, 60);
  }
  FillList();
  // Column 0 as the painter lays it out: icon, day names, dates, the gap.
  SetReportCellHook(m_wndList, {[this, dateWidth](int, int column) {
                                  if (column == 0)
                                    return kIconIndent + kDayNameOffset + m_cxWidestDayName +
                                           kDateGap + dateWidth + kColumnGap;
                                  return -1;
                                },
                                nullptr, nullptr});
  // Runs after FillList, when the row texts and the energy column's header are in place.
  for (int column = 1; column < m_wndList->GetColumnCount(); ++column)
    WidenReportColumn(*m_wndList, column);
  // The keys are tested, not the rows: when keys exist but none of their workouts is found, the
  // list is empty and no message appears.
  if (g_personalBestKeys.empty()) {
    // Shown and painted first, then the message over it.
    CallAfter([this] { ShowEmptyMessage(); });
  }
  return true;
}

// Update paints what is still pending at once, so the list is drawn before the modal message
// covers it.
void CPersonalBestDlg::ShowEmptyMessage() {
  if (IsShown()) Update();
  ShowMsgBox(IDS_NO_PERSONAL_BESTS, MB_OK, kEmptyMessageKey, -1);
}

// The items are removed before m_rows is cleared, because they point into it. Every pointer from
// GetRowWorkout is invalid after this call.
void CPersonalBestDlg::FillList() {
  m_wndList->SetRedraw(false);
  m_wndList->DeleteAllItems();
  m_rows.clear();
  // The energy column names the unit its figures are in: "kJ" or "Calories".
  m_wndList->SetColumnText(2, GetEnergyUnitLabel());
  if (m_pDoc) {
    for (const DWORD key : g_personalBestKeys) {
      // Each workout has its own heap block, so its address in the item data stays the same when
      // the pointer moves into m_rows and when that vector grows.
      auto workout = std::make_unique<CWorkout>();
      // The key is the low 32 bits of the time, unsigned: dates after 2038 too.
      if (!m_pDoc->m_WorkoutRS.FindExactWorkout(CTime(static_cast<std::int64_t>(key)), *workout))
        continue;  // deleted since: the key stays in the list
      const int item = m_wndList->InsertItem(LVIF_TEXT | LVIF_PARAM, m_wndList->GetItemCount(), "", 0, 0, 0,
                                             reinterpret_cast<LPARAM>(workout.get()));
      SetRowTexts(item, *workout);
      m_rows.push_back(std::move(workout));
    }
  }
  // Rows read again keep the order the user chose.
  if (m_bUserSorted) m_wndList->SortItems(&CompareRows, reinterpret_cast<LPARAM>(m_wndList));
  m_wndList->SetRedraw(true);
}

// The tab in column 0 separates day name and date; DrawRow splits the text there and places the
// parts itself. A duration, energy or distance of zero leaves its cell blank.
void CPersonalBestDlg::SetRowTexts(int item, const CWorkout& workout) {
  m_wndList->SetItemText(item, 0, DayName(workout.Date) + "\t" + FormatShortDate(workout.Date));
  m_wndList->SetItemText(item, 1,
                         workout.Duration.GetTotalSeconds() > 0 ? FormatWorkoutDuration(workout.Duration) : "");
  m_wndList->SetItemText(item, 2,
                         workout.Calories != 0 ? std::to_string(KcalToEnergyUnitRounded(workout.Calories)) : "");
  m_wndList->SetItemText(item, 3,
                         workout.Distance > 0 ? FormatShownDistance(workout.Distance, workout.Distance_Unit) : "");
}

// The list still owns the result, which is valid only until the next FillList.
const CWorkout* CPersonalBestDlg::GetRowWorkout(int item) const {
  if (item < 0 || item >= m_wndList->GetItemCount()) return nullptr;
  return reinterpret_cast<const CWorkout*>(m_wndList->GetItemData(item));
}

// A click on the current sort column reverses it; another column starts ascending. The fields
// start as column 0 and not ascending, so the first click on header 0 turns it ascending and the
// second descending. A click on header 3 then clears the old arrow and sorts by distance,
// ascending.
void CPersonalBestDlg::OnHeaderClick(int column) {
  if (column < 0 || column >= m_wndList->GetColumnCount()) return;
  if (column == m_wndList->m_nSortColumn) {
    m_wndList->m_nSortAscending = m_wndList->m_nSortAscending ? 0 : 1;
  } else {
    ClearHeaderSortArrow(*m_wndList, m_wndList->m_nSortColumn);
    m_wndList->m_nSortColumn = column;
    m_wndList->m_nSortAscending = 1;
  }
  SetHeaderSortArrow(*m_wndList, m_wndList->m_nSortAscending != 0, column);
  m_bUserSorted = true;
  m_wndList->SortItems(&CompareRows, reinterpret_cast<LPARAM>(m_wndList));
}

// Works on a copy, so the workout handed to m_showRecord does not depend on the rows staying
// alive. The list is filled again whatever the call returned, since the workout may have been
// changed or deleted meanwhile. The index is checked here because the click was posted and the
// rows may differ by now.
bool CPersonalBestDlg::OpenRow(int item) {
  const CWorkout* row = GetRowWorkout(item);
  if (!row) return false;
  const CWorkout copy = *row;
  if (m_showRecord) m_showRecord(copy);
  FillList();
  return true;
}

void CPersonalBestDlg::DrawRow(DRAWITEMSTRUCT* dis) {
  wxDC& dc = *dis->hDC;
  const int item = dis->itemID;
  const wxRect row = dis->rcItem;
  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  const COLORREF text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  // The whole row is filled first, so no old text or selection colour remains between the cells.
  dc.SetBrush(wxBrush(ToWxColour(back)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(row);
  dc.SetTextForeground(ToWxColour(text));
  dc.SetFont(m_wndList->GetFont());

  const CWorkout* workout = GetRowWorkout(item);
  // Column 0: icon, day name, and the dates lined up after the widest day.
  const int left0 = m_wndList->GetColumnLeft(0);
  // Column 0 ends kColumnGap before column 1: if that starts at 150, text and icon stop at 147.
  // With a single column there is no neighbour, so the full width is used.
  const int right0 = m_wndList->GetColumnCount() > 1 ? m_wndList->GetColumnLeft(1) - kColumnGap
                                                     : left0 + m_wndList->GetColumnWidth(0);
  const wxRect cell0(left0 + kIconIndent, row.y, std::max(0, right0 - left0 - kIconIndent), row.height);
  // A column dragged too narrow has no room left, and nothing of column 0 is drawn.
  if (cell0.width > 0) {
    wxDCClipper clip(dc, cell0);
    const int iconX = cell0.x;
    if (workout && m_pImages && m_pDoc) {
      const int image = m_pDoc->GetActivityImage(workout->Activity, nullptr);
      if (image >= 0 && image < m_pImages->GetImageCount()) {
        const wxSize size = m_pImages->GetSize();
        // Centres the icon vertically: a 16-pixel icon in a 20-pixel row starts 2 pixels down.
        m_pImages->Draw(image, dc, iconX, row.y + (row.height - size.y) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
      }
    }
    const std::string full = m_wndList->GetItemText(item, 0);
    // A text without a tab is drawn wholly as the day part, with an empty date.
    const auto tab = full.find('\t');
    const std::string day = tab == std::string::npos ? full : full.substr(0, tab);
    const std::string date = tab == std::string::npos ? std::string() : full.substr(tab + 1);
    const int dayX = iconX + kDayNameOffset;
    // The widest day name sets the offset for all rows, so the dates line up: with the column at 0
    // and a widest name of 60, the icon is at 2, the day at 20 and the date at 82.
    const int dateX = dayX + m_cxWidestDayName + kDateGap;
    DrawText(dc, day, wxRect(dayX, row.y, std::max(0, right0 - dayX), row.height),
             DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    DrawText(dc, date, wxRect(dateX, row.y, std::max(0, right0 - dateX), row.height),
             DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  for (int column = 1; column < m_wndList->GetColumnCount(); ++column) {
    const wxRect cell(m_wndList->GetColumnLeft(column), row.y, m_wndList->GetColumnWidth(column), row.height);
    wxDCClipper clip(dc, cell);
    DrawText(dc, m_wndList->GetItemText(item, column), cell,
             DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
}

// The document comes from the main frame above the parent. Without one the dialog still opens,
// with no rows.
int RunPersonalBestDlg(wxWindow* parent) {
  auto* frame = dynamic_cast<CMainFrame*>(parent ? wxGetTopLevelParent(parent) : nullptr);
  CPersonalBestDlg dlg(frame ? &frame->GetDocument() : nullptr, parent);
  return dlg.ShowModal();
}
