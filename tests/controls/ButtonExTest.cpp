#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "controls/ButtonEx.h"
#include "controls/ControlEvents.h"
#include "core/gui/ResourceImages.h"
#include "tests/controls/RenderControl.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Runs the event loop until done() holds or two seconds have passed.
wxBitmap SolidBitmap(int width, int height, COLORREF clr) {
  wxImage image(width, height);
  image.SetRGB(wxRect(0, 0, width, height), GetRValue(clr), GetGValue(clr), GetBValue(clr));
  return wxBitmap(image, 24);
}

// The button painted through its drawing method on a bitmap of its size.
wxImage Render(CButtonEx& button) {
  const wxSize size = button.GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    button.Render(dc);
  }
  return bitmap.ConvertToImage();
}

// Input as the toolkit delivers it, sent straight to the window: test
// programs run side by side on one display, so real pointer and keyboard
// input could reach another program's window.
void SendMouse(wxWindow& window, wxEventType type, int x, int y = 12) {
  wxMouseEvent event(type);
  event.SetPosition(wxPoint(x, y));
  event.SetEventObject(&window);
  event.SetId(window.GetId());
  window.GetEventHandler()->ProcessEvent(event);
}
void SendKey(wxWindow& window, wxEventType type, int keyCode) {
  wxKeyEvent event(type);
  event.m_keyCode = keyCode;
  event.SetEventObject(&window);
  event.SetId(window.GetId());
  window.GetEventHandler()->ProcessEvent(event);
}

// Gives window the focus, again and again while another program on the
// display takes it away; true once the window has it.
bool FocusOn(wxWindow& window) {
  return PumpUntil([&] {
    if (wxWindow::FindFocus() == &window) return true;
    window.SetFocus();
    return false;
  });
}
// Where the focus goes when Tab is pressed in window; tried again (up to
// five times) while it does not reach expected, for the same reason.
wxWindow* FocusAfterTab(wxWindow& window, wxWindow* expected) {
  wxWindow* focus = nullptr;
  for (int attempt = 0; attempt < 5 && focus != expected; ++attempt) {
    if (!FocusOn(window)) continue;
    window.Navigate(wxNavigationKeyEvent::IsForward);
    PumpUntil([&] { return wxWindow::FindFocus() != &window; });
    focus = wxWindow::FindFocus();
  }
  return focus;
}


class ButtonExTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Buttons", wxPoint(0, 0), wxSize(400, 300));
    panel_ = new wxPanel(frame_);
    frame_->Show();
    PumpUntil([this] { return frame_->IsShownOnScreen(); });
  }
  void TearDown() override {
    frame_->Destroy();
    PumpIdle();
    ZolmTest::TearDown();
  }

  // A button 100 x 24 at (20, 100) in the dialogs' font.
  CButtonEx* MakeButton(const wxString& label, DWORD style = 0, wxSize size = wxSize(100, 24)) {
    auto* button = new CButtonEx(panel_, 1021, label, wxPoint(20, 100), size, style);
    LogFont font;
    font.height = -11;
    font.faceName = "MS Sans Serif";
    button->SetFont(CreateFontIndirect(font));
    return button;
  }
  // Fill style 1 in blue, so that what is drawn on it shows plainly.
  static void OnBlue(CButtonEx& button) {
    button.m_nFillStyle = 1;
    button.m_clrBack = kBlue;
  }

  wxFrame* frame_ = nullptr;
  wxPanel* panel_ = nullptr;
};

TEST_F(ButtonExTest, PressReportsArrowAndNotifiesParentBeforeClick) {
  CButtonEx* button = MakeButton("Add");
  button->m_dwFlags = kButtonDropDown;
  std::vector<std::string> seen;
  panel_->Bind(EVT_ZOLM_BUTTON_PRESSED, [&](wxCommandEvent& e) {
    seen.push_back("pressed " + std::to_string(e.GetId()));
  });
  panel_->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
    seen.push_back("click " + std::to_string(e.GetId()) + (button->m_bArrowClicked ? " arrow" : ""));
  });

  struct Case {
    int x;
    bool arrow;
  };
  for (const Case c : {Case{86, true}, Case{85, false}, Case{99, true}, Case{0, false}}) {
    SCOPED_TRACE(c.x);
    seen.clear();
    // Press and release reach the button in one go, as a quick click does.
    SendMouse(*button, wxEVT_LEFT_DOWN, c.x);
    SendMouse(*button, wxEVT_LEFT_UP, c.x);
    ASSERT_TRUE(PumpUntil([&] { return seen.size() >= 2; }));
    PumpIdle();
    EXPECT_EQ(button->m_bArrowClicked, c.arrow ? TRUE : FALSE);
    const std::string arrow = c.arrow ? " arrow" : "";
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed 1021", "click 1021" + arrow}));
  }

  // Held down it is pushed; released outside it does not click; without
  // the drop-down flag no press is on the arrow.
  button->m_dwFlags = 0;
  seen.clear();
  SendMouse(*button, wxEVT_ENTER_WINDOW, 95);
  EXPECT_TRUE(button->m_bHover);
  SendMouse(*button, wxEVT_LEFT_DOWN, 95);
  EXPECT_TRUE(button->IsPushed());
  EXPECT_FALSE(button->m_bArrowClicked);
  SendMouse(*button, wxEVT_MOTION, 150);
  EXPECT_FALSE(button->IsPushed());
  SendMouse(*button, wxEVT_MOTION, 50);
  EXPECT_TRUE(button->IsPushed());
  SendMouse(*button, wxEVT_MOTION, 150);
  SendMouse(*button, wxEVT_LEFT_UP, 150);
  PumpIdle();
  EXPECT_EQ(seen, std::vector<std::string>{"pressed 1021"});
  EXPECT_FALSE(button->m_bHover);
  EXPECT_FALSE(button->HasCapture());
}

