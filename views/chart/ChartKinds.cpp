#include "views/chart/ChartKinds.h"

#include <algorithm>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "charts/ChartModel.h"
#include "core/records/AdvFilter.h"
#include "core/system/AppSettings.h"
#include "core/text/CalendarMath.h"
#include "core/text/Colors.h"
#include "core/food/DietPlanValues.h"
#include "core/system/GlobalState.h"
#include "core/records/HealthBlobs.h"
#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "core/db/TypedName.h"
#include "core/db/TypedNameRS.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "views/chart/ChartHelper.h"
#include "views/chart/NutrientChoices.h"

namespace {

constexpr unsigned kIdsHours = 264;
constexpr unsigned kIdsDate = 265;
constexpr unsigned kIdsHeartRate = 266;
constexpr unsigned kIdsPercent = 267;
constexpr unsigned kIdsBloodPressure = 268;
constexpr unsigned kIdsActivities = 269;
constexpr unsigned kIdsPace = 394;
constexpr unsigned kIdsTons = 523;
constexpr unsigned kIdsPoints = 580;
constexpr unsigned kIdsTotalDistance = 168;
constexpr unsigned kIdsTotalDuration = 169;
constexpr unsigned kIdsTotalTons = 171;
constexpr unsigned kIdsTotalCount = 172;
constexpr unsigned kIdsAverageSleep = 173;

constexpr const char* kPaceQuestion =
    "Do you want to specify the pace unit to use for the chart? It is recommend to specify a unit "
    "to ensure that the values are properly displayed.";

constexpr DWORD kCustomFieldBars = 0x40;

std::string EnergyWord() { return LoadResString(g_currentProfile.EnergyUnit == 1 ? IDS_KILOJOULES : IDS_CALORIES); }
std::string DistanceWord() {
  return LoadResString(g_currentProfile.PrefUnits == 1 ? IDS_PREF_DISTANCE_KM : IDS_PREF_DISTANCE_MI);
}
std::string WeightWord() {
  return LoadResString(g_currentProfile.PrefUnits == 1 ? IDS_WEIGHT_UNIT_KG : IDS_WEIGHT_UNIT_LB);
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// The series of a kind: fresh series in these colours; the legend names
// them when names are given.
void SetSeries(CChartModel& chart, SChartDecor& decor, std::initializer_list<COLORREF> colors,
               std::initializer_list<const char*> names = {}) {
  chart.m_series.RemoveAll();
  chart.m_series.SetSize(static_cast<int>(colors.size()));
  int i = 0;
  for (COLORREF color : colors) chart.m_series[i++].m_color = color;
  i = 0;
  for (const char* name : names) {
    chart.m_series[i].m_name.SetText(name);
    decor.legend.emplace_back(chart.m_series[i].m_color, name);
    ++i;
  }
}

void SetTitles(CChartModel& chart, const std::string& x, const std::string& y) {
  chart.m_xAxis.m_title.SetText(x);
  chart.m_yAxis.m_title.SetText(y);
}

// The nutrient choice row of a kind-7 id; null outside the nutrient rows.
const SNutrientChoice* NutrientRow(int id) {
  if (id < 2 || id > 13) return nullptr;
  return &kNutrientChoices[id];
}

std::string MeasurementName(int id) {
  return id >= 0 && id < kBodyMeasurementCount ? kBodyMeasurementNames[id] : "";
}

// The unit of a kind-26 id drawn in `unit`: a built-in marker's row of the
// marker table, or a user marker's id with the high bit set (no unit).
const char* MarkerUnit(int id, int unit) {
  if (id < 0 || id >= static_cast<int>(std::size(kMarkerTable))) return "";
  return GetBuiltinMarkerUnit(kMarkerTable[id].bit, unit);
}

// The daily average of a run: when the total is above 0 and at least two
// days counted.
std::optional<double> DailyAverage(const CChartHelper& helper) {
  if (!(helper.m_fTotal > 0) || helper.m_nDays < 2) return std::nullopt;
  return static_cast<double>(helper.m_fTotal) / helper.m_nDays;
}

// The average line is taken only over more than one counted point.
void SetAverageLine(const CChartModel& chart, SChartDecor& decor, float value) {
  if (chart.m_series.IsEmpty()) return;
  int counted = 0;
  chart.m_series[0].m_points.GetAverage(&counted);
  if (counted > 1) decor.averageLine = value;
}

void SetMinMaxLines(CChartModel& chart, SChartDecor& decor, float minimum, float maximum) {
  decor.minimumLine = minimum;
  decor.maximumLine = maximum;
  if (minimum < chart.m_yAxis.m_min) chart.m_yAxis.m_min = minimum;
  if (maximum > chart.m_yAxis.m_max) chart.m_yAxis.m_max = maximum;
}

void AskPaceUnit(const ChoosePaceUnit& choosePaceUnit) {
  if (g_currentProfile.PaceGraphUnit != -1) return;
  if (UiMessageBox(kPaceQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  int unit = g_currentProfile.PaceGraphUnit;
  if (!choosePaceUnit || !choosePaceUnit(unit)) return;
  g_currentProfile.PaceGraphUnit = unit;
  StoreProfileValue("Profile", "PaceGraphUnit", unit);
}

// Step 3: the kind's set-up and its builders.
void SetUpAndBuild(CChartHelper& helper, CChartModel& chart, const SCHARTINFO& info,
                   const CTypedName* customField, SChartDecor& decor,
                   const ChoosePaceUnit& choosePaceUnit) {
  const std::string date = LoadResString(kIdsDate);
  const std::string hours = LoadResString(kIdsHours);
  auto type = [&](int chartType, int overlay) {
    chart.m_chartType = chartType;
    decor.overlay = overlay;
  };
  switch (info.nChart) {
    case 0:
    case 1:
      type(info.nChart == 0 ? kChartGroupedBars : kChartUserSeries, info.nChart == 0 ? 0 : 5);
      if (info.nChart == 0)
        SetSeries(chart, decor, {RGB(228, 80, 8), RGB(0, 0, 128)}, {"Consumed", "Burnt"});
      else
        SetSeries(chart, decor, {RGB(128, 1, 96), RGB(0, 0, 128)});
      SetTitles(chart, date, EnergyWord());
      helper.BuildWorkoutSeries(1, &CChartHelper::CollectWorkoutEnergy,
                                kChartFlagClearWhenEmpty | kChartFlagEnergyNeed | kChartFlagPerDay);
      helper.m_fTotal = 0;
      helper.BuildMealSeries(0, &CChartHelper::CollectMealEnergy, kChartFlagPerDay, 0);
      if (info.nChart == 1 && chart.m_series.GetSize() == 2) {
        CDataPointColl& consumed = chart.m_series[0].m_points;
        const CDataPointColl& burnt = chart.m_series[1].m_points;
        for (int i = 0; i < consumed.GetSize(); ++i) {
          CDataPoint& point = consumed[i];
          const bool burntThen = i < burnt.GetSize() && !burnt[i].IsMissing();
          // A day with neither (before the diary began) has no net.
          if (point.IsMissing() && !burntThen) continue;
          if (point.IsMissing()) {
            point.m_value = 0;
            point.m_flags = 0;
          }
          if (burntThen) point.m_value -= burnt[i].m_value;
        }
        chart.m_series.RemoveAt(1);
      }
      break;
    case 2:
      type(kChartGroupedBars, 0);
      SetSeries(chart, decor, {RGB(228, 80, 8)});
      SetTitles(chart, hours, EnergyWord());
      helper.BuildHourlyEnergySeries();
      break;
    case 3:
      type(kChartUserChart, 3);
      chart.m_series.RemoveAll();
      SetTitles(chart, "", "");
      helper.BuildMealScheduleSeries();
      break;
    case 4:
      type(kChartGroupedBars, 0);
      SetSeries(chart, decor, {RGB(0, 0, 96)});
      SetTitles(chart, date, LoadResString(kIdsPoints));
      helper.BuildMealSeries(0, &CChartHelper::CollectMealPoints, kChartFlagPerDay, 0);
      break;
    case 5:
      type(kChartGroupedBars, 0);
      SetSeries(chart, decor, {RGB(0, 153, 255)});
      SetTitles(chart, date, "");
      helper.BuildMealSeries(0, &CChartHelper::CollectMealWater, kChartFlagPerDay, 0);
      break;
    case 6: {
      type(kChartUserChart, 2);
      SetSeries(chart, decor, {RGB(0, 153, 255), RGB(51, 204, 153), RGB(204, 51, 51)});
      SetTitles(chart, "", "");
      helper.BuildMacroShareSeries();
      bool any = false;
      for (const CDataSeries& series : chart.m_series)
        for (const CDataPoint& point : series.m_points) any = any || point.m_value != 0;
      if (!any) helper.m_nRecords = 0;
      break;
    }
    case 7: {
      type(kChartGroupedBars, 0);
      SetSeries(chart, decor, {RGB(51, 255, 153)});
      const SNutrientChoice* row = NutrientRow(info.nCustomFieldId);
      SetTitles(chart, date, row ? row->unit : "");
      if (row)
        helper.BuildMealSeries(0, &CChartHelper::CollectMealNutrient,
                               kChartFlagClearWhenEmpty | kChartFlagPerDay, row->nutrient);
      break;
    }
    case 8:
      type(kChartGroupedBars, 0);
      SetSeries(chart, decor, {RGB(31, 73, 125)});
      SetTitles(chart, date, "Workouts");
      helper.BuildWorkoutSeries(0, &CChartHelper::CountWorkouts, kChartFlagClearWhenEmpty);
      break;
    case 9:
      type(kChartGroupedBars, 0);
      SetSeries(chart, decor, {RGB(0, 80, 160)});
      chart.m_yAxis.m_hmLabels = 1;
      SetTitles(chart, date, hours);
      helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutHours, kChartFlagClearWhenEmpty);
      break;
    case 10:
    case 12:
      type(kChartUserChart, 1);
      if (info.nChart == 10) {
        SetSeries(chart, decor, {RGB(0, 0, 255)});
        chart.m_yAxis.m_hmLabels = 1;
      } else {
        SetSeries(chart, decor, {kChartAutoColor});
      }
      SetTitles(chart, LoadResString(kIdsActivities), info.nChart == 10 ? hours : DistanceWord());
      if (info.nChart == 10)
        helper.BuildActivityDurationSeries();
      else
        helper.BuildActivityDistanceSeries();
      break;
    case 11:
      type(kChartGroupedBars, 0);
      SetSeries(chart, decor, {RGB(0, 128, 32)});
      SetTitles(chart, date, DistanceWord());
      helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutDistance, kChartFlagClearWhenEmpty);
      break;
    case 13:
      type(kChartGroupedBars, 0);
      SetSeries(chart, decor, {RGB(0, 0, 255), RGB(224, 0, 128)}, {"Volume", "Intensity"});
      SetTitles(chart, date, "");
      helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutHours, kChartFlagClearWhenEmpty);
      helper.BuildWorkoutSeries(1, &CChartHelper::CollectWorkoutIntensity, 0);
      break;
    case 14:
      type(kChartGroupedBars, 0);
      SetSeries(chart, decor, {RGB(224, 0, 128), RGB(128, 164, 255), RGB(255, 160, 0)},
                {"Zone", "Exertion", "Energy"});
      SetTitles(chart, date, "");
      helper.BuildWorkoutSeries(-1, &CChartHelper::CollectZoneExertionEnergy, kChartFlagClearWhenEmpty);
      break;
    case 15:
      type(kChartLines, 0);
      SetSeries(chart, decor, {RGB(192, 0, 0)});
      SetTitles(chart, date, LoadResString(kIdsHeartRate));
      helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutHeartRate, kChartFlagClearWhenEmpty);
      break;
    case 16:
      type(kChartGroupedBars, 0);
      SetSeries(chart, decor, {RGB(128, 128, 128)});
      SetTitles(chart, date, LoadResString(kIdsTons));
      helper.BuildWorkoutSeries(0, &CChartHelper::CollectWeightLifted, kChartFlagClearWhenEmpty);
      break;
    case 17: {
      type(kChartLines, 0);
      SetSeries(chart, decor, {RGB(0, 128, 128)});
      AskPaceUnit(choosePaceUnit);
      const int unit = g_currentProfile.PaceGraphUnit;
      std::string title = helper.m_pDoc ? helper.m_pDoc->GetPaceUnitText(unit) : std::string();
      if (unit == -1 || title.empty()) title = LoadResString(kIdsPace);
      if (unit >= 4 && unit <= 8) chart.m_yAxis.m_durationLabels = 1;
      SetTitles(chart, date, title);
      helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutPace, kChartFlagClearWhenEmpty);
      break;
    }
    case 18:
      type(kChartGroupedBars, 0);
      SetSeries(chart, decor, {RGB(128, 0, 96)});
      SetTitles(chart, date, GetHeightUnitText());
      helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutAscent, kChartFlagClearWhenEmpty);
      break;
    case 19:
      type(kChartLines, 0);
      SetSeries(chart, decor, {RGB(155, 187, 89)});
      SetTitles(chart, date, "Temp. (" + GetTemperatureUnitText() + ")");
      helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutTemperature, kChartFlagClearWhenEmpty);
      break;
    case 20:
      type(kChartLines, 0);
      SetSeries(chart, decor, {RGB(224, 92, 0)});
      SetTitles(chart, date, WeightWord());
      helper.BuildHealthSeries(0, &CChartHelper::CollectBodyWeight,
                               kChartFlagClearWhenEmpty | kChartFlagHourly);
      break;
    case 21:
      type(kChartLines, 0);
      SetSeries(chart, decor, {RGB(255, 160, 0)});
      SetTitles(chart, date, LoadResString(kIdsPercent));
      helper.BuildHealthSeries(0, &CChartHelper::CollectBodyFat,
                               kChartFlagClearWhenEmpty | kChartFlagHourly);
      break;
    case 22:
      type(kChartGroupedBars, 0);
      SetSeries(chart, decor, {RGB(0, 0, 128)});
      chart.m_yAxis.m_hmLabels = 1;
      SetTitles(chart, date, hours);
      helper.BuildHealthSeries(0, &CChartHelper::CollectSleep, kChartFlagClearWhenEmpty);
      break;
    case 23:
      type(kChartRangeBars, 0);
      SetSeries(chart, decor, {RGB(192, 0, 0), RGB(192, 0, 0)});
      SetTitles(chart, date, LoadResString(kIdsBloodPressure));
      helper.BuildHealthSeries(0, &CChartHelper::CollectBloodPressure,
                               kChartFlagClearWhenEmpty | kChartFlagHourly);
      break;
    case 24:
      type(kChartLines, 0);
      SetSeries(chart, decor, {RGB(192, 0, 0)});
      SetTitles(chart, date, LoadResString(kIdsHeartRate));
      helper.BuildHealthSeries(0, &CChartHelper::CollectRestingHeartRate, kChartFlagClearWhenEmpty);
      break;
    case 25:
      type(kChartLines, 0);
      SetSeries(chart, decor, {RGB(192, 0, 0)});
      SetTitles(chart, date, MeasurementName(info.nCustomFieldId));
      if (info.nCustomFieldId >= 0 && info.nCustomFieldId < kBodyMeasurementCount)
        helper.BuildBodyMeasurementSeries(info.nCustomFieldId);
      break;
    case 26:
      type(kChartLines, 0);
      SetSeries(chart, decor, {RGB(192, 0, 0)});
      // The value axis says a built-in marker's unit, the one its series is
      // drawn in; the user's own have none.
      helper.BuildMarkerSeries(info.nCustomFieldId);
      SetTitles(chart, date, MarkerUnit(info.nCustomFieldId, helper.m_markerUnit));
      break;
    case 27: {
      type(info.nParam == kChartLines ? kChartLines : kChartGroupedBars, 0);
      SetSeries(chart, decor, {info.colorSeries, info.colorSeries, info.colorSeries});
      SetTitles(chart, date, info.strTitle);
      if (!customField) break;  // the field is gone: nothing counts
      helper.BuildWorkoutSeries(0, &CChartHelper::CollectWorkoutCustomField, kChartFlagClearWhenEmpty);
      helper.BuildHealthSeries(1, &CChartHelper::CollectHealthCustomField, 0);
      helper.BuildMealSeries(2, &CChartHelper::CollectMealCustomField, 0, 0);
      if (chart.m_series.GetSize() == 3) {
        CDataPointColl& sum = chart.m_series[0].m_points;
        for (int i = 0; i < sum.GetSize(); ++i) {
          double value = sum[i].IsMissing() ? 0 : sum[i].m_value;
          for (int row = 1; row < 3; ++row) {
            const CDataPointColl& other = chart.m_series[row].m_points;
            if (i < other.GetSize() && !other[i].IsMissing()) value += other[i].m_value;
          }
          if (value == 0) {
            sum[i].m_value = 0;
            sum[i].m_flags = kMissingPointFlags;
          } else {
            sum[i].m_value = value;
            sum[i].m_flags = 0;
          }
        }
        chart.m_series.RemoveAt(1, 2);
      }
      break;
    }
    case 28:
      type(kChartLines, 4);
      SetSeries(chart, decor, {RGB(192, 0, 0)});
      SetTitles(chart, date, "BMI");
      helper.BuildHealthSeries(0, &CChartHelper::CollectBMI, kChartFlagClearWhenEmpty);
      break;
    default:
      chart.m_series.RemoveAll();
      break;
  }
}

