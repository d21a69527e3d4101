// The summary dashboard: its geometry, stored settings, chooser and menu as
// rules without a window; then the view in a host frame over a diary the
// tests make: the panes of the layouts, the chart menu, the period, the
// records it reads, and its painting and colours under each theme.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/NoBorderButton.h"
#include "core/system/AppSettings.h"
#include "core/text/Colors.h"
#include "core/system/GlobalState.h"
#include "core/profile/UserProfile.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/Clock.h"
#include "platform/gui/WxText.h"
#include "shell/dialogs/PeriodDlg.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/QuickViewHost.h"
#include "shell/frame/Themes.h"
#include "tests/core/DocDataFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "tests/support/QuickViewHostFrame.h"
#include "tests/views/chart/ChartTestTimes.h"
#include "views/QVSummary.h"
#include "views/ViewFeatures.h"

namespace {

// --- Rules without a window ------------------------------------------------------

TEST(SummaryRules, SlotGeometryOfTheSixLayouts) {
  // An 800 x 600 view: body (8, 36, 792, 592), H = 556, M = 400.
  const wxRect body = RectLTRB(8, 36, 792, 592);
  // Slots a layout does not use come out as empty rectangles, so the whole array can be compared
  // and a stray slot would show.
  const wxRect empty;
  struct Case {
    int layout;
    std::array<wxRect, kSummarySlotCount> slots;
  } cases[] = {
      {1, {RectLTRB(8, 36, 792, 592), empty, empty, empty, empty, empty}},
      {2, {RectLTRB(8, 36, 792, 311), RectLTRB(8, 317, 792, 592), empty, empty, empty, empty}},
      {3,
       {RectLTRB(8, 36, 792, 218), RectLTRB(8, 224, 792, 403), RectLTRB(8, 409, 792, 592), empty,
        empty, empty}},
      {4,
       {RectLTRB(8, 36, 397, 218), RectLTRB(403, 36, 792, 218), RectLTRB(8, 224, 792, 403),
        RectLTRB(8, 409, 792, 592), empty, empty}},
      {5,
       {RectLTRB(8, 36, 397, 218), RectLTRB(403, 36, 792, 218), RectLTRB(8, 224, 397, 403),
        RectLTRB(403, 224, 792, 403), RectLTRB(8, 409, 792, 592), empty}},
      {6,
       {RectLTRB(8, 36, 397, 218), RectLTRB(403, 36, 792, 218), RectLTRB(8, 224, 397, 403),
        RectLTRB(403, 224, 792, 403), RectLTRB(8, 409, 397, 592), RectLTRB(403, 409, 792, 592)}},
  };
  // The gap between neighbours is 6 pixels, 3 on each side of a dividing line. Across, the line is
  // M = 400, giving 397 and 403. Down, two rows divide at 36 + 278 = 314, giving 311 and 317;
  // three rows divide at 36 + 185 = 221 and 36 + 370 = 406, giving 218, 224, 403 and 409.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    EXPECT_EQ(c.slots, CalcSummarySlotRects(body, c.layout));
  }
  // The header's buttons, a pane button and the two ways a pane lies.
  const wxRect header = RectLTRB(0, 0, 800, 28);
  // The period button is 220 wide and centred on x = 400, so it runs from 290 to 510.
  EXPECT_EQ(RectLTRB(290, 2, 510, 27), SummaryPeriodButtonRect(header));
  EXPECT_EQ(RectLTRB(2, 2, 25, 27), SummaryLayoutButtonRect(header));
  // A pane button starts one pixel right of the slot's left edge and is 16 wide and 18 high, the
  // height of a default title band.
  EXPECT_EQ(RectLTRB(9, 36, 25, 54), SummaryPaneButtonRect(RectLTRB(8, 36, 397, 218)));
  // An ordinary pane keeps 4 pixels free at the left, right and bottom and starts 19 below the
  // slot's top: 8 + 4, 36 + 19, 397 - 4, 218 - 4.
  EXPECT_EQ(RectLTRB(12, 55, 393, 214), SummaryPaneRect(RectLTRB(8, 36, 397, 218), false));
  // A pane that fills its frame leaves out only the 18 rows of the title band.
  EXPECT_EQ(RectLTRB(403, 54, 792, 218), SummaryPaneRect(RectLTRB(403, 36, 792, 218), true));
}

TEST(SummaryRules, StoredLayoutsAndChartsOutOfRange) {
  // Both ends are tested just outside the range 1 to 6; whatever falls outside becomes layout 4,
  // not the nearest valid number.
  for (int stored : {0, 7, -3, 1000}) EXPECT_EQ(4, ValidSummaryLayout(stored)) << stored;
  for (int stored = 1; stored <= 6; ++stored) EXPECT_EQ(stored, ValidSummaryLayout(stored));
  // A chart number outside 0 to 14 turns into -1, the empty slot, so a bad stored value leaves a
  // gap instead of choosing some other chart.
  for (int stored : {15, -7, -2, 300}) EXPECT_EQ(-1, ValidSummaryChart(stored)) << stored;
  for (int stored = -1; stored <= 14; ++stored) EXPECT_EQ(stored, ValidSummaryChart(stored));
  // Every layout number a store may hold gives slots within the body.
  const wxRect body = RectLTRB(8, 36, 792, 592);
  // The geometry function copes with a bad layout number itself: -3 yields the rectangles of
  // layout 4, so a caller need not validate first.
  EXPECT_EQ(CalcSummarySlotRects(body, 4), CalcSummarySlotRects(body, -3));
}

