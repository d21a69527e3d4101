// The monitor settings panels and the general settings page with its
// upload, against simulated monitors.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <cctype>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "controls/EGridTimeEdit.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "devices/HrmComFactory.h"
#include "devices/HrmIniFile.h"
#include "devices/HrmMonitorState.h"
#include "devices/HrmSettingsMirror.h"
#include "devices/HrmSimulatedMonitor.h"
#include "devices/gui/HrmGeneralSettingsPage.h"
#include "devices/gui/HrmPropertySheet.h"
#include "devices/gui/HrmSettingsDlgs.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"
#include "platform/gui/WxText.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/TestInput.h"

// Runs the monitor settings panels and their page against a simulated monitor, with a fixed
// locale, a settable clock and scripted message box answers. A test calls Monitor() first, which
// installs the simulator and sets up the link state, then Open(), which builds the property sheet
// around the page. The records under test live in the global g_hrmState.Settings: values put there
// before Open() show up in the panels, and a panel's Save() writes its controls back. Answers to
// message boxes are queued before the step that raises the box.
class HrmSettingsTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    // The German answers decide the texts expected below, such as "15.03.2026" for a date and
    // "08:00" for a reminder's time.
    locale_.answers = SLocaleAnswers::Germany();
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    // The state is a global that outlives a test, so it is rebuilt here; otherwise settings edited
    // by one test would be the starting point of the next.
    g_hrmState = CHrmMonitorState();
    g_hrmState.Settings = CHrmSimulatedMonitor::DefaultSettings();
    // An empty function stands in for the sleep, so waits in the monitor code cost the tests no
    // time.
    SetHrmSleepForTesting([](int) {});
    frame_ = new wxFrame(nullptr, wxID_ANY, "Diary");
  }
  // Runs before the fixture's members are destroyed. The simulator and the locale provider are
  // installed as plain pointers to those members, so both are taken out here while they still
  // exist.
  void TearDown() override {
    // Null when the test opened no sheet or has destroyed it itself. The sheet goes before the
    // frame, which is its parent.
    if (sheet_) sheet_->Destroy();
    frame_->Destroy();
    // Destroy() on a wx top-level window queues the deletion; this gives the event handling a turn
    // before the rest of the fixture goes.
    wxYield();
    ResetClock();
    SetHrmComForTesting(nullptr);
    SetHrmSleepForTesting(nullptr);
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    DocDataTest::TearDown();
  }
  // Reads the file byte for byte. A file that can't be opened gives an empty string, so a search
  // for text in it fails rather than the read.
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A simulated monitor of the family, its link open over infrared (or by
  // sound), its settings read as the wizard reads them.
  CHrmSimulatedMonitor& Monitor(int family, bool sound = false) {
    folder_ = home().Root() + "/monitor";
    std::filesystem::create_directories(folder_);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the simulator is built on the folder. A second call in the same test overwrites it
    // with the new family.
    std::ofstream(folder_ + "/monitor.ini") << "[Monitor]\nFamily=" << family << "\nVariant=1\n";
    monitor_ = std::make_unique<CHrmSimulatedMonitor>(folder_);
    SetHrmComForTesting(monitor_.get());
    g_hrmState.Link.Size = sizeof(SHRMLINK);
    g_hrmState.Ident.Family = family;
    if (!sound) {
      // Over infrared the communication is started and Cable is set; with sound, just the Sound
      // flag is set and no communication is started.
      monitor_->StartIRCommunication(0x22, "IR");
      g_hrmState.Link.Cable = 1;
    } else {
      g_hrmState.Link.Sound = 1;
    }
    // Drops the calls logged while the link was opened, so a test that looks at the log finds what
    // came afterwards.
    monitor_->calls.clear();
    return *monitor_;
  }
  // Builds the sheet in the order it needs: the page is added, the sheet started, and then the
  // page made active. The sheet is kept in sheet_ so that TearDown() can destroy it.
  CHrmGeneralSettingsPage* Open() {
    sheet_ = new CHrmPropertySheet(frame_, 1);
    auto* page = new CHrmGeneralSettingsPage(sheet_, &doc());
    sheet_->AddPage(page);
    sheet_->Start();
    sheet_->SetActivePage(page);
    return page;
  }
  // Lists the category names in the order the page shows them, to be compared with
  // GetHrmSettingsCategories().
  std::vector<std::string> Categories(CHrmGeneralSettingsPage* page) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < page->m_wndList->GetCount(); ++i) out.push_back(FromWx(page->m_wndList->GetString(i)));
    return out;
  }
  // Finds a category's panel by its name and casts it to the panel's class. The result is null
  // when the page has no such category or when its panel is of another class.
  template <typename T>
  T* Child(CHrmGeneralSettingsPage* page, const char* category) {
    return dynamic_cast<T*>(page->FindCategory(category));
  }

  CFixedLocaleProvider locale_;
  std::string folder_;
  // Owns the simulator; SetHrmComForTesting() is handed just the raw pointer.
  std::unique_ptr<CHrmSimulatedMonitor> monitor_;
  wxFrame* frame_ = nullptr;
  // Null means no sheet is open. A test that destroys its sheet must set this back to null, or
  // TearDown() would destroy it a second time.
  CHrmPropertySheet* sheet_ = nullptr;
};

