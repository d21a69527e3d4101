// The main frame base under a display: its furniture and layout, command
// routing and update states, the navigator's notifications, the profile's
// options reaching the panels, and the state that survives a restart.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/statusbr.h>
#include <wx/stdpaths.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/ImageCtrl.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/Registry.h"
#include "shell/navigator/NavigatorPanels.h"
#include "shell/navigator/PNDatePickerWnd.h"
#include "shell/navigator/PNSplitterWnd.h"
#include "shell/navigator/PageNavigatorEx.h"
#include "shell/frame/Themes.h"
#include "tests/shell/TestFrame.h"
#include "tests/support/GalleryApp.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"

namespace {

class MainFrameTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    UninstallPaintManager();
    savedProfile_ = g_currentProfile;
  }
  void TearDown() override {
    CTestFrame::Close(frame_);
    CTestFrame::Close(second_);
    g_currentProfile = savedProfile_;
    UninstallPaintManager();
    ResetThemeColors();
    ZolmTest::TearDown();
  }

  CTestFrame* MakeFrame() {
    CTestFrame* frame = CTestFrame::Make();
    EXPECT_NE(frame, nullptr);
    if (frame) PumpUntil([frame] { return frame->IsShown() && frame->GetSize().x > 0; });
    gallery_support::PumpEvents(100);
    return frame;
  }

  // A second start's frame: the navigator's button count the first one
  // saved needs no panel's height, so the later pages' panels are not made.
  CTestFrame* MakeFrameWithLatePanelsUnmade() {
    CTestFrame* first = MakeFrame();
    if (!first) return nullptr;
    CTestFrame::Close(first);  // saves the navigator's button count
    return MakeFrame();
  }

  static wxPoint Centre(const wxRect& rect) {
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
  }

  CTestFrame* frame_ = nullptr;
  CTestFrame* second_ = nullptr;
  CUserProfile savedProfile_;
};

// --- Layout ---------------------------------------------------------------

TEST_F(MainFrameTest, FurnitureIsLaidOutRibbonOnTopNavigatorLeftViewRight) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);

  wxRibbonBar* ribbon = frame_->GetRibbonBar();
  ASSERT_NE(ribbon, nullptr);
  EXPECT_EQ(ribbon->GetId(), ID_RIBBON_BAR);
  CPNSplitterWnd* splitter = frame_->GetSplitter();
  ASSERT_NE(splitter, nullptr);
  // Only the quick-access strip may stand above the ribbon; the splitter
  // fills the rest down to the status bar.
  const int ribbonTop = ribbon->GetPosition().y;
  if (wxWindow* strip = frame_->GetQuickAccessStrip()) {
    EXPECT_LE(strip->GetRect().GetBottom(), ribbonTop);
  } else {
    EXPECT_EQ(ribbonTop, 0);
  }
  EXPECT_GT(ribbon->GetSize().y, 0);
  EXPECT_EQ(splitter->GetPosition().y, ribbon->GetRect().GetBottom() + 1);
  EXPECT_EQ(splitter->GetRect().GetBottom() + 1, frame_->GetClientSize().y);

  // The splitter: navigator 230 px, the 4-px bar, the view area.
  EXPECT_EQ(splitter->GetColumnWidth(), 230);
  EXPECT_EQ(splitter->GetColumnMinWidth(), 0);
  EXPECT_EQ(splitter->GetPane(0), frame_->GetPageNavigator());
  EXPECT_EQ(splitter->GetPane(1), frame_->GetChildView());
  EXPECT_EQ(frame_->GetViewArea(), frame_->GetChildView());
  EXPECT_EQ(frame_->GetPageNavigator()->GetRect(), wxRect(0, 0, 230, splitter->GetClientSize().y));
  EXPECT_EQ(frame_->GetChildView()->GetPosition(), wxPoint(234, 0));
  EXPECT_EQ(splitter->GetBarRect().width, 4);

  // The status bar: message, CAP, NUM, SCRL; a lock that is off shows nothing.
  wxStatusBar* status = frame_->GetStatusBarWnd();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->GetId(), ID_STATUS_BAR);
  ASSERT_EQ(status->GetFieldsCount(), 4);
  const char* const locks[] = {"CAP", "NUM", "SCRL"};
  for (int i = 1; i <= 3; ++i) {
    const wxString text = status->GetStatusText(i);
    EXPECT_TRUE(text.empty() || text == locks[i - 1]) << text;
    wxRect field;
    ASSERT_TRUE(status->GetFieldRect(i, field));
    EXPECT_GE(field.width, status->GetTextExtent(locks[i - 1]).x);
  }
}

TEST_F(MainFrameTest, RibbonPanelsStayLaidOutWhenTheSavedStateShowsThem) {
  frame_ = MakeFrame();
  ASSERT_NE(frame_, nullptr);
  CTestFrame::Close(frame_);  // saves the ribbon's state: panels shown
  frame_ = MakeFrame();
  ASSERT_NE(frame_, nullptr);
  wxRibbonBar* bar = frame_->GetRibbonBar();
  ASSERT_TRUE(bar->ArePanelsShown());
  wxRibbonPage* page = bar->GetPage(0);
  ASSERT_NE(page, nullptr);
  int panels = 0;
  for (wxWindow* child : page->GetChildren()) {
    if (auto* panel = dynamic_cast<wxRibbonPanel*>(child)) {
      ++panels;
      EXPECT_FALSE(panel->IsMinimised()) << panel->GetLabel();
      // As wide as its best size: its buttons show, not a collapsed strip.
      EXPECT_GE(panel->GetSize().x, panel->GetBestSize().x) << panel->GetLabel();
      EXPECT_GT(panel->GetSize().y, 40) << panel->GetLabel();
    }
  }
  EXPECT_GT(panels, 0);
}

