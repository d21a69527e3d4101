// The exercise editor on a real diary: the empty set, the refusals with the
// focus on the box to mend, the sub-sets kept, the rest and the bits it
// writes, the new maximum with its message, the timing dialog, and the
// history chart it opens (and the interval history in minutes).
#include <gtest/gtest.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "charts/gui/ChartCtrl.h"
#include "controls/DecSpinButtonCtrl.h"
#include "controls/MsgBox.h"
#include "core/records/PredefinedExercises.h"
#include "core/db/TypedNameRS.h"
#include "core/doc/ZynDoc.h"
#include "core/profile/UserProfile.h"
#include "core/gui/ControlHelpers.h"
#include "platform/gui/WxText.h"
#include "tests/controls/RenderControl.h"
#include "tests/support/GuiPump.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/TestInput.h"
#include "tests/workouts/GearsFixture.h"
#include "workouts/editor/ExerciseWorkoutDlg.h"
#include "workouts/items/gui/MuscleChartPicture.h"
#include "workouts/tracking/WorkoutChartDlg.h"

namespace {

class ExerciseEditor : public GearsTest {
 protected:
  void SetUp() override {
    GearsTest::SetUp();
    CMsgBox::SetAnswererForTest([this](CMsgBox& box) { msgBoxes_.push_back(box.m_strText + "|" + box.m_strKey); });
    bench_.Name = "Bench Press";
    bench_.Name_Data = 2;  // kg
    bench_.SetMaxWeight(100);
    ASSERT_TRUE(doc().AddNewTypedName(bench_));
  }
  void TearDown() override {
    CMsgBox::SetAnswererForTest({});
    if (dlg_) dlg_->Destroy();
    wxYield();
    GearsTest::TearDown();
  }
  CExerciseWorkoutDlg* Open(CWorkoutSet& set) {
    if (dlg_) dlg_->Destroy();
    dlg_ = new CExerciseWorkoutDlg(&doc(), &set, nullptr);
    dlg_->Show();
    return dlg_;
  }
  void Choose(const std::string& name) {
    dlg_->m_wndItem->SetSelection(FindComboString(0, *dlg_->m_wndItem, name));
    dlg_->OnSelChange();
  }
  // Whether the focus is in the window (or in a part of it, an entry).
  static bool HasFocusIn(wxWindow* window) {
    for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
      if (focus == window) return true;
    return false;
  }
  bool HasFocus(wxWindow* window) {
    return PumpUntil([window] {
      wxWindow* focus = wxWindow::FindFocus();
      return focus == window || (focus && focus->GetParent() == window);
    }, std::chrono::seconds(2));
  }

  // Three sets of the bench press, their weights in kilograms.
  CWorkoutSet ThreeBenchSets(const std::array<BYTE, 5>& reps, const std::array<float, 5>& weights) const {
    CWorkoutSet set;
    set.ID = static_cast<std::int16_t>(bench_.Id);
    set.Sets = 3;
    set.Reps = reps;
    set.Weights = weights;
    set.Weight_Unit = 1;
    return set;
  }

