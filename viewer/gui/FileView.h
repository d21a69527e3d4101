// The page of one document: a chart of the workout's curves over time with
// a scroll bar under it. It zooms and scrolls the time axis, opens and
// closes the laps, snapshot and time-in-zones windows, and feeds the pane's
// statistics list and property grid. The frame talks to a view only through
// its virtual operations.
#pragma once

#include <wx/font.h>
#include <wx/panel.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/gui/PrintCanvas.h"
#include "viewer/ChartMath.h"
#include "viewer/gui/HRChartCtrl.h"
#include "viewer/gui/PropertyStore.h"
#include "viewer/gui/ToolWindows.h"

class CFileDoc;
class wxScrollBar;
class wxScrollEvent;
class wxUpdateUIEvent;

namespace viewer {

class CStatsListCtrl;

class CFileView : public wxPanel, public IChartCursorSink, public IPrintable {
 public:
  // The smallest size a page keeps.
  static constexpr int kMinWidth = 525;
  static constexpr int kMinHeight = 400;
  // Child window ids.
  static constexpr int kChartId = 100;
  static constexpr int kScrollBarId = 101;

  CFileView(wxWindow* parent, CFileDoc* document);
  ~CFileView() override;

  CFileDoc* GetDocument() const { return m_document; }

  // The view's property store, built on first use and kept by the view.
  virtual CPropertyStore* GetPropertyStore();
  // Fills the statistics list for this view (show) or empties it.
  virtual void UpdateStatsPane(bool show, CStatsListCtrl* list);
  // Recomputes and redraws; hint 1 (changed options) keeps the list's rows.
  virtual void OnUpdate(int hint);
  // A curve's check box in the statistics list changed: its series is
  // shown (state 1) or hidden (0).
  virtual void OnCurveChecked(int kind, int state);
  // Whether the view carries out a command of its own (laps, snapshot,
  // zones, zoom); the frame disables those it does not.
  virtual bool HandlesCommand(int id) const;
  // A command the view handles, and its enabling and tick.
  virtual void OnCommand(int id);
  virtual void UpdateCommandUI(wxUpdateUIEvent& event) const;
  bool IsCommandEnabled(int id) const;
  bool IsCommandChecked(int id) const;

  // The chart's cursor: the values under it, or the snapshot range.
  void OnChartCursor(int index, int phase) override;

  // The statistics list while this view is active (null otherwise).
  void FillStatsList();
  void SetStatsRow(const SCURVEPARAMS& curve);
  void ShowCurrentValues(const SSAMPLE& sample);

  // Curve colours from the settings, the fill under the chosen curve and
  // the line width.
  void ApplyCurveColors();
  // The chart over the client area less the scroll bar, the scroll
  // position kept at the same part of the workout.
  void LayoutChart();
  // The chart's layout alone for a chart of that size, no window touched
  // and nothing redrawn (printing lays the chart out to its page).
  void LayoutChart(const wxSize& chartSize);

  void OnZoomIn();
  void OnZoomOut();
  void OnScroll(CZoomScroll::EScroll code, int thumb = 0);
  // Fills the snapshot window, when open, with the figures of the samples
  // from index1 to index2 (either order).
  void ComputeSnapshot(int index1, int index2);

  void OnShowLaps();
  void OnSnapshot();
  void OnTimeInZones();

  // The display options of this view (the pane's "Display" values).
  void SetSmoothCurves(bool on);
  void SetShowLaps(bool on);
  void SetBackground(int kind);
  void SetFillCurve(int kind);
  bool GetSmoothCurves() const { return m_bSmoothCurves; }
  bool GetShowLaps() const { return m_bShowLaps; }
  int GetBackground() const { return m_nBackground; }
  int GetFillCurve() const { return m_nCurveToFill; }

  CHRChartCtrl* GetChart() const { return m_chart; }
  wxScrollBar* GetScrollBar() const { return m_scrollBar; }
  const std::vector<SCURVEPARAMS>& GetCurves() const { return m_curves; }
  const CZoomScroll& GetZoom() const { return m_zoom; }
  int GetFillerCount() const { return m_nFillers; }
  IViewerToolWindow* GetToolWindow(EToolWindow kind) const {
    return m_windows[static_cast<size_t>(kind)];
  }
  bool IsToolWindowOn(EToolWindow kind) const { return m_toggles[static_cast<size_t>(kind)]; }
  // The frame shows a view's tool windows only while the view is the active
  // one: the others' windows are hidden, kept with their figures, and come
  // back when their view is made active again.
  void ShowToolWindows(bool shown);
  bool AreToolWindowsShown() const { return m_toolWindowsShown; }
  int GetSnapshotStart() const { return m_nSnapshotStart; }

  // File > Print: the print dialog, then one page. False when cancelled or
  // failed. The page set-up is Print Setup's.
  bool OnFilePrint(bool prompt = true);
  // Printing, in the print loop's order: one page; the three fonts live
  // from the beginning of the job to its end.
  bool OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CPrintCanvas* pDC, CPrintInfo* pInfo) override;
  void OnPrepareDC(CPrintCanvas* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CPrintCanvas* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CPrintCanvas* pDC, CPrintInfo* pInfo) override;
  bool HasPrintFonts() const { return m_printFont != nullptr; }

 protected:
  // A view without a body of its own, for views that bring theirs.
  CFileView(wxWindow* parent, CFileDoc* document, bool withChart);

 private:
  void BuildChart();
  void BuildStore();
  void ApplyScrollBar();
  // The time labels' form for the axis at the present zoom.
  void ApplyTimeLabels();
  // The zoom level and scroll position of m_zoom to the chart and its bar.
  void ApplyZoom();
  void ToggleWindow(EToolWindow kind);
  void OpenWindow(EToolWindow kind);
  void CloseWindow(EToolWindow kind);
  void OnScrollEvent(wxScrollEvent& event);
  void PrintChart(CPrintCanvas& canvas, int x, int y, int cx, int cy);

  CFileDoc* m_document;
  CHRChartCtrl* m_chart = nullptr;
  wxScrollBar* m_scrollBar = nullptr;
  int m_nFillers = 0;
  STimeAxis m_timeAxis;
  std::vector<std::string> m_valueLabels;
  CZoomScroll m_zoom;
  wxRect m_chartRect;
  wxFont m_axisFont;
  std::vector<SCURVEPARAMS> m_curves;
  std::array<IViewerToolWindow*, 3> m_windows{};
  std::array<bool, 3> m_toggles{};
  bool m_toolWindowsShown = true;
  int m_nSnapshotStart = 0;
  bool m_bSmoothCurves = false;
  bool m_bShowLaps = true;
  int m_nBackground = 0;
  int m_nCurveToFill = -1;
  std::unique_ptr<CPropertyStore> m_store;
  std::unique_ptr<CPrintFont> m_printFont;       // the statistics and facts
  std::unique_ptr<CPrintFont> m_printFontLarge;  // (the larger face)
  std::unique_ptr<CPrintFont> m_printFontBold;   // headings and the title
  CStatsListCtrl* m_stats = nullptr;
};

}  // namespace viewer