TEST_F(MainFrameTest, StatusBarShowsCapsLockWhileItIsOn) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  wxStatusBar* status = frame_->GetStatusBarWnd();
  ASSERT_TRUE(status->GetStatusText(1).empty());
  CTestInput sim;
  auto toggleCaps = [&] {
    sim.KeyDown(WXK_CAPITAL);
    sim.KeyUp(WXK_CAPITAL);
  };
  toggleCaps();
  EXPECT_TRUE(PumpUntil([&] {
    wxWakeUpIdle();
    return status->GetStatusText(1) == "CAP";
  }));
  toggleCaps();
  EXPECT_TRUE(PumpUntil([&] {
    wxWakeUpIdle();
    return status->GetStatusText(1).empty();
  }));
  EXPECT_TRUE(status->GetStatusText(3).empty());
}

TEST_F(MainFrameTest, NavigatorHoldsTheFivePagesWithTheirPanes) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  CPageNavigatorEx* nav = frame_->GetPageNavigator();

  struct PaneRow {
    std::string caption;
    wxWindow* window;
  };
  struct PageRow {
    std::string caption;
    int large, small;
    std::vector<PaneRow> panes;
  };
  const std::vector<PageRow> expected = {
      {"Summary", 2120, 2130,
       {{"", frame_->GetSummaryPicture()}, {"Current View", frame_->GetSummaryPanel()}}},
      {"Journal", 2124, 2127,
       {{"", frame_->GetDatePicker()}, {"Current View", frame_->GetJournalPanel()}}},
      {"Calendar", 2147, 2129, {{"Current View", frame_->GetCalendarPanel()}}},
      {"Reports", 372, 371,
       {{"Current Reports", frame_->GetReportTree()}, {"Current View", frame_->GetReportPanel()}}},
      {"Graphs", 232, 233,
       {{"Current Graphs", frame_->GetChartTree()}, {"Current View", frame_->GetGraphPanel()}}},
  };
  ASSERT_EQ(nav->GetPageCount(), 5);
  for (int page = 0; page < 5; ++page) {
    SCOPED_TRACE(expected[page].caption);
    const PageRow& row = expected[page];
    EXPECT_EQ(nav->GetPageCaption(page), row.caption);
    EXPECT_EQ(nav->GetPageLargeIcon(page), row.large);
    EXPECT_EQ(nav->GetPageSmallIcon(page), row.small);
    ASSERT_TRUE(nav->GetPageLargeBitmap(page).IsOk());
    EXPECT_EQ(nav->GetPageLargeBitmap(page).GetSize(), wxSize(24, 24));
    EXPECT_EQ(nav->GetPageSmallBitmap(page).GetSize(), wxSize(16, 16));
    ASSERT_EQ(nav->GetPaneCount(page), static_cast<int>(row.panes.size()));

    nav->SelectPage(page);
    for (int pane = 0; pane < nav->GetPaneCount(page); ++pane) {
      ASSERT_NE(row.panes[pane].window, nullptr);
      EXPECT_EQ(nav->GetPaneWindow(page, pane), row.panes[pane].window);
      EXPECT_EQ(row.panes[pane].window->GetParent(), nav);
      EXPECT_EQ(nav->GetPaneCaption(page, pane), row.panes[pane].caption);
      EXPECT_TRUE(row.panes[pane].window->IsShown());
      if (row.panes[pane].caption == "Current View") {
        // As high as its panel's client area plus 20 pixels, and the panel
        // shows at its full height below the caption bar.
        const int client = row.panes[pane].window->GetClientSize().y;
        EXPECT_EQ(nav->GetPaneHeight(page, pane), client + 20);
        EXPECT_EQ(nav->GetPaneRect(page, pane).height, client + 20);
      }
    }
  }
  // The panels carry the ids of their dialogs.
  EXPECT_EQ(frame_->GetSummaryPanel()->GetId(), 2178);
  EXPECT_EQ(frame_->GetJournalPanel()->GetId(), 2150);
  EXPECT_EQ(frame_->GetCalendarPanel()->GetId(), 2174);
  EXPECT_EQ(frame_->GetReportPanel()->GetId(), 2169);
  EXPECT_EQ(frame_->GetGraphPanel()->GetId(), 2159);
  // Only the selected page's panes show.
  nav->SelectPage(kPageSummary);
  EXPECT_FALSE(frame_->GetChartTree()->IsShown());
  EXPECT_TRUE(frame_->GetSummaryPicture()->IsShown());
}

TEST_F(MainFrameTest, TreesCarryTheSectionImagesAndClearToEmpty) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  struct TreeRow {
    wxTreeCtrl* tree;
    int id;
    std::array<wxTreeItemId, kTreeHeadingCount>* headings;
    bool report;
  };
  const TreeRow rows[] = {
      {frame_->GetReportTree(), ID_REPORT_TREE, &frame_->m_reportHeadings, true},
      {frame_->GetChartTree(), ID_CHART_TREE, &frame_->m_chartHeadings, false},
  };
  for (const TreeRow& row : rows) {
    SCOPED_TRACE(row.id);
    ASSERT_NE(row.tree, nullptr);
    EXPECT_EQ(row.tree->GetId(), row.id);
    EXPECT_TRUE(row.tree->HasFlag(wxTR_HAS_BUTTONS));
    EXPECT_TRUE(row.tree->HasFlag(wxTR_LINES_AT_ROOT));
    wxImageList* images = row.tree->GetImageList();
    ASSERT_NE(images, nullptr);
    EXPECT_GE(images->GetImageCount(), 9);
    EXPECT_EQ(images->GetSize(), wxSize(16, 16));
    // The images are the 16-pixel blocks of bitmap 149, in order.
    const wxImage strip = LoadBitmapResource(IDB_TREE_IMAGES).ConvertToImage();
    ASSERT_EQ(strip.GetWidth() / 16, images->GetImageCount());
    for (int i = 0; i < images->GetImageCount(); ++i) {
      const wxImage got = images->GetBitmap(i).ConvertToImage();
      const wxImage want = strip.GetSubImage(wxRect(i * 16, 0, 16, 16));
      int opaque = 0, same = 0;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          if (got.IsTransparent(x, y)) continue;
          ++opaque;
          same += got.GetRed(x, y) == want.GetRed(x, y) && got.GetGreen(x, y) == want.GetGreen(x, y) &&
                  got.GetBlue(x, y) == want.GetBlue(x, y);
        }
      }
      EXPECT_GT(opaque, 0) << i;
      EXPECT_EQ(same, opaque) << i;
    }

    // Headings on demand, with items below them; clearing forgets both.
    for (int i = 0; i < kTreeHeadingCount; ++i) {
      (*row.headings)[i] = row.tree->AppendItem(row.tree->GetRootItem(), "Section", i, i);
      row.tree->AppendItem((*row.headings)[i], "Item", 8, 8);
    }
    EXPECT_EQ(row.tree->GetCount(), 14u);
    if (row.report)
      frame_->ClearReportTree();
    else
      frame_->ClearChartTree();
    EXPECT_EQ(row.tree->GetCount(), 0u);
    for (const wxTreeItemId& heading : *row.headings) EXPECT_FALSE(heading.IsOk());
    // The tree takes new headings afterwards.
    EXPECT_TRUE(row.tree->AppendItem(row.tree->GetRootItem(), "Again").IsOk());
  }
}

