// Record printing on the recording canvas: the job's protocol and its
// failures, the page furniture, page breaks, bands and notes, and the health
// record's printout; a few jobs go through the file printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <tuple>
#include <vector>

#include "core/records/Health.h"
#include "core/records/HealthBlobs.h"
#include "core/text/LocaleFormat.h"
#include "core/records/Meal.h"
#include "core/db/TypedName.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/RecordingPrintCanvas.h"
#include "tests/views/RecordBodyFixture.h"
#include "views/PrintHelper.h"

namespace {

constexpr int kW = 2000;
constexpr int kBottom = -2800;

// A printout whose body the test writes.
class CScriptedPrintout : public CPrintHelper {
 public:
  explicit CScriptedPrintout(CZynDoc* doc) : CPrintHelper(doc) {}
  std::function<void(CScriptedPrintout&)> body;
  void Run() {
    static const CWorkout workout;
    PrintRecord(workout);
  }
  using CPrintHelper::BreakLine;
  CPrintCanvas& Canvas() { return *m_pDC; }

 protected:
  void PrintBody() override {
    if (body) body(*this);
  }
};

}  // namespace

class PrintHelperTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    SetClockForTest(CTime(2026, 6, 20, 12, 0, 0).GetTime());
    locale_.answers = SLocaleAnswers::UnitedStates();
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    g_currentProfile.Name = "Ann";
    g_currentProfile.PrefUnits = 1;
    CPrintHelper::SetScreenPpiForTest(96);
    CPrintHelper::SetPrintTargetForTest([this]() -> CPrintCanvas* { return cancel_ ? nullptr : &canvas_; });
  }
  void TearDown() override {
    CPrintHelper::SetPrintTargetForTest({});
    CPrintHelper::SetScreenPpiForTest(0);
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    ResetClock();
    DocDataTest::TearDown();
  }

  // The text at a place of a page, or "" when none is there.
  std::string At(int x, int y, int page = 1) const {
    for (const auto& t : canvas_.texts)
      if (t.x == x && t.y == y && t.page == page) return t.text;
    return "";
  }
  const CRecordingPrintCanvas::Text& Expect(const std::string& text, int x, int y, int page = 1) {
    const CRecordingPrintCanvas::Text* found = nullptr;
    for (const auto& t : canvas_.texts)
      if (t.text == text && t.page == page && (!found || (t.x == x && t.y == y))) found = &t;
    static const CRecordingPrintCanvas::Text none{};
    if (!found) {
      ADD_FAILURE() << "\"" << text << "\" not printed on page " << page;
      return none;
    }
    EXPECT_EQ(x, found->x) << text;
    EXPECT_EQ(y, found->y) << text;
    return *found;
  }

  CFixedLocaleProvider locale_;
  CRecordingPrintCanvas canvas_{PrintSize{200, 280}, PrintRect{0, 0, kW, kBottom}};
  bool cancel_ = false;
};

