// Every printout of the diary, printed to PDF as a user prints it (GTK's
// print dialog, its file printer) on the seeded diary: the reports of the
// catalogue, charts, the Calendar and the records. Each page is read back as
// the texts drawn on it: none reaches past the paper's edge, and none is
// written over another. The layout tests run a second time at a 1.25 times
// larger screen font (GDK_DPI_SCALE=1.25), where the same holds.
//
// ZOLM_PRINTOUT_DIR=<folder> keeps the PDFs there (the larger font's under
// "large/") for a person to look at.
#include <gtest/gtest.h>
#include <wx/cmndata.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/gui/ActivityImageList.h"
#include "core/gui/PrintCanvas.h"
#include "core/records/MealItem.h"
#include "core/text/Period.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/ReportInfo.h"
#include "shell/frame/Startup.h"
#include "tests/layout/SeededDiary.h"
#include "tests/support/FilePrint.h"
#include "tests/support/GuiPump.h"
#include "tests/support/PrintDialogAnswer.h"
#include "tests/support/QuickViewHostFrame.h"
#include "views/PrintHelper.h"
#include "views/ViewFeatures.h"
#include "views/chart/ChartKinds.h"
#include "views/report/ReportCatalogue.h"

namespace {

class PrintoutTable;

struct SPrintoutCase {
  const char* name;  // also the PDF's file name
  // Prints the printout to PDF; the PDF's path ("" when nothing printed).
  std::function<std::string(PrintoutTable&)> print;
};

void PrintTo(const SPrintoutCase& row, std::ostream* out) { *out << row.name; }

// The paper the tests print on: A4 in points.
constexpr double kPaperWidth = 595, kPaperHeight = 842;

class PrintoutTable : public SeededDiaryTest, public ::testing::WithParamInterface<SPrintoutCase> {
 public:
  // The records' month (the seeded day and the 30 days before it).
  static CPeriod RecordsPeriod() {
    CPeriod period;
    period.type = kPeriodPast30Days;
    period.Compute();
    return period;
  }
  static SREPORTINFO Report(int section, int kind, const char* title, int activity = 0) {
    SREPORTINFO info;
    info.nSection = section;
    info.nReport = kind;
    info.nParam = activity;
    info.strTitle = title;
    return info;
  }
  static SCHARTINFO Chart(int section, int kind, const char* title, int field = 0) {
    SCHARTINFO chart;
    chart.nSection = section;
    chart.nChart = kind;
    chart.strTitle = title;
    chart.nCustomFieldId = field;
    return chart;
  }

  // A quick view shown as the main frame shows it, then printed.
  std::string PrintView(CQVBaseWnd* view) {
    host_ = new CQuickViewHostFrame(GetParam().name, wxPoint(0, 0), wxSize(1000, 640), wxSize(1000, 640), false);
    host_->Show();
    quickView_ = std::make_unique<CQuickView>(view, GetParam().name, FALSE);
    quickView_->Activate();
    PumpShown(host_);
    return PrintThroughDialogToPdf([this] { return quickView_->FilePrint(true); });
  }
  // A record's printout, as its editor's Print button starts it.
  static std::string PrintRecord(const std::function<void()>& print) {
    return PrintThroughDialogToPdf([&] {
      print();
      return true;
    });
  }
  CWorkout& strength() { return strength_; }
  std::vector<CWorkoutSet>& strengthSets() { return strengthSets_; }
  CMeal& meal() { return meal_; }
  std::vector<CMealItem>& mealItems() { return mealItems_; }
  CHealth& health() { return health_; }
  using SeededDiaryTest::doc;

 protected:
  void SetUp() override {
    SeededDiaryTest::SetUp();
    // What the program has once it runs: the day and month names and the
    // activities' pictures.
    InitStartupLists();
    doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
  }
  void TearDown() override {
    quickView_.reset();
    if (host_ != nullptr) host_->Destroy();
    PumpIdle();
    SeededDiaryTest::TearDown();
  }

  CQuickViewHostFrame* host_ = nullptr;
  std::unique_ptr<CQuickView> quickView_;
};

std::string Describe(const SPdfText& t) {
  std::ostringstream out;
  out << '"' << t.text << "\" (" << t.font << " " << t.size << ") at " << t.left << "," << t.top << "-" << t.right
      << "," << t.bottom;
  return out.str();
}

// The faults of one printed page: a text past the paper's edge, two texts
// written over each other.
void ExpectPageSound(const std::vector<SPdfText>& texts) {
  for (const SPdfText& t : texts) {
    EXPECT_TRUE(t.left >= 0 && t.top >= 0 && t.right <= kPaperWidth && t.bottom <= kPaperHeight)
        << "past the paper's edge: " << Describe(t);
  }
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const SPdfText& a = texts[i];
      const SPdfText& b = texts[j];
      const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
      const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
      // Glyphs a kerning pair moves together overlap by less.
      const double least = std::min(a.size, b.size);
      EXPECT_FALSE(across > 0.25 * least && down > 0.4 * least)
          << "written over each other: " << Describe(a) << " and " << Describe(b);
    }
}

