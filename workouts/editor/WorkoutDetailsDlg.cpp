/*
 * Lays out a page of gear rows, custom-field rows and one of three set lists, and carries out the
 * commands on the sets. The kind kept in m_nKind and the laps bit of the workout decide which list
 * is current, and the handlers reach it through GetCurrentList, so what is shown has to change
 * together with those two. Commands come from the list's menu, the add-row event and the erase
 * button. Editing works on a copy of the set, which reaches the list after OK.
 */
#include "workouts/editor/WorkoutDetailsDlg.h"

#include <wx/menu.h>
#include <wx/settings.h>

#include "controls/ReportListExtents.h"
#include "controls/ButtonEx.h"
#include "controls/HtmlStatic.h"
#include "controls/SeparatorCtrl.h"
#include "core/text/Colors.h"
#include "core/db/TypedName.h"
#include "core/text/Units.h"
#include "core/db/TypedNameRS.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/Clipboard.h"
#include "platform/UiService.h"
#include "resources/StringTable.h"
#include "workouts/editor/ExerciseWorkoutDlg.h"
#include "workouts/editor/IntervalWorkoutDlg.h"
#include "workouts/editor/WorkoutSetList.h"
#include "workouts/tracking/WorkoutChartDlg.h"

namespace {

constexpr unsigned kStrEraseLaps = 227;
constexpr unsigned kStrEraseIntervals = 228;
constexpr int kIconGear = 2137;
constexpr int kIconCustomField = 2134;
constexpr int kIconErase = 353;

const char kEnterExercise[] = "Enter Exercise";
const char kEnterInterval[] = "Enter Interval";
const char kEnterLap[] = "Enter Lap";
const char kExerciseDeleted[] =
    "The information about this exercise has been deleted and cannot be edited.";
const char kIntervalDeleted[] =
    "The information about this interval has been deleted and cannot be edited.";
const char kCannotChart[] = "This %s cannot be charted. Please review it prior to charting it.";
constexpr unsigned kStrEraseAll = 229;
const char kEmptyField[] = "<...>";
const char kEditField[] = "Edit Field";

// The page's least size in dialog units; the lists take what is left below
// the rows, from y 106 down at the least.
constexpr int kPageWidth = 403;
constexpr int kPageHeight = 226;
constexpr int kListTop = 106;
constexpr int kListChoiceWidth = 64;

// The caption colour of the editor's headings: the theme's mid-tone darkened
// by half, as on the General page.
COLORREF HeadingColor() { return GetDarkerShade(GetThemeColor(3029), 128); }

}  // namespace

