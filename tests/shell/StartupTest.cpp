/*
 * Drives the program's start from its switches through security, profile, main window and second
 * frame stage to the exit steps, and checks what is left in the registry, the globals, the trace
 * log and on standard error. RunStartup() builds a CTestStartup that makes either a recording
 * probe frame or the real one. DestroyFrame() closes the frame, waits until the start-up object
 * has let go of it and then ends that object, which runs the exit steps. Profile, security and
 * application values are global, so the fixture puts them back. Other tests call single start-up
 * helpers directly, without a whole start.
 */
#include "shell/frame/Startup.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "charts/ChartData.h"
#include "charts/gui/WxChartCanvas.h"
#include "core/system/AppSettings.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/ProfileSecurity.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/LocaleProvider.h"
#include "platform/Registry.h"
#include "platform/gui/KeyState.h"
#include "platform/gui/SingleInstance.h"
#include "shell/frame/AppValues.h"
#include "shell/frame/MainFrame.h"
#include "shell/options/ProfileDialogs.h"
#include "shell/frame/ProgramInfo.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"

namespace {

constexpr const char* kApp = "Software\\Quorvel\\ZOLM";

// A main frame whose second start-up stage only records what start-up
// handed it.
class CProbeFrame : public CMainFrame {
 public:
  // Static because Run() makes the frame itself and the frame may be gone when a test looks. -2
  // means the second stage was never reached, since -1 is already the id of "no profile".
  static inline int seenPreviousVersion = -2;
  static inline int seenProfileId = -2;
  static inline BOOL result = TRUE;
  static inline int activated = 0;   // ActivateFrame(true) calls
  static inline bool failCreate = false;
  static inline bool throwInStage = false;

  // Counts requests to show and still runs the base activation, so the window really appears.
  void ActivateFrame(bool show) override {
    if (show) ++activated;
    CMainFrame::ActivateFrame(show);
  }
  // Does not call the base version, so the real second stage is skipped. The values are recorded
  // before the throw or the return, which keeps them readable in the failing runs as well.
  BOOL PostCreateWindow() override {
    seenPreviousVersion = GetPreviousProgramVersion();
    seenProfileId = g_currentProfile.Id;
    if (throwInStage) throw std::runtime_error("second stage failed");
    return result;
  }

 protected:
  // -1 makes the creation of the window fail, before the second stage can run.
  int OnCreate() override { return failCreate ? -1 : CMainFrame::OnCreate(); }
};

class CTestStartup : public CStartup {
 public:
  CTestStartup(SStartupSwitches switches, bool probeFrame)
      : CStartup(switches), probeFrame_(probeFrame) {}

 protected:
  CMainFrame* MakeFrame() override {
    // The probe serves tests of what start-up hands over; the real frame is needed where the trace
    // of the full second stage is compared.
    return probeFrame_ ? new CProbeFrame() : CStartup::MakeFrame();
  }

