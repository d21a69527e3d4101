// The caption strip, the section separator, the line control and the wait
// popup, painted onto bitmaps and probed at the centres of lines and areas.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <functional>
#include <string>

#include "controls/LineCtrl.h"
#include "controls/SeparatorCtrl.h"
#include "controls/TitleBar.h"
#include "controls/WaitWnd.h"
#include "core/gui/GdiCompat.h"
#include "tests/controls/RenderControl.h"
#include "tests/support/TestEnv.h"

namespace {



// Gradient rows may be interpolated from half a pixel inside.
::testing::AssertionResult NearColour(const char* actualExpr, const char* expectedExpr,
                                      COLORREF actual, COLORREF expected) {
  // Each channel may differ by up to 3: 43 passes for an expected 40, 44 does not.
  const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
  if (near(GetRValue(actual), GetRValue(expected)) &&
      near(GetGValue(actual), GetGValue(expected)) &&
      near(GetBValue(actual), GetBValue(expected))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << actualExpr << " is 0x" << std::hex << actual << ", not near " << expectedExpr
         << " (0x" << expected << ")";
}

// The smallest rectangle holding every pixel of area that differs from back.
wxRect InkBox(const wxImage& image, const wxRect& area, COLORREF back) {
  // The start values lose against the first differing pixel, which therefore sets all four edges.
  // If there is none, right stays at -1 and marks the result as empty.
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      if (Pixel(image, x, y) == back) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // The constructor from two points counts both corners in, so ink from column 4 to column 7 gives
  // a width of 4.
  return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// Nothing is drawn, but a memory DC needs a bitmap selected before it can measure, and one pixel
// is enough for that.
int TextWidth(const wxFont& font, const wxString& text) {
  wxBitmap bitmap(1, 1, 24);
  wxMemoryDC dc(bitmap);
  dc.SetFont(font);
  return dc.GetTextExtent(text).x;
}

wxFont TestFont(const char* face, int height, int weight = FW_NORMAL) {
  LogFont logFont;
  logFont.height = height;
  logFont.weight = weight;
  logFont.faceName = face;
  return CreateFontIndirect(logFont);
}

// The condition is tested before the first yield, so one that already holds returns at once. It is
// asked again at the end, so that a change made by the last round of events still counts. The
// short sleep keeps the loop from spinning.
bool RunEventsUntil(const std::function<bool()>& done, long timeoutMs) {
  wxStopWatch watch;
  while (!done() && watch.Time() < timeoutMs) {
    wxYield();
    wxMilliSleep(5);
  }
  return done();
}

// The condition never holds, so events are handled for the full time.
void RunEventsFor(long ms) {
  RunEventsUntil([] { return false; }, ms);
}

}  // namespace

class PaintedWindowsTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(100, 80), wxSize(640, 480));
    frame_->Show();
  }
  // The theme colours are shared state that a test may have changed, so they are put back here.
  // The frame's deletion is deferred, and the idle call gives it the chance to happen before the
  // base class cleans up.
  void TearDown() override {
    if (frame_) frame_->Destroy();
    ResetThemeColors();
    wxTheApp->ProcessIdle();
    ZolmTest::TearDown();
  }

  // A weak reference turns null when the frame is deleted, so TearDown does not destroy it twice.
  wxWeakRef<wxFrame> frame_;
};

// --- Caption strip ---------------------------------------------------------

