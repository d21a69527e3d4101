// The workout editor on a diary the test makes: the General page by kind,
// the computations as the user types, the range checks, the store on OK,
// Cancel's question, the value override, and the course and place lists.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "controls/AccelSpinButtonCtrl.h"
#include "controls/ButtonEx.h"
#include "controls/CachedComboBox.h"
#include "controls/DateField.h"
#include "controls/EGridTimeEdit.h"
#include "controls/NumEdit.h"
#include "controls/SeparatorCtrl.h"
#include "controls/StaticEx.h"
#include "core/system/AppSettings.h"
#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "core/profile/PersonalBests.h"
#include "core/text/Units.h"
#include "core/gui/ControlHelpers.h"
#include "platform/Registry.h"
#include "platform/gui/WxText.h"
#include "shell/dialogs/NewValueDlg.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GalleryApp.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestInput.h"
#include "tests/support/TimeFieldInput.h"
#include "tests/workouts/GearsFixture.h"
#include "workouts/WorkoutServices.h"
#include "workouts/editor/DailyWorkoutDlg.h"
#include "workouts/editor/ExerciseWorkoutDlg.h"
#include "workouts/editor/WorkoutDetailsDlg.h"
#include "workouts/editor/WorkoutSetList.h"
#include "workouts/editor/WorkoutGeneralDlg.h"

#include <tuple>

namespace {

using G = CWorkoutGeneralDlg;
constexpr std::int16_t kRunning = 4;
constexpr std::int16_t kStrength = 8;

class DailyWorkoutDlgTest : public GearsTest {
 protected:
  void SetUp() override {
    GearsTest::SetUp();
    g_currentProfile.UseEmoticons = 0;
    g_currentProfile.UseSeconds = 1;
    g_currentProfile.EnergyUnit = 0;
    g_currentProfile.Use2DecWithDist = 0;
    g_currentProfile.UsePrevSets = 0;
    g_currentProfile.MaxHR = 190;
    g_currentProfile.Weight = 70;
  }
  void TearDown() override {
    Close();
    GearsTest::TearDown();
  }
  CDailyWorkoutDlg* Open(CDailyWorkoutDlg* dlg) {
    Close();
    dlg_ = dlg;
    dlg_->Show();
    PumpIdle();
    return dlg;
  }
  void Close() {
    if (dlg_) dlg_->Destroy();
    dlg_ = nullptr;
    wxYield();
  }
  G& Page() { return *dlg_->GetGeneralPage(); }
  bool Shown(int id) {
    wxWindow* w = Page().FindWindow(id);
    return w && w->IsShown();
  }
  static void Type(wxTextCtrl* box, const std::string& text) { box->SetValue(ToWx(text)); }
  static void Choose(wxChoice* choice, int index) {
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetInt(index);
    event.SetEventObject(choice);
    choice->ProcessWindowEvent(event);
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& box : ui().boxes) texts.push_back(box.text);
    return texts;
  }

  // A run of `seconds` stored now, as the editor is given it.
  CWorkout AddRun(std::int64_t seconds) {
    CWorkout workout;
    workout.Date = Now();
    workout.Activity = kRunning;
    workout.Duration = CTimeSpan(seconds);
    EXPECT_TRUE(db().StampAndAddWorkout(workout));
    return workout;
  }
  // The duration stored now; the workout goes, for the next case to add its own.
  std::int64_t TakeStoredDuration() {
    CWorkout stored;
    EXPECT_TRUE(doc().m_WorkoutRS.FindExactWorkout(Now(), stored));
    doc().m_WorkoutRS.Close();
    EXPECT_TRUE(db().DeleteWorkout(stored));
    return stored.Duration.GetTotalSeconds();
  }

  CDailyWorkoutDlg* dlg_ = nullptr;
};

