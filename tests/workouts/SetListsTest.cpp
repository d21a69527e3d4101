// The workout editor's set lists: the "Add" row, the cell texts of
// exercises, intervals and laps, the drawing of scratched sets and of the
// superset icon, the popup, the row operations and the column widths kept
// for the run.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "controls/ReportListExtents.h"
#include "core/db/TypedName.h"
#include "core/gui/GdiCompat.h"
#include "core/profile/UserProfile.h"
#include "platform/gui/WxText.h"
#include "tests/support/GuiPump.h"
#include "tests/workouts/GearsFixture.h"
#include "workouts/editor/WorkoutSetList.h"

namespace {

// Drives list windows inside a shown frame and reads them back as cell text, painted pixels and
// the events they send to that frame. The helpers build records on the heap, AppendSet or
// InsertSet hands them to a list, and Row and Paint turn what the list then holds into something
// that can be compared. The frame is the parent of the lists, so it has to exist before Make is
// called and takes them with it when it goes. The profile's PrefUnits and the remembered column
// widths outlive a list, so tests that change them set them again before they end.
class SetLists : public GearsTest {
 protected:
  void SetUp() override {
    GearsTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "lists", wxDefaultPosition, wxSize(700, 400));
    frame_->Show();
  }
  void TearDown() override {
    frame_->Destroy();
    // Destroy on a frame merely queues it for deletion. The yield lets it go, with its lists,
    // while the document they point to still exists; the base TearDown comes after that.
    wxYield();
    GearsTest::TearDown();
  }
  template <class List>
  List* Make() {
    // The frame owns the list, so callers never delete it. The id 1054 is checked again when the
    // "Add" event arrives.
    auto* list = new List(frame_, 1054, wxPoint(0, 0), wxSize(640, 300));
    list->m_pDoc = &doc();
    return list;
  }
  // The record is the caller's until a list takes it. Repetitions are cut to a byte, so they must
  // stay within 0 to 255, and sub-sets without a value keep what the record's constructor gave
  // them. As the cell texts show, unit 1 reads kg, 0 reads lb and -1 reads nothing.
  static CWorkoutSet* Exercise(std::int16_t id, WORD sets, std::vector<int> reps,
                               std::vector<float> weights, std::int16_t unit = 1) {
    auto* set = new CWorkoutSet;
    set->ID = id;
    set->Sets = sets;
    for (std::size_t i = 0; i < reps.size(); ++i) set->Reps[i] = static_cast<BYTE>(reps[i]);
    for (std::size_t i = 0; i < weights.size(); ++i) set->Weights[i] = weights[i];
    set->Weight_Unit = unit;
    return set;
  }
  // Durations are in seconds. A lap keeps its heart rate in Reps[0], the slot an exercise uses for
  // its first repetitions.
  static CWorkoutSet* Timed(std::int64_t duration, std::int64_t recovery = 0, int heartRate = 0) {
    auto* set = new CWorkoutSet;
    set->Duration = CTimeSpan(duration);
    set->Recovery = CTimeSpan(recovery);
    set->Reps[0] = static_cast<BYTE>(heartRate);
    return set;
  }
  // Cells are joined with bars, so an empty cell shows as two bars together and an empty last cell
  // as a bar at the end: seven lap cells give six bars.
  static std::string Row(const CWorkoutSetList& list, int row) {
    std::string text;
    for (int c = 0; c < list.GetColumnCount(); ++c) text += (c ? "|" : "") + list.GetItemText(row, c);
    return text;
  }
  // The list's rows painted as the window paints them.
  static wxImage Paint(CWorkoutSetList& list) {
    const wxSize size = list.GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
      // The inner block ends the DC before the conversion: a bitmap must not be read while it is
      // still selected into a DC.
      wxMemoryDC dc(bitmap);
      list.Draw(dc);
    }
    return bitmap.ConvertToImage();
  }
  static COLORREF Pixel(const wxImage& image, int x, int y) {
    return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  }
  // One pixel of exactly this colour is enough. The search stops at the image's right edge because
  // a row can be wider than the painted area; the row itself must lie within the image's height.
  static bool RowHasColour(const wxImage& image, const wxRect& row, COLORREF colour) {
    for (int y = row.GetTop(); y <= row.GetBottom(); ++y)
      for (int x = row.GetLeft(); x <= row.GetRight() && x < image.GetWidth(); ++x)
        if (Pixel(image, x, y) == colour) return true;
    return false;
  }

  wxFrame* frame_ = nullptr;
};

