// The BMI chart painted into a bitmap: its frame, bar colours, limit
// lines, labels and marker.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "core/profile/UserProfile.h"
#include "diet/health/BMIChart.h"
#include "tests/support/TestEnv.h"

namespace {

class BMIChartTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    saved_ = g_currentProfile;
    frame_ = new wxFrame(nullptr, wxID_ANY, "chart");
    chart_ = new CBMIChart(frame_, wxID_ANY);
  }
  void TearDown() override {
    frame_->Destroy();
    g_currentProfile = saved_;
    ZolmTest::TearDown();
  }
  // The chart painted at 221 x 60.
  wxImage Paint() {
    wxBitmap bitmap(221, 60, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxBLACK_BRUSH);
      dc.Clear();
      chart_->Draw(dc, wxSize(221, 60));
    }
    return bitmap.ConvertToImage();
  }
  static wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  }
  wxFrame* frame_ = nullptr;
  CBMIChart* chart_ = nullptr;
  CUserProfile saved_;
};

}  // namespace

TEST_F(BMIChartTest, PaintsScaleBarLimitsAndMarker) {
  const wxColour fill(128, 160, 208), bar(0, 51, 102), red(255, 0, 0), yellow(255, 255, 0);
  chart_->SetMetric(true);
  chart_->SetWeightAndHeight(70, 1.75f);
  chart_->SetMarkerWeight(static_cast<float>(chart_->m_scale.minWeight));
  float low = 0, high = 0;
  chart_->GetNormalWeightRange(low, high);
  EXPECT_NEAR(56.66, low, 0.01);
  EXPECT_NEAR(76.56, high, 0.01);

  g_currentProfile.Use3DEffect = 0;
  wxImage image = Paint();
  EXPECT_EQ(bar, At(image, 0, 0));      // the frame
  EXPECT_EQ(fill, At(image, 20, 5));    // the fill
  EXPECT_EQ(bar, At(image, 45, 3));     // the limit lines at 18.5, 25, 30
  EXPECT_EQ(bar, At(image, 160, 55));
  EXPECT_EQ(bar, At(image, 2, 30));     // the bar, one colour throughout
  EXPECT_EQ(bar, At(image, 218, 30));
  EXPECT_EQ(yellow, At(image, 0, 22));  // the marker at the minimum: left edge
  // White text and ticks are drawn: labels below the bar and ticks above.
  int white = 0;
  for (int y = 36; y < 59; ++y)
    for (int x = 1; x < 220; ++x) white += At(image, x, y) == *wxWHITE;
  EXPECT_GT(white, 20);
  EXPECT_EQ(*wxWHITE, At(image, 110, 20));  // the tick of BMI 25, just above the bar

  chart_->SetMarkerWeight(static_cast<float>(chart_->m_scale.maxWeight));
  image = Paint();
  EXPECT_EQ(yellow, At(image, 220, 22));

  g_currentProfile.Use3DEffect = 1;
  image = Paint();
  EXPECT_EQ(red, At(image, 0, 25));      // red at both edges
  EXPECT_EQ(red, At(image, 220, 25));
  EXPECT_EQ(bar, At(image, 70, 25));     // the bar colour over the normal range

  // No height: the frame and fill only.
  chart_->SetWeightAndHeight(70, 0);
  chart_->SetMarkerWeight(70);
  image = Paint();
  EXPECT_EQ(bar, At(image, 0, 0));
  for (int x = 1; x < 220; ++x) EXPECT_EQ(fill, At(image, x, 30)) << x;
}
