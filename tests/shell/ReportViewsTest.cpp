// Report and chart views in the main window: the report list base (layout,
// empty message, period button, filter block, pages of a long print), their
// items in the navigator trees, opening and reuse, Remove and Remove All, and
// the definitions saved per profile.
#include <gtest/gtest.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controls/NoBorderButton.h"
#include "core/gui/GdiCompat.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/text/LocaleFormat.h"
#include "core/text/Period.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "platform/gui/WxText.h"
#include "shell/frame/FeatureTable.h"
#include "shell/frame/MainFrame.h"
#include "shell/navigator/PageNavigatorEx.h"
#include "shell/navigator/PNSplitterWnd.h"
#include "shell/frame/QVReportWnd.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/ReportInfo.h"
#include "tests/support/GalleryApp.h"
#include "tests/support/GuiPump.h"
#include "tests/support/RecordingPrintCanvas.h"
#include "tests/support/TestEnv.h"
#include "views/QVActivityWnd.h"

namespace {

// A report view of n rows; each row prints "row <i>", the headers "HEAD",
// the totals "TOTAL". unreadable: a row index that cannot be read.
class CRowsReportWnd : public CQVReportWnd {
 public:
  CRowsReportWnd(CZynDoc* doc, const CPeriod& period, const SREPORTINFO& info, int rows,
                 const void* filter = nullptr)
      : CQVReportWnd(doc, period, kQVKindWorkoutList, info, filter), m_rows(rows) {}

  CReportList* GetListCtrl() override { return m_list; }
  bool CreateList() override {
    m_list = new CReportList(this, kIdList, ListRect().GetPosition(), ListRect().GetSize());
    m_list->InsertColumn(0, "Row", LVCFMT_LEFT, 100);
    for (int i = 0; i < m_rows; ++i) m_list->InsertItem(i, "row " + std::to_string(i));
    m_nRowCount = m_rows;
    return true;
  }
  void ClearList() override {
    if (m_list) m_list->DeleteAllItems();
    m_nRowCount = 0;
  }
  void PrintColumnHeaders(CPrintCanvas* dc, int x, int* y) override { dc->TextOut(x, *y, "HEAD"); }
  void PrintRow(CPrintCanvas* dc, int x, int* y, LVITEM* item) override {
    dc->TextOut(x, *y, "row " + std::to_string(item->iItem));
  }
  void PrintTotals(CPrintCanvas* dc, int x, int* y) override { dc->TextOut(x, *y, "TOTAL"); }
  void Refresh() override { ++refreshes; }

  int RunPeriodChooser(int& type, CTime& from, CTime& to) override {
    chooserTypes.push_back(type);
    if (chooserAnswer != IDOK) return chooserAnswer;
    type = chosenType;
    from = chosenFrom;
    to = chosenTo;
    return IDOK;
  }

  // The title font as a larger desktop font makes it (GDK_DPI_SCALE=1.25).
  void ScaleTitleFont(double scale) {
    m_fontTitle.SetPixelSize(wxSize(0, static_cast<int>(m_fontTitle.GetPixelSize().y * scale)));
  }

  int unreadable = -1;
  int refreshes = 0;
  std::vector<int> chooserTypes;
  int chooserAnswer = IDCANCEL;
  int chosenType = 0;
  CTime chosenFrom, chosenTo;

 protected:
  bool ReadPrintItem(int index, LVITEM& item) override {
    if (index == unreadable) return false;
    return CQVReportWnd::ReadPrintItem(index, item);
  }

