#include "devices/gui/HrmExerciseSetPages.h"

#include <wx/menu.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controls/ButtonEx.h"
#include "controls/FieldFit.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/TrainingZones.h"
#include "core/profile/UserProfile.h"
#include "core/gui/ResourceImages.h"
#include "devices/HrmIniFile.h"
#include "devices/HrmMonitorState.h"
#include "platform/gui/WxText.h"

namespace {

constexpr int kMinHeartRate = 30;
constexpr int kMaxHeartRate = 240;

// Tenths of a step (a hair over, so that 2.3 x 10 stays 23 after truncation).
constexpr double kTenthsEpsilon = 1e-6;

// Vertical centring, where the sizer lays out a row.
int RowAlign(wxSizer* sizer) {
  auto* box = dynamic_cast<wxBoxSizer*>(sizer);
  return box && box->GetOrientation() == wxHORIZONTAL ? wxALIGN_CENTER_VERTICAL : 0;
}

}  // namespace

// --- Zone menu and distances ----------------------------------------------------

void BuildZoneMenu(wxMenu& menu) {
  const int count = g_trainingZones.GetZoneCount();
  for (int n = count; n >= 1; --n) {
    const STRAININGZONE* zone = g_trainingZones.GetZoneByNumber(n);
    std::string text = "Use zone " + std::to_string(n);
    if (zone && !zone->strName.empty()) text += " - " + zone->strName;
    menu.Append(kZoneMenuFirstCommand + n - 1, ToWx(text));
  }
}

double StepIntervalDistance(double value, int step) {
  double result;
  if (std::abs(step) <= 9) {
    result = value + step / 10.0;
  } else {
    const double whole = step < 0 ? std::floor(value) : std::ceil(value);
    result = whole + step / 10;
  }
  result = std::round(result * 10.0) / 10.0;
  return std::clamp(result, 0.0, 100.0);
}

int ParseDistanceTenths(const std::string& text) {
  double value = 0;
  if (!ParseLocaleDouble(text, value) || !std::isfinite(value)) return 0;
  const double tenths = value * 10.0;
  if (tenths >= 1e9 || tenths <= -1e9) return 0;
  return static_cast<int>(tenths + (tenths >= 0 ? kTenthsEpsilon : -kTenthsEpsilon));
}

std::string FormatDistanceTenths(int tenths) { return FormatLocaleNumber(tenths / 10.0, 1); }

// --- Shared page ------------------------------------------------------------------

CHrmExerciseSetPage::CHrmExerciseSetPage(UINT templateId, CWizardSheet* sheet, const char* caption)
    : CWizardPage(templateId, sheet) {
  m_strCaption = caption;
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, 1099, caption), 0, wxBOTTOM, 12);
  m_body = column;
  SetSizer(column);
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateControls(); });
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControls(); });
  Bind(wxEVT_MENU,
       [this](wxCommandEvent& e) { ApplyZone(m_zoneRow, e.GetId() - kZoneMenuFirstCommand + 1); },
       kZoneMenuFirstCommand, kZoneMenuFirstCommand + kMaxTrainingZones - 1);
}

SHRMEXERCISESET& CHrmExerciseSetPage::Set() {
  const int n = std::clamp(g_hrmState.EditedSet, 1, SHRMEXERCISESET::kCount);
  return g_hrmState.Sets[n - 1];
}

void CHrmExerciseSetPage::OnSetActive() {
  if (!IsInitialised()) InitDialog();
  if (m_fontBold.IsOk()) FindWindow(1099)->SetFont(m_fontBold);
  LoadRecord();
  UpdateControls();
  Layout();
  CWizardPage::OnSetActive();
}

bool CHrmExerciseSetPage::OnKillActive() {
  SaveRecord();
  return CheckRecord();
}

wxRadioButton* CHrmExerciseSetPage::AddRadio(wxSizer* sizer, int id, const char* label, bool first) {
  auto* radio = new wxRadioButton(this, id, label, wxDefaultPosition, wxDefaultSize,
                                  first ? wxRB_GROUP : 0);
  sizer->Add(radio, 0, RowAlign(sizer) | wxTOP | wxBOTTOM, 3);
  return radio;
}

wxCheckBox* CHrmExerciseSetPage::AddCheck(wxSizer* sizer, int id, const char* label) {
  auto* check = new wxCheckBox(this, id, label);
  sizer->Add(check, 0, RowAlign(sizer) | wxTOP | wxBOTTOM, 3);
  return check;
}

