// The monitor wizard under a display, against simulated monitors.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>

#include "controls/HtmlStatic.h"
#include "controls/MsgBox.h"
#include "core/profile/UserProfile.h"
#include "devices/gui/DeviceFeatures.h"
#include "devices/gui/HrmConnectPage.h"
#include "devices/gui/HrmConnection.h"
#include "devices/gui/HrmExercisePages.h"
#include "devices/gui/HrmExerciseSettingsPage.h"
#include "devices/gui/HrmGeneralSettingsPage.h"
#include "devices/gui/HrmMonitorPage.h"
#include "devices/gui/HrmPropertySheet.h"
#include "devices/gui/PolarConnectDlg.h"
#include "platform/gui/WxText.h"
#include "tests/devices/HrmMonitorTestSupport.h"
#include "tests/platform/gui/ModalHook.h"

namespace {

// Drives the monitor wizard through its pages and checks where it lands, what it tells the user
// and which calls reach a simulated monitor. Tests first set the global profile, then build a
// started sheet, pick a model by name and press Next, Back or Cancel. Modal dialogs, message boxes
// and waits are answered by hooks, so a step that would block runs to its end inside one call. The
// profile and the monitor state are globals shared with the wizard, so the profile is saved before
// a test and put back after it.
class HrmWizardTest : public HrmMonitorTest {
 protected:
  void SetUp() override {
    HrmMonitorTest::SetUp();
    savedProfile_ = g_currentProfile;
    frame_ = new wxFrame(nullptr, wxID_ANY, "Diary");
  }
  void TearDown() override {
    // The hooks installed by tests capture their local variables by reference, so they must not
    // outlive the test body.
    CMsgBox::SetAnswererForTest({});
    SetConnectionOptionsRunnerForTesting(nullptr);
    // Tests that call the connection functions directly never build a sheet, so the pointer may be
    // null. The sheet is a child of the frame and goes first.
    if (sheet_) sheet_->Destroy();
    frame_->Destroy();
    g_currentProfile = savedProfile_;
    HrmMonitorTest::TearDown();
  }
  // A started sheet of the mode with its mode pages, as the commands build it.
  CHrmPropertySheet* MakeSheet(int mode) {
    // The state is filled from the profile here, so a test must set the model and interface before
    // calling this. A later profile change needs its own reload.
    g_hrmState.LoadFromProfile();
    sheet_ = new CHrmPropertySheet(frame_, mode);
    // Mode 4 gets two result pages, for one exercise or several; modes 1 and 2 get a single
    // settings page.
    if (mode == 4) {
      sheet_->AddPage(new CHrmSingleExercisePage(sheet_, nullptr));
      sheet_->AddPage(new CHrmMultiExercisePage(sheet_, nullptr));
    } else if (mode == 1) {
      sheet_->AddPage(new CHrmGeneralSettingsPage(sheet_, nullptr));
    } else {
      sheet_->AddPage(new CHrmExerciseSettingsPage(sheet_));
    }
    sheet_->Start();
    return sheet_;
  }
  void Select(const std::string& name) {
    wxListBox* list = sheet_->m_monitorPage->GetList();
    // SetSelection sends no selection event, so the wizard learns of the choice only when Next is
    // pressed. A name missing from the list gives wxNOT_FOUND, which clears the selection.
    list->SetSelection(list->FindString(ToWx(name)));
  }
  UINT Active() const { return sheet_->GetActivePage()->GetTemplateId(); }

  wxFrame* frame_ = nullptr;
  CHrmPropertySheet* sheet_ = nullptr;
  CUserProfile savedProfile_;
};

TEST_F(HrmWizardTest, TheMonitorPageListsTheModesModelsAndStoresTheChoice) {
  // The model packs the variant in the high 16 bits and the family in the low 16. A stored pair
  // that matches no entry falls back to the first row, as the selection check below shows.
  g_currentProfile.HrmModel = (99 << 16) | 77;  // not in any list
  MakeSheet(4);
  EXPECT_EQ(sheet_->GetTitle(), "Heart Rate Monitor - Download Exercise Files");
  wxListBox* list = sheet_->m_monitorPage->GetList();
  ASSERT_EQ(list->GetCount(), 27u);
  EXPECT_EQ(list->GetString(0), "Polar AXN500");
  EXPECT_EQ(list->GetString(26), "Polar S810i");
  EXPECT_EQ(list->GetSelection(), 0);
  EXPECT_TRUE(sheet_->m_monitorPage->GetPicture()->GetBitmap().IsOk());

  // With nothing selected, Next must stay on page 184 and show one message. The answer is queued
  // beforehand because the box is modal within PressNext.
  list->SetSelection(wxNOT_FOUND);
  ui().QueueAnswer(IDOK);
  sheet_->PressNext();
  EXPECT_EQ(Active(), 184u);
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text, "Please select a heart rate monitor form the list.");

