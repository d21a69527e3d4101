/*
 * Checks where and when a search edit announces Enter. Every test gets a new dialog holding the
 * edit and a default OK button, and handlers on the dialog record the ids of arriving search
 * notifications and count presses of OK. Two tests hand the edit a synthetic key event and then
 * flush the pending queue themselves; the last one sends simulated input and pumps until the
 * search arrives.
 */
#include "controls/SearchEdit.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <vector>

#include "controls/ControlEvents.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"

namespace {

constexpr int kSearchId = 1289;

}  // namespace

// The meal dialog's search field: a dialog with a default button.
class SearchEdit : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    dialog_ = new wxDialog(nullptr, wxID_ANY, "Food", wxPoint(100, 100), wxSize(300, 120));
    edit_ = new CSearchEdit(dialog_, kSearchId, "", wxPoint(10, 10), wxSize(200, -1));
    auto* ok = new wxButton(dialog_, wxID_OK, "OK", wxPoint(10, 60));
    ok->SetDefault();
    dialog_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++defaultPressed_; }, wxID_OK);
    dialog_->Bind(EVT_ZOLM_SEARCH_ENTER, [this](wxCommandEvent& e) { searches_.push_back(e.GetId()); });
    dialog_->Show();
  }
  void TearDown() override {
    // Destroy() only schedules a top-level window for deletion; the yield lets that happen before
    // the base class tears down. The edit and the button go with their parent.
    dialog_->Destroy();
    wxYield();
    ZolmTest::TearDown();
  }

  wxDialog* dialog_ = nullptr;
  CSearchEdit* edit_ = nullptr;
  int defaultPressed_ = 0;
  std::vector<int> searches_;
};

TEST_F(SearchEdit, EnterIsQueuedToTheParentAfterTheKeyIsHandled) {
  wxKeyEvent enter(wxEVT_CHAR);
  enter.m_keyCode = WXK_RETURN;
  enter.SetEventObject(edit_);
  edit_->ProcessWindowEvent(enter);
  EXPECT_TRUE(searches_.empty());  // queued, not sent from inside the key handler
  // No event loop runs here, so the queued notification is delivered by hand.
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(searches_, std::vector<int>{kSearchId});
  EXPECT_TRUE(edit_->HasFlag(wxTE_PROCESS_ENTER));
}

TEST_F(SearchEdit, OwnerTakesTheNotificationInsteadOfTheParent) {
  wxDialog owner(nullptr, wxID_ANY, "Owner");
  int ownerSearches = 0;
  owner.Bind(EVT_ZOLM_SEARCH_ENTER, [&](wxCommandEvent& e) {
    EXPECT_EQ(e.GetId(), kSearchId);
    ++ownerSearches;
  });
  edit_->SetOwner(&owner);
  wxKeyEvent enter(wxEVT_CHAR);
  enter.m_keyCode = WXK_RETURN;
  edit_->ProcessWindowEvent(enter);
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(ownerSearches, 1);
  EXPECT_TRUE(searches_.empty());
}

// Typed as a user would: letters go in, Enter searches and presses nothing.
TEST_F(SearchEdit, TypedEnterSearchesWithoutInsertingOrPressingTheDefaultButton) {
  PumpIdle();
  edit_->SetFocus();
  CTestInput sim;
  sim.MouseMove(edit_->ClientToScreen(wxPoint(20, 5)));
  PumpIdle();
  sim.Text("milk");
  sim.Char(WXK_RETURN);
  wxStopWatch watch;
  while (searches_.empty() && watch.Time() < 5000) PumpIdle();
  // One more pump after the search arrived, so that a late second search or a press of OK would
  // still be counted below.
  PumpIdle();
  EXPECT_EQ(edit_->GetValue(), "milk");
  EXPECT_EQ(searches_, std::vector<int>{kSearchId});
  EXPECT_EQ(defaultPressed_, 0);
}