TEST_F(HrmSettingsTest, UserChecksInOrderWithTheirFields) {
  Monitor(12);
  const SHRMUSER good = g_hrmState.Settings.User;
  // The unedited record must pass first, so that a problem found below comes from the one edit a
  // case makes.
  ASSERT_FALSE(CheckUserSettings(good));
  using D = CHrmUserSettingsDlg;
  // One edit to a good record, with the message and the control expected for it. An empty text
  // with control 0 means no problem. The values sit at the edges: 19210101 and 20201231 pass,
  // while 19201231, one day too early, is refused. The pound and feet cases set the metric value
  // to 0 first, and the message then names the English range; 5 feet 12 inches fails on the
  // inches.
  struct Case {
    const char* name;
    std::function<void(SHRMUSER&)> edit;
    std::string text;
    int control;
  } cases[] = {
      {"name", [](SHRMUSER& u) { CopyRecordText(u.Name, sizeof u.Name, "ANN!", 7); },
       FormatInvalidNameMessage(), D::kIdName},
      {"born 1921", [](SHRMUSER& u) { u.DateOfBirth = 19210101; }, "", 0},
      {"born 2020", [](SHRMUSER& u) { u.DateOfBirth = 20201231; }, "", 0},
      {"born 1920", [](SHRMUSER& u) { u.DateOfBirth = 19201231; },
       "The birth date must be between 01.01.1921 and 31.12.2020.", D::kIdBirth},
      {"hr 100", [](SHRMUSER& u) { u.MaxHR = 100; }, "", 0},
      {"hr 240", [](SHRMUSER& u) { u.MaxHR = 240; }, "", 0},
      {"hr 241", [](SHRMUSER& u) { u.MaxHR = 241; }, "The HR max must be between 100 and 240 bpm.", D::kIdHRMax},
      {"vo2", [](SHRMUSER& u) { u.VO2max = 9; }, "The VO2 max must be between 10 and 95 mmol/l/kg.", D::kIdVO2},
      {"kg", [](SHRMUSER& u) { u.WeightKg = 19; }, "The weight must be between 20 and 199 kg.", D::kIdWeight},
      {"lbs", [](SHRMUSER& u) { u.WeightKg = 0; u.WeightLbs = 500; },
       "The weight must be between 44 and 499 lbs.", D::kIdWeight},
      {"cm", [](SHRMUSER& u) { u.HeightCm = 212; }, "The height must be between 90 and 211 cm.", D::kIdCm},
      {"ft", [](SHRMUSER& u) { u.HeightCm = 0; u.HeightFt = 5; u.HeightInches = 12; },
       "The height must be between 3'0\" and 7'11\".", D::kIdInches},
      {"id", [](SHRMUSER& u) { u.MonitorID = 100; }, "The ID (Player #) must be between 0 and 99.", D::kIdID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for every case keeps the edits from adding up.
    SHRMUSER u = good;
    c.edit(u);
    const SHrmSettingsProblem p = CheckUserSettings(u);
    EXPECT_EQ(p.text, c.text);
    EXPECT_EQ(p.control, c.control);
  }
}

TEST_F(HrmSettingsTest, UserUnitsSwitchFieldsAndWhatIsSaved) {
  Monitor(12);
  CHrmGeneralSettingsPage* page = Open();
  auto* user = Child<CHrmUserSettingsDlg>(page, "User");
  ASSERT_NE(user, nullptr);
  user->m_wndUnits->SetSelection(1);
  // Setting a wx selection from code sends no event, so the handler is called by hand, here and
  // wherever a test changes a choice.
  user->OnUnitsChanged();
  EXPECT_TRUE(user->m_wndFeet->IsShown());
  EXPECT_FALSE(user->m_wndCm->IsShown());
  EXPECT_EQ(FromWx(user->FindWindow(CHrmUserSettingsDlg::kIdWeightUnit)->GetLabel()), "lbs");
  // The arrows stop at 499, the same upper limit that CheckUserSettings() names for pounds.
  EXPECT_EQ(dynamic_cast<wxSpinButton*>(user->FindWindow(CHrmUserSettingsDlg::kIdWeightSpin))->GetMax(), 499);
  user->m_wndFeet->SetIntValue(5);
  user->m_wndInches->SetIntValue(9);
  user->m_wndWeight->SetIntValue(150);
  user->Save();
  // A reference into the global record, so the comparison after the second Save() sees the new
  // values without fetching them again.
  const SHRMUSER& u = g_hrmState.Settings.User;
  // Saving in English units fills feet, inches and pounds and sets centimetres and kilograms to 0;
  // the metric save further down does the reverse. The zeros keep a stale height or weight of the
  // other system out of the record.
  EXPECT_EQ(std::vector<int>({u.HeightFt, u.HeightInches, u.WeightLbs, u.HeightCm, u.WeightKg, u.US_Units}),
            std::vector<int>({5, 9, 150, 0, 0, 1}));
  user->m_wndUnits->SetSelection(0);
  user->OnUnitsChanged();
  user->m_wndCm->SetIntValue(170);
  user->m_wndWeight->SetIntValue(70);
  user->Save();
  EXPECT_EQ(std::vector<int>({u.HeightFt, u.HeightInches, u.WeightLbs, u.HeightCm, u.WeightKg, u.US_Units}),
            std::vector<int>({0, 0, 0, 170, 70, 0}));
}

TEST_F(HrmSettingsTest, WatchTakesTodayFollowsTheClockAndStoresSeconds) {
  // The clock must stand before the page opens, because the panel takes its date and times from
  // it.
  SetClockForTest(CTime(2026, 3, 15, 9, 30, 0).GetTime());
  Monitor(12);
  CHrmGeneralSettingsPage* page = Open();
  auto* watch = Child<CHrmWatchSettingsDlg>(page, "Watch");
  // The date is stored as year, month and day in one number, 2026 * 10000 + 3 * 100 + 15, and is
  // already in the record before any Save().
  EXPECT_EQ(g_hrmState.Settings.Watch.Date, 20260315);
  // Taken off the clock before it is set to 7:00, so the tick below must leave it alone while time
  // 1 moves on to 9:30:01.
  watch->m_wndSync2->SetValue(false);
  watch->m_wndTime2->SetTime(7, 0, 0);
  SetClockForTest(CTime(2026, 3, 15, 9, 30, 1).GetTime());
  watch->OnTick();
  EXPECT_EQ(watch->m_wndTime1->GetTotalSeconds(), 9 * 3600 + 30 * 60 + 1);
  EXPECT_EQ(watch->m_wndTime2->GetHours(), 7);
  watch->m_wndDisplayed->SetSelection(1);
  watch->OnDisplayedChanged();
  // Choosing the displayed time reaches the record at once, through the handler and before Save().
  EXPECT_EQ(g_hrmState.Settings.Watch.ActiveTime, 1);
  EXPECT_EQ(watch->m_wndCaption2->GetForegroundColour(), *wxRED);
  watch->m_wndFormat2->SetSelection(1);
  watch->OnFormatChanged();
  // The alarm's label follows the format of the time on display, which is now time 2 with its
  // 12-hour format.
  EXPECT_EQ(FromWx(watch->m_wndAlarmFormat->GetLabel()), "h:mm tt");
  // With the sync off, the time entered next is what Save() stores: 14 * 3600 + 30 * 60 = 52200
  // seconds.
  watch->m_wndSync1->SetValue(false);
  watch->m_wndTime1->SetTime(14, 30, 0);
  watch->Save();
  EXPECT_EQ(g_hrmState.Settings.Watch.Time1, 52200);
  EXPECT_EQ(g_hrmState.Settings.Watch.Time2HourMode, 1);
}

// A watch time the user steps with its arrows keeps the step: it leaves the
// clock, whose next tick would otherwise write the time back.
TEST_F(HrmSettingsTest, AWatchTimeSteppedByTheUserNoLongerFollowsTheClock) {
  SetClockForTest(CTime(2026, 3, 15, 9, 30, 0).GetTime());
  Monitor(12);
  CHrmGeneralSettingsPage* page = Open();
  auto* watch = Child<CHrmWatchSettingsDlg>(page, "Watch");
  // Index 1 is "Watch" in family 12's list, after "User".
  page->SelectCategory(1);
  // The lower arrow at the field's right, on its hours.
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  const wxSize size = watch->m_wndTime1->GetClientSize();
  // Half an arrow's width in from the right edge and three quarters of the way down, which lands
  // in the lower of the two stacked arrows whatever the field's size.
  click.SetPosition(wxPoint(size.x - CEGridTimeEdit::kArrowWidth / 2, size.y * 3 / 4));
  click.SetEventObject(watch->m_wndTime1);
  watch->m_wndTime1->GetEventHandler()->ProcessEvent(click);  // the hours, 9 to 8
  SetClockForTest(CTime(2026, 3, 15, 9, 30, 1).GetTime());
  watch->OnTick();
  // The clock has moved on to 9:30:01, yet the stepped time stays at 8:30:00. Time 2, still
  // synchronised, shows that the tick did run.
  EXPECT_EQ(watch->m_wndTime1->GetTotalSeconds(), 8 * 3600 + 30 * 60);
  EXPECT_FALSE(watch->m_wndSync1->GetValue());
  EXPECT_EQ(watch->m_wndTime2->GetTotalSeconds(), 9 * 3600 + 30 * 60 + 1);
  EXPECT_TRUE(watch->m_wndSync2->GetValue());
  watch->Save();
  EXPECT_EQ(g_hrmState.Settings.Watch.Time1, 8 * 3600 + 30 * 60);
}

// The watch's times show what their format names: "H:mm" or "h:mm tt",
// hours and minutes, never a seconds field the watch does not have (the
// alarm showed "0:00:00" beside "H:mm"). A time's hidden seconds stay.
TEST_F(HrmSettingsTest, WatchTimesShowTheFormatTheirLabelNames) {
  // An afternoon time with seconds tells the formats apart: 14:05 against 2:05 PM, and a stray
  // seconds field would show as ":09".
  SetClockForTest(CTime(2026, 3, 15, 14, 5, 9).GetTime());
  Monitor(12);
  // Set before Open(), since the panel fills its alarm field from the record.
  g_hrmState.Settings.Watch.AlarmTime = 7 * 3600;
  CHrmGeneralSettingsPage* page = Open();
  auto* watch = Child<CHrmWatchSettingsDlg>(page, "Watch");
  // What a picker shows: the program's time field's text, or the toolkit's
  // box's.
  auto shown = [](wxWindow* picker) {
    if (auto* field = dynamic_cast<CEGridTimeEdit*>(picker)) return field->GetText();
    for (wxWindow* part : picker->GetChildren())
      if (auto* box = dynamic_cast<wxTextCtrl*>(part)) return FromWx(box->GetValue());
    // A picker with neither kind of field gives an empty text, which the check below refuses for
    // want of a colon.
    return std::string();
  };
  // "H:mm": 1-2 digits, the separator, 2 digits; "h:mm tt" adds a marker.
  auto fits = [](const std::string& text, const std::string& format) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon < 1 || colon > 2) return false;
    for (std::size_t i = 0; i < colon; ++i)
      if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    // The length is tested first, so the two characters after the colon exist when they are read.
    if (text.size() < colon + 3 || !std::isdigit(static_cast<unsigned char>(text[colon + 1])) ||
        !std::isdigit(static_cast<unsigned char>(text[colon + 2])))
      return false;
    // What follows the minutes decides the format. "7:00 AM" leaves " AM" and fits "h:mm tt";
    // "0:00:00" leaves ":00" and fits neither.
    const std::string rest = text.substr(colon + 3);
    return format == "H:mm" ? rest.empty() : (rest == " AM" || rest == " PM");
  };
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    watch->m_wndFormat1->SetSelection(mode);
    // Time 2 gets the opposite format, so a panel that gave both times the same one would fail.
    watch->m_wndFormat2->SetSelection(1 - mode);
    watch->m_wndDisplayed->SetSelection(0);
    // This one call must bring the new formats to the label and all three pickers;
    // OnFormatChanged() isn't called here.
    watch->OnDisplayedChanged();
    const std::string label = FromWx(watch->m_wndAlarmFormat->GetLabel());
    EXPECT_EQ(label, CHrmWatchSettingsDlg::FormatOf(mode));
    EXPECT_TRUE(fits(shown(watch->m_wndAlarm), label)) << shown(watch->m_wndAlarm) << " beside " << label;
    EXPECT_TRUE(fits(shown(watch->m_wndTime1), CHrmWatchSettingsDlg::FormatOf(mode))) << shown(watch->m_wndTime1);
    EXPECT_TRUE(fits(shown(watch->m_wndTime2), CHrmWatchSettingsDlg::FormatOf(1 - mode))) << shown(watch->m_wndTime2);
  }
  // The loop ended on mode 1, so the alarm and time 1 stand in the 12-hour format.
  EXPECT_EQ(shown(watch->m_wndAlarm), "7:00 AM");
  EXPECT_EQ(shown(watch->m_wndTime1), "2:05 PM");
  watch->Save();
  EXPECT_EQ(g_hrmState.Settings.Watch.AlarmTime, 7 * 3600);
  // The 9 seconds were never shown, but they are still part of the saved time.
  EXPECT_EQ(g_hrmState.Settings.Watch.Time1, 14 * 3600 + 5 * 60 + 9);
}

