/*
 * Holds the settings panels of the monitor wizard and the checks behind them. Load copies a
 * panel's part of g_hrmState.Settings into its controls and Save copies it back. ValidateSettings
 * then tests the stored record and not the controls, so Save has to run first. The Check functions
 * return the first problem with its text and the id of the control at fault, which Report shows
 * and focuses. Some handlers write to the record before Save: the displayed time, a change of
 * bicycle and the reminder dialog's OK.
 */
#include "devices/gui/HrmSettingsDlgs.h"

#include <wx/button.h>
#include <wx/dateevt.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>

#include <algorithm>

#include "controls/DecSpinButtonCtrl.h"
#include "controls/FieldFit.h"
#include "controls/ReportListExtents.h"
#include "core/text/LocaleFormat.h"
#include "devices/HrmComFactory.h"
#include "devices/HrmExerciseSets.h"
#include "devices/HrmIniFile.h"
#include "devices/HrmMonitorState.h"
#include "devices/HrmSettingsMirror.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"

namespace {

// Both ends belong to the range, so In(240, 100, 240) holds.
bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

int Family() { return g_hrmState.Family(); }

// CTime counts months from 1 and wxDateTime from 0, hence the minus one. An invalid time gives
// today, so a picker gets a real date.
wxDateTime ToWxDate(const CTime& t) {
  if (!t.IsValid()) return wxDateTime::Today();
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(t.GetDay()),
                    static_cast<wxDateTime::Month>(t.GetMonth() - 1), t.GetYear());
}
// The way back from a picker: the month goes up by one again, and an invalid date becomes 0, which
// the birth date check refuses.
int HrmDateOf(const wxDateTime& d) {
  return d.IsValid() ? HrmDateFromParts(d.GetYear(), d.GetMonth() + 1, d.GetDay()) : 0;
}
// A stored date that makes no valid CTime shows as the current day instead.
void SetPickerDate(wxDatePickerCtrl* picker, int date) {
  const CTime t = HrmDateToCTime(date);
  picker->SetValue(ToWxDate(t.IsValid() ? t : CTime::GetCurrentTime()));
}
void SetPickerSeconds(wxTimePickerCtrl* picker, int seconds) {
  int h, m, s;
  HrmTimeToParts(seconds, h, m, s);
  // The picker takes hours 0 to 23, so an hour of 24 wraps to 0.
  picker->SetTime(h % 24, m, s);
}
void SetPickerSeconds(CEGridTimeEdit* picker, int seconds) {
  int h, m, s;
  HrmTimeToParts(seconds, h, m, s);
  picker->SetTime(h % 24, m, s);
}
int PickerSeconds(const CEGridTimeEdit* picker) {
  return HrmTimeFromParts(picker->GetHours(), picker->GetMinutes(), picker->GetSeconds());
}

wxStaticText* Label(wxWindow* parent, const char* text, int id = wxID_ANY) {
  return new wxStaticText(parent, id, text);
}

wxChoice* Choice(wxWindow* parent, int id, std::initializer_list<const char*> items) {
  auto* c = new wxChoice(parent, id);
  for (const char* s : items) c->Append(s);
  return c;
}

// The unit brings its own leading space and closing stop: Between(100, 240, " bpm.") gives
// "between 100 and 240 bpm."
std::string Between(int lo, int hi, const char* unit) {
  return "between " + std::to_string(lo) + " and " + std::to_string(hi) + unit;
}

}  // namespace

// Name and wheel circumference in mm. The position is also the index in the tyre list, and
// LoadBike finds a tyre by its circumference, so the values must stay distinct and within the 1000
// to 3000 that CheckBikeSettings accepts. The count of 11 is repeated in LoadBike's loop.
const SHrmTyre kHrmTyres[11] = {
    {"26x1.25", 1953}, {"26x1.5", 1985},  {"26x1.75", 2030}, {"26x1.95", 2050},
    {"26x1 1/8", 1970}, {"650-20C", 1952}, {"700x20C", 2086}, {"700x23C", 2096},
    {"700x25C", 2105}, {"700C Tub", 2130}, {"28 (700B)", 2237}};

bool CheckHrmName(const std::string& name) { return GetHrmCom().CheckPolarCharString(name.c_str()) != 0; }

std::string FormatInvalidNameMessage() {
  return "The name contains invalid characters.\n\nValid characters are letters, digits, space and "
         "the following: -%/()*+.:?";
}

// Tests the fields in turn and stops at the first bad one. An empty result means that the record
// is good.
SHrmSettingsProblem CheckUserSettings(const SHRMUSER& u) {
  using D = CHrmUserSettingsDlg;
  if (!CheckHrmName(RecordText(u.Name, sizeof u.Name))) return {FormatInvalidNameMessage(), D::kIdName};
  // Dates are whole numbers of the form yyyymmdd, so comparing the numbers compares the dates:
  // 19201231 is below 19210101 and is refused.
  if (u.DateOfBirth < 19210101 || u.DateOfBirth > 20201231)
    return {"The birth date must be between " + FormatShortDate(CTime(1921, 1, 1, 0, 0, 0)) + " and " +
                FormatShortDate(CTime(2020, 12, 31, 0, 0, 0)) + ".",
            D::kIdBirth};
  if (!In(u.MaxHR, 100, 240)) return {"The HR max must be " + Between(100, 240, " bpm."), D::kIdHRMax};
  if (!In(u.VO2max, 10, 95)) return {"The VO2 max must be " + Between(10, 95, " mmol/l/kg."), D::kIdVO2};
  // A weight in kg other than 0 marks the record as metric; with 0 the pounds are tested. Save
  // sets the unused unit to 0 for this reason. A record with 0 kg and 150 lbs passes by the second
  // range, 44 to 499.
  if (u.WeightKg != 0) {
    if (!In(u.WeightKg, 20, 199)) return {"The weight must be " + Between(20, 199, " kg."), D::kIdWeight};
  } else if (!In(u.WeightLbs, 44, 499)) {
    return {"The weight must be " + Between(44, 499, " lbs."), D::kIdWeight};
  }
  if (u.HeightCm != 0) {
    if (!In(u.HeightCm, 90, 211)) return {"The height must be " + Between(90, 211, " cm."), D::kIdCm};
  } else if (!In(u.HeightFt, 3, 7) || !In(u.HeightInches, 0, 11)) {
    // The focus goes to the part that is out of range, the feet first: 8'2" points at the feet,
    // 5'12" at the inches.
    return {"The height must be between 3'0\" and 7'11\".", In(u.HeightFt, 3, 7) ? D::kIdInches : D::kIdFeet};
  }
  if (!In(u.MonitorID, 0, 99)) return {"The ID (Player #) must be " + Between(0, 99, "."), D::kIdID};
  return {};
}

