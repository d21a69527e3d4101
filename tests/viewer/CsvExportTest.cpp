// Tools > Export to CSV File of a heart-rate document: the name proposed,
// the save picker, the question after the export and opening the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Launcher.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/HRMDoc.h"

namespace {

class CsvExportTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    SetLaunchHookForTest([this](const std::string&, const std::vector<std::string>& args, int*) {
      launched_.push_back(args.empty() ? "" : args.back());
      return true;
    });
    ASSERT_TRUE(doc_.OnOpenDocument(SamplePath("s710-cycling-metric.hrm")));
  }
  void TearDown() override {
    SetLaunchHookForTest({});
    ViewerTest::TearDown();
  }
  std::string FirstLine(const std::string& path) {
    const std::string text = ReadBytes(path);
    return text.substr(0, text.find_first_of("\r\n"));
  }

  CHRMDoc doc_;
  std::vector<std::string> launched_;
};

TEST_F(CsvExportTest, DefaultNames) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {{"/d/10081201.hrm", "10081201"}, {"/d/.hrm", ""}, {"/d/a.b.hrm", "a"}, {"plain", "plain"}};
  for (const auto& c : cases) EXPECT_EQ(DefaultCsvName(c.path), c.name) << c.path;
}

TEST_F(CsvExportTest, SavesAsksAndOpens) {
  // A name without extension gets ".csv"; No leaves the file written.
  ui().QueueSaveFile(TempPath("ride"));
  ui().QueueAnswer(IDNO);
  doc_.OnExportCsv(nullptr);
  ASSERT_EQ(ui().pickers.size(), 1u);
  EXPECT_EQ(ui().pickers[0].kind, "save");
  EXPECT_EQ(ui().pickers[0].title, "Export to CSV File");
  EXPECT_EQ(ui().pickers[0].filter,
            ConvertFileFilter("CSV (comma-delimited) Files (*.csv)|*.csv|All Files (*.*)|*.*||"));
  EXPECT_EQ(ui().pickers[0].defaultExtension, ".csv");
  EXPECT_EQ(ui().pickers.back().fileName, "s710-cycling-metric");
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text, "The file was successfully exported. Do you want to open it now?");
  EXPECT_EQ(ui().boxes[0].flags & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
  EXPECT_NE(ui().boxes[0].flags & MB_ICONQUESTION, 0u);
  EXPECT_EQ(FirstLine(TempPath("ride.csv")), "HR,Speed,Altimeter");
  EXPECT_TRUE(launched_.empty());

  // The final name exists: the question is asked for it; No writes nothing.
  const std::size_t size = ReadBytes(TempPath("ride.csv")).size();
  WriteBytes(TempPath("ride.csv"), "keep");
  ui().QueueSaveFile(TempPath("ride"));
  ui().QueueAnswer(IDNO);
  doc_.OnExportCsv(nullptr);
  ASSERT_EQ(ui().boxes.size(), 2u);
  EXPECT_EQ(ui().boxes[1].text, "ride.csv already exists.\nDo you want to replace it?");
  EXPECT_EQ(ReadBytes(TempPath("ride.csv")), "keep");

  // Yes replaces it, and Yes to the question opens it.
  ui().QueueSaveFile(TempPath("ride"));
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDYES);
  doc_.OnExportCsv(nullptr);
  EXPECT_EQ(ReadBytes(TempPath("ride.csv")).size(), size);
  EXPECT_EQ(launched_, std::vector<std::string>{TempPath("ride.csv")});

  // Cancel writes nothing.
  ui().QueuePickerCancel();
  doc_.OnExportCsv(nullptr);
  EXPECT_FALSE(std::filesystem::exists(TempPath("s710-cycling-metric.csv")));
  EXPECT_EQ(ui().boxes.size(), 4u);
}

TEST_F(CsvExportTest, AFailedExportAsksNothing) {
  ui().QueueSaveFile(TempPath("missing/ride.csv"));
  ui().QueueAnswer(IDOK);  // the export's own message
  doc_.OnExportCsv(nullptr);
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text.find("Do you want to open it now?"), std::string::npos);
  EXPECT_TRUE(launched_.empty());
}

}  // namespace
