#include "shell/frame/MainFramePN.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/iconbndl.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/time.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <exception>
#include <type_traits>

#include "controls/ImageCtrl.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/Registry.h"
#include "platform/gui/CachedLook.h"
#include "shell/navigator/NavigatorPanels.h"
#include "shell/navigator/PNDatePickerWnd.h"
#include "shell/navigator/PNSplitterWnd.h"
#include "shell/navigator/PageNavigatorEx.h"
#include "shell/frame/MainFrameRibbon.h"
#include "shell/frame/Themes.h"

namespace {

constexpr int kPaneExtra = 20;  // a "Current View" pane: its panel's client height + this
constexpr long kLockPollMs = 250;

// The navigator's column grows, never shrinks, to a panel's width at the
// desktop's font (its check boxes and radio buttons); kNavigatorWidth is the
// least.
void WidenNavigatorTo(CPNSplitterWnd* splitter, int wanted) {
  if (wanted > splitter->GetColumnWidth()) splitter->SetColumnInfo(wanted, splitter->GetColumnMinWidth());
}
void WidenNavigatorFor(CPNSplitterWnd* splitter, wxWindow* panel) {
  WidenNavigatorTo(splitter, panel->GetBestSize().x);
}

// Reads the event tables of a handler, which the toolkit keeps protected.
struct HandlerTables : wxEvtHandler {
  static const wxEventTable* Of(const wxEvtHandler* handler) {
    return (handler->*(&HandlerTables::GetEventTable))();
  }
};

bool EntryServes(int first, int last, int id) {
  if (first == wxID_ANY) return true;  // a handler for every id
  if (last == wxID_ANY) return id == first;
  return id >= first && id <= last;
}

// True when handler (or one chained after it) has a command handler for id.
bool HasMenuHandler(const wxEvtHandler* handler, int id) {
  for (const wxEvtHandler* h = handler; h; h = h->GetNextHandler()) {
    for (const wxEventTable* table = HandlerTables::Of(h); table; table = table->baseTable) {
      for (const wxEventTableEntry* entry = table->entries; entry && entry->m_eventType != wxEVT_NULL;
           ++entry) {
        if (entry->m_eventType == wxEVT_MENU && EntryServes(entry->m_id, entry->m_lastId, id))
          return true;
      }
    }
    size_t cookie = 0;
    for (const wxDynamicEventTableEntry* entry = h->GetFirstDynamicEntry(cookie); entry;
         entry = h->GetNextDynamicEntry(cookie)) {
      if (entry->m_eventType == wxEVT_MENU && EntryServes(entry->m_id, entry->m_lastId, id))
        return true;
    }
  }
  return false;
}

HKEY OpenKitKey(bool create) {
  HKEY key;
  const int rc = create ? RegCreateKey(HKEY_CURRENT_USER, kKitStateKey, key)
                        : RegOpenKey(HKEY_CURRENT_USER, kKitStateKey, key);
  return rc == 0 ? key : HKEY();
}

}  // namespace

CMainFramePN::CMainFramePN() {
  LoadSavedThemeOrBlue();
  SetQuickViewHost(this);
}

CMainFramePN::~CMainFramePN() {
  // The children go first, while the virtual handlers they may reach (the
  // navigator's notifications, the view area's host) are still this class's.
  if (m_wndPageNavigator) m_wndPageNavigator->SetNotify(nullptr);
  DestroyChildren();
  ResetQuickViewHost(this);
}

bool CMainFramePN::Create(wxWindow* parent, wxWindowID id, const wxString& title,
                          const wxPoint& pos, const wxSize& size, long style) {
  if (!wxFrame::Create(parent, id, title, pos, size, style)) return false;
  return OnCreate() != -1;
}

