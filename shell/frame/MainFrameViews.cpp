// The main window's quick views: the built-in ones, switching between them,
// the history with Back and Next, the navigator and the report and chart
// trees.
#include <wx/menu.h>
#include <wx/treectrl.h>

#include <algorithm>

#include "controls/MonthGrid.h"
#include "core/system/TraceLog.h"
#include "platform/OleDateTime.h"
#include "shell/frame/FeatureTable.h"
#include "shell/frame/MainFrame.h"
#include "shell/navigator/NavigatorPanels.h"
#include "shell/navigator/PNDatePickerWnd.h"
#include "shell/navigator/PageNavigatorEx.h"
#include "shell/frame/QuickView.h"

namespace {

// The built-in views' names, by index.
constexpr const char* kBuiltinViewNames[kBuiltinViewCount] = {"Summary", "Journal", "Calendar",
                                                              "Report", "Charts"};

// Clears a flag for as long as it lives, and puts back what it held.
class CFlagOff {
 public:
  // Keeps the old value rather than assuming 1, so a nested use puts back the 0 of the outer one
  // and only the outermost turns the flag on again. The destructor does this on an early return or
  // an exception too.
  explicit CFlagOff(int& flag) : m_flag(flag), m_saved(flag) { m_flag = 0; }
  ~CFlagOff() { m_flag = m_saved; }
  CFlagOff(const CFlagOff&) = delete;
  CFlagOff& operator=(const CFlagOff&) = delete;

 private:
  int& m_flag;
  int m_saved;
};

// A view can exist before its window does, and a window object before it is created on screen, so
// all three tests are needed, in this order, before the window is shown, hidden or focused.
bool HasWindow(const CQuickView* view) {
  return view != nullptr && view->GetWindow() != nullptr && view->GetWindow()->IsCreated();
}

}  // namespace

CQuickView* GetTreeItemView(const wxTreeCtrl& tree, const wxTreeItemId& item) {
  if (!item.IsOk()) return nullptr;
  auto* data = dynamic_cast<CQuickViewItemData*>(tree.GetItemData(item));
  return data ? data->GetView() : nullptr;
}

// --- Commands ------------------------------------------------------------------

void CMainFrame::BindViewCommands() {
  auto back = [this](wxCommandEvent&) { RunTracingExceptions("CMainFrame::GoBack", [this] { GoBack(); }); };
  auto next = [this](wxCommandEvent&) { RunTracingExceptions("CMainFrame::GoNext", [this] { GoNext(); }); };
  auto canBack = [this](wxUpdateUIEvent& event) { event.Enable(CanGoBack()); };
  auto canNext = [this](wxUpdateUIEvent& event) { event.Enable(CanGoNext()); };
  // Both identifiers of a command share one handler and one enabling rule, so the two entries
  // cannot drift apart.
  for (int id : {ID_VIEW_BACK, ID_VIEW_BACK_ALT}) {
    Bind(wxEVT_MENU, back, id);
    Bind(wxEVT_UPDATE_UI, canBack, id);
  }
  for (int id : {ID_VIEW_NEXT, ID_VIEW_NEXT_ALT}) {
    Bind(wxEVT_MENU, next, id);
    Bind(wxEVT_UPDATE_UI, canNext, id);
  }
  // The heart-rate monitor wizard in its three modes.
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        RunTracingExceptions("CMainFrame::OnHrmDownload", [this] {
          Features().RunHrmPropertySheet(this, kHrmModeDownload, {HrmPage::SingleExercise, HrmPage::MultiExercise},
                              &m_doc);
          // Saved exercises may belong to the view's period.
          if (CQuickView* view = GetActiveView())
            if (CQVBaseWnd* window = view->GetWindow()) window->Refresh();
        });
      },
      ID_HRM_DOWNLOAD);
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        RunTracingExceptions("CMainFrame::OnHrmGeneralSettings", [this] {
          Features().RunHrmPropertySheet(this, kHrmModeGeneralSettings, {HrmPage::GeneralSettings}, &m_doc);
        });
      },
      ID_HRM_GENERAL_SETTINGS);
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        RunTracingExceptions("CMainFrame::OnHrmExerciseSettings", [this] {
          Features().RunHrmPropertySheet(this, kHrmModeExerciseSets, {HrmPage::ExerciseSettings}, nullptr);
        });
      },
      ID_HRM_EXERCISE_SETTINGS);
}

// --- The built-in views ----------------------------------------------------------

