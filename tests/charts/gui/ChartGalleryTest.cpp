#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <cstdio>

#include "tests/charts/gallery/ChartGalleryFrame.h"
#include "tests/support/TestEnv.h"

namespace {

// The gallery is built in this process and read back from the screen. The
// picture is kept under the build folder's test outputs for the developer
// to look at; the probes make sure the screen shows the charts, not an
// empty or black window.
class ChartGallery : public ZolmTest {};

COLORREF PixelAt(const wxImage& image, const wxPoint& p) {
  return RGB(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
}

TEST_F(ChartGallery, ScreenshotShowsEveryChartTypeAndIsKept) {
  auto* frame = new chart_gallery::CChartGalleryFrame();
  frame->ShowAll();
  chart_gallery::PumpEvents(800);
  const wxImage shot = frame->Capture();

  const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
  const wxString folder = exe.GetPath() + "/test-outputs";
  ASSERT_TRUE(wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL));
  const wxString path = folder + "/charts_gallery.png";
  EXPECT_TRUE(chart_gallery::SavePng(shot, path));
  std::printf("charts gallery screenshot: %s\n", path.utf8_str().data());

  const wxPoint origin = frame->GetClientScreenRect().GetTopLeft();
  auto at = [&](const std::string& name, SChartPoint p) {
    CChartCtrl* chart = frame->GetChart(name);
    return PixelAt(shot, chart->GetScreenPosition() - origin + wxPoint(p.x, p.y));
  };
  auto barMiddle = [&](const std::string& name, const SChartBar& bar) {
    return at(name, {(bar.rect.left + bar.rect.right) / 2, (bar.rect.top + bar.rect.bottom) / 2});
  };

  // Flat bars in their series' colours: grouped, stacked and range.
  const COLORREF palette[] = {0x0000FF, 0xFF0000, 0x00CC00};
  for (const char* name : {"grouped", "stacked", "range"}) {
    CChartCtrl* chart = frame->GetChart(name);
    const std::vector<SChartBar> bars = name == std::string("grouped") ? chart->GetGroupedBars()
                                        : name == std::string("stacked") ? chart->GetStackedBars()
                                                                          : chart->GetRangeBars();
    ASSERT_FALSE(bars.empty()) << name;
    for (const SChartBar& bar : bars)
      EXPECT_EQ(barMiddle(name, bar), palette[bar.series]) << name << " series " << bar.series;
  }
  // Shaded bars: framed in the colour, lighter inside.
  CChartCtrl* shaded = frame->GetChart("grouped3d");
  const SChartBar bar = shaded->GetGroupedBars().front();
  EXPECT_EQ(at("grouped3d", {bar.rect.left, (bar.rect.top + bar.rect.bottom) / 2}), COLORREF(0x0000FF));
  EXPECT_NE(barMiddle("grouped3d", bar), COLORREF(0x0000FF));

  // The fill under the line: light yellow over the white background, just
  // above the plot's bottom between the first two points.
  CChartCtrl* line = frame->GetChart("line");
  const SChartPoint a = line->m_positions[0][1], b = line->m_positions[0][2];
  const int x = (a.x + b.x) / 2 + 1;
  int fillY = line->m_plotRect.bottom - 4;
  if (at("line", {x, fillY}) != chart_gallery::kFillColor) --fillY;  // off a grid line
  EXPECT_EQ(at("line", {x, fillY}), chart_gallery::kFillColor);

  // No data: no axis line where a plot would start, the text in the middle.
  CChartCtrl* empty = frame->GetChart("nodata");
  EXPECT_FALSE(empty->m_hasData);
  EXPECT_EQ(at("nodata", {empty->m_plotRect.left, empty->m_plotRect.bottom - 20}), chart_gallery::kWhite);
  bool text = false;
  const SChartRect client = empty->m_clientRect;
  for (int y = client.bottom / 2 - 8; y < client.bottom / 2 + 8 && !text; ++y)
    for (int x2 = client.right / 4; x2 < client.right * 3 / 4 && !text; ++x2)
      text = at("nodata", {x2, y}) == COLORREF(0x404040);
  EXPECT_TRUE(text);

  frame->Destroy();
  chart_gallery::PumpEvents(50);
}

}  // namespace
