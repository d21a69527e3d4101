// The workout editor's Details page: its rows and headings, the list of each
// kind of workout, the switch between intervals and laps, and the "Add" row
// and Edit running the set editors.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/menu.h>

#include <string>
#include <vector>

#include "controls/ButtonEx.h"
#include "controls/DialogEx.h"
#include "controls/HtmlStatic.h"
#include "controls/SeparatorCtrl.h"
#include "core/text/Colors.h"
#include "core/text/LocaleFormat.h"
#include "core/db/TypedName.h"
#include "core/records/Workout.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/WxText.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestInput.h"
#include "tests/support/TimeFieldInput.h"
#include "tests/workouts/GearsFixture.h"
#include "workouts/editor/ExerciseWorkoutDlg.h"
#include "workouts/editor/IntervalWorkoutDlg.h"
#include "workouts/editor/WorkoutDetailsDlg.h"
#include "workouts/editor/WorkoutSetList.h"
#include "workouts/items/SetRules.h"

namespace {

// Drives a real details page bound to a workout held by the test, then reads back its controls,
// its set lists and the workout's data bits. The page works on a pointer to workout_, so a test
// changes Workout_Data first and then calls ShowControlsForKind to make the page follow. Set
// editors run through the page's m_runSetDlg hook, which a test must fill before anything opens an
// editor. Message boxes are answered from a queue, so an answer has to be queued before the call
// that asks. Opening by mouse is queued by the list, which is why those steps pump events before
// checking.
class DetailsPage : public GearsTest {
 protected:
  // The workout gets a fixed date because a new set is expected to take its date from the workout.
  void SetUp() override {
    GearsTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "details", wxDefaultPosition, wxSize(900, 600));
    workout_.Date = CTime(2024, 5, 10, 7, 15, 0);
  }
  // Destroy only schedules the frame's deletion. The yield lets pending work run while the base
  // fixture is still up, so it has to come before the base TearDown.
  void TearDown() override {
    frame_->Destroy();
    wxYield();
    GearsTest::TearDown();
  }
  // The data bits are written before the page is built, because they decide which list it starts
  // with: 0x01 gives the exercises, 0 the intervals. The page is a child of the frame and goes
  // with it, so tests never delete it.
  CWorkoutDetailsDlg* Open(DWORD data) {
    workout_.Workout_Data = data;
    page_ = new CWorkoutDetailsDlg(frame_, &doc(), &workout_);
    frame_->Show();
    PumpIdle();
    return page_;
  }
  // Makes a set on the heap for AppendSet. The list keeps this very pointer, so a test may go on
  // reading the set through it but must not delete it. An id of 0 makes a set with no exercise or
  // interval kind.
  static CWorkoutSet* SetOf(std::int16_t id) {
    auto* set = new CWorkoutSet;
    set->ID = id;
    set->Sets = 1;
    return set;
  }
  // Answers each set editor by writing the record as the editor would;
  // records the caption.
  void Answer(int result, std::function<void(CWorkoutSet&)> fill) {
    // The result and the fill function are captured by value because the hook runs long after this
    // call has returned. Variables that a fill captures by reference must still outlive the last
    // editor run.
    page_->m_runSetDlg = [this, result, fill](wxDialog& dlg) {
      // Recorded before the result is looked at, so cancelled editors leave a caption too. The
      // cast needs each dialog handed to the hook to be a CDialogEx.
      captions_.push_back(FromWx(static_cast<CDialogEx&>(dlg).m_strCaption));
      CWorkoutSet* set = nullptr;
      // The record is reached through the concrete editor type. A dialog of another type leaves
      // the pointer null and nothing is filled in.
      if (auto* e = dynamic_cast<CExerciseWorkoutDlg*>(&dlg)) set = e->m_pSet;
      if (auto* i = dynamic_cast<CIntervalWorkoutDlg*>(&dlg)) set = i->m_pSet;
      if (auto* l = dynamic_cast<CLapWorkoutDlg*>(&dlg)) set = l->m_pSet;
      // Cancel must leave the record untouched, so the fill runs on IDOK alone.
      if (set != nullptr && result == IDOK) fill(*set);
      return result;
    };
  }

