// The main window's report and chart views: their items in the Reports and
// Graphs trees, opening and reusing them, Remove and Remove All, and the
// definitions saved per profile.
#include <wx/treectrl.h>

#include <algorithm>
#include <cstdio>

#include "core/text/CalendarMath.h"
#include "core/text/DayStart.h"
#include "core/text/Period.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "platform/Registry.h"
#include "shell/frame/FeatureTable.h"
#include "shell/frame/MainFrame.h"
#include "shell/navigator/PageNavigatorEx.h"
#include "shell/frame/QVReportWnd.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/ReportInfo.h"

namespace {

constexpr const char* kCategoryTexts[kSectionCount] = {
    "Meal", "Nutrient", "Workout", "Health", "Body Measurements", "Marker", "Custom Field"};
constexpr int kReportImage = 8;
constexpr int kChartImage = 7;
constexpr const char* kReportsKey = "Reports";
constexpr const char* kChartsKey = "Charts";
// Stored titles and descriptions are read into buffers of 1024 bytes.
constexpr std::size_t kMaxSavedText = 1023;
// Saved entries are named "0000", "0001", ...
constexpr std::size_t kMaxEntryName = 7;

CQVReportWnd* ReportWindow(const CQuickView* view) {
  return view ? dynamic_cast<CQVReportWnd*>(view->GetWindow()) : nullptr;
}

IChartView* ChartWindow(const CQuickView* view) {
  return view ? dynamic_cast<IChartView*>(view->GetWindow()) : nullptr;
}

// The view items under a category, in tree order.
std::vector<wxTreeItemId> ChildItems(const wxTreeCtrl& tree, const wxTreeItemId& parent) {
  std::vector<wxTreeItemId> items;
  if (!parent.IsOk()) return items;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tree.GetFirstChild(parent, cookie); item.IsOk();
       item = tree.GetNextChild(parent, cookie))
    items.push_back(item);
  return items;
}

std::string CutSavedText(std::string text) {
  if (text.size() > kMaxSavedText) text.resize(kMaxSavedText);
  return text;
}

void WritePeriod(const HKEY& key, const CPeriod& period) {
  RegSetDword(key, "Period", static_cast<DWORD>(period.type));
  RegSetDword(key, "From", static_cast<DWORD>(period.from.GetTime() & 0xFFFFFFFF));
  RegSetDword(key, "To", static_cast<DWORD>(period.to.GetTime() & 0xFFFFFFFF));
}

// Reads "Period", "From" and "To" where present into the shared period and
// computes it again.
void ReadPeriod(const HKEY& key, CPeriod& period) {
  DWORD value = 0;
  if (RegGetDword(key, "Period", value) == RegRead::Ok) period.type = static_cast<int>(value);
  if (RegGetDword(key, "From", value) == RegRead::Ok) period.from = CTime(static_cast<std::int64_t>(value));
  if (RegGetDword(key, "To", value) == RegRead::Ok) period.to = CTime(static_cast<std::int64_t>(value));
  period.Compute();
}

std::string ReadText(const HKEY& key, const char* name) {
  std::string text;
  if (RegGetString(key, name, text) != RegRead::Ok) return {};
  return CutSavedText(std::move(text));
}

std::string EntryName(int counter) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d", counter);
  return name;
}

}  // namespace

// --- Commands -------------------------------------------------------------------

void CMainFrame::BindReportCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    RunTracingExceptions("CMainFrame::OnTreeRemove", [this] { OnTreeRemove(); });
  }, ID_TREE_REMOVE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    RunTracingExceptions("CMainFrame::OnTreeRemoveAll", [this] { OnTreeRemoveAll(); });
  }, ID_TREE_REMOVE_ALL);
}

void CMainFrame::AddDrillDownChild(CQuickView* parent, CQuickView* child) {
  ::AddDrillDownChild(parent, child);
}

// --- Trees ------------------------------------------------------------------------

