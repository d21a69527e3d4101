// The gallery's cells of the diary's small charts: the workout pie, the
// heart-rate curve over training-zone bands with lap markers, and the
// energy breakdown in its four looks. The gallery frame calls this once
// while it fills its cells; the frame offers AddChart for chart controls and
// AddWindow for other windows.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "charts/gui/EnergyBreakdownCtrl.h"
#include "charts/gui/HRChartCtrl.h"
#include "charts/gui/PieCtrl.h"
#include "core/profile/TrainingZones.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace chart_gallery {

// The five default zones of a maximum heart rate of 190. The chart keeps a
// pointer to them: they live as long as the program.
inline const std::vector<STRAININGZONE>& GalleryZones() {
  static const std::vector<STRAININGZONE> zones = [] {
    CTrainingZones set;
    set.SetDefaults();
    set.ComputeLimits(190);
    return set.m_zones;
  }();
  return zones;
}

// An hour's heart rate: a warm-up, three hard stretches, a cool-down.
inline std::vector<double> GalleryHeartRates() {
  std::vector<double> rates;
  for (int minute = 0; minute <= 60; ++minute) {
    const double warm = std::min(1.0, minute / 10.0) * std::min(1.0, (60 - minute) / 8.0);
    const double efforts = 18 * std::max(0.0, std::sin(minute * 3.14159265358979 / 15));
    rates.push_back(95 + 50 * warm + efforts + 3 * std::sin(minute * 1.7));
  }
  return rates;
}

template <class Frame>
void AddPieHeartRateAndBreakdownCharts(Frame& frame) {
  // The summary's workout pie: four activities, one without time.
  CPieCtrl* pie = frame.template AddWindow<CPieCtrl>("pie", "Pie: four items, one of 0");
  pie->SetItem("Running", 0, 150, 0x3030E0);
  pie->SetItem("Cycling", 1, 90, 0x30A030);
  pie->SetItem("Rowing", 2, 0, 0x00C0FF);
  pie->SetItem("Swimming", 3, 60, 0xD07020);

  // The download pages' heart-rate chart: a line over the zone bands, laps.
  const std::string title = LoadResString(IDS_HEART_RATE_TITLE);
  auto* hr = frame.template AddChart<diary::CHRChartCtrl>("heartrate", title.c_str());
  hr->m_chartType = kChartLines;
  hr->m_lineWidth = 1;
  hr->m_markerSize = 0;
  hr->m_series.SetSize(1);
  hr->m_series[0].m_color = 0x0000C0;
  const std::vector<double> rates = GalleryHeartRates();
  hr->m_series[0].m_points.SetSize(static_cast<int>(rates.size()));
  for (int i = 0; i < hr->m_series[0].m_points.GetSize(); ++i)
    hr->m_series[0].m_points[i].m_value = rates[static_cast<size_t>(i)];
  hr->m_xAxis.m_auto = 0;
  hr->m_xAxis.m_min = 0;
  hr->m_xAxis.m_max = 1;
  hr->m_xAxis.m_step = 0.25;
  hr->m_xAxis.m_hmLabels = 1;
  hr->m_yAxis.m_auto = 0;
  hr->m_yAxis.m_min = 0;
  hr->m_yAxis.m_max = 250;
  hr->m_yAxis.m_step = 50;
  hr->SetTrainingZones(&GalleryZones());
  hr->m_markerTotal = 3600;
  hr->m_markers = {720, 1620, 2520, 3240};
  hr->m_showMarkers = 1;
  hr->UpdateChart(TRUE);

  // The energy breakdown: normal, compact, framed with the pie right and a
  // caption, and without data.
  const wxSize size(300, 104);
  auto* normal = frame.template AddWindow<CEnergyBreakdownCtrl>("breakdown", "Breakdown: normal");
  normal->SetSize(size);
  normal->SetNutrientGrams(12, 1, 650, 80, 30, 20);
  normal->Redraw();

  auto* compact =
      frame.template AddWindow<CEnergyBreakdownCtrl>("breakdown_compact", "Breakdown: compact, kJ");
  compact->SetSize(size);
  compact->m_compact = 1;
  compact->SetNutrientGrams(12, 0, 650, 80, 30, 20);
  compact->Redraw();

  auto* framed = frame.template AddWindow<CEnergyBreakdownCtrl>(
      "breakdown_framed", "Breakdown: framed, pie right, caption");
  framed->SetSize(size);
  framed->m_framed = 1;
  framed->m_pieRight = 1;
  framed->m_caption = "High fat";
  framed->SetNutrientPercents(1, -1, 820, 35, 15, 50);
  framed->Redraw();

  auto* empty =
      frame.template AddWindow<CEnergyBreakdownCtrl>("breakdown_nodata", "Breakdown: no data");
  empty->SetSize(size);
  empty->SetNutrientGrams(-1, 1, 0, 0, 0, 0);
  empty->Redraw();
}

}  // namespace chart_gallery
