// Printing a workout page: the print loop's one page with its fonts, and a
// real job printed to a file and read back as PDF.
#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/frame.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "core/gui/PrintCanvas.h"
#include "platform/LocaleProvider.h"
#include "tests/support/FilePrint.h"
#include "tests/support/GuiPump.h"
#include "tests/support/RecordingPrintCanvas.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestEnv.h"
#include "tests/viewer/gui/ViewerGuiTest.h"
#include "viewer/HRMDoc.h"
#include "viewer/PrintLayout.h"
#include "viewer/ViewerState.h"
#include "viewer/gui/FileView.h"
#include "viewer/gui/ViewerDialogs.h"

using namespace viewer;

namespace {

SLocaleAnswers NoHourZero() {
  SLocaleAnswers answers = SLocaleAnswers::Germany();
  answers.hourLeadingZero = false;
  return answers;
}

class FilePrintTest : public ViewerGuiTest {
 protected:
  FilePrintTest() : ViewerGuiTest(NoHourZero()) {}
  void SetUp() override {
    ViewerGuiTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "view", wxPoint(0, 0), wxSize(900, 600));
    frame_->Show();
    PumpShown(frame_);
    ASSERT_TRUE(doc_.OnOpenDocument(std::string(ZOLM_SOURCE_DIR) +
                                    "/tests/data/hrm/s710-cycling-metric.hrm"));
    view_ = new CFileView(frame_, &doc_);
    view_->SetSize(0, 0, 900, 600);
    view_->LayoutChart();
  }
  void TearDown() override {
    frame_->Destroy();
    PumpIdle();
    ViewerPrintData() = wxPrintData();
    ViewerGuiTest::TearDown();
  }
  // Prints to a file without the dialog; the PDF's path.
  std::string PrintToPdf(wxPaperSize paper) {
    const std::string ps = home().Root() + "/page.ps";
    const std::string pdf = home().Root() + "/page.pdf";
    wxPrintData data;
    data.SetPaperId(paper);
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(ps);
    ViewerPrintData() = data;
    EXPECT_TRUE(view_->OnFilePrint(false));
    EXPECT_FALSE(view_->HasPrintFonts());
    std::filesystem::remove(pdf);
    RunCommand("ps2pdf '" + ps + "' '" + pdf + "' 2>&1");
    return pdf;
  }

  wxFrame* frame_ = nullptr;
  CHRMDoc doc_;
  CFileView* view_ = nullptr;
};

TEST_F(FilePrintTest, OnePageWithItsFontsOnlyDuringTheJob) {
  CRecordingPrintCanvas canvas;
  CPrintInfo info;
  const int before = CPrintFont::GetLiveCount();
  EXPECT_EQ(RunPrintLoop(*view_, canvas, info), 1);
  EXPECT_EQ(info.GetMaxPage(), 1);
  EXPECT_EQ(CPrintFont::GetLiveCount(), before);
  EXPECT_FALSE(view_->HasPrintFonts());
  const CRecordingPrintCanvas::Text* title = canvas.Find("Quorvel\xC2\xAE Viewer");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->pageX, 100);
  EXPECT_EQ(title->pageY, -100);
  EXPECT_GE(title->weight, FW_BOLD);
  ASSERT_NE(canvas.Find("1:13:15.0"), nullptr);
  // Heart rate, speed and altitude are listed, each with the unit the
  // statistics list names (the file is metric); cadence and power are not.
  ASSERT_NE(canvas.Find("HR (bpm)"), nullptr);
  EXPECT_EQ(canvas.Find("HR (bpm)")->pageY, -1300);
  EXPECT_NE(canvas.Find("Speed (km/h)"), nullptr);
  EXPECT_NE(canvas.Find("Altitude (m)"), nullptr);
  EXPECT_EQ(canvas.Find("Cadence (rpm)"), nullptr);
  EXPECT_EQ(canvas.Find("HR"), nullptr);
  EXPECT_EQ(canvas.Find("Notes:")->pageY, -1550);
  const CPrintFont large(79, "MS Sans Serif", FW_NORMAL, false);
  // The figures' columns stand clear of the widest name with its unit.
  const CRecordingPrintCanvas::Text* min = canvas.Find("Min");
  ASSERT_NE(min, nullptr);
  for (const char* name : {"HR (bpm)", "Speed (km/h)", "Altitude (m)"}) {
    const CRecordingPrintCanvas::Text* row = canvas.Find(name);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_LE(row->pageX + CRecordingPrintCanvas::MeasureOnPage(&large, name).cx + kPrintLabelGap,
              min->pageX)
        << name;
  }
  // The web address centred on the drawing area.
  const CRecordingPrintCanvas::Text* web = canvas.Find(kViewerWebAddress);
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->pageX, (2050 - CRecordingPrintCanvas::MeasureOnPage(&large, kViewerWebAddress).cx) / 2);

  // A curve unticked in the list is not listed.
  view_->OnCurveChecked(kCurveSpeed, 0);
  CRecordingPrintCanvas again;
  CPrintInfo info2;
  RunPrintLoop(*view_, again, info2);
  EXPECT_EQ(again.Find("Speed (km/h)"), nullptr);
  EXPECT_EQ(again.Find("Altitude (m)")->pageY, -1350);
}