TEST_F(PaintedWindowsTest, TitleBarLineRunsAlongTheBottomRowAndTheTextIsBoldAndBlack) {
  // The frame owns the strip as its child, so this test does not destroy it.
  auto* bar = new CTitleBar(frame_, wxID_ANY, "Settings and Options", wxPoint(0, 0),
                            wxSize(400, 24));
  bar->SetFont(TestFont("Tahoma", -11));
  bar->m_clrBack = RGB(255, 255, 255);
  bar->m_clrLine = RGB(10, 20, 200);
  const wxImage image = Render(*bar);

  // With a height of 24 the last row is 23. The row above must already be background, which pins
  // the line to one pixel.
  for (int x = 0; x < 400; ++x) ASSERT_EQ(Pixel(image, x, 23), bar->m_clrLine) << "x " << x;
  EXPECT_EQ(Pixel(image, 200, 22), bar->m_clrBack);
  EXPECT_EQ(Pixel(image, 399, 0), bar->m_clrBack);

  // The ink starts at the margin and is as wide as the bold text, clearly
  // wider than the regular one.
  const wxRect ink = InkBox(image, wxRect(0, 0, 400, 23), bar->m_clrBack);
  // The strip was given the regular font, so the width of the bold one can match only if the strip
  // makes its text bold itself.
  const int bold = TextWidth(TestFont("Tahoma", -11, FW_BOLD), bar->GetLabel());
  const int regular = TextWidth(bar->GetFont(), bar->GetLabel());
  // Below, the width may be off by 2 pixels. The two fonts must differ by more than that, or
  // regular text could pass as bold.
  ASSERT_GE(bold - regular, 4);
  EXPECT_NEAR(ink.GetLeft(), 10, 1);
  EXPECT_NEAR(ink.GetRight() + 1, 10 + bold, 2);
  // Black text: its darkest pixel is black (anti-aliased edges are greys).
  COLORREF darkest = RGB(255, 255, 255);
  for (int y = ink.GetTop(); y <= ink.GetBottom(); ++y) {
    for (int x = ink.GetLeft(); x <= ink.GetRight(); ++x) {
      // Red alone is enough to rank the greys; the checks after the loop make sure that the pixel
      // found is a grey.
      if (GetRValue(Pixel(image, x, y)) < GetRValue(darkest)) darkest = Pixel(image, x, y);
    }
  }
  EXPECT_LE(GetRValue(darkest), 16);
  EXPECT_EQ(GetRValue(darkest), GetGValue(darkest));
  EXPECT_EQ(GetGValue(darkest), GetBValue(darkest));
}

TEST_F(PaintedWindowsTest, TitleBarShortensAWideTextTenPixelsBeforeTheRightEdge) {
  const wxString text = "A caption that is far wider than the narrow strip it is shown in";
  auto* bar = new CTitleBar(frame_, wxID_ANY, text, wxPoint(0, 0), wxSize(150, 24));
  bar->SetFont(TestFont("Tahoma", -11));
  bar->m_clrBack = RGB(255, 255, 255);
  const wxImage image = Render(*bar);

  // The area stops before row 23, because the line there would stretch the box over the whole
  // width.
  const wxRect ink = InkBox(image, wxRect(0, 0, 150, 23), bar->m_clrBack);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_LT(ink.GetRight(), 140);  // nothing in the 10 rightmost pixels
  // Shortened rather than clipped: the dots end close to the margin.
  const wxFont bold = TestFont("Tahoma", -11, FW_BOLD);
  // Shortening drops whole characters, so the text may end somewhat before the limit of 140. The
  // width of one wide letter with the dots is the largest gap accepted.
  EXPECT_GE(ink.GetRight(), 140 - TextWidth(bold, "W...") - 1);
  // The dots: three separate marks on their bottom row.
  const int dotsLeft = ink.GetRight() + 3 - TextWidth(bold, "...");
  const wxRect dots = InkBox(image, wxRect(dotsLeft, 0, ink.GetRight() + 1 - dotsLeft, 23),
                             bar->m_clrBack);
  const int row = dots.GetBottom();
  int marks = 0;
  bool inMark = false;
  for (int x = dots.GetLeft(); x <= dots.GetRight(); ++x) {
    const bool painted = Pixel(image, x, row) != bar->m_clrBack;
    // A mark begins where a painted pixel follows an unpainted one, so a dot several pixels wide
    // counts once.
    if (painted && !inMark) ++marks;
    inMark = painted;
  }
  EXPECT_EQ(marks, 3);
}

// --- Separator ---------------------------------------------------------------

