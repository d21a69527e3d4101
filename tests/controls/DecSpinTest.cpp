#include "controls/AccelSpinButtonCtrl.h"
#include "controls/DecSpinButtonCtrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <string>

#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"

namespace {

// The buddy's text after one step, or the text itself when it stays.
std::string StepOf(const std::string& text, int delta, int decimals = 1, char32_t decimal = U'.',
                   int lower = 0, int upper = 100) {
  std::string result;
  return StepSpinText(text, delta, decimals, decimal, lower, upper, result) ? result : text;
}

}  // namespace

TEST(DecSpinStep, StepsClampsAndWritesTheLocaleSeparator) {
  struct Case {
    const char* text;
    int delta;
    int decimals;
    char32_t decimal;
    const char* expected;
  };
  const Case cases[] = {
      {"2.5", 1, 1, U'.', "2.6"},
      {"2.9", 10, 1, U'.', "4.0"},     // up to 3, then one more
      {"2.1", -10, 1, U'.', "1.0"},    // down to 2, then one less
      {"12.3", 100, 1, U'.', "23.0"},  // up to 13, then ten more
      {"100.4", 1, 1, U'.', "100.0"},  // above the range: its upper limit
      {"100.0", 1, 1, U'.', "100.0"},  // at the limit: unchanged
      {"0.0", -1, 1, U'.', "0.0"},     // never below the lower limit
      {"0.0", -100, 1, U'.', "0.0"},
      {"2,5", 1, 1, U',', "2,6"},
      {"5", 10, 0, U'.', "6"},
      {"5", 100, 0, U'.', "15"},
      {"35", 1, 0, U'.', "36"},        // no decimals: a tenth's step is a whole one
      {"35", -1, 0, U'.', "34"},
      {"", 1, 1, U'.', "0.1"},         // no number counts as 0
      {"abc", 10, 1, U'.', "1.0"},
      {"inf", 1, 1, U'.', "0.1"},      // no infinite value reaches the field
  };
  for (const Case& c : cases)
    EXPECT_EQ(StepOf(c.text, c.delta, c.decimals, c.decimal), c.expected)
        << c.text << " by " << c.delta;

  // A separator of more than one byte in UTF-8.
  EXPECT_EQ(StepOf("2\u066B5", 1, 1, U'\u066B'), "2\u066B6");
  // A range that does not start at 0.
  EXPECT_EQ(StepOf("-5.0", -10, 1, U'.', -5, 5), "-5.0");
  EXPECT_EQ(StepOf("-4.5", -10, 1, U'.', -5, 5), "-5.0");
  // Ones from a fraction next to a limit still reach the limit.
  EXPECT_EQ(StepOf("99.5", 10), "100.0");
}

TEST(DecSpinStep, IncrementFollowsTheTimeHeld) {
  const std::vector<SpinAccel> tenths = {{0, 1}, {2, 10}, {5, 100}};
  const std::vector<SpinAccel> whole = {{0, 10}, {2, 100}};
  const std::pair<std::int64_t, int> tenthsCases[] = {{0, 1}, {1999, 1}, {2000, 10}, {4999, 10}, {5000, 100}};
  for (auto [ms, increment] : tenthsCases) EXPECT_EQ(SpinIncrement(tenths, ms), increment) << ms;
  EXPECT_EQ(SpinIncrement(whole, 0), 10);
  EXPECT_EQ(SpinIncrement(whole, 2000), 100);
}

class DecSpin : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    CDecSpinButtonCtrl::SetClockForTest([this] { return now_; });
    frame_ = new wxFrame(nullptr, wxID_ANY, "Spin", wxPoint(50, 50), wxSize(300, 100));
    buddy_ = new wxTextCtrl(frame_, 1001, "0.0", wxPoint(10, 10), wxSize(100, -1));
    spin_ = new CDecSpinButtonCtrl(frame_, 1002, wxPoint(120, 10), wxDefaultSize);
    spin_->SetBuddy(buddy_);
    spin_->SetRange32(0, 1000);
    spin_->m_chDecimal = U'.';
    frame_->Show();
  }
  void TearDown() override {
    CDecSpinButtonCtrl::SetClockForTest({});
    frame_->Destroy();
    ZolmTest::TearDown();
  }

  // A spin notification at the time given; true when the control let its
  // own position move.
  bool SpinAt(std::int64_t ms, bool up = true) {
    now_ = ms;
    wxSpinEvent spin(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, spin_->GetId());
    spin.SetEventObject(spin_);
    spin_->ProcessWindowEvent(spin);
    return spin.IsAllowed();
  }
  void Press(std::int64_t ms) {
    now_ = ms;
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    spin_->ProcessWindowEvent(down);
  }
  void Release() {
    wxMouseEvent up(wxEVT_LEFT_UP);
    spin_->ProcessWindowEvent(up);
  }

  std::int64_t now_ = 100000;
  wxFrame* frame_ = nullptr;
  wxTextCtrl* buddy_ = nullptr;
  CDecSpinButtonCtrl* spin_ = nullptr;
};