bool IsListField(const SCHARTINFO& info, const CTypedName* customField) {
  return info.nChart == kChartKindCustomField && customField &&
         (customField->Name_Flags & kCustomFieldList);
}

// Step 6: the value axis of every chart but a list custom field.
void ScaleAxis(CChartHelper& helper, CChartModel& chart, const SCHARTINFO& info,
               SChartDecor& decor) {
  chart.AutoScaleValueAxis();
  CAxisY& axis = chart.m_yAxis;
  // Records that counted without a value to draw (points of 0) leave the
  // range empty: start it from 0.
  if (!(axis.m_min <= axis.m_max)) axis.m_min = axis.m_max = 0;
  const int kind = info.nChart;
  // Reference lines.
  const std::optional<double> average = DailyAverage(helper);
  if (kind == 7) {
    if (const SNutrientChoice* row = NutrientRow(info.nCustomFieldId)) {
      SetMinMaxLines(chart, decor, GetNutrientMinimum(g_dietPlanRecord.Blob, row->nutrient).value_or(0),
                     GetNutrientMaximum(g_dietPlanRecord.Blob, row->nutrient).value_or(0));
    }
  } else if (kind == 5) {
    SetMinMaxLines(chart, decor, GetNutrientMinimum(g_dietPlanRecord.Blob, kNutrientWater).value_or(0),
                   GetNutrientMaximum(g_dietPlanRecord.Blob, kNutrientWater).value_or(0));
  } else if (kind == 4 && g_currentProfile.UsePoints) {
    SetMinMaxLines(chart, decor, 0, static_cast<float>(g_currentProfile.DailyPoints));
  }
  if ((kind == 4 || kind == 5 || kind == 7) && average)
    SetAverageLine(chart, decor, static_cast<float>(*average));
  if (kind == 1) {
    const double largest = std::max(std::abs(std::trunc(axis.m_max)), std::abs(std::trunc(axis.m_min)));
    const double m = std::ceil(largest / 100.0) * 100.0;
    axis.m_min = -m;
    axis.m_max = m;
  }
  double minimum = 0, maximum = 0, step = 1;
  FitValueAxisRange(chart.m_chartType, axis.m_min, axis.m_max, minimum, maximum, step);
  if (kind == 1) {
    const double half = std::floor((maximum - minimum) / 2);
    minimum = -half;
    maximum = half;
  }
  if (kind != 9 && kind != 13) step = std::max(step, 1.0);
  if (kind == 13 || kind == 14) maximum = std::max(maximum, 5.0);
  axis.SetRange(minimum, maximum, step);
  axis.m_originLabel = minimum != 0 ? 1 : 0;
}

}  // namespace

