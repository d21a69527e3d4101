/*
 * Edits the body data and units in g_currentProfile directly, with a copy taken at opening from
 * which Cancel puts back all but the units. LoadControls fills the controls from the profile and
 * StoreControls checks them and writes them back; OnOK then adds the derived values and saves.
 * Weight and height are kept in kilograms and centimetres, while the fields show rounded text in
 * the chosen units. So ShowWeight and ShowHeight remember both the exact value and the text made
 * from it, and while the text is unchanged the exact value is used.
 */
#include "shell/options/MyProfileDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "core/food/EnergyNeed.h"
#include "core/profile/ProfileOptions.h"
#include "core/system/TraceLog.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "platform/Time.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

// The position in this list is the ActivityLevel stored in the profile, 0 to 3, so a new order
// would show stored profiles with another level.
constexpr const char* kActivityLevels[] = {"Light (mostly seated)", "Moderate (mostly standing)",
                                           "Active (mostly walking)", "Intense (manual labor)"};

wxChoice* MakeChoice(wxWindow* parent, int id, std::initializer_list<std::string> items) {
  auto* choice = new wxChoice(parent, id);
  for (const std::string& item : items) choice->Append(ToWx(item));
  return choice;
}

void SetEditText(CNumEdit* edit, const std::string& text) { edit->ChangeValue(ToWx(text)); }

// An unknown height shows as two empty fields rather than as zeros; a real zero part, as in 6 ft 0
// in, still shows its 0.
void SetPartText(CNumEdit* edit, int value, bool empty) {
  edit->ChangeValue(empty ? wxString() : wxString::Format("%d", value));
}

}  // namespace

