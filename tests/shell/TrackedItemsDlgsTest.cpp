// Nutrients and Markers: the lists, their bits, and the user markers stored
// in the diary at once.
#include <gtest/gtest.h>
#include <wx/settings.h>

#include "core/profile/ProfileOptions.h"
#include "core/db/TypedName.h"
#include "shell/options/TrackedItemsDlgs.h"
#include "tests/shell/OptionsTestFixture.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestInput.h"

namespace {

class TrackedItemsDlgsTest : public OptionsTest {
 protected:
  int Find(CReportList* list, const std::string& name) {
    for (int i = 0; i < list->GetItemCount(); ++i)
      if (list->GetItemText(i, 0) == name) return i;
    return -1;
  }
  // A user marker row of Type 32.
  WORD AddMarker(const std::string& name) {
    CTypedName record(kTypeBloodMarker);
    record.Name = name;
    EXPECT_TRUE(doc().AddNewTypedName(record));
    return record.Id;
  }
  void Select(CMarkersDlg* dlg, int item) {
    dlg->m_wndList->SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  void EndEdit(CMarkersDlg* dlg, const std::string& text, bool cancel = false) {
    ASSERT_NE(nullptr, dlg->m_wndList->GetEditControl());
    dlg->m_wndList->GetEditControl()->ChangeValue(wxString::FromUTF8(text));
    dlg->m_wndList->EndEditLabel(cancel);
  }
};

}  // namespace

TEST_F(TrackedItemsDlgsTest, NutrientsListTheirBitsAndStoreOnlyOnOk) {
  EXPECT_EQ(15, profile().PrefNutrients);
  auto* dlg = Open(new CNutrientsDlg(nullptr));
  const char* names[] = {"Total Carbs", "Protein", "Total Fat",     "Calcium", "Cholesterol",
                         "Fiber",       "Iron",    "Phosphorus",    "Potassium", "Saturated Fat",
                         "Sodium",      "Sugars",  "Water"};
  const int bits[] = {0, 1, 2, 12, 6, 9, 13, 7, 8, 3, 11, 10, 31};
  CReportList* list = dlg->m_wndList;
  ASSERT_EQ(13, list->GetItemCount());
  ASSERT_EQ(1, list->GetColumnCount());
  EXPECT_EQ("Nutrients", list->GetColumnText(0));
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(names[i], list->GetItemText(i, 0));
    EXPECT_EQ(bits[i], list->GetItemData(i));
    EXPECT_EQ(bits[i] <= 3, list->GetCheck(i));
  }
  EXPECT_FALSE(dlg->m_wndPctDV->GetValue());
  // Every nutrient shows whole at the dialog's font, none cut at the bottom.
  PumpIdle();
  const wxRect client(list->GetClientSize());
  for (int i = 0; i < 13; ++i) {
    wxRect cell;
    ASSERT_TRUE(list->GetItemRect(i, cell, LVIR_BOUNDS));
    EXPECT_TRUE(client.Contains(cell)) << names[i];
  }

  // Cancel stores nothing.
  list->SetCheck(12, true);
  dlg->m_wndPctDV->SetValue(true);
  dlg->CloseDialog(IDCANCEL);
  EXPECT_EQ(15, profile().PrefNutrients);
  EXPECT_EQ(0, profile().UsePctDV);

  // Water on, Protein off.
  dlg = Open(new CNutrientsDlg(nullptr));
  dlg->m_wndList->SetCheck(12, true);
  dlg->m_wndList->SetCheck(1, false);
  dlg->m_wndPctDV->SetValue(true);
  dlg->OnOK();
  EXPECT_EQ(static_cast<int>(0x80000000u | 0xD), profile().PrefNutrients);
  EXPECT_EQ(1, profile().UsePctDV);
  dlg = Open(new CNutrientsDlg(nullptr));
  EXPECT_TRUE(dlg->m_wndList->GetCheck(12));
  EXPECT_TRUE(dlg->m_wndPctDV->GetValue());
}