int CMainFramePN::OnCreate() {
  // The client area first, as the framework's own creation step makes it.
  if (!OnCreateClient()) return -1;

  wxIconBundle icons;
  const wxBitmap big = LoadIconResource(IDR_APPICON);
  const wxBitmap small = LoadIconResource(IDR_APPICON, wxSize(16, 16));
  if (big.IsOk()) {
    wxIcon icon;
    icon.CopyFromBitmap(big);
    icons.AddIcon(icon);
  }
  if (small.IsOk()) {
    wxIcon icon;
    icon.CopyFromBitmap(small);
    icons.AddIcon(icon);
  }
  if (!icons.IsEmpty()) SetIcons(icons);

  m_wndRibbonBar = new CCachedLook<wxRibbonBar>(
      this, ID_RIBBON_BAR, wxDefaultPosition, wxDefaultSize,
      wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS | wxRIBBON_BAR_SHOW_HELP_BUTTON |
          wxRIBBON_BAR_SHOW_TOGGLE_BUTTON);
  BuildRibbon();
  m_wndRibbonBar->Realize();

  if (!CreateStatusBarPanes()) return -1;

  // The theme commands; the other commands of the ribbon belong to the
  // derived frame and the views.
  Bind(wxEVT_MENU, &CMainFramePN::OnThemeCommand, this, ID_THEME_SILVER, ID_THEME_BLACK);
  Bind(wxEVT_UPDATE_UI, &CMainFramePN::OnUpdateThemeCommand, this, ID_THEME_SILVER,
       ID_THEME_BLACK);

  LoadRibbonState();
  LayoutFurniture();
  LoadPlacement();

  // A folded group's pop-up belongs to the ribbon as it was laid out: a new
  // size or another page closes it.
  const auto closePopups = [this](wxEvent& event) {
    event.Skip();
    if (!m_wndRibbonBar || !CloseFoldedGroupPopups(*m_wndRibbonBar)) return;
    // The group has its buttons back once the size is dealt with: the
    // ribbon is laid out again then, the group at the width they need.
    CallAfter([this] {
      if (!m_wndRibbonBar) return;
      m_wndRibbonBar->Realize();
      m_wndRibbonBar->Refresh();
    });
  };
  Bind(wxEVT_SIZE, closePopups);
  m_wndRibbonBar->Bind(wxEVT_RIBBONBAR_PAGE_CHANGING, closePopups);
  Bind(wxEVT_SIZE, &CMainFramePN::TrackPlacement, this);
  Bind(wxEVT_MOVE, &CMainFramePN::TrackPlacement, this);
  Bind(wxEVT_MAXIMIZE, &CMainFramePN::TrackPlacement, this);
  Bind(wxEVT_IDLE, &CMainFramePN::OnIdle, this);
  return 0;
}