TEST_F(MainFrameTest, ScreenshotShowsRibbonNavigatorAndStatusBar) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  frame_->SetSize(40, 30, 1000, 700);
  frame_->Raise();
  const CPaintManager* theme = GetPaintManager();
  ASSERT_NE(theme, nullptr);

  // Probes: the splitter bar in the theme's face colour and the navigator's
  // caption. The screen is read again until the frame has painted them: on
  // a busy machine painting may come late.
  wxImage image;
  wxPoint bar, navCaption;
  auto pixel = [&](const wxPoint& p) {
    return RGB(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
  };
  auto painted = [&] {
    const wxRect rect = frame_->GetScreenRect();
    wxBitmap shot(rect.width, rect.height);
    {
      wxScreenDC screen;
      wxMemoryDC dc(shot);
      dc.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    image = shot.ConvertToImage();
    const wxPoint origin = frame_->ClientToScreen(wxPoint(0, 0)) - rect.GetTopLeft();
    CPNSplitterWnd* splitter = frame_->GetSplitter();
    bar = origin + splitter->GetPosition() + wxPoint(231, splitter->GetSize().y / 2);
    navCaption = origin + splitter->GetPosition() + wxPoint(200, 4);
    return pixel(bar) == GetThemeColor(kThemeColorFace) &&
           pixel(navCaption) == theme->GetPalette().captionFace;
  };
  gallery_support::PumpEvents(300);
  PumpUntil(painted, std::chrono::seconds(10));

  const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
  const wxString folder = exe.GetPath() + "/test-outputs";
  ASSERT_TRUE(wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL));
  const wxString path = folder + "/main_frame.png";
  EXPECT_TRUE(gallery_support::SavePng(image, path));
  std::printf("main frame screenshot: %s\n", path.utf8_str().data());

  EXPECT_EQ(pixel(bar), GetThemeColor(kThemeColorFace));
  EXPECT_EQ(pixel(navCaption), theme->GetPalette().captionFace);
  wxRibbonBar* ribbon = frame_->GetRibbonBar();
  EXPECT_GT(ribbon->GetSize().y, 40);
  EXPECT_TRUE(frame_->GetStatusBarWnd()->IsShown());
}

// --- Command routing ------------------------------------------------------

// The application's command handler, bound and unbound by member.
struct AppRecorder {
  std::vector<std::string>* log;
  void OnCommand(wxCommandEvent& e) { log->push_back("app " + std::to_string(e.GetId())); }
};

TEST_F(MainFrameTest, CommandsReachTheActiveViewThenTheFrameThenTheApplication) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  std::vector<std::string> log;
  auto* view = new wxWindow(frame_->GetViewArea(), 100);
  bool viewSkips = false;
  view->Bind(wxEVT_MENU, [&](wxCommandEvent& e) {
    log.push_back("view " + std::to_string(e.GetId()));
    if (viewSkips) e.Skip();
  }, 10066);
  frame_->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { log.push_back("frame " + std::to_string(e.GetId())); },
               10066, 10067);
  AppRecorder app{&log};
  wxTheApp->Bind(wxEVT_MENU, &AppRecorder::OnCommand, &app, 10068);

  // Without an active view the frame has it.
  EXPECT_TRUE(frame_->RouteCommand(10066));
  frame_->SetActiveViewWindow(view);
  EXPECT_TRUE(frame_->RouteCommand(10066));  // the view takes it
  viewSkips = true;
  EXPECT_TRUE(frame_->RouteCommand(10066));  // the view passes it on
  EXPECT_TRUE(frame_->RouteCommand(10067));  // the view has no handler
  EXPECT_TRUE(frame_->RouteCommand(10068));  // only the application has one
  EXPECT_FALSE(frame_->RouteCommand(10103));  // nobody
  // A command from inside the view (its popup menu, say) reaches the view once.
  auto* child = new wxWindow(view, wxID_ANY);
  wxCommandEvent fromChild(wxEVT_MENU, 10066);
  fromChild.SetEventObject(child);
  child->GetEventHandler()->ProcessEvent(fromChild);

  // A command chosen in the view's popup menu goes to the view first, then
  // on to the frame, and to the view only once.
  wxMenu popup;
  popup.Append(10066, "Meal");
  popup.SetInvokingWindow(view);
  popup.SendEvent(10066);
  popup.SetInvokingWindow(nullptr);

  EXPECT_EQ(log, (std::vector<std::string>{"frame 10066", "view 10066", "view 10066",
                                           "frame 10066", "frame 10067", "app 10068",
                                           "view 10066", "frame 10066", "view 10066",
                                           "frame 10066"}));
  wxTheApp->Unbind(wxEVT_MENU, &AppRecorder::OnCommand, &app, 10068);
  frame_->SetActiveViewWindow(nullptr);
}