TEST_F(TrackedItemsDlgsTest, NutrientsTickWithAClickOnTheBoxAndSelectWithAClickOnTheName) {
  auto* dlg = Open(new CNutrientsDlg(nullptr));
  CReportList* list = dlg->m_wndList;
  dlg->Raise();
  PumpIdle();
  CTestInput sim;
  auto clickRow = [&](int row, int x) {
    const int y = list->GetHeaderHeight() + row * list->GetRowHeight() + list->GetRowHeight() / 2;
    ASSERT_TRUE(sim.MouseMove(list->ClientToScreen(wxPoint(x, y))));
    PumpIdle();
    ASSERT_TRUE(sim.MouseClick());
    PumpIdle();
  };
  clickRow(1, kStateIconWidth / 2);  // Protein's box: off
  clickRow(4, kStateIconWidth / 2);  // Cholesterol's box: on
  EXPECT_FALSE(list->GetCheck(1));
  EXPECT_TRUE(list->GetCheck(4));
  EXPECT_EQ(4, list->GetNextItem(-1, LVNI_SELECTED));  // the row is selected as well
  clickRow(5, kStateIconWidth + 30);                   // Fiber's name selects alone
  EXPECT_FALSE(list->GetCheck(5));
  EXPECT_EQ(5, list->GetNextItem(-1, LVNI_SELECTED));
  // Quick clicks (the toolkit's double click) each clear or tick it again.
  clickRow(4, kStateIconWidth / 2);
  EXPECT_FALSE(list->GetCheck(4));
  clickRow(4, kStateIconWidth / 2);
  dlg->OnOK();
  EXPECT_EQ((1 << 0) | (1 << 2) | (1 << 3) | (1 << 6), profile().PrefNutrients);
}

TEST_F(TrackedItemsDlgsTest, MarkersShowBuiltinsByBitAndUserMarkersCheckedAndBold) {
  const WORD ferritin = AddMarker("Ferritin");
  const WORD gone = AddMarker("Zinc");
  ASSERT_TRUE(db().DeleteTypedName(gone));
  profile().PrefMarkers = 3;
  auto* dlg = Open(new CMarkersDlg(&doc(), nullptr));
  CReportList* list = dlg->m_wndList;
  EXPECT_EQ(23, list->GetItemCount());
  EXPECT_EQ(-1, Find(list, "Zinc"));
  for (const STrackedItem& marker : kBuiltinMarkers) {
    SCOPED_TRACE(marker.name);
    const int item = Find(list, marker.name);
    ASSERT_GE(item, 0);
    EXPECT_EQ(marker.bit, list->GetItemData(item));
    EXPECT_EQ(marker.bit <= 1, list->GetCheck(item));
  }
  const int user = Find(list, "Ferritin");
  ASSERT_GE(user, 0);
  EXPECT_EQ(static_cast<LPARAM>(0x80000000u | ferritin), list->GetItemData(user));
  EXPECT_TRUE(list->GetCheck(user));
  // Two columns of names, each half the list beside a scroll bar, and 6.
  EXPECT_EQ((list->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X)) / 2 + 6,
            list->GetColumnWidth(0));

  // Edit and Delete only on a user marker; a built-in keeps its name.
  EXPECT_FALSE(dlg->m_wndEdit->IsEnabled());
  Select(dlg, Find(list, "Glucose"));
  EXPECT_FALSE(dlg->m_wndDelete->IsEnabled());
  EXPECT_EQ(nullptr, list->EditLabel(Find(list, "Glucose")));
  Select(dlg, user);
  EXPECT_TRUE(dlg->m_wndEdit->IsEnabled());
  EXPECT_TRUE(dlg->m_wndDelete->IsEnabled());

  // Close writes only the built-in bits.
  list->SetCheck(Find(list, "Iron"), true);
  list->SetCheck(Find(list, "Glucose"), false);
  dlg->OnOK();
  EXPECT_EQ((1 << 21) | 2, profile().PrefMarkers);
}