SHrmSettingsProblem CheckBikeSettings(const SHRMBIKE& b) {
  using D = CHrmBikeSettingsDlg;
  if (!CheckHrmName(RecordText(b.BikeID, sizeof b.BikeID))) return {FormatInvalidNameMessage(), D::kIdName};
  if (!In(b.WheelSize, 1000, 3000)) return {"The wheel size must be between 1000 and 3000.", D::kIdWheel};
  // The chain's values matter only with the power sensor on. With it off they may hold anything,
  // and SaveBike leaves them as they were.
  if (b.SensorPower) {
    if (!In(b.ChainMass, 200, 400))
      return {"The chain weight must be " + Between(200, 400, " g."), D::kIdChainWeight};
    if (!In(b.ChainLength, 1000, 2000))
      return {"The chain length must be " + Between(1000, 2000, " mm."), D::kIdChainLength};
    if (!In(b.ChainWank, 300, 600))
      return {"The span length must be " + Between(300, 600, " mm."), D::kIdSpan};
  }
  return {};
}

// Takes the entered values rather than a record, so the dialog can refuse them before it stores
// anything.
SHrmSettingsProblem CheckReminderEntry(const std::string& name, const CTime& when) {
  using D = CHrmReminderDlg;
  if (name.empty()) return {"Please enter a name for the reminder.", D::kIdName};
  if (!CheckHrmName(name)) return {FormatInvalidNameMessage(), D::kIdName};
  // The upper bound lies far enough ahead for any reminder a user sets.
  const CTime first(2000, 1, 1, 0, 0, 0), last(2099, 12, 31, 23, 59, 59);
  // The validity test comes first, so an invalid time is never compared with the bounds. Both
  // bounds are themselves allowed.
  if (!when.IsValid() || when < first || when > last)
    return {"The date must be between " + FormatShortDate(first) + " " + FormatTimeOfDay(first, true) +
                " and " + FormatShortDate(last) + " " + FormatTimeOfDay(last, true) + ".",
            D::kIdDate};
  return {};
}

// ---------------------------------------------------------------------------

CHrmSettingsDlg::CHrmSettingsDlg(wxWindow* parent, int id) : wxPanel(parent, id) {
  // Enter would end the wizard: it is swallowed here.
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) return;
    event.Skip();
  });
}

// The default for panels whose values need no check, such as the watch and the function boxes.
bool CHrmSettingsDlg::ValidateSettings(bool) { return true; }

// Returns true when there is no problem, so a caller can return its result directly. With show
// false a problem is reported by the return value alone, with no message and no change of focus.
bool CHrmSettingsDlg::Report(const SHrmSettingsProblem& problem, bool show) {
  if (!problem) return true;
  if (show) {
    UiMessageBox(problem.text, MB_OK | MB_ICONEXCLAMATION);
    // The focus is set after the message box has closed, and a control id that is not on this
    // panel is passed over.
    if (wxWindow* w = FindWindow(problem.control)) w->SetFocus();
  }
  return false;
}

// Adds a number field and its spin button to the row and returns the field. The spin button is not
// returned; it is found later by its id, as SetSpinRange does. The range given here sets the
// field's width and the steps, while the Check functions judge the saved value.
CNumEdit* CHrmSettingsDlg::AddNumber(wxSizer* row, int editId, int spinId, int lo, int hi, int width) {
  auto* edit = new CNumEdit(FALSE, this, editId, "", wxDefaultPosition, wxSize(width, -1));
  FitNumberField(*edit, lo, hi, 0);  // its widest value whole at any font
  auto* spin = new CDecSpinButtonCtrl(this, spinId);
  spin->SetBuddy(edit);  // steps the whole number shown by ones
  spin->SetDecimalPlaces(0);
  spin->SetRange(lo, hi);
  row->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
  row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  return edit;
}

void CHrmSettingsDlg::SetSpinRange(int spinId, int lo, int hi) {
  // A missing window, or one that is no spin button, leaves this without effect.
  if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(spinId))) spin->SetRange(lo, hi);
}

// --- user -------------------------------------------------------------------

