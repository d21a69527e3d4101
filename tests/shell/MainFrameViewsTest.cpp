// The main window's quick views under a display: the built-in views, the
// history with Back and Next, the navigator following the shown view, the
// Journal's picker, the report and chart trees and the colours of a theme.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/MonthGrid.h"
#include "controls/WizardSheet.h"
#include "core/profile/UserProfile.h"
#include "platform/Clock.h"
#include "shell/frame/FeatureTable.h"
#include "shell/frame/MainFrame.h"
#include "shell/navigator/NavigatorPanels.h"
#include "shell/navigator/PNDatePickerWnd.h"
#include "shell/navigator/PageNavigatorEx.h"
#include "shell/frame/QVBaseWnd.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/Themes.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/shell/TestFrame.h"
#include "tests/support/GalleryApp.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

// Counts of the calls each named view received.
struct ViewCalls {
  std::map<std::string, int> refresh;
  std::map<std::string, int> applyColors;
};

// A view window that counts its Refresh and ApplyColors calls.
class CCountingView : public CQVBaseWnd {
 public:
  CCountingView(CZynDoc* doc, int kind, std::string name, ViewCalls& calls)
      : CQVBaseWnd(doc, kind), m_name(std::move(name)), m_calls(calls) {}
  void Refresh() override { ++m_calls.refresh[m_name]; }
  void ApplyColors() override { ++m_calls.applyColors[m_name]; }

 private:
  std::string m_name;
  ViewCalls& m_calls;
};

// The main frame with its posted commands, drill-downs and popups recorded
// and, when asked, counting view windows instead of the built-in ones.
class CViewsFrame : public CMainFrame {
 public:
  struct Popup {
    std::string name;
    std::vector<std::pair<int, std::string>> items;
  };

  bool countingViews = false;
  ViewCalls calls;
  std::vector<int> posted;
  std::vector<std::pair<CQuickView*, CQuickView*>> drillDowns;
  std::vector<Popup> popups;
  int navNotifications = 0;

  void OnNavigatorSelChanging(int newPage, int oldPage) override {
    ++navNotifications;
    CMainFrame::OnNavigatorSelChanging(newPage, oldPage);
  }
  void OnNavigatorSelChanged(int newPage, int oldPage) override {
    ++navNotifications;
    CMainFrame::OnNavigatorSelChanged(newPage, oldPage);
  }
  wxTreeCtrl* ContextTree() const { return m_pContextTree; }
  wxTreeItemId ContextItem() const { return m_hContextItem; }

 protected:
  CQVBaseWnd* CreateBuiltinViewWindow(int index) override {
    if (!countingViews) return CMainFrame::CreateBuiltinViewWindow(index);
    static const char* const names[] = {"Summary", "Journal", "Calendar", "Reports", "Charts"};
    static const int kinds[] = {kQVKindSummary, kQVKindJournal, kQVKindCalendar, kQVKindCatalogue,
                                kQVKindCatalogue};
    return new CCountingView(&GetDocument(), kinds[index], names[index], calls);
  }
  void ShowTreePopup(wxMenu& menu, const char* name, const wxPoint&) override {
    Popup popup{name, {}};
    for (const wxMenuItem* item : menu.GetMenuItems())
      popup.items.emplace_back(item->GetId(), item->GetItemLabel().utf8_string());
    popups.push_back(popup);
  }
  void PostFrameCommand(int id) override { posted.push_back(id); }
  void AddDrillDownChild(CQuickView* parent, CQuickView* child) override {
    drillDowns.emplace_back(parent, child);
  }
};

class MainFrameViewsTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    savedProfile_ = g_currentProfile;
  }
  void TearDown() override {
    if (frame_) {
      frame_->DestroyBuiltinViews();
      reportViews_.clear();  // their items went with the trees
      frame_->Destroy();
      frame_ = nullptr;
      for (int i = 0; i < 5; ++i) wxYield();
    }
    g_currentProfile = savedProfile_;
    UninstallPaintManager();
    ResetThemeColors();
    ZolmTest::TearDown();
  }

  // A shown frame past its start-up, with the built-in views made and the
  // Summary shown.
  CViewsFrame* MakeFrame(bool countingViews = false) {
    frame_ = new CViewsFrame;
    frame_->countingViews = countingViews;
    if (!frame_->LoadFrame()) {
      ADD_FAILURE() << "the frame was not created";
      return nullptr;
    }
    frame_->ActivateFrame(true);
    PumpUntil([this] { return frame_->IsShown() && frame_->GetSize().x > 0; });
    frame_->CreateBuiltinViews();
    frame_->ActivateActiveView();
    frame_->SetStarting(false);
    gallery_support::PumpEvents(50);
    return frame_;
  }

  std::vector<std::string> HistoryNames() const {
    std::vector<std::string> names;
    for (const CQuickView* view : frame_->GetHistory()) names.push_back(view->GetName());
    return names;
  }
  std::string ActiveName() const {
    return frame_->GetActiveView() ? frame_->GetActiveView()->GetName() : std::string("(none)");
  }
  // Clicks a page button of the navigator as the user does.
  void ClickPage(int page) {
    CPageNavigatorEx* nav = frame_->GetPageNavigator();
    const wxRect rect = nav->GetButtonRect(page);
    ClickNavigator(nav, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
  }
  // A report (or chart) view under a category item of the tree.
  CQuickView* AddTreeView(wxTreeCtrl* tree, int page, const char* name, wxTreeItemId& item) {
    if (!category_.IsOk())
      category_ = tree->AppendItem(tree->GetRootItem(), "Category");
    auto* window = new CCountingView(&frame_->GetDocument(), kQVKindWorkoutList, name, frame_->calls);
    reportViews_.push_back(std::unique_ptr<CQuickView>(CreateQuickView(window, name, FALSE)));
    CQuickView* view = reportViews_.back().get();
    view->m_nPage = page;
    item = tree->AppendItem(category_, name, -1, -1, new CQuickViewItemData(view));
    view->m_hTreeItem = item;
    return view;
  }
  static void SendTreeKey(wxTreeCtrl* tree, int keyCode) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = keyCode;
    wxTreeEvent event(wxEVT_TREE_KEY_DOWN, tree, tree->GetSelection());
    event.SetKeyEvent(key);
    tree->GetEventHandler()->ProcessEvent(event);
  }

  CViewsFrame* frame_ = nullptr;
  std::vector<std::unique_ptr<CQuickView>> reportViews_;
  wxTreeItemId category_;
  CUserProfile savedProfile_;
};

// --- History ------------------------------------------------------------------

TEST_F(MainFrameViewsTest, BackAndNextWalkTheHistoryAndASwitchFromTheMiddleDropsTheRest) {
  ASSERT_TRUE(MakeFrame());
  CPageNavigatorEx* nav = frame_->GetPageNavigator();
  auto enabled = [this](int id) { return frame_->IsCommandEnabled(id); };

  EXPECT_EQ(ActiveName(), "Summary");
  EXPECT_EQ(HistoryNames(), std::vector<std::string>{"Summary"});
  for (int id : {ID_VIEW_BACK, ID_VIEW_BACK_ALT, ID_VIEW_NEXT, ID_VIEW_NEXT_ALT})
    EXPECT_FALSE(enabled(id)) << id;

  frame_->ShowBuiltinView(kViewJournal, TRUE);
  frame_->ShowBuiltinView(kViewCalendar, TRUE);
  EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"Summary", "Journal", "Calendar"}));
  EXPECT_EQ(nav->GetSelectedPage(), kPageCalendar);
  EXPECT_TRUE(enabled(ID_VIEW_BACK));
  EXPECT_FALSE(enabled(ID_VIEW_NEXT));

  // Back through both of its ids.
  EXPECT_TRUE(frame_->RouteCommand(ID_VIEW_BACK));
  EXPECT_EQ(ActiveName(), "Journal");
  EXPECT_TRUE(frame_->RouteCommand(ID_VIEW_BACK_ALT));
  EXPECT_EQ(ActiveName(), "Summary");
  EXPECT_EQ(frame_->GetHistoryPos(), 0);
  EXPECT_EQ(nav->GetSelectedPage(), kPageSummary);
  EXPECT_EQ(HistoryNames().size(), 3u);  // Back only moves
  EXPECT_FALSE(enabled(ID_VIEW_BACK_ALT));
  EXPECT_TRUE(enabled(ID_VIEW_NEXT));
  EXPECT_TRUE(enabled(ID_VIEW_NEXT_ALT));

  // Only the shown view's window is visible, and commands reach it.
  CQuickView* summary = frame_->GetBuiltinView(kViewSummary);
  EXPECT_TRUE(summary->GetWindow()->IsShown());
  EXPECT_FALSE(frame_->GetBuiltinView(kViewJournal)->GetWindow()->IsShown());
  EXPECT_FALSE(frame_->GetBuiltinView(kViewCalendar)->GetWindow()->IsShown());
  EXPECT_EQ(frame_->GetActiveQuickViewWindow(), summary->GetWindow());
  EXPECT_EQ(summary->GetWindow()->GetSize(), frame_->GetViewArea()->GetClientSize());

  EXPECT_TRUE(frame_->RouteCommand(ID_VIEW_NEXT_ALT));
  EXPECT_EQ(ActiveName(), "Journal");
  EXPECT_TRUE(frame_->RouteCommand(ID_VIEW_BACK));

  // Reports from the first entry: Journal and Calendar are gone.
  frame_->ShowBuiltinView(kViewReports, TRUE);
  EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"Summary", "Report"}));
  EXPECT_EQ(nav->GetSelectedPage(), kPageReports);
  EXPECT_TRUE(enabled(ID_VIEW_BACK));
  EXPECT_FALSE(enabled(ID_VIEW_NEXT));
  EXPECT_FALSE(enabled(ID_VIEW_NEXT_ALT));
  // A disabled Next does nothing, whatever sends it.
  frame_->RouteCommand(ID_VIEW_NEXT);
  EXPECT_EQ(ActiveName(), "Report");
  EXPECT_EQ(frame_->navNotifications, 0);  // the navigator followed silently
}