TEST_F(FilePrintTest, PrintedToAFileGivesOnePdfPage) {
  if (RunCommand("command -v pdfinfo").empty() || RunCommand("command -v ps2pdf").empty())
    GTEST_SKIP() << "poppler-utils or ghostscript missing";
  // The PostScript writer converts text through the C library's character
  // set, as the program's start-up leaves it.
  const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "C.UTF-8");
  const std::string pdf = PrintToPdf(wxPAPER_LETTER);
  std::setlocale(LC_CTYPE, ctype.c_str());
  const std::string info = RunCommand("pdfinfo '" + pdf + "' 2>&1");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  // The paper chosen in Print Setup reaches the printer (Ghostscript sets
  // its own page size, so the PostScript file's header says it).
  const std::string ps = RunCommand("head -c 400 '" + home().Root() + "/page.ps'");
  EXPECT_NE(ps.find("%%DocumentPaperSizes: Letter"), std::string::npos) << ps;
  const std::string text = RunCommand("pdftotext -layout '" + pdf + "' - 2>&1");
  EXPECT_NE(text.find("Viewer"), std::string::npos) << text;
  for (const char* expected : {"Name:", "Date:", "Time:", "Duration:",
                               "1:13:15.0", "HR (bpm)", "Speed (km/h)", "Altitude (m)", "Min", "Max", "Avg",
                               "Notes:", kViewerNotice})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  RunCommand("pdftoppm -png -r 50 -singlefile '" + pdf + "' '" + home().Root() + "/page' 2>&1");
  EXPECT_TRUE(std::filesystem::exists(home().Root() + "/page.png"));
  if (const char* keep = std::getenv("ZOLM_KEEP_PRINT")) {
    std::filesystem::copy_file(pdf, keep, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(home().Root() + "/page.ps", std::string(keep) + ".ps", std::filesystem::copy_options::overwrite_existing);
  }
}

// The lap numbers of a file whose last two laps end 29 s apart (4 and 5 of
// s710-cycling-metric.hrm, at 1:13:05.0 and 1:13:34.3), printed to a file:
// each number its own text in the band over the chart, in the chart's text
// font as the time axis's labels (not the page's larger bold title font,
// which the printer's state went back to after each clip), each apart from
// the next, and the caption after them. Lap 4's line stands too near lap
// 5's for a number of its own over it: it is left out, not moved beside 5.
TEST_F(FilePrintTest, LapNumbersPrintApartInTheChartsFont) {
  if (RunCommand("command -v gs").empty()) GTEST_SKIP() << "ghostscript missing";
  const std::string pdf = PrintToPdf(wxPAPER_A4);
  const std::vector<SPdfText> texts = PdfPageTexts(pdf, 1);
  const auto find = [&](const std::string& text) {
    return std::find_if(texts.begin(), texts.end(), [&](const SPdfText& t) { return t.text == text; });
  };
  const auto caption = find("Laps"), axis = find("0:10");
  ASSERT_NE(caption, texts.end());
  ASSERT_NE(axis, texts.end());
  std::vector<SPdfText> numbers;
  for (const SPdfText& text : texts)
    if (std::abs(text.bottom - caption->bottom) < 1 && &text != &*caption) numbers.push_back(text);
  std::sort(numbers.begin(), numbers.end(), [](const SPdfText& a, const SPdfText& b) { return a.left < b.left; });
  const char* const written[] = {"1", "2", "3", "5"};
  ASSERT_EQ(numbers.size(), std::size(written));
  for (size_t i = 0; i < numbers.size(); ++i) {
    SCOPED_TRACE(numbers[i].text);
    EXPECT_EQ(numbers[i].text, written[i]);
    EXPECT_EQ(numbers[i].font, axis->font);
    EXPECT_DOUBLE_EQ(numbers[i].size, axis->size);
    EXPECT_LT(numbers[i].right, i + 1 < numbers.size() ? numbers[i + 1].left : caption->left);
  }
  EXPECT_EQ(caption->font, axis->font);
  EXPECT_DOUBLE_EQ(caption->size, axis->size);
  EXPECT_LT(caption->right, 595);
}

}  // namespace
