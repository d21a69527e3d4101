/*
 * Edits one exercise of a workout in the caller's set record and, in a second small dialog, the
 * time a repetition takes. ShowRecord fills the controls and SaveToRecord writes them back;
 * OnInitDialog keeps the original record and a packed reading of the untouched controls, by which
 * OnCancel detects changes and undoes them. OnItemChanged takes over the chosen exercise's unit,
 * picture and stored maximum. OnOK writes the record first, then checks the entries, clears unused
 * subsets and handles a new maximum weight before it closes.
 */
#include "workouts/editor/ExerciseWorkoutDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/stdpaths.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdlib>

#include "controls/MsgBox.h"
#include "core/text/LocaleFormat.h"
#include "core/records/PredefinedExercises.h"
#include "core/system/TraceLog.h"
#include "core/db/TypedNameRS.h"
#include "core/profile/UserProfile.h"
#include "core/text/Units.h"
#include "controls/DialogEx.h"
#include "controls/FieldFit.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/UiService.h"
#include "platform/gui/TabPath.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "workouts/editor/IntervalWorkoutDlg.h"
#include "workouts/items/SetRules.h"
#include "workouts/items/gui/MuscleChartPicture.h"
#include "workouts/items/gui/TypedNameDlg.h"
#include "workouts/tracking/WorkoutChartDlg.h"

namespace {

constexpr char kRestRange[] = "Please enter a rest period between 0 and 60 seconds.";
constexpr char kChooseExercise[] = "Please choose an exercise name.";
constexpr char kSaveChanges[] = "Do you want to save the changes made to this exercise?";
constexpr char kTipText[] = "You can select a value or enter a number between 1 and 250.";
constexpr COLORREF kTimingCorner = 0x008000;  // RGB(0, 128, 0)
constexpr char kTimingTip[] = "Click to set how long a repetition takes: seconds, a tempo, or time-based";
constexpr int kIconTip = 400;
constexpr int kMaskLocal = 0x200;  // the Local column of a typed-name update
constexpr char kPictureFilter[] = "JPG Files (*.jpg)|*.jpg|JPG Files (*.gif)|*.gif|All Files (*.*)|*.*";
// The first picture dialog of a run starts in the user's pictures folder.
bool g_pictureFolderShown = false;

// Empty text is a valid 0, while anything after the digits makes the text invalid: " 8 " gives 8,
// "12x" gives 0 with ok false. The clamp brings the long into a range that fits an int; callers
// apply their own tighter limits.
int ParseWhole(const wxString& text, bool& ok) {
  const std::string value = TrimBlanks(FromWx(text));
  ok = true;
  if (value.empty()) return 0;
  char* end = nullptr;
  const long number = std::strtol(value.c_str(), &end, 10);
  ok = end && *end == '\0';
  return ok ? static_cast<int>(std::clamp<long>(number, -100000, 100000)) : 0;
}

}  // namespace