TEST_F(ButtonExTest, DropDownArrowPixels) {
  CButtonEx* button = MakeButton("");
  OnBlue(*button);
  button->m_dwFlags = kButtonDropDown;
  const COLORREF grey = RGB(128, 128, 128);
  for (bool enabled : {true, false}) {
    SCOPED_TRACE(enabled);
    button->Enable(enabled);
    const wxImage image = Render(*button);
    // The etched separator from y = 4 to 19 (the end point left out).
    EXPECT_EQ(Pixel(image, 87, 12), grey);
    EXPECT_EQ(Pixel(image, 88, 12), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(image, 87, 4), grey);
    EXPECT_EQ(Pixel(image, 87, 19), grey);
    EXPECT_EQ(Pixel(image, 87, 3), kBlue);
    EXPECT_EQ(Pixel(image, 87, 20), kBlue);
    // The triangle: 5, 3 and 1 pixels from row 11 down, centre black or grey.
    const COLORREF ink = enabled ? RGB(0, 0, 0) : grey;
    EXPECT_EQ(Pixel(image, 92, 12), ink);
    EXPECT_EQ(Pixel(image, 90, 11), ink);
    EXPECT_EQ(Pixel(image, 94, 11), ink);
    EXPECT_EQ(Pixel(image, 92, 13), ink);
    EXPECT_EQ(Pixel(image, 95, 11), kBlue);
    EXPECT_EQ(Pixel(image, 90, 12), kBlue);
  }
}

TEST_F(ButtonExTest, IconSizeComesFromResourceOrBitmap) {
  ASSERT_EQ(LoadIconResource(IDI_ADD).GetSize(), wxSize(32, 32));
  CButtonEx* button = MakeButton("Add");
  EXPECT_FALSE(button->SetIconResource(IDI_ADD).IsOk());
  EXPECT_EQ(button->m_sizeIcon, wxSize(16, 16));
  EXPECT_EQ(button->GetIcon().GetSize(), wxSize(16, 16));
  EXPECT_EQ(button->m_dwFlags, kButtonIconLeft);

  const wxBitmap previous = button->SetIcon(SolidBitmap(24, 20, kRed));
  EXPECT_EQ(previous.GetSize(), wxSize(16, 16));
  EXPECT_EQ(button->m_sizeIcon, wxSize(24, 20));
}

TEST_F(ButtonExTest, CaptionColourFollowsFillStyleAndState) {
  // A full block in a large font: the centre of the glyph is solid ink.
  CButtonEx* button = MakeButton(wxString::FromUTF8("\u2588"), 0, wxSize(100, 40));
  LogFont font;
  font.height = -24;
  font.faceName = "DejaVu Sans";
  button->SetFont(CreateFontIndirect(font));
  button->m_clrText = RGB(200, 0, 0);
  button->m_clrBack = RGB(255, 255, 255);
  struct Case {
    int fillStyle;
    bool enabled;
    COLORREF expected;
  };
  const Case cases[] = {
      {0, true, GetSysColor(COLOR_BTNTEXT)},
      {0, false, GetSysColor(COLOR_GRAYTEXT)},
      {1, true, RGB(200, 0, 0)},
      {1, false, RGB(200, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.fillStyle << " enabled " << c.enabled);
    button->m_nFillStyle = c.fillStyle;
    button->Enable(c.enabled);
    EXPECT_EQ(Pixel(Render(*button), 50, 20), c.expected);
  }
}

TEST_F(ButtonExTest, IconOnlyButtonPlacesIconByAlignment) {
  struct Case {
    DWORD style;
    wxPoint topLeft;
  };
  const Case cases[] = {
      {BS_ICON | BS_RIGHT | BS_BOTTOM, wxPoint(84, 8)},
      {BS_ICON | BS_LEFT | BS_TOP, wxPoint(0, 0)},
      {BS_ICON, wxPoint(42, 4)},
      {BS_ICON | BS_CENTER | BS_VCENTER, wxPoint(42, 4)},
  };
  CButtonEx* button = MakeButton("ignored");
  OnBlue(*button);
  button->SetIcon(SolidBitmap(16, 16, kRed));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    button->SetButtonStyle(c.style);
    const wxImage image = Render(*button);
    const wxPoint p = c.topLeft;
    EXPECT_EQ(Pixel(image, p.x, p.y), kRed);
    EXPECT_EQ(Pixel(image, p.x + 15, p.y + 15), kRed);
    if (p.x > 0) {
      EXPECT_EQ(Pixel(image, p.x - 1, p.y + 8), kBlue);
    }
    if (p.y > 0) {
      EXPECT_EQ(Pixel(image, p.x + 8, p.y - 1), kBlue);
    }
    if (p.x + 16 < 100) {
      EXPECT_EQ(Pixel(image, p.x + 16, p.y + 8), kBlue);
    }
  }
  // Disabled, the icon is drawn greyed, never in its own colour.
  button->Disable();
  const wxImage image = Render(*button);
  EXPECT_NE(Pixel(image, 50, 12), kRed);
  EXPECT_NE(Pixel(image, 50, 12), kBlue);
}

