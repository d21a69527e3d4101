// The named-item editors on a real diary: locations, courses and exercises
// stored as OK stores them, the refusals, the course spin, the muscle chart,
// and the two mends: typed text survives a spin, and a deleted item that is
// stored again is in use in the file.
#include <gtest/gtest.h>
#include <wx/button.h>

#include <string>

#include "controls/MsgBox.h"
#include "core/db/TypedNameRS.h"
#include "core/profile/UserProfile.h"
#include "core/text/Units.h"
#include "platform/gui/WxText.h"
#include "tests/support/GuiPump.h"
#include "tests/workouts/GearsFixture.h"
#include "workouts/items/NamedItemRules.h"
#include "workouts/items/gui/TypedNameCourseDlg.h"
#include "workouts/items/gui/TypedNameDlg.h"
#include "workouts/items/gui/TypedNameExerciseDlg.h"

namespace {

// Fills in the controls of the location, course and exercise dialogs, calls their handlers
// directly, and checks what ends up in the Typed_Name table. A test puts an item in place with
// Store, shows a dialog on it with Open, and after OnOK reads the row back by SQL or through a new
// recordset. Message boxes are answered from the ui() queue or by a CMsgBox answerer, and either
// has to be set before the call that raises the box. Units and decimals come from the global
// g_currentProfile, so a test sets them before it opens the dialog that shows them.
constexpr char kEnterName[] = "Please enter a name.";

// Presses the box's button that answers `result`.
void Answer(CMsgBox& box, int result) {
  // A hidden slot is passed over even if its result matches, so the answer is one that a user
  // could click. The event is handled at once, inside this call.
  for (int slot = 0; slot < 5; ++slot) {
    wxButton* button = box.GetSlot(slot);
    if (!button->IsShown() || box.m_nResults[slot] != result) continue;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    return;
  }
  ADD_FAILURE() << "no button answers " << result;
}

class NamedItemEditors : public GearsTest {
 protected:
  // The answerer holds references to the test body's locals, which are gone by now, so it is
  // dropped before the dialog is destroyed. Destroy on a top-level window defers the deletion; the
  // yield lets pending work run before the base fixture, whose doc() the dialogs use, is torn
  // down.
  void TearDown() override {
    CMsgBox::SetAnswererForTest({});
    if (dlg_) dlg_->Destroy();
    wxYield();
    GearsTest::TearDown();
  }
  // Returns the concrete type while dlg_ keeps the base pointer, so Dialog must derive from
  // CTypedNameDlg. The dialog opened before is destroyed here, so pointers to it or its controls
  // must not be used afterwards. Show is modeless, which is why the tests read GetReturnCode
  // instead of a ShowModal result.
  template <class Dialog>
  Dialog* Open(Dialog* dlg) {
    if (dlg_) dlg_->Destroy();
    dlg_ = dlg;
    dlg_->Show();
    return dlg;
  }
  // The flags are compared after the add, so the second write is made just when the item does not
  // already carry the wanted ones. The returned copy has the Id with which the tests open their
  // dialogs.
  CTypedName Store(WORD type, const std::string& name, DWORD flags = kNameFlagInUse) {
    CTypedName item(type);
    item.Name = name;
    EXPECT_TRUE(doc().AddNewTypedName(item));
    if (flags != item.Name_Flags) {
      item.Name_Flags = flags;
      EXPECT_TRUE(db().StampAndUpdateTypedName(item, -1));
    }
    return item;
  }
  // The columns go into the SQL as they stand, so a caller can join several with '|' and compare a
  // whole row as one string.
  std::string Row(WORD id, const std::string& columns) {
    return "SELECT " + columns + " FROM Typed_Name WHERE Id=" + std::to_string(id);
  }
  // Focus may arrive only after events have run, hence the polling for up to two seconds. A
  // focused direct child counts too, since a composite control can pass the focus to an inner
  // window.
  bool HasFocus(wxWindow* window) {
    return PumpUntil([window] {
      wxWindow* focus = wxWindow::FindFocus();
      return focus == window || (focus && focus->GetParent() == window);
    }, std::chrono::seconds(2));
  }

