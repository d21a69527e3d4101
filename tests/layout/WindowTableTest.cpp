// Every dialog, wizard page and property page of the diary, opened on a
// seeded diary (tests/layout/SeededDiary.h) and looked at by the layout check
// (tests/support/LayoutCheck.h): no clipped text, no control outside its
// parent, no overlapping siblings, no column narrower than its text.
//
// The table below is the one list of windows. Each row names the window
// (also the name of its screenshot), opens it shown, and says which page of
// its wizard or tabs to show (-1: none). ctest runs the program twice: at the
// default font and at a 1.25 times larger one (GDK_DPI_SCALE=1.25).
//
// With ZOLM_SCREENSHOTS=<folder> each case also writes <folder>/<name>.png
// (`make screenshots`, at both fonts: the larger one's in
// build/screenshots/large-font).
//
// To add a window: add a row to kWindows with a lambda that builds it over
// the fixture's diary (`t.doc()`, `t.frame()`) and returns it; the case
// shows it.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/imagpng.h>
#include <wx/popupwin.h>
#include <wx/prntbase.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "controls/AccelSpinButtonCtrl.h"
#include "controls/DateField.h"
#include "controls/DecSpinButtonCtrl.h"
#include "controls/DrawnTexts.h"
#include "controls/EGridTimeEdit.h"
#include "controls/Explorer.h"
#include "controls/ListCtrlEx.h"
#include "controls/MsgBox.h"
#include "controls/ReportListExtents.h"
#include "controls/SplashWnd.h"
#include "controls/WaitWnd.h"
#include "controls/WizardSheet.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/PrintCanvas.h"
#include "core/records/PredefinedExercises.h"
#include "core/system/AppSettings.h"
#include "devices/RouteMapPage.h"
#include "devices/gui/GarminViewDlg.h"
#include "devices/gui/HrmConnection.h"
#include "devices/gui/Hrb2HrmDialog.h"
#include "platform/Launcher.h"
#include "platform/gui/WaitWindow.h"
#include "shell/dialogs/ProgressDlg.h"
#include "shell/dialogs/SearchingDlg.h"
#include "shell/frame/HrbConversion.h"
#include "shell/frame/ImportProgressWnd.h"
#include "shell/frame/WaitWindows.h"
#include "tests/devices/GarminTestSupport.h"
#include "tests/devices/HrbBlockBuilder.h"
#include "tests/layout/SeededDiary.h"
#include "tests/support/GalleryApp.h"
#include "tests/support/GuiPump.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/QuickViewHostFrame.h"
#include "tests/support/TabOrderCheck.h"
#include "tests/support/TestInput.h"
#include "tests/support/TimeFieldInput.h"
#include "shell/options/OptionControls.h"
#include "platform/gui/WxText.h"

#include "core/text/DayStart.h"
#include "core/text/Period.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/TrainingZones.h"
#include "core/profile/UserProfile.h"
#include "core/food/FoodDB.h"
#include "core/food/FoodHelpers.h"
#include "core/food/MealSchedule.h"
#include "core/db/DiaryAccess.h"
#include "devices/HrmComFactory.h"
#include "devices/HrmExerciseSets.h"
#include "devices/HrmMonitorState.h"
#include "devices/HrmSimulatedMonitor.h"
#include "devices/gui/ExistingWorkoutDlg.h"
#include "devices/gui/ExportDlg.h"
#include "devices/gui/GarminDownloadDlg.h"
#include "devices/gui/GarminExercisePage.h"
#include "devices/gui/GarminPropertySheet.h"
#include "devices/gui/HrmExercisePages.h"
#include "devices/gui/HrmExerciseSetPages.h"
#include "devices/gui/HrmExerciseSettingsPage.h"
#include "devices/gui/HrmGeneralSettingsPage.h"
#include "devices/gui/HrmPropertySheet.h"
#include "devices/gui/ImportExistingDlg.h"
#include "devices/gui/HrmConnectUpLinkDlg.h"
#include "devices/gui/HrmExistingWorkoutDlg.h"
#include "devices/gui/HrmSettingsDlgs.h"
#include "devices/gui/PolarConnectDlg.h"
#include "diet/gui/DietSchedulePage.h"
#include "diet/gui/DishDialogs.h"
#include "diet/gui/NewFoodItemDlg.h"
#include "diet/gui/NutritionFactsDlg.h"
#include "shell/dialogs/ChooseMonthDlg.h"
#include "shell/dialogs/PasteToDlg.h"
#include "shell/frame/Startup.h"
#include "shell/options/OptionsPolarConnectionDlg.h"
#include "shell/options/ProfileDialogs.h"
#include "workouts/BackToBackWorkoutDlg.h"
#include "workouts/DeleteWorkoutDlg.h"
#include "workouts/TrackableGearDlg.h"
#include "workouts/activity/NewActivityDlg.h"
#include "workouts/editor/PctCalculatorDlg.h"
#include "workouts/items/CalendarMonth.h"
#include "workouts/items/gui/MuscleChartPicture.h"
#include "workouts/items/gui/TypedNameCourseDlg.h"
#include "workouts/items/gui/TypedNameDlg.h"
#include "workouts/tracking/WorkoutCalendar.h"
#include "workouts/tracking/WorkoutChartDlg.h"
#include "devices/gui/ImportWizard.h"
#include "diet/gui/DailyMealDlg.h"
#include "diet/gui/DietDlg.h"
#include "diet/gui/FavoriteFoodDlg.h"
#include "diet/gui/FoodAmountDlg.h"
#include "diet/gui/FoodBrowserDlg.h"
#include "diet/gui/FoodOrganizerDlg.h"
#include "diet/gui/ResultsDlg.h"
#include "diet/gui/SearchFoodDlg.h"
#include "core/text/Units.h"
#include "diet/health/DailyHealthDlg.h"
#include "diet/health/DietWizard.h"
#include "diet/health/WelcomeWizard.h"
#include "shell/dialogs/AboutDlg.h"
#include "shell/dialogs/BackupDlg.h"
#include "shell/dialogs/CalculatorsDlg.h"
#include "shell/options/DisplayOptionsDlgs.h"
#include "shell/dialogs/EnterNameDlg.h"
#include "shell/dialogs/FindDlg.h"
#include "shell/frame/MainFrame.h"
#include "shell/options/MyProfileDlg.h"
#include "shell/dialogs/NewDlg.h"
#include "shell/dialogs/NewValueDlg.h"
#include "shell/dialogs/PeriodDlg.h"
#include "shell/dialogs/PurgeDlg.h"
#include "shell/frame/QVBaseWnd.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/ReportInfo.h"
#include "shell/options/SystemOptionsDlgs.h"
#include "shell/options/TrackedItemsDlgs.h"
#include "views/QVSummaryPanes.h"
#include "views/ViewFeatures.h"
#include "views/chart/ChartKinds.h"
#include "views/report/ReportCatalogue.h"
#include "workouts/AdvFilterDlg.h"
#include "workouts/PersonalBestDlg.h"
#include "workouts/TrackableGearsDlg.h"
#include "workouts/activity/ActivityOrganizerDlg.h"
#include "workouts/activity/ChooseActivityDlg.h"
#include "workouts/editor/DailyWorkoutDlg.h"
#include "workouts/editor/WorkoutGeneralDlg.h"
#include "workouts/editor/ExerciseWorkoutDlg.h"
#include "workouts/editor/IntervalWorkoutDlg.h"
#include "workouts/editor/KelvorDlg.h"
#include "workouts/items/gui/TypedNameCustomFieldDlg.h"
#include "workouts/items/gui/TypedNameExerciseDlg.h"
#include "workouts/tracking/GoalsDlg.h"
#include "workouts/zones/TrainingZonesCalcDlg.h"
#include "workouts/zones/TrainingZonesDlg.h"

namespace {

// The child of `parent` in `tree` whose name is `text`; none when no child is.
wxTreeItemId ChildNamed(const wxTreeCtrl& tree, const wxTreeItemId& parent, const wxString& text) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tree.GetFirstChild(parent, cookie); item.IsOk(); item = tree.GetNextChild(parent, cookie))
    if (tree.GetItemText(item) == text) return item;
  return wxTreeItemId();
}

// Opens "Dairy and Egg Products" and chooses "Milk" in a food tree, as the
// user's clicks do: the group's button opens it, a click on the category
// selects it. False where either is missing.
bool ChooseMilk(wxTreeCtrl& tree) {
  const wxTreeItemId dairy = ChildNamed(tree, tree.GetRootItem(), "Dairy and Egg Products");
  if (!dairy.IsOk()) return false;
  tree.Expand(dairy);
  PumpIdle();
  const wxTreeItemId milk = ChildNamed(tree, dairy, "Milk");
  if (!milk.IsOk()) return false;
  tree.SelectItem(milk);
  PumpIdle();
  return true;
}

// The food table's look-alikes: the five 2 % milks and two frozen New
// Zealand lambs, whose names run alike past any list's width. Their numbers,
// found by their names.
std::vector<std::int32_t> LookAlikeFoods() {
  const char* const beginnings[] = {
      "Milk, reduced fat, fluid, 2% milkfat, ",
      "Lamb, New Zealand, imported, frozen, composite of trimmed retail cuts, separable lean and fat, "};
  std::vector<std::int32_t> numbers;
  const CFoodDB* foods = GetFoodDatabase();
  for (std::uint32_t i = 0; foods != nullptr && i < foods->GetFoodCount(); ++i) {
    const SFOODENTRY* food = foods->GetFood(i);
    const std::string name = food != nullptr ? foods->GetFoodDisplayName(food) : std::string();
    for (const char* beginning : beginnings)
      if (name.rfind(beginning, 0) == 0) numbers.push_back(food->Number());
  }
  return numbers;
}

// Every two rows of a list of foods the window shows that read alike though
// their foods' names differ, a line each: the list, the text both show and
// the two names. The meal editor's items, the favourites, Search Food's
// results, the Food Browser's list and its tree's open branches, and the
// Food Organizer's list, each row as it shows it.
std::string FoodRowsReadingAlike(wxWindow* window) {
  struct SList {
    const char* name;
    std::vector<std::pair<std::string, std::string>> rows;  // shown, whole name
  };
  std::vector<SList> lists;
  if (auto* editor = dynamic_cast<CDailyMealDlg*>(window)) {
    SList list{"meal items", {}};
    for (unsigned row = 0; row < editor->m_wndItems->GetCount() && row < editor->GetItems().size(); ++row) {
      const CMealItem& item = editor->GetItems()[row];
      // The line's amount and energy aside, which two foods may share.
      const std::string line = FromWx(editor->m_wndItems->GetString(row));
      const std::string rest = FormatMealItemSummary(item).substr(item.GetFoodText().size());
      const bool ends = line.size() >= rest.size() && line.compare(line.size() - rest.size(), rest.size(), rest) == 0;
      list.rows.emplace_back(ends ? line.substr(0, line.size() - rest.size()) : line, item.GetFoodText());
    }
    lists.push_back(list);
  }
  if (auto* favourites = dynamic_cast<CFavoriteFoodDlg*>(window)) {
    SList list{"favourites", {}};
    for (std::size_t row = 0; row < favourites->m_wndList->GetItemCount(); ++row)
      if (const SFavoriteRow* food = favourites->m_wndList->GetFood(static_cast<int>(row)))
        list.rows.emplace_back(favourites->m_wndList->ShownNameAt(static_cast<int>(row)), food->text);
    lists.push_back(list);
  }
  if (auto* search = dynamic_cast<CSearchFoodDlg*>(window)) {
    SList list{"search results", {}};
    for (std::size_t row = 0; row < search->m_wndResults->GetResults().size(); ++row)
      list.rows.emplace_back(search->m_wndResults->ShownNameAt(row), search->m_wndResults->GetResults()[row].text);
    lists.push_back(list);
  }
  if (auto* browser = dynamic_cast<CFoodBrowserDlg*>(window)) {
    SList list{"food browser", {}};
    for (int row = 0; row < browser->GetRowCount(); ++row)
      list.rows.emplace_back(browser->m_wndList->GetItemText(row, 0), browser->GetRowFood(row).name);
    lists.push_back(list);
    // The group tree: the items of each open branch, each as far as the
    // tree's width shows it (the tree cuts a longer text at its edge).
    wxTreeCtrl& tree = *browser->m_wndTree;
    const auto inSight = [&tree](const wxTreeItemId& item) {
      std::string text = FromWx(tree.GetItemText(item));
      wxRect rect;
      if (!tree.GetBoundingRect(item, rect, true)) return text;
      wxFont font = tree.GetFont();
      if (tree.IsBold(item)) font.MakeBold();
      const int room = tree.GetClientSize().x - rect.x;
      const auto width = [&](const std::string& part) {
        int x = 0;
        tree.GetTextExtent(wxString::FromUTF8(part), &x, nullptr, nullptr, nullptr, &font);
        return x;
      };
      while (!text.empty() && width(text) > room) text.pop_back();
      return text;
    };
    wxTreeItemIdValue groups;
    for (wxTreeItemId group = tree.GetFirstChild(tree.GetRootItem(), groups); group.IsOk();
         group = tree.GetNextChild(tree.GetRootItem(), groups)) {
      if (!tree.IsExpanded(group)) continue;
      SList branch{"food browser's tree", {}};
      wxTreeItemIdValue cookie;
      for (wxTreeItemId item = tree.GetFirstChild(group, cookie); item.IsOk(); item = tree.GetNextChild(group, cookie))
        branch.rows.emplace_back(inSight(item), browser->GetNodeName(item));
      lists.push_back(branch);
    }
  }
  if (auto* organizer = dynamic_cast<CFoodOrganizerDlg*>(window)) {
    SList list{"food organizer", {}};
    for (std::size_t row = 0; row < organizer->GetRows().size(); ++row)
      list.rows.emplace_back(FromWx(organizer->m_wndList->GetItemText(static_cast<long>(row))),
                             organizer->GetRows()[row].text);
    lists.push_back(list);
  }
  std::string faults;
  for (const SList& list : lists) {
    std::map<std::string, std::string> nameByText;
    for (const auto& [shown, name] : list.rows) {
      const auto [at, added] = nameByText.emplace(shown, name);
      if (!added && at->second != name)
        faults += std::string(list.name) + ": \"" + shown + "\" for \"" + at->second + "\" and \"" + name + "\"\n";
    }
  }
  return faults;
}

class WindowTable;
using Opener = std::function<wxWindow*(WindowTable&)>;

// Keeps a window that a worker thread feeds as it is at one moment of the
// work: once `reached` holds, the notices worker threads post to the UI
// thread (the toolkit's calls queued on the application) are dropped, so
// the window shows that moment while the worker goes on, or waits for an
// answer, until the window goes. The notices run in the order they were
// posted, so the moment does not depend on how fast the worker is.
class CWorkerNoticeHold : public wxEventFilter {
 public:
  explicit CWorkerNoticeHold(std::function<bool()> reached) : reached_(std::move(reached)) {
    wxEvtHandler::AddFilter(this);
  }
  ~CWorkerNoticeHold() override { wxEvtHandler::RemoveFilter(this); }
  CWorkerNoticeHold(const CWorkerNoticeHold&) = delete;
  CWorkerNoticeHold& operator=(const CWorkerNoticeHold&) = delete;
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() != wxEVT_ASYNC_METHOD_CALL || event.GetEventObject() != wxTheApp)
      return Event_Skip;
    if (!held_) held_ = reached_();
    return held_ ? Event_Processed : Event_Skip;
  }
  bool Held() const { return held_; }

 private:
  std::function<bool()> reached_;
  bool held_ = false;
};

