// The activity editor (the factor from an energy statement, its checks,
// the icon grid and colour) and the Activity Organizer (add, edit, delete,
// the filter buttons, the saved custom filter, Close, the routine exchange
// with recording fakes).
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/sizer.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/MsgBox.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedNameRS.h"
#include "core/profile/UserProfile.h"
#include "core/gui/ActivityImageList.h"
#include "platform/gui/WxText.h"
#include "tests/core/DocDataFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "workouts/activity/ActivityOrganizerDlg.h"
#include "workouts/activity/NewActivityDlg.h"
#include "workouts/items/ActivityRules.h"

namespace {

// The editor with its colour dialog answered.
class CScriptedActivityDlg : public CNewActivityDlg {
 public:
  COLORREF answer = 0;
  bool ChooseColor(COLORREF& color) override {
    color = answer;
    return true;
  }
};

// The organizer with the editor and the routine exchange recorded.
class COrganizer : public CActivityOrganizerDlg {
 public:
  std::function<int(SActivityEditFields&)> editor;
  int importResult = 0;
  CTypedName imported;
  int exportResult = 0;
  std::vector<std::string> exported;  // the routine's activity and set count
  int RunActivityEditor(SActivityEditFields& fields) override { return editor ? editor(fields) : IDCANCEL; }
  int ImportRoutineFile(CTypedName& activity) override {
    if (importResult > 0) activity = imported;
    return importResult;
  }
  int ExportRoutineFile(const CWorkout& routine, const std::vector<CWorkoutSet>& sets) override {
    exported.push_back(std::to_string(routine.Activity) + "/" + std::to_string(sets.size()));
    return exportResult;
  }
};

class ActivityOrganizerTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
    LoadActivityFilter();
    saved_ = g_currentProfile;
    g_currentProfile.Weight = 80;
    g_currentProfile.EnergyUnit = 0;
    CMsgBox::SetAnswererForTest([this](CMsgBox& box) { msgBoxes_.push_back(box.m_strText + "|" + box.m_strKey); });
  }
  void TearDown() override {
    CMsgBox::SetAnswererForTest({});
    if (org_) org_->Destroy();
    if (editor_) editor_->Destroy();
    wxYield();
    g_currentProfile = saved_;
    DocDataTest::TearDown();
  }
  CScriptedActivityDlg& OpenEditor() {
    editor_ = new CScriptedActivityDlg;
    editor_->m_pDoc = &doc();
    return *editor_;
  }
  COrganizer& OpenOrganizer() {
    if (org_) org_->Destroy();
    org_ = new COrganizer;
    org_->m_pDoc = &doc();
    org_->Show();
    PumpIdle();
    return *org_;
  }
  WORD AddActivity(const std::string& name, DWORD flags, LONG dataEx = 0) {
    CTypedName activity(kTypeActivity);
    activity.Name = name;
    activity.Name_Flags = flags;
    activity.Name_Data_Ex = dataEx;
    EXPECT_TRUE(doc().AddNewTypedName(activity));
    return activity.Id;
  }
  CTypedName Stored(WORD id) {
    CTypedName record;
    EXPECT_TRUE(doc().m_TypedNameRS.FindExactTypedName(id, kTypeActivity, record));
    return record;
  }
  int RowOf(const std::string& text) {
    for (int row = 0; row < org_->m_wndList->GetRowCount(); ++row)
      if (org_->m_wndList->GetRowText(row) == text) return row;
    return -1;
  }
  int RowOfActivity(int activity) { return org_->m_wndList->FindActivityItem(static_cast<std::int16_t>(activity)); }
  std::vector<std::string> Checked() {
    std::vector<std::string> names;
    for (int row = 0; row < org_->m_wndList->GetRowCount(); ++row)
      if (org_->m_wndList->GetCheck(row)) names.push_back(org_->m_wndList->GetRowText(row));
    return names;
  }

  CScriptedActivityDlg* editor_ = nullptr;
  COrganizer* org_ = nullptr;
  std::vector<std::string> msgBoxes_;
  CUserProfile saved_;
};

}  // namespace