 private:
  int m_rows;
  CReportList* m_list = nullptr;
};

// The recording canvas with "A" 40 units high in any font.
class CTallCanvas : public CRecordingPrintCanvas {
 public:
  PrintSize GetTextExtent(std::string_view text) const override {
    PrintSize size = CRecordingPrintCanvas::GetTextExtent(text);
    if (text == "A") size.cy = 40;
    return size;
  }
};

// The frame with the tree context settable, as a right-click leaves it.
class CReportsFrame : public CMainFrame {
 public:
  void SetContext(wxTreeCtrl* tree, const wxTreeItemId& item) {
    m_pContextTree = tree;
    m_hContextItem = item;
  }
};

class ReportViewsTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    savedProfile_ = g_currentProfile;
    g_currentProfile = CUserProfile();
    g_currentProfile.Id = 1;
    g_currentProfile.Name = "Ann";
    SetClockForTest(CTime(2026, 6, 20, 10, 0, 0).GetTime());
  }
  void TearDown() override {
    CloseFrame();
    g_currentProfile.CloseKey();
    g_currentProfile = savedProfile_;
    ResetClock();
    ZolmTest::TearDown();
  }

  void CloseFrame() {
    if (!frame_) return;
    frame_->DestroyBuiltinViews();
    frame_->Destroy();
    frame_ = nullptr;
    for (int i = 0; i < 5; ++i) wxYield();
  }

  // treesWithWindow: the trees made before the window shows (asking for them
  // makes them), as they were made with it.
  CReportsFrame* MakeFrame(bool treesWithWindow = false) {
    frame_ = new CReportsFrame;
    if (!frame_->LoadFrame()) {
      ADD_FAILURE() << "the frame was not created";
      return nullptr;
    }
    if (treesWithWindow && (!frame_->GetReportTree() || !frame_->GetChartTree()))
      ADD_FAILURE() << "the trees were not made";
    frame_->ActivateFrame(true);
    PumpUntil([this] { return frame_->IsShown() && frame_->GetSize().x > 0; });
    frame_->CreateBuiltinViews();
    frame_->ActivateActiveView();
    frame_->SetStarting(false);
    gallery_support::PumpEvents(50);
    return frame_;
  }

  // A report window of n rows made in the frame's view area.
  CRowsReportWnd* MakeReport(int rows, const void* filter = nullptr, const std::string& title = "Running") {
    SREPORTINFO info;
    info.nSection = kSectionWorkouts;
    info.nReport = kReportKindActivity;
    info.strTitle = title;
    CPeriod period;
    period.type = kPeriodPast30Days;
    period.Compute();
    auto* window = new CRowsReportWnd(&frame_->GetDocument(), period, info, rows, filter);
    view_.reset(CreateQuickView(window, "Running", TRUE));
    return window;
  }

  static std::vector<std::string> Titles(wxTreeCtrl* tree, const wxTreeItemId& parent) {
    std::vector<std::string> titles;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
         item = tree->GetNextChild(parent, cookie))
      titles.push_back(FromWx(tree->GetItemText(item)));
    return titles;
  }
  static DWORD Dword(const HKEY& key, const char* name) {
    DWORD value = 0xDEADBEEF;
    RegGetDword(key, name, value);
    return value;
  }
  static std::string Text(const HKEY& key, const char* name) {
    std::string value = "(missing)";
    RegGetString(key, name, value);
    return value;
  }

  CReportsFrame* frame_ = nullptr;
  std::unique_ptr<CQuickView> view_;
  CUserProfile savedProfile_;
};

SREPORTINFO Report(int section, int kind, int param, const char* title) {
  SREPORTINFO info;
  info.nSection = section;
  info.nReport = kind;
  info.nParam = static_cast<std::int16_t>(param);
  info.strTitle = title;
  info.color = 0x123456;
  return info;
}

SCHARTINFO Chart(int section, int kind, int field, const char* title) {
  SCHARTINFO info;
  info.nSection = section;
  info.nChart = kind;
  info.nCustomFieldId = field;
  info.strTitle = title;
  info.colorBkgnd = 0xFFFFFF;
  info.colorSeries = 0xFF0000;
  return info;
}

CPeriod Period(int type) {
  CPeriod period;
  period.type = type;
  period.Compute();
  return period;
}

TEST_F(ReportViewsTest, ListPrintsOverAsManyPagesAsItNeeds) {
  ASSERT_TRUE(MakeFrame());
  struct {
    int rows;
    int unreadable;
    std::vector<int> rowsPerPage;
  } cases[] = {
      {40, -1, {40}},          // exactly a page: the totals on it, no further page
      {41, -1, {40, 1}},
      {100, -1, {40, 40, 20}},
      {41, 5, {40}},           // the unreadable row counts but takes no line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows");
    CRowsReportWnd* window = MakeReport(c.rows);
    window->unreadable = c.unreadable;
    ASSERT_TRUE(window->CanPrint());
    const int fontsBefore = CPrintFont::GetLiveCount();
    CTallCanvas canvas;
    CPrintInfo info;
    ASSERT_TRUE(window->OnPreparePrinting(&info));
    EXPECT_TRUE(info.m_bNoPageNums);
    info.m_rectDraw = canvas.GetDrawRect();
    window->OnBeginPrinting(&canvas, &info);
    EXPECT_EQ(fontsBefore + 5, CPrintFont::GetLiveCount());
    EXPECT_EQ(60, window->GetLineHeight());
    EXPECT_EQ(2670, window->GetPageLimit());
    int pages = 0;
    for (int page = 1; page < 10; ++page) {
      info.m_nCurPage = page;
      info.m_bContinuePrinting = true;
      window->OnPrepareDC(&canvas, &info);
      if (!info.m_bContinuePrinting) break;
      window->OnPrint(&canvas, &info);
      ++pages;
    }
    window->OnEndPrinting(&canvas, &info);
    EXPECT_EQ(fontsBefore, CPrintFont::GetLiveCount());
    ASSERT_EQ(static_cast<int>(c.rowsPerPage.size()), pages);

    // Split what was drawn at each page's footer.
    std::vector<int> rowsPerPage(1, 0);
    int page = 1;
    bool firstRowOfPage = true;
    bool headersSeen = false;
    for (const auto& text : canvas.texts) {
      if (text.text == "HEAD") {
        headersSeen = true;
        EXPECT_EQ(-250, text.y);
        EXPECT_EQ(100, text.x);
        EXPECT_EQ(90, text.pointSize10);
        EXPECT_EQ(FW_BOLD, text.weight);
      } else if (text.text.rfind("row ", 0) == 0) {
        EXPECT_TRUE(headersSeen);
        if (firstRowOfPage) {
          EXPECT_EQ(-310, text.y);
        }
        firstRowOfPage = false;
        EXPECT_EQ(90, text.pointSize10);
        EXPECT_EQ(FW_NORMAL, text.weight);
        EXPECT_NE("row " + std::to_string(c.unreadable), text.text);
        ++rowsPerPage.back();
      } else if (text.text == "TOTAL") {
        EXPECT_EQ(static_cast<int>(c.rowsPerPage.size()), page);
        EXPECT_EQ(FW_BOLD, text.weight);
      } else if (text.text == "Page " + std::to_string(page)) {
        EXPECT_EQ(115, text.pointSize10);
        ++page;
        rowsPerPage.push_back(0);
        firstRowOfPage = true;
        headersSeen = false;
      } else if (text.text == "Running - Past 30 days") {
        EXPECT_EQ(115, text.pointSize10);
      }
    }
    rowsPerPage.pop_back();
    EXPECT_EQ(c.rowsPerPage, rowsPerPage);
    ASSERT_NE(nullptr, canvas.Find("TOTAL"));
    ASSERT_NE(nullptr, canvas.Find("Running - Past 30 days"));
  }
}