TEST_F(PaintedWindowsTest, SeparatorLinePositions) {
  // The strip is 16 pixels high: the middle line falls on 16 / 2 + 1 = 9 and the bottom line on
  // 15, and without flags the line is on row 0. In the middle case the caption's background covers
  // the line.
  struct Case {
    DWORD flags;
    int row;
    bool throughCaption;  // the line is drawn across the caption's cells
  } const cases[] = {
      {CSeparatorCtrl::kLineMiddle, 9, false},  // (bottom - top) / 2 + 1
      {CSeparatorCtrl::kLineBottom, 15, true},
      {0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    auto* separator =
        new CSeparatorCtrl(frame_, wxID_ANY, "Food ", wxPoint(0, 0), wxSize(200, 16));
    separator->m_dwLineFlags = c.flags;
    separator->m_clrLine = RGB(0, 0, 160);
    separator->m_clrBack = RGB(240, 240, 230);
    const wxImage image = Render(*separator);

    // The trailing blank's cell lies on the line's row inside the caption.
    const int blankLeft = TextWidth(separator->GetFont(), "Food");
    // Halfway between the widths with and without the blank no letter has ink, so the pixel shows
    // either the line or the caption's background.
    const int blankCentre = (blankLeft + TextWidth(separator->GetFont(), "Food ")) / 2;
    for (int x = 0; x < 200; ++x) {
      // The other columns within the caption are left unchecked, since letters may cover the line
      // there.
      if (x == blankCentre) {
        EXPECT_EQ(Pixel(image, x, c.row), c.throughCaption ? separator->m_clrLine
                                                           : separator->m_clrBack);
      } else if (x > TextWidth(separator->GetFont(), "Food ")) {
        ASSERT_EQ(Pixel(image, x, c.row), separator->m_clrLine) << "x " << x;
      }
    }
    // For the line on row 9 these are its direct neighbours, rows 8 and 10. For lines on row 0 or
    // 15, rows 7 and 11 lie well clear. Column 190 is to the right of the caption.
    EXPECT_EQ(Pixel(image, 190, c.row == 9 ? 8 : 7), separator->m_clrBack);
    EXPECT_EQ(Pixel(image, 190, c.row == 9 ? 10 : 11), separator->m_clrBack);
    separator->Destroy();
  }
}

TEST_F(PaintedWindowsTest, SeparatorsShareOneBoldFontElevenPixelsHigh) {
  auto* first = new CSeparatorCtrl(frame_, wxID_ANY, "Food", wxPoint(0, 0), wxSize(200, 16));
  auto* second = new CSeparatorCtrl(frame_, wxID_ANY, "Drink", wxPoint(0, 20), wxSize(200, 16));
  // Fonts are reference counted, so equal data pointers show that one font is shared, which a
  // comparison by value would not tell.
  EXPECT_EQ(first->GetFont().GetRefData(), second->GetFont().GetRefData());
  EXPECT_EQ(first->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_TRUE(first->GetFont() == CreateFontIndirect({-11, FW_BOLD, false, false, "Tahoma"}));
}

// A separator with a caption font of the given pixel height.
class SizedSeparator : public CSeparatorCtrl {
 public:
  // The window is made in a second step by Create. By then this constructor has finished, so
  // pixels_ is set and the override below can be reached by a virtual call.
  explicit SizedSeparator(int pixels) : pixels_(pixels) {}

 protected:
  // The test relies on Create calling this before it settles the height: the caption must already
  // have the font by which the control grows.
  void PreSubclassWindow() override {
    SetFont(CreateFontIndirect({-pixels_, FW_BOLD, false, false, "Tahoma"}));
  }

 private:
  int pixels_;
};

TEST_F(PaintedWindowsTest, SeparatorGrowsToItsCaptionsHeightAndKeepsSixteenAsTheLeast) {
  struct Case {
    int pixels;
    bool grows;  // the caption is higher than 16 pixels
  } const cases[] = {{6, false}, {30, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixels);
    auto* separator = new SizedSeparator(c.pixels);
    separator->Create(frame_, wxID_ANY, "Food ", wxPoint(0, 0), wxSize(200, 16));
    int captionHeight = 0;
    separator->GetTextExtent("Food ", nullptr, &captionHeight);
    const int height = separator->GetSize().y;
    EXPECT_EQ(200, separator->GetSize().x);
    if (c.grows) {
      EXPECT_GT(captionHeight, 16);
      EXPECT_GE(height, captionHeight);
    } else {
      EXPECT_EQ(16, height);
    }
    // A sizer keeps it at that height.
    EXPECT_EQ(height, separator->GetMinSize().y);
    EXPECT_EQ(height, separator->GetEffectiveMinSize().y);

    // The caption's ink ends above the bottom edge.
    separator->m_clrLine = RGB(0, 0, 160);
    separator->m_clrBack = RGB(240, 240, 230);
    separator->m_dwLineFlags = 0;  // the line on the top row, clear of the caption's foot
    const wxImage image = Render(*separator);
    // Row 0 is left out because the line is there. The area reaches down to row height - 1, so ink
    // that ends before it leaves the last row free.
    const wxRect ink = InkBox(image, wxRect(0, 1, 200, height - 1), separator->m_clrBack);
    EXPECT_LT(ink.GetBottom(), height - 1);
    // Each round places its separator at the same spot, so the old one goes first.
    separator->Destroy();
  }
}

// --- Line control ------------------------------------------------------------

TEST_F(PaintedWindowsTest, LineCtrlBarFillsTheRoundedShare) {
  auto* line = new CLineCtrl(frame_, wxID_ANY, wxPoint(0, 0), wxSize(101, 10));
  // This value takes the place of a line thickness and makes the control fill a share of its whole
  // area. The next test puts a real thickness in the same field.
  line->m_nWidth = CLineCtrl::kBarMode;
  line->m_clrLine = RGB(200, 40, 40);
  line->m_clrBack = RGB(250, 250, 250);
  for (const int percent : {30, 0}) {
    SCOPED_TRACE(percent);
    line->m_nPercent = percent;
    const wxImage image = Render(*line);
    const int filled = percent == 30 ? 30 : 0;  // 30.3 rounds to 30
    for (int x = 0; x < 101; ++x) {
      // The top, a middle and the bottom row together show that the bar takes the full height. At
      // 30 percent columns 0 to 29 are filled, at 0 percent none.
      for (const int y : {0, 5, 9}) {
        ASSERT_EQ(Pixel(image, x, y), x < filled ? line->m_clrLine : line->m_clrBack)
            << x << "," << y;
      }
    }
  }
}

TEST_F(PaintedWindowsTest, LineCtrlLineIsCentredOnHalfTheHeight) {
  auto* line = new CLineCtrl(frame_, wxID_ANY, wxPoint(0, 0), wxSize(101, 10));
  line->m_nWidth = 3;
  line->m_nPercent = 50;  // 50.5 rounds to 51
  line->m_clrBack = RGB(250, 250, 250);
  const wxImage image = Render(*line);
  for (int y = 0; y < 10; ++y) {
    // Half of the height of 10 is 5, and a thickness of 3 around it covers rows 4 to 6.
    const bool onLine = y >= 4 && y <= 6;
    EXPECT_EQ(Pixel(image, 0, y), onLine ? line->m_clrLine : line->m_clrBack) << y;
    EXPECT_EQ(Pixel(image, 50, y), onLine ? line->m_clrLine : line->m_clrBack) << y;
    // The line is 51 pixels long and fills columns 0 to 50, so this is the first column without
    // it.
    EXPECT_EQ(Pixel(image, 51, y), line->m_clrBack) << y;
  }
}

// --- Wait popup --------------------------------------------------------------

namespace {

// Counts the showings of a window.
struct ShowCounter {
  // The handler keeps a pointer to this counter, so the counter has to live as long as the window
  // can still send show events.
  explicit ShowCounter(wxWindow* window) {
    window->Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
      if (event.IsShown()) ++shown;
      // Skipping passes the event on, so that counting does not take it from the window's own
      // handlers.
      event.Skip();
    });
  }
  int shown = 0;
};

// The halves are integers, so a centre can be off by half a pixel; the tests therefore accept a
// distance of 1.
wxPoint Centre(const wxRect& rect) { return rect.GetPosition() + rect.GetSize() / 2; }

// The toolkit's cursor type (GDK_WATCH is the wait cursor), looked up in the
// running toolkit; -1 when unknown.
int CursorType(const wxCursor& cursor) {
  using Fn = int (*)(void*);
  // The lookup at run time needs no toolkit header: the function is called through a plain pointer
  // type and may turn out to be null.
  auto* fn = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, "gdk_cursor_get_cursor_type"));
  return fn != nullptr && cursor.IsOk() ? fn(cursor.GetCursor()) : -1;
}
constexpr int kGdkWatch = 150;

}  // namespace

