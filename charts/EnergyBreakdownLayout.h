// The energy breakdown without its window: how the energy of a meal, a day
// or a plan splits between carbohydrate, protein and fat, and where the
// control draws its header (energy and points), its pie, its legend and its
// caption. The window draws the picture this computes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "charts/ChartGeometry.h"
#include "platform/WinTypes.h"

inline constexpr COLORREF kBreakdownBackColor = 0xF3EEDA;
inline constexpr COLORREF kBreakdownFrameColor = 0xA0A0A0;
inline constexpr COLORREF kBreakdownTextColor = 0x600000;
inline constexpr COLORREF kBreakdownShareColor = 0x606060;
inline constexpr COLORREF kBreakdownNoDataColor = 0x808080;
inline constexpr COLORREF kBreakdownShadowColor = 0xC0C0C0;
inline constexpr COLORREF kBreakdownCaptionColor = 0x0045FF;
// Carbohydrate, protein and fat.
inline constexpr COLORREF kBreakdownNutrientColors[3] = {0xFF9900, 0x99CC33, 0x3333CC};
inline constexpr const char* kBreakdownNoDataText = "There is no data to display.";

// Width (x) and height (y) of a single-line text in the control's font, or
// in its bold copy.
using BreakdownMeasure = std::function<SChartPoint(std::string_view text, bool bold)>;

struct SBreakdownText {
  std::string text;
  SChartPoint at;  // top left
  COLORREF color = 0;
  bool bold = false;
};

struct SBreakdownFill {
  SChartRect rect;
  COLORREF color = 0;
};

// A slice of the pie, clockwise from `start` degrees (12 o'clock is 0) over
// `sweep`. Drawn as a wedge counter-clockwise from the radial through
// `first` to the one through `second`, or as the whole circle.
struct SBreakdownSlice {
  int nutrient = 0;
  int start = 0;
  int sweep = 0;
  COLORREF color = 0;
  bool full = false;
  SChartPoint first, second, centre;
};

struct SEnergyBreakdownPicture {
  SChartRect client;
  COLORREF backColor = kBreakdownBackColor;
  bool framed = false;  // a 1-pixel frame around the filled client area
  SChartRect inner;     // the client area less the inset
  std::vector<SBreakdownText> header;
  bool noData = false;  // the no-data text in `inner`, nothing below
  SChartRect pieSquare;
  int legendLeft = 0, legendRight = 0;
  std::vector<int> rowTops;
  std::vector<SBreakdownFill> squares;  // shadow then colour, row by row
  std::vector<SBreakdownText> legend;
  std::vector<SBreakdownSlice> slices;
  bool hasCaption = false;
  SBreakdownFill captionBand;
  SBreakdownText caption;
};

class CEnergyBreakdownModel {
 public:
  // Stores them; the shares are the energy parts' (4, 4 and 9 kcal per
  // gram) percentages of their sum, all 0 when it is 0.
  void SetNutrientGrams(int points, BOOL kcal, float totalEnergy, float carbs, float protein,
                        float fat);
  // Stores the shares as given; the grams become 0, so no amounts show.
  void SetNutrientPercents(BOOL kcal, int points, float totalEnergy, float carbsPct,
                           float proteinPct, float fatPct);

  // The sweeps of the three slices in degrees: carbohydrate and protein
  // rounded, fat the rest up to 360; 0 for a share of 0.
  std::vector<int> SliceSweeps() const;
  // The picture on a client area of width x height.
  SEnergyBreakdownPicture LayoutPicture(int width, int height,
                                        const BreakdownMeasure& measure) const;

  COLORREF m_backColor = kBreakdownBackColor;
  BOOL m_compact = 0;
  BOOL m_framed = 0;
  BOOL m_pieRight = 0;
  std::string m_caption;
  float m_totalEnergy = 0;  // kcal
  float m_carbsGrams = 0, m_proteinGrams = 0, m_fatGrams = 0;
  float m_carbsPct = 0, m_proteinPct = 0, m_fatPct = 0;
  BOOL m_kcal = 1;
  int m_points = -1;  // shown when above 0
};