TEST_F(MainFrameTest, UpdateHandlersDecideAndUnhandledCommandsShowDisabled) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  auto* view = new wxWindow(frame_->GetViewArea(), 100);
  frame_->SetActiveViewWindow(view);
  // 57600: the frame handles it but the view's update handler disables it.
  frame_->Bind(wxEVT_MENU, [](wxCommandEvent&) {}, 57600);
  view->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, 57600);
  // 10007: handled by the view alone, enabled. 10022: the frame's update
  // handler checks it.
  view->Bind(wxEVT_MENU, [](wxCommandEvent&) {}, 10007);
  frame_->Bind(wxEVT_MENU, [](wxCommandEvent&) {}, 10022);
  frame_->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Check(true); }, 10022);

  struct Row {
    int id;
    bool enabled;
  };
  const Row rows[] = {{57600, false}, {10007, true}, {10022, true},
                      {10103, false},  // no handler anywhere
                      {ID_VIEW_THEME_SWITCHER, false}, {ID_VIEW_MENUBAR, false},
                      {ID_THEME_BLACK, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(frame_->IsCommandEnabled(row.id), row.enabled);
  }
  EXPECT_FALSE(frame_->RouteCommand(ID_VIEW_THEME_SWITCHER));
  EXPECT_FALSE(frame_->RouteCommand(ID_VIEW_MENUBAR));

  // A popup menu of the frame shows the same states.
  wxMenu menu;
  menu.Append(57600, "&New");
  menu.Append(10007, "Edit");
  menu.AppendCheckItem(10022, "Backup");
  menu.Append(10103, "Purge");
  menu.SetInvokingWindow(frame_);
  menu.UpdateUI(frame_->GetEventHandler());
  menu.SetInvokingWindow(nullptr);
  EXPECT_FALSE(menu.IsEnabled(57600));
  EXPECT_TRUE(menu.IsEnabled(10007));
  EXPECT_TRUE(menu.IsEnabled(10022));
  EXPECT_TRUE(menu.IsChecked(10022));
  EXPECT_FALSE(menu.IsEnabled(10103));
  // Once a handler for 10103 exists, the item that showed disabled comes back.
  frame_->Bind(wxEVT_MENU, [](wxCommandEvent&) {}, 10103);
  menu.SetInvokingWindow(frame_);
  menu.UpdateUI(frame_->GetEventHandler());
  menu.SetInvokingWindow(nullptr);
  EXPECT_TRUE(menu.IsEnabled(10103));

  // Windows ask about themselves with their own ids: that is no command,
  // and the furniture stays enabled.
  frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (wxWindow* window : std::initializer_list<wxWindow*>{
           frame_->GetReportTree(), frame_->GetChartTree(), frame_->GetJournalPanel(),
           frame_->GetDatePicker(), frame_->GetPageNavigator(), frame_->GetStatusBarWnd(),
           frame_->GetJournalPanel()->FindWindow(1553), frame_->GetCalendarPanel()->FindWindow(1593)}) {
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsEnabled()) << window->GetId();
  }
  frame_->SetActiveViewWindow(nullptr);
}

TEST_F(MainFrameTest, AFailingHandlerStopsTheEventThere) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  std::vector<std::string> log;
  auto* view = new wxWindow(frame_->GetViewArea(), 100);
  view->Bind(wxEVT_MENU, [&](wxCommandEvent&) {
    log.push_back("view");
    throw std::runtime_error("view failed");
  }, 10066);
  frame_->Bind(wxEVT_MENU, [&](wxCommandEvent&) { log.push_back("frame"); }, 10066);
  frame_->SetActiveViewWindow(view);
  EXPECT_NO_THROW(frame_->RouteCommand(10066));
  EXPECT_EQ(log, std::vector<std::string>{"view"});  // not delivered a second time
  frame_->SetActiveViewWindow(nullptr);

  // A view window destroyed while active takes no more commands.
  auto* gone = new wxWindow(frame_->GetViewArea(), 101);
  gone->Bind(wxEVT_MENU, [&](wxCommandEvent&) { log.push_back("gone"); }, 10066);
  frame_->SetActiveViewWindow(gone);
  delete gone;
  EXPECT_EQ(frame_->GetActiveQuickViewWindow(), nullptr);
  EXPECT_TRUE(frame_->RouteCommand(10066));
  EXPECT_TRUE(frame_->IsCommandEnabled(10066));
  EXPECT_EQ(log, (std::vector<std::string>{"view", "frame"}));

  // The derived frame's tree handlers may fail too.
  frame_->treeHandlersThrow = true;
  wxTreeCtrl* tree = frame_->GetReportTree();
  const wxTreeItemId item = tree->AppendItem(tree->GetRootItem(), "Report");
  wxTreeEvent key(wxEVT_TREE_KEY_DOWN, tree, item);
  EXPECT_NO_THROW(tree->GetEventHandler()->ProcessEvent(key));
  EXPECT_EQ(frame_->treeCalls.size(), 1u);
  frame_->treeHandlersThrow = false;
}

// --- Navigator --------------------------------------------------------------

TEST_F(MainFrameTest, NavigatorClicksNotifyTheFrameCodeSelectionDoesNot) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  CPageNavigatorEx* nav = frame_->GetPageNavigator();
  ASSERT_EQ(nav->GetSelectedPage(), 0);
  using Call = CTestFrame::NavCall;

  ClickNavigator(nav, Centre(nav->GetButtonRect(2)));
  EXPECT_EQ(frame_->navCalls, (std::vector<Call>{{false, 2, 0}, {true, 2, 0}}));
  EXPECT_EQ(nav->GetSelectedPage(), 2);

  frame_->navCalls.clear();
  ClickNavigator(nav, Centre(nav->GetButtonRect(2)));  // the selected page again
  EXPECT_EQ(frame_->navCalls, (std::vector<Call>{{true, 2, 2}}));

  frame_->navCalls.clear();
  nav->SelectPage(4);
  nav->SelectPage(1);
  EXPECT_TRUE(frame_->navCalls.empty());
  EXPECT_EQ(nav->GetSelectedPage(), 1);

  // A press on one page and a release on another is no click.
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetPosition(Centre(nav->GetButtonRect(3)));
  nav->GetEventHandler()->ProcessEvent(down);
  wxMouseEvent up(wxEVT_LEFT_UP);
  up.SetPosition(Centre(nav->GetButtonRect(4)));
  nav->GetEventHandler()->ProcessEvent(up);
  EXPECT_TRUE(frame_->navCalls.empty());

  // Pages not fully shown sit in the strip, and are clicked there.
  nav->SetExpandedCount(2);
  const wxRect icon = nav->GetButtonRect(4);
  EXPECT_EQ(icon.GetBottom() + 1, nav->GetClientSize().y);
  EXPECT_EQ(nav->HitTest(Centre(icon)).hit, CPageNavigatorEx::Hit::StripIcon);
  ClickNavigator(nav, Centre(icon));
  EXPECT_EQ(frame_->navCalls, (std::vector<Call>{{false, 4, 1}, {true, 4, 1}}));
}