  CTypedName bench_{kTypeExercise};
  CExerciseWorkoutDlg* dlg_ = nullptr;
  std::vector<std::string> msgBoxes_;
};

// Escape pressed in the open exercise list closes the list and nothing
// else; a dialog holding entries asks before Cancel or Escape throws them
// away, as the workout, meal and health editors do.
TEST_F(ExerciseEditor, EscapeInTheOpenListKeepsTheDialogAndCancelAsksFirst) {
  const std::string question = "Do you want to save the changes made to this exercise?";
  auto escape = [](wxWindow* window) {
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = WXK_ESCAPE;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
  };
  auto enter = [this] {
    Choose("Bench Press");
    dlg_->m_wndSets->ChangeValue("3");
    dlg_->m_wndReps[0]->ChangeValue("10");
  };
  CWorkoutSet set;
  set.Weight_Unit = -1;
  CExerciseWorkoutDlg* dlg = Open(set);
  ASSERT_TRUE(PumpUntil([dlg] { return dlg->IsShownOnScreen(); }));
  enter();
  CWorkoutSetCB* list = dlg->m_wndItem;
  list->SetFocus();
  list->Popup();
  ASSERT_TRUE(PumpUntil([list] { return list->IsPopupShown(); }));
  escape(list);
  EXPECT_TRUE(PumpUntil([list] { return !list->IsPopupShown(); }));
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_EQ(0, dlg->GetReturnCode());
  EXPECT_EQ("3", FromWx(dlg->m_wndSets->GetValue()));

  // Escape with the list closed is the dialog's Cancel: it asks, and
  // Cancel keeps the dialog and what was entered.
  ui().QueueAnswer(IDCANCEL);
  escape(list);
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(question, ui().boxes[0].text);
  EXPECT_EQ(0, dlg->GetReturnCode());
  EXPECT_EQ("10", FromWx(dlg->m_wndReps[0]->GetValue()));
  // No: closed, the record as it was.
  ui().QueueAnswer(IDNO);
  dlg->OnCancel();
  EXPECT_EQ(IDCANCEL, dlg->GetReturnCode());
  EXPECT_EQ(0, set.Sets);
  EXPECT_EQ(0, set.ID);

  // Yes: stored as OK stores.
  dlg = Open(set);
  enter();
  ui().QueueAnswer(IDYES);
  dlg->OnCancel();
  EXPECT_EQ(3u, ui().boxes.size());
  EXPECT_EQ(IDOK, dlg->GetReturnCode());
  EXPECT_EQ(3, set.Sets);
  EXPECT_EQ(10, set.Reps[0]);

  // A dialog opened on that set and left as it was closes without a word.
  dlg = Open(set);
  dlg->OnCancel();
  EXPECT_EQ(IDCANCEL, dlg->GetReturnCode());
  EXPECT_EQ(3u, ui().boxes.size());
  EXPECT_EQ(3, set.Sets);
}

// A strength set typed from the keyboard alone, as the toolkit takes the
// keys: the exercise's name typed in its box, Tab closes the box's list on
// it and goes to the sets box, then from field to
// field as the boxes stand (the row of repetitions left to right, then the
// row of weights); the exercise's buttons and the arrows of the
// repetition boxes are no stops between them, so each number typed lands in
// the box it was meant for, and OK stores them.
TEST_F(ExerciseEditor, ASetTypedFromTheKeyboardAloneIsStored) {
  CWorkoutSet set;
  set.Weight_Unit = -1;
  CExerciseWorkoutDlg* dlg = Open(set);
  // A button the keys should not reach opens nothing that waits.
  dlg->m_runItemDlg = [](CTypedNameDlg&) { return static_cast<int>(IDCANCEL); };
  ASSERT_TRUE(PumpShown(dlg));
  ASSERT_TRUE(PumpUntil([dlg] {
    if (HasFocusIn(dlg->m_wndItem)) return true;
    dlg->m_wndItem->SetFocus();
    return false;
  }));
  // The exercise's name typed in the box opens its list on the entry.
  CTestInput input;
  input.Text("Bench Press");
  ASSERT_TRUE(PumpUntil([dlg] { return dlg->m_wndItem->IsPopupShown(); }));
  // Each step: Tab, the field it must land in, what is typed there.
  struct Step {
    wxWindow* field;
    const char* name;
    const char* typed;
  };
  const Step steps[] = {
      {dlg->m_wndSets, "sets", "3"},          {dlg->m_wndShowEach, "Show each set", " "},
      {dlg->m_wndReps[0], "reps 1", "12"},    {dlg->m_wndReps[1], "reps 2", "10"},
      {dlg->m_wndReps[2], "reps 3", "8"},     {dlg->m_wndWeights[0], "weight 1", "65"},
      {dlg->m_wndWeights[1], "weight 2", "75"}, {dlg->m_wndWeights[2], "weight 3", "85"},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(input.Char(WXK_TAB));
    ASSERT_TRUE(PumpUntil([&] { return HasFocusIn(step.field); }, std::chrono::seconds(2)))
        << "Tab to " << step.name;
    input.Text(step.typed);
  }
  ASSERT_TRUE(PumpUntil([dlg] { return dlg->m_wndWeights[2]->GetValue() == "85"; }))
      << FromWx(dlg->m_wndWeights[2]->GetValue());

  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  dlg->GetEventHandler()->ProcessEvent(ok);
  ASSERT_EQ(IDOK, dlg->GetReturnCode());
  EXPECT_EQ(bench_.Id, set.ID);
  EXPECT_EQ(3, set.Sets);
  EXPECT_EQ((std::array<BYTE, 5>{12, 10, 8, 0, 0}), set.Reps);
  EXPECT_EQ((std::array<float, 5>{65, 75, 85, 0, 0}), set.Weights);
}

// Sets typed one more at a time on a set shown set by set: the dialog grows
// so that every set's boxes lie whole inside it, never below the size it
// opened at, and its rest box shows its entries whole. Run at the default
// font and at the larger one (workouts_tests_large_font).
TEST_F(ExerciseEditor, EverySetTypedShowsWholeInTheDialog) {
  CWorkoutSet set = ThreeBenchSets({10, 8, 6, 0, 0}, {50, 55, 60, 0, 0});
  set.Recovery = CTimeSpan(60);
  CExerciseWorkoutDlg* dlg = Open(set);
  ASSERT_TRUE(PumpShown(dlg));
  ASSERT_TRUE(dlg->m_wndShowEach->GetValue());
  EXPECT_EQ(" 1 min", FromWx(dlg->m_wndRest->GetValue()));
  const wxSize opened = dlg->GetSize();
  ASSERT_TRUE(PumpUntil([dlg] {
    if (HasFocusIn(dlg->m_wndSets)) return true;
    dlg->m_wndSets->SetFocus();
    return false;
  }));
  dlg->m_wndSets->SetInsertionPointEnd();
  CTestInput input;
  for (const char* typed : {"4", "5", "3"}) {
    SCOPED_TRACE(typed);
    ASSERT_TRUE(input.Char(WXK_BACK));
    ASSERT_TRUE(input.Text(typed));
    ASSERT_TRUE(PumpUntil([&] { return dlg->m_wndSets->GetValue() == typed; }))
        << FromWx(dlg->m_wndSets->GetValue());
    PumpUntilEntriesPlaced(dlg);
    const wxRect client(dlg->GetClientSize());
    const int sets = typed[0] - '0';
    for (int i = 0; i < kMaxSubsets; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(i < sets, dlg->m_wndReps[i]->IsShown());
      EXPECT_EQ(i < sets, dlg->m_wndWeights[i]->IsShown());
      if (i >= sets) continue;
      EXPECT_TRUE(client.Contains(dlg->m_wndReps[i]->GetRect())) << dlg->m_wndReps[i]->GetRect().GetRight()
                                                                  << " past " << client.GetRight();
      EXPECT_TRUE(client.Contains(dlg->m_wndWeights[i]->GetRect()));
    }
    EXPECT_GE(dlg->GetSize().x, opened.x);
    EXPECT_GE(dlg->GetSize().y, opened.y);
    const std::vector<std::string> faults = FindLayoutFaults(dlg);
    EXPECT_TRUE(faults.empty()) << JoinLayoutFaults(faults);
  }
}

TEST_F(ExerciseEditor, RefusalsSubsetsRestAndBits) {
  CWorkoutSet set;
  // Nothing entered, whether the new set starts without a unit or in the
  // profile's kg.
  CExerciseWorkoutDlg* dlg = nullptr;
  for (std::int16_t unit : {-1, 1}) {
    set.Weight_Unit = unit;
    dlg = Open(set);
    EXPECT_EQ("Exercise", FromWx(dlg->GetTitle()));
    dlg->OnOK();
    EXPECT_EQ(IDCANCEL, dlg->GetReturnCode()) << unit;
    EXPECT_EQ(unit, set.Weight_Unit);
  }
  set.Weight_Unit = -1;

  dlg = Open(set);
  dlg->m_wndSets->ChangeValue("3");
  dlg->m_wndReps[0]->ChangeValue("10");
  ui().QueueAnswer(IDOK);
  dlg->OnOK();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Please choose an exercise name.", ui().boxes[0].text);

  // Choosing the exercise: its default unit, since no weight is given.
  Choose("Bench Press");
  EXPECT_EQ(2, dlg->m_wndUnit->GetSelection());
  EXPECT_TRUE(dlg->m_wndPicture->m_pPicture == nullptr);
  EXPECT_EQ("There is no picture for this exercise.", dlg->m_wndPicture->m_strNoPicture);

  // Each set: the boxes show for sub-sets 1 .. n-1, the tip hides.
  dlg->m_wndShowEach->SetValue(true);
  dlg->OnSetsChanged();
  EXPECT_TRUE(dlg->m_wndReps[2]->IsShown());
  EXPECT_FALSE(dlg->m_wndReps[3]->IsShown());
  EXPECT_FALSE(dlg->m_wndTip->IsShown());
  ui().QueueAnswer(IDOK);
  dlg->m_wndSets->SetValue("8");
  EXPECT_EQ("The number of sets, if specified, is limited to 5.", ui().boxes.back().text);
  EXPECT_EQ("5", FromWx(dlg->m_wndSets->GetValue()));
  dlg->m_wndSets->SetValue("3");

  // Refusals, each with the focus on the box to mend.
  dlg->m_wndReps[1]->ChangeValue("251");
  dlg->m_wndReps[2]->ChangeValue("6");
  ui().QueueAnswer(IDOK);
  dlg->OnOK();
  EXPECT_EQ("Repetitions must be between 1 and 250.", ui().boxes.back().text);
  EXPECT_TRUE(HasFocus(dlg->m_wndReps[1]));
  dlg->m_wndReps[1]->ChangeValue("8");
  dlg->m_wndWeights[0]->ChangeValue("50");
  dlg->m_wndWeights[1]->ChangeValue("55");
  ui().QueueAnswer(IDOK);
  dlg->OnOK();
  EXPECT_EQ("All weights must be specified.", ui().boxes.back().text);
  dlg->m_wndWeights[2]->ChangeValue("60");
  dlg->m_wndRest->ChangeValue("75");
  ui().QueueAnswer(IDOK);
  dlg->OnOK();
  EXPECT_EQ("Please enter a rest period between 0 and 60 seconds.", ui().boxes.back().text);
  EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), ui().boxes.back().flags & MB_ICONMASK);
  EXPECT_TRUE(HasFocus(dlg->m_wndRest));

  // Accepted: three sub-sets kept, rest "None!", "Band", "Very strong".
  set.Field_Int_2 = 0x1;  // scratched: left as it is
  set.Reps[4] = 9;
  dlg->m_wndRest->SetSelection(1);
  dlg->m_wndEquipment->SetSelection(5);
  dlg->m_wndEffort->SetSelection(3);
  dlg->OnOK();
  ASSERT_EQ(IDOK, dlg->GetReturnCode());
  EXPECT_EQ(bench_.Id, set.ID);
  EXPECT_EQ(3, set.Sets);
  EXPECT_EQ((std::array<BYTE, 5>{10, 8, 6, 0, 0}), set.Reps);
  EXPECT_FLOAT_EQ(60, set.Weights[2]);
  EXPECT_EQ(1, set.Weight_Unit);
  EXPECT_EQ(0, set.Recovery.GetTotalSeconds());
  EXPECT_EQ(static_cast<LONG>(0x1 | 0x4 | 0x80 | 14 << 16), set.Field_Int_2);
  EXPECT_TRUE(msgBoxes_.empty());  // 60 kg is no new maximum

  // Shown again; a stored rest of 20 is typed text, 45 the list entry.
  set.Field_Int_2 &= ~0x4;
  set.Recovery = CTimeSpan(20);
  dlg = Open(set);
  EXPECT_TRUE(dlg->m_wndShowEach->GetValue());
  EXPECT_EQ("20", FromWx(dlg->m_wndRest->GetValue()));
  EXPECT_EQ(5, dlg->m_wndEquipment->GetSelection());
  set.Recovery = CTimeSpan(45);
  dlg = Open(set);
  EXPECT_EQ("45 sec", FromWx(dlg->m_wndRest->GetValue()));
}

