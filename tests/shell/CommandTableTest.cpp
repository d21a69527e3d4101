// The main window's command table walked through the real frame: which
// dialog every command builds and on what parent, when the active view is
// refreshed, what the view handles itself, the enabling rules, and the
// last commands: Purge, Show All Messages, Help and the Summary picture.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "controls/ImageCtrl.h"
#include "controls/MsgBox.h"
#include "core/system/AppSettings.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSecurity.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/UserProfile.h"
#include "devices/gui/ExportDlg.h"
#include "devices/gui/GarminConnectPage.h"
#include "devices/gui/GarminPropertySheet.h"
#include "devices/gui/HrmExercisePages.h"
#include "devices/gui/HrmExerciseSettingsPage.h"
#include "devices/gui/HrmGeneralSettingsPage.h"
#include "devices/gui/HrmPropertySheet.h"
#include "diet/gui/DailyMealDlg.h"
#include "diet/gui/DietDlg.h"
#include "diet/gui/FoodOrganizerDlg.h"
#include "diet/gui/ResultsDlg.h"
#include "diet/health/DailyHealthDlg.h"
#include "diet/health/DietWizard.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Launcher.h"
#include "platform/Registry.h"
#include "core/gui/DrawnBitmaps.h"
#include "shell/frame/AppValues.h"
#include "shell/dialogs/BackupDlg.h"
#include "shell/dialogs/CalculatorsDlg.h"
#include "shell/options/DisplayOptionsDlgs.h"
#include "shell/dialogs/FindDlg.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MainFrameRibbon.h"
#include "shell/options/MyProfileDlg.h"
#include "shell/navigator/NavigatorPanels.h"
#include "shell/dialogs/NewDlg.h"
#include "shell/options/OptionsPolarConnectionDlg.h"
#include "shell/options/ProfileDialogs.h"
#include "shell/dialogs/PurgeDlg.h"
#include "shell/frame/QVBaseWnd.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/Startup.h"
#include "shell/options/SystemOptionsDlgs.h"
#include "shell/options/TrackedItemsDlgs.h"
#include "tests/core/DocTest.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "workouts/PersonalBestDlg.h"
#include "workouts/TrackableGearsDlg.h"
#include "workouts/activity/ActivityOrganizerDlg.h"
#include "workouts/activity/ChooseActivityDlg.h"
#include "workouts/tracking/GoalsDlg.h"
#include "workouts/zones/TrainingZonesDlg.h"

namespace {

// The active view's window: counts its refreshes, answers the edit
// questions as told and records the edit commands it runs.
class CTableView : public CQVBaseWnd {
 public:
  // The kind is passed on unchanged, so the frame sees the same view kind as it would with the
  // real window.
  CTableView(CZynDoc* doc, int kind) : CQVBaseWnd(doc, kind) {}
  // Does no drawing. The count runs on for the life of the view, so tests compare it before and
  // after a command.
  void Refresh() override { ++refreshes; }
  BOOL CanEdit() override { return can[0]; }
  BOOL CanCut() override { return can[1]; }
  BOOL CanCopy() override { return can[2]; }
  BOOL CanPaste() override { return can[3]; }
  BOOL CanDelete() override { return can[4]; }
  BOOL CanPrint() override { return printable; }
  std::string GetPrintHint() const override { return printHint; }
  void DoEdit() override { done.push_back("Edit"); }
  void DoCut() override { done.push_back("Cut"); }
  void DoCopy() override { done.push_back("Copy"); }
  void DoPaste() override { done.push_back("Paste"); }
  void DoDelete() override { done.push_back("Delete"); }

  int refreshes = 0;
  // The order is Edit, Cut, Copy, Paste, Delete. The rows of the edit command test index into it,
  // so a change here must be made there too.
  BOOL can[5] = {FALSE, FALSE, FALSE, FALSE, FALSE};
  BOOL printable = FALSE;
  std::string printHint;
  std::vector<std::string> done;
};

// The real frame with the built-in views' windows replaced by table views.
class CTableFrame : public CMainFrame {
 public:
  // Construction takes two steps, because LoadFrame can fail. In that case the frame is destroyed
  // through wxFrame, which bypasses any Destroy override meant for a fully built main window, and
  // the caller gets null.
  static CTableFrame* Make() {
    auto* frame = new CTableFrame;
    if (!frame->LoadFrame()) {
      frame->wxFrame::Destroy();
      return nullptr;
    }
    return frame;
  }
  // Gives null when the active view is not a table view, which SetUp checks once before any test
  // uses the pointer.
  CTableView* ActiveTableView() const { return dynamic_cast<CTableView*>(GetActiveQuickViewWindow()); }