  wxFrame* frame_ = nullptr;
  CWorkout workout_;
  CWorkoutDetailsDlg* page_ = nullptr;
  // One entry for each editor run, in order. Tests also watch its size to learn that a queued
  // opening has happened.
  std::vector<std::string> captions_;
};

TEST_F(DetailsPage, RowsHeadingsAndTheListOfEachKind) {
  auto* page = Open(0x01);
  // Computed from the theme instead of written as a constant, so the check holds whatever the
  // theme colour is.
  const COLORREF heading = GetDarkerShade(GetThemeColor(3029), 128);
  // The trailing spaces are part of the expected labels. Heading 1639 has no text but must still
  // carry the line colour.
  const std::pair<int, const char*> headings[] = {
      {1637, "Gears "}, {1638, "Custom Fields "}, {1639, ""}, {1662, "Exercises "}};
  for (const auto& [id, text] : headings) {
    SCOPED_TRACE(id);
    ASSERT_NE(nullptr, page->GetHeading(id));
    EXPECT_EQ(text, FromWx(page->GetHeading(id)->GetLabel()));
    EXPECT_EQ(heading, page->GetHeading(id)->m_clrLine);
  }
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ("<...>", FromWx(page->GetGearLabel(row)->GetLabel()));
    EXPECT_EQ("<...>", FromWx(page->GetFieldLabel(row)->GetLabel()));
    EXPECT_FALSE(page->GetGearButton(row)->IsEnabled());
    EXPECT_FALSE(page->GetFieldButton(row)->IsEnabled());
    EXPECT_TRUE(page->GetFieldChoice(row)->IsShown());
    EXPECT_FALSE(page->GetFieldChoice(row)->IsEnabled());
    EXPECT_FALSE(page->GetFieldNumber(row)->IsShown());
    // The choice and the number field of a row share one place, so at most one of them may be
    // shown at a time.
    EXPECT_EQ(page->GetFieldChoice(row)->GetPosition(), page->GetFieldNumber(row)->GetPosition());
  }
  EXPECT_TRUE(page->GetEraseButton()->IsEnabled());

  // Strength: "Exercises " and the exercise list, never the choice.
  EXPECT_EQ(page->GetExerciseList(), page->GetCurrentList());
  EXPECT_TRUE(page->GetExerciseList()->IsShown());
  EXPECT_TRUE(page->GetHeading(1662)->IsShown());
  EXPECT_FALSE(page->GetListChoice()->IsShown());
  EXPECT_FALSE(page->GetIntervalList()->IsShown());
  EXPECT_FALSE(page->GetLapList()->IsShown());
  // The list fills the page below the rows and grows with its height.
  EXPECT_GE(page->GetExerciseList()->GetPosition().y, page->GetHeading(1662)->GetRect().GetBottom());
  // The limit is in dialog units, which scale with the page's font, so it holds at any font size.
  EXPECT_GE(page->GetExerciseList()->GetPosition().y, page->ConvertDialogToPixels(wxPoint(0, 90)).y);
  const wxSize before = page->GetExerciseList()->GetSize();
  // The page grows by 40 in width and 50 in height, yet the list is expected to gain only the 50.
  page->SetSize(page->GetSize() + wxSize(40, 50));
  EXPECT_EQ(before + wxSize(0, 50), page->GetExerciseList()->GetSize());

  // Cardio: the choice shows the list of the laps bit.
  workout_.Workout_Data = 0x40;
  // Kind 2 brings up the choice, and the 0x40 bit picks the entry: set gives selection 1 and the
  // laps, clear gives selection 0 and the intervals. The bit must be in place before this call.
  page->ShowControlsForKind(2);
  EXPECT_FALSE(page->GetHeading(1662)->IsShown());
  EXPECT_FALSE(page->GetExerciseList()->IsShown());
  ASSERT_EQ(2u, page->GetListChoice()->GetCount());
  EXPECT_EQ("Intervals", FromWx(page->GetListChoice()->GetString(0)));
  EXPECT_EQ("Laps", FromWx(page->GetListChoice()->GetString(1)));
  EXPECT_EQ(1, page->GetListChoice()->GetSelection());
  EXPECT_EQ(page->GetLapList(), page->GetCurrentList());
  EXPECT_TRUE(page->GetLapList()->IsShown());
  EXPECT_FALSE(page->GetIntervalList()->IsShown());
  workout_.Workout_Data = 0;
  page->ShowControlsForKind(2);
  EXPECT_EQ(0, page->GetListChoice()->GetSelection());
  EXPECT_EQ(page->GetIntervalList(), page->GetCurrentList());
  EXPECT_TRUE(page->GetIntervalList()->IsShown());
  EXPECT_FALSE(page->GetLapList()->IsShown());
}