wxTreeItemId CMainFrame::GetCategoryItem(wxTreeCtrl* tree, int section, bool create) {
  if (!tree || section < 0 || section >= kSectionCount) return {};
  auto& headings = tree == GetChartTreeIfMade() ? m_chartHeadings : m_reportHeadings;
  wxTreeItemId& item = headings[static_cast<size_t>(section)];
  if (item.IsOk() || !create) return item;
  const wxTreeItemId root = tree->GetRootItem();
  wxTreeItemId previous;
  for (int lower = section - 1; lower >= 0 && !previous.IsOk(); --lower)
    previous = headings[static_cast<size_t>(lower)];
  const wxString text = kCategoryTexts[section];
  item = previous.IsOk() ? tree->InsertItem(root, previous, text, section, section)
                         : tree->PrependItem(root, text, section, section);
  return item;
}

namespace {

// Inserts a view's item under its category, sorted by title.
wxTreeItemId InsertSorted(wxTreeCtrl& tree, const wxTreeItemId& category, const std::string& title,
                          int image) {
  const wxString text = wxString::FromUTF8(title);
  wxTreeItemId before;  // the last item whose title sorts before this one
  for (const wxTreeItemId& item : ChildItems(tree, category)) {
    if (tree.GetItemText(item).CmpNoCase(text) > 0) break;
    before = item;
  }
  return before.IsOk() ? tree.InsertItem(category, before, text, image, image)
                       : tree.PrependItem(category, text, image, image);
}

}  // namespace

CQuickView* CMainFrame::CreateReportView(const void* filter, const CPeriod& period,
                                         const SREPORTINFO& report) {
  CQVBaseWnd* window = nullptr;
  switch (report.nSection) {
    case kSectionDiet:
      window = Features().CreateQVMealListWnd(&m_doc, report, period, filter);
      break;
    case kSectionWorkouts:
      window = Features().CreateQVActivityWnd(&m_doc, report, period, filter);
      break;
    case kSectionHealth:
      window = Features().CreateQVHealthListWnd(&m_doc, report, period, filter);
      break;
    default:
      return nullptr;
  }
  if (!window) return nullptr;
  CQuickView* view = CreateQuickView(window, report.strTitle.c_str(), FALSE);
  view->m_nPage = kViewReports;
  if (wxTreeCtrl* tree = GetReportTree()) {
    const wxTreeItemId category = GetCategoryItem(tree, report.nSection, true);
    const wxTreeItemId item = InsertSorted(*tree, category, report.strTitle, kReportImage);
    tree->SetItemData(item, new CQuickViewItemData(view));
    view->m_hTreeItem = item;
    tree->EnsureVisible(item);
    WidenNavigatorToTree(*tree);
  }
  return view;
}

CQuickView* CMainFrame::CreateChartView(const SCHARTINFO& chart, const CPeriod& period,
                                        const void* filter, BOOL createNow) {
  if (chart.nSection < 0 || chart.nSection >= kSectionCount) return nullptr;
  CQVBaseWnd* window = Features().CreateQVGraphWnd(&m_doc, chart, period, filter);
  if (!window) return nullptr;
  CQuickView* view = CreateQuickView(window, chart.strTitle.c_str(), createNow);
  view->m_nPage = kViewCharts;
  if (wxTreeCtrl* tree = GetChartTree()) {
    const wxTreeItemId category = GetCategoryItem(tree, chart.nSection, true);
    const wxTreeItemId item = InsertSorted(*tree, category, chart.strTitle, kChartImage);
    tree->SetItemData(item, new CQuickViewItemData(view));
    view->m_hTreeItem = item;
    tree->EnsureVisible(item);
    WidenNavigatorToTree(*tree);
  }
  return view;
}