TEST_F(ActivityOrganizerTest, EditorTurnsTheStatementIntoAFactorAndRefusesBadOnes) {
  CScriptedActivityDlg& dlg = OpenEditor();
  dlg.Show();
  PumpIdle();
  EXPECT_EQ("New Activity", FromWx(dlg.GetTitle()));
  EXPECT_EQ("cal when I exercise for", FromWx(dlg.m_wndEnergyLabel->GetLabel()));
  {
    // "I burn ... cal when I exercise for" goes on with "... minutes at ...
    // intensity." on the next line, no farther below it than the "I burn"
    // line is below "Use default calculation".
    const wxRect defaultCalc = dlg.m_wndDefaultCalc->GetRect();
    const wxSizer* first = dlg.m_wndBurn->GetContainingSizer();
    const wxSizer* second = dlg.m_wndMinutes->GetContainingSizer();
    const int firstTop = first->GetPosition().y, firstBottom = firstTop + first->GetSize().y;
    EXPECT_LE(second->GetPosition().y - firstBottom, firstTop - defaultCalc.GetBottom() - 1);
  }
  EXPECT_FALSE(dlg.m_wndEnergy->IsEditable());  // the default calculation
  EXPECT_EQ(0u, dlg.m_dwIconColor >> 24);
  EXPECT_EQ(0xFF0000u, dlg.m_dwIconColor);

  // An empty name cancels without a message.
  dlg.OnOK();
  EXPECT_EQ(IDCANCEL, dlg.GetReturnCode());
  EXPECT_TRUE(ui().boxes.empty());

  // No kind chosen.
  dlg.m_wndName->SetValue("Nordic walking");
  dlg.m_wndNoKind->SetValue(true);
  ui().QueueAnswer(IDOK);
  dlg.OnOK();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Please specify whether this is a Cardio or Strength activity.", ui().boxes[0].text);

  // "I burn" without an intensity.
  dlg.m_wndCardio->SetValue(true);
  dlg.m_wndEnergy->SetFocus();
  EXPECT_TRUE(PumpUntil([&] { return dlg.m_wndBurn->GetValue(); }));
  EXPECT_TRUE(dlg.m_wndEnergy->IsEditable());
  dlg.m_wndEnergy->SetValue("300");
  dlg.m_wndMinutes->SetValue("30");
  ui().QueueAnswer(IDOK);
  dlg.OnOK();
  ASSERT_EQ(2u, ui().boxes.size());
  EXPECT_EQ("Please enter the calorie count, duration in minutes and intensity for the calorie expenditure.",
            ui().boxes[1].text);

  // A statement whose factor does not fit its 16 bits.
  dlg.m_wndIntensity->SetSelection(kIntensityLow);
  dlg.m_wndEnergy->SetValue("99999");
  dlg.m_wndMinutes->SetValue("1");
  ui().QueueAnswer(IDOK);
  dlg.OnOK();
  ASSERT_EQ(3u, ui().boxes.size());
  EXPECT_EQ("This energy is too high for that duration. Please check the calorie count and the duration.",
            ui().boxes[2].text);
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == dlg.m_wndEnergy; }));

  // 300 cal in 30 minutes at Medium.
  dlg.m_wndIntensity->SetSelection(kIntensityMedium);
  dlg.m_wndEnergy->SetValue("300");
  dlg.m_wndMinutes->SetValue("30");
  dlg.OnOK();
  EXPECT_EQ(IDOK, dlg.GetReturnCode());
  EXPECT_NEAR(476.28f, dlg.m_fFactor, 0.01f);
  EXPECT_EQ(0, dlg.m_nKind);
  EXPECT_EQ(3u, ui().boxes.size());
}