TEST_F(HrmSettingsTest, RemindersShowTheirRecordsAndTheEditorChecks) {
  Monitor(12);
  // A reference into the global record, so what the editor and Save() write below can be read
  // straight from it.
  SHRMREMINDER& r = g_hrmState.Settings.Reminders[0];
  CopyRecordText(r.Text, sizeof r.Text, "SWIM", 7);
  r.Date = 20260315;
  r.Time = 28800;
  r.Repeat = 2;
  // The exercise number counts from 1, with 0 for none: 3 stands for Sets[2], named "HILLS" below.
  r.Exercise = 3;
  r.Active = 1;
  CopyRecordText(g_hrmState.Sets[2].Name, sizeof g_hrmState.Sets[2].Name, "HILLS", 7);
  CHrmGeneralSettingsPage* page = Open();
  auto* reminders = Child<CHrmReminderSettingsDlg>(page, "Reminders");
  CReportList* list = reminders->m_wndList;
  EXPECT_EQ(list->GetItemText(0, 0), "SWIM");
  EXPECT_EQ(list->GetItemText(0, 1), "15.03.2026");
  EXPECT_EQ(list->GetItemText(0, 2), "08:00");
  EXPECT_EQ(list->GetItemText(0, 3), "Daily");
  EXPECT_EQ(list->GetItemText(0, 4), "HILLS");
  EXPECT_TRUE(list->GetCheck(0));
  // Every row says what the reminder editor's choices say for it: an empty
  // reminder repeats "None" with exercise "None", never "Off" and "0".
  for (int row = 0; row < list->GetItemCount(); ++row) {
    SCOPED_TRACE(row);
    // The row's item data is the index of its reminder, so the editor is opened on the record the
    // row stands for.
    CHrmReminderDlg editor(g_hrmState.Settings.Reminders[list->GetItemData(row)], page);
    EXPECT_EQ(list->GetItemText(row, 3), FromWx(editor.m_wndRepeat->GetStringSelection()));
    EXPECT_EQ(list->GetItemText(row, 4), FromWx(editor.m_wndExercise->GetStringSelection()));
  }
  EXPECT_EQ(list->GetItemText(1, 3), "None");
  EXPECT_EQ(list->GetItemText(1, 4), "None");

  const std::string range = "The date must be between 01.01.2000 00:00:00 and 31.12.2099 23:59:59.";
  struct Case {
    const char* name;
    CTime when;
    std::string text;
  } cases[] = {
      {"", CTime(2026, 3, 15, 8, 0, 0), "Please enter a name for the reminder."},
      {"RUN!", CTime(2026, 3, 15, 8, 0, 0), FormatInvalidNameMessage()},
      {"RUN", CTime(1999, 12, 31, 8, 0, 0), range},
      {"RUN", CTime(2100, 1, 1, 8, 0, 0), range},
      {"RUN", CTime(2026, 3, 15, 8, 0, 0), ""},
  };
  // The two dates refused are the days just outside the range on either side, 31.12.1999 and
  // 01.01.2100.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckReminderEntry(c.name, c.when).text, c.text);
  }
  CHrmReminderDlg dialog(r, page);
  dialog.m_wndName->SetValue("RIDE");
  dialog.m_wndDate->SetValue(wxDateTime(20, wxDateTime::Apr, 2027));
  dialog.m_wndRepeat->SetSelection(3);
  ASSERT_TRUE(dialog.OnOK());
  EXPECT_EQ(RecordText(r.Text, sizeof r.Text), "RIDE");
  EXPECT_EQ(r.Date, 20270420);
  EXPECT_EQ(r.Repeat, 3);
  // The editor changed the record, not the list; ShowRow() brings the row up to date.
  reminders->ShowRow(0);
  EXPECT_EQ(list->GetItemText(0, 3), "Weekly");
  list->SetCheck(0, false);
  // Save() carries the row's cleared check mark into the reminder's Active field.
  reminders->Save();
  EXPECT_EQ(r.Active, 0);
}