// A long gear or custom-field name is shown whole: the rows are as wide as
// their names at the page's font, and the page's least size grows with them.
TEST_F(DetailsPage, LongGearAndFieldNamesAreShownWhole) {
  auto* page = Open(0x00);
  // Taken while the labels are still short, as the base that the longer names must exceed.
  const wxSize least = page->GetSizer()->GetMinSize();
  page->GetGearLabel(0)->SetLabel("Trail running shoes (blue)");
  page->GetFieldLabel(1)->SetLabel("Perceived effort on the climbs:");
  page->Layout();
  EXPECT_GT(page->GetSizer()->GetMinSize().x, least.x);
  // The page gets exactly its least size, with no room to spare, so a name that fits here fits
  // because the least size allows for it.
  frame_->SetClientSize(page->GetSizer()->GetMinSize());
  page->SetSize(frame_->GetClientSize());
  PumpIdle();
  for (wxStaticText* label : {page->GetGearLabel(0), page->GetFieldLabel(1)}) {
    SCOPED_TRACE(FromWx(label->GetLabel()));
    EXPECT_GE(label->GetSize().x, label->GetTextExtent(label->GetLabel()).x);
    // Beside its neighbours, not under them.
    EXPECT_LE(label->GetRect().GetRight(), page->GetClientSize().x);
  }
  // The comparisons are strict, so a label that only touches its neighbour fails as well.
  EXPECT_LT(page->GetGearLabel(0)->GetRect().GetRight(), page->GetGearUsage(0)->GetPosition().x);
  EXPECT_LT(page->GetFieldLabel(1)->GetRect().GetRight(), page->GetFieldChoice(1)->GetPosition().x);
  EXPECT_LT(page->GetGearUsage(0)->GetRect().GetRight(), page->GetFieldButton(0)->GetPosition().x);
}

TEST_F(DetailsPage, SwitchingIntervalsAndLapsAsksBeforeErasing) {
  auto* page = Open(0);
  // Setting the selection from code sends no event, so the handler is called by hand, as a user's
  // pick would cause it to be.
  auto choose = [&](int choice) {
    page->GetListChoice()->SetSelection(choice);
    page->OnListChoiceChange();
  };
  // Nothing entered: nothing asked.
  choose(1);
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_EQ(0x40u, workout_.Workout_Data);
  EXPECT_EQ(page->GetLapList(), page->GetCurrentList());
  choose(0);
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_EQ(0u, workout_.Workout_Data);

  // Sets without a kind are enough to count as something entered and bring up the question.
  for (int i = 0; i < 3; ++i) page->GetIntervalList()->AppendSet(SetOf(0));
  ui().QueueAnswer(IDCANCEL);
  choose(1);
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Changing this selection will erase the intervals.", ui().boxes[0].text);
  // The low four bits of the flags hold the button set. The mask drops the icon and default button
  // bits, which are not under test.
  EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), ui().boxes[0].flags & 0xF);
  // The control already stood at 1 when the question came, so Cancel has to put the selection back
  // to 0 as well as keep the bit and the three sets.
  EXPECT_EQ(0, page->GetListChoice()->GetSelection());
  EXPECT_EQ(0u, workout_.Workout_Data);
  EXPECT_EQ(3, page->GetIntervalList()->GetSetCount());
  EXPECT_TRUE(page->GetIntervalList()->IsShown());

  ui().QueueAnswer(IDOK);
  choose(1);
  EXPECT_EQ(0x40u, workout_.Workout_Data);
  EXPECT_EQ(page->GetLapList(), page->GetCurrentList());
  EXPECT_TRUE(page->GetLapList()->IsShown());
  EXPECT_FALSE(page->GetIntervalList()->IsShown());

  page->GetLapList()->AppendSet(SetOf(0));
  ui().QueueAnswer(IDOK);
  choose(0);
  // The boxes add up over the test: the cancelled switch, the confirmed one, and now the laps,
  // which makes this one index 2.
  ASSERT_EQ(3u, ui().boxes.size());
  EXPECT_EQ("Changing this selection will erase the laps.", ui().boxes[2].text);
  // The intervals of before are gone once their list is current again.
  EXPECT_EQ(0, page->GetIntervalList()->GetSetCount());
  EXPECT_EQ(0u, workout_.Workout_Data);
}

