// "Export" on a real diary: what it shows on opening, its refusals, a whole
// export with the open question, and a cancelled one that leaves no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "devices/gui/ExportDlg.h"
#include "platform/Launcher.h"
#include "platform/LocaleProvider.h"
#include "platform/gui/WxText.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GalleryApp.h"
#include "tests/support/GuiPump.h"

namespace {

// Drives a real export dialog against the fixture's database and the scripted message boxes of
// ui(). A test stores records, opens the dialog, fills its controls directly and calls DoExport,
// which returns true only for a finished export. The boxes open inside that call, so their answers
// have to be queued beforehand, in the order the questions come. What the user was told is read
// back from ui().boxes afterwards, and the result from the file on disk. Locale provider, launch
// hook and run hook are global, so they must be put back before the next test.
class ExportDlgTest : public DocDataTest {
 protected:
  // The provider gets its answers before it is installed, and the formats are initialised last,
  // once the provider they depend on is in place. First weekday 2 is the setting that the first
  // test expects GetExportFirstWeekday to turn into 0.
  void SetUp() override {
    DocDataTest::SetUp();
    provider_.answers = SLocaleAnswers::UnitedStates();
    SetLocaleProvider(&provider_);
    InitLocaleFormats();
    g_currentProfile.PrefFirstWeekday = 2;
  }
  // Undoes SetUp in reverse. Destroy puts off the deletion of a top-level window, so the idle pump
  // follows while the document still exists. The launch hook is dropped because a test's lambda
  // refers to its own locals, and the locale provider because it is a member of this fixture and
  // dies with it.
  void TearDown() override {
    if (dlg_ != nullptr) dlg_->Destroy();
    PumpIdle();
    SetLaunchHookForTest({});
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    DocDataTest::TearDown();
  }
  // The dialog gets the document and no parent, so nothing else will destroy it: TearDown does
  // that through dlg_. The pump lets the window really appear, which the screen capture further
  // down depends on.
  void Open() {
    dlg_ = new CExportDlg(&doc(), nullptr);
    dlg_->Show();
    ASSERT_TRUE(PumpShown(dlg_));
  }
  void SetPeriod(const CTime& from, const CTime& to) {
    dlg_->m_wndFrom->SetDate(from);
    dlg_->m_wndTo->SetDate(to);
  }
  // Gives the empty string when no box was shown yet, as back() on an empty vector is undefined.
  std::string LastBox() { return ui().boxes.empty() ? std::string() : ui().boxes.back().text; }
  // Stores one meal a day from 1 January 2025 at the given hour. AddMeals(3) gives 1, 2 and 3
  // January at 08:00. Days are stepped as 86400 seconds.
  void AddMeals(int days, int hour = 8) {
    for (int d = 0; d < days; ++d) {
      CMeal meal;
      meal.Reset();
      meal.ProfileId = kProfile;
      meal.Date = CTime(2025, 1, 1, hour, 0, 0) + CTimeSpan(static_cast<std::int64_t>(d) * 86400);
      meal.Type = 0;
      ASSERT_TRUE(db().AddMeal(meal));
    }
  }
  // Stores a workout without sets, so it adds exactly one to the count of exported records.
  void AddWorkout(const CTime& date) {
    CWorkout workout;
    workout.Reset();
    workout.ProfileId = kProfile;
    workout.Date = date;
    workout.Activity = 1;
    ASSERT_TRUE(db().AddWorkout(workout));
  }

  CFixedLocaleProvider provider_;
  CExportDlg* dlg_ = nullptr;
};

}  // namespace

