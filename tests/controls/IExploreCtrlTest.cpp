/*
 * Checks CIExploreCtrl from two sides: its looks, by searching a rendered image for blue ink, and
 * its clicks, by handing it made-up mouse events. Two hooks installed in SetUp take the place of
 * the program launcher and the browser and append what they are given to launches_ and browsed_. A
 * click test therefore compares those two lists with what it expects, and nothing is really
 * opened.
 */
#include "controls/IExploreCtrl.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "controls/ControlEvents.h"
#include "controls/StaticEx.h"
#include "core/gui/GdiCompat.h"
#include "platform/Launcher.h"
#include "tests/controls/RenderControl.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

// ProcessEvent runs the handlers before it returns, so direct effects can be checked right after
// the call. The default point lies inside the 200 by 20 link that MakeLink creates.
void SendMouse(wxWindow& window, wxEventType type, int x = 5, int y = 5) {
  wxMouseEvent event(type);
  event.SetPosition(wxPoint(x, y));
  event.SetEventObject(&window);
  event.SetId(window.GetId());
  window.GetEventHandler()->ProcessEvent(event);
}

// The limits accept smoothed edges such as (100, 100, 200) but no grey: with equal channels, a
// pixel cannot be above 150 in blue and below 120 in red.
bool IsBlueInk(COLORREF p) { return GetBValue(p) > 150 && GetRValue(p) < 120 && GetGValue(p) < 120; }

// The first and last columns holding blue ink, and the rows that do.
struct Ink {
  // Both columns are inclusive and stay -1 when the image holds no ink.
  int left = -1, right = -1;
  std::vector<int> rowCounts;
};
Ink FindInk(const wxImage& image) {
  Ink ink;
  ink.rowCounts.assign(image.GetHeight(), 0);
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (IsBlueInk(Pixel(image, x, y))) {
        // The scan goes row by row, so a later row may reach further left. The -1 start needs its
        // own test here, while max copes with it for the right side.
        if (ink.left < 0 || x < ink.left) ink.left = x;
        ink.right = std::max(ink.right, x);
        ++ink.rowCounts[y];
      }
  return ink;
}

// Keeps the arguments apart, so one argument with spaces in it differs from several arguments.
struct Launch {
  std::string program;
  std::vector<std::string> args;
  bool operator==(const Launch&) const = default;
};

class IExploreCtrlTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Links", wxPoint(0, 0), wxSize(400, 200));
    panel_ = new wxPanel(frame_);
    LogFont font;
    font.height = -13;
    font.faceName = "MS Sans Serif";
    // Set before any link exists, as MakeLink gives its links no font of their own.
    panel_->SetFont(CreateFontIndirect(font));
    frame_->Show();
    PumpUntil([this] { return frame_->IsShownOnScreen(); });
    // Both hooks capture this fixture and return true without starting anything.
    SetLaunchHookForTest([this](const std::string& program, const std::vector<std::string>& args,
                                int*) {
      launches_.push_back({program, args});
      return true;
    });
    CIExploreCtrl::SetBrowserHookForTest([this](const std::string& url) {
      browsed_.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The hooks are removed first, because one left installed would write into the vectors of a
    // fixture that is gone.
    SetLaunchHookForTest(nullptr);
    CIExploreCtrl::SetBrowserHookForTest(nullptr);
    frame_->Destroy();
    wxYield();
    ZolmTest::TearDown();
  }

  CIExploreCtrl* MakeLink(const wxString& text, DWORD style = SS_LEFT) {
    return new CIExploreCtrl(panel_, 1400, text, wxPoint(10, 10), wxSize(200, 20), style);
  }

  wxFrame* frame_ = nullptr;
  wxPanel* panel_ = nullptr;
  std::vector<Launch> launches_;
  std::vector<std::string> browsed_;
};

