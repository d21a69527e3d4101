#include "charts/Axis.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>

#include "core/text/DrawTextFlags.h"
#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"

namespace {

// More ticks than any plot has pixels: a tiny step against a wide range
// stops here instead of sizing the label array without bound.
constexpr int kMaxTickCount = 10000;

constexpr COLORREF kAxisColor = 0x000000;

}  // namespace

// --- CAxis -------------------------------------------------------------------

CAxis::CAxis(int orientation) : m_orientation(orientation) {}

double CAxis::GetZoomedStep() const {
  return m_zoom > 100 ? m_step / (m_zoom / 100) : m_step;
}

void CAxis::CalcTickCount() {
  const double step = GetZoomedStep();
  if (!(step > 0)) {
    m_tickCount = 0;
    return;
  }
  // A value axis has no tick past its maximum: its ticks stand where the
  // points of their values do (CAxisY::ComputeTickGeometry), so a top that
  // is not a whole number of steps ends above the last tick. Along the X
  // axis the ticks spread over the line, rounded to the nearest count.
  const double intervals = m_orientation == 1 ? (m_max - m_min) / step + 1e-9 : (m_max - m_min) / step + 0.5;
  if (!std::isfinite(intervals)) {
    m_tickCount = 0;
    return;
  }
  if (intervals >= kMaxTickCount) {
    m_tickCount = kMaxTickCount;
    return;
  }
  // A minimum above the maximum gives no ticks rather than a negative count
  // (or one beyond the int range).
  if (intervals <= -1) {
    m_tickCount = 0;
    return;
  }
  m_tickCount = std::max(0, static_cast<int>(intervals) + 1);
}

std::string CAxis::FormatTickValue(double value) const {
  if (m_hmsLabels) return FormatTimeSpan(RoundToInt(value * 3600), true);
  if (m_hmLabels) return FormatTimeSpan(RoundToInt(value * 3600), false);
  if (m_durationLabels) return FormatTimeSpanCompact(RoundToInt(value * 60));
  if (m_kiloLabels) {
    const double size = std::fabs(value);
    if (size < 10000) return FormatNumberText("%g", value);
    if (size < 1000000) return FormatNumberText("%.4gK", value / 1000);
    return FormatNumberText("%.4gM", value / 1000000);
  }
  return FormatNumberText("%g", value);
}

void CAxis::MakeTickLabels() {
  const double step = GetZoomedStep();
  double value = m_min;
  if (!(step > 0) || m_tickCount < 0) m_tickCount = 0;
  m_ownLabels.SetSize(m_tickCount);
  int index = 0;
  if (!m_originLabel && m_tickCount > 0) {
    m_ownLabels[0] = CLabel();
    value = m_min + step;
    index = 1;
  }
  for (; index < m_tickCount; ++index) {
    CLabel label;
    label.SetText(FormatTickValue(value));
    m_ownLabels[index] = label;
    value += step;  // accumulated, as the labels always were
  }
  m_pTickLabels = &m_ownLabels;
}

void CAxis::Draw(IChartCanvas& canvas) {
  if ((m_showTicks || m_showGrid) && m_tickCount > 0) {
    canvas.SetPen(kAxisColor, 1, EChartPenStyle::Solid);
    DrawTicks(canvas);
  }
  canvas.SetPen(kAxisColor, 1, EChartPenStyle::Solid);
  canvas.Line(m_lineStart, m_lineEnd);
  canvas.SetPixel(m_lineEnd, kAxisColor);
  DrawTitle(canvas);
}

// --- CAxisX ------------------------------------------------------------------

CAxisX::CAxisX() : CAxis(0) {}

void CAxisX::Layout(const SChartRect& plot, const SChartRect& client) {
  m_rect = plot;
  m_lineStart = {plot.left, plot.bottom};
  m_lineEnd = {plot.right - 1, plot.bottom};
  // The title ends kTitleFrameGap pixels above the client's bottom and
  // kTitleRightGap left of its right edge, clear of the chart's frame.
  m_titleRect = {plot.left, plot.bottom + 4, client.right - kTitleRightGap, client.bottom - kTitleFrameGap};
  m_clientRect = client;
}