// A rest the list has no entry for (90 s, as an import or the layout's diary
// stores it) shows as the Details page writes it and survives OK: it is
// neither blank nor stored as 0. A set shown next takes the list alone.
TEST_F(ExerciseEditor, ARestTheListLacksShowsAndIsKept) {
  CWorkoutSet set;
  set.ID = static_cast<std::int16_t>(bench_.Id);
  set.Sets = 1;
  set.Reps[0] = 10;
  set.Weights[0] = 50;
  set.Weight_Unit = 1;
  set.Recovery = CTimeSpan(90);
  CExerciseWorkoutDlg* dlg = Open(set);
  EXPECT_EQ("1 min 30 sec", FromWx(dlg->m_wndRest->GetValue()));
  dlg->OnOK();
  ASSERT_EQ(IDOK, dlg->GetReturnCode());
  EXPECT_EQ(90, set.Recovery.GetTotalSeconds());

  set.Recovery = CTimeSpan(45);
  dlg = Open(set);
  EXPECT_EQ("45 sec", FromWx(dlg->m_wndRest->GetValue()));
  EXPECT_EQ(wxNOT_FOUND, dlg->m_wndRest->FindString("1 min 30 sec"));
}

// The controls that show no words say what they do: the picture button
// names itself and its menu, and the timing label, empty for a set without
// timing, invites the click that sets it.
TEST_F(ExerciseEditor, PictureAndTimingSayWhatTheyDo) {
  CWorkoutSet set;
  CExerciseWorkoutDlg* dlg = Open(set);
  EXPECT_EQ("Picture", FromWx(dlg->m_wndPix->GetLabel()));
  EXPECT_EQ("Select or remove the exercise's picture", FromWx(dlg->m_wndPix->GetToolTipText()));
  EXPECT_EQ("Click to set", FromWx(dlg->m_wndTiming->GetLabel()));
  EXPECT_FALSE(dlg->m_wndTiming->GetToolTipText().empty());
  set.Field_Int_2 = 0x4000;  // time-based
  dlg = Open(set);
  EXPECT_EQ("Time-based", FromWx(dlg->m_wndTiming->GetLabel()));
}