TEST(SummaryRules, ChooserHitTestAndKeys) {
  // The client area is 2 pixels smaller each way than the 220 x 150 picture.
  const wxSize client(218, 148);
  struct Click {
    wxPoint at;
    int layout;
  } clicks[] = {
      {{40, 30}, 1},   {{160, 20}, 3},  {{40, 100}, 4}, {{100, 120}, 5}, {{200, 140}, 6},
      {{75, 30}, -1},  {{5, 30}, -1},   {{145, 100}, -1}, {{-3, 30}, -1}, {{40, 200}, -1},
      {{300, 20}, -1},
  };
  // The misses cover the gaps between cells, the left margin and points outside the client area.
  // The point (200, 140) still counts as layout 6 although that cell's picture covers rows 80 to
  // 139, so the area that answers a click is not exactly the drawn cell.
  for (const Click& c : clicks)
    EXPECT_EQ(c.layout, SummaryLayoutAt(c.at, client)) << c.at.x << "," << c.at.y;

  // The layouts form two rows of three, 1 to 3 above 4 to 6. Left and right move by one and stop
  // at a row's end (3 does not go on to 4), up and down move by three and stop at the outer rows,
  // and a key that is no arrow leaves the selection alone.
  struct Key {
    int from, key, to;
  } keys[] = {
      {1, WXK_RIGHT, 2}, {2, WXK_RIGHT, 3}, {3, WXK_RIGHT, 3}, {6, WXK_RIGHT, 6},
      {2, WXK_LEFT, 1},  {1, WXK_LEFT, 1},  {4, WXK_LEFT, 4},  {5, WXK_LEFT, 4},
      {1, WXK_DOWN, 4},  {3, WXK_DOWN, 6},  {4, WXK_DOWN, 4},  {6, WXK_DOWN, 6},
      {5, WXK_UP, 2},    {1, WXK_UP, 1},    {3, WXK_UP, 3},    {2, 'A', 2},
  };
  for (const Key& k : keys)
    EXPECT_EQ(k.to, MoveSummaryLayoutSelection(k.from, k.key)) << k.from << " key " << k.key;
  // Cell 6 is third in the second row: cells repeat every 70 pixels from a margin of 10, so x = 10
  // + 2 * 70 and y = 10 + 70.
  EXPECT_EQ(wxRect(150, 80, 60, 60), SummaryLayoutCell(6));
}

TEST(SummaryRules, PaneButtonColours) {
  // Lightness lowered by 0.1875 = 48 / 256, never below 0.
  float h = 0, s = 0, l = 0;
  // Lightness is the mean of the largest and smallest channel: (196 + 250) / 2 / 255, about 0.875,
  // so the darkened colour should come out near 0.687.
  RGBToHLS(RGB(196, 218, 250), h, s, l);
  float h2 = 0, s2 = 0, l2 = 0;
  RGBToHLS(SummaryPaneButtonNormalColor(RGB(196, 218, 250)), h2, s2, l2);
  // The tolerances allow for the result being rounded to whole 8-bit channels, which shifts
  // lightness and hue slightly on the way back.
  EXPECT_NEAR(l - 0.1875f, l2, 0.005f);
  EXPECT_NEAR(h, h2, 1.5f);
  // The grey 20 has a lightness of about 0.078, less than the 0.1875 taken off, so the result
  // stops at black.
  EXPECT_EQ(RGB(0, 0, 0), SummaryPaneButtonNormalColor(RGB(20, 20, 20)));
  // The hot colour is the average of each channel, rounded down: (255 + 0) / 2 = 127, (244 + 214)
  // / 2 = 229, (204 + 154) / 2 = 179.
  EXPECT_EQ(RGB(127, 229, 179), SummaryPaneButtonHotColor(RGB(255, 244, 204), RGB(0, 214, 154)));
}

}  // namespace

// The chart menu read back: items, ids, submenus, the check mark.
class SummaryMenuTest : public ZolmTest {};

TEST_F(SummaryMenuTest, ChartMenuItemsSubmenusAndCheck) {
  // A chart's command id is 300 plus its number, so current chart 8 must put the check mark on
  // item 308.
  std::unique_ptr<wxMenu> menu = BuildSummaryChartMenu(8);
  std::vector<std::string> lines;
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (wxMenu* sub = item->GetSubMenu()) {
      // GetItemLabelText drops mnemonic marks and accelerators, so the expected lines hold only
      // the words a user reads.
      lines.push_back(FromWx(item->GetItemLabelText()) + ":");
      for (wxMenuItem* inner : sub->GetMenuItems())
        lines.push_back(" " + FromWx(inner->GetItemLabelText()) + " " +
                        std::to_string(inner->GetId()) + (inner->IsCheckable() && inner->IsChecked() ? " *" : ""));
    } else {
      lines.push_back(FromWx(item->GetItemLabelText()) + " " + std::to_string(item->GetId()) +
                      (item->IsCheckable() && item->IsChecked() ? " *" : ""));
    }
  }
  // The comparison fixes order as well as content. The ids do not follow the order of the menu,
  // and 309 to 311 have no item.
  const std::vector<std::string> expected = {
      "Diet Summary 300",
      "Weight 304",
      "Calories:",
      " Daily Calorie Summary 306",
      " Daily Calorie Breakdown 307",
      " Calorie Balance 308 *",
      " Net Calories 301",
      "Food:",
      " Points 305",
      "Workouts:",
      " Workout Summary 302",
      " Workout Duration 303",
      " Workout Count 312",
      " Workout Distance 313",
      " Weight Lifted 314",
  };
  EXPECT_EQ(expected, lines);
  // An empty slot checks nothing.
  std::unique_ptr<wxMenu> none = BuildSummaryChartMenu(-1);
  int checked = 0;
  // FindItem also searches submenus. It returns null for the ids without an item, hence the test
  // of the pointer before the check state is asked.
  for (int id = 300; id <= 314; ++id)
    if (wxMenuItem* item = none->FindItem(id); item && item->IsCheckable() && item->IsChecked())
      ++checked;
  EXPECT_EQ(0, checked);
}

