/*
 * Adds to the base chart reference lines, a legend and several overlays chosen by m_nOverlay. The
 * base class draws first and calls back into the overrides for background, series or a whole user
 * chart; the lines and the legend are then laid over the result. Overlays tied to the value axis
 * place themselves through ValueToY, while the row charts lay out their own bars and texts.
 * Drawing steps that change the DC hold a CDcState, so later steps find the DC as it was.
 */
#include "views/ChartCtrlEx.h"

#include <wx/imaglist.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "charts/gui/MaskPen.h"
#include "charts/gui/WxChartCanvas.h"
#include "core/food/DietPlanValues.h"
#include "core/text/LocaleFormat.h"
#include "core/text/Units.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/TextOut.h"
#include "views/ViewDrawing.h"

namespace {

// The least distance of the activity rows: a 16-pixel bar and 6 pixels of space. Taller fonts
// widen it in DrawActivityBars.
constexpr int kRowStep = 22;
constexpr int kOverlayRowTop = 22;
constexpr int kOverlayRowStep = 26;
constexpr int kOverlayRowHeight = 22;
// Where the names of the reference lines start, right of the plot.
constexpr int kReferenceLabelGap = 8;

// Keeps a DC's font, pen, brush, text colour and background mode.
class CDcState {
 public:
  // Make it before the first change to the DC; the destructor then restores the state on every way
  // out, early returns included.
  explicit CDcState(wxDC& dc)
      : m_dc(dc), m_font(dc.GetFont()), m_pen(dc.GetPen()), m_brush(dc.GetBrush()),
        m_text(dc.GetTextForeground()), m_mode(dc.GetBackgroundMode()) {}
  ~CDcState() {
    if (m_font.IsOk()) m_dc.SetFont(m_font);
    // A DC that had no valid pen or brush gets the stock ones, as there is nothing to put back.
    m_dc.SetPen(m_pen.IsOk() ? m_pen : *wxBLACK_PEN);
    m_dc.SetBrush(m_brush.IsOk() ? m_brush : *wxWHITE_BRUSH);
    if (m_text.IsOk()) m_dc.SetTextForeground(m_text);
    m_dc.SetBackgroundMode(m_mode);
  }
  CDcState(const CDcState&) = delete;
  CDcState& operator=(const CDcState&) = delete;

