// The About box: what it shows, its links, and the support mail with and
// without the right Ctrl key (the diary copy in a private folder, the trace
// log), with the mail program replaced by a recording fake.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/stattext.h>
#include <wx/utils.h>

#include "controls/ControlEvents.h"
#include "controls/IExploreCtrl.h"
#include "core/system/TraceLog.h"
#include "platform/Launcher.h"
#include "platform/gui/KeyState.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/dialogs/AboutDlg.h"
#include "shell/frame/ProgramInfo.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"

namespace {

// One call caught by the run hook, with the arguments kept as separate strings so tests can
// compare them by position.
struct Launch {
  std::string program;
  std::vector<std::string> args;
};

// Runs the About box over the fixture's diary with the keyboard, program start and browser
// replaced by hooks. A test sets rightCtrl_ and mailStarts_ to steer the hooks, triggers a link,
// then reads launches_, attachedBytes_ and browsed_. TMPDIR points into the test's own home, so
// support copies land where they can be inspected.
class AboutDlgTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    const char* tmp = std::getenv("TMPDIR");
    // An unset TMPDIR and an empty one both leave savedTmp_ empty; hadTmp_ tells them apart when
    // TearDown restores the environment.
    savedTmp_ = tmp != nullptr ? tmp : "";
    hadTmp_ = tmp != nullptr;
    tmpDir_ = home().Root() + "/tmp";
    ASSERT_EQ(0, MakeFolders(tmpDir_, 0700));
    ::setenv("TMPDIR", tmpDir_.c_str(), 1);
    // The hook reads rightCtrl_ at each query, so a test can set it after the box is already open.
    SetKeyStateForTest([this](CtrlKey key) { return key == CtrlKey::Right && rightCtrl_; });
    SetRunHookForTest([this](const std::string& program, const std::vector<std::string>& args,
                             int* status, int* error) {
      // Recorded before the outcome is decided, so a start that fails counts as a launch too.
      launches_.push_back({program, args});
      // Attachments are read during the call, because a later mail overwrites the copy under the
      // same path. Writing the bound as i + 1 < size() keeps args[i + 1] in range and, unlike
      // size() - 1, doesn't wrap around for an empty list.
      for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--attach") attachedBytes_.push_back(ReadWholeFile(args[i + 1]));
      // Fails the way a start does when the program isn't found.
      if (!mailStarts_) {
        if (error) *error = ENOENT;
        return false;
      }
      if (status) *status = 0;
      return true;
    });
    CIExploreCtrl::SetBrowserHookForTest([this](const std::string& url) {
      browsed_.push_back(url);
      return true;
    });
    dlg_ = new CAboutDlg(nullptr, &doc());
    dlg_->Show();
  }
  void TearDown() override {
    // Destroying a top-level window only schedules its deletion; the yield lets pending work run
    // while the hooks and the fixture still exist.
    if (dlg_) dlg_->Destroy();
    wxYield();
    RemoveSupportCopyFolder();
    // The hooks capture this fixture, so they must be taken out before it goes, or a later test's
    // call would reach a dead object.
    SetRunHookForTest({});
    SetKeyStateForTest({});
    CIExploreCtrl::SetBrowserHookForTest({});
    if (hadTmp_)
      ::setenv("TMPDIR", savedTmp_.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    DocDataTest::TearDown();
  }

  // The complete arguments of a mail without attachments; an attachment adds a pair of arguments
  // just before the address.
  std::vector<std::string> PlainMailArgs() const {
    return {"--utf8", "--subject", "About Halvetra 3.7.3...", "mailto:support@quorvel.example"};
  }

  CAboutDlg* dlg_ = nullptr;
  bool rightCtrl_ = false;
  bool mailStarts_ = true;
  std::vector<Launch> launches_;
  std::vector<std::string> attachedBytes_;  // what each attachment held at the call
  std::vector<std::string> browsed_;
  std::string tmpDir_, savedTmp_;
  bool hadTmp_ = false;
};