TEST_F(SummaryMenuTest, LayoutPicturesAndIcons) {
  const wxBitmap pictures = DrawBitmapResource(IDB_SUMMARY_LAYOUTS);
  ASSERT_TRUE(pictures.IsOk());
  // The chooser window has this same size, so the picture and the cell geometry have to change
  // together.
  EXPECT_EQ(wxSize(220, 150), pictures.GetSize());
  const wxImage image = pictures.ConvertToImage();
  auto at = [&](int x, int y) {
    return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  };
  // Between the cells lies the mask colour; each cell is a drawn page, and
  // the six pages differ.
  EXPECT_EQ(RGB(0, 128, 128), at(75, 40));
  EXPECT_EQ(RGB(0, 128, 128), at(5, 5));
  std::vector<std::vector<COLORREF>> pages;
  // Each page is compared with all earlier ones, which covers every pair. GetBottom and GetRight
  // name the last row and column inside a wxRect, so the loops leave that outermost row and column
  // out.
  for (int n = 1; n <= 6; ++n) {
    const wxRect cell = SummaryLayoutCell(n);
    std::vector<COLORREF> pixels;
    for (int y = cell.y; y < cell.GetBottom(); ++y)
      for (int x = cell.x; x < cell.GetRight(); ++x) pixels.push_back(at(x, y));
    EXPECT_NE(RGB(0, 128, 128), at(cell.x + 30, cell.y + 30)) << n;
    for (const auto& earlier : pages) EXPECT_NE(earlier, pixels) << n;
    pages.push_back(pixels);
  }
  EXPECT_TRUE(LoadIconResource(412, wxSize(16, 16)).IsOk());
  EXPECT_TRUE(LoadIconResource(367, wxSize(7, 4)).IsOk());
}

namespace {

class CViewHost : public CQuickViewHostFrame {
 public:
  // The rectangles and pixel positions expected in the view tests assume a view of 800 x 600;
  // another size here would invalidate them.
  CViewHost() : CQuickViewHostFrame("Summary", wxPoint(10, 10), wxSize(900, 700), wxSize(800, 600)) {}
};

// A pane that counts its refreshes and what it saw.
class CCountingPane : public CQVSummaryChartWnd {
 public:
  // The pane gets pointers to the host's record lists, not copies, so after the host reads again a
  // Refresh sees the new records without a new pane.
  CCountingPane(const ISummaryHost& host, int chart)
      : CQVSummaryChartWnd(&host.GetMeals(), &host.GetWorkouts(), &host.GetHealthRecords()),
        chart(chart) {}
  void Refresh() override {
    ++refreshes;
    mealsSeen = m_meals->size();
  }
  std::string GetTitle() const override { return "Pane " + std::to_string(chart); }
  // Chart 7 fills its frame, as the real breakdown pane does, so the default layout has both kinds
  // of pane placement.
  bool FillsFrame() const override { return chart == 7; }
  // No child controls are made or sized; these tests need only the pane's window, its counters and
  // its place.
  void CreateContent() override {}
  void SizeContent(int, int) override {}

  int chart;
  int refreshes = 0;
  std::size_t mealsSeen = 0;
};

// The dashboard with counting panes.
class CCountingSummary : public CQVSummary {
 public:
  using CQVSummary::CQVSummary;
  CQVSummaryChartWnd* CreatePane(int chartId, wxWindow* parent, int controlId) override {
    // An empty or invalid chart yields no pane and leaves the count alone, so `created` tells how
    // many panes were really made.
    if (ValidSummaryChart(chartId) == kSummaryChartNone) return nullptr;
    // The parent window owns the pane and deletes it along with itself, so the raw pointer needs
    // no delete here.
    auto* pane = new CCountingPane(*this, chartId);
    pane->Create(parent, controlId);
    ++created;
    return pane;
  }
  // An empty slot gives null here too, since dynamic_cast passes a null pointer through; tests
  // must assert before they use the result.
  CCountingPane* Pane(int slot) const { return dynamic_cast<CCountingPane*>(GetPane(slot)); }
  // The titles' font at `factor` times its size, as a larger desktop font
  // gives it.
  void ScaleTitleFont(float factor) { m_fontTextBold = m_fontTextBold.Scaled(factor); }
  // Goes up with each pane made and does not fall when one is hidden or replaced, so an unchanged
  // count proves that a pane was reused.
  int created = 0;
};

}  // namespace

class SummaryViewTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    // Now is fixed at noon on Saturday 20 June 2026, so periods counted back from today and the
    // split between past and planned workouts do not depend on the day of the run.
    SetClockForTest(Local(2026, 6, 20, 12).GetTime());
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.PrefFirstWeekday = 1;  // Sunday
    g_currentProfile.EnergyUnit = 0;
    g_currentProfile.PeriodTrainingSummary = kPeriodPast30Days;
    // Element 0 is the layout and elements 1 to 6 are the charts of slots 0 to 5. This gives
    // layout 4 with charts 6, 7, 4 and 2 and two empty slots.
    g_currentProfile.SummaryLayouts = {4, 6, 7, 4, 2, -1, -1};
    InstallPaintManagerByName("CPaintManagerEx_Blue");
    host_ = new CViewHost;
    host_->Show();
  }
  void TearDown() override {
    // The runner is static and would outlive this test, along with whatever its lambda captured,
    // so it is cleared even when a test stopped early.
    CQVSummary::SetChartMenuRunnerForTest(nullptr);
    // The view goes while its host frame still exists; the frame is destroyed after it.
    view_.reset();
    host_->Destroy();
    // Destroy on a top-level window only queues the deletion; idle processing carries it out, so
    // the frame is really gone before the fixture takes the diary down.
    wxTheApp->ProcessIdle();
    ResetClock();
    DocDataTest::TearDown();
  }
  template <class View>
  View* Show(View* window) {
    // The new CQuickView is built before the assignment drops the old one. A test that shows
    // several views in turn must reset view_ first if they are not to overlap.
    view_ = std::make_unique<CQuickView>(window, "Summary", FALSE);
    view_->Activate();
    EXPECT_TRUE(window->IsCreated());
    return window;
  }
  // Chooses `command` from the chart menu of the slot's pane button.
  void ChooseChart(CQVSummary* view, int slot, int command) {
    // The runner stands in for the popup menu, which would otherwise wait for a user, and answers
    // with the command as if it had been picked.
    CQVSummary::SetChartMenuRunnerForTest([command](wxMenu&) { return command; });
    view->OnPaneButton(slot);
    CQVSummary::SetChartMenuRunnerForTest(nullptr);
  }
  DWORD Stored(const char* section, const char* name) {
    // The default 99 is no valid layout, chart or period used here, so a value that was not
    // written cannot pass for a stored 0.
    return ReadRegistryDword(g_currentProfile.GetKey(), section, name, 99);
  }
  void AddMeal(const CTime& date, float energy) {
    CMeal meal;
    meal.Date = date;
    meal.Extra = energy;
    // A failed ASSERT in a helper returns from the helper only; the calling test runs on with the
    // failure recorded.
    ASSERT_TRUE(db().AddMeal(meal));
  }
  void AddWorkout(const CTime& date, std::int16_t activity) {
    CWorkout workout;
    workout.Date = date;
    workout.Activity = activity;
    // 1800 seconds, half an hour.
    workout.Duration = CTimeSpan(1800);
    ASSERT_TRUE(db().AddWorkout(workout));
  }
  void AddHealth(const CTime& date) {
    CHealth record;
    record.Date = date;
    record.Weight = 70;
    ASSERT_TRUE(db().AddHealth(record));
  }

  // The view drawn into an 800 x 600 bitmap, and a pixel of it.
  static wxImage DrawnView(CQVSummary* view) {
    wxBitmap bitmap(800, 600, 24);
    {
      // The inner scope ends the memory DC before the bitmap is converted; a bitmap should not be
      // read while it is still selected into a DC.
      wxMemoryDC dc(bitmap);
      view->Draw(dc);
    }
    return bitmap.ConvertToImage();
  }
  static COLORREF PixelAt(const wxImage& image, int x, int y) {
    return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  }

  // wxWidgets owns the frame, so it is ended with Destroy and held as a plain pointer, whereas
  // view_ is owned by the test.
  CViewHost* host_ = nullptr;
  std::unique_ptr<CQuickView> view_;
};

TEST_F(SummaryViewTest, DefaultLayoutShowsItsFourPanesWithTheirTitles) {
  for (int energyUnit : {0, 1}) {
    SCOPED_TRACE(energyUnit);
    // Set before the view is created, so the titles are made with this unit. Only the two energy
    // charts change their wording.
    g_currentProfile.EnergyUnit = energyUnit;
    auto* view = Show(dynamic_cast<CQVSummary*>(CreateQVSummary(&doc())));
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(kQVKindSummary, view->GetViewKind());
    EXPECT_EQ(4, view->GetLayoutCount());
    const std::vector<std::string> titles =
        energyUnit ? std::vector<std::string>{"Daily kJ Summary", "Daily kJ Breakdown", "Weight",
                                              "Workout Summary"}
                   : std::vector<std::string>{"Daily Calorie Summary", "Daily Calorie Breakdown",
                                              "Weight", "Workout Summary"};
    for (int slot = 0; slot < 4; ++slot) {
      CQVSummaryChartWnd* pane = view->GetPane(slot);
      ASSERT_NE(nullptr, pane) << slot;
      EXPECT_EQ(titles[static_cast<std::size_t>(slot)], pane->GetTitle());
      // Control ids count slots, not charts: slot 1 has id 301 although it shows chart 7. They
      // share numbers with the menu commands but mean something else.
      EXPECT_EQ(300 + slot, pane->GetId());
      EXPECT_TRUE(pane->IsShown());
      EXPECT_TRUE(view->GetPaneButton(slot)->IsShown());
    }
    EXPECT_EQ(nullptr, view->GetPane(4));
    EXPECT_EQ(nullptr, view->GetPane(5));
    EXPECT_FALSE(view->GetPaneButton(4)->IsShown());
    // One read of the diary serves all four panes.
    EXPECT_EQ(1, view->GetLoadCount());
    // Placed by the geometry: the breakdown fills its frame, the others not.
    EXPECT_EQ(RectLTRB(12, 55, 393, 214), view->GetPane(0)->GetRect());
    // Slot 1 is (403, 36, 792, 218) and its chart fills the frame, so only the 18 rows of the band
    // come off the top.
    EXPECT_EQ(RectLTRB(403, 54, 792, 218), view->GetPane(1)->GetRect());
    EXPECT_EQ(RectLTRB(290, 2, 510, 27), view->GetPeriodButton()->GetRect());
    EXPECT_EQ(RectLTRB(2, 2, 25, 27), view->GetLayoutButton()->GetRect());
    EXPECT_EQ(RectLTRB(9, 36, 25, 54), view->GetPaneButton(0)->GetRect());
    EXPECT_EQ("Past 30 days", FromWx(view->GetPeriodButton()->GetLabel()));
    // The dashboard only displays, so none of the edit commands nor printing may be offered.
    EXPECT_FALSE(view->CanNew() || view->CanEdit() || view->CanCut() || view->CanCopy() ||
                 view->CanPaste() || view->CanDelete() || view->CanPrint());
    // Ends this view before the next pass builds one with the other energy unit.
    view_.reset();
  }
}

TEST_F(SummaryViewTest, StoredOutOfRangeValuesGiveLayoutFourAndEmptySlots) {
  // Layout 7 and charts 15 and -7 are out of range; slots 2 and 3 keep the valid charts 4 and 2,
  // which is why exactly two panes are made.
  g_currentProfile.SummaryLayouts = {7, 15, -7, 4, 2, -1, -1};
  auto* view = Show(new CCountingSummary(&doc()));
  EXPECT_EQ(4, view->GetLayoutCount());
  EXPECT_EQ(nullptr, view->GetPane(0));
  EXPECT_EQ(nullptr, view->GetPane(1));
  EXPECT_EQ(-1, view->GetSlotChart(0));
  ASSERT_NE(nullptr, view->Pane(2));
  EXPECT_EQ(2, view->created);
}