CEGridTimeEdit* CHrmExerciseSetPage::AddPicker(wxSizer* sizer, int id) {
  // A time of day's hours, minutes and seconds (0-23:59:59).
  auto* picker = new CEGridTimeEdit(this, id, wxDefaultPosition, wxSize(90, -1));
  picker->SetShowSeconds(true);
  sizer->Add(picker, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
  return picker;
}

wxStaticText* CHrmExerciseSetPage::AddFormatLabel(wxSizer* sizer) {
  auto* label = new wxStaticText(this, wxID_ANY, ToWx("(" + GetTimeFieldPattern(true) + ")"));
  sizer->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  return label;
}

wxTextCtrl* CHrmExerciseSetPage::AddNumberEdit(wxSizer* sizer, int editId, int spinId, int min,
                                               int max) {
  auto* edit = new wxTextCtrl(this, editId, "", wxDefaultPosition, wxSize(50, -1));
  FitNumberField(*edit, min, max, 0);
  auto* spin = new wxSpinButton(this, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  spin->SetRange(-1000000, 1000000);
  spin->SetValue(0);
  auto step = [edit, min, max](wxSpinEvent& e, int direction) {
    WriteInt(edit, std::clamp(ReadInt(edit) + direction, min, max));
    e.Veto();
  };
  spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& e) { step(e, 1); });
  spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& e) { step(e, -1); });
  sizer->Add(edit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  sizer->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  return edit;
}

wxTextCtrl* CHrmExerciseSetPage::AddDistanceEdit(wxSizer* sizer, int editId, int spinId, bool whole) {
  auto* edit = new wxTextCtrl(this, editId, "", wxDefaultPosition, wxSize(60, -1));
  FitNumberField(*edit, 0, 100, whole ? 0 : 1);
  auto* spin = new wxSpinButton(this, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  spin->SetRange(-1000000, 1000000);
  spin->SetValue(0);
  auto step = [edit, whole](wxSpinEvent& e, int direction) {
    const double value = ParseDistanceTenths(FromWx(edit->GetValue())) / 10.0;
    if (whole) {
      WriteInt(edit, std::clamp(static_cast<int>(value) + direction, 0, 100));
    } else {
      edit->ChangeValue(ToWx(FormatLocaleNumber(StepIntervalDistance(value, direction), 1)));
    }
    e.Veto();
  };
  spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& e) { step(e, 1); });
  spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& e) { step(e, -1); });
  sizer->Add(edit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  sizer->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  return edit;
}