TEST_F(PaintedWindowsTest, WaitWindowDestroyedWithinTheDelayIsNeverShown) {
  auto* wait = new CWaitWnd;
  ASSERT_TRUE(wait->CreateWaitWindow(frame_, wxRect(0, 0, 125, 50)));
  ShowCounter counter(wait);
  // No events run before the destroy: on a loaded machine a yield could
  // already be past the delay. The timer must not outlive the window.
  EXPECT_FALSE(wait->IsShown());
  wait->Destroy();
  // Twice the delay gives a timer that was left running enough time to fire and be counted.
  RunEventsFor(2 * CWaitWnd::kShowDelayMs);
  EXPECT_EQ(counter.shown, 0);
}

TEST_F(PaintedWindowsTest, WaitWindowKeptLongerShowsOnceCentredOverItsParent) {
  auto* wait = new CWaitWnd;
  ASSERT_TRUE(wait->CreateWaitWindow(frame_, wxRect(0, 0, 125, 50)));
  ShowCounter counter(wait);
  EXPECT_FALSE(wait->IsShown());
  // The limit of 5 seconds is for slow machines; the wait ends at the first showing. The further
  // run of events would reveal a second one.
  ASSERT_TRUE(RunEventsUntil([&] { return counter.shown > 0; }, 5000));
  RunEventsFor(2 * CWaitWnd::kShowDelayMs);
  EXPECT_EQ(counter.shown, 1);
  EXPECT_TRUE(wait->IsShown());
  EXPECT_EQ(wait->GetSize(), wxSize(125, 50));
  EXPECT_EQ(wait->GetClientWindow()->GetRect(), wxRect(1, 1, 123, 48));  // a 1-pixel border
  EXPECT_TRUE(wait->HasFlag(wxSTAY_ON_TOP));
  EXPECT_TRUE(wait->GetTitle().empty());
  const wxPoint offset = Centre(wait->GetScreenRect()) - Centre(frame_->GetScreenRect());
  EXPECT_LE(std::abs(offset.x), 1);
  EXPECT_LE(std::abs(offset.y), 1);
  EXPECT_EQ(CursorType(wait->GetClientWindow()->GetCursor()), kGdkWatch);
  wait->Destroy();
}