TEST_F(HrmSettingsTest, FunctionsAndBicyclesFollowTheFamily) {
  // The three families differ in what they offer: 10 has no third function box and no power
  // sensor, 22 has no autostart, and 12 has them all.
  for (int family : {10, 12, 22}) {
    SCOPED_TRACE(family);
    Monitor(family);
    // 2096 matches a tyre in the list, "700x23C", so the first bicycle opens by diameter. 2100
    // matches none, so the second shows its circumference as a number.
    g_hrmState.Settings.Bikes.Bike[0].WheelSize = 2096;
    g_hrmState.Settings.Bikes.Bike[1].WheelSize = 2100;
    CHrmGeneralSettingsPage* page = Open();
    auto* fct = Child<CHrmFctSettingsDlg>(page, "Monitor");
    EXPECT_EQ(fct->m_wndBoxes[2]->IsShown(), family != 10);
    fct->m_wndBoxes[4]->SetValue(true);
    fct->Save();
    EXPECT_EQ(g_hrmState.Settings.User.ButtonSound, 1);
    auto* bikes = Child<CHrmBikeSettingsDlg>(page, "Bicycles");
    EXPECT_TRUE(bikes->m_wndDiameter->GetValue());
    EXPECT_EQ(FromWx(bikes->m_wndTyres->GetStringSelection()), "700x23C");
    EXPECT_EQ(bikes->m_wndPower->IsEnabled(), family != 10);
    EXPECT_EQ(bikes->m_wndAutostart->IsEnabled(), family != 22);
    bikes->m_wndBike2->SetValue(true);
    bikes->OnBikeChosen(1);
    EXPECT_TRUE(bikes->m_wndCircumference->GetValue());
    EXPECT_EQ(bikes->m_wndWheel->GetIntValue(), 2100);
    bikes->Save();
    EXPECT_EQ(g_hrmState.Settings.Bikes.Bike[1].SensorSpeed, 1);
    sheet_->Destroy();
    // Cleared so that TearDown() doesn't destroy this sheet again; the next family opens its own.
    sheet_ = nullptr;
  }
  SHRMBIKE bike = CHrmSimulatedMonitor::DefaultSettings().Bikes.Bike[0];
  bike.WheelSize = 2096;
  bike.SensorPower = 0;
  bike.ChainMass = 1;
  // Without a power sensor the chain's figures aren't checked, so a weight of 1 g passes. From
  // here on the sensor is on and one chain value at a time is out of range.
  EXPECT_FALSE(CheckBikeSettings(bike));
  bike.SensorPower = 1;
  bike.ChainMass = 199;
  bike.ChainLength = 1500;
  bike.ChainWank = 400;
  EXPECT_EQ(CheckBikeSettings(bike).text, "The chain weight must be between 200 and 400 g.");
  bike.ChainMass = 300;
  bike.ChainLength = 999;
  EXPECT_EQ(CheckBikeSettings(bike).text, "The chain length must be between 1000 and 2000 mm.");
  bike.ChainLength = 1500;
  bike.ChainWank = 601;
  EXPECT_EQ(CheckBikeSettings(bike).text, "The span length must be between 300 and 600 mm.");
  // The span length is still 601, but the wheel size is what gets reported, so it is checked
  // before the chain.
  bike.WheelSize = 999;
  EXPECT_EQ(CheckBikeSettings(bike).text, "The wheel size must be between 1000 and 3000.");
}