// An exercise with a unit gives the set its unit; one without keeps the
// set's, or takes the profile's when the set has none, so the weights and
// a new maximum never read without a unit.
TEST_F(ExerciseEditor, ChoosingAnExerciseKeepsAWeightUnit) {
  CTypedName curl(kTypeExercise);
  curl.Name = "Curl";
  curl.Name_Data = 0;  // no unit
  ASSERT_TRUE(doc().AddNewTypedName(curl));
  CTypedName squat(kTypeExercise);
  squat.Name = "Squat";
  squat.Name_Data = 1;  // lb
  ASSERT_TRUE(doc().AddNewTypedName(squat));
  struct {
    const char* exercise;
    int metric;
    std::int16_t setUnit;  // -1 none, 0 lb, 1 kg
    int shown;             // the unit entry: 0 none, 1 lb, 2 kg
  } cases[] = {
      {"Curl", 1, 1, 2},         {"Curl", 1, -1, 2},  {"Curl", 0, -1, 1},
      {"Curl", 1, 0, 1},         {"Squat", 1, 1, 1},  {"Bench Press", 0, -1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.exercise) + " " + std::to_string(c.setUnit));
    g_currentProfile.PrefUnits = c.metric;
    CWorkoutSet set;
    set.Weight_Unit = c.setUnit;
    Open(set);
    Choose(c.exercise);
    EXPECT_EQ(c.shown, dlg_->m_wndUnit->GetSelection());
  }
}