bool CMainFramePN::OnCreateClient() {
  m_wndSplitter = new CPNSplitterWnd(this, ID_SPLITTER);
  m_wndPageNavigator = new CPageNavigatorEx(m_wndSplitter, ID_PAGE_NAVIGATOR);
  m_wndPageNavigator->SetNotify([this](bool changed, int newPage, int oldPage) {
    RunTracingExceptions("CMainFramePN navigator", [&] {
      if (changed)
        OnNavigatorSelChanged(newPage, oldPage);
      else
        OnNavigatorSelChanging(newPage, oldPage);
    });
  });
  // The view area is made from its class name, as a document template would.
  m_wndView = dynamic_cast<CChildView*>(wxCreateDynamicObject("CChildView"));
  if (!m_wndView || !m_wndView->Create(m_wndSplitter, wxID_ANY, wxDefaultPosition, wxSize(0, 200)))
    return false;
  m_wndView->SetHost(this);
  m_wndSplitter->SetColumnInfo(kNavigatorWidth, 0);
  m_wndSplitter->SetPanes(m_wndPageNavigator, m_wndView);

  CPageNavigatorEx& nav = *m_wndPageNavigator;
  auto currentViewHeight = [](wxWindow* panel) { return panel->GetClientSize().y + kPaneExtra; };

  // Summary: the picture and its panel.
  const int summary = nav.AddPage("Summary", 2120, 2130);
  m_wndSummaryPicture = new CImageCtrl(&nav, ID_SUMMARY_PICTURE);
  nav.AddPane(summary, m_wndSummaryPicture);
  m_wndSummaryCurView = new CPNSummaryCurViewDlg;
  if (!m_wndSummaryCurView->Create(&nav)) return false;
  nav.AddPane(summary, m_wndSummaryCurView, "Current View", currentViewHeight(m_wndSummaryCurView));

  // Journal: the month column and its panel. The column is made with its
  // page, or when first asked for; its width (which may set the navigator's)
  // and its least height of one whole month are measured without it, as it
  // would measure them on the navigator.
  const int journal = nav.AddPage("Journal", 2124, 2127);
  const wxSize oneMonth = CMonthGrid::MeasureBestClientSize(nav, 1);
  nav.AddLatePane(
      journal,
      [this]() -> wxWindow* {
        auto* picker = new CPNDatePickerWnd(m_wndPageNavigator, ID_DATE_PICKER);
        picker->SetMonthCountRange(1, 12);
        // Its pane holds at least one whole month.
        picker->SetMinSize(wxSize(-1, picker->GetBestSize().y));
        picker->SetDocument(m_pDatePickerDoc);
        picker->SetRecordFilter(g_currentProfile.JournalView);
        // The start widened the column to its measure; a column dragged
        // narrower since narrows its days, as it always did.
        m_wndDatePicker = picker;
        return picker;
      },
      {}, {}, oneMonth.y);
  // The hidden pages' panels are made when first needed: a start shows one
  // page, and most never open the others.
  const auto latePanel = [this, &nav, currentViewHeight](int page, auto& member) {
    nav.AddLatePane(
        page,
        [this, &member]() -> wxWindow* {
          using Panel = std::remove_pointer_t<std::remove_reference_t<decltype(member)>>;
          auto* panel = new Panel;
          if (!panel->Create(m_wndPageNavigator)) {
            delete panel;
            return nullptr;
          }
          member = panel;
          ApplyPanelOptions(panel);
          // Before the panel is first laid out: a column narrower than its
          // check boxes would squeeze them below their least size.
          WidenNavigatorFor(m_wndSplitter, panel);
          return panel;
        },
        "Current View", currentViewHeight);
  };
  latePanel(journal, m_wndJournalCurView);

  // Calendar: its panel alone.
  const int calendar = nav.AddPage("Calendar", 2147, 2129);
  latePanel(calendar, m_wndCalendarCurView);

  // The trees of open reports and charts are made with their page, or with
  // the first view put into them (the saved views at the start among them).
  const auto lateTree = [this, &nav](int page, int id, wxTreeCtrl*& member,
                                     const std::string& caption) {
    nav.AddLatePane(
        page,
        [this, id, &member]() -> wxWindow* { return member = CreateTree(m_wndPageNavigator, id); },
        caption);
  };

  // Reports: the tree of open reports and the panel.
  const int reports = nav.AddPage("Reports", 372, 371);
  lateTree(reports, ID_REPORT_TREE, m_wndReportTree, "Current Reports");
  latePanel(reports, m_wndReportCurView);

  // Graphs: the tree of open charts and the panel.
  const int graphs = nav.AddPage("Graphs", 232, 233);
  lateTree(graphs, ID_CHART_TREE, m_wndChartTree, "Current Graphs");
  latePanel(graphs, m_wndGraphCurView);

  // The column is the navigator's width, or as wide as the panels made so
  // far and the month column need at the desktop's font; a panel made later
  // widens it when it comes.
  WidenNavigatorFor(m_wndSplitter, m_wndSummaryCurView);
  WidenNavigatorTo(m_wndSplitter, oneMonth.x);

  nav.SelectPage(kPageSummary);
  LoadNavigatorState();

  // The trees' notifications; they reach the frame through their parents.
  // The derived frame's handlers work on the diary: what they throw stops here.
  auto guard = [this](void (CMainFramePN::*handler)(wxTreeEvent&)) {
    return [this, handler](wxTreeEvent& event) {
      RunTracingExceptions("CMainFramePN tree", [&] { (this->*handler)(event); });
    };
  };
  for (int id : {ID_REPORT_TREE, ID_CHART_TREE}) {
    Bind(wxEVT_TREE_SEL_CHANGED, guard(&CMainFramePN::OnTreeSelChanged), id);
    Bind(wxEVT_TREE_KEY_DOWN, guard(&CMainFramePN::OnTreeKeyDown), id);
    Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, guard(&CMainFramePN::OnTreeRightClick), id);
  }
  return true;
}

