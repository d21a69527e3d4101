// The workouts report over a diary the tests make: what a refresh lists and
// selects, the record commands on its rows (editors, chooser and questions
// answered by the modal hook and the UI responder), the viewers, printing
// one workout through the registered printer and printing the list.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filefn.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/DateField.h"
#include "controls/EGridTimeEdit.h"
#include "controls/MonthGrid.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Launcher.h"
#include "resources/Resource.h"
#include "shell/frame/MainFrame.h"
#include "shell/dialogs/PasteToDlg.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/RecordPopupMenus.h"
#include "tests/core/DocDataFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/FilePrint.h"
#include "tests/support/PrintDialogAnswer.h"
#include "tests/support/QuickViewHostFrame.h"
#include "tests/support/RecordingPrintCanvas.h"
#include "views/QVActivityWnd.h"
#include "views/ViewFeatures.h"
#include "workouts/DeleteWorkoutDlg.h"
#include "workouts/WorkoutServices.h"
#include "workouts/activity/ChooseActivityDlg.h"
#include "workouts/editor/DailyWorkoutDlg.h"
#include "workouts/tracking/WorkoutList.h"

namespace {

constexpr std::int16_t kRunning = 4;
constexpr std::int16_t kRoadCycling = 3;
constexpr char kOutside[] = "The workout is outside of the current period.\n\nDo you want to display it anyway?";
constexpr char kClipboardFailed[] = "The record could not be placed on the clipboard.";

// A clipboard that cannot be filled.
class CBrokenClipboard : public CMemoryClipboard {
 public:
  bool SetData(UINT, const std::uint8_t*, std::size_t) override { return false; }
};

int NotMine() { return static_cast<int>(wxID_NONE); }

}  // namespace

class ActivityReportTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    SetClockForTest(CTime(2026, 6, 20, 12, 0, 0).GetTime());
    SetClipboardService(&clipboard_);
    // Each case starts without a workout printer, whichever case ran before
    // it in this process (the program's features register one at start).
    RegisterWorkoutPrinter({});
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.EnergyUnit = 0;
    savedDayNames_ = g_dayNames;
    g_dayNames.assign(1, std::string());
    for (int day = 1; day <= 7; ++day) g_dayNames.push_back(GetDayName(day, false));
    host_ = new CQuickViewHostFrame("Workouts", wxPoint(20, 20), wxSize(900, 560), wxSize(820, 400));
    host_->Show();
  }
  void TearDown() override {
    view_.reset();
    host_->Destroy();
    wxTheApp->ProcessIdle();
    SetClipboardService(nullptr);
    SetLaunchHookForTest({});
    RegisterWorkoutPrinter({});
    g_dayNames = savedDayNames_;
    ResetClock();
    DocDataTest::TearDown();
  }

  // A printed list: the header and page number on every page, each of the
  // dates' workouts once, the totals on the last page.
  void ExpectEveryRowOnce(const std::string& pdf, const std::vector<CTime>& dates);

  CQVActivityWnd* Show(std::int16_t activity) {
    SREPORTINFO info;
    info.nSection = kSectionWorkouts;
    info.nReport = kReportKindActivity;
    info.nParam = activity;
    info.strTitle = activity == 0 ? "All Workouts" : "List of workouts";
    CPeriod period;
    period.type = kPeriodPast30Days;
    period.Compute();
    auto* report = static_cast<CQVActivityWnd*>(CreateQVActivityWnd(&doc(), info, period, nullptr));
    view_ = std::make_unique<CQuickView>(report, "Workouts", FALSE);
    view_->Activate();
    EXPECT_TRUE(report->IsCreated());
    return report;
  }
  CWorkout Put(const CTime& date, std::int16_t activity, int sets = 0, DWORD data = 0) {
    CWorkout w;
    w.Date = date;
    w.Activity = activity;
    w.Duration = CTimeSpan(45 * 60);
    w.Calories = 400;
    w.Workout_Data = data;
    StoreWithSets(db(), w, sets);
    return w;
  }
  static std::vector<CTime> Dates(CQVActivityWnd* report) {
    std::vector<CTime> dates;
    CWorkoutList* list = report->GetWorkoutList();
    for (int i = 0; i < list->GetItemCount(); ++i)
      if (const SWorkoutRow* row = list->GetRow(i)) dates.push_back(row->workout.Date);
    return dates;
  }
  // The list's first page printed on the canvas as a print job does.
  static void PrintFirstPage(CQVActivityWnd* report, CRecordingPrintCanvas& canvas) {
    CPrintInfo info;
    report->OnPreparePrinting(&info);
    report->OnBeginPrinting(&canvas, &info);
    report->OnPrepareDC(&canvas, &info);
    report->OnPrint(&canvas, &info);
    report->OnEndPrinting(&canvas, &info);
  }
  static int Selected(CQVActivityWnd* report) {
    return report->GetWorkoutList()->GetNextItem(-1, LVNI_SELECTED);
  }
  static void Select(CQVActivityWnd* report, int row) {
    report->GetWorkoutList()->SelectSingleItem(row);
  }
  std::int64_t Count(const std::string& table, const CTime& time) {
    char sql[160];
    std::snprintf(sql, sizeof sql, "SELECT COUNT(*) FROM %s WHERE Date=%f", table.c_str(),
                  static_cast<double>(COleDateTime(time)));
    sqlite3_stmt* st = nullptr;
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db().GetHandle(), sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return value;
  }
  std::string LastBox() { return ui().boxes.empty() ? "" : ui().boxes.back().text; }
  // Answers the activity chooser with `activity` (0: Cancel) and the editor
  // with `editorResult`, noting what the editor was given.
  std::function<int(wxDialog*)> ChooseAndEdit(std::int16_t activity, int editorResult) {
    return [this, activity, editorResult](wxDialog* dialog) {
      if (auto* chooser = dynamic_cast<CChooseActivityDlg*>(dialog)) {
        ++choosers_;
        if (activity == 0) return static_cast<int>(IDCANCEL);
        chooser->Show();
        chooser->m_wndList->SelectItem(chooser->m_wndList->FindActivityItem(activity));
        chooser->OnOK();
        chooser->Hide();
        return chooser->GetReturnCode();
      }
      if (auto* editor = dynamic_cast<CDailyWorkoutDlg*>(dialog)) {
        editors_.push_back(editor->GetWorkout());
        return editorResult;
      }
      return NotMine();
    };
  }
  // Answers Paste To with the day and time given (day 0 of the grid: today).
  static std::function<int(wxDialog*)> PasteAt(std::optional<SGridDay> day, int hours, int minutes) {
    return [=](wxDialog* dialog) {
      auto* dlg = dynamic_cast<CPasteToDlg*>(dialog);
      if (!dlg) return NotMine();
      dlg->Show();
      if (day) {
        dlg->m_wndCalendar->SetSelectedDay(*day);
        dlg->OnDayPicked();
      }
      dlg->m_wndTime->SetTime(hours, minutes);
      dlg->OnOK();
      const int result = dlg->GetReturnCode() == IDOK ? IDOK : IDCANCEL;
      dlg->Hide();
      return result;
    };
  }
  bool Enabled(CQVActivityWnd* report, int id) {
    wxUpdateUIEvent event(id);
    event.SetEventObject(report);
    report->GetEventHandler()->ProcessEvent(event);
    return event.GetEnabled();
  }
  void Command(CQVActivityWnd* report, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(report);
    report->GetEventHandler()->ProcessEvent(event);
  }

  CMemoryClipboard clipboard_;
  std::vector<std::string> savedDayNames_;
  CQuickViewHostFrame* host_ = nullptr;
  std::unique_ptr<CQuickView> view_;
  int choosers_ = 0;
  std::vector<CWorkout> editors_;
};

