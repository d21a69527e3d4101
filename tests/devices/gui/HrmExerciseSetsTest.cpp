// The exercise-set list page, its wizard and the upload, against simulated
// monitors.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "controls/ButtonEx.h"
#include "controls/ReportListExtents.h"
#include "core/profile/TrainingZones.h"
#include "core/profile/UserProfile.h"
#include "devices/HrmExerciseSets.h"
#include "devices/HrmIniFile.h"
#include "devices/gui/HrmExerciseSetPages.h"
#include "devices/gui/HrmExerciseSettingsPage.h"
#include "devices/gui/HrmPropertySheet.h"
#include "platform/gui/WxText.h"
#include "tests/devices/HrmMonitorTestSupport.h"
#include "tests/platform/gui/ModalHook.h"

namespace {

// Timers are held in seconds, so 1800 reads as 0:30:00 in the list, and with the limits the row
// becomes "Timer 1: 0:30:00 (130-150 bpm)". Several tests compare against that exact text, so
// changing a number here means changing their expectations too.
SHRMEXERCISESET ContinuousSet(const char* name) {
  SHRMEXERCISESET s;
  s.Size = sizeof s;
  CopyRecordText(s.Name, sizeof s.Name, name, 7);
  s.Timer1Enabled = 1;
  s.Timer1 = 1800;
  s.HRLimit1Enabled = 1;
  s.HRLimit1Lower = 130;
  s.HRLimit1Upper = 150;
  return s;
}

// The counterpart with IntervalsEnabled set, which the list page marks with image 0 where a
// continuous set gets image 1. Timer2 is 240 seconds, or four minutes, and the set has six
// intervals.
SHRMEXERCISESET IntervalSet(const char* name) {
  SHRMEXERCISESET s;
  s.Size = sizeof s;
  CopyRecordText(s.Name, sizeof s.Name, name, 7);
  s.IntervalsEnabled = 1;
  s.IntervalType = 1;
  s.Timer2 = 240;
  s.IntervalCount = 6;
  return s;
}

// The tests share the globals g_hrmState, g_currentProfile and g_trainingZones with the code under
// test, so a test first prepares the state with MakeMonitor, then shows the page with OpenPage,
// and then edits or closes. The order matters because the page takes its rows from that state as
// it opens. A test that needs a second page must destroy the first sheet and clear sheet_ before
// it calls OpenPage again.
class HrmExerciseSetsTest : public HrmMonitorTest {
 protected:
  // The profile and the zones are saved before anything changes them, so that TearDown can put
  // them back for other tests. The name is set before EnsureDataFolder is called on the profile.
  // PrefUnits 1 makes the distance pages work in kilometres, 0 in miles.
  void SetUp() override {
    HrmMonitorTest::SetUp();
    savedProfile_ = g_currentProfile;
    savedZones_ = g_trainingZones;
    g_currentProfile.Name = "Ann";
    g_currentProfile.PrefUnits = 1;
    ASSERT_TRUE(g_currentProfile.EnsureDataFolder());
    frame_ = new wxFrame(nullptr, wxID_ANY, "Diary");
  }
  // The sheet goes before the frame that is its parent. A test that has already destroyed its
  // sheet must have set sheet_ to nullptr, or it would be destroyed a second time here.
  void TearDown() override {
    if (sheet_) sheet_->Destroy();
    frame_->Destroy();
    g_currentProfile = savedProfile_;
    g_trainingZones = savedZones_;
    HrmMonitorTest::TearDown();
  }