TEST_F(SetLists, AddRowIsAlwaysLastNeverHighlightedAndPressedOnce) {
  auto* list = Make<CExerciseList>();
  // An empty list already holds the "Add" row. GetItemCount counts it and GetSetCount does not,
  // and although it is selected it yields no set.
  ASSERT_EQ(1, list->GetItemCount());
  EXPECT_EQ("Add", list->GetItemText(0, 0));
  EXPECT_EQ(0, list->GetItemData(0));
  EXPECT_EQ(0, list->GetSetCount());
  EXPECT_TRUE(list->GetItemState(0, LVIS_SELECTED) != 0);
  EXPECT_EQ(nullptr, list->GetSelectedSet());
  EXPECT_EQ(nullptr, list->BuildContextMenu());  // no menu over "Add"

  // Drawn blue and underlined on the list's background, selected and focused.
  list->SetFocus();
  PumpIdle();
  wxRect row;
  ASSERT_TRUE(list->GetItemRect(0, row, LVIR_BOUNDS));
  const wxImage image = Paint(*list);
  // Three pixels in from the right edge and one below the top is clear of the text, so this reads
  // the row's background.
  EXPECT_EQ(list->GetBkColor(), Pixel(image, row.GetRight() - 3, row.GetTop() + 1));
  EXPECT_FALSE(RowHasColour(image, row, GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_TRUE(RowHasColour(image, row, RGB(0, 0, 255)));
  EXPECT_TRUE(list->GetAddFont().GetUnderlined());

  int adds = 0, edits = 0;
  // Both handlers capture locals of this test but stay bound until TearDown destroys the frame, so
  // no such event may still be pending when the test ends.
  frame_->Bind(EVT_ZOLM_SET_ADDROW, [&](wxCommandEvent& e) {
    EXPECT_EQ(kNotifySetAddRow, e.GetInt());
    EXPECT_EQ(list, e.GetEventObject());
    EXPECT_EQ(1054, e.GetId());
    ++adds;
  });
  frame_->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++edits; }, kCmdEditSet);
  const wxPoint onAdd(row.x + 10, row.y + row.height / 2);
  // The hand over the text of "Add" only.
  wxMouseEvent move(wxEVT_MOTION);
  move.SetPosition(onAdd);
  list->OnMouseMove(move);
  EXPECT_TRUE(list->GetCursor().IsOk());
  // Still on the same row, but right of the word: the list must drop the hand it set a moment ago.
  move.SetPosition(wxPoint(row.x + 300, onAdd.y));
  list->OnMouseMove(move);
  EXPECT_FALSE(list->GetCursor().IsOk());
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetPosition(onAdd);
  list->OnLButtonDown(down);
  EXPECT_TRUE(PumpUntil([&] { return adds == 1; }));
  // A double click on "Add" reaches the frame as the edit command and is not a second press, so
  // adds stays at 1.
  wxMouseEvent dbl(wxEVT_LEFT_DCLICK);
  dbl.SetPosition(onAdd);
  list->OnLButtonDblClk(dbl);
  EXPECT_TRUE(PumpUntil([&] { return edits == 1; }));
  EXPECT_EQ(1, adds);

  // A press on a set row sends nothing; the set goes above "Add".
  CWorkoutSet* set = Exercise(0, 1, {5}, {20});
  EXPECT_EQ(0, list->AppendSet(set));
  ASSERT_EQ(2, list->GetItemCount());
  EXPECT_EQ("Add", list->GetItemText(1, 0));
  // The rectangle is read again because row 0 is now the set and "Add" has moved down to row 1.
  ASSERT_TRUE(list->GetItemRect(0, row, LVIR_BOUNDS));
  down.SetPosition(wxPoint(row.x + 10, row.y + row.height / 2));
  list->OnLButtonDown(down);
  // There is no event to wait for here, so the queue is emptied and the unchanged count shows that
  // nothing was sent.
  PumpIdle();
  EXPECT_EQ(1, adds);
  EXPECT_EQ(set, list->GetSelectedSet());
}