CMyProfileDlg::CMyProfileDlg(wxWindow* parent) : CDialogEx(IDD, parent, "My Profile") {
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  auto label = [&](const char* text) {
    grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
  };

  label("&Gender:");
  m_wndGender = MakeChoice(this, kIdGender,
                           {LoadResString(IDS_GENDER_FEMALE), LoadResString(IDS_GENDER_MALE)});
  grid->Add(m_wndGender, 0, wxEXPAND);

  label("Birth &year:");
  auto* yearRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndYear = new CNumEdit(FALSE, this, kIdYear, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  m_wndYear->SetMaxLength(4);
  m_wndYearSpin = new CIntSpin(this, kIdYearSpin, m_wndYear, 1900, 2100);
  yearRow->Add(m_wndYear, 0, wxALIGN_CENTER_VERTICAL);
  yearRow->Add(m_wndYearSpin, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(yearRow);

  label("&Weight:");
  auto* weightRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndWeight = new CNumEdit(TRUE, this, kIdWeight, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  m_wndWeightSpin = new CDecSpinButtonCtrl(this, kIdWeightSpin);
  m_wndWeightSpin->SetBuddy(m_wndWeight);
  m_wndUnitLabel = new wxStaticText(this, kIdUnitLabel, "kg", wxDefaultPosition, wxSize(30, -1));
  weightRow->Add(m_wndWeight, 0, wxALIGN_CENTER_VERTICAL);
  weightRow->Add(m_wndWeightSpin, 0, wxALIGN_CENTER_VERTICAL);
  weightRow->Add(m_wndUnitLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  grid->Add(weightRow);

  label("&Height:");
  auto* heightRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndHeight1 = new CNumEdit(FALSE, this, kIdHeight1, wxEmptyString, wxDefaultPosition, wxSize(40, -1));
  m_wndHeight1Spin = new CIntSpin(this, kIdHeight1Spin, m_wndHeight1, 0, 2);
  m_wndHeight2 = new CNumEdit(FALSE, this, kIdHeight2, wxEmptyString, wxDefaultPosition, wxSize(40, -1));
  m_wndHeight2Spin = new CIntSpin(this, kIdHeight2Spin, m_wndHeight2, 0, 99);
  heightRow->Add(m_wndHeight1, 0, wxALIGN_CENTER_VERTICAL);
  // The parts' units follow the profile's units: "m" and "cm", or "ft" and "in".
  m_wndHeight1Unit = new wxStaticText(this, wxID_ANY, "ft");
  m_wndHeight2Unit = new wxStaticText(this, wxID_ANY, "in");
  heightRow->Add(m_wndHeight1Spin, 0, wxALIGN_CENTER_VERTICAL);
  heightRow->Add(m_wndHeight1Unit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
  heightRow->Add(m_wndHeight2, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  heightRow->Add(m_wndHeight2Spin, 0, wxALIGN_CENTER_VERTICAL);
  heightRow->Add(m_wndHeight2Unit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  grid->Add(heightRow);

  label("&Units:");
  m_wndUnits = MakeChoice(this, kIdUnits,
                          {LoadResString(IDS_UNITS_ENGLISH), LoadResString(IDS_UNITS_METRIC)});
  grid->Add(m_wndUnits, 0, wxEXPAND);

  label("&Energy:");
  m_wndEnergyUnit =
      MakeChoice(this, kIdEnergyUnit, {LoadResString(IDS_CALORIES), LoadResString(IDS_KILOJOULES)});
  grid->Add(m_wndEnergyUnit, 0, wxEXPAND);

  label("&Activity level:");
  m_wndActivity = new wxChoice(this, kIdActivity);
  for (const char* level : kActivityLevels) m_wndActivity->Append(level);
  grid->Add(m_wndActivity, 0, wxEXPAND);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxEXPAND | wxALL, 10);
  m_wndOneDecimal = new wxCheckBox(this, kIdOneDecimal, "Use one &decimal with body weight");
  top->Add(m_wndOneDecimal, 0, wxLEFT | wxRIGHT, 10);

  auto* buttons = MakeOkCancelRow();
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunTracingExceptions("CMyProfileDlg::OnOK", [this] { OnOK(); }); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  // Closing by the title bar goes through OnCancel too, or values already stored in the profile
  // would stay there.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnUnitsChanged(); }, kIdUnits);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnOneDecimalClicked(); }, kIdOneDecimal);
}

// Reads the profile, not the units combo, so the conversions change over when PrefUnits is
// written, not when the selection moves.
bool CMyProfileDlg::English() const { return g_currentProfile.PrefUnits == 0; }

bool CMyProfileDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  const CUserProfile& p = g_currentProfile;
  // Filled by position: the values must stay in the order of SEdited's members. Eight of them are
  // ints, so a swap would compile and make Cancel restore the wrong fields.
  m_atOpen = {p.Gender, p.Year, p.ActivityLevel, p.MaxHR, p.WeightDate,
              p.EnergyUnit, p.Use1DecWithBodyWeight, p.BMR, p.Weight, p.Height};
  LoadControls();
  // Kept apart from m_fLoadedWeight, which ShowWeight replaces on a unit change or reload; OnOK
  // needs the weight from the opening.
  m_fWeightAtOpen = p.Weight;
  m_wndWeightSpin->SetRange32(0, 1000);
  m_wndYearSpin->SetRange(1900, CTime::GetCurrentTime().GetYear());
  SetHeightRanges();
  m_wndWeightSpin->SetDecimalPlaces(p.Use1DecWithBodyWeight ? 1 : 0);
  return true;
}

// The ranges bound what the spins step to; typed text is checked in StoreControls. Inches run 0 to
// 11, since 12 make another foot, and centimetres 0 to 99.
void CMyProfileDlg::SetHeightRanges() {
  if (English()) {
    m_wndHeight1Spin->SetRange(3, 8);
    m_wndHeight2Spin->SetRange(0, 11);
  } else {
    m_wndHeight1Spin->SetRange(0, 2);
    m_wndHeight2Spin->SetRange(0, 99);
  }
  m_wndUnitLabel->SetLabel(ToWx(LoadResString(English() ? IDS_WEIGHT_LB : IDS_WEIGHT_KG)));
  m_wndHeight1Unit->SetLabel(English() ? "ft" : "m");
  m_wndHeight2Unit->SetLabel(English() ? "in" : "cm");
}

// Sets the weight text together with the kilograms behind it. The two must change as a pair,
// because WeightInEditKg returns m_fLoadedWeight whenever the field still equals
// m_strLoadedWeight.
void CMyProfileDlg::ShowWeight(float kg) {
  m_fLoadedWeight = kg;
  m_strLoadedWeight = FormatBodyWeightText(kg, English(), g_currentProfile.Use1DecWithBodyWeight != 0);
  SetEditText(m_wndWeight, m_strLoadedWeight);
}

void CMyProfileDlg::LoadControls() {
  const CUserProfile& p = g_currentProfile;
  m_wndGender->SetSelection(p.GenderChoice() == -1 ? wxNOT_FOUND : p.GenderChoice());
  m_wndUnits->SetSelection(p.PrefUnits == 0 ? 0 : 1);
  m_wndEnergyUnit->SetSelection(p.EnergyUnit == 1 ? 1 : 0);
  // A stored level outside 0 to 3 leaves the choice empty, and StoreControls then refuses until
  // one is picked.
  m_wndActivity->SetSelection(p.ActivityLevel >= 0 && p.ActivityLevel <= 3 ? p.ActivityLevel
                                                                            : wxNOT_FOUND);
  m_wndOneDecimal->SetValue(p.Use1DecWithBodyWeight != 0);
  m_wndYear->ChangeValue(p.Year == 0 ? wxString() : wxString::Format("%d", p.Year));
  ShowWeight(p.Weight);
  ShowHeight(p.Height);
  SetHeightRanges();
}

void CMyProfileDlg::ShowHeight(float cm) {
  int first = 0, second = 0;
  SplitBodyHeight(cm, English(), &first, &second);
  SetPartText(m_wndHeight1, first, cm == 0);
  SetPartText(m_wndHeight2, second, cm == 0);
  m_fLoadedHeight = cm;
  m_strLoadedHeight[0] = FromWx(m_wndHeight1->GetValue());
  m_strLoadedHeight[1] = FromWx(m_wndHeight2->GetValue());
}

// A height of 0 never counts as untouched: its two empty fields would otherwise match the
// remembered text and pass as a known height.
bool CMyProfileDlg::HeightUntouched() const {
  return m_fLoadedHeight != 0 && FromWx(m_wndHeight1->GetValue()) == m_strLoadedHeight[0] &&
         FromWx(m_wndHeight2->GetValue()) == m_strLoadedHeight[1];
}

// Typed pounds are divided, so 176 lb becomes about 79.8 kg. Untouched text skips this: 80 kg
// shown as 176 lb would otherwise come back as 79.8 and look like a changed weight.
float CMyProfileDlg::WeightInEditKg() const {
  if (FromWx(m_wndWeight->GetValue()) == m_strLoadedWeight) return m_fLoadedWeight;
  const double shown = m_wndWeight->GetFloatValue();
  return static_cast<float>(English() ? shown / kPoundsPerKilogram : shown);
}

void CMyProfileDlg::Refuse(const std::string& message, wxWindow* control) {
  UiMessageBox(message, MB_OK | MB_ICONEXCLAMATION, "", this);
  control->SetFocus();
}

// Each accepted value goes into the profile before the next is checked, so a refused height leaves
// the new gender, year and weight already stored. OnCancel undoes this from m_atOpen.
bool CMyProfileDlg::StoreControls() {
  CUserProfile& p = g_currentProfile;
  const int gender = m_wndGender->GetSelection();
  if (gender != 0 && gender != 1) {
    Refuse("Please specify your gender.", m_wndGender);
    return false;
  }
  p.Gender = gender;

  int year = 0;
  const std::string yearProblem =
      CheckBirthYear(m_wndYear->GetIntValue(), CTime::GetCurrentTime().GetYear(), &year);
  if (!yearProblem.empty()) {
    Refuse(yearProblem, m_wndYear);
    return false;
  }
  p.Year = year;
  m_wndYear->ChangeValue(wxString::Format("%d", year));

  // The check takes the weight in the displayed unit, so an untouched weight is turned from its
  // exact kilograms into pounds: 80 kg is checked as about 176.4 lb, whatever the rounding of the
  // text.
  const std::string weightProblem =
      CheckBodyWeight(FromWx(m_wndWeight->GetValue()) == m_strLoadedWeight
                          ? (English() ? m_fLoadedWeight * kPoundsPerKilogram : m_fLoadedWeight)
                          : m_wndWeight->GetFloatValue(),
                      English());
  if (!weightProblem.empty()) {
    Refuse(weightProblem, m_wndWeight);
    return false;
  }
  p.Weight = WeightInEditKg();

  float height = 0;
  const std::string heightProblem =
      CheckBodyHeight(m_wndHeight1->GetIntValue(), m_wndHeight2->GetIntValue(), English(), &height);
  if (!heightProblem.empty()) {
    Refuse(heightProblem, m_wndHeight1);
    return false;
  }
  // Untouched fields keep the stored height: feet and inches are rounded.
  p.Height = HeightUntouched() ? m_fLoadedHeight : height;

  const int activity = m_wndActivity->GetSelection();
  if (activity < 0 || activity > 3) {
    Refuse("Please specify your activity level.", m_wndActivity);
    return false;
  }
  p.ActivityLevel = activity;
  // PrefUnits is not stored here: OnUnitsChanged has already written it.
  p.EnergyUnit = m_wndEnergyUnit->GetSelection() == 1 ? 1 : 0;
  p.Use1DecWithBodyWeight = m_wndOneDecimal->GetValue() ? 1 : 0;
  return true;
}

// The order matters: the energy need is computed from the activity level and weight StoreControls
// has just stored, and SavePersonalData comes after the derived values are set. A refusal leaves
// the dialog open with nothing saved.
void CMyProfileDlg::OnOK() {
  if (!StoreControls()) return;
  CUserProfile& p = g_currentProfile;
  // Exact comparison of floats works here because an untouched weight is not converted back from
  // its text.
  if (p.Weight != m_fWeightAtOpen)
    p.WeightDate = static_cast<std::int32_t>(CTime::GetCurrentTime().GetTime());
  p.BMR = CalcDailyEnergyNeed(p.ActivityLevel, p.Weight);
  p.MaxHR = p.GetMaxHeartRate();
  p.SavePersonalData();
  CloseDialog(IDOK);
}

// Only the values in memory go back; nothing is saved. A further field changed by StoreControls or
// OnOK needs a place in SEdited and a line here.
void CMyProfileDlg::OnCancel() {
  CUserProfile& p = g_currentProfile;
  p.Gender = m_atOpen.gender;
  p.Year = m_atOpen.year;
  p.ActivityLevel = m_atOpen.activity;
  p.MaxHR = m_atOpen.maxHR;
  p.WeightDate = m_atOpen.weightDate;
  p.EnergyUnit = m_atOpen.energyUnit;
  p.Use1DecWithBodyWeight = m_atOpen.oneDecimal;
  p.BMR = m_atOpen.bmr;
  p.Weight = m_atOpen.weight;
  p.Height = m_atOpen.height;
  CloseDialog(IDCANCEL);
}

void CMyProfileDlg::OnUnitsChanged() {
  CUserProfile& p = g_currentProfile;
  const int units = m_wndUnits->GetSelection() == 0 ? 0 : 1;
  if (units == p.PrefUnits) return;
  const bool toMetric = units == 1;
  // The weight: an untouched text keeps its kilograms exactly.
  const bool untouched = FromWx(m_wndWeight->GetValue()) == m_strLoadedWeight;
  // Read before PrefUnits changes, because WeightInEditKg interprets the text by the unit in
  // force: a typed 176 lb would be taken as 176 kg if the next line came first.
  const float kg = WeightInEditKg();
  p.PrefUnits = units;
  if (untouched) {
    ShowWeight(kg);
  } else {
    const float typed = m_wndWeight->GetFloatValue();
    if (typed > 0) ShowWeight(kg);
  }
  // The height: untouched fields show the stored height in the new units.
  if (HeightUntouched()) {
    ShowHeight(m_fLoadedHeight);
  } else {
    int first = 0, second = 0;
    // Typed parts are converted directly, as no exact height stands behind them; a result of 0 and
    // 0 leaves both fields empty.
    ConvertHeightParts(m_wndHeight1->GetIntValue(), m_wndHeight2->GetIntValue(), toMetric, &first,
                       &second);
    const bool empty = first == 0 && second == 0;
    SetPartText(m_wndHeight1, first, empty);
    SetPartText(m_wndHeight2, second, empty);
  }
  SetHeightRanges();
}

void CMyProfileDlg::OnOneDecimalClicked() {
  // Stores what has been typed, as far as it passes the checks, since LoadControls below rewrites
  // the fields from the profile.
  StoreControls();
  CUserProfile& p = g_currentProfile;
  // Set again because StoreControls stops at the first refusal, before it reaches this box. It has
  // to precede LoadControls, where ShowWeight takes the decimals from the profile.
  p.Use1DecWithBodyWeight = m_wndOneDecimal->GetValue() ? 1 : 0;
  m_wndWeightSpin->SetDecimalPlaces(p.Use1DecWithBodyWeight ? 1 : 0);
  LoadControls();
}

int RunMyProfileDlg(wxWindow* parent) {
  CMyProfileDlg dialog(parent);
  return dialog.ShowModal();
}