TEST_F(ButtonExTest, IconAndCaptionAreCentredAsOneBlock) {
  CButtonEx* button = MakeButton("&Add");
  OnBlue(*button);
  button->m_clrText = RGB(255, 255, 255);
  // The block's width counts the caption without its '&'.
  int textWidth = 0;
  {
    wxBitmap probe(1, 1, 24);
    wxMemoryDC dc(probe);
    dc.SetFont(button->GetFont());
    textWidth = dc.GetTextExtent("Add").x;
  }
  const int total = textWidth + 16 + CButtonEx::kIconGap;
  const int start = (100 - total) / 2;
  struct Case {
    DWORD flags;
    int iconX;
    int textFrom;  // the caption's first column
  };
  const Case cases[] = {
      {kButtonIconLeft, start, start + 16 + CButtonEx::kIconGap},
      {kButtonIconRight, start + total - 16, start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    button->SetIcon(SolidBitmap(16, 16, kRed));
    button->m_dwFlags = c.flags;
    const wxImage image = Render(*button);
    EXPECT_EQ(Pixel(image, c.iconX, 4), kRed);
    EXPECT_EQ(Pixel(image, c.iconX + 15, 19), kRed);
    EXPECT_EQ(Pixel(image, c.iconX - 1, 12), kBlue);
    EXPECT_EQ(Pixel(image, c.iconX + 16, 12), kBlue);
    // The caption's ink lies within its own span, beside the icon.
    int first = -1, last = -1;
    for (int x = 0; x < 100; ++x) {
      if (x >= c.iconX && x < c.iconX + 16) continue;
      for (int y = 0; y < 24; ++y) {
        if (Pixel(image, x, y) != kBlue) {
          if (first < 0) first = x;
          last = x;
          break;
        }
      }
    }
    EXPECT_GE(first, c.textFrom);
    EXPECT_LE(first, c.textFrom + 2);
    EXPECT_LE(last, c.textFrom + textWidth);
  }
}

TEST_F(ButtonExTest, KeyboardFocusSpaceAndDefaultEnter) {
  auto* field = new wxTextCtrl(panel_, 1001, "", wxPoint(20, 40), wxSize(100, 24));
  auto* enterField =
      new wxTextCtrl(panel_, 1002, "", wxPoint(140, 40), wxSize(100, 24), wxTE_PROCESS_ENTER);
  CButtonEx* button = MakeButton("&Update");
  int clicks = 0;
  panel_->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; });

  // Tab from the first field passes the second and lands on the button.
  EXPECT_EQ(FocusAfterTab(*field, enterField), enterField);
  EXPECT_EQ(FocusAfterTab(*enterField, button), button);
  // Space clicks as it is released.
  SendKey(*button, wxEVT_KEY_DOWN, WXK_SPACE);
  EXPECT_TRUE(button->IsPushed());
  SendKey(*button, wxEVT_KEY_UP, WXK_SPACE);
  EXPECT_FALSE(button->IsPushed());
  ASSERT_TRUE(PumpUntil([&] { return clicks == 1; }));

  // As the window's default button, Enter in a plain field clicks it, Enter
  // in a field that takes Enter does not.
  button->SetDefault();
  ASSERT_TRUE(FocusOn(*field));
  SendKey(*frame_, wxEVT_CHAR_HOOK, WXK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return clicks == 2; }));
  ASSERT_TRUE(FocusOn(*enterField));
  SendKey(*frame_, wxEVT_CHAR_HOOK, WXK_RETURN);
  PumpIdle();
  EXPECT_EQ(clicks, 2);

  // Disabled it neither clicks nor takes the focus by Tab.
  button->Disable();
  ASSERT_TRUE(FocusOn(*field));
  SendKey(*frame_, wxEVT_CHAR_HOOK, WXK_RETURN);
  PumpIdle();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(FocusAfterTab(*enterField, field), field);

  // Gone, it leaves no Enter handling behind in its window.
  button->Destroy();
  ASSERT_TRUE(FocusOn(*field));
  SendKey(*frame_, wxEVT_CHAR_HOOK, WXK_RETURN);
  PumpIdle();
  EXPECT_EQ(clicks, 2);
}

}  // namespace
