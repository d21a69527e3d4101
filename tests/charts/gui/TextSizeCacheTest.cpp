#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <algorithm>
#include <string>
#include <vector>

#include "charts/gui/ChartCtrl.h"
#include "charts/gui/WxChartCanvas.h"
#include "core/gui/GdiCompat.h"
#include "tests/support/TestEnv.h"

namespace {

class TextSizeCache : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame = new wxFrame(nullptr, wxID_ANY, "sizes", wxPoint(0, 0), wxSize(400, 300));
  }
  void TearDown() override {
    frame->Destroy();
    ZolmTest::TearDown();
  }
  wxFrame* frame = nullptr;
};

// Each answer is the surface's own measure, whatever was asked before: a
// font of the same description shares the entry, another font (a size, a
// weight) or another scale of the DC is measured afresh.
TEST_F(TextSizeCache, GivesWhatTheSurfaceMeasuresForEveryFontTextAndScale) {
  const wxFont small = CreateFontIndirect({-11, FW_NORMAL, false, false, "Arial"});
  const wxFont sameAsSmall = CreateFontIndirect({-11, FW_NORMAL, false, false, "Arial"});
  const wxFont large = CreateFontIndirect({-30, FW_BOLD, false, false, "Arial"});
  const std::vector<const wxFont*> fonts{&small, &large, &sameAsSmall, nullptr, &large};
  const std::vector<wxString> texts{"0", "250", "10:00:00", "Laps", "", wxString::FromUTF8("\xc3\xa9t\xc3\xa9")};
  wxBitmap bitmap(200, 100, 24);
  wxMemoryDC dc(bitmap);
  dc.SetFont(small);
  CTextExtentCache dcSizes, windowSizes;
  for (double scale : {1.0, 2.0, 1.0}) {
    dc.SetUserScale(scale, scale);
    for (int round = 0; round < 2; ++round)
      for (const wxFont* font : fonts)
        for (const wxString& text : texts) {
          SCOPED_TRACE(text + " at " + std::to_string(scale));
          wxCoord w = 0, h = 0;
          dc.GetTextExtent(text, &w, &h, nullptr, nullptr, font);
          EXPECT_EQ(dcSizes.Size(dc, text, font), wxSize(w, h));
          int ww = 0, wh = 0;
          frame->GetTextExtent(text, &ww, &wh, nullptr, nullptr, font);
          EXPECT_EQ(windowSizes.Size(*frame, text, font), wxSize(ww, wh));
        }
  }
  // The DC's own font, changed under the same cache.
  dc.SetUserScale(1.0, 1.0);
  dc.SetFont(large);
  EXPECT_EQ(dcSizes.Size(dc, "250"), dc.GetTextExtent("250"));
}

// The plot makes room for its value labels in the font they have now: a
// label font made larger after a draw moves the plot's left edge.
TEST_F(TextSizeCache, ChartFitsItsPlotToALabelFontChangedAfterADraw) {
  auto* chart = new CChartCtrl(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200), kChartStyleBackBuffer);
  chart->m_chartType = kChartLines;
  chart->m_series.SetSize(1);
  chart->m_series[0].m_points.SetSize(3);
  for (int i = 0; i < 3; ++i) chart->m_series[0].m_points[i].m_value = 100.0 * (i + 1);
  chart->m_yAxis.m_auto = 0;
  chart->m_yAxis.m_min = 0;
  chart->m_yAxis.m_max = 1000;
  chart->m_yAxis.m_step = 250;
  chart->SetMargins(4, 34, 26, 26);
  wxFont font = CreateFontIndirect({-11, FW_NORMAL, false, false, "Arial"});
  chart->m_yAxis.m_pFont = &font;
  chart->UpdateChart(FALSE);
  const int narrow = chart->m_plotRect.left;
  font = CreateFontIndirect({-33, FW_BOLD, false, false, "Arial"});
  chart->UpdateChart(FALSE);
  int width = 0;
  chart->GetTextExtent("1000", &width, nullptr, nullptr, nullptr, &font);
  // The label, the room before its tick mark, and the mark.
  EXPECT_EQ(chart->m_plotRect.left, 2 + width + 3 + 3);
  EXPECT_GT(chart->m_plotRect.left, narrow);
}

}  // namespace