wxTreeCtrl* CMainFramePN::CreateTree(wxWindow* parent, int id) {
  // The headings are top-level items: a hidden root carries them.
  auto* tree = new wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT |
                                  wxTR_SINGLE | wxBORDER_NONE);
  auto images = std::make_unique<wxImageList>(16, 16, true);
  if (CreateImageListFromBitmap(*images, 16, 16, LoadBitmapResource(IDB_TREE_IMAGES)))
    tree->AssignImageList(images.release());
  tree->AddRoot(wxString());
  return tree;
}

void CMainFramePN::LayoutFurniture() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  if (m_pQuickAccessStrip) sizer->Add(m_pQuickAccessStrip, 0, wxEXPAND);
  sizer->Add(m_wndRibbonBar, 0, wxEXPAND);
  sizer->Add(m_wndSplitter, 1, wxEXPAND);
  SetSizer(sizer);
}

bool CMainFramePN::CreateStatusBarPanes() {
  m_wndStatusBar = CreateStatusBar(4, wxSTB_DEFAULT_STYLE, ID_STATUS_BAR);
  if (!m_wndStatusBar) return false;
  // The indicator panes are as wide as their texts.
  const char* const texts[] = {"CAP", "NUM", "SCRL"};
  int widths[4] = {-1, 0, 0, 0};
  for (int i = 0; i < 3; ++i) widths[i + 1] = m_wndStatusBar->GetTextExtent(texts[i]).x + 16;
  m_wndStatusBar->SetStatusWidths(4, widths);
  m_lockShown = {};
  UpdateLockIndicators();
  return true;
}

void CMainFramePN::UpdateLockIndicators() {
  if (!m_wndStatusBar) return;
  // The toolkit can read the lock keys only from an X server.
  bool on[3] = {false, false, false};
#if defined(__WXGTK__)
  if (wxGetDisplayInfo().type == wxDisplayX11) {
    on[0] = wxGetKeyState(WXK_CAPITAL);
    on[1] = wxGetKeyState(WXK_NUMLOCK);
    on[2] = wxGetKeyState(WXK_SCROLL);
  }
#endif
  const char* const texts[] = {"CAP", "NUM", "SCRL"};
  // The indicators are the last three panes: the derived frame may insert
  // panes of its own before them.
  const int first = m_wndStatusBar->GetFieldsCount() - 3;
  if (first < 1) return;
  for (int i = 0; i < 3; ++i) {
    if (on[i] == m_lockShown[i] && !m_wndStatusBar->GetStatusText(first + i).empty() == on[i])
      continue;
    m_lockShown[i] = on[i];
    m_wndStatusBar->SetStatusText(on[i] ? texts[i] : "", first + i);
  }
}

void CMainFramePN::OnIdle(wxIdleEvent& event) {
  const long long now = wxGetLocalTimeMillis().GetValue();
  if (now - m_lastLockPoll >= kLockPollMs) {
    m_lastLockPoll = now;
    UpdateLockIndicators();
  }
  event.Skip();
}

// --- Placement ---------------------------------------------------------------