TEST_F(ActivityOrganizerTest, EditorShowsAStoredFactorAndPicksIconAndColour) {
  g_currentProfile.EnergyUnit = 1;
  CScriptedActivityDlg& dlg = OpenEditor();
  dlg.m_nEditing = 1;
  dlg.m_strName = "Nordic walking";
  dlg.m_fFactor = 476.2f;
  dlg.m_dwIconColor = 0x0400FF00;
  dlg.Show();
  PumpIdle();
  EXPECT_EQ("Edit Activitiy", FromWx(dlg.GetTitle()));
  EXPECT_EQ("1255", FromWx(dlg.m_wndEnergy->GetValue()));
  EXPECT_EQ("30", FromWx(dlg.m_wndMinutes->GetValue()));
  EXPECT_EQ("Medium", FromWx(dlg.m_wndIntensity->GetStringSelection()));
  EXPECT_TRUE(dlg.m_wndBurn->GetValue());
  EXPECT_EQ("kJ when I exercise for", FromWx(dlg.m_wndEnergyLabel->GetLabel()));
  EXPECT_EQ(4, dlg.m_nIcon);

  // The default calculation makes the fields read-only and shows the text.
  dlg.m_wndDefaultCalc->SetValue(true);
  dlg.EnableEnergyFields(false);
  EXPECT_FALSE(dlg.m_wndEnergy->IsEditable());
  EXPECT_EQ("Medium", FromWx(dlg.m_wndIntensityText->GetValue()));
  EXPECT_TRUE(dlg.m_wndIntensityText->IsShown());
  EXPECT_FALSE(dlg.m_wndIntensity->IsShown());

  // The grid: ten a row, the 31st alone on a fourth row.
  const wxRect first = dlg.GetIconCell(0);
  EXPECT_EQ(first.y, dlg.GetIconCell(9).y);
  EXPECT_GT(dlg.GetIconCell(10).y, first.y);
  EXPECT_EQ(first.x, dlg.GetIconCell(30).x);
  EXPECT_GT(dlg.GetIconCell(30).y, dlg.GetIconCell(29).y);
  // A click between cells changes nothing; one on a cell takes its icon.
  dlg.OnGridClick(wxPoint(first.GetRight() + 2, first.y));
  EXPECT_EQ(4, dlg.m_nIcon);
  dlg.OnGridClick(dlg.GetIconCell(30).GetPosition() + wxPoint(3, 3));
  EXPECT_EQ(30, dlg.m_nIcon);
  EXPECT_EQ(0x1E00FF00u, dlg.m_dwIconColor);
  // "Color" keeps the icon.
  dlg.answer = 0x00123456;
  dlg.OnColor();
  EXPECT_EQ(0x1E123456u, dlg.m_dwIconColor);
  // The preview shows the icon on that colour: the figure black, the rest
  // of the tile the colour, nothing else (the built-in blue would hide the
  // figure in a tile of the default colour).
  const wxImage preview = dlg.GetPreviewImage();
  ASSERT_TRUE(preview.IsOk());
  ASSERT_EQ(preview.GetSize(), wxSize(16, 16));
  int figure = 0, colour = 0, other = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const COLORREF pixel = RGB(preview.GetRed(x, y), preview.GetGreen(x, y), preview.GetBlue(x, y));
      if (pixel == 0) ++figure;
      else if (pixel == 0x123456) ++colour;
      else ++other;
    }
  EXPECT_GT(figure, 20);
  EXPECT_GT(colour, 60);
  EXPECT_EQ(other, 0);
  // The default calculation stores factor 0.
  dlg.OnOK();
  EXPECT_EQ(IDOK, dlg.GetReturnCode());
  EXPECT_EQ(0.0f, dlg.m_fFactor);
}