 protected:
  // The array follows the frame's built-in view order, and its last two entries share the
  // catalogue kind. The index is used unchecked, so it must lie from 0 to 4.
  CQVBaseWnd* CreateBuiltinViewWindow(int index) override {
    static const int kinds[] = {kQVKindSummary, kQVKindJournal, kQVKindCalendar, kQVKindCatalogue,
                                kQVKindCatalogue};
    return new CTableView(&GetDocument(), kinds[index]);
  }
  // Commands and the quit request that the frame would post to itself are dropped, so that only
  // what a test routes gets run and nothing arrives later in the middle of another check.
  void PostFrameCommand(int) override {}
  void PostQuit() override {}
};

// What a command did, as the dialog hook saw it.
struct SShown {
  // Describe puts "?" here for a dialog that is not in kClasses, so a wrong dialog fails a
  // comparison visibly.
  std::string cls;
  // Meant for comparing addresses only; the entry outlives the dialog it describes.
  wxWindow* parent = nullptr;
  // Stays -1 for every dialog that is not a heart-rate monitor sheet.
  int mode = -1;                  // a heart-rate monitor sheet's mode
  std::vector<std::string> pages;  // the mode pages of a monitor sheet, in order
  std::string firstPage;           // a wizard sheet's first page
};

// Pairs the class name as text with a test for that class. The lambda captures nothing, which is
// what allows it to convert to the plain function pointer in SClassTest.
#define CLASS_OF(T) {#T, [](wxDialog* d) { return dynamic_cast<T*>(d) != nullptr; }}

struct SClassTest {
  const char* name;
  bool (*is)(wxDialog*);
};

// The first match wins, and dynamic_cast also accepts derived classes. If a class and its base are
// both listed, the derived one must therefore come first.
const SClassTest kClasses[] = {
    CLASS_OF(CNewDlg),          CLASS_OF(CDailyMealDlg),         CLASS_OF(CDailyHealthDlg),
    CLASS_OF(CChooseActivityDlg), CLASS_OF(COpenUserProfileDlg), CLASS_OF(CExportDlg),
    CLASS_OF(CPurgeDlg),        CLASS_OF(CBackupDlg),            CLASS_OF(CFindDlg),
    CLASS_OF(CDietWizard),      CLASS_OF(CDietDlg),              CLASS_OF(CResultsDlg),
    CLASS_OF(CFoodOrganizerDlg), CLASS_OF(CGarminPropertySheet), CLASS_OF(CHrmPropertySheet),
    CLASS_OF(CTrackableGearsDlg), CLASS_OF(CGoalsDlg),           CLASS_OF(CPersonalBestDlg),
    CLASS_OF(CTrainingZonesDlg), CLASS_OF(CActivityOrganizerDlg), CLASS_OF(CCalculatorsDlg),
    CLASS_OF(CMyProfileDlg),    CLASS_OF(CNutrientsDlg),         CLASS_OF(CMarkersDlg),
    CLASS_OF(CMealOptionsDlg),  CLASS_OF(CWktOptionsDlg),        CLASS_OF(CHltOptionsDlg),
    CLASS_OF(CEnergyCalcOptionsDlg), CLASS_OF(CDisplayOptionsDlg), CLASS_OF(CStartupImageDlg),
    CLASS_OF(CSecurityOptionsDlg), CLASS_OF(CSyncOptionsDlg),    CLASS_OF(COptionsPolarConnectionDlg),
    CLASS_OF(COptionsHrmFilesLocationDlg),
};

// Runs from the dialog hook while the dialog still exists, and copies out what the tests compare
// afterwards.
SShown Describe(wxDialog* dialog) {
  SShown shown;
  shown.parent = dialog->GetParent();
  for (const SClassTest& c : kClasses)
    if (c.is(dialog)) {
      shown.cls = c.name;
      break;
    }
  if (shown.cls.empty()) shown.cls = "?";
  if (auto* sheet = dynamic_cast<CWizardSheet*>(dialog)) {
    if (!sheet->GetPages().empty()) {
      CWizardPage* first = sheet->GetPages().front();
      if (dynamic_cast<CGarminConnectPage*>(first)) shown.firstPage = "CGarminConnectPage";
    }
    if (auto* hrm = dynamic_cast<CHrmPropertySheet*>(sheet)) {
      shown.mode = hrm->GetMode();
      // Page order is kept, because the tests compare the whole list. A page of some other class
      // adds nothing, so it would go unnoticed here.
      for (CWizardPage* page : sheet->GetPages()) {
        if (dynamic_cast<CHrmSingleExercisePage*>(page)) shown.pages.push_back("CHrmSingleExercisePage");
        if (dynamic_cast<CHrmMultiExercisePage*>(page)) shown.pages.push_back("CHrmMultiExercisePage");
        if (dynamic_cast<CHrmGeneralSettingsPage*>(page)) shown.pages.push_back("CHrmGeneralSettingsPage");
        if (dynamic_cast<CHrmExerciseSettingsPage*>(page)) shown.pages.push_back("CHrmExerciseSettingsPage");
      }
    }
  }
  return shown;
}

// The ribbon's button bar that shows a command.
CRibbonButtonBarEx* RibbonBarOf(wxRibbonBar* ribbon, int command) {
  // Walks from page to panel to button bar and skips children of other types. Null means that no
  // page shows the command, which the edit command test takes as "nothing to check" rather than as
  // a failure.
  for (size_t p = 0; p < ribbon->GetPageCount(); ++p)
    for (wxWindow* panel : ribbon->GetPage(p)->GetChildren())
      if (dynamic_cast<wxRibbonPanel*>(panel))
        for (wxWindow* item : panel->GetChildren())
          if (auto* bar = dynamic_cast<CRibbonButtonBarEx*>(item); bar && bar->GetItemById(command))
            return bar;
  return nullptr;
}

// The settings keys that Show All Messages must switch back on. The test silences all of them
// first, so a key the command misses still reads 0 and is reported by name.
constexpr const char* kMessageKeys[] = {
    "{2F489554-3577-4158-8276-2CABD8DADF74}", "{517C622C-2DE1-4cc4-9653-FC428FC65A81}",
    "{57EFABEB-EDCF-46f5-BDBB-6CED1A3CD9A8}", "{6CE2C730-A5EB-45CA-BAFD-00934DB54E16}",
    "{A5C20582-F775-4BE5-BF51-7436BC34F128}", "{ADDDB3CF-C129-4178-984D-28F373BE9149}",
    "{F195646F-8814-41DF-82D5-867EA6F72869}", "{FA10A365-FF34-4C87-9923-C22C86FFF325}",
    "{FED5505E-B293-4781-A2F0-0509FCFF34F6}", "{181F5B05-11F6-4d2c-858D-2A2F2E595E9C}",
    "{ADAF7BAE-7186-4eb1-A14A-FDFC34F6573C}"};

std::string MessageFlagPath(const std::string& key) { return "Software\\Quorvel\\Settings\\" + key; }

// Writes 0, the silenced state; the command is expected to turn it into 1. A failed ASSERT leaves
// only this helper, not the test that called it.
void SilenceMessage(const std::string& key) {
  HKEY flag;
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, MessageFlagPath(key), flag));
  ASSERT_EQ(0, RegSetDword(flag, "", 0));
}