TEST_F(ActivityReportTest, RefreshListsThePeriodsWorkoutsOfTheReportsActivity) {
  const CTime end(2026, 6, 20, 23, 59, 59);
  Put(CTime(2026, 5, 21, 0, 0, 0), kRunning);    // the period's first second
  Put(end, kRoadCycling);                        // its last second
  Put(CTime(2026, 6, 21, 0, 0, 0), kRunning);    // a second later: not listed
  Put(CTime(2026, 5, 20, 23, 59, 59), kRunning);  // a second before: not listed
  Put(CTime(2026, 6, 1, 9, 0, 0), -3);           // a custom activity

  const struct {
    std::int16_t activity;
    std::vector<CTime> dates;  // newest first (the list's default order)
  } cases[] = {
      {0, {end, CTime(2026, 6, 1, 9, 0, 0), CTime(2026, 5, 21, 0, 0, 0)}},
      {kRunning, {CTime(2026, 5, 21, 0, 0, 0)}},
      {kRoadCycling, {end}},
      {-3, {CTime(2026, 6, 1, 9, 0, 0)}},
      {9, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.activity);
    CQVActivityWnd* report = Show(c.activity);
    CWorkoutList* list = report->GetWorkoutList();
    EXPECT_EQ(Dates(report), c.dates);
    if (c.dates.empty()) {
      EXPECT_EQ(0, list->GetItemCount());
      EXPECT_FALSE(list->IsShown());
      EXPECT_FALSE(report->CanPrint());
      continue;
    }
    // The totals row is last; the list shows and prints.
    EXPECT_EQ(static_cast<int>(c.dates.size()) + 1, list->GetItemCount());
    EXPECT_EQ(nullptr, list->GetRow(list->GetItemCount() - 1));
    EXPECT_TRUE(list->IsShown());
    EXPECT_TRUE(report->CanPrint());
    EXPECT_EQ(0, Selected(report));
  }
}