TEST_F(HrmSettingsTest, SwitchingFromABadBicycleKeepsIt) {
  Monitor(12);
  CHrmGeneralSettingsPage* page = Open();
  auto* bikes = Child<CHrmBikeSettingsDlg>(page, "Bicycles");
  bikes->m_wndCircumference->SetValue(true);
  // 999 is one below the smallest size accepted.
  bikes->m_wndWheel->SetIntValue(999);
  bikes->m_wndBike2->SetValue(true);
  ui().QueueAnswer(IDOK);
  bikes->OnBikeChosen(1);
  // The panel refuses the change: the choice goes back to the first bicycle, whose bad value can
  // then be corrected.
  EXPECT_TRUE(bikes->m_wndBike1->GetValue());
  EXPECT_EQ(bikes->m_nBike, 0);
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text, "The wheel size must be between 1000 and 3000.");
}

TEST_F(HrmSettingsTest, CategoriesOfTheFamilies) {
  EXPECT_EQ(GetHrmSettingsCategories(9), (std::vector<std::string>{"User", "Watch", "Monitor"}));
  EXPECT_EQ(GetHrmSettingsCategories(10), (std::vector<std::string>{"User", "Watch", "Monitor", "Bicycles"}));
  EXPECT_EQ(GetHrmSettingsCategories(12),
            (std::vector<std::string>{"User", "Watch", "Reminders", "Monitor", "Bicycles"}));
  Monitor(12);
  CHrmGeneralSettingsPage* page = Open();
  EXPECT_EQ(Categories(page), GetHrmSettingsCategories(12));
  EXPECT_EQ(page->m_wndList->GetSelection(), 0);
  EXPECT_EQ(page->GetShown(), page->FindCategory("User"));
  EXPECT_TRUE(page->GetShown()->IsShown());
  EXPECT_EQ(FromWx(sheet_->GetForwardButton()->GetLabel()), "Apply");
}

