// The diary's 29 chart kinds without a window: which records a kind reads,
// how its chart looks (type, overlay, series, legend, axis titles), its
// reference lines, its summary text and its value axis; and the rows of the
// chart catalogue. The chart view runs them over its chart window; the tests
// run them over a bare chart model.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/text/Colors.h"
#include "platform/WinTypes.h"
#include "core/text/ViewDescriptors.h"

class CChartHelper;
class CTypedName;
class CZynDoc;
struct SADVFILTER;

// Chart catalogue sections (SCHARTINFO::nSection).
inline constexpr int kChartSectionDiet = 0;
inline constexpr int kChartSectionNutrients = 1;
inline constexpr int kChartSectionWorkouts = 2;
inline constexpr int kChartSectionHealth = 3;
inline constexpr int kChartSectionBody = 4;
inline constexpr int kChartSectionMarkers = 5;
inline constexpr int kChartSectionCustom = 6;
inline constexpr int kChartSectionCount = 7;

// Kinds with their own meaning of the descriptor's id.
inline constexpr int kChartKindNutrient = 7;
inline constexpr int kChartKindPace = 17;
inline constexpr int kChartKindMeasurement = 25;
inline constexpr int kChartKindMarker = 26;
inline constexpr int kChartKindCustomField = 27;
inline constexpr int kChartKindCount = 29;
// The id of a user marker row: this bit plus the marker's typed-name Id.
inline constexpr std::uint32_t kUserMarkerIdBit = 0x80000000u;

// The background colours of the catalogue rows by section.
inline constexpr COLORREF kChartSectionColors[kChartSectionCount] = {
    RGB(255, 255, 204), RGB(196, 255, 228), RGB(204, 204, 255), RGB(255, 204, 204),
    RGB(255, 224, 192), RGB(240, 205, 200), RGB(224, 224, 224)};

// What a kind adds to the chart beyond its model: the legend, the three
// reference lines (0: not drawn) and the overlay.
struct SChartDecor {
  std::vector<std::pair<COLORREF, std::string>> legend;
  float averageLine = 0;
  float minimumLine = 0;
  float maximumLine = 0;
  int overlay = 0;
};

// The pace options dialog on a unit: true on OK, the unit then the chosen
// one. Without it the question is still asked, but Yes changes nothing.
using ChoosePaceUnit = std::function<bool(int& unit)>;

// The view's caption: the title, for a pace chart " (" + the unit + ")"
// while a unit is set, and " (Filtered)" when the filter has conditions.
std::string MakeChartCaption(const CZynDoc* doc, const SCHARTINFO& chart, const SADVFILTER& filter);

// Builds the chart of `chart` for the helper's period and filter into the
// helper's chart model: clears it, sets the kind up and runs its builders,
// then the summary text, the value axis, the average, shading and
// background, and recomputes the chart (UpdateChart with repaint).
// customField is the custom field of a kind-27 chart (null when it no longer
// exists); the pace question may store "PaceGraphUnit". False when no record
// counted: the chart then has no series and an empty title.
bool BuildChartKind(CChartHelper& helper, const SCHARTINFO& chart, const CTypedName* customField,
                    SChartDecor& decor, const ChoosePaceUnit& choosePaceUnit);

// The chart's summary text (the chart title) after a run.
std::string GetChartSummary(const CChartHelper& helper, const SCHARTINFO& chart);

// The catalogue's rows for the section flags (bit n: section n), in order:
// diet, nutrients, workouts, health, body measurements, markers, custom
// fields; descriptions and generated rows by the current profile's
// settings and the document's typed names.
std::vector<SCHARTINFO> BuildChartCatalogue(CZynDoc* doc, int sectionFlags);

// Stores a value of the current profile's settings key (section "" for the
// key itself).
void StoreProfileValue(const char* section, const char* name, std::int32_t value);
