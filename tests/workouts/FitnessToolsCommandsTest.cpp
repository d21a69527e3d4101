// The main window's Fitness > Tools commands of this folder: "Personal
// Best" (10096), "Gears" (10097) and "Goal" (10040) are enabled with a
// profile and open the real dialogs on the frame.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "core/profile/UserProfile.h"
#include "shell/frame/AppValues.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/QVBaseWnd.h"
#include "tests/core/DocTest.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/shell/RecordingMainFrame.h"
#include "workouts/PersonalBestDlg.h"
#include "workouts/TrackableGearsDlg.h"
#include "workouts/activity/ActivityOrganizerDlg.h"
#include "workouts/zones/TrainingZonesDlg.h"
#include "workouts/tracking/GoalsDlg.h"

namespace {

// A view window that counts its refreshes.
class CCountingView : public CQVBaseWnd {
 public:
  // The counter is held by reference, so it must outlive every view built on it; the count
  // survives the view itself.
  CCountingView(CZynDoc* doc, int& refreshes) : CQVBaseWnd(doc, kQVKindSummary), m_refreshes(refreshes) {}
  void Refresh() override { ++m_refreshes; }

 private:
  int& m_refreshes;
};

// Each test runs on a recording frame built over a freshly created profile, with start-up dialogs
// already answered and the start-up calls forgotten, so a test sees just what its own commands
// cause.
class FitnessToolsCommands : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    // The application values are global: they are saved here, replaced by defaults for the test
    // and put back in TearDown.
    savedValues_ = GetAppValues();
    GetAppValues() = SAppValues();
    g_currentProfile = CUserProfile();
    g_currentProfileId = -1;
    // The profile is created and saved through a local object, closed, and then opened by its id
    // as the current one, so the frame starts on stored settings.
    CUserProfile profile;
    ASSERT_TRUE(profile.CreateProfile("Ann"));
    profile.SaveSettings();
    const int id = profile.Id;
    profile.CloseKey();
    ASSERT_TRUE(g_currentProfile.OpenProfile(id));
    g_currentProfile.LoadSettings();
    GetAppValues().lastRunTime = 1000;
    frame_ = CRecordingMainFrame::Make();
    ASSERT_NE(nullptr, frame_);
    // Only index 0 gets a view, and it counts into this fixture's refreshes_. The factory is set
    // before PostCreateWindow so that it is in place when the frame is set up.
    frame_->viewWindow = [this](int index) -> CQVBaseWnd* {
      return index == 0 ? new CCountingView(&frame_->GetDocument(), refreshes_) : nullptr;
    };
    ui().QueueAnswer(IDOK);  // the new profile is incomplete
    // Dialogs that come up while the frame is set up are cancelled instead of waiting for a user.
    CAnswerDialogs cancel([](wxDialog*) { return IDCANCEL; });
    ASSERT_TRUE(frame_->PostCreateWindow());
    ui().boxes.clear();
    PumpIdle();
    // Cleared after the idle pump, so calls recorded during start-up don't reach a test's counts.
    frame_->calls.clear();
  }
  void TearDown() override {
    // The frame goes first, while refreshes_ and the test's application values still exist.
    CRecordingMainFrame::Dispose(frame_);
    GetAppValues() = savedValues_;
    DocTest::TearDown();
  }

  CRecordingMainFrame* frame_ = nullptr;
  int refreshes_ = 0;
  SAppValues savedValues_;
};

TEST_F(FitnessToolsCommands, OpenTheRealDialogsOnTheFrame) {
  struct Case {
    int id;
    const std::type_info& dialog;
  } cases[] = {{ID_PERSONAL_BEST, typeid(CPersonalBestDlg)},
               {ID_GEARS, typeid(CTrackableGearsDlg)},
               {ID_GOAL, typeid(CGoalsDlg)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(frame_->IsCommandEnabled(c.id));
    std::string opened;
    wxWindow* parent = nullptr;
    // typeid on the dereferenced pointer gives the dialog's real class. If no dialog opens, the
    // name stays empty and the comparison below fails.
    CAnswerDialogs hook([&](wxDialog* dialog) {
      opened = typeid(*dialog).name();
      parent = dialog->GetParent();
      return IDCANCEL;
    });
    EXPECT_TRUE(frame_->RouteCommand(c.id, frame_));
    EXPECT_EQ(c.dialog.name(), opened);
    EXPECT_EQ(frame_, parent);
    PumpIdle();
  }
  // Neither refreshes the active view.
  EXPECT_EQ(0, std::count(frame_->calls.begin(), frame_->calls.end(), "ActivateActiveView"));
}

TEST_F(FitnessToolsCommands, ActivityOrganizerAndTrainingZonesOpenWithTheDocument) {
  struct Case {
    int id;
    const std::type_info& dialog;
    int answer;
    // How many refreshes the answer adds: 1 for the organizer closed with OK, 0 when cancelled,
    // and 0 for the training zones even with OK.
    int refreshes;
  } cases[] = {{ID_ACTIVITY_ORGANIZER, typeid(CActivityOrganizerDlg), IDCANCEL, 0},
               {ID_ACTIVITY_ORGANIZER, typeid(CActivityOrganizerDlg), IDOK, 1},
               {ID_ACTIVITY_FILTER, typeid(CActivityOrganizerDlg), IDCANCEL, 0},
               {ID_ACTIVITY_FILTER, typeid(CActivityOrganizerDlg), IDOK, 1},
               {ID_TRAINING_ZONES, typeid(CTrainingZonesDlg), IDOK, 0}};
  // The refresh counts below need a view to receive them.
  ASSERT_NE(nullptr, frame_->GetActiveView());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.answer));
    // The counter runs on across the cases, so each compares the difference: starting from 0, it
    // would read 0, 1, 1, 2, 2 after the five rows.
    const int before = refreshes_;
    EXPECT_TRUE(frame_->IsCommandEnabled(c.id));
    std::string opened;
    wxWindow* parent = nullptr;
    CZynDoc* document = nullptr;
    CAnswerDialogs hook([&](wxDialog* dialog) {
      opened = typeid(*dialog).name();
      parent = dialog->GetParent();
      // The document is read while the dialog is open; a dialog of neither class leaves it null
      // and fails the check below.
      if (auto* organizer = dynamic_cast<CActivityOrganizerDlg*>(dialog)) document = organizer->m_pDoc;
      if (auto* zones = dynamic_cast<CTrainingZonesDlg*>(dialog)) document = zones->m_pDoc;
      return c.answer;
    });
    EXPECT_TRUE(frame_->RouteCommand(c.id, frame_));
    EXPECT_EQ(c.dialog.name(), opened);
    EXPECT_EQ(frame_, parent);
    EXPECT_EQ(&frame_->GetDocument(), document);
    EXPECT_EQ(c.refreshes, refreshes_ - before);
    PumpIdle();
  }
}

}  // namespace