TEST_F(ExportDlgTest, OpensWithTodayAndRefusesWhatCannotBeExported) {
  Open();
  const CTime today = CTime::GetCurrentTime();
  // The proposed path is compared with the same helper the caller can use, given the data folder,
  // the profile name and today's date; the next check then pins the name part independently of
  // that helper.
  EXPECT_EQ(FromWx(dlg_->m_wndFile->GetValue()),
            GetDefaultExportPath(g_currentProfile.GetDataFolder(), "Ann", today));
  EXPECT_NE(FromWx(dlg_->m_wndFile->GetValue()).find("/Ann_"), std::string::npos);
  for (wxCheckBox* box : {dlg_->m_chkMeals, dlg_->m_chkWorkouts, dlg_->m_chkSets, dlg_->m_chkHealth})
    EXPECT_TRUE(box->GetValue());
  EXPECT_EQ(dlg_->m_wndFrom->GetDate().GetDay(), today.GetDay());
  EXPECT_FALSE(dlg_->m_wndStatus->IsShown());

  // The calendar starts the week on the profile's day.
  for (const auto& [setting, weekday] : std::vector<std::pair<int, int>>{{0, 5}, {1, 6}, {2, 0}, {7, 5}})
    EXPECT_EQ(GetExportFirstWeekday(setting), weekday) << setting;

  // The check-box coupling.
  dlg_->m_chkWorkouts->SetValue(false);
  // SetValue changes the box without sending an event, so the click has to be sent by hand for the
  // dialog's handler to run. Switching workouts off must also switch off sets.
  wxCommandEvent workouts(wxEVT_CHECKBOX, CExportDlg::kIdWorkouts);
  dlg_->GetEventHandler()->ProcessEvent(workouts);
  EXPECT_FALSE(dlg_->m_chkSets->GetValue());
  // The coupling works the other way too: sets cannot be exported without their workouts, so
  // ticking sets brings workouts back.
  dlg_->m_chkSets->SetValue(true);
  wxCommandEvent sets(wxEVT_CHECKBOX, CExportDlg::kIdSets);
  dlg_->GetEventHandler()->ProcessEvent(sets);
  EXPECT_TRUE(dlg_->m_chkWorkouts->GetValue());

  // The extension is added unless the name already ends in exactly ".csv". The comparison is
  // case-sensitive, so "x.CSV" gets a second one.
  EXPECT_EQ(AddCsvExtension("x"), "x.csv");
  EXPECT_EQ(AddCsvExtension("x.CSV"), "x.CSV.csv");
  EXPECT_EQ(AddCsvExtension("x.csv"), "x.csv");
  // Dates go into the condition as day numbers with the time as a fraction. 1 January 2025 is day
  // 45658, and 23:59:59 is 86399 / 86400 = 0.999988 of a day. Both ends are inclusive.
  EXPECT_EQ(FormatExportCountCondition(1, CTime(2025, 1, 1, 0, 0, 0), CTime(2025, 1, 1, 23, 59, 59)),
            "ProfileID=1 AND Date>=45658.000000 AND Date<=45658.999988");

  // Refusals, each leaving the dialog open and no file.
  const std::string path = home().Root() + "/export";
  // The refusals are provoked one after another, and each step mends the cause of the one before,
  // so DoExport gets one check further every time.
  dlg_->m_wndFile->ChangeValue("");
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(dlg_->DoExport());
  EXPECT_EQ(LastBox(), "Please enter a file to export the data to.");
  dlg_->m_wndFile->ChangeValue(ToWx(path));
  // The start lies a day after the end, which is the invalid period.
  SetPeriod(CTime(2025, 1, 2, 0, 0, 0), CTime(2025, 1, 1, 0, 0, 0));
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(dlg_->DoExport());
  EXPECT_EQ(LastBox(), "Please select a valid period.");
  // Start and end on the same day are valid: DoExport now gets past the period and complains about
  // the check boxes instead.
  SetPeriod(CTime(2025, 1, 1, 0, 0, 0), CTime(2025, 1, 1, 0, 0, 0));
  for (wxCheckBox* box : {dlg_->m_chkMeals, dlg_->m_chkWorkouts, dlg_->m_chkSets, dlg_->m_chkHealth})
    box->SetValue(false);
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(dlg_->DoExport());
  EXPECT_EQ(LastBox(), "Please select to export meals, workouts and/or heatlh records.");
  // With meals ticked the entries are complete, and the still empty diary becomes the reason to
  // refuse.
  dlg_->m_chkMeals->SetValue(true);
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(dlg_->DoExport());
  EXPECT_EQ(LastBox(), "There is no record for that period.");
  // The path was typed without an extension, so a file left behind would carry the added ".csv".
  EXPECT_FALSE(std::filesystem::exists(path + ".csv"));

  // An existing file is replaced only on Yes.
  AddMeals(1);
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // DoExport looks. The meal just added, at 08:00 on 1 January, falls within the one-day period
  // and gets the export past the "no record" refusal.
  std::ofstream(path + ".csv") << "old";
  ui().QueueAnswer(IDNO);
  EXPECT_FALSE(dlg_->DoExport());
  EXPECT_EQ(LastBox(), path + ".csv\n\nThe file already exists. Do you want to replace it?");
  std::ifstream old(path + ".csv");
  std::string oldText;
  old >> oldText;
  EXPECT_EQ(oldText, "old");

  // A file that cannot be created, and one that cannot be written completely.
  dlg_->m_wndFile->ChangeValue(ToWx(home().Root() + "/no/such/folder/x.csv"));
  // One answer is enough here: no file exists at that path, so no replace question comes before
  // the error.
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(dlg_->DoExport());
  EXPECT_EQ(LastBox(), home().Root() + "/no/such/folder/x.csv\n\nThe file could not be opened. Make sure that "
                       "it is not currently opened in another application (such as Excel) and that the path is valid.");
  const std::string full = home().Root() + "/full.csv";
  // Opening /dev/full succeeds but writing to it fails as on a full disk. That separates a failed
  // write from the failed open above.
  std::filesystem::create_symlink("/dev/full", full);
  dlg_->m_wndFile->ChangeValue(ToWx(full));
  ui().QueueAnswer(IDYES);  // replace
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(dlg_->DoExport());
  EXPECT_EQ(LastBox(), full + "\n\nThe file could not be written completely.");
  // The incomplete file is removed after the failure. is_symlink looks at the link itself and not
  // at its target, so it tells whether the entry in the folder is gone.
  EXPECT_FALSE(std::filesystem::is_symlink(full));
  EXPECT_TRUE(dlg_->IsShown());
}