TEST_F(ActivityReportTest, RefreshKeepsTheSelectedWorkoutOrItsIndexQuietly) {
  const CTime a(2026, 6, 10, 8, 0, 0), b(2026, 6, 12, 8, 0, 0), c(2026, 6, 14, 8, 0, 0);
  for (const CTime& t : {a, b, c}) Put(t, kRunning);
  CQVActivityWnd* report = Show(0);
  int notices = 0;
  report->Bind(EVT_ZOLM_LIST_ITEMSELECTED, [&](CListViewEvent&) { ++notices; });
  ASSERT_EQ(Dates(report), (std::vector<CTime>{c, b, a}));

  // The remembered workout moved: a new later one comes first.
  Select(report, 1);  // b
  notices = 0;
  Put(CTime(2026, 6, 16, 8, 0, 0), kRunning);
  report->Refresh();
  EXPECT_EQ(2, Selected(report));
  EXPECT_EQ(b, report->GetSelectedWorkout()->Date);
  // The remembered workout is gone: the same index.
  CWorkout gone = *report->GetSelectedWorkout();
  db().DeleteWorkout(gone);
  report->Refresh();
  EXPECT_EQ(2, Selected(report));
  // The totals row selected: the same index again.
  const int totals = report->GetWorkoutList()->GetItemCount() - 1;
  Select(report, totals);
  notices = 0;
  report->Refresh();
  EXPECT_EQ(totals, Selected(report));
  EXPECT_EQ(nullptr, report->GetSelectedWorkout());
  EXPECT_EQ(0, notices);

  // The main frame's hooks: the first workout not earlier than the time.
  SelectWorkoutAt(report, CTime(2026, 6, 1, 0, 0, 0));
  EXPECT_EQ(0, Selected(report));
  RefreshWorkoutNames(report);
  EXPECT_EQ("Running", report->GetWorkoutList()->GetRow(0)->activity);
  EXPECT_EQ(0, notices);
}

TEST_F(ActivityReportTest, NewAsksTheActivityOnlyInAllWorkoutsAndShowsTheStoredWorkout) {
  CQVActivityWnd* all = Show(0);
  {
    CAnswerDialogs answer(ChooseAndEdit(0, IDOK));
    Command(all, ID_FILE_NEW);
  }
  EXPECT_EQ(1, choosers_);
  EXPECT_TRUE(editors_.empty());
  {
    CAnswerDialogs answer(ChooseAndEdit(kRunning, IDOK));
    Command(all, ID_FILE_NEW);
  }
  ASSERT_EQ(1u, editors_.size());
  EXPECT_EQ(CTime(2026, 6, 20, 12, 0, 0), editors_[0].Date);
  EXPECT_EQ(kRunning, editors_[0].Activity);
  // The editor stored it: added selected, with its totals row.
  EXPECT_EQ(Dates(all), std::vector<CTime>{editors_[0].Date});
  EXPECT_EQ(0, Selected(all));
  EXPECT_TRUE(all->GetWorkoutList()->IsShown());
  EXPECT_TRUE(all->CanPrint());

  // A per-activity report asks nothing.
  CQVActivityWnd* running = Show(kRunning);
  choosers_ = 0;
  editors_.clear();
  {
    CAnswerDialogs answer(ChooseAndEdit(0, IDCANCEL));
    running->NewWorkout();
  }
  EXPECT_EQ(0, choosers_);
  ASSERT_EQ(1u, editors_.size());
  EXPECT_EQ(kRunning, editors_[0].Activity);

  // Outside the period the user decides.
  CWorkout outside;
  outside.Date = CTime(2026, 4, 1, 8, 0, 0);
  outside.Activity = kRunning;
  ui().QueueAnswer(IDNO);
  running->ShowAddedWorkout(outside);
  EXPECT_EQ(kOutside, LastBox());
  EXPECT_EQ(MB_YESNO | MB_ICONQUESTION, ui().boxes.back().flags);
  EXPECT_TRUE(Dates(running).empty());
  ui().QueueAnswer(IDYES);
  running->ShowAddedWorkout(outside);
  EXPECT_EQ(Dates(running), std::vector<CTime>{outside.Date});
  // Another activity's workout goes to its own report, never into this one.
  CWorkout cycling = outside;
  cycling.Date = CTime(2026, 6, 2, 8, 0, 0);
  cycling.Activity = kRoadCycling;
  running->ShowAddedWorkout(cycling);
  EXPECT_EQ(Dates(running), std::vector<CTime>{outside.Date});
}