// The fallback of 99 is neither 0 nor 1, so a missing flag cannot pass for a silenced or a
// restored one.
DWORD MessageFlag(const std::string& key) {
  return ReadRegistryDword(HKEY_CURRENT_USER, MessageFlagPath(key), "", 99);
}

// Builds the real main frame on a fresh profile and puts every process-wide value it touches back
// afterwards. Tests send commands through the frame and look at the dialogs, at the boxes and at
// the one active table view.
class CommandTableTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    // These records are global, so they are copied before anything changes them. TearDown writes
    // them back for the tests that follow in the same process.
    savedValues_ = GetAppValues();
    savedGoals_ = g_dietGoalsRecord;
    savedPlan_ = g_dietPlanRecord;
    GetAppValues() = SAppValues();
    g_securityEnabled = false;
    g_currentProfile = CUserProfile();
    g_currentProfileId = -1;
    CUserProfile profile;
    ASSERT_TRUE(profile.CreateProfile("Ann"));
    profile.Gender = 1;
    profile.Height = 175;
    profile.Weight = 70;
    profile.Year = 1985;
    profile.SaveSettings();
    // The id is needed after this local object is closed: g_currentProfile opens the same profile
    // by it and loads the stored settings, so the frame works on a profile read back from storage
    // as in a normal start.
    id_ = profile.Id;
    profile.CloseKey();
    ASSERT_TRUE(g_currentProfile.OpenProfile(id_));
    g_currentProfile.LoadSettings();
    GetAppValues().lastRunTime = 1000;
    frame_ = CTableFrame::Make();
    ASSERT_NE(nullptr, frame_);
    // Shown, as in the program: a dialog takes no hidden window for its parent.
    frame_->Show();
    PumpUntil([this] { return frame_->IsShown(); });
    {
      // Cancels any dialog that the start brings up. The braces end the hook's life here; left in
      // place, it would also answer the dialogs that the tests open.
      CAnswerDialogs cancel([](wxDialog*) { return IDCANCEL; });
      ASSERT_TRUE(frame_->PostCreateWindow());
    }
    view_ = frame_->ActiveTableView();
    ASSERT_NE(nullptr, view_);
    // Drops whatever the start reported, so that a test's box count begins at zero.
    ui().boxes.clear();
  }
  void TearDown() override {
    // The hook may refer to local variables of a test that has already ended, so it goes before
    // anything else runs.
    SetLaunchHookForTest(nullptr);
    if (frame_) {
      // The views go before the frame that holds them, and both before the document, which the
      // base TearDown removes.
      frame_->DestroyBuiltinViews();
      frame_->Destroy();
      frame_ = nullptr;
      // Destroy only queues the frame for deletion. Repeated yields give that deletion, and any
      // events it queues in turn, time to finish while the document is still there.
      for (int i = 0; i < 5; ++i) wxYield();
    }
    ResetClock();
    GetAppValues() = savedValues_;
    g_dietGoalsRecord = savedGoals_;
    g_dietPlanRecord = savedPlan_;
    DocTest::TearDown();
  }

  // Runs a command with every dialog answered `answer` (the first one) and
  // Cancel (any later one); the dialogs seen.
  std::vector<SShown> Run(int id, int answer) {
    std::vector<SShown> shown;
    // The dialog is recorded before the size is tested, so the first one sees a size of 1 and gets
    // the chosen answer. Cancelling the later ones keeps a command from leading on through a chain
    // of dialogs.
    CAnswerDialogs hook([&](wxDialog* dialog) {
      shown.push_back(Describe(dialog));
      return shown.size() == 1 ? answer : static_cast<int>(IDCANCEL);
    });
    EXPECT_TRUE(frame_->RouteCommand(id)) << id;
    return shown;
  }

  // A diet goal from start to end that the profile can reach.
  static void SetDietGoals(std::int32_t start, std::int32_t end, std::int32_t mode = 0) {
    // Writes straight into the global record and leaves the diary's database alone. The start
    // weight of 70 matches the profile from SetUp. A mode of 0 is a goal in force; the Diet
    // Results test passes 1 for one that is switched off.
    SDIETGOALS goals;
    goals.nMode = mode;
    goals.fStartWeight = 70;
    goals.fGoalWeight = 65;
    goals.nDailyEnergy = -500;
    goals.nStartDate = start;
    goals.nEndDate = end;
    WriteDietGoals(goals, g_dietGoalsRecord.Blob);
  }

  CTableFrame* frame_ = nullptr;
  CTableView* view_ = nullptr;
  int id_ = -1;

 private:
  SAppValues savedValues_;
  CTypedName savedGoals_, savedPlan_;
};