int CHrmExerciseSetPage::AddLimitRow(wxSizer* sizer, wxCheckBox* check, int lowerId, int lowerSpin,
                                     int upperId, int upperSpin, int zoneId, bool smallIcon) {
  SLimitRow row;
  row.check = check;
  row.lower = AddNumberEdit(sizer, lowerId, lowerSpin, kMinHeartRate, kMaxHeartRate);
  sizer->Add(new wxStaticText(this, wxID_ANY, "-"), 0, wxALIGN_CENTER_VERTICAL);
  row.upper = AddNumberEdit(sizer, upperId, upperSpin, kMinHeartRate, kMaxHeartRate);
  row.lowerSpin = FindWindow(lowerSpin);
  row.upperSpin = FindWindow(upperSpin);
  sizer->Add(new wxStaticText(this, wxID_ANY, "bpm"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  row.zone = new CButtonEx(this, zoneId, "");
  if (smallIcon) row.zone->SetIconResource(IDI_ZONE_CHOICE);
  else row.zone->SetIcon(LoadIconResource(IDI_ZONE_CHOICE));
  row.zone->SetToolTip("Use the limits of a training zone");
  sizer->Add(row.zone, 0, wxALIGN_CENTER_VERTICAL);
  const int number = static_cast<int>(m_rows.size());
  m_rows.push_back(row);
  row.zone->Bind(wxEVT_BUTTON, [this, number](wxCommandEvent&) { OnZoneButton(number); });
  return number;
}

void CHrmExerciseSetPage::OnZoneButton(int row) {
  m_zoneRow = row;
  wxMenu menu;
  BuildZoneMenu(menu);
  if (menu.GetMenuItemCount() == 0) return;
  const wxRect rect = m_rows[row].zone->GetRect();
  PopupMenu(&menu, rect.GetLeft(), rect.GetBottom());
}

void CHrmExerciseSetPage::ApplyZone(int row, int zone) {
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
  // An empty zone set counts as a zeroed zone.
  const STRAININGZONE* entry = g_trainingZones.GetZoneByNumber(zone);
  WriteInt(m_rows[row].lower, entry ? entry->nLow : 0);
  WriteInt(m_rows[row].upper, entry ? entry->nHigh : 0);
}

void CHrmExerciseSetPage::LoadLimits(int row, int enabled, int lower, int upper) {
  m_rows[row].check->SetValue(enabled != 0);
  WriteInt(m_rows[row].lower, lower);
  WriteInt(m_rows[row].upper, upper);
}

void CHrmExerciseSetPage::SaveLimits(int row, std::int32_t& enabled, std::int32_t& lower,
                                     std::int32_t& upper) const {
  enabled = m_rows[row].check->GetValue() ? 1 : 0;
  lower = ReadInt(m_rows[row].lower);
  upper = ReadInt(m_rows[row].upper);
}

bool CHrmExerciseSetPage::CheckLimits(int row) const {
  const SLimitRow& r = m_rows[row];
  return ValidateHeartRateLimits(ReadInt(r.lower), ReadInt(r.upper), FocusOn(r.lower),
                                 FocusOn(r.upper));
}

void CHrmExerciseSetPage::EnableLimitRow(int row, bool enable) {
  m_rows[row].lower->Enable(enable);
  m_rows[row].upper->Enable(enable);
  m_rows[row].lowerSpin->Enable(enable);
  m_rows[row].upperSpin->Enable(enable);
  m_rows[row].zone->Enable(enable);
}

int CHrmExerciseSetPage::ReadInt(const wxTextCtrl* edit) {
  return static_cast<int>(std::strtol(FromWx(edit->GetValue()).c_str(), nullptr, 10));
}

void CHrmExerciseSetPage::WriteInt(wxTextCtrl* edit, int value) {
  edit->ChangeValue(wxString::Format("%d", value));
}

HrmFocusControl CHrmExerciseSetPage::FocusOn(wxWindow* control) {
  return [control](bool selectText) {
    control->SetFocus();
    if (auto* edit = dynamic_cast<wxTextCtrl*>(control); edit && selectText) {
      edit->SelectAll();
      edit->ShowPosition(0);
    }
  };
}

bool CHrmExerciseSetPage::UsesKilometres() { return g_currentProfile.PrefUnits == 1; }

bool CHrmExerciseSetPage::HasDistance() {
  const int family = g_hrmState.Family();
  return family == 12 || family == 22 || family == 23;
}

// --- Type ----------------------------------------------------------------------------

CHrmExerciseTypePage::CHrmExerciseTypePage(CWizardSheet* sheet)
    : CHrmExerciseSetPage(kSetTypePageId, sheet, "Exercise Type") {
  auto* name = new wxBoxSizer(wxHORIZONTAL);
  name->Add(new wxStaticText(this, wxID_ANY, "&Name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_name = new wxTextCtrl(this, 1120, "", wxDefaultPosition, wxSize(120, -1));
  m_name->SetMaxLength(7);
  FitFieldToText(*m_name, wxString(7, 'W'));
  name->Add(m_name, 0);
  Body()->Add(name, 0, wxBOTTOM, 10);
  m_continuous = AddRadio(Body(), 1262, "&Continuous training", true);
  m_interval = AddRadio(Body(), 1263, "&Interval training");
}

void CHrmExerciseTypePage::OnSetActive() {
  CHrmExerciseSetPage::OnSetActive();
  m_name->SetFocus();
}

void CHrmExerciseTypePage::LoadRecord() {
  m_name->ChangeValue(ToWx(RecordText(Set().Name, sizeof Set().Name)));
  (Set().IntervalsEnabled ? m_interval : m_continuous)->SetValue(true);
}

void CHrmExerciseTypePage::SaveRecord() {
  CopyRecordText(Set().Name, sizeof Set().Name, FromWx(m_name->GetValue()), 7);
  Set().IntervalsEnabled = m_interval->GetValue() ? 1 : 0;
}

int CHrmExerciseTypePage::OnWizardNext() {
  Set().IntervalsEnabled = m_interval->GetValue() ? 1 : 0;
  return Set().IntervalsEnabled ? static_cast<int>(kSetWarmupPageId) : kWizardDefaultPage;
}

// --- Continuous training ---------------------------------------------------------------

namespace {

struct SContinuousRow {
  int timer, picker, limit, lower, lowerSpin, upper, upperSpin, zone;
  const char* label;
};
const SContinuousRow kContinuousRows[3] = {
    {1236, 1264, 1242, 1237, 1238, 1239, 1279, 1310, "Timer &1"},
    {1273, 1265, 1246, 1243, 1244, 1245, 1280, 1311, "Timer &2"},
    {1274, 1249, 1247, 1250, 1251, 1252, 1253, 1312, "Timer &3"},
};

}  // namespace

CHrmExerciseContinuousPage::CHrmExerciseContinuousPage(CWizardSheet* sheet)
    : CHrmExerciseSetPage(kSetContinuousPageId, sheet, "Continuous Training") {
  Body()->Add(new wxStaticText(this, wxID_ANY,
                               "Set up to three timers, each with its heart rate limits. Limits "
                               "without a timer apply to the whole exercise."),
              0, wxBOTTOM, 8);
  auto* format = new wxBoxSizer(wxHORIZONTAL);
  format->Add(new wxStaticText(this, wxID_ANY, "Timers"), 0, wxALIGN_CENTER_VERTICAL);
  AddFormatLabel(format);
  Body()->Add(format, 0, wxBOTTOM, 4);
  for (int i = 0; i < 3; ++i) {
    const SContinuousRow& r = kContinuousRows[i];
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_timer[i] = AddCheck(row, r.timer, r.label);
    m_picker[i] = AddPicker(row, r.picker);
    m_limit[i] = AddCheck(row, r.limit, "Limits");
    AddLimitRow(row, m_limit[i], r.lower, r.lowerSpin, r.upper, r.upperSpin, r.zone, false);
    Body()->Add(row, 0, wxBOTTOM, 4);
  }
}

void CHrmExerciseContinuousPage::LoadRecord() {
  const SHRMEXERCISESET& s = Set();
  m_timer[0]->SetValue(s.Timer1Enabled != 0);
  m_timer[1]->SetValue(s.Timer2Enabled != 0);
  m_timer[2]->SetValue(s.Timer3Enabled != 0);
  m_picker[0]->SetTotalSeconds(s.Timer1);
  m_picker[1]->SetTotalSeconds(s.Timer2);
  m_picker[2]->SetTotalSeconds(s.Timer3);
  LoadLimits(0, s.HRLimit1Enabled, s.HRLimit1Lower, s.HRLimit1Upper);
  LoadLimits(1, s.HRLimit2Enabled, s.HRLimit2Lower, s.HRLimit2Upper);
  LoadLimits(2, s.HRLimit3Enabled, s.HRLimit3Lower, s.HRLimit3Upper);
}

void CHrmExerciseContinuousPage::SaveRecord() {
  SHRMEXERCISESET& s = Set();
  s.Timer1Enabled = m_timer[0]->GetValue() ? 1 : 0;
  s.Timer2Enabled = s.Timer1Enabled && m_timer[1]->GetValue() ? 1 : 0;
  s.Timer3Enabled = s.Timer2Enabled && m_timer[2]->GetValue() ? 1 : 0;
  s.Timer1 = static_cast<int>(m_picker[0]->GetTotalSeconds());
  s.Timer2 = static_cast<int>(m_picker[1]->GetTotalSeconds());
  s.Timer3 = static_cast<int>(m_picker[2]->GetTotalSeconds());
  SaveLimits(0, s.HRLimit1Enabled, s.HRLimit1Lower, s.HRLimit1Upper);
  SaveLimits(1, s.HRLimit2Enabled, s.HRLimit2Lower, s.HRLimit2Upper);
  SaveLimits(2, s.HRLimit3Enabled, s.HRLimit3Lower, s.HRLimit3Upper);
}

void CHrmExerciseContinuousPage::UpdateControls() {
  const bool timer1 = m_timer[0]->GetValue();
  const bool timer2 = timer1 && m_timer[1]->GetValue();
  const bool timer3 = timer2 && m_timer[2]->GetValue();
  m_picker[0]->Enable(timer1);
  m_timer[1]->Enable(timer1);
  m_picker[1]->Enable(timer2);
  m_limit[1]->Enable(timer2);
  m_timer[2]->Enable(timer2);
  m_picker[2]->Enable(timer3);
  m_limit[2]->Enable(timer3);
  // Limits without timers apply to the whole exercise: limit 1 stands alone.
  m_limit[0]->Enable(true);
  for (int i = 0; i < 3; ++i) {
    const bool on = m_limit[i]->IsEnabled() && m_limit[i]->GetValue();
    EnableLimitRow(i, on);
  }
}

bool CHrmExerciseContinuousPage::CheckRecord() {
  const SHRMEXERCISESET& s = Set();
  const std::int32_t enabled[3] = {s.Timer1Enabled, s.Timer2Enabled, s.Timer3Enabled};
  const std::int32_t seconds[3] = {s.Timer1, s.Timer2, s.Timer3};
  for (int i = 0; i < 3; ++i)
    if (enabled[i] && !ValidateTimer(i + 1, seconds[i], FocusOn(m_timer[i]))) return false;
  const std::int32_t limits[3] = {s.HRLimit1Enabled, s.HRLimit2Enabled, s.HRLimit3Enabled};
  for (int i = 0; i < 3; ++i)
    if (limits[i] && !CheckLimits(i)) return false;
  return true;
}

// --- Recovery phase of a continuous set ---------------------------------------------

CHrmExerciseContinuousRecoveryPage::CHrmExerciseContinuousRecoveryPage(CWizardSheet* sheet)
    : CHrmExerciseSetPage(kSetRecoveryPageId, sheet, "Recovery Phase") {
  m_use = AddCheck(Body(), 1278, "&Use a recovery phase.");
  auto* time = new wxBoxSizer(wxHORIZONTAL);
  m_byTime = AddRadio(time, 1268, "The recovery ends &after", true);
  m_picker = AddPicker(time, 1059);
  AddFormatLabel(time);
  Body()->Add(time, 0, wxLEFT, 16);
  auto* hr = new wxBoxSizer(wxHORIZONTAL);
  m_byHeartRate = AddRadio(hr, 1269, "The recovery ends when the HR &falls below");
  m_heartRate = AddNumberEdit(hr, 1054, 1047, kMinHeartRate, kMaxHeartRate);
  hr->Add(new wxStaticText(this, wxID_ANY, "bpm"), 0, wxALIGN_CENTER_VERTICAL);
  Body()->Add(hr, 0, wxLEFT, 16);
}

int CHrmExerciseContinuousRecoveryPage::OnWizardNext() { return static_cast<int>(kSetFinishPageId); }

void CHrmExerciseContinuousRecoveryPage::LoadRecord() {
  const SHRMEXERCISESET& s = Set();
  m_use->SetValue(s.RecoveryEnabled != 0);
  (s.RecoveryType == 1 ? m_byHeartRate : m_byTime)->SetValue(true);
  m_picker->SetTotalSeconds(s.RecoveryTime);
  WriteInt(m_heartRate, s.RecoveryHR);
}

void CHrmExerciseContinuousRecoveryPage::SaveRecord() {
  SHRMEXERCISESET& s = Set();
  s.RecoveryEnabled = m_use->GetValue() ? 1 : 0;
  s.RecoveryType = m_byHeartRate->GetValue() ? 1 : 0;
  s.RecoveryTime = static_cast<int>(m_picker->GetTotalSeconds());
  s.RecoveryHR = ReadInt(m_heartRate);
}

void CHrmExerciseContinuousRecoveryPage::UpdateControls() {
  const bool use = m_use->GetValue();
  m_byTime->Enable(use);
  m_byHeartRate->Enable(use);
  const bool byTime = m_byTime->GetValue();
  m_picker->Enable(use && byTime);
  m_heartRate->Enable(use && !byTime);
  FindWindow(1047)->Enable(use && !byTime);
}

bool CHrmExerciseContinuousRecoveryPage::CheckRecord() {
  const SHRMEXERCISESET& s = Set();
  if (!s.RecoveryEnabled) return true;
  if (s.RecoveryType == 0) return ValidateExerciseDuration(s.RecoveryTime, FocusOn(m_picker));
  if (s.RecoveryType == 1) return ValidateHeartRateLimit(s.RecoveryHR, FocusOn(m_heartRate));
  return true;
}

// --- Warm-up and cool-down ---------------------------------------------------------

CHrmExercisePhasePage::CHrmExercisePhasePage(UINT templateId, CWizardSheet* sheet,
                                             const char* caption, bool warmup)
    : CHrmExerciseSetPage(templateId, sheet, caption), m_warmup(warmup) {
  m_manual =
      AddRadio(Body(), 1267, "The phase terminates upon pressing and holding the &Start button.", true);
  if (warmup) {
    auto* hint = new wxBoxSizer(wxHORIZONTAL);
    m_icon = new wxStaticBitmap(this, IDI_HOLD_START, LoadIconResource(IDI_HOLD_START));
    hint->Add(m_icon, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_hint = new wxStaticText(this, 1293,
                              "Press and hold the Start button of your wristwatch when you are "
                              "warmed up: the intervals start then.");
    hint->Add(m_hint, 1, wxALIGN_CENTER_VERTICAL);
    Body()->Add(hint, 0, wxLEFT | wxBOTTOM, 16);
  }
  auto* lasts = new wxBoxSizer(wxHORIZONTAL);
  m_lasts = AddRadio(lasts, 1268, "The phase &lasts");
  m_picker = AddPicker(lasts, 1059);
  AddFormatLabel(lasts);
  Body()->Add(lasts, 0, wxBOTTOM, 8);
  auto* limits = new wxBoxSizer(wxHORIZONTAL);
  m_limit = AddCheck(limits, 1271, "Heart rate &limits:");
  AddLimitRow(limits, m_limit, 1272, 1296, 1228, 1224, 1015, true);
  Body()->Add(limits, 0);
}

void CHrmExercisePhasePage::LoadRecord() {
  const SHRMEXERCISESET& s = Set();
  const bool timed = m_warmup ? s.Timer1Enabled != 0 : s.Timer3Enabled != 0;
  (timed ? m_lasts : m_manual)->SetValue(true);
  m_picker->SetTotalSeconds(m_warmup ? s.Timer1 : s.Timer3);
  if (m_warmup) LoadLimits(0, s.HRLimit1Enabled, s.HRLimit1Lower, s.HRLimit1Upper);
  else LoadLimits(0, s.HRLimit3Enabled, s.HRLimit3Lower, s.HRLimit3Upper);
}

void CHrmExercisePhasePage::SaveRecord() {
  SHRMEXERCISESET& s = Set();
  const int timed = m_lasts->GetValue() ? 1 : 0;
  if (m_warmup) {
    s.Timer1Enabled = timed;
    s.Timer1 = static_cast<int>(m_picker->GetTotalSeconds());
    SaveLimits(0, s.HRLimit1Enabled, s.HRLimit1Lower, s.HRLimit1Upper);
  } else {
    s.Timer3Enabled = timed;
    s.Timer3 = static_cast<int>(m_picker->GetTotalSeconds());
    SaveLimits(0, s.HRLimit3Enabled, s.HRLimit3Lower, s.HRLimit3Upper);
  }
}

void CHrmExercisePhasePage::UpdateControls() {
  const bool manual = m_manual->GetValue();
  m_picker->Enable(!manual);
  if (m_icon) m_icon->Show(manual);
  if (m_hint) m_hint->Enable(manual);
  const bool limit = m_limit->GetValue();
  EnableLimitRow(0, limit);
  Layout();
}

bool CHrmExercisePhasePage::CheckRecord() {
  const SHRMEXERCISESET& s = Set();
  const bool timed = m_warmup ? s.Timer1Enabled != 0 : s.Timer3Enabled != 0;
  if (timed && !ValidateExerciseDuration(m_warmup ? s.Timer1 : s.Timer3, FocusOn(m_picker)))
    return false;
  const bool limit = m_warmup ? s.HRLimit1Enabled != 0 : s.HRLimit3Enabled != 0;
  return !limit || CheckLimits(0);
}

CHrmExerciseWarmupPage::CHrmExerciseWarmupPage(CWizardSheet* sheet)
    : CHrmExercisePhasePage(kSetWarmupPageId, sheet, "Warmup Phase", true) {}

int CHrmExerciseWarmupPage::OnWizardBack() { return static_cast<int>(kSetTypePageId); }

CHrmExerciseIntervalRecoveryPage::CHrmExerciseIntervalRecoveryPage(CWizardSheet* sheet)
    : CHrmExercisePhasePage(kSetCooldownPageId, sheet, "Cooldown Phase", false) {}

// --- Interval work period ------------------------------------------------------------

CHrmExerciseIntervalWorkPage::CHrmExerciseIntervalWorkPage(CWizardSheet* sheet)
    : CHrmExerciseSetPage(kSetWorkPageId, sheet, "Interval Work Period") {
  Body()->Add(new wxStaticText(this, wxID_ANY, "Each work period ends:"), 0, wxBOTTOM, 4);
  m_type[0] = AddRadio(Body(), 1267, "When you press the &Start button.", true);
  auto* time = new wxBoxSizer(wxHORIZONTAL);
  m_type[1] = AddRadio(time, 1268, "&After");
  m_picker = AddPicker(time, 1059);
  AddFormatLabel(time);
  Body()->Add(time, 0);
  auto* hr = new wxBoxSizer(wxHORIZONTAL);
  m_type[2] = AddRadio(hr, 1269, "When the HR &reaches");
  m_heartRate = AddNumberEdit(hr, 1054, 1047, kMinHeartRate, kMaxHeartRate);
  hr->Add(new wxStaticText(this, wxID_ANY, "bpm"), 0, wxALIGN_CENTER_VERTICAL);
  Body()->Add(hr, 0);
  auto* distance = new wxBoxSizer(wxHORIZONTAL);
  m_type[3] = AddRadio(distance, 1270, "After the &distance");
  m_distance = AddDistanceEdit(distance, 1003, 1060, false);
  m_unit = new wxStaticText(this, 1295, "km");
  distance->Add(m_unit, 0, wxALIGN_CENTER_VERTICAL);
  Body()->Add(distance, 0, wxBOTTOM, 8);
  auto* limits = new wxBoxSizer(wxHORIZONTAL);
  m_limit = AddCheck(limits, 1271, "Heart rate &limits:");
  AddLimitRow(limits, m_limit, 1272, 1296, 1228, 1224, 1015, true);
  Body()->Add(limits, 0);
}

void CHrmExerciseIntervalWorkPage::LoadRecord() {
  const SHRMEXERCISESET& s = Set();
  const bool distance = HasDistance();
  m_type[3]->Show(distance);
  m_distance->Show(distance);
  FindWindow(1060)->Show(distance);
  m_unit->Show(distance);
  m_unit->SetLabel(UsesKilometres() ? "km" : "mi");
  int type = std::clamp<int>(s.IntervalType, 0, 3);
  if (type == 3 && !distance) type = 0;
  m_type[type]->SetValue(true);
  m_picker->SetTotalSeconds(s.Timer2);
  WriteInt(m_heartRate, s.IntervalEndHR);
  const int own = UsesKilometres() ? s.IntervalDistKm : s.IntervalDistMiles;
  const int other = UsesKilometres() ? s.IntervalDistMiles : s.IntervalDistKm;
  m_distance->ChangeValue(ToWx(FormatDistanceTenths(own ? own : other)));
  LoadLimits(0, s.HRLimit2Enabled, s.HRLimit2Lower, s.HRLimit2Upper);
}

void CHrmExerciseIntervalWorkPage::SaveRecord() {
  SHRMEXERCISESET& s = Set();
  for (int i = 0; i < 4; ++i)
    if (m_type[i]->GetValue()) s.IntervalType = i;
  s.Timer2 = static_cast<int>(m_picker->GetTotalSeconds());
  s.IntervalEndHR = ReadInt(m_heartRate);
  const int tenths = ParseDistanceTenths(FromWx(m_distance->GetValue()));
  s.IntervalDistKm = UsesKilometres() ? tenths : 0;
  s.IntervalDistMiles = UsesKilometres() ? 0 : tenths;
  SaveLimits(0, s.HRLimit2Enabled, s.HRLimit2Lower, s.HRLimit2Upper);
}

void CHrmExerciseIntervalWorkPage::UpdateControls() {
  m_picker->Enable(m_type[1]->GetValue());
  m_heartRate->Enable(m_type[2]->GetValue());
  FindWindow(1047)->Enable(m_type[2]->GetValue());
  m_distance->Enable(m_type[3]->GetValue());
  FindWindow(1060)->Enable(m_type[3]->GetValue());
  const bool limit = m_limit->GetValue();
  EnableLimitRow(0, limit);
}

bool CHrmExerciseIntervalWorkPage::CheckRecord() {
  const SHRMEXERCISESET& s = Set();
  switch (s.IntervalType) {
    case 1:
      if (!ValidateExerciseDuration(s.Timer2, FocusOn(m_picker))) return false;
      break;
    case 2:
      if (!ValidateHeartRateLimit(s.IntervalEndHR, FocusOn(m_heartRate))) return false;
      break;
    case 3:
      if (!ValidateDistance(s.IntervalDistKm ? s.IntervalDistKm : s.IntervalDistMiles,
                            FocusOn(m_distance)))
        return false;
      break;
    default: break;
  }
  return !s.HRLimit2Enabled || CheckLimits(0);
}

// --- Interval recovery period --------------------------------------------------------

CHrmExerciseIntervalRecoPage::CHrmExerciseIntervalRecoPage(CWizardSheet* sheet)
    : CHrmExerciseSetPage(kSetIntervalRecoPageId, sheet, "Interval Recovery Period") {
  m_type[0] = AddRadio(Body(), 1271, "There is no active recovery between intervals.", true);
  auto* time = new wxBoxSizer(wxHORIZONTAL);
  m_type[1] = AddRadio(time, 1268, "The recovery ends &after");
  m_picker = AddPicker(time, 1059);
  AddFormatLabel(time);
  Body()->Add(time, 0);
  auto* hr = new wxBoxSizer(wxHORIZONTAL);
  m_type[2] = AddRadio(hr, 1269, "The recovery ends when the HR &falls below");
  m_heartRate = AddNumberEdit(hr, 1054, 1047, kMinHeartRate, kMaxHeartRate);
  hr->Add(new wxStaticText(this, wxID_ANY, "bpm"), 0, wxALIGN_CENTER_VERTICAL);
  Body()->Add(hr, 0);
  auto* distance = new wxBoxSizer(wxHORIZONTAL);
  m_type[3] = AddRadio(distance, 1270, "The recovery ends after the &distance");
  m_distance = AddDistanceEdit(distance, 1003, 1060, true);
  m_unit = new wxStaticText(this, 1295, "km");
  distance->Add(m_unit, 0, wxALIGN_CENTER_VERTICAL);
  Body()->Add(distance, 0);
}

void CHrmExerciseIntervalRecoPage::LoadRecord() {
  const SHRMEXERCISESET& s = Set();
  const bool distance = HasDistance();
  m_type[3]->Show(distance);
  m_distance->Show(distance);
  FindWindow(1060)->Show(distance);
  m_unit->Show(distance);
  m_unit->SetLabel(UsesKilometres() ? "km" : "mi");
  int choice = s.RecoveryEnabled ? std::clamp<int>(s.RecoveryType, 0, 2) + 1 : 0;
  if (choice == 3 && !distance) choice = 1;
  m_type[choice]->SetValue(true);
  m_picker->SetTotalSeconds(s.RecoveryTime);
  WriteInt(m_heartRate, s.RecoveryHR);
  const int own = UsesKilometres() ? s.RecoveryDistKm : s.RecoveryDistMiles;
  const int other = UsesKilometres() ? s.RecoveryDistMiles : s.RecoveryDistKm;
  m_distance->ChangeValue(ToWx(FormatDistanceTenths(own ? own : other)));
}

void CHrmExerciseIntervalRecoPage::SaveRecord() {
  SHRMEXERCISESET& s = Set();
  int choice = 0;
  for (int i = 0; i < 4; ++i)
    if (m_type[i]->GetValue()) choice = i;
  s.RecoveryEnabled = choice != 0 ? 1 : 0;
  if (choice != 0) s.RecoveryType = choice - 1;
  s.RecoveryTime = static_cast<int>(m_picker->GetTotalSeconds());
  s.RecoveryHR = ReadInt(m_heartRate);
  const int tenths = ParseDistanceTenths(FromWx(m_distance->GetValue()));
  s.RecoveryDistKm = UsesKilometres() ? tenths : 0;
  s.RecoveryDistMiles = UsesKilometres() ? 0 : tenths;
}

void CHrmExerciseIntervalRecoPage::UpdateControls() {
  m_picker->Enable(m_type[1]->GetValue());
  m_heartRate->Enable(m_type[2]->GetValue());
  FindWindow(1047)->Enable(m_type[2]->GetValue());
  m_distance->Enable(m_type[3]->GetValue());
  FindWindow(1060)->Enable(m_type[3]->GetValue());
}

bool CHrmExerciseIntervalRecoPage::CheckRecord() {
  const SHRMEXERCISESET& s = Set();
  if (!s.RecoveryEnabled) return true;
  switch (s.RecoveryType) {
    case 0: return ValidateExerciseDuration(s.RecoveryTime, FocusOn(m_picker));
    case 1: return ValidateHeartRateLimit(s.RecoveryHR, FocusOn(m_heartRate));
    case 2: {
      const int tenths = s.RecoveryDistKm ? s.RecoveryDistKm : s.RecoveryDistMiles;
      return tenths == 0 || ValidateDistance(tenths, FocusOn(m_distance));
    }
    default: return true;
  }
}

// --- Interval count ---------------------------------------------------------------------

CHrmExerciseIntervalCountPage::CHrmExerciseIntervalCountPage(CWizardSheet* sheet)
    : CHrmExerciseSetPage(kSetCountPageId, sheet, "Interval Count") {
  auto* count = new wxBoxSizer(wxHORIZONTAL);
  m_count = AddRadio(count, 1276, "&There are", true);
  m_edit = AddNumberEdit(count, 1056, 1240, 1, 30);
  count->Add(new wxStaticText(this, wxID_ANY, "intervals."), 0, wxALIGN_CENTER_VERTICAL);
  Body()->Add(count, 0);
  m_manual = AddRadio(Body(), 1267, "The interval period terminates upon pressing the &Start button.");
}

void CHrmExerciseIntervalCountPage::LoadRecord() {
  const int count = Set().IntervalCount;
  WriteInt(m_edit, count);
  (count < 1 ? m_manual : m_count)->SetValue(true);
}

void CHrmExerciseIntervalCountPage::SaveRecord() {
  Set().IntervalCount = m_manual->GetValue() ? 0 : ReadInt(m_edit);
}

void CHrmExerciseIntervalCountPage::UpdateControls() {
  const bool on = m_count->GetValue();
  m_edit->Enable(on);
  FindWindow(1240)->Enable(on);
}

bool CHrmExerciseIntervalCountPage::CheckRecord() {
  const int count = Set().IntervalCount;
  return count == 0 || ValidateIntervalCount(count, FocusOn(m_edit));
}

// --- Settings completed -------------------------------------------------------------------

CHrmExerciseFinishPage::CHrmExerciseFinishPage(CWizardSheet* sheet)
    : CHrmExerciseSetPage(kSetFinishPageId, sheet, "Settings Completed") {
  Body()->Add(new wxStaticText(this, wxID_ANY,
                               "The exercise set is complete. Click Finish to keep it, or Back to "
                               "change it."),
              0);
}

void CHrmExerciseFinishPage::OnSetActive() {
  CHrmExerciseSetPage::OnSetActive();
  GetSheet()->SetWizardButtons(kWizardBack | kWizardFinishButton);
}

int CHrmExerciseFinishPage::OnWizardBack() {
  return Set().IntervalsEnabled ? kWizardDefaultPage : static_cast<int>(kSetRecoveryPageId);
}

void AddExerciseSetPages(CWizardSheet* sheet) {
  sheet->AddPage(new CHrmExerciseTypePage(sheet));
  sheet->AddPage(new CHrmExerciseContinuousPage(sheet));
  sheet->AddPage(new CHrmExerciseContinuousRecoveryPage(sheet));
  sheet->AddPage(new CHrmExerciseWarmupPage(sheet));
  sheet->AddPage(new CHrmExerciseIntervalWorkPage(sheet));
  sheet->AddPage(new CHrmExerciseIntervalRecoPage(sheet));
  sheet->AddPage(new CHrmExerciseIntervalCountPage(sheet));
  sheet->AddPage(new CHrmExerciseIntervalRecoveryPage(sheet));
  sheet->AddPage(new CHrmExerciseFinishPage(sheet));
}
