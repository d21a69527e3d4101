// The Add dialog: what each choice enables, the activity chosen on OK, the
// profile name checks, the administrator's refusal, the custom activities'
// Add, Edit and Delete as stored, and the activity filter box.
#include <gtest/gtest.h>

#include <string>

#include "core/profile/ProfileSecurity.h"
#include "core/db/TypedName.h"
#include "core/db/TypedNameRS.h"
#include "core/profile/UserProfile.h"
#include "platform/gui/WxText.h"
#include "shell/frame/FeatureTable.h"
#include "shell/dialogs/NewDlg.h"
#include "tests/core/DocDataFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "workouts/activity/NewActivityDlg.h"

namespace {

class NewDlgTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    // The security switch is global, so its old value is kept and put back. It is off by default
    // here, and the test of the refusal turns it on itself.
    savedSecurity_ = g_securityEnabled;
    g_securityEnabled = false;
  }
  void TearDown() override {
    g_securityEnabled = savedSecurity_;
    // The dialog was given a pointer to the document, so it has to go before the base class tears
    // that down.
    if (dlg_) dlg_->Destroy();
    wxYield();
    DocDataTest::TearDown();
  }
  CNewDlg& Open(int choice) {
    // TearDown destroys just the dialog held in dlg_, so a test should call Open once. Show is
    // used without a modal loop: the test runs on and reads the outcome from the return code.
    dlg_ = new CNewDlg(nullptr, &doc());
    // The choice is put in place before Show, and the pump then lets pending work, such as moving
    // the focus, finish before the test looks.
    dlg_->m_nChoice = choice;
    dlg_->Show();
    PumpIdle();
    return *dlg_;
  }
  // A custom activity as the store holds it; its Id.
  WORD AddActivity(const std::string& name, DWORD flags, LONG dataEx) {
    CTypedName activity(kTypeActivity);
    activity.Name = name;
    activity.Name_Flags = flags;
    activity.Name_Data_Ex = dataEx;
    // The Id returned below is not set here, so it is the one AddNewTypedName fills in.
    EXPECT_TRUE(doc().AddNewTypedName(activity));
    return activity.Id;
  }
  // Reads the record afresh from the database, so the tests compare what was stored and not what
  // the dialog holds.
  CTypedName Stored(WORD id) {
    CTypedName record;
    CTypedNameRS rs(db());
    EXPECT_TRUE(rs.FindExactTypedName(id, kTypeActivity, record));
    return record;
  }
  // Gives the first row with this text, or -1 if there is none. Rows move as activities are added,
  // chosen or deleted, so look the row up again after a change. Open must have been called.
  int RowOf(const std::string& text) {
    for (int row = 0; row < dlg_->m_pActivities->GetRowCount(); ++row)
      if (dlg_->m_pActivities->GetRowText(row) == text) return row;
    return -1;
  }

  CNewDlg* dlg_ = nullptr;
  bool savedSecurity_ = false;
};

TEST_F(NewDlgTest, EachChoiceEnablesItsControlsAndOkGivesTheChosenActivity) {
  // Stored before the dialog opens, so that it is there when the list is filled.
  AddActivity("Kettlebells", 0x16, 0);
  CNewDlg& dlg = Open(kNewWorkout);
  IActivityList& list = *dlg.m_pActivities;
  EXPECT_EQ("Add", FromWx(dlg.GetTitle()));
  EXPECT_EQ("Strength Training", list.GetRowText(0));
  EXPECT_EQ(0, list.GetSelectedRow());
  EXPECT_EQ(list.GetWindow(), wxWindow::FindFocus());
  EXPECT_TRUE(list.GetWindow()->IsEnabled());
  EXPECT_FALSE(dlg.m_wndName->IsEnabled());
  // Edit and Delete only for a custom activity.
  EXPECT_FALSE(dlg.m_wndEdit->IsEnabled());
  const int custom = RowOf("Kettlebells");
  ASSERT_GE(custom, 0);
  list.SelectItem(custom);
  // The selection was made in code, so the buttons are brought into line with it by hand.
  dlg.UpdateActivityButtons();
  EXPECT_TRUE(dlg.m_wndEdit->IsEnabled());
  EXPECT_TRUE(dlg.m_wndDelete->IsEnabled());

  const struct {
    int choice;
    bool workout, profile;
  } cases[] = {{kNewMeal, false, false}, {kNewHealth, false, false},
               {kNewProfile, false, true}, {kNewWorkout, true, false}};
  // Workout comes last in the table, which leaves the list enabled for the OK checks that follow.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    dlg.OnChoice(c.choice);
    EXPECT_EQ(c.workout, list.GetWindow()->IsEnabled());
    EXPECT_EQ(c.workout, dlg.m_wndApplyFilter->IsEnabled());
    EXPECT_EQ(c.workout, dlg.m_wndAdd->IsEnabled());
    EXPECT_EQ(c.profile, dlg.m_wndName->IsEnabled());
    EXPECT_EQ(c.profile, dlg.m_wndNameLabel->IsEnabled());
  }

  // OK: the row's item data, and the row heads the list.
  const DWORD data = list.GetRowData(custom);
  // The row data packs two values: the flags in the high word and, for a custom activity, the
  // negated Id in the low word. With flags 0x16 and Id 5 it would be 0x0016FFFB.
  EXPECT_EQ(0x16u << 16, data & 0xFFFF0000u);
  EXPECT_LT(static_cast<std::int16_t>(data & 0xFFFF), 0);
  // Cleared first, so that the code read afterwards can only come from this OnOK.
  dlg.SetReturnCode(0);
  dlg.OnOK();
  EXPECT_EQ(IDOK, dlg.GetReturnCode());
  EXPECT_EQ(static_cast<int>(data), dlg.m_nActivity);
  EXPECT_EQ("Kettlebells", list.GetRowText(0));

  // No activity selected: nothing is added.
  list.SelectItem(-1);
  ASSERT_EQ(-1, list.GetSelectedRow());
  dlg.SetReturnCode(0);
  dlg.OnOK();
  EXPECT_EQ(IDCANCEL, dlg.GetReturnCode());
}

