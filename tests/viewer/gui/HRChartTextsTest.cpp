// The texts the viewer's heart-rate chart paints, as the layout check reads
// them: its lap numbers and "Laps" beside the axes' own labels.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/DrawnTexts.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "viewer/gui/HRChartCtrl.h"

using namespace viewer;

// Shows a small line chart in a real window and looks among the texts painted on it for a lap
// number, the "Laps" caption and two labels of the value axis.
class HRChartTexts : public ZolmTest {};

TEST_F(HRChartTexts, TheCheckReadsTheAxesLabelsBesideTheLaps) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "chart", wxDefaultPosition, wxSize(600, 400));
  auto* chart = new CHRChartCtrl(frame, 100, wxPoint(0, 0), wxSize(460, 285));
  chart->SetMargins(40, 15, 30, 30);
  chart->m_chartType = kChartLines;
  // Automatic scaling is off on both axes, so the labels follow from the ranges set here and not
  // from the samples, which are all 100.
  chart->m_xAxis.m_auto = 0;
  chart->m_xAxis.m_min = 0;
  chart->m_xAxis.m_max = 1;
  chart->m_xAxis.m_step = 0.25;
  chart->m_yAxis.m_auto = 0;
  chart->m_yAxis.m_min = 0;
  chart->m_yAxis.m_max = 250;
  chart->m_yAxis.m_step = 50;
  chart->m_series.SetSize(1);
  chart->m_series[0].m_points.SetSize(400);
  for (int i = 0; i < 400; ++i) chart->m_series[0].m_points[i].m_value = 100;
  chart->m_lapEndTimes = {18000, 36000};
  chart->m_nTotalTime = 3600;
  chart->m_bShowLaps = TRUE;
  frame->Show();
  PumpShown(frame);
  chart->UpdateChart(TRUE);

  std::vector<std::string> texts;
  for (const SDrawnText& drawn : GetDrawnTexts(chart)) texts.push_back(drawn.text);
  // Whole texts are compared, so "150" does not count as a "1".
  const auto has = [&](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(has("1"));
  EXPECT_TRUE(has("Laps"));
  // The value axis's labels, 0 to 250 by 50.
  EXPECT_TRUE(has("250")) << ::testing::PrintToString(texts);
  EXPECT_TRUE(has("150")) << ::testing::PrintToString(texts);
  // A frame's destruction is deferred, so the queue is pumped once more to let it finish inside
  // the test.
  frame->Destroy();
  PumpIdle();
}
