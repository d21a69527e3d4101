// The small prompts: Value Override in its two modes (the German decimal
// comma included), Choose Month's names, spin range and year check, and
// Enter Name's prompt for a kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/Beep.h"
#include "core/system/GlobalState.h"
#include "platform/LocaleProvider.h"
#include "platform/gui/WxText.h"
#include "shell/dialogs/ChooseMonthDlg.h"
#include "shell/dialogs/EnterNameDlg.h"
#include "shell/dialogs/NewValueDlg.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

// The dialogs are shown modeless and stay alive until TearDown, so a test can still read their
// members and return code after OnOK() has run.
class SmallPromptsTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    // The hook captures this, so TearDown has to clear it before the fixture goes away.
    SetBeepHookForTest([this](UINT) { ++beeps_; });
  }
  void TearDown() override {
    SetBeepHookForTest({});
    // wx may defer the deletion of a top-level window, so the yield that follows gives it the
    // chance before the base fixture is taken down.
    for (wxWindow* w : windows_) w->Destroy();
    wxYield();
    ZolmTest::TearDown();
  }
  template <typename T>
  T* Keep(T* dialog) {
    // Registered before it is shown, so that TearDown destroys the dialog even when an assertion
    // ends the test early.
    windows_.push_back(dialog);
    dialog->Show();
    return dialog;
  }
  int beeps_ = 0;
  std::vector<wxWindow*> windows_;
};

TEST_F(SmallPromptsTest, ValueOverrideTakesWholeNumbersAndRefusesOtherText) {
  const struct {
    const char* text;
    // A result of 0 stands for refused text: OnOK() leaves the return code as the test preset it.
    // Blanks around a number are accepted, and an empty field counts as Cancel.
    int result;
    int value;
  } cases[] = {{"12", IDOK, 12}, {" 12 ", IDOK, 12}, {"1a", 0, 0}, {"", IDCANCEL, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto* dlg = Keep(new CNewValueDlg(nullptr));
    dlg->SetIntValue(7);
    EXPECT_EQ("7", FromWx(dlg->m_wndActual->GetLabel()));
    dlg->m_wndNewValue->SetValue(ToWx(c.text));
    dlg->SetReturnCode(0);
    beeps_ = 0;
    dlg->OnOK();
    EXPECT_EQ(c.result, dlg->GetReturnCode());
    // Only a refusal beeps: "1a" keeps 0 and beeps once, while "" ends with IDCANCEL in silence.
    EXPECT_EQ(c.result == 0 ? 1 : 0, beeps_);
    if (c.result == IDOK) {
      EXPECT_EQ(c.value, dlg->m_nNewValue);
    }
  }
  EXPECT_EQ("Value Override", FromWx(windows_[0]->GetLabel()));
}

TEST_F(SmallPromptsTest, ValueOverrideReadsAndShowsTheLocalesDecimalComma) {
  SLocaleAnswers answers = SLocaleAnswers::UnitedStates();
  // United States answers with just the decimal separator changed, so the comma in the results can
  // come from nowhere else.
  answers.decimalSeparator = ",";
  CFixedLocaleProvider provider(answers);
  CLocaleProviderGuard guard(provider);
  auto* dlg = Keep(new CNewValueDlg(nullptr));
  // Two decimals turn 2.5 into "2,50"; the shorter "2,5" typed below must read back as the same
  // number.
  dlg->SetDecimalValue(2.5f, 2);
  EXPECT_EQ("2,50", FromWx(dlg->m_wndActual->GetLabel()));
  dlg->m_wndNewValue->SetValue("2,5");
  dlg->OnOK();
  EXPECT_EQ(IDOK, dlg->GetReturnCode());
  EXPECT_FLOAT_EQ(2.5f, dlg->m_fNewValue);
  EXPECT_EQ(0, beeps_);
}

TEST_F(SmallPromptsTest, ChooseMonthListsTheMonthsAndRefusesYearsOutsideItsRange) {
  const std::vector<std::string> saved = g_monthNames;
  // Entry 0 is empty so that month n sits at index n. The list box leaves it out, which puts
  // January at position 0 and December at 11.
  g_monthNames = {"", "January", "February", "March", "April", "May", "June",
                  "July", "August", "September", "October", "November", "December"};
  auto* dlg = new CChooseMonthDlg(nullptr);
  // The month counts from zero like the list box selection, so 4 is May. Both values are set
  // before Keep() shows the dialog, whose controls must then display them.
  dlg->m_nMonth = 4;
  dlg->m_nYear = 2009;
  Keep(dlg);
  EXPECT_EQ("Choose Month", FromWx(dlg->GetTitle()));
  EXPECT_EQ(nullptr, dlg->GetParent());
  ASSERT_EQ(12u, dlg->m_wndMonth->GetCount());
  EXPECT_EQ("January", FromWx(dlg->m_wndMonth->GetString(0)));
  EXPECT_EQ("December", FromWx(dlg->m_wndMonth->GetString(11)));
  EXPECT_EQ(4, dlg->m_wndMonth->GetSelection());
  EXPECT_EQ("2009", FromWx(dlg->m_wndYear->GetValue()));
  EXPECT_EQ(1990, dlg->m_wndSpin->GetMin());
  EXPECT_EQ(2030, dlg->m_wndSpin->GetMax());

  for (const char* year : {"1989", "2031"}) {
    SCOPED_TRACE(year);
    // Emptied for each year, so that the count of 1 below belongs to this refusal alone. The
    // answer must be queued before OnOK() opens the box.
    ui().boxes.clear();
    ui().QueueAnswer(IDOK);
    dlg->SetReturnCode(0);
    dlg->m_wndYear->SetValue(year);
    dlg->OnOK();
    ASSERT_EQ(1u, ui().boxes.size());
    EXPECT_EQ("Enter a year between 1990 and 2030.", ui().boxes[0].text);
    EXPECT_EQ(0, dlg->GetReturnCode());
  }
  // After a refusal the focus goes back to the year field. Focus changes can arrive with later
  // events, hence the pumping.
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == dlg->m_wndYear; },
                        std::chrono::seconds(2)));
  // The lowest permitted year together with the last month: both bounds are inclusive, and OnOK()
  // copies them back to the members.
  dlg->m_wndYear->SetValue("1990");
  dlg->m_wndMonth->SetSelection(11);
  dlg->OnOK();
  EXPECT_EQ(IDOK, dlg->GetReturnCode());
  EXPECT_EQ(1990, dlg->m_nYear);
  EXPECT_EQ(11, dlg->m_nMonth);
  g_monthNames = saved;
}

TEST_F(SmallPromptsTest, EnterNameAsksForTheKindInLowerCase) {
  for (const auto& [kind, prompt] :
       {std::pair<std::string, std::string>{"", "Enter a name for this category:"},
        {"Dish", "Enter a name for this dish:"}}) {
    SCOPED_TRACE(prompt);
    auto* dlg = new CEnterNameDlg(nullptr);
    // The empty case leaves the member at its default, which must give the "category" wording.
    if (!kind.empty()) dlg->m_strKind = kind;
    Keep(dlg);
    EXPECT_EQ("Enter Name", FromWx(dlg->GetTitle()));
    EXPECT_EQ(prompt, FromWx(dlg->m_wndPrompt->GetLabel()));
    dlg->m_wndName->SetValue("Soups");
    dlg->OnOK();
    EXPECT_EQ(IDOK, dlg->GetReturnCode());
    EXPECT_EQ("Soups", dlg->m_strName);
  }
}

}  // namespace