// "On the frame": the frame is the dialog's parent. A dialog without one can
// open behind the window the user is in.
enum class Parent { Frame };
// When a command must refresh the active view, given the answer to its dialog. AfterOk asks for
// IDOK itself, while UnlessCancel accepts any other answer too. WhenChanged counts as no refresh
// in this test, because it confirms its dialogs without changing anything.
enum class Refresh { Never, AfterOk, Always, UnlessCancel, WhenChanged };

}  // namespace

TEST_F(CommandTableTest, EveryCommandBuildsItsDialogAndRefreshesAsTheTableSays) {
  // A diet goal that runs now, so that Diet Results opens.
  const CTime now = CTime::GetCurrentTime();
  // The goal began a day ago and ends in 30 days, so the present moment is well inside it however
  // long the test takes.
  SetDietGoals(static_cast<std::int32_t>(now.GetTime() - 86400),
               static_cast<std::int32_t>(now.GetTime() + 86400 * 30));
  struct SRow {
    int id;
    const char* dialog;
    Parent parent;
    Refresh refresh;
    bool cancelOnly;  // OK would go on into other dialogs or switch the profile
  };
  const SRow rows[] = {
      // Record commands.
      {57600, "CNewDlg", Parent::Frame, Refresh::Never, true},
      {10071, "CNewDlg", Parent::Frame, Refresh::Never, true},
      {10066, "CDailyMealDlg", Parent::Frame, Refresh::Never, true},
      {10067, "CChooseActivityDlg", Parent::Frame, Refresh::Never, true},  // no activity given
      {10068, "CDailyHealthDlg", Parent::Frame, Refresh::Never, true},
      // Data and views.
      {57601, "COpenUserProfileDlg", Parent::Frame, Refresh::Never, true},
      {10044, "CExportDlg", Parent::Frame, Refresh::Never, false},
      {10103, "CPurgeDlg", Parent::Frame, Refresh::AfterOk, false},
      {10022, "CBackupDlg", Parent::Frame, Refresh::Never, false},
      {57636, "CFindDlg", Parent::Frame, Refresh::Never, false},
      // Diet and food: OK of an unchanged wizard or sheet saves nothing.
      {10079, "CDietWizard", Parent::Frame, Refresh::WhenChanged, false},
      {10078, "CDietDlg", Parent::Frame, Refresh::WhenChanged, false},
      {10085, "CResultsDlg", Parent::Frame, Refresh::Never, false},
      {10061, "CFoodOrganizerDlg", Parent::Frame, Refresh::Never, false},
      // Fitness and devices.
      {10092, "CGarminPropertySheet", Parent::Frame, Refresh::Never, false},
      {10025, "CHrmPropertySheet", Parent::Frame, Refresh::Always, false},
      {10028, "CHrmPropertySheet", Parent::Frame, Refresh::Never, false},
      {10029, "CHrmPropertySheet", Parent::Frame, Refresh::Never, false},
      {10097, "CTrackableGearsDlg", Parent::Frame, Refresh::Never, false},
      {10040, "CGoalsDlg", Parent::Frame, Refresh::Never, false},
      {10096, "CPersonalBestDlg", Parent::Frame, Refresh::Never, false},
      {10009, "CTrainingZonesDlg", Parent::Frame, Refresh::Never, false},
      {10090, "CActivityOrganizerDlg", Parent::Frame, Refresh::UnlessCancel, false},
      // Tools and options.
      {10041, "CCalculatorsDlg", Parent::Frame, Refresh::Never, false},
      {10131, "CMyProfileDlg", Parent::Frame, Refresh::AfterOk, false},
      {10132, "CNutrientsDlg", Parent::Frame, Refresh::AfterOk, false},
      {10133, "CMarkersDlg", Parent::Frame, Refresh::AfterOk, false},
      {10144, "CMealOptionsDlg", Parent::Frame, Refresh::AfterOk, false},
      {10134, "CWktOptionsDlg", Parent::Frame, Refresh::AfterOk, false},
      {10145, "CHltOptionsDlg", Parent::Frame, Refresh::AfterOk, false},
      {10135, "CEnergyCalcOptionsDlg", Parent::Frame, Refresh::AfterOk, false},
      {10137, "CDisplayOptionsDlg", Parent::Frame, Refresh::AfterOk, false},
      {10138, "CStartupImageDlg", Parent::Frame, Refresh::Never, false},
      {10140, "CSecurityOptionsDlg", Parent::Frame, Refresh::Never, false},
      {10141, "CSyncOptionsDlg", Parent::Frame, Refresh::Never, false},
      {10142, "COptionsPolarConnectionDlg", Parent::Frame, Refresh::Never, false},
      {10143, "COptionsHrmFilesLocationDlg", Parent::Frame, Refresh::Never, false},
  };
  for (const SRow& row : rows) {
    // Each row runs with Cancel and then with OK, unless it is marked cancelOnly. AfterOk thus
    // means 0 refreshes in the first round and 1 in the second.
    for (int answer : {IDCANCEL, IDOK}) {
      if (answer == IDOK && row.cancelOnly) continue;
      SCOPED_TRACE(testing::Message() << row.id << (answer == IDOK ? " OK" : " Cancel"));
      EXPECT_TRUE(frame_->IsCommandEnabled(row.id));
      // The view is shared by all rows, so only the difference from this count belongs to the
      // command.
      const int before = view_->refreshes;
      const std::vector<SShown> shown = Run(row.id, answer);
      // Has to be fatal: the lines below read the first entry, which does not exist if no dialog
      // opened.
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(row.dialog, shown[0].cls);
      if (row.parent == Parent::Frame) {
        // The cast gives both sides the same pointer type, so that the base window address is what
        // gets compared.
        EXPECT_EQ(static_cast<wxWindow*>(frame_), shown[0].parent);
      }
      int expected = 0;
      switch (row.refresh) {
        case Refresh::Never: case Refresh::WhenChanged: expected = 0; break;
        case Refresh::AfterOk: expected = answer == IDOK ? 1 : 0; break;
        case Refresh::Always: expected = 1; break;
        case Refresh::UnlessCancel: expected = answer == IDCANCEL ? 0 : 1; break;
      }
      EXPECT_EQ(expected, view_->refreshes - before);
    }
  }
}

