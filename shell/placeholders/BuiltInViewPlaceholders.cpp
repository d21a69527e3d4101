// Stand-ins for the built-in quick views until the views subsystem brings
// them: an empty view with the header band and the "no data" message.
#include <wx/event.h>

#include "resources/Resource.h"
#include "shell/BuiltInViews.h"
#include "shell/QVBaseWnd.h"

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

CQVBaseWnd* CreateQVSummary(CZynDoc* document) {
  return new CPlaceholderQuickView(document, kQVKindSummary);
}

CQVBaseWnd* CreateQVJournal(CZynDoc* document, CPNJournalCurViewDlg*, CPNDatePickerWnd*) {
  return new CPlaceholderQuickView(document, kQVKindJournal);
}

CQVBaseWnd* CreateQVCalendar(CZynDoc* document, CPNCalendarCurViewDlg*) {
  return new CPlaceholderQuickView(document, kQVKindCalendar);
}

CQVBaseWnd* CreateQVReportListWnd(CPNReportCurViewDlg*, CZynDoc* document) {
  return new CPlaceholderQuickView(document, kQVKindCatalogue);
}

CQVBaseWnd* CreateQVGraphListWnd(CPNGraphCurViewDlg*, CZynDoc* document) {
  return new CPlaceholderQuickView(document, kQVKindCatalogue);
}
