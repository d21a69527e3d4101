// The page of one document. The frame talks to a view only through this
// interface: its property store, the statistics list, updates and the
// curve check of the list. Until the workout chart view arrives the page
// shows the heart-rate curve in a line chart.
#pragma once

#include <wx/panel.h>

#include <memory>

#include "viewer/gui/PropertyStore.h"

class CFileDoc;
class CChartCtrl;

namespace viewer {

class CStatsListCtrl;

class CFileView : public wxPanel {
 public:
  // The smallest size a page keeps.
  static constexpr int kMinWidth = 525;
  static constexpr int kMinHeight = 400;

  CFileView(wxWindow* parent, CFileDoc* document);
  ~CFileView() override;

  CFileDoc* GetDocument() const { return m_document; }

  // The view's property store, built on first use and kept by the view.
  virtual CPropertyStore* GetPropertyStore();
  // Fills the statistics list for this view (show) or empties it.
  virtual void UpdateStatsPane(bool show, CStatsListCtrl* list);
  // Redraws; hint 1 keeps the statistics list as it is (changed options).
  virtual void OnUpdate(int hint);
  // A curve's check box in the statistics list changed.
  virtual void OnCurveChecked(int entry, int state);
  // Whether the view carries out a command of its own (print, laps,
  // snapshot, zones, zoom); the frame disables those it does not.
  virtual bool HandlesCommand(int id) const;

  // The interim chart (null in a view that draws otherwise).
  CChartCtrl* GetChart() const { return m_chart; }

 protected:
  // A view without a body of its own, for views that bring theirs.
  CFileView(wxWindow* parent, CFileDoc* document, bool withChart);

 private:
  void BuildChart();

  CFileDoc* m_document;
  CChartCtrl* m_chart = nullptr;
  std::unique_ptr<CPropertyStore> m_store;
};

}  // namespace viewer