void CMainFrame::OpenReportView(const SREPORTINFO& report, const CPeriod& period,
                                const void* filter) {
  wxTreeCtrl* tree = GetReportTree();
  if (tree) {
    for (const wxTreeItemId& item : ChildItems(*tree, GetCategoryItem(tree, report.nSection, false))) {
      CQuickView* view = GetTreeItemView(*tree, item);
      CQVReportWnd* window = ReportWindow(view);
      if (!window) continue;
      const SREPORTINFO& open = window->GetReportInfo();
      if (open.nSection != report.nSection || open.nReport != report.nReport ||
          open.nParam != report.nParam)
        continue;
      window->SetReport(period, filter);
      StoreSavedViews();
      ShowView(view);
      if (view->GetWindow()) view->GetWindow()->SetFocus();
      return;
    }
  }
  CQuickView* view = CreateReportView(filter, period, report);
  if (!view) return;
  StoreSavedViews();
  SelectTreeItemQuietly(tree, view->m_hTreeItem);
  ShowView(view);
  if (view->GetWindow()) view->GetWindow()->SetFocus();
}

void CMainFrame::OpenChartView(const SCHARTINFO& chart, const CPeriod& period, const void* filter) {
  wxTreeCtrl* tree = GetChartTree();
  if (tree) {
    for (const wxTreeItemId& item : ChildItems(*tree, GetCategoryItem(tree, chart.nSection, false))) {
      CQuickView* view = GetTreeItemView(*tree, item);
      IChartView* window = ChartWindow(view);
      if (!window || !IsSameChart(window->GetChartInfo(), chart)) continue;
      window->SetPeriodAndFilter(period, filter);
      StoreSavedViews();
      ShowView(view);
      tree->SetFocus();
      return;
    }
  }
  CQuickView* view = CreateChartView(chart, period, filter, TRUE);
  if (!view) return;
  StoreSavedViews();
  m_bTreeNotifications = 1;
  ShowView(view);
  if (tree) tree->SetFocus();
}

void CMainFrame::OpenActivityReport(int activity, const CPeriod& period) {
  ShowBuiltinView(kViewReports, TRUE);
  SREPORTINFO report;
  report.nSection = kSectionWorkouts;
  report.nReport = kReportKindActivity;
  report.nParam = static_cast<std::int16_t>(activity);
  report.strTitle = activity == 0 ? std::string("All Activities") : m_doc.GetActivityName(activity);
  report.color = kActivityReportColor;
  OpenReportView(report, period, nullptr);
}

void CMainFrame::ShowWorkoutInActivityReport(int activity, const CWorkout* workout) {
  CPeriod period;
  if (workout) {
    period.type = kPeriodCustom;
    const CTime day = GetDayStart(workout->Date);
    period.from = day;
    period.to = day;
    AddDays(period.from, -15);
    AddDays(period.to, 15);
  } else {
    period.type = kPeriodPast30Days;
  }
  period.Compute();
  OpenActivityReport(activity, period);
  if (workout && m_pActiveView && ReportWindow(m_pActiveView))
    Features().SelectWorkoutAt(m_pActiveView->GetWindow(), workout->Date);
}

// --- Removing views -----------------------------------------------------------------

void CMainFrame::DeleteTreeView(CQuickView* view) {
  if (!view) return;
  for (size_t i = m_history.size(); i-- > 0;) {
    if (m_history[i] != view) continue;
    m_history.erase(m_history.begin() + static_cast<std::ptrdiff_t>(i));
    if (static_cast<int>(i) <= m_nHistoryPos && m_nHistoryPos > 0) --m_nHistoryPos;
  }
  if (m_nHistoryPos >= static_cast<int>(m_history.size()))
    m_nHistoryPos = static_cast<int>(m_history.size()) - 1;
  if (m_pActiveView == view) {
    m_pActiveView = nullptr;
    SetActiveViewWindow(nullptr);
  }
  RemoveDrillDownChild(view);
  delete view;
}

std::vector<CQuickView*> CMainFrame::GetTreeViews() {
  std::vector<CQuickView*> views;
  for (wxTreeCtrl* tree : {GetReportTreeIfMade(), GetChartTreeIfMade()}) {
    if (!tree || !tree->GetRootItem().IsOk()) continue;
    for (const wxTreeItemId& category : ChildItems(*tree, tree->GetRootItem()))
      for (const wxTreeItemId& item : ChildItems(*tree, category))
        if (CQuickView* view = GetTreeItemView(*tree, item)) views.push_back(view);
  }
  return views;
}

