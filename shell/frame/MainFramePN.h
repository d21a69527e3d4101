// The base of the diary's main window: the furniture that does not depend on
// the diary's data. A ribbon (with a quick-access strip above it), a status
// bar, and a two-column splitter: the page navigator with its five pages on
// the left, the view area where quick views appear on the right. It keeps the
// saved state of that furniture (theme, navigator, placement) and routes
// commands: the active view's window first, then the frame, then the
// application. A command nobody handles shows disabled.
#pragma once

#include <wx/frame.h>
#include <wx/treebase.h>
#include <wx/weakref.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controls/ChildView.h"
#include "shell/frame/QuickViewHost.h"

class wxImageList;
class wxRibbonBar;
class wxStatusBar;
class wxTreeCtrl;
class wxTreeEvent;
class wxUpdateUIEvent;
class wxIdleEvent;
class CImageCtrl;
class CPageNavigatorEx;
class CPNSplitterWnd;
class CPNDatePickerWnd;
class CZynDoc;
class CPNSummaryCurViewDlg;
class CPNJournalCurViewDlg;
class CPNCalendarCurViewDlg;
class CPNReportCurViewDlg;
class CPNGraphCurViewDlg;
class CThemedIconCache;

// Control ids of the furniture, as the frame has always used them (the
// toolkit's check on ids above 32766 is let through: platform/gui/WxAsserts.h).
inline constexpr int ID_RIBBON_BAR = 59397;
inline constexpr int ID_STATUS_BAR = 59393;
inline constexpr int ID_SPLITTER = 59648;  // the first pane of the frame
inline constexpr int ID_PAGE_NAVIGATOR = 30004;
inline constexpr int ID_REPORT_TREE = 1000;
inline constexpr int ID_CHART_TREE = 1001;
inline constexpr int ID_SUMMARY_PICTURE = 1002;
inline constexpr int ID_DATE_PICKER = 1003;
// Show or hide the theme switcher bar and the menu bar: no such bars exist.
inline constexpr int ID_VIEW_THEME_SWITCHER = 10000;
inline constexpr int ID_VIEW_MENUBAR = 10001;

// Navigator pages, by position.
enum NavigatorPage { kPageSummary = 0, kPageJournal, kPageCalendar, kPageReports, kPageGraphs };
inline constexpr int kNavigatorPageCount = 5;
inline constexpr int kNavigatorWidth = 230;  // column 0 of the splitter
inline constexpr int kTreeHeadingCount = 7;  // heading items per tree

// Saved state under kKitStateKey (shell/frame/Themes.h) of the user store.
inline constexpr const char* kPageNavigatorValue = "PageNavigator";  // fully shown pages
inline constexpr const char* kRibbonPanelsValue = "RibbonPanelsShown";
inline constexpr const char* kPlacementSubkey = "WindowPlacement";   // x, y, cx, cy, maximized

// One node of the ribbon's command tree, as BuildRibbon makes it: the table
// the ribbon's widgets are built from and tests compare them with.
struct CRibbonNode {
  enum class Kind {
    Root,
    Tabs,          // the tab collection
    Tab,           // text = caption
    Group,         // id = group id, text = caption
    LargeButton,   // id = command, text (a "\n" breaks the caption), icon
    SmallButton,   // id = command, text, icon (16 x 16)
    Separator,
    RightButtons,  // the buttons at the ribbon's right ("Help")
    QuickAccess,   // the quick-access strip
    FileMenu,      // the file button's menu
    MenuItem,      // id = command, text, icon; also a button's drop-down item
  };

  Kind kind = Kind::Root;
  int id = 0;
  std::string text;
  int icon = 0;
  std::vector<std::unique_ptr<CRibbonNode>> children;

  CRibbonNode() = default;
  CRibbonNode(Kind k, int nodeId, std::string caption, int iconId)
      : kind(k), id(nodeId), text(std::move(caption)), icon(iconId) {}
  // Appends a child and returns it (owned by this node).
  CRibbonNode* Add(Kind k, int nodeId = 0, std::string caption = {}, int iconId = 0) {
    children.push_back(std::make_unique<CRibbonNode>(k, nodeId, std::move(caption), iconId));
    return children.back().get();
  }
};

