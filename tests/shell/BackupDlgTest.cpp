// The backup dialogs on a real diary: the weekly reminder's rule, the folder
// shown and chosen, the refused empty folder, the folder remembered before
// the backup runs, the result kept for the caller, the width-only resizing,
// and the reminder's texts and buttons.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "controls/StaticEx.h"
#include "core/system/AppFolders.h"
#include "core/system/AppSettings.h"
#include "platform/Clock.h"
#include "platform/gui/WxText.h"
#include "shell/dialogs/BackupDlg.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"

namespace {

// The type is 64-bit, so products such as 30 * kDay and their distance from now stay clear of
// 32-bit limits.
constexpr std::int64_t kDay = 86400;
constexpr char kEmptyFolder[] =
    "Please specify a directory to store a copy of the current database file (zolmdb.db).";

// The rule turns on elapsed seconds: seven days are 604800, so 601200 (6 days 23 hours) is not yet
// due and exactly 604800 is. A last time of 0 means no backup was made. A last time in the future
// gives a negative age and is not due.
TEST(BackupReminderTest, IsDueAfterSevenWholeDaysOrWhenNoneWasMade) {
  const std::int64_t now = 1'300'000'000;
  const struct {
    const char* name;
    std::int64_t last;
    bool due;
  } cases[] = {
      {"never", 0, true},
      {"6 days 23 hours ago", now - 7 * kDay + 3600, false},
      {"exactly 7 days ago", now - 7 * kDay, true},
      {"30 days ago", now - 30 * kDay, true},
      {"an hour ago", now - 3600, false},
      {"in the future", now + 10 * kDay, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.due, IsBackupReminderDue(now, c.last));
  }
}

// Runs the real dialog on the fixture's diary without a modal loop: tests call its handlers
// directly and then read its fields, return code and stored path. dlg_ must be null or point to a
// live dialog, because TearDown destroys whatever it holds.
class BackupDlgTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    // The backup's file name carries the current day, so the pinned date is what makes
    // zolmdb_2009-03-15.db predictable in the tests below.
    SetClockForTest(CTime(2009, 3, 15, 12, 0, 0).GetTime());
    ASSERT_TRUE(GetDefaultBackupFolder(defaultFolder_));
  }
  void TearDown() override {
    // Destroy on a top-level window only schedules the deletion. The yield lets it happen while
    // the document the dialog was built on still exists, hence before the base TearDown.
    if (dlg_) dlg_->Destroy();
    wxYield();
    DocDataTest::TearDown();
  }
  // Shown modelessly, since ShowModal would block the test. The pointer is overwritten, so a test
  // that opens a second dialog must first destroy the earlier one and clear dlg_.
  CBackupDlg* Open() {
    dlg_ = new CBackupDlg(&doc(), nullptr);
    dlg_->Show();
    return dlg_;
  }
  std::string Shown() const { return FromWx(dlg_->m_wndFolder->GetValue()); }

  CBackupDlg* dlg_ = nullptr;
  std::string defaultFolder_;
};

TEST_F(BackupDlgTest, ShowsTheDefaultFolderAndPutsItBackAfterAnEdit) {
  Open();
  EXPECT_EQ("Backup", FromWx(dlg_->GetTitle()));
  // The diary has a ribbon, not a File menu: the intro sends the user there.
  const std::string intro = FromWx(dlg_->m_wndIntro->GetLabel());
  EXPECT_NE(std::string::npos, intro.find("Choose Restore on the Home tab")) << intro;
  // The backup copies the whole diary, meals too.
  EXPECT_NE(std::string::npos, intro.find("a backup of your meals, workouts and health records")) << intro;
  EXPECT_EQ(home().StateHome() + "/Quorvel/ZOLM/Backup", defaultFolder_);
  EXPECT_EQ(defaultFolder_, Shown());
  // The edit makes the field differ from the default, so the next check can pass only if
  // OnDefaultLocation writes the folder back.
  dlg_->m_wndFolder->SetValue("/somewhere/else");
  dlg_->OnDefaultLocation();
  EXPECT_EQ(defaultFolder_, Shown());
  EXPECT_EQ(nullptr, dlg_->GetParent());
}