// Yes to "Do you want to open the file?" where no program shows it: the
// user is told why, from xdg-open's exit status, as Help tells.
TEST_F(ExportDlgTest, OpeningTheFileSaysWhyItCouldNot) {
  AddMeals(1);
  Open();
  const std::string path = home().Root() + "/open.csv";
  dlg_->m_wndFile->ChangeValue(ToWx(path));
  SetPeriod(CTime(2025, 1, 1, 0, 0, 0), CTime(2025, 12, 31, 0, 0, 0));
  // What the faked run of xdg-open reports, and the box expected to follow. The status matters
  // when the program started, the error number when it did not.
  const struct {
    const char* name;
    bool started;
    int status, error;
    std::string shown;  // "" : nothing after the question
  } cases[] = {
      {"a program shows it", true, 0, 0, ""},
      {"no program for its kind", true, 3, 0,
       path + "\n\nThe file could not be opened: no program that opens this kind of file is installed."},
      {"the program failed", true, 4, 0,
       path + "\n\nThe file could not be opened: the program that opens it failed (status 4)."},
      {"no xdg-open", false, 0, ENOENT,
       path + "\n\nThe file could not be opened: the program that opens files (xdg-open) could not be started "
              "(No such file or directory).\n\nInstall xdg-utils, then try again."},
  };
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> launched;
    // The hook stands in for running the program and is set anew for each case, because it refers
    // to the case and to the launched list, which both end with the loop pass.
    SetRunHookForTest([&](const std::string& program, const std::vector<std::string>& args, int* status,
                          int* error) {
      launched.push_back(program + " " + args.back());
      *status = c.status;
      *error = c.error;
      return c.started;
    });
    // From the second case on, the file of the previous pass is there, so the replace question
    // comes first and needs its own answer ahead of the one for opening.
    const bool replace = !first;  // the file of the case before
    if (replace) ui().QueueAnswer(IDYES);
    first = false;
    ui().QueueAnswer(IDYES);  // open it
    if (!c.shown.empty()) ui().QueueAnswer(IDOK);
    const std::size_t boxes = ui().boxes.size();
    // Still true when the file cannot be opened: the export itself is complete, and the failure to
    // show it is reported separately.
    EXPECT_TRUE(dlg_->DoExport());
    EXPECT_EQ(std::vector<std::string>{"xdg-open " + path}, launched);
    // Boxes pile up over the cases, so the growth is compared. The first case adds 1, the question
    // to open; the later ones add 3: replace, open and the error.
    ASSERT_EQ(ui().boxes.size(), boxes + (replace ? 2u : 1u) + (c.shown.empty() ? 0u : 1u));
    if (!c.shown.empty()) {
      EXPECT_EQ(LastBox(), c.shown);
      EXPECT_EQ(ui().boxes.back().flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
    } else {
      EXPECT_EQ(LastBox(), "Export completed! 1 record was exported.\n\nDo you want to open the file?");
    }
    // A wait cursor begun during the export or the launch must have ended, whichever way the
    // launch went.
    EXPECT_EQ(0, ui().waitCursorDepth);
  }
  // The last hook refers to locals of the finished loop and must not be called again.
  SetRunHookForTest({});
}

