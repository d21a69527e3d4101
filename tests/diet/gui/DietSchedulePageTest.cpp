// The Diet Plan sheet's Nutrients and Schedule pages on a real diary: the
// nutrient grid over the plan record, and the meal schedule's list, its
// entry dialog and what leaving the page stores.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls/ButtonEx.h"
#include "controls/EGridCtrl.h"
#include "controls/EGridTimeEdit.h"
#include "controls/EditEx.h"
#include "controls/ListCtrlEx.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/UserProfile.h"
#include "diet/gui/DietDlg.h"
#include "diet/gui/DietNutrientsPage.h"
#include "diet/gui/DietSchedulePage.h"
#include "platform/LocaleProvider.h"
#include "platform/gui/WxText.h"
#include "tests/core/DocDataFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"

namespace {

class DietSheetPagesTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    locale_.answers = SLocaleAnswers::Germany();  // 24-hour clock, leading zeros
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    savedProfile_ = g_currentProfile;
    LoadDietPlan();
    LoadMealSchedule();
  }
  void TearDown() override {
    if (sheet_ != nullptr) sheet_->Destroy();
    wxYield();
    g_currentProfile = savedProfile_;
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    DocDataTest::TearDown();
  }
  CDietDlg* Open() {
    if (sheet_ != nullptr) sheet_->Destroy();
    sheet_ = new CDietDlg(nullptr);
    sheet_->Show();
    PumpIdle();
    return sheet_;
  }
  // The list's rows as "meal time share".
  static std::vector<std::string> Rows(CDietScheduleDlg* page) {
    std::vector<std::string> rows;
    for (int i = 0; i < page->m_wndList->GetItemCount(); ++i)
      rows.push_back(page->m_wndList->GetItemText(i, 0) + " " + page->m_wndList->GetItemText(i, 1) +
                     " " + page->m_wndList->GetItemText(i, 2));
    return rows;
  }
  static int Selected(CDietScheduleDlg* page) {
    return page->m_wndList->GetNextItem(-1, LVNI_SELECTED);
  }
  // Answers the entry dialog with a type (by name), a time and a share text.
  static int Fill(wxDialog* dialog, const char* type, int hours, int minutes, const char* share) {
    auto* entry = dynamic_cast<CMealScheduleDlg*>(dialog);
    if (entry == nullptr) return wxID_NONE;
    if (type != nullptr) entry->m_wndType->SetStringSelection(type);
    entry->m_wndTime->SetTime(hours, minutes);
    entry->m_wndPercent->SetValue(share);
    entry->OnOK();
    return entry->GetReturnCode() == IDOK ? IDOK : IDCANCEL;
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : ui().boxes) texts.push_back(box.text);
    return texts;
  }
  int ScheduleBlobSize() {
    return static_cast<int>(
        QueryInt("SELECT IFNULL(length(Blob), 0) FROM Typed_Name WHERE Id=25006 AND Type=28", -1));
  }

  CFixedLocaleProvider locale_;
  CUserProfile savedProfile_;
  CDietDlg* sheet_ = nullptr;
};

TEST_F(DietSheetPagesTest, TheSheetHasItsFourPagesWithTheirTabImages) {
  CDietDlg* sheet = Open();
  wxBookCtrlBase* book = sheet->GetBookCtrl();
  ASSERT_EQ(4u, book->GetPageCount());
  const char* names[4] = {"Plan", "Nutrients", "Energy", "Schedule"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(names[i], FromWx(book->GetPageText(i)));
    EXPECT_EQ(i, book->GetPageImage(i));
  }
  ASSERT_NE(nullptr, book->GetImageList());
  EXPECT_EQ(4, book->GetImageList()->GetImageCount());
}

TEST_F(DietSheetPagesTest, TheNutrientGridWritesTheLimitsAndMarksTrackedNutrients) {
  CDietNutrientsDlg* page = Open()->m_pNutrients;
  CEGridCtrl* grid = page->m_wndGrid;
  ASSERT_EQ(13, grid->GetItemCount());
  EXPECT_EQ("Nutrient", grid->GetColumnText(0));
  EXPECT_EQ("Min", grid->GetColumnText(1));
  EXPECT_EQ("Max", grid->GetColumnText(2));
  EXPECT_EQ("Total Carbs (g)", grid->GetCellText(0, 0));
  EXPECT_EQ("Water (glasses)", grid->GetCellText(12, 0));
  EXPECT_EQ(RGB(196, 255, 228), grid->GetCellFormat(0, 0)->crBack);
  EXPECT_EQ(EGRID_EDIT_NONE, grid->GetCellEditor(0, 0)->nKind);
  EXPECT_EQ(RGB(0, 128, 255), grid->GetCellFormat(0, 1)->crText);
  EXPECT_EQ(RGB(255, 0, 64), grid->GetCellFormat(0, 2)->crText);
  EXPECT_FALSE(grid->BeginEdit(0, 0));

  g_currentProfile.PrefNutrients = 0;
  // Fiber's minimum through the grid's own number editor.
  ASSERT_TRUE(grid->BeginEdit(5, 1));
  ASSERT_NE(nullptr, grid->GetNumberEditor());
  grid->GetNumberEditor()->SetValue("25");
  EXPECT_TRUE(grid->EndEdit());
  float value = 0;
  std::memcpy(&value, g_dietPlanRecord.Blob.data() + 52, sizeof value);
  EXPECT_EQ(25.0f, value);
  EXPECT_EQ(1 << 9, g_currentProfile.PrefNutrients);
  EXPECT_EQ("25", grid->GetCellText(5, 1));

  page->m_data.SetCellValue(2, 12, CGridValue::R4(8));
  std::memcpy(&value, g_dietPlanRecord.Blob.data() + 272, sizeof value);
  EXPECT_EQ(8.0f, value);
  EXPECT_NE(0, g_currentProfile.PrefNutrients & static_cast<std::int32_t>(0x80000000u));
  page->m_data.SetCellValue(1, 5, CGridValue::R4(0));  // cleared: the mark stays
  EXPECT_NE(0, g_currentProfile.PrefNutrients & (1 << 9));
}