TEST_F(SetLists, CellTextsOfExercisesIntervalsAndLaps) {
  const std::int16_t bench = StoreItem(kTypeExercise, "Bench Press");
  struct Case {
    const char* name;
    CWorkoutSet* set;
    const char* row;  // the six cells
  };
  auto withRest = [](CWorkoutSet* s, std::int64_t rest, LONG flags = 0, const char* notes = "") {
    s->Recovery = CTimeSpan(rest);
    s->Field_Int_2 = flags;
    s->Notes = notes;
    return s;
  };
  // Zero repetitions end the sub-sets: {10, 0, 6} reads "10", and its weights stop at 60 as well.
  // A zero weight leaves its place empty but keeps the dash, so {0, 50} reads "-50 kg". With no
  // sets the count is blank while the first sub-set still shows.
  const Case cases[] = {
      {"three sub-sets", Exercise(bench, 3, {10, 8, 6}, {60, 70, 80}), "Bench Press|3|10-8-6|60-70-80 kg||"},
      {"sub-set 1 without repetitions", Exercise(bench, 3, {10, 0, 6}, {60, 70, 80}), "Bench Press|3|10|60 kg||"},
      {"weight only from sub-set 1", Exercise(bench, 2, {10, 8}, {0, 50}), "Bench Press|2|10-8|-50 kg||"},
      {"no unit", Exercise(bench, 1, {10}, {60}, -1), "Bench Press|1|10|60 ||"},
      {"pounds, no sets", Exercise(bench, 0, {12}, {45}, 0), "Bench Press||12|45 lb||"},
      {"rest in seconds", withRest(Exercise(bench, 1, {10}, {}), 45), "Bench Press|1|10||45 sec|"},
      {"rest in minutes", withRest(Exercise(bench, 1, {10}, {}), 120), "Bench Press|1|10||2 min|"},
      {"superset: no rest text", withRest(Exercise(bench, 1, {10}, {}), 0, kSetFlagNoRest), "Bench Press|1|10|||"},
      {"notes' first line", withRest(Exercise(bench, 1, {10}, {}), 0, 0, "first line\nsecond"),
       "Bench Press|1|10|||first line..."},
      {"unknown exercise", Exercise(999, 1, {10}, {}), "(Unknown)|1|10|||"},
      {"no exercise", Exercise(0, 1, {10}, {}), "(Unknown)|1|10|||"},
  };
  auto* exercises = Make<CExerciseList>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int row = exercises->AppendSet(c.set);
    EXPECT_EQ(c.row, Row(*exercises, row));
  }

  // The superset icon sits centred in column 4 of its row.
  wxRect cell;
  // Row 7 is the superset case, the eighth in the table. A case added before it shifts this index.
  ASSERT_TRUE(exercises->GetSubItemRect(7, 4, LVIR_BOUNDS, cell));
  const wxImage painted = Paint(*exercises);
  const wxImage icon = exercises->GetSupersetIcon().ConvertToImage();
  // The icon is 16 pixels square: in a column 40 wide it starts (40 - 16) / 2 = 12 pixels in.
  const int ix = cell.x + (cell.width - 16) / 2, iy = cell.y + (cell.height - 16) / 2;
  int same = 0;
  // Transparent icon pixels are skipped, since the row's background shows there. More than 30
  // exact matches out of at most 256 are asked for, not a perfect copy.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (!icon.IsTransparent(x, y) &&
          Pixel(painted, ix + x, iy + y) == RGB(icon.GetRed(x, y), icon.GetGreen(x, y), icon.GetBlue(x, y)))
        ++same;
  EXPECT_GT(same, 30);

  const std::int16_t hills = StoreItem(kTypeWorkoutType, "Hills");
  auto* intervals = Make<CIntervalList>();
  CWorkoutSet* interval = Timed(90, 45);
  interval->ID = hills;
  interval->Sets = 4;
  intervals->AppendSet(interval);
  // 3725 seconds are 3600 + 120 + 5, hence 1:02:05. The zero duration and zero sets leave blank
  // cells, not "0:00" or "0".
  intervals->AppendSet(Timed(0, 3725));
  EXPECT_EQ("Hills|4|1:30|0:45|", Row(*intervals, 0));
  EXPECT_EQ("(Unknown)|||1:02:05|", Row(*intervals, 1));

  // Laps: numbers and the running total follow the rows.
  auto* laps = Make<CLapList>();
  laps->AppendSet(Timed(300, 0, 150));
  // A lap without a time has a blank length but still shows the total so far: 300 + 0 stays 5:00,
  // and the next lap's 270 seconds make it 9:30.
  laps->AppendSet(Timed(0));
  laps->AppendSet(Timed(270, 0, 0));
  EXPECT_EQ("1|5:00|5:00|150|||", Row(*laps, 0));
  EXPECT_EQ("2||5:00||||", Row(*laps, 1));
  EXPECT_EQ("3|4:30|9:30||||", Row(*laps, 2));
  // The 4:30 lap changes places with the empty one. Both rows then read 9:30, as the total is
  // worked out again in the new order.
  laps->MoveSetUp(2);
  EXPECT_EQ("2|4:30|9:30||||", Row(*laps, 1));
  EXPECT_EQ("3||9:30||||", Row(*laps, 2));
  laps->DeleteRow(0, TRUE);
  EXPECT_EQ("1|4:30|4:30||||", Row(*laps, 0));
  EXPECT_EQ("2||4:30||||", Row(*laps, 1));
  // The heights' titles name their unit, the profile's height unit; each
  // title shows whole.
  for (const auto& [units, altitude, ascent] :
       {std::tuple{0, "Altitude (ft)", "Ascent (ft)"}, std::tuple{1, "Altitude (m)", "Ascent (m)"}}) {
    // The unit is set before the list is made, as its titles are checked straight away. The loop
    // has to end on 1, because the rows in metres below rely on it.
    g_currentProfile.PrefUnits = units;
    auto* titled = Make<CLapList>();
    EXPECT_EQ(altitude, titled->GetColumnText(CLapList::kLapAltitudeColumn));
    EXPECT_EQ(ascent, titled->GetColumnText(CLapList::kLapAscentColumn));
    for (int column : {CLapList::kLapAltitudeColumn, CLapList::kLapAscentColumn})
      EXPECT_GE(titled->GetColumnWidth(column), ReportHeadingExtent(*titled, column)) << column;
  }

  // A lap's heights whole: a pass at 1913 m after 312 m of climbing (its
  // bytes hold 255 and 255), a lap below the sea, and a row stored before
  // the whole values were kept (bytes only).
  CWorkoutSet* high = Timed(600);
  SetLapHeights(*high, 1913, 312);
  CWorkoutSet* low = Timed(60);
  // A stored ascent of 0 reads "0", whereas the laps above, which were given no heights, leave
  // both cells blank.
  SetLapHeights(*low, -12, 0);
  CWorkoutSet* older = Timed(60);
  // Reps[2] and Reps[3] are the byte forms of altitude and ascent. A byte can hold neither 1913
  // nor -12, which is why the whole values are kept apart from them.
  older->Reps[2] = 200;
  older->Reps[3] = 12;
  // The two laps already in the list total 4:30, so these three bring it to 14:30, 15:30 and
  // 16:30.
  laps->AppendSet(high);
  laps->AppendSet(low);
  laps->AppendSet(older);
  EXPECT_EQ("3|10:00|14:30||1913|312|", Row(*laps, 2));
  EXPECT_EQ("4|1:00|15:30||-12|0|", Row(*laps, 3));
  EXPECT_EQ("5|1:00|16:30||200|12|", Row(*laps, 4));
  // The same metres in English units read in feet: 1913 m are 6276 ft,
  // 312 m 1024 ft, -12 m -39 ft, 200 m 656 ft, 12 m 39 ft.
  g_currentProfile.PrefUnits = 0;
  // The call names row 0 but the checks read rows 2 to 4, so the new unit has to reach the rows
  // below the one named.
  laps->UpdateItem(0);
  EXPECT_EQ("3|10:00|14:30||6276|1024|", Row(*laps, 2));
  EXPECT_EQ("4|1:00|15:30||-39|0|", Row(*laps, 3));
  EXPECT_EQ("5|1:00|16:30||656|39|", Row(*laps, 4));
  g_currentProfile.PrefUnits = 1;
}

