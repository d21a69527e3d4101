/*
 * Checks which connection page a heart rate monitor model leads to, and what moving on from that
 * page does to the link and the progress windows. The first two tests are plain table lookups. The
 * others install a simulated monitor with Monitor(), set the family and kind in the global
 * g_hrmState with Choose(), and call RunHrmConnectNext(), which returns the next page id, or -1 to
 * stay. The monitor and ui_ both record their calls, so their order can be compared. ui_ lives for
 * a whole test, so its log has to be cleared before a run whose log is compared.
 */
#include "devices/HrmConnectFlow.h"
#include "devices/HrmModelTable.h"
#include "tests/devices/HrmMonitorTestSupport.h"

namespace {

TEST(HrmModelTableTest, ModelsByMode) {
  auto download = GetHrmModelsForMode(4);
  ASSERT_EQ(download.size(), 27u);
  EXPECT_STREQ(download.front()->name, "Polar AXN500");
  EXPECT_STREQ(download[13]->name, "Polar RS800CX");
  EXPECT_STREQ(download.back()->name, "Polar S810i");
  for (int mode : {1, 2}) {
    auto settings = GetHrmModelsForMode(mode);
    // The thirteen S-series rows of the table.
    ASSERT_EQ(settings.size(), 13u);
    EXPECT_STREQ(settings.front()->name, "Polar S410");
  }
  // The key packs the variant into the high 16 bits and the family into the low ones: (35 << 16) |
  // 12 is 2293772, the family 12, variant 35 of the S710i row below.
  ASSERT_NE(FindHrmModel((35 << 16) | 12), nullptr);
  EXPECT_STREQ(FindHrmModel((35 << 16) | 12)->name, "Polar S710i");
}

TEST(HrmModelTableTest, ConnectionPageByModelAndKind) {
  const std::string ir = "Infrared (IrDA)", adapter = "Polar IR Interface\xE2\x84\xA2",
                    sound = "Polar SonicLink";
  struct Row {
    int family, variant;
    const char* name;
    // Indexed by the requested kind, 0 to 2. The kind in the answer may differ: a model that
    // cannot use the requested one gets one it can, so the S410 answers 2 to all three. Replacing
    // kind 1 or 2 also puts the name of the connection used instead into via; replacing kind 0
    // leaves it empty.
    SHrmConnectionChoice byKind[3];
  };
  const Row rows[] = {
      {9, 0, "S410",
       {{kHrmConnectSonicLinkPageId, 2, ""}, {kHrmConnectSonicLinkPageId, 2, sound},
        {kHrmConnectSonicLinkPageId, 2, ""}}},
      {20, 0, "AXN500",
       {{kHrmConnectIrDAPageId, 0, ""}, {kHrmConnectIrDAPageId, 0, ir}, {kHrmConnectIrDAPageId, 0, ir}}},
      {12, 35, "S710i",
       {{kHrmConnectIrDAPageId, 0, ""}, {kHrmConnectInterfacePageId, 1, ""},
        {kHrmConnectInterfacePageId, 1, adapter}}},
      {12, 34, "S710",
       {{kHrmConnectInterfacePageId, 1, ""}, {kHrmConnectInterfacePageId, 1, ""},
        {kHrmConnectInterfacePageId, 1, adapter}}},
      {22, 19, "S625X",
       {{kHrmConnectIrDAPageId, 0, ""}, {kHrmConnectInterfacePageId, 1, ""},
        {kHrmConnectSonicLinkPageId, 2, ""}}},
  };
  for (const Row& r : rows)
    for (int kind = 0; kind < 3; ++kind) {
      SCOPED_TRACE(std::string(r.name) + " kind " + std::to_string(kind));
      SHrmConnectionChoice c = ChooseHrmConnection(r.family, r.variant, kind);
      EXPECT_EQ(c.page, r.byKind[kind].page);
      EXPECT_EQ(c.kind, r.byKind[kind].kind);
      EXPECT_EQ(c.via, r.byKind[kind].via);
    }
}

// The windows of a connection page, recorded.
struct CRecordingConnectUi : IHrmConnectUi {
  std::vector<std::string> log;
  bool soundArrives = true;
  void ShowProgress() override { log.push_back("show"); }
  void SetProgress(int p) override { log.push_back("bar " + std::to_string(p)); }
  void HideProgress() override { log.push_back("hide"); }
  bool WaitForSonicLink(int family) override {
    log.push_back("wait " + std::to_string(family));
    return soundArrives;
  }
  // Ends the link on the installed monitor too, because the failure tests ask LinkStarted()
  // afterwards and a log entry alone does not end it.
  void CloseConnection() override {
    log.push_back("close");
    GetHrmCom().EndIRCommunication(0);
  }
};

class HrmConnectFlowTest : public HrmMonitorTest {
 protected:
  // A monitor holding `count` exercises (copies of the S410 sample).
  CHrmSimulatedMonitor& Monitor(const std::string& ini, int count) {
    std::vector<std::pair<std::string, std::string>> ex;
    for (int i = 0; i < count; ++i) ex.push_back({"s410-sample.hrm", "e" + std::to_string(i) + ".hrm"});
    return Install(MakeFolder("m" + std::to_string(++made_), ini, ex));
  }
  // Has to come before RunHrmConnectNext(), which is passed the family but not the kind.
  void Choose(int family, int kind) {
    g_hrmState.Ident.Family = family;
    g_hrmState.SetKind(kind);
  }
  int made_ = 0;
  CRecordingConnectUi ui_;
};

TEST_F(HrmConnectFlowTest, DownloadReadsTheUserAndTheDirectory) {
  for (int count : {3, 1}) {
    SCOPED_TRACE(count);
    CHrmSimulatedMonitor& m = Monitor("[Monitor]\nFamily=12\nVariant=35\n", count);
    Choose(12, 0);
    ui_.log.clear();
    EXPECT_EQ(RunHrmConnectNext(4, 12, nullptr, ui_),
              count == 1 ? kHrmSingleExercisePageId : kHrmMultiExercisePageId);
    // A successful run logs no "hide": the progress window is still up when the next page id comes
    // back.
    EXPECT_EQ(ui_.log, (std::vector<std::string>{"show", "bar 1", "bar 2", "bar 3"}));
    EXPECT_EQ(g_hrmState.Ident.ExerciseCount, count);
    EXPECT_EQ(std::string(g_hrmState.Settings.User.Name), "USER");
    std::vector<std::string> expected{"ResetIRCommunication(0)", "StartIRCommunication(34, \"IR\")",
                                      "ReadMonitorInfo(364)", "ReadUserSettings()",
                                      "ReadExercisesData(0)"};
    std::vector<std::string> seen;
    // Text updates are mixed in with the reads; dropping the entries with this prefix leaves the
    // sequence of link calls.
    for (const auto& c : m.calls)
      if (c.rfind("SetComText", 0) != 0) seen.push_back(c);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(m.texts[2].back(), "Reading exercises...");
  }
}

TEST_F(HrmConnectFlowTest, FailuresStayWithTheLinkEndedAndNextWorksAgain) {
  // A refused start.
  CHrmSimulatedMonitor& m = Monitor("[Monitor]\nFamily=12\nVariant=35\n", 2);
  Choose(12, 0);
  // FailNext() hits a single call, so the later run succeeds without any reset.
  m.FailNext("StartIRCommunication");
  ui().QueueAnswer(IDOK);
  EXPECT_EQ(RunHrmConnectNext(4, 12, nullptr, ui_), -1);
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text,
            "The Polar heart rate monitor is connected via infrared, but could not be accessed. "
            "Please retry.");
  // The start was refused, so there is no link to close: neither a bar step nor "close" appears.
  // In the failed read further down, "close" comes before "hide".
  EXPECT_EQ(ui_.log, (std::vector<std::string>{"show", "hide"}));
  EXPECT_EQ(g_hrmState.Family(), 12);
  EXPECT_FALSE(m.LinkStarted());
  ui_.log.clear();
  EXPECT_EQ(RunHrmConnectNext(4, 12, nullptr, ui_), kHrmMultiExercisePageId);