CWorkoutDetailsDlg::CWorkoutDetailsDlg(wxWindow* parent, CZynDoc* document, CWorkout* workout)
    : wxPanel(parent, IDD), m_pDoc(document), m_pWorkout(workout) {
  // The dialogs run through replaceable functions that take the wxDialog base, so one function
  // serves the three set editors.
  m_runSetDlg = [](wxDialog& dlg) { return dlg.ShowModal(); };
  m_runChartDlg = [](wxDialog& dlg) { return dlg.ShowModal(); };
  auto dus = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  // The design's sizes are the least: rows and names take what their texts
  // need at the page's font, and the page grows with them.
  SetMinSize(dus(kPageWidth, kPageHeight));
  const int gap = dus(4, 0).x;
  const int rowGap = dus(0, 5).y;

  const COLORREF heading = HeadingColor();
  auto makeHeading = [&](int id, const char* text, int w) {
    auto* ctrl = new CSeparatorCtrl(this, id, text, wxDefaultPosition, dus(w, 10));
    ctrl->m_clrLine = heading;
    ctrl->Refresh();
    return ctrl;
  };
  // A name of a row: as wide as its text (the design's width is the least
  // of its column, kept by a row of spacers below the rows).
  auto makeName = [&](int id) {
    return new wxStaticText(this, id, kEmptyField, wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_END);
  };
  m_wndGearsHeading = makeHeading(kIdGearsHeading, "Gears ", 200);
  m_wndFieldsHeading = makeHeading(kIdFieldsHeading, "Custom Fields ", kPageWidth - 208);

  // The gear rows on the left and the custom-field rows on the right.
  auto* gears = new wxFlexGridSizer(3, rowGap, gap);
  gears->AddGrowableCol(2, 1);
  auto* fields = new wxFlexGridSizer(3, rowGap, gap);
  fields->AddGrowableCol(2, 1);
  for (int row = 0; row < 4; ++row) {
    auto* gearButton = new CButtonEx(this, kIdGearButton[row], wxString(), wxDefaultPosition, dus(20, 15));
    gearButton->SetIconResource(kIconGear);
    gearButton->SetToolTip(kEditField);
    gearButton->Disable();
    m_wndGearButton[row] = gearButton;
    m_wndGearLabel[row] = makeName(kIdGearLabel[row]);
    m_wndGearUsage[row] = new CHtmlStatic(this, kIdGearUsage[row], wxString(), wxDefaultPosition, dus(90, 17));
    m_wndGearUsage[row]->m_clrBack = FromWxColour(GetBackgroundColour());
    m_wndGearUsage[row]->SetMinSize(dus(90, 17));
    gears->Add(gearButton, 0, wxALIGN_CENTER_VERTICAL);
    gears->Add(m_wndGearLabel[row], 0, wxALIGN_CENTER_VERTICAL);
    gears->Add(m_wndGearUsage[row], 1, wxEXPAND);
  }
  // The field rows are made after all the gear rows, so that Tab goes down
  // the gears' column before the fields' column, as they stand.
  for (int row = 0; row < 4; ++row) {
    auto* fieldButton = new CButtonEx(this, kIdFieldButton[row], wxString(), wxDefaultPosition, dus(20, 15));
    fieldButton->SetIconResource(kIconCustomField);
    fieldButton->SetToolTip(kEditField);
    fieldButton->Disable();
    m_wndFieldButton[row] = fieldButton;
    m_wndFieldLabel[row] = makeName(kIdFieldLabel[row]);
    m_wndFieldChoice[row] = new wxChoice(this, kIdFieldChoice[row], wxDefaultPosition, dus(90, 14));
    m_wndFieldChoice[row]->SetMinSize(wxSize(dus(90, 0).x, -1));
    m_wndFieldChoice[row]->Disable();
    // The number box takes the place of the choice box of its row; an empty
    // row shows the empty, disabled choice box.
    m_wndFieldNumber[row] = new wxTextCtrl(this, kIdFieldNumber[row], wxString(), wxDefaultPosition, dus(90, 14));
    m_wndFieldNumber[row]->SetMinSize(wxSize(dus(90, 0).x, -1));
    m_wndFieldNumber[row]->Hide();
    m_wndFieldNumber[row]->Disable();
    auto* value = new wxBoxSizer(wxHORIZONTAL);
    // Both value boxes share the cell; a hidden window takes no room in a sizer, so the one shown
    // fills it.
    value->Add(m_wndFieldChoice[row], 1, wxALIGN_CENTER_VERTICAL);
    value->Add(m_wndFieldNumber[row], 1, wxALIGN_CENTER_VERTICAL);
    fields->Add(fieldButton, 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(m_wndFieldLabel[row], 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(value, 1, wxEXPAND);
  }
  // Four rows of three cells are full by now, so these spacers form a fifth row of no height that
  // sets the least column widths.
  for (int width : {20, 84, 90}) gears->Add(dus(width, 0).x, 0);
  for (int width : {20, 79, 90}) fields->Add(dus(width, 0).x, 0);
  auto* gearColumn = new wxBoxSizer(wxVERTICAL);
  gearColumn->Add(m_wndGearsHeading, 0, wxEXPAND | wxBOTTOM, dus(0, 2).y);
  gearColumn->Add(gears, 0, wxEXPAND);
  auto* fieldColumn = new wxBoxSizer(wxVERTICAL);
  fieldColumn->Add(m_wndFieldsHeading, 0, wxEXPAND | wxBOTTOM, dus(0, 2).y);
  fieldColumn->Add(fields, 0, wxEXPAND);
  auto* rows = new wxBoxSizer(wxHORIZONTAL);
  // The design widths 200 and 195 serve as stretch factors, so that both columns grow in that
  // ratio.
  rows->Add(gearColumn, 200, wxEXPAND | wxRIGHT, dus(8, 0).x);
  rows->Add(fieldColumn, kPageWidth - 208, wxEXPAND);

  // Wider than the 48 units of old: GTK's choice box needs room for its arrow.
  m_wndListChoice = new wxChoice(this, kIdListChoice, wxDefaultPosition, dus(kListChoiceWidth, 14));
  // Of the 403 units the choice box takes 64 and its gap 4, the erase button 20 and its gap 4,
  // which leaves 311 for the heading.
  m_wndChoiceHeading = makeHeading(kIdChoiceHeading, "", kPageWidth - kListChoiceWidth - 4 - 24);
  m_wndExercisesHeading = makeHeading(kIdExercisesHeading, "Exercises ", kPageWidth - 24);
  m_wndErase = new CButtonEx(this, kIdErase, wxString(), wxDefaultPosition, dus(20, 14));
  m_wndErase->SetIcon(LoadIconResource(kIconErase, wxSize(14, 11)));
  m_wndErase->SetToolTip("Erase");
  auto* listBar = new wxBoxSizer(wxHORIZONTAL);
  listBar->Add(m_wndListChoice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  listBar->Add(m_wndChoiceHeading, 1, wxALIGN_CENTER_VERTICAL);
  // Both headings are in the bar; ShowControlsForKind hides one of them, and the other fills the
  // space.
  listBar->Add(m_wndExercisesHeading, 1, wxALIGN_CENTER_VERTICAL);
  listBar->Add(m_wndErase, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap);

  // The lists start at 226 - 106 = 120 units high and grow with the page.
  const wxSize listSize = dus(kPageWidth, kPageHeight - kListTop);
  m_wndIntervals = new CIntervalList(this, kIdIntervalList, wxDefaultPosition, listSize);
  m_wndExercises = new CExerciseList(this, kIdExerciseList, wxDefaultPosition, listSize);
  m_wndLaps = new CLapList(this, kIdLapList, wxDefaultPosition, listSize);
  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(rows, 0, wxEXPAND);
  page->Add(listBar, 0, wxEXPAND | wxTOP, rowGap);
  // One list shows at a time, in the height the rows leave, at its own
  // width (its columns' fit).
  for (CWorkoutSetList* list : {static_cast<CWorkoutSetList*>(m_wndIntervals),
                                static_cast<CWorkoutSetList*>(m_wndExercises),
                                static_cast<CWorkoutSetList*>(m_wndLaps)}) {
    list->SetMinSize(listSize);
    page->Add(list, 1, wxTOP, dus(0, 1).y);
    list->m_pDoc = m_pDoc;
    list->m_showMenu = [this, list](wxMenu& menu, const wxPoint& point) {
      // The item states are set by hand before the menu opens, since the opening event that could
      // refresh them is stopped below.
      UpdateSetMenu(menu);
      // The page rules this menu's items: the opening news stops at the menu,
      // so that the hosting dialog does not grey the commands it has no
      // handler of its own for.
      menu.Bind(wxEVT_MENU_OPEN, [](wxMenuEvent&) {});
      // The point is in the list's coordinates and goes through the screen to the page's. The page
      // opens the menu, so the chosen command arrives at the handlers bound below.
      PopupMenu(&menu, ScreenToClient(list->ClientToScreen(point)));
    };
  }
  SetSizer(page);
  Bind(wxEVT_SIZE, [this](wxSizeEvent&) { Layout(); });

  // No workout counts as not strength. The call comes after the controls are made, because it
  // shows, hides and lays them out.
  ShowControlsForKind(m_pWorkout != nullptr && (m_pWorkout->Workout_Data & kStrengthBit) != 0 ? 1 : 2);

  m_wndListChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnListChoiceChange(); });
  Bind(EVT_ZOLM_SET_ADDROW, [this](wxCommandEvent&) { OnNewSet(); });
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnEditSet(); }, kCmdEditSet);
  // This range and the update range below depend on the numeric order of the command ids, with
  // kCmdMoveSetDown as the last; a new command outside them would not be routed.
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) { OnSetCommand(event.GetId()); }, kCmdChartSet,
       kCmdMoveSetDown);
  m_wndErase->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnErase(); });
  Bind(wxEVT_UPDATE_UI,
       [this](wxUpdateUIEvent& event) { event.Enable(IsSetCommandEnabled(event.GetId())); },
       kCmdEditSet, kCmdMoveSetDown);
}

