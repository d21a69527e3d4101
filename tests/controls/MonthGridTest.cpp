// The month grid: which months a column shows, the visible range, where each
// day sits for any first weekday, and picks by mouse and keyboard reaching
// the notify target.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <optional>
#include <vector>

#include "controls/MonthGrid.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

SMonthGridMetrics Metrics() { return SMonthGridMetrics{}; }

}  // namespace

class MonthGridLayoutTest : public ZolmTest {};

TEST_F(MonthGridLayoutTest, CalendarHelpers) {
  EXPECT_EQ(5, GridWeekday({2000, 1, 1}));   // Saturday
  EXPECT_EQ(6, GridWeekday({2026, 12, 13})); // Sunday
  EXPECT_EQ(0, GridWeekday({2026, 6, 1}));   // Monday
  EXPECT_EQ(4, GridWeekday({9999, 12, 31})); // Friday
  EXPECT_EQ(29, GridDaysInMonth(2024, 2));
  EXPECT_EQ(28, GridDaysInMonth(1900, 2));
  EXPECT_EQ(29, GridDaysInMonth(2000, 2));
  EXPECT_EQ((SGridDay{2024, 3, 1}), AddGridDays({2024, 2, 28}, 2));
  EXPECT_EQ((SGridDay{2025, 12, 31}), AddGridDays({2026, 1, 1}, -1));
  EXPECT_EQ((SGridMonth{2025, 11}), AddGridMonths({2026, 2}, -3));
  // The day at 00:00 as an OLE date and back.
  EXPECT_DOUBLE_EQ(46113.0, SGridDay({2026, 4, 1}).ToOleDate().m_dt);
  EXPECT_EQ((SGridDay{2026, 4, 1}), SGridDay::FromOleDate(COleDateTime(2026, 4, 1, 23, 59, 0)));
}

TEST_F(MonthGridLayoutTest, ShownMonthsAndVisibleRange) {
  struct Case {
    SGridMonth anchor;
    int count;
    bool anchorLast;
    SGridDay first, last;
  };
  const Case cases[] = {
      {{2026, 6}, 3, true, {2026, 4, 1}, {2026, 6, 30}},
      {{2026, 6}, 3, false, {2026, 6, 1}, {2026, 8, 31}},
      {{2026, 2}, 3, true, {2025, 12, 1}, {2026, 2, 28}},   // back into the previous year
      {{9999, 11}, 3, false, {9999, 10, 1}, {9999, 12, 31}}, // kept before year 10000
      {{9999, 12}, 12, false, {9999, 1, 1}, {9999, 12, 31}},
      {{100, 2}, 4, true, {100, 1, 1}, {100, 4, 30}},       // kept after January 100
      {{2024, 2}, 1, true, {2024, 2, 1}, {2024, 2, 29}},
      {{2026, 6}, 20, true, {2025, 7, 1}, {2026, 6, 30}},   // at most twelve months
  };
  for (const Case& c : cases) {
    const SGridMonth first = CMonthGridLayout::FirstShownMonth(c.anchor, c.count, c.anchorLast);
    const CMonthGridLayout layout(first, c.count, 0, Metrics());
    SCOPED_TRACE(testing::Message() << c.anchor.year << "-" << c.anchor.month << " x" << c.count);
    EXPECT_EQ(c.first, layout.FirstVisibleDay());
    EXPECT_EQ(c.last, layout.LastVisibleDay());
  }
}

TEST_F(MonthGridLayoutTest, MonthsFollowTheHeight) {
  const SMonthGridMetrics m = Metrics();
  const int one = m.MonthHeight() + 2 * m.margin;  // exactly one month
  const int step = m.MonthHeight() + m.gap;
  struct Case {
    int height, minMonths, maxMonths, expected;
  };
  const Case cases[] = {
      {0, 1, 12, 1},          {one - 1, 1, 12, 1},        {one, 1, 12, 1},
      {one + step - 1, 1, 12, 1}, {one + step, 1, 12, 2}, {one + 2 * step, 1, 12, 3},
      {one + 40 * step, 1, 12, 12}, {one + 40 * step, 1, 5, 5}, {0, 3, 12, 3},
      {one + 40 * step, 0, 99, 12},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, CMonthGridLayout::MonthsFitting(m, c.height, c.minMonths, c.maxMonths))
        << c.height << " " << c.minMonths << "-" << c.maxMonths;
}