 private:
  bool probeFrame_;
};

class StartupTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    // The lambda reads the two flags at each query, so a test can press or release a Ctrl key at
    // any time after SetUp.
    SetKeyStateForTest([this](CtrlKey key) { return key == CtrlKey::Left ? leftDown_ : rightDown_; });
    g_currentProfile = CUserProfile();
    GetAppValues() = SAppValues();
    CProbeFrame::result = TRUE;
    CProbeFrame::activated = 0;
    CProbeFrame::failCreate = false;
    CProbeFrame::throwInStage = false;
    CProbeFrame::seenProfileId = -2;
  }
  void TearDown() override {
    // Has to come first: the exit steps still write the last run time, so the registry and the
    // test's folders must exist at that point.
    DestroyFrame();
    g_traceLog.Close();
    SetKeyStateForTest({});
    SetProfileSecurityDialogs(nullptr);
    g_securityEnabled = false;
    g_passwordTable.clear();
    g_currentProfile = CUserProfile();
    // 256 is also what ReadAndUpdateVersion() reports when no version is stored.
    SetPreviousProgramVersion(256);
    GetAppValues() = SAppValues();
    ZolmTest::TearDown();
  }

  // Runs the whole start-up with the given frame; the exit steps run when
  // the test ends the object.
  bool RunStartup(SStartupSwitches switches = {}, bool probe = true) {
    startup_ = std::make_unique<CTestStartup>(switches, probe);
    return startup_->Run();
  }
  void DestroyFrame() {
    if (!startup_) return;
    // Frame() is null when no window was made or it is already gone. Otherwise Destroy() may only
    // schedule the deletion, so events are pumped until the start-up object no longer points to
    // the frame; only then is it safe to end that object.
    if (CMainFrame* frame = startup_->Frame()) {
      frame->Destroy();
      PumpUntil([this] { return startup_->Frame() == nullptr; });
    }
    startup_.reset();
  }

  // A stored profile "Ann" (id 1) that start-up opens as the last used one.
  void StoreProfileAnn() {
    // The names come first because the profile is stored below the application's key. A local
    // object is used, so g_currentProfile stays empty and start-up has to load Ann from the
    // registry.
    SetAppRegistryNames("Quorvel", "ZOLM");
    CUserProfile profile;
    ASSERT_TRUE(profile.CreateProfile("Ann"));
    ASSERT_EQ(profile.Id, 1);
    profile.SaveSettings();
    profile.CloseKey();
  }
  void SetAppDword(const std::string& subkey, const std::string& name, DWORD value) {
    HKEY key;
    // An empty subkey means the application's own key, as for "Version" and "Trace".
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, subkey.empty() ? std::string(kApp)
                                                                : std::string(kApp) + "\\" + subkey,
                              key));
    ASSERT_EQ(0, RegSetDword(key, name, value));
  }
  DWORD AppDword(const std::string& subkey, const std::string& name, DWORD def) {
    HKEY key;
    // A missing key, a missing value and a value of another type all give def, so a caller should
    // pass a default that differs from the number it expects.
    if (RegOpenKey(HKEY_CURRENT_USER, std::string(kApp) + "\\" + subkey, key) != 0) return def;
    DWORD value = def;
    if (RegGetDword(key, name, value) != RegRead::Ok) return def;
    return value;
  }
  static bool KeyExists(const std::string& path) {
    HKEY key;
    return RegOpenKey(HKEY_CURRENT_USER, path, key) == 0;
  }
  std::string TracePath() { return home().DataHome() + "/Quorvel/ZOLM/ZOLMLogPC.txt"; }
  // The entries of the log's last block, without their time stamps.
  std::vector<std::string> TraceEntries() {
    std::istringstream in(ReadWholeFile(TracePath()));
    std::vector<std::string> lines;
    static const std::regex stamp(R"(\[\d\d:\d\d:\d\d\] )");
    std::string line;
    bool inHeader = false;
    while (std::getline(in, line)) {
      // The log ends its lines with CR LF. Without this, a blank line would still hold the CR and
      // the header below would never end.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Each opening of the log starts a block with this line. Whatever was collected before
      // belongs to an earlier block and is dropped; the header then lasts up to the first blank
      // line.
      if (line.rfind("Log Started on", 0) == 0) {
        lines.clear();
        inHeader = true;
        continue;
      }
      if (inHeader) {
        if (line.empty()) inHeader = false;
        continue;
      }
      // For example "[12:34:56] ZOLM 3.73" becomes "ZOLM 3.73", which lets the tests compare
      // entries whatever the time.
      if (!line.empty()) lines.push_back(std::regex_replace(line, stamp, ""));
    }
    return lines;
  }

  bool leftDown_ = false;
  bool rightDown_ = false;
  std::unique_ptr<CTestStartup> startup_;
  // Requests to the endpoint are served while an event loop is active.
  wxEventLoop loop_;
  // Declared after loop_, so the loop exists when it is activated and is deactivated before it is
  // destroyed.
  wxEventLoopActivator activate_{&loop_};
};

// --- Versions, last run, help path ------------------------------------------

TEST_F(StartupTest, VersionsAndLastRun) {
  SetAppRegistryNames("Quorvel", "ZOLM");
  // No "Version": 256 before, 841 after.
  EXPECT_EQ(ReadAndUpdateVersion(), 256u);
  EXPECT_EQ(GetRegistryVersion(), 841u);
  // No stored time reads as 0, not as an error.
  EXPECT_EQ(ReadLastRunTime(), 0);
  SetClockForTest(1262304000);  // 1 January 2010 00:00 UTC
  ASSERT_EQ(WriteLastRunTime(CTime::GetCurrentTime()), 0);
  EXPECT_EQ(AppDword("RunTime", "LastRun", 0), 1262304000u);
  EXPECT_EQ(ReadLastRunTime(), 1262304000);
}

TEST_F(StartupTest, NoStoredProfileHandsVersionZeroToTheDocument) {
  // 600 is stored, yet without a profile the document must get 0. The stored number is still
  // raised to the program's own 841.
  SetAppDword("", "Version", 600);
  ASSERT_TRUE(RunStartup());
  EXPECT_EQ(CProbeFrame::seenProfileId, -1);
  EXPECT_EQ(CProbeFrame::seenPreviousVersion, 0);
  // Shown through the frame's own activation, which applies the saved
  // placement.
  EXPECT_EQ(CProbeFrame::activated, 1);
  EXPECT_TRUE(startup_->Frame()->IsShown());
  EXPECT_EQ(GetAppValues().previousVersion, 0u);
  EXPECT_EQ(GetAppValues().comCtlVersion, 0x60000u);
  EXPECT_EQ(GetRegistryVersion(), 841u);
}