TEST_F(ActivityReportTest, EditUpdatesOrDropsTheRowAndNothingActsOnTheTotalsRow) {
  const CTime when(2026, 6, 10, 8, 0, 0);
  Put(when, kRunning);
  for (std::int16_t param : {static_cast<std::int16_t>(0), kRunning}) {
    SCOPED_TRACE(param);
    CQVActivityWnd* report = Show(param);
    Select(report, 0);
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* editor = dynamic_cast<CDailyWorkoutDlg*>(dialog);
      if (!editor) return NotMine();
      // The user changes the activity and the duration.
      const_cast<CWorkout&>(editor->GetWorkout()).Activity = kRoadCycling;
      const_cast<CWorkout&>(editor->GetWorkout()).Duration = CTimeSpan(3600);
      return static_cast<int>(IDOK);
    });
    Command(report, ID_RECORD_EDIT);
    EXPECT_EQ(1, answer.calls);
    if (param == 0) {
      ASSERT_EQ(Dates(report), std::vector<CTime>{when});
      EXPECT_EQ(kRoadCycling, report->GetWorkoutList()->GetRow(0)->workout.Activity);
      EXPECT_EQ(3600, report->GetWorkoutList()->GetTotals().duration);
    } else {
      EXPECT_TRUE(Dates(report).empty());
      EXPECT_FALSE(report->CanPrint());
    }
  }

  // On the totals row: nothing is enabled and nothing runs.
  CQVActivityWnd* report = Show(0);
  Select(report, 1);
  for (int id : {ID_RECORD_EDIT, ID_RECORD_CUT, ID_RECORD_COPY, ID_RECORD_DELETE,
                 CQVActivityWnd::kIdPrintWorkout})
    EXPECT_FALSE(Enabled(report, id)) << id;
  EXPECT_TRUE(Enabled(report, ID_FILE_NEW));
  CAnswerDialogs none([](wxDialog*) { return NotMine(); });
  Command(report, ID_RECORD_EDIT);
  report->EditWorkoutAt(1);
  EXPECT_FALSE(report->CutWorkout());
  EXPECT_FALSE(report->DeleteWorkout());
  EXPECT_EQ(0, none.calls);
}

TEST_F(ActivityReportTest, CutCopiesFirstAndDeletesOnlyWhatTheClipboardHolds) {
  const CTime when(2026, 6, 10, 8, 0, 0);
  Put(when, kRunning, 2, kWorkoutHrbFile);
  CQVActivityWnd* report = Show(0);
  Select(report, 0);

  // A clipboard that cannot be filled: nothing is asked or deleted.
  CBrokenClipboard broken;
  SetClipboardService(&broken);
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(report->CutWorkout());
  EXPECT_EQ(kClipboardFailed, LastBox());
  EXPECT_EQ(MB_OK | MB_ICONERROR, ui().boxes.back().flags);
  EXPECT_EQ(1u, ui().boxes.size());
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(report->CopyWorkout());
  EXPECT_EQ(kClipboardFailed, LastBox());
  SetClipboardService(&clipboard_);
  EXPECT_EQ(1, Count("Workout", when));

  // Heart-rate data, No: the row and the workout stay, the copy too.
  ui().QueueAnswer(IDNO);
  EXPECT_FALSE(report->CutWorkout());
  EXPECT_EQ(LoadResString(IDS_CUT_HRM_LOST), LastBox());
  EXPECT_TRUE(clipboard_.HasFormat(CWorkout::GetClipboardFormat()));
  EXPECT_EQ(1, Count("Workout", when));
  EXPECT_EQ(2, report->GetWorkoutList()->GetItemCount());

  // Copy tells that the heart-rate file stays behind.
  clipboard_.Clear();
  ui().QueueAnswer(IDOK);
  EXPECT_TRUE(report->CopyWorkout());
  EXPECT_EQ("The HRM data associated with the workout will not be copied in the clipboard.", LastBox());
  EXPECT_EQ(MB_OK | MB_ICONINFORMATION, ui().boxes.back().flags);
  EXPECT_TRUE(report->CanPaste());

  // Yes: deleted with its sets, the row gone, the list hidden.
  ui().QueueAnswer(IDYES);
  EXPECT_TRUE(report->CutWorkout());
  EXPECT_EQ(0, Count("Workout", when));
  EXPECT_EQ(0, Count("Workout_Set", when));
  EXPECT_EQ(0, report->GetWorkoutList()->GetItemCount());
  EXPECT_FALSE(report->CanPrint());
}

TEST_F(ActivityReportTest, DeleteFollowsTheConfirmation) {
  const CTime when(2026, 6, 10, 8, 0, 0);
  Put(when, kRunning, 1);
  CQVActivityWnd* report = Show(0);
  Select(report, 0);
  for (int result : {IDCANCEL, IDOK}) {
    CAnswerDialogs answer([result](wxDialog* dialog) {
      return dynamic_cast<CDeleteWorkoutDlg*>(dialog) ? result : NotMine();
    });
    Command(report, ID_RECORD_DELETE);
    EXPECT_EQ(1, answer.calls);
    EXPECT_EQ(result == IDOK ? 0 : 1, Count("Workout", when));
    EXPECT_EQ(result == IDOK ? 0 : 2, report->GetWorkoutList()->GetItemCount());
  }
  EXPECT_EQ(0, Count("Workout_Set", when));
}

