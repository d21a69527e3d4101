// The Personal Best dialog: rows from the profile's keys, their texts, the
// empty-list message, sorting, drawing and the row click.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <string>
#include <vector>

#include "controls/MsgBox.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/PersonalBests.h"
#include "core/text/Units.h"
#include "platform/Registry.h"
#include "platform/gui/WxText.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"
#include "workouts/PersonalBestDlg.h"

namespace {

// Stores workouts together with their personal-best keys, opens the dialog that lists them, and
// checks its cells, sorting, drawing and saved placement. Store writes both the workout and its
// key and has to run before Open, because the dialog fills its list from them as it opens. After
// that a test reads the cells back or calls the dialog's handlers directly, without real mouse
// input. Day names and units are globals that shape the texts, so the fixture sets them to known
// values before each test.
class PersonalBestTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    savedDays_ = g_dayNames;
    // Entry 0 is blank because CTime counts the days of the week from 1 for Sunday.
    g_dayNames = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.EnergyUnit = 0;
  }
  // The answerer goes first, as it may refer to locals of a test that has ended. The dialog is
  // destroyed, and pending events run, before the day names it shows are put back.
  void TearDown() override {
    CMsgBox::SetAnswererForTest(nullptr);
    if (dlg_) dlg_->Destroy();
    wxYield();
    g_dayNames = savedDays_;
    DocDataTest::TearDown();
  }

  // A stored personal-best workout, its key in the list.
  CWorkout Store(const CTime& date, int seconds, int kcal, float distance, int unit) {
    CWorkout w;
    w.Date = date;
    w.Activity = 4;
    w.Duration = CTimeSpan(seconds);
    w.Calories = static_cast<std::int16_t>(kcal);
    w.Distance = distance;
    w.Distance_Unit = static_cast<std::int16_t>(unit);
    // The flag marks the workout itself, while the key added below is just its date. The two are
    // separate, so a key can outlast its workout.
    w.Workout_Data = kWorkoutPersonalBest;
    EXPECT_TRUE(db().AddWorkout(w));
    AddPersonalBest(date);
    return w;
  }
  void Open() {
    dlg_ = new CPersonalBestDlg(&doc(), nullptr);
    dlg_->Show();
  }
  // Reads the text the list holds, not what is painted; DrawRow has a test of its own.
  std::string Cell(int item, int column) { return dlg_->m_wndList->GetItemText(item, column); }
  std::vector<std::string> Dates() {
    std::vector<std::string> dates;
    for (int i = 0; i < dlg_->m_wndList->GetItemCount(); ++i) dates.push_back(Cell(i, 0));
    return dates;
  }
  // The first column holds day and date in one text, split by a tab, which lets the drawing place
  // the two parts separately.
  static std::string Col0(const CTime& date, const char* day) {
    return std::string(day) + "\t" + FormatShortDate(date);
  }

  CPersonalBestDlg* dlg_ = nullptr;
  std::vector<std::string> savedDays_;
};

// 7 January 2024 is a Sunday.
const CTime kSun(2024, 1, 7, 8, 0, 0);
const CTime kWed(2024, 1, 10, 18, 30, 0);
const CTime kFri(2024, 1, 12, 7, 15, 0);

