// The profile chooser and the password dialogs, shown without a modal loop:
// their handlers are called as the buttons would, message boxes answered by
// the UI responder, the access check's dialogs scripted.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sqlite3.h>
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/ButtonEx.h"
#include "controls/TitleBar.h"
#include "core/system/AppSettings.h"
#include "core/profile/ProfileSecurity.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "platform/Registry.h"
#include "platform/gui/WxText.h"
#include "shell/options/ProfileDialogs.h"
#include "tests/core/CoreTest.h"
#include "tests/platform/gui/ModalHook.h"

namespace {

// Tests the profile chooser, the password dialogs and the access check against a registry hive and
// a password file in a temporary home. A test first stores its profiles, then shows the dialog
// without a modal loop, selects a row, queues the message box answers and calls a handler.
// Afterwards it compares the store, the list, the boxes and the return code. Log-in requests go to
// CScriptedSecurity, except in the last test, which installs the real dialogs. The current profile
// and the password table are globals, so the fixture resets them around each test.
constexpr char kProfiles[] = "Software\\Quorvel\\ZOLM\\Profiles";

// The access check's dialogs: answers in order (true once they run out),
// every call recorded.
class CScriptedSecurity : public IProfileSecurityDialogs {
 public:
  bool LogIn(int profileId, const std::string& message) override {
    // The call is noted before it is answered, so a refused log-in is counted as well.
    logIns.push_back({profileId, message});
    return Next();
  }
  bool CreatePassword(int profileId, bool) override {
    creates.push_back(profileId);
    return Next();
  }
  std::vector<bool> answers;
  std::vector<std::pair<int, std::string>> logIns;
  std::vector<int> creates;

 private:
  // LogIn and CreatePassword draw from the same queue, in the order they are called. With {false,
  // true, true} the first call is refused and the next two are granted, whichever kind they are.
  bool Next() {
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
};

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// Sends the key as wxEVT_CHAR_HOOK, the event wxWidgets offers to a window before normal key
// handling. It goes straight to the window's handler, so no real keyboard focus is needed.
void PressEscape(wxWindow& window) {
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = WXK_ESCAPE;
  key.SetEventObject(&window);
  window.GetEventHandler()->ProcessEvent(key);
}

}  // namespace

class ProfileDialogsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    InitPasswordTable();
    // Set after InitPasswordTable, the order ChooserButtonStates keeps too, so the password file
    // lands in the temporary home.
    g_passwordFilePath = home().Root() + "/M_962F9D94";
    saved_ = g_currentProfile;
    g_currentProfile = CUserProfile();
    // Profile 1 is the current one in every test unless the test changes it. Renaming or deleting
    // the key 0001 therefore also touches g_currentProfile.
    g_currentProfile.Id = 1;
    g_currentProfile.Name = "Ann";
    SetProfileSecurityDialogs(&security_);
  }
  void TearDown() override {
    // security_ is a member of this fixture, so the global pointer to it must be cleared before
    // the fixture goes.
    SetProfileSecurityDialogs(nullptr);
    InitPasswordTable();
    // A test may have opened a profile, so its key is closed while g_currentProfile still holds
    // it, before the saved value overwrites it.
    g_currentProfile.CloseKey();
    g_currentProfile = saved_;
    CoreTest::TearDown();
  }

  // The subkey is the profile's id in four digits: "0010" is profile 10. With an empty name the
  // key is made without a Name value. A key that exists already is simply opened again, so
  // repeated calls are harmless.
  void AddProfile(const std::string& subkey, const std::string& name) {
    HKEY key;
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, std::string(kProfiles) + "\\" + subkey, key));
    if (!name.empty()) {
      ASSERT_EQ(0, RegSetString(key, "Name", name));
    }
  }
  bool ProfileExists(int id) {
    HKEY key;
    return RegOpenKey(HKEY_CURRENT_USER, GetProfileKeyPath(id), key) == 0;
  }
  std::string StoredName(int id) {
    std::string name;
    GetProfileName(id, name);
    return name;
  }
  // Security on with profile `admin` as the administrator (password "admin").
  void EnableSecurity(int admin = 1) {
    // The administrator gets a password before security is switched on, and the global flag is
    // checked last, so a test cannot go on with security half set up.
    ASSERT_TRUE(SetProfilePassword("admin", admin));
    ASSERT_TRUE(EnableProfileSecurity(admin));
    ASSERT_TRUE(g_securityEnabled);
  }
  // The diary of the temporary home with `count` workouts of a profile.
  void AddWorkouts(CZynDoc& doc, int profileId, int count) {
    CZynDatabase& db = doc.m_Database;
    // Only the first call for a document opens the database and creates its tables, and later
    // calls add rows to them. A count of 0 still leaves an open database with an empty Workout
    // table.
    if (!db.IsOpen()) {
      ASSERT_TRUE(db.Open(home().Root()));
      ASSERT_TRUE(db.CreateAllTables());
    }
    for (int i = 0; i < count; ++i) {
      const std::string sql = "INSERT INTO Workout (ProfileId, Date) VALUES (" +
                              std::to_string(profileId) + ", " + std::to_string(40000 + i) + ")";
      ASSERT_EQ(SQLITE_OK, sqlite3_exec(db.GetHandle(), sql.c_str(), nullptr, nullptr, nullptr));
    }
  }
  // Makes every later write to the user hive fail (as a full disk would).
  void BreakUserHive() { ASSERT_EQ(0, ::mkdir((home().UserHive() + ".tmp").c_str(), 0700)); }

  std::vector<std::string> Texts(const COpenUserProfileDlg& dlg) {
    std::vector<std::string> texts;
    for (long i = 0; i < dlg.GetList()->GetItemCount(); ++i)
      texts.push_back(Utf8(dlg.GetList()->GetItemText(i)));
    return texts;
  }
  std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : ui().boxes) texts.push_back(box.text);
    return texts;
  }

  // Starts without answers, so every request is granted until a test scripts a refusal.
  CScriptedSecurity security_;
  CUserProfile saved_;
};

