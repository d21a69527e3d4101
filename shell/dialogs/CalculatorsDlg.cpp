/*
 * Works out body mass index and lean body mass from the current profile, and lets the user edit
 * the daily BMR and choose whether the calorie graph includes it. The constructor only builds and
 * binds the controls; OnInitDialog then loads the profile's values and calls ShowResults for the
 * computed texts and the chart. While the dialog is open the BMR lives in its edit field, which
 * the spin and the update button serve, and each text change decides whether the check box is
 * usable. OnOK alone writes the BMR and the check box back to g_currentProfile; the close box
 * skips that.
 */
#include "shell/dialogs/CalculatorsDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <algorithm>

#include "controls/FieldFit.h"
#include "controls/HtmlStaticFit.h"
#include "core/food/EnergyNeed.h"
#include "core/gui/Drawing.h"
#include "core/profile/ProfileOptions.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "platform/Time.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/FeatureTable.h"
#include "shell/options/MyProfileDlg.h"

namespace {

constexpr int kIconUpdateBmr = 139;

wxStaticText* DarkBlue(wxWindow* parent, int id, const char* text) {
  auto* label = new wxStaticText(parent, id, text);
  SetStaticColour(label, kDarkBlueText);
  return label;
}

}  // namespace

CCalculatorsDlg::CCalculatorsDlg(CZynDoc* doc, wxWindow* parent)
    : CDialogEx(IDD, parent, "Calculators"), m_pDoc(doc) {
  // PrefUnits is 0 for English units; other values count as metric. The chart needs this at
  // creation, and ShowResults sets it again.
  const bool metric = g_currentProfile.PrefUnits != 0;
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndTitle = new CTitleBar(this, 1099, "Use these calculators to find common measures based on your profile.",
                             wxDefaultPosition, wxSize(520, 24));
  // 520 pixels at least, wider where its bold text needs it (10-pixel
  // margins either side).
  {
    wxFont bold;
    // Should the bold window font not be made, the title's own font in bold serves for the
    // measurement.
    if (!CreateBoldWindowFont(bold, m_wndTitle)) bold = m_wndTitle->GetFont().Bold();
    int width = 0;
    m_wndTitle->GetTextExtent(m_wndTitle->GetLabel(), &width, nullptr, nullptr, nullptr, &bold);
    // A text 540 pixels wide gives 540 + 20 + 1 = 561, while one of 480 gives 501 and the minimum
    // of 520 holds.
    m_wndTitle->SetMinSize(wxSize(std::max(520, width + 2 * 10 + 1), 24));
  }
  top->Add(m_wndTitle, 0, wxEXPAND);
  auto* body = new wxBoxSizer(wxVERTICAL);

  body->Add(new CHtmlStatic(this, 1402,
                            "The <b>Basal Metabolic Rate (BMR)</b> is the average daily amount of "
                            "energy needed by your body at rest.",
                            wxDefaultPosition, wxSize(500, 40)),
            0, wxEXPAND | wxBOTTOM, 6);
  auto* bmrRow = new wxBoxSizer(wxHORIZONTAL);
  bmrRow->Add(new wxStaticText(this, wxID_ANY, "&BMR:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndBmr = new CNumEdit(FALSE, this, kIdBmr, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
  m_wndBmrSpin = new CIntSpin(this, kIdBmrSpin, m_wndBmr, 0, 5000);
  // Wide enough for every figure its spin reaches ("1900", "5000").
  FitNumberField(*m_wndBmr, 0, 5000, 0);
  m_wndUpdateBmr = new CButtonEx(this, kIdUpdateBmr, "Update BMR");
  m_wndUpdateBmr->SetIconResource(kIconUpdateBmr);
  bmrRow->Add(m_wndBmr, 0, wxALIGN_CENTER_VERTICAL);
  bmrRow->Add(m_wndBmrSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  bmrRow->Add(m_wndUpdateBmr, 0, wxALIGN_CENTER_VERTICAL);
  body->Add(bmrRow, 0, wxBOTTOM, 6);
  m_wndUseBmr = new wxCheckBox(this, kIdUseBmr, "&Add the BMR to the Calorie Intake && Expenditure graph");
  body->Add(m_wndUseBmr, 0, wxBOTTOM, 12);

  body->Add(new CHtmlStatic(this, 1405,
                            "The <b>Body Mass Index (BMI)</b> is a general measure of your weight "
                            "for height, and is generally interpreted as follows:",
                            wxDefaultPosition, wxSize(500, 40)),
            0, wxEXPAND | wxBOTTOM, 6);
  auto* classes = new wxFlexGridSizer(2, 2, 20);
  const char* rows[][2] = {{"Below 18.5", "Underweight"},
                           {"18.5 - 24.9", "Normal"},
                           {"25.0 - 29.9", "Overweight"},
                           {"30.0 and above", "Obese"}};
  // Ids run on pair by pair, from 1409 for "Below 18.5" to 1416 for "Obese". Inserting a row
  // shifts the ids of those after it.
  int id = 1409;
  for (const auto& row : rows) {
    classes->Add(DarkBlue(this, id++, row[0]));
    classes->Add(DarkBlue(this, id++, row[1]));
  }
  body->Add(classes, 0, wxLEFT | wxBOTTOM, 12);
  // Created empty, like the LBM result below; ShowResults supplies the text and fits the height
  // again.
  m_wndBmiResult = new CHtmlStatic(this, kIdBmiResult, "", wxDefaultPosition, wxSize(500, 20));
  body->Add(m_wndBmiResult, 0, wxEXPAND | wxBOTTOM, 6);
  // The chart comes from the feature table and is used through its own interface; the sizer takes
  // the window behind it.
  m_pChart = Features().CreateBMIChart(this, kIdChart, metric);
  body->Add(m_pChart->GetWindow(), 0, wxEXPAND | wxBOTTOM, 12);

  body->Add(new CHtmlStatic(this, 1403,
                            "The <b>Lean Body Mass (LBM)</b> is the body weight excluding any "
                            "<b>body fat (BF)</b>.",
                            wxDefaultPosition, wxSize(500, 20)),
            0, wxEXPAND | wxBOTTOM, 6);
  body->Add(DarkBlue(this, 1404, "LBM = Body Weight - BF"), 0, wxLEFT | wxBOTTOM, 12);
  m_wndLbmResult = new CHtmlStatic(this, kIdLbmResult, "", wxDefaultPosition, wxSize(500, 40));
  body->Add(m_wndLbmResult, 0, wxEXPAND);
  top->Add(body, 1, wxEXPAND | wxALL, 10);

  auto* close = new wxButton(this, wxID_OK, "Close");
  close->SetDefault();
  top->Add(close, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  // Each explanation as tall as its text in its width.
  for (wxWindow* child : GetChildren())
    if (auto* html = dynamic_cast<CHtmlStatic*>(child)) FitHtmlHeightToText(*html);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    RunTracingExceptions("CCalculatorsDlg::OnUpdateBmr", [this] { OnUpdateBmr(); });
  }, kIdUpdateBmr);
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnBmrChanged(); }, kIdBmr);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

bool CCalculatorsDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // ChangeValue raises no text event, so OnBmrChanged does not run here and the check box has to
  // be enabled by hand further down.
  m_wndBmr->ChangeValue(wxString::Format("%d", GetProfileBmr()));
  m_wndBmrSpin->SetRange(0, 5000);
  // Guarded so that a second initialisation does not create the tool tip window twice.
  if (!m_wndToolTip.IsCreated()) m_wndToolTip.Create(this);
  m_wndToolTip.AddTool(m_wndUpdateBmr, "Update the Basic Metabolic Rate");
  m_wndUseBmr->SetValue(g_currentProfile.UseBMR != 0);
  m_wndUseBmr->Enable(m_wndBmr->GetIntValue() > 0);
  ShowResults();
  return true;
}

