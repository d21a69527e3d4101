// "Choose Activity": OK and the double click, the recently used order kept
// per profile, the activity filter box, the stored-workout form with its
// time and its check, and the layout when resized.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/ListViewHelpers.h"
#include "core/text/LocaleFormat.h"
#include "core/gui/ActivityImageList.h"
#include "platform/Registry.h"
#include "tests/core/DocDataFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "workouts/WorkoutFeatures.h"
#include "workouts/activity/ChooseActivityDlg.h"

namespace {

const char kProfileKey[] = "Software\\Quorvel\\ZOLM\\Profiles\\0001";

class ChooseActivityTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
    g_currentProfile.ApplyFilterOnNew = 0;
  }
  void TearDown() override {
    if (dlg_) dlg_->Destroy();
    wxYield();
    g_currentProfile.ApplyFilterOnNew = 0;
    DocDataTest::TearDown();
  }
  CChooseActivityDlg& Open(std::int16_t preset = 0) {
    if (dlg_) dlg_->Destroy();
    dlg_ = new CChooseActivityDlg(&doc(), nullptr);
    dlg_->m_nActivity = preset;
    dlg_->Show();
    PumpIdle();
    return *dlg_;
  }
  // Closes and destroys the dialog (its list saves the recent block).
  void Close() {
    dlg_->Destroy();
    dlg_ = nullptr;
    wxYield();
  }
  std::string Row(int row) { return dlg_->m_wndList->GetItemText(row, 0); }
  int Selected() { return dlg_->m_wndList->GetSelectedRow(); }
  void DoubleClickAt(const wxPoint& point) {
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetPosition(point);
    dlg_->m_wndList->OnLButtonDblClk(click);
  }

  CChooseActivityDlg* dlg_ = nullptr;
};

TEST_F(ChooseActivityTest, OkAndDoubleClickTakeARowThatHeadsTheRecentBlock) {
  CChooseActivityDlg& dlg = Open(7);
  EXPECT_EQ("Strength Training", Row(0));
  ASSERT_EQ("Walking", Row(Selected()));
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == dlg.m_wndList; }));

  // Nothing selected: OK cancels and leaves the activity as it was.
  ClearListSelection(*dlg.m_wndList);
  dlg.OnOK();
  EXPECT_EQ(IDCANCEL, dlg.GetReturnCode());
  EXPECT_EQ(7, dlg.m_nActivity);

  // A double click on a row is OK.
  const int walking = dlg.m_wndList->FindActivityItem(7);
  dlg.m_wndList->SelectItem(walking);
  wxRect rect;
  dlg.m_wndList->GetItemRect(walking, rect, LVIR_BOUNDS);
  DoubleClickAt(wxPoint(40, rect.y + rect.height / 2));
  EXPECT_EQ(IDOK, dlg.GetReturnCode());
  EXPECT_EQ(7, dlg.m_nActivity);
  Close();

  // Stored for the profile; the next chooser lists it first.
  HKEY key;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER,
                          std::string(kProfileKey) +
                              "\\Settings\\{1DD976DD-285B-4BBA-B1F7-136FC634A1D0}",
                          key));
  RegValue raw;
  ASSERT_EQ(0, RegQueryValue(key, "CachedItems", raw));
  EXPECT_EQ(REG_MULTI_SZ, raw.type);
  EXPECT_EQ(std::string("Walking\0\0", 9), std::string(raw.data.begin(), raw.data.end()));
  Open();
  EXPECT_EQ("Walking", Row(0));
  EXPECT_EQ("Strength Training", Row(1));
  EXPECT_EQ(-1, Selected());

  // Through the shell's entry point, answered as the dialog opens.
  std::int16_t activity = 0;
  {
    CAnswerDialogs answer([](wxDialog* dialog) {
      auto* chooser = dynamic_cast<CChooseActivityDlg*>(dialog);
      if (!chooser) return static_cast<int>(wxID_NONE);
      chooser->Show();
      chooser->m_wndList->SelectItem(chooser->m_wndList->FindActivityItem(4));
      chooser->OnOK();
      chooser->Hide();
      return chooser->GetReturnCode();
    });
    EXPECT_EQ(IDOK, RunChooseActivityDlg(nullptr, &doc(), &activity));
  }
  EXPECT_EQ(4, activity);
  {
    CAnswerDialogs answer([](wxDialog* dialog) {
      auto* chooser = dynamic_cast<CChooseActivityDlg*>(dialog);
      if (!chooser) return static_cast<int>(wxID_NONE);
      chooser->Show();
      ClearListSelection(*chooser->m_wndList);
      chooser->OnOK();
      chooser->Hide();
      return chooser->GetReturnCode();
    });
    EXPECT_EQ(IDCANCEL, RunChooseActivityDlg(nullptr, &doc(), &activity));
  }
  EXPECT_EQ(4, activity);
}