CHrmUserSettingsDlg::CHrmUserSettingsDlg(wxWindow* parent) : CHrmSettingsDlg(parent, IDD) {
  // Two label and field pairs a row, so the whole panel fits the wizard.
  auto* grid = new wxFlexGridSizer(4, 6, 12);
  // Each call fills the next two of the grid's four columns with a label and an empty row sizer,
  // so the order of the calls is the layout. The ten calls below make five lines.
  auto row = [&](const char* text) {
    grid->Add(Label(this, text), 0, wxALIGN_CENTER_VERTICAL);
    auto* r = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(r);
    return r;
  };
  wxBoxSizer* r = row("&Name:");
  m_wndName = new wxTextCtrl(this, kIdName, "", wxDefaultPosition, wxSize(90, -1));
  // The same limit of 7 characters is passed to CopyRecordText in Save; change both together.
  m_wndName->SetMaxLength(7);
  r->Add(m_wndName);
  r = row("&Birth date:");
  m_wndBirth = new wxDatePickerCtrl(this, kIdBirth);
  r->Add(m_wndBirth);
  r = row("&Gender:");
  m_wndGender = Choice(this, kIdGender, {"Male", "Female"});
  r->Add(m_wndGender);
  r = row("&Weight:");
  m_wndWeight = AddNumber(r, kIdWeight, kIdWeightSpin, 20, 199);
  r->Add(Label(this, "kg", kIdWeightUnit), 0, wxALIGN_CENTER_VERTICAL);
  r = row("&Height:");
  // The metric and American height fields are all made here, and OnUnitsChanged shows one set at a
  // time.
  m_wndCm = AddNumber(r, kIdCm, kIdCmSpin, 90, 211);
  r->Add(Label(this, "cm", kIdCmLabel), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndFeet = AddNumber(r, kIdFeet, kIdFeetSpin, 3, 7, 36);
  r->Add(Label(this, "ft", kIdFeetLabel), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndInches = AddNumber(r, kIdInches, kIdInchesSpin, 0, 11, 36);
  r->Add(Label(this, "in", kIdInchesLabel), 0, wxALIGN_CENTER_VERTICAL);
  r = row("&Activity level:");
  m_wndLevel = Choice(this, kIdLevel, {"Low", "Moderate", "High", "Top"});
  r->Add(m_wndLevel);
  r = row("HR &max:");
  m_wndHRMax = AddNumber(r, kIdHRMax, kIdHRMaxSpin, 100, 240);
  r = row("&VO2 max:");
  m_wndVO2 = AddNumber(r, kIdVO2, kIdVO2Spin, 10, 95);
  r = row("&ID (Player #):");
  m_wndID = AddNumber(r, kIdID, kIdIDSpin, 0, 99);
  r = row("&Units:");
  m_wndUnits = Choice(this, kIdUnits, {"Metric", "American"});
  r->Add(m_wndUnits);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, 6);
  SetSizer(top);
  m_wndUnits->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnUnitsChanged(); });
}

void CHrmUserSettingsDlg::Load() {
  const SHRMUSER& u = g_hrmState.Settings.User;
  // ChangeValue sets the text without sending a text event.
  m_wndName->ChangeValue(ToWx(RecordText(u.Name, sizeof u.Name)));
  m_wndID->SetIntValue(u.MonitorID);
  SetPickerDate(m_wndBirth, u.DateOfBirth);
  m_wndGender->SetSelection(u.UserSex ? 1 : 0);
  // A stored level outside 0 to 3 is brought to the nearest entry, so the list has a selection.
  m_wndLevel->SetSelection(std::clamp(u.ActivityLevel, 0, 3));
  m_wndHRMax->SetIntValue(u.MaxHR);
  m_wndVO2->SetIntValue(u.VO2max);
  m_wndUnits->SetSelection(u.US_Units ? 1 : 0);
  // Only the fields of the record's own units are filled, since Save stores the other units as 0.
  if (u.US_Units) {
    m_wndWeight->SetIntValue(u.WeightLbs);
    m_wndFeet->SetIntValue(u.HeightFt);
    m_wndInches->SetIntValue(u.HeightInches);
  } else {
    m_wndWeight->SetIntValue(u.WeightKg);
    m_wndCm->SetIntValue(u.HeightCm);
  }
  // Setting a choice from code sends no event, so the ranges and visible fields are brought into
  // line by hand.
  OnUnitsChanged();
}

// One weight field serves both units, so its spin range and unit label change with them. The
// height has separate controls for cm and for feet and inches, which are shown or hidden instead.
void CHrmUserSettingsDlg::OnUnitsChanged() {
  const bool us = m_wndUnits->GetSelection() == 1;
  SetSpinRange(kIdWeightSpin, us ? 44 : 20, us ? 499 : 199);
  FindWindow(kIdWeightUnit)->SetLabel(us ? "lbs" : "kg");
  for (int id : {kIdCm, kIdCmSpin, kIdCmLabel}) FindWindow(id)->Show(!us);
  for (int id : {kIdFeet, kIdFeetSpin, kIdFeetLabel, kIdInches, kIdInchesSpin, kIdInchesLabel})
    FindWindow(id)->Show(us);
  // Hidden controls give up their space, so the sizers must place the row again.
  Layout();
}

void CHrmUserSettingsDlg::Save() {
  SHRMUSER& u = g_hrmState.Settings.User;
  CopyRecordText(u.Name, sizeof u.Name, FromWx(m_wndName->GetValue()), 7);
  u.MonitorID = m_wndID->GetIntValue();
  u.DateOfBirth = HrmDateOf(m_wndBirth->GetValue());
  u.UserSex = m_wndGender->GetSelection() == 1 ? 1 : 0;
  u.US_Units = m_wndUnits->GetSelection() == 1 ? 1 : 0;
  // Just one set of units is stored and the other is cleared. CheckUserSettings looks at the kg
  // and cm values alone to tell which set to test, so a leftover value there would make it check
  // the wrong one.
  if (u.US_Units) {
    u.HeightFt = m_wndFeet->GetIntValue();
    u.HeightInches = m_wndInches->GetIntValue();
    u.WeightLbs = m_wndWeight->GetIntValue();
    u.HeightCm = u.WeightKg = 0;
  } else {
    u.HeightCm = m_wndCm->GetIntValue();
    u.WeightKg = m_wndWeight->GetIntValue();
    u.HeightFt = u.HeightInches = u.WeightLbs = 0;
  }
  // With nothing selected the choice returns -1, which is stored as 0.
  u.ActivityLevel = std::max(m_wndLevel->GetSelection(), 0);
  u.MaxHR = m_wndHRMax->GetIntValue();
  u.VO2max = m_wndVO2->GetIntValue();
}