TEST_F(TrackedItemsDlgsTest, AddRenameAndDeleteGoToTheDiaryAtOnce) {
  auto* dlg = Open(new CMarkersDlg(&doc(), nullptr));
  CReportList* list = dlg->m_wndList;
  const int builtins = list->GetItemCount();

  // An empty or cancelled label adds nothing.
  dlg->OnAdd();
  EndEdit(dlg, "");
  dlg->OnAdd();
  EndEdit(dlg, "Ignored", true);
  EXPECT_EQ(builtins, list->GetItemCount());
  EXPECT_EQ(0, Query("SELECT count(*) FROM Typed_Name WHERE Type=32"));

  dlg->OnAdd();
  EndEdit(dlg, "Ferritin");
  const int item = Find(list, "Ferritin");
  ASSERT_GE(item, 0);
  EXPECT_TRUE(list->GetCheck(item));
  const long long id = Query("SELECT Id FROM Typed_Name WHERE Type=32 AND Name='Ferritin'");
  EXPECT_GE(id, 10000);
  EXPECT_LT(id, 15000);
  EXPECT_EQ(static_cast<LPARAM>(0x80000000u | id), list->GetItemData(item));

  // Renaming stores the Name column.
  Select(dlg, item);
  dlg->OnEdit();
  EndEdit(dlg, "Ferritin (serum)");
  EXPECT_EQ(1, Query("SELECT count(*) FROM Typed_Name WHERE Type=32 AND Name='Ferritin (serum)'"));
  EXPECT_EQ("Ferritin (serum)", list->GetItemText(item, 0));

  // A store that fails says so and leaves no new item.
  FailOn("INSERT", "Typed_Name");
  ui().QueueAnswer(IDOK);
  dlg->OnAdd();
  EndEdit(dlg, "Copper");
  EXPECT_EQ(std::vector<std::string>{"The information could not be stored due to an unexpected system error."},
            TakeBoxes());
  EXPECT_EQ(-1, Find(list, "Copper"));
  EXPECT_EQ(builtins + 1, list->GetItemCount());

  // Delete asks; No keeps it, Yes clears its in-use bit, which a Cancel keeps.
  Select(dlg, Find(list, "Ferritin (serum)"));
  ui().QueueAnswer(IDNO);
  dlg->OnDelete();
  EXPECT_EQ(builtins + 1, list->GetItemCount());
  ui().QueueAnswer(IDYES);
  dlg->OnDelete();
  EXPECT_EQ((std::vector<std::string>{"Are you sure you want to delete this marker?",
                                      "Are you sure you want to delete this marker?"}),
            TakeBoxes());
  EXPECT_EQ(builtins, list->GetItemCount());
  dlg->CloseDialog(IDCANCEL);
  EXPECT_EQ(0, Query("SELECT Name_Flags & 4 FROM Typed_Name WHERE Id=" + std::to_string(id)));
}

