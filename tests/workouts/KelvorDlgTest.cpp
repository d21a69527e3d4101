// The live-workout player on screen: its opening texts and colours, the
// beeps of a rest through the tone hook, the stop question, and the workout
// editor's "Live Recording" command that opens it with the list's sets.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "controls/Beep.h"
#include "core/gui/GdiCompat.h"
#include "platform/Clock.h"
#include "platform/gui/WxText.h"
#include "shell/frame/Themes.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestInput.h"
#include "tests/workouts/GearsFixture.h"
#include "workouts/editor/DailyWorkoutDlg.h"
#include "workouts/editor/KelvorDlg.h"
#include "workouts/editor/WorkoutDetailsDlg.h"
#include "workouts/editor/WorkoutSetList.h"

namespace {

constexpr std::int64_t kT0 = 1'800'000'000;

class KelvorDlgTest : public GearsTest {
 protected:
  void SetUp() override {
    GearsTest::SetUp();
    SetClockForTest(kT0);
    SetToneHookForTest([this](UINT frequency, UINT duration) { tones_.emplace_back(frequency, duration); });
  }
  void TearDown() override {
    if (dlg_) dlg_->Destroy();
    dlg_ = nullptr;
    if (editor_) editor_->Destroy();
    editor_ = nullptr;
    wxYield();
    SetToneHookForTest({});
    ResetClock();
    GearsTest::TearDown();
  }
  CKelvorDlg* Open() {
    dlg_ = new CKelvorDlg({}, nullptr);
    dlg_->Show();
    PumpIdle();
    return dlg_;
  }
  // Runs `seconds` ticks of the clock.
  void Run(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      now_ += 1;
      SetClockForTest(now_);
      dlg_->OnTick();
    }
  }
  static std::string Text(wxWindow* w) { return FromWx(w->GetLabel()); }

  CKelvorDlg* dlg_ = nullptr;
  CDailyWorkoutDlg* editor_ = nullptr;
  std::int64_t now_ = kT0;
  std::vector<std::pair<UINT, UINT>> tones_;
};

TEST_F(KelvorDlgTest, PlaysTheBuiltInListAndStopsOnOk) {
  auto* dlg = Open();
  EXPECT_EQ("Kelvor!", FromWx(dlg->GetTitle()));
  EXPECT_EQ("0:00", Text(dlg->m_wndCompleted));
  EXPECT_EQ("14:05", Text(dlg->m_wndRemaining));
  EXPECT_EQ("0:05", Text(dlg->m_wndCountdown));
  EXPECT_EQ("Warm-up", Text(dlg->m_wndCurrent));
  EXPECT_EQ("Rest", Text(dlg->m_wndNextItem));
  EXPECT_FALSE(dlg->m_wndPrevious->IsEnabled());
  for (int id : {CKelvorDlg::kIdAddExercise, CKelvorDlg::kIdAddSet, CKelvorDlg::kIdAddNote})
    EXPECT_FALSE(dlg->FindWindow(id)->IsEnabled()) << id;
  EXPECT_TRUE(dlg->IsTimerRunning());

  // The colours: captions on the theme's colour 3029, fields white on black.
  ASSERT_EQ(4u, dlg->m_captions.size());
  EXPECT_EQ(" Completed", Text(dlg->m_captions[0]));
  for (wxStaticText* caption : dlg->m_captions)
    EXPECT_EQ(ToWxColour(GetThemeColor(kThemeColorLightCaption2)), caption->GetBackgroundColour());
  EXPECT_EQ(*wxBLACK, dlg->m_wndCountdown->GetBackgroundColour());
  EXPECT_EQ(*wxWHITE, dlg->m_wndCountdown->GetForegroundColour());
  EXPECT_EQ(*wxWHITE, dlg->m_wndNextItem->GetForegroundColour());

  dlg->OnPlayPause();
  EXPECT_EQ("||", Text(dlg->m_wndPlay));
  Run(5);
  EXPECT_EQ("Rest", Text(dlg->m_wndCurrent));
  EXPECT_EQ("Bench\nSet 1: 10 x 100 lb", Text(dlg->m_wndNextItem));
  EXPECT_EQ(wxColour(255, 255, 0), dlg->m_wndNextItem->GetForegroundColour());
  Run(5);
  EXPECT_EQ((std::vector<std::pair<UINT, UINT>>{{880, 500}}), tones_);

  // Stop: Cancel resumes the running workout.
  ui().QueueAnswer(IDCANCEL);
  dlg->OnStop();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Do you want to terminate this workout?", ui().boxes[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION), ui().boxes[0].flags);
  EXPECT_TRUE(dlg->GetPlayer().IsRunning());
  Run(1);
  EXPECT_EQ("0:29", Text(dlg->m_wndCountdown));

  // OK: the timer stops and the display freezes.
  ui().QueueAnswer(IDOK);
  ui().QueueAnswer(IDOK);
  dlg->OnStop();
  ASSERT_EQ(3u, ui().boxes.size());
  EXPECT_EQ("Workout completed.", ui().boxes[2].text);
  EXPECT_FALSE(dlg->IsTimerRunning());
  const std::string countdown = Text(dlg->m_wndCountdown), completed = Text(dlg->m_wndCompleted);
  Run(3);
  dlg->OnNext();
  EXPECT_EQ(countdown, Text(dlg->m_wndCountdown));
  EXPECT_EQ(completed, Text(dlg->m_wndCompleted));
  EXPECT_EQ("Rest", Text(dlg->m_wndCurrent));
}