TEST_F(AboutDlgTest, ShowsTheProductAndVersion) {
  // The cast gives null both for a missing window and for one of another type, so the asserts
  // below cover both.
  auto* product = dynamic_cast<wxStaticText*>(dlg_->FindWindow(CAboutDlg::kIdProduct));
  auto* version = dynamic_cast<wxStaticText*>(dlg_->FindWindow(CAboutDlg::kIdVersion));
  ASSERT_NE(nullptr, product);
  ASSERT_NE(nullptr, version);
  EXPECT_EQ("Halvetra", FromWx(product->GetLabel()));
  EXPECT_EQ("3.7.3", FromWx(version->GetLabel()));
  EXPECT_EQ("Technical Support",
            FromWx(dlg_->FindWindow(CAboutDlg::kIdSupportLink)->GetLabel()));
}

// Every text and link is laid out whole inside the box, none on another,
// and a click on each link's middle lands on the link.
TEST_F(AboutDlgTest, EveryTextAndLinkIsWholeAndApart) {
  dlg_->Show();
  PumpUntil([&] { return dlg_->IsShownOnScreen(); });
  const wxRect client(dlg_->GetClientSize());
  std::vector<std::pair<std::string, wxWindow*>> items;
  for (wxWindow* child : dlg_->GetChildren()) {
    const std::string label = FromWx(child->GetLabel());
    // Other kinds of children, such as buttons, are left out, so they are not part of the overlap
    // check.
    if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<CIExploreCtrl*>(child))
      items.emplace_back(label, child);
  }
  for (const char* text : {"Halvetra", "3.7.3", "Exercise pictures from", "Contact ",
                           "Technical Support", kMakerWebSite, kPicturesWebSite}) {
    SCOPED_TRACE(text);
    // The label must match exactly, including the trailing space of "Contact ".
    const auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.first == text; });
    ASSERT_NE(items.end(), it);
    wxWindow* window = it->second;
    int width = 0, height = 0;
    // A link's text is measured in its own m_font, which may differ from the window's font; the
    // wrong font would give a wrong minimum size.
    if (auto* link = dynamic_cast<CIExploreCtrl*>(window))
      window->GetTextExtent(window->GetLabel(), &width, &height, nullptr, nullptr, &link->m_font);
    else
      window->GetTextExtent(window->GetLabel(), &width, &height);
    const wxRect rect = window->GetRect();
    EXPECT_TRUE(window->IsShown());
    EXPECT_GE(rect.width, width);
    EXPECT_GE(rect.height, height);
    EXPECT_TRUE(client.Contains(rect)) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    // Compares windows rather than labels, so two items with the same text would still be checked
    // against each other.
    for (const auto& [other, otherWindow] : items) {
      if (otherWindow != window) {
        EXPECT_FALSE(rect.Intersects(otherWindow->GetRect())) << other;
      }
    }
    if (dynamic_cast<CIExploreCtrl*>(window)) {
      // The middle is in the box's client coordinates, while the lookup takes screen coordinates,
      // hence the conversion. A link at x 10 that is 80 wide is probed at x 50.
      const wxPoint middle = rect.GetPosition() + rect.GetSize() / 2;
      EXPECT_EQ(window, wxFindWindowAtPoint(dlg_->ClientToScreen(middle)));
    }
  }
}

TEST_F(AboutDlgTest, TheSupportLinkComposesAPlainMailWithoutCtrl) {
  // Through the link's own click notice.
  auto* click = new wxCommandEvent(EVT_ZOLM_LINK_CLICKED, CAboutDlg::kIdSupportLink);
  // The queue takes ownership of the event and delivers it in a later pass of the event loop, so
  // the test has to pump before it looks at the launches.
  wxQueueEvent(dlg_, click);
  ASSERT_TRUE(PumpUntil([&] { return !launches_.empty(); }));
  ASSERT_EQ(1u, launches_.size());
  EXPECT_EQ("xdg-email", launches_[0].program);
  EXPECT_EQ(PlainMailArgs(), launches_[0].args);
  EXPECT_EQ("", GetSupportCopyFolder());  // no copy made
  EXPECT_TRUE(ui().boxes.empty());
}

