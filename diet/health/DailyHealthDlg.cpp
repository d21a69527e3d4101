/*
 * Edits one health record: the controls are filled from m_health, written back into it, and the
 * record is then added, updated, moved to another time or deleted in the diary database. Build
 * makes the pages and fills their lists, and OnInitDialog then loads the custom-field definitions
 * and the values, in that order. OK runs SaveControls, Store and EndWith and stays open when one
 * of the first two refuses; Cancel also runs SaveControls, unchecked, to learn whether anything
 * changed. m_bLoading silences the text handlers while values are loaded, and m_bValidate turns
 * the range checks off. A changed weight is followed up as soon as its field is left, so both ways
 * out bring the profile's weight back in line with the stored weighings.
 */
#include "diet/health/DailyHealthDlg.h"

#include <wx/bitmap.h>
#include <wx/bmpcbox.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <vector>

#include "controls/ButtonEx.h"
#include "controls/DateField.h"
#include "controls/DecSpinButtonCtrl.h"
#include "controls/EGridTimeEdit.h"
#include "controls/EditEx.h"
#include "controls/FieldFit.h"
#include "controls/NumEdit.h"
#include "controls/SeparatorCtrl.h"
#include "controls/StaticEx.h"
#include "core/food/EnergyNeed.h"
#include "core/text/Colors.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/text/TextHelpers.h"
#include "core/profile/ProfileOptions.h"
#include "core/profile/UserProfile.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "diet/gui/DailyMealDlg.h"
#include "diet/health/HealthFeatures.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

// Used in both directions, so a weight shown in the other unit comes back unchanged at one
// decimal: 80 kg is shown as 176.4 lb, and 176.4 lb gives 80.0 kg.
constexpr float kPoundsPerKg = 2.20459f;

const char kAlreadyExists[] =
    "A health record already exists on the same time. Please enter a different time.";
const char kSaveChanges[] = "Do you want to save the changes made to this health record?";
const char kBodyFatRange[] = "Please enter a body fat value between 0 and 100%.";
const char kBothPressures[] = "Please enter both blood pressure values.";
const char kSystolicGreater[] =
    "The blood pressure systolic value must be greater than the diastolic value (e.g. \"125 "
    "over 75\").";

// Used for a level the document has no name for. The order is that of the stored Activity_Level, 0
// to 3.
const char* const kActivityLevelNames[4] = {"Light (mostly seated)", "Moderate (mostly standing)",
                                            "Active (mostly walking)", "Intense (manual labor)"};

// One slot shared by all editors. As a local static it is made on first use, so it can be set at
// any point of the program's start.
CDailyHealthDlg::PrintFunction& PrintFunctionSlot() {
  static CDailyHealthDlg::PrintFunction print;
  return print;
}

// A blood pressure class's name: the user's, else the built-in one.
std::string BloodPressureClassName(int bpClass) {
  // bpClass must be 0 to 4, which both callers ensure. The user's list may be shorter: with three
  // names in it, classes 3 and 4 still read "High" and "Severe".
  static const char* const kDefaultNames[5] = {"Low", "Normal", "Elevated", "High", "Severe"};
  if (bpClass < static_cast<int>(g_bpClassNames.size())) return g_bpClassNames[static_cast<std::size_t>(bpClass)];
  return kDefaultNames[bpClass];
}

// The pattern takes the two numbers first and then, if it wants one, the text; an argument it does
// not use is ignored. The result is cut at 255 characters.
std::string Printf(const char* pattern, int a, int b, const std::string& s = std::string()) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, a, b, s.c_str());
  return text;
}

// Darkens the theme colour while keeping its hue: a lightness of 0.8 becomes 0.3, and 0.5 or less
// becomes black.
COLORREF SectionCaptionColor() {
  float hue = 0, saturation = 0, lightness = 0;
  RGBToHLS(GetThemeColor(3029), hue, saturation, lightness);
  lightness = lightness > 0.5f ? lightness - 0.5f : 0.0f;
  return HLSToRGB(hue, saturation, lightness);
}

wxColour ToColour(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Halves go away from zero: 72.25 becomes 72.3. The checks and the stored values both use the
// rounded number, so what was checked is what is kept.
float RoundTenth(float value) { return static_cast<float>(std::round(value * 10.0) / 10.0); }

bool IsMetric() { return g_currentProfile.PrefUnits == 1; }

// The numbers repeat the limits in CheckWeight and the spin ranges in Build; the three must change
// together.
std::string WeightLimitsMessage(bool metric) {
  return metric ? Printf(LoadResString(IDS_WEIGHT_RANGE).c_str(), 35, 225,
                         LoadResString(IDS_WEIGHT_KG))
                : Printf(LoadResString(IDS_WEIGHT_RANGE).c_str(), 75, 500,
                         LoadResString(IDS_WEIGHT_LB));
}

}  // namespace

// --- The rules -------------------------------------------------------------

std::string FormatEditorWeight(const CHealth& record, bool metric, bool oneDecimal) {
  // A weight of 0 means none was entered and gives an empty field instead of "0".
  if (record.Weight <= 0.0f) return std::string();
  float value = record.Weight;
  bool inKg = true;
  // The upper half of Health_Data holds the weight as it was typed: bit 31 is set for kilograms,
  // and the 15 bits below it count tenths. 0x0640 there is 1600 tenths, so 160 lb, shown as 160 in
  // pounds and as 72.6 in kilograms. With an upper half of 0 the Weight field is used, which is in
  // kilograms.
  if ((record.Health_Data & 0xFFFF0000u) != 0) {
    value = static_cast<float>((record.Health_Data >> 16) & 0x7FFFu) / 10.0f;
    inKg = (record.Health_Data & 0x80000000u) != 0;
  }
  if (inKg && !metric) value *= kPoundsPerKg;
  if (!inKg && metric) value /= kPoundsPerKg;
  return FormatLocaleNumber(RoundTenth(value), oneDecimal ? 1 : -1);
}