// ---- the chooser ------------------------------------------------------------

TEST_F(ProfileDialogsTest, ChooserListsNamedProfilesInStoreOrderWithIdsAndSyncImage) {
  // Added out of order on purpose: the list is expected as 1, 2, 10, so it follows the key names
  // and not the order of creation.
  AddProfile("0002", "Bob");
  AddProfile("0001", "Ann");
  AddProfile("0003", "");  // no name: not a profile
  {
    HKEY key;
    ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, std::string(kProfiles) + "\\0004", key));
    ASSERT_EQ(0, RegSetDword(key, "Name", 7));  // not a string
  }
  AddProfile("0010", "Cy");
  // Marks profile 2, which is row 1. Only that row is expected to carry image 0, the others have
  // -1.
  ASSERT_EQ(0, SetActiveSyncId(2));

  COpenUserProfileDlg dlg;
  // Set before Show, because the chooser picks its first selection from it. Id 10 is found in row
  // 2.
  dlg.m_nProfileId = 10;
  dlg.Show();
  EXPECT_EQ("Select", Utf8(dlg.GetTitle()));
  EXPECT_EQ("Select the profile to use.", Utf8(dlg.GetTitleBar()->GetLabel()));
  EXPECT_EQ((std::vector<std::string>{"Ann", "Bob", "Cy"}), Texts(dlg));
  wxListCtrl* list = dlg.GetList();
  // The item data holds the profile id, since the row number cannot stand for it: row 2 holds
  // profile 10.
  EXPECT_EQ(1, list->GetItemData(0));
  EXPECT_EQ(2, list->GetItemData(1));
  EXPECT_EQ(10, list->GetItemData(2));
  for (long i = 0; i < 3; ++i) {
    wxListItem item;
    item.SetId(i);
    // GetItem fills only the fields the mask names, so without this the image index would not be
    // read.
    item.SetMask(wxLIST_MASK_IMAGE);
    ASSERT_TRUE(list->GetItem(item));
    EXPECT_EQ(i == 1 ? 0 : -1, item.GetImage()) << i;
  }
  ASSERT_NE(nullptr, list->GetImageList(wxIMAGE_LIST_SMALL));
  EXPECT_EQ(1, list->GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount());
  EXPECT_EQ(2, dlg.GetSelectedItem());  // the current profile
  EXPECT_FALSE(dlg.GetAddButton()->IsShown());
}

TEST_F(ProfileDialogsTest, ChooserButtonStates) {
  struct Case {
    int profiles;
    long select;
    bool security;
    bool selectedHasPassword;
    bool edit, del, passwordShown, passwordEnabled;
  };
  // Edit needs a selected row, and Delete needs a selected row and a second profile. The password
  // button is shown only with security on, and is enabled only when the selected profile has a
  // password.
  const Case cases[] = {
      {1, 0, false, false, true, false, false, false},
      {2, 1, false, false, true, true, false, false},
      {2, -1, false, false, false, false, false, false},
      {2, 1, true, false, true, true, true, false},
      {2, 1, true, true, true, true, true, true},
      {2, -1, true, true, false, false, true, false},
  };
  AddProfile("0001", "Ann");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.profiles << " profiles, item " << c.select << (c.security ? ", security" : "")
                 << (c.selectedHasPassword ? ", password" : ""));
    // The second profile stays in the store from here on, so the case with a single profile has to
    // be the first in the table.
    if (c.profiles == 2) AddProfile("0002", "Bob");
    // Starts each case with a fresh password table, so a password set for profile 2 in one case
    // does not carry over to the next.
    InitPasswordTable();
    g_passwordFilePath = home().Root() + "/M_962F9D94";
    if (c.security) {
      EnableSecurity(1);
      if (c.selectedHasPassword) {
        ASSERT_TRUE(SetProfilePassword("bob", 2));
      }
    }
    COpenUserProfileDlg dlg;
    // No profile has the id -1, so the selection comes from SelectItem alone, and its -1 leaves no
    // row selected.
    dlg.m_nProfileId = -1;
    dlg.Show();
    dlg.SelectItem(c.select);
    EXPECT_EQ(c.edit, dlg.GetEditButton()->IsEnabled());
    EXPECT_EQ(c.del, dlg.GetDeleteButton()->IsEnabled());
    EXPECT_EQ(c.passwordShown, dlg.GetPasswordButton()->IsShown());
    EXPECT_EQ(c.passwordEnabled, dlg.GetPasswordButton()->IsEnabled());
    if (c.security) {
      // Security is switched off again so that the next case starts from the same state.
      ASSERT_TRUE(DisableProfileSecurity());
    }
  }
}