  // The sheet already loaded the state, so the new interface kind has to be loaded again before
  // Next reads it.
  g_currentProfile.HrmInterface = 0;
  g_hrmState.LoadFromProfile();
  Select("Polar S710i");
  sheet_->PressNext();
  EXPECT_EQ(Active(), 1019u);
  EXPECT_EQ(ui().boxes.size(), 1u);  // no message from kind 0
  // Variant 35 and family 12 are written back to the profile, and the live state reports the same
  // family.
  EXPECT_EQ(g_currentProfile.HrmModel, (35 << 16) | 12);
  EXPECT_EQ(g_hrmState.Family(), 12);
  sheet_->PressBack();
  EXPECT_EQ(Active(), 184u);
}

TEST_F(HrmWizardTest, SettingsModesListTheSSeriesAndSkipTheLinkForSoundModels) {
  g_currentProfile.HrmModel = (34 << 16) | 12;
  g_currentProfile.HrmInterface = 2;
  MakeSheet(1);
  EXPECT_EQ(sheet_->GetTitle(), "Heart Rate Monitor - Update General Settings");
  wxListBox* list = sheet_->m_monitorPage->GetList();
  ASSERT_EQ(list->GetCount(), 13u);
  EXPECT_EQ(list->GetStringSelection(), "Polar S710");
  // The S410 goes straight from the monitor page to the settings page, 198, with no connection
  // page between. Its link is set to sound rather than cable.
  Select("Polar S410");
  ui().QueueAnswer(IDOK);
  sheet_->PressNext();
  EXPECT_EQ(Active(), 198u);
  EXPECT_EQ(g_hrmState.Link.Size, 364);
  EXPECT_EQ(g_hrmState.Link.Cable, 0);
  EXPECT_EQ(g_hrmState.Link.Sound, 1);
  EXPECT_EQ(sheet_->GetForwardButton()->GetLabel(), "Apply");
  // No mirror was written yet: the page says what it is for.
  EXPECT_EQ(ui().boxes.size(), 1u);
  // Emptied so that the count after the second sheet covers that sheet alone.
  ui().boxes.clear();

  // By sound in download mode: the SonicLink page, and a message from kind 1.
  sheet_->Destroy();
  // Kind 1 cannot serve the F6, so choosing it gives one message and changes the stored interface
  // from 1 to 2.
  g_currentProfile.HrmInterface = 1;
  MakeSheet(4);
  Select("Polar F6");
  ui().QueueAnswer(IDOK);
  sheet_->PressNext();
  EXPECT_EQ(Active(), 1027u);
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text, "The model you selected must be downloaded via Polar SonicLink.");
  EXPECT_EQ(g_currentProfile.HrmInterface, 2);
  EXPECT_EQ(FromWx(sheet_->m_sonicLinkPage->GetLabel1353()->GetLabel()),
            "On your Polar F6, select the <b>File</b> mode and select <b>SEND</b>");
}