// Where a saved or tracked window placement stands.
struct FramePlacement {
  int x = 0, y = 0, width = 0, height = 0;  // the normal (not maximised) rectangle
  bool maximized = false;
  bool loaded = false;  // a saved placement waits for ActivateFrame
};

class CMainFramePN : public wxFrame, public IQuickViewHost, public IChildViewHost {
 public:
  static constexpr int kDefaultWidth = 1000;   // without a saved placement
  static constexpr int kDefaultHeight = 700;
  static constexpr int kMinWidth = 750;
  static constexpr int kMinHeight = 550;
  // A work area below this is a small screen: the first placement maximises.
  static constexpr int kRoomyWidth = 1440;
  static constexpr int kRoomyHeight = 960;

  // The placement without a saved one: most of the work area (nine tenths
  // of each side, never below the minimum size), centred, and maximised on a
  // small screen, where the calendar's days and the navigator's buttons
  // need all the room there is.
  static FramePlacement FirstPlacement(const wxRect& workArea);

  // Installs the saved theme, or Blue when none loads.
  CMainFramePN();
  ~CMainFramePN() override;

  // Creates the window (hidden): OnCreate with OnCreateClient. False when a
  // step fails.
  bool Create(wxWindow* parent, wxWindowID id, const wxString& title,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_FRAME_STYLE);

  // Shows the frame; a saved placement is applied the first time only.
  virtual void ActivateFrame(bool show = true);
  // Saves the furniture's state, then destroys the window.
  bool Destroy() override;
  // Saves, in order: ribbon state, theme, "PageNavigator", placement.
  void SaveState();

  // Gives the panels and the date picker the current profile's options.
  virtual void ApplyProfileSettings();
  // A "Current View" panel shows the profile's options for its page.
  static void ApplyPanelOptions(CPNJournalCurViewDlg* panel);
  static void ApplyPanelOptions(CPNCalendarCurViewDlg* panel);
  static void ApplyPanelOptions(CPNReportCurViewDlg* panel);
  static void ApplyPanelOptions(CPNGraphCurViewDlg* panel);
  // Empty a tree and forget its seven heading items.
  void ClearReportTree();
  void ClearChartTree();

  // The navigator's selection changes (the selected page clicked again
  // reports newPage == oldPage). Not called for a selection made by code.
  virtual void OnNavigatorSelChanging(int newPage, int oldPage) = 0;
  virtual void OnNavigatorSelChanged(int newPage, int oldPage) = 0;

  // Applies the installed theme's colours to the quick views (the built-in
  // views and their drill-down children); the derived frame knows them.
  virtual void ApplyColorsToQuickViews() {}
  // After a theme change: the ribbon's colours, the quick views' colours,
  // then the whole frame repaints.
  void RepaintAfterThemeChange();

  // Runs a command as the ribbon, the quick-access strip and the menus do:
  // the active view's window first, then the frame, then the application.
  // False when nobody handled it.
  bool RouteCommand(int id, wxObject* source = nullptr);
  // Runs the update handlers for id along the same route; a command nobody
  // handles is disabled. Returns the event as the handlers left it.
  bool IsCommandEnabled(int id);
  // True when the active view's window, the frame or the application has a
  // command handler for id.
  bool HandlesCommand(int id) const override;

  // The window of the active quick view (commands reach it first); null for none.
  void SetActiveViewWindow(wxWindow* window) { m_pActiveViewWnd = window; }

  // IQuickViewHost
  wxWindow* GetViewArea() const override;
  int NextChildId() override { return m_nNextWindowId++; }
  wxWindow* GetMainWindow() const override { return const_cast<CMainFramePN*>(this); }
  // IChildViewHost
  bool IsStartingUp() const override { return false; }
  wxWindow* GetActiveQuickViewWindow() const override { return m_pActiveViewWnd.get(); }