  // A monitor of the family whose first two sets are "RUN" (continuous) and
  // "INT" (interval); with an infrared link open and the sets read as the
  // link's opening reads them.
  CHrmSimulatedMonitor& MakeMonitor(int family, bool link) {
    // The folder stands in for the monitor's memory: a set sent later is written to its
    // exercise-sets.ini, which is where the sound test looks for it.
    std::string folder = MakeFolder("monitor", "[Monitor]\nFamily=" + std::to_string(family) + "\n");
    SHRMEXERCISESET sets[SHRMEXERCISESET::kCount];
    for (auto& s : sets) s.Size = sizeof s;
    sets[0] = ContinuousSet("RUN");
    sets[1] = IntervalSet("INT");
    EXPECT_TRUE(WriteExerciseSetsFile(folder + "/exercise-sets.ini", sets, SHRMEXERCISESET::kCount));
    CHrmSimulatedMonitor& m = Install(folder);
    g_hrmState.Ident.Family = family;
    if (link) {
      g_hrmState.Link = InfraredLink();
      EXPECT_EQ(m.StartIRCommunication(0x22, "IR"), 1);
      // The monitor numbers its sets from 1 while the state's array starts at 0, so set n lands in
      // Sets[n - 1].
      for (int n = 1; n <= SHRMEXERCISESET::kCount; ++n)
        EXPECT_EQ(m.ReadExerciseSet(&g_hrmState.Link, n, &g_hrmState.Sets[n - 1], 0), 1);
    } else {
      // By sound nothing is read from the monitor here, so "RUN" and "INT" exist in its folder but
      // do not reach g_hrmState.Sets.
      g_hrmState.PrepareSoundLink(nullptr);
    }
    // The calls made while setting up are dropped, so that what a test finds in the log comes from
    // the page.
    m.calls.clear();
    return m;
  }
  // The monitor wizard showing the list page.
  CHrmExerciseSettingsPage* OpenPage() {
    // The sheet and the page are created anew on every call and simply replace the old pointers.
    // Activating the page fills the list and may already show a message box, so a test that
    // expects one has to queue its answer before calling this.
    sheet_ = new CHrmPropertySheet(frame_, 2);
    page_ = new CHrmExerciseSettingsPage(sheet_);
    sheet_->AddPage(page_);
    sheet_->SetActivePage(page_);
    return page_;
  }
  // Edits the row's set in its wizard, the driver pressing the buttons.
  void Edit(int row, const std::function<void(CWizardSheet&)>& drive) {
    // EditExerciseSet runs its wizard modally and would otherwise wait for a user. The hook gets
    // the dialog instead, lets the driver press the buttons and ends the modal call. The
    // wxID_CANCEL it returns does not decide the outcome: EnterRun's edits are accepted all the
    // same, because the wizard keeps its own result.
    CAnswerDialogs dialogs([&](wxDialog* d) {
      auto* wizard = dynamic_cast<CWizardSheet*>(d);
      EXPECT_NE(wizard, nullptr);
      if (wizard) drive(*wizard);
      return int(wxID_CANCEL);
    });
    page_->EditExerciseSet(row);
    // Exactly one dialog must have opened; without this check a row that opened no wizard would
    // pass with the driver never having run.
    EXPECT_EQ(dialogs.calls, 1);
  }
  // A continuous set named `name` with its first timer of 0:30:00 at
  // 130-150 bpm, accepted.
  static void EnterRun(CWizardSheet& w, const char* name) {
    // Expects the wizard on its type page and leaves it finished. Control 1120 is the set's name,
    // and 1262 chooses a continuous set where 1263 would choose intervals.
    auto* type = w.GetActivePage();
    static_cast<wxTextCtrl*>(type->FindWindow(1120))->ChangeValue(name);
    static_cast<wxRadioButton*>(type->FindWindow(1262))->SetValue(true);
    w.PressNext();
    auto* cont = static_cast<CHrmExerciseSetPage*>(w.GetActivePage());
    EXPECT_EQ(cont->GetTemplateId(), kSetContinuousPageId);
    static_cast<wxCheckBox*>(cont->FindWindow(1236))->SetValue(true);
    // Timer 2 is switched off explicitly, so the set ends up with one timer whatever the edited
    // set held before.
    static_cast<wxCheckBox*>(cont->FindWindow(1273))->SetValue(false);
    static_cast<CEGridTimeEdit*>(cont->FindWindow(1264))->SetTotalSeconds(1800);
    static_cast<wxCheckBox*>(cont->FindWindow(1242))->SetValue(true);
    static_cast<wxTextCtrl*>(cont->FindWindow(1237))->ChangeValue("130");
    static_cast<wxTextCtrl*>(cont->FindWindow(1239))->ChangeValue("150");
    // In wxWidgets, SetValue on a check box and ChangeValue on a text control send no event, so
    // the page has not noticed the new choices. It has to be told to bring its controls up to date
    // before it is left.
    cont->UpdateControls();
    w.PressNext();
    w.PressNext();  // recovery: none
    EXPECT_EQ(w.GetActivePage()->GetTemplateId(), kSetFinishPageId);
    w.PressNext();  // Finish
    EXPECT_EQ(w.GetResult(), kWizardSheetFinish);
  }
  // The file is read as raw bytes, so the tests can look for its "\r\n" line ends as well as its
  // text.
  std::string MirrorText() const { return ReadBytes(GetExercisesIniPath()); }

  wxFrame* frame_ = nullptr;
  // Null while no sheet is open; TearDown relies on that.
  CHrmPropertySheet* sheet_ = nullptr;
  // Owned by the sheet as its child window, so the pointer is stale once the sheet is destroyed,
  // until OpenPage sets it again.
  CHrmExerciseSettingsPage* page_ = nullptr;
  CUserProfile savedProfile_;
  CTrainingZones savedZones_;
};

// The same monitor is opened twice, first by sound and then by infrared, to show that the source
// of the rows depends on the link.
TEST_F(HrmExerciseSetsTest, TheListShowsTheMirrorOrTheMonitorsSets) {
  // By sound without a mirror: the explanation, then five empty sets, each
  // named by its number rather than left blank.
  MakeMonitor(12, false);
  // The explanation appears while the page opens, so its answer has to be waiting beforehand.
  ui().QueueAnswer(IDOK);
  CReportList* list = OpenPage()->GetList();
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text, kExerciseSetsExplanation);
  ASSERT_EQ(list->GetItemCount(), 5);
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(list->GetItemText(row, 0), "Set " + std::to_string(row + 1));
    EXPECT_EQ(list->GetItemText(row, 1), "");
    // The item data is the row's edited mark: 0 for an untouched set, 1 once MarkSetEdited has
    // been called for it.
    EXPECT_EQ(list->GetItemData(row), 0);
  }
  EXPECT_EQ(list->GetColumnText(0), "Name");
  EXPECT_EQ(list->GetColumnWidth(0), 80);
  EXPECT_EQ(list->GetColumnText(1), "Description");
  EXPECT_EQ(sheet_->GetWizardButtons(), unsigned(kWizardFinishButton));
  EXPECT_FALSE(page_->FindWindow(1356)->IsShown());
  // Closed by hand because OpenPage below overwrites sheet_; the null keeps TearDown from
  // destroying it again.
  sheet_->Destroy();
  sheet_ = nullptr;

  // Over infrared: the sets read from the monitor, the first selected.
  MakeMonitor(12, true);
  list = OpenPage()->GetList();
  // Still the one box from the first half: with the sets read over infrared there is nothing to
  // explain.
  EXPECT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(list->GetItemText(0, 0), "RUN");
  EXPECT_EQ(list->GetItemImage(0), 1);
  EXPECT_EQ(list->GetItemText(0, 1), "Timer 1: 0:30:00 (130-150 bpm)");
  EXPECT_EQ(list->GetItemText(1, 0), "INT");
  EXPECT_EQ(list->GetItemImage(1), 0);
  EXPECT_EQ(list->GetItemText(1, 1), FormatExerciseSetSummary(g_hrmState.Sets[1]));
  EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 0);
}

