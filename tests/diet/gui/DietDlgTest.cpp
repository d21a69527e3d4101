// The Diet Plan sheet's Plan and Energy pages over the profile's plan
// record.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>

#include <memory>
#include <string>

#include "controls/ButtonEx.h"
#include "controls/LineCtrl.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/UserProfile.h"
#include "diet/gui/DietDlg.h"
#include "platform/gui/WxText.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

// A label's text with the line breaks of its wrapping taken out.
std::string Unwrapped(const wxString& label) {
  std::string text = FromWx(label);
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

class DietDlgTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    savedProfile_ = g_currentProfile;
    savedPlan_ = g_dietPlanRecord;
    WriteDietPlan(SDIETPLAN{}, g_dietPlanRecord.Blob);
  }
  void TearDown() override {
    if (sheet_) sheet_->Destroy();
    wxYield();
    g_dietPlanRecord = savedPlan_;
    g_currentProfile = savedProfile_;
    ZolmTest::TearDown();
  }
  CDietDlg* Open() {
    if (sheet_) sheet_->Destroy();
    sheet_ = new CDietDlg(nullptr);
    sheet_->Show();
    PumpIdle();
    return sheet_;
  }
  CDietDlg* sheet_ = nullptr;
  CUserProfile savedProfile_;
  CTypedName savedPlan_;
};

TEST_F(DietDlgTest, APlanIsStoredAsItIsChosenAndStaysAfterCancel) {
  CDietDlg* sheet = Open();
  EXPECT_EQ("Diet Plan", FromWx(sheet->GetTitle()));
  CDietPlanPage* page = sheet->m_pPlan;
  EXPECT_EQ("USDA Food Pyramid", FromWx(page->m_wndPlan->GetStringSelection()));
  const CTypedName copy = g_dietPlanRecord;
  page->m_wndPlan->SetSelection(3);
  page->OnPlanSelected();
  EXPECT_EQ(3, GetDietPlan().nDietType);
  EXPECT_EQ("40 %", FromWx(page->m_wndShares[0]->GetLabel()));
  EXPECT_EQ("30 %", FromWx(page->m_wndShares[1]->GetLabel()));
  EXPECT_EQ("30 %", FromWx(page->m_wndShares[2]->GetLabel()));
  EXPECT_EQ(40, page->m_wndBars[0]->m_nPercent);
  EXPECT_EQ(RGB(0, 153, 255), page->m_wndBars[0]->m_clrLine);
  EXPECT_EQ("A diet low in carbs with more proteins and fat.",
            FromWx(page->m_wndDescription->GetLabel()));
  EXPECT_FALSE(page->m_wndEdit->IsEnabled());
  EXPECT_TRUE(g_dietPlanRecord.IsDifferent(copy));

  page->m_wndPlan->SetSelection(0);
  page->OnPlanSelected();
  EXPECT_TRUE(page->m_wndEdit->IsEnabled());
  EXPECT_EQ("60 %", FromWx(page->m_wndShares[0]->GetLabel()));  // the custom shares

  page->m_wndPlan->SetSelection(3);
  page->OnPlanSelected();
  wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
  sheet->ProcessWindowEvent(cancel);
  EXPECT_EQ(IDCANCEL, sheet->GetResult());
  EXPECT_EQ("Low Carb", FromWx(Open()->m_pPlan->m_wndPlan->GetStringSelection()));
}

TEST_F(DietDlgTest, TheEnergyPageStoresItsChoicesAndRefusesOutOfRangeValues) {
  CDietDlg* sheet = Open();
  CDietEnergyPage* page = sheet->m_pEnergy;
  EXPECT_TRUE(page->m_wndChoices[1]->GetValue());
  EXPECT_EQ("2000 calories", FromWx(page->m_wndChoices[1]->GetLabel()));
  EXPECT_EQ("A balanced diet composed of all the food groups. Choose this diet if you are "
            "unsure of your caloric needs.",
            Unwrapped(page->m_wndDescription->GetLabel()));
  page->m_wndChoices[3]->SetValue(true);
  page->OnChoice(3);
  EXPECT_EQ(2800, GetDietPlan().nDailyEnergy);

  page->m_wndChoices[5]->SetValue(true);
  page->OnChoice(5);
  page->m_wndValue->SetValue("5001");
  ui().QueueAnswer(IDOK);
  sheet->OnOK();
  EXPECT_EQ("Please enter a value between 400 and 5000.", ui().boxes.back().text);
  EXPECT_EQ(0, sheet->GetResult());
  EXPECT_EQ(2800, GetDietPlan().nDailyEnergy);
  page->m_wndValue->SetValue("2100");
  sheet->OnOK();
  EXPECT_EQ(IDOK, sheet->GetResult());
  EXPECT_EQ(2100, GetDietPlan().nDailyEnergy);

  CDietEnergyPage* again = Open()->m_pEnergy;
  EXPECT_TRUE(again->m_wndChoices[5]->GetValue());
  EXPECT_EQ("2100", FromWx(again->m_wndValue->GetValue()));
  g_currentProfile.EnergyUnit = 1;
  CDietEnergyPage* kj = Open()->m_pEnergy;
  EXPECT_EQ("Mj", FromWx(kj->m_wndUnit->GetLabel()));
  EXPECT_EQ("6.7 Mj", FromWx(kj->m_wndChoices[0]->GetLabel()));
  EXPECT_EQ("8.8", FromWx(kj->m_wndValue->GetValue()));
}

}  // namespace