bool CHrmUserSettingsDlg::ValidateSettings(bool show) {
  // Tests the stored record, so edits still in the controls are not seen until Save has run.
  return Report(CheckUserSettings(g_hrmState.Settings.User), show);
}

// --- watch ------------------------------------------------------------------

CHrmWatchSettingsDlg::CHrmWatchSettingsDlg(wxWindow* parent) : CHrmSettingsDlg(parent, IDD), m_timer(this) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* dateRow = new wxBoxSizer(wxHORIZONTAL);
  dateRow->Add(Label(this, "&Date:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndDate = new wxDatePickerCtrl(this, kIdDate);
  dateRow->Add(m_wndDate);
  top->Add(dateRow, 0, wxALL, 6);
  // Builds the controls of one time and hands them back through the reference parameters, which
  // are the panel's members. The caption is returned because OnDisplayedChanged colours it.
  auto group = [&](const char* caption, int captionId, int timeId, int formatId, int syncId,
                   CEGridTimeEdit*& time, wxChoice*& format, wxCheckBox*& sync) {
    auto* caption_ = Label(this, caption, captionId);
    top->Add(caption_, 0, wxLEFT | wxTOP, 6);
    auto* r = new wxBoxSizer(wxHORIZONTAL);
    time = new CEGridTimeEdit(this, timeId, wxDefaultPosition, wxDefaultSize);
    format = Choice(this, formatId, {"24h", "12h"});
    // The check box must exist before the handler below is bound, as the handler keeps a copy of
    // this pointer.
    sync = new wxCheckBox(this, syncId, "Synchronize with actual time");
    r->Add(time, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    r->Add(format, 0, wxRIGHT, 6);
    r->Add(sync, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(r, 0, wxLEFT | wxRIGHT, 16);
    // A time the user steps or types is the one wanted: it no longer
    // follows the clock, which would put it back within a second.
    time->Bind(wxEVT_TIME_CHANGED, [sync](wxDateEvent& event) {
      // Skip lets other handlers of the change see the event too.
      event.Skip();
      sync->SetValue(false);
    });
    return caption_;
  };
  m_wndCaption1 = group("Time 1", kIdCaption1, kIdTime1, kIdFormat1, kIdSync1, m_wndTime1, m_wndFormat1, m_wndSync1);
  m_wndCaption2 = group("Time 2", kIdCaption2, kIdTime2, kIdFormat2, kIdSync2, m_wndTime2, m_wndFormat2, m_wndSync2);
  auto* shown = new wxBoxSizer(wxHORIZONTAL);
  shown->Add(Label(this, "The time to display is: "), 0, wxALIGN_CENTER_VERTICAL);
  m_wndDisplayed = Choice(this, kIdDisplayed, {"Time 1", "Time 2"});
  shown->Add(m_wndDisplayed);
  top->Add(shown, 0, wxALL, 6);
  auto* alarm = new wxBoxSizer(wxHORIZONTAL);
  m_wndAlarmOn = new wxCheckBox(this, kIdAlarmOn, "Set alarm:");
  m_wndAlarm = new CEGridTimeEdit(this, kIdAlarm, wxDefaultPosition, wxDefaultSize);
  m_wndAlarmFormat = Label(this, "");
  alarm->Add(m_wndAlarmOn, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  alarm->Add(m_wndAlarm, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  alarm->Add(m_wndAlarmFormat, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(alarm, 0, wxLEFT | wxRIGHT, 6);
  top->Add(Label(this, "The monitor sets the seconds to zero when the settings are uploaded."), 0,
           wxALL, 6);
  SetSizer(top);
  m_wndFormat1->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnFormatChanged(); });
  m_wndFormat2->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnFormatChanged(); });
  m_wndDisplayed->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnDisplayedChanged(); });
  m_wndAlarmOn->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnAlarmToggled(); });
  // The timer was made with this panel as its owner, so its events arrive here.
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); });
}

void CHrmWatchSettingsDlg::Load() {
  SHRMWATCH& w = g_hrmState.Settings.Watch;
  // The stored date is replaced by today's at each load, so the picker opens on the current day.
  w.Date = HrmDateFromCTime(CTime::GetCurrentTime());
  SetPickerDate(m_wndDate, w.Date);
  SetPickerSeconds(m_wndTime1, w.Time1);
  SetPickerSeconds(m_wndTime2, w.Time2);
  SetPickerSeconds(m_wndAlarm, w.AlarmTime);
  m_wndFormat1->SetSelection(w.Time1HourMode ? 1 : 0);
  m_wndFormat2->SetSelection(w.Time2HourMode ? 1 : 0);
  m_wndDisplayed->SetSelection(w.ActiveTime ? 1 : 0);
  m_wndAlarmOn->SetValue(w.AlarmEnabled != 0);
  // Both times start out following the clock, so the OnTick call below puts the current time over
  // the stored ones at once, without waiting a second for the timer.
  m_wndSync1->SetValue(true);
  m_wndSync2->SetValue(true);
  // Events do not come from values set in code, so the handlers are called directly. They read the
  // selections made above and must come after them.
  OnFormatChanged();
  OnDisplayedChanged();
  OnAlarmToggled();
  OnTick();
  // Load may run again while the timer is going, and then the timer is left alone. It ticks once a
  // second.
  if (!m_timer.IsRunning()) m_timer.Start(1000);
}

// Each time is moved on its own, so clearing one box leaves the other following the clock.
void CHrmWatchSettingsDlg::OnTick() {
  const CTime now = CTime::GetCurrentTime();
  if (m_wndSync1->GetValue()) m_wndTime1->SetTime(now.GetHour(), now.GetMinute(), now.GetSecond());
  if (m_wndSync2->GetValue()) m_wndTime2->SetTime(now.GetHour(), now.GetMinute(), now.GetSecond());
}