// Wizard pages write into g_hrmState.Sets as they are left, not at the end. A cancelled wizard has
// therefore already changed the set and must restore it, which the first half checks; the second
// half checks what an accepted edit leaves behind.
TEST_F(HrmExerciseSetsTest, ACancelledEditPutsTheSetBackAndAnAcceptedOneMarksTheRow) {
  MakeMonitor(12, true);
  CReportList* list = OpenPage()->GetList();
  // A full copy, compared byte by byte afterwards, so that a field left over from the abandoned
  // pages is noticed even if the list does not show it.
  const SHRMEXERCISESET before = g_hrmState.Sets[1];
  Edit(1, [](CWizardSheet& w) {
    static_cast<wxTextCtrl*>(w.GetActivePage()->FindWindow(1120))->ChangeValue("OTHER");
    static_cast<wxRadioButton*>(w.GetActivePage()->FindWindow(1262))->SetValue(true);
    w.PressNext();
    static_cast<wxCheckBox*>(w.GetActivePage()->FindWindow(1236))->SetValue(false);
    w.PressNext();
    EXPECT_EQ(w.GetActivePage()->GetTemplateId(), kSetRecoveryPageId);
    // Cancelled on the third page on purpose: the type page and the continuous page have by then
    // been left, with a new name, a new kind and timer 1 off.
    w.PressCancel();
  });
  EXPECT_EQ(std::memcmp(&before, &g_hrmState.Sets[1], sizeof before), 0);
  EXPECT_EQ(list->GetItemText(1, 0), "INT");
  EXPECT_EQ(list->GetItemData(1), 0);
  EXPECT_FALSE(page_->IsChanged());
  EXPECT_EQ(sheet_->GetForwardButton()->GetLabel(), "&Finish");

  Edit(2, [](CWizardSheet& w) { EnterRun(w, "BIKE"); });
  // EditedSet counts from 1, so row 2 is set 3.
  EXPECT_EQ(g_hrmState.EditedSet, 3);
  EXPECT_EQ(list->GetItemText(2, 0), "BIKE");
  EXPECT_EQ(list->GetItemImage(2), 1);
  EXPECT_EQ(list->GetItemText(2, 1), "Timer 1: 0:30:00 (130-150 bpm)");
  EXPECT_EQ(list->GetItemData(2), 1);
  EXPECT_TRUE(page_->IsChanged());
  EXPECT_EQ(sheet_->GetForwardButton()->GetLabel(), "Apply");
  // The closing hint: one paragraph, wrapped by the label itself, the button
  // names in bold.
  wxWindow* hint = page_->FindWindow(1356);
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->IsShown());
  EXPECT_EQ(FromWx(hint->GetLabel()),
            "When you are done, click <b>Apply</b> to save the exercise sets, or <b>Cancel</b> to "
            "terminate without saving them.");
  EXPECT_EQ(page_->FindWindow(1354), nullptr);
}

// The page as it stands after an edit, whoever marks it: the hint that
// names Apply shows only over a button that says Apply.
TEST_F(HrmExerciseSetsTest, TheHintNamesTheButtonUnderIt) {
  // MarkSetEdited is called directly, without a wizard, so the hint, the button label and the
  // row's mark are shown to follow from that one call.
  MakeMonitor(12, true);
  OpenPage();
  EXPECT_FALSE(page_->FindWindow(1356)->IsShown());
  EXPECT_EQ(sheet_->GetForwardButton()->GetLabel(), "&Finish");
  page_->MarkSetEdited(0);
  EXPECT_TRUE(page_->FindWindow(1356)->IsShown());
  EXPECT_EQ(sheet_->GetForwardButton()->GetLabel(), "Apply");
  EXPECT_EQ(page_->GetList()->GetItemData(0), 1);
}

// A set's description reads whole in the list, however long the user made
// it: the list widens with its sheet to show it, while descriptions that fit
// leave the sheet as it is.
TEST_F(HrmExerciseSetsTest, TheListShowsEachDescriptionWhole) {
  MakeMonitor(12, true);
  OpenPage();
  CReportList* list = page_->GetList();
  // Checks two things: that no cell's text is wider than its column, and that the columns together
  // fit in the area of the rows, so nothing has to be scrolled sideways. SCOPED_TRACE names the
  // moment at which a check failed.
  auto expectWhole = [&](const char* when) {
    SCOPED_TRACE(when);
    for (int column = 0; column < 2; ++column)
      for (int row = 0; row < list->GetItemCount(); ++row)
        EXPECT_LE(ReportCellExtent(*list, row, column), list->GetColumnWidth(column))
            << ReportCellText(*list, row, column);
    EXPECT_LE(list->GetTotalColumnWidth(), list->GetRowAreaRect().width);
  };
  expectWhole("as it opens");
  // The width to compare with later: it must be unchanged after the short set and larger after the
  // long one.
  const int opened = sheet_->GetSize().x;

  // A short set, entered in the set's wizard: nothing to widen for.
  Edit(0, [](CWizardSheet& w) { EnterRun(w, "RUN2"); });
  expectWhole("after a short set");
  EXPECT_EQ(sheet_->GetSize().x, opened);

  // Set 5 as its wizard leaves a continuous set of three timers, each with
  // its limits, and a recovery: about 110 characters, far wider than the
  // list as it opened.
  SHRMEXERCISESET& set = g_hrmState.Sets[4];
  set = ContinuousSet("TEMPO");
  set.Timer2Enabled = set.Timer3Enabled = 1;
  set.Timer2 = 1200;
  set.Timer3 = 600;
  set.HRLimit2Enabled = set.HRLimit3Enabled = 1;
  set.HRLimit2Lower = 150;
  set.HRLimit2Upper = 165;
  set.HRLimit3Lower = 110;
  set.HRLimit3Upper = 130;
  set.RecoveryEnabled = 1;
  set.RecoveryTime = 300;
  page_->MarkSetEdited(4);
  EXPECT_EQ(list->GetItemText(4, 1),
            "Timer 1: 0:30:00 (130-150 bpm), Timer 2: 0:20:00 (150-165 bpm), "
            "Timer 3: 0:10:00 (110-130 bpm), Recovery: 0:05:00");
  expectWhole("after a long set");
  EXPECT_GT(sheet_->GetSize().x, opened);
}