TEST_F(ActivityReportTest, PasteStoresTheWorkoutWithItsSetsWholeOrNotAtAll) {
  const CTime source(2026, 6, 10, 8, 0, 0);
  CWorkout cycling = Put(source, kRoadCycling, 2);
  std::vector<CWorkoutSet> sets;
  doc().LoadWorkoutSets(cycling, sets);
  ASSERT_TRUE(cycling.CopyToClipboard(sets));
  CQVActivityWnd* running = Show(kRunning);

  // Cancel changes nothing.
  {
    CAnswerDialogs answer([](wxDialog* d) {
      return dynamic_cast<CPasteToDlg*>(d) ? static_cast<int>(IDCANCEL) : NotMine();
    });
    EXPECT_FALSE(running->PasteWorkout());
  }
  const CTime target(2026, 6, 12, 7, 45, 0);
  const std::string question =
      "The workout about to be pasted is a Road cycling workout and will be shown in the Road "
      "cycling window.\n\nDo you want to continue?";
  {
    CAnswerDialogs answer(PasteAt(SGridDay{2026, 6, 12}, 7, 45));
    ui().QueueAnswer(IDNO);
    EXPECT_FALSE(running->PasteWorkout());
    EXPECT_EQ(question, LastBox());
    EXPECT_EQ(0, Count("Workout", target));
    EXPECT_EQ(0, Count("Workout_Set", target));
    // Yes: stored at the chosen moment with its sets, shown elsewhere.
    ui().QueueAnswer(IDYES);
    EXPECT_TRUE(running->PasteWorkout());
    EXPECT_EQ(1, Count("Workout", target));
    EXPECT_EQ(2, Count("Workout_Set", target));
    EXPECT_TRUE(Dates(running).empty());
  }

  // Into "All Workouts": listed; then a failure leaves nothing of it.
  CQVActivityWnd* all = Show(0);
  {
    CAnswerDialogs answer(PasteAt(SGridDay{2026, 6, 15}, 6, 0));
    EXPECT_TRUE(all->PasteWorkout());
  }
  EXPECT_EQ(2, Count("Workout_Set", CTime(2026, 6, 15, 6, 0, 0)));
  EXPECT_EQ(all->GetSelectedWorkout()->Date, CTime(2026, 6, 15, 6, 0, 0));
  EXPECT_EQ(kRoadCycling, all->GetSelectedWorkout()->Activity);
  const int rows = all->GetWorkoutList()->GetItemCount();
  // A stray set row at the moment: the second set cannot be stored, and
  // neither the first set nor the workout stays.
  const CTime taken(2026, 6, 14, 9, 30, 0);
  CWorkoutSet stray;
  stray.Date = taken;
  stray.Set_Index = 1;
  ASSERT_TRUE(db().AddWorkoutSet(stray));
  {
    CAnswerDialogs answer(PasteAt(SGridDay{2026, 6, 14}, 9, 30));
    ui().QueueAnswer(IDOK);
    EXPECT_FALSE(all->PasteWorkout());
  }
  EXPECT_EQ("The information could not be added due to an unexpected system error.", LastBox());
  EXPECT_EQ(MB_OK | MB_ICONERROR, ui().boxes.back().flags);
  EXPECT_EQ(0, Count("Workout", taken));
  EXPECT_EQ(1, Count("Workout_Set", taken));  // the stray row alone
  EXPECT_EQ(rows, all->GetWorkoutList()->GetItemCount());
}

TEST_F(ActivityReportTest, PrintWorkoutHandsTheSelectedWorkoutToTheRegisteredPrinter) {
  Put(CTime(2026, 6, 10, 8, 0, 0), kRunning, 3);
  Put(CTime(2026, 6, 12, 8, 0, 0), kRunning, 0);
  CQVActivityWnd* report = Show(0);
  struct SPrinted {
    CTime date;
    int sets;  // -1: none given
  };
  std::vector<SPrinted> printed;
  Select(report, 0);
  EXPECT_FALSE(Enabled(report, CQVActivityWnd::kIdPrintWorkout));  // no printer yet
  RegisterWorkoutPrinter([&](wxWindow*, CZynDoc&, const CWorkout& w, const std::vector<CWorkoutSet>* sets) {
    printed.push_back({w.Date, sets ? static_cast<int>(sets->size()) : -1});
  });
  EXPECT_TRUE(Enabled(report, CQVActivityWnd::kIdPrintWorkout));
  Command(report, CQVActivityWnd::kIdPrintWorkout);
  Select(report, 1);
  Command(report, CQVActivityWnd::kIdPrintWorkout);
  report->GetWorkoutList()->SetItemState(-1, 0, LVIS_SELECTED);
  EXPECT_FALSE(Enabled(report, CQVActivityWnd::kIdPrintWorkout));
  Command(report, CQVActivityWnd::kIdPrintWorkout);
  ASSERT_EQ(2u, printed.size());
  EXPECT_EQ(CTime(2026, 6, 12, 8, 0, 0), printed[0].date);
  EXPECT_EQ(-1, printed[0].sets);
  EXPECT_EQ(CTime(2026, 6, 10, 8, 0, 0), printed[1].date);
  EXPECT_EQ(3, printed[1].sets);
}