TEST_F(HrmWizardTest, ADownloadOverInfraredReachesTheExercisePage) {
  CHrmSimulatedMonitor& m = Install(MakeSampleFolder("[Monitor]\nFamily=12\nVariant=35\n"));
  g_currentProfile.HrmInterface = 0;
  MakeSheet(4);
  Select("Polar S710i");
  sheet_->PressNext();
  ASSERT_EQ(Active(), 1019u);
  std::vector<int> bar;
  sleeps.clear();
  // This replaces the fixture's recorder, so it has to fill sleeps itself. Sampling the progress
  // bar during a wait is how the test sees values that are gone once PressNext returns.
  SetHrmSleepForTesting([&](int ms) {
    sleeps.push_back(ms);
    if (sheet_->m_pProgress) bar.push_back(sheet_->m_pProgress->GetProgress()->GetValue());
  });
  // The whole connection runs inside this call: a 250 ms wait with the bar at 0, then a 50 ms wait
  // with it at 4. Two stored exercises lead to the multiple exercise page, 1012.
  sheet_->PressNext();
  ASSERT_EQ(Active(), 1012u);
  EXPECT_EQ(sleeps, (std::vector<int>{250, 50}));
  EXPECT_EQ(bar, (std::vector<int>{0, 4}));
  EXPECT_EQ(sheet_->m_pProgress, nullptr);  // closed by the page after its first showing
  auto* page = dynamic_cast<CHrmMultiExercisePage*>(sheet_->GetActivePage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(FromWx(page->m_wndCount->GetLabel()), "There are 2 exercise files stored in the wrist monitor.");
  EXPECT_EQ(sheet_->GetWizardButtons(), unsigned(kWizardFinishButton));
  // Drops the calls made while connecting, so the comparison below holds only the closing
  // sequence, in order.
  m.calls.clear();
  sheet_->PressCancel();
  EXPECT_EQ(sheet_->GetResult(), IDCANCEL);
  EXPECT_EQ(m.calls, (std::vector<std::string>{"SetComText(7, \"Closing connection...\")",
                                               "SetComText(2, \"Closing connection...\")",
                                               "SendMonitorToWatchMode()", "EndIRCommunication(0)",
                                               "ResetComTexts()"}));
}

TEST_F(HrmWizardTest, ClosingASoundLinkTellsTheUser) {
  struct Case {
    int family;
    const char* text;
    const char* key;
  } cases[] = {
      {25, "Press and hold the Back button on your wristwatch to display the time of day.",
       "{19803DE6-D515-435A-A11C-3DD3434E93EF}"},
      {31, "Press and hold the Back button on your wristwatch to display the time of day.",
       "{19803DE6-D515-435A-A11C-3DD3434E93EF}"},
      {9, "Press the stop button on your wristwatch to terminate the connection.",
       "{78E36668-9E9B-4471-A76E-AB98704BCFE7}"},
  };
  CHrmSimulatedMonitor& m = Install(MakeFolder("close", ""));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    std::vector<std::pair<std::string, std::string>> shown;
    CMsgBox::SetAnswererForTest([&](CMsgBox& box) { shown.emplace_back(box.m_strText, box.m_strKey); });
    // The family alone selects the text and key here: 25 and 31 share the Back button message,
    // while 9 has the stop button one. The link is closed by the user on the watch, so no monitor
    // call is expected.
    g_hrmState.Ident.Family = c.family;
    m.calls.clear();
    CloseMonitorConnection();
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{c.text, c.key}}));
    EXPECT_TRUE(m.calls.empty());
  }
}