SAxisXTickGeometry CAxisX::ComputeTickGeometry() const {
  SAxisXTickGeometry g;
  const int count = m_tickCount;
  if (count <= 0) return g;
  double length = m_rect.Width() - 1;
  if (m_zoom > 100) length *= m_zoom / 100;
  const double offset = length * m_startOffset;
  const double free = length - offset;
  double x = m_lineStart.x;
  if (m_spreadLabels) {
    // One tick alone stands at the start and owns the whole length.
    g.spacing = count > 1 ? free / (count - 1) : free;
  } else {
    g.spacing = free / count;
    x += g.spacing / 2;
  }
  x += offset - m_scroll;
  g.half = TruncatePixel(g.spacing) / 2;
  g.clipBand = {m_lineStart.x, m_lineStart.y, m_lineEnd.x, m_lineEnd.y + 16};

  int lastPx = 0;
  for (int i = 0; i < count; ++i) {
    const int px = NearestPixel(x);
    if (m_lineStart.x - g.half <= px && px <= m_lineEnd.x + g.half) g.ticks.push_back({i, px});
    lastPx = px;
    x += g.spacing;
  }
  if (m_scroll == 0 && m_spreadLabels)
    g.unclipped.push_back({0, m_lineStart.x + RoundPixel(offset)});
  if (lastPx == m_lineEnd.x) g.unclipped.push_back({count - 1, lastPx});
  return g;
}

SChartRect CAxisX::TickLabelRect(int px, int half) const {
  const int y0 = m_lineStart.y + 3;
  return {px - half, y0, px + half, y0 + 15};
}

void CAxisX::DrawTickMark(IChartCanvas& canvas, int px) const {
  const int y0 = m_lineStart.y + 3;
  if (m_showTicks) {
    canvas.SetPen(kAxisColor, 1, EChartPenStyle::Solid);
    canvas.Line({px, y0}, {px, m_lineStart.y});
  }
  if (m_showGrid) {
    canvas.SetPen(kChartGridColor, 1, EChartPenStyle::Solid);
    canvas.Line({px, m_rect.top}, {px, m_rect.bottom});
  }
}

void CAxisX::DrawTicks(IChartCanvas& canvas) {
  const SAxisXTickGeometry g = ComputeTickGeometry();
  canvas.PushClip(g.clipBand);
  for (const SChartTick& tick : g.ticks) DrawTickMark(canvas, tick.pos);
  canvas.PopClip();
  for (const SChartTick& tick : g.unclipped) DrawTickMark(canvas, tick.pos);
  for (const SAxisXLabel& label : PlaceTickLabels(canvas))
    (*m_pTickLabels)[label.index].Draw(canvas, label.box, DT_CENTER, m_pFont);
}

