// The main window's creation and start-up stage under a display: the frame's
// furniture of its own (minimum size, clipboard formats, the sync pane, the
// splash), the paths of the second start-up stage, Open Profile, the check of
// an incomplete profile and the close. The diary is a temporary file opened
// through the frame's document with the tiny food table.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/bookctrl.h>
#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/statusbr.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "controls/ImageCtrl.h"
#include "controls/SplashWnd.h"
#include "core/system/AppSettings.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSecurity.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/UserProfile.h"
#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "diet/gui/DietDlg.h"
#include "diet/gui/DietSchedulePage.h"
#include "diet/health/DietWizard.h"
#include "diet/health/WelcomeWizard.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/AppValues.h"
#include "shell/frame/FeatureTable.h"
#include "shell/frame/MainFrameRibbon.h"
#include "shell/frame/QVBaseWnd.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/Startup.h"
#include "shell/frame/Themes.h"
#include "shell/navigator/PNDatePickerWnd.h"
#include "shell/navigator/PNSplitterWnd.h"
#include "shell/navigator/PageNavigatorEx.h"
#include "tests/core/DocTest.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/shell/RecordingMainFrame.h"
#include "tests/shell/TestFrame.h"
#include "tests/support/GuiPump.h"

namespace {

using Calls = std::vector<std::string>;

constexpr const char* kIncompleteText =
    "Your profile is incomplete. Please take a moment to complete it.";

class MainFrameStartTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    savedValues_ = GetAppValues();
    savedSecurity_ = g_securityEnabled;
    GetAppValues() = SAppValues();
    g_securityEnabled = false;
    // No profile until a test makes one.
    g_currentProfile = CUserProfile();
    g_currentProfileId = -1;
  }
  void TearDown() override {
    CRecordingMainFrame::Dispose(frame_);
    GetAppValues() = savedValues_;
    g_securityEnabled = savedSecurity_;
    DocTest::TearDown();
  }

  std::string ProgramFolder() {
    const std::string food = FoodPath();
    return food.substr(0, food.rfind('/'));
  }

  // A stored profile made current, complete unless asked otherwise.
  int MakeProfile(const std::string& name) {
    CUserProfile profile;
    EXPECT_TRUE(profile.CreateProfile(name));
    profile.SaveSettings();
    const int id = profile.Id;
    profile.CloseKey();
    return id;
  }
  void OpenStoredProfile(int id) {
    g_currentProfile = CUserProfile();
    ASSERT_TRUE(g_currentProfile.OpenProfile(id));
    g_currentProfile.LoadSettings();
  }

  CRecordingMainFrame* MakeFrame() {
    frame_ = CRecordingMainFrame::Make();
    EXPECT_NE(frame_, nullptr);
    if (frame_) frame_->calls.clear();
    return frame_;
  }

  // The diary open on profile id with a complete profile, past the start.
  void StartWithProfile(int id) {
    OpenStoredProfile(id);
    GetAppValues().lastRunTime = 1000;
    ASSERT_TRUE(MakeFrame());
    ui().QueueAnswer(IDOK);  // the incomplete-profile message of a new profile
    ASSERT_TRUE(frame_->PostCreateWindow());
    MakeComplete();
    frame_->calls.clear();
  }
  static void MakeComplete() {
    g_currentProfile.Gender = 1;
    g_currentProfile.Height = 180;
    g_currentProfile.Weight = 75;
    g_currentProfile.Year = 1980;
  }

  // A small picture file.
  static void WritePicture(const std::string& path, int width, int height) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 30, 120, 200);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_JPEG));
  }

  static bool KeyExists(const std::string& path) {
    HKEY key;
    return RegOpenKey(HKEY_CURRENT_USER, path, key) == 0;
  }

  CRecordingMainFrame* frame_ = nullptr;

 private:
  SAppValues savedValues_;
  bool savedSecurity_ = false;
};

class MainFrameNoFoodTest : public MainFrameStartTest {
 protected:
  // Nor beside the program: a program folder of the test's own.
  void SetUp() override {
    MainFrameStartTest::SetUp();
    SetProgramFolderForTest(home().Root() + "/bin");
  }
  void TearDown() override {
    SetProgramFolderForTest("");
    MainFrameStartTest::TearDown();
  }
  bool WithFoodTable() const override { return false; }
};

// --- The frame itself ------------------------------------------------------------

TEST_F(MainFrameStartTest, FrameKeepsItsMinimumSizeAndRegistersTheClipboardFormats) {
  ASSERT_TRUE(MakeFrame());
  EXPECT_EQ(frame_->GetMinSize(), wxSize(750, 550));
  frame_->SetSize(100, 100);
  frame_->Show();
  PumpUntil([&] { return frame_->IsShown(); });
  EXPECT_GE(frame_->GetSize().x, 750);
  EXPECT_GE(frame_->GetSize().y, 550);

  std::vector<std::string> names;
  for (const wxDataFormat& format : frame_->GetClipboardFormats())
    names.push_back(format.GetId().utf8_string());
  EXPECT_EQ(names, (std::vector<std::string>{"MEAL", "WORKOUT", "WORKOUT_SET"}));

  // Drawn at the first sync, not by the start.
  EXPECT_FALSE(frame_->HasAnimationIcons());
  ASSERT_TRUE(frame_->GetAnimationIcons());
  EXPECT_EQ(frame_->GetAnimationIcons()->GetImageCount(), 16);
  int w = 0, h = 0;
  frame_->GetAnimationIcons()->GetSize(0, w, h);
  EXPECT_EQ(wxSize(w, h), wxSize(16, 16));
}

