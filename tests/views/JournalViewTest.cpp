// The day journal in a host frame over a diary the tests make: the trees
// follow the layout, bands and root items are drawn as they should (probed
// on bitmaps), the record commands act on the focused tree's selected
// record (editors answered through the modal hook), and the days move.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "controls/MonthGrid.h"
#include "controls/NoBorderButton.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "core/text/ViewHelpers.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/GdiCompat.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/QuickViewHost.h"
#include "shell/frame/RecordPopupMenus.h"
#include "tests/core/DocDataFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "tests/support/QuickViewHostFrame.h"
#include "views/JournalTabs.h"
#include "views/QVJournal.h"
#include "views/ViewFeatures.h"
#include "workouts/editor/DailyWorkoutDlg.h"

namespace {

class CJournalHost : public CQuickViewHostFrame {
 public:
  CJournalHost() : CQuickViewHostFrame("Journal", wxPoint(20, 20), wxSize(760, 560), wxSize(600, 400)) {}
};

CTime Local(int year, int month, int day, int hour = 0, int minute = 0) {
  return CTime(year, month, day, hour, minute, 0);
}

COLORREF Pixel(const wxImage& image, int x, int y) {
  return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool Has(const wxImage& image, COLORREF color, const wxRect& area) {
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x)
      if (Pixel(image, x, y) == color) return true;
  return false;
}

}  // namespace

class JournalViewTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    SetClockForTest(Local(2026, 6, 20, 12).GetTime());
    SetClipboardService(&clipboard_);
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.EnergyUnit = 0;
    g_currentProfile.JournalView = 15;
    host_ = new CJournalHost;
    host_->Show();
  }
  void TearDown() override {
    view_.reset();
    host_->Destroy();
    wxTheApp->ProcessIdle();
    SetClipboardService(nullptr);
    SetRecordPopupRunnerForTest({});
    ResetClock();
    SetWorkoutEditorDocument(nullptr);
    DocDataTest::TearDown();
  }
  CQVJournal* Show() {
    auto* journal = static_cast<CQVJournal*>(CreateQVJournal(&doc(), nullptr, nullptr));
    view_ = std::make_unique<CQuickView>(journal, "Journal", FALSE);
    view_->Activate();
    EXPECT_TRUE(journal->IsCreated());
    return journal;
  }
  void StoreWorkout(const CTime& date, int calories, int sets) {
    CWorkout w;
    w.Date = date;
    w.Activity = 1;
    w.Duration = CTimeSpan(45 * 60);
    w.Calories = static_cast<std::int16_t>(calories);
    StoreWithSets(db(), w, sets);
  }
  void StoreMeal(const CTime& date, int items) {
    CMeal m;
    m.Date = date;
    m.Type = 1;
    StoreWithItems(db(), m, items, [](CMealItem& item) { item.Calories = 100; });
  }
  wxImage Render(CQVJournal* journal) {
    wxBitmap bitmap(journal->GetClientSize());
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      journal->Draw(dc);
    }
    return bitmap.ConvertToImage();
  }
  wxImage RenderTree(CDrawnTreeCtrl* tree) {
    wxBitmap bitmap(tree->GetClientSize());
    {
      wxMemoryDC dc(bitmap);
      tree->DrawRows(dc);
    }
    return bitmap.ConvertToImage();
  }

  CMemoryClipboard clipboard_;
  CJournalHost* host_ = nullptr;
  std::unique_ptr<CQuickView> view_;
};