// The set stays the caller's and is edited in place, so it has to outlive the dialog. It may be
// null, which is why the methods below test it before use.
CExerciseWorkoutDlg::CExerciseWorkoutDlg(CZynDoc* doc, CWorkoutSet* set, wxWindow* parent)
    : CWorkoutSetDlg(IDD, kTypeExercise, "Exercise", doc, parent, "Exercise"), m_pSet(set) {
  // The handlers open dialogs, menus and the file chooser through these members, so replacing one
  // lets a handler run without a modal window.
  m_runTimingDlg = [](CExerciseDurationDlg& dlg) { return dlg.ShowModal(); };
  m_runChartDlg = [](CWorkoutChartDlg& dlg) { return dlg.ShowModal(); };
  m_runPopupMenu = [](wxWindow& window, wxMenu& menu, const wxPoint& point) {
    return window.GetPopupMenuSelectionFromUser(menu, point);
  };
  m_choosePictureFile = [this](const std::string& folder) {
    wxFileDialog dlg(this, wxFileSelectorPromptStr, ToWx(folder), wxEmptyString, kPictureFilter,
                     wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // An empty string stands for a cancelled choice; OnSelectPicture stops on it.
    return dlg.ShowModal() == wxID_OK ? FromWx(dlg.GetPath()) : std::string();
  };
  auto* sets = new wxBoxSizer(wxHORIZONTAL);
  m_wndSets = new CNumEdit(FALSE, this, kIdSets, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
  m_wndSetsSpin = new CDecSpinButtonCtrl(this, kIdSetsSpin);
  m_wndShowEach = new wxCheckBox(this, kIdShowEach, "Show each set");
  sets->Add(m_wndSets, 0, wxALIGN_CENTER_VERTICAL);
  sets->Add(m_wndSetsSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  sets->Add(m_wndShowEach, 0, wxALIGN_CENTER_VERTICAL);
  AddRow("&Sets:", sets);

  // A label and five boxes fill a row of six columns. With another number of subsets the weights
  // would no longer stand below their repetitions.
  auto* subsets = new wxFlexGridSizer(6, 4, 4);
  subsets->Add(new wxStaticText(this, wxID_ANY, "Reps:"), 0, wxALIGN_CENTER_VERTICAL);
  wxArrayString reps;
  reps.Add("");
  // The list is a shortcut only: the box is editable, so higher counts can be typed.
  for (int i = 1; i <= 15; ++i) reps.Add(wxString::Format("%d", i));
  for (int i = 0; i < kMaxSubsets; ++i) {
    // 80 pixels, or two digits beside the box's entry margins and arrow
    // (64 pixels) at a larger font.
    const int width = std::max(80, GetTextExtent("00").x + 64);
    m_wndReps[i] = new wxComboBox(this, kIdReps[i], "", wxDefaultPosition, wxSize(width, -1), reps, wxCB_DROPDOWN);
    // Tab goes from a box's entry to the next box, not to its arrow.
    KeepInnerButtonsOutOfTabPath(*m_wndReps[i]);
    subsets->Add(m_wndReps[i]);
  }
  subsets->Add(new wxStaticText(this, wxID_ANY, "Weight:"), 0, wxALIGN_CENTER_VERTICAL);
  for (int i = 0; i < kMaxSubsets; ++i) {
    m_wndWeights[i] = new CNumEdit(TRUE, this, kIdWeights[i], wxEmptyString, wxDefaultPosition, wxSize(64, -1));
    subsets->Add(m_wndWeights[i]);
  }
  // Tab follows the boxes as they stand: the row of repetitions left to
  // right, then the row of weights (the order they are made in).
  auto* subsetRow = new wxBoxSizer(wxHORIZONTAL);
  subsetRow->Add(subsets);
  m_wndTip = new wxStaticBitmap(this, kIdTip, LoadIconResource(kIconTip, wxSize(16, 16)));
  m_wndTip->SetToolTip(kTipText);
  subsetRow->Add(m_wndTip, 0, wxALIGN_TOP | wxLEFT, 4);
  AddRow("", subsetRow);

  auto* unit = new wxBoxSizer(wxHORIZONTAL);
  m_wndUnit = new wxChoice(this, kIdUnit);
  m_wndPercent = new wxCheckBox(this, kIdPercent, "Use % of max weight");
  m_wndChart = new CButtonEx(this, kIdChart, "Chart");
  m_wndChart->SetIconResource(233);
  m_wndChart->SetToolTip("Chart Exercise");
  unit->Add(m_wndUnit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  unit->Add(m_wndPercent, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  unit->Add(m_wndChart, 0, wxALIGN_CENTER_VERTICAL);
  AddRow("&Unit:", unit);
  m_wndRest = new wxComboBox(this, kIdRest, "", wxDefaultPosition, wxSize(100, -1), 0, nullptr, wxCB_DROPDOWN);
  KeepInnerButtonsOutOfTabPath(*m_wndRest);
  AddRow("&Rest:", m_wndRest);
  m_wndEffort = new wxChoice(this, kIdEffort);
  AddRow("E&ffort:", m_wndEffort);
  m_wndEquipment = new wxChoice(this, kIdEquipment);
  AddRow("E&quipment:", m_wndEquipment);
  m_wndTiming = new CStaticEx(this, kIdTiming, "", wxDefaultPosition, wxSize(120, 18));
  m_wndTiming->m_showCorner = TRUE;
  m_wndTiming->m_cornerColor = kTimingCorner;
  m_wndTiming->SetCursor(wxCursor(wxCURSOR_HAND));
  m_wndTiming->SetToolTip(kTimingTip);
  // As high as a line of its text at the window's font, 18 pixels the least.
  m_wndTiming->SetMinSize(wxSize(120, std::max(18, m_wndTiming->GetCharHeight() + 4)));
  AddRow("&Timing:", m_wndTiming);
  m_wndNotes = new wxTextCtrl(this, kIdNotes, wxEmptyString, wxDefaultPosition, wxSize(260, 50), wxTE_MULTILINE);
  AddRow("&Notes:", m_wndNotes, wxEXPAND);
  m_wndPicture = new CImageCtrl(this, kIdPicture, wxDefaultPosition, wxSize(160, 100));
  m_wndPicture->m_strNoPicture = "There is no picture for this exercise.";
  AddRow("", m_wndPicture);
  auto* chartRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndMuscleButton = new wxCheckBox(this, kIdMuscleChartButton, "Muscle Chart");
  // The picture menu's button: its icon, a caption that names it, and the
  // drop-down part that says a menu opens below it.
  m_wndPix = new CButtonEx(this, kIdPix, "Picture");
  m_wndPix->m_dwFlags |= kButtonDropDown;
  m_wndPix->SetIconResource(396);
  m_wndPix->SetToolTip("Select or remove the exercise's picture");
  chartRow->Add(m_wndMuscleButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  chartRow->Add(m_wndPix, 0, wxALIGN_CENTER_VERTICAL);
  AddRow("", chartRow);
  // The pictures are registered before LoadFromResource below asks for one of them. The image and
  // background set here are starting values for the theme call.
  RegisterMuscleChartPictures();
  int chartImage = kMuscleChartBlue;
  COLORREF chartBack = 0;
  GetMuscleChartForTheme(chartImage, chartBack);
  m_wndMuscleChart =
      new CImageCtrl(this, kIdMuscleChart, wxDefaultPosition, wxSize(kMuscleChartWidth, kMuscleChartHeight));
  // The chart is drawn unstretched at its fixed size, so mouse positions can go to
  // HitTestMuscleChart without scaling.
  m_wndMuscleChart->m_bStretch = false;
  m_wndMuscleChart->m_clrBack = chartBack;
  m_wndMuscleChart->SetMinSize(wxSize(kMuscleChartWidth, kMuscleChartHeight));
  m_wndMuscleChart->LoadFromResource(chartImage);
  m_wndMuscleHint = new wxStaticText(this, kIdMuscleHint, "Right-click on a muscle group to see related exercises.");
  auto* chartBox = new wxBoxSizer(wxVERTICAL);
  chartBox->Add(m_wndMuscleChart);
  chartBox->Add(m_wndMuscleHint, 0, wxTOP, 2);
  AddRow("", chartBox);
  // Hidden before FinishLayout, so that the first layout reserves no room for the chart;
  // ShowMuscleChart brings it in later.
  m_wndMuscleChart->Hide();
  m_wndMuscleHint->Hide();
  FinishLayout();
  // "Chart" joins the exercise's other buttons after the fields.
  MoveInTabPathOnPurpose(*m_wndChart, *m_wndDelete);

  // The entries are added in the order of their tables, because SaveToRecord uses a selected
  // position directly as an index into kRestList, kEffortScale and kEquipmentList. Sorting or
  // inserting entries here alone would store wrong values.
  for (const SListEntry& entry : kRestList) m_wndRest->Append(entry.text);
  FitRestBox();
  for (const SEffortLevel& level : kEffortScale) m_wndEffort->Append(level.text);
  for (const SListEntry& entry : kEquipmentList) m_wndEquipment->Append(entry.text);
  // The blank first entry means no unit. Positions are one higher than the Weight_Unit
  // SaveToRecord stores: blank is -1, pounds 0 and kilograms 1.
  m_wndUnit->Append("");
  m_wndUnit->Append(ToWx(LoadResString(IDS_WEIGHT_UNIT_LB)));
  m_wndUnit->Append(ToWx(LoadResString(IDS_WEIGHT_UNIT_KG)));

  BindCommand(kIdChart, [this](wxCommandEvent&) {
    RunTracingExceptions("CExerciseWorkoutDlg::OnChart", [this] { OnChart(); });
  });
  m_wndShowEach->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnSetsChanged(); });
  m_wndSets->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    event.Skip();
    OnSetsChanged();
  });
  BindBoxSpin(m_wndSetsSpin, m_wndSets);
  m_wndMuscleButton->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnMuscleChartButton(); });
  m_wndMuscleChart->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
    const wxPoint point = event.GetPosition();
    RunTracingExceptions("CExerciseWorkoutDlg::OnMuscleChartRightClick",
                         [this, point] { OnMuscleChartRightClick(point); });
  });
  m_wndMuscleChart->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    OnMuscleChartMotion(event.GetPosition());
    event.Skip();
  });
  m_wndMuscleChart->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
    // A negative position means that the pointer is off the chart, which hides the tip.
    OnMuscleChartMotion(wxPoint(-1, -1));
    event.Skip();
  });
  BindCommand(kIdPix, [this](wxCommandEvent&) {
    RunTracingExceptions("CExerciseWorkoutDlg::OnPix", [this] { OnPix(); });
  });
  m_wndPercent->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_bPercent = m_wndPercent->GetValue(); });
  m_wndTiming->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
    RunTracingExceptions("CExerciseWorkoutDlg::OnTiming", [this] { OnTiming(); });
  });
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) { RunTracingExceptions("CExerciseWorkoutDlg::OnOK", [this] { OnOK(); }); },
       wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  // Closing the window goes through OnCancel too, so changed entries are asked about here as well.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
}