TEST_F(MainFrameStartTest, StatusBarHasTheSyncPaneBeforeTheLockIndicators) {
  ASSERT_TRUE(MakeFrame());
  wxStatusBar* status = frame_->GetStatusBarWnd();
  ASSERT_TRUE(status);
  ASSERT_EQ(status->GetFieldsCount(), 5);
  EXPECT_EQ(status->GetStatusWidth(0), -1);  // the message pane takes the rest
  EXPECT_EQ(status->GetStatusWidth(1), 10);
  EXPECT_EQ(status->GetStatusText(1), " ");
  const char* const locks[] = {"CAP", "NUM", "SCRL"};
  for (int i = 2; i < 5; ++i) {
    EXPECT_GE(status->GetStatusWidth(i), status->GetTextExtent(locks[i - 2]).x) << i;
    const wxString text = status->GetStatusText(i);
    EXPECT_TRUE(text.empty() || text == locks[i - 2]) << text;
  }
  // The lock indicators' polling leaves the sync pane alone.
  frame_->Show();
  PumpUntil([&] { return frame_->IsShown(); });
  for (int i = 0; i < 10; ++i) {
    wxWakeUpIdle();
    wxYield();
  }
  EXPECT_EQ(status->GetStatusText(1), " ");
}

struct SplashCase {
  const char* name;
  bool profile;
  int defaultImage;
  bool ownPicture;    // StartupImage names an existing picture
  bool programImage;  // ZOLMsplash.jpg in the program folder
  bool shown;
};

class MainFrameSplashTest : public MainFrameStartTest,
                            public ::testing::WithParamInterface<SplashCase> {};

TEST_P(MainFrameSplashTest, SplashShowsOnlyForAProfileWithAnExistingPicture) {
  const SplashCase& c = GetParam();
  if (c.programImage) WritePicture(ProgramFolder() + "/ZOLMsplash.jpg", 60, 40);
  const std::string own = home().Root() + "/own.jpg";
  if (c.ownPicture) WritePicture(own, 50, 30);
  if (c.profile) {
    OpenStoredProfile(MakeProfile("Ann"));
  }
  g_currentProfile.DefaultStartupImage = c.defaultImage;
  g_currentProfile.StartupImage = c.ownPicture ? own : "";

  ASSERT_TRUE(MakeFrame());
  EXPECT_EQ(frame_->GetSplash() != nullptr, c.shown);
  EXPECT_EQ(frame_->IsSplashTimerRunning(), c.shown);
  if (!c.shown) return;

  CSplashWnd* splash = frame_->GetSplash();
  EXPECT_EQ(splash->m_strText, "Version 3.7.3");
  ASSERT_TRUE(splash->m_pPicture);
  EXPECT_EQ(splash->m_pPicture->GetSize(), c.defaultImage ? wxSize(60, 40) : wxSize(50, 30));

  // Timer 1 ends it.
  wxWeakRef<wxWindow> window(splash);
  frame_->FireSplashTimer();
  EXPECT_EQ(frame_->GetSplash(), nullptr);
  EXPECT_FALSE(frame_->IsSplashTimerRunning());
  EXPECT_TRUE(PumpUntil([&] { return !window; }));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainFrameSplashTest,
    ::testing::Values(SplashCase{"ProgramPicture", true, 1, false, true, true},
                      SplashCase{"OwnPicture", true, 0, true, false, true},
                      SplashCase{"NoPictureSet", true, 0, false, true, false},
                      SplashCase{"ProgramPictureMissing", true, 1, true, false, false},
                      SplashCase{"NoProfile", false, 1, false, true, false}),
    [](const ::testing::TestParamInfo<SplashCase>& info) { return std::string(info.param.name); });

TEST_F(MainFrameStartTest, SplashTimerRunsForItsTimeAndOutlivesAUserClose) {
  WritePicture(ProgramFolder() + "/ZOLMsplash.jpg", 40, 40);
  OpenStoredProfile(MakeProfile("Ann"));
  g_currentProfile.DefaultStartupImage = 1;
  ASSERT_TRUE(MakeFrame());
  CSplashWnd* splash = frame_->GetSplash();
  ASSERT_TRUE(splash);
  EXPECT_TRUE(frame_->IsSplashTimerRunning());
  EXPECT_EQ(frame_->GetSplashTimerInterval(), 1500);

  // Closed from the window manager before its time: the frame lets it go,
  // and the timer that follows finds nothing left to close.
  wxWeakRef<wxWindow> window(splash);
  splash->Close();
  EXPECT_EQ(frame_->GetSplash(), nullptr);
  EXPECT_TRUE(PumpUntil([&] { return !window; }));
  frame_->FireSplashTimer();
  EXPECT_FALSE(frame_->IsSplashTimerRunning());
}

TEST_F(MainFrameStartTest, SummaryPaneShowsTheDefaultPictureOrTheProfilesOwn) {
  ASSERT_TRUE(MakeFrame());
  g_currentProfile.SummaryImage.clear();
  frame_->LoadSummaryPicture();
  CImageCtrl* picture = frame_->GetSummaryPicture();
  ASSERT_TRUE(picture->m_pPicture);
  EXPECT_EQ(picture->m_pPicture->GetSize(), wxSize(kSummaryPictureWidth, kSummaryPictureHeight));

  const std::string own = home().Root() + "/summary.jpg";
  WritePicture(own, 33, 22);
  g_currentProfile.SummaryImage = own;
  frame_->LoadSummaryPicture();
  ASSERT_TRUE(picture->m_pPicture);
  EXPECT_EQ(picture->m_pPicture->GetSize(), wxSize(33, 22));
}