TEST_F(ProfileDialogsTest, DeleteAsksOnceMoreWhenTheProfileHasWorkouts) {
  struct Case {
    int workouts;
    std::string second;  // "" when no second question
  };
  const Case cases[] = {
      {0, ""},
      {1,
       "Please confirm that you want to remove the profile Bob, since there "
       "is 1 workout record "
       "for this profile.\n\nAre you sure you want to remove this profile?"},
      {3,
       "Please confirm that you want to remove the profile Bob, since there "
       "are 3 workout "
       "records for this profile.\n\nAre you sure you want to remove this "
       "profile?"},
  };
  const std::string first =
      "The profile Bob is about to be deleted. The data associated with this "
      "profile will no "
      "longer be accessible.\n\nAre you sure you want to remove this profile?";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workouts);
    // The round before deleted profile 2, so both are added again. For profile 1 this only writes
    // the same name once more.
    AddProfile("0001", "Ann");
    AddProfile("0002", "Bob");
    CZynDoc doc;
    AddWorkouts(doc, 2, c.workouts);
    AddWorkouts(doc, 1, 2);  // another profile's rows do not count
    // The responder keeps the boxes of earlier rounds, and the comparison below expects only those
    // of this one.
    ui().boxes.clear();
    COpenUserProfileDlg dlg;
    dlg.m_pDoc = &doc;
    dlg.m_nProfileId = 1;
    dlg.Show();
    dlg.SelectItem(1);
    // The answers must be waiting before OnDelete, which shows its boxes and reads the replies
    // within the call. One is queued for each question expected.
    ui().QueueAnswer(IDYES);
    if (!c.second.empty()) ui().QueueAnswer(IDYES);
    dlg.OnDelete();
    std::vector<std::string> expected = {first};
    if (!c.second.empty()) expected.push_back(c.second);
    EXPECT_EQ(expected, BoxTexts());
    // The second button, No, is the default, so a stray Enter does not delete a profile.
    EXPECT_EQ(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, ui().boxes[0].flags);
    EXPECT_FALSE(ProfileExists(2));
    EXPECT_EQ((std::vector<std::string>{"Ann"}), Texts(dlg));
    // The diary keeps the profile's rows.
    EXPECT_EQ(c.workouts, doc.m_Database.GetProfileRecordCount(2, "Workout"));
    // The next round uses a new document and creates the tables again, so the database is closed
    // and its file removed.
    doc.m_Database.Close();
    ::unlink((home().Root() + "/ZOLMDB.db").c_str());
  }
}

TEST_F(ProfileDialogsTest, DeleteStopsUnlessEveryAnswerIsYes) {
  AddProfile("0001", "Ann");
  AddProfile("0002", "Bob");
  CZynDoc doc;
  AddWorkouts(doc, 2, 1);
  COpenUserProfileDlg dlg;
  dlg.m_pDoc = &doc;
  dlg.m_nProfileId = 1;
  dlg.Show();
  dlg.SelectItem(1);
  // The four sequences stop at the first answer that is not Yes, so they show 1 + 1 + 2 + 2 = 6
  // boxes. The same dialog serves them all, as a stopped delete leaves the list and the selection
  // as they were.
  for (const std::vector<int>& answers :
       std::vector<std::vector<int>>{{IDNO}, {IDCANCEL}, {IDYES, IDNO}, {IDYES, IDCANCEL}}) {
    for (int answer : answers) ui().QueueAnswer(answer);
    dlg.OnDelete();
  }
  EXPECT_EQ(6u, ui().boxes.size());
  EXPECT_TRUE(ProfileExists(2));
  EXPECT_EQ(2, dlg.GetList()->GetItemCount());

  // Refused by the administrator: no question at all.
  EnableSecurity(1);
  // The administrator's log-in is asked for before the first question, with the id -1 in place of
  // a profile's own.
  security_.answers = {false};
  ui().boxes.clear();
  dlg.OnDelete();
  EXPECT_TRUE(ui().boxes.empty());
  ASSERT_EQ(1u, security_.logIns.size());
  EXPECT_EQ(-1, security_.logIns[0].first);
  EXPECT_TRUE(ProfileExists(2));
}

TEST_F(ProfileDialogsTest, DeletingTheLastItemSelectsTheNewLastAndOneMustRemain) {
  AddProfile("0001", "Ann");
  AddProfile("0002", "Bob");
  AddProfile("0003", "Cy");
  COpenUserProfileDlg dlg;
  dlg.m_nProfileId = 1;
  dlg.Show();
  dlg.SelectItem(2);
  // This dialog was given no document, so there is no question about workouts and one Yes is
  // enough.
  ui().QueueAnswer(IDYES);
  dlg.OnDelete();
  EXPECT_EQ((std::vector<std::string>{"Ann", "Bob"}), Texts(dlg));
  // Row 2 was the last and is gone. The selection moves to row 1, so a second delete can follow
  // without selecting again.
  EXPECT_EQ(1, dlg.GetSelectedItem());
  EXPECT_TRUE(dlg.GetDeleteButton()->IsEnabled());

  ui().QueueAnswer(IDYES);
  dlg.OnDelete();
  EXPECT_EQ((std::vector<std::string>{"Ann"}), Texts(dlg));
  EXPECT_EQ(0, dlg.GetSelectedItem());
  EXPECT_FALSE(dlg.GetDeleteButton()->IsEnabled());

  ui().boxes.clear();
  ui().QueueAnswer(IDOK);
  // Delete is disabled by now, but the handler is called directly and must refuse the last profile
  // by itself.
  dlg.OnDelete();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(
      "At least one profile must remain.\n\nIf you want to delete this "
      "profile, another must "
      "first be created.",
      ui().boxes[0].text);
  EXPECT_TRUE(ProfileExists(1));
}

TEST_F(ProfileDialogsTest, FailedDeleteShowsTheSystemErrorAndKeepsTheList) {
  AddProfile("0001", "Ann");
  AddProfile("0002", "Bob");
  COpenUserProfileDlg dlg;
  dlg.m_nProfileId = 1;
  dlg.Show();
  dlg.SelectItem(1);
  // A folder now takes the name of the hive with ".tmp" added, so writing the hive fails while
  // reading the store still works.
  BreakUserHive();
  ui().QueueAnswer(IDYES);
  // The first answer is for the question, this one for the error box that follows it.
  ui().QueueAnswer(IDOK);
  dlg.OnDelete();
  ASSERT_EQ(2u, ui().boxes.size());
  EXPECT_EQ("The profile could not be revoved due to a system error.", ui().boxes[1].text);
  EXPECT_EQ(MB_OK | MB_ICONERROR, ui().boxes[1].flags);
  EXPECT_EQ((std::vector<std::string>{"Ann", "Bob"}), Texts(dlg));
  EXPECT_EQ(1, dlg.GetSelectedItem());
}