TEST_F(DetailsPage, AddRowEntersASetThroughTheEditorOfTheList) {
  const std::int16_t hills = StoreItem(kTypeWorkoutType, "Hills");
  auto* page = Open(0);

  // The real interval editor, answered through its controls.
  page->m_runSetDlg = [&](wxDialog& dlg) {
    // A cast to a reference throws when the type is wrong, so the test fails at once if another
    // editor is opened.
    auto& interval = dynamic_cast<CIntervalWorkoutDlg&>(dlg);
    captions_.push_back(FromWx(interval.m_strCaption));
    interval.Show();
    const int index = FindComboString(0, *interval.m_wndItem, "Hills");
    EXPECT_NE(wxNOT_FOUND, index);
    interval.m_wndItem->SetSelection(index);
    // Neither SetSelection nor the ChangeValue below sends an event, so the editor has to be told
    // of the new kind directly.
    interval.OnSelChange();
    interval.m_wndSets->ChangeValue("4");
    TypeIntoTimeField(interval.m_wndDuration, "0:02:30");
    TypeIntoTimeField(interval.m_wndRecovery, "0:01:00");
    // The dialog is shown but not run modally. OnOK ends it, and its return code is handed back in
    // place of what a modal run would return.
    interval.OnOK();
    interval.Hide();
    return interval.GetReturnCode();
  };
  // Through the list's own press on "Add": its queued news opens the editor.
  CWorkoutSetList* list = page->GetIntervalList();
  wxRect add;
  // The "Add" row comes after the sets, so in an empty list it is row 0. Once a set is stored it
  // moves to row 1, while GetSetCount still leaves it out.
  ASSERT_TRUE(list->GetItemRect(0, add, LVIR_BOUNDS));
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetPosition(wxPoint(add.x + 8, add.y + add.height / 2));
  list->OnLButtonDown(down);
  // The press only queues the news. Without pumping, the editor would not have run yet when the
  // count is checked.
  EXPECT_TRUE(PumpUntil([&] { return !captions_.empty(); }));
  ASSERT_EQ(1, list->GetSetCount());
  EXPECT_EQ((std::vector<std::string>{"Enter Interval"}), captions_);
  EXPECT_EQ("Hills", list->GetItemText(0, 0));
  EXPECT_EQ("4", list->GetItemText(0, 1));
  EXPECT_EQ("2:30", list->GetItemText(0, 2));
  EXPECT_EQ("1:00", list->GetItemText(0, 3));
  EXPECT_EQ("Add", list->GetItemText(1, 0));
  EXPECT_EQ(hills, list->GetSet(0)->ID);
  EXPECT_EQ(workout_.Date, list->GetSet(0)->Date);

  // An interval without its kind is not kept; Cancel keeps nothing.
  Answer(IDOK, [](CWorkoutSet& s) { s.Sets = 2; });
  // OK was answered, but the set still has id 0, so it is dropped.
  page->OnNewSet();
  Answer(IDCANCEL, [](CWorkoutSet&) {});
  page->OnNewSet();
  EXPECT_EQ(1, list->GetSetCount());

  // A lap is always kept.
  workout_.Workout_Data = 0x40;
  page->ShowControlsForKind(2);
  // The id stays 0 here, which would lose an interval. The 300 seconds come back as "5:00" in the
  // list.
  Answer(IDOK, [](CWorkoutSet& s) { s.Duration = CTimeSpan(300); });
  page->OnNewSet();
  ASSERT_EQ(1, page->GetLapList()->GetSetCount());
  EXPECT_EQ("5:00", page->GetLapList()->GetItemText(0, 1));

  // Exercises only with an exercise.
  workout_.Workout_Data = 0x01;
  page->ShowControlsForKind(1);
  const std::int16_t bench = StoreItem(kTypeExercise, "Bench Press");
  std::int16_t chosen = 0;
  Answer(IDOK, [&](CWorkoutSet& s) {
    s.ID = chosen;
    s.Sets = 3;
  });
  // The fill writes id 0 because chosen is not set yet, so the exercise is dropped even though OK
  // was answered.
  page->OnNewSet();
  EXPECT_EQ(0, page->GetExerciseList()->GetSetCount());
  chosen = bench;
  // Holds a value that differs from the expected unit, so the check below also fails if the fill
  // never runs. The unit is read before the fill changes anything.
  std::int16_t startUnit = -2;
  Answer(IDOK, [&](CWorkoutSet& s) {
    startUnit = s.Weight_Unit;
    s.ID = chosen;
    s.Sets = 3;
  });
  page->OnNewSet();
  EXPECT_EQ(1, startUnit);  // a metric profile's new exercise starts in kg
  ASSERT_EQ(1, page->GetExerciseList()->GetSetCount());
  EXPECT_EQ("Bench Press", page->GetExerciseList()->GetItemText(0, 0));
  // Refused and cancelled sets count too: three intervals of which one was kept, one lap, and two
  // exercises of which the second was kept.
  EXPECT_EQ((std::vector<std::string>{"Enter Interval", "Enter Interval", "Enter Interval", "Enter Lap",
                                      "Enter Exercise", "Enter Exercise"}),
            captions_);
}

