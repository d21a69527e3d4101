// The download pages on a real diary against simulated monitors: rows,
// curve, save, view and delete, with the import's questions scripted.
#include "devices/gui/HrmExercisePages.h"
#include "devices/gui/TemporaryExercises.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/frame.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "controls/HtmlStatic.h"
#include "controls/MsgBox.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "core/db/WorkoutRS.h"
#include "devices/HrmComFactory.h"
#include "devices/HrmMonitorState.h"
#include "devices/HrmSimulatedMonitor.h"
#include "devices/gui/HrmPropertySheet.h"
#include "platform/Launcher.h"
#include "platform/LocaleProvider.h"
#include "platform/gui/WxText.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"

namespace {

// Answers the import's questions from queues filled by the test and notes in asked what was asked,
// in order. The editing calls act like a user who accepts the workout unchanged and store it
// straight in doc, which must be set first.
class CDownloadUi : public IHrmImportUi {
 public:
  int AskExistingWorkout(CZynDoc&, const CWorkout& existing, const std::string& header, int& choice) override {
    // The choice is noted as it came in, before it is answered, so a test can check which one was
    // preselected.
    asked.push_back(header + " " + std::to_string(choice));
    askedWorkout = existing;
    // With no answer queued, the question counts as cancelled.
    if (existingAnswers.empty()) return IDCANCEL;
    auto [result, answer] = existingAnswers.front();
    existingAnswers.pop_front();
    // A cancelled question leaves the caller's choice untouched. The answer is taken off the queue
    // in either case.
    if (result == IDOK) choice = answer;
    return result;
  }
  int AskBackToBack(CZynDoc&, const CWorkout&, int& answer, bool) override {
    asked.push_back("back-to-back");
    answer = backToBack;
    return IDOK;
  }
  bool ChooseActivity(CZynDoc&, const CTime&, std::int16_t& activity, int& useForAll) override {
    asked.push_back("activity");
    // An activity of 0 stands for Cancel. It is not taken off the queue, so later questions are
    // cancelled as well.
    if (activities.empty() || activities.front() == 0) return false;
    activity = activities.front();
    activities.pop_front();
    useForAll = keep;
    return true;
  }
  // Goes through EditWorkoutEx with an empty list, so editedSets is 0 after this call.
  long EditWorkout(const CWorkout& w, BOOL isNew) override {
    std::vector<CWorkoutSet> none;
    return EditWorkoutEx(w, none, isNew);
  }
  long EditWorkoutEx(const CWorkout& w, std::vector<CWorkoutSet>& sets, BOOL isNew) override {
    edited = w;
    // The sets are counted but not stored: the tests check how many laps the import handed over.
    editedSets = sets.size();
    CWorkout copy = w;
    // 1 reports a stored workout and 0 a failed one, from whichever of adding or updating was
    // done.
    return (isNew ? doc->AddWorkout(copy) : doc->UpdateWorkout(copy)) ? 1 : 0;
  }
  CZynDoc* doc = nullptr;
  // A pair holds the dialog's result first, then the choice it sets when that result is IDOK.
  std::deque<std::pair<int, int>> existingAnswers;
  std::deque<std::int16_t> activities;
  int keep = 0;
  int backToBack = 0;
  std::vector<std::string> asked;
  CWorkout askedWorkout, edited;
  std::size_t editedSets = 0;
};

}  // namespace