TEST_F(BackupDlgTest, BrowseReplacesTheFolderAndCancelKeepsIt) {
  Open();
  ui().QueueFolder("/tmp/chosen");
  dlg_->OnBrowse();
  ASSERT_EQ(1u, ui().pickers.size());
  EXPECT_EQ("folder", ui().pickers[0].kind);
  EXPECT_EQ("Select a Backup Folder for Halvetra.", ui().pickers[0].title);
  EXPECT_EQ("/tmp/chosen", Shown());
  // The field holds the chosen folder by now, not the default, so the last check tells keeping the
  // text apart from resetting it.
  ui().QueuePickerCancel();
  dlg_->OnBrowse();
  EXPECT_EQ("/tmp/chosen", Shown());
}

TEST_F(BackupDlgTest, EmptyFolderIsRefusedAndNothingIsStoredOrCopied) {
  // A path stored beforehand shows that a refused OK leaves the setting alone, rather than
  // overwriting it with the empty text.
  SetBackupPath("/kept/before");
  Open();
  dlg_->m_wndFolder->SetValue("");
  // Starts from a known code: OnOK ends an accepted dialog with IDOK, so a 0 afterwards shows that
  // it stayed open.
  dlg_->SetReturnCode(0);
  ui().QueueAnswer(IDOK);
  dlg_->OnOK();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(kEmptyFolder, ui().boxes[0].text);
  EXPECT_EQ(0, dlg_->GetReturnCode());
  EXPECT_TRUE(dlg_->IsShown());
  EXPECT_EQ("/kept/before", GetBackupPath());
  EXPECT_FALSE(dlg_->GetBackupResult());
  // Focus changes can arrive through later window events, so the test pumps for up to two seconds
  // instead of checking once.
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == dlg_->m_wndFolder; },
                        std::chrono::seconds(2)));
}

TEST_F(BackupDlgTest, OkStoresTheFolderCopiesTheDiaryAndReportsTheResult) {
  const std::string folder = home().Root() + "/copies";
  std::filesystem::create_directory(folder);
  Open();
  dlg_->m_wndFolder->SetValue(ToWx(folder));
  ui().QueueAnswer(IDOK);  // the backup's own "completed" message
  dlg_->OnOK();
  EXPECT_EQ(IDOK, dlg_->GetReturnCode());
  EXPECT_TRUE(dlg_->GetBackupResult());
  EXPECT_EQ(folder, GetBackupPath());
  EXPECT_TRUE(std::filesystem::exists(folder + "/zolmdb_2009-03-15.db"));
}

// A second backup of the day through the dialog, as a user clicks it: OK
// asks before the earlier copy is replaced. No keeps that copy as it was;
// Yes replaces it with one that holds what was entered since.
TEST_F(BackupDlgTest, ASecondBackupOfTheDayAsksBeforeReplacingTheFirst) {
  const std::string folder = home().Root() + "/copies";
  const std::string copy = folder + "/zolmdb_2009-03-15.db";
  std::filesystem::create_directory(folder);
  Open();
  dlg_->m_wndFolder->SetValue(ToWx(folder));
  ui().QueueAnswer(IDOK);  // "Backup completed"
  dlg_->OnOK();
  ASSERT_TRUE(dlg_->GetBackupResult());
  const std::string first = ReadWholeFile(copy);
  // Clearing the pointer after Destroy keeps TearDown from destroying this dialog again should the
  // test end before the next Open.
  dlg_->Destroy();
  dlg_ = nullptr;
  // The new meal makes the diary differ from the first copy. Without it, keeping and replacing the
  // copy could not be told apart.
  StoreMeal(CTime(2009, 3, 15, 8, 0, 0));
  const std::string question = "Today's backup already exists:\n" + copy +
                               "\n\nDo you want to replace it with a backup of the diary as it is "
                               "now?\n\nSelect Yes to replace it.\n\nSelect No to keep it; no new "
                               "backup is made.";

  // No has to come first: it is checked against the first copy's bytes, which the Yes round then
  // overwrites.
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
    ui().boxes.clear();
    Open();
    EXPECT_EQ(folder, Shown());  // remembered from the first
    ui().QueueAnswer(answer);
    // Yes leads to two boxes, the question and the completion message, and so needs two answers.
    // No stops after the question.
    if (answer == IDYES) ui().QueueAnswer(IDOK);  // "Backup completed"
    dlg_->OnOK();
    ASSERT_FALSE(ui().boxes.empty());
    EXPECT_EQ(question, ui().boxes[0].text);
    EXPECT_EQ(answer == IDYES, dlg_->GetBackupResult() != FALSE);
    if (answer == IDNO) {
      EXPECT_EQ(first, ReadWholeFile(copy));
    }
    dlg_->Destroy();
    dlg_ = nullptr;
  }
  // The last round answered Yes, so the copy must now differ from the first one and match the
  // diary file byte for byte.
  EXPECT_NE(first, ReadWholeFile(copy));
  EXPECT_EQ(ReadWholeFile(DbPath()), ReadWholeFile(copy));
}