  // Placement tracked so far (the normal rectangle even while maximised).
  const FramePlacement& GetTrackedPlacement() const { return m_trackedPlacement; }
  // Maximising is remembered as asked for: without a window manager the
  // toolkit never reports it.
  void Maximize(bool maximize = true) override;
  bool IsMaximizedState() const { return m_trackedPlacement.maximized; }

  // Furniture, for the derived frame and tests.
  wxRibbonBar* GetRibbonBar() const { return m_wndRibbonBar; }
  wxWindow* GetQuickAccessStrip() const { return m_pQuickAccessStrip; }
  const CRibbonNode* GetRibbonRoot() const { return m_pRibbonRoot.get(); }
  // The ribbon's first page gets its groups with the frame; every other page
  // gets them when it is first shown, with the theme's icons of the time and
  // its buttons' states asked for before it shows. True when the page at the
  // index was built now.
  bool BuildRibbonPage(size_t index);
  bool IsRibbonPageBuilt(size_t index) const {
    return index < m_ribbonPageBuilt.size() && m_ribbonPageBuilt[index];
  }
  wxStatusBar* GetStatusBarWnd() const { return m_wndStatusBar; }
  CPNSplitterWnd* GetSplitter() const { return m_wndSplitter; }
  CPageNavigatorEx* GetPageNavigator() const { return m_wndPageNavigator; }
  CChildView* GetChildView() const { return m_wndView; }
  CImageCtrl* GetSummaryPicture() const { return m_wndSummaryPicture; }
  CPNSummaryCurViewDlg* GetSummaryPanel() const { return m_wndSummaryCurView; }
  // The other pages' "Current View" panels are made when first needed (their
  // page shown, or asked for here), with the profile's options of the time.
  CPNJournalCurViewDlg* GetJournalPanel() const;
  // The Journal page's month column is made when first needed too (its page
  // shown, or asked for here). The ...IfMade form makes nothing. The
  // document it reads its marks from is kept for it until it is made.
  CPNDatePickerWnd* GetDatePicker() const;
  CPNDatePickerWnd* GetDatePickerIfMade() const { return m_wndDatePicker; }
  void SetDatePickerDocument(CZynDoc* doc);
  CPNCalendarCurViewDlg* GetCalendarPanel() const;
  CPNReportCurViewDlg* GetReportPanel() const;
  // The trees are made when first needed too: their page shown, or asked
  // for here (a view put into one). The ...IfMade forms make nothing: null
  // stands for a tree that holds no view yet.
  wxTreeCtrl* GetReportTree() const;
  wxTreeCtrl* GetReportTreeIfMade() const { return m_wndReportTree; }
  // Widens the navigator's column to the names of the tree's items (the open
  // reports' and charts'), as it does to its panels; never narrows it.
  void WidenNavigatorToTree(wxTreeCtrl& tree);
  CPNGraphCurViewDlg* GetGraphPanel() const;
  wxTreeCtrl* GetChartTree() const;
  wxTreeCtrl* GetChartTreeIfMade() const { return m_wndChartTree; }

  // The heading items of the report and chart sections (null until made).
  std::array<wxTreeItemId, kTreeHeadingCount> m_reportHeadings;
  std::array<wxTreeItemId, kTreeHeadingCount> m_chartHeadings;

 protected:
  // The creation steps; -1 / false make the creation fail.
  virtual int OnCreate();
  virtual bool OnCreateClient();

