// The download wizard: its pages by the quick-download flag, the moves of the
// connection page, and the run list of the runs page.
#include <wx/button.h>

#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/gui/ActivityImageList.h"
#include "devices/gui/GarminConnectPage.h"
#include "devices/gui/GarminExercisePage.h"
#include "devices/gui/GarminPropertySheet.h"
#include "platform/gui/WxText.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"

namespace {

// What the stand-in download dialog answers, and the runs it leaves.
int g_answer = IDCANCEL;
int g_calls = 0;
std::vector<std::uint32_t> g_runStarts;  // device times, one sample each

// Takes the place of the download dialog. It replaces whatever the data held, so a second download
// does not add to the first, and fills in the runs before giving its answer, even when that is a
// cancel.
int FakeDownload(CGarminData& data, wxWindow*) {
  ++g_calls;
  data.m_arrRuns.clear();
  data.m_arrSamples.clear();
  for (std::uint32_t start : g_runStarts) {
    SGARMINSAMPLE s;
    s.time = start;
    data.m_arrSamples.push_back(s);
    SGARMINRUN run;
    // The run's one sample was just appended, so its index is the size minus 1 and the run both
    // begins and ends there.
    run.firstSample = run.lastSample = static_cast<std::int32_t>(data.m_arrSamples.size()) - 1;
    // The time is in hundredths of a second: 366050 is 3660.5 s.
    run.totalTime = 366050;  // 1:01:00.5 rounds to 1:01:01
    data.m_arrRuns.push_back(run);
  }
  return g_answer;
}

class GarminPropertySheetTest : public DocDataTest {
 protected:
  // The German locale gives the list its dates as 01.06.2009 and its 24-hour times. The globals
  // are reset here because they outlive a single test, and the flag is 0 so that the wizard starts
  // with its connection page.
  void SetUp() override {
    DocDataTest::SetUp();
    locale_.answers = SLocaleAnswers::Germany();
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    SetGarminDownloadRunnerForTest(&FakeDownload);
    g_answer = IDCANCEL;
    g_calls = 0;
    g_runStarts.clear();
    g_currentProfile.QuickGarminDownload = 0;
  }
  // The sheet goes first, while the document and locale it was built with are still there; the
  // global runner, flag and provider are put back after it.
  void TearDown() override {
    if (sheet_) sheet_->Destroy();
    sheet_ = nullptr;
    wxYield();
    SetGarminDownloadRunnerForTest(nullptr);
    g_currentProfile.QuickGarminDownload = 0;
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    DocDataTest::TearDown();
  }
  void Build() {
    sheet_ = new CGarminPropertySheet(nullptr, &doc());
    sheet_->Start();
  }
  std::string Label(wxButton* b) { return FromWx(b->GetLabel()); }