TEST_F(AboutDlgTest, RightCtrlAttachesAPrivateCopyOfTheDiaryAndTheActiveTraceLog) {
  StoreMeal(CTime(2009, 3, 1, 8, 0, 0), 0, 2);
  StartTrace();
  rightCtrl_ = true;
  dlg_->OnSupportLink();

  ASSERT_EQ(1u, launches_.size());
  const std::vector<std::string>& args = launches_[0].args;
  // Eight is three arguments for the encoding and subject, two pairs of --attach and path, and the
  // address.
  ASSERT_EQ(8u, args.size());
  EXPECT_EQ((std::vector<std::string>{"--utf8", "--subject", "About Halvetra 3.7.3...", "--attach"}),
            std::vector<std::string>(args.begin(), args.begin() + 4));
  const std::string copy = args[4];
  EXPECT_EQ("--attach", args[5]);
  EXPECT_EQ(CTraceLog::GetTraceFilePath(), args[6]);
  EXPECT_EQ("mailto:support@quorvel.example", args[7]);

  const std::filesystem::path copyPath(copy);
  EXPECT_EQ("ZOLMDB.db", copyPath.filename().string());
  const std::string folder = copyPath.parent_path().string();
  EXPECT_EQ(GetSupportCopyFolder(), folder);
  // The copy's folder sits directly under TMPDIR, not deeper and not elsewhere.
  EXPECT_EQ(std::filesystem::path(tmpDir_), copyPath.parent_path().parent_path());
  struct stat st {};
  ASSERT_EQ(0, ::stat(folder.c_str(), &st));
  // The mask drops the file type bits, leaving only the permissions: full access for the owner,
  // none for group and others.
  EXPECT_EQ(0700u, st.st_mode & 0777);
  ASSERT_FALSE(attachedBytes_.empty());
  // Index 0 is the diary, since its --attach comes before the trace log's. The bytes are those the
  // mail program would have found at its start.
  EXPECT_EQ(ReadWholeFile(DbPath()), attachedBytes_[0]);
  EXPECT_GT(attachedBytes_[0].size(), 0u);

  // A second mail replaces the copy in the same folder; the exit removes it.
  StoreMeal(CTime(2009, 3, 2, 8, 0, 0), 0, 1);
  dlg_->OnSupportLink();
  ASSERT_EQ(2u, launches_.size());
  // The same path as before shows the folder was reused; the next check shows the contents are
  // new, as the meal stored in between changed the diary.
  EXPECT_EQ(copy, launches_[1].args[4]);
  EXPECT_EQ(ReadWholeFile(DbPath()), ReadWholeFile(copy));
  RemoveSupportCopyFolder();
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ("", GetSupportCopyFolder());
}

TEST_F(AboutDlgTest, WithoutTheTraceLogOnlyTheCopyIsAttached) {
  rightCtrl_ = true;
  g_traceLog.Close();
  dlg_->OnSupportLink();
  ASSERT_EQ(1u, launches_.size());
  // One --attach pair fewer than with the trace log: 8 - 2 = 6.
  ASSERT_EQ(6u, launches_[0].args.size());
  EXPECT_EQ("--attach", launches_[0].args[3]);
  EXPECT_EQ(GetSupportCopyFolder() + "/ZOLMDB.db", launches_[0].args[4]);
}

TEST_F(AboutDlgTest, TheCopyHoldsOnlyCommittedData) {
  StoreMeal(CTime(2009, 3, 1, 8, 0, 0), 0, 1);
  const std::string committed = ReadWholeFile(DbPath());
  // A write under way on the diary's connection: the file keeps the
  // committed state until it ends, and the copy is of that state.
  ASSERT_EQ(SQLITE_OK, Exec("BEGIN; DELETE FROM Meal_Item;"));
  std::string copy, error;
  ASSERT_TRUE(MakeSupportCopy(DbPath(), &copy, &error)) << error;
  EXPECT_EQ(committed, ReadWholeFile(copy));
  ASSERT_EQ(SQLITE_OK, Exec("ROLLBACK;"));
}

