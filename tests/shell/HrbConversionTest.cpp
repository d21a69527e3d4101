// The .hrb-to-.hrm conversion: output names, two raw files converted and
// read back, the overwrite question, stop-on-error, a raw file that does not
// decode and an output that cannot be written; the weight and zones the
// outputs carry come from the conversion's input alone; then the loop run by
// the real progress dialog's worker, cancelled after its first file.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/profile/UserProfile.h"
#include "devices/HrmFile.h"
#include "platform/WinTypes.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/HrbConversion.h"
#include "shell/dialogs/ProgressDlg.h"
#include "tests/devices/HrbBlockBuilder.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

// Answers the conversion's questions from a queue (IDOK when empty) and
// records them.
class CFakeHost : public IConversionHost {
 public:
  bool IsRunning() override { return running; }
  void SetProgressRange(int lower, int upper) override { range = {lower, upper}; }
  void SetProgressPos(int pos) override { positions.push_back(pos); }
  int AskUser(const std::string& text, UINT type) override {
    asked.push_back(text);
    types.push_back(type);
    if (answers.empty()) return IDOK;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  bool running = true;
  std::pair<int, int> range{-1, -1};
  std::vector<int> positions;
  std::vector<std::string> asked;
  std::vector<UINT> types;
  std::vector<int> answers;
};

class HrbConversionTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    in_ = home().Root() + "/in.d";
    out_ = home().Root() + "/out";
    std::filesystem::create_directories(in_);
    std::filesystem::create_directories(out_);
    std::ifstream srd(std::string(ZOLM_SOURCE_DIR) + "/tests/data/hrm/s710-cycling-metric.srd",
                      std::ios::binary);
    const hrbtest::Bytes block{std::istreambuf_iterator<char>(srd),
                               std::istreambuf_iterator<char>()};
    ASSERT_EQ(1364u, block.size());
    raw_ = hrbtest::WrapHrb(1, 12, 34, block);
  }
  void TearDown() override {
    SetHrmOutputPathMapForTest({});
    ZolmTest::TearDown();
  }
  std::string WriteInput(const std::string& name, const hrbtest::Bytes& bytes) {
    const std::string path = in_ + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The lines of the [HRZones] section, up to the blank line after it.
  static std::vector<std::string> ZoneLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = text.find("[HRZones]\r\n");
    if (pos == std::string::npos) return lines;
    pos += 11;
    for (std::size_t end; (end = text.find("\r\n", pos)) != std::string::npos && end != pos;
         pos = end + 2)
      lines.push_back(text.substr(pos, end - pos));
    return lines;
  }
  static bool ReadsBack(const std::string& path) {
    CHrmFile file;
    return file.OpenExerciseFile(CExerciseFile::modeRead, path) && file.ReadHrm() &&
           !file.m_samples.empty();
  }

  std::string in_, out_;
  hrbtest::Bytes raw_;
};