TEST_F(MainFrameStartTest, OnCreateTracesItsSteps) {
  StartTrace();
  OpenStoredProfile(MakeProfile("Ann"));
  g_currentProfile.DefaultStartupImage = 0;
  g_currentProfile.StartupImage.clear();
  ASSERT_TRUE(MakeFrame());
  // The entries without their time stamps.
  const std::string trace =
      std::regex_replace(TraceText(), std::regex(R"(\[\d\d:\d\d:\d\d\] )"), "");
  EXPECT_NE(trace.find("CMainFrame::OnCreate()... 1\r\n"
                       "CMainFramePN::ApplyProfileSettings()\r\n"
                       "Show splash... Done!\r\n"),
            std::string::npos)
      << trace;
}

TEST_F(MainFrameStartTest, PostedCommandsAndTheQuitRunOnceTheCurrentEventIsDone) {
  ASSERT_TRUE(MakeFrame());
  int runs = 0;
  constexpr int kCommand = 10150;
  frame_->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++runs; }, kCommand);
  frame_->PostFrameCommandForReal(kCommand);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(PumpUntil([&] { return runs == 1; }));

  // The private message runs the second start-up stage and answers 0.
  EXPECT_EQ(frame_->OnAppMessage(WM_APP_POSTCREATE), 0);
  EXPECT_NE(std::find(frame_->calls.begin(), frame_->calls.end(), "CreateBuiltinViews"),
            frame_->calls.end());

  wxWeakRef<wxWindow> window(frame_);
  frame_->PostQuitForReal();
  EXPECT_TRUE(window);
  EXPECT_TRUE(PumpUntil([&] { return !window; }));
  frame_ = nullptr;
}

TEST_F(MainFrameStartTest, CloseEndsTheMainLoopWhileOtherWindowsRemain) {
  StartWithProfile(MakeProfile("Ann"));
  // A hidden window of its own keeps the toolkit from ending the loop when
  // the main window goes: the close itself must end it.
  auto* other = new wxFrame(nullptr, wxID_ANY, "other");
  wxTheApp->SetTopWindow(frame_);
  frame_->Show();
  bool timedOut = false;
  wxTimer bound(other);
  other->Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    timedOut = true;
    wxTheApp->ExitMainLoop();
  });
  bound.StartOnce(60000);  // only bounds a failing run (a loaded machine is slow)
  Calls calls;
  frame_->CallAfter([&] {
    frame_->Close();
    calls = frame_->calls;
  });
  wxTheApp->MainLoop();  // the frame is deleted as the loop ends
  bound.Stop();
  EXPECT_FALSE(timedOut);
  // No backup was ever made: the reminder comes first (scripted: Exit).
  EXPECT_EQ(calls, (Calls{"CAutoBackupDlg", "SaveSavedViews", "SaveSettings", "CloseKey",
                          "OnCloseDocument", "DestroyBuiltinViews"}));
  other->Destroy();
  wxTheApp->SetTopWindow(nullptr);
  frame_ = nullptr;
  for (int i = 0; i < 5; ++i) wxYield();
}

// --- The second start-up stage --------------------------------------------------

TEST_F(MainFrameStartTest, StartUpStageCutShortByAnExceptionEndsTheProgram) {
  OpenStoredProfile(MakeProfile("Ann"));
  GetAppValues().lastRunTime = 1000;
  ASSERT_TRUE(MakeFrame());
  frame_->throwAt = "CreateBuiltinViews";
  EXPECT_EQ(frame_->OnAppMessage(WM_APP_POSTCREATE), 0);
  EXPECT_EQ(frame_->quits, 1);
  EXPECT_TRUE(frame_->IsStartingUp());
}

TEST_F(MainFrameNoFoodTest, MissingFoodTableEndsTheProgram) {
  StartTrace();
  ASSERT_TRUE(MakeFrame());
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(frame_->PostCreateWindow());
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text.find(LoadResString(IDS_ERR_FOOD_DB_MISSING) + "\n\nLooked for "),
            0u);
  EXPECT_NE(TraceText().find("PostCreateWindow(): OnNewDocument() failed\r\n"), std::string::npos);
  EXPECT_EQ(frame_->calls, (Calls{"PostQuit"}));
  EXPECT_EQ(frame_->GetTitle(), "Halvetra");
}

TEST_F(MainFrameStartTest, LoadedProfileShowsTheSummaryAtOnce) {
  OpenStoredProfile(MakeProfile("Ann"));
  GetAppValues().lastRunTime = 1000;
  ASSERT_TRUE(MakeFrame());
  ui().QueueAnswer(IDOK);  // the new profile lacks its personal data
  EXPECT_TRUE(frame_->PostCreateWindow());
  EXPECT_EQ(frame_->calls,
            (Calls{"LoadSettings", "ReloadProfileSettings", "CreateBuiltinViews",
                   "LoadSummaryPicture", "CheckProfileComplete", "RunMyProfile", "UpdateTitle",
                   "ApplyProfileSettings", "LoadSavedViews", "ActivateActiveView"}));
  EXPECT_EQ(frame_->GetTitle(), "Halvetra - Ann");
  EXPECT_FALSE(frame_->IsStartingUp());
  EXPECT_TRUE(frame_->posted.empty());
  EXPECT_EQ(frame_->quits, 0);
  EXPECT_EQ(frame_->GetActiveView(), frame_->GetBuiltinView(kViewSummary));
  EXPECT_TRUE(frame_->GetActiveView() != nullptr);
  EXPECT_EQ(g_currentProfileId, g_currentProfile.Id);
}