CWorkoutDetailsDlg::~CWorkoutDetailsDlg() = default;

bool CWorkoutDetailsDlg::Layout() {
  // The sizers run first, as the code below copies the positions and widths they give.
  const bool done = wxPanel::Layout();
  // A row's hidden value box keeps the place of the one shown, so that the
  // custom-field rows can swap them without a new layout.
  for (int row = 0; row < 4; ++row) {
    wxWindow* choice = m_wndFieldChoice[row];
    wxWindow* number = m_wndFieldNumber[row];
    if (choice == nullptr || number == nullptr) continue;
    if (choice->IsShown()) number->SetSize(choice->GetRect());
    else choice->SetSize(number->GetRect());
  }
  // The notes column (cut on purpose) keeps the width the other columns
  // leave of the list as now laid out.
  for (CWorkoutSetList* list : {static_cast<CWorkoutSetList*>(m_wndIntervals),
                                static_cast<CWorkoutSetList*>(m_wndExercises),
                                static_cast<CWorkoutSetList*>(m_wndLaps)}) {
    // A hidden list is not laid out for the current size, and with fewer than two columns there is
    // nothing to share out.
    if (list == nullptr || !list->IsShown() || list->GetColumnCount() < 2) continue;
    const int rest = list->GetColumnCount() - 1;
    int used = 0;
    for (int column = 0; column < rest; ++column) used += list->GetColumnWidth(column);
    // The width of a vertical scroll bar is kept free. With a client width of 600, a bar of 16 and
    // 400 used by the other columns, 184 are left: a notes column of 150 grows to 184, one of 200
    // stays, as this step does not narrow it.
    const int left = list->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list) - used;
    if (left > list->GetColumnWidth(rest)) list->SetColumnWidth(rest, left);
  }
  return done;
}