TEST_F(BackupDlgTest, FolderIsRememberedWhenTheBackupFails) {
  const std::string missing = home().Root() + "/no/such/folder";
  Open();
  dlg_->m_wndFolder->SetValue(ToWx(missing));
  ui().QueueAnswer(IDOK);  // the backup's own error message
  dlg_->OnOK();
  // The dialog closes with IDOK even though the backup failed. A caller has to read
  // GetBackupResult to learn whether a copy exists.
  EXPECT_EQ(IDOK, dlg_->GetReturnCode());
  EXPECT_FALSE(dlg_->GetBackupResult());
  EXPECT_EQ(missing, GetBackupPath());
}

TEST_F(BackupDlgTest, OnlyTheWidthResizes) {
  Open();
  const wxSize min = dlg_->GetMinTrackSize();
  EXPECT_EQ(dlg_->GetSize().y, min.y);
  MINMAXINFO info;
  dlg_->FillMinMaxInfo(info);
  // Equal minimum and maximum heights fix the height, while -1 is wx's value for an unset limit
  // and leaves the width free.
  EXPECT_EQ(info.ptMaxTrackSize.y, min.y);
  EXPECT_EQ(-1, info.ptMaxTrackSize.x);
  EXPECT_EQ(CBackupDlg::kPlacement, dlg_->m_strSection);
}

TEST_F(BackupDlgTest, ReminderShowsItsTextsAndReturnsTheChoice) {
  for (const auto& [button, result] : {std::pair{wxID_OK, IDOK}, std::pair{wxID_CANCEL, IDCANCEL}}) {
    auto* reminder = new CAutoBackupDlg(nullptr);
    reminder->Show();
    EXPECT_EQ("Automatic Backup", FromWx(reminder->GetTitle()));
    auto* backup = dynamic_cast<wxButton*>(reminder->FindWindow(wxID_OK));
    auto* exit = dynamic_cast<wxButton*>(reminder->FindWindow(wxID_CANCEL));
    ASSERT_TRUE(backup && exit);
    EXPECT_EQ("Backup", FromWx(backup->GetLabel()));
    EXPECT_EQ("Exit", FromWx(exit->GetLabel()));
    EXPECT_EQ(backup, reminder->GetDefaultItem());
    std::string texts;
    // The "|" after each label keeps a searched phrase from matching across the end of one label
    // and the start of the next.
    for (wxWindow* child : reminder->GetChildren())
      if (auto* text = dynamic_cast<wxStaticText*>(child)) texts += FromWx(text->GetLabel()) + "|";
    // The labels are wrapped to the dialog's width.
    std::replace(texts.begin(), texts.end(), '\n', ' ');
    EXPECT_NE(std::string::npos, texts.find("Click Backup to make a backup and close the application."));
    EXPECT_NE(std::string::npos,
              texts.find("Click Exit to close the application without making a backup."));
    EXPECT_NE(std::string::npos, texts.find("a recent backup minimizes"));
    EXPECT_TRUE(reminder->FindWindow(CAutoBackupDlg::kIdPicture));
    // The click is sent to the dialog with the button as its source, as a real one would arrive.
    // The wx button id must come back as the matching IDOK or IDCANCEL.
    wxCommandEvent click(wxEVT_BUTTON, button);
    click.SetEventObject(reminder->FindWindow(button));
    reminder->ProcessWindowEvent(click);
    EXPECT_EQ(result, reminder->GetReturnCode());
    reminder->Destroy();
    wxYield();
  }
}

}  // namespace