void StoreProfileValue(const char* section, const char* name, std::int32_t value) {
  HKEY key = g_currentProfile.GetKey();
  if (!key) return;
  WriteRegistryDword(key, section ? section : "", name, static_cast<DWORD>(value));
}

std::string MakeChartCaption(const CZynDoc* doc, const SCHARTINFO& chart, const SADVFILTER& filter) {
  std::string caption = chart.strTitle;
  if (chart.nChart == kChartKindPace && g_currentProfile.PaceGraphUnit != -1 && doc) {
    const std::string unit = doc->GetPaceUnitText(g_currentProfile.PaceGraphUnit);
    if (!unit.empty()) caption += " (" + unit + ")";
  }
  if (filter.nConditions != 0) caption += " (Filtered)";
  return caption;
}

std::string GetChartSummary(const CChartHelper& helper, const SCHARTINFO& info) {
  const int kind = info.nChart;
  const std::optional<double> average = DailyAverage(helper);
  const double change = static_cast<double>(helper.m_fLast) - helper.m_fFirst;
  switch (kind) {
    case 0:
    case 1:
      return "Avg per day";
    case 4:
      return average ? Format("Avg: %d per day", RoundFloatToInt(static_cast<float>(*average))) : "";
    case 5:
      return average ? "Avg: " + FormatQuantity(*average, 1, -1) + " per day" : "";
    case 7: {
      const SNutrientChoice* row = NutrientRow(info.nCustomFieldId);
      if (!average || !row) return "";
      return "Avg: " + FormatNutrientAmount(row->nutrient, static_cast<float>(*average)) + " per day";
    }
    case 9:
    case 10: {
      const auto seconds = static_cast<std::int64_t>(helper.m_fTotal);
      return Format(LoadResString(kIdsTotalDuration).c_str(), FormatTimeSpan(seconds, false).c_str(),
                    static_cast<int>(seconds / 60));
    }
    case 11:
    case 12: {
      // The profile's distance decimals, as every other view shows a distance.
      return Format(LoadResString(kIdsTotalDistance).c_str(), FormatDistance(-1, helper.m_fTotal, -1).c_str(),
                    GetDistanceUnitText().c_str());
    }
    case 16: {
      std::string text = Format(LoadResString(kIdsTotalTons).c_str(), RoundToDecimals(helper.m_fTotal, 2),
                                LoadResString(kIdsTons).c_str());
      ApplyLocaleDecimalPoint(text);
      return text;
    }
    case 18: {
      // The ascent's bars are in the profile's height unit: the total names it.
      std::string text = LoadResString(kIdsTotalCount);
      if (const std::size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, FormatHeight(RoundFloatToInt(helper.m_fTotal), g_currentProfile.PrefUnits == 1));
      return text;
    }
    case 20: {
      if (change == 0) return "";
      std::string number = g_currentProfile.Use1DecWithBodyWeight
                               ? Format("%+.1f", RoundToDecimals(change, 1))
                               : Format("%+d", RoundFloatToInt(static_cast<float>(change)));
      ApplyLocaleDecimalPoint(number);
      return number + " " + WeightWord();
    }
    case 21: {
      if (change == 0) return "";
      std::string text = Format("%+.1f %%", RoundToDecimals(change, 1));
      ApplyLocaleDecimalPoint(text);
      return text;
    }
    case 22: {
      if (helper.m_nRecords == 0) return "";
      const auto seconds = static_cast<std::int64_t>(helper.m_fTotal * 60.0 / helper.m_nRecords);
      return Format(LoadResString(kIdsAverageSleep).c_str(), FormatTimeSpan(seconds, false).c_str());
    }
    default:
      return "";
  }
}

