#include "charts/EnergyBreakdownLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/text/Units.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

constexpr int kLegendHeight = 44;
constexpr int kRowHeight = 16;
constexpr int kRowGap = 3;  // rows stand a line and this apart, at least kRowHeight
constexpr int kSquareSide = 12;
constexpr int kAmountGap = 5;  // at least this between an amount and its share
constexpr int kNameGap = 6;    // at least this between a nutrient's name and its amount
constexpr int kNameLeft = 17;  // a name's left edge from its colour square's
constexpr int kLeastPieSide = 32;  // the legend takes no more room from the pie than leaves this
constexpr const char* kNutrientNames[3] = {"Carbs", "Protein", "Fat"};

// A pie square's rim point, angles clockwise from 12 o'clock.
SChartPoint RimPoint(SChartPoint centre, int radius, double degrees) {
  const double t = degrees * std::numbers::pi / 180.0;
  return {centre.x + RoundPixel(radius * std::sin(t)), centre.y - RoundPixel(radius * std::cos(t))};
}

}  // namespace

void CEnergyBreakdownModel::SetNutrientGrams(int points, BOOL kcal, float totalEnergy, float carbs,
                                             float protein, float fat) {
  m_points = points;
  m_kcal = kcal;
  m_totalEnergy = totalEnergy;
  m_carbsGrams = carbs;
  m_proteinGrams = protein;
  m_fatGrams = fat;
  const SMacroShares shares = CalcMacroShares(carbs, protein, fat);
  m_carbsPct = shares.carbs;
  m_proteinPct = shares.protein;
  m_fatPct = shares.fat;
}

void CEnergyBreakdownModel::SetNutrientPercents(BOOL kcal, int points, float totalEnergy,
                                                float carbsPct, float proteinPct, float fatPct) {
  m_kcal = kcal;
  m_points = points;
  m_totalEnergy = totalEnergy;
  m_carbsPct = carbsPct;
  m_proteinPct = proteinPct;
  m_fatPct = fatPct;
  m_carbsGrams = m_proteinGrams = m_fatGrams = 0;
}

std::vector<int> CEnergyBreakdownModel::SliceSweeps() const {
  const float shares[3] = {m_carbsPct, m_proteinPct, m_fatPct};
  std::vector<int> sweeps(3, 0);
  int end = 0;
  for (int i = 0; i < 3; ++i) {
    if (shares[i] == 0) continue;
    sweeps[static_cast<size_t>(i)] = i < 2 ? RoundPixel(shares[i] / 100.0 * 360.0) : 360 - end;
    end += sweeps[static_cast<size_t>(i)];
  }
  return sweeps;
}

