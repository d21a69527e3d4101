/*
 * Builds and runs two editors for one set record, one for intervals and one for laps. OnInitDialog
 * copies the record into the controls, and OnOK copies them back before it closes the dialog with
 * IDOK; Cancel and the close box leave the record as it was. With a null record the controls keep
 * their starting values and OK writes nothing. The lap editor reuses the set's fields, with its
 * heart rate in Reps[0] and its time in Duration.
 */
#include "workouts/editor/IntervalWorkoutDlg.h"

#include <wx/sizer.h>

#include <algorithm>

#include "core/text/LocaleFormat.h"
#include "core/system/TraceLog.h"
#include "core/gui/GdiCompat.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "workouts/items/SetRules.h"

namespace {

// Asks for the pattern with seconds whatever the profile says, since the fields from MakeSpanField
// show seconds.
std::string SpanPattern() { return GetTimeFieldPattern(true); }

wxFont NotesFont(const wxWindow* window) {
  const wxFont font = GetNotesFont();
  return font.IsOk() ? font : window->GetFont();
}

}  // namespace

CEGridTimeEdit* MakeSpanField(wxWindow* parent, int id) {
  auto* field = new CEGridTimeEdit(parent, id, wxDefaultPosition, wxSize(90, -1));
  field->SetShowSeconds(true);
  return field;
}

void BindBoxSpin(CDecSpinButtonCtrl* spin, CNumEdit* box) {
  // The box takes the number typed; its arrows leave the Tab path with it.
  spin->SetBuddy(box);
  spin->SetDecimalPlaces(0);
}

CIntervalWorkoutDlg::CIntervalWorkoutDlg(CZynDoc* doc, CWorkoutSet* set, wxWindow* parent)
    : CWorkoutSetDlg(IDD, kTypeWorkoutType, "Interval", doc, parent, "Intervals"), m_pSet(set) {
  auto* sets = new wxBoxSizer(wxHORIZONTAL);
  m_wndSets = new CNumEdit(FALSE, this, kIdSets, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
  m_wndSetsSpin = new CDecSpinButtonCtrl(this, kIdSetsSpin);
  sets->Add(m_wndSets, 0, wxALIGN_CENTER_VERTICAL);
  sets->Add(m_wndSetsSpin, 0, wxALIGN_CENTER_VERTICAL);
  AddRow("&Repetitions:", sets);
  // The field and label come in by reference, so one helper makes both rows and fills the members
  // that OnInitDialog uses later.
  auto timeRow = [&](int id, int labelId, CEGridTimeEdit*& field, wxStaticText*& label) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    field = MakeSpanField(this, id);
    label = new wxStaticText(this, labelId, "hh:mm");
    row->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(label, 0, wxALIGN_CENTER_VERTICAL);
    return row;
  };
  AddRow("&Duration:", timeRow(kIdDuration, kIdDurationLabel, m_wndDuration, m_wndDurationLabel));
  AddRow("Re&covery:", timeRow(kIdRecovery, kIdRecoveryLabel, m_wndRecovery, m_wndRecoveryLabel));
  m_wndEffort = new wxChoice(this, kIdEffort);
  // The choices stand in the order of kEffortScale, so that a selection index is also an index
  // into that table; OnInitDialog and OnOK both depend on it.
  for (const SEffortLevel& level : kEffortScale) m_wndEffort->Append(level.text);
  AddRow("&Effort:", m_wndEffort);
  m_wndNotes = new wxTextCtrl(this, kIdNotes, wxEmptyString, wxDefaultPosition, wxSize(240, 60), wxTE_MULTILINE);
  AddRow("&Notes:", m_wndNotes, wxEXPAND);
  FinishLayout();
  BindBoxSpin(m_wndSetsSpin, m_wndSets);
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) { RunTracingExceptions("CIntervalWorkoutDlg::OnOK", [this] { OnOK(); }); },
       wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

bool CIntervalWorkoutDlg::OnInitDialog() {
  CWorkoutSetDlg::OnInitDialog();
  // The range holds for the spin's arrows; OnOK has its own wider limits for the number in the
  // box.
  m_wndSetsSpin->SetRange(0, 1000);
  const std::string pattern = SpanPattern();
  m_wndDurationLabel->SetLabel(ToWx(pattern));
  m_wndRecoveryLabel->SetLabel(ToWx(pattern));
  m_wndNotes->SetFont(NotesFont(this));
  if (m_pSet) {
    SelectItemById(m_pSet->ID);
    EnableItemButtons(IsRealItemSelected());
    // Zero shows as an empty box. ChangeValue, unlike SetValue, sends no text event.
    m_wndSets->ChangeValue(m_pSet->Sets ? wxString::Format("%u", m_pSet->Sets) : wxString());
    m_wndNotes->ChangeValue(ToWx(m_pSet->Notes));
    m_wndDuration->SetTotalSeconds(SpanAsTimeOfDay(m_pSet->Duration.GetTotalSeconds()));
    m_wndRecovery->SetTotalSeconds(SpanAsTimeOfDay(m_pSet->Recovery.GetTotalSeconds()));
    m_wndEffort->SetSelection(EffortIndexOf(GetSetEffort(m_pSet->Field_Int_2)));
  }
  Layout();
  // The pattern may be wider than the "hh:mm" the layout was made with, so the dialog is sized
  // again.
  Fit();
  return true;
}

