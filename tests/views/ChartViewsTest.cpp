// The chart view and the chart catalogue in a host frame over a diary the
// tests make: layout, captions, the header commands answered through the
// modal hook, printing into a bitmap, and the catalogue's sections, period,
// opening and reselection.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>

#include <memory>
#include <vector>

#include "charts/gui/WxChartCanvas.h"
#include "controls/HotSpotListBox.h"
#include "controls/NoBorderButton.h"
#include "core/system/AppSettings.h"
#include "core/system/GlobalState.h"
#include "core/profile/UserProfile.h"
#include "core/gui/GdiCompat.h"
#include "platform/Clock.h"
#include "platform/gui/WxText.h"
#include "shell/options/DisplayOptionsDlgs.h"
#include "shell/dialogs/PeriodDlg.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/QuickViewHost.h"
#include "tests/core/DocDataFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/FilePrint.h"
#include "tests/support/PrintDialogAnswer.h"
#include "tests/support/GuiPump.h"
#include "tests/support/QuickViewHostFrame.h"
#include "tests/support/RecordingPrintCanvas.h"
#include "views/ChartCtrlEx.h"
#include "views/QVGraphListWnd.h"
#include "views/QVGraphWnd.h"
#include "views/ViewFeatures.h"
#include "views/chart/ChartKinds.h"
#include "workouts/AdvFilterDlg.h"

namespace {

class CViewHost : public CQuickViewHostFrame {
 public:
  CViewHost() : CQuickViewHostFrame("Views", wxPoint(20, 20), wxSize(820, 640), wxSize(700, 500)) {}
};

// A catalogue that records what it would open.
class CRecordingCatalogue : public CQVGraphListWnd {
 public:
  using CQVGraphListWnd::CQVGraphListWnd;
  struct Opened {
    SCHARTINFO chart;
    CPeriod period;
    bool filtered = false;
    int conditions = 0;
  };
  std::vector<Opened> opened;

 protected:
  void OpenChartView(const SCHARTINFO& chart, const CPeriod& period, const SADVFILTER* filter) override {
    opened.push_back({chart, period, filter != nullptr, filter ? filter->nConditions : 0});
  }
};

CTime Local(int year, int month, int day, int hour = 0) { return CTime(year, month, day, hour, 0, 0); }

SCHARTINFO Chart(int section, int kind, const char* title, int id = 0) {
  SCHARTINFO chart;
  chart.nSection = section;
  chart.nChart = kind;
  chart.strTitle = title;
  chart.nCustomFieldId = id;
  return chart;
}

CPeriod Past30Days() {
  CPeriod period;
  period.type = kPeriodPast30Days;
  period.Compute();
  return period;
}

}  // namespace

class ChartViewsTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    SetClockForTest(Local(2026, 6, 20, 12).GetTime());
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.EnergyUnit = 0;
    g_currentProfile.PaceGraphUnit = -1;
    g_currentProfile.Use3DEffect = 1;
    g_currentProfile.ShowAvg = 1;
    g_currentProfile.GraphView = -1;
    g_currentProfile.PeriodGraphs = kPeriodPast30Days;
    g_currentProfile.UsePoints = 0;
    g_currentProfile.PrefNutrients = 0;
    g_currentProfile.PrefMarkers = 0;
    host_ = new CViewHost;
    host_->Show();
  }
  void TearDown() override {
    view_.reset();
    host_->Destroy();
    wxTheApp->ProcessIdle();
    ResetClock();
    DocDataTest::TearDown();
  }
  template <class Window>
  Window* Show(Window* window, const char* name) {
    view_ = std::make_unique<CQuickView>(window, name, FALSE);
    view_->Activate();
    EXPECT_TRUE(window->IsCreated());
    return window;
  }
  void AddWorkout(const CTime& date, int seconds, float km) {
    CWorkout workout;
    workout.Date = date;
    workout.Duration = CTimeSpan(seconds);
    workout.Activity = 1;
    workout.Distance = km;
    workout.Distance_Unit = 1;
    workout.Pace = km > 0 ? km * 3600 / seconds : 0;
    workout.Pace_Unit = 1;
    ASSERT_TRUE(db().AddWorkout(workout));
  }
  static int Count(const wxImage& image, COLORREF color, const wxRect& area) {
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
      for (int x = area.x; x < area.x + area.width; ++x)
        if (RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) == color) ++count;
    return count;
  }

  CViewHost* host_ = nullptr;
  std::unique_ptr<CQuickView> view_;
};