TEST_F(ExerciseEditor, NewMaximumAndTiming) {
  g_currentProfile.UpdateMaxWeight = 1;
  CWorkoutSet set = ThreeBenchSets({5, 5, 5, 0, 0}, {90, 100, 105, 0, 0});
  set.Field_Int_2 = 0x2;  // percentages
  auto* dlg = Open(set);
  EXPECT_TRUE(dlg->m_wndPercent->GetValue());
  dlg->OnOK();
  ASSERT_EQ(IDOK, dlg->GetReturnCode());
  ASSERT_EQ(1u, msgBoxes_.size());
  EXPECT_EQ(std::string("Congratulations! You reached a new maximum weight of 105 kg for the Bench Press exercise."
                        "\n\nThe exercise was updated accordingly.|") + kNewMaximumKey,
            msgBoxes_[0]);
  CTypedName stored;
  ASSERT_TRUE(doc().m_TypedNameRS.FindExactTypedName(bench_.Id, 3, stored));
  EXPECT_FLOAT_EQ(105, stored.GetMaxWeight());
  EXPECT_EQ(2, stored.Name_Data & 3);

  // Off: the row stays and the second sentence goes.
  g_currentProfile.UpdateMaxWeight = 0;
  set.Weights[2] = 110;
  dlg = Open(set);
  dlg->OnOK();
  ASSERT_EQ(2u, msgBoxes_.size());
  // 110 % of the stored 105 kg.
  EXPECT_EQ(std::string("Congratulations! You reached a new maximum weight of 115.5 kg for the Bench Press "
                        "exercise.|") +
                kNewMaximumKey,
            msgBoxes_[1]);
  ASSERT_TRUE(doc().m_TypedNameRS.FindExactTypedName(bench_.Id, 3, stored));
  EXPECT_FLOAT_EQ(105, stored.GetMaxWeight());

  // The timing dialog: a tempo, and four zeros refused.
  dlg = Open(set);
  EXPECT_TRUE(dlg->m_wndTiming->m_showCorner);
  int runs = 0;
  dlg->m_runTimingDlg = [&](CExerciseDurationDlg& timing) {
    ++runs;
    timing.Show();
    EXPECT_EQ("Exercise Duration", FromWx(timing.GetTitle()));
    EXPECT_EQ(250, timing.m_wndSecondsSpin->GetMax());
    // The tip beside "Tempo" shows its icon on its background (a plain
    // static drew the background alone).
    const wxImage tip = Render(*timing.m_wndTip);
    const COLORREF background = Pixel(tip, 0, 0);
    int inked = 0;
    for (int y = 0; y < tip.GetHeight(); ++y)
      for (int x = 0; x < tip.GetWidth(); ++x) inked += Pixel(tip, x, y) != background;
    EXPECT_GT(inked, 40);
    timing.m_wndTempoMode->SetValue(true);
    timing.UpdateMode();
    EXPECT_FALSE(timing.m_wndSeconds->IsEnabled());
    ui().QueueAnswer(IDOK);
    timing.OnClose();
    EXPECT_EQ("At least one phase must be greater than zero.", ui().boxes.back().text);
    const int phases[] = {3, 1, 2, 0};
    for (int i = 0; i < 4; ++i) timing.m_wndPhases[i]->SetIntValue(phases[i]);
    timing.OnClose();
    timing.Hide();
    return timing.GetReturnCode();
  };
  dlg->OnTiming();
  EXPECT_EQ(1, runs);
  EXPECT_EQ(0x03010200, set.Field_Int_3);
  EXPECT_EQ("3-1-2", FromWx(dlg->m_wndTiming->GetLabel()));
}

}  // namespace