// A title wider than the band's 104 pixels takes the room up to the period
// button, whole where it fits; one longer still stops 4 pixels before it.
TEST_F(ReportViewsTest, ALongTitleTakesTheBandUpToThePeriodButton) {
  ASSERT_TRUE(MakeFrame());
  for (const std::string& title : {std::string("All Workouts and Races"), std::string(60, 'W')}) {
    SCOPED_TRACE(title);
    CRowsReportWnd* window = MakeReport(0, nullptr, title);
    window->SetSize(600, 400);
    window->SetClientSize(600, 400);
    window->RecalcLayout();
    int width = 0, height = 0;
    const wxFont& bold = window->GetTextFontBold();
    window->GetTextExtent(wxString::FromUTF8(title), &width, &height, nullptr, nullptr, &bold);
    ASSERT_GT(width, 104);
    const wxRect rect = window->TitleRect();
    EXPECT_EQ(rect.GetLeftTop(), wxPoint(1, 2));
    EXPECT_EQ(rect.width, std::min(width + 4, 190 - 4 - 1));
  }
}

TEST_F(ReportViewsTest, LayoutMessagePeriodButtonAndFilterBlock) {
  ASSERT_TRUE(MakeFrame());
  CRowsReportWnd* window = MakeReport(0);
  window->SetSize(600, 400);
  window->SetClientSize(600, 400);
  window->RecalcLayout();
  EXPECT_EQ(RectLTRB(1, 2, 105, 27), window->TitleRect());
  EXPECT_EQ(RectLTRB(190, 2, 410, 27), window->PeriodRect());
  EXPECT_EQ(RectLTRB(8, 36, 592, 392), window->ListRect());
  ASSERT_NE(nullptr, window->GetPeriodButton());
  EXPECT_EQ(CQVReportWnd::kIdPeriodButton, window->GetPeriodButton()->GetId());
  EXPECT_EQ("Past 30 days", FromWx(window->GetPeriodButton()->GetLabel()));
  EXPECT_EQ(CQVReportWnd::kIdList, window->GetListCtrl()->GetId());
  EXPECT_FALSE(window->CanPrint());
  EXPECT_EQ("Running - Past 30 days", window->GetSubtitle());

  // Without a filter block: ints 1, 2, 3 are 1, 0, 0.
  auto Int = [](const CQVReportWnd* w, int index) {
    std::int32_t value;
    std::memcpy(&value, w->GetFilterBlock().data() + 4 * index, 4);
    return value;
  };
  EXPECT_EQ(1, Int(window, 1));
  EXPECT_EQ(0, Int(window, 2));
  EXPECT_EQ(0, Int(window, 3));
  std::uint8_t block[kReportFilterSize];
  for (std::size_t i = 0; i < sizeof block; ++i) block[i] = static_cast<std::uint8_t>(i + 1);
  window->SetReport(Period(5), block);
  EXPECT_EQ(0, std::memcmp(block, window->GetFilterBlock().data(), sizeof block));
  EXPECT_EQ("Last month", window->GetPeriod().caption);
  EXPECT_EQ("Last month", FromWx(window->GetPeriodButton()->GetLabel()));
  CPeriod stale;
  stale.type = kPeriodPast30Days;
  stale.caption = "stale";
  window->SetReport(stale, nullptr);
  EXPECT_EQ(1, Int(window, 1));
  EXPECT_EQ(0x0C0B0A09, Int(window, 2));  // kept
  EXPECT_EQ(0, Int(window, 3));
  EXPECT_EQ("Past 30 days", window->GetPeriod().caption);  // computed again
  EXPECT_EQ(CTime(2026, 5, 21, 0, 0, 0), window->GetPeriod().from);

  // The period button: Cancel changes nothing; OK recomputes, captions,
  // stores the profile's report period and refreshes once.
  const int refreshes = window->refreshes;
  window->OnPeriodButton();
  EXPECT_EQ(std::vector<int>{kPeriodPast30Days}, window->chooserTypes);
  EXPECT_EQ("Past 30 days", FromWx(window->GetPeriodButton()->GetLabel()));
  EXPECT_EQ(refreshes, window->refreshes);
  window->chooserAnswer = IDOK;
  window->chosenType = 5;
  window->OnPeriodButton();
  EXPECT_EQ("Last month", window->GetPeriod().caption);
  EXPECT_EQ(CTime(2026, 5, 1, 0, 0, 0), window->GetPeriod().from);
  EXPECT_EQ("Last month", FromWx(window->GetPeriodButton()->GetLabel()));
  EXPECT_EQ(refreshes + 1, window->refreshes);
  HKEY section;
  ASSERT_EQ(0, RegOpenKey(g_currentProfile.GetKey(), "Period", section));
  EXPECT_EQ(5u, Dword(section, "Report"));
}