TEST_F(DailyWorkoutDlgTest, CardioWorkoutComputesAsTheUserTypesAndStoresOnOK) {
  RegisterWorkoutPrinter(nullptr);  // the program registers the views' printer as it starts
  auto* dlg = Open(new CDailyWorkoutDlg(Now(), kRunning, nullptr, &doc()));
  EXPECT_EQ("Workout", FromWx(dlg->GetTitle()));
  ASSERT_EQ(2u, dlg->GetTabs()->GetPageCount());
  EXPECT_EQ("General", FromWx(dlg->GetTabs()->GetPageText(0)));
  EXPECT_EQ("Details", FromWx(dlg->GetTabs()->GetPageText(1)));
  EXPECT_EQ(0, dlg->GetTabs()->GetSelection());
  EXPECT_EQ("Running", FromWx(Page().m_wndActivityName->GetLabel()));
  EXPECT_TRUE(Page().m_wndActivityName->GetFont().GetWeight() >= wxFONTWEIGHT_BOLD);
  EXPECT_EQ("Course ", FromWx(Page().m_wndCourseHeading->GetLabel()));
  for (int id : {G::kIdCourse, G::kIdDistance, G::kIdPace, G::kIdAscent, G::kIdWeather, G::kIdTemperature,
                 G::kIdWind, G::kIdHumidity})
    EXPECT_TRUE(Shown(id)) << id;
  for (int id : {G::kIdPlace, G::kIdWarmup, G::kIdCooldown, G::kIdLocation, G::kIdGps, G::kIdRatingPictures})
    EXPECT_FALSE(Shown(id)) << id;
  EXPECT_EQ("\u00B0C", FromWx(Page().m_wndTemperatureUnit->GetLabel()).substr(0, 3));
  EXPECT_EQ("kg", FromWx(Page().m_wndFatUnit->GetLabel()));
  EXPECT_TRUE(Page().m_wndAscentUnit->IsShown());
  EXPECT_EQ("&Calories:", FromWx(Page().m_wndEnergyLabel->GetLabel()));
  EXPECT_EQ(wxColour(255, 255, 192), Page().m_wndNote->GetBackgroundColour());
  EXPECT_TRUE(Page().m_wndEnergy->m_showCorner);
  EXPECT_EQ(RGB(0, 128, 0), Page().m_wndEnergy->m_cornerColor);
  // The commands are live; "&Print" waits for a printer, the files are hidden.
  EXPECT_TRUE(Page().m_wndEditCourse->IsEnabled());
  EXPECT_TRUE(Page().m_wndShowZone->IsEnabled());
  EXPECT_FALSE(dlg->FindWindow(CDailyWorkoutDlg::kIdPrint)->IsEnabled());
  EXPECT_FALSE(dlg->FindWindow(CDailyWorkoutDlg::kIdLive)->IsShown());
  EXPECT_FALSE(Page().m_wndFiles->IsShown());
  EXPECT_FALSE(Page().m_wndEditActivity->IsShown());
  EXPECT_EQ(8, Page().m_wndWeather->GetCount());
  Page().ShowTip();
  EXPECT_EQ("Tips", Page().GetTipTitle());
  EXPECT_EQ("Exercise files attached to this workout are listed below.\n\nRight-click on any to see a list of actions.",
            Page().GetTipText());
  Page().HideTip();
  EXPECT_EQ("", Page().GetTipTitle());

  // Duration, distance and units: energy, fat and pace follow.
  TypeIntoTimeField(Page().m_wndDuration, "0:45:00");
  EXPECT_EQ(2700, dlg->GetWorkout().Duration.GetTotalSeconds());
  const int energy = RoundToInt(doc().EstimateActivityCalories(kRunning, 2700, 2));
  EXPECT_EQ(std::to_string(energy), FromWx(Page().m_wndEnergy->GetLabel()));
  Type(Page().m_wndDistance, "10");
  // A metric profile's run starts in km and km/h: the pace shows at once.
  EXPECT_EQ(2, Page().m_wndDistanceUnit->GetSelection());  // km
  EXPECT_EQ(2, Page().m_wndPaceUnit->GetSelection());      // km/h
  EXPECT_EQ(FormatSpeed(1, 10000.0f / 2700.0f, false), FromWx(Page().m_wndPace->GetLabel()));
  EXPECT_TRUE(Page().m_wndCalculatePace->IsEnabled());
  Choose(Page().m_wndPaceUnit, 6);      // per km
  EXPECT_EQ(FormatSpeed(5, 10000.0f / 2700.0f, false), FromWx(Page().m_wndPace->GetLabel()));
  EXPECT_TRUE(Page().m_wndCalculatePace->IsEnabled());
  Type(Page().m_wndHeartRate, "171");
  EXPECT_EQ("90% MHR", FromWx(Page().m_wndPercentLabels[0]->GetLabel()));
  Type(Page().m_wndHeartRate, "240");
  EXPECT_EQ("", FromWx(Page().m_wndPercentLabels[0]->GetLabel()));
  EXPECT_EQ(wxColour(255, 0, 0), Page().m_wndPercentLabels[0]->GetForegroundColour());

  // Range checks keep the dialog open and store nothing.
  const struct {
    int id;
    const char* text;
    const char* message;
  } refusals[] = {
      {G::kIdRecoveryHeartRate, "25", "Please enter a minimum heart rate between 30 and 240."},
      {G::kIdHeartRate, "300", "Please enter an average heart rate between 30 and 240."},
      {G::kIdZone, "11", "Please enter a training zone between 1 and 10."},
      {G::kIdTemperature, "150", "Please enter a temperature between -128 and 127."},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.message);
    ui().boxes.clear();
    Type(Page().m_wndHeartRate, "150");
    auto* box = static_cast<wxTextCtrl*>(Page().FindWindow(r.id));
    const wxString before = box->GetValue();
    Type(box, r.text);
    ui().QueueAnswer(IDOK);
    dlg->OnOK();
    EXPECT_EQ((std::vector<std::string>{r.message}), Messages());
    EXPECT_EQ(0, RowCount("Workout"));
    EXPECT_TRUE(dlg->IsShown());
    Type(box, FromWx(before));
  }
  Type(Page().m_wndRecoveryHeartRate, "0");  // not entered
  Page().m_wndWeather->SetSelection(3);
  Choose(Page().m_wndWind, 2);
  Choose(Page().m_wndHumidity, 1);
  Type(Page().m_wndTemperature, "-5");
  Type(Page().m_wndAscent, "120");
  ui().boxes.clear();
  dlg->OnOK();
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_EQ(IDOK, dlg->GetReturnCode());
  CWorkout stored;
  ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(Now(), stored));
  doc().m_WorkoutRS.Close();
  EXPECT_EQ(kRunning, stored.Activity);
  EXPECT_EQ(2700, stored.Duration.GetTotalSeconds());
  EXPECT_FLOAT_EQ(10.0f, stored.Distance);
  EXPECT_EQ(1, stored.Distance_Unit);
  EXPECT_EQ(5, stored.Pace_Unit);
  EXPECT_EQ(0xFB010203u, stored.Weather);
  EXPECT_EQ(120, stored.Ascent);
  EXPECT_EQ(150, stored.HR);
  EXPECT_EQ(0, stored.HR_Min);
  EXPECT_EQ(energy, stored.Calories);
}