void CMainFramePN::LoadPlacement() {
  FramePlacement placement;
  HKEY kit = OpenKitKey(false);
  HKEY key;
  if (kit && RegOpenKey(kit, kPlacementSubkey, key) == 0) {
    DWORD x = 0, y = 0, cx = 0, cy = 0, maximized = 0;
    if (RegGetDword(key, "x", x) == RegRead::Ok && RegGetDword(key, "y", y) == RegRead::Ok &&
        RegGetDword(key, "cx", cx) == RegRead::Ok && RegGetDword(key, "cy", cy) == RegRead::Ok) {
      RegGetDword(key, "maximized", maximized);
      placement.x = static_cast<int>(x);
      placement.y = static_cast<int>(y);
      placement.width = static_cast<int>(cx);
      placement.height = static_cast<int>(cy);
      placement.maximized = maximized != 0;
      placement.loaded = placement.width > 0 && placement.height > 0;
    }
  }

  if (!placement.loaded) {
    placement = FirstPlacement(wxDisplay(0u).GetClientArea());
    SetSize(placement.x, placement.y, placement.width, placement.height);
    m_trackedPlacement = placement;
    // ActivateFrame maximises it when it shows.
    m_savedPlacement = placement;
    m_savedPlacement.loaded = placement.maximized;
    return;
  }

  // A position on no display (a display since removed) moves to the
  // primary one, keeping the size.
  const wxRect saved(placement.x, placement.y, placement.width, placement.height);
  bool onDisplay = false;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
    if (wxDisplay(i).GetGeometry().Intersects(saved)) onDisplay = true;
  }
  if (!onDisplay) {
    const wxRect area = wxDisplay(0u).GetClientArea();
    placement.x = area.x + std::max(0, (area.width - placement.width) / 2);
    placement.y = area.y + std::max(0, (area.height - placement.height) / 2);
  }
  m_savedPlacement = placement;
  m_trackedPlacement = placement;
  m_trackedPlacement.loaded = false;
  SetSize(placement.x, placement.y, placement.width, placement.height);
}

FramePlacement CMainFramePN::FirstPlacement(const wxRect& workArea) {
  FramePlacement placement;
  placement.width = std::max(kMinWidth, workArea.width * 9 / 10);
  placement.height = std::max(kMinHeight, workArea.height * 9 / 10);
  placement.x = workArea.x + std::max(0, (workArea.width - placement.width) / 2);
  placement.y = workArea.y + std::max(0, (workArea.height - placement.height) / 2);
  placement.maximized = workArea.width < kRoomyWidth || workArea.height < kRoomyHeight;
  return placement;
}

void CMainFramePN::SavePlacement() const {
  HKEY kit = OpenKitKey(true);
  HKEY key;
  if (!kit || RegCreateKey(kit, kPlacementSubkey, key) != 0) return;
  const FramePlacement& p = m_trackedPlacement;
  CRegWriteBatch batch;
  RegSetDword(key, "x", static_cast<DWORD>(p.x));
  RegSetDword(key, "y", static_cast<DWORD>(p.y));
  RegSetDword(key, "cx", static_cast<DWORD>(p.width));
  RegSetDword(key, "cy", static_cast<DWORD>(p.height));
  RegSetDword(key, "maximized", p.maximized ? 1 : 0);
}

void CMainFramePN::TrackPlacement(wxEvent& event) {
  event.Skip();
  if (IsIconized()) return;
  const bool wmMaximized = wxFrame::IsMaximized();
  if (wmMaximized) {
    m_bWmMaximized = true;
    m_trackedPlacement.maximized = true;
    return;
  }
  if (m_bWmMaximized) {
    // The window manager restored the frame.
    m_bWmMaximized = false;
    m_trackedPlacement.maximized = false;
  }
  if (m_trackedPlacement.maximized || event.GetEventType() == wxEVT_MAXIMIZE) return;
  const wxRect rect = GetRect();
  if (rect.width <= 0 || rect.height <= 0) return;
  m_trackedPlacement.x = rect.x;
  m_trackedPlacement.y = rect.y;
  m_trackedPlacement.width = rect.width;
  m_trackedPlacement.height = rect.height;
}

void CMainFramePN::Maximize(bool maximize) {
  m_trackedPlacement.maximized = maximize;
  wxFrame::Maximize(maximize);
}

