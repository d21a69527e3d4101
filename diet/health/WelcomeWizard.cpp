/*
 * Collects a user's settings page by page into the global g_currentProfile, which the pages also
 * read to fill their controls. A page stores its entries when it is left forward or finished, so a
 * refused page keeps the user on it. The units page has to come before the personal page, which
 * reads PrefUnits each time it opens; weight is kept in kilograms and height in centimetres
 * whichever units are shown. The wizard object holds what is not part of the profile: the device
 * sync choice, and whether the user has entered something, which decides if leaving asks first.
 */
#include "diet/health/WelcomeWizard.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

#include "core/system/AppFolders.h"
#include "core/system/AppSettings.h"
#include "core/text/CalendarMath.h"
#include "core/text/Colors.h"
#include "core/food/EnergyNeed.h"
#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "core/gui/WizardPictures.h"
#include "diet/health/HealthFeatures.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

// SetSizer hands the sizer to the page, which deletes it, so callers only add to the pointer they
// get back.
wxBoxSizer* PageSizer(wxWindow* page) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(sizer);
  return sizer;
}

// Asked afresh on each use, because the units page can change PrefUnits between two visits to a
// page. Any value but 1 counts as pounds, feet and inches.
bool Metric() { return g_currentProfile.PrefUnits == 1; }

// A part of a height: empty for 0.
wxString PartText(int value) { return value == 0 ? wxString() : wxString::Format("%d", value); }

// An unsigned field: empty reads as 0; false for other text.
bool ReadUnsigned(wxTextCtrl* field, int& value) {
  // A blank field succeeds with 0, so a caller for which 0 is no answer has to test for it, as the
  // birth year check does.
  const std::string text = FromWx(field->GetValue());
  value = 0;
  if (text.find_first_not_of(" \t") == std::string::npos) return true;
  // A number below zero is refused although it parses, and may still be in value then; callers
  // must not use value after false.
  return ParseInteger(text, value) && value >= 0;
}

}  // namespace

// --- Welcome ---

CWelcomeToZyn::CWelcomeToZyn(CWelcomeWizard* sheet) : CWizPage(IDD, sheet) {
  // The welcome picture at the left, the texts beside it.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // The picture and the column of texts share this row; the column alone has a stretch factor, so
  // it takes the width the picture leaves.
  SetSizer(row);
  wxImage picture;
  // Stays 0 when the picture cannot be loaded, and the texts then wrap at the width of the whole
  // page.
  int beside = 0;
  if (LoadImageResource(IDR_WELCOME_PICTURE, picture)) {
    row->Add(new wxStaticBitmap(this, IDC_PICTURE, wxBitmap(picture)), 0, wxALL, 8);
    // The picture's width plus its 8 pixel border on both sides: a picture 120 wide gives 136,
    // which AddText takes off the page's width before wrapping.
    beside = picture.GetWidth() + 16;
  }
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  row->Add(sizer, 1, wxEXPAND);
  auto* title = new wxStaticText(this, IDC_WIZARD_TITLE, "Welcome to\nHalvetra");
  LogFont font;
  font.height = -16;  // 12 points
  font.weight = FW_BOLD;
  font.faceName = "MS Sans Serif";
  title->SetFont(CreateFontIndirect(font));
  sizer->Add(title, 0, wxALL, 8);
  AddText(sizer,
          "Thank you for choosing Halvetra, your diary of food, fitness and health.", beside);
  AddText(sizer,
          "This wizard sets up your profile: your measurement units, a few personal details that Halvetra "
          "needs to compute your energy needs, your diet goals and your preferences.",
          beside);
  AddText(sizer, "You can change all of these later in the options.", beside);
  AddText(sizer, "To continue, click Next.", beside);
}

// Only Next is offered, as no page comes before this one. The base call goes first because it arms
// the check on leaving and activates the page.
void CWelcomeToZyn::OnSetActive() {
  CWizPage::OnSetActive();
  GetSheet()->SetWizardButtons(kWizardNext);
}

// --- Profile ---