// The tip window is made when the pointer first meets a named muscle group, so it may not exist.
CExerciseWorkoutDlg::~CExerciseWorkoutDlg() {
  if (m_muscleTip) m_muscleTip->Destroy();
}

bool CExerciseWorkoutDlg::OnInitDialog() {
  CWorkoutSetDlg::OnInitDialog();
  m_wndSetsSpin->SetRange(0, kMaxSubsets);
  if (const wxFont notes = GetNotesFont(); notes.IsOk()) m_wndNotes->SetFont(notes);
  ShowRecord();
  // A second repetition count in the record means that the sets were entered one by one.
  // ShowRecord and SetValue raise no events, so the two handlers after this are called directly to
  // bring the boxes, unit and picture in line.
  m_wndShowEach->SetValue(m_pSet && m_pSet->Reps[1] != 0);
  OnSetsChanged();
  OnItemChanged();
  Layout();
  Fit();
  // What the controls write before the user touches them: Cancel compares
  // with it, so the controls' own reading of a record is no change.
  if (m_pSet) {
    // This copy is also what OnCancel puts back, including anything the timing dialog has written
    // since.
    m_original = *m_pSet;
    if (SaveToRecord(false)) m_shownEntries = m_pSet->Pack();
    *m_pSet = m_original;
  }
  return true;
}

// Writes the controls into the record, compares its packed form with the one taken at the start,
// and puts the record back as it was. Calling SaveToRecord without reporting keeps the test free
// of messages.
bool CExerciseWorkoutDlg::HasChangedEntries() {
  if (!m_pSet) return false;
  const CWorkoutSet before = *m_pSet;
  // A rest the record cannot take was typed: an entry all the same.
  const bool changed = !SaveToRecord(false) || m_pSet->Pack() != m_shownEntries;
  *m_pSet = before;
  return changed;
}

void CExerciseWorkoutDlg::OnCancel() {
  if (HasChangedEntries()) {
    const int answer = UiMessageBox(kSaveChanges, MB_YESNOCANCEL | MB_ICONQUESTION, "", this);
    // Yes runs the full OK path, so an entry that fails a check there leaves the dialog open.
    if (answer == IDYES) {
      OnOK();
      return;
    }
    // Any answer but No, such as Cancel, returns to the dialog with the entries untouched.
    if (answer != IDNO) return;
  }
  // The timing dialog writes into the record: Cancel takes that back too.
  if (m_pSet) *m_pSet = m_original;
  CloseDialog(IDCANCEL);
}