// Runs the download pages on a simulated monitor instead of a real link. Monitor prepares the
// device folder and the link state and must come before Open or OpenList, as the page reads its
// exercises from there. TearDown takes the simulated parts out again.
class HrmExercisePagesTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    locale_.answers = SLocaleAnswers::Germany();
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    g_currentProfile.PrefUnits = 1;
    // The monitor state is global, so it is reset here to keep one test's link from reaching the
    // next.
    g_hrmState = CHrmMonitorState();
    // Waiting for the device is replaced by nothing, so the tests do not spend real time on it.
    SetHrmSleepForTesting([](int) {});
    SetHrmImportUiForTesting(&ui_);
    ui_.doc = &doc();
    tmp_ = home().Root() + "/tmp";
    std::filesystem::create_directories(tmp_);
    const char* old = std::getenv("TMPDIR");
    savedTmp_ = old ? old : "";
    ::setenv("TMPDIR", tmp_.c_str(), 1);
    frame_ = new wxFrame(nullptr, wxID_ANY, "Diary");
  }
  void TearDown() override {
    // The sheet goes before the frame that is its parent. wxYield then carries out the postponed
    // deletions while the monitor and the scripted answers are still in place.
    if (sheet_) sheet_->Destroy();
    frame_->Destroy();
    wxYield();
    if (savedTmp_.empty()) ::unsetenv("TMPDIR");
    else ::setenv("TMPDIR", savedTmp_.c_str(), 1);
    // The hooks may hold references to a test's local variables, which are gone by now, so they
    // are cleared before the next test can trigger them.
    CMsgBox::SetAnswererForTest({});
    SetLaunchHookForTest({});
    SetHrmImportUiForTesting(nullptr);
    SetHrmComForTesting(nullptr);
    SetHrmSleepForTesting(nullptr);
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    DocDataTest::TearDown();
  }

  static std::string Sample(const std::string& name) {
    return std::string(ZOLM_SOURCE_DIR) + "/tests/data/hrm/" + name;
  }
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A monitor folder of the family with the samples as its exercises, its
  // link started over infrared.
  CHrmSimulatedMonitor& Monitor(int family, int variant, const std::vector<std::string>& samples,
                                const std::string& more = "") {
    folder_ = home().Root() + "/monitor";
    std::filesystem::create_directories(folder_ + "/exercises");
    // The stream is a temporary object that closes at the end of this statement, so the settings
    // are complete on disk before the monitor is made. The extra text may add further sections,
    // such as "[Exercise 0]".
    std::ofstream(folder_ + "/monitor.ini") << "[Monitor]\nFamily=" << family << "\nVariant=" << variant
                                            << "\n" << more;
    // The letter in front keeps the files in the order given, "a-" for exercise 0 and "b-" for
    // exercise 1, and lets one sample be used twice.
    char name = 'a';
    for (const std::string& s : samples)
      std::filesystem::copy_file(Sample(s), folder_ + "/exercises/" + (name++) + "-" + s,
                                 std::filesystem::copy_options::overwrite_existing);
    monitor_ = std::make_unique<CHrmSimulatedMonitor>(folder_);
    // The fixture keeps owning the monitor. The device layer gets a plain pointer, which TearDown
    // clears before the fixture's members are destroyed.
    SetHrmComForTesting(monitor_.get());
    monitor_->StartIRCommunication(0x22, "IR");
    // No connecting page runs in these tests, so the link and the identity it would find are
    // filled in by hand. The count must match the files copied above.
    g_hrmState.Link.Size = sizeof(SHRMLINK);
    g_hrmState.Link.Cable = 1;
    g_hrmState.Ident.Family = family;
    g_hrmState.Ident.Variant = variant;
    g_hrmState.Ident.ExerciseCount = static_cast<int>(samples.size());
    return *monitor_;
  }
  template <typename Page>
  Page* Open() {
    // sheet_ is overwritten, so a test that opens a second sheet first destroys the old one and
    // sets sheet_ to null.
    sheet_ = new CHrmPropertySheet(frame_, 4);
    auto* page = new Page(sheet_, &doc());
    sheet_->AddPage(page);
    sheet_->Start();
    sheet_->SetActivePage(page);
    return page;
  }
  CHrmMultiExercisePage* OpenList() {
    auto* page = Open<CHrmMultiExercisePage>();
    // Events are pumped until a row is selected. An empty list never gets a selection, so its zero
    // count ends the wait as well. A wait that runs out fails the test.
    EXPECT_TRUE(PumpUntil([&] { return page->m_wndList->GetNextItem(-1, LVNI_SELECTED) >= 0 ||
                                       page->m_wndList->GetItemCount() == 0; }));
    return page;
  }
  // The three columns are the date, the start time and the duration, as the user reads them.
  std::vector<std::string> Row(CHrmMultiExercisePage* page, int row) {
    return {page->m_wndList->GetItemText(row, 0), page->m_wndList->GetItemText(row, 1),
            page->m_wndList->GetItemText(row, 2)};
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const auto& b : ui().boxes) out.push_back(b.text);
    return out;
  }
  // Looks for an entry whose name starts with "ZYN", as the diary's temporary files do here.
  bool TempHoldsZyn() {
    for (const auto& e : std::filesystem::directory_iterator(tmp_))
      if (e.path().filename().string().rfind("ZYN", 0) == 0) return true;
    return false;
  }
  // Returns the workout as it was after adding, so that a test can change it and pass it on to
  // UpdateWorkout.
  CWorkout StoreWorkout(const CTime& date, std::int16_t activity, DWORD data = 0) {
    CWorkout w;
    w.ProfileId = static_cast<std::int16_t>(g_currentProfileId);
    w.Date = date;
    w.Activity = activity;
    w.Duration = CTimeSpan(1800);
    w.Workout_Data = data;
    EXPECT_TRUE(doc().AddWorkout(w));
    return w;
  }
  std::vector<CWorkout> Workouts() {
    std::vector<CWorkout> out;
    // Reads back from the database and not from the page, so the tests see what was really stored.
    // Workouts from before 2000 would not be found.
    CWorkoutRS rs(doc().m_Database);
    CWorkout w;
    for (BOOL ok = rs.FindFirstWorkoutFromDateTime(CTime(2000, 1, 1, 0, 0, 0), w); ok;
         ok = rs.ReadWorkoutByDateNext(w))
      out.push_back(w);
    rs.Close();
    return out;
  }

  // The start of the S710 sample to the second. A workout stored at this moment marks the exercise
  // as saved.
  const CTime kS710Start{2002, 11, 20, 14, 7, 44};
  CFixedLocaleProvider locale_;
  CDownloadUi ui_;
  std::string tmp_, savedTmp_, folder_;
  std::unique_ptr<CHrmSimulatedMonitor> monitor_;
  wxFrame* frame_ = nullptr;
  CHrmPropertySheet* sheet_ = nullptr;
};