// Sets 1 and 3 are edited for both families, but the result differs. Family 13 gets set 1 alone
// and its mirror has no section for set 2. Family 22 gets both edited sets, and its mirror also
// lists set 2, which was not edited and so is not sent.
TEST_F(HrmExerciseSetsTest, FinishSendsTheChangedSetsAndRewritesTheMirror) {
  struct Case {
    int family;
    std::vector<std::string> sent;
    const char* setInUse;
  } cases[] = {
      {13, {"SendExerciseSet(1, 0)"}, "SetInUse=1"},
      {22, {"SendExerciseSet(1, 1)", "SendExerciseSet(3, 1)"}, "SetInUse=5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    CHrmSimulatedMonitor& m = MakeMonitor(c.family, true);
    OpenPage();
    Edit(0, [](CWizardSheet& w) { EnterRun(w, "ONE"); });
    Edit(2, [](CWizardSheet& w) { EnterRun(w, "THREE"); });
    // Cleared after the edits, so that the log holds just what pressing Finish causes.
    m.calls.clear();
    sheet_->PressNext();
    EXPECT_EQ(sheet_->GetResult(), kWizardSheetFinish);
    std::vector<std::string> sent;
    // The log also records other calls, such as ResetComTexts, so the sends are picked out by
    // their prefix and compared in order.
    for (const std::string& call : m.calls)
      if (call.starts_with("SendExerciseSet")) sent.push_back(call);
    EXPECT_EQ(sent, c.sent);
    // A successful upload takes the edited mark off the row.
    EXPECT_EQ(page_->GetList()->GetItemData(0), 0);
    const std::string mirror = MirrorText();
    EXPECT_NE(mirror.find(std::string(c.setInUse) + "\r\n"), std::string::npos);
    EXPECT_NE(mirror.find("[ExerciseSet 1]\r\nActiveSet=0\r\nName=ONE\r\n"), std::string::npos);
    EXPECT_EQ(mirror.find("[ExerciseSet 2]") != std::string::npos, c.family != 13);
    EXPECT_EQ(m.calls.back(), "ResetComTexts()");  // the link closed last
    EXPECT_FALSE(m.LinkStarted());
    sheet_->Destroy();
    sheet_ = nullptr;
    // The mirror must be gone before the part after the loop, which checks that finishing without
    // an edit does not write one.
    std::remove(GetExercisesIniPath().c_str());
  }

  // Without an edit nothing is sent, the mirror stays untouched, the link closes.
  CHrmSimulatedMonitor& m = MakeMonitor(12, true);
  OpenPage();
  sheet_->PressNext();
  EXPECT_EQ(sheet_->GetResult(), kWizardSheetFinish);
  EXPECT_TRUE(m.sentSets.empty());
  EXPECT_FALSE(Exists(GetExercisesIniPath()));
  EXPECT_FALSE(m.LinkStarted());
}

// The mirror and the monitor disagree on purpose: the mirror knows set 2 as "OLD" and the rest as
// blank, while the monitor holds "RUN" and "INT". Finishing must send the edited set 2 and leave
// the monitor's other sets as they are.
TEST_F(HrmExerciseSetsTest, ASetFromTheMirrorIsSentBySoundUnderItsNumber) {
  CHrmSimulatedMonitor& m = MakeMonitor(12, false);
  SHRMEXERCISESET sets[SHRMEXERCISESET::kCount];
  for (auto& s : sets) s.Size = sizeof s;
  sets[1] = IntervalSet("OLD");
  ASSERT_TRUE(WriteExerciseSetsFile(GetExercisesIniPath(), sets, 5));
  OpenPage();
  // With a mirror to show, the page opens without the explanation, so no answer was queued.
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_EQ(page_->GetList()->GetItemText(1, 0), "OLD");
  Edit(1, [](CWizardSheet& w) { EnterRun(w, "NEW"); });
  // The sound instructions: "Connect" sends.
  CAnswerDialogs connect([](wxDialog*) { return int(wxID_OK); });
  // Finishing over sound opens a dialog, so the hook above has to be alive during this call. The
  // one inside Edit ended when Edit returned.
  sheet_->PressNext();
  ASSERT_EQ(m.sentSets.size(), 1u);
  // Row 1 goes out as number 2, counted from 1 as the monitor does.
  EXPECT_EQ(m.sentSets[0].Number, 2);
  EXPECT_STREQ(m.sentSets[0].Name, "NEW");
  SHRMEXERCISESET onMonitor[SHRMEXERCISESET::kCount];
  ReadExerciseSetsFile(TempPath("monitor") + "/exercise-sets.ini", onMonitor);
  EXPECT_STREQ(onMonitor[1].Name, "NEW");
  // Set 1 is blank in the mirror but was not edited, so the monitor's own "RUN" survives.
  EXPECT_STREQ(onMonitor[0].Name, "RUN");
}

// An untouched page closes at once, while an edited one asks first. Either way, a completed cancel
// closes the link.
TEST_F(HrmExerciseSetsTest, CancelAsksOnlyAfterAnEdit) {
  CHrmSimulatedMonitor& m = MakeMonitor(12, true);
  OpenPage();
  sheet_->PressCancel();
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_EQ(sheet_->GetResult(), IDCANCEL);
  EXPECT_FALSE(m.LinkStarted());
  sheet_->Destroy();
  sheet_ = nullptr;

  CHrmSimulatedMonitor& again = MakeMonitor(12, true);
  OpenPage();
  Edit(0, [](CWizardSheet& w) { EnterRun(w, "RUN2"); });
  ui().QueueAnswer(IDNO);
  sheet_->PressCancel();
  // Answering No keeps the sheet open with the edit in place, so the next Cancel asks again and
  // needs an answer of its own.
  EXPECT_FALSE(sheet_->IsEnded());
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text, kExerciseSetsCancelQuestion);
  ui().QueueAnswer(IDYES);
  sheet_->PressCancel();
  EXPECT_EQ(sheet_->GetResult(), IDCANCEL);
  EXPECT_TRUE(again.sentSets.empty());
  EXPECT_FALSE(again.LinkStarted());
  // The edit is discarded everywhere: nothing was sent and no mirror was written.
  EXPECT_FALSE(Exists(GetExercisesIniPath()));
}