TEST_F(DetailsPage, EditPutsTheEditedCopyBackUnlessItsItemWasDeleted) {
  const std::int16_t bench = StoreItem(kTypeExercise, "Bench Press");
  // Stored with false, this item is the one the page treats as deleted further down.
  const std::int16_t gone = StoreItem(kTypeExercise, "Old Press", false);
  auto* page = Open(0x01);
  CWorkoutSetList* list = page->GetExerciseList();
  CWorkoutSet* benchSet = SetOf(bench);
  benchSet->Reps = {10, 8, 6, 0, 0};
  benchSet->Sets = 3;
  // The row numbers below rest on this order: 0 is the bench press, 1 the deleted exercise, 2 a
  // set with no exercise, 3 the scratched set, and "Add" follows as 4.
  list->AppendSet(benchSet);
  list->AppendSet(SetOf(gone));
  list->AppendSet(SetOf(0));
  CWorkoutSet* scratched = SetOf(bench);
  scratched->Field_Int_2 = kSetFlagScratched;
  list->AppendSet(scratched);

  // Edit's update rule: a set row that is not scratched.
  list->SelectRow(4);  // "Add"
  EXPECT_FALSE(page->IsSetCommandEnabled(kCmdEditSet));
  list->SelectRow(3);
  EXPECT_FALSE(page->IsSetCommandEnabled(kCmdEditSet));
  list->SelectRow(0);
  EXPECT_TRUE(page->IsSetCommandEnabled(kCmdEditSet));
  std::unique_ptr<wxMenu> menu = list->BuildContextMenu();
  ASSERT_TRUE(menu);
  page->UpdateSetMenu(*menu);
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator()) continue;
    SCOPED_TRACE(item->GetId());
    const int id = item->GetId();
    // Row 0 is selected, so nothing lies above it and moving up must be greyed. Paste depends on
    // what the clipboard holds, so it is compared with the page's own rule instead of a fixed
    // value.
    const bool enabled = id == kCmdPasteSet ? page->IsSetCommandEnabled(kCmdPasteSet) : id != kCmdMoveSetUp;
    EXPECT_EQ(enabled, item->IsEnabled());
  }

  // Cancel changes nothing; OK puts the copy back into the same record.
  Answer(IDCANCEL, [](CWorkoutSet&) {});
  page->OnEditSet();
  EXPECT_EQ(6, benchSet->Reps[2]);
  Answer(IDOK, [](CWorkoutSet& s) { s.Reps[2] = 5; });
  wxMouseEvent dbl(wxEVT_LEFT_DCLICK);
  list->OnLButtonDblClk(dbl);
  // The cancelled edit left the first caption, and the double click adds the second once its
  // queued news is handled.
  EXPECT_TRUE(PumpUntil([&] { return captions_.size() == 2; }));
  // The pointer is the same as before: the edit changes the stored record and does not swap in
  // another one.
  EXPECT_EQ(benchSet, list->GetSet(0));
  EXPECT_EQ(5, benchSet->Reps[2]);
  // Reps started as 10, 8, 6, 0, 0. The edit turned the 6 into 5, and the two empty slots are not
  // shown.
  EXPECT_EQ("10-8-5", list->GetItemText(0, 2));

  // A deleted exercise is refused; a set without one is edited.
  list->SelectRow(1);
  ui().QueueAnswer(IDOK);
  page->OnEditSet();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("The information about this exercise has been deleted and cannot be edited.", ui().boxes[0].text);
  list->SelectRow(2);
  page->OnEditSet();
  // Three editors have run: the cancelled edit, the double click and the set without an exercise.
  // The refused row opened none, so it left no caption.
  EXPECT_EQ((std::vector<std::string>{"Enter Exercise", "Enter Exercise", "Enter Exercise"}), captions_);
  EXPECT_EQ(1u, ui().boxes.size());

  // The same for a deleted interval; a lap never asks.
  const std::int16_t oldKind = StoreItem(kTypeWorkoutType, "Old kind", false);
  workout_.Workout_Data = 0;
  page->ShowControlsForKind(2);
  page->GetIntervalList()->AppendSet(SetOf(oldKind));
  page->GetIntervalList()->SelectRow(0);
  ui().QueueAnswer(IDOK);
  page->OnEditSet();
  ASSERT_EQ(2u, ui().boxes.size());
  EXPECT_EQ("The information about this interval has been deleted and cannot be edited.", ui().boxes[1].text);
  workout_.Workout_Data = 0x40;
  page->ShowControlsForKind(2);
  // The same deleted id that was refused as an interval is used on purpose: as a lap it must open
  // the editor, and the box count stays at 2.
  page->GetLapList()->AppendSet(SetOf(oldKind));
  page->GetLapList()->SelectRow(0);
  page->OnEditSet();
  EXPECT_EQ(2u, ui().boxes.size());
  EXPECT_EQ("Enter Lap", captions_.back());
}