TEST(HrmExerciseListRules, CountTextsAndDeleteButtons) {
  EXPECT_EQ(FormatExerciseCount(0), "There is no exercise file stored in the wrist monitor.");
  EXPECT_EQ(FormatExerciseCount(1), "There is 1 exercise file stored in the wrist monitor.");
  EXPECT_EQ(FormatExerciseCount(3), "There are 3 exercise files stored in the wrist monitor.");
  // Deleting one and deleting all are separate abilities: 11/1 has just the second, 13/3 just the
  // first. With 12/35, three exercises can be deleted together, but for a single one that command
  // is not offered.
  struct Case {
    int family, variant, count;
    bool del, all;
  } cases[] = {{12, 35, 3, true, true}, {11, 1, 3, false, true}, {13, 3, 3, true, false},
               {12, 35, 1, true, false}, {11, 2, 2, true, true}};
  for (const Case& c : cases) {
    // Makes one number of family and variant for the failure text: 12 and 35 give 1235. Two cases
    // share it and differ in their count.
    SCOPED_TRACE(c.family * 100 + c.variant);
    EXPECT_EQ(CanDeleteExercise(c.family, c.variant), c.del);
    EXPECT_EQ(CanDeleteAllExercises(c.family, c.variant, c.count), c.all);
  }
  EXPECT_TRUE(ListsExercisesReversed(36));
  EXPECT_TRUE(ListsExercisesReversed(27));
  EXPECT_FALSE(ListsExercisesReversed(12));
}

TEST_F(HrmExercisePagesTest, TheListShowsRowsCurveAndMarksSavedExercises) {
  // Both workouts are stored before the page opens, as it looks for saved exercises while it fills
  // its rows.
  StoreWorkout(kS710Start, 3);
  StoreWorkout(CTime(2004, 4, 26, 11, 9, 38), 4);  // a second off: no mark
  Monitor(12, 35, {"s710-cycling-metric.hrm", "s410-sample.hrm"});
  CHrmMultiExercisePage* page = OpenList();
  EXPECT_EQ(FromWx(page->m_wndCount->GetLabel()), "There are 2 exercise files stored in the wrist monitor.");
  ASSERT_EQ(page->m_wndList->GetItemCount(), 2);
  EXPECT_EQ(Row(page, 0), (std::vector<std::string>{"20.11.2002", "14:07:44", "1:13:15"}));
  // 54:24.9 rounds to 0:54:25, as the workout editor shows it.
  EXPECT_EQ(Row(page, 1), (std::vector<std::string>{"26.04.2004", "11:09:37", "0:54:25"}));
  // A saved exercise carries the picture of its workout's activity, and -1 means no picture. The
  // second workout misses its exercise by one second, 11:09:38 against 11:09:37.
  EXPECT_EQ(page->m_wndList->GetItemImage(0), doc().GetActivityImage(3, nullptr));
  EXPECT_EQ(page->m_wndList->GetItemImage(1), -1);
  // The page selects the first row by itself, which also loads its curve and enables the buttons.
  EXPECT_EQ(page->m_wndList->GetNextItem(-1, LVNI_SELECTED), 0);
  EXPECT_EQ(sheet_->m_pProgress, nullptr);
  EXPECT_TRUE(page->m_wndView->IsEnabled());
  EXPECT_TRUE(page->m_wndSave->IsEnabled());
  EXPECT_TRUE(page->m_wndDelete->IsEnabled());
  EXPECT_TRUE(page->m_wndDeleteAll->IsEnabled());

  // The curve of the S710 exercise, cleaned, with its lap ends.
  diary::CHRChartCtrl& chart = *page->m_wndChart;
  EXPECT_EQ(chart.m_yAxis.m_title.m_text, "Heart Rate (bpm)");
  // Stops the test before point 281 is read from a series that is too short.
  ASSERT_GT(chart.m_series[0].m_points.GetSize(), 282);
  EXPECT_EQ(chart.m_series[0].m_points[281].m_value, 135);
  // Five lap ends, as many as the sets that the save test gets for the same exercise.
  EXPECT_EQ(chart.m_markers, (std::vector<UINT>{419, 1542, 2418, 4385, 4414}));
  EXPECT_EQ(chart.m_showMarkers, 1);
  EXPECT_EQ(page->m_nLoaded, 0);

  // No selection: no curve, and nothing to view, save or delete.
  page->m_wndList->SetItemState(0, 0, LVIS_SELECTED);
  page->OnItemChanged();
  EXPECT_EQ(chart.m_series[0].m_points.GetSize(), 0);
  EXPECT_FALSE(page->m_wndView->IsEnabled());
  EXPECT_FALSE(page->m_wndSave->IsEnabled());
  EXPECT_FALSE(page->m_wndDelete->IsEnabled());
}

// An exercise cut short keeps its samples at their own times, as the
// import sees it: the rest of its duration is left empty, not filled by
// stretching the samples.
TEST_F(HrmExercisePagesTest, ACutExerciseIsDrawnOverItsOwnTime) {
  Monitor(12, 35, {"s410-sample.hrm", "s410-cut.hrm"});
  CHrmMultiExercisePage* page = OpenList();
  ASSERT_EQ(page->m_wndList->GetItemCount(), 2);
  // The cut exercise comes to 40 x 3264 / 1200 = 108.8 points, and the fraction is dropped.
  // Stretched samples would fill all 108 points instead of the first 40.
  const struct {
    const char* what;
    int points, drawn;
  } cases[] = {
      // 110 samples of 30 s cover the 54:24 exercise.
      {"whole", 110, 110},
      // 40 samples of 30 s are its first 20 minutes: 40 x 3264 s / 1200 s
      // points, the last 68 empty.
      {"cut", 108, 40},
  };
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(cases[row].what);
    // With two rows, 1 - row is the other one. It is deselected first, so that exactly one
    // exercise is selected when the page reacts.
    page->m_wndList->SetItemState(1 - row, 0, LVIS_SELECTED);
    page->m_wndList->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    page->OnItemChanged();
    const auto& points = page->m_wndChart->m_series[0].m_points;
    ASSERT_EQ(points.GetSize(), cases[row].points);
    int drawn = 0;
    for (int i = 0; i < points.GetSize(); ++i) {
      if (points[i].IsMissing()) continue;
      // No drawn point may lie at or after the limit. As the number drawn must also equal the
      // limit, exactly the leading points are filled, without a gap.
      EXPECT_LT(i, cases[row].drawn);
      ++drawn;
    }
    EXPECT_EQ(drawn, cases[row].drawn);
  }
}