TEST_F(MainFrameTest, DraggingTheHandleSetsTheFullyShownPages) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  CPageNavigatorEx* nav = frame_->GetPageNavigator();
  ASSERT_EQ(nav->GetExpandedCount(), 5);
  const int stripTop = nav->GetClientSize().y - CPageNavigatorEx::kStripHeight;
  auto drag = [&](int toY) {
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(Centre(nav->GetHandleRect()));
    down.SetLeftDown(true);
    nav->GetEventHandler()->ProcessEvent(down);
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(wxPoint(10, toY));
    move.SetLeftDown(true);
    nav->GetEventHandler()->ProcessEvent(move);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(10, toY));
    nav->GetEventHandler()->ProcessEvent(up);
  };
  drag(stripTop - 2 * CPageNavigatorEx::kButtonHeight);
  EXPECT_EQ(nav->GetExpandedCount(), 2);
  drag(stripTop + 5);
  EXPECT_EQ(nav->GetExpandedCount(), 0);
  drag(0);  // more room than pages
  EXPECT_EQ(nav->GetExpandedCount(), 5);
  EXPECT_TRUE(frame_->navCalls.empty());
}

TEST_F(MainFrameTest, TreeNotificationsReachTheFrame) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  for (wxTreeCtrl* tree : {frame_->GetReportTree(), frame_->GetChartTree()}) {
    SCOPED_TRACE(tree->GetId());
    frame_->treeCalls.clear();
    const wxTreeItemId item = tree->AppendItem(tree->GetRootItem(), "Report");
    tree->SelectItem(item);  // the tree's own notification
    wxTreeEvent key(wxEVT_TREE_KEY_DOWN, tree, item);
    tree->GetEventHandler()->ProcessEvent(key);
    wxTreeEvent right(wxEVT_TREE_ITEM_RIGHT_CLICK, tree, item);
    tree->GetEventHandler()->ProcessEvent(right);
    std::vector<wxEventType> types;
    for (const auto& call : frame_->treeCalls) {
      EXPECT_EQ(call.id, tree->GetId());
      types.push_back(call.type);
    }
    EXPECT_EQ(types, (std::vector<wxEventType>{wxEVT_TREE_SEL_CHANGED, wxEVT_TREE_KEY_DOWN,
                                              wxEVT_TREE_ITEM_RIGHT_CLICK}));
  }
}

// --- Profile settings -------------------------------------------------------

bool IsChecked(wxWindow* panel, int id) {
  wxWindow* control = panel->FindWindow(id);
  if (auto* box = dynamic_cast<wxCheckBox*>(control)) return box->GetValue();
  if (auto* radio = dynamic_cast<wxRadioButton*>(control)) return radio->GetValue();
  ADD_FAILURE() << "no check box or radio button " << id;
  return false;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(MainFrameTest, ApplyProfileSettingsTracesAndFillsThePanels) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  g_traceLog.Open(true);
  g_currentProfile.JournalView = 0x0B;  // meals, workouts, summary
  g_currentProfile.CalendarView = 0x16;
  g_currentProfile.ReportView = -1;
  g_currentProfile.GraphView = -1;
  frame_->ApplyProfileSettings();
  g_traceLog.Close();
  EXPECT_NE(ReadFile(CTraceLog::GetTraceFilePath()).find("CMainFramePN::ApplyProfileSettings()\r\n"),
            std::string::npos);

  // Journal: its boxes and the picker's filter.
  wxWindow* journal = frame_->GetJournalPanel();
  const std::vector<std::pair<int, bool>> journalBoxes = {
      {1553, true}, {1554, true}, {1555, false}, {1556, true}, {1557, false}};
  for (const auto& [id, on] : journalBoxes) EXPECT_EQ(IsChecked(journal, id), on) << id;
  EXPECT_EQ(frame_->GetDatePicker()->GetRecordFilter(), 0x0B & 7);

  // Calendar: workout duration forced into the profile's own value.
  EXPECT_EQ(g_currentProfile.CalendarView, 0x96);
  wxWindow* calendar = frame_->GetCalendarPanel();
  const std::vector<std::pair<int, bool>> calendarBoxes = {
      {1593, false}, {1594, true}, {1600, true}, {1599, false},
      {1595, true},  {1597, true}, {1596, false}, {1598, false}};
  for (const auto& [id, on] : calendarBoxes) EXPECT_EQ(IsChecked(calendar, id), on) << id;

  // Reports and graphs: the defaults (-1) check every box.
  for (int id : {1585, 1587, 1588}) EXPECT_TRUE(IsChecked(frame_->GetReportPanel(), id)) << id;
  for (int id = 1561; id <= 1567; ++id) EXPECT_TRUE(IsChecked(frame_->GetGraphPanel(), id)) << id;
}