// The markers stand in two columns of names (list mode); a user ticks them
// with the pointer and the keys, and adds, renames and deletes their own
// with the buttons and the keyboard.
TEST_F(TrackedItemsDlgsTest, MarkersShowTwoColumnsOfNamesAndAreEditedByHand) {
  const std::string vitamin = "Vitamin B12 (cobalamin), serum";
  const WORD vitaminId = AddMarker(vitamin);
  profile().PrefMarkers = 3;
  auto* dlg = Open(new CMarkersDlg(&doc(), nullptr));
  dlg->Raise();
  PumpIdle();
  CReportList* list = dlg->m_wndList;
  ASSERT_TRUE(list->IsListMode());
  ASSERT_EQ(23, list->GetItemCount());

  // Every column of names is as wide as the user's own marker drawn bold.
  wxFont bold = list->GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  int boldWidth = 0;
  list->GetTextExtent(wxString::FromUTF8(vitamin), &boldWidth, nullptr, nullptr, nullptr, &bold);
  const int width = list->GetColumnWidth(0);
  EXPECT_GE(width, kStateIconWidth + boldWidth + 12);
  // The built-in markers show whole in the first two columns.
  const int rows = list->GetItemsPerColumn();
  const wxRect client(list->GetClientSize());
  for (int i = 0; i < 22; ++i) {
    wxRect cell;
    ASSERT_TRUE(list->GetItemRect(i, cell, LVIR_BOUNDS));
    EXPECT_TRUE(client.Contains(cell)) << list->GetItemText(i, 0);
    EXPECT_EQ(i / rows * width, cell.x) << list->GetItemText(i, 0);
  }
  EXPECT_LE(22, 2 * rows);

  CTestInput sim;
  auto click = [&](wxWindow* window, const wxPoint& point) {
    ASSERT_TRUE(sim.MouseMove(window->ClientToScreen(point)));
    PumpIdle();
    ASSERT_TRUE(sim.MouseClick());
    PumpIdle();
  };
  auto cellPoint = [&](const std::string& name, bool box) {
    const int item = Find(list, name);
    wxRect cell;
    EXPECT_TRUE(list->GetItemRect(item, cell, LVIR_BOUNDS)) << name;
    return wxPoint(cell.x + (box ? kStateIconWidth / 2 : kStateIconWidth + 20), cell.y + cell.height / 2);
  };
  auto center = [](wxWindow* window) {
    return wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2);
  };
  auto type = [&](const char* text) {
    ASSERT_NE(nullptr, list->GetEditControl());
    ASSERT_TRUE(sim.KeyDown('A', wxMOD_CONTROL));
    ASSERT_TRUE(sim.KeyUp('A', wxMOD_CONTROL));
    ASSERT_TRUE(sim.Text(text));
    ASSERT_TRUE(sim.Char(WXK_RETURN));
    PumpIdle();
  };

  // Triglyceride's box in the second column ticks it; Glucose's name
  // selects it, and Space clears its tick.
  ASSERT_GE(Find(list, "Triglyceride"), rows);
  click(list, cellPoint("Triglyceride", true));
  EXPECT_TRUE(list->GetCheck(Find(list, "Triglyceride")));
  click(list, cellPoint("Glucose", false));
  EXPECT_EQ(Find(list, "Glucose"), dlg->GetSelectedItem());
  EXPECT_TRUE(list->GetCheck(Find(list, "Glucose")));
  ASSERT_TRUE(sim.Char(WXK_SPACE));
  PumpIdle();
  EXPECT_FALSE(list->GetCheck(Find(list, "Glucose")));

  // Add: a field over the new item's label, in view past the two columns.
  click(dlg->m_wndAdd, center(dlg->m_wndAdd));
  ASSERT_NE(nullptr, list->GetEditControl());
  const int added = list->GetEditItem();
  wxRect label;
  ASSERT_TRUE(list->GetItemRect(added, label, LVIR_LABEL));
  EXPECT_EQ(label.GetPosition(), list->GetEditControl()->GetPosition());
  EXPECT_GE(label.x, 0);
  EXPECT_LE(label.x + list->GetColumnWidth(0) - kStateIconWidth, client.width);
  type("Copper");
  const int copper = Find(list, "Copper");
  ASSERT_GE(copper, 0);
  EXPECT_TRUE(list->GetCheck(copper));
  const long long copperId = Query("SELECT Id FROM Typed_Name WHERE Type=32 AND Name='Copper'");
  EXPECT_EQ(static_cast<LPARAM>(0x80000000u | copperId), list->GetItemData(copper));

  // Rename: select it by its name, Edit, type.
  click(list, cellPoint("Copper", false));
  EXPECT_TRUE(dlg->m_wndEdit->IsEnabled());
  click(dlg->m_wndEdit, center(dlg->m_wndEdit));
  type("Copper (serum)");
  EXPECT_EQ("Copper (serum)", list->GetItemText(copper, 0));
  EXPECT_EQ(1, Query("SELECT count(*) FROM Typed_Name WHERE Type=32 AND Name='Copper (serum)'"));

  // Delete the vitamin after saying Yes.
  click(list, cellPoint(vitamin, false));
  ui().QueueAnswer(IDYES);
  click(dlg->m_wndDelete, center(dlg->m_wndDelete));
  EXPECT_EQ(std::vector<std::string>{"Are you sure you want to delete this marker?"}, TakeBoxes());
  EXPECT_EQ(-1, Find(list, vitamin));
  EXPECT_EQ(0, Query("SELECT Name_Flags & 4 FROM Typed_Name WHERE Id=" + std::to_string(vitaminId)));

  // Close keeps the built-in ticks: Cholesterol (bit 1) and Triglyceride (bit 4).
  wxWindow* close = dlg->FindWindow(wxID_OK);
  ASSERT_NE(nullptr, close);
  click(close, center(close));
  EXPECT_EQ((1 << 1) | (1 << 4), profile().PrefMarkers);
}