TEST_F(ProfileDialogsTest, FailedDeleteOfTheCurrentProfileKeepsItCurrent) {
  AddProfile("0001", "Ann");
  AddProfile("0002", "Bob");
  // Opens the profile for real, so g_currentProfile holds a key. The checks below show that a
  // failed delete leaves both the id and that key in place.
  ASSERT_TRUE(g_currentProfile.OpenProfile(1));
  COpenUserProfileDlg dlg;
  dlg.m_nProfileId = 1;
  dlg.Show();
  dlg.SelectItem(0);
  BreakUserHive();
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);
  dlg.OnDelete();
  ASSERT_EQ(2u, ui().boxes.size());
  EXPECT_EQ("The profile could not be revoved due to a system error.", ui().boxes[1].text);
  EXPECT_TRUE(ProfileExists(1));
  EXPECT_EQ(1, g_currentProfile.Id);
  EXPECT_TRUE(g_currentProfile.Key);
  EXPECT_FALSE(dlg.DeletedCurrentProfile());
  // The current profile still exists, so Cancel may close the chooser. After a successful delete
  // it may not, as the next test shows.
  dlg.OnCancel();
  EXPECT_EQ(IDCANCEL, dlg.GetReturnCode());
}

TEST_F(ProfileDialogsTest, AfterDeletingTheCurrentProfileOnlyOpenLeaves) {
  AddProfile("0001", "Ann");
  AddProfile("0002", "Bob");
  COpenUserProfileDlg dlg;
  dlg.m_nProfileId = 1;
  dlg.Show();
  dlg.SelectItem(0);
  ui().QueueAnswer(IDYES);
  dlg.OnDelete();
  ASSERT_FALSE(ProfileExists(1));
  EXPECT_TRUE(dlg.DeletedCurrentProfile());
  // A save from now on cannot bring the deleted key back.
  EXPECT_EQ(-1, g_currentProfile.Id);
  // The id is -1 at this point. With the old id, saving could write the key of the deleted profile
  // again.
  g_currentProfile.SaveSettings();
  EXPECT_FALSE(ProfileExists(1));

  // Cancel, Escape and closing the window are all ignored, and the return code stays 0, because
  // there is no current profile to go back to.
  dlg.OnCancel();
  PressEscape(dlg);
  dlg.Close();
  EXPECT_TRUE(dlg.IsShown());
  EXPECT_EQ(0, dlg.GetReturnCode());

  // One profile is left, and Open takes it: its id, 2, replaces the deleted 1 in m_nProfileId.
  dlg.OnOK();
  EXPECT_FALSE(dlg.IsShown());
  EXPECT_EQ(IDOK, dlg.GetReturnCode());
  EXPECT_EQ(2, dlg.m_nProfileId);
}

TEST_F(ProfileDialogsTest, OpenCases) {
  {
    SCOPED_TRACE("empty list: nothing happens, Cancel leaves");
    COpenUserProfileDlg dlg;
    dlg.m_nProfileId = 1;
    dlg.Show();
    // With no profile in the store Open has nothing to take, so it shows no box and leaves
    // m_nProfileId alone.
    dlg.OnOK();
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_TRUE(ui().boxes.empty());
    EXPECT_EQ(1, dlg.m_nProfileId);
    PressEscape(dlg);
    EXPECT_FALSE(dlg.IsShown());
    EXPECT_EQ(IDCANCEL, dlg.GetReturnCode());
  }
  AddProfile("0002", "Bob");
  {
    SCOPED_TRACE("a single item is taken");
    COpenUserProfileDlg dlg;
    dlg.m_nProfileId = -1;
    dlg.Show();
    ASSERT_EQ(-1, dlg.GetSelectedItem());
    // Nothing is selected, but with a single row the choice is clear and Open takes it. With two
    // rows, below, it asks for a selection.
    dlg.OnOK();
    EXPECT_EQ(IDOK, dlg.GetReturnCode());
    EXPECT_EQ(2, dlg.m_nProfileId);
  }
  AddProfile("0003", "Cy");
  {
    SCOPED_TRACE("no selection among two");
    COpenUserProfileDlg dlg;
    dlg.m_nProfileId = -1;
    dlg.Show();
    ui().QueueAnswer(IDOK);
    dlg.OnOK();
    EXPECT_TRUE(dlg.IsShown());
    ASSERT_EQ(1u, ui().boxes.size());
    EXPECT_EQ("Please select a profile to be the current before closing this window.",
              ui().boxes[0].text);
  }
  // Profile 2 becomes the administrator, while profile 3 is left without a password.
  EnableSecurity(2);
  {
    SCOPED_TRACE("access refused, then granted");
    COpenUserProfileDlg dlg;
    dlg.m_nProfileId = 2;
    dlg.Show();
    dlg.SelectItem(1);
    // The first Open uses up false at the log-in and the chooser stays. The second uses true for
    // the log-in and true for the new password. That makes two log-ins and one creation, the three
    // calls counted below.
    security_.answers = {false, true, true};
    dlg.OnOK();
    EXPECT_TRUE(dlg.IsShown());
    dlg.OnOK();
    EXPECT_FALSE(dlg.IsShown());
    EXPECT_EQ(IDOK, dlg.GetReturnCode());
    EXPECT_EQ(3, dlg.m_nProfileId);
    // Profile 3 has no password: the administrator, then a new password.
    EXPECT_EQ(3u, security_.logIns.size() + security_.creates.size());
    EXPECT_EQ(std::vector<int>{3}, security_.creates);
  }
}