TEST_F(HrmSettingsTest, ApplyChecksEveryCategoryThenUploadsInOrder) {
  CHrmSimulatedMonitor& m = Monitor(12);
  CHrmGeneralSettingsPage* page = Open();
  // Written into the second bicycle's record after the page has opened on "User", so Apply must
  // find a problem in a category, and on a bicycle, that isn't on show.
  CopyRecordText(g_hrmState.Settings.Bikes.Bike[1].BikeID, 8, "B!", 4);
  ui().QueueAnswer(IDOK);
  sheet_->PressNext();  // "Apply"
  // A failed check keeps the sheet open, brings up the category at fault and sends nothing.
  EXPECT_FALSE(sheet_->IsEnded());
  EXPECT_EQ(page->GetShown(), page->FindCategory("Bicycles"));
  EXPECT_EQ(FromWx(page->m_wndList->GetStringSelection()), "Bicycles");
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text, FormatInvalidNameMessage());
  EXPECT_TRUE(m.sentUsers.empty());

  // The panel now stands on the second bicycle, so the corrected name replaces "B!" there.
  Child<CHrmBikeSettingsDlg>(page, "Bicycles")->m_wndName->SetValue("B2");
  Child<CHrmUserSettingsDlg>(page, "User")->m_wndName->SetValue("ANN");
  m.calls.clear();
  sheet_->PressNext();
  EXPECT_EQ(sheet_->GetResult(), kWizardSheetFinish);
  std::vector<std::string> sends;
  // Keeps the names of the settings uploads in call order, cut before the parenthesis; the switch
  // to watch mode also starts with "Send" but carries no settings.
  for (const std::string& c : m.calls)
    if (c.rfind("Send", 0) == 0 && c.rfind("SendMonitorToWatchMode", 0) != 0) sends.push_back(c.substr(0, c.find('(')));
  EXPECT_EQ(sends, (std::vector<std::string>{"SendWatchSettings", "SendUserSettings", "SendBikesSettings",
                                             "SendReminder", "SendReminder", "SendReminder", "SendReminder",
                                             "SendReminder", "SendReminder", "SendReminder"}));
  ASSERT_EQ(m.sentUsers.size(), 1u);
  EXPECT_EQ(RecordText(m.sentUsers[0].Name, sizeof m.sentUsers[0].Name), "ANN");
  // After a complete upload the mirror file holds the settings that were sent.
  EXPECT_NE(Bytes(GetSettingsMirrorPath()).find("Name=ANN"), std::string::npos);
  EXPECT_EQ(m.calls.back(), "ResetComTexts()");  // the link closed
}