void CMainFramePN::ActivateFrame(bool show) {
  if (m_savedPlacement.loaded) {
    const FramePlacement p = m_savedPlacement;
    m_savedPlacement.loaded = false;
    SetSize(p.x, p.y, p.width, p.height);
    if (p.maximized) Maximize(true);
  }
  Show(show);
  if (show) Raise();
}

// --- Saved state -------------------------------------------------------------

void CMainFramePN::LoadRibbonState() {
  HKEY kit = OpenKitKey(false);
  DWORD shown = 1;
  // Only a change is applied: the toolkit's ribbon lays its panels out again
  // at the width it has now, before the frame's placement, and would keep
  // them collapsed.
  if (kit && RegGetDword(kit, kRibbonPanelsValue, shown) == RegRead::Ok && m_wndRibbonBar &&
      (shown != 0) != m_wndRibbonBar->ArePanelsShown())
    m_wndRibbonBar->ShowPanels(shown != 0);
}

void CMainFramePN::SaveRibbonState() const {
  if (!m_wndRibbonBar) return;
  HKEY kit = OpenKitKey(true);
  if (kit) RegSetDword(kit, kRibbonPanelsValue, m_wndRibbonBar->ArePanelsShown() ? 1 : 0);
}

void CMainFramePN::LoadNavigatorState() {
  HKEY kit = OpenKitKey(false);
  DWORD count = 0;
  if (kit && RegGetDword(kit, kPageNavigatorValue, count) == RegRead::Ok &&
      count <= static_cast<DWORD>(kNavigatorPageCount))
    m_wndPageNavigator->SetExpandedCount(static_cast<int>(count));
  else  // first placement: as many buttons as leave the Journal's picker a month
    m_wndPageNavigator->SetFitExpandedCount(true);
}

void CMainFramePN::SaveNavigatorState() const {
  if (!m_wndPageNavigator) return;
  HKEY kit = OpenKitKey(true);
  if (kit) RegSetDword(kit, kPageNavigatorValue, static_cast<DWORD>(m_wndPageNavigator->GetExpandedCount()));
}

void CMainFramePN::SaveState() {
  SaveRibbonState();
  SaveTheme();
  SaveNavigatorState();
  SavePlacement();
}

bool CMainFramePN::Destroy() {
  if (!m_bStateSaved) {
    m_bStateSaved = true;
    RunTracingExceptions("CMainFramePN::Destroy", [this] { SaveState(); });
  }
  return wxFrame::Destroy();
}

// --- Profile settings and trees ----------------------------------------------

void CMainFramePN::ApplyProfileSettings() {
  g_traceLog.Trace("CMainFramePN::ApplyProfileSettings()\r\n");
  CUserProfile& profile = g_currentProfile;
  // A picker not made yet takes the filter when it is.
  if (m_wndDatePicker) m_wndDatePicker->SetRecordFilter(profile.JournalView);
  // One of the two weekly summaries is always chosen: without weight change,
  // workout duration, in the profile's own value so it is saved too.
  if ((profile.CalendarView & 0x40) == 0) profile.CalendarView |= 0x80;
  // The panels not made yet take the options when they are.
  if (m_wndJournalCurView) ApplyPanelOptions(m_wndJournalCurView);
  if (m_wndCalendarCurView) ApplyPanelOptions(m_wndCalendarCurView);
  if (m_wndReportCurView) ApplyPanelOptions(m_wndReportCurView);
  if (m_wndGraphCurView) ApplyPanelOptions(m_wndGraphCurView);
}

void CMainFramePN::ApplyPanelOptions(CPNJournalCurViewDlg* panel) {
  panel->SetOptions(g_currentProfile.JournalView);
}
void CMainFramePN::ApplyPanelOptions(CPNCalendarCurViewDlg* panel) {
  panel->SetOptions(g_currentProfile.CalendarView);
}
void CMainFramePN::ApplyPanelOptions(CPNReportCurViewDlg* panel) {
  panel->SetOptions(g_currentProfile.ReportView);
}
void CMainFramePN::ApplyPanelOptions(CPNGraphCurViewDlg* panel) {
  panel->SetOptions(g_currentProfile.GraphView);
}

