// The gallery's cells of the summary charts and the weight chart: the energy
// balance with its allowance marker, a nutrient bar with its markers, the
// diet duration chart with its choice line, and the weight chart of a period
// without a plan and of a plan with its goal area, trend and current day.
// The weights are given to the chart directly, in the display unit.
#pragma once

#include <cmath>
#include <vector>

#include "charts/gui/BaseChart.h"
#include "charts/gui/DietChart.h"
#include "platform/Time.h"

namespace chart_gallery {

template <class Frame>
void AddSummaryAndWeightCharts(Frame& frame) {
  auto* energy = frame.template AddWindow<CDailyChart>("energy", "Energy balance, allowance");
  energy->SetEnergyBalance(300, 1850, 1500, 420);

  auto* nutrient = frame.template AddWindow<CDailyChart>("nutrient", "Nutrient: Max, Min, DV");
  nutrient->SetNutrientData("Sodium", 1800, 500, 2300, 2400, RGB(0, 150, 80));

  auto* duration =
      frame.template AddWindow<CDietDurationChart>("duration", "Diet duration, choice");
  duration->SetValueRange(60, 72);
  duration->SetDurationRange(10, 30);
  duration->SetChoice(18);

  // Ninety days of weights without a plan, a few days missing.
  auto* period = frame.template AddWindow<CDietChart>("weight", "Weight, 90 days");
  period->SetPeriod(CTime(2024, 1, 10, 0, 0, 0), CTime(2024, 4, 9, 0, 0, 0));
  std::vector<SDAILYWEIGHT> weights;
  for (int day = 0; day <= 90; ++day) {
    if (day % 7 == 3) continue;
    const double wave = std::sin(day * 0.7) * 0.6 + std::cos(day * 0.23) * 0.4;
    weights.push_back({day, static_cast<float>(81.0 - day * 0.03 + wave)});
  }
  period->LoadWeights(CTime(2024, 4, 9, 0, 0, 0), weights);

  // A plan from 80 to 75 kg over eight weeks, three weeks done.
  auto* plan = frame.template AddWindow<CDietChart>("weightplan", "Weight plan, goal area, today");
  plan->SetDietPlan(CTime(2024, 3, 4, 0, 0, 0), CTime(2024, 4, 29, 0, 0, 0), 80, 75);
  std::vector<SDAILYWEIGHT> progress;
  for (int day = 1; day <= 21; day += day % 3 == 0 ? 2 : 1)
    progress.push_back({day, static_cast<float>(80.0 - day * 0.09 + std::sin(day * 1.3) * 0.35)});
  plan->LoadWeights(CTime(2024, 3, 25, 0, 0, 0), progress);
}

}  // namespace chart_gallery