namespace {

TEST_F(ExerciseEditor, ChartOpensTheHistoryOfTheExercise) {
  CWorkoutSet set;
  auto* dlg = Open(set);
  EXPECT_FALSE(dlg->m_wndChart->IsEnabled());
  Choose("Bench Press");
  EXPECT_TRUE(dlg->m_wndChart->IsEnabled());
  ui().QueueAnswer(IDOK);
  dlg->OnChart();
  EXPECT_EQ("This exercise has never been part of a workout before.", ui().boxes.back().text);

  for (int day = 1; day <= 3; ++day) {
    CWorkoutSet done;
    done.Date = CTime(2024, 5, day, 18, 0, 0);
    done.ID = static_cast<std::int16_t>(bench_.Id);
    done.Sets = 3;
    done.Reps[0] = 10;
    done.Weights[0] = 60.0f + day;
    done.Weight_Unit = 1;
    ASSERT_TRUE(db().AddWorkoutSet(done));
  }
  g_currentProfile.ShowTotalWeigthStrength = 5;  // out of range: "Weight (avg)"
  g_currentProfile.ZoomGraphs = 0;
  int runs = 0;
  dlg->m_runChartDlg = [&](CWorkoutChartDlg& chart) {
    ++runs;
    chart.Show();
    EXPECT_EQ("Workout Chart", FromWx(chart.GetTitle()));
    EXPECT_EQ("Weight (avg)", FromWx(chart.m_wndDisplay->GetStringSelection()));
    EXPECT_EQ("Bench Press", chart.m_wndChart->m_title.m_label.GetText());
    EXPECT_EQ("Date", chart.m_wndChart->m_xAxis.m_title.GetText());
    EXPECT_EQ("kg", chart.m_wndChart->m_yAxis.m_title.GetText());
    EXPECT_EQ(3u, chart.m_points.size());
    EXPECT_EQ(1, chart.m_wndChart->m_series.GetSize());
    EXPECT_EQ(RGB(128, 128, 128), chart.m_wndChart->m_series[0].m_color);
    EXPECT_DOUBLE_EQ(61, chart.m_wndChart->m_series[0].m_points[0].m_value);  // oldest on the left
    EXPECT_DOUBLE_EQ(0, chart.m_wndChart->m_yAxis.m_min);
    chart.m_wndDisplay->SetSelection(2);
    chart.FillChart();
    EXPECT_DOUBLE_EQ(63 * 30, chart.m_wndChart->m_series[0].m_points[2].m_value);
    EXPECT_EQ(2, g_currentProfile.ShowTotalWeigthStrength);
    chart.Hide();
    return IDOK;
  };
  dlg->OnChart();
  EXPECT_EQ(1, runs);
}

TEST_F(ExerciseEditor, IntervalHistoryInMinutes) {
  CTypedName hills(kTypeWorkoutType);
  hills.Name = "Hills";
  ASSERT_TRUE(doc().AddNewTypedName(hills));
  CWorkoutSet interval;
  interval.Date = CTime(2024, 5, 4, 18, 0, 0);
  interval.ID = static_cast<std::int16_t>(hills.Id);
  interval.Sets = 4;
  interval.Duration = CTimeSpan(150);
  interval.Recovery = CTimeSpan(60);
  g_currentProfile.ShowTotalTimeCardio = 0;
  auto* chart = new CWorkoutChartDlg({interval}, false, &doc(), nullptr);
  chart->Show();
  ASSERT_EQ(2, chart->m_wndChart->m_series.GetSize());
  EXPECT_EQ(RGB(255, 0, 0), chart->m_wndChart->m_series[0].m_color);
  EXPECT_EQ("Minutes", chart->m_wndChart->m_yAxis.m_title.GetText());
  EXPECT_EQ(1, chart->m_wndChart->m_yAxis.m_durationLabels);
  EXPECT_DOUBLE_EQ(2.5, chart->m_wndChart->m_series[0].m_points[0].m_value);
  EXPECT_DOUBLE_EQ(1.0, chart->m_wndChart->m_series[1].m_points[0].m_value);
  chart->m_wndDisplay->SetSelection(1);
  chart->FillChart();
  EXPECT_DOUBLE_EQ(10.0, chart->m_wndChart->m_series[0].m_points[0].m_value);
  EXPECT_DOUBLE_EQ(4.0, chart->m_wndChart->m_series[1].m_points[0].m_value);
  EXPECT_EQ(1, g_currentProfile.ShowTotalTimeCardio);
  chart->Destroy();
}

}  // namespace