// The transport's signs ("<<", ">", ">>", "(>)", "[]") each have a tooltip
// that says what they do; the play button's follows its sign.
TEST_F(KelvorDlgTest, TheTransportButtonsSayWhatTheyDo) {
  auto* dlg = Open();
  const std::pair<int, const char*> tips[] = {
      {CKelvorDlg::kIdPrevious, "Back to the previous item"},
      {CKelvorDlg::kIdPlay, "Start or resume"},
      {CKelvorDlg::kIdNext, "On to the next item"},
      {CKelvorDlg::kIdRestart, "Start the current item again"},
      {CKelvorDlg::kIdStop, "Stop the workout"},
  };
  for (const auto& [id, tip] : tips) {
    SCOPED_TRACE(tip);
    wxWindow* button = dlg->FindWindow(id);
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(tip, FromWx(button->GetToolTipText()));
  }
  dlg->OnPlayPause();
  EXPECT_EQ("||", Text(dlg->m_wndPlay));
  EXPECT_EQ("Pause", FromWx(dlg->m_wndPlay->GetToolTipText()));
}

// A strength workout's Details page offers "Live Recording", in the row of
// the editor's buttons, where a click reaches it; the General page and a
// cardio workout do not.
TEST_F(KelvorDlgTest, LiveRecordingIsOfferedOnAStrengthWorkoutsDetailsPage) {
  const struct {
    std::int16_t activity;
    bool strength;
  } kinds[] = {{8, true}, {4, false}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.activity);
    editor_ = new CDailyWorkoutDlg(CTime(kT0), kind.activity, nullptr, &doc());
    editor_->Show();
    PumpShown(editor_);
    ASSERT_EQ(kind.strength, editor_->GetModel().IsStrength());
    wxWindow* live = editor_->FindWindow(CDailyWorkoutDlg::kIdLive);
    EXPECT_FALSE(live->IsShown());
    editor_->GetTabs()->SetSelection(1);  // as a click on the tab
    PumpIdle();
    EXPECT_EQ(kind.strength, live->IsShown());
    if (kind.strength) {
      EXPECT_TRUE(live->IsEnabled());
      const wxRect place = live->GetRect();
      EXPECT_TRUE(wxRect(editor_->GetClientSize()).Contains(place));
      for (int id : {static_cast<int>(CDailyWorkoutDlg::kIdPrint), static_cast<int>(CDailyWorkoutDlg::kIdExport),
                     static_cast<int>(wxID_OK), static_cast<int>(wxID_CANCEL)})
        EXPECT_FALSE(place.Intersects(editor_->FindWindow(id)->GetRect())) << id;
      EXPECT_FALSE(place.Intersects(editor_->GetTabs()->GetRect()));
      int opened = 0;
      CAnswerDialogs answer([&](wxDialog* dialog) {
        if (dynamic_cast<CKelvorDlg*>(dialog)) ++opened;
        return static_cast<int>(wxID_OK);
      });
      editor_->Raise();
      PumpIdle();
      CTestInput sim;
      ASSERT_TRUE(sim.MouseMove(live->ClientToScreen(wxPoint(live->GetSize().x / 2, live->GetSize().y / 2))));
      PumpIdle();
      ASSERT_TRUE(sim.MouseClick());
      PumpIdle();
      EXPECT_EQ(1, opened);
      // The pointer goes back to the middle of the screen, where the next
      // case expects it: the focus follows the pointer here.
      const wxSize screen = wxGetDisplaySize();
      ASSERT_TRUE(sim.MouseMove(wxPoint(screen.x / 2, screen.y / 2)));
      PumpIdle();
    }
    editor_->GetTabs()->SetSelection(0);
    PumpIdle();
    EXPECT_FALSE(live->IsShown());
    editor_->Destroy();
    editor_ = nullptr;
    PumpIdle();
  }
}