TEST_F(DailyWorkoutDlgTest, StrengthWorkoutShowsThePlaceAndStoresThePersonalBest) {
  g_currentProfile.UseEmoticons = 1;
  CTypedName gym(5);
  gym.Name = "Gym";
  ASSERT_TRUE(doc().AddNewTypedName(gym));
  auto* dlg = Open(new CDailyWorkoutDlg(Now(), kStrength, nullptr, &doc()));
  EXPECT_EQ("Location ", FromWx(Page().m_wndCourseHeading->GetLabel()));
  ASSERT_EQ(2u, dlg->GetTabs()->GetPageCount());
  EXPECT_TRUE(Page().IsShown());
  for (int id : {G::kIdPlace, G::kIdWarmup, G::kIdCooldown, G::kIdRatingPictures}) EXPECT_TRUE(Shown(id)) << id;
  for (int id : {G::kIdCourse, G::kIdDistance, G::kIdWeather, G::kIdTemperature, G::kIdRating})
    EXPECT_FALSE(Shown(id)) << id;
  // Between the "Location" and "Heart Rate" headings only the place and
  // warm-up rows show: no label or unit of the hidden cardio rows.
  const int top = Page().m_wndCourseHeading->GetRect().GetBottom();
  const int bottom = Page().m_wndHeadings[2]->GetRect().GetTop();
  for (wxWindow* child : Page().GetChildren()) {
    const wxRect rect = child->GetRect();
    if (!child->IsShown() || rect.GetTop() < top || rect.GetBottom() > bottom) continue;
    const int id = child->GetId();
    EXPECT_TRUE((id >= 1120 && id <= 1122) || (id >= 1317 && id <= 1322))
        << id << " \"" << FromWx(child->GetLabel()) << "\"";
  }
  std::string warmups;
  for (unsigned i = 0; i < Page().m_wndWarmup->GetCount(); ++i) warmups += FromWx(Page().m_wndWarmup->GetString(i)) + "|";
  EXPECT_EQ("|2|5|10|15|20|30|", warmups);
  EXPECT_EQ("", FromWx(Page().m_wndPlace->GetString(0)));
  EXPECT_EQ(0, GetComboItemData(*Page().m_wndPlace, 0));
  EXPECT_TRUE(Page().m_wndPlace->m_bShowNone);
  std::string ratings;
  for (unsigned i = 0; i < Page().m_wndRatingPictures->GetCount(); ++i)
    ratings += FromWx(Page().m_wndRatingPictures->GetString(i)) + "|";
  EXPECT_EQ("|Personal Best|Excellent|Very good|Good|Average|Awful|", ratings);

  Page().m_wndRatingPictures->SetSelection(1);
  Page().m_wndNote->SetValue("bench day");
  Page().m_wndWarmup->SetValue("10");
  Page().m_wndPlace->SetSelection(FindComboString(0, *Page().m_wndPlace, "Gym"));
  // On "Details" the exercise list holds only "Add" until a set is entered.
  CWorkoutSetList* list = dlg->GetDetailsPage()->GetCurrentList();
  ASSERT_EQ(dlg->GetDetailsPage()->GetExerciseList(), static_cast<void*>(list));
  EXPECT_EQ(0, list->GetSetCount());
  CWorkoutSet bench;
  bench.ID = 20224;
  bench.Sets = 3;
  list->AppendSet(new CWorkoutSet(bench));
  dlg->OnOK();
  ASSERT_EQ(IDOK, dlg->GetReturnCode());
  CWorkout stored;
  ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(Now(), stored));
  doc().m_WorkoutRS.Close();
  EXPECT_EQ(0x81u, stored.Workout_Data & 0x81u);
  EXPECT_EQ(0, stored.Rating);
  EXPECT_EQ("bench day", stored.Notes);
  EXPECT_EQ(10u, stored.Duration_Warmup);
  EXPECT_EQ(static_cast<std::int16_t>(gym.Id), stored.Course);
  EXPECT_EQ((std::vector<DWORD>{PersonalBestKey(Now())}), g_personalBestKeys);
  EXPECT_EQ(1, stored.Workout_Set_Count);
  std::vector<CWorkoutSet> sets;
  ASSERT_EQ(1, doc().LoadWorkoutSets(stored, sets));
  EXPECT_EQ(20224, sets[0].ID);
  EXPECT_EQ(0, sets[0].Set_Index);
  Close();
  // The place block is saved under the application key.
  HKEY app = OpenAppUserKey();
  ASSERT_TRUE(app);
  HKEY key;
  ASSERT_EQ(0, RegOpenKey(app, "Settings\\{925E214D-A71A-41ED-9E6F-E90C9D83E354}", key));
  std::vector<std::string> cached;
  ASSERT_EQ(RegRead::Ok, RegGetMultiString(key, "CachedItems", cached));
  EXPECT_EQ((std::vector<std::string>{"Gym"}), cached);
}

// From the keyboard alone: Enter on an exercise of the Details page opens its
// editor, as a double click does, and Enter on "Add" a new one, the workout
// staying open; Enter elsewhere is still the workout's OK.
TEST_F(DailyWorkoutDlgTest, EnterOnAnExerciseOpensItAndTheWorkoutStaysOpen) {
  auto* dlg = Open(new CDailyWorkoutDlg(Now(), kStrength, nullptr, &doc()));
  CWorkoutDetailsDlg* details = dlg->GetDetailsPage();
  CWorkoutSetList* list = details->GetExerciseList();
  CWorkoutSet bench;
  bench.ID = 20224;
  bench.Sets = 3;
  list->AppendSet(new CWorkoutSet(bench));
  std::vector<std::string> opened;
  details->m_runSetDlg = [&](wxDialog& editor) {
    auto& exercise = static_cast<CExerciseWorkoutDlg&>(editor);
    opened.push_back(FromWx(exercise.m_strCaption) + " " + std::to_string(exercise.m_pSet->ID));
    return static_cast<int>(IDCANCEL);
  };
  ASSERT_TRUE(PumpShown(dlg));
  dlg->GetTabs()->SetSelection(1);
  CTestInput input;
  for (int row : {0, 1}) {
    list->SelectRow(row);
    ASSERT_TRUE(PumpUntil([list] {
      if (wxWindow::FindFocus() == list) return true;
      list->SetFocus();
      return false;
    }));
    ASSERT_TRUE(input.Char(WXK_RETURN));
    EXPECT_TRUE(PumpUntil([&] { return opened.size() == static_cast<size_t>(row + 1); })) << row;
    EXPECT_EQ(0, dlg->GetReturnCode()) << row;
    EXPECT_TRUE(dlg->IsShown()) << row;
  }
  // The set's editor, then a new set's (ID 0) for "Add".
  EXPECT_EQ((std::vector<std::string>{"Enter Exercise 20224", "Enter Exercise 0"}), opened);
  EXPECT_EQ(1, list->GetSetCount());

  dlg->GetTabs()->SetSelection(0);
  ASSERT_TRUE(PumpUntil([this] {
    if (wxWindow::FindFocus() == Page().m_wndWarmup) return true;
    Page().m_wndWarmup->SetFocus();
    return false;
  }));
  ASSERT_TRUE(input.Char(WXK_RETURN));
  EXPECT_TRUE(PumpUntil([dlg] { return dlg->GetReturnCode() == IDOK; }));
  EXPECT_EQ(2u, opened.size());
}

