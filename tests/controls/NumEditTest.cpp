/*
 * Checks the number field at three levels: the static key filter called directly, fields in a real
 * frame fed with simulated key strokes, and conversions between text and numbers. The window tests
 * first call MakeFields, which builds a whole-number and a decimal field under a fixed locale,
 * then Focus and Key where typing is needed, and compare the field's text with a count of beeps
 * from refused keys. Simulated input is followed by pumping the event queue, so that the checks
 * see its result.
 */
#include "controls/NumEdit.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <string>

#include "controls/Beep.h"
#include "platform/LocaleProvider.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"

namespace {

}  // namespace

class NumEdit : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    SetBeepHookForTest([this](UINT type) {
      EXPECT_EQ(type, kSimpleBeep);
      ++beeps_;
    });
  }
  // The hook captures this, so it is removed before the fixture dies. Destroying the frame takes
  // both child fields along; the deletion of a frame is deferred, and the yield lets it happen
  // before the base environment is torn down.
  void TearDown() override {
    SetBeepHookForTest({});
    if (frame_ != nullptr) frame_->Destroy();
    wxYield();
    ZolmTest::TearDown();
  }

  // A whole-number field and a decimal field, made under the locale given.
  void MakeFields(const SLocaleAnswers& answers) {
    // The provider holds only until this method returns. The German test still finds a comma in
    // m_chDecimal afterwards, so a field keeps the separator it took when it was made.
    CFixedLocaleProvider provider(answers);
    CLocaleProviderGuard guard(provider);
    frame_ = new wxFrame(nullptr, wxID_ANY, "Numbers", wxPoint(40, 40), wxSize(320, 120));
    whole_ = new CNumEdit(FALSE, frame_, 1001, "", wxPoint(10, 10), wxSize(120, -1));
    decimal_ = new CNumEdit(TRUE, frame_, 1002, "", wxPoint(150, 10), wxSize(120, -1));
    frame_->Show();
    PumpIdle();
  }

  // Typing as a user does: the pointer over the field gives it the focus.
  void Focus(CNumEdit* field) {
    CTestInput sim;
    sim.MouseMove(field->ClientToScreen(wxPoint(10, 5)));
    PumpIdle();
    field->SetFocus();
    PumpIdle();
  }
  void Key(int key, int modifiers = wxMOD_NONE) {
    CTestInput sim;
    sim.Char(key, modifiers);
    PumpIdle();
  }

  wxFrame* frame_ = nullptr;
  CNumEdit* whole_ = nullptr;
  CNumEdit* decimal_ = nullptr;
  int beeps_ = 0;
};

TEST(NumEditFilter, PassesDigitsMinusEditingKeysAndTheSeparatorOfDecimalFields) {
  struct Case {
    int key;
    bool whole, decimal;  // passes in a whole-number field, in a decimal field (',')
  };
  const Case cases[] = {
      {'0', true, true}, {'9', true, true}, {'-', true, true}, {WXK_BACK, true, true},
      {'.', false, true}, {',', false, true}, {'+', false, false}, {'a', false, false},
      {'e', false, false}, {' ', false, false}, {22, false, false} /* Ctrl+V */,
      {3, false, false} /* Ctrl+C */, {WXK_TAB, true, true}, {WXK_RETURN, true, true},
      {WXK_ESCAPE, true, true}, {WXK_DELETE, true, true}, {0x0663, false, false} /* Arabic 3 */,
  };
  // Each key is passed as key code and as character. Control codes are judged one by one:
  // Backspace (8) and Tab (9) pass, Ctrl+C (3) and Ctrl+V (22) do not. In a decimal field the
  // point passes beside the locale's comma.
  for (const Case& c : cases) {
    EXPECT_EQ(CNumEdit::PassesFilter(c.key, c.key, false, U','), c.whole) << c.key;
    EXPECT_EQ(CNumEdit::PassesFilter(c.key, c.key, true, U','), c.decimal) << c.key;
  }
  // Keys without a character: arrows, Home, End.
  for (int key : {WXK_LEFT, WXK_RIGHT, WXK_HOME, WXK_END, WXK_UP})
    EXPECT_TRUE(CNumEdit::PassesFilter(key, WXK_NONE, false, U'.')) << key;
}

TEST_F(NumEdit, TypingInAWholeNumberFieldRefusesWhatIsNoPartOfANumber) {
  MakeFields(SLocaleAnswers::UnitedStates());
  // With "99" on the clipboard, a paste that got through would change the text and not just miss a
  // beep.
  if (wxTheClipboard->Open()) {
    wxTheClipboard->SetData(new wxTextDataObject("99"));
    wxTheClipboard->Close();
  }
  Focus(whole_);
  for (int key : {'1', '2', '3'}) Key(key);
  EXPECT_EQ(whole_->GetValue(), "123");
  EXPECT_EQ(beeps_, 0);

  // Five refused keys make five beeps. The comma and the point are both refused because the field
  // takes whole numbers.
  Key('a');
  Key('+', wxMOD_SHIFT);
  Key(',');
  Key('.');
  Key('v', wxMOD_CONTROL);
  EXPECT_EQ(whole_->GetValue(), "123");
  EXPECT_EQ(beeps_, 5);

  // The caret stands after the 1, so the minus gives "1-23". End and Backspace then remove the 3,
  // Home and Delete the 1, which leaves "-2".
  Key(WXK_HOME);
  Key(WXK_RIGHT);
  Key('-');  // anywhere, as often as typed
  EXPECT_EQ(whole_->GetValue(), "1-23");
  Key(WXK_END);
  Key(WXK_BACK);
  EXPECT_EQ(whole_->GetValue(), "1-2");
  Key(WXK_HOME);
  Key(WXK_DELETE);
  EXPECT_EQ(whole_->GetValue(), "-2");
  EXPECT_EQ(beeps_, 5);

  Key(WXK_TAB);
  EXPECT_EQ(wxWindow::FindFocus(), decimal_);
  EXPECT_EQ(beeps_, 5);
}