// The running total adds the laps' lengths as the file has them and rounds
// once: three laps of 10:00.4 each read 10:00 alone and total 10:00, 20:01
// (20:00.8) and 30:01 (30:01.2), as the file and the viewer say, where
// whole seconds added read 30:00. A lap retyped since (5:00) adds its new
// seconds; a lap whose first custom-field slot names a field keeps no
// fraction there. A lap at 100 ft from a file reads 100 ft, not 98.
TEST_F(SetLists, LapTotalsAddTheFilesLengthsAndRoundOnce) {
  auto* laps = Make<CLapList>();
  for (int i = 0; i < 3; ++i) {
    CWorkoutSet* lap = Timed(600);
    // 60040 hundredths are 600.40 seconds, which agrees with the 600 whole seconds of the lap's
    // Duration.
    SetLapHundredths(*lap, 60040);
    laps->AppendSet(lap);
  }
  laps->UpdateItem(0);
  EXPECT_EQ("1|10:00|10:00||||", Row(*laps, 0));
  EXPECT_EQ("2|10:00|20:01||||", Row(*laps, 1));
  EXPECT_EQ("3|10:00|30:01||||", Row(*laps, 2));
  CWorkoutSet* retyped = Timed(300);
  // The stored 600.40 no longer fits a Duration of 300, so the 300 counts: 1801.2 + 300 = 2101.2
  // seconds, or 35:01.
  SetLapHundredths(*retyped, 60040);
  CWorkoutSet* field = Timed(600);
  // With Custom_Field_1 set, the 60040 is that field's value and not a length. The lap adds a
  // plain 600, giving 2701.2 seconds or 45:01; taken as hundredths it would give 2701.6 and read
  // 45:02.
  field->Custom_Field_1 = 7;
  field->Field_Double_5 = 60040;
  laps->AppendSet(retyped);
  laps->AppendSet(field);
  laps->UpdateItem(0);
  EXPECT_EQ("4|5:00|35:01||||", Row(*laps, 3));
  EXPECT_EQ("5|10:00|45:01||||", Row(*laps, 4));

  g_currentProfile.PrefUnits = 0;
  CWorkoutSet* hill = Timed(60);
  // 100 ft are 30.48 m. Rounded to 30 m they would come back as 98 ft, and the ascent of 0.3048 m
  // would come back as 0, so the fractions must be kept.
  SetLapHeights(*hill, 100 * 0.3048, 1 * 0.3048);
  laps->AppendSet(hill);
  laps->UpdateItem(0);
  EXPECT_EQ("6|1:00|46:01||100|1|", Row(*laps, 5));
  g_currentProfile.PrefUnits = 1;
}