// The exercise list of the Details page from the keyboard: Ctrl+PgUp there
// goes back to General and Ctrl+PgDn from General comes back, as from the
// page's other fields. Its text grows with the screen's as the dialog's does
// (13 pixels to the dialog's 17 at the default font, 17 to 20 at 1.25): it
// never reads much smaller than the fields around it.
TEST_F(DailyWorkoutDlgTest, TheExerciseListTurnsPagesAndReadsAsTheDialog) {
  auto* dlg = Open(new CDailyWorkoutDlg(Now(), kStrength, nullptr, &doc()));
  CWorkoutSetList* list = dlg->GetDetailsPage()->GetExerciseList();
  ASSERT_TRUE(PumpShown(dlg));
  const double ratio = static_cast<double>(list->GetTextExtent("Ag").y) / dlg->GetTextExtent("Ag").y;
  EXPECT_GT(ratio, 0.7) << list->GetTextExtent("Ag").y << " against " << dlg->GetTextExtent("Ag").y;
  dlg->GetTabs()->SetSelection(1);
  CTestInput input;
  ASSERT_TRUE(PumpUntil([list] {
    if (wxWindow::FindFocus() == list) return true;
    list->SetFocus();
    return false;
  }));
  ASSERT_TRUE(input.Char(WXK_PAGEUP, wxMOD_CONTROL));
  EXPECT_TRUE(PumpUntil([dlg] { return dlg->GetTabs()->GetSelection() == 0; }));
  EXPECT_NE(list, wxWindow::FindFocus());
  ASSERT_TRUE(input.Char(WXK_PAGEDOWN, wxMOD_CONTROL));
  EXPECT_TRUE(PumpUntil([dlg] { return dlg->GetTabs()->GetSelection() == 1; }));
}

// Every stop Tab reaches on the Details page of a strength workout shows
// that it has the focus: its pixels differ with the focus and without.
TEST_F(DailyWorkoutDlgTest, EveryTabStopOfTheDetailsPageShowsItsFocus) {
  auto* dlg = Open(new CDailyWorkoutDlg(Now(), kStrength, nullptr, &doc()));
  ASSERT_TRUE(PumpShown(dlg));
  dlg->GetTabs()->SetSelection(1);
  CWorkoutDetailsDlg* details = dlg->GetDetailsPage();
  PumpIdle();
  std::vector<wxWindow*> stops;
  for (wxWindow* child : details->GetChildren())
    if (child->IsShownOnScreen() && child->IsEnabled() && child->AcceptsFocusFromKeyboard()) stops.push_back(child);
  ASSERT_GT(stops.size(), 3u);
  const auto pixels = [dlg](wxWindow* stop) {
    dlg->Raise();
    gallery_support::PumpEvents(150);
    return gallery_support::CaptureScreen(stop->GetScreenRect().Inflate(2));
  };
  for (wxWindow* stop : stops) {
    wxWindow* other = stop == stops.front() ? stops.back() : stops.front();
    ASSERT_TRUE(PumpUntil([other] {
      if (wxWindow::FindFocus() == other || (wxWindow::FindFocus() && other->IsDescendant(wxWindow::FindFocus()))) return true;
      other->SetFocus();
      return false;
    }));
    const wxImage without = pixels(stop);
    ASSERT_TRUE(PumpUntil([stop] {
      wxWindow* focus = wxWindow::FindFocus();
      if (focus == stop || (focus && stop->IsDescendant(focus))) return true;
      stop->SetFocus();
      return false;
    }));
    const wxImage with = pixels(stop);
    const bool same = without.GetWidth() == with.GetWidth() && without.GetHeight() == with.GetHeight() &&
                      std::equal(without.GetData(), without.GetData() + without.GetWidth() * without.GetHeight() * 3, with.GetData());
    EXPECT_FALSE(same) << typeid(*stop).name() << " " << stop->GetId() << " \"" << FromWx(stop->GetLabel()) << "\"";
  }
}

TEST_F(DailyWorkoutDlgTest, CancelAsksOnlyAboutChangesAndTheValueOverrideSetsItsFlags) {
  CWorkout workout;
  workout.Date = Now();
  workout.Activity = kRunning;
  workout.Duration = CTimeSpan(90000);  // 25 hours
  workout.Calories = 100;
  ASSERT_TRUE(db().StampAndAddWorkout(workout));
  g_currentProfile.EnergyUnit = 1;
  auto* dlg = Open(new CDailyWorkoutDlg(workout, nullptr, &doc()));
  EXPECT_EQ("25:00:00", Page().m_wndDuration->GetText());
  EXPECT_EQ("418", FromWx(Page().m_wndEnergy->GetLabel()));
  EXPECT_EQ("&kJ:", FromWx(Page().m_wndEnergyLabel->GetLabel()));
  // Only the time changed: no question.
  Page().m_wndTime->SetTime(9, 0);
  dlg->OnCancel();
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_EQ(IDCANCEL, dlg->GetReturnCode());

  dlg = Open(new CDailyWorkoutDlg(workout, nullptr, &doc()));
  // The energy value: the override dialog with the shown number.
  // It names the value and its unit, as the editor's label does.
  int shownValue = -1;
  std::string shownName, shownUnits;
  {
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* value = dynamic_cast<CNewValueDlg*>(dialog);
      if (!value) return static_cast<int>(wxID_NONE);
      shownValue = std::stoi(FromWx(value->m_wndActual->GetLabel()));
      shownName = FromWx(value->m_wndActualLabel->GetLabel());
      shownUnits = FromWx(value->m_wndActualUnit->GetLabel()) + "|" + FromWx(value->m_wndNewUnit->GetLabel());
      value->m_nNewValue = 836;
      return static_cast<int>(IDOK);
    });
    dlg->OnValueOverride(G::kIdEnergy);
  }
  EXPECT_EQ(418, shownValue);
  EXPECT_EQ("Actual energy:", shownName);
  EXPECT_EQ("kJ|kJ", shownUnits);
  EXPECT_EQ(200, dlg->GetWorkout().Calories);
  EXPECT_NE(0u, dlg->GetWorkout().Workout_Data & kWorkoutEnergyEntered);
  {
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* value = dynamic_cast<CNewValueDlg*>(dialog);
      if (!value) return static_cast<int>(wxID_NONE);
      value->m_nNewValue = 300000;  // more than the record holds
      return static_cast<int>(IDOK);
    });
    ui().QueueAnswer(IDOK);
    dlg->OnValueOverride(G::kIdEnergy);
  }
  EXPECT_EQ((std::vector<std::string>{"Please enter an energy value between 0 and 137102."}), Messages());
  EXPECT_EQ(200, dlg->GetWorkout().Calories);

  // A change asks; Cancel keeps the dialog, No closes without storing.
  ui().boxes.clear();
  ui().QueueAnswer(IDCANCEL);
  dlg->OnCancel();
  EXPECT_EQ((std::vector<std::string>{"Do you want to save the changes made to this workout?"}), Messages());
  EXPECT_TRUE(dlg->IsShown());
  ui().QueueAnswer(IDNO);
  dlg->OnCancel();
  EXPECT_EQ(IDCANCEL, dlg->GetReturnCode());
  CWorkout stored;
  ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(Now(), stored));
  doc().m_WorkoutRS.Close();
  EXPECT_EQ(100, stored.Calories);
  EXPECT_EQ(90000, stored.Duration.GetTotalSeconds());

  // Yes stores as OK does; the unchanged 25 hours stay.
  dlg = Open(new CDailyWorkoutDlg(workout, nullptr, &doc()));
  Page().m_wndNote->SetValue("kept");
  ui().QueueAnswer(IDYES);
  dlg->OnCancel();
  EXPECT_EQ(IDOK, dlg->GetReturnCode());
  ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(Now(), stored));
  doc().m_WorkoutRS.Close();
  EXPECT_EQ("kept", stored.Notes);
  EXPECT_EQ(90000, stored.Duration.GetTotalSeconds());
}