TEST_F(StartupTest, StoredProfileKeepsThePreviousVersionAndExitRecordsTheRun) {
  StoreProfileAnn();
  SetAppDword("", "Version", 600);
  // Read into lastRunTime during the start, before the exit steps overwrite it.
  SetAppDword("RunTime", "LastRun", 1000);
  ASSERT_TRUE(RunStartup());
  EXPECT_EQ(CProbeFrame::seenProfileId, 1);
  EXPECT_EQ(CProbeFrame::seenPreviousVersion, 600);
  EXPECT_EQ(GetAppValues().lastRunTime, 1000);
  // "RunTime" and "Runtime" are one key.
  SetClockForTest(1300000000);
  // The clock was moved only after the start, so finding 1300000000 proves that the exit steps
  // wrote the time and not the start.
  DestroyFrame();  // the exit steps
  EXPECT_EQ(AppDword("Runtime", "LastRun", 0), 1300000000u);
}

// In the program's own set-up a chart label's icon paints the program's
// icon of its id; after the exit steps icons draw nothing again.
TEST_F(StartupTest, ChartLabelIconsPaintTheProgramsIcons) {
  StoreProfileAnn();
  ASSERT_TRUE(RunStartup());
  auto paint = [](std::intptr_t icon) {
    CLabel label;
    label.m_kind = 0;
    label.m_hIcon = icon;
    label.m_iconWidth = 32;
    label.m_iconHeight = 32;
    wxBitmap bitmap(32, 32, 24);
    {
      // The inner scope ends the DC before the conversion, because a bitmap should not be read
      // while it is still selected into a DC.
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      CWxChartCanvas canvas(dc);
      label.Draw(canvas, {0, 0, 32, 32}, DT_LEFT | DT_TOP);
    }
    return bitmap.ConvertToImage();
  };
  // Counts the pixels that are not pure white: a white one adds up to 3 * 255 = 765, anything
  // drawn to less.
  auto drawnPixels = [](const wxImage& image) {
    int drawn = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        drawn += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 255 ? 1 : 0;
    return drawn;
  };
  for (int id : {162 /* Workout */, 351 /* Meal */, 163 /* Health Record */}) {
    SCOPED_TRACE(id);
    const wxImage painted = paint(id);
    // Guards the comparison below, which two blank images would also pass. 20 is a low bar out of
    // 32 * 32 = 1024 pixels.
    EXPECT_GT(drawnPixels(painted), 20);
    // The program's own icon, as its painter draws it on white.
    wxBitmap own(32, 32, 24);
    {
      wxMemoryDC dc(own);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      // Drawn with its mask, so that transparent parts keep the white ground, as they must in the
      // label.
      dc.DrawBitmap(LoadIconResource(id), 0, 0, true);
    }
    const wxImage expected = own.ConvertToImage();
    int differing = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        differing += painted.GetRed(x, y) != expected.GetRed(x, y) ||
                     painted.GetGreen(x, y) != expected.GetGreen(x, y) ||
                     painted.GetBlue(x, y) != expected.GetBlue(x, y);
    EXPECT_EQ(0, differing);
  }
  // Neither 0 nor an id without an icon may draw anything.
  EXPECT_EQ(0, drawnPixels(paint(0)));
  EXPECT_EQ(0, drawnPixels(paint(99999)));
  DestroyFrame();
  startup_.reset();  // the exit steps
  EXPECT_EQ(0, drawnPixels(paint(162)));
}

TEST_F(StartupTest, ASecondFrameStageFailureEndsTheStartButStillRecordsTheRun) {
  // The frame is created normally, but its second stage reports failure, so Run() must return
  // false.
  CProbeFrame::result = FALSE;
  SetAppDword("", "Trace", 1);
  SetClockForTest(1300000000);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(RunStartup());
  const std::string errors = testing::internal::GetCapturedStderr();
  // Read before DestroyFrame(), which ends the start-up object.
  EXPECT_EQ(1, startup_->EarlyExitStatus());
  // Runs the exit steps, so the last run time below is recorded although the start failed.
  DestroyFrame();
  // Why the window never came: on standard error and in the trace log.
  const std::string why = "the start ended without a window: the diary was not opened";
  // The same reason goes to both places with different lead-ins: "zolm: " on standard error and
  // "InitInstance(): " in the log.
  EXPECT_NE(errors.find("zolm: " + why), std::string::npos) << errors;
  EXPECT_NE(ReadWholeFile(TracePath()).find("InitInstance(): " + why), std::string::npos);
  EXPECT_EQ(AppDword("RunTime", "LastRun", 0), 1300000000u);
}