bool BuildChartKind(CChartHelper& helper, const SCHARTINFO& info, const CTypedName* customField,
                    SChartDecor& decor, const ChoosePaceUnit& choosePaceUnit) {
  CChartModel* model = helper.m_pChart;
  if (!model) return false;
  CChartModel& chart = *model;
  // Step 2. The reference lines start from nothing, so that a refresh
  // without a value leaves none of the earlier refresh's lines.
  helper.ClearSeries();
  decor = SChartDecor{};
  chart.m_yAxis.m_hmLabels = 0;
  chart.m_yAxis.m_durationLabels = 0;
  chart.m_yAxis.m_textLabels.clear();
  chart.m_yAxis.m_auto = 1;
  // Step 3.
  SetUpAndBuild(helper, chart, info, customField, decor, choosePaceUnit);
  // Step 4.
  if (helper.m_nRecords == 0) {
    chart.m_title.m_label.SetText("");
    chart.m_series.RemoveAll();
    chart.UpdateChart(TRUE);
    return false;
  }
  // Step 5.
  chart.m_title.m_label.SetText(GetChartSummary(helper, info));
  // Steps 6 and 7.
  if (IsListField(info, customField)) {
    std::vector<std::string> labels{""};
    customField->GetListItems(labels);
    chart.m_yAxis.SetTextLabels(labels);
    // SetRange would drop the labels: the range is set in place.
    chart.m_yAxis.m_min = 0;
    chart.m_yAxis.m_max = static_cast<double>(labels.size()) - 1;
    chart.m_yAxis.m_step = 1;
  } else {
    ScaleAxis(helper, chart, info, decor);
  }
  // Step 8.
  if (chart.m_series.GetSize() == 1 && info.nChart != kChartKindCustomField)
    chart.m_series[0].m_showAverage =
        g_currentProfile.ShowAvg && (chart.m_chartType == kChartGroupedBars || chart.m_chartType == kChartLines);
  // Steps 9 and 10.
  chart.m_barStyle = g_currentProfile.Use3DEffect ? 1 : 0;
  if (!chart.m_series.IsEmpty()) {
    COLORREF lighter = 0, darker = 0;
    GetColorShades(&lighter, &darker, chart.GetSeriesColor(0), 144);
    chart.m_backColor = lighter;
  }
  // Step 11.
  chart.UpdateChart(TRUE);
  return true;
}

