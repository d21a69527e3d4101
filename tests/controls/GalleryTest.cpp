#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <string>
#include <vector>

#include "tests/controls/gallery/GalleryFrame.h"
#include "tests/support/TestEnv.h"

namespace {

// The gallery is built in this process and read back from the screen. The
// picture is kept under the build folder's test outputs for the developer
// to look at; the probes make sure it shows the controls, not an empty or
// black screen.
class GalleryTest : public ZolmTest {};

COLORREF PixelAt(const wxImage& image, const wxPoint& p) {
  return RGB(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
}

TEST_F(GalleryTest, ScreenshotShowsTheControlsAndIsKept) {
  auto* frame = new gallery::CGalleryFrame();
  frame->ShowAll();
  gallery::PumpEvents(800);
  const wxImage shot = frame->Capture();

  const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
  const wxString folder = exe.GetPath() + "/test-outputs";
  ASSERT_TRUE(wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL));
  const wxString path = folder + "/controls_gallery.png";
  EXPECT_TRUE(gallery::SavePng(shot, path));
  std::printf("gallery screenshot: %s\n", path.utf8_str().data());

  // Positions in the picture: the frame and the dialog are copied relative
  // to the union of their screen rectangles.
  const wxPoint origin = frame->GetScreenRect().Union(frame->GetDialog()->GetScreenRect()).GetTopLeft();
  const wxPoint samples = frame->GetSamples()->GetScreenPosition() - origin;
  auto centre = [&](int style) {
    const wxRect r = gallery::SwatchRect(style);
    return samples + wxPoint(r.x + r.width / 2, r.y + r.height / 2);
  };
  EXPECT_EQ(PixelAt(shot, centre(1)), gallery::kBaseColor);
  EXPECT_EQ(PixelAt(shot, centre(12)), GetSysColor(COLOR_BTNFACE));  // style 12 draws nothing

  // The dialog shows its grip in the lower right corner of its client area.
  gallery::CGalleryDialog* dialog = frame->GetDialog();
  ASSERT_NE(dialog->GetSizeGripper(), nullptr);
  EXPECT_TRUE(dialog->GetSizeGripper()->IsShown());
  const wxRect grip = dialog->GetSizeGripper()->GetScreenRect();
  const wxPoint clientEnd = dialog->ClientToScreen(wxPoint(0, 0)) + dialog->GetClientSize();
  EXPECT_EQ(grip.GetBottomRight() + wxPoint(1, 1), clientEnd);

  // The small controls' frame: a black rectangle static, the HTML label's
  // white background below its text, and one picture per message box.
  gallery::CSmallControlsFrame* small = frame->GetSmallControls();
  const wxPoint black = small->GetBlackRect()->GetScreenPosition() - origin;
  EXPECT_EQ(PixelAt(shot, black + wxPoint(20, 12)), RGB(0, 0, 0));
  const wxPoint html = small->GetHtml()->GetScreenPosition() - origin;
  EXPECT_EQ(PixelAt(shot, html + wxPoint(296, 106)), RGB(255, 255, 255));
  EXPECT_EQ(small->GetHtml()->m_arrLinkTargets, std::vector<std::string>{"\"https://example.org\""});
  const wxPoint boxes = frame->GetMessageBoxesOrigin();
  ASSERT_LT(boxes.x + 20, shot.GetWidth());
  EXPECT_NE(PixelAt(shot, boxes + wxPoint(20, 20)), RGB(0, 0, 0));  // drawn, not left black
  EXPECT_NE(PixelAt(shot, boxes + wxPoint(20, 20)), RGB(255, 255, 255));

  frame->Destroy();
  gallery::PumpEvents(50);
}

}  // namespace