// Enter presses Open, the default button, also from inside the list; a name
// being edited there keeps its own Enter.
TEST_F(ProfileDialogsTest, EnterInTheListPressesOpen) {
  AddProfile("0002", "Bob");
  AddProfile("0003", "Cy");
  // Sends Enter to the window that would have the focus. A char hook event travels up through the
  // parents, so the dialog can see it and tell by the event object where it came from.
  auto pressEnter = [](wxWindow* source) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_RETURN;
    key.SetEventObject(source);
    source->GetEventHandler()->ProcessEvent(key);
  };
  {
    SCOPED_TRACE("the list's own window has the focus");
    COpenUserProfileDlg dlg;
    dlg.Show();
    dlg.SelectItem(1);
    // The generic wxListCtrl draws its rows in a child window of its own, and that child has the
    // focus. Where there is no such child the list itself is used.
    wxWindow* listArea = dlg.GetList()->GetChildren().empty() ? dlg.GetList()
                                                              : dlg.GetList()->GetChildren()[0];
    pressEnter(listArea);
    EXPECT_FALSE(dlg.IsShown());
    EXPECT_EQ(IDOK, dlg.GetReturnCode());
    EXPECT_EQ(3, dlg.m_nProfileId);
  }
  {
    SCOPED_TRACE("a name being edited");
    COpenUserProfileDlg dlg;
    dlg.m_nProfileId = -1;
    dlg.Show();
    dlg.SelectItem(0);
    wxTextCtrl* edit = dlg.GetList()->EditLabel(0);
    ASSERT_NE(nullptr, edit);
    pressEnter(edit);
    // The Enter belonged to the name being edited, so the chooser has neither closed nor taken a
    // profile.
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_EQ(-1, dlg.m_nProfileId);
    dlg.GetList()->EndEditLabel(true);
  }
}

TEST_F(ProfileDialogsTest, RenameCases) {
  AddProfile("0001", "Ann");
  AddProfile("0002", "Bob");
  COpenUserProfileDlg dlg;
  dlg.m_nProfileId = 1;
  dlg.Show();

  // The result tells whether the new text is accepted. An empty name and a cancelled edit are both
  // turned down without a box, and the store is not touched.
  EXPECT_FALSE(dlg.EndLabelEdit(0, "", false));
  EXPECT_FALSE(dlg.EndLabelEdit(0, "Zed", true));
  EXPECT_EQ("Ann", StoredName(1));
  EXPECT_TRUE(ui().boxes.empty());

  EXPECT_TRUE(dlg.EndLabelEdit(0, "Annie", false));
  EXPECT_EQ("Annie", StoredName(1));
  // Profile 1 is the current one, so the name in memory has to change together with the stored
  // one.
  EXPECT_EQ("Annie", g_currentProfile.Name);  // the current profile
  EXPECT_EQ("Annie", Utf8(dlg.GetList()->GetItemText(0)));

  EXPECT_TRUE(dlg.EndLabelEdit(1, "Annie", false));  // duplicates are accepted
  EXPECT_EQ("Annie", StoredName(2));
  EXPECT_EQ("Annie", g_currentProfile.Name);

  for (const char* bad : {"..", "a/b", "c\\d"}) {
    SCOPED_TRACE(bad);
    ui().boxes.clear();
    ui().QueueAnswer(IDOK);
    EXPECT_FALSE(dlg.EndLabelEdit(1, bad, false));
    EXPECT_EQ("Annie", StoredName(2));
    ASSERT_EQ(1u, ui().boxes.size());
    // The expected text comes from the function that holds the naming rule, so the chooser must
    // show that rule's own message.
    EXPECT_EQ(DescribeProfileNameProblem(bad), ui().boxes[0].text);
    // Only ".." is two characters long, and its message must name \"..\". The slash and the
    // backslash, three characters each, share the message that names \"/\".
    EXPECT_NE(std::string::npos,
              ui().boxes[0].text.find(std::string(bad).size() == 2 ? "\"..\"" : "\"/\""));
  }

  // A name the name lookup could not read back (32 bytes, 16 characters) is
  // refused with the shared rule's message; 31 bytes are a name.
  std::string tooLong;
  // Each round adds one accented letter of two bytes in UTF-8, so 16 letters make 32 bytes. The
  // limit is counted in bytes and not in characters.
  for (int i = 0; i < 16; ++i) tooLong += "\xc3\xa9";
  ui().boxes.clear();
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(dlg.EndLabelEdit(1, wxString::FromUTF8(tooLong), false));
  EXPECT_EQ("Annie", StoredName(2));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(DescribeProfileNameProblem(tooLong), ui().boxes[0].text);
  EXPECT_NE(std::string::npos, ui().boxes[0].text.find("too long"));
  // Dropping the first letter leaves 30 bytes, and the "x" brings it to 31, the longest name
  // accepted.
  const std::string fits = tooLong.substr(2) + "x";
  EXPECT_TRUE(dlg.EndLabelEdit(1, wxString::FromUTF8(fits), false));
  std::string read;
  EXPECT_TRUE(GetProfileName(2, read));
  EXPECT_EQ(fits, read);
  // Puts the earlier name back, since the checks below expect it in the list.
  ASSERT_TRUE(dlg.EndLabelEdit(1, "Annie", false));

  // The key gone behind the chooser's back: a system error.
  ASSERT_EQ(0, RegDeleteTree(HKEY_CURRENT_USER, GetProfileKeyPath(2)));
  ui().boxes.clear();
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(dlg.EndLabelEdit(1, "Bo", false));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("The profile could not be renamed due to a system error.", ui().boxes[0].text);
  EXPECT_EQ(MB_OK | MB_ICONERROR, ui().boxes[0].flags);
  EXPECT_EQ("Annie", Utf8(dlg.GetList()->GetItemText(1)));

  // The store cannot write the new name: a system error too, and the
  // current profile keeps its name.
  BreakUserHive();
  ui().boxes.clear();
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(dlg.EndLabelEdit(0, "Ann", false));
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("The profile could not be renamed due to a system error.", ui().boxes[0].text);
  EXPECT_EQ("Annie", StoredName(1));
  EXPECT_EQ("Annie", g_currentProfile.Name);
  EXPECT_EQ("Annie", Utf8(dlg.GetList()->GetItemText(0)));
}