TEST_F(CommandTableTest, MonitorSheetsGetTheirModeAndPages) {
  struct SRow {
    int id, mode;
    std::vector<std::string> pages;
  };
  // The three commands open the same sheet class, so only the mode and the page list tell them
  // apart. A mix-up between them would pass the class check in the table test.
  const SRow rows[] = {
      {10025, 4, {"CHrmSingleExercisePage", "CHrmMultiExercisePage"}},
      {10028, 1, {"CHrmGeneralSettingsPage"}},
      {10029, 2, {"CHrmExerciseSettingsPage"}},
  };
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.id);
    const std::vector<SShown> shown = Run(row.id, IDCANCEL);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(row.mode, shown[0].mode);
    EXPECT_EQ(row.pages, shown[0].pages);
  }
}

TEST_F(CommandTableTest, RecordCommandsAddOnTheActiveViewAtNow) {
  SetClockForTest(CTime(2026, 6, 20, 10, 30, 15).GetTime());
  // Meal and health: their editors open at once, on the active view; a
  // workout without an activity asks for one first.
  for (int id : {10066, 10068}) {
    SCOPED_TRACE(id);
    CTime shownTime;
    // Uses its own hook rather than Run, because the record's time must be read while the editor
    // is open.
    CAnswerDialogs hook([&](wxDialog* dialog) {
      if (auto* meal = dynamic_cast<CDailyMealDlg*>(dialog)) shownTime = meal->GetMeal().Date;
      if (auto* health = dynamic_cast<CDailyHealthDlg*>(dialog)) shownTime = health->GetRecord().Date;
      return static_cast<int>(IDCANCEL);
    });
    frame_->RouteCommand(id);
    // One call means that the editor opened directly, with no choice or question ahead of it.
    EXPECT_EQ(1, hook.calls);
    // The odd 15 seconds show that the clock's time reaches the record whole, not rounded to the
    // minute.
    EXPECT_EQ(CTime(2026, 6, 20, 10, 30, 15), shownTime);
  }
  const std::vector<SShown> shown = Run(10067, IDCANCEL);
  ASSERT_EQ(1u, shown.size());
  EXPECT_EQ("CChooseActivityDlg", shown[0].cls);
}

TEST_F(CommandTableTest, ACommandTheViewHandlesReachesTheViewAlone) {
  int atView = 0;
  // The handler does not call Skip, so the event counts as handled and must not go on to the
  // frame. Without such a handler this id opens the export dialog, which is why an empty dialog
  // list proves the point.
  view_->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++atView; }, 10044);
  const std::vector<SShown> shown = Run(10044, IDCANCEL);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(1, atView);
}

TEST_F(CommandTableTest, EditCommandsFollowTheActiveViewEverywhere) {
  struct SRow {
    // The command's id and its second id, where 0 means that there is no second one.
    int ids[2];
    int can;  // index into the view's answers
    const char* done;
  };
  const SRow rows[] = {{{10007, 0}, 0, "Edit"},    {{57635, 10072}, 1, "Cut"}, {{57634, 10073}, 2, "Copy"},
                       {{57637, 10074}, 3, "Paste"}, {{10014, 0}, 4, "Delete"}};
  wxRibbonBar* ribbon = frame_->GetRibbonBar();
  ASSERT_NE(nullptr, ribbon);
  // Counts the checks made on ribbon buttons. Four of the ids have a button and each is tried in
  // two states, which makes 8. Without this count, a button that vanished from the ribbon would
  // just skip its check.
  int onRibbon = 0;
  for (const SRow& row : rows) {
    for (int id : row.ids) {
      if (id == 0) continue;
      for (BOOL can : {FALSE, TRUE}) {
        SCOPED_TRACE(testing::Message() << id << " can " << can);
        view_->can[row.can] = can;
        view_->done.clear();
        EXPECT_EQ(can != FALSE, frame_->IsCommandEnabled(id));
        // Ribbon buttons take their state from update events that normally come in idle time. This
        // sends them now, so the button reflects the answer just set.
        frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        if (CRibbonButtonBarEx* bar = RibbonBarOf(ribbon, id)) {
          EXPECT_EQ(can != FALSE, bar->IsButtonEnabled(id));
          ++onRibbon;
        }
        // As the accelerator sends it: it runs only while enabled.
        wxCommandEvent key(wxEVT_MENU, id);
        frame_->HandleWindowEvent(key);
        // A disabled command must leave the list empty, and an enabled one must run its edit
        // action exactly once.
        EXPECT_EQ(can ? std::vector<std::string>{row.done} : std::vector<std::string>{}, view_->done);
      }
      // Switches the answer off again, so that the next row cannot be enabled by this one.
      view_->can[row.can] = FALSE;
    }
  }
  // Edit, Cut, Copy and Paste show on the Home tab (both states each).
  EXPECT_EQ(8, onRibbon);
}