struct SWindowCase {
  const char* name;  // also the screenshot's file name
  Opener open;
  int page = -1;  // the wizard page or tab to show; -1: as it opens
  // Not yet laid out for its text at both fonts: what is still wrong. Its
  // faults are printed and the case is skipped instead of failed, until the
  // window is mended and the note removed.
  const char* pending = nullptr;
};

void PrintTo(const SWindowCase& row, std::ostream* out) { *out << row.name; }

class WindowTable : public SeededDiaryTest, public ::testing::WithParamInterface<SWindowCase> {
 public:
  wxFrame* frame() { return frame_; }
  CWorkout& strength() { return strength_; }
  CWorkout& run() { return run_; }
  CWorkout& ride() { return ride_; }
  CMeal& meal() { return meal_; }
  CHealth& health() { return health_; }
  std::vector<CWorkoutSet>& strengthSets() { return strengthSets_; }
  // The running shoes, a gear that counts distance.
  const CTypedName& shoes() { return shoes_; }
  // A food category an import finds already there (the dialog keeps a reference).
  const CTypedName& category() { return category_; }
  // What the dialogs that edit a record in place are given (they keep a
  // reference): an interval set, training zones, a meal's place in the
  // day's schedule, a dish, a monitor's reminder.
  CWorkoutSet& intervalSet() { return intervalSet_; }
  CTrainingZones& zones() { return zones_; }
  SMEALSCHEDULEENTRY& schedule() { return schedule_; }
  const CTypedName& dish() { return dish_; }
  // The food with the longest name, as the food table holds it.
  const SFOODENTRY& longFood() { return *GetFoodDatabase()->FindFood(LongFood()); }
  // The unit of the long food's first measure as the food browser passes
  // it on: the measure's key negated (a positive number is a unit code).
  int longFoodMeasure() {
    const SFOODMEASURE* measure = GetFoodDatabase()->GetFirstMeasure(&longFood());
    return measure != nullptr ? -measure->Key() : 0;
  }
  using SeededDiaryTest::doc;
  using SeededDiaryTest::home;
  bool OpenShown(const SWindowCase& row);
  // Answers the next message box the window shows with OK.
  void AnswerOk() { ui().QueueAnswer(IDOK); }
  // Walks the wizard from its first page to page `page` as a user does:
  // each page filled by `fill` as it comes, then left with Next; the last
  // one is filled too unless `fillLast` is false (the page as it comes).
  static wxWindow* WalkTo(CWizardSheet* wizard, int page, const std::function<void(CWizardPage*)>& fill,
                          bool fillLast = true) {
    const std::vector<CWizardPage*>& pages = wizard->GetPages();
    for (;;) {
      CWizardPage* active = wizard->GetActivePage();
      const auto at = std::find(pages.begin(), pages.end(), active) - pages.begin();
      if (fill && (at < page || fillLast)) fill(active);
      if (at >= page) break;
      wizard->PressNext();
      if (wizard->GetActivePage() == active) {
        ADD_FAILURE() << "Next stays on page " << at;
        break;
      }
    }
    return wizard;
  }
  // The welcome wizard of a first start, walked to `page`; `filled`: that
  // page too as the user fills it in, else as it comes.
  wxWindow* Welcome(int page, bool filled = true) {
    // A first start: a profile without a name or personal details, and no
    // diet goals yet.
    g_currentProfile.Name.clear();
    g_currentProfile.Gender = -1;
    g_currentProfile.Year = 0;
    g_currentProfile.Weight = 0;
    g_currentProfile.Height = 0;
    g_currentProfile.ActivityLevel = -1;
    WriteDietGoals(SDIETGOALS{}, g_dietGoalsRecord.Blob);
    auto* wizard = new CWelcomeWizard(nullptr);
    wizard->m_bFirstRun = true;
    wizard->Show();
    wizard->StartPages();
    return WalkTo(wizard, page, &FillWelcomePage, filled);
  }
  // What a new user enters on each page of the welcome wizard.
  static void FillWelcomePage(CWizardPage* page) {
    if (auto* p = dynamic_cast<CWelcomeProfile*>(page)) {
      p->m_wndName->ChangeValue("Ann Kowalczyk");
    } else if (auto* p = dynamic_cast<CWelcomeUnits*>(page)) {
      p->m_wndMetric->SetValue(true);
    } else if (auto* p = dynamic_cast<CWelcomePersonalInfo*>(page)) {
      p->m_wndGender->SetSelection(0);
      p->m_wndYear->ChangeValue("1985");
      p->m_wndWeight->ChangeValue("71");
      p->m_wndHeightMajor->ChangeValue("1");
      p->m_wndHeightMinor->ChangeValue("68");
      p->m_wndActivity->SetSelection(1);
    } else if (auto* p = dynamic_cast<CDietUsage*>(page)) {
      p->m_wndFollow->SetValue(true);
    } else if (auto* p = dynamic_cast<CDietWeightGoal*>(page)) {
      p->m_wndTarget->ChangeValue("65");
    } else if (auto* p = dynamic_cast<CDietDuration*>(page)) {
      p->m_wndEnd->SetDate(CTime(2024, 7, 31, 0, 0, 0));
      p->UpdateDurationChoice(CDietDuration::IDC_END);
    } else if (auto* p = dynamic_cast<CWelcomePoints*>(page)) {
      p->m_wndUsePoints->SetValue(true);
      p->m_wndPoints->ChangeValue("24");
      p->EnableTarget();
    } else if (auto* p = dynamic_cast<CWelcomeWorkouts*>(page)) {
      p->m_wndSeconds->SetValue(true);
      p->m_wndFirstDay->SetSelection(2);
    }
  }
  // The diet wizard on the diary's goal, walked to `page`: the user goes
  // through the goal's pages as they come. The diet plan's page (4) follows
  // the first page when the user tracks food without a goal.
  // The health editor on a record of the widest values its fields hold,
  // in the profile's unit system (`metric`) with one decimal.
  wxWindow* WidestHealthEditor(bool metric) {
    g_currentProfile.PrefUnits = metric ? 1 : 0;
    g_currentProfile.Use1DecWithBodyWeight = 1;
    health_.Weight = metric ? 225.0f : 500.0f / kPoundsPerKilogram;
    health_.SetEnteredWeight(metric ? 225.0f : 500.0f, metric ? TRUE : FALSE);
    health_.Body_Fat = 99.9f;
    health_.BPM = 240;
    health_.BP_Systolic = 250;
    health_.BP_Diastolic = 250;
    return new CDailyHealthDlg(health_, nullptr, &doc());
  }
  static wxWindow* DietWizard(int page) {
    auto* wizard = new CDietWizard(nullptr);
    wizard->Show();
    wizard->Start();
    return WalkTo(wizard, page, [page](CWizardPage* shown) {
      if (auto* usage = dynamic_cast<CDietUsage*>(shown); usage != nullptr && page == 4)
        usage->m_wndTrackOnly->SetValue(true);
    });
  }
  // The monitor's exercise list page in its sheet: as a new user first sees
  // it (no mirror yet: what the sets are for, then five empty sets), or over
  // the sets a user keeps in the mirror (`kept`: the hill intervals, a tempo
  // run of three timers with a recovery, an easy run in a zone); `edited`: as
  // after the first set was edited, Finish renamed Apply and the hint that
  // says so shown under the list.
  wxWindow* ExerciseList(bool kept, bool edited) {
    if (kept) {
      g_hrmState.Sets[0] = HillsSet();
      SHRMEXERCISESET& tempo = g_hrmState.Sets[1];
      tempo = TimedSet("Tempo", {900, 1200, 600}, {{125, 145}, {150, 165}, {110, 130}});
      tempo.RecoveryEnabled = 1;
      tempo.RecoveryTime = 300;
      SHRMEXERCISESET& easy = g_hrmState.Sets[2];
      easy.Size = sizeof easy;
      std::snprintf(easy.Name, sizeof easy.Name, "%s", "Easy");
      easy.HRLimit1Enabled = 1;
      easy.HRLimit1Lower = 120;
      easy.HRLimit1Upper = 140;
      if (!g_currentProfile.EnsureDataFolder() || !SaveExercisesIni(SHRMEXERCISESET::kCount)) return nullptr;
      g_hrmState = CHrmMonitorState();  // the page reads them back from the mirror
    } else {
      AnswerOk();  // what the exercise sets are for, without a monitor linked
    }
    auto* sheet = new CHrmPropertySheet(frame_, 2);
    auto* page = new CHrmExerciseSettingsPage(sheet);
    sheet->AddPage(page);
    sheet->Show();
    sheet->SetActivePage(page);
    if (edited) page->MarkSetEdited(0);
    return sheet;
  }
  // The wizard of a monitor's exercise set, on set 1 (the hill intervals) of
  // a monitor of the family that takes every kind of set.
  wxWindow* ExerciseSetWizard() {
    g_hrmState.Ident.Family = 12;
    g_hrmState.EditedSet = 1;
    g_hrmState.Sets[0] = HillsSet();
    auto* wizard = new CWizardSheet(frame_, "Exercise Set");
    AddExerciseSetPages(wizard);
    wizard->Show();
    wizard->Start();
    return wizard;
  }
  // A set named `name` whose three timers each run their seconds within
  // their limits (lower and upper bpm).
  static SHRMEXERCISESET TimedSet(const char* name, const int (&seconds)[3], const int (&limits)[3][2]) {
    SHRMEXERCISESET set;
    set.Size = sizeof set;
    std::snprintf(set.Name, sizeof set.Name, "%s", name);
    set.Timer1Enabled = set.Timer2Enabled = set.Timer3Enabled = 1;
    set.Timer1 = seconds[0];
    set.Timer2 = seconds[1];
    set.Timer3 = seconds[2];
    set.HRLimit1Enabled = set.HRLimit2Enabled = set.HRLimit3Enabled = 1;
    set.HRLimit1Lower = limits[0][0];
    set.HRLimit1Upper = limits[0][1];
    set.HRLimit2Lower = limits[1][0];
    set.HRLimit2Upper = limits[1][1];
    set.HRLimit3Lower = limits[2][0];
    set.HRLimit3Upper = limits[2][1];
    return set;
  }
  // A set a user made: hill intervals of three minutes each, six of them
  // with 90 s recoveries, warm-up and cool-down of ten minutes, a heart-rate
  // zone for each phase.
  static SHRMEXERCISESET HillsSet() {
    SHRMEXERCISESET set = TimedSet("Hills", {600, 180, 600}, {{120, 140}, {155, 172}, {110, 130}});
    set.IntervalsEnabled = 1;
    set.IntervalType = 1;  // each work period lasts its timer
    set.IntervalCount = 6;
    set.IntervalEndHR = 170;
    set.IntervalDistKm = 8;
    set.RecoveryEnabled = 1;
    set.RecoveryTime = 90;
    set.RecoveryHR = 120;
    set.RecoveryDistKm = 4;
    return set;
  }
  // The monitor's general settings page showing one of its panels (0 user,
  // 1 watch, 2 reminders, 3 monitor functions, 4 bicycles).
  wxWindow* GeneralSettings(int panel) {
    // What the monitor sends over its link: Ann's own settings (born 1985,
    // 168 cm, 68 kg, 185 bpm, as her profile says), her watch and two
    // bicycles, and three of the seven reminders set.
    g_hrmState.Link.Size = sizeof(SHRMLINK);
    g_hrmState.Link.Cable = 1;
    g_hrmState.Ident.Family = 12;  // an S710, whose settings have all five panels
    SHrmSettingsRecords& settings = g_hrmState.Settings;
    settings.Reset();
    SHRMUSER& user = settings.User;
    user.DateOfBirth = 19850412;
    user.ActivityLevel = 2;
    user.MaxHR = 185;
    user.VO2max = 44;
    user.UserSex = 1;
    user.WeightKg = 68;
    user.WeightLbs = 150;
    user.HeightCm = 168;
    user.HeightFt = 5;
    user.HeightInches = 6;
    std::snprintf(user.Name, sizeof user.Name, "%s", "Ann");
    user.MonitorID = 1;
    user.OwnIndex = 47;
    user.HRMaxP = 1;
    user.ButtonSound = 1;
    user.Help = 1;
    user.SamplingRate = 5;
    SHRMWATCH& watch = settings.Watch;
    watch.Time1 = 7 * 3600 + 42 * 60;
    watch.Time2 = 13 * 3600 + 42 * 60;
    watch.Date = 20240510;
    watch.AlarmEnabled = 1;
    watch.AlarmTime = 6 * 3600 + 30 * 60;
    const struct {
      const char* id;
      int wheel;
    } bikes[] = {{"Road", 2096}, {"MTB", 2155}};
    for (int b = 0; b < 2; ++b) {
      std::snprintf(settings.Bikes.Bike[b].BikeID, sizeof settings.Bikes.Bike[b].BikeID, "%s", bikes[b].id);
      settings.Bikes.Bike[b].WheelSize = bikes[b].wheel;
      settings.Bikes.Bike[b].SensorSpeed = 1;
    }
    settings.Bikes.Bike[0].SensorCadence = 1;
    settings.Bikes.BikeInUse = 1;
    const struct {
      const char* text;
      int date, time, repeat, exercise;
    } reminders[] = {{"Longrun", 20240512, 7 * 3600, 3, 1},
                     {"Swim", 20240514, 18 * 3600 + 30 * 60, 3, 0},
                     {"Weigh", 20240511, 6 * 3600 + 45 * 60, 2, 0}};
    for (int i = 0; i < SHRMREMINDER::kCount; ++i) {
      SHRMREMINDER& reminder = settings.Reminders[i];
      reminder.Size = sizeof reminder;
      reminder.Number = i;
      if (i >= static_cast<int>(std::size(reminders))) continue;
      reminder.Active = 1;
      reminder.Date = reminders[i].date;
      reminder.Time = reminders[i].time;
      reminder.Repeat = reminders[i].repeat;
      reminder.Exercise = reminders[i].exercise;
      std::snprintf(reminder.Text, sizeof reminder.Text, "%s", reminders[i].text);
    }
    auto* sheet = new CHrmPropertySheet(frame_, 1);
    generalSettings_ = new CHrmGeneralSettingsPage(sheet, &doc());
    sheet->AddPage(generalSettings_);
    sheet->Show();
    sheet->Start();
    sheet->SetActivePage(generalSettings_);
    generalSettings_->SelectCategory(panel);
    return sheet;
  }
  // The reminder editor as the Reminders panel's Edit opens it: over the
  // reminder of the list's selected row (its first, Longrun).
  wxWindow* ReminderEditor() {
    wxWindow* sheet = GeneralSettings(2);
    auto* reminders = dynamic_cast<CHrmReminderSettingsDlg*>(generalSettings_->GetShown());
    EXPECT_NE(nullptr, reminders) << "the Reminders panel does not show";
    if (reminders == nullptr) return sheet;
    const long row = reminders->m_wndList->GetNextItem(-1, LVNI_SELECTED);
    EXPECT_GE(row, 0) << "no reminder is selected";
    const auto index = static_cast<std::size_t>(row >= 0 ? reminders->m_wndList->GetItemData(row) : 0);
    return OpenedBy(sheet, new CHrmReminderDlg(g_hrmState.Settings.Reminders[index], reminders));
  }
  // A quick view made and shown as the main frame does, filling the view
  // area of a frame the size of the main window's on a small screen.
  wxWindow* QuickView(CQVBaseWnd* view, const char* name) {
    auto* host = new CQuickViewHostFrame(name, wxPoint(0, 0), wxSize(1000, 640), wxSize(1000, 640), false);
    quickView_ = std::make_unique<CQuickView>(view, name, FALSE);
    quickView_->Activate();
    return host;
  }
  // A window another one opened over itself (a dialog run modally, a
  // pop-up), as the row's window: its opener goes in its stead when the case
  // ends, taking it along.
  wxWindow* OpenedBy(wxWindow* opener, wxWindow* window) {
    openerOf_ = wxGetTopLevelParent(opener);
    return window;
  }
  // The pop-up a window opened over itself (a wxPopupWindow among its
  // children), as the row's window; the window it lies over goes with it
  // when the case ends.
  wxWindow* PopupOf(wxWindow* owner) {
    std::function<wxWindow*(wxWindow*)> find = [&](wxWindow* parent) -> wxWindow* {
      for (wxWindow* child : parent->GetChildren()) {
        if (dynamic_cast<wxPopupWindow*>(child) != nullptr && child->IsShown()) return child;
        if (wxWindow* popup = find(child)) return popup;
      }
      return nullptr;
    };
    wxWindow* popup = find(owner);
    EXPECT_NE(nullptr, popup) << "no pop-up shows";
    return OpenedBy(owner, popup);
  }
  // The message box `ask` shows (it runs the program's own call), as a box
  // of the row's own made with the same text, buttons and key.
  static wxWindow* MessageBox(const std::function<void()>& ask) {
    std::unique_ptr<CMsgBox> shown;
    CMsgBox::SetAnswererForTest([&](CMsgBox& box) {
      shown = std::make_unique<CMsgBox>(box.m_strKey, box.m_strText, box.m_nType, box.m_nSilentResult);
    });
    ask();
    CMsgBox::SetAnswererForTest(nullptr);
    EXPECT_NE(nullptr, shown) << "no message box shows";
    if (shown == nullptr || !shown->Build()) return nullptr;
    return shown.release();
  }
  // A point of the muscle chart over the group with the longest name.
  static wxPoint LongestMuscleGroup() {
    int longest = 0;
    for (int group = 1; group < static_cast<int>(g_muscleNames.size()); ++group)
      if (g_muscleNames[group].size() > g_muscleNames[longest].size()) longest = group;
    for (int y = 0; y < kMuscleChartHeight; ++y)
      for (int x = 0; x < kMuscleChartWidth; ++x)
        if (HitTestMuscleChart(x, y) == longest) return {x, y};
    ADD_FAILURE() << "no point of the chart names " << g_muscleNames[longest];
    return {0, 0};
  }
  // The exercise set's editor with its muscle chart shown, as its check box
  // shows it.
  CExerciseWorkoutDlg* ExerciseSetMuscles() {
    auto* dialog = new CExerciseWorkoutDlg(&doc(), &strengthSets_[0], nullptr);
    dialog->Show();
    EXPECT_TRUE(PumpShown(dialog));
    dialog->m_wndMuscleButton->SetValue(true);
    dialog->OnMuscleChartButton();
    return dialog;
  }
  // The workout editor on a seeded workout (the ride: its monitor file
  // attached), shown.
  CDailyWorkoutDlg* ShownEditor(CWorkout& workout) {
    auto* dialog = new CDailyWorkoutDlg(workout, nullptr, &doc());
    dialog->Show();
    EXPECT_TRUE(PumpShown(dialog));
    return dialog;
  }
  // The Journal with meals, workouts, health records and notes, its Summary
  // tabs on their first page.
  wxWindow* Journal() {
    g_currentProfile.JournalView = 15;
    return QuickView(CreateQVJournal(&doc(), nullptr, nullptr), "Journal");
  }
  // Print Preview of a quick view: its pages in the toolkit's preview over
  // the frame that shows the view.
  wxWindow* PrintPreview(CQVBaseWnd* view, const char* name) {
    previewHost_ = QuickView(view, name);
    previewHost_->Show();
    PumpShown(previewHost_);
    return ShowPreviewFrame(*quickView_, previewHost_, name);
  }
  // The chart view of a chart kind over the records' month.
  wxWindow* Chart(int section, int kind, const char* title) {
    SCHARTINFO chart;
    chart.nSection = section;
    chart.nChart = kind;
    chart.strTitle = title;
    return QuickView(CreateQVGraphWnd(&doc(), chart, RecordsPeriod(), nullptr), title);
  }
  // The GPS download's run list, as after a download of a week's runs: a
  // ride with climbs nine days before, a ride with a paused lap two days
  // before, and a run on the seeded run's start, each its own recording
  // with its own laps, duration and heart rate (the connection page skipped,
  // as the profile can ask).
  wxWindow* GarminRuns() {
    static std::int64_t seededRun = 0;
    seededRun = run_.Date.GetTime();
    g_currentProfile.QuickGarminDownload = 1;
    SetGarminDownloadRunnerForTest([](CGarminData& data, wxWindow*) {
      const struct {
        const char* file;
        int days;
      } runs[] = {{"ride-with-climbs.tcx", 9},
                  {"ride-with-a-paused-lap.tcx", 2},
                  {"Forerunner305-Running-NoHeartrate-1Lap.tcx", 0}};
      for (const auto& run : runs)
        if (!AppendTcxRun(data, run.file, seededRun - run.days * 86400)) return static_cast<int>(IDCANCEL);
      return static_cast<int>(IDOK);
    });
    // The seeded run's row shows its activity's picture.
    doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
    auto* sheet = new CGarminPropertySheet(frame_, &doc());
    SetGarminDownloadRunnerForTest(nullptr);
    g_currentProfile.QuickGarminDownload = 0;
    sheet->Show();
    sheet->Start();
    return sheet;
  }
  // Appends the first run of tests/data/tcx/`file` to `data`, its laps and
  // points with it, moved in time to start at `start` (Unix time). False
  // when the file does not load.
  static bool AppendTcxRun(CGarminData& data, const char* file, std::int64_t start) {
    CGarminData tcx;
    const bool loaded = tcx.LoadTcxFile(std::string(ZOLM_SOURCE_DIR) + "/tests/data/tcx/" + file);
    EXPECT_TRUE(loaded) << file << ": " << tcx.m_strLoadError;
    if (!loaded || tcx.m_arrRuns.empty()) return false;
    SGARMINRUN run = tcx.m_arrRuns.front();
    const auto shift = static_cast<std::uint32_t>(start - run.startTime);
    const auto firstLap = static_cast<std::int32_t>(data.m_arrLaps.size());
    const auto firstSample = static_cast<std::int32_t>(data.m_arrSamples.size());
    for (std::int32_t i = run.firstLap; i <= run.lastLap; ++i) {
      data.m_arrLaps.push_back(tcx.m_arrLaps[static_cast<std::size_t>(i)]);
      data.m_arrLaps.back().startTime += shift;
    }
    for (std::int32_t i = run.firstSample; i <= run.lastSample; ++i) {
      data.m_arrSamples.push_back(tcx.m_arrSamples[static_cast<std::size_t>(i)]);
      data.m_arrSamples.back().time += shift;
    }
    run.trackIndex = static_cast<std::int32_t>(data.m_arrRuns.size());
    run.lastLap += firstLap - run.firstLap;
    run.firstLap = firstLap;
    run.lastSample += firstSample - run.firstSample;
    run.firstSample = firstSample;
    data.CompleteRun(run);
    data.m_arrRuns.push_back(run);
    return true;
  }
  // An exercise on the simulated monitor: a sample file started at another
  // day and time ("YYYYMMDD", "hh:mm:ss.t").
  struct SMonitorExercise {
    const char* sample;
    const char* date;
    const char* start;
  };
  // A .hrm file's Length ("h:mm:ss.t") in whole seconds, the tenths
  // rounded; 0 for a text that does not read so.
  static int LengthSeconds(const std::string& text) {
    int hours = 0, minutes = 0;
    double seconds = 0;
    if (std::sscanf(text.c_str(), "%d:%d:%lf", &hours, &minutes, &seconds) != 3) return 0;
    return (hours * 60 + minutes) * 60 + static_cast<int>(std::lround(seconds));
  }
  // The monitor's download page over a simulated wrist monitor of the family
  // (12: an S710, whose exercises are the sample files; 25: an F6, whose
  // exercises the monitor analyses itself) holding the exercises: the list
  // of exercise files, or the page of a monitor holding one. The first
  // exercise is already a workout of an activity with a long name, so its
  // row shows the activity's image.
  wxWindow* MonitorExercises(const std::vector<SMonitorExercise>& exercises, int family = 12) {
    const std::string folder = home().Root() + "/monitor";
    std::filesystem::create_directories(folder + "/exercises");
    std::ofstream ini(folder + "/monitor.ini");
    ini << "[Monitor]\nFamily=" << family << "\nVariant=" << (family == 12 ? 35 : 0) << "\n";
    std::vector<CTime> starts;
    int firstLength = 0;
    for (const SMonitorExercise& e : exercises) {
      int year, month, day, hour, minute, second;
      std::sscanf(e.date, "%4d%2d%2d", &year, &month, &day);
      std::sscanf(e.start, "%d:%d:%d", &hour, &minute, &second);
      starts.emplace_back(year, month, day, hour, minute, second);
      const std::size_t n = starts.size() - 1;
      // The analysis: the day and the start in tenths of a second. The
      // duration stays the file's own: one shorter than its samples is a
      // damaged recording, whose curve the page does not draw.
      ini << "[Exercise " << n << "]\nParam9=" << e.date
          << "\nParam10=" << ((hour * 60 + minute) * 60 + second) * 10 << "\n";
      std::ifstream in(std::string(ZOLM_SOURCE_DIR) + "/tests/data/hrm/" + e.sample);
      std::ofstream out(folder + "/exercises/" + static_cast<char>('a' + n) + "-" + e.sample);
      for (std::string line; std::getline(in, line);) {
        if (line.rfind("Date=", 0) == 0) line = std::string("Date=") + e.date;
        else if (line.rfind("StartTime=", 0) == 0) line = std::string("StartTime=") + e.start;
        else if (n == 0 && line.rfind("Length=", 0) == 0) firstLength = LengthSeconds(line.substr(7));
        out << line << "\n";
      }
    }
    ini.close();
    monitor_ = std::make_unique<CHrmSimulatedMonitor>(folder);
    SetHrmComForTesting(monitor_.get());
    SetHrmSleepForTesting([](int) {});
    monitor_->StartIRCommunication(0x22, "IR");
    g_hrmState = CHrmMonitorState();
    g_hrmState.Link.Size = sizeof(SHRMLINK);
    g_hrmState.Link.Cable = 1;
    g_hrmState.Ident.Family = family;
    g_hrmState.Ident.Variant = family == 12 ? 35 : 0;
    g_hrmState.Ident.ExerciseCount = static_cast<int>(exercises.size());

    CWorkout saved;
    saved.ProfileId = static_cast<std::int16_t>(g_currentProfileId);
    saved.Date = starts[0];
    saved.Activity = static_cast<std::int16_t>(-StoreItem(kTypeActivity, "Indoor Cycling Intervals on the Trainer"));
    // Saved from its file: the file's own duration.
    saved.Duration = CTimeSpan(firstLength);
    EXPECT_TRUE(doc().AddWorkout(saved));
    doc().InstallActivityImageList(std::make_unique<CActivityImageList>());

    auto* sheet = new CHrmPropertySheet(frame_, 4);
    CHrmExercisePage* page = exercises.size() == 1
                                 ? static_cast<CHrmExercisePage*>(new CHrmSingleExercisePage(sheet, &doc()))
                                 : new CHrmMultiExercisePage(sheet, &doc());
    sheet->AddPage(page);
    sheet->Show();
    sheet->Start();
    sheet->SetActivePage(page);
    return sheet;
  }
  // "Garmin Connection" over a simulated GPS device in `state`: connecting
  // to a device that never starts its session, not connected (no device),
  // downloading (the device falls silent part way through its track) or
  // failed (a run record shorter than its type). The download states show
  // the device's description.
  wxWindow* GarminConnection(CGarminDownloadDlg::State state) {
    using State = CGarminDownloadDlg::State;
    std::string device =
        "product id=484 version=310\ndescription Trail Runner 305 Software Version 3.10 with heart rate belt\n"
        "protocols P000 L001 A010 A100 D100 A1000 D1009 A906 D1015 A302 D311 D304\n";
    // Long enough that nothing ends on its own while the window is looked at;
    // closing the window stops the worker within one slice.
    GarminTimeouts() = SGarminTimeouts{50, 600000, 600000};
    switch (state) {
      case State::Connecting: device += "option session=never\n"; break;
      case State::Downloading:
        device += "run track=0 first=0 last=1\nlap start=600000000 time=60000\nlap start=600000600 time=60000\n"
                  "header index=0\n";
        for (int i = 0; i < 40; ++i) device += "point lat=47 lon=8 time=" + std::to_string(600000000 + i) + "\n";
        device += "option stop_after=30\n";
        break;
      case State::Failed: device += "run track=0 size=3\n"; break;
      default: break;
    }
    auto model = std::make_shared<CGarminDeviceModel>();
    std::string error;
    EXPECT_TRUE(model->Parse(device, error)) << error;
    TestGarminModel() = model;
    SetGarminTransportFactoryForTest(state == State::NotConnected
                                         ? +[]() -> std::unique_ptr<IGarminTransport> { return nullptr; }
                                         : &MakeTestGarminTransport);
    if (state == State::NotConnected || state == State::Failed) AnswerOk();  // the message that says so
    auto* dialog = new CGarminDownloadDlg(&garmin_, frame_);
    dialog->Show();
    EXPECT_TRUE(PumpUntil(
        [&] {
          return dialog->GetState() == state &&
                 (state != State::Downloading || dialog->m_wndProgress->GetValue() >= 10);
        },
        kWorkLimit));
    return dialog;
  }
  // The route map of a run downloaded with its GPS track (a real track of
  // 373 points and its lap). The map page is written as for the user. In the
  // ordinary run the web view stays off: the web engine's threads, once
  // started, make the leak check at the program's end fail in the sanitizer
  // (it cannot read their thread storage), so the map area is the empty
  // browser host, and the page would go to the user's browser, which the
  // test does not start. With ZOLM_WEB_MAP set (the ctest entries
  // layout_tests_web_map/*, whose process runs without the leak check) the
  // map is drawn as the user sees it, over tiles of ours: nothing leaves the
  // machine, and the row waits until the tiles and the track are on screen.
  wxWindow* GpsTrackView() {
    EXPECT_TRUE(gpsTrack_.LoadTcxFile(std::string(ZOLM_SOURCE_DIR) +
                                      "/tests/data/tcx/Forerunner305-Running-NoHeartrate-1Lap.tcx"));
    EXPECT_FALSE(gpsTrack_.m_arrSamples.empty());
    SetLaunchHookForTest([](const std::string&, const std::vector<std::string>&, int*) { return true; });
    const bool webMap = std::getenv("ZOLM_WEB_MAP") != nullptr;
    CExplorer::SetWebViewEnabledForTest(webMap);
    if (!webMap) return new CGarminViewDlg(0, gpsTrack_, frame_);
    UseLocalMapTiles();
    auto* dialog = new CGarminViewDlg(0, gpsTrack_, frame_);
    dialog->Show();
    EXPECT_TRUE(PumpShown(dialog));
    EXPECT_TRUE(PumpUntil([dialog] { return MapDrawn(*dialog->m_wndBrowser); }, std::chrono::seconds(20)))
        << "the map's tiles and the run's track never showed in the dialog";
    return dialog;
  }
  // The map's tiles: one plain tile of the colour of land, its edge a shade
  // darker, as the map settings' tile address.
  void UseLocalMapTiles() {
    wxImage tile(256, 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const bool edge = x == 0 || y == 0;
        tile.SetRGB(x, y, kTileRed - (edge ? 24 : 0), kTileGreen - (edge ? 24 : 0), kTileBlue - (edge ? 24 : 0));
      }
    const std::string path = home().Root() + "/map-tile.png";
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    ASSERT_TRUE(tile.SaveFile(path, wxBITMAP_TYPE_PNG));
    SetAppRegistryNames("Quorvel", "ZOLM");
    ASSERT_EQ(0, WriteRegistryString("file://" + path, kMapSettingsSection, OpenAppUserKey(), kMapTileUrlKey));
    registryNamed_ = true;
  }
  // The map area as the screen shows it holds the tiles over most of it and
  // the track in the map library's own blue (#3388ff).
  static bool MapDrawn(wxWindow& map) {
    const wxImage shown = gallery_support::CaptureScreen(map.GetScreenRect());
    const unsigned char* rgb = shown.GetData();
    const long pixels = static_cast<long>(shown.GetWidth()) * shown.GetHeight();
    long tile = 0, track = 0;
    for (long i = 0; i < pixels; ++i, rgb += 3) {
      if (rgb[0] == kTileRed && rgb[1] == kTileGreen && rgb[2] == kTileBlue) ++tile;
      if (std::abs(rgb[0] - 0x33) < 20 && std::abs(rgb[1] - 0x88) < 20 && rgb[2] > 0xEB) ++track;
    }
    return pixels > 0 && tile > pixels / 2 && track > 200;
  }
  static constexpr unsigned char kTileRed = 0xEE, kTileGreen = 0xEA, kTileBlue = 0xDE;
  // "Searching" part way through a search of the notes: the workouts read,
  // the health records being read.
  wxWindow* Searching() {
    auto* dialog = new CSearchingDlg(&doc(), "long", FALSE, frame_, [](std::unique_ptr<SFoundItem>) {});
    hold_ = std::make_unique<CWorkerNoticeHold>([dialog] {
      const std::vector<std::string>& log = dialog->m_statusLog;
      return std::find(log.begin(), log.end(), "Searching health records...") != log.end();
    });
    dialog->Show();
    EXPECT_TRUE(PumpUntil([&] { return hold_->Held(); }, kWorkLimit));
    return dialog;
  }
  // Find after a search of the notes that found a workout and a health
  // record.
  wxWindow* FindResults() {
    doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
    auto* dialog = new CFindDlg(&doc(), nullptr);
    dialog->Show();
    dialog->m_runSearch = [](CSearchingDlg& searching) {
      searching.Show();
      EXPECT_TRUE(PumpUntil([&] { return searching.GetReturnCode() != 0; }, kWorkLimit));
      searching.Hide();
      return searching.GetReturnCode();
    };
    dialog->m_wndText->SetValue("long");
    dialog->OnFind();
    EXPECT_EQ(2, dialog->m_nFound);
    return dialog;
  }
  // Raw monitor files of a week's rides in a folder of their own; their
  // paths.
  std::vector<std::string> RawMonitorFiles() {
    const std::string folder = home().Root() + "/Monitor downloads";
    std::filesystem::create_directories(folder);
    std::ifstream srd(std::string(ZOLM_SOURCE_DIR) + "/tests/data/hrm/s710-cycling-metric.srd", std::ios::binary);
    const hrbtest::Bytes block{std::istreambuf_iterator<char>(srd), std::istreambuf_iterator<char>()};
    const hrbtest::Bytes raw = hrbtest::WrapHrb(1, 12, 34, block);
    std::vector<std::string> paths;
    for (const char* name : {"2024-05-06 Hill repeats.hrb", "2024-05-08 Recovery ride.hrb",
                             "2024-05-10 Long ride with the club.hrb"}) {
      paths.push_back(folder + "/" + name);
      std::ofstream(paths.back(), std::ios::binary)
          .write(reinterpret_cast<const char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
    }
    return paths;
  }
  // The conversion of three raw monitor files with its first file written:
  // the progress dialog while its worker goes on.
  wxWindow* ConversionProgress() {
    conversion_.paths = RawMonitorFiles();
    conversion_.outputFolder = home().Root() + "/Converted";
    std::filesystem::create_directories(conversion_.outputFolder);
    job_.pFileChooser = &conversion_;
    job_.nMax = static_cast<int>(conversion_.paths.size());
    auto* dialog = new CProgressDlg(job_, ConvertHrbFilesWorker, frame_);
    hold_ = std::make_unique<CWorkerNoticeHold>([dialog] { return dialog->m_wndProgress->GetValue() >= 1; });
    dialog->Show();
    EXPECT_TRUE(PumpUntil([&] { return hold_->Held(); }, kWorkLimit));
    return dialog;
  }
  // The files to convert chosen in their folder, the output folder given.
  // The list reads the folder on the toolkit's threads and chooses the file
  // once it has read it: the window is looked at when it shows the file
  // chosen.
  wxWindow* Conversion() {
    const std::vector<std::string> paths = RawMonitorFiles();
    auto* dialog = new CHrb2HrmDialog(frame_);
    dialog->m_strOutputFolder = home().Root() + "/Converted";
    dialog->Show();
    const std::string folder = std::filesystem::path(paths[0]).parent_path().string();
    dialog->m_wndFiles->SetDirectory(folder);
    EXPECT_TRUE(PumpUntil([&] { return dialog->m_wndFiles->GetDirectory() == folder; }, kWorkLimit));
    dialog->m_wndFiles->SetFilename(std::filesystem::path(paths[2]).filename().string());
    EXPECT_TRUE(PumpUntil([&] { return dialog->GetPaths() == std::vector<std::string>{paths[2]}; }, kWorkLimit))
        << "the file list never showed its file chosen";
    return dialog;
  }
  // The main window on the seeded diary as the program shows it after its
  // start: the ribbon, the navigator and the Summary in the view area, or
  // the built-in view `view` with its navigator page.
  wxWindow* MainWindow(int view = kViewSummary) {
    auto* frame = new CMainFrame;
    if (!frame->LoadFrame()) {
      frame->wxFrame::Destroy();
      return nullptr;
    }
    // The frame's own document on the seeded diary's file.
    int version = 0;
    if (frame->GetDocument().OpenDatabase(version) == 0) {
      frame->Destroy();
      return nullptr;
    }
    // The profile's settings rows as the start reads them (the defaults of a
    // new profile), and its defaults for the Summary (four charts over the
    // past 30 days) and the Journal.
    ReloadProfileSettings();
    g_currentProfile.SummaryLayouts = {4, 6, 7, 4, 2, -1, -1};
    g_currentProfile.PeriodTrainingSummary = 8;
    g_currentProfile.JournalView = 15;  // meals, workouts, health records, notes
    // The sections a user has ticked on the Reports and Graphs pages: all.
    g_currentProfile.ReportView = 0xF;
    g_currentProfile.GraphView = 0xFF;
    frame->ActivateFrame(true);
    PumpShown(frame);
    frame->CreateBuiltinViews();
    frame->LoadSummaryPicture();
    frame->UpdateTitle();
    frame->ApplyProfileSettings();
    frame->ActivateActiveView();
    frame->SetStarting(false);
    if (view != kViewSummary) frame->ShowBuiltinView(view, TRUE);
    return frame;
  }
  // The records' month (the seeded day and the 30 days before it).
  static CPeriod RecordsPeriod() {
    CPeriod period;
    period.type = kPeriodPast30Days;
    period.Compute();
    return period;
  }
  // The report the catalogue opens as `title`: its row's section and kind.
  static SREPORTINFO Report(int section, int kind, const char* title) {
    const SReportTableRow* row = g_reportTable;
    while (row->title != nullptr && (row->section != section || row->kind != kind)) ++row;
    EXPECT_STREQ(title, row->title) << "the catalogue's report of section " << section << ", kind " << kind;
    SREPORTINFO info;
    info.nSection = section;
    info.nReport = kind;
    info.strTitle = title;
    return info;
  }

 protected:
  void SetUp() override {
    SeededDiaryTest::SetUp();
    garminTimeouts_ = GarminTimeouts();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Diary", wxPoint(0, 0), wxSize(400, 300));
    category_.Name = "Snacks and Desserts from the Bakery";
    dish_.Name = "Grilled Chicken Salad with Roasted Vegetables";
    intervalSet_.Set_Index = 0;
    intervalSet_.ID = StoreItem(kTypeWorkoutType, "400 m repeats at 5 km race pace");
    intervalSet_.Sets = 8;
    intervalSet_.Reps[0] = 172;
    intervalSet_.Duration = CTimeSpan(95);
    intervalSet_.Recovery = CTimeSpan(60);
    intervalSet_.Notes = "Even pace, last one faster";
    // What the program has once it runs: the day and month names, the
    // activities' pictures, and the profile's name in the profile store (the
    // password dialogs and the profile list show it).
    InitStartupLists();
    doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
    HKEY profileKey;
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, GetProfileKeyPath(kProfile), profileKey));
    ASSERT_EQ(0, RegSetString(profileKey, "Name", g_currentProfile.Name));
    RegCloseKey(profileKey);
  }
  void TearDown() override {
    if (openerOf_ != nullptr) {
      // The row's window goes with its opener, unless it is not one of the
      // opener's (a message box over another window).
      wxWindow* up = window_;
      while (up != nullptr && up != openerOf_) up = up->GetParent();
      if (up == nullptr) window_->Destroy();
      window_ = openerOf_;
    }
    // A preview gives the other windows back as it closes, before its view goes.
    if (auto* preview = dynamic_cast<wxPreviewFrame*>(window_)) {
      preview->Close(true);
      window_ = previewHost_;
      PumpIdle();
    }
    quickView_.reset();
    if (window_ != nullptr) window_->Destroy();
    PumpIdle();
    SetGarminTransportFactoryForTest(nullptr);
    TestGarminModel().reset();
    GarminTimeouts() = garminTimeouts_;
    SetHrmComForTesting(nullptr);
    SetHrmSleepForTesting(nullptr);
    monitor_.reset();
    g_hrmState = CHrmMonitorState();
    frame_->Destroy();
    PumpIdle();
    hold_.reset();
    CExplorer::SetWebViewEnabledForTest(true);
    SetLaunchHookForTest(nullptr);
    if (registryNamed_) SetAppRegistryNames("", "");
    SeededDiaryTest::TearDown();
  }

  wxWindow* window_ = nullptr;
  wxFrame* frame_ = nullptr;
  std::unique_ptr<CQuickView> quickView_;
  CTypedName category_{kTypeCustomFoodCategory};
  CWorkoutSet intervalSet_;
  CTrainingZones zones_;
  SMEALSCHEDULEENTRY schedule_{1, 12 * 60 + 30, 35};
  CTypedName dish_{kTypeDish};
  std::unique_ptr<CHrmSimulatedMonitor> monitor_;
  CGarminData garmin_;
  SGarminTimeouts garminTimeouts_;
  // A worker's window kept at one moment of its work, and what the worker
  // works on: a GPS track, a conversion.
  std::unique_ptr<CWorkerNoticeHold> hold_;
  wxWindow* previewHost_ = nullptr;
  wxWindow* openerOf_ = nullptr;
  CGarminData gpsTrack_;
  CHrmGeneralSettingsPage* generalSettings_ = nullptr;
  bool registryNamed_ = false;
  SHrbConversion conversion_;
  SProgressJob job_;
};

