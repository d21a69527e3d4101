// The quick-view host: the window is made lazily in the view area with the
// frame's running ids, activation refreshes only from the second time, the
// view object owns its window but not its drill-down views, and the base's
// layout, commands, popup menus and empty message. Also the helpers the
// views share: the start of a day and the effort names.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/text/DayStart.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/GdiCompat.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/QuickViewHost.h"
#include "shell/frame/RecordPopupMenus.h"
#include "tests/support/TestEnv.h"

namespace {

// The main frame as the quick views see it: a view area and the id counter.
class CTestViewHost : public wxFrame, public IQuickViewHost {
 public:
  CTestViewHost() : wxFrame(nullptr, wxID_ANY, "Host", wxPoint(40, 40), wxSize(760, 560)) {
    area = new wxWindow(this, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
    // A second child keeps the frame from stretching the area over its client.
    new wxWindow(this, wxID_ANY, wxPoint(610, 0), wxSize(10, 10));
    // Two commands whose state the frame decides through update events, one on and one off, for
    // the popup test.
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, kFrameEnables);
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, kFrameDisables);
    // Registered once the area exists, since views ask the host for it when they make their
    // windows.
    SetQuickViewHost(this);
  }
  ~CTestViewHost() override { ResetQuickViewHost(this); }

  wxWindow* GetViewArea() const override { return area; }
  // Hands out the current id and then steps on, so no two windows share one: the first two views
  // get 100 and 101.
  int NextChildId() override { return nextId++; }
  wxWindow* GetMainWindow() const override { return const_cast<CTestViewHost*>(this); }
  // This id has no update handler, so a menu item with it can be enabled only through this answer.
  bool HandlesCommand(int id) const override { return id == kHostHandles; }

  static constexpr int kFrameEnables = 20502;
  static constexpr int kFrameDisables = 20503;
  static constexpr int kHostHandles = 20504;

  wxWindow* area = nullptr;
  int nextId = IQuickViewHost::kFirstChildId;
};

// Counts what the host calls.
class CCountingView : public CQVBaseWnd {
 public:
  // Constructing the object makes no toolkit window yet; the CQuickView that is given it does
  // that, at once or on the first activation.
  CCountingView() : CQVBaseWnd(nullptr, kQVKindSummary) {}
  void Refresh() override { ++refreshed; }
  void ApplyColors() override { ++coloured; }
  // The overrides count without calling the base, so the numbers show exactly how often each was
  // asked for.
  int refreshed = 0;
  int coloured = 0;
};

}  // namespace

class QuickViewTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    host_ = new CTestViewHost;
    host_->Show();
  }
  void TearDown() override {
    if (host_) host_->Destroy();
    // Destroy leaves the deletion of a frame to idle time. Running it here lets the frame's
    // destructor unregister the host before the next test makes its own.
    wxTheApp->ProcessIdle();
    // Theme colours outlive a single test, and one test changes the window text colour.
    ResetThemeColors();
    ZolmTest::TearDown();
  }

  // Becomes null by itself when the frame is deleted, which TearDown checks before it calls
  // Destroy.
  wxWeakRef<CTestViewHost> host_;
};

TEST_F(QuickViewTest, HeaderBandAndBodyFollowTheClientRectangle) {
  auto* window = new CCountingView;
  CQuickView view(window, "Layout", TRUE);
  window->SetClientSize(600, 400);
  window->RecalcHeaderLayout();
  EXPECT_EQ(window->ClientRect(), wxRect(0, 0, 600, 400));
  EXPECT_EQ(window->HeaderRect(), RectLTRB(0, 0, 600, 28));
  // The body lies 8 pixels inside what the 28-pixel header leaves: top 28 + 8 = 36, right 600 - 8
  // = 592, bottom 400 - 8 = 392.
  EXPECT_EQ(window->BodyRect(), RectLTRB(8, 36, 592, 392));
}

TEST_F(QuickViewTest, FirstActivationCreatesInTheViewAreaAndAppliesColoursOnly) {
  auto* first = new CCountingView;
  auto* second = new CCountingView;
  CQuickView a(first, "First", FALSE);
  CQuickView b(second, "Second", FALSE);
  EXPECT_FALSE(first->IsCreated());
  EXPECT_EQ(first->coloured, 0);

  a.Activate();
  ASSERT_TRUE(first->IsCreated());
  EXPECT_EQ(first->GetParent(), host_->area);
  EXPECT_EQ(first->GetId(), 100);
  EXPECT_EQ(first->GetLabel(), "First");
  EXPECT_EQ(first->GetSize(), host_->area->GetClientSize());
  // Creation applies the colours but does not refresh; a count of 1 in refreshed here would mean
  // that the first activation did the work twice.
  EXPECT_EQ(first->coloured, 1);
  EXPECT_EQ(first->refreshed, 0);
  EXPECT_TRUE(first->IsShown());

  b.Activate();
  EXPECT_EQ(second->GetId(), 101);

  // The second activation refreshes and makes nothing new.
  const size_t children = host_->area->GetChildren().size();
  // Hidden first, so that the last check proves that Activate shows an existing window again.
  first->Hide();
  a.Activate();
  EXPECT_EQ(first->refreshed, 1);
  EXPECT_EQ(first->coloured, 1);
  EXPECT_EQ(host_->area->GetChildren().size(), children);
  EXPECT_EQ(a.GetWindow(), first);
  EXPECT_TRUE(first->IsShown());
}

