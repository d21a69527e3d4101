/*
 * Asks what to do with a run whose day already holds workouts: add a new one, or update or attach
 * to a listed one. RunExistingWorkoutDlg is the way in; it skips the dialog for an empty day and
 * copies the answer out before the dialog is destroyed. OnInitDialog has FillList walk the day,
 * which fills the list and also settles the preselected row, the preselected choice and
 * m_bSameTime. OnOK turns the radios and the selection into m_nChoice and m_resultWorkout. The
 * list's item data owns a heap copy of the workout per row, made by SetRow and released by
 * FreeRows.
 */
#include "devices/gui/ExistingWorkoutDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "controls/ControlEvents.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "core/db/WorkoutRS.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "workouts/WorkoutFeatures.h"

namespace {

// Indexed by the choice number, so the order must stay in step with kIdChoices and with the values
// of m_nChoice.
const char* const kChoiceTexts[] = {
    "Add a new workout.",
    "Attach the data file and update the selected workout accordingly.",
    "Attach the data file to the selected workout only.",
};

constexpr int kListWidth = 420;

// Why "Add a new workout." is greyed, in sight beside it.
constexpr char kNoNewWorkoutReason[] =
    "A workout already starts at that second: the file can update it or be attached to it.";

CTime DayStart(const CTime& time) {
  return CTime(time.GetYear(), time.GetMonth(), time.GetDay(), 0, 0, 0);
}

// Walks the workouts of the day of `start`, in the finder's order.
template <typename F>
void ForEachWorkoutOfDay(CZynDoc& document, const CTime& start, F f) {
  // The day is the half-open range from midnight up to 86400 seconds later, so a workout at the
  // next midnight is left out. The callback returns false to end the walk early; the document's
  // shared finder is closed either way.
  const CTime begin = DayStart(start);
  const CTime end = begin + CTimeSpan(86400);
  CWorkoutRS& finder = document.m_WorkoutRS;
  CWorkout workout;
  for (BOOL found = finder.FindFirstWorkoutFromDay(start, workout);
       found && workout.Date >= begin && workout.Date < end;
       found = finder.ReadWorkoutByDateNext(workout)) {
    if (!f(workout)) break;
  }
  finder.Close();
}

}  // namespace

const char kRunSameTimeMessage[] =
    "A workout already exists at the exact same time as the run. The run can update that "
    "workout or be attached to it, but not be added as a new workout.";

// Fills the count into the resource text. For one workout the resource's first sentence is
// replaced by a singular one, and whatever follows the first period with two spaces is kept.
std::string SameDayWorkoutsText(int count) {
  std::string text = LoadResString(IDS_SAME_DAY_WORKOUTS);
  if (count == 1) {
    // The explanation after the count's sentence serves one workout too.
    const std::size_t explanation = text.find(".  ");
    // Adding 1 skips the resource's own period, because the fixed sentence already ends with one;
    // the two spaces after it stay as the separator. Without that mark in the text, the fixed
    // sentence stands alone.
    return "There is 1 workout on the same day." + (explanation == std::string::npos ? std::string() : text.substr(explanation + 1));
  }
  const std::size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(count));
  return text;
}

bool HasWorkoutAtSameTime(CZynDoc& document, const CTime& start) {
  CWorkout workout;
  const BOOL found = document.m_WorkoutRS.FindExactWorkout(start, workout);
  document.m_WorkoutRS.Close();
  return found != 0;
}

bool HasWorkoutOnDay(CZynDoc& document, const CTime& start) {
  bool any = false;
  // Returning false at the first workout stops the walk, since one is enough for the answer.
  ForEachWorkoutOfDay(document, start, [&](const CWorkout&) {
    any = true;
    return false;
  });
  return any;
}

