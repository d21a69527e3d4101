// The cancelled stand-ins of the later folders' dialogs.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "core/UserProfile.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"
#include "platform/gui/WxText.h"
#include "shell/BuiltInViews.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/TestEnv.h"

namespace {

// Calls RunNewActivityDlg and RunDeleteWorkoutDlg and checks that both return IDCANCEL without
// bringing up a dialog and without writing to the arguments they could fill, while the fixture
// swaps the current profile's name for a fixed one and puts the old name back afterwards.
class PlaceholderDialogs : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    savedName_ = g_currentProfile.Name;
    g_currentProfile.Name = "Bea";
  }
  void TearDown() override {
    g_currentProfile.Name = savedName_;
    ZolmTest::TearDown();
  }

 private:
  std::string savedName_;
};

}  // namespace

TEST_F(PlaceholderDialogs, LaterFoldersDialogsAreCancelledAndLeaveTheirOutputs) {
  CAnswerDialogs none([](wxDialog*) { return int(wxID_NONE); });  // none may show
  const CTime now(2009, 3, 14, 10, 0, 0);
  // The value 5 is neither TRUE nor FALSE, so a write of either one would show at the check below.
  BOOL flag = 5;
  SActivityEditFields fields;
  fields.name = "Rowing";
  EXPECT_EQ(RunNewActivityDlg(nullptr, fields), IDCANCEL);
  EXPECT_EQ(RunDeleteWorkoutDlg(nullptr, nullptr, nullptr, &flag), IDCANCEL);
  EXPECT_EQ(none.calls, 0);
  EXPECT_EQ(flag, 5);
  EXPECT_EQ(fields.name, "Rowing");
  EXPECT_EQ(fields.iconColor, 0xFF0000u);
}