CQVBaseWnd* CMainFrame::CreateBuiltinViewWindow(int index) {
  // Null for an index outside the built-in views. ShowBuiltinView and CreateBuiltinViews both test
  // for it before they wrap the window in a view.
  switch (index) {
    case kViewSummary:
      return Features().CreateQVSummary(&m_doc);
    case kViewJournal:
      return Features().CreateQVJournal(&m_doc, GetJournalPanel(), GetDatePicker());
    case kViewCalendar:
      return Features().CreateQVCalendar(&m_doc, GetCalendarPanel());
    case kViewReports:
      return Features().CreateQVReportListWnd(GetReportPanel(), &m_doc);
    case kViewCharts:
      return Features().CreateQVGraphListWnd(GetGraphPanel(), &m_doc);
    default:
      return nullptr;
  }
}

// Ties a navigator panel to the window that receives its clicks; null unties it, which has to
// happen before that window is deleted. The summary has no panel here and falls through to the
// default.
void CMainFrame::SetPanelOwner(int index, wxWindow* owner) {
  switch (index) {
    case kViewJournal:
      if (GetJournalPanel()) GetJournalPanel()->SetOwner(owner);
      // The view made the picker; one never made has no owner to lose.
      if (CPNDatePickerWnd* picker = owner ? GetDatePicker() : GetDatePickerIfMade())
        picker->SetOwner(owner);
      break;
    case kViewCalendar:
      if (GetCalendarPanel()) GetCalendarPanel()->SetOwner(owner);
      break;
    case kViewReports:
      if (GetReportPanel()) GetReportPanel()->SetOwner(owner);
      break;
    case kViewCharts:
      if (GetGraphPanel()) GetGraphPanel()->SetOwner(owner);
      break;
    default:
      break;
  }
}

void CMainFrame::CreateBuiltinViews() {
  // Views left from before are replaced, not leaked; the trees keep the
  // saved views loaded for the profile.
  SetActiveViewWindow(nullptr);
  for (int index = 0; index < static_cast<int>(m_arrBuiltinViews.size()); ++index) {
    if (!m_arrBuiltinViews[index]) continue;
    SetPanelOwner(index, nullptr);
    delete m_arrBuiltinViews[index];
  }
  // Every slot exists from here on, though empty: a null slot tells ShowBuiltinView to make that
  // view at its first use. Only the summary is made now.
  m_arrBuiltinViews.assign(kBuiltinViewCount, nullptr);
  if (CQVBaseWnd* window = CreateBuiltinViewWindow(kViewSummary)) {
    CQuickView* summary = CreateQuickView(window, kBuiltinViewNames[kViewSummary], FALSE);
    summary->m_nPage = kViewSummary;
    m_arrBuiltinViews[kViewSummary] = summary;
  }
  CQuickView* summary = m_arrBuiltinViews[kViewSummary];
  m_history.clear();
  m_nHistoryPos = -1;
  // The summary is the first history entry, at position 0, so neither Back (0 > 0) nor Next (1 <
  // 1) is enabled at the start.
  if (summary) {
    m_history.push_back(summary);
    m_nHistoryPos = 0;
  }
  // Its window is made when the view is first activated.
  m_pActiveView = summary;
  if (CPageNavigatorEx* nav = GetPageNavigator()) nav->SelectPage(kPageSummary);
}

void CMainFrame::DestroyBuiltinViews() {
  m_bDestroyingViews = 1;
  // The report and chart views still in the trees go with them.
  DeleteTreeViews(GetReportTreeIfMade(), m_reportHeadings);
  DeleteTreeViews(GetChartTreeIfMade(), m_chartHeadings);
  // The trees are emptied only after DeleteTreeViews has been handed them with their items still
  // in place.
  ClearReportTree();
  ClearChartTree();
  SetActiveViewWindow(nullptr);
  for (int index = 0; index < static_cast<int>(m_arrBuiltinViews.size()); ++index) {
    CQuickView* view = m_arrBuiltinViews[index];
    if (!view) continue;
    // The panels would otherwise send their clicks to a window that is gone.
    SetPanelOwner(index, nullptr);
    // The slot is emptied before the delete, so a lookup made while the view is being destroyed
    // gets null and not a half-destroyed object.
    m_arrBuiltinViews[index] = nullptr;
    delete view;
  }
  // With no slots left, GetBuiltinView returns null and ShowBuiltinView returns at once for any
  // index, until CreateBuiltinViews fills the array again.
  m_arrBuiltinViews.clear();
  m_pActiveView = nullptr;
  // The history and the tree context would name views and items that are
  // gone; a view shown before the rebuild must not lead Back to them.
  m_history.clear();
  m_nHistoryPos = -1;
  m_pContextTree = nullptr;
  m_hContextItem = wxTreeItemId();
  m_bDestroyingViews = 0;
}