TEST_F(ProfileDialogsTest, EditAsksTheAdministratorTwiceWithSecurityOn) {
  AddProfile("0001", "Ann");
  AddProfile("0002", "Bob");
  EnableSecurity(1);
  COpenUserProfileDlg dlg;
  dlg.m_nProfileId = 1;
  dlg.Show();
  dlg.SelectItem(1);
  dlg.OnEdit();
  // OnEdit asks once, and the start of the label edit asks again, so a single press of Edit leads
  // to two log-ins.
  ASSERT_EQ(2u, security_.logIns.size());
  for (const auto& call : security_.logIns) {
    EXPECT_EQ(-1, call.first);
    EXPECT_EQ("This action must be performed by the Administrator.", call.second);
  }
  // EndEditLabel returns true only if an edit was under way, which shows that both log-ins let it
  // start. Its argument cancels the edit, so the stored name stays.
  EXPECT_TRUE(dlg.GetList()->EndEditLabel(true));
  EXPECT_EQ("Bob", StoredName(2));

  // Refused at the label edit itself: no edit starts.
  security_.logIns.clear();
  // The first answer lets OnEdit through and the second refuses the start of the label edit. The
  // false from EndEditLabel below shows that no edit was opened.
  security_.answers = {true, false};
  dlg.OnEdit();
  EXPECT_EQ(2u, security_.logIns.size());
  EXPECT_FALSE(dlg.GetList()->EndEditLabel(true));
}

TEST_F(ProfileDialogsTest, PasswordButtonOpensTheChangeForTheSelectedProfile) {
  AddProfile("0001", "Ann");
  AddProfile("0002", "Bob");
  COpenUserProfileDlg dlg;
  dlg.m_nProfileId = 1;
  dlg.Show();
  dlg.SelectItem(1);
  int seen = 0;
  // Runs when the chooser is about to show a dialog modally, and returns the answer for it. A
  // dialog of another type gets wxID_NONE, which is no answer.
  CAnswerDialogs answer([&](wxDialog* d) {
    auto* change = dynamic_cast<CChangePasswordDlg*>(d);
    if (!change) return int(wxID_NONE);
    change->Show();
    seen = 1;
    EXPECT_EQ("Bob", Utf8(change->GetProfileNameText()));
    EXPECT_EQ(&dlg, change->GetParent());
    return IDCANCEL;
  });
  dlg.OnPassword();
  // Without this check the test would pass even if the password dialog had not come up, because
  // the expectations inside the lambda would not have run.
  EXPECT_EQ(1, seen);
}

// ---- the password dialogs
// ----------------------------------------------------

TEST_F(ProfileDialogsTest, AuthenticationChecksTheAdministratorsPassword) {
  AddProfile("0001", "Ann");
  AddProfile("0002", "Bob");
  EnableSecurity(2);
  // -1 asks for the administrator, here profile 2, and so the dialog shows that profile's name.
  CAuthenticationDlg dlg(-1);
  dlg.Show();
  EXPECT_EQ(IDD_AUTHENTICATION, dlg.GetTemplateId());
  EXPECT_EQ("Enter Password", Utf8(dlg.GetTitle()));
  EXPECT_EQ("Enter your password.", Utf8(dlg.GetMessageText()));
  EXPECT_EQ("Bob", Utf8(dlg.GetProfileNameText()));
  EXPECT_TRUE(dlg.GetPasswordEdit()->HasFlag(wxTE_PASSWORD));

  // Two boxes will follow: one for the empty field, one for "Admin", which differs from the
  // password only in its first letter's case.
  ui().QueueAnswer(IDOK);
  ui().QueueAnswer(IDOK);
  dlg.OnOK();
  dlg.GetPasswordEdit()->ChangeValue("Admin");
  dlg.OnOK();
  EXPECT_TRUE(dlg.IsShown());
  EXPECT_EQ((std::vector<std::string>{"Please enter a password.", "Incorrect password."}),
            BoxTexts());
  EXPECT_EQ(MB_OK | MB_ICONERROR, ui().boxes[1].flags);
  dlg.GetPasswordEdit()->ChangeValue("admin");
  dlg.OnOK();
  EXPECT_FALSE(dlg.IsShown());
  EXPECT_EQ(IDOK, dlg.GetReturnCode());
}

TEST_F(ProfileDialogsTest, AuthenticationWithAMessageAndCancel) {
  AddProfile("0003", "Cy");
  EnableSecurity(3);
  // EnableSecurity(3) gave profile 3 the password "admin". This call gives it "cy", so the "admin"
  // typed below is refused.
  ASSERT_TRUE(SetProfilePassword("cy", 3));
  CAuthenticationDlg dlg(3, "Halvetra' security has been tampered with and will be disabled.");
  dlg.Show();
  // A message passed to the constructor selects the template with room for it. Without one, as in
  // the test before, IDD_AUTHENTICATION is used.
  EXPECT_EQ(IDD_AUTHENTICATION_MESSAGE, dlg.GetTemplateId());
  // Two lines high, and all of it inside the dialog.
  wxWindow* prompt = dlg.FindWindow(IDC_PASSWORD_PROMPT);
  ASSERT_NE(nullptr, prompt);
  EXPECT_LE(prompt->GetRect().GetRight(), dlg.GetClientSize().GetWidth());
  // The prompt must need at least two lines, and its best width must fit the width it was given,
  // or its text would be cut off.
  EXPECT_GE(prompt->GetBestSize().GetHeight(), 2 * dlg.GetCharHeight());
  EXPECT_LE(prompt->GetBestSize().GetWidth(), prompt->GetSize().GetWidth());
  EXPECT_EQ("Halvetra' security has been tampered with and will be disabled.",
            Utf8(dlg.GetMessageText()));
  EXPECT_EQ("Cy", Utf8(dlg.GetProfileNameText()));
  dlg.GetPasswordEdit()->ChangeValue("admin");  // another profile's password
  ui().QueueAnswer(IDOK);
  dlg.OnOK();
  EXPECT_TRUE(dlg.IsShown());
  dlg.Close();
  EXPECT_FALSE(dlg.IsShown());
  EXPECT_EQ(IDCANCEL, dlg.GetReturnCode());
}