// Shows the page: a wizard's page, else the page of its first tabs.
void ShowPage(wxWindow* window, int page) {
  if (page < 0) return;
  if (auto* wizard = dynamic_cast<CWizardSheet*>(window)) {
    ASSERT_LT(page, static_cast<int>(wizard->GetPages().size()));
    wizard->SetActivePage(wizard->GetPages()[page]);
    return;
  }
  std::function<wxBookCtrlBase*(wxWindow*)> findBook = [&](wxWindow* w) -> wxBookCtrlBase* {
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(w)) return book;
    for (wxWindow* child : w->GetChildren())
      if (!child->IsTopLevel())
        if (wxBookCtrlBase* book = findBook(child)) return book;
    return nullptr;
  };
  wxBookCtrlBase* book = findBook(window);
  ASSERT_NE(nullptr, book);
  ASSERT_LT(page, static_cast<int>(book->GetPageCount()));
  book->SetSelection(page);
}

template <class Sheet>
wxWindow* Started(Sheet* sheet) {
  sheet->Show();
  sheet->Start();
  return sheet;
}

const SWindowCase kWindows[] = {
    // The workout editor and its set and item dialogs.
    {"workout-editor-strength-general",
     [](WindowTable& t) { return new CDailyWorkoutDlg(t.strength(), nullptr, &t.doc()); }, 0},
    {"workout-editor-strength-details",
     [](WindowTable& t) { return new CDailyWorkoutDlg(t.strength(), nullptr, &t.doc()); }, 1},
    {"workout-editor-run-general",
     [](WindowTable& t) { return new CDailyWorkoutDlg(t.run(), nullptr, &t.doc()); }, 0},
    {"workout-editor-run-details",
     [](WindowTable& t) { return new CDailyWorkoutDlg(t.run(), nullptr, &t.doc()); }, 1},
    {"workout-editor-ride-general",
     [](WindowTable& t) { return new CDailyWorkoutDlg(t.ride(), nullptr, &t.doc()); }, 0},
    {"workout-editor-ride-details",
     [](WindowTable& t) { return new CDailyWorkoutDlg(t.ride(), nullptr, &t.doc()); }, 1},
    // The workout editor's tip over its files, and its date's calendar
    // dropped down.
    {"workout-tip", [](WindowTable& t) {
       CDailyWorkoutDlg* editor = t.ShownEditor(t.ride());
       editor->GetGeneralPage()->ShowTip();
       return t.PopupOf(editor);
     }},
    {"date-drop-down", [](WindowTable& t) {
       CDailyWorkoutDlg* editor = t.ShownEditor(t.ride());
       editor->GetGeneralPage()->m_wndDate->OpenDropDown();
       return t.PopupOf(editor);
     }},
    {"exercise-set", [](WindowTable& t) {
       return new CExerciseWorkoutDlg(&t.doc(), &t.strengthSets()[0], nullptr);
     }},
    {"exercise-set-muscles", [](WindowTable& t) { return t.ExerciseSetMuscles(); }},
    // The muscle chart's tip over the group with the longest name.
    {"exercise-set-muscle-tip", [](WindowTable& t) {
       CExerciseWorkoutDlg* dialog = t.ExerciseSetMuscles();
       PumpIdle();
       dialog->OnMuscleChartMotion(WindowTable::LongestMuscleGroup());
       return t.PopupOf(dialog);
     }},
    {"exercise", [](WindowTable& t) {
       return new CTypedNameExerciseDlg(&t.doc(), t.strengthSets()[0].ID, nullptr);
     }},
    {"exercise-muscle-tip", [](WindowTable& t) {
       auto* dialog = new CTypedNameExerciseDlg(&t.doc(), t.strengthSets()[0].ID, nullptr);
       dialog->Show();
       EXPECT_TRUE(PumpShown(dialog));
       dialog->OnChartMotion(WindowTable::LongestMuscleGroup());
       return t.PopupOf(dialog);
     }},
    {"custom-field", [](WindowTable& t) { return new CTypedNameCustomFieldDlg(&t.doc(), 0, nullptr); }},
    {"personal-best", [](WindowTable& t) { return new CPersonalBestDlg(&t.doc(), nullptr); }},
    {"choose-activity", [](WindowTable& t) { return new CChooseActivityDlg(&t.doc(), nullptr); }},
    {"activity-organizer", [](WindowTable& t) {
       auto* dialog = new CActivityOrganizerDlg(nullptr);
       dialog->m_pDoc = &t.doc();  // as its opener gives it
       return dialog;
     }},
    {"advanced-filter", [](WindowTable& t) { return new CAdvFilterDlg(&t.doc(), nullptr); }},
    {"goals", [](WindowTable& t) { return new CGoalsDlg(&t.doc(), nullptr); }},
    {"trackable-gears", [](WindowTable& t) { return new CTrackableGearsDlg(&t.doc(), nullptr); }},
    {"training-zones", [](WindowTable& t) { return new CTrainingZonesDlg(&t.doc(), nullptr); }},
    // A message the user may silence: Training Zones' warning before the
    // zones are customized (two lines).
    {"message-box-zones", [](WindowTable& t) {
       auto* zones = new CTrainingZonesDlg(&t.doc(), nullptr);
       zones->Show();
       EXPECT_TRUE(PumpShown(zones));
       return t.OpenedBy(zones, WindowTable::MessageBox([zones] { zones->OnCustomize(); }));
     }},
    {"kelvor", [](WindowTable& t) { return new CKelvorDlg(t.strengthSets(), nullptr); }},
    {"interval-set", [](WindowTable& t) { return new CIntervalWorkoutDlg(&t.doc(), &t.intervalSet(), nullptr); }},
    {"lap", [](WindowTable& t) { return new CLapWorkoutDlg(&t.doc(), &t.intervalSet(), nullptr); }},
    {"exercise-duration", [](WindowTable& t) { return new CExerciseDurationDlg(&t.strengthSets()[0], nullptr); }},
    // As the workout editor opens it: over the run's duration.
    {"percentage-calculator", [](WindowTable& t) {
       auto* dialog = new CPctCalculatorDlg(nullptr);
       dialog->m_nTotalSeconds = t.run().Duration.GetTotalSeconds();
       return dialog;
     }},
    {"new-activity", [](WindowTable& t) {
       auto* dialog = new CNewActivityDlg(nullptr);
       dialog->m_pDoc = &t.doc();  // its icons come from the diary's activity pictures
       return dialog;
     }},
    {"gear", [](WindowTable& t) { return new CTrackableGearDlg(&t.doc(), nullptr); }},
    {"gear-shoes", [](WindowTable& t) { return new CTrackableGearDlg(&t.doc(), t.shoes(), nullptr); }},
    {"course", [](WindowTable& t) { return new CTypedNameCourseDlg(&t.doc(), 0, nullptr); }},
    {"named-item", [](WindowTable& t) { return new CTypedNameDlg(CTypedNameDlg::IDD, 5, 0, &t.doc(), nullptr); }},
    // As the training zones window opens it: on the profile's zones.
    {"training-zones-calculator", [](WindowTable& t) {
       GetTrainingZones(t.zones());
       return new CTrainingZonesCalcDlg(&t.zones(), nullptr);
     }},
    {"exercise-chart", [](WindowTable& t) {
       return new CWorkoutChartDlg({t.strengthSets()[0]}, true, &t.doc(), nullptr);
     }},
    {"delete-workout", [](WindowTable& t) { return new CDeleteWorkoutDlg(&t.doc(), &t.run(), nullptr); }},
    {"back-to-back", [](WindowTable& t) { return new CBackToBackWorkoutDlg(&t.doc(), t.run(), nullptr); }},
    {"gps-track-view", [](WindowTable& t) { return t.GpsTrackView(); }},
    // Meals and foods.
    {"meal-editor", [](WindowTable& t) {
       // The seeded meal, and the food table's look-alikes added to it as
       // the food browser adds them.
       auto* editor = new CDailyMealDlg(t.meal(), nullptr, &t.doc());
       editor->Show();
       for (std::int32_t food : LookAlikeFoods()) editor->AddFoodByNumber(food, nullptr);
       return editor;
     }},
    {"food-browser", [](WindowTable& t) {
       auto* browser = new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, t.frame());
       browser->Show();
       browser->SelectFood(t.LongFood());
       return browser;
     }},
    {"food-browser-wide", [](WindowTable& t) {
       // Reopened at the width it was closed at: as wide as the screen.
       const wxRect screen = wxDisplay(0u).GetClientArea();
       const std::string placement = std::string("Settings\\") + CFoodBrowserDlg::kPlacementKey;
       WriteRegistryDword(OpenAppUserKey(), placement, "x", static_cast<DWORD>(screen.x));
       WriteRegistryDword(OpenAppUserKey(), placement, "y", static_cast<DWORD>(screen.y));
       WriteRegistryDword(OpenAppUserKey(), placement, "cx", static_cast<DWORD>(screen.width));
       WriteRegistryDword(OpenAppUserKey(), placement, "cy", 480);
       auto* browser = new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, t.frame());
       browser->Show();
       // On a 2 % milk: the Milk category's look-alikes in the list.
       const std::vector<std::int32_t> lookAlikes = LookAlikeFoods();
       browser->SelectFood(lookAlikes.empty() ? t.LongFood() : lookAlikes.front());
       return browser;
     }},
    {"search-food", [](WindowTable& t) {
       // As a user searches: the results' names alike but for their ends
       // (the five 2 % milks among them).
       auto* search = new CSearchFoodDlg(1, t.frame());
       search->m_strWords = "2% milkfat";
       return search;
     }},
    {"food-organizer", [](WindowTable&) { return new CFoodOrganizerDlg(nullptr); }},
    {"food-organizer-milk", [](WindowTable&) {
       // The milks' names, longer than the list, and the opened group's
       // categories in the tree.
       auto* organizer = new CFoodOrganizerDlg(nullptr);
       organizer->Show();
       ChooseMilk(*organizer->m_wndTree);
       return organizer;
     }},
    {"favorite-foods", [](WindowTable& t) {
       // The foods of the longest names, and the food table's look-alikes
       // added since.
       for (std::int32_t food : LookAlikeFoods()) g_favoriteFoods.UseFood(static_cast<DWORD>(food), TRUE);
       return new CFavoriteFoodDlg(0, t.frame());
     }},
    {"food-amount", [](WindowTable&) { return new CFoodAmountDlg(nullptr); }},
    {"new-food-item", [](WindowTable&) { return new CNewFoodItemDlg(0, 0xFFFF, nullptr); }},
    {"nutrition-facts", [](WindowTable& t) {
       return new CNutritionFactsDlg(GetFoodDatabase()->GetFoodDisplayName(&t.longFood()), t.longFood(), 2.5f, t.longFoodMeasure(), nullptr);
     }},
    {"favorite-list-options", [](WindowTable&) { return new CFavoriteListOptionsDlg(20, nullptr); }},
    {"dish-add", [](WindowTable& t) { return new CMealAddDlg(t.dish(), nullptr); }},
    {"dish-name", [](WindowTable&) { return new CMealNameDlg(nullptr); }},
    {"meal-schedule", [](WindowTable& t) {
       // Edit on the diet sheet's Schedule page, over its Lunch as the
       // page's list shows it.
       auto* sheet = new CDietDlg(nullptr);
       sheet->Show();
       sheet->GetBookCtrl()->SetSelection(CDietDlg::kPageSchedule);
       CDietScheduleDlg& page = *sheet->m_pSchedule;
       const std::vector<SMEALSCHEDULEENTRY>& entries = page.m_schedule.Entries();
       const auto lunch = std::find_if(entries.begin(), entries.end(),
                                       [](const SMEALSCHEDULEENTRY& e) { return e.nMealType == 1; });
       const int index = lunch != entries.end() ? static_cast<int>(lunch - entries.begin()) : 0;
       EXPECT_LT(index, static_cast<int>(entries.size()));
       page.m_wndList->SelectSingleItem(index);
       if (index < static_cast<int>(entries.size())) t.schedule() = entries[static_cast<std::size_t>(index)];
       return t.OpenedBy(sheet, new CMealScheduleDlg(t.schedule(), sheet));
     }},
    {"diet-results", [](WindowTable& t) { return new CResultsDlg(t.frame(), &t.doc()); }},
    {"diet-plan-0", [](WindowTable&) { return new CDietDlg(nullptr); }, 0},
    {"diet-plan-1", [](WindowTable&) { return new CDietDlg(nullptr); }, 1},
    {"diet-plan-2", [](WindowTable&) { return new CDietDlg(nullptr); }, 2},
    {"diet-plan-3", [](WindowTable&) { return new CDietDlg(nullptr); }, 3},
    {"edit-plan", [](WindowTable& t) {
       // Edit on the Plan page of the sheet, over the diary's custom plan.
       auto* sheet = new CDietDlg(nullptr);
       sheet->Show();
       return t.OpenedBy(sheet, sheet->m_pPlan->MakeEditPlanDlg().release());
     }},
    // Health.
    {"health-editor-general",
     [](WindowTable& t) { return new CDailyHealthDlg(t.health(), nullptr, &t.doc()); }, 0},
    {"health-editor-details",
     [](WindowTable& t) { return new CDailyHealthDlg(t.health(), nullptr, &t.doc()); }, 1},
    // The widest values the General page's fields hold, with one decimal, in
    // each unit system: 500.0 lb and 225.0 kg, 99.9 %, 240 bpm, 250 over 250.
    {"health-editor-widest-english", [](WindowTable& t) { return t.WidestHealthEditor(false); }, 0},
    {"health-editor-widest-metric", [](WindowTable& t) { return t.WidestHealthEditor(true); }, 0},
    // The shell's dialogs.
    {"about", [](WindowTable& t) { return new CAboutDlg(nullptr, &t.doc()); }},
    {"backup", [](WindowTable& t) { return new CBackupDlg(&t.doc(), nullptr); }},
    {"calculators", [](WindowTable& t) { return new CCalculatorsDlg(&t.doc(), nullptr); }},
    {"find", [](WindowTable& t) { return new CFindDlg(&t.doc(), nullptr); }},
    {"find-results", [](WindowTable& t) { return t.FindResults(); }},
    {"searching", [](WindowTable& t) { return t.Searching(); }},
    {"my-profile", [](WindowTable&) { return new CMyProfileDlg(nullptr); }},
    {"new-record", [](WindowTable& t) { return new CNewDlg(nullptr, &t.doc()); }},
    // As the workout editor opens it over the seeded run's energy.
    {"new-value", [](WindowTable& t) {
       CDailyWorkoutDlg* editor = t.ShownEditor(t.run());
       return t.OpenedBy(editor, editor->MakeValueOverrideDlg(CWorkoutGeneralDlg::kIdEnergy).release());
     }},
    {"enter-name", [](WindowTable&) { return new CEnterNameDlg(nullptr); }},
    {"period", [](WindowTable&) {
       // The period of the records, as a view hands its own to the dialog.
       auto* dialog = new CPeriodDlg();
       const CPeriod period = WindowTable::RecordsPeriod();
       dialog->m_nType = period.type;
       dialog->m_from = period.from;
       dialog->m_to = period.to;
       return dialog;
     }},
    {"purge", [](WindowTable& t) { return new CPurgeDlg(&t.doc()); }},
    // The windows over the main window while it starts or works.
    {"splash", [](WindowTable& t) {
       // The picture the user chose for the start.
       if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
       wxImage picture(480, 320);
       picture.SetRGB(wxRect(0, 0, 480, 320), 0x3a, 0x6e, 0xa5);
       const std::string path = t.home().Root() + "/Start picture.png";
       EXPECT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_PNG));
       auto* splash = new CSplashWnd(path, "Version 3.7.3");
       EXPECT_TRUE(splash->CreateSplash(t.frame()));
       return splash;
     }},
    {"database-check", [](WindowTable& t) {
       return ProgramWaitWindowMaker().open(t.frame(), "Checking Database", "Updating database...",
                                            "This may take a few seconds.");
     }},
    {"wait", [](WindowTable& t) {
       wxTopLevelWindow* wait = ProgramWaitWindowMaker().open(t.frame(), "", "Please wait...", "");
       // As once the work has lasted long enough to show it.
       if (auto* popup = dynamic_cast<CWaitWnd*>(wait)) popup->ShowIfDue(wxGetLocalTimeMillis() + CWaitWnd::kShowDelayMs);
       return wait;
     }},
    // The wait window of the user interface's own, before start-up has
    // installed the diary's.
    {"wait-frame", [](WindowTable& t) {
       auto* wait = new CWaitFrame(t.frame(), "Checking Database", "Updating database...",
                                   "This may take a few seconds.");
       wait->Show();
       return wait;
     }},
    {"auto-backup", [](WindowTable&) { return new CAutoBackupDlg(nullptr); }},
    {"paste-to", [](WindowTable& t) {
       auto* dialog = new CPasteToDlg(&t.doc(), nullptr);
       dialog->m_nSelection = 0;  // "Today", as the paste commands open it
       return dialog;
     }},
    {"choose-month", [](WindowTable&) {
       // The calendar's month: May 2024.
       auto* dialog = new CChooseMonthDlg(nullptr);
       dialog->m_nMonth = 4;
       dialog->m_nYear = 2024;
       return dialog;
     }},
    {"startup-picture", [](WindowTable&) { return new CStartupImageDlg(nullptr); }},
    {"security-options", [](WindowTable&) { return new CSecurityOptionsDlg(nullptr); }},
    {"health-options", [](WindowTable&) { return new CHltOptionsDlg(nullptr); }},
    {"pace-options", [](WindowTable& t) {
       // The diary's pace units, the chart's one chosen, as the chart opens it.
       auto* dialog = new CPaceOptionsDlg(t.doc().m_astrPaceUnitNames, nullptr);
       dialog->m_nSelected = 5;
       return dialog;
     }},
    {"connection-options", [](WindowTable&) { return new COptionsPolarConnectionDlg(nullptr); }},
    // The wait for a sound transfer over the connection options.
    {"sound-transfer-wait", [](WindowTable& t) {
       auto* options = new COptionsPolarConnectionDlg(nullptr);
       options->Show();
       static bool cancelled = false;
       return t.OpenedBy(options, MakeSonicLinkWait(options, cancelled).release());
     }},
    {"open-profile", [](WindowTable& t) {
       auto* dialog = new COpenUserProfileDlg(nullptr);
       dialog->m_pDoc = &t.doc();
       dialog->m_nProfileId = 1;
       return dialog;
     }},
    {"log-in", [](WindowTable&) { return new CAuthenticationDlg(1, nullptr); }},
    {"log-in-message", [](WindowTable&) {
       return new CAuthenticationDlg(1, "Enter the password of this profile to open its diary.", nullptr);
     }},
    {"new-password", [](WindowTable&) { return new CEnterPasswordDlg(1, nullptr); }},
    {"change-password", [](WindowTable&) { return new CChangePasswordDlg(1, nullptr); }},
    {"markers", [](WindowTable& t) { return new CMarkersDlg(&t.doc(), nullptr); }},
    {"nutrients", [](WindowTable&) { return new CNutrientsDlg(nullptr); }},
    {"display-options", [](WindowTable&) { return new CDisplayOptionsDlg(nullptr); }},
    {"energy-options", [](WindowTable&) { return new CEnergyCalcOptionsDlg(nullptr); }},
    {"meal-options", [](WindowTable&) { return new CMealOptionsDlg(nullptr); }},
    {"workout-options", [](WindowTable&) { return new CWktOptionsDlg(nullptr); }},
    {"sync-options", [](WindowTable&) { return new CSyncOptionsDlg(nullptr); }},
    {"monitor-files-options", [](WindowTable&) { return new COptionsHrmFilesLocationDlg(nullptr); }},
    // Devices and exchange files.
    {"existing-workout",
     [](WindowTable& t) { return new CExistingWorkoutDlg(t.run().Date, &t.doc(), nullptr); }},
    {"uplink-connect", [](WindowTable&) { return new CHrmConnectUpLinkDlg(nullptr); }},
    {"monitor-connect", [](WindowTable&) { return new CPolarConnectDlg(nullptr); }},
    {"monitor-existing-workout", [](WindowTable& t) { return new CHrmExistingWorkoutDlg(&t.doc(), t.run(), nullptr); }},
    {"export", [](WindowTable& t) { return new CExportDlg(&t.doc(), nullptr); }},
    {"import-existing", [](WindowTable& t) { return new CImportExistingDlg(t.category(), nullptr); }},
    {"monitor-general-settings", [](WindowTable& t) {
       t.AnswerOk();  // what the settings are for, without a monitor linked
       auto* sheet = new CHrmPropertySheet(t.frame(), 1);
       auto* page = new CHrmGeneralSettingsPage(sheet, &t.doc());
       sheet->AddPage(page);
       sheet->Show();
       sheet->Start();
       sheet->SetActivePage(page);
       return sheet;
     }},
    {"monitor-general-settings-user", [](WindowTable& t) { return t.GeneralSettings(0); }},
    {"monitor-general-settings-watch", [](WindowTable& t) { return t.GeneralSettings(1); }},
    {"monitor-general-settings-reminders", [](WindowTable& t) { return t.GeneralSettings(2); }},
    {"monitor-general-settings-functions", [](WindowTable& t) { return t.GeneralSettings(3); }},
    {"monitor-general-settings-bicycles", [](WindowTable& t) { return t.GeneralSettings(4); }},
    {"monitor-reminder", [](WindowTable& t) { return t.ReminderEditor(); }},
    {"monitor-choice", [](WindowTable& t) { return Started(new CHrmPropertySheet(t.frame(), 1)); }, 0},
    {"monitor-connect-interface", [](WindowTable& t) { return Started(new CHrmPropertySheet(t.frame(), 1)); }, 1},
    {"monitor-connect-infrared", [](WindowTable& t) { return Started(new CHrmPropertySheet(t.frame(), 1)); }, 2},
    {"monitor-connect-sound", [](WindowTable& t) { return Started(new CHrmPropertySheet(t.frame(), 1)); }, 3},
    {"exercise-set-wizard-0", [](WindowTable& t) { return t.ExerciseSetWizard(); }, 0},
    {"exercise-set-wizard-1", [](WindowTable& t) { return t.ExerciseSetWizard(); }, 1},
    {"exercise-set-wizard-2", [](WindowTable& t) { return t.ExerciseSetWizard(); }, 2},
    {"exercise-set-wizard-3", [](WindowTable& t) { return t.ExerciseSetWizard(); }, 3},
    {"exercise-set-wizard-4", [](WindowTable& t) { return t.ExerciseSetWizard(); }, 4},
    {"exercise-set-wizard-5", [](WindowTable& t) { return t.ExerciseSetWizard(); }, 5},
    {"exercise-set-wizard-6", [](WindowTable& t) { return t.ExerciseSetWizard(); }, 6},
    {"exercise-set-wizard-7", [](WindowTable& t) { return t.ExerciseSetWizard(); }, 7},
    {"exercise-set-wizard-8", [](WindowTable& t) { return t.ExerciseSetWizard(); }, 8},
    {"monitor-exercise-list", [](WindowTable& t) { return t.ExerciseList(false, false); }},
    {"monitor-exercise-list-kept", [](WindowTable& t) { return t.ExerciseList(true, false); }},
    {"monitor-exercise-list-edited", [](WindowTable& t) { return t.ExerciseList(true, true); }},
    {"gps-download", [](WindowTable& t) { return Started(new CGarminPropertySheet(t.frame(), &t.doc())); }},
    {"gps-download-runs", [](WindowTable& t) { return t.GarminRuns(); }},
    {"gps-connection-connecting",
     [](WindowTable& t) { return t.GarminConnection(CGarminDownloadDlg::State::Connecting); }},
    {"gps-connection-not-connected",
     [](WindowTable& t) { return t.GarminConnection(CGarminDownloadDlg::State::NotConnected); }},
    {"gps-connection-downloading",
     [](WindowTable& t) { return t.GarminConnection(CGarminDownloadDlg::State::Downloading); }},
    {"gps-connection-failed",
     [](WindowTable& t) { return t.GarminConnection(CGarminDownloadDlg::State::Failed); }},
    {"monitor-exercise-files", [](WindowTable& t) {
       // A week of exercises, each its own recording: their durations and
       // curves differ as a user's week does.
       return t.MonitorExercises({{"s710-cycling-metric.hrm", "20240503", "06:42:10.0"},
                                  {"s410-sample.hrm", "20240505", "17:30:05.0"},
                                  {"s710-cut.hrm", "20240507", "12:05:40.0"},
                                  {"s410-cut.hrm", "20240509", "19:12:33.0"},
                                  {"us-two-laps.hrm", "20240510", "18:05:00.0"}});
     }},
    {"monitor-exercise-file", [](WindowTable& t) {
       return t.MonitorExercises({{"s710-cycling-metric.hrm", "20240503", "06:42:10.0"}});
     }},
    {"monitor-exercise-files-analysed", [](WindowTable& t) {
       // Three recordings of the week, each with its own duration.
       return t.MonitorExercises({{"s410-sample.hrm", "20240503", "06:42:10.0"},
                                  {"s710-cycling-metric.hrm", "20240507", "12:05:40.0"},
                                  {"us-two-laps.hrm", "20240510", "18:05:00.0"}},
                                 25);
     }},
    {"monitor-exercise-file-analysed", [](WindowTable& t) {
       return t.MonitorExercises({{"s410-sample.hrm", "20240503", "06:42:10.0"}}, 25);
     }},
    {"import-wizard", [](WindowTable& t) { return Started(new CImportWizard(t.frame(), &t.doc())); }},
    {"import-wizard-edit", [](WindowTable& t) { return Started(new CImportWizard(t.frame(), &t.doc())); }, 1},
    {"import-progress", [](WindowTable& t) {
       auto* window = new CImportProgressWnd(t.frame());
       window->ShowFile(t.home().Root() + "/Monitor downloads/2024-05-10 Long ride with the club.hrm", 3, 5);
       return window;
     }},
    {"hrb-conversion", [](WindowTable& t) { return t.Conversion(); }},
    {"hrb-conversion-progress", [](WindowTable& t) { return t.ConversionProgress(); }},
    // The main window, and the quick views of its view area.
    {"main-window", [](WindowTable& t) { return t.MainWindow(); }},
    {"main-window-journal", [](WindowTable& t) { return t.MainWindow(kViewJournal); }},
    {"main-window-calendar", [](WindowTable& t) { return t.MainWindow(kViewCalendar); }},
    {"main-window-reports", [](WindowTable& t) { return t.MainWindow(kViewReports); }},
    {"main-window-charts", [](WindowTable& t) { return t.MainWindow(kViewCharts); }},
    {"view-summary", [](WindowTable& t) {
       // The diet goal's progress beside the day's energy, the weight and the
       // workouts, over the past 30 days.
       g_currentProfile.PeriodTrainingSummary = 8;
       g_currentProfile.SummaryLayouts = {4, kSummaryChartDiet, kSummaryChartEnergySummary, kSummaryChartWeight,
                                          kSummaryChartWorkout, -1, -1};
       return t.QuickView(CreateQVSummary(&t.doc()), "Summary");
     }},
    // The Summary's other panes over the records' month: calorie balance,
    // net calories, points and workout duration; workout count, distance,
    // weight lifted and weight.
    {"view-summary-balance", [](WindowTable& t) {
       g_currentProfile.SummaryLayouts = {4, 8, 1, 5, 3, -1, -1};
       g_currentProfile.PeriodTrainingSummary = kPeriodPast30Days;
       return t.QuickView(CreateQVSummary(&t.doc()), "Summary");
     }},
    {"view-summary-workouts", [](WindowTable& t) {
       g_currentProfile.SummaryLayouts = {4, 12, 13, 14, 4, -1, -1};
       g_currentProfile.PeriodTrainingSummary = kPeriodPast30Days;
       return t.QuickView(CreateQVSummary(&t.doc()), "Summary");
     }},
    {"view-journal", [](WindowTable& t) { return t.Journal(); }},
    // The Journal's other Summary tabs on the seeded day.
    {"view-journal-energy-breakdown", [](WindowTable& t) { return t.Journal(); }, 1},
    {"view-journal-nutrients-tracking", [](WindowTable& t) { return t.Journal(); }, 2},
    {"view-journal-nutrients", [](WindowTable& t) { return t.Journal(); }, 3},
    {"view-calendar", [](WindowTable& t) { return t.QuickView(CreateQVCalendar(&t.doc(), nullptr), "Calendar"); }},
    {"view-calendar-options", [](WindowTable& t) {
       // A new profile's options (the weekly summary strip, effort colours)
       // with distances shown.
       g_currentProfile.CalendarView = kCalendarDefaultOptions | kCalShowDistance;
       return t.QuickView(CreateQVCalendar(&t.doc(), nullptr), "Calendar");
     }},
    {"view-reports", [](WindowTable& t) {
       g_currentProfile.ReportView = 0xF;  // every section's reports
       return t.QuickView(CreateQVReportListWnd(nullptr, &t.doc()), "Reports");
     }},
    {"view-charts", [](WindowTable& t) {
       g_currentProfile.GraphView = 0xFF;  // every section's charts
       return t.QuickView(CreateQVGraphListWnd(nullptr, &t.doc()), "Charts");
     }},
    {"view-workouts-report", [](WindowTable& t) {
       // As the program opens a diary: the activities' images and the
       // settings' default of names beside them.
       g_currentProfile.ShowNamesDaily = 1;
       t.doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
       return t.QuickView(CreateQVActivityWnd(&t.doc(), WindowTable::Report(kSectionWorkouts, kReportKindActivity, "All Workouts"),
                                              WindowTable::RecordsPeriod(), nullptr),
                          "Workouts");
     }},
    {"view-health-report", [](WindowTable& t) {
       return t.QuickView(CreateQVHealthListWnd(&t.doc(), WindowTable::Report(kSectionHealth, kReportKindHealth, "Health Records"),
                                                WindowTable::RecordsPeriod(), nullptr),
                          "Health Records");
     }},
    {"view-meals-report",
     [](WindowTable& t) {
       return t.QuickView(CreateQVMealListWnd(&t.doc(), WindowTable::Report(kSectionDiet, kReportKindAllMeals, "All Meals"),
                                              WindowTable::RecordsPeriod(), nullptr),
                          "Meals");
     }},
    {"view-energy-report", [](WindowTable& t) {
       return t.QuickView(CreateQVMealListWnd(&t.doc(),
                                              WindowTable::Report(kSectionDiet, kReportKindEnergy,
                                                                  "Calorie Intake and Expenditure"),
                                              WindowTable::RecordsPeriod(), nullptr),
                          "Calorie Intake and Expenditure");
     }},
    {"print-preview-workouts-report", [](WindowTable& t) {
       t.doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
       return t.PrintPreview(CreateQVActivityWnd(&t.doc(), WindowTable::Report(kSectionWorkouts, kReportKindActivity, "All Workouts"),
                                                 WindowTable::RecordsPeriod(), nullptr),
                             "Workouts");
     }},
    {"view-chart", [](WindowTable& t) {
       SCHARTINFO chart;
       chart.nSection = kSectionWorkouts;
       chart.nChart = 9;
       chart.strTitle = "Duration";
       return t.QuickView(CreateQVGraphWnd(&t.doc(), chart, WindowTable::RecordsPeriod(), nullptr), "Duration");
     }},
    // Chart kinds with a legend or an overlay of their own.
    {"view-chart-energy", [](WindowTable& t) { return t.Chart(kChartSectionDiet, 0, "Calories"); }},
    {"view-chart-energy-breakdown", [](WindowTable& t) {
       return t.Chart(kChartSectionDiet, 6, "Energy Breakdown");
     }},
    {"view-chart-activities", [](WindowTable& t) {
       t.doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
       return t.Chart(kChartSectionWorkouts, 10, "Duration by Activity");
     }},
    // The welcome and diet wizards, page by page.
    {"welcome-0", [](WindowTable& t) { return t.Welcome(0); }},
    {"welcome-1", [](WindowTable& t) { return t.Welcome(1, false); }},
    {"welcome-1-filled", [](WindowTable& t) { return t.Welcome(1); }},
    {"welcome-2", [](WindowTable& t) { return t.Welcome(2); }},
    {"welcome-3", [](WindowTable& t) { return t.Welcome(3, false); }},
    {"welcome-3-filled", [](WindowTable& t) { return t.Welcome(3); }},
    {"welcome-4", [](WindowTable& t) { return t.Welcome(4); }},
    {"welcome-5", [](WindowTable& t) { return t.Welcome(5, false); }},
    {"welcome-5-filled", [](WindowTable& t) { return t.Welcome(5); }},
    {"welcome-6", [](WindowTable& t) { return t.Welcome(6); }},
    {"welcome-7", [](WindowTable& t) { return t.Welcome(7); }},
    {"welcome-8", [](WindowTable& t) { return t.Welcome(8); }},
    {"welcome-9", [](WindowTable& t) { return t.Welcome(9); }},
    {"welcome-10", [](WindowTable& t) { return t.Welcome(10); }},
    {"diet-wizard-0", [](WindowTable&) { return WindowTable::DietWizard(0); }},
    {"diet-wizard-1", [](WindowTable&) { return WindowTable::DietWizard(1); }},
    {"diet-wizard-2", [](WindowTable&) { return WindowTable::DietWizard(2); }},
    {"diet-wizard-3", [](WindowTable&) { return WindowTable::DietWizard(3); }},
    {"diet-wizard-4", [](WindowTable&) { return WindowTable::DietWizard(4); }},
};