// A BMR of 0 adds nothing to the graph, so the box is greyed. Its tick is kept meanwhile: clearing
// the field and typing 1800 brings the earlier choice back.
void CCalculatorsDlg::OnBmrChanged() { m_wndUseBmr->Enable(m_wndBmr->GetIntValue() > 0); }

void CCalculatorsDlg::ShowResults() {
  const CUserProfile& p = g_currentProfile;
  const bool english = p.PrefUnits == 0;
  // The weight is the one for today's date, looked up anew at each call.
  const float weight = GetWeightOnDate(CTime::GetCurrentTime());
  // A profile without a gender (-1 in its store) gets no LBM or BF: the
  // formulas are a man's or a woman's.
  const std::optional<int> gender = p.Gender == -1 ? std::nullopt : std::optional<int>(p.Gender);
  // The height goes in as stored, in hundredths; only the chart below gets it divided.
  const SBodyFigures figures = ComputeBodyFigures(weight, p.Height, gender, english);
  m_wndBmiResult->SetLabel(ToWx(FormatBmiText(figures)));
  m_wndLbmResult->SetLabel(ToWx(FormatLbmText(figures, english, p.Use1DecWithBodyWeight != 0)));
  // The results' texts are known only now: each as tall as it is in its width.
  FitHtmlHeightToText(*m_wndBmiResult);
  FitHtmlHeightToText(*m_wndLbmResult);
  // Runs after both texts have their new heights, so that the dialog takes them in.
  Fit();
  m_pChart->SetMetric(!english);
  // Without a weight or a height the chart has nothing to show.
  if (figures.valid) {
    // A stored height of 17500 reaches the chart as 175.0. If the figures are not valid, the
    // chart's weight, height and marker are left untouched.
    m_pChart->SetWeightAndHeight(static_cast<float>(figures.weight), p.Height / 100.0f);
    m_pChart->SetMarkerWeight(static_cast<float>(figures.weight));
  }
}

int CCalculatorsDlg::RunMyProfile() { return RunMyProfileDlg(this); }

void CCalculatorsDlg::OnUpdateBmr() {
  const CUserProfile& p = g_currentProfile;
  // The question appears only when body data is missing. Yes opens the profile dialog and leaves
  // the BMR field alone, so the user has to press the button again afterwards; any other answer
  // goes on with the profile as it is.
  if (!p.HasBodyData() &&
      UiMessageBox(LoadResString(IDS_PROFILE_MISSING_DATA), MB_YESNO | MB_ICONQUESTION, "", this) == IDYES) {
    RunMyProfile();
    return;
  }
  // SetValue, unlike ChangeValue, raises the text event, so OnBmrChanged updates the check box.
  // The profile keeps its old BMR until OnOK.
  m_wndBmr->SetValue(wxString::Format("%d", CalcDailyEnergyNeed(p.ActivityLevel, p.Weight)));
}

void CCalculatorsDlg::OnOK() {
  CUserProfile& p = g_currentProfile;
  // A negative entry is stored as 0.
  p.BMR = std::max(m_wndBmr->GetIntValue(), 0);
  // The whole condition is tested before the choice: 1800 with the box ticked stores 1, but 0 with
  // a tick left in the greyed box stores 0. This relies on p.BMR having been set just above.
  p.UseBMR = p.BMR != 0 && m_wndUseBmr->GetValue() ? 1 : 0;
  CloseDialog(IDOK);
}