TEST_F(PersonalBestTest, RowsFromTheKeysNewestFirstWithTheirTexts) {
  Store(kSun, 3600, 250, 5, 1);     // 5 km
  Store(kWed, 0, 0, 0, -1);         // nothing but the date
  Store(kFri, 1800, 300, 5, 0);     // 5 mi
  const CTime gone(2024, 1, 11, 9, 0, 0);
  // This key has no workout behind it, so four keys must give three rows.
  AddPersonalBest(gone);            // its workout was deleted
  ASSERT_EQ(4u, g_personalBestKeys.size());
  Open();

  EXPECT_EQ("Personal Best", FromWx(dlg_->GetTitle()));
  ASSERT_EQ(4, dlg_->m_wndList->GetColumnCount());
  EXPECT_EQ("Workouts", dlg_->m_wndList->GetColumnText(0));
  EXPECT_EQ("Time", dlg_->m_wndList->GetColumnText(1));
  EXPECT_EQ("Calories", dlg_->m_wndList->GetColumnText(2));
  EXPECT_EQ("Distance", dlg_->m_wndList->GetColumnText(3));

  ASSERT_EQ(3, dlg_->m_wndList->GetItemCount());
  EXPECT_EQ((std::vector<std::string>{Col0(kFri, "Fri"), Col0(kWed, "Wed"), Col0(kSun, "Sun")}), Dates());
  EXPECT_EQ("0:30", Cell(0, 1));  // as the editor shows 30 minutes
  EXPECT_EQ("300", Cell(0, 2));
  EXPECT_EQ("8 km", Cell(0, 3));  // 5 mi are 8.05 km, to the profile's one decimal 8.0
  EXPECT_EQ("5 km", Cell(2, 3));
  // Zero time, calories and distance show as blank cells, not as "0".
  EXPECT_EQ("", Cell(1, 1));
  EXPECT_EQ("", Cell(1, 2));
  EXPECT_EQ("", Cell(1, 3));
  EXPECT_EQ("250", Cell(2, 2));
  EXPECT_EQ(4u, g_personalBestKeys.size()) << "the deleted workout's key stays";

  g_currentProfile.EnergyUnit = 1;  // kJ
  // The profile's energy unit is applied while the list is filled, to the values as well as the
  // heading, so a change shows after a refill.
  dlg_->FillList();
  EXPECT_EQ("1046", Cell(2, 2));
  EXPECT_EQ("kJ", dlg_->m_wndList->GetColumnText(2));  // 250 kcal: 1046 kJ under "kJ"
}

TEST_F(PersonalBestTest, EmptyListShowsTheMessageOverTheDialogUnlessSilenced) {
  std::vector<std::string> shown;
  CMsgBox::SetAnswererForTest([&](CMsgBox& box) {
    shown.push_back(box.m_strText + "|" + box.m_strKey);
  });
  Open();
  // The message may come only after Open has returned, once events run, so the test pumps until
  // the answerer has been called.
  ASSERT_TRUE(PumpUntil([&] { return !shown.empty(); }));
  EXPECT_EQ(std::string("There are no personal best entries. To add some, add or edit workouts and set the "
                        "rating to \"Personal Best\".|") + CPersonalBestDlg::kEmptyMessageKey,
            shown[0]);
  EXPECT_TRUE(dlg_->IsShown());
  dlg_->Destroy();
  // Cleared so that TearDown cannot destroy the same dialog again if the test stops before the
  // second Open.
  dlg_ = nullptr;

  // Silenced: nothing shows, the dialog stays open and empty.
  HKEY flag;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(HKEY_CURRENT_USER,
                                        std::string("Software\\Quorvel\\Settings\\") +
                                            CPersonalBestDlg::kEmptyMessageKey,
                                        flag));
  // The value under the message's own key decides whether it is shown; 0 turns it off.
  ASSERT_EQ(ERROR_SUCCESS, RegSetDword(flag, "", 0));
  shown.clear();
  Open();
  // Gives a delayed message the chance to appear; without it, the empty vector would prove
  // nothing.
  PumpIdle();
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(dlg_->IsShown());
  EXPECT_EQ(0, dlg_->m_wndList->GetItemCount());
}