void CMainFrame::DeleteTreeViews(wxTreeCtrl* tree,
                                 std::array<wxTreeItemId, kTreeHeadingCount>& headings) {
  if (!tree) return;
  for (const wxTreeItemId& category : headings) {
    for (const wxTreeItemId& item : ChildItems(*tree, category)) {
      CQuickView* view = GetTreeItemView(*tree, item);
      tree->Delete(item);
      DeleteTreeView(view);
    }
  }
}

void CMainFrame::OnTreeRemove() {
  wxTreeCtrl* tree = m_pContextTree;
  const wxTreeItemId item = m_hContextItem;
  if (!tree || !item.IsOk()) return;
  CQuickView* view = GetTreeItemView(*tree, item);
  if (!view) return;
  if (view == m_pActiveView) {
    GoBack();
    // Nothing to go back to: the tree's own view takes its place.
    if (view == m_pActiveView) ShowBuiltinView(view->m_nPage == kViewCharts ? kViewCharts : kViewReports, FALSE);
  }
  m_pContextTree = nullptr;
  m_hContextItem = wxTreeItemId();
  {
    // Deleting the selected item selects another: that is not the user's.
    const int saved = m_bTreeNotifications;
    m_bTreeNotifications = 0;
    tree->Delete(item);
    m_bTreeNotifications = saved;
  }
  DeleteTreeView(view);
  StoreSavedViews();
}

void CMainFrame::OnTreeRemoveAll() {
  wxTreeCtrl* tree = m_pContextTree ? m_pContextTree : GetReportTreeIfMade();
  m_pContextTree = nullptr;
  m_hContextItem = wxTreeItemId();
  {
    const int saved = m_bTreeNotifications;
    m_bTreeNotifications = 0;
    DeleteTreeViews(tree, tree == GetChartTreeIfMade() ? m_chartHeadings : m_reportHeadings);
    m_bTreeNotifications = saved;
  }
  StoreSavedViews();
  if (!m_history.empty()) {
    m_nHistoryPos = 0;
    m_pActiveView = m_history.front();
  }
  CPageNavigatorEx* nav = GetPageNavigator();
  const int page = nav ? nav->GetSelectedPage() : kPageSummary;
  if (page == kPageReports) {
    ClearReportTree();
    ShowBuiltinView(kViewReports, FALSE);
  } else if (page == kPageGraphs) {
    ClearChartTree();
    ShowBuiltinView(kViewCharts, FALSE);
  } else {
    ShowBuiltinView(kViewSummary, FALSE);
  }
}

// --- Saved views ----------------------------------------------------------------------

void CMainFrame::SaveSavedViews() { WriteSavedViews(true); }

void CMainFrame::StoreSavedViews() { WriteSavedViews(false); }