  // Ribbon (shell/frame/MainFrameRibbon.cpp): builds m_pRibbonRoot, the ribbon's
  // pages, the quick-access strip (m_pQuickAccessStrip, a child of the frame)
  // and the accelerators, once, right after the ribbon bar exists.
  void BuildRibbon();
  CRibbonNode* AddLargeButton(CRibbonNode* group, int command, const std::string& text, int icon);
  CRibbonNode* AddSmallButton(CRibbonNode* group, int command, const std::string& text, int icon);
  CRibbonNode* AddQuickAccessButton(CRibbonNode* toolbar, int command, const std::string& text,
                                    int icon);
  // Theme commands 10146-10148 and their radio check (MainFrameRibbon.cpp).
  void OnThemeCommand(wxCommandEvent& event);
  void OnUpdateThemeCommand(wxUpdateUIEvent& event);
  // Gives the ribbon the installed theme's colours (MainFrameRibbon.cpp).
  void ApplyThemeToRibbon();
  // The icons, the help button and the quick-access strip on the palette the
  // ribbon's art already has.
  void ApplyThemeToRibbonWidgets();

  // Notifications of the trees 1000 and 1001; the derived frame handles them.
  virtual void OnTreeSelChanged(wxTreeEvent& event);
  virtual void OnTreeKeyDown(wxTreeEvent& event);
  virtual void OnTreeRightClick(wxTreeEvent& event);

  // Routing: the active view's window sees commands and update requests first;
  // update requests nobody answers disable commands nobody handles.
  bool TryBefore(wxEvent& event) override;
  bool TryAfter(wxEvent& event) override;

  // --- members, in the order of the original layout ---
  wxRibbonBar* m_wndRibbonBar = nullptr;
  std::unique_ptr<CRibbonNode> m_pRibbonRoot;
  // The ribbon's icons, painted and themed once (shell/frame/Themes.h).
  std::unique_ptr<CThemedIconCache> m_pRibbonIcons;
  std::vector<bool> m_ribbonPageBuilt;  // by page: its groups are made
  wxWindow* m_pQuickAccessStrip = nullptr;
  CPNSplitterWnd* m_wndSplitter = nullptr;
  wxStatusBar* m_wndStatusBar = nullptr;
  CPageNavigatorEx* m_wndPageNavigator = nullptr;
  CChildView* m_wndView = nullptr;  // the view area
  CPNSummaryCurViewDlg* m_wndSummaryCurView = nullptr;
  CImageCtrl* m_wndSummaryPicture = nullptr;
  CPNJournalCurViewDlg* m_wndJournalCurView = nullptr;
  CPNDatePickerWnd* m_wndDatePicker = nullptr;
  CZynDoc* m_pDatePickerDoc = nullptr;  // handed to the picker when made
  CPNCalendarCurViewDlg* m_wndCalendarCurView = nullptr;
  CPNReportCurViewDlg* m_wndReportCurView = nullptr;
  wxTreeCtrl* m_wndReportTree = nullptr;
  CPNGraphCurViewDlg* m_wndGraphCurView = nullptr;
  wxTreeCtrl* m_wndChartTree = nullptr;
  FramePlacement m_savedPlacement;    // loaded in OnCreate, applied once
  FramePlacement m_trackedPlacement;  // the last normal rectangle

  wxWeakRef<wxWindow> m_pActiveViewWnd;  // null again once the window is gone
  int m_nNextWindowId = kFirstChildId;

 private:
  void LayoutFurniture();
  bool CreateStatusBarPanes();
  void UpdateLockIndicators();
  void LoadPlacement();
  void SavePlacement() const;
  void LoadRibbonState();
  void SaveRibbonState() const;
  void LoadNavigatorState();
  void SaveNavigatorState() const;
  void TrackPlacement(wxEvent& event);
  void OnIdle(wxIdleEvent& event);
  wxTreeCtrl* CreateTree(wxWindow* parent, int id);
  void ClearTree(wxTreeCtrl* tree, std::array<wxTreeItemId, kTreeHeadingCount>& headings);
  bool IsFromActiveView(const wxEvent& event) const;

  bool m_bStateSaved = false;
  bool m_bWmMaximized = false;  // the window manager reported a maximised frame
  long long m_lastLockPoll = 0;
  bool m_bRouting = false;  // a command on its way through the active view
  std::array<bool, 3> m_lockShown{};  // CAP, NUM, SCRL as shown
};