TEST_F(QuickViewTest, CreateNowMakesTheWindowAtConstruction) {
  auto* window = new CCountingView;
  std::unique_ptr<CQuickView> view(CreateQuickView(window, "Now", TRUE));
  EXPECT_TRUE(window->IsCreated());
  EXPECT_EQ(window->GetParent(), host_->area);
  EXPECT_EQ(window->coloured, 1);
  EXPECT_EQ(window->refreshed, 0);
  // A new view starts with no place in the frame: page -1 and a tree item that is not valid.
  EXPECT_EQ(view->m_nPage, -1);
  EXPECT_FALSE(view->m_hTreeItem.IsOk());
}

TEST_F(QuickViewTest, DestroyingAViewDestroysItsWindowButNotItsDrillDownViews) {
  auto* parentWindow = new CCountingView;
  auto* childWindow = new CCountingView;
  auto* parent = new CQuickView(parentWindow, "Parent", TRUE);
  auto child = std::make_unique<CQuickView>(childWindow, "Child", TRUE);
  // m_children holds plain pointers and owns nothing. The unique_ptr owns this child, so a parent
  // that deleted it too would free it twice.
  parent->m_children.push_back(child.get());
  // Weak references turn null when their window dies, so the test can ask about it without
  // touching freed memory.
  wxWeakRef<CQVBaseWnd> parentRef(parentWindow);
  wxWeakRef<CQVBaseWnd> childRef(childWindow);

  delete parent;
  EXPECT_FALSE(parentRef);
  ASSERT_TRUE(childRef);
  EXPECT_EQ(child->GetWindow(), childWindow);
  child->Activate();
  // The child's window was made at construction, so even its first Activate takes the refreshing
  // path.
  EXPECT_EQ(childWindow->refreshed, 1);

  // A window never made is deleted as a plain object.
  auto* unmade = new CCountingView;
  wxWeakRef<CQVBaseWnd> unmadeRef(unmade);
  delete new CQuickView(unmade, "Unmade", FALSE);
  EXPECT_FALSE(unmadeRef);
}

TEST_F(QuickViewTest, AViewWhoseWindowTheToolkitDestroyedIsStillSafe) {
  auto* window = new CCountingView;
  CQuickView view(window, "Gone", TRUE);
  // A child window is deleted at once by Destroy, behind the view's back. The view must then
  // report no window, and Activate and CanPrint must cope without one.
  window->Destroy();
  EXPECT_EQ(view.GetWindow(), nullptr);
  view.Activate();
  EXPECT_FALSE(view.CanPrint());
}

TEST_F(QuickViewTest, TheBaseCommandsAndPrintAreUnavailable) {
  CQVBaseWnd window(nullptr, kQVKindCalendar);
  using Can = BOOL (CQVBaseWnd::*)();
  // Member pointers let one loop ask every command; the window itself is never created, so the
  // answers cannot depend on a toolkit window.
  for (Can can : {&CQVBaseWnd::CanNew, &CQVBaseWnd::CanEdit, &CQVBaseWnd::CanCut,
                  &CQVBaseWnd::CanCopy, &CQVBaseWnd::CanPaste, &CQVBaseWnd::CanDelete,
                  &CQVBaseWnd::CanPrint})
    EXPECT_FALSE((window.*can)());
  EXPECT_EQ(window.GetSubtitle(), "");
  EXPECT_EQ(window.GetViewKind(), kQVKindCalendar);
  EXPECT_EQ(window.GetPrintFont(), nullptr);
}