// A custom period's caption ("11/01/2002 - 12/16/2026") at a larger desktop
// font is wider than the 220 pixels of the period button: the button grows
// to it, centred, and the title still stops before it. It was cut at both
// ends ("l1/01/2002 - 12/16/202(").
TEST_F(ReportViewsTest, ThePeriodButtonIsAsWideAsItsCaption) {
  ASSERT_TRUE(MakeFrame());
  CRowsReportWnd* window = MakeReport(0, nullptr, "All Workouts");
  window->SetSize(1000, 400);
  window->SetClientSize(1000, 400);
  for (const double scale : {1.0, 1.25, 1.5}) {
    SCOPED_TRACE(scale);
    window->ScaleTitleFont(scale);
    window->chooserAnswer = IDOK;
    window->chosenType = kPeriodCustom;
    window->chosenFrom = CTime(2002, 11, 1, 0, 0, 0);
    window->chosenTo = CTime(2026, 12, 16, 0, 0, 0);
    window->OnPeriodButton();
    const std::string caption = window->GetPeriod().caption;
    EXPECT_EQ(FormatShortDate(window->chosenFrom) + " - " + FormatShortDate(window->chosenTo), caption);
    int width = 0, height = 0;
    window->GetTextExtent(wxString::FromUTF8(caption), &width, &height, nullptr, nullptr,
                          &window->GetTitleFont());
    const wxRect period = window->PeriodRect();
    EXPECT_GE(period.width, width + 2 * CQVReportWnd::kPeriodCaptionMargin);
    EXPECT_GE(period.width, CQVReportWnd::kPeriodButtonWidth);
    EXPECT_LE(std::abs(period.x + period.width / 2 - 500), 1);  // centred
    EXPECT_EQ(period, window->GetPeriodButton()->GetRect());
    EXPECT_LE(RectRight(window->TitleRect()), period.x - 4);
    window->ScaleTitleFont(1.0 / scale);
  }
  // A short caption keeps the button's 220 pixels.
  window->chosenType = kPeriodPast30Days;
  window->OnPeriodButton();
  EXPECT_EQ(CQVReportWnd::kPeriodButtonWidth, window->PeriodRect().width);
}