TEST_F(ActivityReportTest, ViewersGetTheFilesPathOrSayWhatIsMissing) {
  std::vector<std::vector<std::string>> launched;
  SetLaunchHookForTest([&](const std::string&, const std::vector<std::string>& args, int* error) {
    launched.push_back(args);
    if (error) *error = 0;
    return true;
  });
  // File number 1 of the day, in the profile's year folder.
  Put(CTime(2026, 6, 10, 8, 0, 0), kRunning, 0, 0x0102);
  const std::string folder = home().DocumentsDir() + "/Quorvel/Ann/2026";
  ASSERT_EQ(0, MakeFolders(folder));
  const std::string hrm = folder + "/26061001.hrm";
  std::ofstream(hrm) << "[Params]\n";
  CQVActivityWnd* report = Show(0);
  Select(report, 0);
  Command(report, ID_VIEW_HRM_DATA);
  ASSERT_EQ(1u, launched.size());
  EXPECT_EQ(std::vector<std::string>{hrm}, launched[0]);
  std::remove(hrm.c_str());
  ui().QueueAnswer(IDOK);
  Command(report, ID_VIEW_HRM_DATA);
  EXPECT_EQ(hrm + "\n\nThe workout file could not be found.", LastBox());
  ui().QueueAnswer(IDOK);
  Command(report, ID_VIEW_GPS_ROUTE);
  EXPECT_EQ("The GPS file could not be found.", LastBox());
  EXPECT_EQ(1u, launched.size());
}

TEST_F(ActivityReportTest, ThePrintedListHasItsTitlesRowsAndTotals) {
  CWorkout a = Put(CTime(2026, 6, 10, 7, 5, 0), kRunning);
  CWorkout b;
  b.Date = CTime(2026, 6, 12, 18, 30, 0);
  b.Activity = -7;  // a custom activity that no longer exists: "(Unknown)"
  b.Duration = CTimeSpan(1800);
  b.Calories = 400;
  b.Fat = 0.05f;
  b.Exertion = 2;
  b.HR = 150;
  b.HR_Max = 175;
  b.Zone = 3;
  b.Pct = 45.5f;
  b.Distance = 6.5f;
  b.Distance_Unit = 1;  // km, in an English-units profile
  StoreWithSets(db(), b, 0);
  g_currentProfile.PrefUnits = 0;
  g_currentProfile.Use2DecWithDist = 1;
  CQVActivityWnd* report = Show(0);
  ASSERT_EQ(3, report->GetWorkoutList()->GetItemCount());

  CRecordingPrintCanvas canvas;
  PrintFirstPage(report, canvas);

  auto at = [&](const std::string& text) -> const CRecordingPrintCanvas::Text* {
    const auto* t = canvas.Find(text);
    EXPECT_TRUE(t) << text;
    return t;
  };
  const int x = 100;  // the loop's left origin
  // The titles in bold, in their order from the left origin; each column's
  // cells start under its title.
  const char* const titles[] = {"Date",     "Workouts", "Duration", "Calories",
                                "Distance", "Exertion", "HR",       "Zone"};
  std::map<std::string, int> column;
  int previous = x - 1;
  for (const char* title : titles) {
    const auto* found = at(title);
    if (!found) continue;
    EXPECT_GT(found->x, previous) << title;
    EXPECT_EQ(FW_BOLD, found->weight) << title;
    previous = column[title] = found->x;
  }
  EXPECT_EQ(x, column["Date"]);
  // Row b (newest first): every cell on the row's own line.
  const std::string dateB = g_dayNames[static_cast<std::size_t>(b.Date.GetDayOfWeek())] + " " +
                            FormatShortDate(b.Date) + " " + FormatTimeOfDayShort(b.Date);
  const auto* date = at(dateB);
  ASSERT_TRUE(date);
  const int y = date->y;
  const struct {
    std::string text;
    const char* title;
  } cells[] = {{"(Unknown)", "Workouts"},
               {"0:30", "Duration"},  // as the editor shows 30 minutes
               {"400 cal (" + FormatLocaleNumber(0.05 * 2.20459, 2) + " lb)", "Calories"},
               {FormatLocaleNumber(4.04, 2) + " mi", "Distance"},  // 6.5 km in miles, as the total
               {doc().GetEffortName(2), "Exertion"},
               {"150/175", "HR"},
               {"Zone 3 (" + FormatLocaleNumber(45.5, 1) + "%)", "Zone"}};
  for (const auto& c : cells) {
    const auto* found = at(c.text);
    if (!found) continue;
    EXPECT_EQ(column[c.title], found->x) << c.text;
    EXPECT_EQ(y, found->y) << c.text;
  }
  // Row a: no exertion, heart rate or zone; the totals in bold.
  int aCells = 0;
  for (const auto& t : canvas.texts)
    if (t.y == at(g_dayNames[static_cast<std::size_t>(a.Date.GetDayOfWeek())] + " " +
                  FormatShortDate(a.Date) + " " + FormatTimeOfDayShort(a.Date))->y)
      ++aCells;
  EXPECT_EQ(4, aCells);
  const auto* total = at("2 workouts");
  ASSERT_TRUE(total);
  EXPECT_EQ(FW_BOLD, total->weight);
  EXPECT_EQ(x, total->x);
  EXPECT_TRUE(at("800 cal"));
  EXPECT_TRUE(at(FormatTimeSpan(45 * 60 + 1800, false)));
  // The total distance in the profile's unit (6.5 km are 4.04 mi), on the
  // totals' line in bold.
  bool totalDistance = false;
  for (const auto& t : canvas.texts)
    if (t.text == FormatLocaleNumber(4.04, 2) + " mi" && t.y == total->y)
      totalDistance = t.x == column["Distance"] && t.weight == FW_BOLD;
  EXPECT_TRUE(totalDistance);

  // A long activity name is cut to its cell with an ellipsis.
  CPrintFont font(90, "MS Sans Serif", FW_NORMAL, false);
  canvas.SelectFont(&font);
  canvas.texts.clear();
  LVITEM item;
  item.iItem = 0;
  SWorkoutRow row;
  row.workout = a;
  row.activity = std::string(60, 'W');
  item.lParam = reinterpret_cast<LPARAM>(&row);
  int rowY = -500;
  report->PrintRow(&canvas, x, &rowY, &item);
  bool cut = false;
  for (const auto& t : canvas.texts) {
    if (t.x != column["Workouts"]) continue;
    cut = true;
    EXPECT_EQ("...", t.text.substr(t.text.size() - 3));
    EXPECT_LT(column["Workouts"] + canvas.GetTextExtent(t.text).cx, column["Duration"]);
    EXPECT_GT(t.text.size(), 4u);
  }
  EXPECT_TRUE(cut);
  canvas.SelectFont(nullptr);

  // A kilojoule profile: the energy title and the totals in kJ after a refresh.
  g_currentProfile.EnergyUnit = 1;
  report->Refresh();
  canvas.texts.clear();
  int headY = -250;
  report->PrintColumnHeaders(&canvas, x, &headY);
  EXPECT_TRUE(at("Kilojoules"));
  LVITEM totals;
  totals.iItem = report->GetWorkoutList()->GetItemCount() - 1;
  report->PrintRow(&canvas, x, &headY, &totals);
  EXPECT_TRUE(at(std::to_string(KcalToEnergyUnitRounded(800)) + " kJ"));
  g_currentProfile.EnergyUnit = 0;
}

