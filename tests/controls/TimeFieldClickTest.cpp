// A click on the time field makes the part drawn under the pointer active,
// at the window's font and at a larger one, with and without seconds.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>

#include "controls/EGridTimeEdit.h"
#include "tests/controls/RenderControl.h"
#include "tests/support/TestEnv.h"

namespace {

// The columns where two drawings differ: where the part changed between
// them is drawn.
std::pair<int, int> ChangedColumns(const wxImage& a, const wxImage& b) {
  int first = -1, last = -1;
  for (int x = 0; x < a.GetWidth(); ++x)
    for (int y = 0; y < a.GetHeight(); ++y)
      if (Pixel(a, x, y) != Pixel(b, x, y)) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

void Click(CEGridTimeEdit& field, int x) {
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetPosition(wxPoint(x, field.GetClientSize().y / 2));
  down.SetEventObject(&field);
  field.GetEventHandler()->ProcessEvent(down);
}

void Type(CEGridTimeEdit& field, const std::string& keys) {
  for (char key : keys) {
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = key;
    event.m_uniChar = static_cast<wchar_t>(key);
    event.SetEventObject(&field);
    field.GetEventHandler()->ProcessEvent(event);
  }
}

class TimeFieldClick : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Time", wxPoint(0, 0), wxSize(400, 120));
  }
  void TearDown() override {
    frame_->Destroy();
    ZolmTest::TearDown();
  }
  wxFrame* frame_ = nullptr;
};

TEST_F(TimeFieldClick, AClickMakesThePartDrawnUnderThePointerActive) {
  struct Case {
    double scale;   // of the window's font
    bool withSeconds;
    int maxHours;   // the workout editor's duration goes past a day
    int part;       // 0 hours, 1 minutes, 2 seconds
    const char* typed;
    int hours, minutes, seconds;  // after the typing
  };
  const Case cases[] = {
      {1.0, false, 23, 0, "7", 7, 5, 30},
      {1.0, false, 23, 1, "45", 0, 45, 30},
      {1.0, true, 23, 1, "4512", 0, 45, 12},
      {1.0, true, 23, 2, "12", 0, 5, 12},
      {1.25, false, 23, 1, "45", 0, 45, 30},
      {1.25, true, 23, 0, "1", 1, 5, 30},
      {1.25, true, 23, 1, "45", 0, 45, 30},
      {1.25, true, 23, 2, "12", 0, 5, 12},
      {1.25, true, 999, 1, "4530", 0, 45, 30},
      {1.25, true, 999, 2, "07", 0, 5, 7},
      {2.0, true, 999, 1, "45", 0, 45, 30},
      {2.0, true, 999, 2, "59", 0, 5, 59},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " seconds " << c.withSeconds << " most "
                                    << c.maxHours << " part " << c.part);
    auto* field = new CEGridTimeEdit(frame_, wxID_ANY, wxDefaultPosition, wxSize(90, -1));
    wxFont font = field->GetFont();
    font.SetFractionalPointSize(font.GetFractionalPointSize() * c.scale);
    field->SetFont(font);
    field->SetMaxHours(c.maxHours);
    field->SetShowSeconds(c.withSeconds);
    field->SetSize(field->GetMinSize());
    // Where the part is drawn: the columns that change when only it does.
    field->SetTime(0, 5, 30);
    const wxImage before = Render(*field);
    field->SetTime(c.part == 0 ? 8 : 0, c.part == 1 ? 48 : 5, c.part == 2 ? 48 : 30);
    const wxImage after = Render(*field);
    const auto [left, right] = ChangedColumns(before, after);
    ASSERT_GE(left, 0);
    field->SetTime(0, 5, 30);
    // Near either edge of its ink and in its middle.
    for (int x : {right - 1, left + 1, (left + right) / 2}) {
      field->SetTime(0, 5, 30);
      Click(*field, x);
      EXPECT_EQ(field->Fields().ActiveField(), c.part) << "at " << x;
    }
    Type(*field, c.typed);
    EXPECT_EQ(field->GetHours(), c.hours);
    EXPECT_EQ(field->GetMinutes(), c.minutes);
    EXPECT_EQ(field->GetSeconds(), c.seconds);
    field->Destroy();
  }
}

}  // namespace
