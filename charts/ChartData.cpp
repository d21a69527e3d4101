/*
 * Draws labels through the canvas and gathers the value statistics of a point collection. Both
 * statistics skip missing points by the whole flags word, but only the average also skips exact
 * zeros.
 */
#include "charts/ChartData.h"

#include "charts/ChartCanvas.h"
#include "core/text/DrawTextFlags.h"

void CLabel::SetText(std::string_view text) {
  m_text = text;
  m_kind = 1;
}

SChartPoint CLabel::AlignInRect(const SChartRect& rect, int width, int height, UINT format) {
  SChartPoint at{rect.left, rect.top};
  if (format & DT_RIGHT) {
    at.x = rect.right - width;
  } else if (format & DT_CENTER) {
    // The halves are cut to whole pixels: a box 10 wide in a rectangle from 100 to 125 starts at
    // (25 - 10) / 2 + 100 = 107.
    at.x = (rect.Width() - width) / 2 + rect.left;
  }
  if (format & DT_BOTTOM) {
    at.y = rect.bottom - height;
  } else if (format & DT_VCENTER) {
    at.y = (rect.Height() - height) / 2 + rect.top;
  }
  return at;
}

void CLabel::Draw(IChartCanvas& canvas, const SChartRect& rect, UINT format,
                  const wxFont* font, bool bold) const {
  if (m_kind == 1) {
    canvas.Text(m_text, rect, format, m_color, font, bold);
  } else {
    canvas.Icon(m_hIcon, AlignInRect(rect, m_iconWidth, m_iconHeight, format), m_iconWidth,
                m_iconHeight);
  }
}

double CDataPointColl::GetAverage(int* pCount) const {
  double sum = 0;
  int count = 0;
  for (const CDataPoint& point : *this) {
    if (point.IsMissing() || point.m_value == 0.0) continue;
    sum += point.m_value;
    ++count;
  }
  if (pCount) *pCount = count;
  return count > 0 ? sum / count : 0.0;
}

// The caller seeds both values, so one pair can run through several collections; without a usable
// point the seeds come back unchanged.
void CDataPointColl::GetMinMax(double& min, double& max) const {
  for (const CDataPoint& point : *this) {
    if (point.IsMissing()) continue;
    if (point.m_value < min) min = point.m_value;
    if (point.m_value > max) max = point.m_value;
  }
}