TEST_F(ChartViewsTest, DurationChartLaysOutChangesPeriodAndPrints) {
  AddWorkout(Local(2026, 6, 20, 9), 2700, 8);
  AddWorkout(Local(2026, 6, 18, 9), 4500, 12);
  auto* window = dynamic_cast<CQVGraphWnd*>(
      CreateQVGraphWnd(&doc(), Chart(2, 9, "Duration"), Past30Days(), nullptr));
  ASSERT_TRUE(window);
  Show(window, "Duration");
  EXPECT_EQ(kQVKindChart, window->GetViewKind());
  EXPECT_EQ(wxRect(8, 36, 684, 456), window->ChartRect());
  EXPECT_EQ(RectLTRB(479, 2, 699, 27), window->PeriodRect());
  EXPECT_EQ(nullptr, window->GetTitleLink());
  CChartCtrlEx* chart = window->GetChart();
  ASSERT_TRUE(chart);
  EXPECT_EQ(CQVGraphWnd::kIdChart, chart->GetId());
  EXPECT_EQ(window->ChartRect(), chart->GetRect());
  EXPECT_TRUE(chart->IsShown());
  EXPECT_EQ(48, chart->m_margins.right);
  EXPECT_EQ("Total: 2:00 (120 min.)", chart->m_title.m_label.GetText());
  EXPECT_EQ("Duration", window->GetCaption());
  EXPECT_EQ("Duration - Past 30 days", window->GetSubtitle());
  EXPECT_TRUE(window->CanPrint());
  EXPECT_EQ("Past 30 days", FromWx(window->GetPeriodButton()->GetLabel()));
  // The time axis's title ("Date", right-aligned at the bottom) keeps clear
  // of the frame the view draws round the chart: blank columns right of the
  // title's box and blank rows below it.
  {
    wxClientDC dc(chart);
    CWxChartCanvas canvas(dc);
    const SChartRect title = chart->m_xAxis.TitleTextRect(canvas);
    ASSERT_GT(title.right, title.left);
    const wxRect frame = wxRect(window->ChartRect()).Inflate(1);  // where DrawViewFrame draws it
    const wxPoint origin = chart->GetPosition();
    EXPECT_GE(frame.GetRight() - (origin.x + title.right), 3);
    EXPECT_GE(frame.GetBottom() - (origin.y + title.bottom), 2);
  }

  // The period chooser starts from the view's period; OK rebuilds.
  {
    CAnswerDialogs answer([](wxDialog* dialog) {
      auto* chooser = dynamic_cast<CPeriodDlg*>(dialog);
      if (!chooser) return static_cast<int>(wxID_NONE);
      EXPECT_EQ(kPeriodPast30Days, chooser->m_nType);
      chooser->m_nType = kPeriodToday;
      return static_cast<int>(IDOK);
    });
    window->OnPeriodButton();
    EXPECT_EQ(1, answer.calls);
  }
  EXPECT_EQ("Total: 0:45 (45 min.)", chart->m_title.m_label.GetText());
  EXPECT_EQ(window->GetChartPeriod().caption, FromWx(window->GetPeriodButton()->GetLabel()));

  // The frame's reuse: a new period through the chart-window interface.
  window->SetPeriodAndFilter(Past30Days(), nullptr);
  EXPECT_EQ("Total: 2:00 (120 min.)", chart->m_title.m_label.GetText());

  // Printing: nothing on a canvas without a printer DC; into a DC the chart
  // lands inside the body's device rectangle with solid bars, and the
  // window keeps its place and size.
  CRecordingPrintCanvas recording;
  window->PrintPageBody(&recording, 20, -20, 500, -300);
  EXPECT_TRUE(recording.texts.empty());
  wxBitmap bitmap(600, 400);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    CWxPrintCanvas canvas(dc, wxSize(254, 254), PrintSize{60, 40}, wxSize(600, 400));
    // 254 dots per inch: a page unit (0.1 mm) is a pixel.
    window->PrintPageBody(&canvas, 20, -20, 500, -300);
    dc.SelectObject(wxNullBitmap);
  }
  const wxImage image = bitmap.ConvertToImage();
  EXPECT_GT(Count(image, RGB(0, 80, 160), wxRect(20, 20, 480, 280)), 50);
  EXPECT_EQ(0, Count(image, RGB(0, 80, 160), wxRect(0, 310, 600, 90)));
  EXPECT_EQ(0, Count(image, RGB(0, 80, 160), wxRect(510, 0, 90, 400)));
  EXPECT_EQ(1, chart->m_barStyle);
  EXPECT_EQ(window->ChartRect(), chart->GetRect());
  EXPECT_EQ(684, chart->m_clientRect.right - chart->m_clientRect.left);
}