TEST_F(MainFrameViewsTest, ShowingTheActiveViewAgainRefreshesItWithoutAHistoryEntry) {
  ASSERT_TRUE(MakeFrame(/*countingViews=*/true));
  ViewCalls& calls = frame_->calls;
  calls.refresh.clear();

  frame_->ShowBuiltinView(kViewSummary, TRUE);
  EXPECT_EQ(calls.refresh["Summary"], 1);
  frame_->ShowBuiltinView(kViewSummary, FALSE);
  EXPECT_EQ(calls.refresh["Summary"], 1);
  frame_->ShowView(frame_->GetBuiltinView(kViewSummary));
  EXPECT_EQ(calls.refresh["Summary"], 2);
  EXPECT_EQ(frame_->GetHistory().size(), 1u);

  // The navigator's page clicked again shows it anew without a refresh;
  // another page's view made once is refreshed when it comes back.
  ClickPage(kPageSummary);
  EXPECT_EQ(calls.refresh["Summary"], 2);
  frame_->ShowBuiltinView(kViewCalendar, TRUE);
  EXPECT_EQ(calls.refresh["Calendar"], 1);  // made, then activated
  frame_->GoBack();
  EXPECT_EQ(calls.refresh["Summary"], 3);  // activation refreshes a made window
  EXPECT_EQ(frame_->GetHistory().size(), 2u);
}

