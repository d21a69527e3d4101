#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <cstdio>

#include "tests/support/TestEnv.h"
#include "tests/views/gallery/ViewsGalleryFrame.h"

namespace {

class ViewsGallery : public ZolmTest {};

COLORREF PixelAt(const wxImage& image, const wxPoint& p) {
  return RGB(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
}

}  // namespace

// The gallery read back from the screen and kept under the build folder's
// test outputs for the developer to look at; the probes make sure the
// screen shows the charts the builder filled.
TEST_F(ViewsGallery, ScreenshotShowsTheChartsTheBuilderFilled) {
  auto* frame = new views_gallery::CViewsGalleryFrame();
  frame->ShowAll();
  chart_gallery::PumpEvents(800);
  const wxImage shot = frame->Capture();

  const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
  const wxString folder = exe.GetPath() + "/test-outputs";
  ASSERT_TRUE(wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL));
  const wxString path = folder + "/views_gallery.png";
  EXPECT_TRUE(chart_gallery::SavePng(shot, path));
  std::printf("views gallery screenshot: %s\n", path.utf8_str().data());

  EXPECT_GT(frame->GetRecords("hours"), 50);
  EXPECT_GT(frame->GetRecords("bmi"), 50);
  const wxPoint origin = frame->GetClientScreenRect().GetTopLeft();
  auto at = [&](const char* name, int x, int y) {
    return PixelAt(shot, frame->GetChart(name)->GetScreenPosition() - origin + wxPoint(x, y));
  };
  // Workout hours: a green bar in the middle of the first week's slot.
  CChartCtrlEx* hours = frame->GetChart("hours");
  const std::vector<SChartBar> bars = hours->GetGroupedBars();
  ASSERT_FALSE(bars.empty());
  const SChartBar& bar = bars.back();
  EXPECT_EQ(RGB(0, 160, 0), at("hours", (bar.rect.left + bar.rect.right) / 2, bar.rect.bottom - 3));
  // BMI: the normal-range band lies behind the line.
  CChartCtrlEx* bmi = frame->GetChart("bmi");
  EXPECT_EQ(RGB(248, 244, 147), at("bmi", bmi->m_plotRect.left + 3, bmi->ValueToY(23) ));
  frame->Destroy();
  chart_gallery::PumpEvents(50);
}