// What an import cut short left in the profile's folders goes at the start,
// not only at the next import; a track it did not leave stays.
TEST_F(MainFrameStartTest, TheStartRemovesWhatAnImportCutShortLeft) {
  OpenStoredProfile(MakeProfile("Ann"));
  const std::string gps = g_currentProfile.GetDataFolder() + "/GPS";
  ASSERT_EQ(0, MakeFolders(gps, 0700));
  const std::string track = gps + "/2009-06-01_12-00-00.gpbx";
  const std::string own = gps + "/2009-06-02_12-00-00.gpbx";
  for (const std::string& path : {track + ".new-Ab12Cd", track + ".new-Ab12Cd.Zx9Yw8", own})
    std::ofstream(path) << "bytes";
  ASSERT_EQ(0, ::link((track + ".new-Ab12Cd").c_str(), track.c_str()));
  StartWithProfile(g_currentProfile.Id);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(gps))
    left.push_back(entry.path().string());
  EXPECT_EQ(std::vector<std::string>{own}, left);
}

TEST_F(MainFrameStartTest, ProtectedProfileAsksThroughTheChooser) {
  const int ann = MakeProfile("Ann");
  WritePicture(ProgramFolder() + "/ZOLMsplash.jpg", 40, 40);
  OpenStoredProfile(ann);
  g_currentProfile.DefaultStartupImage = 1;
  GetAppValues().lastRunTime = 1000;
  g_securityEnabled = true;
  ASSERT_TRUE(MakeFrame());
  ASSERT_TRUE(frame_->GetSplash());

  EXPECT_TRUE(frame_->PostCreateWindow());
  EXPECT_EQ(frame_->GetSplash(), nullptr);
  EXPECT_FALSE(frame_->IsSplashTimerRunning());
  EXPECT_EQ(frame_->posted, (std::vector<int>{ID_FILE_OPEN_PROFILE}));
  EXPECT_TRUE(frame_->IsStartingUp());

  // The chooser gives the profile after its password: the start goes on.
  frame_->calls.clear();
  frame_->chooser = [&](int current, int& chosen) {
    chosen = current;
    return IDOK;
  };
  ui().QueueAnswer(IDOK);  // incomplete profile
  frame_->OnOpenProfile();
  EXPECT_EQ(frame_->calls.front(), "RunProfileChooser(" + std::to_string(ann) + ")");
  EXPECT_NE(std::find(frame_->calls.begin(), frame_->calls.end(), "CreateBuiltinViews"),
            frame_->calls.end());
  EXPECT_FALSE(frame_->IsStartingUp());
  EXPECT_EQ(frame_->GetTitle(), "Halvetra - Ann");
  EXPECT_EQ(frame_->quits, 0);
}

TEST_F(MainFrameStartTest, CancelledChooserAtAProtectedStartEndsTheProgram) {
  OpenStoredProfile(MakeProfile("Ann"));
  GetAppValues().lastRunTime = 1000;
  g_securityEnabled = true;
  ASSERT_TRUE(MakeFrame());
  ASSERT_TRUE(frame_->PostCreateWindow());
  frame_->calls.clear();

  frame_->OnOpenProfile();  // the chooser answers Cancel
  EXPECT_EQ(frame_->calls,
            (Calls{"RunProfileChooser(1)", "SaveSavedViews", "SaveSettings", "CloseKey",
                   "OnCloseDocument", "DestroyBuiltinViews", "PostQuit"}));
  EXPECT_TRUE(frame_->IsBeingDeleted() || !frame_->IsShown());
  EXPECT_FALSE(frame_->GetDocument().m_Database.IsOpen());
}

