// The viewer's heart-rate chart: what it draws behind and over the curves,
// probed at the centres of areas in a bitmap, and what its mouse reports.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <tuple>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "core/profile/TrainingZones.h"
#include "platform/LocaleProvider.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "viewer/gui/HRChartCtrl.h"

using namespace viewer;

namespace {

// 24-hour time with ":" and no leading zero on hours.
SLocaleAnswers NoHourZero() {
  SLocaleAnswers answers = SLocaleAnswers::Germany();
  answers.hourLeadingZero = false;
  return answers;
}

// Records the chart's cursor reports.
class CRecordingSink : public IChartCursorSink {
 public:
  void OnChartCursor(int index, int phase) override { calls.emplace_back(index, phase); }
  std::vector<std::pair<int, int>> calls;
};

using Rgb = std::tuple<int, int, int>;

Rgb Pixel(const wxImage& image, int x, int y) {
  return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// The rows of the plot where a column shows the grid's grey.
int GreyRows(const wxImage& image, int x) {
  int count = 0;
  for (int y = 16; y < 264; ++y) count += Pixel(image, x, y) == Rgb(192, 192, 192) ? 1 : 0;
  return count;
}

}  // namespace

class HRChartTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    frame_ = new wxFrame(nullptr, wxID_ANY, "chart", wxDefaultPosition, wxSize(600, 400));
    // Plot 30..430 x 15..265 with the view's margins.
    chart_ = new CHRChartCtrl(frame_, 100, wxPoint(0, 0), wxSize(460, 285));
    chart_->SetMargins(30, 15, 30, 20);
    chart_->m_chartType = kChartLines;
    chart_->m_markerSize = 0;
    chart_->m_lineWidth = 1;
    chart_->m_xAxis.m_auto = 0;
    chart_->m_xAxis.m_min = 0;
    chart_->m_xAxis.m_max = 1;
    chart_->m_xAxis.m_step = 0.25;
    chart_->m_yAxis.m_auto = 0;
    chart_->m_yAxis.m_min = 0;
    chart_->m_yAxis.m_max = 250;
    chart_->m_yAxis.m_step = 10;
    chart_->m_series.SetSize(1);
    chart_->m_series[0].m_color = 0x0000C0;
    chart_->m_series[0].m_points.SetSize(400);
    for (int i = 0; i < 400; ++i) chart_->m_series[0].m_points[i].m_value = 100;
    zones_.SetDefaults();
    zones_.ComputeLimits(185);
    chart_->SetTrainingZones(&zones_);
    chart_->SetCursorSink(&sink_);
    frame_->Show();
    PumpShown(frame_);
    chart_->SetSize(0, 0, 460, 285);
    chart_->UpdateChart(TRUE);
  }
  void TearDown() override {
    if (chart_->HasCapture()) chart_->ReleaseMouse();
    frame_->Destroy();
    wxYield();
    ResetLocaleFormats();
    SetLocaleProvider(nullptr);
    ZolmTest::TearDown();
  }

  // The chart as a paint shows it.
  wxImage Snapshot() {
    chart_->UpdateChart(FALSE);
    wxBitmap bitmap(460, 285, 24);
    {
      wxMemoryDC dc(bitmap);
      chart_->PaintWithOverlay(dc);
    }
    return bitmap.ConvertToImage();
  }

  CFixedLocaleProvider locale_{NoHourZero()};
  wxFrame* frame_ = nullptr;
  CHRChartCtrl* chart_ = nullptr;
  CTrainingZones zones_;
  CRecordingSink sink_;
};