TEST_F(HrmExercisePagesTest, SaveImportsTheExerciseAsAWorkoutWithItsFile) {
  Monitor(12, 35, {"s710-cycling-metric.hrm", "s410-sample.hrm"});
  CHrmMultiExercisePage* page = OpenList();
  ui_.activities = {3};
  page->OnSave();
  // The diary was empty, so neither the existing workout nor a back-to-back one may be asked
  // about.
  EXPECT_EQ(ui_.asked, (std::vector<std::string>{"activity"}));
  EXPECT_EQ(ui_.edited.Date, kS710Start);
  EXPECT_EQ(ui_.editedSets, 5u);
  const std::vector<CWorkout> stored = Workouts();
  ASSERT_EQ(stored.size(), 1u);
  // 1:13:15 is 4395 seconds, the duration listed for this exercise.
  EXPECT_EQ(stored[0].Duration.GetTotalSeconds(), 4395);
  // The mask keeps bit 0x02 and the byte above the lowest one. The other bits are left unchecked.
  EXPECT_EQ(stored[0].Workout_Data & 0xFF02, 0x0102u);
  // The file goes into the folder of its year, named by date and a number: 20.11.2002 becomes
  // 021120 with 01 after it. It must equal the monitor's own file byte for byte.
  EXPECT_EQ(Bytes(ProfileFolder() + "/2002/02112001.hrm"), Bytes(folder_ + "/exercises/a-s710-cycling-metric.hrm"));
  EXPECT_FALSE(TempHoldsZyn());
  // The row gets its mark right after the save, without the list being opened again, and it stays
  // selected.
  EXPECT_EQ(page->m_wndList->GetItemImage(0), doc().GetActivityImage(3, nullptr));
  EXPECT_EQ(page->m_wndList->GetNextItem(-1, LVNI_SELECTED), 0);

  // A failed analysis stores nothing more.
  ui().boxes.clear();
  page->SelectAndFocus(1);
  // FailNext makes the next call of that name fail. Analysing comes before storing, so the diary
  // must still hold just the first workout.
  monitor_->FailNext("AnalyzeFile");
  ui().QueueAnswer(IDOK);
  page->OnSave();
  EXPECT_EQ(Workouts().size(), 1u);
  // One box: what failed, then why.
  ASSERT_EQ(ui().boxes.size(), 1u);
  // The text counts from one, so the exercise in row 1 is called number 2.
  EXPECT_EQ(ui().boxes.back().text,
            "An error happened while saving the exercise.\n\nA data analysis occurred.\n\n"
            "Exercise 2 of the monitor could not be analysed: its recording is damaged or "
            "incomplete.");
  EXPECT_FALSE(TempHoldsZyn());
}

// The viewer gets a private file of its own, which goes once the viewer has
// ended (a test's launch counts as ended at once); a diary killed while the
// viewer runs leaves it to the next start, which removes it and nothing
// else of the temporary folder.
TEST_F(HrmExercisePagesTest, ViewWritesAPrivateTemporaryFileForTheViewer) {
  Monitor(12, 35, {"s710-cycling-metric.hrm", "s410-sample.hrm"});
  CHrmMultiExercisePage* page = OpenList();
  std::vector<std::vector<std::string>> launched;
  const std::string note = GetTemporaryExercisesNotePath();
  const std::string snapshot = home().Root() + "/at-the-kill";
  // The hook runs in the middle of OnView, the one moment when the viewer's file and the note both
  // exist. It therefore checks the file's rights and contents here and keeps both for the later
  // part of the test.
  SetLaunchHookForTest([&](const std::string& program, const std::vector<std::string>& args, int*) {
    launched.push_back(args);
    launched.back().insert(launched.back().begin(), program);
    const std::string& path = args.at(0);
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Bytes(path), Bytes(folder_ + "/exercises/a-s710-cycling-metric.hrm"));
    // The moment of a kill while the viewer runs.
    std::filesystem::create_directories(snapshot);
    // A second link keeps the file's data after OnView has removed its own name. Both folders lie
    // under the test's home, as a hard link cannot cross file systems.
    std::filesystem::create_hard_link(path, snapshot + "/exercise");
    std::filesystem::copy_file(note, snapshot + "/note");
    return true;
  });
  page->OnView();
  ASSERT_EQ(launched.size(), 1u);
  ASSERT_EQ(launched[0].size(), 2u);
  const std::string path = launched[0][1];
  EXPECT_EQ(path.rfind(tmp_ + "/ZYN", 0), 0u) << path;
  EXPECT_TRUE(path.ends_with(".hrm"));
  // The launch counted as ended at once, so by the time OnView returns both the file and the note
  // must be gone.
  EXPECT_FALSE(TempHoldsZyn());
  EXPECT_FALSE(std::filesystem::exists(note));

  // Killed: the file and the note as the kill left them, beside a file of
  // the same kind the program did not make; then the next start.
  std::filesystem::create_hard_link(snapshot + "/exercise", path);
  std::filesystem::copy_file(snapshot + "/note", note);
  // Looks like one of the diary's files but is not listed in the note. The cleaning must go by the
  // note and leave this one alone.
  const std::string own = tmp_ + "/ZYNmine01.hrm";
  std::ofstream(own) << "kept";
  RemoveTemporaryExercisesLeftBehind();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(note));
  EXPECT_TRUE(std::filesystem::exists(own));
  std::filesystem::remove(own);
  // The first hook has to be replaced: its snapshot exists already, and linking to the same name
  // again would throw.
  SetLaunchHookForTest([&](const std::string&, const std::vector<std::string>& args, int*) {
    launched.push_back(args);
    return true;
  });

  // The exercise cannot be written this time, so no viewer may start: the launch count stays at
  // one.
  monitor_->FailNext("SaveExerciseHRM");
  ui().boxes.clear();
  ui().QueueAnswer(IDOK);
  page->OnView();
  EXPECT_EQ(launched.size(), 1u);
  ASSERT_EQ(ui().boxes.size(), 1u);
  const std::string text = ui().boxes.back().text;
  // The middle of the file's name is random, so the message is checked by its beginning and its
  // end.
  EXPECT_EQ(text.rfind("An error happened while analyzing the exercise.\n\n" + tmp_ + "/ZYN", 0), 0u)
      << text;
  EXPECT_TRUE(text.ends_with(".hrm\n\nThe file could not be opened.")) << text;
}

