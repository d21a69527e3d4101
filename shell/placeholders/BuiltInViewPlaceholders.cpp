// Stand-ins for the built-in quick views until the views subsystem brings
// them: an empty view with the header band and the "no data" message.
#include <wx/event.h>

#include <cstdint>
#include <vector>

#include "resources/Resource.h"
#include "shell/BuiltInViews.h"
#include "shell/QVBaseWnd.h"
#include "shell/QVReportWnd.h"
#include "shell/ReportInfo.h"
#include "shell/placeholders/ReportPlaceholders.h"

namespace {

class CPlaceholderQuickView : public CQVBaseWnd {
 public:
  CPlaceholderQuickView(CZynDoc* document, int kind) : CQVBaseWnd(document, kind) {}

 protected:
  // The size handler is bound only once the base window exists; a failed base creation is passed
  // on as false.
  bool OnCreate() override {
    if (!CQVBaseWnd::OnCreate()) return false;
    Bind(wxEVT_SIZE, &CPlaceholderQuickView::OnSizeEvent, this);
    return true;
  }
  void DrawView(wxDC& dc) override { DrawEmptyMessage(IDS_NO_DATA_ADD, dc); }

 private:
  void OnSizeEvent(wxSizeEvent& event) {
    // The base handles the new size first, so the repaint follows its work. The whole view is
    // repainted, not just the newly exposed part.
    CQVBaseWnd::OnSize(event);
    Repaint();
  }
};

}  // namespace

// The dialog argument is ignored; the kind passed on is what sets this view apart from the report
// catalogue's, as both use the same class.
CQVBaseWnd* CreateQVCalendar(CZynDoc* document, CPNCalendarCurViewDlg*) {
  return new CPlaceholderQuickView(document, kQVKindCalendar);
}

CQVBaseWnd* CreateQVReportListWnd(CPNReportCurViewDlg*, CZynDoc* document) {
  return new CPlaceholderQuickView(document, kQVKindCatalogue);
}

// ---- report and chart windows ------------------------------------------------

namespace {

// An empty one-column report list.
class CPlaceholderReportWnd : public CQVReportWnd {
 public:
  using CQVReportWnd::CQVReportWnd;

  CReportList* GetListCtrl() override { return m_list; }
  // The list is created as a child of this window, which therefore destroys it; m_list is only a
  // borrowed pointer.
  bool CreateList() override {
    m_list = new CReportList(this, kIdList, ListRect().GetPosition(), ListRect().GetSize());
    m_list->InsertColumn(0, "Date", LVCFMT_LEFT, 120);
    m_list->Hide();  // nothing to show: the view paints its message
    return true;
  }
  void ClearList() override {
    // The list is null until CreateList has run, so clearing earlier only resets the row count.
    if (m_list) m_list->DeleteAllItems();
    m_nRowCount = 0;
  }
  void PrintColumnHeaders(CPrintCanvas*, int, int*) override {}
  void PrintRow(CPrintCanvas*, int, int*, LVITEM*) override {}
  void PrintTotals(CPrintCanvas*, int, int*) override {}

  // Times in call order, as CTime::GetTime gives them. Repeated times are kept, and ClearList does
  // not empty the record.
  std::vector<std::int64_t> m_selections;
  int m_nameRefreshes = 0;

 private:
  CReportList* m_list = nullptr;
};

}  // namespace

// The report and the period change places on the way to the inherited constructor.
CQVBaseWnd* CreateQVActivityWnd(CZynDoc* document, const SREPORTINFO& report,
                                const CPeriod& period, const void* filterBlock) {
  return new CPlaceholderReportWnd(document, period, kQVKindWorkoutList, report, filterBlock);
}

CQVBaseWnd* CreateQVHealthListWnd(CZynDoc* document, const SREPORTINFO& report,
                                  const CPeriod& period, const void* filterBlock) {
  return new CPlaceholderReportWnd(document, period, kQVKindWorkoutList, report, filterBlock);
}

void SelectWorkoutAt(CQVBaseWnd* activityReport, const CTime& time) {
  // The cast gives null for a null pointer and for any other kind of view, so such calls do
  // nothing.
  if (auto* report = dynamic_cast<CPlaceholderReportWnd*>(activityReport))
    report->m_selections.push_back(time.GetTime());
}

void RefreshWorkoutNames(CQVBaseWnd* activityReport) {
  if (auto* report = dynamic_cast<CPlaceholderReportWnd*>(activityReport))
    ++report->m_nameRefreshes;
}

const std::vector<std::int64_t>* GetPlaceholderWorkoutSelections(CQVBaseWnd* window) {
  auto* report = dynamic_cast<CPlaceholderReportWnd*>(window);
  return report ? &report->m_selections : nullptr;
}

// Returns 0 both for another kind of window and for one whose names were never refreshed.
int GetPlaceholderNameRefreshes(CQVBaseWnd* window) {
  auto* report = dynamic_cast<CPlaceholderReportWnd*>(window);
  return report ? report->m_nameRefreshes : 0;
}