TEST_F(DetailsPage, PopupInTheEditorDialogKeepsEditEnabled) {
  // The page sits in a dialog that greys the popup commands it has no
  // handler for; the page's own menu keeps its states.
  workout_.Workout_Data = 0x01;
  // The host is a top-level window without a parent, so the fixture's frame does not take it along
  // and the test destroys it itself.
  auto* host = new CDialogEx(134, nullptr, "Workout");
  page_ = new CWorkoutDetailsDlg(host, &doc(), &workout_);
  host->SetClientSize(page_->GetSize());
  host->Show();
  PumpShown(host);
  CWorkoutSetList* list = page_->GetExerciseList();
  list->AppendSet(SetOf(0));
  list->SelectRow(0);
  // A copy of the real function, taken before the hook is replaced. Calling the member from inside
  // the new hook would call the hook itself again.
  const auto show = list->m_showMenu;
  wxMenu* shown = nullptr;
  bool editEnabled = false, chartEnabled = false;
  list->m_showMenu = [&](wxMenu& menu, const wxPoint& point) {
    shown = &menu;
    // Showing the menu blocks until it closes, so the check is queued to run while it is open,
    // when its final states can be read. The Escape then closes it; without that the test would
    // hang.
    wxTheApp->CallAfter([&] {
      editEnabled = shown->FindItem(kCmdEditSet)->IsEnabled();
      chartEnabled = shown->FindItem(kCmdChartSet)->IsEnabled();
      CTestInput input;
      input.Char(WXK_ESCAPE);
    });
    show(menu, point);
  };
  wxRect row;
  ASSERT_TRUE(list->GetItemRect(0, row, LVIR_BOUNDS));
  // The menu is asked for in screen coordinates, at a point inside the selected row 0.
  list->OnContextMenu(list->ClientToScreen(wxPoint(row.x + 10, row.y + 3)));
  // The menu may be gone by now, so the pointer is only compared with null, and the states were
  // copied out while it was open.
  ASSERT_NE(nullptr, shown);
  EXPECT_TRUE(editEnabled);
  EXPECT_TRUE(chartEnabled);
  host->Destroy();
  wxYield();
}

}  // namespace