TEST_F(MainFrameViewsTest, MonitorCommandsRunTheWizardAndADownloadRefreshesTheView) {
  ASSERT_TRUE(MakeFrame(/*countingViews=*/true));
  ViewCalls& calls = frame_->calls;
  struct Case {
    int command;
    const char* title;
    std::vector<UINT> modePages;
    int refreshes;
  } cases[] = {
      {10025, "Heart Rate Monitor - Download Exercise Files", {1029, 1012}, 1},
      {10028, "Heart Rate Monitor - Update General Settings", {198}, 0},
      {10029, "Heart Rate Monitor - Update Exercise Settings", {199}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    calls.refresh.clear();
    std::vector<UINT> pages;
    std::string title;
    CAnswerDialogs wizard([&](wxDialog* d) {
      title = d->GetTitle().utf8_string();
      if (auto* sheet = dynamic_cast<CWizardSheet*>(d))
        for (std::size_t i = 4; i < sheet->GetPages().size(); ++i)
          pages.push_back(sheet->GetPages()[i]->GetTemplateId());
      return int(wxID_CANCEL);
    });
    wxCommandEvent command(wxEVT_MENU, c.command);
    frame_->ProcessWindowEvent(command);
    EXPECT_EQ(wizard.calls, 1);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(pages, c.modePages);
    EXPECT_EQ(calls.refresh["Summary"], c.refreshes);
  }
}

TEST_F(MainFrameViewsTest, DestroyedViewsLeaveNothingForBackNextOrRemove) {
  ASSERT_TRUE(MakeFrame());
  frame_->ShowBuiltinView(kViewJournal, TRUE);
  frame_->ShowBuiltinView(kViewCalendar, TRUE);
  wxTreeCtrl* tree = frame_->GetReportTree();
  wxTreeItemId before;
  AddTreeView(tree, kViewReports, "Before", before);
  tree->SelectItem(before);
  SendTreeKey(tree, WXK_DELETE);  // the tree context names the item
  frame_->posted.clear();

  frame_->DestroyBuiltinViews();
  category_ = wxTreeItemId();  // went with the tree
  EXPECT_EQ(frame_->ContextTree(), nullptr);
  EXPECT_FALSE(frame_->ContextItem().IsOk());

  // A report view shown before the built-in views are made again (as the
  // saved views are loaded first) must not lead Back to a view that is gone.
  wxTreeItemId item;
  CQuickView* report = AddTreeView(tree, kViewReports, "R", item);
  frame_->ShowView(report);
  EXPECT_EQ(frame_->GetActiveView(), report);
  EXPECT_FALSE(frame_->CanGoBack());
  frame_->GoBack();
  EXPECT_EQ(frame_->GetActiveView(), report);

  frame_->CreateBuiltinViews();
  EXPECT_EQ(HistoryNames(), std::vector<std::string>{"Summary"});
}

// --- Navigator ------------------------------------------------------------------

TEST_F(MainFrameViewsTest, NavigatorClicksShowThePagesViewButNotWhileStarting) {
  ASSERT_TRUE(MakeFrame());
  frame_->SetStarting(true);
  ClickPage(kPageCalendar);
  EXPECT_EQ(ActiveName(), "Summary");
  EXPECT_EQ(frame_->GetBuiltinView(kViewCalendar), nullptr);

  frame_->SetStarting(false);
  ClickPage(kPageJournal);
  EXPECT_EQ(ActiveName(), "Journal");
  ClickPage(kPageGraphs);
  EXPECT_EQ(ActiveName(), "Charts");
  EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"Summary", "Journal", "Charts"}));

  // The view's panels send their clicks to the view's window.
  EXPECT_EQ(frame_->GetJournalPanel()->GetOwner(), frame_->GetBuiltinView(kViewJournal)->GetWindow());
  EXPECT_EQ(frame_->GetDatePicker()->GetOwner(), frame_->GetBuiltinView(kViewJournal)->GetWindow());
  EXPECT_EQ(frame_->GetGraphPanel()->GetOwner(), frame_->GetBuiltinView(kViewCharts)->GetWindow());
  EXPECT_EQ(frame_->GetCalendarPanel()->GetOwner(), nullptr);  // no Calendar yet
  // Once the views are gone the panels no longer name them.
  frame_->DestroyBuiltinViews();
  EXPECT_EQ(frame_->GetJournalPanel()->GetOwner(), nullptr);
  EXPECT_EQ(frame_->GetDatePicker()->GetOwner(), nullptr);
  EXPECT_EQ(frame_->GetGraphPanel()->GetOwner(), nullptr);
  EXPECT_EQ(frame_->GetActiveView(), nullptr);
  EXPECT_FALSE(frame_->CanGoBack());
}

TEST_F(MainFrameViewsTest, FirstJournalSwitchScrollsThePickerToEndWithTodaysMonth) {
  // 1 March 2009: thirty-day steps back from it land in January, not
  // December or February, so only counting months puts March last.
  SetClockForTest(1235908800);  // 2009-03-01 12:00 UTC
  ASSERT_TRUE(MakeFrame());
  frame_->SetSize(frame_->GetSize().x, 1000);
  gallery_support::PumpEvents(50);
  CPNDatePickerWnd* picker = frame_->GetDatePicker();
  ASSERT_TRUE(picker);
  EXPECT_FALSE(picker->IsMarkingEnabled());
  picker->SetAnchorMonth(SGridMonth{2005, 6});

  // Not while starting: the one scroll of the run is still to come.
  frame_->SetStarting(true);
  ClickPage(kPageJournal);
  EXPECT_EQ(picker->GetLayout().LastMonth(), (SGridMonth{2005, 6}));
  ClickPage(kPageSummary);
  frame_->SetStarting(false);

  const int monthsBefore = picker->GetMonthCount();
  ClickPage(kPageJournal);
  EXPECT_GE(monthsBefore, 2);  // else a 30-day step could not go wrong
  EXPECT_EQ(ActiveName(), "Journal");
  EXPECT_EQ(picker->GetLayout().LastMonth(), (SGridMonth{2009, 3}))
      << "months shown: " << picker->GetMonthCount();
  EXPECT_TRUE(picker->IsMarkingEnabled());  // the Journal marks its days

  // Once per run.
  picker->SetAnchorMonth(SGridMonth{2005, 6});
  ClickPage(kPageSummary);
  ClickPage(kPageJournal);
  EXPECT_EQ(ActiveName(), "Journal");
  EXPECT_EQ(picker->GetLayout().LastMonth(), (SGridMonth{2005, 6}));
}