void CExerciseWorkoutDlg::ShowRecord() {
  if (!m_pSet) return;
  const CWorkoutSet& set = *m_pSet;
  SelectItemById(set.ID);
  EnableItemButtons(IsRealItemSelected());
  // ChangeValue raises no text event, so OnSetsChanged does not run in the middle of filling the
  // controls. Zeros are shown as empty boxes here and in the subsets below.
  m_wndSets->ChangeValue(set.Sets ? wxString::Format("%u", set.Sets) : wxString());
  for (int i = 0; i < kMaxSubsets; ++i) {
    m_wndReps[i]->ChangeValue(set.Reps[i] ? wxString::Format("%u", set.Reps[i]) : wxString());
    m_wndWeights[i]->ChangeValue(set.Weights[i] != 0 ? ToWx(FormatLocaleNumber(set.Weights[i], 0)) : wxString());
  }
  m_wndNotes->ChangeValue(ToWx(set.Notes));
  m_wndUnit->SetSelection(GetSetWeightUnit(set));
  const std::int64_t rest = set.Recovery.GetTotalSeconds();
  // Entry 1 of the list is recognized by the kSetFlagNoRest flag and not by its seconds, so the
  // search by value passes over it. A result of -1 means that the list has no entry for the stored
  // rest.
  int restIndex = -1;
  if (set.Field_Int_2 & kSetFlagNoRest) {
    restIndex = 1;
  } else {
    for (int i = 0; i < static_cast<int>(std::size(kRestList)); ++i)
      if (i != 1 && kRestList[i].value == rest) {
        restIndex = i;
        break;
      }
  }
  // A stored rest the list lacks (a minute and a half, from an import or an
  // older diary) gets an entry of its own after the list's, so that it shows
  // and OK keeps it.
  while (m_wndRest->GetCount() > std::size(kRestList)) m_wndRest->Delete(m_wndRest->GetCount() - 1);
  m_storedRest = 0;
  // Shorter rests can stand in the box as plain seconds, but SaveToRecord refuses typed numbers
  // above 60. A stored 90 seconds is therefore appended behind the list's entries and kept in
  // m_storedRest, from which SaveToRecord takes it back by position instead of parsing the text.
  if (restIndex < 0 && rest > 60) {
    // The total is a 64-bit number; the limit keeps it from wrapping when it is stored as an int.
    m_storedRest = static_cast<int>(std::min<std::int64_t>(rest, 0x7FFFFFFF));
    const wxString text = ToWx(FormatShortDuration(CTimeSpan(m_storedRest)));
    restIndex = static_cast<int>(m_wndRest->Append(text));
    // Fitted with a little room past the text: an editable combo's entry
    // keeps a margin before its drop-down button.
    FitFieldToText(*m_wndRest, text + "  ");
    Layout();
  }
  if (restIndex >= 0)
    m_wndRest->SetSelection(restIndex);
  else
    m_wndRest->ChangeValue(rest >= 1 && rest <= 59 ? wxString::Format("%lld", static_cast<long long>(rest))
                                                   : wxString());
  m_wndEffort->SetSelection(EffortIndexOf(GetSetEffort(set.Field_Int_2)));
  const int equipment = GetSetEquipment(set.Field_Int_2);
  // The first entry stays selected if the stored equipment matches none in the table.
  m_wndEquipment->SetSelection(0);
  for (int i = 0; i < static_cast<int>(std::size(kEquipmentList)); ++i)
    if (kEquipmentList[i].value == equipment) m_wndEquipment->SetSelection(i);
  m_bPercent = (set.Field_Int_2 & kSetFlagPercent) != 0;
  m_wndPercent->SetValue(m_bPercent);
  UpdateTiming();
}

// Reads the controls without limiting them, so that CheckExerciseForm judges what was typed and
// not the clamped numbers in the record. A repetition text that is no number counts as 0.
SExerciseForm CExerciseWorkoutDlg::ReadForm() const {
  SExerciseForm form;
  form.showEachSet = m_wndShowEach->GetValue();
  form.sets = m_wndSets->GetIntValue();
  for (int i = 0; i < kMaxSubsets; ++i) {
    bool ok = true;
    form.reps[i] = ParseWhole(m_wndReps[i]->GetValue(), ok);
    double weight = 0;
    const std::string text = FromWx(m_wndWeights[i]->GetValue());
    // An empty box, unreadable text and a typed 0 all count as no weight.
    form.hasWeight[i] = TrimBlanks(text).size() > 0 && ParseLocaleDouble(text, weight) && weight != 0;
    form.weights[i] = static_cast<float>(weight);
  }
  return form;
}

// Fails only for a missing record or a refused rest; other entries are clamped here and judged
// later in OnOK. With report false a refused rest gives no message and leaves the focus alone, as
// OnInitDialog and HasChangedEntries need.
bool CExerciseWorkoutDlg::SaveToRecord(bool report) {
  if (!m_pSet) return false;
  // The rest first: a refused rest changes nothing.
  int rest = 0;
  const wxString restText = m_wndRest->GetValue();
  // The text is looked up first, since a chosen entry and a typed one both arrive as plain text. A
  // position past the end of kRestList is the entry ShowRecord appended for an unlisted rest.
  const int restIndex = m_wndRest->FindString(restText, true);
  if (restIndex != wxNOT_FOUND && restIndex >= static_cast<int>(std::size(kRestList))) {
    rest = m_storedRest;
  } else if (restIndex != wxNOT_FOUND) {
    rest = kRestList[restIndex].value;
  } else {
    bool ok = true;
    rest = ParseWhole(restText, ok);
    // Text that is not in the list must be whole seconds from 0 to 60: "45" gives 45, while "61"
    // and "1:30" are refused.
    if (!ok || rest < 0 || rest > 60) {
      if (!report) return false;
      UiMessageBox(kRestRange, MB_OK | MB_ICONERROR, "", this);
      m_wndRest->SetFocus();
      return false;
    }
  }
  CWorkoutSet& set = *m_pSet;
  const SExerciseForm form = ReadForm();
  // Clamping before the cast keeps a large number from wrapping around in the 16-bit field.
  set.Sets = static_cast<WORD>(std::clamp(form.sets, 0, 0xFFFF));
  for (int i = 0; i < kMaxSubsets; ++i) {
    // A count is stored in one byte. A typed 300 becomes 255 here, where a bare cast would turn it
    // into 44.
    set.Reps[i] = static_cast<BYTE>(std::clamp(form.reps[i], 0, 255));
    set.Weights[i] = form.hasWeight[i] ? form.weights[i] : 0;
  }
  set.Notes = FromWx(m_wndNotes->GetValue());
  CTypedName item;
  // Without a selected exercise the record gets ID 0; OnOK refuses that case unless nothing was
  // entered at all.
  set.ID = GetSelectedItem(item) ? static_cast<std::int16_t>(item.Id) : 0;
  // The blank entry and a missing selection both end up as -1, pounds as 0 and kilograms as 1.
  set.Weight_Unit = static_cast<std::int16_t>(std::max(0, m_wndUnit->GetSelection()) - 1);
  // Field_Int_2 holds the flags, the effort and the equipment together, so each step from here on
  // changes its own part and passes the rest along.
  if (restIndex == 1)
    set.Field_Int_2 |= kSetFlagNoRest;
  else
    set.Field_Int_2 &= ~kSetFlagNoRest;
  set.Recovery = CTimeSpan(rest);
  // The lower limit of 0 turns a missing selection (-1) into the first entry instead of an index
  // before the table.
  set.Field_Int_2 = SetSetEffort(set.Field_Int_2, kEffortScale[std::max(0, m_wndEffort->GetSelection())].value);
  set.Field_Int_2 =
      SetSetEquipment(set.Field_Int_2, kEquipmentList[std::max(0, m_wndEquipment->GetSelection())].value);
  if (m_wndPercent->GetValue())
    set.Field_Int_2 |= kSetFlagPercent;
  else
    set.Field_Int_2 &= ~kSetFlagPercent;
  return true;
}