  CFixedLocaleProvider locale_;
  CGarminPropertySheet* sheet_ = nullptr;
};

TEST_F(GarminPropertySheetTest, ConnectionPageFirstThenRunsOnOk) {
  Build();
  ASSERT_EQ(sheet_->GetPages().size(), 2u);
  // Building the wizard without the flag does not touch the device; the download waits for Next.
  EXPECT_EQ(g_calls, 0);
  EXPECT_EQ(sheet_->GetActivePage(), sheet_->GetConnectPage());
  EXPECT_TRUE(sheet_->GetForwardButton()->IsEnabled());
  EXPECT_FALSE(sheet_->GetBackButton()->IsEnabled());
  // What to connect and what will happen, then the line that starts it.
  EXPECT_EQ(FromWx(sheet_->GetConnectPage()->m_wndText->GetLabel()),
            "Connect the GPS device to the computer with its USB cable and turn it on.<br><br>"
            "The download reads the runs the device recorded; the next page lists them, and you choose "
            "which to save as workouts in the diary.<br><br>"
            "Click <b>Next</b> to start the download.");

  // A cancelled download keeps the wizard on the connection page.
  sheet_->PressNext();
  EXPECT_EQ(g_calls, 1);
  EXPECT_EQ(sheet_->GetActivePage(), sheet_->GetConnectPage());

  // The same page can be left on a second try: the answer alone decides whether Next moves on.
  g_answer = IDOK;
  sheet_->PressNext();
  EXPECT_EQ(sheet_->GetActivePage(), sheet_->GetExercisePage());
  // Once the runs are read, the wizard relabels its buttons, and Back stays disabled, so the
  // connection page cannot be reached again.
  EXPECT_EQ(Label(sheet_->GetCancelButton()), "Close");
  EXPECT_EQ(Label(sheet_->GetForwardButton()), "&Finish");
  EXPECT_TRUE(sheet_->GetForwardButton()->IsEnabled());
  EXPECT_FALSE(sheet_->GetBackButton()->IsEnabled());
}

TEST_F(GarminPropertySheetTest, QuickDownloadRunsBeforeTheWizard) {
  struct Case {
    int answer;
    std::size_t pages;
  };
  // A quick download that succeeds makes the connection page unnecessary, which leaves one page. A
  // cancelled one falls back to both pages.
  for (const Case c : {Case{IDOK, 1}, Case{IDCANCEL, 2}}) {
    SCOPED_TRACE(c.answer);
    g_currentProfile.QuickGarminDownload = 1;
    g_answer = c.answer;
    g_calls = 0;
    Build();
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(sheet_->GetPages().size(), c.pages);
    // The runs page is the last one in either case.
    EXPECT_EQ(sheet_->GetPages().back(), sheet_->GetExercisePage());
    if (c.pages == 1) {
      EXPECT_EQ(Label(sheet_->GetForwardButton()), "&Finish");
      EXPECT_EQ(Label(sheet_->GetCancelButton()), "Close");
    } else {
      EXPECT_EQ(sheet_->GetActivePage(), sheet_->GetConnectPage());
      // The box mirrors the flag, so the user can turn quick download off again here.
      EXPECT_TRUE(sheet_->GetConnectPage()->m_wndDoNotShow->GetValue());
    }
    sheet_->Destroy();
    sheet_ = nullptr;
    wxYield();
  }
}

TEST_F(GarminPropertySheetTest, TheCheckBoxWritesTheProfileFlag) {
  Build();
  wxCheckBox* box = sheet_->GetConnectPage()->m_wndDoNotShow;
  EXPECT_FALSE(box->GetValue());
  box->SetValue(true);
  // SetValue sends no event, so the click is made by hand, with the box as its source and 1 for
  // checked.
  wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
  click.SetEventObject(box);
  click.SetInt(1);
  box->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(g_currentProfile.QuickGarminDownload, 1);
  g_currentProfile.SaveSettings();
  // Cleared in memory after saving, so the 1 found after loading can only come from the stored
  // settings.
  g_currentProfile.QuickGarminDownload = 0;
  g_currentProfile.LoadSettings();
  EXPECT_EQ(g_currentProfile.QuickGarminDownload, 1);
}

TEST_F(GarminPropertySheetTest, RunsPageListsTheRunsLatestFirst) {
  auto images = std::make_unique<CActivityImageList>();
  doc().InstallActivityImageList(std::move(images));
  // 2009-06-01 10:00:00 UTC, 12:00:00 in Berlin.
  const std::uint32_t base = 1243850400u - 631065600u;
  // A workout at exactly the second run's start.
  CWorkout w;
  w.ProfileId = static_cast<std::int16_t>(kProfile);
  // The workout is stored in Unix time and the runs in device time; the conversion puts both at
  // the same second, 11:00:00 UTC.
  w.Date = CTime(GarminToUnixTime(base + 3600));
  w.Activity = 3;
  StoreWithSets(db(), w, 0);
  // Asked from the document, so the test does not depend on which image belongs to activity 3.
  const int image = doc().GetActivityImage(3, nullptr);

  struct Case {
    std::vector<std::uint32_t> starts;
    const char* count;
  };
  const std::vector<Case> cases = {
      {{}, "There is no run stored in the Garmin device."},
      {{base}, "There is 1 run stored in the Garmin device."},
      {{base, base + 3600, base + 3601 + 86400}, "There are 3 runs stored in the Garmin device."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    g_runStarts = c.starts;
    g_answer = IDOK;
    Build();
    sheet_->PressNext();
    ASSERT_EQ(sheet_->GetActivePage(), sheet_->GetExercisePage());
    CGarminExercisePage* page = sheet_->GetExercisePage();
    EXPECT_EQ(FromWx(page->m_wndCount->GetLabel()), c.count);
    EXPECT_EQ(page->m_wndCount->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    CReportList* list = page->m_wndList;
    ASSERT_EQ(list->GetItemCount(), static_cast<int>(c.starts.size()));
    for (int row = 0; row < list->GetItemCount(); ++row) {
      SCOPED_TRACE(row);
      // Runs come from the device oldest first and are listed the other way round: with 3 runs,
      // row 0 shows run 2 and row 2 shows run 0. The item data keeps the run's index, which links
      // a row to its run whatever its place in the list.
      const int run = static_cast<int>(c.starts.size()) - 1 - row;
      EXPECT_EQ(list->GetItemData(row), run);
      EXPECT_EQ(list->GetItemText(row, 2), "01:01:01");
    }
    if (c.starts.size() == 3) {
      EXPECT_EQ(list->GetItemText(2, 0), "01.06.2009");
      EXPECT_EQ(list->GetItemText(2, 1), "12:00:00");
      // The third run starts a day, an hour and a second after the first: 12:00:00 on 1 June
      // becomes 13:00:01 on 2 June.
      EXPECT_EQ(list->GetItemText(0, 0), "02.06.2009");
      EXPECT_EQ(list->GetItemText(0, 1), "13:00:01");
      // The workout at the run's start gives its image; a second later none.
      EXPECT_EQ(list->GetItemImage(1), image);
      EXPECT_EQ(list->GetItemImage(0), -1);
      EXPECT_EQ(list->GetItemImage(2), -1);
    }
    if (!c.starts.empty()) {
      // The latest run is selected from the start. The search from -1 finds the first selected
      // row, which must be row 0. An empty list has no row to select and is skipped.
      EXPECT_NE(list->GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED), 0u);
      EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 0);
    }
    sheet_->Destroy();
    sheet_ = nullptr;
    wxYield();
  }
}

}  // namespace
