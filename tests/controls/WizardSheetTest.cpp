/*
 * Drives a three-page CWizardSheet through its Press methods and checks which page is active, what
 * the buttons show and how the wizard ends. The fixture adds pages 100, 200 and 300 and starts the
 * sheet on the first. A test scripts a page's answers through its members, presses a button and
 * checks the outcome directly after the call.
 */
#include "controls/WizardSheet.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>

#include <functional>

#include "platform/WinTypes.h"
#include "tests/support/TestEnv.h"

namespace {

// A page whose hooks answer from the test.
class CScriptedPage : public CWizardPage {
 public:
  CScriptedPage(UINT id, CWizardSheet* sheet) : CWizardPage(id, sheet) {}
  // An answer is a page id to jump to, kWizardDefaultPage for the neighbour in the order added, or
  // kWizardStay.
  std::function<int()> next = [] { return kWizardDefaultPage; };
  std::function<int()> back = [] { return kWizardDefaultPage; };
  // Setting one of these to false makes the page refuse that step.
  bool leave = true, finish = true, cancel = true;
  int activations = 0, cancels = 0;
  std::function<void()> onActive;

  // onActive runs after the base class's work, so the base cannot overwrite what the test sets on
  // the sheet.
  void OnSetActive() override {
    CWizardPage::OnSetActive();
    ++activations;
    if (onActive) onActive();
  }
  bool OnKillActive() override { return leave; }
  int OnWizardNext() override { return next(); }
  int OnWizardBack() override { return back(); }
  bool OnWizardFinish() override { return finish; }
  bool OnQueryCancel() override { return cancel; }
  void OnCancel() override { ++cancels; }
};

class WizardSheetTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Diary");
    sheet_ = new CWizardSheet(frame_, "Test wizard");
    for (UINT id : {100u, 200u, 300u}) {
      pages_.push_back(new CScriptedPage(id, sheet_));
      sheet_->AddPage(pages_.back());
    }
    // Comes after all pages are added; it makes page 100 active, which Active() relies on.
    sheet_->Start();
  }
  void TearDown() override {
    // The sheet goes before the frame that is its parent.
    sheet_->Destroy();
    frame_->Destroy();
    ZolmTest::TearDown();
  }
  UINT Active() const { return sheet_->GetActivePage()->GetTemplateId(); }

  wxFrame* frame_ = nullptr;
  CWizardSheet* sheet_ = nullptr;
  std::vector<CScriptedPage*> pages_;
};

TEST_F(WizardSheetTest, NextAndBackGoWhereThePageSays) {
  EXPECT_EQ(Active(), 100u);
  EXPECT_FALSE(sheet_->GetBackButton()->IsEnabled());
  // Skips page 200, which the default answer would lead to.
  pages_[0]->next = [] { return 300; };  // jump
  sheet_->PressNext();
  EXPECT_EQ(Active(), 300u);
  EXPECT_TRUE(sheet_->GetBackButton()->IsEnabled());
  pages_[2]->back = [] { return 100; };
  sheet_->PressBack();
  EXPECT_EQ(Active(), 100u);
  pages_[0]->next = [] { return kWizardDefaultPage; };
  sheet_->PressNext();
  EXPECT_EQ(Active(), 200u);
  pages_[1]->back = [] { return kWizardStay; };
  sheet_->PressBack();
  EXPECT_EQ(Active(), 200u);
  pages_[1]->back = [] { return kWizardDefaultPage; };
  sheet_->PressBack();
  EXPECT_EQ(Active(), 100u);
  // A page that refuses to be left stays.
  pages_[0]->leave = false;
  // The page's answer is still the default, so only the refusal in OnKillActive holds it back.
  sheet_->PressNext();
  EXPECT_EQ(Active(), 100u);
  // The other way round: the page may be left, but its answer says stay.
  pages_[0]->next = [] { return kWizardStay; };
  pages_[0]->leave = true;
  sheet_->PressNext();
  EXPECT_EQ(Active(), 100u);
  EXPECT_FALSE(sheet_->IsEnded());
}

TEST_F(WizardSheetTest, FinishApplyAndCloseTexts) {
  // Must be set before PressNext, as it runs when page 200 becomes active.
  pages_[1]->onActive = [this] {
    sheet_->SetWizardButtons(kWizardFinishButton);
    sheet_->SetFinishText("Apply");
    sheet_->CancelToClose();
  };
  EXPECT_EQ(sheet_->GetForwardButton()->GetLabel(), "&Next >");
  sheet_->PressNext();
  EXPECT_EQ(sheet_->GetForwardButton()->GetLabel(), "Apply");
  EXPECT_EQ(sheet_->GetCancelButton()->GetLabel(), "Close");
  // Only the finish flag was passed, so Back is off although page 100 lies before this one.
  EXPECT_FALSE(sheet_->GetBackButton()->IsEnabled());
  pages_[1]->finish = false;
  sheet_->PressNext();
  EXPECT_FALSE(sheet_->IsEnded());
  EXPECT_EQ(Active(), 200u);
  sheet_->SetWizardButtons(kWizardDisabledFinish);
  EXPECT_FALSE(sheet_->GetForwardButton()->IsEnabled());
  // The page would now agree to finish, so it is the disabled button that stops the press.
  pages_[1]->finish = true;
  sheet_->PressNext();
  EXPECT_FALSE(sheet_->IsEnded());
  sheet_->SetWizardButtons(kWizardFinishButton);
  // Ends the wizard on page 200 with page 300 still to come: the button's mode decides, not the
  // page's place.
  sheet_->PressNext();
  EXPECT_EQ(sheet_->GetResult(), kWizardSheetFinish);
}

TEST_F(WizardSheetTest, ARefusedCancelKeepsTheWizardOpen) {
  pages_[0]->cancel = false;
  sheet_->PressCancel();
  EXPECT_FALSE(sheet_->IsEnded());
  // OnCancel is reached only once OnQueryCancel has agreed, so a refusal leaves the count at 0.
  EXPECT_EQ(pages_[0]->cancels, 0);
  pages_[0]->cancel = true;
  sheet_->PressCancel();
  EXPECT_EQ(sheet_->GetResult(), IDCANCEL);
  EXPECT_EQ(pages_[0]->cancels, 1);
}

}  // namespace