CSeparatorCtrl* CWorkoutDetailsDlg::GetHeading(int id) const {
  switch (id) {
    case kIdGearsHeading: return m_wndGearsHeading;
    case kIdFieldsHeading: return m_wndFieldsHeading;
    case kIdChoiceHeading: return m_wndChoiceHeading;
    case kIdExercisesHeading: return m_wndExercisesHeading;
    default: return nullptr;
  }
}

// The kind comes from the last ShowControlsForKind call and not from the workout's strength bit,
// so a change of that bit shows here after the next call.
bool CWorkoutDetailsDlg::IsStrength() const { return m_nKind == 1; }

bool CWorkoutDetailsDlg::HasLaps() const {
  return m_pWorkout != nullptr && (m_pWorkout->Workout_Data & kLapsBit) != 0;
}

CWorkoutSetList* CWorkoutDetailsDlg::GetCurrentList() const {
  // Strength is tested first, so a laps bit on a strength workout has no effect here.
  if (IsStrength()) return m_wndExercises;
  if (HasLaps()) return m_wndLaps;
  return m_wndIntervals;
}

void CWorkoutDetailsDlg::ShowList(CWorkoutSetList* list, bool show) {
  list->Show(show);
  list->Enable(show);
}

void CWorkoutDetailsDlg::ShowControlsForKind(int kind) {
  m_nKind = kind;
  if (kind == 1) {
    m_wndListChoice->Hide();
    m_wndChoiceHeading->Hide();
    m_wndExercisesHeading->Show();
    ShowList(m_wndIntervals, false);
    ShowList(m_wndLaps, false);
    ShowList(m_wndExercises, true);
    Layout();
    return;
  }
  m_wndExercisesHeading->Hide();
  ShowList(m_wndExercises, false);
  // The choices are refilled from empty, so that a repeated call does not double them. Their order
  // matters: OnListChoiceChange reads 0 as intervals and 1 as laps.
  m_wndListChoice->Clear();
  m_wndListChoice->Append("Intervals");
  m_wndListChoice->Append("Laps");
  m_wndListChoice->Show();
  m_wndChoiceHeading->Show();
  const bool laps = HasLaps();
  m_wndListChoice->SetSelection(laps ? 1 : 0);
  ShowList(m_wndLaps, laps);
  ShowList(m_wndIntervals, !laps);
  Layout();
}

void CWorkoutDetailsDlg::OnListChoiceChange() {
  const int choice = m_wndListChoice->GetSelection();
  if (choice == wxNOT_FOUND || m_pWorkout == nullptr) return;
  const bool toLaps = choice == 1;
  if (toLaps == HasLaps()) return;
  // The old list is fetched before the laps bit changes, because GetCurrentList answers by that
  // bit.
  CWorkoutSetList* before = GetCurrentList();
  if (before->GetSetCount() > 0) {
    // The question depends on the direction: a switch to laps asks about the intervals, a switch
    // back about the laps.
    const std::string question = LoadResString(toLaps ? kStrEraseIntervals : kStrEraseLaps);
    if (UiMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDOK) {
      // The choice box has already moved, so it is put back; SetSelection sends no event and does
      // not lead here again.
      m_wndListChoice->SetSelection(toLaps ? 0 : 1);
      return;
    }
  }
  if (toLaps) {
    m_pWorkout->Workout_Data |= kLapsBit;
  } else {
    m_pWorkout->Workout_Data &= ~kLapsBit;
  }
  CWorkoutSetList* now = GetCurrentList();
  // The list that comes up may still hold sets from before an earlier switch; emptying it makes it
  // start afresh.
  now->DeleteAllSets();
  ShowList(now, true);
  ShowList(before, false);
  Layout();
}

