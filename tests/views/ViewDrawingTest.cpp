// The views' frame painter and header-button colours, on each theme.
#include "views/ViewDrawing.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "controls/NoBorderButton.h"
#include "core/gui/GdiCompat.h"
#include "shell/frame/Themes.h"
#include "tests/support/TestEnv.h"

namespace {

// Adds the three channels, so white gives 3 x 255 = 765, the value the checks below take for
// untouched background.
int Brightness(const wxImage& image, int x, int y) {
  return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y);
}

}  // namespace

class ViewDrawingTest : public ZolmTest {
 protected:
  // The installed theme is shared by the whole test program. Silver goes back in before the base
  // class clears up; otherwise a test that ended on Black would pass its colours on to the next
  // one.
  void TearDown() override {
    InstallPaintManagerByName("CPaintManagerEx_Silver");
    ResetThemeColors();
    ZolmTest::TearDown();
  }
};

TEST_F(ViewDrawingTest, FrameAndShadowFollowTheTheme) {
  const char* themes[] = {"CPaintManagerEx_Silver", "CPaintManagerEx_Black"};
  COLORREF frames[2] = {};
  for (int t = 0; t < 2; ++t) {
    SCOPED_TRACE(themes[t]);
    ASSERT_TRUE(InstallPaintManagerByName(themes[t]));
    wxBitmap bitmap(200, 120, 24);
    {
      // The inner block ends the memory DC before the bitmap is converted: a bitmap has to be
      // released from its DC before its pixels are read.
      wxMemoryDC dc(bitmap);
      FillSolidRect(dc, wxRect(0, 0, 200, 120), RGB(255, 255, 255));
      // The line is drawn one pixel outside the rectangle, which itself covers columns 20 to 119
      // and rows 20 to 79; that is why (60, 50) must stay white.
      DrawViewFrame(dc, wxRect(20, 20, 100, 60));  // frame 19..120 x 19..80
    }
    const wxImage image = bitmap.ConvertToImage();
    const COLORREF frame = GetThemeColor(1032);
    frames[t] = frame;
    EXPECT_EQ(frame, RGB(image.GetRed(60, 19), image.GetGreen(60, 19), image.GetBlue(60, 19)));
    EXPECT_EQ(frame, RGB(image.GetRed(120, 50), image.GetGreen(120, 50), image.GetBlue(120, 50)));
    EXPECT_LT(Brightness(image, 121, 50), 765);  // right of the frame: darker
    EXPECT_LT(Brightness(image, 60, 81), 765);   // below it
    // The shadow fades outwards: column 121 is darker than 123, and 125 is plain white again.
    EXPECT_LT(Brightness(image, 121, 50), Brightness(image, 123, 50));
    EXPECT_EQ(765, Brightness(image, 125, 50));  // four beyond: the background
    EXPECT_EQ(765, Brightness(image, 60, 85));
    EXPECT_EQ(765, Brightness(image, 60, 50));   // inside untouched
  }
  EXPECT_NE(frames[0], frames[1]);
}

TEST_F(ViewDrawingTest, HeaderButtonColoursFollowTheTheme) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "header");
  // The frame is the button's parent and deletes it in Destroy(), so the test has no delete of its
  // own.
  CNoBorderButton* button = new CNoBorderButton("Weight", 0, wxRect(0, 0, 80, 24), frame, wxID_ANY);
  COLORREF normal[2] = {};
  const char* themes[] = {"CPaintManagerEx_Silver", "CPaintManagerEx_Black"};
  for (int t = 0; t < 2; ++t) {
    SCOPED_TRACE(themes[t]);
    ASSERT_TRUE(InstallPaintManagerByName(themes[t]));
    ApplyViewHeaderColors(*button);
    EXPECT_EQ(0, button->m_backStyle);
    EXPECT_EQ(GetThemeColor(3028), button->m_normalColor1);
    EXPECT_EQ(GetThemeColor(3029), button->m_normalColor2);
    EXPECT_EQ(GetThemeColor(3006), button->m_hotColor1);
    EXPECT_EQ(GetThemeColor(3007), button->m_hotColor2);
    EXPECT_EQ(GetThemeColor(1031), button->m_textColor);
    normal[t] = button->m_normalColor1;
  }
  EXPECT_NE(normal[0], normal[1]);
  // The two colours this work added are filled by every theme.
  EXPECT_NE(GetThemeColor(kThemeColorTitleBand), GetThemeColor(kThemeColorWindow));
  frame->Destroy();
}