namespace {

wxPoint PointOfMuscleGroup(int group) {
  for (int y = 0; y < kMuscleChartHeight; ++y)
    for (int x = 0; x < kMuscleChartWidth; ++x)
      if (HitTestMuscleChart(x, y) == group) return {x, y};
  return {-1, -1};
}

}  // namespace

TEST_F(ExerciseEditor, MuscleChartMenuChoosesAnExercise) {
  // Only the user's exercises are in use, so the groups hold what this test adds.
  for (int id = kFirstPredefinedExerciseId; id < kFirstPredefinedExerciseId + kPredefinedExerciseCount; ++id)
    db().SetTypedNameFlags(static_cast<WORD>(id), 0);
  auto add = [&](const char* name, LONG muscles) {
    CTypedName item{kTypeExercise};
    item.Name = name;
    item.Name_Data_Ex = muscles;
    ASSERT_TRUE(doc().AddNewTypedName(item));
  };
  add("zottman Curl & Press", 1 << 3);
  add("Arnold Press", (1 << 3) | (1 << 1));
  CWorkoutSet set;
  auto* dlg = Open(set);
  Choose("Bench Press");
  EXPECT_FALSE(dlg->m_wndMuscleChart->IsShown());
  EXPECT_FALSE(dlg->m_wndMuscleHint->IsShown());
  std::vector<std::string> labels;
  dlg->m_runPopupMenu = [&](wxWindow& window, wxMenu& menu, const wxPoint&) {
    EXPECT_EQ(dlg->m_wndMuscleChart, &window);
    labels.clear();
    for (const wxMenuItem* item : menu.GetMenuItems()) labels.push_back(FromWx(item->GetItemLabel()));
    return CExerciseWorkoutDlg::kFirstMuscleCommand + 1;
  };
  // Hidden, the chart answers no click.
  dlg->OnMuscleChartRightClick(PointOfMuscleGroup(3));
  EXPECT_TRUE(labels.empty());

  dlg->m_wndMuscleButton->SetValue(true);
  dlg->OnMuscleChartButton();
  EXPECT_TRUE(dlg->m_wndMuscleChart->IsShown());
  EXPECT_EQ("Right-click on a muscle group to see related exercises.", FromWx(dlg->m_wndMuscleHint->GetLabel()));
  // The tip names the group under the pointer, and none outside the groups.
  dlg->OnMuscleChartMotion(PointOfMuscleGroup(3));
  EXPECT_EQ(g_muscleNames[3], dlg->m_muscleTipText);
  dlg->OnMuscleChartMotion(PointOfMuscleGroup(-1));
  EXPECT_EQ("", dlg->m_muscleTipText);
  dlg->OnMuscleChartMotion(PointOfMuscleGroup(1));
  EXPECT_EQ(g_muscleNames[1], dlg->m_muscleTipText);
  dlg->OnMuscleChartRightClick(PointOfMuscleGroup(-1));  // outside any group
  EXPECT_TRUE(labels.empty());
  EXPECT_TRUE(ui().boxes.empty());

  // Sorted without case; the second entry is chosen and becomes the exercise.
  dlg->OnMuscleChartRightClick(PointOfMuscleGroup(3));
  EXPECT_EQ((std::vector<std::string>{"Arnold Press", "zottman Curl && Press"}), labels);
  EXPECT_EQ("zottman Curl & Press", FromWx(dlg->m_wndItem->GetString(dlg->m_wndItem->GetSelection())));
  EXPECT_EQ("zottman Curl & Press", dlg->m_typedName.Name);
  // Choosing an exercise folds the chart away, with its tip.
  EXPECT_FALSE(dlg->m_wndMuscleChart->IsShown());
  EXPECT_EQ("", dlg->m_muscleTipText);
  EXPECT_FALSE(dlg->m_wndMuscleButton->GetValue());

  // A group no exercise in use trains: the message with the group's name.
  dlg->m_wndMuscleButton->SetValue(true);
  dlg->OnMuscleChartButton();
  labels.clear();
  ui().QueueAnswer(IDOK);
  dlg->OnMuscleChartRightClick(PointOfMuscleGroup(7));
  EXPECT_TRUE(labels.empty());
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("\"" + g_muscleNames[7] + "\n\nThere is no exercise found for this muscle group.\"", ui().boxes[0].text);
}