// The job: a cancelled dialog draws nothing; otherwise one document named
// alike for every kind of record, one page with header, body and footer.
TEST_F(PrintHelperTest, JobDrawsHeaderAndFooterInTheDocumentOfEveryRecordKind) {
  cancel_ = true;
  CScriptedPrintout cancelled(&doc());
  cancelled.Run();
  EXPECT_TRUE(canvas_.events.empty());
  EXPECT_TRUE(canvas_.texts.empty());
  EXPECT_TRUE(ui().boxes.empty());
  cancel_ = false;

  // Each kind's job is named after its record, as the preview is titled.
  const std::vector<std::pair<std::string, std::function<void()>>> kinds = {
      {"Halvetra Health Record", [&] { CHealthPrintHelper(&doc()).PrintRecord(CHealth()); }},
      {"Halvetra Workout", [&] { CWorkoutPrintHelper(&doc()).PrintRecord(CWorkout()); }},
      {"Halvetra Meal", [&] { CMealPrintHelper(&doc()).PrintRecord(CMeal()); }},
  };
  for (const auto& [name, print] : kinds) {
    SCOPED_TRACE(name);
    canvas_ = CRecordingPrintCanvas{PrintSize{200, 280}, PrintRect{0, 0, kW, kBottom}};
    print();
    EXPECT_EQ(name, canvas_.documentName);
    ASSERT_GE(canvas_.events.size(), 4u);
    EXPECT_EQ("StartDoc " + name, canvas_.events.front());
    EXPECT_EQ("StartPage", canvas_.events[1]);
    EXPECT_EQ("EndPage", canvas_.events[canvas_.events.size() - 2]);
    EXPECT_EQ("EndDoc", canvas_.events.back());
  }

  // Header and footer of the last page, with the fonts by the screen.
  const auto& title = Expect("Halvetra - Ann", 100, -100);
  EXPECT_EQ(36, title.height);
  EXPECT_EQ(FW_BOLD, title.weight);
  const std::string today = FormatShortDate(CTime::GetCurrentTime());
  const auto& date = Expect(today, kW - static_cast<int>(today.size()) * 18 - 100, -100);
  EXPECT_EQ(FW_NORMAL, date.weight);
  EXPECT_EQ(36, date.height);
  const std::string notice = LoadResString(IDS_LEGAL_NOTICE);
  const std::string web = LoadResString(IDS_WEB_ADDRESS);
  const int footer = kBottom + 36 + 100;
  Expect(notice, 100, footer);
  Expect("Page 1", kW - 6 * 18 - 100, footer);  // as the reports' footers read
  // Centred on the page, the web address would run into the notice: it
  // keeps two widths of "M" clear of it on the same row.
  ASSERT_GT(100 + static_cast<int>(notice.size()) * 18 + 36, (kW - static_cast<int>(web.size()) * 18) / 2);
  Expect(web, 100 + static_cast<int>(notice.size()) * 18 + 36, footer);
  EXPECT_TRUE(ui().boxes.empty());

  // 120 pixels per inch: 45 units.
  CPrintHelper::SetScreenPpiForTest(120);
  canvas_ = CRecordingPrintCanvas{PrintSize{200, 280}, PrintRect{0, 0, kW, kBottom}};
  CScriptedPrintout(&doc()).Run();
  ASSERT_TRUE(canvas_.Find("Halvetra - Ann"));
  EXPECT_EQ(45, canvas_.Find("Halvetra - Ann")->height);
}