// Opens the row's window, shown on the page it names, with its events done.
bool WindowTable::OpenShown(const SWindowCase& row) {
  window_ = row.open(*this);
  if (window_ == nullptr) return false;
  window_->Show();
  if (!PumpShown(window_)) return false;
  ShowPage(window_, row.page);
  PumpIdle();
  return true;
}

// The font the program runs at: the default one, or the larger one of the
// second run (GDK_DPI_SCALE).
bool AtDefaultFont() {
  const char* scale = std::getenv("GDK_DPI_SCALE");
  return scale == nullptr || *scale == '\0' || std::string(scale) == "1";
}

// Every row of closing buttons stands in the toolkit's own order, as a
// standard button sizer places them (GTK: Cancel left of OK, No left of
// Yes): no dialog of the program keeps a hand-placed "OK Cancel" row.
void ExpectClosingButtonsInTheToolkitsOrder(wxWindow* window, const std::string& name) {
  std::vector<wxWindow*> affirmative, negative;
  std::function<void(wxWindow*)> collect = [&](wxWindow* parent) {
    for (wxWindow* child : parent->GetChildren()) {
      if (!child->IsShownOnScreen()) continue;
      if (dynamic_cast<wxButton*>(child) != nullptr) {
        if (child->GetId() == wxID_OK || child->GetId() == wxID_YES) affirmative.push_back(child);
        if (child->GetId() == wxID_CANCEL || child->GetId() == wxID_NO) negative.push_back(child);
      }
      collect(child);
    }
  };
  collect(window);
  for (wxWindow* yes : affirmative)
    for (wxWindow* no : negative) {
      const wxRect a = yes->GetScreenRect(), b = no->GetScreenRect();
      // Side by side on one row (a column of buttons has its own order).
      if (std::abs((a.y + a.height / 2) - (b.y + b.height / 2)) > a.height / 2) continue;
      EXPECT_LT(b.x, a.x) << name << ": \"" << FromWx(no->GetLabel()) << "\" right of \""
                          << FromWx(yes->GetLabel()) << "\"";
    }
}

