// The fixture of the printed record bodies: a diary of profile "Ann", a
// scripted locale ("." decimals, ":" times, 24-hour clock), a screen of 96
// pixels per inch (the print fonts 36 units high) and the print job sent to
// a recording canvas with a printable page of 2000 x 2800 units. Texts are
// looked up by position and page.
#pragma once

#include <gtest/gtest.h>

#include <wx/cmndata.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "core/db/TypedName.h"
#include "core/profile/UserProfile.h"
#include "core/gui/PrintCanvas.h"
#include "platform/LocaleProvider.h"
#include "tests/core/DocDataFixture.h"
#include "tests/core/FixedLocale.h"
#include "tests/support/FilePrint.h"
#include "tests/support/RecordingPrintCanvas.h"
#include "views/PrintHelper.h"

// Runs print() (a record's print) through the toolkit's file printer on A4
// without the dialog: <folder>/<name>.ps, turned into <folder>/<name>.pdf,
// whose path it answers. The print settings are put back after.
inline std::string PrintRecordToPdf(const std::function<void()>& print, const std::string& folder,
                                    const std::string& name) {
  CPrintHelper::SetPrintWithoutDialogForTest(true);
  const wxPrintDialogData saved = GetPrintDialogData();
  const std::string ps = folder + "/" + name + ".ps";
  const std::string pdf = folder + "/" + name + ".pdf";
  wxPrintData& data = GetPrintDialogData().GetPrintData();
  data.SetPaperId(wxPAPER_A4);
  data.SetPrintMode(wxPRINT_MODE_FILE);
  data.SetFilename(ps);
  print();
  RunCommand("ps2pdf '" + ps + "' '" + pdf + "' 2>&1");
  CPrintHelper::SetPrintWithoutDialogForTest(false);
  GetPrintDialogData() = saved;
  return pdf;
}

class RecordBodyTest : public DocDataTest {
 protected:
  static constexpr int kWidth = 2000;
  static constexpr int kBottom = -2800;

  void SetUp() override {
    DocDataTest::SetUp();
    locale_.emplace(CFixedLocale::UnitedStates24Hour());
    g_currentProfile.Name = "Ann";
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.EnergyUnit = 0;
    g_currentProfile.UseSeconds = 0;
    g_currentProfile.Use2DecWithDist = 0;
    g_currentProfile.MaxHR = 190;
    g_currentProfile.UsePoints = 0;
    g_currentProfile.PrefNutrients = 0;
    g_currentProfile.UsePctDV = 0;
    CPrintHelper::SetScreenPpiForTest(96);
    CPrintHelper::SetPrintTargetForTest([this] { return canvas_.get(); });
  }
  void TearDown() override {
    CPrintHelper::SetPrintTargetForTest({});
    CPrintHelper::SetScreenPpiForTest(0);
    locale_.reset();
    DocDataTest::TearDown();
  }

  WORD AddName(WORD type, const std::string& name) {
    CTypedName record(type);
    record.Name = name;
    record.Name_Flags = kNameFlagInUse;
    EXPECT_TRUE(doc().AddNewTypedName(record));
    return record.Id;
  }

  // The texts drawn with their top-left corner at (x, y) of a page.
  std::vector<std::string> TextsAt(int x, int y, int page = 1) const {
    std::vector<std::string> found;
    for (const auto& t : canvas_->texts)
      if (t.pageX == x && t.pageY == y && t.page == page) found.push_back(t.text);
    return found;
  }
  ::testing::AssertionResult Drawn(const std::string& text, int x, int y, int page = 1) const {
    const std::vector<std::string> at = TextsAt(x, y, page);
    if (std::find(at.begin(), at.end(), text) != at.end()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "\"" << text << "\" not at (" << x << ", " << y
                                                 << ") of page " << page << ";";
    for (const auto& t : canvas_->texts)
      if (t.text == text) failure << " drawn at (" << t.pageX << ", " << t.pageY << ") page " << t.page;
    return failure;
  }
  // The recorded texts with that content.
  std::vector<const CRecordingPrintCanvas::Text*> All(const std::string& text) const {
    std::vector<const CRecordingPrintCanvas::Text*> found;
    for (const auto& t : canvas_->texts)
      if (t.text == text) found.push_back(&t);
    return found;
  }
  // The non-empty cells of one printed line, left to right, as (x, text).
  using Cells = std::vector<std::pair<int, std::string>>;
  Cells Row(int y, int page = 1) const {
    Cells cells;
    for (const auto& t : canvas_->texts)
      if (t.pageY == y && t.page == page && !t.text.empty()) cells.emplace_back(t.pageX, t.text);
    std::stable_sort(cells.begin(), cells.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return cells;
  }
  // The y of the band with this label (its text at left + 2), or 1 when none.
  int BandY(const std::string& label, int left, int page = 1) const {
    for (const auto& t : canvas_->texts)
      if (t.text == label && t.pageX == left + 2 && t.page == page) return t.pageY;
    return 1;
  }

  static std::string Run(const std::string& command) { return RunCommand(command); }
  // What print() prints through the toolkit's file printer, without the
  // dialog (see PrintRecordToPdf). The PDF's path.
  std::string PrintToPdf(const std::function<void()>& print, const std::string& name) {
    CPrintHelper::SetPrintTargetForTest({});
    const std::string pdf = PrintRecordToPdf(print, home().Root(), name);
    CPrintHelper::SetPrintTargetForTest([this] { return canvas_.get(); });
    return pdf;
  }
  static int PdfPages(const std::string& pdf) { return PdfPageCount(pdf); }
  static std::string PdfText(const std::string& pdf, int page) { return PdfPageText(pdf, page); }

  // A fresh page for the next print.
  void NewCanvas() {
    canvas_ = std::make_unique<CRecordingPrintCanvas>(PrintSize{210, 297},
                                                      PrintRect{0, 0, kWidth, kBottom});
  }
  CRecordingPrintCanvas& canvas() { return *canvas_; }

  std::optional<CFixedLocale> locale_;
  std::unique_ptr<CRecordingPrintCanvas> canvas_ = std::make_unique<CRecordingPrintCanvas>(
      PrintSize{210, 297}, PrintRect{0, 0, kWidth, kBottom});
};