TEST_F(PaintedWindowsTest, WorkWithoutEventsShowsTheWaitWindowOnceTheDelayHasPassed) {
  auto* wait = new CWaitWnd;
  // Taken before the window is made, so this time can never count as past the delay, however long
  // the creation takes.
  const wxLongLong created = wxGetLocalTimeMillis();
  ASSERT_TRUE(wait->CreateWaitWindow(frame_, wxRect(0, 0, 125, 50)));
  ShowCounter counter(wait);
  EXPECT_FALSE(wait->ShowIfDue(created));
  EXPECT_FALSE(wait->IsShown());
  // The time is an argument, so the test moves it forward and does not have to wait: now plus the
  // delay is at least a full delay after the creation.
  EXPECT_TRUE(wait->ShowIfDue(wxGetLocalTimeMillis() + CWaitWnd::kShowDelayMs));
  // The show event may be delivered after the call has returned, so events are run until the
  // counter has seen it.
  ASSERT_TRUE(RunEventsUntil([&] { return counter.shown > 0; }, 5000));
  const wxPoint offset = Centre(wait->GetScreenRect()) - Centre(frame_->GetScreenRect());
  EXPECT_LE(std::abs(offset.x), 1);
  EXPECT_LE(std::abs(offset.y), 1);
  // Shown once: its timer does not show it again.
  RunEventsFor(2 * CWaitWnd::kShowDelayMs);
  EXPECT_EQ(counter.shown, 1);
  wait->Destroy();
}

TEST_F(PaintedWindowsTest, WaitWindowPaintsTheTextCentredOnTheThemeGradient) {
  // Three clearly different colours are set before the window is made, so that the two ends of the
  // gradient and the text can be told apart. TearDown resets them.
  SetThemeColor(kThemeColorLightCaption, RGB(40, 80, 160));
  SetThemeColor(kThemeColorWindow, RGB(250, 250, 250));
  SetThemeColor(kThemeColorWindowText, RGB(200, 0, 0));
  auto* wait = new CWaitWnd;
  ASSERT_TRUE(wait->CreateWaitWindow(frame_, wxRect(0, 0, 125, 50)));
  EXPECT_EQ(wait->m_strText, "Please wait...");
  const wxSize size = wait->GetClientWindow()->GetClientSize();
  // The image has the size of the inner window, so row 0 is the first row of the gradient and not
  // the border.
  const wxImage image = Render(*wait, size);

  EXPECT_PRED_FORMAT2(NearColour, Pixel(image, 2, 0), RGB(40, 80, 160));
  EXPECT_PRED_FORMAT2(NearColour, Pixel(image, 2, size.y - 1), RGB(250, 250, 250));
  // The text is the only red: its box is centred on the client area.
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      const COLORREF clr = Pixel(image, x, y);
      // The gradient cannot pass this test: where its red reaches 150, about halfway down, its
      // green is already near 169. Faint edge pixels of the letters are dropped as well.
      if (GetRValue(clr) < 150 || GetGValue(clr) > 100) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Without any red pixel right would still be -1, and the centres below would be worked out from
  // the start values.
  ASSERT_GE(right, 0);
  // The right edge is inclusive, hence the added 1. The vertical check is looser because the text
  // has no letters that reach below the baseline, so its ink sits off the middle of the text line.
  EXPECT_NEAR((left + right + 1) / 2.0, size.x / 2.0, 2.0);
  EXPECT_NEAR((top + bottom + 1) / 2.0, size.y / 2.0, 3.0);
  wait->Destroy();
}