TEST_F(SummaryViewTest, LayoutsHideKeepAndRefreshPanes) {
  auto* view = Show(new CCountingSummary(&doc()));
  ASSERT_EQ(4, view->created);
  CCountingPane* panes[4];
  for (int slot = 0; slot < 4; ++slot) {
    panes[slot] = view->Pane(slot);
    ASSERT_NE(nullptr, panes[slot]);
    // Showing the view refreshes each pane once; the later counts build on this.
    EXPECT_EQ(1, panes[slot]->refreshes);
  }

  // 4 -> 6: two empty framed slots with their buttons, no pane made.
  view->OnLayoutChosen(6);
  EXPECT_EQ(6, view->GetLayoutCount());
  EXPECT_EQ(4, view->created);
  EXPECT_EQ(nullptr, view->GetPane(4));
  EXPECT_TRUE(view->GetPaneButton(4)->IsShown());
  EXPECT_TRUE(view->GetPaneButton(5)->IsShown());
  // Slot 5 starts at (403, 409), and the button sits one pixel further right.
  EXPECT_EQ(RectLTRB(404, 409, 420, 427), view->GetPaneButton(5)->GetRect());
  EXPECT_EQ(6u, Stored("Layout", "SummaryLayouts"));

  // A chart for slot 5: made with id 304, stored, refreshed without a read.
  const int loads = view->GetLoadCount();
  ChooseChart(view, 4, 308);
  EXPECT_EQ(4, view->GetMenuSlot());
  ASSERT_NE(nullptr, view->Pane(4));
  EXPECT_EQ(304, view->Pane(4)->GetId());
  EXPECT_EQ(8, view->Pane(4)->chart);
  EXPECT_EQ(1, view->Pane(4)->refreshes);
  // Stored names count slots from 1, so slot index 4 is written as SummaryLayout5. In the profile
  // array it is element 5, because element 0 holds the layout.
  EXPECT_EQ(8u, Stored("Layout", "SummaryLayout5"));
  EXPECT_EQ(8, g_currentProfile.SummaryLayouts[5]);
  EXPECT_EQ(loads, view->GetLoadCount());
  EXPECT_EQ(SummaryPaneRect(view->GetSlotRect(4), false), view->Pane(4)->GetRect());
  ChooseChart(view, 5, 300);
  ASSERT_NE(nullptr, view->Pane(5));
  EXPECT_EQ(305, view->Pane(5)->GetId());
  // Chart 0 is a real chart and must be stored as 0, distinct from the -1 of an empty slot.
  EXPECT_EQ(0u, Stored("Layout", "SummaryLayout6"));

  // Replacing a slot's chart: the menu checks the current one, the old pane goes.
  int checked = -1;
  // This runner looks at the menu the view built before it answers, which shows that the mark
  // stands on the slot's current chart, 308. It captures a local by reference, so it is cleared
  // right after use.
  CQVSummary::SetChartMenuRunnerForTest([&](wxMenu& menu) {
    for (int id = 300; id <= 314; ++id)
      if (wxMenuItem* item = menu.FindItem(id); item && item->IsCheckable() && item->IsChecked())
        checked = id;
    return 302;
  });
  view->OnPaneButton(4);
  CQVSummary::SetChartMenuRunnerForTest(nullptr);
  EXPECT_EQ(308, checked);
  EXPECT_EQ(2, view->Pane(4)->chart);
  EXPECT_EQ(2u, Stored("Layout", "SummaryLayout5"));
  // A dismissed menu changes nothing.
  CQVSummary::SetChartMenuRunnerForTest([](wxMenu&) { return static_cast<int>(wxID_NONE); });
  CQVSummaryChartWnd* kept = view->GetPane(4);
  view->OnPaneButton(4);
  // The same pointer shows that the pane was left in place, not rebuilt with the same chart.
  EXPECT_EQ(kept, view->GetPane(4));

  // 6 -> 2: slots 2 to 5 hidden, not deleted.
  CQVSummaryChartWnd* before[6];
  for (int slot = 0; slot < 6; ++slot) before[slot] = view->GetPane(slot);
  int refreshes[6];
  // By now all six slots hold a pane, which this loop relies on when it follows each pointer.
  for (int slot = 0; slot < 6; ++slot) refreshes[slot] = view->Pane(slot)->refreshes;
  view->OnLayoutChosen(2);
  EXPECT_EQ(2u, Stored("Layout", "SummaryLayouts"));
  for (int slot = 2; slot < 6; ++slot) {
    EXPECT_EQ(before[slot], view->GetPane(slot));
    EXPECT_FALSE(view->GetPane(slot)->IsShown());
    EXPECT_FALSE(view->GetPaneButton(slot)->IsShown());
  }
  // Back to 6: the same panes shown, exactly those four refreshed once.
  view->OnLayoutChosen(6);
  for (int slot = 0; slot < 6; ++slot) {
    EXPECT_EQ(before[slot], view->GetPane(slot));
    EXPECT_TRUE(view->GetPane(slot)->IsShown());
    // Slots 0 and 1 stayed visible in layout 2 and need no refresh; slots 2 to 5 catch up on
    // whatever changed while they were hidden.
    EXPECT_EQ(refreshes[slot] + (slot >= 2 ? 1 : 0), view->Pane(slot)->refreshes) << slot;
  }
  // Neither a new layout nor a new chart reads the diary again; panes draw on the records already
  // held.
  EXPECT_EQ(loads, view->GetLoadCount());
  // A cancel changes nothing.
  view->OnLayoutChosen(-1);
  EXPECT_EQ(6, view->GetLayoutCount());
}

