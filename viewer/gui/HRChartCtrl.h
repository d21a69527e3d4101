// The viewer's chart window: the chart control with training-zone bands or
// grid lines behind the curves, numbered lap marks, and a mouse that reads
// the chart: a cross-hair that reports the sample under it, or in snapshot
// mode a range selection. What the mouse does goes to the parent view.
//
// The chart (background, laps, axes, series) is drawn once per change into
// the back buffer; every paint copies it and draws the cross-hair or the
// selection from the chart's state on top, so removing them is a repaint.
#pragma once

#include <wx/brush.h>
#include <wx/cursor.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <cstdint>
#include <vector>

#include "charts/gui/ChartCtrl.h"
#include "controls/DrawnTexts.h"
#include "core/profile/TrainingZones.h"
#include "viewer/ChartMath.h"

namespace viewer {

// The cursor phases the chart reports.
enum : int { kCursorDown = 0, kCursorDrag = 1, kCursorUp = 2 };

// What the chart tells its view: a sample index (-1 at button up) and the
// phase.
class IChartCursorSink {
 public:
  virtual ~IChartCursorSink() = default;
  virtual void OnChartCursor(int index, int phase) = 0;
};

class CHRChartCtrl : public CChartCtrl {
 public:
  // Background kinds.
  enum : int { kBackgroundNone = 0, kBackgroundLines = 1, kBackgroundZones = 2 };

  CHRChartCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = kChartStyleBackBuffer);

  // Keeps the zone set (drawn with its current limits) and sets the three
  // zone colours.
  void SetTrainingZones(const CTrainingZones* zones);
  // On: no selection yet, the snapshot cursor; off: the saved cursor, and
  // a drawn selection is removed.
  void SetSnapshotMode(BOOL on);
  BOOL GetSnapshotMode() const { return m_bSnapshotMode; }
  // Where the cursor reports go; the parent when it listens and none is set.
  void SetCursorSink(IChartCursorSink* sink) { m_sink = sink; }

  int SampleFromX(int x) const;
  int XFromSample(int index) const;
  // Zone n's band (0-based index into the set).
  SChartRect GetZoneRect(int zone) const;

  // Background, lap marks and the chart, without cross-hair or selection.
  void DrawChart(wxDC& dc) override;
  // The chart as a paint shows it: the chart, then the cross-hair while
  // dragging or the selection in snapshot mode.
  void PaintWithOverlay(wxDC& dc);
  void DrawSelection(wxDC& dc, int x1, int x2);
  void DrawCrossHair(wxDC& dc, int x, int y);

  // The mouse, in client coordinates.
  void HandleButtonDown(wxPoint point);
  void HandleMouseMove(wxPoint point);
  void HandleButtonUp(wxPoint point);

  // Whether a selection is shown (snapshot mode, a start point).
  bool HasSelection() const;
  SChartFrame Frame() const;

  // The lap texts measured in the lap font (numbers of two digits, or as
  // many as the laps' count has).
  SLapTextSize LapTextSize() const;
  // The same measured on a DC in its logical units (a printer's, under the
  // scale the chart is drawn with): the numbers are placed apart and the
  // band made high for the text as that DC writes it.
  SLapTextSize LapTextSize(wxDC& dc) const;

  const CTrainingZones* m_pZones = nullptr;
  int m_nBackground = kBackgroundNone;
  BOOL m_bShowLaps = FALSE;
  BOOL m_bSnapshotMode = FALSE;
  BOOL m_bDragging = FALSE;
  wxPoint m_ptStart{0, 0};
  wxPoint m_ptCurrent{0, 0};
  int m_nStartIndex = 0;
  int m_nCurrentIndex = 0;
  std::vector<unsigned> m_lapEndTimes;  // tenths of a second
  std::int64_t m_nTotalTime = 0;        // seconds at the plot's right end
  COLORREF m_clrZoneBand = 0;
  COLORREF m_clrZoneLine = 0;
  COLORREF m_clrZoneLabel = 0;
  wxPen m_lapPen;
  wxBrush m_lapBrush;
  wxFont m_lapFont;
  wxCursor m_savedCursor;
  wxCursor m_dragCursor;      // 136
  wxCursor m_snapshotCursor;  // 137

 private:
  void Send(int index, int phase);
  void DrawLapMarks(wxDC& dc);
  wxSize LapTextExtent(const std::string& text) const;
  // LapTextSize's last answer, for the digits and content scale it was
  // measured at: the lap font never changes, so a repaint measures nothing.
  mutable SLapTextSize m_lapTextSize{};
  mutable std::size_t m_lapTextDigits = 0;
  mutable double m_lapTextScale = 0;
  void OnPaint(wxPaintEvent& event);

  IChartCursorSink* m_sink = nullptr;
};

// The lap marks' colour, and the value axis' grid colour.
inline constexpr COLORREF kLapMarkColor = 0x8000E0;

}  // namespace viewer