void CHrmWatchSettingsDlg::OnFormatChanged() {
  // Each time shows in its format, and the alarm in the displayed time's,
  // which the label beside it names.
  const int shown = m_wndDisplayed->GetSelection() == 1 ? 1 : 0;
  // The alarm takes the format of the time chosen for display: with Time 2 shown and set to 12h,
  // mode is 1 even if Time 1 is at 24h.
  const int mode = (shown ? m_wndFormat2 : m_wndFormat1)->GetSelection() == 1 ? 1 : 0;
  m_wndAlarmFormat->SetLabel(FormatOf(mode));
  m_wndAlarm->SetTwelveHourClock(mode == 1);
  m_wndTime1->SetTwelveHourClock(m_wndFormat1->GetSelection() == 1);
  m_wndTime2->SetTwelveHourClock(m_wndFormat2->GetSelection() == 1);
  m_wndTime1->SetToolTip(FormatOf(m_wndFormat1->GetSelection() == 1));
  m_wndTime2->SetToolTip(FormatOf(m_wndFormat2->GetSelection() == 1));
  Layout();
}

// Writes the choice to the record at once, ahead of Save. The caption of the displayed time turns
// red and the other returns to the panel's own colour. The alarm's format depends on this choice,
// so OnFormatChanged has to follow.
void CHrmWatchSettingsDlg::OnDisplayedChanged() {
  const int shown = m_wndDisplayed->GetSelection() == 1 ? 1 : 0;
  g_hrmState.Settings.Watch.ActiveTime = shown;
  m_wndCaption1->SetForegroundColour(shown == 0 ? *wxRED : GetForegroundColour());
  m_wndCaption2->SetForegroundColour(shown == 1 ? *wxRED : GetForegroundColour());
  OnFormatChanged();
  Refresh();
}

// Unticking the alarm only greys its time. Save still stores that time, so it is there when the
// alarm is set again.
void CHrmWatchSettingsDlg::OnAlarmToggled() { m_wndAlarm->Enable(m_wndAlarmOn->GetValue()); }

void CHrmWatchSettingsDlg::Save() {
  SHRMWATCH& w = g_hrmState.Settings.Watch;
  w.Date = HrmDateOf(m_wndDate->GetValue());
  w.ActiveTime = m_wndDisplayed->GetSelection() == 1 ? 1 : 0;
  w.Time1 = PickerSeconds(m_wndTime1);
  w.Time2 = PickerSeconds(m_wndTime2);
  w.AlarmTime = PickerSeconds(m_wndAlarm);
  w.AlarmEnabled = m_wndAlarmOn->GetValue() ? 1 : 0;
  w.Time1HourMode = m_wndFormat1->GetSelection() == 1 ? 1 : 0;
  w.Time2HourMode = m_wndFormat2->GetSelection() == 1 ? 1 : 0;
}

// --- reminders --------------------------------------------------------------

namespace {
// The list and the editor name a repeat alike: "None" is what the editor
// offers, so the list says it too.
const char* const kRepeatTexts[] = {"None", "Hourly", "Daily", "Weekly", "Monthly", "Yearly"};
}  // namespace

// The text doubles as the editor's entry, whose position is the stored number. A number outside 0
// to 5 gives an empty text instead of reading past the table.
std::string ReminderRepeatText(int repeat) { return In(repeat, 0, 5) ? kRepeatTexts[repeat] : ""; }

// 0 means no exercise, and the sets count from 1: exercise 3 is Sets[2]. Numbers beyond the last
// set give an empty text.
std::string ReminderExerciseText(int exercise) {
  if (exercise == 0) return "None";
  if (!In(exercise, 1, SHRMEXERCISESET::kCount)) return "";
  return ExerciseSetShownName(g_hrmState.Sets[exercise - 1], exercise);
}

CHrmReminderSettingsDlg::CHrmReminderSettingsDlg(wxWindow* parent) : CHrmSettingsDlg(parent, IDD) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndList = new CReportList(this, kIdList, wxDefaultPosition, wxSize(400, 170));
  m_wndList->SetExtendedStyle(m_wndList->GetExtendedStyle() | LVS_EX_CHECKBOXES);
  m_wndList->ModifyListStyle(0, LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  m_wndList->InsertColumn(0, "Name", LVCFMT_LEFT, 80);
  m_wndList->InsertColumn(1, "Date", LVCFMT_LEFT, 80);
  m_wndList->InsertColumn(2, "Time", LVCFMT_LEFT, 70);
  m_wndList->InsertColumn(3, "Repeat", LVCFMT_LEFT, 70);
  // What the list's 400 pixels leave after the other four columns (80 + 80 + 70 + 70 = 300), less
  // 4: 96.
  m_wndList->InsertColumn(4, "Exercise", LVCFMT_LEFT, 400 - 300 - 4);
  top->Add(m_wndList, 1, wxEXPAND | wxALL, 6);
  auto* edit = new wxButton(this, kIdEdit, "&Edit");
  top->Add(edit, 0, wxLEFT | wxBOTTOM, 6);
  SetSizer(top);
  edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); });
  m_wndList->Bind(EVT_ZOLM_LIST_DBLCLK, [this](CListViewEvent&) { OnEdit(); });
}

void CHrmReminderSettingsDlg::ShowRow(int row) {
  // The item data holds the reminder's index, so the record is found through it and not through
  // the row number.
  const SHRMREMINDER& r = g_hrmState.Settings.Reminders[m_wndList->GetItemData(row)];
  int y, mo, d;
  HrmDateToParts(r.Date, y, mo, d);
  // A year before 1900 counts as no date, and both the date and the time are left blank.
  const CTime when = y >= 1900 ? HrmDateTimeToCTime(r.Date, r.Time) : CTime::Invalid();
  m_wndList->SetItemText(row, 0, RecordText(r.Text, sizeof r.Text));
  m_wndList->SetItemText(row, 1, when.IsValid() ? FormatShortDate(when) : "");
  m_wndList->SetItemText(row, 2, when.IsValid() ? FormatTimeOfDayShort(when) : "");
  m_wndList->SetItemText(row, 3, ReminderRepeatText(r.Repeat));
  m_wndList->SetItemText(row, 4, ReminderExerciseText(r.Exercise));
}