TEST_F(SetLists, ScratchedSetIsStruckThroughAndItsMenuOffersUnscratch) {
  auto* list = Make<CIntervalList>();
  CWorkoutSet* plain = Timed(60);
  CWorkoutSet* scratched = Timed(60);
  scratched->Field_Int_2 = kSetFlagScratched;
  list->AppendSet(plain);
  list->AppendSet(scratched);
  wxRect row0, row1;
  ASSERT_TRUE(list->GetItemRect(0, row0, LVIR_BOUNDS));
  ASSERT_TRUE(list->GetItemRect(1, row1, LVIR_BOUNDS));
  const wxImage image = Paint(*list);
  // The strike line runs one pixel below the row's middle, from 2 pixels in on the left up to
  // right - 1. In a row 640 wide starting at 0 that is x = 2 to 637. The pixels just left of it
  // and just above it must not be black, nor the same spot in the plain row.
  const int y = row1.GetTop() + row1.height / 2 + 1;
  const int right = row1.GetLeft() + row1.width - 2;
  EXPECT_EQ(RGB(0, 0, 0), Pixel(image, row1.GetLeft() + 2, y));
  EXPECT_EQ(RGB(0, 0, 0), Pixel(image, right - 1, y));
  EXPECT_NE(RGB(0, 0, 0), Pixel(image, row1.GetLeft() + 1, y));
  EXPECT_NE(RGB(0, 0, 0), Pixel(image, row1.GetLeft() + 2, y - 1));
  EXPECT_NE(RGB(0, 0, 0), Pixel(image, row0.GetLeft() + 2, row0.GetTop() + row0.height / 2 + 1));
  // Odd rows in the list's colour.
  EXPECT_EQ(list->GetBkColor(), Pixel(image, right - 4, row0.GetTop() + 1));
  // Counted from one, row 0 is odd and row 1 even. Both samples sit one pixel below the row's top,
  // well above the strike line.
  EXPECT_EQ(RGB(153, 204, 255), Pixel(image, right - 4, row1.GetTop() + 1));

  // Puts the entries into one string, so a single comparison covers their wording, their order and
  // the separators. GetItemLabelText leaves out mnemonics and accelerators.
  auto labels = [](wxMenu& menu) {
    std::string text;
    for (wxMenuItem* item : menu.GetMenuItems())
      text += item->IsSeparator() ? std::string("-,") : FromWx(item->GetItemLabelText()) + ",";
    return text;
  };
  list->SelectRow(1);
  std::unique_ptr<wxMenu> menu = list->BuildContextMenu();
  ASSERT_TRUE(menu);
  EXPECT_EQ("Edit,Chart,Un-scratch,-,Cut,Copy,Paste,Delete,-,Move Up,Move Down,", labels(*menu));
  list->SelectRow(0);
  menu = list->BuildContextMenu();
  ASSERT_TRUE(menu);
  EXPECT_EQ("Edit,Chart,Scratch,-,Cut,Copy,Paste,Delete,-,Move Up,Move Down,", labels(*menu));
  list->SelectRow(-1);
  EXPECT_EQ(nullptr, list->BuildContextMenu());
  int shown = 0;
  // The hook stands in for the popup, which would otherwise wait for the user, and counts how
  // often a menu would open. With no row selected, or with "Add" selected, it must not be called.
  list->m_showMenu = [&](wxMenu&, const wxPoint&) { ++shown; };
  list->OnContextMenu(wxDefaultPosition);
  list->SelectRow(2);  // "Add"
  list->OnContextMenu(wxDefaultPosition);
  EXPECT_EQ(0, shown);
  list->SelectRow(0);
  list->OnContextMenu(wxDefaultPosition);
  EXPECT_EQ(1, shown);
  // The right button selects the row under it and opens the menu on release.
  wxMouseEvent down(wxEVT_RIGHT_DOWN), up(wxEVT_RIGHT_UP);
  // Row 0 is selected at this point, so finding the scratched set selected at the end shows that
  // the right press moved the selection.
  down.SetPosition(wxPoint(row1.x + 20, row1.y + 2));
  up.SetPosition(down.GetPosition());
  list->OnRButtonDown(down);
  list->OnRButtonUp(up);
  EXPECT_EQ(2, shown);
  EXPECT_EQ(scratched, list->GetSelectedSet());
}