namespace {

// A long line chart as the viewer keeps it: values kept between draws,
// smoothed, filled, with labels on both axes.
// Made at its size, zoom and scroll, then drawn once.
CChartCtrl* MakeLongChart(wxWindow* parent, int width = 360, int zoom = 100, int scroll = 0) {
  auto* chart = new CChartCtrl(parent, wxID_ANY, wxPoint(0, 0), wxSize(width, 220), kChartStyleBackBuffer);
  chart->m_chartType = kChartLines;
  chart->m_markerSize = 0;
  chart->m_lineWidth = 1;
  chart->m_smoothing = 11;
  chart->KeepPlotValues(true);
  chart->m_series.SetSize(2);
  for (int s = 0; s < 2; ++s) {
    CDataPointColl& points = chart->m_series[s].m_points;
    points.SetSize(5000);
    for (int i = 0; i < points.GetSize(); ++i) points[i].m_value = 60 + 40 * s + (i * 37 + s * 11) % 53;
  }
  chart->m_series[0].m_fillColor = RGB(255, 200, 200);
  chart->m_yAxis.m_auto = 0;
  chart->m_yAxis.m_min = 0;
  chart->m_yAxis.m_max = 250;
  chart->m_yAxis.m_step = 10;
  chart->m_xAxis.m_auto = 0;
  chart->m_xAxis.m_min = 0;
  chart->m_xAxis.m_max = 10;
  chart->m_xAxis.m_step = 1;
  chart->m_xAxis.m_hmLabels = 1;
  chart->m_xAxis.m_showTickLabels = 1;
  chart->m_xZoom = chart->m_xAxis.m_zoom = zoom;
  chart->CChartModel::SetScrollX(scroll, FALSE);
  chart->UpdateChart(FALSE);
  return chart;
}

// What a paint copies from the back buffer.
wxImage BackBuffer(CChartCtrl& chart) {
  const wxSize size = chart.GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    chart.PaintTo(dc);
  }
  return bitmap.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b) {
  return a.GetSize() == b.GetSize() &&
         std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// What a redraw reuses (the positions placed, the labels measured) leaves
// the picture as a first draw makes it: after a zoom and a resize and back.
TEST_F(TextSizeCache, RedrawsAfterZoomAndResizeDrawWhatAFreshChartDraws) {
  CChartCtrl* chart = MakeLongChart(frame);
  ASSERT_TRUE(chart->HasBackBuffer());
  const wxImage first = BackBuffer(*MakeLongChart(frame));
  // The fill is there: the picture is the chart's.
  EXPECT_TRUE(first.GetRed(first.GetWidth() / 2, first.GetHeight() - 40) == 255 &&
              first.GetGreen(first.GetWidth() / 2, first.GetHeight() - 40) == 200);
  chart->UpdateChart(FALSE);
  EXPECT_TRUE(SamePixels(BackBuffer(*chart), first));

  CChartCtrl* zoomedFresh = MakeLongChart(frame, 360, 300, 120);
  chart->SetZoom(300, 100, FALSE);
  chart->SetScrollX(120, TRUE);
  EXPECT_TRUE(SamePixels(BackBuffer(*chart), BackBuffer(*zoomedFresh)));
  chart->SetScrollX(0, FALSE);
  chart->SetZoom(100, 100, FALSE);
  EXPECT_TRUE(SamePixels(BackBuffer(*chart), first));

  CChartCtrl* narrowFresh = MakeLongChart(frame, 300);
  chart->SetSize(300, 220);
  chart->HandleSize();
  EXPECT_TRUE(SamePixels(BackBuffer(*chart), BackBuffer(*narrowFresh)));
  chart->SetSize(360, 220);
  chart->HandleSize();
  EXPECT_TRUE(SamePixels(BackBuffer(*chart), first));
}

// Values said to have changed are read again: the same values keep the
// rows placed, one value changed anywhere places them all again.
TEST_F(TextSizeCache, NewValuesDrawWhatAFreshChartOfThemDraws) {
  CChartCtrl* chart = MakeLongChart(frame);
  const wxImage first = BackBuffer(*chart);
  chart->PlotValuesChanged();
  chart->UpdateChart(FALSE);
  EXPECT_TRUE(SamePixels(BackBuffer(*chart), first));
  CChartCtrl* changed = MakeLongChart(frame);
  for (CChartCtrl* c : {chart, changed}) {
    c->m_series[0].m_points[4000].m_value = 240;
    c->m_series[1].m_points[10].m_flags = kMissingPointFlags;
  }
  chart->PlotValuesChanged();
  chart->UpdateChart(FALSE);
  changed->KeepPlotValues(true);
  changed->UpdateChart(FALSE);
  const wxImage expected = BackBuffer(*changed);
  EXPECT_FALSE(SamePixels(expected, first));
  EXPECT_TRUE(SamePixels(BackBuffer(*chart), expected));
}

}  // namespace