TEST_F(ChartViewsTest, TitleLinksFiltersAndEmptyCharts) {
  AddWorkout(Local(2026, 6, 19, 9), 3000, 10);
  // The pace chart asks for its unit; No keeps "Pace".
  ui().QueueAnswer(IDNO);
  auto* pace = dynamic_cast<CQVGraphWnd*>(
      CreateQVGraphWnd(&doc(), Chart(2, 17, "Pace"), Past30Days(), nullptr));
  Show(pace, "Pace");
  ASSERT_TRUE(pace->GetTitleLink());
  EXPECT_EQ("Pace", pace->GetCaption());
  EXPECT_EQ(1, pace->TitleRect().x);
  EXPECT_EQ(2, pace->TitleRect().y);
  EXPECT_EQ(27, RectBottom(pace->TitleRect()));
  {
    CAnswerDialogs answer([pace](wxDialog* dialog) {
      auto* options = dynamic_cast<CPaceOptionsDlg*>(dialog);
      if (!options) return static_cast<int>(wxID_NONE);
      EXPECT_EQ(static_cast<wxWindow*>(pace), options->GetParent());  // over the chart
      EXPECT_EQ(-1, options->m_nSelected);
      options->m_nSelected = 5;
      return static_cast<int>(IDOK);
    });
    pace->OnTitleLink();
  }
  EXPECT_EQ(5, g_currentProfile.PaceGraphUnit);
  EXPECT_EQ("Pace (per km)", pace->GetCaption());
  EXPECT_EQ(1, pace->GetChart()->m_yAxis.m_durationLabels);
  EXPECT_EQ(5u, ReadRegistryDword(g_currentProfile.GetKey(), "Profile", "PaceGraphUnit", 99));

  // A filtered workout chart says so.
  SADVFILTER filter;
  filter.nConditions = 1;
  filter.aCond[0].bEmpty = 0;
  filter.aCond[0].nField = kAdvFieldDistance;
  filter.aCond[0].nCriteria = kAdvCriteriaMore;
  filter.aCond[0].dValue = 5;
  auto* distance = dynamic_cast<CQVGraphWnd*>(
      CreateQVGraphWnd(&doc(), Chart(2, 11, "Distance"), Past30Days(), &filter));
  Show(distance, "Distance");
  EXPECT_EQ("Distance (Filtered)", distance->GetCaption());

  // A custom field that is gone: the empty view, the chart hidden.
  auto* field = dynamic_cast<CQVGraphWnd*>(
      CreateQVGraphWnd(&doc(), Chart(6, 27, "Mood", 77), Past30Days(), nullptr));
  Show(field, "Mood");
  ASSERT_TRUE(field->GetTitleLink());
  EXPECT_FALSE(field->HasCustomField());
  EXPECT_EQ(0, field->m_nRecords);
  EXPECT_FALSE(field->GetChart()->IsShown());
  EXPECT_TRUE(field->CanPrint());
}