TEST_F(SetLists, RowOperationsKeepTheRecordsAndFreeThem) {
  auto* list = Make<CExerciseList>();
  CWorkoutSet* a = Exercise(0, 1, {1}, {});
  CWorkoutSet* b = Exercise(0, 1, {2}, {});
  CWorkoutSet* c = Exercise(0, 1, {3}, {});
  list->AppendSet(a);
  list->AppendSet(b);
  list->AppendSet(c);
  // The selection follows the set that moves, not the row: a, b, c becomes b, a, c with b selected
  // in row 0. The move down below then gives b, c, a with a selected in row 2.
  list->MoveSetUp(1);
  EXPECT_EQ(b, list->GetSet(0));
  EXPECT_EQ(a, list->GetSet(1));
  EXPECT_EQ(b, list->GetSelectedSet());
  EXPECT_EQ(0, list->GetCurrentRow());
  list->MoveSetDown(1);
  EXPECT_EQ(c, list->GetSet(1));
  EXPECT_EQ(a, list->GetSet(2));
  EXPECT_EQ(a, list->GetSelectedSet());
  EXPECT_EQ(2, list->GetCurrentRow());
  EXPECT_EQ("Add", list->GetItemText(3, 0));
  EXPECT_EQ(nullptr, list->GetSet(3));

  // FALSE takes the row out without freeing its record, so the test must delete it; TRUE would
  // have freed it.
  list->DeleteRow(1, FALSE);  // c is the caller's again
  EXPECT_EQ(2, list->GetSetCount());
  delete c;
  list->InsertSet(0, Exercise(0, 1, {4}, {}));
  EXPECT_TRUE(list->DeleteAllSets());
  ASSERT_EQ(1, list->GetItemCount());
  EXPECT_EQ("Add", list->GetItemText(0, 0));
  EXPECT_TRUE(list->GetItemState(0, LVIS_SELECTED) != 0);
  EXPECT_EQ(nullptr, list->GetSelectedSet());
  // Sets left in a list are freed with it (the sanitizer checks).
  list->AppendSet(Exercise(0, 1, {5}, {}));
}