// OK is offered only while an activity is selected: with none it would close
// the dialog and the command would end without a word.
TEST_F(ChooseActivityTest, OkIsEnabledOnlyWhileAnActivityIsSelected) {
  CChooseActivityDlg& dlg = Open();
  wxWindow* ok = dlg.FindWindow(wxID_OK);
  ASSERT_NE(nullptr, ok);
  const auto okEnabledAfterIdle = [&] {
    PumpIdle();
    return ok->IsEnabled();
  };
  ASSERT_EQ(-1, Selected());
  EXPECT_FALSE(okEnabledAfterIdle());

  dlg.m_wndList->SelectItem(dlg.m_wndList->FindActivityItem(4));
  EXPECT_TRUE(okEnabledAfterIdle());

  ClearListSelection(*dlg.m_wndList);
  EXPECT_FALSE(okEnabledAfterIdle());

  // A refill by the filter box drops the selection with the rows.
  dlg.m_wndList->SelectItem(dlg.m_wndList->FindActivityItem(4));
  ASSERT_TRUE(okEnabledAfterIdle());
  dlg.m_wndApplyFilter->SetValue(true);
  dlg.OnApplyFilter();
  EXPECT_EQ(dlg.m_wndList->GetNextItem(-1, LVNI_SELECTED) >= 0, okEnabledAfterIdle());

  // A preset activity is selected as the dialog opens: OK is there at once.
  Close();
  EXPECT_TRUE([&] {
    Open(7);
    ok = dlg_->FindWindow(wxID_OK);
    return okEnabledAfterIdle();
  }());
}

// A keyboard user picks by typing the name's start: letters typed within a
// second make one name, the same letter again steps to the next name, and a
// pause starts a new name.
TEST_F(ChooseActivityTest, TypingTheNamesStartSelectsIt) {
  CChooseActivityDlg& dlg = Open();
  long stamp = 10000;
  auto type = [&](char letter, long after) {
    stamp += after;
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = letter;
    key.m_uniChar = static_cast<wxChar>(letter);
    key.SetTimestamp(stamp);
    dlg.m_wndList->OnChar(key);
    return Selected() >= 0 ? Row(Selected()) : std::string();
  };
  EXPECT_EQ("Road cycling", type('r', 0));
  EXPECT_EQ("Running", type('u', 200));
  EXPECT_EQ("Road cycling", type('R', 1500));  // after a pause: from the next row on, round the end
  EXPECT_EQ("Rowing", type('r', 300));         // the same letter: the next R
  EXPECT_EQ("Rowing", type('x', 1500));        // no name starts so: the selection stays
  PumpIdle();
  EXPECT_TRUE(dlg.FindWindow(wxID_OK)->IsEnabled());
  EXPECT_EQ((std::vector<int>{0, 2, -1, 1}), (std::vector<int>{FindRowByPrefix({"Run", "Row", "run"}, "ru", 0),
                                                               FindRowByPrefix({"Run", "Row", "run"}, "ru", 1),
                                                               FindRowByPrefix({"Run", "Row"}, "x", 0),
                                                               FindRowByPrefix({"Run", "Row"}, "ro", 2)}));
}