TEST_F(DecSpin, HeldDownStepsByTenthsThenOnesThenTens) {
  EXPECT_EQ(spin_->m_nDecimals, 1);
  const int position = spin_->GetValue();
  Press(100000);
  EXPECT_FALSE(SpinAt(100000));
  EXPECT_EQ(buddy_->GetValue(), "0.1");
  SpinAt(101900);
  EXPECT_EQ(buddy_->GetValue(), "0.2");
  SpinAt(102000);  // ones: up to 1, then 2
  EXPECT_EQ(buddy_->GetValue(), "2.0");
  SpinAt(104900);
  EXPECT_EQ(buddy_->GetValue(), "3.0");
  SpinAt(105000);  // tens
  EXPECT_EQ(buddy_->GetValue(), "13.0");
  Release();
  // A new press starts again with tenths.
  Press(200000);
  EXPECT_FALSE(SpinAt(200000, false));
  EXPECT_EQ(buddy_->GetValue(), "12.9");
  Release();
  EXPECT_EQ(spin_->GetValue(), position);  // its own position never moves
}

TEST_F(DecSpin, WithoutDecimalsStepsByOnesThenTens) {
  spin_->SetDecimalPlaces(0);
  buddy_->SetValue("5");
  Press(100000);
  SpinAt(100000);
  EXPECT_EQ(buddy_->GetValue(), "6");
  SpinAt(101999);
  EXPECT_EQ(buddy_->GetValue(), "7");
  SpinAt(102000);
  EXPECT_EQ(buddy_->GetValue(), "17");
  Release();
  spin_->SetDecimalPlaces(1);
  ASSERT_EQ(spin_->m_accel.size(), 3u);
  EXPECT_EQ(spin_->m_accel[2].increment, 100u);
}

TEST_F(DecSpin, RepeatedSpinsWithoutAPressCountAsOneHold) {
  // The toolkit's repeat (or a held arrow key) delivers spins close together.
  for (std::int64_t t = 0; t <= 2000; t += 100) SpinAt(100000 + t);
  EXPECT_EQ(buddy_->GetValue(), "3.0");  // twenty tenths to 2.0, then a one
  SpinAt(110000);  // a pause ends the hold
  EXPECT_EQ(buddy_->GetValue(), "3.1");
}

TEST_F(DecSpin, AccelSpinReportsTheDeltaOfTheTimeHeld) {
  auto* accel = new CAccelSpinButtonCtrl(frame_, 1003, wxPoint(160, 10));
  accel->SetAccel({{0, 5}, {1, 10}, {2, 50}, {3, 100}, {4, 500}});
  std::vector<int> deltas;
  accel->onDelta = [&](int delta) { deltas.push_back(delta); };
  const int position = accel->GetValue();
  auto spinAt = [&](std::int64_t ms, bool up) {
    now_ = ms;
    wxSpinEvent spin(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, accel->GetId());
    spin.SetEventObject(accel);
    accel->ProcessWindowEvent(spin);
    EXPECT_FALSE(spin.IsAllowed());
  };
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  now_ = 100000;
  accel->ProcessWindowEvent(down);
  for (std::int64_t t : {0, 999, 1000, 2000, 3000, 4000, 9000}) spinAt(100000 + t, true);
  wxMouseEvent up(wxEVT_LEFT_UP);
  accel->ProcessWindowEvent(up);
  spinAt(200000, false);
  EXPECT_EQ((std::vector<int>{5, 5, 10, 50, 100, 500, 500, -5}), deltas);
  EXPECT_EQ(position, accel->GetValue());  // it steps nothing itself
}

// Whatever range and position an owner gives the buttons through
// wxSpinButton's calls, both arrows stay live as the toolkit takes a click
// (it greys an arrow at the end of the button's own range): the distance
// editor's SetRange(0, 32767) left "-" dead on a distance of 6.50.
TEST_F(DecSpin, ArrowsStayLiveWhateverRangeTheOwnerSets) {
  auto* accel = new CAccelSpinButtonCtrl(frame_, 1003, wxPoint(160, 10));
  accel->SetRange(0, 32767);
  accel->SetValue(0);
  EXPECT_EQ(0, accel->GetMin());
  EXPECT_EQ(32767, accel->GetMax());
  std::vector<int> deltas;
  accel->onDelta = [&](int delta) { deltas.push_back(delta); };
  ASSERT_TRUE(SpinArrowClick(accel, false));
  ASSERT_TRUE(SpinArrowClick(accel, true));
  EXPECT_EQ((std::vector<int>{-1, 1}), deltas);

  wxSpinButton* spin = spin_;
  spin->SetRange(0, 100);
  spin->SetValue(0);
  EXPECT_EQ(100, spin->GetMax());
  buddy_->ChangeValue("50.0");
  ASSERT_TRUE(SpinArrowClick(spin, false));
  EXPECT_EQ("49.9", buddy_->GetValue());
  ASSERT_TRUE(SpinArrowClick(spin, true));
  EXPECT_EQ("50.0", buddy_->GetValue());
  // At the owner's limit the value stays.
  buddy_->ChangeValue("0.0");
  ASSERT_TRUE(SpinArrowClick(spin, false));
  EXPECT_EQ("0.0", buddy_->GetValue());
}