TEST_F(ActivityOrganizerTest, AddEditDeleteAndTheButtonsOfABuiltInRow) {
  const WORD yoga = AddActivity("Yoga", 0x16 | 0x20, 0x00050048);
  COrganizer& dlg = OpenOrganizer();
  EXPECT_EQ(0, dlg.m_wndList->GetSelectedRow());
  EXPECT_FALSE(dlg.m_wndCustom->IsEnabled());  // no filter row stored yet
  EXPECT_EQ("Select all activities", FromWx(dlg.m_wndToolTip.GetTipText(dlg.m_wndAll)));
  EXPECT_EQ("Import a routine from a QXE file", FromWx(dlg.m_wndToolTip.GetTipText(dlg.m_wndImport)));
  // Every row starts checked from the filter (all built-ins, Yoga's bit 2).
  EXPECT_EQ(static_cast<std::size_t>(dlg.m_wndList->GetRowCount()), Checked().size());

  // A built-in row: no Edit, Delete or Export; its double click does nothing.
  dlg.m_wndList->SelectItem(RowOf("Walking"));
  dlg.OnSelectionChanged();
  EXPECT_FALSE(dlg.m_wndEdit->IsEnabled());
  EXPECT_FALSE(dlg.m_wndDelete->IsEnabled());
  EXPECT_FALSE(dlg.m_wndExport->IsEnabled());

  // Add: Type 1, kind | 2 (+4 in use), icon and colour, the factor x 10.
  dlg.editor = [](SActivityEditFields& fields) {
    fields.name = "Nordic walking";
    fields.flags = 0;
    fields.iconColor = 0x0400FF00;
    fields.energyFactor = 476.28f;
    return IDOK;
  };
  dlg.OnAdd();
  const int added = dlg.m_wndList->GetSelectedRow();
  ASSERT_EQ("Nordic walking", dlg.m_wndList->GetRowText(added));
  EXPECT_TRUE(dlg.m_wndList->GetCheck(added));
  EXPECT_TRUE(dlg.m_wndEdit->IsEnabled());
  const WORD id = static_cast<WORD>(-ActivityFromItemData(dlg.m_wndList->GetRowData(added)));
  const CTypedName nordic = Stored(id);
  EXPECT_EQ(6u, nordic.Name_Flags);
  EXPECT_EQ(0x0400FF00, nordic.Name_Data);
  EXPECT_EQ(4762, nordic.Name_Data_Ex);

  // Edit keeps the high word of Name_Data_Ex and every flag but the kind.
  dlg.m_wndList->SelectItem(RowOf("Yoga"));
  SActivityEditFields shown;
  dlg.editor = [&](SActivityEditFields& fields) {
    shown = fields;
    fields.flags = 1;
    fields.energyFactor = 3.5f;
    return IDOK;
  };
  dlg.OnEdit();
  EXPECT_EQ("Yoga", shown.name);
  EXPECT_FLOAT_EQ(7.2f, shown.energyFactor);
  EXPECT_EQ(0x37u, Stored(yoga).Name_Flags);
  EXPECT_EQ(0x00050023, Stored(yoga).Name_Data_Ex);

  // Delete asks with the name; Yes soft-deletes and removes the row.
  dlg.m_wndList->SelectItem(RowOf("Nordic walking"));
  ui().QueueAnswer(IDYES);
  dlg.OnDelete();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("Are you sure you want to delete \"Nordic walking\"?", ui().boxes[0].text);
  EXPECT_EQ(-1, RowOf("Nordic walking"));
  EXPECT_EQ(0u, Stored(id).Name_Flags & 4u);
}

TEST_F(ActivityOrganizerTest, FilterButtonsCustomFilterAndClose) {
  const WORD tai = AddActivity("Tai chi", 0x06);
  const WORD rope = AddActivity("Rope", 0x06);
  COrganizer& dlg = OpenOrganizer();
  const int taiActivity = -static_cast<int>(tai);
  const int ropeActivity = -static_cast<int>(rope);

  dlg.OnClear();
  EXPECT_TRUE(Checked().empty());
  // Close with nothing checked stays open.
  ui().QueueAnswer(IDOK);
  dlg.OnClose();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("At least one activity must be selected.", ui().boxes[0].text);
  dlg.OnMine();
  EXPECT_EQ((std::vector<std::string>{"Rope", "Tai chi"}), Checked());
  dlg.OnAll();
  EXPECT_EQ(static_cast<std::size_t>(dlg.m_wndList->GetRowCount()), Checked().size());

  // Save Walking and both custom activities as the custom filter.
  dlg.OnClear();
  for (int activity : {7, taiActivity, ropeActivity}) dlg.m_wndList->SetCheck(RowOfActivity(activity), true);
  dlg.OnSaveCustom();
  EXPECT_TRUE(dlg.m_wndCustom->IsEnabled());
  ASSERT_EQ(1u, msgBoxes_.size());
  EXPECT_EQ(LoadResString(2099) + "|{FED5505E-B293-4781-A2F0-0509FCFF34F6}", msgBoxes_[0]);
  EXPECT_EQ(16u, g_activityFilterRecord.Blob.size());
  EXPECT_EQ("FFFFFFFF8000000002000000",
            QueryText("SELECT substr(hex(Blob), 1, 24) FROM Typed_Name WHERE Id=25005 AND Type=27"));

  // Close keeps only Walking and Tai chi; the saved filter survives it.
  dlg.OnClear();
  dlg.m_wndList->SetCheck(RowOfActivity(7), true);
  dlg.m_wndList->SetCheck(RowOfActivity(taiActivity), true);
  dlg.OnClose();
  EXPECT_EQ(IDOK, dlg.GetReturnCode());
  EXPECT_TRUE(doc().IsActivityInFilter(7));
  EXPECT_FALSE(doc().IsActivityInFilter(1));
  EXPECT_TRUE(doc().IsActivityInFilter(taiActivity));
  EXPECT_FALSE(doc().IsActivityInFilter(ropeActivity));
  EXPECT_EQ(16u, g_activityFilterRecord.Blob.size());

  // Reopened: the checks follow the filter, Custom restores the saved one
  // (an activity added since comes out unchecked).
  AddActivity("Archery", 0x06);
  COrganizer& again = OpenOrganizer();
  EXPECT_TRUE(again.m_wndCustom->IsEnabled());
  EXPECT_FALSE(again.m_wndList->GetCheck(RowOfActivity(ropeActivity)));
  again.OnCustom();
  EXPECT_EQ((std::vector<std::string>{"Rope", "Tai chi", "Walking"}), Checked());
  // Escape applies nothing.
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(&again);
  again.ProcessWindowEvent(escape);
  EXPECT_EQ(IDCANCEL, again.GetReturnCode());
  EXPECT_TRUE(doc().IsActivityInFilter(taiActivity));
  EXPECT_FALSE(doc().IsActivityInFilter(ropeActivity));
  EXPECT_FALSE(doc().IsActivityInFilter(1));
}