void CIntervalWorkoutDlg::OnOK() {
  // Both times are read before the first write: if a read throws, the record keeps its old values
  // and CloseDialog is not reached.
  const std::int64_t duration = m_wndDuration->GetTotalSeconds();
  const std::int64_t recovery = m_wndRecovery->GetTotalSeconds();
  if (m_pSet) {
    // The clamp keeps the cast from wrapping: 70000 is stored as 65535 and not as 4464, and -3 as
    // 0.
    m_pSet->Sets = static_cast<WORD>(std::clamp(m_wndSets->GetIntValue(), 0, 0xFFFF));
    m_pSet->Notes = FromWx(m_wndNotes->GetValue());
    CTypedName item;
    // An ID of 0 means no item; the page's OnNewSet drops a new interval that has it.
    m_pSet->ID = GetSelectedItem(item) ? static_cast<std::int16_t>(item.Id) : 0;
    m_pSet->Duration = CTimeSpan(duration);
    m_pSet->Recovery = CTimeSpan(recovery);
    // With nothing selected GetSelection gives -1, which becomes 0, the first level of the scale.
    const int effort = std::max(0, m_wndEffort->GetSelection());
    // The old value goes in too, because the field also carries flags such as the scratched bit.
    m_pSet->Field_Int_2 = SetSetEffort(m_pSet->Field_Int_2, kEffortScale[effort].value);
  }
  CloseDialog(IDOK);
}

CLapWorkoutDlg::CLapWorkoutDlg(CZynDoc* doc, CWorkoutSet* set, wxWindow* parent)
    : CDialogEx(IDD, parent, "Lap"), m_pDoc(doc), m_pSet(set) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  auto* time = new wxBoxSizer(wxHORIZONTAL);
  m_wndTime = MakeSpanField(this, kIdTime);
  m_wndTimeLabel = new wxStaticText(this, kIdTimeLabel, "hh:mm");
  time->Add(m_wndTime, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  time->Add(m_wndTimeLabel, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxStaticText(this, wxID_ANY, "Lap &time:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(time);
  auto* heart = new wxBoxSizer(wxHORIZONTAL);
  m_wndHeartRate = new CNumEdit(FALSE, this, kIdHeartRate, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
  m_wndHeartRateSpin = new CDecSpinButtonCtrl(this, kIdHeartRateSpin);
  heart->Add(m_wndHeartRate, 0, wxALIGN_CENTER_VERTICAL);
  heart->Add(m_wndHeartRateSpin, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxStaticText(this, wxID_ANY, "Average &heart rate:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(heart);
  m_wndNotes = new wxTextCtrl(this, kIdNotes, wxEmptyString, wxDefaultPosition, wxSize(240, 60), wxTE_MULTILINE);
  grid->Add(new wxStaticText(this, wxID_ANY, "&Notes:"), 0, wxALIGN_TOP);
  grid->Add(m_wndNotes, 1, wxEXPAND);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  top->Add(MakeOkCancelRow(), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  BindBoxSpin(m_wndHeartRateSpin, m_wndHeartRate);
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) { RunTracingExceptions("CLapWorkoutDlg::OnOK", [this] { OnOK(); }); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

bool CLapWorkoutDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // The arrows stay within 30 to 240, while OnOK accepts a number from 0 to 255.
  m_wndHeartRateSpin->SetRange(30, 240);
  const std::string pattern = SpanPattern();
  m_wndTimeLabel->SetLabel(ToWx(pattern));
  if (m_pSet) {
    m_wndHeartRate->ChangeValue(m_pSet->Reps[0] ? wxString::Format("%u", m_pSet->Reps[0]) : wxString());
    m_wndNotes->ChangeValue(ToWx(m_pSet->Notes));
    m_wndTime->SetTotalSeconds(SpanAsTimeOfDay(m_pSet->Duration.GetTotalSeconds()));
  }
  Layout();
  Fit();
  return true;
}

void CLapWorkoutDlg::OnOK() {
  const std::int64_t time = m_wndTime->GetTotalSeconds();
  const int heartRate = m_wndHeartRate->GetIntValue();
  // The limits are those of the byte it is stored in, where 256 would become 0. The check stands
  // before the first write, so a refused value leaves the record untouched and the dialog open.
  if (heartRate < 0 || heartRate > 255) {
    UiMessageBox("Please enter a heart rate between 0 and 255.", MB_OK | MB_ICONEXCLAMATION, "", this);
    m_wndHeartRate->SetFocus();
    m_wndHeartRate->SelectAll();
    return;
  }
  if (m_pSet) {
    m_pSet->Reps[0] = static_cast<BYTE>(heartRate);
    m_pSet->Notes = FromWx(m_wndNotes->GetValue());
    // A lap has no item, and OnNewSet lets a lap with ID 0 through.
    m_pSet->ID = 0;
    m_pSet->Duration = CTimeSpan(time);
  }
  CloseDialog(IDOK);
}