// A column narrower than the grid's own width narrows the day columns to
// what fits it, never below the least that shows their texts; a wide one
// keeps them as measured.
TEST_F(MonthGridLayoutTest, DayColumnsNarrowToTheWidth) {
  const SMonthGridMetrics m = Metrics();  // 24-pixel columns, 4-pixel margins
  struct Case {
    int clientWidth, least, expected;
  };
  const Case cases[] = {
      {7 * 24 + 8, 18, 24},      // exactly the measured width
      {400, 18, 24},             // wider: never widened
      {7 * 24 + 7, 18, 23},      // a pixel short: one less per column
      {7 * 20 + 8, 18, 20},      // narrower
      {7 * 10 + 8, 18, 18},      // too narrow: the least, cut at the edge
      {0, 1, 1},                 // no room: the least
  };
  for (const Case& c : cases) {
    const SMonthGridMetrics fitted = FitMonthGridToWidth(m, c.clientWidth, c.least);
    EXPECT_EQ(c.expected, fitted.cellWidth) << c.clientWidth << " " << c.least;
    EXPECT_EQ(m.cellHeight, fitted.cellHeight);
    if (c.expected > c.least) {
      EXPECT_LE(CMonthGridLayout({2024, 5}, 1, 0, fitted).TotalSize().x, c.clientWidth) << c.clientWidth;
    }
  }
}

// Every day sits in its weekday's column, below the title and weekday row,
// and is found again by a hit at its centre, whatever the first weekday.
TEST_F(MonthGridLayoutTest, DaysSitInTheirColumnsAndHitBack) {
  for (int firstWeekday = 0; firstWeekday < 7; ++firstWeekday) {
    const CMonthGridLayout layout({2026, 4}, 3, firstWeekday, Metrics());
    EXPECT_EQ(firstWeekday, layout.WeekdayOfColumn(0));
    for (SGridDay day = layout.FirstVisibleDay(); day <= layout.LastVisibleDay();
         day = AddGridDays(day, 1)) {
      const wxRect rc = layout.DayRect(day);
      const int index = (day.month - 4);
      const wxRect month = layout.MonthRect(index);
      ASSERT_EQ(month.x + layout.ColumnOfWeekday(GridWeekday(day)) * Metrics().cellWidth, rc.x);
      ASSERT_GE(rc.y, month.y + Metrics().titleHeight + Metrics().headerHeight);
      ASSERT_LE(rc.GetBottom(), month.GetBottom());
      const SGridHit hit = layout.HitTest(wxPoint(rc.x + rc.width / 2, rc.y + rc.height / 2));
      ASSERT_EQ(SGridHit::kDay, hit.kind);
      ASSERT_EQ(day, hit.day);
    }
  }
  const CMonthGridLayout layout({2026, 4}, 3, 0, Metrics());
  EXPECT_TRUE(layout.DayRect({2026, 7, 1}).IsEmpty());
  EXPECT_EQ(SGridHit::kPrevArrow, layout.HitTest(layout.PrevArrowRect().GetPosition()).kind);
  EXPECT_EQ(SGridHit::kNextArrow, layout.HitTest(layout.NextArrowRect().GetPosition()).kind);
  // The blank cell before 1 April 2026 (a Wednesday) is no day.
  const wxRect first = layout.DayRect({2026, 4, 1});
  EXPECT_EQ(SGridHit::kNothing, layout.HitTest(wxPoint(first.x - 2, first.y + 2)).kind);
}

// --- The window ---------------------------------------------------------------

namespace {

class CPickRecorder : public wxFrame {
 public:
  CPickRecorder() : wxFrame(nullptr, wxID_ANY, "Grid", wxPoint(40, 40), wxSize(400, 900)) {
    Bind(EVT_ZOLM_DATE_PICKED, [this](CMonthGridEvent& e) {
      picks.push_back(e.GetDay());
      ids.push_back(e.GetId());
    });
  }
  std::vector<SGridDay> picks;
  std::vector<int> ids;
};

}  // namespace

class MonthGridWindowTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new CPickRecorder;
    grid_ = new CMonthGrid(frame_, 4711, wxPoint(0, 0), wxSize(200, 100));
    grid_->SetMonthCountRange(1, 12);
    grid_->SetAnchorMonth({2026, 6});
    frame_->Show();
  }
  void TearDown() override {
    frame_->Destroy();
    wxYield();
    ZolmTest::TearDown();
  }

  CPickRecorder* frame_ = nullptr;
  CMonthGrid* grid_ = nullptr;
};