TEST_F(StartupTest, AnExceptionInTheSecondStageEndsTheStartTraced) {
  SetAppDword("", "Trace", 1);
  // The exception must not leave Run(): it is turned into a false result, and its text lands in
  // the trace log.
  CProbeFrame::throwInStage = true;
  SetClockForTest(1300000000);
  EXPECT_FALSE(RunStartup());
  DestroyFrame();
  EXPECT_NE(ReadWholeFile(TracePath()).find("InitInstance(): second stage failed"),
            std::string::npos);
  EXPECT_EQ(AppDword("RunTime", "LastRun", 0), 1300000000u);
}

TEST_F(StartupTest, AMainWindowThatCannotBeMadeEndsTheStart) {
  CProbeFrame::failCreate = true;
  SetClockForTest(1300000000);
  // Counted before the start, so the last check can tell that the failed frame has been deleted
  // and not merely hidden.
  const std::size_t windows = wxTopLevelWindows.size();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(RunStartup());
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("zolm: the start ended without a window: the main window could not be "
                        "created."),
            std::string::npos)
      << errors;
  EXPECT_EQ(1, startup_->EarlyExitStatus());
  EXPECT_EQ(startup_->Frame(), nullptr);
  EXPECT_EQ(CProbeFrame::activated, 0);
  EXPECT_EQ(CProbeFrame::seenProfileId, -2);  // no second stage
  // The half-made window is gone.
  EXPECT_TRUE(PumpUntil([&] { return wxTopLevelWindows.size() == windows; }));
  // Called directly because there is no frame whose closing would lead to the exit steps; even
  // this start must record its time.
  startup_->Exit();
  EXPECT_EQ(AppDword("RunTime", "LastRun", 0), 1300000000u);
}

TEST_F(StartupTest, HelpFilePath) {
  // The ending is added to the whole file name, so the dot in the folder "a.b" is not mistaken for
  // an extension. A name without a slash has no folder to look in and comes back unchanged.
  const struct {
    const char* exe;
    const char* help;
  } cases[] = {
      {"/usr/bin/zolm", "/usr/bin/zolm.pdf"},
      {"/zolm", "/zolm.pdf"},
      {"/opt/a.b/zolm", "/opt/a.b/zolm.pdf"},
      {"zolm", "zolm"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeHelpFilePath(c.exe), c.help) << c.exe;

  ASSERT_TRUE(RunStartup());
  EXPECT_EQ(GetHelpFilePath(), GetProgramFolder() + "/zolm.pdf");
}

TEST_F(StartupTest, HelpFileOfAnInstalledProgramIsFoundInItsSharedFolder) {
  // Mimics an installed tree, with the program in bin and its data in share/zolm under one prefix.
  const std::string prefix = home().Root() + "/prefix";
  ASSERT_EQ(0, MakeFolders(prefix + "/bin"));
  ASSERT_EQ(0, MakeFolders(prefix + "/share/zolm"));
  const std::string exe = prefix + "/bin/zolm";
  // Neither: the path beside the program, which Help reports.
  EXPECT_EQ(prefix + "/bin/zolm.pdf", FindHelpFilePath(exe));
  // With no file beside the program, the one in the shared folder is found by going from bin up to
  // the prefix.
  std::ofstream(prefix + "/share/zolm/zolm.pdf") << "%PDF-1.4\n";
  EXPECT_EQ(prefix + "/share/zolm/zolm.pdf", FindHelpFilePath(exe));
  // One beside the program comes first.
  std::ofstream(prefix + "/bin/zolm.pdf") << "%PDF-1.4\n";
  EXPECT_EQ(prefix + "/bin/zolm.pdf", FindHelpFilePath(exe));
  EXPECT_EQ("zolm", FindHelpFilePath("zolm"));
}

// --- Reset of the saved layout ------------------------------------------------

TEST_F(StartupTest, ResetLayoutRemovesExactlyTheLayoutKeys) {
  // The switch or the left Ctrl key asks for a reset. The right one alone must not, since it is
  // the key that forces the trace log.
  const struct {
    bool resetSwitch, leftCtrl, rightCtrl, reset;
  } cases[] = {
      {false, false, false, false},
      {true, false, false, true},
      {false, true, false, true},
      {false, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.resetSwitch << c.leftCtrl << c.rightCtrl);
    HKEY key;
    // Built anew for each case, because a case that resets removes these keys. "Bars" lies one
    // level down, so the reset has to take the whole branch.
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, std::string(kApp) + "\\ProfUIS\\Bars", key));
    for (const char* guid : kDialogPlacementGuids) {
      // Written in another case than the list holds.
      std::string upper = guid;
      for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, std::string(kApp) + "\\Settings\\" + upper, key));
      // Gives the key some content, so its removal is not tested on empty keys.
      ASSERT_EQ(0, RegSetDword(key, "Placement", 1));
    }
    // A placement key of the same shape that is not in the list. It must survive, which shows that
    // the reset goes by the list and does not clear "Settings".
    const std::string other = std::string(kApp) + "\\Settings\\{00000000-0000-0000-0000-000000000000}";
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, other, key));
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, std::string(kApp) + "\\Profiles\\0001", key));
    ASSERT_EQ(0, RegSetString(key, "Name", "Ann"));
    SetAppDword("", "Version", 700);

    leftDown_ = c.leftCtrl;
    rightDown_ = c.rightCtrl;
    SStartupSwitches switches;
    switches.resetLayout = c.resetSwitch;
    if (ShouldResetLayout(switches)) ResetSavedLayout();

    EXPECT_EQ(KeyExists(std::string(kApp) + "\\ProfUIS"), !c.reset);
    // Looks the keys up in the list's own spelling although they were written in upper case, so a
    // match depends on key names ignoring case. All 13 stay or all 13 go.
    int left = 0;
    for (const char* guid : kDialogPlacementGuids)
      left += KeyExists(std::string(kApp) + "\\Settings\\" + guid) ? 1 : 0;
    EXPECT_EQ(left, c.reset ? 0 : 13);
    EXPECT_TRUE(KeyExists(other));
    EXPECT_TRUE(KeyExists(std::string(kApp) + "\\Profiles\\0001"));
    EXPECT_EQ(AppDword("", "Version", 0), 700u);
  }
}