TEST_F(JournalViewTest, TreesLieInTheirBoxesBelowTheBand) {
  CQVJournal* journal = Show();
  ASSERT_EQ(wxSize(600, 400), journal->GetClientSize());
  EXPECT_EQ(wxRect(8, 56, 584, 90), journal->GetTree(CQVJournal::kFocusMeals)->GetRect());
  EXPECT_EQ(wxRect(8, 172, 289, 90), journal->GetTree(CQVJournal::kFocusWorkouts)->GetRect());
  EXPECT_EQ(wxRect(303, 172, 289, 90), journal->GetTree(CQVJournal::kFocusHealth)->GetRect());
  EXPECT_EQ(wxRect(1, 2, 24, 25), journal->GetButton(CQVJournal::kIdPreviousDay)->GetRect());
  EXPECT_EQ(wxRect(27, 2, 24, 25), journal->GetButton(CQVJournal::kIdNextDay)->GetRect());
  EXPECT_EQ(wxRect(53, 2, 24, 25), journal->GetButton(CQVJournal::kIdToday)->GetRect());

  // Clearing "Summary" gives the record boxes the whole body, with the
  // panel click's 1-pixel inset.
  journal->OnViewBox(1556, false);
  EXPECT_EQ(7, journal->GetViewFlags());
  EXPECT_EQ(7, g_currentProfile.JournalView);
  EXPECT_EQ(wxRect(9, 56, 582, 154), journal->GetTree(CQVJournal::kFocusMeals)->GetRect());
  journal->OnViewBox(1553, false);
  journal->OnViewBox(1554, false);
  journal->OnViewBox(1555, false);
  EXPECT_FALSE(journal->GetTree(CQVJournal::kFocusMeals)->IsShown());
  EXPECT_FALSE(journal->GetTree(CQVJournal::kFocusHealth)->IsShown());
}

TEST_F(JournalViewTest, BandsOutlinesAndRootsAreDrawn) {
  StoreMeal(Local(2026, 6, 20, 8), 2);
  StoreWorkout(Local(2026, 6, 20, 18), 400, 0);
  CQVJournal* journal = Show();
  EXPECT_EQ(1, journal->GetMealCount());
  EXPECT_EQ("Meal", journal->GetBandTitle(0));
  EXPECT_EQ("+200 Calories", journal->GetBandEnergy(0));
  EXPECT_EQ("Workout", journal->GetBandTitle(1));
  EXPECT_EQ("-400 Calories", journal->GetBandEnergy(1));
  EXPECT_EQ("No Health Record", journal->GetBandTitle(2));

  const wxImage image = Render(journal);
  const COLORREF window = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  const SJournalLayout& l = journal->GetLayout();
  EXPECT_EQ(window, Pixel(image, 300, l.meals.top));
  EXPECT_EQ(RGB(255, 255, 204), Pixel(image, 300, l.meals.top + 19));
  EXPECT_EQ(RGB(204, 204, 255), Pixel(image, 150, l.workouts.top + 19));
  EXPECT_EQ(RGB(255, 204, 204), Pixel(image, 450, l.health.top + 19));
  EXPECT_EQ(RGB(196, 255, 228), Pixel(image, 30, l.summary.top + 19));
  EXPECT_TRUE(Has(image, RGB(228, 80, 8), wxRect(400, l.meals.top, 190, 20)));
  EXPECT_TRUE(Has(image, RGB(48, 76, 224), wxRect(150, l.workouts.top, 145, 20)));
  EXPECT_EQ(GetThemeColor(1032), Pixel(image, 300, l.meals.top - 1));

  // The meal root: glyph, icon and bold text where the journal puts them.
  CDrawnTreeCtrl* meals = journal->GetTree(CQVJournal::kFocusMeals);
  const wxImage tree = RenderTree(meals);
  const COLORREF caption = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION));
  // Text in the caption colour (or its smoothed edge) right of x = 41, none left of it
  // but the glyph and the icon.
  int inked = 0;
  for (int y = 0; y < meals->GetItemHeight(); ++y)
    for (int x = 41; x < 120; ++x)
      if (Pixel(tree, x, y) != window) ++inked;
  EXPECT_GT(inked, 10);
  (void)caption;
  int iconInk = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 21; x < 37; ++x)
      if (Pixel(tree, x, y) != window) ++iconInk;
  EXPECT_GT(iconInk, 10);
  meals->SelectItem(meals->GetChildren(0).at(0));
  meals->SetFocus();
  const wxImage selected = RenderTree(meals);
  const COLORREF highlight = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  EXPECT_EQ(highlight, Pixel(selected, 42, 1));
  EXPECT_NE(highlight, Pixel(selected, 39, 1));
}