TEST_F(CommandTableTest, PrintBackNextAndTheUnhandledIdsAreEnabledAsTheTableSays) {
  // Print, its second id and Print Preview: offered where the view prints,
  // and where it does not but says what to choose instead (which they then
  // say); greyed where it does neither.
  const struct {
    BOOL printable;
    const char* hint;
    bool enabled;
  } states[] = {
      {FALSE, "", false},
      {TRUE, "", true},
      {FALSE, "Choose a report.", true},
  };
  for (const auto& state : states) {
    for (int id : {57607, 10075, 57609}) {
      SCOPED_TRACE(std::to_string(id) + " " + state.hint);
      view_->printable = state.printable;
      view_->printHint = state.hint;
      EXPECT_EQ(state.enabled, frame_->IsCommandEnabled(id));
      // Stops before the command is run where the view prints, since routing it would start real
      // printing. The state alone is tested there.
      if (state.printable) continue;
      ui().boxes.clear();
      // An answer is queued only where a box is expected, so none is left over for a later box.
      if (*state.hint) ui().QueueAnswer(IDOK);
      frame_->RouteCommand(id);
      ASSERT_EQ(*state.hint ? 1u : 0u, ui().boxes.size());
      if (*state.hint) {
        EXPECT_EQ(state.hint, ui().boxes[0].text);
        EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), ui().boxes[0].flags & MB_ICONMASK);
      }
    }
  }
  view_->printHint.clear();
  // Only the Summary has been shown: no history to move through.
  for (int id : {10069, 10004, 10070, 10005}) EXPECT_FALSE(frame_->IsCommandEnabled(id)) << id;
  // Leaving the Summary for the Journal gives Back somewhere to go, while Next stays off until a
  // step back has been made.
  frame_->ShowBuiltinView(kViewJournal, FALSE);
  EXPECT_TRUE(frame_->IsCommandEnabled(10069));
  EXPECT_FALSE(frame_->IsCommandEnabled(10070));
  frame_->GoBack();
  EXPECT_TRUE(frame_->IsCommandEnabled(10070));
  // Ids of the ribbon and the keys with no row: nobody handles them.
  for (int id : {57603, 57643, 57680, 57681}) {
    // Both halves matter: an unknown id must look disabled, and routing it must report that nobody
    // took it.
    EXPECT_FALSE(frame_->IsCommandEnabled(id)) << id;
    EXPECT_FALSE(frame_->RouteCommand(id)) << id;
  }
}

TEST_F(CommandTableTest, DietResultsIsOfferedOnlyWhileTheGoalRuns) {
  // The goal covers whole days, from the first second of its first day to the last second of its
  // last. The rows test each end itself, which is inside, and the second beyond it, which is
  // outside.
  const CTime start(2026, 3, 2, 0, 0, 0);
  const CTime end(2026, 5, 24, 23, 59, 59);
  const auto s = static_cast<std::int32_t>(start.GetTime());
  const auto e = static_cast<std::int32_t>(end.GetTime());
  struct SRow {
    const char* what;
    // Stored as a function so that each row's state is built inside the loop, just before its
    // check, and does not affect the others.
    std::function<void()> setUp;
    std::int64_t now;
    bool enabled;
  };
  const SRow rows[] = {
      {"no goals row", [] { g_dietGoalsRecord.Blob.clear(); }, start.GetTime(), false},
      {"switched off", [&] { SetDietGoals(s, e, 1); }, start.GetTime(), false},
      {"no body data", [&] { SetDietGoals(s, e); g_currentProfile.Height = 0; }, start.GetTime(), false},
      {"a second early", [&] { SetDietGoals(s, e); }, start.GetTime() - 1, false},
      {"at the start", [&] { SetDietGoals(s, e); }, start.GetTime(), true},
      {"at the end", [&] { SetDietGoals(s, e); }, end.GetTime(), true},
      {"a second late", [&] { SetDietGoals(s, e); }, end.GetTime() + 1, false},
  };
  // One row sets the height to 0 to remove the body data. The height is restored at the top of
  // every round, before setUp, so the rows do not depend on their order.
  const float height = g_currentProfile.Height;
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.what);
    g_currentProfile.Height = height;
    row.setUp();
    // The clock is the only thing that differs between the four boundary rows.
    SetClockForTest(row.now);
    EXPECT_EQ(row.enabled, frame_->IsCommandEnabled(10085));
  }
  g_currentProfile.Height = height;
}

// --- Purge, Show All Messages, Help, the Summary picture ----------------------------