TEST_F(MainFrameStartTest, FirstRunCreatesTheProfileTheWizardNames) {
  for (bool handheld : {false, true}) {
    SCOPED_TRACE(handheld ? "handheld sync" : "no handheld sync");
    ASSERT_TRUE(MakeFrame());
    frame_->welcome = [&](bool firstRun, bool& sync) {
      EXPECT_TRUE(firstRun);
      g_currentProfile.Name = "Ann";
      sync = handheld;
      return kWizardFinish;
    };
    EXPECT_TRUE(frame_->PostCreateWindow());
    EXPECT_EQ(g_currentProfile.Id, 1);
    EXPECT_EQ(g_currentProfileId, 1);
    std::string name;
    EXPECT_TRUE(GetProfileName(1, name));
    EXPECT_EQ(name, "Ann");
    EXPECT_EQ(GetActiveSyncId(), handheld ? 1 : -1);
    EXPECT_EQ(QueryFileInt(DbPath(), "SELECT COUNT(*) FROM Typed_Name WHERE Id IN (25002, 25003)"),
              2);
    EXPECT_EQ(frame_->GetTitle(), "Halvetra - Ann");
    EXPECT_FALSE(frame_->IsStartingUp());
    EXPECT_EQ(frame_->quits, 0);
    EXPECT_EQ(g_currentProfile.DefaultStartupImage, 1);
    // Killed now, the next start would open the profile, not the wizard.
    EXPECT_NE(ReadLastRunTime(), 0);

    // Once more from scratch.
    frame_->OnClose();
    CRecordingMainFrame::Dispose(frame_);
    ASSERT_EQ(0, RegDeleteTree(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM"));
    ::unlink(DbPath().c_str());
    g_currentProfile = CUserProfile();
    g_currentProfileId = -1;
  }
}

// The welcome wizard's Diet Plan page runs before the profile exists: the
// plan and meal schedule chosen there are kept without a message and stored
// with the profile the first start then makes.
TEST_F(MainFrameStartTest, FirstRunStoresThePlanChosenInTheWizardWithoutAnError) {
  ASSERT_TRUE(MakeFrame());
  frame_->welcome = [&](bool firstRun, bool&) {
    EXPECT_TRUE(firstRun);
    g_currentProfile.Name = "Ann";
    auto* wizard = new CWelcomeWizard(frame_);
    wizard->m_bFirstRun = true;
    wizard->Show();
    wizard->StartPages();
    wizard->SetActivePage(wizard->m_pPlan);
    CAnswerDialogs sheetAnswer([](wxDialog* dialog) {
      auto* sheet = dynamic_cast<CDietDlg*>(dialog);
      if (!sheet) return static_cast<int>(wxID_NONE);
      sheet->m_pPlan->m_wndPlan->SetSelection(3);
      sheet->m_pPlan->OnPlanSelected();
      sheet->GetBookCtrl()->SetSelection(CDietDlg::kPageSchedule);
      SMEALSCHEDULEENTRY lunch = sheet->m_pSchedule->m_schedule.Entries()[1];
      lunch.nMinutes = 750;
      sheet->m_pSchedule->m_schedule.Replace(1, lunch);
      sheet->OnOK();
      return sheet->GetResult();
    });
    wizard->m_pPlan->OnDiet();
    EXPECT_EQ(1, sheetAnswer.calls);
    wizard->Destroy();
    return kWizardFinish;
  };
  EXPECT_TRUE(frame_->PostCreateWindow());
  EXPECT_TRUE(ui().boxes.empty()) << ui().boxes.front().text;
  ASSERT_EQ(g_currentProfile.Id, 1);
  EXPECT_EQ(QueryFileInt(DbPath(), "SELECT COUNT(*) FROM Typed_Name WHERE Id IN (25002, 25003, 25006)"),
            3);
  ReloadProfileSettings();
  EXPECT_EQ(3, GetDietPlan().nDietType);
  ASSERT_LE(2u, ReadMealScheduleEntries(g_mealScheduleRecord.Blob).size());
  EXPECT_EQ(750, ReadMealScheduleEntries(g_mealScheduleRecord.Blob)[1].nMinutes);
}

TEST_F(MainFrameStartTest, FirstRunWithoutANameEndsTheProgram) {
  struct Case {
    const char* name;
    int result;
    const char* profileName;
  };
  for (const Case& c : {Case{"cancel", IDCANCEL, "Ann"}, Case{"empty name", kWizardFinish, ""}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(MakeFrame());
    frame_->welcome = [&](bool, bool&) {
      g_currentProfile.Name = c.profileName;
      return c.result;
    };
    EXPECT_FALSE(frame_->PostCreateWindow());
    EXPECT_EQ(frame_->quits, 1);
    EXPECT_TRUE(frame_->StartDeclined());  // the user's choice: no failure status
    EXPECT_EQ(g_currentProfile.Id, -1);
    EXPECT_FALSE(KeyExists("Software\\Quorvel\\ZOLM\\Profiles\\0001"));
    CRecordingMainFrame::Dispose(frame_);
    g_currentProfile = CUserProfile();
  }
}

// --- The theme -------------------------------------------------------------------

namespace {

// The theme command whose palette the frame's ribbon, quick-access strip and
// furniture colours show; 0 when they show none or disagree.
int DrawnThemeCommand(CMainFramePN& frame) {
  wxColour primary, secondary, tertiary;
  frame.GetRibbonBar()->GetArtProvider()->GetColourScheme(&primary, &secondary, &tertiary);
  const COLORREF strip = FromWxColour(frame.GetQuickAccessStrip()->GetBackgroundColour());
  for (int command : {ID_THEME_SILVER, ID_THEME_BLUE, ID_THEME_BLACK}) {
    const ThemePalette palette = CreatePaintManager(GetThemeClassForCommand(command))->GetPalette();
    if (FromWxColour(primary) == palette.ribbonPrimary && strip == palette.frameBack &&
        GetThemeColor(kThemeColorFace) == palette.face)
      return command;
  }
  return 0;
}

// The item the Theme button's drop-down ticks once its update handlers have
// run, as before it shows; 0 for none, -1 for more than one.
int TickedThemeCommand(CMainFramePN& frame) {
  const CRibbonNode* button = FindRibbonButton(*frame.GetRibbonRoot(), ID_THEME_SILVER);
  if (button == nullptr) return 0;
  std::unique_ptr<wxMenu> menu = CreateThemeMenu(*button);
  menu->UpdateUI(frame.GetRibbonBar()->GetEventHandler());
  int ticked = 0;
  for (const wxMenuItem* item : menu->GetMenuItems())
    if (item->IsChecked()) ticked = ticked == 0 ? item->GetId() : -1;
  return ticked;
}

}  // namespace

// The theme menu ticks the theme the window is drawn in: on a fresh home,
// after the first start's wizard, after each choice, after a restart and
// after switching profiles.
TEST_F(MainFrameStartTest, ThemeMenuTicksTheThemeTheWindowIsDrawnIn) {
  const auto expectShown = [&](int command, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(DrawnThemeCommand(*frame_), command);
    EXPECT_EQ(TickedThemeCommand(*frame_), command);
  };
  ASSERT_TRUE(MakeFrame());
  expectShown(ID_THEME_BLUE, "fresh home");
  frame_->welcome = [&](bool, bool&) {
    g_currentProfile.Name = "Ann";
    return kWizardFinish;
  };
  ASSERT_TRUE(frame_->PostCreateWindow());
  expectShown(ID_THEME_BLUE, "after the wizard");
  for (int command : {ID_THEME_SILVER, ID_THEME_BLACK, ID_THEME_BLUE, ID_THEME_BLACK}) {
    ASSERT_TRUE(frame_->RouteCommand(command));
    expectShown(command, "chosen");
  }

  frame_->OnClose();
  CRecordingMainFrame::Dispose(frame_);
  const int ann = g_currentProfile.Id;
  StartWithProfile(ann);
  expectShown(ID_THEME_BLACK, "after a restart");

  const int bob = MakeProfile("Bob");
  frame_->chooser = [&](int, int& chosen) {
    chosen = bob;
    return IDOK;
  };
  ui().QueueAnswer(IDOK);  // Bob's profile is incomplete
  frame_->OnOpenProfile();
  ASSERT_EQ(g_currentProfile.Id, bob);
  expectShown(ID_THEME_BLACK, "after switching profiles");
}

// --- Open Profile -----------------------------------------------------------------

TEST_F(MainFrameStartTest, OpenProfileSwitchesInTheTransitionsOrder) {
  const int ann = MakeProfile("Ann");
  const int bob = MakeProfile("Bob");
  StartWithProfile(ann);
  frame_->chooser = [&](int current, int& chosen) {
    EXPECT_EQ(current, ann);
    chosen = bob;
    return IDOK;
  };
  ui().QueueAnswer(IDOK);  // Bob's profile is incomplete
  frame_->OnOpenProfile();
  EXPECT_EQ(frame_->calls,
            (Calls{"RunProfileChooser(1)", "UpdateTitle", "SaveSavedViews", "DestroyBuiltinViews",
                   "SaveSettings", "CloseKey", "SwitchUserProfile(2)", "OpenProfile(2)",
                   "LoadSettings", "ReloadProfileSettings", "CheckProfileComplete", "RunMyProfile",
                   "UpdateTitle", "LoadSummaryPicture", "LoadSavedViews", "CreateBuiltinViews",
                   "ApplyProfileSettings", "ActivateActiveView"}));
  EXPECT_EQ(g_currentProfile.Id, bob);
  EXPECT_EQ(g_currentProfileId, bob);
  EXPECT_EQ(frame_->GetTitle(), "Halvetra - Bob");
  EXPECT_FALSE(frame_->IsStartingUp());
  EXPECT_TRUE(frame_->GetBuiltinView(kViewSummary) != nullptr);
}

TEST_F(MainFrameStartTest, OpenProfileOfTheCurrentProfileOnlyUpdatesTheTitle) {
  const int ann = MakeProfile("Ann");
  MakeProfile("Bob");
  StartWithProfile(ann);
  for (int result : {IDOK, IDCANCEL}) {
    frame_->calls.clear();
    frame_->chooser = [&](int current, int& chosen) {
      chosen = current;
      return result;
    };
    frame_->OnOpenProfile();
    EXPECT_EQ(frame_->calls, (Calls{"RunProfileChooser(1)", "UpdateTitle"}));
    EXPECT_EQ(g_currentProfile.Id, ann);
    EXPECT_EQ(frame_->quits, 0);
  }
}

TEST_F(MainFrameStartTest, ProfileThatCannotBeOpenedLeavesThePreviousOneCurrent) {
  const int ann = MakeProfile("Ann");
  StartWithProfile(ann);
  constexpr int kMissing = 9;  // no such profile in the store
  frame_->chooser = [&](int, int& chosen) {
    chosen = kMissing;
    return IDOK;
  };
  ui().boxes.clear();
  ui().QueueAnswer(IDOK);  // the failure
  ui().QueueAnswer(IDOK);  // Ann's stored profile lacks its personal data
  frame_->OnOpenProfile();
  ASSERT_FALSE(ui().boxes.empty());
  EXPECT_EQ(ui().boxes[0].text, "The profile could not be opened due to a system error.");
  EXPECT_EQ(g_currentProfile.Id, ann);
  EXPECT_EQ(g_currentProfileId, ann);
  EXPECT_EQ(frame_->GetTitle(), "Halvetra - Ann");
  EXPECT_TRUE(frame_->GetBuiltinView(kViewSummary) != nullptr);
  EXPECT_EQ(frame_->quits, 0);

  frame_->OnClose();
  EXPECT_FALSE(KeyExists(GetProfileKeyPath(kMissing)));
  HKEY profiles;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles", profiles));
  DWORD stored = 0;
  EXPECT_EQ(RegGetDword(profiles, "ProfileID", stored), RegRead::Ok);
  EXPECT_EQ(static_cast<int>(stored), ann);
}

TEST_F(MainFrameStartTest, ProfileThatCannotBeOpenedAtAProtectedStartEndsTheProgram) {
  const int ann = MakeProfile("Ann");
  OpenStoredProfile(ann);
  GetAppValues().lastRunTime = 1000;
  g_securityEnabled = true;
  ASSERT_TRUE(MakeFrame());
  ASSERT_TRUE(frame_->PostCreateWindow());
  constexpr int kMissing = 9;
  frame_->chooser = [&](int, int& chosen) {
    chosen = kMissing;
    return IDOK;
  };
  ui().QueueAnswer(IDOK);  // the failure
  frame_->OnOpenProfile();
  // Ann was never unlocked: the start does not fall back to her.
  EXPECT_EQ(g_currentProfile.Id, -1);
  EXPECT_EQ(frame_->quits, 1);
  EXPECT_FALSE(frame_->GetDocument().m_Database.IsOpen());
  EXPECT_FALSE(KeyExists(GetProfileKeyPath(kMissing)));
}

// --- The incomplete profile ----------------------------------------------------

TEST_F(MainFrameStartTest, IncompleteProfileAsksForThePersonalData) {
  struct Case {
    const char* name;
    int id, gender;
    float height, weight;
    int year;
    bool asks;
  };
  const Case cases[] = {
      {"complete", 1, 1, 180, 75, 1980, false}, {"no profile", -1, -1, 0, 0, 0, false},
      {"gender", 1, -1, 180, 75, 1980, true},   {"height", 1, 0, 0, 75, 1980, true},
      {"weight", 1, 0, 180, 0, 1980, true},     {"birth year", 1, 1, 180, 75, 0, true},
  };
  ASSERT_TRUE(MakeFrame());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame_->calls.clear();
    ui().boxes.clear();
    g_currentProfile.Id = c.id;
    g_currentProfile.Gender = c.gender;
    g_currentProfile.Height = c.height;
    g_currentProfile.Weight = c.weight;
    g_currentProfile.Year = c.year;
    if (c.asks) ui().QueueAnswer(IDOK);
    frame_->CheckProfileComplete();
    if (c.asks) {
      ASSERT_EQ(ui().boxes.size(), 1u);
      EXPECT_EQ(ui().boxes[0].text, kIncompleteText);
      EXPECT_EQ(ui().boxes[0].flags & 0xF, static_cast<UINT>(MB_OK));
      EXPECT_EQ(frame_->calls, (Calls{"CheckProfileComplete", "RunMyProfile"}));
    } else {
      EXPECT_TRUE(ui().boxes.empty());
      EXPECT_EQ(frame_->calls, (Calls{"CheckProfileComplete"}));
    }
  }
  g_currentProfile = CUserProfile();
}

// --- Close ----------------------------------------------------------------------

// The Journal page's month column is not made by the start but when the
// page is first shown: it then reads the open diary's days with the filter
// the profile has by then, shows at least a whole month, sends its picks to
// the Journal, and the navigator's column keeps the width the start gave it.
TEST_F(MainFrameStartTest, TheJournalsMonthColumnMadeWithItsPageMarksTheDiarysDays) {
  StartWithProfile(MakeProfile("Ann"));
  frame_->Show();
  PumpUntil([&] { return frame_->IsShown() && frame_->GetSize().x > 0; });
  CPageNavigatorEx* nav = frame_->GetPageNavigator();
  ASSERT_TRUE(nav);
  EXPECT_EQ(frame_->GetDatePickerIfMade(), nullptr);
  EXPECT_FALSE(nav->IsPaneMade(kPageJournal, 0));
  const int column = frame_->GetSplitter()->GetColumnWidth();

  // A meal today and a health record on another day of this month; the
  // filter turns to meals alone while the column is not made.
  const COleDateTime now = COleDateTime::GetCurrentTime();
  const int otherDay = now.GetDay() == 1 ? 2 : 1;
  CMeal meal;
  meal.Date = CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 8, 0, 0);
  ASSERT_TRUE(frame_->GetDocument().m_Database.AddMeal(meal));
  CHealth health;
  health.Date = CTime(now.GetYear(), now.GetMonth(), otherDay, 7, 0, 0);
  ASSERT_TRUE(frame_->GetDocument().m_Database.AddHealth(health));
  g_currentProfile.JournalView = 0x01;
  frame_->ApplyProfileSettings();
  EXPECT_EQ(frame_->GetDatePickerIfMade(), nullptr);

  const wxRect button = nav->GetButtonRect(kPageJournal);
  ClickNavigator(nav, wxPoint(button.x + button.width / 2, button.y + button.height / 2));
  ASSERT_EQ(nav->GetSelectedPage(), kPageJournal);
  CPNDatePickerWnd* picker = frame_->GetDatePickerIfMade();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker, nav->GetPaneWindow(kPageJournal, 0));
  EXPECT_EQ(picker->GetParent(), nav);
  EXPECT_TRUE(picker->IsShown());
  EXPECT_EQ(picker->GetMinSize().y, picker->GetBestSize().y);
  EXPECT_GE(picker->GetClientSize().y, picker->GetBestSize().y);
  EXPECT_EQ(picker->GetLayout().LastMonth(), (SGridMonth{now.GetYear(), now.GetMonth()}));
  EXPECT_EQ(picker->GetRecordFilter(), 0x01);
  EXPECT_TRUE(picker->IsMarkingEnabled());
  EXPECT_TRUE(picker->IsDayMarked(now));
  EXPECT_FALSE(picker->IsDayMarked(COleDateTime(now.GetYear(), now.GetMonth(), otherDay, 7, 0, 0)));
  EXPECT_EQ(picker->GetOwner(), frame_->GetBuiltinView(kViewJournal)->GetWindow());
  EXPECT_EQ(frame_->GetSplitter()->GetColumnWidth(), column);
  EXPECT_GE(column, picker->GetBestSize().x);
}