TEST_F(ChooseActivityTest, ApplyFilterRefillsTheListAndStoresTheChoiceAtOnce) {
  for (int activity = 1; activity <= 30; ++activity) doc().SetActivityInFilter(FALSE, activity, FALSE);
  doc().SetActivityInFilter(FALSE, 4, TRUE);
  doc().SetActivityInFilter(FALSE, 8, TRUE);
  g_currentProfile.ApplyFilterOnNew = 1;

  // Walking is hidden by the filter: not selected, now or after unchecking.
  CChooseActivityDlg& dlg = Open(7);
  EXPECT_TRUE(dlg.m_wndApplyFilter->GetValue());
  ASSERT_EQ(2, dlg.m_wndList->GetItemCount());
  EXPECT_EQ("Strength Training", Row(0));
  EXPECT_EQ("Running", Row(1));
  EXPECT_EQ(-1, Selected());

  dlg.m_wndApplyFilter->SetValue(false);
  dlg.OnApplyFilter();
  EXPECT_EQ(30, dlg.m_wndList->GetItemCount());
  EXPECT_EQ(-1, Selected());
  EXPECT_EQ(0, g_currentProfile.ApplyFilterOnNew);
  HKEY key;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, std::string(kProfileKey) + "\\Runtime", key));
  DWORD stored = 9;
  EXPECT_EQ(RegRead::Ok, RegGetDword(key, "ApplyFilterOnNew", stored));
  EXPECT_EQ(0u, stored);

  dlg.m_wndApplyFilter->SetValue(true);
  dlg.OnApplyFilter();
  EXPECT_EQ(2, dlg.m_wndList->GetItemCount());
  EXPECT_EQ(RegRead::Ok, RegGetDword(key, "ApplyFilterOnNew", stored));
  EXPECT_EQ(1u, stored);
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == dlg.m_wndList; }));

  // A double click on the empty space below the two rows does nothing;
  // Enter on a selected row is OK.
  dlg.m_wndList->SelectItem(1);
  dlg.SetReturnCode(0);
  DoubleClickAt(wxPoint(20, dlg.m_wndList->GetClientSize().y - 2));
  EXPECT_TRUE(dlg.IsShown());
  EXPECT_EQ(0, dlg.GetReturnCode());
  wxKeyEvent enter(wxEVT_KEY_DOWN);
  enter.m_keyCode = WXK_RETURN;
  dlg.m_wndList->OnKeyDown(enter);
  EXPECT_EQ(IDOK, dlg.GetReturnCode());
  EXPECT_EQ(4, dlg.m_nActivity);
}

TEST_F(ChooseActivityTest, StoredWorkoutFormShowsItsTimeAndTheFollowingCheck) {
  const CTime when(2009, 3, 7, 6, 5, 30);
  EXPECT_EQ(FormatLongDate(when) + ", at " + FormatTimeOfDayShort(when),
            FormatChooseActivityTime(when));

  for (int following : {0, 1}) {
    SCOPED_TRACE(following);
    auto* dlg = new CChooseActivityDlg(when, &doc(), nullptr);
    dlg_ = dlg;
    dlg->m_nUseForFollowing = following;
    dlg->Show();
    PumpIdle();
    EXPECT_EQ("Choose an activity for the workout.", dlg->m_wndTitle->GetLabel());
    EXPECT_EQ(wxString::FromUTF8(FormatChooseActivityTime(when)), dlg->m_wndTime->GetLabel());
    EXPECT_EQ(following != 0, dlg->m_wndUseForFollowing->IsEnabled());
    EXPECT_EQ(following != 0, dlg->m_wndUseForFollowing->GetValue());
    dlg->m_wndList->SelectItem(0);
    dlg->OnOK();
    EXPECT_EQ(IDOK, dlg->GetReturnCode());
    EXPECT_EQ(following, dlg->m_nUseForFollowing);
    Close();
  }

  // The new-workout form has neither; both keep their placement, and the
  // list stretches while the boxes keep to the bottom left and the buttons
  // to the centre.
  CChooseActivityDlg& dlg = Open();
  EXPECT_EQ("Choose an activity for the new workout.", dlg.m_wndTitle->GetLabel());
  EXPECT_EQ(nullptr, dlg.m_wndTime);
  EXPECT_EQ(nullptr, dlg.m_wndUseForFollowing);
  ASSERT_TRUE(PumpShown(&dlg));
  const wxSize list = dlg.m_wndList->GetSize();
  const wxPoint box = dlg.m_wndApplyFilter->GetPosition();
  wxWindow* ok = dlg.FindWindow(wxID_OK);
  const wxPoint okAt = ok->GetPosition();
  dlg.SetSize(dlg.GetSize() + wxSize(80, 60));
  dlg.ArrangeLayout();
  PumpIdle();
  EXPECT_EQ(list + wxSize(80, 60), dlg.m_wndList->GetSize());
  EXPECT_EQ(box + wxPoint(0, 60), dlg.m_wndApplyFilter->GetPosition());
  EXPECT_EQ(okAt + wxPoint(40, 60), ok->GetPosition());
  dlg.CloseDialog(IDCANCEL);
  HKEY key;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER,
                          std::string(kAppKey) + "\\Settings\\" + CChooseActivityDlg::kPlacementKey,
                          key));
  DWORD value = 0;
  EXPECT_EQ(RegRead::Ok, RegGetDword(key, "cx", value));
}

}  // namespace