// Opened near the foot of the screen, the dialog grown by its muscle chart
// moves up, so that OK and Cancel stay on the screen.
TEST_F(ExerciseEditor, MuscleChartKeepsTheDialogOnTheScreen) {
  CWorkoutSet set;
  auto* dlg = Open(set);
  ASSERT_TRUE(PumpShown(dlg));
  const int display = wxDisplay::GetFromWindow(dlg);
  const wxRect work = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  const wxSize folded = dlg->GetSize();
  ASSERT_LT(folded.y + 100, work.height);
  const wxPoint left(work.x + 30, work.GetBottom() + 1 - folded.y - 10);
  dlg->Move(left);
  PumpIdle();

  dlg->m_wndMuscleButton->SetValue(true);
  dlg->OnMuscleChartButton();
  PumpIdle();
  const wxRect shown = dlg->GetScreenRect();
  EXPECT_GT(shown.height, folded.y + 100);  // the chart's room
  EXPECT_TRUE(work.Contains(shown)) << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height
                                    << " on " << work.width << "x" << work.height;
  // Up by what it grew past the edge, not moved elsewhere.
  EXPECT_EQ(left.x, shown.x);
  EXPECT_EQ(work.GetBottom() + 1 - shown.height, shown.y);
}

TEST_F(ExerciseEditor, PictureMenuStoresAndRemovesTheFile) {
  const std::string picture = (std::filesystem::path(::testing::TempDir()) / "curl-picture.png").string();
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage image(8, 6);
  ASSERT_TRUE(image.SaveFile(ToWx(picture), wxBITMAP_TYPE_PNG));
  CWorkoutSet set;
  auto* dlg = Open(set);
  EXPECT_FALSE(dlg->m_wndPix->IsEnabled());
  std::map<int, bool> enabled;
  int answer = wxID_NONE;
  dlg->m_runPopupMenu = [&](wxWindow&, wxMenu& menu, const wxPoint&) {
    for (int id : {CExerciseWorkoutDlg::kIdSelectPicture, CExerciseWorkoutDlg::kIdRemovePicture})
      enabled[id] = menu.IsEnabled(id);
    return answer;
  };
  std::vector<std::string> folders;
  std::string chosen = picture;
  dlg->m_choosePictureFile = [&](const std::string& folder) {
    folders.push_back(folder);
    return chosen;
  };
  auto stored = [&] {
    CTypedName row;
    CTypedNameRS names(db());
    EXPECT_TRUE(names.FindExactTypedName(static_cast<WORD>(bench_.Id), kTypeExercise, row));
    return row;
  };

  Choose("Bench Press");
  EXPECT_TRUE(dlg->m_wndPix->IsEnabled());
  dlg->OnPix();
  EXPECT_TRUE(enabled[CExerciseWorkoutDlg::kIdSelectPicture]);
  EXPECT_FALSE(enabled[CExerciseWorkoutDlg::kIdRemovePicture]);  // no picture yet

  answer = CExerciseWorkoutDlg::kIdSelectPicture;
  dlg->OnPix();
  ASSERT_EQ(1u, folders.size());
  EXPECT_EQ(picture, stored().Local);
  EXPECT_EQ(bench_.Name_Data_Ex, stored().Name_Data_Ex);  // that column only
  EXPECT_TRUE(dlg->m_wndPicture->m_pPicture);
  // A cancelled file dialog changes nothing; only the first one starts in a folder.
  chosen.clear();
  dlg->OnPix();
  ASSERT_EQ(2u, folders.size());
  EXPECT_TRUE(folders[1].empty());
  EXPECT_EQ(picture, stored().Local);

  // Remove: Cancel keeps it, OK empties Local and drops the picture.
  answer = CExerciseWorkoutDlg::kIdRemovePicture;
  ui().QueueAnswer(IDCANCEL);
  dlg->OnPix();
  EXPECT_TRUE(enabled[CExerciseWorkoutDlg::kIdRemovePicture]);
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Do you want to remove the picture from this exercise? The picture file will not be erased.",
            ui().boxes[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_ICONQUESTION), ui().boxes[0].flags & MB_ICONMASK);
  EXPECT_EQ(picture, stored().Local);
  ui().QueueAnswer(IDOK);
  dlg->OnPix();
  EXPECT_EQ("", stored().Local);
  EXPECT_FALSE(dlg->m_wndPicture->m_pPicture);
  EXPECT_TRUE(std::filesystem::exists(picture));  // the file itself stays

  // A built-in exercise keeps its own picture: the button is off and the menu idle.
  CTypedName builtIn;
  ASSERT_TRUE(CTypedNameRS(db()).FindExactTypedName(kFirstPredefinedExerciseId, kTypeExercise, builtIn));
  Choose(builtIn.Name);
  EXPECT_FALSE(dlg->m_wndPix->IsEnabled());
  answer = CExerciseWorkoutDlg::kIdSelectPicture;
  dlg->OnPix();
  EXPECT_FALSE(enabled[CExerciseWorkoutDlg::kIdSelectPicture]);
  EXPECT_EQ(2u, folders.size());
}