TEST_F(MainFrameStartTest, CloseSavesTheProfileAndClosesTheDiaryInOrder) {
  StartWithProfile(MakeProfile("Ann"));
  frame_->Show();
  wxWeakRef<wxWindow> window(frame_);
  SetClockForTest(1300000000);
  frame_->Close(true);
  EXPECT_EQ(frame_->calls, (Calls{"CAutoBackupDlg", "SaveSavedViews", "SaveSettings", "CloseKey",
                                  "OnCloseDocument", "DestroyBuiltinViews"}));
  EXPECT_FALSE(frame_->GetDocument().m_Database.IsOpen());
  EXPECT_EQ(g_currentProfile.Id, -1);
  // The settings of the profile were written ("LastUse" is set on every save).
  HKEY key;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, GetProfileKeyPath(1) + "\\Runtime", key));
  DWORD lastUse = 0;
  EXPECT_EQ(RegGetDword(key, "LastUse", lastUse), RegRead::Ok);
  // The run's end time went with them: the exit, writing the same time,
  // replaces the settings file no more.
  EXPECT_EQ(ReadLastRunTime(), 1300000000);
  struct stat before {}, after {};
  ASSERT_EQ(0, ::stat(RegHivePath(RegRoot::CurrentUser).c_str(), &before));
  EXPECT_EQ(0, WriteLastRunTime(CTime::GetCurrentTime()));
  ASSERT_EQ(0, ::stat(RegHivePath(RegRoot::CurrentUser).c_str(), &after));
  EXPECT_EQ(before.st_ino, after.st_ino);
  ResetClock();
  // The frame's furniture state was saved as it went.
  EXPECT_TRUE(KeyExists(kKitStateKey));
  EXPECT_TRUE(PumpUntil([&] { return !window; }));
  frame_ = nullptr;
}

