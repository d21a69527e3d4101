/*
 * Asks for confirmation before a workout is deleted and hands the answer back without deleting
 * anything itself. RunDeleteWorkoutDlg drives it: the constructor builds the controls with
 * placeholder texts, OnInitDialog fills them from the workout, and OnYes copies the check box into
 * m_bDeleteFiles before the dialog ends. The icon is drawn by a paint handler that reads m_nImage
 * at each paint, so the index can be set after the handler is bound. Document and workout are
 * borrowed pointers and must stay valid while the dialog runs.
 */
#include "workouts/DeleteWorkoutDlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "core/text/LocaleFormat.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/Drawing.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "workouts/WorkoutFeatures.h"

std::string GetWorkoutActivityLabel(CZynDoc* doc, const CWorkout& workout) {
  if (doc == nullptr) return LoadResString(IDS_UNKNOWN_FOOD);
  return doc->GetActivityName(workout.Activity);
}

void PaintActivityIcon(wxWindow& window, CZynDoc* doc, int image) {
  // The paint DC is created before any early return, because a paint handler that makes none
  // leaves the area invalid on Windows and is called again and again.
  wxPaintDC dc(&window);
  if (doc == nullptr) return;
  auto* images = dynamic_cast<CActivityImageList*>(doc->m_activityImages.GetList());
  // Valid indexes run from 0 to the count less one: with 5 images, 4 is drawn while 5 and -1 leave
  // the window empty.
  if (images == nullptr || image < 0 || image >= images->GetList().GetImageCount()) return;
  images->GetList().Draw(image, dc, 0, 0, wxIMAGELIST_DRAW_TRANSPARENT);
}

CDeleteWorkoutDlg::CDeleteWorkoutDlg(CZynDoc* doc, const CWorkout* workout, wxWindow* parent)
    : CDialogEx(IDD, parent, "Delete Workout Confirmation"), m_pDoc(doc), m_pWorkout(workout) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(new wxStaticBitmap(this, kIdQuestionIcon,
                               wxArtProvider::GetBitmap(wxART_QUESTION, wxART_MESSAGE_BOX)),
            0, wxRIGHT, 12);

  auto* texts = new wxBoxSizer(wxVERTICAL);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndActivityIcon = new wxWindow(this, kIdActivityIcon, wxDefaultPosition, wxSize(16, 16));
  m_wndActivityIcon->SetMinSize(wxSize(16, 16));
  m_wndActivityIcon->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    PaintActivityIcon(*m_wndActivityIcon, m_pDoc, m_nImage);
  });
  nameRow->Add(m_wndActivityIcon, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_wndActivityName = new wxStaticText(this, kIdActivityName, "(Exercise name)");
  nameRow->Add(m_wndActivityName, 0, wxALIGN_CENTER_VERTICAL);
  texts->Add(nameRow, 0, wxBOTTOM, 4);
  m_wndStartTime = new wxStaticText(this, kIdStartTime, "Start time: ");
  texts->Add(m_wndStartTime, 0, wxLEFT, 20);
  texts->AddSpacer(4);
  m_wndDuration = new wxStaticText(this, kIdDuration, "Duration: ");
  texts->Add(m_wndDuration, 0, wxLEFT, 20);
  texts->AddSpacer(4);
  m_wndQuestion = new wxStaticText(this, kIdQuestion, wxEmptyString, wxDefaultPosition,
                                   wxSize(320, -1));
  texts->Add(m_wndQuestion, 0, wxEXPAND | wxTOP, 6);
  body->Add(texts, 1, wxEXPAND);
  top->Add(body, 0, wxEXPAND | wxALL, 10);

  m_wndDeleteFiles =
      new wxCheckBox(this, kIdDeleteFiles, "Also delete the related exercise files.");
  top->Add(m_wndDeleteFiles, 0, wxLEFT | wxRIGHT, 10);

  top->Add(MakeStdButtonRow(this, "Yes", "No", false), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizer(top);
  // Return keeps the workout: No is the default, as in every question that
  // removes something.
  if (auto* no = wxDynamicCast(FindWindow(wxID_CANCEL), wxButton)) {
    no->SetDefault();
    no->SetFocus();
  }

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnYes(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  // Closing the window by its frame counts as "No".
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

bool CDeleteWorkoutDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  if (m_pWorkout == nullptr) return true;
  // Without a document the index stays 0, and PaintActivityIcon then draws nothing.
  m_nImage = m_pDoc ? m_pDoc->GetActivityImage(m_pWorkout->Activity, nullptr) : 0;
  m_wndActivityName->SetLabel(wxString::FromUTF8(GetWorkoutActivityLabel(m_pDoc, *m_pWorkout)));
  m_strStartTime = "Start time: " + FormatTimeOfDayShort(m_pWorkout->Date);
  m_strDuration = "Duration: " + FormatTimeSpan(m_pWorkout->Duration.GetTotalSeconds(), true);
  m_strQuestion = LoadResString(m_pWorkout->HasHeartRateFile() ? IDS_DELETE_WORKOUT_WITH_HR
                                                               : IDS_DELETE_WORKOUT);
  m_wndStartTime->SetLabel(wxString::FromUTF8(m_strStartTime));
  m_wndDuration->SetLabel(wxString::FromUTF8(m_strDuration));
  m_wndQuestion->SetLabel(wxString::FromUTF8(m_strQuestion));
  // Wrap breaks the label that is set at that moment, so it has to follow SetLabel. The 320
  // matches the width the control was created with.
  m_wndQuestion->Wrap(320);
  m_wndDeleteFiles->SetValue(m_bDeleteFiles != FALSE);
  if (CreateBoldWindowFont(m_fontBold, this)) m_wndActivityName->SetFont(m_fontBold);
  // The box is hidden for a workout without files. This and the bold font come before
  // SetSizeHints, so that the dialog is sized for what is really shown.
  m_wndDeleteFiles->Show(m_pWorkout->HasAttachedFiles() != FALSE);
  GetSizer()->SetSizeHints(this);
  Layout();
  return true;
}

// The member must be set before CloseDialog, since RunDeleteWorkoutDlg reads it once ShowModal has
// returned.
void CDeleteWorkoutDlg::OnYes() {
  // A hidden box cannot have been ticked: the workout has no files to go.
  m_bDeleteFiles = m_wndDeleteFiles->IsShown() && m_wndDeleteFiles->GetValue() ? TRUE : FALSE;
  CloseDialog(IDOK);
}

// Returns only IDOK or IDCANCEL; a null workout gives IDCANCEL without showing a dialog.
// *deleteFiles is written only on IDOK, so after "No" the caller's variable keeps its old value,
// and the pointer may be null.
int RunDeleteWorkoutDlg(wxWindow* parent, CZynDoc* document, const CWorkout* workout,
                        BOOL* deleteFiles) {
  if (workout == nullptr) return IDCANCEL;
  CDeleteWorkoutDlg dlg(document, workout, parent);
  if (deleteFiles) dlg.m_bDeleteFiles = FALSE;
  const int result = dlg.ShowModal();
  if (result == IDOK && deleteFiles) *deleteFiles = dlg.m_bDeleteFiles;
  return result == IDOK ? IDOK : IDCANCEL;
}