TEST_F(StartupTest, SwitchesAreRead) {
  // An unknown switch is skipped without disturbing the others. Only the form with two dashes
  // counts, as the "-trace" and "trace" check shows.
  const SStartupSwitches s =
      ParseStartupSwitches({"--trace", "--reset-layout", "--exit-when-shown", "--unknown"});
  EXPECT_TRUE(s.trace);
  EXPECT_TRUE(s.resetLayout);
  EXPECT_TRUE(s.exitWhenShown);
  EXPECT_FALSE(s.printDecimal);
  EXPECT_FALSE(ParseStartupSwitches({"-trace", "trace"}).trace);

  SStartupSwitches exitWhenShown;
  exitWhenShown.exitWhenShown = true;
  // Follows the switch one step further: the start has to copy it into the application values.
  ASSERT_TRUE(RunStartup(exitWhenShown));
  EXPECT_TRUE(GetAppValues().exitWhenShown);
}

// --- Name lists -----------------------------------------------------------------

TEST_F(StartupTest, NameListsUnderUnitedStatesLocale) {
  CSystemLocaleProvider english("en_US.UTF-8");
  // The expected names come from the system's locale data, so without that locale the test has
  // nothing to compare and is skipped.
  if (!english.IsOpen()) GTEST_SKIP() << "en_US.UTF-8 is not installed";
  CLocaleProviderGuard guard(english);
  InitStartupLists();
  InitStartupLists();  // a second fill replaces, never doubles
  // Days and months start with an empty entry, so Sunday is 1 and January is 1. The blood pressure
  // classes further down have none and count from 0.
  EXPECT_EQ(g_dayNames,
            (std::vector<std::string>{"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
  EXPECT_EQ(g_monthNames, (std::vector<std::string>{"", "January", "February", "March", "April",
                                                    "May", "June", "July", "August", "September",
                                                    "October", "November", "December"}));
  EXPECT_EQ(g_bpClassNames,
            (std::vector<std::string>{"Low", "Normal", "Elevated", "High", "Severe"}));
  ResetLocaleFormats();
}

// --- Trace log ----------------------------------------------------------------

TEST_F(StartupTest, TraceOpensOnlyWhenAskedFor) {
  SetAppRegistryNames("Quorvel", "ZOLM");
  HKEY app = OpenAppUserKey();
  ASSERT_TRUE(app);
  // The log opens for a numeric "Trace" of 1, for the switch or for the right Ctrl key, and the
  // last two win over a missing value or a 0. A "1" stored as a string does not count.
  const struct {
    int trace;  // -1 missing, -2 stored as a string
    bool traceSwitch, rightCtrl, opens;
  } cases[] = {
      {-1, false, false, false}, {0, false, false, false}, {-2, false, false, false},
      {1, false, false, true},   {-1, true, false, true},  {0, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.trace << c.traceSwitch << c.rightCtrl);
    ::unlink(TracePath().c_str());
    // Together with the unlink above, this removes what the previous case left, so each row starts
    // with neither file nor value.
    RegDeleteValue(app, "Trace");
    if (c.trace >= 0) {
      ASSERT_EQ(0, RegSetDword(app, "Trace", static_cast<DWORD>(c.trace)));
    }
    if (c.trace == -2) {
      ASSERT_EQ(0, RegSetString(app, "Trace", "1"));
    }
    rightDown_ = c.rightCtrl;
    SStartupSwitches switches;
    switches.trace = c.traceSwitch;
    OpenStartupTraceLog(ShouldForceTrace(switches));
    // Called in every case, also when the log was not opened; then the call must not create the
    // file.
    g_traceLog.Trace("ZOLM %d.%d\r\n", 3, 73);
    g_traceLog.Close();
    EXPECT_EQ(PathExists(TracePath()), c.opens);
  }
}

TEST_F(StartupTest, TraceOfAStartWithProfile) {
  StoreProfileAnn();
  SetAppDword("", "Trace", 1);
  SetAppDword("RunTime", "LastRun", 1000);
  // Makes the start show its splash image, whose entry is expected below. The first start without
  // a profile must have no such entry.
  SetAppDword("Profiles\\0001\\Profile", "DefaultStartupImage", 1);
  for (int i = 0; i < 4; ++i) ui().QueueAnswer(IDOK);  // "Your profile is incomplete..."
  CAnswerDialogs answer([](wxDialog*) { return IDCANCEL; });  // My Profile, if shown
  // Uses the real frame, because the expected entries include those of the real second stage and
  // of the document.
  ASSERT_TRUE(RunStartup({}, false));

  const std::vector<std::string> entries = TraceEntries();
  const std::vector<std::string> first = {
      "ZOLM 3.73",
      "InitInstance(): Initialize security",
      "InitInstance(): Load the user's profile",
      "InitInstance(): Create the main window",
  };
  ASSERT_GE(entries.size(), first.size());
  EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 4), first);
  // Then, in this order (the document's own entries in between).
  const std::vector<std::string> then = {
      "CMainFrame::OnCreate()... 1",         "CMainFramePN::ApplyProfileSettings()",
      "Show splash... Done!",                "InitInstance(): Display data",
      "CZynDoc::OpenDatabase()...",          "CMainFramePN::ApplyProfileSettings()",
  };
  // The first four entries have been compared exactly; the search goes on behind them.
  std::size_t at = 4;
  for (const std::string& want : then) {
    // An entry may follow one that ended without a line end, on its line.
    const bool prefix = want == "CZynDoc::OpenDatabase()...";
    // The database entry is matched by its beginning, since more text may follow it on the line.
    // The others are matched by their end, because an unfinished entry may stand before them. The
    // size check keeps the subtraction from wrapping on short lines.
    auto matches = [&](const std::string& e) {
      if (prefix) return e.rfind(want, 0) == 0;
      return e.size() >= want.size() && e.compare(e.size() - want.size(), want.size(), want) == 0;
    };
    while (at < entries.size() && !matches(entries[at])) ++at;
    ASSERT_LT(at, entries.size()) << "missing or out of order: " << want << "\n"
                                  << ReadWholeFile(TracePath());
    // Steps past the entry just found, so the second ApplyProfileSettings() needs an entry of its
    // own.
    ++at;
  }
}

TEST_F(StartupTest, TraceOfAFirstStart) {
  SetAppRegistryNames("Quorvel", "ZOLM");
  SetAppDword("", "Trace", 1);
  CAnswerDialogs answer([](wxDialog*) { return IDCANCEL; });  // the name prompt
  // Without a profile the real second stage asks for a name; cancelling that prompt ends the
  // start.
  EXPECT_FALSE(RunStartup({}, false));
  const std::vector<std::string> entries = TraceEntries();
  const std::vector<std::string> expected = {
      "ZOLM 3.73",
      "InitInstance(): Initialize security",
      "InitInstance(): Load the user's profile",
      "InitInstance(): Create the main window",
      "CMainFrame::OnCreate()... 1",
      "CMainFramePN::ApplyProfileSettings()",
  };
  ASSERT_GE(entries.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 6), expected);
  // The splash check covers just the stretch up to this entry, so the entry has to be there for
  // the loop to mean anything.
  auto display = std::find(entries.begin(), entries.end(), "InitInstance(): Display data");
  ASSERT_NE(display, entries.end());
  for (auto it = entries.begin(); it != display; ++it)
    EXPECT_EQ(it->find("Show splash"), std::string::npos) << *it;
}