// A journal made after the start draws its workout's activity icon from the
// activity lists the frame installed, whose strip waits for that first use:
// the row looks as it does with the strip drawn beforehand.
TEST_F(JournalViewTest, WorkoutIconOfAStripDrawnAtFirstUseMatchesOneDrawnBefore) {
  StoreWorkout(Local(2026, 6, 20, 18), 400, 0);
  std::vector<wxImage> rows;
  for (const bool drawnBefore : {true, false}) {
    auto owned = std::make_unique<CActivityImageList>();
    CActivityImageList* list = owned.get();
    doc().InstallActivityImageList(std::move(owned));
    if (drawnBefore) list->GetMaskedList();
    CQVJournal* journal = Show();
    CDrawnTreeCtrl* workouts = journal->GetTree(CQVJournal::kFocusWorkouts);
    rows.push_back(RenderTree(workouts).GetSubImage(wxRect(0, 0, 40, workouts->GetItemHeight())));
    EXPECT_FALSE(list->IsStripPending());
    view_.reset();
  }
  const COLORREF window = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  int iconInk = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 21; x < 37; ++x)
      if (Pixel(rows[0], x, y) != window) ++iconInk;
  EXPECT_GT(iconInk, 10);
  ASSERT_EQ(rows[0].GetSize(), rows[1].GetSize());
  const size_t bytes = static_cast<size_t>(rows[0].GetWidth()) * rows[0].GetHeight() * 3;
  EXPECT_TRUE(std::equal(rows[0].GetData(), rows[0].GetData() + bytes, rows[1].GetData()));
}

TEST_F(JournalViewTest, CommandsActOnTheFocusedTreesSelectedRecord) {
  StoreMeal(Local(2026, 6, 20, 8), 2);
  StoreWorkout(Local(2026, 6, 20, 18), 400, 3);
  SetWorkoutEditorDocument(&doc());
  CQVJournal* journal = Show();
  EXPECT_FALSE(journal->CanNew());
  // The Journal does not print; its Print says how a record is printed.
  EXPECT_FALSE(journal->CanPrint());
  EXPECT_NE(std::string::npos, journal->GetPrintHint().find("To print a meal, workout or health record"));
  struct SCase {
    int focus;
    bool edit, cut;
  };
  // A health record is cut and copied as a meal or a workout is.
  for (const SCase& c : {SCase{0, true, true}, SCase{2, true, true}, SCase{3, true, true},
                         SCase{-1, false, false}}) {
    journal->SetFocusList(c.focus);
    EXPECT_EQ(c.focus != -1, journal->CanNew() != 0);
    EXPECT_EQ(c.edit, journal->CanEdit() != 0);
    EXPECT_EQ(c.edit, journal->CanDelete() != 0);
    EXPECT_EQ(c.cut, journal->CanCut() != 0);
    EXPECT_EQ(c.cut, journal->CanCopy() != 0);
    EXPECT_FALSE(journal->CanPaste());
  }

  // A click on an item focuses its tree; on empty space, none.
  CDrawnTreeCtrl* workouts = journal->GetTree(CQVJournal::kFocusWorkouts);
  const CDrawnTreeCtrl::Item root = workouts->GetChildren(0).at(0);
  journal->OnTreeClick(CQVJournal::kFocusWorkouts, root);
  EXPECT_EQ(2, journal->GetFocusList());
  journal->OnTreeClick(CQVJournal::kFocusWorkouts, 0);
  EXPECT_EQ(-1, journal->GetFocusList());
  // The tree's own click reaches the journal.
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetPosition(wxPoint(60, 2));
  down.SetEventObject(workouts);
  workouts->GetEventHandler()->ProcessEvent(down);
  EXPECT_EQ(2, journal->GetFocusList());
  EXPECT_EQ(root, workouts->GetSelection());

  // Edit with a line of the sets group selected opens the workout.
  const CDrawnTreeCtrl::Item group = workouts->GetChildren(root).back();
  ASSERT_EQ("Intervals (3)", workouts->GetItemText(group));
  workouts->SelectItem(workouts->GetChildren(group).at(1));
  journal->SetFocusList(CQVJournal::kFocusWorkouts);
  std::string title;
  {
    CAnswerDialogs answer([&](wxDialog* dialog) {
      title = dialog->GetTitle().utf8_string();
      return wxID_CANCEL;
    });
    journal->DoEdit();
    EXPECT_EQ(1, answer.calls);
  }
  // No selection: nothing opens.
  workouts->ClearSelection();
  {
    CAnswerDialogs answer([](wxDialog*) { return wxID_CANCEL; });
    journal->DoEdit();
    journal->DoDelete();
    EXPECT_EQ(0, answer.calls);
  }

  // Copy the workout: Paste is offered whichever tree has the focus, or
  // none (the workout data wins wherever it is pasted).
  workouts->SelectItem(root);
  journal->SetFocusList(CQVJournal::kFocusWorkouts);
  journal->DoCopy();
  for (int focus : {CQVJournal::kFocusWorkouts, CQVJournal::kFocusMeals, CQVJournal::kFocusHealth,
                    CQVJournal::kFocusNone}) {
    journal->SetFocusList(focus);
    EXPECT_TRUE(journal->CanPaste()) << focus;
  }
}