void CExerciseWorkoutDlg::OnSetsChanged() {
  const int sets = m_wndSets->GetIntValue();
  // The tip gives way while the single sets are shown, the same condition ShowSubsetBoxes uses for
  // the further boxes.
  m_wndTip->Show(!(m_wndShowEach->GetValue() && sets > 1));
  if (sets > kMaxSubsets) {
    UiMessageBox("The number of sets, if specified, is limited to 5.", MB_OK | MB_ICONEXCLAMATION, "", this);
    m_wndSets->SetIntValue(kMaxSubsets);  // runs these steps again
    return;
  }
  ShowSubsetBoxes();
}

// The first pair of boxes stays visible throughout. With "Show each set" on and 3 sets, positions
// 1 and 2 join it; with one set, or the box cleared, none do. Hiding a box keeps its text, so
// raising the number again brings the entry back.
void CExerciseWorkoutDlg::ShowSubsetBoxes() {
  const int sets = m_wndSets->GetIntValue();
  const bool each = m_wndShowEach->GetValue() && sets > 1;
  for (int i = 1; i < kMaxSubsets; ++i) {
    const bool shown = each && i < sets;
    m_wndReps[i]->Show(shown);
    m_wndWeights[i]->Show(shown);
  }
  GrowToContent();
}

void CExerciseWorkoutDlg::FitRestBox() {
  wxString widest;
  // Starting below zero lets the first entry count even if its text has no width.
  int widestWidth = -1;
  for (const SListEntry& entry : kRestList) {
    const int width = m_wndRest->GetTextExtent(entry.text).x;
    if (width > widestWidth) {
      widestWidth = width;
      widest = entry.text;
    }
  }
  // Chosen from the list, and in the entry, which keeps a margin before
  // its drop-down button.
  FitChoiceToText(*m_wndRest, widest);
  FitFieldToText(*m_wndRest, widest + "  ");
}

// Enlarges the window when the content needs more room but does not shrink it, so the dialog keeps
// its size when boxes disappear.
void CExerciseWorkoutDlg::GrowToContent() {
  if (GetSizer() == nullptr) return;
  const wxSize need = GetSizer()->ComputeFittingClientSize(this);
  const wxSize client = GetClientSize();
  if (need.x > client.x || need.y > client.y) {
    SetClientSize(wxSize(std::max(need.x, client.x), std::max(need.y, client.y)));
    // Grown to the right or downwards, it could reach past the screen's edge.
    if (IsShown()) KeepOnWorkArea(*this);
  }
  Layout();
}

void CExerciseWorkoutDlg::OnItemChanged() {
  ShowMuscleChart(false);
  CTypedName item;
  // Without an exercise the values kept from the last one are reset too, so its picture and
  // maximum do not linger.
  if (!GetSelectedItem(item)) {
    m_wndPix->Enable(false);
    m_typedName = CTypedName();
    m_fStoredMax = 0;
    m_wndPicture->ClearPicture();
    return;
  }
  m_typedName = item;
  m_fStoredMax = item.GetMaxWeight();
  // Only the user's own exercises can have their picture changed; OnPix and OnSelectPicture test
  // the same rule again.
  m_wndPix->Enable(IsUserExerciseId(item.Id));
  // The unit changes only while neither the record nor the first box holds a weight. Otherwise a
  // weight already entered, say 60 in kilograms, would suddenly read as 60 pounds.
  if (m_pSet && m_pSet->Weights[0] == 0 && FromWx(m_wndWeights[0]->GetValue()).empty()) {
    // The exercise's own unit; one without a unit keeps the unit chosen,
    // or takes the profile's, so its weights never read without one.
    const int unit = static_cast<int>(item.Name_Data & 3);
    // The unit comes from the two lowest bits of Name_Data, the same bits OnOK replaces when it
    // stores a new maximum.
    if (unit == kWeightPounds || unit == kWeightKilograms)
      m_wndUnit->SetSelection(unit);
    else if (m_wndUnit->GetSelection() <= 0)
      m_wndUnit->SetSelection(GetProfileSetWeightUnit() + 1);
  }
  SEXERCISEDEF row;
  // A predefined exercise takes its picture from the resources, one of the user's from the file
  // named in Local. If neither can be shown, the old picture is cleared so that it is not taken
  // for this exercise's.
  bool shown = false;
  if (GetPredefinedExercise(item.Id, row)) shown = m_wndPicture->LoadFromResource(row.Picture);
  else if (!item.Local.empty()) shown = m_wndPicture->LoadFromFile(item.Local);
  if (!shown) m_wndPicture->ClearPicture();
}

void CExerciseWorkoutDlg::ShowMuscleChart(bool shown) {
  // The check box is set first because OnItemChanged also calls this to hide the chart. SetValue
  // raises no event, so OnMuscleChartButton is not entered again.
  m_wndMuscleButton->SetValue(shown);
  if (m_wndMuscleChart->IsShown() == shown) return;
  m_wndMuscleChart->Show(shown);
  m_wndMuscleHint->Show(shown);
  // The tip is a window of its own and would stay on the screen after the chart is hidden.
  if (!shown) OnMuscleChartMotion(wxPoint(-1, -1));
  Layout();
  Fit();
  // Grown downwards by the chart, it could reach past the screen's bottom
  // edge and hide OK and Cancel there.
  KeepOnWorkArea(*this);
}

void CExerciseWorkoutDlg::OnMuscleChartButton() { ShowMuscleChart(m_wndMuscleButton->GetValue()); }