TEST_F(PersonalBestTest, HeadersSortTheRows) {
  Store(kSun, 3600, 250, 5, 0);   // 5 mi
  Store(kWed, 600, 900, 5, 1);    // 5 km
  Store(kFri, 1800, 100, 10, 1);  // 10 km
  Open();
  CPersonalBestList& list = *dlg_->m_wndList;
  // The list opens newest first with no column clicked yet, so the first click on the date column
  // sorts it oldest first and the second reverses that.
  dlg_->OnHeaderClick(0);
  EXPECT_EQ((std::vector<std::string>{Col0(kSun, "Sun"), Col0(kWed, "Wed"), Col0(kFri, "Fri")}), Dates());
  EXPECT_NE(0, list.GetHeaderItemFormat(0) & HDF_SORTUP);
  dlg_->OnHeaderClick(0);
  EXPECT_EQ((std::vector<std::string>{Col0(kFri, "Fri"), Col0(kWed, "Wed"), Col0(kSun, "Sun")}), Dates());
  EXPECT_NE(0, list.GetHeaderItemFormat(0) & HDF_SORTDOWN);

  // Each case clicks a column that was not the sorted one, so each expects ascending order. For
  // distance the stored numbers are 5, 5 and 10, and only their real lengths put 5 mi, about 8.05
  // km, between 5 km and 10 km.
  struct Case {
    int column;
    std::vector<CTime> order;
  } cases[] = {
      {3, {kWed, kSun, kFri}},  // 5 km, 5 mi, 10 km
      {1, {kWed, kFri, kSun}},  // 600, 1800, 3600 s
      {2, {kFri, kSun, kWed}},  // 100, 250, 900
  };
  for (const Case& c : cases) {
    dlg_->OnHeaderClick(c.column);
    SCOPED_TRACE(c.column);
    // Sorting by another column must take the arrow off the date column.
    EXPECT_EQ(0, list.GetHeaderItemFormat(0) & (HDF_SORTUP | HDF_SORTDOWN));
    std::vector<std::int64_t> times;
    // GetRowWorkout follows the displayed order, and the three dates differ, so the times identify
    // the rows.
    for (int i = 0; i < list.GetItemCount(); ++i) times.push_back(dlg_->GetRowWorkout(i)->Date.GetTime());
    EXPECT_EQ((std::vector<std::int64_t>{c.order[0].GetTime(), c.order[1].GetTime(), c.order[2].GetTime()}),
              times);
  }
}

TEST_F(PersonalBestTest, RowClickOpensACopyInTheEditorAndRefills) {
  Store(kSun, 3600, 250, 5, 1);
  const CWorkout wed = Store(kWed, 600, 900, 5, 1);
  Open();
  std::vector<CWorkout> opened;
  // The hook takes the place of the editor window: it receives the row's workout and returns TRUE
  // when done, after which OpenRow fills the list again.
  dlg_->m_showRecord = [&](const CWorkout& workout) -> long {
    opened.push_back(workout);
    // The editor changes the workout meanwhile.
    CWorkout changed = wed;
    // 4500 s is longer than Sunday's 3600 s, so the refill must move Wednesday from the first row
    // to the second.
    changed.Duration = CTimeSpan(4500);
    EXPECT_TRUE(db().UpdateWorkout(changed));
    return TRUE;
  };
  dlg_->OnHeaderClick(1);  // shortest first: Wednesday's 600 s, then Sunday's hour
  ASSERT_TRUE(dlg_->OpenRow(0));
  ASSERT_EQ(1u, opened.size());
  EXPECT_EQ(kWed.GetTime(), opened[0].Date.GetTime());
  // The workout handed over was read before the change, so it still has the old 600 s.
  EXPECT_EQ(600, opened[0].Duration.GetTotalSeconds());
  // Read again, in the order chosen: Wednesday now lasts longest.
  EXPECT_EQ(Col0(kSun, "Sun"), Cell(0, 0));
  EXPECT_EQ(FormatDuration(CTimeSpan(4500)), Cell(1, 1));
  // The list has two rows, so index 7 is out of range and OpenRow returns false.
  EXPECT_FALSE(dlg_->OpenRow(7));
}