// The set wizard alone, started on set 1.
class HrmExerciseSetWizardTest : public HrmExerciseSetsTest {
 protected:
  // The base class must run first, as it creates the frame that becomes the wizard's parent.
  // EditedSet 1 directs the pages to Sets[0], which is blanked here, and the pages are added
  // before Start.
  void SetUp() override {
    HrmExerciseSetsTest::SetUp();
    g_hrmState.Ident.Family = 12;
    g_hrmState.EditedSet = 1;
    g_hrmState.Sets[0] = SHRMEXERCISESET{};
    wizard_ = new CWizardSheet(frame_, "Exercise Set");
    AddExerciseSetPages(wizard_);
    wizard_->Start();
  }
  // The wizard is a child of the frame, so it is destroyed before the base class destroys the
  // frame.
  void TearDown() override {
    wizard_->Destroy();
    HrmExerciseSetsTest::TearDown();
  }
  UINT Active() const { return wizard_->GetActivePage()->GetTemplateId(); }
  // Moves to the page (as entering it does) and answers it.
  CHrmExerciseSetPage* Open(UINT id) {
    // Entering a page loads its controls from the set, the family and the profile. A test
    // therefore changes those first and calls this afterwards, also for a page it has opened
    // before.
    auto* page = static_cast<CHrmExerciseSetPage*>(wizard_->FindPage(id));
    wizard_->SetActivePage(page);
    return page;
  }
  // The checked cast reports an id that is missing or belongs to another kind of control, and
  // prints the id.
  template <typename T>
  static T* Get(wxWindow* page, int id) {
    auto* control = dynamic_cast<T*>(page->FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
  }
  // The set the pages are editing; it has to match the EditedSet chosen in SetUp.
  SHRMEXERCISESET& Set() { return g_hrmState.Sets[0]; }

  CWizardSheet* wizard_ = nullptr;
};

// Walks the wizard with Next for both kinds of set and compares the page ids visited. Both paths
// share the first page, 206, and the last, 1035, so Back from the last page must remember which
// path led there: 201 for a continuous set, 1016 for intervals.
TEST_F(HrmExerciseSetWizardTest, EachKindOfSetVisitsItsPages) {
  struct Case {
    int interval;
    std::vector<UINT> pages;
    UINT backFromLast;
  } cases[] = {
      {0, {206, 200, 201, 1035}, 201},
      {1, {206, 202, 203, 204, 205, 1016, 1035}, 1016},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    wizard_->SetActivePage(wizard_->FindPage(kSetTypePageId));
    EXPECT_EQ(wizard_->GetWizardButtons(), unsigned(kWizardNext));
    Get<wxRadioButton>(wizard_->GetActivePage(), c.interval ? 1263 : 1262)->SetValue(true);
    std::vector<UINT> visited{Active()};
    // The limit of ten pages ends the loop if the wizard stops moving on; the comparison below
    // then fails instead of the test hanging.
    while (Active() != kSetFinishPageId && visited.size() < 10) {
      wizard_->PressNext();
      visited.push_back(Active());
      if (Active() != kSetFinishPageId) {
        EXPECT_EQ(wizard_->GetWizardButtons(), unsigned(kWizardBack | kWizardNext)) << Active();
      }
    }
    EXPECT_EQ(visited, c.pages);
    EXPECT_EQ(wizard_->GetWizardButtons(), unsigned(kWizardBack | kWizardFinishButton));
    EXPECT_EQ(wizard_->GetForwardButton()->GetLabel(), "&Finish");
    wizard_->PressBack();
    EXPECT_EQ(Active(), c.backFromLast);
  }
  // Back from the warm-up returns to the type page.
  Open(kSetWarmupPageId);
  wizard_->PressBack();
  EXPECT_EQ(Active(), kSetTypePageId);
  // The values a blank set gives the pages pass their checks, so no page complained on the way.
  EXPECT_TRUE(ui().boxes.empty());
}

// A table of cases: the first function fills in the controls, the page is then left, and the
// second looks at what was stored. A message means that leaving must be refused with that text;
// such cases have nothing to check in the set.
TEST_F(HrmExerciseSetWizardTest, PagesStoreAndCheckTheirValues) {
  struct Case {
    const char* name;
    UINT page;
    std::function<void(CHrmExerciseSetPage*)> set;
    const char* message;  // nullptr: the page may be left
    std::function<void()> check;
  };
  auto text = [](wxWindow* p, int id, const char* t) {
    static_cast<wxTextCtrl*>(p->FindWindow(id))->ChangeValue(t);
  };
  // Takes check boxes and radio buttons alike, since the same cases use both and the two classes
  // have no common SetValue.
  auto tick = [](wxWindow* p, int id, bool on = true) {
    if (auto* c = dynamic_cast<wxCheckBox*>(p->FindWindow(id))) c->SetValue(on);
    else static_cast<wxRadioButton*>(p->FindWindow(id))->SetValue(on);
  };
  auto picker = [](wxWindow* p, int id, int s) {
    static_cast<CEGridTimeEdit*>(p->FindWindow(id))->SetTotalSeconds(s);
  };
  const Case cases[] = {
      {"timer 1 off turns all timers off", kSetContinuousPageId,
       [&](CHrmExerciseSetPage* p) {
         // Timers 2 and 3 are ticked but depend on timer 1, so they are stored as off with it.
         tick(p, 1236, false);
         tick(p, 1273);
         tick(p, 1274);
       },
       nullptr,
       [&] {
         EXPECT_EQ(Set().Timer1Enabled, 0);
         EXPECT_EQ(Set().Timer2Enabled, 0);
         EXPECT_EQ(Set().Timer3Enabled, 0);
       }},
      {"limit 1 without timers", kSetContinuousPageId,
       [&](CHrmExerciseSetPage* p) {
         // Limit 1 does not depend on timer 1: it can stand alone as a limit for the whole set.
         tick(p, 1236, false);
         tick(p, 1242);
         text(p, 1237, "120");
         text(p, 1239, "140");
       },
       nullptr,
       [&] {
         EXPECT_EQ(Set().HRLimit1Enabled, 1);
         EXPECT_EQ(Set().HRLimit1Lower, 120);
         EXPECT_EQ(Set().HRLimit1Upper, 140);
       }},
      {"a timer of 6000 s", kSetContinuousPageId,
       [&](CHrmExerciseSetPage* p) {
         // 6000 seconds is exactly 1:40:00, the first value refused, since the bound itself is
         // excluded.
         tick(p, 1236);
         picker(p, 1264, 6000);
       },
       "The timer 1 must be less than 1:40:00.", [] {}},
      {"limits 150-150", kSetContinuousPageId,
       [&](CHrmExerciseSetPage* p) {
         // Equal limits are refused too: the lower one has to be strictly smaller.
         tick(p, 1242);
         text(p, 1237, "150");
         text(p, 1239, "150");
       },
       "The lower heart limit must be less than the upper limit.", [] {}},
      {"recovery off", kSetRecoveryPageId,
       [&](CHrmExerciseSetPage* p) {
         // 2 bpm would be out of range, but with recovery switched off the field is not checked.
         tick(p, 1278, false);
         text(p, 1054, "2");
       },
       nullptr, [&] { EXPECT_EQ(Set().RecoveryEnabled, 0); }},
      {"recovery of 4 s", kSetRecoveryPageId,
       [&](CHrmExerciseSetPage* p) {
         tick(p, 1278);
         tick(p, 1268);
         picker(p, 1059, 4);
       },
       "The duration must be between 0:00:05 and 1:40:00.", [] {}},
      {"recovery below 29 bpm", kSetRecoveryPageId,
       [&](CHrmExerciseSetPage* p) {
         tick(p, 1278);
         tick(p, 1269);
         text(p, 1054, "29");
       },
       "Heart rate limits must be between 30 and 240 bpm.", [] {}},
      {"1.25 km", kSetWorkPageId,
       [&](CHrmExerciseSetPage* p) {
         // Distances are stored in tenths, and further digits are cut off: 1.25 km becomes 12. A
         // decimal comma is accepted. The miles field stays 0 because the profile uses kilometres.
         tick(p, 1270);
         text(p, 1003, "1,25");
       },
       nullptr,
       [&] {
         EXPECT_EQ(Set().IntervalType, 3);
         EXPECT_EQ(Set().IntervalDistKm, 12);
         EXPECT_EQ(Set().IntervalDistMiles, 0);
       }},
      {"2.3 km", kSetWorkPageId,
       [&](CHrmExerciseSetPage* p) {
         // 2.3 has no exact binary form and lies slightly below the decimal value, so careless
         // truncation could give 22 tenths instead of 23.
         tick(p, 1270);
         text(p, 1003, "2,3");
       },
       nullptr, [&] { EXPECT_EQ(Set().IntervalDistKm, 23); }},
      {"a distance of 0", kSetWorkPageId,
       [&](CHrmExerciseSetPage* p) {
         tick(p, 1270);
         text(p, 1003, "0");
       },
       "The distance must be between 0.1 and 99.9.", [] {}},
      {"no recovery distance", kSetIntervalRecoPageId,
       [&](CHrmExerciseSetPage* p) {
         // The work page above refuses a distance of 0, but here it is a valid answer, and the
         // recovery still counts as enabled.
         tick(p, 1270);
         text(p, 1003, "0");
       },
       nullptr,
       [&] {
         EXPECT_EQ(Set().RecoveryEnabled, 1);
         EXPECT_EQ(Set().RecoveryType, 2);
       }},
      {"31 intervals", kSetCountPageId,
       [&](CHrmExerciseSetPage* p) {
         tick(p, 1276);
         text(p, 1056, "31");
       },
       "The interval count must be between 1 and 30.", [] {}},
      {"intervals ended by the start button", kSetCountPageId,
       [&](CHrmExerciseSetPage* p) {
         // The same 31 that is refused above is ignored here: when the start button ends the
         // intervals, the count is stored as 0.
         tick(p, 1267);
         text(p, 1056, "31");
       },
       nullptr, [&] { EXPECT_EQ(Set().IntervalCount, 0); }},
      {"a cool-down of 0:10:00 at 100-120 bpm", kSetCooldownPageId,
       [&](CHrmExerciseSetPage* p) {
         // The cool-down has no fields of its own but uses timer 3 and limit 3 of the set.
         tick(p, 1268);
         picker(p, 1059, 600);
         tick(p, 1271);
         text(p, 1272, "100");
         text(p, 1228, "120");
       },
       nullptr,
       [&] {
         EXPECT_EQ(Set().Timer3Enabled, 1);
         EXPECT_EQ(Set().Timer3, 600);
         EXPECT_EQ(Set().HRLimit3Lower, 100);
         EXPECT_EQ(Set().HRLimit3Upper, 120);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Blanked before the page is opened, because opening loads the controls from the set;
    // otherwise one case's values would show up in the next.
    Set() = SHRMEXERCISESET{};
    ui().boxes.clear();
    CHrmExerciseSetPage* page = Open(c.page);
    c.set(page);
    page->UpdateControls();
    if (c.message) ui().QueueAnswer(IDOK);
    // Leaving the page is what checks and stores its values. It returns false when the page must
    // stay, after showing the message.
    EXPECT_EQ(page->OnKillActive(), c.message == nullptr);
    if (c.message) {
      // An assertion rather than an expectation, because the next line reads the first box.
      ASSERT_EQ(ui().boxes.size(), 1u);
      EXPECT_EQ(ui().boxes[0].text, c.message);
    } else {
      EXPECT_TRUE(ui().boxes.empty());
    }
    c.check();
  }
}

// Some states follow a choice on the page, and the tests call UpdateControls for them because
// setting a control from code sends no event. Others, such as the unit and the visible controls,
// are settled when the page is entered, so the page is opened again after each change.
TEST_F(HrmExerciseSetWizardTest, ControlsFollowTheirChoices) {
  // Warm-up: the start-button choice disables the picker and shows the hint.
  CHrmExerciseSetPage* warmup = Open(kSetWarmupPageId);
  Get<wxRadioButton>(warmup, 1267)->SetValue(true);
  warmup->UpdateControls();
  EXPECT_FALSE(Get<CEGridTimeEdit>(warmup, 1059)->IsEnabled());
  EXPECT_TRUE(warmup->FindWindow(IDI_HOLD_START)->IsShown());
  EXPECT_TRUE(warmup->FindWindow(1293)->IsEnabled());
  Get<wxRadioButton>(warmup, 1268)->SetValue(true);
  warmup->UpdateControls();
  EXPECT_TRUE(Get<CEGridTimeEdit>(warmup, 1059)->IsEnabled());
  EXPECT_FALSE(warmup->FindWindow(IDI_HOLD_START)->IsShown());
  EXPECT_FALSE(warmup->FindWindow(1293)->IsEnabled());
  EXPECT_FALSE(Get<wxTextCtrl>(warmup, 1272)->IsEnabled());
  EXPECT_TRUE(Get<CButtonEx>(warmup, 1015)->GetIcon().IsOk());
  EXPECT_EQ(Get<CButtonEx>(warmup, 1015)->GetIcon().GetWidth(), 16);

  // Work page: the distance choice by family, in the profile's unit.
  for (int family : {12, 22, 23, 9}) {
    // Families 12, 22 and 23 offer intervals by distance; for family 9 both the choice and its
    // field are hidden.
    SCOPED_TRACE(family);
    g_hrmState.Ident.Family = family;
    CHrmExerciseSetPage* work = Open(kSetWorkPageId);
    EXPECT_EQ(work->FindWindow(1270)->IsShown(), family != 9);
    EXPECT_EQ(work->FindWindow(1003)->IsShown(), family != 9);
  }
  g_hrmState.Ident.Family = 12;
  g_currentProfile.PrefUnits = 0;
  CHrmExerciseSetPage* work = Open(kSetWorkPageId);
  EXPECT_EQ(Get<wxStaticText>(work, 1295)->GetLabel(), "mi");
  Get<wxRadioButton>(work, 1270)->SetValue(true);
  Get<wxTextCtrl>(work, 1003)->ChangeValue("0,8");
  EXPECT_TRUE(work->OnKillActive());
  // 0.8 miles is stored as 8 tenths in the miles field, and the kilometres field stays 0: just one
  // of the two is filled.
  EXPECT_EQ(Set().IntervalDistMiles, 8);
  EXPECT_EQ(Set().IntervalDistKm, 0);

  // The recovery page's up-down writes whole numbers.
  CHrmExerciseSetPage* reco = Open(kSetIntervalRecoPageId);
  Get<wxTextCtrl>(reco, 1003)->ChangeValue("1,5");
  // The event is sent to the control directly, in place of a click on its upper arrow. From 1.5 it
  // goes to 2, not to 2.5.
  wxSpinEvent up(wxEVT_SPIN_UP, 1060);
  reco->FindWindow(1060)->ProcessWindowEvent(up);
  EXPECT_EQ(Get<wxTextCtrl>(reco, 1003)->GetValue(), "2");

  // Count page: a count of 0 chooses the start button and disables the edit.
  Set().IntervalCount = 0;
  // Opened after the count was set to 0, as the radio button is chosen from the stored count on
  // entering.
  CHrmExerciseSetPage* count = Open(kSetCountPageId);
  EXPECT_TRUE(Get<wxRadioButton>(count, 1267)->GetValue());
  EXPECT_FALSE(Get<wxTextCtrl>(count, 1056)->IsEnabled());

  // The continuous page: the timers enable each other in turn.
  CHrmExerciseSetPage* cont = Open(kSetContinuousPageId);
  // With timer 1 off, timer 2 cannot be ticked, but the fields of limit 1 stay usable. Ticking
  // timers 1 and 2 then enables timer 2's picker and timer 3's check box, while timer 3's own
  // picker waits until timer 3 is ticked.
  Get<wxCheckBox>(cont, 1236)->SetValue(false);
  Get<wxCheckBox>(cont, 1242)->SetValue(true);
  cont->UpdateControls();
  EXPECT_FALSE(Get<wxCheckBox>(cont, 1273)->IsEnabled());
  EXPECT_FALSE(Get<wxCheckBox>(cont, 1246)->IsEnabled());
  EXPECT_TRUE(Get<wxTextCtrl>(cont, 1237)->IsEnabled());
  Get<wxCheckBox>(cont, 1236)->SetValue(true);
  Get<wxCheckBox>(cont, 1273)->SetValue(true);
  cont->UpdateControls();
  EXPECT_TRUE(Get<CEGridTimeEdit>(cont, 1265)->IsEnabled());
  EXPECT_TRUE(Get<wxCheckBox>(cont, 1274)->IsEnabled());
  EXPECT_FALSE(Get<CEGridTimeEdit>(cont, 1249)->IsEnabled());
}

// A step of 1 moves by a tenth, but a step of 10 lands on a whole number: 1.2 goes up to 3.0 and
// down to 0.0. The results stay between 0 and 100, so 99.5 stops at 100.0 and 0.0 does not become
// negative.
TEST_F(HrmExerciseSetWizardTest, TheDistanceUpDownSteps) {
  struct Case {
    double value;
    int step;
    double expected;
  } cases[] = {{1.2, 1, 1.3}, {1.2, 10, 3.0}, {1.2, -10, 0.0}, {99.5, 10, 100.0}, {0.0, -1, 0.0},
               {5.0, -1, 4.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " " << c.step);
    EXPECT_DOUBLE_EQ(StepIntervalDistance(c.value, c.step), c.expected);
  }
  EXPECT_EQ(ParseDistanceTenths("1,25"), 12);
  EXPECT_EQ(ParseDistanceTenths("2.3"), 23);
  // Text without a number counts as 0, which the work page refuses as a distance.
  EXPECT_EQ(ParseDistanceTenths("x"), 0);
}

// The menu lists the highest zone first, and a command id is 1299 plus the zone number: position 0
// is zone 5 with id 1304, position 4 is zone 1 with id 1300. Zone numbers start at 1, so zone n is
// m_zones[n - 1].
TEST_F(HrmExerciseSetWizardTest, ZoneMenusFillTheLimitsOfAZone) {
  g_trainingZones.SetDefaults();
  g_trainingZones.ComputeLimits(200);
  // Zone 2 loses its name to show that its item then reads "Use zone 2", without a trailing dash.
  g_trainingZones.m_zones[1].strName = "";
  wxMenu menu;
  BuildZoneMenu(menu);
  ASSERT_EQ(menu.GetMenuItemCount(), 5u);
  for (int i = 0; i < 5; ++i) {
    const wxMenuItem* item = menu.FindItemByPosition(i);
    const int zone = 5 - i;
    EXPECT_EQ(item->GetId(), 1299 + zone);
    const std::string& name = g_trainingZones.m_zones[zone - 1].strName;
    EXPECT_EQ(FromWx(item->GetItemLabelText()),
              "Use zone " + std::to_string(zone) + (name.empty() ? "" : " - " + name));
  }
  EXPECT_EQ(FromWx(menu.FindItemByPosition(3)->GetItemLabelText()), "Use zone 2");

  CHrmExerciseSetPage* warmup = Open(kSetWarmupPageId);
  warmup->ApplyZone(0, 3);
  // Refers into m_zones, so it must not be used after the zones are cleared further down.
  const STRAININGZONE& third = g_trainingZones.m_zones[2];
  EXPECT_EQ(FromWx(Get<wxTextCtrl>(warmup, 1272)->GetValue()), std::to_string(third.nLow));
  EXPECT_EQ(FromWx(Get<wxTextCtrl>(warmup, 1228)->GetValue()), std::to_string(third.nHigh));
  // Numbers beyond the set take its ends.
  EXPECT_EQ(g_trainingZones.GetZoneByNumber(0), &g_trainingZones.m_zones[0]);
  EXPECT_EQ(g_trainingZones.GetZoneByNumber(11), &g_trainingZones.m_zones[4]);
  // A menu command reaches the row whose button opened it.
  CHrmExerciseSetPage* cont = Open(kSetContinuousPageId);
  // Id 1301 stands for zone 2, or m_zones[1]. No zone button was pressed before it, and the limit
  // goes to the first row.
  wxCommandEvent choose(wxEVT_MENU, 1301);
  cont->ProcessWindowEvent(choose);
  EXPECT_EQ(FromWx(Get<wxTextCtrl>(cont, 1237)->GetValue()),
            std::to_string(g_trainingZones.m_zones[1].nLow));

  // An empty set: no menu item, and a stored choice writes 0-0.
  g_trainingZones.m_zones.clear();
  wxMenu empty;
  BuildZoneMenu(empty);
  EXPECT_EQ(empty.GetMenuItemCount(), 0u);
  warmup = Open(kSetWarmupPageId);
  warmup->ApplyZone(0, 3);
  EXPECT_EQ(Get<wxTextCtrl>(warmup, 1272)->GetValue(), "0");
  EXPECT_EQ(Get<wxTextCtrl>(warmup, 1228)->GetValue(), "0");
}

}  // namespace