// --- Trees ------------------------------------------------------------------------

TEST_F(MainFrameViewsTest, TreeSelectionByTheUserShowsTheViewByCodeRunsNoHandler) {
  ASSERT_TRUE(MakeFrame(/*countingViews=*/true));
  wxTreeCtrl* tree = frame_->GetReportTree();
  wxTreeItemId itemA, itemB;
  CQuickView* viewA = AddTreeView(tree, kViewReports, "A", itemA);
  CQuickView* viewB = AddTreeView(tree, kViewReports, "B", itemB);
  frame_->ShowBuiltinView(kViewReports, TRUE);
  CQuickView* reports = frame_->GetBuiltinView(kViewReports);

  // The user picks B: its window is not made yet, so it becomes a
  // drill-down of Reports, then shows.
  tree->SelectItem(itemB);
  EXPECT_EQ(frame_->GetActiveView(), viewB);
  ASSERT_EQ(frame_->drillDowns.size(), 1u);
  EXPECT_EQ(frame_->drillDowns[0], std::make_pair(reports, viewB));

  // The frame shows A: the tree follows without the handler acting (it
  // would refresh A, the view it finds active).
  frame_->calls.refresh.clear();
  frame_->ShowView(viewA);
  EXPECT_EQ(frame_->GetActiveView(), viewA);
  EXPECT_EQ(tree->GetSelection(), itemA);
  EXPECT_EQ(frame_->calls.refresh["A"], 0);
  EXPECT_EQ(frame_->drillDowns.size(), 1u);
  EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"Summary", "Report", "B", "A"}));

  // Back to B selects B's item, again quietly; showing Reports clears it.
  frame_->GoBack();
  EXPECT_EQ(tree->GetSelection(), itemB);
  EXPECT_EQ(frame_->calls.refresh["B"], 1);  // its activation only
  EXPECT_EQ(frame_->drillDowns.size(), 1u);
  frame_->ShowView(reports);
  EXPECT_FALSE(tree->GetSelection().IsOk());
  EXPECT_EQ(frame_->GetPageNavigator()->GetSelectedPage(), kPageReports);

  // A category carries no view: nothing happens.
  tree->SelectItem(category_);
  EXPECT_EQ(frame_->GetActiveView(), reports);
}

TEST_F(MainFrameViewsTest, TreeKeysDeletePostsRemoveTabFocusesTheView) {
  ASSERT_TRUE(MakeFrame());
  wxTreeCtrl* tree = frame_->GetReportTree();
  wxTreeItemId item;
  AddTreeView(tree, kViewReports, "A", item);

  // Delete on a category with children: nothing.
  tree->SelectItem(category_);
  SendTreeKey(tree, WXK_DELETE);
  EXPECT_TRUE(frame_->posted.empty());

  tree->SelectItem(item);
  frame_->ShowBuiltinView(kViewSummary, FALSE);
  SendTreeKey(tree, WXK_DELETE);
  EXPECT_EQ(frame_->posted, std::vector<int>{ID_TREE_REMOVE});
  EXPECT_EQ(frame_->ContextTree(), tree);
  EXPECT_EQ(frame_->ContextItem(), item);

  // The chart tree knows Delete too.
  wxTreeCtrl* charts = frame_->GetChartTree();
  const wxTreeItemId chart = charts->AppendItem(charts->GetRootItem(), "Chart");
  charts->SelectItem(chart);
  SendTreeKey(charts, WXK_DELETE);
  EXPECT_EQ(frame_->posted, (std::vector<int>{ID_TREE_REMOVE, ID_TREE_REMOVE}));
  EXPECT_EQ(frame_->ContextTree(), charts);

  // Tab in the report tree (its page shown): the focus goes to the shown
  // view's window.
  frame_->GetPageNavigator()->SelectPage(kPageReports);
  wxWindow* view = frame_->GetActiveView()->GetWindow();
  ASSERT_TRUE(view);
  const bool focused = PumpUntil([&] {
    if (wxWindow::FindFocus() == tree) return true;
    frame_->Raise();
    tree->SetFocus();
    return false;
  });
  ASSERT_TRUE(focused);
  SendTreeKey(tree, WXK_TAB);
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == view; }));
}