TEST_F(HrmSettingsTest, AFailedSendStopsAndKeepsTheMirror) {
  CHrmSimulatedMonitor& m = Monitor(12);
  Open();
  // The user settings go second, after the watch, so the bicycles and reminders are what a stopped
  // upload must leave unsent.
  m.FailNext("SendUserSettings");
  ui().QueueAnswer(IDOK);
  sheet_->PressNext();
  // The sheet finishes even though the upload failed; the message box is what reports it.
  EXPECT_EQ(sheet_->GetResult(), kWizardSheetFinish);
  ASSERT_FALSE(ui().boxes.empty());
  EXPECT_EQ(ui().boxes.back().text, "An error happened when uploading the user settings.");
  EXPECT_TRUE(m.sentBikes.empty());
  EXPECT_TRUE(m.sentReminders.empty());
  // The mirror isn't written after a failed send, so it never claims settings the monitor didn't
  // take.
  EXPECT_FALSE(std::filesystem::exists(GetSettingsMirrorPath()));
}

TEST_F(HrmSettingsTest, SoundModelsStartFromTheMirrorAndCancelAsks) {
  CHrmSimulatedMonitor& m = Monitor(10, true);
  // Queued before Open(), because the box comes up while the page is opening.
  ui().QueueAnswer(IDOK);
  Open();
  ASSERT_EQ(ui().boxes.size(), 1u);  // no mirror yet
  EXPECT_EQ(ui().boxes[0].text.rfind("In the following screens, you can define the user settings", 0), 0u);
  // Answering No keeps the sheet open; Yes further down ends it with IDCANCEL, and in neither case
  // is anything sent.
  ui().QueueAnswer(IDNO);
  sheet_->PressCancel();
  EXPECT_FALSE(sheet_->IsEnded());
  EXPECT_EQ(ui().boxes.back().text,
            "Any change you made will not be updated on the monitor. Are you sure you want to cancel?");
  ui().QueueAnswer(IDYES);
  sheet_->PressCancel();
  EXPECT_EQ(sheet_->GetResult(), IDCANCEL);
  EXPECT_TRUE(m.sentUsers.empty());
}