TEST_F(QuickViewTest, PopupMenuGreysItemsThatNoHandlerServes) {
  auto* window = new CCountingView;
  CQuickView view(window, "Popup", TRUE);
  constexpr int kViewHandles = 20501;
  constexpr int kNobody = 20505;
  // Tells the window that it serves this id, which is what enables the item below.
  window->RecordCommandId(kViewHandles);

  wxMenu menu;
  menu.Append(kViewHandles, "View");
  menu.Append(CTestViewHost::kFrameEnables, "Frame on");
  menu.Append(CTestViewHost::kFrameDisables, "Frame off");
  menu.Append(CTestViewHost::kHostHandles, "Host");
  menu.Append(kNobody, "Nobody");
  // The view's item starts off and the others on, so the view's item, "Frame off" and "Nobody"
  // each have to change state to pass.
  for (wxMenuItem* item : menu.GetMenuItems()) item->Enable(item->GetId() != kViewHandles);

  // As the toolkit announces a popup that opens over the window.
  wxMenuEvent open(wxEVT_MENU_OPEN, wxID_ANY, &menu);
  open.SetEventObject(window);
  // Handled synchronously and without a real popup, so the item states can be read straight
  // afterwards.
  window->GetEventHandler()->ProcessEvent(open);

  EXPECT_TRUE(menu.IsEnabled(kViewHandles));
  EXPECT_TRUE(menu.IsEnabled(CTestViewHost::kFrameEnables));
  EXPECT_FALSE(menu.IsEnabled(CTestViewHost::kFrameDisables));
  EXPECT_TRUE(menu.IsEnabled(CTestViewHost::kHostHandles));
  EXPECT_FALSE(menu.IsEnabled(kNobody));
}

namespace {

// Separators become "-" and labels keep their "&", so one comparison covers the order, the
// grouping and the access keys.
std::vector<std::string> MenuLabels(const wxMenu& menu) {
  std::vector<std::string> labels;
  for (const wxMenuItem* item : menu.GetMenuItems())
    labels.push_back(item->IsSeparator() ? "-" : item->GetItemLabel().ToStdString());
  return labels;
}

}  // namespace

TEST_F(QuickViewTest, RecordPopupsHaveTheSharedItemsAndTheWorkoutPopupLosesWhatTheWorkoutLacks) {
  const std::vector<std::string> record = {"&New", "-", "&Edit", "-", "Cu&t", "&Copy", "&Paste",
                                           "-", "&Delete"};
  auto full = CreateRecordPopupMenu(kPopupFullRecord);
  ASSERT_TRUE(full);
  EXPECT_EQ(MenuLabels(*full), record);
  EXPECT_TRUE(full->FindItem(57600) && full->FindItem(10007) && full->FindItem(57635) &&
              full->FindItem(57634) && full->FindItem(57637) && full->FindItem(10014));
  // An unknown popup number gives a null pointer, not an empty menu.
  EXPECT_FALSE(CreateRecordPopupMenu(3));

  // The separator belongs to the two view items: it stays while either is left and goes with the
  // last, so the popup does not open with a stray line.
  const struct {
    bool hrm, gps;
    std::vector<std::string> head;
  } rows[] = {
      {true, true, {"View &HRM Data", "View &GPS Route", "-"}},
      {true, false, {"View &HRM Data", "-"}},
      {false, true, {"View &GPS Route", "-"}},
      {false, false, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "hrm " << row.hrm << " gps " << row.gps);
    // A new menu for each row, since trimming removes items for good.
    auto menu = CreateRecordPopupMenu(kPopupWorkout);
    TrimWorkoutPopupMenu(*menu, row.hrm, row.gps);
    std::vector<std::string> expected = row.head;
    expected.insert(expected.end(), record.begin(), record.end());
    // The selected workout prints from the end of the popup.
    expected.insert(expected.end(), {"-", "&Print..."});
    EXPECT_EQ(MenuLabels(*menu), expected);
  }
  EXPECT_TRUE(CreateRecordPopupMenu(kPopupWorkout)->FindItem(ID_PRINT_WORKOUT));
  EXPECT_TRUE(CreateRecordPopupMenu(kPopupWorkout)->FindItem(ID_VIEW_HRM_DATA));
  EXPECT_TRUE(CreateRecordPopupMenu(kPopupWorkout)->FindItem(ID_VIEW_GPS_ROUTE));
}

TEST_F(QuickViewTest, RecordPopupOverAChildIsEnabledByItsViewAndSendsTheChoiceToTheTarget) {
  auto* window = new CCountingView;
  CQuickView view(window, "Popup", TRUE);
  window->RecordCommandId(10007);
  // A plain window inside the view, with no command ids of its own: the item states have to come
  // from the view around it.
  auto* child = new wxWindow(window, wxID_ANY, wxPoint(10, 40), wxSize(50, 50));
  int received = 0;
  host_->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { received = e.GetId(); }, 10007);

  // Both start opposite to what is expected, so the test fails if the runner is not called.
  bool editEnabled = false, deleteEnabled = true;
  wxPoint shownAt;
  // Stands in for the blocking popup: it notes the item states at the moment of showing and
  // returns the id the user would have chosen.
  SetRecordPopupRunnerForTest([&](wxWindow& owner, wxMenu& menu, const wxPoint& pos) {
    EXPECT_EQ(&owner, child);
    editEnabled = menu.IsEnabled(10007);
    deleteEnabled = menu.IsEnabled(10014);
    shownAt = pos;
    return 10007;
  });
  auto menu = CreateRecordPopupMenu(kPopupFullRecord);
  const int chosen = ShowRecordPopupMenu(*child, *menu, wxPoint(5, 6), host_);
  // The runner captures locals by reference, so it must be removed before they go out of scope.
  SetRecordPopupRunnerForTest(nullptr);

  EXPECT_EQ(chosen, 10007);
  EXPECT_TRUE(editEnabled);
  EXPECT_FALSE(deleteEnabled);  // nobody serves it here
  EXPECT_EQ(shownAt, wxPoint(5, 6));
  EXPECT_EQ(received, 10007);
}