// Picks the editor by the same tests in the same order as GetCurrentList, so that the dialog fits
// the list. Callers pass a set of their own and use it if the result is IDOK.
int CWorkoutDetailsDlg::RunSetEditor(CWorkoutSet& set) {
  if (IsStrength()) {
    CExerciseWorkoutDlg dlg(m_pDoc, &set, this);
    dlg.SetTitle(kEnterExercise);
    return m_runSetDlg(dlg);
  }
  if (HasLaps()) {
    CLapWorkoutDlg dlg(m_pDoc, &set, this);
    dlg.SetTitle(kEnterLap);
    return m_runSetDlg(dlg);
  }
  CIntervalWorkoutDlg dlg(m_pDoc, &set, this);
  dlg.SetTitle(kEnterInterval);
  return m_runSetDlg(dlg);
}

void CWorkoutDetailsDlg::OnNewSet() {
  CWorkoutSet set;
  set.Reset();
  // This comes after Reset, so that a new strength set starts in the profile's weight unit.
  if (IsStrength()) set.Weight_Unit = static_cast<std::int16_t>(GetProfileSetWeightUnit());
  if (RunSetEditor(set) != IDOK) return;
  // An exercise or interval without its item says nothing; a lap is a time.
  if (!HasLaps() || IsStrength()) {
    // The strength test in the condition covers a strength workout whose laps bit is set: its sets
    // still need an exercise.
    if (set.ID == 0) return;
  }
  if (m_pWorkout != nullptr) set.Date = m_pWorkout->Date;
  GetCurrentList()->AppendSet(new CWorkoutSet(set));
}

void CWorkoutDetailsDlg::OnEditSet() {
  CWorkoutSetList* list = GetCurrentList();
  const int row = list->GetNextItem(-1, LVNI_SELECTED);
  CWorkoutSet* set = list->GetSet(row);
  if (set == nullptr) return;
  // A set whose item was deleted cannot be edited; one that never had an
  // item is edited as "(Unknown)".
  CTypedName item;
  bool exists = false;
  if (set->ID != 0 && m_pDoc != nullptr) {
    CTypedNameRS names(m_pDoc->m_Database);
    exists = names.FindExactTypedName(static_cast<WORD>(set->ID),
                                      IsStrength() ? kTypeExercise : kTypeWorkoutType, item) != FALSE;
  }
  // The name record is found but its in-use flag is clear: the item was deleted. An item that is
  // not found at all passes on to the editor, and so does a lap.
  if (exists && (item.Name_Flags & kNameFlagInUse) == 0) {
    if (IsStrength()) {
      UiMessageBox(kExerciseDeleted, MB_OK | MB_ICONINFORMATION, "", this);
      return;
    }
    if (!HasLaps()) {
      UiMessageBox(kIntervalDeleted, MB_OK | MB_ICONINFORMATION, "", this);
      return;
    }
  }
  // The editor works on a copy, so Cancel leaves the set in the list as it was. After OK the
  // values are assigned in place, and the list's pointer to the set stays valid.
  CWorkoutSet copy = *set;
  if (RunSetEditor(copy) != IDOK) return;
  *set = copy;
  list->UpdateItem(row);
  FitReportColumns(*list, list->GetColumnCount() - 1, 60);
  list->RedrawItems(row, row);
}

bool CWorkoutDetailsDlg::IsSetCommandEnabled(int id) const {
  const CWorkoutSetList* list = GetCurrentList();
  const int row = list->GetNextItem(-1, LVNI_SELECTED);
  const CWorkoutSet* set = list->GetSelectedSet();
  const int rows = list->GetItemCount();
  switch (id) {
    case kCmdEditSet:
      // A scratched set has to be unscratched before the Edit command is open to it.
      return set != nullptr && (set->Field_Int_2 & kSetFlagScratched) == 0;
    case kCmdChartSet:
    case kCmdScratchSet:
    case kCmdUnscratchSet:
    case kCmdCutSet:
    case kCmdCopySet:
    case kCmdDeleteSet:
      return set != nullptr;
    case kCmdPasteSet:
      // Paste depends on the clipboard alone and needs no selection.
      return Clipboard().HasFormat(CWorkoutSet::GetClipboardFormat());
    case kCmdMoveSetUp:
      // The last row takes no part in moves. With four rows, rows 1 and 2 can move up and rows 0
      // and 1 can move down.
      return set != nullptr && row >= 1 && row <= rows - 2;
    case kCmdMoveSetDown:
      return set != nullptr && row >= 0 && row <= rows - 3;
    default:
      return false;
  }
}