TEST_F(ReportViewsTest, SavedViewsComeBackPerProfile) {
  ASSERT_TRUE(MakeFrame());
  frame_->OpenReportView(Report(kSectionDiet, 1, 0, "Meals"), Period(7), nullptr);
  frame_->OpenReportView(Report(kSectionWorkouts, kReportKindActivity, -3, "Yoga"), Period(5),
                         nullptr);
  frame_->OpenChartView(Chart(3, 20, 9, "Weight"), Period(2), nullptr);
  frame_->SaveSavedViews();

  HKEY key = g_currentProfile.GetKey();
  HKEY entry;
  ASSERT_EQ(0, RegOpenKey(key, "Reports\\0000", entry));
  EXPECT_EQ("Meals", Text(entry, "Title"));
  EXPECT_EQ(0x00010000u, Dword(entry, "Type"));
  EXPECT_EQ(7u, Dword(entry, "Period"));
  EXPECT_EQ(static_cast<DWORD>(CTime(2026, 6, 14, 0, 0, 0).GetTime()), Dword(entry, "From"));
  ASSERT_EQ(0, RegOpenKey(key, "Reports\\0001", entry));
  EXPECT_EQ(0x0204FFFDu, Dword(entry, "Type"));
  EXPECT_EQ("", Text(entry, "Desc"));
  EXPECT_EQ(0x123456u, Dword(entry, "Color"));
  EXPECT_NE(0, RegOpenKey(key, "Reports\\0002", entry));
  ASSERT_EQ(0, RegOpenKey(key, "Charts\\0000", entry));
  EXPECT_EQ(0x03140000u, Dword(entry, "Type"));
  EXPECT_EQ(9u, Dword(entry, "ID"));
  EXPECT_EQ(0xFFFFFFu, Dword(entry, "ColorBkgnd"));
  EXPECT_EQ(0xFF0000u, Dword(entry, "ColorSeries"));
  EXPECT_EQ(2u, Dword(entry, "Period"));
  // The views went, their categories stay.
  wxTreeCtrl* reports = frame_->GetReportTree();
  EXPECT_TRUE(Titles(reports, frame_->m_reportHeadings[kSectionDiet]).empty());
  EXPECT_TRUE(Titles(reports, frame_->m_reportHeadings[kSectionWorkouts]).empty());

  // An entry without a period takes the one before; long texts are cut.
  HKEY third;
  ASSERT_EQ(0, RegCreateKey(key, "Reports\\0002", third));
  RegSetDword(third, "Type", PackViewType(kSectionHealth, 1, 0));
  RegSetString(third, "Title", std::string(2000, 'x'));
  frame_->ClearReportTree();
  frame_->ClearChartTree();
  frame_->LoadSavedViews();
  ASSERT_EQ(std::vector<std::string>{"Yoga"},
            Titles(reports, frame_->m_reportHeadings[kSectionWorkouts]));
  const wxTreeItemId yogaItem = reports->GetLastChild(frame_->m_reportHeadings[kSectionWorkouts]);
  CQuickView* yoga = GetTreeItemView(*reports, yogaItem);
  ASSERT_NE(nullptr, yoga);
  EXPECT_FALSE(yoga->GetWindow()->IsCreated());
  auto* yogaWindow = dynamic_cast<CQVReportWnd*>(yoga->GetWindow());
  ASSERT_NE(nullptr, yogaWindow);
  EXPECT_EQ(-3, yogaWindow->GetReportInfo().nParam);
  EXPECT_EQ(kReportKindActivity, yogaWindow->GetReportInfo().nReport);
  EXPECT_EQ("Last month", yogaWindow->GetPeriod().caption);
  const wxTreeItemId healthItem = reports->GetLastChild(frame_->m_reportHeadings[kSectionHealth]);
  auto* health = dynamic_cast<CQVReportWnd*>(GetTreeItemView(*reports, healthItem)->GetWindow());
  EXPECT_EQ(1023u, health->GetReportInfo().strTitle.size());
  EXPECT_EQ(5, health->GetPeriod().type);
  wxTreeCtrl* charts = frame_->GetChartTree();
  ASSERT_EQ(std::vector<std::string>{"Weight"}, Titles(charts, frame_->m_chartHeadings[3]));
  auto* chart = dynamic_cast<IChartView*>(
      GetTreeItemView(*charts, charts->GetLastChild(frame_->m_chartHeadings[3]))->GetWindow());
  ASSERT_NE(nullptr, chart);
  EXPECT_EQ(9, chart->GetChartInfo().nCustomFieldId);
  EXPECT_EQ("This month", chart->GetChartPeriod().caption);

  // Selecting a loaded view makes its window, shows it and records it as a
  // drill-down of the Reports view.
  reports->SelectItem(yogaItem);
  gallery_support::PumpEvents(20);
  EXPECT_EQ(yoga, frame_->GetActiveView());
  EXPECT_TRUE(yoga->GetWindow()->IsCreated());
  EXPECT_EQ(frame_->GetBuiltinView(kViewReports), yoga->m_pParent);

  // Without a profile nothing is written.
  g_currentProfile.CloseKey();
  g_currentProfile.Id = -1;
  frame_->SaveSavedViews();
  HKEY profiles;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles", profiles));
  HKEY junk;
  EXPECT_NE(0, RegOpenKey(profiles, "-001", junk));
}

// The trees are made when a view first goes into one: a diary with no saved
// views makes neither at its start, and its close writes the two lists
// empty, as they were written when the trees were made with the window.
TEST_F(ReportViewsTest, ATreeIsMadeWithItsFirstViewAndNoneWritesTheListsEmpty) {
  ASSERT_TRUE(MakeFrame());
  EXPECT_EQ(nullptr, frame_->GetReportTreeIfMade());
  EXPECT_EQ(nullptr, frame_->GetChartTreeIfMade());
  EXPECT_TRUE(frame_->GetTreeViews().empty());
  frame_->SaveSavedViews();
  HKEY key = g_currentProfile.GetKey();
  for (const char* list : {"Reports", "Charts"}) {
    HKEY views;
    std::string name;
    ASSERT_EQ(0, RegOpenKey(key, list, views)) << list;
    EXPECT_NE(0, RegEnumKey(views, 0, name)) << list;
  }
  EXPECT_EQ(nullptr, frame_->GetReportTreeIfMade());
  EXPECT_EQ(nullptr, frame_->GetChartTreeIfMade());

  // A saved report makes its tree at the load; the charts' stays unmade.
  HKEY entry;
  ASSERT_EQ(0, RegCreateKey(key, "Reports\\0000", entry));
  RegSetDword(entry, "Type", PackViewType(kSectionDiet, 1, 0));
  RegSetString(entry, "Title", "Meals");
  frame_->LoadSavedViews();
  wxTreeCtrl* reports = frame_->GetReportTreeIfMade();
  ASSERT_NE(nullptr, reports);
  EXPECT_EQ(std::vector<std::string>{"Meals"}, Titles(reports, frame_->m_reportHeadings[kSectionDiet]));
  EXPECT_EQ(nullptr, frame_->GetChartTreeIfMade());
  EXPECT_EQ(1u, frame_->GetTreeViews().size());
}