// --- Tampered password store --------------------------------------------------

class TamperedStartupTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    StoreProfileAnn();
    // Security has to be initialised and Ann's password set before it can be switched on for her
    // profile.
    ASSERT_TRUE(InitProfileSecurity());
    ASSERT_TRUE(SetProfilePassword("secret", 1));
    ASSERT_TRUE(EnableProfileSecurity(1));
    // The password file gone while the flag says security is on.
    ASSERT_EQ(0, ::unlink(g_passwordFilePath.c_str()));
    // Clears what this process remembers, so RunStartup() has to learn the state from the stored
    // flag, as a new process would.
    g_securityEnabled = false;
    g_passwordTable.clear();
  }
  std::string DiaryPath() { return home().DataHome() + "/Quorvel/ZOLM/ZOLMDB.db"; }
};

TEST_F(TamperedStartupTest, CancelEndsBeforeAnyProfileOrDiary) {
  CAnswerDialogs answer([](wxDialog* d) {
    auto* dialog = dynamic_cast<CAuthenticationDlg*>(d);
    // Tells the hook that this dialog is not the password prompt and gets no answer here.
    if (!dialog) return static_cast<int>(wxID_NONE);
    return IDCANCEL;
  });
  testing::internal::CaptureStderr();
  EXPECT_FALSE(RunStartup());
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "zolm: the start ended without a window: the profile password was not given."),
            std::string::npos);
  // One prompt and no second try: Cancel ends the start before a profile is loaded or the diary
  // file is created.
  EXPECT_EQ(answer.calls, 1);
  EXPECT_EQ(startup_->Frame(), nullptr);
  EXPECT_EQ(g_currentProfile.Id, -1);
  EXPECT_FALSE(PathExists(DiaryPath()));
  // Cancelling must not switch security off; only the right password does that.
  EXPECT_TRUE(g_securityEnabled);
}