// A kill at each moment of making the viewer's file - once its name is
// listed, once it is made - and one while the note itself was replaced:
// the next start removes every file the diary made, the note and the
// note's own temporaries, and none of the user's look-alikes.
TEST_F(HrmExercisePagesTest, AKillAtAnyMomentOfMakingTheViewersFileLeavesNothingAfterTheStart) {
  Monitor(12, 35, {"s710-cycling-metric.hrm"});
  CHrmMultiExercisePage* page = OpenList();
  const std::string note = GetTemporaryExercisesNotePath();
  // The note lies in the diary's data folder, beside files that the cleaning must not touch.
  const std::string data = std::filesystem::path(note).parent_path().string();
  namespace fs = std::filesystem;
  // The temporary folder and the data folder as a kill at each moment left them.
  std::vector<std::string> moments;
  // Copies the temporary and the data folder into at/1, at/2 and so on. The step is added to the
  // list before the number is taken, so numbering starts at 1.
  auto snapshot = [&](const std::string& step) {
    moments.push_back(step);
    const std::string at = home().Root() + "/at/" + std::to_string(moments.size());
    for (const std::string& folder : {tmp_, data}) {
      const std::string to = at + (folder == tmp_ ? "/tmp" : "/data");
      fs::create_directories(to);
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), to + "/" + entry.path().filename().string());
    }
  };
  SetTemporaryExerciseStepHookForTest([&](const char* step) { snapshot(step); });
  SetLaunchHookForTest([](const std::string&, const std::vector<std::string>&, int*) { return true; });
  page->OnView();
  SetTemporaryExerciseStepHookForTest(nullptr);
  // Both moments must be reported, in this order: the name is written to the note before the file
  // is made. A kill in between thus leaves no file that the note does not know.
  ASSERT_EQ((std::vector<std::string>{"listed", "made"}), moments);
  EXPECT_FALSE(TempHoldsZyn());
  EXPECT_FALSE(fs::exists(note));

  auto names = [](const std::string& folder) {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.insert(entry.path().filename().string());
    return found;
  };
  // Taken after a complete view, so it holds what belongs in the data folder when nothing is left
  // behind.
  const std::set<std::string> dataBefore = names(data);
  // The user's own files named like the diary's.
  const std::set<std::string> usersTmp{"ZYNmine01.hrm", "ZYNmine02.hrm"};
  // "mine01" has six characters, like the "Ab12Cd" of the note's temporary below, so the form of
  // the name does not tell them apart. Their text differs: a user's file lists no exercise.
  const std::set<std::string> usersData{"TemporaryExercises.mine01", "TemporaryExercises.old"};
  for (const std::string& name : usersTmp) std::ofstream(tmp_ + "/" + name) << "kept";
  for (const std::string& name : usersData) std::ofstream(data + "/" + name) << "my notes\n";
  // A kill while the note was replaced: its temporary lists a file made.
  const std::string cut = tmp_ + "/ZYNcut001.hrm";
  moments.push_back("note replaced");
  {
    // This moment falls outside the reported steps, so its folders are built by hand in the layout
    // that snapshot uses.
    const std::string at = home().Root() + "/at/" + std::to_string(moments.size());
    fs::create_directories(at + "/tmp");
    fs::create_directories(at + "/data");
    std::ofstream(at + "/tmp/ZYNcut001.hrm") << "exercise";
    // The first line is whole and names a file that was made. The second breaks off in the middle
    // of a name, as when a kill interrupts the writing.
    std::ofstream(at + "/data/TemporaryExercises.Ab12Cd") << cut << "\n" << tmp_ << "/ZYNcut0";
  }

  // The moments are replayed one after another in the same folders. Files of the data folder are
  // in the snapshots too, so copying has to overwrite them.
  for (std::size_t i = 0; i < moments.size(); ++i) {
    SCOPED_TRACE(moments[i]);
    const std::string at = home().Root() + "/at/" + std::to_string(i + 1);
    for (const auto& entry : fs::directory_iterator(at + "/tmp"))
      fs::copy_file(entry.path(), tmp_ + "/" + entry.path().filename().string(),
                    fs::copy_options::overwrite_existing);
    for (const auto& entry : fs::directory_iterator(at + "/data"))
      fs::copy_file(entry.path(), data + "/" + entry.path().filename().string(),
                    fs::copy_options::overwrite_existing);
    RemoveTemporaryExercisesLeftBehind();
    std::set<std::string> left = names(tmp_);
    // Erasing returns 1 just when the name was there, so this checks that the user's file survived
    // and takes it off the set. What is left after the loop would be the diary's.
    for (const std::string& name : usersTmp) EXPECT_EQ(1u, left.erase(name)) << name;
    // The text after << is evaluated on failure alone, when the set has a first element to name.
    EXPECT_TRUE(left.empty()) << *left.begin();
    std::set<std::string> expected = dataBefore;
    expected.insert(usersData.begin(), usersData.end());
    // Compares the whole folder, so a removed diary file shows up just as a forgotten note or
    // temporary does.
    EXPECT_EQ(expected, names(data));
  }
}