// Each choice of the trees is in the store as soon as it is made, so a
// diary killed before its close (which used to be the only save) brings the
// views back: opening a report or a graph, opening it again over another
// period, removing one, removing all.
TEST_F(ReportViewsTest, EachChoiceIsSavedAsItIsMade) {
  ASSERT_TRUE(MakeFrame());
  HKEY key = g_currentProfile.GetKey();
  const auto titles = [&](const char* list) {
    std::vector<std::string> found;
    HKEY views, entry;
    std::string name;
    if (RegOpenKey(key, list, views) != 0) return found;
    for (DWORD i = 0; RegEnumKey(views, i, name) == 0; ++i)
      if (RegOpenKey(views, name, entry) == 0)
        found.push_back(Text(entry, "Title") + " " + std::to_string(Dword(entry, "Period")));
    return found;
  };
  frame_->OpenReportView(Report(kSectionDiet, 1, 0, "Meals"), Period(7), nullptr);
  EXPECT_EQ(std::vector<std::string>{"Meals 7"}, titles("Reports"));
  frame_->OpenChartView(Chart(3, 20, 9, "Weight"), Period(2), nullptr);
  EXPECT_EQ(std::vector<std::string>{"Weight 2"}, titles("Charts"));
  frame_->OpenChartView(Chart(3, 20, 9, "Weight"), Period(5), nullptr);
  EXPECT_EQ(std::vector<std::string>{"Weight 5"}, titles("Charts"));
  frame_->OpenReportView(Report(kSectionWorkouts, kReportKindActivity, -3, "Yoga"), Period(5),
                         nullptr);
  EXPECT_EQ((std::vector<std::string>{"Meals 7", "Yoga 5"}), titles("Reports"));
  // The views stay open.
  wxTreeCtrl* reports = frame_->GetReportTree();
  EXPECT_EQ(std::vector<std::string>{"Meals"},
            Titles(reports, frame_->m_reportHeadings[kSectionDiet]));

  frame_->SetContext(reports, reports->GetLastChild(frame_->m_reportHeadings[kSectionDiet]));
  frame_->OnTreeRemove();
  EXPECT_EQ(std::vector<std::string>{"Yoga 5"}, titles("Reports"));
  wxTreeCtrl* charts = frame_->GetChartTree();
  frame_->ShowBuiltinView(kViewCharts, FALSE);
  frame_->SetContext(charts, charts->GetLastChild(frame_->m_chartHeadings[3]));
  frame_->OnTreeRemoveAll();
  EXPECT_TRUE(titles("Charts").empty());
  EXPECT_EQ(std::vector<std::string>{"Yoga 5"}, titles("Reports"));
  // The close writes the same and closes the views.
  frame_->SaveSavedViews();
  EXPECT_EQ(std::vector<std::string>{"Yoga 5"}, titles("Reports"));
  EXPECT_TRUE(Titles(reports, frame_->m_reportHeadings[kSectionWorkouts]).empty());
}