TEST_F(TamperedStartupTest, WrongThenRightPasswordDisablesSecurity) {
  CAnswerDialogs answer([this](wxDialog* d) {
    auto* dialog = dynamic_cast<CAuthenticationDlg*>(d);
    if (!dialog) return static_cast<int>(wxID_NONE);
    // Shown by hand because the hook answers in place of the modal loop. Otherwise the later
    // IsShown() check could not tell that a wrong password keeps the prompt open.
    dialog->Show();
    EXPECT_EQ(dialog->GetProfileId(), -1);
    EXPECT_EQ(dialog->GetMessageText(),
              wxString::FromUTF8("Halvetra' security has been tampered with and will be disabled."));
    EXPECT_EQ(dialog->GetProfileNameText(), wxString("Ann"));
    // Queued for the message box that the wrong password brings up.
    ui().QueueAnswer(IDOK);
    dialog->GetPasswordEdit()->SetValue("wrong");
    dialog->OnOK();
    EXPECT_TRUE(dialog->IsShown());
    dialog->GetPasswordEdit()->SetValue("secret");
    dialog->OnOK();
    // Passes on the code set by the second OnOK(), so the start sees the same answer as from a
    // real prompt.
    return dialog->GetReturnCode();
  });
  ASSERT_TRUE(RunStartup());
  ASSERT_FALSE(ui().boxes.empty());
  EXPECT_EQ(ui().boxes.front().text, "Incorrect password.");
  EXPECT_FALSE(g_securityEnabled);
  EXPECT_TRUE(InitProfileSecurity());  // off for good
  EXPECT_EQ(CProbeFrame::seenProfileId, 1);
}

// --- Second instance ------------------------------------------------------------

TEST_F(StartupTest, ShowRequestShowsAndRestoresTheWindowOthersAreIgnored) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Halvetra");
  // Other requests return false and leave the window hidden, even the sync signal, which the
  // running diary handles elsewhere.
  EXPECT_FALSE(HandleInstanceRequest(frame, "WM_ZOLM_SYNC_BEGIN"));
  EXPECT_FALSE(HandleInstanceRequest(frame, ""));
  EXPECT_FALSE(frame->IsShown());
  EXPECT_TRUE(HandleInstanceRequest(frame, "show"));
  EXPECT_TRUE(frame->IsShown());
  frame->Iconize(true);
  EXPECT_TRUE(HandleInstanceRequest(frame, "show"));
  EXPECT_FALSE(frame->IsIconized());
  // A request that arrives before the window exists still counts as handled.
  EXPECT_TRUE(HandleInstanceRequest(nullptr, "show"));  // no window yet
  frame->Destroy();
}