TEST_F(MainFrameStartTest, CloseWithoutAProfileWritesNoProfileKey) {
  ASSERT_TRUE(MakeFrame());
  frame_->welcome = [](bool, bool&) { return IDCANCEL; };
  EXPECT_FALSE(frame_->PostCreateWindow());
  frame_->calls.clear();
  frame_->OnClose();
  EXPECT_EQ(frame_->calls, (Calls{"SaveSavedViews", "SaveSettings", "CloseKey", "OnCloseDocument",
                                  "DestroyBuiltinViews"}));
  EXPECT_FALSE(KeyExists("Software\\Quorvel\\ZOLM\\Profiles\\-001"));
  EXPECT_FALSE(KeyExists("Software\\Quorvel\\ZOLM\\Profiles"));
  CRecordingMainFrame::Dispose(frame_);
}

TEST_F(MainFrameStartTest, ExitWhenShownClosesOnceTheSummaryIsShown) {
  OpenStoredProfile(MakeProfile("Ann"));
  GetAppValues().lastRunTime = 1000;
  GetAppValues().exitWhenShown = true;
  ASSERT_TRUE(MakeFrame());
  frame_->Show();
  ui().QueueAnswer(IDOK);  // the stored profile has no personal row
  ASSERT_TRUE(frame_->PostCreateWindow());
  wxWeakRef<wxWindow> window(frame_);
  EXPECT_TRUE(PumpUntil([&] { return !window; }));
  frame_ = nullptr;
  EXPECT_FALSE(KeyExists("Software\\Quorvel\\ZOLM\\Profiles\\-001"));
}

}  // namespace

