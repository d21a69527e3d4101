// The printed page of a workout as draw operations, without a printer: the
// title, the chart's rectangle, the workout's facts, the statistics of the
// curves shown (each named with its unit as the statistics list names it),
// "Notes:" and the footer. Positions are tenths of a
// millimetre from the printable area's top-left corner, y negative
// downwards; the printout only maps them to the printer.
#pragma once

#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "viewer/ChartMath.h"

namespace viewer {

// The footer: the same notice and web address as the About box.
inline constexpr const char* kViewerNotice = "Copyright (C) Quorvel. All rights reserved.";
inline constexpr const char* kViewerWebAddress = "https://www.quorvel.example/";
inline constexpr const char* kPrintTitle = "Quorvel\xC2\xAE Viewer";

// The chart's own space, stretched over its rectangle on paper.
inline constexpr int kPrintChartWidth = 800;
inline constexpr int kPrintChartHeight = 400;

enum class EPrintFont { Regular, Bold };

struct SPrintOp {
  enum class EKind { Text, Chart };
  EKind kind = EKind::Text;
  std::string text;
  int x = 0, y = 0;
  EPrintFont font = EPrintFont::Regular;
  COLORREF colour = 0;
  int cx = 0, cy = 0;  // the chart's extent on paper

  friend bool operator==(const SPrintOp&, const SPrintOp&) = default;
};

struct SPrintPage {
  std::string name, date, time, duration;
  std::vector<SCURVEPARAMS> curves;  // in curve order
  std::vector<bool> shown;           // by curve kind: drawn on the chart
  bool metric = true;                // the units the document shows
  int labelWidth = 0;                // the widest row name shown, in the regular font
  int pageWidth = 0;                 // the printable width
  int drawBottom = 0;                // the printable area's bottom (negative)
  int footerHeight = 0;              // the regular font's text height
  int webWidth = 0;                  // the web address's width in that font
};

// The gap kept between a statistics row's name and its first figure.
inline constexpr int kPrintLabelGap = 25;

// The figures' columns (Min, Max, Avg) stand at their designed places, 100
// apart from 1200, unless the widest row name (from 1000) would reach them:
// then they all move right to leave kPrintLabelGap after it.
std::vector<SPrintOp> LayoutPrintPage(const SPrintPage& page);

}  // namespace viewer