CQuickView* CMainFrame::GetBuiltinView(int index) const {
  if (index < 0 || index >= static_cast<int>(m_arrBuiltinViews.size())) return nullptr;
  return m_arrBuiltinViews[index];
}

// A built-in view's page is its slot. Any other view, such as a report opened from the tree,
// answers with the page noted in it. The result can be -1, so callers check the range before using
// it as a page.
int CMainFrame::GetViewPage(const CQuickView* view) const {
  if (!view) return -1;
  for (int index = 0; index < static_cast<int>(m_arrBuiltinViews.size()); ++index) {
    if (m_arrBuiltinViews[index] == view) return index;
  }
  return view->m_nPage;
}

void CMainFrame::SelectTreeItemQuietly(wxTreeCtrl* tree, const wxTreeItemId& item) {
  if (!tree) return;
  // The tree control sends its selection event during the call. With the flag at 0
  // OnTreeSelChanged ignores it; otherwise marking an item to match the shown view would itself
  // show a view again.
  CFlagOff quiet(m_bTreeNotifications);
  if (item.IsOk())
    tree->SelectItem(item);
  else {
    // Unselect forgets the current item too, so that no selection remains.
    tree->Unselect();
    tree->UnselectAll();
  }
}

// Makes the view on first use, then switches to it, or refreshes it when it is already active and
// the caller asks for that. An index outside the array does nothing, which includes any call after
// DestroyBuiltinViews.
void CMainFrame::ShowBuiltinView(int index, BOOL refresh) {
  if (index < 0 || index >= static_cast<int>(m_arrBuiltinViews.size())) return;
  CQuickView* view = m_arrBuiltinViews[index];
  if (!view) {
    CQVBaseWnd* window = CreateBuiltinViewWindow(index);
    // The slot stays null when no window could be made, so the next call tries again.
    if (!window) return;
    view = CreateQuickView(window, kBuiltinViewNames[index], TRUE);
    view->m_nPage = index;
    m_arrBuiltinViews[index] = view;
    SetPanelOwner(index, view->GetWindow());
    if (index == kViewJournal && GetDatePicker()) GetDatePicker()->EnableMarking();
  }

  if (view != m_pActiveView) {
    SwitchToView(view);
    // The page is selected after the switch: if the navigator reports the change back through
    // OnNavigatorSelChanged, the view is already the active one and gets no second history entry.
    if (CPageNavigatorEx* nav = GetPageNavigator()) nav->SelectPage(index);
  } else if (refresh) {
    if (CQVBaseWnd* window = view->GetWindow()) window->Refresh();
  }

  // The catalogue itself is showing now, so no report may stay selected in the tree: clicking an
  // item that is still selected brings no selection change, and that report could not be reopened
  // with a click.
  if (index == kViewReports) SelectTreeItemQuietly(GetReportTreeIfMade(), wxTreeItemId());
  if (index == kViewCharts) SelectTreeItemQuietly(GetChartTreeIfMade(), wxTreeItemId());
}

// Brings the new view up, sized to the view area and painted, before the previous window is
// hidden, so the area is not left empty in between. Then it records the view in the history.
void CMainFrame::SwitchToView(CQuickView* view) {
  if (!view || view == m_pActiveView) return;
  CQuickView* previous = m_pActiveView;
  view->Activate();
  if (CQVBaseWnd* window = view->GetWindow(); window && window->IsCreated()) {
    if (wxWindow* area = GetViewArea()) window->SetSize(wxRect(wxPoint(0, 0), area->GetClientSize()));
    window->Repaint();
  }
  if (previous && previous->GetWindow() && previous->GetWindow()->IsCreated())
    previous->GetWindow()->Hide();

  const bool atCurrent = m_nHistoryPos >= 0 && m_nHistoryPos < static_cast<int>(m_history.size()) &&
                         m_history[m_nHistoryPos] == view;
  // A new destination drops everything ahead of the current position: with A, B, C in the history
  // and the position at 0, showing D keeps A, appends D and moves to position 1. GoBack and GoNext
  // move the position first, so the entry already matches and the list stays whole.
  if (!atCurrent) {
    m_history.resize(static_cast<size_t>(m_nHistoryPos + 1));
    m_history.push_back(view);
    m_nHistoryPos = static_cast<int>(m_history.size()) - 1;
  }
  m_pActiveView = view;
  SetActiveViewWindow(HasWindow(view) ? view->GetWindow() : nullptr);
}