// A workout an import stored without the editor (a TCX run attached to an
// existing workout) holds its distance to the metre: 8.349598 km, shown as
// "8.35" or "8.3". Opened and left untouched, Cancel asks nothing, even after
// the distance's unit was chosen again (which reads the field), and OK keeps
// the distance whole; a typed distance is stored as typed.
TEST_F(DailyWorkoutDlgTest, ADistanceFromAFileIsNoChangeWhileItsFieldShowsIt) {
  g_currentProfile.PrefUnits = 1;
  for (const int twoDecimals : {1, 0}) {
    SCOPED_TRACE(twoDecimals ? "two decimals" : "one decimal");
    g_currentProfile.Use2DecWithDist = twoDecimals;
    CWorkout workout = AddRun(2325);
    workout.Distance = 8.349598f;
    workout.Distance_Unit = 1;
    workout.Pace = 3.590754f;
    workout.Pace_Unit = 1;
    workout.Calories = 285;
    workout.Fat = FatFromCalories(285);
    ASSERT_TRUE(db().UpdateWorkout(workout));

    auto* dlg = Open(new CDailyWorkoutDlg(workout, nullptr, &doc()));
    EXPECT_EQ(twoDecimals ? "8.35" : "8.3", FromWx(Page().m_wndDistance->GetValue()));
    dlg->OnCancel();
    EXPECT_EQ(IDCANCEL, dlg->GetReturnCode());
    dlg = Open(new CDailyWorkoutDlg(workout, nullptr, &doc()));
    Choose(Page().m_wndDistanceUnit, Page().m_wndDistanceUnit->GetSelection());
    dlg->OnCancel();
    EXPECT_EQ(IDCANCEL, dlg->GetReturnCode());
    EXPECT_TRUE(Messages().empty());

    dlg = Open(new CDailyWorkoutDlg(workout, nullptr, &doc()));
    dlg->OnOK();
    ASSERT_EQ(IDOK, dlg->GetReturnCode());
    CWorkout stored;
    ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(Now(), stored));
    doc().m_WorkoutRS.Close();
    EXPECT_EQ(8.349598f, stored.Distance);
    EXPECT_EQ(3.590754f, stored.Pace);
    // The unit chosen again works the pace out of the whole distance.
    dlg = Open(new CDailyWorkoutDlg(workout, nullptr, &doc()));
    Choose(Page().m_wndDistanceUnit, Page().m_wndDistanceUnit->GetSelection());
    dlg->OnOK();
    ASSERT_EQ(IDOK, dlg->GetReturnCode());
    ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(Now(), stored));
    doc().m_WorkoutRS.Close();
    EXPECT_EQ(8.349598f, stored.Distance);
    EXPECT_FLOAT_EQ(8349.598f / 2325, stored.Pace);

    dlg = Open(new CDailyWorkoutDlg(stored, nullptr, &doc()));
    Type(Page().m_wndDistance, "8.4");
    dlg->OnOK();
    ASSERT_EQ(IDOK, dlg->GetReturnCode());
    ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(Now(), stored));
    doc().m_WorkoutRS.Close();
    EXPECT_EQ(8.4f, stored.Distance);
    EXPECT_NEAR(8400.0 / 2325, stored.Pace, 0.001);
    TakeStoredDuration();
  }
}