TEST_F(MainFrameViewsTest, RightClickOnALeafShowsTheTreePopup) {
  ASSERT_TRUE(MakeFrame());
  wxTreeCtrl* tree = frame_->GetReportTree();
  wxTreeItemId item;
  AddTreeView(tree, kViewReports, "A", item);

  // A category with children shows nothing.
  wxTreeEvent onCategory(wxEVT_TREE_ITEM_RIGHT_CLICK, tree, category_);
  tree->GetEventHandler()->ProcessEvent(onCategory);
  EXPECT_TRUE(frame_->popups.empty());

  wxTreeEvent onItem(wxEVT_TREE_ITEM_RIGHT_CLICK, tree, item);
  onItem.SetPoint(wxPoint(10, 10));
  tree->GetEventHandler()->ProcessEvent(onItem);
  ASSERT_EQ(frame_->popups.size(), 1u);
  EXPECT_EQ(frame_->popups[0].name, "MainFrameTreeCtrl");
  EXPECT_EQ(frame_->popups[0].items,
            (std::vector<std::pair<int, std::string>>{{ID_TREE_REMOVE, "&Remove"},
                                                      {ID_TREE_REMOVE_ALL, "Remove &All"}}));
  EXPECT_EQ(frame_->ContextTree(), tree);
  EXPECT_EQ(frame_->ContextItem(), item);
  EXPECT_TRUE(frame_->posted.empty());  // the popup's choice runs the command
}

// --- Colours ----------------------------------------------------------------------

TEST_F(MainFrameViewsTest, ThemeCommandAppliesColoursToEveryMadeViewAndItsDrillDowns) {
  ASSERT_TRUE(MakeFrame(/*countingViews=*/true));
  ViewCalls& calls = frame_->calls;
  frame_->ShowBuiltinView(kViewCalendar, TRUE);
  frame_->ShowBuiltinView(kViewReports, TRUE);
  // A drill-down of Reports with its window, and one without.
  wxTreeCtrl* tree = frame_->GetReportTree();
  wxTreeItemId madeItem, lazyItem;
  CQuickView* made = AddTreeView(tree, kViewReports, "Made", madeItem);
  CQuickView* lazy = AddTreeView(tree, kViewReports, "Lazy", lazyItem);
  frame_->ShowView(made);
  frame_->GetBuiltinView(kViewReports)->m_children = {made, lazy};
  frame_->ShowBuiltinView(kViewSummary, FALSE);
  calls.applyColors.clear();

  EXPECT_TRUE(frame_->RouteCommand(ID_THEME_BLUE));
  EXPECT_EQ(calls.applyColors, (std::map<std::string, int>{
                                   {"Summary", 1}, {"Calendar", 1}, {"Reports", 1}, {"Made", 1}}));
  EXPECT_EQ(frame_->GetBuiltinView(kViewJournal), nullptr);
  EXPECT_FALSE(lazy->GetWindow()->IsCreated());
  frame_->GetBuiltinView(kViewReports)->m_children.clear();

  // A chart opened from its catalogue and no longer anyone's drill-down
  // takes the new colours too (its period box stayed blue in Black).
  wxTreeCtrl* charts = frame_->GetChartTree();
  category_ = charts->AppendItem(charts->GetRootItem(), "Workout");
  wxTreeItemId chartItem;
  CQuickView* chart = AddTreeView(charts, kViewCharts, "Chart", chartItem);
  frame_->ShowView(chart);
  frame_->ShowBuiltinView(kViewSummary, FALSE);
  calls.applyColors.clear();
  EXPECT_TRUE(frame_->RouteCommand(ID_THEME_BLACK));
  EXPECT_EQ(calls.applyColors["Chart"], 1);
  EXPECT_EQ(calls.applyColors["Made"], 1);
}

}  // namespace
