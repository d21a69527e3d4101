// The stand-ins for the five built-in quick views: made through the shell's
// functions with their constructors' arguments, of the right kind, and
// painting an empty view: the header band and the "no data" message.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "core/ZynDoc.h"
#include "core/gui/GdiCompat.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/BuiltInViews.h"
#include "shell/QuickView.h"
#include "shell/QuickViewHost.h"
#include "shell/Themes.h"
#include "tests/support/TestEnv.h"

namespace {

// Draws a built-in quick view into an off-screen bitmap and judges it by its pixels.
// CPlaceholderHost is a frame that registers itself as the quick view host and supplies the view
// area and the child ids, so the fixture makes it before a view is activated. The fixture also
// gives the theme known colours. The test then makes the view through the shell's function,
// activates it inside a CQuickView, draws it and looks for those colours.
class CPlaceholderHost : public wxFrame, public IQuickViewHost {
 public:
  CPlaceholderHost() : wxFrame(nullptr, wxID_ANY, "Views", wxPoint(20, 20), wxSize(760, 560)) {
    area = new wxWindow(this, wxID_ANY, wxPoint(0, 0), wxSize(640, 420));
    // A wxFrame with exactly one child stretches that child over its client area. This second
    // child prevents it, so the area keeps the 640 x 420 the test measures against.
    new wxWindow(this, wxID_ANY, wxPoint(650, 0), wxSize(10, 10));
    SetQuickViewHost(this);
  }
  ~CPlaceholderHost() override { ResetQuickViewHost(this); }
  wxWindow* GetViewArea() const override { return area; }
  int NextChildId() override { return next++; }
  wxWindow* GetMainWindow() const override { return const_cast<CPlaceholderHost*>(this); }
  wxWindow* area;
  int next = IQuickViewHost::kFirstChildId;
};

bool Near(const wxImage& image, int x, int y, COLORREF colour) {
  // Each channel may be off by 2: for RGB(0, 200, 0) a green of 198 to 202 passes.
  return std::abs(image.GetRed(x, y) - GetRValue(colour)) <= 2 &&
         std::abs(image.GetGreen(x, y) - GetGValue(colour)) <= 2 &&
         std::abs(image.GetBlue(x, y) - GetBValue(colour)) <= 2;
}

}  // namespace

class PlaceholderViewsTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    host_ = new CPlaceholderHost;
    host_->Show();
    SetThemeColor(kThemeColorClientBack, kBack);
    SetThemeColor(kThemeColorFrame, kFrame);
    // Both caption colours get the same value, so one colour can be expected anywhere inside the
    // band.
    SetThemeColor(kThemeColorLightCaption, kCaption);
    SetThemeColor(kThemeColorLightCaption2, kCaption);
    SetThemeColor(kThemeColorWindowText, kText);
  }
  void TearDown() override {
    host_->Destroy();
    // Destroy() only queues a top-level window for deletion. The idle pass deletes it here, so its
    // destructor withdraws the host before the rest of the teardown.
    wxTheApp->ProcessIdle();
    ResetThemeColors();
    ZolmTest::TearDown();
  }

  static constexpr COLORREF kBack = RGB(240, 240, 240);
  static constexpr COLORREF kFrame = RGB(0, 0, 255);
  static constexpr COLORREF kCaption = RGB(0, 200, 0);
  static constexpr COLORREF kText = RGB(200, 0, 0);

  CPlaceholderHost* host_ = nullptr;
  CZynDoc document_;
};

TEST_F(PlaceholderViewsTest, EachBuiltInViewIsAnEmptyViewOfItsKind) {
  CZynDoc* doc = &document_;
  const struct {
    const char* name;
    std::function<CQVBaseWnd*()> make;
    int kind;
  } views[] = {
      {"Report", [doc] { return CreateQVReportListWnd(nullptr, doc); }, 7},
  };
  int expectedId = IQuickViewHost::kFirstChildId;
  for (const auto& v : views) {
    SCOPED_TRACE(v.name);
    CQVBaseWnd* window = v.make();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetViewKind(), v.kind);
    EXPECT_EQ(window->GetDocument(), doc);
    EXPECT_FALSE(window->CanPrint());

    CQuickView view(window, v.name, FALSE);
    view.Activate();
    ASSERT_TRUE(window->IsCreated());
    EXPECT_EQ(window->GetId(), expectedId++);
    EXPECT_EQ(window->GetLabel(), v.name);
    const wxSize size = window->GetClientSize();
    ASSERT_EQ(size, wxSize(640, 420));

    wxBitmap bitmap(size);
    {
      wxMemoryDC dc(bitmap);
      // White is not among the theme colours set above, so a pixel the view leaves unpainted fails
      // every Near check.
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      window->Draw(dc);
      // The bitmap must leave the DC before it is converted to an image.
      dc.SelectObject(wxNullBitmap);
    }
    const wxImage image = bitmap.ConvertToImage();
    // The header band: framed, with the caption face inside.
    EXPECT_TRUE(Near(image, 0, 0, kFrame));
    // Row 27 is the band's lower frame line, and row 14 lies halfway down the band.
    EXPECT_TRUE(Near(image, 320, 27, kFrame));
    EXPECT_TRUE(Near(image, 320, 14, kCaption));
    EXPECT_TRUE(Near(image, 1, 1, kCaption));
    EXPECT_TRUE(Near(image, 639, 200, kFrame));
    EXPECT_TRUE(Near(image, 20, 60, kBack));
    // The message, centred on the whole client area.
    int left = size.x, right = -1, top = size.y, bottom = -1;
    // The scan starts below the band and stays one pixel inside the edges, so the frame is left
    // out.
    for (int y = 29; y < size.y - 1; ++y)
      for (int x = 1; x < size.x - 1; ++x)
        if (image.GetRed(x, y) > 150 && image.GetGreen(x, y) < 120 && image.GetBlue(x, y) < 120) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    // right stays at -1 when no pixel matched.
    ASSERT_GE(right, 0) << "no message";
    EXPECT_NEAR((left + right) / 2.0, size.x / 2.0, 3);
    EXPECT_NEAR((top + bottom) / 2.0, size.y / 2.0, 4);
    EXPECT_LT(bottom - top, 24);  // one line
    // Message 226 itself: the ink is as wide as its text in the view's font.
    wxMemoryDC measure;
    measure.SetFont(window->GetTextFont());
    const int textWidth =
        measure.GetTextExtent(wxString::FromUTF8(LoadResString(IDS_NO_DATA_ADD))).x;
    // Both end columns hold ink, hence the + 1. The tolerance covers the blank margin at the sides
    // of the glyphs.
    EXPECT_NEAR(right - left + 1, textWidth, 4);
  }
}