TEST_F(DietSheetPagesTest, AnAddedMealIsPlacedByItsTimeAndStoredWhenThePageIsLeft) {
  CDietDlg* sheet = Open();
  CDietScheduleDlg* page = sheet->m_pSchedule;
  sheet->GetBookCtrl()->SetSelection(CDietDlg::kPageSchedule);
  PumpIdle();
  EXPECT_EQ((std::vector<std::string>{"Breakfast 06:00 40", "Lunch 12:00 30", "Dinner 18:00 30"}),
            Rows(page));
  EXPECT_EQ(0, Selected(page));
  EXPECT_TRUE(page->m_wndEdit->IsEnabled());
  EXPECT_TRUE(page->m_wndDelete->IsEnabled());

  {
    std::vector<std::string> types;
    CAnswerDialogs hook([&](wxDialog* d) {
      auto* entry = dynamic_cast<CMealScheduleDlg*>(d);
      if (entry == nullptr) return static_cast<int>(wxID_NONE);
      for (unsigned i = 0; i < entry->m_wndType->GetCount(); ++i)
        types.push_back(FromWx(entry->m_wndType->GetString(i)));
      EXPECT_EQ(wxNOT_FOUND, entry->m_wndType->GetSelection());
      EXPECT_EQ("", FromWx(entry->m_wndPercent->GetValue()));  // a new entry has no share
      // Nothing chosen, then shares out of range: each is refused.
      EXPECT_NE(IDOK, Fill(d, nullptr, 16, 0, "10"));
      EXPECT_EQ(entry->m_wndType, wxWindow::FindFocus());
      EXPECT_NE(IDOK, Fill(d, "Snack/Drink", 16, 0, "0"));
      EXPECT_NE(IDOK, Fill(d, "Snack/Drink", 16, 0, "101"));
      return Fill(d, "Snack/Drink", 16, 0, "10");
    });
    for (int i = 0; i < 3; ++i) ui().QueueAnswer(IDOK);
    page->OnAdd();
    EXPECT_EQ((std::vector<std::string>{"Morning", "Breakfast", "Mid-morning", "Lunch",
                                        "Mid-afternoon", "Dinner", "Evening", "Snack/Drink",
                                        "Supplement", "Meal 1", "Meal 2", "Meal 3", "Meal 4",
                                        "Meal 5", "Meal 6", "Other"}),
              types);
  }
  EXPECT_EQ((std::vector<std::string>{"Please enter the type of this meal.",
                                      "Please enter a percentage value between 1 and 100.",
                                      "Please enter a percentage value between 1 and 100."}),
            Boxes());
  EXPECT_EQ((std::vector<std::string>{"Breakfast 06:00 40", "Lunch 12:00 30", "Snack/Drink 16:00 10",
                                      "Dinner 18:00 30"}),
            Rows(page));
  EXPECT_EQ(2, Selected(page));
  EXPECT_EQ(1, page->m_wndList->GetSelectedCount());

  // Leaving the page asks about the total; Cancel keeps the page.
  ui().boxes.clear();
  ui().QueueAnswer(IDCANCEL);
  sheet->GetBookCtrl()->SetSelection(CDietDlg::kPagePlan);
  PumpIdle();
  EXPECT_EQ(CDietDlg::kPageSchedule, sheet->GetBookCtrl()->GetSelection());
  EXPECT_EQ((std::vector<std::string>{"The total energy should be 100 % (it is currently 110). "
                                      "Choose OK to continue, or Cancel to edit the schedule."}),
            Boxes());
  EXPECT_EQ(-1, ScheduleBlobSize());
  ui().QueueAnswer(IDOK);
  sheet->OnOK();
  EXPECT_EQ(IDOK, sheet->GetResult());
  ASSERT_EQ(48, ScheduleBlobSize());
  std::vector<SMEALSCHEDULEENTRY> stored = ReadMealScheduleEntries(g_mealScheduleRecord.Blob);
  ASSERT_EQ(4u, stored.size());
  EXPECT_EQ(3, stored[2].nMealType);
  EXPECT_EQ(960, stored[2].nMinutes);
  EXPECT_EQ(10, stored[2].nPercent);
}