TEST_F(ActivityOrganizerTest, RoutineImportAndExportResults) {
  const WORD tai = AddActivity("Tai chi", 0x06);
  COrganizer& dlg = OpenOrganizer();
  const struct {
    int result;
    std::string box;
  } imports[] = {{0, ""},
                 {-2, "The routine could not be imported due to some invalid data in the file."},
                 {-1, "The routine was not imported due to an unexpected error."}};
  for (const auto& c : imports) {
    SCOPED_TRACE(c.result);
    ui().boxes.clear();
    dlg.importResult = c.result;
    if (!c.box.empty()) ui().QueueAnswer(IDOK);
    dlg.OnImport();
    EXPECT_EQ(c.box.empty() ? 0u : 1u, ui().boxes.size());
    if (!c.box.empty() && !ui().boxes.empty()) { EXPECT_EQ(c.box, ui().boxes[0].text); }
  }
  // A success selects the imported row with its check from the filter.
  const WORD boxing = AddActivity("Boxing", 0x06);
  dlg.OnClear();
  ui().boxes.clear();
  dlg.importResult = 1;
  dlg.imported = Stored(boxing);
  ui().QueueAnswer(IDOK);
  dlg.OnImport();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("The routine was successfully imported", ui().boxes[0].text);
  EXPECT_EQ(RowOf("Boxing"), dlg.m_wndList->GetSelectedRow());
  EXPECT_TRUE(dlg.m_wndList->GetCheck(RowOf("Boxing")));
  EXPECT_TRUE(dlg.m_wndList->GetCheck(RowOf("Walking")));  // checks reset from the filter

  // Export without a routine or a workout fails; with a workout it passes
  // the newest one with its sets.
  dlg.m_wndList->SelectItem(RowOf("Tai chi"));
  ui().boxes.clear();
  ui().QueueAnswer(IDOK);
  dlg.OnExport();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("The workout could not be exported due to an unexpected error.", ui().boxes[0].text);
  EXPECT_TRUE(dlg.exported.empty());
  CWorkout workout;
  workout.Activity = static_cast<std::int16_t>(-static_cast<int>(tai));
  workout.Date = CTime(2009, 3, 7, 6, 5, 0);
  workout.ProfileId = static_cast<std::int16_t>(g_currentProfileId);
  ASSERT_TRUE(db().StampAndAddWorkout(workout));
  dlg.exportResult = 1;
  ui().boxes.clear();
  ui().QueueAnswer(IDOK);
  dlg.OnExport();
  ASSERT_EQ(1u, dlg.exported.size());
  EXPECT_EQ(std::to_string(-static_cast<int>(tai)) + "/0", dlg.exported[0]);
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("The workout was successfully exported.", ui().boxes[0].text);
}