  CTypedNameDlg* dlg_ = nullptr;
};

TEST_F(NamedItemEditors, LocationIsAddedTrimmedStoredOnlyWhenChangedAndReactivated) {
  auto* dlg = Open(new CTypedNameDlg(CTypedNameDlg::IDD, 5, 0, &doc(), nullptr));
  EXPECT_EQ(50, CTypedNameDlg::kMaxName);
  // Blanks alone count as no name: the dialog refuses, puts the focus on the name field and does
  // not end with IDOK.
  dlg->m_wndName->ChangeValue("   ");
  ui().QueueAnswer(IDOK);
  dlg->OnOK();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(kEnterName, ui().boxes[0].text);
  EXPECT_TRUE(HasFocus(dlg->m_wndName));
  EXPECT_NE(IDOK, dlg->GetReturnCode());

  dlg->m_wndName->ChangeValue("  Gym\t");
  dlg->m_wndNotes->ChangeValue("by the river");
  dlg->OnOK();
  ASSERT_EQ(IDOK, dlg->GetReturnCode());
  EXPECT_EQ(10001, dlg->m_typedName.Id);
  EXPECT_EQ("Gym|by the river|4|5", QueryText(Row(10001, "Name||'|'||Notes||'|'||Name_Flags||'|'||Type")));

  // Unchanged: nothing is written.
  ASSERT_EQ(0, Exec("UPDATE Typed_Name SET Last_Modified=1 WHERE Id=10001"));
  // Last_Modified was set to 1 by hand, a value that a stamped write would replace, so finding it
  // again after OK shows that the row was left alone.
  dlg = Open(new CTypedNameDlg(CTypedNameDlg::IDD, 5, 10001, &doc(), nullptr));
  EXPECT_EQ("Gym", FromWx(dlg->m_wndName->GetValue()));
  dlg->OnOK();
  EXPECT_EQ(IDOK, dlg->GetReturnCode());
  EXPECT_EQ(1, QueryInt(Row(10001, "Last_Modified")));

  // A deleted location stored again is in use in the file.
  const CTypedName gone = Store(5, "Pool", 0);
  // Nothing is edited here. The cleared in-use flag alone must make OK write the row, unlike the
  // unchanged item above.
  dlg = Open(new CTypedNameDlg(CTypedNameDlg::IDD, 5, gone.Id, &doc(), nullptr));
  dlg->OnOK();
  ASSERT_EQ(IDOK, dlg->GetReturnCode());
  // A recordset of its own reads the row from the database, not from what the dialog has in
  // memory.
  CTypedNameRS fresh(db());
  CTypedName back;
  ASSERT_TRUE(fresh.FindExactTypedName(gone.Id, 5, back));
  EXPECT_EQ(kNameFlagInUse, back.Name_Flags & kNameFlagInUse);
}

TEST_F(NamedItemEditors, CourseShowsTheOldFormStoresTheNewAndSpinsWhatWasTyped) {
  CTypedName course = Store(kTypeCourse, "Lake loop");
  // The old form packs everything into Name_Data. The high word is 1 | 8 << 4 = 0x81, with unit 1
  // (km) in the low four bits and pace 8 (per 500m) above them; the low word 123 is the distance
  // in tenths, shown as 12.3.
  course.Name_Data = (1 | 8 << 4) << 16 | 123;
  course.Notes = "flat";
  ASSERT_TRUE(db().StampAndUpdateTypedName(course, -1));
  g_currentProfile.Use2DecWithDist = 0;
  auto* dlg = Open(new CTypedNameCourseDlg(&doc(), course.Id, nullptr));
  EXPECT_EQ("Course", FromWx(dlg->GetTitle()));
  const std::vector<std::string> units = {"mi", "km", "m", "f", "yd"};
  ASSERT_EQ(units.size(), dlg->m_wndUnit->GetCount());
  for (size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i], FromWx(dlg->m_wndUnit->GetString(i)));
  ASSERT_EQ(9u, dlg->m_wndPace->GetCount());
  EXPECT_EQ("mi/h", FromWx(dlg->m_wndPace->GetString(0)));
  EXPECT_EQ("per 500m", FromWx(dlg->m_wndPace->GetString(8)));
  EXPECT_EQ("12.3", FromWx(dlg->m_wndDistance->GetValue()));
  EXPECT_EQ(1, dlg->m_wndUnit->GetSelection());
  EXPECT_EQ(8, dlg->m_wndPace->GetSelection());
  EXPECT_EQ(CTypedNameCourseDlg::SpinAccelTable(false).size(), dlg->m_wndSpin->GetAccel().size());