// The icons stand in the order of the BMI classes, so GetBmiClass must return 0 to 3.
int GetBmiIconId(float bmi) {
  static const int kIcons[] = {361, 375, 360, 359};
  return kIcons[GetBmiClass(bmi)];
}

// The colours follow the order of the class names. A class outside 0 to 4, such as the -1 for no
// class, gives black instead of reading past the table.
COLORREF GetBloodPressureClassColor(int bpClass) {
  static const COLORREF colors[5] = {RGB(55, 127, 199), RGB(1, 164, 109), RGB(245, 216, 0),
                                     RGB(255, 155, 43), RGB(236, 62, 64)};
  return bpClass >= 0 && bpClass < 5 ? colors[bpClass] : RGB(0, 0, 0);
}

// --- The General page --------------------------------------------------------

CHealthGeneralDlg::CHealthGeneralDlg() = default;

// Second step of the creation, once the notebook exists to be the parent. It only makes and
// arranges the controls; Build fills the lists and sets the spin ranges, and LoadControls brings
// the values.
bool CHealthGeneralDlg::Create(wxWindow* parent) {
  if (!wxPanel::Create(parent, IDD)) return false;
  const wxColour caption = ToColour(SectionCaptionColor());
  auto section = [&](const char* text) {
    auto* line = new CSeparatorCtrl(this, wxID_ANY, text, wxDefaultPosition, wxSize(200, 16));
    line->SetForegroundColour(caption);
    line->m_clrLine = SectionCaptionColor();
    return line;
  };
  auto label = [&](const char* text) { return new wxStaticText(this, wxID_ANY, text); };
  // Each field is as wide as the widest value it can hold at its font
  // (upper: the largest in either unit system), 60 pixels at least.
  auto numberWithSpin = [&](int id, int spinId, bool decimals, int chars, double upper, CNumEdit*& edit,
                            CDecSpinButtonCtrl*& spin) {
    // edit and spin are references to the page's own members, so one call sets both and returns
    // their row, to which the caller can still add a unit or a second number.
    edit = new CNumEdit(decimals ? TRUE : FALSE, this, id, wxEmptyString, wxDefaultPosition,
                        wxSize(60, -1));
    edit->SetMaxLength(chars);
    FitNumberField(*edit, 0, upper, decimals ? 1 : 0);
    spin = new CDecSpinButtonCtrl(this, spinId);
    // The spin acts on its buddy, so the edit has to be made first.
    spin->SetBuddy(edit);
    spin->SetDecimalPlaces(decimals ? 1 : 0);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    return row;
  };

  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* right = new wxBoxSizer(wxVERTICAL);
  columns->Add(left, 1, wxEXPAND | wxRIGHT, 12);
  columns->Add(right, 1, wxEXPAND);
  top->Add(columns, 0, wxEXPAND | wxALL, 8);

  left->Add(section("General "), 0, wxEXPAND | wxBOTTOM, 4);
  auto* grid = new wxFlexGridSizer(2, 4, 6);
  grid->Add(label("Date:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndDate = new CDateField(this, kIdDate);
  // The date as wide as a date: the rows below (the blood pressure's badge)
  // make the column wider.
  grid->Add(m_wndDate, 0);
  grid->Add(label("Time:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndTime = new CEGridTimeEdit(this, kIdTime, wxDefaultPosition, wxSize(90, -1));
  m_wndTime->UseTimeOfDayClock();
  grid->Add(m_wndTime, 0);

  grid->Add(label("Weight:"), 0, wxALIGN_CENTER_VERTICAL);
  // Five characters hold "500.0", the longest weight in either unit. The row is kept because the
  // unit and the BMI follow on the same line.
  auto* weightRow = numberWithSpin(kIdWeight, kIdWeightSpin, true, 5, 500, m_wndWeight, m_wndWeightSpin);
  m_wndWeightUnit = new wxStaticText(this, kIdWeightUnit, "kg", wxDefaultPosition, wxSize(24, -1));
  weightRow->Add(m_wndWeightUnit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  m_wndBmiLabel = new wxStaticText(this, kIdBmiLabel, "BMI");
  // The BMI and the blood pressure's class keep their room while hidden:
  // the page does not move as values are typed.
  weightRow->Add(m_wndBmiLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 8);
  m_wndBmiValue = new CStaticEx(this, kIdBmiValue, wxEmptyString, wxDefaultPosition, wxSize(40, 18));
  weightRow->Add(m_wndBmiValue, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 4);
  m_wndBmiIcon = new wxStaticBitmap(this, kIdBmiIcon, wxNullBitmap, wxDefaultPosition, wxSize(22, 22));
  weightRow->Add(m_wndBmiIcon, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
  grid->Add(weightRow);

  grid->Add(label("Body fat:"), 0, wxALIGN_CENTER_VERTICAL);
  // Four characters hold "99.9", the largest body fat SaveControls accepts when it checks.
  auto* fatRow = numberWithSpin(kIdBodyFat, kIdBodyFatSpin, true, 4, 99.9, m_wndBodyFat, m_wndBodyFatSpin);
  fatRow->Add(label("%"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  grid->Add(fatRow);

  grid->Add(label("Resting HR:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* bpmRow = numberWithSpin(kIdBpm, kIdBpmSpin, false, 3, 240, m_wndBpm, m_wndBpmSpin);
  bpmRow->Add(label("bpm"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  grid->Add(bpmRow);

  grid->Add(label("Blood pressure:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* bpRow = numberWithSpin(kIdSystolic, kIdSystolicSpin, false, 3, 250, m_wndSystolic,
                               m_wndSystolicSpin);
  bpRow->Add(label("over"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
  bpRow->Add(numberWithSpin(kIdDiastolic, kIdDiastolicSpin, false, 3, 250, m_wndDiastolic,
                            m_wndDiastolicSpin));
  bpRow->Add(label("mmHg"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  m_wndBpClass = new CStaticEx(this, kIdBpClass, wxEmptyString, wxDefaultPosition, wxSize(70, 18),
                               SS_CENTER);
  m_wndBpClass->m_textColor = RGB(255, 255, 255);
  bpRow->Add(m_wndBpClass, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 6);
  grid->Add(bpRow);

  grid->Add(label("Activity level:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndActivity = new wxChoice(this, kIdActivity, wxDefaultPosition, wxSize(200, -1));
  grid->Add(m_wndActivity, 0);
  grid->Add(label("Mood:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* moodRow = new wxBoxSizer(wxHORIZONTAL);
  // Both mood controls are made here and Build hides one of them, depending on the emoticon
  // option. A hidden control takes no room in the row, so the other one stands in the same place
  // either way.
  m_wndMoodPictures = new wxBitmapComboBox(this, kIdMoodPictures, wxEmptyString, wxDefaultPosition,
                                           wxSize(200, -1), 0, nullptr, wxCB_READONLY);
  m_wndMood = new wxChoice(this, kIdMood, wxDefaultPosition, wxSize(200, -1));
  moodRow->Add(m_wndMoodPictures, 0);
  moodRow->Add(m_wndMood, 0);
  grid->Add(moodRow);
  left->Add(grid, 0, wxEXPAND);

  right->Add(section("Custom Fields "), 0, wxEXPAND | wxBOTTOM, 4);
  auto* fields = new wxFlexGridSizer(3, 4, 6);
  for (int i = 0; i < 4; ++i) {
    // The four rows are only laid out here. Build ties them to the record's field ids and values
    // through m_customFields.
    m_fieldRows[i] = CreateCustomFieldRowControls(this, fields, kIdFieldEdit[i], kIdFieldLabel[i],
                                                  kIdFieldChoice[i], kIdFieldNumber[i]);
  }
  right->Add(fields, 0, wxBOTTOM, 8);

  right->Add(section("Sleep "), 0, wxEXPAND | wxBOTTOM, 4);
  auto* sleep = new wxFlexGridSizer(2, 4, 6);
  sleep->Add(label("Quality:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndSleepQuality = new wxChoice(this, kIdSleepQuality, wxDefaultPosition, wxSize(140, -1));
  sleep->Add(m_wndSleepQuality, 0);
  sleep->Add(label("Time:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* sleepRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndSleep = new CEGridTimeEdit(this, kIdSleep, wxDefaultPosition, wxSize(70, -1));
  m_wndSleepFormat = new wxStaticText(this, kIdSleepFormat, wxEmptyString);
  sleepRow->Add(m_wndSleep, 0);
  sleepRow->Add(m_wndSleepFormat, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  sleep->Add(sleepRow);
  right->Add(sleep, 0);

  top->Add(section("Note "), 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  m_wndNotes = new CEditEx(this, kIdNotes, wxEmptyString, wxDefaultPosition, wxSize(-1, 70),
                           wxTE_MULTILINE);
  m_wndNotes->SetBackgroundColour(wxColour(255, 255, 192));
  m_wndNotes->SetFont(GetNotesFont());
  top->Add(m_wndNotes, 1, wxEXPAND | wxALL, 8);
  SetSizer(top);
  return true;
}

// --- The editor ---------------------------------------------------------------

void CDailyHealthDlg::SetPrintFunction(PrintFunction print) {
  // Has to be called before an editor is built: Build reads the slot once to enable or grey the
  // Print button.
  PrintFunctionSlot() = std::move(print);
}

// Opens the editor on a new record for the given time. The pages are made with new and held by
// reference because wxWidgets deletes child windows together with their parent; deleting them here
// as well would free them twice.
CDailyHealthDlg::CDailyHealthDlg(const CTime& time, wxWindow* parent, CZynDoc* doc)
    : CResizableDialog(IDD, kPlacementKey, parent),
      m_General(*new CHealthGeneralDlg()),
      m_Details(*new CHealthDetailsDlg(&m_health)),
      m_pDoc(doc ? doc : FindDiaryDocument()) {
  // The reset comes first, so that the profile and the date set after it are kept.
  m_health.Reset();
  m_health.ProfileId = static_cast<std::int16_t>(g_currentProfile.Id);
  m_health.Date = time;
  m_initialDate = time;
  m_bNewRecord = 1;
  // The unit is fixed when the editor opens: the limits, the labels and the conversions all go by
  // this copy, so they agree with each other for as long as it is open.
  m_bMetric = IsMetric() ? 1 : 0;
  Build();
}

// Opens the editor on a stored record. m_unchanged keeps the record as it came, for the comparison
// in OnCancel, and m_initialDate keeps the time it is stored under, which Store needs to find it
// after the user has changed the date.
CDailyHealthDlg::CDailyHealthDlg(const CHealth& health, wxWindow* parent, CZynDoc* doc)
    : CResizableDialog(IDD, kPlacementKey, parent),
      m_General(*new CHealthGeneralDlg()),
      m_Details(*new CHealthDetailsDlg(&m_health)),
      m_pDoc(doc ? doc : FindDiaryDocument()) {
  m_health = health;
  m_unchanged = health;
  m_initialDate = health.Date;
  m_bNewRecord = 0;
  m_bMetric = IsMetric() ? 1 : 0;
  Build();
}

// Shared by both constructors, which must have filled m_health and m_bMetric before. The order
// inside matters too: blobs, notebook, pages, then the custom-field rows, which are bound to
// controls the General page has just made.
void CDailyHealthDlg::Build() {
  SetTitle("Health");
  // Blobs get their fixed part first, so the grids never address past them.
  EnsureBlobFixedPart(m_health.Body_Measurements, kBodyMeasurementsSize);
  EnsureBlobFixedPart(m_health.Blood_Markers, kBloodMarkersFixedSize);

  m_wndTabs = new wxNotebook(this, kIdTabs, wxDefaultPosition, wxDefaultSize);
  m_General.Create(m_wndTabs);
  m_Details.Create(m_wndTabs, m_pDoc);
  // The rows list the definitions by their Ids and ask their own question.
  m_customFields = std::make_unique<CCustomFieldRows>(
      m_pDoc, SCustomFieldRowsSetup{{10000, 30000, false}, "Are you sure you want to delete the field \"%s\"?"});
  for (int row = 0; row < 4; ++row) m_customFields->BindRow(row, m_General.m_fieldRows[row]);
  m_customFields->BindRecord(
      {&m_health.Field_Int_1, &m_health.Field_Int_2, &m_health.Field_Int_3, &m_health.Field_Int_4},
      {&m_health.Field_Double_1, &m_health.Field_Double_2, &m_health.Field_Double_3, &m_health.Field_Double_4});
  // Around "Add Field" and "Edit %s": the controls into the record without
  // their checks (OK checks them), and back.
  m_customFields->m_exchange = [this](bool save) {
    if (!save) {
      LoadControls();
      return;
    }
    // The old value is put back instead of a fixed 1, so a caller that had already turned the
    // checks off finds them still off.
    const int validate = m_bValidate;
    m_bValidate = 0;
    SaveControls();
    m_bValidate = validate;
  };
  m_wndTabs->AddPage(&m_General, "General", true);
  m_wndTabs->AddPage(&m_Details, "Details", false);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_wndTabs, 1, wxEXPAND | wxALL, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_wndPrint = new wxButton(this, kIdPrint, "&Print");
  buttons->Add(m_wndPrint, 0);
  buttons->AddStretchSpacer();
  buttons->Add(MakeStdButtonRow(this), 0);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);

  CHealthGeneralDlg& g = m_General;
  // Mood: the picture combo with emoticons, else the plain list.
  m_bEmoticons = g_currentProfile.UseEmoticons != 0;
  if (m_bEmoticons) {
    // The strip is painted on the transparent colour: each face, masked,
    // shows only its own pixels on the list's background.
    const std::vector<wxBitmap> faces =
        CutImageStrip(DrawFaceStrip(), kFaceImageWidth, kFaceImageHeight);
    // Each list starts with a blank entry for "not set", so an entry's index is the stored value
    // plus 1: mood -1 selects entry 0, mood 0 entry 1. LoadControls and SaveControls rely on this
    // shift.
    g.m_wndMoodPictures->Append(wxEmptyString);
    for (int i = 0; i < 9; ++i) {
      // If the strip yields fewer than nine faces, the remaining moods are listed by name without
      // a picture.
      const wxBitmap& face = i < static_cast<int>(faces.size()) ? faces[i] : wxNullBitmap;
      g.m_wndMoodPictures->Append(ToWx(LoadResString(IDS_MOOD_FIRST + i)), face);
    }
    g.m_wndMood->Hide();
  } else {
    g.m_wndMood->Append(wxEmptyString);
    for (int i = 0; i < 9; ++i) g.m_wndMood->Append(ToWx(LoadResString(IDS_MOOD_FIRST + i)));
    g.m_wndMoodPictures->Hide();
  }
  g.m_wndSleepQuality->Append(wxEmptyString);
  for (int i = 0; i < 5; ++i)
    g.m_wndSleepQuality->Append(ToWx(LoadResString(IDS_SLEEP_QUALITY_FIRST + i)));
  g.m_wndActivity->Append(wxEmptyString);
  for (int i = 0; i < 4; ++i) {
    // The document's own name for a level comes first; without a document, or with an empty name,
    // the built-in one is shown.
    const std::string name = m_pDoc ? m_pDoc->GetActivityLevelText(i) : std::string();
    g.m_wndActivity->Append(ToWx(name.empty() ? kActivityLevelNames[i] : name));
  }

  // Spins, unit, decimals, formats.
  if (m_bMetric)
    g.m_wndWeightSpin->SetRange32(35, 225);
  else
    g.m_wndWeightSpin->SetRange32(75, 500);
  // These ranges are for the spins. What is typed is checked separately in SaveControls, where the
  // heart rate and the pressures may also be 0 for "not measured".
  g.m_wndBodyFatSpin->SetRange32(0, 100);
  g.m_wndBpmSpin->SetRange32(30, 240);
  g.m_wndSystolicSpin->SetRange32(30, 250);
  g.m_wndDiastolicSpin->SetRange32(30, 250);
  g.m_wndWeightUnit->SetLabel(ToWx(LoadResString(m_bMetric ? IDS_WEIGHT_KG : IDS_WEIGHT_LB)));
  // Replaces the one decimal numberWithSpin set, as the user may prefer whole numbers for the body
  // weight.
  g.m_wndWeightSpin->SetDecimalPlaces(g_currentProfile.Use1DecWithBodyWeight ? 1 : 0);
  g.m_wndSleepFormat->SetLabel(ToWx("(" + GetTimeFieldPattern(false) + ")"));
  wxFont bold = GetFont().Bold();
  g.m_wndBmiValue->SetFont(bold);
  g.m_wndBpClass->SetFont(bold);
  // The badge as wide as its longest class name in its bold font.
  {
    wxClientDC dc(g.m_wndBpClass);
    dc.SetFont(bold);
    wxSize widest(0, 0);
    for (int i = 0; i < 5; ++i) {
      const wxSize extent = dc.GetTextExtent(ToWx(BloodPressureClassName(i)));
      widest.x = std::max(widest.x, extent.x);
      widest.y = std::max(widest.y, extent.y);
    }
    // The user's class names can be longer than the built-in ones. A text 80 pixels wide gives a
    // badge of 92; one of 40 keeps the minimum of 70.
    g.m_wndBpClass->SetMinSize(wxSize(std::max(70, widest.x + 12), std::max(18, widest.y + 2)));
    g.Layout();
  }

  m_wndPrint->Enable(static_cast<bool>(PrintFunctionSlot()));

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  // The close box takes the same way as Cancel, so it asks about unsaved changes too. The event is
  // not skipped, which lets the window stay open when the user answers Cancel.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) {
         const int validate = m_bValidate;
         SaveControls();
         m_bValidate = validate;
         if (PrintFunctionSlot()) PrintFunctionSlot()(m_pDoc, m_health);
       },
       kIdPrint);
  m_wndTabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                  [this](wxBookCtrlEvent& event) {
                    OnTabChanged(event.GetSelection());
                    event.Skip();
                  });
  // The page's edits: their events rise to the editor.
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { if (!m_bLoading) UpdateBMI(); },
       CHealthGeneralDlg::kIdWeight);
  // The typed value goes straight into the record because the badge is worked out from the record,
  // not from the field. An empty field reads as 0.
  Bind(wxEVT_TEXT,
       [this](wxCommandEvent&) {
         if (m_bLoading) return;
         m_health.BP_Systolic = static_cast<WORD>(
             std::atoi(FromWx(m_General.m_wndSystolic->GetValue()).c_str()));
         UpdateBloodPressureClass();
       },
       CHealthGeneralDlg::kIdSystolic);
  Bind(wxEVT_TEXT,
       [this](wxCommandEvent&) {
         if (m_bLoading) return;
         m_health.BP_Diastolic = static_cast<WORD>(
             std::atoi(FromWx(m_General.m_wndDiastolic->GetValue()).c_str()));
         UpdateBloodPressureClass();
       },
       CHealthGeneralDlg::kIdDiastolic);
  // Focus events do not rise to the parent as text events do, so this one is bound on the field
  // itself.
  g.m_wndWeight->Bind(wxEVT_KILL_FOCUS, &CDailyHealthDlg::OnWeightKillFocus, this);
}

// The child windows are destroyed by the base class, after this class's own members are gone, so
// the handler must not be reachable by then. The arguments have to match those of the Bind in
// Build, or nothing is unbound.
CDailyHealthDlg::~CDailyHealthDlg() {
  // The field loses the focus while the windows go: no follow-up then.
  m_General.m_wndWeight->Unbind(wxEVT_KILL_FOCUS, &CDailyHealthDlg::OnWeightKillFocus, this);
}

void CDailyHealthDlg::OnWeightKillFocus(wxFocusEvent& event) {
  event.Skip();
  // The follow-up may open a message box and move the focus, so it waits until the current focus
  // change is complete.
  if (!m_bInWeightFollowUp && !IsBeingDeleted()) CallAfter([this] { OnKillfocusWeight(); });
}

bool CDailyHealthDlg::OnInitDialog() {
  // The definitions must be there before LoadControls, which shows the custom values through them.
  // A new record starts at its date and a stored one at its weight; false follows the Windows
  // convention for a dialog that has set the focus itself.
  CResizableDialog::OnInitDialog();
  // The custom-field rows take their definitions from the record's ids.
  m_customFields->LoadDefinitions();
  LoadControls();
  OnTabChanged(0);
  if (m_bNewRecord)
    m_General.m_wndDate->SetFocus();
  else
    m_General.m_wndWeight->SetFocus();
  return false;
}

void CDailyHealthDlg::LoadControls() {
  // Fills every control from m_health. It also runs after the custom-field definitions were
  // edited, so it must cope with a record that SaveControls has just written.
  m_bLoading = true;
  CHealthGeneralDlg& g = m_General;
  g.m_wndNotes->ChangeValue(wxString::FromUTF8(m_health.Notes));
  g.m_wndDate->SetDate(m_health.Date);
  g.m_wndTime->SetTime(m_health.Date.GetHour(), m_health.Date.GetMinute());

  // Sleep is stored in two forms. With the flag set, Sleep is the quality alone and Sleep_Hours
  // the duration; without it, the low byte is the quality and the high byte whole hours. 0x0703 is
  // quality 3 and 7 hours; in 0x08FF the signed cast turns 0xFF into -1, no quality, with 8 hours.
  const bool currentForm = (m_health.Health_Data & kHealthSleepCurrentForm) != 0;
  const int quality = currentForm ? m_health.Sleep : static_cast<std::int8_t>(m_health.Sleep & 0xFF);
  auto select = [](wxControlWithItems* list, int value) {
    // The shift skips the blank first entry. A value the list has no entry for selects the blank
    // one.
    const int index = value + 1;
    list->SetSelection(index >= 0 && index < static_cast<int>(list->GetCount()) ? index : 0);
  };
  select(g.m_wndActivity, m_health.Activity_Level);
  if (m_bEmoticons)
    select(g.m_wndMoodPictures, m_health.Mood);
  else
    select(g.m_wndMood, m_health.Mood);
  select(g.m_wndSleepQuality, quality);

  // Sleep_Hours holds minutes in spite of its name, so the hours of the other form are multiplied
  // by 60: 7 hours become 420.
  m_sleepLoadedMinutes = currentForm ? static_cast<WORD>(m_health.Sleep_Hours)
                                     : ((m_health.Sleep >> 8) & 0xFF) * 60;
  // A day holds at most 23:59; a longer stored sleep stays as it is unless
  // the user changes the picker (see SaveControls).
  const int shown = std::min(m_sleepLoadedMinutes, 23 * 60 + 59);
  g.m_wndSleep->SetTime(shown / 60, shown % 60);
  // Read back from the picker, so that SaveControls compares two values from the same source when
  // it decides whether the user changed the time.
  m_sleepShownMinutes = g.m_wndSleep->GetMinutesOfDay();

  g.m_wndWeight->ChangeValue(
      ToWx(FormatEditorWeight(m_health, m_bMetric != 0, g_currentProfile.Use1DecWithBodyWeight != 0)));
  // Two copies of the text with different uses: m_followedWeight is the last weight followed up,
  // m_loadedWeight tells SaveControls whether the field was touched.
  m_followedWeight = FromWx(g.m_wndWeight->GetValue());
  m_loadedWeight = m_followedWeight;
  // Called directly because ChangeValue sends no text event; the same holds for the blood pressure
  // class below.
  UpdateBMI();
  g.m_wndBodyFat->ChangeValue(ToWx(FormatDecimalOrEmpty(m_health.Body_Fat, 1)));
  g.m_wndBpm->ChangeValue(ToWx(FormatIntOrEmpty(m_health.BPM)));
  g.m_wndSystolic->ChangeValue(ToWx(FormatIntOrEmpty(m_health.BP_Systolic)));
  g.m_wndDiastolic->ChangeValue(ToWx(FormatIntOrEmpty(m_health.BP_Diastolic)));
  UpdateBloodPressureClass();
  ExchangeCustomFields(false);
  m_bLoading = false;
}

void CDailyHealthDlg::SetupCustomFieldRow(int row) { m_customFields->ShowRow(row); }

void CDailyHealthDlg::ExchangeCustomFields(bool save) { m_customFields->Exchange(save); }

int CDailyHealthDlg::IsCustomFieldShown(WORD id) const { return m_customFields->IsShown(id) ? 1 : 0; }

// Returns false in every case, so a check can show its message, place the focus and give up in a
// single return.
bool CDailyHealthDlg::Fail(wxWindow* focus, const std::string& text) {
  UiMessageBox(text, MB_OK | MB_ICONEXCLAMATION, "", this);
  if (focus) focus->SetFocus();
  return false;
}

// An empty field or 0 passes, as a weight is optional. The number is rounded before the
// comparison: 34.96 kg counts as 35.0 and passes, 34.94 counts as 34.9 and is refused.
bool CDailyHealthDlg::CheckWeight() {
  const float weight = RoundTenth(m_General.m_wndWeight->GetFloatValue());
  if (weight <= 0.0f) return true;
  const bool inRange = m_bMetric ? (weight >= 35.0f && weight <= 225.0f) : (weight >= 75.0f && weight <= 500.0f);
  return inRange || Fail(m_General.m_wndWeight, WeightLimitsMessage(m_bMetric != 0));
}

// Writes the controls into m_health one after the other. A refused value returns false at once,
// with the fields before it already written, so a false result does not mean an untouched record.
// With m_bValidate at 0 nothing is refused and the result is true.
bool CDailyHealthDlg::SaveControls() {
  CHealthGeneralDlg& g = m_General;
  const bool check = m_bValidate != 0;
  // A value or unit still in a grid's editor is part of the record: OK or
  // Enter may come before the editor has closed on its own.
  for (CEGridCtrl* grid : {m_Details.m_wndMeasures, m_Details.m_wndMarkers})
    if (grid != nullptr) grid->EndEdit(false);
  // A multi-line field takes no length limit here: the note is cut on reading.
  m_health.Notes = FromWx(g.m_wndNotes->GetValue().Left(8192));
  const CTime day = g.m_wndDate->GetDate();
  // The picker shows no seconds: the record keeps its own.
  m_health.Date = CTime(day.GetYear(), day.GetMonth(), day.GetDay(), g.m_wndTime->GetHours(),
                        g.m_wndTime->GetMinutes(), m_health.Date.GetSecond());
  // Takes back the shift for the blank entry: entry 0 is stored as -1, "not set".
  m_health.Activity_Level = static_cast<std::int16_t>(g.m_wndActivity->GetSelection() - 1);
  const int mood = m_bEmoticons ? g.m_wndMoodPictures->GetSelection() : g.m_wndMood->GetSelection();
  m_health.Mood = static_cast<std::int16_t>(mood - 1);
  m_health.Sleep = static_cast<std::int16_t>(g.m_wndSleepQuality->GetSelection() - 1);
  const int sleepMinutes = g.m_wndSleep->GetMinutesOfDay();
  // A stored sleep of 1500 minutes is shown as 23:59, or 1439. If the picker still gives 1439, the
  // 1500 are written back; after a change the picker's own value counts.
  m_health.Sleep_Hours = static_cast<std::int16_t>(
      sleepMinutes == m_sleepShownMinutes ? m_sleepLoadedMinutes : sleepMinutes);
  // Goes with the two lines above, which write the quality and the duration separately; without
  // the flag LoadControls would look for the hours in the high byte of Sleep.
  m_health.Health_Data |= kHealthSleepCurrentForm;

  // Weight, in the profile's unit. An untouched weight keeps its stored
  // value and the unit it was entered in.
  const float weight = RoundTenth(g.m_wndWeight->GetFloatValue());
  if (check && !CheckWeight()) return false;
  // The texts are compared, not the numbers. A weight typed as 160 lb is shown in kilograms as
  // 72.6; taking that back as a new entry would replace 160 lb by a rounded value.
  const bool weightTyped = FromWx(g.m_wndWeight->GetValue()) != m_loadedWeight;
  if (weightTyped && weight > 0.0f) {
    // Weight is in kilograms whatever the unit of the profile: 160 lb is stored as about 72.58.
    // The typed number is recorded next to it with its unit, so it can be shown again without a
    // conversion.
    m_health.Weight = m_bMetric ? weight : weight / kPoundsPerKg;
    m_health.SetEnteredWeight(weight, m_bMetric ? TRUE : FALSE);
  } else if (weightTyped) {
    m_health.Weight = 0.0f;
    // A cleared weight also drops the typed number in the upper half, while the flags in the lower
    // half stay.
    m_health.Health_Data &= 0xFFFFu;
  }

  const float fat = RoundTenth(g.m_wndBodyFat->GetFloatValue());
  // The rounded value is checked: 99.94 counts as 99.9 and passes, 99.96 counts as 100.0 and is
  // refused.
  if (check && !(fat >= 0.0f && fat < 100.0f)) return Fail(g.m_wndBodyFat, kBodyFatRange);
  m_health.Body_Fat = fat;

  const int bpm = g.m_wndBpm->GetIntValue();
  if (check && bpm != 0 && (bpm < 30 || bpm > 240))
    return Fail(g.m_wndBpm, Printf("Please enter a resting heart rate value between %d and %d.",
                                   30, 240));
  // The limits matter when the checks are off: a typed -5 is stored as 0 instead of wrapping round
  // to 65531. Both pressures are treated the same way.
  m_health.BPM = static_cast<WORD>(std::clamp(bpm, 0, 0xFFFF));

  const char* bpRange = "Please enter blood pressure values between %d and %d.";
  const int systolic = g.m_wndSystolic->GetIntValue();
  if (check && systolic != 0 && (systolic < 30 || systolic > 250))
    return Fail(g.m_wndSystolic, Printf(bpRange, 30, 250));
  m_health.BP_Systolic = static_cast<WORD>(std::clamp(systolic, 0, 0xFFFF));
  const int diastolic = g.m_wndDiastolic->GetIntValue();
  if (check && diastolic != 0 && (diastolic < 30 || diastolic > 250))
    return Fail(g.m_wndDiastolic, Printf(bpRange, 30, 250));
  m_health.BP_Diastolic = static_cast<WORD>(std::clamp(diastolic, 0, 0xFFFF));
  // True when exactly one of the two is 0. The focus goes to the missing one.
  if (check && (systolic == 0) != (diastolic == 0))
    return Fail(systolic == 0 ? g.m_wndSystolic : g.m_wndDiastolic, kBothPressures);
  // Equal values are refused as well, such as 120 over 120. Two zeros pass, as no pressure was
  // entered.
  if (check && systolic != 0 && systolic <= diastolic) return Fail(g.m_wndSystolic, kSystolicGreater);
  ExchangeCustomFields(true);
  return true;
}

// Works from the text in the field, so the BMI follows the typing. Without a result, or with the
// option off, label, value and icon are all hidden.
void CDailyHealthDlg::UpdateBMI() {
  CHealthGeneralDlg& g = m_General;
  std::optional<float> bmi;
  if (g_currentProfile.ShowBMI)
    bmi = ComputeWeightBmi(g.m_wndWeight->GetFloatValue(), m_bMetric != 0, g_currentProfile);
  if (bmi) {
    g.m_wndBmiValue->SetLabel(ToWx(FormatLocaleNumber(*bmi, -1)));
    g.m_wndBmiIcon->SetBitmap(LoadIconResource(GetBmiIconId(*bmi), wxSize(22, 22)));
    g.m_wndBmiIcon->SetName(wxString::Format("icon %d", GetBmiIconId(*bmi)));
  }
  g.m_wndBmiLabel->Show(bmi.has_value());
  g.m_wndBmiValue->Show(bmi.has_value());
  g.m_wndBmiIcon->Show(bmi.has_value());
  g.Layout();
}

void CDailyHealthDlg::UpdateBloodPressureClass() {
  // Reads the pressures from m_health, so a caller must have stored them there first, as the text
  // handlers do. With the option off the class is -1, which hides the badge.
  CStaticEx* label = m_General.m_wndBpClass;
  const int bpClass = g_currentProfile.ShowBpClass
                          ? GetBloodPressureCategory(m_health.BP_Systolic, m_health.BP_Diastolic)
                          : -1;
  if (bpClass < 0 || bpClass > 4) {
    label->Hide();
    m_General.Layout();
    return;
  }
  label->m_backColor = GetBloodPressureClassColor(bpClass);
  label->m_textColor = RGB(255, 255, 255);
  label->SetLabel(ToWx(BloodPressureClassName(bpClass)));
  label->Show();
  m_General.Layout();
  label->Redraw();
}

void CDailyHealthDlg::OnKillfocusWeight() {
  // This runs later than the focus change that asked for it, so the editor may already be closing,
  // which m_result shows, or another follow-up may be open with its message.
  if (m_bInWeightFollowUp || m_result != 0) return;
  // Only a changed weight is followed up: leaving the field again (as a
  // message box or a refused check moves the focus) asks nothing twice.
  const std::string text = FromWx(m_General.m_wndWeight->GetValue());
  if (text == m_followedWeight) return;
  // Noted before the check, so that a refused weight is not reported again each time the field is
  // left unchanged.
  m_followedWeight = text;
  m_bInWeightFollowUp = true;
  // Only the weight is checked: the follow-up runs once the focus has moved
  // on, and the field it went to may be half typed ("1" of "120").
  bool saved = CheckWeight();
  if (saved) {
    const int validate = m_bValidate;
    // The other fields are saved without their checks, because the follow-up needs a complete
    // record with its date.
    m_bValidate = 0;
    saved = SaveControls();
    m_bValidate = validate;
  }
  m_bInWeightFollowUp = false;
  if (!saved) return;
  FollowTypedWeighing(m_health);
  // EndWith needs this date as well: the user may change the date after the follow-up, and the
  // weighing may never be stored.
  m_followedDate = m_health.Date;
}

void CDailyHealthDlg::OnTabChanged(int tab) {
  // ChangeSelection sends no page event; SetSelection would, and that event would call this method
  // again.
  if (m_wndTabs->GetSelection() != tab) m_wndTabs->ChangeSelection(static_cast<size_t>(tab));
}

void CDailyHealthDlg::EndWith(int result) {
  // Set before anything else, so that a follow-up still waiting in the event queue finds the
  // editor ended and does nothing.
  m_result = result;
  // Whatever was stored, moved, deleted or left unstored: the profile's
  // weight is the newest stored weighing's again.
  FollowNewestWeighing({m_initialDate, m_health.Date, m_followedDate});
  CloseDialog(result);
}

// Returns 0 when the editor has to stay open, otherwise the result to close with. It expects
// SaveControls to have run, as it works on m_health alone. Blobs without values, which Build
// filled up with zeros, are emptied before the record is tested and written.
int CDailyHealthDlg::Store() {
  m_Details.m_markerData.StoreCustomMarkers();
  EmptyBodyMeasurementsIfNone(m_health.Body_Measurements);
  EmptyBlobIfAllZero(m_health.Blood_Markers);
  const std::string failed = LoadResString(IDS_ERR_STORE_FAILED);

  if (m_health.IsEmpty(0)) {
    // A new record without content is not stored, and OK then ends like Cancel.
    if (m_bNewRecord) return IDCANCEL;
    // A failed deletion leaves the record stored: say so and stay open.
    CHealth stored = m_health;
    // The record is stored under its first date, which may differ from the one in the editor:
    // opened at 08:00, set to 09:00 and then cleared, it is the one at 08:00 that has to go.
    stored.Date = m_initialDate;
    if (!m_pDoc || !m_pDoc->m_Database.DeleteHealthAndJournal(stored)) {
      UiMessageBox(failed, MB_OK | MB_ICONERROR, "", this);
      return 0;
    }
    return IDOK;
  }
  if (!m_pDoc) {
    UiMessageBox(failed, MB_OK | MB_ICONERROR, "", this);
    return 0;
  }
  // The check is left out for a stored record whose time is unchanged, as it would find itself.
  if (m_bNewRecord || m_health.Date != m_initialDate) {
    CHealth other;
    const BOOL exists = m_pDoc->m_HealthRS.FindHealthAtTime(m_health.Date, other);
    // Closed whether or not a record was found, before the message or the writing that follows.
    m_pDoc->m_HealthRS.Close();
    if (exists) {
      Fail(m_General.m_wndDate, kAlreadyExists);
      return 0;
    }
  }
  BOOL ok = FALSE;
  if (m_bNewRecord) {
    ok = m_pDoc->m_Database.StampAndAddHealth(m_health);
  } else if (m_health.Date == m_initialDate) {
    ok = m_pDoc->m_Database.StampAndUpdateHealth(m_health);
  } else {
    // The record goes in with its old date, under which it is stored, and the new date separately.
    // The work is done on a copy, so after a failure m_health still has the date the user chose.
    CHealth moved = m_health;
    const CTime newDate = moved.Date;
    moved.Date = m_initialDate;
    ok = m_pDoc->ChangeHealthDate(moved, newDate);
    if (ok) m_health = moved;
  }
  if (!ok) {
    UiMessageBox(failed, MB_OK | MB_ICONERROR, "", this);
    return 0;
  }
  return IDOK;
}

void CDailyHealthDlg::OnOK() {
  if (!SaveControls()) return;
  const int result = Store();
  if (result != 0) EndWith(result);
}

void CDailyHealthDlg::OnCancel() {
  // With the checks off, a half-typed or wrong value cannot keep the user from leaving. They are
  // on again before the question, because "Yes" runs OnOK.
  m_bValidate = 0;
  SaveControls();
  m_bValidate = 1;
  m_Details.m_markerData.StoreCustomMarkers();
  // The blobs are emptied in a copy for the comparison only; if the user returns to the editor,
  // the grids still need their full size in m_health.
  CHealth current = m_health;
  EmptyBodyMeasurementsIfNone(current.Body_Measurements);
  EmptyBlobIfAllZero(current.Blood_Markers);
  bool changed = false;
  if (m_bNewRecord) {
    // A new record has no earlier state to compare with: it counts as changed once it holds
    // anything.
    changed = !current.IsEmpty(0);
  } else {
    CHealth unchanged = m_unchanged;
    unchanged.Date = current.Date;
    // SaveControls sets the sleep flag in every record it writes, so this field could differ
    // without the user having done anything.
    unchanged.Health_Data = current.Health_Data;
    EmptyBodyMeasurementsIfNone(unchanged.Body_Measurements);
    EmptyBlobIfAllZero(unchanged.Blood_Markers);
    changed = !unchanged.IsEqual(current);
  }
  if (changed) {
    const int answer = UiMessageBox(kSaveChanges, MB_YESNOCANCEL | MB_ICONQUESTION, "", this);
    if (answer == IDYES) {
      // The normal way with all checks: a refused value or a failed store leaves the editor open.
      OnOK();
      return;
    }
    if (answer == IDCANCEL) return;
  }
  // Runs after a cancel too, as a follow-up may already have passed on a weight that is now not
  // stored.
  EndWith(IDCANCEL);
}

// --- The shell's entry points ---------------------------------------------

int RunDailyHealthDlg(wxWindow* parent, const CTime& time) {
  // Returns IDOK after the record was stored or deleted, and IDCANCEL otherwise, also when OK was
  // pressed on an empty new record.
  CDailyHealthDlg dialog(time, parent);
  return dialog.ShowModal();
}

// The editor works on its own copy, so the caller's record stays as it was and has to be read
// again after IDOK.
int RunDailyHealthDlg(wxWindow* parent, const CHealth& health) {
  CDailyHealthDlg dialog(health, parent);
  return dialog.ShowModal();
}