// A start shows one page: the other pages' panels are made when their page
// is first shown, and then show the options the profile has at that time,
// laid out as a panel made at the start is.
TEST_F(MainFrameTest, APanelMadeWhenItsPageFirstShowsHasTheProfilesOptions) {
  frame_ = MakeFrameWithLatePanelsUnmade();
  ASSERT_TRUE(frame_);
  CPageNavigatorEx* nav = frame_->GetPageNavigator();
  struct Page {
    int page, pane;
    std::vector<std::pair<int, bool>> boxes;
  };
  const Page pages[] = {
      {kPageJournal, 1, {{1553, true}, {1554, false}, {1555, true}, {1556, false}, {1557, true}}},
      {kPageCalendar, 0, {{1593, true}, {1594, false}, {1595, false}, {1598, true}}},
      {kPageReports, 1, {{1585, false}, {1587, true}, {1588, false}}},
      {kPageGraphs, 1, {{1561, true}, {1562, false}, {1563, true}, {1567, false}}},
  };
  for (const Page& p : pages) EXPECT_FALSE(nav->IsPaneMade(p.page, p.pane)) << p.page;

  // Options changed while the panels are not made yet.
  g_currentProfile.JournalView = 0x15;
  g_currentProfile.CalendarView = 0x21;
  g_currentProfile.ReportView = 0x04;
  g_currentProfile.GraphView = 0x05;
  frame_->ApplyProfileSettings();

  for (const Page& p : pages) {
    SCOPED_TRACE(p.page);
    nav->SelectPage(p.page);
    ASSERT_TRUE(nav->IsPaneMade(p.page, p.pane));
    wxWindow* panel = nav->GetPaneWindow(p.page, p.pane);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetParent(), nav);
    EXPECT_TRUE(panel->IsShown());
    const int client = panel->GetClientSize().y;
    EXPECT_GT(client, 0);
    EXPECT_EQ(nav->GetPaneHeight(p.page, p.pane), client + 20);
    EXPECT_EQ(nav->GetPaneRect(p.page, p.pane).height, client + 20);
    for (const auto& [id, on] : p.boxes) EXPECT_EQ(IsChecked(panel, id), on) << id;
  }
  EXPECT_EQ(frame_->GetJournalPanel(), nav->GetPaneWindow(kPageJournal, 1));
  EXPECT_EQ(frame_->GetCalendarPanel(), nav->GetPaneWindow(kPageCalendar, 0));
  EXPECT_EQ(frame_->GetReportPanel(), nav->GetPaneWindow(kPageReports, 1));
  EXPECT_EQ(frame_->GetGraphPanel(), nav->GetPaneWindow(kPageGraphs, 1));
  // Once made, a panel follows the profile as before.
  g_currentProfile.ReportView = 0x01;
  frame_->ApplyProfileSettings();
  EXPECT_TRUE(IsChecked(frame_->GetReportPanel(), 1585));
  EXPECT_FALSE(IsChecked(frame_->GetReportPanel(), 1587));
}

// The trees of open reports and charts are made with their page too, or
// when a view is first put into one; Tab runs down the page, tree then
// panel, whichever of the two was made first.
TEST_F(MainFrameTest, ATreeIsMadeWithItsPageAndComesFirstInTheTabOrder) {
  frame_ = MakeFrameWithLatePanelsUnmade();
  ASSERT_TRUE(frame_);
  CPageNavigatorEx* nav = frame_->GetPageNavigator();
  EXPECT_EQ(frame_->GetReportTreeIfMade(), nullptr);
  EXPECT_EQ(frame_->GetChartTreeIfMade(), nullptr);
  const auto tabIndex = [nav](wxWindow* window) {
    const wxWindowList& children = nav->GetChildren();
    return static_cast<int>(std::distance(children.begin(),
                                          std::find(children.begin(), children.end(), window)));
  };
  struct Page {
    int page;
    bool panelFirst;  // the panel asked for before the tree
  };
  for (const Page p : {Page{kPageReports, false}, Page{kPageGraphs, true}}) {
    SCOPED_TRACE(p.page);
    if (p.panelFirst) {
      ASSERT_NE(nav->GetPaneWindow(p.page, 1), nullptr);
      EXPECT_FALSE(nav->IsPaneMade(p.page, 0));
      // A view put into the tree makes it, hidden with its page.
      wxTreeCtrl* tree = frame_->GetChartTree();
      ASSERT_NE(tree, nullptr);
      EXPECT_FALSE(tree->IsShown());
    }
    nav->SelectPage(p.page);
    wxTreeCtrl* tree = p.page == kPageReports ? frame_->GetReportTreeIfMade() : frame_->GetChartTreeIfMade();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree, nav->GetPaneWindow(p.page, 0));
    EXPECT_EQ(tree->GetId(), p.page == kPageReports ? ID_REPORT_TREE : ID_CHART_TREE);
    ASSERT_NE(tree->GetImageList(), nullptr);
    wxWindow* panel = nav->GetPaneWindow(p.page, 1);
    EXPECT_TRUE(tree->IsShown());
    EXPECT_TRUE(panel->IsShown());
    EXPECT_LT(tree->GetRect().GetBottom(), panel->GetRect().GetTop());
    EXPECT_GT(tree->GetSize().y, 0);
    EXPECT_LT(tabIndex(tree), tabIndex(panel));
  }
}

// A panel made when its page is first shown widens the navigator's column
// when its options need more room (a column dragged narrow, or the
// Calendar's at a larger font); it is then placed at the widened column,
// never at the old one with its options squeezed narrower than their text
// (which the toolkit reports as a critical while it lays them out).
TEST_F(MainFrameTest, APanelMadeLateIsPlacedAtTheColumnItWidens) {
  frame_ = MakeFrameWithLatePanelsUnmade();
  ASSERT_TRUE(frame_);
  CPageNavigatorEx* nav = frame_->GetPageNavigator();
  CPNSplitterWnd* splitter = frame_->GetSplitter();
  // A column the user dragged narrower than any panel.
  constexpr int kNarrow = 120;
  splitter->SetColumnInfo(kNarrow, splitter->GetColumnMinWidth());
  ASSERT_EQ(splitter->GetColumnWidth(), kNarrow);
  PumpIdle();
  const std::pair<int, int> latePanes[] = {
      {kPageJournal, 1}, {kPageCalendar, 0}, {kPageReports, 1}, {kPageGraphs, 1}};
  for (const auto& [page, pane] : latePanes) {
    SCOPED_TRACE(page);
    ASSERT_FALSE(nav->IsPaneMade(page, pane));
    const int column = splitter->GetColumnWidth();
    nav->SelectPage(page);
    wxWindow* panel = nav->GetPaneWindow(page, pane);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(splitter->GetColumnWidth(), std::max(column, panel->GetBestSize().x));
    EXPECT_EQ(panel->GetSize().x, nav->GetClientSize().x);
    for (wxWindow* control : panel->GetChildren())
      EXPECT_GE(control->GetSize().x, control->GetBestSize().x) << control->GetLabel();
    PumpIdle();
  }
  EXPECT_GT(splitter->GetColumnWidth(), kNarrow);
}

