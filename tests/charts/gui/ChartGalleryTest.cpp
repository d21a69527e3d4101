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

  // The small charts, one probe of their own colours each, read from the
  // screen over an area of the window (coordinates in the window's client).
  auto shows = [&](wxWindow* window, COLORREF color, const SChartRect& area) {
    const wxPoint offset = window->GetScreenPosition() - origin;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x2 = area.left; x2 < area.right; ++x2)
        if (PixelAt(shot, offset + wxPoint(x2, y)) == color) return true;
    return false;
  };
  auto whole = [](wxWindow* window) {
    const wxSize size = window->GetClientSize();
    return SChartRect{0, 0, size.x, size.y};
  };

  // The pie: the first item runs clockwise from 12 o'clock over half the
  // circle, so the middle of its right half is its colour.
  auto* pie = frame->GetWindowAs<CPieCtrl>("pie");
  ASSERT_NE(pie, nullptr);
  const SChartRect square = pie->m_pieRect;
  const wxPoint pieCentre((square.left + square.right) / 2, (square.top + square.bottom) / 2);
  const wxPoint pieRight = pie->GetScreenPosition() - origin + pieCentre +
                           wxPoint(pie->m_radius / 2, pie->m_radius / 4);
  EXPECT_EQ(PixelAt(shot, pieRight), pie->m_items[0].m_color);

  // The heart-rate chart: the lowest zone's band in its colour.
  auto* hr = frame->GetWindowAs<diary::CHRChartCtrl>("heartrate");
  ASSERT_NE(hr, nullptr);
  ASSERT_NE(hr->m_pZones, nullptr);
  EXPECT_TRUE(shows(hr, hr->m_pZones->front().clrZone, hr->GetZoneBandRect(0)));

  // The energy breakdown: the three nutrients' colours in the normal look,
  // the caption band in the framed one, the grey text and no slices without data.
  auto* breakdown = frame->GetWindowAs<CEnergyBreakdownCtrl>("breakdown");
  ASSERT_NE(breakdown, nullptr);
  for (COLORREF color : kBreakdownNutrientColors)
    EXPECT_TRUE(shows(breakdown, color, whole(breakdown))) << std::hex << color;
  auto* framed = frame->GetWindowAs<CEnergyBreakdownCtrl>("breakdown_framed");
  ASSERT_NE(framed, nullptr);
  EXPECT_TRUE(shows(framed, kBreakdownCaptionColor, whole(framed)));
  auto* noData = frame->GetWindowAs<CEnergyBreakdownCtrl>("breakdown_nodata");
  ASSERT_NE(noData, nullptr);
  EXPECT_TRUE(shows(noData, kBreakdownNoDataColor, whole(noData)));
  EXPECT_FALSE(shows(noData, kBreakdownNutrientColors[0], whole(noData)));

  // The energy balance: the "Meals" bar near its lower left corner, and the
  // allowance marker across it.
  auto* energy = frame->GetWindowAs<CDailyChart>("energy");
  ASSERT_NE(energy, nullptr);
  const SChartRect meals = energy->EnergyBars().front().rect;
  EXPECT_TRUE(shows(energy, kMealsBarColor, {meals.left + 1, meals.bottom - 3, meals.left + 3,
                                             meals.bottom - 1}));
  SValueMarker allowance;
  ASSERT_TRUE(energy->AllowanceMarker(allowance));
  EXPECT_TRUE(shows(energy, kAllowanceColor,
                    {meals.left + 2, allowance.y, meals.left + 3, allowance.y + 1}));

  // The nutrient bar with its "DV" marker.
  auto* nutrient = frame->GetWindowAs<CDailyChart>("nutrient");
  ASSERT_NE(nutrient, nullptr);
  const SChartRect amount = nutrient->NutrientBar().rect;
  EXPECT_TRUE(shows(nutrient, nutrient->m_barColor,
                    {amount.left + 1, amount.bottom - 3, amount.left + 3, amount.bottom - 1}));
  EXPECT_TRUE(shows(nutrient, kDailyValueMarkerColor, whole(nutrient)));

  // The duration chart: its triangle and the red choice line.
  auto* duration = frame->GetWindowAs<CDietDurationChart>("duration");
  ASSERT_NE(duration, nullptr);
  EXPECT_TRUE(shows(duration, kDurationFillColor, duration->m_plotRect));
  EXPECT_TRUE(shows(duration, kDurationChoiceColor, duration->m_plotRect));

  // The weight charts: weights and trend; the plan's goal area (the window
  // colour masked) and the current day's marker.
  auto* weight = frame->GetWindowAs<CDietChart>("weight");
  ASSERT_NE(weight, nullptr);
  EXPECT_TRUE(shows(weight, kWeightLineColor, weight->m_plotRect));
  EXPECT_TRUE(shows(weight, kTrendColor, weight->m_plotRect));
  auto* plan = frame->GetWindowAs<CDietChart>("weightplan");
  ASSERT_NE(plan, nullptr);
  const SChartRect goalCorner{plan->m_plotRect.right - 6, plan->m_plotRect.bottom - 6,
                              plan->m_plotRect.right - 2, plan->m_plotRect.bottom - 2};
  EXPECT_TRUE(shows(plan, GetSysColor(COLOR_WINDOW) & kGoalAreaColor, goalCorner));
  int today = 0;
  ASSERT_TRUE(plan->TodayX(today));
  EXPECT_TRUE(shows(plan, kTodayColor,
                    {today - 1, plan->m_plotRect.top - 4, today + 2, plan->m_plotRect.top}));

  frame->Destroy();
  chart_gallery::PumpEvents(50);
}

}  // namespace