// --- The catalogue ------------------------------------------------------------------

namespace {

struct SCatalogueRow {
  int section;
  int kind;
  const char* title;
  const char* description;
};

constexpr SCatalogueRow kCatalogue[] = {
    {0, 0, "Energy Intake and Expenditure", "Comparison between the %s you consumed vs burned."},
    {0, 1, "Net Energy Consumption", "The daily average %s you consumed minus spent."},
    {0, 2, "Energy per Hour", "Amount of %s consumed per hour."},
    {0, 3, "Meal Schedule", "Time at which meals are consumed based on your meal schedule."},
    {0, 4, "Points", "Meal points based on the food you consume."},
    {0, 5, "Water", "Water consumption."},
    {0, 6, "Total Carbs-Prot-Fat %", "Source of %s among carbs, proteins and fat (in %%)"},
    {2, 8, "Workout Count", "The number of workouts for the period of time."},
    {2, 9, "Duration", "Time spent exercising."},
    {2, 10, "Duration per Activity", "Time spent exercising per activity."},
    {2, 11, "Distance", "Distance (aerobic activities)."},
    {2, 12, "Distance per Activity", "Distance (aerobic activities) per activity."},
    {2, 13, "Volume and Intensity", "Time spent exercising vs. the intensity of the workouts."},
    {2, 14, "Intensity, Exertion and Energy", "Training zone intensity vs. perceived exertion vs. energy level."},
    {2, 15, "Training Heart Rate", "Training heart rate (beats per minute)."},
    {2, 16, "Weight Lifted", "Weight lifted (strength training)."},
    {2, 17, "Pace", "Average pace (aerobic activities)."},
    {2, 18, "Ascent", "Total ascent/climb (aerobic activities)."},
    {2, 19, "Weather", "Temperature (aerobic activities)."},
    {3, 20, "Body Weight", "Body weight over time."},
    {3, 21, "Body Fat", "Body fat (in percentage)."},
    {3, 22, "Sleep Hours", "Sleep hours"},
    {3, 23, "Blood Pressure", "Blood pressure (systolic/diastolic)."},
    {3, 24, "Resting Heart Rate", "Resting heart rate (beats per minute)."},
    {3, 28, "BMI", "The Body Mass Index (BMI) is a classification of your weight."},
    {-1, -1, nullptr, nullptr},
};

constexpr WORD kTypedNameCustomField = 8;
constexpr WORD kTypedNameMarker = 32;
constexpr DWORD kTypedNameInUse = 4;

SCHARTINFO Row(int section, int kind, std::string title, std::string description = {}) {
  SCHARTINFO row;
  row.nSection = section;
  row.nChart = kind;
  row.strTitle = std::move(title);
  row.strDesc = std::move(description);
  row.colorBkgnd = kChartSectionColors[section];
  return row;
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::vector<CTypedName> TypedNamesInUse(CZynDoc* doc, WORD type) {
  std::vector<CTypedName> names;
  if (!doc) return names;
  CTypedNameRS& rs = doc->m_TypedNameRS;
  CTypedName record;
  for (BOOL found = rs.FindFirstTypedNameByType(type, "Name", record); found;
       found = rs.FindNextTypedName(record))
    if (record.Name_Flags & kTypedNameInUse) names.push_back(record);
  rs.Close();
  return names;
}

void AddTableRows(std::vector<SCHARTINFO>& rows, int section) {
  const std::string energy = Lower(EnergyWord());
  for (const SCatalogueRow* row = kCatalogue; row->section != -1; ++row) {
    if (row->section != section) continue;
    if (row->kind == 4 && !g_currentProfile.UsePoints) continue;
    std::string description = row->description;
    if (row->kind == 0 || row->kind == 1 || row->kind == 2 || row->kind == 6)
      description = Format(row->description, energy.c_str());
    rows.push_back(Row(section, row->kind, row->title, description));
  }
}

}  // namespace

std::vector<SCHARTINFO> BuildChartCatalogue(CZynDoc* doc, int sectionFlags) {
  std::vector<SCHARTINFO> rows;
  auto on = [&](int section) { return (sectionFlags >> section) & 1; };
  if (on(kChartSectionDiet)) AddTableRows(rows, kChartSectionDiet);
  if (on(kChartSectionNutrients)) {
    for (int id = 2; id <= 13; ++id) {
      const int nutrient = kNutrientChoices[id].nutrient;
      if (!((g_currentProfile.PrefNutrients >> nutrient) & 1)) continue;
      SCHARTINFO row = Row(kChartSectionNutrients, kChartKindNutrient, kNutrientChoices[id].name);
      row.nCustomFieldId = id;
      rows.push_back(row);
    }
  }
  if (on(kChartSectionWorkouts)) AddTableRows(rows, kChartSectionWorkouts);
  if (on(kChartSectionHealth)) AddTableRows(rows, kChartSectionHealth);
  if (on(kChartSectionBody)) {
    for (int id = 0; id < kBodyMeasurementCount; ++id) {
      SCHARTINFO row = Row(kChartSectionBody, kChartKindMeasurement, kBodyMeasurementNames[id]);
      row.nCustomFieldId = id;
      rows.push_back(row);
    }
  }
  if (on(kChartSectionMarkers)) {
    for (const CTypedName& marker : TypedNamesInUse(doc, kTypedNameMarker)) {
      SCHARTINFO row = Row(kChartSectionMarkers, kChartKindMarker, marker.Name);
      row.nCustomFieldId = static_cast<std::int32_t>(kUserMarkerIdBit | marker.Id);
      rows.push_back(row);
    }
    for (int id = 0; id < static_cast<int>(std::size(kMarkerTable)); ++id) {
      if (!((g_currentProfile.PrefMarkers >> kMarkerTable[id].bit) & 1)) continue;
      SCHARTINFO row = Row(kChartSectionMarkers, kChartKindMarker, kMarkerTable[id].name);
      row.nCustomFieldId = id;
      rows.push_back(row);
    }
  }
  if (on(kChartSectionCustom)) {
    for (const CTypedName& field : TypedNamesInUse(doc, kTypedNameCustomField)) {
      SCHARTINFO row = Row(kChartSectionCustom, kChartKindCustomField, field.Name);
      row.nCustomFieldId = field.Id;
      row.colorSeries = static_cast<COLORREF>(field.Name_Data_Ex);
      row.nParam = static_cast<std::int16_t>((field.Name_Flags & kCustomFieldBars) ? kChartGroupedBars
                                                                                    : kChartLines);
      rows.push_back(row);
    }
  }
  return rows;
}