void CExerciseWorkoutDlg::OnMuscleChartRightClick(const wxPoint& point) {
  if (!m_wndMuscleChart->IsShown() || !m_pDoc) return;
  const int group = HitTestMuscleChart(point.x, point.y);
  if (group < 0) return;
  // The exercises are copied into memory and the query is closed before a message or menu opens,
  // so no query stays open while the user decides.
  std::vector<CTypedName> all;
  {
    CTypedNameRS names(m_pDoc->m_Database);
    CTypedName item;
    for (BOOL more = names.FindFirstTypedNameByType(kTypeExercise, nullptr, item); more;
         more = names.FindNextTypedName(item))
      all.push_back(item);
    names.Close();
  }
  // Kept as a member because a menu command is just an offset into this list, which
  // OnMuscleCommand resolves.
  m_muscleExercises = ExercisesOfMuscleGroup(all, group);
  const std::string groupName =
      group < static_cast<int>(g_muscleNames.size()) ? g_muscleNames[group] : std::string();
  if (m_muscleExercises.empty()) {
    UiMessageBox(NoExerciseForMuscleMessage(groupName), MB_OK | MB_ICONINFORMATION, "", this);
    return;
  }
  wxMenu menu;
  // Both ends of the command range are usable, hence the + 1. Exercises beyond the range are left
  // out of the menu, since their ids would run into other commands.
  const int count = std::min<int>(static_cast<int>(m_muscleExercises.size()),
                                  kLastMuscleCommand - kFirstMuscleCommand + 1);
  // An '&' in a name is shown, not taken as a mnemonic.
  for (int i = 0; i < count; ++i) {
    wxString label = ToWx(m_muscleExercises[i].Name);
    label.Replace("&", "&&");
    menu.Append(kFirstMuscleCommand + i, label);
  }
  const int command = m_runPopupMenu(*m_wndMuscleChart, menu, point);
  // wxID_NONE means that the menu was dismissed without a choice.
  if (command != wxID_NONE) OnMuscleCommand(command);
}

// Turns a command back into its exercise: kFirstMuscleCommand + 2 is the third name in the menu.
// Ids outside the range or the current list are ignored.
void CExerciseWorkoutDlg::OnMuscleCommand(int command) {
  const int index = command - kFirstMuscleCommand;
  if (command > kLastMuscleCommand || index < 0 || index >= static_cast<int>(m_muscleExercises.size())) return;
  SelectItemById(m_muscleExercises[index].Id);
  // Selecting an item from code raises no selection event, so the follow-up is called by hand.
  OnSelChange();
}

void CExerciseWorkoutDlg::OnMuscleChartMotion(const wxPoint& point) {
  // A negative position or a hidden chart counts as no group, which is how callers take the tip
  // away.
  const bool over = point.x >= 0 && m_wndMuscleChart->IsShown();
  const int group = over ? HitTestMuscleChart(point.x, point.y) : -1;
  // Moving within the same group changes nothing, so the tip stays where it appeared instead of
  // flickering after the pointer.
  if (group == m_lastMuscleGroup) return;
  m_lastMuscleGroup = group;
  if (m_muscleTip) m_muscleTip->Hide();
  m_muscleTipText.clear();
  if (group < 0 || group >= static_cast<int>(g_muscleNames.size())) return;
  m_muscleTipText = g_muscleNames[group];
  if (!m_muscleTip) {
    m_muscleTip = new wxPopupWindow(this, wxBORDER_SIMPLE);
    m_muscleTip->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    m_muscleTipLabel = new wxStaticText(m_muscleTip, wxID_ANY, "", wxPoint(3, 2));
    m_muscleTipLabel->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
  }
  m_muscleTipLabel->SetLabel(ToWx(m_muscleTipText));
  const wxSize text = m_muscleTipLabel->GetBestSize();
  // The label stands at (3, 2), so 6 and 4 more pixels leave the same margin on the opposite
  // sides.
  m_muscleTip->SetSize(text.x + 6, text.y + 4);
  // Shown 12 pixels to the right of the pointer and 16 below it, so that it does not cover the
  // spot pointed at.
  m_muscleTip->Position(m_wndMuscleChart->ClientToScreen(point) + wxPoint(12, 16), wxSize(0, 0));
  if (IsShown()) m_muscleTip->Show();
}

void CExerciseWorkoutDlg::OnPix() {
  const bool own = IsRealItemSelected() && IsUserExerciseId(m_typedName.Id);
  wxMenu menu;
  menu.Append(kIdSelectPicture, "Select Picture...");
  menu.Append(kIdRemovePicture, "Remove Picture");
  menu.Enable(kIdSelectPicture, own);
  menu.Enable(kIdRemovePicture, own && !m_typedName.Local.empty());
  const wxRect button = m_wndPix->GetRect();
  // The button's rectangle is in the dialog's coordinates, so the menu is opened on the dialog and
  // not on the button.
  const int command = m_runPopupMenu(*this, menu, wxPoint(button.GetLeft(), button.GetBottom()));
  if (command == kIdSelectPicture && own) OnSelectPicture();
  else if (command == kIdRemovePicture && own && !m_typedName.Local.empty()) OnRemovePicture();
}

// Saves the picture's path with the exercise; an empty path removes it. If the database refuses,
// the old path is put back so that memory and database agree. The change is stored at once and
// belongs to the exercise, so cancelling the dialog does not undo it.
bool CExerciseWorkoutDlg::StorePictureFile(const std::string& path) {
  if (!m_pDoc) return false;
  const std::string before = m_typedName.Local;
  m_typedName.Local = path;
  if (!m_pDoc->m_Database.StampAndUpdateTypedName(m_typedName, kMaskLocal)) {
    m_typedName.Local = before;
    UiMessageBox(LoadResString(IDS_ERR_UPDATE_DB), MB_OK | MB_ICONERROR, "", this);
    return false;
  }
  return true;
}

void CExerciseWorkoutDlg::OnSelectPicture() {
  if (!IsUserExerciseId(m_typedName.Id)) return;
  std::string folder;
  // The pictures folder is offered once per program run. Later calls name no folder, so the file
  // dialog is not sent back there each time.
  if (!g_pictureFolderShown) {
    folder = FromWx(wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Pictures));
    g_pictureFolderShown = true;
  }
  const std::string path = m_choosePictureFile(folder);
  if (path.empty() || !StorePictureFile(path)) return;
  if (!m_wndPicture->LoadFromFile(path)) m_wndPicture->ClearPicture();
  m_wndPicture->Refresh();
}