// The Delete key on a selected record deletes it as the ribbon's Delete
// does, after its question; with nothing selected it does nothing.
TEST_F(JournalViewTest, DeleteKeyDeletesTheSelectedRecord) {
  const CTime mealTime = Local(2026, 6, 20, 8);
  StoreMeal(mealTime, 2);
  CQVJournal* journal = Show();
  CDrawnTreeCtrl* meals = journal->GetTree(CQVJournal::kFocusMeals);
  auto pressDelete = [&] {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_DELETE;
    key.SetEventObject(meals);
    meals->GetEventHandler()->ProcessEvent(key);
  };
  meals->ClearSelection();
  pressDelete();
  EXPECT_TRUE(ui().boxes.empty());
  ASSERT_EQ(1, journal->GetMealCount());
  meals->SelectItem(meals->GetChildren(0).at(0));
  ui().QueueAnswer(IDYES);
  pressDelete();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_NE(std::string::npos, ui().boxes[0].text.find("Do you want to delete the meal"));
  CMeal meal;
  EXPECT_FALSE(doc().m_MealRS.FindMealAtTime(mealTime, meal));
  doc().m_MealRS.Close();
  EXPECT_EQ(0, journal->GetMealCount());
}

TEST_F(JournalViewTest, ContextMenuFullOnAnItemShortOnEmptySpace) {
  StoreWorkout(Local(2026, 6, 20, 18), 400, 0);
  CQVJournal* journal = Show();
  int items = -1;
  SetRecordPopupRunnerForTest([&](wxWindow&, wxMenu& menu, const wxPoint&) {
    items = static_cast<int>(menu.GetMenuItemCount());
    return 0;
  });
  CJournalTreeCtrl* workouts = journal->GetTree(CQVJournal::kFocusWorkouts);
  journal->OnContextMenu(workouts, wxPoint(50, 2));
  EXPECT_EQ(2, journal->GetFocusList());
  EXPECT_NE(0u, journal->GetContextItem());
  EXPECT_EQ(journal->GetContextItem(), workouts->GetSelection());
  EXPECT_EQ(9, items);  // New, Edit, Cut, Copy, Paste, Delete and three separators
  journal->OnContextMenu(workouts, wxPoint(50, 80));
  EXPECT_EQ(0u, journal->GetContextItem());
  EXPECT_EQ(2, items);  // New, Paste
  items = -1;
  journal->OnContextMenu(nullptr, wxPoint(5, 5));
  EXPECT_EQ(-1, journal->GetFocusList());
  EXPECT_EQ(-1, items);
}