TEST_F(SummaryViewTest, ChooserAnswersThroughItsEventAndGoes) {
  auto* view = Show(new CCountingSummary(&doc()));
  struct Case {
    const char* what;
    std::function<void(CQVLayoutWnd&)> act;
    // The cases run on one view, each starting from the layout the last one left: 4, 1, 1, 1, 5,
    // 5, 3. From 1, Right and Down lead to 2 and then 5; in the Escape case the move from 5 to 4
    // is dropped.
    int layout;  // expected afterwards
  } cases[] = {
      {"click on layout 1", [](CQVLayoutWnd& w) { w.OnLeftDown(wxPoint(40, 30)); }, 1},
      {"click between cells", [](CQVLayoutWnd& w) { w.OnLeftDown(wxPoint(75, 30)); }, 1},
      {"click outside", [](CQVLayoutWnd& w) { w.OnLeftDown(wxPoint(-20, 400)); }, 1},
      {"Right, Down, Enter", [](CQVLayoutWnd& w) {
         w.OnKey(WXK_RIGHT);
         w.OnKey(WXK_DOWN);
         EXPECT_EQ(5, w.GetSelection());
         w.OnKey(WXK_RETURN);
       }, 5},
      {"Escape", [](CQVLayoutWnd& w) {
         w.OnKey(WXK_LEFT);
         w.OnKey(WXK_ESCAPE);
       }, 5},
      {"click on layout 3", [](CQVLayoutWnd& w) { w.OnLeftDown(wxPoint(160, 20)); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = view->GetLayoutCount();
    view->OnLayoutButton();
    CQVLayoutWnd* chooser = view->GetLayoutWnd();
    ASSERT_NE(nullptr, chooser);
    // The chooser opens at the layout button's lower left corner, (2, 27).
    EXPECT_EQ(wxRect(2, 27, 220, 150), chooser->GetRect());
    EXPECT_EQ(before, chooser->GetSelection());
    // With the mouse captured, a click outside the chooser still reaches it and can close it; the
    // case at (-20, 400) depends on that.
    EXPECT_TRUE(chooser->HasCapture());
    // This pointer is kept only for comparing addresses; once the chooser is gone it must not be
    // followed.
    wxWindow* const chooserWindow = chooser;
    c.act(*chooser);
    // The answer arrives as an event, then the chooser goes.
    ASSERT_TRUE(PumpUntil([&] { return view->GetLayoutWnd() == nullptr; }));
    // The view lets go of the chooser before the window itself is destroyed, so the test also
    // waits until the id no longer finds it. Otherwise the next case could meet the old window.
    ASSERT_TRUE(PumpUntil([&] {
      return wxWindow::FindWindowById(CQVLayoutWnd::kId, view) != chooserWindow;
    }));
    EXPECT_EQ(c.layout, view->GetLayoutCount());
  }
  // The chooser paints the pictures and frames the selection in blue.
  view->OnLayoutButton();
  CQVLayoutWnd* chooser = view->GetLayoutWnd();
  ASSERT_NE(nullptr, chooser);
  wxBitmap bitmap(218, 148, 24);
  {
    wxMemoryDC dc(bitmap);
    chooser->Draw(dc);
  }
  const wxImage image = bitmap.ConvertToImage();
  // The view has layout 3 after the cases, so the frame is sought around cell 3, 5 pixels outside
  // it. The sample lies on its left edge, 20 rows down.
  const wxRect frame = SummaryLayoutCell(3).Inflate(5);
  EXPECT_EQ(wxColour(0, 0, 255), wxColour(image.GetRed(frame.x, frame.y + 20),
                                          image.GetGreen(frame.x, frame.y + 20),
                                          image.GetBlue(frame.x, frame.y + 20)));
  // Row 0 lies above the cells and shows the chooser's background in the theme's colour.
  EXPECT_EQ(GetThemeColor(3028), RGB(image.GetRed(100, 0), image.GetGreen(100, 0), image.GetBlue(100, 0)));
  // Closes the chooser so that it does not still hold the mouse when the fixture ends the view.
  chooser->OnKey(WXK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return view->GetLayoutWnd() == nullptr; }));
}

TEST_F(SummaryViewTest, PeriodChooserStoresTheTypeAndReadsAgain) {
  auto* view = Show(new CCountingSummary(&doc()));
  const int loads = view->GetLoadCount();
  const DWORD storedBefore = Stored("Period", "TrainingSummary");
  {
    CAnswerDialogs cancel([](wxDialog* dialog) {
      auto* chooser = dynamic_cast<CPeriodDlg*>(dialog);
      if (!chooser) return static_cast<int>(wxID_NONE);
      // The type is changed although the dialog is cancelled, which shows that the view takes the
      // dialog's value only after OK.
      chooser->m_nType = 7;
      return static_cast<int>(IDCANCEL);
    });
    view->OnPeriodButton();
    EXPECT_EQ(1, cancel.calls);
  }
  EXPECT_EQ(loads, view->GetLoadCount());
  EXPECT_EQ(kPeriodPast30Days, view->GetUserPeriod().type);
  EXPECT_EQ(storedBefore, Stored("Period", "TrainingSummary"));
  {
    CAnswerDialogs ok([](wxDialog* dialog) {
      auto* chooser = dynamic_cast<CPeriodDlg*>(dialog);
      if (!chooser) return static_cast<int>(wxID_NONE);
      // The second dialog must open with the old type, since the cancelled 7 was not kept.
      EXPECT_EQ(kPeriodPast30Days, chooser->m_nType);
      chooser->m_nType = 7;
      return static_cast<int>(IDOK);
    });
    view->OnPeriodButton();
  }
  EXPECT_EQ(loads + 1, view->GetLoadCount());
  EXPECT_EQ("Past 7 days", FromWx(view->GetPeriodButton()->GetLabel()));
  EXPECT_EQ(7u, Stored("Period", "TrainingSummary"));
  EXPECT_EQ(7, g_currentProfile.PeriodTrainingSummary);
  // One refresh came from showing the view and one from the new read.
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(2, view->Pane(slot)->refreshes) << slot;
}

