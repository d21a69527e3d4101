/*
 * The constructor lays out the controls with placeholder texts and binds the handlers;
 * OnInitDialog then fills them from the workout copy and turns m_nAnswer and m_bCanMerge into the
 * state of the radios. Both members must therefore be set between construction and ShowModal, as
 * RunBackToBackWorkoutDlg does. OnOK turns the radios back into m_nAnswer, and that value reaches
 * the caller only when the dialog ends with IDOK.
 */
#include "workouts/BackToBackWorkoutDlg.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "core/text/LocaleFormat.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/Drawing.h"
#include "workouts/DeleteWorkoutDlg.h"
#include "workouts/WorkoutFeatures.h"
#include "workouts/editor/DailyWorkoutDlg.h"

CBackToBackWorkoutDlg::CBackToBackWorkoutDlg(CZynDoc* doc, const CWorkout& workout,
                                             wxWindow* parent)
    : CDialogEx(IDD, parent, "Back-to-back Workout"), m_pDoc(doc), m_workout(workout) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, kIdIntro,
                            "There is another workout on the same day with HR data:"),
           0, wxALL, 10);

  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, " Back-to-back Workout ");
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndActivityIcon = new wxWindow(group->GetStaticBox(), kIdActivityIcon, wxDefaultPosition,
                                   wxSize(16, 16));
  m_wndActivityIcon->SetMinSize(wxSize(16, 16));
  // The handler reads m_nImage at each paint, so the image number that OnInitDialog finds later is
  // the one drawn.
  m_wndActivityIcon->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    PaintActivityIcon(*m_wndActivityIcon, m_pDoc, m_nImage);
  });
  nameRow->Add(m_wndActivityIcon, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_wndActivityName = new wxStaticText(group->GetStaticBox(), kIdActivityName, "(Exercise name)");
  nameRow->Add(m_wndActivityName, 0, wxALIGN_CENTER_VERTICAL);
  texts->Add(nameRow, 0, wxBOTTOM, 4);
  m_wndStartTime = new wxStaticText(group->GetStaticBox(), kIdStartTime, "Start time: ");
  texts->Add(m_wndStartTime, 0, wxLEFT, 20);
  texts->AddSpacer(4);
  m_wndDuration = new wxStaticText(group->GetStaticBox(), kIdDuration, "Duration: ");
  texts->Add(m_wndDuration, 0, wxLEFT, 20);
  texts->AddSpacer(4);
  m_wndEndTime = new wxStaticText(group->GetStaticBox(), kIdEndTime, "End time:");
  texts->Add(m_wndEndTime, 0, wxLEFT, 20);
  row->Add(texts, 1, wxEXPAND);
  row->Add(new wxButton(group->GetStaticBox(), kIdView, "&View"), 0, wxALIGN_BOTTOM | wxLEFT, 12);
  group->Add(row, 0, wxEXPAND | wxALL, 6);
  top->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  auto* explanation = new wxStaticText(
      this, kIdExplanation,
      "You can merge the data with that workout, resulting in a longer workout that combines "
      "both workouts' data, or you can create a different workout altogether.");
  explanation->Wrap(380);
  top->Add(explanation, 0, wxALL, 10);
  top->Add(new wxStaticText(this, wxID_ANY, "What do you want to do?"), 0, wxLEFT | wxRIGHT, 10);
  // wxRB_GROUP starts a group and the radio created next joins it, which makes the two exclude
  // each other. Keep the creation order and give m_wndDifferent no group style of its own.
  m_wndMerge = new wxRadioButton(this, kIdMerge, "Merge the HR file with that workout.",
                                 wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_wndDifferent = new wxRadioButton(this, kIdDifferent, "Create a different workout.");
  m_wndCannotMerge = new wxStaticText(this, kIdCannotMerge, kCannotMergeText);
  m_wndCannotMerge->Wrap(380);
  top->Add(m_wndMerge, 0, wxLEFT | wxTOP, 16);
  top->Add(m_wndCannotMerge, 0, wxLEFT | wxRIGHT | wxTOP, 16);
  top->Add(m_wndDifferent, 0, wxLEFT | wxTOP, 16);
  top->Add(MakeOkCancelRow(), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizer(top);

  BindCommand(kIdView, [this](wxCommandEvent&) { OnView(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  // Closing the window counts as Cancel, so the caller's answer stays as it was.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

bool CBackToBackWorkoutDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_nImage = m_pDoc ? m_pDoc->GetActivityImage(m_workout.Activity, nullptr) : 0;
  m_strActivity = GetWorkoutActivityLabel(m_pDoc, m_workout);
  m_strStartTime = "Start time: " + FormatTimeOfDayShort(m_workout.Date);
  // The end is computed, not stored: a start at 10:00 with a duration of 1:30 shows 11:30.
  m_strEndTime = "End time: " + FormatTimeOfDayShort(m_workout.Date + m_workout.Duration);
  m_strDuration = "Duration: " + FormatTimeSpan(m_workout.Duration.GetTotalSeconds(), true);
  m_wndActivityName->SetLabel(wxString::FromUTF8(m_strActivity));
  m_wndStartTime->SetLabel(wxString::FromUTF8(m_strStartTime));
  m_wndDuration->SetLabel(wxString::FromUTF8(m_strDuration));
  m_wndEndTime->SetLabel(wxString::FromUTF8(m_strEndTime));
  // The caller's answer picks the radio; anything but 1 starts on "merge".
  // Files that cannot be merged are told so before the choice, which then
  // offers only what can be done.
  if (!m_bCanMerge) m_nAnswer = kAnswerDifferent;
  // The answer was settled just above, so a disabled merge radio is not the one selected below.
  m_wndMerge->Enable(m_bCanMerge);
  m_wndCannotMerge->Show(!m_bCanMerge);
  (m_nAnswer == kAnswerDifferent ? m_wndDifferent : m_wndMerge)->SetValue(true);
  // The font is set before the sizes are taken because bold text may need more room. If no bold
  // font can be made, the name keeps its normal one.
  if (CreateBoldWindowFont(m_fontBold, this)) m_wndActivityName->SetFont(m_fontBold);
  // The sizer measures the real texts and skips a hidden reason, so this has to follow the label,
  // font and Show calls.
  GetSizer()->SetSizeHints(this);
  Layout();
  return true;
}

void CBackToBackWorkoutDlg::OnView() {
  CDailyWorkoutDlg editor(m_workout, FALSE, this, m_pDoc);
  editor.ShowModal();
}

void CBackToBackWorkoutDlg::OnOK() {
  // The conditional binds more loosely than ||, so the whole test picks the answer. With
  // m_bCanMerge false the result is 1 whatever the radios show; otherwise a start value such as -1
  // becomes 0 or 1 here.
  m_nAnswer = m_wndDifferent->GetValue() || !m_bCanMerge ? kAnswerDifferent : kAnswerMerge;
  CloseDialog(IDOK);
}

int RunBackToBackWorkoutDlg(wxWindow* parent, CZynDoc* document, const CWorkout& workout,
                            int* answer, bool canMerge) {
  CBackToBackWorkoutDlg dlg(document, workout, parent);
  // The value passed in preselects a radio: 1 selects the different workout, while 0 or -1 selects
  // the merge if it is possible. A null pointer leaves the member at -1, and the choice is then
  // not reported.
  if (answer) dlg.m_nAnswer = *answer;
  dlg.m_bCanMerge = canMerge;
  const int result = dlg.ShowModal();
  // Every result but IDOK becomes IDCANCEL, and *answer keeps the value it came with.
  if (result != IDOK) return IDCANCEL;
  if (answer) *answer = dlg.m_nAnswer;
  return IDOK;
}