void CHrmReminderSettingsDlg::Load() {
  m_wndList->DeleteAllItems();
  for (int i = 0; i < SHRMREMINDER::kCount; ++i) {
    const int row = m_wndList->InsertItem(i, "");
    // ShowRow finds its record through the item data, so this has to be set before it is called.
    m_wndList->SetItemData(row, i);
    ShowRow(row);
    m_wndList->SetCheck(row, g_hrmState.Settings.Reminders[i].Active != 0);
  }
  m_wndList->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // The columns as wide as their titles and texts at the font in use (a
  // larger one needs more than the designed widths); the exercise's takes
  // the rest.
  FitReportColumns(*m_wndList, 4, 60);
  // The exercise's too, at least its title and its set's name, the list
  // and its window widened for it where the rest left less.
  if (WidenReportColumn(*m_wndList, 4)) WidenListToColumns(*m_wndList);
}

// Stores just the check marks. The other values were already written to the record when the
// reminder dialog was closed with OK.
void CHrmReminderSettingsDlg::Save() {
  for (int row = 0; row < m_wndList->GetItemCount(); ++row)
    g_hrmState.Settings.Reminders[m_wndList->GetItemData(row)].Active = m_wndList->GetCheck(row) ? 1 : 0;
}

void CHrmReminderSettingsDlg::OnEdit() {
  const int row = m_wndList->GetNextItem(-1, LVNI_SELECTED);
  // GetNextItem gives -1 when no row is selected, and a double click or the button then does
  // nothing.
  if (row < 0) return;
  CHrmReminderDlg dialog(g_hrmState.Settings.Reminders[m_wndList->GetItemData(row)], this);
  // On cancel the record is unchanged, so the row is redrawn only after OK. ShowRow leaves the
  // check mark alone, and so a tick not yet saved is kept.
  if (dialog.ShowModal() == IDOK) ShowRow(row);
}