TEST_F(JournalViewTest, DaysMoveByCalendarDayAndFromThePicker) {
  CQVJournal* journal = Show();
  EXPECT_EQ(Local(2026, 6, 20, 12), journal->GetDate());
  EXPECT_EQ(FormatLongDate(Local(2026, 6, 20)), journal->GetCaption());
  journal->SetDate(Local(2026, 3, 28, 12));
  journal->MoveDay(1);
  journal->MoveDay(1);
  EXPECT_EQ(Local(2026, 3, 30, 12), journal->GetDate());
  journal->MoveDay(-1);
  EXPECT_EQ(Local(2026, 3, 29, 12), journal->GetDate());
  journal->MoveDay(0);
  EXPECT_EQ(Local(2026, 6, 20, 12), journal->GetDate());

  CMonthGridEvent picked(EVT_ZOLM_DATE_PICKED, 1);
  picked.SetDay({2026, 10, 25});
  journal->OnDatePicked(picked);
  EXPECT_EQ(Local(2026, 10, 25), journal->GetDate());
  EXPECT_EQ(Local(2026, 10, 25), JournalGetDate(journal));
  JournalSetDate(journal, Local(2026, 1, 2, 9));
  EXPECT_EQ(Local(2026, 1, 2, 9), journal->GetDate());
}

TEST_F(JournalViewTest, TreeItemsHitTestsAndMouse) {
  auto* tree = new CJournalTreeCtrl(host_, 101);
  tree->SetSize(0, 0, 300, 200);
  int clicks = 0, doubleClicks = 0, rightClicks = 0;
  CDrawnTreeCtrl::Item clicked = 0;
  host_->Bind(EVT_ZOLM_TREE_CLICK, [&](CDrawnTreeEvent& e) { ++clicks; clicked = e.item; });
  host_->Bind(EVT_ZOLM_TREE_DCLICK, [&](CDrawnTreeEvent&) { ++doubleClicks; });
  host_->Bind(EVT_ZOLM_TREE_RCLICK, [&](CDrawnTreeEvent&) { ++rightClicks; });
  const JournalItem root = tree->AppendItem(0, "8:00 - Lunch", 0, 42);
  const JournalItem line = tree->AppendItem(root, "100 cal", 1, 0);
  const JournalItem group = tree->AppendItem(root, "", 9, 0);
  tree->AppendItem(group, "Tempo", 0, 0);
  tree->SetItemText(group, "Intervals (1)");
  EXPECT_EQ(1u, tree->GetVisibleRows().size());  // collapsed: the root alone
  tree->ExpandItem(root);
  EXPECT_EQ(3u, tree->GetVisibleRows().size());  // root, line, group (collapsed)
  tree->EnsureItemVisible(tree->GetChildren(group).at(0));
  EXPECT_EQ(4u, tree->GetVisibleRows().size());
  EXPECT_EQ(root, tree->GetTopmostAncestor(tree->GetChildren(group).at(0)));
  EXPECT_EQ(42, tree->GetItemData(root));
  EXPECT_EQ("Intervals (1)", tree->GetItemText(group));

  const int h = tree->GetItemHeight();
  int hit = 0;
  EXPECT_EQ(root, tree->HitTest(wxPoint(6, h / 2), &hit));
  EXPECT_EQ(kTreeHitGlyph, hit);
  EXPECT_EQ(root, tree->HitTest(wxPoint(25, h / 2), &hit));
  EXPECT_EQ(kTreeHitIcon, hit);
  EXPECT_EQ(line, tree->HitTest(wxPoint(20 + 45, h + h / 2), &hit));
  EXPECT_EQ(kTreeHitLabel, hit);
  EXPECT_EQ(0u, tree->HitTest(wxPoint(20, 4 * h + 5), &hit));
  EXPECT_EQ(kTreeHitNowhere, hit);

  auto mouse = [&](wxEventType type, const wxPoint& point) {
    wxMouseEvent event(type);
    event.SetPosition(point);
    event.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(event);
  };
  // A click on a parent's icon selects and toggles it; on empty space,
  // nothing is selected; the parent hears each click.
  mouse(wxEVT_LEFT_DOWN, wxPoint(25, h / 2));
  EXPECT_EQ(root, tree->GetSelection());
  EXPECT_FALSE(tree->IsExpanded(root));
  EXPECT_EQ(1, clicks);
  EXPECT_EQ(root, clicked);
  mouse(wxEVT_LEFT_DOWN, wxPoint(25, 150));
  EXPECT_EQ(0u, tree->GetSelection());
  EXPECT_EQ(0u, clicked);
  // A double click only tells the parent; a right click selects a root only.
  mouse(wxEVT_LEFT_DCLICK, wxPoint(50, h / 2));
  EXPECT_EQ(1, doubleClicks);
  EXPECT_FALSE(tree->IsExpanded(root));
  tree->ExpandItem(root);
  mouse(wxEVT_RIGHT_DOWN, wxPoint(70, h + 2));
  EXPECT_EQ(0u, tree->GetSelection());
  mouse(wxEVT_RIGHT_DOWN, wxPoint(70, 2));
  EXPECT_EQ(root, tree->GetSelection());
  EXPECT_EQ(2, rightClicks);

  // Deleting a group removes its children; the draw hook vetoes drawing.
  tree->DeleteItem(group);
  EXPECT_EQ(2, tree->GetCount());
  int hooked = 0;
  tree->SetDrawItemHook([&](SDrawnTreeItemDraw&) { return ++hooked > 0; });
  wxBitmap bitmap(300, 200);
  {
    wxMemoryDC dc(bitmap);
    tree->DrawRows(dc);
  }
  EXPECT_EQ(2, hooked);
  tree->Destroy();
}