 private:
  wxDC& m_dc;
  wxFont m_font;
  wxPen m_pen;
  wxBrush m_brush;
  wxColour m_text;
  int m_mode;
};

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. A plain cast would cut
// both towards zero.
int RoundHalfAway(double value) {
  return static_cast<int>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

std::string PercentText(double p) {
  char text[32];
  std::snprintf(text, sizeof text, "%d %%", RoundHalfAway(p));
  return text;
}

// The first point's value of a series, when it has one.
std::optional<double> FirstValue(const CDataSeries& series) {
  if (series.m_points.IsEmpty()) return std::nullopt;
  return series.m_points[0].m_value;
}

// The flags reach only the shaded drawing; a plain fill ignores them. Empty or reversed rectangles
// draw nothing, so callers need not test their bar lengths.
void FillBar(wxDC& dc, const wxRect& rect, COLORREF color, bool shaded, UINT flags) {
  if (rect.width <= 0 || rect.height <= 0) return;
  if (shaded)
    DrawShadedBar(rect, dc, color, flags);
  else
    FillSolidRect(dc, rect, color);
}

}  // namespace

// --- Fonts and lines -------------------------------------------------------------

const wxFont& CChartCtrlEx::GetLegendFont() {
  // Made on first use and then kept.
  if (!m_legendFont.IsOk())
    m_legendFont = wxFont(wxFontInfo(9).FaceName(MapFaceName("MS Sans Serif")));
  return m_legendFont;
}

const wxFont& CChartCtrlEx::GetBoldLegendFont() {
  // If no bold font can be made, the normal legend font takes its place, so callers get a font to
  // draw with either way.
  if (!m_boldLegendFont.IsOk() && !CreateBoldFont(m_boldLegendFont, GetLegendFont()))
    m_boldLegendFont = GetLegendFont();
  return m_boldLegendFont;
}

void CChartCtrlEx::SetMinMaxLines(float minimum, float maximum) {
  m_fMinimumLine = minimum;
  m_fMaximumLine = maximum;
  // The axis is only widened, never narrowed: limits 55 and 85 turn an axis of 60 to 80 into 55 to
  // 85, while limits inside it change nothing. The axis must therefore have its range before this
  // call, or the limits may fall outside the plot.
  if (minimum < m_yAxis.m_min) m_yAxis.m_min = minimum;
  if (maximum > m_yAxis.m_max) m_yAxis.m_max = maximum;
}

// The series must be in place before this call, since without one the value is dropped. The
// computed average is not used, only the number of points it counted: with fewer than two the line
// is not set.
void CChartCtrlEx::SetAverageLine(float value) {
  if (m_series.IsEmpty()) return;
  int counted = 0;
  m_series[0].m_points.GetAverage(&counted);
  if (counted > 1) m_fAverageLine = value;
}

int CChartCtrlEx::ValueToY(double value) const {
  const double minimum = m_yAxis.m_min, maximum = m_yAxis.m_max;
  // Values beyond the axis land on the plot's edge. These two tests also protect the division
  // below: on an axis whose ends are equal, a number meets one of them first. On an axis of 0 to
  // 50 with a plot 200 high ending at 210, the value 30 gives 210 - 120 = 90.
  if (value >= maximum) return m_plotRect.top;
  if (value <= minimum) return m_plotRect.bottom;
  return m_plotRect.bottom -
         RoundHalfAway((value - minimum) / (maximum - minimum) * m_plotRect.Height());
}

COLORREF CChartCtrlEx::SeriesColor(int index) const {
  // An index past the last series counts as an automatic colour, so it gets the palette entry of
  // that index instead of reading outside the array.
  const COLORREF color = index < m_series.GetSize() ? m_series[index].m_color : kChartAutoColor;
  return color == kChartAutoColor ? GetPaletteColor(index) : color;
}

// --- Overrides ----------------------------------------------------------------------

void CChartCtrlEx::DrawChart(wxDC& dc) {
  // The base chart comes first, so that the legend and the lines lie on top of it. The state is
  // saved only after it, which keeps whatever the base class leaves in the DC.
  CChartCtrl::DrawChart(dc);
  CDcState state(dc);
  dc.SetFont(GetLegendFont());
  if (!m_legend.empty()) DrawLegend(dc);
  // A value of 0 or less means that the line is not shown; RightLabelsRoom uses the same test, and
  // the two must stay alike.
  if (m_fAverageLine > 0) DrawReferenceLine(dc, m_fAverageLine, kAverageLineColor, "Avg", true);
  if (m_fMinimumLine > 0) DrawReferenceLine(dc, m_fMinimumLine, kMinimumLineColor, "Min", false);
  if (m_fMaximumLine > 0) DrawReferenceLine(dc, m_fMaximumLine, kMaximumLineColor, "Max", false);
}

int CChartCtrlEx::RightLabelsRoom() {
  // Without a measuring function the width is unknown and no room is asked for.
  if (!m_measureText) return 0;
  int widest = 0;
  const auto measure = [&](float line, const char* text) {
    // Measured in the legend font, which DrawChart selects before it draws these names.
    if (line > 0) widest = std::max(widest, m_measureText(text, &GetLegendFont()).x);
  };
  measure(m_fAverageLine, "Avg");
  measure(m_fMinimumLine, "Min");
  measure(m_fMaximumLine, "Max");
  return widest > 0 ? kReferenceLabelGap + widest : 0;
}

void CChartCtrlEx::DrawBackground(wxDC& dc) {
  CChartCtrl::DrawBackground(dc);
  // The bands go over the base background; painted before it, they could be covered by its fill.
  if (m_nOverlay == kOverlayBmiBands) DrawBmiBands(dc);
}

void CChartCtrlEx::DrawUserSeries(wxDC& dc) {
  // Over the BMI bands the series are drawn as lines; with any other overlay value this override
  // draws balance bars.
  if (m_nOverlay == kOverlayBmiBands)
    DrawLineSeries(dc);
  else
    DrawBalanceBars(dc);
}

void CChartCtrlEx::DrawUserChart(wxDC& dc) {
  switch (m_nOverlay) {
    case kOverlayActivityBars: DrawActivityBars(dc); break;
    case kOverlayEnergyBreakdown: DrawEnergyBreakdown(dc); break;
    case kOverlayMealSchedule: DrawMealSchedule(dc); break;
    default: break;
  }
}

// --- Reference lines and legend ----------------------------------------------------

void CChartCtrlEx::DrawReferenceLine(wxDC& dc, float value, COLORREF color, const char* text,
                                     bool dashed) {
  const double minimum = m_yAxis.m_min, maximum = m_yAxis.m_max;
  // A flat axis has no place for a line (and nothing to divide by).
  if (!(maximum > minimum)) return;
  // Counted down from the top: on an axis of 40 to 200 with a plot 320 high, 160 lies 40 / 160 *
  // 320 = 80 pixels below the top. Unlike ValueToY this does not clamp, so the value has to lie
  // within the axis.
  const int y = m_plotRect.top +
                static_cast<int>((maximum - value) / (maximum - minimum) * m_plotRect.Height());
  const int x = m_plotRect.right + 2;
  // Measured in the font the caller has selected, which is also the one the name is drawn in.
  const int textHeight = dc.GetTextExtent(wxString::FromUTF8(text)).y;
  const wxColour colour = ToWxColour(color);
  DrawMaskPen(dc, [&](wxDC& layer) {
    CAliasingOff aliasing(layer);
    layer.SetPen(wxPen(colour, 1, dashed ? wxPENSTYLE_SHORT_DASH : wxPENSTYLE_SOLID));
    layer.DrawLine(m_plotRect.left, y, x, y);
    // Back to a solid pen, or the outline of the triangle would be dashed along with the average
    // line.
    layer.SetPen(wxPen(colour, 1));
    layer.SetBrush(wxBrush(colour));
    const wxPoint triangle[3] = {{x + 3, y - 3}, {x, y}, {x + 3, y + 3}};
    layer.DrawPolygon(3, triangle);
  });
  // Text ignores the raster operation: it is drawn plainly.
  CDcState state(dc);
  dc.SetTextForeground(colour);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // Centred on its line, as high as the font needs.
  const int top = y - textHeight / 2;
  DrawText(dc, text, RectLTRB(m_plotRect.right + kReferenceLabelGap, top, m_clientRect.right, top + textHeight),
           DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
}

void CChartCtrlEx::DrawLegend(wxDC& dc) {
  if (m_legend.empty()) return;
  int widest = 0;
  for (const SLEGENDITEM& item : m_legend)
    widest = std::max(widest, dc.GetTextExtent(wxString::FromUTF8(item.text)).x);
  // All entries are as wide as the widest one needs: 16 for the square, 4 of space, the text, then
  // 8 pixels and a character's width before the next. With a widest text of 40 and characters of
  // 6, that is 74 each.
  const int width = widest + dc.GetCharWidth() + 28;
  // A line of a font taller than the 16-pixel squares sets the row's height.
  const int height = std::max(16, dc.GetFontMetrics().height);
  // Centred in the strip above the plot: a plot top of 40 and a height of 16 give 12.
  const int top = (m_plotRect.top - height) / 2;
  // The block ends at the plot's right edge, so its start moves left with each entry: two of 74
  // start 148 pixels before the edge.
  int x = m_plotRect.right - width * static_cast<int>(m_legend.size());
  CDcState state(dc);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(*wxBLACK);
  for (const SLEGENDITEM& item : m_legend) {
    FillBar(dc, wxRect(x, top + (height - 16) / 2, 16, 16), item.color, m_barStyle != 0, 2);
    DrawText(dc, item.text, RectLTRB(x + 20, top, x + width, top + height),
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    x += width;
  }
}

// --- Overlays ------------------------------------------------------------------------

void CChartCtrlEx::DrawBmiBands(wxDC& dc) {
  // ValueToY clamps, so limits outside the axis fall on the plot's edge. Neighbouring bands share
  // a limit and leave no gap.
  const int y30 = ValueToY(30), y25 = ValueToY(25), y18 = ValueToY(18.5);
  const struct {
    int top, bottom;
    COLORREF color;
    const char* label;
  } bands[] = {
      {m_plotRect.top, y30, RGB(245, 157, 146), "Obese: > 30"},
      {y30, y25, RGB(252, 214, 144), "Overweight: 25 - 30"},
      {y25, y18, RGB(248, 244, 147), "Normal range: 18.5 - 25"},
      {y18, m_plotRect.bottom, RGB(255, 255, 255), "Underweight: < 18.5"},
  };
  CDcState state(dc);
  dc.SetFont(GetBoldLegendFont());
  dc.SetTextForeground(wxColour(128, 128, 128));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  for (const auto& band : bands) {
    // A band wholly outside the axis has shrunk to nothing and is left out with its label. On an
    // axis of 20 to 28 both 30 and 18.5 are clamped, so only the overweight and normal bands
    // remain.
    if (!(band.top < band.bottom)) continue;
    const wxRect rect = RectLTRB(m_plotRect.left, band.top, m_plotRect.right, band.bottom);
    FillSolidRect(dc, rect, band.color);
    DrawText(dc, band.label,
             RectLTRB(rect.x + 4, rect.y + 2, RectRight(rect) - 4, RectBottom(rect) - 2),
             DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void CChartCtrlEx::DrawBalanceBars(wxDC& dc) {
  CDcState state(dc);
  // If 0 is not within the axis, the base line sits on the nearer edge of the plot.
  const int y0 = ValueToY(0);
  dc.SetPen(*wxBLACK_PEN);
  dc.DrawLine(m_plotRect.left, y0, m_plotRect.right, y0);
  // Series and computed positions are matched by index, so only those that have both are drawn.
  const int count = std::min(m_series.GetSize(), static_cast<int>(m_positions.size()));
  if (count <= 0) return;
  // Paired with FreeSeriesColors at the end. The loops in between leave by break or continue only;
  // a return added there would skip the release.
  PrepareSeriesColors(dc, count, m_series);
  const int width = std::max(1, m_barWidth);
  for (int s = 0; s < count; ++s) {
    const CDataPointColl& points = m_series[s].m_points;
    const std::vector<SChartPoint>& positions = m_positions[static_cast<size_t>(s)];
    std::size_t next = 0;
    for (const CDataPoint& point : points) {
      // Positions exist only for points with a value, so a missing point must not use one up;
      // otherwise the bars after it would shift to wrong places.
      if (point.IsMissing()) continue;
      if (next >= positions.size()) break;
      const int center = positions[next++].x;
      // Side by side within the slot when there are several series.
      const int left = center - width * count / 2 + s * width;
      const int y = ValueToY(point.m_value);
      wxRect bar;
      COLORREF color = 0;
      // Smaller y is higher up, so this is a value above 0. The colour tells the sign, not the
      // series.
      if (y < y0) {
        bar = RectLTRB(left, y, left + width, y0);
        color = kBalanceAboveColor;
      } else if (y > y0) {
        // Starts one pixel lower to leave the zero line visible.
        bar = RectLTRB(left, y0 + 1, left + width, y);
        color = kBalanceBelowColor;
      } else {
        continue;
      }
      FillBar(dc, bar, color, m_barStyle != 0, 2);
    }
  }
  FreeSeriesColors();
}

void CChartCtrlEx::DrawActivityBars(wxDC& dc) {
  if (m_series.IsEmpty()) return;
  CDcState state(dc);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetFont(GetLegendFont());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(*wxBLACK);
  const int w = m_clientRect.Width();
  const int nameWidth = w / 5;
  // What is left for the longest bar after the name column, room for a value text and 56 pixels of
  // margins and gaps: a width of 600 with a text of 40 gives 600 - 40 - 120 - 56 = 384. A narrow
  // chart can make it negative, which the length below turns into 0.
  const int widest = w - dc.GetTextExtent("99999.9").x - nameWidth - 56;
  const double axisMax = m_yAxis.m_max;
  const int x = m_clientRect.left + 10;
  // The rows are as high as a line of the font where that is more than the
  // 16-pixel bars, which stand in their middle.
  const int rowHeight = std::max(16, dc.GetFontMetrics().height);
  const int rowStep = std::max(kRowStep, rowHeight + 6);
  const int barTop = (rowHeight - 16) / 2;
  int y = m_plotRect.top;
  wxImageList* images = nullptr;
  if (m_pDoc)
    if (auto* list = dynamic_cast<CActivityImageList*>(m_pDoc->m_activityImages.GetList()))
      images = &list->GetMaskedList();
  const CDataPointColl& points = m_series[0].m_points;
  for (int row = 0; row < points.GetSize(); ++row, y += rowStep) {
    // A row without its label cannot name its activity: it is left out.
    if (row >= m_labels.GetSize()) break;
    // In this chart the label's icon field carries the activity's id, which gives the colour,
    // image and name. Points and labels belong together by index.
    const int activity = static_cast<int>(m_labels[row].m_hIcon);
    COLORREF color = kBuiltinActivityColor;
    int image = -1;
    std::string name;
    if (m_pDoc) {
      image = m_pDoc->GetActivityImage(activity, &color);
      name = m_pDoc->GetActivityName(activity);
    }
    FillBar(dc, wxRect(x, y + barTop, 16, 16), color, m_barStyle != 0, 2);
    if (images && image >= 0 && image < images->GetImageCount())
      images->Draw(image, dc, x, y + barTop, wxIMAGELIST_DRAW_TRANSPARENT);
    DrawText(dc, name, RectLTRB(x + 26, y, x + nameWidth, y + rowHeight),
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // A missing value keeps its row and is shown as 0.
    const double value = points[row].IsMissing() ? 0 : points[row].m_value;
    // An axis without a positive maximum (all durations 0) has bars of length 0.
    const int length =
        axisMax > 0 ? static_cast<int>(value / axisMax * std::max(widest, 0)) : 0;
    const int barLeft = x + nameWidth + 10;
    // The extra pixel keeps a bar of length 0 visible as a thin mark; a value half the axis
    // maximum with 384 pixels to use is 193 wide.
    const int barRight = x + nameWidth + 11 + std::max(length, 0);
    FillBar(dc, RectLTRB(barLeft, y + barTop, barRight, y + barTop + 16), color, m_barStyle != 0, 1);
    const std::string text = FormatActivityValue(value, m_yAxis.m_hmLabels != 0);
    DrawText(dc, text, RectLTRB(barRight + 8, y, m_clientRect.right, y + rowHeight),
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

std::string CChartCtrlEx::FormatActivityValue(double value, bool hoursAsClock) {
  // The value is in hours: 1.5 becomes 5400 seconds, and parts of a second are cut off.
  if (hoursAsClock) return FormatDuration(CTimeSpan(static_cast<std::int64_t>(value * 3600)), true);
  return FormatLocaleNumber(value, 1);
}

void CChartCtrlEx::DrawEnergyBreakdown(wxDC& dc) {
  CDcState state(dc);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(*wxBLACK);
  dc.SetFont(GetLegendFont());
  const wxRect client = ToWxRect(m_clientRect);
  DrawText(dc,
           "The dotted lines show the diet plan energy breakdown and the colored bars, the "
           "actual breakdown.",
           wxRect(client.x, client.y + 4, client.width, client.height), DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  // The names stand in a column of 40 pixels left of the bars, or as wide as
  // the widest needs; the bars start further right where it is wider.
  dc.SetFont(GetBoldLegendFont());
  int nameColumn = 40;
  for (const CDataSeries& series : m_series)
    nameColumn = std::max(nameColumn, dc.GetTextExtent(wxString::FromUTF8(series.m_name.GetText())).x + 4);
  dc.SetFont(GetLegendFont());
  const int left = std::max(m_plotRect.left, m_clientRect.left + 8 + nameColumn);
  const int width = (m_plotRect.right - 12) - left;
  // Without a plan there are no outlines, but the actual shares are still drawn.
  const std::optional<SPlannedShares> plan = GetCurrentPlannedShares();
  int top = m_clientRect.top + kOverlayRowTop;
  // The top moves on in the loop header, so a series skipped for want of a point leaves its row
  // empty and the others keep their places.
  for (int row = 0; row < m_series.GetSize(); ++row, top += kOverlayRowStep) {
    const std::optional<double> share = FirstValue(m_series[row]);
    if (!share) continue;  // a series without its point has no row to draw
    const double p = *share;
    dc.SetFont(GetBoldLegendFont());
    DrawText(dc, m_series[row].m_name.GetText(),
             RectLTRB(left - nameColumn, top, left, top + kOverlayRowHeight),
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // A share of 50 with a width of 300 ends at left + 152. Bar and outline use the same formula,
    // so equal shares end at the same pixel.
    const int barRight = left + 2 + static_cast<int>(p / 100.0 * width);
    FillBar(dc, RectLTRB(left + 1, top, barRight, top + kOverlayRowHeight), SeriesColor(row),
            m_barStyle != 0, 1);
    // The share stands right of the bar and of the plan's outline, never
    // inside the outline's line.
    int textLeft = barRight;
    // The first three series must be carbohydrates, protein and fat in this order, since the
    // plan's share is picked by row number. Later rows get no outline.
    if (plan && row < 3) {
      const int planned = row == 0 ? plan->carbs : row == 1 ? plan->protein : plan->fat;
      const int planRight = left + 2 + static_cast<int>(planned / 100.0 * width);
      DrawDottedRect(dc, RectLTRB(left + 1, top, planRight, top + kOverlayRowHeight));
      textLeft = std::max(textLeft, planRight);
    }
    dc.SetFont(GetLegendFont());
    char text[32];
    // Rounds to the nearest whole percent, so the printed shares need not add up to 100.
    std::snprintf(text, sizeof text, "%d %%", static_cast<int>(std::floor(p + 0.5)));
    DrawText(dc, text, RectLTRB(textLeft + 6, top, m_clientRect.right, top + kOverlayRowHeight),
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void CChartCtrlEx::DrawMealSchedule(wxDC& dc) {
  CDcState state(dc);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(*wxBLACK);
  dc.SetFont(GetLegendFont());
  const wxRect client = ToWxRect(m_clientRect);
  DrawText(dc,
           "The dotted lines show the diet plan meal schedule and the colored bars, the actual "
           "schedule.",
           wxRect(client.x, client.y + 4, client.width, client.height), DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  dc.SetFont(GetBoldLegendFont());
  int widestName = 0;
  for (const CDataSeries& series : m_series)
    widestName = std::max(widestName, dc.GetTextExtent(wxString::FromUTF8(series.m_name.GetText())).x);
  // Back to the legend font before measuring "100 %", as the percentages are drawn in it.
  dc.SetFont(GetLegendFont());
  // The bars start right of the widest name and a full bar ends before the room for its
  // percentage, so all rows share one scale.
  const int a = m_clientRect.left + widestName + 16;
  const int b = m_clientRect.right - dc.GetTextExtent("100 %").x - 16;
  const int length = b - a;
  int top = m_clientRect.top + kOverlayRowTop;
  for (int row = 0; row < m_series.GetSize(); ++row, top += kOverlayRowStep) {
    const CDataSeries& series = m_series[row];
    if (series.m_points.IsEmpty()) continue;
    const CDataPoint& point = series.m_points[0];
    const double p = point.m_value;
    dc.SetFont(GetBoldLegendFont());
    TextOutString(dc, m_clientRect.left + 8, top + 4, series.m_name.GetText());
    // With a length of 400, a share of 25 is 100 pixels and ends at a + 101.
    const int barRight = a + 1 + RoundHalfAway(p / 100.0 * length);
    FillBar(dc, RectLTRB(a + 1, top, barRight, top + kOverlayRowHeight), SeriesColor(row),
            m_barStyle != 0, 1);
    // Here the point's flags carry the planned share in percent, next to the actual one in its
    // value.
    const auto planned = static_cast<int>(point.m_flags);
    int textLeft = barRight;
    // 0 means no outline, and numbers above 1000 are not taken as a share. Up to that limit an
    // outline may be longer than the full bar.
    if (planned > 0 && planned <= 1000) {
      const int planRight = a + 1 + RoundHalfAway(planned / 100.0 * length);
      DrawDottedRect(dc, RectLTRB(a + 1, top, planRight, top + kOverlayRowHeight));
      // The text clears whichever reaches further, the bar or the outline.
      textLeft = std::max(textLeft, planRight);
    }
    dc.SetFont(GetLegendFont());
    DrawText(dc, PercentText(p), RectLTRB(textLeft + 6, top, m_clientRect.right, top + kOverlayRowHeight),
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}