namespace {

// A late pane's window: the member its maker sets, the pane made on the way
// if it is not yet.
template <typename Window>
Window* MadeOnTheWay(Window* const& member, CPageNavigatorEx* nav, int page, int pane) {
  if (!member && nav) nav->GetPaneWindow(page, pane);
  return member;
}

}  // namespace

CPNJournalCurViewDlg* CMainFramePN::GetJournalPanel() const {
  return MadeOnTheWay(m_wndJournalCurView, m_wndPageNavigator, kPageJournal, 1);
}
CPNDatePickerWnd* CMainFramePN::GetDatePicker() const {
  return MadeOnTheWay(m_wndDatePicker, m_wndPageNavigator, kPageJournal, 0);
}
void CMainFramePN::SetDatePickerDocument(CZynDoc* doc) {
  m_pDatePickerDoc = doc;
  if (m_wndDatePicker) m_wndDatePicker->SetDocument(doc);
}
CPNCalendarCurViewDlg* CMainFramePN::GetCalendarPanel() const {
  return MadeOnTheWay(m_wndCalendarCurView, m_wndPageNavigator, kPageCalendar, 0);
}
CPNReportCurViewDlg* CMainFramePN::GetReportPanel() const {
  return MadeOnTheWay(m_wndReportCurView, m_wndPageNavigator, kPageReports, 1);
}
CPNGraphCurViewDlg* CMainFramePN::GetGraphPanel() const {
  return MadeOnTheWay(m_wndGraphCurView, m_wndPageNavigator, kPageGraphs, 1);
}
wxTreeCtrl* CMainFramePN::GetReportTree() const {
  return MadeOnTheWay(m_wndReportTree, m_wndPageNavigator, kPageReports, 0);
}
wxTreeCtrl* CMainFramePN::GetChartTree() const {
  return MadeOnTheWay(m_wndChartTree, m_wndPageNavigator, kPageGraphs, 0);
}

void CMainFramePN::ClearTree(wxTreeCtrl* tree,
                             std::array<wxTreeItemId, kTreeHeadingCount>& headings) {
  headings.fill(wxTreeItemId());
  if (!tree) return;
  tree->DeleteAllItems();
  tree->AddRoot(wxString());
}

void CMainFramePN::WidenNavigatorToTree(wxTreeCtrl& tree) {
  // Every item counts, not only the last ones the quick measure looks at.
  tree.SetQuickBestSize(false);
  // The toolkit measures the items where they are drawn, scrolled, and a tree
  // whose rows all lie above its top measures as an empty one. A tree on a
  // hidden page keeps its first small size, and EnsureVisible scrolls the new
  // item to the bottom of that: in a tree made once the window is shown (a
  // client area 4 pixels high) the item can end just above the top. So the
  // items are measured from the top, and the tree scrolled back.
  int x = 0, y = 0;
  tree.GetViewStart(&x, &y);
  if (x || y) tree.Scroll(0, 0);
  tree.InvalidateBestSize();
  if (m_wndSplitter) WidenNavigatorFor(m_wndSplitter, &tree);
  if (x || y) tree.Scroll(x, y);
}

// A tree not made yet holds nothing to clear.
void CMainFramePN::ClearReportTree() { ClearTree(m_wndReportTree, m_reportHeadings); }
void CMainFramePN::ClearChartTree() { ClearTree(m_wndChartTree, m_chartHeadings); }

void CMainFramePN::OnTreeSelChanged(wxTreeEvent& event) { event.Skip(); }
void CMainFramePN::OnTreeKeyDown(wxTreeEvent& event) { event.Skip(); }
void CMainFramePN::OnTreeRightClick(wxTreeEvent& event) { event.Skip(); }

// --- Themes ------------------------------------------------------------------