  // A spin keeps the typed name and notes and steps the typed distance.
  dlg->m_wndName->ChangeValue("Lake loop long");
  dlg->m_wndNotes->ChangeValue("hilly");
  dlg->m_wndDistance->ChangeValue("20");
  // The delta counts hundredths even while one decimal is shown: 20 plus 100 hundredths gives
  // 21.0.
  dlg->m_wndSpin->onDelta(100);
  EXPECT_EQ("Lake loop long", FromWx(dlg->m_wndName->GetValue()));
  EXPECT_EQ("hilly", FromWx(dlg->m_wndNotes->GetValue()));
  EXPECT_EQ("21.0", FromWx(dlg->m_wndDistance->GetValue()));
  // The distance goes back to its first value, so the stored row below shows the change of form
  // alone.
  dlg->m_wndDistance->ChangeValue("12.3");
  dlg->OnOK();
  ASSERT_EQ(IDOK, dlg->GetReturnCode());
  // In the new form the high word keeps unit and pace, the low word is 0, and the distance moves
  // to Name_Data_Ex in thousandths: 12.3 becomes 12300. Flag 0x10 is set along with it.
  EXPECT_EQ(std::to_string((1 | 8 << 4) << 16) + "|12300|16|Lake loop long|hilly",
            QueryText(Row(course.Id, "Name_Data||'|'||Name_Data_Ex||'|'||(Name_Flags&0x10)||'|'||Name||'|'||Notes")));

  // Two decimals; a spin with an empty name refuses.
  g_currentProfile.Use2DecWithDist = 1;
  dlg = Open(new CTypedNameCourseDlg(&doc(), course.Id, nullptr));
  EXPECT_EQ("12.30", FromWx(dlg->m_wndDistance->GetValue()));
  EXPECT_EQ(CTypedNameCourseDlg::SpinAccelTable(true).size(), dlg->m_wndSpin->GetAccel().size());
  dlg->m_wndDistance->ChangeValue("12.34");
  dlg->m_wndSpin->onDelta(5);
  EXPECT_EQ("12.39", FromWx(dlg->m_wndDistance->GetValue()));
  dlg->m_wndName->ChangeValue("");
  ui().QueueAnswer(IDOK);
  // The spin makes the same name check as OK and stops there, so the distance stays at 12.39.
  dlg->m_wndSpin->onDelta(5);
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(kEnterName, ui().boxes[0].text);
  EXPECT_EQ("12.39", FromWx(dlg->m_wndDistance->GetValue()));
  g_currentProfile.Use2DecWithDist = 0;
}

// A new course starts in the profile's units, and OK stores those; in
// English units miles and mi/h.
TEST_F(NamedItemEditors, NewCourseStartsInTheProfilesUnits) {
  struct Case {
    int prefUnits;
    const char* unit;
    const char* pace;
  } cases[] = {{1, "km", "km/h"}, {0, "mi", "mi/h"}};
  // The profile is global, so the old preference is kept and put back after the loop.
  const int saved = g_currentProfile.PrefUnits;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    g_currentProfile.PrefUnits = c.prefUnits;
    auto* dlg = Open(new CTypedNameCourseDlg(&doc(), 0, nullptr));
    EXPECT_EQ(c.unit, FromWx(dlg->m_wndUnit->GetStringSelection()));
    EXPECT_EQ(c.pace, FromWx(dlg->m_wndPace->GetStringSelection()));
    dlg->m_wndName->ChangeValue(std::string("Loop ") + c.unit);
    dlg->m_wndDistance->ChangeValue("5");
    dlg->OnOK();
    ASSERT_EQ(IDOK, dlg->GetReturnCode());
    CTypedNameRS fresh(db());
    CTypedName stored;
    // The dialog was opened with id 0; after OK, m_nId holds the id of the new row.
    ASSERT_TRUE(fresh.FindExactTypedName(dlg->m_nId, kTypeCourse, stored));
    EXPECT_EQ(c.prefUnits == 1 ? kDistanceKm : kDistanceMiles, GetCourseUnit(stored));
    EXPECT_EQ(c.prefUnits == 1 ? 1 : 0, GetCoursePace(stored));  // km/h, mi/h
  }
  g_currentProfile.PrefUnits = saved;
}

