// Stand-ins for the built-in quick views until the views subsystem brings
// them: an empty view with the header band and the "no data" message.
#include <wx/event.h>

#include "resources/Resource.h"
#include "shell/BuiltInViews.h"
#include "shell/QVBaseWnd.h"
#include "shell/QVReportWnd.h"
#include "shell/ReportInfo.h"

namespace {

class CPlaceholderQuickView : public CQVBaseWnd {
 public:
  CPlaceholderQuickView(CZynDoc* document, int kind) : CQVBaseWnd(document, kind) {}

 protected:
  bool OnCreate() override {
    if (!CQVBaseWnd::OnCreate()) return false;
    Bind(wxEVT_SIZE, &CPlaceholderQuickView::OnSizeEvent, this);
    return true;
  }
  void DrawView(wxDC& dc) override { DrawEmptyMessage(IDS_NO_DATA_ADD, dc); }

 private:
  void OnSizeEvent(wxSizeEvent& event) {
    CQVBaseWnd::OnSize(event);
    Repaint();
  }
};

}  // namespace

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
  bool CreateList() override {
    m_list = new CReportList(this, kIdList, ListRect().GetPosition(), ListRect().GetSize());
    m_list->InsertColumn(0, "Date", LVCFMT_LEFT, 120);
    m_list->Hide();  // nothing to show: the view paints its message
    return true;
  }
  void ClearList() override {
    if (m_list) m_list->DeleteAllItems();
    m_nRowCount = 0;
  }
  void PrintColumnHeaders(CPrintCanvas*, int, int*) override {}
  void PrintRow(CPrintCanvas*, int, int*, LVITEM*) override {}
  void PrintTotals(CPrintCanvas*, int, int*) override {}

 private:
  CReportList* m_list = nullptr;
};

}  // namespace

CQVBaseWnd* CreateQVHealthListWnd(CZynDoc* document, const SREPORTINFO& report,
                                  const CPeriod& period, const void* filterBlock) {
  return new CPlaceholderReportWnd(document, period, kQVKindWorkoutList, report, filterBlock);
}

CQVBaseWnd* CreateQVMealListWnd(CZynDoc* document, const SREPORTINFO& report,
                                const CPeriod& period, const void* filterBlock) {
  return new CPlaceholderReportWnd(document, period, kQVKindMealList, report, filterBlock);
}