SEnergyBreakdownPicture CEnergyBreakdownModel::LayoutPicture(
    int width, int height, const BreakdownMeasure& measure) const {
  SEnergyBreakdownPicture picture;
  picture.client = {0, 0, std::max(width, 0), std::max(height, 0)};
  picture.backColor = m_backColor;
  picture.framed = m_framed != 0;
  const int b = m_framed ? 3 : 2;
  const SChartRect& client = picture.client;
  picture.inner = {client.left + b, client.top + b, client.right - b, client.bottom - b};
  const int L = picture.inner.left, R = picture.inner.right;
  const int T = picture.inner.top, B = picture.inner.bottom;
  const int half = (R - L) / 2;

  // The legend's columns: names, amounts right-aligned, shares right-aligned.
  // The amounts stand 25 pixels left of the shares' right edge, or further
  // where the widest share needs more, so that none runs into its share.
  const float grams[3] = {m_carbsGrams, m_proteinGrams, m_fatGrams};
  const float shares[3] = {m_carbsPct, m_proteinPct, m_fatPct};
  std::string shareTexts[3], amountTexts[3];
  int shareColumn = 25, nameWidth = 0, amountWidth = 0;
  for (int i = 0; i < 3; ++i) {
    shareTexts[i] = std::to_string(RoundPixel(shares[i])) + "%";
    shareColumn = std::max(shareColumn, measure(shareTexts[i], false).x + kAmountGap);
    nameWidth = std::max(nameWidth, measure(kNutrientNames[i], false).x);
    // The row's own daily value, so that the %DV option shows here too.
    if (grams[i] != 0) amountTexts[i] = FormatNutrientAmount(i, grams[i], 0);
    if (!amountTexts[i].empty())
      amountWidth = std::max(amountWidth, measure(amountTexts[i], false).x);
  }
  // Where the columns need more than the legend's half, the legend takes it
  // from the pie's half as far as the pie keeps its least side, so that no
  // name runs into its amount.
  const int legendWidth = m_pieRight ? half : R - L - half;
  const int legendNeeds =
      kNameLeft + nameWidth + (amountWidth > 0 ? kNameGap + amountWidth : kAmountGap) + shareColumn;
  const int widen = std::clamp(legendNeeds - legendWidth, 0, std::max(half - 4 * b - kLeastPieSide, 0));
  const int split = m_pieRight ? L + half + widen : L + half - widen;

  // Header: energy, then points, in the bold font.
  const int headLeft = m_pieRight ? L : split + b;
  const int headRight = m_pieRight ? split - b : R;
  const int lineHeight = measure("A", true).y;
  int lineTop = T - 2;
  auto headerText = [&](std::string text, int x) {
    picture.header.push_back({std::move(text), {x, lineTop}, kBreakdownTextColor, true});
  };
  auto rightAligned = [&](const std::string& text, int right) {
    headerText(text, right - measure(text, true).x);
  };
  if (m_totalEnergy != 0) {
    const int value = RoundPixel(m_kcal ? m_totalEnergy : m_totalEnergy * kKilojoulesPerKcal);
    if (m_compact) {
      const std::string number = std::to_string(value) + " ";
      headerText(number, headLeft);
      headerText(LoadResString(m_kcal ? IDS_ENERGY_CAL : IDS_ENERGY_KJ),
                 headLeft + measure(number, true).x);
    } else {
      headerText(LoadResString(m_kcal ? IDS_CALORIES : IDS_KILOJOULES), headLeft);
      rightAligned(std::to_string(value), headRight);
      lineTop += lineHeight;
    }
  }
  if (m_points > 0) {
    const std::string number = std::to_string(m_points);
    if (m_compact) {
      headerText(number, headRight - measure(number + " pt", true).x);
      rightAligned("pt", headRight);
    } else {
      headerText("Points", headLeft);
      rightAligned(number, headRight);
    }
  }

  if (m_carbsPct == 0 && m_proteinPct == 0 && m_fatPct == 0) {
    picture.noData = true;
    return picture;
  }

  // The pie's square, inset and centred in its half.
  SChartRect pie =
      m_pieRight ? SChartRect{R - half + widen + b, T, R, B} : SChartRect{L, T, R - half - widen - b, B};
  pie = {pie.left + b, pie.top + b, pie.right - b, pie.bottom - b};
  const int side = std::min(pie.Width(), pie.Height());
  const int dy = (pie.Height() - side) / 2, dx = (pie.Width() - side) / 2;
  pie = {pie.left + dx, pie.top + dy, pie.right - dx, pie.bottom - dy};
  picture.pieSquare = pie;

  // Legend rows.
  const int cl = m_pieRight ? L : split;
  const int cr = m_pieRight ? split : R;
  picture.legendLeft = cl;
  picture.legendRight = cr;
  // Rows as far apart as their text is high, so that a larger font's rows
  // stand apart as the default's do.
  const int rowHeight = std::max(kRowHeight, measure("A", false).y + kRowGap);
  const int legendHeight = kLegendHeight + 2 * (rowHeight - kRowHeight);
  int y0 = T + (B - T - legendHeight) / 2 - (m_compact ? 2 : 0);
  // The rows start below the header when the header reaches that far (a
  // second header line in a font taller than the rows leave room for).
  for (const SBreakdownText& text : picture.header) y0 = std::max(y0, text.at.y + lineHeight);
  for (int i = 0; i < 3; ++i) {
    const int y = y0 + i * rowHeight;
    const COLORREF color = kBreakdownNutrientColors[i];
    picture.rowTops.push_back(y);
    const SChartRect square{cl, y, cl + kSquareSide, y + kSquareSide};
    picture.squares.push_back(
        {{square.left + 1, square.top + 1, square.right + 1, square.bottom + 1},
         kBreakdownShadowColor});
    picture.squares.push_back({square, color});
    picture.legend.push_back({kNutrientNames[i], {cl + kNameLeft, y}, kBreakdownTextColor, false});
    if (!amountTexts[i].empty()) {
      const int x = cr - measure(amountTexts[i], false).x - shareColumn;
      picture.legend.push_back({amountTexts[i], {x, y}, kBreakdownTextColor, false});
    }
    std::string share = shareTexts[i];
    const int x = cr - measure(share, false).x;
    picture.legend.push_back({std::move(share), {x, y}, kBreakdownShareColor, false});
  }

  // Slices, clockwise from 12 o'clock.
  const SChartPoint centre{(pie.left + pie.right) / 2, (pie.top + pie.bottom) / 2};
  const int radius = (pie.right - pie.left) / 2;
  const std::vector<int> sweeps = SliceSweeps();
  int start = 0;
  for (int i = 0; i < 3 && side > 0; ++i) {
    if (shares[i] == 0) continue;
    const int sweep = sweeps[static_cast<size_t>(i)];
    SBreakdownSlice slice;
    slice.nutrient = i;
    slice.start = start;
    slice.sweep = sweep;
    slice.color = kBreakdownNutrientColors[i];
    slice.centre = centre;
    slice.full = sweep == 360;
    slice.first = RimPoint(centre, radius, start + sweep);
    slice.second = RimPoint(centre, radius, start);
    start += sweep;
    if (sweep <= 0) continue;
    // Radials that meet in one pixel would draw the whole circle: right for
    // most of it, wrong for a sliver, which is left out.
    if (!slice.full && slice.first == slice.second) {
      if (sweep <= 180) continue;
      slice.full = true;
    }
    picture.slices.push_back(slice);
  }

  if (!m_caption.empty()) {
    const SChartPoint size = measure(m_caption, true);
    picture.hasCaption = true;
    picture.captionBand = {{cl, B - size.y, cr, B}, kBreakdownCaptionColor};
    picture.caption = {m_caption, {cl + (cr - size.x - cl) / 2, B - size.y - 1}, 0xFFFFFF, true};
  }
  return picture;
}