TEST_F(ProfileDialogsTest, CreatePasswordChecksInOrder) {
  AddProfile("0002", "Bob");
  CEnterPasswordDlg dlg(2, nullptr);
  dlg.m_bCancelAllowed = true;
  dlg.Show();
  EXPECT_EQ("Create Password", Utf8(dlg.GetTitle()));
  EXPECT_EQ("Bob", Utf8(dlg.GetProfileNameText()));
  struct Step {
    const char* password;
    const char* verify;
    const char* message;
    wxWindow* focus;
    const char* verifyAfter;
  };
  // Each row passes the check before it and fails at the next. The first leaves the second field
  // as typed, while a mismatch empties it, and the focus goes to the field that must be filled in
  // again.
  const Step steps[] = {
      {"", "abc", "Please enter your password.", dlg.GetPasswordEdit(), "abc"},
      {"abc", "", "Please enter your password again in order to verify it.", dlg.GetVerifyEdit(),
       ""},
      {"abc", "ABC", "The passwords are different. Please verify your password again.",
       dlg.GetVerifyEdit(), ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.message);
    ui().boxes.clear();
    dlg.GetPasswordEdit()->ChangeValue(step.password);
    dlg.GetVerifyEdit()->ChangeValue(step.verify);
    ui().QueueAnswer(IDOK);
    dlg.OnOK();
    ASSERT_EQ(1u, ui().boxes.size());
    EXPECT_EQ(step.message, ui().boxes[0].text);
    EXPECT_EQ(step.verifyAfter, Utf8(dlg.GetVerifyEdit()->GetValue()));
    EXPECT_EQ(step.focus, wxWindow::FindFocus());
    EXPECT_TRUE(dlg.IsShown());
  }
  // None of the three refused attempts may have left a password behind.
  EXPECT_EQ(nullptr, FindPasswordEntry(2));
  ui().boxes.clear();
  dlg.GetPasswordEdit()->ChangeValue("abc");
  dlg.GetVerifyEdit()->ChangeValue("abc");
  dlg.OnOK();
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_EQ(IDOK, dlg.GetReturnCode());
  ASSERT_NE(nullptr, FindPasswordEntry(2));
  // The table holds a digest of the password, so the comparison is with the digest of what was
  // typed.
  EXPECT_EQ(ComputePasswordDigest("abc"), FindPasswordEntry(2)->Digest);
}

TEST_F(ProfileDialogsTest, CreatePasswordWithoutCancel) {
  AddProfile("0002", "Bob");
  CEnterPasswordDlg dlg(2, nullptr);
  dlg.Show();
  EXPECT_FALSE(dlg.GetCancelButton()->IsShown());
  const wxRect ok = dlg.GetOkButton()->GetRect();
  // With Cancel hidden, OK moves to the middle of the dialog. The halves are taken as doubles, and
  // one pixel of rounding is allowed.
  EXPECT_NEAR(dlg.GetClientSize().GetWidth() / 2.0, ok.x + ok.width / 2.0, 1.0);
  // m_bCancelAllowed was not set, so Cancel, Escape and closing the window must all leave the
  // dialog open.
  dlg.OnCancel();
  PressEscape(dlg);
  dlg.Close();
  EXPECT_TRUE(dlg.IsShown());

  // A store that cannot be written: the message, and still OK.
  g_passwordFilePath = home().Root() + "/missing/folder/M_962F9D94";
  dlg.GetPasswordEdit()->ChangeValue("pw");
  dlg.GetVerifyEdit()->ChangeValue("pw");
  ui().QueueAnswer(IDOK);
  dlg.OnOK();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(
      "The password could not be stored due to an unexpected error "
      "(tampering?)",
      ui().boxes[0].text);
  EXPECT_EQ(MB_OK | MB_ICONERROR, ui().boxes[0].flags);
  EXPECT_FALSE(dlg.IsShown());
  EXPECT_EQ(IDOK, dlg.GetReturnCode());
  EXPECT_EQ(nullptr, FindPasswordEntry(2));  // nothing stored, nothing in force
}

// The three password dialogs place Cancel left of OK, as every other
// dialog of the toolkit does.
TEST_F(ProfileDialogsTest, PasswordDialogsPlaceCancelLeftOfOK) {
  AddProfile("0001", "Ann");
  CAuthenticationDlg login(1);
  CEnterPasswordDlg create(1, nullptr);
  create.m_bCancelAllowed = true;
  CChangePasswordDlg change(1, nullptr);
  // The element type is spelled out because the three addresses have different types, from which
  // no common one could be deduced.
  for (CDialogEx* dialog : std::initializer_list<CDialogEx*>{&login, &create, &change}) {
    SCOPED_TRACE(FromWx(dialog->GetTitle()));
    dialog->Show();
    wxWindow* ok = dialog->FindWindow(IDOK);
    wxWindow* cancel = dialog->FindWindow(IDCANCEL);
    ASSERT_TRUE(ok && cancel);
    ASSERT_TRUE(cancel->IsShown());
    // GetRight is the last column inside the rectangle, so the two buttons may touch but not
    // overlap.
    EXPECT_LT(cancel->GetRect().GetRight(), ok->GetRect().x);
    EXPECT_EQ(ok->GetRect().y, cancel->GetRect().y);
    dialog->Hide();
  }
}

TEST_F(ProfileDialogsTest, CreatePasswordCancelWhenAllowed) {
  // Profile 2 is not in the store here, as only the cancel button and Escape are tested.
  CEnterPasswordDlg dlg(2, nullptr);
  dlg.m_bCancelAllowed = true;
  dlg.Show();
  EXPECT_TRUE(dlg.GetCancelButton()->IsShown());
  PressEscape(dlg);
  EXPECT_FALSE(dlg.IsShown());
  EXPECT_EQ(IDCANCEL, dlg.GetReturnCode());
}