// A new workout an import filled from its file (a heart-rate recording
// with its distance, pace, energy and heart rates): Cancel on it untouched
// asks nothing and adds nothing; changed, the question says that Yes adds
// it, with No as the default, so Enter does not store what the user meant
// to cancel; Yes adds it with the change.
TEST_F(DailyWorkoutDlgTest, CancelOnANewWorkoutFromAFileSaysWhatYesAdds) {
  g_currentProfile.PrefUnits = 1;
  CWorkout workout;
  workout.Reset();
  workout.ProfileId = g_currentProfileId;
  workout.Date = Now();
  workout.Activity = kRunning;
  workout.Duration = CTimeSpan(2325);
  workout.Distance = 8.349598f;
  workout.Distance_Unit = 1;
  workout.Pace = 3.590754f;
  workout.Pace_Unit = 1;
  workout.Calories = 285;
  workout.Fat = FatFromCalories(285);
  workout.HR = 151;
  workout.HR_Max = 178;
  auto stored = [this] {
    CWorkout found;
    const bool any = doc().m_WorkoutRS.FindExactWorkout(Now(), found) != 0;
    doc().m_WorkoutRS.Close();
    return any;
  };

  auto* dlg = Open(new CDailyWorkoutDlg(workout, TRUE, nullptr, &doc()));
  dlg->OnCancel();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(IDCANCEL, dlg->GetReturnCode());
  EXPECT_FALSE(stored());

  const std::string question =
      "You changed this workout from the file. Do you want to add it, with your changes, to the diary?";
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
    ui().boxes.clear();
    dlg = Open(new CDailyWorkoutDlg(workout, TRUE, nullptr, &doc()));
    Page().m_wndNote->SetValue("felt fresh");
    ui().QueueAnswer(answer);
    dlg->OnCancel();
    EXPECT_EQ(std::vector<std::string>{question}, Messages());
    ASSERT_FALSE(ui().boxes.empty());
    EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), ui().boxes[0].flags & MB_DEFBUTTON2);
    EXPECT_EQ(answer == IDYES ? IDOK : IDCANCEL, dlg->GetReturnCode());
    EXPECT_EQ(answer == IDYES, stored());
  }
}

// An ascent is typed in the profile's height unit and stored in metres: a
// run of 240 m reads 787 ft in English units, OK on it keeps its 240 m,
// 1000 ft typed are 305 m (304.8), and the metric editor then shows 305 m.
TEST_F(DailyWorkoutDlgTest, AnAscentIsTypedInTheProfilesUnitAndStoredInMetres) {
  CWorkout workout = AddRun(2700);
  workout.Ascent = 240;
  ASSERT_TRUE(db().UpdateWorkout(workout));
  struct Step {
    int prefUnits;
    const char* shown;
    const char* unit;
    const char* typed;  // nullptr: left as shown
    int stored;
  } steps[] = {
      {0, "787", "ft", nullptr, 240},
      {0, "787", "ft", "1000", 305},
      {1, "305", "m", nullptr, 305},
      {1, "305", "m", "250", 250},
      {0, "820", "ft", nullptr, 250},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.shown) + " " + step.unit);
    g_currentProfile.PrefUnits = step.prefUnits;
    CWorkout stored;
    ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(Now(), stored));
    doc().m_WorkoutRS.Close();
    auto* dlg = Open(new CDailyWorkoutDlg(stored, nullptr, &doc()));
    EXPECT_EQ(step.shown, FromWx(Page().m_wndAscent->GetValue()));
    EXPECT_EQ(step.unit, FromWx(Page().m_wndAscentUnit->GetLabel()));
    if (step.typed) Type(Page().m_wndAscent, step.typed);
    dlg->OnOK();
    ASSERT_EQ(IDOK, dlg->GetReturnCode());
    ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(Now(), stored));
    doc().m_WorkoutRS.Close();
    EXPECT_EQ(step.stored, stored.Ascent);
  }
  g_currentProfile.PrefUnits = 1;
}

// A temperature is typed in the profile's unit and stored in degrees
// Celsius: a run at 18 C reads 64 F in English units (64.4) and OK on it
// keeps its 18 C, 70 F typed are 21 C (21.1), the metric editor then shows
// 21 C; -5 C read 23 F; an emptied field stores none, and 64 F typed over
// nothing are 18 C (17.8).
TEST_F(DailyWorkoutDlgTest, ATemperatureIsTypedInTheProfilesUnitAndStoredInCelsius) {
  CWorkout workout = AddRun(2700);
  workout.SetTemperature(18);
  ASSERT_TRUE(db().UpdateWorkout(workout));
  struct Step {
    int prefUnits;
    const char* shown;
    const char* typed;  // nullptr: left as shown
    int stored;
  } steps[] = {
      {0, "64", nullptr, 18}, {0, "64", "70", 21}, {1, "21", nullptr, 21}, {1, "21", "-5", -5},
      {0, "23", nullptr, -5}, {0, "23", "", 0},    {0, "", "64", 18},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.shown) + (step.prefUnits ? " C" : " F"));
    g_currentProfile.PrefUnits = step.prefUnits;
    CWorkout stored;
    ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(Now(), stored));
    doc().m_WorkoutRS.Close();
    auto* dlg = Open(new CDailyWorkoutDlg(stored, nullptr, &doc()));
    EXPECT_EQ(step.shown, FromWx(Page().m_wndTemperature->GetValue()));
    EXPECT_EQ(step.prefUnits ? "\u00B0C" : "\u00B0F", FromWx(Page().m_wndTemperatureUnit->GetLabel()));
    if (step.typed) Type(Page().m_wndTemperature, step.typed);
    dlg->OnOK();
    ASSERT_EQ(IDOK, dlg->GetReturnCode());
    ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(Now(), stored));
    doc().m_WorkoutRS.Close();
    EXPECT_EQ(step.stored, stored.GetTemperature());
  }
  g_currentProfile.PrefUnits = 1;
}