namespace {

// The bold title is a little wider than the label font measures it.
int BoldWidth(int width) { return width + (width + 9) / 10; }

bool Meet(const SChartRect& a, const SChartRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

std::vector<SAxisXLabel> CAxisX::PlaceTickLabels(IChartCanvas& canvas) const {
  std::vector<SAxisXLabel> placed;
  if (!m_showTickLabels || !m_pTickLabels || m_tickCount <= 0) return placed;
  const SAxisXTickGeometry g = ComputeTickGeometry();
  std::vector<bool> moved;
  // The tick's label centred on it, moved inside [low, high) where it would
  // run past either end; none when it is empty or wider than that.
  const auto place = [&](const SChartTick& tick, int low, int high) {
    if (tick.index >= m_pTickLabels->GetSize()) return;
    const CLabel& label = (*m_pTickLabels)[tick.index];
    const SChartPoint extent = label.m_kind == 1
                                   ? canvas.TextExtent(label.GetText(), m_pFont)
                                   : SChartPoint{label.m_iconWidth, label.m_iconHeight};
    if (extent.x <= 0 || extent.y <= 0 || extent.x > high - low) return;
    const SChartRect cell = TickLabelRect(tick.pos, g.half);
    const int centred = (cell.left + cell.right) / 2 - extent.x / 2;
    const int left = std::clamp(centred, low, high - extent.x);
    moved.push_back(left != centred);
    placed.push_back({tick.index, {left, cell.top, left + extent.x, cell.top + extent.y}});
  };
  for (const SChartTick& tick : g.ticks) {
    // The ends drawn again in the margins count once, there.
    const bool atEnd = std::any_of(g.unclipped.begin(), g.unclipped.end(),
                                   [&](const SChartTick& u) { return u.index == tick.index; });
    if (atEnd || tick.pos < m_lineStart.x || tick.pos > m_lineEnd.x) continue;
    place(tick, m_lineStart.x, m_lineEnd.x + 1);
  }
  const SChartRect& client = m_clientRect;
  const bool hasClient = client.right > client.left;
  for (const SChartTick& tick : g.unclipped)
    place(tick, hasClient ? client.left : INT_MIN / 2, hasClient ? client.right : INT_MAX / 2);

  // A label moved inside gives way to the neighbour it then meets.
  std::vector<bool> kept(placed.size(), true);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (!moved[i]) continue;
    for (std::size_t j = 0; j < placed.size() && kept[i]; ++j)
      if (j != i && kept[j] && Meet(placed[i].box, placed[j].box)) kept[i] = false;
  }
  std::vector<SAxisXLabel> out;
  for (std::size_t i = 0; i < placed.size(); ++i)
    if (kept[i]) out.push_back(placed[i]);
  std::stable_sort(out.begin(), out.end(), [](const SAxisXLabel& a, const SAxisXLabel& b) {
    return a.box.left < b.box.left;
  });
  return out;
}

std::vector<SChartRect> CAxisX::TickLabelTextRects(IChartCanvas& canvas) const {
  std::vector<SChartRect> boxes;
  for (const SAxisXLabel& label : PlaceTickLabels(canvas)) boxes.push_back(label.box);
  return boxes;
}

SChartRect CAxisX::TitleTextRect(IChartCanvas& canvas) const {
  const std::string text = m_title.GetText();
  if (m_title.m_kind != 1 || text.empty()) return {};
  SChartPoint extent = canvas.TextExtent(text, m_pFont);
  if (m_pFont != nullptr) extent.x = BoldWidth(extent.x);
  const SChartRect band = m_titleRect;
  SChartRect box{band.right - extent.x, band.bottom - extent.y, band.right, band.bottom};
  if (m_titleCentered) {
    box.left = (band.left + band.right - extent.x) / 2;
    box.right = box.left + extent.x;
  }
  const std::vector<SChartRect> labels = TickLabelTextRects(canvas);
  // Beside a label the title keeps a digit's width and more from it: a word's
  // space would read the two as one text ("Date 05/12").
  const int gap = canvas.TextExtent("0", m_pFont).x + 4;
  SChartRect moved = box;
  for (bool again = true; again;) {
    again = false;
    for (const SChartRect& label : labels) {
      const SChartRect spaced{moved.left - gap + 1, moved.top, moved.right + gap - 1, moved.bottom};
      if (!Meet(spaced, label)) continue;
      moved.right = label.left - gap;
      moved.left = moved.right - extent.x;
      if (moved.left < band.left) return box;
      again = true;
    }
  }
  return moved;
}

void CAxisX::DrawTitle(IChartCanvas& canvas) {
  const UINT format = (m_titleCentered ? DT_CENTER : DT_RIGHT) | DT_BOTTOM | DT_SINGLELINE;
  SChartRect rect = m_titleRect;
  const SChartRect text = TitleTextRect(canvas);
  // Moved clear of the tick labels: the band ends at the text's right.
  if (text.right > text.left && text.right < rect.right) {
    rect.left = std::min(rect.left, text.left);
    rect.right = text.right;
    if (m_titleCentered) rect.left = text.left;
  }
  m_title.Draw(canvas, rect, format, m_pFont, m_pFont != nullptr);
}

// --- CAxisY ------------------------------------------------------------------

CAxisY::CAxisY() : CAxis(1) {}

void CAxisY::SetTextLabels(const std::vector<std::string>& texts) {
  m_textLabels = texts;
  m_min = 0;
  m_max = static_cast<double>(texts.size());
  m_auto = 0;
  m_originLabel = 1;
}

void CAxisY::MakeTickLabels() {
  if (m_textLabels.empty()) {
    CAxis::MakeTickLabels();
    return;
  }
  m_tickCount = static_cast<int>(m_textLabels.size());
  m_ownLabels.SetSize(m_tickCount);
  int index = 0;
  if (!m_originLabel) {
    m_ownLabels[0] = CLabel();
    index = 1;
  }
  for (; index < m_tickCount; ++index) {
    CLabel label;
    label.SetText(m_textLabels[static_cast<std::size_t>(index)]);
    m_ownLabels[index] = label;
  }
  m_pTickLabels = &m_ownLabels;
}

void CAxisY::Layout(const SChartRect& plot, const SChartRect& client) {
  m_rect = plot;
  m_lineStart = {plot.left, plot.top};
  m_lineEnd = {plot.left, plot.bottom - 1};
  m_titleRect = {client.left + 2, std::max(client.top + 1, plot.top - 20), plot.right, plot.top};
  m_clientTop = client.top + 1;
}

SAxisYTickGeometry CAxisY::ComputeTickGeometry() const {
  SAxisYTickGeometry g;
  const int count = m_tickCount;
  if (count <= 0) return g;
  const double height = m_rect.Height();
  const double offset = height * m_startOffset;
  const double y0 = m_lineEnd.y - offset;
  // Each tick stands at its value on the scale the chart places its points
  // and bars on (CChartModel::ComputePositions: the range from m_min to
  // m_max over the whole height), also where the range is not a whole
  // number of steps. One tick alone stands at the start and owns the whole
  // height.
  const double range = m_max - m_min;
  const double step = GetZoomedStep();
  if (count > 1 && range > 0 && step > 0)
    g.spacing = (height - offset) * step / range;
  else
    g.spacing = count > 1 ? (height - offset) / (count - 1) : height - offset;
  g.bottomY = m_lineEnd.y;
  int first = 0;
  if (m_startOffset == 0) {
    g.hasOrigin = m_originLabel != 0;
    first = 1;
  }
  for (int i = first; i < count; ++i) {
    int y = RoundPixel(y0 - i * g.spacing);
    if (y <= m_rect.top) y = m_rect.top;
    g.ticks.push_back({i, y});
  }
  return g;
}

SChartRect CAxisY::TickLabelRect(int y, int height) const {
  return {m_titleRect.left, y - height / 2, m_lineStart.x - 3 - m_tickLabelGap, y - height / 2 + height};
}

void CAxisY::DrawTicks(IChartCanvas& canvas) {
  const SAxisYTickGeometry g = ComputeTickGeometry();
  const int lineX = m_lineStart.x;
  const UINT format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  // A font taller than the 16 pixels gets its height.
  const int labelHeight = m_showTickLabels ? std::max(16, canvas.TextExtent("0", m_pFont).y) : 16;
  // Labels that were never made (tick labels switched off) are not drawn.
  auto drawLabel = [&](int index, int y) {
    if (m_showTickLabels && index < m_ownLabels.GetSize())
      m_ownLabels[index].Draw(canvas, TickLabelRect(y, labelHeight), format, m_pFont);
  };
  if (g.hasOrigin) {
    if (m_showTicks) {
      canvas.SetPen(kAxisColor, 1, EChartPenStyle::Solid);
      canvas.Line({lineX - 3, g.bottomY}, {lineX, g.bottomY});
    }
    drawLabel(0, g.bottomY);
  }
  for (const SChartTick& tick : g.ticks) {
    if (m_showTicks) {
      canvas.SetPen(kAxisColor, 1, EChartPenStyle::Solid);
      canvas.Line({lineX - 3, tick.pos}, {lineX, tick.pos});
    }
    if (m_showGrid) {
      canvas.SetPen(kChartGridColor, 1, EChartPenStyle::Solid);
      canvas.Line({m_rect.left, tick.pos}, {m_rect.right, tick.pos});
    }
    drawLabel(tick.index, tick.pos);
  }
}

void CAxisY::DrawTitle(IChartCanvas& canvas) {
  if (m_titleCentered) {
    m_title.Draw(canvas, m_titleRect, DT_CENTER, m_pFont, m_pFont != nullptr);
  } else {
    SChartRect rect{m_titleRect.left, m_titleRect.top, m_rect.right, m_titleRect.bottom};
    // The top tick's label is centred on the plot's top edge: a title taller
    // than the band left above that label (a larger font) rises by the
    // difference, as far as the window's top allows, rather than running
    // into the label.
    const std::string text = m_title.GetText();
    if (!text.empty() && (m_showTickLabels || m_titleClearance > 0)) {
      const int titleHeight = canvas.TextExtent(text, m_pFont).y;
      const int labelHalf = m_showTickLabels ? (canvas.TextExtent("0", m_pFont).y + 1) / 2 : 0;
      const int clear = std::max(labelHalf, m_titleClearance);
      const int highest = std::min(m_titleRect.top, m_rect.top - clear - titleHeight);
      rect.top = std::max(m_clientTop, highest);
    }
    m_title.Draw(canvas, rect, DT_LEFT | DT_TOP, m_pFont, m_pFont != nullptr);
  }
}

void CAxis::SetRange(double min, double max, double step) {
  m_min = min;
  m_max = max;
  m_step = step;
  m_auto = 0;
  m_originLabel = 0;
  if (auto* valueAxis = dynamic_cast<CAxisY*>(this)) valueAxis->m_textLabels.clear();
}