// A field that shows "0" (as New Food Item's Serving opens) takes a new
// number after Ctrl+A: the whole text is selected and typing replaces it.
TEST_F(NumEdit, CtrlASelectsTheWholeTextSoTypingReplacesIt) {
  MakeFields(SLocaleAnswers::UnitedStates());
  for (CNumEdit* field : {whole_, decimal_}) {
    SCOPED_TRACE(field == whole_ ? "whole" : "decimal");
    field->ChangeValue("0");
    Focus(field);
    // This drops a selection that gaining the focus may have made, so Ctrl+A alone must select the
    // text. Without it the result would be "040".
    field->SetInsertionPointEnd();
    Key('a', wxMOD_CONTROL);
    Key('4');
    Key('0');
    EXPECT_EQ(field->GetValue(), "40");
    EXPECT_EQ(field->GetIntValue(), 40);
  }
  EXPECT_EQ(beeps_, 0);
}

TEST_F(NumEdit, DecimalFieldTakesThePointAndTheLocaleSeparator) {
  MakeFields(SLocaleAnswers::Germany());
  EXPECT_EQ(decimal_->m_chDecimal, U',');
  EXPECT_EQ(whole_->m_chDecimal, U',');
  Focus(decimal_);
  // Only the x beeps. The point passes although a comma is already there, and the conversion of
  // "2,5." stops at that second separator.
  for (int key : {'2', ',', '5', '.', 'x'}) Key(key);
  EXPECT_EQ(decimal_->GetValue(), "2,5.");
  EXPECT_EQ(beeps_, 1);
  EXPECT_FLOAT_EQ(decimal_->GetFloatValue(), 2.5f);
}

TEST_F(NumEdit, ValuesConvertInTheUsersNotation) {
  MakeFields(SLocaleAnswers::Germany());
  struct IntCase {
    const char* text;
    int value;
  };
  // The leading number counts and the rest is ignored, while values out of range stop at the
  // limits of a 32-bit int. The lowest one is written as a difference because 2147483648 does not
  // fit an int.
  for (const IntCase& c : {IntCase{"42", 42}, IntCase{"abc", 0}, IntCase{"-7x", -7}, IntCase{"", 0},
                         IntCase{"99999999999", 2147483647}, IntCase{"-99999999999", -2147483647 - 1}}) {
    whole_->ChangeValue(c.text);
    EXPECT_EQ(whole_->GetIntValue(), c.value) << c.text;
  }
  whole_->SetIntValue(-5);
  EXPECT_EQ(whole_->GetValue(), "-5");

  struct FloatCase {
    const char* text;
    char32_t decimal;
    float value;
  };
  // Reading ends at a second separator, so "1,5,5" gives 1.5. A value beyond the range of float,
  // such as 1e40, gives 0 and not infinity, and so do the words for special values.
  const FloatCase floats[] = {{"2,5", U',', 2.5f}, {"abc", U',', 0.0f}, {"2.5", U'.', 2.5f},
                              {"1,5,5", U',', 1.5f}, {"", U',', 0.0f},
                              {"1e40", U',', 0.0f}, {"nan", U',', 0.0f}, {"-inf", U',', 0.0f}};
  for (const FloatCase& c : floats) {
    decimal_->m_chDecimal = c.decimal;
    decimal_->ChangeValue(c.text);
    EXPECT_FLOAT_EQ(decimal_->GetFloatValue(), c.value) << c.text;
  }
  // Only the first 31 characters count.
  decimal_->ChangeValue(std::string(31, '0') + "7");
  EXPECT_EQ(decimal_->GetFloatValue(), 0.0f);

  CFixedLocaleProvider german(SLocaleAnswers::Germany());
  CLocaleProviderGuard guard(german);
  decimal_->SetFloatValue(70, -1);
  EXPECT_EQ(decimal_->GetValue(), "70");
  decimal_->SetFloatValue(2.5f, 1);
  EXPECT_EQ(decimal_->GetValue(), "2,5");
  // SetFloatValue follows the provider in force at the call: m_chDecimal still holds the comma
  // from the last case above, yet the text gets a point. A second argument of 0 does not round
  // 0.25 away.
  CFixedLocaleProvider us(SLocaleAnswers::UnitedStates());
  CLocaleProviderGuard usGuard(us);
  decimal_->SetFloatValue(0.25f, 0);
  EXPECT_EQ(decimal_->GetValue(), "0.25");
}