// Every step button of a window, at a value in the middle of its range,
// steps it down with its "-" arrow and up with its "+" arrow, as the
// toolkit takes a click: it greys an arrow at the end of the button's own
// range, so a button whose own position does not follow the value (left at
// 0 under a run's distance of 6.50, or under 3 sets) cannot step it down.
void ExpectStepButtonsStepBothWaysFromAMidValue(wxWindow* window, const std::string& name) {
  std::vector<wxSpinButton*> spins;
  std::vector<wxTimePickerCtrl*> pickers;
  std::function<void(wxWindow*)> collect = [&](wxWindow* parent) {
    for (wxWindow* child : parent->GetChildren()) {
      if (!child->IsShownOnScreen() || !child->IsEnabled()) continue;
      // The toolkit's time picker steps its fields with a button of its own.
      if (auto* picker = dynamic_cast<wxTimePickerCtrl*>(child)) {
        pickers.push_back(picker);
        continue;
      }
      if (auto* spin = dynamic_cast<wxSpinButton*>(child)) spins.push_back(spin);
      collect(child);
    }
  };
  collect(window);
  for (wxTimePickerCtrl* picker : pickers) {
    SCOPED_TRACE(name + " time picker " + std::to_string(picker->GetId()));
    wxSpinButton* spin = nullptr;
    for (wxWindow* part : picker->GetChildren())
      if (auto* button = dynamic_cast<wxSpinButton*>(part)) spin = button;
    ASSERT_NE(nullptr, spin);
    // Its active field is the hours until the user picks another: down an
    // hour, then up again, at a time whatever the dialog was given.
    picker->SetTime(7, 30, 0);
    int hours = 0, minutes = 0, seconds = 0;
    ASSERT_TRUE(SpinArrowClick(spin, false));
    picker->GetTime(&hours, &minutes, &seconds);
    EXPECT_EQ(6, hours);
    PumpIdle();
    ASSERT_TRUE(SpinArrowClick(spin, true));
    picker->GetTime(&hours, &minutes, &seconds);
    EXPECT_EQ(7, hours);
    EXPECT_EQ(30, minutes);
  }
  auto number = [](const wxTextCtrl* box) {
    std::string text = FromWx(box->GetValue());
    std::replace(text.begin(), text.end(), ',', '.');
    return std::strtod(text.c_str(), nullptr);
  };
  for (wxSpinButton* spin : spins) {
    SCOPED_TRACE(name + " step button " + std::to_string(spin->GetId()));
    if (auto* accel = dynamic_cast<CAccelSpinButtonCtrl*>(spin)) {
      // It reports each step to its owner, whose value it does not hold
      // (what the owner makes of it is its editor's test).
      std::vector<int> deltas;
      const std::function<void(int)> owner = accel->onDelta;
      accel->onDelta = [&](int delta) { deltas.push_back(delta); };
      const bool clicked = SpinArrowClick(spin, false) && SpinArrowClick(spin, true);
      accel->onDelta = owner;
      ASSERT_TRUE(clicked);
      ASSERT_EQ(2u, deltas.size());
      EXPECT_LT(deltas[0], 0);
      EXPECT_GT(deltas[1], 0);
      continue;
    }
    wxTextCtrl* box = nullptr;
    if (auto* decimal = dynamic_cast<CDecSpinButtonCtrl*>(spin)) box = decimal->GetBuddy();
    if (auto* whole = dynamic_cast<CIntSpin*>(spin)) box = whole->GetBuddy();
    if (box == nullptr) {
      // A plain button that vetoes every move from the middle of its own
      // range, and steps its field itself.
      EXPECT_GT(spin->GetValue(), spin->GetMin());
      EXPECT_LT(spin->GetValue(), spin->GetMax());
      continue;
    }
    // The middle, or 1000 above the least of a range up to 2^31 - 1.
    const int mid = spin->GetMin() + std::min((spin->GetMax() - spin->GetMin()) / 2, 1000);
    box->ChangeValue(std::to_string(mid));
    PumpIdle();  // a button that follows its field looks at it when idle
    ASSERT_TRUE(SpinArrowClick(spin, false));
    const double down = number(box);
    EXPECT_LT(down, mid) << FromWx(box->GetValue());
    PumpIdle();
    ASSERT_TRUE(SpinArrowClick(spin, true));
    EXPECT_GT(number(box), down) << FromWx(box->GetValue());
  }
}