TEST_F(NewDlgTest, AProfileNeedsTheAdministratorAndANameTheRuleAccepts) {
  // Opens on Meal, so that ending up on Workout shows a real move and not a choice left as it was.
  CNewDlg& dlg = Open(kNewMeal);
  // Security on and nobody to ask: refused, back to Workout.
  g_securityEnabled = true;
  dlg.OnChoice(kNewProfile);
  EXPECT_EQ(kNewWorkout, dlg.m_nChoice);
  EXPECT_TRUE(dlg.m_wndRadios[kNewWorkout]->GetValue());
  EXPECT_TRUE(dlg.m_pActivities->GetWindow()->IsEnabled());
  EXPECT_EQ(0, dlg.m_pActivities->GetSelectedRow());
  g_securityEnabled = false;

  dlg.OnChoice(kNewProfile);
  EXPECT_EQ(kNewProfile, dlg.m_nChoice);
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {{"", false}, {"..", false}, {"a/b", false}, {"Bob", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui().boxes.clear();
    // A refused name brings up one message box, which needs its answer queued beforehand. An
    // accepted name must show none.
    if (!c.accepted) ui().QueueAnswer(IDOK);
    dlg.m_wndName->SetValue(c.name);
    dlg.SetReturnCode(0);
    dlg.OnOK();
    // A return code still at 0 means that the dialog did not end and the user can correct the
    // name.
    EXPECT_EQ(c.accepted ? IDOK : 0, dlg.GetReturnCode());
    EXPECT_EQ(c.accepted ? 0u : 1u, ui().boxes.size());
    if (!c.accepted) {
      // The empty name has a message of its own; the other refused names get the text that the
      // name check supplies.
      EXPECT_EQ(*c.name ? DescribeProfileNameProblem(c.name)
                        : "Please enter a profile in order to use Halvetra",
                ui().boxes[0].text);
    }
  }
  EXPECT_EQ("Bob", dlg.m_strName);
}

TEST_F(NewDlgTest, CustomActivitiesAreAddedEditedAndDeletedInTheStore) {
  // The low word 0x48 is 72, the factor 7.2 in tenths. The 5 in the high word is there to show
  // that an edit leaves it alone.
  const WORD edited = AddActivity("Yoga", 0x16, 0x00050048);
  CNewDlg& dlg = Open(kNewWorkout);
  IActivityList& list = *dlg.m_pActivities;

  // Add.
  {
    CAnswerDialogs editor([](wxDialog* dialog) {
      auto* activity = dynamic_cast<CNewActivityDlg*>(dialog);
      // The cast gives both returns the type int, as a lambda without a declared return type
      // requires.
      if (!activity) return int(wxID_NONE);
      activity->m_strName = "Pilates";
      activity->m_nKind = 1;
      activity->m_dwIconColor = 0x00FF00;
      activity->m_fFactor = 7.25f;
      return IDOK;
    });
    dlg.OnAddActivity();
  }
  const int added = list.GetSelectedRow();
  ASSERT_GE(added, 0);
  EXPECT_EQ("Pilates", list.GetRowText(added));
  // Undoes the packing of the row data: the low word is read as a signed number and negated, so
  // 0xFFFB would give Id 5.
  const WORD id = static_cast<WORD>(-static_cast<std::int16_t>(list.GetRowData(added) & 0xFFFF));
  const CTypedName pilates = Stored(id);
  EXPECT_EQ(kTypeActivity, pilates.Type);
  EXPECT_EQ(3u, pilates.Name_Flags & 3u);
  EXPECT_EQ(0x00FF00, pilates.Name_Data);
  // 7.25 is 72.5 in tenths, and the stored whole number is 72.
  EXPECT_EQ(72, pilates.Name_Data_Ex);

  // Edit: the kind bit and the factor's low word change, the rest stays.
  list.SelectItem(RowOf("Yoga"));
  // Copied out while the editor is open, because its fields are checked after it has closed.
  std::string shownName;
  short shownEditing = 0;
  float shownFactor = 0;
  {
    CAnswerDialogs editor([&](wxDialog* dialog) {
      auto* activity = dynamic_cast<CNewActivityDlg*>(dialog);
      if (!activity) return int(wxID_NONE);
      shownName = activity->m_strName;
      shownEditing = activity->m_nEditing;
      shownFactor = activity->m_fFactor;
      activity->m_nKind = 1;
      activity->m_fFactor = 3.5f;
      return IDOK;
    });
    dlg.OnEditActivity();
  }
  EXPECT_EQ("Yoga", shownName);
  EXPECT_NE(0, shownEditing);  // the stored activity is edited
  EXPECT_FLOAT_EQ(7.2f, shownFactor);
  const CTypedName yoga = Stored(edited);
  // Kind 1 sets the lowest bit, turning 0x16 into 0x17. Below, 3.5 becomes 35, or 0x23, in the low
  // word, beside the untouched 5.
  EXPECT_EQ(0x17u, yoga.Name_Flags);
  EXPECT_EQ(0x00050023, yoga.Name_Data_Ex);
  EXPECT_EQ(0x17u, list.GetRowData(RowOf("Yoga")) >> 16);

  // Delete asks, then clears the in-use bit and removes the row.
  list.SelectItem(RowOf("Yoga"));
  // The question is asked inside OnDeleteActivity, so the answer has to be waiting before the
  // call.
  ui().QueueAnswer(IDYES);
  dlg.OnDeleteActivity();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Are you sure you want to delete \"Yoga\"?", ui().boxes[0].text);
  EXPECT_EQ(-1, RowOf("Yoga"));
  // The record can still be found after the delete; what has gone is the bit of value 4.
  EXPECT_EQ(0u, Stored(edited).Name_Flags & 4u);
}