TEST_F(HrmWizardTest, TheSonicLinkWaitPollsAndCanBeCancelled) {
  // Three polls are configured before data arrives, which gives three waits of 500 ms.
  CHrmSimulatedMonitor& m = Install(MakeFolder("wait", "[Monitor]\nFamily=9\nSonicLinkPolls=3\n",
                                               {{"s410-sample.hrm", "a.hrm"}}));
  EXPECT_TRUE(WaitForSonicLinkData(9, frame_));
  EXPECT_EQ(sleeps, (std::vector<int>{500, 500, 500}));
  // Cancel in the waiting window gives up at once.
  int polls = 0;
  // The sleep hook runs while the waiting window is open, so it can stand in for the user and
  // click Cancel there. One poll and one monitor call show that the loop ends without another
  // round.
  SetHrmSleepForTesting([&](int) {
    ++polls;
    wxWindow* wait = wxWindow::FindWindowByName(kSonicLinkWaitName);
    ASSERT_NE(wait, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(wait->FindWindow(wxID_CANCEL));
    wait->ProcessWindowEvent(click);
  });
  m.calls.clear();
  EXPECT_FALSE(WaitForSonicLinkData(9, frame_));
  EXPECT_EQ(polls, 1);
  EXPECT_EQ(m.calls.size(), 1u);
}

TEST_F(HrmWizardTest, TheUploadPreludeWritesOrAsksForTheSoundConnection) {
  CHrmSimulatedMonitor& m = Install(MakeFolder("prelude", ""));
  // By cable the prelude needs no dialog: it writes the progress text to fields 5 and 7 and
  // returns true.
  g_hrmState.Link.Cable = 1;
  EXPECT_TRUE(RunHrmUploadPrelude(frame_));
  EXPECT_EQ(m.texts[5], std::vector<std::string>{"Writing...           "});
  EXPECT_EQ(m.texts[7], std::vector<std::string>{"Writing...           "});
  g_hrmState.PrepareSoundLink(nullptr);
  // Over sound the user must confirm first, and the result follows the button: true for Connect,
  // false for Cancel. Each pass must open exactly one dialog.
  for (int answer : {int(wxID_OK), int(wxID_CANCEL)}) {
    std::string title;
    CAnswerDialogs dialogs([&](wxDialog* d) {
      title = FromWx(d->GetTitle());
      EXPECT_EQ(FromWx(d->FindWindow(1167)->GetLabel()), "To establish a SonicLink connection:");
      EXPECT_EQ(d->FindWindow(wxID_OK)->GetLabel(), "Connect");
      return answer;
    });
    EXPECT_EQ(RunHrmUploadPrelude(frame_), answer == wxID_OK);
    EXPECT_EQ(dialogs.calls, 1);
  }
}

TEST_F(HrmWizardTest, ConnectionSettingsMoveToThePageOfTheNewKind) {
  g_currentProfile.HrmInterface = 0;
  MakeSheet(4);
  Select("Polar S710i");
  sheet_->PressNext();
  ASSERT_EQ(Active(), 1019u);
  struct Case {
    int newKind;
    UINT page;
  } cases[] = {{0, 1019}, {1, 1009}, {0, 1019}, {2, 1009}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newKind);
    SetConnectionOptionsRunnerForTesting([&](wxWindow*) {
      g_currentProfile.HrmInterface = c.newKind;
      return IDOK;
    });
    // The cast is unchecked and relies on the active page being a connection page, which is why
    // the test walks to 1019 before the loop.
    static_cast<CHrmConnectPage*>(sheet_->GetActivePage())->OnConnectionSettings();
    EXPECT_EQ(Active(), c.page);
  }
}

TEST_F(HrmWizardTest, RunningTheWizardShowsItAloneAndAnswersCancel) {
  std::vector<int> modes;
  std::vector<UINT> lastPages;
  CAnswerDialogs dialogs([&](wxDialog* d) {
    auto* sheet = dynamic_cast<CHrmPropertySheet*>(d);
    EXPECT_NE(sheet, nullptr);
    // ASSERT macros cannot be used in a lambda that returns a value, so a failed cast is reported
    // above and then left by hand.
    if (!sheet) return int(wxID_CANCEL);
    modes.push_back(sheet->GetMode());
    // The last page is the final one requested, so a download shows 1012 although the single
    // exercise page was added too.
    lastPages.push_back(sheet->GetPages().back()->GetTemplateId());
    return int(wxID_CANCEL);
  });
  EXPECT_EQ(RunHrmPropertySheet(frame_, kHrmModeDownload, {HrmPage::SingleExercise, HrmPage::MultiExercise},
                                nullptr),
            IDCANCEL);
  EXPECT_EQ(RunHrmPropertySheet(frame_, kHrmModeGeneralSettings, {HrmPage::GeneralSettings}, nullptr),
            IDCANCEL);
  EXPECT_EQ(RunHrmPropertySheet(frame_, kHrmModeExerciseSets, {HrmPage::ExerciseSettings}, nullptr),
            IDCANCEL);
  EXPECT_EQ(dialogs.calls, 3);  // nothing else showed
  EXPECT_EQ(modes, (std::vector<int>{4, 1, 2}));
  EXPECT_EQ(lastPages, (std::vector<UINT>{1012, 198, 199}));
}

}  // namespace

// The sound page's line for the F6 and F11 shows only for them: for another
// monitor it leaves no empty band under the instruction.
TEST_F(HrmWizardTest, TheSoundPagesOwnStepShowsOnlyForMonitorsWithOne) {
  MakeSheet(4);
  const struct {
    int family;
    bool shown;
  } cases[] = {{25, true}, {12, false}, {26, true}};
  // Family 12 sits between two that have the line, so the test covers both hiding it and showing
  // it again on the same page object. The family is set before the page is activated, because
  // activation is what updates the label.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    g_hrmState.Ident.Family = c.family;
    sheet_->SetActivePage(sheet_->m_sonicLinkPage);
    EXPECT_EQ(sheet_->m_sonicLinkPage->GetLabel1353()->IsShown(), c.shown);
  }
}