TEST_F(SetLists, ColumnsAndWidthsKeptForTheRun) {
  // The widths are shared by the lists of one class, so they are cleared first; otherwise a list
  // from an earlier test could hide the defaults checked here.
  CExerciseList::RememberedWidths() = {};
  CIntervalList::RememberedWidths() = {};
  // The user's settings file is read whole before any width changes and compared again later, to
  // show that nothing was written to it.
  const std::string settings = ReadWholeFile(home().UserHive());
  auto* exercises = Make<CExerciseList>();
  std::vector<int> widths;
  for (int c = 0; c < exercises->GetColumnCount(); ++c) widths.push_back(exercises->GetColumnWidth(c));
  ASSERT_EQ(6u, widths.size());
  EXPECT_EQ((std::vector<int>{180, 30, 30, 60, 40}), std::vector<int>(widths.begin(), widths.end() - 1));
  // The first five columns take 180 + 30 + 30 + 60 + 40 = 340 pixels and the last one gets the
  // rest: 300 in a client area 640 wide.
  EXPECT_EQ(exercises->GetClientSize().x - 340, widths[5]);
  EXPECT_EQ("Exercise", exercises->GetColumnText(0));
  EXPECT_EQ("", exercises->GetColumnText(1));
  EXPECT_EQ(LVCFMT_CENTER, exercises->GetColumnFormat(1));
  EXPECT_EQ(LVCFMT_LEFT, exercises->GetColumnFormat(5));
  for (int c = 0; c < 6; ++c) {
    SCOPED_TRACE(c);
    const wxBitmap picture = exercises->GetColumnBitmap(c);
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(wxSize(18, 15), picture.GetSize());
  }
  EXPECT_EQ(RGB(255, 153, 153), exercises->m_clrAltRow);

  // A width changed in one list is where the next one of the run starts.
  exercises->SetColumnWidth(0, 220);
  exercises->SetColumnWidth(1, 20);  // below the default: the default wins
  // The last column is not held to the width it first filled: 123 is smaller, yet it is kept.
  exercises->SetColumnWidth(5, 123);
  // The first list is gone before the second is made, so the widths must have been kept outside
  // the window.
  exercises->Destroy();
  wxYield();
  auto* again = Make<CExerciseList>();
  EXPECT_EQ(220, again->GetColumnWidth(0));
  EXPECT_EQ(30, again->GetColumnWidth(1));
  EXPECT_EQ(123, again->GetColumnWidth(5));
  EXPECT_EQ(settings, ReadWholeFile(home().UserHive()));  // kept for the run only

  auto* intervals = Make<CIntervalList>();
  EXPECT_EQ("Interval", intervals->GetColumnText(0));
  EXPECT_EQ(5, intervals->GetColumnCount());
  // The first column is back at 180, not 220: a width changed in an exercise list does not reach
  // the interval lists.
  EXPECT_EQ((std::vector<int>{180, 30, 40, 40}),
            (std::vector<int>{intervals->GetColumnWidth(0), intervals->GetColumnWidth(1),
                              intervals->GetColumnWidth(2), intervals->GetColumnWidth(3)}));
  EXPECT_TRUE(intervals->GetColumnBitmap(4).IsOk());

  auto* laps = Make<CLapList>();
  EXPECT_EQ("Laps", laps->GetColumnText(0));
  EXPECT_EQ((std::vector<int>{100, 60, 60, 40}),
            (std::vector<int>{laps->GetColumnWidth(0), laps->GetColumnWidth(1), laps->GetColumnWidth(2),
                              laps->GetColumnWidth(3)}));
  EXPECT_EQ(RGB(153, 255, 204), laps->m_clrAltRow);
  // The heights' columns come before the notes, which keep their picture.
  EXPECT_EQ(7, laps->GetColumnCount());
  EXPECT_TRUE(laps->GetColumnBitmap(6).IsOk());
  // The height columns have a text title with their unit in place of a picture.
  EXPECT_FALSE(laps->GetColumnBitmap(CLapList::kLapAltitudeColumn).IsOk());
  // Cleared again so that the 220 and 123 set here do not reach lists made by later tests in the
  // same run.
  CExerciseList::RememberedWidths() = {};
  CIntervalList::RememberedWidths() = {};
}

}  // namespace