// The common way in for the history and the tree items. After the switch it brings the navigator's
// page and the tree selection into line with the view.
void CMainFrame::ShowView(CQuickView* view) {
  if (!view) return;
  if (view == m_pActiveView) {
    if (CQVBaseWnd* window = view->GetWindow()) window->Refresh();
    return;
  }
  SwitchToView(view);
  const int page = GetViewPage(view);
  CPageNavigatorEx* nav = GetPageNavigator();
  if (nav && page >= 0 && page < kNavigatorPageCount && nav->GetSelectedPage() != page)
    nav->SelectPage(page);

  wxTreeCtrl* tree = page == kViewReports ? GetReportTree()
                     : page == kViewCharts ? GetChartTree()
                                           : nullptr;
  if (!tree) return;
  // A view with a tree item gets that item selected, unless it is already, as when the click on it
  // led here. The catalogue view itself has no item, so the selection is cleared; a view with
  // neither leaves the tree as it is.
  if (view->m_hTreeItem.IsOk()) {
    tree->EnsureVisible(view->m_hTreeItem);
    if (tree->GetSelection() != view->m_hTreeItem) SelectTreeItemQuietly(tree, view->m_hTreeItem);
  } else if (view == GetBuiltinView(page)) {
    SelectTreeItemQuietly(tree, wxTreeItemId());
  }
}

// Does the window part of SwitchToView for a view that is already the active one.
// CreateBuiltinViews sets the summary active without activating it, and SwitchToView would return
// at once for it. The history is not touched.
void CMainFrame::ActivateActiveView() {
  CQuickView* view = m_pActiveView;
  if (!view) return;
  view->Activate();
  if (CQVBaseWnd* window = view->GetWindow(); window && window->IsCreated()) {
    if (wxWindow* area = GetViewArea()) window->SetSize(wxRect(wxPoint(0, 0), area->GetClientSize()));
    window->Repaint();
  }
  SetActiveViewWindow(HasWindow(view) ? view->GetWindow() : nullptr);
}

// --- History ------------------------------------------------------------------------

// While the views are being rebuilt nothing moves through the history.
bool CMainFrame::CanGoBack() const { return m_pActiveView != nullptr && m_nHistoryPos > 0; }

bool CMainFrame::CanGoNext() const {
  return m_pActiveView != nullptr && m_nHistoryPos >= 0 &&
         m_nHistoryPos + 1 < static_cast<int>(m_history.size());
}

void CMainFrame::GoBack() {
  if (!CanGoBack()) return;
  // The position must move before ShowView runs: SwitchToView compares the view with the entry at
  // the position, and with the old position it would cut off the entries ahead and append this
  // view again.
  --m_nHistoryPos;
  ShowView(m_history[m_nHistoryPos]);
}

void CMainFrame::GoNext() {
  if (!CanGoNext()) return;
  ++m_nHistoryPos;
  ShowView(m_history[m_nHistoryPos]);
}

// --- Navigator -----------------------------------------------------------------------

void CMainFrame::OnNavigatorSelChanging(int newPage, int /*oldPage*/) {
  // A visit during start-up does not use up the one automatic scroll, nor does one without a
  // picker, because the flag is set only below these tests.
  if (newPage != kPageJournal || m_bJournalScrolled || m_bStarting) return;
  CPNDatePickerWnd* picker = GetDatePicker();
  if (!picker) return;
  m_bJournalScrolled = true;
  // Today's month becomes the last of the column: the first shown month is
  // as many months back as the column shows after it. Counted in months, not
  // in 30-day steps, which miss near a month's first days.
  const COleDateTime today = COleDateTime::GetCurrentTime();
  // With three months shown and today in March, 1 - 3 = -2 gives January, so the column runs from
  // January to March. With a single month the offset is 0.
  const SGridMonth first =
      AddGridMonths(SGridMonth{today.GetYear(), today.GetMonth()}, 1 - picker->GetMonthCount());
  picker->ScrollToFirstDay(COleDateTime(first.year, first.month, 1, 0, 0, 0));
}