void CMainFramePN::RepaintAfterThemeChange() {
  ApplyThemeToRibbon();
  ApplyColorsToQuickViews();
  if (m_pQuickAccessStrip)
    m_pQuickAccessStrip->SetBackgroundColour(ToWxColour(GetCurrentPaintManager().GetPalette().frameBack));
  Refresh(true);
  for (wxWindow* window : {static_cast<wxWindow*>(m_wndSplitter),
                           static_cast<wxWindow*>(m_wndPageNavigator),
                           static_cast<wxWindow*>(m_wndRibbonBar), m_pQuickAccessStrip}) {
    if (window) window->Refresh(true);
  }
}

// --- Command routing -----------------------------------------------------------

wxWindow* CMainFramePN::GetViewArea() const { return m_wndView; }

bool CMainFramePN::IsFromActiveView(const wxEvent& event) const {
  if (!m_pActiveViewWnd) return false;
  wxObject* source = event.GetEventObject();
  // A popup menu's command went to the window that showed the menu first.
  wxWindow* origin = nullptr;
  if (auto* menu = dynamic_cast<wxMenu*>(source))
    origin = menu->GetWindow();
  else
    origin = dynamic_cast<wxWindow*>(source);
  for (wxWindow* w = origin; w; w = w->GetParent()) {
    if (w == m_pActiveViewWnd) return true;
  }
  return false;
}

bool CMainFramePN::TryBefore(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_MENU && !m_bRouting) {
    // A command its update handler disables does not run, whatever sent it:
    // an accelerator looks at no button's state.
    bool enabled = true;
    try {
      enabled = !HandlesCommand(event.GetId()) || IsCommandEnabled(event.GetId());
    } catch (const std::exception& e) {
      g_traceLog.Trace("CMainFramePN::TryBefore: %s\r\n", e.what());
    }
    if (!enabled) return true;
  }
  if ((type == wxEVT_MENU || type == wxEVT_UPDATE_UI) && m_pActiveViewWnd &&
      !m_pActiveViewWnd->IsBeingDeleted() && !m_bRouting &&
      !IsFromActiveView(event)) {
    m_bRouting = true;
    bool done = false;
    try {
      done = m_pActiveViewWnd->GetEventHandler()->ProcessEventLocally(event);
    } catch (const std::exception& e) {
      // The view's handler had the command and failed: it goes no further.
      g_traceLog.Trace("CMainFramePN::TryBefore: %s\r\n", e.what());
      done = true;
    }
    m_bRouting = false;
    if (done) return true;
  }
  return wxFrame::TryBefore(event);
}

bool CMainFramePN::TryAfter(wxEvent& event) {
  if (wxFrame::TryAfter(event)) return true;
  if (event.GetEventType() != wxEVT_UPDATE_UI) return false;
  // A window's own update request (its id is the window's) decides about the
  // window, not a command: leave it alone.
  const int id = event.GetId();
  if (id <= 0) return false;
  if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()); window && window->GetId() == id)
    return false;
  // No update handler answered: a command with a handler shows enabled, as
  // an item disabled before would otherwise stay so; one without, disabled.
  auto& update = static_cast<wxUpdateUIEvent&>(event);
  if (!HandlesCommand(id))
    update.Enable(false);
  else if (!update.GetSetEnabled())
    update.Enable(true);
  return true;
}

bool CMainFramePN::HandlesCommand(int id) const {
  if (m_pActiveViewWnd && HasMenuHandler(m_pActiveViewWnd->GetEventHandler(), id)) return true;
  if (HasMenuHandler(GetEventHandler(), id)) return true;
  return wxTheApp && HasMenuHandler(wxTheApp, id);
}

bool CMainFramePN::RouteCommand(int id, wxObject* source) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(source ? source : this);
  return GetEventHandler()->ProcessEvent(event);
}

bool CMainFramePN::IsCommandEnabled(int id) {
  wxUpdateUIEvent event(id);
  event.SetEventObject(this);
  if (!GetEventHandler()->ProcessEvent(event)) return true;
  return !event.GetSetEnabled() || event.GetEnabled();
}