// Every time field of a window takes a duration typed as digits the way
// people type it: "004500" (or "0045" where the seconds are not shown) is
// 0:45, whichever field it is and whatever its window does with the
// change, from its hours.
void ExpectTimeFieldsTakeDigitsAsPeopleTypeThem(wxWindow* window, const std::string& name) {
  std::vector<CEGridTimeEdit*> fields;
  std::function<void(wxWindow*)> collect = [&](wxWindow* parent) {
    for (wxWindow* child : parent->GetChildren()) {
      if (!child->IsShownOnScreen() || !child->IsEnabled()) continue;
      if (auto* field = dynamic_cast<CEGridTimeEdit*>(child)) fields.push_back(field);
      collect(child);
    }
  };
  collect(window);
  for (CEGridTimeEdit* field : fields) {
    SCOPED_TRACE(name + " time field " + std::to_string(field->GetId()));
    field->SetTime(7, 10, 0);
    const std::string keys = field->Fields().ShowsSeconds() ? "004500" : "0045";
    TypeIntoTimeField(field, keys);
    EXPECT_EQ(45 * 60, field->GetTotalSeconds()) << keys << " shows " << field->GetText();
  }
}

// Each window is opened once for all its checks, in the order that leaves
// each what it looks at: first as it opens (its text, its repaints, the
// order of its closing buttons), then its step buttons and time fields
// clicked and typed into, then, if the user can resize it, widened and put
// back at its least size with its layout checked at each (the larger
// font's run takes what depends on the font: text and resizing).
// Dialogs whose Tab walk is not yet checked, each for its reason. The main
// window and the popups are no dialogs: their Tab paths are checked where
// they are made (the main window's in tests/shell/MainFrameTest.cpp).
bool IsLeftOutOfTheTabWalk(const std::string& name) {
  static const char* const kLeftOut[] = {
      // Tab into the toolkit's own file chooser raises a toolkit critical
      // ("gtk_list_box_row_grab_focus: assertion 'box != NULL' failed").
      "hrb-conversion",
      // Tab round the General page of a ride or run raises a toolkit warning
      // ("invalid (NULL) pointer instance", from g_signal_connect_data), not
      // yet traced to the control it comes from.
      "workout-editor-run-general",
      "workout-editor-ride-general",
  };
  return std::find(std::begin(kLeftOut), std::end(kLeftOut), name) != std::end(kLeftOut);
}