void CMainFrame::OnNavigatorSelChanged(int newPage, int oldPage) {
  if (m_bStarting) return;
  // The page number serves directly as the view index, so the navigator's first pages must keep
  // the order of the built-in views. Pages beyond them have no view and are ignored.
  if (newPage < 0 || newPage >= kBuiltinViewCount) return;
  ShowBuiltinView(newPage, newPage != oldPage ? TRUE : FALSE);
}

// --- Colours ----------------------------------------------------------------------------

void CMainFrame::ApplyColorsToQuickViews() {
  // A report can be both a child of a built-in view and an item of a tree; the list makes sure it
  // is coloured once.
  std::vector<const CQuickView*> done;
  auto apply = [&done](CQuickView* view) {
    if (!HasWindow(view) || std::find(done.begin(), done.end(), view) != done.end()) return;
    done.push_back(view);
    view->GetWindow()->ApplyColors();
  };
  for (CQuickView* view : m_arrBuiltinViews) {
    if (!HasWindow(view)) continue;
    apply(view);
    for (CQuickView* child : view->m_children) apply(child);
  }
  // Reports and charts opened from the catalogues hang from the navigator's
  // trees, whether or not they are a view's drill-down at the moment.
  for (CQuickView* view : GetTreeViews()) apply(view);
}

// --- Trees ---------------------------------------------------------------------------

void CMainFrame::OnTreeSelChanged(wxTreeEvent& event) {
  auto* tree = dynamic_cast<wxTreeCtrl*>(event.GetEventObject());
  const wxTreeItemId item = event.GetItem();
  // Passes over changes made by SelectTreeItemQuietly and events whose item is not, or no longer,
  // the selected one.
  if (!tree || !m_bTreeNotifications || !item.IsOk() || !tree->IsSelected(item)) return;
  CQuickView* view = GetTreeItemView(*tree, item);
  if (!view) return;
  const int index = event.GetId() == ID_CHART_TREE ? kViewCharts : kViewReports;
  // A view that has no window yet is hung under its catalogue view before ShowView activates it.
  // One that already has its window is not added again.
  if (CQuickView* parent = GetBuiltinView(index); parent && !HasWindow(view))
    AddDrillDownChild(parent, view);
  ShowView(view);
}

void CMainFrame::OnTreeKeyDown(wxTreeEvent& event) {
  auto* tree = dynamic_cast<wxTreeCtrl*>(event.GetEventObject());
  const int key = event.GetKeyCode();
  if (!tree) {
    event.Skip();
    return;
  }
  if (key == WXK_DELETE || key == WXK_NUMPAD_DELETE) {
    const wxTreeItemId item = tree->GetSelection();
    // Only an item without children can be removed this way. It is noted as the context item
    // because the posted command runs later and has to know which item was meant. The key is
    // consumed even when nothing is removed.
    if (item.IsOk() && !tree->ItemHasChildren(item)) {
      m_pContextTree = tree;
      m_hContextItem = item;
      PostFrameCommand(ID_TREE_REMOVE);
    }
    return;
  }
  if (key == WXK_TAB && event.GetId() == ID_REPORT_TREE) {
    if (HasWindow(m_pActiveView)) m_pActiveView->GetWindow()->SetFocus();
    return;
  }
  event.Skip();
}

void CMainFrame::OnTreeRightClick(wxTreeEvent& event) {
  auto* tree = dynamic_cast<wxTreeCtrl*>(event.GetEventObject());
  if (!tree) return;
  wxTreeItemId item = event.GetItem();
  wxPoint point = event.GetPoint();
  if (!item.IsOk()) {
    int flags = 0;
    item = tree->HitTest(point, flags);
  }
  // The same rule as for the Delete key: no menu on empty space or on an item with children. The
  // clicked item is noted separately, as a right click need not change the selection.
  if (!item.IsOk() || tree->ItemHasChildren(item)) return;
  m_pContextTree = tree;
  m_hContextItem = item;
  if (point == wxDefaultPosition) point = tree->ScreenToClient(wxGetMousePosition());
  wxMenu popup;
  popup.Append(ID_TREE_REMOVE, "&Remove");
  popup.Append(ID_TREE_REMOVE_ALL, "Remove &All");
  // The point is in the tree's coordinates, while the menu pops up on the frame, so it goes
  // through screen coordinates.
  ShowTreePopup(popup, kTreePopupName, ScreenToClient(tree->ClientToScreen(point)));
}

void CMainFrame::ShowTreePopup(wxMenu& menu, const char* /*name*/, const wxPoint& pos) {
  // Returns only when the menu has closed, which is why the caller can keep the menu on its stack.
  PopupMenu(&menu, pos);
}
