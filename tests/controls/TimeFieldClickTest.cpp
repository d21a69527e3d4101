// A click on the time field makes the part drawn under the pointer active,
// at the window's font and at a larger one, with and without seconds; what
// is typed into it is what it shows and holds.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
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

// Keys: digits and ':' as typed characters; B Backspace, L and R the arrows,
// V Ctrl+V (the case's clipboard text), T the focus moved away and back (Tab
// and Shift+Tab).
void Keys(CEGridTimeEdit& field, const std::string& keys) {
  auto send = [&field](wxEventType type, int code, int modifiers = 0) {
    wxKeyEvent key(type);
    key.m_keyCode = code;
    key.m_uniChar = static_cast<wxChar>(code);
    key.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
    key.SetEventObject(&field);
    field.GetEventHandler()->ProcessEvent(key);
  };
  auto focus = [&field](wxEventType type) {
    wxFocusEvent event(type, field.GetId());
    event.SetEventObject(&field);
    field.GetEventHandler()->ProcessEvent(event);
  };
  for (char c : keys) {
    if (c == 'B') send(wxEVT_KEY_DOWN, WXK_BACK);
    else if (c == 'L') send(wxEVT_KEY_DOWN, WXK_LEFT);
    else if (c == 'R') send(wxEVT_KEY_DOWN, WXK_RIGHT);
    else if (c == 'V') send(wxEVT_KEY_DOWN, 'V', wxMOD_CONTROL);
    else if (c == 'T') {
      focus(wxEVT_KILL_FOCUS);
      focus(wxEVT_SET_FOCUS);
    } else {
      send(wxEVT_CHAR, static_cast<unsigned char>(c));
    }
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

// Typed through its key handlers as a keyboard delivers the keys, the field
// shows afterwards the value it holds and tells its owner, with or without
// seconds, in a duration and in a time of day.
TEST_F(TimeFieldClick, WhatTheFieldShowsIsWhatItHolds) {
  enum EKind { kDuration, kDayClock, kTwelveHour, kWithSeconds };
  const struct {
    EKind kind;
    long long start;  // seconds
    const char* keys;
    const char* clipboard;
    const char* text;  // shown afterwards
    long long total;   // held and told
  } cases[] = {
      // Digits alone, and with separators.
      {kDuration, 0, "0045", "", "0:45", 2700},
      {kDuration, 0, "004500", "", "0:45", 2700},
      {kDuration, 0, "00:32:15", "", "0:32", 1920},
      {kDuration, 0, "013000", "", "1:30", 5400},
      {kWithSeconds, 0, "004550", "", "0:45:50", 2750},
      // A minute typed again: on at once, or after leaving the field and
      // coming back to the minutes still marked.
      {kDuration, 0, "004550", "", "0:50", 3000},
      {kDuration, 0, "0045T50", "", "0:50", 3000},
      {kDuration, 0, "0045T5", "", "0:05", 300},
      {kDayClock, 0, "173045", "", "17:45", 17 * 3600 + 45 * 60},
      {kDayClock, 0, "1730T45", "", "17:45", 17 * 3600 + 45 * 60},
      {kTwelveHour, 17 * 3600, "050210", "", "5:10 PM", 17 * 3600 + 600},
      {kTwelveHour, 17 * 3600, "0502T10", "", "5:10 PM", 17 * 3600 + 600},
      // Digits over a marked field: the arrows mark it.
      {kDuration, 0, "0130L2", "", "2:30", 9000},
      {kDuration, 0, "0130LR45", "", "1:45", 6300},
      // Backspace starts the marked field again.
      {kDuration, 0, "0045B50", "", "0:50", 3000},
      {kDuration, 0, "0045B", "", "0:00", 0},
      {kDayClock, 0, "1730LB9", "", "9:30", 9 * 3600 + 1800},
      // Ctrl+V replaces the value; seconds are taken only where shown.
      {kDuration, 0, "V", "0:45:50", "0:45", 2700},
      {kDuration, 0, "V", "004500", "0:45", 2700},
      {kDuration, 0, "0130V", "1:05", "1:05", 3900},
      {kDuration, 0, "0130V50", "0:45", "0:50", 3000},
      {kWithSeconds, 0, "V", "0:45:50", "0:45:50", 2750},
      {kDayClock, 0, "V", "7:45:50", "7:45", 7 * 3600 + 2700},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", keys " << c.keys << ", clipboard "
                                    << c.clipboard);
    auto* field = new CEGridTimeEdit(frame_, wxID_ANY, wxDefaultPosition, wxSize(90, -1));
    if (c.kind == kDuration || c.kind == kWithSeconds) field->SetMaxHours(999);
    if (c.kind == kTwelveHour) field->SetTwelveHourClock(true);
    field->SetShowSeconds(c.kind == kWithSeconds);
    field->SetTotalSeconds(c.start);
    long long told = c.start;
    field->Bind(wxEVT_TIME_CHANGED, [&told, field](wxDateEvent&) { told = field->GetTotalSeconds(); });
    if (*c.clipboard != '\0' && wxTheClipboard->Open()) {
      wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(c.clipboard)));
      wxTheClipboard->Close();
    }
    Keys(*field, c.keys);
    EXPECT_EQ(field->Fields().Text(false, ":"), c.text);
    EXPECT_EQ(field->GetTotalSeconds(), c.total);
    EXPECT_EQ(told, c.total);
    field->Destroy();
  }
  if (wxTheClipboard->Open()) {
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
  }
}

}  // namespace