TEST_F(ReportViewsTest, OpeningReusesViewsAndTreesKeepTheirOrder) {
  ASSERT_TRUE(MakeFrame());
  wxTreeCtrl* reports = frame_->GetReportTree();
  frame_->OpenReportView(Report(kSectionHealth, 1, 0, "Weight log"), Period(8), nullptr);
  frame_->OpenActivityReport(0, Period(8));
  frame_->OpenReportView(Report(kSectionDiet, 1, 0, "Meals"), Period(8), nullptr);
  frame_->OpenReportView(Report(kSectionWorkouts, kReportKindActivity, 7, "Cycling"), Period(8),
                         nullptr);
  // Categories in section order whatever came first; views sorted by title.
  EXPECT_EQ((std::vector<std::string>{"Meal", "Workout", "Health"}),
            Titles(reports, reports->GetRootItem()));
  EXPECT_EQ((std::vector<std::string>{"All Activities", "Cycling"}),
            Titles(reports, frame_->m_reportHeadings[kSectionWorkouts]));
  EXPECT_EQ(8, reports->GetItemImage(reports->GetLastChild(frame_->m_reportHeadings[kSectionWorkouts])));
  EXPECT_EQ(kSectionHealth, reports->GetItemImage(frame_->m_reportHeadings[kSectionHealth]));

  // The activity's report again: reused with the new period, shown.
  frame_->OpenActivityReport(0, Period(5));
  EXPECT_EQ(2u, Titles(reports, frame_->m_reportHeadings[kSectionWorkouts]).size());
  auto* all = dynamic_cast<CQVReportWnd*>(frame_->GetActiveView()->GetWindow());
  ASSERT_NE(nullptr, all);
  EXPECT_EQ("All Activities", all->GetReportInfo().strTitle);
  EXPECT_EQ(kActivityReportColor, all->GetReportInfo().color);
  EXPECT_EQ("Last month", all->GetPeriod().caption);

  // A workout's day: 15 days either side, shown in the workouts report
  // (which selects the workout: tests/views/ActivityReportTest.cpp).
  CWorkout workout;
  workout.Date = CTime(2026, 6, 20, 14, 0, 0);
  frame_->ShowWorkoutInActivityReport(0, &workout);
  EXPECT_EQ(kPeriodCustom, all->GetPeriod().type);
  EXPECT_EQ(CTime(2026, 6, 5, 0, 0, 0), all->GetPeriod().from);
  EXPECT_EQ(CTime(2026, 7, 5, 0, 0, 0), all->GetPeriod().to);
  EXPECT_NE(nullptr, dynamic_cast<CQVActivityWnd*>(all));
  frame_->ShowWorkoutInActivityReport(0, nullptr);
  EXPECT_EQ(kPeriodPast30Days, all->GetPeriod().type);

  // Charts: the custom field counts only for the field kinds.
  wxTreeCtrl* charts = frame_->GetChartTree();
  frame_->OpenChartView(Chart(6, 25, 3, "Field 3"), Period(8), nullptr);
  frame_->OpenChartView(Chart(6, 25, 4, "Field 4"), Period(8), nullptr);
  frame_->OpenChartView(Chart(3, 20, 1, "Weight"), Period(8), nullptr);
  frame_->OpenChartView(Chart(3, 20, 2, "Weight again"), Period(5), nullptr);
  EXPECT_EQ(2u, Titles(charts, frame_->m_chartHeadings[6]).size());
  ASSERT_EQ(std::vector<std::string>{"Weight"}, Titles(charts, frame_->m_chartHeadings[3]));
  auto* weight = dynamic_cast<IChartView*>(frame_->GetActiveView()->GetWindow());
  ASSERT_NE(nullptr, weight);
  EXPECT_EQ("Last month", weight->GetChartPeriod().caption);

  // Remove of the active view goes back first; the category stays.
  frame_->OpenActivityReport(7, Period(8));
  CQuickView* cycling = frame_->GetActiveView();
  CQuickView* before = frame_->GetHistory()[frame_->GetHistoryPos() - 1];
  AddDrillDownChild(frame_->GetBuiltinView(kViewReports), cycling);
  frame_->SetContext(reports, cycling->m_hTreeItem);
  frame_->OnTreeRemove();
  EXPECT_EQ(before, frame_->GetActiveView());
  EXPECT_EQ(std::vector<std::string>{"All Activities"},
            Titles(reports, frame_->m_reportHeadings[kSectionWorkouts]));
  for (CQuickView* v : frame_->GetHistory()) EXPECT_NE(cycling, v);
  for (CQuickView* v : frame_->GetBuiltinView(kViewReports)->m_children) EXPECT_NE(cycling, v);
  frame_->SetContext(reports, reports->GetLastChild(frame_->m_reportHeadings[kSectionWorkouts]));
  frame_->OnTreeRemove();
  EXPECT_TRUE(Titles(reports, frame_->m_reportHeadings[kSectionWorkouts]).empty());
  EXPECT_TRUE(frame_->m_reportHeadings[kSectionWorkouts].IsOk());

  // Remove All on the Reports page empties the report tree and shows Reports.
  frame_->ShowBuiltinView(kViewReports, FALSE);
  frame_->SetContext(reports, reports->GetLastChild(frame_->m_reportHeadings[kSectionDiet]));
  frame_->OnTreeRemoveAll();
  EXPECT_EQ(0u, reports->GetChildrenCount(reports->GetRootItem()));
  EXPECT_EQ(frame_->GetBuiltinView(kViewReports), frame_->GetActiveView());
  // Elsewhere it shows the Summary.
  frame_->ShowBuiltinView(kViewSummary, FALSE);
  frame_->SetContext(charts, charts->GetLastChild(frame_->m_chartHeadings[3]));
  frame_->OnTreeRemoveAll();
  EXPECT_EQ(frame_->GetBuiltinView(kViewSummary), frame_->GetActiveView());
  EXPECT_TRUE(Titles(charts, frame_->m_chartHeadings[3]).empty());
}

// A view whose edit answers the test sets; it counts what it runs.
class CAnsweringView : public CQVBaseWnd {
 public:
  explicit CAnsweringView(CZynDoc* doc) : CQVBaseWnd(doc, kQVKindWorkoutList) {}
  BOOL CanEdit() override { return can[0]; }
  void DoEdit() override { ran.push_back("edit"); }
  BOOL CanCut() override { return can[1]; }
  void DoCut() override { ran.push_back("cut"); }
  BOOL CanCopy() override { return can[2]; }
  void DoCopy() override { ran.push_back("copy"); }
  BOOL CanPaste() override { return can[3]; }
  void DoPaste() override { ran.push_back("paste"); }
  BOOL CanDelete() override { return can[4]; }
  void DoDelete() override { ran.push_back("delete"); }
  BOOL CanPrint() override { return can[5]; }
  BOOL can[6] = {};
  std::vector<std::string> ran;
};