TEST_F(IExploreCtrlTest, PaintsBlueUnderlinedTextOnTheButtonFaceAligned) {
  struct Case {
    DWORD style;
    std::function<bool(const Ink&)> placed;
  };
  // Columns run from 0 to 199. Centred ink from 60 to 139 adds up to 199, and a shift of two
  // pixels changes the sum by 4, the most that is allowed.
  const Case cases[] = {
      {SS_LEFT, [](const Ink& ink) { return ink.left <= 2 && ink.right < 120; }},
      {SS_CENTER, [](const Ink& ink) { return std::abs((ink.left + ink.right) - 199) <= 4; }},
      {SS_RIGHT, [](const Ink& ink) { return ink.right >= 196 && ink.left > 80; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    CIExploreCtrl* link = MakeLink("Open the page", c.style);
    const wxImage image = Render(*link);
    EXPECT_EQ(Pixel(image, 199, 19), GetSysColor(COLOR_BTNFACE));
    const Ink ink = FindInk(image);
    // Without this check a blank image would pass the left-aligned case, since -1 satisfies both
    // of its limits.
    ASSERT_GE(ink.left, 0);
    EXPECT_TRUE(c.placed(ink)) << ink.left << ".." << ink.right;
    // The underline: one row blue across most of the text's width.
    const int widest = *std::max_element(ink.rowCounts.begin(), ink.rowCounts.end());
    // Ink from column 0 to 79 needs a row with at least 79 * 8 / 10 = 63 blue pixels, more than
    // letters with gaps between them would give.
    EXPECT_GE(widest, (ink.right - ink.left) * 8 / 10);
    // A child window is deleted at once, which clears the spot for the next link at the same
    // position.
    link->Destroy();
  }
  CIExploreCtrl* link = MakeLink("x");
  EXPECT_TRUE(link->m_font.GetUnderlined());
  EXPECT_TRUE(link->GetCursor().IsOk());
}

// What a click opens: the target, else the text (at most 255 characters),
// web addresses in the browser, anything else as one argument.
TEST_F(IExploreCtrlTest, AClickOpensTheTargetOrTheText) {
  const std::string longText(300, 'a');
  struct Case {
    std::string text, target;
    std::vector<Launch> launched;
    std::vector<std::string> browsed;
  };
  // The two web cases cover both sources, one address from the target and one from the text, and
  // each must arrive unchanged, even without a scheme.
  const Case cases[] = {
      {"notes.txt", "", {{"xdg-open", {"notes.txt"}}}, {}},
      {"a file; rm -rf ~", "", {{"xdg-open", {"a file; rm -rf ~"}}}, {}},
      {longText, "", {{"xdg-open", {std::string(255, 'a')}}}, {}},
      {"Home page", "https://example.org/a?b=c", {}, {"https://example.org/a?b=c"}},
      {"www.example.org", "", {}, {"www.example.org"}},
      {"Manual", "/usr/share/doc/zolm.pdf", {{"xdg-open", {"/usr/share/doc/zolm.pdf"}}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The hooks only append, so each case starts from empty lists.
    launches_.clear();
    browsed_.clear();
    CIExploreCtrl* link = MakeLink(c.text);
    link->m_strTarget = c.target;
    SendMouse(*link, wxEVT_LEFT_DOWN);
    SendMouse(*link, wxEVT_LEFT_UP);
    EXPECT_EQ(launches_, c.launched);
    EXPECT_EQ(browsed_, c.browsed);
    link->Destroy();
  }
}

TEST_F(IExploreCtrlTest, NotifyOnlyTellsTheParentOnThePressAndOpensNothing) {
  CIExploreCtrl* link = MakeLink("Details");
  link->m_bNotifyOnly = TRUE;
  std::vector<std::pair<int, int>> seen;  // id, code
  // Bound on the panel, not the link, because command events travel up to the parent.
  panel_->Bind(EVT_ZOLM_LINK_CLICKED, [&](wxCommandEvent& e) {
    seen.emplace_back(e.GetId(), e.GetInt());
  });
  SendMouse(*link, wxEVT_LEFT_DOWN);
  EXPECT_TRUE(seen.empty());  // queued
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1400, kNotifyLinkClicked}}));
  SendMouse(*link, wxEVT_LEFT_UP);
  // Delivers anything the release may have queued; otherwise a second notification would go unseen
  // by the count below.
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_TRUE(launches_.empty());
  EXPECT_TRUE(browsed_.empty());
}

}  // namespace