TEST_F(ChartViewsTest, CatalogueSectionsPeriodAndOpening) {
  auto* catalogue = new CRecordingCatalogue(&doc(), nullptr);
  Show(catalogue, "Charts");
  EXPECT_EQ(kQVKindCatalogue, catalogue->GetViewKind());
  EXPECT_FALSE(catalogue->CanPrint());
  CHotSpotListBox* list = catalogue->GetList();
  ASSERT_TRUE(list);
  EXPECT_EQ(32, list->GetItemHeight());
  EXPECT_EQ(6 + 12 + 6 + 10, catalogue->GetRowCount());
  EXPECT_EQ(catalogue->GetRowCount(), list->GetCount());
  EXPECT_TRUE(list->IsShown());
  EXPECT_EQ(-1, catalogue->GetSelectedSection());
  EXPECT_EQ("Past 30 days", FromWx(catalogue->GetPeriodButton()->GetLabel()));
  EXPECT_EQ(220, catalogue->PeriodRect().width);
  EXPECT_EQ((700 - 220) / 2, catalogue->PeriodRect().x);

  // Period: stored, the list untouched, the next chart gets it.
  {
    CAnswerDialogs answer([](wxDialog* dialog) {
      auto* chooser = dynamic_cast<CPeriodDlg*>(dialog);
      if (!chooser) return static_cast<int>(wxID_NONE);
      chooser->m_nType = 7;
      return static_cast<int>(IDOK);
    });
    catalogue->OnPeriodButton();
  }
  EXPECT_EQ("Past 7 days", FromWx(catalogue->GetPeriodButton()->GetLabel()));
  EXPECT_EQ(7, g_currentProfile.PeriodGraphs);
  EXPECT_EQ(7u, ReadRegistryDword(g_currentProfile.GetKey(), "Period", "Graphs", 99));

  // Opening: a double click's handler, Enter and the command.
  list->SetSelection(7);  // "Duration"
  EXPECT_EQ(kChartSectionWorkouts, catalogue->GetSelectedSection());
  catalogue->OnOpen();
  wxKeyEvent enter(wxEVT_KEY_DOWN);
  enter.m_keyCode = WXK_RETURN;
  enter.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(enter);
  ASSERT_EQ(2u, catalogue->opened.size());
  EXPECT_EQ("Duration", catalogue->opened[0].chart.strTitle);
  EXPECT_EQ(7, catalogue->opened[0].period.type);
  EXPECT_FALSE(catalogue->opened[0].filtered);

  // Filter and Open: Cancel opens nothing; OK opens with the block.
  int conditions = 0;
  CAnswerDialogs answer([&](wxDialog* dialog) {
    auto* filter = dynamic_cast<CAdvFilterDlg*>(dialog);
    if (!filter) return static_cast<int>(wxID_NONE);
    if (conditions == 0) return static_cast<int>(IDCANCEL);
    filter->m_filter.nConditions = conditions;
    return static_cast<int>(IDOK);
  });
  catalogue->OnFilterAndOpen();
  EXPECT_EQ(2u, catalogue->opened.size());
  conditions = 1;
  catalogue->OnFilterAndOpen();
  ASSERT_EQ(3u, catalogue->opened.size());
  EXPECT_TRUE(catalogue->opened[2].filtered);
  EXPECT_EQ(1, catalogue->opened[2].conditions);
  EXPECT_EQ(1, catalogue->GetFilter().nConditions);
  list->SetSelection(0);  // a diet row: no filter
  catalogue->OnFilterAndOpen();
  EXPECT_EQ(3u, catalogue->opened.size());
  EXPECT_EQ(2, answer.calls);

  // The sections: the last row opened stays selected while it exists.
  list->SetSelection(catalogue->GetRowCount() - 1);  // "Ankle"
  catalogue->OnOpen();
  catalogue->OnSectionBox(1561, false);
  EXPECT_EQ(~1, g_currentProfile.GraphView);
  EXPECT_EQ(static_cast<DWORD>(~1), ReadRegistryDword(g_currentProfile.GetKey(), "Runtime", "GraphView", 0));
  EXPECT_EQ(12 + 6 + 10, catalogue->GetRowCount());
  EXPECT_EQ(wxNOT_FOUND, list->GetSelection());
  for (int id = 1562; id <= 1567; ++id) catalogue->OnSectionBox(id, false);
  EXPECT_EQ(0, catalogue->GetRowCount());
  EXPECT_FALSE(list->IsShown());
  catalogue->OnSectionBox(1564, true);
  EXPECT_EQ(6, catalogue->GetRowCount());
  EXPECT_TRUE(list->IsShown());
}