TEST_F(HrmExercisePagesTest, DeleteSendsTheExercisesOwnIndexOnANewestFirstList) {
  // Family 36 lists its exercises newest first, so rows 0, 1 and 2 hold the exercises 2, 1 and 0.
  // Row and index differ, which shows which of them is sent.
  CHrmSimulatedMonitor& m =
      Monitor(36, 1, {"s710-cycling-metric.hrm", "s410-sample.hrm", "s710-cycling-metric.hrm"});
  CHrmMultiExercisePage* page = OpenList();
  ASSERT_EQ(page->m_wndList->GetItemCount(), 3);
  EXPECT_EQ(page->GetSummary(0)->Index, 2);  // newest first
  EXPECT_EQ(Row(page, 1)[0], "26.04.2004");

  // An unsaved row asks first; No keeps it.
  ui().QueueAnswer(IDNO);
  page->OnDelete();
  EXPECT_EQ(page->m_wndList->GetItemCount(), 3);
  EXPECT_TRUE(m.deleted.empty());

  ui().QueueAnswer(IDYES);
  page->OnDelete();
  // The monitor was given the exercise's own number 2, not its row 0. The refused question before
  // it sent nothing.
  EXPECT_EQ(m.deleted, (std::vector<int>{2}));
  ASSERT_EQ(page->m_wndList->GetItemCount(), 2);
  // The new top row's curve was read now: its file is the one loaded.
  EXPECT_EQ(page->m_nLoaded, 0);
  EXPECT_EQ(page->m_wndList->GetNextItem(-1, LVNI_SELECTED), 0);
  EXPECT_EQ(FromWx(page->m_wndCount->GetLabel()), "There are 2 exercise files stored in the wrist monitor.");
  ui().QueueAnswer(IDYES);
  page->OnDelete();  // the S410 exercise, still number 1
  EXPECT_EQ(m.deleted, (std::vector<int>{2, 1}));
  // The simulated monitor moves a deleted exercise to this folder. The letter b confirms that the
  // second file went, not another.
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/deleted/b-s410-sample.hrm"));
  // With one exercise left, deleting all is no longer offered, in line with CanDeleteAllExercises.
  EXPECT_FALSE(page->m_wndDeleteAll->IsEnabled());

  // A refused deletion keeps the row.
  m.FailNext("SendFileDeleteCommand");
  // Two answers are needed: Yes to the question, then OK to the message that the deletion failed.
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);
  page->OnDelete();
  EXPECT_EQ(page->m_wndList->GetItemCount(), 1);
  EXPECT_EQ(ui().boxes.back().text, "The exercise file could not be deleted from the wrist monitor.");
  ui().QueueAnswer(IDYES);
  // The failure was set for a single call, so the same row can now be deleted, which empties the
  // list and the curve.
  page->OnDelete();
  EXPECT_EQ(page->m_wndList->GetItemCount(), 0);
  EXPECT_EQ(page->m_wndChart->m_series[0].m_points.GetSize(), 0);
  EXPECT_EQ(FromWx(page->m_wndCount->GetLabel()), "There is no exercise file stored in the wrist monitor.");

  // Finish after a deletion shows the "Wait..." message under its key.
  std::vector<std::string> shown;
  CMsgBox::SetAnswererForTest([&](CMsgBox& box) { shown.push_back(box.m_strKey + " " + box.m_strText); });
  // Forgets the earlier calls, so the last one checked below must come from finishing the sheet.
  m.calls.clear();
  EXPECT_TRUE(page->OnWizardFinish());
  EXPECT_EQ(shown, (std::vector<std::string>{
                       std::string(CHrmMultiExercisePage::kDeletedKey) +
                       " Your heart rate monitor may display \"Wait...\" for a few minutes. This is "
                       "normal as exercise files are being deleted."}));
  ASSERT_FALSE(m.calls.empty());
  EXPECT_EQ(m.calls.back(), "ResetComTexts()");
}