TEST_F(HRChartTest, BackgroundsLapsAndCurveOrder) {
  ASSERT_EQ(chart_->m_plotRect.left, 30);
  ASSERT_EQ(chart_->m_plotRect.right, 430);
  ASSERT_EQ(chart_->m_plotRect.top, 15);
  ASSERT_EQ(chart_->m_plotRect.bottom, 265);

  chart_->m_nBackground = CHRChartCtrl::kBackgroundZones;
  wxImage image = Snapshot();
  EXPECT_FALSE(chart_->m_yAxis.m_showGrid);
  auto centre = [&](int zone) {
    const SChartRect band = chart_->GetZoneRect(zone);
    return Pixel(image, 330, (band.top + band.bottom) / 2);
  };
  EXPECT_EQ(centre(0), Rgb(255, 255, 153));
  EXPECT_EQ(centre(4), Rgb(255, 51, 0));
  // The curve (value 100, y 165) lies over a band and shows its own colour.
  EXPECT_EQ(Pixel(image, 330, 165), Rgb(192, 0, 0));

  chart_->m_nBackground = CHRChartCtrl::kBackgroundLines;
  chart_->m_lapEndTimes = {18000, 36000};
  chart_->m_nTotalTime = 3600;
  chart_->m_bShowLaps = TRUE;
  image = Snapshot();
  EXPECT_TRUE(chart_->m_yAxis.m_showGrid);
  EXPECT_GE(GreyRows(image, 100), 20);  // a grid line at every value tick
  EXPECT_EQ(Pixel(image, 230, 140), Rgb(224, 0, 128));         // the first lap's line
  EXPECT_EQ(Pixel(image, 330, 140), Rgb(255, 255, 255));       // nothing behind
  EXPECT_EQ(Pixel(image, 429, 140), Rgb(255, 255, 255));       // the last lap: no line

  chart_->m_nBackground = CHRChartCtrl::kBackgroundNone;
  chart_->m_bShowLaps = FALSE;
  image = Snapshot();
  EXPECT_FALSE(chart_->m_yAxis.m_showGrid);
  EXPECT_EQ(GreyRows(image, 100), 0);
  EXPECT_EQ(Pixel(image, 230, 140), Rgb(255, 255, 255));
}

TEST_F(HRChartTest, CrossHairGoesWithTheButtonAndSelectionOutlinesThePlot) {
  const wxImage before = Snapshot();
  chart_->HandleButtonDown(wxPoint(200, 100));
  const wxImage during = Snapshot();
  EXPECT_EQ(Pixel(during, 200, 40), Rgb(0, 0, 0));   // vertical above
  EXPECT_EQ(Pixel(during, 200, 200), Rgb(0, 0, 0));  // vertical below
  EXPECT_EQ(Pixel(during, 100, 100), Rgb(0, 0, 0));  // horizontal left
  EXPECT_EQ(Pixel(during, 200, 100), Pixel(before, 200, 100));  // the gap at the point
  chart_->HandleMouseMove(wxPoint(250, 120));
  chart_->HandleButtonUp(wxPoint(250, 120));
  const wxImage after = Snapshot();
  ASSERT_EQ(after.GetWidth() * after.GetHeight(), before.GetWidth() * before.GetHeight());
  EXPECT_TRUE(std::equal(before.GetData(), before.GetData() + before.GetWidth() * before.GetHeight() * 3,
                         after.GetData()));

  chart_->SetSnapshotMode(TRUE);
  chart_->HandleButtonDown(wxPoint(100, 100));
  chart_->HandleMouseMove(wxPoint(300, 50));
  chart_->HandleButtonUp(wxPoint(300, 50));
  const wxImage selected = Snapshot();
  const int x1 = chart_->XFromSample(chart_->m_nStartIndex);
  const int x2 = chart_->XFromSample(chart_->m_nCurrentIndex);
  EXPECT_EQ(x1, 100);
  EXPECT_EQ(x2, 300);
  EXPECT_EQ(Pixel(selected, x1, 60), Rgb(0, 0, 0));
  EXPECT_EQ(Pixel(selected, x2, 220), Rgb(0, 0, 0));
  EXPECT_EQ(Pixel(selected, 200, 15), Rgb(0, 0, 0));  // the top edge
  EXPECT_EQ(Pixel(selected, 200, 60), Pixel(before, 200, 60));
  // Leaving snapshot mode removes the selection.
  chart_->SetSnapshotMode(FALSE);
  const wxImage cleared = Snapshot();
  EXPECT_TRUE(std::equal(before.GetData(), before.GetData() + before.GetWidth() * before.GetHeight() * 3,
                         cleared.GetData()));
}