CExistingWorkoutDlg::CExistingWorkoutDlg(const CTime& start, CZynDoc* document, wxWindow* parent)
    : CDialogEx(IDD, parent, "Existing Workout"), m_pDoc(document), m_start(start) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndLabel = new wxStaticText(this, kIdLabel, "There is 1 workout on the same day.");
  top->Add(m_wndLabel, 0, wxEXPAND | wxALL, 10);
  m_wndList = new CListCtrlEx(this, kIdList, wxDefaultPosition, wxSize(kListWidth, 140));
  top->Add(m_wndList, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  top->AddSpacer(8);
  for (std::size_t i = 0; i < m_wndChoices.size(); ++i) {
    // Starting the group at the first radio alone makes the three exclude one another.
    m_wndChoices[i] = new wxRadioButton(this, kIdChoices[i], ToWx(kChoiceTexts[i]),
                                        wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    top->Add(m_wndChoices[i], 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
    if (i == 0) {
      m_wndNoNewReason = new wxStaticText(this, wxID_ANY, kNoNewWorkoutReason);
      m_wndNoNewReason->Wrap(kListWidth);
      // Hidden before the sizer is fitted, so it takes no room until OnInitDialog shows it and
      // fits the dialog again.
      m_wndNoNewReason->Hide();
      // Indented to the choice's text, beside the radio's mark.
      top->Add(m_wndNoNewReason, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
    }
  }
  top->Add(MakeOkCancelRow(), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  m_wndList->Bind(EVT_ZOLM_LIST_DBLCLK, [this](CListViewEvent& event) {
    if (event.iItem >= 0) OnDblClkList(event.iItem);
  });
}

// The list is a child window that the base class destroys later, so its item data can still be
// read here.
CExistingWorkoutDlg::~CExistingWorkoutDlg() { FreeRows(); }

// Must run before the items are deleted, as the item data holds the only pointers to the copies.
// Zeroing the data makes a second call harmless: deleting null does nothing.
void CExistingWorkoutDlg::FreeRows() {
  if (!m_wndList) return;
  for (int i = 0; i < m_wndList->GetItemCount(); ++i) {
    delete reinterpret_cast<CWorkout*>(m_wndList->GetItemData(i));
    m_wndList->SetItemData(i, 0);
  }
}

// Serves new and existing rows alike. A row without a copy gets one allocated; otherwise the copy
// is overwritten in place, so the row keeps its pointer and nothing leaks when an edited workout
// is shown again.
void CExistingWorkoutDlg::SetRow(int item, const CWorkout& workout) {
  auto* copy = reinterpret_cast<CWorkout*>(m_wndList->GetItemData(item));
  if (copy == nullptr) {
    copy = new CWorkout(workout);
    m_wndList->SetItemData(item, reinterpret_cast<LPARAM>(copy));
  } else {
    *copy = workout;
  }
  m_wndList->SetItemImage(item, m_pDoc ? m_pDoc->GetActivityImage(workout.Activity, nullptr) : -1);
  m_wndList->SetItemText(item, 0, m_pDoc ? m_pDoc->GetActivityName(workout.Activity) : "");
  m_wndList->SetItemText(item, 1, FormatTimeOfDay(workout.Date, false));
  m_wndList->SetItemText(item, 2, FormatTimeSpan(workout.Duration.GetTotalSeconds(),
                                                 g_currentProfile.UseSeconds != 0));
}

bool CExistingWorkoutDlg::FillList() {
  FreeRows();
  m_wndList->DeleteAllItems();
  m_nMarked = -1;
  m_bSameTime = false;
  if (!m_pDoc || !HasWorkoutOnDay(*m_pDoc, m_start)) return false;

  // The columns are set up on the first fill only; a refill finds them in place and keeps their
  // widths.
  if (m_wndList->GetColumnCount() == 0) {
    if (auto* images = dynamic_cast<CActivityImageList*>(m_pDoc->m_activityImages.GetList()))
      m_wndList->SetImageList(&images->GetList(), LVSIL_SMALL);
    // 141 covers the two 70 pixel columns and one pixel more. With a client width of 420 and a
    // scroll bar of 15, the first column gets 420 - 15 - 141 = 264.
    const int width = m_wndList->GetClientSize().GetWidth() -
                      wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) - 141;
    m_wndList->InsertColumn(0, "Workout", LVCFMT_LEFT, std::max(width, 60));
    m_wndList->InsertColumn(1, "Time", LVCFMT_LEFT, 70);
    m_wndList->InsertColumn(2, "Duration", LVCFMT_LEFT, 70);
  }
  ForEachWorkoutOfDay(*m_pDoc, m_start, [&](const CWorkout& workout) {
    const int row = m_wndList->InsertItem(m_wndList->GetItemCount(), "");
    SetRow(row, workout);
    // Signed seconds from the run's start. For a run at 10:00:00 and workouts at 9:57, 10:00 and
    // 10:04 the values are -180, 0 and 240: the first two are marked in turn, and the third is
    // passed over because the exact match has set m_bSameTime. Without an exact match the last
    // workout inside the window stays marked.
    const std::int64_t apart = (workout.Date - m_start).GetTotalSeconds();
    // The workout at the very start wins over one merely close to it.
    if (apart >= -kSameTimeWindow && apart <= kSameTimeWindow && !m_bSameTime) {
      m_nMarked = row;
      m_nChoice = 1;
    }
    if (apart == 0) m_bSameTime = true;
    return true;
  });
  const int rows = m_wndList->GetItemCount();
  // Time and Duration as wide as their titles and texts (a larger font
  // needs more than the designed 70 pixels); the workout's column gives up
  // what they take beyond the list's width, down to its own texts' need.
  const int designed =
      m_wndList->GetColumnWidth(0) + m_wndList->GetColumnWidth(1) + m_wndList->GetColumnWidth(2);
  m_wndList->WidenColumnsToContent();
  int workoutNeed = m_wndList->HeadingWidth(0);
  for (int row = 0; row < rows; ++row) workoutNeed = std::max(workoutNeed, m_wndList->MeasureCell(row, 0));
  // Example: widths of 264, 70 and 70 make 404. If the texts widen the last two to 84 and 90, the
  // sum is 438 and over is 34, so the first column shrinks to 230, or to workoutNeed if that is
  // larger.
  const int over = m_wndList->GetColumnWidth(0) + m_wndList->GetColumnWidth(1) +
                   m_wndList->GetColumnWidth(2) - designed;
  if (over > 0)
    m_wndList->SetColumnWidth(0, std::max(workoutNeed, m_wndList->GetColumnWidth(0) - over));
  m_wndLabel->SetLabel(ToWx(SameDayWorkoutsText(rows)));
  m_wndLabel->Wrap(kListWidth);
  m_wndList->SelectSingleItem(m_nMarked >= 0 ? m_nMarked : 0);
  return rows > 0;
}

bool CExistingWorkoutDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // Has to come before the radios are set, because it decides m_nChoice and m_bSameTime. An exact
  // match also moves the choice to 1, so the radio disabled below is not the one preselected.
  FillList();
  for (std::size_t i = 0; i < m_wndChoices.size(); ++i)
    m_wndChoices[i]->SetValue(static_cast<int>(i) == m_nChoice);
  // The store would refuse a second workout at the same start: not offered.
  m_wndChoices[0]->Enable(!m_bSameTime);
  if (m_bSameTime) m_wndChoices[0]->SetToolTip(ToWx(kRunSameTimeMessage));
  m_wndNoNewReason->Show(m_bSameTime);
  Layout();
  Fit();
  return true;
}

// Each failed check returns without closing, so the user can correct the answer. m_nChoice is read
// afresh from the radios on every attempt.
void CExistingWorkoutDlg::OnOK() {
  m_nChoice = -1;
  for (std::size_t i = 0; i < m_wndChoices.size(); ++i)
    if (m_wndChoices[i]->GetValue()) m_nChoice = static_cast<int>(i);
  if (m_nChoice < 0) {
    UiMessageBox("Please make a selection.", MB_OK | MB_ICONEXCLAMATION, "", this);
    return;
  }
  if (m_nChoice == 0 && m_bSameTime) {
    UiMessageBox(kRunSameTimeMessage, MB_OK | MB_ICONEXCLAMATION, "", this);
    return;
  }
  // Adding needs no row, so m_resultWorkout is filled for update and attach alone. It is a copy by
  // value, because the row's own workout is deleted with the dialog.
  if (m_nChoice > 0) {
    const int item = m_wndList->GetNextItem(-1, LVNI_SELECTED);
    const auto* copy = item >= 0 ? reinterpret_cast<const CWorkout*>(m_wndList->GetItemData(item))
                                 : nullptr;
    if (copy == nullptr) {
      UiMessageBox("Please select a workout.", MB_OK | MB_ICONEXCLAMATION, "", this);
      return;
    }
    m_resultWorkout = *copy;
  }
  CloseDialog(IDOK);
}

void CExistingWorkoutDlg::OnDblClkList(int item) {
  const auto* copy = reinterpret_cast<const CWorkout*>(m_wndList->GetItemData(item));
  if (copy == nullptr || !m_pDoc) return;
  // Kept by value: its start time is the key for reading the stored workout back after the editor
  // closes.
  const CWorkout before = *copy;
  if (RunDailyWorkoutDlg(this, before, FALSE) != IDOK) return;
  // The stored workout as the editor left it (at its own time, or moved).
  CWorkoutRS finder(m_pDoc->m_Database);
  CWorkout after;
  if (finder.FindExactWorkout(before.Date, after)) SetRow(item, after);
}

// `choice` is reset to 0 before anything else, so it is also 0 after a cancel or an empty day.
// `chosen` is left untouched in those two cases.
int RunExistingWorkoutDlg(wxWindow* parent, CZynDoc& document, const CTime& start, int& choice,
                          CWorkout& chosen) {
  choice = 0;
  // A day without workouts leaves nothing to ask.
  if (!HasWorkoutOnDay(document, start)) return IDOK;
  if (!parent && wxTheApp) parent = wxTheApp->GetTopWindow();
  CExistingWorkoutDlg dialog(start, &document, parent);
  if (dialog.ShowModal() != IDOK) return IDCANCEL;
  choice = dialog.m_nChoice;
  chosen = dialog.m_resultWorkout;
  return IDOK;
}
