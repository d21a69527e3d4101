/*
 * Checks how MB_ flags are laid out as a box, how a Windows filter string becomes the toolkit's,
 * and how UiMessageBox behaves under test. The first two need nothing but their input. The
 * responder cases go through ui(): an answer is queued before the box is asked for, and the box is
 * recorded there to be checked afterwards.
 */
#include "platform/UiService.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "tests/support/TestEnv.h"

TEST(MessageBoxLayout, ButtonsIconDefaultAndCloseResult) {
  struct Case {
    UINT flags;
    std::vector<int> buttons;
    int def;
    MbIcon icon;
    // Cancel where the set has it; otherwise OK for a lone OK, Abort for Abort/Retry/Ignore and No
    // for Yes/No.
    int close;
  } cases[] = {
      {MB_OK, {IDOK}, IDOK, MbIcon::None, IDOK},
      {MB_OKCANCEL | MB_ICONEXCLAMATION, {IDOK, IDCANCEL}, IDOK, MbIcon::Warning, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_ICONHAND, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, MbIcon::Error, IDABORT},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, MbIcon::None, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, MbIcon::Question, IDNO},
      {MB_RETRYCANCEL | MB_ICONASTERISK, {IDRETRY, IDCANCEL}, IDRETRY, MbIcon::Information, IDCANCEL},
      // A default button past the set falls back to the first.
      {MB_OK | MB_DEFBUTTON3, {IDOK}, IDOK, MbIcon::None, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    MessageBoxLayout l = DescribeMessageBox(c.flags);
    EXPECT_EQ(l.buttons, c.buttons);
    EXPECT_EQ(l.defaultButton, c.def);
    EXPECT_EQ(l.icon, c.icon);
    EXPECT_EQ(l.closeResult, c.close);
  }
}

TEST(FileFilter, WindowsFilterBecomesToolkitFilter) {
  // The closing "||" goes, and "*.*" becomes "*", which also matches names without a dot.
  EXPECT_EQ(ConvertFileFilter("Polar HRM Files (*.hrm)|*.hrm|All Files (*.*)|*.*||"),
            "Polar HRM Files (*.hrm)|*.hrm;*.HRM|All Files (*.*)|*");
  // A pattern already in capitals gains no second form.
  EXPECT_EQ(ConvertFileFilter("Images|*.jpg;*.PNG||"), "Images|*.jpg;*.JPG;*.PNG");
  EXPECT_EQ(ConvertFileFilter(""), "");
  // Converting twice changes nothing.
  EXPECT_EQ(ConvertFileFilter("Polar HRM Files (*.hrm)|*.hrm;*.HRM|All Files (*.*)|*"),
            "Polar HRM Files (*.hrm)|*.hrm;*.HRM|All Files (*.*)|*");
}

class UiResponderTest : public ZolmTest {};

TEST_F(UiResponderTest, AnswersFromQueueAndRecords) {
  SetAppTitle("Halvetra");
  ui().QueueAnswer(IDNO);
  EXPECT_EQ(UiMessageBox("Delete?", MB_YESNO | MB_ICONQUESTION), IDNO);
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text, "Delete?");
  // No caption was passed, so the application title stands in.
  EXPECT_EQ(ui().boxes[0].caption, "Halvetra");
  EXPECT_EQ(ui().boxes[0].flags, MB_YESNO | MB_ICONQUESTION);
  {
    // Guards nest: two alive count 2, and both must end before the count is 0 again.
    CWaitCursorGuard outer;
    CWaitCursorGuard inner;
    EXPECT_EQ(ui().waitCursorDepth, 2);
  }
  EXPECT_EQ(ui().waitCursorDepth, 0);
}

// The macro passes only if the box reports a failure containing this text.
TEST_F(UiResponderTest, BoxWithoutQueuedAnswerFailsAtOnce) {
  EXPECT_NONFATAL_FAILURE(UiMessageBox("Unexpected", MB_OKCANCEL), "no answer queued");
}
