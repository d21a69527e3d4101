// The health calculators: the results of the profile's weight and height,
// the chart's values, the BMR edit and Update BMR.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "controls/DrawnTexts.h"
#include "core/food/EnergyNeed.h"
#include "diet/health/BMIChart.h"
#include "platform/gui/WxText.h"
#include "shell/dialogs/CalculatorsDlg.h"
#include "tests/shell/OptionsTestFixture.h"

namespace {

// Replaces the step that opens My Profile with a counter, so the Yes answer can be tested without
// a second dialog. Returning IDCANCEL stands for a user who entered nothing there.
class CCountingCalculatorsDlg : public CCalculatorsDlg {
 public:
  using CCalculatorsDlg::CCalculatorsDlg;
  int myProfileRuns = 0;

 protected:
  int RunMyProfile() override {
    ++myProfileRuns;
    return IDCANCEL;
  }
};

// Gives every test a complete metric profile: 70 kg, 175 cm and a birth year. A test then spoils
// just the field it is about, before it opens the dialog or presses Update BMR.
class CalculatorsDlgTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    profile().Gender = 1;
    profile().Year = 1985;
    profile().Weight = 70;
    profile().Height = 175;
    profile().ActivityLevel = 1;
    profile().PrefUnits = 1;
  }
  CCountingCalculatorsDlg* OpenDlg() { return Open(new CCountingCalculatorsDlg(&doc(), nullptr)); }
  // The cast is unchecked, so it holds only while the dialog's m_pChart really is a CBMIChart.
  static CBMIChart* Chart(CCalculatorsDlg* dlg) {
    return static_cast<CBMIChart*>(dlg->m_pChart);
  }
  static std::string Label(wxWindow* window) { return FromWx(window->GetLabel()); }
};

}  // namespace