TEST_F(PersonalBestTest, DrawsIconDayAndAlignedDates) {
  Store(kSun, 3600, 250, 5, 1);
  Store(kWed, 600, 900, 5, 1);
  Open();
  ASSERT_EQ(2, dlg_->m_wndList->GetItemCount());
  // The width of the widest day name sets where the dates start, so they line up whatever the day.
  const int widest = dlg_->GetWidestDayNameWidth();
  ASSERT_GT(widest, 0);
  const int rowHeight = dlg_->m_wndList->GetRowHeight();
  const int width = dlg_->m_wndList->GetTotalColumnWidth();
  wxBitmap bitmap(width, rowHeight);
  wxMemoryDC dc(bitmap);
  // The dialog's day-name width is compared with what is drawn here, so the memory DC needs the
  // list's own font.
  dc.SetFont(dlg_->m_wndList->GetFont());

  // Where the text of each row starts, by scanning for ink.
  auto firstInk = [&](int from, int to, const wxColour& back) {
    // Scans column by column from the left and returns the first x in [from, to) where some pixel
    // differs from the background, or -1 if there is none.
    wxImage image = bitmap.ConvertToImage();
    for (int x = from; x < to; ++x)
      for (int y = 0; y < rowHeight; ++y)
        if (image.GetRed(x, y) != back.Red() || image.GetGreen(x, y) != back.Green() ||
            image.GetBlue(x, y) != back.Blue())
          return x;
    return -1;
  };
  const int col1 = dlg_->m_wndList->GetColumnLeft(1);
  const int dayX = CPersonalBestDlg::kIconIndent + CPersonalBestDlg::kDayNameOffset;
  const int dateX = dayX + widest + CPersonalBestDlg::kDateGap;
  const wxColour window = ToWxColour(GetSysColor(COLOR_WINDOW));
  for (int item = 0; item < 2; ++item) {
    SCOPED_TRACE(item);
    DRAWITEMSTRUCT dis;
    dis.itemID = item;
    dis.hDC = &dc;
    dis.rcItem = wxRect(0, 0, width, rowHeight);
    dc.SetBackground(*wxBLACK_BRUSH);
    // Black differs from the window colour, so a spot that DrawRow fails to fill would count as
    // ink.
    dc.Clear();
    dlg_->DrawRow(&dis);
    // The bitmap is taken out of the DC before its pixels are read, and selected again at the end
    // of the pass for the next row.
    dc.SelectObject(wxNullBitmap);
    // Nothing left of the day name but the icon; the day name starts at
    // its place, the date at the common column.
    EXPECT_LE(dayX, firstInk(CPersonalBestDlg::kIconIndent + 16, col1, window));
    // A glyph may start slightly right of its origin, so up to three pixels are allowed. The scan
    // starts 16 pixels past the icon's indent so that the icon itself is not taken for text.
    EXPECT_GE(dayX + 3, firstInk(CPersonalBestDlg::kIconIndent + 16, col1, window));
    EXPECT_LE(dateX, firstInk(dateX - CPersonalBestDlg::kDateGap, col1, window));
    // The gap before the next column must stay empty, or the date would run into the time.
    EXPECT_EQ(-1, firstInk(col1 - CPersonalBestDlg::kColumnGap, col1, window));
    dc.SelectObject(bitmap);
  }
  // A selected row is filled with the highlight colour.
  DRAWITEMSTRUCT dis;
  dis.itemID = 0;
  dis.itemState = ODS_SELECTED;
  dis.hDC = &dc;
  dis.rcItem = wxRect(0, 0, width, rowHeight);
  dlg_->DrawRow(&dis);
  dc.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  const wxColour highlight = ToWxColour(GetSysColor(COLOR_HIGHLIGHT));
  // One pixel at the end of the first column and one in the row's last corner show that the fill
  // spans the full width and height, not just the text.
  EXPECT_EQ(highlight.Red(), image.GetRed(col1 - 1, 0));
  EXPECT_EQ(highlight.Blue(), image.GetBlue(width - 1, rowHeight - 1));
}

TEST_F(PersonalBestTest, PlacementIsStoredAndTheListGrows) {
  Store(kSun, 3600, 250, 5, 1);
  Open();
  ASSERT_TRUE(PumpShown(dlg_));
  const wxSize before = dlg_->m_wndList->GetSize();
  dlg_->SetSize(dlg_->GetSize() + wxSize(80, 60));
  // Called directly so that the new list size does not depend on when the size event arrives.
  dlg_->ArrangeLayout();
  PumpIdle();
  EXPECT_GT(dlg_->m_wndList->GetSize().x, before.x);
  EXPECT_GT(dlg_->m_wndList->GetSize().y, before.y);
  // Closing with Cancel stores the placement as well.
  dlg_->CloseDialog(IDCANCEL);
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKey(HKEY_CURRENT_USER,
                                      std::string(kAppKey) + "\\Settings\\" + CPersonalBestDlg::kPlacementKey,
                                      key));
  // Only the presence of the four numbers is checked, since the window manager may place or size
  // the window differently from what was asked.
  for (const char* name : {"x", "y", "cx", "cy"}) {
    DWORD value = 0;
    EXPECT_EQ(RegRead::Ok, RegGetDword(key, name, value)) << name;
  }
}

}  // namespace
