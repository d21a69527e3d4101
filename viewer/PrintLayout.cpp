/*
 * Turns the data of one printed page into a list of text and chart operations, drawing nothing
 * itself. Vertical positions grow more negative down the page. The curve rows move a running y,
 * which then decides where the notes begin, while the footer is placed from the bottom of the
 * drawing area.
 */
#include "viewer/PrintLayout.h"

#include <algorithm>

namespace viewer {

std::vector<SPrintOp> LayoutPrintPage(const SPrintPage& page) {
  std::vector<SPrintOp> ops;
  auto text = [&ops](std::string value, int x, int y, EPrintFont font, COLORREF colour = 0) {
    SPrintOp op;
    op.text = std::move(value);
    op.x = x;
    op.y = y;
    op.font = font;
    op.colour = colour;
    ops.push_back(std::move(op));
  };

  text(kPrintTitle, 100, -100, EPrintFont::Bold);

  SPrintOp chart;
  chart.kind = SPrintOp::EKind::Chart;
  chart.x = 100;
  chart.y = -225;
  chart.cx = page.pageWidth - 200;
  chart.cy = 1000;
  ops.push_back(chart);

  // Names with their units ("Cadence (rpm)") may be wider than the designed
  // 200 before the first figure.
  const int figures = std::max(1200, 1000 + page.labelWidth + kPrintLabelGap);
  // Labels start at 1000, so the figures move right once label width plus gap exceeds 200.
  // Headings and values share this start and stay aligned.
  text("Min", figures, -1250, EPrintFont::Bold);
  text("Max", figures + 100, -1250, EPrintFont::Bold);
  text("Avg", figures + 200, -1250, EPrintFont::Bold);
  const char* headings[] = {"Name:", "Date:", "Time:", "Duration:"};
  const std::string* facts[] = {&page.name, &page.date, &page.time, &page.duration};
  for (int i = 0; i < 4; ++i) text(headings[i], 175, -1300 - 50 * i, EPrintFont::Bold);
  for (int i = 0; i < 4; ++i) text(*facts[i], 375, -1300 - 50 * i, EPrintFont::Regular);

  int y = -1300;
  for (const SCURVEPARAMS& curve : page.curves) {
    // Being unsigned, a negative kind becomes a huge number and fails the size check below.
    const auto kind = static_cast<std::size_t>(curve.nKind);
    // Shown: present in the workout (listed) and not unticked.
    if (curve.nRow < 0 || kind >= page.shown.size() || !page.shown[kind]) continue;
    text(CurveLabel(curve, page.metric), 1000, y, EPrintFont::Regular, curve.clrColor);
    const std::vector<std::string> values = FormatCurveStats(curve);
    // At most three values are printed, one under each heading; a shorter list leaves the
    // remaining columns blank.
    for (std::size_t i = 0; i < values.size() && i < 3; ++i)
      text(values[i], figures + 100 * static_cast<int>(i), y, EPrintFont::Regular, curve.clrColor);
    // Skipped curves never get here, so the printed rows close up without gaps.
    y -= 50;
  }
  // Up to four rows leave the notes at -1550; a fifth brings y to -1550 and moves them to -1600.
  text("Notes:", 100, y < -1499 ? y - 50 : -1550, EPrintFont::Regular);

  const int footerY = page.drawBottom + page.footerHeight + 100;
  text(kViewerNotice, 100, footerY, EPrintFont::Regular);
  text(kViewerWebAddress, (page.pageWidth - page.webWidth) / 2, footerY, EPrintFont::Regular);
  return ops;
}

}  // namespace viewer