// A user who takes the diary for frozen starts it again while a message
// box waits over a dialog: the show request raises the main window with the
// dialog over it and the box over both, where the box can be answered.
TEST_F(StartupTest, AShowRequestKeepsTheWindowsOpenOverTheFrameAboveIt) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Halvetra");
  frame->Show();
  auto* dialog = new wxDialog(frame, wxID_ANY, "Meal");
  dialog->Show();
  auto* box = new wxDialog(dialog, wxID_ANY, "Halvetra");
  box->Show();
  // The window system needs time to map and stack the windows before their places can be read. A
  // higher place means nearer to the front.
  PumpIdle();
  // Confirms the order before the request, so the same checks afterwards show that it was kept and
  // not just created.
  ASSERT_LT(StackingPlace(frame), StackingPlace(dialog));
  ASSERT_LT(StackingPlace(dialog), StackingPlace(box));

  EXPECT_TRUE(HandleInstanceRequest(frame, "show"));
  PumpIdle();
  EXPECT_LT(StackingPlace(frame), StackingPlace(dialog));
  EXPECT_LT(StackingPlace(dialog), StackingPlace(box));
  // The dialog and the box are children of the frame and go with it.
  frame->Destroy();
  PumpIdle();
}

TEST_F(StartupTest, TheRunningStartAnswersTheShowRequest) {
  ASSERT_TRUE(RunStartup());
  CMainFrame* frame = startup_->Frame();
  ASSERT_NE(frame, nullptr);
  frame->Hide();
  // Plays the part of a later start: it uses the same window class name, which is how it reaches
  // the running one.
  CSingleInstance later(kMainWindowClass);
  ASSERT_TRUE(later.SendRequest(kShowRequest, 3, 10));
  // SendRequest() only reports the delivery; the window appears once the event loop has served the
  // request.
  EXPECT_TRUE(PumpUntil([&] { return frame->IsShown(); }));
}

TEST_F(StartupTest, TheRunningDiaryAnimatesBetweenTheSyncSignalsOfAClient) {
  ASSERT_TRUE(RunStartup());
  CMainFrame* frame = startup_->Frame();
  ASSERT_NE(frame, nullptr);
  CSingleInstance client(kMainWindowClass);
  ASSERT_TRUE(client.SendRequest("WM_ZOLM_SYNC_BEGIN", 3, 10));
  EXPECT_TRUE(PumpUntil([&] { return frame->IsSyncAnimationRunning(); }));
  // Reaching frame 1 shows that the animation really advances and was not just switched on.
  EXPECT_TRUE(PumpUntil([&] { return frame->GetSyncAnimationFrame() >= 1; }));
  ASSERT_TRUE(client.SendRequest("WM_ZOLM_SYNC_END", 3, 10));
  EXPECT_TRUE(PumpUntil([&] { return !frame->IsSyncAnimationRunning(); }));
  // -1 means that no animation frame is showing.
  EXPECT_EQ(-1, frame->GetSyncAnimationFrame());
}

TEST_F(StartupTest, SecondInstanceWritesNothing) {
  // A live instance of another process holds the lock; it does not listen,
  // so the start retries briefly and then gives up quietly.
  CLockHolder holder(CSingleInstance(kMainWindowClass).LockPath());
  ASSERT_TRUE(holder.ok());

  SStartupSwitches switches;
  // Both switches ask for something that would write, a log file and a change to the registry, so
  // their absence below says that the start gave up before either.
  switches.trace = true;
  switches.resetLayout = true;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(RunStartup(switches));
  const std::string errors = testing::internal::GetCapturedStderr();
  // A start that finds the lock taken counts as handed over even when the holder does not answer.
  EXPECT_TRUE(startup_->HandedOver());
  EXPECT_EQ(1, startup_->EarlyExitStatus());  // nothing was shown
  // Said on standard error only: the trace log is the running diary's.
  EXPECT_NE(errors.find("zolm: the start ended without a window: another process holds the "
                        "diary's lock " +
                        CSingleInstance(kMainWindowClass).LockPath() + " but did not answer"),
            std::string::npos)
      << errors;
  // Run by hand to show that the exit steps record no last run time here: the registry file must
  // still not exist afterwards.
  startup_->Exit();

  EXPECT_EQ(startup_->Frame(), nullptr);
  EXPECT_FALSE(PathExists(home().UserHive()));
  EXPECT_FALSE(PathExists(TracePath()));
  EXPECT_FALSE(PathExists(home().DataHome() + "/Quorvel"));
}

}  // namespace