CWelcomeProfile::CWelcomeProfile(CWelcomeWizard* sheet) : CWizPage(IDD, sheet), m_pWizard(sheet) {
  wxBoxSizer* sizer = PageSizer(this);
  AddTitle(sizer, "Creating a Profile");
  AddText(sizer,
          "Halvetra keeps your records under a profile. Several people can keep their own diaries on this "
          "computer, each under a profile of their own.");
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, "Profile &name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  m_wndName = new wxTextCtrl(this, IDC_NAME, wxEmptyString, wxDefaultPosition, wxSize(220, -1));
  // The field's limit counts characters and is only a first barrier; Validate still puts the text
  // through DescribeProfileNameProblem before storing it.
  m_wndName->SetMaxLength(kMaxProfileNameBytes);
  row->Add(m_wndName, 1);
  sizer->Add(row, 0, wxALL | wxEXPAND, 8);
  auto* syncRow = new wxBoxSizer(wxHORIZONTAL);
  wxBitmap syncPicture = LoadBitmapResource(IDB_DEVICE_SYNC);
  // Pixels of kTransparentColor are left undrawn. A mask can only be made from a valid bitmap,
  // hence the test, and the bitmap owns the mask once it is set.
  if (syncPicture.IsOk()) syncPicture.SetMask(new wxMask(syncPicture, ToWxColour(kTransparentColor)));
  m_wndSyncPicture = new wxStaticBitmap(this, IDC_SYNC_PICTURE, syncPicture);
  syncRow->Add(m_wndSyncPicture, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 8);
  m_wndSyncText = new wxStaticText(this, IDC_SYNC_TEXT,
                                   "Your meals and workouts can also be kept on your mobile device.");
  syncRow->Add(m_wndSyncText, 1, wxALIGN_CENTER_VERTICAL);
  sizer->Add(syncRow, 0, wxALL, 8);
  m_wndSync = new wxCheckBox(this, IDC_SYNC,
                             "I want my meals and workouts to be synchronized with my mobile device.");
  sizer->Add(m_wndSync, 0, wxALL, 8);
}

// Runs once, from the first CWizPage::OnSetActive, so a name typed here is still in the field when
// the user goes back and returns.
void CWelcomeProfile::OnFirstActivation() {
  // ChangeValue, unlike SetValue, sends no text event, so filling the field is not taken for
  // something the user typed.
  m_wndName->ChangeValue(ToWx(g_currentProfile.Name));
  const bool handheld = IsActiveSyncInstalled();
  m_wndSync->Show(handheld);
  m_wndSyncText->Show(handheld);
  m_wndSyncPicture->Show(handheld);
  // Ticked only if the device is already tied to this very profile. Without ActiveSync the id is
  // not asked for at all.
  m_wndSync->SetValue(handheld && GetActiveSyncId() == g_currentProfile.Id);
  // Showing or hiding a control does not move its neighbours; the sizers have to be run again.
  Layout();
}

void CWelcomeProfile::OnSetActive() {
  CWizPage::OnSetActive();
  GetSheet()->SetWizardButtons(kWizardBack | kWizardNext);
  m_wndName->SetFocus();
}

// Reached through OnKillActive on Next but not on Back. The name goes into the profile only after
// it has passed, so a refused one leaves the old name in place.
bool CWelcomeProfile::Validate() {
  const std::string name = FromWx(m_wndName->GetValue());
  std::string problem;
  if (name.empty())
    problem = "Please enter a profile in order to use Halvetra";
  else
    problem = DescribeProfileNameProblem(name);
  if (!problem.empty()) {
    UiMessageBox(problem, MB_ICONEXCLAMATION);
    m_wndName->SetFocus();
    return false;
  }
  g_currentProfile.Name = name;
  // A hidden box counts as not ticked. The choice is kept in the wizard, and RunWelcomeWizard
  // hands it to its caller.
  m_pWizard->m_bSyncDevice = m_wndSync->IsShown() && m_wndSync->GetValue();
  return true;
}

// --- Units ---