TEST_F(HRChartTest, MouseReportsToTheView) {
  // N = 400 over W = 400: the index is x - 30.
  struct Step {
    char what;  // d down, m move, u up
    int x, y;
    std::vector<std::pair<int, int>> sent;
  };
  const Step steps[] = {
      {'d', 10, 100, {}},            // left of the plot: ignored
      {'d', 200, 5, {}},             // above the plot: ignored
      {'d', 30, 100, {{1, 0}}},      // on the left edge: starts at L + 1
      {'m', 130, 100, {{100, 1}}},
      {'m', 900, 100, {{400, 1}}},   // held at the right edge
      {'u', 900, 100, {{-1, 2}}},
      {'m', 200, 100, {}},           // no drag, nothing sent
  };
  for (const Step& step : steps) {
    sink_.calls.clear();
    const wxPoint point(step.x, step.y);
    if (step.what == 'd') chart_->HandleButtonDown(point);
    if (step.what == 'm') chart_->HandleMouseMove(point);
    if (step.what == 'u') chart_->HandleButtonUp(point);
    EXPECT_EQ(sink_.calls, step.sent) << step.what << " " << step.x;
  }
  EXPECT_EQ(chart_->m_ptStart, wxPoint(31, 100));

  // Snapshot mode: a drag leftwards leaves the start above the current index.
  chart_->SetSnapshotMode(TRUE);
  EXPECT_EQ(chart_->m_ptStart, wxPoint(0, 0));
  EXPECT_FALSE(chart_->HasSelection());
  chart_->HandleButtonDown(wxPoint(330, 100));
  chart_->HandleMouseMove(wxPoint(130, 100));
  chart_->HandleButtonUp(wxPoint(130, 100));
  EXPECT_GT(chart_->m_nStartIndex, chart_->m_nCurrentIndex);
  EXPECT_TRUE(chart_->HasSelection());
  chart_->SetSnapshotMode(FALSE);
  EXPECT_FALSE(chart_->HasSelection());

  // No points: nothing to read, no drag starts.
  chart_->m_series[0].m_points.SetSize(0);
  sink_.calls.clear();
  chart_->HandleButtonDown(wxPoint(200, 100));
  EXPECT_TRUE(sink_.calls.empty());
  EXPECT_FALSE(chart_->m_bDragging);
}

// Drawn smaller than a pixel a chart unit (a print preview's page, a
// printer's scaled chart), every lap's line still shows, a device pixel
// wide at least: none falls between the pixels.
TEST_F(HRChartTest, EveryLapLineShowsOnAShrunkenPage) {
  chart_->m_nBackground = CHRChartCtrl::kBackgroundNone;
  chart_->m_nTotalTime = 3600;
  chart_->m_bShowLaps = TRUE;
  // Seven laps ending at 7, 13, ... 43 tenths of the plot's width: x = 30 +
  // 400 * k / 50 for k = 7, 13, 19, 25, 31, 37, 43 (tenths of seconds of
  // 3600 * k / 50), and the run's end.
  chart_->m_lapEndTimes.clear();
  for (int k = 7; k < 50; k += 6) chart_->m_lapEndTimes.push_back(static_cast<unsigned>(36000 * k / 50));
  chart_->m_lapEndTimes.push_back(36000);
  chart_->UpdateChart(FALSE);
  for (const double scale : {0.5, 0.37, 0.25}) {
    SCOPED_TRACE(scale);
    const int width = static_cast<int>(460 * scale) + 1, height = static_cast<int>(285 * scale) + 1;
    wxBitmap bitmap(width, height, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      dc.SetUserScale(scale, scale);
      chart_->DrawChart(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    const int y = static_cast<int>(140 * scale);
    for (int k = 7; k < 50; k += 6) {
      SCOPED_TRACE(k);
      const int x = static_cast<int>((30 + 400 * k / 50) * scale);
      bool lap = false;
      for (int dx = -1; dx <= 1; ++dx) {
        const Rgb ink = Pixel(image, x + dx, y);
        // The lap colour, or as much of it as antialiasing leaves: red and
        // blue above green.
        lap = lap || (std::get<1>(ink) < 160 && std::get<0>(ink) > std::get<1>(ink) + 40);
      }
      EXPECT_TRUE(lap);
    }
  }
}
