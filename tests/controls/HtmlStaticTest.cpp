/*
 * Drives CHtmlStatic in a real window and judges it by the pixels it renders and by the link lists
 * it holds after a paint. The fixture shows a frame with a panel, and the labels are children of
 * that panel, so they go when the frame goes. Two tests send markup through MakeLabel and Render
 * and inspect the image, while the last one counts real paint events instead.
 */
#include "controls/HtmlStatic.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/gui/GdiCompat.h"
#include "tests/controls/RenderControl.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

// Pixels of exactly clr inside rect.
int CountPixels(const wxImage& image, const wxRect& rect, COLORREF clr) {
  int count = 0;
  for (int y = rect.y; y < rect.y + rect.height; ++y)
    for (int x = rect.x; x < rect.x + rect.width; ++x)
      if (Pixel(image, x, y) == clr) ++count;
  return count;
}

// Pixels near clr (text keeps its smoothing, so few pixels are exact).
int CountNear(const wxImage& image, const wxRect& rect, COLORREF clr) {
  int count = 0;
  for (int y = rect.y; y < rect.y + rect.height; ++y)
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      const COLORREF p = Pixel(image, x, y);
      // Each channel must differ by less than 60. Against red (255, 0, 0), a pixel of (200, 50,
      // 50) counts, while (195, 0, 0) is off by exactly 60 and does not.
      if (std::abs(GetRValue(p) - GetRValue(clr)) < 60 &&
          std::abs(GetGValue(p) - GetGValue(clr)) < 60 && std::abs(GetBValue(p) - GetBValue(clr)) < 60)
        ++count;
    }
  return count;
}

constexpr COLORREF kBack = RGB(255, 255, 224);
constexpr COLORREF kText = RGB(0, 0, 0);

class HtmlStaticTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Html", wxPoint(0, 0), wxSize(400, 300));
    panel_ = new wxPanel(frame_);
    frame_->Show();
    PumpUntil([this] { return frame_->IsShownOnScreen(); });
  }
  void TearDown() override {
    // Destroying a top-level window is deferred, so the yield lets pending events run before the
    // base class tears down.
    frame_->Destroy();
    wxYield();
    ZolmTest::TearDown();
  }

  // Colours and font are set before the text, because setting a text can paint at once and must
  // find them in place. The panel owns the label.
  CHtmlStatic* MakeLabel(const wxString& text, wxSize size = wxSize(300, 60)) {
    auto* label = new CHtmlStatic(panel_, 1300, "", wxPoint(10, 10), size);
    LogFont font;
    font.height = -14;
    font.faceName = "MS Sans Serif";
    label->SetFont(CreateFontIndirect(font));
    label->m_clrBack = kBack;
    label->m_clrText = kText;
    label->SetLabel(text);
    return label;
  }

  wxFrame* frame_ = nullptr;
  wxPanel* panel_ = nullptr;
};

TEST_F(HtmlStaticTest, DefaultsAreTheSystemColoursAndTheWindowFont) {
  // Built directly, since MakeLabel would overwrite the very defaults checked here.
  auto* label = new CHtmlStatic(panel_, wxID_ANY, "x");
  EXPECT_EQ(label->m_clrBack, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(label->m_clrText, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_TRUE(label->m_font.IsOk());
}

TEST_F(HtmlStaticTest, PaintsTheBackgroundColouredTextAndCellBackgrounds) {
  CHtmlStatic* label = MakeLabel(
      "<font color=\"red\">MMMM</font> <font bgcolor=\"0,128,0\" color=\"white\">WWWW</font>"
      "<br><b>MMMM</b>");
  const wxImage image = Render(*label);
  const wxRect all(label->GetClientSize());
  // The bottom right corner of the 300 by 60 label lies beyond the text, so it shows that the fill
  // reaches the edges.
  EXPECT_EQ(Pixel(image, 299, 59), kBack);
  EXPECT_GT(CountNear(image, all, RGB(255, 0, 0)), 20);
  EXPECT_GT(CountPixels(image, all, RGB(0, 128, 0)), 40);  // the cells of the second word
  EXPECT_EQ(CountPixels(image, all, FromWxColour(kUnpainted)), 0);

  // Bold letters cover more pixels than the same letters in normal weight.
  auto ink = [&](const wxString& text) {
    // Reusing one label keeps font, size and colours equal, so only the weight can change the
    // count of exactly black pixels.
    label->SetLabel(text);
    return CountPixels(Render(*label), all, kText);
  };
  EXPECT_GT(ink("<b>MMMM</b>"), ink("MMMM"));
}

// A link is blue, its run recorded once per paint; a text with an open tag
// leaves nothing behind for the next text.
TEST_F(HtmlStaticTest, EachPaintRecordsItsOwnLinksAndStartsWithoutStyles) {
  CHtmlStatic* label = MakeLabel("see <a href=x>go</a>");
  const wxImage first = Render(*label);
  Render(*label);
  // Two paints have run by now. Lists that kept growing from paint to paint would hold two
  // entries.
  ASSERT_EQ(label->m_arrLinkRects.size(), 1u);
  EXPECT_EQ(label->m_arrLinkTargets, std::vector<std::string>{"x"});
  const wxRect link = label->m_arrLinkRects[0];
  // The rectangle starts at x 0 although "see " stands before the link; the layout tests expect
  // the same.
  EXPECT_EQ(link.GetTopLeft(), wxPoint(0, 0));
  EXPECT_GT(link.width, 0);
  EXPECT_GT(CountNear(first, wxRect(label->GetClientSize()), RGB(0, 0, 255)), 10);

  // The reference comes from a label that never held another text, so any style left over in the
  // reused label shows up as a differing byte.
  CHtmlStatic* fresh = MakeLabel("plain text");
  const wxImage expected = Render(*fresh);
  label->SetLabel("<b><u><a href=y>unclosed");
  Render(*label);
  label->SetLabel("plain text");
  const wxImage after = Render(*label);
  EXPECT_TRUE(label->m_arrLinkRects.empty());
  EXPECT_TRUE(label->m_arrLinkTargets.empty());
  // Must hold before the comparison below, which reads width * height * 3 bytes from both buffers,
  // three for each pixel.
  ASSERT_EQ(after.GetSize(), expected.GetSize());
  EXPECT_EQ(0, std::memcmp(after.GetData(), expected.GetData(), after.GetWidth() * after.GetHeight() * 3));
}

TEST_F(HtmlStaticTest, ANewTextIsPaintedAtOnce) {
  CHtmlStatic* label = MakeLabel("first");
  int paints = 0;
  label->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
    ++paints;
    // Passes the event on to the label's own paint handler; without it the label would not draw or
    // record its link.
    e.Skip();
  });
  // Painting at once needs a window the X server has mapped: wait for the
  // first paint, then let nothing else be pending.
  ASSERT_TRUE(PumpUntil([&] { return paints > 0; }));
  wxYield();
  paints = 0;
  label->SetLabel("<a href=z>second</a>");
  // No events are pumped after SetLabel, so a paint counted here happened inside that call.
  EXPECT_GE(paints, 1);
  EXPECT_EQ(label->m_arrLinkTargets, std::vector<std::string>{"z"});
}

}  // namespace