TEST_F(MainFrameTest, WeeklySummaryOfWeightChangeKeepsTheCalendarValue) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  const std::pair<int, int> cases[] = {{0x56, 0x56}, {0x00, 0x80}, {0x96, 0x96}, {0x06, 0x86}};
  for (const auto& [stored, applied] : cases) {
    SCOPED_TRACE(stored);
    g_currentProfile.CalendarView = stored;
    frame_->ApplyProfileSettings();
    EXPECT_EQ(g_currentProfile.CalendarView, applied);
    EXPECT_EQ(IsChecked(frame_->GetCalendarPanel(), 1599), (applied & 0x40) != 0);
    EXPECT_EQ(IsChecked(frame_->GetCalendarPanel(), 1600), (applied & 0x80) != 0);
  }
}

// --- Saved state ------------------------------------------------------------

TEST_F(MainFrameTest, NothingSavedGivesTheDefaults) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  EXPECT_TRUE(IsPaintManagerInstalled(CPaintManagerEx_Blue::kClassName));
  // As many page buttons as leave the Journal's picker a whole month.
  CPageNavigatorEx* nav = frame_->GetPageNavigator();
  EXPECT_TRUE(nav->IsFittingExpandedCount());
  EXPECT_EQ(nav->GetExpandedCount(), nav->ExpandedCountFitting(nav->GetClientSize().y));
  EXPECT_GE(nav->GetExpandedCount(), 1);
  EXPECT_GE(frame_->GetSize().x, 750);
  EXPECT_GE(frame_->GetSize().y, 550);
  const wxRect area = wxDisplay(0u).GetClientArea();
  EXPECT_EQ(frame_->IsMaximizedState(), CMainFramePN::FirstPlacement(area).maximized);
  EXPECT_TRUE(wxDisplay(0u).GetGeometry().Contains(frame_->GetRect()));
}

// Without a saved placement the frame takes most of the work area, and all
// of it on a screen too small for the calendar's days and the navigator's
// labelled buttons at nine tenths.
TEST(MainFrameFirstPlacement, TakesMostOfTheWorkAreaAndAllOfASmallOne) {
  struct Case {
    wxRect area;
    bool maximized;
  };
  const Case cases[] = {
      {wxRect(0, 0, 1366, 868), true},    // a laptop under a panel
      {wxRect(0, 0, 1280, 1024), true},   // too narrow for nine tenths
      {wxRect(0, 27, 1920, 1053), false}, // a desktop screen
      {wxRect(1920, 0, 2560, 1440), false},
      {wxRect(0, 0, 800, 600), true},     // below the minimum size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area.width);
    const FramePlacement p = CMainFramePN::FirstPlacement(c.area);
    EXPECT_EQ(p.maximized, c.maximized);
    const wxRect normal(p.x, p.y, p.width, p.height);
    EXPECT_GE(p.width, CMainFramePN::kMinWidth);
    EXPECT_GE(p.height, CMainFramePN::kMinHeight);
    if (c.area.width >= CMainFramePN::kMinWidth && c.area.height >= CMainFramePN::kMinHeight) {
      EXPECT_TRUE(c.area.Contains(normal));
      EXPECT_GE(p.width, c.area.width * 9 / 10);
      EXPECT_GE(p.height, c.area.height * 9 / 10);
      // Centred.
      EXPECT_LE(std::abs((p.x - c.area.x) - (c.area.GetRight() - normal.GetRight())), 1);
      EXPECT_LE(std::abs((p.y - c.area.y) - (c.area.GetBottom() - normal.GetBottom())), 1);
    }
  }
}

// A normal placement saved, as after a first run the user left unmaximised
// (the first placement maximises on the test's screen).
void StoreNormalPlacement() {
  HKEY kit, placement;
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, kKitStateKey, kit), 0);
  ASSERT_EQ(RegCreateKey(kit, kPlacementSubkey, placement), 0);
  RegSetDword(placement, "x", 40);
  RegSetDword(placement, "y", 30);
  RegSetDword(placement, "cx", 800);
  RegSetDword(placement, "cy", 600);
  RegSetDword(placement, "maximized", 0);
}

TEST_F(MainFrameTest, StateComesBackInANewFrameAndGoesWithTheKey) {
  StoreNormalPlacement();
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  InstallPaintManager(CreatePaintManager(CPaintManagerEx_Black::kClassName));
  frame_->GetPageNavigator()->SetExpandedCount(2);
  frame_->SetSize(120, 90, 900, 640);
  PumpUntil([&] { return frame_->GetTrackedPlacement().width == 900; });
  CTestFrame::Close(frame_);
  UninstallPaintManager();

  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  EXPECT_TRUE(IsPaintManagerInstalled(CPaintManagerEx_Black::kClassName));
  EXPECT_EQ(frame_->GetPageNavigator()->GetExpandedCount(), 2);
  EXPECT_EQ(frame_->GetRect(), wxRect(120, 90, 900, 640));
  EXPECT_FALSE(frame_->IsMaximizedState());
  CTestFrame::Close(frame_);
  UninstallPaintManager();

  // Deleting the key brings every default back.
  ASSERT_EQ(RegDeleteTree(HKEY_CURRENT_USER, kKitStateKey), 0);
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  EXPECT_TRUE(IsPaintManagerInstalled(CPaintManagerEx_Blue::kClassName));
  EXPECT_TRUE(frame_->GetPageNavigator()->IsFittingExpandedCount());
  EXPECT_NE(frame_->GetRect(), wxRect(120, 90, 900, 640));
  EXPECT_GE(frame_->GetSize().x, 750);
}