TEST_F(ExportDlgTest, ExportsCountsAndOffersToOpen) {
  AddMeals(3);
  AddWorkout(CTime(2025, 1, 1, 18, 0, 0));
  AddWorkout(CTime(2025, 1, 2, 18, 0, 0));
  Open();
  const std::string path = home().Root() + "/month.csv";
  dlg_->m_wndFile->ChangeValue(ToWx(path));
  // Both ends are set to noon, yet the meal at 08:00 on 1 January is counted among the 5 records
  // (3 meals, 2 workouts): the period covers whole days.
  SetPeriod(CTime(2025, 1, 1, 12, 0, 0), CTime(2025, 1, 31, 12, 0, 0));
  std::vector<std::string> launched;
  SetLaunchHookForTest([&](const std::string&, const std::vector<std::string>& args, int*) {
    launched = args;
    return true;
  });
  ui().QueueAnswer(IDYES);
  // Behind the question the export reads as done: the bar full, the button
  // Close, as no more can be cancelled.
  int asked = 0;
  // Runs while the box is up and DoExport has not returned, which is the one moment to see the
  // dialog behind the question.
  ui().onBox = [&](const CTestUi::Box&) {
    ++asked;
    EXPECT_EQ(dlg_->m_wndProgress->GetRange(), dlg_->m_wndProgress->GetValue());
    EXPECT_EQ(FromWx(dlg_->m_btnClose->GetLabel()), "Close");
    EXPECT_EQ(FromWx(dlg_->m_wndStatus->GetLabel()), "Export done");
    // The bar runs from the left margin up to the buttons: a full bar that
    // ends a third of the way across reads as a third done.
    const wxRect bar = dlg_->m_wndProgress->GetRect();
    EXPECT_LE(dlg_->m_btnExport->GetPosition().x - bar.GetRight(), 12);
    EXPECT_GT(bar.width, dlg_->GetClientSize().x / 2);
    // And the screen shows it full: the toolkit's blue fill near its right
    // end as near its left one, before the question's own loop runs.
    const wxImage shown = gallery_support::CaptureScreen(dlg_->m_wndProgress->GetScreenRect());
    // Searches a whole column for one pixel clearly bluer than red, so that a border or a shaded
    // row does not decide the result.
    const auto filledAt = [&](int x) {
      for (int y = 0; y < shown.GetHeight(); ++y)
        if (shown.GetBlue(x, y) > shown.GetRed(x, y) + 60) return true;
      return false;
    };
    // For a bar 200 pixels wide these are columns 10 and 190.
    EXPECT_TRUE(filledAt(shown.GetWidth() / 20));
    EXPECT_TRUE(filledAt(shown.GetWidth() * 19 / 20));
  };
  EXPECT_TRUE(dlg_->DoExport());
  // Removed before the next exports, whose replace question would otherwise run the same checks
  // and raise the count.
  ui().onBox = nullptr;
  EXPECT_EQ(1, asked);
  EXPECT_EQ(LastBox(), "Export completed! 5 records were exported.\n\nDo you want to open the file?");
  ASSERT_FALSE(launched.empty());
  EXPECT_EQ(launched.back(), path);
  EXPECT_EQ(FromWx(dlg_->m_wndStatus->GetLabel()), "Export done");
  // The label keeps its last text but is hidden again once the question is answered.
  EXPECT_FALSE(dlg_->m_wndStatus->IsShown());
  // Binary mode keeps the CR LF line ends as written, which the searches below rely on.
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // rfind with position 0 can match at the very start only, so this tests that the file begins
  // with the line.
  EXPECT_EQ(text.rfind("Halvetra 3.7.3\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\nMeals\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nWorkouts\r\n"), std::string::npos);

  // One day holds one record.
  SetPeriod(CTime(2025, 1, 3, 0, 0, 0), CTime(2025, 1, 3, 0, 0, 0));
  // 3 January holds the third meal and no workout, which also brings out the singular wording.
  ui().QueueAnswer(IDYES);  // replace
  ui().QueueAnswer(IDNO);
  EXPECT_TRUE(dlg_->DoExport());
  EXPECT_EQ(LastBox(), "Export completed! 1 record was exported.\n\nDo you want to open the file?");

  // Cancel during the export: the file goes, the dialog stays with its entries.
  AddMeals(400, 12);
  // Without this the replace question would come up, and the check below that no box was shown
  // would fail.
  std::filesystem::remove(path);
  // The 400 meals at noon run to 4 February 2026, so this period takes them in with the 5 earlier
  // records.
  SetPeriod(CTime(2025, 1, 1, 0, 0, 0), CTime(2026, 12, 31, 0, 0, 0));
  int progressCalls = 0;
  dlg_->m_onProgressForTest = [&](int written) {
    ++progressCalls;
    EXPECT_TRUE(dlg_->IsExporting());
    EXPECT_EQ(FromWx(dlg_->m_btnClose->GetLabel()), "Cancel");
    EXPECT_FALSE(dlg_->m_btnExport->IsEnabled());
    // During an export OnClose cancels instead of closing. The call comes from inside DoExport, at
    // the 50th record, and the count of 50 calls below shows that nothing was written after it.
    if (written == 50) dlg_->OnClose();
  };
  // A cancelled export is silent: it asks nothing and reports nothing, so no answer is queued.
  const std::size_t boxes = ui().boxes.size();
  EXPECT_FALSE(dlg_->DoExport());
  EXPECT_EQ(progressCalls, 50);
  EXPECT_EQ(ui().boxes.size(), boxes);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(dlg_->IsExporting());
  EXPECT_EQ(FromWx(dlg_->m_btnClose->GetLabel()), "Close");
  EXPECT_EQ(FromWx(dlg_->m_wndFile->GetValue()), path);
  EXPECT_TRUE(dlg_->IsShown());

  // A second export runs whole.
  dlg_->m_onProgressForTest = nullptr;
  // One answer again, since the cancelled export left no file to replace. The 405 records are 3 +
  // 2 + 400.
  ui().QueueAnswer(IDNO);
  EXPECT_TRUE(dlg_->DoExport());
  EXPECT_EQ(LastBox(), "Export completed! 405 records were exported.\n\nDo you want to open the file?");
}