CWelcomeUnits::CWelcomeUnits(CWelcomeWizard* sheet) : CWizPage(IDD, sheet), m_pWizard(sheet) {
  wxBoxSizer* sizer = PageSizer(this);
  AddTitle(sizer, "Measurement Units");
  AddText(sizer, "Choose the units in which you want to enter and see weights, distances and heights.");
  // wxRB_GROUP starts a new group here; the next button, without the flag, joins it, so choosing
  // one clears the other.
  m_wndEnglish = new wxRadioButton(this, IDC_ENGLISH, "American, Imperial (lbs, mi., in.)", wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
  m_wndMetric = new wxRadioButton(this, IDC_METRIC, "Metric (kg, km, cm)");
  sizer->Add(m_wndEnglish, 0, wxALL, 8);
  sizer->Add(m_wndMetric, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  m_wndMetric->SetValue(g_currentProfile.PrefUnits == 1);
  m_wndEnglish->SetValue(g_currentProfile.PrefUnits != 1);
}

void CWelcomeUnits::OnSetActive() {
  CWizPage::OnSetActive();
  // At the first start the welcome and profile pages come before this one. For an added profile
  // this is the first page, so there is no Back.
  GetSheet()->SetWizardButtons(m_pWizard->m_bFirstRun ? kWizardBack | kWizardNext : kWizardNext);
}

// Nothing can be wrong here, so it does not refuse. The stored value decides the labels,
// conversions and limits of the personal page.
bool CWelcomeUnits::Validate() {
  g_currentProfile.PrefUnits = m_wndMetric->GetValue() ? 1 : 0;
  return true;
}

// --- Personal information ---

CWelcomePersonalInfo::CWelcomePersonalInfo(CWelcomeWizard* sheet) : CWizPage(IDD, sheet) {
  wxBoxSizer* sizer = PageSizer(this);
  AddTitle(sizer, "Personal Information");
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  // The position in the list is the stored value: Validate writes the selection straight into
  // Gender, so female must stay 0 and male 1.
  m_wndGender = new wxChoice(this, IDC_GENDER);
  m_wndGender->Append(ToWx(LoadResString(IDS_GENDER_FEMALE)));
  m_wndGender->Append(ToWx(LoadResString(IDS_GENDER_MALE)));
  m_wndYear = new wxTextCtrl(this, IDC_YEAR, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  m_wndWeight = new wxTextCtrl(this, IDC_WEIGHT, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  m_wndWeightUnit = new wxStaticText(this, 1338, "kg");
  m_wndHeightMajor = new wxTextCtrl(this, IDC_HEIGHT_MAJOR, wxEmptyString, wxDefaultPosition, wxSize(40, -1));
  m_wndHeightMinor = new wxTextCtrl(this, IDC_HEIGHT_MINOR, wxEmptyString, wxDefaultPosition, wxSize(40, -1));
  m_wndMajorUnit = new wxStaticText(this, 1336, "m");
  m_wndMinorUnit = new wxStaticText(this, 1337, "cm");
  m_wndActivity = new wxChoice(this, IDC_ACTIVITY);
  // The entries are added in level order, so the selected position is the ActivityLevel itself, 0
  // to 3.
  for (int level = 0; level < 4; ++level) m_wndActivity->Append(GetActivityLevelName(level));
  // Both examples with the decimal separator the weight is typed with.
  m_wndOneDecimal = new wxCheckBox(this, IDC_ONE_DECIMAL,
                                   ToWx("Use 1 &decimal for body weight (e.g. " + FormatLocaleNumber(135.5, 1) +
                                        " lb or " + FormatLocaleNumber(58.4, 1) + " kg)"));

  // Two columns: the labels, and each field with its unit right after it.
  grid->Add(new wxStaticText(this, wxID_ANY, "Gender:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_wndGender);
  grid->Add(new wxStaticText(this, wxID_ANY, "Birth year:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_wndYear);
  grid->Add(new wxStaticText(this, wxID_ANY, "Weight:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* weight = new wxBoxSizer(wxHORIZONTAL);
  weight->Add(m_wndWeight);
  weight->Add(m_wndWeightUnit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  grid->Add(weight);
  grid->Add(new wxStaticText(this, wxID_ANY, "Height:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* height = new wxBoxSizer(wxHORIZONTAL);
  height->Add(m_wndHeightMajor);
  height->Add(m_wndMajorUnit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
  height->Add(m_wndHeightMinor);
  height->Add(m_wndMinorUnit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  grid->Add(height);
  grid->Add(new wxStaticText(this, wxID_ANY, "Activity level:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_wndActivity);
  sizer->Add(grid, 0, wxALL, 8);
  sizer->Add(m_wndOneDecimal, 0, wxALL, 8);
  // The box acts at once instead of waiting for Next, so the weight beside it changes its form as
  // soon as it is clicked.
  m_wndOneDecimal->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnOneDecimal(); });
}

// Fills every field from the profile on each visit, not just the first, because the units may have
// changed in between. Entries that Validate has not stored, such as those left with Back, are
// replaced.
void CWelcomePersonalInfo::OnSetActive() {
  CWizPage::OnSetActive();
  GetSheet()->SetWizardButtons(kWizardBack | kWizardNext);
  const bool metric = Metric();
  m_wndWeightUnit->SetLabel(metric ? "kg" : "lbs");
  m_wndMajorUnit->SetLabel(metric ? "m" : "ft");
  m_wndMinorUnit->SetLabel(metric ? "cm" : "in");

  const CUserProfile& p = g_currentProfile;
  // With nothing selected the list stays blank, and Validate then insists on a choice instead of
  // accepting a preset one.
  m_wndGender->SetSelection(p.GenderChoice() == -1 ? wxNOT_FOUND : p.GenderChoice());
  // A stored level outside 0 to 3 matches no entry and is shown as no choice.
  m_wndActivity->SetSelection(p.ActivityLevel >= 0 && p.ActivityLevel <= 3 ? p.ActivityLevel : wxNOT_FOUND);
  m_wndYear->ChangeValue(p.Year != 0 ? wxString::Format("%d", p.Year) : wxString());
  m_wndOneDecimal->SetValue(p.Use1DecWithBodyWeight != 0);
  // Converted for display only. 72.5 kg is about 159.8 pounds, shown as "160" without the decimal,
  // or as 159.8 with it.
  const float weight = p.Weight * (metric ? 1.0f : kPoundsPerKilogram);
  if (weight == 0)
    m_wndWeight->ChangeValue(wxString());
  else if (p.Use1DecWithBodyWeight)
    m_wndWeight->ChangeValue(ToWx(FormatLocaleNumber(weight, 1)));
  else
    m_wndWeight->ChangeValue(wxString::Format("%d", static_cast<int>(weight + 0.5f)));
  // Read back from the control, so that later comparisons are with exactly what it holds. A text
  // still equal to this one has not been changed by the user.
  m_weightShown = m_wndWeight->GetValue();
  m_weightHeld = p.Weight;
  if (p.Height == 0) {
    m_wndHeightMajor->ChangeValue(wxString());
    m_wndHeightMinor->ChangeValue(wxString());
  } else if (metric) {
    // Rounded to whole centimetres before it is split: 172.6 becomes 173, shown as 1 and 73. For
    // 200 the second field stays empty, which Validate reads as 0.
    const int cm = static_cast<int>(p.Height + 0.5f);
    m_wndHeightMajor->ChangeValue(PartText(cm / 100));
    m_wndHeightMinor->ChangeValue(PartText(cm % 100));
  } else {
    // Split from one whole number of inches, so the second part cannot reach 12: 71 is shown as 5
    // and 11, and 72 as 6 and an empty field.
    const int inches = CmToInches(p.Height);
    m_wndHeightMajor->ChangeValue(PartText(inches / 12));
    m_wndHeightMinor->ChangeValue(PartText(inches % 12));
  }
  // The unit labels may have changed their width with the new text.
  Layout();
}

void CWelcomePersonalInfo::OnOneDecimal() {
  double weight = 0;
  ParseLocaleDouble(FromWx(m_wndWeight->GetValue()), weight);
  // Stored at once and not in Validate alone, so the choice holds even if the page is left with
  // Back.
  g_currentProfile.Use1DecWithBodyWeight = m_wndOneDecimal->GetValue() ? 1 : 0;
  // A zero weight has nothing to rewrite, and the field keeps its text.
  if (weight == 0) return;
  // True while the text is the one the page wrote last and a weight stands behind it; a held
  // weight of 0 means there is none.
  const bool asShown = m_wndWeight->GetValue() == m_weightShown && m_weightHeld != 0.0f;
  // An edited text is the user's own figure and is converted to kilograms: 160 pounds becomes
  // about 72.6 kg.
  const float held = asShown ? m_weightHeld : static_cast<float>(Metric() ? weight : weight / kPoundsPerKilogram);
  // Rewritten from the weight the field stands for: 72.5 shown "73" is
  // "72.5" with the decimal, not "73.0".
  if (asShown) weight = held * (Metric() ? 1.0f : kPoundsPerKilogram);
  if (g_currentProfile.Use1DecWithBodyWeight)
    m_wndWeight->ChangeValue(ToWx(FormatLocaleNumber(weight, 1)));
  else
    m_wndWeight->ChangeValue(wxString::Format("%d", RoundToInt(weight)));
  // The new text and its weight are remembered together. Clearing the box turns 72.5 into "73" but
  // still holds 72.5, so ticking it again brings the half back.
  m_weightShown = m_wndWeight->GetValue();
  m_weightHeld = held;
}

// The result is false in every case, so a check can show its message, move the focus and keep the
// page open in a single return statement.
bool CWelcomePersonalInfo::Refuse(const std::string& message, wxWindow* focus) {
  UiMessageBox(message, MB_ICONEXCLAMATION);
  focus->SetFocus();
  return false;
}

// All checks come before the first write to the profile, so a refused page changes nothing in it.
// The first problem found is the only one reported.
bool CWelcomePersonalInfo::Validate() {
  CUserProfile& p = g_currentProfile;
  const bool metric = Metric();
  if (m_wndGender->GetSelection() == wxNOT_FOUND) return Refuse("Please specify your gender.", m_wndGender);
  int year = 0;
  if (!ReadUnsigned(m_wndYear, year)) return Refuse("Please enter an integer.", m_wndYear);
  if (year == 0) return Refuse("Please enter your birth year.", m_wndYear);
  // Has to come before the range check, where a year typed with two digits would otherwise fail as
  // far too early.
  year = ExpandTwoDigitYear(year);
  const int thisYear = CTime::GetCurrentTime().GetYear();
  // Both ends are allowed: in 2020 the years 1870 to 2020 pass.
  if (year < thisYear - 150 || year > thisYear) return Refuse(LoadResString(IDS_INVALID_YEAR), m_wndYear);

  double weight = 0;
  if (!ParseLocaleDouble(FromWx(m_wndWeight->GetValue()), weight)) return Refuse("Please enter a number.", m_wndWeight);
  // The limits are round numbers in the unit shown, not conversions of each other: 75 and 500
  // pounds are about 34 and 227 kg.
  const int low = metric ? 35 : 75, high = metric ? 225 : 500;
  // Written as "not inside the range" so that a value that is not a number, for which every
  // comparison is false, is refused as well.
  if (!(weight >= low && weight <= high)) {
    char text[160];
    // The text from the string table is the format itself, so it must take two integers and then a
    // string, in this order.
    std::snprintf(text, sizeof text, LoadResString(IDS_WEIGHT_RANGE).c_str(), low, high, metric ? "kg" : "lb");
    return Refuse(text, m_wndWeight);
  }
  int major = 0, minor = 0;
  // If the first part cannot be read, the second is not tried and stays 0; heightRead is then
  // false, and the height is refused whatever the sum.
  const bool heightRead = ReadUnsigned(m_wndHeightMajor, major) && ReadUnsigned(m_wndHeightMinor, minor);
  float heightCm = 0;
  if (metric) {
    // 1 and 73 give 173. Each part is limited as well as the sum, so 150 typed as centimetres
    // alone is refused, although the total would fit.
    const int cm = major * 100 + minor;
    if (!heightRead || major < 1 || major > 2 || minor > 99 || cm < 130 || cm > 260)
      return Refuse("Please specify your height (between 1m 30cm and 2m 60cm)", m_wndHeightMajor);
    heightCm = static_cast<float>(cm);
  } else {
    // 5 and 11 give 71 inches, stored as 180.34 cm. 8 and 1 pass the limits of the single parts,
    // but their 97 inches exceed the 96 allowed.
    const int inches = major * 12 + minor;
    if (!heightRead || major < 4 || major > 8 || minor > 11 || inches < 48 || inches > 96)
      return Refuse("Please specify your height (between 4' and 8')", m_wndHeightMajor);
    heightCm = static_cast<float>(inches * 2.54);
  }
  const int activity = m_wndActivity->GetSelection();
  // An empty selection is wxNOT_FOUND, which is -1, so the lower bound catches it.
  if (activity < 0 || activity > 3) return Refuse("Please specify your activity level.", m_wndActivity);

  p.Gender = m_wndGender->GetSelection();
  p.Year = year;
  // The field as the page wrote it is the weight it stood for (72.5 kg
  // shown "73", or as pounds), not that text read back.
  p.Weight = m_wndWeight->GetValue() == m_weightShown && m_weightHeld != 0.0f
                 ? m_weightHeld
                 : static_cast<float>(metric ? weight : weight / kPoundsPerKilogram);
  p.Height = heightCm;
  p.ActivityLevel = activity;
  p.Use1DecWithBodyWeight = m_wndOneDecimal->GetValue() ? 1 : 0;
  // Derived from the level and weight stored just above, so it has to follow them. The same holds
  // for the heart rate below, which the profile works out from its own fields.
  p.BMR = CalcDailyEnergyNeed(p.ActivityLevel, p.Weight);
  p.MaxHR = p.GetMaxHeartRate();
  return true;
}

// --- Food points ---

CWelcomePoints::CWelcomePoints(CWelcomeWizard* sheet) : CWizPage(IDD, sheet) {
  wxBoxSizer* sizer = PageSizer(this);
  AddTitle(sizer, "Food Points");
  AddText(sizer,
          "If you follow a diet that counts points, Halvetra can add up the points of the food you eat.");
  m_wndUsePoints = new wxCheckBox(this, IDC_USE_POINTS, "Track points with food");
  sizer->Add(m_wndUsePoints, 0, wxALL, 8);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_wndLabel = new wxStaticText(this, IDC_POINTS_LABEL, "Daily points target:");
  m_wndPoints = new wxTextCtrl(this, IDC_POINTS, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
  // Three digits are enough for 100, the highest target OnKillActive accepts.
  m_wndPoints->SetMaxLength(3);
  row->Add(m_wndLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  row->Add(m_wndPoints);
  sizer->Add(row, 0, wxALL, 8);
  // The controls are filled here, once, so entries are still there when the user comes back to the
  // page.
  m_wndUsePoints->SetValue(g_currentProfile.UsePoints != 0);
  m_wndPoints->ChangeValue(g_currentProfile.DailyPoints > 0 ? wxString::Format("%d", g_currentProfile.DailyPoints)
                                                            : wxString());
  // The target is enabled before it gets the focus, since a disabled control cannot take it.
  m_wndUsePoints->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    EnableTarget();
    if (m_wndUsePoints->GetValue()) m_wndPoints->SetFocus();
  });
  // Brings the target in line with the box as it was just loaded; setting the box from code does
  // not run the click handler.
  EnableTarget();
}

// Disabling the field does not clear it: the number stays, is stored by OnKillActive, and is there
// again when the box is ticked later.
void CWelcomePoints::EnableTarget() {
  const bool on = m_wndUsePoints->GetValue();
  m_wndPoints->Enable(on);
  m_wndLabel->Enable(on);
}

// The base version is not called, so OnFirstActivation would not run for this page; work for its
// first showing belongs in the constructor.
void CWelcomePoints::OnSetActive() {
  // The buttons stay as the previous page left them.
  m_bValidate = true;
}

// Replaces the base version instead of Validate, so m_bValidate is not consulted. The profile is
// written only after the number and the question have been settled.
bool CWelcomePoints::OnKillActive() {
  int points = 0;
  if (!ReadUnsigned(m_wndPoints, points) || points > 100) {
    UiMessageBox("Please enter an integer between 0 and 100.", MB_ICONEXCLAMATION);
    m_wndPoints->SetFocus();
    return false;
  }
  const bool use = m_wndUsePoints->GetValue();
  // Yes returns the user to the field to enter a target. Any other answer goes on, with tracking
  // switched on and a target of 0.
  if (use && points == 0 &&
      UiMessageBox(LoadResString(IDS_ASK_DAILY_POINTS), MB_YESNO | MB_ICONQUESTION) == IDYES) {
    m_wndPoints->SetFocus();
    return false;
  }
  g_currentProfile.UsePoints = use ? 1 : 0;
  g_currentProfile.DailyPoints = points;
  return true;
}

// --- Workouts ---

CWelcomeWorkouts::CWelcomeWorkouts(CWelcomeWizard* sheet) : CWizPage(IDD, sheet) {
  wxBoxSizer* sizer = PageSizer(this);
  AddTitle(sizer, "Workouts Preferences");
  m_wndSeconds = new wxCheckBox(this, IDC_SECONDS, "Use &seconds with workout duration");
  // The example in the user's own decimal mark, both numbers alike.
  m_wndTwoDecimals = new wxCheckBox(this, IDC_TWO_DECIMALS,
                                    ToWx("Use 2 &decimals with distance (e.g. " + FormatLocaleNumber(1.75, 2) +
                                         " mi - " + FormatLocaleNumber(2.25, 2) + " km)"));
  sizer->Add(m_wndSeconds, 0, wxALL, 8);
  sizer->Add(m_wndTwoDecimals, 0, wxALL, 8);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, "First day of the week:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  m_wndFirstDay = new wxChoice(this, IDC_FIRST_DAY);
  // Saturday, Sunday and Monday (GetDayName counts 1 = Sunday .. 7 = Saturday).
  for (int day : {7, 1, 2}) m_wndFirstDay->Append(ToWx(GetDayName(day, true)));
  row->Add(m_wndFirstDay);
  sizer->Add(row, 0, wxALL, 8);
  m_wndSeconds->SetValue(g_currentProfile.UseSeconds != 0);
  m_wndTwoDecimals->SetValue(g_currentProfile.Use2DecWithDist != 0);
  const int first = g_currentProfile.PrefFirstWeekday;
  // The position is the stored value: 0 Saturday, 1 Sunday, 2 Monday. Any other stored number
  // falls back to Sunday.
  m_wndFirstDay->SetSelection(first >= 0 && first <= 2 ? first : 1);
}

// The last page offers Finish in place of Next.
void CWelcomeWorkouts::OnSetActive() {
  CWizPage::OnSetActive();
  GetSheet()->SetWizardButtons(kWizardBack | kWizardFinishButton);
}

// These settings are stored on Finish alone, so going back from this page leaves the profile's
// values as they were.
bool CWelcomeWorkouts::OnWizardFinish() {
  g_currentProfile.UseSeconds = m_wndSeconds->GetValue() ? 1 : 0;
  g_currentProfile.Use2DecWithDist = m_wndTwoDecimals->GetValue() ? 1 : 0;
  // The constructor selected an entry in every case, so this is 0, 1 or 2.
  g_currentProfile.PrefFirstWeekday = m_wndFirstDay->GetSelection();
  return true;
}

// --- The wizard ---

namespace {

constexpr char kLeaveAddedProfileQuestion[] =
    "Stop adding this profile? What you entered is not kept, and the profile is not added.";
// The diary cannot run without a profile: leaving the first start's wizard
// ends the program.
constexpr char kQuitFirstRunQuestion[] =
    "Quit Halvetra without creating your profile? What you entered is not kept.";

}  // namespace

// At the first start the frame has no close box in its style. firstRun is also kept, because
// AddPages, QueryQuit and the units page depend on it.
CWelcomeWizard::CWelcomeWizard(wxWindow* parent, bool firstRun)
    : CWizardSheet(parent, "Welcome to Halvetra",
                   firstRun ? wxCAPTION | wxRESIZE_BORDER : wxCAPTION | wxRESIZE_BORDER | wxCLOSE_BOX),
      m_bFirstRun(firstRun) {
  // What the user types, ticks or picks marks the wizard as holding entries;
  // the values a page puts in its fields as it opens do not.
  const auto typed = [this](wxCommandEvent& event) {
    if (!IsActivatingPage()) m_bEdited = true;
    // Lets the event go on to other handlers; this one only takes note of it.
    event.Skip();
  };
  // Command events climb from a control to its parents until a handler consumes them, so one
  // binding on the wizard can serve controls on many pages.
  for (const auto& type : {wxEVT_TEXT, wxEVT_CHECKBOX, wxEVT_RADIOBUTTON, wxEVT_CHOICE, wxEVT_COMBOBOX})
    Bind(type, typed);
}

// An untouched wizard closes without a question. Otherwise No is the default button, so pressing
// Enter by habit does not throw the entries away.
bool CWelcomeWizard::QueryCancel() {
  if (!m_bEdited) return true;
  return UiMessageBox(kLeaveAddedProfileQuestion, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) == IDYES;
}

// Answers false for an added profile, whose leaving is settled by QueryCancel instead.
bool CWelcomeWizard::QueryQuit() {
  if (!m_bFirstRun) return false;
  if (!m_bEdited) return true;
  return UiMessageBox(kQuitFirstRunQuestion, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) == IDYES;
}

// Page constructors copy values from g_currentProfile, so it has to hold the values to start from
// before this runs.
void CWelcomeWizard::AddPages() {
  // A second call does nothing, so the pages are not added twice.
  if (!GetPages().empty()) return;
  // For an added profile these two pages are not created and their pointers stay null.
  if (m_bFirstRun) {
    m_pWelcome = new CWelcomeToZyn(this);
    m_pProfile = new CWelcomeProfile(this);
    AddPage(m_pWelcome);
    AddPage(m_pProfile);
  }
  m_pUnits = new CWelcomeUnits(this);
  m_pPersonal = new CWelcomePersonalInfo(this);
  m_pUsage = new CDietUsage(this, 0);
  m_pWeightGoal = new CDietWeightGoal(this);
  m_pDuration = new CDietDuration(this);
  m_pSummary = new CDietSummary(this, 0);
  m_pPlan = new CDietPlan(this, 0);
  m_pPoints = new CWelcomePoints(this);
  m_pWorkouts = new CWelcomeWorkouts(this);
  // The order here is the order of the pages. Units must precede personal information, and
  // workouts must stay last because it is the page with Finish.
  for (CWizardPage* page : std::initializer_list<CWizardPage*>{m_pUnits, m_pPersonal, m_pUsage, m_pWeightGoal,
                                                               m_pDuration, m_pSummary, m_pPlan, m_pPoints,
                                                               m_pWorkouts})
    AddPage(page);
  // The first start must end with a profile; an added one may be given up.
  if (m_bFirstRun) RefuseCancel(true);
}

int CWelcomeWizard::DoModal() {
  AddPages();
  return Run();
}

void CWelcomeWizard::StartPages() {
  AddPages();
  Start();
}

// handheldSync may be null; otherwise it is set in every case, and to false unless the wizard was
// finished. Pages store as they are passed, so after any other result g_currentProfile may already
// hold some of the entries.
int RunWelcomeWizard(wxWindow* parent, bool firstRun, bool* handheldSync) {
  CWelcomeWizard wizard(parent, firstRun);
  const int result = wizard.DoModal();
  if (handheldSync) *handheldSync = result == kWizardFinish && wizard.m_bSyncDevice;
  return result;
}