// Long texts in any column push the columns after it to the right: between
// the titles and the totals, every column's widest text ends before the next
// column starts. Nothing passes the page's right margin: on a page too narrow
// for every column the gaps shrink, then the widest texts are cut with "...",
// never a title (the zone of a workout with energy, fat and heart rates ran
// off the paper: "Zone 5 (60." at the edge of an A4 page).
TEST_F(ActivityReportTest, ThePrintedColumnsMakeRoomForTheirWidestTexts) {
  const struct {
    const char* what;
    std::string dayName;
    int calories;
    float fat;  // kg
    float distance;
  } cases[] = {
      {"a long day name", "Wednesday of the long week", 400, 0, 5},
      {"a large energy with its fat", "Mon", 12345, 55.5f, 5},
      {"a long total distance", "Mon", 400, 0, 98765.5f},
      {"every column filled", "Wed", 285, 0.037f, 29.9f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& name : g_dayNames) name = c.dayName;
    CWorkout w;
    w.Date = CTime(2026, 6, 10, 7, 5, 0);
    w.Activity = kRunning;
    w.Duration = CTimeSpan(3600);
    w.Calories = static_cast<std::int16_t>(c.calories);
    w.Fat = c.fat;
    w.Exertion = 0;  // "Exhausting", the widest
    w.HR = 147;
    w.HR_Max = 178;
    w.Zone = 5;
    w.Pct = 60.3f;
    w.Distance = c.distance;
    w.Distance_Unit = 1;
    db().DeleteWorkout(w);
    StoreWithSets(db(), w, 0);
    CQVActivityWnd* report = Show(0);

    CRecordingPrintCanvas canvas;
    PrintFirstPage(report, canvas);
    const auto* head = canvas.Find("Date");
    const auto* total = canvas.Find("1 workout");
    ASSERT_TRUE(head && total);
    // Each column's left edge and the right end of its widest text.
    std::map<int, int> right;
    for (const auto& t : canvas.texts) {
      if (t.y > head->y || t.y < total->y) continue;
      const CPrintFont font(t.pointSize10, t.face, t.weight, false);
      const int end = t.pageX + CRecordingPrintCanvas::MeasureOnPage(&font, t.text).cx;
      right[t.pageX] = std::max(right[t.pageX], end);
    }
    ASSERT_EQ(8u, right.size());
    for (auto it = right.begin(); std::next(it) != right.end(); ++it)
      EXPECT_LT(it->second, std::next(it)->first) << "the column at " << it->first;
    EXPECT_LE(right.rbegin()->second, canvas.GetDrawRect().right - 100);
    for (const char* title : {"Date", "Workouts", "Duration", "Calories", "Distance", "Exertion", "HR", "Zone"})
      EXPECT_TRUE(canvas.Find(title)) << title;
    // A cut text says so.
    for (const auto& t : canvas.texts) {
      if (t.y <= head->y && t.y >= total->y && t.text.find("Zone 5") == 0) {
        EXPECT_TRUE(t.text == "Zone 5 (" + FormatLocaleNumber(60.3, 1) + "%)" ||
                    t.text.substr(t.text.size() - 3) == "...")
            << t.text;
      }
    }
  }
}

