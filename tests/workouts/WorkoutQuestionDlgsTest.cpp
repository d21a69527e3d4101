// The two questions about a stored workout: the delete confirmation (its
// texts, the question by heart-rate data, the files check box and what Yes
// hands back) and the back-to-back question (its texts, "&View" opening the
// editor on the copy, and the answer OK hands back).
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <string>

#include "core/text/LocaleFormat.h"
#include "core/records/Workout.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "tests/core/DocDataFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "workouts/BackToBackWorkoutDlg.h"
#include "workouts/DeleteWorkoutDlg.h"
#include "workouts/WorkoutFeatures.h"
#include "workouts/editor/DailyWorkoutDlg.h"

namespace {

class WorkoutQuestionDlgsTest : public DocDataTest {
 protected:
  static CWorkout Workout(std::int16_t activity, DWORD data) {
    CWorkout w;
    w.Date = CTime(2026, 5, 12, 18, 5, 10);
    w.Activity = activity;
    w.Duration = CTimeSpan(3723);  // 1:02:03
    w.Workout_Data = data;
    return w;
  }
  static std::string Label(wxStaticText* text) { return text->GetLabel().utf8_string(); }
  // With ZOLM_SHOT_DIR set, shows the dialog and saves what the screen shows
  // of it there (for a look by eye; the checks never need it).
  static void SaveShotIfAsked(wxDialog& dlg, const char* name) {
    const char* dir = std::getenv("ZOLM_SHOT_DIR");
    if (dir == nullptr) return;
    dlg.Show();
    PumpShown(&dlg);
    dlg.Update();
    PumpIdle();
    const wxRect rect = dlg.GetScreenRect();
    wxBitmap bitmap(rect.GetSize(), 24);
    {
      wxScreenDC screen;
      wxMemoryDC dc(bitmap);
      dc.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    bitmap.ConvertToImage().SaveFile(std::string(dir) + "/" + name, wxBITMAP_TYPE_BMP);
    dlg.Hide();
  }
};

}  // namespace

TEST_F(WorkoutQuestionDlgsTest, DeleteConfirmationAsksByHeartRateDataAndOffersTheFilesItHas) {
  const struct {
    const char* name;
    std::int16_t activity;
    DWORD data;
    const char* activityText;
    unsigned question;
    bool offersFiles;
  } rows[] = {
      {"heart-rate file", 4, 0x0100, "Running", IDS_DELETE_WORKOUT_WITH_HR, true},
      {"GPS track only", 4, kWorkoutGpsFile, "Running", IDS_DELETE_WORKOUT, true},
      {"no files", 4, 0, "Running", IDS_DELETE_WORKOUT, false},
      {"deleted custom activity", -10005, 0, "(Unknown)", IDS_DELETE_WORKOUT, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CWorkout workout = Workout(row.activity, row.data);
    CDeleteWorkoutDlg dlg(&doc(), &workout);
    dlg.OnInitDialog();
    EXPECT_EQ(row.activityText, Label(dlg.m_wndActivityName));
    EXPECT_TRUE(dlg.m_wndActivityName->GetFont().GetWeight() >= wxFONTWEIGHT_BOLD);
    EXPECT_EQ("Start time: " + FormatTimeOfDayShort(workout.Date), Label(dlg.m_wndStartTime));
    EXPECT_EQ("Duration: " + FormatTimeSpan(3723, true), Label(dlg.m_wndDuration));
    EXPECT_EQ(LoadResString(row.question), dlg.m_strQuestion);
    EXPECT_EQ(row.offersFiles, dlg.m_wndDeleteFiles->IsShown());
    // Return keeps the workout: No is the default button.
    EXPECT_EQ(dlg.FindWindow(wxID_CANCEL), dlg.GetDefaultItem());
    if (row.offersFiles && row.question == IDS_DELETE_WORKOUT_WITH_HR) {
      SaveShotIfAsked(dlg, "delete-workout.bmp");
    }
    EXPECT_EQ("Also delete the related exercise files.", dlg.m_wndDeleteFiles->GetLabel());
    // A box the workout does not offer stays FALSE, whatever it holds.
    dlg.m_wndDeleteFiles->SetValue(true);
    dlg.OnYes();
    EXPECT_EQ(IDOK, dlg.GetReturnCode());
    EXPECT_EQ(row.offersFiles ? TRUE : FALSE, dlg.m_bDeleteFiles);
  }
  EXPECT_EQ("The workout, along the heart rate data, will be permanently deleted. Are you sure "
            "you want to delete it?",
            LoadResString(IDS_DELETE_WORKOUT_WITH_HR));

  // The entry point hands the box back on Yes only.
  const CWorkout workout = Workout(4, kWorkoutGpsFile);
  int answer = IDCANCEL;
  CAnswerDialogs hook([&](wxDialog* dialog) {
    auto* dlg = dynamic_cast<CDeleteWorkoutDlg*>(dialog);
    if (!dlg) return int(wxID_NONE);
    dlg->OnInitDialog();
    dlg->m_wndDeleteFiles->SetValue(true);
    if (answer == IDCANCEL) return int(IDCANCEL);
    dlg->OnYes();
    return dlg->GetReturnCode();
  });
  BOOL files = 7;
  EXPECT_EQ(IDCANCEL, RunDeleteWorkoutDlg(nullptr, &doc(), &workout, &files));
  EXPECT_EQ(7, files);
  answer = IDOK;
  EXPECT_EQ(IDOK, RunDeleteWorkoutDlg(nullptr, &doc(), &workout, &files));
  EXPECT_EQ(TRUE, files);
}

TEST_F(WorkoutQuestionDlgsTest, BackToBackShowsTheWorkoutViewsItUnchangedAndReturnsTheChoice) {
  const CWorkout workout = Workout(4, 0x0100);
  CBackToBackWorkoutDlg dlg(&doc(), workout);
  dlg.m_nAnswer = CBackToBackWorkoutDlg::kAnswerMerge;
  dlg.OnInitDialog();
  EXPECT_EQ("Running", Label(dlg.m_wndActivityName));
  EXPECT_EQ("Start time: " + FormatTimeOfDayShort(workout.Date), Label(dlg.m_wndStartTime));
  EXPECT_EQ("Duration: " + FormatTimeSpan(3723, true), Label(dlg.m_wndDuration));
  EXPECT_EQ("End time: " + FormatTimeOfDayShort(CTime(2026, 5, 12, 19, 7, 13)),
            Label(dlg.m_wndEndTime));
  EXPECT_TRUE(dlg.m_wndMerge->GetValue());
  SaveShotIfAsked(dlg, "back-to-back.bmp");

  // "&View" opens the editor on the copy as a stored workout; whatever the
  // editor answers, the question stays as it was.
  int opened = 0;
  {
    CAnswerDialogs editor([&](wxDialog* dialog) {
      auto* ed = dynamic_cast<CDailyWorkoutDlg*>(dialog);
      if (!ed) return int(wxID_NONE);
      ++opened;
      EXPECT_FALSE(ed->GetModel().isNew);
      EXPECT_EQ(workout.Date, ed->GetWorkout().Date);
      return opened == 1 ? int(IDOK) : int(IDCANCEL);
    });
    dlg.m_wndDifferent->SetValue(true);
    dlg.OnView();
    dlg.OnView();
  }
  EXPECT_EQ(2, opened);
  EXPECT_TRUE(dlg.m_wndDifferent->GetValue());
  EXPECT_EQ(CBackToBackWorkoutDlg::kAnswerMerge, dlg.m_nAnswer);
  EXPECT_EQ("End time: " + FormatTimeOfDayShort(CTime(2026, 5, 12, 19, 7, 13)),
            Label(dlg.m_wndEndTime));
  dlg.OnOK();
  EXPECT_EQ(IDOK, dlg.GetReturnCode());
  EXPECT_EQ(CBackToBackWorkoutDlg::kAnswerDifferent, dlg.m_nAnswer);

  // The entry point: the caller's answer picks the radio; Cancel leaves it.
  CAnswerDialogs hook([&](wxDialog* dialog) {
    auto* question = dynamic_cast<CBackToBackWorkoutDlg*>(dialog);
    if (!question) return int(wxID_NONE);
    question->OnInitDialog();
    if (question->m_wndDifferent->GetValue()) return int(IDCANCEL);
    question->m_wndDifferent->SetValue(true);
    question->OnOK();
    return question->GetReturnCode();
  });
  int answer = 0;
  EXPECT_EQ(IDOK, RunBackToBackWorkoutDlg(nullptr, &doc(), workout, &answer));
  EXPECT_EQ(1, answer);
  EXPECT_EQ(IDCANCEL, RunBackToBackWorkoutDlg(nullptr, &doc(), workout, &answer));
  EXPECT_EQ(1, answer);
}

// Files recorded differently: the question says so under a greyed merge
// and starts on a different workout, whatever the caller preset; OK
// answers a different workout.
TEST_F(WorkoutQuestionDlgsTest, BackToBackOffersNoMergeTheFilesCannotMake) {
  const CWorkout workout = Workout(4, 0x0102);
  CBackToBackWorkoutDlg dlg(&doc(), workout);
  dlg.m_nAnswer = CBackToBackWorkoutDlg::kAnswerMerge;
  dlg.m_bCanMerge = false;
  dlg.OnInitDialog();
  EXPECT_FALSE(dlg.m_wndMerge->IsEnabled());
  EXPECT_FALSE(dlg.m_wndMerge->GetValue());
  EXPECT_TRUE(dlg.m_wndDifferent->GetValue());
  EXPECT_TRUE(dlg.m_wndCannotMerge->IsShown());
  // Wrapped to the dialog's width: its lines joined again.
  std::string told = Label(dlg.m_wndCannotMerge);
  std::replace(told.begin(), told.end(), '\n', ' ');
  EXPECT_EQ(CBackToBackWorkoutDlg::kCannotMergeText, told);
  SaveShotIfAsked(dlg, "back-to-back-no-merge.bmp");
  dlg.OnOK();
  EXPECT_EQ(CBackToBackWorkoutDlg::kAnswerDifferent, dlg.m_nAnswer);

  // Files that merge: no such text, the merge offered.
  CBackToBackWorkoutDlg merges(&doc(), workout);
  merges.m_nAnswer = CBackToBackWorkoutDlg::kAnswerMerge;
  merges.OnInitDialog();
  EXPECT_TRUE(merges.m_wndMerge->IsEnabled());
  EXPECT_FALSE(merges.m_wndCannotMerge->IsShown());
}