TEST_F(AboutDlgTest, AFailedCopyIsReportedAndTheMailGoesWithoutIt) {
  rightCtrl_ = true;
  g_traceLog.Close();
  // A commit in progress holds the file exclusively.
  ASSERT_EQ(SQLITE_OK, Exec("BEGIN EXCLUSIVE;"));
  ui().QueueAnswer(IDOK);
  dlg_->OnSupportLink();
  // The transaction is ended before the checks, because a failing ASSERT leaves the test at once
  // and would keep the file locked during TearDown.
  ASSERT_EQ(SQLITE_OK, Exec("ROLLBACK;"));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_NE(std::string::npos, ui().boxes[0].text.find("could not be copied"));
  ASSERT_EQ(1u, launches_.size());
  // Right Ctrl is held, yet with the copy failed and the log closed nothing is left to attach, so
  // the mail equals the plain one.
  EXPECT_EQ(PlainMailArgs(), launches_[0].args);
  // The folder holds no partial copy.
  const std::string folder = GetSupportCopyFolder();
  // Either outcome is accepted, no folder at all or a folder without the diary file in it.
  if (!folder.empty()) {
    EXPECT_FALSE(std::filesystem::exists(folder + "/ZOLMDB.db"));
  }
}

TEST_F(AboutDlgTest, ACopyFolderThatIsNoLongerOursIsNotUsed) {
  std::string copy, error;
  ASSERT_TRUE(MakeSupportCopy(DbPath(), &copy, &error)) << error;
  const std::string folder = GetSupportCopyFolder();
  // The folder went with a clean-up of the temporary folder, and its name
  // now is a link to somebody else's folder.
  const std::string other = tmpDir_ + "/other";
  ASSERT_EQ(0, MakeFolders(other, 0777));
  std::filesystem::remove_all(folder);
  // The old path now resolves to an existing folder, so testing only that the path is a folder
  // would not notice the change.
  std::filesystem::create_directory_symlink(other, folder);

  ASSERT_TRUE(MakeSupportCopy(DbPath(), &copy, &error)) << error;
  // The copy must go to a new folder; the check on the link's target below shows that nothing was
  // written through the old name.
  EXPECT_NE(folder, GetSupportCopyFolder());
  EXPECT_EQ(GetSupportCopyFolder() + "/ZOLMDB.db", copy);
  EXPECT_TRUE(std::filesystem::is_empty(other));
  // Removes the link itself, not the folder it points to. TearDown's clean-up deals with the new
  // copy folder.
  std::filesystem::remove(folder);
}

TEST_F(AboutDlgTest, ACopyOfAMissingDiaryIsRefused) {
  std::string copy, error;
  // Neither the file nor its folder exists. The refusal must give a reason and leave the path
  // empty, so no caller attaches a file that isn't there.
  EXPECT_FALSE(MakeSupportCopy(home().Root() + "/none/ZOLMDB.db", &copy, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(copy.empty());
}

TEST_F(AboutDlgTest, TheWebLinksOpenTheirAddressesInTheBrowser) {
  dlg_->m_wndMakerLink->Open();
  dlg_->m_wndPicturesLink->Open();
  // The browser hook gets the addresses in the order the links were opened, one call for each.
  EXPECT_EQ((std::vector<std::string>{kMakerWebSite, kPicturesWebSite}), browsed_);
  EXPECT_EQ(CAboutDlg::kIdMakerLink, dlg_->m_wndMakerLink->GetId());
  EXPECT_EQ(CAboutDlg::kIdPicturesLink, dlg_->m_wndPicturesLink->GetId());
}

TEST_F(AboutDlgTest, AMailFailureIsShownAndTheBoxStaysUsable) {
  mailStarts_ = false;
  // One answer is queued for the one box expected, the report of the failed start.
  ui().QueueAnswer(IDOK);
  dlg_->OnSupportLink();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(LoadResString(IDS_MAIL_LOAD_FAILED), ui().boxes[0].text);
  EXPECT_TRUE(dlg_->IsShown());

  mailStarts_ = true;
  dlg_->OnSupportLink();
  // The count includes the failed first try, as the hook records before it fails. The box count
  // stays at 1 because the second mail started.
  EXPECT_EQ(2u, launches_.size());
  EXPECT_EQ(1u, ui().boxes.size());
}

}  // namespace