void CWorkoutDetailsDlg::OnSetCommand(int id) {
  CWorkoutSetList* list = GetCurrentList();
  // Paste is dealt with before the selection is read, since it appends a set and works with no row
  // selected.
  if (id == kCmdPasteSet) {
    CWorkoutSet pasted;
    if (!Clipboard().HasFormat(CWorkoutSet::GetClipboardFormat()) || !CWorkoutSet::PasteFromClipboard(pasted))
      return;
    list->SelectRow(list->AppendSet(new CWorkoutSet(pasted)));
    return;
  }
  const int row = list->GetNextItem(-1, LVNI_SELECTED);
  CWorkoutSet* set = list->GetSet(row);
  if (set == nullptr) return;
  switch (id) {
    case kCmdChartSet:
      ChartSet(*list, row);
      break;
    case kCmdScratchSet:
    case kCmdUnscratchSet:
      // One bit changes and the rest of the field, which also holds the effort, stays.
      if (id == kCmdScratchSet)
        set->Field_Int_2 |= kSetFlagScratched;
      else
        set->Field_Int_2 &= ~kSetFlagScratched;
      list->UpdateItem(row);
      list->RedrawItems(row, row);
      break;
    case kCmdCutSet:
      // The copy is made first, because the set belongs to the row being deleted.
      set->CopyToClipboard();
      list->DeleteRow(row, TRUE);
      break;
    case kCmdCopySet:
      set->CopyToClipboard();
      break;
    case kCmdDeleteSet:
      list->DeleteRow(row, TRUE);
      break;
    case kCmdMoveSetUp:
      list->MoveSetUp(row);
      break;
    case kCmdMoveSetDown:
      list->MoveSetDown(row);
      break;
    default:
      break;
  }
}

void CWorkoutDetailsDlg::ChartSet(CWorkoutSetList& list, int row) {
  const CWorkoutSet* selected = list.GetSet(row);
  // The selected set first, then each earlier set of the same item that is
  // not scratched, going up.
  std::vector<CWorkoutSet> sets{*selected};
  // With row 5 selected and the same item in rows 1, 3 and 4, of which row 4 is scratched, the
  // chart gets rows 5, 3 and 1. The selected set is included even when it is scratched.
  for (int i = row - 1; i >= 0; --i) {
    const CWorkoutSet* earlier = list.GetSet(i);
    if (earlier != nullptr && earlier->ID == selected->ID && (earlier->Field_Int_2 & kSetFlagScratched) == 0)
      sets.push_back(*earlier);
  }
  const bool strength = IsStrength();
  CTypedName item;
  bool exists = false;
  // No item, no document or an unknown item leaves exists false and leads to the message. Unlike
  // OnEditSet, this does not look at the in-use flag, so a deleted item that is still found can be
  // charted.
  if (selected->ID != 0 && m_pDoc != nullptr) {
    CTypedNameRS names(m_pDoc->m_Database);
    exists = names.FindExactTypedName(static_cast<WORD>(selected->ID), strength ? kTypeExercise : kTypeWorkoutType,
                                      item) != FALSE;
  }
  if (!exists) {
    char text[160];
    std::snprintf(text, sizeof text, kCannotChart, strength ? "exercise" : "interval");
    UiMessageBox(text, MB_OK | MB_ICONINFORMATION, "", this);
    return;
  }
  CWorkoutChartDlg chart(sets, strength, m_pDoc, this);
  m_runChartDlg(chart);
}

void CWorkoutDetailsDlg::OnErase() {
  // No is the default button, so Enter by itself does not erase the sets.
  if (UiMessageBox(LoadResString(kStrEraseAll), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES) return;
  GetCurrentList()->DeleteAllSets();
}

void CWorkoutDetailsDlg::UpdateSetMenu(wxMenu& menu) const {
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    const int id = item->GetId();
    // Items with other ids keep the state they came with.
    if (id >= kCmdEditSet && id <= kCmdMoveSetDown) item->Enable(IsSetCommandEnabled(id));
  }
}