// Every whole temperature and height a person types comes back as typed:
// each is taken as the field takes it, stored in the diary, read back
// through the workout recordset, and shown in the unit it was typed in, in
// the other unit (the value converted and rounded once) after a switch,
// with the editor opened there and left as it is, and as typed again after
// the switch back. The witness of the other unit is the definition of the
// units (1 ft = 0.3048 m, F = C x 9 / 5 + 32), not the program's own
// conversion. The field itself is typed into for a few of the values below.
TEST_F(DailyWorkoutDlgTest, EveryWholeTemperatureAndHeightReadsBackAsTyped) {
  struct SRange {
    int prefUnits;  // the unit it is typed in
    int first, last;
    bool height;
  };
  const SRange ranges[] = {{0, -40, 120, false}, {1, -40, 50, false}, {0, 1, 20000, true}, {1, 1, 6000, true}};
  const auto other = [](const SRange& r, int typed) {
    if (r.height) return static_cast<int>(std::lround(r.prefUnits ? typed / 0.3048 : typed * 0.3048));
    return static_cast<int>(std::lround(r.prefUnits ? typed * 9 / 5.0 + 32 : (typed - 32) * 5 / 9.0));
  };
  const auto text = [](const SRange& r, int value, int units) {
    if (r.height) return std::to_string(value) + (units ? " m" : " ft");
    return std::to_string(value) + (units ? " \u00B0C" : " \u00B0F");
  };
  for (const SRange& r : ranges) {
    SCOPED_TRACE(std::string(r.height ? "heights" : "temperatures") + (r.prefUnits ? " in metric" : " in English"));
    const CTime base(2009, 1, 1, 0, 0, 0);
    // Typed and stored, one run a minute.
    g_currentProfile.PrefUnits = r.prefUnits;
    ASSERT_TRUE(db().BeginTransaction());
    for (int typed = r.first; typed <= r.last; ++typed) {
      CWorkout w;
      w.Date = base + CTimeSpan((typed - r.first) * 60);
      w.Activity = kRunning;
      if (r.height)
        w.SetKeptAscent(HeightFromShown(typed, {}));
      else
        w.SetKeptTemperature(TemperatureFromShown(typed, {}));
      ASSERT_TRUE(db().AddWorkout(w));
    }
    ASSERT_TRUE(db().CommitTransaction());
    // Read back; each unit in turn, the typed one last.
    int count = 0;
    CWorkout w;
    for (BOOL found = doc().m_WorkoutRS.FindFirstWorkoutFromDay(base, w); found;
         found = doc().m_WorkoutRS.ReadWorkoutByDateNext(w), ++count) {
      const int typed = r.first + static_cast<int>((w.Date - base).GetTotalSeconds() / 60);
      for (const int units : {1 - r.prefUnits, r.prefUnits}) {
        g_currentProfile.PrefUnits = units;
        const int expected = units == r.prefUnits ? typed : other(r, typed);
        if (r.height) {
          const SKeptHeight kept = w.GetKeptAscent();
          ASSERT_EQ(text(r, expected, units), FormatAscent(kept)) << typed;
          ASSERT_TRUE(kept == HeightFromShown(ShownHeight(kept), kept)) << typed << ", left as shown";
        } else {
          const SKeptTemperature kept = w.GetKeptTemperature();
          ASSERT_EQ(text(r, expected, units), FormatTemperature(kept)) << typed;
          ASSERT_TRUE(kept == TemperatureFromShown(ShownTemperature(kept), kept)) << typed << ", left as shown";
        }
      }
    }
    doc().m_WorkoutRS.Close();
    EXPECT_EQ(r.last - r.first + 1, count);
    ASSERT_TRUE(db().BeginTransaction());
    ASSERT_TRUE(db().ExecuteSQL("test", "DELETE FROM Workout"));
    ASSERT_TRUE(db().CommitTransaction());
  }

  // The fields themselves: typed, OK, opened again in the other unit and
  // left, then in the typed unit again.
  const struct {
    int prefUnits;
    bool height;
    const char* typed;
    const char* converted;
  } fields[] = {
      {0, false, "32", "0"},   {0, false, "65", "18"}, {0, false, "0", "-18"}, {0, false, "-40", "-40"},
      {1, false, "0", "32"},   {1, false, "18", "64"}, {0, true, "100", "30"}, {0, true, "1", "0"},
      {0, true, "1000", "305"}, {0, true, "20000", "6096"}, {1, true, "30", "98"}, {1, true, "6000", "19685"},
  };
  CWorkout run = AddRun(2700);
  for (const auto& f : fields) {
    SCOPED_TRACE(std::string(f.typed) + (f.prefUnits ? " metric" : " English"));
    run.SetKeptAscent({});
    run.SetKeptTemperature({});
    ASSERT_TRUE(db().UpdateWorkout(run));
    for (const auto& [units, shown, typed] : {std::tuple{f.prefUnits, "", f.typed},
                                              std::tuple{1 - f.prefUnits, f.converted, ""},
                                              std::tuple{f.prefUnits, f.typed, ""}}) {
      g_currentProfile.PrefUnits = units;
      CWorkout stored;
      ASSERT_TRUE(doc().m_WorkoutRS.FindExactWorkout(run.Date, stored));
      doc().m_WorkoutRS.Close();
      auto* dlg = Open(new CDailyWorkoutDlg(stored, nullptr, &doc()));
      wxTextCtrl* box = f.height ? Page().m_wndAscent : Page().m_wndTemperature;
      EXPECT_EQ(shown, FromWx(box->GetValue()));
      if (*typed) Type(box, typed);
      dlg->OnOK();
      ASSERT_EQ(IDOK, dlg->GetReturnCode());
    }
  }
  g_currentProfile.PrefUnits = 1;
}