TEST_P(WindowTable, PassesEveryCheckOnOneOpening) {
  const SWindowCase& row = GetParam();
  ASSERT_TRUE(OpenShown(row));
  const std::string name = row.name;
  {
    SCOPED_TRACE("shows all its text");
    EXPECT_EQ("", JoinLayoutFaults(FindWindowsRepaintingWhenIdle(window_))) << name;
    ExpectLaidOutForItsText(window_, name, row.pending);
  }
  {
    SCOPED_TRACE("tells the foods it lists apart");
    EXPECT_EQ("", FoodRowsReadingAlike(window_)) << name;
  }
  if (AtDefaultFont()) {
    {
      SCOPED_TRACE("places its closing buttons in the toolkit's order");
      ExpectClosingButtonsInTheToolkitsOrder(window_, name);
    }
    {
      SCOPED_TRACE("step buttons step both ways from a mid value");
      ExpectStepButtonsStepBothWaysFromAMidValue(window_, name);
    }
    {
      SCOPED_TRACE("time fields take digits as people type them");
      ExpectTimeFieldsTakeDigitsAsPeopleTypeThem(window_, name);
    }
    if (dynamic_cast<wxDialog*>(window_) != nullptr && !IsLeftOutOfTheTabWalk(name)) {
      SCOPED_TRACE("Tab follows the controls' places");
      EXPECT_EQ("", JoinLayoutFaults(FindTabOrderFaults(window_))) << name;
    }
  }
  SCOPED_TRACE("keeps its layout when resized");
  ExpectKeepsLayoutWhenResized(window_, name, row.pending);
}

// A view's heading stays larger than its text at every font: both grow with
// a larger font alike (the large-font run of this program checks it at 1.25).
using ViewHeadingTest = SeededDiaryTest;
TEST_F(ViewHeadingTest, IsLargerThanTheViewsTextAtEveryFont) {
  const std::unique_ptr<CQVBaseWnd> view(CreateQVSummary(&doc()));
  const double heading = view->GetTitleFont().GetFractionalPointSize();
  const double text = view->GetTextFont().GetFractionalPointSize();
  // 17 pixels against 13 at the default font.
  EXPECT_NEAR(17.0 / 13.0, heading / text, 0.1);
}

// The seeded diary is Ann's, a woman's (her monitor's user page says so too):
// My Profile, whose picture the table takes, shows her gender as "Female".
using SeededProfileTest = SeededDiaryTest;
TEST_F(SeededProfileTest, MyProfileShowsAnnAsAWoman) {
  auto* dialog = new CMyProfileDlg(nullptr);
  dialog->OnInitDialog();
  EXPECT_EQ("Female", FromWx(dialog->m_wndGender->GetStringSelection()));
  dialog->Destroy();
}

// The seeded profile is set up as its user has it, so that the windows show
// what she sees: weeks starting on the day a new profile starts them, the
// blood markers she records ticked under Profile > Markers, her exercise
// sets weighed in the unit of their exercise: pounds, where her profile's
// is kilograms, so that the windows show a weight converted.
TEST_F(SeededProfileTest, IsSetUpAsItsUserHasIt) {
  CUserProfile fresh;
  fresh.ResetPersonalData();
  EXPECT_EQ(fresh.PrefFirstWeekday, g_currentProfile.PrefFirstWeekday);
  for (const SSeededMarker& marker : kSeededMarkers)
    EXPECT_TRUE(IsTrackedBit(g_currentProfile.PrefMarkers, marker.bit)) << "marker " << marker.bit;
  for (const CWorkoutSet& set : strengthSets_) {
    SCOPED_TRACE(set.Set_Index);
    CTypedName exercise(kTypeExercise);
    ASSERT_TRUE(doc().m_TypedNameRS.FindExactTypedName(static_cast<WORD>(set.ID), kTypeExercise, exercise));
    EXPECT_EQ(kWeightPounds, exercise.Name_Data & 3);
    EXPECT_EQ(kWeightPounds, GetSetWeightUnit(set));
  }
  EXPECT_EQ(1, g_currentProfile.PrefUnits) << "her profile is metric";
}

INSTANTIATE_TEST_SUITE_P(Diary, WindowTable, ::testing::ValuesIn(kWindows), WindowCaseName<SWindowCase>);

// A row's window shows the records a user has there, as the window it is
// opened from shows them: the expected values are read off the seeded diary
// and off the opener's picture by hand.
class WindowFeed : public WindowTable {
 protected:
  // The row of the table named `name`, opened shown.
  template <class Window>
  Window* OpenRow(const std::string& name) {
    const auto row = std::find_if(std::begin(kWindows), std::end(kWindows),
                                  [&](const SWindowCase& c) { return name == c.name; });
    if (row == std::end(kWindows) || !OpenShown(*row)) return nullptr;
    return dynamic_cast<Window*>(window_);
  }
  // Each row of the list as the texts of its `columns`, a space between.
  static std::vector<std::string> RowTexts(const CReportList& list, std::initializer_list<int> columns) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.GetItemCount(); ++row) {
      std::string text;
      for (const int column : columns) text += (text.empty() ? "" : " ") + list.GetItemText(row, column);
      rows.push_back(text);
    }
    return rows;
  }
};

// The markers the seeded health record holds values of (its Details page
// lists them) are the ones Markers shows ticked.
TEST_F(WindowFeed, MarkersTicksTheMarkersTheHealthRecordHolds) {
  auto* dialog = OpenRow<CMarkersDlg>("markers");
  ASSERT_NE(nullptr, dialog);
  std::vector<std::string> ticked;
  for (int item = 0; item < dialog->m_wndList->GetItemCount(); ++item)
    if (dialog->m_wndList->GetCheck(item)) ticked.push_back(dialog->m_wndList->GetItemText(item, 0));
  EXPECT_EQ((std::vector<std::string>{"Cholesterol", "Cholesterol (HDL)", "Cholesterol (LDL)", "Glucose",
                                      "Triglyceride"}),
            ticked);
}

// The reminder editor shows the reminder the Reminders list shows on its
// first row: "Longrun 05/12/24 07:00 Weekly Set 1".
TEST_F(WindowFeed, ReminderEditorShowsTheListsReminder) {
  auto* dialog = OpenRow<CHrmReminderDlg>("monitor-reminder");
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ("Longrun", FromWx(dialog->m_wndName->GetValue()));
  EXPECT_EQ("2024-05-12", FromWx(dialog->m_wndDate->GetValue().FormatISODate()));
  EXPECT_EQ("Weekly", FromWx(dialog->m_wndRepeat->GetStringSelection()));
  EXPECT_EQ("Set 1", FromWx(dialog->m_wndExercise->GetStringSelection()));
}

// The percentage calculator shows the run's duration (1:32:15) as its total,
// in the profile's hours and minutes.
TEST_F(WindowFeed, PercentageCalculatorShowsTheWorkoutsDuration) {
  auto* dialog = OpenRow<CPctCalculatorDlg>("percentage-calculator");
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ("01:32", dialog->m_wndTotal->GetText());
}