// The player plays the workout's own sets, named as the list names them,
// in their units and with their rests.
TEST_F(KelvorDlgTest, LiveRecordingPlaysTheListsSets) {
  const std::int16_t bench = StoreItem(kTypeExercise, "Bench Press");
  const std::int16_t curls = StoreItem(kTypeExercise, "Arm Curl");
  editor_ = new CDailyWorkoutDlg(CTime(kT0), 8, nullptr, &doc());
  editor_->Show();
  PumpIdle();
  CWorkoutSetList* list = editor_->GetDetailsPage()->GetCurrentList();
  ASSERT_NE(nullptr, list);
  for (auto [id, reps, weight, rest] : {std::tuple<std::int16_t, BYTE, float, int>{bench, 10, 60, 90},
                                        {curls, 12, 25, 45}}) {
    CWorkoutSet set;
    set.ID = id;
    set.Sets = 2;
    set.Reps[0] = reps;
    set.Weights[0] = weight;
    set.Weight_Unit = 1;  // kg
    set.Recovery = CTimeSpan(rest);
    list->AppendSet(new CWorkoutSet(set));
  }
  std::vector<int> ids;
  std::vector<std::string> shown;
  CAnswerDialogs answer([&](wxDialog* dialog) {
    auto* player = dynamic_cast<CKelvorDlg*>(dialog);
    if (!player) return static_cast<int>(wxID_NONE);
    EXPECT_EQ(editor_, player->GetParent());
    for (const CWorkoutSet& set : player->m_sets) ids.push_back(set.ID);
    player->OnInitDialog();
    shown = {Text(player->m_wndCurrent), Text(player->m_wndCountdown), Text(player->m_wndNextItem),
             Text(player->m_wndRemaining)};
    player->OnNext();
    player->OnNext();
    player->OnNext();
    shown.push_back(Text(player->m_wndCurrent));
    shown.push_back(Text(player->m_wndNextItem));
    return static_cast<int>(wxID_OK);
  });
  wxCommandEvent command(wxEVT_BUTTON, CDailyWorkoutDlg::kIdLive);
  editor_->ProcessWindowEvent(command);
  EXPECT_EQ(1, answer.calls);
  EXPECT_EQ((std::vector<int>{bench, curls}), ids);
  // Bench 2 x 30 s with 90 s rests, curls 2 x 36 s with one 45 s rest:
  // 60 + 180 + 72 + 45 seconds.
  EXPECT_EQ((std::vector<std::string>{"Bench Press\nSet 1: 10 x 60 kg", "0:30", "Rest", "5:57",
                                      "Rest", "Arm Curl\nSet 1: 12 x 25 kg"}),
            shown);
  // The player stored nothing.
  CWorkout stored;
  EXPECT_FALSE(doc().m_WorkoutRS.FindExactWorkout(CTime(kT0), stored));
  doc().m_WorkoutRS.Close();
}

}  // namespace