// The chart's limits carry the decimals of the weights they mark: at 1.75 m
// BMI 18.5, 25 and 30 are 56.656, 76.563 and 91.875 kg (124.90, 168.79 and
// 202.55 lb). A profile without a gender gets its BMI and no LBM.
TEST_F(CalculatorsDlgTest, ResultsAndChartFollowTheProfile) {
  // In the rows with figures, LBM and BF add up to the body weight: 56.5 + 13.5 = 70 kg, and 124.6
  // + 29.7 = 154.3 lb. The percentage is BF over weight, so 13.5 / 70 gives 19%. The last pound
  // limit is 91.875 kg, or 202.5497 lb, just under 202.55, and therefore shows as 202.5.
  const struct {
    int gender, units, oneDecimal;
    const char* lbm;
    bool metricChart;
    float chartWeight;
    std::vector<std::string> limits;
  } cases[] = {
      {1, 1, 1, "<b>56.5</b> kg and your BF is <b>13.5</b> kg, which is <b>19%</b>", true, 70,
       {"56.7", "76.6", "91.9"}},
      {1, 1, 0, "<b>57</b> kg and your BF is <b>13</b> kg, which is <b>19%</b>", true, 70, {"57", "77", "92"}},
      {0, 1, 1, "<b>51.2</b> kg and your BF is <b>18.8</b> kg, which is <b>27%</b>", true, 70,
       {"56.7", "76.6", "91.9"}},
      {0, 1, 0, "<b>51</b> kg and your BF is <b>19</b> kg, which is <b>27%</b>", true, 70, {"57", "77", "92"}},
      {-1, 1, 1, "<b>-</b> kg and your BF is <b>-</b> kg, which is <b>-</b>", true, 70, {"56.7", "76.6", "91.9"}},
      {1, 0, 1, "<b>124.6</b> lb and your BF is <b>29.7</b> lb, which is <b>19%</b>", false, 154.32f,
       {"124.9", "168.8", "202.5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lbm);
    profile().Gender = c.gender;
    profile().PrefUnits = c.units;
    profile().Use1DecWithBodyWeight = c.oneDecimal;
    auto* dlg = OpenDlg();
    // The same text is expected in every row, because neither gender nor display unit enters the
    // BMI: 70 / (1.75 * 1.75) = 22.86, shown as 22.9.
    EXPECT_EQ("Based on your weight and height, your BMI is <b>22.9 (Normal)</b>.",
              Label(dlg->m_wndBmiResult));
    EXPECT_EQ(std::string("Based on your gender, weight and height, your LBM is ") + c.lbm +
                  " of your body weight." + (c.gender == -1 ? " Enter your gender in My Profile to see them." : ""),
              Label(dlg->m_wndLbmResult));
    CBMIChart* chart = Chart(dlg);
    std::vector<std::string> limits;
    // The chart draws words as well as weights; only texts that begin with a digit are limits. The
    // cast matters because isdigit is undefined for a negative char, which a UTF-8 byte can be.
    for (const SDrawnText& drawn : GetDrawnTexts(chart))
      if (!drawn.text.empty() && std::isdigit(static_cast<unsigned char>(drawn.text[0])))
        limits.push_back(drawn.text);
    EXPECT_EQ(c.limits, limits);
    EXPECT_EQ(c.metricChart, chart->m_bMetric);
    // The squared height stays in metres, 3.0625, in the pound row too; there only the marker
    // weight changes, to 70 * 2.2046 = 154.32.
    EXPECT_NEAR(1.75 * 1.75, chart->m_scale.heightSquared, 1e-5);
    EXPECT_NEAR(c.chartWeight, chart->m_fMarkerWeight, 0.01);
  }

  // A weight recorded yesterday counts.
  StoreHealthWeight(CTime(2026, 6, 14, 8, 0, 0), 72);
  auto* dlg = OpenDlg();
  // The recorded 72 kg takes precedence over the profile's 70: 72 / 3.0625 = 23.51.
  EXPECT_EQ("Based on your weight and height, your BMI is <b>23.5 (Normal)</b>.", Label(dlg->m_wndBmiResult));
}

TEST_F(CalculatorsDlgTest, NoHeightOrWeightShowsDashesAndFeedsNoChart) {
  // Each round leaves out one of the two values. A height of 0 would otherwise become a division
  // by zero in the BMI, so the dialog shows a dash and gives the chart neither scale nor marker.
  for (auto [weight, height] : {std::pair{70.0f, 0.0f}, {0.0f, 175.0f}}) {
    profile().Weight = weight;
    profile().Height = height;
    auto* dlg = OpenDlg();
    EXPECT_EQ("Based on your weight and height, your BMI is <b>-</b>.", Label(dlg->m_wndBmiResult));
    EXPECT_FALSE(Chart(dlg)->m_scale.HasScale());
    EXPECT_EQ(0, Chart(dlg)->m_fMarkerWeight);
  }
}

TEST_F(CalculatorsDlgTest, BmrEditUpdateAndClose) {
  profile().BMR = 0;
  profile().UseBMR = 1;
  auto* dlg = OpenDlg();
  // No figure stored: the need the Journal uses for the profile today,
  // never 0 beside it.
  EXPECT_EQ(std::to_string(CalcDailyEnergyNeedOnDate(CTime::GetCurrentTime())), FromWx(dlg->m_wndBmr->GetValue()));
  EXPECT_NE("0", FromWx(dlg->m_wndBmr->GetValue()));
  EXPECT_TRUE(dlg->m_wndUseBmr->IsEnabled());
  // SetValue sends a text event, as typing does, so the handler that enables the check box runs at
  // once. A figure of 0 cannot be used and disables the box.
  dlg->m_wndBmr->SetValue("0");
  EXPECT_FALSE(dlg->m_wndUseBmr->IsEnabled());
  EXPECT_EQ(5000, dlg->m_wndBmrSpin->GetMax());
  dlg->m_wndBmr->SetValue("1800");
  EXPECT_TRUE(dlg->m_wndUseBmr->IsEnabled());
  dlg->m_wndBmr->SetValue("0");
  EXPECT_FALSE(dlg->m_wndUseBmr->IsEnabled());

  // With the body data, Update BMR shows the need without storing it.
  dlg->OnUpdateBmr();
  // Taken while the birth year is set, and kept for the checks after the year has been removed and
  // restored.
  const int need = CalcDailyEnergyNeed(1, 70);
  EXPECT_EQ(std::to_string(need), FromWx(dlg->m_wndBmr->GetValue()));
  // Update BMR fills only the edit field; the profile changes in OnOK.
  EXPECT_EQ(0, profile().BMR);
  EXPECT_TRUE(TakeBoxes().empty());

  // Without: No computes anyway, Yes opens My Profile.
  const char* kMissing =
      "Some of the following information is missing: gender, weight, height and/or age. Do you want "
      "to enter that information?";
  profile().Year = 0;
  // The 5 is a marker: after Yes it must still be there, because the My Profile step was cancelled
  // and nothing was recomputed.
  dlg->m_wndBmr->SetValue("5");
  ui().QueueAnswer(IDYES);
  dlg->OnUpdateBmr();
  EXPECT_EQ(1, dlg->myProfileRuns);
  EXPECT_EQ("5", FromWx(dlg->m_wndBmr->GetValue()));
  ui().QueueAnswer(IDNO);
  dlg->OnUpdateBmr();
  // The expected figure is computed anew, since the birth year is now 0 and need was taken with
  // 1985.
  EXPECT_EQ(std::to_string(CalcDailyEnergyNeed(1, 70)), FromWx(dlg->m_wndBmr->GetValue()));
  EXPECT_EQ((std::vector<std::string>{kMissing, kMissing}), TakeBoxes());
  profile().Year = 1985;
  dlg->OnUpdateBmr();
  EXPECT_EQ(std::to_string(need), FromWx(dlg->m_wndBmr->GetValue()));

  dlg->m_wndUseBmr->SetValue(true);
  dlg->OnOK();
  EXPECT_EQ(need, profile().BMR);
  EXPECT_EQ(1, profile().UseBMR);

  dlg = OpenDlg();
  // The box is ticked before the figure becomes 0. OnOK must still store UseBMR as 0, so that the
  // profile never asks for a BMR it does not have.
  dlg->m_wndUseBmr->SetValue(true);
  dlg->m_wndBmr->SetValue("0");
  dlg->OnOK();
  EXPECT_EQ(0, profile().BMR);
  EXPECT_EQ(0, profile().UseBMR);
}