TEST_P(PrintoutTable, FitsThePaperAtEitherFont) {
  const SPrintoutCase& row = GetParam();
  // The path users take: GTK's print operation through its dialog.
  const std::string pdf = row.print(*this);
  ASSERT_FALSE(pdf.empty());
  const int pages = PdfPageCount(pdf);
  ASSERT_GE(pages, 1);
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::vector<SPdfText> texts = PdfPageTexts(pdf, page);
    EXPECT_FALSE(texts.empty());
    ExpectPageSound(texts);
  }
  const char* keepEnv = std::getenv("ZOLM_PRINTOUT_DIR");
  if (keepEnv != nullptr) {
    const std::string kept = std::string(keepEnv) + (std::getenv("GDK_DPI_SCALE") != nullptr ? "/large" : "");
    std::filesystem::create_directories(kept);
    std::filesystem::copy_file(pdf, kept + "/" + row.name + ".pdf", std::filesystem::copy_options::overwrite_existing);
  }
}

const SPrintoutCase kPrintouts[] = {
    {"report-all-meals",
     [](PrintoutTable& t) {
       return t.PrintView(CreateQVMealListWnd(&t.doc(),
                                              PrintoutTable::Report(kSectionDiet, kReportKindAllMeals, "All Meals"),
                                              PrintoutTable::RecordsPeriod(), nullptr));
     }},
    {"report-calorie-intake",
     [](PrintoutTable& t) {
       return t.PrintView(CreateQVMealListWnd(
           &t.doc(), PrintoutTable::Report(kSectionDiet, kReportKindEnergy, "Calorie Intake and Expenditure"),
           PrintoutTable::RecordsPeriod(), nullptr));
     }},
    {"report-daily-nutrients",
     [](PrintoutTable& t) {
       return t.PrintView(CreateQVMealListWnd(
           &t.doc(), PrintoutTable::Report(kSectionDiet, kReportKindDailyNutrients, "Daily Nutrients"),
           PrintoutTable::RecordsPeriod(), nullptr));
     }},
    {"report-nutrient-summary",
     [](PrintoutTable& t) {
       return t.PrintView(CreateQVMealListWnd(
           &t.doc(), PrintoutTable::Report(kSectionDiet, kReportKindNutrientSummary, "Nutrient Summary"),
           PrintoutTable::RecordsPeriod(), nullptr));
     }},
    {"report-all-workouts",
     [](PrintoutTable& t) {
       return t.PrintView(
           CreateQVActivityWnd(&t.doc(), PrintoutTable::Report(kSectionWorkouts, kReportKindActivity, "All Workouts"),
                               PrintoutTable::RecordsPeriod(), nullptr));
     }},
    {"report-running",
     [](PrintoutTable& t) {
       return t.PrintView(
           CreateQVActivityWnd(&t.doc(), PrintoutTable::Report(kSectionWorkouts, kReportKindActivity, "Running", 4),
                               PrintoutTable::RecordsPeriod(), nullptr));
     }},
    {"report-health-records",
     [](PrintoutTable& t) {
       return t.PrintView(
           CreateQVHealthListWnd(&t.doc(), PrintoutTable::Report(kSectionHealth, kReportKindHealth, "Health Records"),
                                 PrintoutTable::RecordsPeriod(), nullptr));
     }},
    {"chart-energy-intake",
     [](PrintoutTable& t) {
       return t.PrintView(CreateQVGraphWnd(&t.doc(), PrintoutTable::Chart(0, 0, "Energy Intake and Expenditure"),
                                           PrintoutTable::RecordsPeriod(), nullptr));
     }},
    {"chart-pace",
     [](PrintoutTable& t) {
       return t.PrintView(
           CreateQVGraphWnd(&t.doc(), PrintoutTable::Chart(2, 17, "Pace"), PrintoutTable::RecordsPeriod(), nullptr));
     }},
    {"chart-blood-pressure",
     [](PrintoutTable& t) {
       return t.PrintView(CreateQVGraphWnd(&t.doc(), PrintoutTable::Chart(3, 23, "Blood Pressure"),
                                           PrintoutTable::RecordsPeriod(), nullptr));
     }},
    {"calendar", [](PrintoutTable& t) { return t.PrintView(CreateQVCalendar(&t.doc(), nullptr)); }},
    {"record-strength-workout",
     [](PrintoutTable& t) {
       return t.PrintRecord(
           [&] { CWorkoutPrintHelper(&t.doc()).PrintRecordWithDetails(t.strength(), t.strengthSets()); });
     }},
    {"record-meal",
     [](PrintoutTable& t) {
       return t.PrintRecord([&] { CMealPrintHelper(&t.doc()).PrintRecordWithDetails(t.meal(), t.mealItems()); });
     }},
    {"record-health",
     [](PrintoutTable& t) { return t.PrintRecord([&] { CHealthPrintHelper(&t.doc()).PrintRecord(t.health()); }); }},
};

INSTANTIATE_TEST_SUITE_P(Diary, PrintoutTable, ::testing::ValuesIn(kPrintouts),
                         [](const ::testing::TestParamInfo<SPrintoutCase>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