TEST_F(MonthGridWindowTest, MonthCountFollowsTheHeight) {
  const SMonthGridMetrics& m = grid_->GetLayout().Metrics();
  for (int months : {1, 3, 12}) {
    grid_->SetSize(200, 2 * m.margin + months * m.MonthHeight() + (months - 1) * m.gap);
    grid_->RebuildMonths();
    EXPECT_EQ(months, grid_->GetMonthCount());
    // Anchor first: June 2026 opens the column.
    EXPECT_EQ((SGridDay{2026, 6, 1}), grid_->GetFirstVisibleDay());
  }
  grid_->SetSize(200, 20000);
  grid_->RebuildMonths();
  EXPECT_EQ(12, grid_->GetMonthCount());
  grid_->ScrollMonths(-2);
  EXPECT_EQ((SGridDay{2026, 4, 1}), grid_->GetFirstVisibleDay());
  EXPECT_EQ((SGridDay{2027, 3, 31}), grid_->GetLastVisibleDay());
}

TEST_F(MonthGridWindowTest, ClickAndKeysPickDays) {
  const wxRect cell = grid_->GetLayout().DayRect({2026, 6, 17});
  ASSERT_FALSE(cell.IsEmpty());
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetPosition(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
  down.SetEventObject(grid_);
  grid_->GetEventHandler()->ProcessEvent(down);
  ASSERT_TRUE(PumpUntil([&] { return frame_->picks.size() == 1; }));
  EXPECT_EQ((SGridDay{2026, 6, 17}), frame_->picks[0]);
  EXPECT_EQ(4711, frame_->ids[0]);
  EXPECT_EQ((SGridDay{2026, 6, 17}), grid_->GetSelectedDay());

  // Down by a week, then right past the month's end: the grid follows.
  for (int key : {WXK_DOWN, WXK_DOWN, WXK_RIGHT}) {
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = key;
    press.SetEventObject(grid_);
    grid_->GetEventHandler()->ProcessEvent(press);
  }
  ASSERT_TRUE(PumpUntil([&] { return frame_->picks.size() == 4; }));
  EXPECT_EQ((SGridDay{2026, 7, 2}), frame_->picks[3]);
  EXPECT_TRUE(grid_->GetLayout().IsVisible({2026, 7, 2}));

  // A selection from code notifies nobody.
  grid_->SetSelectedDay(SGridDay{2026, 7, 5});
  wxYield();
  EXPECT_EQ(4u, frame_->picks.size());
}

TEST_F(MonthGridWindowTest, ArrowsScrollByMonth) {
  const SGridDay first = grid_->GetFirstVisibleDay();
  const wxRect next = grid_->GetLayout().NextArrowRect();
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetPosition(wxPoint(next.x + next.width / 2, next.y + next.height / 2));
  grid_->GetEventHandler()->ProcessEvent(down);
  EXPECT_EQ(AddGridMonths({first.year, first.month}, 1),
            (SGridMonth{grid_->GetFirstVisibleDay().year, grid_->GetFirstVisibleDay().month}));
  const wxRect prev = grid_->GetLayout().PrevArrowRect();
  down.SetPosition(wxPoint(prev.x + 2, prev.y + 2));
  grid_->GetEventHandler()->ProcessEvent(down);
  EXPECT_EQ(first, grid_->GetFirstVisibleDay());
  wxYield();
  EXPECT_TRUE(frame_->picks.empty());
}

// November 9999 first would pass December 9999, so the column shows October
// to December: scrolling and picks start from the months shown, not the
// anchor, or the column would not move.
TEST_F(MonthGridWindowTest, ScrollsFromAColumnHeldAtTheCalendarsEnd) {
  grid_->SetMonthCountRange(3, 3);
  grid_->SetAnchorMonth({9999, 11});
  ASSERT_EQ((SGridDay{9999, 10, 1}), grid_->GetFirstVisibleDay());
  grid_->PickDay({9999, 9, 30});
  EXPECT_TRUE(grid_->GetLayout().IsVisible({9999, 9, 30}));

  grid_->SetAnchorMonth({9999, 11});
  grid_->ScrollMonths(-1);
  EXPECT_EQ((SGridDay{9999, 9, 1}), grid_->GetFirstVisibleDay());
}