TEST_F(ChartViewsTest, CatalogueRowsAreDrawnWithTheirColourIconAndSeparator) {
  SetThemeColor(kThemeColorLightCaption, RGB(10, 200, 30));
  auto* catalogue = new CRecordingCatalogue(&doc(), nullptr);
  Show(catalogue, "Charts");
  catalogue->ApplyColors();
  wxBitmap bitmap(400, 32);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    SListBoxDrawItem item{CQVGraphListWnd::kIdList, 0, 0, 0, catalogue->GetList(), dc,
                          wxRect(0, 0, 400, 32), 0};
    catalogue->DrawRow(item);
    dc.SelectObject(wxNullBitmap);
  }
  ResetThemeColors();
  const wxImage image = bitmap.ConvertToImage();
  // The fade starts in the diet colour, the separator runs along the bottom.
  EXPECT_EQ(RGB(255, 255, 204), RGB(image.GetRed(0, 10), image.GetGreen(0, 10), image.GetBlue(0, 10)));
  EXPECT_EQ(RGB(10, 200, 30), RGB(image.GetRed(200, 31), image.GetGreen(200, 31), image.GetBlue(200, 31)));
  // The title's text from x 40.
  int dark = 0;
  for (int x = 40; x < 120; ++x)
    for (int y = 2; y < 14; ++y)
      if (image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100) ++dark;
  EXPECT_GT(dark, 10);
}

// A chart printed through GTK's print operation, the path users take (the
// dialog's file printer): one page with the header above the chart.
TEST_F(ChartViewsTest, AChartPrintsOnOnePageThroughTheToolkitsPrintDialog) {
  g_currentProfile.Name = "Ann";
  AddWorkout(Local(2026, 6, 20, 9), 2700, 8);
  auto* window = dynamic_cast<CQVGraphWnd*>(
      CreateQVGraphWnd(&doc(), Chart(2, 9, "Duration"), Past30Days(), nullptr));
  ASSERT_TRUE(window);
  Show(window, "Duration");
  const std::string pdf = PrintThroughDialogToPdf([&] { return view_->FilePrint(true); });
  ASSERT_FALSE(pdf.empty());
  // The file the dialog's Print to File proposed: the chart's, in the
  // documents folder.
  EXPECT_EQ(home().DocumentsDir() + "/Duration.pdf", pdf);
  ASSERT_EQ(1, PdfPageCount(pdf));
  const std::string text = PdfPageText(pdf, 1);
  EXPECT_NE(std::string::npos, text.find("Halvetra - Ann")) << text;
  EXPECT_NE(std::string::npos, text.find("Duration")) << text;
  EXPECT_TRUE(ui().boxes.empty());
}