TEST_F(NamedItemEditors, ExerciseUnitQuestionMusclesMaximumAndChart) {
  auto* dlg = Open(new CTypedNameExerciseDlg(&doc(), 0, nullptr));
  ASSERT_EQ(3u, dlg->m_wndUnit->GetCount());
  // The first entry is blank and stands for no unit, so the list index equals the stored unit: 1
  // for lb, 2 for kg.
  EXPECT_EQ("|lb|kg", FromWx(dlg->m_wndUnit->GetString(0) + "|" + dlg->m_wndUnit->GetString(1) + "|" +
                             dlg->m_wndUnit->GetString(2)));
  EXPECT_EQ("Biceps", FromWx(dlg->m_wndMuscles[2]->GetLabel()));
  EXPECT_FALSE(dlg->FindWindow(CTypedNameExerciseDlg::kIdFirstMuscle + 18)->IsShown());

  // The chart: a press checks the group under it, never unchecks; the tip
  // names the group.
  dlg->OnChartPress(wxPoint(30, 70));  // the front figure's left biceps
  EXPECT_TRUE(dlg->m_wndMuscles[2]->GetValue());
  dlg->OnChartPress(wxPoint(30, 70));
  EXPECT_TRUE(dlg->m_wndMuscles[2]->GetValue());
  dlg->OnChartPress(wxPoint(2, 2));
  int checked = 0;
  // Counting every box shows that the press at (2, 2), outside any group, neither checked another
  // box nor cleared the biceps.
  for (auto* box : dlg->m_wndMuscles) checked += box->GetValue();
  EXPECT_EQ(1, checked);
  dlg->OnChartMotion(wxPoint(30, 70));
  EXPECT_EQ("Biceps", dlg->GetChartTip());
  dlg->OnChartMotion(wxPoint(2, 2));
  EXPECT_EQ("", dlg->GetChartTip());
  EXPECT_TRUE(dlg->m_wndChart->m_pPicture != nullptr);

  // No unit: Yes keeps the dialog on the unit list, No stores unit 0.
  dlg->m_wndName->ChangeValue("Curl");
  dlg->m_wndMaxWeight->ChangeValue("100");
  std::vector<std::string> asked;
  int answer = IDYES;
  // The lambda captures answer by reference, so changing the variable later changes the reply
  // without a new answerer.
  CMsgBox::SetAnswererForTest([&](CMsgBox& box) {
    asked.push_back(box.m_strKey);
    Answer(box, answer);
  });
  dlg->OnOK();
  EXPECT_NE(IDOK, dlg->GetReturnCode());
  EXPECT_TRUE(HasFocus(dlg->m_wndUnit));
  answer = IDNO;
  dlg->OnOK();
  ASSERT_EQ(IDOK, dlg->GetReturnCode());
  EXPECT_EQ((std::vector<std::string>{kAskWeightUnitKey, kAskWeightUnitKey}), asked);
  const WORD id = dlg->m_typedName.Id;
  // Each muscle is one bit of Name_Data_Ex by its index: biceps is box 2, so 1 << 2 = 4. Name_Data
  // is 0 because no unit was chosen.
  EXPECT_EQ("0|4|010000000000C842", QueryText(Row(id, "Name_Data||'|'||Name_Data_Ex||'|'||hex(Blob)")));

  // kg keeps Name_Data's other bits; 0 empties the maximum.
  ASSERT_EQ(0, Exec("UPDATE Typed_Name SET Name_Data=0x30 WHERE Id=" + std::to_string(id)));
  dlg = Open(new CTypedNameExerciseDlg(&doc(), id, nullptr));
  EXPECT_EQ("100", FromWx(dlg->m_wndMaxWeight->GetValue()));
  EXPECT_TRUE(dlg->m_wndMuscles[2]->GetValue());
  dlg->m_wndUnit->SetSelection(2);
  dlg->m_wndMaxWeight->ChangeValue("0");
  dlg->m_wndMuscles[0]->SetValue(true);
  dlg->OnOK();
  ASSERT_EQ(IDOK, dlg->GetReturnCode());
  // Kg puts 2 into the low bits and leaves the 0x30 set above, giving 0x32. Boxes 0 and 2 give 1 +
  // 4 = 5, and the maximum of 0 leaves no blob.
  EXPECT_EQ(std::to_string(0x32) + "|5|", QueryText(Row(id, "Name_Data||'|'||Name_Data_Ex||'|'||ifnull(hex(Blob),'')")));
}

}  // namespace