TEST_F(QuickViewTest, EmptyMessageIsCentredOnOneLineInTheWindowTextColour) {
  auto* window = new CCountingView;
  CQuickView view(window, "Empty", TRUE);
  window->SetClientSize(600, 300);
  window->RecalcHeaderLayout();
  // Pure red over white: blending the two keeps green and blue equal and no higher than red, which
  // the pixel scan relies on.
  SetThemeColor(kThemeColorWindowText, RGB(200, 0, 0));

  wxBitmap bitmap(600, 300);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    window->DrawEmptyMessage(IDS_NO_DATA_ADD, dc);
    // The bitmap must be released from the drawing context before it is converted to an image.
    dc.SelectObject(wxNullBitmap);
  }
  const wxImage image = bitmap.ConvertToImage();
  // The bounds start inside out, so the first inked pixel sets all four; right stays -1 when
  // nothing was drawn.
  int left = 600, right = -1, top = 300, bottom = -1, other = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 600; ++x) {
      const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
      if (r == 255 && g == 255 && b == 255) continue;
      if (g > r || b > r) ++other;  // no ink of another hue
      // Skips the pale edges of smoothed glyphs: a pixel half covered is about (228, 128, 128) and
      // is left out of the bounds.
      if (r < 150 || g > 120) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  ASSERT_GE(right, 0) << "nothing drawn";
  EXPECT_EQ(other, 0);

  wxMemoryDC measure;
  // Measured in the view's own text font; with another font the expected width would not match the
  // ink.
  measure.SetFont(window->GetTextFont());
  const wxSize text = measure.GetTextExtent(wxString::FromUTF8(LoadResString(IDS_NO_DATA_ADD)));
  EXPECT_GT(text.x, 300) << "the font makes the message long";
  // One line: the ink is no higher than one line of text.
  EXPECT_LE(bottom - top + 1, text.y);
  // The 1 is added because both edge columns hold ink. The few pixels allowed cover side bearings
  // and the skipped pale edges.
  EXPECT_NEAR(right - left + 1, text.x, 4);
  EXPECT_NEAR((left + right) / 2.0, 300, 3);
  // Looser than the horizontal check, as the ink need not sit in the middle of its line's height.
  EXPECT_NEAR((top + bottom) / 2.0, 150, 4);
}

// ---- helpers -------------------------------------------------------------

TEST_F(QuickViewTest, EffortNamesByLevel) {
  CZynDoc document;
  // Level 0 is the hardest and 4 the lightest; -1 and 5, just outside the range, must give an
  // empty name.
  const struct {
    int level;
    const char* name;
  } cases[] = {{-1, ""},          {0, "Exhausting"}, {1, "Strenuous"}, {2, "Sustained"},
               {3, "Moderate"},   {4, "Light"},      {5, ""}};
  for (const auto& c : cases) EXPECT_EQ(document.GetEffortName(c.level), c.name) << c.level;
}

TEST_F(QuickViewTest, DayStartIsLocalMidnightAlsoOnDaylightSavingChanges) {
  // Berlin: 29 March 2026 has 23 hours, 25 October 2026 has 25.
  const struct {
    int month, day;
  } days[] = {{3, 29}, {10, 25}, {7, 1}, {1, 1}};
  // Subtracting the time of day would miss midnight on the changes: at 14:30 on 29 March only 13.5
  // hours have passed, so going back 14.5 gives 23:00 the day before. On 25 October 15.5 have
  // passed, and it gives 01:00.
  for (const auto& d : days) {
    const CTime start = GetDayStart(CTime(2026, d.month, d.day, 14, 30, 0));
    EXPECT_EQ(start, CTime(2026, d.month, d.day, 0, 0, 0)) << d.month << "/" << d.day;
    EXPECT_EQ(start.GetDay(), d.day);
    EXPECT_EQ(start.GetHour(), 0);
    EXPECT_EQ(start.GetMinute(), 0);
    EXPECT_EQ(start.GetSecond(), 0);
  }
  // An invalid time stays invalid and does not turn into some real day.
  EXPECT_FALSE(GetDayStart(CTime::Invalid()).IsValid());
}