TEST_F(DietSheetPagesTest, TheListKeepsEightMealsAndAnEmptiedScheduleIsStoredEmpty) {
  CDietDlg* sheet = Open();
  CDietScheduleDlg* page = sheet->m_pSchedule;
  sheet->GetBookCtrl()->SetSelection(CDietDlg::kPageSchedule);
  PumpIdle();
  {
    int minutes = 0;
    CAnswerDialogs hook([&](wxDialog* d) {
      ++minutes;
      return Fill(d, "Meal 1", 12, 0, "5");  // every one at noon: each goes before the others
    });
    for (int i = 0; i < 5; ++i) page->OnAdd();
    EXPECT_EQ(5, minutes);
  }
  EXPECT_EQ("Meal 1 12:00 5", Rows(page)[1]);
  EXPECT_EQ("Lunch 12:00 30", Rows(page)[6]);
  ui().QueueAnswer(IDOK);
  page->OnAdd();  // the ninth
  EXPECT_EQ("Please limit the number of meal to 8.", Boxes().back());
  EXPECT_EQ(8, page->m_wndList->GetItemCount());

  // Delete asks first; No keeps the entry.
  ui().QueueAnswer(IDNO);
  page->OnDelete();
  EXPECT_EQ("Are you sure you want to delete this entry?", Boxes().back());
  EXPECT_EQ(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, ui().boxes.back().flags);
  EXPECT_EQ(8, page->m_wndList->GetItemCount());
  for (int i = 0; i < 8; ++i) {
    ui().QueueAnswer(IDYES);
    page->OnDelete();
  }
  EXPECT_EQ(0, page->m_wndList->GetItemCount());
  EXPECT_FALSE(page->m_wndEdit->IsEnabled());
  EXPECT_FALSE(page->m_wndDelete->IsEnabled());
  ui().QueueAnswer(IDOK);
  sheet->OnOK();
  EXPECT_EQ(IDOK, sheet->GetResult());
  EXPECT_EQ(0, ScheduleBlobSize());

  // Before the profile is loaded again, the four-meal day; after, the loader's three meals.
  CDietDlg* again = Open();
  EXPECT_EQ((std::vector<std::string>{"Breakfast 06:00 30", "Lunch 12:00 30", "Snack/Drink 16:00 10",
                                      "Dinner 18:00 30"}),
            Rows(again->m_pSchedule));
  LoadMealSchedule();
  EXPECT_EQ(3, Open()->m_pSchedule->m_wndList->GetItemCount());
}

TEST_F(DietSheetPagesTest, AnUnchangedScheduleIsNotWrittenAndTooManyMealsKeepThePage) {
  std::vector<SMEALSCHEDULEENTRY> nine;
  for (int i = 0; i < 9; ++i) nine.push_back({10, 60 * i + 59, 10});
  nine.back().nMinutes = 1439;
  WriteMealScheduleEntries(nine, g_mealScheduleRecord.Blob);
  CDietDlg* sheet = Open();
  CDietScheduleDlg* page = sheet->m_pSchedule;
  EXPECT_EQ("23:59", page->m_wndList->GetItemText(8, 1));
  sheet->GetBookCtrl()->SetSelection(CDietDlg::kPageSchedule);
  PumpIdle();
  ui().QueueAnswer(IDOK);
  sheet->OnOK();
  EXPECT_EQ("Please limit the number of meal to 8 (it is currently 9).", Boxes().back());
  EXPECT_EQ(0, sheet->GetResult());

  // An unchanged schedule whose total is not 100: the question, then nothing written.
  WriteMealScheduleEntries({{0, 360, 50}}, g_mealScheduleRecord.Blob);
  sheet = Open();
  sheet->GetBookCtrl()->SetSelection(CDietDlg::kPageSchedule);
  PumpIdle();
  ui().QueueAnswer(IDOK);
  sheet->OnOK();
  EXPECT_EQ(IDOK, sheet->GetResult());
  EXPECT_EQ(-1, ScheduleBlobSize());

  // A 12-hour clock.
  locale_.answers = SLocaleAnswers::UnitedStates();
  InitLocaleFormats();
  WriteMealScheduleEntries({{2, 1439, 100}}, g_mealScheduleRecord.Blob);
  CDietScheduleDlg* twelve = Open()->m_pSchedule;
  EXPECT_EQ("11:59 PM", twelve->m_wndList->GetItemText(0, 1));
  // The entry dialog's field follows the same clock.
  std::string shown;
  CAnswerDialogs hook([&](wxDialog* d) {
    shown = static_cast<CMealScheduleDlg*>(d)->m_wndTime->GetText();
    return static_cast<int>(IDCANCEL);
  });
  twelve->OnEdit();
  EXPECT_EQ("11:59 PM", shown);
}

}  // namespace
