// The goal dialog's chart (declared in workouts/items/GoalOutcome.h): the
// period's weights or running totals through the chart series builder.
#include "workouts/items/GoalOutcome.h"

#include "charts/ChartModel.h"
#include "core/text/Colors.h"
#include "core/text/Period.h"
#include "views/chart/ChartHelper.h"

// Sizes the chart to two series, gives series 0 its fixed colour, and lets the goal type choose
// the colour and collector of series 1. The record count and the first and last values come from
// the helper's members, so they are read after the build call.
SGoalSeries BuildGoalSeries(CZynDoc* doc, CChartModel& chart, const CPeriod& period, int type, int unit) {
  chart.m_series.SetSize(2);
  chart.m_series[0].m_color = RGB(208, 224, 224);
  CChartHelper helper(doc, &chart, period, nullptr);
  helper.ClearSeries();
  switch (type) {
    case kGoalWeightLoss:
    case kGoalWeightGain:
      chart.m_series[1].m_color = RGB(224, 92, 0);
      helper.BuildHealthSeries(1, &CChartHelper::CollectBodyWeight, 0);
      break;
    case kGoalDuration:
      chart.m_series[1].m_color = RGB(0, 0, 255);
      // Unit 1 passes no flag; other units ask for hours.
      helper.BuildWorkoutSeries(1, &CChartHelper::CollectWorkoutDuration, unit == 1 ? 0 : kChartFlagHours);
      break;
    // Goal types without a case of their own are charted as cumulative distance.
    default:
      chart.m_series[1].m_color = RGB(0, 128, 32);
      helper.BuildWorkoutSeries(1, &CChartHelper::CollectCumulativeDistance, MakeChartDistanceFlags(unit));
      break;
  }
  SGoalSeries result;
  result.records = helper.m_nRecords;
  result.first = helper.m_fFirst;
  result.last = helper.m_fLast;
  return result;
}