TEST_F(HrmExercisePagesTest, DeleteAllEmptiesTheMonitorWithoutTheWaitMessage) {
  CHrmSimulatedMonitor& m = Monitor(12, 35, {"s710-cycling-metric.hrm", "s410-sample.hrm"});
  CHrmMultiExercisePage* page = OpenList();
  m.FailNext("SendFileDeleteCommand");
  // Yes to the question and OK to the failure message. Both rows must stay, as nothing was
  // deleted.
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);
  page->OnDeleteAll();
  EXPECT_EQ(ui().boxes.back().text, "The exercises could not be deleted from the wristwatch.");
  EXPECT_EQ(page->m_wndList->GetItemCount(), 2);
  ui().QueueAnswer(IDYES);
  page->OnDeleteAll();
  // The question itself is the last box, so a successful deletion shows no further message.
  EXPECT_EQ(ui().boxes.back().text, "Are you sure you want to delete all exercise files from the wrist monitor?");
  // Deleting all is one command with -1 in place of an exercise number. The refused attempt left
  // no entry.
  EXPECT_EQ(m.deleted, (std::vector<int>{-1}));
  EXPECT_EQ(page->m_wndList->GetItemCount(), 0);
  EXPECT_FALSE(page->m_wndDeleteAll->IsEnabled());
  int shown = 0;
  CMsgBox::SetAnswererForTest([&](CMsgBox&) { ++shown; });
  page->OnWizardFinish();
  EXPECT_EQ(shown, 0);
}

TEST_F(HrmExercisePagesTest, SinglePageShowsTheWorkoutSavedAtTheExercisesStart) {
  Monitor(12, 35, {"s710-cycling-metric.hrm"});
  {
    auto* page = Open<CHrmSingleExercisePage>();
    EXPECT_EQ(FromWx(page->m_wndDate->GetLabel()), "20.11.2002");
    EXPECT_EQ(FromWx(page->m_wndTime->GetLabel()), "14:07:44");
    EXPECT_EQ(FromWx(page->m_wndDuration->GetLabel()), "1:13:15");
    EXPECT_EQ(FromWx(page->m_wndActivity->GetLabel()), "");
    EXPECT_FALSE(page->m_wndSaved->IsShown());
    EXPECT_TRUE(page->m_wndSavePrompt->IsShown());
    EXPECT_TRUE(page->m_wndSaveWord->IsShown());
    EXPECT_EQ(page->m_nImage, -1);
    // Closes the first sheet and forgets it, so that the page can be opened again with the workout
    // now in the diary.
    sheet_->Destroy();
    sheet_ = nullptr;
  }
  CWorkout w = StoreWorkout(kS710Start, 3);
  // An hour differs from the exercise's own 1:13:15, so the duration shown below proves that the
  // page takes it from the stored workout.
  w.Duration = CTimeSpan(3600);
  ASSERT_TRUE(doc().UpdateWorkout(w));
  auto* page = Open<CHrmSingleExercisePage>();
  EXPECT_EQ(FromWx(page->m_wndActivity->GetLabel()), doc().GetActivityName(3));
  EXPECT_EQ(FromWx(page->m_wndDuration->GetLabel()), "1:00:00");
  EXPECT_TRUE(page->m_wndSaved->IsShown());
  // Saved already: no "To make it a workout, click Save" under "has already
  // been saved as a workout".
  EXPECT_FALSE(page->m_wndSavePrompt->IsShown());
  EXPECT_FALSE(page->m_wndSaveWord->IsShown());
  EXPECT_EQ(page->m_nImage, doc().GetActivityImage(3, nullptr));
}

// File-transfer models: an F6 whose exercise starts on 1 March 2026 at 10:00.
class HrmFileTransferSaveTest : public HrmExercisePagesTest {
 protected:
  // The tests find these settings again in the workout: Param9 is the date, Param11 the duration
  // (1800000 becomes 1800 s), Param80 the calories and Param36 the heart rate.
  CHrmMultiExercisePage* OpenF6(const std::string& energy = "400") {
    Monitor(25, 0, {"s410-sample.hrm"},
            "[Exercise 0]\nParam9=20260301\nParam10=360000\nParam11=1800000\nParam80=" + energy +
                "\nParam36=140\nParam37=170\n");
    return OpenList();
  }
  const CTime kStart{2026, 3, 1, 10, 0, 0};
};