// The first placement at the size a 1366 x 900 screen gives the window, and
// smaller: the Journal's picker shows at least one whole month, its last
// week row included; a count the user chose stays whatever the height.
TEST_F(MainFrameTest, FirstPlacementLeavesTheJournalPickerAWholeMonth) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  CPageNavigatorEx* nav = frame_->GetPageNavigator();
  nav->SelectPage(kPageJournal);
  CPNDatePickerWnd* picker = frame_->GetDatePicker();
  ASSERT_TRUE(picker);
  const int month = picker->GetBestSize().y;
  for (const wxSize size : {wxSize(998, 675), wxSize(900, 600), wxSize(800, 560), wxSize(1000, 900)}) {
    SCOPED_TRACE(size.y);
    frame_->SetSize(size);
    PumpUntil([&] { return frame_->GetSize() == size && picker->GetClientSize().y >= month; });
    EXPECT_GE(picker->GetClientSize().y, month);
    EXPECT_GE(picker->GetMonthCount(), 1);
    EXPECT_LE(picker->GetLayout().TotalSize().y, picker->GetClientSize().y);
    const wxRect pickerRect = picker->GetRect();
    const wxRect viewPane = nav->GetPaneRect(kPageJournal, 1);
    EXPECT_LE(pickerRect.GetBottom(), viewPane.GetTop());
  }
  EXPECT_GT(nav->GetExpandedCount(), 0);
  nav->SetExpandedCount(5);
  frame_->SetSize(wxSize(800, 560));
  PumpUntil([&] { return frame_->GetSize() == wxSize(800, 560); });
  EXPECT_EQ(5, nav->GetExpandedCount());
}

// A first start fits the navigator's buttons to the height before the
// Journal's month column is made: the one whole month it is left is the
// column's own least height, so the count is the one the made column gives.
TEST_F(MainFrameTest, TheButtonsFitTheJournalsMonthBeforeItsColumnIsMade) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  CPageNavigatorEx* nav = frame_->GetPageNavigator();
  ASSERT_TRUE(nav->IsFittingExpandedCount());
  ASSERT_FALSE(nav->IsPaneMade(kPageJournal, 0));
  std::vector<int> counts;
  for (int height = 200; height <= 700; ++height) counts.push_back(nav->ExpandedCountFitting(height));
  EXPECT_FALSE(nav->IsPaneMade(kPageJournal, 0));
  ASSERT_TRUE(frame_->GetDatePicker());
  EXPECT_TRUE(nav->IsPaneMade(kPageJournal, 0));
  for (int height = 200; height <= 700; ++height)
    ASSERT_EQ(counts[height - 200], nav->ExpandedCountFitting(height)) << "height " << height;
  // Heights at which the month decides the count are among those looked at.
  EXPECT_NE(counts.front(), counts.back());
}

TEST_F(MainFrameTest, NormalSizeSurvivesACloseWhileMaximised) {
  StoreNormalPlacement();
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  frame_->SetSize(60, 50, 820, 600);
  PumpUntil([&] { return frame_->GetTrackedPlacement().width == 820; });
  frame_->Maximize(true);
  gallery_support::PumpEvents(200);
  CTestFrame::Close(frame_);

  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  EXPECT_TRUE(frame_->IsMaximizedState());
  const FramePlacement& placement = frame_->GetTrackedPlacement();
  EXPECT_EQ(wxRect(placement.x, placement.y, placement.width, placement.height),
            wxRect(60, 50, 820, 600));
  // Restored, it takes the normal rectangle again.
  frame_->Maximize(false);
  frame_->SetSize(placement.x, placement.y, placement.width, placement.height);
  gallery_support::PumpEvents(100);
  EXPECT_EQ(frame_->GetSize(), wxSize(820, 600));
  CTestFrame::Close(frame_);

  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  EXPECT_FALSE(frame_->IsMaximizedState());
}

TEST_F(MainFrameTest, SavedStateOutOfRangeFallsBackSafely) {
  // A position on no display, and a navigator count beyond the pages.
  HKEY kit, placement;
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, kKitStateKey, kit), 0);
  ASSERT_EQ(RegCreateKey(kit, kPlacementSubkey, placement), 0);
  RegSetDword(placement, "x", 20000);
  RegSetDword(placement, "y", static_cast<DWORD>(-30000));
  RegSetDword(placement, "cx", 800);
  RegSetDword(placement, "cy", 600);
  RegSetDword(placement, "maximized", 0);
  RegSetDword(kit, kPageNavigatorValue, 99);
  RegSetString(kit, kThemeValueName, "CPaintManagerEx_Green");

  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  EXPECT_EQ(frame_->GetSize(), wxSize(800, 600));
  EXPECT_TRUE(wxDisplay(0u).GetGeometry().Contains(frame_->GetRect())) << frame_->GetRect().x;
  // A count beyond the pages is no saved count: the first placement fits it.
  EXPECT_TRUE(frame_->GetPageNavigator()->IsFittingExpandedCount());
  EXPECT_TRUE(IsPaintManagerInstalled(CPaintManagerEx_Blue::kClassName));
}

// --- Quick-view host ----------------------------------------------------------

TEST_F(MainFrameTest, FrameIsTheQuickViewHostWithARunningIdCounter) {
  frame_ = MakeFrame();
  ASSERT_TRUE(frame_);
  EXPECT_EQ(GetQuickViewHost(), frame_);
  EXPECT_EQ(frame_->GetViewArea(), frame_->GetChildView());
  EXPECT_EQ(frame_->GetMainWindow(), frame_);
  EXPECT_EQ(frame_->NextChildId(), 100);
  EXPECT_EQ(frame_->NextChildId(), 101);
  frame_->Bind(wxEVT_MENU, [](wxCommandEvent&) {}, 10131);
  EXPECT_TRUE(frame_->HandlesCommand(10131));
  EXPECT_TRUE(frame_->HandlesCommand(ID_THEME_SILVER));
  EXPECT_FALSE(frame_->HandlesCommand(10132));
  CTestFrame::Close(frame_);
  EXPECT_EQ(GetQuickViewHost(), nullptr);
}

}  // namespace