// The diary as the user meets it: on every tab of the ribbon and on the
// quick-access strip, a button shows exactly the state its command's update
// handler gives, as the toolkit's idle updates leave it; a command nobody
// handles shows grey.
TEST_F(MainFrameStartTest, EveryButtonShowsTheStateOfItsCommand) {
  StartWithProfile(MakeProfile("Ann"));
  frame_->Show();
  wxRibbonBar* ribbon = frame_->GetRibbonBar();
  ASSERT_TRUE(ribbon);
  int greyed = 0, checked = 0;
  for (size_t page = 0; page < ribbon->GetPageCount(); ++page) {
    ribbon->SetActivePage(page);
    std::vector<CRibbonButtonBarEx*> bars;
    std::vector<wxWindow*> pending{ribbon->GetPage(page)};
    while (!pending.empty()) {
      wxWindow* w = pending.back();
      pending.pop_back();
      if (auto* bar = dynamic_cast<CRibbonButtonBarEx*>(w)) bars.push_back(bar);
      for (wxWindow* child : w->GetChildren()) pending.push_back(child);
    }
    ASSERT_FALSE(bars.empty());
    auto agree = [&] {
      for (CRibbonButtonBarEx* bar : bars)
        for (size_t i = 0; i < bar->GetButtonCount(); ++i) {
          const int id = bar->GetItemId(bar->GetItem(i));
          if (bar->IsButtonEnabled(id) != frame_->IsCommandEnabled(id)) return false;
        }
      return true;
    };
    PumpUntil(agree, std::chrono::seconds(3));
    for (CRibbonButtonBarEx* bar : bars)
      for (size_t i = 0; i < bar->GetButtonCount(); ++i) {
        const int id = bar->GetItemId(bar->GetItem(i));
        EXPECT_EQ(frame_->IsCommandEnabled(id), bar->IsButtonEnabled(id)) << "page " << page << " id " << id;
        if (!frame_->HandlesCommand(id)) {
          EXPECT_FALSE(bar->IsButtonEnabled(id)) << "nobody handles " << id;
          ++greyed;
        }
        ++checked;
      }
  }
  // Every ribbon button has its command; only ids without a row of the
  // table (the strip's Save and Undo) stay unhandled and grey.
  EXPECT_EQ(greyed, 0);
  EXPECT_GT(checked, 30);
  auto* strip = dynamic_cast<CQuickAccessStrip*>(frame_->GetQuickAccessStrip());
  ASSERT_TRUE(strip);
  const auto& buttons = strip->GetCommandButtons();
  const auto& nodes = strip->GetCommandNodes();
  ASSERT_EQ(buttons.size(), nodes.size());
  for (size_t i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(frame_->IsCommandEnabled(nodes[i]->id), buttons[i]->IsEnabled()) << nodes[i]->id;
}