TEST_F(SummaryViewTest, LoadPeriodRecordsWidensAndReadsTheRange) {
  // The range every case widens to, and what is read at its edges.
  struct Case {
    const char* what;
    int type;
    CTime from, to;
    // The number of days decides the widening: up to 7 days stay as they are, 8 to 52 grow to
    // whole weeks, 53 or more to whole months. With Sunday as first weekday, 4 to 11 March 2026
    // becomes 1 to 14 March, and 1 January to 21 February (31 + 21 = 52 days) starts at 28
    // December. A custom period keeps even its times of day.
    CTime loadFrom, loadTo;
  } cases[] = {
      {"7 days as they are", kPeriodPast30Days, Local(2026, 3, 4), Local(2026, 3, 10, 23, 59, 59),
       Local(2026, 3, 4), Local(2026, 3, 10, 23, 59, 59)},
      {"8 days to weeks", kPeriodPast30Days, Local(2026, 3, 4), Local(2026, 3, 11, 23, 59, 59),
       Local(2026, 3, 1), Local(2026, 3, 14, 23, 59, 59)},
      {"52 days to weeks", kPeriodPast30Days, Local(2026, 1, 1), Local(2026, 2, 21, 23, 59, 59),
       Local(2025, 12, 28), Local(2026, 2, 21, 23, 59, 59)},
      {"53 days to months", kPeriodPast30Days, Local(2026, 1, 1), Local(2026, 2, 22, 23, 59, 59),
       Local(2026, 1, 1), Local(2026, 2, 28, 23, 59, 59)},
      {"custom as chosen", kPeriodCustom, Local(2026, 1, 1, 10), Local(2026, 2, 22, 12),
       Local(2026, 1, 1, 10), Local(2026, 2, 22, 12)},
  };
  // This view is never given a window; setting a period and reading records must work without one.
  CQVSummary view(&doc());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPeriod period;
    period.type = c.type;
    period.from = c.from;
    period.to = c.to;
    view.SetPeriod(period);
    view.LoadPeriodRecords();
    EXPECT_EQ(c.loadFrom, view.GetLoadPeriod().from);
    EXPECT_EQ(c.loadTo, view.GetLoadPeriod().to);
    // Only the loaded range is widened; the period the user chose stays as it was.
    EXPECT_EQ(c.from, view.GetUserPeriod().from);
  }

  // The last case's end: a record there is read, one a second later not.
  const CTime end = Local(2026, 2, 22, 12);
  // The range includes its end to the second: 12:00:00 is read and 12:00:01 is not.
  AddMeal(end, 500);
  AddMeal(end + CTimeSpan(1), 600);
  AddMeal(Local(2025, 12, 31, 23, 59, 59), 700);  // before the start
  AddWorkout(end, 1);
  AddWorkout(end + CTimeSpan(1), 1);
  AddWorkout(Local(2026, 1, 2), 2);  // its activity is filtered out
  AddWorkout(Local(2026, 1, 3), 1);
  AddHealth(end);
  AddHealth(end + CTimeSpan(1));
  // The filter belongs to the document, not the view, so activity 2 is switched off just for this
  // read and on again straight after.
  doc().SetActivityInFilter(FALSE, 2, FALSE);
  view.LoadPeriodRecords();
  doc().SetActivityInFilter(FALSE, 2, TRUE);
  ASSERT_EQ(1u, view.GetMeals().size());
  EXPECT_EQ(end, view.GetMeals()[0].Date);
  // The copy carries its computed totals, so no pane reads the items again.
  EXPECT_TRUE(view.GetMeals()[0].AreTotalsValid());
  ASSERT_EQ(2u, view.GetWorkouts().size());
  // The workouts come back in date order although the one at the end of the period was added
  // first.
  EXPECT_EQ(Local(2026, 1, 3), view.GetWorkouts()[0].Date);
  EXPECT_EQ(end, view.GetWorkouts()[1].Date);
  ASSERT_EQ(1u, view.GetHealthRecords().size());
  EXPECT_EQ(end, view.GetHealthRecords()[0].Date);
  // Five cases and the read above make six; SetPeriod alone does not read.
  EXPECT_EQ(6, view.GetLoadCount());

  // The past 30 days to now (Saturday 20 June, noon): this morning's run is
  // counted, the one planned for tonight is not, nor is its activity; the
  // meal planned for tonight is read as before.
  AddWorkout(Local(2026, 6, 20, 7), 1);
  AddWorkout(Local(2026, 6, 20, 18), 3);
  AddMeal(Local(2026, 6, 20, 18), 800);
  CPeriod past30;
  past30.type = kPeriodPast30Days;
  // 22 May to 20 June is 30 days, so the read widens to weeks, from Sunday 17 May to Saturday 20
  // June. The records added earlier for January and February fall outside.
  past30.from = Local(2026, 5, 22);
  past30.to = Local(2026, 6, 20, 23, 59, 59);
  view.SetPeriod(past30);
  view.LoadPeriodRecords();
  ASSERT_EQ(1u, view.GetWorkouts().size());
  EXPECT_EQ(Local(2026, 6, 20, 7), view.GetWorkouts()[0].Date);
  ASSERT_EQ(1u, view.GetMeals().size());
  EXPECT_EQ(Local(2026, 6, 20, 18), view.GetMeals()[0].Date);
}