TEST_F(CommandTableTest, ShowAllMessagesBringsBackTheElevenMessagesAndTheGarminPage) {
  for (const char* key : kMessageKeys) SilenceMessage(key);
  const std::string other = "{00000000-1111-2222-3333-444444444444}";
  // A flag outside the command's list. It must still read 0 afterwards, which shows that the
  // command resets its own keys and not everything below Settings.
  SilenceMessage(other);
  g_currentProfile.QuickGarminDownload = 1;
  g_currentProfile.SaveSettings();
  ui().QueueAnswer(IDOK);

  EXPECT_TRUE(frame_->IsCommandEnabled(ID_SHOW_ALL_MESSAGES));
  EXPECT_TRUE(frame_->RouteCommand(ID_SHOW_ALL_MESSAGES));

  for (const char* key : kMessageKeys) EXPECT_EQ(1u, MessageFlag(key)) << key;
  EXPECT_EQ(0u, MessageFlag(other));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("All information messages will now be shown.", ui().boxes[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), ui().boxes[0].flags & MB_ICONMASK);
  // Checked in memory first, then saved and read back from the registry. The fallback of 99 keeps
  // a missing value from passing as 0.
  EXPECT_EQ(0, g_currentProfile.QuickGarminDownload);
  g_currentProfile.SaveSettings();
  EXPECT_EQ(0u, ReadRegistryDword(HKEY_CURRENT_USER, GetProfileKeyPath(id_) + "\\Profile",
                                  "QuickGarminDownload", 99));
  // The Garmin wizard starts on its connection page again.
  const std::vector<SShown> shown = Run(ID_GARMIN_DOWNLOAD, IDCANCEL);
  ASSERT_EQ(1u, shown.size());
  EXPECT_EQ("CGarminPropertySheet", shown[0].cls);
  // With the quick download setting on, the wizard could skip this page; cleared, it has to start
  // here.
  EXPECT_EQ("CGarminConnectPage", shown[0].firstPage);
}

TEST_F(CommandTableTest, HelpOpensTheManualWithTheDesktopsViewer) {
  // The blank, the semicolon and the $(x) would all be altered or run by a shell. The path arrives
  // intact only if it is passed as a single argument, without a command line in between.
  const std::string folder = home().Root() + "/my programs; $(x)";
  ASSERT_EQ(0, MakeFolders(folder));
  const std::string manual = folder + "/zolm.pdf";
  // The path is global, so it is kept here and put back at the end of the test.
  const std::string saved = GetHelpFilePath();
  SetHelpFilePath(manual);
  std::vector<std::vector<std::string>> launches;
  int launchError = 0;
  // Records program and arguments as one list and starts nothing. launchError is captured by
  // reference, so setting it later in the test makes the following launches fail with that error.
  SetLaunchHookForTest([&](const std::string& program, const std::vector<std::string>& args, int* error) {
    std::vector<std::string> call{program};
    call.insert(call.end(), args.begin(), args.end());
    launches.push_back(call);
    if (launchError && error) *error = launchError;
    return launchError == 0;
  });
  const std::string notAccessible = "\n\nThe file is not accessible (error ";

  // Missing: ENOENT, nothing launched.
  ui().QueueAnswer(IDOK);
  // Only the folder exists so far. The command must notice the missing file before it launches
  // anything, and report error 2, ENOENT.
  EXPECT_TRUE(frame_->RouteCommand(ID_HELP_FINDER));
  EXPECT_TRUE(launches.empty());
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(manual + notAccessible + "2).", ui().boxes[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), ui().boxes[0].flags & MB_ICONMASK);

  // Present: xdg-open gets the path as one argument, from either command.
  std::ofstream(manual) << "%PDF-1.4\n";
  for (int id : {ID_HELP_FINDER, ID_HELP_CONTENTS}) EXPECT_TRUE(frame_->RouteCommand(id));
  const std::vector<std::string> expected{"xdg-open", manual};
  EXPECT_EQ((std::vector<std::vector<std::string>>{expected, expected}), launches);
  // Still the one box from the missing file: two successful launches show no message.
  EXPECT_EQ(1u, ui().boxes.size());

  // The opener cannot be started (xdg-open missing): said so, not that the
  // file is inaccessible.
  launchError = ENOENT;
  ui().QueueAnswer(IDOK);
  frame_->RouteCommand(ID_HELP_CONTENTS);
  ASSERT_EQ(2u, ui().boxes.size());
  EXPECT_EQ("The manual " + manual +
                " cannot be shown: the program that opens files (xdg-open) could not be started (error 2)."
                "\n\nInstall xdg-utils and a PDF viewer, then choose Help again.",
            ui().boxes[1].text);
  // Launching succeeds again, so the outcome below depends only on the exit status that the run
  // hook reports.
  launchError = 0;

  // xdg-open started but could not show the file: no program for PDF files
  // (exit status 3) asks for a PDF viewer; a viewer that failed (4) says so.
  const struct {
    int status;
    std::string text;  // empty: no message
  } ends[] = {
      {3, "The manual " + manual +
              " cannot be shown: no program that opens PDF files is installed.\n\n"
              "Install a PDF viewer, then choose Help again."},
      {4, "The manual " + manual + " cannot be shown: the program that opens PDF files failed (status 4)."},
      {0, ""},
  };
  for (const auto& end : ends) {
    SCOPED_TRACE(end.status);
    const int status = end.status;
    // Takes the place of running the program: returning true says that it was started, and the
    // status says how it ended. The status is captured by value, so the hook does not depend on
    // the loop variable.
    SetRunHookForTest([status](const std::string&, const std::vector<std::string>&, int* exitStatus,
                               int*) {
      *exitStatus = status;
      return true;
    });
    ui().boxes.clear();
    // The row with status 0 queues no answer, because success must not bring up a box.
    if (!end.text.empty()) ui().QueueAnswer(IDOK);
    frame_->RouteCommand(ID_HELP_CONTENTS);
    if (end.text.empty()) {
      EXPECT_TRUE(ui().boxes.empty());
    } else {
      ASSERT_EQ(1u, ui().boxes.size());
      EXPECT_EQ(end.text, ui().boxes[0].text);
    }
  }
  SetRunHookForTest({});
  ui().boxes.clear();

  // A file the user may not read: EACCES (root reads everything).
  if (::geteuid() != 0) {
    ASSERT_EQ(0, ::chmod(manual.c_str(), 0));
    ui().QueueAnswer(IDOK);
    frame_->RouteCommand(ID_HELP_CONTENTS);
    ASSERT_EQ(1u, ui().boxes.size());
    // Error 13 is EACCES. The wording is the same as for the missing file, so only the number
    // tells the two cases apart.
    EXPECT_EQ(manual + notAccessible + "13).", ui().boxes[0].text);
  }
  SetHelpFilePath(saved);
}