TEST_F(NewDlgTest, TheFilterBoxReloadsTheListAndSavesTheSettingAtOnce) {
  // A profile is created, saved, closed and opened again as the current one, so that the dialog
  // has a stored profile to write its setting to.
  CUserProfile profile;
  ASSERT_TRUE(profile.CreateProfile("Ann"));
  profile.SaveSettings();
  const int id = profile.Id;
  profile.CloseKey();
  g_currentProfile = CUserProfile();
  ASSERT_TRUE(g_currentProfile.OpenProfile(id));
  g_currentProfile.LoadSettings();
  // The two activities differ in the bit of value 2: 0x06 has it and passes the filter, 0x04 lacks
  // it and is hidden.
  AddActivity("Hidden", 0x04, 0);
  AddActivity("Shown", 0x06, 0);
  CNewDlg& dlg = Open(kNewWorkout);
  const int all = dlg.m_pActivities->GetRowCount();
  EXPECT_GE(RowOf("Hidden"), 0);
  dlg.m_wndApplyFilter->SetValue(true);
  // SetValue sends no event, so the handler is called by hand. No OK follows, which shows that the
  // setting is saved straight away.
  dlg.OnApplyFilter();
  EXPECT_EQ(1, g_currentProfile.ApplyFilterOnNew);
  EXPECT_EQ(-1, RowOf("Hidden"));
  EXPECT_GE(RowOf("Shown"), 0);
  EXPECT_LT(dlg.m_pActivities->GetRowCount(), all);
  // Saved: the profile's stored value says so.
  CUserProfile stored;
  // Read through a second profile object, since the current one would show the new value even if
  // it had not been saved.
  ASSERT_TRUE(stored.OpenProfile(id));
  stored.LoadSettings();
  EXPECT_EQ(1, stored.ApplyFilterOnNew);
}

}  // namespace