TEST_F(HrbConversionTest, OutputNamesReplaceTheLastExtensionOfTheFileName) {
  const struct {
    const char* input;
    const char* output;
  } cases[] = {
      {"/x/a.b.hrb", "/out/a.b.hrm"},
      {"/x/noext", "/out/noext.hrm"},
      {"/x.y/noext", "/out/noext.hrm"},
      {"C:\\x.y\\run.HRB", "/out/run.hrm"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.output, MakeHrmOutputPath("/out", c.input)) << c.input;
  EXPECT_EQ("/out/a.hrm", MakeHrmOutputPath("/out/", "a.hrb"));
}

TEST_F(HrbConversionTest, ConvertsReadableFilesAndCountsThemOnce) {
  SHrbConversion conversion;
  conversion.outputFolder = out_;
  conversion.paths = {WriteInput("first.hrb", raw_), WriteInput("second.x.hrb", raw_)};
  CFakeHost host;
  EXPECT_EQ(2, ConvertHrbFiles(conversion, host));
  EXPECT_EQ(std::make_pair(0, 2), host.range);
  EXPECT_EQ((std::vector<int>{1, 2}), host.positions);
  EXPECT_TRUE(ReadsBack(out_ + "/first.hrm"));
  EXPECT_TRUE(ReadsBack(out_ + "/second.x.hrm"));
  ASSERT_EQ(1u, host.asked.size());
  EXPECT_EQ("2 files successfully converted.", host.asked[0]);
  EXPECT_EQ(MB_OK | MB_ICONINFORMATION, host.types[0]);

  // Both exist now: No keeps the first (and counts it), Cancel ends the run
  // and the count so far is still reported.
  CFakeHost again;
  again.answers = {IDNO, IDCANCEL};
  EXPECT_EQ(1, ConvertHrbFiles(conversion, again));
  ASSERT_EQ(3u, again.asked.size());
  EXPECT_EQ(out_ + "/first.hrm\n\nThe file already exists. Do you want to overwrite it?",
            again.asked[0]);
  EXPECT_EQ(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, again.types[0]);  // No by default
  EXPECT_EQ("1 file was successfully converted.", again.asked[2]);
  EXPECT_EQ((std::vector<int>{1}), again.positions);

  // Nothing handled: no end message.
  CFakeHost none;
  none.answers = {IDCANCEL};
  EXPECT_EQ(0, ConvertHrbFiles(conversion, none));
  EXPECT_EQ(1u, none.asked.size());
}

// The worker runs beside the user-interface thread: what the outputs carry
// of the profile is handed to it, and it reads no diary and no profile
// global (here the profile in memory weighs 55 kg, and no diary is open).
TEST_F(HrbConversionTest, OutputsCarryTheWeightAndZonesOfTheInput) {
  const CUserProfile saved = g_currentProfile;
  g_currentProfile.Weight = 55.0f;
  SHrbConversion conversion;
  conversion.outputFolder = out_;
  conversion.paths = {WriteInput("zones.hrb", raw_)};
  // Zones at 50, 60, 70, 80 and 90 % of a maximum of 200 bpm.
  conversion.profile.WeightKg = 80.6f;
  conversion.profile.Zones = {{100, 119}, {120, 139}, {140, 159}, {160, 179}, {180, 200}};
  CFakeHost host;
  ASSERT_EQ(1, ConvertHrbFiles(conversion, host));
  const std::string text = ReadText(out_ + "/zones.hrm");
  EXPECT_NE(std::string::npos, text.find("\r\nWeight=81\r\n"));  // a metric recording
  // Highest zone's top first, then each zone's top down, the lowest zone's
  // bottom, padded with zeros to eleven lines.
  EXPECT_EQ((std::vector<std::string>{"200", "179", "159", "139", "119", "100", "0", "0", "0", "0",
                                      "0"}),
            ZoneLines(text));
  g_currentProfile = saved;
}

TEST_F(HrbConversionTest, FilesThatCannotBeReadOrWrittenAreReportedAndNotCounted) {
  const std::string missing = in_ + "/missing.hrb";
  const std::string damaged = WriteInput("damaged.hrb", hrbtest::Bytes(raw_.begin(), raw_.begin() + 40));
  const std::string good = WriteInput("good.hrb", raw_);
  const std::string unopened = missing + "\n\nThe file cannot be opened.";
  const std::string undecoded = damaged + "\n\n" + LoadResString(IDS_FILE_NOT_ANALYZED);

  SHrbConversion conversion;
  conversion.outputFolder = out_;
  conversion.paths = {missing, damaged, good};
  {
    SCOPED_TRACE("the run goes on");
    CFakeHost host;
    EXPECT_EQ(1, ConvertHrbFiles(conversion, host));
    EXPECT_EQ((std::vector<std::string>{unopened, undecoded, "1 file was successfully converted."}),
              host.asked);
    EXPECT_EQ(MB_OK | MB_ICONERROR, host.types[0]);
    // The damaged file left no empty exercise behind.
    EXPECT_FALSE(std::filesystem::exists(out_ + "/damaged.hrm"));
  }
  {
    SCOPED_TRACE("stop on error");
    conversion.stopOnError = TRUE;
    conversion.paths = {damaged, good};
    CFakeHost host;
    EXPECT_EQ(0, ConvertHrbFiles(conversion, host));
    EXPECT_EQ((std::vector<std::string>{undecoded}), host.asked);
  }
  {
    SCOPED_TRACE("an output that cannot be written");
    conversion.stopOnError = FALSE;
    conversion.paths = {good};
    SetHrmOutputPathMapForTest([](const std::string&) { return std::string("/dev/full"); });
    CFakeHost host;
    host.answers = {IDYES};  // /dev/full exists: overwrite it
    EXPECT_EQ(0, ConvertHrbFiles(conversion, host));
    ASSERT_EQ(2u, host.asked.size());
    EXPECT_EQ("/dev/full\n\nThe file cannot be opened.", host.asked[1]);
    EXPECT_TRUE(host.positions.empty());
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));  // only ordinary files are removed
  }
}

TEST_F(HrbConversionTest, TheProgressDialogsWorkerStopsAfterTheFileWhenCancelled) {
  SHrbConversion conversion;
  conversion.outputFolder = out_;
  conversion.paths = {WriteInput("a.hrb", raw_), WriteInput("b.hrb", raw_)};
  SProgressJob job;
  job.pFileChooser = &conversion;
  job.nMax = 2;
  // The first output's name is asked for while the dialog runs: the user
  // cancels then.
  CProgressDlg* dlg = nullptr;
  SetHrmOutputPathMapForTest([&](const std::string& path) {
    dlg->OnCancel();
    return path;
  });
  dlg = new CProgressDlg(job, ConvertHrbFilesWorker, nullptr);
  ui().QueueAnswer(IDOK);  // "1 file was successfully converted."
  dlg->Show();
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsShown(); }, kWorkLimit));
  EXPECT_EQ(IDCANCEL, dlg->GetReturnCode());
  EXPECT_TRUE(std::filesystem::exists(out_ + "/a.hrm"));
  EXPECT_FALSE(std::filesystem::exists(out_ + "/b.hrm"));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("1 file was successfully converted.", ui().boxes[0].text);
  dlg->Destroy();
  wxYield();
}

}  // namespace