// A workout's seconds and days survive its reopening: stepping the
// duration's hours up and back down, then OK, stores the duration it had,
// with or without the seconds shown, for a run and for a 25-hour ultra.
TEST_F(DailyWorkoutDlgTest, AReopenedDurationKeepsItsSecondsThroughAStepUpAndDown) {
  const struct {
    int useSeconds;
    std::int64_t duration;
    const char* shown;
  } cases[] = {{1, 32 * 60 + 15, "0:32:15"}, {0, 32 * 60 + 15, "0:32"},
               {1, 25 * 3600 + 15, "25:00:15"}, {0, 25 * 3600 + 15, "25:00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    g_currentProfile.UseSeconds = c.useSeconds;
    const CWorkout workout = AddRun(c.duration);
    auto* dlg = Open(new CDailyWorkoutDlg(workout, nullptr, &doc()));
    CEGridTimeEdit* field = Page().m_wndDuration;
    ASSERT_EQ(0, field->Fields().ActiveField());
    EXPECT_EQ(c.shown, field->GetText());
    for (int key : {WXK_UP, WXK_DOWN}) {
      wxKeyEvent press(wxEVT_KEY_DOWN);
      press.m_keyCode = key;
      press.SetEventObject(field);
      field->GetEventHandler()->ProcessEvent(press);
    }
    EXPECT_EQ(c.shown, field->GetText());
    dlg->OnOK();
    EXPECT_EQ(IDOK, dlg->GetReturnCode());
    EXPECT_EQ(c.duration, TakeStoredDuration());
  }
}

// Without seconds the editor shows a duration as the lists of workouts do,
// rounded to the nearest minute, halves up (59:30 is "1:00" in the same-day
// list); the workout keeps its seconds through Cancel and OK, and a changed
// field keeps the seconds its rounding hid.
TEST_F(DailyWorkoutDlgTest, ADurationWithoutSecondsShowsItsNearestMinuteAndKeepsItsSeconds) {
  g_currentProfile.UseSeconds = 0;
  const struct {
    std::int64_t duration;
    const char* shown;
  } cases[] = {{59 * 60 + 30, "1:00"}, {59 * 60 + 29, "0:59"}, {38 * 60 + 45, "0:39"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const CWorkout workout = AddRun(c.duration);
    auto* dlg = Open(new CDailyWorkoutDlg(workout, nullptr, &doc()));
    EXPECT_EQ(c.shown, Page().m_wndDuration->GetText());
    // Untouched, it is no change: Cancel asks nothing.
    dlg->OnCancel();
    EXPECT_TRUE(ui().boxes.empty());
    EXPECT_EQ(IDCANCEL, dlg->GetReturnCode());
    // OK stores the seconds it had.
    dlg = Open(new CDailyWorkoutDlg(workout, nullptr, &doc()));
    dlg->OnOK();
    EXPECT_EQ(IDOK, dlg->GetReturnCode());
    EXPECT_EQ(c.duration, TakeStoredDuration());
  }

  // A minute more typed over 59:30 shown as 1:00 is 1:00:30, shown 1:01.
  auto* dlg = Open(new CDailyWorkoutDlg(AddRun(59 * 60 + 30), nullptr, &doc()));
  TypeIntoTimeField(Page().m_wndDuration, "1:01");
  EXPECT_EQ("1:01", Page().m_wndDuration->GetText());
  dlg->OnOK();
  EXPECT_EQ(3630, TakeStoredDuration());
}

// A distance with more decimals than the profile shows (6.42 km, shown
// "6.4" without "Use 2 decimals with distance") stays 6.42 through an
// untouched OK and through the spin stepped up and back down, its pace
// with it; a distance typed is the one typed, and a text that is no
// number is refused by OK.
TEST_F(DailyWorkoutDlgTest, AReopenedDistanceKeepsTheDecimalsItsFieldDoesNotShowAndNoNumberIsRefused) {
  g_currentProfile.Use2DecWithDist = 0;
  const auto addRun = [&] {
    CWorkout run;
    run.Date = Now();
    run.Activity = kRunning;
    run.Duration = CTimeSpan(1935);
    run.Distance = 6.42f;
    run.Distance_Unit = 1;  // km
    run.Pace = 6420.0f / 1935.0f;
    EXPECT_TRUE(db().StampAndAddWorkout(run));
    return run;
  };
  const auto takeStored = [&] {
    CWorkout stored;
    EXPECT_TRUE(doc().m_WorkoutRS.FindExactWorkout(Now(), stored));
    doc().m_WorkoutRS.Close();
    EXPECT_TRUE(db().DeleteWorkout(stored));
    return stored;
  };
  for (const char* way : {"untouched", "spin"}) {
    SCOPED_TRACE(way);
    auto* dlg = Open(new CDailyWorkoutDlg(addRun(), nullptr, &doc()));
    EXPECT_EQ("6.4", FromWx(Page().m_wndDistance->GetValue()));
    if (std::string(way) == "spin") {
      Page().m_wndDistanceSpin->onDelta(10);
      EXPECT_EQ("6.5", FromWx(Page().m_wndDistance->GetValue()));
      Page().m_wndDistanceSpin->onDelta(-10);
      EXPECT_EQ("6.4", FromWx(Page().m_wndDistance->GetValue()));
    }
    dlg->OnOK();
    ASSERT_EQ(IDOK, dlg->GetReturnCode());
    const CWorkout stored = takeStored();
    EXPECT_NEAR(6.42, stored.Distance, 1e-4);
    EXPECT_NEAR(6420.0 / 1935.0, stored.Pace, 1e-4);
  }
  // Typed over without selecting first: the field lets the second point
  // through, and OK says so rather than storing no distance.
  auto* dlg = Open(new CDailyWorkoutDlg(addRun(), nullptr, &doc()));
  Page().m_wndDistance->SetValue("6.46.4");  // its six characters
  ui().QueueAnswer(IDOK);
  dlg->OnOK();
  EXPECT_NE(IDOK, dlg->GetReturnCode());
  EXPECT_EQ(std::vector<std::string>{"Please enter a number."}, Messages());
  ui().boxes.clear();
  Page().m_wndDistance->SetValue("6.5");
  dlg->OnOK();
  ASSERT_EQ(IDOK, dlg->GetReturnCode());
  EXPECT_NEAR(6.5, takeStored().Distance, 1e-4);
}

TEST_F(DailyWorkoutDlgTest, TimeClashAndFailuresKeepTheDialogOpen) {
  CWorkout other;
  other.Date = Now();
  other.Activity = kRunning;
  ASSERT_TRUE(db().StampAndAddWorkout(other));
  const std::string before = DumpDiary();
  auto* dlg = Open(new CDailyWorkoutDlg(Now(), kRunning, nullptr, &doc()));
  TypeIntoTimeField(Page().m_wndDuration, "0:30:00");
  ui().QueueAnswer(IDOK);
  dlg->OnOK();
  EXPECT_EQ((std::vector<std::string>{
                "A workout already exists at the exact same time. Please enter a different time."}),
            Messages());
  EXPECT_TRUE(dlg->IsShown());
  EXPECT_EQ(before, DumpDiary());

  ui().boxes.clear();
  Page().m_wndTime->SetTime(16, 45);
  FailOn("INSERT", "Workout");
  ui().QueueAnswer(IDOK);
  dlg->OnOK();
  EXPECT_EQ((std::vector<std::string>{
                "The information could not be stored due to an unexpected system error."}),
            Messages());
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONERROR), ui().boxes[0].flags);
  EXPECT_TRUE(dlg->IsShown());
  EXPECT_EQ(before, DumpDiary());
}

}  // namespace
