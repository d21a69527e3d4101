/*
 * Shows one workout's activity, times and duration and lets the user pick one of five answers. The
 * constructor makes the controls with empty labels and OnInitDialog fills them, so the header text
 * and the recommended choice must be set between the two. m_nChoice goes in as the recommendation
 * and comes out of OnOK as the radio picked. One index, 0-4, runs through the texts, the control
 * ids and the radios.
 */
#include "devices/gui/HrmExistingWorkoutDlg.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>

#include "core/text/LocaleFormat.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "platform/gui/WxText.h"
#include "workouts/WorkoutFeatures.h"

namespace {

// The position is the answer's number. OnOK tests 3 and 4 by value, so reordering these texts
// means changing kIdChoices and those tests too.
const char* const kChoiceTexts[] = {
    "&Keep the existing workout and add a new workout.",
    "Discard the existing workout and add a new workout.",
    "Attach the HRM file and update the existing workout accordingly.",
    "Attach the HRM file to the existing workout only.",
    "Nothing. Leave the existing workout intact.",
};

constexpr int kIconSize = 16;

}  // namespace

CHrmExistingWorkoutDlg::CHrmExistingWorkoutDlg(CZynDoc* document, const CWorkout& workout,
                                               wxWindow* parent)
    : CDialogEx(IDD, parent, "Existing Workout"), m_pDoc(document), m_workout(workout) {
  // Without a document the index stays -1, and OnPaintIcon draws no icon.
  if (m_pDoc) m_nImage = m_pDoc->GetActivityImage(m_workout.Activity, nullptr);

  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndHeader = new wxStaticText(this, kIdHeader, "");
  wxFont bold = m_wndHeader->GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  m_wndHeader->SetFont(bold);
  top->Add(m_wndHeader, 0, wxALL, 10);

  auto* box = new wxBoxSizer(wxHORIZONTAL);
  m_wndIcon = new wxWindow(this, kIdIcon, wxDefaultPosition, wxSize(kIconSize, kIconSize));
  m_wndIcon->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaintIcon(); });
  box->Add(m_wndIcon, 0, wxRIGHT, 8);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  m_wndActivity = new wxStaticText(this, kIdActivity, "");
  m_wndActivity->SetFont(bold);
  texts->Add(m_wndActivity);
  m_wndStart = new wxStaticText(this, kIdStart, "");
  texts->Add(m_wndStart);
  m_wndEnd = new wxStaticText(this, kIdEnd, "");
  texts->Add(m_wndEnd);
  m_wndDuration = new wxStaticText(this, kIdDuration, "");
  texts->Add(m_wndDuration);
  box->Add(texts, 1);
  auto* view = new wxButton(this, kIdView, "&View");
  box->Add(view, 0, wxLEFT, 8);
  top->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, 20);

  top->Add(new wxStaticText(this, wxID_ANY, "What do you want to do?"), 0, wxALL, 10);
  for (std::size_t i = 0; i < m_wndChoices.size(); ++i) {
    // Only the first radio opens a group; the four after it join that group, so picking one clears
    // the others.
    m_wndChoices[i] = new wxRadioButton(this, kIdChoices[i], ToWx(kChoiceTexts[i]),
                                        wxDefaultPosition, wxDefaultSize,
                                        i == 0 ? wxRB_GROUP : 0);
    top->Add(m_wndChoices[i], 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
  }
  top->Add(MakeOkCancelRow(), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  // Escape and the title bar's close end as Cancel too.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  BindCommand(kIdView, [this](wxCommandEvent&) { OnView(); });
}

bool CHrmExistingWorkoutDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_wndHeader->SetLabel(ToWx(m_strHeader));
  m_wndActivity->SetLabel(ToWx(m_pDoc ? m_pDoc->GetActivityName(m_workout.Activity) : ""));
  const std::int64_t seconds = m_workout.Duration.GetTotalSeconds();
  m_wndStart->SetLabel(ToWx("Start time: " + FormatTimeOfDayShort(m_workout.Date)));
  // The end is worked out from start and duration: a start at 10:00 with 5400 seconds ends at
  // 11:30.
  m_wndEnd->SetLabel(
      ToWx("End time: " + FormatTimeOfDayShort(m_workout.Date + CTimeSpan(seconds))));
  m_wndDuration->SetLabel(ToWx("Duration: " + FormatTimeSpan(seconds, true)));
  for (std::size_t i = 0; i < m_wndChoices.size(); ++i) {
    std::string text = kChoiceTexts[i];
    // An m_nChoice of -1 matches no radio, so no text gets the suffix.
    if (static_cast<int>(i) == m_nChoice) text += " (Recommended)";
    m_wndChoices[i]->SetLabel(ToWx(text));
    m_wndChoices[i]->SetValue(static_cast<int>(i) == m_nChoice);
  }
  // The constructor fitted the dialog around empty labels, so it is sized again now that they have
  // text.
  Fit();
  return true;
}

void CHrmExistingWorkoutDlg::OnOK() {
  m_nChoice = -1;
  for (std::size_t i = 0; i < m_wndChoices.size(); ++i)
    if (m_wndChoices[i]->GetValue()) m_nChoice = static_cast<int>(i);
  // These answers end as Cancel with m_nChoice holding the pick, whereas the Cancel button and
  // Escape leave the recommendation in it.
  if (m_nChoice == 4 || (m_nChoice == 3 && m_nHelpContext == kDownloadHelpContext)) {
    CloseDialog(IDCANCEL);
    return;
  }
  CloseDialog(m_nChoice < 0 ? IDCANCEL : IDOK);
}

void CHrmExistingWorkoutDlg::OnView() { RunDailyWorkoutDlg(this, m_workout, FALSE); }

void CHrmExistingWorkoutDlg::OnPaintIcon() {
  // wxWidgets needs a paint DC made in the paint handler even when nothing gets drawn.
  wxPaintDC dc(m_wndIcon);
  auto* images = m_pDoc ? dynamic_cast<CActivityImageList*>(m_pDoc->m_activityImages.GetList())
                        : nullptr;
  if (images && m_nImage >= 0 && m_nImage < images->GetList().GetImageCount())
    images->GetList().Draw(m_nImage, dc, 0, 0, wxIMAGELIST_DRAW_TRANSPARENT);
}