// Edits the reminder in place through a reference, so the record must outlive the dialog. It is
// read here to fill the controls and written nowhere but in OnOK.
CHrmReminderDlg::CHrmReminderDlg(SHRMREMINDER& reminder, wxWindow* parent)
    : CDialogEx(IDD, parent, "Reminder"), m_reminder(reminder) {
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->Add(Label(this, "&Name:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndName = new wxTextCtrl(this, kIdName, ToWx(RecordText(reminder.Text, sizeof reminder.Text)));
  m_wndName->SetMaxLength(7);
  grid->Add(m_wndName);
  grid->Add(Label(this, "&Date:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndDate = new wxDatePickerCtrl(this, kIdDate);
  SetPickerDate(m_wndDate, reminder.Date);
  grid->Add(m_wndDate);
  grid->Add(Label(this, "&Time:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndTime = new wxTimePickerCtrl(this, kIdTime);
  SetPickerSeconds(m_wndTime, reminder.Time);
  grid->Add(m_wndTime);
  grid->Add(Label(this, "&Repeat:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndRepeat = new wxChoice(this, kIdRepeat);
  // The entries are added in the order of the stored numbers, so the selection can be stored as it
  // is. The exercise list below works alike, with "None" at 0 and set 1 at 1.
  for (int repeat = 0; repeat <= 5; ++repeat) m_wndRepeat->Append(ToWx(ReminderRepeatText(repeat)));
  // A stored number with no entry in the list falls back to 0, "None".
  m_wndRepeat->SetSelection(In(reminder.Repeat, 0, 5) ? reminder.Repeat : 0);
  grid->Add(m_wndRepeat);
  grid->Add(Label(this, "&Exercise:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndExercise = new wxChoice(this, kIdExercise);
  for (int exercise = 0; exercise <= SHRMEXERCISESET::kCount; ++exercise)
    m_wndExercise->Append(ToWx(ReminderExerciseText(exercise)));
  m_wndExercise->SetSelection(In(reminder.Exercise, 0, SHRMEXERCISESET::kCount) ? reminder.Exercise : 0);
  grid->Add(m_wndExercise);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, 10);
  top->Add(MakeOkCancelRow(), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);
  // The dialog closes only if OnOK accepts the entries; otherwise it stays open for a correction.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { if (OnOK()) CloseDialog(IDOK); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

// Checks the entries first and writes to the reminder only after they pass, so a refused entry
// leaves the record as it was.
bool CHrmReminderDlg::OnOK() {
  const std::string name = FromWx(m_wndName->GetValue());
  const wxDateTime d = m_wndDate->GetValue();
  int h = 0, m = 0, s = 0;
  m_wndTime->GetTime(&h, &m, &s);
  // An invalid date gives an invalid time, which CheckReminderEntry refuses with the date message.
  const CTime when = d.IsValid() ? CTime(d.GetYear(), d.GetMonth() + 1, d.GetDay(), h, m, s) : CTime::Invalid();
  const SHrmSettingsProblem problem = CheckReminderEntry(name, when);
  if (problem) {
    UiMessageBox(problem.text, MB_OK | MB_ICONEXCLAMATION);
    if (wxWindow* w = FindWindow(problem.control)) w->SetFocus();
    return false;
  }
  CopyRecordText(m_reminder.Text, sizeof m_reminder.Text, name, 7);
  m_reminder.Date = HrmDateOf(d);
  m_reminder.Time = HrmTimeFromParts(h, m, s);
  // No selection is -1 and is stored as 0, which both lists show as "None".
  m_reminder.Repeat = std::max(m_wndRepeat->GetSelection(), 0);
  m_reminder.Exercise = std::max(m_wndExercise->GetSelection(), 0);
  return true;
}

// --- functions --------------------------------------------------------------

namespace {
// Ties a check box to the user field it stands for. The pointer to member lets Load and Save go
// through the table in one loop.
struct SFct {
  int id;
  const char* text;
  std::int32_t SHRMUSER::*field;
};
// The order is that of m_wndBoxes. Load picks the altimeter box by its place, 2, so moving the
// entries means changing that index as well.
const SFct kFunctions[6] = {
    {CHrmFctSettingsDlg::kIdOwnCal, "OwnCal", &SHRMUSER::OwnCal},
    {CHrmFctSettingsDlg::kIdOwnIndex, "OwnIndex", &SHRMUSER::OwnIndex},
    {CHrmFctSettingsDlg::kIdAltimeter, "Altimeter", &SHRMUSER::Altimeter},
    {CHrmFctSettingsDlg::kIdHRMaxP, "HRMaxP", &SHRMUSER::HRMaxP},
    {CHrmFctSettingsDlg::kIdButtonSound, "Use sound to signal phase start and end.", &SHRMUSER::ButtonSound},
    {CHrmFctSettingsDlg::kIdHelp, "Help", &SHRMUSER::Help}};
}  // namespace

CHrmFctSettingsDlg::CHrmFctSettingsDlg(wxWindow* parent) : CHrmSettingsDlg(parent, IDD) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  for (int i = 0; i < 6; ++i) {
    m_wndBoxes[i] = new wxCheckBox(this, kFunctions[i].id, kFunctions[i].text);
    top->Add(m_wndBoxes[i], 0, wxALL, 5);
  }
  SetSizer(top);
}

void CHrmFctSettingsDlg::Load() {
  const int f = Family();
  // The altimeter box shows only for the families 12, 22 and 23.
  m_wndBoxes[2]->Show(f == 12 || f == 22 || f == 23);
  for (int i = 0; i < 6; ++i) m_wndBoxes[i]->SetValue(g_hrmState.Settings.User.*kFunctions[i].field != 0);
  Layout();
}

void CHrmFctSettingsDlg::Save() {
  // A hidden altimeter box is saved too. It still holds the value Load gave it, so a field that
  // was set stays set, stored as 1.
  for (int i = 0; i < 6; ++i) g_hrmState.Settings.User.*kFunctions[i].field = m_wndBoxes[i]->GetValue() ? 1 : 0;
}

// --- bicycles ---------------------------------------------------------------

CHrmBikeSettingsDlg::CHrmBikeSettingsDlg(wxWindow* parent) : CHrmSettingsDlg(parent, IDD) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* bikes = new wxBoxSizer(wxHORIZONTAL);
  // wxRB_GROUP opens a group of radio buttons. The diameter button below opens a second one, so
  // choosing a bicycle does not disturb the choice of how the wheel is given.
  m_wndBike1 = new wxRadioButton(this, kIdBike1, "Bicycle 1", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_wndBike2 = new wxRadioButton(this, kIdBike2, "Bicycle 2");
  bikes->Add(m_wndBike1, 0, wxRIGHT, 12);
  bikes->Add(m_wndBike2);
  top->Add(bikes, 0, wxALL, 6);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->Add(Label(this, "&Name:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndName = new wxTextCtrl(this, kIdName, "", wxDefaultPosition, wxSize(70, -1));
  // The same limit of 4 characters is used by CopyRecordText in SaveBike.
  m_wndName->SetMaxLength(4);
  grid->Add(m_wndName);
  m_wndDiameter = new wxRadioButton(this, kIdDiameter, "&Diameter: ", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  grid->Add(m_wndDiameter, 0, wxALIGN_CENTER_VERTICAL);
  m_wndTyres = new wxChoice(this, kIdTyres);
  for (const SHrmTyre& t : kHrmTyres) m_wndTyres->Append(t.text);
  grid->Add(m_wndTyres);
  m_wndCircumference = new wxRadioButton(this, kIdCircumference, "Circum&ference: ");
  grid->Add(m_wndCircumference, 0, wxALIGN_CENTER_VERTICAL);
  auto* r = new wxBoxSizer(wxHORIZONTAL);
  m_wndWheel = AddNumber(r, kIdWheel, kIdWheelSpin, 1000, 3000);
  grid->Add(r);
  top->Add(grid, 0, wxALL, 6);
  auto* boxes = new wxBoxSizer(wxHORIZONTAL);
  m_wndAutostart = new wxCheckBox(this, kIdAutostart, "&Autostart");
  m_wndCadence = new wxCheckBox(this, kIdCadence, "Ca&dence");
  m_wndPower = new wxCheckBox(this, kIdPower, "&Power");
  for (wxCheckBox* b : {m_wndAutostart, m_wndCadence, m_wndPower}) boxes->Add(b, 0, wxRIGHT, 12);
  top->Add(boxes, 0, wxALL, 6);
  auto* chain = new wxFlexGridSizer(2, 6, 8);
  // The labels get ids of their own, because UpdateEnabling greys them together with the fields
  // they name.
  auto chainRow = [&](const char* text, int labelId, int id, int spinId, int lo, int hi) {
    chain->Add(Label(this, text, labelId), 0, wxALIGN_CENTER_VERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    CNumEdit* edit = AddNumber(row, id, spinId, lo, hi);
    chain->Add(row);
    return edit;
  };
  m_wndChainWeight = chainRow("Chain weight (g):", 1218, kIdChainWeight, kIdChainWeightSpin, 200, 400);
  m_wndChainLength = chainRow("Chain length (mm):", 1219, kIdChainLength, kIdChainLengthSpin, 1000, 2000);
  m_wndSpan = chainRow("Span length (mm):", 1220, kIdSpan, kIdSpanSpin, 300, 600);
  top->Add(chain, 0, wxALL, 6);
  SetSizer(top);
  m_wndBike1->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBikeChosen(0); });
  m_wndBike2->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBikeChosen(1); });
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_wndDiameter, m_wndCircumference})
    w->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateEnabling(); });
  m_wndPower->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
}

// Brings the controls into line with the family and the current choices. Family 12 has both power
// and autostart, 22 and 23 have power without autostart, and the others have autostart without
// power.
void CHrmBikeSettingsDlg::UpdateEnabling() {
  const int f = Family();
  const bool powerModel = f == 12 || f == 22 || f == 23;
  m_wndPower->Enable(powerModel);
  m_wndAutostart->Enable(f != 22 && f != 23);
  // The chain's fields need a power model and the power box ticked.
  const bool chain = powerModel && m_wndPower->GetValue();
  for (int id : {1218, 1219, 1220, int(kIdChainWeight), int(kIdChainWeightSpin), int(kIdChainLength),
                 int(kIdChainLengthSpin), int(kIdSpan), int(kIdSpanSpin)})
    FindWindow(id)->Enable(chain);
  // The tyre list and the number field are two ways to give the wheel size, so just the chosen one
  // can be used.
  m_wndTyres->Enable(m_wndDiameter->GetValue());
  m_wndWheel->Enable(m_wndCircumference->GetValue());
  FindWindow(kIdWheelSpin)->Enable(m_wndCircumference->GetValue());
}

void CHrmBikeSettingsDlg::Load() {
  m_nBike = 0;
  m_wndBike1->SetValue(true);
  // Gives the tyre list a selection even if the first bicycle's size matches no tyre, so that a
  // switch to the diameter has an entry to save.
  m_wndTyres->SetSelection(0);
  LoadBike(0);
}

void CHrmBikeSettingsDlg::LoadBike(int bike) {
  const SHRMBIKE& b = g_hrmState.Settings.Bikes.Bike[bike];
  m_wndName->ChangeValue(ToWx(RecordText(b.BikeID, sizeof b.BikeID)));
  int tyre = -1;
  // A size found in the table is shown as a tyre, another as a number: 2096 selects "700x23C",
  // while 2100 goes to the circumference field.
  for (int i = 0; i < 11; ++i)
    if (kHrmTyres[i].circumference == b.WheelSize) tyre = i;
  if (tyre >= 0) {
    m_wndDiameter->SetValue(true);
    m_wndTyres->SetSelection(tyre);
  } else {
    m_wndCircumference->SetValue(true);
    m_wndWheel->SetIntValue(b.WheelSize);
  }
  m_wndAutostart->SetValue(b.AutoStart != 0);
  m_wndCadence->SetValue(b.SensorCadence != 0);
  m_wndPower->SetValue(b.SensorPower != 0);
  m_wndChainWeight->SetIntValue(b.ChainMass);
  m_wndChainLength->SetIntValue(b.ChainLength);
  m_wndSpan->SetIntValue(b.ChainWank);
  // The radio buttons and boxes set above send no events, so the enabling is worked out here.
  UpdateEnabling();
}

void CHrmBikeSettingsDlg::SaveBike(int bike) {
  SHRMBIKE& b = g_hrmState.Settings.Bikes.Bike[bike];
  CopyRecordText(b.BikeID, sizeof b.BikeID, FromWx(m_wndName->GetValue()), 4);
  // The size comes from the table if the diameter is chosen and a tyre is selected, otherwise from
  // the number field. "700x25C" is stored as 2105, the same value by which LoadBike finds it
  // again.
  if (m_wndDiameter->GetValue() && m_wndTyres->GetSelection() >= 0)
    b.WheelSize = kHrmTyres[m_wndTyres->GetSelection()].circumference;
  else
    b.WheelSize = m_wndWheel->GetIntValue();
  b.AutoStart = m_wndAutostart->GetValue() ? 1 : 0;
  b.SensorCadence = m_wndCadence->GetValue() ? 1 : 0;
  b.SensorPower = m_wndPower->GetValue() ? 1 : 0;
  // No control stands for the speed sensor; it is stored as present for both bicycles.
  b.SensorSpeed = 1;
  // With power off the earlier chain values stay in the record and show again when the bicycle is
  // loaded.
  if (b.SensorPower) {
    b.ChainMass = m_wndChainWeight->GetIntValue();
    b.ChainLength = m_wndChainLength->GetIntValue();
    b.ChainWank = m_wndSpan->GetIntValue();
  }
}

// The two bicycles share one set of controls, so the one shown is saved and checked before the
// other is loaded over it.
void CHrmBikeSettingsDlg::OnBikeChosen(int bike) {
  if (bike == m_nBike) return;
  SaveBike(m_nBike);
  if (!Report(CheckBikeSettings(g_hrmState.Settings.Bikes.Bike[m_nBike]), true)) {
    (m_nBike == 0 ? m_wndBike1 : m_wndBike2)->SetValue(true);
    return;
  }
  // SaveBike is called with this index later, so it has to name the bicycle whose values are in
  // the controls.
  m_nBike = bike;
  LoadBike(bike);
}

// Only the bicycle on show has unsaved values; the other was stored when the user left it.
void CHrmBikeSettingsDlg::Save() { SaveBike(m_nBike); }

// Checks both bicycles and reports the first problem found. Save has to come first, since the
// records are tested and LoadBike may replace what the controls show.
bool CHrmBikeSettingsDlg::ValidateSettings(bool show) {
  for (int bike = 0; bike < 2; ++bike) {
    const SHrmSettingsProblem problem = CheckBikeSettings(g_hrmState.Settings.Bikes.Bike[bike]);
    if (!problem) continue;
    // A problem with the bicycle not on show brings that one up first, so the message and the
    // focused field belong to the values the user sees. A silent check leaves the panel as it is.
    if (show && bike != m_nBike) {
      (bike == 0 ? m_wndBike1 : m_wndBike2)->SetValue(true);
      m_nBike = bike;
      LoadBike(bike);
    }
    return Report(problem, show);
  }
  return true;
}