TEST_F(ActivityReportTest, FocusGoesToTheListAndAColumnTitleSortsTheRows) {
  const CTime a(2026, 6, 10, 8, 0, 0), b(2026, 6, 12, 8, 0, 0);
  Put(a, kRunning);
  Put(b, kRoadCycling);
  CQVActivityWnd* report = Show(0);
  report->GetWorkoutList()->SetItemState(-1, 0, LVIS_SELECTED);
  int notices = 0;
  report->Bind(EVT_ZOLM_LIST_ITEMSELECTED, [&](CListViewEvent&) { ++notices; });
  wxFocusEvent focus(wxEVT_SET_FOCUS, report->GetId());
  focus.SetEventObject(report);
  report->GetEventHandler()->ProcessEvent(focus);
  EXPECT_EQ(0, Selected(report));
  EXPECT_EQ(0, notices);

  // The date column (1) again turns the direction; its rows follow.
  ASSERT_EQ(Dates(report), (std::vector<CTime>{b, a}));
  CListViewEvent click(EVT_ZOLM_LIST_HEADER_CLICK, CQVReportWnd::kIdList, HDN_ITEMCLICK);
  click.iItem = click.iSubItem = 1;
  click.SetEventObject(report->GetWorkoutList());
  report->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(Dates(report), (std::vector<CTime>{a, b}));
  // A new workout takes its place in that order.
  CWorkout c;
  c.Date = CTime(2026, 6, 11, 8, 0, 0);
  c.Activity = kRunning;
  report->ShowAddedWorkout(c);
  EXPECT_EQ(Dates(report), (std::vector<CTime>{a, c.Date, b}));
  EXPECT_EQ(c.Date, report->GetSelectedWorkout()->Date);
}

// A list longer than a page, printed through the file printer and through
// GTK's print operation (the dialog's file printer: the path users take,
// which asks the page count first): every page has the header and its own
// page number, each workout is printed once, and the totals close the last
// page.
TEST_F(ActivityReportTest, AListOfSeveralPagesPrintsEveryRowOnceWithHeadersAndTotalsLast) {
  g_currentProfile.Name = "Ann";
  std::vector<CTime> dates;
  for (int day = 0; day < 28; ++day)
    for (int hour : {7, 9, 11, 13}) dates.push_back(CTime(2026, 6, 20, hour, 0, 0) - CTimeSpan(day, 0, 0, 0));
  for (const CTime& date : dates) Put(date, kRunning);
  Show(0);
  ExpectEveryRowOnce(
      PrintThroughFilePrinterToPdf([&] { return view_->FilePrint(false); }, home().Root(), "workouts"), dates);
  ExpectEveryRowOnce(PrintThroughDialogToPdf([&] { return view_->FilePrint(true); }), dates);
  EXPECT_TRUE(ui().boxes.empty());
}

void ActivityReportTest::ExpectEveryRowOnce(const std::string& pdf, const std::vector<CTime>& dates) {
  SCOPED_TRACE(pdf);
  ASSERT_FALSE(pdf.empty());
  const int pages = PdfPageCount(pdf);
  ASSERT_GE(pages, 3);
  ASSERT_LT(pages, 20);
  std::string all;
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE(page);
    const std::string text = PdfPageText(pdf, page);
    EXPECT_NE(std::string::npos, text.find("Halvetra - Ann")) << text.substr(0, 400);
    EXPECT_NE(std::string::npos, text.find("Page " + std::to_string(page)));
    EXPECT_EQ(page == pages, text.find(std::to_string(dates.size()) + " workouts") != std::string::npos);
    all += text;
  }
  for (const CTime& date : dates) {
    const std::string cell = g_dayNames[static_cast<std::size_t>(date.GetDayOfWeek())] + " " +
                             FormatShortDate(date) + " " + FormatTimeOfDayShort(date);
    const std::size_t first = all.find(cell);
    EXPECT_NE(std::string::npos, first) << cell;
    if (first != std::string::npos) {
      EXPECT_EQ(std::string::npos, all.find(cell, first + 1)) << cell;
    }
  }
}

// The toolkit's print dialog cancelled: no file, no message, and the list
// as it was.
TEST_F(ActivityReportTest, ACancelledPrintDialogWritesNothingAndLeavesTheList) {
  Put(CTime(2026, 6, 10, 7, 0, 0), kRunning);
  Put(CTime(2026, 6, 12, 7, 0, 0), kRunning);
  CQVActivityWnd* report = Show(0);
  Select(report, 1);
  const std::string path = home().Root() + "/cancelled.pdf";
  const wxPrintDialogData saved = GetPrintDialogData();
  GetPrintDialogData().GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
  GetPrintDialogData().GetPrintData().SetFilename(wxString::FromUTF8(path));
  bool printed = true;
  int answered = 0;
  {
    CCancelPrintDialog cancel;
    printed = view_->FilePrint(true);
    answered = cancel.Answered();
  }
  GetPrintDialogData() = saved;
  EXPECT_FALSE(printed);
  EXPECT_EQ(1, answered);
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(path)));
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_EQ(3, report->GetWorkoutList()->GetItemCount());
  EXPECT_EQ(1, Selected(report));
}