// Breaks below page bottom + 190 (rows 40 lower); a new page repeats the
// header, continues at -200 and numbers its footer 2. Bands are grey bars
// with a bold label, the text font selected after.
TEST_F(PrintHelperTest, PageBreaksAndLabelBands) {
  struct Case {
    const char* name;
    bool row;
    int y;
    bool breaks;
  };
  const Case cases[] = {
      {"on the line", false, -2610, false},
      {"below the line", false, -2611, true},
      {"row on the line", true, -2570, false},
      {"row below the line", true, -2571, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas_ = CRecordingPrintCanvas{PrintSize{200, 280}, PrintRect{0, 0, kW, kBottom}};
    CScriptedPrintout printout(&doc());
    int y = c.y;
    bool broke = false;
    printout.body = [&](CScriptedPrintout& p) {
      broke = c.row ? p.NewPageBeforeRow(y) : p.NewPageIfNeeded(y);
      p.Canvas().TextOut(100, y, "row");
    };
    printout.Run();
    EXPECT_EQ(c.breaks, broke);
    EXPECT_EQ(c.breaks ? -200 : c.y, y);
    EXPECT_EQ(c.breaks ? 2 : 1, canvas_.pagesStarted);
    if (c.breaks) {
      EXPECT_EQ("Page 1", At(kW - 6 * 18 - 100, kBottom + 136, 1));
      EXPECT_EQ("Page 2", At(kW - 6 * 18 - 100, kBottom + 136, 2));
      EXPECT_EQ("Halvetra - Ann", At(100, -100, 2));
      EXPECT_EQ("row", At(100, -200, 2));
      const std::vector<std::string> expected = {"StartDoc Halvetra Workout", "StartPage", "EndPage",
                                                 "StartPage", "EndPage", "EndDoc"};
      EXPECT_EQ(expected, canvas_.events);
    }
  }

  canvas_ = CRecordingPrintCanvas{PrintSize{200, 280}, PrintRect{0, 0, kW, kBottom}};
  CScriptedPrintout band(&doc());
  int weightAfter = 0;
  band.body = [&](CScriptedPrintout& p) {
    p.DrawLabelBand(100, -200, 950, -240, "General");
    weightAfter = p.Canvas().GetFont()->GetWeight();
  };
  band.Run();
  ASSERT_EQ(1u, canvas_.fillRects.size());
  EXPECT_EQ((PrintRect{100, -200, 950, -242}), canvas_.fillRects[0].rect);
  EXPECT_EQ(RGB(192, 192, 192), canvas_.fillRects[0].colour);
  EXPECT_TRUE(canvas_.lines.empty());
  EXPECT_EQ(FW_BOLD, Expect("General", 102, -200).weight);
  EXPECT_EQ(FW_NORMAL, weightAfter);
}

// Notes: the band and the wrapped text without prefix processing; empty
// notes print the band alone; notes that do not fit start on a new page,
// and notes longer than a page go on over further pages.
TEST_F(PrintHelperTest, NotesWrapMoveAndContinue) {
  auto print = [&](int y, const std::string& notes) {
    canvas_ = CRecordingPrintCanvas{PrintSize{200, 280}, PrintRect{0, 0, kW, kBottom}};
    CScriptedPrintout printout(&doc());
    printout.body = [&](CScriptedPrintout& p) { p.PrintNotes(y, notes); };
    printout.Run();
  };

  // 1800 units hold 100 characters of 18.
  const std::string word(60, 'a');
  print(-650, "Salt & pepper " + word + " " + word);
  Expect("Notes", 102, -650);
  EXPECT_EQ((PrintRect{100, -650, kW - 100, -692}), canvas_.fillRects.at(0).rect);
  Expect("Salt & pepper " + word, 100, -700);
  Expect(word, 100, -736);
  EXPECT_EQ(1, canvas_.pagesStarted);

  print(-650, "");
  Expect("Notes", 102, -650);
  EXPECT_EQ(1u, canvas_.fillRects.size());

  // Three lines: lowest point y - 108 - 100. At -2402 it stays (-2610), at
  // -2403 it moves.
  const std::string three = word + " " + word + " " + word;
  print(-2402, three);
  EXPECT_EQ(1, canvas_.pagesStarted);
  Expect("Notes", 102, -2402);
  print(-2403, three);
  EXPECT_EQ(2, canvas_.pagesStarted);
  Expect("Notes", 102, -200, 2);
  Expect(word, 100, -250, 2);
  EXPECT_EQ("", At(102, -2403, 1));

  // Notes longer than a page: every line printed, none below the break line.
  std::string many;
  for (int i = 0; i < 150; ++i) many += "line " + std::to_string(i) + "\n";
  print(-200, many);
  EXPECT_EQ(3, canvas_.pagesStarted);
  int lines = 0;
  for (const auto& t : canvas_.texts) {
    if (t.text.rfind("line ", 0) != 0) continue;
    ++lines;
    EXPECT_GE(t.y - 36, kBottom + 190) << t.text << " on page " << t.page;
  }
  EXPECT_EQ(150, lines);
  Expect("line 0", 100, -250, 1);
  EXPECT_EQ(1, std::count_if(canvas_.texts.begin(), canvas_.texts.end(),
                             [](const auto& t) { return t.text == "Notes"; }));
  Expect("Page 3", kW - 6 * 18 - 100, kBottom + 136, 3);
}

// A document or page that cannot start or end stops the job: the job is
// ended, nothing more is drawn and the user is told.
TEST_F(PrintHelperTest, PrinterFailuresEndTheJobAndAreReported) {
  struct Case {
    const char* call;
    int at;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"StartDoc", 1, {"StartDoc Halvetra Workout"}},
      {"StartPage", 1, {"StartDoc Halvetra Workout", "StartPage", "AbortDoc"}},
      {"EndPage", 1, {"StartDoc Halvetra Workout", "StartPage", "EndPage", "AbortDoc"}},
      {"StartPage", 2, {"StartDoc Halvetra Workout", "StartPage", "EndPage", "StartPage", "AbortDoc"}},
      {"EndDoc", 1, {"StartDoc Halvetra Workout", "StartPage", "EndPage", "StartPage", "EndPage", "EndDoc", "AbortDoc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.at));
    canvas_ = CRecordingPrintCanvas{PrintSize{200, 280}, PrintRect{0, 0, kW, kBottom}};
    canvas_.refuse = c.call;
    canvas_.refuseAt = c.at;
    ui().boxes.clear();
    ui().QueueAnswer(IDOK);
    CScriptedPrintout printout(&doc());
    printout.body = [](CScriptedPrintout& p) {
      int y = -2700;
      p.NewPageIfNeeded(y);
      p.Canvas().TextOut(100, y, "after the break");
    };
    printout.Run();
    EXPECT_EQ(c.events, canvas_.events);
    ASSERT_EQ(1u, ui().boxes.size());
    EXPECT_EQ("The record could not be printed.", ui().boxes[0].text);
    EXPECT_TRUE(ui().boxes[0].flags & MB_ICONERROR);
    const bool drawnAfter = canvas_.Find("after the break") != nullptr;
    EXPECT_EQ(std::string(c.call) == "EndDoc", drawnAfter);
  }
}

// --- The health record ----------------------------------------------------------

class HealthPrintoutTest : public PrintHelperTest {
 protected:
  static BLOBEX Measurements(std::initializer_list<std::pair<int, float>> values) {
    BLOBEX blob;
    EnsureBlobFixedPart(blob, kBodyMeasurementsSize);
    for (const auto& [i, v] : values) WriteBodyMeasurement(blob, i, v);
    return blob;
  }
  static BLOBEX Markers(std::initializer_list<std::pair<const char*, float>> values,
                        const std::vector<SUserMarkerValue>& user = {}) {
    BLOBEX blob;
    EnsureBlobFixedPart(blob, kBloodMarkersFixedSize);
    for (const auto& [name, v] : values)
      for (const STrackedItem& row : kMarkerTable)
        if (std::strcmp(row.name, name) == 0) WriteBuiltinMarker(blob, row.bit, v);
    if (!user.empty()) WriteUserMarkers(blob, user);
    return blob;
  }
  WORD AddTypedName(WORD type, const std::string& name) {
    CTypedName record(type);
    record.Name = name;
    EXPECT_TRUE(doc().AddNewTypedName(record));
    return record.Id;
  }
  CHealth Full() {
    CHealth h;
    h.Date = CTime(2026, 6, 19, 7, 5, 9);
    h.Weight = 70.0f;
    h.Health_Data = kHealthSleepCurrentForm;
    h.Body_Fat = 21.5f;
    h.BPM = 58;
    h.BP_Systolic = 120;
    h.BP_Diastolic = 80;
    h.Activity_Level = 1;
    h.Mood = 1;
    h.Sleep_Hours = 450;
    h.Sleep = 1;
    h.Field_Int_1 = static_cast<std::int16_t>(AddTypedName(kTypeCustomField, "Steps"));
    h.Field_Double_1 = 8000.0f;
    h.Field_Int_2 = 999;  // no definition: skipped
    h.Field_Double_2 = 5.0f;
    h.Body_Measurements = Measurements({{0, 38.0f}, {5, 81.5f}, {6, 95.0f}});
    h.Blood_Markers = Markers({{"Glucose", 95.0f}, {"Cholesterol", 186.0f}, {"Iron", 80.0f},
                               {"Albumin", 4.2f}, {"Sodium", 140.0f}});
    h.Notes = "Felt fine";
    return h;
  }
  void Print(const CHealth& h) {
    canvas_ = CRecordingPrintCanvas{PrintSize{200, 280}, PrintRect{0, 0, kW, kBottom}};
    CHealthPrintHelper(&doc()).PrintRecord(h);
  }
};

TEST_F(HealthPrintoutTest, ARecordPrintsItsBandsRowsAndNotes) {
  const CHealth h = Full();
  Print(h);
  EXPECT_EQ(1, canvas_.pagesStarted);
  Expect("General", 102, -200);
  Expect("Custom Fields", 1002, -200);
  const std::vector<std::pair<std::string, std::string>> general = {
      {"Date & time:", FormatShortDate(h.Date) + " " + FormatTimeOfDayShort(h.Date)},
      {"Weight:", "70 kg"},
      {"Body fat:", "21.5 %"},
      {"Heart rate:", "58 bpm"},
      {"Blood pressure:", "120/80 mmHg"},
      {"Activity level:", "Moderate (mostly standing)"},
      {"Mood:", "Great"},
  };
  int y = -250;
  for (const auto& [label, value] : general) {
    Expect(label, 100, y);
    EXPECT_EQ(value, At(500, y)) << label;
    y -= 50;
  }
  Expect("Steps: 8000", 1000, -250);
  EXPECT_EQ("", At(1000, -300));
  Expect("Sleep", 1002, -500);
  Expect("Hours:", 1000, -550);
  EXPECT_EQ("7:30", At(1175, -550));
  Expect("Quality:", 1500, -550);
  EXPECT_EQ("Enough", At(1675, -550));
  Expect("Body Measurements", 102, -650);
  Expect("Blood Markers", 1002, -650);
  const std::vector<std::tuple<int, int, std::string, std::string>> rows = {
      {100, -700, "Neck:", "38 cm"},       {100, -750, "Waist:", "81.5 cm"},
      {100, -800, "Hip:", "95 cm"},
      // Each marker with its unit.
      {1000, -700, "Albumin:", "4.2 g/dL"},
      {1000, -750, "Cholesterol:", "186 mg/dL"},
      {1000, -800, "Glucose:", "95 mg/dL"},
      {1000, -850, "Iron:", "80 \u00B5g/dL"},
      {1000, -900, "Sodium:", "140 mmol/L"},
  };
  for (const auto& [x, ry, label, value] : rows) {
    Expect(label, x, ry);
    EXPECT_EQ(value, At(x == 100 ? 300 : 1350, ry)) << label;
  }
  Expect("Notes", 102, -1000);
  Expect("Felt fine", 100, -1050);
}

// Measurements kept in centimetres print in the profile's unit as the
// editor and the Journal show them, to the hundredth of an inch: 81.5 cm is
// 32.09 in (81.5 / 2.54 = 32.087), 95 cm 37.4 in (37.402); a blob of
// centimetres without a value prints no band.
TEST_F(HealthPrintoutTest, MeasurementsPrintInTheProfilesUnit) {
  CHealth h = Full();
  h.Body_Measurements.clear();
  ASSERT_TRUE(WriteBodyMeasurementIn(h.Body_Measurements, 5, 81.5f, true));
  ASSERT_TRUE(WriteBodyMeasurementIn(h.Body_Measurements, 6, 95.0f, true));
  g_currentProfile.PrefUnits = 0;
  Print(h);
  Expect("Waist:", 100, -700);
  EXPECT_EQ("32.09 in", At(300, -700));
  EXPECT_EQ("37.4 in", At(300, -750));
  ASSERT_TRUE(WriteBodyMeasurementIn(h.Body_Measurements, 5, 0.0f, false));
  ASSERT_TRUE(WriteBodyMeasurementIn(h.Body_Measurements, 6, 0.0f, false));
  h.Blood_Markers.clear();
  Print(h);
  EXPECT_FALSE(canvas_.Find("Body Measurements"));
}

TEST_F(HealthPrintoutTest, MissingValuesOlderSleepAndNoBlobs) {
  CHealth h = Full();
  h.Weight = 0.0f;
  h.BP_Systolic = 0;
  h.Health_Data = 0;
  h.Sleep = 0x0703;
  h.Sleep_Hours = 0;
  h.Body_Measurements = Measurements({});  // zeros, as an editor holds it before storing
  h.Blood_Markers.clear();
  Print(h);
  Expect("Weight:", 100, -300);
  EXPECT_EQ("", At(500, -300));
  Expect("Blood pressure:", 100, -450);
  EXPECT_EQ("", At(500, -450));
  EXPECT_EQ("7:00", At(1175, -550));
  EXPECT_EQ("Not enough", At(1675, -550));
  EXPECT_FALSE(canvas_.Find("Body Measurements"));
  EXPECT_FALSE(canvas_.Find("Blood Markers"));
  Expect("Notes", 102, -650);

  // A diastolic pressure alone prints no pressure.
  h = Full();
  h.BP_Systolic = 0;
  Print(h);
  Expect("Blood pressure:", 100, -450);
  EXPECT_EQ("", At(500, -450));
}

// Markers of the user's own first; one whose name is gone is skipped; a
// column longer than the page goes on at -200 of the next page.
TEST_F(HealthPrintoutTest, UserMarkersAndALongMarkerColumn) {
  CHealth h = Full();
  std::vector<SUserMarkerValue> user;
  user.push_back({AddTypedName(kTypeBloodMarker, "Ferritin"), 80.0f});
  user.push_back({4321, 1.0f});  // no typed name
  for (int i = 0; i < 44; ++i)
    user.push_back({AddTypedName(kTypeBloodMarker, "M" + std::to_string(i)), 1.0f + i});
  h.Blood_Markers = Markers({{"Albumin", 42.0f}}, user);
  Print(h);
  Expect("Ferritin:", 1000, -700);
  EXPECT_EQ("80", At(1350, -700));
  Expect("M0:", 1000, -750);
  // Rows from -700 every 50: row 38 would reach below -2610.
  Expect("M36:", 1000, -700 - 50 * 37);
  EXPECT_EQ(2, canvas_.pagesStarted);
  Expect("M37:", 1000, -200, 2);
  Expect("M43:", 1000, -500, 2);
  Expect("Albumin:", 1000, -550, 2);
  Expect("Notes", 102, -650, 2);
  // The measurements stayed on the first page.
  Expect("Neck:", 100, -700, 1);
  EXPECT_TRUE(ui().boxes.empty());
}

// Through the file printer: PostScript turned into PDF, one page for a
// record that fits, two for the long marker column.
TEST_F(HealthPrintoutTest, PrintsToAFileThroughTheToolkitsPrinter) {
  CPrintHelper::SetPrintTargetForTest({});
  auto printToPdf = [&](const CHealth& h, const std::string& name) {
    return PrintRecordToPdf([&] { CHealthPrintHelper(&doc()).PrintRecord(h); }, home().Root(), name);
  };

  const CHealth one = Full();
  const std::string pdf = printToPdf(one, "health");
  EXPECT_NE(std::string::npos, RunCommand("pdfinfo '" + pdf + "'").find("Pages:           1"));
  const std::string text = RunCommand("pdftotext -layout '" + pdf + "' -");
  // PostScript's font encoding prints the hyphen as a minus sign.
  for (const char* expected : {"Halvetra", "Ann", "General", "Custom Fields", "Sleep", "Blood Markers",
                               "Notes", "Felt fine", "Steps: 8000", "Cholesterol:", "186 mg/dL"})
    EXPECT_NE(std::string::npos, text.find(expected)) << expected << "\n" << text;

  CHealth two = Full();
  std::vector<SUserMarkerValue> user;
  for (int i = 0; i < 45; ++i) user.push_back({AddTypedName(kTypeBloodMarker, "Marker" + std::to_string(i)), 1.0f});
  two.Blood_Markers = Markers({}, user);
  const std::string pdf2 = printToPdf(two, "health2");
  EXPECT_NE(std::string::npos, RunCommand("pdfinfo '" + pdf2 + "'").find("Pages:           2"));
  const std::string page2 = RunCommand("pdftotext -f 2 -l 2 '" + pdf2 + "' -");
  EXPECT_NE(std::string::npos, page2.find("Marker44:")) << page2;
  EXPECT_NE(std::string::npos, page2.find("Notes")) << page2;
  EXPECT_TRUE(ui().boxes.empty());
}