TEST_F(CommandTableTest, ThePanesLinksChooseAndResetTheSummaryPicture) {
  CImageCtrl* picture = frame_->GetSummaryPicture();
  ASSERT_NE(nullptr, picture);
  const std::string png = home().Root() + "/sunrise.PNG";
  {
    // The unusual size of 8 by 6 identifies the picture later, when the control's picture is
    // compared by size.
    wxImage image(8, 6);
    image.SetRGB(wxRect(0, 0, 8, 6), 200, 40, 40);
    ASSERT_TRUE(image.SaveFile(png, wxBITMAP_TYPE_PNG));
  }
  // Sends the event to the panel's own handler with the panel as its source, so it takes the
  // panel's route to the frame and does not call the frame directly.
  auto click = [this](int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(frame_->GetSummaryPanel());
    frame_->GetSummaryPanel()->GetEventHandler()->ProcessEvent(event);
  };

  // Cancel changes nothing.
  ui().QueuePickerCancel();
  click(CPNSummaryCurViewDlg::kSelectPicture);
  ASSERT_EQ(1u, ui().pickers.size());
  // The expected filter goes through the same conversion as the program's, from the list separated
  // by bars and closed by two of them. The order of the entries matters, as the first is the one
  // preselected.
  EXPECT_EQ(ConvertFileFilter("JPG Files (*.jpg)|*.jpg|JPG Files (*.gif)|*.gif|All Files (*.*)|*.*||"),
            ui().pickers[0].filter);
  EXPECT_TRUE(ui().pickers[0].mustExist);
  EXPECT_FALSE(ui().pickers[0].multiple);
  EXPECT_EQ(GetPicturesFolder(), ui().pickers[0].initialFolder);
  EXPECT_EQ("", g_currentProfile.SummaryImage);

  // OK: the file becomes the picture; the picker starts where it was left.
  ui().QueueFiles({png});
  click(CPNSummaryCurViewDlg::kSelectPicture);
  ASSERT_EQ(2u, ui().pickers.size());
  EXPECT_EQ("", ui().pickers[1].initialFolder);
  EXPECT_EQ(png, g_currentProfile.SummaryImage);
  ASSERT_TRUE(picture->m_pPicture);
  EXPECT_EQ(wxSize(8, 6), picture->m_pPicture->GetSize());
  // The path is written when the settings are saved, so the registry is read only after that. It
  // is kept under the profile's Runtime key, not under Profile.
  g_currentProfile.SaveSettings();
  std::string stored;
  ReadRegistryString(HKEY_CURRENT_USER, GetProfileKeyPath(id_) + "\\Runtime", "SummaryImage", stored);
  EXPECT_EQ(png, stored);

  // A file that cannot be read shows the control's notice.
  const std::string broken = home().Root() + "/broken.jpg";
  std::ofstream(broken) << "not a picture";
  ui().QueueFiles({broken});
  click(CPNSummaryCurViewDlg::kSelectPicture);
  // The chosen path is kept although the file is no picture. The control must also let go of the
  // earlier picture, or the old one would stay on view under the new path.
  EXPECT_EQ(broken, g_currentProfile.SummaryImage);
  EXPECT_FALSE(picture->m_pPicture);
  EXPECT_EQ("Picture not available", picture->m_strNoPicture);

  // Show Default Picture: picture 401 and an empty path.
  click(CPNSummaryCurViewDlg::kDefaultPicture);
  EXPECT_EQ("", g_currentProfile.SummaryImage);
  ASSERT_TRUE(picture->m_pPicture);
  PicturePtr builtIn;
  // Loads the built-in picture separately for comparison. The sizes alone are compared, which is
  // enough to rule out the 8 by 6 file.
  ASSERT_TRUE(LoadPictureFromResource(builtIn, IDR_SUMMARY_PICTURE));
  EXPECT_EQ(builtIn->GetSize(), picture->m_pPicture->GetSize());
}