TEST_F(HrmFileTransferSaveTest, TheExistingWorkoutQuestionAndItsChoices) {
  // A workout 299 s after the start raises the question, one 301 s after it does not. Choice 0
  // keeps both workouts, 1 puts the new one in place of the old, 2 updates the old one, and 3 or
  // Cancel changes nothing.
  struct Case {
    int offset;         // of the existing workout after the exercise's start; -1 none
    int result, choice; // the answer to the question
    int workouts;       // stored afterwards
    const char* message;
  } cases[] = {
      {-1, 0, 0, 1, "The workout has been saved."},
      {301, 0, 0, 2, "The workout has been saved."},
      {299, IDOK, 0, 2, "The workout has been saved."},
      {299, IDOK, 1, 1, "The workout has been saved."},
      {299, IDOK, 2, 1, "The workout has been updated."},
      {299, IDOK, 3, 1, nullptr},
      {299, IDCANCEL, 0, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + "/" + std::to_string(c.choice));
    // Workouts returns a finished list, so deleting while going through it does not disturb the
    // reading. Cases thus start from an empty diary.
    for (CWorkout w : Workouts()) doc().DeleteWorkout(w, TRUE);
    if (c.offset >= 0) StoreWorkout(kStart + CTimeSpan(c.offset), 5, 0x02);
    ui().boxes.clear();
    ui_.asked.clear();
    // Assigning replaces what an earlier case left unused, since the question does not come up in
    // the cases without a nearby workout.
    ui_.existingAnswers = {{c.result, c.choice}};
    ui_.activities = {3};
    // An answer is queued just where a message is expected. The other cases must end without a
    // box.
    if (c.message) ui().QueueAnswer(IDOK);
    CHrmMultiExercisePage* page = OpenF6();
    page->OnSave();
    const bool asked = c.offset == 299;
    // The 2 at the end is the choice offered at first, updating the existing workout. The test for
    // an empty list comes first, so asked[0] is not read from one.
    EXPECT_EQ(!ui_.asked.empty() && ui_.asked[0] == "A workout already exists for this exercise. 2", asked);
    const std::vector<CWorkout> stored = Workouts();
    EXPECT_EQ(static_cast<int>(stored.size()), c.workouts);
    if (c.message) {
      ASSERT_FALSE(ui().boxes.empty());
      EXPECT_EQ(ui().boxes.back().text, c.message);
    } else {
      EXPECT_TRUE(ui().boxes.empty());
    }
    // The old workout is gone: the one left starts with the exercise and has the activity chosen
    // now, not the 5 stored before.
    if (asked && c.choice == 1) {
      ASSERT_EQ(stored.size(), 1u);
      EXPECT_EQ(stored[0].Date, kStart);
      EXPECT_EQ(stored[0].Activity, 3);
    }
    // Updating takes over the exercise's duration, calories and heart rate but keeps the activity
    // the user had given.
    if (asked && c.choice == 2 && c.result == IDOK) {
      EXPECT_EQ(stored[0].Duration.GetTotalSeconds(), 1800);
      EXPECT_EQ(stored[0].Calories, 400);
      EXPECT_EQ(stored[0].HR, 140);
      EXPECT_EQ(stored[0].Activity, 5);
    }
    sheet_->Destroy();
    sheet_ = nullptr;
  }
}

// An exercise's energy beyond the workout's field is told before the
// workout is stored, in the file imports' words; the workout keeps the
// field's end and the fat of what it keeps.
TEST_F(HrmFileTransferSaveTest, EnergyCutToTheFieldIsTold) {
  ui_.activities = {3};
  CHrmMultiExercisePage* page = OpenF6("40000");
  // One answer is for the warning about the energy, the other for the message that the workout is
  // saved.
  ui().QueueAnswer(IDOK);
  ui().QueueAnswer(IDOK);
  page->OnSave();
  ASSERT_EQ(ui().boxes.size(), 2u);
  EXPECT_EQ(ui().boxes[0].text,
            "The file's energy of 40000 kcal does not fit a workout's Calories field (0 to 32767 "
            "kcal): the workout keeps 32767 kcal.");
  EXPECT_EQ(ui().boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONWARNING));
  EXPECT_EQ(ui().boxes[1].text, "The workout has been saved.");
  const std::vector<CWorkout> stored = Workouts();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Calories, 32767);
  // The fat follows from the calories kept: 32767 / 3500 / 2.20459 is about 4.247. The file's
  // 40000 would give about 5.184.
  EXPECT_NEAR(stored[0].Fat, 32767 / 3500.0 / 2.20459, 1e-5);
}

TEST_F(HrmFileTransferSaveTest, DiscardingKeepsTheOldWorkoutWhenTheActivityIsCancelled) {
  StoreWorkout(kStart + CTimeSpan(10), 5, 0x02);
  // Choice 1 would replace the old workout, but the activity question is then cancelled. The old
  // one must therefore not be deleted before the new one is certain.
  ui_.existingAnswers = {{IDOK, 1}};
  ui_.activities = {0};
  CHrmMultiExercisePage* page = OpenF6();
  page->OnSave();
  const std::vector<CWorkout> stored = Workouts();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Activity, 5);
  EXPECT_EQ(stored[0].Date, kStart + CTimeSpan(10));
}

TEST_F(HrmFileTransferSaveTest, TheKeptActivityIsUsedWithoutAsking) {
  ui_.activities = {3};
  // Ticks "use for all" along with the chosen activity, so the page has to remember it for later
  // saves.
  ui_.keep = 1;
  CHrmMultiExercisePage* page = OpenF6();
  ui().QueueAnswer(IDOK);
  ui().QueueAnswer(IDOK);
  page->OnSave();
  EXPECT_EQ(ui_.asked, (std::vector<std::string>{"activity"}));
  // Removes the first result, or the second save would ask about an existing workout.
  for (CWorkout w : Workouts()) doc().DeleteWorkout(w, TRUE);
  page->OnSave();
  // The queue of activities is empty by now, so a second question would have been cancelled and
  // nothing stored.
  EXPECT_EQ(ui_.asked.size(), 1u);
  ASSERT_EQ(Workouts().size(), 1u);
  EXPECT_EQ(Workouts()[0].Activity, 3);
  // The file-transfer list hides the curve and the deletions.
  EXPECT_FALSE(page->m_wndFrame->IsShown());
  EXPECT_FALSE(page->m_wndView->IsShown());
  EXPECT_FALSE(page->m_wndDelete->IsShown());
  EXPECT_FALSE(page->m_wndDeleteAll->IsShown());
}