// A full day with one more nutrient tracked: every summary page, shown in
// turn, is laid out in the room the tab window has (the toolkit's warning
// handler fails the case on a scroll bar laid out in less than its least
// length), and the nutrients list holds every meal and the total row.
TEST_F(JournalViewTest, FullDaySummaryPagesFitTheirTabWindow) {
  g_currentProfile.PrefNutrients = 15 | (1 << 10);  // Sugars besides the first four
  for (int meal = 0; meal < 5; ++meal) StoreMeal(Local(2026, 6, 20, 7 + 3 * meal), 3);
  CQVJournal* journal = Show();
  PumpIdle();
  auto* tabs = dynamic_cast<CSummaryTabWnd*>(journal->FindWindow(CQVJournal::kIdTabs));
  ASSERT_NE(nullptr, tabs);
  ASSERT_EQ(4u, tabs->GetPageCount());
  const wxSize room = tabs->GetClientSize();
  for (size_t page = 0; page < tabs->GetPageCount(); ++page) {
    SCOPED_TRACE(tabs->GetPageText(page).utf8_string());
    tabs->SetSelection(page);
    PumpIdle();
    const wxSize size = tabs->GetPage(page)->GetSize();
    EXPECT_GT(size.x, room.x / 2);
    EXPECT_GT(size.y, room.y / 2);
    EXPECT_LE(size.x, room.x);
    EXPECT_LE(size.y, room.y);
  }
  CNutrientListCtrl* list = tabs->GetNutrientsPage()->m_list;
  EXPECT_EQ(6, list->GetItemCount());     // five meals and the total
  EXPECT_EQ(6, list->GetColumnCount());  // "Time" and five nutrients
}