void CExerciseWorkoutDlg::OnRemovePicture() {
  // Cancel is the default button, so a quick Enter does not remove the picture.
  if (UiMessageBox(LoadResString(233), MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDOK) return;
  if (!StorePictureFile(std::string())) return;
  m_wndPicture->ClearPicture();
  m_wndPicture->Refresh();
}

void CExerciseWorkoutDlg::EnableItemButtons(BOOL enable) {
  CWorkoutSetDlg::EnableItemButtons(enable);
  // The chart button follows the selection itself and not the flag passed in, because OnChart
  // needs a real exercise.
  if (m_wndChart) m_wndChart->Enable(IsRealItemSelected());
}

void CExerciseWorkoutDlg::OnChart() {
  CTypedName exercise;
  if (!IsRealItemSelected()) return;
  const std::string never = LoadResString(253);
  if (!GetSelectedItem(exercise) || !m_pDoc) {
    UiMessageBox(never, MB_OK | MB_ICONINFORMATION, "", this);
    return;
  }
  // One set of this exercise from before now proves that there is something to chart, so the
  // search stops at the first match and hands that set to the chart dialog.
  CWorkoutSet set;
  bool found = false;
  {
  CWaitCursorGuard wait;
  CWorkoutSetRS sets(m_pDoc->m_Database);
  for (BOOL more = sets.FindWorkoutSetsBeforeDate(CTime::GetCurrentTime(), set); more;
       more = sets.ReadWorkoutSetNext(set))
    if (set.ID == static_cast<std::int16_t>(exercise.Id)) {
      found = true;
      break;
    }
  // The query is closed, and the wait cursor ends with the block, before a message or the chart
  // opens.
  sets.Close();
  }
  if (!found) {
    UiMessageBox(never, MB_OK | MB_ICONINFORMATION, "", this);
    return;
  }
  CWorkoutChartDlg chart({set}, true, m_pDoc, this);
  m_runChartDlg(chart);
}

void CExerciseWorkoutDlg::UpdateTiming() {
  if (m_pSet) m_wndTiming->SetLabel(ToWx(TimingLabelText(*m_pSet)));
}

// The timing dialog writes into the record itself, or leaves it unchanged when dismissed, so its
// result needs no test and the label is refreshed either way.
void CExerciseWorkoutDlg::OnTiming() {
  if (!m_pSet) return;
  CExerciseDurationDlg dlg(m_pSet, this);
  m_runTimingDlg(dlg);
  UpdateTiming();
}

void CExerciseWorkoutDlg::OnOK() {
  if (!m_pSet) return;
  // Restores the record if nothing turns out to be entered. When a later check fails, the written
  // entries stay in the record: the next OK overwrites them, and Cancel goes back to m_original.
  const CWorkoutSet before = *m_pSet;
  if (!SaveToRecord()) return;
  // A weight unit alone (a new set starts in the profile's) enters nothing.
  CWorkoutSet entered = *m_pSet;
  entered.Weight_Unit = -1;
  if (entered.IsEmpty()) {
    *m_pSet = before;
    CloseDialog(IDCANCEL);
    return;
  }
  CTypedName exercise;
  // The name is asked for after the test for an empty entry, so an untouched new set can be closed
  // without choosing an exercise.
  if (!GetSelectedItem(exercise)) {
    UiMessageBox(kChooseExercise, MB_OK | MB_ICONEXCLAMATION, "", this);
    m_wndItem->SetFocus();
    return;
  }
  // The controls are read once more because the record already holds clamped numbers, which would
  // hide a value that is too large.
  const SExerciseForm form = ReadForm();
  const SExerciseCheck check = CheckExerciseForm(form);
  if (check.error != EExerciseError::None) {
    UiMessageBox(check.text, MB_OK | MB_ICONEXCLAMATION, "", this);
    if (check.error == EExerciseError::TooManySets) {
      m_wndSets->SetIntValue(kMaxSubsets);
      m_wndSets->SetFocus();
    } else if (check.error == EExerciseError::Repetitions) {
      m_wndReps[check.subset]->SetFocus();
      m_wndReps[check.subset]->SelectAll();
    } else {
      // A negative subset falls back to the first weight box.
      m_wndWeights[std::max(0, check.subset)]->SetFocus();
    }
    return;
  }
  // The subsets that are not kept are cleared before the maximum is computed, so their numbers are
  // neither stored nor counted.
  const int kept = KeptSubsets(form);
  ClearUnusedSubsets(*m_pSet, kept);
  m_fStoredMax = exercise.GetMaxWeight();
  m_fNewMax = ComputeNewMaximum(*m_pSet, kept, m_wndPercent->GetValue(), m_fStoredMax);
  // Equalling the stored maximum is no new maximum; it has to be exceeded.
  if (m_fNewMax > m_fStoredMax) {
    const int unit = m_wndUnit->GetSelection();
    const std::string unitText = unit > 0 ? FromWx(m_wndUnit->GetString(unit)) : std::string();
    bool updated = false;
    // The exercise is updated only if the profile asks for it. The message appears in either case
    // and is told whether the update succeeded; a failed update does not keep the set from being
    // accepted.
    if (g_currentProfile.UpdateMaxWeight && m_pDoc) {
      exercise.SetMaxWeight(m_fNewMax);
      // Replaces the two unit bits and keeps the others: 13 with unit 2 becomes 12 | 2, which is
      // 14. The mask of -1 in the update has every bit set, unlike the single column
      // StorePictureFile writes.
      if (unit > 0) exercise.Name_Data = (exercise.Name_Data & ~3) | unit;
      updated = m_pDoc->m_Database.StampAndUpdateTypedName(exercise, -1) != FALSE;
    }
    ShowMsgBox(NewMaximumMessage(FormatMaximumWeight(m_fNewMax, unitText), exercise.Name, updated),
               MB_OK | MB_ICONINFORMATION, kNewMaximumKey, -1);
  }
  CloseDialog(IDOK);
}

CExerciseDurationDlg::CExerciseDurationDlg(CWorkoutSet* set, wxWindow* parent)
    : CDialogEx(IDD, parent, "Exercise Duration"), m_pSet(set) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(3, 6, 8);
  // Makes a number box with its spin button and hands both back through the references. Three
  // digits allow up to 999 to be typed although the spin button stops at 250; OnClose clamps the
  // rest.
  auto box = [&](int id, CNumEdit*& edit, CDecSpinButtonCtrl*& spin) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    edit = new CNumEdit(FALSE, this, id, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
    edit->SetMaxLength(3);
    spin = new CDecSpinButtonCtrl(this, wxID_ANY);
    spin->SetRange(0, 250);
    BindBoxSpin(spin, edit);
    row->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    return row;
  };
  // wxRB_GROUP starts the group that the two later radio buttons join, so choosing one mode
  // releases the others.
  m_wndSecondsMode = new wxRadioButton(this, kIdSecondsMode, "Seconds", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  grid->Add(m_wndSecondsMode);
  grid->Add(box(kIdSeconds, m_wndSeconds, m_wndSecondsSpin));
  grid->Add(new wxStaticText(this, wxID_ANY, "sec/rep"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndTempoMode = new wxRadioButton(this, kIdTempoMode, "Tempo");
  grid->Add(m_wndTempoMode);
  // Fills the third column, so that the controls after it stay in their places in the three-column
  // grid.
  grid->AddSpacer(0);
  m_wndTip = new CStaticEx(this, kIdTip, "", wxDefaultPosition, wxSize(16, 16), SS_ICON);
  m_wndTip->LoadTipIcon();
  grid->Add(m_wndTip);
  const char* phaseNames[] = {"Eccentric:", "Eccentric-isometric:", "Concentric:", "Concentric-isometric:"};
  for (int i = 0; i < 4; ++i) {
    grid->Add(new wxStaticText(this, wxID_ANY, phaseNames[i]), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 20);
    grid->Add(box(kIdPhases[i], m_wndPhases[i], m_wndPhaseSpins[i]));
    grid->AddSpacer(0);
  }
  m_wndTimeBasedMode = new wxRadioButton(this, kIdTimeBasedMode, "Time-based");
  grid->Add(m_wndTimeBasedMode);
  top->Add(grid, 0, wxALL, 10);
  auto* close = new wxButton(this, wxID_OK, "Close");
  top->Add(close, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  m_wndTip->SetToolTip(
      "Tips\n\nThe eccentric phase, also called negative phase, occurs when you apply less force than the weight "
      "resistance, extending\nthe target muscle group, usually when breathing in. On a bench press, this happens "
      "when lowering the weight.\n\nThe concentric phase, also called positive phase, occurs when you apply enough "
      "force to overcome the weight resistance,\ncontracting the target muscle group, usually when breathing out. On "
      "a bench press, this happens when lifting ther weight.\n\nThe isometric phase after each are optional and "
      "denote a pause when the muscle group remains extended on contracted.");
  for (wxRadioButton* radio : {m_wndSecondsMode, m_wndTempoMode, m_wndTimeBasedMode})
    radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateMode(); });
  // "Close" carries the OK id and applies the timing. Escape and the window's close box end with
  // IDCANCEL and leave the record as it was.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  SetEscapeId(wxID_CANCEL);
}

bool CExerciseDurationDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  if (m_pSet) {
    const ETimingMode mode = GetTimingMode(*m_pSet);
    m_wndSecondsMode->SetValue(mode == kTimingSeconds);
    m_wndTempoMode->SetValue(mode == kTimingTempo);
    m_wndTimeBasedMode->SetValue(mode == kTimingTimeBased);
    const auto phases = static_cast<std::uint32_t>(m_pSet->Field_Int_3);
    // The four phases share Field_Int_3, one byte each with the first in the highest: 0x03010200
    // reads as 3, 1, 2 and 0.
    for (int i = 0; i < 4; ++i) m_wndPhases[i]->SetIntValue(static_cast<int>((phases >> (24 - 8 * i)) & 0xFF));
    // The seconds per repetition sit in the top byte of the duration's lower 32 bits, so 4 seconds
    // are held as 4 << 24, or 67108864. The unsigned cast keeps the shift free of sign bits for
    // values from 128 up.
    m_wndSeconds->SetIntValue(
        static_cast<int>((static_cast<std::uint32_t>(m_pSet->Duration.GetTotalSeconds()) >> 24) & 0xFF));
  }
  // Setting the radio buttons from code raises no event, so the boxes are enabled to match here.
  UpdateMode();
  return true;
}

// The time-based mode has no number of its own, so it disables the seconds and the phases alike.
// Disabled boxes keep their numbers in case the user switches back.
void CExerciseDurationDlg::UpdateMode() {
  const bool seconds = m_wndSecondsMode->GetValue(), tempo = m_wndTempoMode->GetValue();
  m_wndSeconds->Enable(seconds);
  m_wndSecondsSpin->Enable(seconds);
  for (int i = 0; i < 4; ++i) {
    m_wndPhases[i]->Enable(tempo);
    m_wndPhaseSpins[i]->Enable(tempo);
  }
}

void CExerciseDurationDlg::OnClose() {
  if (!m_pSet) return CloseDialog(IDOK);
  // Seconds is the fallback when neither of the other two modes is chosen.
  const ETimingMode mode = m_wndTempoMode->GetValue()       ? kTimingTempo
                           : m_wndTimeBasedMode->GetValue() ? kTimingTimeBased
                                                            : kTimingSeconds;
  std::array<int, 4> phases{};
  // The phases are read in every mode; ApplyTiming gets the mode along with them.
  for (int i = 0; i < 4; ++i) phases[i] = std::clamp(m_wndPhases[i]->GetIntValue(), 0, 250);
  // A refusal keeps the dialog open at the first phase, so the user can correct the tempo or
  // choose another mode.
  if (!ApplyTiming(*m_pSet, mode, phases, std::clamp(m_wndSeconds->GetIntValue(), 0, 250))) {
    UiMessageBox("At least one phase must be greater than zero.", MB_OK | MB_ICONEXCLAMATION, "", this);
    m_wndPhases[0]->SetFocus();
    return;
  }
  CloseDialog(IDOK);
}