void CMainFrame::WriteSavedViews(bool closing) {
  if (g_currentProfile.Id == -1) return;
  HKEY profileKey = g_currentProfile.GetKey();
  if (!profileKey) return;
  // One replace of the store: a crash in between cannot lose the list.
  CRegWriteBatch batch;
  RegDeleteTree(profileKey, kReportsKey);
  RegDeleteTree(profileKey, kChartsKey);
  const int savedNotifications = m_bTreeNotifications;
  m_bTreeNotifications = 0;

  // A tree not made yet holds no view: its key is written empty.
  HKEY reports;
  if (wxTreeCtrl* const tree = GetReportTreeIfMade();
      GetPageNavigator() && RegCreateKey(profileKey, kReportsKey, reports) == 0 && tree) {
    int counter = 0;
    for (const wxTreeItemId& category : m_reportHeadings) {
      for (const wxTreeItemId& item : ChildItems(*tree, category)) {
        CQuickView* view = GetTreeItemView(*tree, item);
        CQVReportWnd* window = ReportWindow(view);
        if (!window) continue;
        HKEY entry;
        if (RegCreateKey(reports, EntryName(counter), entry) != 0) continue;
        ++counter;
        const SREPORTINFO& info = window->GetReportInfo();
        RegSetDword(entry, "Type", PackViewType(info.nSection, info.nReport, info.nParam));
        RegSetString(entry, "Title", info.strTitle);
        RegSetString(entry, "Desc", info.strDesc);
        RegSetDword(entry, "Color", info.color);
        WritePeriod(entry, window->GetPeriod());
        if (!closing) continue;
        tree->Delete(item);
        DeleteTreeView(view);
      }
    }
  }

  HKEY charts;
  if (wxTreeCtrl* const tree = GetChartTreeIfMade();
      GetPageNavigator() && RegCreateKey(profileKey, kChartsKey, charts) == 0 && tree) {
    int counter = 0;
    for (const wxTreeItemId& category : m_chartHeadings) {
      for (const wxTreeItemId& item : ChildItems(*tree, category)) {
        CQuickView* view = GetTreeItemView(*tree, item);
        IChartView* window = ChartWindow(view);
        if (!window) continue;
        HKEY entry;
        if (RegCreateKey(charts, EntryName(counter), entry) != 0) continue;
        ++counter;
        const SCHARTINFO& info = window->GetChartInfo();
        RegSetDword(entry, "Type", PackViewType(info.nSection, info.nChart, info.nParam));
        RegSetDword(entry, "ID", static_cast<DWORD>(info.nCustomFieldId));
        RegSetString(entry, "Title", info.strTitle);
        RegSetString(entry, "Desc", info.strDesc);
        RegSetDword(entry, "ColorBkgnd", info.colorBkgnd);
        RegSetDword(entry, "ColorSeries", info.colorSeries);
        WritePeriod(entry, window->GetChartPeriod());
        if (!closing) continue;
        tree->Delete(item);
        DeleteTreeView(view);
      }
    }
  }
  m_bTreeNotifications = savedNotifications;
  if (const int error = batch.End(); error != 0)
    g_traceLog.Trace("WriteSavedViews(): the settings store could not be written (%d)\r\n", error);
}

void CMainFrame::LoadSavedViews() {
  if (g_currentProfile.Id == -1) return;
  HKEY profileKey = g_currentProfile.GetKey();
  if (!profileKey) return;
  CPeriod period;
  period.type = kPeriodPast30Days;
  period.Compute();

  HKEY reports;
  if (RegOpenKey(profileKey, kReportsKey, reports) == 0) {
    std::string name;
    for (DWORD index = 0; RegEnumKey(reports, index, name) == 0; ++index) {
      if (name.size() > kMaxEntryName) continue;
      HKEY entry;
      if (RegOpenKey(reports, name, entry) != 0) continue;
      SREPORTINFO info;
      DWORD value = 0;
      if (RegGetDword(entry, "Type", value) == RegRead::Ok)
        UnpackViewType(value, info.nSection, info.nReport, info.nParam);
      info.strTitle = ReadText(entry, "Title");
      info.strDesc = ReadText(entry, "Desc");
      if (RegGetDword(entry, "Color", value) == RegRead::Ok) info.color = value;
      ReadPeriod(entry, period);
      CreateReportView(nullptr, period, info);
    }
  }

  HKEY charts;
  if (RegOpenKey(profileKey, kChartsKey, charts) == 0) {
    std::string name;
    for (DWORD index = 0; RegEnumKey(charts, index, name) == 0; ++index) {
      if (name.size() > kMaxEntryName) continue;
      HKEY entry;
      if (RegOpenKey(charts, name, entry) != 0) continue;
      SCHARTINFO info;
      DWORD value = 0;
      if (RegGetDword(entry, "Type", value) == RegRead::Ok)
        UnpackViewType(value, info.nSection, info.nChart, info.nParam);
      if (RegGetDword(entry, "ID", value) == RegRead::Ok)
        info.nCustomFieldId = static_cast<std::int32_t>(value);
      info.strTitle = ReadText(entry, "Title");
      info.strDesc = ReadText(entry, "Desc");
      if (RegGetDword(entry, "ColorBkgnd", value) == RegRead::Ok) info.colorBkgnd = value;
      if (RegGetDword(entry, "ColorSeries", value) == RegRead::Ok) info.colorSeries = value;
      ReadPeriod(entry, period);
      CreateChartView(info, period, nullptr, FALSE);
    }
  }
}