// The main window's Calendar shows the runs of its days in their cells, not
// behind the arrow of rows that do not fit, at either font: the run planned
// for the 17th, and the run of the 10th below its diet, health, meal and
// strength rows; also in a main window 820 pixels high, where at the larger
// font the 10th's rows a line apart would not all fit and close up instead.
TEST_F(WindowFeed, CalendarShowsTheRunsOfItsDays) {
  auto* top = OpenRow<wxWindow>("main-window-calendar");
  ASSERT_NE(nullptr, top);
  CWorkoutCalendar* grid = nullptr;
  std::function<void(wxWindow*)> find = [&](wxWindow* window) {
    if (auto* calendar = dynamic_cast<CWorkoutCalendar*>(window)) grid = calendar;
    for (wxWindow* child : window->GetChildren()) find(child);
  };
  find(top);
  ASSERT_NE(nullptr, grid);
  for (const int height : {0, 820}) {
    SCOPED_TRACE(height);
    if (height != 0) {
      top->SetSize(top->GetSize().x, height);
      const wxSize before = grid->GetLayoutSize();
      PumpUntil([&] { return grid->GetLayoutSize() != before; });
    }
    const SCalendarLayout layout = grid->GetLayout();
    for (const CWorkout* run : {&planned_, &run_}) {
      SCOPED_TRACE(run->Date.GetDay());
      bool found = false;
      for (int cell = 0; cell < kCalendarDays && !found; ++cell) {
        const SCALENDARDAY& day = grid->GetMonth().Day(cell);
        if (day.date != GetDayStart(run->Date)) continue;
        // The cell's rows from its top down: the run among them.
        const SCalRect inner = layout.GetInnerRect(day.nColumn, day.nRow);
        for (int y = inner.top; y < inner.bottom && !found; ++y) {
          const SCalendarHit hit = HitTestDay(day, inner, inner.left + 20, y, layout.metrics);
          found = hit.pWorkout != nullptr && hit.pWorkout->Date == run->Date;
        }
      }
      EXPECT_TRUE(found) << "the run is not among the rows its day's cell shows";
    }
  }
}

// The GPS download lists a week of different recordings, each with its own
// duration, newest first: the run of 10 May (38:45.02 in its file, its one
// lap), the ride of 8 May (laps of 10, 8 and 10 minutes) and the ride of
// 1 May (laps of 10, 15 and 10 minutes).
TEST_F(WindowFeed, GpsDownloadListsTheWeeksOwnRecordings) {
  auto* sheet = OpenRow<CGarminPropertySheet>("gps-download-runs");
  ASSERT_NE(nullptr, sheet);
  auto* page = dynamic_cast<CGarminExercisePage*>(sheet->GetActivePage());
  ASSERT_NE(nullptr, page);
  EXPECT_EQ((std::vector<std::string>{"05/10/24 00:38:45", "05/08/24 00:28:00", "05/01/24 00:35:00"}),
            RowTexts(*page->m_wndList, {0, 2}));
}

// The monitor that analyses its exercises lists each with its file's own
// length: 0:54:24.9, 1:13:15.0 and 0:15:00.0.
TEST_F(WindowFeed, AnalysedExercisesShowTheirFilesDurations) {
  auto* sheet = OpenRow<CHrmPropertySheet>("monitor-exercise-files-analysed");
  ASSERT_NE(nullptr, sheet);
  auto* page = dynamic_cast<CHrmMultiExercisePage*>(sheet->GetActivePage());
  ASSERT_NE(nullptr, page);
  EXPECT_EQ((std::vector<std::string>{"0:54:25", "1:13:15", "0:15:00"}), RowTexts(*page->m_wndList, {2}));
}

// The exercise of the strength workout's first set shows the unit its sets
// are weighed in (lb) and the muscles a bench press trains.
TEST_F(WindowFeed, ExerciseShowsItsUnitAndMuscles) {
  auto* dialog = OpenRow<CTypedNameExerciseDlg>("exercise");
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ("lb", FromWx(dialog->m_wndUnit->GetStringSelection()));
  std::vector<std::string> ticked;
  for (wxCheckBox* box : dialog->m_wndMuscles)
    if (box != nullptr && box->GetValue()) ticked.push_back(FromWx(box->GetLabel()));
  EXPECT_EQ((std::vector<std::string>{"Deltoids", "Pectorals", "Triceps"}), ticked);
}

// The health editor shows the night the seeded record holds ("Slept badly"):
// sleep quality "Disturbed", 5 hours 40 minutes.
TEST_F(WindowFeed, HealthEditorShowsTheNightsSleep) {
  auto* dialog = OpenRow<CDailyHealthDlg>("health-editor-general");
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ("Disturbed", FromWx(dialog->m_General.m_wndSleepQuality->GetStringSelection()));
  EXPECT_EQ("05:40", dialog->m_General.m_wndSleep->GetText());
}

// The Food Browser keeps the width it opened at when the user opens "Dairy
// and Egg Products", chooses "Milk" and then its food with the longest
// name: the list ends the names it cuts in "..." with the whole name as
// tooltip, and the groups and the food's information still show as the
// layout check wants them, at either font.
using FoodBrowserWidthTest = WindowTable;
TEST_F(FoodBrowserWidthTest, StaysAsItOpenedWhenMilkIsChosen) {
  // The details area open: the food's information is looked at too.
  WriteRegistryDword(OpenAppUserKey(), std::string("Settings\\") + CFoodBrowserDlg::kPlacementKey, "Settings", 1);
  auto* browser = new CFoodBrowserDlg(CFoodBrowserDlg::kModeAdd, frame());
  window_ = browser;
  browser->Show();
  ASSERT_TRUE(PumpShown(browser));
  PumpIdle();
  const wxSize opened = browser->GetSize();
  // Choosing the category fills the list and shows its first food.
  ASSERT_TRUE(ChooseMilk(*browser->m_wndTree));
  ASSERT_GT(browser->GetRowCount(), 1);
  EXPECT_EQ(opened, browser->GetSize());
  int longest = 0;
  for (int row = 1; row < browser->GetRowCount(); ++row)
    if (browser->GetRowFood(row).name.size() > browser->GetRowFood(longest).name.size()) longest = row;
  CListCtrlEx& list = *browser->m_wndList;
  list.EnsureVisible(longest, false);
  list.SelectSingleItem(longest);
  PumpIdle();
  EXPECT_EQ(opened, browser->GetSize());
  const std::string& name = browser->GetRowFood(longest).name;
  EXPECT_EQ(browser->GetRowFood(longest).record.Number(), browser->GetCurrentFood().record.Number());
  // The list has the room the names need, the tree a share: the name is
  // whole unless the screen had no more room for the window, and cut, it
  // is whole under the pointer.
  EXPECT_LE(list.GetColumnWidth(0), list.GetRowAreaRect().width);
  EXPECT_GT(list.GetSize().x, browser->m_wndTree->GetSize().x);
  if (list.GetColumnWidth(0) < ReportCellExtent(list, longest, 0)) {
    EXPECT_GE(browser->GetSize().x, wxDisplay(0u).GetClientArea().width - 40) << name;
    EXPECT_EQ(name, ReportCellTip(list, longest, 0));
  }
  PumpUntilEntriesPlaced(browser);
  EXPECT_EQ("", JoinLayoutFaults(FindLayoutFaults(browser)));
}

// The other windows that list foods keep the width they open at, and their
// least width, however long the names they show: a name their list cuts
// ends in "..." with the whole name under the pointer. Each window opens on
// long names or is shown them while open, as the user sees them.
class FoodWindowWidthTest : public WindowTable {
 protected:
  // Shows the window; `built_` is its width as its layout fits it.
  template <class Window>
  Window* Open(Window* window) {
    window_ = window;
    built_ = window->GetSize();
    window->Show();
    EXPECT_TRUE(PumpShown(window));
    PumpIdle();
    opened_ = window->GetSize();
    least_ = window->GetMinSize();
    return window;
  }
  // The window as it opened, and nothing the layout check finds: a name
  // cut with no tooltip, a control the window's width cuts.
  void ExpectAsOpened() {
    PumpIdle();
    EXPECT_EQ(opened_, window_->GetSize());
    EXPECT_EQ(least_, window_->GetMinSize());
    PumpUntilEntriesPlaced(window_);
    EXPECT_EQ("", JoinLayoutFaults(FindLayoutFaults(window_)));
  }
  // A name cut in a list that opened for the food table's names: only
  // where the screen had no more room for the window.
  void ExpectAtScreenWidth(const std::string& name) const {
    EXPECT_GE(opened_.x, wxDisplay(0u).GetClientArea().width - 40) << name;
  }
  // The widest of `texts` in `window`'s font.
  static std::size_t Widest(const wxWindow& window, const std::vector<std::string>& texts) {
    std::size_t widest = 0;
    for (std::size_t i = 1; i < texts.size(); ++i)
      if (window.GetTextExtent(wxString::FromUTF8(texts[i])).x > window.GetTextExtent(wxString::FromUTF8(texts[widest])).x)
        widest = i;
    return widest;
  }

  wxSize built_, opened_, least_;
};

// "milk" typed and searched for: 264 foods, some of their names longer
// than its designed list (it grew to about 910 pixels for them). It opens
// wide enough for the food table's names, on the screen, and keeps that
// width for what it finds.
TEST_F(FoodWindowWidthTest, SearchFoodKeepsItsWidthForWhatItFinds) {
  auto* search = Open(new CSearchFoodDlg(1, frame()));
  EXPECT_LE(opened_.x, wxDisplay(0u).GetClientArea().width);
  search->m_wndWords->SetFocus();
  search->m_wndWords->ChangeValue("milk");
  wxCommandEvent click(wxEVT_BUTTON, CSearchFoodDlg::kIdSearch);
  click.SetEventObject(search->m_wndSearch);
  search->m_wndSearch->GetEventHandler()->ProcessEvent(click);
  CFoodResultList& list = *search->m_wndResults;
  ASSERT_GT(list.GetItemCount(), 100u);
  std::vector<std::string> names;
  for (const SFoodSearchResult& result : list.GetResults()) names.push_back(result.text);
  const std::size_t longest = Widest(list, names);
  list.ScrollToRow(longest);
  list.SetSelection(static_cast<int>(longest));
  ExpectAsOpened();
  if (list.IsNameCut(longest)) {
    ExpectAtScreenWidth(names[longest]);
    EXPECT_EQ(names[longest], RowTipOf(&list, static_cast<int>(longest)));
  }
}

// The favourites are the foods of the longest names.
TEST_F(FoodWindowWidthTest, FavouritesOpenAtTheirOwnWidthOnLongNames) {
  auto* favourites = Open(new CFavoriteFoodDlg(1, frame()));
  // At the width its layout gives it, not the names' (nor is that its
  // least width).
  EXPECT_EQ(built_.x, opened_.x);
  CFavoriteListCtrl& list = *favourites->m_wndList;
  std::vector<std::string> names;
  for (std::size_t row = 0; row < list.GetItemCount(); ++row) {
    const SFavoriteRow* food = list.GetFood(static_cast<int>(row));
    names.push_back(food != nullptr ? food->text : std::string());
  }
  ASSERT_GT(names.size(), 1u);
  const std::size_t longest = Widest(list, names);
  list.ScrollToRow(longest);
  list.SetSelection(static_cast<int>(longest));
  ExpectAsOpened();
  EXPECT_EQ(names[longest], list.CutNameAt(static_cast<int>(longest)));
  EXPECT_EQ(names[longest], RowTipOf(&list, static_cast<int>(longest)));
}

// A new meal, and a food added as the food browser adds it, of a line a
// little longer than the list: the window had the room to grow for it.
TEST_F(FoodWindowWidthTest, TheMealEditorKeepsItsWidthForItsItems) {
  auto* editor = Open(new CDailyMealDlg(CTime(2024, 5, 11, 12, 30, 0), nullptr, &doc()));
  ASSERT_TRUE(editor->GetItems().empty());
  wxListBox& list = *editor->m_wndItems;
  // The list's room for a line: its items' margins and a scroll bar aside.
  const int room = list.GetClientSize().x - 8 - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &list);
  CFoodDB& foods = *GetFoodDatabase();
  CMealItem added;
  std::string whole;
  for (std::uint32_t i = 0; i < foods.GetFoodCount() && whole.empty(); ++i) {
    const SFOODENTRY* food = foods.GetFood(i);
    const SFOODMEASURE* measure = foods.GetFirstMeasure(food);
    CMealItem item;
    item.DBN_No = food->Number();
    // The first measure, as the food browser passes it on (its key negated).
    item.SetFromFood(measure != nullptr ? -measure->Key() : 0, *food, 1.0f);
    const std::string line = FormatMealItemSummary(item);
    const int beyond = list.GetTextExtent(wxString::FromUTF8(line)).x - room;
    if (beyond >= 8 && beyond <= 40) {
      added = item;
      whole = line;
    }
  }
  ASSERT_FALSE(whole.empty());
  ASSERT_LT(opened_.x + 60, wxDisplay(0u).GetClientArea().width);
  const int row = editor->AddItemToList(added, true);
  ExpectAsOpened();
  // The name ends in "...", the amount and energy show, the whole line is
  // the tooltip; the list can be narrowed below the line.
  const std::string line = FromWx(list.GetString(static_cast<unsigned>(row)));
  EXPECT_NE(std::string::npos, line.find("...")) << line;
  const std::string amount = whole.substr(added.GetFoodText().size());
  ASSERT_LT(amount.size(), line.size());
  EXPECT_EQ(amount, line.substr(line.size() - amount.size()));
  EXPECT_EQ(whole, FromWx(editor->ItemToolTip(row)));
  EXPECT_LT(list.GetMinSize().x, list.GetTextExtent(wxString::FromUTF8(whole)).x);
}

// "Dairy and Egg Products" opened and "Milk" chosen: the tree's opened
// names scroll, and the list ends the milks' names it cuts in "...".
TEST_F(FoodWindowWidthTest, TheFoodOrganizerKeepsItsWidthWhenMilkIsChosen) {
  auto* organizer = Open(new CFoodOrganizerDlg(nullptr));
  wxTreeCtrl& tree = *organizer->m_wndTree;
  const int treeWidth = tree.GetSize().x;
  ASSERT_TRUE(ChooseMilk(tree));
  std::vector<std::string> names;
  for (const CFoodOrganizerDlg::SRow& food : organizer->GetRows()) names.push_back(food.text);
  ASSERT_GT(names.size(), 1u);
  const std::size_t longest = Widest(*organizer->m_wndList, names);
  organizer->m_wndList->EnsureVisible(static_cast<long>(longest));
  // The column follows the list's room once the toolkit has sized the rows'
  // window for the scroll bar, which a loaded machine reports late.
  wxListCtrl& list = *organizer->m_wndList;
  EXPECT_TRUE(PumpUntil([&list] { return list.GetClientSize().x == list.GetColumnWidth(0); }))
      << list.GetClientSize().x << " " << list.GetColumnWidth(0);
  ExpectAsOpened();
  EXPECT_EQ(treeWidth, tree.GetSize().x);
  // The list has the room the names need, the tree a share.
  EXPECT_GT(list.GetSize().x, treeWidth);
  if (organizer->IsNameCut(static_cast<int>(longest))) {
    ExpectAtScreenWidth(names[longest]);
    EXPECT_EQ(names[longest], RowTipOf(organizer->m_wndList, static_cast<int>(longest)));
  }
}

}  // namespace