TEST_F(SummaryViewTest, FramesBandsTitlesAndColoursUnderEachTheme) {
  auto* view = Show(new CCountingSummary(&doc()));
  const wxRect slot = view->GetSlotRect(0);
  // The sample points below are written for this slot, so a change of geometry stops the test here
  // instead of giving puzzling colour failures.
  ASSERT_EQ(RectLTRB(8, 36, 397, 218), slot);
  for (const char* theme :
       {"CPaintManagerEx_Silver", "CPaintManagerEx_Blue", "CPaintManagerEx_Black"}) {
    SCOPED_TRACE(theme);
    ASSERT_TRUE(InstallPaintManagerByName(theme));
    // The buttons keep their own copies of the colours, so a newly installed theme reaches them
    // only through this call.
    view->ApplyColors();
    // The header buttons carry the views' header colours; the pane buttons
    // the title band's colour darkened and the hot gradient's average.
    EXPECT_EQ(GetThemeColor(3028), view->GetPeriodButton()->m_normalColor1);
    EXPECT_EQ(GetThemeColor(3007), view->GetLayoutButton()->m_hotColor2);
    EXPECT_EQ(GetThemeColor(1031), view->GetLayoutButton()->m_textColor);
    EXPECT_EQ(SummaryPaneButtonNormalColor(GetThemeColor(3036)),
              view->GetPaneButton(3)->m_normalColor1);
    EXPECT_EQ(SummaryPaneButtonHotColor(GetThemeColor(3006), GetThemeColor(3007)),
              view->GetPaneButton(3)->m_hotColor1);

    const wxImage image = DrawnView(view);
    auto at = [&](int x, int y) { return PixelAt(image, x, y); };
    const COLORREF band = GetThemeColor(3036);
    // The frame is drawn just outside the slot, at x = 7, so that it takes no room from the pane.
    EXPECT_EQ(GetThemeColor(1032), at(slot.x - 1, 120));     // the frame, left
    EXPECT_EQ(GetThemeColor(1032), at(200, RectBottom(slot)));  // and below
    EXPECT_EQ(RGB(255, 255, 255), at(slot.x + 1, 150));     // inside, beside the pane
    // The band is two gradients of nine rows: rows 0 to 8 run from 64 lighter down to the band
    // colour itself, and rows 9 to 17 from 16 darker to 24 lighter.
    EXPECT_EQ(GetLighterShade(band, 64), at(200, slot.y));   // the band's first row
    EXPECT_EQ(band, at(200, slot.y + 8));                    // the upper half's last
    EXPECT_EQ(GetDarkerShade(band, 16), at(200, slot.y + 9));
    EXPECT_EQ(GetLighterShade(band, 24), at(200, slot.y + 17));
    EXPECT_NE(at(200, slot.y + 18), at(200, slot.y + 17));  // the band is 18 rows
    // The title in colour 8 from 18 pixels right of the band's left.
    int title = 0, leftOfIt = 0;
    for (int y = slot.y + 1; y < slot.y + 17; ++y) {
      // Columns 8 to 25 are the pane button's place, so title ink there would end up beneath the
      // button. Each comparison adds 0 or 1 to the count.
      for (int x = slot.x; x < slot.x + 18; ++x) leftOfIt += at(x, y) == GetThemeColor(8);
      for (int x = slot.x + 18; x < slot.x + 120; ++x) title += at(x, y) == GetThemeColor(8);
    }
    // Only a minimum is asked for, because the exact number of pixels in the full title colour
    // depends on the font and its smoothing.
    EXPECT_GT(title, 10);
    EXPECT_EQ(0, leftOfIt);
  }
  InstallPaintManagerByName("CPaintManagerEx_Blue");
}

// Titles in a larger font: the band grows to the text's height and a pixel
// above and below (never below its 18 pixels), the pane buttons and panes
// move down with it, and the drawn band and its title fill that height.
TEST_F(SummaryViewTest, TitleBandsGrowWithTheTitleFont) {
  auto* view = Show(new CCountingSummary(&doc()));
  const wxRect slot = view->GetSlotRect(0);
  for (float factor : {1.0f, 1.6f, 2.2f}) {
    SCOPED_TRACE(factor);
    // Scaling starts from the font the view holds at that moment, so the expected height is
    // measured afresh below, not worked out from the factor.
    view->ScaleTitleFont(factor);
    // Changing the font does not move anything by itself; the size event makes the view lay out
    // its buttons and panes for the new band.
    view->SendSizeEvent();
    int width = 0, height = 0;
    view->GetTextExtent(wxS("Ay"), &width, &height, nullptr, nullptr, &view->GetTextFontBold());
    const int band = view->GetTitleBandHeight();
    // A text height of 14 needs only 16 and keeps the band at 18, while a height of 24 gives 26.
    EXPECT_EQ(std::max(18, height + 2), band);
    EXPECT_EQ(SummaryPaneButtonRect(slot, band), view->GetPaneButton(0)->GetRect());
    EXPECT_EQ(band, view->GetPaneButton(0)->GetRect().height);
    // The one pixel under the band is the same as at the default size, where 36 + 18 + 1 = 55.
    EXPECT_EQ(slot.y + band + 1, view->GetPane(0)->GetRect().y);

    const wxImage image = DrawnView(view);
    auto at = [&](int x, int y) { return PixelAt(image, x, y); };
    const COLORREF bandColor = GetThemeColor(3036);
    EXPECT_EQ(GetLighterShade(bandColor, 24), at(300, slot.y + band - 1));  // the band's last row
    EXPECT_NE(at(300, slot.y + band), at(300, slot.y + band - 1));
    // The title's ink lies within the band, its lowest row (descenders)
    // no further down than the band's last.
    int lowest = -1;
    // The search goes 4 rows past the band, so descenders hanging below it would be found and fail
    // the last check.
    for (int y = slot.y; y < slot.y + band + 4; ++y)
      for (int x = slot.x + 18; x < slot.x + 200; ++x)
        if (at(x, y) == GetThemeColor(8)) lowest = y;
    // With no title ink at all `lowest` stays -1 and fails here, so a missing title cannot pass as
    // one that fits.
    EXPECT_GT(lowest, slot.y);
    EXPECT_LT(lowest, slot.y + band);
  }
}