TEST_F(ReportViewsTest, EditAndPrintCommandsFollowTheActiveWindow) {
  ASSERT_TRUE(MakeFrame());
  auto* window = new CAnsweringView(&frame_->GetDocument());
  view_.reset(CreateQuickView(window, "Answering", TRUE));
  frame_->ShowView(view_.get());
  ASSERT_EQ(view_.get(), frame_->GetActiveView());
  const struct {
    std::vector<int> ids;
    int answer;
    const char* ran;
  } commands[] = {
      {{ID_RECORD_EDIT}, 0, "edit"},
      {{ID_RECORD_CUT, ID_RECORD_CUT_ALT}, 1, "cut"},
      {{ID_RECORD_COPY, ID_RECORD_COPY_ALT}, 2, "copy"},
      {{ID_RECORD_PASTE, ID_RECORD_PASTE_ALT}, 3, "paste"},
      {{ID_RECORD_DELETE}, 4, "delete"},
  };
  for (const auto& command : commands) {
    for (int id : command.ids) {
      SCOPED_TRACE(id);
      for (BOOL& can : window->can) can = TRUE;
      window->can[command.answer] = FALSE;
      EXPECT_FALSE(frame_->IsCommandEnabled(id));
      window->ran.clear();
      frame_->RouteCommand(id);
      EXPECT_TRUE(window->ran.empty());
      for (BOOL& can : window->can) can = FALSE;
      window->can[command.answer] = TRUE;
      EXPECT_TRUE(frame_->IsCommandEnabled(id));
      frame_->RouteCommand(id);
      EXPECT_EQ(std::vector<std::string>{command.ran}, window->ran);
    }
  }
  window->can[5] = FALSE;
  EXPECT_FALSE(frame_->IsCommandEnabled(ID_FILE_PRINT_CMD));
  EXPECT_FALSE(frame_->IsCommandEnabled(ID_FILE_PRINT_ALT));
  EXPECT_FALSE(frame_->IsCommandEnabled(ID_FILE_PRINT_PREVIEW_CMD));
  window->can[5] = TRUE;
  EXPECT_TRUE(frame_->IsCommandEnabled(ID_FILE_PRINT_CMD));
  EXPECT_TRUE(frame_->IsCommandEnabled(ID_FILE_PRINT_ALT));
  EXPECT_TRUE(frame_->IsCommandEnabled(ID_FILE_PRINT_PREVIEW_CMD));
  frame_->ShowBuiltinView(kViewSummary, FALSE);
  view_.reset();
}


// A long title among the saved views widens the navigator's column at the
// start, which loads them once the window shows, so that it reads whole on
// the Reports page: whether the tree was made with the window or is made by
// that first view, at its first small size on the hidden page (where the new
// item is scrolled into its few pixels), the column takes every title's
// text in the tree's font from where its item starts, and the two give the
// same column.
TEST_F(ReportViewsTest, ALongSavedTitleWidensTheColumnWhicheverWayItsTreeIsMade) {
  struct Case {
    const char* name;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {"one saved report", {"Every meal of the long summer holiday by the sea, snacks too"}},
      {"two, the second the longer",
       {"Meals of the holiday by the sea", "Every meal of the long summer holiday by the sea, snacks and drinks too"}},
      {"three", {"Breakfasts of the holiday", "Lunches of the long summer holiday by the sea, every one", "Suppers"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int columns[2] = {};
    for (const bool treesWithWindow : {true, false}) {
      SCOPED_TRACE(treesWithWindow ? "trees made with the window" : "tree made by the first view");
      ASSERT_TRUE(MakeFrame(treesWithWindow));
      EXPECT_EQ(treesWithWindow, frame_->GetReportTreeIfMade() != nullptr);
      HKEY key = g_currentProfile.GetKey();
      RegDeleteTree(key, "Reports");
      for (size_t i = 0; i < c.titles.size(); ++i) {
        HKEY entry;
        ASSERT_EQ(0, RegCreateKey(key, "Reports\\000" + std::to_string(i), entry));
        RegSetDword(entry, "Type", PackViewType(kSectionDiet, 1, 0));
        RegSetString(entry, "Title", c.titles[i]);
      }
      CPNSplitterWnd* splitter = frame_->GetSplitter();
      ASSERT_NE(nullptr, splitter);
      const int before = splitter->GetColumnWidth();
      frame_->LoadSavedViews();

      wxTreeCtrl* tree = frame_->GetReportTreeIfMade();
      ASSERT_NE(nullptr, tree);
      const wxTreeItemId category = frame_->m_reportHeadings[kSectionDiet];
      ASSERT_EQ(c.titles.size(), Titles(tree, category).size());
      EXPECT_FALSE(tree->IsShown());
      // The text's left edge: the item's, as drawn at the top of the tree.
      int needed = 0;
      wxTreeItemIdValue cookie;
      for (wxTreeItemId item = tree->GetFirstChild(category, cookie); item.IsOk();
           item = tree->GetNextChild(category, cookie)) {
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
        const int left = tree->CalcUnscrolledPosition(rect.GetTopLeft()).x;
        needed = std::max(needed, left + tree->GetTextExtent(tree->GetItemText(item)).x);
      }
      ASSERT_LT(before, needed) << "the titles must be longer than the column";
      EXPECT_GE(splitter->GetColumnWidth(), needed);
      columns[treesWithWindow] = splitter->GetColumnWidth();
      CloseFrame();
    }
    EXPECT_EQ(columns[true], columns[false]);
  }
}

}  // namespace