TEST_F(ProfileDialogsTest, ChangePasswordChecksInOrder) {
  AddProfile("0001", "Ann");
  EnableSecurity(1);
  CChangePasswordDlg dlg(1, nullptr);
  dlg.Show();
  EXPECT_EQ("Change Password", Utf8(dlg.GetTitle()));
  EXPECT_EQ("Ann", Utf8(dlg.GetProfileNameText()));
  struct Step {
    const char *actual, *password, *verify, *message;
    wxWindow* focus;
  };
  // The checks run in the order of the rows: the three empty fields, then the current password,
  // then the comparison. The fourth row fails both of the last two and must report the wrong
  // password, so that check comes first.
  const Step steps[] = {
      {"", "", "", "Please enter your password.", dlg.GetActualEdit()},
      {"x", "", "", "Please enter your new password.", dlg.GetPasswordEdit()},
      {"x", "new", "", "Please enter your new password again in order to verify it.",
       dlg.GetVerifyEdit()},
      {"x", "new", "NEW", "Incorrect password.", dlg.GetActualEdit()},
      {"admin", "new", "NEW",
       "The new passwords are different. Please verify your new password "
       "again.",
       dlg.GetVerifyEdit()},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.message);
    ui().boxes.clear();
    dlg.GetActualEdit()->ChangeValue(step.actual);
    dlg.GetPasswordEdit()->ChangeValue(step.password);
    dlg.GetVerifyEdit()->ChangeValue(step.verify);
    ui().QueueAnswer(IDOK);
    dlg.OnOK();
    ASSERT_EQ(1u, ui().boxes.size());
    EXPECT_EQ(step.message, ui().boxes[0].text);
    EXPECT_EQ(step.focus, wxWindow::FindFocus());
    EXPECT_TRUE(dlg.IsShown());
  }
  EXPECT_TRUE(dlg.GetVerifyEdit()->GetValue().empty());  // cleared by the mismatch
  EXPECT_TRUE(VerifyProfilePassword("admin", 1));

  // The store cannot be written: the dialog stays.
  const std::string goodPath = g_passwordFilePath;
  g_passwordFilePath = home().Root() + "/missing/folder/M_962F9D94";
  ui().boxes.clear();
  // The last row left "admin" and "new" in the other two fields, so only the verification the
  // mismatch cleared has to be typed again.
  dlg.GetVerifyEdit()->ChangeValue("new");
  ui().QueueAnswer(IDOK);
  dlg.OnOK();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(
      "The password could not be stored due to an unexpected error "
      "(tampering?)",
      ui().boxes[0].text);
  EXPECT_TRUE(dlg.IsShown());
  // The password that could not be stored is not in force.
  EXPECT_TRUE(VerifyProfilePassword("admin", 1));
  EXPECT_FALSE(VerifyProfilePassword("new", 1));

  // With a writable path again the same fields are accepted as they stand, so the failed attempt
  // must not have cleared them.
  g_passwordFilePath = goodPath;
  ui().boxes.clear();
  ui().QueueAnswer(IDOK);
  dlg.OnOK();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("your password has been updated.", ui().boxes[0].text);
  EXPECT_EQ(MB_OK | MB_ICONINFORMATION, ui().boxes[0].flags);
  EXPECT_EQ(IDOK, dlg.GetReturnCode());
  // The new password is now in force and the old one no longer works. After the failed write it
  // was the other way round.
  EXPECT_TRUE(VerifyProfilePassword("new", 1));
  EXPECT_FALSE(VerifyProfilePassword("admin", 1));
}

// ---- the dialogs behind the access check
// -------------------------------------

TEST_F(ProfileDialogsTest, AccessCheckRunsTheRealDialogs) {
  AddProfile("0001", "Ann");
  AddProfile("0002", "Bob");
  EnableSecurity(1);
  CProfileSecurityDialogs dialogs;
  // Replaces the scripted answers with the real dialogs, so the check below runs through them from
  // end to end.
  SetProfileSecurityDialogs(&dialogs);
  std::vector<std::string> seen;
  CAnswerDialogs answer([&](wxDialog* d) {
    // The dialog is filled in and confirmed as a user would do it, and its own return code becomes
    // the answer. The type of each dialog decides which fields to fill.
    if (auto* login = dynamic_cast<CAuthenticationDlg*>(d)) {
      login->Show();
      seen.push_back("login " + std::to_string(login->GetProfileId()) + " " +
                     Utf8(login->GetMessageText()));
      login->GetPasswordEdit()->ChangeValue("admin");
      login->OnOK();
      login->Hide();
      return login->GetReturnCode();
    }
    if (auto* create = dynamic_cast<CEnterPasswordDlg*>(d)) {
      seen.push_back(std::string("create ") + (create->m_bCancelAllowed ? "cancel" : "no cancel"));
      create->Show();
      create->GetPasswordEdit()->ChangeValue("bob");
      create->GetVerifyEdit()->ChangeValue("bob");
      create->OnOK();
      return create->GetReturnCode();
    }
    return int(wxID_NONE);
  });
  // Profile 2 has no password, so access takes two steps: the administrator logs in, asked for as
  // -1, and then a new password is set in a dialog that may be cancelled.
  EXPECT_TRUE(CheckProfileAccess(2));
  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ("login -1 The Administrator must authorize the access to your profile.", seen[0]);
  EXPECT_EQ("create cancel", seen[1]);
  EXPECT_TRUE(VerifyProfilePassword("bob", 2));
  // dialogs is a local of this test, so the global pointer must be turned away from it before the
  // test returns.
  SetProfileSecurityDialogs(&security_);
}