  // A failed user read: no message.
  ui().boxes.clear();
  m.FailNext("ReadUserSettings");
  ui_.log.clear();
  EXPECT_EQ(RunHrmConnectNext(4, 12, nullptr, ui_), -1);
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_EQ(ui_.log, (std::vector<std::string>{"show", "bar 1", "close", "hide"}));
  EXPECT_FALSE(m.LinkStarted());
  EXPECT_EQ(RunHrmConnectNext(4, 12, nullptr, ui_), kHrmMultiExercisePageId);
}

TEST_F(HrmConnectFlowTest, SettingsModesReadTheirRecords) {
  // Each row runs the flow twice on one monitor: first clean, to check the page and the reads,
  // then with the named call failing, to check the message. The bikes field matters to mode 1
  // alone.
  struct Case {
    int mode, family;
    const char* failing;
    const char* message;
    bool bikes;
  } cases[] = {
      {1, 12, "ReadWatchSettings", "An error occurred while reading watch settings.", true},
      {1, 12, "ReadBikesSettings", "An error occurred while reading bicycle settings.", true},
      {1, 11, "ReadReminder", "An error occurred while reading reminder settings.", false},
      {2, 22, "ReadExerciseSet", "An error occurred while reading exercise settings.", false},
      {4, 13, "ReadExercisesData", "An error occurred while reading exercise data.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    // The monitor holds no exercises, and the mode 4 row still expects the page for several.
    CHrmSimulatedMonitor& m = Monitor("[Monitor]\nFamily=" + std::to_string(c.family) + "\n", 0);
    Choose(c.family, 0);
    int page = RunHrmConnectNext(c.mode, c.family, nullptr, ui_);
    EXPECT_EQ(page, c.mode == 1 ? 198 : c.mode == 2 ? 199 : kHrmMultiExercisePageId);
    auto count = [&](const std::string& prefix) {
      return std::count_if(m.calls.begin(), m.calls.end(),
                           [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    };
    if (c.mode == 1) {
      EXPECT_EQ(count("ReadReminder("), 7);
      EXPECT_EQ(count("ReadBikesSettings("), c.bikes ? 1 : 0);
    }
    if (c.mode == 2) {
      EXPECT_EQ(count("ReadExerciseSet("), 5);
      EXPECT_EQ(m.calls[m.calls.size() - 1], "ReadExerciseSet(5, 1)");
      EXPECT_EQ(g_hrmState.Sets[4].Number, 5);
    }
    m.FailNext(c.failing);
    ui().boxes.clear();
    ui().QueueAnswer(IDOK);
    ui_.log.clear();
    EXPECT_EQ(RunHrmConnectNext(c.mode, c.family, nullptr, ui_), -1);
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes[0].text, c.message);
    EXPECT_EQ(ui_.log.back(), "hide");
    EXPECT_FALSE(m.LinkStarted());
  }
}

TEST_F(HrmConnectFlowTest, SoundTransfers) {
  CHrmSimulatedMonitor& f6 = Monitor("[Monitor]\nFamily=25\nFitnessDataType=1\n", 3);
  Choose(25, 2);
  ui().QueueAnswer(IDOK);
  EXPECT_EQ(RunHrmConnectNext(4, 25, nullptr, ui_), -1);
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text, "Please select the File Send mode.");
  // The scripted 2 takes the place of FitnessDataType=1 from the folder, as if the monitor had
  // been switched, and the same call then goes through.
  f6.Script("GetFitnessDataType", {2});
  EXPECT_EQ(RunHrmConnectNext(4, 25, nullptr, ui_), kHrmMultiExercisePageId);
  EXPECT_EQ(g_hrmState.Ident.ExerciseCount, 3);

  Monitor("[Monitor]\nFamily=9\n", 3);
  Choose(9, 2);
  ui_.log.clear();
  // By sound, family 9 waits for one transfer: no progress window is logged, and the single
  // exercise page follows although the folder holds three.
  EXPECT_EQ(RunHrmConnectNext(4, 9, nullptr, ui_), kHrmSingleExercisePageId);
  EXPECT_EQ(ui_.log, std::vector<std::string>{"wait 9"});
  ui_.soundArrives = false;
  EXPECT_EQ(RunHrmConnectNext(4, 9, nullptr, ui_), -1);
}

}  // namespace