// A chart printed through the file printer: one page, the header above it,
// and the chart's bars drawn on the page inside its printable area.
TEST_F(ChartViewsTest, AChartPrintsOnOnePageInsideThePrintableArea) {
  g_currentProfile.Name = "Ann";
  AddWorkout(Local(2026, 6, 20, 9), 2700, 8);
  AddWorkout(Local(2026, 6, 18, 9), 4500, 12);
  AddWorkout(Local(2026, 6, 2, 9), 3600, 10);
  auto* window = dynamic_cast<CQVGraphWnd*>(
      CreateQVGraphWnd(&doc(), Chart(2, 9, "Duration"), Past30Days(), nullptr));
  ASSERT_TRUE(window);
  Show(window, "Duration");
  const std::string pdf =
      PrintThroughFilePrinterToPdf([&] { return view_->FilePrint(false); }, home().Root(), "chart");
  ASSERT_FALSE(pdf.empty());
  ASSERT_EQ(1, PdfPageCount(pdf));
  EXPECT_NE(std::string::npos, PdfPageText(pdf, 1).find("Halvetra - Ann"));
  // The page at 72 dots per inch (A4: 595 x 842), its bars counted and
  // bounded; no bar within 5 mm of the paper's edge.
  const std::string png = home().Root() + "/chart-page";
  RunCommand("pdftoppm -r 72 -png -singlefile '" + pdf + "' '" + png + "'");
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage page;
  {
    wxLogNull quiet;  // a failed load is the assertion's to say, not a dialog's
    ASSERT_TRUE(page.LoadFile(wxString::FromUTF8(png + ".png"), wxBITMAP_TYPE_PNG));
  }
  ASSERT_EQ(595, page.GetWidth());
  ASSERT_EQ(842, page.GetHeight());
  wxRect bars;
  int count = 0;
  for (int y = 0; y < page.GetHeight(); ++y)
    for (int x = 0; x < page.GetWidth(); ++x)
      if (RGB(page.GetRed(x, y), page.GetGreen(x, y), page.GetBlue(x, y)) == RGB(0, 80, 160)) {
        bars = count++ ? bars.Union(wxRect(x, y, 1, 1)) : wxRect(x, y, 1, 1);
      }
  ASSERT_GT(count, 50);
  const int margin = 14;  // 5 mm
  EXPECT_TRUE(wxRect(margin, margin, 595 - 2 * margin, 842 - 2 * margin).Contains(bars))
      << bars.x << "," << bars.y << " " << bars.width << "x" << bars.height;

  // The chart's labels (the words between the subtitle and "Notes:") print
  // as large as the screen shows its 9-point legend font, and the chart
  // (its frame, grid and labels) spans the printable width.
  const std::vector<SPdfWord> words = PdfPageWords(pdf, 1);
  double chartTop = 0, notesTop = 0;
  for (const SPdfWord& word : words) {
    if (word.text == "days") chartTop = word.bottom;
    if (word.text == "Notes:") notesTop = word.top;
  }
  ASSERT_GT(notesTop, chartTop + 100);
  int labels = 0;
  for (const SPdfWord& word : words) {
    if (word.top < chartTop || word.bottom > notesTop) continue;
    ++labels;
    EXPECT_GE(word.Height(), 7.0) << word.text;
  }
  EXPECT_GE(labels, 5);
  int leftmost = page.GetWidth(), rightmost = 0;
  for (int y = static_cast<int>(chartTop) + 1; y < static_cast<int>(notesTop); ++y)
    for (int x = 0; x < page.GetWidth(); ++x)
      if (page.GetRed(x, y) < 200 || page.GetGreen(x, y) < 200 || page.GetBlue(x, y) < 200) {
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
      }
  EXPECT_GE(rightmost - leftmost, (595 - 4 * margin) * 9 / 10) << leftmost << " to " << rightmost;

  // The footer's notice, its copyright sign written as the printer's font
  // can show it.
  const std::string text = PdfPageText(pdf, 1);
  EXPECT_NE(std::string::npos, text.find("Copyright (C) Quorvel.")) << text;
}
